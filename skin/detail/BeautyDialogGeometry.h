// The skinned dialog's window arithmetic without a window: where the frameless dialog is dragged and
// sized from, how much an imitated caption or frame moves the window, where movement records put a
// child after a resize, where the drawn system buttons start, and how a dialog without non-client
// area widens its maximised and tracking sizes. CQN_BeautyDialog asks these; tests call them
// directly.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"

namespace qngui::skin::detail
{
// Style bits that make a caption (WS_CAPTION, WS_SYSMENU) and a frame (WS_CAPTION, WS_THICKFRAME,
// DS_MODALFRAME; WS_EX_DLGMODALFRAME, WS_EX_WINDOWEDGE, WS_EX_CLIENTEDGE), and what frameless
// dialogs take away.
constexpr DWORD kCaptionStyles = 0xC80000;
constexpr DWORD kFrameStyles = 0xC40080;
constexpr DWORD kFrameExStyles = 0x301;
constexpr DWORD kRemovedFrameStyles = 0xCC0080;

struct SDialogHitTest
{
    DWORD dialogFlags = 0;
    RECT window = {0, 0, 0, 0}; // screen coordinates, less the hidden non-client widths
    POINT point = {0, 0};       // screen coordinates
    bool resizable = false;
    RECT borders = {3, 3, 3, 3}; // widths of the sizing strips: left, top, right, bottom
    int captionBar = 19;
    LRESULT defaultAnswer = HTCLIENT;
};

// The answer to WM_NCHITTEST: corners before strips, strips before the caption bar.
QNGUI_API LRESULT DialogHitTest(const SDialogHitTest& in);

struct SCaptionMarks
{
    bool captionPresent = true;
    bool framePresent = true;
};

// What a style change does to a dialog that imitates its caption and frame: the margin by which the
// window shrinks (negative: grows) on each side; the marks follow the change. `type` is GWL_STYLE or
// GWL_EXSTYLE, `style` the requested new value.
QNGUI_API RECT ImitatedCaptionMargin(int type, DWORD style, const RECT& borders, int captionBar, SCaptionMarks& marks);

// A child's rectangle after the dialog's client area grew by (dx, dy) from its recording: flag 0x1
// moves it across, 0x2 down, 0x4 widens it, 0x8 makes it taller. False when the child does not
// follow resizes at all.
QNGUI_API bool MovedControlRect(const RECT& recorded, UINT flags, int dx, int dy, RECT& out);

// The rectangle a drawn system button is created at (client coordinates): which is 32 close, 64
// maximise, 128 restore, 256 minimise; empty for anything else.
QNGUI_API RECT SystemButtonRect(long which, const RECT& client);

// A dialog whose non-client area is cut away is maximised and tracked as if its borders were
// still there: the maximised position moves up and left, every size grows.
QNGUI_API void GrowMinMaxInfo(MINMAXINFO& info, const RECT& borders);
} // namespace qngui::skin::detail
