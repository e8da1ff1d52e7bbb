/*
 * Turns markup nodes into entities and into the format their text is shown in. The element name
 * alone decides which entity is made; attributes are read later, when the node is applied.
 * Formatting is written into a format the caller passes in and changes only what the node
 * specifies, so settings already there carry on into nested elements. Links also receive their
 * target, text and colours, together with the finished format.
 */
#include <windows.h>

#include "XAMLLanguageMapper.h"

#include <cstdlib>

#include "BlankCharacter.h"
#include "HyperLink.h"
#include "detail/MarkupKeywords.h"

using common::general::io::XMLNode;

namespace
{
using namespace qnlibs::markup;

const std::string& K(EMarkupKeyword keyword)
{
    return g_MarkupKeywords[keyword];
}

// The fallback stands in for a missing colour only; a text that names no known colour gives black.
COLORREF ColorOr(const std::string& text, COLORREF fallback)
{
    if (text.empty())
        return fallback;
    MarkupColor c = XAMLLanguageMapper::ParseColor(text);
    return RGB(c.red, c.green, c.blue);
}
} // namespace

GraphicalEntityPtr XAMLLanguageMapper::CreateEntity(const std::string& elementName)
{
    const std::string name = ToLower(elementName);
    // A nested textblock makes an entity that is never measured, so the layout leaves it out.
    if (name == K(kTextBlock))
        return GraphicalEntityPtr(new SimpleString());
    if (name == K(kLineBreak))
        return GraphicalEntityPtr(new SpecialCharacter(SpecialCharacter::LineBreak));
    if (name == K(kHyperLink))
        return GraphicalEntityPtr(new HyperLink());
    // Bold and italic end up here as well: they have no entity of their own and act only through
    // ApplyFormatting.
    return GraphicalEntityPtr();
}

GraphicalEntityPtr XAMLLanguageMapper::CreateEntity(const XMLNode& node)
{
    return CreateEntity(node.GetName());
}

void XAMLLanguageMapper::ApplyElement(const GraphicalEntityPtr& entity, const XMLNode& node, EntityFormat& format)
{
    // Runs before the link is handled, because SetFormat below must pass on the completed format.
    // It changes the caller's format for other elements too.
    ApplyFormatting(node, format);
    if (node.GetName() != K(kHyperLink))
        return;
    auto* link = dynamic_cast<HyperLink*>(entity.GetPtr());
    if (!link)
        return;
    link->SetNavigateURL(node.GetAttribute(K(kNavigateUrl)));
    link->SetText(node.GetAttribute(K(kContent)));
    link->SetFormat(format);
    // Without these attributes a link turns lighter blue under the mouse and dark blue while
    // pressed.
    link->SetStateColors(ColorOr(node.GetAttribute(K(kMouseOver)), RGB(80, 120, 255)),
                         ColorOr(node.GetAttribute(K(kMouseDown)), RGB(10, 0, 130)));
}

void XAMLLanguageMapper::ApplyFormatting(const XMLNode& node, EntityFormat& format)
{
    const std::string name = node.GetName();
    // Elements other than textblocks and links have no attributes read; bold and italic change one
    // field each, the rest nothing.
    if (name != K(kTextBlock) && name != K(kHyperLink))
    {
        if (name == K(kItalic))
            format.italic = 1;
        else if (name == K(kBold))
            format.weight = FW_BOLD;
        return;
    }

    // Other values leave the weight as passed in, so a textblock inside bold text stays bold.
    if (node.GetAttribute(K(kFontWeight)) == K(kBold))
        format.weight = FW_BOLD;
    const std::string family = node.GetAttribute(K(kFontFamily));
    if (!family.empty())
        format.faceName = family;
    const std::string size = node.GetAttribute(K(kFontSize));
    // A trailing unit is ignored: "12pt" gives 12.
    if (!size.empty())
        format.height = ParseInteger(size, 10);
    // The link defaults come before the foreground attribute, so that an explicit colour replaces
    // the blue while the underline stays.
    if (name == K(kHyperLink))
    {
        format.underline = 1;
        format.SetColor(0, 0, 255);
    }
    const std::string foreground = node.GetAttribute(K(kForeground));
    if (!foreground.empty())
    {
        MarkupColor c = ParseColor(foreground);
        format.SetColor(c.red, c.green, c.blue);
    }
}

void XAMLLanguageMapper::GetAlignment(const XMLNode& node, int& horizontal, int& vertical)
{
    (void)vertical;
    if (node.GetName() != K(kTextBlock))
        return;
    std::string value = node.GetAttribute(K(kTextAlignment));
    // Keeps what precedes the first '|': "center|top" becomes "center". Without a '|', find gives
    // npos and substr keeps the whole text.
    value = value.substr(0, value.find('|'));
    if (value == K(kLeft))
        horizontal = 0;
    else if (value == K(kCenter))
        horizontal = 1;
    else if (value == K(kRight))
        horizontal = 2;
}

MarkupColor XAMLLanguageMapper::ParseColor(const std::string& text)
{
    MarkupColor color;
    if (text.empty())
        return color;
    if (text.size() == 7 && text.find('#') != std::string::npos)
    {
        // "#1E90FF" splits into "1E", "90" and "FF", giving 30, 144 and 255.
        color.red = BYTE(ParseInteger(text.substr(1, 2), 16));
        color.green = BYTE(ParseInteger(text.substr(3, 2), 16));
        color.blue = BYTE(ParseInteger(text.substr(5, 2), 16));
        return color;
    }
    const std::string name = ToLower(text);
    if (name == K(kBlue))
        color.blue = 255;
    else if (name == K(kRed))
        color.red = 255;
    else if (name == K(kGreen))
        color.green = 255;
    return color;
}

int XAMLLanguageMapper::ParseInteger(const std::string& text, int base)
{
    return int(std::strtol(text.c_str(), nullptr, base));
}

std::string XAMLLanguageMapper::ToLower(const std::string& text)
{
    std::string result = text;
    // Touches only A to Z, so the result does not depend on the locale and bytes of other
    // characters stay as they are.
    for (char& c : result)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return result;
}
