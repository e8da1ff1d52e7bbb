// What the button tests share: a control without a window for the drawer, a painter that runs one of
// the drawer's looks into a render context and reads the pixels back, and sheets made in code with one
// solid block per picture slot.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <cstdint>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "QNControlRC.h"
#include "QN_ControlBase.h"
#include "QN_DIB.h"
#include "QN_UniButtonGUIBase.h"
#include "QnTestCapture.h"

namespace btntest
{
using qntest::Image32;
using qntest::Rgb;

// The parts of a button the drawer reads, kept by the control base; the caption is kept here.
class TestControl : public CQN_ControlBase
{
  public:
    CString getText() override { return m_text; }
    void setText(CString text) override { m_text = text; }

    void AddState(unsigned int bits) { State = State.Get() | bits; }
    void RemoveState(unsigned int bits) { State = State.Get() & ~bits; }

  private:
    CString m_text;
};

// The colour of the block of slot `index` in the sheets below.
inline uint32_t SlotColor(int index)
{
    static const uint32_t colors[] = {Rgb(200, 40, 40), Rgb(40, 200, 40), Rgb(40, 40, 200),
                                      Rgb(200, 200, 40), Rgb(40, 200, 200), Rgb(200, 40, 200),
                                      Rgb(120, 120, 120), Rgb(250, 140, 0), Rgb(0, 90, 160)};
    return colors[index];
}

inline void PutPixel(CQN_DIB& dib, int x, int y, uint32_t rgb, BYTE alpha = 255)
{
    BYTE* p = dib.GetLinePtr(y) + x * (dib.GetBitsPerPixel() / 8);
    p[0] = BYTE(rgb);
    p[1] = BYTE(rgb >> 8);
    p[2] = BYTE(rgb >> 16);
    if (dib.GetBitsPerPixel() == 32)
        p[3] = alpha;
}

// A 24-bit sheet of `count` blocks of w x h side by side, block i in SlotColor(i).
inline void MakeSheet(CQN_DIB& sheet, int w, int h, int count = 9)
{
    sheet.Create(w * count, h, 24, 0);
    for (int i = 0; i < count; ++i)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                PutPixel(sheet, i * w + x, y, SlotColor(i));
}

// One solid picture of w x h; 32-bit pictures are premultiplied with the alpha.
inline CQN_UniButtonGUIBase::DIBPtr SolidPicture(int w, int h, uint32_t rgb, int bits = 24, BYTE alpha = 255)
{
    CQN_UniButtonGUIBase::DIBPtr dib(new CQN_DIB());
    dib->Create(w, h, bits, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            PutPixel(*dib, x, y, rgb, alpha);
    if (bits == 32)
        dib->PremultiplyAlpha();
    return dib;
}

// The pixels of a render context's back buffer, alpha included.
inline Image32 ReadBackBuffer(CQNControlRC& rc)
{
    Image32 image;
    CBitmap* buffer = rc.GetBackBuffer();
    DIBSECTION section = {};
    if (!buffer || !::GetObject(buffer->GetSafeHandle(), sizeof(section), &section) || !section.dsBm.bmBits)
        return image;
    ::GdiFlush();
    image = Image32(section.dsBm.bmWidth, section.dsBm.bmHeight);
    const auto* bits = static_cast<const uint32_t*>(section.dsBm.bmBits);
    std::copy(bits, bits + image.pixels.size(), image.pixels.begin());
    return image;
}

// A picture's colour at (1, 1); 0xDEAD without a picture.
inline uint32_t PixelOf(CQN_DIB* dib)
{
    return dib ? qntest::FromColorRef(dib->GetColorFromPoint(CPoint(1, 1))) : 0xDEADu;
}

using DrawOperation = void (CQN_UniButtonGUIBase::*)(IQNMemoryRC*, CQN_ControlBase*);

// The auto-repeat intervals, worked out by hand: 160 down to 151, 110 to 101, 70 to 66, 45 to 26, 20 to
// 1, then 0 for good; the first `count` of them.
inline std::vector<int> RepeatIntervals(size_t count)
{
    const std::pair<int, int> runs[] = {{160, 151}, {110, 101}, {70, 66}, {45, 26}, {20, 1}};
    std::vector<int> series;
    for (const auto& [from, to] : runs)
        for (int i = from; i >= to; --i)
            series.push_back(i);
    series.resize(count, 0);
    return series;
}

// The layer's GDI counts of `after` are those of `before`.
inline void ExpectSameGdiCounts(const AFX_GDI_COUNTS& before, const AFX_GDI_COUNTS& after)
{
    EXPECT_EQ(after.nFonts, before.nFonts);
    EXPECT_EQ(after.nPens, before.nPens);
    EXPECT_EQ(after.nBitmaps, before.nBitmaps);
    EXPECT_EQ(after.nBrushes, before.nBrushes);
    EXPECT_EQ(after.nDCs, before.nDCs);
    EXPECT_EQ(after.nOthers, before.nOthers);
}

// A drawer, its control and a render context of one size: Paint runs one look and answers the back
// buffer, which keeps what earlier paints left.
class Painter
{
  public:
    Painter(int width, int height, uint32_t fill = Rgb(10, 20, 30)) : reference(1, 1)
    {
        control.Size = CQNSize<int>(width, height);
        rc.Size = CQNSize<int>(width, height);
        control.CQNPropertyChangedListenerAccu::registerListener(&drawer, 0);
        Fill(fill);
    }
    ~Painter() { control.CQNPropertyChangedListenerAccu::unregisterListener(&drawer); }

    void Fill(uint32_t rgb)
    {
        CDC* dc = rc.GetDC();
        dc->FillSolidRect(0, 0, control.Size.Get().cx, control.Size.Get().cy,
                          RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
    }

    Image32 Paint(DrawOperation look)
    {
        rc.BeginDrawing(CDC::FromHandle(reference.dc()));
        (drawer.*look)(&rc, &control);
        rc.EndDrawing();
        return ReadBackBuffer(rc);
    }

    // Invalidates, then paints.
    Image32 Repaint(DrawOperation look)
    {
        drawer.InvalidateVisualRepresentation(&control);
        return Paint(look);
    }

    TestControl control;
    CQN_UniButtonGUIBase drawer;
    CQNControlRC rc;
    qntest::TestDib reference;
};
} // namespace btntest
