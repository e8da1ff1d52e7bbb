// The list box as a host of its view: what it answers without a view, creation and attaching, its
// auxiliary window (enabled, moving the tree list, draining messages), the routing of the control's
// notifications by message and by listener callbacks, the records it checks, drawing through it
// (column cells, check boxes shown on hover) read back as pixels, the Delete key, and many
// create, fill and destroy cycles.
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ListboxTestSupport.h"
#include "QNHeadCtrlBase.h"
#include "QNTreeListCtrlListenerAccu.h"
#include "QNTreeListDiagnostics.h"
#include "QnTestLeaks.h"
#include "Source/QNTreeListManager.h"

using namespace treelisttest;
using qntest::FromColorRef;

namespace
{
// Expected strings in the routing test are built with this same helper, so the way the runtime
// prints %p, including for a null pointer, does not affect the comparison.
std::string Hex(const void* pointer)
{
    // A 64-bit address in hexadecimal needs 16 digits plus a possible prefix and the terminator,
    // so 32 characters leave room; snprintf would cut longer text off rather than overrun.
    char text[32];
    std::snprintf(text, sizeof(text), "%p", pointer);
    return text;
}

// Records which hook each notification reached and with what, and answers fixed values, so that
// the routing alone is under test.
class CRoutingListbox : public CQN_QNTLCBaseListbox
{
  public:
    // The routing test clears this before each notification and compares the whole vector
    // afterwards, so an extra hook call fails just like a missing one.
    std::vector<std::string> log;
    using CQN_QNTLCBaseListbox::OnQNTLC_Msg;

  protected:
    // An entry is the hook's name, one space and the argument's address, which proves that the
    // same record arrived and not merely the same kind of record.
    void Log(const char* name, const void* argument) { log.push_back(std::string(name) + " " + Hex(argument)); }
    int OnQNTLC_QueryDrop(TLCNINFO* info) override
    {
        Log("QueryDrop", info);
        // The fixed answers (-7 here, then 5, -6, 3 and 9 below) differ from each other and from
        // the 0, 1 and -1 that the routing table expects elsewhere, so a result identifies the
        // hook it came from.
        return -7;
    }
    void OnQNTLC_DoDrop(TLCNINFO* info) override { Log("DoDrop", info); }
    void OnQNTLC_LButtonDown(TLCNINFO* info) override { Log("LButtonDown", info); }
    void OnQNTLC_RButtonDown(TLCNINFO* info) override { Log("RButtonDown", info); }
    void OnQNTLC_LButtonUp(TLCNINFO* info) override { Log("LButtonUp", info); }
    int OnRButtonUp(CPoint point) override
    {
        // This hook gets a point instead of the record, so the coordinates are logged: a record
        // holding POINT{31, 32} must give "RButtonUp 31,32". The 1 returned below is not passed
        // on, as the table expects -1.
        log.push_back("RButtonUp " + std::to_string(point.x) + "," + std::to_string(point.y));
        return 1;
    }
    void OnQNTLC_LButtonDblClk(TLCNINFO* info) override { Log("LButtonDblClk", info); }
    void OnQNTLC_Collapse(TLCNINFO* info) override { Log("Collapse", info); }
    void OnQNTLC_Expand(TLCNINFO* info) override { Log("Expand", info); }
    void OnQNTLC_Selchange(int reason) override { log.push_back("Selchange " + std::to_string(reason)); }
    void OnQNTLC_EntryRemoved(TLCNINFO* info) override { Log("EntryRemoved", info); }
    void OnQNTLC_RemoveEntry(TLCNINFO* info) override { Log("RemoveEntry", info); }
    int OnQNTLC_DrawBG(tagDRAWSTRUCT* draw) override
    {
        Log("DrawBG", draw);
        return 5;
    }
    int OnQNTLC_DrawFG(tagDRAWSTRUCT* draw) override
    {
        Log("DrawFG", draw);
        return -6;
    }
    void OnMouseMove(POINT* point) override { Log("MouseMove", point); }
    int OnQNTLC_CanExpand(QNTreeElement* element) override
    {
        // The argument is the tree element itself here, while the tooltip and label hooks below
        // receive the item that belongs to the element.
        Log("CanExpand", element);
        return 3;
    }
    void OnQNTLC_Keyboard(tagKeyData* key) override { Log("Keyboard", key); }
    void OnSize() override { log.push_back("Size"); }
    LRESULT OnMeasureItem(MEASUREITEMSTRUCT* measure) override
    {
        Log("MeasureItem", measure);
        return 9;
    }
    void OnQNTLC_SetFocus(int focus) override { log.push_back("SetFocus " + std::to_string(focus)); }
    void EditLabelFinished(CQN_QNTLCViewItem* item, const char* text) override
    {
        // A null text must be replaced before it is appended, because adding a null char pointer
        // to a std::string is undefined.
        log.push_back("EditLabelFinished " + Hex(item) + " " + (text ? text : "(null)"));
    }
    void OnQNTLC_HeadClicked(NMHDR* header) override { Log("HeadClicked", header); }
    // The notification carries an element, and the pointer logged here is the item found for it.
    // With no element the hook is still called, with a null item.
    void OnItemTooltip(CQN_QNTLCViewItem* item) override { Log("ItemTooltip", item); }
    void OnPrePaint() override { log.push_back("PrePaint"); }
    void OnClipForeground(CRgn* region) override { Log("ClipForeground", region); }
    void OnPostPaint() override { log.push_back("PostPaint"); }
    void OnQNTLC_DrawGrounding(tagDRAWSTRUCT* draw) override { Log("DrawGrounding", draw); }
    void EditLabelCancelled(CQN_QNTLCViewItem* item) override { Log("EditLabelCancelled", item); }
};

// Exposes what the tests drive directly.
class COpenListbox : public CQN_QNTLCBaseListbox
{
  public:
    using CQN_QNTLCBaseListbox::OnMouseWheel;
    using CQN_QNTLCBaseListbox::OnQNTLC_Collapse;
    using CQN_QNTLCBaseListbox::OnQNTLC_DrawFG;
    using CQN_QNTLCBaseListbox::OnQNTLC_EntryRemoved;
    using CQN_QNTLCBaseListbox::OnQNTLC_Expand;
    using CQN_QNTLCBaseListbox::OnQNTLC_Keyboard;
    using CQN_QNTLCBaseListbox::OnQNTLC_Msg;
    using CQN_QNTLCBaseListbox::PostDblClk;
    using CQN_QNTLCBaseListbox::SendSelChange;
    // Null entries are kept on purpose: they stand for a call of OnExpand that could name no
    // single item, which differs from no call at all.
    std::vector<CQN_QNTLCViewItem*> expanded;
    std::vector<CQN_QNTLCViewItem*> collapsed;

  protected:
    void OnExpand(CQN_QNTLCViewItem* item) override { expanded.push_back(item); }
    void OnCollapse(CQN_QNTLCViewItem* item) override { collapsed.push_back(item); }
};

// An item whose answer to "can it expand" can be switched while it is in the list, which shows
// that the answer is asked for afresh and not remembered from the time of adding.
class CFolderItem : public CCountingItem
{
  public:
    using CCountingItem::CCountingItem;
    int CanExpand() override { return expandable; }
    int expandable = 1;
};
} // namespace

TEST(TreeListListboxHosting, WithoutAViewEverythingAnswersItsNeutralValue)
{
    // Neither created nor attached to a view, so each call below has to notice the missing view
    // before it uses it.
    COpenListbox listbox;
    // The item may live on the stack only because AddItem refuses it here; a list box with a view
    // deletes the items it holds.
    CCountingItem item("x");
    EXPECT_EQ(listbox.GetCount(), -1);
    EXPECT_EQ(listbox.GetCount(&item, 1, nullptr), -1);
    EXPECT_EQ(listbox.GetIndexOfItem(&item), -1);
    EXPECT_EQ(listbox.GetItemPosition(&item), -1);
    EXPECT_EQ(listbox.GetNumVisibleItems(), -1);
    EXPECT_EQ(listbox.GetCurSel(), -1);
    EXPECT_EQ(listbox.GetCheckCount(), -1);
    EXPECT_EQ(listbox.GetSelCount(), -1);
    EXPECT_EQ(listbox.GetSafeHwnd(), nullptr);
    EXPECT_EQ(listbox.GetItem(0), nullptr);
    EXPECT_EQ(listbox.GetFirstItem(nullptr), nullptr);
    EXPECT_EQ(listbox.GetCurSelItem(), nullptr);
    // Refusal is 0 for operations that report success as 1, whereas counts, indexes and positions
    // answer -1, because 0 would be a valid value for them.
    EXPECT_EQ(listbox.AddItem(&item), 0);
    EXPECT_EQ(listbox.HasChildren(&item), 0);
    RECT rect{1, 2, 3, 4};
    EXPECT_EQ(listbox.GetWindowRect(&rect), 0);
    EXPECT_EQ(listbox.GetScrollOffset().x, 0);
    EXPECT_EQ(listbox.GetWholeTreeDimension().cx, 0);
    // This one answers 1 rather than 0 or -1, although there is no view to create anything in.
    EXPECT_EQ(listbox.CreateDefaultQNTLCView(nullptr), 1);
    EXPECT_FALSE(listbox.LeverageWindowsMessagesFromQNTLC());
    EXPECT_EQ(listbox.OnMouseWheel(MAKEWPARAM(0, WHEEL_DELTA), 0), -1);
    // The argument is 0 for each code, so there is no record to read either; the code is streamed
    // into the message so that a failure names it.
    for (int code = -1; code <= 50; ++code)
        EXPECT_EQ(listbox.OnQNTLC_Msg(static_cast<WPARAM>(code), 0), -1) << code;
    // Operations without result simply do nothing.
    listbox.DeleteAllItems();
    // These calls have no result to check. The test passes when they return without having reached
    // for a view.
    listbox.DeleteSelectedItems();
    listbox.SetViewMode(3);
    listbox.MoveWindow(0, 0, 10, 10);
}

TEST(TreeListListboxHosting, CreateWinStyleMakesAHiddenChildAndAPlainNameColumn)
{
    // The rectangle is 240 by 200 at (5, 6), a size that cannot be confused with the 1 by 1 window
    // checked below.
    ListboxFixture f(eQNTLCViewColumns, RECT{5, 6, 245, 206});
    ASSERT_EQ(f.result, eQNTLCViewOK);
    // The list box has two windows to keep apart: its own m_hWnd, and the tree list's window,
    // which GetSafeHwnd returns.
    const HWND own = f.listbox.m_hWnd;
    ASSERT_TRUE(::IsWindow(own));
    EXPECT_EQ(::GetParent(own), f.drain.m_hWnd);
    EXPECT_EQ(::GetDlgCtrlID(own), static_cast<int>(kListboxId));
    EXPECT_FALSE(::IsWindowVisible(own));
    EXPECT_NE(::GetWindowLongA(own, GWL_STYLE) & WS_CHILD, 0);
    RECT rect{};
    ::GetWindowRect(own, &rect);
    // The requested rectangle is not applied to the list box's own window, which stays at one
    // pixel.
    EXPECT_EQ(rect.right - rect.left, 1);
    EXPECT_EQ(rect.bottom - rect.top, 1);
    EXPECT_EQ(f.listbox.GetCtrlId(), kListboxId);
    EXPECT_TRUE(f.listbox.IsActivated());
    EXPECT_EQ(f.View().GetListbox(), &f.listbox);
    EXPECT_EQ(f.listbox.GetSafeHwnd(), f.View().GetSafeHwnd());
    std::string data, widths, names;
    f.listbox.GetHeaderControlStrings(&data, &widths, &names);
    // The three strings run in parallel, one entry per column: id 0 has width 1 and an empty name,
    // id 1 has width 220 and the name "Name".
    EXPECT_EQ(data, "0,1");
    EXPECT_EQ(widths, "1,220");
    EXPECT_EQ(names, "\"\",\"Name\"");
}

TEST(TreeListListboxHosting, AttachViewFindsAParentOrAttachesNothing)
{
    CDrainWindow parent;
    // Declared outside the inner block so that it outlives the list box attached there and can be
    // asked afterwards whether it let go.
    CQN_QNTLCView view;
    ASSERT_EQ(view.CreateWinStyle(&parent, RECT{0, 0, 100, 100}, 0, 0, 0, nullptr, nullptr), eQNTLCViewOK);
    {
        // No parent and (in the tests) no main window: the view's control's parent.
        ASSERT_EQ(AfxGetMainWnd(), nullptr);
        CQN_QNTLCBaseListbox listbox;
        // The null parent forces the search: with no main window either, the window that the
        // view's control sits in is taken, and the list box's own window becomes a child of it.
        listbox.AttachView(&view, 12, nullptr);
        ASSERT_EQ(listbox.GetView(), &view);
        EXPECT_EQ(::GetParent(listbox.m_hWnd), parent.m_hWnd);
        EXPECT_EQ(listbox.GetCtrlId(), 12u);
        EXPECT_EQ(view.GetListbox(), &listbox);
        // Attaching null is the way to detach. Both directions of the link have to be cleared,
        // otherwise the view would keep pointing at a list box that is about to go out of scope.
        listbox.AttachView(nullptr, 0, nullptr);
        EXPECT_EQ(listbox.GetView(), nullptr);
        EXPECT_EQ(view.GetListbox(), nullptr) << "a detached view forgets the list box";
    }
    // This view was never created, so it has no control whose parent could be used. The attach
    // must then leave everything as it was: no window, and no pointer in either object.
    CQN_QNTLCView empty;
    CQN_QNTLCBaseListbox listbox;
    listbox.AttachView(&empty, 3, nullptr);
    EXPECT_EQ(listbox.m_hWnd, nullptr);
    EXPECT_EQ(listbox.GetView(), nullptr);
    EXPECT_EQ(empty.GetListbox(), nullptr);
}

TEST(TreeListListboxHosting, TheOwnWindowStaysEnabledAndCarriesTheTreeListAlong)
{
    ListboxFixture f;
    const HWND own = f.listbox.m_hWnd;
    ::EnableWindow(own, FALSE);
    // The disabling call has already returned at this point, so the window must have undone it by
    // itself.
    EXPECT_TRUE(::IsWindowEnabled(own));
    EXPECT_EQ(::SendMessage(own, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0), 0) << "passed on to the tree list";
    ::MoveWindow(own, 10, 20, 150, 120, FALSE);
    // GetWindowRect gives screen coordinates, while a child window is moved in its parent's client
    // coordinates. Mapping the rectangle as two points makes it comparable with the numbers passed
    // to MoveWindow.
    RECT rect{};
    ::GetWindowRect(f.Window(), &rect);
    ::MapWindowPoints(nullptr, f.drain.m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    // Only the list box's own window was moved, yet the rectangle read is the tree list's: (10,
    // 20) with 150 by 120 must carry over unchanged.
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.right - rect.left, 150);
    EXPECT_EQ(rect.bottom - rect.top, 120);
    // The list box's window operations act on the tree list.
    f.listbox.MoveWindow(30, 40, 100, 90);
    ::GetWindowRect(f.Window(), &rect);
    ::MapWindowPoints(nullptr, f.drain.m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    // The left edge and the height are enough to tell this move from the one before, which left 10
    // and 120.
    EXPECT_EQ(rect.left, 30);
    EXPECT_EQ(rect.bottom - rect.top, 90);
}

TEST(TreeListListboxHosting, AddingThroughTheListboxMakesItsWindowTheItemsParent)
{
    ListboxFixture f;
    // Items are allocated with new because the list box takes them over and deletes them when they
    // are removed or its window is destroyed.
    CCountingItem* added = new CCountingItem("added");
    ASSERT_EQ(f.listbox.AddItem(added), 1);
    CCountingItem* inserted = f.Add("inserted");
    auto* byIndex = new CCountingItem("by index");
    // The unsigned 0u selects the overload that takes an index, as opposed to the one that takes
    // an item, which the cycle test at the end picks with a cast null pointer.
    ASSERT_EQ(f.listbox.InsertItem(byIndex, nullptr, 0u), 1);
    for (CQN_QNTLCViewItem* item : {static_cast<CQN_QNTLCViewItem*>(added), static_cast<CQN_QNTLCViewItem*>(inserted),
                                    static_cast<CQN_QNTLCViewItem*>(byIndex)})
        EXPECT_EQ(item->GetParent(), f.listbox.m_hWnd) << static_cast<const char*>(item->GetItemName());
    // Their messages arrive as the list box's item message.
    EXPECT_EQ(CQN_QNTLCViewItem::m_nViewItemMsgID, CQN_QNTLCBaseListbox::m_nViewItemMsgID);
    EXPECT_EQ(f.listbox.GetCount(), 3);
    // Index 0 under no parent puts the item before the two added earlier, so it is the first one
    // although it was added last.
    EXPECT_EQ(f.listbox.GetFirstItem(nullptr), byIndex);
}

TEST(TreeListListboxHosting, SelectionChangesAreSentAndDoubleClicksPosted)
{
    // The fixture uses the derived class because SendSelChange and PostDblClk are opened up only
    // there.
    ListboxFixtureT<COpenListbox> f;
    // Sent synchronously, so the parent has recorded the message by the time the call returns and
    // no pumping is needed.
    f.listbox.SendSelChange();
    ASSERT_EQ(f.drain.messages.size(), 1u);
    EXPECT_EQ(f.drain.messages[0].message, static_cast<UINT>(WM_COMMAND));
    // WM_COMMAND carries the control's id in the low word and the notification code in the high
    // word, as a standard Windows list box would send it.
    EXPECT_EQ(f.drain.messages[0].wParam, MAKEWPARAM(kListboxId, LBN_SELCHANGE));
    EXPECT_EQ(f.drain.messages[0].lParam, reinterpret_cast<LPARAM>(f.Window()));
    f.listbox.PostDblClk();
    EXPECT_EQ(f.drain.messages.size(), 1u) << "posted, not sent";
    // A posted message stays in the thread's queue until it is dispatched, so the count can only
    // rise to 2 after this.
    PumpPosted();
    ASSERT_EQ(f.drain.messages.size(), 2u);
    EXPECT_EQ(f.drain.messages[1].wParam, MAKEWPARAM(kListboxId, LBN_DBLCLK));
    // The posted double click names the list box's own window, unlike the selection change above,
    // which names the tree list's window. Code that compares the handle has to allow for both.
    EXPECT_EQ(f.drain.messages[1].lParam, reinterpret_cast<LPARAM>(f.listbox.m_hWnd));
    // A drain takes the parent's place.
    CDrainWindow other;
    f.listbox.SetMessageDrain(&other);
    EXPECT_EQ(f.listbox.GetMessageDrain(), &other);
    f.listbox.SendSelChange();
    EXPECT_EQ(other.messages.size(), 1u);
    // The count is still 2, so the drain replaces the parent and does not merely receive a copy.
    EXPECT_EQ(f.drain.messages.size(), 2u);
}

TEST(TreeListListboxHosting, KeyRecordsOfTheRightSizeReachTheDrainAsKeyMessages)
{
    // One key record and the message it should become. The size is the record's own first field,
    // not the size of the variable.
    struct Case
    {
        int size;
        int kind;
        UINT expected; // 0: nothing arrives
    };
    // Kinds 1 and 5 are presses, 2 and 6 releases. The sizes 16 and 24 lie on either side of 20
    // and come with valid kinds, so it is the exact size that decides.
    const Case cases[] = {
        {20, 1, WM_KEYDOWN}, {20, 5, WM_KEYDOWN}, {20, 2, WM_KEYUP}, {20, 6, WM_KEYUP}, {16, 1, 0}, {24, 2, 0},
    };
    for (const Case& c : cases)
    {
        // A new fixture for each case starts with no recorded messages, which lets the checks
        // below expect a count of exactly 1 or 0.
        ListboxFixtureT<COpenListbox> f;
        CRecordingListboxListener listener;
        f.listbox.registerListener(&listener, 0);
        // The last two values have bits set above the low word, to show what is cut off when they
        // are packed into one lParam.
        tagKeyData key{c.size, c.kind, 'Q', 0x10003, 0x7002A};
        f.listbox.OnQNTLC_Keyboard(&key);
        SCOPED_TRACE(testing::Message() << "size " << c.size << " kind " << c.kind);
        if (c.expected == 0)
        {
            EXPECT_TRUE(f.drain.messages.empty());
            // A record of the wrong size is dropped before the listeners are told, not just before
            // the message is sent.
            EXPECT_EQ(listener.Count("Keyboard"), 0);
            continue;
        }
        ASSERT_EQ(f.drain.messages.size(), 1u);
        EXPECT_EQ(f.drain.messages[0].message, c.expected);
        EXPECT_EQ(f.drain.messages[0].wParam, static_cast<WPARAM>('Q'));
        // Only the low 16 bits of each value survive: 0x10003 gives 0x0003 for the low word and
        // 0x7002A gives 0x002A for the high word, so lParam is 0x002A0003.
        EXPECT_EQ(f.drain.messages[0].lParam, MAKELPARAM(0x0003, 0x002A));
        EXPECT_EQ(listener.Count("Keyboard"), 1);
        f.listbox.unregisterListener(&listener);
    }
    // No view and no record: the call has to return without reading either.
    COpenListbox bare;
    bare.OnQNTLC_Keyboard(nullptr);
}

TEST(TreeListListboxHosting, DrawForegroundRecordsOfOtherSizesAreDrawnWithoutItem)
{
    ListboxFixtureT<COpenListbox> f;
    CCountingItem* item = f.Add("row");
    CRecordingListboxListener listener;
    // The listener claims DrawItem, so each call ends with the listener and leaves its item and
    // rectangle to be inspected.
    listener.answers = {"DrawItem"};
    f.listbox.registerListener(&listener, 0);
    qntest::TestDib dib(40, 20);
    // The element is looked up only for a size of 64. At 60 and 0 the listener is still asked to
    // draw, but with a null item, even though the element in the record is valid.
    for (int size : {64, 60, 0})
    {
        // The two rectangles differ in every coordinate, so lastRect shows without doubt which of
        // them was handed on.
        tagDRAWSTRUCT draw{size, dib.dc(), RECT{0, 0, 40, 20}, RECT{1, 2, 30, 18}, 0, item->GetViewAnchor()};
        EXPECT_EQ(f.listbox.OnQNTLC_DrawFG(&draw), 0) << size;
        ASSERT_FALSE(listener.calls.empty());
        EXPECT_EQ(listener.calls.back().item, size == 64 ? item : nullptr) << size;
        EXPECT_EQ(listener.lastRect, CRect(1, 2, 30, 18)) << "the second rectangle is the row";
    }
    // A missing record answers -1, whereas a record of an unexpected size still answers 0.
    EXPECT_EQ(f.listbox.OnQNTLC_DrawFG(nullptr), -1);
    f.listbox.unregisterListener(&listener);
}

TEST(TreeListListboxHosting, ExpansionRecordsNameTheOneItemOrNone)
{
    ListboxFixtureT<COpenListbox> f;
    CCountingItem* a = f.Add("a");
    CCountingItem* b = f.Add("b");
    QNTreeElement* one[] = {a->GetViewAnchor()};
    QNTreeElement* two[] = {a->GetViewAnchor(), b->GetViewAnchor()};
    // The third field is the number of elements and the fifth points to the array of them.
    TLCNINFO single{sizeof(TLCNINFO), 0, 1, POINT{0, 0}, one, 0};
    TLCNINFO pair{sizeof(TLCNINFO), 0, 2, POINT{0, 0}, two, 0};
    // The count says 1 but there is no array, so the pointer must be checked as well as the count.
    TLCNINFO none{sizeof(TLCNINFO), 0, 1, POINT{0, 0}, nullptr, 0};
    f.listbox.OnQNTLC_Expand(&single);
    f.listbox.OnQNTLC_Expand(&pair);
    f.listbox.OnQNTLC_Expand(&none);
    f.listbox.OnQNTLC_Expand(nullptr);
    f.listbox.OnQNTLC_Collapse(&single);
    f.listbox.OnQNTLC_Collapse(&pair);
    // Four calls leave three entries: the single element gives its item, two elements and the
    // missing array each give null, and the null record does not reach OnExpand at all.
    EXPECT_EQ(f.listbox.expanded, (std::vector<CQN_QNTLCViewItem*>{a, nullptr, nullptr}));
    EXPECT_EQ(f.listbox.collapsed, (std::vector<CQN_QNTLCViewItem*>{a, nullptr}));
    // Whether an element can expand is its item's answer.
    auto* folder = f.Add<CFolderItem>("folder");
    // The element is passed directly as the argument. Changing the item's field between the two
    // calls changes the answer from 1 to 0.
    EXPECT_EQ(f.listbox.OnQNTLC_Msg(TLCN_CANEXPAND, reinterpret_cast<LPARAM>(folder->GetViewAnchor())), 1);
    folder->expandable = 0;
    EXPECT_EQ(f.listbox.OnQNTLC_Msg(TLCN_CANEXPAND, reinterpret_cast<LPARAM>(folder->GetViewAnchor())), 0);
}

TEST(TreeListListboxHosting, TheMouseOverItemFollowsTheMouseUnlessAListenerTakesIt)
{
    ListboxFixtureT<COpenListbox> f;
    CCountingItem* first = f.Add("first");
    f.Add("second");
    RECT row{};
    ASSERT_TRUE(f.listbox.GetItemRect(first, &row));
    // The middle of the row, converted to screen coordinates below because the notification's
    // point is in screen coordinates.
    POINT over{row.left + 5, (row.top + row.bottom) / 2};
    ::ClientToScreen(f.Window(), &over);
    f.listbox.OnQNTLC_Msg(TLCN_MOUSEMOVE, reinterpret_cast<LPARAM>(&over));
    EXPECT_EQ(f.listbox.GetMouseOverItem(), first);
    // Far below two rows, so that the hit test finds no item.
    POINT below{row.left + 5, 380};
    ::ClientToScreen(f.Window(), &below);
    f.listbox.OnQNTLC_Msg(TLCN_MOUSEMOVE, reinterpret_cast<LPARAM>(&below));
    EXPECT_EQ(f.listbox.GetMouseOverItem(), nullptr) << "empty space clears it";
    CRecordingListboxListener listener;
    // The mouse-over item is null from the step before. Pointing at the first row again would set
    // it, so its staying null shows that the listener's answer stopped the update.
    listener.answers = {"MouseMove"};
    f.listbox.registerListener(&listener, 0);
    f.listbox.OnQNTLC_Msg(TLCN_MOUSEMOVE, reinterpret_cast<LPARAM>(&over));
    EXPECT_EQ(f.listbox.GetMouseOverItem(), nullptr);
    EXPECT_EQ(listener.Count("MouseMove"), 1);
    f.listbox.unregisterListener(&listener);
    // A removal report forgets it.
    f.listbox.SetMouseOverItem(first);
    // The record names no element, and the mouse-over item is forgotten all the same. Keeping it
    // could leave a pointer to a deleted item.
    TLCNINFO info{sizeof(TLCNINFO), 0, 0, POINT{0, 0}, nullptr, 0};
    f.listbox.OnQNTLC_EntryRemoved(&info);
    EXPECT_EQ(f.listbox.GetMouseOverItem(), nullptr);
}

TEST(TreeListListboxHosting, BothNotificationRoadsReachTheSameHooksWithTheSameResults)
{
    ListboxFixtureT<CRoutingListbox> f;
    CCountingItem* item = f.Add("item");
    QNTreeElement* element = item->GetViewAnchor();
    // It names no elements because the hooks here only log its address; the point is what the
    // right button's release reads out of it.
    TLCNINFO info{sizeof(TLCNINFO), 0, 1, POINT{31, 32}, nullptr, 0};
    // For label editing the second field holds the new text and the last one the edited element,
    // from which the item is found.
    TLCNINFO edited{sizeof(TLCNINFO), reinterpret_cast<DWORD_PTR>("new name"), 0, POINT{0, 0},
                    nullptr,          reinterpret_cast<DWORD_PTR>(element)};
    tagDRAWSTRUCT draw{sizeof(tagDRAWSTRUCT), nullptr, {}, {}, 0, element};
    tagKeyData key{sizeof(tagKeyData), 1, VK_F2, 1, 0};
    MEASUREITEMSTRUCT measure{};
    NMHDR header{};
    POINT point{3, 4};
    CRgn region;
    // One notification code with its argument, run over both roads below so that the two cannot
    // drift apart.
    struct Case
    {
        int code;
        LPARAM argument;
        std::string hook;    // "" reaches no hook
        LRESULT result;      // of the message road
        bool listenerResult; // the callback answers the same
    };
    // For the hooks that receive the item although the notification names its element.
    const std::string itemHex = Hex(item);
    // Hooks without a result mostly answer -1, but mouse moves and resizing answer 0 and grounding
    // 1. Rows with argument 0 cover the missing record: a mouse move without a point reaches no
    // hook and still answers 0, while a focus loss is a real event and does reach its hook.
    const Case cases[] = {
        {TLCN_QUERYDROP, reinterpret_cast<LPARAM>(&info), "QueryDrop " + Hex(&info), -7, true},
        {TLCN_DODROP, reinterpret_cast<LPARAM>(&info), "DoDrop " + Hex(&info), -1, false},
        {TLCN_LBUTTONDOWN, reinterpret_cast<LPARAM>(&info), "LButtonDown " + Hex(&info), -1, false},
        {TLCN_RBUTTONDOWN, reinterpret_cast<LPARAM>(&info), "RButtonDown " + Hex(&info), -1, false},
        {TLCN_LBUTTONUP, reinterpret_cast<LPARAM>(&info), "LButtonUp " + Hex(&info), -1, false},
        {TLCN_RBUTTONUP, reinterpret_cast<LPARAM>(&info), "RButtonUp 31,32", -1, false},
        {TLCN_RBUTTONUP, 0, "", -1, false},
        {TLCN_LBUTTONDBLCLK, reinterpret_cast<LPARAM>(&info), "LButtonDblClk " + Hex(&info), -1, false},
        {TLCN_COLLAPSE, reinterpret_cast<LPARAM>(&info), "Collapse " + Hex(&info), -1, false},
        {TLCN_EXPAND, reinterpret_cast<LPARAM>(&info), "Expand " + Hex(&info), -1, false},
        {TLCN_SELCHANGE, 4, "Selchange 4", -1, false},
        {TLCN_SELCHANGE, 0, "", -1, false},
        {TLCN_ENTRYREMOVED, reinterpret_cast<LPARAM>(&info), "EntryRemoved " + Hex(&info), -1, false},
        {TLCN_REMOVE, reinterpret_cast<LPARAM>(&info), "RemoveEntry " + Hex(&info), -1, false},
        {TLCN_DRAWBG, reinterpret_cast<LPARAM>(&draw), "DrawBG " + Hex(&draw), 5, false},
        {TLCN_DRAWFG, reinterpret_cast<LPARAM>(&draw), "DrawFG " + Hex(&draw), -6, false},
        {TLCN_MOUSEMOVE, reinterpret_cast<LPARAM>(&point), "MouseMove " + Hex(&point), 0, false},
        {TLCN_MOUSEMOVE, 0, "", 0, false},
        {TLCN_CANEXPAND, reinterpret_cast<LPARAM>(element), "CanExpand " + Hex(element), 3, true},
        {TLCN_CANEXPAND, 0, "", -1, true},
        {TLCN_KEYBOARD, reinterpret_cast<LPARAM>(&key), "Keyboard " + Hex(&key), -1, false},
        {TLCN_RESIZE, 0, "Size", 0, false},
        {TLCN_MEASUREITEM, reinterpret_cast<LPARAM>(&measure), "MeasureItem " + Hex(&measure), 9, true},
        {TLCN_MEASUREITEM, 0, "", -1, false},
        {TLCN_SETFOCUS, 1, "SetFocus 1", -1, false},
        {TLCN_SETFOCUS, 0, "SetFocus 0", -1, false},
        {TLCN_EDITLABEL, reinterpret_cast<LPARAM>(&edited), "EditLabelFinished " + itemHex + " new name", -1, false},
        {TLCN_HEADCLICKED, reinterpret_cast<LPARAM>(&header), "HeadClicked " + Hex(&header), -1, false},
        {TLCN_ITEMFORTOOLTIP, reinterpret_cast<LPARAM>(element), "ItemTooltip " + itemHex, -1, false},
        {TLCN_ITEMFORTOOLTIP, 0, "ItemTooltip " + Hex(nullptr), -1, false},
        {TLCN_PREPAINT, 0, "PrePaint", -1, false},
        {TLCN_CLIPFOREGROUND, reinterpret_cast<LPARAM>(&region), "ClipForeground " + Hex(&region), -1, false},
        {TLCN_POSTPAINT, 0, "PostPaint", -1, false},
        {TLCN_DRAWGROUNDING, reinterpret_cast<LPARAM>(&draw), "DrawGrounding " + Hex(&draw), 1, false},
        {TLCN_EDITLABELCANCEL, reinterpret_cast<LPARAM>(&edited), "EditLabelCancelled " + itemHex, -1, false},
        {TLCN_RBUTTONDBLCLK, reinterpret_cast<LPARAM>(&info), "", -1, false},
        {TLCN_DBUPDATE, 0, "", -1, false},
        {TLCN_VIEWMODECHANGE, 0, "", -1, false},
        {TLCN_SIZECHANGE, 1, "", -1, false},
        {TLCN_STATECHANGED, reinterpret_cast<LPARAM>(element), "", -1, false},
        {TLCN_BUTTONCLICK, 1, "", -1, false},
        {TLCN_BTNPRESSED, 2, "", -1, false},
        {99, 0, "", -1, false},
    };
    // The message road.
    for (const Case& c : cases)
    {
        f.listbox.log.clear();
        // The code travels in wParam and the record's address in lParam, to the list box's own
        // window and not the tree list's.
        const LRESULT result = ::SendMessage(f.listbox.m_hWnd, CQN_QNTLCBaseListbox::m_nQntlcMsgID,
                                             static_cast<WPARAM>(c.code), c.argument);
        EXPECT_EQ(result, c.result) << "code " << c.code;
        // An empty hook name means an empty log, not a log with one empty entry, hence the two
        // vectors.
        EXPECT_EQ(f.listbox.log, c.hook.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.hook})
            << "code " << c.code;
    }
    // The listener road: the control calls the list box's listener, registered with mask 0.
    f.listbox.LeverageWindowsMessagesFromQNTLC();
    // The control is reached through its listener interface, so its type is checked at run time
    // before anything is dispatched.
    auto* accu = dynamic_cast<CQNTreeListCtrlListenerAccu*>(f.Control());
    ASSERT_NE(accu, nullptr);
    // The listener must be registered before the loop, or each dispatch would leave the log empty.
    EXPECT_EQ(accu->getMessageMask(static_cast<CQNTreeListCtrlListener*>(&f.listbox)), 0);
    for (const Case& c : cases)
    {
        if (c.code == TLCN_CANEXPAND && c.argument == 0)
            continue; // the control asks about elements only
        f.listbox.log.clear();
        CQN_Sender sender(f.Control(), 0);
        // Starts at 0 for each case, so a value left by the case before cannot pass for an answer.
        LRESULT result = 0;
        // The selection is taken by reference and so needs a record even when the argument is 0;
        // info stands in for it then.
        TLCNINFO* selection = c.argument ? reinterpret_cast<TLCNINFO*>(c.argument) : &info;
        accu->DispatchNotification(&sender, c.code, c.argument, *selection, result);
        EXPECT_EQ(f.listbox.log, c.hook.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.hook})
            << "code " << c.code;
        // Only the drop query, the expand query and the measuring carry their answer back
        // unchanged through the callback; for the others only the hook reached is compared.
        if (c.listenerResult)
        {
            EXPECT_EQ(result, c.result) << "code " << c.code;
        }
    }
}

TEST(TreeListListboxHosting, TheDeleteKeyDeletesItemsAndAllThroughTheListbox)
{
    // The same selection and key press run twice, first with deletion allowed and then with a
    // listener that vetoes it.
    for (bool keep : {false, true})
    {
        SCOPED_TRACE(keep ? "a listener keeps them" : "deleted");
        ListboxFixture f;
        tagsQNTLCViewInitProperties record;
        record.options = QNTLCV_OPT_STYLE;
        // Multiple selection is needed because three items are selected at once below.
        record.styleAdd = QNTV_ENABLEKEYBOARD | QNTV_MULTIPLE_SELECTION;
        ASSERT_TRUE(f.listbox.CreateDefaultQNTLC(&record));
        for (const char* name : {"a", "b", "c", "d"})
            f.Add(name);
        // Together with the four roots this makes six items: a, b with b1 and b2 beneath it, c and
        // d.
        f.Add("b1", "b");
        f.Add("b2", "b");
        CRecordingListboxListener listener;
        listener.keepOnRemove = keep;
        f.listbox.registerListener(&listener, 0);
        // Taken after all six items exist, so the checks below measure only what the key press
        // deletes.
        const int live = CCountingItem::Live();
        CQN_QNTLCViewItem* b = f["b"];
        CQN_QNTLCViewItem* b2 = f["b2"];
        // This selection starts afresh with 0 as the last argument; the next two pass 1 and add to
        // it.
        f.View().SelectItem(b, 1, 0);
        f.View().SelectItem(f["d"], 1, 1);
        f.View().SelectItem(b2, 1, 1); // inside a selected branch: deleted once, with it
        ::SendMessage(f.Window(), WM_KEYDOWN, VK_DELETE, 1);
        // One report covers the whole selection, so a listener's answer keeps or gives up all of
        // it together.
        EXPECT_EQ(listener.Count("RemoveEntry"), 1);
        f.listbox.unregisterListener(&listener);
        if (keep)
        {
            EXPECT_EQ(CCountingItem::Live(), live);
            EXPECT_EQ(f.listbox.GetCount(), 6);
            continue;
        }
        // Three items are selected but four go: d, and b with its children b1 and b2, of which b1
        // was never selected.
        EXPECT_EQ(CCountingItem::Live(), live - 4);
        std::vector<const void*> deleted = CCountingItem::Deleted();
        // Sorting brings equal addresses side by side, so adjacent_find reports an item that was
        // deleted twice.
        std::sort(deleted.begin(), deleted.end());
        EXPECT_EQ(std::adjacent_find(deleted.begin(), deleted.end()), deleted.end()) << "each deleted once";
        EXPECT_EQ(deleted.size(), 4u);
        EXPECT_EQ(f.listbox.GetCount(), 2);
        // The items left are still bound both ways.
        for (CQN_QNTLCViewItem* at = f.listbox.GetFirstItem(nullptr); at; at = f.listbox.GetNextItem(at))
        {
            ASSERT_NE(at->GetViewAnchor(), nullptr);
            // Checks the way back from the element to its item, which deleting neighbours could
            // have left stale.
            EXPECT_EQ(f.listbox.GetItem(at->GetViewAnchor()), at);
        }
        EXPECT_EQ(f.listbox.GetFirstItem(nullptr), f["a"]);
        EXPECT_EQ(f.listbox.GetNextItem(f["a"]), f["c"]);
    }
}

TEST(TreeListListboxHosting, DestroyingTheWindowDeletesTheItemsAndLetsABorrowedViewGo)
{
    CDrainWindow parent;
    CQN_QNTLCView view;
    ASSERT_EQ(view.CreateWinStyle(&parent, RECT{0, 0, 100, 100}, 0, 0, 0, nullptr, nullptr), eQNTLCViewOK);
    const int live = CCountingItem::Live();
    {
        CQN_QNTLCBaseListbox listbox;
        // Unlike a view made by CreateWinStyle on the list box, this one belongs to the test and
        // is only lent.
        listbox.AttachView(&view, 4, &parent);
        for (const char* name : {"a", "b", "c"})
            listbox.AddItem(new CCountingItem(name));
        EXPECT_EQ(CCountingItem::Live(), live + 3);
        // The items go with the list box's window although the view and its control survive, so
        // the view must be emptied before the link is cut.
        listbox.DestroyWindow();
        EXPECT_EQ(CCountingItem::Live(), live);
        EXPECT_EQ(listbox.GetView(), nullptr);
        EXPECT_EQ(view.GetListbox(), nullptr);
    }
    EXPECT_NE(view.GetSafeHwnd(), nullptr) << "a borrowed view stays";
    // Whoever created the view has to end it, as the list box has only detached itself.
    view.Destroy();
}

namespace
{
// An item whose column 7 holds text.
class CColumnItem : public CCountingItem
{
  public:
    using CCountingItem::CCountingItem;
    using CCountingItem::GetColumnString;
    // The 7 is the column's id, not its place: in the header "0,1,7" it stands at position 2.
    // Other columns answer null.
    const char* GetColumnString(int column) override { return column == 7 ? "WWWW" : nullptr; }
};

// Looks for at least one pixel of exactly this colour, so the colours under test must be drawn
// solid. Right and bottom edges are excluded, as usual for a RECT.
bool HasColour(const qntest::Image32& image, const RECT& area, uint32_t rgb)
{
    // The area is clipped to the image first, so a cell lying partly or wholly outside reads no
    // pixel beyond the edge; an area that ends up empty answers false.
    for (int y = std::max(0L, area.top); y < std::min<long>(image.height, area.bottom); ++y)
        for (int x = std::max(0L, area.left); x < std::min<long>(image.width, area.right); ++x)
            if (image.rgb(x, y) == rgb)
                return true;
    return false;
}
} // namespace

TEST(TreeListListboxHosting, ColumnCellsAreDrawnThroughTheListbox)
{
    ListboxFixture f(eQNTLCViewColumns);
    // Ids, widths and names are matched by position, which makes the column with id 7 the third
    // one, 80 wide and titled "Size".
    f.listbox.SetHeaderControlStrings("0,1,7", "1,90,80", "\"\",\"Name\",\"Size\"");
    f.listbox.SetViewMode(eQNTLCViewColumns);
    // White background and black text for selected and unselected rows alike: a black pixel inside
    // a cell can then be taken as proof of item text.
    f.View().SetBkgColor(RGB(255, 255, 255));
    f.View().SetColor(QNTLCV_COLOR_TEXT, RGB(0, 0, 0));
    f.View().SetColor(QNTLCV_COLOR_SELTEXT, RGB(0, 0, 0));
    f.View().SetColor(QNTLCV_COLOR_SELBKG, 0xFF000000 | RGB(200, 200, 255));
    CQN_QNTLCViewItem* plain = f.Add<CColumnItem>("plain");
    CQN_QNTLCViewItem* chosen = f.Add<CColumnItem>("chosen");
    f.View().SelectItem(chosen, 1, 0);
    CHeadCtrlBase* header = f.listbox.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    RECT column{};
    // Here 2 is the display position. The header answers in its own client coordinates, so the
    // rectangle is mapped to the tree list's window, which the row rectangles refer to.
    ASSERT_TRUE(header->GetItemRect(2, &column));
    ::MapWindowPoints(header->GetSafeHwnd(), f.Window(), reinterpret_cast<POINT*>(&column), 2);
    // A cell takes its left and right from the column and its top and bottom from the row. Two
    // pixels are trimmed on each side to keep out whatever is drawn at the column's borders.
    auto cell = [&](CQN_QNTLCViewItem* item) {
        RECT row{};
        f.listbox.GetItemRect(item, &row);
        return RECT{column.left + 2, row.top, column.right - 2, row.bottom};
    };
    // Without a listener the item draws its column text.
    const qntest::Image32 text = f.Render();
    EXPECT_TRUE(HasColour(text, cell(plain), FromColorRef(RGB(0, 0, 0))));
    // A listener answering true draws the cell instead, told the column id and the selection state.
    CRecordingListboxListener listener;
    listener.answers = {"DrawColumn"};
    f.listbox.registerListener(&listener, 0);
    const qntest::Image32 drawn = f.Render();
    EXPECT_TRUE(HasColour(drawn, cell(plain), FromColorRef(listener.fill)));
    // Finding the fill is not enough: the absence of black shows that the item's own text was left
    // out and not just painted over in part.
    EXPECT_FALSE(HasColour(drawn, cell(plain), FromColorRef(RGB(0, 0, 0))));
    EXPECT_TRUE(HasColour(drawn, cell(chosen), FromColorRef(listener.fill)));
    ASSERT_GT(listener.Count("DrawColumn"), 0);
    // The listener is told the column's id, 7, and not its position, 2.
    EXPECT_EQ(listener.lastColumn, 7u);
    // The name column (display position 1) never goes through the hook.
    EXPECT_FALSE(HasColour(drawn, RECT{0, 0, column.left - 1, 400}, FromColorRef(listener.fill)));
    // The state is 2 for the selected item, 0 otherwise.
    listener.calls.clear();
    // Each entry packs the item and its state into one number: 100 is added for the chosen item.
    // So 102 and 0 are the correct pairs, 100 would be the chosen item reported as unselected, and
    // 2 the plain item reported as selected.
    std::vector<int> seen;
    // The hook relies on the call already being in the listener's list, so that back() is the one
    // being reported.
    listener.hook = [&](const std::string& name) {
        if (name == "DrawColumn")
            seen.push_back(listener.calls.back().item == chosen ? 100 + listener.lastState : listener.lastState);
    };
    // The image is not needed; drawing is what makes the callbacks arrive.
    f.Render();
    EXPECT_NE(std::find(seen.begin(), seen.end(), 102), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), 0), seen.end());
    EXPECT_EQ(std::find(seen.begin(), seen.end(), 100), seen.end());
    EXPECT_EQ(std::find(seen.begin(), seen.end(), 2), seen.end());
    f.listbox.unregisterListener(&listener);
}

namespace
{
// The three colours differ from each other and from the white background, so one matching pixel
// tells which box was drawn.
constexpr COLORREF kBoxChecked = RGB(0, 220, 0);
constexpr COLORREF kBoxUnchecked = RGB(220, 0, 220);
constexpr COLORREF kBoxIndeterminate = RGB(255, 128, 0);

// Records where the view drew it.
class CCellItem : public CCountingItem
{
  public:
    using CCountingItem::CCountingItem;
    // Drawing is finished with the cell's rectangle in hand, which spares the test from working
    // out the layout of each view mode.
    int DrawFinished(CDC*, const RECT* rect, int) override
    {
        drawn = *rect;
        return 0;
    }
    // Stays empty until the item has been drawn; the test asserts a positive width before it
    // searches the area.
    RECT drawn{};
};
} // namespace

TEST(TreeListListboxHosting, HoverCheckBoxesShowForTheMouseOverCheckedAndMixedCellsOnly)
{
    for (int mode : {static_cast<int>(eQNTLCViewBigIcons), static_cast<int>(eQNTLCViewBigIconsSmooth),
                     static_cast<int>(eQNTLCViewGroups)})
    {
        SCOPED_TRACE(mode);
        ListboxFixture f(mode);
        f.View().SetBkgColor(RGB(255, 255, 255));
        // The order matters: image 0 is the checked box, 1 the unchecked and 2 the indeterminate
        // one. The list box gets only the raw pointer, so the owner must stay alive while it
        // draws.
        auto boxes = SolidImages(12, {kBoxChecked, kBoxUnchecked, kBoxIndeterminate});
        f.listbox.EnableCheckboxes(eQNTLCCheckBoxesOnHover, boxes.get(), mode, POINT{4, 4}, eQNTLCAnchorLeftTop);
        // Null makes the cells roots. In the groups view they are put under a group item instead,
        // which has to be expanded below for them to be drawn.
        const char* parent = nullptr;
        if (mode == eQNTLCViewGroups)
        {
            f.Add<CCellItem>("group");
            parent = "group";
        }
        auto* plain = f.Add<CCellItem>("plain", parent);
        auto* hovered = f.Add<CCellItem>("hovered", parent);
        auto* checked = f.Add<CCellItem>("checked", parent);
        auto* mixed = f.Add<CCellItem>("mixed", parent);
        if (parent)
            f.listbox.ExpandItem(f[parent], 1, 0);
        f.View().SetItemCheck(checked, 1);
        f.View().SetItemIndeterminate(mixed, 1);
        // The hovered item has no check of its own, so its box appears only because the mouse is
        // said to be over it.
        f.listbox.SetMouseOverItem(hovered);
        const qntest::Image32 image = f.Render();
        struct Case
        {
            CCellItem* item;
            COLORREF box; // 0: none at all
        };
        for (const Case& c :
             {Case{plain, 0}, Case{hovered, kBoxUnchecked}, Case{checked, kBoxChecked}, Case{mixed, kBoxIndeterminate}})
        {
            SCOPED_TRACE(static_cast<const char*>(c.item->GetItemName()));
            ASSERT_GT(c.item->drawn.right - c.item->drawn.left, 0);
            const RECT& r = c.item->drawn;
            // All three colours are looked for in each cell, and only the expected one may be
            // present. For the plain item the expected value 0 matches none of them, so all three
            // must be missing.
            for (COLORREF box : {kBoxChecked, kBoxUnchecked, kBoxIndeterminate})
                EXPECT_EQ(HasColour(image, r, FromColorRef(box)), box == c.box) << std::hex << box;
        }
        // The box follows the mouse.
        f.listbox.SetMouseOverItem(plain);
        const qntest::Image32 moved = f.Render();
        EXPECT_TRUE(HasColour(moved, plain->drawn, FromColorRef(kBoxUnchecked)));
        EXPECT_FALSE(HasColour(moved, hovered->drawn, FromColorRef(kBoxUnchecked)));
    }
}

TEST(TreeListListboxHosting, ThousandCreateFillDestroyCyclesLeaveNothingBehind)
{
    CDrainWindow parent;
    // ASSERT_EQ inside returns from the lambda only, so a failed creation ends that cycle and not
    // the whole test.
    auto cycle = [&] {
        // A local list box, so leaving the lambda destroys it with its windows and items; no
        // explicit DestroyWindow is made.
        CQN_QNTLCBaseListbox listbox;
        ASSERT_EQ(listbox.CreateWinStyle(&parent, 5, CRect(0, 0, 120, 90), 0, 0, 0), eQNTLCViewOK);
        for (int i = 0; i < 5; ++i)
        {
            auto* folder = new CCountingItem("folder");
            listbox.AddItem(folder);
            // The cast is needed to say which overload is meant, since a bare nullptr does not
            // name the item type. Each cycle holds five folders with one leaf each, ten items in
            // all.
            listbox.InsertItem(new CCountingItem("leaf"), folder, static_cast<CQN_QNTLCViewItem*>(nullptr));
        }
        listbox.ExpandItem(nullptr, 1, 1);
        // Left set on purpose through the teardown, so the items are deleted while one of them is
        // still the mouse-over item.
        listbox.SetMouseOverItem(listbox.GetFirstItem(nullptr));
        ::UpdateWindow(listbox.GetSafeHwnd());
    };
    cycle(); // first-use caches
    // The baselines are read when no list box is alive and the first cycle has filled what is
    // created once, so later growth can only come from the cycles.
    const int live = CCountingItem::Live();
    const int controls = qnlibs::treelist::diagnostics::LiveControlCount();
    const qntest::ResourceCounts before = qntest::CountResources();
    // A cycle makes three windows (the list box's, the control and its header), about 120 ms under
    // Wine, so the thousand cycles take a couple of minutes.
    for (int i = 0; i < 1000; ++i)
        cycle();
    // Something left behind by each cycle would add up a thousandfold here, well clear of any
    // chance difference.
    EXPECT_TRUE(qntest::SameResources(before, qntest::CountResources()));
    EXPECT_EQ(qnlibs::treelist::diagnostics::LiveControlCount(), controls);
    EXPECT_EQ(CCountingItem::Live(), live);
}
