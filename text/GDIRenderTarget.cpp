#include <windows.h>

#include <afxwin.h>

#include "GDIRenderTarget.h"

#include <map>
#include <string>
#include <tuple>

#include "QNGUIGraphicsUtils.h"
#include "RGBAColor.h"
#include "detail/GdiHandles.h"

using qnlibs::graphics::detail::CFontOwner;

// The fonts of the formats met so far, each with its descent and the sizes measured in it. Bounded,
// so that a caption of many formats or words makes fonts and measures again rather than holding
// hundreds of GDI objects or megabytes of sizes.
struct GDIRenderTarget::Fonts
{
    static constexpr size_t kMaxFonts = 32;
    static constexpr size_t kMaxMeasured = 16384;

    // Formats that differ only in colour share one font.
    struct SameFont
    {
        static auto Fields(const EntityFormat& f)
        {
            return std::tie(f.height, f.width, f.escapement, f.orientation, f.weight, f.italic, f.underline,
                            f.strikeOut, f.charSet, f.outPrecision, f.clipPrecision, f.quality, f.pitchAndFamily,
                            f.faceName);
        }
        bool operator()(const EntityFormat& a, const EntityFormat& b) const { return Fields(a) < Fields(b); }
    };
    // A measuring call: the text, the flags and the rectangle it starts from.
    using Call = std::tuple<std::string, UINT, LONG, LONG, LONG, LONG>;
    struct Font
    {
        CFontOwner handle;
        bool hasMetrics = false;
        int descent = 0;
        std::map<Call, RECT> measured;
    };

    // The format's font, made and selected into dc once to read its metrics.
    Font& Of(HDC dc, const EntityFormat& format)
    {
        auto found = fonts.find(format);
        if (found != fonts.end())
            return found->second;
        if (fonts.size() >= kMaxFonts)
        {
            fonts.clear();
            measuredCount = 0;
        }
        Font& font = fonts[format];
        font.handle.Reset(CreateFontA(format.height, format.width, format.escapement, format.orientation, format.weight,
                                      format.italic, format.underline, format.strikeOut, format.charSet,
                                      format.outPrecision, format.clipPrecision, format.quality, format.pitchAndFamily,
                                      format.faceName.c_str()));
        CSelectObject selection(dc, font.handle.get());
        TEXTMETRICA metrics = {};
        font.hasMetrics = GetTextMetricsA(dc, &metrics) != FALSE;
        font.descent = metrics.tmDescent;
        return font;
    }

    // DrawText with DT_CALCRECT in the font, or what it answered before for the same call.
    void Measure(HDC dc, Font& font, const std::string& text, RECT& rect, UINT flags)
    {
        Call call(text, flags, rect.left, rect.top, rect.right, rect.bottom);
        auto found = font.measured.find(call);
        if (found != font.measured.end())
        {
            rect = found->second;
            return;
        }
        {
            CSelectObject selection(dc, font.handle.get());
            ::DrawTextA(dc, text.c_str(), int(text.size()), &rect, flags);
        }
        if (measuredCount >= kMaxMeasured)
        {
            for (auto& other : fonts)
                other.second.measured.clear();
            measuredCount = 0;
        }
        font.measured.emplace(std::move(call), rect);
        ++measuredCount;
    }

    std::map<EntityFormat, Font, SameFont> fonts;
    size_t measuredCount = 0;
};

GDIRenderTarget::GDIRenderTarget(HDC dc, bool alphaText) : m_dc(dc), m_alphaText(alphaText), m_fonts(new Fonts()) {}

GDIRenderTarget::~GDIRenderTarget() = default;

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
    Fonts::Font& font = m_fonts->Of(m_dc, format);
    if (font.hasMetrics)
        descent = font.descent;
    SetBkMode(m_dc, TRANSPARENT);
    UINT drawFlags = flags | DT_NOPREFIX;
    if (!m_alphaText || (flags & DT_CALCRECT))
    {
        SetTextColor(m_dc, format.GetColor());
        if (flags & DT_CALCRECT)
        {
            m_fonts->Measure(m_dc, font, text, rect, drawFlags);
        }
        else if (LeavesInk(text, format, rect, drawFlags))
        {
            CSelectObject selection(m_dc, font.handle.get());
            ::DrawTextA(m_dc, text.c_str(), int(text.size()), &rect, drawFlags);
        }
    }
    else if (LeavesInk(text, format, rect, drawFlags))
    {
        DrawAlphaText(text, rect, font.handle.get(), drawFlags, format);
    }
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

bool GDIRenderTarget::LeavesInk(const std::string& text, const EntityFormat& format, const RECT& rect, UINT flags) const
{
    // Spaces have no glyphs: only an underline or a strike-out line shows them.
    if (!format.underline && !format.strikeOut && text.find_first_not_of(' ') == std::string::npos)
        return false;
    if (flags & DT_NOCLIP)
        return true;
    // Text is cut to its rectangle, and what lies outside the clip box does not show.
    RECT clip = {}, common = {};
    const int region = GetClipBox(m_dc, &clip);
    return region == ERROR || (region != NULLREGION && IntersectRect(&common, &rect, &clip));
}

void GDIRenderTarget::DrawAlphaText(const std::string& text, RECT& rect, HFONT font, UINT flags,
                                    const EntityFormat& format)
{
    const RGBAColor<short> color(format.red, format.green, format.blue, 255);
    QNGUI_DrawAlphaText(CDC::FromHandle(m_dc), text.c_str(), &rect, nullptr, CFont::FromHandle(font), flags, &color);
}
