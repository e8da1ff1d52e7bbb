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
    Gdiplus::GdiplusStartupInput input; // version 1, no debug callback, background thread, codecs
    if (Gdiplus::GdiplusStartup(m_token, &input, nullptr) != Gdiplus::Ok)
        *m_token = 0;
}

CQNGDIPlusToken::~CQNGDIPlusToken()
{
    if (m_token && *m_token)
        Gdiplus::GdiplusShutdown(*m_token);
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
