// What the framed-panel, spin, picker, status-bar and tab tests share: the edit tests' host dialog and
// pictures, a read-back of a window's client area over a known fill, and the box of pixels that
// differ from that fill.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <cstring>
#include <functional>

#include "EditTestSupport.h"
#include "QnTestCapture.h"
#include "QnTestHeap.h"
#include "QnTestWindow.h"

#include <string>

namespace paneltest
{
using edittest::HostDialog;
using edittest::MakePicture;

constexpr uint32_t kFill = qntest::Rgb(1, 2, 3); // no control draws this colour

// The client area as the window draws it on WM_PRINTCLIENT over kFill.
inline qntest::Image32 Render(const CWnd& window)
{
    return qntest::RenderClient(window.m_hWnd, kFill);
}

// Rectangles and points as text, for comparisons whose failures should be readable.
inline std::string Text(const RECT& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}
inline std::string Text(const POINT& p)
{
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

// The smallest rectangle holding every pixel that is not the background; empty when there is none.
inline CRect InkBox(const qntest::Image32& image, uint32_t background = kFill)
{
    CRect box(image.width, image.height, 0, 0);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.rgb(x, y) != background)
                box.UnionRect(box, CRect(x, y, x + 1, y + 1));
    return box.IsRectEmpty() ? CRect(0, 0, 0, 0) : box;
}

// Runs `round` once to settle first uses, then `rounds` times, and expects the layer's GDI counts, the
// process's handles and the thread's windows where they were after the first; with heap, also the
// C runtime's busy bytes (within a page).
inline void ExpectRoundsLeaveNothing(const std::function<bool()>& round, int rounds, bool heap)
{
    ASSERT_TRUE(round());
    qntest::PumpMessages(0);
    const AFX_GDI_COUNTS gdi = AfxGetGdiObjectCounts();
    const DWORD handles = qntest::ProcessHandleCount();
    const int windows = qntest::ThreadWindowCount();
    const size_t bytes = qntest::BusyCrtHeapBytes();
    for (int i = 0; i < rounds; ++i)
        ASSERT_TRUE(round()) << i;
    qntest::PumpMessages(0);
    const AFX_GDI_COUNTS after = AfxGetGdiObjectCounts();
    EXPECT_EQ(0, std::memcmp(&gdi, &after, sizeof(gdi))) << "GDI objects of the layer";
    EXPECT_EQ(handles, qntest::ProcessHandleCount());
    EXPECT_EQ(windows, qntest::ThreadWindowCount());
    if (heap)
    {
        EXPECT_LE(qntest::BusyCrtHeapBytes(), bytes + 4096);
    }
}

// The default GUI font's description.
inline LOGFONTA GuiFont()
{
    LOGFONTA font = {};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    return font;
}
} // namespace paneltest
