#include <windows.h>

#include "DesktopWindowManager.h"

#include <cstring>
#include <memory>
#include <type_traits>

namespace
{
// The attribute number of the extended frame bounds; the library declares no header of its own.
constexpr DWORD kExtendedFrameBounds = 9;

using IsCompositionEnabledFn = HRESULT(WINAPI*)(BOOL*);
using GetWindowAttributeFn = HRESULT(WINAPI*)(HWND, DWORD, void*, DWORD);

struct ModuleRelease
{
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using ModulePtr = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleRelease>;

// Only the system folder's copy: a library of that name beside the program or in the current folder
// must not be loaded in its place.
ModulePtr LoadComposition()
{
    char path[MAX_PATH];
    const char name[] = "\\dwmapi.dll";
    const UINT length = GetSystemDirectoryA(path, MAX_PATH);
    if (length == 0 || length + sizeof(name) > MAX_PATH)
        return ModulePtr();
    std::memcpy(path + length, name, sizeof(name));
    return ModulePtr(LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
}

template <typename Fn> Fn Entry(HMODULE module, const char* name)
{
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}
} // namespace

bool DesktopWindowManager::IsDesktopWindowManagerAvailable()
{
    const ModulePtr module = LoadComposition();
    if (!module)
        return false;
    const auto enabled = Entry<IsCompositionEnabledFn>(module.get(), "DwmIsCompositionEnabled");
    BOOL on = FALSE;
    return enabled && SUCCEEDED(enabled(&on)) && on;
}

bool DesktopWindowManager::GetExtendedFrameBounds(HWND window, RECT* bounds)
{
    if (!window || !bounds)
        return false;
    const ModulePtr module = LoadComposition();
    if (!module)
        return false;
    const auto attribute = Entry<GetWindowAttributeFn>(module.get(), "DwmGetWindowAttribute");
    RECT frame = {};
    if (!attribute || FAILED(attribute(window, kExtendedFrameBounds, &frame, sizeof(frame))))
        return false;
    *bounds = frame;
    return true;
}
