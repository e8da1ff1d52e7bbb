// A memory-drawn dialog composed for real: drawers paint into their own render contexts, the handler
// composes them into a composite render context, and the mouse finds a drawer by its visibility mask.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <memory>

#include "IQNMemoryRCDrawer.h"
#include "IQNMemoryRCDrawerControl.h"
#include "QNControlRC.h"
#include "QNMemoryRCDrawerListenerAccu.h"
#include "QNMemoryRCDrawingHandler.h"
#include "QN_DIB.h"
#include "QnTestCapture.h"

using qntest::Rgb;

namespace
{
// A control that paints a square of one colour; with a hole, the square's centre is transparent
// (drawn with per-pixel alpha) and lets the mouse through to what lies below.
class SquareDrawer : public IQNMemoryRCDrawer, public IQNMemoryRCDrawerControl, public CQNMemoryRCDrawerListenerAccu
{
  public:
    // The rectangle is in the composite's coordinates, while everything painted goes into a buffer
    // that starts at (0, 0).
    SquareDrawer(CRect where, COLORREF color, bool hole) : m_rect(where), m_color(color), m_bHole(hole)
    {
        m_rc.Size = CQNSize<int>(where.Width(), where.Height());
    }

    // Ignores its argument and paints into the drawer's own context, so a test has to call it
    // before the handler composes, or there is nothing of this square to compose.
    void DrawToMemoryRC(IQNMemoryRC*) override
    {
        // BeginDrawing wants a reference DC, but the context is buffered and drawing goes to its
        // own bitmap, so one pixel is enough.
        qntest::TestDib reference(1, 1);
        m_rc.BeginDrawing(CDC::FromHandle(reference.dc()));
        CDC* dc = m_rc.GetDC();
        const int w = m_rect.Width(), h = m_rect.Height();
        if (!m_bHole)
        {
            dc->FillSolidRect(0, 0, w, h, m_color);
            // A GDI fill does not write a useful alpha byte, so the buffer has to be declared
            // opaque for the square to be copied as it is.
            m_rc.SetAlphaChannelUsed(false);
        }
        else
        {
            // Premultiplied opaque frame around a fully transparent centre.
            m_rc.Clear();
            DIBSECTION section = {};
            // The pixels are written directly because FillSolidRect cannot set alpha. Asking for a
            // DIBSECTION gives the address of the bits of the bitmap selected into the DC.
            GetObject(GetCurrentObject(dc->GetSafeHdc(), OBJ_BITMAP), sizeof(section), &section);
            // GDI may batch its calls; pending ones must be finished before the memory is touched
            // directly.
            GdiFlush();
            uint32_t* px = static_cast<uint32_t*>(section.dsBm.bmBits);
            // At alpha 255 a premultiplied colour equals the plain one, so no channel needs
            // scaling.
            const uint32_t argb = 0xFF000000 | qntest::FromColorRef(m_color);
            // The frame is 4 pixels wide: in a 30 x 30 square, columns and rows 0 to 3 and 26 to
            // 29 become opaque, and 4 to 25 stay as Clear left them. Rows of 32-bit pixels have no
            // padding, so y * w + x finds the pixel.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (x < 4 || y < 4 || x >= w - 4 || y >= h - 4)
                        px[y * w + x] = argb;
        }
        m_rc.EndDrawing();
    }
    bool IsMemoryRCDrawingActivated(memorydrawing::MemoryDrawingActivationDetails& d) override
    {
        // Starts false, so a notification that leaves it untouched counts as not activated.
        bool activated = false;
        return NotifyRCDrawingActivation(this, d, activated) && activated;
    }
    void InvalidateMemoryRC(bool) override {}
    bool IsMemoryRCInvalid() override { return false; }
    void DoMouseAction(const memorydrawing::MouseActionArgs&, bool) override {}
    // The point comes in the composite's coordinates and is shifted to the buffer's for the mask.
    // For the square at (10, 10), point (20, 20) becomes (10, 10), which lies in the hole and
    // misses. PtInRect leaves out the right and bottom edges.
    bool IsHitByMouse(const CQNPoint<int>& p) override
    {
        return m_rect.PtInRect(CPoint(p.x, p.y)) && m_rc.IsVisibleAt(p.x - m_rect.left, p.y - m_rect.top);
    }
    IQNMemoryRC* GetMemoryRC() override { return &m_rc; }
    void HandleMouseAction(memorydrawing::MouseActionArgs&) override {}
    void CopyFromCompositeMemoryRC(CDC*) override {}
    // Zero does not hide the square: the tests below expect drawers with this answer to be
    // composed and hit.
    int GetDrawerVisibility() override { return 0; }
    int GetDrawerIsEnabled() override { return 1; }
    CQNPoint<int> GetDrawerPosition() override { return CQNPoint<int>(m_rect.left, m_rect.top); }
    CQNSize<int> GetDrawerSize() override { return CQNSize<int>(m_rect.Width(), m_rect.Height()); }
    unsigned char GetDrawerAlpha() override { return alpha; }

    unsigned char alpha = 255;

  private:
    CRect m_rect;
    COLORREF m_color;
    bool m_bHole;
    CQNControlRC m_rc;
};
} // namespace

TEST(Composite, DrawersAreComposedInOrderWithTheirAlphaAndHitThroughTheirMasks)
{
    CQNMemoryRCDrawingHandler handler;
    ASSERT_TRUE(handler.InitializeDrawingHandler(MRCDHandlerInitStruct{0}));
    SquareDrawer below(CRect(0, 0, 30, 30), RGB(255, 0, 0), false);
    SquareDrawer above(CRect(10, 10, 40, 40), RGB(0, 0, 255), true);
    SquareDrawer faint(CRect(44, 0, 50, 6), RGB(0, 255, 0), false);
    faint.alpha = 128; // opaque content: copied, the constant alpha only matters for blended content
    // Registration order is stacking order: the first drawer lies at the bottom, the later ones
    // above it.
    ASSERT_TRUE(handler.RegisterMemoryRCDrawer(&below));
    ASSERT_TRUE(handler.RegisterMemoryRCDrawer(&above));
    ASSERT_TRUE(handler.RegisterMemoryRCDrawer(&faint));
    below.DrawToMemoryRC(nullptr);
    above.DrawToMemoryRC(nullptr);
    faint.DrawToMemoryRC(nullptr);

    CQNControlRC composite;
    composite.Size = CQNSize<int>(50, 50);
    CDC* dc = composite.GetDC();
    ASSERT_NE(dc, nullptr);
    // A background colour that no drawer uses shows which pixels composing left alone.
    dc->FillSolidRect(0, 0, 50, 50, RGB(9, 9, 9));
    ASSERT_TRUE(handler.UpdateMemoryRC(&composite, CRect(0, 0, 50, 50), IQNMemoryRC::BltCopy));

    qntest::TestDib shot(50, 50);
    const CRect all(0, 0, 50, 50);
    ASSERT_TRUE(composite.Blt(CDC::FromHandle(shot.dc()), &all, IQNMemoryRC::BltCopy));
    const qntest::Image32 image = shot.Read();
    EXPECT_TRUE(qntest::RegionIs(image, {0, 0, 30, 10}, Rgb(255, 0, 0)));
    EXPECT_TRUE(qntest::RegionIs(image, {10, 10, 40, 14}, Rgb(0, 0, 255))) << "the frame lies on top";
    // The frame spans 10 to 40, so its hole is 14 to 36; the red square ends at 30, which leaves
    // 14 to 30 as the overlap.
    EXPECT_TRUE(qntest::RegionIs(image, {14, 14, 30, 30}, Rgb(255, 0, 0))) << "the hole shows what is below";
    EXPECT_TRUE(qntest::RegionIs(image, {30, 14, 36, 36}, Rgb(9, 9, 9))) << "nothing below the hole there";
    EXPECT_TRUE(qntest::RegionIs(image, {44, 0, 50, 6}, Rgb(0, 255, 0)));
    EXPECT_TRUE(qntest::RegionIs(image, {0, 42, 50, 50}, Rgb(9, 9, 9)));

    SmartPointer<IQNMemoryRCDrawingManager> manager = handler.GetDrawingManager();
    // Both squares are hit here, and the upper one wins.
    EXPECT_EQ(manager->GetDrawerAtPoint(CQNPoint<int>(11, 11)), &above);
    EXPECT_EQ(manager->GetDrawerAtPoint(CQNPoint<int>(20, 20)), &below) << "through the hole";
    // In the ring's own coordinates this is (25, 25), the last pixel of the hole, and the red
    // square has already ended.
    EXPECT_EQ(manager->GetDrawerAtPoint(CQNPoint<int>(35, 35)), nullptr);
    EXPECT_EQ(manager->GetDrawerAtPoint(CQNPoint<int>(38, 38)), &above);
}

TEST(Composite, ConstantAlphaFadesBlendedContent)
{
    CQNMemoryRCDrawingHandler handler;
    ASSERT_TRUE(handler.InitializeDrawingHandler(MRCDHandlerInitStruct{0}));
    // With a frame of 4 on each side, only the 2 x 2 centre at 4 and 5 is transparent.
    SquareDrawer ring(CRect(0, 0, 10, 10), RGB(0, 0, 255), true);
    ring.alpha = 128;
    handler.RegisterMemoryRCDrawer(&ring);
    ring.DrawToMemoryRC(nullptr);

    CQNControlRC composite;
    composite.Size = CQNSize<int>(10, 10);
    composite.GetDC()->FillSolidRect(0, 0, 10, 10, RGB(200, 0, 0));
    handler.UpdateMemoryRC(&composite, CRect(0, 0, 10, 10), IQNMemoryRC::BltCopy);
    qntest::TestDib shot(10, 10);
    const CRect all(0, 0, 10, 10);
    composite.Blt(CDC::FromHandle(shot.dc()), &all, IQNMemoryRC::BltCopy);
    const qntest::Image32 image = shot.Read();
    // Alpha 128 of 255 gives blue 255 * 128 / 255 = 128 and leaves red 200 * 127 / 255, about 100.
    // The tolerance of 2 allows for rounding.
    EXPECT_TRUE(qntest::RegionIs(image, {0, 0, 10, 1}, Rgb(100, 0, 128), 2));
    EXPECT_EQ(image.rgb(5, 5), Rgb(200, 0, 0));
}

TEST(Composite, APremultipliedPictureDrawnIntoAContextBecomesItsHitMask)
{
    // A 12 x 8 picture: opaque on its left half, transparent on its right half.
    CQN_DIB picture;
    ASSERT_TRUE(picture.Create(12, 8, 32, 0));
    for (int y = 0; y < 8; ++y)
    {
        // Every row gets the same pixels, so the picture's row order does not matter.
        uint32_t* row = reinterpret_cast<uint32_t*>(picture.GetLinePtr(y));
        for (int x = 0; x < 12; ++x)
            row[x] = x < 6 ? 0xFF3060A0 : 0x00000000;
    }
    ASSERT_TRUE(picture.PremultiplyAlpha());

    CQNControlRC rc;
    rc.Size = CQNSize<int>(12, 8);
    qntest::TestDib reference(1, 1);
    rc.BeginDrawing(CDC::FromHandle(reference.dc()));
    // Takes the context itself and not its DC, which is how the picture can report its alpha to
    // it.
    picture.Draw(&rc, 0, 0, SRCCOPY);
    rc.EndDrawing();
    EXPECT_TRUE(rc.IsAlphaChannelUsed()) << "the picture told the context it carries alpha";
    EXPECT_TRUE(rc.IsVisibleAt(0, 0));
    // Columns 5 and 6 are the last opaque and the first transparent one, so a mask shifted by a
    // single pixel would fail.
    EXPECT_TRUE(rc.IsVisibleAt(5, 7));
    EXPECT_FALSE(rc.IsVisibleAt(6, 0));
    EXPECT_FALSE(rc.IsVisibleAt(11, 7));
}
