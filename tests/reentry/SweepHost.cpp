#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>
#include <gtest/gtest.h>

#include "SweepHost.h"

#include "Faults.h"

#include "QN_ColorFrame.h"
#include "QN_Fader.h"
#include "QN_FaderGUIBase.h"
#include "QN_Knob.h"
#include "QN_KnobGUIBase.h"
#include "QN_ListenerAccu.h"
#include "QN_PeakMeterCtrl.h"
#include "QN_PeakMeterCtrlGUIBase.h"
#include "QN_Static.h"
#include "QN_StaticGUIBase.h"
#include "QN_UniButton.h"
#include "QN_UniButtonGUIBase.h"
#include "QN_ColorFrameGUIBase.h"
#include "QNMemoryRCDrawerListenerAccu.h"
#include "QNMemoryRCDrawingManagerListenerAccu.h"
#include "QNAnimatedIconControlListenerAccu.h"
#include "QNTreeListCtrlListenerAccu.h"
#include "QN_BeautyDialogDesignerListenerAccu.h"
#include "QN_ColorFrameListenerAccu.h"
#include "QN_ColorWheelListenerAccu.h"
#include "QN_ComboBoxListenerAccu.h"
#include "QN_DropDownContainerListenerAccu.h"
#include "QN_DropDownContainerOpenerListenerAccu.h"
#include "QN_EditListenerAccu.h"
#include "QN_FaderGUIBaseListenerAccu.h"
#include "QN_FaderListenerAccu.h"
#include "QN_KnobListenerAccu.h"
#include "QN_LabelDlgListenerAccu.h"
#include "QN_ListCtrlListenerAccu.h"
#include "QN_MenuListenerAccu.h"
#include "QN_PointFieldListenerAccu.h"
#include "QN_ScrollBarListenerAccu.h"
#include "QN_StaticGUIBaseListenerAccu.h"
#include "QN_StaticListenerAccu.h"
#include "QN_UniButtonGUIBaseListenerAccu.h"
#include "QN_UniButtonListenerAccu.h"
#include "SweepAllListener.h"

namespace sweep
{
namespace
{
// Registers the listener with every list the object has of these kinds. Not with a drawer's list of
// its drawing manager (CQNMemoryRCDrawerListenerAccu): that is the skinned dialog's, which takes the
// drawer's part in composing, and what host code runs there runs through the dialog's own calls.
template <class... Accus> struct AccuKinds
{
    template <class T> static void Each(Host& host, T* object)
    {
        (Try<Accus>(host, object), ...);
    }
    template <class A, class T> static void Try(Host& host, T* object)
    {
        if (A* accu = dynamic_cast<A*>(object))
            host.ListenTo(static_cast<CQN_ListenerAccu*>(accu));
    }
};

using EveryAccu =
    AccuKinds<CQNPropertyChangedListenerAccu, CQN_UniButtonListenerAccu, CQNAnimatedIconControlListenerAccu,
              CQN_BeautyDialogDesignerListenerAccu, CQN_DropDownContainerOpenerListenerAccu,
              CQNMemoryRCDrawingManagerListenerAccu, CQN_PointFieldListenerAccu,
              CQN_ColorWheelListenerAccu, CQN_ScrollBarListenerAccu, CQN_FaderGUIBaseListenerAccu,
              CQN_FaderListenerAccu, CQN_KnobListenerAccu, CQN_StaticGUIBaseListenerAccu, CQN_StaticListenerAccu,
              CQN_EditListenerAccu, CQN_MenuListenerAccu, CQN_DateTimeCtrlListenerAccu, CQN_LabelDlgListenerAccu,
              CQN_ColorFrameListenerAccu, CQN_TabCtrlListenerAccu, CQN_ComboBoxListenerAccu,
              CQN_ListCtrlListenerAccu, CQN_UniButtonGUIBaseListenerAccu, CQN_QNTLCBaseListboxListenerAccu,
              CQNTreeListCtrlListenerAccu, CHeadCtrlBaseListenerAccu, CQN_DropDownContainerListenerAccu>;

// The drawer of a control that has one.
template <class Control> bool DrawerOf(Host& host, CWnd* window)
{
    auto* control = dynamic_cast<Control*>(window);
    if (!control || !control->GetDrawer())
        return false;
    EveryAccu::Each(host, control->GetDrawer());
    return true;
}

BOOL CALLBACK ListenToChild(HWND window, LPARAM host)
{
    if (CWnd* object = CWnd::FromHandlePermanent(window))
        reinterpret_cast<Host*>(host)->ListenTo(object);
    return TRUE;
}

BOOL CALLBACK ListenToTopLevel(HWND window, LPARAM host)
{
    ListenToChild(window, host);
    ::EnumChildWindows(window, &ListenToChild, host);
    return TRUE;
}

bool Among(HWND window, const std::vector<HWND>& windows)
{
    return window && std::find(windows.begin(), windows.end(), window) != windows.end();
}

const char* MessageName(UINT message)
{
    switch (message)
    {
    case WM_COMMAND:
        return "WM_COMMAND";
    case WM_NOTIFY:
        return "WM_NOTIFY";
    case WM_HSCROLL:
        return "WM_HSCROLL";
    case WM_VSCROLL:
        return "WM_VSCROLL";
    case WM_CTLCOLORMSGBOX:
        return "WM_CTLCOLORMSGBOX";
    case WM_CTLCOLOREDIT:
        return "WM_CTLCOLOREDIT";
    case WM_CTLCOLORLISTBOX:
        return "WM_CTLCOLORLISTBOX";
    case WM_CTLCOLORBTN:
        return "WM_CTLCOLORBTN";
    case WM_CTLCOLORDLG:
        return "WM_CTLCOLORDLG";
    case WM_CTLCOLORSCROLLBAR:
        return "WM_CTLCOLORSCROLLBAR";
    case WM_CTLCOLORSTATIC:
        return "WM_CTLCOLORSTATIC";
    case WM_DRAWITEM:
        return "WM_DRAWITEM";
    case WM_MEASUREITEM:
        return "WM_MEASUREITEM";
    case WM_COMPAREITEM:
        return "WM_COMPAREITEM";
    case WM_DELETEITEM:
        return "WM_DELETEITEM";
    case WM_CHARTOITEM:
        return "WM_CHARTOITEM";
    case WM_VKEYTOITEM:
        return "WM_VKEYTOITEM";
    case WM_PARENTNOTIFY:
        return "WM_PARENTNOTIFY";
    case WM_CONTEXTMENU:
        return "WM_CONTEXTMENU";
    case WM_SETCURSOR:
        return "WM_SETCURSOR";
    case WM_MOUSEACTIVATE:
        return "WM_MOUSEACTIVATE";
    case WM_INITMENU:
        return "WM_INITMENU";
    case WM_INITMENUPOPUP:
        return "WM_INITMENUPOPUP";
    case WM_MENUSELECT:
        return "WM_MENUSELECT";
    case WM_MENUCHAR:
        return "WM_MENUCHAR";
    case WM_ENTERIDLE:
        return "WM_ENTERIDLE";
    case WM_ENTERMENULOOP:
        return "WM_ENTERMENULOOP";
    case WM_EXITMENULOOP:
        return "WM_EXITMENULOOP";
    case WM_UNINITMENUPOPUP:
        return "WM_UNINITMENUPOPUP";
    case WM_MENUCOMMAND:
        return "WM_MENUCOMMAND";
    case WM_ERASEBKGND:
        return "WM_ERASEBKGND";
    case WM_PRINT:
        return "WM_PRINT";
    case WM_PRINTCLIENT:
        return "WM_PRINTCLIENT";
    case WM_NEXTDLGCTL:
        return "WM_NEXTDLGCTL";
    case WM_NOTIFYFORMAT:
        return "WM_NOTIFYFORMAT";
    default:
        return nullptr;
    }
}
} // namespace

const char* KillName(Kill kill)
{
    switch (kill)
    {
    case Kill::Window:
        return "DestroysTheWindow";
    case Kill::Object:
        return "DeletesTheControl";
    case Kill::Dialog:
        return "DeletesTheDialog";
    default:
        return "DeletesTheItem";
    }
}

std::optional<Kill> KillByName(const std::string& name)
{
    for (Kill kill : {Kill::Window, Kill::Object, Kill::Dialog, Kill::Item})
    {
        if (name == KillName(kill))
            return kill;
    }
    return std::nullopt;
}

Host& Host::Get()
{
    static Host* host = new Host; // never deleted: lists that outlive a run may still hold its listener
    return *host;
}

namespace
{
MSG g_takenFromQueue = {}; // the message the thread took from its queue last
HHOOK g_queueHook = nullptr;
} // namespace

LRESULT CALLBACK Host::TakenFromQueue(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && wParam == PM_REMOVE && lParam)
        g_takenFromQueue = *reinterpret_cast<const MSG*>(lParam);
    return ::CallNextHookEx(g_queueHook, code, wParam, lParam);
}

LRESULT CALLBACK Host::MarkProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_APP)
    {
        Get().m_queuedBeforeKill = false;
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

namespace
{
// The entry of the function that holds the code address, or null.
DWORD64 FunctionEntry(DWORD64 address)
{
    DWORD64 base = 0;
    const RUNTIME_FUNCTION* function = ::RtlLookupFunctionEntry(address, &base, nullptr);
    return function ? base + function->BeginAddress : 0;
}

// The window procedures of the platform's control classes.
const std::vector<DWORD64>& PlatformProcedures()
{
    static std::vector<DWORD64> procedures;
    static bool made = false;
    if (made)
        return procedures;
    made = true;
    for (const wchar_t* name :
         {L"Edit", L"ListBox", L"ComboBox", L"ComboLBox", L"Static", L"Button", L"ScrollBar", L"RichEdit20A",
          L"RichEdit20W", L"RichEdit50W", L"SysDateTimePick32", L"SysMonthCal32", L"msctls_updown32",
          L"SysListView32", L"SysHeader32", L"SysTabControl32", L"msctls_statusbar32", L"msctls_trackbar32",
          L"tooltips_class32", L"SysTreeView32", L"ComboBoxEx32"})
    {
        WNDCLASSEXW wide = {};
        wide.cbSize = sizeof(wide);
        if (::GetClassInfoExW(nullptr, name, &wide))
            procedures.push_back(FunctionEntry(reinterpret_cast<DWORD64>(wide.lpfnWndProc)));
        char narrow[64] = {};
        for (int i = 0; name[i] && i < 63; ++i)
            narrow[i] = char(name[i]);
        WNDCLASSEXA ansi = {};
        ansi.cbSize = sizeof(ansi);
        if (::GetClassInfoExA(nullptr, narrow, &ansi))
            procedures.push_back(FunctionEntry(reinterpret_cast<DWORD64>(ansi.lpfnWndProc)));
    }
    // The procedure through which the common controls run the subclasses they put on other windows
    // (the up-down control's on its buddy): read off a window given a subclass of them for a moment.
    using SetSubclass = BOOL(WINAPI*)(HWND, SUBCLASSPROC, UINT_PTR, DWORD_PTR);
    using RemoveSubclass = BOOL(WINAPI*)(HWND, SUBCLASSPROC, UINT_PTR);
    const HMODULE controls = ::GetModuleHandleA("comctl32.dll");
    const auto set = controls ? reinterpret_cast<SetSubclass>(reinterpret_cast<void*>(::GetProcAddress(controls, "SetWindowSubclass"))) : nullptr;
    const auto remove =
        controls ? reinterpret_cast<RemoveSubclass>(reinterpret_cast<void*>(::GetProcAddress(controls, "RemoveWindowSubclass"))) : nullptr;
    const SUBCLASSPROC passOn = [](HWND window, UINT m, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR) {
        return ::DefWindowProcW(window, m, w, l);
    };
    if (set && remove)
        if (const HWND probe = ::CreateWindowExW(0, L"Static", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr))
        {
            if (set(probe, passOn, 1, 0))
            {
                procedures.push_back(FunctionEntry(static_cast<DWORD64>(::GetWindowLongPtrW(probe, GWLP_WNDPROC))));
                remove(probe, passOn, 1);
            }
            ::DestroyWindow(probe);
        }
    procedures.erase(std::remove(procedures.begin(), procedures.end(), DWORD64(0)), procedures.end());
    return procedures;
}

HMODULE ModuleOf(const void* address)
{
    HMODULE module = nullptr;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         static_cast<LPCSTR>(address), &module);
    return module;
}

// Whether the pointer's shape asked of the dialog is over a window still there: the dialog itself or
// a window of the host's beside the control (a buddy edit). The platform asks it as the pointer moves;
// a control that went has no window left to ask it over.
bool PointerOverLiveWindow(HWND window)
{
    return ::IsWindow(window) != FALSE;
}
} // namespace

bool Host::SentByPlatformControl()
{
    void* frames[64] = {};
    const USHORT count = ::RtlCaptureStackBackTrace(0, 64, frames, nullptr);
    const HMODULE program = ::GetModuleHandleA(nullptr);
    const HMODULE layer = ::GetModuleHandleA("qnmfc.dll");
    const HMODULE library = ::GetModuleHandleA("qngui.dll");
    const std::vector<DWORD64>& procedures = PlatformProcedures();
    // The host's own frames come first (this program and the layer's dispatch), then the window
    // system's; the first frame after them is the sender.
    USHORT i = 0;
    while (i < count && (ModuleOf(frames[i]) == program || ModuleOf(frames[i]) == layer))
        ++i;
    for (; i < count; ++i)
    {
        const HMODULE module = ModuleOf(frames[i]);
        if (module == library || module == program || module == layer)
            return false;
        const DWORD64 entry = FunctionEntry(reinterpret_cast<DWORD64>(frames[i]) - 1);
        if (std::find(procedures.begin(), procedures.end(), entry) != procedures.end())
            return true;
    }
    return false;
}

bool Host::MenuLoopWindsDown(UINT message, WPARAM wParam, LPARAM lParam, const std::string& killedAt)
{
    switch (message)
    {
    case WM_EXITMENULOOP:
    case WM_UNINITMENUPOPUP:
    case WM_MENUSELECT:
        return true;
    case WM_INITMENU:
        // The platform tells the owner the menu it tracks right after it told it the loop began,
        // without looking again whether the menu is still there.
        return killedAt == "WM_ENTERMENULOOP";
    case WM_INITMENUPOPUP:
        // Nor before it opens the tracked popup.
        return killedAt == "WM_ENTERMENULOOP" || killedAt == "WM_INITMENU";
    case WM_DRAWITEM:
        return lParam && reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->CtlType == ODT_MENU;
    case WM_MEASUREITEM:
        return lParam && reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam)->CtlType == ODT_MENU;
    default:
        return false;
    }
}

bool Host::Posted(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const MSG& taken = g_takenFromQueue;
    return taken.hwnd == dialog && taken.message == message && taken.wParam == wParam && taken.lParam == lParam;
}

Host::Host() : m_listener(new AllListener(*this))
{
    g_queueHook = ::SetWindowsHookExA(WH_GETMESSAGE, &Host::TakenFromQueue, nullptr, ::GetCurrentThreadId());
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &Host::MarkProc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "QnSweepQueueMark";
    ::RegisterClassA(&windowClass);
    m_mark = ::CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               windowClass.hInstance, nullptr);
}

void Host::Begin(int killAt, Kill kill, std::function<void(Kill)> killer)
{
    m_registered.clear();
    m_armed = false;
    m_destroying = false;
    m_killed = false;
    m_killAt = killAt;
    m_kill = kill;
    m_killer = std::move(killer);
    m_calls = 0;
    m_late = 0;
    m_firstLate.clear();
    m_firstLateStack.clear();
    m_killedAt.clear();
    m_names.clear();
    m_steps.clear();
    m_step.clear();
    m_reported = {};
    m_goneItems.clear();
    m_queuedBeforeKill = false;
    m_held.reset();
}

void Host::Release()
{
    m_held.reset();
    reentry::HeldFrees::Release();
}

bool Host::Call(const std::string& what)
{
    if (!m_armed || m_destroying)
        return false;
    if (m_killed)
    {
        // The control outlives the item the host deleted: only what names the item again is late.
        if (m_kill == Kill::Item && !(m_reported.item && m_goneItems.count(m_reported.item) != 0))
            return true;
        if (m_late++ == 0)
        {
            m_firstLate = what;
            m_firstLateStack = reentry::StackHere();
        }
        return false;
    }
    ++m_calls;
    if (m_killAt == 0)
    {
        m_names.push_back(what);
        m_steps.push_back(m_step);
    }
    if (m_calls != m_killAt || (m_spared && m_spared(what, m_step)))
        return true;
    m_killedAt = what;
    m_destroying = true;
    // Held from here to the run's end: also what a reference count drops after the kill returned.
    m_held.emplace();
    m_killer(m_kill);
    m_destroying = false;
    m_killed = true;
    m_queuedBeforeKill = ::PostMessageA(m_mark, WM_APP, 0, 0) != FALSE;
    return false;
}

void Host::ListenTo(CQN_ListenerAccu* accu)
{
    if (!accu || !m_registered.insert(accu).second)
        return;
    if (std::getenv("QN_SWEEP_LISTS"))
        std::printf("  listens to %s\n", typeid(*accu).name());
    accu->registerListener(m_listener->AsListener(), 0);
}

void Host::ListenTo(CWnd* object)
{
    if (!object)
        return;
    EveryAccu::Each(*this, object);
    DrawerOf<CQN_UniButton>(*this, object) || DrawerOf<CQN_Static>(*this, object) ||
        DrawerOf<CQN_Fader>(*this, object) || DrawerOf<CQN_Knob>(*this, object) ||
        DrawerOf<CQN_PeakMeterCtrl>(*this, object) || DrawerOf<CQN_ColorFrame>(*this, object);
}

void Host::ListenToWindows()
{
    if (m_killed)
        return;
    ::EnumThreadWindows(::GetCurrentThreadId(), &ListenToTopLevel, reinterpret_cast<LPARAM>(this));
}

bool Host::IsHostCall(UINT m, WPARAM w, LPARAM l, HWND dialog, const std::vector<HWND>& ignored)
{
    switch (m)
    {
    case WM_COMMAND:
        return !Among(reinterpret_cast<HWND>(l), ignored);
    case WM_NOTIFY:
        return l && !Among(reinterpret_cast<const NMHDR*>(l)->hwndFrom, ignored);
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        // lParam 0: the dialog's own bars or itself.
        return l && !Among(reinterpret_cast<HWND>(l), ignored);
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
    case WM_CHARTOITEM:
    case WM_VKEYTOITEM:
    case WM_PARENTNOTIFY:
    case WM_MOUSEACTIVATE:
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
    case WM_MENUSELECT:
    case WM_MENUCHAR:
    case WM_ENTERIDLE:
    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP:
    case WM_UNINITMENUPOPUP:
    case WM_MENUCOMMAND:
    case WM_PRINT:
    case WM_PRINTCLIENT:
    case WM_NEXTDLGCTL:
    case WM_NOTIFYFORMAT:
        return true;
    case WM_CONTEXTMENU:
    case WM_SETCURSOR:
        return reinterpret_cast<HWND>(w) != dialog && !Among(reinterpret_cast<HWND>(w), ignored);
    case WM_ERASEBKGND:
        // A control that has its parent draw what lies under it.
        return ::WindowFromDC(reinterpret_cast<HDC>(w)) != dialog;
    default:
        // The library's messages, the controls' own and registered ones; not the dialog manager's.
        if (m >= WM_USER && m <= DM_REPOSITION)
            return false;
        return m >= WM_USER && m <= 0xFFFF;
    }
}

std::string Host::Describe(UINT m, WPARAM w, LPARAM l)
{
    char text[128];
    const char* name = MessageName(m);
    if (m == WM_COMMAND)
        std::snprintf(text, sizeof(text), "WM_COMMAND id %u code 0x%x", unsigned(LOWORD(w)), unsigned(HIWORD(w)));
    else if (m == WM_NOTIFY && l)
        std::snprintf(text, sizeof(text), "WM_NOTIFY id %u code %d",
                      unsigned(reinterpret_cast<const NMHDR*>(l)->idFrom), int(reinterpret_cast<const NMHDR*>(l)->code));
    else if (name)
        std::snprintf(text, sizeof(text), "%s", name);
    else if (char registered[64] = {}; m >= 0xC000 && ::GetClipboardFormatNameA(m, registered, sizeof(registered)) > 0)
        // A registered message by its name: its number differs from program to program.
        std::snprintf(text, sizeof(text), "message %s wParam 0x%llx", registered, static_cast<unsigned long long>(w));
    else
        std::snprintf(text, sizeof(text), "message 0x%x wParam 0x%llx", m, static_cast<unsigned long long>(w));
    return text;
}

reentry::HostDialog::Hook Host::MessageHook(HWND dialog, std::vector<HWND> ignored)
{
    return [this, dialog, ignored](UINT m, WPARAM w, LPARAM l, LRESULT& result) {
        if (!m_armed || !IsHostCall(m, w, l, dialog, ignored))
            return false;
        // Posted before the kill: in the queue already when the host destroyed; or sent by the
        // platform's own control after its window went; or the dialog's colour for its own erase,
        // which the platform's default processing of the message the host destroyed in asks for.
        // Nor is the pointer's shape over a window that outlived the kill (the dialog, a host window)
        // asked by the control.
        const bool ownErase = m == WM_CTLCOLORDLG && reinterpret_cast<HWND>(l) == dialog;
        const bool hostWindowsCursor = m == WM_SETCURSOR && PointerOverLiveWindow(reinterpret_cast<HWND>(w));
        if (m_killed && ((m_queuedBeforeKill && Posted(dialog, m, w, l)) || MenuLoopWindsDown(m, w, l, m_killedAt) ||
                         SentByPlatformControl() || ownErase || hostWindowsCursor))
            return false;
        // A dialog that outlived the kill still asks for its own brush as it erases (the themed dialog's
        // default processing): the dialog's, not a call of the control that went.
        if (m_killed && m == WM_CTLCOLORDLG && reinterpret_cast<HWND>(l) == dialog)
            return false;
        Call(Describe(m, w, l));
        if (::IsWindow(dialog))
            return false;
        result = 0; // the host deleted its dialog: the message ends here
        return true;
    };
}
} // namespace sweep
