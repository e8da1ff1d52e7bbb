// Where each piece of the sample skin sits on its pictures: the drawing and the template file take
// their rectangles from here, so a placement can never name a spot the drawing left empty.
#pragma once
#include <windows.h>

#include <string>

namespace qnsample::layout
{
// The four state sheets ("dibStandard", "dibPressed", "dibHilite", "dibDisabled").
constexpr int kSheetWidth = 240;
constexpr int kSheetHeight = 212;
// What no piece covers; also the colour the icon and reticle pictures are keyed on.
constexpr COLORREF kSheetBackground = RGB(40, 46, 60);
constexpr COLORREF kKey = RGB(255, 0, 255);

// Buttons: a nine-grid plate, check box and radio faces (mark at the left), an icon, the close glyph.
constexpr RECT kPlate = {0, 0, 40, 24};
constexpr RECT kCheck = {40, 0, 120, 24};
constexpr RECT kRadio = {120, 0, 200, 24};
// The check box's mark within its face.
constexpr RECT kCheckMark = {kCheck.left + 5, kCheck.top + 5, kCheck.left + 19, kCheck.top + 19};
constexpr RECT kIcon = {200, 4, 216, 20};
constexpr RECT kClose = {220, 4, 236, 20};
// Faders: tracks and thumbs, horizontal and vertical.
constexpr RECT kFaderTrackH = {0, 24, 160, 44};
constexpr RECT kFaderThumbH = {164, 24, 178, 44};
constexpr RECT kFaderTrackV = {0, 48, 20, 168};
constexpr RECT kFaderThumbV = {22, 48, 42, 62};
// Level meters: LED columns, dark on the standard sheet and lit on the pressed one.
constexpr RECT kMeterV = {44, 48, 56, 168};
constexpr RECT kMeterH = {60, 100, 180, 110};
// The knob's dial.
constexpr RECT kKnob = {60, 48, 108, 96};
// Spin button halves.
constexpr RECT kSpinUp = {110, 48, 126, 58};
constexpr RECT kSpinDown = {110, 58, 126, 68};
// Combo box face and its arrow button.
constexpr RECT kComboFace = {130, 48, 190, 70};
constexpr RECT kComboButton = {190, 48, 208, 70};
// Face and button together: the disabled and highlighted looks are cut whole.
constexpr RECT kComboWhole = {130, 48, 208, 70};
// The reticle of the colour wheel.
constexpr RECT kReticle = {212, 48, 223, 59};
// Edit field background (nine-grid).
constexpr RECT kField = {130, 72, 170, 94};
// Date-time picker background (nine-grid): light, since the platform's picker draws its text in the
// system's window-text colour, which no skin changes.
constexpr RECT kDateField = {212, 72, 238, 94};
// Framed panel with a caption band (nine-grid).
constexpr RECT kPanel = {180, 112, 230, 162};
// Label plate (nine-grid).
constexpr RECT kLabel = {172, 72, 212, 94};
// Scroll bars: arrow buttons and the gadget fader's track and thumb.
constexpr RECT kArrowUp = {60, 114, 74, 128};
constexpr RECT kArrowDown = {74, 114, 88, 128};
constexpr RECT kArrowLeft = {88, 114, 102, 128};
constexpr RECT kArrowRight = {102, 114, 116, 128};
constexpr RECT kScrollTrackV = {118, 114, 132, 168};
constexpr RECT kScrollThumbV = {134, 114, 148, 134};
constexpr RECT kScrollTrackH = {60, 132, 114, 146};
constexpr RECT kScrollThumbH = {150, 114, 170, 128};
// The colour table's palette: 16 x 4 cells of 10 x 8.
constexpr RECT kPalette = {0, 172, 160, 204};
// Tree-list view: expander buttons (closed, opened) and the header face (nine-grid).
constexpr RECT kExpanderClosed = {164, 172, 173, 181};
constexpr RECT kExpanderOpened = {176, 172, 185, 181};
constexpr RECT kHeader = {164, 184, 204, 204};

// The dialog's background and region pictures, stretched by nine-grid.
constexpr int kDialogWidth = 240;
constexpr int kDialogHeight = 160;
constexpr int kCaptionBar = 26;
constexpr int kDialogCorner = 7;
constexpr RECT kDialogBorders = {14, 30, 14, 14};

// "l, t, r, b" as the template file writes rectangles.
std::string RectText(const RECT& r);
} // namespace qnsample::layout
