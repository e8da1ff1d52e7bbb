// Showing and hiding with the real cursor: relayed moves, the delay, placement and shapes, the checks
// while shown, the mouse inside the tip, links posting their message, the fade and the non-control
// mode.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <gtest/gtest.h>

#include "QnTestCapture.h"
#include "QnTestWindow.h"
#include "ToolTipTestSupport.h"

using namespace tiptest;
using qntest::FromColorRef;

namespace
{
// The owner's tool: in the owner's client coordinates.
const RECT kTool = {20, 20, 160, 100};
// The point lies well inside kTool, 30 pixels from its left edge and 20 from its top, and like
// kTool it is in client coordinates. The real cursor needs the same spot through owner.Screen.
const CPoint kOnTool(50, 40);
// Ticks are delivered by hand: the real show timer must not come first.
const UINT kNeverByItself = 60000;

// The tool added here is number 1, since the tests use 0 for the tool that SetTool fills. The real
// cursor is put on the tool as well, because the tip is placed at the cursor and not at the
// relayed point.
struct RelayFixture : TipFixture
{
    RelayFixture()
    {
        RECT r = kTool;
        tip.AddTool("relayed tip", &r);
        tip.SetToolTime(kNeverByItself);
        MoveCursor(owner.Screen(kOnTool));
    }
};

CRect WindowRect(CWnd& wnd)
{
    CRect r;
    wnd.GetWindowRect(&r);
    return r;
}

// Visibility and the tip's own flag must agree, so a window left visible without the flag, or a
// flag left on a hidden window, does not pass as shown.
bool Shown(TestTip& tip)
{
    return tip.IsWindowVisible() && (tip.m_dwShowFlags & QNTT_FLAG_SHOWN);
}

// Shows the text as a plain tip at the point and answers the window's size.
CSize PlainSize(TestTip& tip, const char* text, CPoint point)
{
    EXPECT_TRUE(tip.SetTool(text, 0));
    // The null flags leave out timer and fade, so the window already has its final size when it is
    // measured.
    EXPECT_TRUE(tip.ActionToolTip(0, &point, 0));
    return WindowRect(tip).Size();
}

// The desktop window's rectangle is that of the primary monitor with its origin at 0,0, so right
// and bottom are the limits which the placement tests compute with.
CRect Desktop()
{
    CRect r;
    ::GetWindowRect(::GetDesktopWindow(), &r);
    return r;
}
} // namespace

TEST(ToolTipRelay, TheSamePointNeitherCancelsNorRestarts)
{
    RelayFixture f;
    f.tip.RelayMouseMove(kOnTool, 0);
    EXPECT_TRUE(f.tip.m_dwShowFlags & QNTT_FLAG_TIMER);
    EXPECT_EQ(f.tip.m_nActiveId, 1u);
    // Windows can send WM_MOUSEMOVE although the cursor has not moved, so a repeated point must
    // leave the running delay as it is.
    f.tip.RelayMouseMove(kOnTool, 0);
    EXPECT_TRUE(f.tip.m_dwShowFlags & QNTT_FLAG_TIMER);
    f.tip.Tick(QNTT_TIMER_SHOW);
    ASSERT_TRUE(Shown(f.tip));
    // 2 pixels right of and 18 below the cursor.
    const CPoint cursor = f.owner.Screen(kOnTool);
    // The expected corner is computed from the cursor's screen position, while m_ptShown keeps the
    // cursor's point itself without the 2 and 18 pixels.
    EXPECT_EQ(WindowRect(f.tip).TopLeft(), cursor + CPoint(2, 18));
    EXPECT_EQ(CPoint(f.tip.m_ptShown), cursor);
}

TEST(ToolTipRelay, APointOffTheToolsEndsTheDelay)
{
    RelayFixture f;
    f.tip.RelayMouseMove(kOnTool, 0);
    f.tip.RelayMouseMove(CPoint(60, 50), 0);
    EXPECT_TRUE(f.tip.m_dwShowFlags & QNTT_FLAG_TIMER) << "another point of the tool starts the delay again";
    // 250,150 is beyond the tool's right edge at 160 and its lower edge at 100, and no other tool
    // lies there to start a new delay.
    f.tip.RelayMouseMove(CPoint(250, 150), 0);
    EXPECT_FALSE(f.tip.m_dwShowFlags & QNTT_FLAG_TIMER);
    f.tip.Tick(QNTT_TIMER_SHOW);
    EXPECT_FALSE(Shown(f.tip)) << "the tick of the ended delay does nothing";
}

// With the real timer: moves within the tool keep the tip away; a rest of the tool time shows it.
TEST(ToolTipRelay, TheRealTimerShowsTheTipAfterARest)
{
    // The loop moves four times with 150 ms after each move. If a move did not restart the delay,
    // the tip would come about 600 ms after the first move, which is only about 150 ms after the
    // last one, and the check for 580 ms would fail.
    RelayFixture f;
    f.tip.SetToolTime(600);
    DWORD armed = 0;
    for (int i = 0; i < 4; ++i)
    {
        const CPoint point(40 + 10 * i, 40);
        MoveCursor(f.owner.Screen(point));
        f.tip.RelayMouseMove(point, 0);
        // Each pass overwrites the time, so after the loop it is that of the last move, from which
        // the rest is counted.
        armed = GetTickCount();
        qntest::PumpMessages(150);
        EXPECT_FALSE(Shown(f.tip)) << i;
    }
    EXPECT_TRUE(qntest::PumpUntil([&] { return Shown(f.tip); }, 5000));
    // The 20 ms below the tool time allow for the coarse steps of GetTickCount and for the time
    // being taken just after the delay was started.
    EXPECT_GE(GetTickCount() - armed, 580u) << "not before the tool time";
    // The last pass has i = 3, so the cursor rests at 40 + 30 = 70.
    EXPECT_EQ(WindowRect(f.tip).TopLeft(), f.owner.Screen(CPoint(70, 40)) + CPoint(2, 18));
}

TEST(ToolTipRelay, LeavingTheToolHidesTheTip)
{
    RelayFixture f;
    f.tip.RelayMouseMove(kOnTool, 0);
    f.tip.Tick(QNTT_TIMER_SHOW);
    ASSERT_TRUE(Shown(f.tip));
    f.tip.RelayMouseMove(CPoint(60, 40), 0); // still on the tool
    EXPECT_TRUE(Shown(f.tip));
    const CPoint away(250, 150);
    // Both the real cursor and the relayed point leave the tool, so the two agree about where the
    // mouse is.
    MoveCursor(f.owner.Screen(away));
    f.tip.RelayMouseMove(away, 0);
    EXPECT_FALSE(Shown(f.tip));
    // Leaving the tool is not a dismissal: m_bStopped becomes true only where the mouse acts on
    // the tip itself, as the ToolTipMouse tests check.
    EXPECT_FALSE(f.tip.m_bStopped);
}

TEST(ToolTipRelay, HostTextComesThroughTheHooks)
{
    RelayFixture f;
    std::vector<std::pair<CPoint, UINT>> asked;
    // The hook records each question, so the test sees how often the host is asked and with which
    // point and dialog id.
    f.tip.hostText = [&](CPoint point, UINT dialogId) {
        asked.emplace_back(point, dialogId);
        return std::string("host <b>text</b>");
    };
    const CPoint free(250, 150);
    MoveCursor(f.owner.Screen(free));
    f.tip.RelayMouseMove(free, 7); // the dialog id is known from now on
    EXPECT_TRUE(asked.empty());
    // One pixel further makes this a new point instead of a repeat. The first move with id 7 only
    // made the id known, and this second one asks the host.
    f.tip.RelayMouseMove(CPoint(251, 150), 7);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, CPoint(251, 150));
    EXPECT_EQ(asked[0].second, 7u);
    EXPECT_TRUE(f.tip.m_bHostTextMode);
    // While the delay runs, host text has no tool number yet. The tick then puts the text into
    // tool 0, makes that one active and ends the host text mode.
    EXPECT_EQ(f.tip.m_nActiveId, UINT(-1));
    f.tip.Tick(QNTT_TIMER_SHOW);
    ASSERT_TRUE(Shown(f.tip));
    EXPECT_FALSE(f.tip.m_bHostTextMode);
    EXPECT_EQ(f.tip.m_nActiveId, 0u);
    // The bold tags are read as formatting, so the stored text is without them.
    EXPECT_EQ(f.tip.Text(0), "host text");
}

TEST(ToolTipRelay, TheHostsVetoStopsRelayingAndShowing)
{
    RelayFixture f;
    f.tip.allowRelay = false;
    f.tip.RelayMouseMove(kOnTool, 0);
    EXPECT_FALSE(f.tip.m_dwShowFlags & QNTT_FLAG_TIMER);
    f.tip.allowRelay = true;
    f.tip.RelayMouseMove(kOnTool, 0);
    // This veto comes after the relaying was allowed, so it has to take effect at the tick and
    // also for a direct call with an explicit point, which answers false.
    f.tip.allowShow = false;
    f.tip.Tick(QNTT_TIMER_SHOW);
    EXPECT_FALSE(Shown(f.tip));
    CPoint at(400, 400);
    EXPECT_FALSE(f.tip.ActionToolTip(1, &at, 0));
}

// Placement at explicit screen points.
TEST(ToolTipPlacement, TheTipStaysOnTheScreen)
{
    TipFixture f;
    const CRect desktop = Desktop();
    CPoint middle(400, 400);
    // The size depends on the text and the font of the machine, so it is measured once and the
    // expected corners are computed from it.
    const CSize size = PlainSize(f.tip, "placed where it fits", middle);
    // Below the cursor the tip keeps 2 pixels to the side and 18 down. Where it would cross the
    // right or the lower edge, only that axis is turned over with the same gap: 10 pixels before
    // the right edge the left side is at right - 10 - width - 2, while the top stays 400 + 18 =
    // 418. The flag for above uses a gap of 5 instead of 18.
    const struct
    {
        CPoint point;
        UINT flags;
        CPoint expected;
    } cases[] = {
        {middle, 0, middle + CPoint(2, 18)},
        {CPoint(desktop.right - 10, 400), 0, CPoint(desktop.right - 10 - size.cx - 2, 418)},
        {CPoint(400, desktop.bottom - 10), 0, CPoint(402, desktop.bottom - 10 - size.cy - 18)},
        {middle, QNTT_FLAG_ABOVE, CPoint(402, 400 - size.cy - 5)},
    };
    for (const auto& c : cases)
    {
        CPoint point = c.point;
        ASSERT_TRUE(f.tip.ActionToolTip(0, &point, c.flags));
        EXPECT_EQ(WindowRect(f.tip).TopLeft(), c.expected) << c.point.x << "," << c.point.y;
        EXPECT_EQ(WindowRect(f.tip).Size(), size);
    }
}

TEST(ToolTipPlacement, ARoundedTipHasARoundRectangleRegion)
{
    TipFixture f;
    CPoint point(400, 400);
    // The plain size is taken before the style changes, as the measure for what the rounding adds.
    const CSize plain = PlainSize(f.tip, "rounded", point);
    f.tip.ChangeStyle(0, QNTT_STYLE_ROUNDED);
    ASSERT_TRUE(f.tip.ActionToolTip(0, &point, 0));
    const CSize size = WindowRect(f.tip).Size();
    // The rounding adds 11 pixels each way. The content starts 5 pixels in, so 6 of the 11 remain
    // on the right and at the bottom.
    EXPECT_EQ(size, plain + CSize(11, 11));
    EXPECT_EQ(CPoint(f.tip.m_ptContentOffset), CPoint(5, 5));
    CRgn region;
    // GetWindowRgn copies into a region that must already exist, so an empty one is created first.
    // The copy is relative to the window's upper left corner, which is why the points below need
    // no screen position.
    region.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(f.tip.GetWindowRgn(region), ERROR);
    // Three corners must be cut off while the middles of the edges stay in. The point 3,3 is
    // inside again, so the cut is only a few pixels deep.
    EXPECT_FALSE(region.PtInRegion(0, 0));
    EXPECT_FALSE(region.PtInRegion(size.cx - 1, size.cy - 1));
    EXPECT_FALSE(region.PtInRegion(size.cx - 1, 0));
    EXPECT_TRUE(region.PtInRegion(size.cx / 2, 0));
    EXPECT_TRUE(region.PtInRegion(0, size.cy / 2));
    EXPECT_TRUE(region.PtInRegion(3, 3));
}

TEST(ToolTipPlacement, ABalloonsStemPointsAtTheCursor)
{
    TipFixture f;
    CPoint point(400, 400);
    const CSize plain = PlainSize(f.tip, "balloon with a stem", point);
    f.tip.ChangeStyle(0, QNTT_STYLE_BALLOON);
    // The stem adds 14 rows to the height and nothing to the width.
    const int w = plain.cx, h = plain.cy + 14;
    CRgn region;
    region.CreateRectRgn(0, 0, 0, 0);

    // These are the horizontal distances of the stem's two inner points from its apex. For w = 120
    // and h = 30 they are 15 and 30.
    const int bx = std::min(w / 4, h / 2), cx = std::min(h, w / 2);
    // The middle of the stem's cut `rows` away from its apex, whose x is `apexX`; the inner points
    // lie on the side `side` of the apex, `span` rows away.
    auto stemMiddle = [&](int apexX, int side, int span, int rows) {
        // At a cut the stem's edges have moved rows / span of the way to the inner points, and the
        // middle is their mean. With the distances 15 and 30, a span of 15 and 6 rows, the edges
        // are at 6 and 12 and the answer is 9.
        return apexX + side * rows * (bx + cx) / (2 * span);
    };

    // Room below: the stem is on top and the tip below the cursor.
    ASSERT_TRUE(f.tip.ActionToolTip(0, &point, 0));
    EXPECT_EQ(WindowRect(f.tip), CRect(CPoint(402, 418), CSize(w, h)));
    // The content is pushed down by the stem's 14 rows, or the text would be drawn where the
    // region is cut away.
    EXPECT_EQ(f.tip.m_ptContentOffset.y, 14);
    ASSERT_NE(f.tip.GetWindowRgn(region), ERROR);
    EXPECT_TRUE(region.PtInRegion(stemMiddle(0, 1, h / 2, 6), 6)) << "the stem";
    EXPECT_FALSE(region.PtInRegion(w - 2, 3)) << "beside the stem";
    EXPECT_TRUE(region.PtInRegion(w - 2, 15)) << "the body";

    // Near the bottom: the stem is at the bottom and the tip above the cursor.
    CPoint low(400, Desktop().bottom - 10);
    ASSERT_TRUE(f.tip.ActionToolTip(0, &low, 0));
    // The window ends exactly at the cursor's height without the usual 18 pixels, because the stem
    // itself bridges the distance to the body.
    EXPECT_EQ(WindowRect(f.tip), CRect(CPoint(402, low.y - h), CSize(w, h)));
    EXPECT_EQ(f.tip.m_ptContentOffset.y, 0);
    ASSERT_NE(f.tip.GetWindowRgn(region), ERROR);
    // The inner points stay at row h / 2 while the apex is now at row h, so the span is h - h / 2.
    // For an odd height such as 31 that is 16 rows and not 15.
    EXPECT_TRUE(region.PtInRegion(stemMiddle(0, 1, h - h / 2, 6), h - 6));
    EXPECT_FALSE(region.PtInRegion(w - 2, h - 3));
    EXPECT_TRUE(region.PtInRegion(w - 2, h - 15));

    // Near the right edge the stem's points move by the overflow, its inner points turned over
    // when half the tip would leave the screen.
    CPoint right(Desktop().right - w / 4, 400);
    ASSERT_TRUE(f.tip.ActionToolTip(0, &right, 0));
    // With w = 120 the cursor is 30 pixels before the right edge and the overflow is 120 - 30 + 2
    // = 92. The apex moves from 0 to 92, and with side -1 the cut is sampled to the left of it.
    const int overflow = w + right.x + 2 - Desktop().right;
    // This makes sure that more than half of the tip would leave the screen, since only then are
    // the inner points turned over.
    ASSERT_GT(w / 2 + right.x + 2 - Desktop().right, 0);
    ASSERT_NE(f.tip.GetWindowRgn(region), ERROR);
    EXPECT_TRUE(region.PtInRegion(stemMiddle(overflow, -1, h / 2, 6), 6));
    EXPECT_FALSE(region.PtInRegion(stemMiddle(0, 1, h / 2, 6), 6)) << "the stem left the left edge";
    EXPECT_EQ(WindowRect(f.tip).left, right.x - w - 2);
}

// While shown the checks run every tool time; ticks are delivered by hand.
TEST(ToolTipChecks, ATipSurvivesSevenChecksOnItsTool)
{
    TipFixture f;
    RECT whole = {0, 0, 300, 200};
    f.tip.AddTool("checked", &whole);
    f.tip.SetToolTime(kNeverByItself);
    // The tip opens 2 pixels right of and 18 below the cursor, so its nearest corner is about 18
    // pixels away and within the limit of 20.
    MoveCursor(f.owner.Screen(CPoint(20, 20)));
    ASSERT_TRUE(f.tip.ActionToolTip(1, nullptr, QNTT_FLAG_TIMER));
    // On its tool the tip passes these checks whatever the distance, and each of them is counted.
    f.tip.Tick(QNTT_TIMER_SHOW, 7);
    EXPECT_TRUE(Shown(f.tip));
    EXPECT_EQ(f.tip.m_nCheckCount, 7);
    // From the eighth check the distance decides: the cursor is near a corner of the tip.
    f.tip.Tick(QNTT_TIMER_SHOW);
    EXPECT_TRUE(Shown(f.tip));
    // The cursor is still on the tool, which is 300 wide, so it is the distance and not leaving
    // the tool that hides the tip.
    MoveCursor(f.owner.Screen(CPoint(270, 20)));
    f.tip.Tick(QNTT_TIMER_SHOW);
    EXPECT_FALSE(Shown(f.tip)) << "more than 20 pixels from every corner";
}

TEST(ToolTipChecks, OffTheToolTheDistanceDecidesAtOnce)
{
    TipFixture f;
    RECT small = {0, 0, 10, 10};
    f.tip.AddTool("checked", &small);
    f.tip.SetToolTime(kNeverByItself);
    MoveCursor(f.owner.Screen(CPoint(20, 20))); // off the tool, near the tip's corner
    // The tool is named directly, so the tip opens although the cursor is not on that tool.
    ASSERT_TRUE(f.tip.ActionToolTip(1, nullptr, QNTT_FLAG_TIMER));
    f.tip.Tick(QNTT_TIMER_SHOW);
    EXPECT_TRUE(Shown(f.tip));
    // Off the tool the check does not count, so none of the seven free checks is used up or
    // granted, and the next tick far away hides the tip at once.
    EXPECT_EQ(f.tip.m_nCheckCount, 0);
    MoveCursor(f.owner.Screen(CPoint(270, 150)));
    f.tip.Tick(QNTT_TIMER_SHOW);
    EXPECT_FALSE(Shown(f.tip));
}

TEST(ToolTipChecks, AnotherWindowUnderTheShowPointHidesTheTip)
{
    TipFixture f;
    RECT whole = {0, 0, 300, 200};
    f.tip.AddTool("checked", &whole);
    f.tip.SetToolTime(kNeverByItself);
    MoveCursor(f.owner.Screen(CPoint(20, 20)));
    ASSERT_TRUE(f.tip.ActionToolTip(1, nullptr, QNTT_FLAG_TIMER));
    f.tip.Tick(QNTT_TIMER_SHOW);
    ASSERT_TRUE(Shown(f.tip));
    {
        // The cover lies over the show point 20,20 while the cursor does not move and is still on
        // the tool. Without the cover the tip would pass this check like the ones in the first
        // test. The block destroys the cover before the fixture goes.
        OwnerWindow cover(f.owner.Screen(CPoint(0, 0)), {60, 60});
        f.tip.Tick(QNTT_TIMER_SHOW);
        EXPECT_FALSE(Shown(f.tip));
    }
}

namespace
{
std::string LinkStyle()
{
    // Each link colour has one strong channel and two at zero, so that Tinted can tell the states
    // apart. The other sections give an action that is a number, one that is not, and a link
    // without any action.
    return WriteStyleFile("mouse.ini", "[link]\nLNK_ACTIONFLAG=2\nLNK_ACTION=abc\n"
                                       "LNK_PLAIN=255,0,0\nLNK_MOVER=0,160,0\nLNK_PRESS=0,0,255\n"
                                       "[five]\nLNK_ACTIONFLAG=5\nLNK_ACTION=42\n"
                                       "[six]\nLNK_ACTIONFLAG=6\nLNK_ACTION=x9\n"
                                       "[zero]\nLNK_ACTIONFLAG=0\n");
}

CPoint Centre(const RECT& r)
{
    return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

LPARAM At(CPoint p)
{
    // Mouse messages carry their point as two 16-bit halves, x in the low and y in the high one,
    // in client coordinates of the tip.
    return MAKELPARAM(p.x, p.y);
}

// Pixels of the colour family in the rectangle: the channel of the colour strong, the others weak.
int Tinted(const qntest::Image32& image, const RECT& r, int channel)
{
    int count = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
        {
            const uint32_t p = image.rgb(x, y);
            const int c[3] = {int(p >> 16) & 0xFF, int(p >> 8) & 0xFF, int(p) & 0xFF};
            // The comparison adds 0 or 1. The green 0,160,0 counts for channel 1 because 160 is
            // above 120 and both others are below 90, while the pale pixels at the edges of the
            // letters count for no channel.
            count += c[channel] > 120 && c[(channel + 1) % 3] < 90 && c[(channel + 2) % 3] < 90;
        }
    return count;
}
} // namespace

TEST(ToolTipMouse, MovingOntoATipWithoutLinksDismissesIt)
{
    TipFixture f;
    f.tip.SetTool("no links", 0);
    CPoint at(400, 400);
    ASSERT_TRUE(f.tip.ActionToolTip(0, &at, 0));
    f.tip.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
    EXPECT_FALSE(Shown(f.tip));
    // The flag tells this dismissal from the hiding in LeavingTheToolHidesTheTip, where it stays
    // false.
    EXPECT_TRUE(f.tip.m_bStopped);
}

TEST(ToolTipMouse, LinksShowTheirStatesInTheirColours)
{
    TipFixture f(LinkStyle());
    f.tip.SetToolTime(kNeverByItself);
    // Four wide letters give the link enough pixels in its full colour for the counts below.
    f.tip.SetTool("pick <TL INI=\"link\">WWWW</TL> here", 0);
    CPoint at(400, 400);
    ASSERT_TRUE(f.tip.ActionToolTip(0, &at, 0));
    qntest::Image32 image = Capture(f.tip);
    const RECT link = f.tip.Tool(0).links[0].rect;
    EXPECT_GT(Tinted(image, link, 0), 0) << "plain: red";
    EXPECT_EQ(Tinted(image, link, 1), 0);

    f.tip.SendMessage(WM_MOUSEMOVE, 0, At(Centre(link)));
    // The states are 1 for plain, 2 for the mouse over the link and 3 for pressed.
    EXPECT_EQ(f.tip.Tool(0).links[0].nState, 2);
    image = Capture(f.tip);
    EXPECT_GT(Tinted(image, link, 1), 0) << "mouse over: green";
    EXPECT_EQ(Tinted(image, link, 0), 0);

    f.tip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(Centre(link)));
    EXPECT_EQ(f.tip.Tool(0).links[0].nState, 3);
    image = Capture(f.tip);
    EXPECT_GT(Tinted(image, link, 2), 0) << "pressed: blue";
    EXPECT_TRUE(Shown(f.tip)) << "a press on a link keeps the tip";

    // Three pixels left of the link is outside its rectangle, so the link must return to plain
    // even though it was pressed and no release came.
    f.tip.SendMessage(WM_MOUSEMOVE, 0, At(CPoint(link.left - 3, link.top)));
    EXPECT_EQ(f.tip.Tool(0).links[0].nState, 1);
}

TEST(ToolTipMouse, AClickOutsideTheLinksHidesTheTip)
{
    TipFixture f(LinkStyle());
    f.tip.SetTool("pick <TL INI=\"link\">this</TL> here", 0);
    CPoint at(400, 400);
    ASSERT_TRUE(f.tip.ActionToolTip(0, &at, 0));
    Capture(f.tip);
    // 2,2 is in the margin before the text, so the press hits no link although the tip has one.
    f.tip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    EXPECT_FALSE(Shown(f.tip));
    EXPECT_TRUE(f.tip.m_bStopped);
}

// The link message at the release: through the host's mapping, the action flag as wParam, the
// number of the action text above 3, the value itself up to 3.
TEST(ToolTipMouse, AReleasedLinkPostsItsMessage)
{
    TipFixture f(LinkStyle());
    f.tip.SetToolTime(kNeverByItself);
    // The shift stands for a host that maps the message to a number of its own, so the tests below
    // look for the message plus 1.
    f.tip.messageShift = 1;
    static int hostValue = 31; // a host's value for flag 1: neither freed nor read
    char hostText[] = "77";
    f.tip.SetTool("<TL INI=\"link\">A</TL> <TL INI=\"five\">B</TL> <TL INI=\"six\">C</TL> <TL INI=\"zero\">D</TL>", 0);
    f.tip.AppendTextLnk(0, "E", 1, &hostValue);
    f.tip.AppendTextLnk(0, "F", 4, hostText);
    f.tip.AppendTextLnk(0, "G", 7, nullptr);
    // The buffer now reads "17". A link that kept the pointer instead of a copy would post 17 and
    // not the expected 77.
    hostText[0] = '1'; // the tip keeps its own copy
    CPoint at(300, 400);
    ASSERT_TRUE(f.tip.ActionToolTip(0, &at, 0));
    Capture(f.tip);
    const auto& links = f.tip.Tool(0).links;
    ASSERT_EQ(links.size(), 7u);
    // Flag 2 passes a pointer to the tip's copy of "abc" and flag 1 the host's own address. Above
    // 3 the text becomes a number: "42" gives 42, "77" gives 77, and "x9" as well as no text at
    // all give 0.
    const struct
    {
        UINT flag;
        LPARAM lParam;
    } expected[] = {{2, reinterpret_cast<LPARAM>(links[0].pActionData)}, {5, 42}, {6, 0}, {0, 0},
                    {1, reinterpret_cast<LPARAM>(&hostValue)},           {4, 77}, {7, 0}};
    EXPECT_STREQ(static_cast<const char*>(links[0].pActionData), "abc");
    for (size_t i = 0; i < links.size(); ++i)
    {
        SCOPED_TRACE(i);
        const CPoint centre = Centre(links[i].rect);
        f.tip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(centre));
        MSG msg;
        // This also takes any message that came too early out of the queue, so the one found after
        // the release belongs to the release.
        EXPECT_FALSE(TakePosted(f.owner.GetSafeHwnd(), QNTT_MSG_LINKCLICKED + 1, msg)) << "not at the press";
        f.tip.SendMessage(WM_LBUTTONUP, 0, At(centre));
        ASSERT_TRUE(TakePosted(f.owner.GetSafeHwnd(), QNTT_MSG_LINKCLICKED + 1, msg));
        EXPECT_EQ(msg.wParam, expected[i].flag);
        EXPECT_EQ(msg.lParam, expected[i].lParam);
        // The link with flag 0 still posts its message, with 0 in both parameters, but the tip is
        // hidden afterwards. The other links leave it shown.
        EXPECT_EQ(Shown(f.tip), expected[i].flag != 0) << "a link without action is no link to press";
        if (!Shown(f.tip))
        {
            // The links after the one with flag 0 need the tip on the screen again, at the same
            // point.
            ASSERT_TRUE(f.tip.ActionToolTip(0, &at, 0));
        }
    }
    EXPECT_EQ(hostValue, 31);
}

TEST(ToolTipMouse, WithoutAnOwnerTheMessageGoesToTheThreadsQueue)
{
    // The fixture would bring an owner, so the tip is set up by hand here. Nothing shifts the
    // message, so it keeps its own number.
    TestTip tip;
    tip.styleFile = LinkStyle();
    tip.pictureFolder = LinkPictureFolder();
    ASSERT_TRUE(tip.Create(nullptr));
    tip.SetToolTime(kNeverByItself);
    MoveCursor(kCursorAside);
    EXPECT_EQ(tip.GetOwner(), nullptr);
    tip.SetTool("<TL INI=\"five\">go</TL>", 0);
    CPoint at(300, 400);
    ASSERT_TRUE(tip.ActionToolTip(0, &at, 0));
    Capture(tip);
    const CPoint centre = Centre(tip.Tool(0).links[0].rect);
    tip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(centre));
    tip.SendMessage(WM_LBUTTONUP, 0, At(centre));
    MSG msg;
    // PostMessage without a window puts the message into the queue of the calling thread, where it
    // arrives with a null hwnd.
    ASSERT_TRUE(TakePosted(nullptr, QNTT_MSG_LINKCLICKED, msg));
    EXPECT_EQ(msg.hwnd, nullptr);
    EXPECT_EQ(msg.wParam, 5u);
    EXPECT_EQ(msg.lParam, 42);
}

// A host's value for flags 1 to 3 is no block of the heap: clearing and destroying leave it alone.
TEST(ToolTipMouse, AHostsValueIsNeverFreed)
{
    int onTheStack = 5;
    {
        TipFixture f;
        EXPECT_EQ(f.tip.AppendTextLnk(0, "a", 2, &onTheStack), 1);
        // 0x1234 is no address of this program's data, so reading or freeing it would bring the
        // test down. The answer 1 means that the link was added and is no count, since this is
        // already the second link.
        EXPECT_EQ(f.tip.AppendTextLnk(0, "b", 3, reinterpret_cast<void*>(0x1234)), 1);
        EXPECT_EQ(f.tip.Tool(0).links[0].pOwnedAction, nullptr);
        f.tip.DelTool(0);
        EXPECT_EQ(f.tip.AppendTextLnk(0, "c", 2, &onTheStack), 1);
    }
    EXPECT_EQ(onTheStack, 5);
}

TEST(ToolTipFade, EachTickBlendsTheContentFurtherIn)
{
    TipFixture f;
    ASSERT_TRUE(f.tip.EnableAlphaBlending(true)) << "the platform blends";
    f.tip.SetTool("fading\nin", 0);
    // Yellow on dark blue is far from what the window showed before, which the count of compared
    // channels at the end relies on.
    f.tip.SetBGColor(QNTT_SECTION_ALL, RGB(0, 0, 128), 0);
    f.tip.SetTextColor(QNTT_SECTION_ALL, RGB(255, 255, 0), 0);
    CPoint at(160, 160); // over the owner
    ASSERT_TRUE(f.tip.ActionToolTip(0, &at, QNTT_FLAG_FADEIN));
    // The first paint must be done before the capture, or the start image would not be what the
    // fade begins with.
    f.tip.UpdateWindow();
    EXPECT_TRUE(f.tip.m_bFading);
    EXPECT_EQ(f.tip.m_fFadeAlpha, 0.f);

    // What the window showed before the fade, and after each tick the content laid over what was
    // there with the growing alpha: the screen moves towards the content tick by tick.
    const qntest::Image32 start = qntest::CaptureWindow(f.tip.GetSafeHwnd());
    f.tip.Tick(QNTT_TIMER_FADE, 5);
    // The step is 255 / 40 = 6.375, which a float holds exactly, so the sums can be compared for
    // equality. The ticks 5 + 15 + 20 = 40 reach 255.
    EXPECT_EQ(f.tip.m_fFadeAlpha, 5 * 6.375f);
    const qntest::Image32 early = qntest::CaptureWindow(f.tip.GetSafeHwnd());
    f.tip.Tick(QNTT_TIMER_FADE, 15);
    EXPECT_EQ(f.tip.m_fFadeAlpha, 127.5f);
    const qntest::Image32 half = qntest::CaptureWindow(f.tip.GetSafeHwnd());
    f.tip.Tick(QNTT_TIMER_FADE, 20);
    EXPECT_EQ(f.tip.m_fFadeAlpha, 255.f);
    const qntest::Image32 end = qntest::CaptureWindow(f.tip.GetSafeHwnd());
    // The tick after the full alpha ends the fade and sets the alpha back to 0.
    f.tip.Tick(QNTT_TIMER_FADE);
    EXPECT_FALSE(f.tip.m_bFading);
    EXPECT_EQ(f.tip.m_fFadeAlpha, 0.f);

    // Opaque at the end: what the tip draws without blending.
    const qntest::Image32 opaque = qntest::RenderClient(f.tip.GetSafeHwnd());
    EXPECT_TRUE(qntest::ImagesMatch(end, opaque, "fade_end", {1, false}));
    // After five ticks: the start weighed with what the alphas 6, 12, 19, 25 and 31 left of it.
    int compared = 0;
    for (int y = 0; y < early.height; ++y)
        for (int x = 0; x < early.width; ++x)
            for (int shift : {0, 8, 16})
            {
                const int a = (start.rgb(x, y) >> shift) & 0xFF, b = (early.rgb(x, y) >> shift) & 0xFF,
                          c = (end.rgb(x, y) >> shift) & 0xFF;
                double expected = a;
                for (int tick = 1; tick <= 5; ++tick)
                {
                    const double alpha = int(6.375 * tick) / 255.0;
                    // Each tick blends over the result of the one before, so the weights multiply.
                    // After five ticks about 68 percent of the start is left: a channel going from
                    // 200 to 0 is then near 136.
                    expected = expected * (1 - alpha) + c * alpha;
                }
                ASSERT_NEAR(b, expected, 4) << x << "," << y << " from " << a << " to " << c;
                const int h = (half.rgb(x, y) >> shift) & 0xFF;
                ASSERT_TRUE(h >= std::min(b, c) - 2 && h <= std::max(b, c) + 2) << "halfway " << x << "," << y;
                // Only channels that change by more than 100 count. Without this a window that
                // looked the same before and after would pass all comparisons above.
                compared += std::abs(a - c) > 100;
            }
    EXPECT_GT(compared, early.width * early.height / 2) << "the content differs from what the window showed";
}

TEST(ToolTipNonControl, StartCheckAndStop)
{
    TipFixture f;
    f.tip.SetTool("kept", 0);
    MoveCursor({200, 300});
    f.tip.CheckNotifyNonControls();
    // -1,-1 stands for no remembered point.
    EXPECT_EQ(CPoint(f.tip.m_ptNonControl), CPoint(-1, -1)) << "the mode is off";
    f.tip.StartNotifyNonControls();
    EXPECT_TRUE(f.tip.m_bNotifyNonControls);
    f.tip.CheckNotifyNonControls();
    EXPECT_EQ(CPoint(f.tip.m_ptNonControl), CPoint(200, 300));
    f.tip.CheckNotifyNonControls();
    EXPECT_EQ(CPoint(f.tip.m_ptNonControl), CPoint(200, 300)) << "the cursor rests";
    // While the mode is on, SetTool answers true but leaves the text alone, so a caller cannot
    // tell the refusal from the answer.
    EXPECT_TRUE(f.tip.SetTool("refused", 0));
    EXPECT_EQ(f.tip.Text(0), "kept");
    MoveCursor({210, 300});
    f.tip.CheckNotifyNonControls();
    // A moved cursor takes two checks: the first only forgets the old point, the second remembers
    // the new one.
    EXPECT_EQ(CPoint(f.tip.m_ptNonControl), CPoint(-1, -1));
    f.tip.CheckNotifyNonControls();
    EXPECT_EQ(CPoint(f.tip.m_ptNonControl), CPoint(210, 300));
    f.tip.StopNotifyNonControls();
    EXPECT_FALSE(f.tip.m_bNotifyNonControls);
    EXPECT_TRUE(f.tip.SetTool("set", 0));
    EXPECT_EQ(f.tip.Text(0), "set");
    // The rectangle form stops only for a tool's rectangle.
    RECT r = {1, 2, 3, 4}, other = {1, 2, 3, 5};
    f.tip.SetTool("r", 0, &r);
    f.tip.StartNotifyNonControls();
    // The rectangle differs from the tool's only in its lower edge, 5 instead of 4, and that is
    // enough for the mode to go on.
    f.tip.StopNotifyNonControls(&other);
    EXPECT_TRUE(f.tip.m_bNotifyNonControls);
    f.tip.StopNotifyNonControls(&r);
    EXPECT_FALSE(f.tip.m_bNotifyNonControls);
}

TEST(ToolTipNonControl, TheOneShotShowsTheToolUnderTheCursor)
{
    for (bool alpha : {false, true})
    {
        SCOPED_TRACE(alpha);
        TipFixture f;
        f.tip.EnableAlphaBlending(alpha);
        RECT r = {10, 10, 60, 40};
        f.tip.AddTool("under", &r);
        f.tip.SetToolTime(kNeverByItself);
        // 60,40 is the right and lower edge of the tool, which PtInRect would leave out. One pixel
        // further, at 61, there is no tool any more.
        MoveCursor(f.owner.Screen(CPoint(60, 40))); // the edges count
        f.tip.StartNotifyNonControls();
        f.tip.CheckNotifyNonControls();
        f.tip.Tick(QNTT_TIMER_NONCONTROL);
        ASSERT_TRUE(Shown(f.tip));
        EXPECT_EQ(f.tip.m_nActiveId, 1u);
        // The mask leaves out all other flags. Blending adds the fade to the timer and changes
        // nothing else here.
        EXPECT_EQ(f.tip.m_dwShowFlags & (QNTT_FLAG_TIMER | QNTT_FLAG_FADEIN),
                  DWORD(alpha ? QNTT_FLAG_TIMER | QNTT_FLAG_FADEIN : QNTT_FLAG_TIMER));
        f.tip.StopToolTip();
        MoveCursor(f.owner.Screen(CPoint(61, 40)));
        f.tip.Tick(QNTT_TIMER_NONCONTROL);
        EXPECT_FALSE(Shown(f.tip)) << "no tool under the cursor";
    }
}

// What a skinned dialog does for its menu items: a tip for an item with a text, none for the next.
TEST(ToolTipNonControl, TheMenuSequenceShowsAndHidesAMenuTip)
{
    TipFixture f;
    f.tip.SetToolTime(kNeverByItself);
    auto showForItem = [&](const char* text, const RECT& item) {
        if (text && *text && !IsRectEmpty(&item))
        {
            f.tip.CheckNotifyNonControls();
            // The mode must be off before SetTool, which keeps the old text while it is on. Only
            // after the new text and rectangle are set is the mode started again, and the check
            // then remembers the cursor's point.
            f.tip.StopNotifyNonControls();
            f.tip.StopToolTip();
            f.tip.SetTool(text, 0, &item);
            f.tip.StartNotifyNonControls();
            f.tip.CheckNotifyNonControls();
        }
        else
        {
            f.tip.StopNotifyNonControls();
            f.tip.StopToolTip();
        }
    };
    const RECT item = {0, 0, 120, 18};
    MoveCursor(f.owner.Screen(CPoint(30, 9)));
    showForItem("Opens a file", item);
    f.tip.Tick(QNTT_TIMER_NONCONTROL);
    ASSERT_TRUE(Shown(f.tip));
    EXPECT_EQ(f.tip.Text(0), "Opens a file");
    // The next item has no text.
    const RECT next = {0, 18, 120, 36};
    MoveCursor(f.owner.Screen(CPoint(30, 27)));
    showForItem("", next);
    EXPECT_FALSE(Shown(f.tip));
    EXPECT_FALSE(f.tip.m_bNotifyNonControls);
    // And the one after has one again.
    showForItem("Saves it", next);
    f.tip.Tick(QNTT_TIMER_NONCONTROL);
    ASSERT_TRUE(Shown(f.tip));
    EXPECT_EQ(f.tip.Text(0), "Saves it");
}
