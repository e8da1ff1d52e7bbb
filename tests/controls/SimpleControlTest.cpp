// The window base on a dialog of the layer: properties kept in step with the window and announced,
// text answered from the control, keys and presses passed to the parent, tool-tip requests and the
// mouse-leave check with the real cursor, and the placement helpers.
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

#include "ControlsTestSupport.h"
#include "QNDialogSupport.h"
#include "QNGUILibrary.h"
#include "QN_DIB.h"
#include "QnTestCapture.h"

using ctltest::ProbeControl;
using ctltest::PropertyRecorder;
using ctltest::RecordingDialog;

namespace
{
// Fixture that puts one probe control with id 101 on a recording dialog and listens to its
// property calls. Members are destroyed in reverse order, so the control goes before the dialog
// that is its parent, and the recorder goes first of all. The listener therefore has to be removed
// in TearDown, before the recorder ends.
class SimpleControl : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Away from the dialog: a window appearing under the cursor gets the system's mouse moves.
        ::SetCursorPos(1200, 1000);
        // The rectangle runs from (10,10) to (70,40), so the control starts 60 wide and 30 high,
        // which the first test reads back.
        ASSERT_TRUE(control.CreateOn(&dialog, 101, CRect(10, 10, 70, 40)));
        ::UpdateWindow(dialog.m_hWnd);
        // Registered only after creation, so that nothing announced while the window is being made
        // ends up in the recorded calls.
        control.registerListener(&recorder, 0);
    }
    void TearDown() override
    {
        // The tool-tip switch and the button message id belong to no single control. They are put
        // back here, otherwise the next test would inherit them.
        control.unregisterListener(&recorder);
        QNGUI_EnableTooltips(false, 500);
        CQN_SimpleControl::SetButtonMsgId(0);
    }

    RecordingDialog dialog;
    ProbeControl control;
    PropertyRecorder recorder;
};

// Writes one pixel of a 24-bit picture.
void Put(CQN_DIB& dib, int x, int y, COLORREF color)
{
    // A 24-bit line holds three bytes per pixel in the order blue, green, red; pixel x = 3 starts
    // at byte 9.
    BYTE* p = dib.GetLinePtr(y) + x * 3;
    p[0] = GetBValue(color);
    p[1] = GetGValue(color);
    p[2] = GetRValue(color);
}

COLORREF At(const CQN_DIB& dib, int x, int y)
{
    return dib.GetColorFromPoint(CPoint(x, y));
}

// Goes through the window procedure and returns its answer, so the whole handling has happened by
// the next line. The ANSI call means that text in lParam is read as plain char strings.
LRESULT Send(CWnd& window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return ::SendMessageA(window.m_hWnd, message, wParam, lParam);
}
} // namespace

TEST_F(SimpleControl, WindowChangesAreKeptAndAnnouncedWithTheWindowAsSender)
{
    // The data block already holds the window's rectangle although no move or size message was
    // sent by the test.
    EXPECT_EQ(control.Position.Get(), CQNPoint<int>(10, 10)) << "taken from the window at creation";
    EXPECT_EQ(control.Size.Get(), CQNSize<int>(60, 30));

    // One change to the window and the property ids it has to announce, in the order they must
    // arrive.
    struct Case
    {
        const char* what;
        std::function<void()> change;
        std::vector<int> ids;
    };
    // The cases run in this order on the same control and build on each other. "disable again"
    // needs the window disabled already: the repeated message announces the enabled property, but
    // not the state, whose bit no longer changes.
    const Case cases[] = {
        {"move", [&] { control.SetWindowPos(nullptr, 20, 15, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }, {QNPROPERTY_POSITION}},
        {"size", [&] { control.SetWindowPos(nullptr, 0, 0, 50, 25, SWP_NOMOVE | SWP_NOZORDER); }, {QNPROPERTY_SIZE}},
        {"hide", [&] { control.ShowWindow(SW_HIDE); }, {QNPROPERTY_VISIBILITY}},
        {"show", [&] { control.ShowWindow(SW_SHOW); }, {QNPROPERTY_VISIBILITY}},
        {"text", [&] { control.SetWindowText("label"); }, {QNPROPERTY_TEXT}},
        {"disable", [&] { control.EnableWindow(FALSE); }, {QNPROPERTY_STATE, QNPROPERTY_ENABLED}},
        {"disable again", [&] { Send(control, WM_ENABLE, FALSE); }, {QNPROPERTY_ENABLED}},
        {"enable", [&] { control.EnableWindow(TRUE); }, {QNPROPERTY_STATE, QNPROPERTY_ENABLED}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case is judged on its own announcements, so the calls of the case before are
        // dropped first.
        recorder.calls.clear();
        c.change();
        EXPECT_EQ(recorder.Ids(), c.ids);
        for (const ctltest::PropertyCall& call : recorder.calls)
        {
            if (call.property == QNPROPERTY_STATE)
                continue; // the control base announces the state with itself and id 0
            // The cast goes through CWnd because the announced pointer is that of the CWnd part.
            // In a class with several bases it may differ from the address of the whole object,
            // and a void pointer comparison would not adjust it.
            EXPECT_EQ(call.sender, static_cast<void*>(static_cast<CWnd*>(&control)));
            EXPECT_EQ(call.id, 101);
        }
    }
    // Left from the "move" case; the later "size" case passes 0, 0 with SWP_NOMOVE, so those zeros
    // must not reach the property.
    EXPECT_EQ(control.Position.Get(), CQNPoint<int>(20, 15));
    EXPECT_EQ(control.Size.Get(), CQNSize<int>(50, 25));
    EXPECT_STREQ(control.Text.Get(), "label");
    EXPECT_EQ(control.State.Get() & QNSTATE_ENABLED, QNSTATE_ENABLED);
    EXPECT_EQ(control.IsEnabled.Get(), 1);
}

TEST_F(SimpleControl, VisibilityAndEnablingGoThroughTheWindowAndTheDataBlock)
{
    // Assigning the property has to act on the real window, so the window is asked as well as the
    // property.
    control.Visibility = eHidden;
    EXPECT_FALSE(control.IsWindowVisible());
    EXPECT_EQ(control.Visibility.Get(), eHidden);
    control.Visibility = eVisible;
    EXPECT_TRUE(control.IsWindowVisible());
    control.ShowWindow(SW_SHOWNA);
    control.IsEnabled = 0;
    EXPECT_FALSE(control.IsWindowEnabled());
    EXPECT_EQ(control.State.Get() & QNSTATE_ENABLED, 0u);

    // Before the window exists only the data block learns.
    ProbeControl early;
    // ShowWindow and EnableWindow answer 0 when there is no window to act on, but the visibility
    // is still stored.
    EXPECT_EQ(early.ShowWindow(SW_HIDE), 0);
    EXPECT_EQ(early.Visibility.Get(), eHidden) << "no window: not visible";
    EXPECT_EQ(early.EnableWindow(FALSE), 0);
    // Unlike the visibility, a text assigned without a window is not kept, and the property still
    // reads as empty.
    early.Text = CString("dropped");
    EXPECT_STREQ(early.Text.Get(), "");
}

TEST_F(SimpleControl, PositionAndSizeMoveWithoutPainting)
{
    // Paints still outstanding are done first. Otherwise a paint left from creation could raise
    // the counter after it was read and look like one caused by the move.
    dialog.UpdateWindow();
    control.UpdateWindow();
    const int paintsBefore = control.paints;
    recorder.calls.clear();
    control.Position = CQNPoint<int>(30, 40);
    control.Size = CQNSize<int>(44, 22);
    // A WM_PAINT is only delivered when messages are fetched, so the queue runs for 50 ms before
    // the counter is compared.
    qntest::PumpMessages(50);
    EXPECT_EQ(control.paints, paintsBefore);
    EXPECT_EQ(recorder.Ids(), (std::vector<int>{QNPROPERTY_POSITION, QNPROPERTY_SIZE}));
    CRect where;
    control.GetWindowRect(&where);
    dialog.ScreenToClient(&where);
    // The window really moved: left 30 plus width 44 gives 74, and top 40 plus height 22 gives 62.
    EXPECT_EQ(where, CRect(30, 40, 74, 62));
}

TEST_F(SimpleControl, TextQueriesAreAnsweredFromTheControlsText)
{
    control.SetWindowText("Gain");
    char buffer[16];
    // The filler shows which bytes the control wrote, since an untouched byte is still 'x'.
    std::memset(buffer, 'x', sizeof(buffer));
    EXPECT_EQ(Send(control, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
    EXPECT_EQ(buffer[0], 'x') << "a buffer of 0 is not written";
    // The size in wParam counts the terminating NUL. A size of 1 has room for the NUL alone, so
    // the answer is 0 characters; a size of 3 below gives "Ga" and the answer 2.
    EXPECT_EQ(Send(control, WM_GETTEXT, 1, reinterpret_cast<LPARAM>(buffer)), 0);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[1], 'x');
    EXPECT_EQ(Send(control, WM_GETTEXT, 3, reinterpret_cast<LPARAM>(buffer)), 2);
    EXPECT_STREQ(buffer, "Ga");
    EXPECT_EQ(Send(control, WM_GETTEXT, sizeof(buffer), reinterpret_cast<LPARAM>(buffer)), 4);
    EXPECT_STREQ(buffer, "Gain");
    EXPECT_EQ(Send(control, WM_GETTEXT, sizeof(buffer), 0), 0) << "a null buffer";
    // The length leaves out the terminating NUL, so "Gain" gives 4 and a caller needs a buffer of
    // 5.
    EXPECT_EQ(Send(control, WM_GETTEXTLENGTH), 4);
}

TEST_F(SimpleControl, SetTextRepaintsAtOnceOnlyOnceInitialised)
{
    // Clears outstanding paints, so that the counter read next changes only through the texts set
    // below.
    control.UpdateWindow();
    int paints = control.paints;
    recorder.calls.clear();
    EXPECT_EQ(Send(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("before")), TRUE);
    EXPECT_EQ(control.paints, paints) << "not yet initialised: stored and announced only";
    EXPECT_EQ(recorder.Ids(), std::vector<int>{QNPROPERTY_TEXT});
    EXPECT_STREQ(control.InternText.Get(), "before");

    // From here on a new text is painted within the message itself. No messages are pumped between
    // the next send and its check, so a paint that was merely requested would not be counted.
    control.OnControlInitialized();
    paints = control.paints;
    Send(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("after"));
    EXPECT_EQ(control.paints, paints + 1) << "painted before WM_SETTEXT returns";
    EXPECT_STREQ(control.InternText.Get(), "after");

    recorder.calls.clear();
    // The answer is TRUE for a null text too, so the return value does not tell whether a text was
    // taken.
    EXPECT_EQ(Send(control, WM_SETTEXT, 0, 0), TRUE);
    EXPECT_TRUE(recorder.calls.empty()) << "a null text changes nothing";
    EXPECT_STREQ(control.InternText.Get(), "after");
}

TEST_F(SimpleControl, EraseDialogCodeAndUiStateAnswers)
{
    // The picture's device context stands in for the one to erase. It is filled with a single
    // colour, so that a background brush painted into it would show up.
    qntest::TestDib dib(8, 8, 0x123456);
    EXPECT_EQ(Send(control, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dib.dc())), TRUE);
    EXPECT_TRUE(qntest::RegionIs(dib.Read(), {0, 0, 8, 8}, 0x123456)) << "nothing erased";
    // DLGC_WANTALLKEYS keeps the dialog's own keyboard handling from taking keys, such as the
    // arrows or Enter, before the control sees them.
    EXPECT_EQ(Send(control, WM_GETDLGCODE), DLGC_WANTALLKEYS);
    EXPECT_EQ(Send(control, WM_UPDATEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS)), 1);
}

TEST_F(SimpleControl, KeysReachTheParentUnchanged)
{
    // The lParam values carry repeat counts, scan codes and the flag bits at the top, so that a
    // control which rebuilt the message instead of passing it on would be noticed.
    const ctltest::Message keys[] = {
        {WM_KEYDOWN, 'A', 0x001E0001},
        {WM_KEYUP, 'A', static_cast<LPARAM>(0xC01E0001u)},
        {WM_SYSKEYDOWN, VK_F10, 0x20440003},
        {WM_SYSKEYUP, VK_MENU, static_cast<LPARAM>(0xE0380001u)},
    };
    for (const ctltest::Message& key : keys)
    {
        SCOPED_TRACE(key.message);
        dialog.received.clear();
        Send(control, key.message, key.wParam, key.lParam);
        ASSERT_EQ(dialog.received.size(), 1u);
        EXPECT_EQ(dialog.received[0].message, key.message);
        EXPECT_EQ(dialog.received[0].wParam, key.wParam);
        // Two of the values have bit 31 set. Comparing 32 bits only keeps the test independent of
        // how the upper half of a 64-bit LPARAM is filled.
        EXPECT_EQ(static_cast<DWORD>(dialog.received[0].lParam), static_cast<DWORD>(key.lParam));
    }
}

TEST_F(SimpleControl, TheButtonMessageReachesTheParentBeforeDefaultProcessing)
{
    // The fixture leaves the id at 0, which means that presses are not reported.
    Send(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(dialog.Count(WM_APP + 7), 0u) << "no message while the id is 0";

    CQN_SimpleControl::SetButtonMsgId(WM_APP + 7);
    for (UINT press : {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN})
    {
        SCOPED_TRACE(press);
        dialog.received.clear();
        Send(control, press, 0, MAKELPARAM(5, 5));
        ASSERT_FALSE(dialog.received.empty());
        // Being first in the list proves the order: whatever else the press causes at the parent
        // comes later.
        EXPECT_EQ(dialog.received[0].message, WM_APP + 7u);
        EXPECT_EQ(dialog.Count(WM_APP + 7), 1u);
    }
    // The static's own click notification comes from its default processing, after the message.
    dialog.received.clear();
    Send(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // Exactly two messages are expected, the configured one and then WM_COMMAND, which carries the
    // notification code in the high word of wParam.
    ASSERT_EQ(dialog.received.size(), 2u);
    EXPECT_EQ(dialog.received[0].message, WM_APP + 7u);
    EXPECT_EQ(dialog.received[1].message, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(HIWORD(dialog.received[1].wParam), STN_CLICKED);
}

// The parent destroys the control from inside the message that the control is sending to it. After
// that send returns, the control's handler may not touch its own members or window, because both
// are gone.
TEST(SimpleControlLife, AParentMayDeleteTheControlWhileItHandlesAKeyOrAPress)
{
    RecordingDialog dialog;
    CQN_SimpleControl::SetButtonMsgId(WM_APP + 7);
    for (UINT message : {UINT(WM_KEYDOWN), UINT(WM_LBUTTONDOWN)})
    {
        SCOPED_TRACE(message);
        // Made with new, since the callback below deletes it; a control on the stack would be
        // destroyed a second time.
        auto* control = new ProbeControl;
        ASSERT_TRUE(control->CreateOn(&dialog, 5, CRect(0, 0, 20, 20)));
        // The handle is copied because the object can no longer be asked for it after the message.
        const HWND hwnd = control->m_hWnd;
        dialog.onMessage = [&](UINT) {
            delete control;
            control = nullptr;
        };
        ::SendMessageA(hwnd, message, 'A', 0);
        // A null pointer shows that the callback ran, so the case cannot pass merely because the
        // parent was not told.
        EXPECT_EQ(control, nullptr);
        EXPECT_FALSE(::IsWindow(hwnd));
        // The callback refers to the loop's local pointer, so it has to be removed before that
        // variable goes out of scope.
        dialog.onMessage = nullptr;
    }
    // This test does not use the fixture, so it has to put the message id back itself.
    CQN_SimpleControl::SetButtonMsgId(0);
}

TEST_F(SimpleControl, ResolvesToItsNotifyIdForTheDialogSupport)
{
    control.CtrlID = 101;
    control.SetNotifyCtrlID(555);
    // The lookup goes by the window id 101 but answers the notify id 555. A tip can thus be found
    // under another id than the window's own.
    EXPECT_EQ(CQNDialogSupport::GetTooltipIdForControl(&dialog, 101), 555u);
    control.SetNotifyCtrlID(101);
    EXPECT_EQ(CQNDialogSupport::GetTooltipIdForControl(&dialog, 101), 101u);
}

// ---------------------------------------------------------------------------------------------
// Tool tips and the mouse leaving, with the real cursor

TEST_F(SimpleControl, ARestingCursorAsksTheParentForATipOnceAfterTheDelay)
{
    // Differs from the window id 101, so that the request shows which of the two ids it carries.
    control.SetNotifyCtrlID(77);
    QNGUI_EnableTooltips(true, 500);
    // The real cursor is put at the same point that the message names, because the delay is about
    // a cursor that rests.
    ctltest::CursorTo(control.m_hWnd, {10, 20});
    Send(control, WM_MOUSEMOVE, 0, MAKELPARAM(10, 20));
    ASSERT_NE(control.HoverTimer(), 0u);
    ASSERT_TRUE(qntest::PumpUntil([&] { return dialog.Count(QNWM_TOOLTIP_REQUEST) > 0; }, 3000));
    // Points into the recorded messages, so it is used up before more are pumped: a new entry
    // could move the stored ones.
    const ctltest::Message* request = nullptr;
    for (const ctltest::Message& m : dialog.received)
        if (m.message == QNWM_TOOLTIP_REQUEST)
            request = &m;
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->wParam, 77u);
    // For the point (10, 20), 10 is 0x000A and 20 is 0x0014, which together make 0x000A0014. This
    // is the reverse of MAKELPARAM(10, 20).
    EXPECT_EQ(request->lParam, 0xA0014) << "x in the high word, y in the low word";
    EXPECT_EQ(control.HoverTimer(), 0u);
    // Longer than the delay of 500 ms, so a timer that had been armed again would have posted by
    // now.
    qntest::PumpMessages(600);
    EXPECT_EQ(dialog.Count(QNWM_TOOLTIP_REQUEST), 1u) << "once until the next move";
}

TEST_F(SimpleControl, AToolTipUpdateIsPostedToTheParent)
{
    dialog.received.clear();
    control.UpdateTooltip();
    // No messages have been fetched since the call, so a count of 0 proves that the parent was not
    // called directly.
    EXPECT_EQ(dialog.Count(QNWM_TOOLTIP_UPDATE), 0u) << "posted, not sent";
    ASSERT_TRUE(qntest::PumpUntil([&] { return dialog.Count(QNWM_TOOLTIP_UPDATE) > 0; }, 3000));
    for (const ctltest::Message& m : dialog.received)
        if (m.message == QNWM_TOOLTIP_UPDATE)
        {
            EXPECT_EQ(m.wParam, 0u);
            EXPECT_EQ(m.lParam, 0);
        }
    EXPECT_EQ(dialog.Count(QNWM_TOOLTIP_UPDATE), 1u);
}

TEST_F(SimpleControl, TheHoverTimerFollowsTheSwitchThePointAndTheFrozenBit)
{
    QNGUI_EnableTooltips(false, 50);
    control.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 4));
    EXPECT_EQ(control.HoverTimer(), 0u) << "tool tips off: nothing armed";

    QNGUI_EnableTooltips(true, 50);
    control.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 4));
    ASSERT_NE(control.HoverTimer(), 0u);
    // Both words are 0xFFFF, which must be read as signed to become -1; read as unsigned they
    // would be the far point 65535.
    control.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(-1, -1));
    EXPECT_EQ(control.HoverTimer(), 0u) << "a negative point cancels";
    // Three times the delay of 50 ms, enough for a timer still running to have shown itself.
    qntest::PumpMessages(150);
    EXPECT_EQ(dialog.Count(QNWM_TOOLTIP_REQUEST), 0u);

    // Frozen: expiries post nothing and the timer runs on; the first expiry after thawing posts.
    control.State = control.State.Get() | QNSTATE_FROZEN;
    control.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 4));
    // The expiry is sent by hand, which makes the test independent of when the system would
    // deliver it.
    Send(control, WM_TIMER, CQN_SimpleControl::TimerIdTooltipHover);
    EXPECT_NE(control.HoverTimer(), 0u);
    qntest::PumpMessages(0);
    EXPECT_EQ(dialog.Count(QNWM_TOOLTIP_REQUEST), 0u);
    // No further mouse move is needed after thawing, because the timer was left armed while the
    // bit was set.
    control.State = control.State.Get() & ~QNSTATE_FROZEN;
    Send(control, WM_TIMER, CQN_SimpleControl::TimerIdTooltipHover);
    qntest::PumpMessages(0);
    EXPECT_EQ(dialog.Count(QNWM_TOOLTIP_REQUEST), 1u);
    EXPECT_EQ(control.HoverTimer(), 0u);

    // Switched off while the timer runs: its next expiry ends it.
    control.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 4));
    ASSERT_NE(control.HoverTimer(), 0u);
    QNGUI_EnableTooltips(false, 50);
    Send(control, WM_TIMER, CQN_SimpleControl::TimerIdTooltipHover);
    EXPECT_EQ(control.HoverTimer(), 0u);
    qntest::PumpMessages(150);
    // The one request is that of the thawed timer above; the expiry after switching off added
    // none.
    EXPECT_EQ(dialog.Count(QNWM_TOOLTIP_REQUEST), 1u);
}

TEST_F(SimpleControl, TheCursorLeavingCallsMouseLeaveOnce)
{
    ctltest::CursorTo(control.m_hWnd, {5, 5});
    Send(control, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    ASSERT_NE(control.LeaveTimer(), 0u);
    // Gives the leave timer time to expire while the cursor is still inside, which must neither
    // count as leaving nor stop the check.
    qntest::PumpMessages(120);
    EXPECT_EQ(control.leaves, 0) << "expiries over the control do nothing";
    // The point (190, 110) of the dialog lies well outside the control, which covers 10 to 70
    // across and 10 to 40 down.
    ctltest::CursorTo(dialog.m_hWnd, {190, 110});
    ASSERT_TRUE(qntest::PumpUntil([&] { return control.leaves > 0; }, 2000));
    EXPECT_EQ(control.LeaveTimer(), 0u);
    qntest::PumpMessages(120);
    EXPECT_EQ(control.leaves, 1);
}

// ---------------------------------------------------------------------------------------------
// Placement helpers

TEST(SimpleControlPlacement, AdjustWndPosTakesRectanglesRelativeToTheParentsOuterRectangle)
{
    // The caption and border make the outer rectangle and the client area start at different
    // points, without which the conversion could not be seen.
    RecordingDialog dialog(0, 200, 150, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_BORDER);
    ProbeControl control;
    ASSERT_TRUE(control.CreateOn(&dialog, 5, CRect(0, 0, 10, 10)));
    CRect outer, client;
    dialog.GetWindowRect(&outer);
    dialog.GetClientRect(&client);
    dialog.ClientToScreen(&client);
    const int dx = client.left - outer.left, dy = client.top - outer.top;
    ASSERT_GT(dy, dx) << "a caption lies above the client area";

    // Taking off dx and dy gives the client position (10, 20); the width is 50 - 10 = 40 and the
    // height 40 - 20 = 20.
    control.AdjustWndPos(CRect(dx + 10, dy + 20, dx + 50, dy + 40), TRUE);
    EXPECT_EQ(control.Position.Get(), CQNPoint<int>(10, 20));
    EXPECT_EQ(control.Size.Get(), CQNSize<int>(40, 20));

    // Left of the client area: the left edge stops at 0 and the right edge stays, so it narrows.
    control.AdjustWndPos(CRect(dx - 5, dy, dx + 30, dy + 10), TRUE);
    // The left edge would be at -5 and the right edge is at 30. Moved to 0, the control is 30 wide
    // instead of 35.
    EXPECT_EQ(control.Position.Get(), CQNPoint<int>(0, 0));
    EXPECT_EQ(control.Size.Get(), CQNSize<int>(30, 10));

    ProbeControl orphan;
    orphan.AdjustWndPos(CRect(0, 0, 5, 5), TRUE); // no window, no parent: nothing
}

TEST(SimpleControlPlacement, ScreenToParentConvertsOnlyForAChild)
{
    RecordingDialog dialog(0, 100, 100);
    ProbeControl child;
    ASSERT_TRUE(child.CreateOn(&dialog, 5, CRect(0, 0, 10, 10)));
    CPoint origin(0, 0);
    dialog.ClientToScreen(&origin);
    // Built from the dialog's client origin on the screen, so the expected result does not depend
    // on where the dialog stands.
    CRect rect(origin.x + 3, origin.y + 4, origin.x + 13, origin.y + 14);
    CQN_SimpleControl::ScreenToParent(&child, &rect);
    EXPECT_EQ(rect, CRect(3, 4, 13, 14));

    // None of the three calls may change the rectangle or fail: a window that is not a child, no
    // window, and no rectangle.
    CRect untouched(1, 2, 3, 4);
    CQN_SimpleControl::ScreenToParent(&dialog, &untouched); // a popup
    CQN_SimpleControl::ScreenToParent(nullptr, &untouched);
    CQN_SimpleControl::ScreenToParent(&child, nullptr);
    EXPECT_EQ(untouched, CRect(1, 2, 3, 4));
}

TEST(SimpleControlPlacement, ResizeDIBRegeneratesFromAnUntouchedMaster)
{
    // A 4 x 2 picture, red on the left half and blue on the right.
    CQN_DIB target;
    ASSERT_TRUE(target.Create(4, 2, 24, 0));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            Put(target, x, y, x < 2 ? RGB(255, 0, 0) : RGB(0, 0, 255));
    CQN_DIB master;

    // With force 0 even the master stays empty, so the call does not take its copy in advance.
    CQN_SimpleControl::ResizeDIB(&master, &target, 9, 9, 0);
    EXPECT_EQ(target.GetWidth(), 4) << "force 0 does nothing";
    EXPECT_TRUE(master.IsEmpty());

    CQN_SimpleControl::ResizeDIB(&master, &target, 16, 4, 1);
    EXPECT_EQ(master.GetWidth(), 4) << "the empty master became a copy of the target";
    EXPECT_EQ(target.GetWidth(), 16);
    EXPECT_EQ(target.GetHeight(), 4);
    EXPECT_EQ(target.GetBitsPerPixel(), 24);
    // Stretched four times across, red fills columns 0 to 7 and blue 8 to 15; the two far corners
    // are clear of the seam.
    EXPECT_EQ(At(target, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(At(target, 15, 3), RGB(0, 0, 255));

    // Made from the master again, not from what the target shows now.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x)
            Put(target, x, y, RGB(0, 255, 0));
    // The target is all green at this point, so any green in the result would mean that it had
    // been used as the source.
    CQN_SimpleControl::ResizeDIB(&master, &target, 8, 2, 1);
    EXPECT_EQ(target.GetWidth(), 8);
    EXPECT_EQ(At(target, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(At(target, 7, 1), RGB(0, 0, 255));

    CQN_DIB empty;
    CQN_SimpleControl::ResizeDIB(&master, &empty, 5, 5, 1);
    EXPECT_TRUE(empty.IsEmpty()) << "a target without pixels is left alone";
}

// A host that asks for a picture of 40,000 x 40,000 (4.8 GB) gets the part a screen can show, with
// the pixels of the whole stretched picture there.
TEST(SimpleControlPlacement, ResizeDIBNeverMakesMoreThanAScreenCanShow)
{
    CQN_DIB target;
    ASSERT_TRUE(target.Create(2, 2, 24, 0));
    // Each pixel has its own colour, so the colour found in the result tells which quarter of the
    // whole picture it came from.
    Put(target, 0, 0, RGB(255, 0, 0));
    Put(target, 1, 0, RGB(0, 0, 255));
    Put(target, 0, 1, RGB(0, 255, 0));
    Put(target, 1, 1, RGB(255, 255, 255));
    CQN_DIB master;
    CQN_SimpleControl::ResizeDIB(&master, &target, 40000, 40000, 1);
    const int screenWidth = ::GetSystemMetrics(SM_CXVIRTUALSCREEN), screenHeight = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    // The limit is the size of the whole virtual screen, over all monitors, and it holds for width
    // and height separately.
    ASSERT_EQ(target.GetWidth(), std::min(40000, screenWidth));
    ASSERT_EQ(target.GetHeight(), std::min(40000, screenHeight));
    // The whole picture's top-left quarter is red; the part holds no blue, green or white.
    EXPECT_EQ(At(target, 0, 0), RGB(255, 0, 0));
    // At full scale each source pixel covers 20,000 x 20,000, so a far corner within that range is
    // still red. Had the whole picture been shrunk to the screen, this corner would be white.
    EXPECT_EQ(At(target, target.GetWidth() - 1, target.GetHeight() - 1), RGB(255, 0, 0));
}
