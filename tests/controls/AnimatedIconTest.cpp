// Animated icons: frame geometry, colour-keyed and alpha drawing read back from DIBs, the animation's
// refusals and tick sequences (ticks delivered as WM_TIMER to the icon's timer window, and once from
// the real timer), and a thousand window-base controls with running icons made and destroyed.
#include <windows.h>

#include <afxwin.h>

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

#include "ControlsTestSupport.h"
#include "QNAnimatedIcon.h"
#include "QNAnimatedIconControl.h"
#include "QNControlRC.h"
#include "QN_DIB.h"
#include "QnTestCapture.h"
#include "QnTestHeap.h"

using qntest::Rgb;

namespace
{
// Different from the magenta key and from all five frame colours, so a pixel that still has this
// value was either left alone or keyed out.
constexpr uint32_t kBackground = Rgb(10, 20, 30);
// Picked by column, so a frame's colour tells which part of the strip was drawn.
const COLORREF kFrameColours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0), RGB(0, 255, 255)};

// A control that places its icon in a fixed client rectangle and records each repaint with the frame
// it would show.
class IconHost : public CQNAnimatedIconControl
{
  public:
    int GetAnimatedIconRect(RECT* rect) override
    {
        *rect = ApplyIconOffset(client);
        return 1;
    }
    // The base version is not called: the host has no window, and the recorded list stands in for
    // the repaint.
    int InvalidateAnimatedIconRect() override
    {
        // The index is read during the call, so the list also shows that the icon moves to its new
        // frame before it asks for the repaint.
        shown.push_back(GetIconIndex());
        return 1;
    }

    // One tick, as the icon's timer window gets it.
    void Tick() { ::SendMessageA(GetIconTimerHwnd(), WM_TIMER, QNICON_ANIMATION_TIMER_ID, 0); }

    // As large as the DIBs the tests draw into, so client coordinates and pixel coordinates are
    // the same.
    RECT client = {0, 0, 100, 40};
    std::vector<int> shown;
};

// A 24-bit strip of `count` frames of 24 x 16, each of one colour with a magenta square at (2, 2)-(6, 6).
void MakeKeyedStrip(CQN_DIB& strip, int width = 96, int frames = 4)
{
    // The ASSERT macros return without a value, so this helper has to stay void and hand the strip
    // back through its reference.
    ASSERT_TRUE(strip.Create(width, 16, 24, 0));
    // Integer division: 96 / 4 gives 24, and 96 / 5 would give 19 with one column left over.
    const int frameWidth = width / frames;
    for (int y = 0; y < 16; ++y)
    {
        BYTE* row = strip.GetLinePtr(y);
        for (int x = 0; x < width; ++x)
        {
            const int fx = x % frameWidth;
            // fx is the column inside the frame, so the square repeats in each one. The clamp
            // covers leftover columns: with five frames x = 95 gives 95 / 19 = 5, which would run
            // past the five colours.
            const COLORREF c = (fx >= 2 && fx < 6 && y >= 2 && y < 6) ? RGB(255, 0, 255)
                                                                      : kFrameColours[std::min(x / frameWidth, 4)];
            // A 24-bit DIB stores blue, green, red, while a COLORREF has red in its lowest byte,
            // hence the split into channels.
            row[x * 3] = GetBValue(c);
            row[x * 3 + 1] = GetGValue(c);
            row[x * 3 + 2] = GetRValue(c);
        }
    }
}

// A 32-bit strip of two frames of 32 x 8 in one colour with straight alpha 128, premultiplied.
void MakeAlphaStrip(CQN_DIB& strip)
{
    ASSERT_TRUE(strip.Create(64, 8, 32, 0));
    for (int y = 0; y < 8; ++y)
    {
        BYTE* row = strip.GetLinePtr(y);
        for (int x = 0; x < 64; ++x)
        {
            // Blue, green, red, alpha: the straight colour is RGB(200, 100, 50), which the
            // blending test repeats as its expected colour.
            row[x * 4] = 50;
            row[x * 4 + 1] = 100;
            row[x * 4 + 2] = 200;
            row[x * 4 + 3] = 128;
        }
    }
    // Scales the colour bytes by alpha / 255, so red 200 becomes about 100. The drawing test
    // relies on this having been done before the strip is handed to an icon.
    ASSERT_TRUE(strip.PremultiplyAlpha());
}

// The default interval is a minute, so the real timer stays out of the way and the tests decide
// when a tick comes. Tests that need the real timer pass a short one.
QNGUI_INFO_ICONANIMATION Animation(UINT first, UINT last, int cycles, int hold, int interval = 60000)
{
    QNGUI_INFO_ICONANIMATION info;
    info.nFirst = first;
    info.nLast = last;
    info.nCycles = cycles;
    info.nHold = hold;
    info.nInterval = interval;
    return info;
}

// Covers the default strip of MakeKeyedStrip exactly; change the two together.
const RECT kWholeStrip = {0, 0, 96, 16};
} // namespace

TEST(AnimatedIcon, FramesAreEqualColumnsOfTheStrip)
{
    struct Case
    {
        int width, height, count, index;
        RECT frame;
    };
    // The width is divided without a remainder: 96 / 5 = 19, so frame 1 is 19 to 38 and frame 4
    // ends at 95. A negative height, as a top-down bitmap has, gives the same rectangle as a
    // positive one, and a count of zero gives an empty rectangle instead of a division by zero.
    const Case cases[] = {
        {96, 16, 4, 0, {0, 0, 24, 16}},  {96, 16, 4, 2, {48, 0, 72, 16}}, {96, 16, 5, 1, {19, 0, 38, 16}},
        {96, 16, 5, 4, {76, 0, 95, 16}}, // the last column is never shown
        {96, -16, 4, 3, {72, 0, 96, 16}}, {96, 16, 0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " / " << c.count << " #" << c.index);
        const RECT frame = CQNAnimatedIcon::GetFrameRect(c.width, c.height, c.count, c.index);
        EXPECT_TRUE(EqualRect(&frame, &c.frame)) << frame.left << "," << frame.top << "," << frame.right << ","
                                                 << frame.bottom;
    }
}

TEST(AnimatedIcon, AColourKeyedFrameIsDrawnAtTheOffsetCornerWithoutItsMagenta)
{
    CQN_DIB strip;
    MakeKeyedStrip(strip);
    IconHost host;
    ASSERT_EQ(host.SetIconDIB(&strip, &kWholeStrip, 4, QNICON_FLG_DRAW_TRANSPARENT), 1);
    // Only left and top are given: they move the icon's corner to (10, 5).
    host.SetIconOffset(RECT{10, 5, 0, 0});
    host.SetIconIndex(2);
    qntest::TestDib dib(100, 40, kBackground);
    host.DrawAnimatedIcon(CDC::FromHandle(dib.dc()));
    const qntest::Image32 image = dib.Read();

    qntest::Image32 expected(100, 40, kBackground);
    // Frame 2 is 24 x 16, so from (10, 5) it reaches to (34, 21).
    expected.Fill({10, 5, 34, 21}, qntest::FromColorRef(kFrameColours[2]));
    // The magenta square at (2, 2)-(6, 6) moves by the same offset to (12, 7)-(16, 11), and there
    // the background must show through.
    expected.Fill({12, 7, 16, 11}, kBackground);
    EXPECT_TRUE(qntest::ImagesMatch(image, expected, "icon_keyed_frame2"));

    // Five frames of the same strip are 19 wide.
    ASSERT_EQ(host.SetIconDIB(&strip, &kWholeStrip, 5, QNICON_FLG_DRAW_TRANSPARENT), 1);
    // The last of five frames is cut from columns 76 to 95 of a strip painted for four. It takes
    // in part of the last magenta square, but the rows above and below that are solid, so the
    // bounds of the ink are still the full frame.
    host.SetIconIndex(4);
    qntest::TestDib five(100, 40, kBackground);
    host.DrawAnimatedIcon(CDC::FromHandle(five.dc()));
    const RECT ink = qntest::InkBounds(five.Read(), kBackground);
    EXPECT_EQ(ink.right - ink.left, 19);
    // The offset set earlier outlives the change of strip.
    EXPECT_EQ(ink.left, 10);

    // An index outside the frames draws nothing.
    host.SetIconIndex(5);
    // A fresh picture, so nothing drawn for the earlier frames can hide a mistake here.
    qntest::TestDib none(100, 40, kBackground);
    host.DrawAnimatedIcon(CDC::FromHandle(none.dc()));
    EXPECT_TRUE(qntest::RegionIs(none.Read(), {0, 0, 100, 40}, kBackground));
}

TEST(AnimatedIcon, APremultipliedFrameBlendsWithTheIconAlpha)
{
    CQN_DIB strip;
    MakeAlphaStrip(strip);
    IconHost host;
    const RECT all = {0, 0, 64, 8};
    ASSERT_EQ(host.SetIconDIB(&strip, &all, 2, QNICON_FLG_DRAW_TRANSPARENT), 1);
    // The straight colour, before premultiplying: Mix applies the alpha itself.
    const uint32_t colour = Rgb(200, 100, 50);
    for (int iconAlpha : {255, 128})
    {
        SCOPED_TRACE(iconAlpha);
        host.IconAlpha = static_cast<short>(iconAlpha);
        qntest::TestDib dib(100, 40, kBackground);
        host.DrawAnimatedIcon(CDC::FromHandle(dib.dc()));
        const qntest::Image32 image = dib.Read();
        // Both alphas multiply: 128 * 255 / 255 = 128 for an opaque icon, and 128 * 128 / 255 = 64
        // for a half transparent one.
        const int effective = 128 * iconAlpha / 255;
        // The tolerance of 2 allows for rounding, once when premultiplying and again when
        // blending.
        EXPECT_TRUE(qntest::RegionIs(image, {0, 0, 32, 8}, qntest::Mix(colour, kBackground, effective), 2));
        // The strip's second half has the same colour, so drawing the whole strip instead of one
        // frame would show here.
        EXPECT_TRUE(qntest::RegionIs(image, {32, 0, 100, 40}, kBackground));
    }

    // Into a render context with per-pixel alpha: the frame's premultiplied pixels land in its buffer.
    host.IconAlpha = 255;
    host.GetAnimatedIcon()->SetFlags(QNICON_FLG_DRAW_PERPIXELALPHA);
    CQNControlRC rc;
    rc.Size = CQNSize<int>(100, 40);
    // One pixel is enough: the result is read from the context's own DC, not from this one.
    qntest::TestDib reference(1, 1);
    rc.BeginDrawing(CDC::FromHandle(reference.dc()));
    // Leaves the buffer at zero, alpha included, which the check beside the frame depends on.
    rc.Clear();
    // Switched off first, so that finding it on afterwards proves the drawing did it.
    rc.SetAlphaChannelUsed(false);
    host.DrawAnimatedIcon(&rc);
    EXPECT_TRUE(rc.IsAlphaChannelUsed());
    // Read before EndDrawing, while the context's DC is still in use.
    const qntest::Image32 buffer = qntest::CaptureDC(rc.GetDC()->GetSafeHdc(), {0, 0, 100, 40});
    rc.EndDrawing();
    // Alpha 128 in the top byte, then the scaled channels: 200 * 128 / 255 = 100, 100 * 128 / 255
    // = 50 and 50 * 128 / 255 = 25.
    const uint32_t premultiplied = 0x80000000u | Rgb(200 * 128 / 255, 100 * 128 / 255, 50 * 128 / 255);
    // Opposite corners of the 32 x 8 frame, so its extent is checked as well as its colour.
    for (uint32_t px : {buffer.at(0, 0), buffer.at(31, 7)})
    {
        EXPECT_NEAR(int(px >> 24), 128, 1);
        EXPECT_NEAR(int((px >> 16) & 0xFF), int((premultiplied >> 16) & 0xFF), 2);
    }
    EXPECT_EQ(buffer.at(40, 20), 0u) << "nothing beside the frame";
}

TEST(AnimatedIcon, BeforeAnyIconTheGettersAnswerNeutralValues)
{
    IconHost host;
    EXPECT_EQ(host.getIconAlpha(), 255);
    // The property and the getter above must agree.
    EXPECT_EQ(host.IconAlpha.Get(), 255);
    EXPECT_EQ(host.GetAnimatedIcon(), nullptr);
    EXPECT_EQ(host.GetIconCount(), 0);
    EXPECT_EQ(host.GetIconIndex(), 0);
    EXPECT_EQ(host.GetIconTimerHwnd(), nullptr) << "no timer window before an animation starts";
    EXPECT_FALSE(host.IsIconAnimationRunning());
    // Asked a second time because a getter that made the icon on demand would only show after the
    // calls in between.
    EXPECT_EQ(host.GetAnimatedIcon(), nullptr) << "the getters make no icon";
}

TEST(AnimatedIcon, SetDIBAndSetAnimationRefuseWhatCannotBeShown)
{
    CQN_DIB strip;
    MakeKeyedStrip(strip);
    IconHost host;
    const QNGUI_INFO_ICONANIMATION valid = Animation(0, 3, 0, 0);
    EXPECT_EQ(host.SetIconAnimation(&valid), 0) << "no strip yet";

    ASSERT_EQ(host.SetIconDIB(&strip, &kWholeStrip, 4, QNICON_FLG_DRAW_TRANSPARENT), 1);
    // The first frame lies behind the last one.
    const QNGUI_INFO_ICONANIMATION backwards = Animation(2, 1, 0, 0);
    // Frames count from 0, so with four of them the highest valid last frame is 3.
    const QNGUI_INFO_ICONANIMATION pastTheEnd = Animation(0, 4, 0, 0);
    EXPECT_EQ(host.SetIconAnimation(&backwards), 0);
    EXPECT_EQ(host.SetIconAnimation(&pastTheEnd), 0);
    EXPECT_EQ(host.SetIconAnimation(nullptr), 0);
    // The same animation that was refused without a strip is now taken, so the refusals left the
    // icon usable.
    EXPECT_EQ(host.SetIconAnimation(&valid), 1);

    // Counts that would cut frames of no width, and missing arguments, change nothing.
    const RECT outside = {90, 0, 120, 16};
    // 97 frames in 96 pixels would each be 96 / 97 = 0 wide.
    for (int count : {0, -3, 97})
        EXPECT_EQ(host.SetIconDIB(&strip, &kWholeStrip, count, 0), 0) << count;
    EXPECT_EQ(host.SetIconDIB(nullptr, &kWholeStrip, 4, 0), 0);
    EXPECT_EQ(host.SetIconDIB(&strip, nullptr, 4, 0), 0);
    // The strip and count from the last successful call are still there after all five refusals.
    EXPECT_EQ(host.GetIconCount(), 4);
    ASSERT_NE(host.GetIconDIB(), nullptr);
    EXPECT_EQ(host.GetIconDIB()->GetWidth(), 96);

    // A placement outside the picture cuts nothing: the strip goes.
    EXPECT_EQ(host.SetIconDIB(&strip, &outside, 4, 0), 0);
    EXPECT_EQ(host.GetIconDIB(), nullptr);
}

TEST(AnimatedIcon, TicksStepThroughTheRangeForTheGivenCycles)
{
    CQN_DIB strip;
    MakeKeyedStrip(strip);
    struct Case
    {
        const char* what;
        QNGUI_INFO_ICONANIMATION animation;
        int ticks;
        std::vector<int> shown;
        bool running;
        int last;
    };
    // The start frame is not in the lists, because starting does not repaint. Two cycles over 0 to
    // 3 give 1, 2, 3 and then 0, 1, 2, 3: seven repaints, and the other two of the nine ticks add
    // none. With a hold of 1 the icon stays on its first frame, yet still repaints on each tick
    // and keeps running.
    const Case cases[] = {
        {"two cycles", Animation(0, 3, 2, 0), 9, {1, 2, 3, 0, 1, 2, 3}, false, 3},
        {"until stopped", Animation(0, 3, 0, 0), 10, {1, 2, 3, 0, 1, 2, 3, 0, 1, 2}, true, 2},
        {"a sub-range", Animation(1, 2, 1, 0), 3, {2}, false, 2},
        {"hold", Animation(2, 3, 0, 1), 3, {2, 2, 2}, true, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new host for each case, so no index, record or timer carries over.
        IconHost host;
        ASSERT_EQ(host.SetIconDIB(&strip, &kWholeStrip, 4, QNICON_FLG_DRAW_TRANSPARENT), 1);
        ASSERT_EQ(host.SetIconAnimation(&c.animation), 1);
        host.StartIconAnimation();
        ASSERT_TRUE(host.IsIconAnimationRunning());
        // Starting jumps to the first frame of the range, which is not always 0.
        EXPECT_EQ(host.GetIconIndex(), static_cast<int>(c.animation.nFirst));
        EXPECT_TRUE(host.shown.empty()) << "the first tick repaints";
        for (int i = 0; i < c.ticks; ++i)
            host.Tick();
        EXPECT_EQ(host.shown, c.shown);
        EXPECT_EQ(host.IsIconAnimationRunning(), c.running);
        EXPECT_EQ(host.GetIconIndex(), c.last);
    }
}

TEST(AnimatedIcon, StoppingWithAndWithoutResetAndASecondStart)
{
    CQN_DIB strip;
    MakeKeyedStrip(strip);
    IconHost host;
    ASSERT_EQ(host.SetIconDIB(&strip, &kWholeStrip, 4, QNICON_FLG_DRAW_TRANSPARENT), 1);
    const QNGUI_INFO_ICONANIMATION animation = Animation(1, 3, 0, 0);
    ASSERT_EQ(host.SetIconAnimation(&animation), 1);
    host.StartIconAnimation();
    host.Tick();
    // Kept to show that the second start does not replace the running timer.
    const UINT_PTR timer = host.GetAnimatedIcon()->GetTimerID();
    host.StartIconAnimation();
    EXPECT_EQ(host.GetIconIndex(), 2) << "a second start does nothing";
    EXPECT_EQ(host.GetAnimatedIcon()->GetTimerID(), timer);

    // Emptied so that a repaint caused by the stop itself would be noticed.
    host.shown.clear();
    host.StopIconAnimation(false);
    EXPECT_FALSE(host.IsIconAnimationRunning());
    EXPECT_EQ(host.GetAnimatedIcon()->GetTimerID(), 0u);
    EXPECT_EQ(host.GetIconIndex(), 2) << "frozen on the current frame";
    EXPECT_TRUE(host.shown.empty());
    host.Tick();
    EXPECT_EQ(host.GetIconIndex(), 2) << "a stopped icon ignores ticks";

    host.StartIconAnimation();
    host.Tick();
    // Reset goes back to the animation's first frame, here 1, and not to frame 0 of the strip.
    host.StopIconAnimation(true);
    EXPECT_EQ(host.GetIconIndex(), 1);
    EXPECT_EQ(host.shown.back(), 1) << "reset repaints the first frame";
}

TEST(AnimatedIcon, TheRealTimerTicksWithItsIdOnTheIconsOwnWindow)
{
    CQN_DIB strip;
    MakeKeyedStrip(strip);
    IconHost host;
    ASSERT_EQ(host.SetIconDIB(&strip, &kWholeStrip, 4, QNICON_FLG_DRAW_TRANSPARENT), 1);
    const QNGUI_INFO_ICONANIMATION animation = Animation(0, 3, 0, 0, 30);
    ASSERT_EQ(host.SetIconAnimation(&animation), 1);
    EXPECT_EQ(host.GetIconTimerHwnd(), nullptr);
    host.StartIconAnimation();
    const HWND timerWindow = host.GetIconTimerHwnd();
    ASSERT_NE(timerWindow, nullptr);
    // Ticks 30 ms apart need about a tenth of a second for three repaints; the long limit is for a
    // busy machine. Messages must be pumped, since WM_TIMER arrives only through the queue.
    ASSERT_TRUE(qntest::PumpUntil([&] { return host.shown.size() >= 3; }, 3000));
    EXPECT_EQ(host.shown[0], 1);
    EXPECT_EQ(host.shown[1], 2);
    // KillTimer succeeds only for a timer that exists with this id on this window, so its result
    // is the proof.
    EXPECT_TRUE(::KillTimer(timerWindow, QNICON_ANIMATION_TIMER_ID)) << "the timer runs under its id there";
}

// ---------------------------------------------------------------------------------------------
// A thousand window-base controls with running icons

namespace
{
// A window-base control with an icon in its client rectangle, as the label places it.
class IconLabel : public CQN_SimpleControl, public CQNAnimatedIconControl
{
  public:
    int GetAnimatedIconRect(RECT* rect) override
    {
        // Without a window there is no client rectangle to place the icon in; 0 says so and leaves
        // *rect untouched.
        if (!m_hWnd)
            return 0;
        *rect = ApplyIconOffset(m_rcClient);
        return 1;
    }
    int InvalidateAnimatedIconRect() override
    {
        // The base version runs first, then the whole control is marked for repainting.
        CQNAnimatedIconControl::InvalidateAnimatedIconRect();
        Invalidate(TRUE);
        return 1;
    }
};
} // namespace

TEST(AnimatedIcon, AThousandControlsWithRunningIconsLeaveNothingBehind)
{
    ctltest::RecordingDialog dialog;
    CQN_DIB strip;
    MakeKeyedStrip(strip);
    const QNGUI_INFO_ICONANIMATION animation = Animation(0, 3, 0, 0, 30);
    // The label goes out of scope with its icon still running and its window still open, so the
    // destructors alone must release the timer, the timer window and the control. The dialog and
    // the strip are shared by all rounds.
    auto round = [&] {
        IconLabel label;
        ASSERT_TRUE(label.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(5, 5, 60, 30), &dialog, 400));
        ASSERT_EQ(label.SetIconDIB(&strip, &kWholeStrip, 4, QNICON_FLG_DRAW_TRANSPARENT), 1);
        ASSERT_EQ(label.SetIconAnimation(&animation), 1);
        label.StartIconAnimation();
        ASSERT_TRUE(label.IsIconAnimationRunning());
        label.OnControlInitialized();
    };
    // Things created once on first use are made in these rounds, so they are not counted as leaks
    // below.
    for (int i = 0; i < 10; ++i)
        round();
    // Messages still waiting are handled before both counts, so the two are taken in the same
    // state.
    qntest::PumpMessages(0);
    const AFX_GDI_COUNTS gdi = AfxGetGdiObjectCounts();
    const DWORD handles = qntest::ProcessHandleCount();
    const int windows = qntest::ThreadWindowCount();
    for (int i = 0; i < 1000; ++i)
        round();
    qntest::PumpMessages(0);
    const AFX_GDI_COUNTS after = AfxGetGdiObjectCounts();
    // Exact equality is meant: one object lost per round would show as a difference of 1000.
    EXPECT_EQ(after.nBitmaps, gdi.nBitmaps);
    EXPECT_EQ(after.nBrushes, gdi.nBrushes);
    EXPECT_EQ(after.nFonts, gdi.nFonts);
    EXPECT_EQ(after.nDCs, gdi.nDCs);
    EXPECT_EQ(after.nOthers, gdi.nOthers);
    EXPECT_EQ(qntest::ProcessHandleCount(), handles);
    EXPECT_EQ(qntest::ThreadWindowCount(), windows);
}
