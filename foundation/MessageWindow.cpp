#include <windows.h>

#include "MessageWindow.h"

namespace qnlibs
{
namespace
{
const char kClassName[] = "QN_MessageWindowClass";

HMODULE ThisModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       kClassName, &module);
    return module;
}

// Registered by the first window and unregistered when the library unloads (ReleaseWindowClass):
// classes a DLL registers outlive it otherwise, and a reloaded library would then find its class
// pointing into freed code.
bool g_classRegistered = false;

HMODULE RegisteredClassModule(WNDPROC proc)
{
    const HMODULE module = ThisModule();
    if (!g_classRegistered)
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = proc;
        wc.hInstance = module;
        wc.lpszClassName = kClassName;
        // Should another thread have registered it meanwhile, this one fails and the class is there.
        if (RegisterClassA(&wc))
            g_classRegistered = true;
    }
    return module;
}
} // namespace

MessageWindow::MessageWindow() : m_hWnd(nullptr)
{
    m_hWnd = CreateWindowExA(0, kClassName, "CQN_MessageWindow", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             RegisteredClassModule(&MessageWindow::StaticWindowProc), this);
}

MessageWindow::~MessageWindow()
{
    if (m_hWnd)
    {
        // Messages that still arrive while the window goes must not reach this half-destroyed object.
        SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hWnd);
        m_hWnd = nullptr;
    }
}

void MessageWindow::ReleaseWindowClass()
{
    if (g_classRegistered && UnregisterClassA(kClassName, ThisModule()))
        g_classRegistered = false;
}

LRESULT MessageWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CALLBACK MessageWindow::StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
    {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        auto* window = static_cast<MessageWindow*>(create->lpCreateParams);
        window->m_hWnd = hwnd;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    }
    auto* window = reinterpret_cast<MessageWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!window)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    return window->WindowProc(message, wParam, lParam);
}
} // namespace qnlibs
