// The list box's selection, check boxes and keys on a real control: clicks by selection type and
// modifier, the second-click timer, double clicks, link between selection and check boxes, smart
// checking, clearing checks and key navigation.
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "QN_QNTLCBaseListbox.h"
#include "QN_QNTLCBaseListboxListener.h"
#include "QnTestWindow.h"
#include "ViewTestSupport.h"

using namespace treelisttest;

namespace
{
constexpr UINT kListboxId = 77;

// A parent that records the list box's WM_COMMAND notifications.
class CCommandParent : public CWnd
{
  public:
    CCommandParent()
    {
        CreateEx(0, AfxRegisterWndClass(0), "list box parent", WS_POPUP | WS_VISIBLE, 20, 20, 320, 420, nullptr,
                 nullptr);
    }
    ~CCommandParent() override { DestroyWindow(); }
    int Count(UINT code) const
    {
        return static_cast<int>(std::count_if(commands.begin(), commands.end(), [code](const MSG& m) {
            return HIWORD(m.wParam) == code && LOWORD(m.wParam) == kListboxId;
        }));
    }
    std::vector<MSG> commands;

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND)
            commands.push_back(MSG{nullptr, message, wParam, lParam, 0, {0, 0}});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Opens the hooks to the tests and records the two empty ones.
class CTestListbox : public CQN_QNTLCBaseListbox
{
  public:
    using CQN_QNTLCBaseListbox::OnLButtonDown;
    using CQN_QNTLCBaseListbox::OnLButtonUp;
    using CQN_QNTLCBaseListbox::OnQNTLC_Msg;
    using CQN_QNTLCBaseListbox::SelectQntlcViewItemGroup;
    using CQN_QNTLCBaseListbox::SelectQntlcViewSingleItem;

    struct SecondClick
    {
        CQN_QNTLCViewItem* item;
        POINT point;
    };
    std::vector<SecondClick> secondClicks;
    std::vector<CQN_QNTLCViewItem*> stateChanges;
    std::set<CQN_QNTLCViewItem*> protectedItems;

  protected:
    void SecondClickOnItem(CQN_QNTLCViewItem* item, POINT screenPoint) override
    {
        secondClicks.push_back({item, screenPoint});
    }
    void OnItemStateChanged(CQN_QNTLCViewItem* item) override { stateChanges.push_back(item); }
    BOOL CanCheckItem(CQN_QNTLCViewItem* item) override
    {
        return item && protectedItems.count(item) == 0;
    }
};

class CRecordingListener : public CQN_QNTLCBaseListboxListener
{
  public:
    void qnqntlclbSelChange(const CQN_Sender*, UINT reason) override
    {
        selChanges.push_back(reason);
        if (onSelChange)
            onSelChange();
    }
    void qnqntlclbItemSelected(const CQN_Sender*, CQN_QNTLCViewItem*, UINT, int) override { ++itemSelected; }
    void qnqntlclbItemSelectionChanged(const CQN_Sender*, CQN_QNTLCViewItem* item, UINT select, int) override
    {
        selectionChanged.push_back({item, select});
    }
    void qnqntlclbItemChecked(const CQN_Sender*, CQN_QNTLCViewItem* item, UINT check, int smart) override
    {
        checked.push_back({item, check});
        lastSmart = smart;
    }
    void qnqntlclbLButtonDown(const CQN_Sender*, CPoint*, CQN_QNTLCViewItem*) override { ++buttonDowns; }
    void qnqntlclbLButtonUp(const CQN_Sender*, CPoint*, CQN_QNTLCViewItem*) override { ++buttonUps; }
    void qnqntlclbLButtonDblClk(const CQN_Sender*, CQN_QNTLCViewItem* item, const CPoint*) override
    {
        doubleClicked.push_back(item);
    }
    void qnqntlclbRemoveEntry(const CQN_Sender*, TLCNINFO* info) override
    {
        ++removeEntries;
        if (keepOnRemove && info)
            info->value |= TLCNINFO_FLAG_KEEP;
    }

    std::vector<UINT> selChanges;
    std::function<void()> onSelChange;
    int itemSelected = 0;
    std::vector<std::pair<CQN_QNTLCViewItem*, UINT>> selectionChanged;
    std::vector<std::pair<CQN_QNTLCViewItem*, UINT>> checked;
    int lastSmart = -1;
    int buttonDowns = 0;
    int buttonUps = 0;
    std::vector<CQN_QNTLCViewItem*> doubleClicked;
    int removeEntries = 0;
    bool keepOnRemove = false;
};

// Shift and Ctrl as GetKeyState reads them, for the life of the object.
class CModifiers
{
  public:
    CModifiers(bool shift, bool ctrl)
    {
        ::GetKeyboardState(m_saved);
        BYTE state[256];
        std::memcpy(state, m_saved, sizeof(state));
        state[VK_SHIFT] = state[VK_LSHIFT] = shift ? 0x80 : 0;
        state[VK_CONTROL] = state[VK_LCONTROL] = ctrl ? 0x80 : 0;
        ::SetKeyboardState(state);
    }
    ~CModifiers() { ::SetKeyboardState(m_saved); }
    CModifiers(const CModifiers&) = delete;
    CModifiers& operator=(const CModifiers&) = delete;

  private:
    BYTE m_saved[256];
};

// a; b (b1, b2; collapsed); c; d; e.
class ListboxFixture
{
  public:
    explicit ListboxFixture(bool build = true)
    {
        CCountingItem::Deleted().clear();
        lb.CreateWinStyle(&parent, kListboxId, CRect(0, 0, 300, 400), 0, 0, 0);
        lb.EnableMultiselection(TRUE);
        lb.registerListener(&listener, 0);
        if (!build)
            return;
        for (const char* name : {"a", "b", "c", "d", "e"})
            Add(name);
        Add("b1", "b");
        Add("b2", "b");
        View().ExpandItem(items.at("b"), 0, 0);
    }
    ~ListboxFixture()
    {
        lb.unregisterListener(&listener);
        lb.DestroyWindow();
    }
    ListboxFixture(const ListboxFixture&) = delete;
    ListboxFixture& operator=(const ListboxFixture&) = delete;

    CQN_QNTLCView& View() { return *lb.GetView(); }
    CQNTreeListBaseV1_19* Control() { return View().GetTreeListCtrl(); }

    CCountingItem* Add(const char* name, const char* parentName = nullptr)
    {
        auto* item = new CCountingItem(name);
        CQN_QNTLCViewItem* parentItem = parentName ? items.at(parentName) : nullptr;
        lb.InsertItem(item, parentItem, static_cast<CQN_QNTLCViewItem*>(nullptr));
        items[name] = item;
        return item;
    }
    CQN_QNTLCViewItem* operator[](const std::string& name) const { return items.at(name); }

    // Names of the items in a state, at every level in pre-order, joined with commas.
    std::string Names(const std::function<bool(CQN_QNTLCViewItem*)>& in)
    {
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
        View().SelectItem(nullptr, 0, 0);
        size_t start = 0;
        while (start < names.size())
        {
            const size_t comma = names.find(',', start);
            const std::string name = names.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            View().SelectItem(items.at(name), 1, 1);
            start = comma == std::string::npos ? names.size() : comma + 1;
        }
        View().SetCurSelItem(current.empty() ? nullptr : items.at(current)->GetViewAnchor());
    }

    // The middle of an item's row in the control's client coordinates.
    CPoint RowPoint(CQN_QNTLCViewItem* item)
    {
        RECT rect{};
        View().GetItemRect(item, &rect);
        return CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }

    CCommandParent parent;
    CTestListbox lb;
    CRecordingListener listener;
    std::map<std::string, CQN_QNTLCViewItem*> items;
};

bool TimerRunning(HWND window, UINT_PTR id)
{
    // KillTimer answers whether there was one; a running timer is started again afterwards by the
    // caller's next action only, so the tests ask last.
    return ::KillTimer(window, id) != FALSE;
}
} // namespace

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
        const char* afterPress;
        const char* afterRelease;
        int selChanges; // LBN_SELCHANGE to the parent over press and release
        bool secondClick;
    };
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
    ListboxFixture f;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        f.lb.SetSelectionType(row.type);
        f.Preselect(row.before, row.current);
        f.parent.commands.clear();
        f.listener.buttonDowns = f.listener.buttonUps = 0;
        CQN_QNTLCViewItem* item = f[row.clicked];
        CPoint point = f.RowPoint(item);
        {
            CModifiers modifiers(row.shift, row.ctrl);
            f.lb.OnLButtonDown(&point, item);
            EXPECT_EQ(f.Selected(), row.afterPress);
            f.lb.OnLButtonUp(&point, item);
            EXPECT_EQ(f.Selected(), row.afterRelease);
        }
        EXPECT_EQ(f.parent.Count(LBN_SELCHANGE), row.selChanges);
        EXPECT_EQ(TimerRunning(f.lb.m_hWnd, CQN_QNTLCBaseListbox::SECOND_CLICK_TIMER), row.secondClick);
        EXPECT_EQ(f.listener.buttonDowns, 1);
        EXPECT_EQ(f.listener.buttonUps, 1);
    }
}

TEST(TreeListListboxSelection, ShiftRangeFollowsDisplayOrderAndSkipsCollapsedBranches)
{
    ListboxFixture f;
    f.View().ExpandItem(f["b"], 1, 0);
    f.Preselect("e", "e");
    CModifiers modifiers(true, false);
    CPoint point = f.RowPoint(f["a"]);
    f.lb.OnLButtonDown(&point, f["a"]);
    EXPECT_EQ(f.Selected(), "a,b,b1,b2,c,d,e");

    // Collapsed again, the children are outside the range and lose their selection.
    f.View().ExpandItem(f["b"], 0, 0);
    f.Preselect("b1,d", "d");
    EXPECT_EQ(f.lb.SelectQntlcViewItemGroup(f["b"], f["d"]), 1);
    EXPECT_EQ(f.Selected(), "b,b1,c,d"); // b1 is not walked, so it keeps what it had
    // The same item at both ends selects it alone.
    f.lb.SelectQntlcViewItemGroup(f["c"], f["c"]);
    EXPECT_EQ(f.Selected(), "b1,c");
    EXPECT_EQ(f.View().GetCurSelItem(), f["c"]);
}

TEST(TreeListListboxSelection, EmptySpaceDeselectsAndOneActionRaisesOneSelChange)
{
    ListboxFixture f;
    f.Preselect("a,c", "a");
    f.parent.commands.clear();
    CRect window;
    f.View().GetWindowRect(&window);
    CPoint empty(150, 380); // below the five rows, inside the window
    f.lb.OnLButtonDown(&empty, nullptr);
    f.lb.OnLButtonUp(&empty, nullptr);
    EXPECT_EQ(f.Selected(), "");
    EXPECT_EQ(f.parent.Count(LBN_SELCHANGE), 1);

    // The tree list reports its own selection change during the call: still one notification.
    f.listener.selChanges.clear();
    f.lb.SelectQntlcViewSingleItem(f["d"], 1, 0);
    EXPECT_EQ(f.Selected(), "d");
    EXPECT_EQ(f.listener.selChanges.size(), 1u);

    // A SelChange listener that selects again gets no nested SelChange.
    f.listener.selChanges.clear();
    f.listener.onSelChange = [&f] { f.lb.SelectQntlcViewSingleItem(f["e"], 1, 0); };
    f.lb.SelectQntlcViewSingleItem(f["c"], 1, 0);
    f.listener.onSelChange = nullptr;
    EXPECT_EQ(f.Selected(), "e");
    EXPECT_EQ(f.listener.selChanges.size(), 1u);
}

TEST(TreeListListboxSelection, SelectionEventsReportEveryCallAndOnlyRealChanges)
{
    ListboxFixture f;
    f.Preselect("a", "a");
    f.listener.itemSelected = 0;
    f.listener.selectionChanged.clear();
    f.lb.SelectItem(f["a"], 1, 1); // already selected
    f.lb.SelectItem(f["c"], 1, 1);
    EXPECT_EQ(f.listener.itemSelected, 2);
    ASSERT_EQ(f.listener.selectionChanged.size(), 1u);
    EXPECT_EQ(f.listener.selectionChanged[0].first, f["c"]);
    EXPECT_EQ(f.listener.selectionChanged[0].second, 1u);

    EXPECT_EQ(f.lb.SetSel(2, 1, 0), 2); // pre-order: a, b, b1
    EXPECT_EQ(f.Selected(), "b1");
    EXPECT_EQ(f.lb.SetSel(99, 1, 0), -1);
}

TEST(TreeListListboxSelection, SecondClickTimerFiresAfterTheDoubleClickTimeAndIsKilledByOtherClicks)
{
    ListboxFixture f;
    CQN_QNTLCViewItem* c = f["c"];
    auto plainRelease = [&] {
        f.Preselect("c", "c");
        CPoint point = f.RowPoint(c);
        f.lb.OnLButtonUp(&point, c);
    };

    plainRelease();
    CPoint expected = f.RowPoint(c);
    f.View().ClientToScreen(&expected);
    const DWORD start = ::GetTickCount();
    ASSERT_TRUE(qntest::PumpUntil([&] { return !f.lb.secondClicks.empty(); }, 5000));
    const DWORD elapsed = ::GetTickCount() - start;
    // A timer never fires early: the plain double-click time would fire 200 ms sooner.
    EXPECT_GE(elapsed, ::GetDoubleClickTime() + 150);
    ASSERT_EQ(f.lb.secondClicks.size(), 1u);
    EXPECT_EQ(f.lb.secondClicks[0].item, c);
    EXPECT_EQ(f.lb.secondClicks[0].point.x, expected.x);
    EXPECT_EQ(f.lb.secondClicks[0].point.y, expected.y);
    EXPECT_FALSE(TimerRunning(f.lb.m_hWnd, CQN_QNTLCBaseListbox::SECOND_CLICK_TIMER)) << "killed when it fired";

    TLCNINFO info{sizeof(TLCNINFO), 0, 0, {0, 0}, nullptr, 0};
    CPoint screen = f.RowPoint(c);
    f.View().ClientToScreen(&screen);
    info.point = screen;
    const struct
    {
        const char* what;
        std::function<void()> kill;
    } killers[] = {
        {"double click", [&] { f.lb.OnQNTLC_Msg(TLCN_LBUTTONDBLCLK, reinterpret_cast<LPARAM>(&info)); }},
        {"right press", [&] { f.lb.OnQNTLC_Msg(TLCN_RBUTTONDOWN, reinterpret_cast<LPARAM>(&info)); }},
        {"activation", [&] { f.lb.SetActivated(1); }},
    };
    for (const auto& killer : killers)
    {
        SCOPED_TRACE(killer.what);
        plainRelease();
        killer.kill();
        EXPECT_FALSE(TimerRunning(f.lb.m_hWnd, CQN_QNTLCBaseListbox::SECOND_CLICK_TIMER));
    }
    EXPECT_EQ(f.lb.secondClicks.size(), 1u);
}

TEST(TreeListListboxSelection, DoubleClickFindsTheItemByElementOrByPoint)
{
    ListboxFixture f;
    QNTreeElement* elements[] = {f["c"]->GetViewAnchor()};
    TLCNINFO byElement{sizeof(TLCNINFO), TLCNINFO_FLAG_DBLCLK, 1, {-1, -1}, elements, 0};
    f.lb.OnQNTLC_Msg(TLCN_LBUTTONDBLCLK, reinterpret_cast<LPARAM>(&byElement));
    CPoint over = f.RowPoint(f["d"]);
    f.View().ClientToScreen(&over);
    TLCNINFO byPoint{sizeof(TLCNINFO), TLCNINFO_FLAG_DBLCLK, 0, over, nullptr, 0};
    f.lb.OnQNTLC_Msg(TLCN_LBUTTONDBLCLK, reinterpret_cast<LPARAM>(&byPoint));
    TLCNINFO empty{sizeof(TLCNINFO), TLCNINFO_FLAG_DBLCLK, 0, {-5000, -5000}, nullptr, 0};
    f.lb.OnQNTLC_Msg(TLCN_LBUTTONDBLCLK, reinterpret_cast<LPARAM>(&empty));
    qntest::PumpMessages(50);
    const std::vector<CQN_QNTLCViewItem*> expected{f["c"], f["d"], nullptr};
    EXPECT_EQ(f.listener.doubleClicked, expected);
    // Posted for items only.
    EXPECT_EQ(f.parent.Count(LBN_DBLCLK), 2);
}

TEST(TreeListListboxSelection, LinkedSelectionAndCheckBoxesFollowEachOther)
{
    ListboxFixture f;
    auto images = SolidImages(10, {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)});
    f.lb.EnableCheckboxes(1, images.get(), eQNTLCViewList, POINT{2, 2}, eQNTLCAnchorLeftCentre);
    f.Preselect("a,c", "a");
    f.lb.LinkSelectionAndCheck(1);
    EXPECT_EQ(f.Checked(), "a,c");

    // A plain SelectItem unchecks everything first.
    f.lb.SelectItem(f["d"], 1, 0);
    EXPECT_EQ(f.Selected(), "d");
    EXPECT_EQ(f.Checked(), "d");

    // Checking an item's box selects it.
    CQN_QNTLCViewItem* b = f["b"];
    RECT row{};
    f.View().GetItemRect(b, &row);
    CPoint box(-1, -1);
    for (int x = row.left; x < row.right && box.x < 0; ++x)
    {
        if (f.View().ClickOnCheckbox(b, POINT{x, (row.top + row.bottom) / 2}))
            box = CPoint(x, (row.top + row.bottom) / 2);
    }
    ASSERT_GE(box.x, 0) << "no check box in b's row";
    f.parent.commands.clear();
    f.lb.OnLButtonUp(&box, b);
    EXPECT_EQ(f.Checked(), "b,d");
    EXPECT_EQ(f.Selected(), "b,d");
    EXPECT_EQ(f.View().GetCurSelItem(), b);
    EXPECT_EQ(f.parent.Count(LBN_SELCHANGE), 1);

    // Without the link a click on the box checks only.
    f.lb.LinkSelectionAndCheck(0);
    f.lb.OnLButtonUp(&box, b);
    EXPECT_EQ(f.Checked(), "d");
    EXPECT_EQ(f.Selected(), "b,d");
}

TEST(TreeListListboxSelection, SmartCheckingChecksAncestorsAndMarksMixedParents)
{
    // p (p1, p2 (q1, q2)); r.
    ListboxFixture f(false);
    for (const auto& [name, parent] : std::vector<std::pair<const char*, const char*>>{
             {"p", nullptr}, {"p1", "p"}, {"p2", "p"}, {"q1", "p2"}, {"q2", "p2"}, {"r", nullptr}})
        f.Add(name, parent);
    f.lb.EnableSmartChecking(1);

    f.lb.SetItemCheck(f["q1"], 1, 0);
    EXPECT_EQ(f.Checked(), "p,p2,q1");
    EXPECT_EQ(f.Mixed(), "p,p2");
    EXPECT_EQ(f.listener.lastSmart, 1);

    f.lb.SetItemCheck(f["q2"], 1, 0);
    EXPECT_EQ(f.Checked(), "p,p2,q1,q2");
    EXPECT_EQ(f.Mixed(), "p");

    // Unchecking one child leaves the parent checked and mixed; the last one unchecks it.
    f.lb.SetItemCheck(f["q1"], 0, 0);
    EXPECT_EQ(f.Checked(), "p,p2,q2");
    EXPECT_EQ(f.Mixed(), "p,p2");
    f.lb.SetItemCheck(f["q2"], 0, 0);
    EXPECT_EQ(f.Checked(), "");
    EXPECT_EQ(f.Mixed(), "");

    // With children: the whole branch, and the parent complete.
    f.lb.SetItemCheck(f["p"], 1, 1);
    EXPECT_EQ(f.Checked(), "p,p1,p2,q1,q2");
    EXPECT_EQ(f.Mixed(), "");

    // A parent whose children are all unchecked cannot stay checked.
    f.lb.SetItemCheck(f["p"], 0, 1);
    f.lb.SetItemCheck(f["p2"], 1, 0);
    EXPECT_EQ(f.Checked(), "") << "p2's children are unchecked, and so is p's only other child";

    // A protected item stays as it is, and its listener still hears of the attempt.
    f.lb.protectedItems.insert(f["r"]);
    f.listener.checked.clear();
    f.lb.SetItemCheck(f["r"], 1, 0);
    EXPECT_EQ(f.Checked(), "");
    ASSERT_EQ(f.listener.checked.size(), 1u);
    EXPECT_EQ(f.listener.checked[0].first, f["r"]);
}

TEST(TreeListListboxSelection, ClearingChecksReachesCollapsedBranchesButNotInvisibleItems)
{
    ListboxFixture f;
    f.Add("e1", "e");
    f.View().ExpandItem(f["e"], 0, 0);
    for (const char* name : {"a", "b1", "c", "e", "e1"})
        f.lb.SetItemCheck(f[name], 1, 0);
    f.lb.SetItemInvisible(f["c"], 1, 0);
    ASSERT_EQ(f.Checked(), "a,b1,c,e,e1");
    f.lb.stateChanges.clear();
    f.lb.SetItemCheck(nullptr, 1, 0);
    EXPECT_EQ(f.Checked(), "c");
    EXPECT_EQ(f.lb.stateChanges.size(), 4u);
}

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
        int result;
        const char* selected;
        bool bExpandedAfter;
    };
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
    ListboxFixture f;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        f.lb.SetViewMode(row.mode);
        f.View().ExpandItem(f["b"], row.bExpanded ? 1 : 0, 0);
        f.Preselect(row.from, row.from);
        CModifiers modifiers(row.shift, false);
        EXPECT_EQ(f.lb.EatKey(row.key, 1, 0, 0), row.result);
        EXPECT_EQ(f.Selected(), row.selected);
        EXPECT_EQ(f.View().IsExpanded(f["b"]) != 0, row.bExpandedAfter);
    }

    CQN_QNTLCBaseListbox unattached;
    EXPECT_EQ(unattached.EatKey(VK_DOWN, 1, 0, 0), 0);
}

TEST(TreeListListboxSelection, TheTreeListsSelectionChangesMoveTheCurrentItem)
{
    ListboxFixture f;
    auto cursorOver = [&f](const char* name) {
        CPoint point = f.RowPoint(f[name]);
        f.View().ClientToScreen(&point);
        ::SetCursorPos(point.x, point.y);
    };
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
        f.parent.commands.clear();
        f.listener.selChanges.clear();
        f.lb.OnQNTLC_Msg(TLCN_SELCHANGE, row.reason);
        EXPECT_EQ(f.View().GetCurSelItem(), f[row.expectedCurrent]);
        EXPECT_EQ(f.parent.Count(LBN_SELCHANGE), row.selChanges);
        EXPECT_EQ(f.listener.selChanges, std::vector<UINT>{static_cast<UINT>(row.reason)});
    }

    // With the link on, the check boxes follow a change the tree list made.
    f.lb.LinkSelectionAndCheck(1);
    f.Preselect("b,d", "d");
    f.lb.OnQNTLC_Msg(TLCN_SELCHANGE, 1);
    EXPECT_EQ(f.Checked(), "b,d");
}

TEST(TreeListListboxSelection, ClicksOnTheControlSelectThroughTheListbox)
{
    ListboxFixture f;
    const HWND control = f.lb.GetSafeHwnd();
    ASSERT_NE(control, nullptr);
    auto click = [&](const char* name, WPARAM keys) {
        const CPoint point = f.RowPoint(f[name]);
        CModifiers modifiers((keys & MK_SHIFT) != 0, (keys & MK_CONTROL) != 0);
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
    EXPECT_EQ(f.parent.Count(LBN_SELCHANGE), 5);
    // The last click was on an unselected item: no second click pending.
    EXPECT_FALSE(TimerRunning(f.lb.m_hWnd, CQN_QNTLCBaseListbox::SECOND_CLICK_TIMER));
    click("b", 0);
    EXPECT_TRUE(TimerRunning(f.lb.m_hWnd, CQN_QNTLCBaseListbox::SECOND_CLICK_TIMER));

    const CPoint point = f.RowPoint(f["b"]);
    ::SendMessage(control, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    qntest::PumpMessages(50);
    EXPECT_EQ(f.parent.Count(LBN_DBLCLK), 1);
    ASSERT_EQ(f.listener.doubleClicked.size(), 1u);
    EXPECT_EQ(f.listener.doubleClicked[0], f["b"]);
}
