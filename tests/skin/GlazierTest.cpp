// The composition DLL answers what the system's composition library answers, so the test stays right
// on a desktop that is composed.
#include <windows.h>

#include <gtest/gtest.h>
#include <memory>
#include <type_traits>

#include "DesktopWindowManager.h"

namespace
{
// Asks the system's dwmapi.dll directly and expects DesktopWindowManager to give the same answers
// about composition and a window's extended frame bounds. Nothing is assumed about the desktop: a
// library or entry that is missing simply makes the expected answer false.
struct ModuleRelease
{
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using ModulePtr = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleRelease>;

template <typename Fn> Fn GlazierEntry(HMODULE module, const char* name)
{
    // A missing entry stays null through both casts, and the callers test for that. The step
    // through a plain function pointer avoids warnings about casting between unlike function
    // types.
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

struct Window
{
    HWND hwnd = CreateWindowExA(0, "STATIC", "glazier", WS_POPUP, 40, 50, 120, 80, nullptr, nullptr, nullptr, nullptr);
    ~Window() { DestroyWindow(hwnd); }
};

TEST(Glazier, AnswersWhatTheCompositionLibraryAnswers)
{
    // When the library can't be loaded the pointer is null, and unique_ptr then skips FreeLibrary.
    const ModulePtr dwm(LoadLibraryA("dwmapi.dll"));
    BOOL on = FALSE;
    bool composed = false;
    if (dwm)
        if (auto enabled = GlazierEntry<HRESULT(WINAPI*)(BOOL*)>(dwm.get(), "DwmIsCompositionEnabled"))
            composed = SUCCEEDED(enabled(&on)) && on;
    EXPECT_EQ(composed, DesktopWindowManager::IsDesktopWindowManagerAvailable());

    Window window;
    ASSERT_NE(nullptr, window.hwnd);
    RECT direct = {};
    bool bounds = false;
    if (dwm)
        if (auto attribute = GlazierEntry<HRESULT(WINAPI*)(HWND, DWORD, void*, DWORD)>(dwm.get(), "DwmGetWindowAttribute"))
            bounds = SUCCEEDED(attribute(window.hwnd, 9, &direct, sizeof(direct)));
    // Marker values: when no bounds are available, the rectangle must come back unchanged.
    RECT answered = {1, 2, 3, 4};
    EXPECT_EQ(bounds, DesktopWindowManager::GetExtendedFrameBounds(window.hwnd, &answered));
    if (bounds)
        EXPECT_TRUE(EqualRect(&direct, &answered));
    else
    {
        const RECT untouched = {1, 2, 3, 4};
        EXPECT_TRUE(EqualRect(&untouched, &answered));
    }
}

TEST(Glazier, RefusesMissingArguments)
{
    Window window;
    RECT r = {};
    EXPECT_FALSE(DesktopWindowManager::GetExtendedFrameBounds(nullptr, &r));
    EXPECT_FALSE(DesktopWindowManager::GetExtendedFrameBounds(window.hwnd, nullptr));
}
} // namespace
