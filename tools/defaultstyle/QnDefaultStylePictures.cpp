/*
 * Draws one 100 by 830 sprite sheet per state and saves the three as BMP files. A single routine,
 * DrawAll, paints the standard and the pressed look at fixed coordinates; the disabled sheet is
 * the standard drawing passed through Canvas::Grey afterwards. The painters above it share only
 * the canvas they are handed, so where two rectangles overlap the later call wins.
 * WriteDefaultStylePictures makes the folder first, then draws and saves the states one after the
 * other.
 */
#include <windows.h>

#include "QnDefaultStylePictures.h"

#include "QnPictureCanvas.h"

#include <algorithm>
#include <cstdio>

namespace qnstyle
{
namespace
{
// Colours of one raised face. Face blends top into bottom and draws the border but does not read
// glyph; Combo uses that for its arrow.
struct Palette
{
    COLORREF top, bottom, border, glyph;
};

// The faces of the three button families and the surfaces the graph and subline controls sit on.
constexpr Palette kDefaultFace = {RGB(248, 249, 252), RGB(210, 215, 224), RGB(138, 148, 166), RGB(74, 79, 105)};
constexpr Palette kDefaultDown = {RGB(112, 130, 168), RGB(82, 98, 136), RGB(52, 62, 92), RGB(255, 255, 255)};
constexpr Palette kSublineFace = {RGB(92, 102, 130), RGB(62, 70, 94), RGB(34, 40, 58), RGB(196, 210, 223)};
constexpr Palette kSublineDown = {RGB(58, 92, 150), RGB(40, 66, 116), RGB(24, 36, 66), RGB(255, 255, 255)};
// Both graph palettes have the same glyph colour, which is why DrawAll can paint the arrows on
// these buttons in one fixed ink for either state.
constexpr Palette kGraphFace = {RGB(44, 52, 72), RGB(22, 28, 40), RGB(8, 10, 16), RGB(166, 185, 218)};
constexpr Palette kGraphDown = {RGB(30, 60, 104), RGB(18, 38, 70), RGB(8, 10, 16), RGB(166, 185, 218)};
constexpr COLORREF kGraphSurface = RGB(5, 7, 12);
constexpr COLORREF kSublineSurface = RGB(75, 84, 110);

// A face with a one-pixel border whose corners are rounded off into the background.
void Face(Canvas& c, const RECT& r, const Palette& p, COLORREF around = kDefaultStyleBackground)
{
    // The order matters: the frame covers the gradient's edge, and the corner pixels then cover
    // the frame. The corners get the exact background colour, which Canvas::Grey leaves alone, so
    // they stay rounded on the disabled sheet too.
    c.VerticalGradient(r, p.top, p.bottom);
    c.Frame(r, p.border);
    c.Put(r.left, r.top, around);
    c.Put(r.right - 1, r.top, around);
    c.Put(r.left, r.bottom - 1, around);
    c.Put(r.right - 1, r.bottom - 1, around);
}

// Step i covers 2 * (size - 1 - i) + 1 pixels, so size 4 gives 7, 5, 3 and 1 and ends in a
// one-pixel tip. With direction 0 and cy 75 these are rows 73 to 76.
void Triangle(Canvas& c, int cx, int cy, int size, int direction, COLORREF color)
{
    // direction: 0 down, 1 left, 2 right.
    for (int i = 0; i < size; ++i)
        for (int j = -(size - 1 - i); j <= size - 1 - i; ++j)
        {
            if (direction == 0)
                c.Put(cx + j, cy - size / 2 + i, color);
            else if (direction == 1)
                c.Put(cx - size / 2 + i, cy + j, color);
            else
                c.Put(cx + size / 2 - i, cy + j, color);
        }
}

void PushButton(Canvas& c, const RECT& r, bool pressed, const Palette& up, const Palette& down)
{
    Face(c, r, pressed ? down : up);
}

// Check boxes and radios: the mark sits at the left, over the surface their text stands on.
void CheckMark(Canvas& c, const RECT& r, bool pressed, bool radio, COLORREF surface, COLORREF ink)
{
    // The whole cell is painted with the surface first, because the mark covers only its left end
    // and the rest lies under the text.
    c.Fill(r, surface);
    const int cy = (r.top + r.bottom) / 2;
    const int left = r.left + 2;
    if (radio)
    {
        // A disc of radius 6 over one of radius 7 leaves a ring about one pixel wide as the
        // outline. The centre at left + 7 puts the radio's left edge where the check box has its
        // own.
        c.Disc(left + 7, cy, 7, RGB(110, 122, 146));
        c.Disc(left + 7, cy, 6, RGB(250, 251, 253));
        if (pressed)
            c.Disc(left + 7, cy, 3, ink);
        return;
    }
    // For the cell 56, 86, 100, 107 cy is 96 and left is 58, so the box covers columns 58 to 71
    // and rows 89 to 102.
    const RECT box = {left, cy - 7, left + 14, cy + 7};
    c.Fill(box, RGB(250, 251, 253));
    c.Frame(box, RGB(110, 122, 146));
    if (pressed)
        for (int i = 0; i < 8; ++i)
        {
            // A tick: a short stroke down, a long one up.
            const int x = left + 3 + i;
            // The top of the stroke runs cy - 1, cy, cy + 1 for the first three columns, then
            // climbs from cy to cy - 4 over the other five. Each column is two pixels high, so the
            // steps stay joined.
            const int y = i < 3 ? cy - 1 + i : cy + 1 - (i - 2);
            c.Fill({x, y, x + 1, y + 2}, ink);
        }
}

// A fader track: a groove along the long side with end stops, ticks on the vertical ones.
void FaderTrack(Canvas& c, const RECT& r, bool horizontal, COLORREF surface, COLORREF groove)
{
    // The surface has to go down first: the groove, its shadow and the ticks are all painted over
    // it.
    c.Fill(r, surface);
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (horizontal)
    {
        const int cy = r.top + h / 2;
        c.Fill({r.left + 3, cy - 2, r.right - 3, cy + 2}, groove);
        // Repaints the first of the groove's four rows halfway to black, which makes the groove
        // look sunken.
        c.Fill({r.left + 3, cy - 2, r.right - 3, cy - 1}, Canvas::Mix(groove, RGB(0, 0, 0), 1, 2));
        return;
    }
    const int cx = r.left + w / 2;
    c.Fill({cx - 2, r.top + 3, cx + 2, r.bottom - 3}, groove);
    c.Fill({cx - 2, r.top + 3, cx - 1, r.bottom - 3}, Canvas::Mix(groove, RGB(0, 0, 0), 1, 2));
    // Tracks narrower than 20 pixels, such as the 14-pixel graph fader, get no ticks. On the track
    // from 156 to 326 the ticks run every ten rows from 166 to 316, sixteen in all, with the
    // groove left free between the two halves.
    if (w >= 20)
        for (int y = r.top + 10; y < r.bottom - 9; y += 10)
        {
            c.Fill({r.left + 3, y, cx - 5, y + 1}, RGB(120, 130, 150));
            c.Fill({cx + 5, y, r.right - 3, y + 1}, RGB(120, 130, 150));
        }
}

// A fader cap with a line across its middle (along its short side).
void FaderThumb(Canvas& c, const RECT& r, bool horizontal, COLORREF top, COLORREF bottom, COLORREF line)
{
    // The palette is built on the spot. Its last entry only completes the structure, since the
    // middle line is drawn below from the parameter itself.
    Face(c, r, {top, bottom, RGB(40, 46, 62), line});
    if (horizontal)
    {
        const int cx = (r.left + r.right) / 2;
        c.Fill({cx - 1, r.top + 2, cx + 1, r.bottom - 2}, line);
    }
    else
    {
        const int cy = (r.top + r.bottom) / 2;
        c.Fill({r.left + 2, cy - 1, r.right - 2, cy + 1}, line);
    }
}

void Combo(Canvas& c, const RECT& face, const RECT& button, bool pressed)
{
    const Palette& p = pressed ? kDefaultDown : kDefaultFace;
    Face(c, face, p);
    // The divider between text and arrow stops three pixels short of the face at both ends, so it
    // does not run into the border.
    c.Fill({button.left, face.top + 3, button.left + 1, face.bottom - 3}, p.border);
    // For the button 80, 64, 100, 85 the arrow is centred on 90, 75. The extra 1 moves it down
    // because an even-sized triangle reaches one row further above its centre than below.
    Triangle(c, (button.left + button.right) / 2, (button.top + button.bottom) / 2 + 1, 4, 0, p.glyph);
}

// The level meter: two columns of LED rows, dark in the standard picture and lit (red at the top,
// yellow below, green at the foot) in the pressed one.
void Meter(Canvas& c, const RECT& r, bool lit)
{
    // The dark base stays visible as the one-row gap between LEDs and as the space beside the two
    // columns.
    c.Fill(r, RGB(24, 28, 38));
    const int height = r.bottom - r.top;
    for (int bar = 0; bar < 2; ++bar)
        for (int y = 0; y < height; y += 3)
        {
            // The limits count rows from the meter's top. At a height of 167 there are 56 LEDs: 10
            // red, 15 yellow and 31 green.
            COLORREF on = y < 30 ? RGB(240, 40, 30) : (y < 74 ? RGB(240, 210, 40) : RGB(60, 220, 80));
            // An unlit LED is its own colour taken four fifths of the way to the base: red 240,
            // 40, 30 becomes 68, 31, 36. Its zone can still be told apart when dark.
            COLORREF off = Canvas::Mix(on, RGB(24, 28, 38), 4, 5);
            const int x = r.left + bar * 20;
            c.Fill({x, r.top + y, x + 9, r.top + y + 2}, lit ? on : off);
        }
}

void Panel(Canvas& c, const RECT& r, COLORREF fill, COLORREF border)
{
    c.Fill(r, fill);
    c.Frame(r, border);
}

// The title strip takes the 17 rows below the top border and is closed by a line at top + 18. For
// a box starting at 421 that is rows 422 to 438 with the line at 439.
void GroupBox(Canvas& c, const RECT& r)
{
    c.Fill(r, kDefaultStyleBackground);
    c.Fill({r.left + 1, r.top + 1, r.right - 1, r.top + 18}, RGB(206, 211, 220));
    c.Frame({r.left, r.top, r.right, r.bottom}, RGB(150, 160, 178));
    c.Fill({r.left + 1, r.top + 18, r.right - 1, r.top + 19}, RGB(150, 160, 178));
}

void Knob(Canvas& c, const RECT& r, bool pressed)
{
    // The radius comes from the width alone, so the rectangle should be about square. A width of
    // 33 gives 15, one pixel less than half, which keeps the disc inside.
    const int radius = (r.right - r.left) / 2 - 1;
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    c.Disc(cx, cy, radius, RGB(60, 68, 90));
    c.Disc(cx, cy, radius - 2, pressed ? RGB(110, 128, 166) : RGB(200, 206, 218));
    // The pointer runs from near the top edge down to the centre, so the knob is drawn in its
    // upright position.
    c.Fill({cx - 1, r.top + 4, cx + 1, cy}, RGB(30, 34, 46));
}

// Paste is a sheet with a clip across its top edge. The other glyph is two outlines of the same
// size shifted by 4 and 3 pixels; neither is filled, so the rear one shows through.
void Glyph(Canvas& c, const RECT& r, bool paste, COLORREF ink)
{
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    if (paste)
    {
        c.Frame({cx - 5, cy - 6, cx + 5, cy + 7}, ink);
        c.Fill({cx - 2, cy - 7, cx + 2, cy - 4}, ink);
        return;
    }
    c.Frame({cx - 6, cy - 6, cx + 2, cy + 4}, ink);
    c.Frame({cx - 2, cy - 3, cx + 6, cy + 7}, ink);
}

// The coordinates are a contract with whoever cuts pieces from the sheet, so moving a piece here
// means moving its placement there as well. Pieces whose call does not take pressed look alike on
// the standard and the pressed sheet.
void DrawAll(Canvas& c, bool pressed)
{
    // Buttons.
    PushButton(c, {0, 0, 50, 25}, pressed, kSublineFace, kSublineDown);
    PushButton(c, {50, 0, 100, 25}, pressed, kDefaultFace, kDefaultDown);
    PushButton(c, {50, 25, 100, 45}, pressed, kDefaultFace, kDefaultDown);
    PushButton(c, {0, 25, 50, 45}, pressed, kDefaultFace, kDefaultDown);
    PushButton(c, {0, 45, 100, 64}, pressed, kGraphFace, kGraphDown);
    // Combo faces.
    Combo(c, {50, 64, 100, 85}, {80, 64, 100, 85}, pressed);
    Combo(c, {0, 64, 50, 85}, {30, 64, 50, 85}, pressed);
    // Check boxes and radios.
    CheckMark(c, {56, 86, 100, 107}, pressed, false, kDefaultStyleBackground, RGB(40, 90, 200));
    CheckMark(c, {6, 86, 50, 107}, pressed, false, kDefaultStyleBackground, RGB(210, 40, 40));
    CheckMark(c, {56, 111, 100, 132}, pressed, false, kGraphSurface, RGB(90, 170, 255));
    CheckMark(c, {6, 111, 50, 132}, pressed, false, kSublineSurface, RGB(40, 90, 200));
    CheckMark(c, {4, 136, 50, 156}, pressed, true, kDefaultStyleBackground, RGB(40, 90, 200));
    CheckMark(c, {54, 136, 100, 156}, pressed, true, kGraphSurface, RGB(90, 170, 255));
    // Fader tracks and thumbs (standard, default-value and disabled caps side by side).
    FaderTrack(c, {0, 156, 40, 326}, false, kDefaultStyleBackground, RGB(70, 78, 100));
    FaderTrack(c, {41, 156, 66, 266}, false, kDefaultStyleBackground, RGB(70, 78, 100));
    c.Fill({68, 156, 87, 158}, RGB(150, 160, 178)); // separator lines
    c.Fill({66, 156, 68, 180}, RGB(150, 160, 178));
    Knob(c, {43, 265, 76, 298}, pressed);
    PushButton(c, {41, 304, 67, 324}, pressed, kDefaultFace, kDefaultDown);
    Glyph(c, {41, 304, 67, 324}, false, pressed ? RGB(255, 255, 255) : RGB(74, 79, 105));
    PushButton(c, {69, 304, 95, 324}, pressed, kDefaultFace, kDefaultDown);
    Glyph(c, {69, 304, 95, 324}, true, pressed ? RGB(255, 255, 255) : RGB(74, 79, 105));
    // The three caps of a set differ only in colours and position; the pressed state does not
    // change them.
    FaderThumb(c, {0, 327, 18, 364}, false, RGB(236, 239, 244), RGB(176, 184, 198), RGB(40, 46, 62));
    FaderThumb(c, {18, 327, 36, 364}, false, RGB(226, 236, 250), RGB(140, 170, 214), RGB(30, 70, 150));
    FaderThumb(c, {36, 327, 54, 364}, false, RGB(226, 228, 232), RGB(200, 202, 208), RGB(160, 164, 172));
    FaderThumb(c, {0, 366, 13, 397}, false, RGB(236, 239, 244), RGB(176, 184, 198), RGB(40, 46, 62));
    FaderThumb(c, {14, 366, 27, 397}, false, RGB(226, 236, 250), RGB(140, 170, 214), RGB(30, 70, 150));
    FaderThumb(c, {28, 366, 41, 397}, false, RGB(226, 228, 232), RGB(200, 202, 208), RGB(160, 164, 172));
    // The edit field.
    Panel(c, {0, 397, 100, 421}, RGB(231, 235, 244), RGB(138, 148, 166));
    // A second frame one pixel inside the panel's border gives the field a double edge.
    c.Frame({1, 398, 99, 420}, RGB(200, 206, 218));
    // Frames.
    GroupBox(c, {0, 421, 100, 471});
    Panel(c, {0, 471, 100, 501}, RGB(232, 235, 240), RGB(170, 178, 192));
    Panel(c, {0, 501, 100, 531}, kSublineSurface, RGB(40, 46, 62));
    Panel(c, {0, 531, 100, 536}, RGB(200, 206, 216), RGB(150, 160, 178));
    Panel(c, {0, 536, 100, 576}, kGraphSurface, RGB(60, 68, 90));
    c.Frame({1, 537, 99, 575}, RGB(30, 36, 50));
    Panel(c, {0, 576, 100, 626}, kGraphSurface, RGB(60, 68, 90));
    c.Fill({1, 577, 99, 596}, RGB(24, 30, 44));
    // Setup buttons: three segments of one bar.
    PushButton(c, {0, 628, 33, 648}, pressed, kDefaultFace, kDefaultDown);
    PushButton(c, {33, 628, 63, 648}, pressed, kDefaultFace, kDefaultDown);
    PushButton(c, {63, 628, 93, 648}, pressed, kDefaultFace, kDefaultDown);
    // Graph faders and their arrow buttons.
    FaderTrack(c, {59, 651, 79, 665}, true, kGraphSurface, RGB(50, 60, 84));
    PushButton(c, {44, 651, 60, 665}, pressed, kGraphFace, kGraphDown);
    Triangle(c, 52, 658, 4, 1, RGB(166, 185, 218));
    PushButton(c, {78, 651, 94, 665}, pressed, kGraphFace, kGraphDown);
    Triangle(c, 86, 658, 4, 2, RGB(166, 185, 218));
    Meter(c, {3, 653, 42, 820}, pressed);
    // The last palette entry can be 0 because Face does not read it.
    Face(c, {44, 667, 94, 677}, {RGB(120, 170, 240), RGB(60, 110, 190), RGB(20, 40, 80), 0});
    Face(c, {60, 679, 70, 729}, {RGB(120, 170, 240), RGB(60, 110, 190), RGB(20, 40, 80), 0});
    Panel(c, {75, 682, 100, 707}, RGB(214, 218, 226), RGB(120, 130, 150));
    c.Frame({76, 683, 99, 706}, RGB(250, 251, 253));
    FaderTrack(c, {44, 694, 58, 714}, false, kGraphSurface, RGB(50, 60, 84));
    // The small horizontal fader.
    FaderTrack(c, {45, 735, 93, 750}, true, kDefaultStyleBackground, RGB(70, 78, 100));
    FaderThumb(c, {44, 755, 75, 768}, true, RGB(236, 239, 244), RGB(176, 184, 198), RGB(40, 46, 62));
    FaderThumb(c, {44, 769, 75, 782}, true, RGB(226, 236, 250), RGB(140, 170, 214), RGB(30, 70, 150));
    FaderThumb(c, {44, 782, 75, 795}, true, RGB(226, 228, 232), RGB(200, 202, 208), RGB(160, 164, 172));
}

// The disabled look: every drawn pixel pulled halfway to its own grey, then a third of the way to
// the background; the background itself stays exact.
} // namespace

// Each name includes the subfolder, so it can be joined straight to the caller's folder. A value
// outside the enumeration gets the standard picture's name.
const char* DefaultStylePictureName(EDefaultStyleState state)
{
    switch (state)
    {
    case EDefaultStyleState::Pressed:
        return "qngui.4.0\\v8_style_default_down.bmp";
    case EDefaultStyleState::Disabled:
        return "qngui.4.0\\v8_style_default_dis.bmp";
    default:
        return "qngui.4.0\\v8_style_default.bmp";
    }
}

std::vector<BYTE> DrawDefaultStylePicture(EDefaultStyleState state)
{
    Canvas canvas(kDefaultStyleWidth, kDefaultStyleHeight, kDefaultStyleBackground);
    // The disabled state is drawn as not pressed, so its check boxes are empty and its meter is
    // dark before the greying.
    DrawAll(canvas, state == EDefaultStyleState::Pressed);
    if (state == EDefaultStyleState::Disabled)
        canvas.Grey(kDefaultStyleBackground);
    // Pixels returns a reference, so a plain return would copy all 249000 bytes. Moving is fine
    // here because the canvas ends with this function.
    return std::move(canvas.Pixels());
}

bool WriteDefaultStylePictures(const std::string& folder)
{
    const std::string sub = folder + "qngui.4.0";
    // A folder that already exists counts as success, so the pictures can be written again over
    // old ones. CreateDirectoryA makes only the last level, so the caller's folder must exist, and
    // GetLastError has to be read before another call can change it.
    if (!::CreateDirectoryA(sub.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    for (EDefaultStyleState state :
         {EDefaultStyleState::Standard, EDefaultStyleState::Pressed, EDefaultStyleState::Disabled})
    {
        Canvas canvas(kDefaultStyleWidth, kDefaultStyleHeight, kDefaultStyleBackground);
        // This canvas serves only to reach WriteBmp. The new pixels must match its width and
        // height, because WriteBmp works out its row positions from those and not from the
        // vector's size.
        canvas.Pixels() = DrawDefaultStylePicture(state);
        // The first failure ends the loop, and pictures saved before it stay on disk.
        if (!canvas.WriteBmp(folder + DefaultStylePictureName(state)))
            return false;
    }
    return true;
}
} // namespace qnstyle
