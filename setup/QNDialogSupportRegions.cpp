/*
 * Builds window regions from pixels: those matching a colour key within a tolerance are left out,
 * the rest are added. Each scan marks an OpaqueMask that counts from the scanned rectangle's
 * corner, and AddOpaqueRuns then adds the mask's runs to the region, shifted by that corner. The
 * two simple overloads add to whatever the region already holds. The overload with borders starts
 * the region afresh, draws the skin into a memory layer and passes that layer through the simple
 * ones.
 */
#include <windows.h>

#include <afxwin.h>

#include "QNDCLayer.h"
#include "QNDialogSupport.h"
#include "QNGUIGenericOptions.h"
#include "QN_DIB.h"
#include "detail/TransparencyRegion.h"

using qnlibs::dialogsupport::AddOpaqueRuns;
using qnlibs::dialogsupport::OpaqueMask;

namespace
{
// Runs are added to the caller's region; a region without a handle starts empty.
bool EnsureRegion(CRgn& region)
{
    return region.GetSafeHandle() != nullptr || region.CreateRectRgn(0, 0, 0, 0);
}

bool ScanImage(CRgn& region, const CQN_DIB& image, const CRect& rect, DWORD key, DWORD tolerance, bool rows)
{
    // Right and bottom are exclusive, so for an image 100 pixels wide a right edge of 100 passes
    // and 101 is refused. Without this test the row pointers below could leave the pixel data.
    if (image.IsEmpty() || rect.left < 0 || rect.top < 0 || rect.right > image.GetWidth() ||
        rect.bottom > image.GetHeight())
        return false;
    // Pixels are read as blue, green, red bytes; narrower pixels hold palette indices, not colours.
    const int bitsPerPixel = image.GetBitsPerPixel();
    if (bitsPerPixel != 24 && bitsPerPixel != 32)
        return false;
    if (!EnsureRegion(region))
        return false;
    const int bytesPerPixel = bitsPerPixel / 8;
    OpaqueMask mask(rect.Width(), rect.Height());
    // Mask row 0 is image row rect.top. The offset into a row is in bytes: a left edge of 10 skips
    // 30 bytes at 24 bits per pixel and 40 at 32.
    for (int y = 0; y < mask.height(); ++y)
        mask.MarkRow(y, image.GetLinePtr(rect.top + y) + static_cast<size_t>(rect.left) * bytesPerPixel, bytesPerPixel,
                     key, tolerance);
    return AddOpaqueRuns(static_cast<HRGN>(region.GetSafeHandle()), mask, rect.left, rect.top, rows);
}

bool ScanDC(CRgn& region, HDC dc, const CRect& rect, DWORD key, DWORD tolerance, bool rows)
{
    if (!EnsureRegion(region))
        return false;
    OpaqueMask mask(rect.Width(), rect.Height());
    for (int y = 0; y < mask.height(); ++y)
    {
        // This is the slower way, with one GDI call per pixel. GetPixel answers CLR_INVALID for a
        // point outside the clipping region, so the scanned part should lie inside it.
        for (int x = 0; x < mask.width(); ++x)
            mask.MarkPixel(x, y, GetPixel(dc, rect.left + x, rect.top + y), key, tolerance);
    }
    return AddOpaqueRuns(static_cast<HRGN>(region.GetSafeHandle()), mask, rect.left, rect.top, rows);
}
} // namespace

bool CQNDialogSupport::CreateTransparencyRegion(CRgn* region, CQN_DIB* image, const CRect& rect, DWORD key,
                                                DWORD tolerance, bool rows)
{
    if (region == nullptr || image == nullptr)
        return false;
    return ScanImage(*region, *image, rect, key, tolerance, rows);
}

bool CQNDialogSupport::CreateTransparencyRegion(CRgn* region, CDC* dc, const CRect& rect, DWORD key, DWORD tolerance,
                                                bool rows)
{
    if (region == nullptr || dc == nullptr || dc->GetSafeHdc() == nullptr)
        return false;
    return ScanDC(*region, dc->GetSafeHdc(), rect, key, tolerance, rows);
}

// On false the region may have no handle, or hold only the parts added so far, still in layer
// coordinates.
bool CQNDialogSupport::CreateTransparencyRegion(CRgn* region, const CRect& rect, const CRect& borders, CQN_DIB* image,
                                                const tagsQNGUIGenericOptions& options, DWORD key, DWORD tolerance)
{
    if (region == nullptr || image == nullptr)
        return false;
    // CreateRectRgnIndirect below needs a CRgn without a handle, and the borderless scan must not
    // add to an old shape.
    region->DeleteObject();

    // The skin is drawn at the layer's origin; the region lies where rect lies.
    const CRect local(0, 0, rect.Width(), rect.Height());
    CClientDC screen(nullptr);
    CQNDCLayer layer(screen.GetSafeHdc(), &local, false);
    HDC layerDC = layer.getMemHDC();
    if (layerDC == nullptr)
        return false;
    // What the skin leaves undrawn (colour-keyed parts, cells left out) counts as transparent.
    const COLORREF previousBackground = SetBkColor(layerDC, key & 0xFFFFFF);
    // With ETO_OPAQUE and no text, the call just fills the rectangle with the background colour.
    ExtTextOutA(layerDC, 0, 0, ETO_OPAQUE, &local, nullptr, 0, nullptr);
    SetBkColor(layerDC, previousBackground);

    const bool hasBorders = borders.left != 0 || borders.top != 0 || borders.right != 0 || borders.bottom != 0;
    const CRect inner(local.left + borders.left, local.top + borders.top, local.right - borders.right,
                      local.bottom - borders.bottom);
    // The skin is not drawn into the inner rectangle, whose pixels are never read. The clip stays
    // on during the scans, which is harmless to GetPixel because the border strips lie outside it.
    if (hasBorders)
        ExcludeClipRect(layerDC, inner.left, inner.top, inner.right, inner.bottom);
    image->DrawGenericStruct(CDC::FromHandle(layerDC), local, options);

    CQN_DIB content;
    // Direct access to the pixel rows needs a 32-bit layer whose content could be fetched;
    // otherwise the scan falls back to GetPixel on the layer.
    const bool useImage = layer.getBitsPerPixel() == 32 && layer.getContentAsDIB(content, 32);
    CDC* layerCDC = CDC::FromHandle(layerDC);
    auto scan = [&](const CRect& part, bool rows) {
        return useImage ? CreateTransparencyRegion(region, &content, part, key, tolerance, rows)
                        : CreateTransparencyRegion(region, layerCDC, part, key, tolerance, rows);
    };

    bool scanned = true;
    if (!hasBorders)
    {
        scanned = scan(local, true);
    }
    else
    {
        // The inner rectangle is opaque by definition; only the border strips are looked at.
        if (!region->CreateRectRgnIndirect(&inner))
            return false;
        // For a 100 by 50 rectangle with a left border of 5, this strip is 0,0 to 5,50. The
        // corners also belong to the top and bottom strips, and adding them twice changes nothing.
        // Each scan stands before the && so that one failed strip does not keep the next from
        // being scanned.
        if (borders.left != 0)
            scanned = scan(CRect(local.left, local.top, local.left + borders.left, local.bottom), false) && scanned;
        if (borders.right != 0)
            scanned = scan(CRect(local.right - borders.right, local.top, local.right, local.bottom), false) && scanned;
        if (borders.top != 0)
            scanned = scan(CRect(local.left, local.top, local.right, local.top + borders.top), true) && scanned;
        if (borders.bottom != 0)
            scanned =
                scan(CRect(local.left, local.bottom - borders.bottom, local.right, local.bottom), true) && scanned;
    }
    // With rect at 30,20 the layer's pixel 0,0 ends up at 30,20 in the region.
    if (scanned && region->GetSafeHandle() != nullptr)
        region->OffsetRgn(rect.left, rect.top);
    return scanned;
}
