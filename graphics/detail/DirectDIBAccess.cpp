/*
 * Turns a rectangle of a DC into a pointer to its top-left pixel and a signed row stride, so that
 * a caller can walk the bitmap's memory downwards whichever way it is stored. OpenDIBArea turns
 * away DCs and bitmaps that do not fit, then has WhichHolds compare the two memory rows that could
 * hold a probe pixel. The caller's area is written only after every check has passed.
 */
#include <windows.h>

#include "DirectDIBAccess.h"

namespace qnlibs::graphics::detail
{
namespace
{
// Red moves from bits 16 to 23 down to the lowest byte and alpha is dropped: 0xFF102030 becomes
// 0x00302010.
COLORREF ColorOf(uint32_t pixel)
{
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

// Which of two candidate places holds the DC's pixel at `logical`: 1 the first, 2 the second, 0
// when that cannot be told.
int WhichHolds(HDC dc, POINT logical, uint32_t* first, uint32_t* second)
{
    // GDI batches its drawing, so pending calls must reach the bitmap before its memory is read
    // directly.
    GdiFlush();
    const COLORREF seen = GetPixel(dc, logical.x, logical.y);
    const bool inFirst = seen != CLR_INVALID && ColorOf(*first) == seen;
    const bool inSecond = seen != CLR_INVALID && ColorOf(*second) == seen;
    if (inFirst != inSecond)
        return inFirst ? 1 : 2;
    // Both places match or neither does, so the colour settles nothing; the copies show which
    // place the inversion reaches.
    const uint32_t firstBefore = *first, secondBefore = *second;
    if (!PatBlt(dc, logical.x, logical.y, 1, 1, DSTINVERT))
        return 0;
    GdiFlush();
    const bool firstChanged = *first != firstBefore, secondChanged = *second != secondBefore;
    PatBlt(dc, logical.x, logical.y, 1, 1, DSTINVERT);
    GdiFlush();
    return firstChanged == secondChanged ? 0 : firstChanged ? 1 : 2;
}
} // namespace

bool OpenDIBArea(HDC dc, int x, int y, int w, int h, bool unclipped, SDIBArea& area)
{
    if (!dc || w <= 0 || h <= 0 || GetGraphicsMode(dc) != GM_COMPATIBLE || GetMapMode(dc) != MM_TEXT ||
        GetLayout(dc) != 0)
        return false;
    HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    DIBSECTION section = {};
    // For a bitmap that is not a DIB section GetObject returns only the size of a BITMAP, which
    // fails this test.
    if (!bitmap || GetObject(bitmap, sizeof(section), &section) != sizeof(section))
        return false;
    const BITMAPINFOHEADER& header = section.dsBmih;
    const bool plainMasks =
        header.biCompression == BI_RGB || (header.biCompression == BI_BITFIELDS && section.dsBitfields[0] == 0xFF0000 &&
                                           section.dsBitfields[1] == 0xFF00 && section.dsBitfields[2] == 0xFF);
    if (section.dsBm.bmBitsPixel != 32 || !section.dsBm.bmBits || !plainMasks)
        return false;
    RECT box;
    // The clip box is in logical units, so it is compared before LPtoDP converts the corner.
    if (unclipped && (GetClipBox(dc, &box) != SIMPLEREGION || x < box.left || y < box.top || x + w > box.right ||
                      y + h > box.bottom))
        return false;
    POINT device = {x, y};
    const int width = section.dsBm.bmWidth, height = section.dsBm.bmHeight;
    if (!LPtoDP(dc, &device, 1) || device.x < 0 || device.y < 0 || device.x + w > width || device.y + h > height)
        return false;

    uint8_t* bits = static_cast<uint8_t*>(section.dsBm.bmBits);
    const ptrdiff_t rowBytes = section.dsBm.bmWidthBytes;
    POINT probe = {x, y};
    int row = device.y;
    // The middle row of an odd height is the same row both ways: look one row further down. An
    // area that is only that row reads the same bytes in either order.
    if (row == height - 1 - row && h > 1)
    {
        ++probe.y;
        ++row;
    }
    int order = 1;
    if (row != height - 1 - row)
        order = WhichHolds(dc, probe, reinterpret_cast<uint32_t*>(bits + row * rowBytes) + device.x,
                           reinterpret_cast<uint32_t*>(bits + (height - 1 - row) * rowBytes) + device.x);
    if (order == 0)
        return false;
    area.bitmap = bitmap;
    area.device = device;
    area.stride = order == 1 ? rowBytes : -rowBytes;
    // With height 10 and device.y 2, a bottom-up area starts at memory row 7 and steps backwards.
    area.top = (order == 1 ? bits + device.y * rowBytes : bits + (height - 1 - device.y) * rowBytes) + 4 * device.x;
    return true;
}
} // namespace qnlibs::graphics::detail
