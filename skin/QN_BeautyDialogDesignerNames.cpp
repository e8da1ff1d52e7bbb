#include <windows.h>

#include <afxwin.h>

#include "QN_BeautyDialogDesigner.h"

#include <cstring>

#include "QN_BeautyDialog.h"

namespace
{
bool SameName(const std::string& entry, const char* name)
{
    return name && entry == name;
}
} // namespace

bool CQN_BeautyDialogDesigner::BDD_NameTable(const char* name, int id, CWnd* object, CWnd* parent)
{
    if (!name || id == -1)
        return false;
    for (const SNameEntry& entry : m_vecNameTable)
        if (SameName(entry.name, name))
            return false;
    m_vecNameTable.push_back(SNameEntry{name, id, object, parent});
    return true;
}

bool CQN_BeautyDialogDesigner::BDD_NameTableDelete(const char* name, int id)
{
    for (auto it = m_vecNameTable.begin(); it != m_vecNameTable.end(); ++it)
        if (SameName(it->name, name) && it->id == id)
        {
            m_vecNameTable.erase(it);
            return true;
        }
    return false;
}

int CQN_BeautyDialogDesigner::GetCtrlIDByCtrlName(const char* name)
{
    for (const SNameEntry& entry : m_vecNameTable)
        if (SameName(entry.name, name))
            return entry.id;
    return -1;
}

const char* CQN_BeautyDialogDesigner::GetCtrlNameByCtrlID(int id)
{
    if (id == -1)
        return nullptr;
    for (const SNameEntry& entry : m_vecNameTable)
        if (entry.id == id)
            return entry.name.c_str();
    return nullptr;
}

CWnd* CQN_BeautyDialogDesigner::GetCtrlAddressByCtrlName(const char* name)
{
    for (const SNameEntry& entry : m_vecNameTable)
        if (SameName(entry.name, name) && entry.object)
            return entry.object;
    const int id = GetCtrlIDByCtrlName(name);
    if (id < 1)
        return nullptr;
    auto* dialog = dynamic_cast<CQN_BeautyDialog*>(this);
    if (!dialog || !dialog->GetSafeHwnd())
        return nullptr;
    // Only a permanent object: a temporary one would be gone before the caller is done with it.
    return CWnd::FromHandlePermanent(::GetDlgItem(dialog->m_hWnd, id));
}

std::string CQN_BeautyDialogDesigner::GetCtrlNameByCtrlAddress(CWnd* object)
{
    for (const QN_CONTROL_CHARACTERISTICS& record : m_vecControls)
        if (record.object == object && object)
            return record.name;
    return std::string();
}

CWnd* CQN_BeautyDialogDesigner::GetCtrlParentByCtrlName(const char* name)
{
    for (const SNameEntry& entry : m_vecNameTable)
        if (SameName(entry.name, name))
            return entry.parent;
    return nullptr;
}

bool CQN_BeautyDialogDesigner::IsValidName(const char* name, bool mustExist)
{
    const int id = GetCtrlIDByCtrlName(name);
    return mustExist ? id > 0 : id == -1;
}
