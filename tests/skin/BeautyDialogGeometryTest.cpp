// The skinned dialog's window arithmetic: hit testing of frameless dialogs, the imitated caption's
// margins, movement records, system button places and the widened min/max sizes.
#include <windows.h>

#include <gtest/gtest.h>

#include "QNBDLGInitProperties.h"
#include "detail/BeautyDialogGeometry.h"

using namespace qngui::skin::detail;

namespace
{
// 300 x 200 in size; right and bottom lie outside, so (399, 299) is its last pixel.
constexpr RECT kWindow = {100, 100, 400, 300};

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
} // namespace

TEST(SkinnedDialogGeometry, HitTestingTriesCornersThenStripsThenTheCaptionBar)
{
    struct Case
    {
        DWORD flags;
        // False skips corners and edge strips: (102, 102) is then caption and (101, 200) plain
        // client area.
        bool resizable;
        POINT point;
        LRESULT expected;
    };
    const DWORD frameless = QNBDLG_FLG_NO_DLGFRAME;
    // The order decides where areas overlap: (102, 102) lies in the left and in the top strip and
    // is still a corner. Below the top strip comes the caption bar: y = 110, 10 pixels down, is
    // caption, while y = 125 is client.
    const Case cases[] = {
        {frameless, true, {102, 102}, HTTOPLEFT},
        {frameless, true, {398, 101}, HTTOPRIGHT},
        {frameless, true, {101, 298}, HTBOTTOMLEFT},
        {frameless, true, {399, 299}, HTBOTTOMRIGHT},
        {frameless, true, {101, 200}, HTLEFT},
        {frameless, true, {250, 101}, HTTOP},
        {frameless, true, {398, 200}, HTRIGHT},
        {frameless, true, {250, 298}, HTBOTTOM},
        {frameless, true, {250, 110}, HTCAPTION},
        {frameless, true, {250, 125}, HTCLIENT},
        // Not resizable (maximised): only the caption strip, also at the corner.
        {frameless, false, {102, 102}, HTCAPTION},
        {frameless, false, {101, 200}, HTCLIENT},
        // Everywhere a caption; but NO_DRAGNDROP wins over it.
        {QNBDLG_FLG_DRAGNDROP_EVERYWHERE, true, {250, 200}, HTCAPTION},
        {QNBDLG_FLG_DRAGNDROP_EVERYWHERE | QNBDLG_FLG_NO_DRAGNDROP, true, {250, 110}, HTCLIENT},
        // No frameless or dragging flag: the default answer.
        {QNBDLG_FLG_CUSTOMBKGND, true, {102, 102}, HTCLIENT},
        {QNBDLG_FLG_DRAGNDROP, false, {250, 110}, HTCAPTION},
        {QNBDLG_FLG_NO_NONCLIENT, true, {399, 150}, HTRIGHT},
    };
    for (const Case& c : cases)
    {
        SDialogHitTest in;
        in.dialogFlags = c.flags;
        in.window = kWindow;
        in.point = c.point;
        in.resizable = c.resizable;
        EXPECT_EQ(DialogHitTest(in), c.expected) << "flags " << c.flags << " at " << c.point.x << "," << c.point.y;
    }
}

TEST(SkinnedDialogGeometry, ImitatedCaptionMarginsFollowTheMarks)
{
    // Four different widths, so that swapped sides show.
    const RECT borders = {3, 4, 5, 6};
    struct Case
    {
        SCaptionMarks before;
        int type;
        DWORD style;
        // Positive values are taken away from the window, negative ones added. At the top the
        // caption height of 19 replaces the border of 4 and is not added to it: 19, not 23.
        RECT margin;
        SCaptionMarks after;
    };
    const Case cases[] = {
        // Removing the caption of a framed, captioned dialog: frame and caption go.
        {{true, true}, GWL_STYLE, WS_POPUP, {3, 19, 5, 6}, {false, false}},
        // Keeping a thick frame without caption: only the caption bar.
        {{true, true}, GWL_STYLE, WS_POPUP | WS_THICKFRAME, {0, 19, 0, 0}, {false, true}},
        // Adding the caption to a dialog that has neither: grows by the borders and the bar.
        {{false, false}, GWL_STYLE, WS_POPUP | WS_CAPTION, {-3, -19, -5, -6}, {true, true}},
        // Extended styles never touch the caption mark.
        {{true, true}, GWL_EXSTYLE, 0, {3, 4, 5, 6}, {true, false}},
        {{false, false}, GWL_EXSTYLE, WS_EX_CLIENTEDGE, {-3, -4, -5, -6}, {false, true}},
        // Nothing changes.
        {{true, true}, GWL_STYLE, WS_POPUP | WS_CAPTION, {0, 0, 0, 0}, {true, true}},
    };
    for (const Case& c : cases)
    {
        // A copy, because ImitatedCaptionMargin writes the new state back into the marks and the
        // table is const.
        SCaptionMarks marks = c.before;
        const RECT margin = ImitatedCaptionMargin(c.type, c.style, borders, 19, marks);
        EXPECT_TRUE(Same(margin, c.margin)) << "style " << c.style << ": " << margin.left << "," << margin.top << ","
                                            << margin.right << "," << margin.bottom;
        EXPECT_EQ(marks.captionPresent, c.after.captionPresent) << c.style;
        EXPECT_EQ(marks.framePresent, c.after.framePresent) << c.style;
    }
}

TEST(SkinnedDialogGeometry, MovementIsMeasuredFromTheRecording)
{
    const RECT recorded = {10, 20, 60, 40};
    struct Case
    {
        // 0x1 shifts left and right by dx, 0x4 only the right side; 0x2 shifts top and bottom by
        // dy, 0x8 only the bottom. With dx = 40 the sides 10 and 60 become 50 and 100 under 0x1,
        // 10 and 100 under 0x4.
        UINT flags;
        int dx, dy;
        RECT expected;
        // Tells whether a known flag was given, not whether the rectangle changed: 0x1 with dx = 0
        // and dy = 30 answers true and leaves it as recorded, while 0x10 answers false.
        bool moved;
    };
    const Case cases[] = {
        {0x1, 40, 0, {50, 20, 100, 40}, true},  {0x4, 40, 0, {10, 20, 100, 40}, true},
        {0x2, 0, 15, {10, 35, 60, 55}, true},   {0x8, 7, 15, {10, 20, 60, 55}, true},
        {0x1 | 0x8, -5, 5, {5, 20, 55, 45}, true}, {0x1, 0, 30, {10, 20, 60, 40}, true},
        {0x0, 40, 40, {10, 20, 60, 40}, false}, {0x10, 40, 40, {10, 20, 60, 40}, false},
    };
    for (const Case& c : cases)
    {
        // Left without a value: the function has to fill it also when it answers false, and then
        // with the recorded rectangle.
        RECT out;
        EXPECT_EQ(MovedControlRect(recorded, c.flags, c.dx, c.dy, out), c.moved) << c.flags;
        EXPECT_TRUE(Same(out, c.expected)) << c.flags << ": " << out.left << "," << out.top << "," << out.right << ","
                                           << out.bottom;
    }
}

TEST(SkinnedDialogGeometry, SystemButtonsStartInTheTopRightCorner)
{
    const RECT client = {0, 0, 200, 100};
    // Buttons are 10 x 10 and start 5 below the top. The first ends 20 from the right edge, so
    // left = 200 - 30 = 170, and the next places follow 10 to the left. 64 and 128 share one
    // place; 16 has none and gets an empty rectangle.
    EXPECT_TRUE(Same(SystemButtonRect(32, client), RECT{170, 5, 180, 15}));
    EXPECT_TRUE(Same(SystemButtonRect(64, client), RECT{160, 5, 170, 15}));
    EXPECT_TRUE(Same(SystemButtonRect(128, client), RECT{160, 5, 170, 15}));
    EXPECT_TRUE(Same(SystemButtonRect(256, client), RECT{150, 5, 160, 15}));
    EXPECT_TRUE(Same(SystemButtonRect(16, client), RECT{0, 0, 0, 0}));
}

TEST(SkinnedDialogGeometry, MinMaxInfoGrowsByTheBorders)
{
    MINMAXINFO info = {};
    info.ptMaxPosition = POINT{0, 0};
    info.ptMaxSize = POINT{800, 600};
    info.ptMinTrackSize = POINT{100, 50};
    info.ptMaxTrackSize = POINT{900, 700};
    GrowMinMaxInfo(info, RECT{3, 22, 4, 5});
    // The position moves by the left and top borders, the sizes grow by both sides together: 3 + 4
    // = 7 in width and 22 + 5 = 27 in height, so 800 x 600 becomes 807 x 627.
    EXPECT_EQ(info.ptMaxPosition.x, -3);
    EXPECT_EQ(info.ptMaxPosition.y, -22);
    EXPECT_EQ(info.ptMaxSize.x, 807);
    EXPECT_EQ(info.ptMaxSize.y, 627);
    EXPECT_EQ(info.ptMinTrackSize.x, 107);
    EXPECT_EQ(info.ptMinTrackSize.y, 77);
    EXPECT_EQ(info.ptMaxTrackSize.x, 907);
    EXPECT_EQ(info.ptMaxTrackSize.y, 727);
}
