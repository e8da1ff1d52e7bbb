/*
 * Pixel arithmetic for the tip's window, its static picture and its lines of text; no function
 * keeps state, so they can be called in any order. PlaceToolTip starts from an offset to the show
 * point, grows the size for stem and rounding, and only then mirrors the position at the right and
 * bottom edges. SectionOfLine yields the section record that LineStartX and the two extra-size
 * functions take.
 */
#include <windows.h>

#include "detail/ToolTipGeometry.h"

#include <algorithm>

namespace qnlibs::tooltip::detail
{
namespace
{
// The stem of a balloon is this high; the window grows by it.
const int kStemHeight = 14;
// The tip sits this far right of and below the show point.
const int kOffsetX = 2;
const int kOffsetY = 18;
// ... or this far above it.
const int kOffsetAbove = 5;
} // namespace

Placement PlaceToolTip(const PlacementInput& in)
{
    Placement out;
    POINT p = {in.show.x + kOffsetX, in.show.y + kOffsetY};
    if (in.above)
        p.y = in.show.y - in.window.cy - kOffsetAbove;
    int w = in.window.cx, h = in.window.cy;
    const RECT& bounds = in.bounds;

    if (in.style & QNTT_STYLE_BALLOON)
    {
        out.shape = Placement::eBalloon;
        h += kStemHeight;
        int bandTop = 0, bandBottom = 0;
        // The side is chosen with the stem counted but the rounding not yet added; exactly
        // touching the bottom edge already counts as not fitting.
        if (p.y + h < bounds.bottom)
        {
            out.contentOffset.y = kStemHeight;
            out.stem[0] = {0, 0};
            bandTop = kStemHeight;
            bandBottom = h;
        }
        else
        {
            // Without the above flag this takes the vertical offset back: show.y 700 made p.y 718,
            // and with h 74 the top becomes 626, so the apex at h lies on 700.
            p.y = p.y - h - kOffsetY;
            out.stem[0] = {0, h};
            bandBottom = h - kStemHeight;
        }
        // A text of 200 by 60 has h 74 here, which puts the inner points at x 37 and 74, both 37
        // down.
        out.stem[1] = {std::min(w / 4, h / 2), h / 2};
        out.stem[2] = {std::min(h, w / 2), h / 2};
        if (p.x + w > bounds.right)
        {
            // With the right edge at 1000, p.x 950 and w 200 the overflow is 150; more than half
            // the width hangs over, so the inner points flip to the left of the apex before all
            // three shift by 150.
            const int overflow = w + p.x - bounds.right;
            if (w / 2 + p.x - bounds.right > 0)
            {
                out.stem[1].x = -out.stem[1].x;
                out.stem[2].x = -out.stem[2].x;
            }
            for (POINT& point : out.stem)
                point.x += overflow;
        }
        if (in.style & QNTT_STYLE_ROUNDED)
        {
            out.contentOffset.x += in.round.cx / 2;
            out.contentOffset.y += in.round.cy / 2;
            w += in.round.cx;
            h += in.round.cy;
            out.body = {0, out.contentOffset.y, w, bandBottom + in.round.cy};
            out.roundBody = true;
        }
        else
            out.body = {0, bandTop, w, bandBottom};
    }
    else if (in.style & QNTT_STYLE_ROUNDED)
    {
        out.shape = Placement::eRounded;
        out.contentOffset = {in.round.cx / 2, in.round.cy / 2};
        w += in.round.cx;
        h += in.round.cy;
        out.body = {0, 0, w, h};
        out.roundBody = true;
    }
    else
        out.body = {0, 0, w, h};

    // Where the tip would leave the bounds it goes to the other side of the show point.
    if (p.x + w > bounds.right)
        p.x = 2 * in.show.x - w - p.x;
    // Uses the final height: show.y 700, p.y 718 and h 50 give 632, so the bottom at 682 stays 18
    // above the show point.
    if (p.y + h > bounds.bottom)
        p.y = 2 * in.show.y - h - p.y;
    out.position = p;
    out.size = {w, h};
    return out;
}

// The corners apply start on both axes, 7 uses only its y, and 1, 3, 4 and 5 ignore it.
POINT StaticPicturePosition(UINT alignment, const RECT& area, SIZE picture, POINT start, POINT previous)
{
    const int w = area.right - area.left, h = area.bottom - area.top;
    const int centreX = area.left + w / 2 - picture.cx / 2;
    const int middleY = area.top + h / 2 - picture.cy / 2;
    const int bottomY = area.bottom - start.y - picture.cy;
    switch (alignment)
    {
    case 0:
        return {area.left + start.x, area.top + start.y};
    case 1:
        return {centreX, area.top};
    case 2:
        return {area.right - start.x - picture.cx, area.top + start.y};
    case 3:
        return {area.left, middleY};
    case 4:
        return {centreX, middleY};
    case 5:
        return {area.right - picture.cx, middleY};
    case 6:
        return {area.left + start.x, bottomY};
    case 7:
        return {centreX, bottomY};
    case 8:
        return {area.right - start.x - picture.cx, bottomY};
    default:
        return previous;
    }
}

const CQN_ToolTip::SectionRecord& SectionOfLine(const CQN_ToolTip::ToolLayout& tool, int line, int count)
{
    if (tool.footer.nNumOfLines > 0 && line >= count - tool.footer.nNumOfLines)
        return tool.footer;
    if (line < tool.header.nNumOfLines)
        return tool.header;
    return tool.body;
}

int SectionExtraWidth(const CQN_ToolTip::SectionRecord& section)
{
    return section.rcSpacing.left + section.rcSpacing.right + 2 * section.nBorderSize;
}

int SectionExtraHeight(const CQN_ToolTip::SectionRecord& section)
{
    return section.rcSpacing.top + section.rcSpacing.bottom + 2 * section.nBorderSize;
}

// The result counts from clientLeft. For a client area of 0 to 200, width 50, all spacings 4 and
// all borders 1, left gives 10, right 140 and centre 75. A line too wide for the room can get a
// negative start when right-aligned or centred.
int LineStartX(UINT alignment, int width, int clientLeft, int clientRight, const CQN_ToolTip::ToolLayout& tool,
               const CQN_ToolTip::SectionRecord& section)
{
    const int border = tool.nBorderSize;
    const RECT& outer = tool.rcSpacing;
    const RECT& inner = section.rcSpacing;
    switch (alignment)
    {
    case TA_LEFT:
        return inner.left + section.nBorderSize + outer.left + border;
    case TA_RIGHT:
        return clientRight - inner.right - section.nBorderSize - outer.right - width - clientLeft - border;
    case TA_CENTER:
        return outer.left +
               (clientRight - 2 * (border + section.nBorderSize) - inner.right - outer.right - outer.left - width -
                clientLeft - inner.left) /
                   2 +
               inner.left + section.nBorderSize + border;
    default:
        return 0;
    }
}
} // namespace qnlibs::tooltip::detail
