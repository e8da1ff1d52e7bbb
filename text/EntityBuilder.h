// Turns a markup text into entities: parses it with an XMLReader (made on first use and kept),
// walks the DOM and asks a language mapper what each node means. The result is one
// FormattingEntity whose children are all the words, spaces, line breaks and links in document
// order, each with the format its enclosing elements gave it. Failures throw DefaultException.
// Copies share one state. GUI thread only.
#pragma once
#include <windows.h>

#include <string>

#include "EntityFormat.h"
#include "ILanguageMapper.h"
#include "QNGUIExport.h"
#include "SmartPointer.h"
#include "XMLReader.h"

class QNGUI_API EntityBuilder
{
  public:
    // Throws DefaultException when no mapper is given.
    EntityBuilder(const SmartPointer<ILanguageMapper>& mapper, char charset);
    virtual ~EntityBuilder();

    // Operations
    // The root container; empty when no XML reader could be made. Every "&" of the text shows as
    // itself. Throws DefaultException when the text is not well-formed or no reader can be made.
    GraphicalEntityPtr generateEntities(const std::string& text);

    // Attributes
    // The format that text outside any element gets (the root's attributes change it).
    EntityFormat GetBaseFormat() const;

    // Implementation
    // Replaces every occurrence; inserted text is not searched again.
    static void ReplaceAll(std::string& text, const std::string& from, const std::string& to);

  private:
    void BuildChildren(const GraphicalEntityPtr& parent, const common::general::io::XMLNode& node, EntityFormat format);
    static GraphicalEntityPtr MakeWord(const std::string& text, const EntityFormat& format);

    struct State
    {
        EntityFormat baseFormat;
        SmartPointer<common::general::io::XMLReader> reader;
        SmartPointer<ILanguageMapper> mapper;
    };
    SmartPointer<State> m_state;
};
