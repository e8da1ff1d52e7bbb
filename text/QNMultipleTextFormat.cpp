/*
 * Keeps one Entry per key in an ordered map and draws the entries one over the other. The setters
 * create an entry on first use through EntryOf, while the getters use find and so never add a key.
 * Clone copies texts and formats deeply, so the two objects share nothing.
 */
#include <windows.h>

#include <afxwin.h>

#include "QNMultipleTextFormat.h"

namespace
{
bool IsState(int state)
{
    return state >= 0 && state < IQNTextFormat::eTextFormatCount;
}
} // namespace

CQNMultipleTextFormat::CQNMultipleTextFormat() = default;

CQNMultipleTextFormat::~CQNMultipleTextFormat() = default;

CQNMultipleTextFormat::Entry& CQNMultipleTextFormat::EntryOf(int key)
{
    // The map inserts a null pointer for a new key, which is filled before the reference goes out.
    std::unique_ptr<Entry>& entry = m_entries[key];
    if (!entry)
        entry = std::make_unique<Entry>();
    return *entry;
}

bool CQNMultipleTextFormat::SetTextFormat(int key, int state, IQNTextFormat* format)
{
    // Ownership passes only when the answer is true; after false the caller still owns the format.
    // Checking before EntryOf keeps a refused call from adding an empty key.
    if (!format || !IsState(state))
        return false;
    std::unique_ptr<IQNTextFormat>& slot = EntryOf(key).formats[state];
    // Handing back the stored format must not delete it.
    if (slot.get() != format)
        slot.reset(format);
    return true;
}

bool CQNMultipleTextFormat::SetText(int key, const char* text)
{
    if (!text)
        return false;
    EntryOf(key).text = text;
    return true;
}

bool CQNMultipleTextFormat::Draw(CDC* dc, const RECT* rect, int state)
{
    if (!dc || !rect)
        return false;
    for (const auto& [key, entry] : m_entries)
    {
        // An invalid state is treated like one without a format: both fall back to Standard.
        IQNTextFormat* format = IsState(state) ? entry->formats[state].get() : nullptr;
        if (!format)
            format = entry->formats[IQNTextFormat::eTextFormatStandard].get();
        if (!format)
            continue;
        // DrawText insets the rectangle it is given, so each text needs a fresh copy; a shared one
        // would add up the margins.
        CRect area(*rect);
        format->DrawText(dc, entry->text, area);
    }
    return true;
}

IQNMultipleTextFormat* CQNMultipleTextFormat::Clone()
{
    auto clone = std::make_unique<CQNMultipleTextFormat>();
    for (const auto& [key, entry] : m_entries)
    {
        Entry& copy = clone->EntryOf(key);
        copy.text = entry->text;
        for (int state = 0; state < IQNTextFormat::eTextFormatCount; ++state)
            if (entry->formats[state])
                copy.formats[state].reset(entry->formats[state]->Clone());
    }
    return clone.release();
}

IQNTextFormat* CQNMultipleTextFormat::GetTextFormat(int key, int state) const
{
    auto it = m_entries.find(key);
    if (it == m_entries.end() || !IsState(state))
        return nullptr;
    return it->second->formats[state].get();
}

const CString* CQNMultipleTextFormat::GetText(int key) const
{
    auto it = m_entries.find(key);
    return it == m_entries.end() ? nullptr : &it->second->text;
}
