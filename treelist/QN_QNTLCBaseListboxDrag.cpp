// CQN_QNTLCBaseListbox: drag and drop between list boxes.
#include <windows.h>

#include <afxwin.h>

#include "QN_QNTLCBaseListbox.h"
#include "QN_QNTLCViewItem.h"

int CQN_QNTLCBaseListbox::m_bSuppressDnD = 0;

int CQN_QNTLCBaseListbox::OnQueryDrop(CQN_QNTLCDropContainer*)
{
    return 0;
}

int CQN_QNTLCBaseListbox::OnDoDrop(CQN_QNTLCDropContainer*)
{
    return 0;
}

HWND CQN_QNTLCBaseListbox::FindTarget(CPoint screenPoint)
{
    return ::WindowFromPoint(screenPoint);
}

void CQN_QNTLCBaseListbox::OnTimer(UINT_PTR id)
{
    if (id == SECOND_CLICK_TIMER)
        OnSecondClickTimer();
    Default();
}

int CQN_QNTLCBaseListbox::QueryDrop(CQN_QNTLCDropContainer*)
{
    return 0;
}

int CQN_QNTLCBaseListbox::DoDrop(CQN_QNTLCDropContainer* container)
{
    const CQN_Sender sender = MakeSender();
    NotifyDoDrop(&sender, container);
    return 0;
}

int CQN_QNTLCBaseListbox::OnQNTLC_QueryDrop(TLCNINFO*)
{
    return -1;
}

void CQN_QNTLCBaseListbox::OnQNTLC_DoDrop(TLCNINFO*) {}

void CQN_QNTLCBaseListbox::OnQNTLC_LButtonDown(TLCNINFO* info)
{
    if (!info || !m_pView)
        return;
    CPoint point = info->point;
    m_pView->ScreenToClient(&point);
    OnLButtonDown(&point, m_pView->GetItemFromPoint(point));
}

CQN_QNTLCDropContainer* CQN_QNTLCBaseListbox::MakeDropContainer(TLCNINFO*)
{
    return nullptr;
}

void CQN_QNTLCBaseListbox::ReleaseDropContainer()
{
    m_pDropContainer = nullptr;
}

void CQN_QNTLCBaseListbox::RemoveDoomedFromDropContainer(const std::function<bool(CQN_QNTLCViewItem*)>&) {}

void CQN_QNTLCBaseListbox::DeleteDropContainer()
{
    m_pDropContainer = nullptr;
}
