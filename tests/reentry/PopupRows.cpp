// Rows of the owner-drawn menu, the in-place label editor, the skinned dialog and the drop-down
// container: what a host tracks, opens or hosts, and closes again from inside what it hears.
#include <windows.h>

#include <afxwin.h>

#include <fstream>
#include <string>

#include "QNBDLGInitProperties.h"
#include "QNBInitProperties.h"
#include "QN_BeautyDialog.h"
#include "QN_BeautyDialogDesignerListener.h"
#include "QN_DropDownContainer.h"
#include "QN_DropDownContainerListener.h"
#include "QN_DropDownContainerOpener.h"
#include "QN_DropDownDialog.h"
#include "QN_Fader.h"
#include "QN_LabelDlg.h"
#include "QN_LabelDlgListener.h"
#include "QN_Menu.h"
#include "QN_MenuListener.h"
#include "QNGUIUtils.h"
#include "QN_UniButton.h"
#include "QN_UniButtonListener.h"
#include "FamilyRows.h"
#include "QnLayerPump.h"
#include "QnTestPaths.h"
#include "ReentryRows.h"
#include "ValueTestSupport.h"

namespace reentry
{
namespace
{
constexpr UINT kMenuFirstCommand = 1101;
constexpr UINT kEditorNeighbourId = 1102;
constexpr UINT kSkinnedFaderId = 1103;
constexpr UINT kSkinnedEditId = 1106;
constexpr UINT kOpenerId = 1104;
constexpr UINT kNestedButtonId = 1105;
constexpr UINT kComposedButtonId = 1107;
constexpr int kContainerCommand = 77;

// --- Owner-drawn menu ----------------------------------------------------------------------------

struct MenuHost : CQN_MenuListener
{
    std::function<void()> on;
    void qnmItemDrawn(CQN_Sender*, CDC*, DRAWITEMSTRUCT*, CQN_MenuItem*) override { on(); }
};

enum class MenuNotice
{
    Command,   // WM_COMMAND of the chosen item, after the tracking
    Select,    // WM_MENUSELECT of the item the keys select, while it tracks
    ItemDrawn, // qnmItemDrawn of an item the selection repaints, while it tracks
};

// The dialog tracks a menu of three items with the keys Down, Down and Return. The host destroys the
// menu's handle (the menu's "window"), deletes the menu, or deletes the dialog and the menu.
void MenuRow(Probe& probe, Kill kill, MenuNotice notice)
{
    Scene scene;
    auto* menu = new CQN_Menu();
    for (UINT i = 0; i < 3; ++i)
        menu->AppendMenuA(MF_STRING, kMenuFirstCommand + i, ("Item " + std::to_string(i)).c_str(), 0);
    const HMENU handle = menu->GetSafeHmenu();
    bool drawnAfterArming = false;
    auto destroy = [&] {
        probe.Destroy([&] {
            if (kill == Kill::Window)
                menu->DestroyMenu();
            else
            {
                delete menu;
                menu = nullptr;
                if (kill == Kill::Dialog)
                {
                    CWnd* none = nullptr;
                    scene.Destroy(Kill::Dialog, none);
                }
            }
        });
    };
    MenuHost listener;
    listener.on = [&] {
        // The first paint of the popup is no answer to the keys; the selection's repaint is.
        if (!probe.Arrived("qnmItemDrawn"))
            return;
        if (notice == MenuNotice::ItemDrawn && drawnAfterArming)
            destroy();
        drawnAfterArming = true;
    };
    menu->registerListener(&listener, 0);
    scene.dialog->hook = [&](UINT m, WPARAM w, LPARAM l, LRESULT&) {
        const bool command =
            m == WM_COMMAND && l == 0 && LOWORD(w) >= kMenuFirstCommand && LOWORD(w) < kMenuFirstCommand + 3;
        const bool select = m == WM_MENUSELECT && reinterpret_cast<HMENU>(l) == handle && HIWORD(w) != 0xFFFF;
        if (!(command || select) || !probe.Arrived(Describe(m, w, l)))
            return false;
        if ((command && notice == MenuNotice::Command) || (select && notice == MenuNotice::Select))
        {
            destroy();
            return true;
        }
        return false;
    };
    ::SetCursorPos(0, 0); // off the popup: the pointer would move the selection
    for (UINT key : {UINT(VK_DOWN), UINT(VK_DOWN), UINT('\r')})
        ::PostMessageA(scene.dialog->m_hWnd, key == '\r' ? WM_CHAR : WM_KEYDOWN, key, 1);
    // A menu the keys did not end still ends.
    const UINT_PTR guard = ::SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR, DWORD) { ::EndMenu(); });
    probe.armed = true;
    menu->TrackPopupMenu(TPM_LEFTALIGN, 100, 100, scene.dialog);
    ::KillTimer(nullptr, guard);
    scene.Finish();
    delete menu;
}

// --- Label editor --------------------------------------------------------------------------------

struct EditorHost : CQN_LabelDlgListener
{
    std::function<void()> on;
    void qnldlgEditClosed(CQN_Sender*) override { on(); }
};

enum class EditorEnd
{
    Return,
    Escape,
    FocusLost, // the user clicks the field beside the editor
};

// The editor over a label of the dialog; the user ends it. The editor goes and deletes itself after
// its listeners heard it closed: the host answers by destroying the dialog's window or deleting the
// dialog, never by deleting the editor.
void LabelEditorRow(Probe& probe, Kill kill, EditorEnd end)
{
    Scene scene;
    auto* neighbour = new CWnd();
    scene.controls.push_back(neighbour);
    neighbour->CreateEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 60, 150, 84), scene.dialog,
                        kEditorNeighbourId);
    auto* editor = new CQN_LabelDlg();
    EditorHost listener;
    listener.on = [&] {
        if (!probe.Arrived("qnldlgEditClosed"))
            return;
        probe.Destroy([&] {
            if (kill == Kill::Window)
                scene.dialog->DestroyWindow();
            else
            {
                CWnd* none = nullptr;
                scene.Destroy(Kill::Dialog, none);
            }
        });
    };
    editor->registerListener(&listener, 0);
    editor->Create(nullptr, "label", RECT{10, 10, 150, 34}, scene.dialog, WS_CHILD | WS_VISIBLE, 0);
    const HWND field = ::GetDlgItem(editor->m_hWnd, CQN_LabelDlg::EditId);
    qntest::PumpLayer();
    probe.armed = true;
    if (end == EditorEnd::FocusLost)
        Click(neighbour->m_hWnd, POINT{20, 10});
    else
        Key(field, end == EditorEnd::Return ? VK_RETURN : VK_ESCAPE);
    scene.Finish();
}

// --- Skinned dialog ------------------------------------------------------------------------------

// A skinned dialog made from an empty template; the host's hook sees every message first.
class SkinnedHost : public CQN_BeautyDialog
{
  public:
    std::function<bool(UINT, WPARAM, LPARAM)> hook;
    bool Open(CWnd* parent, const CRect& window, DWORD style)
    {
        if (!CreateIndirect(EmptyDialogTemplate(style), parent))
            return false;
        SetWindowPos(nullptr, window.left, window.top, window.Width(), window.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        return true;
    }

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (hook)
        {
            const auto running = hook; // the hook may delete the dialog
            if (running(message, wParam, lParam))
                return 0;
        }
        return CQN_BeautyDialog::WindowProc(message, wParam, lParam);
    }
};

struct SkinnedDialogHost : CQN_BeautyDialogDesignerListener
{
    std::function<bool(const char*)> on; // answers whether the host took the message
    void qnbddMouseWheel(CQN_Sender*, short, CPoint*) override { on("wheel"); }
    bool qnbddWindowProc(CQN_Sender*, LRESULT*, UINT message, WPARAM, LPARAM) override
    {
        return message == WM_LBUTTONDOWN && on("windowproc");
    }
};

enum class SkinnedInput
{
    Wheel,          // the wheel over a fader of the dialog: qnbddMouseWheel, then 0x4E0 to the fader
    WheelToControl, // the same wheel; the fader's WM_HSCROLL answer to 0x4E0 destroys
    Click,          // a click on the dialog, which reports its messages (qnbddWindowProc)
    CloseButton,    // the drawn close button: WM_SYSCOMMAND SC_CLOSE, posted
    MinimizeButton, // the drawn minimize button: WM_SYSCOMMAND SC_MINIMIZE, sent
    MaximizeButton, // the drawn maximize button: the dialog shows maximised (WM_SIZE SIZE_MAXIMIZED)
    RestoreButton,  // the drawn restore button of the maximised dialog: WM_SYSCOMMAND SC_RESTORE, sent
    FocusClick,     // a click on a dialog that takes the focus: the host's edit loses it (EN_KILLFOCUS)
};

// The host destroys the skinned dialog's window or deletes the dialog (with what it holds).
void SkinnedDialogRow(Probe& probe, Kill kill, SkinnedInput input)
{
    auto* dialog = new SkinnedHost();
    dialog->Open(nullptr, CRect(60, 60, 360, 260), WS_POPUP | WS_VISIBLE);
    dialog->Init(QNBDLG_FLG_MOUSE_REFLECT | QNBDLG_FLG_NOTIFY_WINDOW_PROC | QNBDLG_FLG_CLOSE_BUTTON |
                     QNBDLG_FLG_MINIMIZE_BUTTON | QNBDLG_FLG_MAXIMIZE_BUTTON | QNBDLG_FLG_RESTORE_BUTTON |
                     (input == SkinnedInput::FocusClick ? QNBDLG_FLG_HANDLE_FOCUS : 0),
                 RGB(40, 40, 60), nullptr, nullptr);
    dialog->ShowWindow(SW_SHOW);
    auto* fader = new CQN_Fader();
    valuetest::Skin skin;
    skin.Apply(*fader, dialog, QNF_HORIZONTAL | QNF_SEND_MESSAGES, 100, 0, 50, true, kSkinnedFaderId);
    const HWND faderWindow = fader->m_hWnd;
    auto destroy = [&] {
        probe.Destroy([&] {
            if (kill == Kill::Window)
                dialog->DestroyWindow();
            else
            {
                delete dialog;
                dialog = nullptr;
                delete fader; // the host's control goes with its dialog
                fader = nullptr;
            }
        });
    };
    SkinnedDialogHost listener;
    listener.on = [&](const char* name) {
        if (!probe.Arrived(name))
            return false;
        const bool chosen = (input == SkinnedInput::Wheel && std::string(name) == "wheel") ||
                            (input == SkinnedInput::Click && std::string(name) == "windowproc");
        if (!chosen)
            return false;
        destroy();
        return false; // the host did not handle the message as such: the dialog may not go on
    };
    dialog->CQN_BeautyDialogDesignerListenerAccu::registerListener(&listener, 0);
    dialog->hook = [&](UINT m, WPARAM w, LPARAM l) {
        const bool scroll = m == WM_HSCROLL && reinterpret_cast<HWND>(l) == faderWindow;
        const bool system = m == WM_SYSCOMMAND && ((w & 0xFFF0) == SC_CLOSE || (w & 0xFFF0) == SC_MINIMIZE ||
                                                   (w & 0xFFF0) == SC_RESTORE);
        const bool maximised = m == WM_SIZE && w == SIZE_MAXIMIZED;
        // The edit's own messages after the destruction are not the dialog's.
        const bool focusLost = !probe.destroyed && m == WM_COMMAND && w == MAKEWPARAM(kSkinnedEditId, EN_KILLFOCUS);
        if (!(scroll || system || maximised || focusLost) || !probe.armed || !probe.Arrived(Describe(m, w, l)))
            return false;
        if ((scroll && input == SkinnedInput::WheelToControl) || (maximised && input == SkinnedInput::MaximizeButton) ||
            (focusLost && input == SkinnedInput::FocusClick) ||
            (system && (input == SkinnedInput::CloseButton || input == SkinnedInput::MinimizeButton ||
                        input == SkinnedInput::RestoreButton)))
        {
            destroy();
            return true;
        }
        return false;
    };
    const HWND window = dialog->m_hWnd;
    CQN_UniButton* button = nullptr;
    long id = 0;
    const long buttonFlags[] = {QNBDLG_FLG_CLOSE_BUTTON, QNBDLG_FLG_MINIMIZE_BUTTON, QNBDLG_FLG_MAXIMIZE_BUTTON,
                                QNBDLG_FLG_RESTORE_BUTTON};
    const int slot = input == SkinnedInput::MinimizeButton   ? 1
                     : input == SkinnedInput::MaximizeButton ? 2
                     : input == SkinnedInput::RestoreButton  ? 3
                                                             : 0;
    dialog->GetButton(buttonFlags[slot], &button, &id);
    const HWND buttonWindow = button ? button->m_hWnd : nullptr;
    if (input == SkinnedInput::RestoreButton)
    {
        // Maximised first, by its own button.
        CQN_UniButton* maximize = nullptr;
        dialog->GetButton(QNBDLG_FLG_MAXIMIZE_BUTTON, &maximize, &id);
        if (maximize && maximize->m_hWnd)
            Click(maximize->m_hWnd, POINT{2, 2});
    }
    if (input == SkinnedInput::FocusClick)
        ::SetFocus(::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 200, 10, 60, 20, window,
                                     HMENU(UINT_PTR(kSkinnedEditId)), nullptr, nullptr));
    POINT overFader{20, 10};
    ::MapWindowPoints(faderWindow, window, &overFader, 1);
    qntest::PumpLayer();
    probe.armed = true;
    switch (input)
    {
    case SkinnedInput::Wheel:
    case SkinnedInput::WheelToControl:
        Wheel(window, overFader, 120);
        break;
    case SkinnedInput::Click:
    case SkinnedInput::FocusClick:
        Click(window, POINT{150, 150});
        break;
    case SkinnedInput::CloseButton:
    case SkinnedInput::MinimizeButton:
    case SkinnedInput::MaximizeButton:
    case SkinnedInput::RestoreButton:
        if (buttonWindow)
            Click(buttonWindow, POINT{2, 2});
        break;
    }
    Settle();
    delete fader;
    delete dialog;
    Settle();
}

// --- Skinned dialog that composes its controls ---------------------------------------------------

struct ComposedButtonHost : CQN_UniButtonListener
{
    std::function<void()> on;
    void qnbBackgroundDraw(CQN_Sender*, CDC*, const CRect&) override { on(); }
};

// A skinned dialog that draws its controls into memory and composes them (its back-buffered erase
// repaints each such child, as it clips its children) holds a skinned button, half of it off the
// screen. The user brings the dialog onto the screen: the part of the button that shows changed, so
// the button draws again as the dialog composes, and repaints. The button's nth background drawing
// destroys the button's window, deletes the button, or deletes the dialog with it. What the dialog
// composes, copies and repaints after that must not touch what went.
void ComposedButtonDrawingRow(Probe& probe, Kill kill, int nth)
{
    auto* dialog = new SkinnedHost();
    dialog->Open(nullptr, CRect(-50, 60, 150, 180), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    dialog->Init(QNBDLG_FLG_USE_CONTROL_BLITTING, RGB(40, 40, 60), nullptr, nullptr);
    CQN_UniButton* button = SkinnedButton(dialog, kComposedButtonId, RECT{20, 20, 80, 40});
    QN_CONTROL_CHARACTERISTICS control;
    control.object = button;
    control.name = "button";
    dialog->AddControlToControlList(&control);
    qntest::PumpLayer();
    int seen = 0;
    ComposedButtonHost listener;
    listener.on = [&] {
        if (!probe.Arrived("qnbBackgroundDraw") || ++seen != nth)
            return;
        probe.Destroy([&] {
            if (kill == Kill::Window)
                button->DestroyWindow();
            else if (kill == Kill::Object)
            {
                delete button;
                button = nullptr;
            }
            else
            {
                delete dialog; // the host's control goes with its dialog
                dialog = nullptr;
                delete button;
                button = nullptr;
            }
        });
    };
    button->registerListener(&listener, 0);
    const HWND window = dialog->m_hWnd;
    probe.armed = true;
    ::SetWindowPos(window, nullptr, 60, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (::IsWindow(window))
        ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Settle();
    probe.armed = false;
    if (button)
        button->unregisterListener(&listener);
    delete button;
    delete dialog;
    Settle();
}

// --- Skinned dialog's load -----------------------------------------------------------------------

// A dialog file of two controls of the type (unknown: the host's own kind, made by the load's
// listeners) over a skin of one label template; answers the folder, with a separator at the end.
std::string WriteDialogFiles(const char* type = "unknown")
{
    const std::string folder = qntest::FreshOutputFolder("reentry_load") + "\\";
    std::ofstream(folder + "skin.ini", std::ios::binary | std::ios::trunc)
        << "[general]\n[Dlg]\ncontrolClass=CQN_BeautyDialog\n[Lbl]\ncontrolClass=CQN_Static\n";
    std::string dialog = "[dialog]\ncontrolTemplateFile=skin.ini\n";
    for (const char* name : {"A", "B"})
        dialog += std::string("[") + name + "]\ntype=" + type +
                  "\ntemplate=Lbl\ncreate=create\nstyle=WS_CHILD\nposition=5,6,25,36\n";
    std::ofstream(folder + "dlg.ini", std::ios::binary | std::ios::trunc) << dialog;
    CQNGUIUtils::GetCachedIniFileReader((folder + "dlg.ini").c_str(), true);
    return folder;
}

struct LoadHost : CQN_BeautyDialogDesignerListener
{
    std::function<void(const char*)> on;
    void qnbddDialogCharacteristicsInitialized(CQN_Sender*, QN_DIALOG_CHARACTERISTICS*, CQNIniFileReader*) override
    {
        on("qnbddDialogCharacteristicsInitialized");
    }
    void qnbddControlRecordAdded(CQN_Sender*, QN_CONTROL_CHARACTERISTICS*, CQNIniFileReader*) override { on("qnbddControlRecordAdded"); }
    void qnbddInstantiateUnknownControl(CQN_Sender*, std::string, CRect, bool, void**) override { on("qnbddInstantiateUnknownControl"); }
    void qnbddInitializeUnknownControl(CQN_Sender*, std::string, std::string, CRect, bool, HWND*, UINT*,
                                       const TemplateEntryPtr&) override
    {
        on("qnbddInitializeUnknownControl");
    }
    void qnbddLoadFinished(CQN_Sender*, CQNIniFileReader*) override { on("qnbddLoadFinished"); }
    void qnbddUnknownControlDeleted(CQN_Sender*, std::string, CRect, bool) override { on("qnbddUnknownControlDeleted"); }
};

// A skinned dialog loads the file; the host destroys the dialog's window or deletes the dialog from
// inside the listener call named `call`, or (for "WM_PARENTNOTIFY", over a file of two labels) as the
// first label's window tells the dialog it was made. The load goes on with neither. For
// "qnbddUnknownControlDeleted" the file was loaded once before: loading it again lets go of the
// controls of the first load.
void DesignerLoadRow(Probe& probe, Kill kill, const char* call)
{
    const bool onMade = std::string(call) == "WM_PARENTNOTIFY";
    const std::string folder = WriteDialogFiles(onMade ? "CQN_Static" : "unknown");
    auto* dialog = new SkinnedHost();
    dialog->Open(nullptr, CRect(60, 60, 360, 260), WS_POPUP | WS_VISIBLE);
    // Answers whether the host destroyed.
    auto heard = [&](const std::string& name) {
        if (!probe.Arrived(name) || name != call)
            return false;
        probe.Destroy([&] {
            if (kill == Kill::Window)
                dialog->DestroyWindow();
            else
            {
                delete dialog;
                dialog = nullptr;
            }
        });
        return true;
    };
    LoadHost listener;
    listener.on = [&](const char* name) { static_cast<void>(heard(name)); };
    dialog->CQN_BeautyDialogDesignerListenerAccu::registerListener(&listener, 0);
    if (onMade)
        dialog->hook = [&](UINT m, WPARAM w, LPARAM) {
            return m == WM_PARENTNOTIFY && LOWORD(w) == WM_CREATE && heard("WM_PARENTNOTIFY");
        };
    if (std::string(call) == "qnbddUnknownControlDeleted")
        static_cast<void>(dialog->BDD_Load(folder.c_str(), "dlg.ini", dialog));
    probe.armed = true;
    static_cast<void>(dialog->BDD_Load(folder.c_str(), "dlg.ini", dialog));
    probe.armed = false;
    listener.on = [](const char*) {}; // what the row's own deletion of the dialog tells is no answer
    Settle();
    delete dialog;
    Settle();
}

// --- Drop-down container -------------------------------------------------------------------------

struct ContainerHost : CQN_DropDownContainerListener
{
    std::function<void(const char*)> on;
    bool qnddclOnCommand(CQN_Sender*, int command) override
    {
        if (command == kContainerCommand)
            on("qnddclOnCommand");
        return true;
    }
    void qnddclOnClickHeaderClicked(CQN_Sender*, UINT) override { on("qnddclOnClickHeaderClicked"); }
    void qnddclOnDialogCharacteristicsInitialized(CQN_Sender*, CQN_BeautyDialog*, CQNIniFileReader*) override
    {
        on("qnddclOnDialogCharacteristicsInitialized");
    }
    void qnddclOnDialogControl(CQN_Sender*, CQN_BeautyDialog*, int) override { on("qnddclOnDialogControl"); }
};

enum class DropDownInput
{
    Command,     // the user clicks the nested dialog's button of the open drop-down
    HeaderCommand, // the user opens the drop-down by its header, then clicks the nested dialog's button:
                   // the container activates the host's window, the popup closes and releases the header
    HeaderClick, // the user clicks the header of the closed one
    Load,        // the host loads the nested dialog from a file: it tells the load and each control
};

// A drop-down under a click header (a universal button of the dialog it drops from) whose nested
// dialog has a push button mapped to a container command that closes the chain. The host answers the
// listener call named `call` by destroying the popup's window, deleting the container, or deleting the
// container and the dialog it drops from; with `headerFirst`, by deleting the header alone, and the
// container only when the row ends.
void DropDownRow(Probe& probe, Kill kill, DropDownInput input, const char* call, bool headerFirst = false)
{
    const std::string folder = input == DropDownInput::Load ? WriteDialogFiles() : std::string();
    auto* owner = new SkinnedHost();
    owner->Open(nullptr, CRect(60, 60, 400, 300), WS_POPUP | WS_VISIBLE | WS_CAPTION);
    auto* header = new CQN_UniButton();
    header->Create("", WS_CHILD | WS_VISIBLE, CRect(20, 20, 100, 44), owner, kOpenerId);
    auto* nested = new SkinnedHost();
    nested->Open(nullptr, CRect(0, 0, 160, 100), WS_POPUP | WS_VISIBLE);
    auto* button = new CWnd();
    button->CreateEx(0, "BUTTON", "Go", WS_CHILD | WS_VISIBLE, CRect(10, 10, 80, 34), nested, kNestedButtonId);
    tagsQNDDCDefaultProperties props;
    props.parentWindow = owner;
    props.clickHeader = static_cast<CQN_DropDownContainerOpener*>(header);
    props.dialog = nested;
    props.dropOptions = QNDDC_OPT_OPEN_ON_CLICK | QNDDC_OPT_OPAQUE;
    CQN_DropDownContainer* container = CQN_DropDownContainer::CreateContainer(props);
    tagsQNDDCinfoCommand command;
    command.command = kContainerCommand;
    command.notifyCode = BN_CLICKED;
    container->AddCommand(command, int(kNestedButtonId));
    ContainerHost listener;
    listener.on = [&](const char* name) {
        if (!probe.Arrived(name) || std::string(name) != call)
            return;
        probe.Destroy([&] {
            if (headerFirst)
            {
                delete header;
                header = nullptr;
            }
            else if (kill == Kill::Window)
                container->GetDropDownDialog()->DestroyWindow();
            else
            {
                delete container;
                container = nullptr;
                if (kill == Kill::Dialog)
                {
                    delete header;
                    header = nullptr;
                    delete owner;
                    owner = nullptr;
                }
            }
        });
    };
    container->registerListener(&listener, 0);
    // The activation of the host's window, and the header's state released as the popup closes, are
    // host code the closing runs; they are not the container's notifications, and what they say after
    // the destruction is no answer.
    const std::string closing = call;
    PropertyListener headerState;
    headerState.on = [&](const char* name) {
        if (closing == "state" && std::string(name) == "state" && !probe.destroyed)
            listener.on("state");
    };
    static_cast<CQN_ControlBase*>(static_cast<CQN_UniButton*>(header))->registerListener(&headerState, 0);
    owner->hook = [&](UINT m, WPARAM w, LPARAM) {
        if (m != WM_ACTIVATE || LOWORD(w) == WA_INACTIVE || closing != "WM_ACTIVATE" || probe.destroyed)
            return false;
        listener.on("WM_ACTIVATE");
        return owner == nullptr; // the host deleted its window's object: the message ends here
    };
    if (input == DropDownInput::Command)
        container->ShowDropDownDialog(1);
    qntest::PumpLayer();
    if (input == DropDownInput::HeaderCommand)
    {
        Click(header->m_hWnd, POINT{10, 10});
        Settle();
    }
    probe.armed = true;
    if (input == DropDownInput::Load)
        static_cast<void>(container->InitializeDropDownDialog(folder.c_str(), "dlg.ini", 0));
    else
        Click(input == DropDownInput::HeaderClick ? header->m_hWnd : button->m_hWnd, POINT{10, 10});
    probe.armed = false;
    if (owner)
        owner->hook = nullptr;
    Settle();
    delete container;
    delete header;
    delete owner;
    button->Detach(); // the window went with the nested dialog
    delete button;
    Settle();
}
} // namespace

void ComposedButtonDrawingRow(Probe& probe, Kill kill)
{
    AtEveryNotification(probe, [kill](Probe& one, int nth) { ComposedButtonDrawingRow(one, kill, nth); });
}

void AddPopupRows(std::vector<Row>& rows)
{
    for (Kill kill : kAllKills)
    {
        const std::string k = KillName(kill);
        const std::string menuKill = kill == Kill::Window ? "DestroysTheMenu" : k;
        rows.push_back({"Menu_WM_COMMAND_" + menuKill, [kill](Probe& p) { MenuRow(p, kill, MenuNotice::Command); }});
        rows.push_back({"Menu_WM_MENUSELECT_" + menuKill, [kill](Probe& p) { MenuRow(p, kill, MenuNotice::Select); }});
        rows.push_back(
            {"Menu_qnmItemDrawn_" + menuKill, [kill](Probe& p) { MenuRow(p, kill, MenuNotice::ItemDrawn); }});
        const std::string popupKill = kill == Kill::Window ? "DestroysThePopup" : k;
        for (const char* call : {"qnddclOnCommand", "qnddclOnClickHeaderClicked",
                                 "qnddclOnDialogCharacteristicsInitialized", "qnddclOnDialogControl"})
        {
            const std::string name = call;
            const DropDownInput input = name == "qnddclOnCommand"             ? DropDownInput::Command
                                        : name == "qnddclOnClickHeaderClicked" ? DropDownInput::HeaderClick
                                                                               : DropDownInput::Load;
            rows.push_back({"DropDown_" + name + "_" + popupKill,
                            [kill, input, call](Probe& p) { DropDownRow(p, kill, input, call); }});
        }
    }
    // Closing the chain after a command activates the host's window; the host deletes the container
    // (and its popup) or the dialog it drops from.
    // The popup's closing releases the header's state, which its listeners hear.
    for (Kill kill : {Kill::Object, Kill::Dialog})
        for (const char* call : {"WM_ACTIVATE", "state"})
            rows.push_back({std::string("DropDown_Close_") + call + "_" + KillName(kill),
                            [kill, call](Probe& p) { DropDownRow(p, kill, DropDownInput::HeaderCommand, call); }});
    rows.push_back({"DropDown_qnddclOnClickHeaderClicked_DeletesTheHeader", [](Probe& p) {
                        DropDownRow(p, Kill::Object, DropDownInput::HeaderClick, "qnddclOnClickHeaderClicked", true);
                    }});
    rows.push_back({"DropDown_qnddclOnCommand_DeletesTheHeader", [](Probe& p) {
                        DropDownRow(p, Kill::Object, DropDownInput::Command, "qnddclOnCommand", true);
                    }});
    // The editor deletes itself; the host destroys what holds it.
    for (Kill kill : {Kill::Window, Kill::Dialog})
    {
        const std::string k = kill == Kill::Window ? "DestroysTheDialogWindow" : KillName(kill);
        rows.push_back({"LabelEditor_qnldlgEditClosed_Return_" + k,
                        [kill](Probe& p) { LabelEditorRow(p, kill, EditorEnd::Return); }});
        rows.push_back({"LabelEditor_qnldlgEditClosed_Escape_" + k,
                        [kill](Probe& p) { LabelEditorRow(p, kill, EditorEnd::Escape); }});
        rows.push_back({"LabelEditor_qnldlgEditClosed_FocusLost_" + k,
                        [kill](Probe& p) { LabelEditorRow(p, kill, EditorEnd::FocusLost); }});
    }
    // The skinned dialog is what the host destroys: its window or the dialog.
    for (Kill kill : {Kill::Window, Kill::Dialog})
    {
        const std::string k = KillName(kill);
        rows.push_back({"SkinnedDialog_qnbddMouseWheel_" + k,
                        [kill](Probe& p) { SkinnedDialogRow(p, kill, SkinnedInput::Wheel); }});
        rows.push_back({"SkinnedDialog_0x4E0_WM_HSCROLL_" + k,
                        [kill](Probe& p) { SkinnedDialogRow(p, kill, SkinnedInput::WheelToControl); }});
        rows.push_back({"SkinnedDialog_qnbddWindowProc_" + k,
                        [kill](Probe& p) { SkinnedDialogRow(p, kill, SkinnedInput::Click); }});
        rows.push_back({"SkinnedDialog_CloseButton_WM_SYSCOMMAND_" + k,
                        [kill](Probe& p) { SkinnedDialogRow(p, kill, SkinnedInput::CloseButton); }});
        rows.push_back({"SkinnedDialog_MinimizeButton_WM_SYSCOMMAND_" + k,
                        [kill](Probe& p) { SkinnedDialogRow(p, kill, SkinnedInput::MinimizeButton); }});
        for (const char* call : {"qnbddDialogCharacteristicsInitialized", "qnbddControlRecordAdded",
                                 "qnbddInstantiateUnknownControl", "qnbddInitializeUnknownControl", "qnbddLoadFinished",
                                 "WM_PARENTNOTIFY", "qnbddUnknownControlDeleted"})
            rows.push_back({"SkinnedDialog_Load_" + std::string(call) + "_" + k,
                            [kill, call](Probe& p) { DesignerLoadRow(p, kill, call); }});
        rows.push_back({"SkinnedDialog_MaximizeButton_WM_SIZE_" + k,
                        [kill](Probe& p) { SkinnedDialogRow(p, kill, SkinnedInput::MaximizeButton); }});
        rows.push_back({"SkinnedDialog_RestoreButton_SC_RESTORE_" + k,
                        [kill](Probe& p) { SkinnedDialogRow(p, kill, SkinnedInput::RestoreButton); }});
        rows.push_back({"SkinnedDialog_FocusClick_EN_KILLFOCUS_" + k,
                        [kill](Probe& p) { SkinnedDialogRow(p, kill, SkinnedInput::FocusClick); }});
    }
}
} // namespace reentry
