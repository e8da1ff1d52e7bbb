// The edit field's mouse drags, wheel steps, focus handling and notifications: what its listeners
// hear and which commands reach the dialog, counted. Every change of the text brings the platform's
// own EN_CHANGE (reflected to the listeners, then passed to the dialog); every notification of the
// edit adds its own EN_CHANGE, which the dialog reflects back to the listeners once more.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <vector>

#include "EditTestSupport.h"

namespace
{
using namespace edittest;

// Counts the ticks of the edit's notification timer that reach its window.
class TimerCountingEdit : public CQN_Edit
{
  public:
    int ticks = 0;

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The timer id is tested as well as the message, because WM_TIMER arrives for every timer
        // of the window. The message then goes on to CQN_Edit, so counting leaves its handling as
        // it is.
        if (message == WM_TIMER && wParam == TimerIdNotify)
            ++ticks;
        return CQN_Edit::WindowProc(message, wParam, lParam);
    }
};

// Tests with a table run all rows on the same edit, so what one row leaves behind carries over
// unless the next row sets it again. The plain edit `other` is there to take the focus; it has an
// id of its own, so its commands do not enter the counts.
class EditNotify : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so the tests use both windows
        // without checking them again.
        ASSERT_TRUE(edit.Create(kEditStyle, CRect(10, 10, 130, 34), &host, kEditId));
        ASSERT_TRUE(other.Create(kEditStyle, CRect(10, 60, 130, 84), &host, kEditId + 1));
        edit.CQN_EditListenerAccu::registerListener(&events, 0);
        // An edit whose limits were never set clamps every value to 0, so without this line no
        // test could show 5.00 or 10.00.
        edit.SetMax(100);
        edit.SetSteps(1);
    }
    // Clears the counts only. Messages still in the queue, the callback in `events.onChange` and
    // `edit.ticks` survive, so callers pump before they forget and reset the ticks themselves
    // where that matters.
    void Forget()
    {
        host.Clear();
        events.Reset();
    }
    int Changes() const { return host.Count(kEditId, EN_CHANGE); }
    int KillFocuses() const { return host.Count(kEditId, EN_KILLFOCUS); }
    // Delivers the message before it returns, so results can be checked without pumping. The casts
    // keep points above the window intact: y = -13 travels as 0xFFF3 and reads back as -13 when
    // taken as a signed 16-bit value.
    LRESULT Send(UINT message, WPARAM wParam, int x, int y)
    {
        return edit.SendMessage(message, wParam, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
    }

    // The dialog is declared first, so the controls are destroyed before their parent.
    HostDialog host;
    TimerCountingEdit edit;
    CEdit other;
    EditEvents events;
};

TEST_F(EditNotify, DraggingUpwardsAddsOneStepPerTenPixelsRelativeToThePress)
{
    const struct
    {
        const char* what;
        DWORD flags, extendedFlags;
        bool readOnly, ctrl, shift;
        std::vector<int> moves; // y of each move; the press is at y 12
        const char* shown;
        long lastAction;
        // Each move that alters the value costs two: one for the new text and one for the
        // notification. Dragging up and back again therefore makes four.
        int changes;
    } cases[] = {
        {"25 pixels up: two ticks", 0, 0, false, false, false, {-13}, "11.00", QNE_ACTION_DRAG, 2},
        {"9 pixels up: nothing", 0, 0, false, false, false, {3}, "10.00", QNE_ACTION_NONE, 0},
        {"back to the press point restores", 0, 0, false, false, false, {-13, 12}, "10.00", QNE_ACTION_DRAG, 4},
        {"30 pixels down", 0, 0, false, false, false, {42}, "8.50", QNE_ACTION_DRAG, 2},
        {"Ctrl: ten times the step", 0, 0, false, true, false, {-13}, "20.00", QNE_ACTION_DRAG, 2},
        {"Shift: a tenth of the step", 0, 0, false, false, true, {-13}, "10.10", QNE_ACTION_DRAG, 2},
        {"Shift ignored", QNE_DONT_HANDLE_SHIFT, 0, false, false, true, {-13}, "11.00", QNE_ACTION_DRAG, 2},
        {"read-only fields do not drag", 0, 0, true, false, false, {-13}, "10.00", QNE_ACTION_NONE, 0},
        {"selecting all on focus still drags", 0, QNE_XFLG_SELECTALLONFOCUS, false, false, false, {-13}, "11.00",
         QNE_ACTION_DRAG, 2},
    };
    for (const auto& c : cases)
    {
        edit.InitFlags(QNE_FLOAT_EDIT | QNE_NOTIFY_ENTER | c.flags, c.extendedFlags);
        // Sent in both directions, because the read-only state of one row would otherwise stay on
        // for the next.
        edit.SendMessage(EM_SETREADONLY, c.readOnly ? TRUE : FALSE);
        edit.SetSteps(0.5f);
        edit.SetEditValue(10.0, nullptr, false);
        // The press has to find the edit without focus, or the row with QNE_XFLG_SELECTALLONFOCUS
        // would never go through a gain of focus.
        other.SetFocus();
        PumpLayer();
        Send(WM_LBUTTONDOWN, MK_LBUTTON, 50, 12);
        EXPECT_EQ(c.readOnly ? 0u : QNE_RUNTIME_MOUSE_SELECT, edit.GetRuntimeBits() & QNE_RUNTIME_MOUSE_SELECT)
            << c.what;
        // The press moves the focus, which notifies by itself; those counts must not be mixed with
        // the counts of the drag.
        Forget();
        edit.ResetLastAction();
        {
            // The modifiers live only for the moves and their checks; the button is released after
            // this block has ended.
            const Modifiers modifiers(c.ctrl, c.shift);
            for (int y : c.moves)
                Send(WM_MOUSEMOVE, MK_LBUTTON, 50, y);
            EXPECT_STREQ(c.shown, TextOf(edit)) << c.what;
            EXPECT_EQ(c.lastAction, edit.LastAction()) << c.what;
            EXPECT_EQ(c.changes, Changes()) << c.what;
            // Text selection ends at the first value step.
            const bool stepped = c.lastAction == QNE_ACTION_DRAG;
            // The condition groups as (stepped || readOnly) ? 0 : bit. Only the 9-pixel row
            // therefore expects the selection bit to be still set after its moves.
            EXPECT_EQ(stepped || c.readOnly ? 0u : QNE_RUNTIME_MOUSE_SELECT,
                      edit.GetRuntimeBits() & QNE_RUNTIME_MOUSE_SELECT)
                << c.what;
        }
        Send(WM_LBUTTONUP, 0, 50, c.moves.back());
        // Without QNE_NOTIFY_LBUTTONUP the release leaves no action behind, and the mouse capture
        // must be given up in every row.
        EXPECT_EQ(QNE_ACTION_NONE, edit.LastAction()) << c.what;
        EXPECT_EQ(nullptr, ::GetCapture()) << c.what;
    }
}

TEST_F(EditNotify, ReleasingTheButtonNotifiesWhenAsked)
{
    edit.InitFlags(QNE_FLOAT_EDIT | QNE_NOTIFY_LBUTTONUP, 0);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 50, 12);
    // Drops what the press caused. The one change counted below is then the notification of the
    // release alone, since the text stays the same.
    Forget();
    Send(WM_LBUTTONUP, 0, 50, 12);
    EXPECT_EQ(QNE_ACTION_LBUTTONUP, edit.LastAction());
    EXPECT_EQ(1, Changes());
}

TEST_F(EditNotify, TheWheelStepsTheValueAndForwardedDeltasTakeTheFocusFirst)
{
    const struct
    {
        const char* what;
        DWORD flags;
        bool focused;
        UINT message;
        short delta;
        LRESULT result;
        const char* shown;
        int changes;
        // With t text changes and n notifications the dialog counts t + n and the listeners t +
        // 2n. A notch gives 1 + 1 = 2 and 1 + 2 = 3. The forwarded delta that first takes the
        // focus has one text change and three notifications: 1 + 3 = 4 and 1 + 6 = 7.
        int listenerChanges;
    } cases[] = {
        {"a notch up", QNE_FLOAT_EDIT, true, WM_MOUSEWHEEL, 120, 1, "6.00", 2, 3},
        {"a notch down", QNE_FLOAT_EDIT, true, WM_MOUSEWHEEL, -120, 1, "4.00", 2, 3},
        {"no step without delta", QNE_FLOAT_EDIT, true, WM_MOUSEWHEEL, 0, 1, "5.00", 2, 3},
        {"a plain edit", QNE_STANDARD_EDIT, true, WM_MOUSEWHEEL, 120, 0, "5.00", 0, 0},
        {"a forwarded delta on the focused field", QNE_FLOAT_EDIT, true, CQN_Edit::QNWM_WHEEL_DELTA, 120, 1, "5.00",
         0, 0},
        // The focus it takes notifies, the step notifies, and once more.
        {"a forwarded delta on another field", QNE_FLOAT_EDIT, false, CQN_Edit::QNWM_WHEEL_DELTA, 120, 1, "6.00", 4,
         7},
        {"a forwarded delta on a plain edit", QNE_STANDARD_EDIT, false, CQN_Edit::QNWM_WHEEL_DELTA, 120, 0, "5.00", 0,
         0},
    };
    for (const auto& c : cases)
    {
        edit.InitFlags(c.flags, 0);
        edit.SetEditValue(5.0, nullptr, false);
        if (c.focused)
            edit.SetFocus();
        else
            other.SetFocus();
        PumpLayer();
        Forget();
        // WM_MOUSEWHEEL carries its delta in the high word, the forwarded message in the low word.
        // The cast to WORD keeps the sign bits: -120 is packed as 0xFF88.
        const WPARAM wParam = MAKEWPARAM(c.message == WM_MOUSEWHEEL ? 0 : static_cast<WORD>(c.delta),
                                         c.message == WM_MOUSEWHEEL ? static_cast<WORD>(c.delta) : 0);
        // The result tells whether the message was taken, not whether the value moved: a forwarded
        // delta on the focused field returns 1 and leaves 5.00, while a plain edit returns 0.
        EXPECT_EQ(c.result, edit.SendMessage(c.message, wParam, MAKELPARAM(100, 100))) << c.what;
        EXPECT_STREQ(c.shown, TextOf(edit)) << c.what;
        EXPECT_EQ(c.changes, Changes()) << c.what;
        EXPECT_EQ(c.listenerChanges, events.change) << c.what;
        // The last action is compared only in the rows that step up to 6.00.
        if (c.result != 0 && c.shown[0] == '6')
        {
            EXPECT_EQ(QNE_ACTION_WHEEL, edit.LastAction()) << c.what;
        }
    }
}

TEST_F(EditNotify, FocusGainAndLossNotifyWhetherOrNotTheValueChanged)
{
    edit.SetEditValue(5.0, nullptr, false);
    other.SetFocus();
    PumpLayer();
    Forget();
    edit.SetFocus();
    PumpLayer();
    EXPECT_EQ(1, events.setFocus);
    EXPECT_EQ(1, events.setText);
    // No text changed, so this is one notification by itself: the dialog counts 1 and the
    // listeners 2.
    EXPECT_EQ(2, events.change);
    EXPECT_EQ(1, Changes());
    EXPECT_EQ(0, events.killFocus);
    EXPECT_NE(0u, edit.GetRuntimeBits() & QNE_RUNTIME_MOUSE_ON_EDIT);
    int start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(0, start);
    // Gaining the focus selected all four characters of "5.00".
    EXPECT_EQ(4, end);

    Forget();
    other.SetFocus();
    PumpLayer();
    EXPECT_EQ(1, events.killFocus);
    EXPECT_EQ(1, events.setText);
    EXPECT_EQ(2, events.change);
    EXPECT_EQ(1, Changes());
    EXPECT_EQ(1, KillFocuses()); // the platform's own
    EXPECT_EQ(0u, edit.GetRuntimeBits() & QNE_RUNTIME_MOUSE_ON_EDIT);

    // Every notification also sends EN_KILLFOCUS when asked.
    edit.InitFlags(QNE_SEND_KILLFOCUS_ON_CHANGE, QNE_XFLG_COMBINEFLAGS);
    Forget();
    edit.SetFocus();
    PumpLayer();
    EXPECT_EQ(1, KillFocuses());
    Forget();
    other.SetFocus();
    PumpLayer();
    // One comes from the platform for the loss of focus, the other from the notification; gaining
    // the focus above had only the latter.
    EXPECT_EQ(2, KillFocuses());
}

TEST_F(EditNotify, SettingValuesAndTypingReachListenersAndTheDialog)
{
    const struct
    {
        const char* what;
        DWORD flags;
        double value;
        bool notify;
        // The row with messages disabled shows how a notification reaches the listeners: one call
        // for the text change and one made directly make 2. The third call of the first row needs
        // the dialog, which here gets nothing to reflect.
        int changes, listenerChanges, killFocuses;
    } cases[] = {
        {"a new value, notified", 0, 6.0, true, 2, 3, 0},
        {"the same value: the notification is dropped", 0, 5.0, true, 1, 1, 0},
        {"a new value, not notified", 0, 7.0, false, 1, 1, 0},
        {"messages disabled: the listeners still hear", QNE_DISABLE_MESSAGES, 6.0, true, 0, 2, 0},
        {"EN_KILLFOCUS with each notification", QNE_SEND_KILLFOCUS_ON_CHANGE, 6.0, true, 2, 3, 1},
    };
    for (const auto& c : cases)
    {
        edit.InitFlags(QNE_FLOAT_EDIT | c.flags, 0);
        // Every row starts from a stored 5.0, which is what makes the second row a repeat of the
        // same value.
        edit.SetEditValue(5.0, nullptr, false);
        Forget();
        edit.SetEditValue(c.value, nullptr, c.notify);
        EXPECT_EQ(c.changes, Changes()) << c.what;
        EXPECT_EQ(c.listenerChanges, events.change) << c.what;
        EXPECT_EQ(c.killFocuses, KillFocuses()) << c.what;
    }

    edit.InitFlags(QNE_FLOAT_EDIT, 0);
    edit.SetFocus();
    PumpLayer();
    Forget();
    Type(edit.m_hWnd, "7");
    // A typed character is a text change without a notification, so both sides count 1.
    EXPECT_EQ(1, Changes());
    EXPECT_EQ(1, events.change);
    edit.InitFlags(QNE_DISABLE_MESSAGES, QNE_XFLG_COMBINEFLAGS);
    Forget();
    Type(edit.m_hWnd, "8");
    EXPECT_EQ(0, Changes());
    EXPECT_EQ(1, events.change);
}

TEST_F(EditNotify, AListenerThatChangesTheValueHearsNoNestedCallback)
{
    edit.InitFlags(QNE_FLOAT_EDIT, 0);
    edit.SetEditValue(1.0, nullptr, false);
    int depth = 0, nested = 0;
    // `depth` is above 0 while the callback runs, so a second entry from inside SetEditValue would
    // raise `nested`.
    events.onChange = [&] {
        if (depth > 0)
            ++nested;
        ++depth;
        // The test against 9 ends the chain. The callback acts twice: first while the stored value
        // is still 1, then after the outer call has stored its 2.
        if (edit.GetCurrentValue() < 9.0)
            edit.SetEditValue(9.0, nullptr, true);
        --depth;
    };
    Forget();
    edit.SetEditValue(2.0, nullptr, true);
    EXPECT_EQ(0, nested);
    EXPECT_STREQ("9.00", TextOf(edit));
    EXPECT_EQ(9.0, edit.GetCurrentValue());
    // The dialog heard every change all the same: the outer text change, the listener's text change
    // and notification, then the outer notification, whose callback sets 9 once more (the outer
    // call stores its own value after it showed it) with a text change and a notification.
    EXPECT_EQ(6, Changes());
}

TEST_F(EditNotify, TheTimerGathersABurstOfChangesIntoOneNotification)
{
    edit.InitFlags(QNE_FLOAT_EDIT | QNE_USE_TIMER_FOR_UPDATES, 0);
    edit.SetEditValue(5.0, nullptr, false);
    edit.SetFocus();
    // The focus notification has to be delivered first, or its tick would be taken for that of the
    // burst.
    EXPECT_TRUE(PumpLayerUntil([&] { return edit.ticks == 1; })); // the focus notification
    Forget();
    edit.ticks = 0;
    for (int notch = 0; notch < 3; ++notch)
        edit.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(100, 100));
    EXPECT_STREQ("8.00", TextOf(edit));
    EXPECT_EQ(3, Changes()); // the text changes
    // SendMessage does not run the message loop, so no timer message can get between the three
    // notches.
    EXPECT_EQ(0, edit.ticks);
    EXPECT_TRUE(PumpLayerUntil([&] { return Changes() == 4; }));
    // Pumps on after the fourth change to show that neither a second tick nor a fifth change
    // follows.
    EXPECT_FALSE(PumpLayerUntil([&] { return edit.ticks > 1 || Changes() > 4; }, 300));
    EXPECT_EQ(1, edit.ticks);
}

TEST_F(EditNotify, APlainEditWithTheTimerDeliversItsNotificationOnce)
{
    edit.InitFlags(QNE_STANDARD_EDIT | QNE_USE_TIMER_FOR_UPDATES, 0);
    edit.SetFocus();
    PumpLayer();
    Forget();
    PressKey(edit.m_hWnd, VK_UP);
    EXPECT_EQ(0, Changes());
    EXPECT_TRUE(PumpLayerUntil([&] { return Changes() == 1; }));
    EXPECT_FALSE(PumpLayerUntil([&] { return edit.ticks > 1; }, 300));
    // `ticks` was never reset here, so the count runs from the creation of the window and the
    // earlier gain of focus added no tick of its own.
    EXPECT_EQ(1, edit.ticks);
    EXPECT_EQ(2, events.change);
}

TEST_F(EditNotify, EnablingAndDestroyingAreTold)
{
    edit.EnableWindow(FALSE);
    EXPECT_EQ(1, events.enable);
    // `lastEnabled` starts at -1, so FALSE can only have come from the callback.
    EXPECT_EQ(FALSE, events.lastEnabled);
    edit.EnableWindow(TRUE);
    EXPECT_EQ(TRUE, events.lastEnabled);
    edit.InitFlags(QNE_FLOAT_EDIT | QNE_USE_TIMER_FOR_UPDATES, 0);
    edit.SetEditValue(3.0, nullptr, true); // a pending notification dies with the window
    edit.DestroyWindow();
    EXPECT_EQ(1, events.destroy);
    // Setting the value already reached the listeners through its text change. That count has to
    // go before the wait, which looks for a late notification.
    Forget();
    EXPECT_FALSE(PumpLayerUntil([&] { return events.change > 0; }, 150));
}
} // namespace
