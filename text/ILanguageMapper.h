// Decides what the elements and attributes of a markup dialect mean: which element makes which
// entity, how an element changes the format of its content, and how the root aligns its lines.
#pragma once
#include <windows.h>

#include <string>

#include "EntityFormat.h"
#include "IGraphicalEntity.h"
#include "QNGUIExport.h"
#include "XMLNode.h"

class QNGUI_API ILanguageMapper
{
  public:
    virtual ~ILanguageMapper() = default;

    // The entity an element of this name makes; empty for names that make none.
    virtual GraphicalEntityPtr CreateEntity(const std::string& elementName) = 0;
    virtual GraphicalEntityPtr CreateEntity(const common::general::io::XMLNode& node) = 0;
    // Applies the node's formatting to `format`, then sets up the entity the node made.
    virtual void ApplyElement(const GraphicalEntityPtr& entity, const common::general::io::XMLNode& node,
                              EntityFormat& format) = 0;
    // Changes `format` as the node asks for its content.
    virtual void ApplyFormatting(const common::general::io::XMLNode& node, EntityFormat& format) = 0;
    // Writes the alignments the node states; leaves the others as they are.
    virtual void GetAlignment(const common::general::io::XMLNode& node, int& horizontal, int& vertical) = 0;
};
