// The sweep's scenarios of the skinned dialog, the drop-down container and the factory's controls.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "QNBDLGInitProperties.h"
#include "QNBInitProperties.h"
#include "QNGUIUtils.h"
#include "QN_BeautyDialog.h"
#include "QNCBInitProperties.h"
#include "QNFInitProperties.h"
#include "QNPMInitProperties.h"
#include "QN_ComboBox.h"
#include "QN_CreateCtrl.h"
#include "QN_DropDownContainer.h"
#include "QN_PeakMeterCtrl.h"
#include "QnDefaultStylePictures.h"
#include "QN_DropDownDialog.h"
#include "QN_Fader.h"
#include "QN_UniButton.h"
#include "QnLayerPump.h"
#include "QnTestPaths.h"
#include "SweepScenario.h"
#include "ValueTestSupport.h"

namespace sweep
{
namespace
{
// --- The host's skinned dialog ---------------------------------------------------------------------

// A skinned dialog a host derives: it overrides the dialog's drawing, key and closing notifiers, and
// hears the messages its controls and the dialog's own buttons send it (a hook over its window
// procedure, as Host::MessageHook gives it, and the system commands, sizes and activations the
// library's buttons and the platform send a host's dialog). A host's dialog of this kind stays open on
// Return and Escape: it is modeless.
class HostSkinnedDialog : public CQN_BeautyDialog
{
  public:
    reentry::HostDialog::Hook hook;
    // Runs after the dialog's window changed its size (the host's own book-keeping, no call).
    std::function<void()> sized;

    bool Open(CWnd* parent, const CRect& window, DWORD style)
    {
        if (!CreateIndirect(reentry::EmptyDialogTemplate(style), parent))
            return false;
        SetWindowPos(nullptr, window.left, window.top, window.Width(), window.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        return true;
    }
    // Counts the dialog's messages that are host calls, also those a host's dialog handles itself.
    void Listen()
    {
        Host& host = Host::Get();
        const HWND window = m_hWnd;
        hook = [&host, window, messages = host.MessageHook(window, {})](UINT m, WPARAM w, LPARAM l, LRESULT& result) {
            if (m != WM_SYSCOMMAND && m != WM_SIZE && m != WM_ACTIVATE)
                return messages(m, w, l, result);
            char name[48];
            std::snprintf(name, sizeof(name), "%s %u", m == WM_SYSCOMMAND ? "WM_SYSCOMMAND" : m == WM_SIZE ? "WM_SIZE" : "WM_ACTIVATE",
                          unsigned(m == WM_SYSCOMMAND ? (w & 0xFFF0) : LOWORD(w)));
            host.Call(name);
            result = 0;
            return !::IsWindow(window);
        };
    }

    // Overrides: the host's notifiers. Each answers the dialog's way on when the host went on.
    void DrawBackground(CDC* dc, const CRect& rect, const CRect* source, const CPoint* destination,
                        bool drawCaption) override
    {
        if (Heard("DrawBackground"))
            CQN_BeautyDialog::DrawBackground(dc, rect, source, destination, drawCaption);
    }
    void DrawCaptionFontMapper(CDC* dc) override
    {
        if (Heard("DrawCaptionFontMapper"))
            CQN_BeautyDialog::DrawCaptionFontMapper(dc);
    }
    int ProcPreKeyDown(unsigned int key) override
    {
        return Heard("ProcPreKeyDown") ? CQN_BeautyDialog::ProcPreKeyDown(key) : 1;
    }
    int PreTranslateSpacePressed(int ctrlId) override
    {
        return Heard("PreTranslateSpacePressed") ? CQN_BeautyDialog::PreTranslateSpacePressed(ctrlId) : 1;
    }
    bool SaveUnknownControlCharacteristics(QN_CONTROL_CHARACTERISTICS& record) override
    {
        return Heard("SaveUnknownControlCharacteristics") &&
               CQN_BeautyDialog::SaveUnknownControlCharacteristics(record);
    }
    void OnOK() override { static_cast<void>(Heard("OnOK")); }
    void OnCancel() override { static_cast<void>(Heard("OnCancel")); }

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (hook)
        {
            const auto running = hook; // the hook may delete the dialog
            LRESULT result = 0;
            if (running(message, wParam, lParam, result))
                return result;
        }
        const HWND window = m_hWnd;
        const CQNLifeToken::Watch watch(*this);
        const LRESULT result = CQN_BeautyDialog::WindowProc(message, wParam, lParam);
        if (message == WM_SIZE && watch.GoesOn() && ::IsWindow(window) && sized)
            sized();
        return result;
    }

  private:
    // A call of the host's; answers whether the dialog's own handling may go on.
    bool Heard(const char* what)
    {
        Host& host = Host::Get();
        return host.Call(what) || !host.Killed();
    }
};

// The dialog file the designer loads: two labels and an unknown control over a skin of one label
// template; answers the folder, with a separator at the end. Written anew for every run: a save
// replaces it.
std::string WriteDialogFiles()
{
    static const std::string folder = qntest::FreshOutputFolder("sweep_skinned") + "\\";
    std::ofstream(folder + "skin.ini", std::ios::binary | std::ios::trunc)
        << "[general]\n[Dlg]\ncontrolClass=CQN_BeautyDialog\n[Lbl]\ncontrolClass=CQN_Static\n";
    std::string dialog = "[dialog]\ncontrolTemplateFile=skin.ini\n";
    const char* const controls[][3] = {{"A", "CQN_Static", "20,150,80,170"},
                                       {"B", "CQN_Static", "90,150,150,170"},
                                       {"C", "unknown", "160,150,220,170"}};
    for (const auto& [name, type, position] : controls)
        dialog += std::string("[") + name + "]\ntype=" + type + "\ntemplate=Lbl\ncreate=create\nstyle=WS_CHILD|WS_VISIBLE\nposition=" +
                  position + "\n";
    std::ofstream(folder + "dlg.ini", std::ios::binary | std::ios::trunc) << dialog;
    CQNGUIUtils::GetCachedIniFileReader((folder + "dlg.ini").c_str(), true);
    return folder;
}

// The centre of a child in the scene dialog's client coordinates, where the battery's parts lie.
POINT CentreIn(HWND dialog, HWND child)
{
    RECT rect{};
    if (child)
        ::GetWindowRect(child, &rect);
    POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ::ScreenToClient(dialog, &centre);
    return centre;
}

// Ends a scenario whose control is a window of its own: the window, then what the scene holds.
void FinishWith(Subject& s, CWnd* own)
{
    s.control = nullptr;
    delete own;
    qntest::PumpLayer();
    for (auto it = s.scene.controls.rbegin(); it != s.scene.controls.rend(); ++it)
        delete *it;
    s.scene.controls.clear();
    delete s.scene.dialog;
    s.scene.dialog = nullptr;
    qntest::PumpLayer();
}

// --- Skinned dialog --------------------------------------------------------------------------------

// Option sets: the drawn system buttons with the wheel forwarded, the focus taken on a press and the
// keys handled; every message told to the designer's listeners, with the controls composed in memory;
// a dialog without its frame that the hit test drags and sizes, with a cached, back-buffered
// background.
enum SkinnedSet
{
    SkinnedButtons,
    SkinnedWindowProc,
    SkinnedFrameless,
};

constexpr UINT kSkinnedFaderId = 601;
constexpr UINT kSkinnedButtonId = 602;

// The drawn buttons' slots, in the order the pointer visits them: the restore button shows where the
// maximise button was; the minimise button comes last, as the dialog leaves the screen with it.
constexpr long kSystemButtons[] = {QNBDLG_FLG_MAXIMIZE_BUTTON, QNBDLG_FLG_RESTORE_BUTTON, QNBDLG_FLG_CLOSE_BUTTON,
                                   QNBDLG_FLG_MINIMIZE_BUTTON};

// The parts: the fader's thumb and track, the composed button, and every drawn system button where it
// is now (the dialog's size moves them).
void SkinnedParts(Subject& s, HostSkinnedDialog* dialog, HWND fader, HWND button)
{
    const HWND host = s.scene.dialog ? s.scene.dialog->m_hWnd : nullptr;
    if (!host || !dialog->m_hWnd)
        return;
    s.parts.clear();
    if (::IsWindow(fader))
    {
        RECT rect;
        ::GetWindowRect(fader, &rect);
        ::MapWindowPoints(nullptr, host, reinterpret_cast<POINT*>(&rect), 2);
        s.parts.push_back(POINT{rect.left + 12, (rect.top + rect.bottom) / 2});
        s.parts.push_back(POINT{rect.right - 12, (rect.top + rect.bottom) / 2});
    }
    if (::IsWindow(button))
        s.parts.push_back(CentreIn(host, button));
    for (long which : kSystemButtons)
    {
        CQN_UniButton* drawn = nullptr;
        long id = 0;
        if (dialog->GetButton(which, &drawn, &id) && drawn && drawn->m_hWnd)
            s.parts.push_back(CentreIn(host, drawn->m_hWnd));
    }
}

void MakeSkinnedDialog(Subject& s, int set)
{
    static valuetest::Skin faderSkin;
    auto* dialog = new HostSkinnedDialog();
    // A top-level dialog of its own beside the scene's, which the battery's pointer reaches.
    DWORD style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
    if (set != SkinnedFrameless)
        style |= WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    dialog->Open(nullptr, CRect(520, 60, 820, 300), style);
    unsigned long flags = QNBDLG_FLG_CLOSE_BUTTON;
    switch (set)
    {
    case SkinnedButtons:
        flags |= QNBDLG_FLG_ALL_MENU_BUTTONS | QNBDLG_FLG_MOUSE_REFLECT | QNBDLG_FLG_HANDLE_FOCUS |
                 QNBDLG_FLG_HANDLE_KEYS;
        break;
    case SkinnedWindowProc:
        flags |= QNBDLG_FLG_NOTIFY_WINDOW_PROC | QNBDLG_FLG_USE_CONTROL_BLITTING | QNBDLG_FLG_MOUSE_REFLECT;
        break;
    default:
        flags |= QNBDLG_FLG_NO_DLGFRAME | QNBDLG_FLG_DRAGNDROP | QNBDLG_FLG_CACHE_BACKGROUND |
                 QNBDLG_FLG_BACKBUFFERERASEBKGND | QNBDLG_FLG_IMITATE_CAPTION | QNBDLG_FLG_SYSMENU_FOR_NO_DLGFRAME |
                 QNBDLG_FLG_MAXIMIZE_BUTTON | QNBDLG_FLG_RESTORE_BUTTON;
        break;
    }
    dialog->Init(flags, RGB(40, 40, 60), nullptr, nullptr);
    s.control = dialog;
    s.pointerOverPopups = true;
    // A fader of the host's, which the wheel over it reaches through the dialog.
    auto* fader = new CQN_Fader();
    faderSkin.Apply(*fader, dialog, QNF_HORIZONTAL | QNF_SEND_MESSAGES, 100, 0, 50, true, kSkinnedFaderId);
    fader->SetWindowPos(nullptr, 20, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    dialog->RegisterQNControl(fader);
    // A skinned button, composed by the dialog when it draws its controls in memory.
    CQN_UniButton* button = reentry::SkinnedButton(dialog, kSkinnedButtonId, RECT{20, 80, 80, 100});
    dialog->RegisterQNControl(button);
    if (set == SkinnedWindowProc)
    {
        QN_CONTROL_CHARACTERISTICS control;
        control.object = button;
        control.name = "button";
        dialog->AddControlToControlList(&control);
    }
    const HWND faderWindow = fader->m_hWnd, buttonWindow = button->m_hWnd;
    SkinnedParts(s, dialog, faderWindow, buttonWindow);
    dialog->sized = [&s, dialog, faderWindow, buttonWindow] { SkinnedParts(s, dialog, faderWindow, buttonWindow); };
    dialog->Listen();
    // The dialog is what the host destroys: its window, or the dialog with the controls it owns.
    s.kill = [&s](Kill how) {
        auto* doomed = static_cast<HostSkinnedDialog*>(s.control);
        if (how == Kill::Window)
        {
            doomed->DestroyWindow();
            return;
        }
        s.control = nullptr;
        delete doomed;
    };
    s.finish = [&s] { FinishWith(s, static_cast<HostSkinnedDialog*>(s.control)); };
    const std::string folder = WriteDialogFiles();
    s.ops = {
        {"BDD_Load",
         [folder](Subject& t) {
             auto* d = As<HostSkinnedDialog>(t);
             return std::optional<bool>(d->BDD_Load(folder.c_str(), "dlg.ini", d));
         }},
        {"SaveCharacteristics",
         [](Subject& t) {
             char saved[MAX_PATH] = {}, backup[MAX_PATH] = {};
             return std::optional<bool>(As<HostSkinnedDialog>(t)->SaveCharacteristics(nullptr, saved, backup));
         }},
        {"BDD_Load again",
         [folder](Subject& t) {
             auto* d = As<HostSkinnedDialog>(t);
             return std::optional<bool>(d->BDD_Load(folder.c_str(), "dlg.ini", d));
         }},
        {"SetBkgndBrsh", [](Subject& t) {
             As<HostSkinnedDialog>(t)->SetBkgndBrsh(RGB(60, 40, 40));
             return std::optional<bool>();
         }},
        {"SetCaptionBarHeight", [](Subject& t) {
             As<HostSkinnedDialog>(t)->SetCaptionBarHeight(30);
             return std::optional<bool>();
         }},
        {"SetWindowPos", [](Subject& t) {
             As<HostSkinnedDialog>(t)->SetRegionPos(nullptr, 530, 70, 320, 260, SWP_NOZORDER | SWP_NOACTIVATE);
             return std::optional<bool>();
         }},
    };
}

// --- Drop-down container ---------------------------------------------------------------------------

// Option sets: a popup opened by a click on its header and shown at once; one opened by the pointer
// over the header that fades in; a chain, whose nested dialog holds the header of a child container;
// a nested dialog the container loads from a dialog file.
enum DropDownSet
{
    DropDownClick,
    DropDownHover,
    DropDownChain,
    DropDownLoaded,
};

constexpr UINT kHeaderId = 611;
constexpr UINT kNestedButtonId = 612;
constexpr UINT kChildHeaderId = 613;
constexpr UINT kChildButtonId = 614;
constexpr int kContainerCommand = 77;
constexpr int kChildCommand = 78;

// A nested dialog of the host's kind with a push button whose click the container maps to a command.
HostSkinnedDialog* MakeNested(UINT buttonId)
{
    auto* nested = new HostSkinnedDialog();
    nested->Open(nullptr, CRect(0, 0, 180, 100), WS_POPUP | WS_VISIBLE);
    auto* button = new CWnd();
    button->CreateEx(0, "BUTTON", "Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 80, 34), nested,
                     buttonId);
    button->Detach(); // the window goes with the nested dialog
    delete button;
    return nested;
}

struct DropDownState
{
    CQN_DropDownContainer* container = nullptr;
    CQN_UniButton* header = nullptr;
};

void MakeDropDown(Subject& s, int set)
{
    CWnd* owner = s.scene.dialog;
    CQN_UniButton* header = reentry::SkinnedButton(owner, kHeaderId, RECT{20, 20, 100, 44});
    s.scene.controls.push_back(header);
    s.control = header;
    s.pointerOverPopups = true;

    tagsQNDDCDefaultProperties props;
    props.parentWindow = owner;
    props.clickHeader = static_cast<CQN_DropDownContainerOpener*>(header);
    props.dropOptions = set == DropDownHover ? QNDDC_OPT_OPEN_ON_MOUSEOVER | QNDDC_OPT_FADE_IN
                                             : QNDDC_OPT_OPEN_ON_CLICK | QNDDC_OPT_OPAQUE;
    props.fadeDuration = 80;
    std::string folder;
    if (set == DropDownLoaded)
    {
        folder = WriteDialogFiles();
        props.iniFolder = folder;
        props.iniFile = "dlg.ini";
    }
    else
        props.dialog = MakeNested(kNestedButtonId);
    auto state = std::make_shared<DropDownState>();
    state->header = header;
    CQN_DropDownContainer* container = CQN_DropDownContainer::CreateContainer(props);
    state->container = container;
    if (!container)
        return;
    container->AddCommand(tagsQNDDCinfoCommand{kContainerCommand, BN_CLICKED}, int(kNestedButtonId));
    Host::Get().ListenTo(static_cast<CQN_ListenerAccu*>(container));
    CQN_DropDownContainer* child = nullptr;
    if (set == DropDownChain)
    {
        CQN_BeautyDialog* nested = container->GetNestedBeautyDialog();
        CQN_UniButton* childHeader = reentry::SkinnedButton(nested, kChildHeaderId, RECT{90, 10, 150, 34});
        nested->RegisterQNControl(childHeader);
        tagsQNDDCDefaultProperties inner;
        inner.parentWindow = nested;
        inner.clickHeader = static_cast<CQN_DropDownContainerOpener*>(childHeader);
        inner.dialog = MakeNested(kChildButtonId);
        inner.dropOptions = QNDDC_OPT_OPEN_ON_CLICK | QNDDC_OPT_OPAQUE;
        if (container->CreateChildContainer(inner) && !container->GetChildContainers().empty())
        {
            child = container->GetChildContainers().back();
            child->AddCommand(tagsQNDDCinfoCommand{kChildCommand, BN_CLICKED}, int(kChildButtonId));
            Host::Get().ListenTo(static_cast<CQN_ListenerAccu*>(child));
        }
    }
    // The parts in the popups, placed where they show: the nested button, and in a chain the child's
    // header and its nested button.
    container->ShowDropDownDialog(1);
    if (child)
        child->ShowDropDownDialog(1);
    qntest::PumpLayer();
    const HWND host = owner->m_hWnd;
    for (CQN_DropDownContainer* one : {container, child})
    {
        CQN_BeautyDialog* nested = one ? one->GetNestedBeautyDialog() : nullptr;
        if (!nested || !nested->m_hWnd)
            continue;
        for (HWND item = ::GetWindow(nested->m_hWnd, GW_CHILD); item; item = ::GetWindow(item, GW_HWNDNEXT))
            s.parts.push_back(CentreIn(host, item));
    }
    if (child)
        child->ShowDropDownDialog(0);
    container->ShowDropDownDialog(0);
    qntest::PumpLayer();

    // The drop-down is its header and its container: the host destroys the header's and the popup's
    // windows, deletes the container (with its popup and children) and the header, or deletes them with
    // the dialog they drop from.
    s.kill = [&s, state](Kill how) {
        if (how == Kill::Window)
        {
            if (CQN_DropDownDialog* popup = state->container ? state->container->GetDropDownDialog() : nullptr)
                popup->DestroyWindow();
            if (state->header)
                state->header->DestroyWindow();
            return;
        }
        CQN_DropDownContainer* doomed = state->container;
        state->container = nullptr;
        delete doomed;
        state->header = nullptr;
        s.DestroyAsScene(how);
    };
    s.finish = [&s, state] {
        CQN_DropDownContainer* doomed = state->container;
        state->container = nullptr;
        delete doomed;
        FinishWith(s, nullptr);
    };
    auto with = [state](auto act) {
        return [state, act](Subject&) -> std::optional<bool> {
            if (!state->container)
                return std::nullopt;
            return act(*state->container);
        };
    };
    s.ops = {
        {"ShowDropDownDialog", with([](CQN_DropDownContainer& c) {
             c.ShowDropDownDialog(1);
             return std::optional<bool>();
         })},
        {"CloseAllVisibleContainers", with([](CQN_DropDownContainer& c) {
             static_cast<void>(c.CloseAllVisibleContainers());
             return std::optional<bool>();
         })},
        {"ShowDropDownDialog again", with([](CQN_DropDownContainer& c) {
             c.ShowDropDownDialog(1);
             return std::optional<bool>();
         })},
        {"SetChildrenVisibility", with([](CQN_DropDownContainer& c) {
             static_cast<void>(c.SetChildrenVisibility(SW_HIDE));
             return std::optional<bool>();
         })},
        {"ClosePopup", with([](CQN_DropDownContainer& c) {
             static_cast<void>(c.ClosePopup());
             return std::optional<bool>();
         })},
        {"IterateDropDownDlgControls", with([](CQN_DropDownContainer& c) {
             static_cast<void>(c.IterateDropDownDlgControls(c.GetNestedBeautyDialog()));
             return std::optional<bool>();
         })},
        {"AddNameTableCtrlAndCommand", with([](CQN_DropDownContainer& c) {
             return std::optional<bool>(c.AddNameTableCtrlAndCommand("go", int(kNestedButtonId), BN_CLICKED));
         })},
        {"DetachClickHeader", with([](CQN_DropDownContainer& c) {
             static_cast<void>(c.DetachClickHeader());
             return std::optional<bool>();
         })},
        {"AttachClickHeader", [state](Subject&) -> std::optional<bool> {
             if (!state->container || !state->header)
                 return std::nullopt;
             return state->container->AttachClickHeader(static_cast<CQN_DropDownContainerOpener*>(state->header));
         }},
    };
    if (set == DropDownLoaded)
        s.ops.push_back({"InitializeDropDownDialog", with([folder](CQN_DropDownContainer& c) {
                             static_cast<void>(c.InitializeDropDownDialog(folder.c_str(), "dlg.ini", 0));
                             return std::optional<bool>();
                         })});
}

// --- Factory-made controls -------------------------------------------------------------------------

// Option sets: the control the factory makes, by its kind and numbered style, at the position its style
// file gives.
struct FactorySet
{
    const char* name;
    int style;
};
constexpr FactorySet kFactorySets[] = {{"Button", 2}, {"CheckBox", 6}, {"Fader", 2}, {"Combo", 1}, {"Meter", 1}};
constexpr UINT kFactoryControlId = 621;

// The factory's pictures and its style file: the dialog's colour and the control's place.
const std::string& FactoryFolder()
{
    static const std::string folder = [] {
        const std::string f = qntest::FreshOutputFolder("sweep_factory") + "\\";
        qnstyle::WriteDefaultStylePictures(f);
        std::ofstream(f + "style.ini", std::ios::binary | std::ios::trunc)
            << "[SweepDialog]\r\ndialog_bkgcolor=200 210 220\r\nmade=20 20 160 60\r\n";
        return f;
    }();
    return folder;
}

void MakeFactoryControl(Subject& s, int set)
{
    // The factory makes its controls into objects the host gives it, on the host's own dialog.
    auto factory = std::make_shared<CQN_CreateCtrl>();
    factory->Init("SweepDialog", s.scene.dialog, QNCC_FLG_INIPOSITIONS, "style.ini", FactoryFolder().c_str(), "", "",
                  "", "");
    const std::string kind = kFactorySets[set].name;
    const unsigned style = unsigned(kFactorySets[set].style);
    CWnd* made = nullptr;
    if (kind == "Button" || kind == "CheckBox")
        made = factory->CreateDefButton("made", new CQN_UniButton(), kFactoryControlId, style, 0, 0, QNB_OPT_CREATE,
                                        nullptr);
    else if (kind == "Fader")
        made = factory->CreateDefFader("made", new CQN_Fader(), kFactoryControlId, style, QNF_SEND_MESSAGES, 0,
                                       QNF_OPT_CREATE, nullptr);
    else if (kind == "Combo")
        made = factory->CreateDefCombo("made", new CQN_ComboBox(), kFactoryControlId, 0, style, 0, 0,
                                       QNCB_OPT_CREATE | WS_VISIBLE, nullptr);
    else
        made = factory->CreateDefPeak("made", new CQN_PeakMeterCtrl(), kFactoryControlId, style, 0, 0, QNPM_OPT_CREATE,
                                      nullptr);
    s.scene.controls.push_back(made);
    s.control = made;
    // The factory outlives what reads its style: the scenario's end lets it go.
    s.finish = [&s, factory] { FinishWith(s, nullptr); };
    if (kind == "Button" || kind == "CheckBox")
        s.ops = {{"SetText", [](Subject& t) { As<CQN_UniButton>(t)->SetText("renamed"); return std::optional<bool>(); }},
                 {"SetCheck", [](Subject& t) { As<CQN_UniButton>(t)->SetCheck(1, 1); return std::optional<bool>(); }}};
    else if (kind == "Fader")
        s.ops = {{"SetFader", [](Subject& t) { As<CQN_Fader>(t)->SetFader(30, 0, 1); return std::optional<bool>(); }},
                 {"SetRange", [](Subject& t) { As<CQN_Fader>(t)->SetRange(0, 50, 10); return std::optional<bool>(); }}};
    else if (kind == "Combo")
        s.ops = {{"AddString", [](Subject& t) {
                      As<CQN_ComboBox>(t)->SendMessage(CB_ADDSTRING, 0, LPARAM("one"));
                      return std::optional<bool>();
                  }},
                 {"SetCurSel", [](Subject& t) { As<CQN_ComboBox>(t)->SetCurSel(0); return std::optional<bool>(); }}};
    else
        s.ops = {{"SetLevel", [](Subject& t) {
                     As<CQN_PeakMeterCtrl>(t)->SetLevel(80.f, 0, 0, 1);
                     return std::optional<bool>();
                 }}};
}
} // namespace

void AddSkinScenarios(std::vector<Scenario>& scenarios)
{
    // The dialog is the control: deleting it is deleting the dialog.
    scenarios.push_back(
        {"SkinnedDialog",
         {"Buttons", "WindowProc", "Frameless"},
         {Kill::Window, Kill::Object},
         reentry::FaultsCounted::All,
         &MakeSkinnedDialog,
         {// The erase went on drawing after the default erase asked the host's dialog for its colour.
          {SkinnedButtons, {"WM_CTLCOLORDLG", Kill::Object, "double click"}},
          // A save went on writing the records after the host's override deleted the dialog.
          {SkinnedButtons, {"SaveUnknownControlCharacteristics", Kill::Object, "host: SaveCharacteristics"}},
          // A reload deleted a label the host's deletion of the dialog (as the label's window went) had
          // deleted already.
          {SkinnedButtons, {"WM_PARENTNOTIFY", Kill::Object, "host: BDD_Load again"}},
          // The composed picture was updated after the host's background drawing deleted the dialog.
          {SkinnedWindowProc, {"DrawBackground", Kill::Object, "size"}},
          // The position change was told after the sizes the default handling asked for destroyed the
          // dialog's window.
          {SkinnedWindowProc, {"qnbddWindowProc", Kill::Window, "size", 2}},
          // The caption was drawn after the frame's repaint deleted the dialog.
          {SkinnedWindowProc, {"qnbddWindowProc", Kill::Object, "text", 2}},
          // The activation went on after the focus its default handling gave back deleted the dialog.
          {SkinnedFrameless, {"qnbSetFocus", Kill::Object, "show"}}}});
    Scenario factory{"Factory",
                     {},
                     {Kill::Window, Kill::Object, Kill::Dialog},
                     reentry::FaultsCounted::All,
                     &MakeFactoryControl,
                     // The combo box went on enabling itself after its face's listener deleted it.
                     {{3, {"OnPropertyChanged 6", Kill::Object, "disable"}}}};
    for (const FactorySet& set : kFactorySets)
        factory.sets.push_back(set.name);
    scenarios.push_back(factory);
    scenarios.push_back(
        {"DropDown",
         {"Click", "Hover", "Chain", "Loaded"},
         {Kill::Window, Kill::Object, Kill::Dialog},
         reentry::FaultsCounted::All,
         &MakeDropDown,
         {// A click on the header told its listeners after the popup's showing took the container away.
          {DropDownClick, {"qnbddWindowProc", Kill::Object, "click part 0"}},
          {DropDownClick, {"qnbddWindowProc", Kill::Window, "click part 0"}},
          // The walk over the nested dialog's controls went on after the host destroyed the popup.
          {DropDownChain, {"qnddclOnDialogControl", Kill::Window, "host: IterateDropDownDlgControls"}}}});
}
} // namespace sweep
