// CQN_QNTLCBaseListbox: creation, the auxiliary window, forwarding to the view and routing of the
// control's notifications to the hooks.
#include <windows.h>

#include <afxwin.h>

#include "QN_QNTLCBaseListbox.h"

#include <cstdio>
#include <new>
#include <utility>

#include "QNTreeListCtrlListenerAccu.h"
#include "QN_QNTLCViewItem.h"

// Puts a list-box interface in front of a tree-list view. The object's own window is a 1 by 1
// child without WS_VISIBLE; it receives the control's messages, while the visible list belongs to
// the attached view. Calls from the host go down through m_pView and give a neutral answer while
// no view is attached. Notifications come up either as a window message or as a listener callback,
// and both roads meet in OnQNTLC_Msg, which picks the handler. Handlers may run host code that
// deletes items, the view or the list box itself, so they take a watch before such a call and ask
// it before touching members again.
IMPLEMENT_DYNCREATE(CQN_QNTLCBaseListbox, CWnd)

const UINT CQN_QNTLCBaseListbox::m_nQntlcMsgID = WM_USER;
// The message map below writes WM_USER and WM_USER + 1 as literals, so a change to this constant
// or to the one above must be made there too. AttachView hands the first number to the view, and
// the constructor hands this one to the item class.
const UINT CQN_QNTLCBaseListbox::m_nViewItemMsgID = WM_USER + 1;
// The two bounds span WM_USER + 2 to WM_USER + 52, which is 51 numbers with both ends counted, and
// start right after the two message numbers above. A further private message must stay out of this
// span.
const UINT CQN_QNTLCBaseListbox::m_nMenuMsgStartID = WM_USER + 2;
const UINT CQN_QNTLCBaseListbox::m_nMenuMsgEndID = WM_USER + 52;
// Both timers arrive through OnTimerMessage, which passes on nothing but the id, so the two ids
// must differ.
const UINT CQN_QNTLCBaseListbox::DRAGOFF_TIMER = 1;
const UINT CQN_QNTLCBaseListbox::SECOND_CLICK_TIMER = 2;

// Apart from WM_CREATE, the entries use ON_MESSAGE and receive raw parameters. Small wrappers such
// as OnDestroyMessage and OnTimerMessage unpack them and call the method that does the work.
BEGIN_MESSAGE_MAP(CQN_QNTLCBaseListbox, CWnd)
    ON_MESSAGE(WM_USER, &CQN_QNTLCBaseListbox::OnQntlcMessage)
    ON_MESSAGE(WM_USER + 1, &CQN_QNTLCBaseListbox::OnViewItemMessageEntry)
    ON_MESSAGE(WM_MOUSEWHEEL, &CQN_QNTLCBaseListbox::OnMouseWheelMessage)
    ON_WM_CREATE()
    ON_MESSAGE(WM_SIZE, &CQN_QNTLCBaseListbox::OnSizeMessage)
    ON_MESSAGE(WM_MOVE, &CQN_QNTLCBaseListbox::OnMoveMessage)
    ON_MESSAGE(WM_TIMER, &CQN_QNTLCBaseListbox::OnTimerMessage)
    ON_MESSAGE(WM_DESTROY, &CQN_QNTLCBaseListbox::OnDestroyMessage)
    ON_MESSAGE(WM_ENABLE, &CQN_QNTLCBaseListbox::OnEnableMessage)
END_MESSAGE_MAP()

CQN_QNTLCBaseListbox::CQN_QNTLCBaseListbox()
    : m_pView(nullptr), m_nCtrlId(0), m_pOwnedView(nullptr), m_pHeaderMenu(nullptr), m_pHeaderMenuIds(nullptr),
      m_nHeaderMenuIds(0), m_ptHeaderMenu{0, 0}, m_pDropContainer(nullptr), m_rcDragStart{0, 0, 0, 0},
      m_nDragOffTimer(0), m_hDropCursor(nullptr), m_nDropCursorId(0), m_pHoverItem(nullptr), m_nHoverTicks(0),
      m_bLinkSelectionAndCheck(0), m_bButtonDownHandled(0), m_bSmartChecking(0), m_bSelChangeNotified(0),
      m_nSecondClickTimer(0), m_ptSecondClick{0, 0}, m_pMouseOverItem(nullptr),
      m_eSelectionType(eQNTLCListboxSelectList), m_nSortCriteria(0), m_bSortReverse(0), m_bTemporarySort(0),
      m_bOpenOrCloseAllRunning(0), m_bDragRunning(0), m_pMessageDrain(nullptr)
{
    // The item class keeps this number in a static member. Each list box writes the same constant
    // there, so several list boxes do not disturb one another.
    CQN_QNTLCViewItem::m_nViewItemMsgID = m_nViewItemMsgID;
    EndNotificationsWithWindow(m_hWnd);
}

// The order matters: window first, then the items and the view's link to this object, then the
// menu data, and the owned view after nothing refers to it through m_pView. OnDestroy ends by
// detaching the view, so the block for a remaining m_pView has work only if a view is still
// attached after that.
CQN_QNTLCBaseListbox::~CQN_QNTLCBaseListbox()
{
    // Destroying the window here, while the object is still whole, runs OnDestroy (items deleted,
    // view detached); the base destructor could only reach CWnd's handlers.
    if (m_hWnd)
        DestroyWindow();
    if (m_pView)
    {
        // The drag's payload points at items, so it is let go before the items are deleted.
        ReleaseDropContainer();
        // The removal report reaches the host, which may delete a view it attached.
        const CQNLifeToken::Watch viewLives(*m_pView);
        // AttachView calls methods of the view that leaves. That is possible only while the view
        // exists; if the host deleted it during the removal report, the pointer is just dropped.
        if (m_pView->DeleteEveryItem() || viewLives.ObjectLives())
            AttachView(nullptr, 0, nullptr);
        else
            m_pView = nullptr;
    }
    // The id table is an array and needs delete[], while the menu is a single object. Both
    // pointers may be null, which delete accepts.
    delete[] m_pHeaderMenuIds;
    m_pHeaderMenuIds = nullptr;
    m_nHeaderMenuIds = 0;
    delete m_pHeaderMenu;
    m_pHeaderMenu = nullptr;
    // Only the view made by CreateWinStyle is deleted here. A view that the host passed to
    // AttachView never gets into m_pOwnedView and remains the host's to delete.
    delete m_pOwnedView;
    m_pOwnedView = nullptr;
    DeleteDropContainer();
}

// --- Creation and the view -------------------------------------------------------------------------

int CQN_QNTLCBaseListbox::CreateWinStyle(CWnd* parent, UINT id, CRect rect, int style, int a, int b)
{
    // An existing window is kept, so a repeated creation changes the view but not this window. It
    // must exist before AttachView registers it as the target of the notifications.
    if (!m_hWnd && !CWnd::Create(nullptr, "", WS_CHILD, CRect(0, 0, 1, 1), parent, id))
        return eQNTLCViewNoControl;
    // Releasing a view and making one reach the host (the removal of the old items is reported, the
    // parent hears the old control's window go and the new one come): a host that took the list box
    // or its window away there ends the creation, which made nothing then.
    const CQNLifeToken::Watch alive(*this);
    // A second creation replaces the view it made before.
    if (m_pOwnedView)
    {
        // The host may have attached another view in the meantime. That one is left alone here and
        // is replaced only when the new view has been created successfully.
        if (m_pView == m_pOwnedView)
            AttachView(nullptr, 0, nullptr);
        // The member is cleared before the view's destructor runs. If the host deletes the list
        // box from a callback during that destructor, the list box's own destructor finds null and
        // does not delete the view a second time.
        delete std::exchange(m_pOwnedView, nullptr);
        // GoesOn also fails when only the window went, whereas ObjectLives asks about the object
        // alone. Creation needs both, so it stops in either case.
        if (!alive.GoesOn())
            return eQNTLCViewNoControl;
    }
    m_pOwnedView = new (std::nothrow) CQN_QNTLCView;
    if (!m_pOwnedView)
        return eQNTLCViewNoControl;
    // The longest int has 11 characters, so the text with its prefix and terminating zero fits
    // well within 32 bytes.
    char widths[32];
    // The single column takes the width of the rectangle less 20 pixels: a rectangle 300 wide
    // gives "1,280".
    std::snprintf(widths, sizeof(widths), "1,%i", rect.Width() - 20);
    // The local pointer serves for the calls below, because the creation of the view's window
    // reaches the host and members may be read again only after the watch has been asked.
    CQN_QNTLCView* view = m_pOwnedView;
    view->SetHeaderControlStrings("0,1", widths, "\"\",\"Name\"");
    const TQNTLCViewError result = view->CreateWinStyle(parent, rect, style, a, b, nullptr, nullptr);
    if (!alive.GoesOn())
        return eQNTLCViewNoControl;
    // A view whose creation failed is not attached but stays in m_pOwnedView. The next
    // CreateWinStyle or the destructor deletes it, and the caller gets the view's own error code.
    if (result == eQNTLCViewOK)
    {
        AttachView(view, id, parent);
        view->SetActivated(1);
    }
    // The result was taken before attaching, so it reports the creation of the view's window and
    // not whether AttachView succeeded.
    return result;
}

// Links a view with this list box in both directions, or detaches the current one when view is
// null. The old view is released before the new one is stored, so a view does not keep reporting
// here after it was replaced. Ownership does not change: m_pOwnedView is neither set nor deleted.
void CQN_QNTLCBaseListbox::AttachView(CQN_QNTLCView* view, UINT id, CWnd* parent)
{
    // A view needs this window as the target of its messages. If none can be made, the method
    // returns before it changes anything, and the view attached so far stays in place.
    if (view && !m_hWnd)
    {
        // The parent is looked for in three steps: the one passed in, then the application's main
        // window, then the parent of the view's own window.
        if (!parent)
            parent = AfxGetMainWnd();
        if (!parent && view->GetCWnd() && view->GetSafeHwnd())
            parent = CWnd::FromHandle(::GetParent(view->GetSafeHwnd()));
        if (!parent || !CWnd::Create(nullptr, "", WS_CHILD, CRect(0, 0, 1, 1), parent, id))
            return;
    }
    // The view that leaves forgets the list box: it would otherwise go on reporting to a window and
    // calling a listener that may be gone.
    if (m_pView && m_pView != view)
    {
        // Another list box may have taken the view over since. Its link must not be cut, so the
        // back pointer is cleared only if it still names this object.
        if (m_pView->GetListbox() == this)
            m_pView->AttachListbox(nullptr);
        // The list box can also be registered as a listener on the control. The cast gives null
        // for a control of another type or for no control at all, and then there is nothing to
        // unregister.
        if (auto* accu = dynamic_cast<CQNTreeListCtrlListenerAccu*>(m_pView->GetTreeListCtrl()))
            accu->unregisterListener(static_cast<CQNTreeListCtrlListener*>(this));
        // Zero and null replace the message number and the window registered further down, so the
        // old view has no target here any more.
        m_pView->RegisterNotifyMessage(0, nullptr);
        // Both pointers name items of the view that leaves; kept on, they would later be redrawn
        // or compared although they may have been deleted.
        m_pMouseOverItem = nullptr;
        m_pHoverItem = nullptr;
    }
    // This runs on detaching as well, so AttachView(nullptr, 0, nullptr) also resets the control
    // id that goes into WM_COMMAND.
    m_nCtrlId = id;
    m_pView = view;
    if (view)
    {
        // Attaching the same view again skips the release above and simply repeats the
        // registration.
        view->RegisterNotifyMessage(static_cast<int>(m_nQntlcMsgID), this);
        view->AttachListbox(this);
    }
}

int CQN_QNTLCBaseListbox::CreateDefaultQNTLCView(tagsQNTLCViewInitProperties* record)
{
    if (!record || !m_pView)
        return eQNTLCViewNoControl;
    return m_pView->CreateDefaultQNTLCView(record);
}

// Reduces the error codes to a yes or no; a caller that needs the reason calls
// CreateDefaultQNTLCView.
bool CQN_QNTLCBaseListbox::CreateDefaultQNTLC(tagsQNTLCViewInitProperties* record)
{
    return m_pView && CreateDefaultQNTLCView(record) == eQNTLCViewOK;
}

// An answer of -1 makes Windows give up the window. CWnd::Create then fails, and CreateWinStyle
// reports eQNTLCViewNoControl without having made a view.
int CQN_QNTLCBaseListbox::OnCreate(LPCREATESTRUCT create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    return OnCreateBaseListbox(create) ? 0 : -1;
}

BOOL CQN_QNTLCBaseListbox::OnCreateBaseListbox(CREATESTRUCT* create)
{
    const CQN_Sender sender = MakeSender();
    // A listener that took the list box away ends its creation.
    if (!NotifyCreate(&sender, create))
        return FALSE;
    return TRUE;
}

// Deletes the items while the view is still attached, because the deletion runs through m_pView,
// and detaches the view afterwards. From then on the forwarding methods give their neutral
// answers. An owned view outlives the window and is deleted by the destructor or the next
// creation.
void CQN_QNTLCBaseListbox::OnDestroy()
{
    if (m_pView)
    {
        // The removal report reaches the host, which may delete the list box or a view it attached:
        // what is left to do is the list box's own bookkeeping, while it is there.
        const CQNLifeToken::Watch alive(*this);
        const CQNLifeToken::Watch viewLives(*m_pView);
        DeleteAllItems();
        // With the list box gone, neither its members nor CWnd::OnDestroy may be touched, so the
        // method leaves at once.
        if (!alive.ObjectLives())
            return;
        // The list box survived but its view did not. Clearing the pointer here keeps the
        // AttachView call below from calling into the deleted view; the two item pointers went
        // with it.
        if (m_pView && !viewLives.ObjectLives())
        {
            m_pView = nullptr;
            m_pMouseOverItem = nullptr;
            m_pHoverItem = nullptr;
        }
    }
    AttachView(nullptr, 0, nullptr);
    CWnd::OnDestroy();
}

// The host may have deleted the list box inside OnDestroy, so the wrapper returns a constant and
// reads no member after the call.
LRESULT CQN_QNTLCBaseListbox::OnDestroyMessage(WPARAM, LPARAM)
{
    OnDestroy();
    return 0;
}

// EnableWindow sends WM_ENABLE again, this time with TRUE. The test for a disabling call ends that
// second round, so the method does not call itself endlessly.
void CQN_QNTLCBaseListbox::OnEnable(BOOL enable)
{
    // The window only receives the control's notifications; a disabled one would still get them,
    // but hosts that walk a dialog's children and disable them must not cut it off from its input.
    if (!enable && m_hWnd)
        ::EnableWindow(m_hWnd, TRUE);
}

LRESULT CQN_QNTLCBaseListbox::OnEnableMessage(WPARAM wParam, LPARAM)
{
    OnEnable(static_cast<BOOL>(wParam));
    return 0;
}

// Passes a new size on to the tree-list window, since GetSafeHwnd gives that window and not this
// one. The low word is the width and the high word the height: 0x00C80140 makes the list 320 wide
// and 200 high. Its position is left alone by SWP_NOMOVE.
LRESULT CQN_QNTLCBaseListbox::OnSizeMessage(WPARAM, LPARAM lParam)
{
    const LRESULT result = Default();
    if (HWND control = GetSafeHwnd())
        ::SetWindowPos(control, nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam),
                       SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE);
    return result;
}

// Passes a new position on and leaves the size alone. The words are cast to short because a
// position can be negative: 0xFFF6 means -10, but without the cast it would be read as 65526.
LRESULT CQN_QNTLCBaseListbox::OnMoveMessage(WPARAM, LPARAM lParam)
{
    const LRESULT result = Default();
    if (HWND control = GetSafeHwnd())
        ::SetWindowPos(control, nullptr, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)), 0, 0,
                       SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOSIZE);
    return result;
}

LRESULT CQN_QNTLCBaseListbox::OnTimerMessage(WPARAM wParam, LPARAM)
{
    OnTimer(static_cast<UINT_PTR>(wParam));
    return 0;
}

LRESULT CQN_QNTLCBaseListbox::OnViewItemMessageEntry(WPARAM wParam, LPARAM lParam)
{
    return OnViewItemMessage(wParam, lParam);
}

LRESULT CQN_QNTLCBaseListbox::OnViewItemMessage(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CQN_QNTLCBaseListbox::OnMouseWheelMessage(WPARAM wParam, LPARAM lParam)
{
    return OnMouseWheel(wParam, lParam);
}

// Hands the wheel to the tree-list window, which does the scrolling. WM_MOUSEWHEEL carries screen
// coordinates, so lParam needs no conversion for the other window. Without a control the answer is
// -1.
LRESULT CQN_QNTLCBaseListbox::OnMouseWheel(WPARAM wParam, LPARAM lParam)
{
    HWND control = GetSafeHwnd();
    if (!control)
        return -1;
    ::SendMessage(control, WM_MOUSEWHEEL, wParam, lParam);
    return 0;
}

// --- Window operations on the tree-list window ------------------------------------------------------

HWND CQN_QNTLCBaseListbox::GetSafeHwnd() const
{
    // This hides CWnd::GetSafeHwnd, which is not virtual. Called on the list box, it gives the
    // tree-list window; called through a CWnd pointer, it gives the small receiving window. Code
    // in this class that means its own window uses m_hWnd.
    return m_pView ? m_pView->GetSafeHwnd() : nullptr;
}

BOOL CQN_QNTLCBaseListbox::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    // A handle other than null implies that m_pView is set, so the one test covers both the view
    // and its window.
    return GetSafeHwnd() ? m_pView->SetWindowPos(insertAfter, x, y, cx, cy, flags) : FALSE;
}

void CQN_QNTLCBaseListbox::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    if (GetSafeHwnd())
        m_pView->MoveWindow(x, y, width, height, repaint);
}

void CQN_QNTLCBaseListbox::MoveWindow(const RECT* rect, BOOL repaint)
{
    if (GetSafeHwnd() && rect)
        m_pView->MoveWindow(rect, repaint);
}

CWnd* CQN_QNTLCBaseListbox::SetParentOfQNTLC(CWnd* parent)
{
    // The receiving window moves along with the view, because GetMessageDrain falls back on its
    // parent and would otherwise go on sending to the old one. For a null parent, SetParent makes
    // the desktop the parent.
    if (m_hWnd)
        ::SetParent(m_hWnd, parent ? parent->GetSafeHwnd() : nullptr);
    return m_pView ? m_pView->SetParentOfQNTLC(parent) : nullptr;
}

int CQN_QNTLCBaseListbox::GetWindowRect(RECT* rect) const
{
    // A 0 here can mean that no view is attached, and the rectangle is then left unwritten. The
    // four coordinate conversions below behave the same way.
    return m_pView ? m_pView->GetWindowRect(rect) : 0;
}

int CQN_QNTLCBaseListbox::ClientToScreen(POINT* point) const
{
    return m_pView ? m_pView->ClientToScreen(point) : 0;
}

int CQN_QNTLCBaseListbox::ClientToScreen(RECT* rect) const
{
    return m_pView ? m_pView->ClientToScreen(rect) : 0;
}

int CQN_QNTLCBaseListbox::ScreenToClient(POINT* point) const
{
    return m_pView ? m_pView->ScreenToClient(point) : 0;
}

int CQN_QNTLCBaseListbox::ScreenToClient(RECT* rect) const
{
    return m_pView ? m_pView->ScreenToClient(rect) : 0;
}

CWnd* CQN_QNTLCBaseListbox::GetMessageDrain() const
{
    // A drain that was set explicitly wins; otherwise the parent of the receiving window gets the
    // messages. FromHandle may return a temporary object, so callers use the result at once and do
    // not store it.
    if (m_pMessageDrain)
        return m_pMessageDrain;
    HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    return parent ? CWnd::FromHandle(parent) : nullptr;
}

// --- Items ----------------------------------------------------------------------------------------

int CQN_QNTLCBaseListbox::AddItem(CQN_QNTLCViewItem* item)
{
    // The item receives the handle of the receiving window, not that of the tree list. It is set
    // before the insertion, so the item already has it when the view calls back. Without a view
    // nothing is inserted and the answer is 0.
    if (item)
        item->SetParent(m_hWnd);
    return m_pView ? m_pView->AddItem(item) : 0;
}

int CQN_QNTLCBaseListbox::InsertItem(CQN_QNTLCViewItem* item, CQN_QNTLCViewItem* parent, UINT index)
{
    if (item)
        item->SetParent(m_hWnd);
    return m_pView ? m_pView->InsertItem(item, parent, index) : 0;
}

int CQN_QNTLCBaseListbox::InsertItem(CQN_QNTLCViewItem* item, CQN_QNTLCViewItem* parent, CQN_QNTLCViewItem* before)
{
    if (item)
        item->SetParent(m_hWnd);
    return m_pView ? m_pView->InsertItem(item, parent, before) : 0;
}

void CQN_QNTLCBaseListbox::RemoveItem(CQN_QNTLCViewItem* item, int keep)
{
    if (m_pView)
        m_pView->RemoveItem(item, keep, 0);
}

// Differs from RemoveItem only in the last argument, which tells the view that the removal is part
// of a sort.
void CQN_QNTLCBaseListbox::RemoveItemForSorting(CQN_QNTLCViewItem* item, int keep)
{
    if (m_pView)
        m_pView->RemoveItem(item, keep, 1);
}

namespace
{
// The predicates below walk elements, not items: an element added straight through the control has
// no item, and the walk must go on past it.
bool InBranch(const QNTreeElement* element, const QNTreeElement* top, bool strict)
{
    if (!element || !top)
        return false;
    // With strict set, the climb begins at the parent, so top itself does not count. For a chain
    // root, A, B and top A, B is in the branch either way, but A only when strict is false.
    for (const QNTreeElement* at = strict ? element->pParent : element; at; at = at->pParent)
    {
        if (at == top)
            return true;
    }
    return false;
}

// Whether the view's DeleteSelectedItems reaches the element: it walks the shown elements below
// expanded parents and takes a selected element's whole branch. The chain must end at the control's
// root (the only element without parent and without pool); an element kept aside by RemoveItem ends
// elsewhere.
bool DeletedWithSelection(const QNTreeElement* element)
{
    // The climb goes from the element towards the root, and each level can overrule what was found
    // below it, so the level nearest the root decides last.
    bool doomed = false;
    const QNTreeElement* at = element;
    // Hidden or collapsed levels cancel a selection further down, since the view's walk does not
    // get there; a shown selected level takes everything below it. A selected child of a
    // collapsed, unselected folder therefore ends as false, while an unselected child of a
    // selected folder ends as true, even if the folder is collapsed. The root has no parent and is
    // not tested itself.
    for (; at && at->pParent; at = at->pParent)
    {
        if ((at->dwState & QNTE_STATE_SHOWN) == 0)
            doomed = false;
        else if ((at->dwState & QNTE_STATE_SELECTED) != 0)
            doomed = true;
        else if ((at->dwState & QNTE_STATE_EXPANDED) == 0)
            doomed = false;
    }
    // A null element leaves at null and gives false, as does a chain whose top still has a pool.
    return doomed && at && !at->pManager;
}
} // namespace

// Clears the doomed items out of the drag container before deleting. The order cannot be turned
// round: the test climbs the parent chain of living elements, which the deletion takes apart.
// Items without an element are not in the branch and stay in the container.
void CQN_QNTLCBaseListbox::DeleteItem(CQN_QNTLCViewItem* item)
{
    if (!m_pView)
        return;
    // The branch goes with the item: none of it may stay in the drag's payload.
    if (const QNTreeElement* top = item ? item->GetViewAnchor() : nullptr)
        RemoveDoomedFromDropContainer(
            [top](CQN_QNTLCViewItem* dragged) { return dragged && InBranch(dragged->GetViewAnchor(), top, false); });
    m_pView->DeleteItem(item);
}

void CQN_QNTLCBaseListbox::DeleteAllItems()
{
    // No dragged item can survive this call, so the whole container goes instead of being searched
    // item by item. This happens even without a view.
    ReleaseDropContainer();
    if (m_pView)
        m_pView->DeleteAllItems();
}

void CQN_QNTLCBaseListbox::RemoveAllItems()
{
    if (m_pView)
        m_pView->RemoveAllItems();
}

void CQN_QNTLCBaseListbox::DeleteSelectedItems()
{
    if (!m_pView)
        return;
    // The test reads the selection and expansion states, so it must run before the view deletes.
    // It has to agree with the view's own walk: an item it overlooked would leave a dangling
    // pointer in the container.
    RemoveDoomedFromDropContainer(
        [](CQN_QNTLCViewItem* dragged) { return dragged && DeletedWithSelection(dragged->GetViewAnchor()); });
    m_pView->DeleteSelectedItems();
}

void CQN_QNTLCBaseListbox::DeleteChildItems(CQN_QNTLCViewItem* item)
{
    if (!m_pView)
        return;
    // The strict test spares the item itself, because only its children are deleted and it may go
    // on being dragged.
    if (const QNTreeElement* top = item ? item->GetViewAnchor() : nullptr)
        RemoveDoomedFromDropContainer(
            [top](CQN_QNTLCViewItem* dragged) { return dragged && InBranch(dragged->GetViewAnchor(), top, true); });
    m_pView->DeleteChildItems(item);
}

CQN_QNTLCViewItem* CQN_QNTLCBaseListbox::GetItem(int index)
{
    return m_pView ? m_pView->GetItem(index) : nullptr;
}

CQN_QNTLCViewItem* CQN_QNTLCBaseListbox::GetItem(QNTreeElement* element)
{
    // An element added straight through the control has no item, so callers must expect null here
    // even for a valid element.
    return m_pView && element ? m_pView->GetItem(element) : nullptr;
}

int CQN_QNTLCBaseListbox::GetCount(CQN_QNTLCViewItem* item, int checked, int* total)
{
    // Without a view the answer is -1 and total is left unwritten, so the caller should set it
    // beforehand.
    return m_pView ? m_pView->GetCount(item, checked, total) : -1;
}

int CQN_QNTLCBaseListbox::GetCount()
{
    CQNTreeListBaseV1_19* control = Control();
    // The answer -1 means that there is no control, which keeps it apart from an empty list with a
    // count of 0.
    return control ? control->GetCount() : -1;
}

// The macro name serves twice, for the method defined here and for the view's method it calls, so
// both must be spelled alike. Null stands for a missing view as well as for the end of a walk.
#define QN_FORWARD_ITEM(name)                                                                                          \
    CQN_QNTLCViewItem* CQN_QNTLCBaseListbox::name(CQN_QNTLCViewItem* item)                                             \
    {                                                                                                                  \
        return m_pView ? m_pView->name(item) : nullptr;                                                                \
    }
// The same for methods without an argument. Both macros are undefined after use, so their names do
// not reach further code.
#define QN_FORWARD_NOARG(name)                                                                                         \
    CQN_QNTLCViewItem* CQN_QNTLCBaseListbox::name()                                                                    \
    {                                                                                                                  \
        return m_pView ? m_pView->name() : nullptr;                                                                    \
    }
QN_FORWARD_NOARG(GetCurSelItem)
QN_FORWARD_NOARG(GetFirstSelectedItem)
QN_FORWARD_ITEM(GetNextSelectedItem)
QN_FORWARD_ITEM(GetFirstItem)
QN_FORWARD_NOARG(GetLastItem)
QN_FORWARD_ITEM(GetNextItem)
QN_FORWARD_ITEM(GetPrevItem)
QN_FORWARD_ITEM(GetNextSiblingItem)
QN_FORWARD_ITEM(GetPrevSiblingItem)
QN_FORWARD_NOARG(GetFirstVisibleItem)
QN_FORWARD_ITEM(GetNextVisibleItem)
QN_FORWARD_ITEM(GetPrevVisibleItem)
QN_FORWARD_ITEM(GetParentItem)
#undef QN_FORWARD_ITEM
#undef QN_FORWARD_NOARG

int CQN_QNTLCBaseListbox::HasChildren(CQN_QNTLCViewItem* item)
{
    return m_pView ? m_pView->HasChildren(item) : 0;
}

int CQN_QNTLCBaseListbox::GetIndexOfItem(CQN_QNTLCViewItem* item)
{
    return m_pView ? m_pView->GetIndexOfItem(item) : -1;
}

int CQN_QNTLCBaseListbox::GetItemPosition(CQN_QNTLCViewItem* item)
{
    return m_pView ? m_pView->GetItemPosition(item) : -1;
}

void CQN_QNTLCBaseListbox::RedrawItem(CQN_QNTLCViewItem* item)
{
    if (m_pView)
        m_pView->RedrawItem(item);
}

CQN_QNTLCViewItem* CQN_QNTLCBaseListbox::SelectNextItem(int up, int extend, int onlyFullscreenSelectable)
{
    return m_pView ? m_pView->SelectNextItem(up, extend, onlyFullscreenSelectable) : nullptr;
}

CQN_QNTLCViewItem* CQN_QNTLCBaseListbox::SelectNextLine(int up, int extend, int onlyFullscreenSelectable)
{
    return m_pView ? m_pView->SelectNextLine(up, extend, onlyFullscreenSelectable) : nullptr;
}

void CQN_QNTLCBaseListbox::SetItemInvisible(CQN_QNTLCViewItem* item, int hide, int repaint)
{
    if (m_pView)
        m_pView->SetItemInvisible(item, hide, repaint);
}

void CQN_QNTLCBaseListbox::SetItemInactive(CQN_QNTLCViewItem* item, int inactive)
{
    if (m_pView)
        m_pView->SetItemInactive(item, inactive);
}

// --- Editing --------------------------------------------------------------------------------------

CQN_LabelDlg* CQN_QNTLCBaseListbox::EditLabel(CQN_QNTLCViewItem* item, int column)
{
    return m_pView ? m_pView->EditLabel(item, column) : nullptr;
}

// Reports the finished edit to the listeners. Nothing follows the report, so its answer can be
// dropped and no watch is needed, even if a listener deletes the list box.
void CQN_QNTLCBaseListbox::EditLabelFinished(CQN_QNTLCViewItem* item, const char* text)
{
    const CQN_Sender sender = MakeSender();
    static_cast<void>(NotifyEditLabelFinished(&sender, item, text));
}

// An empty hook: cancelling an edit is not reported to the listeners from here.
void CQN_QNTLCBaseListbox::EditLabelCancelled(CQN_QNTLCViewItem*) {}

int CQN_QNTLCBaseListbox::FilterDllMsg(MSG* message)
{
    return m_pView ? m_pView->FilterDllMsg(message) : 0;
}

// --- Forwarding -----------------------------------------------------------------------------------

void CQN_QNTLCBaseListbox::EnableCheckboxes(TQNTLCViewCheckBoxType type, CImageList* images, int mode, POINT point,
                                            int anchor)
{
    if (m_pView)
        m_pView->EnableCheckboxes(type, images, mode, point, anchor);
}

void CQN_QNTLCBaseListbox::EnableCheckboxes(int on, CImageList* images, int mode, POINT point, int anchor)
{
    if (m_pView)
        m_pView->EnableCheckboxes(on, images, mode, point, anchor);
}

BOOL CQN_QNTLCBaseListbox::CheckboxEnabled() const
{
    return m_pView ? m_pView->CheckboxEnabled() : FALSE;
}

void CQN_QNTLCBaseListbox::EnableParentbuttons(int on, CImageList* images)
{
    if (m_pView)
        m_pView->EnableParentbuttons(on, images);
}

void CQN_QNTLCBaseListbox::EnableMultiselection(BOOL enable)
{
    if (m_pView)
        m_pView->EnableMultiselection(enable);
}

void CQN_QNTLCBaseListbox::SetFont(const LOGFONTA* font)
{
    if (m_pView)
        m_pView->SetFont(font);
}

void CQN_QNTLCBaseListbox::SetHeaderFont(const LOGFONTA* font)
{
    if (m_pView)
        m_pView->SetHeaderFont(font);
}

void CQN_QNTLCBaseListbox::GetHeaderControlStrings(std::string* data, std::string* widths, std::string* names,
                                                   std::string* properties)
{
    if (m_pView)
        m_pView->GetHeaderControlStrings(data, widths, names, properties);
}

void CQN_QNTLCBaseListbox::SetHeaderControlStrings(const char* data, const char* widths, const char* names)
{
    if (m_pView)
        m_pView->SetHeaderControlStrings(data, widths, names);
}

void CQN_QNTLCBaseListbox::SetBigIconSize(int cx, int cy)
{
    if (m_pView)
        m_pView->SetBigIconSize(cx, cy);
}

void CQN_QNTLCBaseListbox::SetChildIndent(int indent)
{
    if (m_pView)
        m_pView->SetChildIndent(indent);
}

void CQN_QNTLCBaseListbox::SetBigIconBorderSize(int border, int lineHeight)
{
    if (m_pView)
        m_pView->SetBigIconBorderSize(border, lineHeight);
}

void CQN_QNTLCBaseListbox::SetItemHeight(int height)
{
    if (m_pView)
        m_pView->SetItemHeight(height);
}

void CQN_QNTLCBaseListbox::SetViewMode(int mode)
{
    if (m_pView)
        m_pView->SetViewMode(mode);
}

TQNTLCViewMode CQN_QNTLCBaseListbox::GetViewMode() const
{
    // Without a view this gives list mode, a valid mode, so the answer does not show whether a
    // view is attached.
    return m_pView ? m_pView->GetViewMode() : eQNTLCViewList;
}

void CQN_QNTLCBaseListbox::ScrollListV(int down)
{
    if (m_pView)
        m_pView->ScrollListV(down);
}

void CQN_QNTLCBaseListbox::ScrollListH(int right)
{
    if (m_pView)
        m_pView->ScrollListH(right);
}

void CQN_QNTLCBaseListbox::ScrollSelectionPagewise(int forward, int extend)
{
    if (m_pView)
        m_pView->ScrollSelectionPagewise(forward, extend);
}

void CQN_QNTLCBaseListbox::SelectListEnd(int toEnd, int extend)
{
    if (m_pView)
        m_pView->SelectListEnd(toEnd, extend);
}

void CQN_QNTLCBaseListbox::MarkDropInterspace(CQN_QNTLCViewItem* before, CQN_QNTLCViewItem* after)
{
    if (m_pView)
        m_pView->MarkDropInterspace(before, after);
}

void CQN_QNTLCBaseListbox::MarkDropAim(CQN_QNTLCViewItem* item)
{
    if (m_pView)
        m_pView->MarkDropAim(item);
}

void CQN_QNTLCBaseListbox::CloseSelectedFolders()
{
    if (m_pView)
        m_pView->CloseSelectedFolders();
}

void CQN_QNTLCBaseListbox::ExpandItem(CQN_QNTLCViewItem* item, int expand, int recursive)
{
    if (m_pView)
        m_pView->ExpandItem(item, expand, recursive);
}

void CQN_QNTLCBaseListbox::SetColor(DWORD bits, COLORREF color)
{
    if (m_pView)
        m_pView->SetColor(bits, color);
}

COLORREF CQN_QNTLCBaseListbox::GetColor(DWORD bits) const
{
    // The 0 given without a view is also the value of black and cannot be told apart from it.
    return m_pView ? m_pView->GetColor(bits) : 0;
}

void CQN_QNTLCBaseListbox::SetBkColor(COLORREF color)
{
    if (m_pView)
        m_pView->SetBkgColor(color);
}

void CQN_QNTLCBaseListbox::UseBkColor(BOOL use)
{
    if (m_pView)
        m_pView->UseBkgColor(use);
}

void CQN_QNTLCBaseListbox::SetRedraw(int redraw)
{
    if (m_pView)
        m_pView->SetRedraw(redraw);
}

bool CQN_QNTLCBaseListbox::WriteHeaderCtrlToIni(CQNIniFileReader* reader, const char* section, const char* prefix)
{
    return m_pView && m_pView->WriteHeaderCtrlToIni(reader, section, prefix);
}

bool CQN_QNTLCBaseListbox::WriteHeaderCtrlToIni(const char* iniPath, const char* section, const char* prefix)
{
    return m_pView && m_pView->WriteHeaderCtrlToIni(iniPath, section, prefix);
}

bool CQN_QNTLCBaseListbox::GetHeaderCtrlFromIni(CQNIniFileReader* reader, const char* section, const char* prefix)
{
    return m_pView && m_pView->GetHeaderCtrlFromIni(reader, section, prefix);
}

bool CQN_QNTLCBaseListbox::GetHeaderCtrlFromIni(const char* iniPath, const char* section, const char* prefix)
{
    return m_pView && m_pView->GetHeaderCtrlFromIni(iniPath, section, prefix);
}

CQN_QNTLCViewItem* CQN_QNTLCBaseListbox::FindItemNamed(const char* name, CQN_QNTLCViewItem* start, int recursive)
{
    return m_pView ? m_pView->FindItemNamed(name, start, recursive) : nullptr;
}

CQN_QNTLCViewItem* CQN_QNTLCBaseListbox::GetItemFromPoint(POINT point)
{
    return m_pView ? m_pView->GetItemFromPoint(point) : nullptr;
}

int CQN_QNTLCBaseListbox::GetNumVisibleItems()
{
    return m_pView ? m_pView->GetNumVisibleItems() : -1;
}

int CQN_QNTLCBaseListbox::GetCurSel()
{
    return m_pView ? m_pView->GetCurSel() : -1;
}

int CQN_QNTLCBaseListbox::GetCheckCount()
{
    return m_pView ? m_pView->GetCheckCount() : -1;
}

int CQN_QNTLCBaseListbox::GetItemRect(CQN_QNTLCViewItem* item, RECT* rect)
{
    return m_pView ? m_pView->GetItemRect(item, rect) : 0;
}

DWORD CQN_QNTLCBaseListbox::GetItemFlags(CQN_QNTLCViewItem* item)
{
    return m_pView ? m_pView->GetItemFlags(item) : 0;
}

int CQN_QNTLCBaseListbox::GetSel(CQN_QNTLCViewItem* item)
{
    return m_pView ? m_pView->GetSel(item) : 0;
}

int CQN_QNTLCBaseListbox::GetSel(int index)
{
    return m_pView ? m_pView->GetSel(index) : 0;
}

int CQN_QNTLCBaseListbox::IsExpanded(CQN_QNTLCViewItem* item)
{
    return m_pView ? m_pView->IsExpanded(item) : 0;
}

int CQN_QNTLCBaseListbox::GetItemCheck(CQN_QNTLCViewItem* item)
{
    return m_pView ? m_pView->GetItemCheck(item) : 0;
}

int CQN_QNTLCBaseListbox::IsItemInvisible(CQN_QNTLCViewItem* item)
{
    return m_pView ? m_pView->IsItemInvisible(item) : 0;
}

int CQN_QNTLCBaseListbox::IsItemInactive(CQN_QNTLCViewItem* item)
{
    return m_pView ? m_pView->IsItemInactive(item) : 0;
}

RECT CQN_QNTLCBaseListbox::GetListRect() const
{
    return m_pView ? m_pView->GetListRect() : RECT{0, 0, 0, 0};
}

// Answers 1 when the structure was handed to the view to fill, and 0 when there is no view or no
// structure; in that case nothing was written.
int CQN_QNTLCBaseListbox::GetDefaultDrawProperties(tagsQNTLCViewDrawProperties* properties) const
{
    if (!m_pView || !properties)
        return 0;
    m_pView->GetDefaultDrawProperties(properties);
    return 1;
}

int CQN_QNTLCBaseListbox::HideHeaderCtrl(int hide)
{
    return m_pView ? m_pView->HideHeaderCtrl(hide) : 0;
}

bool CQN_QNTLCBaseListbox::LeverageWindowsMessagesFromQNTLC()
{
    return m_pView && m_pView->LeverageWindowsMessagesFromQNTLC();
}

POINT CQN_QNTLCBaseListbox::GetDefaultTextOffset(int depth, int iconWidth) const
{
    return m_pView ? m_pView->GetDefaultTextOffset(depth, iconWidth) : POINT{0, 0};
}

POINT CQN_QNTLCBaseListbox::GetScrollOffset()
{
    return m_pView ? m_pView->GetScrollOffset() : POINT{0, 0};
}

DWORD CQN_QNTLCBaseListbox::GetNameFormat() const
{
    return m_pView ? m_pView->GetNameFormat() : 0;
}

void CQN_QNTLCBaseListbox::SetNameFormat(DWORD format)
{
    if (m_pView)
        m_pView->SetNameFormat(format);
}

int CQN_QNTLCBaseListbox::IsActivated() const
{
    return m_pView ? m_pView->IsActivated() : 0;
}

int CQN_QNTLCBaseListbox::GetEditLabelColumn() const
{
    return m_pView ? m_pView->GetEditLabelColumn() : 0;
}

void CQN_QNTLCBaseListbox::SetColumnInterspace(int pixels)
{
    if (m_pView)
        m_pView->SetColumnInterspace(pixels);
}

// --- The view's control ---------------------------------------------------------------------------

CQNTreeListBaseV1_19* CQN_QNTLCBaseListbox::Control() const
{
    // May be null even while a view is attached, if the view has no control, so the callers test
    // this result and not m_pView.
    return m_pView ? m_pView->GetTreeListCtrl() : nullptr;
}

int CQN_QNTLCBaseListbox::GetSelCount()
{
    CQNTreeListBaseV1_19* control = Control();
    return control ? static_cast<int>(control->GetSelectedCount()) : -1;
}

void CQN_QNTLCBaseListbox::InvalidateItemSize(CQN_QNTLCViewItem* item)
{
    if (CQNTreeListBaseV1_19* control = Control())
        control->InvalidateItemSize(item ? item->GetViewAnchor() : nullptr);
}

int CQN_QNTLCBaseListbox::EnsureVisible(CQN_QNTLCViewItem* item)
{
    // Needs the control's window as well as the control, and answers 0 if either is missing or the
    // item is null.
    CQNTreeListBaseV1_19* control = Control();
    if (!control || !control->GetSafeHwnd() || !item)
        return 0;
    return control->EnsureVisible(item->GetViewAnchor());
}

int CQN_QNTLCBaseListbox::EnsureVisibleEx(CQN_QNTLCViewItem* item, int smooth)
{
    CQNTreeListBaseV1_19* control = Control();
    if (!control || !item)
        return 0;
    return control->EnsureVisibleEx(item->GetViewAnchor(), smooth);
}

int CQN_QNTLCBaseListbox::EnsureFirstVisible(CQN_QNTLCViewItem* item)
{
    return EnsureVisible(item);
}

int CQN_QNTLCBaseListbox::SelectSetFirstVisible(CQN_QNTLCViewItem* item)
{
    return m_pView ? m_pView->SelectSetFirstVisible(item) : 0;
}

int CQN_QNTLCBaseListbox::EnableItemTooltips(int enable, int delay)
{
    CQNTreeListBaseV1_19* control = Control();
    return control ? control->EnableItemTooltips(enable, delay) : 0;
}

CHeadCtrlBase* CQN_QNTLCBaseListbox::GetHeaderCtrl()
{
    return m_pView ? m_pView->GetHeaderCtrl() : nullptr;
}

SIZE CQN_QNTLCBaseListbox::GetWholeTreeDimension()
{
    return m_pView ? m_pView->GetWholeTreeDimension() : SIZE{0, 0};
}

void CQN_QNTLCBaseListbox::TreeRectToCompleteRect(RECT* rect)
{
    if (m_pView && rect)
        m_pView->TreeRectToCompleteRect(rect);
}

// --- Notification routing ------------------------------------------------------------------------

CQN_Sender CQN_QNTLCBaseListbox::MakeSender() const
{
    // The sender takes a pointer that is not const, while this method is const; the cast bridges
    // the two and changes nothing. The id is read from the window itself and is 0 when there is
    // none.
    auto* self = const_cast<CQN_QNTLCBaseListbox*>(this);
    return CQN_Sender(self, m_hWnd ? ::GetDlgCtrlID(m_hWnd) : 0);
}

// Imitates a standard list box: the low word of wParam is the control id and the high word the
// code. With id 100 and LBN_SELCHANGE, which is 1, that gives 0x00010064. The message is sent, so
// the host has dealt with it when this returns, and may have destroyed the list box; no member is
// read afterwards.
void CQN_QNTLCBaseListbox::SendSelChange()
{
    CWnd* drain = GetMessageDrain();
    if (drain && drain->m_hWnd)
        ::SendMessage(drain->m_hWnd, WM_COMMAND, MAKEWPARAM(m_nCtrlId, LBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

// Posted and not sent, so the host acts on the double click after the current mouse handling has
// returned, and may then close the dialog. Here lParam holds the receiving window, whereas
// SendSelChange passes the tree-list window.
void CQN_QNTLCBaseListbox::PostDblClk()
{
    CWnd* drain = GetMessageDrain();
    if (drain && drain->m_hWnd)
        ::PostMessage(drain->m_hWnd, WM_COMMAND, MAKEWPARAM(m_nCtrlId, LBN_DBLCLK), reinterpret_cast<LPARAM>(m_hWnd));
}

LRESULT CQN_QNTLCBaseListbox::OnQntlcMessage(WPARAM wParam, LPARAM lParam)
{
    return OnQNTLC_Msg(wParam, lParam);
}

namespace
{
// The cast checks nothing. The notification code alone says what the argument points to, so each
// case below must name the type that its sender passed.
template <class T> T* Arg(LPARAM argument)
{
    return reinterpret_cast<T*>(argument);
}
} // namespace

// The one table for both notification roads. Most notifications answer -1, whether handled or not;
// drop queries, drawing, measuring and expansion queries pass on the handler's result. After a
// handler has run, the list box may be gone, so no case reads a member once its handler returned.
LRESULT CQN_QNTLCBaseListbox::OnQNTLC_Msg(WPARAM code, LPARAM argument)
{
    if (!m_pView)
        return -1;
    // The handlers' int answers widen with their sign; each handler's call ends the message.
    switch (code)
    {
    case TLCN_QUERYDROP:
        return OnQNTLC_QueryDrop(Arg<TLCNINFO>(argument));
    case TLCN_DODROP:
        OnQNTLC_DoDrop(Arg<TLCNINFO>(argument));
        return -1;
    case TLCN_LBUTTONDOWN:
        OnQNTLC_LButtonDown(Arg<TLCNINFO>(argument));
        return -1;
    case TLCN_RBUTTONDOWN:
        OnQNTLC_RButtonDown(Arg<TLCNINFO>(argument));
        return -1;
    case TLCN_LBUTTONUP:
        OnQNTLC_LButtonUp(Arg<TLCNINFO>(argument));
        return -1;
    case TLCN_RBUTTONUP:
        if (TLCNINFO* info = Arg<TLCNINFO>(argument))
            OnRButtonUp(CPoint(info->point));
        return -1;
    case TLCN_LBUTTONDBLCLK:
        OnQNTLC_LButtonDblClk(Arg<TLCNINFO>(argument));
        return -1;
    case TLCN_COLLAPSE:
        OnQNTLC_Collapse(Arg<TLCNINFO>(argument));
        return -1;
    case TLCN_EXPAND:
        OnQNTLC_Expand(Arg<TLCNINFO>(argument));
        return -1;
    case TLCN_SELCHANGE:
        // The argument is a number here, the reason for the change, and not a pointer. A reason of
        // 0 is not passed on.
        if (argument != 0)
            OnQNTLC_Selchange(static_cast<int>(argument));
        return -1;
    case TLCN_ENTRYREMOVED:
        OnQNTLC_EntryRemoved(Arg<TLCNINFO>(argument));
        return -1;
    case TLCN_REMOVE:
        OnQNTLC_RemoveEntry(Arg<TLCNINFO>(argument));
        return -1;
    case TLCN_DRAWBG:
        return OnQNTLC_DrawBG(Arg<tagDRAWSTRUCT>(argument));
    case TLCN_DRAWFG:
        return OnQNTLC_DrawFG(Arg<tagDRAWSTRUCT>(argument));
    case TLCN_MOUSEMOVE:
        if (POINT* point = Arg<POINT>(argument))
            OnMouseMove(point);
        return 0;
    case TLCN_CANEXPAND:
        // A null element answers -1, while an element without an item reaches the handler and
        // answers 0.
        if (!argument)
            return -1;
        return OnQNTLC_CanExpand(Arg<QNTreeElement>(argument));
    case TLCN_KEYBOARD:
        OnQNTLC_Keyboard(Arg<tagKeyData>(argument));
        return -1;
    case TLCN_RESIZE:
        OnSize();
        return 0;
    case TLCN_MEASUREITEM:
        if (!argument)
            return -1;
        return OnMeasureItem(Arg<MEASUREITEMSTRUCT>(argument));
    case TLCN_SETFOCUS:
        OnQNTLC_SetFocus(argument != 0);
        return -1;
    case TLCN_EDITLABEL:
        // The structure carries the element in param and the new text as a pointer in value. The
        // item may be null if the element has none.
        if (TLCNINFO* info = Arg<TLCNINFO>(argument))
            EditLabelFinished(GetItem(reinterpret_cast<QNTreeElement*>(info->param)),
                              reinterpret_cast<const char*>(info->value));
        return -1;
    case TLCN_HEADCLICKED:
        OnQNTLC_HeadClicked(Arg<NMHDR>(argument));
        return -1;
    case TLCN_ITEMFORTOOLTIP:
        // The argument is the element itself and not a structure around it. A null item is passed
        // on, so the hook must accept null.
        OnItemTooltip(Control() ? GetItem(Arg<QNTreeElement>(argument)) : nullptr);
        return -1;
    case TLCN_PREPAINT:
        OnPrePaint();
        return -1;
    case TLCN_CLIPFOREGROUND:
        OnClipForeground(Arg<CRgn>(argument));
        return -1;
    case TLCN_POSTPAINT:
        OnPostPaint();
        return -1;
    case TLCN_DRAWGROUNDING:
        OnQNTLC_DrawGrounding(Arg<tagDRAWSTRUCT>(argument));
        // The answer is 1 even though the hook in this class draws nothing.
        return 1;
    case TLCN_EDITLABELCANCEL:
        if (TLCNINFO* info = Arg<TLCNINFO>(argument))
            EditLabelCancelled(GetItem(reinterpret_cast<QNTreeElement*>(info->param)));
        return -1;
    default:
        return -1;
    }
}

// The listener road hands every callback to the same table as the message road, so both give the
// same handlers the same arguments.
long CQN_QNTLCBaseListbox::qnqntlcQueryDrop(CQN_Sender*, TLCNINFO& info)
{
    // A reference cannot be null, so callbacks that take one pass a valid address. Those that take
    // a pointer may pass null, which is dealt with in the table or the handlers.
    return static_cast<long>(OnQNTLC_Msg(TLCN_QUERYDROP, reinterpret_cast<LPARAM>(&info)));
}

void CQN_QNTLCBaseListbox::qnqntlcDoDrop(CQN_Sender*, TLCNINFO& info)
{
    OnQNTLC_Msg(TLCN_DODROP, reinterpret_cast<LPARAM>(&info));
}

void CQN_QNTLCBaseListbox::qnqntlcLButtonDown(CQN_Sender*, TLCNINFO* info)
{
    OnQNTLC_Msg(TLCN_LBUTTONDOWN, reinterpret_cast<LPARAM>(info));
}

void CQN_QNTLCBaseListbox::qnqntlcRButtonDown(CQN_Sender*, TLCNINFO* info)
{
    OnQNTLC_Msg(TLCN_RBUTTONDOWN, reinterpret_cast<LPARAM>(info));
}

void CQN_QNTLCBaseListbox::qnqntlcLButtonUp(CQN_Sender*, TLCNINFO* info)
{
    OnQNTLC_Msg(TLCN_LBUTTONUP, reinterpret_cast<LPARAM>(info));
}

void CQN_QNTLCBaseListbox::qnqntlcRButtonUp(CQN_Sender*, TLCNINFO* info)
{
    OnQNTLC_Msg(TLCN_RBUTTONUP, reinterpret_cast<LPARAM>(info));
}

void CQN_QNTLCBaseListbox::qnqntlcLButtonDblClk(CQN_Sender*, TLCNINFO* info)
{
    OnQNTLC_Msg(TLCN_LBUTTONDBLCLK, reinterpret_cast<LPARAM>(info));
}

void CQN_QNTLCBaseListbox::qnqntlcCollapse(CQN_Sender*, TLCNINFO& info)
{
    OnQNTLC_Msg(TLCN_COLLAPSE, reinterpret_cast<LPARAM>(&info));
}

void CQN_QNTLCBaseListbox::qnqntlcExpand(CQN_Sender*, TLCNINFO& info)
{
    OnQNTLC_Msg(TLCN_EXPAND, reinterpret_cast<LPARAM>(&info));
}

void CQN_QNTLCBaseListbox::qnqntlcSelChange(CQN_Sender*, long reason)
{
    // The reason travels as a number in the LPARAM, and the table turns it back into an int.
    OnQNTLC_Msg(TLCN_SELCHANGE, static_cast<LPARAM>(reason));
}

void CQN_QNTLCBaseListbox::qnqntlcEntryRemoved(CQN_Sender*, TLCNINFO& info)
{
    OnQNTLC_Msg(TLCN_ENTRYREMOVED, reinterpret_cast<LPARAM>(&info));
}

void CQN_QNTLCBaseListbox::qnqntlcRemove(CQN_Sender*, TLCNINFO* info)
{
    OnQNTLC_Msg(TLCN_REMOVE, reinterpret_cast<LPARAM>(info));
}

void CQN_QNTLCBaseListbox::qnqntlcDrawBG(CQN_Sender*, tagDRAWSTRUCT& draw)
{
    // This callback returns nothing, so the handler's -1 or E_FAIL for an unusable structure is
    // lost on this road. The same holds for the foreground below.
    OnQNTLC_Msg(TLCN_DRAWBG, reinterpret_cast<LPARAM>(&draw));
}

void CQN_QNTLCBaseListbox::qnqntlcDrawFG(CQN_Sender*, tagDRAWSTRUCT& draw)
{
    OnQNTLC_Msg(TLCN_DRAWFG, reinterpret_cast<LPARAM>(&draw));
}

long CQN_QNTLCBaseListbox::qnqntlcMouseMove(CQN_Sender*, POINT* point)
{
    OnQNTLC_Msg(TLCN_MOUSEMOVE, reinterpret_cast<LPARAM>(point));
    // The callback answers 0 in every case, also without a view, where the table itself would give
    // -1.
    return 0;
}

long CQN_QNTLCBaseListbox::qnqntlcCanExpand(CQN_Sender*, QNTreeElement* element)
{
    return static_cast<long>(OnQNTLC_Msg(TLCN_CANEXPAND, reinterpret_cast<LPARAM>(element)));
}

void CQN_QNTLCBaseListbox::qnqntlcKeyboard(CQN_Sender*, tagKeyData& key)
{
    OnQNTLC_Msg(TLCN_KEYBOARD, reinterpret_cast<LPARAM>(&key));
}

void CQN_QNTLCBaseListbox::qnqntlcResize(CQN_Sender*)
{
    // Resize, like the two paint callbacks further down, has no data; the 0 only fills the
    // parameter.
    OnQNTLC_Msg(TLCN_RESIZE, 0);
}

long CQN_QNTLCBaseListbox::qnqntlcMeasureItem(CQN_Sender*, MEASUREITEMSTRUCT& measure)
{
    return static_cast<long>(OnQNTLC_Msg(TLCN_MEASUREITEM, reinterpret_cast<LPARAM>(&measure)));
}

void CQN_QNTLCBaseListbox::qnqntlcSetFocus(CQN_Sender*, long focus)
{
    OnQNTLC_Msg(TLCN_SETFOCUS, static_cast<LPARAM>(focus));
}

void CQN_QNTLCBaseListbox::qnqntlcEditLabel(CQN_Sender*, TLCNINFO& info)
{
    OnQNTLC_Msg(TLCN_EDITLABEL, reinterpret_cast<LPARAM>(&info));
}

void CQN_QNTLCBaseListbox::qnqntlcHeadClicked(CQN_Sender*, NMHDR* header)
{
    OnQNTLC_Msg(TLCN_HEADCLICKED, reinterpret_cast<LPARAM>(header));
}

void CQN_QNTLCBaseListbox::qnqntlcItemForToolTip(CQN_Sender*, QNTreeElement* element)
{
    OnQNTLC_Msg(TLCN_ITEMFORTOOLTIP, reinterpret_cast<LPARAM>(element));
}

void CQN_QNTLCBaseListbox::qnqntlcPrePaint(CQN_Sender*)
{
    OnQNTLC_Msg(TLCN_PREPAINT, 0);
}

void CQN_QNTLCBaseListbox::qnqntlcPostPaint(CQN_Sender*)
{
    OnQNTLC_Msg(TLCN_POSTPAINT, 0);
}

void CQN_QNTLCBaseListbox::qnqntlcClipForeground(CQN_Sender*, CRgn& region)
{
    OnQNTLC_Msg(TLCN_CLIPFOREGROUND, reinterpret_cast<LPARAM>(&region));
}

void CQN_QNTLCBaseListbox::qnqntlcDrawGrounding(CQN_Sender*, tagDRAWSTRUCT& draw)
{
    OnQNTLC_Msg(TLCN_DRAWGROUNDING, reinterpret_cast<LPARAM>(&draw));
}

void CQN_QNTLCBaseListbox::qnqntlcEditLabelCancel(CQN_Sender*, TLCNINFO* info)
{
    OnQNTLC_Msg(TLCN_EDITLABELCANCEL, reinterpret_cast<LPARAM>(info));
}

// --- Handlers -------------------------------------------------------------------------------------

int CQN_QNTLCBaseListbox::OnQNTLC_DrawFG(tagDRAWSTRUCT* draw)
{
    if (!draw)
        return -1;
    // The item is looked up only if the structure has the expected size and names an element.
    // Otherwise the drawing still goes on with a null item, so OnDrawItem and its listeners must
    // cope with null.
    CQN_QNTLCViewItem* item =
        draw->size == static_cast<int>(sizeof(tagDRAWSTRUCT)) && draw->element ? GetItem(draw->element) : nullptr;
    return static_cast<int>(OnDrawItem(CDC::FromHandle(draw->hDC), CRect(draw->rcSecond), draw->state, item));
}

LRESULT CQN_QNTLCBaseListbox::OnDrawItem(CDC* dc, const CRect& rect, UINT state, CQN_QNTLCViewItem* item)
{
    const CQN_Sender sender = MakeSender();
    // The watch must be made before the listeners are called, since it can only notice what
    // happens after that.
    const CHostWatch watch(*this);
    // A listener that deleted items (the drawn one among them) or the list box ends this row.
    bool handled = false;
    // The tests run in this order on purpose: a failed notification ends the row before anything
    // else is asked, and the view draws only if no listener did and no item was deleted.
    if (!NotifyDrawItem(&sender, dc, rect, state, item, handled) || handled || !watch.ItemsStay())
        return 0;
    return m_pView ? m_pView->OnDrawItem(dc, rect, state, item) : 0;
}

int CQN_QNTLCBaseListbox::OnDrawColumn(CDC* dc, CRect* rect, UINT column, CQN_QNTLCViewItem* item)
{
    // Listeners get 2 for a selected item and 0 for any other. The flags are read before the
    // notification, because the item may be gone after it.
    const int state = (GetItemFlags(item) & QNTE_STATE_SELECTED) != 0 ? 2 : 0;
    const CQN_Sender sender = MakeSender();
    const CHostWatch watch(*this);
    bool handled = false;
    // An answer of 1 means that the column is done, either drawn by a listener or given up because
    // items went. Otherwise the item draws itself and its answer counts; without an item the
    // answer is 0.
    if (!NotifyDrawColumn(&sender, dc, rect, column, state, item, handled) || handled || !watch.ItemsStay())
        return 1;
    return item ? item->DrawColumn(dc, rect, static_cast<int>(column)) : 0;
}

int CQN_QNTLCBaseListbox::OnQNTLC_DrawBG(tagDRAWSTRUCT* draw)
{
    if (!draw)
        return -1;
    // A structure of another size is refused with E_FAIL, unlike in the foreground handler,
    // because here the view gets the whole structure.
    if (draw->size != static_cast<int>(sizeof(tagDRAWSTRUCT)) || !m_pView)
        return E_FAIL;
    return static_cast<int>(m_pView->OnDrawBG(draw));
}

void CQN_QNTLCBaseListbox::OnQNTLC_DrawGrounding(tagDRAWSTRUCT*) {}

LRESULT CQN_QNTLCBaseListbox::OnMeasureItem(MEASUREITEMSTRUCT* measure)
{
    const CQN_Sender sender = MakeSender();
    bool handled = false;
    // The listeners may delete items, the measured one among them: the view measures only while none
    // went, and the tree list asks again for a row that stays.
    const CHostWatch watch(*this);
    // A listener that measured the row itself ends the matter with 0, before the items are looked
    // at.
    if (!NotifyMeasureItem(&sender, measure, handled) || handled)
        return 0;
    if (!watch.ItemsStay())
        return E_FAIL;
    return m_pView ? m_pView->OnMeasureItem(measure) : 0;
}

void CQN_QNTLCBaseListbox::OnSize()
{
    if (m_pView)
        m_pView->OnSize();
}

void CQN_QNTLCBaseListbox::OnMouseMove(POINT* point)
{
    const CQN_Sender sender = MakeSender();
    bool handled = false;
    // The view is tested after the notification, since a listener may have detached it. A listener
    // that handled the move keeps the mouse-over item as it was.
    if (!NotifyMouseMove(&sender, point, handled) || handled || !point || !m_pView)
        return;
    // The point is copied before the conversion, so the caller's structure keeps its screen
    // coordinates.
    POINT client = *point;
    m_pView->ScreenToClient(&client);
    CQN_QNTLCViewItem* over = nullptr;
    // If ItemAt fails, the mouse-over item stays unchanged; over is used only after a success.
    if (!ItemAt(client, over))
        return;
    SetMouseOverItem(over);
}

void CQN_QNTLCBaseListbox::SetMouseOverItem(CQN_QNTLCViewItem* item)
{
    if (item == m_pMouseOverItem)
        return;
    CQN_QNTLCViewItem* old = m_pMouseOverItem;
    // The new item is stored before either row is redrawn, so that both are drawn against the new
    // state. Going from A to B redraws B and then A; leaving A for an empty place stores null and
    // redraws A alone.
    m_pMouseOverItem = item;
    if (item)
        RedrawItem(item);
    if (old)
        RedrawItem(old);
}

void CQN_QNTLCBaseListbox::OnItemTooltip(CQN_QNTLCViewItem* item)
{
    const CQN_Sender sender = MakeSender();
    static_cast<void>(NotifyItemToolTip(&sender, item));
}

int CQN_QNTLCBaseListbox::OnQNTLC_CanExpand(QNTreeElement* element)
{
    if (!Control() || !element)
        return 0;
    CQN_QNTLCViewItem* item = GetItem(element);
    // An element without an item counts as not expandable.
    return item ? item->CanExpand() : 0;
}

void CQN_QNTLCBaseListbox::OnQNTLC_Expand(TLCNINFO* info)
{
    if (!info)
        return;
    // An item is named only when exactly one element was expanded. For a group of three, or
    // without a control, the hook gets null, so it must not rely on an item.
    const bool single = info->count == 1 && info->items && Control();
    OnExpand(single ? GetItem(info->items[0]) : nullptr);
}

void CQN_QNTLCBaseListbox::OnQNTLC_Collapse(TLCNINFO* info)
{
    if (!info)
        return;
    // The same rule as for expanding: a group is reported with a null item.
    const bool single = info->count == 1 && info->items && Control();
    OnCollapse(single ? GetItem(info->items[0]) : nullptr);
}

void CQN_QNTLCBaseListbox::OnCollapse(CQN_QNTLCViewItem*) {}

void CQN_QNTLCBaseListbox::OnQNTLC_EntryRemoved(TLCNINFO* info)
{
    const CQNLifeToken::Watch watch(*this);
    if (info)
        OnEntryRemoved(info);
    // A listener may have deleted the list box; the pointers are cleared also when only its window went.
    if (!watch.ObjectLives())
        return;
    // Both pointers are cleared whichever entry was removed, without checking whether it was
    // theirs. The next mouse move finds the item under the pointer again.
    m_pMouseOverItem = nullptr;
    m_pHoverItem = nullptr;
}

void CQN_QNTLCBaseListbox::OnEntryRemoved(TLCNINFO* info)
{
    const CQN_Sender sender = MakeSender();
    static_cast<void>(NotifyEntryRemoved(&sender, info));
}

void CQN_QNTLCBaseListbox::OnQNTLC_RemoveEntry(TLCNINFO* info)
{
    if (!info)
        return;
    // The hook tells the host (or is a derived list box's own), which may take the list box away.
    const CQNLifeToken::Watch watch(*this);
    OnRemoveEntry(info);
    if (!watch.GoesOn())
        return;
    // Left to the control, the Delete key would free elements that items still hold and leak the
    // host's item objects: the list box deletes the selection itself, items and all, and keeps the
    // control from doing it again. A listener that set the flag keeps everything.
    if ((info->value & TLCNINFO_FLAG_KEEP) != 0 || !m_pView)
        return;
    // The flag is set before the deletion because the deletion reaches the host, which may delete
    // the list box. Nothing is read after it, and the caller finds the flag in its own structure.
    info->value |= TLCNINFO_FLAG_KEEP;
    DeleteSelectedItems();
}

void CQN_QNTLCBaseListbox::OnRemoveEntry(TLCNINFO* info)
{
    const CQN_Sender sender = MakeSender();
    static_cast<void>(NotifyRemoveEntry(&sender, info));
}

void CQN_QNTLCBaseListbox::OnQNTLC_SetFocus(int focus)
{
    // Losing the focus ends a drag that is still being held; gaining it changes nothing.
    if (!focus)
        ReleaseDropContainer();
}

void CQN_QNTLCBaseListbox::OnQNTLC_Keyboard(tagKeyData* key)
{
    // A structure of another size is ignored as a whole, since its fields could lie elsewhere.
    if (!key || key->size != static_cast<int>(sizeof(tagKeyData)))
        return;
    const CWnd* drain = GetMessageDrain();
    // Without a window to drain to, the key is dropped before the hook, so the listeners do not
    // hear it either.
    if (!drain || !drain->m_hWnd)
        return;
    // The host hears the key first (OnKeyboard, which a derived list box may take over): it may close
    // the dialog the keys drain to, with the list box or without it. The drain is asked for again.
    const CQNLifeToken::Watch watch(*this);
    OnKeyboard(key);
    if (!watch.GoesOn())
        return;
    // The lowest bit of kind chooses between WM_KEYDOWN and WM_KEYUP. The repeat count goes into
    // the low word of lParam and the flags into the high word: repeat 1 with flags 0x4D gives
    // 0x004D0001. The masks cut both to 16 bits, so neither spills into the other.
    const CWnd* target = GetMessageDrain();
    if (!target || !target->m_hWnd)
        return;
    ::SendMessage(target->m_hWnd, (key->kind & 1) != 0 ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(key->key),
                  MAKELPARAM(key->repeat & 0xFFFF, key->flags & 0xFFFF));
}

void CQN_QNTLCBaseListbox::OnKeyboard(tagKeyData* key)
{
    const CQN_Sender sender = MakeSender();
    static_cast<void>(NotifyKeyboard(&sender, key));
}

// This hook and the two below do nothing here. OnQNTLC_Msg calls them around the painting and
// answers -1 whatever they do.
void CQN_QNTLCBaseListbox::OnPrePaint() {}

void CQN_QNTLCBaseListbox::OnPostPaint() {}

void CQN_QNTLCBaseListbox::OnClipForeground(CRgn*) {}
