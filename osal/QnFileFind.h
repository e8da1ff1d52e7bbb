// QnOSAL::QnFileFind: walks the entries of a folder that match a pattern, one QnFileSystemItem per
// entry (the entries "." and ".." included). Started by the constructor, advanced by FindNext,
// closed by the destructor.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"
#include "QnFileSystemItem.h"
#include "QnPath.h"

namespace QnOSAL
{
class QNGUI_API QnFileFind
{
  public:
    // A directory path is searched with the pattern as file name; any other path alone.
    QnFileFind(const QnPath& folder, const char* pattern);
    virtual ~QnFileFind();
    QnFileFind(const QnFileFind&) = delete;
    QnFileFind& operator=(const QnFileFind&) = delete;

    // Attributes
    // A current entry exists.
    bool IsValid() const { return m_bValid; }
    const QnFileSystemItem& GetFileSystemItem() const { return m_item; }
    // GetLastError after the last find call.
    DWORD GetLastError() const { return m_dwLastError; }

    // Operations
    // Moves to the next entry; false at the end or when the search never started.
    virtual bool FindNext();

    // Implementation
  private:
    void BuildCurrentItem();

    bool m_bValid = false;
    DWORD m_dwLastError = 0;
    HANDLE m_hFind = INVALID_HANDLE_VALUE;
    QnFileSystemItem m_item;
    QnPath m_folder;
};
} // namespace QnOSAL
