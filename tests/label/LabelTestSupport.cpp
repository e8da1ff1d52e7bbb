/*
 * Builds pictures and icons in memory, draws labels into such pictures and answers questions about
 * the result. The picture makers share Put, which writes one pixel in the DIB's own byte order.
 * DrawLabel runs a drawer on a render context without a window, while RenderLabel goes through a
 * label's window. Both return an Image32, which CountColor and BoundsOf then search for an exact
 * colour.
 */
#include <windows.h>

#include <afxwin.h>

#include "LabelTestSupport.h"

#include <algorithm>
#include <cstring>

#include "QNControlRC.h"
#include "QnTestCapture.h"

namespace labeltest
{
namespace
{
// The bytes are blue, green, red and, at 32 bits, alpha. At 24 bits x = 5 starts at byte 5 * 24 /
// 8 = 15. Coordinates are not checked, so callers must stay inside the picture.
void Put(CQN_DIB& dib, int x, int y, COLORREF color, BYTE alpha)
{
    BYTE* p = dib.GetLinePtr(y) + x * dib.GetBitsPerPixel() / 8;
    p[0] = GetBValue(color);
    p[1] = GetGValue(color);
    p[2] = GetRValue(color);
    if (dib.GetBitsPerPixel() == 32)
        p[3] = alpha;
}
} // namespace

void MakeSheet(CQN_DIB& dib, int width, int height, COLORREF fill)
{
    dib.Create(width, height, 24, 0);
    PaintSheet(dib, RECT{0, 0, width, height}, fill);
}

// The record points to the sheet and holds no copy, so the sheet must live as long as the record
// is used.
tagsQNSInitProperties GeneratedRecord(const CRect& rect, CQN_DIB& sheet)
{
    tagsQNSInitProperties record;
    record.options = QNS_OPT_CREATE | QNS_OPT_INIT | QNS_OPT_PREGENERICSTRUCT;
    record.style = WS_CHILD | WS_VISIBLE;
    record.rect = rect;
    record.flags = QNS_GENERIC_GRAPHICS;
    record.genericOptions.type = QNS_GENERIC_GENERATE;
    record.genericOptions.borders = RECT{4, 4, 4, 4};
    record.genericOptions.center = QNDIB_IMG_STRETCH;
    record.dib = &sheet;
    record.dibPlacement = RECT{0, 0, sheet.GetWidth(), sheet.GetHeight()};
    return record;
}

void PaintSheet(CQN_DIB& dib, const RECT& rect, COLORREF color)
{
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            Put(dib, x, y, color, 255);
}

void MakePremultiplied(CQN_DIB& dib, int width, int height, COLORREF color, BYTE alpha)
{
    dib.Create(width, height, 32, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            Put(dib, x, y, color, alpha);
    // Put wrote the plain colour, so the multiplication by alpha is done once, after the last
    // pixel.
    dib.PremultiplyAlpha();
}

SolidIcon::SolidIcon(COLORREF color)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 32;
    info.bmiHeader.biHeight = -32;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = ::GetDC(nullptr);
    HBITMAP colour = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ::ReleaseDC(nullptr, screen);
    if (colour && bits)
    {
        auto* px = static_cast<uint32_t*>(bits);
        std::fill(px, px + 32 * 32, 0xFF000000u | qntest::FromColorRef(color));
    }
    const BYTE maskBits[32 * 4] = {}; // all 0: every pixel drawn
    HBITMAP mask = ::CreateBitmap(32, 32, 1, 1, maskBits);
    ICONINFO icon = {TRUE, 0, 0, mask, colour};
    // CreateIconIndirect copies both bitmaps, so they are deleted right after it and the icon
    // handle is all that remains to be owned.
    m_icon = ::CreateIconIndirect(&icon);
    ::DeleteObject(mask);
    ::DeleteObject(colour);
}

SolidIcon::~SolidIcon()
{
    if (m_icon)
        ::DestroyIcon(m_icon);
}

int CountColor(const Image32& image, COLORREF color, const RECT& r)
{
    const uint32_t want = qntest::FromColorRef(color);
    int n = 0;
    // Clipping lets r reach outside the picture: with a width of 10, r from -5 to 20 visits x = 0
    // to 9.
    for (int y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, image.height); ++y)
        for (int x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, image.width); ++x)
            n += image.rgb(x, y) == want ? 1 : 0;
    return n;
}

CRect BoundsOf(const Image32& image, COLORREF color)
{
    const uint32_t want = qntest::FromColorRef(color);
    // Starts inside out so that the first hit sets all four edges: in a picture 20 wide, a pixel
    // at x = 7 gives left min(20, 7) = 7 and right max(0, 8) = 8.
    CRect found(image.width, image.height, 0, 0);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.rgb(x, y) == want)
            {
                found.left = std::min<LONG>(found.left, x);
                found.top = std::min<LONG>(found.top, y);
                found.right = std::max<LONG>(found.right, x + 1);
                found.bottom = std::max<LONG>(found.bottom, y + 1);
            }
    // Without a hit the rectangle is still inside out; this turns it into all zeros.
    if (found.IsRectEmpty())
        found.SetRectEmpty();
    return found;
}

SIZE Measure(const LOGFONTA& font, const char* text)
{
    qntest::TestDib dib(4, 4);
    HFONT made = ::CreateFontIndirectA(&font);
    HGDIOBJ old = ::SelectObject(dib.dc(), made);
    SIZE extent = {0, 0};
    ::GetTextExtentPoint32A(dib.dc(), text, static_cast<int>(std::strlen(text)), &extent);
    ::SelectObject(dib.dc(), old);
    ::DeleteObject(made);
    return extent;
}

Image32 DrawLabel(CQN_StaticGUIBase& drawer, CQN_ControlBase& control, bool disabled, uint32_t fill, bool buffered)
{
    // A new context holds nothing: the drawer must draw, whatever it drew before.
    drawer.InvalidateVisualRepresentation(&control);
    const CQNSize<int> size = control.Size.Get();
    qntest::TestDib dib(size.cx, size.cy, fill);
    CQNControlRC rc;
    rc.Size = size;
    // Unbuffered drawing goes straight to the target. Buffered pixels reach it through the Blt
    // after EndDrawing.
    if (!buffered)
        rc.Flags = CQNControlRC::ModeVirtualBlitting;
    CDC* target = CDC::FromHandle(dib.dc());
    rc.BeginDrawing(target);
    if (disabled)
        drawer.DrawDisabled(&rc, &control);
    else
        drawer.DrawStandard(&rc, &control);
    rc.EndDrawing();
    if (buffered)
    {
        const CRect all(0, 0, size.cx, size.cy);
        rc.Blt(target, &all, IQNMemoryRC::BltCopy);
    }
    return dib.Read();
}

Image32 RenderLabel(CQN_Static& label, uint32_t fill)
{
    return qntest::RenderClient(label.GetSafeHwnd(), fill);
}
} // namespace labeltest
