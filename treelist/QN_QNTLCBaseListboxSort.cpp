// CQN_QNTLCBaseListbox: sorting and the header menu.
#include <windows.h>

#include <afxwin.h>

#include <cstring>

#include "QN_QNTLCBaseListbox.h"
#include "QN_QNTLCViewItem.h"

int CQN_QNTLCBaseListbox::CompareItems(CQN_QNTLCViewItem* a, CQN_QNTLCViewItem* b, int, int)
{
    if (!a || !b)
        return 0;
    return _stricoll(a->GetItemName(), b->GetItemName());
}

void CQN_QNTLCBaseListbox::SortAllItems(int criteria, int reverse)
{
    SortAllItemsEx(criteria, reverse, 0);
}

void CQN_QNTLCBaseListbox::SortAllItemsEx(int criteria, int reverse, int)
{
    m_nSortCriteria = criteria;
    m_bSortReverse = reverse;
}

void CQN_QNTLCBaseListbox::OpenOrCloseAllFolders(int open, CQN_QNTLCViewItem* item)
{
    if (m_pView)
        m_pView->OpenOrCloseAllFolders(open, item);
}

void CQN_QNTLCBaseListbox::SetHeaderItemStateIdx(int, int, int) {}

CQN_QNTLCViewItem* CQN_QNTLCBaseListbox::GetInsertionItem(const char*)
{
    return nullptr;
}

CQN_QNTLCViewItem* CQN_QNTLCBaseListbox::GetInsertionItem(CQN_QNTLCViewItem* item, CQN_QNTLCViewItem* parent)
{
    return GetInsertionItem(item, parent, m_nSortCriteria);
}

CQN_QNTLCViewItem* CQN_QNTLCBaseListbox::GetInsertionItem(CQN_QNTLCViewItem*, CQN_QNTLCViewItem*, int)
{
    return nullptr;
}

CQN_QNTLCViewItem* CQN_QNTLCBaseListbox::GetInsertionItem(CQN_QNTLCViewItem*, CQN_QNTLCViewItem*, int,
                                                          CQN_QNTLCViewItem* start, long)
{
    return start;
}

void CQN_QNTLCBaseListbox::InvokeHeaderCtrlMenu(POINT*) {}

BOOL CQN_QNTLCBaseListbox::GetClickedColumn(CPoint, long&, CRect&)
{
    return FALSE;
}

BOOL CQN_QNTLCBaseListbox::ColumnVisible(int)
{
    return FALSE;
}

void CQN_QNTLCBaseListbox::InternSort(CQN_QNTLCViewItem*)
{
    OnStartSorting();
    OnEndSorting();
}

void CQN_QNTLCBaseListbox::OnMenuItem(UINT) {}

int CQN_QNTLCBaseListbox::OnRButtonUp(CPoint screenPoint)
{
    const CQN_Sender sender = MakeSender();
    POINT point = screenPoint;
    return NotifyRButtonUp(&sender, &point) ? 1 : 0;
}

void CQN_QNTLCBaseListbox::OnExpand(CQN_QNTLCViewItem*) {}

void CQN_QNTLCBaseListbox::OnStartSorting()
{
    const CQN_Sender sender(this, 0);
    NotifyStartSorting(&sender);
}

void CQN_QNTLCBaseListbox::OnEndSorting()
{
    const CQN_Sender sender(this, 0);
    NotifyEndSorting(&sender);
}

void CQN_QNTLCBaseListbox::OnQNTLC_HeadClicked(NMHDR* header)
{
    if (!header)
        return;
    const CQN_Sender sender = MakeSender();
    if (!NotifyHeadClicked(&sender, header))
        OnHeaderItemClicked(reinterpret_cast<NMHEADER*>(header));
}

CMenu* CQN_QNTLCBaseListbox::CreateHeaderCtrlMenu()
{
    return nullptr;
}

void CQN_QNTLCBaseListbox::OnHeaderItemClicked(NMHEADER*) {}

LRESULT CQN_QNTLCBaseListbox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CWnd::DefWindowProc(message, wParam, lParam);
}
