// The entries of CQNGUIUtils's reader and template caches. Only the utilities' own sources include
// this header.
#pragma once
#include <windows.h>

#include <string>

#include "QNControlTemplateCacheEntry.h"
#include "QNGUIUtils.h"

class CQNIniFileReader;

// One reader of the reader cache.
struct SQnIniFilenameToIniFileReader
{
    // The path as the first caller wrote it; looked up without case.
    std::string path;
    // Owned by the cache while the entry is in it.
    CQNIniFileReader* reader = nullptr;
    // QueryPerformanceCounter at the load or the last hit; reductions evict the oldest first. The
    // reader's own lock count says whether it may be evicted at all.
    LARGE_INTEGER lastAccess = {};
};

// One parsed template file of the template cache.
struct SQnIniFilenameToCTCEntry
{
    // Both looked up without case.
    std::string fileName;
    std::string folder;
    // The cache's own reference; the entry goes when this is the last one.
    CQNControlTemplateCacheEntryPtr entry;
};
