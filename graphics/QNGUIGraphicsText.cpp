/*
 * Draws text in a colour with alpha, in two independent ways. One renders the text in white on an
 * off-screen layer the size of the rectangle, turns the grey levels into the alpha of the wanted
 * colour and blends the result onto the target. The other hands the string to GDI+ under a turned
 * and shifted world transform, with each GDI+ object held by a small owner that deletes it on
 * leaving the function. Both check their arguments before they create anything.
 */
#include <windows.h>

#include <afxwin.h>

#include <gdiplus.h>
#include <string>

#include "QNDCLayer.h"
#include "QNGUIGraphicsUtils.h"
#include "QN_DIB.h"
#include "detail/GdiHandles.h"

namespace
{
namespace flat = Gdiplus::DllExports;

// Owns one GDI+ object of the flat API and deletes it with its own function.
template <class T, Gdiplus::GpStatus(WINGDIPAPI* Delete)(T*)> class CGdipObject
{
  public:
    CGdipObject() = default;
    ~CGdipObject()
    {
        // The object stays null when its creation failed, and then there is nothing to delete.
        if (m_object)
            Delete(m_object);
    }
    // A copy would delete the same object a second time.
    CGdipObject(const CGdipObject&) = delete;
    CGdipObject& operator=(const CGdipObject&) = delete;

    // Overwrites the pointer without deleting what it held, so use it once, on an empty owner.
    T** out() { return &m_object; }
    T* get() const { return m_object; }

  private:
    T* m_object = nullptr;
};

// Keeps the low byte and does not clamp: 255 stays 255, 256 becomes 0 and -1 becomes 255.
BYTE Low(short component)
{
    return BYTE(component & 0xFF);
}

std::wstring Widen(const char* text)
{
    // With -1 the length counts the terminating zero, so "AB" gives 3 and the result holds that
    // zero as its last character; read it through c_str().
    const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (length <= 0)
        return std::wstring();
    std::wstring wide(size_t(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
    return wide;
}
} // namespace

bool QNGUI_DrawAlphaText(CDC* dc, const char* text, RECT* rect, const void*, CFont* font, UINT format,
                         const RGBAColor<short>* color)
{
    if (!dc || !dc->GetSafeHdc() || !text || !*text || !rect || IsRectEmpty(rect) || !font || !color)
        return false;
    const int width = rect->right - rect->left, height = rect->bottom - rect->top;
    BITMAPINFOHEADER header = qnlibs::graphics::detail::MakeHeader32(width, height, true);
    CQNDCLayer layer(dc->GetSafeHdc(), &header);
    HDC layerDC = layer.getMemHDC();
    if (!layerDC)
        return false;
    {
        // White text on the layer's black: the grey is the coverage.
        qnlibs::graphics::detail::CSavedDC saved(layerDC);
        SetBkMode(layerDC, TRANSPARENT);
        SelectObject(layerDC, font->GetSafeHandle());
        SetTextColor(layerDC, RGB(255, 255, 255));
        // The layer holds just the rectangle, so the text is laid out from 0, 0; the rectangle's
        // position comes in at the final blend.
        RECT area = {0, 0, width, height};
        DrawTextA(layerDC, text, -1, &area, format);
    }
    CQN_DIB coverage;
    if (!layer.getContentAsDIB(coverage, 32))
        return false;
    qnlibs::graphics::AlphaFromGrayLevel32(coverage.GetBitmapInfo(), coverage.GetBits(), *color);
    // The per-pixel blend expects colours already multiplied by their alpha, so this has to follow
    // the step that sets the alpha.
    coverage.PremultiplyAlpha();
    coverage.DrawPerPixelAlpha(dc, rect->left, rect->top, width, height, 0, 0, width, height, 255);
    return true;
}

bool QNGUI_DrawRotatedText(CDC* dc, const char* text, const CRect* rect, const void*, CFont* font, int angle,
                           const RGBAColor<short>* color)
{
    if (!dc || !dc->GetSafeHdc() || !text || !rect || !font || !color)
        return false;
    // The flat GDI+ calls below work only once the library has been started.
    QNGUI_EnsureGDIPlus();
    const Gdiplus::RectF layout(Gdiplus::REAL(rect->left), Gdiplus::REAL(rect->top), Gdiplus::REAL(rect->Width()),
                                Gdiplus::REAL(rect->Height()));
    // Packs the bytes as alpha, red, green, blue: 128, 255, 0, 16 becomes 0x80FF0010.
    const Gdiplus::ARGB argb = (Gdiplus::ARGB(Low(color->a)) << 24) | (Gdiplus::ARGB(Low(color->r)) << 16) |
                               (Gdiplus::ARGB(Low(color->g)) << 8) | Gdiplus::ARGB(Low(color->b));

    CGdipObject<Gdiplus::GpBrush, flat::GdipDeleteBrush> brush;
    CGdipObject<Gdiplus::GpFont, flat::GdipDeleteFont> gdipFont;
    CGdipObject<Gdiplus::GpStringFormat, flat::GdipDeleteStringFormat> stringFormat;
    // Declared last, so it is deleted first, before the brush, font and format it draws with.
    CGdipObject<Gdiplus::GpGraphics, flat::GdipDeleteGraphics> graphics;
    LOGFONTA logFont = {};
    Gdiplus::GpSolidFill* fill = nullptr;
    // The call wants a pointer to a solid fill, which the owner of the general brush type cannot
    // offer, hence the detour through a local.
    flat::GdipCreateSolidFill(argb, &fill);
    *brush.out() = fill;
    if (font->GetObject(sizeof(logFont), &logFont))
        flat::GdipCreateFontFromLogfontA(dc->GetSafeHdc(), &logFont, gdipFont.out());
    Gdiplus::GpStringFormat* typographic = nullptr; // owned by GDI+
    // The generic format is shared, so a clone is changed instead; setting the prefix on the
    // original would affect its other users.
    if (flat::GdipStringFormatGetGenericTypographic(&typographic) == Gdiplus::Ok)
        flat::GdipCloneStringFormat(typographic, stringFormat.out());
    // An ampersand is drawn as a character instead of underlining the next one.
    if (stringFormat.get())
        flat::GdipSetStringFormatHotkeyPrefix(stringFormat.get(), Gdiplus::HotkeyPrefixNone);
    flat::GdipCreateFromHDC(dc->GetSafeHdc(), graphics.out());
    if (graphics.get())
    {
        flat::GdipSetTextRenderingHint(graphics.get(), Gdiplus::TextRenderingHintAntiAliasGridFit);
        flat::GdipSetInterpolationMode(graphics.get(), Gdiplus::InterpolationModeHighQualityBicubic);
        // Both steps are prepended, so the later one acts first on a point: it is shifted, then
        // turned about the origin. With width 100, angle 90 and a layout at 0, 0, the top-left
        // corner moves to (-50, 0) and then to (0, -50). Swapping the calls would shift along the
        // unturned axis.
        flat::GdipRotateWorldTransform(graphics.get(), Gdiplus::REAL(angle), Gdiplus::MatrixOrderPrepend);
        flat::GdipTranslateWorldTransform(graphics.get(), -layout.Width / 2, 0, Gdiplus::MatrixOrderPrepend);
        const std::wstring wide = Widen(text);
        flat::GdipDrawString(graphics.get(), wide.c_str(), -1, gdipFont.get(), &layout, stringFormat.get(),
                             brush.get());
    }
    return true;
}
