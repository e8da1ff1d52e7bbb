// Listener accumulators: which listeners each notification reaches, what it answers, when it is
// dropped as busy, and how walks survive callbacks that change the list.
#include <windows.h>

#include <afxwin.h>

#include <atomic>
#include <cstdlib>
#include <exception>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "QNAnimatedIconControlListenerAccu.h"
#include "QNMemoryRCDrawerListenerAccu.h"
#include "QNPropertyChangedListenerAccu.h"
#include "QNTreeListCtrlListenerAccu.h"
#include "QN_DropDownContainerOpenerListenerAccu.h"
#include "QN_UniButtonListenerAccu.h"
#include "TimerListenerAccu.h"

namespace
{
// Distinct objects the notifications pass through; the probe names them in its log.
CQN_Sender g_sender(nullptr, 42);
MSG g_msg = {};
char g_tokens[4];
CPoint* const g_point = reinterpret_cast<CPoint*>(&g_tokens[0]);
CDC* const g_dc = reinterpret_cast<CDC*>(&g_tokens[1]);
CWnd* const g_wnd = reinterpret_cast<CWnd*>(&g_tokens[2]);
IQNMemoryRCDrawer* const g_drawer = reinterpret_cast<IQNMemoryRCDrawer*>(&g_tokens[3]);
const CRect g_crect(1, 2, 3, 4);
const CQNRect<int> g_qrect(5, 6, 7, 8);
const RECT g_iconRect = {9, 10, 11, 12};
memorydrawing::MemoryDrawingActivationDetails g_details;
memorydrawing::MouseActionArgs g_args;

std::string Name(const void* p)
{
    if (p == &g_sender)
        return "sender";
    if (p == &g_msg)
        return "msg";
    if (p == g_point)
        return "point";
    if (p == g_dc)
        return "dc";
    if (p == g_wnd)
        return "wnd";
    if (p == g_drawer)
        return "drawer";
    if (p == &g_crect || p == &g_qrect || p == &g_iconRect)
        return "rect";
    if (p == &g_details)
        return "details";
    if (p == &g_args)
        return "args";
    return "?";
}

using Log = std::vector<std::string>;

// Implements every listener interface; logs "<probe>.<operation>(<arguments>)" and answers `answer`.
class Probe : public CQN_UniButtonListener,
              public CQNPropertyChangedListener,
              public IQNMemoryRCDrawerListener,
              public CQNAnimatedIconControlListener,
              public IQN_DropDownContainerOpenerListener,
              public qnlibs::timing::ITimerListener,
              public CQNTreeListCtrlListener
{
  public:
    Probe(Log& log, std::string name, int answer = 0) : m_answer(answer), m_log(log), m_name(std::move(name)) {}

    CQN_Listener* AsListener() { return static_cast<CQN_UniButtonListener*>(this); }

    // Runs once, inside the next callback.
    std::function<void()> m_during;
    int m_answer;

    int qnbPreTranslateKeyDown(CQN_Sender* s, MSG* m) override
    {
        return Hit("qnbPreTranslateKeyDown", {Name(s), Name(m)});
    }
    void qnbMouseMove(CQN_Sender* s, CPoint* p) override { Hit("qnbMouseMove", {Name(s), Name(p)}); }
    void qnbMouseEnter(CQN_Sender* s, CPoint* p, UINT f) override { Hit("qnbMouseEnter", {Name(s), Name(p), N(f)}); }
    void qnbMouseLeave(CQN_Sender* s) override { Hit("qnbMouseLeave", {Name(s)}); }
    void qnbCaptureReleased(CQN_Sender* s) override { Hit("qnbCaptureReleased", {Name(s)}); }
    void qnbLButtonDown(CQN_Sender* s, UINT f, CPoint* p) override { Hit("qnbLButtonDown", {Name(s), N(f), Name(p)}); }
    bool qnbPreLButtonDown(CQN_Sender* s, UINT f, CPoint* p) override
    {
        return Hit("qnbPreLButtonDown", {Name(s), N(f), Name(p)}) != 0;
    }
    void qnbLButtonUp(CQN_Sender* s, UINT f, CPoint* p) override { Hit("qnbLButtonUp", {Name(s), N(f), Name(p)}); }
    void qnbLButtonClicked(CQN_Sender* s, UINT f, CPoint* p) override
    {
        Hit("qnbLButtonClicked", {Name(s), N(f), Name(p)});
    }
    void qnbLButtonDblClk(CQN_Sender* s, UINT f, CPoint* p) override
    {
        Hit("qnbLButtonDblClk", {Name(s), N(f), Name(p)});
    }
    void qnbRButtonDown(CQN_Sender* s, UINT f, CPoint* p) override { Hit("qnbRButtonDown", {Name(s), N(f), Name(p)}); }
    void qnbRButtonUp(CQN_Sender* s, UINT f, CPoint* p) override { Hit("qnbRButtonUp", {Name(s), N(f), Name(p)}); }
    void qnbBackgroundDraw(CQN_Sender* s, CDC* dc, const CRect& r) override
    {
        Hit("qnbBackgroundDraw", {Name(s), Name(dc), Name(&r)});
    }
    void qnbSetFocus(CQN_Sender* s, CWnd* w) override { Hit("qnbSetFocus", {Name(s), Name(w)}); }
    void qnbKillFocus(CQN_Sender* s, CWnd* w) override { Hit("qnbKillFocus", {Name(s), Name(w)}); }
    int qnbMove(CQN_Sender* s, int x, int y) override { return Hit("qnbMove", {Name(s), N(x), N(y)}); }

    void OnPropertyChanged(CQN_Sender* s, int id) override { Hit("OnPropertyChanged", {Name(s), N(id)}); }

    bool OnRCDrawingActivation(IQNMemoryRCDrawer* d, memorydrawing::MemoryDrawingActivationDetails& det) override
    {
        return Hit("OnRCDrawingActivation", {Name(d), Name(&det)}) != 0;
    }
    void OnRectChanged(IQNMemoryRCDrawer* d, const CQNRect<int>& r) override
    {
        Hit("OnRectChanged", {Name(d), Name(&r)});
    }
    void OnInvalidated(IQNMemoryRCDrawer* d, const CQNRect<int>& r) override
    {
        Hit("OnInvalidated", {Name(d), Name(&r)});
    }
    void OnRepaint(IQNMemoryRCDrawer* d, bool shown) override { Hit("OnRepaint", {Name(d), N(shown)}); }
    void OnUnregister(IQNMemoryRCDrawer* d) override { Hit("OnUnregister", {Name(d)}); }
    void OnPaintToDeviceContext(IQNMemoryRCDrawer* d, CDC* dc, const CQNRect<int>& r) override
    {
        Hit("OnPaintToDeviceContext", {Name(d), Name(dc), Name(&r)});
    }
    void OnMouseAction(IQNMemoryRCDrawer* d, memorydrawing::MouseActionArgs& a) override
    {
        Hit("OnMouseAction", {Name(d), Name(&a)});
    }

    int qnaiclGetIconRect(CQN_Sender* s, RECT* r) override { return Hit("qnaiclGetIconRect", {Name(s), Name(r)}); }
    void qnaiclIconRectInvalidated(CQN_Sender* s, const RECT* r, int n) override
    {
        Hit("qnaiclIconRectInvalidated", {Name(s), Name(r), N(n)});
    }

    void qnddcolOnClickHeaderClicked(CQN_Sender* s, UINT n) override
    {
        Hit("qnddcolOnClickHeaderClicked", {Name(s), N(n)});
    }
    void qnddcolOnClickHeaderMouseOver(CQN_Sender* s, UINT n) override
    {
        Hit("qnddcolOnClickHeaderMouseOver", {Name(s), N(n)});
    }

    void OnTimer(const qnlibs::timing::TimerTickInfo*) override { Hit("OnTimer", {}); }

    void qnqntlcSelChange(CQN_Sender* s, long cause) override { Hit("qnqntlcSelChange", {Name(s), N(cause)}); }
    void qnqntlcSizeChange(CQN_Sender* s, long which) override { Hit("qnqntlcSizeChange", {Name(s), N(which)}); }

  private:
    static std::string N(long long n) { return std::to_string(n); }
    int Hit(const char* op, std::initializer_list<std::string> args)
    {
        std::string text = m_name + "." + op + "(";
        for (const std::string& a : args)
            text += (text.back() == '(' ? "" : ",") + a;
        m_log.push_back(text + ")");
        if (auto during = std::exchange(m_during, nullptr))
            during();
        return m_answer;
    }

    Log& m_log;
    std::string m_name;
};

// A listener of no interface the accumulators know.
class Stranger : public CQN_Listener
{
};

enum class Rule
{
    None,      // no result
    Or,        // 1 when any called listener answered non-zero; everyone is called
    And,       // false at the first listener answering false, which ends the walk
    FirstTrue, // true at the first listener answering true, which ends the walk
};

enum class Busy
{
    Shared,   // a running notification drops every notification of the accumulator
    PerEvent, // a running notification drops only itself
};

struct NotifierRow
{
    const char* name;
    std::function<std::unique_ptr<CQN_ListenerAccu>()> make;
    std::function<int(CQN_ListenerAccu&)> fire;
    long bit;
    const char* call; // what a listener logs, after its name
    Rule rule;
    int defaultResult;
    Busy busy;
    int sibling; // another row of the same accumulator, -1 when it has none
};

template <class A> std::unique_ptr<CQN_ListenerAccu> Make()
{
    return std::make_unique<A>();
}

template <class A, class Fn> std::function<int(CQN_ListenerAccu&)> Fire(Fn fn)
{
    return [fn](CQN_ListenerAccu& accu) { return fn(static_cast<A&>(accu)); };
}

// What the last notifier answered about its caller going on.
bool g_goesOn = false;

// A notifier whose listeners answer besides: the go-on answer to g_goesOn, the listeners' as the result.
template <class T, class Fn> int Answer(Fn fn)
{
    T result{};
    g_goesOn = fn(result);
    return int(result);
}

using Btn = CQN_UniButtonListenerAccu;
using Mrc = CQNMemoryRCDrawerListenerAccu;
using Ico = CQNAnimatedIconControlListenerAccu;
using Ddc = CQN_DropDownContainerOpenerListenerAccu;
using Prop = CQNPropertyChangedListenerAccu;

const std::vector<NotifierRow>& Rows()
{
    static const std::vector<NotifierRow> rows = {
        // 0
        {"PropertyChanged", Make<Prop>, Fire<Prop>([](Prop& a) {
             g_goesOn = a.NotifyPropertyChanged(&g_sender, 20);
             return 0;
         }),
         0x1, "OnPropertyChanged(sender,20)", Rule::None, 0, Busy::PerEvent, -1},
        // 1..16: the button, one busy flag for all
        {"PreTranslateKeyDown", Make<Btn>, Fire<Btn>([](Btn& a) {
             return Answer<int>([&](int& r) { return a.NotifyPreTranslateKeyDown(&g_sender, &g_msg, r); });
         }),
         0x1, "qnbPreTranslateKeyDown(sender,msg)", Rule::Or, 0, Busy::Shared, 2},
        {"LButtonDown", Make<Btn>, Fire<Btn>([](Btn& a) {
             g_goesOn = a.NotifyLButtonDown(&g_sender, 7, g_point);
             return 0;
         }),
         0x2, "qnbLButtonDown(sender,7,point)", Rule::None, 0, Busy::Shared, 3},
        {"LButtonUp", Make<Btn>, Fire<Btn>([](Btn& a) {
             g_goesOn = a.NotifyLButtonUp(&g_sender, 7, g_point);
             return 0;
         }),
         0x4, "qnbLButtonUp(sender,7,point)", Rule::None, 0, Busy::Shared, 1},
        {"LButtonDblClk", Make<Btn>, Fire<Btn>([](Btn& a) {
             g_goesOn = a.NotifyLButtonDblClk(&g_sender, 7, g_point);
             return 0;
         }),
         0x8, "qnbLButtonDblClk(sender,7,point)", Rule::None, 0, Busy::Shared, 1},
        {"Move", Make<Btn>,
         Fire<Btn>([](Btn& a) { return Answer<int>([&](int& r) { return a.NotifyMove(&g_sender, 3, -4, r); }); }), 0x10,
         "qnbMove(sender,3,-4)", Rule::Or, 0, Busy::Shared, 1},
        {"RButtonDown", Make<Btn>, Fire<Btn>([](Btn& a) {
             g_goesOn = a.NotifyRButtonDown(&g_sender, 7, g_point);
             return 0;
         }),
         0x20, "qnbRButtonDown(sender,7,point)", Rule::None, 0, Busy::Shared, 1},
        {"RButtonUp", Make<Btn>, Fire<Btn>([](Btn& a) {
             g_goesOn = a.NotifyRButtonUp(&g_sender, 7, g_point);
             return 0;
         }),
         0x400, "qnbRButtonUp(sender,7,point)", Rule::None, 0, Busy::Shared, 1},
        {"LButtonClicked", Make<Btn>, Fire<Btn>([](Btn& a) {
             g_goesOn = a.NotifyLButtonClicked(&g_sender, 7, g_point);
             return 0;
         }),
         0x40, "qnbLButtonClicked(sender,7,point)", Rule::None, 0, Busy::Shared, 1},
        {"BackgroundDraw", Make<Btn>, Fire<Btn>([](Btn& a) {
             g_goesOn = a.NotifyBackgroundDraw(&g_sender, g_dc, g_crect);
             return 0;
         }),
         0x80, "qnbBackgroundDraw(sender,dc,rect)", Rule::None, 0, Busy::Shared, 1},
        {"MouseMove", Make<Btn>, Fire<Btn>([](Btn& a) {
             g_goesOn = a.NotifyMouseMove(&g_sender, g_point);
             return 0;
         }),
         0x100, "qnbMouseMove(sender,point)", Rule::None, 0, Busy::Shared, 1},
        {"MouseEnter", Make<Btn>, Fire<Btn>([](Btn& a) {
             g_goesOn = a.NotifyMouseEnter(&g_sender, g_point, 9);
             return 0;
         }),
         0x4000, "qnbMouseEnter(sender,point,9)", Rule::None, 0, Busy::Shared, 1},
        {"MouseLeave", Make<Btn>, Fire<Btn>([](Btn& a) {
             g_goesOn = a.NotifyMouseLeave(&g_sender);
             return 0;
         }),
         0x800, "qnbMouseLeave(sender)", Rule::None, 0, Busy::Shared, 1},
        {"CaptureReleased", Make<Btn>, Fire<Btn>([](Btn& a) {
             g_goesOn = a.NotifyCaptureReleased(&g_sender);
             return 0;
         }),
         0x8000, "qnbCaptureReleased(sender)", Rule::None, 0, Busy::Shared, 1},
        {"PreLButtonDown", Make<Btn>, Fire<Btn>([](Btn& a) {
             return Answer<bool>([&](bool& r) { return a.NotifyPreLButtonDown(&g_sender, 7, g_point, r); });
         }),
         0x200, "qnbPreLButtonDown(sender,7,point)", Rule::And, 1, Busy::Shared, 2},
        {"SetFocus", Make<Btn>, Fire<Btn>([](Btn& a) {
             g_goesOn = a.NotifySetFocus(&g_sender, g_wnd);
             return 0;
         }),
         0x1000, "qnbSetFocus(sender,wnd)", Rule::None, 0, Busy::Shared, 1},
        {"KillFocus", Make<Btn>, Fire<Btn>([](Btn& a) {
             g_goesOn = a.NotifyKillFocus(&g_sender, g_wnd);
             return 0;
         }),
         0x2000, "qnbKillFocus(sender,wnd)", Rule::None, 0, Busy::Shared, 1},
        // 17..23: the memory-drawing reports, a busy bit per event
        {"RCDrawingActivation", Make<Mrc>, Fire<Mrc>([](Mrc& a) {
             return Answer<bool>([&](bool& r) { return a.NotifyRCDrawingActivation(g_drawer, g_details, r); });
         }),
         0x20, "OnRCDrawingActivation(drawer,details)", Rule::FirstTrue, 0, Busy::PerEvent, 19},
        {"RectChanged", Make<Mrc>, Fire<Mrc>([](Mrc& a) {
             g_goesOn = a.NotifyRectChanged(g_drawer, g_qrect);
             return 0;
         }),
         0x01, "OnRectChanged(drawer,rect)", Rule::None, 0, Busy::PerEvent, 17},
        {"Invalidated", Make<Mrc>, Fire<Mrc>([](Mrc& a) {
             g_goesOn = a.NotifyInvalidated(g_drawer, g_qrect);
             return 0;
         }),
         0x02, "OnInvalidated(drawer,rect)", Rule::None, 0, Busy::PerEvent, 17},
        {"Repaint", Make<Mrc>, Fire<Mrc>([](Mrc& a) {
             g_goesOn = a.NotifyRepaint(g_drawer, true);
             return 0;
         }),
         0x04, "OnRepaint(drawer,1)", Rule::None, 0, Busy::PerEvent, 17},
        {"Unregister", Make<Mrc>, Fire<Mrc>([](Mrc& a) {
             g_goesOn = a.NotifyUnregister(g_drawer);
             return 0;
         }),
         0x10, "OnUnregister(drawer)", Rule::None, 0, Busy::PerEvent, 17},
        {"PaintToDeviceContext", Make<Mrc>, Fire<Mrc>([](Mrc& a) {
             g_goesOn = a.NotifyPaintToDeviceContext(g_drawer, g_dc, g_qrect);
             return 0;
         }),
         0x40, "OnPaintToDeviceContext(drawer,dc,rect)", Rule::None, 0, Busy::PerEvent, 17},
        {"MouseAction", Make<Mrc>, Fire<Mrc>([](Mrc& a) {
             g_goesOn = a.NotifyMouseAction(g_drawer, g_args);
             return 0;
         }),
         0x08, "OnMouseAction(drawer,args)", Rule::None, 0, Busy::PerEvent, 17},
        // 24, 25: the animated icon control, one busy flag of its own
        {"GetIconRect", Make<Ico>, Fire<Ico>([](Ico& a) {
             return Answer<int>(
                 [&](int& r) { return a.NotifyGetIconRect(&g_sender, const_cast<RECT*>(&g_iconRect), r); });
         }),
         0x1, "qnaiclGetIconRect(sender,rect)", Rule::Or, 0, Busy::Shared, 25},
        {"IconRectInvalidated", Make<Ico>, Fire<Ico>([](Ico& a) {
             g_goesOn = a.NotifyIconRectInvalidated(&g_sender, &g_iconRect, 0);
             return 0;
         }),
         0x2, "qnaiclIconRectInvalidated(sender,rect,0)", Rule::None, 0, Busy::Shared, 24},
        // 26, 27: the drop-down click header, a busy bit per event
        {"HeaderClicked", Make<Ddc>, Fire<Ddc>([](Ddc& a) {
             g_goesOn = a.NotifyHeaderClicked(&g_sender, 0);
             return 0;
         }),
         0x1, "qnddcolOnClickHeaderClicked(sender,0)", Rule::None, 0, Busy::PerEvent, 27},
        {"HeaderMouseOver", Make<Ddc>, Fire<Ddc>([](Ddc& a) {
             g_goesOn = a.NotifyHeaderMouseOver(&g_sender, 0);
             return 0;
         }),
         0x2, "qnddcolOnClickHeaderMouseOver(sender,0)", Rule::None, 0, Busy::PerEvent, 26},
    };
    return rows;
}

// What a listener answers so that the walk goes on and the result stays the default.
int Neutral(Rule rule)
{
    return rule == Rule::And ? 1 : 0;
}

Log Expect(std::initializer_list<const char*> probes, const char* call)
{
    Log log;
    for (const char* p : probes)
        log.push_back(std::string(p) + "." + call);
    return log;
}
} // namespace

TEST(Observer, EveryNotifierFollowsItsMaskResultAndBusyRules)
{
    const auto& rows = Rows();
    for (const NotifierRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        Log log;

        // Nobody registered: the default result, nobody called, and the caller goes on.
        {
            auto accu = row.make();
            g_goesOn = false;
            EXPECT_EQ(row.fire(*accu), row.defaultResult);
            EXPECT_TRUE(g_goesOn);
        }

        // Masks: the event's bit or 0 selects a listener; other bits, or an interface the listener
        // lacks, do not.
        {
            auto accu = row.make();
            Probe a(log, "a", Neutral(row.rule)), b(log, "b", Neutral(row.rule)), c(log, "c", Neutral(row.rule));
            Stranger stranger;
            accu->registerListener(c.AsListener(), 0xFFFF & ~row.bit);
            accu->registerListener(a.AsListener(), row.bit);
            accu->registerListener(&stranger, 0);
            accu->registerListener(b.AsListener(), 0);
            log.clear();
            EXPECT_EQ(row.fire(*accu), row.defaultResult);
            EXPECT_EQ(log, Expect({"a", "b"}, row.call));
        }

        // Results: with answers 0, 1, 0 (and 1, 0, 1 for the AND rule).
        {
            auto accu = row.make();
            const bool flip = row.rule == Rule::And;
            Probe p1(log, "p1", flip), p2(log, "p2", !flip), p3(log, "p3", flip);
            for (Probe* p : {&p1, &p2, &p3})
                accu->registerListener(p->AsListener(), 0);
            log.clear();
            g_goesOn = false;
            const int result = row.fire(*accu);
            EXPECT_TRUE(g_goesOn);
            switch (row.rule)
            {
            case Rule::None:
                EXPECT_EQ(log, Expect({"p1", "p2", "p3"}, row.call));
                break;
            case Rule::Or:
                EXPECT_EQ(result, 1);
                EXPECT_EQ(log, Expect({"p1", "p2", "p3"}, row.call));
                break;
            case Rule::And:
                EXPECT_EQ(result, 0);
                EXPECT_EQ(log, Expect({"p1", "p2"}, row.call));
                break;
            case Rule::FirstTrue:
                EXPECT_EQ(result, 1);
                EXPECT_EQ(log, Expect({"p1", "p2"}, row.call));
                break;
            }
        }

        // Busy: the same event raised from inside a callback is dropped with the default result; a
        // different event of the accumulator is dropped only where all events share the busy state.
        {
            auto accu = row.make();
            Probe p1(log, "p1", Neutral(row.rule)), p2(log, "p2", Neutral(row.rule));
            accu->registerListener(p1.AsListener(), 0);
            accu->registerListener(p2.AsListener(), 0);
            int inner = -1;
            p1.m_during = [&] { inner = row.fire(*accu); };
            log.clear();
            row.fire(*accu);
            EXPECT_EQ(inner, row.defaultResult);
            EXPECT_EQ(log, Expect({"p1", "p2"}, row.call));

            if (row.sibling >= 0)
            {
                const NotifierRow& other = rows[row.sibling];
                if (other.rule != Rule::None)
                    p1.m_answer = p2.m_answer = Neutral(other.rule);
                p1.m_during = [&] { other.fire(*accu); };
                log.clear();
                row.fire(*accu);
                const Log expected = row.busy == Busy::Shared
                                         ? Expect({"p1", "p2"}, row.call)
                                         : Log{std::string("p1.") + row.call, std::string("p1.") + other.call,
                                               std::string("p2.") + other.call, std::string("p2.") + row.call};
                EXPECT_EQ(log, expected) << "raised inside: " << other.name;
            }

            // The busy state ends with the walk.
            log.clear();
            row.fire(*accu);
            EXPECT_EQ(log, Expect({"p1", "p2"}, row.call));
        }
    }
}

TEST(Observer, RegistrationKeepsOrderAndMasks)
{
    Log log;
    Probe a(log, "a"), b(log, "b");
    CQN_UniButtonListenerAccu accu;
    EXPECT_TRUE(accu.IsAccuListEmpty());
    accu.registerListener(nullptr, 0x2);
    accu.RegisterListener(nullptr);
    EXPECT_TRUE(accu.IsAccuListEmpty());

    // A, B, A registers A once, before B; the second registration only changes A's mask.
    accu.registerListener(a.AsListener(), 0x2);
    accu.registerListener(b.AsListener(), 0);
    accu.registerListener(a.AsListener(), 0);
    EXPECT_EQ(accu.getMessageMask(a.AsListener()), 0);
    EXPECT_TRUE(accu.NotifyLButtonUp(&g_sender, 7, g_point));
    EXPECT_EQ(log, (Log{"a.qnbLButtonUp(sender,7,point)", "b.qnbLButtonUp(sender,7,point)"}));

    // A mask outlives the registration: unregistering and registering without a mask keeps it.
    accu.setMessageMask(a.AsListener(), 0x2);
    accu.unregisterListener(a.AsListener());
    accu.unregisterListener(a.AsListener()); // not registered: nothing
    accu.unregisterListener(nullptr);
    EXPECT_EQ(accu.getMessageMask(a.AsListener()), 0x2);
    accu.RegisterListener(a.AsListener());
    log.clear();
    EXPECT_TRUE(accu.NotifyLButtonUp(&g_sender, 7, g_point));
    EXPECT_TRUE(accu.NotifyLButtonDown(&g_sender, 7, g_point));
    EXPECT_EQ(log, (Log{"b.qnbLButtonUp(sender,7,point)", "b.qnbLButtonDown(sender,7,point)",
                        "a.qnbLButtonDown(sender,7,point)"}));

    // setMessageMask with 0 makes no entry; the null pointer has none.
    Probe c(log, "c");
    accu.setMessageMask(c.AsListener(), 0);
    EXPECT_EQ(accu.getMessageMask(c.AsListener()), 0);
    EXPECT_EQ(accu.getMessageMask(nullptr), 0);
}

TEST(Observer, CopyHasSameListenersAndMasksAndIsIndependent)
{
    Log log;
    Probe a(log, "a"), b(log, "b");
    CQN_UniButtonListenerAccu source;
    source.registerListener(b.AsListener(), 0x4);
    source.registerListener(a.AsListener(), 0);

    CQN_UniButtonListenerAccu copy(source);
    EXPECT_TRUE(copy.NotifyLButtonDown(&g_sender, 7, g_point));
    EXPECT_TRUE(copy.NotifyLButtonUp(&g_sender, 7, g_point));
    EXPECT_EQ(log, (Log{"a.qnbLButtonDown(sender,7,point)", "b.qnbLButtonUp(sender,7,point)",
                        "a.qnbLButtonUp(sender,7,point)"}));

    copy.Clear();
    EXPECT_TRUE(copy.IsAccuListEmpty());
    EXPECT_FALSE(source.IsAccuListEmpty());

    CQN_UniButtonListenerAccu assigned;
    assigned.registerListener(a.AsListener(), 0);
    assigned = source;
    assigned = assigned;
    log.clear();
    EXPECT_TRUE(assigned.NotifyLButtonUp(&g_sender, 7, g_point));
    EXPECT_EQ(log, (Log{"b.qnbLButtonUp(sender,7,point)", "a.qnbLButtonUp(sender,7,point)"}));
}

namespace
{
// The two kinds of walk, behind one face: the button's notifications walk without the list lock, the
// timer's hold it.
struct WalkKind
{
    const char* name;
    const char* call;
    std::function<void*()> make;
    std::function<void(void*)> destroy;
    std::function<void(void*, Probe*)> add;
    std::function<void(void*, Probe*)> remove;
    std::function<void(void*)> clear;
    std::function<bool(void*)> fire; // answers whether the caller may go on
};

const WalkKind kWalks[] = {
    {"unlocked", "qnbLButtonDown(sender,7,point)", [] { return static_cast<void*>(new CQN_UniButtonListenerAccu); },
     [](void* a) { delete static_cast<CQN_UniButtonListenerAccu*>(a); },
     [](void* a, Probe* p) { static_cast<CQN_UniButtonListenerAccu*>(a)->registerListener(p->AsListener(), 0); },
     [](void* a, Probe* p) { static_cast<CQN_UniButtonListenerAccu*>(a)->unregisterListener(p->AsListener()); },
     [](void* a) { static_cast<CQN_UniButtonListenerAccu*>(a)->Clear(); },
     [](void* a) { return static_cast<CQN_UniButtonListenerAccu*>(a)->NotifyLButtonDown(&g_sender, 7, g_point); }},
    {"locked", "OnTimer()", [] { return static_cast<void*>(new qnlibs::timing::TimerListenerAccu); },
     [](void* a) { delete static_cast<qnlibs::timing::TimerListenerAccu*>(a); },
     [](void* a, Probe* p) { static_cast<qnlibs::timing::TimerListenerAccu*>(a)->RegisterListener(p); },
     [](void* a, Probe* p) { static_cast<qnlibs::timing::TimerListenerAccu*>(a)->UnregisterListener(p); },
     [](void* a) { static_cast<qnlibs::timing::TimerListenerAccu*>(a)->Clear(); },
     [](void* a) {
         qnlibs::timing::TimerTickInfo tick = {};
         return static_cast<qnlibs::timing::TimerListenerAccu*>(a)->NotifyTimer(&tick);
     }},
};
} // namespace

TEST(Observer, WalksSurviveCallbacksThatChangeTheList)
{
    for (const WalkKind& walk : kWalks)
    {
        SCOPED_TRACE(walk.name);
        Log log;
        Probe p1(log, "p1"), p2(log, "p2"), p3(log, "p3"), p4(log, "p4");
        auto calls = [&](std::initializer_list<const char*> probes) { return Expect(probes, walk.call); };
        auto fresh = [&] {
            void* accu = walk.make();
            for (Probe* p : {&p1, &p2, &p3})
                walk.add(accu, p);
            log.clear();
            return accu;
        };

        // A listener that unregisters itself: the others are still called, in order.
        void* accu = fresh();
        p2.m_during = [&] { walk.remove(accu, &p2); };
        walk.fire(accu);
        walk.fire(accu);
        EXPECT_EQ(log, calls({"p1", "p2", "p3", "p1", "p3"}));
        walk.destroy(accu);

        // A listener removed before its turn is not called; one added during the walk is.
        accu = fresh();
        p1.m_during = [&] {
            walk.remove(accu, &p2);
            walk.add(accu, &p4);
        };
        walk.fire(accu);
        EXPECT_EQ(log, calls({"p1", "p3", "p4"}));
        walk.destroy(accu);

        // Clearing from inside ends the walk's calls.
        accu = fresh();
        p1.m_during = [&] { walk.clear(accu); };
        walk.fire(accu);
        walk.fire(accu);
        EXPECT_EQ(log, calls({"p1"}));
        walk.destroy(accu);

        // A nested walk that removes a listener: neither walk calls it afterwards, and once both end
        // the list holds the rest in order.
        accu = fresh();
        p1.m_during = [&] {
            p2.m_during = [&] { walk.remove(accu, &p3); };
            walk.fire(accu);
        };
        walk.fire(accu);
        const Log nested = log;
        log.clear();
        walk.fire(accu);
        if (std::string(walk.name) == "locked")
            EXPECT_EQ(nested, calls({"p1", "p1", "p2", "p2"})); // the inner walk runs
        else
            EXPECT_EQ(nested, calls({"p1", "p2"})); // the inner one is dropped as busy; p3 removed
        EXPECT_EQ(log, calls({"p1", "p2"}));
        walk.destroy(accu);

        // A listener that destroys the accumulator: the walk stops without touching it, and tells its
        // caller not to go on.
        accu = fresh();
        p1.m_during = [&] { walk.destroy(accu); };
        EXPECT_FALSE(walk.fire(accu));
        EXPECT_EQ(log, calls({"p1"}));
    }
}

namespace
{
// An accumulator that names a window, as a control names its own: a stand-in handle the listeners can
// take away.
class WindowedAccu : public CQN_UniButtonListenerAccu
{
  public:
    WindowedAccu() { EndNotificationsWithWindow(window); }
    HWND window = nullptr;
};
} // namespace

// A notification that began while the named window was there ends when a listener destroys it: the
// listeners after that one hear nothing, the caller is told not to go on, and the next notification
// of a window made again runs as before. Without a window at the start nothing ends early.
TEST(Observer, ANotificationEndsWithTheWindowItBeganWith)
{
    Log log;
    Probe p1(log, "p1", 1), p2(log, "p2", 1); // both allow a press
    WindowedAccu accu;
    accu.registerListener(p1.AsListener(), 0);
    accu.registerListener(p2.AsListener(), 0);
    const HWND handle = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1234));

    accu.window = handle;
    p1.m_during = [&] { accu.window = nullptr; };
    EXPECT_FALSE(accu.NotifyLButtonDown(&g_sender, 7, g_point));
    EXPECT_EQ(log, Expect({"p1"}, "qnbLButtonDown(sender,7,point)"));

    // Nothing ran with the window gone before the start; with a window again, the busy state is over.
    log.clear();
    EXPECT_TRUE(accu.NotifyLButtonDown(&g_sender, 7, g_point));
    accu.window = handle;
    p1.m_during = nullptr;
    EXPECT_TRUE(accu.NotifyLButtonUp(&g_sender, 7, g_point));
    EXPECT_EQ(log, (Log{"p1.qnbLButtonDown(sender,7,point)", "p2.qnbLButtonDown(sender,7,point)",
                        "p1.qnbLButtonUp(sender,7,point)", "p2.qnbLButtonUp(sender,7,point)"}));

    // A question ends the same way and leaves its answer as far as it came.
    log.clear();
    p1.m_during = [&] { accu.window = nullptr; };
    bool allowed = false;
    EXPECT_FALSE(accu.NotifyPreLButtonDown(&g_sender, 7, g_point, allowed));
    EXPECT_TRUE(allowed);
    EXPECT_EQ(log, Expect({"p1"}, "qnbPreLButtonDown(sender,7,point)"));
}

// Every allocation of this executable is counted; the DLL has its own allocator and is not.
namespace
{
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size)
{
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace
{
class TickCounter : public qnlibs::timing::ITimerListener
{
  public:
    void OnTimer(const qnlibs::timing::TimerTickInfo*) override
    {
        ++count;
        if (leave)
            leave->UnregisterListener(this);
    }
    int count = 0;
    qnlibs::timing::TimerListenerAccu* leave = nullptr;
};
} // namespace

TEST(Observer, WalksNeitherAllocateNorCopyTheList)
{
    qnlibs::timing::TimerListenerAccu accu;
    TickCounter a, b, c;
    accu.RegisterListener(&a);
    accu.RegisterListener(&b);
    accu.RegisterListener(&c);
    const qnlibs::timing::TimerTickInfo tick = {30, 0, 30};

    const long before = g_allocations;
    bool goesOn = true;
    for (int i = 0; i < 100; ++i)
        goesOn = accu.NotifyTimer(&tick) && goesOn;
    b.leave = &accu; // removal during a walk, and the clean-up after it, allocate nothing either
    goesOn = accu.NotifyTimer(&tick) && goesOn;
    goesOn = accu.NotifyTimer(&tick) && goesOn;
    EXPECT_TRUE(goesOn);
    EXPECT_EQ(g_allocations - before, 0);
    EXPECT_EQ(a.count, 102);
    EXPECT_EQ(b.count, 101);
    EXPECT_EQ(c.count, 102);
}

namespace
{
// What a throwing listener throws.
struct ListenerFault
{
};

// A walk of the control accumulators that keeps no busy state, as the header control's notifications.
class UnmarkedAccu : public CQN_UniButtonListenerAccu
{
  public:
    CQNGoesOn Tell()
    {
        return ForEachListener<CQN_UniButtonListener>(0, [](CQN_UniButtonListener* listener) {
            listener->qnbMouseMove(&g_sender, g_point);
            return true;
        });
    }
};

// One kind of walk, with a notification and, where the kind has one, another that a listener of the
// first can raise so that it reaches the listeners in a nested walk.
struct ThrowingWalk
{
    const char* name;
    const char* call;
    const char* innerCall; // null: no notification raised inside reaches a listener
    std::function<void*()> make;
    std::function<void(void*)> destroy;
    std::function<void(void*, Probe*)> add;
    std::function<bool(void*)> fire; // answers whether the caller may go on
    std::function<bool(void*)> fireInner;
    bool nestedOnly = false; // the walk alone is another row's
};

template <class A> std::function<void*()> New()
{
    return [] { return static_cast<void*>(new A); };
}
template <class A> std::function<void(void*)> Delete()
{
    return [](void* a) { delete static_cast<A*>(a); };
}
template <class A> std::function<void(void*, Probe*)> Register()
{
    return [](void* a, Probe* p) { static_cast<A*>(a)->registerListener(p->AsListener(), 0); };
}
template <class A, class Fn> std::function<bool(void*)> Raise(Fn fn)
{
    return [fn](void* a) { return fn(*static_cast<A*>(a)); };
}

using Timers = qnlibs::timing::TimerListenerAccu;
using Tree = CQNTreeListCtrlListenerAccu;

bool Dispatch(Tree& accu, int code, LPARAM argument)
{
    TLCNINFO selection = {};
    LRESULT result = 0;
    static_cast<void>(accu.DispatchNotification(&g_sender, code, argument, selection, result));
    return true;
}

const ThrowingWalk kThrowingWalks[] = {
    {"one busy flag", "qnbLButtonDown(sender,7,point)", nullptr, New<Btn>(), Delete<Btn>(), Register<Btn>(),
     Raise<Btn>([](Btn& a) { return bool(a.NotifyLButtonDown(&g_sender, 7, g_point)); }), nullptr},
    {"a busy bit per event", "OnRectChanged(drawer,rect)", "OnInvalidated(drawer,rect)", New<Mrc>(), Delete<Mrc>(),
     Register<Mrc>(), Raise<Mrc>([](Mrc& a) { return bool(a.NotifyRectChanged(g_drawer, g_qrect)); }),
     Raise<Mrc>([](Mrc& a) { return bool(a.NotifyInvalidated(g_drawer, g_qrect)); })},
    {"no busy state", "qnbMouseMove(sender,point)", "qnbMouseMove(sender,point)", New<UnmarkedAccu>(),
     Delete<UnmarkedAccu>(), Register<UnmarkedAccu>(),
     Raise<UnmarkedAccu>([](UnmarkedAccu& a) { return bool(a.Tell()); }),
     Raise<UnmarkedAccu>([](UnmarkedAccu& a) { return bool(a.Tell()); })},
    {"locked", "OnTimer()", "OnTimer()", New<Timers>(), Delete<Timers>(),
     [](void* a, Probe* p) { static_cast<Timers*>(a)->RegisterListener(p); }, Raise<Timers>([](Timers& a) {
         qnlibs::timing::TimerTickInfo tick = {};
         return bool(a.NotifyTimer(&tick));
     }),
     Raise<Timers>([](Timers& a) {
         qnlibs::timing::TimerTickInfo tick = {};
         return bool(a.NotifyTimer(&tick));
     })},
    {"tree list", "qnqntlcSelChange(sender,1)", "qnqntlcSizeChange(sender,4)", New<Tree>(), Delete<Tree>(),
     Register<Tree>(), Raise<Tree>([](Tree& a) { return Dispatch(a, TLCN_SELCHANGE, 1); }),
     Raise<Tree>([](Tree& a) { return Dispatch(a, TLCN_SIZECHANGE, 4); })},
    // The same callback delivered again inside its own delivery leaves the busy bit to the outer one.
    {"tree list re-entered", "qnqntlcSelChange(sender,1)", "qnqntlcSelChange(sender,1)", New<Tree>(), Delete<Tree>(),
     Register<Tree>(), Raise<Tree>([](Tree& a) {
         a.SetReentryAllowed(false);
         return Dispatch(a, TLCN_SELCHANGE, 1);
     }),
     Raise<Tree>([](Tree& a) {
         a.SetReentryAllowed(true);
         return Dispatch(a, TLCN_SELCHANGE, 1);
     }),
     true},
};

// Runs code on a stack of its own and rethrows what it threw. The stack is freed, and its addresses
// are kept from any further use until the object goes: a record of a walk that the code left linked
// in an accumulator points there, and the next use of it faults instead of going unseen.
class StackOfItsOwn
{
  public:
    StackOfItsOwn() = default;
    StackOfItsOwn(const StackOfItsOwn&) = delete;
    StackOfItsOwn& operator=(const StackOfItsOwn&) = delete;
    ~StackOfItsOwn()
    {
        if (m_pKept)
            VirtualFree(m_pKept, 0, MEM_RELEASE);
    }

    void Run(const std::function<void()>& fn)
    {
        const bool converted = ConvertThreadToFiber(nullptr) != nullptr;
        m_fn = &fn;
        m_pCaller = GetCurrentFiber();
        LPVOID fiber = CreateFiber(256 * 1024, Main, this);
        ASSERT_NE(fiber, nullptr);
        SwitchToFiber(fiber);
        DeleteFiber(fiber);
        if (converted)
            ConvertFiberToThread();
        m_pKept = VirtualAlloc(m_pStackBase, m_nStackSize, MEM_RESERVE, PAGE_NOACCESS);
        ASSERT_EQ(m_pKept, m_pStackBase) << "the freed stack was taken before it could be kept";
        if (m_thrown)
            std::rethrow_exception(m_thrown);
    }

  private:
    static VOID CALLBACK Main(LPVOID parameter)
    {
        auto* self = static_cast<StackOfItsOwn*>(parameter);
        MEMORY_BASIC_INFORMATION info = {};
        VirtualQuery(&info, &info, sizeof(info));
        self->m_pStackBase = info.AllocationBase;
        self->m_nStackSize = static_cast<char*>(reinterpret_cast<NT_TIB*>(NtCurrentTeb())->StackBase) -
                             static_cast<char*>(info.AllocationBase);
        try
        {
            (*self->m_fn)();
        }
        catch (...)
        {
            self->m_thrown = std::current_exception();
        }
        SwitchToFiber(self->m_pCaller);
    }

    const std::function<void()>* m_fn = nullptr;
    LPVOID m_pCaller = nullptr;
    std::exception_ptr m_thrown;
    void* m_pStackBase = nullptr;
    std::size_t m_nStackSize = 0;
    void* m_pKept = nullptr;
};

// Whether another thread can register a listener, which takes the list lock, within a generous time.
bool RegistersFromAnotherThread(const ThrowingWalk& walk, void* accu, Probe* probe)
{
    struct Job
    {
        const ThrowingWalk* walk;
        void* accu;
        Probe* probe;
    } job = {&walk, accu, probe};
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](LPVOID parameter) -> DWORD {
            auto* j = static_cast<Job*>(parameter);
            j->walk->add(j->accu, j->probe);
            return 0;
        },
        &job, 0, nullptr);
    if (!thread)
        return false;
    const bool done = WaitForSingleObject(thread, 10000) == WAIT_OBJECT_0;
    if (!done)
        TerminateThread(thread, 1); // it waits for a lock nobody gives back
    CloseHandle(thread);
    return done;
}
} // namespace

// A listener that throws: the exception reaches the notifier's caller, and the accumulator is left as
// if the walk had ended: the next notification reaches every listener, the list lock is free, and the
// accumulator can be destroyed. Thrown from the walk itself and from a walk nested in it.
TEST(Observer, AListenerThatThrowsLeavesTheAccumulatorSound)
{
    for (const ThrowingWalk& walk : kThrowingWalks)
    {
        for (const bool nested : {false, true})
        {
            if (nested ? !walk.fireInner : walk.nestedOnly)
                continue;
            SCOPED_TRACE(std::string(walk.name) + (nested ? ", thrown in a nested walk" : ""));
            Log log;
            Probe p1(log, "p1"), p2(log, "p2"), p3(log, "p3"), p4(log, "p4");
            void* accu = walk.make();
            for (Probe* p : {&p1, &p2, &p3})
                walk.add(accu, p);

            Log expected = Expect({"p1", "p2"}, walk.call);
            if (nested)
            {
                p1.m_during = [&] {
                    p2.m_during = [] { throw ListenerFault(); };
                    static_cast<void>(walk.fireInner(accu));
                };
                expected = {std::string("p1.") + walk.call, std::string("p1.") + walk.innerCall,
                            std::string("p2.") + walk.innerCall};
            }
            else
                p2.m_during = [] { throw ListenerFault(); };
            bool reached = false;
            StackOfItsOwn stack;
            try
            {
                stack.Run([&] { static_cast<void>(walk.fire(accu)); });
            }
            catch (const ListenerFault&)
            {
                reached = true;
            }
            EXPECT_TRUE(reached);
            EXPECT_EQ(log, expected);

            log.clear();
            EXPECT_TRUE(walk.fire(accu));
            EXPECT_EQ(log, Expect({"p1", "p2", "p3"}, walk.call));
            if (walk.fireInner)
            {
                log.clear();
                EXPECT_TRUE(walk.fireInner(accu));
                EXPECT_EQ(log, Expect({"p1", "p2", "p3"}, walk.innerCall));
            }

            EXPECT_TRUE(RegistersFromAnotherThread(walk, accu, &p4));
            log.clear();
            EXPECT_TRUE(walk.fire(accu));
            EXPECT_EQ(log, Expect({"p1", "p2", "p3", "p4"}, walk.call));

            walk.destroy(accu);
        }

        // A listener that destroys the accumulator and then throws: the exception reaches the caller,
        // and nothing touches the freed accumulator on the way.
        SCOPED_TRACE(std::string(walk.name) + ", destroyed and thrown");
        Log log;
        Probe p1(log, "p1"), p2(log, "p2");
        void* accu = walk.make();
        walk.add(accu, &p1);
        walk.add(accu, &p2);
        p1.m_during = [&] {
            walk.destroy(accu);
            throw ListenerFault();
        };
        EXPECT_THROW(static_cast<void>(walk.fire(accu)), ListenerFault);
        EXPECT_EQ(log, Expect({"p1"}, walk.call));
    }
}
