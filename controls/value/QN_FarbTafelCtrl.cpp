/*
 * Keeps a cross-hair and a pair of values in step, in two directions. Pressing and dragging set
 * the cross-hair and derive the values from it, posting a message to the parent on a change; the
 * range and value setters and a new size go the other way and stay silent. Both directions map
 * through the stored client rectangle, which must therefore be current before either runs.
 * Painting reads the cross-hair and the picture and changes neither.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_FarbTafelCtrl.h"

#include <algorithm>

#include "QNControlCreation.h"
#include "QNGUIUtils.h"
#include "detail/ColorTableGeometry.h"

using qngui::value::detail::TablePixelOf;
using qngui::value::detail::TableValueAt;

IMPLEMENT_DYNAMIC(CQN_FarbTafelCtrl, CQN_SimpleControl)

BEGIN_MESSAGE_MAP(CQN_FarbTafelCtrl, CQN_SimpleControl)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, &CQN_FarbTafelCtrl::OnPrintClient)
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CQN_FarbTafelCtrl::CQN_FarbTafelCtrl()
    : m_nMinX(0), m_nMaxX(255), m_nDefaultX(0), m_nMinY(0), m_nMaxY(255), m_nDefaultY(0), m_nValueX(0), m_nValueY(0),
      m_nTracking(0), m_rcTable{0, 0, 0, 0}, m_ptCross{0, 0}, m_dwFlags(QNFTC_FLAG_NONE)
{
    m_pen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
}

CQN_FarbTafelCtrl::~CQN_FarbTafelCtrl() = default;

// The order matters: the window is made and placed first, then the client area is read, and only
// then is the picture taken, since its size may resize the window again.
bool CQN_FarbTafelCtrl::CreateFromInfo(tagsQNFTCInfoCreate* info)
{
    if (!info)
        return false;
    if (info->parent)
    {
        if (!QNGUI_CreationSteps(this, info->parent, info->id, info->options, info->style, info->rect, info->exStyle,
                                 qngui::creation::ColorTable, "Static"))
            return false;
    }
    else
    {
        // Without a parent a window can be neither made nor found; one the object has can be moved.
        if (!m_hWnd && (info->options & (QNFTC_OPTION_CREATE | QNFTC_OPTION_SUBCLASS)))
            return false;
    }
    // Moving and sizing to the picture tell the place's and the size's listeners, which may be the
    // host's: a table its host took away meanwhile was not made.
    const LifeWatch watch(*this);
    if (!info->parent && (info->options & QNFTC_OPTION_MOVEWINDOW) && m_hWnd)
    {
        SetWindowPos(nullptr, info->rect.left, info->rect.top, info->rect.right - info->rect.left,
                     info->rect.bottom - info->rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
        if (!watch.GoesOn())
            return false;
    }
    // Read here as well as in OnSize, since subclassing a window that already has its size brings
    // no WM_SIZE.
    if (m_hWnd)
    {
        ::GetClientRect(m_hWnd, &m_rcTable);
        CrossHairFromValues();
    }
    if (info->options & QNFTC_OPTION_INIT)
    {
        m_dwFlags = info->flags;
        // The old pen must go first: a CPen that still holds a handle cannot take another.
        m_pen.DeleteObject();
        m_pen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        CRect placement(0, 0, 0, 0);
        const CRect source(info->source);
        CQN_DIB cut;
        // The picture is replaced only when both the clipping and the cut succeed. A failure here
        // does not make the result false.
        if (CQNGUIUtils::SafeSetPlacement(placement, info->picture, &source) && cut.Create(info->picture, &placement))
            m_picture = cut;
        if ((m_dwFlags & QNFTC_FLAG_BITMAPSIZE) && !m_picture.IsEmpty() && m_hWnd)
            SetWindowPos(nullptr, 0, 0, m_picture.GetWidth(), m_picture.GetHeight(),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return watch.GoesOn();
}


// ---------------------------------------------------------------------------------------------
// Values and cross-hair

void CQN_FarbTafelCtrl::SetRangeX(int minimum, int maximum)
{
    // The value is not cut to the new range; only the cross-hair is placed again.
    m_nMinX = minimum;
    m_nMaxX = maximum;
    CrossHairFromValues();
}

void CQN_FarbTafelCtrl::SetRangeY(int minimum, int maximum)
{
    m_nMinY = minimum;
    m_nMaxY = maximum;
    CrossHairFromValues();
}

void CQN_FarbTafelCtrl::SetDefaults(int x, int y)
{
    m_nDefaultX = x;
    m_nDefaultY = y;
}

void CQN_FarbTafelCtrl::SetValues(int x, int y)
{
    m_nValueX = x;
    m_nValueY = y;
    CrossHairFromValues();
}

// Posted, not sent: the host's handler runs from the message loop after the mouse handler has
// returned, so it cannot take the table away in the middle of it.
void CQN_FarbTafelCtrl::TellParent()
{
    const HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    if (parent)
        ::PostMessageA(parent, QNWM_COLORTABLE_CHANGED, reinterpret_cast<WPARAM>(this), 0);
}

// An axis without a span or a range keeps its value.
void CQN_FarbTafelCtrl::ValuesFromCrossHair()
{
    int x = m_nValueX, y = m_nValueY;
    TableValueAt(m_ptCross.x, m_rcTable.left, m_rcTable.right - 1, m_nMinX, m_nMaxX, x);
    // The maximum is passed first because pixels count downwards and values upwards. With rows
    // 0..255 and a range of 0..255, row 0 gives 255 and row 255 gives 0. The bottom of a RECT lies
    // outside it, hence the -1.
    TableValueAt(m_ptCross.y, m_rcTable.top, m_rcTable.bottom - 1, m_nMaxY, m_nMinY, y);
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    // Told before the store, which works because the message is posted: by the time the host reads
    // the values, they are the new ones.
    if (x != m_nValueX || y != m_nValueY)
        TellParent();
    m_nValueX = x;
    m_nValueY = y;
}

// The reverse mapping, with the same swapped vertical range. It is not run after a drag, so the
// cross-hair stays on the pointer's pixel even when several pixels share one value.
void CQN_FarbTafelCtrl::CrossHairFromValues()
{
    m_ptCross.x = TablePixelOf(m_nValueX, m_rcTable.left, m_rcTable.right - 1, m_nMinX, m_nMaxX);
    m_ptCross.y = TablePixelOf(m_nValueY, m_rcTable.top, m_rcTable.bottom - 1, m_nMaxY, m_nMinY);
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// ---------------------------------------------------------------------------------------------
// Mouse

void CQN_FarbTafelCtrl::OnLButtonDown(UINT /*flags*/, CPoint point)
{
    // With the capture the drag goes on when the pointer leaves the window.
    SetCapture();
    m_ptCross = point;
    m_nTracking = 1;
    ValuesFromCrossHair();
}

void CQN_FarbTafelCtrl::OnMouseMove(UINT /*flags*/, CPoint point)
{
    if (!m_nTracking)
        return;
    // Captured moves may lie outside, also at negative coordinates. In a table 256 wide, x 300
    // becomes 255 and x -12 becomes 0.
    const POINT kept = {std::max(std::min(point.x, m_rcTable.right - 1), m_rcTable.left),
                        std::max(std::min(point.y, m_rcTable.bottom - 1), m_rcTable.top)};
    // Moves along the outside that end at the same pixel cause no repaint and no message.
    if (kept.x == m_ptCross.x && kept.y == m_ptCross.y)
        return;
    m_ptCross = kept;
    ValuesFromCrossHair();
}

void CQN_FarbTafelCtrl::OnLButtonUp(UINT /*flags*/, CPoint /*point*/)
{
    m_nTracking = 0;
    // Only the table's own capture is released; another window may hold it by now.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CQN_FarbTafelCtrl::OnLButtonDblClk(UINT /*flags*/, CPoint /*point*/)
{
    // The first press of the double click has already moved the cross-hair and the values; this
    // replaces both. The parent is told even if the defaults were in place.
    m_nValueX = m_nDefaultX;
    m_nValueY = m_nDefaultY;
    CrossHairFromValues();
    static_cast<void>(TellParent());
}

// ---------------------------------------------------------------------------------------------
// Window

void CQN_FarbTafelCtrl::PaintTo(CDC* dc)
{
    if (!dc)
        return;
    m_picture.Draw(dc, 0, 0, SRCCOPY, 255);
    const RECT& r = m_rcTable;
    const int x = std::max(std::min(int(m_ptCross.x), int(r.right) - 1), int(r.left));
    const int y = std::max(std::min(int(m_ptCross.y), int(r.bottom) - 1), int(r.top));
    const CSelectObject pen(*dc, &m_pen);
    // LineTo leaves out its end point: with x at 100 the line covers 98..101. Near a border the
    // arm is cut to the table.
    dc->MoveTo(std::max(int(r.left), x - 2), y);
    dc->LineTo(std::min(x + 2, int(r.right) - 1), y);
    dc->MoveTo(x, std::max(int(r.top), y - 2));
    dc->LineTo(x, std::min(y + 2, int(r.bottom) - 1));
}

void CQN_FarbTafelCtrl::OnPaint()
{
    CPaintDC dc(this);
    PaintTo(&dc);
}

// A null handle gives a null CDC, for which PaintTo draws nothing.
LRESULT CQN_FarbTafelCtrl::OnPrintClient(WPARAM wParam, LPARAM /*lParam*/)
{
    PaintTo(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 0;
}

// The cross-hair follows the values to the new size. The window base keeps the size and tells its
// listeners, which may take the table away.
void CQN_FarbTafelCtrl::OnSize(UINT /*type*/, int /*cx*/, int /*cy*/)
{
    if (!SizeChanged())
        return;
    ::GetClientRect(m_hWnd, &m_rcTable);
    CrossHairFromValues();
}

// The object may outlive its window; a later CreateFromInfo with QNFTC_OPTION_INIT makes the pen
// again.
void CQN_FarbTafelCtrl::OnDestroy()
{
    CQN_SimpleControl::OnDestroy();
    m_pen.DeleteObject();
}
