// CQN_QNTLCBaseListbox: selection, check boxes and keys.
#include <windows.h>

#include <afxwin.h>

#include "QN_QNTLCBaseListbox.h"
#include "QN_QNTLCViewItem.h"

int CQN_QNTLCBaseListbox::SelectItem(CQN_QNTLCViewItem* item, int select, int extend)
{
    return SelectQntlcViewItem(item, select, extend);
}

void CQN_QNTLCBaseListbox::SelectAll(int select)
{
    if (m_pView)
        m_pView->SelectAll(select, m_bLinkSelectionAndCheck);
}

void CQN_QNTLCBaseListbox::SetItemCheck(CQN_QNTLCViewItem* item, int check, int)
{
    CheckItem(item, check, 1);
}

int CQN_QNTLCBaseListbox::EatKey(UINT, UINT, UINT, int)
{
    return 0;
}

int CQN_QNTLCBaseListbox::SetSel(int index, int select, int extend)
{
    if (!m_pView)
        return -1;
    CQN_QNTLCViewItem* item = m_pView->GetItem(index);
    return m_pView->SelectItem(item, select, extend) ? index : -1;
}

void CQN_QNTLCBaseListbox::LinkSelectionAndCheck(int on)
{
    m_bLinkSelectionAndCheck = on;
}

void CQN_QNTLCBaseListbox::SetActivated(int activated)
{
    if (m_pView)
        m_pView->SetActivated(activated);
}

int CQN_QNTLCBaseListbox::SelectQntlcViewItem(CQN_QNTLCViewItem* item, int select, int extend)
{
    if (!m_pView)
        return 0;
    const int result = m_pView->SelectItem(item, select, extend);
    const CQN_Sender sender = MakeSender();
    NotifyItemSelected(&sender, item, static_cast<UINT>(select), extend);
    return result;
}

int CQN_QNTLCBaseListbox::SelectQntlcViewSingleItem(CQN_QNTLCViewItem* item, int select, int extend)
{
    return SelectQntlcViewItem(item, select, extend);
}

int CQN_QNTLCBaseListbox::SelectQntlcViewItemGroup(CQN_QNTLCViewItem* item, CQN_QNTLCViewItem*)
{
    return SelectQntlcViewItem(item, 1, 1);
}

void CQN_QNTLCBaseListbox::CheckItem(CQN_QNTLCViewItem* item, int check, int)
{
    if (m_pView && item && CanCheckItem(item))
        m_pView->SetItemCheck(item, check);
    const CQN_Sender sender = MakeSender();
    NotifyItemChecked(&sender, item, static_cast<UINT>(check), m_bSmartChecking);
}

BOOL CQN_QNTLCBaseListbox::CanCheckItem(CQN_QNTLCViewItem* item)
{
    return item != nullptr;
}

void CQN_QNTLCBaseListbox::SecondClickOnItem(CQN_QNTLCViewItem*, POINT) {}

void CQN_QNTLCBaseListbox::OnItemStateChanged(CQN_QNTLCViewItem*) {}

void CQN_QNTLCBaseListbox::OnRButtonDown(const CPoint* point, CQN_QNTLCViewItem* item)
{
    const CQN_Sender sender = MakeSender();
    NotifyRButtonDown(&sender, point, item);
}

void CQN_QNTLCBaseListbox::OnLButtonUp(CPoint* point, CQN_QNTLCViewItem* item)
{
    const CQN_Sender sender = MakeSender();
    NotifyLButtonUp(&sender, point, item);
}

void CQN_QNTLCBaseListbox::OnLButtonDown(CPoint* point, CQN_QNTLCViewItem* item)
{
    const CQN_Sender sender = MakeSender();
    NotifyLButtonDown(&sender, point, item);
}

void CQN_QNTLCBaseListbox::OnLButtonDlbClk(CQN_QNTLCViewItem* item, const CPoint* screenPoint)
{
    if (item)
        PostDblClk();
    const CQN_Sender sender = MakeSender();
    NotifyLButtonDblClk(&sender, item, screenPoint);
}

void CQN_QNTLCBaseListbox::OnSelchange(CQN_QNTLCViewItem* item)
{
    if (m_pView && item)
        m_pView->SetCurSelItem(item->GetViewAnchor());
}

void CQN_QNTLCBaseListbox::OnQNTLC_Selchange(int reason)
{
    const CQN_Sender sender = MakeSender();
    NotifySelChange(&sender, static_cast<UINT>(reason));
}

void CQN_QNTLCBaseListbox::OnQNTLC_RButtonDown(TLCNINFO*) {}

void CQN_QNTLCBaseListbox::OnQNTLC_LButtonUp(TLCNINFO*) {}

void CQN_QNTLCBaseListbox::OnQNTLC_LButtonDblClk(TLCNINFO*) {}

void CQN_QNTLCBaseListbox::CheckChildItems(CQN_QNTLCViewItem*, int) {}

void CQN_QNTLCBaseListbox::CheckItemSmart(CQN_QNTLCViewItem* item, int check, int)
{
    CheckItem(item, check, 1);
}

void CQN_QNTLCBaseListbox::OnSecondClickTimer() {}
