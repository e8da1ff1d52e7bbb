/*
 * Get answers from the map while a path has an entry, and otherwise reads the file and adds one.
 * Put swaps in a new text after a save, and Forget drops the entry. Files are read with the lock
 * held, so threads that ask for the same path at once share one successful read. A stored text is
 * not edited in place: Put exchanges the entry's pointer, and earlier holders keep the old text.
 */
#include <windows.h>

#include "QNIniFileContentCache.h"

#include <new>

#include "detail/QNIniFileIO.h"

namespace
{
CQNIniFileContentCache* volatile g_pContentCache = nullptr;
} // namespace

// Holds the critical section for a scope, so that every early return leaves it. Not copyable,
// since a copy would leave it twice.
class CQNIniFileContentCache::CLock
{
  public:
    explicit CLock(CRITICAL_SECTION& cs) : m_cs(cs) { EnterCriticalSection(&m_cs); }
    ~CLock() { LeaveCriticalSection(&m_cs); }
    CLock(const CLock&) = delete;
    CLock& operator=(const CLock&) = delete;

  private:
    CRITICAL_SECTION& m_cs;
};

CQNIniFileContentCache::CQNIniFileContentCache() : m_entries(true, true)
{
    InitializeCriticalSection(&m_lock);
    m_entries.MaximumSpeed(true);
}

CQNIniFileContentCache::~CQNIniFileContentCache()
{
    m_entries.RemoveAll();
    DeleteCriticalSection(&m_lock);
}

CQNIniFileContentCache& CQNIniFileContentCache::Instance()
{
    // The first reader creates the cache; should two threads race, one cache wins and the other goes.
    if (CQNIniFileContentCache* cache = g_pContentCache)
        return *cache;
    CQNIniFileContentCache* fresh = new CQNIniFileContentCache();
    void* previous =
        InterlockedCompareExchangePointer(reinterpret_cast<void* volatile*>(&g_pContentCache), fresh, nullptr);
    if (previous)
        delete fresh;
    // Reads the pointer again instead of returning fresh, which is already deleted when another
    // thread won.
    return *g_pContentCache;
}

void CQNIniFileContentCache::Destroy()
{
    delete g_pContentCache;
    // Lets a later Instance create a new cache rather than return the deleted one.
    g_pContentCache = nullptr;
}

CQNIniFileContentCache::TextPtr CQNIniFileContentCache::Get(const char* path, bool& newlyRead)
{
    newlyRead = false;
    if (!path || !*path)
        return nullptr;
    CLock lock(m_lock);
    if (CEntry* entry = m_entries.GetObject(path, static_cast<size_t>(-1)))
        return entry->text;
    // Set before the attempt, so it is also true when the read fails. A failed read adds no entry,
    // and the next Get tries the file again.
    newlyRead = true;
    std::shared_ptr<CText> text(new (std::nothrow) CText());
    if (!text || !qnlibs::ini::detail::ReadIniFile(path, text->text, text->encoding))
        return nullptr;
    CEntry* entry = new (std::nothrow) CEntry();
    if (!entry)
        return nullptr;
    entry->text = text;
    if (!m_entries.AddObject(path, static_cast<size_t>(-1), entry))
    {
        delete entry;
        return nullptr;
    }
    return text;
}

bool CQNIniFileContentCache::Put(const char* path, const char* text, size_t length, int encoding)
{
    if (!path || !*path)
        return false;
    // The text is copied before the lock is taken, which keeps other readers waiting only for the
    // map update.
    std::shared_ptr<CText> fresh(new (std::nothrow) CText());
    if (!fresh || (length && !fresh->text.Assign(text, length)))
        return false;
    // An empty text is stored with encoding 0, whatever the caller passed.
    fresh->encoding = length ? encoding : 0;
    CLock lock(m_lock);
    if (CEntry* entry = m_entries.GetObject(path, static_cast<size_t>(-1)))
    {
        entry->text = fresh;
        return true;
    }
    CEntry* entry = new (std::nothrow) CEntry();
    if (!entry)
        return false;
    entry->text = fresh;
    if (!m_entries.AddObject(path, static_cast<size_t>(-1), entry))
    {
        // The map did not take the entry, so it is released here.
        delete entry;
        return false;
    }
    return true;
}

void CQNIniFileContentCache::Forget(const char* path)
{
    if (!path || !*path)
        return;
    CLock lock(m_lock);
    m_entries.Delete(path, static_cast<size_t>(-1));
}

size_t CQNIniFileContentCache::GetSize()
{
    CLock lock(m_lock);
    size_t size = m_entries.GetLen();
    // Counts what the map refers to now; a replaced or forgotten text that a reader still holds is
    // left out.
    for (unsigned long i = 0; i < m_entries.GetCount(); ++i)
    {
        CEntry* entry = m_entries.GetObjectAt(i);
        if (entry && entry->text)
            size += entry->text->text.GetCapacity();
    }
    return size;
}
