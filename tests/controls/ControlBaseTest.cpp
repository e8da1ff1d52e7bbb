// The control base without a window: fresh defaults, the notify-id rule, the one state notification
// after the store, the setters that store nothing, and a control without its data block.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <vector>

#include "QNPropertyChangedListener.h"
#include "QN_ControlBase.h"
#include "detail/QNControlHooks.h"

namespace
{
// Records every notification and what State reads while it is told.
class StateRecorder : public CQNPropertyChangedListener
{
  public:
    // Only a reference is kept, so the control must outlive the recorder.
    explicit StateRecorder(CQN_ControlBase& control) : m_control(control) {}
    void OnPropertyChanged(CQN_Sender* sender, int propertyId) override
    {
        // State is read back inside the callback, which shows whether the new value was stored
        // before the listener was told. The sender's fields are copied, so no record depends on
        // the sender object later.
        calls.push_back({sender->m_pSender, sender->m_nCtrlID, propertyId, m_control.State.Get()});
    }
    struct Call
    {
        void* sender;
        int id;
        int property;
        unsigned int stateSeen;
    };
    std::vector<Call> calls;

  private:
    CQN_ControlBase& m_control;
};

// Restores the data-block allocation however the test ends.
struct FailingDataAllocation
{
    // The failure must be switched on before the control is constructed, so an object of this type
    // has to be declared ahead of it.
    FailingDataAllocation() { qngui::controls::detail::FailControlDataAllocationForTesting(true); }
    ~FailingDataAllocation() { qngui::controls::detail::FailControlDataAllocationForTesting(false); }
};
} // namespace

TEST(ControlBase, AFreshControlHasTheDefaultsOfItsDataBlock)
{
    CQN_ControlBase control;
    // The unsigned form of -1, meaning that no id has been set.
    EXPECT_EQ(control.CtrlID.Get(), 0xFFFFFFFFu);
    EXPECT_EQ(control.GetNotifyCtrlID(), -1);
    EXPECT_EQ(control.State.Get(), QNSTATE_ENABLED);
    EXPECT_EQ(control.IsEnabled.Get(), 1);
    EXPECT_EQ(control.IsInitialized.Get(), 0);
    EXPECT_EQ(control.Visibility.Get(), eVisible);
    EXPECT_TRUE(control.IsVisualRepresentationValid.Get());
    EXPECT_EQ(control.Alpha.Get(), 255);
    // The setter test below expects this colour again after trying to change it.
    EXPECT_EQ(control.BackgroundColor.Get(), RGBAColor<short>(255, 0, 0, 255));
    EXPECT_EQ(control.TextColor.Get(), RGBAColor<short>(0, 0, 0, 255));
}

TEST(ControlBase, TheNotifyIdFollowsTheControlIdUntilSetExplicitly)
{
    CQN_ControlBase control;
    control.CtrlID = 7;
    EXPECT_EQ(control.GetNotifyCtrlID(), 7);
    control.CtrlID = 8;
    EXPECT_EQ(control.GetNotifyCtrlID(), 7) << "taken only while it is -1";

    CQN_ControlBase composite;
    // The notify id is set before the control id, so it is no longer -1 and the later 9 does not
    // replace it.
    composite.SetNotifyCtrlID(12);
    composite.CtrlID = 9;
    EXPECT_EQ(composite.GetNotifyCtrlID(), 12);
    EXPECT_EQ(composite.CtrlID.Get(), 9u);

    CQN_ControlBase unnamed;
    // There is no control id to copy yet, so the notify id stays -1 and the next id assigned is
    // still taken.
    unnamed.OnControlInitialized();
    EXPECT_EQ(unnamed.IsInitialized.Get(), 1);
    EXPECT_EQ(unnamed.GetNotifyCtrlID(), -1) << "the control id copied, even while it is -1";
    unnamed.CtrlID = 5;
    EXPECT_EQ(unnamed.GetNotifyCtrlID(), 5);

    CQN_ControlBase initialisedLater;
    initialisedLater.CtrlID = 3;
    // Back to -1 after the 3 had been taken over, so only OnControlInitialized can bring it back.
    initialisedLater.SetNotifyCtrlID(-1);
    initialisedLater.OnControlInitialized();
    EXPECT_EQ(initialisedLater.GetNotifyCtrlID(), 3);
}

TEST(ControlBase, SetStateNotifiesOnceAfterTheStoreAndOnlyOnAChange)
{
    CQN_ControlBase control;
    StateRecorder recorder(control);
    // The recorder is declared after the control and so is destroyed first; it is unregistered at
    // the end while both still exist.
    control.registerListener(&recorder, 0);

    // A fresh control is already in this state, so the assignment changes nothing.
    control.State = QNSTATE_ENABLED;
    EXPECT_TRUE(recorder.calls.empty()) << "the same state sends nothing";

    control.State = QNSTATE_ENABLED | QNSTATE_PRESSED;
    // Stops the test here if nothing was recorded, since the next lines index the first call.
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].property, QNPROPERTY_STATE);
    EXPECT_EQ(recorder.calls[0].stateSeen, QNSTATE_ENABLED | QNSTATE_PRESSED) << "the listener reads the new state";
    EXPECT_EQ(recorder.calls[0].sender, static_cast<void*>(&control));
    // Not the control's own id, which is still 0xFFFFFFFF; it equals the second argument of
    // registerListener.
    EXPECT_EQ(recorder.calls[0].id, 0);

    // Setters of the base other than State store silently.
    control.Flags = 0x30;
    control.Style = 0x40;
    control.Position = CQNPoint<int>(3, 4);
    control.TooltipText = CString("tip");
    // Still the one call from the state change.
    EXPECT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(control.Flags.Get(), 0x30u);
    EXPECT_EQ(control.Style.Get(), 0x40u);
    EXPECT_EQ(control.Position.Get(), CQNPoint<int>(3, 4));
    EXPECT_STREQ(control.TooltipText.Get(), "tip");
    control.unregisterListener(&recorder);
}

TEST(ControlBase, TheAppearanceSettersOfTheBaseStoreNothing)
{
    CQN_ControlBase control;
    // Each value assigned here differs from its default, so a setter that did store it would fail
    // a check below.
    control.Alpha = 10;
    control.Text = CString("words");
    control.BackgroundColor = RGBAColor<short>(1, 2, 3, 4);
    control.TextColor = RGBAColor<short>(5, 6, 7, 8);
    control.TextOffset = CQNRect<int>(1, 2, 3, 4);
    control.TextFormat = DT_CENTER;
    control.TextRotation = 90;
    // The same values a fresh control answers.
    EXPECT_EQ(control.Alpha.Get(), 255);
    EXPECT_STREQ(control.Text.Get(), "");
    EXPECT_EQ(control.BackgroundColor.Get(), RGBAColor<short>(255, 0, 0, 255));
    EXPECT_EQ(control.TextColor.Get(), RGBAColor<short>(0, 0, 0, 255));
    EXPECT_EQ(control.TextOffset.Get(), CQNRect<int>());
    EXPECT_EQ(control.TextFormat.Get(), 0u);
    EXPECT_EQ(control.TextRotation.Get(), 0);
}

TEST(ControlBase, WithoutItsDataBlockAControlAnswersFixedValuesAndStoresNothing)
{
    // Declared first, so it is in force when the control is constructed and is undone only after
    // the control is gone.
    FailingDataAllocation failing;
    CQN_ControlBase control;
    StateRecorder recorder(control);
    control.registerListener(&recorder, 0);

    control.CtrlID = 4;
    control.SetNotifyCtrlID(6);
    // Differs from the 0 read back below, yet neither a store nor a notification may follow.
    control.State = 0x7;
    control.Flags = 1;
    control.Size = CQNSize<int>(5, 6);
    control.TooltipText = CString("x");
    control.OnControlInitialized();

    EXPECT_EQ(control.CtrlID.Get(), 0xFFFFFFFFu);
    EXPECT_EQ(control.GetNotifyCtrlID(), -1);
    // Without the block IsEnabled and State do not go together: this answers 1 while State reads
    // 0, without the enabled bit.
    EXPECT_EQ(control.IsEnabled.Get(), 1);
    // A control with its block answers 0 until it has been initialised.
    EXPECT_EQ(control.IsInitialized.Get(), 1);
    EXPECT_EQ(control.State.Get(), 0u);
    EXPECT_EQ(control.Flags.Get(), 0u);
    EXPECT_EQ(control.Size.Get(), CQNSize<int>());
    EXPECT_STREQ(control.TooltipText.Get(), "");
    EXPECT_TRUE(recorder.calls.empty()) << "setState without a block sends nothing";
    control.unregisterListener(&recorder);
}

TEST(ControlBase, InvalidateCtrlRedrawsOnlyAWindowWithAHandle)
{
    // Not a window at all, and a window object without a handle: nothing happens, nothing breaks.
    CQN_ControlBase plain;
    plain.InvalidateCtrl(0);

    struct WindowControl : CWnd, CQN_ControlBase
    {
        int paints = 0;
        // Counts the message and still passes it on: CWnd's handling validates the window, and
        // without that WM_PAINT would keep coming back.
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_PAINT)
                ++paints;
            return CWnd::WindowProc(message, wParam, lParam);
        }
    };
    WindowControl control;
    // The window object exists but has no handle yet.
    control.InvalidateCtrl(0);
    ASSERT_TRUE(control.CreateEx(0, AfxGetDefaultWndClass(), "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 20, 20), nullptr, 0));
    // Gets the first paint of the new window done, so it is not counted as the one InvalidateCtrl
    // causes.
    UpdateWindow(control.m_hWnd);
    const int before = control.paints;
    control.InvalidateCtrl(0);
    EXPECT_EQ(control.paints, before + 1) << "painted at once, without pumping";
    // Closed while the object is still a complete WindowControl, so the last messages reach its
    // own WindowProc.
    control.DestroyWindow();
}
