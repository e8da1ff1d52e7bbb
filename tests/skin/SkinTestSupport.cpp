/*
 * Provides windows and pictures for the dialog tests without resource files. MemoryTemplate builds
 * the smallest dialog template in a zeroed buffer, and TestDialog::Open creates a modeless window
 * from it, sizes it and only then shows it. WriteStripFont draws a font strip and its description
 * into a fresh folder. EraseInto lets a dialog paint its background into a memory picture that a
 * test can compare.
 */
#include <windows.h>

#include <afxwin.h>

#include "SkinTestSupport.h"

#include <cstdio>
#include <vector>

#include "QnTestCapture.h"
#include "QnTestPaths.h"

namespace skintest
{
MemoryTemplate::MemoryTemplate(DWORD style, DWORD exStyle)
{
    // The 32 zeroed bytes hold the 18-byte header and three zero words after it, which mean no
    // menu, the standard dialog class and an empty title.
    auto* t = reinterpret_cast<DLGTEMPLATE*>(m_words);
    // Visibility is held back because the template has no size; Open shows the window once it is
    // in place.
    t->style = style & ~WS_VISIBLE;
    t->dwExtendedStyle = exStyle;
}

bool TestDialog::Open(const CRect& window, DWORD style, CWnd* parent, DWORD exStyle)
{
    const MemoryTemplate t(style, exStyle);
    if (!CreateIndirect(t.get(), parent))
        return false;
    SetWindowPos(nullptr, window.left, window.top, window.Width(), window.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    if (style & WS_VISIBLE)
        ShowWindow(SW_SHOWNA);
    return true;
}

std::string WriteStripFont()
{
    // 'A' fills columns 0-9 and 'B' columns 10-21 of a 22 x 20 strip, with a black bar each over
    // rows 4 to 15; white elsewhere. A 24-bit bottom-up file, as fonts are drawn.
    constexpr int width = 22, height = 20, stride = (width * 3 + 3) & ~3;
    std::vector<BYTE> bits(size_t(stride) * height, 0xFF);
    auto black = [&](int left, int right) {
        for (int y = 4; y < 16; ++y)
            for (int x = left; x < right; ++x)
            {
                // Row 0 of the picture is the last row in the file: y = 4 lands in file row 15.
                // The stride is 68 bytes, 66 for the pixels and 2 of padding.
                BYTE* p = &bits[size_t(height - 1 - y) * stride + size_t(x) * 3];
                p[0] = p[1] = p[2] = 0;
            }
    };
    black(2, 8);
    black(12, 20);
    BITMAPFILEHEADER fh = {};
    BITMAPINFOHEADER ih = {};
    ih.biSize = sizeof ih;
    ih.biWidth = width;
    ih.biHeight = height;
    ih.biPlanes = 1;
    ih.biBitCount = 24;
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof fh + sizeof ih;
    fh.bfSize = DWORD(fh.bfOffBits + bits.size());
    const std::string name = qntest::FreshOutputFolder("skin-font") + "\\strip";
    if (FILE* f = std::fopen((name + ".bmp").c_str(), "wb"))
    {
        std::fwrite(&fh, sizeof fh, 1, f);
        std::fwrite(&ih, sizeof ih, 1, f);
        std::fwrite(bits.data(), 1, bits.size(), f);
        std::fclose(f);
    }
    if (FILE* f = std::fopen((name + ".bmp.description.txt").c_str(), "wb"))
    {
        // The widths 10 and 12 add up to the strip's 22 columns, so a change to the drawing above
        // needs the same change here.
        std::fputs("Caption strip\n0\n0\n0\n0\n'A'.x65:x10\n'B'.x66:x12\n", f);
        std::fclose(f);
    }
    return name;
}

qntest::Image32 EraseInto(CWnd& dialog, uint32_t fill)
{
    CRect client;
    dialog.GetClientRect(&client);
    qntest::TestDib dib(client.Width(), client.Height(), fill);
    dialog.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dib.dc()), 0);
    return dib.Read();
}
} // namespace skintest
