/*
 * Paints one rectangle by stretching a single 32-bit pixel through the platform's alpha blend, and
 * falls back to an opaque fill when the alpha is 255, no blend function is available, Prepare
 * fails or the blend call fails. Prepare makes the pixel, its DC and the selection at first need;
 * Fill rewrites the pixel before each blend.
 */
#include "detail/QNTLCViewFill.h"

#include "QNGUIGraphicsUtils.h"

namespace qnlibs::treelist::view
{
bool CAlphaFill::Prepare()
{
    if (m_dc)
        return true;
    const BITMAPINFOHEADER header = qnlibs::graphics::detail::MakeHeader32(1, 1);
    void* bits = nullptr;
    m_bitmap.Reset(::CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits,
                                      nullptr, 0));
    if (!m_bitmap || !bits)
        return false;
    auto dc = std::make_unique<qnlibs::graphics::detail::CMemoryDC>(nullptr);
    if (!*dc)
        return false;
    // m_dc marks success, so it is set after both handles exist; a failed attempt is repeated at
    // the next blend.
    m_dc = std::move(dc);
    m_selection = std::make_unique<CSelectObject>(m_dc->get(), m_bitmap.get());
    m_pixel = static_cast<DWORD*>(bits);
    return true;
}

void CAlphaFill::Fill(HDC dc, const RECT& rect, DWORD color)
{
    if (!dc || rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    const BYTE alpha = static_cast<BYTE>(color >> 24);
    const COLORREF solid = color & 0xFFFFFF;
    QNGUI_PFNALPHABLEND blend = alpha != 255 ? QNGUI_GetProcAlphaBlend() : nullptr;
    if (blend && Prepare())
    {
        ::GdiFlush();
        *m_pixel = (DWORD(GetRValue(solid)) << 16) | (DWORD(GetGValue(solid)) << 8) | GetBValue(solid);
        // With a format of 0 the constant alpha alone sets the mix: 0x80FF0000 blends blue at 128
        // of 255.
        const BLENDFUNCTION function{AC_SRC_OVER, 0, alpha, 0};
        if (blend(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, m_dc->get(), 0, 0, 1, 1, function))
            return;
    }
    const COLORREF previous = ::SetBkColor(dc, solid);
    ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(dc, previous);
}
} // namespace qnlibs::treelist::view
