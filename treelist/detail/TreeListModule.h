// The module the tree list is compiled into (the library's DLL), where its pictures, cursors and
// version come from.
#pragma once
#include <windows.h>

namespace qnlibs::treelist
{
inline HMODULE TreeListModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&TreeListModule), &module);
    return module;
}
} // namespace qnlibs::treelist
