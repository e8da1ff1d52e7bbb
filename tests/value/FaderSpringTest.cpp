// The spring fader: its grab zones, the speed law, the value running on timer 1638 with the time
// taken from the controls' clock, where the overlay goes, what the fader paints into the overlay's
// layer and its own thumb while pulled, the three ways the spring ends, InitZemberFader's answers,
// and what many spring faders leave behind.
#include <windows.h>

#include <afxwin.h>

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

#include "MeterTestSupport.h"
#include "QN_PerPixelAlphaWindow.h"
#include "QnTestHeap.h"
#include "QnTestWindow.h"
#include "ValueTestSupport.h"
#include "detail/FaderSpring.h"

using namespace qngui::controls::detail;
using valuetest::RecordingParent;
using valuetest::Skin;

namespace
{
constexpr COLORREF kLeftSlice = RGB(230, 30, 30);
constexpr COLORREF kMiddleSlice = RGB(30, 230, 30);
constexpr COLORREF kRightSlice = RGB(30, 30, 230);

// A horizontal spring fader of 200 x 20 over 0..100 (the Skin's), whose thumb (20 x 16) has a red
// left edge, a green middle and a blue right edge, five pixels each side.
struct SpringRig
{
    explicit SpringRig(DWORD flags = QNF_HORIZONTAL | QNF_ZEMBER_FADER, long value = 50)
    {
        skin.Apply(fader, &parent, flags, 100, 0, value);
        valuetest::MakePicture(thumb, Skin::kThumbWidth, Skin::kThumbHeight, kMiddleSlice);
        valuetest::FillPicture(thumb, RECT{0, 0, 5, Skin::kThumbHeight}, kLeftSlice);
        valuetest::FillPicture(thumb, RECT{15, 0, 20, Skin::kThumbHeight}, kRightSlice);
        CRect whole(0, 0, Skin::kThumbWidth, Skin::kThumbHeight);
        fader.SetDIB(2, &thumb, &whole);
        fader.SetDIB(3, &thumb, &whole);
        qntest::PumpMessages(0);
        parent.Clear();
    }

    CRect Thumb()
    {
        fader.GetDrawer()->UpdateGeometry(&fader);
        return CRect(fader.GetDrawer()->ThumbRect.Get());
    }
    zemberFaderState& State() { return *fader.getZemberFaderState().GetPtr(); }
    bool TimerRuns() { return ::KillTimer(fader.m_hWnd, CQN_Fader::TimerIdSpring) != FALSE; }
    CRect OverlayRect()
    {
        CRect r;
        State().overlay->GetWindowRect(&r);
        return r;
    }
    // Grabs the thumb `inside` pixels inside its left edge (negative: inside its right edge).
    void Grab(int inside)
    {
        const CRect t = Thumb();
        grab = CPoint(inside >= 0 ? t.left + inside : t.right + inside, t.CenterPoint().y);
        valuetest::Press(fader, grab);
    }
    // The real pointer to a point of the fader's client area (the timer reads the cursor).
    void PointerTo(CPoint point) { valuetest::MouseTo(fader.m_hWnd, point); }
    int Codes(int code)
    {
        qntest::PumpMessages(0);
        int n = 0;
        for (const valuetest::Message& m : parent.Scrolls())
            n += LOWORD(m.wParam) == code ? 1 : 0;
        return n;
    }

    Skin skin;
    RecordingParent parent;
    CQN_Fader fader;
    CQN_DIB thumb;
    CPoint grab;
};
} // namespace

TEST(FaderSpringLaw, TheSpeedGrowsWithTheStretchAndIsZeroWhereTheLawHasNoValue)
{
    // k = 0.5 (0..100 over 200 pixels), M = 200, n = 197: (k M)^((|o| k - 3) / (n k)).
    const double a = std::log(100.0);
    struct Case
    {
        int offset;
        double k, maximum;
        int track;
        double speed;
    };
    const Case cases[] = {
        {0, 0.5, 200, 200, std::exp(-3 * a / 98.5)}, // at the grab point it still creeps
        {40, 0.5, 200, 200, std::exp(17 * a / 98.5)},
        {-40, 0.5, 200, 200, -std::exp(17 * a / 98.5)},
        {6, 0.5, 200, 200, 1.0}, // |o| k = 3: exactly one unit per second
        {10, 0.0, 200, 200, 0.0},   // empty range
        {10, -0.5, 200, 200, 0.0},
        {10, 0.5, 200, 3, 0.0},     // no track beyond the three pixels
        {10, 0.5, 0, 200, 0.0},     // k M = 0
        {10, 0.5, -5, 200, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SpringSpeed(c.offset, c.k, c.maximum, c.track), c.speed, 1e-9 * std::max(1.0, std::abs(c.speed)))
            << c.offset << " " << c.k << " " << c.maximum << " " << c.track;
    EXPECT_GT(SpringSpeed(80, 0.5, 200, 200), SpringSpeed(40, 0.5, 200, 200));
    const double huge = SpringSpeed(1000000, 100.0, 1e6, 200);
    EXPECT_TRUE(std::isfinite(huge));
    EXPECT_GT(huge, 1e100);
}

TEST(FaderSpringLaw, TheOverlayCoversTheStretchOrOnlyTheGrabbedEdge)
{
    const CRect thumb(100, 50, 120, 66); // screen
    struct Case
    {
        int pointerX;
        int grabX;
        bool layering;
        CRect rect;
        bool pointerOnLeft;
    };
    const Case cases[] = {
        {70, 3, true, CRect(67, 50, 67 + 5 + 3 + 100 - 70, 66), true},
        {70, 3, false, CRect(67, 50, 67 + 5 + 3, 66), true},
        {160, 17, true, CRect(115, 50, 115 + 160 - 17 - 100 + 5, 66), false},
        {160, 17, false, CRect(155, 50, 155 + 5 - 17 + 20, 66), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "pointer " << c.pointerX << (c.layering ? " layered" : " plain"));
        SSpringOverlay placement{};
        ASSERT_TRUE(SpringOverlayPlacement(thumb, CPoint(c.pointerX, 58), c.grabX, 5, 5, c.layering, placement));
        EXPECT_EQ(placement.rect, c.rect);
        EXPECT_EQ(placement.pointerOnLeft, c.pointerOnLeft);
    }
    SSpringOverlay kept{CRect(1, 2, 3, 4), true};
    EXPECT_FALSE(SpringOverlayPlacement(thumb, CPoint(103, 58), 3, 5, 5, true, kept)) << "at the grab point";
    EXPECT_EQ(kept.rect, CRect(1, 2, 3, 4));

    // The zig-zag: from (x0, 3), one corner per step, alternating.
    const std::vector<CPoint> corners = SpringZigZag(10, 20, 16, 5);
    const std::vector<CPoint> expected = {{10, 3}, {10, 13}, {12, 3}, {14, 13}, {16, 3}, {18, 13}};
    EXPECT_EQ(corners, expected);
    EXPECT_TRUE(SpringZigZag(20, 20, 16, 5).empty());
    EXPECT_TRUE(SpringZigZag(10, 20, 16, 0).empty());
    EXPECT_TRUE(SpringZigZag(10, 20, 16, -3).empty()) << "no endless line";
}

TEST(FaderSpring, EdgesStartTheSpringAndTheMiddleAnOrdinaryDrag)
{
    SpringRig rig;
    CRect margins(5, 0, 5, 0);
    ASSERT_TRUE(rig.fader.InitZemberFader(&margins, nullptr));
    struct Case
    {
        int inside;
        bool spring;
    };
    for (const Case& c : {Case{3, true}, Case{-3, true}, Case{10, false}, Case{5, false}})
    {
        SCOPED_TRACE(c.inside);
        rig.Grab(c.inside);
        EXPECT_TRUE(rig.fader.IsUserDragging());
        EXPECT_EQ(rig.State().active, c.spring);
        EXPECT_EQ(rig.TimerRuns(), c.spring);
        if (c.spring)
        {
            rig.fader.SetTimer(CQN_Fader::TimerIdSpring, 40, nullptr);
        }
        valuetest::Release(rig.fader, rig.grab);
        EXPECT_FALSE(rig.State().active);
    }
    // Vertical faders have no spring: no state, and a press at the edge drags as usual.
    Skin skin;
    RecordingParent parent;
    CQN_Fader upright;
    skin.Apply(upright, &parent, QNF_ZEMBER_FADER, 100, 0, 50);
    EXPECT_FALSE(upright.InitZemberFader(&margins, nullptr));
    EXPECT_FALSE(upright.getZemberFaderState());
    upright.SetThumbPos(60, 1, 0);
    EXPECT_FALSE(upright.getZemberFaderState()) << "notifications make none either";
}

TEST(FaderSpring, TimerStepsRunTheValueKeepItsFractionAndStayInTheRange)
{
    metertest::TestClock clock;
    const qntest::CursorKeeper keepCursor;
    SpringRig rig;
    ASSERT_TRUE(rig.fader.InitZemberFader(nullptr, nullptr));
    valuetest::Activate(rig.parent.m_hWnd);
    rig.Grab(3);
    ASSERT_TRUE(rig.State().active);
    // The test gives every step itself with its clock: a tick of the real timer, late on a loaded
    // machine, would add a step (and a notification) in between.
    ::KillTimer(rig.fader.m_hWnd, CQN_Fader::TimerIdSpring);
    zemberFaderState& state = rig.State();
    EXPECT_EQ(state.trackPixels, 200);
    EXPECT_DOUBLE_EQ(state.valuePerPixel, 0.5);
    EXPECT_DOUBLE_EQ(state.maximumSpeed, 200.0);
    auto step = [&](DWORD ms) {
        clock.Advance(ms);
        rig.fader.SendMessage(WM_TIMER, CQN_Fader::TimerIdSpring);
    };

    // At the grab point the value creeps: 0.87 a second, kept across the notifications.
    rig.PointerTo(rig.grab);
    const double creep = SpringSpeed(0, 0.5, 200, 200);
    step(1000);
    EXPECT_EQ(rig.fader.getValue(), 50);
    EXPECT_NEAR(state.value, 50 + creep, 1e-9);
    step(1000);
    EXPECT_EQ(rig.fader.getValue(), 51);
    EXPECT_NEAR(state.value, 50 + 2 * creep, 1e-9);
    EXPECT_EQ(rig.Codes(SB_THUMBTRACK), 2) << "each step notifies code 5";

    // Pulled 40 pixels right: dt x speed per step.
    rig.PointerTo(rig.grab + CPoint(40, 0));
    // The thumb moved on with the value since the grab; the stretch counts from where it is now.
    EXPECT_EQ(state.offset, rig.grab.x + 40 - 3 - rig.Thumb().left);
    const double pulled = SpringSpeed(state.offset, 0.5, 200, 200);
    const double from = state.value;
    step(500);
    EXPECT_NEAR(state.value, from + 0.5 * pulled, 1e-9);
    EXPECT_EQ(rig.fader.getValue(), long(from + 0.5 * pulled));

    // Far beyond the end: the maximum, and no further.
    rig.PointerTo(CPoint(rig.grab.x + 150, rig.grab.y));
    step(2000);
    EXPECT_EQ(rig.fader.getValue(), 100);
    step(2000);
    EXPECT_EQ(rig.fader.getValue(), 100);
    EXPECT_DOUBLE_EQ(state.value, 100.0);
    // Far to the left: down to the minimum.
    rig.PointerTo(CPoint(-150, rig.grab.y));
    for (int i = 0; i < 5; ++i)
        step(2000);
    EXPECT_EQ(rig.fader.getValue(), 0);
    valuetest::Release(rig.fader, rig.grab);
}

TEST(FaderSpring, TheOverlayFollowsThePointerAndKeepsItsPlaceAtTheGrabPoint)
{
    SpringRig rig;
    ASSERT_TRUE(rig.fader.InitZemberFader(nullptr, nullptr));
    CQN_PerPixelAlphaWindow& overlay = *rig.State().overlay;
    ASSERT_TRUE(overlay.IsLayeringSupported());
    EXPECT_FALSE(overlay.IsWindowVisible()) << "hidden until pulled";
    rig.Grab(3);
    CRect thumb = rig.Thumb();
    rig.fader.ClientToScreen(&thumb);
    CPoint screenGrab = rig.grab;
    rig.fader.ClientToScreen(&screenGrab);

    valuetest::Move(rig.fader, CPoint(rig.grab.x - 30, rig.grab.y), 0);
    EXPECT_TRUE(overlay.IsWindowVisible());
    EXPECT_TRUE(rig.State().pointerOnLeft);
    SSpringOverlay expected{};
    ASSERT_TRUE(SpringOverlayPlacement(thumb, CPoint(screenGrab.x - 30, screenGrab.y), 3, 5, 5, true, expected));
    EXPECT_EQ(rig.OverlayRect(), expected.rect);
    EXPECT_EQ(rig.fader.getValue(), 50) << "a move changes no value";

    valuetest::Move(rig.fader, rig.grab + CPoint(25, 0), 0);
    EXPECT_FALSE(rig.State().pointerOnLeft);
    ASSERT_TRUE(SpringOverlayPlacement(thumb, screenGrab + CPoint(25, 0), 3, 5, 5, true, expected));
    EXPECT_EQ(rig.OverlayRect(), expected.rect);
    const CRect placed = rig.OverlayRect();
    valuetest::Move(rig.fader, rig.grab, 0);
    EXPECT_EQ(rig.OverlayRect(), placed) << "at the grab point it stays";
    valuetest::Release(rig.fader, rig.grab);
}

TEST(FaderSpring, TheOverlaysLayerShowsTheSpringOrWhatAListenerPaints)
{
    SpringRig rig;
    ASSERT_TRUE(rig.fader.InitZemberFader(nullptr, nullptr));
    rig.State().pointerOnLeft = true;
    const int w = 60, h = 16;
    for (bool listenerPaints : {false, true})
    {
        SCOPED_TRACE(listenerPaints ? "a listener paints" : "nobody paints");
        valuetest::RecordingListener listener;
        listener.paints = listenerPaints;
        rig.fader.registerListener(&listener, CQN_FaderListenerAccu::MaskPaintWithoutAlpha);
        qntest::TestDib layer(w, h, 0);
        CDC* dc = CDC::FromHandle(layer.dc());
        CRect rect(0, 0, w, h);
        bool useKey = false;
        rig.fader.qnppawOnPaintWithoutAlpha(dc, rect, useKey);
        rig.fader.qnppawOnPaintAlpha(dc, rect);
        EXPECT_TRUE(useKey);
        const qntest::Image32 image = layer.Read();
        // The grabbed left edge at (0, 0), the rest magenta but for the spring.
        EXPECT_EQ(image.rgb(2, 8), valuetest::Px(kLeftSlice));
        EXPECT_EQ(image.rgb(4, 1), valuetest::Px(kLeftSlice));
        if (listenerPaints)
        {
            EXPECT_EQ(listener.calls.size(), 1u);
            EXPECT_EQ(image.rgb(30, 8), 0xFF00FFu) << "the listener's area is its own (it drew nothing)";
            EXPECT_EQ(image.rgb(6, 8), 0xFF00FFu) << "no bars";
        }
        else
        {
            // Black bars at both ends of the spring area (x = 5 and x = w - 3), rows 2 .. h - 3.
            for (int x : {5, 7, w - 3, w - 1})
            {
                EXPECT_EQ(image.rgb(x, 2), 0u) << x;
                EXPECT_EQ(image.rgb(x, h - 3), 0u) << x;
                EXPECT_EQ(image.rgb(x, 1), 0xFF00FFu) << x;
            }
            // The zig-zag's corners are on its line.
            for (const CPoint& p : SpringZigZag(5, w, h, 50))
                if (p.x > 8 && p.x < w - 3)
                {
                    EXPECT_EQ(image.rgb(p.x, p.y), 0u) << p.x << "," << p.y;
                }
        }
        rig.fader.unregisterListener(&listener);
    }
    // Pulled right, the right edge sits at the overlay's right end.
    rig.State().pointerOnLeft = false;
    qntest::TestDib layer(w, h, 0);
    CRect rect(0, 0, w, h);
    rig.fader.qnppawOnPaintAlpha(CDC::FromHandle(layer.dc()), rect);
    const qntest::Image32 image = layer.Read();
    EXPECT_EQ(image.rgb(w - 3, 8), valuetest::Px(kRightSlice));
    EXPECT_EQ(image.rgb(w - 6, 8), 0u);
    bool untouched = false;
    rig.fader.qnppawOnPaintWithoutAlpha(nullptr, rect, untouched);
    EXPECT_FALSE(untouched) << "nothing without a DC";
}

TEST(FaderSpring, ReleaseRightReleaseAndLostCaptureEndTheSpringAndMakeTheThumbWhole)
{
    enum class End
    {
        Release,
        RightRelease,
        CaptureLost
    };
    for (End end : {End::Release, End::RightRelease, End::CaptureLost})
    {
        SCOPED_TRACE(int(end));
        SpringRig rig;
        ASSERT_TRUE(rig.fader.InitZemberFader(nullptr, nullptr));
        rig.Grab(-3); // the right edge
        valuetest::Move(rig.fader, rig.grab + CPoint(30, 0), 0);
        ASSERT_TRUE(rig.State().active);
        const CRect t = rig.Thumb();
        // The grabbed right edge is left out of the fader while it travels in the overlay.
        qntest::Image32 pulled = valuetest::Render(rig.fader);
        EXPECT_EQ(pulled.rgb(t.left + 2, t.top + 8), valuetest::Px(kLeftSlice));
        EXPECT_EQ(pulled.rgb(t.left + 10, t.top + 8), valuetest::Px(kMiddleSlice));
        EXPECT_EQ(pulled.rgb(t.right - 2, t.top + 8), valuetest::Px(Skin::kBackground));
        rig.parent.Clear();
        switch (end)
        {
        case End::Release:
            valuetest::Release(rig.fader, rig.grab);
            break;
        case End::RightRelease:
            rig.fader.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(rig.grab.x, rig.grab.y));
            break;
        case End::CaptureLost:
            rig.parent.SetCapture();
            ::ReleaseCapture();
            break;
        }
        EXPECT_FALSE(rig.State().active);
        EXPECT_EQ(rig.State().speed, 0.0);
        EXPECT_EQ(rig.State().offset, 0);
        EXPECT_FALSE(rig.TimerRuns());
        EXPECT_FALSE(rig.State().overlay->IsWindowVisible());
        const qntest::Image32 whole = valuetest::Render(rig.fader);
        EXPECT_EQ(whole.rgb(t.left + 2, t.top + 8), valuetest::Px(kLeftSlice));
        EXPECT_EQ(whole.rgb(t.right - 2, t.top + 8), valuetest::Px(kRightSlice));
        if (end == End::CaptureLost)
        {
            EXPECT_EQ(rig.Codes(SB_THUMBPOSITION), 0) << "lost capture notifies nothing";
        }
    }
}

TEST(FaderSpring, InitZemberFaderResetsTheSpeedOnNotificationAndNeedsAThumbPicture)
{
    SpringRig rig;
    double fast = 500.0;
    ASSERT_TRUE(rig.fader.InitZemberFader(nullptr, &fast));
    EXPECT_DOUBLE_EQ(rig.State().maximumSpeed, 500.0);
    rig.fader.SetThumbPos(60, 1, 0);
    EXPECT_DOUBLE_EQ(rig.State().maximumSpeed, 200.0) << "the track's pixels again";
    EXPECT_DOUBLE_EQ(rig.State().value, 60.0);
    rig.fader.SetRange(0, 50, 0);
    EXPECT_DOUBLE_EQ(rig.State().valuePerPixel, 0.25);

    // Hostile margins cut no slice outside the picture.
    CRect wide(15, 0, 30, 0);
    ASSERT_TRUE(rig.fader.InitZemberFader(&wide, nullptr));
    EXPECT_EQ(rig.State().leftSlice.GetWidth(), 15);
    EXPECT_TRUE(rig.State().rightSlice.IsEmpty() || rig.State().rightSlice.GetWidth() <= 20);
    EXPECT_TRUE(rig.State().middleSlice.IsEmpty());

    // Without picture 2: a state, false, no slices. Without the flag: false.
    RecordingParent parent;
    CQN_Fader bare;
    ASSERT_TRUE(valuetest::MakeFader(bare, &parent, CRect(10, 10, 210, 30), QNF_HORIZONTAL | QNF_ZEMBER_FADER, 100, 0,
                                     50));
    EXPECT_FALSE(bare.InitZemberFader(nullptr, nullptr));
    ASSERT_TRUE(bare.getZemberFaderState());
    EXPECT_TRUE(bare.getZemberFaderState()->leftSlice.IsEmpty());
    EXPECT_TRUE(bare.getZemberFaderState()->middleSlice.IsEmpty());
    CQN_Fader plain;
    ASSERT_TRUE(valuetest::MakeFader(plain, &parent, CRect(10, 40, 210, 60), QNF_HORIZONTAL, 100, 0, 50, 1002));
    EXPECT_FALSE(plain.InitZemberFader(nullptr, nullptr));
}

TEST(FaderSpring, ManySpringFadersLeaveNothingBehind)
{
    metertest::TestClock clock;
    Skin skin;
    RecordingParent parent;
    CQN_DIB thumb;
    valuetest::MakePicture(thumb, Skin::kThumbWidth, Skin::kThumbHeight, kMiddleSlice);
    CRect whole(0, 0, Skin::kThumbWidth, Skin::kThumbHeight);
    auto life = [&] {
        CQN_Fader fader;
        skin.Apply(fader, &parent, QNF_HORIZONTAL | QNF_ZEMBER_FADER, 100, 0, 50);
        fader.SetDIB(2, &thumb, &whole);
        fader.InitZemberFader(nullptr, nullptr);
        fader.GetDrawer()->UpdateGeometry(&fader);
        const CRect t(fader.GetDrawer()->ThumbRect.Get());
        const CPoint grab(t.left + 2, t.CenterPoint().y);
        valuetest::Press(fader, grab);
        valuetest::Move(fader, grab + CPoint(20, 0), 0);
        clock.Advance(40);
        fader.SendMessage(WM_TIMER, CQN_Fader::TimerIdSpring);
        fader.UpdateWindow();
        valuetest::Release(fader, grab);
    };
    for (int i = 0; i < 5; ++i)
        life();
    qntest::PumpMessages(0);
    const AFX_GDI_COUNTS gdi = AfxGetGdiObjectCounts();
    const DWORD handles = qntest::ProcessHandleCount();
    const int windows = qntest::ThreadWindowCount();
    // Exact counts show a leak after one fader; 300 keep the test short.
    for (int i = 0; i < 300; ++i)
        life();
    qntest::PumpMessages(0);
    const AFX_GDI_COUNTS after = AfxGetGdiObjectCounts();
    EXPECT_EQ(after.nBitmaps, gdi.nBitmaps);
    EXPECT_EQ(after.nDCs, gdi.nDCs);
    EXPECT_EQ(after.nBrushes, gdi.nBrushes);
    EXPECT_EQ(after.nPens, gdi.nPens);
    EXPECT_EQ(after.nRegions, gdi.nRegions);
    EXPECT_EQ(after.nOthers, gdi.nOthers);
    EXPECT_EQ(qntest::ProcessHandleCount(), handles);
    EXPECT_EQ(qntest::ThreadWindowCount(), windows) << "overlays included";
}
