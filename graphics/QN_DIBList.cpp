/*
 * Keeps one loaded picture per path and counts its users. A lookup walks the entries and compares
 * paths; a miss loads the picture first and appends the entry only on success, while a release
 * finds the entry by picture pointer.
 */
#include <windows.h>

#include "QN_DIBList.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "QN_DIB.h"

struct CQN_DIBList::SImpl
{
    struct SEntry
    {
        std::string path; // as passed, however long
        std::unique_ptr<CQN_DIB> image;
        bool keep = false;
        int references = 0;
    };
    // Each entry and its picture have their own allocation, so pointers handed out survive growth
    // and erasure of other entries.
    std::vector<std::unique_ptr<SEntry>> entries; // in insertion order
};

CQN_DIBList::CQN_DIBList() : m_pImpl(new SImpl) {}

CQN_DIBList::~CQN_DIBList()
{
    while (!m_pImpl->entries.empty())
        m_pImpl->entries.pop_back();
    delete m_pImpl;
}

CQN_DIB* CQN_DIBList::GetDIB(const char* path, bool keep)
{
    if (!path)
        return nullptr;
    for (const auto& entry : m_pImpl->entries)
        if (entry->path == path)
        {
            ++entry->references;
            return entry->image.get();
        }
    auto entry = std::make_unique<SImpl::SEntry>();
    entry->image = std::make_unique<CQN_DIB>();
    if (!entry->image->LoadGraphics(path, qnlibs::graphics::ePixelFormat32Premultiplied))
        return nullptr;
    entry->path = path;
    entry->keep = keep;
    entry->references = 1;
    m_pImpl->entries.push_back(std::move(entry));
    return m_pImpl->entries.back()->image.get();
}

bool CQN_DIBList::ReleaseDIB(CQN_DIB** dib)
{
    if (!dib || !*dib)
        return false;
    auto& entries = m_pImpl->entries;
    auto it = std::find_if(entries.begin(), entries.end(), [dib](const auto& e) { return e->image.get() == *dib; });
    if (it == entries.end())
        return false;
    // Two GetDIB calls make 2 references: the first release leaves 1, the second reaches 0 and
    // erases an entry without keep.
    if (--(*it)->references < 1 && !(*it)->keep)
        entries.erase(it);
    *dib = nullptr;
    return true;
}
