#include <windows.h>

#include <afxwin.h>

#include "QN_PerPixelAlphaWindow.h"

#include "QN_DIBBase.h"
#include "detail/GdiHandles.h"

BEGIN_MESSAGE_MAP(CQN_PerPixelAlphaWindow, CWnd)
    ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

CQN_PerPixelAlphaWindow::CQN_PerPixelAlphaWindow(CWnd* insertAfter) : CQN_LayeredWindow(insertAfter) {}

void CQN_PerPixelAlphaWindow::SetAlpha(short alpha)
{
    m_nAlpha = BYTE(alpha & 0xFF);
}

short CQN_PerPixelAlphaWindow::GetAlpha()
{
    return m_nAlpha;
}

void CQN_PerPixelAlphaWindow::SetColorKey(unsigned long key)
{
    m_crColorKey = key;
}

unsigned long CQN_PerPixelAlphaWindow::GetColorKey()
{
    return m_crColorKey;
}

void CQN_PerPixelAlphaWindow::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    // Hiding needs no new content; everything else (moving, sizing, showing) does.
    if (!lpwndpos || !(lpwndpos->flags & SWP_HIDEWINDOW))
        Repaint();
}

BOOL CQN_PerPixelAlphaWindow::UpdateLayered(CDC* screen, const POINT* dstPos, const SIZE* size, CDC* src,
                                            const POINT* srcPos, const BLENDFUNCTION* blend)
{
    if (!m_pfnUpdateLayeredWindow || !dstPos || !size || !src || !srcPos || !screen || !GetSafeHwnd())
        return FALSE;
    BLENDFUNCTION function = {AC_SRC_OVER, 0, m_nAlpha, AC_SRC_ALPHA};
    if (blend)
        function = *blend;
    POINT dst = *dstPos;
    SIZE extent = *size;
    POINT from = *srcPos;
    return m_pfnUpdateLayeredWindow(GetSafeHwnd(), screen->GetSafeHdc(), &dst, &extent, src->GetSafeHdc(), &from,
                                    COLORREF(ColorKey.Get()), &function, ULW_ALPHA);
}

void CQN_PerPixelAlphaWindow::Repaint()
{
    if (!GetSafeHwnd())
        return;
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    if (client.Width() <= 0 || client.Height() <= 0)
        return;
    // The layer holds the whole window, unless the window is larger than the screens together (a
    // size a host or a file gave it): then it holds the part on the screens, which the window
    // becomes, so that no picture is ever larger than what can be seen.
    CRect shown = window;
    const CRect screens(CPoint(::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN)),
                        CSize(::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN)));
    if (!screens.IsRectEmpty() && (window.Width() > screens.Width() || window.Height() > screens.Height()) &&
        !shown.IntersectRect(&window, &screens))
        return;

    CClientDC screen(nullptr);
    // The layer: a 32-bit DIB section of the shown size, all zeros (transparent black) to start.
    BITMAPINFO info = {};
    info.bmiHeader = qnlibs::graphics::detail::MakeHeader32(shown.Width(), shown.Height(), true);
    void* bits = nullptr;
    CBitmap layerBitmap;
    if (!layerBitmap.Attach(CreateDIBSection(screen.GetSafeHdc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0)) || !bits)
        return;
    CDC layer;
    if (!layer.CreateCompatibleDC(&screen))
        return;
    CBitmap* previous = layer.SelectObject(&layerBitmap);
    // The listeners draw in the window's client coordinates.
    layer.SetViewportOrg(window.left - shown.left, window.top - shown.top);

    // A listener may delete the window object or destroy its window: the paint then ends.
    bool useColorKey = false;
    if (!CListenerAccu<IQN_PerPixelAlphaWindowListener>::WalkListeners([&](IQN_PerPixelAlphaWindowListener* listener) {
            listener->qnppawOnPaintWithoutAlpha(&layer, client, useColorKey);
            return true;
        }) ||
        !m_hWnd)
    {
        layer.SelectObject(previous);
        return;
    }
    if (useColorKey)
    {
        // Pixels of the key colour become transparent, all others opaque; premultiplied as the
        // layered window expects.
        GdiFlush();
        qnlibs::graphics::AlphaFromColorKey32(&info, static_cast<BYTE*>(bits), 0, COLORREF(ColorKey.Get()), 255);
        qnlibs::graphics::PremultiplyAlpha32(&info, static_cast<BYTE*>(bits));
    }
    if (!CListenerAccu<IQN_PerPixelAlphaWindowListener>::WalkListeners([&](IQN_PerPixelAlphaWindowListener* listener) {
            listener->qnppawOnPaintAlpha(&layer, client);
            return true;
        }) ||
        !m_hWnd)
    {
        layer.SelectObject(previous);
        return;
    }
    GdiFlush();

    const POINT dstPos = {shown.left, shown.top};
    const SIZE size = {shown.Width(), shown.Height()};
    const POINT srcPos = {0, 0};
    UpdateLayered(&screen, &dstPos, &size, &layer, &srcPos);
    layer.SelectObject(previous);
}
