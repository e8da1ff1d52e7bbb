// The point field's input: drags through inspection and its veto, the locks and the draggable
// region, presses and releases, double and right clicks, the reflected wheel, the joystick, and what
// the host hooks, the listeners and the host windows hear of each.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <gtest/gtest.h>
#include <mmsystem.h>
#include <string>

#include "PointFieldTestSupport.h"
#include "QNValueControlMessages.h"

using namespace pickertest;

namespace
{
// Drives the field with window messages and compares what each party heard. Hooks, listener and
// the field's own overrides write into one shared log, which therefore also shows their order,
// while the host dialog keeps the messages that reach it. A sent message is recorded at once and a
// posted one after Deliver(), so a count taken before Deliver() tells the two apart. Most tests
// clear the log and the host after their setup, so that the expectations cover a single step. Only
// picks the log lines that begin with a given prefix.
Log Only(const Log& log, const std::string& prefix)
{
    Log found;
    for (const std::string& line : log)
        if (line.compare(0, prefix.size(), prefix) == 0)
            found.push_back(line);
    return found;
}

// The index travels in the low word as a signed 16-bit number, so 0xFFFF reads as -1, no point.
long PointOf(const Message& m)
{
    return static_cast<short>(LOWORD(m.wParam));
}

class PointFieldInput : public FieldFixture
{
  protected:
    // Counts what the host has received up to now. Messages still waiting in the queue are not
    // included.
    size_t Points() const { return host.Of(QNWM_POINTFIELD_POINT).size(); }
};

TEST_F(PointFieldInput, ADragMovesThePointAndTellsEveryoneInOrder)
{
    MakeField();
    const int index = AddAt(1, 50, 50);
    AddAt(2, 150, 20);
    log.clear();

    // Two pixels right of the point and one below it, so the hit does not need the exact centre.
    Press(CPoint(52, 51));
    EXPECT_EQ(::GetCapture(), field->GetSafeHwnd());
    EXPECT_EQ(field->Current(), index);
    EXPECT_EQ(field->Record(index).infoRequested, 1);
    // The field's own distributor runs first and gets -1 for a press; a release passes -2 and a
    // drag step the point's index.
    EXPECT_EQ(log, (Log{"own distributor -1", "hooks lButtonDown 1 52,51 0", "listener lButtonDown 1 52,51 0"}));
    EXPECT_EQ(Points(), 0u) << "the press is posted";
    Deliver();
    ASSERT_EQ(Points(), 1u);
    EXPECT_EQ(PointOf(host.Of(QNWM_POINTFIELD_POINT)[0]), index);
    EXPECT_EQ(listener.lastSender, static_cast<void*>(field.get()));
    EXPECT_EQ(listener.lastId, 700);

    log.clear();
    MoveTo(CPoint(80, 30));
    // Two without another Deliver(): the step's message reached the host before MoveTo returned.
    EXPECT_EQ(Points(), 2u) << "a drag step is sent";
    EXPECT_EQ(field->GetPoint(index).x, 80.0);
    // Values grow upwards and pixels downwards: pixel row 30 in a field 100 high is the value 70.
    EXPECT_EQ(field->GetPoint(index).y, 70.0);
    // Inspection comes first and asks listener, hooks and field in that order. Once they agree,
    // the distributors run as hooks, listener, field, and Changed comes last. The inspector is
    // given values, 80,70, whereas Changed is given pixels, 80,30.
    EXPECT_EQ(log, (Log{"listener inspector 0 80,70", "hooks inspector 0 80,70", "own inspector 0", "hooks distributor 0",
                        "listener distributor 0", "own distributor 0", "hooks changed 80,30 0",
                        "listener changed 80,30 0"}));

    log.clear();
    Release(CPoint(80, 30));
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(field->Current(), -1);
    EXPECT_EQ(field->Record(index).infoRequested, 0);
    // The release's own Changed, then the one of losing the capture, with (0, 0) and no point.
    EXPECT_EQ(log, (Log{"own distributor -2", "hooks lButtonUp 0 80,30", "listener lButtonUp 0 80,30",
                        "hooks changed 80,30 0", "listener changed 80,30 0", "own distributor -2",
                        "hooks changed 0,0 -1", "listener changed 0,0 -1"}));
    // One entry for the press, one for the step and two for the release, because giving up the
    // capture calls the distributor once more.
    EXPECT_EQ(field->distributor, (std::vector<long>{-1, index, -2, -2}));
    Deliver();
    ASSERT_EQ(Points(), 3u) << "the release is posted; the field's own release of the capture tells nobody";
    EXPECT_EQ(PointOf(host.Of(QNWM_POINTFIELD_POINT)[2]), index);
}

TEST_F(PointFieldInput, DragStepsOnlyGoWhereInspectionLocksAndRegionLetThem)
{
    // Each row is one drag from pixel (50, 50). The three agreement flags are the answers of the
    // inspectors, and a single false is enough to keep the point where it was.
    struct Case
    {
        const char* name;
        long flags;
        bool listenerAgrees, hooksAgree, ownAgrees;
        // The listener writes 10 into the proposed y, and the point then ends at the altered value
        // instead of the one under the mouse.
        bool changeProposal;
        // Given in pixels. With the region (20, 20) to (120, 80), a move to (150, 5) is cut to
        // (120, 20), which is the value (120, 80).
        RECT region;
        CPoint to;
        double x, y;        // where the point ends
        CPoint changedAt;   // the position of the Changed notification
    } cases[] = {
        {"free", 0, true, true, true, false, {0, 0, 200, 100}, {80, 30}, 80, 70, {80, 30}},
        {"vetoed by a listener", 0, false, true, true, false, {0, 0, 200, 100}, {80, 30}, 50, 50, {80, 30}},
        {"vetoed by the hooks", 0, true, false, true, false, {0, 0, 200, 100}, {80, 30}, 50, 50, {80, 30}},
        {"vetoed by the field", 0, true, true, false, false, {0, 0, 200, 100}, {80, 30}, 50, 50, {80, 30}},
        {"proposal changed", 0, true, true, true, true, {0, 0, 200, 100}, {80, 30}, 80, 10, {80, 30}},
        {"x locked", QNPF_ENABLE_LOCK_MOVE_X, true, true, true, false, {0, 0, 200, 100}, {80, 30}, 50, 70, {80, 30}},
        {"y locked", QNPF_ENABLE_LOCK_MOVE_Y, true, true, true, false, {0, 0, 200, 100}, {80, 30}, 80, 50, {80, 30}},
        {"both locked", QNPF_ENABLE_LOCK_MOVE_X | QNPF_ENABLE_LOCK_MOVE_Y, true, true, true, false, {0, 0, 200, 100},
         {80, 30}, 50, 50, {80, 30}},
        {"beyond the draggable region", 0, true, true, true, false, {20, 20, 120, 80}, {150, 5}, 120, 80, {120, 20}},
        {"onto the field's corner", 0, true, true, true, false, {0, 0, 200, 100}, {250, -40}, 200, 100, {200, 0}},
    };
    for (const Case& c : cases)
    {
        MakeField(c.flags);
        listener.agrees = c.listenerAgrees;
        hooks.agrees = c.hooksAgree;
        field->ownAgrees = c.ownAgrees;
        listener.changeProposal = [&c](QNPF_VALUE_POINT* v) {
            if (c.changeProposal)
                v->y = 10;
        };
        RECT region = c.region;
        field->setDraggableRegion(&region);
        const int index = AddAt(1, 50, 50);
        Press(CPoint(50, 50));
        log.clear();
        // The message of the press is still in the queue at this moment, so the single one counted
        // below is the one the move sends.
        host.Clear();
        MoveTo(c.to);
        EXPECT_EQ(field->GetPoint(index).x, c.x) << c.name;
        EXPECT_EQ(field->GetPoint(index).y, c.y) << c.name;
        // Changed is raised after a veto too. It carries the mouse position cut to the region, not
        // the place of the point.
        EXPECT_EQ(Only(log, "listener changed"), (Log{"listener changed " + Describe(c.changedAt) + " 0"})) << c.name;
        EXPECT_EQ(Points(), 1u) << c.name;
        // Locks do not count as a refusal: with both axes locked the point stays at (50, 50), yet
        // the distributor is still called once.
        const bool moved = c.listenerAgrees && c.hooksAgree && c.ownAgrees;
        EXPECT_EQ(Only(log, "own distributor").size(), moved ? 1u : 0u) << c.name;
        Release(c.to);
        // Clears the queue before the next case builds a new field.
        Deliver();
    }
}

TEST_F(PointFieldInput, PointsThatAreNotDraggableStayPut)
{
    MakeField();
    const int index = AddAt(1, 50, 50);
    field->setBallDraggable(index, false);
    // The press still makes the point current and takes the capture; being not draggable matters
    // for the move alone.
    Press(CPoint(50, 50));
    log.clear();
    host.Clear();
    MoveTo(CPoint(90, 20));
    EXPECT_EQ(field->GetPoint(index).x, 50.0);
    EXPECT_TRUE(log.empty());
    // The press has posted its message, but nothing has delivered it, so zero here speaks for the
    // move.
    EXPECT_EQ(Points(), 0u);
    // A move without the button held ends the drag as a release would.
    MoveTo(CPoint(90, 20), 0);
    EXPECT_EQ(field->Current(), -1);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(Only(log, "hooks lButtonUp"), (Log{"hooks lButtonUp 0 90,20"}));
}

TEST_F(PointFieldInput, APressBesideEveryPointReportsNoPoint)
{
    MakeField();
    AddAt(1, 50, 50);
    Press(CPoint(180, 90));
    EXPECT_EQ(field->Current(), -1);
    Deliver();
    ASSERT_EQ(Points(), 1u);
    // Compares the whole parameter, which shows that the high word stays zero when the low word
    // says no point.
    EXPECT_EQ(host.Of(QNWM_POINTFIELD_POINT)[0].wParam, WPARAM(0xFFFF));
    EXPECT_EQ(Only(log, "listener lButtonDown"), (Log{"listener lButtonDown 1 180,90 -1"}));
    Release(CPoint(180, 90));
}

TEST_F(PointFieldInput, ADoubleClickPutsThePointBackOnlyWhenAllowed)
{
    for (const bool allowed : {false, true})
    {
        MakeField(allowed ? QNPF_ENABLE_LEFTDBCLICK : 0);
        const int homed = AddAt(1, 50, 50);
        const int never = AddAt(2, 150, 50);
        QNPF_VALUE_POINT home = {20, 30};
        field->SetDefaultPosition(homed, &home);
        // Moves the lower end of the x axis to 5 after the points are placed. A point that returns
        // to (0, 0) must then end at x = 5, while y may stay 0.
        field->SetAxesX(5, 200, 1, false);
        log.clear();
        host.Clear();
        field->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(50, 50));
        field->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(150, 50));
        // Hits no point. The exact lists below have no entry for it, so such a double click goes
        // unreported.
        field->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(190, 95));
        Deliver();
        if (!allowed)
        {
            // Without the flag even the hooks and the listener hear nothing.
            EXPECT_EQ(log, Log{});
            EXPECT_EQ(Points(), 0u);
            EXPECT_EQ(field->GetPoint(homed).x, 50.0);
            continue;
        }
        EXPECT_EQ(field->GetPoint(homed).x, 20.0);
        EXPECT_EQ(field->GetPoint(homed).y, 30.0);
        // Never given a default: (0, 0) brought into the axes.
        EXPECT_EQ(field->GetPoint(never).x, 5.0);
        EXPECT_EQ(field->GetPoint(never).y, 0.0);
        // Changed names the pixel that was clicked, not the place the point went back to.
        EXPECT_EQ(Only(log, "listener changed"), (Log{"listener changed 50,50 0", "listener changed 150,50 1"}));
        EXPECT_EQ(Only(log, "hooks distributor"), (Log{"hooks distributor 0", "hooks distributor 1"}));
        // Needs no clearing between the two rounds, because MakeField supplies a new field each
        // time.
        EXPECT_EQ(field->distributor, (std::vector<long>{homed, never}));
        ASSERT_EQ(Points(), 2u);
        EXPECT_EQ(PointOf(host.Of(QNWM_POINTFIELD_POINT)[1]), never);
    }
}

TEST_F(PointFieldInput, ARightClickTellsTheUserDataWindowWhenThereIsOne)
{
    // Separates two conditions: the flag decides whether hooks and listener are told, while the
    // window message also needs a user-data window and messages not disabled.
    struct Case
    {
        const char* name;
        long flags;
        bool hostAsUserData;
        bool heard;   // hooks and listeners
        bool message; // to the user-data window
    } cases[] = {
        {"not enabled", 0, true, false, false},
        {"enabled", QNPF_ENABLE_RIGHTCLICK, true, true, true},
        {"enabled without user data", QNPF_ENABLE_RIGHTCLICK, false, true, false},
        {"messages disabled", QNPF_ENABLE_RIGHTCLICK | QNPF_DISABLE_MESSAGES, true, true, false},
    };
    for (const Case& c : cases)
    {
        MakeField(c.flags, -1, true, c.hostAsUserData);
        const int index = AddAt(1, 60, 40);
        // The point's own position in screen coordinates. The click lands at (62, 41), but the
        // notifications and the message report where the point is, (60, 40).
        POINT screen = {60, 40};
        field->ClientToScreen(&screen);
        log.clear();
        host.Clear();
        field->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(62, 41));
        field->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(180, 90)); // beside every point
        Deliver();
        const std::string at = std::to_string(screen.x) + "," + std::to_string(screen.y);
        EXPECT_EQ(Only(log, "hooks rButtonDown"),
                  c.heard ? Log{"hooks rButtonDown 2 " + at + " " + std::to_string(index)} : Log{})
            << c.name;
        EXPECT_EQ(Only(log, "listener rButtonDown"),
                  c.heard ? Log{"listener rButtonDown 2 " + at + " " + std::to_string(index)} : Log{})
            << c.name;
        const std::vector<Message> sent = host.Of(QNWM_POINTFIELD_RBUTTON);
        ASSERT_EQ(sent.size(), c.message ? 1u : 0u) << c.name;
        if (c.message)
        {
            EXPECT_EQ(sent[0].wParam, WPARAM(index)) << c.name;
            // Both screen coordinates are packed into 16 bits each, x in the low word and y in the
            // high word.
            EXPECT_EQ(sent[0].lParam, LPARAM(MAKELONG(screen.x, screen.y))) << c.name;
        }
        EXPECT_EQ(Points(), 0u) << c.name;
    }
}

TEST_F(PointFieldInput, TheReflectedWheelSumsOverThePointUnderTheCursor)
{
    MakeField();
    const int index = AddAt(1, 60, 40);
    // The wheel messages below carry no position, so the real cursor has to be placed near the
    // point first.
    POINT screen = {61, 42};
    field->ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    log.clear();
    EXPECT_EQ(field->SendMessage(QNWM_MOUSEWHEEL_REFLECT, WPARAM(120), 0), 1);
    // A negative delta goes through WORD so that it occupies the low word alone. The sum is 120 -
    // 40 = 80.
    EXPECT_EQ(field->SendMessage(QNWM_MOUSEWHEEL_REFLECT, WPARAM(WORD(-40)), 0), 1);
    EXPECT_EQ(field->GetMouseWheel_zDeltaAdd(index), 80);
    // The first hit moved the cursor onto the point.
    EXPECT_EQ(Only(log, "listener changed"), (Log{"listener changed 61,42 0", "listener changed 60,40 0"}));

    POINT away = {190, 95};
    field->ClientToScreen(&away);
    ::SetCursorPos(away.x, away.y);
    field->SendMessage(QNWM_MOUSEWHEEL_REFLECT, WPARAM(120), 0);
    // With the cursor away from the point its sum stays as it was; the turn is still reported to
    // the host, as no point.
    EXPECT_EQ(field->GetMouseWheel_zDeltaAdd(index), 80);
    Deliver();
    const std::vector<Message> sent = host.Of(QNWM_POINTFIELD_POINT);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(PointOf(sent[0]), index);
    EXPECT_EQ(sent[2].wParam, WPARAM(0xFFFF));
}

// The joystick's range as the field reads it: joystick 1's, or 0..65535 when none answers.
void JoystickRange(double& x0, double& x1, double& y0, double& y1)
{
    JOYCAPSA caps = {};
    // A joystick that answers with an empty or inverted range is treated like one that does not
    // answer.
    if (::joyGetDevCapsA(JOYSTICKID1, &caps, sizeof(caps)) == JOYERR_NOERROR && caps.wXmax > caps.wXmin &&
        caps.wYmax > caps.wYmin)
    {
        x0 = caps.wXmin, x1 = caps.wXmax, y0 = caps.wYmin, y1 = caps.wYmax;
        return;
    }
    x0 = y0 = 0;
    x1 = y1 = 65535;
}

TEST_F(PointFieldInput, TheJoystickMovesOnlyPointsThatAllowIt)
{
    MakeField();
    double x0, x1, y0, y1;
    JoystickRange(x0, x1, y0, y1);
    // Raw positions for a pixel of the field: x is the value, joystick y grows downwards like pixels.
    auto raw = [&](int x, int y) {
        // Adding 0.5 rounds to the nearest step before WORD cuts off the fraction. With the range
        // 0 to 65535, x = 40 becomes 40 / 200 * 65535 = 13107.
        return MAKELPARAM(WORD(x / 200.0 * (x1 - x0) + 0.5), WORD(y / 100.0 * (y1 - y0) + 0.5));
    };
    const int movable = AddAt(1, 40, 30, QNPF_POINT_JOYSTICK_DRAGGABLE);
    const int fixed = AddAt(2, 160, 70);
    // The cursor is parked away from both points, so a hit can come from the joystick position
    // alone, and a cursor moved by the field would be noticed.
    POINT parked = {5, 5};
    field->ClientToScreen(&parked);
    ::SetCursorPos(parked.x, parked.y);
    log.clear();

    // Without buttons the joystick only moves its value.
    field->ValidateRect(nullptr);
    EXPECT_EQ(field->SendMessage(MM_JOY1MOVE, 0, raw(40, 30)), 1);
    EXPECT_TRUE(log.empty());
    // ValidateRect emptied the update region just before, so a region found here was caused by the
    // joystick's move.
    EXPECT_TRUE(field->GetUpdateRect(nullptr));
    EXPECT_FALSE(field->isJoystickAction());

    EXPECT_EQ(field->SendMessage(MM_JOY1BUTTONDOWN, JOY_BUTTON1, raw(40, 30)), 1);
    EXPECT_TRUE(field->isJoystickAction());
    EXPECT_EQ(field->Current(), movable);
    // The flags are 0 where a mouse press passes 1, which lets a hook tell the two apart.
    EXPECT_EQ(Only(log, "hooks lButtonDown"), (Log{"hooks lButtonDown 0 40,30 0"}));
    POINT cursor;
    ::GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, parked.x) << "a hit during a joystick action leaves the cursor";

    log.clear();
    EXPECT_EQ(field->SendMessage(MM_JOY1MOVE, JOY_BUTTON1, raw(120, 60)), 1);
    // A raw step is 200 / 65535, about 0.003, so the position cannot come back exactly and is
    // compared with a tolerance.
    EXPECT_NEAR(field->GetPoint(movable).x, 120.0, 0.01);
    EXPECT_NEAR(field->GetPoint(movable).y, 40.0, 0.01);
    EXPECT_EQ(Points(), 1u) << "a joystick step is sent";
    EXPECT_EQ(Only(log, "own distributor"), (Log{"own distributor 0"}));
    EXPECT_EQ(Only(log, "listener changed"), (Log{"listener changed 120,60 0"}));

    log.clear();
    EXPECT_EQ(field->SendMessage(MM_JOY1BUTTONUP, 0, raw(120, 60)), 1);
    EXPECT_FALSE(field->isJoystickAction());
    EXPECT_EQ(field->Current(), -1);
    // The whole log: unlike the release of a mouse drag, this one calls no distributor and raises
    // no Changed.
    EXPECT_EQ(log, (Log{"hooks lButtonUp 0 120,60", "listener lButtonUp 0 120,60"}));

    // A point without the joystick flag is hit and reported, not moved.
    field->SendMessage(MM_JOY1MOVE, 0, raw(160, 70));
    field->SendMessage(MM_JOY1BUTTONDOWN, JOY_BUTTON1, raw(160, 70));
    log.clear();
    host.Clear();
    field->SendMessage(MM_JOY1MOVE, JOY_BUTTON1, raw(100, 10));
    EXPECT_EQ(field->GetPoint(fixed).x, 160.0);
    // The host still gets one message and the listener one Changed for a point that may not move;
    // the missing distributor call is the difference from a real step.
    EXPECT_EQ(Points(), 1u);
    EXPECT_EQ(PointOf(host.Of(QNWM_POINTFIELD_POINT)[0]), fixed);
    EXPECT_EQ(Only(log, "listener changed"), (Log{"listener changed 100,10 1"}));
    EXPECT_TRUE(Only(log, "own distributor").empty());
    field->SendMessage(MM_JOY1BUTTONUP, 0, raw(100, 10));
    Deliver();
}

TEST_F(PointFieldInput, ANotificationRaisedInsideAnotherReachesNoListener)
{
    MakeField();
    AddAt(1, 50, 50);
    // Starts as true, so that false afterwards proves the question was asked and answered.
    bool nested = true;
    listener.during = [&](const std::string& line) {
        // The text passed to the callback lacks the "listener " prefix of the log; 11 is the
        // length of "lButtonDown".
        if (line.compare(0, 11, "lButtonDown") == 0)
        {
            QNPF_VALUE_POINT v = {10, 10};
            nested = field->inspect(0, &v);
        }
    };
    Press(CPoint(50, 50));
    EXPECT_FALSE(nested) << "the dropped question answers false";
    EXPECT_TRUE(Only(log, "listener inspector").empty());
    EXPECT_EQ(Only(log, "hooks inspector").size(), 1u) << "the hooks are asked all the same";
    // The callback refers to locals of this test and is dropped as soon as it has served.
    listener.during = nullptr;
    Release(CPoint(50, 50));
}

TEST_F(PointFieldInput, DisabledMessagesKeepTheWindowsOutButNotTheListeners)
{
    MakeField(QNPF_DISABLE_MESSAGES | QNPF_ENABLE_LEFTDBCLICK);
    AddAt(1, 50, 50);
    Press(CPoint(50, 50));
    MoveTo(CPoint(70, 40));
    Release(CPoint(70, 40));
    field->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(70, 40));
    field->SendMessage(QNWM_MOUSEWHEEL_REFLECT, WPARAM(120), 0);
    Deliver();
    EXPECT_EQ(Points(), 0u);
    // One from the move, two from the release with its loss of capture, one from the double click
    // and one from the wheel. The press raises none.
    EXPECT_EQ(Only(log, "listener changed").size(), 5u);
}

TEST_F(PointFieldInput, LosingTheCaptureToAnotherWindowTellsTheParentOwner)
{
    MakeField();
    const int index = AddAt(1, 50, 50);
    Press(CPoint(50, 50));
    // Gets the message of the press out of the way, so the one counted later stems from the lost
    // capture.
    Deliver();
    host.Clear();
    log.clear();
    // Windows tells the field at once, inside this call, that its capture is gone, so the drag is
    // already over on the next line.
    host.SetCapture();
    EXPECT_EQ(field->Current(), -1);
    // The point's index is still reported here, with the position (0, 0). After the field's own
    // release of the capture the same notification says -1.
    EXPECT_EQ(Only(log, "listener changed"), (Log{"listener changed 0,0 " + std::to_string(index)}));
    Deliver();
    ASSERT_EQ(Points(), 1u);
    EXPECT_EQ(PointOf(host.Of(QNWM_POINTFIELD_POINT)[0]), index);
    ::ReleaseCapture();
}

TEST_F(PointFieldInput, AListenerMayDestroyTheFieldInTheMiddleOfADrag)
{
    // One round for each notification raised during a drag. The field is destroyed inside the
    // callback, so the code that raised it returns into an object that no longer exists and must
    // not touch its members.
    for (const char* when : {"lButtonDown", "inspector", "distributor", "changed", "lButtonUp"})
    {
        MakeField();
        AddAt(1, 50, 50);
        const std::string trigger = when;
        listener.during = [&](const std::string& line) {
            // The check for an empty pointer limits the reset to one time and keeps later
            // callbacks harmless.
            if (field && line.compare(0, trigger.size(), trigger) == 0)
                field.reset();
        };
        // Kept apart from the object, because the messages below and the final check need the
        // handle after the field is gone.
        const HWND window = field->GetSafeHwnd();
        for (int step = 0; step < 3 && field; ++step)
        {
            // Press, move and release in turn, the release without the button flag. The loop ends
            // as soon as a callback has destroyed the field.
            const UINT message = step == 0 ? WM_LBUTTONDOWN : step == 1 ? WM_MOUSEMOVE : WM_LBUTTONUP;
            ::SendMessageA(window, message, step == 2 ? 0 : MK_LBUTTON, MAKELPARAM(60 + step, 40));
        }
        // Fails also when the awaited notification did not come at all, since the field would then
        // still exist.
        EXPECT_FALSE(field) << when;
        EXPECT_FALSE(::IsWindow(window)) << when;
        listener.during = nullptr;
        // Messages posted by the destroyed field may still be waiting for the host; they are taken
        // out before the next round.
        Deliver();
    }
}
} // namespace
