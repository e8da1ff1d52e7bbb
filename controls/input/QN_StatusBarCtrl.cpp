/*
 * Every pane text is kept in m_texts and reaches the platform's bar through ApplyPaneText. In
 * plain mode the bar gets the string itself; with ModeDrawPanes it gets only the pane's index, and
 * DrawItem later uses the pane number to look the text up again. Handing over a text can run the
 * parent's code, so ApplyPaneText and MarkPanesOwnerDrawn report whether the bar survived it.
 */
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include "QN_StatusBarCtrl.h"

IMPLEMENT_DYNAMIC(CQN_StatusBarCtrl, CStatusBarCtrl)

BEGIN_MESSAGE_MAP(CQN_StatusBarCtrl, CStatusBarCtrl)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CQN_StatusBarCtrl::CQN_StatusBarCtrl() : m_texts(1), m_rcMargins(4, 0, 5, 2)
{
    EndNotificationsWithWindow(m_hWnd);
}

CQN_StatusBarCtrl::~CQN_StatusBarCtrl() = default;

CQNGoesOn CQN_StatusBarCtrl::ApplyPaneText(int pane)
{
    // With no window or no stored text nothing is sent, so no host code runs and the caller may go
    // on.
    if (!m_hWnd || pane < 0 || pane >= GetPaneTextCount())
        return true;
    const CQNLifeToken::Watch watch(*this);
    if (m_dwMode & ModeDrawPanes)
        SetText(reinterpret_cast<LPCTSTR>(static_cast<INT_PTR>(pane)), pane, SBT_OWNERDRAW);
    else
        SetText(m_texts[static_cast<size_t>(pane)], pane, 0);
    return watch.GoesOn();
}

CQNGoesOn CQN_StatusBarCtrl::MarkPanesOwnerDrawn()
{
    // The count is read again on each pass, because host code run by ApplyPaneText may change the
    // list.
    for (int pane = 0; pane < GetPaneTextCount(); ++pane)
        if (!ApplyPaneText(pane))
            return false;
    return true;
}

BOOL CQN_StatusBarCtrl::OnEraseBkgnd(CDC* pDC)
{
    const BOOL erased = CStatusBarCtrl::OnEraseBkgnd(pDC);
    if ((m_dwMode & ModeDrawPanes) && pDC)
    {
        CRect whole;
        GetWindowRect(&whole);
        whole.MoveToXY(0, 0);
        pDC->FillSolidRect(&whole, m_background);
    }
    return erased;
}

void CQN_StatusBarCtrl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (!lpDrawItemStruct || !(m_dwMode & ModeDrawPanes))
        return;
    const int pane = static_cast<int>(lpDrawItemStruct->itemID);
    if (pane < 0 || pane >= GetPaneTextCount())
        return;
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (!dc)
        return;
    // Four nested frames, the outermost first.
    CRect item = lpDrawItemStruct->rcItem;
    // Each fill leaves a one-pixel edge of the one before. For an item (0, 0, 100, 20), m_frame[0]
    // stays visible in column 99 and row 19, m_frame[1] in column 0 and row 0, m_frame[2] in
    // column 98 and row 18, and m_frame[3] fills (1, 1) to (98, 18). With margins 4, 0, 5, 2 the
    // text then gets (5, 1) to (93, 16).
    dc->FillSolidRect(&item, m_frame[0]);
    item.right -= 1;
    item.bottom -= 1;
    dc->FillSolidRect(&item, m_frame[1]);
    item.left += 1;
    item.top += 1;
    dc->FillSolidRect(&item, m_frame[2]);
    item.right -= 1;
    item.bottom -= 1;
    dc->FillSolidRect(&item, m_frame[3]);

    CRect text(item.left + m_rcMargins.left, item.top + m_rcMargins.top, item.right - m_rcMargins.right,
               item.bottom - m_rcMargins.bottom);
    const HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT, 0, 0));
    CSelectObject selected(dc->GetSafeHdc(), font);
    const COLORREF oldColor = dc->SetTextColor(m_textColor);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    dc->DrawText(m_texts[static_cast<size_t>(pane)], &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColor);
}
