// Writing the sample skin's files.
#include <windows.h>

#include "QnSampleSkin.h"

#include <cstdio>
#include <string>
#include <vector>

#include "QnSampleSkinLayout.h"
#include "QnSampleSkinPictures.h"

namespace qnsample
{
namespace
{
// Binary mode keeps each newline a single byte. The file is closed whether or not the write
// succeeded, and an error on closing counts as a failure.
bool WriteText(const std::string& path, const std::string& text)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

// The glyphs of codes 32 to 126 side by side, black on white, and their widths.
struct SGlyphStrip
{
    // One entry per code, found at code - 32, so 95 entries in all.
    std::vector<int> widths;
    int height = 0;
    // Stays empty when the bitmap could not be made, which is how WriteBitmapFont notices the
    // failure.
    std::vector<DWORD> pixels; // top-down, 0x00RRGGBB
};

// Works in two passes, because the bitmap's width must be known before it is created: the first
// adds up the glyph widths, the second draws each glyph at the sum of those before it.
SGlyphStrip DrawGlyphs(const char* face, int height, int weight)
{
    SGlyphStrip strip;
    strip.height = height + 4;
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    ::ReleaseDC(nullptr, screen);
    // A negative height asks for the character height without internal leading. Smoothing is
    // turned off so that the glyphs come out in plain black on white.
    HFONT font = ::CreateFontA(-height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0, face);
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    int total = 0;
    for (int code = 32; code <= 126; ++code)
    {
        const char ch = static_cast<char>(code);
        SIZE size = {};
        ::GetTextExtentPoint32A(dc, &ch, 1, &size);
        // A width of at least 1 gives every code a column of its own in the strip.
        strip.widths.push_back(size.cx > 0 ? size.cx : 1);
        total += strip.widths.back();
    }
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = total;
    // The negative height makes the rows top-down, the order in which the pixels are copied and
    // later read.
    info.bmiHeader.biHeight = -strip.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP section = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (section && bits)
    {
        HGDIOBJ old = ::SelectObject(dc, section);
        RECT all = {0, 0, total, strip.height};
        ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, RGB(0, 0, 0));
        int x = 0;
        for (int code = 32; code <= 126; ++code)
        {
            const char ch = static_cast<char>(code);
            ::TextOutA(dc, x, 1, &ch, 1);
            x += strip.widths[size_t(code - 32)];
        }
        ::GdiFlush();
        // GDI may hold drawing calls back, so the bits are read only after the flush. They belong
        // to the bitmap and must be copied before it is deleted.
        const auto* pixels = static_cast<const DWORD*>(bits);
        strip.pixels.assign(pixels, pixels + size_t(total) * strip.height);
        ::SelectObject(dc, old);
    }
    if (section)
        ::DeleteObject(section);
    ::SelectObject(dc, oldFont);
    ::DeleteObject(font);
    ::DeleteDC(dc);
    return strip;
}
} // namespace

bool WriteBitmapFont(const std::string& path, const char* face, int height, int weight)
{
    const SGlyphStrip strip = DrawGlyphs(face, height, weight);
    if (strip.pixels.empty())
        return false;
    const int total = static_cast<int>(strip.pixels.size() / size_t(strip.height));
    qnstyle::Canvas picture(total, strip.height, RGB(255, 255, 255));
    for (int y = 0; y < strip.height; ++y)
        for (int x = 0; x < total; ++x)
        {
            // The bitmap keeps red in the high byte while a COLORREF keeps it in the low one, so
            // the channels are taken apart and put together again.
            const DWORD p = strip.pixels[size_t(y) * total + x];
            picture.Put(x, y, RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
        }
    // The title line and four integers that ReadTexFontDescription expects before the glyph lines.
    std::string description = "Sample caption\n0\n0\n0\n0\n";
    for (int code = 32; code <= 126; ++code)
    {
        // The line's first '.' and ':' are its separators, so those glyphs are named by a stand-in.
        const char ch = static_cast<char>(code);
        const char shown = (ch == '.' || ch == ':' || ch == '\'') ? '?' : ch;
        char line[64];
        // That reader skips one character after each separator, here the x. A width of 10 for code
        // 65 gives 'A'.x65:x10, read as code 65 and width 10.
        std::snprintf(line, sizeof(line), "'%c'.x%d:x%d\n", shown, code, strip.widths[size_t(code - 32)]);
        description += line;
    }
    return picture.WriteBmp(path + ".bmp") && WriteText(path + ".bmp.description.txt", description);
}

const char* SampleStateSheet(int state)
{
    const char* sheets[4] = {"sample_standard.bmp", "sample_pressed.bmp", "sample_hilite.bmp", "sample_disabled.bmp"};
    // A state out of range gets the standard sheet. The array is local, but its entries point to
    // string literals, so the result stays valid.
    return state >= 0 && state < 4 ? sheets[state] : sheets[0];
}

RECT SampleCheckMark()
{
    return layout::kCheckMark;
}

// Writes the pictures first and the texts after them, and stops at the first failure with the
// earlier files left in place. The names built here must match those in the template text, such as
// sample_dialog.bmp and sample_caption.
bool WriteSampleFiles(const std::string& folder)
{
    for (int state = 0; state < 4; ++state)
        if (!DrawStateSheet(state).WriteBmp(folder + SampleStateSheet(state)))
            return false;
    if (!DrawDialogBackground().WriteBmp(folder + "sample_dialog.bmp") ||
        !DrawDialogRegion().WriteBmp(folder + "sample_region.bmp") ||
        !WriteBitmapFont(folder + "sample_caption", "Arial", 14, FW_BOLD))
        return false;
    for (int node = 0; node < 3; ++node)
        if (!DrawNode(node).WriteBmp(folder + "sample_node" + std::to_string(node) + ".bmp"))
            return false;
    if (!WriteText(folder + kTemplateFile, SampleTemplateText()) ||
        !WriteText(folder + kToolTipFile, SampleToolTipText()))
        return false;
    // The file name is also the key for the text. A listed name that SampleDialogText does not
    // know would produce an empty file without an error.
    for (const SSampleDialog& dialog : SampleDialogs())
        if (!WriteText(folder + dialog.file, SampleDialogText(dialog.file)))
            return false;
    return true;
}
} // namespace qnsample
