// Drag and drop between two tree-list list boxes in one window, wired the way a host wires them: the
// source's QueryDrop and DoDrop find the receiving list box with FindTarget and call its OnQueryDrop
// and OnDoDrop. The drags run on real mouse messages to the tree-list window where the tree list
// decides when to ask; the answers to single queries are read from notification messages sent to
// the list box window; the receiver's timer is driven by sending WM_TIMER.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "QNTreeListResources.h"
#include "QN_QNTLCBaseListbox.h"
#include "QN_QNTLCDropContainer.h"
#include "QN_QNTLCViewItem.h"
#include "QnTestWindow.h"

namespace
{
// A host's list box: a drag that ends over its peer moves the dragged items there.
class CHostListbox : public CQN_QNTLCBaseListbox
{
  public:
    CHostListbox* peer = nullptr;
    int cursorId = 0;
    LONG refCountInQuery = 0;
    int queries = 0;
    bool* containerDeleted = nullptr; // set: MakeDropContainer makes containers that report deletion

    CQN_QNTLCViewItem* Add(const char* name, CQN_QNTLCViewItem* parent = nullptr)
    {
        auto* item = new CFolderItem(name);
        if (parent)
            InsertItem(item, parent, static_cast<CQN_QNTLCViewItem*>(nullptr));
        else
            AddItem(item);
        return item;
    }
    std::string Names()
    {
        std::string names;
        for (CQN_QNTLCViewItem* at = GetFirstItem(nullptr); at; at = GetNextItem(at))
            names += std::string(at->GetItemName()) + " ";
        return names;
    }
    // Where an item's middle lies on the screen.
    POINT ScreenPointOf(CQN_QNTLCViewItem* item)
    {
        RECT rect{};
        GetItemRect(item, &rect);
        POINT point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        ClientToScreen(&point);
        return point;
    }
    LRESULT Notify(int code, TLCNINFO* info) { return ::SendMessage(m_hWnd, m_nQntlcMsgID, code, reinterpret_cast<LPARAM>(info)); }
    HCURSOR DropCursor() const { return m_hDropCursor; }
    bool DragOffTimerRunning() const { return m_nDragOffTimer != 0; }
    CQN_QNTLCViewItem* HoverItem() const { return m_pHoverItem; }

  protected:
    class CFolderItem : public CQN_QNTLCViewItem
    {
      public:
        using CQN_QNTLCViewItem::CQN_QNTLCViewItem;
    };
    class CWatchedContainer : public CQN_QNTLCDropContainer
    {
      public:
        CWatchedContainer(int id, POINT point, bool* deleted) : CQN_QNTLCDropContainer(id, point), m_pDeleted(deleted) {}
        ~CWatchedContainer() override { *m_pDeleted = true; }

      private:
        bool* m_pDeleted;
    };

    CHostListbox* Target(CQN_QNTLCDropContainer* container)
    {
        const HWND window = FindTarget(container->GetPoint());
        if (!peer || !window)
            return nullptr;
        const HWND list = peer->GetSafeHwnd();
        return window == list || ::IsChild(list, window) ? peer : nullptr;
    }
    CQN_QNTLCDropContainer* MakeDropContainer(TLCNINFO* info) override
    {
        if (!containerDeleted)
            return CQN_QNTLCBaseListbox::MakeDropContainer(info);
        auto* container = new CWatchedContainer(GetCtrlId(), info->point, containerDeleted);
        for (int i = 0; i < info->count; ++i)
            container->AddItem(GetItem(info->items[i]));
        return container;
    }
    int QueryDrop(CQN_QNTLCDropContainer* container) override
    {
        ++queries;
        refCountInQuery = container->GetRefCount();
        if (CHostListbox* target = Target(container))
            target->OnQueryDrop(container);
        return cursorId;
    }
    int DoDrop(CQN_QNTLCDropContainer* container) override
    {
        if (CHostListbox* target = Target(container))
        {
            target->OnDoDrop(container);
            for (int i = 0; i < container->GetCount(); ++i)
            {
                CQN_QNTLCViewItem* item = container->GetItem(i);
                RemoveItem(item, 0);
                target->AddItem(item);
            }
        }
        return CQN_QNTLCBaseListbox::DoDrop(container);
    }
};

// A window with list box A (id 11) on the left and B (12) on the right, 200 x 300 each; the window
// lies well inside the screen, so that points 50 pixels beyond a list are still points of it.
struct TwoListboxes
{
    TwoListboxes()
    {
        CQN_QNTLCBaseListbox::m_bSuppressDnD = 0;
        parent.CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0), "two list boxes", WS_POPUP | WS_VISIBLE, 200, 200,
                        480, 330, nullptr, nullptr);
        a.CreateWinStyle(&parent, 11, CRect(10, 10, 210, 310), 0, 0, 0);
        b.CreateWinStyle(&parent, 12, CRect(260, 10, 460, 310), 0, 0, 0);
        a.peer = &b;
        b.peer = &a;
        for (const char* name : {"a1", "a2", "a3", "a4", "a5"})
            a.Add(name);
        folder = b.Add("f");
        b.Add("f1", folder);
        b.Add("b1");
        ::UpdateWindow(parent.m_hWnd);
    }
    ~TwoListboxes()
    {
        a.DestroyWindow();
        b.DestroyWindow();
        parent.DestroyWindow();
        CQN_QNTLCBaseListbox::m_bSuppressDnD = 0;
    }
    // A mouse message to a list box's tree-list window at a screen point.
    static void Mouse(CHostListbox& box, UINT message, POINT screen, WPARAM keys)
    {
        box.ScreenToClient(&screen);
        ::SendMessage(box.GetSafeHwnd(), message, keys, MAKELPARAM(screen.x, screen.y));
    }
    CQN_QNTLCViewItem* ItemOfA(const char* name) { return a.FindItemNamed(name, nullptr, 1); }

    CWnd parent;
    CHostListbox a;
    CHostListbox b;
    CQN_QNTLCViewItem* folder = nullptr;
};

// A record as the tree list fills it: the elements of the items, a screen point.
struct Record
{
    Record(std::vector<CQN_QNTLCViewItem*> items, POINT point, int size = sizeof(TLCNINFO))
    {
        for (CQN_QNTLCViewItem* item : items)
            elements.push_back(item->GetViewAnchor());
        info = TLCNINFO{size, 0, static_cast<int>(elements.size()), point, elements.empty() ? nullptr : elements.data(), 0};
    }
    std::vector<QNTreeElement*> elements;
    TLCNINFO info;
};
} // namespace

TEST(ListboxDrag, MovesItemsToAnotherListboxFoundUnderThePointer)
{
    qntest::CursorKeeper keeper;
    TwoListboxes w;
    CQN_QNTLCViewItem* a2 = w.ItemOfA("a2");
    const POINT pressed = w.a.ScreenPointOf(a2);
    const POINT overB = w.b.ScreenPointOf(w.b.FindItemNamed("b1", nullptr, 0));
    TwoListboxes::Mouse(w.a, WM_LBUTTONDOWN, pressed, MK_LBUTTON);
    EXPECT_TRUE(w.a.GetSel(a2)) << "the press selected it";
    TwoListboxes::Mouse(w.a, WM_MOUSEMOVE, POINT{pressed.x + 2, pressed.y + 1}, MK_LBUTTON);
    EXPECT_EQ(nullptr, w.a.GetDropContainer()) << "still inside the pressed item";
    TwoListboxes::Mouse(w.a, WM_MOUSEMOVE, overB, MK_LBUTTON);
    CQN_QNTLCDropContainer* container = w.a.GetDropContainer();
    ASSERT_NE(nullptr, container);
    EXPECT_EQ(1, container->GetCount());
    EXPECT_EQ(a2, container->GetItem(0));
    EXPECT_EQ(11, container->GetSourceId());
    EXPECT_EQ(1, container->GetRefCount());
    EXPECT_EQ(2, w.a.refCountInQuery) << "the query holds its own reference";
    EXPECT_TRUE(w.b.DragOffTimerRunning());
    EXPECT_FALSE(w.a.DragOffTimerRunning());
    TwoListboxes::Mouse(w.a, WM_LBUTTONUP, overB, 0);
    EXPECT_EQ(nullptr, w.a.GetDropContainer());
    EXPECT_EQ("a1 a3 a4 a5 ", w.a.Names());
    EXPECT_EQ("f f1 b1 a2 ", w.b.Names());
    EXPECT_FALSE(w.b.DragOffTimerRunning());
    EXPECT_FALSE(::KillTimer(w.b.m_hWnd, CQN_QNTLCBaseListbox::DRAGOFF_TIMER)) << "the window's timer is gone too";
    EXPECT_EQ(::LoadCursor(nullptr, IDC_ARROW), w.a.DropCursor());
}

TEST(ListboxDrag, QueriesAreRefusedInsideThePressedItemAndAfterAPressOnEmptySpace)
{
    TwoListboxes w;
    CQN_QNTLCViewItem* a2 = w.ItemOfA("a2");
    const POINT onA2 = w.a.ScreenPointOf(a2);
    const POINT overB = w.b.ScreenPointOf(w.b.FindItemNamed("b1", nullptr, 0));
    Record press({a2}, onA2);
    Record empty({}, POINT{onA2.x, onA2.y + 200});
    Record inside({a2}, POINT{onA2.x + 3, onA2.y});
    Record outside({a2}, overB);
    Record shortRecord({a2}, overB, sizeof(TLCNINFO) - 8);

    // Inside the pressed item the query is refused and nothing is packed; once outside it, the
    // host's cursor answers (none here).
    w.a.Notify(TLCN_LBUTTONDOWN, &press.info);
    EXPECT_EQ(-1, w.a.Notify(TLCN_QUERYDROP, &inside.info));
    EXPECT_EQ(nullptr, w.a.GetDropContainer());
    EXPECT_EQ(-1, w.a.Notify(TLCN_QUERYDROP, &shortRecord.info)) << "a record of another size";
    EXPECT_EQ(0, w.a.queries);
    EXPECT_EQ(0, w.a.Notify(TLCN_QUERYDROP, &outside.info));
    EXPECT_EQ(1, w.a.queries);
    ASSERT_NE(nullptr, w.a.GetDropContainer());
    // Whether the pointer left the pressed item is asked once per press: back inside, the drag
    // goes on, and the container follows the pointer.
    EXPECT_EQ(0, w.a.Notify(TLCN_QUERYDROP, &inside.info));
    EXPECT_EQ(2, w.a.queries);
    EXPECT_EQ(inside.info.point.x, w.a.GetDropContainer()->GetPoint().x);
    // A drop record of another size is not performed, but the drag ends.
    w.a.Notify(TLCN_DODROP, &shortRecord.info);
    EXPECT_EQ(nullptr, w.a.GetDropContainer());
    EXPECT_EQ("a1 a2 a3 a4 a5 ", w.a.Names());

    // A press on empty space in A refuses queries and drops in both list boxes.
    w.a.Notify(TLCN_LBUTTONDOWN, &empty.info);
    EXPECT_EQ(1, CQN_QNTLCBaseListbox::m_bSuppressDnD);
    EXPECT_EQ(-1, w.a.Notify(TLCN_QUERYDROP, &outside.info));
    EXPECT_EQ(-1, w.b.Notify(TLCN_QUERYDROP, &outside.info));
    EXPECT_EQ(2, w.a.queries);
    EXPECT_EQ(0, w.b.queries);
    EXPECT_EQ(nullptr, w.a.GetDropContainer());
    // The release lifts it, and so does a press on an item.
    w.a.Notify(TLCN_LBUTTONUP, &empty.info);
    EXPECT_EQ(0, CQN_QNTLCBaseListbox::m_bSuppressDnD);
    w.b.Notify(TLCN_LBUTTONDOWN, &empty.info);
    EXPECT_EQ(1, CQN_QNTLCBaseListbox::m_bSuppressDnD);
    w.a.Notify(TLCN_LBUTTONDOWN, &press.info);
    EXPECT_EQ(0, CQN_QNTLCBaseListbox::m_bSuppressDnD);
    EXPECT_EQ(0, w.a.Notify(TLCN_QUERYDROP, &outside.info));
    EXPECT_NE(nullptr, w.a.GetDropContainer());
}

TEST(ListboxDrag, OneCursorHandleIsKeptPerId)
{
    TwoListboxes w;
    CQN_QNTLCViewItem* a2 = w.ItemOfA("a2");
    Record press({a2}, w.a.ScreenPointOf(a2));
    Record outside({a2}, w.b.ScreenPointOf(w.b.FindItemNamed("b1", nullptr, 0)));
    const HINSTANCE library = ::GetModuleHandleA("qngui.dll");
    ASSERT_NE(nullptr, library);
    const HINSTANCE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(library);
    const HCURSOR paste = ::LoadCursorA(library, MAKEINTRESOURCEA(QNTLC_IDC_PASTE));
    const HCURSOR noDrop = ::LoadCursorA(library, MAKEINTRESOURCEA(QNTLC_IDC_NODROP));
    ASSERT_NE(nullptr, paste);
    ASSERT_NE(paste, noDrop);
    auto cursorOf = [&w, &outside](int id) {
        w.a.cursorId = id;
        return reinterpret_cast<HCURSOR>(w.a.Notify(TLCN_QUERYDROP, &outside.info));
    };
    w.a.Notify(TLCN_LBUTTONDOWN, &press.info);
    EXPECT_EQ(paste, cursorOf(QNTLC_IDC_PASTE));
    // The cached handle serves the same id again: the resource module no longer has the cursor.
    AfxSetResourceHandle(::GetModuleHandleA(nullptr));
    EXPECT_EQ(paste, cursorOf(QNTLC_IDC_PASTE));
    AfxSetResourceHandle(library);
    EXPECT_EQ(noDrop, cursorOf(QNTLC_IDC_NODROP));
    EXPECT_EQ(nullptr, cursorOf(0));
    AfxSetResourceHandle(previous);
}

TEST(ListboxDrag, TheContainerLivesByItsReferencesAndLosesDeletedItems)
{
    TwoListboxes w;
    bool deleted = false;
    w.a.containerDeleted = &deleted;
    w.a.EnableMultiselection(TRUE);
    std::vector<CQN_QNTLCViewItem*> dragged{w.ItemOfA("a1"), w.ItemOfA("a2"), w.ItemOfA("a3"), w.ItemOfA("a4")};
    for (CQN_QNTLCViewItem* item : dragged)
        w.a.SelectItem(item, 1, 1);
    Record press({dragged[1]}, w.a.ScreenPointOf(dragged[1]));
    Record outside(dragged, w.b.ScreenPointOf(w.b.FindItemNamed("b1", nullptr, 0)));
    w.a.Notify(TLCN_LBUTTONDOWN, &press.info);
    ASSERT_EQ(0, w.a.Notify(TLCN_QUERYDROP, &outside.info));
    CQN_QNTLCDropContainer* container = w.a.GetDropContainer();
    ASSERT_NE(nullptr, container);
    ASSERT_EQ(4, container->GetCount());

    // The host holds a reference of its own and walks the items; a deletion before its position
    // keeps the position on its item, and the deleted item leaves the container.
    container->AddRef();
    container->SetCurrentIndex(2); // a3
    w.a.DeleteItem(dragged[0]);
    EXPECT_EQ(3, container->GetCount());
    EXPECT_EQ(1, container->GetCurrentIndex());
    EXPECT_EQ(dragged[2], container->GetItem(container->GetCurrentIndex()));

    // Focus loss ends the drag: the list box lets its reference go, the host's keeps it alive.
    w.a.Notify(TLCN_SETFOCUS, nullptr);
    EXPECT_EQ(nullptr, w.a.GetDropContainer());
    EXPECT_FALSE(deleted);
    EXPECT_EQ(0, container->Release());
    EXPECT_TRUE(deleted);

    // A new drag makes a new container; deleting every item ends it.
    deleted = false;
    w.a.Notify(TLCN_LBUTTONDOWN, &press.info);
    outside.elements.erase(outside.elements.begin());
    outside.info.items = outside.elements.data();
    outside.info.count = 3;
    ASSERT_EQ(0, w.a.Notify(TLCN_QUERYDROP, &outside.info));
    ASSERT_NE(nullptr, w.a.GetDropContainer());
    w.a.DeleteAllItems();
    EXPECT_EQ(nullptr, w.a.GetDropContainer());
    EXPECT_TRUE(deleted);
}

TEST(ListboxDrag, RestingOnACollapsedFolderForTwentyTicksExpandsItOnce)
{
    qntest::CursorKeeper keeper;
    TwoListboxes w;
    CQN_QNTLCDropContainer container(11, w.b.ScreenPointOf(w.folder));
    const POINT onFolder = container.GetPoint();
    ::SetCursorPos(onFolder.x, onFolder.y);
    w.b.OnQueryDrop(&container);
    EXPECT_TRUE(w.b.DragOffTimerRunning());
    EXPECT_EQ(w.folder, w.b.HoverItem());
    auto tick = [&w] { ::SendMessage(w.b.m_hWnd, WM_TIMER, CQN_QNTLCBaseListbox::DRAGOFF_TIMER, 0); };
    for (int i = 0; i < 19; ++i)
        tick();
    EXPECT_FALSE(w.b.IsExpanded(w.folder));
    tick();
    EXPECT_TRUE(w.b.IsExpanded(w.folder));
    // Closed again while the pointer stays: the count runs past twenty and it stays closed.
    w.b.ExpandItem(w.folder, 0, 0);
    for (int i = 0; i < 40; ++i)
        tick();
    EXPECT_FALSE(w.b.IsExpanded(w.folder));
    EXPECT_TRUE(w.b.DragOffTimerRunning());
    w.b.OnDoDrop(&container);
    EXPECT_FALSE(w.b.DragOffTimerRunning());
}

TEST(ListboxDrag, FortyPixelBandsAroundTheListScrollItAndBeyondThemTheTimerStops)
{
    qntest::CursorKeeper keeper;
    enum Edge
    {
        Above,
        Below,
        Left,
        Right,
        FarAbove,
        Corner
    };
    struct Case
    {
        const char* name;
        int mode;
        Edge edge;
        int distance; // from the list's edge, outwards
        int dx;       // expected sign of the horizontal scroll change
        int dy;       // and of the vertical one
        bool running; // the timer afterwards
    };
    const Case cases[] = {
        {"30 above", eQNTLCViewList, Above, 30, 0, -1, true},
        {"just above", eQNTLCViewList, Above, 1, 0, -1, true},
        {"30 below", eQNTLCViewList, Below, 30, 0, 1, true},
        {"30 left", eQNTLCViewSmallIcons, Left, 30, -1, 0, true},
        {"30 right", eQNTLCViewSmallIcons, Right, 30, 1, 0, true},
        {"50 above", eQNTLCViewList, FarAbove, 50, 0, 0, false},
        {"41 below", eQNTLCViewList, Below, 41, 0, 0, false},
        {"30 left of the top-left corner", eQNTLCViewList, Corner, 30, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TwoListboxes w;
        for (int i = 0; i < 200; ++i)
            w.b.Add(("row " + std::to_string(i)).c_str());
        w.b.SetViewMode(c.mode);
        ::RedrawWindow(w.b.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        // Into the middle of the list, so that it can go either way.
        for (int i = 0; i < 3; ++i)
        {
            w.b.ScrollListV(1);
            w.b.ScrollListH(1);
        }
        ::RedrawWindow(w.b.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const POINT before = w.b.GetScrollOffset();
        const RECT list = w.b.GetListRect();
        const int midX = (list.left + list.right) / 2;
        const int midY = (list.top + list.bottom) / 2;
        POINT at{midX, midY};
        switch (c.edge)
        {
        case Above:
        case FarAbove:
            at = POINT{midX, list.top - c.distance};
            break;
        case Below:
            at = POINT{midX, list.bottom + c.distance - 1};
            break;
        case Left:
            at = POINT{list.left - c.distance, midY};
            break;
        case Right:
            at = POINT{list.right + c.distance - 1, midY};
            break;
        case Corner:
            at = POINT{list.left - c.distance, list.top - 5};
            break;
        }
        w.b.ClientToScreen(&at);
        CQN_QNTLCDropContainer container(11, at);
        w.b.OnQueryDrop(&container);
        ASSERT_TRUE(w.b.DragOffTimerRunning());
        w.b.SetMouseOverItem(w.b.GetFirstVisibleItem());
        ::SetCursorPos(at.x, at.y);
        ::SendMessage(w.b.m_hWnd, WM_TIMER, CQN_QNTLCBaseListbox::DRAGOFF_TIMER, 0);
        ::RedrawWindow(w.b.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const POINT after = w.b.GetScrollOffset();
        auto sign = [](LONG value) { return value > 0 ? 1 : value < 0 ? -1 : 0; };
        EXPECT_EQ(c.dx, sign(after.x - before.x));
        EXPECT_EQ(c.dy, sign(after.y - before.y));
        EXPECT_EQ(c.running, w.b.DragOffTimerRunning());
        EXPECT_EQ(c.running, ::KillTimer(w.b.m_hWnd, CQN_QNTLCBaseListbox::DRAGOFF_TIMER) != FALSE);
        EXPECT_EQ(nullptr, w.b.GetMouseOverItem());
    }
}

TEST(ListboxDrag, TheDeleteKeyDuringADragLeavesNoDeletedItemInTheContainer)
{
    TwoListboxes w;
    CQN_QNTLCViewItem* a2 = w.ItemOfA("a2");
    CQN_QNTLCViewItem* child = w.a.Add("a2 child", a2);
    w.a.ExpandItem(a2, 1, 0);
    // The control's own Delete key, as templates switch it on.
    tagsQNTLCViewInitProperties keyboard;
    keyboard.options = QNTLCV_OPT_STYLE;
    keyboard.styleAdd = QNTV_ENABLEKEYBOARD | QNTV_MULTIPLE_SELECTION;
    ASSERT_EQ(0, w.a.CreateDefaultQNTLCView(&keyboard));
    w.a.SelectItem(a2, 1, 1);
    w.a.SelectItem(w.ItemOfA("a4"), 1, 1);
    Record press({a2}, w.a.ScreenPointOf(a2));
    Record outside({a2, w.ItemOfA("a3"), child, w.ItemOfA("a4"), w.ItemOfA("a5")},
                   w.b.ScreenPointOf(w.b.FindItemNamed("b1", nullptr, 0)));
    w.a.Notify(TLCN_LBUTTONDOWN, &press.info);
    ASSERT_EQ(0, w.a.Notify(TLCN_QUERYDROP, &outside.info));
    CQN_QNTLCDropContainer* container = w.a.GetDropContainer();
    ASSERT_NE(nullptr, container);
    container->SetCurrentIndex(4); // a5
    ::SendMessage(w.a.GetSafeHwnd(), WM_KEYDOWN, VK_DELETE, 1);
    EXPECT_EQ("a1 a3 a5 ", w.a.Names());
    ASSERT_EQ(container, w.a.GetDropContainer());
    ASSERT_EQ(2, container->GetCount());
    EXPECT_EQ(w.ItemOfA("a3"), container->GetItem(0));
    EXPECT_EQ(w.ItemOfA("a5"), container->GetItem(1));
    EXPECT_EQ(1, container->GetCurrentIndex());
}
