/*
 * Reads a path's find data into m_findData and answers size, attribute and dot-name queries from
 * that snapshot; attribute changes go to the file first and then to the snapshot. Display names
 * and library edits go through the shell instead: CreateShellItem turns a path into a shell item,
 * and each of these operations opens a COM scope before asking for one. GetLibraries collects its
 * items through QnFileFind.
 */
#include <windows.h>

#include "QnFileSystemItem.h"

#include <cstring>
#include <mbstring.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "QnAString.h"
#include "QnFileFind.h"
#include "QnGetProcAs.h"
#include "QnWString.h"
#include "detail/QnComRef.h"
#include "detail/QnSystemModule.h"

namespace QnOSAL
{
namespace
{
typedef void(WINAPI* PFNILFREE)(LPITEMIDLIST);
typedef HRESULT(WINAPI* PFNSHCREATEITEMFROMIDLIST)(LPCITEMIDLIST, REFIID, void**);
typedef LPITEMIDLIST(WINAPI* PFNILCREATEFROMPATHW)(LPCWSTR);

// A shell item for a path; false when the shell functions are missing or refuse the path.
bool CreateShellItem(const QnPath& path, detail::QnComRef<IShellItem>& item)
{
    // An empty text would name the shell's root, not a file-system item.
    if (path.IsEmpty())
        return false;
    // The entry points are looked up at run time, so a shell without one of them makes this
    // function answer false instead of keeping the module from loading.
    const HMODULE shell = detail::QnSystemModule("shell32.dll");
    auto ilFree = GetProcAs<PFNILFREE>(shell, "ILFree");
    auto createItem = GetProcAs<PFNSHCREATEITEMFROMIDLIST>(shell, "SHCreateItemFromIDList");
    auto createIdList = GetProcAs<PFNILCREATEFROMPATHW>(shell, "ILCreateFromPathW");
    if (!ilFree || !createItem || !createIdList)
        return false;
    const QnWString wide(path, CP_ACP);
    LPITEMIDLIST idList = createIdList(wide);
    if (!idList)
        return false;
    const HRESULT hr = createItem(idList, IID_IShellItem, item.ReceiveVoid());
    // The id list belongs to this function and is freed whether or not an item was made from it.
    ilFree(idList);
    return hr == S_OK && item;
}

// The path as the file-system calls take it: a folder without its trailing backslashes.
QnString FileSystemText(const QnPath& path)
{
    QnString text = path.ToString();
    if (path.IsDirectory())
        text.TrimRight("\\");
    return text;
}
} // namespace

QnFileSystemItem::QnFileSystemItem(const QnPath& path) : m_path(path)
{
    FillFindData();
}

QnFileSystemItem::QnFileSystemItem(const QnFileSystemItem& other)
    : m_bValid(other.m_bValid), m_path(other.m_path), m_findData(other.m_findData)
{
}

QnFileSystemItem::~QnFileSystemItem() {}

QnFileSystemItem& QnFileSystemItem::operator=(const QnFileSystemItem& other)
{
    m_bValid = other.m_bValid;
    m_path = other.m_path;
    m_findData = other.m_findData;
    return *this;
}

ULONGLONG QnFileSystemItem::GetFileSize() const
{
    if (!m_bValid)
        return 0;
    // The high half is widened before the shift, because shifting a 32-bit value by 32 is
    // undefined. High 1 and low 5 give 4294967301.
    return (static_cast<ULONGLONG>(m_findData.nFileSizeHigh) << 32) | m_findData.nFileSizeLow;
}

bool QnFileSystemItem::IsDots() const
{
    const unsigned char* name = reinterpret_cast<const unsigned char*>(m_findData.cFileName);
    return _mbsicmp(name, reinterpret_cast<const unsigned char*>(".")) == 0 ||
           _mbsicmp(name, reinterpret_cast<const unsigned char*>("..")) == 0;
}

QnString QnFileSystemItem::GetDisplayName() const
{
    // Declared before the item: locals are destroyed in reverse order, so the interface is
    // released while COM is still initialised.
    detail::QnComScope com;
    detail::QnComRef<IShellItem> item;
    if (!CreateShellItem(m_path, item))
        return QnString();
    PWSTR wide = nullptr;
    QnString name;
    if (SUCCEEDED(item->GetDisplayName(SIGDN_NORMALDISPLAY, &wide)) && wide)
        name = static_cast<const char*>(QnAString(wide, CP_ACP));
    // Also reached when no name was returned; CoTaskMemFree ignores null.
    CoTaskMemFree(wide);
    return name;
}

bool QnFileSystemItem::SetReadOnly(bool set)
{
    return SetAttribute(FILE_ATTRIBUTE_READONLY, set);
}

bool QnFileSystemItem::SetHidden(bool set)
{
    return SetAttribute(FILE_ATTRIBUTE_HIDDEN, set);
}

bool QnFileSystemItem::SetSystem(bool set)
{
    return SetAttribute(FILE_ATTRIBUTE_SYSTEM, set);
}

bool QnFileSystemItem::SetArchived(bool set)
{
    return SetAttribute(FILE_ATTRIBUTE_ARCHIVE, set);
}

bool QnFileSystemItem::AddFolderToLibrary(const QnPath& folder)
{
    return ChangeLibrary(folder, true);
}

bool QnFileSystemItem::RemoveFolderFromLibrary(const QnPath& folder)
{
    return ChangeLibrary(folder, false);
}

QnFileSystemItemList QnFileSystemItem::GetLibraries()
{
    QnFileSystemItemList libraries;
    QnPath folder(QnPath::eAppData, nullptr);
    if (folder.IsEmpty() || !folder.AppendDir("Microsoft") || !folder.AppendDir("Windows") ||
        !folder.AppendDir("Libraries"))
        return libraries;
    // When nothing matches, the constructor leaves the search invalid and the loop body never
    // runs. The list receives copies, because the next FindNext overwrites the search's own item.
    for (QnFileFind find(folder, "*.library-ms"); find.IsValid(); find.FindNext())
        libraries.push_back(find.GetFileSystemItem());
    return libraries;
}

void QnFileSystemItem::FillFindData()
{
    m_bValid = false;
    // Cleared before the first return, so an item with an empty path reads as having no
    // attributes, size or times.
    std::memset(&m_findData, 0, sizeof(m_findData));
    if (m_path.IsEmpty())
        return;
    QnString text = FileSystemText(m_path);
    // The root of a share has no entry of its own; its first entry stands for it.
    if (m_path.IsDirectory() && m_path.IsUNC() && m_path.GetDir() == "\\")
        text = m_path.ToString() + "*";
    const HANDLE find = FindFirstFileA(text, &m_findData);
    if (find == INVALID_HANDLE_VALUE)
    {
        std::memset(&m_findData, 0, sizeof(m_findData));
        return;
    }
    // Only the first match is needed, so the search is closed at once.
    FindClose(find);
    m_bValid = true;
}

bool QnFileSystemItem::SetAttribute(DWORD bit, bool set)
{
    // Starts from the stored attributes, not a fresh read of the file, and changes one bit: stored
    // 0x21 with FILE_ATTRIBUTE_READONLY (0x1) cleared gives 0x20.
    const DWORD attributes = set ? (m_findData.dwFileAttributes | bit) : (m_findData.dwFileAttributes & ~bit);
    if (!SetFileAttributesA(FileSystemText(m_path), attributes))
        return false;
    m_findData.dwFileAttributes = attributes;
    return true;
}

bool QnFileSystemItem::ChangeLibrary(const QnPath& folder, bool add)
{
    // Declared first so that every interface below is released before COM is uninitialised.
    detail::QnComScope com;
    if (!folder.IsDirectory())
        return false;
    detail::QnComRef<IShellItem> libraryItem;
    if (!CreateShellItem(m_path, libraryItem))
        return false;
    detail::QnComRef<IShellLibrary> library;
    if (CoCreateInstance(CLSID_ShellLibrary, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLibrary, library.ReceiveVoid()) !=
            S_OK ||
        !library)
        return false;
    // Write access is requested here because Commit later saves the changed library back.
    if (FAILED(library->LoadLibraryFromItem(libraryItem.Get(), STGM_READWRITE)))
        return false;
    detail::QnComRef<IShellItem> folderItem;
    if (!CreateShellItem(folder, folderItem))
        return false;
    const HRESULT hr = add ? library->AddFolder(folderItem.Get()) : library->RemoveFolder(folderItem.Get());
    // Until Commit succeeds the change exists only in the loaded library object, so both results
    // count. A failed folder change skips Commit.
    return hr == S_OK && library->Commit() == S_OK;
}
} // namespace QnOSAL
