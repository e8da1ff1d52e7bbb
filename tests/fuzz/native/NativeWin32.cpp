// The calls of seam/windows.h, done natively: single-threaded locks, ASCII case folding, Latin-1 in
// place of the system code page, and paths joined and compared the way the cores expect of them.
#include <windows.h>

#include <cctype>
#include <cstring>
#include <cwchar>
#include <shlwapi.h>
#include <strings.h>

// Works on the caller's memory through C library calls and keeps no state between calls. The locks
// do nothing and the interlocked calls are ordinary reads and writes, so callers must stay on one
// thread. Both text conversions follow one contract: a zero output size asks for the needed count,
// and a negative input count takes in the terminator.
void InitializeCriticalSection(CRITICAL_SECTION*) {}
void DeleteCriticalSection(CRITICAL_SECTION*) {}
void EnterCriticalSection(CRITICAL_SECTION*) {}
void LeaveCriticalSection(CRITICAL_SECTION*) {}

void* InterlockedCompareExchangePointer(void* volatile* target, void* exchange, void* comparand)
{
    void* old = *target;
    if (old == comparand)
        *target = exchange;
    return old;
}

LONG InterlockedIncrement(LONG volatile* target)
{
    return ++*target;
}

LONG InterlockedDecrement(LONG volatile* target)
{
    return --*target;
}

void Sleep(DWORD) {}

int WideCharToMultiByte(UINT, DWORD, const wchar_t* text, int count, char* out, int size, const char*, BOOL*)
{
    if (!text || count == 0)
        return 0;
    if (count < 0)
        count = static_cast<int>(std::wcslen(text)) + 1;
    if (!out || size == 0)
        return count;
    // Too small a buffer fails before anything is written, so the text is never cut short.
    if (size < count)
        return 0;
    for (int i = 0; i < count; ++i)
        out[i] = text[i] > 0xFF ? '?' : static_cast<char>(text[i]);
    return count;
}

int MultiByteToWideChar(UINT, DWORD, const char* text, int count, wchar_t* out, int size)
{
    if (!text || count == 0)
        return 0;
    if (count < 0)
        count = static_cast<int>(std::strlen(text)) + 1;
    if (!out || size == 0)
        return count;
    if (size < count)
        return 0;
    // Going through unsigned char keeps byte 0xE9 at U+00E9; a signed char would widen to a
    // negative value.
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<unsigned char>(text[i]);
    return count;
}

DWORD GetFullPathNameA(const char* path, DWORD size, char* out, char** filePart)
{
    size_t n = std::strlen(path);
    if (filePart)
        *filePart = nullptr;
    // Only this failure result counts the terminator: a four-character path returns 5 for size 4,
    // but 4 for size 5.
    if (n + 1 > size)
        return static_cast<DWORD>(n + 1);
    std::memcpy(out, path, n + 1);
    return static_cast<DWORD>(n);
}

int lstrcmpiA(const char* a, const char* b)
{
    return strcasecmp(a, b);
}

int _stricmp(const char* a, const char* b)
{
    return strcasecmp(a, b);
}

int _strnicmp(const char* a, const char* b, size_t n)
{
    return strncasecmp(a, b, n);
}

BOOL PathIsRelativeA(const char* path)
{
    if (!path)
        return TRUE;
    if (path[0] == '\\' || path[0] == '/')
        return FALSE;
    // A drive letter and colon are enough, so "C:a" is not relative.
    return !(std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':');
}

char* PathCombineA(char* out, const char* folder, const char* file)
{
    if (!out)
        return nullptr;
    size_t nf = folder ? std::strlen(folder) : 0;
    size_t nn = file ? std::strlen(file) : 0;
    bool slash = nf && folder[nf - 1] != '\\';
    // The added backslash counts as 1: a 200-character folder without one leaves room for 58
    // characters, 200 + 1 + 58 + 1 = 260.
    if (nf + slash + nn + 1 > MAX_PATH)
    {
        out[0] = '\0';
        return nullptr;
    }
    if (nf)
        std::memcpy(out, folder, nf);
    if (slash)
        out[nf++] = '\\';
    if (nn)
        std::memcpy(out + nf, file, nn);
    out[nf + nn] = '\0';
    return out;
}
