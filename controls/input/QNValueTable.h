// CQNValueTable: names for special values of a numeric edit field. The edit passes every text it
// reads through ParseText (a name, in any case, turns back into its number) and every text it shows
// through FormatValue (a number that has an entry is shown through the display template, in which
// "<VAL>" stands for the entry's value and "<STR>" for its name). Numbers the table writes use its
// number format, which takes one double like the edit's own format (see detail/QNNumberFormat.h).
//
// Ownership: the host builds the table and keeps it alive while edits use it; an edit only holds a
// pointer. The table copies the names it is given and frees them itself.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afx.h>

#include <deque>
#include <string>
#include <vector>

#include "QNGUIExport.h"

class QNGUI_API CQNValueTable
{
  public:
    // One value and its name; the name stays valid as long as the entry is in the table.
    struct SEntry
    {
        double value;
        const char* name;
    };

    // No entries, template "<STR>", number format "%.2f".
    CQNValueTable();
    CQNValueTable(const CQNValueTable&) = delete;
    CQNValueTable& operator=(const CQNValueTable&) = delete;
    virtual ~CQNValueTable();

    // Attributes
    // Appends an entry; a null name is taken as an empty one.
    void AddEntry(double value, const char* name);
    void RemoveAllEntries();
    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    // A null template is taken as an empty one.
    void SetDisplayTemplate(const char* displayTemplate);
    const CString& GetDisplayTemplate() const { return m_strTemplate; }
    // False, keeping the previous format, for a format that does not print exactly one double.
    bool SetNumberFormat(const char* format);
    const CString& GetNumberFormat() const { return m_strNumberFormat; }

    // Operations
    // The first entry whose value equals the argument exactly (never for a NaN); null for none.
    const SEntry* FindByValue(double value) const;
    // The first entry whose name equals the text without regard to case; null for none.
    const SEntry* FindByName(const char* name) const;
    // A number, or a name as the first blank-delimited word, becomes a number text in the number
    // format: true. Otherwise false and the text is unchanged.
    bool ParseText(CString& text) const;
    // A number that has an entry becomes the display template filled in: true. Otherwise false and
    // the text is unchanged.
    bool FormatValue(CString& text) const;

  private:
    std::vector<SEntry> m_entries;
    std::deque<std::string> m_names; // own the names the entries point to; a deque never moves them
    CString m_strTemplate;
    CString m_strNumberFormat;
};
