/*
 * Composes a line of text off screen from glyph pictures and copies it to the DC in one step. Load
 * must succeed first: it fills the width table and cuts one picture per code out of the strip.
 * DrawText then measures the text, prepares a surface of that size with the background, and lets
 * BlendGlyph scale and colour each glyph into it. Blending over a background also needs an earlier
 * CaptureBackground; without one the glyphs blend over white.
 */
#include <windows.h>

#include <afxwin.h>

#include "QNTexFontMapper.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "QNGUIUtils.h"
#include "detail/GdiHandles.h"

using qngui::text::detail::TexFontTable;
using qnlibs::graphics::detail::CGdiObjectOwner;
using qnlibs::graphics::detail::CMemoryDC;

namespace
{
// Opening the file is the test, so a file that exists but cannot be read counts as missing.
bool FileExists(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

// The whole file in text mode (line ends as "\n"); false when it cannot be opened or held.
bool ReadTextFile(const std::string& path, std::string& content)
{
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return false;
    bool ok = true;
    try
    {
        char chunk[4096];
        size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
            content.append(chunk, n);
        ok = !std::ferror(file);
    }
    catch (const std::bad_alloc&)
    {
        ok = false;
    }
    std::fclose(file);
    return ok;
}
} // namespace

// One slot per possible code lets a code index the glyphs directly, without subtracting the lowest
// one.
CQNTexFontMapper::CQNTexFontMapper() : m_glyphs(TexFontTable::kCodes), m_capture(0, 0, 0, 0) {}

CQNTexFontMapper::~CQNTexFontMapper() = default;

int CQNTexFontMapper::GetGlyphWidth(int code) const
{
    if (code < m_table.lowest || code > m_table.highest)
        return 0;
    return m_table.widths[code];
}

bool CQNTexFontMapper::Load(const char* name)
{
    if (!name || std::strlen(name) > kMaxNameLength)
        return false;
    const std::string base = name;
    std::string picture = base + ".bmp";
    if (!FileExists(picture))
    {
        picture = base + ".png";
        if (!FileExists(picture))
            return false;
    }
    // The description is named after the picture found, extension included: "title.png" goes with
    // "title.png.description.txt".
    std::string description;
    if (!ReadTextFile(picture + ".description.txt", description))
        return false;
    if (!qngui::text::detail::ReadTexFontDescription(description, m_table))
        return false;

    CQN_DIB strip;
    if (!strip.LoadGraphics(picture.c_str(), qnlibs::graphics::ePixelFormat32Premultiplied))
        return false;
    m_glyphHeight = strip.GetHeight();

    // The glyphs lie side by side from the left edge in code order, without gaps.
    long long x = 0;
    for (int code = m_table.lowest; code <= m_table.highest; ++code)
    {
        const int width = m_table.widths[code];
        // Each glyph must have a width and end inside the strip. In a strip 100 pixels wide,
        // widths of 60 and 50 fail at the second glyph, since 60 + 50 passes the edge.
        if (width <= 0 || x + width > strip.GetWidth())
            return false;
        const RECT cut = {LONG(x), 0, LONG(x + width), m_glyphHeight};
        if (!m_glyphs[size_t(code)].Create(&strip, &cut))
            return false;
        x += width;
    }
    // Set last, so a first load that fails at any step leaves DrawText and MeasureText refusing to
    // work, even if the table is already filled.
    m_loaded = true;
    return true;
}

bool CQNTexFontMapper::CaptureBackground(HDC dc, const CRect* rect)
{
    // Without a rectangle the earlier capture stays in use, and the call still counts as a
    // success.
    if (!rect)
        return true;
    m_layer(dc, rect);
    m_capture = *rect;
    return true;
}

int CQNTexFontMapper::ScaledWidth(int code, int height) const
{
    // Width follows height in proportion: a glyph 8 wide in a strip 20 high becomes 12 wide at
    // height 30. Callers must have ruled out a glyph height of zero. Rounding is done per glyph,
    // so the sum in MeasureText matches the pen steps in DrawText exactly.
    const float scaled = float(height) / float(m_glyphHeight) * float(m_table.widths[code]);
    return int(CQNGUIUtils::round(scaled));
}

int CQNTexFontMapper::MeasureText(const unsigned char* text, int length, int height) const
{
    if (!m_loaded || !text || m_glyphHeight <= 0)
        return 0;
    // Summed in 64 bits and capped at the end, so a very long text cannot wrap to a negative
    // width.
    long long total = 0;
    for (int i = 0; i < length; ++i)
        if (text[i] >= m_table.lowest && text[i] <= m_table.highest)
            total += ScaledWidth(text[i], height);
    return total > INT_MAX ? INT_MAX : int(total);
}

bool CQNTexFontMapper::DrawText(HDC dc, int x, int y, const unsigned char* text, int length, int height)
{
    if (!m_loaded || !dc || !text || length <= 0 || height <= 0 || m_glyphHeight <= 0)
        return false;
    const int total = MeasureText(text, length, height);

    CMemoryDC memory(dc);
    if (!memory)
        return false;
    // A text without a single drawable code has width 0, gets no bitmap and ends the call with
    // false.
    CGdiObjectOwner<HBITMAP> surface(total > 0 ? CreateCompatibleBitmap(dc, total, height) : nullptr);
    if (!surface)
        return false;
    // Declared after the bitmap and the memory DC so that it is destroyed before them; GDI does
    // not delete a bitmap that is still selected into a DC.
    CSelectObject selection(memory.get(), surface.get());

    // The glyphs read the captured pixels from one copy rather than pixel by pixel from the layer.
    CQN_DIB background;
    if (m_blend)
    {
        HDC target = memory.get();
        m_layer.bltLayerToDC(&target, &m_capture);
        // Asked for in 32 bits because BlendGlyph reads its rows as DWORDs.
        if (m_layer.IsInitialized())
            m_layer.getContentAsDIB(background, 32);
    }
    else
    {
        const RECT all = {0, 0, total, height};
        const COLORREF previous = SetBkColor(memory.get(), m_backgroundColor);
        // With ETO_OPAQUE and no characters this is a plain fill in the background colour, with no
        // brush to create and free.
        ExtTextOutA(memory.get(), 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr);
        SetBkColor(memory.get(), previous);
    }

    int pen = 0;
    for (int i = 0; i < length; ++i)
    {
        const int code = text[i];
        // Skips the same codes as MeasureText, so the pen ends exactly at the surface's width.
        if (code < m_table.lowest || code > m_table.highest)
            continue;
        const int width = ScaledWidth(code, height);
        BlendGlyph(memory.get(), m_glyphs[size_t(code)], pen, 0, width, height, background);
        pen += width;
    }

    BitBlt(dc, x, y, total, height, memory.get(), 0, 0, SRCCOPY);
    return true;
}

void CQNTexFontMapper::BlendGlyph(HDC dc, CQN_DIB& glyph, int gx, int gy, int w, int h, const CQN_DIB& background)
{
    // Scaling and colouring work on a copy; the stored glyph keeps its size and its darkness
    // values for the next draw. If the copy fails, the glyph is left out but the caller's pen
    // still advances, leaving a gap.
    CQN_DIB copy;
    const RECT full = {0, 0, glyph.GetWidth(), glyph.GetHeight()};
    if (!copy.Create(&glyph, &full, w, h, QNDIB_IMG_STRETCH, eStretchSuper))
        return;
    // Pictures with a colour table are blended as 24-bit colour.
    if (copy.GetBitsPerPixel() < 24 && !copy.ConvertBitCount(24))
        return;
    const int bitCount = copy.GetBitsPerPixel();
    if (bitCount != 24 && bitCount != 32)
        return;
    const int step = bitCount / 8;

    // Background of every pixel: a row of the capture when blending over it (white outside the
    // capture, as the platform answers for pixels it does not have), else the background colour.
    const int captureWidth = background.IsEmpty() ? 0 : background.GetWidth();
    const float textRed = GetRValue(m_textColor);
    const float textGreen = GetGValue(m_textColor);
    const float textBlue = GetBValue(m_textColor);
    for (int r = 0; r < h; ++r)
    {
        BYTE* line = copy.GetLinePtr(r);
        if (!line)
            continue;
        const DWORD* backgroundRow =
            m_blend && captureWidth > 0 ? reinterpret_cast<const DWORD*>(background.GetLinePtr(gy + r)) : nullptr;
        for (int k = 0; k < w; ++k)
        {
            BYTE* pixel = line + size_t(k) * size_t(step);
            COLORREF under = m_backgroundColor;
            if (m_blend)
            {
                const int bx = gx + k;
                const DWORD captive = backgroundRow && bx >= 0 && bx < captureWidth ? backgroundRow[bx] : 0xFFFFFF;
                // A 32-bit DIB pixel holds red in bits 16 to 23, a COLORREF in bits 0 to 7, so the
                // channels are regrouped: 0xFF8000 becomes RGB(255, 128, 0).
                under = RGB((captive >> 16) & 0xFF, (captive >> 8) & 0xFF, captive & 0xFF);
            }
            const BYTE blue = pixel[0];
            const BYTE green = pixel[1];
            const BYTE red = pixel[2];
            // White needs its own branch: with the divisor 256 its luminance is only 255/256, and
            // the formula below would mix a trace of the text colour into the background.
            if (red == 255 && green == 255 && blue == 255)
            {
                pixel[0] = GetBValue(under);
                pixel[1] = GetGValue(under);
                pixel[2] = GetRValue(under);
            }
            else
            {
                // Coverage from the luminance; the divisor is 256, so black covers fully.
                const double luminance =
                    red * 0.2989 * 0.00390625 + green * 0.5866 * 0.00390625 + blue * 0.1145 * 0.00390625;
                // The three weights add up to 1, so a grey of 128 gives luminance 0.5 and coverage
                // 0.5. Black text over a background channel of 200 then yields about 100; the
                // conversion to BYTE cuts off the fraction.
                const float m = 1.0f - float(luminance);
                const float keep = 1.0f - m;
                pixel[0] = BYTE(float(GetBValue(under)) * keep + textBlue * m);
                pixel[1] = BYTE(float(GetGValue(under)) * keep + textGreen * m);
                pixel[2] = BYTE(float(GetRValue(under)) * keep + textRed * m);
            }
            // The result is final colour: a 32-bit copy is drawn opaque.
            if (step == 4)
                pixel[3] = 255;
        }
    }

    const BITMAPINFO* info = copy.GetBitmapInfo();
    StretchDIBits(dc, gx, gy, w, h, 0, 0, w, h, copy.GetBits(), info, DIB_RGB_COLORS, SRCCOPY);
}
