/*
 * Draws a spin button from pictures and tracks which half is pressed or under the pointer. Init
 * splits the client area into an upper and a lower half, and everything after it, from building
 * the pictures to hit testing, works with those two rectangles. Mouse and timer handlers change
 * only bits in m_dwState and invalidate the window; painting then picks one picture for each half
 * from these bits. The base class still receives the mouse messages, and when owner drawing is off
 * the native control paints itself.
 */
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include "QN_SpinButtonCtrl.h"

#include <cstdlib>
#include <new>

#include "QNControlCreation.h"
#include "QN_DIB.h"

IMPLEMENT_DYNAMIC(CQN_SpinButtonCtrl, CSpinButtonCtrl)

BEGIN_MESSAGE_MAP(CQN_SpinButtonCtrl, CSpinButtonCtrl)
    ON_WM_NCCALCSIZE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, &CQN_SpinButtonCtrl::OnPrintClient)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CQN_SpinButtonCtrl::CQN_SpinButtonCtrl() : m_rcClient(0, 0, 0, 0), m_rcUp(0, 0, 0, 0), m_rcDown(0, 0, 0, 0)
{
    for (CRect& placement : m_placements)
        placement.SetRectEmpty();
    EndNotificationsWithWindow(m_hWnd);
}

CQN_SpinButtonCtrl::~CQN_SpinButtonCtrl() = default;

CRect CQN_SpinButtonCtrl::GetPlacement(int part) const
{
    // A part number out of range gives an empty rectangle instead of reading past the array.
    return part >= 0 && part < QNSP_PART_COUNT ? m_placements[part] : CRect(0, 0, 0, 0);
}

CQN_DIB* CQN_SpinButtonCtrl::GetPartBitmap(int part) const
{
    return part >= 0 && part < QNSP_PART_COUNT ? m_parts[part].get() : nullptr;
}

int CQN_SpinButtonCtrl::CreateDefaultSpin(CWnd* parent, UINT id, tagsQNSPInitProperties* record)
{
    if (!parent || !record)
        return 0;
    const DWORD options = record->options;
    if (!QNGUI_CreationSteps(this, parent, id, options, record->style, record->rect, 0, qngui::creation::SpinButton,
                             UPDOWN_CLASSA))
        return 0;
    // Init has to run before the pictures are set: SetPartBitmap builds each one for the size of
    // its half, and a half is empty until then.
    if (options & QNSP_OPT_INIT)
        Init(record->flags, &record->correction);
    if (options & QNSP_OPT_SETDIBS)
    {
        // The answers are not looked at, so a picture that is refused leaves its part out without
        // failing the creation.
        for (int part = 0; part < QNSP_PART_COUNT; ++part)
            SetPartBitmap(part, record->pictures[part], &record->placements[part], &record->borders[part]);
    }
    return 1;
}

void CQN_SpinButtonCtrl::Init(DWORD flags, const RECT* correction)
{
    m_dwFlags = flags;
    if (!m_hWnd)
        return;
    // An all-zero correction moves nothing. Otherwise each side goes outwards by its value: (100,
    // 50, 120, 80) with 2 on every side becomes (98, 48, 122, 82).
    if (correction && (correction->left || correction->top || correction->right || correction->bottom))
    {
        WINDOWPLACEMENT placement = {};
        placement.length = sizeof(placement);
        if (GetWindowPlacement(&placement))
        {
            CRect grown = placement.rcNormalPosition;
            grown.left -= correction->left;
            grown.top -= correction->top;
            grown.right += correction->right;
            grown.bottom += correction->bottom;
            SetWindowPos(nullptr, grown.left, grown.top, grown.Width(), grown.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
        }
    }
    // Comes after the resize, because the clipping uses the spin button's final rectangle.
    if (flags & QNSP_FLAG_NOOVERLAP)
        ClipBuddy();
    GetClientRect(&m_rcClient);
    // An odd height gives the extra row to the lower half: 21 rows split into 10 and 11. The
    // halves share no row, as a rectangle's bottom edge is not part of it.
    const int middle = m_rcClient.top + m_rcClient.Height() / 2;
    m_rcUp.SetRect(m_rcClient.left, m_rcClient.top, m_rcClient.right, middle);
    m_rcDown.SetRect(m_rcClient.left, middle, m_rcClient.right, m_rcClient.bottom);
}

// Cuts the buddy window's region where the spin button lies over it. Does nothing without a living
// buddy.
void CQN_SpinButtonCtrl::ClipBuddy()
{
    const HWND buddy = reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY, 0, 0));
    if (!buddy || !::IsWindow(buddy))
        return;
    CRect spin, other;
    GetWindowRect(&spin);
    ::GetWindowRect(buddy, &other);
    const DWORD style = GetStyle();
    int right = other.right, left = other.left;
    if ((style & UDS_ALIGNRIGHT) && spin.left < other.right)
        right = spin.left;
    if ((style & UDS_ALIGNLEFT) && spin.right > other.left)
        left = spin.right;
    // The region is relative to the buddy's own corner: a buddy from 100 to 200 with a
    // right-aligned spin button starting at 184 stays visible from 0 to 84.
    CRgn visible;
    if (!visible.CreateRectRgn(left - other.left, 0, right - other.left, other.Height()))
        return;
    // The window takes the region over when it accepts it.
    if (::SetWindowRgn(buddy, static_cast<HRGN>(visible.GetSafeHandle()), FALSE))
        visible.Detach();
}

// Sets the placement of a part and builds its picture from that piece of the source. Without a
// source only the placement is stored, and the answer is true.
bool CQN_SpinButtonCtrl::SetPartBitmap(int part, CQN_DIBBase* source, const RECT* placement, const RECT* borders)
{
    if (part < 0 || part >= QNSP_PART_COUNT)
        return false;
    // Kept so that a placement that does not fit the source can be taken back, leaving the part as
    // it was.
    const CRect remembered = m_placements[part];
    if (placement)
        m_placements[part] = *placement;
    const CRect& piece = m_placements[part];
    if (source)
    {
        // A height of -1 for an empty source makes the check refuse even an all-zero placement,
        // whose bottom of 0 is greater than -1.
        const int width = source->GetWidth(), height = source->IsEmpty() ? -1 : std::abs(source->GetHeight());
        if (piece.left < 0 || piece.top < 0 || piece.right > width || piece.bottom > height)
        {
            m_placements[part] = remembered;
            return false;
        }
    }
    // Parts outside these three belong to the upper half.
    const bool down = part == QNSP_PART_DOWN || part == QNSP_PART_DOWN_PRESSED || part == QNSP_PART_DOWN_HILITE;
    const CRect target = down ? m_rcDown : m_rcUp;
    if (!source)
        return true;
    if (target.IsRectEmpty())
    {
        // A half without size (before Init, or a window of no height) can hold no picture.
        m_parts[part].reset();
        return false;
    }
    if (m_parts[part])
        m_parts[part]->Destroy();
    else
        m_parts[part].reset(new (std::nothrow) CQN_DIB());
    // The record of the previous picture must go together with its pixels, or DrawPart would ask
    // about a picture that no longer exists.
    m_generated[part].Reset();
    if (!m_parts[part])
        return false;
    CQN_GeneratedPicture::SLayout layout;
    layout.placement = piece;
    layout.borders = borders ? CRect(*borders) : CRect(0, 0, 0, 0);
    layout.whole = target.Size();
    layout.centre = 1;
    return m_generated[part].Build(m_parts[part].get(), source, layout, m_hWnd, target.TopLeft());
}

// ---------------------------------------------------------------------------------------------
// Painting

void CQN_SpinButtonCtrl::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    CSpinButtonCtrl::OnNcCalcSize(bCalcValidRects, lpncsp);
}

BOOL CQN_SpinButtonCtrl::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Claims the background as erased without painting it, so no blank state shows before the
    // parts are drawn.
    return TRUE;
}

// Composes both halves in a bitmap and copies it in one step, so no half-drawn state appears on
// the target.
void CQN_SpinButtonCtrl::PaintParts(CDC& dc)
{
    CDC memory;
    if (!memory.CreateCompatibleDC(&dc))
        return;
    // No more than dc can show: a spin button far larger than what can be seen of it.
    CRect box = m_rcClient;
    CRect clip;
    // If the clip box cannot be read, the whole client area is painted; if it does not meet the
    // client area, there is nothing to do.
    if (dc.GetClipBox(&clip) != ERROR && !box.IntersectRect(&m_rcClient, &clip))
        return;
    CBitmap buffer;
    if (!buffer.CreateCompatibleBitmap(&dc, box.Width(), box.Height()))
        return;
    // Declared after the buffer, so the bitmap is deselected before it is destroyed.
    CSelectObject selected(memory, &buffer);
    // Moves the origin so that client coordinates stay valid in the smaller bitmap: with box.left
    // = 30, the client column 30 falls on bitmap column 0.
    memory.SetViewportOrg(-box.left, -box.top);
    const DWORD state = m_dwState;
    // Pressed wins over highlighted, as both bits can be set while the button is held.
    const int up = (state & UpPressed) ? QNSP_PART_UP_PRESSED : (state & UpHilite) ? QNSP_PART_UP_HILITE : QNSP_PART_UP;
    const int down = (state & DownPressed)  ? QNSP_PART_DOWN_PRESSED
                     : (state & DownHilite) ? QNSP_PART_DOWN_HILITE
                                            : QNSP_PART_DOWN;
    DrawPart(memory, up, m_rcUp, box);
    DrawPart(memory, down, m_rcDown, box);
    dc.BitBlt(box.left, box.top, box.Width(), box.Height(), &memory, box.left, box.top, SRCCOPY);
}

// Draws one half's picture into the buffer. A part without a picture draws nothing.
void CQN_SpinButtonCtrl::DrawPart(CDC& dc, int part, const CRect& half, const CRect& box)
{
    CQN_DIB* picture = m_parts[part].get();
    if (!picture)
        return;
    if (!m_generated[part].HoldsPart(picture))
    {
        picture->Draw(&dc, half.left, half.top, SRCCOPY, 255);
        return;
    }
    CRect need = box;
    // Cover works in the picture's own coordinates: a box starting at row 20 over a half starting
    // at row 15 asks for row 5 onwards.
    need.OffsetRect(-half.left, -half.top);
    // The rectangle answered tells where the held piece sits in the half, so it is added back when
    // drawing.
    const CRect held = m_generated[part].Cover(picture, need);
    if (!held.IsRectEmpty())
        picture->Draw(&dc, half.left + held.left, half.top + held.top, SRCCOPY, 255);
}

void CQN_SpinButtonCtrl::OnPaint()
{
    if (!IsOwnerDrawn())
    {
        Default();
        return;
    }
    CPaintDC dc(this);
    PaintParts(dc);
}

LRESULT CQN_SpinButtonCtrl::OnPrintClient(WPARAM wParam, LPARAM /*lParam*/)
{
    if (!IsOwnerDrawn())
        return Default();
    if (CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam)))
        PaintParts(*dc);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Mouse and timer

void CQN_SpinButtonCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (IsOwnerDrawn())
    {
        if (m_rcUp.PtInRect(point))
            m_dwState |= UpPressed;
        else if (m_rcDown.PtInRect(point))
            m_dwState |= DownPressed;
        // With the capture the button-up message arrives even if the pointer has left the window,
        // so the pressed bit cannot stay set for that reason.
        SetCapture();
        Invalidate(TRUE);
    }
    CSpinButtonCtrl::OnLButtonDown(nFlags, point);
}

void CQN_SpinButtonCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (IsOwnerDrawn())
    {
        // Clears both bits, since the button may be released over the other half or outside.
        m_dwState &= ~(UpPressed | DownPressed);
        if (GetCapture() == this)
            ReleaseCapture();
        Invalidate(TRUE);
    }
    CSpinButtonCtrl::OnLButtonUp(nFlags, point);
}

// Sets the highlight for the half under the point and clears the other, so at most one is lit.
// Answers whether anything changed.
bool CQN_SpinButtonCtrl::HighlightAt(const CPoint& point)
{
    const DWORD before = m_dwState;
    if (m_rcUp.PtInRect(point))
        m_dwState = (m_dwState | UpHilite) & ~DWORD(DownHilite);
    else if (m_rcDown.PtInRect(point))
        m_dwState = (m_dwState | DownHilite) & ~DWORD(UpHilite);
    else
        m_dwState &= ~DWORD(UpHilite | DownHilite);
    return m_dwState != before;
}

void CQN_SpinButtonCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    // While the timer runs it does the tracking itself, so moves are only passed on to the base
    // class.
    if (IsOwnerDrawn() && m_nHoverTimer == 0)
    {
        const bool over = m_rcUp.PtInRect(point) || m_rcDown.PtInRect(point);
        if (HighlightAt(point) || over)
        {
            Invalidate(TRUE);
            if (over)
                m_nHoverTimer = SetTimer(TimerIdHover, HoverInterval, nullptr);
        }
    }
    CSpinButtonCtrl::OnMouseMove(nFlags, point);
}

void CQN_SpinButtonCtrl::OnTimer(UINT_PTR nIDEvent)
{
    // Other timers belong to the base class and must reach it.
    if (nIDEvent != TimerIdHover || m_nHoverTimer == 0)
    {
        CSpinButtonCtrl::OnTimer(nIDEvent);
        return;
    }
    // The pointer is asked for directly, because no mouse move arrives once it has left the
    // window; that is how the highlight gets cleared.
    CPoint cursor;
    if (!::GetCursorPos(&cursor))
        return;
    ScreenToClient(&cursor);
    const bool over = m_rcUp.PtInRect(cursor) || m_rcDown.PtInRect(cursor);
    const bool changed = HighlightAt(cursor);
    if (!over)
    {
        KillTimer(m_nHoverTimer);
        // Zero lets the next OnMouseMove start the tracking again.
        m_nHoverTimer = 0;
    }
    if (changed || !over)
        Invalidate(TRUE);
}
