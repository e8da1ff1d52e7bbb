// The skinned dialog's window behaviour: hit testing of a frameless dialog, frame hiding and the
// imitated caption, maximising and sizing, movement records, activation, the wheel, keys, tool tips,
// the window procedure's hand-over to listeners and a skinned parent.
#include <windows.h>

#include <afxwin.h>

#include "QN_BeautyDialog.h"

#include <cctype>
#include <cstring>

#include "QNDialogSupport.h"
#include "QNGUILibrary.h"
#include "QNTexFontMapper.h"
#include "QN_Menu.h"
#include "QN_Sender.h"
#include "QN_ToolTip.h"
#include "detail/BeautyDialogGeometry.h"

using namespace qngui::skin::detail;

namespace
{
// Callers keep the result in a local and pass its address to a Notify call, so a listener must not
// hold the pointer beyond that call.
CQN_Sender DialogSender(CQN_BeautyDialog* dialog)
{
    return CQN_Sender(dialog, 0);
}

// 0x4E0 is also EM_GETZOOM, which a rich edit answers by writing through wParam and lParam: only
// windows of this thread that are not rich edits get it.
bool TakesReflectedWheel(HWND window)
{
    // A null or destroyed window ends here: GetWindowThreadProcessId answers 0 for a dead handle,
    // which is not a thread id.
    if (!window || ::GetWindowThreadProcessId(window, nullptr) != ::GetCurrentThreadId())
        return false;
    char name[64] = {};
    ::GetClassNameA(window, name, sizeof(name));
    // Compares eight characters without case, so "RichEdit20A" and "RICHEDIT50W" are both
    // recognised by their common beginning.
    return _strnicmp(name, "RichEdit", 8) != 0;
}
} // namespace

// Once styles are recorded they win over the live window, whose frame bits HideDlgFrame may have
// removed. Without a record and without a window the answer is 0, which makes each later test for
// a style bit fail.
DWORD CQN_BeautyDialog::RecordedOrCurrentStyle()
{
    return m_bStylesRecorded ? m_dwRecordedStyle : (m_hWnd ? GetStyle() : 0);
}

// ---------------------------------------------------------------------------------------------
// Frame, caption and hit testing

void CQN_BeautyDialog::SetCaptionBarHeight(int height)
{
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    // Heights outside the client area are ignored and the old value stays: in a client area 300
    // pixels high, 0 to 300 are taken and 301 changes nothing.
    if (height >= client.top && height <= client.bottom)
        m_nCaptionBarHeight = height;
}

// Takes the lower edge of a window as the caption's height, measured from the top of the client
// area. The rectangle is converted from screen coordinates first, so a control ending 28 pixels
// below the client top gives 28. The range check of the other overload still applies.
void CQN_BeautyDialog::SetCaptionBarHeight(CWnd* window)
{
    if (!window || !window->m_hWnd)
        return;
    CRect rect;
    window->GetWindowRect(&rect);
    ScreenToClient(&rect);
    SetCaptionBarHeight(rect.bottom);
}

// Hands back the old borders so that a caller can restore them later. Nothing is moved or redrawn
// here; the new values count from the next hit test, size query or style change that reads them.
CRect CQN_BeautyDialog::SetDialogBorderDimensions(const CRect& borders)
{
    const CRect previous(m_rcBorders);
    m_rcBorders = borders;
    return previous;
}

bool CQN_BeautyDialog::IsResizable()
{
    if (!m_hWnd || IsZoomed())
        return false;
    // With the frame taken away by QNBDLG_FLG_NO_DLGFRAME, the live style no longer tells whether
    // the dialog was meant to be sizable, so the recorded one is asked.
    const DWORD style =
        ((m_dwDialogFlags & QNBDLG_FLG_NO_DLGFRAME) && m_bStylesRecorded) ? m_dwRecordedStyle : GetStyle();
    return (style & WS_THICKFRAME) != 0;
}

int CQN_BeautyDialog::IsNcVisible()
{
    if (m_dwDialogFlags & (QNBDLG_FLG_NO_NONCLIENT | QNBDLG_FLG_NO_DLGFRAME))
        return 0;
    // WS_CAPTION contains WS_BORDER, so a dialog with a caption passes this test as well as one
    // with a plain border.
    return m_hWnd && (GetStyle() & WS_BORDER) != 0;
}

// Gathers the dialog's state into a plain record and leaves the decision to DialogHitTest. The
// system's own answer goes in with it as defaultAnswer.
LRESULT CQN_BeautyDialog::OnNcHitTest(CPoint point)
{
    SDialogHitTest in;
    in.defaultAnswer = Default();
    in.dialogFlags = m_dwDialogFlags;
    CRect window;
    // The region rectangle leaves out a hidden non-client area, so the borders are measured from
    // the edge the user sees. It is in screen coordinates, as is the point of WM_NCHITTEST.
    GetRegionRect(&window);
    in.window = window;
    in.point = point;
    in.borders = m_rcBorders;
    in.captionBar = m_nCaptionBarHeight;
    constexpr DWORD dragging =
        QNBDLG_FLG_NO_NONCLIENT | QNBDLG_FLG_NO_DLGFRAME | QNBDLG_FLG_DRAGNDROP | QNBDLG_FLG_DRAGNDROP_EVERYWHERE;
    // Sizing is considered when at least one dragging flag is set, dragging is not forbidden and
    // the dialog is not draggable everywhere; in the other cases resizable stays false and
    // IsResizable is not asked.
    const bool hitTesting = (m_dwDialogFlags & QNBDLG_FLG_NO_DRAGNDROP) == 0 && (m_dwDialogFlags & dragging) != 0 &&
                            (m_dwDialogFlags & QNBDLG_FLG_DRAGNDROP_EVERYWHERE) == 0;
    in.resizable = hitTesting && IsResizable();
    constexpr DWORD sysMenuFrameless = QNBDLG_FLG_SYSMENU_FOR_NO_DLGFRAME | QNBDLG_FLG_NO_DLGFRAME;
    // Takes WS_SYSMENU off the live window of a frameless dialog that had it; OnActivate puts it
    // back on deactivation. Testing the live style too keeps the frequent hit-test messages from
    // changing the style again once the bit is gone.
    if (in.resizable && (m_dwDialogFlags & sysMenuFrameless) == sysMenuFrameless &&
        (RecordedOrCurrentStyle() & WS_SYSMENU) != 0 && (GetStyle() & WS_SYSMENU) != 0)
        ModifyStyle(WS_SYSMENU, 0);
    return DialogHitTest(in);
}

void CQN_BeautyDialog::HideDlgFrame()
{
    if (!m_hWnd)
        return;
    // The client size has to be read before the styles change, because it becomes the size of the
    // whole window below.
    CRect client;
    GetClientRect(&client);
    // Must come before the two style changes: RecordedOrCurrentStyle and IsResizable later rely on
    // the style the dialog had with its frame.
    StoreOriginalWindowStyle();
    ModifyStyle(kRemovedFrameStyles, 0, SWP_FRAMECHANGED);
    ModifyStyleEx(kFrameExStyles, 0, SWP_FRAMECHANGED);
    // Shrinks the window to its former client area so that the contents keep their size: a window
    // of 416 by 339 with a client area of 400 by 300 ends as 400 by 300, its top-left corner
    // unmoved.
    SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Lets a host switch caption and frame styles on and off while the real frame stays away. The
// system uses whatever styleNew holds when the message returns, so editing it here decides the
// outcome.
void CQN_BeautyDialog::OnStyleChanging(int type, LPSTYLESTRUCT styles)
{
    if ((m_dwDialogFlags & QNBDLG_FLG_IMITATE_CAPTION) && styles)
    {
        // The marks travel in and out of ImitatedCaptionMargin, so the dialog remembers between
        // style changes whether the imitated caption and frame are present.
        SCaptionMarks marks{m_bCaptionPresent, m_bFramePresent};
        const RECT margin = ImitatedCaptionMargin(type, styles->styleNew, m_rcBorders, m_nCaptionBarHeight, marks);
        m_bCaptionPresent = marks.captionPresent;
        m_bFramePresent = marks.framePresent;
        if (margin.left != 0 || margin.top != 0 || margin.right != 0 || margin.bottom != 0)
            CQNDialogSupport::SafeDeflateWindowRect(this, CRect(margin), true);
        // Stripping the frame bits comes after the margin is worked out; done earlier, the request
        // for a caption or frame would no longer be visible in styleNew.
        if (type == GWL_STYLE)
            styles->styleNew &= ~kRemovedFrameStyles;
        else if (type == GWL_EXSTYLE)
            styles->styleNew &= ~kFrameExStyles;
    }
    Default();
}

// Places the visible part of the dialog, the counterpart of GetRegionRect. With hidden margins of
// 8, 30, 8 and 8 (left, top, right, bottom), a request for 100, 100 and 400 by 300 moves the
// window to 92, 70 with 416 by 338.
BOOL CQN_BeautyDialog::SetRegionPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    if (!m_hWnd)
        return FALSE;
    if (m_dwDialogFlags & QNBDLG_FLG_NO_NONCLIENT)
    {
        const RECT& h = m_rcHiddenNonClient;
        x -= h.left;
        y -= h.top;
        cx += h.left + h.right;
        cy += h.top + h.bottom;
    }
    return SetWindowPos(insertAfter, x, y, cx, cy, flags);
}

// Leaves the caller's rectangle untouched when there is no window, so a caller that cannot rule
// that out should fill it beforehand.
void CQN_BeautyDialog::GetRegionRect(RECT* rect)
{
    if (!rect || !m_hWnd)
        return;
    GetWindowRect(rect);
    if (m_dwDialogFlags & QNBDLG_FLG_NO_NONCLIENT)
    {
        rect->left += m_rcHiddenNonClient.left;
        rect->top += m_rcHiddenNonClient.top;
        rect->right -= m_rcHiddenNonClient.right;
        rect->bottom -= m_rcHiddenNonClient.bottom;
    }
}

// ---------------------------------------------------------------------------------------------
// Sizing and moving

void CQN_BeautyDialog::OnWindowPosChanging(WINDOWPOS* pos)
{
    // The default handling asks the dialog for its sizes, which a host's dialog answers.
    const CQNLifeToken::Watch watch(*this);
    Default();
    if (!watch.GoesOn())
        return;
    // A maximised window without a caption would cover the whole monitor, taskbar included. Unless
    // full screen is asked for or the size is not changing, the rectangle is replaced by the
    // monitor's work area: 1920 by 1080 with a 40 pixel taskbar at the bottom gives 1920 by 1040.
    if (pos && (m_dwDialogFlags & QNBDLG_FLG_NO_DLGFRAME) &&
        (m_dwDialogFlags & QNBDLG_FLG_FULLSCREEN_FOR_NO_DLGFRAME) == 0 && (GetStyle() & WS_MAXIMIZE) &&
        (pos->flags & SWP_NOSIZE) == 0)
    {
        const RECT work = GetMonitorWorkAreaFromRect(RECT{pos->x, pos->y, pos->x + pos->cx, pos->y + pos->cy});
        pos->x = work.left;
        pos->y = work.top;
        pos->cx = work.right - work.left;
        pos->cy = work.bottom - work.top;
    }
    // Listeners come after the work-area correction, so they see the corrected rectangle. The
    // answer can be dropped because nothing touches the dialog afterwards; the other handlers
    // ending in a notification do the same.
    CQN_Sender sender = DialogSender(this);
    static_cast<void>(NotifyWindowPosChanging(&sender, pos));
}

void CQN_BeautyDialog::OnGetMinMaxInfo(MINMAXINFO* info)
{
    // The limits are adjusted in the structure the message points to, before Default() passes that
    // same structure on.
    if (info && (m_dwDialogFlags & QNBDLG_FLG_NO_NONCLIENT))
        GrowMinMaxInfo(*info, m_rcBorders);
    Default();
}

// Runs the default handling, lets DoResize adapt everything that depends on the size, and repaints
// and notifies last, so that listeners of the size property find the layout finished.
void CQN_BeautyDialog::OnSize(UINT type, int cx, int cy)
{
    Default();
    if (IsMemoryDrawingOn())
        m_OwnRC.Size = CQNSize<int>(cx, cy);
    CSize size(cx, cy);
    bool laidOut = false;
    // A false answer means the dialog may be gone, so not even a member may be read after it.
    if (!DoResize(type, size, laidOut))
        return;
    if (laidOut && m_hWnd)
        Invalidate(TRUE);
    CQN_Sender sender = DialogSender(this);
    static_cast<void>(NotifyPropertyChanged(&sender, QNPROPERTY_SIZE));
}

// Brings the dialog's parts to the new size in a fixed order: background, region, non-client area,
// recorded controls, darkening window, system buttons, layout manager. False tells the caller to
// stop; laidOut is meaningful only together with true, and then says whether a repaint is needed.
CQNGoesOn CQN_BeautyDialog::DoResize(UINT type, CSize& size, bool& laidOut)
{
    laidOut = false;
    const bool generic = (m_dwDialogFlags & QNBDLG_FLG_GENERICDRAWING) != 0;
    InternUpdateBackground(CRect(0, 0, size.cx, size.cy));
    // The region is rebuilt only when a shape is set: a region image with content, rounded corners
    // with both radii other than 0, or a list of points.
    if ((m_pRegionImage && !m_pRegionImage->IsEmpty()) || (m_szRoundedCorners.cx != 0 && m_szRoundedCorners.cy != 0) ||
        !m_vecRegionPoints.empty())
        AdjustDIBRegion();
    if (m_dwDialogFlags & QNBDLG_FLG_NO_NONCLIENT)
        HideNonClientArea();
    // Moved controls and system buttons tell their listeners, which may take the dialog away.
    const CQNLifeToken::Watch watch(*this);
    if (!m_vecMovementRecords.empty() && !MoveControlsOnSize(size.cx, size.cy))
        return false;
    if (IsDarkeningWndInitialized())
    {
        AssignDarkeningWndRegion(this);
        ResizeDarkeningWnd(size);
    }
    if (!AlignSystemMenuButtons())
        return false;
    // The qualified name calls the designer's own version even where a derived class overrides the
    // virtual Size. It answers false when there is no layout manager.
    laidOut = CQN_BeautyDialogDesigner::Size(type, size.cx, size.cy);
    if (!watch.GoesOn())
        return false;
    // Generic drawing asks for a repaint even when the layout manager did nothing.
    laidOut = laidOut || generic;
    return true;
}

CQNGoesOn CQN_BeautyDialog::MoveControlsOnSize(int cx, int cy)
{
    // The first record holds the dialog's own size and the controls follow it, so fewer than two
    // records leave nothing to move.
    if (m_vecMovementRecords.size() < 2)
        return true;
    const RECT& recorded = m_vecMovementRecords.front().rect;
    // Differences are taken from the recorded size, not from the last one, so repeated resizing
    // adds up no rounding errors. A dialog recorded at 400 by 300 and now 500 by 320 gives 100 and
    // 20.
    const int dx = cx - (recorded.right - recorded.left);
    const int dy = cy - (recorded.bottom - recorded.top);
    // A moved control tells its listeners, which may take the dialog away.
    const CQNLifeToken::Watch watch(*this);
    for (size_t i = 1; i < m_vecMovementRecords.size(); ++i)
    {
        // The reference is not used after SetWindowPos and the vector's size is read anew on each
        // turn, so a listener that changes the records leaves nothing dangling here.
        const SMovementRecord& record = m_vecMovementRecords[i];
        RECT target;
        // Records outlive their controls, so a handle that is no longer a window is passed over,
        // as is a record with no movement flags.
        if (record.flags == 0 || !::IsWindow(record.window) ||
            !MovedControlRect(record.rect, record.flags, dx, dy, target))
            continue;
        ::SetWindowPos(record.window, nullptr, target.left, target.top, target.right - target.left,
                       target.bottom - target.top, SWP_NOZORDER | SWP_NOACTIVATE);
        if (!watch.GoesOn())
            return false;
    }
    return true;
}

void CQN_BeautyDialog::OnMove(int x, int y)
{
    Default();
    // WM_MOVE carries the position of the client area, not of the window's outer corner, and the
    // darkening window is placed by that.
    if (IsDarkeningWndInitialized())
        MoveDarkeningWnd(CPoint(x, y));
    CQN_Sender sender = DialogSender(this);
    static_cast<void>(NotifyPropertyChanged(&sender, QNPROPERTY_POSITION));
}

// ---------------------------------------------------------------------------------------------
// Activation, text, enabling

void CQN_BeautyDialog::InternCaptionColor(bool active)
{
    if (!m_pCaptionFontMapper)
        return;
    m_pCaptionFontMapper->SetBackgroundColor(m_stCaptionFontMapper.backgroundColor);
    // Both colours are set again from m_stCaptionFontMapper on each call, so a value changed there
    // shows at the next activation change.
    m_pCaptionFontMapper->SetTextColor(active ? m_stCaptionFontMapper.textColor : m_stCaptionFontMapper.inactiveColor);
    DrawCaptionFontMapper(nullptr);
}

void CQN_BeautyDialog::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    // The default handling gives the focus back to a control, whose listeners the host may be.
    const CQNLifeToken::Watch watch(*this);
    Default();
    if (!watch.GoesOn())
        return;
    InternCaptionColor(state == WA_ACTIVE || state == WA_CLICKACTIVE);
    if (!watch.GoesOn())
        return;
    constexpr DWORD sysMenuFrameless = QNBDLG_FLG_SYSMENU_FOR_NO_DLGFRAME | QNBDLG_FLG_NO_DLGFRAME;
    // Gives back the WS_SYSMENU that OnNcHitTest took off, provided the dialog had it originally.
    // No test of the live style is needed, since ModifyStyle does nothing when the bit is already
    // set.
    if (state == WA_INACTIVE && (m_dwDialogFlags & sysMenuFrameless) == sysMenuFrameless &&
        (RecordedOrCurrentStyle() & WS_SYSMENU) != 0)
        ModifyStyle(0, WS_SYSMENU);
    CQN_Sender sender = DialogSender(this);
    static_cast<void>(NotifyActivate(&sender, this, state, other, minimized));
}

// The caption is redrawn after Default() has stored the new text. The default result is kept in a
// local, so it can still be returned when the dialog has gone on the way.
LRESULT CQN_BeautyDialog::OnSetText(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // The default handling draws the frame anew, whose messages a host's dialog hears, as it draws its
    // caption itself where it overrides that.
    const CQNLifeToken::Watch watch(*this);
    const LRESULT result = Default();
    if (!watch.GoesOn())
        return result;
    DrawCaptionFontMapper(nullptr);
    if (!watch.GoesOn())
        return result;
    CQN_Sender sender = DialogSender(this);
    static_cast<void>(NotifySetText(&sender, this));
    return result;
}

void CQN_BeautyDialog::OnEnable(BOOL enable)
{
    Default();
    // With darkening on, the surface follows the enabled state both ways. With it off, enabling
    // still clears the surface, so darkness applied before the switch was turned off does not
    // remain.
    if (IsDarkeningEnabled())
        DarkenDialogSurface(!enable);
    else if (enable)
        DarkenDialogSurface(false);
}

void CQN_BeautyDialog::OnMeasureItem(int id, LPMEASUREITEMSTRUCT item)
{
    // The flag hands measuring to CQN_Menu, after which Default() still passes the message on;
    // without it MFC's own routing to the control or menu applies.
    if (m_dwDialogFlags & QNBDLG_FLG_MEASUREPOPUPITEMS)
    {
        CQN_Menu::OnWndMeasureItem(this, id, item);
        Default();
        return;
    }
    CWnd::OnMeasureItem(id, item);
}

// ---------------------------------------------------------------------------------------------
// Mouse

void CQN_BeautyDialog::OnLButtonDown(UINT /*flags*/, CPoint /*point*/)
{
    // The default handling is left out only when the focus change took the dialog away.
    if (TakeFocusOnPress())
        Default();
}

void CQN_BeautyDialog::OnNcLButtonDown(UINT /*hitTest*/, CPoint /*point*/)
{
    // The focus has to move first: the default handling of a press on the caption or a border can
    // enter the system's move or size loop and return only when the button is released.
    if (TakeFocusOnPress())
        Default();
}

// Without QNBDLG_FLG_HANDLE_FOCUS the focus stays where it is and the press goes on as usual.
CQNGoesOn CQN_BeautyDialog::TakeFocusOnPress()
{
    if ((m_dwDialogFlags & QNBDLG_FLG_HANDLE_FOCUS) == 0)
        return true;
    // The window that loses the focus hears of it, and it may be the host's.
    const CQNLifeToken::Watch watch(*this);
    SetFocus();
    return watch.GoesOn();
}

BOOL CQN_BeautyDialog::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    CQN_Sender sender = DialogSender(this);
    // Reports the wheel as handled when the dialog may have gone with a listener, since Default()
    // would need the object.
    if (!NotifyMouseWheel(&sender, delta, &point))
        return TRUE;
    if ((m_dwDialogFlags & QNBDLG_FLG_MOUSE_REFLECT) == 0)
        return static_cast<BOOL>(Default());
    // The wheel message goes to the window with the focus, which need not be the one under the
    // cursor, so the target of the reflection is looked up from the cursor's present position.
    POINT cursor;
    ::GetCursorPos(&cursor);
    const HWND under = ::WindowFromPoint(cursor);
    // The delta is widened with its sign, so a turn of -120 reaches the receiver as -120 once it
    // casts wParam back to a signed type. The message counts as handled even if no window takes
    // it.
    if (TakesReflectedWheel(under))
        ::SendMessageA(under, QNBDLG_WM_MOUSEWHEEL_REFLECT, static_cast<WPARAM>(static_cast<LONG_PTR>(delta)), flags);
    return TRUE;
}

void CQN_BeautyDialog::OnNcMouseMove(UINT /*hitTest*/, CPoint /*point*/)
{
    Default();
    if ((m_dwDialogFlags & QNBDLG_FLG_DRAGNDROP_EVERYWHERE) == 0)
        return;
    const auto found = m_mapDragCursors.find(CursorDragEverywhere);
    if (found == m_mapDragCursors.end())
        return;
    const LPCSTR name = MAKEINTRESOURCE(found->second);
    // The module is searched for because MFC may find the cursor in an extension DLL and not in
    // the program. LoadCursor returns a shared cursor, which must not be destroyed.
    if (HINSTANCE module = AfxFindResourceHandle(name, RT_GROUP_CURSOR))
        if (HCURSOR cursor = ::LoadCursorA(module, name))
            ::SetCursor(cursor);
}

LRESULT CQN_BeautyDialog::OnQNCommandHelp(WPARAM wParam, LPARAM lParam)
{
    // An answer of 0 means not handled, so MFC's help routing goes on to the next window.
    return m_bF1Help ? CDialog::OnCommandHelp(wParam, lParam) : 0;
}

// ---------------------------------------------------------------------------------------------
// Keys

BOOL CQN_BeautyDialog::PreTranslateMessage(MSG* msg)
{
    // The key hook runs before the dialog's keyboard navigation; a result other than 0 swallows
    // the key.
    if (msg && msg->message == WM_KEYDOWN && (m_dwDialogFlags & QNBDLG_FLG_HANDLE_KEYS) &&
        ProcPreKeyDown(static_cast<unsigned int>(msg->wParam)) != 0)
        return TRUE;
    // CWnd's version leaves out the dialog-message handling of CDialog, so Tab, Enter, Escape and
    // the arrow keys reach the focused control as ordinary keys.
    if (m_dwDialogFlags & QNBDLG_FLG_DONOTSWALLOWKEYS)
        return CWnd::PreTranslateMessage(msg);
    return CDialog::PreTranslateMessage(msg);
}

// Only the space bar is looked at; other keys answer 0 and go on. The id handed over is that of
// the focused window, or 0 when this thread has no focus.
int CQN_BeautyDialog::ProcPreKeyDown(unsigned int key)
{
    if (key != VK_SPACE)
        return 0;
    const HWND focus = ::GetFocus();
    return PreTranslateSpacePressed(focus ? ::GetDlgCtrlID(focus) : 0);
}

// The default for derived dialogs to override: 0 lets the space bar through, another value
// swallows it.
int CQN_BeautyDialog::PreTranslateSpacePressed(int /*ctrlId*/)
{
    return 0;
}

void CQN_BeautyDialog::OnOK()
{
    // The flag stops the whole IDOK command, so a click on an OK button that ends here is held
    // back as well as Enter.
    if ((m_dwDialogFlags & QNBDLG_FLG_DO_NOT_CLOSE_ON_ENTER) == 0)
        CDialog::OnOK();
}

void CQN_BeautyDialog::OnCancel()
{
    // Like OnOK, this catches the IDCANCEL command whatever raised it, Escape or a Cancel button.
    if ((m_dwDialogFlags & QNBDLG_FLG_DO_NOT_CLOSE_ON_ESCAPE) == 0)
        CDialog::OnCancel();
}

// ---------------------------------------------------------------------------------------------
// The window procedure

LRESULT CQN_BeautyDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_dwDialogFlags & QNBDLG_FLG_PARENT_NOTIFY_HITTEST)
    {
        switch (message)
        {
        case WM_NCHITTEST:
        case WM_NCMOUSEMOVE:
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONUP:
        case WM_NCRBUTTONDOWN:
        case WM_NCRBUTTONUP:
            // The permanent handle map gives the parent's real object or null, where a temporary
            // wrapper would fail the cast. The parent then answers in place of this dialog. These
            // messages carry screen coordinates, so lParam needs no conversion.
            if (auto* parent = dynamic_cast<CQN_BeautyDialog*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd))))
                return parent->WindowProc(message, wParam, lParam);
            break;
        default:
            break;
        }
    }
    if (m_dwDialogFlags & QNBDLG_FLG_NOTIFY_WINDOW_PROC)
    {
        LRESULT result = 0;
        CQN_Sender sender = DialogSender(this);
        bool taken = false;
        // Both outputs are locals, so the result can be returned even if the dialog has gone; it
        // is 0 unless a listener set it.
        if (!NotifyWindowProc(&sender, &result, message, wParam, lParam, taken) || taken)
            return result;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------------------------------------
// Tool tips

INT_PTR CQN_BeautyDialog::OnToolHitTest(CPoint point, TOOLINFO* info) const
{
    // Children are visited from the top of the z-order down, so where two overlap the upper one
    // supplies the tip.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    {
        const int id = ::GetDlgCtrlID(child);
        // An id of -1 is skipped because it could not be told apart from the method's own answer
        // for no tool.
        if (id == -1 || !::IsWindowVisible(child))
            continue;
        CRect rect;
        ::GetWindowRect(child, &rect);
        ScreenToClient(&rect);
        if (!rect.PtInRect(point))
            continue;
        if (info && info->cbSize >= 64)
        {
            // The tool is identified by the child's window handle, and its text is fetched on
            // demand; OnToolTipNotify accepts just such handle-identified tools.
            info->uFlags |= TTF_IDISHWND;
            info->hwnd = m_hWnd;
            info->uId = reinterpret_cast<UINT_PTR>(child);
            info->lpszText = LPSTR_TEXTCALLBACK;
            // Children that do not report themselves as buttons through their dialog code get a
            // centred tip.
            if ((::SendMessageA(child, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) == 0)
                info->uFlags |= TTF_CENTERTIP | TTF_NOTBUTTON;
        }
        return id;
    }
    return -1;
}

BOOL CQN_BeautyDialog::OnToolTipNotify(UINT id, NMHDR* header, LRESULT* result)
{
    const auto* text = reinterpret_cast<TOOLTIPTEXTA*>(header);
    // Answering FALSE leaves a notice for another kind of tool to further handlers.
    if (!text || (text->uFlags & TTF_IDISHWND) == 0)
        return FALSE;
    CQN_Sender sender = DialogSender(this);
    bool handled = false;
    // A dialog that went with a listener has nothing left to do with the notice.
    if (!NotifyToolTipNotify(&sender, id, header, result, handled))
        return TRUE;
    return handled ? TRUE : FALSE;
}

void CQN_BeautyDialog::ShowBeautyDialogToolTipForMenu(CQN_ToolTip* tip, const char* text, const CRect& rect)
{
    if (!tip)
        return;
    tip->CheckNotifyNonControls();
    // Text and a rectangle with an area are both needed. The old tip is taken down before the new
    // tool is set, so it cannot stay up with the previous item's text; if either is lacking, the
    // tip is simply withdrawn.
    if (text && text[0] != '\0' && !rect.IsRectEmpty())
    {
        tip->StopNotifyNonControls();
        tip->StopToolTip();
        tip->SetTool(text, 0, &rect);
        tip->StartNotifyNonControls();
        tip->CheckNotifyNonControls();
    }
    else
    {
        tip->StopNotifyNonControls();
        tip->StopToolTip();
    }
}

void CQN_BeautyDialog::ShowBeautyDialogToolTipForMenu(CQN_ToolTip* tip, UINT itemId, UINT menuFlags, HMENU menu)
{
    if (menuFlags == 0xFFFF && !menu)
        return;
    if (!menu)
        return;
    // The caller gives a command id, but the item's rectangle is asked for by position, so the
    // menu is searched for the first item with that id. An id that is not directly in this menu
    // ends the call.
    const int count = ::GetMenuItemCount(menu);
    int position = -1;
    for (int i = 0; i < count && position < 0; ++i)
        if (::GetMenuItemID(menu, i) == itemId)
            position = i;
    if (position < 0)
        return;
    // Starts empty, so that a failed query leaves an empty rectangle and no tip is shown below.
    RECT rect = {0, 0, 0, 0};
    ::GetMenuItemRect(m_hWnd, menu, static_cast<UINT>(position), &rect);
    CQN_Sender sender = DialogSender(this);
    std::string text;
    if (!NotifyGetMenuItemToolTipText(&sender, menu, static_cast<UINT>(position), &rect, text))
        return;
    if (!text.empty() && !::IsRectEmpty(&rect))
        ShowBeautyDialogToolTipForMenu(tip, text.c_str(), CRect(rect));
}
