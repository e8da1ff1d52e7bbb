/*
 * Builds knobs, plays mouse and keyboard input to them and records what they tell their parent and
 * listeners. The parent has to tell sent knob messages from posted ones, which look alike in a
 * window procedure: a message hook counts those taken from the queue, and WindowProc uses the
 * count up as they arrive. Take pumps the queue before handing over the record, so it includes
 * posts still waiting. The mouse helpers send their messages, so the knob has finished handling
 * one when they return, while its own posts may still be queued.
 */
#include <windows.h>

#include <afxwin.h>

#include "KnobTestSupport.h"

#include <algorithm>
#include <ostream>

#include "QnTestWindow.h"

namespace knobtest
{
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Moved.
void PrintTo(const Moved& moved, std::ostream* out)
{
    *out << "{" << moved.id << ", " << moved.position << (moved.sent ? ", sent}" : ", posted}");
}

// ---------------------------------------------------------------------------------------------

namespace
{
// The hook procedure gets no object pointer, so it finds the parent here; the one constructed last
// takes the place.
KnobParent* g_hooked = nullptr;
}

KnobParent::KnobParent(DWORD dialogFlags, int width, int height, DWORD style)
    : qntest::DrawingDialog(dialogFlags, width, height, style)
{
    g_hooked = this;
    m_hook = ::SetWindowsHookExA(WH_GETMESSAGE, QueueHook, nullptr, ::GetCurrentThreadId());
}

KnobParent::~KnobParent()
{
    if (m_hook)
        ::UnhookWindowsHookEx(m_hook);
    // A newer parent may have taken the place meanwhile and must keep it.
    if (g_hooked == this)
        g_hooked = nullptr;
}

LRESULT CALLBACK KnobParent::QueueHook(int code, WPARAM wParam, LPARAM lParam)
{
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    // PM_REMOVE leaves out messages that are only peeked at, which would be counted again on
    // removal.
    if (code == HC_ACTION && wParam == PM_REMOVE && g_hooked && msg->hwnd == g_hooked->m_hWnd &&
        msg->message == QNWM_KNOB_MOVED)
        ++g_hooked->queued;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT KnobParent::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == QNWM_KNOB_MOVED)
    {
        const bool posted = queued > 0;
        if (posted)
            --queued;
        const Moved m{static_cast<UINT>(wParam), static_cast<long>(lParam), !posted};
        moved.push_back(m);
        // m is a local copy and the record is complete by now, so the callback may call Take or
        // delete the knob.
        if (onMoved)
            onMoved(m);
        return 0;
    }
    return qntest::DrawingDialog::WindowProc(message, wParam, lParam);
}

std::vector<Moved> KnobParent::Take()
{
    qntest::PumpMessages(0);
    std::vector<Moved> taken;
    taken.swap(moved);
    return taken;
}

// ---------------------------------------------------------------------------------------------

void KnobRecorder::Record(CQN_Sender* sender, std::string call)
{
    lastSender = sender ? sender->m_pSender : nullptr;
    calls.push_back(std::move(call));
    // Must stay last: a test may delete the knob in here, after which sender is not to be used.
    if (during)
        during();
}

void KnobRecorder::qnkPositionChanged(CQN_Sender* sender, unsigned id, double position)
{
    Record(sender, "positionChanged " + std::to_string(id) + " " + std::to_string(static_cast<long>(position)));
}

void KnobRecorder::qnkRButtonDown(CQN_Sender* sender, unsigned id)
{
    Record(sender, "rButtonDown " + std::to_string(id));
}

void KnobRecorder::qnkRButtonUp(CQN_Sender* sender, unsigned id)
{
    Record(sender, "rButtonUp " + std::to_string(id));
}

void KnobRecorder::qnkLButtonDown(CQN_Sender* sender, unsigned id)
{
    Record(sender, "lButtonDown " + std::to_string(id));
}

void KnobRecorder::qnkLButtonUp(CQN_Sender* sender, unsigned id)
{
    Record(sender, "lButtonUp " + std::to_string(id));
}

// ---------------------------------------------------------------------------------------------

bool MakeKnob(CQN_Knob& knob, CWnd* parent, const CRect& rect, DWORD flags, long range, long defaultPosition,
              long position, UINT id, COLORREF background)
{
    if (!knob.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, rect, parent, id))
        return false;
    knob.Init(static_cast<int>(id), range, defaultPosition, static_cast<long>(background), position, parent,
              static_cast<long>(flags), 1);
    return true;
}

qntest::Image32 Render(CQN_Knob& knob)
{
    return qntest::RenderClient(knob.m_hWnd, 0x00FF00FF);
}

void Press(CWnd& window, POINT point, UINT flags)
{
    window.SendMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(point.x, point.y));
}

void Move(CWnd& window, POINT point, UINT flags)
{
    window.SendMessage(WM_MOUSEMOVE, flags, MAKELPARAM(point.x, point.y));
}

void Release(CWnd& window, POINT point, UINT flags)
{
    window.SendMessage(WM_LBUTTONUP, flags, MAKELPARAM(point.x, point.y));
}

void DoubleClick(CWnd& window, POINT point)
{
    // As the system delivers one: press, release, double click, release.
    Press(window, point);
    Release(window, point);
    window.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    Release(window, point);
}

HeldKey::HeldKey(WORD key) : m_key(key)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    ::SendInput(1, &input, sizeof(input));
    // SendInput can return before the key state has changed, hence the wait. Its outcome is not
    // reported, so a test that depends on the key checks the state itself.
    qntest::PumpUntil([key] { return (::GetAsyncKeyState(key) & 0x8000) != 0; }, 2000);
}

HeldKey::~HeldKey()
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = m_key;
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(1, &input, sizeof(input));
    qntest::PumpUntil([this] { return (::GetAsyncKeyState(m_key) & 0x8000) == 0; }, 2000);
}
} // namespace knobtest
