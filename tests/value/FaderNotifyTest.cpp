// What a fader tells: the scroll messages and listener calls of every notification (orientation,
// forced vertical messages, sent or posted, none, no parent), the listener masks, the answers of the
// three questions and the rule against re-entry, the property changes of its setters, the value and
// range operations that decide whether to notify, and the trackbar messages.
#include <windows.h>

#include <afxwin.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "QNPropertyChangedListener.h"
#include "ValueTestSupport.h"

using valuetest::Message;
using valuetest::RecordingListener;
using valuetest::RecordingParent;

namespace
{
// Given both to the child window and to Init, so the two agree on the fader's id.
constexpr UINT kFaderNotifyId = 1001;

// Keeps the ids in the order of their announcement, so a test can check the sequence as well as
// the set.
class PropertyIds : public CQNPropertyChangedListener
{
  public:
    void OnPropertyChanged(CQN_Sender*, int propertyId) override { ids.push_back(propertyId); }
    std::vector<int> ids;
};
} // namespace

TEST(FaderNotification, EveryWayOfNotifyingReachesParentAndListenersAsFlagged)
{
    // Five yes-or-no switches make 32 combinations, one bit of the counter for each.
    for (int bits = 0; bits < 32; ++bits)
    {
        const bool horizontal = bits & 1, alwaysVertical = bits & 2, send = bits & 4, disabled = bits & 8,
                   withParent = bits & 16;
        const DWORD flags = (horizontal ? QNF_HORIZONTAL : 0) | (alwaysVertical ? QNF_ALWAYS_VSCROLL : 0) |
                            (send ? QNF_SEND_MESSAGES : 0) | (disabled ? QNF_DISABLE_MESSAGES : 0);
        SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << flags << (withParent ? " with" : " without")
                                        << " a parent");
        RecordingParent parent;
        CQN_Fader fader;
        ASSERT_TRUE(
            fader.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(10, 10, 210, 30), &parent, kFaderNotifyId));
        // Without a parent here the fader's window is still a child of `parent`. The pointer given
        // to Init decides who is notified, not the window's own parent.
        fader.Init(kFaderNotifyId, 100, 0, 0, withParent ? &parent : nullptr, flags, 0, 1);
        // Widened from 0..100 so that the values below are not clamped before they reach the
        // message.
        fader.SetRange(-100, 100000, 0);
        RecordingListener listener;
        fader.registerListener(&listener, 0);
        qntest::PumpMessages(0);
        parent.Clear();

        // Beyond 65535 and below 0 the message carries the low 16 bits, the listeners the value.
        for (long value : {70000L, -5L, 300L})
        {
            // The 1 asks for a notification; other tests pass 0 to set a value silently.
            fader.SetThumbPos(value, 1, 0);
            // Counted before pumping. A sent message is already there, while a posted one shows up
            // only after the pump, which is how the two are told apart.
            const size_t before = parent.Scrolls().size();
            qntest::PumpMessages(0);
            const std::vector<Message> scrolls = parent.Scrolls();
            if (!withParent)
            {
                EXPECT_TRUE(scrolls.empty());
                EXPECT_TRUE(listener.calls.empty()) << "no parent: nothing at all";
                continue;
            }
            ASSERT_FALSE(listener.values.empty());
            EXPECT_EQ(listener.values.back(), value);
            // A horizontal fader reports vertically too when QNF_ALWAYS_VSCROLL is set; a vertical
            // one does so in any case. Listeners get the same direction as the message.
            const bool vertical = !horizontal || alwaysVertical;
            EXPECT_EQ(listener.calls.back(), "valueChanged " + std::to_string(value) + (vertical ? " v" : " h"));
            // The fader has several base classes, whose addresses may differ. Listeners get the
            // address of its CWnd part, so the comparison has to go through that cast.
            EXPECT_EQ(listener.lastSender, static_cast<void*>(static_cast<CWnd*>(&fader)));
            // The flag stops the messages to the parent alone. The listener checks above have
            // already run for this case.
            if (disabled)
            {
                EXPECT_TRUE(scrolls.empty());
                continue;
            }
            ASSERT_EQ(scrolls.size(), 1u);
            EXPECT_EQ(before, send ? 1u : 0u) << "sent at once, or posted";
            const Message& m = scrolls.back();
            EXPECT_EQ(m.message, UINT(vertical ? WM_VSCROLL : WM_HSCROLL));
            EXPECT_EQ(LOWORD(m.wParam), SB_THUMBPOSITION);
            // 70000 arrives as 4464 and -5 as 65531. A parent that needs the full value has to ask
            // the fader, whose window handle is in lParam.
            EXPECT_EQ(HIWORD(m.wParam), WORD(value & 0xFFFF));
            EXPECT_EQ(reinterpret_cast<HWND>(m.lParam), fader.m_hWnd);
            parent.Clear();
        }
    }
}

// The fader lives in one window and reports to another that is destroyed first. Notifying must
// notice that the target is gone, skip the message and still call the listeners.
TEST(FaderNotification, AParentWindowThatIsGoneGetsNothingButListenersStillHear)
{
    RecordingParent home;
    CQN_Fader fader;
    RecordingListener listener;
    ASSERT_TRUE(fader.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(0, 0, 100, 20), &home, kFaderNotifyId));
    {
        // The scroll messages go to another window, which its host deletes first.
        RecordingParent target;
        fader.Init(kFaderNotifyId, 100, 0, 0, &target, QNF_HORIZONTAL | QNF_SEND_MESSAGES, 0, 1);
        fader.registerListener(&listener, 0);
        fader.SetThumbPos(10, 1, 0);
        // Sent at once because of QNF_SEND_MESSAGES, so no pump is needed before counting.
        EXPECT_EQ(target.Scrolls().size(), 1u);
    }
    fader.SetThumbPos(40, 1, 0);
    qntest::PumpMessages(0);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"valueChanged 10 h", "valueChanged 40 h"}));
    // The message for the lost target is not redirected to the window the fader sits in.
    EXPECT_TRUE(home.Scrolls().empty());
}

// Runs all ten notifications once per mask. The listener registered with one bit must hear exactly
// its own, and the one registered with 0 must hear all ten, since 0 stands for no restriction.
TEST(FaderListeners, MasksSelectTheNotifications)
{
    struct Event
    {
        long bit;
        // A plain function pointer, so the lambdas below cannot capture anything and get the
        // accumulator and sender passed in.
        void (*notify)(CQN_FaderListenerAccu&, CQN_Sender*);
    };
    const Event events[] = {
        {CQN_FaderListenerAccu::MaskValueChanged,
         [](CQN_FaderListenerAccu& a, CQN_Sender* s) { EXPECT_TRUE(a.NotifyValueChanged(s, 1, true)); }},
        {CQN_FaderListenerAccu::MaskRButtonUp,
         [](CQN_FaderListenerAccu& a, CQN_Sender* s) { EXPECT_TRUE(a.NotifyRButtonUp(s, 1, 2)); }},
        {CQN_FaderListenerAccu::MaskKeyDown,
         [](CQN_FaderListenerAccu& a, CQN_Sender* s) { EXPECT_TRUE(a.NotifyKeyDown(s, 1, 1, 0)); }},
        {CQN_FaderListenerAccu::MaskKeyUp,
         [](CQN_FaderListenerAccu& a, CQN_Sender* s) { EXPECT_TRUE(a.NotifyKeyUp(s, 1, 1, 0)); }},
        {CQN_FaderListenerAccu::MaskLButtonNotify,
         [](CQN_FaderListenerAccu& a, CQN_Sender* s) { EXPECT_TRUE(a.NotifyLButtonNotify(s, 1, 7)); }},
        {CQN_FaderListenerAccu::MaskPaintWithoutAlpha,
         [](CQN_FaderListenerAccu& a, CQN_Sender* s) {
             CRect area;
             bool painted = false;
             EXPECT_TRUE(a.NotifyPaintWithoutAlpha(s, nullptr, area, painted));
         }},
        {CQN_FaderListenerAccu::MaskPageRequest,
         [](CQN_FaderListenerAccu& a, CQN_Sender* s) {
             bool allowed = false;
             EXPECT_TRUE(a.NotifyPageRequest(s, 10, allowed));
         }},
        {CQN_FaderListenerAccu::MaskPaged,
         [](CQN_FaderListenerAccu& a, CQN_Sender* s) { EXPECT_TRUE(a.NotifyPaged(s, 10)); }},
        {CQN_FaderListenerAccu::MaskMouseWheel,
         [](CQN_FaderListenerAccu& a, CQN_Sender* s) {
             bool consumed = false;
             EXPECT_TRUE(a.NotifyMouseWheel(s, 120, nullptr, consumed));
         }},
        {CQN_FaderListenerAccu::MaskRButtonDown,
         [](CQN_FaderListenerAccu& a, CQN_Sender* s) { EXPECT_TRUE(a.NotifyRButtonDown(s, 1, 2)); }},
    };
    // Written out as numbers on purpose: renumbering the masks would pass every other check here
    // but change the meaning of masks kept as plain numbers.
    const long bits[] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x80, 0x100, 0x200};
    for (size_t i = 0; i < std::size(events); ++i)
    {
        EXPECT_EQ(events[i].bit, bits[i]);
        CQN_FaderListenerAccu accu;
        RecordingListener selective, everything;
        selective.consumesWheel = true; // a refusal would end the wheel's walk before the second
        accu.registerListener(&selective, events[i].bit);
        accu.registerListener(&everything, 0);
        CQN_Sender sender(&accu, 3);
        for (const Event& e : events)
            e.notify(accu, &sender);
        EXPECT_EQ(selective.calls.size(), 1u) << "mask 0x" << std::hex << events[i].bit;
        EXPECT_EQ(everything.calls.size(), std::size(events));
    }
}

TEST(FaderListeners, QuestionsAreAnsweredByTheirRulesAndNestedCallsGetBusyAnswers)
{
    struct Case
    {
        const char* name;
        std::vector<bool> answers; // of the listeners, in registration order
        bool expected;
        // How many listeners were reached before the walk ended.
        size_t asked;
    };
    CQN_Sender sender(nullptr, 0);
    CRect area;
    // Page requests: allowed unless one refuses; the first refusal ends the walk.
    const Case pages[] = {{"none", {}, true, 0},
                          {"yes", {true}, true, 1},
                          {"yes no", {true, false}, false, 2},
                          {"no yes", {false, true}, false, 1}};
    // The wheel: consumed only when some listener was asked and every one asked said so.
    const Case wheels[] = {{"none", {}, false, 0},
                           {"yes", {true}, true, 1},
                           {"no yes", {false, true}, false, 1},
                           {"yes yes", {true, true}, true, 2}};
    // Painting: the first that painted ends the walk.
    const Case paints[] = {
        {"none", {}, false, 0}, {"no", {false}, false, 1}, {"no yes no", {false, true, false}, true, 2}};
    enum Question
    {
        Page,
        Wheel,
        Paint
    };
    auto run = [&](Question q, const Case& c) {
        SCOPED_TRACE(c.name);
        CQN_FaderListenerAccu accu;
        // The accumulator is given plain pointers, so the listeners are held one by one on the
        // heap. Their addresses stay the same when the vector grows.
        std::vector<std::unique_ptr<RecordingListener>> listeners;
        for (bool answer : c.answers)
        {
            listeners.push_back(std::make_unique<RecordingListener>());
            // One answer is set for all three questions, so the same kind of case serves each of
            // them.
            listeners.back()->allowsPages = listeners.back()->consumesWheel = listeners.back()->paints = answer;
            accu.registerListener(listeners.back().get(), 0);
        }
        // Starts as the opposite of what is expected, so a call that leaves the answer untouched
        // fails the check.
        bool answer = !c.expected;
        const bool goesOn = q == Page    ? accu.NotifyPageRequest(&sender, -10, answer)
                            : q == Wheel ? accu.NotifyMouseWheel(&sender, 0xFF88, nullptr, answer)
                                         : accu.NotifyPaintWithoutAlpha(&sender, nullptr, area, answer);
        EXPECT_TRUE(goesOn);
        EXPECT_EQ(answer, c.expected);
        // Each listener records one call per question, so the sum shows where the walk stopped:
        // "no yes no" ends at the second and gives 2.
        size_t asked = 0;
        for (const auto& l : listeners)
            asked += l->calls.size();
        EXPECT_EQ(asked, c.asked);
    };
    for (const Case& c : pages)
        run(Page, c);
    for (const Case& c : wheels)
        run(Wheel, c);
    for (const Case& c : paints)
        run(Paint, c);

    // Inside any notification every further one is skipped and answers as if nobody objected.
    CQN_FaderListenerAccu accu;
    RecordingListener outer, refusing;
    refusing.allowsPages = false;
    refusing.consumesWheel = true;
    refusing.paints = true;
    // Registered first and for value changes alone, so its callback runs before the second
    // listener has been called.
    accu.registerListener(&outer, CQN_FaderListenerAccu::MaskValueChanged);
    accu.registerListener(&refusing, 0);
    std::vector<bool> nested;
    // Runs in the middle of NotifyValueChanged. The second listener would refuse the page, take
    // the wheel and paint, so the opposite answers prove that it was not asked.
    outer.during = [&] {
        bool answer = false;
        const bool pageGoesOn = accu.NotifyPageRequest(&sender, 1, answer);
        nested.push_back(answer);
        // The page question has just set the answer to true. The skipped wheel question therefore
        // has to write false itself and not merely leave the variable alone.
        const bool wheelGoesOn = accu.NotifyMouseWheel(&sender, 120, nullptr, answer);
        nested.push_back(answer);
        const bool paintGoesOn = accu.NotifyPaintWithoutAlpha(&sender, nullptr, area, answer);
        nested.push_back(answer);
        EXPECT_TRUE(pageGoesOn && wheelGoesOn && paintGoesOn && accu.NotifyPaged(&sender, 1));
    };
    EXPECT_TRUE(accu.NotifyValueChanged(&sender, 5, true));
    EXPECT_EQ(nested, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(refusing.calls, (std::vector<std::string>{"valueChanged 5 h"})) << "no nested call reached it";
}

// Setting 20 notifies the first listener, which sends a wheel from inside the call. Nobody can be
// asked at that point, so the wheel counts as not taken and steps the fader from 20 to 30.
TEST(FaderListeners, AWheelSentFromAValueListenerStillStepsTheFader)
{
    RecordingParent parent;
    CQN_Fader fader;
    ASSERT_TRUE(valuetest::MakeFader(fader, &parent, CRect(10, 10, 210, 30), QNF_HORIZONTAL, 100, 0, 10));
    RecordingListener wheelEater, nester;
    wheelEater.consumesWheel = true;
    fader.registerListener(&nester, CQN_FaderListenerAccu::MaskValueChanged);
    fader.registerListener(&wheelEater, CQN_FaderListenerAccu::MaskMouseWheel);
    // Limits the nested wheel to one, however often the value listener is called.
    bool once = true;
    nester.during = [&] {
        if (once)
        {
            once = false;
            fader.SendMessage(QNWM_MOUSEWHEEL_REFLECT, MAKEWPARAM(120, 0), 0);
        }
    };
    fader.SetThumbPos(20, 1, 0);
    EXPECT_EQ(fader.getValue(), 30) << "the nested wheel question was skipped, so the fader stepped";
    EXPECT_TRUE(wheelEater.calls.empty());
    EXPECT_EQ(nester.calls.size(), 1u) << "the step's own notification was skipped too";
    // Outside a notification the listener's answer counts.
    fader.SendMessage(QNWM_MOUSEWHEEL_REFLECT, MAKEWPARAM(120, 0), 0);
    EXPECT_EQ(fader.getValue(), 30);
    EXPECT_EQ(wheelEater.calls, (std::vector<std::string>{"wheel 120"}));
}

TEST(FaderListeners, RegisterOnTheFaderAndAreReachedByDialogSupport)
{
    CQN_Fader fader;
    RecordingListener listener;
    CQN_Listener other;
    // The fader inherits from more than one listener accumulator, each with its own list. The cast
    // by way of CQN_FaderListenerAccu names the one that takes fader listeners.
    EXPECT_EQ(fader.GetListenerAccuFor(&listener),
              static_cast<CQN_ListenerAccu*>(static_cast<CQN_FaderListenerAccu*>(&fader)));
    // A listener of the bare base type fits none of the fader's lists, and the answer is null.
    EXPECT_EQ(fader.GetListenerAccuFor(&other), nullptr);
    fader.registerListener(&listener, 0);
    EXPECT_FALSE(fader.CQN_FaderListenerAccu::IsAccuListEmpty());
    EXPECT_TRUE(fader.CQNMemoryRCDrawerListenerAccu::IsAccuListEmpty());
    fader.unregisterListener(&listener);
    EXPECT_TRUE(fader.CQN_FaderListenerAccu::IsAccuListEmpty());
}

TEST(FaderValue, SettersAnnounceTheirPropertiesAndClampWhereTheySay)
{
    RecordingParent parent;
    CQN_Fader fader;
    ASSERT_TRUE(valuetest::MakeFader(fader, &parent, CRect(10, 10, 210, 30), QNF_HORIZONTAL, 100, 0, 100));
    PropertyIds ids;
    // Qualified because the plain call below goes to the fader listeners. The property changes
    // have a separate list.
    fader.CQNPropertyChangedListenerAccu::registerListener(&ids, 0);
    RecordingListener listener;
    fader.registerListener(&listener, 0);

    fader.SetThumbPos(150, 1, 0);
    EXPECT_EQ(fader.getValue(), 100);
    EXPECT_TRUE(listener.calls.empty()) << "clamped to the value it has: nothing";
    // Moves away from the maximum without notifying, so that the same clamped call is now a real
    // change and is heard once.
    fader.SetThumbPos(50, 0, 0);
    fader.SetThumbPos(150, 1, 0);
    EXPECT_EQ(fader.getValue(), 100);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"valueChanged 100 h"}));

    ids.ids.clear();
    fader.SetRange(0, 100, 150);
    EXPECT_EQ(fader.GetDefaultPos(), 100);
    // Matched with the setters further down, 22 is the minimum, 23 the maximum and 21 the default.
    // The two ends are announced before the default that was clamped to them.
    EXPECT_EQ(ids.ids, (std::vector<int>{22, 23, 21}));
    fader.SetRange(0, 100, -5);
    EXPECT_EQ(fader.GetDefaultPos(), 0);
    // The fourth argument is the last position, and it is clamped like the default: 99 becomes 20.
    fader.SetRange(10, 20, 15, 99);
    EXPECT_EQ(fader.GetLastPos(), 20);
    EXPECT_EQ(fader.getValue(), 100) << "the range leaves the value alone";
    // An empty or reversed range is refused, and the range in force stays as it was.
    EXPECT_FALSE(fader.SetRange(20, 20));
    EXPECT_FALSE(fader.SetRange(30, 20));
    EXPECT_TRUE(fader.SetRange(-10, 10));
    EXPECT_EQ(fader.GetDefaultPos(), 10) << "the current default, clamped";
    // Unlike SetRange, this setter refuses a default outside the range instead of clamping it.
    EXPECT_FALSE(fader.SetDefaultPos(11));
    EXPECT_TRUE(fader.SetDefaultPos(-10));
    EXPECT_EQ(fader.GetRange(), 20);
    // Returns the page size it replaces, here 10 from the setup.
    EXPECT_EQ(fader.SetPageSize(7), 10);
    EXPECT_EQ(fader.GetPageSize(), 7);

    ids.ids.clear();
    fader.Value = 3;
    fader.DefaultValue = 4;
    fader.Minimum = -3;
    fader.Maximum = 30;
    EXPECT_EQ(ids.ids, (std::vector<int>{20, 21, 22, 23}));

    // While dragging only a forced position goes in.
    fader.State = fader.State.Get() | QNFSTATE_DRAGGING;
    // A second argument of 1 gives way to the drag and the value stays 3. The call with 0 is the
    // forced one.
    fader.SetFader(5, 1, 0);
    EXPECT_EQ(fader.getValue(), 3);
    fader.SetFader(5, 0, 0);
    EXPECT_EQ(fader.getValue(), 5);
}

// Init is never called, so these are the values the constructor leaves. Creating the window
// without Init must work, and painting it must leave the pixels alone.
TEST(FaderValue, AnUninitialisedFaderHoldsZeroesAndPaintsNothing)
{
    CQN_Fader fader;
    EXPECT_EQ(fader.getValue(), 0);
    EXPECT_EQ(fader.getMinimum(), 0);
    EXPECT_EQ(fader.getMaximum(), 0);
    EXPECT_EQ(fader.GetDefaultPos(), 0);
    EXPECT_EQ(fader.GetLastPos(), 0);
    EXPECT_EQ(fader.GetPageSize(), 10);
    EXPECT_EQ(fader.Flags.Get(), QNF_HORIZONTAL);
    EXPECT_EQ(fader.GetMinThumbSize(), 10);
    RecordingParent parent;
    ASSERT_TRUE(fader.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(0, 0, 40, 20), &parent, kFaderNotifyId));
    const qntest::Image32 image = valuetest::Render(fader);
    EXPECT_TRUE(qntest::RegionIs(image, RECT{0, 0, 40, 20}, 0xFF00FF)) << "the fill of the read-back stays";
    // Quantised positions of an empty range are its minimum.
    fader.SetQuantFactor(2.f, 1);
    EXPECT_EQ(fader.GetThumbPos(), 0);
}

// Without QNF_ACCEPT_TBMESSAGES the same messages are answered with 0 and change nothing, so the
// value stays 30.
TEST(FaderValue, TrackbarMessagesAreAnsweredOnlyWhenAccepted)
{
    for (bool accepted : {false, true})
    {
        SCOPED_TRACE(accepted ? "accepted" : "not accepted");
        RecordingParent parent;
        CQN_Fader fader;
        ASSERT_TRUE(valuetest::MakeFader(fader, &parent, CRect(10, 10, 210, 30),
                                         QNF_HORIZONTAL | (accepted ? QNF_ACCEPT_TBMESSAGES : 0), 100, 0, 30));
        qntest::PumpMessages(0);
        parent.Clear();
        EXPECT_EQ(fader.SendMessage(TBM_GETPOS), accepted ? 30 : 0);
        // 150 is clamped to the maximum of 100, and the message still answers 1.
        EXPECT_EQ(fader.SendMessage(TBM_SETPOS, TRUE, 150), accepted ? 1 : 0);
        EXPECT_EQ(fader.getValue(), accepted ? 100 : 30);
        // The range comes as two 16-bit halves, minimum in the low one. -20 travels as 65516 and
        // has to be read back as a signed number.
        EXPECT_EQ(fader.SendMessage(TBM_SETRANGE, TRUE, MAKELPARAM(WORD(-20), 40)), accepted ? 1 : 0);
        EXPECT_EQ(fader.SendMessage(TBM_GETRANGEMIN), accepted ? -20 : 0);
        EXPECT_EQ(fader.SendMessage(TBM_GETRANGEMAX), accepted ? 40 : 0);
        // The answer is 1 although the range is not taken over, so a caller cannot tell from it
        // whether the range was accepted.
        EXPECT_EQ(fader.SendMessage(TBM_SETRANGE, TRUE, MAKELPARAM(50, 40)), accepted ? 1 : 0);
        EXPECT_EQ(fader.SendMessage(TBM_GETRANGEMIN), accepted ? -20 : 0) << "a turned range is ignored";
        EXPECT_EQ(fader.SendMessage(TBM_SETPAGESIZE, 0, 25), accepted ? 1 : 0);
        EXPECT_EQ(fader.SendMessage(TBM_GETPAGESIZE), accepted ? 25 : 0);
        qntest::PumpMessages(0);
        const std::vector<Message> scrolls = parent.Scrolls();
        // Of all the messages above, setting the position is the one that notifies the parent. New
        // ranges and page sizes do not.
        ASSERT_EQ(scrolls.size(), accepted ? 1u : 0u);
        if (accepted)
        {
            EXPECT_EQ(scrolls[0].wParam, MAKEWPARAM(SB_THUMBPOSITION, 100));
        }
    }
}
