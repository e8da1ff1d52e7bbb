// The INI reader cache and the control-template cache of CQNGUIUtils.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cstring>
#include <io.h>
#include <memory>
#include <utility>

#include "QNControlTemplateCacheEntry.h"
#include "QNGUIUtils.h"
#include "QNIniFileContentCache.h"
#include "QNIniFileReader.h"
#include "detail/QNGUIUtilsCacheEntries.h"

unsigned CQNGUIUtils::m_MaxIniFileReaderCacheSize = CQNGUIUtils::DefaultIniFileReaderCacheSize;

namespace
{
// What one allocated slot of the reader vector counts in the cache size.
constexpr unsigned kBytesPerCacheSlot = 64;

LARGE_INTEGER Now()
{
    LARGE_INTEGER now = {};
    QueryPerformanceCounter(&now);
    return now;
}
} // namespace

CQNIniFileReader* CQNGUIUtils::GetCachedIniFileReader(const char* path, bool reload, bool)
{
    if (!_pIniFileReaderCache || !path)
        return nullptr;
    auto& cache = *_pIniFileReaderCache;
    const auto found = std::find_if(cache.begin(), cache.end(), [path](const SQnIniFilenameToIniFileReader& entry) {
        return _stricmp(entry.path.c_str(), path) == 0;
    });
    if (found != cache.end())
    {
        if (!reload)
        {
            found->lastAccess = Now();
            return found->reader;
        }
        // The content cache would hand the old text back; the file is to be read from disk.
        if (const char* fileName = found->reader->GetFileName())
            CQNIniFileContentCache::Instance().Forget(fileName);
        CQNIniFileReader* old = found->reader;
        cache.erase(found);
        DropReader(old);
    }
    if (_access(path, 0) != 0)
        return nullptr;
    auto reader = std::make_unique<CQNIniFileReader>(nullptr);
    if (!reader->Load(path))
        return nullptr;
    const int size = GetIniFileReaderCacheSize();
    if (static_cast<unsigned>(size) > m_MaxIniFileReaderCacheSize)
        ReduceIniFileReaderCacheSize(static_cast<unsigned>(static_cast<float>(m_MaxIniFileReaderCacheSize) * 0.8f));
    cache.push_back({path, reader.get(), Now()});
    return reader.release();
}

bool CQNGUIUtils::LockCachedIniFileReader(const CQNIniFileReader* reader, bool lock)
{
    if (!reader)
        return false;
    CQNIniFileReader* held = nullptr;
    if (_pIniFileReaderCache)
        for (const SQnIniFilenameToIniFileReader& entry : *_pIniFileReaderCache)
            if (entry.reader == reader)
                held = entry.reader;
    if (held)
    {
        if (lock)
            held->Lock();
        else if (held->IsLocked())
            held->Unlock();
        return true;
    }
    // A reader that left the cache while locked is known by its address only until its last
    // unlock deletes it.
    if (!_pRetiredIniFileReaders)
        return false;
    auto& retired = *_pRetiredIniFileReaders;
    const auto found = std::find(retired.begin(), retired.end(), reader);
    if (found == retired.end())
        return false;
    if (lock)
        (*found)->Lock();
    else if ((*found)->Unlock() == 0)
        retired.erase(found);
    return true;
}

int CQNGUIUtils::GetIniFileReaderCacheSize()
{
    if (!_pIniFileReaderCache)
        return -1;
    size_t size = _pIniFileReaderCache->capacity() * kBytesPerCacheSlot;
    for (const SQnIniFilenameToIniFileReader& entry : *_pIniFileReaderCache)
        size += entry.reader->GetMemorySize(false);
    return static_cast<int>(size);
}

int CQNGUIUtils::GetIniFileReaderCacheEntries()
{
    return _pIniFileReaderCache ? static_cast<int>(_pIniFileReaderCache->size()) : -1;
}

bool CQNGUIUtils::SetMaxIniFileReaderCacheSize(unsigned size)
{
    if (size < DefaultIniFileReaderCacheSize)
        return false;
    if (size > static_cast<unsigned>(GetIniFileReaderCacheSize()))
    {
        m_MaxIniFileReaderCacheSize = size;
        return true;
    }
    // The cache already holds more: the limit stays and the cache shrinks below the size asked for.
    return ReduceIniFileReaderCacheSize(static_cast<unsigned>(static_cast<unsigned long long>(size) * 4 / 5));
}

bool CQNGUIUtils::ReduceIniFileReaderCacheSize(unsigned target)
{
    if (!_pIniFileReaderCache)
        return false;
    auto& cache = *_pIniFileReaderCache;
    const unsigned size = static_cast<unsigned>(GetIniFileReaderCacheSize());
    if (target >= size || cache.size() < 2)
        return false;
    std::vector<SQnIniFilenameToIniFileReader> oldestFirst = cache;
    std::stable_sort(oldestFirst.begin(), oldestFirst.end(),
                     [](const auto& a, const auto& b) { return a.lastAccess.QuadPart < b.lastAccess.QuadPart; });
    size_t freed = 0;
    std::vector<SQnIniFilenameToIniFileReader> kept;
    kept.reserve(oldestFirst.size());
    std::vector<CQNIniFileReader*> evicted;
    for (SQnIniFilenameToIniFileReader& entry : oldestFirst)
    {
        if (size - freed > target && !entry.reader->IsLocked())
        {
            freed += entry.reader->GetMemorySize(false);
            evicted.push_back(entry.reader);
        }
        else
            kept.push_back(std::move(entry));
    }
    // The vector keeps its allocation: its slots stay counted, only the readers' sizes are freed.
    cache.assign(std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()));
    for (CQNIniFileReader* reader : evicted)
        delete reader;
    return true;
}

void CQNGUIUtils::DropReader(CQNIniFileReader* reader)
{
    const bool locked = reader->IsLocked();
    if (locked && _pRetiredIniFileReaders)
        _pRetiredIniFileReaders->push_back(reader);
    // Saves a modified reader now, so that the file on disk is what a reload reads; deletes it at
    // once when nobody holds it.
    CQNIniFileReader::Retire(reader);
}

void CQNGUIUtils::ClearIniFileReaderCache()
{
    if (!_pIniFileReaderCache)
        return;
    std::vector<SQnIniFilenameToIniFileReader> entries;
    entries.swap(*_pIniFileReaderCache);
    for (const SQnIniFilenameToIniFileReader& entry : entries)
        DropReader(entry.reader);
}

void CQNGUIUtils::CleanIniFileReaderCache()
{
    ClearIniFileReaderCache();
    delete _pIniFileReaderCache;
    _pIniFileReaderCache = nullptr;
}

void CQNGUIUtils::DeleteAllIniFileReaders()
{
    // At unload every cached reader goes, held or not (a modified one writes its file). A retired
    // reader still held then belongs to its holder, who may yet use it.
    if (_pIniFileReaderCache)
        for (const SQnIniFilenameToIniFileReader& entry : *_pIniFileReaderCache)
            delete entry.reader;
    delete _pIniFileReaderCache;
    _pIniFileReaderCache = nullptr;
    delete _pRetiredIniFileReaders;
    _pRetiredIniFileReaders = nullptr;
}

CQNControlTemplateCacheEntryPtr CQNGUIUtils::GetControlTemplateCacheEntry(const char* folder, const char* file,
                                                                          bool create)
{
    if (!_pControlTemplateCacheEntries || !folder || !file)
        return {};
    for (const SQnIniFilenameToCTCEntry& cached : *_pControlTemplateCacheEntries)
        if (_stricmp(cached.fileName.c_str(), file) == 0 && _stricmp(cached.folder.c_str(), folder) == 0)
            return cached.entry;
    if (!create)
        return {};
    CQNControlTemplateCacheEntryPtr entry(new CQNControlTemplateCacheEntry);
    if (!entry->Init(folder, file))
        return {};
    _pControlTemplateCacheEntries->push_back({file, folder, entry});
    return entry;
}

bool CQNGUIUtils::GarbageCollectControlTemplateCacheEntries()
{
    if (!_pControlTemplateCacheEntries)
        return false;
    // The dropped entries are released after the vector is consistent again: an entry's destructor
    // may release other entries.
    std::vector<CQNControlTemplateCacheEntryPtr> dropped;
    auto& cache = *_pControlTemplateCacheEntries;
    auto onlyCached = [&dropped](SQnIniFilenameToCTCEntry& cached) {
        if (cached.entry.GetRefCount() != 1)
            return false;
        dropped.push_back(cached.entry);
        return true;
    };
    cache.erase(std::remove_if(cache.begin(), cache.end(), onlyCached), cache.end());
    return true;
}

void CQNGUIUtils::CleanControlTemplateCache()
{
    std::unique_ptr<std::vector<SQnIniFilenameToCTCEntry>> entries(
        std::exchange(_pControlTemplateCacheEntries, nullptr));
}
