// Stand-ins for the view's item operations and drawing until those are built: each does nothing and
// answers what the operation answers without a control. Whoever builds one deletes it here.
#include <windows.h>

#include <afxwin.h>

#include "QN_QNTLCView.h"

CQN_LabelDlg* CQN_QNTLCView::EditLabel(CQN_QNTLCViewItem*, int)
{
    return nullptr;
}

CQN_QNTLCViewItem* CQN_QNTLCView::SelectNextItem(int, int, int)
{
    return nullptr;
}

CQN_QNTLCViewItem* CQN_QNTLCView::SelectNextLine(int, int, int)
{
    return nullptr;
}

LRESULT CQN_QNTLCView::OnMeasureItem(MEASUREITEMSTRUCT*)
{
    return E_FAIL;
}

LRESULT CQN_QNTLCView::OnDrawItem(CDC*, const RECT&, DWORD, CQN_QNTLCViewItem*)
{
    return E_FAIL;
}

void CQN_QNTLCView::DrawColumnSeparators(CDC*, const RECT&) {}

void CQN_QNTLCView::OnDrawListItem(CDC*, const RECT&, DWORD, CQN_QNTLCViewItem*, int) {}

void CQN_QNTLCView::OnDrawBigIconItem(CDC*, const RECT&, DWORD, CQN_QNTLCViewItem*) {}

void CQN_QNTLCView::OnDrawColumnsViewItem(CDC*, const RECT&, DWORD, CQN_QNTLCViewItem*) {}

void CQN_QNTLCView::DrawListItemName(CDC*, const RECT&, DWORD, CQN_QNTLCViewItem*, int) {}

void CQN_QNTLCView::DrawListItemColumns(CDC*, const RECT&, DWORD, CQN_QNTLCViewItem*, int) {}

// The colour is filled in even though the answer is FALSE, so a caller that ignores the result
// still gets m_crBkg.
BOOL CQN_QNTLCView::GetItemBkgColor(COLORREF& color, CQN_QNTLCViewItem*, DWORD)
{
    color = m_crBkg;
    return FALSE;
}

void CQN_QNTLCView::CalcBigIconRects()
{
    const int iconWidth = m_rcBigIcon.right - m_rcBigIcon.left;
    const int iconHeight = m_rcBigIcon.bottom - m_rcBigIcon.top;
    const int border = m_nBigIconBorder;
    const int line = m_nDrawSpacer[eQNTLCSpacerLine];
    RECT cell = {0, 0, iconWidth + 2 * border, 2 * (border + line) + iconHeight};
    ::OffsetRect(&cell, -(cell.right / 2), -(cell.bottom / 2));
    m_rcBigIconCell = cell;
    m_rcBigIconText = {cell.left + border, cell.bottom - 2 * line - border + 2, cell.right - border,
                       cell.bottom - border + 2};
    m_rcBigIcon = {cell.left + border, cell.top + border, cell.right - border, cell.top + border + iconHeight};
}

void CQN_QNTLCView::SetBigIconSize(int cx, int cy)
{
    m_rcBigIcon = {0, 0, cx, cy};
    CalcBigIconRects();
}

// A lineHeight of -666 keeps the current line height; other values, zero and negatives included,
// are stored. The rectangles take up the new numbers when CalcBigIconRects next runs, for instance
// through SetBigIconSize.
void CQN_QNTLCView::SetBigIconBorderSize(int border, int lineHeight)
{
    m_nBigIconBorder = border;
    if (lineHeight != -666)
        m_nDrawSpacer[eQNTLCSpacerLine] = lineHeight;
}

RECT CQN_QNTLCView::GetIconRect()
{
    return m_rcBigIcon;
}

void CQN_QNTLCView::ResetCheckboxes()
{
    for (SCheckBoxMode& mode : m_CheckBoxes)
    {
        for (HICON& icon : mode.icons)
        {
            if (icon)
                ::DestroyIcon(icon);
            // Clearing the handle keeps a second reset from destroying the same icon twice.
            icon = nullptr;
        }
        mode.box = {0, 0, 0, 0};
        mode.anchor = eQNTLCAnchorCentre;
    }
    m_eCheckBoxType = eQNTLCNoCheckBoxes;
}

void CQN_QNTLCView::CheckIconSpacing() {}

void CQN_QNTLCView::EnableParentbuttons(int, CQN_DIBBase*, const RECT*, const RECT*) {}
