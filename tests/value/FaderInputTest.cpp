// A fader driven through real window messages: arrow keys in a dialog, reported keys, the wheel,
// presses that page or jump, drags (their ends, overshoot, direction, Shift accuracy, cross-axis
// movement, one through the real mouse), the magnet, the zoom thumb, double and right clicks,
// flashing, the inertia glide, the capture, and the mouse routed by a dialog's drawing manager.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "ValueTestSupport.h"

using valuetest::Message;
using valuetest::Move;
using valuetest::Press;
using valuetest::RecordingListener;
using valuetest::RecordingParent;
using valuetest::Release;
using valuetest::Skin;

namespace
{
// Compared with the id in the fader's button messages and written out as 1001 in the expected
// listener texts, so a new number here has to be changed there as well.
constexpr UINT kFaderInputId = 1001;

// A horizontal skinned fader (travel 10..190 over 0..100) with a recording parent and listener.
struct Rig
{
    // The listener joins after the skin has set the fader up. Messages posted during the setup are
    // then pumped out before the parent's record is cleared, so a test starts with both records
    // free of setup traffic.
    explicit Rig(DWORD flags = QNF_HORIZONTAL, long value = 50, long defaultValue = 0, DWORD dialogFlags = 0)
        : parent(dialogFlags)
    {
        // The default goes in before the value here, the reverse of this constructor's own
        // parameters. Swapping the two would start most rigs at 0 instead of 50.
        skin.Apply(fader, &parent, flags, 100, defaultValue, value);
        fader.registerListener(&listener, 0);
        qntest::PumpMessages(0);
        parent.Clear();
    }

    // The pixel along the axis of a value, and the point of the thumb's centre there.
    static int PixelOf(long value) { return 10 + (180 * int(value) + 99) / 100; }
    // Works from the fader's present value, so the point moves as the value does. Tests that need
    // the point of the press later on must keep a copy.
    POINT Thumb() const
    {
        const bool horizontal = (const_cast<CQN_Fader&>(fader).Flags.Get() & QNF_HORIZONTAL) != 0;
        const int at = 10 + 180 * int(const_cast<CQN_Fader&>(fader).getValue()) / 100;
        // The vertical axis grows upwards while window coordinates grow downwards, so the position
        // is taken from the bottom. Value 70 gives at = 136 and therefore y = 64.
        return horizontal ? POINT{at, 10} : POINT{10, 200 - at};
    }
    // Pumps first, so that posted messages have arrived as well as sent ones. It then empties the
    // parent's record, so a call returns what came since the previous one, and other messages a
    // test wants must be read before it.
    std::vector<std::pair<int, long>> Scrolls() // code, value
    {
        qntest::PumpMessages(0);
        std::vector<std::pair<int, long>> found;
        // The message holds the value in 16 bits. Going through short restores the sign, so 0xFFFB
        // is read as -5 and not as 65531.
        for (const Message& m : parent.Scrolls())
            found.emplace_back(LOWORD(m.wParam), long(short(HIWORD(m.wParam))));
        parent.Clear();
        return found;
    }

    // Members are destroyed in reverse order, so the fader goes before the parent window and the
    // skin it was set up with. Keep the fader declared after those two.
    Skin skin;
    RecordingParent parent;
    CQN_Fader fader;
    RecordingListener listener;
};

using Scrolls = std::vector<std::pair<int, long>>;

// Asks for the state of the key at this moment, not the state as of the last message taken from
// the queue. The high bit means down.
bool ShiftIsDown()
{
    return (::GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0;
}

// Holds Shift on the real keyboard for its life.
class HeldShift
{
  public:
    // Injected input takes effect a little later, so this waits until the key reads as down. After
    // 2000 without success it simply goes on, and a test that depends on Shift should check
    // ShiftIsDown itself.
    HeldShift()
    {
        valuetest::Key(VK_SHIFT, true);
        qntest::PumpUntil(ShiftIsDown, 2000);
    }
    // Waits for the key to read as up again, so that steps after the scope do not run with Shift
    // still held.
    ~HeldShift()
    {
        valuetest::Key(VK_SHIFT, false);
        qntest::PumpUntil([] { return !ShiftIsDown(); }, 2000);
    }
    // A copy would let the key go at the end of its own life, while the first object still counts
    // on it being held.
    HeldShift(const HeldShift&) = delete;
    HeldShift& operator=(const HeldShift&) = delete;
};
} // namespace

// ---------------------------------------------------------------------------------------------
// Keys and wheel

TEST(FaderKeys, ArrowKeysStepAFocusedFaderInADialogRunByTheLayersPump)
{
    Rig rig;
    // The keyboard focus belongs to the active window, so the parent is activated before the fader
    // takes the focus.
    valuetest::Activate(rig.parent.m_hWnd);
    rig.fader.SetFocus();
    // This answer claims the arrow keys for the fader. Without it the dialog's keyboard handling
    // would use them to move the focus to another control.
    EXPECT_EQ(rig.fader.SendMessage(WM_GETDLGCODE), DLGC_WANTARROWS);
    // Up adds one like Right and Down takes one off like Left. Page Up is expected to leave 50
    // alone, which is why five keys give four scroll messages below.
    const std::pair<UINT, long> steps[] = {{VK_RIGHT, 51}, {VK_UP, 52}, {VK_LEFT, 51}, {VK_DOWN, 50}, {VK_PRIOR, 50}};
    for (const auto& step : steps)
    {
        // Posted, not sent: a sent message would go straight to the fader and bypass the pump,
        // where a dialog gets its chance to take the key.
        rig.fader.PostMessage(WM_KEYDOWN, step.first, 1);
        EXPECT_TRUE(valuetest::PumpLayerUntil([&] { return rig.fader.getValue() == step.second; }, 500))
            << "key " << step.first << ": " << rig.fader.getValue();
        EXPECT_EQ(::GetFocus(), rig.fader.m_hWnd) << "the dialog passed the arrow on instead of moving the focus";
    }
    // The first number is the scroll code of the message: 4 is SB_THUMBPOSITION, a finished
    // position. Drags further down also give 5 (SB_THUMBTRACK) while moving, and 6 and 7 for the
    // two ends of the range.
    EXPECT_EQ(rig.Scrolls(), (Scrolls{{4, 51}, {4, 52}, {4, 51}, {4, 50}}));
}

// Sends one real press, two repeats and a release. Without the flag the three key-downs each add
// one, 50 to 53, and no listener hears a key; with it the first alone counts, giving 51.
TEST(FaderKeys, ReportedKeysReachTheParentOnceAndRepeatsAreSwallowed)
{
    for (bool reported : {false, true})
    {
        SCOPED_TRACE(reported ? "with input notification" : "without");
        Rig rig(QNF_HORIZONTAL | (reported ? QNF_INPUT_NOTIFICATION : 0));
        // KF_REPEAT is defined for the high word of lParam, hence the shift by 16. The bit says
        // the key was already down before this message, which is how a held key is told from a new
        // press.
        const LPARAM first = 1, repeat = 1 | (KF_REPEAT << 16);
        rig.fader.SendMessage(WM_KEYDOWN, VK_RIGHT, first);
        rig.fader.SendMessage(WM_KEYDOWN, VK_RIGHT, repeat);
        rig.fader.SendMessage(WM_KEYDOWN, VK_RIGHT, repeat);
        // A release carries both the "was down" and the "going up" bit. Together they make 0xC000
        // in the high word, the 49152 in the expected keyUp text; 39 is VK_RIGHT.
        rig.fader.SendMessage(WM_KEYUP, VK_RIGHT, 1 | (KF_REPEAT << 16) | (KF_UP << 16));
        qntest::PumpMessages(0);
        EXPECT_EQ(rig.fader.getValue(), reported ? 51 : 53) << "a held key moves once only when reported";
        EXPECT_EQ(rig.parent.Of(WM_KEYDOWN).size(), reported ? 1u : 3u) << "one message per key, never two";
        EXPECT_EQ(rig.parent.Of(WM_KEYUP).size(), 1u);
        const std::vector<Message> downs = rig.parent.Of(WM_KEYDOWN);
        ASSERT_FALSE(downs.empty());
        EXPECT_EQ(downs[0].wParam, WPARAM(VK_RIGHT));
        EXPECT_EQ(downs[0].lParam, first);
        std::vector<std::string> keys;
        // The listener records value changes too, so the key calls are picked out by their prefix
        // before they are compared.
        for (const std::string& call : rig.listener.calls)
            if (call.rfind("key", 0) == 0)
                keys.push_back(call);
        if (reported)
            EXPECT_EQ(keys, (std::vector<std::string>{"keyDown 39 1 0", "keyUp 39 1 49152"}));
        else
            EXPECT_TRUE(keys.empty());
    }
}

TEST(FaderKeys, TheWheelStepsByTenOrByOneWithShiftUnlessAListenerTakesIt)
{
    Rig rig;
    valuetest::Activate(rig.parent.m_hWnd);
    // The reflected message has the delta in its low word, unlike WM_MOUSEWHEEL, which has it in
    // the high one. No key state travels with it, so Shift has to be held on the keyboard.
    auto wheel = [&](short delta) { return rig.fader.SendMessage(QNWM_MOUSEWHEEL_REFLECT, MAKEWPARAM(WORD(delta), 0)); };
    EXPECT_EQ(wheel(120), 1);
    EXPECT_EQ(rig.fader.getValue(), 60);
    wheel(-120);
    // The sign alone decides and the size of the delta does not matter: -1 takes off a full ten,
    // so the value goes 60, 50, 40. A delta of 0 changes nothing and notifies nobody.
    wheel(-1);
    EXPECT_EQ(rig.fader.getValue(), 40);
    wheel(0);
    EXPECT_EQ(rig.fader.getValue(), 40);
    EXPECT_EQ(rig.Scrolls(), (Scrolls{{4, 60}, {4, 50}, {4, 40}}));
    {
        // The scope ends before the listener part below, so Shift is up again by then.
        HeldShift shift;
        ASSERT_TRUE(ShiftIsDown());
        wheel(120);
        EXPECT_EQ(rig.fader.getValue(), 41);
        // Twice the usual delta still makes one step, which with Shift is one: 41 to 40.
        wheel(-240);
        EXPECT_EQ(rig.fader.getValue(), 40);
    }
    rig.listener.consumesWheel = true;
    rig.listener.calls.clear();
    wheel(120);
    EXPECT_EQ(rig.fader.getValue(), 40) << "consumed";
    EXPECT_EQ(rig.listener.calls, (std::vector<std::string>{"wheel 120"}));
    wheel(-120);
    // The listener gets the delta as an unsigned 16-bit word, so -120 arrives as 0xFF88, which is
    // 65416. A listener that wants the direction has to turn it back into a signed number.
    EXPECT_EQ(rig.listener.calls.back(), "wheel " + std::to_string(0xFF88));
}

// ---------------------------------------------------------------------------------------------
// Presses

TEST(FaderPress, ThumbPressesDragTrackPressesPageOrJump)
{
    {
        Rig rig;
        Press(rig.fader, rig.Thumb());
        EXPECT_TRUE(rig.fader.IsUserDragging());
        EXPECT_EQ(::GetCapture(), rig.fader.m_hWnd);
        EXPECT_EQ(::GetFocus(), rig.fader.m_hWnd);
        Release(rig.fader, rig.Thumb());
        EXPECT_FALSE(rig.fader.IsUserDragging());
        EXPECT_NE(::GetCapture(), rig.fader.m_hWnd) << "the release frees the capture";
        qntest::PumpMessages(0);
        // Read before rig.Scrolls(), which would empty the record. wParam tells the press (1) from
        // the release (3), and lParam is the fader's id.
        const std::vector<Message> buttons = rig.parent.Of(QNWM_FADER_LBUTTON);
        ASSERT_EQ(buttons.size(), 2u);
        EXPECT_EQ(buttons[0].wParam, 1u);
        EXPECT_EQ(buttons[1].wParam, 3u);
        EXPECT_EQ(buttons[0].lParam, LPARAM(kFaderInputId));
        // Nothing moved, yet the release still sends a closing position. The listener hears it
        // between the two button reports.
        EXPECT_EQ(rig.Scrolls(), (Scrolls{{4, 50}}));
        EXPECT_EQ(rig.listener.calls, (std::vector<std::string>{"lButton 1 1001", "valueChanged 50 h", "lButton 3 1001"}));
    }
    {
        Rig rig;
        // The thumb is centred at pixel 100, so 150 lies on the maximum side and pages up by ten,
        // while 20 below lies on the other side and pages down. Neither starts a drag.
        Press(rig.fader, POINT{150, 10});
        Release(rig.fader, POINT{150, 10});
        EXPECT_EQ(rig.fader.getValue(), 60);
        Press(rig.fader, POINT{20, 10});
        EXPECT_EQ(rig.fader.getValue(), 50);
        EXPECT_FALSE(rig.fader.IsUserDragging());
        rig.listener.allowsPages = false;
        Press(rig.fader, POINT{150, 10});
        EXPECT_EQ(rig.fader.getValue(), 50) << "refused";
        // For a page the listener is asked, told the new value, told of the page and last told of
        // the button. The refused third press drops the value change, but "paged 10" and the
        // button report still come.
        EXPECT_EQ(rig.listener.calls,
                  (std::vector<std::string>{"pageRequest 10", "valueChanged 60 h", "paged 10", "lButton 1 1001",
                                            "lButton 3 1001", "pageRequest -10", "valueChanged 50 h", "paged -10",
                                            "lButton 1 1001", "pageRequest 10", "paged 10", "lButton 1 1001"}));
        rig.listener.allowsPages = true;
        rig.fader.SetPageSize(25);
        valuetest::Activate(rig.parent.m_hWnd);
        {
            HeldShift shift;
            Press(rig.fader, POINT{150, 10});
            EXPECT_EQ(rig.fader.getValue(), 51) << "Shift pages by one";
        }
        // The page size of 25 counts again once Shift is up: 51 + 25 = 76.
        Press(rig.fader, POINT{150, 10});
        EXPECT_EQ(rig.fader.getValue(), 76);
    }
    {
        Rig rig(QNF_HORIZONTAL | QNF_POSITIONFADER);
        // Pixel 145 is 135 of the 180 pixels of travel, which is 75 of 100.
        Press(rig.fader, POINT{145, 10});
        EXPECT_EQ(rig.fader.getValue(), 75) << "jumps to the point";
        EXPECT_FALSE(rig.fader.IsUserDragging());
        EXPECT_TRUE(rig.Scrolls().empty()) << "a jump is not notified";
    }
    {
        Rig rig(QNF_HORIZONTAL | QNF_DISABLE_USERINPUT);
        Press(rig.fader, rig.Thumb());
        Press(rig.fader, POINT{150, 10});
        rig.fader.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(100, 10));
        EXPECT_FALSE(rig.fader.IsUserDragging());
        EXPECT_EQ(rig.fader.getValue(), 50);
        qntest::PumpMessages(0);
        // Both presses are reported, on the thumb and beside it, and the double click adds no
        // third report. The flag holds back changes by the mouse and not the messages about it.
        EXPECT_EQ(rig.parent.Of(QNWM_FADER_LBUTTON).size(), 2u) << "presses are still reported";
        rig.fader.SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
        EXPECT_EQ(rig.fader.getValue(), 51) << "keys still step";
    }
}

// ---------------------------------------------------------------------------------------------
// Drags

TEST(FaderDrag, StepsFollowThePointerAndStopExactlyAtTheEnds)
{
    struct Step
    {
        LONG along; // pointer position along the axis (vertical: y)
        UINT flags;
        // The value and the scroll code expected after this move.
        long value;
        int code;
    };
    struct Case
    {
        const char* name;
        DWORD flags;
        std::vector<Step> steps;
    };
    // From 50 at pixel 100, a move to 136 covers 36 of 180 pixels, a fifth of the range, and gives
    // 70. Coming back inside, 180 gives 170 * 100 / 180 = 94. With Shift accuracy each move adds
    // its own distance, divided by ten while Shift is held: 26 pixels add 2.6, and the 36 after
    // letting go count in full, so P = 139.6 is 129.6 of 180 pixels, or 72.
    const Case cases[] = {
        {"horizontal",
         QNF_HORIZONTAL,
         {{136, MK_LBUTTON, 70, 5},
          {250, MK_LBUTTON, 100, 7},  // past the end: the maximum, code 7
          {230, MK_LBUTTON, 100, 7},  // still beyond by the overshoot
          {180, MK_LBUTTON, 94, 5},   // back inside
          {-50, MK_LBUTTON, 0, 6},    // past the start: the minimum, code 6
          {-40, MK_LBUTTON, 0, 6}}},
        {"vertical: up increases",
         0,
         {{64, MK_LBUTTON, 70, 5},
          {-100, MK_LBUTTON, 100, 7}, // the top is the maximum
          {400, MK_LBUTTON, 0, 6}}},  // the bottom the minimum
        {"Shift accuracy",
         QNF_HORIZONTAL | QNF_SHIFTACCURACY,
         {{110, MK_LBUTTON | MK_SHIFT, 50, 5}, // ten pixels count one: P = 101
          {136, MK_LBUTTON | MK_SHIFT, 52, 5}, // P = 103.6
          {172, MK_LBUTTON, 72, 5}}},          // P = 139.6
        {"Shift without Shift accuracy", QNF_HORIZONTAL, {{136, MK_LBUTTON | MK_SHIFT, 70, 5}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Rig rig(c.flags);
        const bool horizontal = (c.flags & QNF_HORIZONTAL) != 0;
        const POINT start = rig.Thumb();
        Press(rig.fader, start);
        ASSERT_TRUE(rig.fader.IsUserDragging());
        for (const Step& s : c.steps)
        {
            // The pointer also strays three pixels across the axis. These must not count: added to
            // the 126 pixels at 136 they would turn 70 into 71.
            Move(rig.fader, horizontal ? POINT{s.along, start.y + 3} : POINT{start.x + 3, s.along}, s.flags);
            EXPECT_EQ(rig.fader.getValue(), s.value) << "at " << s.along;
            // One move must give exactly one message, since Scrolls() empties the record at each
            // step.
            EXPECT_EQ(rig.Scrolls(), (Scrolls{{s.code, s.value}})) << "at " << s.along;
        }
        // The release comes at the starting point, far from the last move, and the value must stay
        // where that move left it. A release ends the drag without moving the thumb.
        Release(rig.fader, start);
        EXPECT_EQ(rig.Scrolls(), (Scrolls{{4, c.steps.back().value}}));
    }
}

// These faders add movement across the axis to movement along it. The first press is at (5, 3); 20
// pixels up take 50 to 70 and 10 more to the right take it to 80. The vertical one gets 20 to the
// right and 10 up.
TEST(FaderDrag, FlatAndSmartFadersDragFromAnywhereAndCountMovesAcrossTheAxis)
{
    struct Case
    {
        DWORD flags;
        CRect rect;
        POINT press;
        POINT across; // twenty pixels across the axis that count as twenty towards the maximum
        POINT along;  // then ten pixels along it towards the maximum
    };
    const Case cases[] = {
        // Up counts like right on horizontal faders; right counts like up on vertical ones.
        {QNF_SMALLCONTROL | QNF_HORIZONTAL, CRect(10, 10, 110, 30), {5, 3}, {5, -17}, {15, -17}},
        {QNF_SMART_CONTROL | QNF_HORIZONTAL, CRect(10, 10, 110, 30), {5, 3}, {5, -17}, {15, -17}},
        {QNF_SMART_CONTROL, CRect(10, 10, 30, 110), {3, 90}, {23, 90}, {23, 80}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << c.flags);
        RecordingParent parent;
        CQN_Fader fader;
        // No skin is applied here, so the scale differs from Rig's: one pixel is one unit of
        // value.
        ASSERT_TRUE(valuetest::MakeFader(fader, &parent, c.rect, c.flags, 100, 0, 50));
        // The travel spans the control: 100 pixels along the axis for 0..100.
        Press(fader, c.press);
        // The presses lie near the start of the travel while the value is 50, so a fader that
        // wants its thumb hit would not start a drag here.
        ASSERT_TRUE(fader.IsUserDragging()) << "a press anywhere drags";
        Move(fader, c.across);
        EXPECT_EQ(fader.getValue(), 70);
        Move(fader, c.along);
        EXPECT_EQ(fader.getValue(), 80);
        Release(fader, c.press);
    }
}

// Here the input comes from the system and not from SendMessage, so it arrives some time after the
// call. That is why every step pumps until its effect shows instead of checking at once.
TEST(FaderDrag, TheRealMouseDragsTheThumbAndTheReleaseFreesTheCapture)
{
    Rig rig;
    valuetest::Activate(rig.parent.m_hWnd);
    // Kept in a variable because rig.Thumb() follows the value, which changes during the drag.
    const POINT thumb = rig.Thumb();
    valuetest::MouseTo(rig.fader.m_hWnd, thumb);
    valuetest::MouseButton(true);
    ASSERT_TRUE(qntest::PumpUntil([&] { return rig.fader.IsUserDragging(); }, 2000)) << "the press reached the thumb";
    EXPECT_EQ(::GetCapture(), rig.fader.m_hWnd);
    valuetest::MouseTo(rig.fader.m_hWnd, POINT{thumb.x + 36, thumb.y + 30}); // leaves the window: the capture holds
    EXPECT_TRUE(qntest::PumpUntil([&] { return rig.fader.getValue() == 70; }, 2000)) << rig.fader.getValue();
    valuetest::MouseButton(false);
    EXPECT_TRUE(qntest::PumpUntil([&] { return !rig.fader.IsUserDragging(); }, 2000));
    EXPECT_NE(::GetCapture(), rig.fader.m_hWnd);
    const Scrolls scrolls = rig.Scrolls();
    // How many moves the system delivers on the way is not fixed, so the tracking messages are not
    // counted. The last message must be the closing position at 70.
    ASSERT_FALSE(scrolls.empty());
    EXPECT_EQ(scrolls.back(), std::make_pair(4, 70L));
}

TEST(FaderDrag, CaptureTakenByAnotherWindowEndsTheDragSilently)
{
    Rig rig;
    Press(rig.fader, rig.Thumb());
    ASSERT_EQ(::GetCapture(), rig.fader.m_hWnd);
    // Windows tells a window that loses the capture with WM_CAPTURECHANGED. The drag has to end
    // there, because the button's release may now go to the other window.
    rig.parent.SetCapture();
    EXPECT_FALSE(rig.fader.IsUserDragging());
    Move(rig.fader, POINT{150, 10});
    Release(rig.fader, POINT{150, 10});
    ::ReleaseCapture();
    // The move and release after the loss count for nothing: 150 would have given a higher value,
    // and even the closing position of a normal release is missing.
    EXPECT_EQ(rig.fader.getValue(), 50);
    EXPECT_TRUE(rig.Scrolls().empty()) << "nothing is sent";
}

// With a grid of 10 and a distance of 3, 21 goes to 20 and 29 to 30. 25 is five away from both
// neighbours and stays. With a maximum of 95 the result is the end of the range, although it is no
// multiple of ten. A grid of 0 leaves the value alone.
TEST(FaderDrag, TheMagnetSnapsWithinItsDistanceAndStaysInTheRange)
{
    struct Case
    {
        long maximum, grid, snap;
        long reached; // the value the drag step alone gives
        long snapped;
    };
    const Case cases[] = {{100, 10, 3, 21, 20}, {100, 10, 3, 29, 30}, {100, 10, 3, 25, 25},
                          {100, 10, 3, 70, 70}, {95, 10, 8, 94, 95}, {100, 0, 3, 21, 21}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "grid " << c.grid << " snap " << c.snap << " reaching " << c.reached);
        Rig rig;
        rig.fader.SetRange(0, int(c.maximum), 0);
        rig.fader.InitMagnet(c.grid, c.snap);
        const POINT start = rig.Thumb();
        Press(rig.fader, start);
        // The pixel where the drag step gives `reached`: the smallest with that value.
        int x = 10;
        // Uses the same whole-number division as the drag. For 21 of 100 it stops at x = 48,
        // because 3800 / 180 is 21 while 3700 / 180 is still 20.
        while (int(c.maximum * (x - 10) / 180) < c.reached)
            ++x;
        Move(rig.fader, POINT{x, 10});
        EXPECT_EQ(rig.fader.getValue(), c.snapped);
        Release(rig.fader, POINT{x, 10});
    }
}

TEST(FaderDrag, TheZoomThumbsEdgesSetTheCursorAndResizeIt)
{
    Rig rig(QNF_HORIZONTAL | QNF_ZOOMFADER);
    // The default zones are the top and bottom strips, 10 rows each.
    Move(rig.fader, POINT{100, 3}, 0);
    // System cursors loaded without a module are shared, so loading one again gives the same
    // handle and the handles can be compared.
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_SIZENS));
    // Replaces the strips at the top and bottom by strips 5 pixels wide at the left and right
    // edges of the thumb. Pixels 91 and 108 fall into them, 100 is the middle of the thumb and 60
    // lies beside it.
    rig.fader.SetThumbAreas(CRect(5, 0, 5, 0));
    const std::pair<POINT, LPCTSTR> cursors[] = {{{91, 10}, IDC_SIZEWE}, {{108, 10}, IDC_SIZEWE}, {{100, 10}, IDC_ARROW},
                                                 {{60, 10}, IDC_ARROW}};
    for (const auto& c : cursors)
    {
        // No button flag is passed: the cursor has to change on mere hovering, before a press.
        Move(rig.fader, c.first, 0);
        EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, c.second)) << c.first.x;
    }
    // Dragging the left edge 5 pixels out widens the thumb by 5 at both ends, about its centre.
    Move(rig.fader, POINT{91, 10}, 0);
    Press(rig.fader, POINT{91, 10});
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_SIZEWE));
    Move(rig.fader, POINT{86, 10});
    int cx = 0, cy = 0;
    rig.fader.GetFaderThumbRect(cx, cy);
    // The thumb was 20 wide, and 5 more at each end make 30; the height stays 16. The resize
    // notifies like a drag step with code 5, but with the value unchanged.
    EXPECT_EQ(CSize(cx, cy), CSize(30, 16));
    EXPECT_EQ(rig.fader.getValue(), 50);
    EXPECT_EQ(rig.Scrolls(), (Scrolls{{5, 50}}));
    // Narrower than the minimum thumb size (25): that size, centred where the edges met.
    Move(rig.fader, POINT{100, 10});
    rig.fader.GetFaderThumbRect(cx, cy);
    EXPECT_EQ(cx, 25);
    Release(rig.fader, POINT{100, 10});
    // Wider than the control: cut to it.
    Move(rig.fader, POINT{rig.Thumb().x - 12, 10}, 0);
    // The thumb is now 25 wide, so 12 pixels left of its centre is just inside the left strip and
    // the press takes hold of the edge.
    Press(rig.fader, POINT{rig.Thumb().x - 12, 10});
    Move(rig.fader, POINT{rig.Thumb().x - 400, 10});
    rig.fader.GetFaderThumbRect(cx, cy);
    EXPECT_EQ(cx, 200);
    Release(rig.fader, POINT{0, 10});
}

// ---------------------------------------------------------------------------------------------
// Double clicks, right button, flash, inertia

TEST(FaderClicks, ADoubleClickOnTheThumbTogglesBetweenTheValueAndTheDefault)
{
    Rig rig(QNF_HORIZONTAL, 30, 0);
    // Sends the double click alone, without the press Windows would deliver before it. Off the
    // thumb the value therefore pages once, from 30 to 40.
    auto doubleClick = [&](POINT p) { rig.fader.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y)); };
    doubleClick(rig.Thumb());
    EXPECT_EQ(rig.fader.getValue(), 0);
    // The value left behind is kept as the last position, and the second double click goes back to
    // it. Without that the way back to 30 would be lost.
    EXPECT_EQ(rig.fader.GetLastPos(), 30);
    doubleClick(rig.Thumb());
    EXPECT_EQ(rig.fader.getValue(), 30);
    EXPECT_EQ(rig.Scrolls(), (Scrolls{{4, 0}, {4, 30}}));
    doubleClick(POINT{150, 10});
    EXPECT_EQ(rig.fader.getValue(), 40) << "off the thumb it pages";

    Rig kept(QNF_HORIZONTAL | QNF_NO_DEFAULT_VALUE_VIA_DBL_CLICK, 30, 0);
    kept.fader.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(kept.Thumb().x, kept.Thumb().y));
    EXPECT_EQ(kept.fader.getValue(), 30);
}

// Listeners hear the right button with its id and value whether or not the flag is set; the flag
// adds the message to the parent. In the second half a right release comes in the middle of a left
// drag.
TEST(FaderClicks, TheRightButtonIsReportedAndEndsADrag)
{
    for (bool reported : {false, true})
    {
        SCOPED_TRACE(reported ? "with input notification" : "without");
        Rig rig(QNF_HORIZONTAL | (reported ? QNF_INPUT_NOTIFICATION : 0));
        rig.fader.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 10));
        EXPECT_EQ(::GetFocus(), rig.fader.m_hWnd);
        rig.fader.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(20, 10));
        const std::vector<Message> ups = rig.parent.Of(QNWM_FADER_RBUTTONUP);
        // Nothing is pumped between the release and this check, so a posted message would not be
        // here yet.
        ASSERT_EQ(ups.size(), reported ? 1u : 0u) << "sent at once";
        if (reported)
        {
            EXPECT_EQ(ups[0].wParam, WPARAM(kFaderInputId));
            EXPECT_EQ(ups[0].lParam, 50);
        }
        EXPECT_EQ(rig.listener.calls, (std::vector<std::string>{"rButtonDown 1001 50", "rButtonUp 1001 50"}));
        Press(rig.fader, rig.Thumb());
        Move(rig.fader, POINT{136, 10});
        // Throws away the tracking message of the move, so that the last check sees only what the
        // right release sends.
        rig.Scrolls();
        rig.fader.SendMessage(WM_RBUTTONUP, MK_LBUTTON, MAKELPARAM(136, 10));
        EXPECT_FALSE(rig.fader.IsUserDragging());
        EXPECT_NE(::GetCapture(), rig.fader.m_hWnd);
        EXPECT_EQ(rig.Scrolls(), (Scrolls{{4, 70}}));
    }
}

// Waits for on, off and on again, because one change could come from starting the flash, while a
// second and third need the timer.
TEST(FaderClicks, FlashingTogglesOnItsTimerAndStops)
{
    Rig rig;
    rig.fader.SetFlashTime(15);
    rig.fader.FlashThumb(1);
    EXPECT_TRUE(qntest::PumpUntil([&] { return (rig.fader.State.Get() & QNFSTATE_FLASH) != 0; }, 2000));
    EXPECT_TRUE(qntest::PumpUntil([&] { return (rig.fader.State.Get() & QNFSTATE_FLASH) == 0; }, 2000));
    EXPECT_TRUE(qntest::PumpUntil([&] { return (rig.fader.State.Get() & QNFSTATE_FLASH) != 0; }, 2000));
    // The flag was seen on just before, so stopping has to clear it at once and not leave the
    // thumb lit.
    rig.fader.FlashThumb(0);
    EXPECT_EQ(rig.fader.State.Get() & QNFSTATE_FLASH, 0u);
    // Pumps for four times the flash time, long enough for a timer still running to light the
    // thumb again.
    qntest::PumpMessages(60);
    EXPECT_EQ(rig.fader.State.Get() & QNFSTATE_FLASH, 0u) << "stopped";
}

// An inert fader covers a tenth of the remaining distance per step and goes on by timer until it
// reaches its target. Values set by code or keys have to move the target too, or the glide would
// pull them back.
TEST(FaderClicks, AnInertFaderGlidesInTenthsAndLandsOnItsTarget)
{
    Rig rig(QNF_HORIZONTAL | QNF_INERT_FADER, 0);
    // Left alone, an inert fader stays where Init put it.
    rig.fader.SetThumbPos(50, 0, 0);
    qntest::PumpMessages(100);
    EXPECT_EQ(rig.fader.getValue(), 50);
    rig.fader.SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
    qntest::PumpMessages(100);
    EXPECT_EQ(rig.fader.getValue(), 51) << "keys move it for good";
    rig.fader.SetThumbPos(0, 0, 0);
    rig.Scrolls();
    rig.listener.values.clear();

    // One drag move from 0 to the maximum: the first tenth at once, the rest on the timer.
    Press(rig.fader, rig.Thumb());
    Move(rig.fader, POINT{190, 10});
    EXPECT_EQ(rig.fader.getValue(), 10);
    Release(rig.fader, POINT{190, 10});
    // Drops the values heard during the move and the release, so that the list holds timer steps
    // alone.
    rig.listener.values.clear();
    // Timer messages are sent by hand, which makes the steps independent of the clock. Forty are
    // more than the 27 needed, so the surplus shows that nothing follows the landing.
    for (int i = 0; i < 40; ++i)
        rig.fader.SendMessage(WM_TIMER, CQN_Fader::TimerIdInertia);
    // Each step adds a tenth of the rest in whole numbers: from 10, 90 / 10 gives 19, then 81 / 10
    // gives 27. At 91 the rest is 9 and a tenth of it is 0, so the last step goes straight to 100.
    const std::vector<long> glide = {19, 27, 34, 40, 46, 51, 55, 59, 63, 66, 69, 72, 74, 76,
                                     78, 80, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 100};
    EXPECT_EQ(rig.listener.values, glide);
    rig.listener.values.clear();
    qntest::PumpMessages(100);
    EXPECT_TRUE(rig.listener.values.empty()) << "no further messages";

    // A vertical inert fader waits for its timer.
    Rig upright(QNF_INERT_FADER, 0);
    Press(upright.fader, upright.Thumb());
    Move(upright.fader, POINT{10, 10});
    // Unlike the horizontal fader above, no tenth is taken during the move itself. The first timer
    // step brings the 10.
    EXPECT_EQ(upright.fader.getValue(), 0);
    upright.fader.SendMessage(WM_TIMER, CQN_Fader::TimerIdInertia);
    EXPECT_EQ(upright.fader.getValue(), 10);
    Release(upright.fader, POINT{10, 10});
}

// ---------------------------------------------------------------------------------------------
// The mouse through a dialog's drawing manager

TEST(FaderMemoryDrawing, VirtualBlittingRoutesTheMouseThroughTheManagerWithoutCapture)
{
    Rig rig(QNF_HORIZONTAL, 50, 0, qntest::DrawingDialog::UseVirtualControlBlitting);
    // Everything below depends on this mode, so the test stops here if the dialog did not switch
    // it on.
    ASSERT_EQ(rig.fader.GetDrawingMode(), 2);
    Press(rig.fader, rig.Thumb());
    EXPECT_TRUE(rig.fader.IsUserDragging()) << "the manager handed the press back at the right point";
    EXPECT_NE(::GetCapture(), rig.fader.m_hWnd);
    // The dialog routes the drag: the fader holds the mouse while it drags.
    memorydrawing::MouseActionArgs move;
    move.nAction = memorydrawing::MouseActionMove;
    // The point is in the dialog's coordinates. Taking off the fader's place leaves x = 136, which
    // is 36 pixels from the press and so 70, and y = 40, which is below the fader's lower edge.
    move.ptComposite = POINT{10 + 136, 10 + 40}; // the fader sits at (10, 10); the pointer left it downwards
    move.nKeyFlags = MK_LBUTTON;
    rig.parent.InjectMouseEvent(move);
    EXPECT_EQ(rig.fader.getValue(), 70);
    // The copy keeps the point of the move, so the release happens where the drag stopped.
    memorydrawing::MouseActionArgs up = move;
    up.nAction = memorydrawing::MouseActionButtonUp;
    up.nButton = 1;
    rig.parent.InjectMouseEvent(up);
    EXPECT_FALSE(rig.fader.IsUserDragging());
    EXPECT_EQ(rig.Scrolls(), (Scrolls{{5, 70}, {4, 70}}));
    // A right press elsewhere on the fader comes back as a right press.
    memorydrawing::MouseActionArgs right;
    right.nAction = memorydrawing::MouseActionButtonDown;
    right.nButton = 2;
    // This is (5, 5) on the fader, away from the thumb, which stands at 70 by now. The listener's
    // text carries that value.
    right.ptComposite = POINT{15, 15};
    rig.listener.calls.clear();
    rig.parent.InjectMouseEvent(right);
    EXPECT_EQ(rig.listener.calls, (std::vector<std::string>{"rButtonDown 1001 70"}));
}

// Counts how often the parent paints its children while the fader is rendered. Under
// WS_CLIPCHILDREN it is once and the picture comes from the composite; without the style the
// parent is not asked at all.
TEST(FaderMemoryDrawing, ControlBlittingCopiesFromTheCompositeOnlyUnderClipChildren)
{
    for (bool clip : {true, false})
    {
        SCOPED_TRACE(clip ? "WS_CLIPCHILDREN" : "no WS_CLIPCHILDREN");
        Skin skin;
        RecordingParent parent(qntest::DrawingDialog::UseControlBlitting, 320, 200,
                               WS_POPUP | WS_VISIBLE | (clip ? WS_CLIPCHILDREN : 0));
        CQN_Fader fader;
        skin.Apply(fader, &parent, QNF_HORIZONTAL, 100, 0, 50);
        ASSERT_EQ(fader.GetDrawingMode(), 1);
        // Lets paints still pending from the setup finish, so that they are not counted as part of
        // the rendering.
        qntest::PumpMessages(0);
        const int before = parent.childPaints;
        const qntest::Image32 image = valuetest::Render(fader);
        EXPECT_EQ(parent.childPaints, before + (clip ? 1 : 0));
        if (clip)
        {
            EXPECT_EQ(image.rgb(100, 10), valuetest::Px(Skin::kThumb)) << "the composite holds the fader";
            EXPECT_EQ(image.rgb(30, 10), valuetest::Px(Skin::kBackground));
        }
        else
            EXPECT_EQ(image.rgb(100, 10), 0xFF00FFu) << "nothing painted";
    }
}

// ---------------------------------------------------------------------------------------------

TEST(FaderLifetime, AParentMayDeleteTheFaderFromItsMessages)
{
    struct Case
    {
        const char* name;
        DWORD flags;
        // The message at which the parent deletes the fader.
        UINT deleteOn;
        std::function<void(CQN_Fader&)> act;
    };
    // In each case the message reaches the parent while the fader is still inside its own handler.
    // Nothing is pumped afterwards, so the deletion has to happen before act returns. The scroll
    // cases need QNF_SEND_MESSAGES, because a posted message would come only later.
    const Case cases[] = {
        {"a sent scroll message from a key", QNF_HORIZONTAL | QNF_SEND_MESSAGES, WM_HSCROLL,
         [](CQN_Fader& f) { f.SendMessage(WM_KEYDOWN, VK_RIGHT, 1); }},
        {"a reported key", QNF_HORIZONTAL | QNF_INPUT_NOTIFICATION, WM_KEYDOWN,
         [](CQN_Fader& f) { f.SendMessage(WM_KEYDOWN, VK_RIGHT, 1); }},
        {"the drag's end", QNF_HORIZONTAL | QNF_SEND_MESSAGES, WM_HSCROLL,
         [](CQN_Fader& f) {
             Press(f, POINT{100, 10});
             f.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(100, 10));
         }},
        {"a reported right release", QNF_HORIZONTAL | QNF_INPUT_NOTIFICATION, QNWM_FADER_RBUTTONUP,
         [](CQN_Fader& f) { f.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(30, 10)); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Skin skin;
        RecordingParent parent;
        // Made with new, because the parent's handler deletes it.
        auto* fader = new CQN_Fader;
        skin.Apply(*fader, &parent, c.flags, 100, 0, 50);
        bool deleted = false;
        // Set after the skin has been applied, so that messages from the setup cannot trigger the
        // deletion.
        parent.onMessage = [&](const Message& m) {
            if (m.message == c.deleteOn && !deleted)
            {
                // Set before the delete, so that a message arriving while the window is destroyed
                // does not delete a second time.
                deleted = true;
                delete fader;
            }
        };
        // Copied now, because the fader object cannot be asked for its handle once it is deleted.
        const HWND window = fader->m_hWnd;
        c.act(*fader);
        EXPECT_TRUE(deleted);
        EXPECT_FALSE(::IsWindow(window));
        if (!deleted)
            delete fader;
    }
}
