// Text across the COM boundary: BSTRs in and out, narrow text in the thread's ANSI code page.
#pragma once
#include <windows.h>

#include <new>
#include <oleauto.h>
#include <string>

namespace common::general::io::detail
{
// A new BSTR holding the narrow text; the caller owns it. Out of memory throws std::bad_alloc.
inline BSTR ToBstr(const std::string& text)
{
    int length = 0;
    if (!text.empty())
        length = MultiByteToWideChar(CP_THREAD_ACP, 0, text.data(), int(text.size()), nullptr, 0);
    BSTR result = SysAllocStringLen(nullptr, UINT(length));
    if (!result)
        throw std::bad_alloc();
    if (length > 0)
        MultiByteToWideChar(CP_THREAD_ACP, 0, text.data(), int(text.size()), result, length);
    result[length] = L'\0';
    return result;
}

inline std::string ToNarrow(const wchar_t* text, UINT length)
{
    if (!text || length == 0)
        return std::string();
    int bytes = WideCharToMultiByte(CP_THREAD_ACP, 0, text, int(length), nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return std::string();
    std::string result(size_t(bytes), '\0');
    WideCharToMultiByte(CP_THREAD_ACP, 0, text, int(length), result.data(), bytes, nullptr, nullptr);
    return result;
}

inline std::string ToNarrow(BSTR text)
{
    return ToNarrow(text, text ? SysStringLen(text) : 0);
}
} // namespace common::general::io::detail
