/*
 * Computes the sizes, texts and shapes of an owner-drawn menu item without a window or a DC. The
 * text goes through two paths: MeasureText gives the string whose extent feeds ItemWidth, while
 * ItemText gives the string to draw, which SplitAtTab can part into a left and a right half. Sums
 * that could overflow are made in long long and then limited by ClampExtent, so odd margins or
 * picture sizes still end as usable numbers. The shape functions return coordinates in the item's
 * own system and draw nothing; nothing is kept between calls.
 */
#include <windows.h>

#include "MenuGeometry.h"

#include <algorithm>

#include "QN_Menu.h"

namespace qngui::input::detail
{
namespace
{
// Negative sums become 0, so the casts to UINT in MeasureItem cannot turn them into huge sizes.
int ClampExtent(long long value)
{
    return int(std::clamp<long long>(value, 0, kMaxMenuItemExtent));
}
} // namespace

int ClampTextHeight(long long height)
{
    return int(std::clamp<long long>(height, -kMaxMenuTextHeight, kMaxMenuTextHeight));
}

CString MeasureText(const char* text)
{
    CString out;
    out.Format("     %s  >", text != nullptr ? text : "");
    return out;
}

CString StripMnemonics(const char* text)
{
    CString out;
    if (text == nullptr)
        return out;
    for (const char* at = text; *at != '\0'; ++at)
    {
        // "a&&b&c" gives "a&&bc": the pair is kept for the later drawing, and a single ampersand
        // is dropped, also at the end of the text.
        if (*at != '&')
        {
            out += *at;
        }
        else if (at[1] == '&')
        {
            out += "&&";
            ++at;
        }
    }
    return out;
}

CString ItemText(const char* text, bool pictures, bool marker, bool noMnemonics)
{
    CString out;
    // The text is an argument and not the format, so percent signs in it stay as they are.
    out.Format(pictures ? " %s%s" : "     %s%s", text != nullptr ? text : "", marker ? "\t>>" : "");
    return noMnemonics ? StripMnemonics(out) : out;
}

SplitText SplitAtTab(const CString& text)
{
    SplitText split;
    const int tab = text.Find('\t');
    if (tab < 0)
    {
        split.left = text;
        return split;
    }
    // "Open\tCtrl\tO" gives "Open" on the left and "Ctrl O  " on the right.
    split.left = text.Left(tab);
    split.right = text.Mid(tab + 1);
    split.right.Replace('\t', ' ');
    split.right += "  ";
    split.hasRight = true;
    return split;
}

int ItemWidth(int textWidth, int iconSize, const RECT& margins)
{
    // With margins of 2 and 2, a text of 50 and an icon of 16 this is 57 + 21 = 78.
    long long width = (long long)margins.left + margins.right + textWidth + 3;
    if (iconSize > 0)
        width += (long long)iconSize + 5;
    return ClampExtent(width);
}

bool ItemWidens(int width, int iconSize, int currentWidth)
{
    return (long long)width + std::max(iconSize, 0) > currentWidth;
}

int ItemHeight(int iconSize, int textHeight, const RECT& margins)
{
    return ClampExtent(std::max<long long>(iconSize, (long long)textHeight + margins.top + margins.bottom + 2));
}

MeasuredItem MeasureItem(const QNM_INFO_LAYOUT& layout, bool pictures, UINT itemId, const SIZE* picture)
{
    MeasuredItem measured;
    if (!pictures)
    {
        measured.set = true;
        measured.width = UINT(ClampExtent(layout.nItemWidth));
        measured.height = UINT(itemId != 0 ? ClampExtent(layout.nItemHeight) : 10);
    }
    else if (picture != nullptr)
    {
        measured.set = true;
        measured.width = UINT(ClampExtent(std::max<long long>(picture->cx, layout.nItemWidth)));
        // Widened before std::abs, because the most negative int has no positive int counterpart.
        measured.height = UINT(ClampExtent(std::max<long long>(std::abs((long long)picture->cy), layout.nItemHeight)));
    }
    return measured;
}

void CheckMarkBars(const RECT& item, RECT bars[7])
{
    // Offsets down from the middle: an item from 0 to 20 has its bars start at 9, 10, 11, 10, 9, 8
    // and 7.
    static const int kRise[7] = {0, 1, 2, 1, 0, -1, -2};
    const int middle = MiddleOf(item);
    for (int k = 0; k < 7; ++k)
    {
        const int x = item.left + 4 + k;
        const int y = middle - 1 + kRise[k];
        bars[k] = {x, y, x + 1, y + 3};
    }
}

void SubmenuTriangle(const RECT& item, POINT points[3])
{
    const int h = std::abs(item.bottom - item.top);
    const int q = h / 4;
    // For an item 100 wide and 20 high, q is 5 and the corners are (86, 14), (86, 2) and (94, 8).
    points[0] = {item.right + q - h + 1, item.bottom - q - 1};
    points[1] = {item.right + q - h + 1, item.top + q - 3};
    points[2] = {item.right - q - 1, item.bottom - h / 2 - 2};
}

int MiddleOf(const RECT& item)
{
    return item.top + (item.bottom - item.top) / 2;
}

HorizontalLine SeparatorLine(const RECT& item, bool windowsStyle)
{
    const int inset = windowsStyle ? 4 : 5;
    return {item.left + inset, item.right - inset, MiddleOf(item)};
}

HorizontalLine HeadLineUnderline(const RECT& item)
{
    return {item.left + 5, item.right - 5, item.bottom - 2};
}

PicturePlace PlacePicture(const RECT& rect, const RECT& margins, SIZE picture, DWORD alignment)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    PicturePlace place = {{0, 0}, 0};
    // Left wins over right, right over centre; with no flag the picture stays at the rectangle's
    // origin. The same holds for top, bottom and centre below.
    if (alignment & QNM_CUSTOM_PICTURE_ALIGN_HLEFT)
    {
        place.at.x = margins.left;
        place.widthTaken = picture.cx + margins.left;
    }
    else if (alignment & QNM_CUSTOM_PICTURE_ALIGN_HRIGHT)
        place.at.x = width - margins.right - picture.cx;
    else if (alignment & QNM_CUSTOM_PICTURE_ALIGN_HCENTER)
        place.at.x = (width - picture.cx) / 2;

    if (alignment & QNM_CUSTOM_PICTURE_ALIGN_VTOP)
        place.at.y = margins.top;
    else if (alignment & QNM_CUSTOM_PICTURE_ALIGN_VBOTTOM)
        place.at.y = height - margins.bottom - picture.cy;
    else if (alignment & QNM_CUSTOM_PICTURE_ALIGN_VCENTER)
        place.at.y = (height - picture.cy) / 2;
    // The place was worked out from 0, 0 and is moved to the rectangle only now; widthTaken stays
    // a plain width.
    place.at.x += rect.left;
    place.at.y += rect.top;
    return place;
}
} // namespace qngui::input::detail
