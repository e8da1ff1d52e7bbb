// Rows of the button, the numeric edit, the combo box with its drop-down menu, the tab control and the
// combined fader with its group.
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <algorithm>
#include <functional>
#include <new>
#include <string>
#include <utility>

#include "QNAnimatedIconControlListener.h"
#include "QNBInitProperties.h"
#include "QN_CombiFader.h"
#include "QN_CombiFaderGroup.h"
#include "QN_ComboBox.h"
#include "QN_ComboBoxListener.h"
#include "QN_Edit.h"
#include "QN_EditListener.h"
#include "QNPropertyChangedListener.h"
#include "QN_Menu.h"
#include "QN_Static.h"
#include "QN_StaticListener.h"
#include "QN_TabCtrl.h"
#include "QN_UniButton.h"
#include "QnLayerPump.h"
#include "FamilyRows.h"
#include "ReentryRows.h"
#include "ValueTestSupport.h"

namespace reentry
{
namespace
{
constexpr UINT kButtonId = 601;
constexpr UINT kEditId = 602;
constexpr UINT kComboId = 603;
constexpr UINT kFaceId = 604;
constexpr UINT kTabId = 605;
constexpr UINT kCombiFaderId = 606;
constexpr UINT kGroupId = 607;
constexpr UINT kLabelId = 608;

// --- Button --------------------------------------------------------------------------------------

struct ButtonListener : CQN_UniButtonListener
{
    std::function<void(const char*)> on;
    void qnbLButtonDown(CQN_Sender*, UINT, CPoint*) override { on("down"); }
    void qnbLButtonUp(CQN_Sender*, UINT, CPoint*) override { on("up"); }
    void qnbLButtonClicked(CQN_Sender*, UINT, CPoint*) override { on("clicked"); }
    void qnbLButtonDblClk(CQN_Sender*, UINT, CPoint*) override { on("dblclk"); }
    void qnbRButtonDown(CQN_Sender*, UINT, CPoint*) override { on("rdown"); }
    void qnbRButtonUp(CQN_Sender*, UINT, CPoint*) override { on("rup"); }
    void qnbBackgroundDraw(CQN_Sender*, CDC*, const CRect&) override { on("background"); }
    int qnbPreTranslateKeyDown(CQN_Sender*, MSG*) override
    {
        on("pretranslate");
        return 0; // the key goes on to the button, which the host may have taken away
    }
};

enum class ButtonInput
{
    Click,
    DoubleClick,
    RightClick,
    Key,  // Space with the focus on the button: pre-translated, then pressed
    Hold, // a held auto-repeat button: the repeat timer clicks
    Drop, // the drag-and-drop relay: the registered query and drop messages, relayed to the parent
    Paint,
    Resize, // by the host: the button tells its property listeners
    Disable,
    Text,
    SetText, // the host's own call: the button tells its property listeners, then repaints
    IconTick, // a running icon animation's tick: the icon's listeners hear of the repaint
    PaintedClick, // a click on a button that repaints at once at every change it shows
};

// Hears a control's animated icon and passes its repaints on as "icon".
struct IconListener : CQNAnimatedIconControlListener
{
    std::function<void(const char*)> on;
    void qnaiclIconRectInvalidated(CQN_Sender*, const RECT*, int) override { on("icon"); }
};

// Gives the control a strip of four icons that turns every 20 ms and lets it turn until the host
// destroyed (or two seconds went by).
void RunIconAnimation(CQNAnimatedIconControl& control, const Probe& probe)
{
    static CQN_DIB strip = Bands(64, 16, 16);
    const RECT whole = {0, 0, 64, 16};
    QNGUI_INFO_ICONANIMATION animation = {};
    animation.nFirst = 0;
    animation.nLast = 3;
    animation.nInterval = 20;
    control.SetIconDIB(&strip, &whole, 4, 0);
    control.SetIconAnimation(&animation);
    control.StartIconAnimation();
    qntest::PumpLayerUntil([&probe] { return probe.destroyed; }, 2000);
}

// The host answers `code` (a WM_COMMAND code, or a message with `message` set) or the listener call;
// with `nth` only the nth listener call (a held button's first press is the user's, the second the
// timer's).
void ButtonRow(Probe& probe, Kill kill, UINT message, int code, const char* call, ButtonInput input = ButtonInput::Click,
               int nth = 1)
{
    Scene scene;
    CWnd* button = SkinnedButton(scene.dialog, kButtonId, RECT{10, 10, 70, 30},
                              input == ButtonInput::Hold ? QNB_PRESS_BUTTON : 0);
    scene.controls.push_back(button);
    if (input == ButtonInput::Key)
        static_cast<CQN_UniButton*>(button)->HandleKeys(QNB_HANDLE_SPACE);
    if (input == ButtonInput::PaintedClick)
    {
        auto* painted = static_cast<CQN_UniButton*>(button);
        painted->ExtendedFlags = painted->ExtendedFlags.Get() | QNB_XFLG_UPDATEWINDOW;
        qntest::PumpLayer();
    }
    int seen = 0;
    ButtonListener listener;
    listener.on = [&](const char* name) {
        if (probe.Arrived(name) && call && std::string(name) == call && ++seen == nth)
            probe.Destroy([&] { scene.Destroy(kill, button); });
    };
    static_cast<CQN_UniButton*>(button)->registerListener(&listener, 0);
    PropertyListener properties;
    properties.on = listener.on;
    static_cast<CQN_ControlBase*>(static_cast<CQN_UniButton*>(button))->registerListener(&properties, 0);
    IconListener icon;
    icon.on = listener.on;
    static_cast<CQNAnimatedIconControlListenerAccu*>(static_cast<CQN_UniButton*>(button))->registerListener(&icon, 0);
    auto ours = [](UINT m, WPARAM w, LPARAM l) {
        return FromControl(m, w, l, kButtonId) || m == QNWM_BUTTON_PRESSED ||
               ((m == QNWM_BUTTON_QUERYDROP || m == QNWM_BUTTON_DROP) && w == kButtonId);
    };
    scene.dialog->hook = DestroyOn(probe, scene, kill, button, ours, call ? 0 : message, call ? -1 : code);
    const HWND window = button->m_hWnd;
    probe.armed = true;
    switch (input)
    {
    case ButtonInput::Click:
    case ButtonInput::PaintedClick:
        Click(window, POINT{20, 10});
        break;
    case ButtonInput::DoubleClick:
        DoubleClick(window, POINT{20, 10});
        break;
    case ButtonInput::RightClick:
        Click(window, POINT{20, 10}, true);
        break;
    case ButtonInput::Key:
        ::SetFocus(window);
        Key(window, VK_SPACE);
        break;
    case ButtonInput::Hold:
        ::PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
        qntest::PumpLayerUntil([&probe] { return probe.destroyed; }, 3000);
        if (::IsWindow(window))
            ::PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(20, 10));
        break;
    case ButtonInput::Drop:
        ::SendMessageA(window, CQN_UniButton::regQueryDropMsgID, 0, 1);
        if (::IsWindow(window))
            ::SendMessageA(window, CQN_UniButton::regDoDropMsgID, 0, 1);
        break;
    case ButtonInput::Paint:
        static_cast<CQN_UniButton*>(button)->Invalidate(TRUE);
        ::UpdateWindow(window);
        break;
    case ButtonInput::Resize:
        Change(window, HostChange::Resize);
        break;
    case ButtonInput::Disable:
        Change(window, HostChange::Disable);
        break;
    case ButtonInput::Text:
        Change(window, HostChange::Text);
        break;
    case ButtonInput::SetText:
        static_cast<CQN_UniButton*>(button)->SetText("other");
        break;
    case ButtonInput::IconTick:
        RunIconAnimation(*static_cast<CQN_UniButton*>(button), probe);
        break;
    }
    scene.Finish();
}

// --- Label ---------------------------------------------------------------------------------------

struct LabelListener : CQN_StaticListener
{
    std::function<void(const char*)> on;
    void qnsLButtonDown(CQN_Sender*, UINT, CPoint*) override { on("down"); }
    void qnsLButtonUp(CQN_Sender*, UINT, CPoint*) override { on("up"); }
    void qnsMouseMove(CQN_Sender*, CPoint*) override { on("move"); }
    void qnsBackgroundDraw(CQN_Sender*, CDC*) override { on("background"); }
    bool qnsDrawText(CQN_Sender*, const SDrawTextInfo&) override
    {
        on("drawtext");
        return false;
    }
};

enum class LabelInput
{
    Pointer, // the user moves over the label and clicks it
    Paint,
    Resize, // by the host: the label tells its property listeners
    Disable,
    Text,
    SetInt, // the host's own call: the label tells its property listeners, then repaints
    IconTick, // a running icon animation's tick: the icon's listeners hear of the repaint
    ScrollTick, // a text wider than the label scrolls, and the label repaints at once at every step
};

// A label that tells its listeners of clicks, moves, its drawing and its properties.
void LabelRow(Probe& probe, Kill kill, const char* call, LabelInput input = LabelInput::Pointer)
{
    Scene scene;
    auto* label = new CQN_Static();
    scene.controls.push_back(label);
    label->CStatic::Create("label", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(10, 10, 110, 30), scene.dialog, kLabelId);
    const bool scrolls = input == LabelInput::ScrollTick;
    label->Init(int(kLabelId), scrolls ? "a text far wider than the label that shows it" : "label", 12, RGB(0, 0, 0),
                scrolls ? QNS_SCROLL_STRING | QNS_UPDATE_WINDOW : 0, nullptr, CRect(0, 0, 0, 0), 1);
    CWnd* control = label;
    LabelListener listener;
    listener.on = [&](const char* name) {
        if (probe.Arrived(name) && std::string(name) == call)
            probe.Destroy([&] { scene.Destroy(kill, control); });
    };
    label->CQN_StaticListenerAccu::registerListener(&listener, 0);
    PropertyListener properties;
    properties.on = listener.on;
    static_cast<CQN_ControlBase*>(label)->registerListener(&properties, 0);
    IconListener icon;
    icon.on = listener.on;
    static_cast<CQNAnimatedIconControlListenerAccu*>(label)->registerListener(&icon, 0);
    const HWND window = label->m_hWnd;
    qntest::PumpLayer();
    probe.armed = true;
    if (input != LabelInput::Pointer)
    {
        if (input == LabelInput::IconTick)
            RunIconAnimation(*label, probe);
        else if (input == LabelInput::ScrollTick)
            qntest::PumpLayerUntil([&probe] { return probe.destroyed; }, 3000);
        else if (input == LabelInput::Paint)
        {
            label->Invalidate(TRUE);
            ::UpdateWindow(window);
        }
        else if (input == LabelInput::SetInt)
            label->SetInt(7);
        else
            Change(window, input == LabelInput::Resize    ? HostChange::Resize
                           : input == LabelInput::Disable ? HostChange::Disable
                                                          : HostChange::Text);
        scene.Finish();
        return;
    }
    for (int x : {20, 24})
        if (::IsWindow(window))
            ::PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, 10));
    qntest::PumpLayer();
    Click(window, POINT{20, 10});
    scene.Finish();
}

// A label without a background has its parent erase into a picture of what shows through it; the
// parent's erase handler destroys it. The label's text changes, then the host repaints its dialog
// over the children.
void LabelUnderRow(Probe& probe, Kill kill)
{
    Scene scene;
    auto* label = new CQN_Static();
    scene.controls.push_back(label);
    label->CStatic::Create("label", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), scene.dialog, kLabelId);
    label->Init(int(kLabelId), "label", 12, RGB(0, 0, 0), QNS_NO_BACKGRND, nullptr, CRect(0, 0, 0, 0), 1);
    CWnd* control = label;
    scene.dialog->hook = DestroyOnEraseForControl(probe, scene, kill, control);
    const HWND host = scene.dialog->m_hWnd, window = label->m_hWnd;
    probe.armed = true;
    ::SetWindowTextA(window, "other");
    ::UpdateWindow(window);
    ::RedrawWindow(host, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    scene.Finish();
}

// --- Numeric edit --------------------------------------------------------------------------------

struct EditListener : CQN_EditListener
{
    std::function<void(const char*)> on;
    void qneChange(CQN_Sender*) override { on("change"); }
    void qneSetText(CQN_Sender*) override { on("settext"); }
    void qneSetFocus(CQN_Sender*) override { on("setfocus"); }
    void qneKillFocus(CQN_Sender*) override { on("killfocus"); }
};

enum class EditInput
{
    Up,       // steps the value: the edit shows the new text and notifies
    Return,   // takes the value and notifies
    Escape,   // the same, as Escape
    FocusIn,  // the user clicks into the edit
    FocusOut, // the user clicks the field beside it
    Wheel,    // the wheel turns over the focused edit
    Delta,    // a wheel delta handed on by the edit's dialog while the edit has no focus
};

// A numeric edit that reports Return and Escape, beside a plain field; the host answers the WM_COMMAND
// code (when `call` is null) or the listener call.
void EditRow(Probe& probe, Kill kill, const char* call, EditInput input = EditInput::Up, int code = EN_CHANGE)
{
    Scene scene;
    auto* neighbour = new CWnd();
    scene.controls.push_back(neighbour);
    neighbour->CreateEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 60, 130, 84), scene.dialog, 0);
    auto* edit = new CQN_Edit();
    scene.controls.push_back(edit);
    edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, CRect(10, 10, 130, 34), scene.dialog,
                 kEditId);
    edit->Init(1.0f, 100.0f, 0.0f, QNE_FLOAT_EDIT | QNE_NOTIFY_ENTER, nullptr, 0);
    edit->HandleKeys(edit->HandleKeys(0) | QNE_KEY_RETURN | QNE_KEY_ESCAPE);
    edit->SetWindowText("5");
    CWnd* control = edit;
    EditListener listener;
    listener.on = [&](const char* name) {
        if (probe.Arrived(name) && call && std::string(name) == call)
        {
            probe.Destroy([&] { scene.Destroy(kill, control); });
        }
    };
    edit->CQN_EditListenerAccu::registerListener(&listener, 0);
    if (input == EditInput::FocusIn || input == EditInput::Delta)
        neighbour->SetFocus();
    else
        edit->SetFocus();
    qntest::PumpLayer();
    auto ours = [](UINT m, WPARAM w, LPARAM l) { return FromControl(m, w, l, kEditId); };
    scene.dialog->hook = DestroyOn(probe, scene, kill, control, ours, 0, call ? -1 : code);
    const HWND window = edit->m_hWnd;
    probe.armed = true;
    switch (input)
    {
    case EditInput::Up:
        Key(window, VK_UP);
        break;
    case EditInput::Return:
        Key(window, VK_RETURN);
        break;
    case EditInput::Escape:
        Key(window, VK_ESCAPE);
        break;
    case EditInput::FocusIn:
        Click(window, POINT{20, 10});
        break;
    case EditInput::FocusOut:
        Click(neighbour->m_hWnd, POINT{20, 10});
        break;
    case EditInput::Wheel:
        Wheel(window, POINT{20, 10}, 120);
        break;
    case EditInput::Delta:
        ::SendMessageA(window, CQN_Edit::QNWM_WHEEL_DELTA, WPARAM(WORD(120)), 0);
        break;
    }
    Settle();
    probe.armed = false; // the edit that goes with the scene loses the focus and tells: that is no answer
    scene.Finish();
}

// --- Combo box -----------------------------------------------------------------------------------

// Posts keys to the open drop-down once it shows (from a timer, since the menu loop runs inside the
// face button's release); a guard ends a menu that stays open.
struct WhileOpen
{
    static WhileOpen* current;
    std::vector<UINT> keys;
    HWND owner = nullptr;

    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD)
    {
        ::KillTimer(nullptr, id);
        WhileOpen* self = current;
        if (!self)
            return;
        const HWND popup = ::FindWindowA("#32768", nullptr);
        if (!popup || !::IsWindowVisible(popup))
        {
            ::SetTimer(nullptr, 0, 20, &Tick);
            return;
        }
        for (UINT key : self->keys)
            ::PostMessageA(self->owner, key == '\r' ? WM_CHAR : WM_KEYDOWN, key, 1);
    }
    static void CALLBACK Guard(HWND, UINT, UINT_PTR id, DWORD)
    {
        ::KillTimer(nullptr, id);
        ::EndMenu();
    }
};
WhileOpen* WhileOpen::current = nullptr;

struct ComboListener : CQN_ComboBoxListener
{
    std::function<void(const char*)> on;
    void qncbSelChange(CQN_Sender*) override { on("selchange"); }
    void qncbCustomMenuCommand(CQN_Sender*, UINT) override { on("command"); }
    void qncbDropDown(CQN_Sender*) override { on("dropdown"); }
};

// A face sheet: the left part, the column and the arrow part.
CQN_DIB& ComboSheet()
{
    static CQN_DIB sheet = Bands(47, 20, 8);
    return sheet;
}

// A skinned combo box of A and B with a host menu of one command (5) appended to its drop-down; the
// user opens the drop-down with a click on the face and picks with the keys, or steps with a key on
// the face. The host answers the message (or WM_COMMAND code) or the listener call.
void ComboRow(Probe& probe, Kill kill, UINT message, int code, const char* call, const std::vector<UINT>& keys,
              bool step = false)
{
    Scene scene;
    auto* combo = new CQN_ComboBox();
    scene.controls.push_back(combo);
    combo->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, CRect(10, 10, 110, 200), scene.dialog,
                  kComboId);
    combo->AddString("A");
    combo->AddString("B");
    CMenu hostMenu;
    hostMenu.CreatePopupMenu();
    hostMenu.AppendMenuA(MF_STRING, 5, "Five");
    combo->addMenu(&hostMenu, false);
    combo->setMenuCommandBase();
    combo->Init(scene.dialog, &ComboSheet(), &ComboSheet(), RECT{0, 0, 30, 20}, RECT{30, 0, 47, 20}, long(kFaceId),
                long(QNCB_STYLE_OTHER), long(QNCB_DEFAULT_BUTTONFLAGS), long(QNCB_DEFAULT_BUTTONXFLAGS), 0);
    CWnd* control = combo;
    ComboListener listener;
    listener.on = [&](const char* name) {
        if (probe.Arrived(name) && call && std::string(name) == call)
        {
            probe.Destroy([&] { scene.Destroy(kill, control); });
        }
    };
    combo->registerListener(&listener, 0);
    auto ours = [](UINT m, WPARAM w, LPARAM l) {
        return FromControl(m, w, l, kComboId) || (m == QNCBWM_SELCHANGE && w == kComboId);
    };
    scene.dialog->hook = DestroyOn(probe, scene, kill, control, ours, call ? 0 : message, call ? -1 : code);
    const HWND face = combo->getButtonWnd() ? combo->getButtonWnd()->m_hWnd : nullptr;
    if (step)
        combo->SetCurSel(0); // the first step from no selection selects silently
    qntest::PumpLayer();
    probe.armed = true;
    if (step)
        Key(face, VK_DOWN);
    else
    {
        WhileOpen open;
        open.keys = keys;
        open.owner = scene.dialog->m_hWnd;
        WhileOpen::current = &open;
        ::SetTimer(nullptr, 0, 50, &WhileOpen::Tick);
        const UINT_PTR guard = ::SetTimer(nullptr, 0, 5000, &WhileOpen::Guard);
        Click(face, POINT{10, 10});
        ::KillTimer(nullptr, guard);
        WhileOpen::current = nullptr;
    }
    scene.Finish();
    hostMenu.DestroyMenu();
}

// --- Tab control ---------------------------------------------------------------------------------

// Hears the tab buttons' state changes: the tab control unchecks the other tabs' buttons after it
// told its parent, which must not happen once the parent deleted it.
struct ButtonStates : CQNPropertyChangedListener
{
    Probe* probe = nullptr;
    std::function<void()> destroy; // when set, the first state change destroys
    void OnPropertyChanged(CQN_Sender*, int) override
    {
        if (probe->Arrived("a state change of a tab's button") && destroy)
            probe->Destroy(destroy);
    }
};

// Three tabs with button faces, the first one checked; a click on the third tab's button selects it.
// The host destroys in TCN_SELCHANGE or, with `onUncheck`, as the first tab's button is unchecked.
void TabRow(Probe& probe, Kill kill, bool onUncheck = false)
{
    Scene scene;
    auto* tabs = new CQN_TabCtrl();
    scene.controls.push_back(tabs);
    tabs->Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(10, 10, 310, 160), scene.dialog, kTabId);
    for (int i = 0; i < 3; ++i)
    {
        tabs->InsertItem(i, "tab");
        // The tab control owns the button.
        tabs->AddTabRecord("tab", SkinnedButton(tabs, UINT(2410 + i), RECT{10 + 70 * i, 2, 70 + 70 * i, 22}));
    }
    tabs->SetMode(CQN_TabCtrl::ModeButtonTabs);
    tabs->GetTabButton(0)->SetCheck(1, TRUE);
    ButtonStates states;
    states.probe = &probe;
    for (int i = 0; i < 2; ++i)
        static_cast<CQN_ControlBase*>(tabs->GetTabButton(i))->registerListener(&states, 0);
    CWnd* control = tabs;
    if (onUncheck)
        states.destroy = [&] { scene.Destroy(kill, control); };
    // The tab control's only notification is TCN_SELCHANGE.
    auto ours = [](UINT m, WPARAM w, LPARAM l) { return FromControl(m, w, l, kTabId); };
    scene.dialog->hook = DestroyOn(probe, scene, kill, control, ours, onUncheck ? 0 : WM_NOTIFY, onUncheck ? -2 : -1);
    probe.armed = true;
    Click(tabs->GetTabButton(2)->m_hWnd, POINT{5, 5});
    scene.Finish();
}

// --- Combined fader and its group ----------------------------------------------------------------

// A horizontal combined fader of the skin on the scene's dialog that asks the dialog (0x9028) how to
// carry a value into its edits.
CQN_CombiFader* MakeCombiFader(Scene& scene, valuetest::Skin& skin)
{
    auto* fader = new CQN_CombiFader();
    skin.Apply(*fader, scene.dialog, QNF_HORIZONTAL, 100, 0, 0, true, kCombiFaderId);
    fader->setExtendedFlags(fader->getExtendedFlags() | QNCF_XFLG_UPDATEMESSAGE);
    return fader;
}

// A combined fader driving a numeric edit, in a group; the user drags the fader's thumb and the
// fader asks the dialog (0x9028) how to carry the value into the edit.
void CombiFaderRow(Probe& probe, Kill kill)
{
    Scene scene;
    auto* edit = new CQN_Edit();
    scene.controls.push_back(edit);
    edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 60, 130, 84), scene.dialog, kEditId);
    edit->Init(0.01f, 100.0f, 0.0f, QNE_FLOAT_EDIT, nullptr, 0);
    valuetest::Skin skin;
    auto* fader = MakeCombiFader(scene, skin);
    scene.controls.push_back(fader);
    fader->RegisterEdit(int(kEditId), 0, 100, 0, nullptr);
    fader->SetActiveEdit(int(kEditId));
    CWnd* control = fader;
    auto ours = [](UINT m, WPARAM w, LPARAM) { return m == QNWM_COMBIFADER_UPDATE && LOWORD(w) == kCombiFaderId; };
    scene.dialog->hook = DestroyOn(probe, scene, kill, control, ours, QNWM_COMBIFADER_UPDATE, -1);
    probe.armed = true;
    Drag(fader->m_hWnd, POINT{10, 10}, POINT{120, 10});
    scene.Finish();
}

// What the host asks of a combined fader with two edits.
enum class CombiCall
{
    DisableEdit,  // the active edit: the fader follows its enabling
    ActivateEdit, // the second edit: the fader takes its range and enabling, then its value
};

struct EditEnabling : CQN_EditListener
{
    std::function<void(const char*)> on;
    void qneEnable(CQN_Sender*, BOOL) override { on("an edit's enabling"); }
};

// A combined fader with two numeric edits, the first active. The host listens to the fader's
// properties and (before the fader does) to the edits' enabling, then disables the active edit or
// activates the second, and destroys the fader at the nth notification that brings. After that the
// fader must neither write its freed members nor tell anything more (its property changes, its update
// messages).
void CombiFaderCallRow(Probe& probe, Kill kill, int nth, CombiCall call)
{
    Scene scene;
    constexpr UINT kSecondEditId = kLabelId + 1;
    EditEnabling enabling;
    CQN_Edit* edits[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        auto* edit = new CQN_Edit();
        scene.controls.push_back(edit);
        edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 60 + 30 * i, 130, 84 + 30 * i),
                     scene.dialog, i == 0 ? kEditId : kSecondEditId);
        edit->Init(0.01f, 100.0f, 0.0f, QNE_FLOAT_EDIT, nullptr, 0);
        edit->CQN_EditListenerAccu::registerListener(&enabling, 0);
        edits[i] = edit;
    }
    valuetest::Skin skin;
    auto* fader = MakeCombiFader(scene, skin);
    scene.controls.push_back(fader);
    fader->RegisterEdit(int(kEditId), 0, 100, 0, nullptr);
    fader->RegisterEdit(int(kSecondEditId), 10, 50, 20, nullptr);
    fader->SetActiveEdit(int(kEditId));
    CWnd* control = fader;
    PropertyListener properties;
    DestroyAtNthChange(properties, probe, scene, kill, control, nth);
    enabling.on = properties.on;
    static_cast<CQN_ControlBase*>(fader)->registerListener(&properties, 0);
    scene.dialog->hook = [&probe](UINT m, WPARAM w, LPARAM, LRESULT&) {
        if (m == QNWM_COMBIFADER_UPDATE && LOWORD(w) == kCombiFaderId)
            static_cast<void>(probe.Arrived(Describe(m, w, 0)));
        return false;
    };
    probe.armed = true;
    if (call == CombiCall::DisableEdit)
        fader->EnableEdit(int(kEditId), FALSE);
    else
        fader->SetActiveEdit(int(kSecondEditId));
    probe.armed = false; // what the controls say as the scene goes is no answer
    for (CQN_Edit* edit : edits)
        if (std::find(scene.controls.begin(), scene.controls.end(), edit) != scene.controls.end())
            edit->CQN_EditListenerAccu::unregisterListener(&enabling);
    scene.Finish();
}

// The group listens to the edits of its faders. The user drags the fader; the host answers the update
// by closing the page: the fader goes first (its WM_DESTROY drops its edit records), then the group.
// The edit object stays with the host, which gives it a new window later: by then nothing may listen
// to it any more, or the user's click on it would reach a deleted group.
void CombiFaderGroupRow(Probe& probe)
{
    Scene scene;
    auto* edit = new CQN_Edit();
    edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 60, 130, 84), scene.dialog, kEditId);
    edit->Init(0.01f, 100.0f, 0.0f, QNE_FLOAT_EDIT, nullptr, 0);
    valuetest::Skin skin;
    auto* fader = MakeCombiFader(scene, skin);
    fader->RegisterEdit(int(kEditId), 0, 100, 0, nullptr);
    fader->SetActiveEdit(int(kEditId));
    auto* group = new CQN_CombiFaderGroup();
    group->Create("", WS_CHILD, CRect(0, 0, 1, 1), scene.dialog, kGroupId);
    group->RegisterFader(int(kCombiFaderId));
    CWnd* faderWindow = fader;
    scene.dialog->hook = [&](UINT m, WPARAM w, LPARAM, LRESULT&) {
        if (m != QNWM_COMBIFADER_UPDATE || LOWORD(w) != kCombiFaderId || !probe.Arrived(Describe(m, w, 0)))
            return false;
        probe.Destroy([&] {
            faderWindow->DestroyWindow();
            group->DestroyWindow();
            delete group;
            group = nullptr;
        });
        return true;
    };
    probe.armed = true;
    Drag(fader->m_hWnd, POINT{10, 10}, POINT{120, 10});
    delete fader;
    EXPECT_TRUE(edit->CQN_EditListenerAccu::IsAccuListEmpty()) << "an edit still tells a deleted group or fader";
    // The host gives the edit a new window; the user clicks into it.
    edit->DestroyWindow();
    edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 60, 130, 84), scene.dialog, kEditId);
    Click(edit->m_hWnd, POINT{20, 10});
    delete edit;
    scene.Finish();
}

// An edit is more than its address. Edit A joins the combined fader and goes; edit B is made in A's
// place (the heap often hands a freed block to the next object of its size; here the place is the
// same by construction) and joins as well. The user drags the fader, and the host deletes it in the
// update: B must have been left by then, or B's next change would reach the deleted fader.
void CombiFaderEditInAFreedPlaceRow(Probe& probe)
{
    Scene scene;
    alignas(CQN_Edit) unsigned char place[sizeof(CQN_Edit)];
    auto makeEdit = [&] {
        auto* edit = new (place) CQN_Edit();
        edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 60, 130, 84), scene.dialog, kEditId);
        edit->Init(0.01f, 100.0f, 0.0f, QNE_FLOAT_EDIT, nullptr, 0);
        return edit;
    };
    valuetest::Skin skin;
    auto* fader = MakeCombiFader(scene, skin);
    scene.controls.push_back(fader);
    CQN_Edit* first = makeEdit();
    fader->RegisterEdit(int(kEditId), 0, 100, 0, nullptr);
    first->DestroyWindow();
    first->~CQN_Edit();
    CQN_Edit* second = makeEdit();
    ASSERT_EQ(static_cast<void*>(first), static_cast<void*>(second));
    fader->RegisterEdit(int(kEditId), 0, 100, 0, nullptr);
    fader->SetActiveEdit(int(kEditId));
    CWnd* control = fader;
    auto ours = [](UINT m, WPARAM w, LPARAM) { return m == QNWM_COMBIFADER_UPDATE && LOWORD(w) == kCombiFaderId; };
    scene.dialog->hook = DestroyOn(probe, scene, Kill::Object, control, ours, QNWM_COMBIFADER_UPDATE, -1);
    probe.armed = true;
    Drag(fader->m_hWnd, POINT{10, 10}, POINT{120, 10});
    const bool left = second->CQN_EditListenerAccu::IsAccuListEmpty();
    EXPECT_TRUE(left) << "the edit in a deleted edit's place still tells the deleted fader";
    if (left)
    {
        // The user steps the edit: it tells nobody.
        ::SetFocus(second->m_hWnd);
        Key(second->m_hWnd, VK_UP);
    }
    else
        second->CQN_EditListenerAccu::Clear(); // the rest of the table runs on
    second->DestroyWindow();
    second->~CQN_Edit();
    scene.Finish();
}
} // namespace

CQN_UniButton* SkinnedButton(CWnd* parent, UINT id, RECT rect, DWORD flags)
{
    static CQN_DIB sheet = Bands(60, 20, 20);
    auto* button = new CQN_UniButton();
    tagsQNBInitProperties record;
    record.options = QNB_OPT_INIT;
    record.flags = flags;
    record.standardDIB = record.pressedDIB = record.disabledDIB = &sheet;
    record.placement = RECT{0, 0, 60, 20};
    button->CStatic::Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(rect), parent, id);
    button->CreateDefaultButton(parent, id, &record);
    return button;
}

void ButtonDrawingRow(Probe& probe, Kill kill, const char* call)
{
    ButtonRow(probe, kill, 0, -1, call, ButtonInput::Paint);
}

void LabelDrawingRow(Probe& probe, Kill kill, const char* call)
{
    LabelRow(probe, kill, call, LabelInput::Paint);
}

void AddInputRows(std::vector<Row>& rows)
{
    for (Kill kill : kAllKills)
    {
        const std::string k = KillName(kill);
        rows.push_back({"Button_0x9029_" + k, [kill](Probe& p) { ButtonRow(p, kill, QNWM_BUTTON_PRESSED, -1, nullptr); }});
        rows.push_back({"Button_0x9002_" + k, [kill](Probe& p) { ButtonRow(p, kill, 0, QNBN_PRESSED, nullptr); }});
        rows.push_back({"Button_BN_CLICKED_" + k, [kill](Probe& p) { ButtonRow(p, kill, 0, BN_CLICKED, nullptr); }});
        rows.push_back({"Button_qnbLButtonDown_" + k, [kill](Probe& p) { ButtonRow(p, kill, 0, -1, "down"); }});
        rows.push_back({"Button_qnbLButtonUp_" + k, [kill](Probe& p) { ButtonRow(p, kill, 0, -1, "up"); }});
        rows.push_back({"Button_qnbLButtonDblClk_" + k,
                        [kill](Probe& p) { ButtonRow(p, kill, 0, -1, "dblclk", ButtonInput::DoubleClick); }});
        rows.push_back({"Button_BN_DOUBLECLICKED_" + k,
                        [kill](Probe& p) { ButtonRow(p, kill, 0, BN_DOUBLECLICKED, nullptr, ButtonInput::DoubleClick); }});
        rows.push_back({"Button_qnbRButtonDown_" + k,
                        [kill](Probe& p) { ButtonRow(p, kill, 0, -1, "rdown", ButtonInput::RightClick); }});
        rows.push_back({"Button_qnbRButtonUp_" + k,
                        [kill](Probe& p) { ButtonRow(p, kill, 0, -1, "rup", ButtonInput::RightClick); }});
        rows.push_back({"Button_QNBN_RCLICKED_" + k,
                        [kill](Probe& p) { ButtonRow(p, kill, 0, QNBN_RCLICKED, nullptr, ButtonInput::RightClick); }});
        rows.push_back({"Button_qnbPreTranslateKeyDown_" + k,
                        [kill](Probe& p) { ButtonRow(p, kill, 0, -1, "pretranslate", ButtonInput::Key); }});
        rows.push_back({"Button_0x9000_" + k, [kill](Probe& p) {
                            ButtonRow(p, kill, QNWM_BUTTON_QUERYDROP, -1, nullptr, ButtonInput::Drop);
                        }});
        rows.push_back({"Button_0x9001_" + k,
                        [kill](Probe& p) { ButtonRow(p, kill, QNWM_BUTTON_DROP, -1, nullptr, ButtonInput::Drop); }});
        rows.push_back({"Button_AutoRepeat_qnbLButtonDown_" + k,
                        [kill](Probe& p) { ButtonRow(p, kill, 0, -1, "down", ButtonInput::Hold, 2); }});
        rows.push_back({"Button_AutoRepeat_BN_CLICKED_" + k,
                        [kill](Probe& p) { ButtonRow(p, kill, 0, BN_CLICKED, nullptr, ButtonInput::Hold); }});
        rows.push_back({"Label_qnsLButtonDown_" + k, [kill](Probe& p) { LabelRow(p, kill, "down"); }});
        rows.push_back({"Label_qnsLButtonUp_" + k, [kill](Probe& p) { LabelRow(p, kill, "up"); }});
        rows.push_back({"Label_qnsMouseMove_" + k, [kill](Probe& p) { LabelRow(p, kill, "move"); }});
        rows.push_back({"Label_Resize_OnPropertyChanged_" + k,
                        [kill](Probe& p) { LabelRow(p, kill, "size", LabelInput::Resize); }});
        rows.push_back({"Label_Disable_OnPropertyChanged_" + k,
                        [kill](Probe& p) { LabelRow(p, kill, "enabled", LabelInput::Disable); }});
        rows.push_back({"Label_SetText_OnPropertyChanged_" + k,
                        [kill](Probe& p) { LabelRow(p, kill, "text", LabelInput::Text); }});
        rows.push_back({"Button_SetText_OnPropertyChanged_" + k,
                        [kill](Probe& p) { ButtonRow(p, kill, 0, -1, "text", ButtonInput::Text); }});
        rows.push_back({"Button_SetTextCall_OnPropertyChanged_" + k,
                        [kill](Probe& p) { ButtonRow(p, kill, 0, -1, "text", ButtonInput::SetText); }});
        rows.push_back({"Button_PaintedClick_qnbBackgroundDraw_" + k,
                        [kill](Probe& p) { ButtonRow(p, kill, 0, -1, "background", ButtonInput::PaintedClick); }});
        rows.push_back({"Button_IconTick_qnaiclIconRectInvalidated_" + k,
                        [kill](Probe& p) { ButtonRow(p, kill, 0, -1, "icon", ButtonInput::IconTick); }});
        rows.push_back({"Label_ScrollTick_qnsDrawText_" + k,
                        [kill](Probe& p) { LabelRow(p, kill, "drawtext", LabelInput::ScrollTick); }});
        rows.push_back({"Label_IconTick_qnaiclIconRectInvalidated_" + k,
                        [kill](Probe& p) { LabelRow(p, kill, "icon", LabelInput::IconTick); }});
        rows.push_back({"Label_SetIntCall_OnPropertyChanged_" + k,
                        [kill](Probe& p) { LabelRow(p, kill, "text", LabelInput::SetInt); }});
        rows.push_back({"Button_Resize_OnPropertyChanged_" + k,
                        [kill](Probe& p) { ButtonRow(p, kill, 0, -1, "size", ButtonInput::Resize); }});
        rows.push_back({"Button_Disable_OnPropertyChanged_" + k,
                        [kill](Probe& p) { ButtonRow(p, kill, 0, -1, "enabled", ButtonInput::Disable); }});
        // A click changes the state four times: held and pressed at the press, then neither as the
        // capture goes at the release.
        for (int nth = 1; nth <= 4; ++nth)
            rows.push_back({"Button_Click_State" + std::to_string(nth) + "_OnPropertyChanged_" + k,
                            [kill, nth](Probe& p) { ButtonRow(p, kill, 0, -1, "state", ButtonInput::Click, nth); }});
        rows.push_back({"Button_RightClick_State_OnPropertyChanged_" + k,
                        [kill](Probe& p) { ButtonRow(p, kill, 0, -1, "state", ButtonInput::RightClick); }});
        rows.push_back({"Button_Focus_State_OnPropertyChanged_" + k,
                        [kill](Probe& p) { ButtonRow(p, kill, 0, -1, "state", ButtonInput::Key); }});
        rows.push_back({"Label_ParentErase_" + k, [kill](Probe& p) { LabelUnderRow(p, kill); }});
        rows.push_back({"Edit_EN_CHANGE_" + k, [kill](Probe& p) { EditRow(p, kill, nullptr); }});
        rows.push_back({"Edit_qneChange_" + k, [kill](Probe& p) { EditRow(p, kill, "change"); }});
        rows.push_back({"Edit_qneSetText_" + k, [kill](Probe& p) { EditRow(p, kill, "settext"); }});
        rows.push_back({"Edit_Return_qneChange_" + k,
                        [kill](Probe& p) { EditRow(p, kill, "change", EditInput::Return); }});
        rows.push_back({"Edit_Return_EN_CHANGE_" + k,
                        [kill](Probe& p) { EditRow(p, kill, nullptr, EditInput::Return); }});
        rows.push_back({"Edit_Escape_qneChange_" + k,
                        [kill](Probe& p) { EditRow(p, kill, "change", EditInput::Escape); }});
        rows.push_back({"Edit_Escape_EN_CHANGE_" + k,
                        [kill](Probe& p) { EditRow(p, kill, nullptr, EditInput::Escape); }});
        rows.push_back({"Edit_qneSetFocus_" + k, [kill](Probe& p) { EditRow(p, kill, "setfocus", EditInput::FocusIn); }});
        rows.push_back({"Edit_FocusIn_qneSetText_" + k,
                        [kill](Probe& p) { EditRow(p, kill, "settext", EditInput::FocusIn); }});
        rows.push_back({"Edit_FocusIn_qneChange_" + k,
                        [kill](Probe& p) { EditRow(p, kill, "change", EditInput::FocusIn); }});
        rows.push_back({"Edit_EN_SETFOCUS_" + k,
                        [kill](Probe& p) { EditRow(p, kill, nullptr, EditInput::FocusIn, EN_SETFOCUS); }});
        rows.push_back({"Edit_qneKillFocus_" + k,
                        [kill](Probe& p) { EditRow(p, kill, "killfocus", EditInput::FocusOut); }});
        rows.push_back({"Edit_FocusOut_qneChange_" + k,
                        [kill](Probe& p) { EditRow(p, kill, "change", EditInput::FocusOut); }});
        rows.push_back({"Edit_FocusOut_qneSetText_" + k,
                        [kill](Probe& p) { EditRow(p, kill, "settext", EditInput::FocusOut); }});
        rows.push_back({"Edit_Wheel_qneChange_" + k, [kill](Probe& p) { EditRow(p, kill, "change", EditInput::Wheel); }});
        rows.push_back({"Edit_Wheel_EN_CHANGE_" + k, [kill](Probe& p) { EditRow(p, kill, nullptr, EditInput::Wheel); }});
        rows.push_back({"Edit_Delta_qneChange_" + k, [kill](Probe& p) { EditRow(p, kill, "change", EditInput::Delta); }});
        rows.push_back({"Edit_Delta_EN_CHANGE_" + k, [kill](Probe& p) { EditRow(p, kill, nullptr, EditInput::Delta); }});
        rows.push_back({"Edit_EN_KILLFOCUS_" + k,
                        [kill](Probe& p) { EditRow(p, kill, nullptr, EditInput::FocusOut, EN_KILLFOCUS); }});
        const std::vector<UINT> pickB = {VK_DOWN, VK_DOWN, '\r'};
        const std::vector<UINT> pickCommand = {VK_DOWN, VK_DOWN, VK_DOWN, '\r'};
        rows.push_back({"ComboBox_qncbDropDown_" + k,
                        [kill](Probe& p) { ComboRow(p, kill, 0, -1, "dropdown", {VK_ESCAPE}); }});
        rows.push_back({"ComboBox_CBN_SELENDOK_" + k,
                        [kill, pickB](Probe& p) { ComboRow(p, kill, 0, CBN_SELENDOK, nullptr, pickB); }});
        rows.push_back({"ComboBox_CBN_SELCHANGE_" + k,
                        [kill, pickB](Probe& p) { ComboRow(p, kill, 0, CBN_SELCHANGE, nullptr, pickB); }});
        rows.push_back({"ComboBox_0x55E_" + k,
                        [kill, pickB](Probe& p) { ComboRow(p, kill, QNCBWM_SELCHANGE, -1, nullptr, pickB); }});
        rows.push_back({"ComboBox_qncbSelChange_" + k,
                        [kill, pickB](Probe& p) { ComboRow(p, kill, 0, -1, "selchange", pickB); }});
        rows.push_back({"ComboBox_qncbCustomMenuCommand_" + k,
                        [kill, pickCommand](Probe& p) { ComboRow(p, kill, 0, -1, "command", pickCommand); }});
        rows.push_back({"ComboBox_KeyStep_CBN_SELCHANGE_" + k,
                        [kill](Probe& p) { ComboRow(p, kill, 0, CBN_SELCHANGE, nullptr, {}, true); }});
        rows.push_back({"TabCtrl_TCN_SELCHANGE_" + k, [kill](Probe& p) { TabRow(p, kill); }});
        rows.push_back({"TabCtrl_Uncheck_State_OnPropertyChanged_" + k, [kill](Probe& p) { TabRow(p, kill, true); }});
        rows.push_back({"CombiFader_0x9028_" + k, [kill](Probe& p) { CombiFaderRow(p, kill); }});
    }
    for (Kill kill : kAllKills)
        for (const auto& [name, call] : {std::pair{"EnableEdit_qneEnable", CombiCall::DisableEdit},
                                         std::pair{"SetActiveEdit_OnPropertyChanged", CombiCall::ActivateEdit}})
            rows.push_back({std::string("CombiFader_") + name + "_" + KillName(kill), [kill, call = call](Probe& p) {
                                AtEveryNotification(p, [&](Probe& one, int nth) { CombiFaderCallRow(one, kill, nth, call); });
                            }});
    rows.push_back({"CombiFaderGroup_FaderGoesFirst_EditReattached", [](Probe& p) { CombiFaderGroupRow(p); }});
    rows.push_back({"CombiFader_EditInAFreedEditsPlace_DeletesTheControl",
                    [](Probe& p) { CombiFaderEditInAFreedPlaceRow(p); }});
}
} // namespace reentry
