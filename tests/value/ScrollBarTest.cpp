// The skinned scroll bar on real windows: its children built from records where the bar puts them,
// the mapping between the native bar and its fader, the scroll messages to the owner from drags,
// arrows, page clicks, keys and the wheel, its listeners, showing, moving and sizing, the geometry
// helpers on windows, and what a thousand bars leave behind.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "QN_Fader.h"
#include "QN_UniButton.h"
#include "QnTestHeap.h"
#include "ScrollBarTestSupport.h"

using valuetest::BarRig;
using valuetest::BarSkin;

namespace
{
using Scrolls = std::vector<std::pair<int, int>>;

// The centre of the fader's thumb, in the fader's client coordinates.
CPoint ThumbCentre(CQN_Fader& fader)
{
    // The drawer's geometry is brought up to date before ThumbRect is read. Callers have usually
    // just changed the range or the position, and a press aimed at an old rectangle could land on
    // the track and page instead of starting a drag.
    fader.GetDrawer()->UpdateGeometry(&fader);
    const CRect thumb = fader.GetDrawer()->ThumbRect.Get();
    return thumb.CenterPoint();
}

// A press and a release on an arrow button.
void Click(CWnd& arrow, bool doubleClick = false)
{
    // Windows sends WM_LBUTTONDBLCLK in place of the second WM_LBUTTONDOWN of a double click, so
    // that variant replaces the press and does not follow one. The point (10, 10) lies inside the
    // skin's 20 by 20 arrows.
    arrow.SendMessage(doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    arrow.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
}

// Turns each listener call into a short text such as "less 70/50": the event, then nPos, then
// nTrackPos. The two numbers are kept apart because the native position and the fader's can
// differ, and tests compare whole lists of these texts to check order and count as well.
class RecordingBarListener : public CQN_ScrollBarListener
{
  public:
    void qnsbPositionChanged(CQN_Sender* sender, SCROLLINFO* info) override
    {
        Record(sender, "position", info);
    }
    void qnsbArrowPressed(CQN_Sender* sender, SCROLLINFO* info, bool less) override
    {
        Record(sender, less ? "less" : "more", info);
    }

    std::vector<std::string> calls;
    SCROLLINFO last = {};
    void* lastSender = nullptr;
    int lastId = 0;

  private:
    void Record(CQN_Sender* sender, const char* what, SCROLLINFO* info)
    {
        // The sender's fields and the scroll information are copied during the call, so the tests
        // can look at them later without relying on how long the objects behind the pointers live.
        lastSender = sender->m_pSender;
        lastId = sender->m_nCtrlID;
        last = *info;
        calls.push_back(std::string(what) + " " + std::to_string(info->nPos) + "/" + std::to_string(info->nTrackPos));
    }
};
} // namespace

// ---------------------------------------------------------------------------------------------
// Building

TEST(ScrollBarBuild, ChildrenStandAtTheEndsAndBetweenTheArrowsOverAHiddenNativeBar)
{
    // Both orientations run with fresh ids and with the ids in the record's blocks, which makes
    // four bars. The expected rectangles are the same for either kind of id.
    for (bool vertical : {true, false})
        for (bool createControls : {true, false})
        {
            SCOPED_TRACE(testing::Message() << (vertical ? "vertical" : "horizontal")
                                            << (createControls ? ", fresh ids" : ", the blocks' ids"));
            BarRig rig(vertical, QNSB_FLAG_USEQNCONTROLS, true, createControls);
            CQN_ScrollBar& bar = rig.bar;
            ASSERT_TRUE(bar.GetArrow(true) && bar.GetArrow(false) && bar.GetFader() && bar.GetLabel(true) &&
                        bar.GetLabel(false));
            EXPECT_EQ(bar.GetStyle() & WS_VISIBLE, 0u) << "the native bar is hidden";
            // The arrows are as thick as the bar, so one number gives both their length along the
            // bar and the fader's inset at each end. The labels lie outside the bar's rectangle,
            // which is why theirs start before r.top or r.left and end after r.bottom or r.right.
            const CRect r = rig.rect;
            const int a = BarSkin::kArrowSize, d = BarSkin::kLabelDepth;
            EXPECT_EQ(rig.ChildRect(bar.GetArrow(true)), CRect(r.TopLeft(), CSize(a, a)));
            if (vertical)
            {
                EXPECT_EQ(rig.ChildRect(bar.GetArrow(false)), CRect(r.left, r.bottom - a, r.right, r.bottom));
                EXPECT_EQ(rig.ChildRect(bar.GetFader()), CRect(r.left, r.top + a, r.right, r.bottom - a));
                EXPECT_EQ(rig.ChildRect(bar.GetLabel(true)), CRect(r.left, r.top - d, r.right, r.top));
                EXPECT_EQ(rig.ChildRect(bar.GetLabel(false)), CRect(r.left, r.bottom, r.right, r.bottom + d));
            }
            else
            {
                EXPECT_EQ(rig.ChildRect(bar.GetArrow(false)), CRect(r.right - a, r.top, r.right, r.bottom));
                EXPECT_EQ(rig.ChildRect(bar.GetFader()), CRect(r.left + a, r.top, r.right - a, r.bottom));
                EXPECT_EQ(rig.ChildRect(bar.GetLabel(true)), CRect(r.left - d, r.top, r.left, r.bottom));
                EXPECT_EQ(rig.ChildRect(bar.GetLabel(false)), CRect(r.right, r.top, r.right + d, r.bottom));
            }
            // The order matters: with the blocks' ids the children are numbered from 501 in
            // exactly this sequence, less arrow, more arrow, fader, less label, more label, and
            // the loop below checks 501 + i against it.
            CWnd* children[] = {bar.GetArrow(true), bar.GetArrow(false), bar.GetFader(), bar.GetLabel(true),
                                bar.GetLabel(false)};
            std::set<int> ids;
            for (size_t i = 0; i < std::size(children); ++i)
            {
                const int id = children[i]->GetDlgCtrlID();
                ids.insert(id);
                // The lookup goes through the parent, as the children are siblings of the native
                // bar and not its child windows. That is also why their ids must differ from each
                // other and from the bar's own 400.
                EXPECT_EQ(::GetDlgItem(rig.parent.m_hWnd, id), children[i]->m_hWnd);
                if (!createControls)
                {
                    EXPECT_EQ(id, int(501 + i));
                }
                EXPECT_NE(id, 400);
            }
            EXPECT_EQ(ids.size(), 5u) << "every child has an id of its own";
            CQN_Fader& fader = *bar.GetFader();
            // The flag that stops a double click from restoring the default value is expected just
            // where the bar chose the ids itself; with the blocks' ids the fader comes without it.
            EXPECT_EQ((fader.Flags.Get() & QNF_NO_DEFAULT_VALUE_VIA_DBL_CLICK) != 0, createControls);
            EXPECT_EQ(fader.getMaximum(), 100);
            EXPECT_EQ(fader.getValue(), 50);
        }
}

TEST(ScrollBarBuild, OffsetsShiftTheChildrenAndMissingPiecesLeaveTheirRoom)
{
    BarSkin skin;
    valuetest::RecordingParent parent(0, 320, 240);
    const CRect r(30, 30, 50, 190);
    tagsQNSBInitProperties record = skin.Record(true, r, QNSB_FLAG_USEQNCONTROLS, true, true);
    // For an arrow or a label the first two numbers move the whole window. The less arrow at (30,
    // 30) goes to (32, 33) and stays 20 by 20, although the last two numbers are 0.
    record.buttonLess.offset = {2, 3, 0, 0};
    // For the fader the four numbers are added to the four edges separately, so -1 and -2 pull the
    // right and bottom edges in.
    record.faderScroll.offset = {1, 4, -1, -2};
    record.staticMore.offset = {0, 5, 0, 0};
    CQN_ScrollBar bar;
    ASSERT_EQ(bar.CreateDefaultScrollBar(&parent, 400, &record), 1);
    auto rectOf = [&](CWnd* w) {
        CRect c;
        w->GetWindowRect(&c);
        parent.ScreenToClient(&c);
        return c;
    };
    const CRect less = rectOf(bar.GetArrow(true));
    EXPECT_EQ(less, CRect(32, 33, 52, 53));
    // The fader's room starts below the shifted arrow.
    EXPECT_EQ(rectOf(bar.GetFader()), CRect(32 + 1, 53 + 4, 50 - 1, 170 - 2));
    // The label starts at the more arrow's lower end, 190, plus its offset of 5, and is 6 deep.
    EXPECT_EQ(rectOf(bar.GetLabel(false)), CRect(30, 195, 50, 201));

    // Without the more arrow the fader runs to the end; without the fader option there is none;
    // arrows that leave no room leave no fader.
    CQN_ScrollBar noMore, noFader, cramped;
    tagsQNSBInitProperties partial = skin.Record(true, CRect(60, 30, 80, 190), QNSB_FLAG_USEQNCONTROLS);
    partial.options &= ~QNSB_OPT_BUTTONMORE;
    ASSERT_EQ(noMore.CreateDefaultScrollBar(&parent, 401, &partial), 1);
    EXPECT_EQ(rectOf(noMore.GetFader()), CRect(60, 50, 80, 190));
    EXPECT_EQ(noMore.GetArrow(false), nullptr);
    partial = skin.Record(true, CRect(90, 30, 110, 190), QNSB_FLAG_USEQNCONTROLS);
    partial.options &= ~QNSB_OPT_FADERSCROLL;
    ASSERT_EQ(noFader.CreateDefaultScrollBar(&parent, 402, &partial), 1);
    EXPECT_EQ(noFader.GetFader(), nullptr);
    // This bar is 35 long but its two arrows need 40: the less arrow ends at 50 and the more arrow
    // starts at 45. The room is -5, so creation still succeeds with both arrows and without a
    // fader.
    partial = skin.Record(true, CRect(120, 30, 140, 65), QNSB_FLAG_USEQNCONTROLS);
    ASSERT_EQ(cramped.CreateDefaultScrollBar(&parent, 403, &partial), 1);
    EXPECT_EQ(cramped.GetFader(), nullptr);
    EXPECT_NE(cramped.GetArrow(false), nullptr);

    // A record without child controls leaves the bar native and visible; bad arguments fail.
    CQN_ScrollBar native;
    tagsQNSBInitProperties plain = skin.Record(false, CRect(10, 200, 200, 216), 0);
    ASSERT_EQ(native.CreateDefaultScrollBar(&parent, 404, &plain), 1);
    EXPECT_NE(native.GetStyle() & WS_VISIBLE, 0u);
    EXPECT_EQ(native.GetFader(), nullptr);
    CQN_ScrollBar failing;
    EXPECT_EQ(failing.CreateDefaultScrollBar(nullptr, 405, &plain), 0);
    EXPECT_EQ(failing.CreateDefaultScrollBar(&parent, 405, nullptr), 0);
    // Subclassing takes over a control that already exists under the parent, so an id that no
    // control has makes it fail. No other field of the record is filled in for this.
    tagsQNSBInitProperties subclass;
    subclass.options = QNSB_OPT_SUBCLASS;
    EXPECT_EQ(failing.CreateDefaultScrollBar(&parent, 999, &subclass), 0) << "no such item";
}

// ---------------------------------------------------------------------------------------------
// Mapping

TEST(ScrollBarMapping, TheFaderMirrorsRangePageAndPositionAndReportsPositionsBack)
{
    BarRig rig(true);
    CQN_Fader& fader = *rig.bar.GetFader();
    // The last reachable position is 100 - 10 + 1 = 91, since the page's last line may not pass
    // nMax. The default value is the middle, 45 after rounding down, and the thumb's share is 10
    // of 101 positions, about 9.9 %.
    rig.SetInfo(0, 100, 10, 0);
    EXPECT_EQ(fader.getMinimum(), 0);
    EXPECT_EQ(fader.getMaximum(), 91);
    EXPECT_EQ(fader.getDefaultValue(), 45);
    EXPECT_EQ(fader.getValue(), 91) << "position 0 is the top";
    EXPECT_NEAR(fader.GetFaderThumbRect(), 1000.f / 101.f, 1e-3);
    EXPECT_EQ(fader.GetPageSize(), 10);
    EXPECT_TRUE(rig.BarScrolls().empty()) << "mirroring does not notify";

    // A vertical fader has its maximum at the top while scroll positions grow downwards, so values
    // are mirrored within the range: 0 + 91 - 41 = 50. The same sum turns a position back into a
    // fader value.
    fader.SetThumbPos(41, 1, 0);
    EXPECT_EQ(rig.BarScrolls(), (Scrolls{{SB_THUMBPOSITION, 50}}));
    // The qualified call asks the native control itself, past anything CQN_ScrollBar does, to show
    // that the fader's move was written through to it.
    EXPECT_EQ(rig.bar.CScrollBar::GetScrollPos(), 50);
    SCROLLINFO info = {};
    ASSERT_TRUE(rig.bar.GetScrollInfo(&info, SIF_ALL));
    EXPECT_EQ(info.nPos, 50);
    EXPECT_EQ(info.nTrackPos, 50);

    // A minimum of 20: the top is 20, and every position comes back as itself.
    rig.parent.Clear();
    // Positions now run from 20 to 120 - 10 + 1 = 111, and position 30 is mirrored to 20 + 111 -
    // 30 = 101. Mirroring by the maximum alone would give 81, which shows up only when the minimum
    // is not 0.
    rig.SetInfo(20, 120, 10, 30);
    EXPECT_EQ(fader.getMaximum(), 111);
    EXPECT_EQ(fader.getValue(), 101);
    ASSERT_TRUE(rig.bar.GetScrollInfo(&info, SIF_ALL));
    EXPECT_EQ(info.nTrackPos, 30);
    fader.SetThumbPos(111, 1, 0);
    EXPECT_EQ(rig.BarScrolls(), (Scrolls{{SB_THUMBPOSITION, 20}}));

    // No page: every position up to nMax, the thumb left as it was.
    rig.SetInfo(0, 100, 0, 100);
    EXPECT_EQ(fader.getMaximum(), 100);
    EXPECT_EQ(fader.getValue(), 0);
    // The expected share is the one from the earlier pages of 10. Both ranges used, 0..100 and
    // 20..120, hold 101 positions, so the share was the same for each of them.
    EXPECT_NEAR(fader.GetFaderThumbRect(), 1000.f / 101.f, 1e-3);
}

TEST(ScrollBarMapping, DraggingToTheEndsGivesTheFirstAndLastPositionExactly)
{
    for (bool vertical : {true, false})
    {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        BarRig rig(vertical);
        CQN_Fader& fader = *rig.bar.GetFader();
        // A minimum other than 0 is used so that a mistake in mirroring would show at the ends:
        // the first position must be 20 and the last 120 - 10 + 1 = 111, in both orientations.
        rig.SetInfo(20, 120, 10, 60);
        const CPoint thumb = ThumbCentre(fader);
        valuetest::Press(fader, thumb);
        ASSERT_TRUE(fader.IsUserDragging());
        // Up on vertical bars and left on horizontal ones is the first position.
        valuetest::Move(fader, vertical ? CPoint(thumb.x, -300) : CPoint(-300, thumb.y));
        Scrolls first = rig.BarScrolls();
        ASSERT_FALSE(first.empty());
        // A drag may report positions on its way, so the list only has to be non-empty and its
        // last entry is the one compared.
        EXPECT_EQ(first.back(), std::make_pair(int(SB_THUMBPOSITION), 20));
        rig.parent.Clear();
        valuetest::Move(fader, vertical ? CPoint(thumb.x, 600) : CPoint(600, thumb.y));
        Scrolls last = rig.BarScrolls();
        ASSERT_FALSE(last.empty());
        EXPECT_EQ(last.back(), std::make_pair(int(SB_THUMBPOSITION), 111));
        valuetest::Release(fader, vertical ? CPoint(thumb.x, 600) : CPoint(600, thumb.y));
        // Letting go at the same place must leave the position where the last move put it, so the
        // native bar is read once more after the release.
        EXPECT_EQ(rig.bar.CScrollBar::GetScrollPos(), 111);
    }
}

// ---------------------------------------------------------------------------------------------
// Messages to the owner

TEST(ScrollBarMessages, ArrowsStepTheFaderOrSendLineCodes)
{
    // One arrow click on a bar over 0..100 with a page of 10, whose positions run from 0 to 91. An
    // empty list of expected scrolls means that the owner must hear nothing from the bar.
    struct Case
    {
        bool vertical;
        bool less;
        DWORD flags;
        int start; // native position
        Scrolls expected;
        int position; // native position afterwards
    };
    // With this flag the bar does not move its fader on an arrow click. It sends a line code and
    // leaves the move to the owner, and as the test's parent only records, the native position
    // stays at its start in these rows.
    constexpr DWORD kOwn = QNSB_FLAG_NOINTERNALUPDATE;
    // In the first row position 50 is fader value 41 on a vertical bar; the less arrow raises it
    // by the line height of 3 to 44, which maps back to 91 - 44 = 47. A horizontal bar has no
    // mirroring, so its less arrow goes straight from 50 to 48.
    const Case cases[] = {
        // Line size (2, 3): cx steps horizontal bars, cy vertical ones.
        {true, true, 0, 50, {{SB_THUMBPOSITION, 47}}, 47},
        {true, false, 0, 50, {{SB_THUMBPOSITION, 53}}, 53},
        {false, true, 0, 50, {{SB_THUMBPOSITION, 48}}, 48},
        {false, false, 0, 50, {{SB_THUMBPOSITION, 52}}, 52},
        {true, true, 0, 0, {}, 0},    // already at the top
        {false, false, 0, 91, {}, 91}, // already at the end
        {true, true, kOwn, 50, {{SB_LINEUP, 0}}, 50},
        {true, false, kOwn, 50, {{SB_LINEDOWN, 0}}, 50},
        {false, true, kOwn, 50, {{SB_LINELEFT, 0}}, 50},
        {false, false, kOwn, 50, {{SB_LINERIGHT, 0}}, 50},
        {true, true, kOwn, 0, {}, 0},         // the fader at its maximum: no line up
        {true, false, kOwn, 91, {}, 91},      // at its minimum: no line down
        {false, true, kOwn, 0, {{SB_LINELEFT, 0}}, 0}, // left without condition
        {false, false, kOwn, 91, {}, 91},
        {true, true, QNSB_FLAG_NO_MESSAGES, 50, {}, 47}, // moved, but silent
        {true, true, kOwn | QNSB_FLAG_NO_MESSAGES, 50, {}, 50},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.vertical ? "vertical " : "horizontal ") << (c.less ? "less" : "more")
                                        << " flags 0x" << std::hex << c.flags << std::dec << " from " << c.start);
        BarRig rig(c.vertical, QNSB_FLAG_USEQNCONTROLS | c.flags);
        rig.bar.SetLineSize(CSize(2, 3));
        rig.SetInfo(0, 100, 10, c.start);
        RecordingBarListener listener;
        rig.bar.registerListener(&listener, 0);
        // Cleared after the scroll information has been set, so that just the messages of the
        // click are counted.
        rig.parent.Clear();
        Click(*rig.bar.GetArrow(c.less));
        EXPECT_EQ(rig.BarScrolls(), c.expected);
        EXPECT_EQ(rig.bar.CScrollBar::GetScrollPos(), c.position);
        // Listeners hear of the press even in rows where no message goes out, be it at an end of
        // the range or with messages switched off. Where the fader moves too, the arrow's call
        // must be the last one, after the position's.
        ASSERT_FALSE(listener.calls.empty());
        // Searching backwards from index 0 can match only at the very start, so this is a test for
        // the prefix.
        EXPECT_EQ(listener.calls.back().rfind(c.less ? "less" : "more", 0), 0u) << listener.calls.back();
        EXPECT_EQ(listener.lastSender, static_cast<void*>(&rig.bar));
        EXPECT_EQ(listener.lastId, 400);
    }
    // A double click steps once more.
    BarRig rig(true);
    rig.bar.SetLineSize(CSize(2, 3));
    rig.SetInfo(0, 100, 10, 50);
    rig.parent.Clear();
    Click(*rig.bar.GetArrow(false));
    Click(*rig.bar.GetArrow(false), true);
    // Both clicks move by the line height of 3: 50 becomes 53, then 56.
    EXPECT_EQ(rig.bar.CScrollBar::GetScrollPos(), 56);
}

TEST(ScrollBarMessages, PageClicksPageTheFaderOrAreSentAsPageCodes)
{
    // A press and release on the track beside the thumb, with a page of 10. Where the bar sends a
    // page code, the fader must not page as well, or the owner and the bar would both move.
    struct Case
    {
        bool vertical;
        bool towardsStart; // a click before the thumb (top or left)
        DWORD flags;
        int start;
        Scrolls expected;
        int position;
    };
    constexpr DWORD kOwn = QNSB_FLAG_NOINTERNALUPDATE;
    // In the first row the fader goes from 41 up by a page to 51, which is position 91 - 51 = 40.
    // In the last row no code can be sent, so the fader pages itself; an arrow click with the same
    // two flags leaves the position at 50 instead.
    const Case cases[] = {
        {true, true, 0, 50, {{SB_THUMBPOSITION, 40}}, 40},
        {true, false, 0, 50, {{SB_THUMBPOSITION, 60}}, 60},
        {false, true, 0, 50, {{SB_THUMBPOSITION, 40}}, 40},
        {false, false, 0, 50, {{SB_THUMBPOSITION, 60}}, 60},
        {true, true, kOwn, 50, {{SB_PAGEUP, 0}}, 50},
        {true, false, kOwn, 50, {{SB_PAGEDOWN, 0}}, 50},
        {false, true, kOwn, 50, {{SB_PAGELEFT, 0}}, 50},
        {false, false, kOwn, 50, {{SB_PAGERIGHT, 0}}, 50},
        {true, true, kOwn | QNSB_FLAG_NO_MESSAGES, 50, {}, 40}, // nothing to send: the fader pages
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.vertical ? "vertical " : "horizontal ")
                                        << (c.towardsStart ? "before" : "after") << " flags 0x" << std::hex
                                        << c.flags << std::dec << " from " << c.start);
        BarRig rig(c.vertical, QNSB_FLAG_USEQNCONTROLS | c.flags);
        rig.SetInfo(0, 100, 10, c.start);
        rig.parent.Clear();
        CQN_Fader& fader = *rig.bar.GetFader();
        CRect client;
        fader.GetClientRect(&client);
        // The points lie just inside the ends of the track. From position 50 the thumb stands near
        // the middle and takes about a tenth of the length, so it cannot be under them and the
        // press counts as a page click, not as a drag.
        const CPoint at = c.vertical ? CPoint(client.CenterPoint().x, c.towardsStart ? 1 : client.bottom - 2)
                                     : CPoint(c.towardsStart ? 1 : client.right - 2, client.CenterPoint().y);
        valuetest::Press(fader, at);
        valuetest::Release(fader, at);
        EXPECT_EQ(rig.BarScrolls(), c.expected);
        EXPECT_EQ(rig.bar.CScrollBar::GetScrollPos(), c.position);
    }
}

TEST(ScrollBarMessages, PageRequestsAtTheEndsAreLeftToTheFader)
{
    // A click beyond the thumb never happens at these ends, so the fader's question is asked directly.
    struct Case
    {
        bool vertical;
        // The step is in the fader's units, so its sign means opposite things by orientation: a
        // positive step goes up on a vertical bar, towards position 0, and right on a horizontal
        // one, towards position 91.
        long step;
        DWORD flags;
        int start;
        bool answer; // the fader may page itself
        Scrolls expected;
    };
    constexpr DWORD kOwn = QNSB_FLAG_NOINTERNALUPDATE;
    // At position 91 a vertical fader already stands at its minimum, so a step of -10 has nowhere
    // to go: the bar sends nothing and answers true. A step of 0 is treated as a page down or
    // right. Without the flag the answer is true and no code is sent, as the last row shows.
    const Case cases[] = {
        {true, -10, kOwn, 91, true, {}},  // the fader at its minimum
        {true, 10, kOwn, 0, true, {}},    // at its maximum
        {true, 0, kOwn, 50, false, {{SB_PAGEDOWN, 0}}},
        {false, -10, kOwn, 0, false, {{SB_PAGELEFT, 0}}}, // left without condition
        {false, 10, kOwn, 91, true, {}},
        {false, 0, kOwn, 50, false, {{SB_PAGERIGHT, 0}}},
        {true, 10, 0, 50, true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.vertical ? "vertical" : "horizontal") << " step " << c.step
                                        << " from " << c.start);
        BarRig rig(c.vertical, QNSB_FLAG_USEQNCONTROLS | c.flags);
        rig.SetInfo(0, 100, 10, c.start);
        rig.parent.Clear();
        // The answer and the message belong together: false tells the fader not to page, because
        // the bar has sent the page code to the owner itself.
        EXPECT_EQ(rig.bar.qnfPageRequest(nullptr, c.step), c.answer);
        EXPECT_EQ(rig.BarScrolls(), c.expected);
    }
}

TEST(ScrollBarMessages, KeysAndTheWheelOnTheFaderScrollTheOwner)
{
    for (bool vertical : {true, false})
    {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        BarRig rig(vertical);
        rig.SetInfo(0, 100, 10, 50);
        rig.parent.Clear();
        CQN_Fader& fader = *rig.bar.GetFader();
        fader.SetFocus();
        // Up scrolls a vertical bar up; Right scrolls a horizontal one right.
        fader.SendMessage(WM_KEYDOWN, vertical ? VK_UP : VK_RIGHT, 1);
        fader.SendMessage(WM_KEYDOWN, vertical ? VK_DOWN : VK_LEFT, 1);
        // In this reflected message the wheel's distance is in the low word, unlike WM_MOUSEWHEEL,
        // which has it in the high word. 120 is one notch forward.
        fader.SendMessage(QNWM_MOUSEWHEEL_REFLECT, MAKEWPARAM(WORD(120), 0));
        // Raising the fader's value lowers the position on a vertical bar and raises it on a
        // horizontal one. The keys go one step out and back, 49 and 50 or 51 and 50; the notch
        // then moves a whole page of 10, to 40 or 60.
        const int step = vertical ? -1 : 1;
        EXPECT_EQ(rig.BarScrolls(),
                  (Scrolls{{SB_THUMBPOSITION, 50 + step}, {SB_THUMBPOSITION, 50}, {SB_THUMBPOSITION, 50 + 10 * step}}));
    }
}

// A bar hears the fader it made also when no template's INIT initialised that fader (no template, or
// one without INIT): the arrows, the wheel, SetScrollPos, track clicks and, where the template gives
// the fader a thumb, dragging it reach the owner.
TEST(ScrollBarMessages, AFaderMadeWithoutInitStillMovesTheOwner)
{
    for (bool fromTemplate : {false, true})
    {
        SCOPED_TRACE(fromTemplate ? "a fader template without INIT" : "no fader template");
        BarSkin skin;
        valuetest::RecordingParent parent(0, 320, 240);
        tagsQNSBInitProperties record = skin.Record(false, CRect(30, 30, 230, 50), QNSB_FLAG_USEQNCONTROLS);
        // A copy is changed, so the skin's own template keeps its INIT option. The record holds
        // just a pointer to the copy, which therefore has to be alive when the bar is created
        // below.
        tagsQNFInitProperties faderTemplate = skin.fader[0];
        faderTemplate.options &= ~QNF_OPT_INIT;
        record.faderScroll.pTemplate = fromTemplate ? &faderTemplate : nullptr;
        CQN_ScrollBar bar;
        ASSERT_EQ(bar.CreateDefaultScrollBar(&parent, 400, &record), 1);
        CQN_Fader* fader = bar.GetFader();
        ASSERT_TRUE(fader && fader->GetSafeHwnd());
        bar.SetLineSize(CSize(2, 3));
        SCROLLINFO info = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 50, 0};
        bar.SetScrollInfo(&info, TRUE);
        // Collects what the bar has sent since the last call. Messages are pumped first so that
        // queued ones arrive, those not carrying the bar's window are left out because the fader
        // sends its own to the same parent, and the list is cleared so each step is judged alone.
        auto barScrolls = [&] {
            qntest::PumpMessages(0);
            Scrolls found;
            for (const valuetest::Message& m : parent.Scrolls())
                if (m.lParam == reinterpret_cast<LPARAM>(bar.m_hWnd))
                    found.emplace_back(LOWORD(m.wParam), int(short(HIWORD(m.wParam))));
            parent.Clear();
            return found;
        };
        // Throws away whatever creation and the scroll information may have caused.
        barScrolls();

        // The steps build on each other, so their order counts: the line width of 2 takes 50 to
        // 52, the wheel's page of 10 takes that to 62, and SetScrollPos then returns this 62 as
        // the position before its own change.
        Click(*bar.GetArrow(false));
        EXPECT_EQ(barScrolls(), (Scrolls{{SB_THUMBPOSITION, 52}}));
        fader->SendMessage(QNWM_MOUSEWHEEL_REFLECT, MAKEWPARAM(WORD(120), 0));
        EXPECT_EQ(barScrolls(), (Scrolls{{SB_THUMBPOSITION, 62}}));
        EXPECT_EQ(bar.SetScrollPos(30), 62);
        EXPECT_EQ(barScrolls(), (Scrolls{{SB_THUMBPOSITION, 30}}));
        // A click on the track right of the thumb pages towards the end.
        CRect track;
        fader->GetClientRect(&track);
        valuetest::Press(*fader, CPoint(track.right - 2, track.CenterPoint().y));
        valuetest::Release(*fader, CPoint(track.right - 2, track.CenterPoint().y));
        EXPECT_EQ(barScrolls(), (Scrolls{{SB_THUMBPOSITION, 40}}));
        if (!fromTemplate)
            continue; // no picture, no thumb to take hold of

        const CPoint thumb = ThumbCentre(*fader);
        valuetest::Press(*fader, thumb);
        ASSERT_TRUE(fader->IsUserDragging());
        valuetest::Move(*fader, CPoint(600, thumb.y));
        valuetest::Release(*fader, CPoint(600, thumb.y));
        const Scrolls dragged = barScrolls();
        ASSERT_FALSE(dragged.empty());
        // The drag ends far right of the track, which must give the last reachable position, 100 -
        // 10 + 1 = 91.
        EXPECT_EQ(dragged.back(), std::make_pair(int(SB_THUMBPOSITION), 91));
        EXPECT_EQ(bar.CScrollBar::GetScrollPos(), 91);
    }
}

TEST(ScrollBarMessages, TheOwnerHearsTheBarAndFlagsSilenceTheBarOrItsFader)
{
    {
        BarRig rig(true);
        valuetest::RecordingParent owner(0, 100, 100);
        // The bar's parent stays the same and only its owner changes, so the test can tell which
        // of the two windows the bar's notifications go to.
        rig.bar.SetOwner(&owner);
        rig.SetInfo(0, 100, 10, 50);
        rig.parent.Clear();
        // Fader value 21 on this vertical bar is position 91 - 21 = 70, the number expected in all
        // three blocks.
        rig.bar.GetFader()->SetThumbPos(21, 1, 0);
        qntest::PumpMessages(0);
        EXPECT_TRUE(rig.BarScrolls().empty()) << "not to the parent";
        const std::vector<valuetest::Message> scrolls = owner.Scrolls();
        // Exactly one message may reach the owner, which also shows that the fader's own
        // notification does not go there.
        ASSERT_EQ(scrolls.size(), 1u);
        EXPECT_EQ(scrolls[0].message, UINT(WM_VSCROLL));
        EXPECT_EQ(scrolls[0].wParam, MAKEWPARAM(SB_THUMBPOSITION, 70));
        EXPECT_EQ(scrolls[0].lParam, reinterpret_cast<LPARAM>(rig.bar.m_hWnd));
        EXPECT_EQ(rig.FaderScrolls(), 1u) << "the fader's own message still goes to the parent";
    }
    {
        BarRig rig(true, QNSB_FLAG_USEQNCONTROLS | QNSB_FLAG_NO_MESSAGES);
        RecordingBarListener listener;
        rig.bar.registerListener(&listener, 0);
        rig.SetInfo(0, 100, 10, 50);
        rig.parent.Clear();
        rig.bar.GetFader()->SetThumbPos(21, 1, 0);
        EXPECT_TRUE(rig.BarScrolls().empty());
        EXPECT_EQ(rig.bar.CScrollBar::GetScrollPos(), 70) << "the native position follows all the same";
        // The single entry says two things: setting the scroll information did not call the
        // listener, although it was registered before, and the native position had already been
        // moved to 70 when the call for the fader came.
        EXPECT_EQ(listener.calls, (std::vector<std::string>{"position 70/70"}));
    }
    {
        BarRig rig(true, QNSB_FLAG_USEQNCONTROLS | QNSB_FLAG_NO_QNCONTROL_MESSAGES);
        rig.SetInfo(0, 100, 10, 50);
        rig.parent.Clear();
        rig.bar.GetFader()->SetThumbPos(21, 1, 0);
        // This flag silences the fader's own message to the parent; the bar's message does not
        // depend on it.
        EXPECT_EQ(rig.BarScrolls(), (Scrolls{{SB_THUMBPOSITION, 70}}));
        EXPECT_EQ(rig.FaderScrolls(), 0u);
    }
}

TEST(ScrollBarMessages, SetScrollPosNotifiesThroughTheFaderOrSetsTheNativePositionOnly)
{
    {
        BarRig rig(true);
        rig.SetInfo(0, 100, 10, 50);
        rig.parent.Clear();
        // The return value is the position before the call, as with CScrollBar. The move itself
        // runs through the fader, which is why the owner is notified here, and the fader ends at
        // 91 - 30 = 61.
        EXPECT_EQ(rig.bar.SetScrollPos(30), 50);
        EXPECT_EQ(rig.BarScrolls(), (Scrolls{{SB_THUMBPOSITION, 30}}));
        EXPECT_EQ(rig.bar.GetFader()->getValue(), 61);
        EXPECT_EQ(rig.bar.CScrollBar::GetScrollPos(), 30);
    }
    // Without a fader (and without child controls) only the native position moves, and the arrows
    // of a bar without a fader send their line codes.
    for (bool controls : {true, false})
    {
        SCOPED_TRACE(controls ? "child controls without a fader" : "native");
        BarSkin skin;
        valuetest::RecordingParent parent(0, 320, 240);
        tagsQNSBInitProperties record = skin.Record(true, CRect(30, 30, 50, 190), controls ? QNSB_FLAG_USEQNCONTROLS : 0);
        record.options &= ~QNSB_OPT_FADERSCROLL;
        CQN_ScrollBar bar;
        ASSERT_EQ(bar.CreateDefaultScrollBar(&parent, 400, &record), 1);
        SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL, 0, 100, 10, 50, 0};
        bar.SetScrollInfo(&info);
        parent.Clear();
        EXPECT_EQ(bar.SetScrollPos(30), 50);
        EXPECT_EQ(bar.CScrollBar::GetScrollPos(), 30);
        // Queued messages have to be delivered before the empty list proves that nothing was sent.
        qntest::PumpMessages(0);
        EXPECT_TRUE(parent.Scrolls().empty());
        if (controls)
        {
            // QNSB_FLAG_NOINTERNALUPDATE is not set here. The line codes are sent because there is
            // no fader that could be stepped.
            Click(*bar.GetArrow(true));
            Click(*bar.GetArrow(false));
            qntest::PumpMessages(0);
            const std::vector<valuetest::Message> lines = parent.Scrolls();
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_EQ(LOWORD(lines[0].wParam), SB_LINEUP);
            EXPECT_EQ(LOWORD(lines[1].wParam), SB_LINEDOWN);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Listeners

TEST(ScrollBarListeners, TheyGetTheNativeInformationWithTheFadersPositionFilteredByMask)
{
    // With this flag the arrow click leaves the fader where it is, so the listeners' information
    // can show a native position and a fader position that differ.
    BarRig rig(true, QNSB_FLAG_USEQNCONTROLS | QNSB_FLAG_NOINTERNALUPDATE);
    rig.SetInfo(0, 100, 10, 50);
    RecordingBarListener all, positions, arrows;
    // A mask of 0 filters nothing out: this listener gets both kinds of call, while the other two
    // get one kind each.
    rig.bar.registerListener(&all, 0);
    rig.bar.registerListener(&positions, CQN_ScrollBarListenerAccu::MaskPositionChanged);
    rig.bar.registerListener(&arrows, CQN_ScrollBarListenerAccu::MaskArrowPressed);
    // The host moved the native position behind the fader's back: nTrackPos still tells the fader's.
    rig.bar.CScrollBar::SetScrollPos(70);
    Click(*rig.bar.GetArrow(true));
    EXPECT_EQ(all.last.nMin, 0);
    EXPECT_EQ(all.last.nMax, 100);
    EXPECT_EQ(all.last.nPage, 10u);
    rig.bar.GetFader()->SetThumbPos(51, 1, 0);
    // At the click the native bar says 70 while the fader's 41 still means 91 - 41 = 50. Setting
    // the fader to 51 then writes 91 - 51 = 40 to the native bar, and the two numbers agree again.
    EXPECT_EQ(all.calls, (std::vector<std::string>{"less 70/50", "position 40/40"}));
    EXPECT_EQ(positions.calls, (std::vector<std::string>{"position 40/40"}));
    EXPECT_EQ(arrows.calls, (std::vector<std::string>{"less 70/50"}));
}

// ---------------------------------------------------------------------------------------------
// Showing, moving, sizing

TEST(ScrollBarShow, DynamicHideAndShowWindowAnswerForTheChildren)
{
    BarRig rig(true, QNSB_FLAG_USEQNCONTROLS | QNSB_FLAG_DYNAMICHIDE, true);
    CQN_ScrollBar& bar = rig.bar;
    CWnd* children[] = {bar.GetArrow(true), bar.GetArrow(false), bar.GetFader(), bar.GetLabel(true),
                        bar.GetLabel(false)};
    // Counts by each window's own WS_VISIBLE style. ::IsWindowVisible would also depend on whether
    // the parent is shown.
    auto visibleCount = [&] {
        int n = 0;
        for (CWnd* c : children)
            n += (c->GetStyle() & WS_VISIBLE) ? 1 : 0;
        return n;
    };
    rig.SetInfo(0, 100, 10, 0);
    EXPECT_EQ(visibleCount(), 5);
    // The native window under the children lacks WS_VISIBLE all the time, so the bar has to answer
    // for its children here; the window's own answer would be FALSE.
    EXPECT_TRUE(bar.IsWindowVisible());
    // 101 is the smallest page that covers 0..100, as the range includes both ends. The one
    // position left is 100 - 101 + 1 = 0.
    rig.SetInfo(0, 100, 101, 0);
    EXPECT_EQ(visibleCount(), 0) << "the page covers the range";
    EXPECT_FALSE(bar.IsWindowVisible());
    rig.SetInfo(0, 100, 50, 0);
    EXPECT_EQ(visibleCount(), 5);

    // With child controls the return value is the previous show command and not the usual BOOL for
    // whether the window was visible.
    EXPECT_EQ(bar.ShowWindow(SW_HIDE), SW_SHOWNORMAL) << "the command given before";
    EXPECT_EQ(visibleCount(), 0);
    EXPECT_FALSE(bar.IsWindowVisible());
    // Hiding by command and hiding by page are separate conditions. This page would bring the
    // children back on a shown bar, but it must not undo the caller's SW_HIDE.
    rig.SetInfo(0, 100, 10, 0);
    EXPECT_EQ(visibleCount(), 0) << "a hidden bar stays hidden when its page shrinks";
    EXPECT_EQ(bar.ShowWindow(SW_SHOW), SW_HIDE);
    EXPECT_EQ(visibleCount(), 5);
    EXPECT_TRUE(bar.IsWindowVisible());
    EXPECT_EQ(bar.GetStyle() & WS_VISIBLE, 0u) << "the native bar stays hidden";

    // Without child controls the calls are the window's own.
    CQN_ScrollBar native;
    ASSERT_TRUE(native.Create(WS_CHILD | SBS_VERT, CRect(0, 0, 16, 100), &rig.parent, 401));
    // FALSE is the window's own answer here: it was created without WS_VISIBLE and so was not
    // visible before the call.
    EXPECT_FALSE(native.ShowWindow(SW_SHOW));
    EXPECT_TRUE(native.IsWindowVisible());
}

TEST(ScrollBarShow, ChildrenFollowMovesAndSizesAndInitStartsAgain)
{
    BarRig rig(true, QNSB_FLAG_USEQNCONTROLS | QNSB_FLAG_VERTICAL, true);
    CQN_ScrollBar& bar = rig.bar;
    rig.SetInfo(0, 100, 25, 0);
    CWnd* children[] = {bar.GetArrow(true), bar.GetArrow(false), bar.GetFader(), bar.GetLabel(true),
                        bar.GetLabel(false)};
    // Measured before the first move, in the order of the children above; entry 2 is the fader,
    // which the resize below is compared with.
    std::vector<CRect> before;
    for (CWnd* c : children)
        before.push_back(rig.ChildRect(c));
    // Windows moves only the bar's own window and its descendants. The children are siblings, so
    // the bar has to carry them along itself, and all five must shift by the same (15, 7).
    bar.SetWindowPos(nullptr, rig.rect.left + 15, rig.rect.top + 7, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (size_t i = 0; i < std::size(children); ++i)
        EXPECT_EQ(rig.ChildRect(children[i]), before[i] + CPoint(15, 7)) << "child " << i;

    // Taller by 40: the fader grows, the more arrow goes to the new end, the thumb keeps its share.
    bar.SetWindowPos(nullptr, 0, 0, BarSkin::kThickness, rig.rect.Height() + 40,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The bar's rectangle after both the move and the resize. The more arrow must end at its lower
    // edge now, and the recreated children must start at its corner later.
    const CRect moved = rig.ChildRect(&bar);
    EXPECT_EQ(rig.ChildRect(bar.GetFader()).Height(), before[2].Height() + 40);
    EXPECT_EQ(rig.ChildRect(bar.GetArrow(false)).bottom, moved.bottom);
    CQN_Fader& fader = *bar.GetFader();
    int cx = 0, cy = 0;
    fader.GetFaderThumbRect(cx, cy);
    // The page of 25 over 101 positions is a share of about 24.75 %, applied to the fader's
    // present height. One pixel of tolerance allows for rounding.
    EXPECT_NEAR(cy, rig.ChildRect(&fader).Height() * 25.0 / 101.0, 1.0) << "a quarter of the grown track";

    // Init again deletes the children; the next creation makes them again.
    const HWND oldFader = fader.m_hWnd;
    bar.Init(QNSB_FLAG_USEQNCONTROLS | QNSB_FLAG_VERTICAL);
    EXPECT_EQ(bar.GetFader(), nullptr);
    EXPECT_FALSE(::IsWindow(oldFader));
    // The record asks for neither creating nor initialising, so the existing window is used with
    // the flags just given to Init. Its own flags of 0 have no say, or no child controls would be
    // made.
    tagsQNSBInitProperties again = rig.skin.Record(true, rig.rect, 0);
    again.options &= ~(QNSB_OPT_CREATE | QNSB_OPT_INIT);
    ASSERT_EQ(bar.CreateDefaultScrollBar(&rig.parent, 400, &again), 1);
    ASSERT_NE(bar.GetFader(), nullptr);
    // The record still carries the rectangle from before the move, yet the arrow stands at the
    // bar's present corner: the children are placed by the window and not by the record.
    EXPECT_EQ(rig.ChildRect(bar.GetArrow(true)).TopLeft(), moved.TopLeft());
}

// ---------------------------------------------------------------------------------------------
// Geometry on windows

TEST(ScrollBarGeometryOnWindows, ThicknessPlacementAndTheHostsRegion)
{
    // A native bar 12 wide whose children are 20 wide reports 20.
    BarSkin skin;
    valuetest::RecordingParent parent(0, 320, 240);
    CQN_ScrollBar vertical, horizontal;
    // The rectangle is 12 wide on purpose, thinner than the skin's 20 wide arrows, and the
    // horizontal bar below is 16 high, so that the native thickness and the children's can be told
    // apart.
    tagsQNSBInitProperties v = skin.Record(true, CRect(200, 10, 212, 150), QNSB_FLAG_USEQNCONTROLS);
    tagsQNSBInitProperties h = skin.Record(false, CRect(10, 200, 150, 216), QNSB_FLAG_USEQNCONTROLS);
    ASSERT_EQ(vertical.CreateDefaultScrollBar(&parent, 400, &v), 1);
    ASSERT_EQ(horizontal.CreateDefaultScrollBar(&parent, 401, &h), 1);
    CRect r;
    vertical.GetWindowRect(&r);
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 140);
    horizontal.GetWindowRect(&r);
    EXPECT_EQ(r.Height(), 20);
    EXPECT_EQ(r.Width(), 140);

    // The area is both input and output. The vertical bar takes 20 from the right and the
    // horizontal one 20 from the bottom, which leaves (10, 10, 190, 110) for the content; the
    // corner of 20 by 20 belongs to neither bar.
    RECT area = {10, 10, 210, 130};
    EXPECT_TRUE(CQN_ScrollBar::PlaceScrollBars(&horizontal, &vertical, &area));
    EXPECT_EQ(CRect(area), CRect(10, 10, 190, 110));
    auto inParent = [&](CWnd& w) {
        CRect c;
        // Qualified with CWnd to get the window's real rectangle. The bar's own GetWindowRect
        // reports the children's thickness and would hide a native window that was not resized.
        w.CWnd::GetWindowRect(&c);
        parent.ScreenToClient(&c);
        return c;
    };
    EXPECT_EQ(inParent(horizontal), CRect(10, 110, 190, 130));
    EXPECT_EQ(inParent(vertical), CRect(190, 10, 210, 110));
    EXPECT_EQ(inParent(*vertical.GetArrow(false)), CRect(190, 90, 210, 110)) << "the children followed";
    // Along the bar the fader runs between the 20 wide arrows, from 10 + 20 to 190 - 20. Across it
    // the fader remains 16 high, as the bar was when created, although the bar's window is now 20
    // high.
    EXPECT_EQ(inParent(*horizontal.GetFader()), CRect(30, 110, 170, 126)) << "it keeps its height";
    EXPECT_FALSE(CQN_ScrollBar::PlaceScrollBars(&horizontal, &vertical, nullptr));
    RECT untouched = area;
    // With no bar at all there is nothing to place, and the call reports failure.
    EXPECT_FALSE(CQN_ScrollBar::PlaceScrollBars(nullptr, nullptr, &untouched));

    // The host's region: its client rectangle widened by the margins, some of them left out.
    CWnd host;
    // A plain child without a border, so its client rectangle is the full 100 by 50 and the
    // expected boxes can be worked out from that.
    ASSERT_TRUE(host.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, CRect(20, 20, 120, 70), &parent, 402));
    const RECT margins = {2, 3, 4, 5};
    // With left 2, top 3, right 4 and bottom 5, type 2 takes all margins: 100 + 2 + 4 by 50 + 3 +
    // 5. Type 0 leaves out the bottom, type 1 the right, and type 3 both, which gives 102 by 53.
    const CRect expected[] = {CRect(0, 0, 106, 53), CRect(0, 0, 102, 58), CRect(0, 0, 106, 58), CRect(0, 0, 102, 53)};
    for (int type = 0; type < 4; ++type)
    {
        ASSERT_TRUE(CQN_ScrollBar::SetHostWindowRgn(&host, type, &margins));
        CRgn read;
        // GetWindowRgn copies into a region that must exist already, so an empty one is created
        // first.
        read.CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(::GetWindowRgn(host.m_hWnd, static_cast<HRGN>(read.GetSafeHandle())), ERROR);
        CRect box;
        read.GetRgnBox(&box);
        EXPECT_EQ(box, expected[type]) << "type " << type;
    }
    EXPECT_FALSE(CQN_ScrollBar::SetHostWindowRgn(nullptr, 0, &margins));
    EXPECT_FALSE(CQN_ScrollBar::SetHostWindowRgn(&host, 0, nullptr));
    CWnd windowless;
    EXPECT_FALSE(CQN_ScrollBar::SetHostWindowRgn(&windowless, 0, &margins));
}

// ---------------------------------------------------------------------------------------------
// Lifetime

TEST(ScrollBarLifetime, ManyBarsLeaveNothingBehindWhicheverGoesFirst)
{
    BarSkin skin;
    valuetest::RecordingParent shared(0, 320, 240);
    // One bar's life from creation to deletion, run both for warming up and for counting. The
    // index picks the case: even bars are vertical, odd ones horizontal, and an index ending in 9
    // takes the path where the parent dies first.
    auto life = [&](int i) {
        const bool vertical = i % 2 == 0;
        const CRect rect = vertical ? CRect(30, 30, 50, 190) : CRect(30, 30, 230, 50);
        tagsQNSBInitProperties record =
            skin.Record(vertical, rect, QNSB_FLAG_USEQNCONTROLS | QNSB_FLAG_DYNAMICHIDE, true, true);
        if (i % 10 == 9)
        {
            // The dialog goes first; deleting the bar afterwards touches no window that is gone.
            auto parent = std::make_unique<valuetest::RecordingParent>(0, 320, 240);
            auto bar = std::make_unique<CQN_ScrollBar>();
            bar->CreateDefaultScrollBar(parent.get(), 400, &record);
            // Destroying the parent also destroys the bar's window and its children, while the
            // bar's C++ object lives on. Its destructor then runs with those windows already gone.
            parent->DestroyWindow();
            bar.reset();
            return;
        }
        CQN_ScrollBar bar;
        bar.CreateDefaultScrollBar(&shared, 400, &record);
        SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL, 0, 100, 10, 30, 0};
        bar.SetScrollInfo(&info);
        bar.GetFader()->SetThumbPos(20, 1, 0);
        Click(*bar.GetArrow(true));
        // A page of 200 covers the whole range, so the dynamic hiding is exercised too before the
        // bar goes out of scope, ahead of the shared parent.
        info.nPage = 200;
        bar.SetScrollInfo(&info);
        shared.UpdateWindow();
    };
    // A few lives come before the baseline, so that whatever is set up once on first use is
    // already counted in it and does not look like a leak.
    for (int i = 0; i < 8; ++i)
        life(i);
    // Pending messages are worked off before both counts, so that the two are taken in the same
    // state.
    qntest::PumpMessages(0);
    const AFX_GDI_COUNTS gdi = AfxGetGdiObjectCounts();
    const DWORD handles = qntest::ProcessHandleCount();
    const int windows = qntest::ThreadWindowCount();
    // The counts must come back exactly, so a leak shows after one bar; 300 bars with their five
    // children (each about 35 ms here) keep the test short.
    for (int i = 0; i < 300; ++i)
        life(i);
    qntest::PumpMessages(0);
    const AFX_GDI_COUNTS after = AfxGetGdiObjectCounts();
    EXPECT_EQ(after.nPens, gdi.nPens);
    EXPECT_EQ(after.nBrushes, gdi.nBrushes);
    EXPECT_EQ(after.nBitmaps, gdi.nBitmaps);
    EXPECT_EQ(after.nRegions, gdi.nRegions);
    EXPECT_EQ(after.nDCs, gdi.nDCs);
    EXPECT_EQ(after.nOthers, gdi.nOthers);
    EXPECT_EQ(qntest::ProcessHandleCount(), handles);
    EXPECT_EQ(qntest::ThreadWindowCount(), windows);
}

TEST(ScrollBarLifetime, AnOwnerMayDeleteTheBarFromItsScrollMessage)
{
    BarSkin skin;
    valuetest::RecordingParent parent(0, 320, 240);
    auto* bar = new CQN_ScrollBar;
    tagsQNSBInitProperties record = skin.Record(true, CRect(30, 30, 50, 190), QNSB_FLAG_USEQNCONTROLS);
    ASSERT_EQ(bar->CreateDefaultScrollBar(&parent, 400, &record), 1);
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL, 0, 100, 10, 50, 0};
    bar->SetScrollInfo(&info);
    // The handle is kept separately because the bar object is gone by the time the checks need it:
    // the handler compares messages with it, and the last check asks whether the window still
    // exists.
    const HWND window = bar->m_hWnd;
    bool deleted = false;
    parent.onMessage = [&](const valuetest::Message& m) {
        // The fader's messages reach the same parent, so the handler looks for the bar's window in
        // lParam. The flag is set before the delete, so a further message arriving during or after
        // it cannot delete the bar twice.
        if (m.message == WM_VSCROLL && m.lParam == reinterpret_cast<LPARAM>(window) && !deleted)
        {
            deleted = true;
            delete bar;
        }
    };
    Click(*bar->GetArrow(true));
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(::IsWindow(window));
}
