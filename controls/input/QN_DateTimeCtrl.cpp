/*
 * Extends the date-time picker with its own drop-down button, a subclassed spin part, a font, a
 * background picture and edges of adjustable width. CreateDefaultDateTime applies a record step by
 * step, creating the window first because the parts need it. The edges are carved out of the
 * client area in OnNcCalcSize; OnNcPaint and OnEraseBkgnd then paint the same stored picture, one
 * outside and one inside. Presses on the button come back through the listener methods and are
 * sent on to the place in the picker that the button covers.
 */
#include <windows.h>

#include <afxdtctl.h>
#include <afxwin.h>

#include <commctrl.h>

#include "QN_DateTimeCtrl.h"

#include <cstdlib>

#include "QNBInitProperties.h"
#include "QNControlCreation.h"
#include "QNLocaleSupport.h"

IMPLEMENT_DYNAMIC(CQN_DateTimeCtrl, CDateTimeCtrl)

BEGIN_MESSAGE_MAP(CQN_DateTimeCtrl, CDateTimeCtrl)
    ON_WM_ENABLE()
    ON_WM_ERASEBKGND()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CQN_DateTimeCtrl::CQN_DateTimeCtrl() : m_rcEdges(0, 0, 0, 0)
{
    m_button.CQN_UniButtonListenerAccu::registerListener(this, 0);
    EndNotificationsWithWindow(m_hWnd);
}

CQN_DateTimeCtrl::~CQN_DateTimeCtrl()
{
    // The button outlives this destructor's body: it must not call back into a half-gone picker.
    m_button.CQN_UniButtonListenerAccu::unregisterListener(this);
    if (m_button.m_hWnd)
        m_button.DestroyWindow();
}

// Option bits select the steps, and a window that exists already skips creation but still gets the
// rest. Font and background failures do not change the result. After a false from one of the Init
// methods the picker may be gone, so nothing more is touched.
bool CQN_DateTimeCtrl::CreateDefaultDateTime(tagsQNDTCInfoCreate* record)
{
    if (!record)
        return false;
    const DWORD options = record->options;
    if (!m_hWnd)
    {
        if (options & QNDTC_OPTION_CREATE)
        {
            INITCOMMONCONTROLSEX classes = {sizeof(classes), ICC_DATE_CLASSES};
            ::InitCommonControlsEx(&classes);
        }
        // A window with a control id is a child: without the style the platform would take the id
        // for a menu and refuse the window.
        if (!QNGUI_CreationSteps(this, record->parent, record->id, options & ~QNDTC_OPTION_MOVEWINDOW,
                                 record->style | WS_CHILD, record->rect, record->exStyle, qngui::creation::DateTime,
                                 DATETIMEPICK_CLASSA))
            return false;
        // Passing the creation steps does not prove there is a window, so the handle is checked
        // too, but only when a window was asked for.
        if ((options & (QNDTC_OPTION_CREATE | QNDTC_OPTION_SUBCLASS)) && !m_hWnd)
            return false;
    }
    if ((options & QNDTC_OPTION_MOVEWINDOW) && m_hWnd)
        SetWindowPos(nullptr, record->rect.left, record->rect.top, record->rect.right - record->rect.left,
                     record->rect.bottom - record->rect.top, SWP_NOACTIVATE | SWP_NOZORDER);
    if (options & QNDTC_OPTION_NONCLIENTEDGE)
        SetNonClientEdge(&record->edges);
    if (options & QNDTC_OPTION_INIT)
    {
        m_dwFlags = record->flags;
        if ((m_dwFlags & QNDTC_FLAG_CUSTOMDROPDOWN) && !InitCustomDropDown(record->button))
            return false;
        if ((m_dwFlags & QNDTC_FLAG_CUSTOMSPIN) && !InitCustomSpin(record->spin))
            return false;
    }
    if (options & QNDTC_OPTION_SETFONT)
        SetTextFont(&record->font, FALSE);
    if (options & QNDTC_OPTION_BACKGROUND)
        SetBackgroundDIB(record->background, &record->backgroundOptions);
    return true;
}

// False means that the picker must not be used any more; having nothing to do or failing to create
// the button still returns true. Creating the window and asking listeners can run host code that
// destroys the picker, hence the watch after each.
CQNGoesOn CQN_DateTimeCtrl::InitCustomDropDown(tagsQNBInitProperties* record)
{
    if (!m_hWnd || m_button.m_hWnd)
        return true;
    CRect rect;
    GetClientRect(&rect);
    // With a client width of 200 and a scroll bar width of 17 the button spans 183 to 200.
    rect.left = rect.right - ::GetSystemMetrics(SM_CXVSCROLL);
    DWORD style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
    if (!IsWindowEnabled())
        style |= WS_DISABLED;
    const Watch watch(*this);
    const BOOL created = m_button.CStatic::Create("", style, rect, this, DropDownButtonId);
    if (!watch.GoesOn())
        return false;
    if (!created)
        return true;
    CQN_Sender sender(this, GetDlgCtrlID());
    bool taken = false;
    if (!NotifyCustomDropDown(&sender, &m_button, record, taken) || !watch.GoesOn())
        return false;
    if (!taken && record)
    {
        // The window exists: the record's own creation steps must not run again.
        tagsQNBInitProperties rest(*record);
        rest.options &= ~(QNB_OPT_CREATE | QNB_OPT_SUBCLASS);
        m_button.CreateDefaultButton(this, DropDownButtonId, &rest);
        if (!watch.GoesOn())
            return false;
    }
    // Keeps the picker's own painting off the button.
    ModifyStyle(0, WS_CLIPCHILDREN);
    return true;
}

CQNGoesOn CQN_DateTimeCtrl::InitCustomSpin(tagsQNSPInitProperties* record)
{
    if (!m_hWnd || m_spin.m_hWnd)
        return true;
    // The native up-down part is the picker's child; the drop-down button, when there is one, is not it.
    HWND child = ::GetWindow(m_hWnd, GW_CHILD);
    while (child && child == m_button.m_hWnd)
        child = ::GetWindow(child, GW_HWNDNEXT);
    // A picker without an up-down part has no such child and goes on unchanged.
    if (!child || !m_spin.SubclassWindow(child))
        return true;
    CQN_Sender sender(this, GetDlgCtrlID());
    bool taken = false;
    if (!NotifyCustomSpin(&sender, &m_spin, record, taken))
        return false;
    if (!taken && record)
    {
        const Watch watch(*this);
        tagsQNSPInitProperties rest(*record);
        rest.options &= ~(QNSP_OPT_CREATE | QNSP_OPT_SUBCLASS);
        m_spin.CreateDefaultSpin(this, static_cast<UINT>(::GetDlgCtrlID(child)), &rest);
        return watch.GoesOn();
    }
    return true;
}

void CQN_DateTimeCtrl::SetTextFont(LOGFONTA* font, BOOL redraw)
{
    if (!font)
        return;
    LOGFONTA description = *font;
    qngui::locale::CQNLocaleSupport::AdjustLogFont(nullptr, &description, 1, 0, 0);
    CFont replacement;
    if (!replacement.CreateFontIndirect(&description))
        return;
    if (m_hWnd)
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(replacement.GetSafeHandle()), redraw);
    // The window holds the new font before the old one is deleted.
    m_font.DeleteObject();
    // Detach hands the font over; otherwise the local object would delete it on return while the
    // window still uses it.
    m_font.Attach(replacement.Detach());
}

bool CQN_DateTimeCtrl::SetBackgroundDIB(CQN_DIB* picture, tagsQNGUIGenericOptions* options)
{
    if (!picture || !options || picture->IsEmpty())
        return false;
    // The height may be negative for a picture stored top row first, so only its size counts: -48
    // allows a bottom up to 48.
    const CRect piece(options->source);
    if (piece.IsRectEmpty() || piece.left < 0 || piece.top < 0 || piece.right > picture->GetWidth() ||
        piece.bottom > std::abs(picture->GetHeight()))
        return false;
    CQN_DIB copy;
    if (!copy.Create(picture, &piece))
        return false;
    // Set only after the copy succeeded, so a failed call keeps the old background. The copy holds
    // just the chosen piece, so later drawing counts from 0.
    m_options = *options;
    m_background = copy;
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    return true;
}

// Returns the previous widths; null only asks for them. New widths take effect when the platform
// recalculates the frame, which SWP_FRAMECHANGED forces; removing the platform's own client edge
// does that as well.
RECT CQN_DateTimeCtrl::SetNonClientEdge(RECT* widths)
{
    const RECT old = m_rcEdges;
    if (!widths)
        return old;
    const bool changed = !::EqualRect(&old, widths);
    m_rcEdges = *widths;
    if (!m_hWnd)
        return old;
    const UINT frame = SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER;
    if (GetExStyle() & WS_EX_CLIENTEDGE)
        ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    else if (changed)
        SetWindowPos(nullptr, 0, 0, 0, 0, frame);
    return old;
}

bool CQN_DateTimeCtrl::HasEdges() const
{
    return m_rcEdges.left || m_rcEdges.top || m_rcEdges.right || m_rcEdges.bottom;
}

void CQN_DateTimeCtrl::DrawBackground(CDC& dc, const CRect& dst, const CRect& src)
{
    if (m_background.IsEmpty() || src.IsRectEmpty() || src.left < 0 || src.top < 0 ||
        src.right > m_background.GetWidth() || src.bottom > std::abs(m_background.GetHeight()))
        return;
    CRect modes(m_options.left, m_options.top, m_options.right, m_options.bottom);
    const bool ownEdgeModes = modes.left || modes.top || modes.right || modes.bottom;
    m_background.DrawGeneric(&dc, dst, src, CRect(m_options.borders), m_options.center, ownEdgeModes ? &modes : nullptr,
                             nullptr, QNDIB_NO_CENTER_COLOR);
}

// ---------------------------------------------------------------------------------------------
// Messages

void CQN_DateTimeCtrl::OnEnable(BOOL bEnable)
{
    CDateTimeCtrl::OnEnable(bEnable);
    if ((m_dwFlags & QNDTC_FLAG_CUSTOMDROPDOWN) && m_button.m_hWnd)
        m_button.EnableWindow(bEnable);
}

BOOL CQN_DateTimeCtrl::OnEraseBkgnd(CDC* pDC)
{
    if (m_background.IsEmpty() || !pDC)
        return CDateTimeCtrl::OnEraseBkgnd(pDC);
    CRect client;
    GetClientRect(&client);
    // Leaves the edge strips to OnNcPaint: a 100 by 40 picture with edges of 2 gives the source 2,
    // 2 to 98, 38, drawn into the client area.
    const CRect inner(m_rcEdges.left, m_rcEdges.top, m_background.GetWidth() - m_rcEdges.right,
                      std::abs(m_background.GetHeight()) - m_rcEdges.bottom);
    DrawBackground(*pDC, client, inner);
    return TRUE;
}

void CQN_DateTimeCtrl::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    if (HasEdges() && lpncsp)
    {
        // Works for both forms of the message, since the plain rectangle sent when bCalcValidRects
        // is false lies where rgrc[0] does. Left and right edges of 3 turn 0 to 200 into 3 to 197.
        RECT& proposed = lpncsp->rgrc[0];
        proposed.left += m_rcEdges.left;
        proposed.top += m_rcEdges.top;
        proposed.right -= m_rcEdges.right;
        proposed.bottom -= m_rcEdges.bottom;
    }
    CDateTimeCtrl::OnNcCalcSize(bCalcValidRects, lpncsp);
}

void CQN_DateTimeCtrl::OnNcPaint()
{
    if (!m_background.IsEmpty() && HasEdges())
    {
        CWindowDC dc(this);
        CRect whole;
        GetWindowRect(&whole);
        whole.MoveToXY(0, 0);
        const int saved = dc.SaveDC();
        // Without this the whole picture would also cover the client area.
        dc.ExcludeClipRect(whole.left + m_rcEdges.left, whole.top + m_rcEdges.top, whole.right - m_rcEdges.right,
                           whole.bottom - m_rcEdges.bottom);
        DrawBackground(dc, whole, CRect(0, 0, m_background.GetWidth(), std::abs(m_background.GetHeight())));
        dc.RestoreDC(saved);
    }
    Default();
}

HBRUSH CQN_DateTimeCtrl::CtlColor(CDC* /*pDC*/, UINT /*nCtlColor*/)
{
    // A null brush tells MFC that the reflected message was not handled, so the parent's colour
    // handling applies.
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The drop-down button

void CQN_DateTimeCtrl::RelayToDropDownArea(UINT message, UINT keys, const CPoint* point)
{
    if (!m_hWnd || !point)
        return;
    CRect client;
    GetClientRect(&client);
    // Button coordinates become picker coordinates by adding the button's left edge: x 5 with
    // width 200 and a 17 pixel strip gives 188. The button starts at the client top, so y stays.
    const int x = point->x + client.Width() - ::GetSystemMetrics(SM_CXVSCROLL);
    SendMessage(message, keys, MAKELPARAM(x, point->y));
}

void CQN_DateTimeCtrl::qnbLButtonDown(CQN_Sender* sender, UINT keys, CPoint* point)
{
    if (sender && sender->m_pSender == &m_button)
        RelayToDropDownArea(WM_LBUTTONDOWN, keys, point);
}

void CQN_DateTimeCtrl::qnbLButtonUp(CQN_Sender* sender, UINT keys, CPoint* point)
{
    if (sender && sender->m_pSender == &m_button)
        RelayToDropDownArea(WM_LBUTTONUP, keys, point);
}

bool CQN_DateTimeCtrl::qnbPreLButtonDown(CQN_Sender*, UINT, CPoint*)
{
    return true;
}
