// Texts under integer keys, each with up to four owned text formats (one per control state),
// drawn in ascending key order, each inset from the same rectangle. Owned by a button's init
// record; filled by the template reader. GUI thread only.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <map>
#include <memory>

#include "IQNMultipleTextFormat.h"
#include "QNGUIExport.h"

class QNGUI_API CQNMultipleTextFormat : public IQNMultipleTextFormat
{
  public:
    CQNMultipleTextFormat();
    CQNMultipleTextFormat(const CQNMultipleTextFormat&) = delete;
    CQNMultipleTextFormat& operator=(const CQNMultipleTextFormat&) = delete;
    ~CQNMultipleTextFormat() override;

    // Overrides
    bool SetTextFormat(int key, int state, IQNTextFormat* format) override;
    bool SetText(int key, const char* text) override;
    bool Draw(CDC* dc, const RECT* rect, int state) override;
    IQNMultipleTextFormat* Clone() override;

    // Attributes
    // The format stored for the key and state (null when none); still owned here.
    IQNTextFormat* GetTextFormat(int key, int state) const;
    // Null when the key has no entry.
    const CString* GetText(int key) const;
    size_t GetCount() const { return m_entries.size(); }

  private:
    struct Entry
    {
        CString text;
        std::unique_ptr<IQNTextFormat> formats[IQNTextFormat::eTextFormatCount];
    };
    Entry& EntryOf(int key);

    std::map<int, std::unique_ptr<Entry>> m_entries;
};
