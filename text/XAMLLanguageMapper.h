// The caption vocabulary: elements "textblock", "linebreak", "hyperlink", "bold" and "italic";
// attributes "fontweight", "fontfamily", "fontsize", "foreground", "textalignment" and, on
// links, "NavigateURL", "Content", "mouseover" and "mousedown". Entity names are matched without
// regard to case, everything else exactly. Holds no data.
#pragma once
#include <windows.h>

#include <string>

#include "ILanguageMapper.h"
#include "QNGUIExport.h"

struct MarkupColor
{
    BYTE red = 0;
    BYTE green = 0;
    BYTE blue = 0;
};

class QNGUI_API XAMLLanguageMapper : public ILanguageMapper
{
  public:
    // Overrides
    GraphicalEntityPtr CreateEntity(const std::string& elementName) override;
    GraphicalEntityPtr CreateEntity(const common::general::io::XMLNode& node) override;
    void ApplyElement(const GraphicalEntityPtr& entity, const common::general::io::XMLNode& node,
                      EntityFormat& format) override;
    void ApplyFormatting(const common::general::io::XMLNode& node, EntityFormat& format) override;
    void GetAlignment(const common::general::io::XMLNode& node, int& horizontal, int& vertical) override;

    // Operations
    // "#" and six hexadecimal digits, or "blue", "red", "green" in any case; black otherwise.
    static MarkupColor ParseColor(const std::string& text);
    // As strtol: leading digits of the base, 0 when there are none.
    static int ParseInteger(const std::string& text, int base);
    static std::string ToLower(const std::string& text);
};
