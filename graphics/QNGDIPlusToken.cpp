#include <windows.h>

#include "QNGDIPlusToken.h"

#include <gdiplus.h>
#include <new>

#include "QNGUIGraphicsUtils.h"

namespace qnlibs::graphics
{
CQNGDIPlusToken::CQNGDIPlusToken() : m_token(new (std::nothrow) ULONG_PTR(0))
{
    if (!m_token)
        return;
    // Version 1, no debug callback, external codecs; no background thread: the hook stands in for it.
    Gdiplus::GdiplusStartupInput input(nullptr, TRUE, FALSE);
    Gdiplus::GdiplusStartupOutput output;
    if (Gdiplus::GdiplusStartup(m_token, &input, &output) != Gdiplus::Ok)
    {
        *m_token = 0;
        return;
    }
    if (output.NotificationHook && output.NotificationUnhook && output.NotificationHook(&m_hookToken) == Gdiplus::Ok)
    {
        m_unhook = output.NotificationUnhook;
        m_hookThread = GetCurrentThreadId();
    }
}

CQNGDIPlusToken::~CQNGDIPlusToken()
{
    if (m_token && *m_token)
    {
        if (!m_unhook || GetCurrentThreadId() == m_hookThread)
        {
            if (m_unhook)
                m_unhook(m_hookToken);
            // Without a background thread there is nothing to wait for, also under the loader lock.
            Gdiplus::GdiplusShutdown(*m_token);
        }
        else
        {
            // Undoing the hook from here could wait for its thread. GDI+ stays started, and loaded,
            // since the hook may still call into it on that thread.
            HMODULE pinned = nullptr;
            GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_PIN, "gdiplus.dll", &pinned);
        }
    }
    delete m_token;
}

namespace
{
CQNGDIPlusToken* g_gdiplus = nullptr;
}

namespace detail
{
void ReleaseGDIPlus()
{
    delete g_gdiplus;
    g_gdiplus = nullptr;
}
} // namespace detail
} // namespace qnlibs::graphics

bool QNGUI_EnsureGDIPlus()
{
    using qnlibs::graphics::g_gdiplus;
    if (!g_gdiplus)
        g_gdiplus = new (std::nothrow) qnlibs::graphics::CQNGDIPlusToken;
    return g_gdiplus != nullptr;
}
