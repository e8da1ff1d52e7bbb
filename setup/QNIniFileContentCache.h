// CQNIniFileContentCache: the one process-wide cache of INI file texts. Maps a path, exactly as a
// reader passed it and compared without regard to case, to the file's text converted to ANSI and
// the encoding the file had. Every reader reads its files and includes through it and every save
// updates it, so a file is read from disk once until its entry is forgotten.
// Owns the texts; a text handed out stays alive for its holder even when the entry is forgotten.
// Created on first use, destroyed when the library unloads.
// Thread: any; every operation holds the cache's critical section.
#pragma once
#include <windows.h>

#include <memory>

#include "QNGUIExport.h"
#include "QNIniFileReader.h"
#include "QnStringObjMap.h"

class CQNIniFileContentCache
{
  public:
    // A file's text and the encoding it was read in (0 for a file without text).
    struct CText
    {
        CQNIniFileReader::CBuffer text;
        int encoding = 0;
    };
    typedef std::shared_ptr<const CText> TextPtr;

    QNGUI_API static CQNIniFileContentCache& Instance();
    // At unload, once no reader is left to save through the cache.
    static void Destroy();

    // The cached text of a path, read from the file on a miss (newlyRead tells which); null when the
    // file cannot be read.
    TextPtr Get(const char* path, bool& newlyRead);
    // Replaces (or adds) the text of a path after the file was written.
    bool Put(const char* path, const char* text, size_t length, int encoding);
    // Drops the cached text of a path, so that the next reader reads the file again.
    QNGUI_API void Forget(const char* path);
    // The map's bytes plus the capacity of every cached text.
    QNGUI_API size_t GetSize();

  private:
    struct CEntry
    {
        TextPtr text;
    };
    class CLock;

    CQNIniFileContentCache();
    ~CQNIniFileContentCache();

    CRITICAL_SECTION m_lock;
    CQnStringObjMap<CEntry> m_entries;
};
