/*
 * Wraps a system find handle: the constructor fetches the first match and FindNext the later ones.
 * Both pass the raw find data to BuildCurrentItem, which turns it into the full path of m_item.
 */
#include <windows.h>

#include "QnFileFind.h"

#include <cstring>

namespace QnOSAL
{
QnFileFind::QnFileFind(const QnPath& folder, const char* pattern) : m_item(QnPath()), m_folder(folder)
{
    QnPath search(folder);
    if (folder.IsDirectory())
        search.SetFileName(QnString(pattern));
    m_hFind = FindFirstFileA(search, &m_item.m_findData);
    // Read at once, before another system call can replace the thread's error code.
    m_dwLastError = ::GetLastError();
    if (m_hFind == INVALID_HANDLE_VALUE)
    {
        std::memset(&m_item.m_findData, 0, sizeof(m_item.m_findData));
        return;
    }
    BuildCurrentItem();
    m_bValid = true;
}

QnFileFind::~QnFileFind()
{
    if (m_hFind != INVALID_HANDLE_VALUE)
        FindClose(m_hFind);
}

bool QnFileFind::FindNext()
{
    if (m_hFind == INVALID_HANDLE_VALUE)
        return false;
    const BOOL found = FindNextFileA(m_hFind, &m_item.m_findData);
    m_dwLastError = ::GetLastError();
    if (!found)
    {
        m_bValid = false;
        return false;
    }
    BuildCurrentItem();
    m_bValid = true;
    return true;
}

void QnFileFind::BuildCurrentItem()
{
    // Starts from m_folder again for each entry, so names do not pile up. A directory entry
    // becomes a further folder component, any other entry the file name and extension.
    QnPath path(m_folder);
    const char* name = m_item.m_findData.cFileName;
    if (m_item.m_findData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
    {
        path.SetFileName(QnString());
        // Beyond the shell's path length the name is joined without canonicalisation.
        if (!path.AppendDir(name))
            path.SetDir(path.GetDir() + name);
    }
    else
        path.SetFileNameAndExt(QnString(name));
    m_item.m_path = path;
    m_item.m_bValid = true;
}
} // namespace QnOSAL
