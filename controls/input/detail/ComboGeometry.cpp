/*
 * Computes where the pieces of a combo box go and converts between list positions with and without
 * separators. The functions work on their arguments alone, hold no state and touch no window, so
 * they can be called in any order.
 */
#include <windows.h>

#include "detail/ComboGeometry.h"

#include <algorithm>

namespace qngui::input::detail
{
SFaceLayout ComboFaceLayout(const RECT& comboPlacement, const RECT& buttonPlacement, int leftPixels, int width)
{
    SFaceLayout layout = {};
    const int arrowWidth = int(buttonPlacement.right - buttonPlacement.left);
    layout.height = int(comboPlacement.bottom - comboPlacement.top);
    layout.left.source = {comboPlacement.left, comboPlacement.top, comboPlacement.left + leftPixels,
                          comboPlacement.bottom};
    layout.left.x = 0;
    layout.left.width = leftPixels;
    // The middle is a single source column, repeated across the gap. With leftPixels 4, an arrow
    // 17 wide and width 100, it starts at 4 and is 79 wide, and the button starts at 83. If the
    // width is too small, the middle shrinks to 0 and the button stops at x 0.
    const LONG column = comboPlacement.left + leftPixels;
    layout.middle.source = {column, comboPlacement.top, column + 1, comboPlacement.bottom};
    layout.middle.x = leftPixels;
    layout.middle.width = std::max(0, width - arrowWidth - leftPixels);
    layout.button.source = buttonPlacement;
    layout.button.x = std::max(0, width - arrowWidth);
    layout.button.width = arrowWidth;
    return layout;
}

SFacePart FacePartInColumns(const SFacePart& part, int from, int to)
{
    SFacePart piece = part;
    const long long left = std::max<long long>(part.x, from);
    // The sum is made in 64 bits, so a large x plus width cannot overflow int.
    const long long right = std::min<long long>(static_cast<long long>(part.x) + part.width, to);
    piece.x = int(left);
    piece.width = right > left ? int(right - left) : 0;
    // A part cut one to one gives the columns of its source that land there.
    if (piece.width > 0 && part.source.right - part.source.left == part.width)
    {
        // A part at x 10, 20 wide, with source columns 100 to 120, cut to 15 to 25, gives source
        // 105 to 115. A stretched part keeps its whole source, since its columns do not match one
        // to one.
        piece.source.left = part.source.left + LONG(left - part.x);
        piece.source.right = piece.source.left + piece.width;
    }
    return piece;
}

bool PlacementInside(const RECT& placement, int width, int height)
{
    return placement.left >= 0 && placement.top >= 0 && placement.left < placement.right &&
           placement.top < placement.bottom && placement.right <= width && placement.bottom <= height;
}

RECT ComboInnerRect(const RECT& client, const RECT& insets, SIZE edge, int scrollBarWidth)
{
    // The edge sizes apply only when all four insets are 0; a single non-zero inset makes the
    // other zeros count as real zeros.
    const bool none = insets.left == 0 && insets.top == 0 && insets.right == 0 && insets.bottom == 0;
    const RECT by = none ? RECT{edge.cx, edge.cy, edge.cx, edge.cy} : insets;
    RECT inner = {client.left + by.left, client.top + by.top, client.right - by.right, client.bottom - by.bottom};
    inner.right -= scrollBarWidth;
    return inner;
}

POINT DropDownAnchor(const RECT& button, int arrowWidth, DWORD alignment)
{
    switch (alignment)
    {
    case 1:
        return {button.right, button.bottom};
    case 2:
        return {button.left, button.bottom};
    default:
        return {button.right - arrowWidth, button.top};
    }
}

bool CutMenuBreak(std::string& text, const std::string& marker)
{
    // An empty marker would be found at position 0 and make an empty text count as a break.
    if (marker.empty())
        return false;
    const size_t at = text.find(marker);
    if (at == std::string::npos || at + marker.size() != text.size())
        return false;
    text.erase(at);
    return true;
}

int RealIndexFromSelection(int selection, int count, const IsSeparatorAt& isSeparator)
{
    if (selection < 0)
        return selection;
    int real = 0;
    for (int seen = -1; real < count; ++real)
    {
        // The counter advances only on entries that are not separators. With a separator at 1,
        // selection 1 gives real index 2. A selection past the last entry gives count, for a count
        // of 0 or more.
        if (!isSeparator(real) && ++seen == selection)
            return real;
    }
    return real;
}

int SelectionFromRealIndex(int real, const IsSeparatorAt& isSeparator)
{
    if (real < 0)
        return real;
    int separators = 0;
    // The entry itself is counted too: with a separator at 1, real index 2 gives 1, and the
    // separator's own index gives 0, the entry before it. There is no upper bound here, so
    // isSeparator must accept every index up to real.
    for (int i = 0; i <= real; ++i)
        separators += isSeparator(i) ? 1 : 0;
    return real - separators;
}
} // namespace qngui::input::detail
