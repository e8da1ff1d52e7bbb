/*
 * Couples the fader to whichever registered edit is active and carries values between the two.
 * Focus on an edit reaches ActivateEdit, which loads that edit's range into the fader and then
 * reads its text; a text change goes through UpdateValue with direction 1, a fader move through
 * SetFaderValue with direction 0. Host code can run inside these steps and destroy the fader, so a
 * LifeWatch is asked before the work goes on, and edits are looked up by id instead of being kept
 * as pointers. m_bUpdating keeps the two directions from answering each other.
 */
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "QN_CombiFader.h"

#include "QN_Edit.h"
#include "detail/QNFindRecord.h"
#include "detail/QNTruncateInto.h"

IMPLEMENT_DYNAMIC(CQN_CombiFader, CQN_Fader)

BEGIN_MESSAGE_MAP(CQN_CombiFader, CQN_Fader)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CQN_CombiFader::CQN_CombiFader() = default;

CQN_CombiFader::~CQN_CombiFader()
{
    UnregisterAll();
}

int CQN_CombiFader::SenderId(CQN_Sender* sender)
{
    // A missing sender becomes id 0, which the event handlers below treat as no edit.
    return sender ? sender->m_nCtrlID : 0;
}

CQN_Edit* CQN_CombiFader::GetQNEdit(int editId)
{
    if (editId == 0 || !m_hWnd)
        return nullptr;
    const HWND parent = ::GetParent(m_hWnd);
    const HWND item = parent ? ::GetDlgItem(parent, editId) : nullptr;
    // FromHandlePermanent finds only windows that already have an MFC object and makes no
    // temporary one; the downcast turns a child of another class into null.
    return item ? DYNAMIC_DOWNCAST(CQN_Edit, CWnd::FromHandlePermanent(item)) : nullptr;
}

BOOL CQN_CombiFader::IsEditEnabled(int editId)
{
    CQN_Edit* edit = GetQNEdit(editId);
    // IsWindowVisible also looks at the parent windows, so an edit on a hidden page answers false.
    return edit && edit->IsWindowVisible() && edit->IsWindowEnabled();
}

int CQN_CombiFader::GetEditText(int editId, char* buffer, int size)
{
    CQN_Edit* edit = GetQNEdit(editId);
    if (!buffer || !edit)
        return 0;
    return edit->GetWindowTextA(buffer, size);
}

tagSQNCFEdit* CQN_CombiFader::GetCFEdit(int index)
{
    // An index of -1, the state without an active edit, is answered with null.
    return index >= 0 && index < int(m_edits.size()) ? &m_edits[size_t(index)] : nullptr;
}

tagSQNCFEdit* CQN_CombiFader::GetCFEdit(int editId, int* index)
{
    return qngui::controls::detail::FindRecord(m_edits, &tagSQNCFEdit::editId, editId, index);
}

int CQN_CombiFader::RegisterEdit(int editId, int rangeMinimum, int rangeMaximum, int value, QNCFUpdateCallback callback)
{
    CQN_Edit* edit = GetQNEdit(editId);
    if (!edit)
        return 0;
    // The record comes before UpdateValue, which finds the edit through it. The starting value
    // serves as default, saved and last value alike; registering does not make the edit active.
    m_edits.push_back({editId, rangeMinimum, rangeMaximum, value, value, value, callback});
    edit->SetLevelValue(float(GetThumbPos()), float(rangeMaximum - rangeMinimum));
    if (!UpdateValue(editId, 1))
        return 0;
    // The update may have run host code: the edit is looked up again.
    m_subscriptions.Add(GetQNEdit(editId), this);
    return 1;
}

void CQN_CombiFader::UnregisterAll()
{
    m_subscriptions.RemoveAll(this);
    m_edits.clear();
    m_nActive = -1;
}

int CQN_CombiFader::GetActiveEdit()
{
    tagSQNCFEdit* active = GetCFEdit(m_nActive);
    return active ? active->editId : 0;
}

void CQN_CombiFader::SetActiveEdit(int editId)
{
    static_cast<void>(ActivateEdit(editId)); // the host's own call
}

CQNGoesOn CQN_CombiFader::ActivateEdit(int editId)
{
    if (editId == 0 || editId == GetActiveEdit())
        return true;
    // Saved before m_nActive changes, while the fader still stands in the old edit's range.
    // lastValue goes back into SetRange when that edit becomes active again.
    if (tagSQNCFEdit* previous = GetCFEdit(m_nActive))
    {
        previous->savedPosition = int(GetThumbPos());
        previous->lastValue = int(GetLastPos());
    }
    const LifeWatch watch(*this);
    for (size_t i = 0; i < m_edits.size(); ++i)
    {
        // A copy, because SetRange can run listeners that change m_edits, and a reference would
        // then dangle.
        const tagSQNCFEdit record = m_edits[i];
        CQN_Edit* edit = GetQNEdit(record.editId);
        if (!edit)
            break;
        if (record.editId != editId)
        {
            edit->SetActive(FALSE);
            continue;
        }
        edit->SetActive(TRUE);
        // Set ahead of SetRange, so that listeners called from there already see this edit as
        // active and a repeated activation returns at the top.
        m_nActive = int(i);
        SetRange(record.rangeMinimum, record.rangeMaximum, record.defaultValue, record.lastValue);
        if (!watch.GoesOn())
            return false;
        // Looked up again: the range's listeners may have taken the edit.
        edit = GetQNEdit(record.editId);
        if (edit && !FollowEnabled(edit->IsWindowEnabled()))
            return false;
    }
    // The edit's text is carried last, over the value SetRange was given, unless updates are
    // switched off.
    return UpdateValue(editId, 1);
}

CQNGoesOn CQN_CombiFader::FollowEnabled(BOOL enabled)
{
    const LifeWatch watch(*this);
    EnableUserInput(enabled, 1);
    if (!watch.GoesOn())
        return false;
    EnableWindow(enabled);
    return watch.GoesOn();
}

void CQN_CombiFader::EnableEdit(int editId, BOOL enable)
{
    CQN_Edit* edit = editId != 0 && GetCFEdit(editId, nullptr) ? GetQNEdit(editId) : nullptr;
    if (!edit)
        return;
    // The edit tells its listeners, this fader and the host's among them.
    const LifeWatch watch(*this);
    edit->EnableWindow(enable);
    if (!watch.GoesOn())
        return;
    // Asked only after the enabling, since the listeners may have made another edit active.
    if (editId == GetActiveEdit())
        static_cast<void>(FollowEnabled(enable)); // the last step
}

void CQN_CombiFader::SetCursorIDs(short plain, short ctrl, short shift)
{
    for (const tagSQNCFEdit& record : m_edits)
        if (CQN_Edit* edit = GetQNEdit(record.editId))
            edit->SetCursorIDs(plain, ctrl, shift);
}

CQNGoesOn CQN_CombiFader::UpdateValue(int editId, int direction)
{
    // The mark stops the echo: writing the edit's text can come back through qneSetText and moving
    // the fader through SetFaderValue, and both end here while an update runs.
    if ((getExtendedFlags() & QNCF_XFLG_NOUPDATE) != 0 || m_bUpdating)
        return true;
    int index = -1;
    tagSQNCFEdit* found = GetCFEdit(editId, &index);
    CQN_Edit* edit = found ? GetQNEdit(editId) : nullptr;
    CWnd* parent = edit ? GetParent() : nullptr;
    if (!parent)
        return true;
    // found points into m_edits and would dangle if the host registered or dropped edits during
    // the call.
    const tagSQNCFEdit record = *found;
    m_bUpdating = true;

    char text[512] = {};
    GetEditText(editId, text, sizeof(text));
    float value = 0.0f;
    // Text that does not begin with a number counts as 0; from "12 dB" the leading 12 is read.
    if (std::sscanf(text, "%f", &value) != 1)
        value = 0.0f;
    tagSQNCFUpdateInfo info = {};
    info.faderId = GetDlgCtrlID();
    info.direction = short(direction);
    info.editId = editId;
    info.position = int(GetThumbPos());
    info.value = value;
    const WPARAM wParam = MAKEWPARAM(WORD(info.faderId), 100);
    const LifeWatch watch(*this);
    // Ends the update when the host took the fader or its window; the mark goes with a living object.
    auto gone = [&] {
        if (watch.GoesOn())
            return false;
        if (watch.ObjectLives())
            m_bUpdating = false;
        return true;
    };
    // SendMessage and the callback both return only when the host is done, so its changes to info
    // can be read right below.
    if ((getExtendedFlags() & QNCF_XFLG_UPDATEMESSAGE) != 0)
        parent->SendMessage(QNWM_COMBIFADER_UPDATE, wParam, reinterpret_cast<LPARAM>(&info));
    else if (record.callback)
        record.callback(parent, QNWM_COMBIFADER_UPDATE, wParam, reinterpret_cast<LPARAM>(&info));
    if (gone())
        return false;

    // The receiver may have destroyed the edit or dropped the records.
    edit = GetQNEdit(editId);
    if (!edit)
    {
        m_bUpdating = false;
        return true;
    }
    // Taken back even with handled at 0: the conversion then starts from the source side as the
    // host left it, value for direction 1 and position for direction 0, and replaces the other.
    int position = info.position;
    value = info.value;
    // Subtracted as double, because the difference of two ints may not fit an int.
    const float span = float(double(record.rangeMaximum) - record.rangeMinimum);
    const float scale = edit->GetMaxFloat() - edit->GetMinFloat();
    if (info.handled == 0)
    {
        if (direction == 1 && !std::isfinite(value))
            position = int(GetThumbPos()); // "nan" or "inf": the fader stays where it is
        else if (direction == 1)
        {
            // Limited to the range before it becomes an int: "1e30" puts the fader at its maximum.
            const float offset = scale == 0.0f ? 0.0f : span * (value - edit->GetMinFloat()) / scale;
            // With a range of -100 to 100 and an edit from 0 to 10, the text 2.5 gives the offset
            // 200 * 2.5 / 10 = 50 and the position -50; the other direction turns -50 back into
            // 2.5. An edit whose limits are equal has offset 0, which is the range minimum.
            position = qnlibs::detail::TruncateInto(record.rangeMinimum + std::trunc(double(offset)),
                                                    record.rangeMinimum, record.rangeMaximum, int(GetThumbPos()));
        }
        else
            value = span == 0.0f ? edit->GetMinFloat()
                                 : edit->GetMinFloat() + float(position - record.rangeMinimum) * scale / span;
    }
    const bool active = editId == GetActiveEdit();
    if (direction == 1)
    {
        // A position set by the host is limited here as well. An inactive edit gets its level but
        // leaves the fader alone, which is showing another edit's value.
        position = std::max(record.rangeMinimum, std::min(record.rangeMaximum, position));
        if (position != int(GetThumbPos()) && active)
        {
            SetFader(position, 0, 0);
            if (gone())
                return false;
        }
        // The level counts from the start of the range: position -50 in -100 to 100 is level 50.
        edit->SetLevelValue(float(position - record.rangeMinimum), 0.0f);
    }
    else if (active)
    {
        edit->SetEditValue(value, nullptr, true);
        // The edit tells its own listeners and parent, which may delete the fader.
        if (gone())
            return false;
        if ((edit = GetQNEdit(editId)) != nullptr)
            edit->SetLevelValue(float(position - record.rangeMinimum), 0.0f);
    }
    m_bUpdating = false;
    return true;
}

void CQN_CombiFader::SetFaderValue(long value)
{
    // The value's listeners may be the host's.
    const LifeWatch watch(*this);
    // UpdateValue works from the fader's position, so the base has to take the value first.
    CQN_Fader::SetFaderValue(value);
    if (!watch.GoesOn())
        return;
    if (const int active = GetActiveEdit())
        static_cast<void>(UpdateValue(active, 0));
}

void CQN_CombiFader::qneSetText(CQN_Sender* sender)
{
    const int editId = SenderId(sender);
    // Text set in an inactive edit does not move the fader; ActivateEdit reads it when that edit
    // gets its turn.
    if (editId != 0 && editId == GetActiveEdit())
        static_cast<void>(UpdateValue(editId, 1));
}

void CQN_CombiFader::qneSetFocus(CQN_Sender* sender)
{
    static_cast<void>(ActivateEdit(SenderId(sender))); // the listener's last step
}

void CQN_CombiFader::qneEnable(CQN_Sender* sender, BOOL enabled)
{
    EnableEdit(SenderId(sender), enabled);
}

void CQN_CombiFader::OnLButtonDown(UINT flags, CPoint point)
{
    // The edit's focus reaches this fader's and the group's listeners, whose updates ask the host.
    const LifeWatch watch(*this);
    const int active = GetActiveEdit();
    if (CQN_Edit* edit = GetQNEdit(active))
    {
        edit->SetFocus();
        if (!watch.GoesOn())
            return;
    }
    CQN_Fader::OnLButtonDown(flags, point);
    if (!watch.GoesOn())
        return;
    // The fader's own press takes the focus; the keys belong to the active edit.
    CQN_Edit* edit = GetQNEdit(active);
    // The focus is taken back only from the fader itself; if a listener moved it elsewhere, it
    // stays there.
    if (edit && ::GetFocus() == m_hWnd)
        edit->SetFocus();
}

void CQN_CombiFader::OnLButtonUp(UINT flags, CPoint point)
{
    CQN_Edit* edit = GetQNEdit(GetActiveEdit());
    if (edit && ::GetFocus() == edit->m_hWnd)
    {
        // Selects the whole text so that typing replaces it. The base call comes last, and nothing
        // of the fader is used after it.
        edit->SetSel(0, -1);
        edit->SendMessage(EM_SCROLLCARET);
    }
    CQN_Fader::OnLButtonUp(flags, point);
}

void CQN_CombiFader::OnDestroy()
{
    // The records go first, so an update started during the base's handling finds no active edit.
    UnregisterAll();
    CQN_Fader::OnDestroy();
}
