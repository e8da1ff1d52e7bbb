#include <windows.h>

#include <afxwin.h>

#include "QNDialogSupport.h"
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
