#include <windows.h>

#include <afxwin.h>

#include "GDIRenderTarget.h"

#include "QNGUIGraphicsUtils.h"
#include "RGBAColor.h"
#include "detail/GdiHandles.h"

using qnlibs::graphics::detail::CGdiObjectOwner;

GDIRenderTarget::GDIRenderTarget(HDC dc, bool alphaText) : m_dc(dc), m_alphaText(alphaText) {}

void GDIRenderTarget::FillRect(int left, int top, int right, int bottom, BYTE red, BYTE green, BYTE blue)
{
    if (!m_dc)
        return;
    // What FillSolidRect does: an opaque, empty ExtTextOut in the background colour.
    RECT rect = {left, top, right, bottom};
    COLORREF previous = SetBkColor(m_dc, RGB(red, green, blue));
    ExtTextOutA(m_dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    SetBkColor(m_dc, previous);
}

SIZE GDIRenderTarget::DrawText(const std::string& text, const EntityFormat& format, RECT& rect, int& descent,
                               UINT flags)
{
    if (!m_dc)
        return SIZE{rect.right - rect.left, rect.bottom - rect.top};
    CGdiObjectOwner<HFONT> font(CreateFontA(format.height, format.width, format.escapement, format.orientation,
                                            format.weight, format.italic, format.underline, format.strikeOut,
                                            format.charSet, format.outPrecision, format.clipPrecision, format.quality,
                                            format.pitchAndFamily, format.faceName.c_str()));
    CSelectObject selection(m_dc, font.get());
    TEXTMETRICA metrics = {};
    if (GetTextMetricsA(m_dc, &metrics))
        descent = metrics.tmDescent;
    SetBkMode(m_dc, TRANSPARENT);
    UINT drawFlags = flags | DT_NOPREFIX;
    if (!m_alphaText || (flags & DT_CALCRECT))
    {
        SetTextColor(m_dc, format.GetColor());
        ::DrawTextA(m_dc, text.c_str(), int(text.size()), &rect, drawFlags);
    }
    else
    {
        DrawAlphaText(text, rect, font.get(), drawFlags, format);
    }
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

void GDIRenderTarget::DrawAlphaText(const std::string& text, RECT& rect, HFONT font, UINT flags,
                                    const EntityFormat& format)
{
    const RGBAColor<short> color(format.red, format.green, format.blue, 255);
    QNGUI_DrawAlphaText(CDC::FromHandle(m_dc), text.c_str(), &rect, nullptr, CFont::FromHandle(font), flags, &color);
}
