// Where the universal button puts things and which way it decides, as pure functions over numbers:
// the caption's rectangle, the focus frame's bars and corners, the dotted outline, the marker's
// rectangle and etched frame, the picture of the standard look, the state to paint, the auto-repeat
// intervals, the dialog codes and the keys that press the button. The drawer and the window only
// paint and act on what these answer; tests call them without a window.
#pragma once
#include <windows.h>

#include <vector>

#include "QNGUIExport.h"
#include "QNUniButtonTypes.h"

namespace qngui::button::detail
{
// The caption's rectangle in a box at (0, 0): centred on its extent, then moved by the placement bits
// (QNB_TEXT_*), unless the flags ask for QNB_MULTILINE or QNB_MULTIPLE_FONTS (the whole box); then
// shrunk by the text offset.
QNGUI_API RECT CaptionRect(SIZE box, SIZE extent, DWORD flags, DWORD placement, const RECT& offset);

// The picture index of the standard look for a change state: 0 to 4, with 1 falling back to the
// pressed picture when there is no second one; -1 (no picture) for any other state.
QNGUI_API int StandardPictureIndex(int changeState, bool hasSecondPicture);

// A one-pixel line of a colour, as a rectangle one pixel thick.
struct SColoredRect
{
    RECT rect;
    COLORREF color;
};

// The marker's etched frame: six lines (dark on the top and left, light below and right).
QNGUI_API std::vector<SColoredRect> MarkerFrameLines(const RECT& marker);

// The marker's rectangle from SetMarker's rectangle in a client rectangle: centred at its own size
// (or the marker picture's, when there is one) with QNB_MST_CENTERED, taken as margins with
// QNB_MST_MARGINS, else as it is.
QNGUI_API RECT MarkerRect(const RECT& client, const RECT& requested, UINT style, const SIZE* pictureSize);

// The focus frame of a button of a size: the frame rectangle, the filled bars (QNB_BST_FILLSOLID) and
// the pen-drawn corners (bit 0x20), each corner three points of one polyline drawn with a pen of the
// style's width. A dotted style is the frame rectangle alone.
struct SFocusFrame
{
    RECT frame = {0, 0, 0, 0};
    bool dotted = false;
    std::vector<RECT> bars;
    struct SCorner
    {
        POINT points[3];
    };
    std::vector<SCorner> corners;
};
QNGUI_API SFocusFrame LayOutFocusFrame(const tagsQNBBorderStyle& style, SIZE size);

// The pixels of the dotted outline of a rectangle (rows top and bottom - 1, columns left and right -
// 1, where x + y is odd), in the order they are set; a pixel on two edges comes twice. None for an
// empty rectangle.
QNGUI_API std::vector<POINT> DottedOutline(const RECT& rect);

// Which of the drawer's four paints a button state asks for.
enum class EDrawState
{
    Standard,
    Disabled,
    Hilite,
    Pressed,
};
struct SDrawStateInputs
{
    unsigned int state = 0;          // the button's State bits
    bool pushedMark = false;         // held pressed by BM_SETSTATE
    DWORD extendedFlags = 0;
    bool focused = false;            // the button has the focus
    bool hasMouseOverPicture = false; // a non-empty picture in slot 7
    int changeState = 0;
    bool hasStandardPicture = false;  // a non-empty picture in slot 0
};
QNGUI_API EDrawState ChooseDrawState(const SDrawStateInputs& in);

// The auto-repeat: the first interval, and the one after a tick at `current` milliseconds.
constexpr int kFirstRepeatInterval = 160;
QNGUI_API int NextRepeatInterval(int current);

// WM_GETDLGCODE of a button; 0 means the window base's answer.
QNGUI_API UINT DialogCode(DWORD flags, bool focused);

// The QNB_HANDLE_* bit of a virtual key; 0 for keys that never press a button.
QNGUI_API DWORD KeyBit(UINT virtualKey);
} // namespace qngui::button::detail
