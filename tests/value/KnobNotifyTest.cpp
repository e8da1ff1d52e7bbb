// What the knob tells: the knob messages to its notify window (sent or posted, with which position),
// nothing to a notify window that is gone, its listeners by mask with nested calls dropped, and
// handlers that survive a knob deleted from a notification.
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "KnobTestSupport.h"
#include "QnTestWindow.h"

using namespace knobtest;

namespace
{
constexpr UINT kKnobNotifyId = 1001;

struct NotifyRig
{
    explicit NotifyRig(long position = 50) : knob(new CQN_Knob())
    {
        EXPECT_TRUE(MakeKnob(*knob, &parent, CRect(10, 10, 50, 50), 0, 100, 50, position, kKnobNotifyId));
        knob->registerListener(&listener, 0);
        parent.Take();
    }

    KnobParent parent;
    std::unique_ptr<CQN_Knob> knob;
    KnobRecorder listener;
};

// The usual gestures in a row: press, drag, release, right press and release, double click, wheel.
void Gestures(CQN_Knob& knob)
{
    Press(knob, POINT{30, 20});
    Move(knob, POINT{33, 18});
    Release(knob, POINT{33, 18});
    knob.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    knob.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    DoubleClick(knob, POINT{25, 20});
    knob.SendMessage(QNWM_MOUSEWHEEL_REFLECT, 120, 0);
}
} // namespace

TEST(KnobNotify, MessagesCarryTheIdAndTheRightPosition)
{
    NotifyRig rig;
    Gestures(*rig.knob);
    // Press posts the position before its step, the move the one after, the release nothing, the
    // right press the current one; the double click's press 56 and its toggle 50; the wheel's step is
    // sent at once, before the posts are dispatched.
    const std::vector<Moved> expected = {{kKnobNotifyId, 60, true},  {kKnobNotifyId, 50, false}, {kKnobNotifyId, 56, false}, {kKnobNotifyId, 56, false},
                                         {kKnobNotifyId, 56, false}, {kKnobNotifyId, 50, false}};
    EXPECT_EQ(rig.parent.Take(), expected);
    EXPECT_EQ(rig.knob->GetKnobPos(), 60);
}

TEST(KnobNotify, NothingGoesToANotifyWindowThatIsGone)
{
    KnobParent parent;
    auto notify = std::make_unique<KnobParent>();
    CQN_Knob knob;
    ASSERT_TRUE(knob.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(10, 10, 50, 50), &parent, kKnobNotifyId));
    knob.Init(kKnobNotifyId, 100, 50, static_cast<long>(RGB(0, 0, 0)), 50, notify.get(), 0, 1);
    knob.Step(1);
    EXPECT_EQ(notify->Take(), (std::vector<Moved>{{kKnobNotifyId, 51, true}}));
    // The host deletes its window object first: the knob keeps working and tells nobody.
    notify.reset();
    Gestures(knob);
    knob.Step(1);
    EXPECT_EQ(knob.GetKnobPos(), 61);
    EXPECT_TRUE(parent.Take().empty()) << "the parent is not the notify window";
}

TEST(KnobNotify, ListenersHearWhatTheirMaskSelects)
{
    using A = CQN_KnobListenerAccu;
    struct Case
    {
        const char* name;
        long mask;
        std::vector<std::string> calls;
    };
    // The double click's toggle and the wheel call no listener; every left release does.
    const std::vector<std::string> all = {"lButtonDown 1001", "positionChanged 1001 56", "lButtonUp 1001",
                                          "rButtonDown 1001", "rButtonUp 1001",         "lButtonDown 1001",
                                          "lButtonUp 1001",   "lButtonUp 1001"};
    const Case cases[] = {
        {"everything", 0, all},
        {"moves", A::MaskPositionChanged, {"positionChanged 1001 56"}},
        {"right button", A::MaskRButtonDown | A::MaskRButtonUp, {"rButtonDown 1001", "rButtonUp 1001"}},
        {"left presses", A::MaskLButtonDown, {"lButtonDown 1001", "lButtonDown 1001"}},
        {"left releases", A::MaskLButtonUp, {"lButtonUp 1001", "lButtonUp 1001", "lButtonUp 1001"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NotifyRig rig;
        KnobRecorder masked;
        rig.knob->registerListener(&masked, c.mask);
        Gestures(*rig.knob);
        EXPECT_EQ(masked.calls, c.calls);
        EXPECT_EQ(rig.listener.calls, all) << "the other listener hears everything";
    }
}

TEST(KnobNotify, ANotificationStartedInsideAnotherIsDropped)
{
    NotifyRig rig;
    bool nested = false;
    rig.listener.during = [&] {
        if (nested)
            return;
        nested = true;
        // A listener that clicks the knob again from inside its callback.
        rig.knob->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    };
    Press(*rig.knob, POINT{30, 20});
    EXPECT_EQ(rig.listener.calls, (std::vector<std::string>{"lButtonDown 1001"}));
    rig.listener.during = nullptr;
    Release(*rig.knob, POINT{30, 20});
    EXPECT_EQ(rig.listener.calls.back(), "lButtonUp 1001") << "the next one is heard again";
    // The window message of the nested press still went out.
    EXPECT_EQ(rig.parent.Take(), (std::vector<Moved>{{kKnobNotifyId, 50, false}, {kKnobNotifyId, 50, false}}));
}

TEST(KnobNotify, AKnobDeletedFromANotificationIsNotTouchedAfterwards)
{
    struct Case
    {
        const char* name;
        bool byListener;
        bool pressFirst;
        std::function<void(CQN_Knob&)> act;
    };
    const Case cases[] = {
        {"listener, left press", true, false, [](CQN_Knob& k) { Press(k, POINT{30, 20}); }},
        {"listener, drag move", true, true, [](CQN_Knob& k) { Move(k, POINT{35, 15}); }},
        {"listener, right press", true, false, [](CQN_Knob& k) { k.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, 0); }},
        {"listener, release", true, false, [](CQN_Knob& k) { Release(k, POINT{30, 20}); }},
        {"notify window, wheel step", false, false,
         [](CQN_Knob& k) { k.SendMessage(QNWM_MOUSEWHEEL_REFLECT, 120, 0); }},
        {"notify window, Step", false, false, [](CQN_Knob& k) { k.Step(-1); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NotifyRig rig;
        if (c.pressFirst)
            Press(*rig.knob, POINT{30, 20});
        const HWND window = rig.knob->m_hWnd;
        auto destroy = [&] { rig.knob.reset(); };
        if (c.byListener)
            rig.listener.during = destroy;
        else
            rig.parent.onMoved = [&](const Moved& m) {
                if (m.sent)
                    destroy();
            };
        c.act(*rig.knob);
        EXPECT_FALSE(rig.knob) << "deleted";
        EXPECT_FALSE(::IsWindow(window));
        rig.listener.during = nullptr;
        rig.parent.onMoved = nullptr;
        rig.parent.Take();
    }
}
