/*
 * Makes and ends a tree list window and handles what lies around its rows: reference counting,
 * reports to the host, styles, colours, fonts, image lists and layout rectangles.
 * CreateTreeListCtrl builds the object and its window, and OnCreate then adds header, scroll bars
 * and timers. Setters store a value and then drop what was worked out from it: InvalidateRows for
 * the row index, InvalidateLayout for positions, Invalidate for pixels. Reports go through
 * NotifyHost or NotifyHostDirect into Deliver. Its answer tells the caller whether it may go on,
 * because the host can destroy the window or drop the last reference during the report.
 */
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include "QNTreeListCtrl.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "QNHeadCtrlEx.h"
#include "QNLocaleSupport.h"
#include "QN_Fader.h"
#include "QN_ScrollBar.h"
#include "detail/QNControlHooks.h"
#include "detail/QNTreeListRegistry.h"
#include "detail/QNTreeElementList.h"
#include "detail/TreeListModule.h"

using namespace qnlibs::treelist;

namespace
{
// Plain value: no object of a class takes a place in the load order.
LONG g_liveControls = 0;

// The root's text buffer: it takes no text, but its record has the shape of every other.
constexpr size_t kRootTextLength = 8;

} // namespace

BEGIN_MESSAGE_MAP(CQNTreeListCtrl, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, &CQNTreeListCtrl::OnPrintClient)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_SYSKEYDOWN()
    ON_WM_SYSKEYUP()
    ON_WM_GETDLGCODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, &CQNTreeListCtrl::OnMouseLeave)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_RBUTTONDBLCLK()
    ON_WM_MOUSEWHEEL()
    ON_MESSAGE(0x4E0, &CQNTreeListCtrl::OnForwardedWheel)
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

long long CQNTreeListCtrl::s_llPaintedRows = 0;
long long CQNTreeListCtrl::s_llSelectionWalked = 0;
long long CQNTreeListCtrl::s_llRowsMeasured = 0;
long long CQNTreeListCtrl::s_llExpansionReports = 0;

// The root is a raw block that never had a constructor run on it, so it goes back through
// ::operator delete with no destructor call. Its children are not freed here; the control's
// destructor has to do that first.
void CQNTreeListCtrl::RootDeleter::operator()(QNTreeElement* root) const
{
    ::operator delete(root);
}

// The object starts without a window and with a reference count of zero, so whoever makes it has
// to take the first reference. The parent becomes the target of reports at once, but with a
// message number of -1 no window message is sent until RegisterNotifyMessage gives a positive one.
CQNTreeListCtrl::CQNTreeListCtrl(HWND parent, const char* framePath, const char* pressedFramePath, DWORD style,
                                 COLORREF text, COLORREF background, UINT glyphBitmapId, UINT pasteCursorId,
                                 UINT noDropCursorId)
    : m_hTarget(parent), m_nNotifyMessage(-1), m_dwStyle(style), m_dwExStyle(0),
      m_strFramePath(framePath ? framePath : ""), m_strPressedFramePath(pressedFramePath ? pressedFramePath : ""),
      m_manager(QNTreeListManager::GetTreeListManager(MAX_PATH)), m_nCount(0),
      m_pfnColumnText(nullptr), m_rcLayout{}, m_szCorners{20, 20}, m_pImageList{}, m_nButtonWidth(20), m_nIndent(10),
      m_nFixedItemHeight(-1), m_szCellSpacing{64, 64}, m_szLargeCell{32, 32}, m_szSmallCell{16, 16},
      m_crBackground(background), m_crText(text), m_crInactiveText(text), m_crSelBackground(text), m_crLine(0xFFFFFF),
      m_crMarker(0x6464FF), m_dwTextFormat(DT_NOPREFIX), m_nViewMode(QNTLC_VIEW_TREE), m_nOrientation(1),
      m_bHeaderHidden(0), m_dwFaderFlags{{0x1014, 0}, {0x1015, 0}}, m_bLayoutValid(false), m_nLayoutGeneration(0),
      m_nWholeWidth(-1), m_nWholeHeight(-1), m_ptScroll{0, 0}, m_ptScrollTarget{0, 0}, m_bScrollRangesCurrent(false),
      m_pFirstDrawn(nullptr), m_pFirstCut(nullptr), m_pLastDrawn(nullptr), m_bTrackedCurrent(false),
      m_pMouseDown(nullptr),
      m_pDropTarget(nullptr), m_nDrawRow(-1), m_nDrawDepth(-1), m_bItemTooltips(0), m_nTooltipTicks(0), m_nRefCount(0),
      m_hPasteCursor(nullptr), m_hNoDropCursor(nullptr), m_nSelectedCount(0), m_pCaret(nullptr), m_bCaretKnown(true),
      m_selection{}, m_bSelectionDraggable(false),
      m_bAllowOrderChange(1), m_bAllowStateChange(1), m_aErrors{}, m_bRowsStale(true), m_nUniformRowHeight(-1), m_aCharWidths{},
      m_bCharWidthsValid(false), m_pHeader(new CHeadCtrlEx), m_bLabelOverflow(0), m_bFrameLoaded{false, false}, m_bFrameSubstitute{false, false},
      m_rcSavedMain{}, m_bMoveGuard(false), m_bSizeGuard(false), m_bButtonDown(false), m_bLeaveRequested(false),
      m_uLastKeys(0), m_ptLastMouse{0, 0}, m_pTooltipElement(nullptr), m_nTooltipCounter(0), m_bDragLeft(false),
      m_bDragPossible(false), m_nMarkerKind(MarkerNone), m_rcMarker{}, m_bBandActive(false), m_bBandFirstStep(false),
      m_rcBand{}, m_rcBandDrawn{}, m_nHotButton(1), m_bScrollButtonHeld(false), m_nRepeatCount(0),
      m_uRepeatInterval(0), m_dwLastSmoothTick(0), m_dwLastWheel(qngui::controls::detail::ControlClockNow()),
      m_nWheelAccumulator(0), m_nLineReference(-1)
{
    // A listener that destroys the window ends the walk: the listeners after it hear nothing more.
    EndNotificationsWithWindow(m_hWnd);
    m_managersUsed.push_back(m_manager);

    // Made by hand and not fetched from the manager: one block that holds the element and its text
    // buffer. This is why the root has its own deleter and is never passed to ReleaseTreeElement.
    QNTreeElement* root = static_cast<QNTreeElement*>(::operator new(ElementStride(kRootTextLength)));
    std::memset(static_cast<void*>(root), 0, ElementStride(kRootTextLength));
    // Has to follow the zeroing, which would wipe the list header again.
    ListMakeEmpty(ChildHeader(root), root->nChildCount);
    root->dwState = QNTE_STATE_SHOWN | QNTE_STATE_EXPANDED;
    root->nCachedWidth = -1;
    root->nCachedHeight = -1;
    m_pRoot.reset(root);

    // With id 0, or when the bitmap cannot be loaded, slot 2 stays null and the control has no
    // glyphs of its own. The images are 16 pixels wide, and magenta marks their transparent parts.
    if (glyphBitmapId != 0)
    {
        std::unique_ptr<CImageList> glyphs(new CImageList);
        if (glyphs->Create(glyphBitmapId, 16, 4, RGB(255, 0, 255)))
        {
            m_pOwnGlyphs = std::move(glyphs);
            m_pImageList[2] = m_pOwnGlyphs.get();
        }
    }

    // CreatePointFont counts in tenths of a point, so 90 gives 9 points.
    m_pFont.reset(new CFont);
    m_pFont->CreatePointFont(90, "Arial");

    // The cursors are resources of this library's module, not of the program that hosts it.
    // LoadCursor hands out shared cursors, so the destructor has nothing to destroy for them.
    const HMODULE library = qnlibs::treelist::TreeListModule();
    if (pasteCursorId != 0)
        m_hPasteCursor = LoadCursorA(library, MAKEINTRESOURCEA(pasteCursorId));
    if (noDropCursorId != 0)
        m_hNoDropCursor = LoadCursorA(library, MAKEINTRESOURCEA(noDropCursorId));

    m_selection.size = sizeof(TLCNINFO);
    m_selection.point = POINT{-1, -1};
    RebuildSelectionRecord();
    // The empty tree's index, ready for rows to enter one by one.
    RebuildRows();
    // Comes after the root, fonts and index are in place, so that whoever finds the control
    // through the registry meets a complete one. The destructor goes the other way and leaves the
    // registry first.
    qnlibs::treelist::detail::CTreeListRegistry::Add(this);
    InterlockedIncrement(&g_liveControls);
}

CQNTreeListCtrl::~CQNTreeListCtrl()
{
    qnlibs::treelist::detail::CTreeListRegistry::Remove(this);
    // The window is gone or going: the elements go back without telling anybody, those the host
    // detached and never linked again included.
    InvalidateRows();
    // FreeSubtree leaves the element it is given. The root itself goes later, through RootDeleter,
    // when m_pRoot is destroyed, while each detached element below has to be released by a call of
    // its own.
    FreeSubtree(m_pRoot.get());
    for (QNTreeElement* detached : m_detached)
    {
        FreeSubtree(detached);
        QNTreeListManager::ReleaseTreeElement(detached);
    }
    EmptySelectionRecord();
    InterlockedDecrement(&g_liveControls);
}

int CQNTreeListCtrl::GetLiveCount()
{
    return g_liveControls;
}

// --- Factory ------------------------------------------------------------------------------------

CWnd* CreateTreeListCtrl(CWnd* parent, const RECT& rect, const char* framePath, const char* pressedFramePath, UINT id,
                         UINT glyphBitmapId, UINT pasteCursorId, UINT noDropCursorId)
{
    const HWND parentWindow = parent ? parent->GetSafeHwnd() : nullptr;
    // Text is black on white. The constructor also takes the text colour for inactive text and for
    // the selection background, until the host sets others.
    CQNTreeListCtrl* control = new CQNTreeListCtrl(parentWindow, framePath, pressedFramePath, QNTV_DEFAULT_STYLE, 0,
                                                   0xFFFFFF, glyphBitmapId, pasteCursorId, noDropCursorId);
    // This reference belongs to the caller, and DestroyTreeListCtrl gives it back. It must be
    // there before CreateEx, because CCallHold protects only a control whose count is above zero,
    // and messages arrive while the window is being made.
    control->AddRef();
    DWORD exStyle = 0;
    // WS_EX_CONTROLPARENT lets dialog navigation with the Tab key go into the control's children.
    // It is set when there is no parent, or when the parent has the style itself and has a window
    // above it.
    if (!parentWindow ||
        ((GetWindowLongA(parentWindow, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0 && ::GetParent(parentWindow)))
        exStyle = WS_EX_CONTROLPARENT;
    control->CreateEx(exStyle, nullptr, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent, id);
    return control;
}

int DestroyTreeListCtrl(CWnd* control)
{
    if (!control)
        return 0;
    // An open label edit ends while the control is whole, before its window goes (the parent hears
    // of that first); whatever the host did in the report, the caller's reference goes.
    if (auto* own = dynamic_cast<CQNTreeListCtrl*>(control))
        static_cast<void>(own->EndLabelEdit(nullptr));
    // The caller's reference is still held here, so the object outlives its window and can be
    // released below.
    control->DestroyWindow();
    // A counted control loses only the caller's reference and lives on while somebody else holds
    // one. A window of another class has no count and is deleted outright.
    if (CQNTreeListBaseV1_18* counted = dynamic_cast<CQNTreeListBaseV1_18*>(control))
        counted->Release();
    else
        delete control;
    return 1;
}

int CQNTreeListCtrl::OnCreate(LPCREATESTRUCT create)
{
    // An answer of -1 from WM_CREATE makes Windows destroy the window and the creation fail.
    if (CWnd::OnCreate(create) == -1)
        return -1;
    m_bHadWindow = true;
    // The main frame is where the window sits in its parent: every frame preparation moves the window
    // there, so it must start as the rectangle the control was created with, not at the parent's corner.
    RECT placed = {};
    // GetWindowRect answers in screen coordinates, and the layout wants those of the parent's
    // client area. With that area's origin at (100, 50) on the screen, a window at (130, 80)-(330,
    // 280) is stored as (30, 30)-(230, 230). Both corners are mapped in one call, which keeps left
    // and right in order under a mirrored parent.
    GetWindowRect(&placed);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(m_hWnd), reinterpret_cast<POINT*>(&placed), 2);
    m_rcLayout[1] = placed;
    SyncHeaderWindow();
    if (!SyncScrollBars())
        return -1; // the host took the window being made
    StartTimers();
    RegisterForGestures();
    return 0;
}

// Brings the header window in line with the style bit and may be called at any time: without a
// window it does nothing, and OnCreate calls it again. The header object lives as long as the
// control, only its window comes and goes. When the bit is cleared the columns go with that
// window, and a new one starts with the first column alone.
void CQNTreeListCtrl::SyncHeaderWindow()
{
    if (!m_hWnd)
        return;
    const bool wanted = (m_dwStyle & QNTV_HEADERCTRL) != 0;
    if (!wanted)
    {
        if (m_pHeader->GetSafeHwnd())
            m_pHeader->DestroyWindow();
        return;
    }
    if (m_pHeader->GetSafeHwnd())
        return;
    if (!m_pHeader->Create(WS_CHILD | WS_VISIBLE | 0xC7, m_rcLayout[6], this, 1005))
        return;
    // The font passes to the header: after release() nobody here would delete it.
    m_pHeader->SetHeaderFont(CHeadCtrlEx::MakeDefaultFont().release());
    HDITEMA item = {};
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    item.pszText = const_cast<char*>("Hierarchie");
    item.cxy = 200;
    item.fmt = HDF_CENTER | HDF_STRING;
    m_pHeader->InsertItem(0, &item);
    m_pHeader->SetColumnMovable(0, 0);
    // HideHeaderCtrl may have been called while there was no header window; it then only stored
    // the wish, which is carried out here.
    if (m_bHeaderHidden)
        m_pHeader->ShowWindow(SW_HIDE);
}

// Null means that there is no header window, although the header object exists from the
// constructor on. Callers need only this one test before they talk to the header.
CHeadCtrlEx* CQNTreeListCtrl::GetHeader() const
{
    return m_pHeader && m_pHeader->GetSafeHwnd() ? m_pHeader.get() : nullptr;
}

void CQNTreeListCtrl::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if ((m_dwExStyle & QNTVX_CUT_LOWER_RIGHT_CORNER) != 0)
    {
        RECT client = {};
        GetClientRect(&client);
        // The corner's width comes from part 4 and its height from part 5. In a client area of 200
        // by 150, with 16 for both, the rectangle (184, 134)-(200, 150) is taken out of the
        // window. The region is made again at each size change because it depends on the client
        // area.
        const int cutWidth = m_rcLayout[4].right - m_rcLayout[4].left;
        const int cutHeight = m_rcLayout[5].bottom - m_rcLayout[5].top;
        CRgn whole;
        CRgn corner;
        whole.CreateRectRgnIndirect(&client);
        corner.CreateRectRgn(client.right - cutWidth, client.bottom - cutHeight, client.right, client.bottom);
        whole.CombineRgn(&whole, &corner, RGN_DIFF);
        // The window owns the region from here on.
        SetWindowRgn(static_cast<HRGN>(whole.Detach()), TRUE);
    }
    // This report concerns no element. Without the reset a host that reads GetLastMessageData
    // would see the element of an earlier report.
    m_lastMessageData.pElement = nullptr;
    // The host may have destroyed the window in its handler, so no member may be touched after a
    // false answer.
    if (!NotifyHost(TLCN_RESIZE, 0))
        return;
    if ((m_dwStyle & QNTV_USE_CACHED_BG_LAYER) != 0)
        InvalidateBackgroundCache();
    m_foregroundRegion.Reset();
}

BOOL CQNTreeListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    // GetSafeHwnd gives null while the header has no window. The last test keeps a notification
    // with a null sender from matching that null.
    if (header && m_pHeader && header->hwndFrom == m_pHeader->GetSafeHwnd() && header->hwndFrom)
    {
        // The header's own handling (reflected) comes first; what it leaves reaches the rows.
        const BOOL handled = CWnd::OnNotify(wParam, lParam, result);
        if (header->code == HDN_ENDDRAG)
        {
            // The header reorders the columns itself (its answer refuses the platform's reordering):
            // the cells follow the new order at once.
            InvalidateLayout();
            if (m_hWnd)
                Invalidate(TRUE);
            return TRUE;
        }
        if (handled)
            return TRUE;
        switch (header->code)
        {
        // The header sends the A or the W form, depending on the notify format agreed with its
        // parent, so both are taken here and below.
        case HDN_ITEMCLICKA:
        case HDN_ITEMCLICKW:
            *result = 0;
            if ((m_dwStyle & QNTV_HEADERCTRL) != 0)
            {
                // The host receives the pointer to the header's own notification as the argument.
                // It is valid only while this call runs.
                m_lastMessageData.pElement = nullptr;
                static_cast<void>(NotifyHost(TLCN_HEADCLICKED, lParam)); // the handler ends here
            }
            return TRUE;
        case HDN_ITEMCHANGEDA:
        case HDN_ITEMCHANGEDW:
            // A finished change may alter column widths, so positions are dropped along with the
            // pixels. During tracking, below, the rows are only repainted and the layout stays.
            InvalidateItemArea(TRUE);
            InvalidateLayout();
            return TRUE;
        case HDN_TRACKA:
        case HDN_TRACKW:
            InvalidateItemArea(TRUE);
            return TRUE;
        default:
            return FALSE;
        }
    }
    return CWnd::OnNotify(wParam, lParam, result);
}

// Gestures are an extra: if a step fails, what was obtained so far is released and the control
// works on without them. The control itself is the callback object, which is why it carries
// AddRef, Release and the gesture methods.
void CQNTreeListCtrl::RegisterForGestures()
{
    IDARuraruvManager* manager = nullptr;
    if (!DaRuraruvCreateManager(&manager) || !manager)
        return;
    ULONGLONG version = 0;
    IDARuraruvTarget* target = nullptr;
    if (manager->GetVersion(&version) && manager->CreateTarget(m_hWnd, &target, 1) == S_OK && target)
    {
        IDARuraruvUnknown* registration = nullptr;
        if (target->RegisterCallback(0, this, -1, &registration) == S_OK && registration)
            registration->Release();
        target->Release();
    }
    manager->Release();
}

// --- Reference counting and gestures -----------------------------------------------------------

HRESULT CQNTreeListCtrl::QueryInterface(REFIID, void** object)
{
    // The out pointer is cleared even though the call fails, as COM asks, so that a caller who
    // ignores the result does not use a stray value.
    if (object)
        *object = nullptr;
    return E_NOTIMPL;
}

ULONG CQNTreeListCtrl::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_nRefCount));
}

// The object may be gone after the delete, so the answer comes from the local count and not from
// the member.
ULONG CQNTreeListCtrl::Release()
{
    const LONG count = InterlockedDecrement(&m_nRefCount);
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

// The five gesture callbacks accept their event and do nothing with it; S_OK only reports that the
// call went through.
HRESULT CQNTreeListCtrl::OnZoom(IDARuraruvUnknown*, UINT32, const DARuraruvEvent*, UINT32)
{
    return S_OK;
}

HRESULT CQNTreeListCtrl::OnRotate(IDARuraruvUnknown*, UINT32, const DARuraruvEvent*, UINT32)
{
    return S_OK;
}

HRESULT CQNTreeListCtrl::OnTwoFingerTap(IDARuraruvUnknown*, UINT32, const DARuraruvEvent*)
{
    return S_OK;
}

HRESULT CQNTreeListCtrl::OnPressAndTap(IDARuraruvUnknown*, UINT32, const DARuraruvEvent*)
{
    return S_OK;
}

HRESULT CQNTreeListCtrl::OnInertiaEnd(IDARuraruvUnknown*, UINT32)
{
    return S_OK;
}

// --- Errors and version ------------------------------------------------------------------------

void CQNTreeListCtrl::PushError(HRESULT code)
{
    // The newest error sits at index 0 and the oldest drops out at the end: a, b, c becomes new,
    // a, b. The two ranges overlap, which memmove allows and memcpy does not.
    std::memmove(&m_aErrors[1], &m_aErrors[0], sizeof(m_aErrors) - sizeof(m_aErrors[0]));
    m_aErrors[0] = code;
}

// Reads without clearing: index 0 is the latest error, and a slot not yet filled reads as S_OK. An
// index out of range answers E_FAIL and records nothing. Inside the class this name hides the
// Windows function, which has to be written ::GetLastError.
HRESULT CQNTreeListCtrl::GetLastError(int index)
{
    if (index < 0 || index >= static_cast<int>(sizeof(m_aErrors) / sizeof(m_aErrors[0])))
        return E_FAIL;
    return m_aErrors[index];
}

int CQNTreeListCtrl::GetDllInfo(TLCDLLINFO* info)
{
    if (!info)
    {
        PushError(E_POINTER);
        return 0;
    }
    // The caller's size is checked before anything is written, so a structure of another size is
    // left untouched. Unlike the null pointer, this case records no error.
    if (info->size != sizeof(TLCDLLINFO))
        return 0;
    // The zeroing wipes the size field too, so it is written again.
    std::memset(info, 0, sizeof(*info));
    info->size = sizeof(TLCDLLINFO);
    info->version = TLCDLLINFO_VERSION;
    GetModuleFileNameA(qnlibs::treelist::TreeListModule(), info->path, sizeof(info->path));
    // A path longer than the buffer is cut, and old Windows versions then leave out the
    // terminator.
    info->path[sizeof(info->path) - 1] = '\0';
    return 1;
}

// --- Notifications -----------------------------------------------------------------------------

int CQNTreeListCtrl::RegisterNotifyMessage(int message, CWnd* target)
{
    // A message number of zero or less stops the window messages. A target without a window leaves
    // the earlier target in place, so a positive number with a null target goes on reporting to
    // the parent given to the constructor. Only zero together with a null target clears it.
    m_nNotifyMessage = message;
    if (target && target->GetSafeHwnd())
        m_hTarget = target->GetSafeHwnd();
    else if (message == 0 && !target)
        m_hTarget = nullptr; // the host wants to hear nothing more, from the listener codes either
    return 1;
}

// The record belongs to the control and is reused, so a host that needs its contents after the
// report has to copy them.
tagsTLCNBaseMessageData* CQNTreeListCtrl::GetLastMessageData()
{
    return &m_lastMessageData;
}

void CQNTreeListCtrl::AllowStateChange(int allow)
{
    m_bAllowStateChange = allow;
}

void CQNTreeListCtrl::AllowOrderChange(int allow)
{
    m_bAllowOrderChange = allow;
}

// Takes a reference only if somebody already holds one. On a control with a count of 0, taking and
// giving back would go from 0 to 1 to 0, and the last step would delete an object whose owner
// never counted it. The second initializer reads the first member, so m_pControl has to stay
// declared before m_bHeld.
CQNTreeListCtrl::CCallHold::CCallHold(CQNTreeListCtrl& control, bool needed)
    : m_pControl(control.m_nRefCount > 0 ? &control : nullptr), m_bHeld(m_pControl && needed)
{
    if (m_bHeld)
        m_pControl->AddRef();
}

CQNTreeListCtrl::CCallHold::~CCallHold()
{
    static_cast<void>(Let());
}

// Gives the reference back early and answers false when it was the last one and the control is
// deleted. The hold forgets the control before the release, so the destructor's second call does
// nothing. True from a hold that held nothing says only that this hold did not end the control.
CQNGoesOn CQNTreeListCtrl::CCallHold::Let()
{
    if (!m_bHeld)
        return true;
    m_bHeld = false;
    CQNTreeListCtrl* control = m_pControl;
    m_pControl = nullptr;
    return control->Release() != 0;
}

// Keeps the object alive for the whole message. If the host destroys the control from inside a
// handler, its Release does not delete it under the running code; that happens when the hold ends,
// after the result has been worked out.
LRESULT CQNTreeListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const CCallHold hold(*this);
    return CQNTreeListBaseV1_19::WindowProc(message, wParam, lParam);
}

// Sends one report, first as a window message and then to the listeners, and answers whether the
// caller may still use the control. On false the caller has to return without touching a member.
// When a listener answers, its answer replaces the one from the window message.
CQNGoesOn CQNTreeListCtrl::Deliver(int code, LPARAM argument, bool toWindow, bool toListeners, LRESULT& answer)
{
    answer = 0;
    // After the host destroyed the window the control tells nobody more, whatever call of the host's
    // still runs on it, and that call ends.
    if (WindowWent())
        return false;
    // Needed besides the hold in WindowProc, because reports also arise from calls the host makes
    // directly, outside any window message.
    CCallHold hold(*this);
    // A control that never had a window may still tell its listeners. Remembering the state
    // beforehand separates that case from a window lost during the message.
    const bool hadWindow = m_hWnd != nullptr;
    // Compared after the message: a changed count means that the handler removed elements, and the
    // argument may point to one of them.
    const unsigned removals = m_nRemovals;
    if (toWindow)
        answer = ::SendMessageA(m_hTarget, static_cast<UINT>(m_nNotifyMessage), static_cast<WPARAM>(code), argument);
    // A control whose window the message's handler destroyed tells nobody more, and a notification
    // that names elements goes no further once the handler removed some.
    if (toListeners && (!hadWindow || m_hWnd) && (removals == m_nRemovals || !NamesElements(code)))
    {
        CQN_Sender sender(static_cast<CWnd*>(this), m_hWnd ? GetDlgCtrlID() : 0);
        LRESULT heard = 0;
        if (DispatchNotification(&sender, code, argument, m_selection, heard, &m_nRemovals))
            answer = heard;
    }
    // Read while the hold keeps the control: its release may delete it.
    const bool windowStays = !WindowWent();
    return hold.Let() && windowStays;
}

// The ordinary way to report. It needs a living target window even when only listeners would hear
// it, so clearing the target silences both channels. The answer stays 0 when nobody was told.
CQNGoesOn CQNTreeListCtrl::NotifyHost(int code, LPARAM argument, LRESULT& answer)
{
    answer = 0;
    if (!m_hTarget || !::IsWindow(m_hTarget))
        return !WindowWent();
    const bool toWindow = (m_dwExStyle & QNTVX_DISABLE_WINDOWS_MESSAGES) == 0 && m_nNotifyMessage > 0;
    const bool toListeners = (m_dwExStyle & QNTVX_USE_LISTENER_CALLBACKS) != 0;
    return Deliver(code, argument, toWindow, toListeners, answer);
}

CQNGoesOn CQNTreeListCtrl::NotifyHost(int code, LPARAM argument)
{
    LRESULT answer = 0;
    return NotifyHost(code, argument, answer);
}

// Differs from NotifyHost in what the target means: here it matters for the window message only,
// so listeners still hear the report when the target is null or already destroyed.
CQNGoesOn CQNTreeListCtrl::NotifyHostDirect(int code, LPARAM argument, LRESULT& answer)
{
    answer = 0;
    const bool toWindow = (m_dwExStyle & QNTVX_DISABLE_WINDOWS_MESSAGES) == 0 && m_nNotifyMessage > 0 && m_hTarget &&
                          ::IsWindow(m_hTarget);
    const bool toListeners = (m_dwExStyle & QNTVX_USE_LISTENER_CALLBACKS) != 0;
    // Nobody to tell, but the answer still has to say whether the window is there, since callers
    // decide by it whether to go on.
    if (!toWindow && !toListeners)
        return !WindowWent();
    return Deliver(code, argument, toWindow, toListeners, answer);
}

CQNGoesOn CQNTreeListCtrl::NotifyHostDirect(int code, LPARAM argument)
{
    LRESULT answer = 0;
    return NotifyHostDirect(code, argument, answer);
}

bool CQNTreeListCtrl::IsDirectCode(int code)
{
    switch (code)
    {
    case TLCN_DRAWBG:
    case TLCN_DRAWFG:
    case TLCN_KEYBOARD:
    case TLCN_MEASUREITEM:
    case TLCN_DRAWINSERTMARK:
    case TLCN_DRAWGROUNDING:
    case TLCN_DRAWITEM:
        return true;
    default:
        return false;
    }
}

// --- Styles, colours, fonts and metrics --------------------------------------------------------

void CQNTreeListCtrl::ReplaceStyleWord(DWORD& word, DWORD style)
{
    // Compared before the word is overwritten, so that setting the same style again causes no
    // repaint. Only pixels are renewed here; a caller whose bits affect rows or layout has to drop
    // those itself.
    const bool changed = style != word;
    word = style;
    if (changed && m_hWnd)
        Invalidate(TRUE);
}

void CQNTreeListCtrl::SetStyleFlags(DWORD style)
{
    // The XOR leaves the bits that differ, so 0x5 replaced by 0x6 gives 0x3. It must be taken
    // before the new word is stored, as afterwards both would be equal.
    const DWORD changed = style ^ m_dwStyle;
    ReplaceStyleWord(m_dwStyle, style);
    // After the word is stored: an empty tree's index is made again at once, by the new word.
    if (changed != 0)
        InvalidateRows();
    SyncHeaderWindow();
    // The host can take the window away during this step, and then RecalcFrame must not run.
    if (!SyncScrollBars())
        return;
    // Faders come and go with their bits.
    if ((changed & (QNTV_VFADER | QNTV_HFADER | QNTV_DYNAMIC_WINCONTROLS)) != 0)
        RecalcFrame();
}

DWORD CQNTreeListCtrl::GetStyleFlags()
{
    return m_dwStyle;
}

void CQNTreeListCtrl::SetExtendedStyleFlags(DWORD style)
{
    ReplaceStyleWord(m_dwExStyle, style);
}

DWORD CQNTreeListCtrl::GetExtendedStyleFlags()
{
    return m_dwExStyle;
}

void CQNTreeListCtrl::InvalidateItemArea(BOOL erase)
{
    if (!m_hWnd)
        return;
    // Until the item area is known its rectangle is empty, and invalidating an empty rectangle
    // would repaint nothing. The whole window is repainted instead.
    const RECT& area = m_rcLayout[3];
    if (IsRectEmpty(&area))
        Invalidate(erase);
    else
        InvalidateRect(&area, erase);
}

void CQNTreeListCtrl::InvalidateLayout()
{
    // The generation rises only when a valid layout is lost. From generation 7, three calls in a
    // row give 8 and not 10, so a caller who remembers the number can tell whether positions it
    // kept are out of date. Nothing is repainted here; that is a separate call.
    if (m_bLayoutValid)
        ++m_nLayoutGeneration;
    m_bLayoutValid = false;
    m_bTrackedCurrent = false;
    m_nWholeWidth = -1;
    m_nWholeHeight = -1;
}

int CQNTreeListCtrl::GetLayoutGeneration()
{
    return m_nLayoutGeneration;
}

COLORREF CQNTreeListCtrl::GetBkColor()
{
    return m_crBackground;
}

COLORREF CQNTreeListCtrl::SetBkColor(COLORREF color)
{
    const COLORREF previous = m_crBackground;
    m_crBackground = color;
    // The cached picture still shows the old colour and would otherwise be painted again.
    InvalidateBackgroundCache();
    if (m_hWnd)
        Invalidate(TRUE);
    return previous;
}

COLORREF CQNTreeListCtrl::GetTextColor()
{
    return m_crText;
}

COLORREF CQNTreeListCtrl::SetTextColor(COLORREF color)
{
    const COLORREF previous = m_crText;
    m_crText = color;
    // Only the text changes, so the rows are repainted without erasing the background and the rest
    // of the window is left alone.
    InvalidateItemArea(FALSE);
    return previous;
}

COLORREF CQNTreeListCtrl::GetSelBkColor()
{
    return m_crSelBackground;
}

COLORREF CQNTreeListCtrl::SetSelBkColor(COLORREF color)
{
    const COLORREF previous = m_crSelBackground;
    m_crSelBackground = color;
    if (m_hWnd)
        Invalidate(TRUE);
    return previous;
}

COLORREF CQNTreeListCtrl::SetInactiveTextColor(COLORREF color)
{
    const COLORREF previous = m_crInactiveText;
    m_crInactiveText = color;
    InvalidateItemArea(FALSE);
    return previous;
}

COLORREF CQNTreeListCtrl::GetInactiveTextColor()
{
    return m_crInactiveText;
}

void CQNTreeListCtrl::SetHeaderTextColor(COLORREF color)
{
    // Uses the header object directly and not GetHeader, so the colour reaches it even while it
    // has no window.
    m_pHeader->SetTextColor(color);
    m_pHeader->InvalidateInParent();
}

// The control takes ownership: the font must come from new, the caller must not delete it, and the
// font before is deleted here.
int CQNTreeListCtrl::SetFont(CFont* font)
{
    if (!font)
    {
        PushError(E_POINTER);
        return 0;
    }
    // Resetting to the same pointer would delete the font and keep its address. The measurements
    // below are dropped even then, since the caller may have changed the font behind the pointer.
    if (font != m_pFont.get())
        m_pFont.reset(font);
    // Row heights follow the font; the next paint lays out again.
    m_bCharWidthsValid = false;
    InvalidateRows();
    InvalidateLayout();
    return 1;
}

int CQNTreeListCtrl::SetFontIndirect(const LOGFONTA* font)
{
    if (!font)
    {
        PushError(E_POINTER);
        return 0;
    }
    // The adjustment works on a copy, so the caller's structure stays as it was.
    LOGFONTA adjusted = *font;
    qngui::locale::CQNLocaleSupport::AdjustLogFont(nullptr, &adjusted, 1, 0, 0);
    std::unique_ptr<CFont> made(new (std::nothrow) CFont);
    if (!made)
    {
        PushError(E_OUTOFMEMORY);
        return 0;
    }
    // The new font has to exist before the old one is given up. On failure the control keeps its
    // font and its measurements, and the error is recorded.
    if (!made->CreateFontIndirect(&adjusted))
    {
        PushError(E_INVALIDARG);
        return 0;
    }
    m_pFont = std::move(made);
    m_bCharWidthsValid = false;
    InvalidateRows();
    InvalidateLayout();
    return 1;
}

DWORD CQNTreeListCtrl::GetTextFormat()
{
    return m_dwTextFormat;
}

DWORD CQNTreeListCtrl::SetTextFormat(DWORD format)
{
    const DWORD previous = m_dwTextFormat;
    m_dwTextFormat = format;
    return previous;
}

int CQNTreeListCtrl::GetIndent()
{
    return m_nIndent;
}

void CQNTreeListCtrl::SetIndent(int indent)
{
    m_nIndent = indent;
    InvalidateRows();
    InvalidateLayout();
}

// The first case that fits decides: with variable heights the stored height, which is -1 until one
// is set; in icon mode the vertical cell spacing, 64 at first; in other modes except tree and
// columns the stored height again; and in those two the height by the font rule.
short CQNTreeListCtrl::GetItemHeight()
{
    if ((m_dwStyle & QNTV_VARIABLEITEMHEIGHT) != 0)
        return m_nFixedItemHeight;
    if (m_nViewMode == QNTLC_VIEW_ICONS)
        return static_cast<short>(m_szCellSpacing.cy);
    if (m_nViewMode != QNTLC_VIEW_TREE && m_nViewMode != QNTLC_VIEW_COLUMNS)
        return m_nFixedItemHeight;
    return static_cast<short>(FontRuleHeight());
}

short CQNTreeListCtrl::SetItemHeight(int height)
{
    // The answer is the height in force before the change, by the rules of GetItemHeight, which
    // need not be the value last stored here.
    const short previous = GetItemHeight();
    m_nFixedItemHeight = static_cast<short>(height);
    InvalidateRows();
    InvalidateItemArea(FALSE);
    InvalidateLayout();
    return previous;
}

// Only the groups named in the mask are taken. The header groups need a header window and are
// passed over without one, yet the call still answers 1, so a host should switch the header on
// first.
int CQNTreeListCtrl::SetLayoutProperties(const tagQNTLC_Layout* layout)
{
    if (!layout)
    {
        PushError(E_POINTER);
        return 0;
    }
    if (layout->size != sizeof(tagQNTLC_Layout))
    {
        PushError(E_INVALIDARG);
        return 0;
    }
    if (CHeadCtrlEx* header = GetHeader())
    {
        if ((layout->mask & QNTLC_LAYOUT_HEADERLINECOLOR) != 0)
            header->SetLineColors(layout->headerLineColor, layout->headerLineColor);
        if ((layout->mask & QNTLC_LAYOUT_HEADERTEXTCOLOR) != 0)
            header->SetTextColor(layout->headerTextColor);
        if ((layout->mask & QNTLC_LAYOUT_HEADERSHADOW) != 0)
        {
            header->SetTextShadow(layout->headerShadow);
            header->SetShadowColor(layout->headerShadowColor);
        }
        if ((layout->mask & QNTLC_LAYOUT_HEADERFIELD) != 0)
            header->SetSpareValue(layout->headerField);
        if ((layout->mask & QNTLC_LAYOUT_HEADERFONT) != 0)
        {
            LOGFONTA adjusted = layout->headerFont;
            qngui::locale::CQNLocaleSupport::AdjustLogFont(nullptr, &adjusted, 1, 0, 0);
            std::unique_ptr<CFont> font(new CFont);
            // If the font cannot be made, the header keeps the one it has and the unique_ptr
            // discards the failed one.
            if (font->CreateFontIndirect(&adjusted))
                header->SetHeaderFont(font.release());
        }
    }
    // The scroll faders take their group once the control has them.
    if ((layout->mask & QNTLC_LAYOUT_LINECOLOR) != 0)
        m_crLine = layout->lineColor;
    if ((layout->mask & QNTLC_LAYOUT_MARKERCOLOR) != 0)
        m_crMarker = layout->markerColor;
    return 1;
}

// Fields are written only for groups that are both asked for and available. Without a header
// window the header fields keep what the caller had in them, so the caller should fill in defaults
// beforehand.
int CQNTreeListCtrl::GetLayoutProperties(tagQNTLC_Layout* layout)
{
    if (!layout)
    {
        PushError(E_POINTER);
        return 0;
    }
    if (layout->size != sizeof(tagQNTLC_Layout))
    {
        PushError(E_INVALIDARG);
        return 0;
    }
    if (CHeadCtrlEx* header = GetHeader())
    {
        if ((layout->mask & QNTLC_LAYOUT_HEADERLINECOLOR) != 0)
            layout->headerLineColor = header->GetDividerColor();
        if ((layout->mask & QNTLC_LAYOUT_HEADERTEXTCOLOR) != 0)
            layout->headerTextColor = header->GetTextColor();
        if ((layout->mask & QNTLC_LAYOUT_HEADERSHADOW) != 0)
        {
            layout->headerShadow = header->GetTextShadow();
            layout->headerShadowColor = header->GetShadowColor();
        }
        if ((layout->mask & QNTLC_LAYOUT_HEADERFIELD) != 0)
            layout->headerField = header->GetSpareValue();
    }
    if ((layout->mask & QNTLC_LAYOUT_LINECOLOR) != 0)
        layout->lineColor = m_crLine;
    if ((layout->mask & QNTLC_LAYOUT_MARKERCOLOR) != 0)
        layout->markerColor = m_crMarker;
    if ((layout->mask & QNTLC_LAYOUT_THUMBBORDER) != 0)
    {
        // No fader yet: the thumb border reads as none.
        layout->thumbBorderFirst = 0;
        layout->thumbBorderSecond = 0;
        layout->thumbBorderColor = 0;
    }
    return 1;
}

// --- Image lists -------------------------------------------------------------------------------

namespace
{
// Slots of the image-list kinds 0, 2 and 3; -1 for other kinds.
int ImageListSlot(int kind)
{
    switch (kind)
    {
    case QNTLC_IMAGELIST_NORMAL:
        return 0;
    case QNTLC_IMAGELIST_SELECTED:
        return 1;
    case QNTLC_IMAGELIST_GLYPHS:
        return 2;
    default:
        return -1;
    }
}
} // namespace

CImageList* CQNTreeListCtrl::GetImageList(int kind)
{
    const int slot = ImageListSlot(kind);
    if (slot < 0)
    {
        PushError(E_INVALIDARG);
        return nullptr;
    }
    // The control's own glyphs are not shown to the host, which might otherwise change or delete a
    // list it does not own. Null therefore means that no list of the host's is in use.
    if (slot == 2 && m_pImageList[2] == m_pOwnGlyphs.get())
        return nullptr;
    return m_pImageList[slot];
}

// The slots hold plain pointers and own nothing: the host must keep its list alive until it sets
// another. For the glyphs, null puts the control's own list back, and the answer is the host's
// list that was in use, or null if there was none.
CImageList* CQNTreeListCtrl::SetImageList(CImageList* list, int kind)
{
    const int slot = ImageListSlot(kind);
    if (slot < 0)
    {
        PushError(E_INVALIDARG);
        return nullptr;
    }
    CImageList* previous = m_pImageList[slot];
    if (slot == 2)
    {
        // A glyph list needs all five images; a shorter one gives way to the control's own.
        if (!list || list->GetImageCount() < 5)
            list = m_pOwnGlyphs.get();
        if (previous == m_pOwnGlyphs.get())
            previous = nullptr;
    }
    m_pImageList[slot] = list;
    // Row widths take images in.
    InvalidateRows();
    return previous;
}

// --- View mode and cells -----------------------------------------------------------------------

int CQNTreeListCtrl::SetViewMode(int mode)
{
    return SetViewModeEx(mode, 0);
}

int CQNTreeListCtrl::GetViewMode()
{
    return m_nViewMode;
}

int CQNTreeListCtrl::SetViewModeEx(int mode, int force)
{
    // Kept in a local because the report at the end may cost the control its window or its life,
    // and the return must then touch no member.
    const int previous = m_nViewMode;
    m_nViewMode = mode;
    if (mode == previous && !force)
        return previous;
    InvalidateRows();
    InvalidateLayout();
    // The old offset belongs to another arrangement of the rows, so both the position and the
    // target of a running scroll go back to the start.
    m_ptScroll = POINT{0, 0};
    m_bTrackedCurrent = false;
    m_ptScrollTarget = POINT{0, 0};
    m_bScrollRangesCurrent = false;
    InvalidateItemArea(FALSE);
    m_lastMessageData.pElement = nullptr;
    static_cast<void>(NotifyHost(TLCN_VIEWMODECHANGE, 0)); // the mode before is the answer, whatever the host did
    return previous;
}

SIZE CQNTreeListCtrl::SetCellSpacing(SIZE spacing)
{
    const SIZE previous = m_szCellSpacing;
    m_szCellSpacing = spacing;
    if (previous.cx != spacing.cx || previous.cy != spacing.cy)
    {
        InvalidateRows();
        InvalidateLayout();
        // The argument says which measure changed: 1 the large cell, 2 the small cell, 4 the
        // spacing, 8 the orientation.
        static_cast<void>(NotifyHost(TLCN_SIZECHANGE, 4)); // the spacing before is the answer
    }
    return previous;
}

SIZE CQNTreeListCtrl::SetCellSpacingXY(int cx, int cy)
{
    return SetCellSpacing(SIZE{cx, cy});
}

SIZE CQNTreeListCtrl::GetCellSpacing()
{
    return m_szCellSpacing;
}

int CQNTreeListCtrl::SetOrientation(int orientation)
{
    const int previous = m_nOrientation;
    m_nOrientation = orientation;
    if (previous != orientation)
    {
        InvalidateLayout();
        InvalidateItemArea(FALSE);
        static_cast<void>(NotifyHost(TLCN_SIZECHANGE, 8)); // the orientation before is the answer
    }
    return previous;
}

int CQNTreeListCtrl::GetOrientation()
{
    return m_nOrientation;
}

SIZE CQNTreeListCtrl::SetCellExtent(bool large, SIZE extent)
{
    // A reference to the member, so the old value has to be copied before the assignment
    // overwrites it.
    SIZE& slot = large ? m_szLargeCell : m_szSmallCell;
    const SIZE previous = slot;
    slot = extent;
    const bool changed = previous.cx != extent.cx || previous.cy != extent.cy;
    if (changed)
        InvalidateRows();
    InvalidateLayout();
    InvalidateItemArea(FALSE);
    if (changed)
        static_cast<void>(NotifyHost(TLCN_SIZECHANGE, large ? 1 : 2)); // the extent before is the answer
    return previous;
}

SIZE CQNTreeListCtrl::GetCellExtent(bool large)
{
    return large ? m_szLargeCell : m_szSmallCell;
}

// --- Layout rectangles -------------------------------------------------------------------------

void CQNTreeListCtrl::SetLayoutRect(UINT part, const RECT* rect)
{
    if (!rect)
    {
        PushError(E_POINTER);
        return;
    }
    // The top bit is a flag and the rest is the index: 0x80000003 stores part 3 and then asks for
    // the frame to be worked out again.
    const UINT index = part & 0x7FFFFFFF;
    RECT stored = *rect;
    switch (index)
    {
    case 1:
    case 18:
        break;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 16:
    case 17:
        // These parts arrive in the same coordinates as the main frame and are kept relative to
        // its corner. With the main frame at (30, 40), a part given as (50, 60)-(150, 160) is
        // stored as (20, 20)-(120, 120). The corner is read at the time of the call, so part 1 has
        // to be set before the others.
        OffsetRect(&stored, -m_rcLayout[1].left, -m_rcLayout[1].top);
        if (index == 17)
            m_foregroundRegion.Reset();
        break;
    default:
        return;
    }
    m_rcLayout[index] = stored;
    // While the guard is set the rectangle is only stored, and no frame calculation is started.
    if ((part & 0x80000000) != 0 && !m_bMoveGuard)
    {
        m_rcSavedMain = m_rcLayout[1];
        RecalcFrame();
    }
}

void CQNTreeListCtrl::GetLayoutRect(UINT part, RECT* rect)
{
    if (!rect)
        return;
    // The flag bit is ignored for reading. Parts come back as stored, so most are relative to the
    // main frame and not in the coordinates in which SetLayoutRect received them. Part 19 is
    // always empty, and an unknown part leaves the caller's rectangle unchanged.
    const UINT index = part & 0x7FFFFFFF;
    switch (index)
    {
    case 1:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 16:
    case 17:
    case 18:
        *rect = m_rcLayout[index];
        break;
    case 19:
        *rect = RECT{0, 0, 0, 0};
        break;
    default:
        break;
    }
}

void CQNTreeListCtrl::SetForegroundRoundCorners(const SIZE* corners)
{
    if (!corners)
        return;
    m_foregroundRegion.Reset();
    m_szCorners = *corners;
}

void CQNTreeListCtrl::GetForegroundRoundCorners(SIZE* corners)
{
    if (corners)
        *corners = m_szCorners;
}

void CQNTreeListCtrl::TreeRectToCompleteRect(RECT* rect)
{
    if (!rect)
        return;
    // Answers how large the main frame must be for an item area of the given size; the given
    // position is not used. With a main frame of (10, 10)-(310, 210) and an item area of 280 by
    // 180, a wish for 400 by 300 gives (10, 10)-(430, 330): the 20 pixels around the area are kept
    // in both directions.
    const RECT& main = m_rcLayout[1];
    const RECT& area = m_rcLayout[3];
    const int width = rect->right - rect->left;
    const int height = rect->bottom - rect->top;
    *rect = RECT{main.left, main.top, main.right + width - (area.right - area.left),
                 main.bottom + height - (area.bottom - area.top)};
}

// --- Scroll controls and tool tips -------------------------------------------------------------

int CQNTreeListCtrl::EnableItemTooltips(int enable, int delayMs)
{
    m_bItemTooltips = enable;
    // Turns the delay into steps of 100 ms and adds one, so the count is at least 1 for any delay
    // from 0 up: 0 gives 1, 99 gives 1, and 500 gives 6.
    m_nTooltipTicks = delayMs / 100 + 1;
    m_nTooltipCounter = 0;
    return m_nTooltipTicks;
}

DWORD CQNTreeListCtrl::SetScrollButtonFlags(int horizontal, int extended, DWORD bits, DWORD mask)
{
    DWORD& word = m_dwFaderFlags[horizontal ? 1 : 0][extended ? 1 : 0];
    const DWORD previous = word;
    // Bits outside the mask are kept, and the new bits are added without being masked themselves.
    // From 0x1014, mask 0x14 and bits 0x1 give 0x1001.
    word = bits | (previous & ~mask);
    return previous;
}

DWORD CQNTreeListCtrl::GetScrollButtonFlags(int horizontal, int extended)
{
    return m_dwFaderFlags[horizontal ? 1 : 0][extended ? 1 : 0];
}

BOOL CQNTreeListCtrl::RelayPreTranslateMessage(MSG* message)
{
    // For a host whose own message loop does not run MFC's filters. TRUE means the message has
    // been used up and must not be dispatched. AfxGetThread gives null on a thread that MFC does
    // not know.
    CWinThread* thread = AfxGetThread();
    if (!thread || !message)
        return FALSE;
    return thread->PreTranslateMessage(message);
}

void CQNTreeListCtrl::GetDrawState(int* row, int* depth)
{
    if (row)
        *row = m_nDrawRow;
    if (depth)
        *depth = m_nDrawDepth;
}

void CQNTreeListCtrl::InvalidateBackgroundCache()
{
    m_backgroundCache.DeleteObject();
    m_rcBackgroundCache = RECT{};
}

// --- Operations that the header, the layout, the drawing and the input complete ----------------

int CQNTreeListCtrl::InsertColumn(int index, LPARAM lParam)
{
    // A column needs both the style bit and a header window. It starts 100 pixels wide with an
    // empty title, and lParam stays with the header item for the host. An index beyond the end
    // appends the column.
    CHeadCtrlEx* header = GetHeader();
    if ((m_dwStyle & QNTV_HEADERCTRL) == 0 || !header)
        return 0;
    HDITEMA item = {};
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT | HDI_LPARAM;
    item.pszText = const_cast<char*>("");
    item.cxy = 100;
    item.fmt = HDF_CENTER | HDF_STRING;
    item.lParam = lParam;
    if (header->InsertItem(index, &item) < 0)
        return 0;
    InvalidateLayout();
    return 1;
}

// Adds up the widths of the first columns as they stand on the screen, not by index. With widths
// 200, 100 and 50 and the order 0, 2, 1, two columns starting at 0 end at 250, not 300. A count
// above the number of columns gives the end of the last one, and 0 is also the answer when there
// is no header.
int CQNTreeListCtrl::GetColumnRight(int columnCount)
{
    CHeadCtrlEx* header = GetHeader();
    if ((m_dwStyle & QNTV_HEADERCTRL) == 0 || !header || columnCount <= 0)
        return 0;
    const int count = header->GetItemCount();
    std::vector<int> order(static_cast<size_t>(std::max(0, count)));
    if (count <= 0 || !header->GetOrderArray(order.data(), count))
        return 0;
    int right = m_rcLayout[6].left;
    for (int position = 0; position < std::min(columnCount, count); ++position)
    {
        // Cleared on each pass, so a column that cannot be read adds 0 and not the width of the
        // one before.
        HDITEMA item = {};
        item.mask = HDI_WIDTH;
        header->GetItem(order[static_cast<size_t>(position)], &item);
        right += item.cxy;
    }
    return right;
}

CHeadCtrlBase* CQNTreeListCtrl::GetHeaderCtrl()
{
    return GetHeader();
}

int CQNTreeListCtrl::HideHeaderCtrl(int hide)
{
    const int previous = m_bHeaderHidden;
    m_bHeaderHidden = hide;
    if (CHeadCtrlEx* header = GetHeader())
        header->ShowWindow(hide ? SW_HIDE : SW_SHOW);
    return previous;
}

CQN_ScrollBar* CQNTreeListCtrl::GetScrollFader(int which)
{
    // 0 the horizontal bar, 1 the vertical one.
    if (which != 0 && which != 1)
        return nullptr;
    // The numbering is turned round inside: slot 0 holds the vertical bar and slot 1 the
    // horizontal one, the same order as in m_dwFaderFlags. The answer is null while that bar does
    // not exist.
    return m_pScrollBar[which == 1 ? 0 : 1].get();
}

int CQNTreeListCtrl::GetPressedScrollButton(int* held, RECT* rect)
{
    if (held)
        *held = m_bScrollButtonHeld ? 1 : 0;
    // The value 1, which the constructor sets, stands for no button, and the caller's rectangle is
    // then left as it was. Callers should check the returned value before they use the rectangle.
    if (rect && m_nHotButton != 1)
        *rect = ScrollButtonRect(m_nHotButton);
    return m_nHotButton;
}

