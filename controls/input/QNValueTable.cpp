/*
 * Translates between numbers and names in both directions by rewriting the caller's text in place.
 * Entries sit in one vector and point into a separate store of names, so the two must grow and
 * empty together. Both lookups scan in insertion order, so the earliest duplicate wins.
 */
#include <windows.h>

#include "QNValueTable.h"

#include <cstring>

#include "detail/QNNumberFormat.h"

using namespace qngui::input::detail;

CQNValueTable::CQNValueTable() : m_strTemplate("<STR>"), m_strNumberFormat("%.2f") {}

CQNValueTable::~CQNValueTable() = default;

void CQNValueTable::AddEntry(double value, const char* name)
{
    // The name is stored first because the entry keeps a pointer into that stored copy.
    m_names.emplace_back(name ? name : "");
    m_entries.push_back({value, m_names.back().c_str()});
}

void CQNValueTable::RemoveAllEntries()
{
    m_entries.clear();
    m_names.clear();
}

void CQNValueTable::SetDisplayTemplate(const char* displayTemplate)
{
    m_strTemplate = displayTemplate ? displayTemplate : "";
}

bool CQNValueTable::SetNumberFormat(const char* format)
{
    if (!IsSingleNumberFormat(format))
        return false;
    m_strNumberFormat = format;
    return true;
}

const CQNValueTable::SEntry* CQNValueTable::FindByValue(double value) const
{
    // Exact comparison: an entry for 0.125 is missed once "%.2f" has rounded its text.
    for (const SEntry& entry : m_entries)
        if (entry.value == value)
            return &entry;
    return nullptr;
}

const CQNValueTable::SEntry* CQNValueTable::FindByName(const char* name) const
{
    if (!name)
        return nullptr;
    for (const SEntry& entry : m_entries)
        if (_stricmp(entry.name, name) == 0)
            return &entry;
    return nullptr;
}

bool CQNValueTable::ParseText(CString& text) const
{
    double number = 0.0;
    if (ReadDouble(text, number))
    {
        text = FormatNumber(m_strNumberFormat, number);
        return true;
    }
    const char* blanks = " \t\r\n\v\f";
    const char* start = static_cast<const char*>(text);
    start += std::strspn(start, blanks);
    // "  Off x" yields "Off", so a name containing blanks can't match here.
    const size_t length = std::strcspn(start, blanks);
    if (length == 0)
        return false;
    const SEntry* entry = FindByName(std::string(start, length).c_str());
    if (!entry)
        return false;
    text = FormatNumber(m_strNumberFormat, entry->value);
    return true;
}

bool CQNValueTable::FormatValue(CString& text) const
{
    double number = 0.0;
    if (!ReadDouble(text, number))
        return false;
    const SEntry* entry = FindByValue(number);
    if (!entry)
        return false;
    CString shown = m_strTemplate;
    // The value goes in before the name, so a "<VAL>" inside a name stays literal. Template "<STR>
    // (<VAL>)" with entry 0, "Off" gives "Off (0.00)".
    shown.Replace("<VAL>", FormatNumber(m_strNumberFormat, entry->value));
    shown.Replace("<STR>", entry->name);
    text = shown;
    return true;
}
