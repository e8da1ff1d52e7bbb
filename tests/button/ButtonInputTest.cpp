// The button window's input on dialogs of the layer: what a click delivers and in which order, the
// other press cases, check and radio buttons, auto-repeat, keys, check messages and styles, the pushed
// look of BM_SETSTATE, hover, leave and focus, the drop messages and the listeners.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "ButtonWindowSupport.h"
#include "QnTestWindow.h"

using namespace btntest;
using Entries = std::vector<std::string>;

namespace
{
constexpr UINT kId = 401;
// Lies in the WM_APP range, so it cannot collide with a message of the system or its controls.
constexpr UINT kButtonMessage = WM_APP + 77;
const CRect kInputRect(10, 10, 70, 30); // a 60 x 20 button

// Builds the log entry of a WM_COMMAND from the button. The text must match what ParentDialog
// writes, since the tests compare whole strings.
std::string Command(UINT code)
{
    return "parent:command " + Hex(code) + " id " + std::to_string(kId);
}

// A dialog with one button made from a record, a recorder registered on it and the log of both.
struct Bench
{
    // The order matters: the cursor goes away first, then the window is made, then the looks, the
    // listener and the button message are set, and last the log is cleared. A test therefore
    // starts with an empty log and an empty queue.
    explicit Bench(DWORD flags = 0, DWORD extendedFlags = 0, bool hover = false, DWORD dialogFlags = 0)
        : dialog(log, dialogFlags), recorder(log)
    {
        // A cursor left over the new button by an earlier test would hover it at once: it goes away,
        // and the moves still on their way are delivered before the button is there.
        ::SetCursorPos(0, 0);
        qntest::PumpMessages(20);
        tagsQNBInitProperties record = ButtonRecord(skin, kInputRect, "", flags, extendedFlags);
        // Kept as a flag because a fatal gtest assertion cannot be used in a constructor. A test
        // that depends on it asserts it itself.
        created = button.CreateDefaultButton(&dialog, kId, &record) == 1;
        GiveLooks(button, skin, hover);
        button.registerListener(&recorder, 0);
        dialog.buttonMessage = kButtonMessage;
        // Set on the class, not on one button, so it holds for every bench alive at the time. The
        // destructor puts it back to 0 so that later tests do not get the extra message.
        CQN_SimpleControl::SetButtonMsgId(int(kButtonMessage));
        qntest::PumpMessages(0);
        log.Clear();
    }
    ~Bench()
    {
        CQN_SimpleControl::SetButtonMsgId(0);
        // The window goes while the recorder, the dialog and the log still exist, because its last
        // messages may reach them. A test may have destroyed it already, hence the check.
        if (button.m_hWnd)
            button.DestroyWindow();
    }

    // Entries since the last call.
    Entries Take()
    {
        Entries taken = log.entries;
        log.Clear();
        return taken;
    }

    // Must stay ahead of the dialog and the recorder: both are constructed with it, and members
    // are destroyed in reverse order.
    EventLog log;
    Skin skin;
    ParentDialog dialog;
    TestButton button;
    ButtonRecorder recorder;
    bool created = false;
};

// Drains the thread's queue, and with it whatever the button posted. The repeat timer's real ticks
// are dropped: a repeat test sends its own, and a real tick on a slow machine would click once more.
Entries Pumped(Bench& b)
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        // Only queued ticks are dropped. The tests deliver theirs with SendMessage, which goes
        // straight to the window procedure and does not pass through this loop.
        if (msg.message == WM_TIMER && msg.wParam == CQN_UniButton::TimerIdRepeat)
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return b.Take();
}
} // namespace

TEST(ButtonClick, APressAndReleaseDeliverTheirNotificationsInOrder)
{
    Bench b;
    ASSERT_TRUE(b.created);
    const CPoint at(20, 10);
    Mouse(b.button, WM_LBUTTONDOWN, at, MK_LBUTTON);
    // Nothing has been pumped yet, so these entries were delivered by direct calls and sent
    // messages. Anything posted would still be waiting in the queue.
    EXPECT_EQ(b.Take(), (Entries{"listener:preLButtonDown", "listener:lButtonDown", "parent:9029 0 0",
                                 Command(QNBN_PRESSED), "parent:" + Hex(kButtonMessage) + " 0 0"}))
        << "sent before the press message returns";
    EXPECT_EQ(b.recorder.lastPoint, at);
    EXPECT_EQ(b.recorder.lastFlags, UINT(MK_LBUTTON));
    EXPECT_EQ(b.dialog.lastCommandWindow, b.button.m_hWnd);
    EXPECT_EQ(::GetCapture(), b.button.m_hWnd);

    Mouse(b.button, WM_LBUTTONUP, at, 0);
    // The listeners hear of the release at once, while the parent's commands are still in the
    // queue. A listener therefore learns of a click before the dialog does.
    EXPECT_EQ(b.Take(), (Entries{"listener:captureReleased", "listener:lButtonUp", "listener:lButtonClicked"}));
    EXPECT_EQ(Pumped(b), (Entries{Command(QNBN_RELEASED), Command(BN_CLICKED)})) << "posted";
    EXPECT_EQ(b.dialog.lastCommandWindow, b.button.m_hWnd);
    EXPECT_EQ(b.button.State.Get() & (QNSTATE_PRESSED | QNSTATE_LBUTTONHELD), 0u);
}

TEST(ButtonClick, PostedPressCommands)
{
    Bench b(QNB_POSTMESSAGE_CTRL);
    Mouse(b.button, WM_LBUTTONDOWN, CPoint(20, 10), MK_LBUTTON);
    // With QNB_POSTMESSAGE_CTRL the 9029 message and the pressed command are posted, but the
    // button message is still sent. It therefore overtakes both, unlike in the default order.
    EXPECT_EQ(b.Take(),
              (Entries{"listener:preLButtonDown", "listener:lButtonDown", "parent:" + Hex(kButtonMessage) + " 0 0"}));
    EXPECT_EQ(Pumped(b), (Entries{"parent:9029 0 0", Command(QNBN_PRESSED)}));
    Mouse(b.button, WM_LBUTTONUP, CPoint(20, 10), 0);
    // The listener entries of the release are in this list too, because the log was not taken
    // between the release and the pumping.
    EXPECT_EQ(Pumped(b), (Entries{"listener:captureReleased", "listener:lButtonUp", "listener:lButtonClicked",
                                  Command(QNBN_RELEASED), Command(BN_CLICKED)}));
}

TEST(ButtonClick, OtherPressCases)
{
    const std::string buttonMessage = "parent:" + Hex(kButtonMessage) + " 0 0";
    // The five entries of an accepted press, in order. The rows pick from them by index.
    const std::string press[] = {"listener:preLButtonDown", "listener:lButtonDown", "parent:9029 0 0",
                                 Command(QNBN_PRESSED), buttonMessage};
    struct Step
    {
        UINT message;
        CPoint at;
        WPARAM keys;
    };
    struct Case
    {
        const char* what;
        DWORD flags;
        // Runs on the new bench before the first step; a null entry leaves the function empty and
        // is skipped.
        std::function<void(Bench&)> prepare;
        std::vector<Step> steps;
        Entries expected; // everything, the queue pumped at the end
        int check;        // GetCheck after
    };
    // The button is 60 wide, so x 100 is outside it. The press holds the capture, so a real
    // release there would reach the button as well.
    const CPoint in(20, 10), out(100, 10);
    // A refused press leaves nothing for the release to report. A frozen button still asks its
    // listeners and sends the button message. A left release outside reports the button up but
    // neither clicks nor toggles; a right one reports only the lost capture. In the double click
    // the posted commands of both releases come last, since the queue is pumped once at the end.
    // Without left button down the parent gets message 201 in its own coordinates: (20 + 10, 10 +
    // 10) = (30, 20).
    const Case cases[] = {
        {"veto", 0, [](Bench& b) { b.recorder.allowPress = false; },
         {{WM_LBUTTONDOWN, in, MK_LBUTTON}, {WM_LBUTTONUP, in, 0}},
         {"listener:preLButtonDown"}, 0},
        {"release outside", QNB_STATUS, nullptr, {{WM_LBUTTONDOWN, in, MK_LBUTTON}, {WM_LBUTTONUP, out, 0}},
         {press[0], press[1], press[2], press[3], press[4], "listener:captureReleased", "listener:lButtonUp"}, 0},
        {"release without a press", 0, nullptr, {{WM_LBUTTONUP, in, 0}}, {}, 0},
        {"frozen", 0, [](Bench& b) { b.button.Freeze(1); },
         {{WM_LBUTTONDOWN, in, MK_LBUTTON}, {WM_LBUTTONUP, in, 0}, {WM_LBUTTONDBLCLK, in, MK_LBUTTON}},
         {"listener:preLButtonDown", buttonMessage}, 0},
        {"double click", QNB_STATUS, nullptr,
         {{WM_LBUTTONDOWN, in, MK_LBUTTON}, {WM_LBUTTONUP, in, 0}, {WM_LBUTTONDBLCLK, in, MK_LBUTTON},
          {WM_LBUTTONUP, in, 0}},
         {press[0], press[1], press[2], press[3], press[4], "listener:captureReleased", "listener:lButtonUp",
          "listener:lButtonClicked", "listener:lButtonDblClk", Command(BN_DOUBLECLICKED), "listener:captureReleased",
          "listener:lButtonUp", "listener:lButtonClicked", Command(QNBN_RELEASED), Command(BN_CLICKED),
          Command(QNBN_RELEASED), Command(BN_CLICKED)},
         0}, // toggled twice
        {"right button", QNB_STATUS, nullptr, {{WM_RBUTTONDOWN, in, MK_RBUTTON}, {WM_RBUTTONUP, in, 0}},
         {"listener:rButtonDown", buttonMessage, "listener:captureReleased", "listener:rButtonUp", Command(2)}, 0},
        {"right button released outside", 0, nullptr, {{WM_RBUTTONDOWN, in, MK_RBUTTON}, {WM_RBUTTONUP, out, 0}},
         {"listener:rButtonDown", buttonMessage, "listener:captureReleased"}, 0},
        {"no left button down", QNB_NO_LBUTTONDOWN, nullptr,
         {{WM_LBUTTONDOWN, in, MK_LBUTTON}, {WM_LBUTTONUP, in, 0}, {WM_LBUTTONDBLCLK, in, MK_LBUTTON}},
         {"listener:preLButtonDown", "parent:201 1 " + Hex(MAKELPARAM(30, 20)), buttonMessage}, 0},
    };
    for (const Case& c : cases)
    {
        // A new bench for each row, so a veto, a freeze or a check mark does not carry over.
        Bench b(c.flags);
        if (c.prepare)
            c.prepare(b);
        for (const Step& s : c.steps)
            Mouse(b.button, s.message, s.at, s.keys);
        EXPECT_EQ(Pumped(b), c.expected) << c.what;
        EXPECT_EQ(b.button.GetCheck(), c.check) << c.what;
        // However a sequence ends, no pressed or held bit may remain; a leftover bit would change
        // how the next press or move is taken.
        EXPECT_EQ(b.button.State.Get() & (QNSTATE_PRESSED | QNSTATE_LBUTTONHELD | QNSTATE_RBUTTONHELD), 0u) << c.what;
    }
}

TEST(ButtonClick, TheRightButtonNeverLooksPressed)
{
    Bench b;
    Mouse(b.button, WM_RBUTTONDOWN, CPoint(20, 10), MK_RBUTTON);
    // The held bit is set without the pressed bit, so painting still picks the standard picture.
    EXPECT_EQ(b.button.State.Get() & (QNSTATE_RBUTTONHELD | QNSTATE_PRESSED), QNSTATE_RBUTTONHELD);
    EXPECT_EQ(Look(b.button).rgb(5, 5), SlotColor(0));
    // Ends the press, so that the capture is not carried into the next test.
    Mouse(b.button, WM_RBUTTONUP, CPoint(20, 10), 0);
}

TEST(ButtonCheck, CheckButtonsToggleAndRadioButtonsClearTheirGroup)
{
    Bench b(QNB_STATUS);
    Click(b.button, CPoint(20, 10));
    EXPECT_EQ(b.button.GetCheck(), 1);
    Click(b.button, CPoint(20, 10));
    EXPECT_EQ(b.button.GetCheck(), 0);

    // A group bounded by WS_GROUP: library radios, one system radio, then the next group.
    EventLog log;
    ParentDialog dialog(log, 0, 300, 60);
    Skin skin;
    TestButton first, second, fourth, nextGroup;
    CWnd system;
    // The assertion inside needs a function returning void, and it leaves only this lambda, not
    // the test.
    auto make = [&](TestButton& button, UINT id, int x, DWORD style) {
        tagsQNBInitProperties record = ButtonRecord(skin, CRect(x, 5, x + 40, 25), "", QNB_STATUS | QNB_RADIO);
        record.style = WS_VISIBLE | style;
        ASSERT_EQ(button.CreateDefaultButton(&dialog, id, &record), 1);
        // Puts each window at the end of the z-order. A group is found by walking the siblings in
        // that order, so creation order has to be sibling order for WS_GROUP to bound the right
        // windows.
        button.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    };
    make(first, 501, 0, WS_GROUP);
    make(second, 502, 45, 0);
    ASSERT_TRUE(system.Create("Button", "", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(90, 5, 130, 25), &dialog,
                              503));
    // The system radio takes its place between the second and the fourth in the same way, in the
    // middle of the group.
    system.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    make(fourth, 504, 135, 0);
    make(nextGroup, 505, 180, WS_GROUP);
    first.SetCheck(1, TRUE);
    ::SendMessageA(system.m_hWnd, BM_SETCHECK, BST_CHECKED, 0);
    fourth.SetCheck(1, TRUE);
    nextGroup.SetCheck(1, TRUE);
    // The system radio, also marked by now, sits between the two, so the clearing has to walk past
    // a window that is not of the library.
    EXPECT_EQ(first.GetCheck(), 0) << "checking the fourth cleared the first";

    // BM_SETCHECK on the system radio marks that window alone, so two marks are set in the group
    // and the click below has both to clear.
    first.SetCheck(1, TRUE);
    ::SendMessageA(system.m_hWnd, BM_SETCHECK, BST_CHECKED, 0);
    Click(second, CPoint(10, 10));
    EXPECT_EQ(second.GetCheck(), 1);
    EXPECT_EQ(first.GetCheck(), 0);
    EXPECT_EQ(::SendMessageA(system.m_hWnd, BM_GETCHECK, 0, 0), BST_UNCHECKED) << "the system radio too";
    EXPECT_EQ(fourth.GetCheck(), 0);
    // The walk has to stop at the next WS_GROUP window; otherwise this mark would be lost as well.
    EXPECT_EQ(nextGroup.GetCheck(), 1) << "another group";
    Click(second, CPoint(10, 10));
    EXPECT_EQ(second.GetCheck(), 1) << "a radio button is never cleared by its own click";
    // The windows end while their objects are complete. Left to the CWnd destructor, the derived
    // classes would no longer see the closing messages.
    for (CWnd* window : {static_cast<CWnd*>(&first), static_cast<CWnd*>(&second), &system, static_cast<CWnd*>(&fourth),
                         static_cast<CWnd*>(&nextGroup)})
        window->DestroyWindow();
}

TEST(ButtonRepeat, TicksClickAndFollowTheIntervalSeries)
{
    Bench b(QNB_PRESS_BUTTON);
    Mouse(b.button, WM_LBUTTONDOWN, CPoint(5, 5), MK_LBUTTON);
    // The press itself starts the timer; its id doubles as the sign that auto-repeat is running,
    // and 0 means stopped.
    ASSERT_EQ(b.button.RepeatTimer(), CQN_UniButton::TimerIdRepeat);
    b.Take();
    // The interval set by the press comes first, so 70 ticks give 71 values to compare.
    std::vector<int> intervals = {b.button.RepeatInterval()};
    for (int tick = 0; tick < 70; ++tick)
    {
        ::SendMessageA(b.button.m_hWnd, WM_TIMER, CQN_UniButton::TimerIdRepeat, 0);
        // A tick tells the listeners only about a button down and posts one click. The pressed
        // command and the button message of a real press do not come again.
        ASSERT_EQ(b.Take(), (Entries{"listener:lButtonDown"})) << tick;
        // The press was at (5, 5), but a tick reports the middle of the 60 x 20 client area, and
        // with no key flags.
        ASSERT_EQ(b.recorder.lastPoint, CPoint(30, 10)) << "the client centre";
        ASSERT_EQ(b.recorder.lastFlags, 0u);
        ASSERT_EQ(Pumped(b), (Entries{Command(BN_CLICKED)})) << tick;
        intervals.push_back(b.button.RepeatInterval());
    }
    EXPECT_EQ(intervals, RepeatIntervals(intervals.size()));

    // A release, a focus loss and the window's end stop it; the next press starts at 160 again.
    struct Stop
    {
        const char* what;
        std::function<void(Bench&)> stop;
    };
    // Each entry ends the repeat in its own way. All must leave the timer at 0 and the interval
    // back at its start.
    const Stop stops[] = {
        {"release", [](Bench& s) { Mouse(s.button, WM_LBUTTONUP, CPoint(5, 5), 0); }},
        {"focus loss", [](Bench& s) { ::SendMessageA(s.button.m_hWnd, WM_KILLFOCUS, 0, 0); }},
        {"destroy", [](Bench& s) { s.button.DestroyWindow(); }},
    };
    for (const Stop& s : stops)
    {
        Bench r(QNB_PRESS_BUTTON);
        Mouse(r.button, WM_LBUTTONDOWN, CPoint(5, 5), MK_LBUTTON);
        ::SendMessageA(r.button.m_hWnd, WM_TIMER, CQN_UniButton::TimerIdRepeat, 0);
        // One tick has moved the interval from 160 to 159. Without that step the check for 160
        // below would hold even if nothing had been reset.
        ASSERT_EQ(r.button.RepeatInterval(), 159);
        s.stop(r);
        EXPECT_EQ(r.button.RepeatTimer(), 0u) << s.what;
        EXPECT_EQ(r.button.RepeatInterval(), 160) << s.what;
        // The destroyed window cannot be pressed again, so that row ends here.
        if (!r.button.m_hWnd)
            continue;
        ::ReleaseCapture();
        // After the focus loss the button has had no release yet. This one brings it back to rest,
        // so the next press counts as a new one.
        Mouse(r.button, WM_LBUTTONUP, CPoint(5, 5), 0);
        Mouse(r.button, WM_LBUTTONDOWN, CPoint(5, 5), MK_LBUTTON);
        EXPECT_EQ(r.button.RepeatInterval(), 160) << s.what;
        EXPECT_EQ(r.button.RepeatTimer(), CQN_UniButton::TimerIdRepeat) << s.what;
        Mouse(r.button, WM_LBUTTONUP, CPoint(5, 5), 0);
    }
}

TEST(ButtonRepeat, TheRealTimerClicksAfterTheFirstInterval)
{
    Bench b(QNB_PRESS_BUTTON);
    Mouse(b.button, WM_LBUTTONDOWN, CPoint(5, 5), MK_LBUTTON);
    const DWORD pressed = ::GetTickCount();
    b.Take();
    DWORD clicked = 0;
    // The high word of wParam is the notification code. Only the first click is timed; later ticks
    // leave the value alone.
    b.dialog.onMessage = [&](UINT message, WPARAM wParam, LPARAM) {
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && clicked == 0)
            clicked = ::GetTickCount();
    };
    // PumpUntil is used here and not Pumped, which would throw away the very ticks this test waits
    // for.
    ASSERT_TRUE(qntest::PumpUntil([&] { return clicked != 0; }, 5000)) << "no repeat click";
    // GetTickCount advances in steps of about 10 to 16 ms, so the measured time can come out
    // shorter than the real one. The 20 ms of slack cover that.
    EXPECT_GE(clicked - pressed, 140u) << "not before the first interval of 160 ms";
    // The callback refers to a local that is destroyed before the bench, so it must be gone before
    // the bench closes its window.
    b.dialog.onMessage = nullptr;
    Mouse(b.button, WM_LBUTTONUP, CPoint(5, 5), 0);
}

TEST(ButtonKeys, ReturnPageUpAndPageDownPressSpaceOnlyWhenAsked)
{
    for (UINT key : {UINT(VK_RETURN), UINT(VK_PRIOR), UINT(VK_NEXT)})
    {
        Bench b;
        ::SendMessageA(b.button.m_hWnd, WM_KEYDOWN, key, 0);
        const Entries got = Pumped(b);
        // The key takes the path of a press, so the parent hears 9029 and then exactly one click.
        EXPECT_TRUE(std::find(got.begin(), got.end(), "parent:9029 0 0") != got.end()) << key;
        EXPECT_EQ(std::count(got.begin(), got.end(), Command(BN_CLICKED)), 1) << key;
    }

    // Space on a "Button" window: the system class holds the capture from key down to key up, and
    // that is all.
    Bench b;
    ::SendMessageA(b.button.m_hWnd, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(::GetCapture(), b.button.m_hWnd);
    ::SendMessageA(b.button.m_hWnd, WM_KEYUP, VK_SPACE, 0xC0000000);
    // The key up above has bits 30 and 31 set, as in a real WM_KEYUP: the key was down before and
    // is now going up.
    EXPECT_NE(::GetCapture(), b.button.m_hWnd);
    Entries got = Pumped(b);
    // Losing the capture is reported although no press was, since the system class took it and
    // gave it back on its own.
    EXPECT_EQ(std::count(got.begin(), got.end(), "listener:captureReleased"), 1);
    // rfind with position 0 matches only at the start of the string, so this is a test for the
    // prefix.
    for (const std::string& e : got)
        EXPECT_TRUE(e.rfind("listener:", 0) == 0) << "nothing reaches the parent: " << e;
    // The system class draws and marks its own pushed state for Space. Neither the mark nor the
    // picture of this button may keep any of it.
    EXPECT_FALSE(b.button.Pushed());
    EXPECT_EQ(Look(b.button).rgb(5, 5), SlotColor(0)) << "no pressed look remains";

    // With these bits Space goes through the button's own press path and clicks, where it was left
    // to the system class before.
    b.button.HandleKeys(15);
    ::SendMessageA(b.button.m_hWnd, WM_KEYDOWN, VK_SPACE, 0);
    ::SendMessageA(b.button.m_hWnd, WM_KEYUP, VK_SPACE, 0xC0000000);
    got = Pumped(b);
    EXPECT_EQ(std::count(got.begin(), got.end(), Command(BN_CLICKED)), 1) << "after HandleKeys(15)";
}

TEST(ButtonKeys, APreTranslateListenerConsumesTheKeyInTheMessagePump)
{
    for (bool consume : {false, true})
    {
        Bench b;
        // The key is posted and not sent, because pre-translation takes place in the message loop;
        // a sent key would go past it.
        b.recorder.consumeKeys = consume;
        ::PostMessageA(b.button.m_hWnd, WM_KEYDOWN, VK_RETURN, 0);
        MSG msg;
        // The same steps as an MFC message loop: a message that pre-translation consumes is
        // neither translated nor dispatched.
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            if (!AfxPreTranslateMessage(&msg))
            {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        const Entries got = Pumped(b);
        // The log writes the key in hex: VK_RETURN is 13, so d. The listener hears it in both
        // rounds.
        EXPECT_TRUE(std::find(got.begin(), got.end(), "listener:preTranslateKeyDown d") != got.end());
        // A consumed key does not reach the window, so no press follows; otherwise the press goes
        // on as usual.
        EXPECT_EQ(std::find(got.begin(), got.end(), "parent:9029 0 0") != got.end(), !consume);
    }
}

TEST(ButtonKeys, DialogCodes)
{
    struct Case
    {
        DWORD flags;
        bool focused;
        UINT code;
    };
    // The window adds one rule to DialogCode: where that gives 0 for no flags, WM_GETDLGCODE
    // answers DLGC_WANTALLKEYS. The other rows must agree with it.
    const Case cases[] = {
        {0, false, DLGC_WANTALLKEYS},          {QNB_HANDLE_SHORTCUTS, true, 0x2010},
        {QNB_HANDLE_SHORTCUTS, false, 0x2020}, {QNB_HANDLE_SHORTCUTS | QNB_STATUS, true, 0x2000},
        {QNB_RADIO, false, 0x40},
    };
    for (const Case& c : cases)
    {
        Bench b(c.flags);
        // The focus is part of the answer, so each row first puts it in a definite place, on the
        // button or on the dialog.
        b.dialog.SetForegroundWindow();
        if (c.focused)
            b.button.SetFocus();
        else
            b.dialog.SetFocus();
        EXPECT_EQ(::SendMessageA(b.button.m_hWnd, WM_GETDLGCODE, 0, 0), LRESULT(c.code)) << std::hex << c.flags;
    }
}

TEST(ButtonCheck, CheckMessagesAndStyles)
{
    Bench b;
    // Set by hand so that there is a tab stop for BM_SETCHECK to remove.
    b.button.ModifyStyle(0, WS_TABSTOP);
    EXPECT_EQ(::SendMessageA(b.button.m_hWnd, BM_SETCHECK, BST_CHECKED, 0), 1);
    EXPECT_EQ(::SendMessageA(b.button.m_hWnd, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(b.button.GetStyle() & WS_TABSTOP, 0u) << "BM_SETCHECK removes the tab stop";
    // The message answers 1 even for a value it ignores, so the result does not tell whether the
    // mark changed. The value 2 is tried on a checked and on an unchecked button.
    EXPECT_EQ(::SendMessageA(b.button.m_hWnd, BM_SETCHECK, 2, 0), 1);
    EXPECT_EQ(b.button.GetCheck(), 1) << "2 changes nothing";
    ::SendMessageA(b.button.m_hWnd, BM_SETCHECK, BST_UNCHECKED, 0);
    EXPECT_EQ(b.button.GetCheck(), 0);
    ::SendMessageA(b.button.m_hWnd, BM_SETCHECK, 2, 0);
    EXPECT_EQ(b.button.GetCheck(), 0);
    // The method differs from the message here: the message ignores 2, while SetCheck takes it as
    // checked. Callers cannot swap one for the other.
    b.button.SetCheck(2, TRUE);
    EXPECT_EQ(b.button.GetCheck(), 1) << "SetCheck counts 2 as 1";

    // The two flags do different work. QNB_XFLG_NOTABSTOP keeps the style from being set, and
    // QNB_XFLG_NOTABSTOPREMOVE stops BM_SETCHECK from taking it away.
    Bench keep(0, QNB_XFLG_NOTABSTOPREMOVE | QNB_XFLG_NOTABSTOP);
    keep.button.ModifyStyle(0, WS_TABSTOP);
    EXPECT_EQ(keep.button.GetStyle() & WS_TABSTOP, 0u) << "WM_STYLECHANGING keeps the tab stop out";
    ::SetWindowLongA(keep.button.m_hWnd, GWL_STYLE, LONG(keep.button.GetStyle() | WS_TABSTOP));
    // The raw call gives the same result as ModifyStyle, since the system sends WM_STYLECHANGING
    // for both and the button changes the new style there.
    EXPECT_EQ(keep.button.GetStyle() & WS_TABSTOP, 0u);
    // With the second flag alone the tab stop can be set and survives BM_SETCHECK.
    Bench tabbed(0, QNB_XFLG_NOTABSTOPREMOVE);
    tabbed.button.ModifyStyle(0, WS_TABSTOP);
    ::SendMessageA(tabbed.button.m_hWnd, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_NE(tabbed.button.GetStyle() & WS_TABSTOP, 0u);

    // A subclassed dialog check box keeps its mark; the window's end clears it.
    EventLog log;
    ParentDialog dialog(log);
    CWnd box;
    ASSERT_TRUE(box.Create("Button", "Check", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, kInputRect, &dialog, 601));
    ::SendMessageA(box.m_hWnd, BM_SETCHECK, BST_CHECKED, 0);
    // Frees the handle from its first object. MFC allows one permanent object for a handle, so the
    // button could not take the window over otherwise.
    const HWND item = box.Detach();
    TestButton button;
    tagsQNBInitProperties record;
    // These options make the button take over the dialog's window with id 601. No window is
    // created, which the comparison of the handles confirms.
    record.options = QNB_OPT_SUBCLASS | QNB_OPT_INIT;
    ASSERT_EQ(button.CreateDefaultButton(&dialog, 601, &record), 1);
    EXPECT_EQ(button.m_hWnd, item);
    // The mark was set on the system check box before the button existed, so it has to be read
    // from the window during subclassing.
    EXPECT_EQ(button.GetCheck(), 1);
    button.DestroyWindow();
    EXPECT_EQ(button.GetCheck(), 0) << "WM_DESTROY clears the mark";
}

TEST(ButtonPushedLook, SetStateHoldsThePressedLookUntilItEnds)
{
    Bench b;
    EXPECT_EQ(Look(b.button).rgb(5, 5), SlotColor(0));
    EXPECT_EQ(::SendMessageA(b.button.m_hWnd, BM_SETSTATE, TRUE, 0), 1);
    EXPECT_EQ(Look(b.button).rgb(5, 5), SlotColor(5));
    // The pushed look is a mark of its own beside the state bits. Code that asks for
    // QNSTATE_PRESSED therefore does not take it for a real press.
    EXPECT_EQ(b.button.State.Get() & QNSTATE_PRESSED, 0u) << "the state bits stay";
    EXPECT_EQ(::SendMessageA(b.button.m_hWnd, BM_SETSTATE, FALSE, 0), 1);
    EXPECT_EQ(Look(b.button).rgb(5, 5), SlotColor(0));

    ::SendMessageA(b.button.m_hWnd, BM_SETSTATE, TRUE, 0);
    b.button.EnableWindow(FALSE);
    // The pushed mark is still set here; painting merely ranks disabled above it, the same order
    // the state choice is tested for.
    EXPECT_EQ(Look(b.button).rgb(5, 5), SlotColor(6)) << "a disabled button keeps its disabled look";
    b.button.EnableWindow(TRUE);
    b.button.DestroyWindow();
    // The look was not ended by a second BM_SETSTATE, so only the end of the window can have
    // cleared the mark.
    EXPECT_FALSE(b.button.Pushed()) << "WM_DESTROY ends it";
}

TEST(ButtonPushedLook, TheSystemClassesOwnPressedMessagesLeaveNoPressedLook)
{
    // A drag out of the button and back, then the release.
    Bench b;
    // During the drag the system class sends itself BM_SETSTATE as the cursor crosses the edge.
    // The button must not take these for a lasting pushed look.
    Mouse(b.button, WM_LBUTTONDOWN, CPoint(20, 10), MK_LBUTTON);
    Mouse(b.button, WM_MOUSEMOVE, CPoint(100, 10), MK_LBUTTON);
    EXPECT_EQ(Look(b.button).rgb(5, 5), SlotColor(0)) << "released look outside";
    Mouse(b.button, WM_MOUSEMOVE, CPoint(22, 11), MK_LBUTTON);
    EXPECT_EQ(Look(b.button).rgb(5, 5), SlotColor(5)) << "pressed look inside";
    Mouse(b.button, WM_LBUTTONUP, CPoint(22, 11), 0);
    // The picture alone could hide a leftover mark, so the mark is checked as well.
    EXPECT_FALSE(b.button.Pushed());
    EXPECT_EQ(Look(b.button).rgb(5, 5), SlotColor(0));

    // A checked button stays pressed outside.
    Bench c(QNB_STATUS);
    c.button.SetCheck(1, TRUE);
    Mouse(c.button, WM_LBUTTONDOWN, CPoint(20, 10), MK_LBUTTON);
    Mouse(c.button, WM_MOUSEMOVE, CPoint(100, 10), MK_LBUTTON);
    // On an unchecked button the drag out takes the pressed look away; the check mark keeps the
    // bit set here.
    EXPECT_NE(c.button.State.Get() & QNSTATE_PRESSED, 0u);
    Mouse(c.button, WM_LBUTTONUP, CPoint(100, 10), 0);
}

TEST(ButtonPushedLook, ADropDownContainerHearsItsHeader)
{
    Bench b;
    HeaderRecorder header(b.log);
    // The button has more than one listener list with a method of this name. The qualified call
    // picks the one for drop-down containers.
    b.button.CQN_DropDownContainerOpenerListenerAccu::registerListener(&header, 0);
    Mouse(b.button, WM_MOUSEMOVE, CPoint(15, 5), 0);
    Mouse(b.button, WM_LBUTTONDOWN, CPoint(15, 5), MK_LBUTTON);
    Mouse(b.button, WM_LBUTTONUP, CPoint(15, 5), 0);
    // The second press is refused, so the clicked count below has to stay at 1.
    b.recorder.allowPress = false;
    Mouse(b.button, WM_LBUTTONDOWN, CPoint(15, 5), MK_LBUTTON);
    Entries got = Pumped(b);
    const std::string id = std::to_string(kId);
    EXPECT_GE(std::count(got.begin(), got.end(), "header:mouseOver " + id + " 0"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "header:clicked " + id + " 0"), 1) << "accepted presses only";
    // The sender is the address of the opener base, which can differ from the address of the whole
    // button. The cast to the base has to come before the one to void*.
    EXPECT_EQ(header.sender, static_cast<void*>(static_cast<CQN_DropDownContainerOpener*>(&b.button)));

    // A container that presses its header from the mouse-over callback keeps it pressed.
    Bench p(0, 0, true);
    HeaderRecorder opener(p.log);
    // The callback runs inside the handling of the mouse move, so BM_SETSTATE arrives while that
    // move is still being worked on.
    opener.onMouseOver = [&p] { ::SendMessageA(p.button.m_hWnd, BM_SETSTATE, TRUE, 0); };
    p.button.CQN_DropDownContainerOpenerListenerAccu::registerListener(&opener, 0);
    Mouse(p.button, WM_MOUSEMOVE, CPoint(15, 5), 0);
    // A second move checks that further hover handling does not take the pushed look back.
    Mouse(p.button, WM_MOUSEMOVE, CPoint(16, 6), 0);
    // The bench has a hover picture, so this shows that the pushed look wins over the hover look.
    EXPECT_EQ(Look(p.button).rgb(5, 5), SlotColor(5));
    CursorAway(p.dialog);
    ::SendMessageA(p.button.m_hWnd, WM_TIMER, CQN_SimpleControl::TimerIdMouseLeave, 0);
    EXPECT_TRUE(p.log.Has("listener:mouseLeave"));
    // The leave ends the hover, not the pushed look. That is left to the container, with
    // BM_SETSTATE FALSE.
    EXPECT_EQ(Look(p.button).rgb(5, 5), SlotColor(5)) << "and after the mouse left";
}

TEST(ButtonHover, HoverLookAndLeave)
{
    Bench b(0, 0, true);
    b.recorder.logMoves = true;
    Mouse(b.button, WM_MOUSEMOVE, CPoint(15, 5), 0);
    Mouse(b.button, WM_MOUSEMOVE, CPoint(16, 5), 0);
    EXPECT_NE(b.button.State.Get() & QNSTATE_MOUSEOVER, 0u);
    // Two moves but one enter: it is reported on the change to hovering, not on each move.
    EXPECT_EQ(b.log.Count("listener:mouseEnter"), 1u);
    // A lower bound, because moves of the real cursor may add to the two sent here.
    EXPECT_GE(b.log.Count("listener:mouseMove"), 2u);
    EXPECT_EQ(Look(b.button).rgb(5, 5), SlotColor(7));
    // The real cursor moves away: the leave check finds it gone.
    CursorAway(b.dialog);
    // Waits for the button's own timer, so this covers the check from start to end. The other
    // tests send the timer message themselves to save the wait.
    ASSERT_TRUE(qntest::PumpUntil([&] { return b.log.Has("listener:mouseLeave"); }, 3000));
    EXPECT_EQ(b.button.State.Get() & QNSTATE_MOUSEOVER, 0u);
    EXPECT_EQ(Look(b.button).rgb(5, 5), SlotColor(0));

    Bench plain;
    Mouse(plain.button, WM_MOUSEMOVE, CPoint(15, 5), 0);
    EXPECT_EQ(plain.button.State.Get() & QNSTATE_MOUSEOVER, 0u) << "no mouse-over picture, no hover";
    EXPECT_FALSE(plain.log.Has("listener:mouseEnter"));
    // The cursor has to be away first, because the leave check looks at where it really is.
    CursorAway(plain.dialog);
    ::SendMessageA(plain.button.m_hWnd, WM_TIMER, CQN_SimpleControl::TimerIdMouseLeave, 0);
    EXPECT_TRUE(plain.log.Has("listener:mouseLeave")) << "but a leave all the same";
}

TEST(ButtonHover, FocusMessagesSetTheFocusLook)
{
    // The focus messages are sent by hand, so the test does not depend on which window the system
    // has in front.
    Bench b;
    ::SendMessageA(b.button.m_hWnd, WM_SETFOCUS, 0, 0);
    EXPECT_NE(b.button.State.Get() & QNSTATE_FOCUSLOOK, 0u);
    EXPECT_TRUE(b.log.Has("listener:setFocus"));
    const Image32 focused = Look(b.button);
    // Pixel (1, 0) is the first dot of the outline, as 1 + 0 is odd. Its neighbour (0, 0) would be
    // blank and prove nothing.
    EXPECT_EQ(focused.rgb(1, 0), Rgb(255, 255, 255)) << "the dotted frame";
    ::SendMessageA(b.button.m_hWnd, WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(b.button.State.Get() & QNSTATE_FOCUSLOOK, 0u);
    EXPECT_TRUE(b.log.Has("listener:killFocus"));
    EXPECT_EQ(Look(b.button).rgb(1, 0), SlotColor(0));
}

TEST(ButtonHover, FocusOnMouseOverSparesEditsAndInactiveWindows)
{
    Bench b(0, QNB_XFLG_SETFOCUSONMOUSEOVER);
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(100, 10, 180, 30), &b.dialog, 602));
    CWnd other;
    ASSERT_TRUE(other.Create("Button", "", WS_CHILD | WS_VISIBLE, CRect(100, 40, 180, 60), &b.dialog, 603));
    // The rule applies only inside the active window, so the dialog has to be in front before the
    // first part can take the focus.
    b.dialog.SetForegroundWindow();
    b.dialog.SetActiveWindow();

    other.SetFocus();
    Mouse(b.button, WM_MOUSEMOVE, CPoint(15, 5), 0);
    EXPECT_EQ(::GetFocus(), b.button.m_hWnd) << "taken from another button";

    // A plain dialog edit has no object of its own: its class name tells.
    const HWND plainEdit = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 100, 70, 80, 20, b.dialog.m_hWnd,
                                             nullptr, nullptr, nullptr);
    // One edit has an MFC object and the other only a handle, so both ways of recognising an edit
    // are covered.
    for (HWND focusHolder : {edit.m_hWnd, plainEdit})
    {
        ::SetFocus(focusHolder);
        // Two moves at different points, so that a focus taken only on a later move would show up
        // too.
        Mouse(b.button, WM_MOUSEMOVE, CPoint(17, 5), 0);
        Mouse(b.button, WM_MOUSEMOVE, CPoint(18, 6), 0);
        EXPECT_EQ(::GetFocus(), focusHolder) << "an edit keeps the focus";
    }

    // Not inside the active window: nothing is taken.
    other.SetFocus();
    // Another window becomes the active one, so the same mouse move that took the focus before
    // must now leave it alone.
    qntest::TestWindow elsewhere(50, 50, {}, 400, 300);
    ::SetForegroundWindow(elsewhere.hwnd());
    ::SetActiveWindow(elsewhere.hwnd());
    Mouse(b.button, WM_MOUSEMOVE, CPoint(19, 5), 0);
    EXPECT_NE(::GetFocus(), b.button.m_hWnd);
    ::DestroyWindow(plainEdit);
}

TEST(ButtonDrop, TheDropMessagesAreRelayed)
{
    Bench b;
    // The relay replaces wParam with this number: the 3 sent below reaches the parent as 911, 38f
    // in hex. lParam passes unchanged, 77 as 4d and 78 as 4e.
    b.button.CtrlID = 911;
    // The query hands the parent's answer back to the sender, while the drop itself is answered
    // with 1.
    b.dialog.queryAnswer = 5;
    EXPECT_EQ(::SendMessageA(b.button.m_hWnd, CQN_UniButton::regQueryDropMsgID, 3, 77), 5);
    EXPECT_EQ(::SendMessageA(b.button.m_hWnd, CQN_UniButton::regDoDropMsgID, 3, 78), 1);
    EXPECT_EQ(b.Take(), (Entries{"parent:9000 38f 4d", "parent:9001 38f 4e"}));

    TestButton orphan;
    // A popup without a parent has nobody to relay to: the query then gives 0, which reads as a
    // refusal, and the drop still gives 1.
    ASSERT_TRUE(orphan.CreateEx(0, "Button", "", WS_POPUP, CRect(0, 0, 20, 10), nullptr, 0));
    EXPECT_TRUE(orphan.InitBtnSettings(9, "", 0, 0));
    EXPECT_EQ(::SendMessageA(orphan.m_hWnd, CQN_UniButton::regQueryDropMsgID, 0, 1), 0);
    EXPECT_EQ(::SendMessageA(orphan.m_hWnd, CQN_UniButton::regDoDropMsgID, 0, 1), 1);
    orphan.DestroyWindow();
}

TEST(ButtonListeners, SendersMasksAndTheOrderOfAsking)
{
    Bench b;
    // Made different from the dialog id 401, so that each callback shows which of the two numbers
    // it passes.
    b.button.CtrlID = 999;
    Mouse(b.button, WM_MOUSEMOVE, CPoint(20, 10), 0); // starts the leave check
    Click(b.button, CPoint(20, 10));
    CursorAway(b.dialog);
    ::SendMessageA(b.button.m_hWnd, WM_TIMER, CQN_SimpleControl::TimerIdMouseLeave, 0);
    // pre, down, capture released, up, clicked, leave: the dialog id but CtrlID for two of them.
    EXPECT_EQ(b.recorder.ids, (std::vector<int>{int(kId), int(kId), 999, int(kId), int(kId), 999}));
    for (void* sender : b.recorder.senders)
        EXPECT_EQ(sender, static_cast<void*>(&b.button));

    Bench masked;
    ButtonRecorder clicks(masked.log, "clicks");
    // A mask of 0, as the benches use, hears all of the events tested here; a non-zero mask
    // selects.
    masked.button.registerListener(&clicks, 0x40);
    Click(masked.button, CPoint(20, 10));
    EXPECT_EQ(masked.log.Count("clicks:lButtonClicked"), 1u);
    size_t heard = 0;
    for (const std::string& e : masked.log.entries)
        heard += e.rfind("clicks:", 0) == 0 ? 1 : 0;
    EXPECT_EQ(heard, 1u) << "mask 0x40 hears clicks only";

    // The first refusal ends the asking.
    Bench asked;
    ButtonRecorder second(asked.log, "second");
    // Registered after the bench's own recorder, which is therefore asked first.
    asked.button.registerListener(&second, 0);
    // The first listener refuses, so the second must not even be asked; it cannot count on seeing
    // each attempted press.
    asked.recorder.allowPress = false;
    Mouse(asked.button, WM_LBUTTONDOWN, CPoint(20, 10), MK_LBUTTON);
    EXPECT_TRUE(asked.log.Has("listener:preLButtonDown"));
    EXPECT_FALSE(asked.log.Has("second:preLButtonDown"));
}

TEST(ButtonListeners, NoNestedNotificationsButTheParentStillHears)
{
    Bench b;
    bool pressedAgain = false;
    b.recorder.onLButtonUp = [&] {
        // Without this guard the nested press would call the same listener again if notifications
        // could nest, and the test would not end.
        if (!pressedAgain)
        {
            pressedAgain = true;
            // Presses the button from inside its own release notification. The listeners must hear
            // nothing of this inner press, but the parent must get all of it.
            b.button.PressButton();
        }
    };
    Click(b.button, CPoint(20, 10));
    const Entries got = Pumped(b);
    EXPECT_EQ(b.log.Count("listener:lButtonDown"), 0u);
    size_t listener = 0;
    for (const std::string& e : got)
        listener += e.rfind("listener:", 0) == 0 ? 1 : 0;
    EXPECT_EQ(listener, 5u) << "pre, down, capture released, up, clicked: once each";
    // Once for the outer press and once for the inner one. The same holds for the two commands
    // below.
    EXPECT_EQ(std::count(got.begin(), got.end(), "parent:9029 0 0"), 2);
    EXPECT_EQ(std::count(got.begin(), got.end(), Command(QNBN_PRESSED)), 2);
    EXPECT_EQ(std::count(got.begin(), got.end(), Command(BN_CLICKED)), 2);
}

TEST(ButtonListeners, AListenerLeavingDuringAWalkBreaksNothing)
{
    Bench b;
    ButtonRecorder second(b.log, "second"), third(b.log, "third");
    b.button.registerListener(&second, 0);
    b.button.registerListener(&third, 0);
    // The second listener removes itself while the list is being walked. The walk must neither
    // skip the third one nor touch the entry that has gone.
    second.onEvent = [&](const std::string& event) {
        if (event == "lButtonDown")
            b.button.unregisterListener(&second);
    };
    Click(b.button, CPoint(20, 10));
    EXPECT_TRUE(b.log.Has("third:lButtonDown"));
    // The removal takes effect within the same click: the release that follows no longer reaches
    // it.
    EXPECT_FALSE(b.log.Has("second:lButtonUp"));
    EXPECT_TRUE(b.log.Has("third:lButtonUp"));
}

namespace
{
// A parent that follows its close button.
class ListeningDialog : public ParentDialog, public CQN_UniButtonListener
{
  public:
    explicit ListeningDialog(EventLog& log) : ParentDialog(log), m_log(log) {}
    // Only this callback is needed to prove the registration; the others stay as the base class
    // has them.
    void qnbLButtonDown(CQN_Sender*, UINT, CPoint*) override { m_log.Add("dialog:lButtonDown"); }

  private:
    EventLog& m_log;
};
} // namespace

TEST(ButtonListeners, ACloseButtonRegistersAListeningParentForItsWindowsLife)
{
    EventLog log;
    Skin skin;
    {
        // The inner block ends the dialog and its button before the second half makes another pair
        // with the same id.
        ListeningDialog dialog(log);
        TestButton button;
        tagsQNBInitProperties record = ButtonRecord(skin, kInputRect, "", 0, QNB_XFLG_CLOSEBUTTON);
        ASSERT_EQ(button.CreateDefaultButton(&dialog, kId, &record), 1);
        // Nobody has called registerListener here, so the entry can only come from the creation
        // with QNB_XFLG_CLOSEBUTTON.
        EXPECT_FALSE(button.CQN_UniButtonListenerAccu::IsAccuListEmpty());
        Click(button, CPoint(20, 10));
        EXPECT_TRUE(log.Has("dialog:lButtonDown"));
        button.DestroyWindow();
        // The list must be empty before the dialog goes, or the button would be left with a
        // pointer to a destroyed parent.
        EXPECT_TRUE(button.CQN_UniButtonListenerAccu::IsAccuListEmpty()) << "the registration ends with the window";
    }
    ParentDialog plain(log);
    TestButton button;
    tagsQNBInitProperties record = ButtonRecord(skin, kInputRect, "", 0, QNB_XFLG_CLOSEBUTTON);
    ASSERT_EQ(button.CreateDefaultButton(&plain, kId, &record), 1);
    // The same flag with a parent that is not a CQN_UniButtonListener: creation still succeeds and
    // simply registers nothing.
    EXPECT_TRUE(button.CQN_UniButtonListenerAccu::IsAccuListEmpty()) << "a parent that does not listen";
}
