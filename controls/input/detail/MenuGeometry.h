// What an owner-drawn menu item looks like, as pure functions of its rectangle, texts and sizes:
// the texts measured and drawn, the width and height an item asks for, where the check mark, the
// submenu triangle, the separator lines and a picture go. CQN_Menu measures and draws through these;
// tests call them without a window.
#pragma once
#include <windows.h>

#include <afx.h>

struct QNM_INFO_LAYOUT;

namespace qngui::input::detail
{
// Text heights read from style sheets stay within this many pixels either way.
constexpr int kMaxMenuTextHeight = 1024;
// No item asks for more than this in either direction.
constexpr int kMaxMenuItemExtent = 0x7FFF;

int ClampTextHeight(long long height);

// The text whose extent decides the item width: five blanks, the text, two blanks and ">".
CString MeasureText(const char* text);
// The text an item draws: five leading blanks (one with pictures), the text and, with the marker,
// "\t>>"; with noMnemonics single ampersands are dropped and doubled ones kept.
CString ItemText(const char* text, bool pictures, bool marker, bool noMnemonics);
CString StripMnemonics(const char* text);

// A text with a tab draws the part before the first tab on the left and the rest, tabs turned into
// blanks and two blanks added, right-aligned.
struct SplitText
{
    CString left;
    CString right;
    bool hasRight = false;
};
SplitText SplitAtTab(const CString& text);

// The width an item asks for: margins, text, icon and 3 pixels.
int ItemWidth(int textWidth, int iconSize, const RECT& margins);
// Whether an item of that width widens a menu of the current width (its icon counted twice).
bool ItemWidens(int width, int iconSize, int currentWidth);
// The item height of a menu its widest item set.
int ItemHeight(int iconSize, int textHeight, const RECT& margins);

// What an item answers to WM_MEASUREITEM; `set` is false where the system's measure stays.
struct MeasuredItem
{
    bool set = false;
    UINT width = 0;
    UINT height = 0;
};
// `picture` is the item picture's width and absolute height, null without one.
MeasuredItem MeasureItem(const QNM_INFO_LAYOUT& layout, bool pictures, UINT itemId, const SIZE* picture);

// The seven 1 x 3 bars of the check mark.
void CheckMarkBars(const RECT& item, RECT bars[7]);
// The submenu triangle at the item's right edge.
void SubmenuTriangle(const RECT& item, POINT points[3]);

struct HorizontalLine
{
    int left;
    int right; // exclusive
    int y;
};
int MiddleOf(const RECT& item);
// The separator line (a grey one and, one pixel below, a white one in the windows style).
HorizontalLine SeparatorLine(const RECT& item, bool windowsStyle);
HorizontalLine HeadLineUnderline(const RECT& item);

// Where a picture of the given size goes in the drawing rectangle, and the width it takes from the
// rectangle's left (only left-aligned pictures take any).
struct PicturePlace
{
    POINT at;
    int widthTaken;
};
PicturePlace PlacePicture(const RECT& rect, const RECT& margins, SIZE picture, DWORD alignment);
} // namespace qngui::input::detail
