// The list box's selection, check boxes and keys on a real control: clicks by selection type and
// modifier, the second-click timer, double clicks, link between selection and check boxes, smart
// checking, clearing checks and key navigation.
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ListboxTestSupport.h"
#include "QnTestModifiers.h"
#include "QnTestWindow.h"

using namespace treelisttest;

namespace
{
// Counts the WM_COMMAND messages the parent has received from this list box with one notification
// code. The code sits in the high word of wParam and the control id in the low word. The log keeps
// growing, so tests clear it before the action they measure.
int Commands(const CDrainWindow& drain, UINT code)
{
    return static_cast<int>(std::count_if(drain.messages.begin(), drain.messages.end(), [code](const auto& m) {
        return m.message == WM_COMMAND && HIWORD(m.wParam) == code && LOWORD(m.wParam) == kListboxId;
    }));
}

// Opens the hooks to the tests and records the two empty ones.
class CTestListbox : public CQN_QNTLCBaseListbox
{
  public:
    using CQN_QNTLCBaseListbox::OnLButtonDown;
    using CQN_QNTLCBaseListbox::OnLButtonUp;
    using CQN_QNTLCBaseListbox::OnQNTLC_Msg;
    using CQN_QNTLCBaseListbox::SelectQntlcViewItemGroup;
    using CQN_QNTLCBaseListbox::SelectQntlcViewSingleItem;

    // One firing of the second-click timer: the item and the point handed to the hook, which is in
    // screen coordinates.
    struct SecondClick
    {
        CQN_QNTLCViewItem* item;
        POINT point;
    };
    std::vector<SecondClick> secondClicks;
    std::vector<CQN_QNTLCViewItem*> stateChanges;
    // Items whose check box must not change. CanCheckItem below looks them up, so a test protects
    // an item by inserting it here.
    std::set<CQN_QNTLCViewItem*> protectedItems;

  protected:
    void SecondClickOnItem(CQN_QNTLCViewItem* item, POINT screenPoint) override
    {
        secondClicks.push_back({item, screenPoint});
    }
    // Logs one entry per call, so a test can count how many items really changed state.
    void OnItemStateChanged(CQN_QNTLCViewItem* item) override { stateChanges.push_back(item); }
    BOOL CanCheckItem(CQN_QNTLCViewItem* item) override
    {
        // A null item is refused as well, before the set is searched.
        return item && protectedItems.count(item) == 0;
    }
};

// The shared recorder, plus the arguments these tests read.
class CSelectionListener : public CRecordingListboxListener
{
  public:
    void qnqntlclbSelChange(const CQN_Sender* s, UINT reason) override
    {
        // Stored before the base class runs. The hook is called from the recorder, so a hook that
        // selects again finds the outer reason already in the list.
        reasons.push_back(reason);
        CRecordingListboxListener::qnqntlclbSelChange(s, reason);
    }
    void qnqntlclbItemSelectionChanged(const CQN_Sender* s, CQN_QNTLCViewItem* item, UINT select, int extend) override
    {
        lastSelect = select;
        CRecordingListboxListener::qnqntlclbItemSelectionChanged(s, item, select, extend);
    }
    void qnqntlclbItemChecked(const CQN_Sender* s, CQN_QNTLCViewItem* item, UINT check, int smart) override
    {
        lastSmart = smart;
        CRecordingListboxListener::qnqntlclbItemChecked(s, item, check, smart);
    }
    // The items of the calls of one callback, in order.
    std::vector<const void*> Items(const std::string& name) const
    {
        // The entry is null for a call that carried no item, as with a double click on empty
        // space, so positions still match the order of the calls.
        std::vector<const void*> found;
        for (const Call& call : calls)
        {
            if (call.name == name)
                found.push_back(call.item);
        }
        return found;
    }

    std::vector<UINT> reasons;
    UINT lastSelect = 0;
    // Starts at -1, which is neither off nor on, so a test expecting 1 cannot pass unless the
    // callback has arrived.
    int lastSmart = -1;
};

// a; b (b1, b2; collapsed); c; d; e.
class SelectionFixture : public ListboxFixtureT<CTestListbox>
{
  public:
    // With build false the tree stays empty, for tests that add their own items. Multiple
    // selection and the listener are set up in both cases.
    explicit SelectionFixture(bool build = true)
    {
        listbox.EnableMultiselection(TRUE);
        listbox.registerListener(&listener, 0);
        if (!build)
            return;
        for (const char* name : {"a", "b", "c", "d", "e"})
            Add(name);
        // The children come after the top-level items because a parent is named by an item that
        // must already exist.
        Add("b1", "b");
        Add("b2", "b");
        // Collapsed from the start, so b1 and b2 exist and can be selected but have no row on
        // screen.
        View().ExpandItem(items.at("b"), 0, 0);
    }
    // The listener is a member of this class while the list box belongs to the base, so the
    // listener is destroyed first. Without this line the list box would be left holding a dead
    // pointer during its own teardown.
    ~SelectionFixture() { listbox.unregisterListener(&listener); }
    // The list box has the address of this object's listener, which a copy would not share.
    SelectionFixture(const SelectionFixture&) = delete;
    SelectionFixture& operator=(const SelectionFixture&) = delete;

    // Names of the items in a state, at every level in pre-order, joined with commas.
    std::string Names(const std::function<bool(CQN_QNTLCViewItem*)>& in)
    {
        // The walk also enters collapsed branches, so a selected b1 shows up even while b is
        // closed. With a and b1 matching, the result is "a,b1"; with no match it is empty.
        std::string names;
        for (CQN_QNTLCViewItem* at = View().GetFirstItem(nullptr); at; at = View().GetNextItem(at))
        {
            if (!in(at))
                continue;
            if (!names.empty())
                names += ',';
            names += static_cast<const char*>(at->GetItemName());
        }
        return names;
    }
    std::string Selected()
    {
        return Names([this](CQN_QNTLCViewItem* at) { return View().GetSel(at) != 0; });
    }
    std::string Checked()
    {
        return Names([this](CQN_QNTLCViewItem* at) { return View().GetItemCheck(at) != 0; });
    }
    std::string Mixed()
    {
        return Names([this](CQN_QNTLCViewItem* at) { return View().GetItemIndeterminate(at) != 0; });
    }

    // Selects exactly the named items ("a,c") and makes one of them the view's current item.
    void Preselect(const std::string& names, const std::string& current)
    {
        // A null item clears the old selection. The calls go to the view and not to the list box,
        // so the list box's own click logic is not involved in the setup.
        View().SelectItem(nullptr, 0, 0);
        size_t start = 0;
        while (start < names.size())
        {
            const size_t comma = names.find(',', start);
            // For "a,c" the first pass finds the comma at 1, takes "a" and moves to 2. The second
            // finds no comma, takes "c" and sets start to the length 3, which ends the loop.
            const std::string name = names.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            // The last argument extends the selection, so names taken earlier stay selected. An
            // unknown name throws from at().
            View().SelectItem(items.at(name), 1, 1);
            start = comma == std::string::npos ? names.size() : comma + 1;
        }
        // Set last, so that the current item is the requested one whatever the selecting above did
        // to it. An empty name leaves the view without a current item.
        View().SetCurSelItem(current.empty() ? nullptr : items.at(current)->GetViewAnchor());
    }

    // The middle of an item's row in the control's client coordinates.
    CPoint RowPoint(CQN_QNTLCViewItem* item)
    {
        // Needs an item that is shown: a child in a collapsed branch has no row to aim at. The
        // tests expand the branch first or stay on the top level.
        RECT rect{};
        View().GetItemRect(item, &rect);
        return CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }

    CSelectionListener listener;
};

// Asking stops the timer, so a second question gives false. The tests use this on purpose to leave
// no timer behind for the next step.
bool TimerRunning(HWND window, UINT_PTR id)
{
    // KillTimer answers whether there was one; a running timer is started again afterwards by the
    // caller's next action only, so the tests ask last.
    return ::KillTimer(window, id) != FALSE;
}
} // namespace

// Each row sets up a selection, presses and releases on one item with given modifiers, and checks
// the selection after each half of the click.
TEST(TreeListListboxSelection, ClicksFollowTheSelectionTypeAndTheModifiers)
{
    struct Row
    {
        const char* what;
        TQNTLCListboxSelectionType type;
        const char* before;
        const char* current;
        const char* clicked;
        bool shift;
        bool ctrl;
        // Checked between press and release, because part of the work waits for the release. With
        // "a,c" selected, a plain press on c leaves both so that they can be dragged, and the
        // release narrows the selection to c.
        const char* afterPress;
        const char* afterRelease;
        // The sum over both halves. It can be 0 although the selection shrank, as in the row where
        // the release reduces "a,c" to c.
        int selChanges; // LBN_SELCHANGE to the parent over press and release
        bool secondClick;
    };
    // The shift rows show both directions. From current a to a press on d the range is a to d.
    // From current e to a press on c it is c to e, and the selected a outside it is dropped.
    const Row rows[] = {
        {"press selects an unselected item alone", eQNTLCListboxSelectList, "a", "a", "c", false, false, "c", "c", 1,
         false},
        {"a multiple selection stays for a drag until the release", eQNTLCListboxSelectList, "a,c", "a", "c", false,
         false, "a,c", "c", 0, false},
        {"release on the only selected item starts the second click", eQNTLCListboxSelectList, "c", "c", "c", false,
         false, "c", "c", 0, true},
        {"ctrl-press adds", eQNTLCListboxSelectList, "a", "a", "c", false, true, "a,c", "a,c", 1, false},
        {"ctrl-release takes a selected item out", eQNTLCListboxSelectList, "a,c", "a", "c", false, true, "a,c", "a",
         1, false},
        {"shift-press selects down to the current item", eQNTLCListboxSelectList, "a", "a", "d", true, false,
         "a,b,c,d", "a,b,c,d", 1, false},
        {"shift-press upward drops what lies outside", eQNTLCListboxSelectList, "a,e", "e", "c", true, false, "c,d,e",
         "c,d,e", 1, false},
        {"shift-release on a selected item keeps the range", eQNTLCListboxSelectList, "a,b,c", "a", "c", true, false,
         "a,b,c", "a,b,c", 1, false},
        {"type 1 toggles on and keeps the others", eQNTLCListboxSelectToggle, "a", "a", "c", false, false, "a,c",
         "a,c", 1, false},
        {"type 1 toggles off", eQNTLCListboxSelectToggle, "a,c", "a", "c", false, false, "a", "a", 1, false},
        {"type 1 alone starts the second click", eQNTLCListboxSelectToggle, "", "", "c", false, false, "c", "c", 1,
         true},
        {"type 1 ignores ctrl", eQNTLCListboxSelectToggle, "a,c", "a", "a", false, true, "c", "c", 1, false},
        {"type 2 never selects", eQNTLCListboxSelectNone, "a", "a", "c", false, false, "a", "a", 0, false},
        {"type 2 never selects with shift", eQNTLCListboxSelectNone, "a", "a", "d", true, false, "a", "a", 0, false},
        {"type 2 still starts the second click", eQNTLCListboxSelectNone, "c", "c", "c", false, false, "c", "c", 0,
         true},
    };
    // One fixture serves all rows, so each pass has to set the type, selection, current item and
    // logs anew.
    SelectionFixture f;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        f.listbox.SetSelectionType(row.type);
        f.Preselect(row.before, row.current);
        // Cleared after the preselection, so that messages caused by the setup are not counted as
        // part of the click.
        f.drain.messages.clear();
        f.listener.calls.clear();
        CQN_QNTLCViewItem* item = f[row.clicked];
        CPoint point = f.RowPoint(item);
        {
            // The modifiers cover press and release alike, since ctrl on a selected item acts on
            // the release. The block ends their lifetime before the counts are read.
            qntest::Modifiers modifiers(row.ctrl, row.shift);
            f.listbox.OnLButtonDown(&point, item);
            EXPECT_EQ(f.Selected(), row.afterPress);
            f.listbox.OnLButtonUp(&point, item);
            EXPECT_EQ(f.Selected(), row.afterRelease);
        }
        EXPECT_EQ(Commands(f.drain, LBN_SELCHANGE), row.selChanges);
        // Asked last, as this also kills the timer and keeps it from firing in the next row.
        EXPECT_EQ(TimerRunning(f.listbox.m_hWnd, CQN_QNTLCBaseListbox::SECOND_CLICK_TIMER), row.secondClick);
        EXPECT_EQ(f.listener.Count("LButtonDown"), 1);
        EXPECT_EQ(f.listener.Count("LButtonUp"), 1);
    }
}

TEST(TreeListListboxSelection, ShiftRangeFollowsDisplayOrderAndSkipsCollapsedBranches)
{
    SelectionFixture f;
    // Opened so that b1 and b2 have rows and thus belong to the display order.
    f.View().ExpandItem(f["b"], 1, 0);
    f.Preselect("e", "e");
    qntest::Modifiers modifiers(false, true);
    CPoint point = f.RowPoint(f["a"]);
    // The range runs upward from the current item e to a and takes in every displayed row between
    // them.
    f.listbox.OnLButtonDown(&point, f["a"]);
    EXPECT_EQ(f.Selected(), "a,b,b1,b2,c,d,e");

    // Collapsed again, the children are outside the range and lose their selection.
    f.View().ExpandItem(f["b"], 0, 0);
    // Here b1 is selected while hidden, and d is both selected and current.
    f.Preselect("b1,d", "d");
    EXPECT_EQ(f.listbox.SelectQntlcViewItemGroup(f["b"], f["d"]), 1);
    EXPECT_EQ(f.Selected(), "b,b1,c,d"); // b1 is not walked, so it keeps what it had
    // The same item at both ends selects it alone.
    f.listbox.SelectQntlcViewItemGroup(f["c"], f["c"]);
    // The visible b and d are dropped, but the hidden b1 is again passed over and stays selected.
    EXPECT_EQ(f.Selected(), "b1,c");
    EXPECT_EQ(f.View().GetCurSelItem(), f["c"]);
}

TEST(TreeListListboxSelection, EmptySpaceDeselectsAndOneActionRaisesOneSelChange)
{
    SelectionFixture f;
    f.Preselect("a,c", "a");
    f.drain.messages.clear();
    CRect window;
    f.View().GetWindowRect(&window);
    // Lies below the last row, so no item is hit. That matches the null item passed to both
    // handlers.
    CPoint empty(150, 380); // below the five rows, inside the window
    f.listbox.OnLButtonDown(&empty, nullptr);
    f.listbox.OnLButtonUp(&empty, nullptr);
    EXPECT_EQ(f.Selected(), "");
    // The press and the release together tell the parent once, not once each.
    EXPECT_EQ(Commands(f.drain, LBN_SELCHANGE), 1);

    // The tree list reports its own selection change during the call: still one notification.
    f.listener.reasons.clear();
    // A listener would count two here if the view's own report and the list box's notification
    // both got through.
    f.listbox.SelectQntlcViewSingleItem(f["d"], 1, 0);
    EXPECT_EQ(f.Selected(), "d");
    EXPECT_EQ(f.listener.reasons.size(), 1u);

    // A SelChange listener that selects again gets no nested SelChange.
    f.listener.reasons.clear();
    // The inner call changes the selection but raises no second SelChange, which is also what
    // keeps this hook from running itself again.
    f.listener.hook = [&f](const std::string& name) {
        if (name == "SelChange")
            f.listbox.SelectQntlcViewSingleItem(f["e"], 1, 0);
    };
    f.listbox.SelectQntlcViewSingleItem(f["c"], 1, 0);
    f.listener.hook = nullptr;
    // The inner selection wins, as it was made after the outer one had taken effect.
    EXPECT_EQ(f.Selected(), "e");
    EXPECT_EQ(f.listener.reasons.size(), 1u);
}

// Two events are compared: ItemSelected comes with every SelectItem call, ItemSelectionChanged
// just when the item's state differs afterwards.
TEST(TreeListListboxSelection, SelectionEventsReportEveryCallAndOnlyRealChanges)
{
    SelectionFixture f;
    f.Preselect("a", "a");
    f.listener.calls.clear();
    f.listbox.SelectItem(f["a"], 1, 1); // already selected
    f.listbox.SelectItem(f["c"], 1, 1);
    EXPECT_EQ(f.listener.Count("ItemSelected"), 2);
    // The first call found a already selected, so c is the sole entry.
    EXPECT_EQ(f.listener.Items("ItemSelectionChanged"), std::vector<const void*>{f["c"]});
    EXPECT_EQ(f.listener.lastSelect, 1u);

    // The index counts hidden items too: 0 is a, 1 is b and 2 is b1, although b is collapsed. On
    // success the index itself comes back.
    EXPECT_EQ(f.listbox.SetSel(2, 1, 0), 2); // pre-order: a, b, b1
    EXPECT_EQ(f.Selected(), "b1");
    // An index past the last item gives -1.
    EXPECT_EQ(f.listbox.SetSel(99, 1, 0), -1);
}

TEST(TreeListListboxSelection, SecondClickTimerFiresAfterTheDoubleClickTimeAndIsKilledByOtherClicks)
{
    SelectionFixture f;
    CQN_QNTLCViewItem* c = f["c"];
    // Arms the timer with a release alone. That is enough because c is already the one selected
    // item, which is the condition for a second click.
    auto plainRelease = [&] {
        f.Preselect("c", "c");
        CPoint point = f.RowPoint(c);
        f.listbox.OnLButtonUp(&point, c);
    };

    plainRelease();
    CPoint expected = f.RowPoint(c);
    // The hook reports a screen point, so the row's client point has to be converted before the
    // comparison.
    f.View().ClientToScreen(&expected);
    const DWORD start = ::GetTickCount();
    // The timer message needs a running message loop to be delivered. An assertion, because the
    // code below reads the first entry.
    ASSERT_TRUE(qntest::PumpUntil([&] { return !f.listbox.secondClicks.empty(); }, 5000));
    // Unsigned subtraction, so the difference is right even if the tick count wraps between the
    // two reads.
    const DWORD elapsed = ::GetTickCount() - start;
    // A timer never fires early: the plain double-click time would fire 200 ms sooner.
    EXPECT_GE(elapsed, ::GetDoubleClickTime() + 150);
    ASSERT_EQ(f.listbox.secondClicks.size(), 1u);
    EXPECT_EQ(f.listbox.secondClicks[0].item, c);
    EXPECT_EQ(f.listbox.secondClicks[0].point.x, expected.x);
    EXPECT_EQ(f.listbox.secondClicks[0].point.y, expected.y);
    EXPECT_FALSE(TimerRunning(f.listbox.m_hWnd, CQN_QNTLCBaseListbox::SECOND_CLICK_TIMER)) << "killed when it fired";

    TLCNINFO info{sizeof(TLCNINFO), 0, 0, {0, 0}, nullptr, 0};
    CPoint screen = f.RowPoint(c);
    f.View().ClientToScreen(&screen);
    info.point = screen;
    // A press on the selected item itself, so that no drag is refused afterwards.
    QNTreeElement* pressed[] = {c->GetViewAnchor()};
    TLCNINFO press{sizeof(TLCNINFO), 0, 1, screen, pressed, 0};
    // Every entry is an action that must cancel a pending second click, so that it does not fire
    // on top of the new action.
    const struct
    {
        const char* what;
        std::function<void()> kill;
    } killers[] = {
        {"double click", [&] { f.listbox.OnQNTLC_Msg(TLCN_LBUTTONDBLCLK, reinterpret_cast<LPARAM>(&info)); }},
        {"right press", [&] { f.listbox.OnQNTLC_Msg(TLCN_RBUTTONDOWN, reinterpret_cast<LPARAM>(&info)); }},
        {"activation", [&] { f.listbox.SetActivated(1); }},
        {"left press", [&] { f.listbox.OnQNTLC_Msg(TLCN_LBUTTONDOWN, reinterpret_cast<LPARAM>(&press)); }},
    };
    for (const auto& killer : killers)
    {
        SCOPED_TRACE(killer.what);
        // Arms the timer again for each action, since the question at the end of the previous pass
        // found it gone.
        plainRelease();
        killer.kill();
        EXPECT_FALSE(TimerRunning(f.listbox.m_hWnd, CQN_QNTLCBaseListbox::SECOND_CLICK_TIMER));
    }
    // The one entry is the firing from the first part of the test.
    EXPECT_EQ(f.listbox.secondClicks.size(), 1u);
}

TEST(TreeListListboxSelection, DoubleClickFindsTheItemByElementOrByPoint)
{
    SelectionFixture f;
    QNTreeElement* elements[] = {f["c"]->GetViewAnchor()};
    // The point lies off the row on purpose, so c can be found just through the element.
    TLCNINFO byElement{sizeof(TLCNINFO), TLCNINFO_FLAG_DBLCLK, 1, {-1, -1}, elements, 0};
    f.listbox.OnQNTLC_Msg(TLCN_LBUTTONDBLCLK, reinterpret_cast<LPARAM>(&byElement));
    CPoint over = f.RowPoint(f["d"]);
    f.View().ClientToScreen(&over);
    // No element this time, so d has to be found from the screen point.
    TLCNINFO byPoint{sizeof(TLCNINFO), TLCNINFO_FLAG_DBLCLK, 0, over, nullptr, 0};
    f.listbox.OnQNTLC_Msg(TLCN_LBUTTONDBLCLK, reinterpret_cast<LPARAM>(&byPoint));
    // Neither an element nor a point over the control: the listener is still told, with a null
    // item.
    TLCNINFO empty{sizeof(TLCNINFO), TLCNINFO_FLAG_DBLCLK, 0, {-5000, -5000}, nullptr, 0};
    f.listbox.OnQNTLC_Msg(TLCN_LBUTTONDBLCLK, reinterpret_cast<LPARAM>(&empty));
    // The command for the parent is posted, not sent, so it arrives only once messages are pumped.
    qntest::PumpMessages(50);
    const std::vector<const void*> expected{f["c"], f["d"], nullptr};
    EXPECT_EQ(f.listener.Items("LButtonDblClk"), expected);
    // Posted for items only.
    EXPECT_EQ(Commands(f.drain, LBN_DBLCLK), 2);
}

TEST(TreeListListboxSelection, LinkedSelectionAndCheckBoxesFollowEachOther)
{
    SelectionFixture f;
    // The list box gets the bare pointer, so the images have to stay alive here through all the
    // clicks below.
    auto images = SolidImages(10, {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)});
    f.listbox.EnableCheckboxes(1, images.get(), eQNTLCViewList, POINT{2, 2}, eQNTLCAnchorLeftCentre);
    f.Preselect("a,c", "a");
    // Switching the link on copies the present selection into the check boxes at once.
    f.listbox.LinkSelectionAndCheck(1);
    EXPECT_EQ(f.Checked(), "a,c");

    // A plain SelectItem unchecks everything first.
    f.listbox.SelectItem(f["d"], 1, 0);
    EXPECT_EQ(f.Selected(), "d");
    // The old checks on a and c went together with their selection.
    EXPECT_EQ(f.Checked(), "d");

    // Checking an item's box selects it.
    CQN_QNTLCViewItem* b = f["b"];
    RECT row{};
    f.View().GetItemRect(b, &row);
    // A negative x means "not found yet" and also stops the scan below after the first hit.
    CPoint box(-1, -1);
    // Walks along the middle of the row pixel by pixel and asks the view about each point, so the
    // test does not depend on where the box is drawn.
    for (int x = row.left; x < row.right && box.x < 0; ++x)
    {
        if (f.View().ClickOnCheckbox(b, POINT{x, (row.top + row.bottom) / 2}))
            box = CPoint(x, (row.top + row.bottom) / 2);
    }
    ASSERT_GE(box.x, 0) << "no check box in b's row";
    f.drain.messages.clear();
    // The release does the checking, so no press is needed.
    f.listbox.OnLButtonUp(&box, b);
    EXPECT_EQ(f.Checked(), "b,d");
    // The box adds b to the selection and keeps d, unlike a plain click on the row.
    EXPECT_EQ(f.Selected(), "b,d");
    EXPECT_EQ(f.View().GetCurSelItem(), b);
    EXPECT_EQ(Commands(f.drain, LBN_SELCHANGE), 1);

    // Without the link a click on the box checks only.
    f.listbox.LinkSelectionAndCheck(0);
    // The second click on the same box takes the check off again. With the link off, b remains
    // selected.
    f.listbox.OnLButtonUp(&box, b);
    EXPECT_EQ(f.Checked(), "d");
    EXPECT_EQ(f.Selected(), "b,d");
}

TEST(TreeListListboxSelection, SmartCheckingChecksAncestorsAndMarksMixedParents)
{
    // p (p1, p2 (q1, q2)); r.
    SelectionFixture f(false);
    // Parents stand before their children in this list, because each item is attached to one that
    // has already been added.
    for (const auto& [name, parent] : std::vector<std::pair<const char*, const char*>>{
             {"p", nullptr}, {"p1", "p"}, {"p2", "p"}, {"q1", "p2"}, {"q2", "p2"}, {"r", nullptr}})
        f.Add(name, parent);
    f.listbox.EnableSmartChecking(1);

    // The steps build on each other and cannot be reordered: each starts from the checks the
    // previous one left.
    const struct
    {
        const char* what;
        const char* item;
        int check;
        int withChildren;
        const char* checked;
        const char* mixed;
    } steps[] = {
        {"a leaf checks its ancestors, mixed while a sibling is unchecked", "q1", 1, 0, "p,p2,q1", "p,p2"},
        {"the second child completes its parent", "q2", 1, 0, "p,p2,q1,q2", "p"},
        {"unchecking one child leaves the parent checked and mixed", "q1", 0, 0, "p,p2,q2", "p,p2"},
        {"unchecking the last child unchecks the ancestors", "q2", 0, 0, "", ""},
        {"with children the whole branch, the parent complete", "p", 1, 1, "p,p1,p2,q1,q2", ""},
        {"unchecking with children clears the branch", "p", 0, 1, "", ""},
        {"a parent whose children are all unchecked cannot stay checked", "p2", 1, 0, "", ""},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        f.listbox.SetItemCheck(f[step.item], step.check, step.withChildren);
        EXPECT_EQ(f.Checked(), step.checked);
        EXPECT_EQ(f.Mixed(), step.mixed);
        // The callback also tells the listener whether smart checking was on.
        EXPECT_EQ(f.listener.lastSmart, 1);
    }

    // Checking a selected item checks every other selected item the same way.
    f.Preselect("p1,r", "p1");
    // The call names p1, but r is selected too and gets checked with it. The parent p follows p1
    // and is mixed, since p2 is unchecked.
    f.listbox.SetItemCheck(f["p1"], 1, 0);
    EXPECT_EQ(f.Checked(), "p,p1,r");
    EXPECT_EQ(f.Mixed(), "p");
    f.listbox.SetItemCheck(f["r"], 0, 0);
    f.listbox.SetItemCheck(f["p1"], 0, 0);
    // The selection is cleared as well. Otherwise checking r below would spread to p1, which is
    // not protected.
    f.Preselect("", "");
    ASSERT_EQ(f.Checked(), "");

    // A protected item stays as it is, and its listener still hears of the attempt.
    f.listbox.protectedItems.insert(f["r"]);
    f.listener.calls.clear();
    f.listbox.SetItemCheck(f["r"], 1, 0);
    EXPECT_EQ(f.Checked(), "");
    EXPECT_EQ(f.listener.Items("ItemChecked"), std::vector<const void*>{f["r"]});
}

TEST(TreeListListboxSelection, ClearingChecksReachesCollapsedBranchesButNotInvisibleItems)
{
    // Together with the e1 added next this gives two closed branches, one whose parent is
    // unchecked (b) and one whose parent is checked (e).
    SelectionFixture f;
    f.Add("e1", "e");
    f.View().ExpandItem(f["e"], 0, 0);
    for (const char* name : {"a", "b1", "c", "e", "e1"})
        f.listbox.SetItemCheck(f[name], 1, 0);
    f.listbox.SetItemInvisible(f["c"], 1, 0);
    // Smart checking is off here, so checking b1 leaves its parent b unchecked.
    ASSERT_EQ(f.Checked(), "a,b1,c,e,e1");
    // Forgets the changes made while checking, so the count below covers the clearing alone.
    f.listbox.stateChanges.clear();
    // A null item means all items, and they are cleared even though the check argument is 1.
    f.listbox.SetItemCheck(nullptr, 1, 0);
    EXPECT_EQ(f.Checked(), "c");
    // The four are a, b1, e and e1. The invisible c kept its check and reports no change.
    EXPECT_EQ(f.listbox.stateChanges.size(), 4u);
}

// Each row sets the view mode, the state of branch b and a starting item, sends one key and checks
// the result, the selection and the branch.
TEST(TreeListListboxSelection, KeysMoveTheSelectionByModeAndWalkTheTree)
{
    struct Row
    {
        const char* what;
        int mode;
        UINT key;
        bool shift;
        bool bExpanded;
        const char* from;
        // 1 when the list box used the key, 0 when it leaves the key to others. Return and delete
        // give 0 and change nothing.
        int result;
        const char* selected;
        bool bExpandedAfter;
    };
    // Left and right work on the tree in list mode: they close, open, or move to the parent or
    // first child. In the icon modes they step to the neighbouring item, so right on b selects c
    // and does not open b.
    const Row rows[] = {
        {"return is not eaten", eQNTLCViewList, VK_RETURN, false, false, "c", 0, "c", false},
        {"delete is not eaten", eQNTLCViewList, VK_DELETE, false, false, "c", 0, "c", false},
        {"down", eQNTLCViewList, VK_DOWN, false, false, "a", 1, "b", false},
        {"up", eQNTLCViewList, VK_UP, false, false, "c", 1, "b", false},
        {"shift-down extends", eQNTLCViewList, VK_DOWN, true, false, "c", 1, "c,d", false},
        {"home", eQNTLCViewList, VK_HOME, false, false, "d", 1, "a", false},
        {"end", eQNTLCViewList, VK_END, false, false, "b", 1, "e", false},
        {"left on a top-level leaf goes to the previous item", eQNTLCViewList, VK_LEFT, false, false, "c", 1, "b",
         false},
        {"left on an expanded folder collapses it", eQNTLCViewList, VK_LEFT, false, true, "b", 1, "b", false},
        {"left on a child selects the parent", eQNTLCViewList, VK_LEFT, false, true, "b2", 1, "b", true},
        {"right on a collapsed folder expands it", eQNTLCViewList, VK_RIGHT, false, false, "b", 1, "b", true},
        {"right on an expanded folder goes to its first child", eQNTLCViewList, VK_RIGHT, false, true, "b", 1, "b1",
         true},
        {"right in big icons is the next item", eQNTLCViewBigIcons, VK_RIGHT, false, false, "b", 1, "c", false},
        {"left in big icons is the previous item", eQNTLCViewBigIconsSmooth, VK_LEFT, false, false, "b", 1, "a",
         false},
        {"down in small icons is the next item", eQNTLCViewSmallIcons, VK_DOWN, false, false, "c", 1, "d", false},
    };
    SelectionFixture f;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        f.listbox.SetViewMode(row.mode);
        // Set for every row, because the keys of an earlier row may have opened or closed the
        // branch.
        f.View().ExpandItem(f["b"], row.bExpanded ? 1 : 0, 0);
        f.Preselect(row.from, row.from);
        // Lives until the end of the pass, so shift is in force while the key is handled.
        qntest::Modifiers modifiers(false, row.shift);
        EXPECT_EQ(f.listbox.EatKey(row.key, 1, 0, 0), row.result);
        EXPECT_EQ(f.Selected(), row.selected);
        EXPECT_EQ(f.View().IsExpanded(f["b"]) != 0, row.bExpandedAfter);
    }

    // Never created as a window. A key must then be passed over without touching a view.
    CQN_QNTLCBaseListbox unattached;
    EXPECT_EQ(unattached.EatKey(VK_DOWN, 1, 0, 0), 0);
}

TEST(TreeListListboxSelection, TheTreeListsSelectionChangesMoveTheCurrentItem)
{
    SelectionFixture f;
    // Moves the real mouse pointer, because the handler takes the item from the cursor's place and
    // the message carries just a reason. The pointer needs screen coordinates.
    auto cursorOver = [&f](const char* name) {
        CPoint point = f.RowPoint(f[name]);
        f.View().ClientToScreen(&point);
        ::SetCursorPos(point.x, point.y);
    };
    // In every row a and c are selected, a being the first. Reasons 4 and 2 look under the cursor:
    // over c they make c current, over the unselected d the choice falls back to a. Reason 1
    // ignores the cursor and takes a.
    const struct
    {
        const char* what;
        int reason;
        const char* cursor;
        const char* current;
        const char* expectedCurrent;
        int selChanges;
    } rows[] = {
        {"a right click makes the selected item under the cursor current and notifies", 4, "c", "a", "c", 1},
        {"a left release over an unselected item falls back to the first selected", 2, "d", "c", "a", 0},
        {"a left release over a selected item makes it current without notifying", 2, "c", "a", "c", 0},
        {"other reasons make the first selected item current", 1, "c", "c", "a", 0},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        f.Preselect("a,c", row.current);
        cursorOver(row.cursor);
        f.drain.messages.clear();
        f.listener.reasons.clear();
        // The reason travels directly in the message's parameter, with no structure behind it.
        f.listbox.OnQNTLC_Msg(TLCN_SELCHANGE, row.reason);
        EXPECT_EQ(f.View().GetCurSelItem(), f[row.expectedCurrent]);
        EXPECT_EQ(Commands(f.drain, LBN_SELCHANGE), row.selChanges);
        // The listeners hear of each change with its reason, also in the rows where the parent
        // gets no command.
        EXPECT_EQ(f.listener.reasons, std::vector<UINT>{static_cast<UINT>(row.reason)});
    }

    // With the link on, the check boxes follow a change the tree list made.
    f.listbox.LinkSelectionAndCheck(1);
    // Selected through the view after the link was switched on, so the check boxes have to wait
    // for the message below.
    f.Preselect("b,d", "d");
    f.listbox.OnQNTLC_Msg(TLCN_SELCHANGE, 1);
    EXPECT_EQ(f.Checked(), "b,d");
}

// Goes through real window messages, so the control's own hit testing and its notifications to the
// list box are covered too.
TEST(TreeListListboxSelection, ClicksOnTheControlSelectThroughTheListbox)
{
    SelectionFixture f;
    const HWND control = f.listbox.GetSafeHwnd();
    ASSERT_NE(control, nullptr);
    auto click = [&](const char* name, WPARAM keys) {
        const CPoint point = f.RowPoint(f[name]);
        // The modifier state is set beside the key flags in the message, so code that asks the
        // keyboard and code that reads wParam see the same thing.
        qntest::Modifiers modifiers((keys & MK_CONTROL) != 0, (keys & MK_SHIFT) != 0);
        ::SendMessage(control, WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(point.x, point.y));
        ::SendMessage(control, WM_LBUTTONUP, keys, MAKELPARAM(point.x, point.y));
    };
    const struct
    {
        const char* name;
        WPARAM keys;
        const char* selected;
    } clicks[] = {
        // Shift reaches from the last clicked item; Ctrl on a selected item takes it out on the release.
        {"c", 0, "c"}, {"e", MK_CONTROL, "c,e"}, {"a", MK_SHIFT, "a,b,c,d,e"}, {"b", MK_CONTROL, "a,c,d,e"},
        {"b", 0, "b"},
    };
    for (const auto& step : clicks)
    {
        SCOPED_TRACE(step.name);
        click(step.name, step.keys);
        EXPECT_EQ(f.Selected(), step.selected);
    }
    // One command for each of the five clicks. The log is not cleared between them, so this is the
    // total.
    EXPECT_EQ(Commands(f.drain, LBN_SELCHANGE), 5);
    // The last click was on an unselected item: no second click pending.
    EXPECT_FALSE(TimerRunning(f.listbox.m_hWnd, CQN_QNTLCBaseListbox::SECOND_CLICK_TIMER));
    // Now b is the one selected item, so the same plain click arms the timer.
    click("b", 0);
    // The question also kills the timer, so none is pending when the double click is sent.
    EXPECT_TRUE(TimerRunning(f.listbox.m_hWnd, CQN_QNTLCBaseListbox::SECOND_CLICK_TIMER));

    const CPoint point = f.RowPoint(f["b"]);
    ::SendMessage(control, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    // Lets the posted double-click command reach the parent before it is counted.
    qntest::PumpMessages(50);
    EXPECT_EQ(Commands(f.drain, LBN_DBLCLK), 1);
    EXPECT_EQ(f.listener.Items("LButtonDblClk"), std::vector<const void*>{f["b"]});
}
