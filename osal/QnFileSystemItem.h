// QnOSAL::QnFileSystemItem: one file or folder: its path and the system's find data for it
// (attributes, times, size), read once when the item is made. Changes four attributes, answers the
// shell's display name and, for an item that is a shell library description (*.library-ms), adds
// and removes folders of that library. The COM-using operations initialise COM on the calling
// thread for their duration.
#pragma once
#include <windows.h>

#include <vector>

#include "QNGUIExport.h"
#include "QnPath.h"
#include "QnString.h"

namespace QnOSAL
{
class QnFileSystemItem;
typedef std::vector<QnFileSystemItem> QnFileSystemItemList;

class QNGUI_API QnFileSystemItem
{
  public:
    explicit QnFileSystemItem(const QnPath& path);
    QnFileSystemItem(const QnFileSystemItem& other);
    virtual ~QnFileSystemItem();
    QnFileSystemItem& operator=(const QnFileSystemItem& other);

    // Attributes
    // Whether the find data was read; an invalid item has zero find data.
    bool IsValid() const { return m_bValid; }
    const QnPath& GetFullPath() const { return m_path; }
    FILETIME GetCreationTime() const { return m_findData.ftCreationTime; }
    FILETIME GetLastAccessTime() const { return m_findData.ftLastAccessTime; }
    FILETIME GetLastWriteTime() const { return m_findData.ftLastWriteTime; }
    ULONGLONG GetFileSize() const;
    bool IsReadOnly() const { return HasAttribute(FILE_ATTRIBUTE_READONLY); }
    bool IsHidden() const { return HasAttribute(FILE_ATTRIBUTE_HIDDEN); }
    bool IsSystem() const { return HasAttribute(FILE_ATTRIBUTE_SYSTEM); }
    bool IsDirectory() const { return HasAttribute(FILE_ATTRIBUTE_DIRECTORY); }
    bool IsArchived() const { return HasAttribute(FILE_ATTRIBUTE_ARCHIVE); }
    bool IsNormal() const { return HasAttribute(FILE_ATTRIBUTE_NORMAL); }
    bool IsTemporary() const { return HasAttribute(FILE_ATTRIBUTE_TEMPORARY); }
    bool IsSparse() const { return HasAttribute(FILE_ATTRIBUTE_SPARSE_FILE); }
    bool IsReparsePoint() const { return HasAttribute(FILE_ATTRIBUTE_REPARSE_POINT); }
    bool IsCompressed() const { return HasAttribute(FILE_ATTRIBUTE_COMPRESSED); }
    bool IsOffline() const { return HasAttribute(FILE_ATTRIBUTE_OFFLINE); }
    bool IsIndexed() const { return !HasAttribute(FILE_ATTRIBUTE_NOT_CONTENT_INDEXED); }
    bool IsEncrypted() const { return HasAttribute(FILE_ATTRIBUTE_ENCRYPTED); }
    // The found name is "." or "..".
    bool IsDots() const;
    // The shell's normal display name; empty when the shell has no item for the path.
    QnString GetDisplayName() const;

    // Operations
    // Write the attribute to the file; the stored attributes change only when that succeeded.
    bool SetReadOnly(bool set);
    bool SetHidden(bool set);
    bool SetSystem(bool set);
    bool SetArchived(bool set);
    // This item is the library description; false unless every shell step succeeds (also where
    // the platform has no shell library object).
    bool AddFolderToLibrary(const QnPath& folder);
    bool RemoveFolderFromLibrary(const QnPath& folder);
    // The library descriptions of the user's libraries folder, in the order the system lists them.
    static QnFileSystemItemList GetLibraries();

    // Implementation
  private:
    friend class QnFileFind;

    void FillFindData();
    bool HasAttribute(DWORD bit) const { return (m_findData.dwFileAttributes & bit) != 0; }
    bool SetAttribute(DWORD bit, bool set);
    bool ChangeLibrary(const QnPath& folder, bool add);

    bool m_bValid = false;
    QnPath m_path;
    WIN32_FIND_DATAA m_findData;
};
} // namespace QnOSAL
