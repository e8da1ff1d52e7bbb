// Fills a rectangle with a colour whose top byte is an alpha: blended over what the DC shows when
// the platform's blending is on and the alpha is not 255, solid otherwise. The one-pixel source the
// blend stretches is made once and kept, so painting many rows allocates nothing per row.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <memory>

#include "detail/GdiHandles.h"

namespace qnlibs::treelist::view
{
class CAlphaFill
{
  public:
    CAlphaFill() = default;
    CAlphaFill(const CAlphaFill&) = delete;
    CAlphaFill& operator=(const CAlphaFill&) = delete;
    ~CAlphaFill() = default;

    void Fill(HDC dc, const RECT& rect, DWORD color);

  private:
    bool Prepare();

    // Released in reverse: the selection, the DC, the bitmap.
    qnlibs::graphics::detail::CBitmapOwner m_bitmap;
    std::unique_ptr<qnlibs::graphics::detail::CMemoryDC> m_dc;
    std::unique_ptr<CSelectObject> m_selection;
    DWORD* m_pixel = nullptr;
};
} // namespace qnlibs::treelist::view
