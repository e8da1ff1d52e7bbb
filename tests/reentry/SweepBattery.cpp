/*
 * Builds the list of input steps that a sweep runs on one control, and gives the input mostly as
 * posted messages that are pumped at once. The number of pointer steps is fixed when the list is
 * built, but each step looks up its point and window again when it runs, because earlier steps may
 * have moved, hidden or destroyed them. The helpers ask the host between inputs whether it has
 * destroyed, since that happens inside the pump. A guard on a thread timer works beside the steps
 * and keeps its state in file-level variables, so one guard may live at a time.
 */
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "SweepBattery.h"

#include "QnLayerPump.h"

namespace sweep
{
namespace
{
// Ends the step once the host destroyed.
bool Killed()
{
    return Host::Get().Killed();
}

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // IsWindow is false for null as well, so callers may pass a target they did not find. Without
    // this test, a message posted to null would go to the thread's queue instead.
    if (Killed() || !::IsWindow(window))
        return;
    ::PostMessageA(window, message, wParam, lParam);
    // Handled before Post returns, so the next Post of the same step already sees a kill that this
    // message caused.
    qntest::PumpLayer();
}

HWND DialogOf(Subject& subject)
{
    return subject.scene.dialog ? subject.scene.dialog->m_hWnd : nullptr;
}

HWND ControlOf(Subject& subject)
{
    // The object is read even after the host destroyed, so subject.control has to be null or point
    // to a living object.
    return subject.control ? subject.control->m_hWnd : nullptr;
}

// The deepest visible window at the dialog's point and the point in its client area; null when
// the point lies on the dialog itself or on a window not under test.
HWND OtherWindow();

HWND Target(Subject& subject, POINT at, POINT& local)
{
    HWND window = DialogOf(subject);
    if (!window)
        return nullptr;
    // Popups are no children of the dialog, so the walk down from the dialog below would miss
    // them.
    if (subject.pointerOverPopups)
    {
        // A window of the thread's own that lies over the point and is not the dialog's.
        POINT screen = at;
        ::ClientToScreen(window, &screen);
        const HWND top = ::WindowFromPoint(screen);
        if (top && ::GetWindowThreadProcessId(top, nullptr) == ::GetCurrentThreadId() &&
            ::GetAncestor(top, GA_ROOT) != window)
        {
            // These two only serve to take activation or focus away; input to them would test
            // nothing.
            if (top == OtherWindow() || top == subject.focusTarget)
                return nullptr;
            local = screen;
            ::ScreenToClient(top, &local);
            return top;
        }
    }
    local = at;
    for (;;)
    {
        // The call looks at direct children only, so the loop goes down one level at a time and
        // converts the point at each. With a child at 20, 20, the point 30, 30 becomes 10, 10.
        // Disabled children are still found, as CWP_SKIPDISABLED is not given.
        HWND child = ::ChildWindowFromPointEx(window, local, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
        if (!child || child == window)
            break;
        ::MapWindowPoints(window, child, &local, 1);
        window = child;
    }
    if (window == DialogOf(subject) || window == subject.focusTarget)
        return nullptr;
    return window;
}

// Moves the real cursor too, so code that asks the system for its position agrees with the
// coordinates in the posted message.
void CursorTo(HWND window, POINT local)
{
    ::ClientToScreen(window, &local);
    ::SetCursorPos(local.x, local.y);
}

LPARAM At(POINT local)
{
    // Keeps the low 16 bits of each coordinate. A negative one survives if the receiver reads
    // signed words: -3 travels as 0xFFFD.
    return MAKELPARAM(local.x, local.y);
}

// A grid of three by three points over the control's window, in the dialog's client area, then the
// scenario's own parts.
std::vector<POINT> Parts(Subject& subject)
{
    std::vector<POINT> parts;
    if (HWND control = ControlOf(subject); control && DialogOf(subject))
    {
        RECT rect;
        ::GetWindowRect(control, &rect);
        ::MapWindowPoints(nullptr, DialogOf(subject), reinterpret_cast<POINT*>(&rect), 2);
        const int w = rect.right - rect.left, h = rect.bottom - rect.top;
        // The points are the centres of nine equal cells, row by row. For a window at 20, 20 of
        // 120 by 40, the columns are 40, 80 and 120 and the rows 26, 40 and 53. Index 4 is the
        // centre, which the hold step relies on.
        for (int row : {1, 3, 5})
            for (int column : {1, 3, 5})
                parts.push_back(POINT{rect.left + w * column / 6, rect.top + h * row / 6});
    }
    // The scenario's points start at index 9, or at 0 when the control has no window.
    parts.insert(parts.end(), subject.parts.begin(), subject.parts.end());
    return parts;
}

void Focus(Subject& subject)
{
    if (HWND control = ControlOf(subject); control && !Killed())
    {
        ::SetFocus(control);
        qntest::PumpLayer();
    }
}

// Where the keyboard goes: the focus when it is in the dialog, the control otherwise.
HWND KeyTarget(Subject& subject)
{
    HWND focus = ::GetFocus();
    HWND dialog = DialogOf(subject);
    // Focus often sits in an inner window, such as an edit inside the control, and the key has to
    // go there.
    if (focus && dialog && (focus == dialog || ::IsChild(dialog, focus)))
        return focus;
    return ControlOf(subject);
}

void Key(Subject& subject, UINT key)
{
    Focus(subject);
    // Taken once, so press and release reach the same window even if the press moves the focus, as
    // Tab may.
    const HWND target = KeyTarget(subject);
    Post(target, WM_KEYDOWN, key, 1);
    // Repeat count 1 with the two top bits set: the key was down before and is now being released.
    Post(target, WM_KEYUP, key, LPARAM(0xC0000001));
}

// A top-level window of the program's own that takes the activation away from the dialog.
HWND OtherWindow()
{
    // Made at the first call and kept for the life of the program. Target may be that first
    // caller, not only the deactivation step.
    static HWND other = [] {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = &::DefWindowProcA;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "QnSweepOtherWindow";
        ::RegisterClassA(&windowClass);
        return ::CreateWindowExA(0, windowClass.lpszClassName, "other", WS_POPUP | WS_VISIBLE, 700, 500, 120, 80,
                                 nullptr, nullptr, windowClass.hInstance, nullptr);
    }();
    return other;
}

// Moves the control's window by the offset and sizes it by the growth.
void Reshape(Subject& subject, int dx, int dy, int dw, int dh)
{
    HWND control = ControlOf(subject);
    if (!control || Killed())
        return;
    // SetWindowPos places a child in its parent's client area, so the screen rectangle has to be
    // mapped before the offsets are added.
    RECT rect;
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    ::SetWindowPos(control, nullptr, rect.left + dx, rect.top + dy, rect.right - rect.left + dw,
                   rect.bottom - rect.top + dh, SWP_NOZORDER | SWP_NOACTIVATE);
    qntest::PumpLayer();
}

void Print(Subject& subject, UINT message, LPARAM flags)
{
    HWND control = ControlOf(subject);
    if (!control || Killed())
        return;
    RECT rect;
    ::GetWindowRect(control, &rect);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    // At least one pixel each way, because a bitmap section of zero size cannot be created. The
    // negative height makes the rows run from the top down.
    info.bmiHeader.biWidth = std::max(1L, rect.right - rect.left);
    info.bmiHeader.biHeight = -std::max(1L, rect.bottom - rect.top);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    ::ReleaseDC(nullptr, screen);
    HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The old bitmap is kept to be put back, as a bitmap still selected into a context cannot be
    // deleted. The message is sent rather than posted because the context must live until the
    // control has drawn.
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    ::SendMessageA(control, message, reinterpret_cast<WPARAM>(dc), flags);
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    qntest::PumpLayer();
}

using Act = std::function<void(Subject&)>;

// Wraps an action that has no answer to give; the empty optional tells this apart from a reported
// failure.
Step Plain(std::string name, Act act)
{
    return {std::move(name), [act = std::move(act)](Subject& subject) -> std::optional<bool> {
                act(subject);
                return std::nullopt;
            }};
}

// A pointer step over the part: the action gets the window under it and the point there.
Step Pointer(const std::string& name, size_t part, std::function<void(HWND, POINT)> act)
{
    return Plain(name + " part " + std::to_string(part), [part, act = std::move(act)](Subject& subject) {
        // Worked out anew at each run. If the control has lost its window, there may be fewer
        // points than when the step was made, and the step then does nothing.
        const std::vector<POINT> parts = Parts(subject);
        if (part >= parts.size())
            return;
        POINT local{};
        if (HWND window = Target(subject, parts[part], local))
        {
            CursorTo(window, local);
            act(window, local);
        }
    });
}
} // namespace

void PumpFor(DWORD milliseconds)
{
    const DWORD until = ::GetTickCount() + milliseconds;
    // The signed difference stays right when the tick count wraps. Started at 0xFFFFFFF0 for 32
    // ms, until is 0x10; at 0xFFFFFFF8 the difference is -24, so pumping goes on.
    qntest::PumpLayerUntil([until] { return static_cast<LONG>(::GetTickCount() - until) >= 0; },
                           milliseconds + 100);
}

std::vector<Step> Battery(Subject& subject)
{
    std::vector<Step> steps;
    // Only the count is kept. The steps hold no reference to this subject and work on the one
    // passed to them when they run.
    const size_t parts = Parts(subject).size();
    for (size_t p = 0; p < parts; ++p)
        steps.push_back(Pointer("move", p, [](HWND w, POINT at) { Post(w, WM_MOUSEMOVE, 0, At(at)); }));
    for (size_t p = 0; p < parts; ++p)
        steps.push_back(Pointer("click", p, [](HWND w, POINT at) {
            Post(w, WM_LBUTTONDOWN, MK_LBUTTON, At(at));
            Post(w, WM_LBUTTONUP, 0, At(at));
        }));
    for (size_t p = 0; p < parts; ++p)
        steps.push_back(Pointer("double click", p, [](HWND w, POINT at) {
            // The order in which Windows delivers a double click: the second press arrives as
            // WM_LBUTTONDBLCLK in place of a button-down.
            Post(w, WM_LBUTTONDOWN, MK_LBUTTON, At(at));
            Post(w, WM_LBUTTONUP, 0, At(at));
            Post(w, WM_LBUTTONDBLCLK, MK_LBUTTON, At(at));
            Post(w, WM_LBUTTONUP, 0, At(at));
        }));
    for (size_t p = 0; p < parts; ++p)
        steps.push_back(Pointer("right click", p, [](HWND w, POINT at) {
            // Both in the queue before either is dispatched, as the user's are: the platform's list
            // view waits inside its press for the release (or a move) to come from the queue.
            if (!Killed() && ::IsWindow(w))
                ::PostMessageA(w, WM_RBUTTONDOWN, MK_RBUTTON, At(at));
            Post(w, WM_RBUTTONUP, 0, At(at));
        }));
    for (size_t p = 0; p < parts; ++p)
        steps.push_back(Pointer("wheel", p, [](HWND w, POINT at) {
            // The wheel message carries screen coordinates, unlike the other mouse messages here.
            // One notch up is followed by one down.
            POINT screen = at;
            ::ClientToScreen(w, &screen);
            Post(w, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), At(screen));
            Post(w, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), At(screen));
        }));
    // Written as p + 1 < parts because parts - 1 would wrap to a huge number when there are no
    // parts. Ten parts give nine drags.
    for (size_t p = 0; p + 1 < parts; ++p)
        steps.push_back(Plain("drag part " + std::to_string(p), [p](Subject& s) {
            const std::vector<POINT> all = Parts(s);
            POINT from{};
            HWND w = p + 1 < all.size() ? Target(s, all[p], from) : nullptr;
            if (!w)
                return;
            // The end point is expressed in the window where the drag began and may lie outside
            // it; that window gets all the messages, as if it held the capture.
            POINT to = all[p + 1];
            ::MapWindowPoints(DialogOf(s), w, &to, 1);
            CursorTo(w, from);
            Post(w, WM_LBUTTONDOWN, MK_LBUTTON, At(from));
            for (int i = 1; i <= 4 && !Killed(); ++i)
            {
                // Multiplying before dividing makes the fourth move land exactly on the end point.
                // From 10, 10 to 50, 30 the moves go to 20, 15, then 30, 20, then 40, 25, then 50,
                // 30.
                const POINT at{from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4};
                CursorTo(w, at);
                Post(w, WM_MOUSEMOVE, MK_LBUTTON, At(at));
            }
            Post(w, WM_LBUTTONUP, 0, At(to));
        }));
    // A held press: auto-repeat and hold timers run.
    steps.push_back(Pointer("hold", 4, [](HWND w, POINT at) {
        Post(w, WM_LBUTTONDOWN, MK_LBUTTON, At(at));
        if (!Killed())
            PumpFor(250);
        Post(w, WM_LBUTTONUP, 0, At(at));
    }));
    steps.push_back(Plain("focus in", [](Subject& s) { Focus(s); }));
    for (UINT key : {UINT(VK_LEFT), UINT(VK_RIGHT), UINT(VK_UP), UINT(VK_DOWN), UINT(VK_PRIOR), UINT(VK_NEXT),
                     UINT(VK_HOME), UINT(VK_END), UINT(VK_RETURN), UINT(VK_ESCAPE), UINT(VK_TAB), UINT(VK_SPACE),
                     UINT(VK_DELETE), UINT('A')})
        steps.push_back(Plain("key 0x" + [key] {
            // Two digits at least, so Tab is named "key 0x09" and the letter "key 0x41".
            char hex[8];
            std::snprintf(hex, sizeof(hex), "%02X", key);
            return std::string(hex);
        }(), [key](Subject& s) { Key(s, key); }));
    steps.push_back(Plain("focus out", [](Subject& s) {
        // The control is given the focus first, so that there is one to lose.
        Focus(s);
        if (!Killed() && ::IsWindow(s.focusTarget))
        {
            ::SetFocus(s.focusTarget);
            qntest::PumpLayer();
        }
    }));
    steps.push_back(Plain("deactivate and activate", [](Subject& s) {
        ::SetForegroundWindow(OtherWindow());
        qntest::PumpLayer();
        // Looked up after the pump, as losing the activation may already have made the host
        // destroy the dialog.
        if (HWND dialog = DialogOf(s); dialog && !Killed())
        {
            ::SetForegroundWindow(dialog);
            qntest::PumpLayer();
        }
    }));
    steps.push_back(Plain("size", [](Subject& s) { Reshape(s, 0, 0, 12, 8); }));
    steps.push_back(Plain("move", [](Subject& s) { Reshape(s, 4, 4, 0, 0); }));
    // Undoes the two steps before it in one call: 12 and 8 off the size, 4 and 4 off the position.
    steps.push_back(Plain("size and move back", [](Subject& s) { Reshape(s, -4, -4, -12, -8); }));
    steps.push_back(Plain("hide", [](Subject& s) {
        if (HWND c = ControlOf(s); c && !Killed())
            ::ShowWindow(c, SW_HIDE);
        qntest::PumpLayer();
    }));
    // Has to follow the hide step: Target skips invisible windows.
    steps.push_back(Plain("show", [](Subject& s) {
        if (HWND c = ControlOf(s); c && !Killed())
            ::ShowWindow(c, SW_SHOW);
        qntest::PumpLayer();
    }));
    steps.push_back(Plain("disable", [](Subject& s) {
        if (HWND c = ControlOf(s); c && !Killed())
            ::EnableWindow(c, FALSE);
        qntest::PumpLayer();
    }));
    steps.push_back(Plain("enable", [](Subject& s) {
        if (HWND c = ControlOf(s); c && !Killed())
            ::EnableWindow(c, TRUE);
        qntest::PumpLayer();
    }));
    steps.push_back(Plain("text", [](Subject& s) {
        if (HWND c = ControlOf(s); c && !Killed())
            ::SetWindowTextA(c, "changed");
        qntest::PumpLayer();
    }));
    steps.push_back(Plain("repaint", [](Subject& s) {
        // RDW_UPDATENOW paints inside the call, so a kill during painting can happen before the
        // pump below.
        if (HWND c = ControlOf(s); c && !Killed())
            ::RedrawWindow(c, nullptr, nullptr,
                           RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        qntest::PumpLayer();
    }));
    steps.push_back(Plain("print client", [](Subject& s) { Print(s, WM_PRINTCLIENT, PRF_CLIENT); }));
    steps.push_back(Plain("print", [](Subject& s) {
        Print(s, WM_PRINT, PRF_CLIENT | PRF_NONCLIENT | PRF_CHILDREN | PRF_ERASEBKGND);
    }));
    // The function is copied into the step, so the step does not depend on subject.ops staying as
    // it is.
    for (const HostOp& op : subject.ops)
        steps.push_back({"host: " + op.name, [run = op.run](Subject& s) -> std::optional<bool> {
                             // A subject that is no window (a menu) has no control: its operations
                             // look for what they need themselves.
                             if (Killed())
                                 return std::nullopt;
                             const std::optional<bool> answer = run(s);
                             // A kill in what the pump brings afterwards came after the answer.
                             const bool killedBeforeAnswer = Killed();
                             qntest::PumpLayer();
                             // The answer counts only if the host destroyed during the operation
                             // itself; in other cases the step reports nothing.
                             return killedBeforeAnswer ? answer : std::nullopt;
                         }});
    steps.push_back(Plain("timers", [](Subject&) { PumpFor(150); }));
    return steps;
}

namespace
{
// A timer procedure gets no pointer to the guard, so what Tick needs is kept here.
HWND g_guarded = nullptr;
int g_menuTicks = 0;
} // namespace

ModalGuard::ModalGuard(HWND dialog)
{
    g_guarded = dialog;
    g_menuTicks = 0;
    // A timer without a window belongs to the thread, so the modal loops of menus and message
    // boxes dispatch it as well. Windows picks the id, which KillTimer needs later.
    m_timer = ::SetTimer(nullptr, 0, 40, &ModalGuard::Tick);
}

ModalGuard::~ModalGuard()
{
    ::KillTimer(nullptr, m_timer);
    g_guarded = nullptr;
}

void CALLBACK ModalGuard::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    GUITHREADINFO info = {};
    // The call fails unless the size is filled in; the flags would then stay 0 and no menu be
    // noticed.
    info.cbSize = sizeof(info);
    ::GetGUIThreadInfo(::GetCurrentThreadId(), &info);
    if ((info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE)) != 0)
    {
        // An item chosen as a user chooses it; a menu that stays up all the same is ended.
        const HWND owner = info.hwndMenuOwner ? info.hwndMenuOwner : info.hwndActive;
        // At 40 ms a tick, Down goes out after about 80 ms, Return after about 160 ms, and from
        // the 13th tick, about 520 ms, the menu is ended. The gaps let the menu handle one key
        // before the next.
        ++g_menuTicks;
        if (g_menuTicks == 2)
            ::PostMessageA(owner, WM_KEYDOWN, VK_DOWN, 1);
        else if (g_menuTicks == 4)
            ::PostMessageA(owner, WM_KEYDOWN, VK_RETURN, 1);
        else if (g_menuTicks > 12)
            ::EndMenu();
        return;
    }
    // No menu is up, so the next one starts its count from the beginning.
    g_menuTicks = 0;
    // A modal box disables the dialog it belongs to: cancel the box.
    if (g_guarded && ::IsWindow(g_guarded) && !::IsWindowEnabled(g_guarded))
    {
        HWND box = ::GetForegroundWindow();
        char name[32] = {};
        // "#32770" is the window class of standard dialogs, message boxes included. The thread
        // test keeps the cancel away from other programs' boxes that happen to be in front.
        if (box && box != g_guarded && ::GetWindowThreadProcessId(box, nullptr) == ::GetCurrentThreadId() &&
            ::GetClassNameA(box, name, sizeof(name)) && std::string(name) == "#32770")
            ::PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
    }
}
} // namespace sweep
