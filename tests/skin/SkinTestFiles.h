// What the skin tests write: a fresh folder per test with template files, region files and small
// pictures drawn in code, and readers over texts held in memory.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "QNGUIUtils.h"
#include "QNIniFileReader.h"

namespace skintest
{
// A fresh folder below the test's output folder, named after the running test; its path ends with
// a backslash, as template folders do.
class SkinFolder
{
  public:
    SkinFolder();
    const std::string& Path() const { return m_folder; }
    // Writes a text file (the name may hold a subfolder that exists) and answers its full path.
    std::string Write(const std::string& name, const std::string& text) const;
    // Writes a 24-bit bottom-up BMP of one colour and answers its full path.
    std::string Picture(const std::string& name, int width, int height, COLORREF colour) const;
    // Creates a subfolder.
    std::string Folder(const std::string& name) const;
    // The file's entry through the library's cache (made on first request).
    CQNControlTemplateCacheEntryPtr Load(const std::string& file) const;

  private:
    std::string m_folder;
};

// A reader over a text (sections and keys as a file would hold them).
std::unique_ptr<CQNIniFileReader> ReaderOf(const std::string& text);

// Releases what the cache holds of entries that only the cache holds, so that a test's pictures and
// readers go when its entry goes.
void DropUnusedEntries();
} // namespace skintest
