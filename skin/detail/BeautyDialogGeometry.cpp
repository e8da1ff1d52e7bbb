/*
 * Works out hit tests, margins and rectangles for a dialog that imitates its own frame, from plain
 * numbers and without touching a window. The functions are independent of one another. Only the
 * caller's SCaptionMarks lasts between calls, so one dialog must pass the same marks at every
 * style change.
 */
#include <windows.h>

#include "detail/BeautyDialogGeometry.h"

#include "QNBDLGInitProperties.h"

namespace qngui::skin::detail
{
namespace
{
bool Inside(int x, int y, int left, int top, int right, int bottom)
{
    return x >= left && x < right && y >= top && y < bottom;
}
} // namespace

LRESULT DialogHitTest(const SDialogHitTest& in)
{
    const DWORD flags = in.dialogFlags;
    constexpr DWORD dragging =
        QNBDLG_FLG_NO_NONCLIENT | QNBDLG_FLG_NO_DLGFRAME | QNBDLG_FLG_DRAGNDROP | QNBDLG_FLG_DRAGNDROP_EVERYWHERE;
    // Forbidden dragging beats every other flag; without a dragging flag the sizing strips are not
    // looked at either.
    if ((flags & QNBDLG_FLG_NO_DRAGNDROP) != 0 || (flags & dragging) == 0)
        return in.defaultAnswer;
    // Comes before the strips, so such a dialog gets no sizing codes even when it is resizable.
    if (flags & QNBDLG_FLG_DRAGNDROP_EVERYWHERE)
        return HTCAPTION;
    const RECT& w = in.window;
    const int x = in.point.x, y = in.point.y;
    if (in.resizable)
    {
        const int l = in.borders.left, t = in.borders.top, r = in.borders.right, b = in.borders.bottom;
        const struct
        {
            int left, top, right, bottom;
            LRESULT code;
        } zones[] = {
            {w.left, w.top, w.left + l, w.top + t, HTTOPLEFT},
            {w.right - r, w.top, w.right, w.top + t, HTTOPRIGHT},
            {w.left, w.bottom - b, w.left + l, w.bottom, HTBOTTOMLEFT},
            {w.right - r, w.bottom - b, w.right, w.bottom, HTBOTTOMRIGHT},
            {w.left, w.top, w.left + l, w.bottom, HTLEFT},
            {w.left, w.top, w.right, w.top + t, HTTOP},
            {w.right - r, w.top, w.right, w.bottom, HTRIGHT},
            {w.left, w.bottom - b, w.right, w.bottom, HTBOTTOM},
        };
        // Zones overlap and the first match wins: with borders of 3 and a window at (0, 0), point
        // (1, 1) lies in three zones and gives HTTOPLEFT.
        for (const auto& zone : zones)
            if (Inside(x, y, zone.left, zone.top, zone.right, zone.bottom))
                return zone.code;
    }
    if (Inside(x, y, w.left, w.top, w.right, w.top + in.captionBar))
        return HTCAPTION;
    return in.defaultAnswer;
}

RECT ImitatedCaptionMargin(int type, DWORD style, const RECT& borders, int captionBar, SCaptionMarks& marks)
{
    RECT margin = {0, 0, 0, 0};
    const bool styleChange = type == GWL_STYLE;
    const bool exStyleChange = type == GWL_EXSTYLE;
    const bool hasFrame = (styleChange && (style & kFrameStyles) != 0) || (exStyleChange && (style & kFrameExStyles) != 0);
    const bool lacksFrame =
        (styleChange && (style & kFrameStyles) == 0) || (exStyleChange && (style & kFrameExStyles) == 0);
    // The marks make a change count once: a second style without frame bits gives a zero frame
    // margin.
    if (marks.framePresent && lacksFrame)
    {
        margin = borders;
        marks.framePresent = false;
    }
    else if (!marks.framePresent && hasFrame)
    {
        margin = RECT{-borders.left, -borders.top, -borders.right, -borders.bottom};
        marks.framePresent = true;
    }
    // The caption height replaces the top border: borders of 3, a bar of 19 and style 0 with both
    // marks set give {3, 19, 3, 3}.
    if (styleChange && marks.captionPresent && (style & kCaptionStyles) == 0)
    {
        margin.top = captionBar;
        marks.captionPresent = false;
    }
    else if (styleChange && !marks.captionPresent && (style & kCaptionStyles) != 0)
    {
        margin.top = -captionBar;
        marks.captionPresent = true;
    }
    return margin;
}

bool MovedControlRect(const RECT& recorded, UINT flags, int dx, int dy, RECT& out)
{
    RECT offset = {0, 0, 0, 0};
    if (flags & 0x1)
    {
        offset.left += dx;
        offset.right += dx;
    }
    if (flags & 0x2)
    {
        offset.top += dy;
        offset.bottom += dy;
    }
    // Widening moves only the right edge and adds to a move: {10, 10, 50, 30} with flags 0x5 and
    // dx 20 becomes {30, 10, 90, 30}.
    if (flags & 0x4)
        offset.right += dx;
    if (flags & 0x8)
        offset.bottom += dy;
    out = RECT{recorded.left + offset.left, recorded.top + offset.top, recorded.right + offset.right,
               recorded.bottom + offset.bottom};
    // A following child goes to its place also when the offsets are zero: a dialog resized back to
    // its recorded size puts its children back where they were recorded.
    return (flags & 0xF) != 0;
}

RECT SystemButtonRect(long which, const RECT& client)
{
    // Buttons are 10 by 10, side by side: a right edge of 200 puts close at 170 to 180 and
    // minimise at 150 to 160.
    const int r = client.right, t = client.top;
    switch (which)
    {
    case QNBDLG_FLG_CLOSE_BUTTON:
        return RECT{r - 30, t + 5, r - 20, t + 15};
    case QNBDLG_FLG_MAXIMIZE_BUTTON:
    case QNBDLG_FLG_RESTORE_BUTTON:
        return RECT{r - 40, t + 5, r - 30, t + 15};
    case QNBDLG_FLG_MINIMIZE_BUTTON:
        return RECT{r - 50, t + 5, r - 40, t + 15};
    default:
        return RECT{0, 0, 0, 0};
    }
}

void GrowMinMaxInfo(MINMAXINFO& info, const RECT& borders)
{
    const int across = borders.left + borders.right, down = borders.top + borders.bottom;
    info.ptMaxPosition.x -= borders.left;
    info.ptMaxPosition.y -= borders.top;
    // Adds in place, so apply it once to a given MINMAXINFO; borders of 4 left and right turn a
    // width of 1920 into 1928.
    for (POINT* size : {&info.ptMaxSize, &info.ptMinTrackSize, &info.ptMaxTrackSize})
    {
        size->x += across;
        size->y += down;
    }
}
} // namespace qngui::skin::detail
