#include <windows.h>

#include "QnModalAnswer.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace qntest
{
namespace
{
// The answers armed on this thread, the latest first, and the windows they have taken.
thread_local ModalAnswer* t_latest = nullptr;
thread_local std::vector<HWND> t_taken;

std::string ClassOf(HWND hwnd)
{
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof(name));
    return name;
}

std::string TextOf(HWND hwnd)
{
    std::string text(size_t(GetWindowTextLengthA(hwnd)) + 1, '\0');
    text.resize(size_t(GetWindowTextA(hwnd, &text[0], int(text.size()))));
    return text;
}

bool IsTaken(HWND hwnd)
{
    return std::find(t_taken.begin(), t_taken.end(), hwnd) != t_taken.end();
}

// The thread's visible top-level windows of a class, not yet taken by an answer.
std::vector<HWND> Candidates(const char* className)
{
    struct Search
    {
        const char* className;
        std::vector<HWND> found;
    } search{className, {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lp) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lp);
            if (IsWindowVisible(hwnd) && ClassOf(hwnd) == s->className && !IsTaken(hwnd))
                s->found.push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string StaticTexts(HWND dialog)
{
    std::string texts;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    {
        if (ClassOf(child) != "Static")
            continue;
        const std::string text = TextOf(child);
        if (text.empty())
            continue;
        if (!texts.empty())
            texts += '\n';
        texts += text;
    }
    return texts;
}
} // namespace

ModalAnswer::ModalAnswer(int buttonId, DWORD timeoutMs)
    : m_button(buttonId), m_start(GetTickCount()), m_timeout(timeoutMs), m_previous(t_latest)
{
    t_latest = this;
    m_timer = SetTimer(nullptr, 0, 20, &ModalAnswer::Tick);
}

ModalAnswer::~ModalAnswer()
{
    Disarm();
    // Unlink, whatever order the answers end in.
    for (ModalAnswer** link = &t_latest; *link != nullptr; link = &(*link)->m_previous)
    {
        if (*link == this)
        {
            *link = m_previous;
            break;
        }
    }
    if (t_latest == nullptr)
        t_taken.clear();
    if (!m_answered && !m_timedOut)
        ADD_FAILURE() << "no " << (m_button == kEndMenu ? "popup menu" : "dialog box") << " came to be answered";
}

void ModalAnswer::Disarm()
{
    if (m_timer != 0)
        KillTimer(nullptr, m_timer);
    m_timer = 0;
}

void CALLBACK ModalAnswer::Tick(HWND, UINT, UINT_PTR id, DWORD)
{
    // The latest answer looks first, so that a nested box goes to the answer armed for it.
    for (ModalAnswer* answer = t_latest; answer != nullptr; answer = answer->m_previous)
    {
        if (answer->m_timer == id)
        {
            answer->Look();
            return;
        }
    }
}

void ModalAnswer::Look()
{
    if (m_busy || m_answered)
        return;
    if (m_window == nullptr && !Take())
        return;
    if (m_ready && !m_timedOut && IsWindow(m_window) && !m_ready(m_window))
    {
        if (GetTickCount() - m_start <= m_timeout)
            return;
        ADD_FAILURE() << "what was to happen before the answer did not within " << m_timeout << " ms";
        m_timedOut = true;
    }
    if (m_button == kEndMenu)
        EndMenu();
    else if (IsWindow(m_window))
        PostMessageA(m_window, WM_COMMAND, MAKEWPARAM(m_button, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(m_window, m_button)));
    m_answered = !m_timedOut;
    Disarm();
}

bool ModalAnswer::Take()
{
    // Answers armed later claim first: a newer answer still waiting keeps this one from taking
    // what may be its window.
    for (ModalAnswer* later = t_latest; later != this && later != nullptr; later = later->m_previous)
        if (!later->m_answered && !later->m_timedOut && later->m_window == nullptr && later->m_button == m_button)
            return false;
    const std::vector<HWND> found = Candidates(m_button == kEndMenu ? "#32768" : "#32770");
    if (found.empty())
    {
        if (GetTickCount() - m_start <= m_timeout)
            return false;
        // Too late for the test; whatever comes now is still closed, so nothing hangs.
        if (!m_timedOut)
            ADD_FAILURE() << "nothing to answer came within " << m_timeout << " ms";
        m_timedOut = true;
        return false;
    }
    m_window = found.front();
    t_taken.push_back(m_window);
    m_caption = TextOf(m_window);
    m_text = m_button == kEndMenu ? std::string() : StaticTexts(m_window);
    if (m_button == kEndMenu)
        UpdateWindow(m_window); // the items are drawn before the menu goes
    if (m_check && !m_timedOut)
    {
        m_busy = true;
        m_check(m_window);
        m_busy = false;
    }
    return true;
}
} // namespace qntest
