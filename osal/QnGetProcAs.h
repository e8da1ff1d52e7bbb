// QnOSAL::GetProcAs: an optional entry point of a module, by name or by ordinal, with its type. The
// address goes through void(*)(), so that the cast stays a checked function-pointer cast. A null
// module or a missing entry point answers null; the caller keeps the answer where it can drop it.
#pragma once
#include <windows.h>

namespace QnOSAL
{
template <typename Fn> Fn GetProcAs(HMODULE module, const char* name)
{
    if (!module)
        return nullptr;
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

template <typename Fn> Fn GetProcAs(HMODULE module, int ordinal)
{
    return GetProcAs<Fn>(module, MAKEINTRESOURCEA(ordinal));
}
} // namespace QnOSAL
