/*
 * Keeps the faders of a page on the same edit position by listening for focus on their edits. A
 * focus event leads from qneSetFocus to the fader that holds the edit; SetActiveEdit then turns
 * the edit's id into a position and applies it to the faders and after them to the labels. Both
 * are remembered by id and looked up at each use, so a destroyed child is simply not found. Edits
 * must be registered with their fader before RegisterFader, and the order in which edits and
 * labels are registered decides which belong together.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_CombiFaderGroup.h"

#include "QN_CombiFader.h"
#include "QN_Edit.h"
#include "QN_Static.h"
#include "detail/QNFindRecord.h"

IMPLEMENT_DYNAMIC(CQN_CombiFaderGroup, CQN_SimpleControl)

BEGIN_MESSAGE_MAP(CQN_CombiFaderGroup, CQN_SimpleControl)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CQN_CombiFaderGroup::CQN_CombiFaderGroup() = default;

CQN_CombiFaderGroup::~CQN_CombiFaderGroup()
{
    UnregisterAll();
}

CWnd* CQN_CombiFaderGroup::Child(int id)
{
    if (id == 0 || !m_hWnd)
        return nullptr;
    const HWND parent = ::GetParent(m_hWnd);
    const HWND item = parent ? ::GetDlgItem(parent, id) : nullptr;
    // Only windows with a lasting MFC object are answered; a null passes through the downcasts of
    // the two getters below as null.
    return item ? CWnd::FromHandlePermanent(item) : nullptr;
}

CQN_CombiFader* CQN_CombiFaderGroup::GetQNCombiFader(int faderId)
{
    return DYNAMIC_DOWNCAST(CQN_CombiFader, Child(faderId));
}

CQN_Static* CQN_CombiFaderGroup::GetQNStatic(int staticId)
{
    return DYNAMIC_DOWNCAST(CQN_Static, Child(staticId));
}

tagSQNCFGFader* CQN_CombiFaderGroup::GetCFGFader(int faderId, int* index)
{
    return qngui::controls::detail::FindRecord(m_faders, &tagSQNCFGFader::faderId, faderId, index);
}

tagSQNCFGStatic* CQN_CombiFaderGroup::GetCFGStatic(int staticId, int* index)
{
    return qngui::controls::detail::FindRecord(m_statics, &tagSQNCFGStatic::staticId, staticId, index);
}

CQN_CombiFader* CQN_CombiFaderGroup::GetQNCombiFaderByEditID(int editId, int* faderId)
{
    for (const tagSQNCFGFader& record : m_faders)
    {
        // A fader whose window is gone is passed over; if two faders hold the same edit id, the
        // one registered first is answered.
        CQN_CombiFader* fader = GetQNCombiFader(record.faderId);
        if (fader && fader->GetCFEdit(editId, nullptr))
        {
            if (faderId)
                *faderId = record.faderId;
            return fader;
        }
    }
    return nullptr;
}

int CQN_CombiFaderGroup::RegisterFader(int faderId)
{
    CQN_CombiFader* fader = GetQNCombiFader(faderId);
    if (!fader)
        return 0;
    m_faders.push_back({faderId});
    for (int i = 0; i < fader->GetCFEditCount(); ++i)
        m_subscriptions.Add(fader->GetQNEdit(fader->GetCFEdit(i)->editId), this);
    return 1;
}

int CQN_CombiFaderGroup::RegisterStatic(int staticId)
{
    if (!GetQNStatic(staticId))
        return 0;
    // The place in this list is the label's position: the third label registered, at index 2, is
    // lit with the faders' third edits.
    m_statics.push_back({staticId});
    return 1;
}

void CQN_CombiFaderGroup::SetActiveEdit(int faderId, int editId)
{
    CQN_CombiFader* source = GetQNCombiFader(faderId);
    int position = -1;
    if (!source || !source->GetCFEdit(editId, &position))
        return;
    // Each fader's activation and each label's state reach listeners that may be the host's: the list
    // is read afresh at every step, and the walk ends when the host took the group away.
    const LifeWatch watch(*this);
    for (size_t i = 0; i < m_faders.size(); ++i)
    {
        CQN_CombiFader* fader = GetQNCombiFader(m_faders[i].faderId);
        // Take edits 101, 102, 103 in one fader and 201, 202 in another. Activating 102 gives
        // position 1 and switches the second fader to 202; activating 103 gives position 2, where
        // the second fader has no edit and keeps its present one.
        if (const tagSQNCFEdit* edit = fader ? fader->GetCFEdit(position) : nullptr)
        {
            fader->SetActiveEdit(edit->editId);
            if (!watch.GoesOn())
                return;
        }
    }
    for (size_t i = 0; i < m_statics.size(); ++i)
    {
        CQN_Static* label = GetQNStatic(m_statics[i].staticId);
        // Missing faders are skipped, but a missing label ends the walk, and the labels after it
        // keep their state.
        if (!label)
            break;
        label->SetActive(int(i) == position);
        if (!watch.GoesOn())
            return;
    }
}

int CQN_CombiFaderGroup::GetActiveEdit(int faderId)
{
    CQN_CombiFader* fader = GetQNCombiFader(faderId);
    return fader ? fader->GetActiveEdit() : 0;
}

void CQN_CombiFaderGroup::SetCursorIDs(short plain, short ctrl, short shift)
{
    for (const tagSQNCFGFader& record : m_faders)
        if (CQN_CombiFader* fader = GetQNCombiFader(record.faderId))
            fader->SetCursorIDs(plain, ctrl, shift);
}

void CQN_CombiFaderGroup::UnregisterAll()
{
    // The edits it joined, not the faders' present records: a fader's WM_DESTROY drops them first.
    m_subscriptions.RemoveAll(this);
    m_faders.clear();
    m_statics.clear();
}

void CQN_CombiFaderGroup::qneSetFocus(CQN_Sender* sender)
{
    const int editId = sender ? sender->m_nCtrlID : 0;
    int faderId = 0;
    // The fader listens to the same focus event; whichever handling comes second finds the edit
    // already active, and the fader's ActivateEdit returns at once.
    if (editId != 0 && GetQNCombiFaderByEditID(editId, &faderId))
        SetActiveEdit(faderId, editId);
}

void CQN_CombiFaderGroup::OnDestroy()
{
    UnregisterAll();
    CQN_SimpleControl::OnDestroy();
}
