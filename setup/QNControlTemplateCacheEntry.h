// CQNControlTemplateCacheEntry: one control-template file as the template cache keeps it: the folder
// and file name it was asked for and the file's INI reader, which the entry keeps locked in the reader
// cache for its whole life.
// Ownership: shared through SmartPointer (CQNControlTemplateCacheEntryPtr); the reader belongs to the
// reader cache, the entry only locks it. Not copyable (a copy would unlock the reader twice).
// Thread: the host's user-interface thread only.
#pragma once
#include <windows.h>

#include <string>

#include "QNGUIExport.h"

class CQNIniFileReader;

class QNGUI_API CQNControlTemplateCacheEntry
{
  public:
    // An empty entry: no reader, no folder, no file name.
    CQNControlTemplateCacheEntry();
    CQNControlTemplateCacheEntry(const CQNControlTemplateCacheEntry&) = delete;
    CQNControlTemplateCacheEntry& operator=(const CQNControlTemplateCacheEntry&) = delete;
    // Unlocks the reader.
    virtual ~CQNControlTemplateCacheEntry();

    // Operations
    // Takes the reader of folder followed directly by file from the reader cache, locks it and reads
    // the file's templates; false when the file is missing or unreadable.
    bool Init(const char* folder, const char* file);

    // Attributes
    const std::string& GetFolder() const { return m_strFolder; }
    const std::string& GetFileName() const { return m_strFileName; }
    // The locked reader of the template file; null before a successful Init.
    CQNIniFileReader* GetIniFileReader() const { return m_pIniFileReader; }

    // Implementation
  private:
    bool ReadTemplates();

    std::string m_strFolder;
    std::string m_strFileName;
    CQNIniFileReader* m_pIniFileReader = nullptr;
};
