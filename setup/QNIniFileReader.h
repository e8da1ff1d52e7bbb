// CQNIniFileReader: the library's INI file object. Loads a file (or text in memory) into
// case-insensitive sections and keys, answers queries as the platform's private-profile calls do,
// takes changes and writes the file back keeping comments, other lines and include directives.
// Owns its parsed data (a handle over an implementation record). File texts come from the
// process-wide CQNIniFileContentCache. A modified reader saves its file when it is destroyed.
// Lifetime: readers are created with new and destroyed through the virtual destructor; the reader
// cache owns the readers it hands out. A holder that keeps a reader across cache calls locks it
// (Lock/Unlock); a cache that drops a locked reader retires it instead of deleting it, and the last
// Unlock deletes it.
// Thread: the host's user-interface thread; only the content cache is locked.
// GetApplicationFilePath tells where the host executable lives.
#pragma once
#include <windows.h>

#include <afx.h>

#include <cstddef>

#include "QNGUIExport.h"
#include "QnString.h"

namespace qnlibs::ini::detail
{
struct CIniFileData;
}

class QNGUI_API CQNIniFileReader
{
  public:
    // An owned, NUL-terminated text that grows in steps: room for n characters takes a zeroed block of
    // 2n + 2 bytes rounded up to a multiple of 4.
    class QNGUI_API CBuffer
    {
      public:
        CBuffer();
        ~CBuffer();
        CBuffer(const CBuffer&) = delete;
        CBuffer& operator=(const CBuffer&) = delete;

        // Room for n characters; keep copies the current text over.
        bool Reserve(size_t n, bool keep);
        // A length of -1 means up to the terminator.
        bool Assign(const char* text, size_t length = static_cast<size_t>(-1));
        // Converted with the system ANSI code page.
        bool AssignUnicode(const wchar_t* text, size_t length = static_cast<size_t>(-1));
        bool Append(const char* text, size_t length = static_cast<size_t>(-1));
        bool AppendInt(int value);
        void Empty();
        // Takes over a block of capacity bytes that holds a NUL-terminated text.
        void Attach(char* block, size_t capacity);
        // Gives the block up to the caller, who frees it with free().
        char* Detach();
        // The length up to the first NUL.
        void RecalcLength();

        bool HasText() const { return m_nLength > 0; }
        const char* GetText() const { return m_pText ? m_pText : ""; }
        char* GetData() { return m_pText; }
        size_t GetLength() const { return m_nLength; }
        size_t GetCapacity() const { return m_nCapacity; }

      private:
        char* m_pText;
        size_t m_nCapacity;
        size_t m_nLength;
    };

    // Encodings of a file.
    enum
    {
        eEncodingUnknown = 0,
        eEncodingAnsi = 1,
        eEncodingUtf16LE = 2,
        eEncodingUtf16BE = 3
    };

    // A non-null record is copied and used when the destructor writes the file.
    explicit CQNIniFileReader(SECURITY_ATTRIBUTES* security = nullptr);
    CQNIniFileReader(const CQNIniFileReader&) = delete;
    CQNIniFileReader& operator=(const CQNIniFileReader&) = delete;

    // Overrides
  public:
    // Saves when modified, then frees everything.
    virtual ~CQNIniFileReader();
    // Both do nothing and answer true on a loaded reader. A count of -1 means up to the terminator.
    virtual bool LoadFromUnicodeText(const wchar_t* text, size_t count);
    virtual bool LoadFromText(const char* text, size_t count);
    // A null path or a missing file gives an empty, loaded reader.
    virtual bool Load(const char* path);
    virtual bool IsLoaded() const;
    virtual bool IsValid() const;
    // The path given to Load while loaded, else null.
    virtual const char* GetFileName() const;
    virtual bool Merge(CQNIniFileReader* other);
    // Encoding 0 keeps the file's; a suffix goes between file name and extension.
    virtual bool Save(SECURITY_ATTRIBUTES* security, int encoding, const char* suffix, bool force);
    virtual int GetEncoding() const;
    // GetProfileString into a buffer of 260 characters; answers its count.
    virtual unsigned int GetString(const char* section, const char* key, const char* def, QnOSAL::QnString* out);
    // Without a length limit; always true.
    virtual bool GetLongString(const char* section, const char* key, const char* def, QnOSAL::QnString* out);
    virtual unsigned int GetProfileString(const char* section, const char* key, const char* def, char* dst,
                                          unsigned int size);
    virtual int GetProfileInt(const char* section, const char* key, int def);
    // 1 success, 0 failure; a null key deletes the section, a null value the key.
    virtual int WriteProfileString(const char* section, const char* key, const char* value);
    virtual unsigned int GetSectionNames(char* dst, unsigned int size);
    virtual unsigned int GetProfileSection(const char* section, char* dst, unsigned int size);
    // block: key=value strings, each NUL-terminated, closed by an empty one.
    virtual int WriteProfileSection(const char* section, const char* block);

    // Attributes
  public:
    bool HasSection(const char* section) const;
    // Walks the keys of a section in file order, verbatim lines left out; key and value are cut to
    // size - 1 characters.
    bool GetFirstKeyValue(const char* section, char* key, char* value, size_t size);
    bool GetNextKeyValue(const char* section, char* key, char* value, size_t size);
    // An estimate of the parsed data in bytes, plus the content cache when asked.
    size_t GetMemorySize(bool withCache) const;

    // Lifetime
  public:
    LONG Lock();
    // A retired reader deletes itself when its last lock goes; the reader must not be used after
    // an Unlock that answered 0 on a retired reader.
    LONG Unlock();
    bool IsLocked() const;
    bool IsRetired() const;
    // For the reader cache: saves pending changes, then deletes the reader at once when it is not
    // locked, or when its last lock goes.
    static void Retire(CQNIniFileReader* reader);

    // Implementation
  private:
    unsigned int CopyProfileString(const char* section, const char* key, const char* def, char* dst, unsigned int size);

    qnlibs::ini::detail::CIniFileData* m_pData;
};

// The long form of the host executable's path; the runtime's program path when that is empty, and the
// temporary folder when that is empty too.
QNGUI_API CString GetApplicationFilePath();
