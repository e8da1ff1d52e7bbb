/*
 * Moves settings text between disk and an ANSI buffer in memory. Reading loads the raw bytes in
 * one block, retries while another process holds the file, then picks ANSI or UTF-16 from the
 * first two bytes and converts to ANSI if needed. Writing runs the other way: the text is encoded
 * into a byte vector, written and flushed to a uniquely named file beside the target, and then
 * renamed over it. The encoding number reported by the read can be passed to the write, which
 * keeps a file in the form it had.
 */
#include <windows.h>

#include "detail/QNIniFileIO.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace qnlibs::ini::detail
{
namespace
{
// How long a file held by another process is retried before the read gives up.
const ULONGLONG kLockedRetryMs = 1000;

// Owns one file handle and closes it on scope exit. Copying is deleted because two owners would
// close the same handle twice.
class CFileHandle
{
  public:
    explicit CFileHandle(HANDLE h) : m_h(h) {}
    ~CFileHandle()
    {
        if (m_h != INVALID_HANDLE_VALUE)
            CloseHandle(m_h);
    }
    CFileHandle(const CFileHandle&) = delete;
    CFileHandle& operator=(const CFileHandle&) = delete;
    HANDLE get() const { return m_h; }
    bool valid() const { return m_h != INVALID_HANDLE_VALUE; }
    void Close()
    {
        if (m_h != INVALID_HANDLE_VALUE)
            CloseHandle(m_h);
        // Marks the handle as gone, so the destructor after an explicit Close does not close it
        // again.
        m_h = INVALID_HANDLE_VALUE;
    }

  private:
    HANDLE m_h;
};

bool IsLockError(DWORD error)
{
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

// Separates a lock, which is worth another attempt, from failures that waiting would not cure.
enum class ReadResult
{
    ok,
    failed,
    locked
};

// On ok the caller owns block and must release it with free; on the other results block is null.
// size is the count of bytes read, without the two zero bytes.
ReadResult ReadAll(HANDLE file, char*& block, size_t& size)
{
    block = nullptr;
    size = 0;
    if (GetFileType(file) != FILE_TYPE_DISK)
        return ReadResult::failed;
    LARGE_INTEGER fileSize;
    if (!GetFileSizeEx(file, &fileSize) || fileSize.QuadPart < 0 ||
        static_cast<ULONGLONG>(fileSize.QuadPart) > kMaxIniFileSize)
        return ReadResult::failed;
    size_t wanted = static_cast<size_t>(fileSize.QuadPart);
    // Two zero bytes behind the data end an ANSI text and a UTF-16 text alike.
    block = static_cast<char*>(std::malloc(wanted + 2));
    if (!block)
        return ReadResult::failed;
    size_t got = 0;
    while (got < wanted)
    {
        DWORD chunk = 0;
        // The size limit checked above keeps the remaining count within a DWORD, so the cast
        // cannot cut it.
        if (!ReadFile(file, block + got, static_cast<DWORD>(wanted - got), &chunk, nullptr))
        {
            DWORD error = GetLastError();
            std::free(block);
            block = nullptr;
            return IsLockError(error) ? ReadResult::locked : ReadResult::failed;
        }
        if (!chunk)
            break; // the file shrank while it was read
        got += chunk;
    }
    block[got] = '\0';
    block[got + 1] = '\0';
    size = got;
    return ReadResult::ok;
}

// Needs size of at least 2, as the mark is subtracted unchecked. With size 7, (7 - 2) / 2 gives 2
// units and the last byte is dropped. The text ends at the first zero unit, and the bytes are
// swapped in place, so block is altered.
bool DecodeUtf16(char* block, size_t size, bool bigEndian, CQNIniFileReader::CBuffer& text)
{
    // Only whole code units behind the mark count: an odd last byte is not read as half a unit.
    size_t units = (size - 2) / 2;
    wchar_t* w = reinterpret_cast<wchar_t*>(block + 2);
    size_t count = 0;
    // Zero is the same in both byte orders, so the end can be found before swapping.
    while (count < units && w[count])
        ++count;
    if (bigEndian)
    {
        for (size_t i = 0; i < count; ++i)
            w[i] = static_cast<wchar_t>(((w[i] & 0xFF) << 8) | ((w[i] >> 8) & 0xFF));
    }
    if (!count)
        return true;
    return text.AssignUnicode(w, count) && text.HasText();
}
} // namespace

bool ReadIniFile(const char* path, CQNIniFileReader::CBuffer& text, int& encoding)
{
    text.Empty();
    encoding = 0;
    if (!path || !*path)
        return false;
    ULONGLONG deadline = GetTickCount64() + kLockedRetryMs;
    char* block = nullptr;
    size_t size = 0;
    for (;;)
    {
        // Sharing only for reading makes the open fail with a sharing violation while another
        // process has the file open for writing; that counts as locked.
        CFileHandle file(
            CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ReadResult result;
        if (!file.valid())
            result = IsLockError(GetLastError()) ? ReadResult::locked : ReadResult::failed;
        else
            result = ReadAll(file.get(), block, size);
        if (result == ReadResult::ok)
            break;
        // The deadline is tested after an attempt, so the file is tried at least once.
        if (result == ReadResult::failed || GetTickCount64() >= deadline)
            return false;
        file.Close();
        Sleep(1);
    }
    if (!size)
    {
        std::free(block);
        return true;
    }
    const unsigned char* b = reinterpret_cast<const unsigned char*>(block);
    if (size >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF)))
    {
        bool bigEndian = b[0] == 0xFE;
        encoding = bigEndian ? CQNIniFileReader::eEncodingUtf16BE : CQNIniFileReader::eEncodingUtf16LE;
        bool ok = DecodeUtf16(block, size, bigEndian, text);
        std::free(block);
        return ok;
    }
    encoding = CQNIniFileReader::eEncodingAnsi;
    // encoding is already set here, so a caller can see ANSI reported together with a failure.
    if (!block[0])
    {
        std::free(block);
        return false;
    }
    // The size passed includes the two zero bytes: a 10-byte file gives 12.
    text.Attach(block, size + 2);
    return true;
}

namespace
{
bool EncodeText(const char* text, size_t length, int encoding, std::vector<char>& bytes)
{
    bytes.clear();
    if (encoding != CQNIniFileReader::eEncodingUtf16LE && encoding != CQNIniFileReader::eEncodingUtf16BE)
    {
        // ANSI text that starts with the bytes of a UTF-16 byte-order mark would read back as UTF-16;
        // a blank first line, which the parser passes over, keeps it ANSI.
        if (length >= 2 && ((text[0] == '\xFF' && text[1] == '\xFE') || (text[0] == '\xFE' && text[1] == '\xFF')))
            bytes.assign({'\r', '\n'});
        bytes.insert(bytes.end(), text, text + length);
        return true;
    }
    bool bigEndian = encoding == CQNIniFileReader::eEncodingUtf16BE;
    bytes.push_back(bigEndian ? '\xFE' : '\xFF');
    bytes.push_back(bigEndian ? '\xFF' : '\xFE');
    if (!length)
        return true;
    // MultiByteToWideChar takes its length as an int, so a longer text would be cut or turn
    // negative in the cast.
    if (length > 0x7FFFFFFF)
        return false;
    int units = MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), nullptr, 0);
    if (units <= 0)
        return false;
    std::vector<wchar_t> wide(static_cast<size_t>(units));
    if (MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), wide.data(), units) != units)
        return false;
    // The letter A, 0x0041, has lo 0x41 and hi 0x00: it is written as 41 00 in little endian and
    // 00 41 in big endian.
    for (wchar_t unit : wide)
    {
        unsigned int u = static_cast<unsigned int>(unit);
        char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
        bytes.push_back(bigEndian ? hi : lo);
        bytes.push_back(bigEndian ? lo : hi);
    }
    return true;
}

bool WriteAll(HANDLE file, const std::vector<char>& bytes)
{
    size_t done = 0;
    while (done < bytes.size())
    {
        // WriteFile counts in a DWORD, so large data goes out in pieces of at most 256 MiB: 600
        // MiB is written as 256, 256 and 88.
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 0x10000000));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written != chunk)
            return false;
        done += written;
    }
    return true;
}

// A name beside the target that no other writer uses at the same time.
std::string TemporaryName(const char* target, unsigned int attempt)
{
    // The process id separates processes and the interlocked counter separates threads within one.
    // Process 0x1a2c on its first call for a.ini gets a.ini.~1a2c-1-0.tmp.
    static volatile LONG s_counter = 0;
    char suffix[64];
    wsprintfA(suffix, ".~%lx-%lx-%x.tmp", GetCurrentProcessId(),
              static_cast<unsigned long>(InterlockedIncrement(&s_counter)), attempt);
    return std::string(target) + suffix;
}
} // namespace

bool WriteTemporaryIniFile(const char* target, const char* text, size_t length, int encoding,
                           SECURITY_ATTRIBUTES* security, std::string& temp)
{
    temp.clear();
    std::vector<char> bytes;
    if (!target || !*target || !EncodeText(text, length, encoding, bytes))
        return false;
    DWORD attributes = GetFileAttributesA(target);
    bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    std::string name;
    HANDLE created = INVALID_HANDLE_VALUE;
    // CREATE_NEW refuses an existing name, so a leftover file is not overwritten; a new name is
    // tried instead, up to 16 times. Errors other than a taken name end the loop at once.
    for (unsigned int attempt = 0; attempt < 16 && created == INVALID_HANDLE_VALUE; ++attempt)
    {
        name = TemporaryName(target, attempt);
        // The caller's security applies to a file that is created, as it would when opening the target.
        created = CreateFileA(name.c_str(), GENERIC_WRITE, 0, exists ? nullptr : security, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS &&
            GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    CFileHandle file(created);
    if (!file.valid())
        return false;
    bool ok = WriteAll(file.get(), bytes) && FlushFileBuffers(file.get());
    // The handle was opened without sharing, so it must be closed before the file can be deleted
    // here or renamed by the caller.
    file.Close();
    if (!ok)
    {
        DeleteFileA(name.c_str());
        return false;
    }
    // Read-only is not among the attributes carried over. A failure to set them does not fail the
    // write.
    const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
    if (exists && (attributes & kept))
        SetFileAttributesA(name.c_str(), attributes & kept);
    // Set only on success, so an empty temp tells the caller there is no file to rename or delete.
    temp = name;
    return true;
}

bool WriteIniFile(const char* target, const char* text, size_t length, int encoding, SECURITY_ATTRIBUTES* security)
{
    if (!target || !*target)
        return false;
    // A read-only file is not replaced behind its owner's back.
    DWORD attributes = GetFileAttributesA(target);
    // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing target would
    // look read-only and could never be created.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        return false;
    std::string temp;
    if (!WriteTemporaryIniFile(target, text, length, encoding, security, temp))
        return false;
    // One rename replaces the old file: it is there whole until the new one is there whole.
    bool ok = MoveFileExA(temp.c_str(), target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok)
        DeleteFileA(temp.c_str());
    return ok;
}
} // namespace qnlibs::ini::detail
