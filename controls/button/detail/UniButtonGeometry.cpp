/*
 * Turns sizes, style bits and state flags into rectangles, points and choices, with no window, no
 * device context and nothing remembered between calls. Rectangles exclude their right and bottom
 * edges, which is where the many minus ones come from. Several flags may be set at once, so the
 * order of the tests is part of each result. LayOutFocusFrame and DottedOutline work in sequence:
 * the first settles the frame, the second lists the pixels of a dotted one.
 */
#include <windows.h>

#include "UniButtonGeometry.h"

#include "QN_ControlBase.h"

namespace qngui::button::detail
{
RECT CaptionRect(SIZE box, SIZE extent, DWORD flags, DWORD placement, const RECT& offset)
{
    RECT r = {0, 0, box.cx, box.cy};
    if ((flags & (QNB_MULTILINE | QNB_MULTIPLE_FONTS)) == 0)
    {
        // Both halves are rounded down separately: a box of 101 and a text of 20 give 50 - 10 =
        // 40. A text wider than the box starts left of it, as 20 - 30 = -10 for 60 in 40. Right
        // and bottom stay at the box edges.
        r.left = box.cx / 2 - extent.cx / 2;
        r.top = box.cy / 2 - extent.cy / 2;
        // In this order: a later rule wins on the edge it shares with an earlier one.
        if (placement & QNB_TEXT_LEFT)
        {
            r.left = 1;
            r.right = box.cx;
        }
        if (placement & QNB_TEXT_RIGHT)
        {
            r.right = box.cx;
            r.left = box.cx - extent.cx;
        }
        if (placement & QNB_TEXT_TOP)
        {
            r.top = 1;
            r.bottom = 1 + extent.cy;
        }
        if (placement & QNB_TEXT_BOTTOM)
        {
            r.bottom = box.cy;
            r.top = box.cy - extent.cy;
        }
    }
    // The offset is applied last, also to a caption that fills the whole box. Offsets larger than
    // the rectangle turn it inside out, as nothing is clamped here.
    r.left += offset.left;
    r.top += offset.top;
    r.right -= offset.right;
    r.bottom -= offset.bottom;
    return r;
}

int StandardPictureIndex(int changeState, bool hasSecondPicture)
{
    switch (changeState)
    {
    case 0:
        return QNB_DIB_STANDARD;
    case 1:
        return hasSecondPicture ? QNB_DIB_SECOND : QNB_DIB_PRESSED;
    case 2:
        return QNB_DIB_THIRD;
    case 3:
        return QNB_DIB_FOURTH;
    case 4:
        return QNB_DIB_FIFTH;
    default:
        return QNB_DIB_INVALID;
    }
}

std::vector<SColoredRect> MarkerFrameLines(const RECT& m)
{
    const COLORREF dark = RGB(129, 130, 135);
    const COLORREF light = RGB(242, 242, 242);
    const LONG w = m.right - m.left, h = m.bottom - m.top;
    auto across = [](LONG x, LONG y, LONG length) { return RECT{x, y, x + length, y + 1}; };
    auto down = [](LONG x, LONG y, LONG length) { return RECT{x, y, x + 1, y + length}; };
    // The light lines lie one pixel to the right of and below the dark ones, which gives the
    // etched look. For a marker from 0 to 10 the dark right column is 8 and covers rows 0 to 8,
    // and the light one is 9 and covers rows 1 to 9.
    return {
        {across(m.left, m.top, w - 1), dark},
        {down(m.right - 2, m.top, h - 1), dark},
        {across(m.left, m.bottom - 2, w - 1), dark},
        {down(m.left, m.top, h - 1), dark},
        {down(m.right - 1, m.top + 1, h - 1), light},
        {across(m.left + 1, m.bottom - 1, w - 1), light},
    };
}

RECT MarkerRect(const RECT& k, const RECT& requested, UINT style, const SIZE* pictureSize)
{
    // Centring is tested first and wins if both style bits are set. A client width of 100 and a
    // marker width of 31 give a left edge of 69 / 2 = 34 and a right edge of 65.
    if (style & QNB_MST_CENTERED)
    {
        const LONG w = pictureSize ? pictureSize->cx : requested.right - requested.left;
        const LONG h = pictureSize ? pictureSize->cy : requested.bottom - requested.top;
        const LONG left = k.left + (k.right - k.left - w) / 2;
        const LONG top = k.top + (k.bottom - k.top - h) / 2;
        return RECT{left, top, left + w, top + h};
    }
    if (style & QNB_MST_MARGINS)
        return RECT{k.left + requested.left, k.top + requested.top, k.right - requested.right,
                    k.bottom - requested.bottom};
    return requested;
}

SFocusFrame LayOutFocusFrame(const tagsQNBBorderStyle& style, SIZE size)
{
    SFocusFrame out;
    const LONG L = style.insets.left, T = style.insets.top;
    const LONG R = size.cx - style.insets.right, B = size.cy - style.insets.bottom;
    out.frame = RECT{L, T, R, B};
    // A dotted style returns before bars and corners are laid out, so it overrules the other style
    // bits.
    if (style.style & QNB_BST_DOTTED)
    {
        out.dotted = true;
        return out;
    }
    const LONG t = style.lineWidth;
    const bool complete = (style.style & QNB_BST_COMPLETE) != 0;
    // These are the lengths of the bars and corner arms, at first the full sides of the frame.
    LONG w = R - L, h = B - T;
    if (style.style & QNB_BST_ABSOLUTE)
    {
        // Absolute takes the corner size as pixels, relative takes it as a divisor: a frame 120
        // wide with a corner size of 4 gets arms of 30. Absolute wins if both bits are set.
        w = style.cornerSize.cx;
        h = style.cornerSize.cy;
    }
    else if (style.style & QNB_BST_RELATIVE)
    {
        // A corner size of 0 would divide by zero: that direction keeps the full length.
        if (style.cornerSize.cx != 0)
            w = (R - L) / style.cornerSize.cx;
        if (style.cornerSize.cy != 0)
            h = (B - T) / style.cornerSize.cy;
    }
    if (style.style & QNB_BST_FILLSOLID)
    {
        auto bar = [&out](LONG x, LONG y, LONG cx, LONG cy) { out.bars.push_back(RECT{x, y, x + cx, y + cy}); };
        // Four bars are added in either case, one for each side, and at full length they already
        // close the frame. The other four are needed for short bars, so that each corner has both
        // arms.
        if (!complete)
        {
            bar(L, B - t, w, t);
            bar(L, B - h, t, h);
        }
        bar(R - w, B - t, w, t);
        bar(R - t, B - h, t, h);
        if (!complete)
        {
            bar(R - w, T, w, t);
            bar(R - t, T, t, h);
        }
        bar(L, T, w, t);
        bar(L, T, t, h);
    }
    if (style.style & QNB_BST_PENCORNERS)
    {
        // Each arm now reaches half way along its side, rounded up so that two arms meet: a side
        // of 101 gives 51. The bars were stored before this, so the new lengths affect the corners
        // alone.
        if (complete)
        {
            w = (R - L + 1) / 2;
            h = (B - T + 1) / 2;
        }
        // A pen paints on both sides of its path, so the path moves inwards by half the line
        // width, rounded up: 2 for a width of 3.
        const LONG m = (t + 1) / 2;
        // The middle point of each polyline is the corner itself, and the outer two are the ends
        // of its arms.
        out.corners = {
            {{{L + m + w, B - m}, {L + m, B - m}, {L + m, B - m - h}}},
            {{{R - m - w, B - m}, {R - m, B - m}, {R - m, B - m - h}}},
            {{{R - m, T + m + h}, {R - m, T + m}, {R - m - w, T + m}}},
            {{{L + m + w, T + m}, {L + m, T + m}, {L + m, T + m + h}}},
        };
    }
    return out;
}

std::vector<POINT> DottedOutline(const RECT& r)
{
    std::vector<POINT> points;
    if (r.left >= r.right || r.top >= r.bottom)
        return points;
    auto dot = [&points](LONG x, LONG y) {
        // The test uses the position and not a running count, so the pattern stays in step around
        // the corners and for negative coordinates too. In a top row at y = 0 from x = 0 to 4, the
        // dots are at 1 and 3.
        if (((x + y) & 1) != 0)
            points.push_back(POINT{x, y});
    };
    for (LONG x = r.left; x < r.right; ++x)
    {
        dot(x, r.top);
        dot(x, r.bottom - 1);
    }
    for (LONG y = r.top; y < r.bottom; ++y)
    {
        dot(r.left, y);
        dot(r.right - 1, y);
    }
    return points;
}

EDrawState ChooseDrawState(const SDrawStateInputs& in)
{
    // The tests run from the strongest state to the weakest: a disabled button looks disabled even
    // while it is checked or held down.
    if ((in.state & QNSTATE_ENABLED) == 0)
        return EDrawState::Disabled;
    if ((in.state & QNSTATE_PRESSED) != 0 || (in.state & QNSTATE_CHECKED) != 0 || in.pushedMark)
        return EDrawState::Pressed;
    // Focus asks for the hilite look even without a mouse-over picture, which the mouse test below
    // insists on.
    if ((in.extendedFlags & QNB_XFLG_DRAWMOUSEOVERONFOCUS) != 0 && in.focused)
        return EDrawState::Hilite;
    if ((in.state & QNSTATE_MOUSEOVER) != 0 && in.hasMouseOverPicture)
    {
        // A button that shows another look by its change state keeps showing it under the mouse.
        if ((in.extendedFlags & QNB_XFLG_USESTATEDIBS) != 0 && in.changeState != 0 && in.hasStandardPicture)
            return EDrawState::Standard;
        return EDrawState::Hilite;
    }
    return EDrawState::Standard;
}

int NextRepeatInterval(int current)
{
    // The interval shrinks by one at each tick and jumps at four points: 151 leads to 110, 101 to
    // 70, 66 to 45 and 26 to 20. No jump lands on the value of a later test, so one call makes at
    // most one. From 1 it reaches 0 and stays there.
    int next = current - 1;
    // The steps, tested on the value after the decrement and in this order.
    if (next == 150)
        next = 110;
    if (next == 100)
        next = 70;
    if (next == 65)
        next = 45;
    if (next == 25)
        next = 20;
    return next <= 0 ? 0 : next;
}

UINT DialogCode(DWORD flags, bool focused)
{
    UINT code = (flags & QNB_RADIO) ? DLGC_RADIOBUTTON : 0;
    if (flags & QNB_HANDLE_SHORTCUTS)
    {
        code |= DLGC_BUTTON;
        // A status button never reports itself as a default or ordinary push button; it gets
        // DLGC_BUTTON alone, plus the radio code if that flag is set.
        if ((flags & QNB_STATUS) == 0)
            code |= focused ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON;
    }
    return code;
}

DWORD KeyBit(UINT virtualKey)
{
    // Zero shares no bit with any flag word, so a caller can combine the answer with the button's
    // flags by a plain AND.
    switch (virtualKey)
    {
    case VK_RETURN:
        return QNB_HANDLE_RETURN;
    case VK_PRIOR:
        return QNB_HANDLE_PRIOR;
    case VK_NEXT:
        return QNB_HANDLE_NEXT;
    case VK_SPACE:
        return QNB_HANDLE_SPACE;
    default:
        return 0;
    }
}
} // namespace qngui::button::detail
