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

// Registered on first use and unregistered when the library unloads: classes a DLL registers outlive
// it otherwise, and a reloaded library would then find its class pointing into freed code.
class MessageWindowClass
{
  public:
    explicit MessageWindowClass(WNDPROC proc) : m_module(ThisModule())
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = proc;
        wc.hInstance = m_module;
        wc.lpszClassName = kClassName;
        m_registered = RegisterClassA(&wc) != 0;
    }
    ~MessageWindowClass()
    {
        if (m_registered)
            UnregisterClassA(kClassName, m_module);
    }
    HMODULE Module() const { return m_module; }

  private:
    HMODULE m_module;
    bool m_registered = false;
};
} // namespace

MessageWindow::MessageWindow() : m_hWnd(nullptr)
{
    static MessageWindowClass windowClass(&MessageWindow::StaticWindowProc);
    m_hWnd = CreateWindowExA(0, kClassName, "CQN_MessageWindow", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             windowClass.Module(), this);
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
