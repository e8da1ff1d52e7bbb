// Answers what would block the test's thread: the next dialog box (a message box, a common dialog)
// or popup menu that shows up on the thread. Arm it before the blocking call (DoModal,
// AfxMessageBox, TrackPopupMenu); a timer on the same thread finds the window in whatever modal
// loop runs, reads its caption and texts, runs the test's own check on it, then presses the button
// (or ends the menu). When nothing came within the time limit the test fails, and a box that comes
// later is closed all the same, so the test program never hangs on it.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

namespace qntest
{
class ModalAnswer
{
  public:
    // The answer that ends a popup menu instead of pressing a button.
    static constexpr int kEndMenu = -1;

    // Presses the button buttonId in the next dialog box of the thread (kEndMenu: ends its next
    // popup menu). Answers made later take new windows first, so a check may arm one of its own.
    explicit ModalAnswer(int buttonId, DWORD timeoutMs = 5000);
    // Fails the test when nothing was answered.
    ~ModalAnswer();
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;

    // Runs once with the window found, before the answer (while the box or the menu is up).
    void OnShown(std::function<void(HWND)> check) { m_check = std::move(check); }
    // Holds the answer back until ready(window) holds (checked on the timer's later ticks), so
    // that what OnShown set going (a submenu opening) can happen first.
    void AnswerWhen(std::function<bool(HWND)> ready) { m_ready = std::move(ready); }

    bool Answered() const { return m_answered; }
    // The window's caption, and the texts of its static controls joined by line breaks.
    const std::string& Caption() const { return m_caption; }
    const std::string& Text() const { return m_text; }

  private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD);
    void Look();
    // Finds the window to answer and reads it; false while there is none.
    bool Take();
    void Disarm();

    int m_button;
    DWORD m_start;
    DWORD m_timeout;
    UINT_PTR m_timer = 0;
    bool m_busy = false;
    bool m_answered = false;
    bool m_timedOut = false;
    std::function<void(HWND)> m_check;
    std::function<bool(HWND)> m_ready;
    HWND m_window = nullptr; // taken, not yet answered
    std::string m_caption;
    std::string m_text;
    ModalAnswer* m_previous; // the thread's answer armed before this one
};
} // namespace qntest
