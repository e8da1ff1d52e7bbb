// The render context of a memory-drawn control: back buffer, blit modes, virtual blitting and the
// visibility mask built from the buffer's alpha. Pixels are read back from real DIB sections.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>

#include "QNControlRC.h"
#include "QnTestCapture.h"
#include "VisibilityMask.h"

using qntest::Rgb;

namespace
{
// The 32-bit pixels of the bitmap selected into dc (a DIB section), row 0 at the top.
uint32_t* PixelsOf(CDC* dc, int* width = nullptr)
{
    DIBSECTION section = {};
    HGDIOBJ bitmap = GetCurrentObject(dc->GetSafeHdc(), OBJ_BITMAP);
    if (GetObject(bitmap, sizeof(section), &section) != sizeof(section))
        return nullptr;
    if (width)
        *width = section.dsBm.bmWidth;
    GdiFlush();
    return static_cast<uint32_t*>(section.dsBm.bmBits);
}

// Draws an opaque square with alpha 255 at (x, y) into the context's buffer.
void OpaqueSquare(CQNControlRC& rc, int x, int y, int size, uint32_t argb)
{
    int width = 0;
    uint32_t* px = PixelsOf(rc.GetDC(), &width);
    ASSERT_NE(px, nullptr);
    for (int row = y; row < y + size; ++row)
        for (int col = x; col < x + size; ++col)
            px[row * width + col] = argb;
}
} // namespace

TEST(ControlRC, StartsBufferedWithoutAlphaAndVirtualBlittingDrawsIntoTheReference)
{
    CQNControlRC rc;
    EXPECT_TRUE(rc.IsBuffered());
    EXPECT_FALSE(rc.IsAlphaChannelUsed());
    EXPECT_EQ(rc.GetSize(), CQNSize<int>(0, 0));
    EXPECT_TRUE(rc.IsVisibleAt(5, 5)) << "no mask: everything counts";

    qntest::TestDib screen(10, 10);
    CDC* reference = CDC::FromHandle(screen.dc());
    rc.Flags = CQNControlRC::ModeVirtualBlitting;
    rc.Size = CQNSize<int>(10, 10);
    rc.BeginDrawing(reference);
    EXPECT_EQ(rc.GetDC(), reference);
    EXPECT_FALSE(rc.IsBuffered());
    const CRect all(0, 0, 10, 10);
    EXPECT_FALSE(rc.Blt(reference, &all, IQNMemoryRC::BltCopy));
    rc.EndDrawing();
    EXPECT_EQ(rc.GetDC(), nullptr) << "no reference outside drawing";
}

TEST(ControlRC, BltCopiesStretchesBlendsOrNothing)
{
    CQNControlRC rc;
    rc.Size = CQNSize<int>(4, 4);
    CDC* dc = rc.GetDC();
    ASSERT_NE(dc, nullptr);
    dc->FillSolidRect(0, 0, 4, 4, RGB(255, 0, 0));
    dc->FillSolidRect(0, 0, 2, 2, RGB(0, 0, 255));

    struct Case
    {
        IQNMemoryRC::EBltMode mode;
        bool answer;
        uint32_t at2_2; // the pixel at (2, 2) of the 8 x 8 target
        uint32_t at6_6;
    };
    const uint32_t grey = Rgb(9, 9, 9);
    const Case cases[] = {
        {IQNMemoryRC::BltCopy, true, Rgb(255, 0, 0), grey}, // 4 x 4 copied into the 8 x 8 rectangle
        {IQNMemoryRC::EBltMode(2), true, Rgb(255, 0, 0), grey},
        {IQNMemoryRC::BltStretch, true, Rgb(0, 0, 255), Rgb(255, 0, 0)}, // doubled
        {IQNMemoryRC::BltNothing, false, grey, grey},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.mode));
        qntest::TestDib target(8, 8, grey);
        const CRect where(0, 0, 8, 8);
        EXPECT_EQ(rc.Blt(CDC::FromHandle(target.dc()), &where, c.mode), c.answer);
        const qntest::Image32 got = target.Read();
        EXPECT_EQ(got.rgb(2, 2), c.at2_2);
        EXPECT_EQ(got.rgb(6, 6), c.at6_6);
        EXPECT_EQ(got.rgb(0, 0), c.mode == IQNMemoryRC::BltNothing ? grey : Rgb(0, 0, 255));
    }

    // The alpha blend uses the buffer's own alpha and the constant alpha of the parameters.
    rc.Clear();
    OpaqueSquare(rc, 0, 0, 2, 0xFF00FF00); // opaque green in the top-left quarter, the rest transparent
    qntest::TestDib target(4, 4, Rgb(200, 0, 0));
    const CRect where(0, 0, 4, 4);
    const IQNMemoryRC::BltParams half = {IQNMemoryRC::BltAlphaBlend, 128};
    EXPECT_TRUE(rc.Blt(CDC::FromHandle(target.dc()), &where, &half));
    const qntest::Image32 got = target.Read();
    EXPECT_EQ(got.rgb(3, 3), Rgb(200, 0, 0)) << "transparent pixels leave the target";
    const uint32_t mixed = got.rgb(0, 0);
    EXPECT_NEAR(int((mixed >> 16) & 0xFF), 100, 2);
    EXPECT_NEAR(int((mixed >> 8) & 0xFF), 128, 2);
}

TEST(ControlRC, ClearLeavesTransparentBlackAndAMaskWithNothingVisible)
{
    CQNControlRC rc;
    rc.Size = CQNSize<int>(20, 3);
    qntest::TestDib screen(1, 1);
    rc.BeginDrawing(CDC::FromHandle(screen.dc()));
    rc.GetDC()->FillSolidRect(0, 0, 20, 3, RGB(1, 2, 3));
    rc.Clear();
    EXPECT_TRUE(rc.IsAlphaChannelUsed());
    int width = 0;
    const uint32_t* px = PixelsOf(rc.GetDC(), &width);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(px[0], 0u);
    EXPECT_EQ(px[59], 0u);
    rc.EndDrawing();

    SmartPointer<CVisibilityMask> mask = rc.GetVisibilityMask();
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->GetStride(), 32u) << "rows padded to 16 pixels";
    EXPECT_EQ(mask->GetRows(), 3u);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_FALSE(rc.IsVisibleAt(x, y));

    // The mask is built once per size: opaque drawing shows only after a size change.
    rc.BeginDrawing(CDC::FromHandle(screen.dc()));
    OpaqueSquare(rc, 0, 0, 3, 0xFF112233);
    rc.EndDrawing();
    EXPECT_FALSE(rc.IsVisibleAt(1, 1));
    rc.Size = CQNSize<int>(20, 3);
    EXPECT_FALSE(rc.IsVisibleAt(1, 1));
    rc.Size = CQNSize<int>(21, 3);
    EXPECT_FALSE(rc.IsVisibleAt(1, 1)) << "between a size change and the next drawing nothing is visible";
}

TEST(ControlRC, TheMaskFollowsTheAlphaOfWhatWasDrawn)
{
    CQNControlRC rc;
    rc.Size = CQNSize<int>(20, 6);
    qntest::TestDib screen(1, 1);
    rc.BeginDrawing(CDC::FromHandle(screen.dc()));
    ASSERT_NE(rc.GetDC(), nullptr);
    rc.Clear();
    OpaqueSquare(rc, 17, 2, 3, 0x80000000); // half transparent still counts
    rc.EndDrawing();
    CBitmap* buffer = rc.GetBackBuffer();
    ASSERT_NE(buffer, nullptr);
    const HGDIOBJ handle = buffer->GetSafeHandle();

    for (int y = 0; y < 6; ++y)
        for (int x = -1; x <= 20; ++x)
            EXPECT_EQ(rc.IsVisibleAt(x, y), x >= 17 && x < 20 && y >= 2 && y < 5) << x << "," << y;
    EXPECT_FALSE(rc.IsVisibleAt(17, -1));

    // An equal size keeps buffer and mask.
    rc.Size = CQNSize<int>(20, 6);
    EXPECT_EQ(rc.GetBackBuffer()->GetSafeHandle(), handle);
    EXPECT_TRUE(rc.IsVisibleAt(18, 3));
    // A new size makes a new buffer at the next GetDC.
    rc.Size = CQNSize<int>(8, 8);
    ASSERT_NE(rc.GetDC(), nullptr);
    BITMAP info = {};
    rc.GetBackBuffer()->GetObject(sizeof(info), &info);
    EXPECT_EQ(info.bmWidth, 8);
    EXPECT_EQ(info.bmBitsPixel, 32);
}

TEST(VisibilityMask, RefusesWhatIsNot32BitAndAnswersOnlyInside)
{
    CVisibilityMask mask;
    EXPECT_FALSE(mask.CreateFromAlpha(nullptr));
    EXPECT_FALSE(mask.IsVisible(0, 0));
    CBitmap empty;
    EXPECT_FALSE(mask.CreateFromAlpha(&empty));

    // A 24-bit bitmap has no alpha to read.
    CBitmap rgb;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 5;
    info.bmiHeader.biHeight = -5;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    ASSERT_TRUE(rgb.Attach(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0)));
    memset(bits, 0xFF, 5 * 16);
    EXPECT_FALSE(mask.CreateFromAlpha(&rgb));
    EXPECT_FALSE(mask.HasBits());

    // 16 pixels wide: no padding; the last column still answers.
    CBitmap argb;
    info.bmiHeader.biWidth = 16;
    info.bmiHeader.biHeight = -2;
    info.bmiHeader.biBitCount = 32;
    ASSERT_TRUE(argb.Attach(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0)));
    uint32_t* px = static_cast<uint32_t*>(bits);
    memset(px, 0, 16 * 2 * 4);
    px[15] = 0x01000000;
    px[16] = 0xFF000000;
    ASSERT_TRUE(mask.CreateFromAlpha(&argb));
    EXPECT_EQ(mask.GetStride(), 16u);
    EXPECT_TRUE(mask.IsVisible(15, 0));
    EXPECT_TRUE(mask.IsVisible(0, 1));
    EXPECT_FALSE(mask.IsVisible(14, 0));
    EXPECT_FALSE(mask.IsVisible(16, 0));
    EXPECT_FALSE(mask.IsVisible(0, 2));
    mask.Reset();
    EXPECT_FALSE(mask.IsVisible(15, 0));
    EXPECT_EQ(mask.GetWidth(), 16u) << "width and height stay";
}

// A control far larger than what its parent shows: the buffer holds only the part that can be
// seen, the drawing keeps the control's own coordinates, and every blit mode puts that part where
// it belongs; the mask answers in the control's coordinates too.
TEST(ControlRC, ABufferCoversOnlyWhatCanBeSeenOfAHugeWindow)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    // 30,000 x 30,000, its point (1000, 20) at the parent's top-left corner.
    const HWND child = ::CreateWindowExA(0, "STATIC", "", WS_CHILD, -1000, -20, 30000, 30000, parent.m_hWnd, nullptr,
                                         nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    CRect client;
    ::GetClientRect(child, &client);
    ASSERT_GT(client.Width(), 20000) << "the platform keeps the size";
    EXPECT_EQ(CQNControlRC::VisibleClientArea(child), CRect(1000, 20, 1200, 120));
    EXPECT_TRUE(CQNControlRC::VisibleClientArea(nullptr).IsRectEmpty());

    CQNControlRC rc;
    rc.Size = CQNSize<int>(client.Width(), client.Height());
    EXPECT_TRUE(rc.SetVisibleArea(child));
    EXPECT_FALSE(rc.SetVisibleArea(child)) << "the same part again changes nothing";
    qntest::TestDib screen(8, 8);
    rc.BeginDrawing(CDC::FromHandle(screen.dc()));
    CDC* dc = rc.GetDC();
    ASSERT_NE(dc, nullptr);
    BITMAP buffer = {};
    ASSERT_TRUE(::GetObjectA(rc.GetBackBuffer()->GetSafeHandle(), sizeof(buffer), &buffer));
    EXPECT_EQ(buffer.bmWidth, 200);
    EXPECT_EQ(buffer.bmHeight, 100);
    EXPECT_EQ(rc.GetBufferArea(), CRect(1000, 20, 1200, 120));
    // Drawn in the control's coordinates: red on its left half, blue on its right, a green square.
    dc->FillSolidRect(0, 0, 1100, 30000, RGB(255, 0, 0));
    dc->FillSolidRect(1100, 0, 28900, 30000, RGB(0, 0, 255));
    dc->FillSolidRect(1150, 60, 10, 10, RGB(0, 255, 0));
    rc.EndDrawing();

    // The control at (-1000, -20) of a 200 x 100 target, as its parent shows it.
    const CRect placed(-1000, -20, -1000 + client.Width(), -20 + client.Height());
    for (IQNMemoryRC::EBltMode mode : {IQNMemoryRC::BltCopy, IQNMemoryRC::BltStretch})
    {
        qntest::TestDib target(200, 100, 0x777777);
        EXPECT_TRUE(rc.Blt(CDC::FromHandle(target.dc()), &placed, mode)) << mode;
        const qntest::Image32 seen = target.Read();
        EXPECT_EQ(seen.rgb(0, 0), Rgb(255, 0, 0)) << mode;
        EXPECT_EQ(seen.rgb(99, 99), Rgb(255, 0, 0)) << mode;
        EXPECT_EQ(seen.rgb(100, 0), Rgb(0, 0, 255)) << mode;
        EXPECT_EQ(seen.rgb(199, 99), Rgb(0, 0, 255)) << mode;
        EXPECT_EQ(seen.rgb(155, 45), Rgb(0, 255, 0)) << mode;
        EXPECT_EQ(seen.rgb(155, 55), Rgb(0, 0, 255)) << mode;
    }

    // Alpha content: the mask answers at the control's points.
    rc.Clear();
    rc.BeginDrawing(CDC::FromHandle(screen.dc()));
    OpaqueSquare(rc, 50, 40, 10, 0xFF00FF00);
    rc.EndDrawing();
    EXPECT_TRUE(rc.IsVisibleAt(1055, 65));
    EXPECT_FALSE(rc.IsVisibleAt(1045, 65));
    EXPECT_FALSE(rc.IsVisibleAt(55, 45)) << "the buffer's own point, not the control's";
    EXPECT_FALSE(rc.IsVisibleAt(5000, 65)) << "outside what can be seen";

    // Moved fully into view, the buffer follows; a context without a window stays within the
    // virtual screen's size.
    ::MoveWindow(child, 0, 0, 150, 50, FALSE);
    rc.Size = CQNSize<int>(150, 50);
    rc.SetVisibleArea(child);
    EXPECT_EQ(rc.GetBufferArea(), CRect(0, 0, 150, 50));
    CQNControlRC loose;
    loose.Size = CQNSize<int>(40000, 40000);
    const CRect bounded = loose.GetBufferArea();
    EXPECT_EQ(bounded.TopLeft(), CPoint(0, 0));
    EXPECT_LE(bounded.Width(), ::GetSystemMetrics(SM_CXVIRTUALSCREEN));
    EXPECT_LE(bounded.Height(), ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
    parent.DestroyWindow();
}

// A top-level window wider than the screens: what can be seen of it is where the screens lie
// relative to it, so a move that brings another part of it onto the screens brings that part into
// its controls' buffers.
TEST(ControlRC, TheVisiblePartOfAWindowLargerThanTheScreensFollowsItsMoves)
{
    const CRect screens(::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN),
                        ::GetSystemMetrics(SM_XVIRTUALSCREEN) + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
                        ::GetSystemMetrics(SM_YVIRTUALSCREEN) + ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP,
                             CRect(screens.left, screens.top + 10, screens.right + 400, screens.top + 110), nullptr, 0));
    CRect client;
    top.GetClientRect(&client);
    ASSERT_EQ(client.Width(), screens.Width() + 400) << "the platform keeps the size";
    // A child 200 wide whose left edge lies 100 beyond the screens' right edge.
    const HWND child = ::CreateWindowExA(0, "STATIC", "", WS_CHILD, screens.Width() + 100, 20, 200, 50, top.m_hWnd,
                                         nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(CQNControlRC::VisibleClientArea(top.m_hWnd), CRect(0, 0, screens.Width(), 100));
    EXPECT_TRUE(CQNControlRC::VisibleClientArea(child).IsRectEmpty());
    CQNControlRC rc;
    rc.Size = CQNSize<int>(200, 50);
    rc.SetVisibleArea(child);
    EXPECT_TRUE(rc.GetBufferArea().IsRectEmpty());

    // 250 to the left: the child's first 150 pixels come onto the screens.
    top.SetWindowPos(nullptr, screens.left - 250, screens.top + 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(CQNControlRC::VisibleClientArea(top.m_hWnd), CRect(250, 0, screens.Width() + 250, 100));
    EXPECT_EQ(CQNControlRC::VisibleClientArea(child), CRect(0, 0, 150, 50));
    EXPECT_FALSE(rc.IsVisibleAreaCurrent());
    EXPECT_TRUE(rc.SetVisibleArea(child));
    EXPECT_EQ(rc.GetBufferArea(), CRect(0, 0, 150, 50));
    // Back: the part leaves the screens again.
    top.SetWindowPos(nullptr, screens.left, screens.top + 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_FALSE(rc.IsVisibleAreaCurrent());
    EXPECT_TRUE(CQNControlRC::VisibleClientArea(child).IsRectEmpty());
    top.DestroyWindow();
}
