// The sample skin's pictures, drawn in code on the shared canvas.
#include <windows.h>

#include "QnSampleSkinPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "QnSampleSkinLayout.h"

namespace qnsample
{
using namespace layout;
using qnstyle::Canvas;

namespace
{
// The colours DrawPlate needs for one raised plate. kPlates holds one set for each state sheet and
// is indexed directly by the state number.
struct Plate
{
    COLORREF top, bottom, rim;
};

// The button plate of each state sheet.
constexpr Plate kPlates[4] = {
    {RGB(96, 126, 176), RGB(44, 64, 104), RGB(18, 26, 44)},  // standard
    {RGB(34, 50, 86), RGB(76, 106, 156), RGB(10, 16, 30)},   // pressed
    {RGB(128, 166, 226), RGB(64, 96, 156), RGB(18, 26, 44)}, // hilite
    {RGB(120, 124, 132), RGB(92, 96, 104), RGB(70, 74, 82)}, // disabled (greyed again with the sheet)
};

// Each channel is raised by the same amount and stops at 255, since a larger sum would not fit in
// its byte. The highlighted plate's top blue of 226 raised by 50 would be 276 and becomes 255.
COLORREF Lighter(COLORREF c, int by)
{
    return RGB(std::min(255, GetRValue(c) + by), std::min(255, GetGValue(c) + by), std::min(255, GetBValue(c) + by));
}

// A bevelled plate: rim, a light top line and a vertical gradient, its corners cut off.
void DrawPlate(Canvas& c, const RECT& r, const Plate& p)
{
    // The order matters: the rim covers the edge of the gradient, the light line lies just inside
    // the rim, and the corners go last because they overwrite rim pixels.
    c.VerticalGradient(r, p.top, p.bottom);
    c.Frame(r, p.rim);
    c.Fill({r.left + 1, r.top + 1, r.right - 1, r.top + 2}, Lighter(p.top, 50));
    // The corner pixels get the sheet's background colour, which makes the plate look slightly
    // rounded there. Right and bottom are exclusive, hence the - 1.
    for (const POINT corner : {POINT{r.left, r.top}, POINT{r.right - 1, r.top}, POINT{r.left, r.bottom - 1},
                               POINT{r.right - 1, r.bottom - 1}})
        c.Put(corner.x, corner.y, kSheetBackground);
}

// A sunken field: dark body, darker top edge, a lighter rim.
void DrawField(Canvas& c, const RECT& r, COLORREF body, COLORREF rim)
{
    c.Fill(r, body);
    c.Frame(r, rim);
    // The line under the top rim is half way between the body colour and black, which gives the
    // sunken look.
    c.Fill({r.left + 1, r.top + 1, r.right - 1, r.top + 2}, Canvas::Mix(body, RGB(0, 0, 0), 1, 2));
}

// A filled triangle pointing up (0), down (1), left (2) or right (3), centred in r.
void DrawArrow(Canvas& c, const RECT& r, int direction, COLORREF ink)
{
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    // A third of the shorter side, but at least 2 so that a tiny rectangle still shows an arrow. A
    // 16 x 16 rectangle gives 5 steps from tip to base.
    const int size = std::max(2, std::min(int(r.right - r.left), int(r.bottom - r.top)) / 3);
    // Step i lies i pixels from the tip and is 2 * i + 1 pixels wide, so a size of 5 gives widths
    // of 1, 3, 5, 7 and 9.
    for (int i = 0; i < size; ++i)
        for (int j = -i; j <= i; ++j)
        {
            // Shifts the steps so that the arrow is centred on its axis: with size 5 it runs from
            // -2 at the tip to 2 at the base. Adding it to the centre puts the tip up or left,
            // subtracting it puts the tip down or right.
            const int along = i - size / 2;
            switch (direction)
            {
            case 0:
                c.Put(cx + j, cy + along, ink);
                break;
            case 1:
                c.Put(cx + j, cy - along, ink);
                break;
            case 2:
                c.Put(cx + along, cy + j, ink);
                break;
            default:
                c.Put(cx - along, cy + j, ink);
                break;
            }
        }
}

void DrawButtons(Canvas& c, int state)
{
    // The state indexes the plate tables here and below without a check, so it has to be 0 to 3.
    const Plate& plate = kPlates[state];
    DrawPlate(c, kPlate, plate);
    // Check box and radio: a plate whose left square holds the mark; the pressed sheet is the
    // checked look.
    const COLORREF mark = state == 2 ? RGB(255, 240, 200) : RGB(255, 214, 120);
    DrawPlate(c, kCheck, plate);
    const RECT box = kCheckMark;
    DrawField(c, box, RGB(16, 20, 30), state == 2 ? RGB(220, 230, 250) : RGB(150, 164, 190));
    if (state == 1)
        for (int i = 0; i < 8; ++i)
        {
            // A tick: down-right for three pixels, then up-right.
            const int x = box.left + 3 + i;
            // Counted from box.top, the rows are 6, 7, 8 for i = 0 to 2 and then 8, 7, 6, 5, 4 for
            // i = 3 to 7.
            const int y = i < 3 ? box.top + 6 + i : box.top + 9 - (i - 2);
            c.Fill({x, y, x + 1, y + 2}, mark);
        }
    DrawPlate(c, kRadio, plate);
    const int rx = kRadio.left + 12, ry = (kRadio.top + kRadio.bottom) / 2;
    // The larger light disc goes first and the dark one covers all but its edge, which leaves a
    // ring; the dot of the checked look lies on top of both.
    c.Disc(rx, ry, 7, state == 2 ? RGB(220, 230, 250) : RGB(150, 164, 190));
    c.Disc(rx, ry, 6, RGB(16, 20, 30));
    if (state == 1)
        c.Disc(rx, ry, 3, mark);
    // The dialog's close button: a red plate with a cross.
    const Plate closePlates[4] = {{RGB(196, 72, 64), RGB(140, 40, 36), RGB(60, 16, 16)},
                                  {RGB(110, 30, 28), RGB(170, 60, 52), RGB(50, 10, 10)},
                                  {RGB(236, 100, 90), RGB(180, 60, 52), RGB(60, 16, 16)},
                                  plate};
    DrawPlate(c, kClose, closePlates[state]);
    // The two strokes mirror each other: 15 - i runs from 11 down to 4 while i runs from 4 to 11,
    // so both cover the same columns and rows.
    for (int i = 4; i < 12; ++i)
    {
        c.Put(kClose.left + i, kClose.top + i, RGB(255, 255, 255));
        c.Put(kClose.left + 15 - i, kClose.top + i, RGB(255, 255, 255));
    }
}

void DrawFaders(Canvas& c, int state)
{
    const COLORREF groove = RGB(14, 16, 24), rim = RGB(86, 96, 118);
    // A groove across the middle of the fader's whole window, on the dialog's colour.
    const int cy = (kFaderTrackH.top + kFaderTrackH.bottom) / 2, cx = (kFaderTrackV.left + kFaderTrackV.right) / 2;
    // The tracks look the same on each sheet; only the thumbs further down depend on the state.
    c.Fill(kFaderTrackH, RGB(40, 46, 60));
    // The groove is six pixels thick and stops four short of the ends. The blue line inside it is
    // two pixels thick and starts two further in, so the groove's rim stays visible.
    DrawField(c, {kFaderTrackH.left + 4, cy - 3, kFaderTrackH.right - 4, cy + 3}, groove, rim);
    c.Fill({kFaderTrackH.left + 6, cy - 1, kFaderTrackH.right - 6, cy + 1}, RGB(70, 150, 220));
    c.Fill(kFaderTrackV, RGB(40, 46, 60));
    DrawField(c, {cx - 3, kFaderTrackV.top + 4, cx + 3, kFaderTrackV.bottom - 4}, groove, rim);
    c.Fill({cx - 1, kFaderTrackV.top + 6, cx + 1, kFaderTrackV.bottom - 6}, RGB(70, 150, 220));
    // Thumbs: the fader takes its thumb from the pressed sheet and its thumb at the default value
    // from the standard one, so both show a plain thumb; the highlighted sheet's is lit.
    const Plate thumb = state == 2 ? Plate{RGB(250, 250, 255), RGB(190, 200, 220), RGB(30, 34, 44)}
                                   : Plate{RGB(226, 230, 238), RGB(150, 158, 174), RGB(30, 34, 44)};
    DrawPlate(c, kFaderThumbH, thumb);
    // A dark grip line, two pixels wide, across the thumb; the vertical fader's thumb gets the
    // same line turned by a quarter.
    c.Fill({kFaderThumbH.left + 6, kFaderThumbH.top + 3, kFaderThumbH.left + 8, kFaderThumbH.bottom - 3},
           RGB(40, 44, 56));
    DrawPlate(c, kFaderThumbV, thumb);
    c.Fill({kFaderThumbV.left + 3, kFaderThumbV.top + 6, kFaderThumbV.right - 3, kFaderThumbV.top + 8},
           RGB(40, 44, 56));
}

// The LED colour at `part` of `whole` from the quiet end.
COLORREF Led(int part, int whole, bool lit)
{
    COLORREF on = RGB(60, 210, 90);
    // Whole-number tests for nine and seven tenths, the higher first because a part that passes it
    // passes the lower one too. With a whole of 50, red starts at part 45 and yellow at 35.
    if (part * 10 >= whole * 9)
        on = RGB(240, 60, 50);
    else if (part * 10 >= whole * 7)
        on = RGB(240, 210, 60);
    // An unlit LED keeps a fifth of its colour, so the scale can still be read when it is dark.
    return lit ? on : Canvas::Mix(on, RGB(20, 22, 30), 4, 5);
}

void DrawMeters(Canvas& c, int state)
{
    // The pressed sheet carries the lit meter; the others carry the unlit one.
    const bool lit = state == 1;
    const int heightV = kMeterV.bottom - kMeterV.top;
    c.Fill(kMeterV, RGB(8, 10, 14));
    // Every fourth row keeps the dark background, which splits the bar into LEDs three pixels
    // thick with gaps of one. The quiet end is at the bottom, so the part is counted upwards from
    // there.
    for (int y = kMeterV.top + 1; y < kMeterV.bottom - 1; ++y)
        if ((y - kMeterV.top) % 4 != 0)
            c.Fill({kMeterV.left + 2, y, kMeterV.right - 2, y + 1}, Led(kMeterV.bottom - y, heightV, lit));
    const int widthH = kMeterH.right - kMeterH.left;
    c.Fill(kMeterH, RGB(8, 10, 14));
    // The same pattern by columns, with the quiet end at the left.
    for (int x = kMeterH.left + 1; x < kMeterH.right - 1; ++x)
        if ((x - kMeterH.left) % 4 != 0)
            c.Fill({x, kMeterH.top + 2, x + 1, kMeterH.bottom - 2}, Led(x - kMeterH.left, widthH, lit));
}

void DrawKnob(Canvas& c, int state)
{
    const int cx = (kKnob.left + kKnob.right) / 2, cy = (kKnob.top + kKnob.bottom) / 2;
    c.Fill(kKnob, kSheetBackground);
    // Scale ticks around the dial, then the dial with its light upper half.
    for (int i = 0; i <= 10; ++i)
    {
        // Eleven ticks, 27 degrees apart: i = 0 is at 225 degrees (lower left), i = 5 at 90 (top)
        // and i = 10 at -45 (lower right). The sine is subtracted below because y grows downwards.
        const double angle = (225.0 - 27.0 * i) * 3.14159265358979 / 180.0;
        for (int r = 21; r <= 23; ++r)
            c.Put(cx + int(r * std::cos(angle)), cy - int(r * std::sin(angle)), RGB(150, 164, 190));
    }
    // One pixel larger than the first disc of the loop below, so its edge remains as a dark
    // outline.
    c.Disc(cx, cy, 18, RGB(14, 16, 22));
    // From large to small, each disc covers the middle of the one before. The centre climbs by one
    // pixel for every four steps of the radius while the colour gets lighter, which moves the
    // light towards the top.
    for (int r = 17; r > 0; --r)
        c.Disc(cx, cy - (17 - r) / 4, r, Canvas::Mix(RGB(60, 66, 82), RGB(150, 160, 182), 17 - r, 17));
    if (state == 2)
        c.Disc(cx, cy, 3, RGB(255, 214, 120));
}

void DrawInputs(Canvas& c, int state)
{
    const Plate& plate = kPlates[state];
    const COLORREF ink = state == 3 ? RGB(120, 124, 132) : RGB(236, 240, 248);
    DrawPlate(c, kSpinUp, plate);
    DrawArrow(c, kSpinUp, 0, ink);
    DrawPlate(c, kSpinDown, plate);
    DrawArrow(c, kSpinDown, 1, ink);
    const COLORREF fieldRim = state == 2 ? RGB(150, 190, 240) : RGB(86, 96, 118);
    DrawField(c, kComboFace, RGB(20, 24, 34), fieldRim);
    DrawPlate(c, kComboButton, plate);
    DrawArrow(c, kComboButton, 1, ink);
    DrawField(c, kField, RGB(16, 20, 28), fieldRim);
    DrawField(c, kDateField, state == 3 ? RGB(150, 156, 168) : RGB(214, 220, 232), fieldRim);
    DrawField(c, kLabel, RGB(28, 32, 44), RGB(70, 80, 100));
    // A framed panel: a rim, a caption band and a body.
    c.Fill(kPanel, RGB(32, 36, 48));
    c.Fill({kPanel.left, kPanel.top, kPanel.right, kPanel.top + 14}, RGB(60, 72, 98));
    // Framed after the caption band, which reaches the panel's edges and would otherwise cover the
    // rim.
    c.Frame(kPanel, RGB(110, 122, 146));
    for (const auto& [arrow, direction] :
         {std::pair{kArrowUp, 0}, std::pair{kArrowDown, 1}, std::pair{kArrowLeft, 2}, std::pair{kArrowRight, 3}})
    {
        DrawPlate(c, arrow, plate);
        DrawArrow(c, arrow, direction, ink);
    }
    DrawField(c, kScrollTrackV, RGB(14, 16, 24), RGB(60, 68, 86));
    DrawField(c, kScrollTrackH, RGB(14, 16, 24), RGB(60, 68, 86));
    DrawPlate(c, kScrollThumbV, plate);
    DrawPlate(c, kScrollThumbH, plate);
}

COLORREF Hue(int index, int of, int light)
{
    // Six segments of the colour circle, brightened or darkened by `light` (-2 .. 1).
    const int h = index * 1536 / of;
    // 1536 is six segments of 256 steps; seg picks the segment and f the place in it. Index 5 of
    // 15 gives 512, so segment 2 with f = 0, which is pure green. The index has to stay below `of`
    // to remain on the circle.
    const int seg = h / 256, f = h % 256;
    int r = 0, g = 0, b = 0;
    switch (seg)
    {
    case 0:
        r = 255, g = f;
        break;
    case 1:
        r = 255 - f, g = 255;
        break;
    case 2:
        g = 255, b = f;
        break;
    case 3:
        g = 255 - f, b = 255;
        break;
    case 4:
        r = f, b = 255;
        break;
    default:
        r = 255, b = 255 - f;
        break;
    }
    const COLORREF pure = RGB(r, g, b);
    // Light 1 goes half way to white, 0 keeps the pure colour, and -1 and -2 go one and two thirds
    // of the way to black.
    return light >= 0 ? Canvas::Mix(pure, RGB(255, 255, 255), light, 2) : Canvas::Mix(pure, RGB(0, 0, 0), -light, 3);
}

void DrawPaletteAndTree(Canvas& c, int state)
{
    // Sixteen columns of four cells, each 10 x 8. The first fifteen columns are hues whose light
    // falls from 1 in the top row to -2 in the bottom one; the last is a grey ramp from white to
    // black.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 16; ++column)
        {
            const RECT cell = {kPalette.left + column * 10, kPalette.top + row * 8, kPalette.left + column * 10 + 10,
                               kPalette.top + row * 8 + 8};
            const COLORREF colour =
                column == 15 ? Canvas::Mix(RGB(255, 255, 255), RGB(0, 0, 0), row, 3) : Hue(column, 15, 1 - row);
            c.Fill(cell, colour);
            c.Frame(cell, RGB(20, 22, 30));
        }
    for (const RECT& box : {kExpanderClosed, kExpanderOpened})
    {
        c.Fill(box, RGB(230, 234, 240));
        c.Frame(box, RGB(110, 120, 140));
        c.Fill({box.left + 2, box.top + 4, box.right - 2, box.top + 5}, RGB(30, 34, 44));
    }
    // The closed box alone gets the upright stroke, which turns its minus into a plus.
    c.Fill({kExpanderClosed.left + 4, kExpanderClosed.top + 2, kExpanderClosed.left + 5, kExpanderClosed.bottom - 2},
           RGB(30, 34, 44));
    DrawPlate(c, kHeader, state == 1 ? kPlates[1] : Plate{RGB(76, 86, 110), RGB(48, 54, 72), RGB(20, 24, 34)});
}

// The pieces that are keyed on magenta: drawn last, so that the disabled sheet's greying leaves
// their key alone.
void DrawKeyed(Canvas& c, int state)
{
    c.Fill(kIcon, kKey);
    // The greying is already done when this runs, so the disabled sheet's dull colour has to be
    // chosen here, from the real state.
    const COLORREF play = state == 3 ? RGB(130, 140, 130) : RGB(120, 240, 140);
    // A triangle pointing right: at x = 3 it spans rows 2 to 14, at x = 13 only row 8 is left.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (x >= 3 && x <= 13 && std::abs(y - 8) * 10 <= (13 - x) * 6)
                c.Put(kIcon.left + x, kIcon.top + y, play);
    c.Fill(kReticle, kKey);
    const int cx = kReticle.left + 5, cy = kReticle.top + 5;
    // Black, then white, then the key colour, each smaller than the last: a white ring with a dark
    // outline and a keyed hole in the middle.
    c.Disc(cx, cy, 5, RGB(0, 0, 0));
    c.Disc(cx, cy, 4, RGB(255, 255, 255));
    c.Disc(cx, cy, 2, kKey);
}

bool OutsideRoundedCorner(int x, int y)
{
    const int k = kDialogCorner, w = kDialogWidth, h = kDialogHeight;
    // The point is measured from the nearest corner centre; between the centres the distance on
    // that axis is 0, so straight edges count as inside. With a corner of 10 and a width of 100, x
    // = 0 is measured from 10 and x = 99 from 89, both 10 away.
    const int cx = x < k ? k : (x >= w - k ? w - 1 - k : x);
    const int cy = y < k ? k : (y >= h - k ? h - 1 - k : y);
    const int dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy > k * k;
}
} // namespace

Canvas DrawStateSheet(int state)
{
    Canvas c(kSheetWidth, kSheetHeight, kSheetBackground);
    // The disabled sheet is the standard one, greyed as a whole once its pieces are drawn.
    const int look = state == 3 ? 0 : state;
    DrawButtons(c, look);
    DrawFaders(c, look);
    DrawMeters(c, look);
    DrawKnob(c, look);
    DrawInputs(c, look);
    DrawPaletteAndTree(c, look);
    if (state == 3)
        c.Grey(kSheetBackground);
    DrawKeyed(c, state);
    return c;
}

Canvas DrawDialogBackground()
{
    Canvas c(kDialogWidth, kDialogHeight, RGB(0, 0, 0));
    c.VerticalGradient({0, 0, kDialogWidth, kCaptionBar}, RGB(70, 96, 146), RGB(36, 52, 88));
    c.VerticalGradient({0, kCaptionBar, kDialogWidth, kDialogHeight}, RGB(52, 58, 74), RGB(30, 34, 44));
    c.Fill({0, kCaptionBar, kDialogWidth, kCaptionBar + 1}, RGB(120, 150, 200));
    // Three nested frames of one pixel, from dark outside to light inside, drawn last so that they
    // cover the ends of the gradients and of the line under the caption.
    for (int i = 0; i < 3; ++i)
        c.Frame({i, i, kDialogWidth - i, kDialogHeight - i}, Canvas::Mix(RGB(10, 12, 18), RGB(90, 104, 130), i, 2));
    return c;
}

Canvas DrawNode(int kind)
{
    // 13 x 13 discs on the key colour: small and light, middle and orange, big and red.
    const COLORREF colours[3] = {RGB(232, 236, 246), RGB(255, 190, 80), RGB(240, 80, 70)};
    const int radius[3] = {3, 4, 6};
    // An unknown kind gets the small light node.
    const int k = kind < 0 || kind > 2 ? 0 : kind;
    Canvas c(13, 13, kKey);
    // The coloured disc is one pixel smaller, which leaves a dark outline. The largest radius, 6
    // around the centre 6, just fits the 13 pixels.
    c.Disc(6, 6, radius[k], RGB(10, 12, 18));
    c.Disc(6, 6, radius[k] - 1, colours[k]);
    return c;
}

Canvas DrawDialogRegion()
{
    // The same size as the dialog background, so the two pictures match pixel for pixel.
    Canvas c(kDialogWidth, kDialogHeight, RGB(0, 0, 0));
    for (int y = 0; y < kDialogHeight; ++y)
        for (int x = 0; x < kDialogWidth; ++x)
            if (OutsideRoundedCorner(x, y))
                c.Put(x, y, kKey);
    return c;
}
} // namespace qnsample
