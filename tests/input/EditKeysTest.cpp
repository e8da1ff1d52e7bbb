// The edit field's value keys, Return and Escape, and temporary fields, with keys posted and
// pumped through the layer as a host's message loop does.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>

#include "EditTestSupport.h"
#include "QNGUIUtils.h"

namespace
{
using namespace edittest;

// Records whether the edit ate the last key before dispatch.
class CountingEdit : public CQN_Edit
{
  public:
    // Only WM_KEYDOWN is counted, so one key press adds exactly one to one of the two counters,
    // whatever characters or key releases follow.
    int keysEaten = 0;
    int keysPassed = 0;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // Taken before the base class handles the message, so nothing done to the message there
        // can change the count.
        const bool keyDown = pMsg->message == WM_KEYDOWN;
        const BOOL eaten = CQN_Edit::PreTranslateMessage(pMsg);
        if (keyDown)
            ++(eaten ? keysEaten : keysPassed);
        return eaten;
    }
};

class EditKeys : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(edit.Create(kEditStyle, CRect(10, 10, 130, 34), &host, kEditId));
        ASSERT_TRUE(other.Create(kEditStyle, CRect(10, 60, 130, 84), &host, kEditId + 1));
        // The listener and the host count separately: events holds what the edit tells its
        // listeners, host what reaches the parent as notification codes.
        edit.CQN_EditListenerAccu::registerListener(&events, 0);
    }

    HostDialog host;
    CountingEdit edit;
    CEdit other;
    EditEvents events;
};

TEST_F(EditKeys, ValueKeysChangeTheTextNotifyAndAreEatenAsTheirRowsSay)
{
    const DWORD numeric = QNE_FLOAT_EDIT | QNE_NOTIFY_ENTER;
    const struct
    {
        const char* what;
        DWORD flags;
        // A bit set of the keys the edit may act on. 0xFD differs from 0xFF only in the bit for
        // Escape, which is why Escape passes through in one row and is eaten in the other.
        DWORD handledKeys;
        UINT key;
        bool ctrl, shift;
        // QNE_NO_LIMIT leaves Ctrl+Home without a value to jump to, so the key goes on to the
        // edit. The big-step row raises the maximum to 100, because 15.00 would be cut to 10.00
        // otherwise.
        float maximum;
        // Each row starts from 5.00 with a step of 1. Up adds 1, with Ctrl it adds 10, and with
        // Shift it adds 0.1.
        const char* shown;
        bool eaten;
        // QNE_ACTION_KEY marks a key that the hook saw without notifying about it. QNE_ACTION_NONE
        // remains when the flags install no hook.
        long lastAction;
        int parentChanges; // EN_CHANGE of the text change, then that of the notification
        // A text change counts once here and once at the parent, a notification twice here and
        // once there. Up does both and gives 3 and 2, Return only notifies and gives 2 and 1, and
        // Up with notification switched off gives 1 and 1.
        int listenerChanges;
    } cases[] = {
        {"Up", numeric, 0xFD, VK_UP, false, false, 10, "6.00", true, QNE_ACTION_UP, 2, 3},
        {"Down", numeric, 0xFD, VK_DOWN, false, false, 10, "4.00", true, QNE_ACTION_DOWN, 2, 3},
        {"Page Up, clamped", numeric, 0xFD, VK_PRIOR, false, false, 10, "10.00", true, QNE_ACTION_PAGE, 2, 3},
        {"Page Down, clamped", numeric, 0xFD, VK_NEXT, false, false, 10, "0.00", true, QNE_ACTION_PAGE, 2, 3},
        {"Ctrl+Up: the big step", numeric, 0xFD, VK_UP, true, false, 100, "15.00", true, QNE_ACTION_UP, 2, 3},
        {"Shift+Up: the small step", numeric, 0xFD, VK_UP, false, true, 10, "5.10", true, QNE_ACTION_UP, 2, 3},
        {"Shift ignored", numeric | QNE_DONT_HANDLE_SHIFT, 0xFD, VK_UP, false, true, 10, "6.00", true, QNE_ACTION_UP,
         2, 3},
        {"Ctrl+Home: the maximum", numeric, 0xFD, VK_HOME, true, false, 10, "10.00", true, QNE_ACTION_PAGE, 2, 3},
        {"Ctrl+End: the minimum", numeric, 0xFD, VK_END, true, false, 10, "0.00", true, QNE_ACTION_PAGE, 2, 3},
        {"Home without Ctrl", numeric, 0xFD, VK_HOME, false, false, 10, "5.00", false, QNE_ACTION_KEY, 0, 0},
        {"Ctrl+Home without upper limit", numeric, 0xFD, VK_HOME, true, false, QNE_NO_LIMIT, "5.00", false,
         QNE_ACTION_KEY, 0, 0},
        {"Escape is no value key by default", numeric, 0xFD, VK_ESCAPE, false, false, 10, "5.00", false,
         QNE_ACTION_KEY, 0, 0},
        {"Escape once handled", numeric, 0xFF, VK_ESCAPE, false, false, 10, "5.00", true, QNE_ACTION_ESCAPE, 1, 2},
        {"Return", numeric, 0xFD, VK_RETURN, false, false, 10, "5.00", true, QNE_ACTION_RETURN, 1, 2},
        {"Up without notification also reaches the edit", numeric | QNE_NO_NOTIFY_UP_DOWN, 0xFD, VK_UP, false, false,
         10, "6.00", false, QNE_ACTION_KEY, 1, 1},
        {"Up not handled", numeric, 0xFD & ~QNE_KEY_UP, VK_UP, false, false, 10, "5.00", false, QNE_ACTION_KEY, 0, 0},
        {"a plain edit still notifies Up", QNE_STANDARD_EDIT, 0xFD, VK_UP, false, false, 10, "5.00", true,
         QNE_ACTION_UP, 1, 2},
        {"a plain edit still notifies Page Down", QNE_STANDARD_EDIT, 0xFD, VK_NEXT, false, false, 10, "5.00", true,
         QNE_ACTION_PAGE, 1, 2},
        {"no hook at all", 0, 0xFD, VK_UP, false, false, 10, "5.00", false, QNE_ACTION_NONE, 0, 0},
    };
    for (const auto& c : cases)
    {
        // Without QNE_XFLG_COMBINEFLAGS the flags are replaced, so nothing of the previous row
        // carries over.
        edit.InitFlags(c.flags, 0);
        edit.HandleKeys(c.handledKeys);
        edit.SetMin(0);
        edit.SetMax(c.maximum);
        edit.SetSteps(1);
        edit.SetEditValue(5.0, nullptr, false);
        edit.SetFocus();
        PumpLayer();
        // Setting the value and the focus can leave traces of their own. The counters and the last
        // action are cleared only after pumping, so that the checks see the one key press alone.
        edit.ResetLastAction();
        edit.keysEaten = edit.keysPassed = 0;
        host.Clear();
        events.Reset();
        {
            // The object lives only in this block, which confines Ctrl and Shift to the key press
            // and keeps them out of the next row.
            const Modifiers modifiers(c.ctrl, c.shift);
            PressKey(edit.m_hWnd, c.key);
        }
        EXPECT_STREQ(c.shown, TextOf(edit)) << c.what;
        EXPECT_EQ(c.eaten ? 1 : 0, edit.keysEaten) << c.what;
        EXPECT_EQ(c.eaten ? 0 : 1, edit.keysPassed) << c.what;
        EXPECT_EQ(c.lastAction, edit.LastAction()) << c.what;
        EXPECT_EQ(c.parentChanges, host.Count(kEditId, EN_CHANGE)) << c.what;
        EXPECT_EQ(c.listenerChanges, events.change) << c.what;
    }
}

TEST_F(EditKeys, ReturnAndEscapeMarkTheFlagsAndCtrlHomeLeavesTheValue)
{
    edit.SetMax(10);
    edit.SetEditValue(5.0, nullptr, false);
    // Escape has to be added to the handled keys, or it would pass through and leave no mark.
    edit.HandleKeys(0xFF);
    edit.SetFocus();
    PumpLayer();
    PressKey(edit.m_hWnd, VK_RETURN);
    EXPECT_NE(0u, edit.GetEditFlags() & QNE_ENTER_PRESSED);
    EXPECT_EQ(0u, edit.GetEditFlags() & QNE_ESCAPE_PRESSED);
    PressKey(edit.m_hWnd, VK_ESCAPE);
    EXPECT_NE(0u, edit.GetEditFlags() & QNE_ESCAPE_PRESSED);
    // Combining keeps the marks; only a replaced word drops them.
    edit.InitFlags(QNE_LIKE_STATIC, QNE_XFLG_COMBINEFLAGS);
    EXPECT_NE(0u, edit.GetEditFlags() & QNE_ENTER_PRESSED);
    edit.InitFlags(QNE_FLOAT_EDIT | QNE_NOTIFY_ENTER, 0);
    EXPECT_EQ(0u, edit.GetEditFlags() & (QNE_ENTER_PRESSED | QNE_ESCAPE_PRESSED));

    {
        const Modifiers ctrl(true, false);
        PressKey(edit.m_hWnd, VK_HOME);
    }
    EXPECT_STREQ("10.00", TextOf(edit));
    // The key writes the maximum into the text, and GetEditValue reads it from there.
    // GetCurrentValue still gives the 5.0 set at the start.
    EXPECT_EQ(5.0, edit.GetCurrentValue());
    EXPECT_EQ(10.0, edit.GetEditValue());
}

// The library flag that makes every edit notify on Return reaches fields whose own flags do not ask:
// the field takes the key and tells its parent, where otherwise the dialog would take it as OK.
TEST_F(EditKeys, TheLibraryFlagMakesEveryEditNotifyItsParentOnReturn)
{
    // These flags are shared by the whole process, so the old word is kept to be put back in each
    // round.
    const DWORD libraryFlags = CQNGUIUtils::QNGUIFlags();
    for (const bool notifyEnter : {false, true})
    {
        CQNGUIUtils::QNGUIFlags(notifyEnter ? libraryFlags | QNGUI_LIBFLAG_EDITNOTIFYENTER
                                            : libraryFlags & ~DWORD(QNGUI_LIBFLAG_EDITNOTIFYENTER));
        edit.InitFlags(QNE_FLOAT_EDIT, 0);
        // Put back before the key is pressed. The field must have taken the library flag over in
        // InitFlags, and the check below finds it among the field's own flags.
        CQNGUIUtils::QNGUIFlags(libraryFlags);
        EXPECT_EQ(notifyEnter, (edit.GetEditFlags() & QNE_NOTIFY_ENTER) != 0);
        edit.SetFocus();
        PumpLayer();
        host.Clear();
        events.Reset();
        PressKey(edit.m_hWnd, VK_RETURN);
        EXPECT_EQ(notifyEnter, events.change > 0) << notifyEnter;
        EXPECT_EQ(notifyEnter, host.Count(kEditId, EN_CHANGE) > 0) << notifyEnter;
        // A Return that the field leaves alone reaches the dialog's own key handling, which turns
        // it into one IDOK command.
        EXPECT_EQ(notifyEnter ? 0 : 1, host.Count(IDOK, 0)) << notifyEnter;
    }
}

TEST_F(EditKeys, ReturnWithTheTimerNotifiesAtOnceAndCanGiveTheFocusToTheParent)
{
    edit.InitFlags(QNE_FLOAT_EDIT | QNE_NOTIFY_ENTER | QNE_USE_TIMER_FOR_UPDATES, 0);
    edit.SetMax(10);
    edit.SetEditValue(5.0, nullptr, false);
    edit.SetFocus();
    PumpLayer();
    PressKey(edit.m_hWnd, VK_UP); // arms the delayed notification
    // Up has already sent the EN_CHANGE of its text change. Without this the count of exactly one
    // below would include it.
    host.Clear();
    PressKey(edit.m_hWnd, VK_RETURN);
    EXPECT_EQ(1, host.Count(kEditId, EN_CHANGE));
    // The pending notification was dropped: no tick brings another one.
    EXPECT_FALSE(PumpLayerUntil([&] { return host.Count(kEditId, EN_CHANGE) > 1; }, 300));

    // Combined with the earlier flags, so the field still notifies on Return and now gives up the
    // focus as well.
    edit.InitFlags(QNE_LOSE_FOCUS_ON_ENTER, QNE_XFLG_COMBINEFLAGS);
    host.Clear();
    events.Reset();
    PressKey(edit.m_hWnd, VK_RETURN);
    // The focus went to the dialog (which hands it on to the control it remembers).
    EXPECT_EQ(1, events.killFocus);
    EXPECT_GE(host.Count(kEditId, EN_CHANGE), 1);
}

TEST_F(EditKeys, ATemporaryFieldEndsOnReturnLineFeedAndFocusLossAndCanBeAttachedAgain)
{
    const struct
    {
        const char* what;
        DWORD flags;
        int ending; // 0 Return, 1 line feed, 2 focus loss
    } cases[] = {
        {"Return eaten by the value-key hook", QNE_FLG_TEMPEDIT | QNE_FLOAT_EDIT | QNE_NOTIFY_ENTER, 0},
        {"a line feed", QNE_FLG_TEMPEDIT, 1},
        {"a line feed in a numeric field", QNE_FLG_TEMPEDIT | QNE_FLOAT_EDIT, 1},
        {"focus loss", QNE_FLG_TEMPEDIT | QNE_FLOAT_EDIT, 2},
        {"focus loss of a plain field", QNE_FLG_TEMPEDIT, 2},
    };
    // The fixture has already created this window. MFC needs the object detached before Create can
    // be called on it again, and each round below relies on its field having ended by itself.
    edit.DestroyWindow();
    for (const auto& c : cases)
    {
        ASSERT_TRUE(edit.Create(kEditStyle, CRect(10, 10, 130, 34), &host, kEditId)) << c.what;
        edit.InitFlags(c.flags, 0);
        edit.SetFocus();
        PumpLayer();
        events.Reset();
        if (c.ending == 0)
            PressKey(edit.m_hWnd, VK_RETURN);
        else if (c.ending == 1)
            Type(edit.m_hWnd, "\n");
        else
        {
            other.SetFocus();
            PumpLayer();
        }
        EXPECT_EQ(nullptr, edit.m_hWnd) << c.what;
        EXPECT_EQ(1, events.destroy) << c.what;
        // An ending field reports its destruction once and no loss of focus, even when the lost
        // focus is what ended it.
        EXPECT_EQ(0, events.killFocus) << c.what;
    }
    // A field that is not temporary stays.
    ASSERT_TRUE(edit.Create(kEditStyle, CRect(10, 10, 130, 34), &host, kEditId));
    // The same flags without QNE_FLG_TEMPEDIT: neither Return nor a line feed may end the field.
    edit.InitFlags(QNE_FLOAT_EDIT | QNE_NOTIFY_ENTER, 0);
    edit.SetFocus();
    PumpLayer();
    PressKey(edit.m_hWnd, VK_RETURN);
    Type(edit.m_hWnd, "\n");
    EXPECT_NE(nullptr, edit.m_hWnd);
}

TEST_F(EditKeys, ADestroyingWindowThatLosesTheFocusEndsOnce)
{
    edit.InitFlags(QNE_FLG_TEMPEDIT | QNE_FLOAT_EDIT, 0);
    edit.SetFocus();
    PumpLayer();
    events.Reset();
    // Destroying a window that has the focus makes Windows take the focus away in the middle of
    // it. For a temporary field that is itself a reason to end, so the listener must still hear of
    // only one destruction.
    EXPECT_TRUE(::DestroyWindow(edit.m_hWnd));
    EXPECT_EQ(nullptr, edit.m_hWnd);
    EXPECT_EQ(1, events.destroy);
}

TEST_F(EditKeys, AListenerThatDeletesTheEditOnReturnEndsTheHandling)
{
    // Allocated on the heap because the listener deletes it. A member or a local object would be
    // destroyed a second time.
    auto* owned = new CQN_Edit;
    ASSERT_TRUE(owned->Create(kEditStyle, CRect(10, 100, 130, 124), &host, kEditId + 2));
    EditEvents deleting;
    // The edit is deleted from inside its own notification, so after this call returns the key
    // handling must not touch the object again. Clearing the pointer lets the test see that it
    // ran.
    deleting.onChange = [&] {
        delete owned;
        owned = nullptr;
    };
    owned->CQN_EditListenerAccu::registerListener(&deleting, 0);
    owned->InitFlags(QNE_NOTIFY_ENTER, 0);
    // The handle is copied now, because the object can no longer be asked for it after the key
    // press.
    const HWND window = owned->m_hWnd;
    owned->SetFocus();
    PumpLayer();
    // Taking the focus must not have set off the notification already, or the Return below would
    // go to a window that is gone.
    ASSERT_NE(nullptr, owned);
    PressKey(window, VK_RETURN);
    EXPECT_EQ(nullptr, owned);
    EXPECT_FALSE(::IsWindow(window));
}
} // namespace
