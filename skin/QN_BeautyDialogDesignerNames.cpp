/*
 * Keeps the table of control names with their ids, objects and parents, and answers lookups in it.
 * Two indexes lead from a name or an id to a position in the table and are rebuilt on a lookup
 * when the remembered count differs from the table's. Adding extends them at once, while deleting
 * only marks them as out of date.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_BeautyDialogDesigner.h"

#include <cstring>

#include "QN_BeautyDialog.h"

// A dialog file of thousands of controls looks names up for each: no walk of the whole table.
void CQN_BeautyDialogDesigner::IndexNameTable()
{
    // Only the counts are compared, so code that changes entries but not their number has to mark
    // the index itself.
    if (m_indexedNames != m_vecNameTable.size())
    {
        m_nameIndex.clear();
        m_idIndex.clear();
        for (size_t i = 0; i < m_vecNameTable.size(); ++i)
        {
            m_nameIndex.emplace(m_vecNameTable[i].name, i);
            m_idIndex.emplace(m_vecNameTable[i].id, i);
        }
        m_indexedNames = m_vecNameTable.size();
    }
}

const CQN_BeautyDialogDesigner::SNameEntry* CQN_BeautyDialogDesigner::FindNameEntry(const char* name)
{
    if (!name)
        return nullptr;
    IndexNameTable();
    const auto found = m_nameIndex.find(name);
    return found == m_nameIndex.end() ? nullptr : &m_vecNameTable[found->second];
}

const CQN_BeautyDialogDesigner::SNameEntry* CQN_BeautyDialogDesigner::FindIdEntry(int id)
{
    IndexNameTable();
    const auto found = m_idIndex.find(id);
    return found == m_idIndex.end() ? nullptr : &m_vecNameTable[found->second];
}

bool CQN_BeautyDialogDesigner::BDD_NameTable(const char* name, int id, CWnd* object, CWnd* parent)
{
    // The name lookup also brings the indexes up to date, so adding the new position below is
    // enough. Names are unique, but two names may share an id.
    if (!name || id == -1 || FindNameEntry(name))
        return false;
    m_vecNameTable.push_back(SNameEntry{name, id, object, parent});
    m_nameIndex.emplace(name, m_vecNameTable.size() - 1);
    m_idIndex.emplace(id, m_vecNameTable.size() - 1);
    m_indexedNames = m_vecNameTable.size();
    return true;
}

bool CQN_BeautyDialogDesigner::BDD_NameTableDelete(const char* name, int id)
{
    const SNameEntry* entry = FindNameEntry(name);
    if (!entry || entry->id != id)
        return false;
    m_vecNameTable.erase(m_vecNameTable.begin() + (entry - m_vecNameTable.data()));
    // No real table has this count, so the next lookup rebuilds.
    m_indexedNames = static_cast<size_t>(-1); // the positions after it moved
    return true;
}

int CQN_BeautyDialogDesigner::GetCtrlIDByCtrlName(const char* name)
{
    const SNameEntry* entry = FindNameEntry(name);
    return entry ? entry->id : -1;
}

const char* CQN_BeautyDialogDesigner::GetCtrlNameByCtrlID(int id)
{
    if (id == -1)
        return nullptr;
    const SNameEntry* entry = FindIdEntry(id);
    // The text belongs to the table entry and holds only until the table changes.
    return entry ? entry->name.c_str() : nullptr;
}

CWnd* CQN_BeautyDialogDesigner::GetCtrlAddressByCtrlName(const char* name)
{
    const SNameEntry* entry = FindNameEntry(name);
    if (entry && entry->object)
        return entry->object;
    const int id = GetCtrlIDByCtrlName(name);
    if (id < 1)
        return nullptr;
    // Casts the designer itself, not m_pDialog: the window lookup works where the designer is the
    // dialog.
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
    const SNameEntry* entry = FindNameEntry(name);
    return entry ? entry->parent : nullptr;
}

bool CQN_BeautyDialogDesigner::IsValidName(const char* name, bool mustExist)
{
    const int id = GetCtrlIDByCtrlName(name);
    // An id of 0 or below -1 fails both ways: the name is taken, but has no positive id.
    return mustExist ? id > 0 : id == -1;
}
