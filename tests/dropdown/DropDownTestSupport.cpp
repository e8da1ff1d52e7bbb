/*
 * Gives the drop-down tests windows and a listener that record what reaches them. Header, Nested
 * and HostListener write into a string log that belongs to the test, so a whole sequence of events
 * can be compared at once, while Owner keeps its own list. The window classes note a message first
 * and then pass it to their base class, so its normal handling still takes place. The fade is
 * stepped without waiting, by setting its stopwatch back and sending the timer message.
 */
#include <windows.h>

#include <afxwin.h>

#include "DropDownTestSupport.h"

#include "QnTestWindow.h"

namespace ddtest
{
Owner::Owner(const CRect& window)
{
    Open(window, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CAPTION);
}

LRESULT Owner::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCACTIVATE)
        ncActivates.emplace_back(wParam, lParam);
    return skintest::TestDialog::WindowProc(message, wParam, lParam);
}

Header::Header(CWnd& parent, const CRect& rect, UINT id, Log& log, std::string name)
    : m_log(log), m_name(std::move(name))
{
    CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, rect, &parent, id);
}

Header::~Header()
{
    // Destroyed here, while the object is still a Header, so messages sent during the destruction
    // reach the WindowProc above; the log has to be alive until then.
    DestroyWindow();
}

LRESULT Header::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == BM_SETSTATE)
        m_log.push_back(m_name + ":setstate " + std::to_string(wParam));
    return CWnd::WindowProc(message, wParam, lParam);
}

Nested::Nested(Log& log, int width, int height) : m_log(log)
{
    Open(CRect(0, 0, width, height), WS_POPUP | WS_VISIBLE);
    CWnd* button = new CWnd;
    button->CreateEx(0, "BUTTON", "Go", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 30), this, 301);
    // Detach parts the object from its window; without it, the delete below would destroy the
    // button too. The window then lives until the dialog is destroyed.
    button->Detach();
    delete button;
}

Nested::~Nested()
{
    m_log.push_back("dialog:deleted");
    DestroyWindow();
}

BOOL Nested::OnCommand(WPARAM wParam, LPARAM lParam)
{
    m_log.push_back("dialog:command " + std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)));
    return skintest::TestDialog::OnCommand(wParam, lParam);
}

bool HostListener::qnddclOnCommand(CQN_Sender* sender, int command)
{
    lastSender = sender->m_pSender;
    m_log.push_back("host:command " + std::to_string(command));
    return answer;
}

void HostListener::qnddclOnClickHeaderClicked(CQN_Sender* sender, UINT value)
{
    lastSender = sender->m_pSender;
    m_log.push_back("host:clicked " + std::to_string(value));
}

void HostListener::qnddclOnDialogCharacteristicsInitialized(CQN_Sender* sender, CQN_BeautyDialog* dialog,
                                                            CQNIniFileReader*)
{
    lastSender = sender->m_pSender;
    lastDialog = dialog;
    m_log.push_back("host:characteristics");
}

void HostListener::qnddclOnDialogControl(CQN_Sender* sender, CQN_BeautyDialog* dialog, int ctrlId)
{
    lastSender = sender->m_pSender;
    lastDialog = dialog;
    m_log.push_back("host:control " + std::to_string(ctrlId));
}

LayeredState ReadLayered(CWnd& popup)
{
    LayeredState s;
    s.read = ::GetLayeredWindowAttributes(popup.GetSafeHwnd(), &s.key, &s.alpha, &s.flags) != FALSE;
    return s;
}

int FadeStep(CQN_DropDownDialog& popup, double milliseconds)
{
    CQNHighPerformanceTimer& watch = popup.GetFadeStopwatch();
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    // Sets the last reading back by the wanted time in counter units: at 0.0000001 seconds per
    // count, 40 ms become 400000 counts.
    watch.m_nLastCount = now.QuadPart - LONGLONG(milliseconds / 1000.0 / watch.m_dSecondsPerCount);
    popup.SendMessage(WM_TIMER, CQN_DropDownDialog::TimerIdFade, 0);
    return ReadLayered(popup).alpha;
}

void Activate(HWND window)
{
    ::SetForegroundWindow(window);
    ::SetActiveWindow(window);
    qntest::PumpUntil([window] { return ::GetActiveWindow() == window; }, 2000);
    qntest::PumpMessages(0);
}

CRect WindowRect(HWND window)
{
    CRect r;
    ::GetWindowRect(window, &r);
    return r;
}
} // namespace ddtest
