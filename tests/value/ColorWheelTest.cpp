// The colour wheel: its colour function on read-back pixels, the marks, hue and saturation, the
// reticle's moves by drag, double click and the mouse wheel, the capture, creation from a record, the
// non-square and the memory-drawn disc, hostile records and its names.
#include <windows.h>

#include <afxwin.h>

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "PickersTestSupport.h"
#include "QNStringAndIntTable.h"
#include "QNValueControlMessages.h"
#include "QN_ColorWheel.h"
#include "QnTestCapture.h"
#include "QnTestWindow.h"
#include "detail/ColorWheelData.h"
#include "detail/ColorWheelGeometry.h"

using namespace pickertest;
using qngui::value::detail::WheelColorAt;

namespace
{
// Tests a colour wheel control in a host dialog, after first pinning its colour function to fixed
// numbers. That function then supplies the expected colour wherever a test reads painted pixels
// back. MakeWheel cuts a reticle from a sheet, creates the control from a record and registers a
// counting listener. Mouse and wheel messages are sent synchronously, so the reticle's position,
// the internal state and the callback counts can be checked straight after. The counts run on
// through a test, also across a second MakeWheel.
constexpr COLORREF kReticle = RGB(250, 250, 0);
// Differs from the reticle and line colours, so a pixel tells what was drawn there. The disc
// colours checked at full value have a channel at 255, which none of these three has.
constexpr COLORREF kWheelGround = RGB(30, 30, 30);
constexpr COLORREF kLine = RGB(0, 0, 200);

// Hands out the control's internal record by reference. The tests only read it, for state that has
// no public getter in use here, such as the drag state and the scale.
class ProbeWheel : public CQN_ColorWheel
{
  public:
    SQN_ColorWheelData& Data() { return *m_pData; }
};

// Counts the callbacks; may run something inside each.
class WheelListener : public CQN_ColorWheelListener
{
  public:
    // The three callbacks differ only in the counter they pass on by reference; the rest is done
    // in Heard.
    void qncwColorChanging(CQN_Sender* sender) override { Heard(sender, changing); }
    void qncwColorChanged(CQN_Sender* sender) override { Heard(sender, changed); }
    void qncwScaleChanged(CQN_Sender* sender) override { Heard(sender, scaled); }

    int changing = 0, changed = 0, scaled = 0;
    void* lastSender = nullptr;
    // Stays -1 until a callback arrives with a sender, which keeps "not called" apart from the id
    // 0 that the listener is registered with.
    int lastId = -1;
    // Runs inside the callback, while the wheel is still notifying, so a test can try calls from
    // there.
    std::function<void()> during;

  private:
    // The sender's fields are copied out, so nothing depends on the sender object after the
    // callback returns. Counting comes before the hook, so the hook already sees the new count.
    void Heard(CQN_Sender* sender, int& count)
    {
        ++count;
        lastSender = sender ? sender->m_pSender : nullptr;
        lastId = sender ? sender->m_nCtrlID : -1;
        // Calling an empty std::function throws, hence the test.
        if (during)
            during();
    }
};

// Owns the host, the sheet, the listener and the wheel of one test.
class ColorWheelTest : public ::testing::Test
{
  protected:
    // A wheel of the size at (10, 10) of the host, with a 10 x 10 reticle cut from a sheet.
    void MakeWheel(int width = 100, int height = 100, DWORD flags = 0, DWORD extraOptions = 0, float value = 1.f)
    {
        // A further call replaces the wheel and its window, while the host, the sheet object and
        // the listener with its counts stay.
        wheel = std::make_unique<ProbeWheel>();
        MakePicture(sheet, 30, 20, RGB(0, 0, 0));
        // Right and bottom are exclusive, so this is a 10 x 10 square. The sheet around it is
        // black, and a reticle cut from the wrong place would show black pixels.
        FillPicture(sheet, RECT{10, 5, 20, 15}, kReticle);
        tagsQNCWInitProperties record;
        // The bits say which parts of the record to apply. A test that varies the value adds
        // QNCW_OPT_SET_L_VALUE through extraOptions.
        record.options = QNCW_OPT_CREATE | QNCW_OPT_INIT | QNCW_OPT_BACKGROUND_COLOR | QNCW_OPT_LINE_COLOR |
                         (withReticle ? QNCW_OPT_RETICLE_GRAPHICS : 0) | extraOptions;
        record.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
        record.rect = RECT{10, 10, 10 + width, 10 + height};
        record.flags = flags;
        record.reticle = &sheet;
        record.reticlePlacement = RECT{10, 5, 20, 15};
        record.backgroundColor = kWheelGround;
        record.lineColor = kLine;
        record.value = value;
        ASSERT_EQ(wheel->CreateDefaultColorWheel(&host, 300, &record), 1);
        // The callbacks carry this 0 as their id, not the control id 300.
        wheel->CQN_ColorWheelListenerAccu::registerListener(&listener, 0);
    }

    // Answers whole percents of the half size, measured from the middle with y upwards. Rounding
    // hides float noise: on a 100 x 100 wheel a centre at (70, 50) gives (40, 0).
    CPoint Percent()
    {
        float x = 0, y = 0;
        wheel->GetReticlePercent(&x, &y);
        return CPoint(int(std::lround(x)), int(std::lround(y)));
    }

    // A wheel at `rect` of a dialog that composes its controls; answers the dialog's composite.
    qntest::Image32 ComposedWheel(HostDialog& composing, const RECT& rect)
    {
        // No reticle and no lines are asked for, so the composite shows just disc and ground.
        wheel = std::make_unique<ProbeWheel>();
        tagsQNCWInitProperties record;
        record.options = QNCW_OPT_CREATE | QNCW_OPT_BACKGROUND_COLOR;
        record.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
        record.rect = rect;
        record.backgroundColor = kWheelGround;
        // The function returns an image, so a fatal assertion, which needs a void function, cannot
        // be used here.
        EXPECT_EQ(wheel->CreateDefaultColorWheel(&composing, 301, &record), 1);
        EXPECT_EQ(wheel->GetDrawingMode(), 1);
        // Makes the pending painting happen now, children included, so that the composite is
        // complete when it is read.
        composing.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        // The size matches the 200 x 150 dialogs of the callers. The image is in dialog
        // coordinates, so callers add the wheel's own offset to each point.
        qntest::TestDib composite(200, 150);
        composing.ReadComposite(composite.dc());
        return composite.Read();
    }

    // The reflected message carries the distance in wParam and the keys in lParam, unlike
    // WM_MOUSEWHEEL, which packs both into wParam. A distance of -120 travels as the 16-bit value
    // 0xFF88 and has to be read back as signed.
    LRESULT Wheel(UINT keys, short delta)
    {
        return wheel->SendMessage(QNWM_MOUSEWHEEL_REFLECT, WPARAM(WORD(delta)), LPARAM(keys));
    }

    HostDialog host;
    CQN_DIB sheet;
    bool withReticle = true; // without one, no centre line either
    WheelListener listener;
    // Declared last, so it is destroyed while its listener, sheet and host still exist.
    std::unique_ptr<ProbeWheel> wheel;
};

// ---------------------------------------------------------------------------------------------
// The colour function

TEST(ColorWheelColors, HueRunsAroundTheMiddleAndSaturationOutward)
{
    // Hue 0 is straight up and grows anticlockwise. Saturation is the distance from the middle as
    // a share of the radius: (50, 10) is 40 of 50 pixels out, so S is 0.8 and the weak channels
    // are 255 * 0.2 = 51. At (2, 50) S is 0.96, which leaves 255 * 0.04, about 10, in blue.
    struct Case
    {
        const char* name;
        int x, y;
        int r, g, b;
    } cases[] = {
        {"middle", 50, 50, 255, 255, 255},
        {"straight up, S 0.8", 50, 10, 255, 51, 51},
        {"straight down, S 0.8", 50, 90, 51, 255, 255},
        {"left near the rim (hue 90)", 2, 50, 133, 255, 10},
        {"right near the rim (hue 270)", 98, 50, 133, 10, 255},
    };
    for (const Case& c : cases)
    {
        const COLORREF color = WheelColorAt(c.x, c.y, 100, 100, 1.f, 1.f);
        // A tolerance of 1 leaves open whether a channel is rounded or cut.
        EXPECT_NEAR(GetRValue(color), c.r, 1) << c.name;
        EXPECT_NEAR(GetGValue(color), c.g, 1) << c.name;
        EXPECT_NEAR(GetBValue(color), c.b, 1) << c.name;
    }
    // The value darkens, the scale pales.
    EXPECT_EQ(WheelColorAt(50, 50, 100, 100, 1.f, 0.5f), RGB(127, 127, 127));
    // A scale of 2 halves the saturation at the same pixel: 0.8 becomes 0.4, and 255 * 0.6 = 153.
    EXPECT_NEAR(GetGValue(WheelColorAt(50, 10, 100, 100, 2.f, 1.f)), 153, 1);
    // The disc ends where the normalised distance reaches 0.5.
    EXPECT_TRUE(qngui::value::detail::IsOnWheelDisc(50, 1, 100, 100));
    // The limit itself is outside. Row 0 is 50 of 100 pixels from the middle, exactly 0.5, while
    // row 1 at 0.49 is still on the disc.
    EXPECT_FALSE(qngui::value::detail::IsOnWheelDisc(50, 0, 100, 100));
    EXPECT_TRUE(qngui::value::detail::IsOnWheelDisc(1, 50, 100, 100));
    EXPECT_FALSE(qngui::value::detail::IsOnWheelDisc(0, 50, 100, 100));
    // A wheel without size answers black and must not divide by its width or height.
    EXPECT_EQ(WheelColorAt(0, 0, 0, 0, 1.f, 1.f), 0u);
}

TEST_F(ColorWheelTest, ThePaintedDiscIsTheColourFunctionOnTheBackground)
{
    // Has to be set before MakeWheel, which reads it. A reticle would cover points of the disc
    // that are compared below.
    withReticle = false;
    MakeWheel();
    const qntest::Image32 image = Render(*wheel);
    const POINT onDisc[] = {{50, 50}, {50, 10}, {50, 90}, {2, 50}, {98, 50}, {50, 1}, {20, 30}};
    for (const POINT& p : onDisc)
        EXPECT_EQ(image.rgb(p.x, p.y), Px(WheelColorAt(p.x, p.y, 100, 100, 1.f, 1.f))) << p.x << "," << p.y;
    // A fixed colour besides the comparison, so that a fault shared by the painting and the
    // function cannot hide completely.
    EXPECT_EQ(image.rgb(50, 50), Px(RGB(255, 255, 255)));
    // The first two points lie exactly on the limit of 0.5, the other two in the corners outside
    // the circle.
    for (const POINT& p : {POINT{50, 0}, POINT{0, 50}, POINT{3, 3}, POINT{99, 99}})
        EXPECT_EQ(image.rgb(p.x, p.y), Px(kWheelGround)) << p.x << "," << p.y;
}

TEST_F(ColorWheelTest, TheMarksStandAtTheRimInTheLineColour)
{
    for (const bool marked : {false, true})
    {
        MakeWheel(100, 100, marked ? QNCW_FLG_MARK_FUNDAMENTAL_COLORS : 0);
        // Puts the reticle in the middle, well away from the rim pixel that is read below.
        wheel->SetReticlePercent(0, 0);
        const qntest::Image32 image = Render(*wheel);
        // Hue 0 is marked straight below the middle, from the rim 2 pixels in; hue 60 (up and to the
        // right of it) 5 pixels in.
        const auto marks = qngui::value::detail::FundamentalColorMarks(100, 100);
        EXPECT_EQ(marks[0].from.x, 50);
        EXPECT_EQ(marks[0].from.y, 100);
        EXPECT_EQ(marks[0].to.y, 98);
        // The inner end lies on a radius of 50 - 5 = 45 at 30 degrees below the horizontal: 45 *
        // 0.866 is about 39, so x is 89.
        EXPECT_EQ(marks[1].to.x, 50 + int(std::lround(45 * std::cos(-30 * 3.14159265 / 180))));
        // This pixel lies on the mark, which runs from row 100 to row 98, and also on the disc, at
        // distance 0.49. The same point thus shows the line colour with the flag and the disc's
        // colour without it.
        const POINT probe = {50, 99};
        if (marked)
            EXPECT_EQ(image.rgb(probe.x, probe.y), Px(kLine));
        else
            EXPECT_EQ(image.rgb(probe.x, probe.y), Px(WheelColorAt(probe.x, probe.y, 100, 100, 1.f, 1.f)));
    }
}

// ---------------------------------------------------------------------------------------------
// Hue, saturation and the reticle

TEST_F(ColorWheelTest, HueAndSaturationRoundTrip)
{
    MakeWheel();
    // Includes a hue just below the wrap at 360 and a saturation right on the rim, which still
    // counts as accepted.
    const float cases[][2] = {{0, 50}, {90, 30}, {200, 80}, {300, 100}, {359, 10}};
    for (const auto& c : cases)
    {
        EXPECT_TRUE(wheel->SetHueAndSaturation(c[0], c[1]));
        float hue = -1, saturation = -1;
        EXPECT_TRUE(wheel->GetHueAndSaturation(&hue, &saturation));
        EXPECT_NEAR(hue, c[0], 0.05) << c[0];
        EXPECT_NEAR(saturation, c[1], 0.05) << c[0];
    }
    // Cut at the rim.
    EXPECT_FALSE(wheel->SetHueAndSaturation(45, 130));
    // The refusal above did not mean that nothing happened: FALSE reports the cut, and the
    // saturation has gone from the 10 of the last case to 100.
    float hue = 0, saturation = 0;
    wheel->GetHueAndSaturation(&hue, &saturation);
    EXPECT_NEAR(saturation, 100, 0.05);
    // At saturation 0 the hue is the one last set; after a plain move there is none.
    wheel->SetHueAndSaturation(123, 0);
    wheel->GetHueAndSaturation(&hue, &saturation);
    EXPECT_EQ(saturation, 0.f);
    // In the middle all hues share one position, so 123 cannot be worked out from the reticle and
    // must have been remembered.
    EXPECT_EQ(hue, 123.f);
    wheel->SetReticlePercent(0, 0);
    // Either result may be left out by passing null, as the saturation is here. The remembered 123
    // is gone, because the plain move to the middle discarded it.
    wheel->GetHueAndSaturation(&hue, nullptr);
    EXPECT_EQ(hue, 0.f);
}

TEST_F(ColorWheelTest, ReticlePercentRefusesValuesBeyondTheAxesAndCallsWhileNotifying)
{
    MakeWheel();
    // The limits are -100 to 100 on each axis by itself, so the corner (100, -100) is accepted
    // although it lies outside the disc. NAN needs care: comparisons with it are false, so a test
    // for "too large or too small" alone would let it through.
    struct Case
    {
        float x, y;
        bool ok;
    } cases[] = {{100, -100, true}, {0, 0, true}, {100.5f, 0, false}, {0, -101, false}, {NAN, 0, false},
                 {-40, 60, true}};
    for (const Case& c : cases)
        EXPECT_EQ(wheel->SetReticlePercent(c.x, c.y), c.ok) << c.x << "," << c.y;
    EXPECT_EQ(Percent(), CPoint(-40, 60));

    // Starts true, so the check below fails both when the nested call is accepted and when the
    // callback does not run.
    bool inside = true;
    listener.during = [&] { inside = wheel->SetReticlePercent(10, 10); };
    wheel->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(50, 50));
    EXPECT_EQ(listener.changed, 1);
    // A listener cannot move the reticle from inside its own notification, which would otherwise
    // lead to callbacks within callbacks.
    EXPECT_FALSE(inside);
    EXPECT_EQ(listener.lastSender, static_cast<void*>(wheel.get()));
    EXPECT_EQ(listener.lastId, 0);
    // The hook refers to a local variable of this test, so it is removed as soon as it has served.
    listener.during = nullptr;
    EXPECT_TRUE(wheel->SetReticlePercent(10, 10)) << "the notifying state ends with the notification";
}

TEST_F(ColorWheelTest, DragMovesTheReticleOnTheDiscAndReleaseEndsIt)
{
    MakeWheel();
    wheel->SetReticlePercent(0, 0);
    // The 10 x 10 reticle spans 45..54 both ways.
    wheel->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50));
    EXPECT_EQ(::GetCapture(), wheel->GetSafeHwnd());
    EXPECT_NE(wheel->State.Get() & QNSTATE_LBUTTONHELD, 0u);
    // The state is 2 while the reticle is being dragged and back at 1 once the drag has ended.
    EXPECT_EQ(wheel->Data().dragState, 2);
    wheel->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(70, 50));
    // 20 pixels to the right on a radius of 50 are 40 percent.
    EXPECT_EQ(Percent(), CPoint(40, 0));
    EXPECT_EQ(listener.changing, 1);
    // Beyond the rim the centre stays on it.
    wheel->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, 400));
    float hue = 0, saturation = 0;
    wheel->GetHueAndSaturation(&hue, &saturation);
    // One pixel is 2 percent of this radius, so the tolerance allows for a centre that lands on a
    // whole pixel just short of the rim.
    EXPECT_NEAR(saturation, 100, 1.5);
    EXPECT_NEAR(hue, 180, 1);
    wheel->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(50, 400));
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(wheel->State.Get() & QNSTATE_LBUTTONHELD, 0u);
    EXPECT_EQ(wheel->Data().dragState, 1);
    EXPECT_EQ(listener.changed, 1) << "once: the release, not the capture change it makes";

    // A press beside the reticle holds the mouse and moves nothing.
    const CPoint before = Percent();
    // The reticle now sits at the bottom rim, so (20, 20) is well outside it.
    wheel->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    EXPECT_EQ(::GetCapture(), wheel->GetSafeHwnd());
    wheel->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, 30));
    EXPECT_EQ(Percent(), before);
    wheel->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(30, 30));
    // No move was made, so the release has nothing to report and the count stays at 1.
    EXPECT_EQ(listener.changed, 1);
}

TEST_F(ColorWheelTest, ACaptureTakenAwayEndsTheDrag)
{
    MakeWheel();
    wheel->SetReticlePercent(0, 0);
    wheel->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50));
    wheel->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(60, 50));
    // Windows tells the wheel that it has lost the mouse. The wheel must end the drag from that
    // notice, since the button's release may go to another window.
    host.SetCapture();
    EXPECT_EQ(wheel->Data().dragState, 1);
    EXPECT_EQ(wheel->State.Get() & QNSTATE_LBUTTONHELD, 0u);
    // Losing the mouse ends the drag like a release: the listener hears of the final position,
    // once.
    EXPECT_EQ(listener.changed, 1);
    // The release that follows changes nothing more.
    wheel->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(60, 50));
    // If the drag were still on, this move would take the reticle to 60 percent. It stays at the
    // 20 percent reached before the mouse was taken.
    wheel->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(80, 50));
    EXPECT_EQ(listener.changed, 1);
    EXPECT_EQ(Percent(), CPoint(20, 0));
    ::ReleaseCapture();
}

TEST_F(ColorWheelTest, ADoubleClickSendsTheReticleHomeAndTheNextBringsItBack)
{
    MakeWheel();
    wheel->SetReticlePercent(30, 40);
    // The click at (5, 5) is far from the reticle: where it lands plays no part.
    wheel->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(Percent(), CPoint(0, 0));
    EXPECT_EQ(listener.changed, 1);
    wheel->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    // The wheel keeps the position it left when going home, and this click swaps back to it.
    EXPECT_EQ(Percent(), CPoint(30, 40));
    EXPECT_EQ(listener.changed, 2);
    // The third click shows that the two positions go on alternating, so the return trip does not
    // use up the first one.
    wheel->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(Percent(), CPoint(0, 0));
}

// ---------------------------------------------------------------------------------------------
// The mouse wheel

TEST_F(ColorWheelTest, ThePlainWheelStepsTheScaleWithinTheDisc)
{
    // With this flag a positive distance lowers the scale and a negative one raises it.
    MakeWheel(100, 100, QNCW_FLG_MOUSE_WHEEL_Y_INCREASE);
    wheel->SetHueAndSaturation(30, 50);
    // The steps build on each other: the scale carries over from row to row, and scaledCalls is a
    // running total. A notch is 120 and worth 0.01, so -240 takes 1.0 to 1.02. The first row
    // counts a call although the scale is already at its lower limit.
    struct Step
    {
        UINT keys;
        short delta;
        float scale;
        int scaledCalls;
    } steps[] = {
        {0, 120, 1.f, 1},        // never below 1.0
        {0, -240, 1.02f, 2},     // two notches up
        {0, 120, 1.01f, 3},      // 0.01 a notch down
        {MK_SHIFT, -120, 1.01f, 3}, // other keys held: no step
        {MK_LBUTTON, -120, 1.01f, 3},
    };
    for (const Step& s : steps)
    {
        // The answer is 1 also for the rows whose keys prevent a step, so the message counts as
        // handled either way.
        EXPECT_EQ(Wheel(s.keys, s.delta), 1);
        EXPECT_NEAR(wheel->Data().scale, s.scale, 1e-5) << s.delta;
        EXPECT_EQ(listener.scaled, s.scaledCalls) << s.delta;
    }
    // The chosen colour stays.
    float hue = 0, saturation = 0;
    wheel->GetHueAndSaturation(&hue, &saturation);
    // A larger scale makes the same pixel paler, so the reticle has to move outwards with it: at
    // scale 1.01, saturation 50 lies at 50.5 percent of the radius.
    EXPECT_NEAR(hue, 30, 0.1);
    EXPECT_NEAR(saturation, 50, 0.1);

    // A colour on the rim cannot have the disc grow past it.
    wheel->SetHueAndSaturation(30, 100 / 1.01f);
    // Saturation 100 / 1.01 at scale 1.01 puts the reticle exactly on the rim. Another step to
    // 1.02 would need about 101 percent of the radius, so it is refused and the listener hears
    // nothing.
    Wheel(0, -120);
    EXPECT_NEAR(wheel->Data().scale, 1.01f, 1e-5);
    EXPECT_EQ(listener.scaled, 3);

    // Through the platform's wheel message as well.
    wheel->SetHueAndSaturation(30, 10);
    // Here the distance belongs in the high word and the keys in the low one. The saturation was
    // lowered to 10 first, so that there is room to grow again.
    wheel->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(short(-120))), 0);
    EXPECT_NEAR(wheel->Data().scale, 1.02f, 1e-5);
}

TEST_F(ColorWheelTest, CtrlStepsAlongTheRayAndShiftStepsTheHue)
{
    // The two flags belong to the two keys tested here: steps along the ray with Ctrl, steps of
    // the hue with Shift.
    MakeWheel(100, 100, QNCW_FLG_MOUSE_WHEEL_LINEAR_VALUE_ADAPTION | QNCW_FLG_MOUSE_WHEEL_HUE_VALUE_ADAPTION);
    // No ray yet: nothing moves.
    wheel->SetReticlePercent(20, 0);
    // Setting the position by call gives the wheel no ray to step along, so the notch changes
    // nothing and no callback comes.
    Wheel(MK_CONTROL, 120);
    EXPECT_EQ(Percent(), CPoint(20, 0));
    EXPECT_EQ(listener.changing, 0);

    // A drag takes the ray: the centre at (70, 30), 40 % right and 40 % up.
    wheel->SetReticlePercent(0, 0);
    wheel->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50));
    wheel->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(70, 30));
    wheel->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(70, 30));
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    wheel->GetReticlePercent(&x0, &y0);
    // The steps below are worked out from this start, so the test stops here if it is wrong.
    ASSERT_NEAR(x0, 40, 0.01);
    ASSERT_NEAR(y0, 40, 0.01);
    Wheel(MK_CONTROL, 120);
    wheel->GetReticlePercent(&x1, &y1);
    // A notch is 1.5 percent of the distance: 40 becomes 40.6 on both axes, so the direction and
    // with it the hue stay.
    EXPECT_NEAR(x1, 40 * 1.015, 0.01);
    EXPECT_NEAR(y1, 40 * 1.015, 0.01);
    Wheel(MK_CONTROL, -120);
    Wheel(MK_CONTROL, -120);
    wheel->GetReticlePercent(&x1, &y1);
    // One notch out and two back leave one notch inwards: 40.6, then 40, then 39.4.
    EXPECT_NEAR(x1, 40 * 0.985, 0.01);
    // One from the single move of the drag and three from the Ctrl notches.
    EXPECT_EQ(listener.changing, 4);

    // Shift: one degree a notch at the same saturation.
    wheel->SetHueAndSaturation(100, 50);
    Wheel(MK_SHIFT, 120);
    float hue = 0, saturation = 0;
    wheel->GetHueAndSaturation(&hue, &saturation);
    EXPECT_NEAR(hue, 101, 0.05);
    EXPECT_NEAR(saturation, 50, 0.05);
    Wheel(MK_SHIFT, -120);
    Wheel(MK_SHIFT, -120);
    wheel->GetHueAndSaturation(&hue, &saturation);
    EXPECT_NEAR(hue, 99, 0.05);
    // The 4 from before and one for each of the three Shift notches. Setting the hue by call added
    // none.
    EXPECT_EQ(listener.changing, 7);
}

// ---------------------------------------------------------------------------------------------
// Size, creation and the composite

TEST_F(ColorWheelTest, ANonSquareWheelShowsACircleOfTheSmallerSideWhereTheReticleIs)
{
    // Wider than high, so a circle and an ellipse differ, and so do the middle of the window at x
    // = 70 and the middle of the disc at x = 50.
    MakeWheel(140, 100);
    wheel->SetReticlePercent(0, 0);
    const qntest::Image32 image = Render(*wheel);
    // The expected colour is that of a 100 x 100 wheel: the circle stands at the left of the
    // window and is not centred in it.
    EXPECT_EQ(image.rgb(95, 50), Px(WheelColorAt(95, 50, 100, 100, 1.f, 1.f)));
    EXPECT_EQ(image.rgb(50, 0), Px(kWheelGround));
    EXPECT_EQ(image.rgb(0, 50), Px(kWheelGround));
    // The reticle's centre on the disc's middle: the 10 x 10 reticle spans 45..54.
    for (const POINT& p : {POINT{45, 45}, POINT{54, 54}, POINT{50, 50}})
        EXPECT_EQ(image.rgb(p.x, p.y), Px(kReticle)) << p.x << "," << p.y;
    // One pixel beyond the reticle on each side, which pins its size as well as its place.
    for (const POINT& p : {POINT{44, 50}, POINT{55, 50}, POINT{50, 44}, POINT{50, 55}})
        EXPECT_NE(image.rgb(p.x, p.y), Px(kReticle)) << p.x << "," << p.y;
}

TEST_F(ColorWheelTest, InAComposingDialogTheWheelFillsItsClientRectangle)
{
    HostDialog composing(qntest::DrawingDialog::UseControlBlitting, 200, 150);
    const qntest::Image32 shown = ComposedWheel(composing, RECT{20, 10, 160, 110});
    // An ellipse of 140 x 100: far right of the middle is still disc.
    for (const POINT& p : {POINT{135, 50}, POINT{70, 50}, POINT{6, 50}})
        EXPECT_EQ(shown.rgb(20 + p.x, 10 + p.y), Px(WheelColorAt(p.x, p.y, 140, 100, 1.f, 1.f))) << p.x;
    // The corner lies outside the ellipse, so the ground colour fills the rest of the rectangle.
    // The offsets 20 and 10 are the wheel's place in the dialog. The point x = 135 above is disc
    // only for an ellipse, as (135 - 70) / 140 is 0.46, below the limit of 0.5.
    EXPECT_EQ(shown.rgb(20 + 3, 10 + 3), Px(kWheelGround));
}

TEST_F(ColorWheelTest, CreationFollowsTheRecordsBits)
{
    // For a child window the menu argument carries the control's id, here the 310 that the
    // subclassing case looks for.
    const HWND item = ::CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 5, 5, 60, 60,
                                      host.GetSafeHwnd(), reinterpret_cast<HMENU>(310), nullptr, nullptr);
    ASSERT_NE(item, nullptr);
    struct Case
    {
        const char* name;
        DWORD options;
        UINT id;
        int result;
        bool subclassed;
    } cases[] = {
        {"create (0x1)", QNCW_OPT_CREATE, 311, 1, false},
        {"subclass (0x2)", QNCW_OPT_SUBCLASS, 310, 1, true},
        {"subclass a missing item", QNCW_OPT_SUBCLASS, 312, 0, false},
    };
    for (const Case& c : cases)
    {
        // A new wheel for each pass, so a window made by one case is gone before the next begins.
        ProbeWheel made;
        tagsQNCWInitProperties record;
        record.options = c.options | QNCW_OPT_SET_L_VALUE | QNCW_OPT_RETICLE_OFFSET;
        record.style = WS_CHILD | WS_VISIBLE;
        record.rect = RECT{100, 5, 160, 65};
        // Beyond the upper limit on purpose: the check below expects it cut to 1.
        record.value = 1.7f;
        record.reticleOffset = 3;
        EXPECT_EQ(made.CreateDefaultColorWheel(&host, c.id, &record), c.result) << c.name;
        // Covers both outcomes: a created or failed wheel must not hold the item's handle, a
        // subclassed one must.
        EXPECT_EQ(made.GetSafeHwnd() == item, c.subclassed) << c.name;
        if (c.result)
        {
            EXPECT_EQ(made.Data().value, 1.f) << c.name;
            EXPECT_EQ(made.Data().reticleOffset, 3) << c.name;
            EXPECT_TRUE(made.IsInitialized.Get()) << c.name;
        }
        // The destructor would destroy the attached window, and the item belongs to the dialog.
        if (c.subclassed)
            made.UnsubclassWindow();
    }
    ProbeWheel none;
    tagsQNCWInitProperties record;
    EXPECT_EQ(none.CreateDefaultColorWheel(nullptr, 1, &record), 0);
    EXPECT_EQ(none.CreateDefaultColorWheel(&host, 1, nullptr), 0);
    // The value is cut to 0..1 and darkens the disc.
    MakeWheel(100, 100, 0, QNCW_OPT_SET_L_VALUE, -0.5f);
    EXPECT_EQ(wheel->Data().value, 0.f);
    // The next check reads the middle of the disc, which the reticle would cover.
    withReticle = false;
    MakeWheel(100, 100, 0, QNCW_OPT_SET_L_VALUE, 0.5f);
    // White at half value: 255 * 0.5 = 127.5, with the fraction cut off.
    EXPECT_EQ(Render(*wheel).rgb(50, 50), Px(RGB(127, 127, 127)));
}

TEST_F(ColorWheelTest, HostileReticlesAndSizesAreRefusedOrHarmless)
{
    MakeWheel();
    wheel->SetReticlePercent(0, 0);
    CQN_DIB other;
    MakePicture(other, 8, 8, RGB(1, 2, 3));
    // The first rectangle reaches past the 8 x 8 picture, the second has its right and bottom
    // edges before its left and top.
    RECT outside = {4, 4, 12, 12}, inverted = {6, 6, 2, 2};
    EXPECT_FALSE(wheel->SetReticleDIB(1, &other, &outside));
    EXPECT_FALSE(wheel->SetReticleDIB(1, &other, &inverted));
    // Index 2 is refused, while 1 with the same picture is accepted further down.
    EXPECT_FALSE(wheel->SetReticleDIB(2, &other, nullptr));
    EXPECT_FALSE(wheel->SetReticleDIB(1, nullptr, nullptr));
    CQN_DIB empty;
    EXPECT_FALSE(wheel->SetReticleDIB(1, &empty, nullptr));
    // The width is still that of the 10 x 10 reticle from MakeWheel, so a refusal leaves the old
    // one in place and does not empty it.
    EXPECT_EQ(wheel->Data().reticle.GetWidth(), 10) << "the reticle stays";
    EXPECT_EQ(Percent(), CPoint(0, 0));
    // Without a rectangle the whole picture is taken, hence the width of 8.
    EXPECT_TRUE(wheel->SetReticleDIB(1, &other, nullptr));
    EXPECT_EQ(wheel->Data().reticle.GetWidth(), 8);

    // A wheel of no size paints nothing, and steps and moves divide by nothing.
    ProbeWheel flat;
    tagsQNCWInitProperties record;
    record.options = QNCW_OPT_CREATE | QNCW_OPT_INIT | QNCW_OPT_RETICLE_GRAPHICS;
    record.style = WS_CHILD | WS_VISIBLE;
    // Turns on scaling, ray steps, the smoothed background and the marks, so that their
    // calculations also meet a width and height of 0.
    record.flags = QNCW_FLG_MOUSE_WHEEL_Y_INCREASE | QNCW_FLG_MOUSE_WHEEL_LINEAR_VALUE_ADAPTION |
                   QNCW_FLG_ANTIALIASED_BACKGROUND | QNCW_FLG_MARK_FUNDAMENTAL_COLORS;
    record.reticle = &sheet;
    record.reticlePlacement = RECT{0, 0, 40, 40}; // beyond the sheet: refused
    // Creation succeeds although the reticle is refused; the wheel simply has none.
    ASSERT_EQ(flat.CreateDefaultColorWheel(&host, 320, &record), 1);
    EXPECT_TRUE(flat.Data().reticle.IsEmpty());
    // Sent with a null device context, so the drawing has to cope with that as well as with the
    // missing area.
    flat.SendMessage(WM_PRINTCLIENT, 0, PRF_CLIENT);
    flat.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    flat.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(3, 3));
    flat.SendMessage(WM_LBUTTONUP, 0, 0);
    // Ctrl and then no key, to reach both the step along the ray and the step of the scale.
    flat.SendMessage(QNWM_MOUSEWHEEL_REFLECT, 120, MK_CONTROL);
    flat.SendMessage(QNWM_MOUSEWHEEL_REFLECT, 120, 0);
    float hue = -1, saturation = -1;
    flat.GetHueAndSaturation(&hue, &saturation);
    // Starting from -1 shows that a result is written even without a size to work it out from.
    EXPECT_EQ(saturation, 0.f);
    EXPECT_TRUE(flat.SetReticlePercent(50, 50));
}

// A wheel as wide as a file may make it works out only the part its dialog shows: the disc there is
// the colour function of the whole wheel, from a picture no larger than that part.
TEST_F(ColorWheelTest, AWheelFarWiderThanItsDialogWorksOutOnlyWhatShows)
{
    HostDialog composing(qntest::DrawingDialog::UseControlBlitting, 200, 150);
    const qntest::Image32 shown = ComposedWheel(composing, RECT{20, 10, 32020, 110});
    // The wheel starts at x = 20 in a dialog 200 wide, so 180 of its 32,000 columns can show. A
    // picture of the full size would cost a great deal of memory for nothing.
    EXPECT_LE(wheel->Data().wheelPicture.GetWidth(), 180);
    EXPECT_LE(wheel->Data().wheelPicture.GetHeight(), 100);
    // Near the left rim of a 32,000 x 100 ellipse only the middle rows are disc.
    for (const POINT& p : {POINT{170, 50}, POINT{170, 45}, POINT{100, 52}, POINT{5, 50}})
        EXPECT_EQ(shown.rgb(20 + p.x, 10 + p.y), Px(WheelColorAt(p.x, p.y, 32000, 100, 1.f, 1.f))) << p.x << "," << p.y;
    // At x = 170 the ellipse reaches about 7 rows above and below the middle: the distance across
    // is 15830 / 32000 = 0.4947, which leaves 0.073 of the height. Row 45 is therefore disc and
    // row 20 is ground. At x = 5 it is just over one row, so row 45 is ground there.
    for (const POINT& p : {POINT{170, 20}, POINT{5, 45}, POINT{100, 99}})
        EXPECT_EQ(shown.rgb(20 + p.x, 10 + p.y), Px(kWheelGround)) << p.x << "," << p.y;
}

TEST_F(ColorWheelTest, EraseBackgroundChangesNoPixel)
{
    MakeWheel();
    // The bitmap starts in a colour that the wheel does not use, so any filling by the handler
    // would show.
    qntest::TestDib dib(100, 100, 0x00123456);
    EXPECT_EQ(wheel->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dib.dc()), 0), TRUE);
    EXPECT_TRUE(qntest::RegionIs(dib.Read(), RECT{0, 0, 100, 100}, 0x123456));
}

TEST(ColorWheelNames, EqualTheVocabulary)
{
    const struct
    {
        const char* name;
        long long value;
    } rows[] = {
        {"QNCW_OPT_CREATE", QNCW_OPT_CREATE},
        {"QNCW_OPT_SUBCLASS", QNCW_OPT_SUBCLASS},
        {"QNCW_OPT_INIT", QNCW_OPT_INIT},
        {"QNCW_OPT_MOVEWINDOW", QNCW_OPT_MOVEWINDOW},
        {"QNCW_OPT_RETICLE_GRAPHICS", QNCW_OPT_RETICLE_GRAPHICS},
        {"QNCW_OPT_BACKGROUND_COLOR", QNCW_OPT_BACKGROUND_COLOR},
        {"QNCW_OPT_LINE_COLOR", QNCW_OPT_LINE_COLOR},
        {"QNCW_OPT_RETICLE_OFFSET", QNCW_OPT_RETICLE_OFFSET},
        {"QNCW_OPT_SET_L_VALUE", QNCW_OPT_SET_L_VALUE},
        {"QNCW_FLG_MOUSE_WHEEL_Y_INCREASE", QNCW_FLG_MOUSE_WHEEL_Y_INCREASE},
        {"QNCW_FLG_MOUSE_WHEEL_LINEAR_VALUE_ADAPTION", QNCW_FLG_MOUSE_WHEEL_LINEAR_VALUE_ADAPTION},
        {"QNCW_FLG_ANTIALIASED_BACKGROUND", QNCW_FLG_ANTIALIASED_BACKGROUND},
        {"QNCW_FLG_MOUSE_WHEEL_HUE_VALUE_ADAPTION", QNCW_FLG_MOUSE_WHEEL_HUE_VALUE_ADAPTION},
        {"QNCW_FLG_MARK_FUNDAMENTAL_COLORS", QNCW_FLG_MARK_FUNDAMENTAL_COLORS},
    };
    // A name that is missing or stands for another number here fails its row, and the message
    // gives the name.
    CQNStringAndIntTable vocabulary;
    for (const auto& row : rows)
        EXPECT_EQ(vocabulary.Lookup(row.name), row.value) << row.name;
    // A fresh record as the template cache makes it: everything 0 but the value.
    const tagsQNCWInitProperties record;
    // A fresh record asks for nothing, so a caller has to set the bit for each part it wants
    // applied.
    EXPECT_EQ(record.options, 0u);
    // Full brightness: a value left at 0 would darken the whole disc to black.
    EXPECT_EQ(record.value, 1.f);
}
} // namespace
