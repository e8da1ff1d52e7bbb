// Rows of the fader, the knob, the skinned scroll bar and the colour wheel.
#include <windows.h>

#include <afxwin.h>

#include <string>
#include <utility>

#include "QNValueControlMessages.h"
#include "QN_ColorWheel.h"
#include "QN_ColorWheelListener.h"
#include "QN_Fader.h"
#include "QN_FaderListener.h"
#include "QN_Knob.h"
#include "QN_KnobListener.h"
#include "QN_ScrollBar.h"
#include "QN_ScrollBarListener.h"
#include "QN_Static.h"
#include "QN_UniButton.h"
#include "FamilyRows.h"
#include "ReentryRows.h"
#include "ScrollBarTestSupport.h"
#include "ValueTestSupport.h"

namespace reentry
{
namespace
{
constexpr UINT kFaderId = 701;
constexpr UINT kKnobId = 702;
constexpr UINT kBarId = 703;
constexpr UINT kWheelId = 704;

// The host destroys on the first `message` whose lParam is the control's window (scroll messages) or
// whose wParam holds its id.
HostDialog::Hook DestroyOnMessage(Probe& probe, Scene& scene, Kill kill, CWnd*& control, UINT message, UINT id,
                                  bool byId)
{
    const HWND window = control->m_hWnd;
    auto ours = [message, id, byId, window](UINT m, WPARAM w, LPARAM l) {
        return m == message && (byId ? LOWORD(w) == id : reinterpret_cast<HWND>(l) == window);
    };
    return DestroyOn(probe, scene, kill, control, ours, message, -1);
}

// Listener calls by name: every one counts as late once the host destroyed (also when the row's
// destruction came from a message to the parent), and the one named `when` runs `act`.
struct Trigger
{
    Probe* probe = nullptr;
    std::string when;
    std::function<void()> act;
    // The call named `call` (none for null) destroys as `once` says.
    void Set(Probe& p, const char* call, std::function<void()> once)
    {
        probe = &p;
        when = call ? call : "";
        act = std::move(once);
    }
    void On(const char* name)
    {
        if (probe->Arrived(name) && when == name)
            act();
    }
};

// A listener call that destroys the control the first time.
struct Once
{
    Probe* probe;
    Scene* scene;
    Kill kill;
    CWnd** control;
    void operator()() const
    {
        probe->Destroy([this] { scene->Destroy(kill, *control); });
    }
};

// --- Fader ---------------------------------------------------------------------------------------

struct FaderListener : CQN_FaderListener, Trigger
{
    void qnfValueChanged(CQN_Sender*, long, bool) override { On("value"); }
    void qnfKeyDown(CQN_Sender*, unsigned, unsigned, unsigned) override { On("key"); }
    bool qnfMouseWheel(CQN_Sender*, unsigned short, CPoint*) override
    {
        On("wheel");
        return false;
    }
    void qnfLButtonNotify(CQN_Sender*, unsigned, unsigned) override { On("button"); }
    bool qnfPageRequest(CQN_Sender*, long) override
    {
        On("pagerequest");
        return true;
    }
    void qnfPaged(CQN_Sender*, long) override { On("paged"); }
    void qnfRButtonDown(CQN_Sender*, unsigned, long) override { On("rdown"); }
    void qnfRButtonUp(CQN_Sender*, unsigned, long) override { On("rup"); }
};

enum class FaderInput
{
    Drag,
    Key,
    Wheel,
    Page,       // a click beside the thumb pages towards it
    RightClick, // on the thumb
    Resize,     // by the host: the fader tells its property listeners
    Disable,
};

// A horizontal skinned fader (thumb at 10, 10 for value 0) that sends its scroll messages and reports
// its keys and right button; the user drags its thumb, presses Right, turns the wheel over it, clicks
// beside the thumb or right-clicks. Without a listener call the host answers `message` (WM_HSCROLL, or
// a message with the fader's id in wParam).
void FaderRow(Probe& probe, Kill kill, FaderInput input, const char* call, UINT message = WM_HSCROLL)
{
    Scene scene;
    auto* fader = new CQN_Fader();
    scene.controls.push_back(fader);
    valuetest::Skin skin;
    skin.Apply(*fader, scene.dialog, QNF_HORIZONTAL | QNF_SEND_MESSAGES | QNF_INPUT_NOTIFICATION, 100, 0, 0, true,
               kFaderId);
    CWnd* control = fader;
    FaderListener listener;
    listener.Set(probe, call, Once{&probe, &scene, kill, &control});
    fader->registerListener(&listener, 0);
    PropertyListener properties;
    properties.on = [&listener](const char* name) { listener.On(name); };
    static_cast<CQN_ControlBase*>(fader)->registerListener(&properties, 0);
    if (!call)
        scene.dialog->hook = DestroyOnMessage(probe, scene, kill, control, message, kFaderId, message != WM_HSCROLL);
    const HWND window = fader->m_hWnd;
    probe.armed = true;
    switch (input)
    {
    case FaderInput::Drag:
        Drag(window, POINT{10, 10}, POINT{120, 10});
        break;
    case FaderInput::Key:
        ::SetFocus(window);
        Key(window, VK_RIGHT);
        break;
    case FaderInput::Wheel:
        // A skinned dialog hands the wheel to the control under the cursor as 0x4E0.
        ::SendMessageA(window, QNWM_MOUSEWHEEL_REFLECT, WPARAM(WORD(120)), 0);
        break;
    case FaderInput::Page:
        Click(window, POINT{150, 10});
        break;
    case FaderInput::RightClick:
        Click(window, POINT{10, 10}, true);
        break;
    case FaderInput::Resize:
        Change(window, HostChange::Resize);
        break;
    case FaderInput::Disable:
        Change(window, HostChange::Disable);
        break;
    }
    scene.Finish();
}

// A horizontal fader whose background the host draws (SetDrawnBackground), on a dialog; the host's
// drawing destroys the first time it comes after the input. `resize`: the host sizes the fader
// anew, and its paint draws the whole background again. Otherwise the fader lies half beyond the
// dialog's edge, so that only what shows of it is drawn, and the host moves it into view: its paint
// draws the part that comes to show.
void FaderDrawingRow(Probe& probe, Kill kill, bool resize)
{
    Scene scene;
    auto* fader = new CQN_Fader();
    scene.controls.push_back(fader);
    valuetest::Skin skin;
    skin.Apply(*fader, scene.dialog, QNF_HORIZONTAL, 100, 0, 0, true, kFaderId);
    CWnd* control = fader;
    const HWND window = fader->m_hWnd;
    CRect client;
    scene.dialog->GetClientRect(&client);
    if (!resize)
        ::SetWindowPos(window, nullptr, client.right - valuetest::Skin::kWidth / 2, 10, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const int made = fader->SetDrawnBackground([&](CQN_DIB& target, const CRect& part) {
        if (probe.Arrived("the background's drawing"))
            probe.Destroy([&] { scene.Destroy(kill, control); });
        // The host's picture, whatever it destroyed: the fader goes on with it only while it lives.
        if (!target.Create(part.Width(), part.Height(), 24, 0))
            return false;
        target.ColorFill(RGB(90, 30, 60));
        return true;
    });
    EXPECT_EQ(made, 1) << "the host's background was not drawn";
    ::UpdateWindow(window);
    probe.armed = true;
    if (resize)
        Change(window, HostChange::Resize);
    else
        ::SetWindowPos(window, nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (::IsWindow(window))
        ::UpdateWindow(window);
    scene.Finish();
}

// --- Knob ----------------------------------------------------------------------------------------

struct KnobListener : CQN_KnobListener, Trigger
{
    void qnkPositionChanged(CQN_Sender*, unsigned, double) override { On("position"); }
    void qnkLButtonDown(CQN_Sender*, unsigned) override { On("down"); }
    void qnkLButtonUp(CQN_Sender*, unsigned) override { On("up"); }
    void qnkRButtonDown(CQN_Sender*, unsigned) override { On("rdown"); }
    void qnkRButtonUp(CQN_Sender*, unsigned) override { On("rup"); }
};

enum class KnobInput
{
    Wheel, // 0x4E0, which sends 0x9004
    Drag,  // up, and released
    RightClick,
    Resize, // by the host: the knob tells its property listeners
    Disable,
    SetPosition, // the host's own SetKnobAbs beyond the range: stored, then brought back into it
};

void KnobRow(Probe& probe, Kill kill, KnobInput input, const char* call)
{
    Scene scene;
    auto* knob = new CQN_Knob();
    scene.controls.push_back(knob);
    knob->Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(10, 10, 70, 70), scene.dialog, kKnobId);
    knob->Init(int(kKnobId), 100, 0, long(RGB(20, 20, 20)), 50, scene.dialog, 0, 1);
    CWnd* control = knob;
    KnobListener listener;
    listener.Set(probe, call, Once{&probe, &scene, kill, &control});
    knob->registerListener(&listener, 0);
    PropertyListener properties;
    properties.on = [&listener](const char* name) { listener.On(name); };
    static_cast<CQN_ControlBase*>(knob)->registerListener(&properties, 0);
    if (!call)
        scene.dialog->hook = DestroyOnMessage(probe, scene, kill, control, QNWM_KNOB_MOVED, kKnobId, true);
    probe.armed = true;
    switch (input)
    {
    case KnobInput::Wheel:
        ::SendMessageA(knob->m_hWnd, QNWM_MOUSEWHEEL_REFLECT, WPARAM(WORD(120)), 0);
        break;
    case KnobInput::Drag:
        Drag(knob->m_hWnd, POINT{30, 30}, POINT{30, 5});
        break;
    case KnobInput::RightClick:
        Click(knob->m_hWnd, POINT{30, 30}, true);
        break;
    case KnobInput::Resize:
        Change(knob->m_hWnd, HostChange::Resize);
        break;
    case KnobInput::Disable:
        Change(knob->m_hWnd, HostChange::Disable);
        break;
    case KnobInput::SetPosition:
        knob->SetKnobAbs(150, 0);
        break;
    }
    scene.Finish();
}

// A transparent knob has its parent erase into a picture of what lies under it; the parent's erase
// handler destroys it. The user drags the knob, then the host repaints its dialog over the children.
void KnobUnderRow(Probe& probe, Kill kill)
{
    Scene scene;
    auto* knob = new CQN_Knob();
    scene.controls.push_back(knob);
    knob->Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(10, 10, 70, 70), scene.dialog, kKnobId);
    static CQN_DIB picture = Bands(60, 60, 20);
    knob->Init(int(kKnobId), 100, 0, &picture, 50, scene.dialog, QNK_TRANSPARENT, CRect(0, 0, 60, 60), 1);
    CWnd* control = knob;
    scene.dialog->hook = DestroyOnEraseForControl(probe, scene, kill, control);
    const HWND host = scene.dialog->m_hWnd, window = knob->m_hWnd;
    probe.armed = true;
    Drag(window, POINT{30, 30}, POINT{30, 5});
    ::RedrawWindow(host, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    scene.Finish();
}

// --- Scroll bar ----------------------------------------------------------------------------------

struct BarListener : CQN_ScrollBarListener, Trigger
{
    void qnsbPositionChanged(CQN_Sender*, SCROLLINFO*) override { On("position"); }
    void qnsbArrowPressed(CQN_Sender*, SCROLLINFO*, bool) override { On("arrow"); }
};

// A vertical skinned bar with arrows and a fader; the user clicks its lower arrow.
void BarRow(Probe& probe, Kill kill, const char* call)
{
    Scene scene;
    auto* bar = new CQN_ScrollBar();
    scene.controls.push_back(bar);
    valuetest::BarSkin skin;
    tagsQNSBInitProperties record = skin.Record(true, CRect(30, 30, 50, 190), QNSB_FLAG_USEQNCONTROLS);
    bar->CreateDefaultScrollBar(scene.dialog, int(kBarId), &record);
    SCROLLINFO info = {sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 50, 0};
    bar->SetScrollInfo(&info, TRUE);
    CWnd* control = bar;
    BarListener listener;
    listener.Set(probe, call, Once{&probe, &scene, kill, &control});
    bar->registerListener(&listener, 0);
    if (!call)
        scene.dialog->hook = DestroyOnMessage(probe, scene, kill, control, WM_VSCROLL, kBarId, false);
    CQN_UniButton* arrow = bar->GetArrow(false);
    probe.armed = true;
    if (arrow && arrow->m_hWnd)
        Click(arrow->m_hWnd, POINT{5, 5});
    scene.Finish();
}

// What the host asks of a bar whose children it listens to.
enum class BarCall
{
    ScrollInfo, // a new range with a page that covers it: the fader takes the range, the children hide
    Show,       // of a hidden bar
    Hide,
    Move,       // the bar's window: the children follow
    Resize,     // the bar's window: the fader and the more arrow follow
    Remake,     // the record again, without INIT: the children kept lose their windows and get new ones
    Destroy,    // the bar's window: the children go with it
};

// A vertical bar with arrows, labels and a fader that hide while the page covers the range; the host
// listens to the properties of every child, then calls the bar, and its listener destroys the bar (or
// its window, or the dialog) at the nth property change the call brings.
void BarChildrenRow(Probe& probe, Kill kill, int nth, BarCall call)
{
    Scene scene;
    auto* bar = new CQN_ScrollBar();
    scene.controls.push_back(bar);
    valuetest::BarSkin skin;
    tagsQNSBInitProperties record =
        skin.Record(true, CRect(30, 30, 50, 190), QNSB_FLAG_USEQNCONTROLS | QNSB_FLAG_DYNAMICHIDE, true, true);
    bar->CreateDefaultScrollBar(scene.dialog, int(kBarId), &record);
    SCROLLINFO info = {sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 50, 0};
    bar->SetScrollInfo(&info, TRUE);
    if (call == BarCall::Show)
        bar->ShowWindow(SW_HIDE);
    CWnd* control = bar;
    PropertyListener listener;
    DestroyAtNthChange(listener, probe, scene, kill, control, nth);
    CQN_ControlBase* children[] = {bar->GetArrow(true), bar->GetArrow(false), bar->GetFader(), bar->GetLabel(true),
                                   bar->GetLabel(false)};
    for (CQN_ControlBase* child : children)
        if (child)
            child->registerListener(&listener, 0);
    const HWND window = bar->m_hWnd;
    probe.armed = true;
    switch (call)
    {
    case BarCall::ScrollInfo: {
        SCROLLINFO covering = {sizeof(covering), SIF_RANGE | SIF_PAGE | SIF_POS, 20, 80, 70, 40, 0};
        bar->SetScrollInfo(&covering, TRUE);
        break;
    }
    case BarCall::Show:
        bar->ShowWindow(SW_SHOW);
        break;
    case BarCall::Hide:
        bar->ShowWindow(SW_HIDE);
        break;
    case BarCall::Move:
        ::SetWindowPos(window, nullptr, 60, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    case BarCall::Resize:
        ::SetWindowPos(window, nullptr, 0, 0, 20, 120, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    case BarCall::Remake: {
        tagsQNSBInitProperties again = record;
        again.options &= ~(QNSB_OPT_CREATE | QNSB_OPT_INIT);
        const int made = bar->CreateDefaultScrollBar(scene.dialog, int(kBarId), &again);
        if (probe.destroyed)
        {
            EXPECT_EQ(0, made) << "a bar its host took away was reported made";
        }
        break;
    }
    case BarCall::Destroy:
        ::DestroyWindow(window);
        break;
    }
    probe.armed = false; // what the bar's children say as the scene goes is no answer
    scene.Finish();
}

// --- Colour wheel --------------------------------------------------------------------------------

struct WheelListener : CQN_ColorWheelListener, Trigger
{
    void qncwColorChanging(CQN_Sender*) override { On("changing"); }
    void qncwColorChanged(CQN_Sender*) override { On("changed"); }
};

void WheelRow(Probe& probe, Kill kill, const char* call)
{
    Scene scene;
    auto* wheel = new CQN_ColorWheel();
    scene.controls.push_back(wheel);
    // A 10 x 10 reticle cut from a sheet.
    static CQN_DIB sheet = Bands(30, 20, 10);
    tagsQNCWInitProperties record;
    record.options = QNCW_OPT_CREATE | QNCW_OPT_INIT | QNCW_OPT_BACKGROUND_COLOR | QNCW_OPT_LINE_COLOR |
                     QNCW_OPT_RETICLE_GRAPHICS;
    record.reticle = &sheet;
    record.reticlePlacement = RECT{10, 5, 20, 15};
    record.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
    record.rect = RECT{10, 10, 110, 110};
    record.backgroundColor = RGB(20, 20, 20);
    record.lineColor = RGB(200, 200, 200);
    record.value = 1.f;
    wheel->CreateDefaultColorWheel(scene.dialog, int(kWheelId), &record);
    CWnd* control = wheel;
    WheelListener listener;
    listener.Set(probe, call, Once{&probe, &scene, kill, &control});
    wheel->CQN_ColorWheelListenerAccu::registerListener(&listener, 0);
    PropertyListener properties;
    properties.on = [&listener](const char* name) { listener.On(name); };
    static_cast<CQN_ControlBase*>(wheel)->registerListener(&properties, 0);
    probe.armed = true;
    Drag(wheel->m_hWnd, POINT{50, 50}, POINT{70, 50});
    scene.Finish();
}
} // namespace

void FaderDrawingRow(Probe& probe, Kill kill, const char* call)
{
    FaderDrawingRow(probe, kill, std::string(call) == "resize");
}

void AddValueRows(std::vector<Row>& rows)
{
    for (Kill kill : kAllKills)
    {
        const std::string k = KillName(kill);
        rows.push_back({"Fader_WM_HSCROLL_Drag_" + k, [kill](Probe& p) { FaderRow(p, kill, FaderInput::Drag, nullptr); }});
        rows.push_back({"Fader_WM_HSCROLL_Key_" + k, [kill](Probe& p) { FaderRow(p, kill, FaderInput::Key, nullptr); }});
        rows.push_back({"Fader_qnfValueChanged_" + k, [kill](Probe& p) { FaderRow(p, kill, FaderInput::Drag, "value"); }});
        rows.push_back({"Fader_qnfLButtonNotify_" + k,
                        [kill](Probe& p) { FaderRow(p, kill, FaderInput::Drag, "button"); }});
        rows.push_back({"Fader_qnfKeyDown_" + k, [kill](Probe& p) { FaderRow(p, kill, FaderInput::Key, "key"); }});
        rows.push_back({"Fader_qnfMouseWheel_" + k, [kill](Probe& p) { FaderRow(p, kill, FaderInput::Wheel, "wheel"); }});
        rows.push_back({"Fader_qnfPageRequest_" + k,
                        [kill](Probe& p) { FaderRow(p, kill, FaderInput::Page, "pagerequest"); }});
        rows.push_back({"Fader_qnfPaged_" + k, [kill](Probe& p) { FaderRow(p, kill, FaderInput::Page, "paged"); }});
        rows.push_back({"Fader_WM_HSCROLL_Page_" + k,
                        [kill](Probe& p) { FaderRow(p, kill, FaderInput::Page, nullptr); }});
        rows.push_back({"Fader_qnfRButtonDown_" + k,
                        [kill](Probe& p) { FaderRow(p, kill, FaderInput::RightClick, "rdown"); }});
        rows.push_back({"Fader_qnfRButtonUp_" + k,
                        [kill](Probe& p) { FaderRow(p, kill, FaderInput::RightClick, "rup"); }});
        rows.push_back({"Fader_0x9024_" + k, [kill](Probe& p) {
                            FaderRow(p, kill, FaderInput::RightClick, nullptr, QNWM_FADER_RBUTTONUP);
                        }});
        rows.push_back({"Knob_0x9004_Wheel_" + k, [kill](Probe& p) { KnobRow(p, kill, KnobInput::Wheel, nullptr); }});
        rows.push_back(
            {"Knob_qnkPositionChanged_" + k, [kill](Probe& p) { KnobRow(p, kill, KnobInput::Drag, "position"); }});
        rows.push_back({"Knob_qnkLButtonDown_" + k, [kill](Probe& p) { KnobRow(p, kill, KnobInput::Drag, "down"); }});
        rows.push_back({"Knob_qnkLButtonUp_" + k, [kill](Probe& p) { KnobRow(p, kill, KnobInput::Drag, "up"); }});
        rows.push_back(
            {"Knob_qnkRButtonDown_" + k, [kill](Probe& p) { KnobRow(p, kill, KnobInput::RightClick, "rdown"); }});
        rows.push_back({"Fader_Resize_OnPropertyChanged_" + k,
                        [kill](Probe& p) { FaderRow(p, kill, FaderInput::Resize, "size"); }});
        rows.push_back({"Fader_Disable_OnPropertyChanged_" + k,
                        [kill](Probe& p) { FaderRow(p, kill, FaderInput::Disable, "enabled"); }});
        rows.push_back({"Fader_Drag_OnPropertyChanged_" + k,
                        [kill](Probe& p) { FaderRow(p, kill, FaderInput::Drag, "value"); }});
        rows.push_back({"Knob_Resize_OnPropertyChanged_" + k,
                        [kill](Probe& p) { KnobRow(p, kill, KnobInput::Resize, "size"); }});
        rows.push_back({"Knob_Disable_OnPropertyChanged_" + k,
                        [kill](Probe& p) { KnobRow(p, kill, KnobInput::Disable, "enabled"); }});
        rows.push_back({"Knob_Drag_OnPropertyChanged_" + k,
                        [kill](Probe& p) { KnobRow(p, kill, KnobInput::Drag, "value"); }});
        rows.push_back({"Knob_Wheel_OnPropertyChanged_" + k,
                        [kill](Probe& p) { KnobRow(p, kill, KnobInput::Wheel, "value"); }});
        rows.push_back({"Knob_SetKnobAbs_OnPropertyChanged_" + k,
                        [kill](Probe& p) { KnobRow(p, kill, KnobInput::SetPosition, "value"); }});
        rows.push_back({"Knob_qnkRButtonUp_" + k, [kill](Probe& p) { KnobRow(p, kill, KnobInput::RightClick, "rup"); }});
        // The press's state change: the drag's held bit goes to the state's listeners first.
        rows.push_back({"Fader_Press_State_OnPropertyChanged_" + k,
                        [kill](Probe& p) { FaderRow(p, kill, FaderInput::Drag, "state"); }});
        rows.push_back({"Knob_Press_State_OnPropertyChanged_" + k,
                        [kill](Probe& p) { KnobRow(p, kill, KnobInput::Drag, "state"); }});
        rows.push_back({"ColorWheel_Press_State_OnPropertyChanged_" + k, [kill](Probe& p) { WheelRow(p, kill, "state"); }});
        rows.push_back({"Knob_ParentErase_" + k, [kill](Probe& p) { KnobUnderRow(p, kill); }});
        rows.push_back({"ScrollBar_WM_VSCROLL_" + k, [kill](Probe& p) { BarRow(p, kill, nullptr); }});
        rows.push_back({"ScrollBar_qnsbArrowPressed_" + k, [kill](Probe& p) { BarRow(p, kill, "arrow"); }});
        rows.push_back({"ScrollBar_qnsbPositionChanged_" + k, [kill](Probe& p) { BarRow(p, kill, "position"); }});
        const std::pair<const char*, BarCall> barCalls[] = {{"SetScrollInfo", BarCall::ScrollInfo},
                                                            {"ShowWindow", BarCall::Show},
                                                            {"HideWindow", BarCall::Hide},
                                                            {"Move", BarCall::Move},
                                                            {"Resize", BarCall::Resize},
                                                            {"CreateDefaultScrollBarAgain", BarCall::Remake},
                                                            {"DestroyWindow", BarCall::Destroy}};
        for (const auto& [name, call] : barCalls)
            rows.push_back({std::string("ScrollBar_") + name + "_ChildOnPropertyChanged_" + k, [kill, call](Probe& p) {
                                AtEveryNotification(p, [&](Probe& one, int nth) { BarChildrenRow(one, kill, nth, call); });
                            }});
        rows.push_back({"ColorWheel_qncwColorChanging_" + k, [kill](Probe& p) { WheelRow(p, kill, "changing"); }});
        rows.push_back({"ColorWheel_qncwColorChanged_" + k, [kill](Probe& p) { WheelRow(p, kill, "changed"); }});
    }
}
} // namespace reentry
