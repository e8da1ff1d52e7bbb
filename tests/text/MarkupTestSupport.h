// What the markup tests share: a render target whose text metrics follow from the text and the
// font height alone (so layouts can be computed by hand), and a one-line description of entities.
#pragma once
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BlankCharacter.h"
#include "HyperLink.h"
#include "IGraphicalEntity.h"
#include "IRenderTarget.h"
#include "SimpleString.h"

namespace qntest
{
// Every character is |height| / 2 wide, a non-empty text |height| high with a descent of |height| / 4.
// Draws are recorded.
class FakeRenderTarget : public IRenderTarget
{
  public:
    struct Drawn
    {
        std::string text;
        RECT rect;
        EntityFormat format;
    };

    void FillRect(int, int, int, int, BYTE, BYTE, BYTE) override {}
    SIZE DrawText(const std::string& text, const EntityFormat& format, RECT& rect, int& descent, UINT flags) override
    {
        const int h = std::abs(format.height);
        descent = h / 4;
        if (flags & DT_CALCRECT)
        {
            ++measured;
            rect.right = rect.left + int(text.size()) * (h / 2);
            rect.bottom = rect.top + (text.empty() ? 0 : h);
        }
        else
        {
            drawn.push_back({text, rect, format});
        }
        return SIZE{rect.right - rect.left, rect.bottom - rect.top};
    }

    int measured = 0;
    std::vector<Drawn> drawn;
};

// A word of the given text and font height, marked for measuring.
inline GraphicalEntityPtr Word(const std::string& text, int height = 10)
{
    EntityFormat format;
    format.height = height;
    auto* word = new SimpleString();
    GraphicalEntityPtr entity(word);
    word->SetFormat(format);
    word->SetText(text);
    return entity;
}

inline GraphicalEntityPtr Break()
{
    return GraphicalEntityPtr(new SpecialCharacter(SpecialCharacter::LineBreak));
}

// "word" for a plain string, "_" for a space, "|" for a line break, "link:target:text" for a link,
// with suffixes for bold "/b", italic "/i", underline "/u" and a colour other than black "#rrggbb".
inline std::string Describe(IGraphicalEntity& entity)
{
    std::string result;
    if (auto* special = dynamic_cast<SpecialCharacter*>(&entity))
        result = special->IsLineBreak() ? "|" : special->GetKind() == SpecialCharacter::Space ? "_" : "tab";
    else if (auto* link = dynamic_cast<HyperLink*>(&entity))
        result = "link:" + link->GetNavigateURL() + ":" + link->GetText();
    else if (auto* word = dynamic_cast<SimpleString*>(&entity))
        result = word->GetText();
    else
        return entity.IsContainer() ? "[container]" : "[?]";

    auto* text = dynamic_cast<SimpleString*>(&entity);
    EntityFormat f = text->GetFormat();
    if (f.weight == FW_BOLD)
        result += "/b";
    if (f.italic)
        result += "/i";
    if (f.underline)
        result += "/u";
    if (f.red || f.green || f.blue)
    {
        char colour[16];
        snprintf(colour, sizeof colour, "#%02x%02x%02x", f.red, f.green, f.blue);
        result += colour;
    }
    return result;
}

inline std::vector<std::string> DescribeChildren(const GraphicalEntityPtr& root)
{
    std::vector<std::string> result;
    if (!root)
        return result;
    for (unsigned i = 0; i < root->GetChildCount(); ++i)
        result.push_back(Describe(*root->GetChild(i)));
    return result;
}
} // namespace qntest
