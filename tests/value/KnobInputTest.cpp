// The knob's input through real window messages: presses, linear and rotary drags with the real
// cursor, double clicks, the reflected wheel with the real Shift key, the value operations, the
// capture and the mouse routed by a dialog's drawing manager.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "KnobTestSupport.h"
#include "QNGUILibrary.h"
#include "QNPropertyChangedListener.h"
#include "QnTestWindow.h"

using namespace knobtest;

namespace
{
constexpr UINT kId = 1001;

// A 40 x 40 knob at (10, 10) of a recording parent, its listener registered.
struct Rig
{
    // The order is flags, position, default, range, unlike MakeKnob's: Rig(0, 9, 0, 10) is a knob
    // at 9 with default 0 and range 10.
    explicit Rig(DWORD flags = 0, long position = 50, long defaultPosition = 50, long range = 100,
                 DWORD dialogFlags = 0)
        : parent(dialogFlags)
    {
        EXPECT_TRUE(MakeKnob(knob, &parent, CRect(10, 10, 50, 50), flags, range, defaultPosition, position, kId));
        knob.registerListener(&listener, 0);
        parent.Take();
    }

    // Take pumps the queue and empties the record, so a second call returns only what came after
    // the first.
    std::vector<long> Positions() // of the knob messages that came so far
    {
        std::vector<long> positions;
        for (const Moved& m : parent.Take())
            positions.push_back(m.position);
        return positions;
    }

    KnobParent parent;
    CQN_Knob knob;
    KnobRecorder listener;
};

// Records the property ids the knob announces with the position at that moment.
struct Announcements : CQNPropertyChangedListener
{
    // The qualified name picks the registration for property changes, not the one that takes a
    // KnobRecorder. The destructor uses the knob again, so declare this after the Rig to have it
    // destroyed first.
    explicit Announcements(CQN_Knob& k) : knob(k) { knob.CQNPropertyChangedListenerAccu::registerListener(this, 0); }
    ~Announcements() override { knob.CQNPropertyChangedListenerAccu::unregisterListener(this); }
    void OnPropertyChanged(CQN_Sender*, int id) override { seen.push_back({id, knob.GetKnobPos()}); }

    CQN_Knob& knob;
    std::vector<std::pair<int, long>> seen;
};

using Seen = std::vector<std::pair<int, long>>;

POINT CursorInClient(HWND window)
{
    POINT cursor = {0, 0};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(window, &cursor);
    return cursor;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Presses, drags, double clicks

TEST(KnobPress, StepsTowardTheClickedHalfAndPostsThePositionBefore)
{
    struct Case
    {
        const char* name;
        long position;
        int x;
        long after;
    };
    const Case cases[] = {
        {"right half", 50, 30, 51},       {"left half", 50, 10, 49},
        {"the middle counts as left", 50, 20, 49}, {"at 0 going left", 0, 5, 0},
        {"at the range going right", 100, 35, 100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Rig rig(0, c.position);
        Press(rig.knob, POINT{c.x, 20});
        EXPECT_EQ(rig.knob.GetKnobPos(), c.after);
        Release(rig.knob, POINT{c.x, 20});
        EXPECT_EQ(rig.parent.Take(), (std::vector<Moved>{{kId, c.position, false}}));
        EXPECT_EQ(rig.listener.calls, (std::vector<std::string>{"lButtonDown 1001", "lButtonUp 1001"}));
        // The sender is stored as the address of the CWnd base. With several base classes a direct
        // cast of the knob to void* could give a different address, hence the step through CWnd.
        EXPECT_EQ(rig.listener.lastSender, static_cast<void*>(static_cast<CWnd*>(&rig.knob)));
    }
}

// A press stores the position it found only when that is more than one step from the default: with
// default 50, 52 and 48 are remembered, 51 and 49 are not. What is kept is the position before the
// press's own step, so 70 gives 70 although the knob then stands at 71.
TEST(KnobPress, RemembersThePositionOnlyAwayFromTheDefault)
{
    struct Case
    {
        long position;
        long remembered;
    };
    // Default 50; the knob starts remembering 20.
    const Case cases[] = {{70, 70}, {52, 52}, {51, 20}, {50, 20}, {49, 20}, {48, 48}};
    for (const Case& c : cases)
    {
        Rig rig(0, 20, 50);
        rig.knob.SetKnobAbs(c.position, 0);
        Press(rig.knob, POINT{30, 20});
        Release(rig.knob, POINT{30, 20});
        EXPECT_EQ(rig.knob.KnobLastPosition.Get(), c.remembered) << "pressed at " << c.position;
    }
}

// A move adds the distance to the right and the distance upwards, counted from the previous point.
// From (10, 10) to (13, 8) is 3 + 2, so 50 becomes 55; on to (13, 18) is 10 down, so 45. Distance
// past an end is not saved up: after stopping at 0, ten to the right gives 10.
TEST(KnobDrag, LinearDragsCountRightAndUpAndStopAtTheEnds)
{
    struct Case
    {
        const char* name;
        std::vector<POINT> moves; // after a press at (10, 10) and a reset to 50
        long position;
    };
    const Case cases[] = {
        {"three right, two up", {{13, 8}}, 55},
        {"moves add up from the last point", {{13, 8}, {13, 18}}, 45},
        {"far to the left stops at 0", {{-300, 10}}, 0},
        {"far up stops at the range", {{10, -300}}, 100},
        {"back from the end counts from the end", {{-300, 10}, {-290, 10}}, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Rig rig;
        Press(rig.knob, POINT{10, 10});
        // The press at x 10 is in the left half and has already stepped to 49, so the position is
        // set back before the moves count.
        rig.knob.SetKnobAbs(50, 0);
        rig.parent.Take();
        rig.listener.calls.clear();
        std::vector<long> posted;
        for (const POINT& p : c.moves)
        {
            Move(rig.knob, p);
            posted.push_back(rig.knob.GetKnobPos());
        }
        EXPECT_EQ(rig.knob.GetKnobPos(), c.position);
        EXPECT_EQ(rig.Positions(), posted) << "every move posts the position after it";
        ASSERT_EQ(rig.listener.calls.size(), c.moves.size());
        EXPECT_EQ(rig.listener.calls.back(), "positionChanged 1001 " + std::to_string(c.position));
        Release(rig.knob, c.moves.back());
    }
}

// A turn needs both a press before it and the button flag in the move. Each of the three moves
// lacks one of them, so only the press counts: 50 to 51.
TEST(KnobDrag, MovesWithoutTheButtonOrWithoutAPressTurnNothing)
{
    Rig rig;
    Move(rig.knob, POINT{35, 5});
    Press(rig.knob, POINT{30, 20});
    Move(rig.knob, POINT{40, 0}, 0);
    EXPECT_EQ(rig.knob.GetKnobPos(), 51);
    Release(rig.knob, POINT{40, 0});
    Move(rig.knob, POINT{60, 0});
    EXPECT_EQ(rig.knob.GetKnobPos(), 51);
    EXPECT_EQ(rig.Positions(), (std::vector<long>{50}));
}

// The expected values follow from the dial around (20, 20): straight left is 20 and straight up is
// 50, so a quarter turn is 30 positions, 100 positions take 300 degrees, and 60 degrees at the
// bottom belong to none.
TEST(KnobDrag, RotaryDragPlacesTheCursorFirstThenFollowsTheDial)
{
    Rig rig(QNK_MOUSEROTATE, 0);
    Press(rig.knob, POINT{30, 20});
    ASSERT_EQ(rig.knob.GetKnobPos(), 1);
    ASSERT_EQ(rig.knob.GetRotationPhase(), CQN_Knob::RotationPlaceCursor);
    rig.parent.Take();
    rig.listener.calls.clear();

    // The first move puts the cursor on the dial at position 1 and turns nothing; so does the move
    // that placing the cursor causes. Both still report.
    Move(rig.knob, POINT{30, 25});
    const POINT cursor = CursorInClient(rig.knob.m_hWnd);
    // Position 1 lies 33 degrees clockwise from straight down, 30 for half the gap and 3 for one
    // position. With a radius of 18 that is about 10 left of the centre and 15 below it, hence
    // (10, 35).
    EXPECT_EQ(cursor.x, 10);
    EXPECT_EQ(cursor.y, 35);
    EXPECT_EQ(rig.knob.GetKnobPos(), 1);
    EXPECT_EQ(rig.knob.GetRotationPhase(), CQN_Knob::RotationCursorPlaced);
    Move(rig.knob, POINT{39, 39});
    EXPECT_EQ(rig.knob.GetKnobPos(), 1);
    EXPECT_EQ(rig.knob.GetRotationPhase(), CQN_Knob::RotationIdle);
    EXPECT_EQ(rig.Positions(), (std::vector<long>{1, 1}));
    EXPECT_EQ(rig.listener.calls, (std::vector<std::string>{"positionChanged 1001 1", "positionChanged 1001 1"}));

    // Then the knob follows the mouse round the dial, but never across the gap at the bottom.
    struct Step
    {
        POINT point;
        long position;
    };
    // (5, 35) lies across the gap from (35, 35), near position 5; the knob refuses that jump and
    // stays at 94. At (35, 5) it follows again, to 64.
    const Step steps[] = {{{0, 20}, 20}, {{20, 0}, 50}, {{35, 35}, 94}, {{5, 35}, 94}, {{35, 5}, 64}};
    for (const Step& s : steps)
    {
        Move(rig.knob, s.point);
        EXPECT_EQ(rig.knob.GetKnobPos(), s.position) << "to (" << s.point.x << ", " << s.point.y << ")";
    }
    Release(rig.knob, POINT{35, 5});
    EXPECT_EQ(rig.knob.GetRotationPhase(), CQN_Knob::RotationIdle);
}

// Here 100 positions take all 360 degrees, starting straight down: (35, 35) is 315 degrees round,
// 87.5 positions, cut to 87, and (5, 35) is 45 degrees, 12.5, cut to 12. Going from 87 to 12
// crosses the bottom, which a dial with a gap would refuse.
TEST(KnobDrag, FullCircleRotaryDragHasNoGap)
{
    Rig rig(QNK_MOUSEROTATE | QNK_360DEGREES, 0);
    Press(rig.knob, POINT{30, 20});
    // This move and the next use up the two placing phases, so the steps below turn the knob from
    // their first move on.
    Move(rig.knob, POINT{30, 20});
    EXPECT_EQ(CursorInClient(rig.knob.m_hWnd).y, 38) << "a full circle starts straight down";
    Move(rig.knob, POINT{30, 20});
    const std::pair<POINT, long> steps[] = {{{35, 35}, 87}, {{5, 35}, 12}, {{20, 0}, 50}};
    for (const auto& s : steps)
    {
        Move(rig.knob, s.first);
        EXPECT_EQ(rig.knob.GetKnobPos(), s.second);
    }
    Release(rig.knob, POINT{20, 0});
}

TEST(KnobDrag, RotaryKnobsDragLinearlyWhileRotatingIsSwitchedOff)
{
    // The switch is not tied to one knob, so it must be turned back on below; left off, later
    // rotary tests would drag linearly.
    QNGUI_DoWeHaveRotatingKnobs(0);
    {
        Rig rig(QNK_MOUSEROTATE, 50);
        EXPECT_EQ(rig.knob.DoWeHaveRotatingKnobs(), 0);
        ::SetCursorPos(5, 5);
        Press(rig.knob, POINT{30, 30});
        Move(rig.knob, POINT{33, 28});
        Move(rig.knob, POINT{34, 28});
        EXPECT_EQ(rig.knob.GetKnobPos(), 57) << "51, then 5 and 1 steps";
        POINT cursor;
        ::GetCursorPos(&cursor);
        EXPECT_EQ(cursor.x, 5) << "the cursor stays where it was";
        Release(rig.knob, POINT{34, 28});
    }
    QNGUI_DoWeHaveRotatingKnobs(1);
    Rig rig(QNK_MOUSEROTATE, 50);
    EXPECT_EQ(rig.knob.DoWeHaveRotatingKnobs(), 1);
}

TEST(KnobDrag, RotaryKnobsWithoutARangeDragLinearly)
{
    // Position, default and range are all 0. The phase stays where the press put it, and the ten
    // steps to the right are cut back to the range.
    Rig rig(QNK_MOUSEROTATE, 0, 0, 0);
    Press(rig.knob, POINT{30, 30});
    Move(rig.knob, POINT{40, 30});
    EXPECT_EQ(rig.knob.GetRotationPhase(), CQN_Knob::RotationPlaceCursor) << "no phases without a range";
    EXPECT_EQ(rig.knob.GetKnobPos(), 0);
    Release(rig.knob, POINT{40, 30});
}

// The press at 70 remembers 70 and steps to 71, and the double click goes to the default 50. The
// next press finds 50, remembers nothing and steps to 51, and the double click goes back to 70. A
// position one step off the default must therefore count as being at it.
TEST(KnobDoubleClick, TogglesBetweenTheDefaultAndTheLastPosition)
{
    Rig rig(0, 70, 50);
    const POINT middle = {25, 20}; // the middle half, right of the centre
    std::vector<long> seen; // after each click and each double click
    for (int i = 0; i < 2; ++i)
    {
        Press(rig.knob, middle);
        seen.push_back(rig.knob.GetKnobPos());
        Release(rig.knob, middle);
        rig.knob.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(middle.x, middle.y));
        seen.push_back(rig.knob.GetKnobPos());
        Release(rig.knob, middle);
    }
    EXPECT_EQ(seen, (std::vector<long>{71, 50, 51, 70}));
    // Presses post the position before, double clicks the one after.
    EXPECT_EQ(rig.Positions(), (std::vector<long>{70, 50, 50, 70}));
}

// Two steps in the clicked direction and no toggle: at x 5 the knob goes 70, 69, 68, and both
// posts carry the position before their step, 70 and 69.
TEST(KnobDoubleClick, TheOuterQuartersCountAsOneMorePress)
{
    for (const int x : {5, 35})
    {
        Rig rig(0, 70, 50);
        DoubleClick(rig.knob, POINT{x, 20});
        EXPECT_EQ(rig.knob.GetKnobPos(), x < 20 ? 68 : 72) << "at x " << x;
        EXPECT_EQ(rig.Positions(), (std::vector<long>{70, x < 20 ? 69 : 71}));
    }
}

// ---------------------------------------------------------------------------------------------
// The wheel and the value operations

TEST(KnobWheel, StepsTenOrOneWithShiftAndNothingForNoDelta)
{
    struct Case
    {
        const char* name;
        short delta;
        bool shift;
        long position;
    };
    const Case cases[] = {
        {"up", 120, false, 60},   {"down", -120, false, 40},        {"any size counts once", 480, false, 60},
        {"Shift up", 120, true, 51}, {"Shift down", -120, true, 49}, {"no delta", 0, false, 50},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Rig rig;
        std::unique_ptr<HeldKey> shift;
        if (c.shift)
        {
            shift = std::make_unique<HeldKey>(VK_SHIFT);
            ASSERT_NE(::GetAsyncKeyState(VK_SHIFT) & 0x8000, 0) << "Shift could not be pressed";
        }
        // The reflected message has the delta in the low word of wParam, where WM_MOUSEWHEEL has
        // it in the high word. The cast to WORD keeps a negative delta from filling the upper
        // bits: -120 goes out as 0xFF88.
        const LRESULT answer =
            rig.knob.SendMessage(QNWM_MOUSEWHEEL_REFLECT, static_cast<WORD>(c.delta), MAKELPARAM(30, 30));
        EXPECT_EQ(answer, 1);
        EXPECT_EQ(rig.knob.GetKnobPos(), c.position);
        const std::vector<Moved> expected =
            c.delta == 0 ? std::vector<Moved>{} : std::vector<Moved>{{kId, c.position, true}};
        EXPECT_EQ(rig.parent.Take(), expected) << "the wheel's step is sent, not posted";
        EXPECT_TRUE(rig.listener.calls.empty());
    }
}

TEST(KnobWheel, TheKnobDoesNotTakeTheWheelItself)
{
    Rig rig;
    rig.knob.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(30, 30));
    EXPECT_EQ(rig.knob.GetKnobPos(), 50);
}

TEST(KnobValues, StepWrapsRoundFullCirclesAndSendsBeforeStoring)
{
    // With range 10 a full circle wraps: 9 + 3 is 12 and becomes 2, then 2 - 12 is -10 and becomes
    // 0. Without the flag, 12 stops at 10.
    Rig rig(QNK_360DEGREES, 9, 0, 10);
    std::vector<long> whenSent;
    rig.parent.onMoved = [&](const Moved&) { whenSent.push_back(rig.knob.GetKnobPos()); };
    rig.knob.Step(3);
    EXPECT_EQ(rig.knob.GetKnobPos(), 2);
    rig.knob.Step(-12);
    EXPECT_EQ(rig.knob.GetKnobPos(), 0);
    EXPECT_EQ(rig.parent.Take(), (std::vector<Moved>{{kId, 2, true}, {kId, 0, true}}));
    EXPECT_EQ(whenSent, (std::vector<long>{9, 2})) << "the knob still showed the old position";

    Rig plain(0, 9, 0, 10);
    plain.knob.Step(3);
    EXPECT_EQ(plain.knob.GetKnobPos(), 10);
}

// A change is announced when stored and again if clamping alters it, so a property listener
// briefly sees 150 and -5. The second call finds 100 already in place and announces nothing; the 1
// as second argument announces even then.
TEST(KnobValues, SetKnobAbsClampsAfterStoringAndSkipsAnUnchangedPosition)
{
    Rig rig;
    Announcements announced(rig.knob);
    rig.knob.SetKnobAbs(150, 0);
    rig.knob.SetKnobAbs(100, 0);
    rig.knob.SetKnobAbs(-5, 0);
    EXPECT_EQ(announced.seen, (Seen{{20, 150}, {20, 100}, {20, -5}, {20, 0}}));
    announced.seen.clear();
    rig.knob.SetKnobAbs(0, 1);
    EXPECT_EQ(announced.seen, (Seen{{20, 0}})) << "forced";
    EXPECT_TRUE(rig.parent.Take().empty());
    EXPECT_TRUE(rig.listener.calls.empty());
}

// Properties and setter functions behave alike. Ids 20, 21 and 23 stand for position, default and
// range, but the second number is the position each time, hence 500 throughout, even beyond a
// range of 7.
TEST(KnobValues, SettersStoreUncheckedAndAnnounceEveryCall)
{
    Rig rig;
    Announcements announced(rig.knob);
    rig.knob.KnobPosition = 500;
    rig.knob.KnobPosition = 500;
    rig.knob.KnobDefaultPosition = -3;
    rig.knob.SetKnobDefaultPos(-3);
    rig.knob.KnobRange = 7;
    rig.knob.SetKnobRange(7);
    EXPECT_EQ(announced.seen, (Seen{{20, 500}, {20, 500}, {21, 500}, {21, 500}, {23, 500}, {23, 500}}));
    EXPECT_EQ(rig.knob.GetKnobPos(), 500);
    EXPECT_EQ(rig.knob.GetKnobDefaultPos(), -3);
    EXPECT_EQ(rig.knob.GetKnobRange(), 7);
}

// ---------------------------------------------------------------------------------------------
// Capture

TEST(KnobCapture, TheReleaseFreesTheCapture)
{
    Rig rig;
    Press(rig.knob, POINT{30, 20});
    EXPECT_EQ(::GetCapture(), rig.knob.m_hWnd);
    EXPECT_NE(rig.knob.State.Get() & QNSTATE_LBUTTONHELD, 0u);
    Release(rig.knob, POINT{30, 20});
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(rig.knob.State.Get() & QNSTATE_LBUTTONHELD, 0u);
}

TEST(KnobCapture, CaptureTakenByAnotherWindowEndsTheDrag)
{
    Rig rig;
    Press(rig.knob, POINT{30, 20});
    const CQNPoint<int> outside(300, 190);
    EXPECT_TRUE(rig.knob.IsHitByMouse(outside)) << "a knob holding the mouse is hit everywhere";
    qntest::TestWindow other(20, 20);
    ::SetCapture(other.hwnd());
    // SetCapture sends WM_CAPTURECHANGED to the window losing the capture before it returns, so
    // the state can be checked without pumping messages.
    EXPECT_EQ(rig.knob.State.Get() & QNSTATE_LBUTTONHELD, 0u);
    EXPECT_EQ(rig.knob.GetRotationPhase(), CQN_Knob::RotationIdle);
    EXPECT_FALSE(rig.knob.IsHitByMouse(outside));
    rig.parent.Take();
    rig.listener.calls.clear();
    Move(rig.knob, POINT{35, 5});
    EXPECT_EQ(rig.knob.GetKnobPos(), 51) << "later moves with the button down turn nothing";
    EXPECT_TRUE(rig.parent.Take().empty());
    EXPECT_TRUE(rig.listener.calls.empty());
    ::ReleaseCapture();
}

TEST(KnobCapture, VirtualBlittingRoutesTheMouseThroughTheManagerWithoutCapture)
{
    Rig rig(0, 50, 50, 100, qntest::DrawingDialog::UseVirtualControlBlitting);
    ASSERT_EQ(rig.knob.GetDrawingMode(), 2);
    Press(rig.knob, POINT{30, 20});
    EXPECT_EQ(rig.knob.GetKnobPos(), 51) << "the manager handed the press back at the right point";
    EXPECT_NE(::GetCapture(), rig.knob.m_hWnd);
    memorydrawing::MouseActionArgs move;
    move.nAction = memorydrawing::MouseActionMove;
    // ptComposite is in the parent's coordinates: the knob's corner (10, 10) plus the point in the
    // knob gives (44, 28), and 4 + 2 steps turn 51 into 57.
    move.ptComposite = POINT{10 + 30 + 4, 10 + 20 - 2}; // from (30, 20): four right, two up
    move.nKeyFlags = MK_LBUTTON;
    rig.parent.InjectMouseEvent(move);
    EXPECT_EQ(rig.knob.GetKnobPos(), 57);
    memorydrawing::MouseActionArgs up = move;
    up.nAction = memorydrawing::MouseActionButtonUp;
    up.nButton = 1;
    rig.parent.InjectMouseEvent(up);
    EXPECT_EQ(rig.knob.State.Get() & QNSTATE_LBUTTONHELD, 0u);
    memorydrawing::MouseActionArgs right;
    right.nAction = memorydrawing::MouseActionButtonDown;
    right.nButton = 2;
    right.ptComposite = POINT{15, 15};
    rig.parent.InjectMouseEvent(right);
    EXPECT_EQ(rig.listener.calls, (std::vector<std::string>{"lButtonDown 1001", "positionChanged 1001 57",
                                                            "lButtonUp 1001", "rButtonDown 1001"}));
    EXPECT_EQ(rig.Positions(), (std::vector<long>{50, 57, 57}));
}
