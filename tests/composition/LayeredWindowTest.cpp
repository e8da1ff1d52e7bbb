// The layered popups: how they are created, the opacity and colour key the platform reports for them,
// the decoration window's fill, what the per-pixel window hands to UpdateLayeredWindow, and the
// window-region copies. Opacity itself is not visible on the virtual display.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "QNGUIWindowRegion.h"
#include "QN_ConstantAlphaWindow.h"
#include "QN_DecorationWindow.h"
#include "QN_PerPixelAlphaWindow.h"
#include "QnTestCapture.h"
#include "QnTestWindow.h"

using qntest::Rgb;

namespace
{
// A permanent window object to own the popups.
class OwnerWindow : public CWnd
{
  public:
    OwnerWindow()
    {
        // The window is visible from the start, and its class has style 0, so it brings no redraw
        // or shadow styles of its own into the tests.
        CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP | WS_VISIBLE, 300, 300, 120, 90, nullptr, nullptr);
    }
    // Destroying an owner also destroys the popups it owns. The tests declare the owner first, so
    // C++ destroys the popup objects before this runs.
    ~OwnerWindow() override { DestroyWindow(); }
};

// The defaults stay in place when the query fails, so the other fields mean something only if ok
// is set.
struct Attributes
{
    BOOL ok = FALSE;
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
};

// The query fails until SetLayeredWindowAttributes has been called on the window, so ok also tells
// whether any opacity was ever applied.
Attributes LayeredAttributesOf(CWnd& wnd)
{
    Attributes a;
    a.ok = GetLayeredWindowAttributes(wnd.GetSafeHwnd(), &a.key, &a.alpha, &a.flags);
    return a;
}

// Marks a 4 by 4 corner in a colour the decoration window does not use, so one capture shows both
// the fill and what was painted over it. The client rectangle is copied so that it can be read
// after the paint.
struct PaintRecorder : IQN_LayeredWindowListener
{
    void qnlwOnPaint(CDC* dc, const CRect* client) override
    {
        ++calls;
        lastClient = *client;
        dc->FillSolidRect(0, 0, 4, 4, RGB(0, 200, 0));
    }
    int calls = 0;
    CRect lastClient;
};
} // namespace

TEST(LayeredWindow, IsALayeredToolPopupOwnedByTheGivenWindow)
{
    OwnerWindow owner;
    CQN_ConstantAlphaWindow window(&owner);
    const HWND hwnd = window.GetSafeHwnd();
    ASSERT_NE(hwnd, nullptr);
    char title[64] = {};
    GetWindowTextA(hwnd, title, sizeof(title));
    EXPECT_STREQ(title, "QNLayeredWindow");
    // The mask limits the comparison to the bits that matter. WS_CHILD and WS_CAPTION are in it to
    // prove that they are absent, while bits the system adds, such as WS_CLIPSIBLINGS, are
    // ignored.
    EXPECT_EQ(DWORD(GetWindowLongPtrA(hwnd, GWL_STYLE)) & (WS_POPUP | WS_VISIBLE | WS_CHILD | WS_CAPTION),
              DWORD(WS_POPUP | WS_VISIBLE));
    const DWORD exStyle = DWORD(GetWindowLongPtrA(hwnd, GWL_EXSTYLE));
    // WS_EX_TRANSPARENT must be absent here; the decoration window is the one that sets it.
    EXPECT_EQ(exStyle & (WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT),
              DWORD(WS_EX_LAYERED | WS_EX_TOOLWINDOW));
    EXPECT_EQ(GetWindow(hwnd, GW_OWNER), owner.GetSafeHwnd());
    EXPECT_EQ(GetClassLongPtrA(hwnd, GCL_STYLE) & (CS_HREDRAW | CS_VREDRAW), ULONG_PTR(CS_HREDRAW | CS_VREDRAW));
    EXPECT_EQ(HBRUSH(GetClassLongPtrA(hwnd, GCLP_HBRBACKGROUND)), HBRUSH(GetStockObject(NULL_BRUSH)));
    EXPECT_EQ(HCURSOR(GetClassLongPtrA(hwnd, GCLP_HCURSOR)), LoadCursor(nullptr, IDC_ARROW));
    CRect r;
    window.GetWindowRect(&r);
    EXPECT_EQ(r, CRect(0, 0, 1, 1));
    EXPECT_TRUE(window.LayeringSupported.Get());

    // Position and size are applied and read back.
    window.Position = CQNPoint<int>(30, 40);
    window.Size = CQNSize<int>(20, 10);
    window.GetWindowRect(&r);
    // Right and bottom are exclusive: 30 + 20 = 50 and 40 + 10 = 50. Setting the size must leave
    // the position alone.
    EXPECT_EQ(r, CRect(30, 40, 50, 50));
    EXPECT_EQ(window.Position.Get(), CQNPoint<int>(30, 40));
    EXPECT_EQ(window.Size.Get(), CQNSize<int>(20, 10));

    // Without an owner it is a plain top-level popup.
    CQN_ConstantAlphaWindow alone(nullptr);
    EXPECT_EQ(GetWindow(alone.GetSafeHwnd(), GW_OWNER), nullptr);
}

TEST(LayeredWindow, ConstantAlphaAppliesOpacityAndKeyTogether)
{
    OwnerWindow owner;
    CQN_ConstantAlphaWindow window(&owner);
    EXPECT_EQ(window.Alpha.Get(), 255);
    EXPECT_EQ(window.ColorKey.Get(), 0u);
    EXPECT_FALSE(LayeredAttributesOf(window).ok) << "no attributes yet: the window is not drawn";

    // Assigning the opacity is the step that reaches the platform; the key, still at its initial
    // 0, goes along with it.
    window.Alpha = 128;
    Attributes a = LayeredAttributesOf(window);
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.alpha, 128);
    EXPECT_EQ(a.key, 0u) << "pure black is transparent";
    EXPECT_EQ(a.flags, DWORD(LWA_COLORKEY | LWA_ALPHA));
    EXPECT_EQ(window.Alpha.Get(), 128);

    window.ColorKey = RGB(1, 2, 3);
    EXPECT_EQ(LayeredAttributesOf(window).key, 0u) << "the key waits for the next opacity";
    EXPECT_EQ(window.ColorKey.Get(), RGB(1, 2, 3));
    // 0x1FF is 511, and its low byte 0xFF gives the 255 expected below. This assignment also
    // delivers the key stored above.
    window.Alpha = 0x1FF; // the low byte counts
    a = LayeredAttributesOf(window);
    EXPECT_EQ(a.alpha, 255);
    EXPECT_EQ(a.key, RGB(1, 2, 3));
    // A direct call passes both values at once and also updates what the Alpha property reads
    // back.
    EXPECT_TRUE(window.ApplyLayeredAttributes(7, RGB(9, 9, 9)));
    EXPECT_EQ(LayeredAttributesOf(window).alpha, 7);
    EXPECT_EQ(window.Alpha.Get(), 7);

    // The C++ object outlives its window here, so the next call has no window to work on and must
    // report failure.
    window.DestroyWindow();
    EXPECT_FALSE(window.ApplyLayeredAttributes(20, 0));
}

TEST(LayeredWindow, DecorationFillsWithItsColourAndLetsTheMouseThrough)
{
    OwnerWindow owner;
    CQN_DecorationWindow window(&owner);
    PaintRecorder painter;
    window.RegisterListener(&painter);
    EXPECT_TRUE(DWORD(GetWindowLongPtrA(window.GetSafeHwnd(), GWL_EXSTYLE)) & WS_EX_TRANSPARENT);
    EXPECT_EQ(window.Color.Get(), RGBAColor<short>(20, 20, 20, 255));

    window.Size = CQNSize<int>(24, 16);
    // Without an opacity the layered window would not be drawn and the capture would have nothing
    // to show.
    window.Alpha = 255;
    // RDW_UPDATENOW paints before the call returns, so the capture needs no message loop.
    window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    qntest::Image32 shot = qntest::CaptureWindow(window.GetSafeHwnd());
    // The checked area starts at (4, 4) to stay clear of the listener's green square.
    EXPECT_TRUE(qntest::RegionIs(shot, {4, 4, 24, 16}, Rgb(20, 20, 20)));
    EXPECT_TRUE(qntest::RegionIs(shot, {0, 0, 4, 4}, Rgb(0, 200, 0))) << "the listeners paint over the fill";
    // A lower bound, because the platform may ask for more paints than the one forced above.
    EXPECT_GE(painter.calls, 1);
    EXPECT_EQ(painter.lastClient, CRect(0, 0, 24, 16));

    // No redraw is requested here: the new colour must bring about its own repaint, which arrives
    // while messages are pumped. The sample at (10, 10) lies outside the green square.
    window.Color = RGBAColor<short>(96, 64, 32, 255);
    ASSERT_TRUE(qntest::PumpUntil(
        [&] { return qntest::CaptureWindow(window.GetSafeHwnd()).rgb(10, 10) == Rgb(96, 64, 32); }, 2000));
}

namespace
{
// What the per-pixel window hands to UpdateLayeredWindow, recorded by a stand-in entry point.
struct UpdateRecord
{
    POINT dst;
    SIZE size;
    COLORREF key;
    BLENDFUNCTION blend;
    DWORD flags;
    qntest::Image32 pixels; // with alpha, row 0 at the top
};
// Global because the entry point is a plain function pointer with no room for a context. Tests
// clear it before the step they measure.
std::vector<UpdateRecord> g_updates;

// Copies what the pointers refer to, since they belong to the caller. It reads dst, size and blend
// without a check, so the window must refuse null arguments before it gets here.
BOOL WINAPI RecordUpdate(HWND, HDC, POINT* dst, SIZE* size, HDC src, POINT*, COLORREF key, BLENDFUNCTION* blend,
                         DWORD flags)
{
    UpdateRecord r{*dst, *size, key, *blend, flags, {}};
    DIBSECTION section = {};
    // GetObject fills a whole DIBSECTION only for a DIB section. For another bitmap the size
    // differs and the recorded image stays empty.
    if (GetObject(GetCurrentObject(src, OBJ_BITMAP), sizeof(section), &section) == sizeof(section))
    {
        // GDI batches its drawing, so it has to be flushed before the bits are read directly.
        GdiFlush();
        const int w = section.dsBm.bmWidth, h = section.dsBm.bmHeight;
        r.pixels = qntest::Image32(w, h);
        // Pixels of 32 bits need no padding at the end of a row, so a row is exactly w elements
        // long.
        const uint32_t* px = static_cast<const uint32_t*>(section.dsBm.bmBits);
        // A positive biHeight means the bottom row is stored first. With h = 6, row 0 of the image
        // is read from stored row 5.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                r.pixels.at(x, y) = section.dsBmih.biHeight > 0 ? px[(h - 1 - y) * w + x] : px[y * w + x];
    }
    g_updates.push_back(r);
    return TRUE;
}

class RecordedWindow : public CQN_PerPixelAlphaWindow
{
  public:
    // Assigned in the body, after the base constructor has finished, so it replaces whatever that
    // left in the pointer.
    explicit RecordedWindow(CWnd* owner) : CQN_PerPixelAlphaWindow(owner) { m_pfnUpdateLayeredWindow = &RecordUpdate; }
};

// Magenta background with a blue square, magenta to be keyed out; then one premultiplied pixel.
struct KeyedPainter : IQN_PerPixelAlphaWindowListener
{
    // The blue square covers columns and rows 2 to 4, so in an 8 by 6 window (3, 3) is blue while
    // (0, 0) and (5, 5) stay magenta.
    void qnppawOnPaintWithoutAlpha(CDC* dc, CRect& client, bool& useColorKey) override
    {
        dc->FillSolidRect(&client, RGB(255, 0, 255));
        dc->FillSolidRect(2, 2, 3, 3, RGB(0, 0, 255));
        useColorKey = keyed;
        ++opaqueCalls;
    }
    void qnppawOnPaintAlpha(CDC* dc, CRect&) override
    {
        ++alphaCalls;
        DIBSECTION section = {};
        GetObject(GetCurrentObject(dc->GetSafeHdc(), OBJ_BITMAP), sizeof(section), &section);
        // Flushes the opaque drawing before the bits are written by hand. In an 8 by 6 layer the
        // index is 5 * 8 + 7 = 47, the last stored pixel. Its red 0x40 does not exceed its alpha
        // 0x80, as premultiplied colour requires.
        GdiFlush();
        // (7, 0) from the top: the layer is bottom-up.
        static_cast<uint32_t*>(section.dsBm.bmBits)[(section.dsBm.bmHeight - 1) * section.dsBm.bmWidth + 7] =
            0x80400000;
    }
    bool keyed = true;
    int opaqueCalls = 0;
    int alphaCalls = 0;
};
} // namespace

TEST(PerPixelAlphaWindow, HandsItsListenersPaintingToTheLayeredWindowWhenPlaced)
{
    OwnerWindow owner;
    RecordedWindow window(&owner);
    KeyedPainter painter;
    window.RegisterListener(&painter);
    window.ColorKey = RGB(255, 0, 255);
    window.Alpha = 200;
    // Drops whatever creation and the property changes recorded, so that the count below belongs
    // to the placement.
    g_updates.clear();

    window.SetWindowPos(nullptr, 40, 50, 8, 6, SWP_NOACTIVATE | SWP_NOZORDER);
    ASSERT_EQ(g_updates.size(), 1u);
    // The reference holds until the next update grows the vector; later checks fetch the last
    // record afresh.
    const UpdateRecord& r = g_updates[0];
    EXPECT_EQ(r.dst.x, 40);
    EXPECT_EQ(r.dst.y, 50);
    EXPECT_EQ(r.size.cx, 8);
    EXPECT_EQ(r.size.cy, 6);
    EXPECT_EQ(r.key, RGB(255, 0, 255));
    EXPECT_EQ(r.flags, DWORD(ULW_ALPHA));
    EXPECT_EQ(r.blend.BlendOp, AC_SRC_OVER);
    EXPECT_EQ(r.blend.SourceConstantAlpha, 200);
    EXPECT_EQ(r.blend.AlphaFormat, AC_SRC_ALPHA);
    ASSERT_EQ(r.pixels.width, 8);
    EXPECT_EQ(r.pixels.at(0, 0), 0u) << "the key colour became transparent";
    EXPECT_EQ(r.pixels.at(5, 5), 0u);
    // Read as alpha, red, green, blue: fully opaque pure blue.
    EXPECT_EQ(r.pixels.at(3, 3), 0xFF0000FFu) << "the rest is opaque";
    EXPECT_EQ(r.pixels.at(7, 0), 0x80400000u) << "alpha content goes over it";
    EXPECT_EQ(painter.opaqueCalls, 1);
    EXPECT_EQ(painter.alphaCalls, 1);

    // Hiding does not repaint; showing and moving do.
    window.ShowWindow(SW_HIDE);
    EXPECT_EQ(g_updates.size(), 1u);
    window.ShowWindow(SW_SHOWNA);
    EXPECT_EQ(g_updates.size(), 2u);
    // The zero width and height are ignored because of SWP_NOSIZE.
    window.SetWindowPos(nullptr, 41, 50, 0, 0, SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOSIZE);
    ASSERT_EQ(g_updates.size(), 3u);
    EXPECT_EQ(g_updates.back().dst.x, 41);

    // Without the key wish the opaque content keeps the alpha GDI gave it.
    painter.keyed = false;
    window.SetWindowPos(nullptr, 42, 50, 0, 0, SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOSIZE);
    // The mask drops the alpha byte, so only the colour is compared.
    EXPECT_EQ(g_updates.back().pixels.at(3, 3) & 0xFFFFFF, 0x0000FFu);

    const POINT pt = {0, 0};
    const SIZE sz = {1, 1};
    CClientDC screen(nullptr);
    // The recorder would dereference the null position, so the refusal must come before the entry
    // point is called.
    EXPECT_FALSE(window.UpdateLayered(&screen, nullptr, &sz, &screen, &pt));
    EXPECT_FALSE(window.UpdateLayered(nullptr, &pt, &sz, &screen, &pt));
}

// A window that a host or a file makes larger than the screens together: its layer holds only the
// part on the screens, with the listeners' drawing where it falls.
TEST(PerPixelAlphaWindow, AWindowLargerThanTheScreensHasALayerOfWhatIsOnThem)
{
    struct Marker : IQN_PerPixelAlphaWindowListener
    {
        void qnppawOnPaintWithoutAlpha(CDC* dc, CRect& client, bool&) override
        {
            dc->FillSolidRect(&client, RGB(0, 255, 0));
            // In client coordinates: (100, 50) of the screen for a window at (-31800, -31900).
            dc->FillSolidRect(31900, 31950, 10, 10, RGB(0, 0, 255));
        }
        void qnppawOnPaintAlpha(CDC*, CRect&) override {}
    } marker;
    OwnerWindow owner;
    RecordedWindow window(&owner);
    window.RegisterListener(&marker);
    g_updates.clear();
    const CRect screens(CPoint(::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN)),
                        CSize(::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN)));
    // Room for the blue square at (100, 50), 10 pixels on a side, and for the green sample just to
    // its right at x = 110.
    ASSERT_GT(screens.Width(), 120);
    ASSERT_GT(screens.Height(), 70);
    window.SetWindowPos(nullptr, -31800, -31900, 40000, 40000, SWP_NOACTIVATE | SWP_NOZORDER);
    // The real rectangle is read back because the requested 40000 may be cut. At 32,767 pixels the
    // right edge is at -31800 + 32767 = 967.
    CRect placed;
    window.GetWindowRect(&placed);
    // The platform may hold a window to 32,767 pixels.
    ASSERT_GT(placed.Width(), 30000);
    ASSERT_FALSE(g_updates.empty());
    const UpdateRecord& r = g_updates.back();
    EXPECT_EQ(CRect(CPoint(r.dst), CSize(r.size)), CRect(placed) & screens);
    ASSERT_EQ(r.pixels.width, r.size.cx);
    ASSERT_EQ(r.pixels.height, r.size.cy);
    // Turns the screen point into a layer point by subtracting the layer's origin; with an origin
    // of (0, 0) it stays (100, 50).
    const CPoint mark(100 - r.dst.x, 50 - r.dst.y);
    EXPECT_EQ(r.pixels.at(mark.x, mark.y) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(r.pixels.at(mark.x + 10, mark.y) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(r.pixels.at(0, 0) & 0xFFFFFF, 0x00FF00u);
}

TEST(PerPixelAlphaWindow, FindsThePlatformEntryPoint)
{
    OwnerWindow owner;
    // The unmodified class, so the call below goes to the entry point the window found for itself.
    CQN_PerPixelAlphaWindow window(&owner);
    EXPECT_TRUE(window.LayeringSupported.Get());
    window.SetWindowPos(nullptr, 10, 10, 4, 4, SWP_NOACTIVATE | SWP_NOZORDER);
    CClientDC screen(nullptr);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
    qntest::TestDib layer(4, 4, 0xFF102030);
    const POINT pt = {10, 10};
    const POINT origin = {0, 0};
    const SIZE sz = {4, 4};
    EXPECT_TRUE(window.UpdateLayered(&screen, &pt, &sz, CDC::FromHandle(layer.dc()), &origin));
}

TEST(WindowRegion, CopiesAndAppliesRegionsAsCopies)
{
    OwnerWindow owner;
    CQN_DecorationWindow source(&owner), target(&owner);
    source.Size = CQNSize<int>(40, 40);
    target.Size = CQNSize<int>(40, 40);
    // An L shape: not a rectangle, and exact on every platform.
    CRgn shape, foot;
    ASSERT_TRUE(shape.CreateRectRgn(0, 0, 40, 10));
    ASSERT_TRUE(foot.CreateRectRgn(0, 0, 10, 40));
    ASSERT_EQ(shape.CombineRgn(&shape, &foot, RGN_OR), COMPLEXREGION);
    QNGUI_ApplyWindowRegion(&target, &shape);
    CRgn got;
    // GetWindowRgn copies into an existing region, so got needs a valid handle first, even an
    // empty one.
    got.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(target.GetWindowRgn(got), ERROR);
    EXPECT_TRUE(got.EqualRgn(&shape));
    // SetWindowRgn takes over the handle it is given, so the caller's region survives only if a
    // copy was passed. (5, 30) lies in the foot of the L alone.
    EXPECT_TRUE(shape.PtInRegion(5, 30)) << "the caller's region stays the caller's";

    // A source without a region leaves the target as it was.
    QNGUI_CopyWindowRegion(&target, &source);
    ASSERT_NE(target.GetWindowRgn(got), ERROR);
    EXPECT_TRUE(got.EqualRgn(&shape));

    CRgn box;
    box.CreateRectRgn(5, 5, 15, 15);
    QNGUI_ApplyWindowRegion(&source, &box);
    QNGUI_CopyWindowRegion(&target, &source);
    ASSERT_NE(target.GetWindowRgn(got), ERROR);
    // The box replaces the L; the two are not merged.
    EXPECT_TRUE(got.EqualRgn(&box));

    // Null windows and regions must be tolerated; the test asks no more than that these calls
    // return.
    QNGUI_CopyWindowRegion(&target, nullptr);
    QNGUI_ApplyWindowRegion(nullptr, &box);
    QNGUI_ApplyWindowRegion(&target, nullptr);
}
