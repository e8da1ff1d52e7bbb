// What the tests of the button window share: one log in which the parent dialog and the button's
// listeners write what reached them (in order, and whether it came while a call was still running),
// a parent dialog that records, a listener that records and can be told to act, a test button that
// shows its timer state, skin sheets made in code, and mouse input at the real cursor.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ButtonTestSupport.h"
#include "IQN_DropDownContainerOpenerListener.h"
#include "QN_UniButton.h"
#include "QnTestCapture.h"
#include "QnTestDrawingDialog.h"
#include "QnTestWindow.h"

namespace btntest
{
// Everything the tests look at, in arrival order: "parent:<what> <wParam> <lParam>" and
// "listener:<event>".
struct EventLog
{
    std::vector<std::string> entries;
    void Add(const std::string& entry) { entries.push_back(entry); }
    void Clear() { entries.clear(); }
    size_t Count(const std::string& entry) const
    {
        size_t n = 0;
        for (const std::string& e : entries)
            n += e == entry ? 1 : 0;
        return n;
    }
    bool Has(const std::string& entry) const { return Count(entry) > 0; }
};

inline std::string Hex(unsigned long long value)
{
    char text[24];
    std::snprintf(text, sizeof(text), "%llx", value);
    return text;
}

// A dialog of the layer (drawing activation as its flags say) that logs the commands and the
// button's messages it receives, with their parameters.
class ParentDialog : public qntest::DrawingDialog
{
  public:
    explicit ParentDialog(EventLog& log, DWORD dialogFlags = 0, int width = 240, int height = 120,
                          DWORD style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN)
        : qntest::DrawingDialog(dialogFlags, width, height, style), m_log(log)
    {
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND)
        {
            m_log.Add("parent:command " + Hex(HIWORD(wParam)) + " id " + std::to_string(LOWORD(wParam)));
            lastCommandWindow = reinterpret_cast<HWND>(lParam);
        }
        else if (message == 0x9029 || message == 0x9000 || message == 0x9001 || message == WM_LBUTTONDOWN ||
                 (buttonMessage && message == buttonMessage))
            m_log.Add("parent:" + Hex(message) + " " + Hex(wParam) + " " + Hex(static_cast<unsigned long long>(lParam)));
        if (onMessage)
            onMessage(message, wParam, lParam);
        if (message == 0x9000)
            return queryAnswer;
        return qntest::DrawingDialog::WindowProc(message, wParam, lParam);
    }

    UINT buttonMessage = 0;
    LRESULT queryAnswer = 0;
    HWND lastCommandWindow = nullptr;
    std::function<void(UINT, WPARAM, LPARAM)> onMessage;

  private:
    EventLog& m_log;
};

// A listener that logs every button event and, when told to, acts inside one.
class ButtonRecorder : public CQN_UniButtonListener
{
  public:
    explicit ButtonRecorder(EventLog& log, const char* name = "listener") : m_log(log), m_name(name) {}

    int qnbPreTranslateKeyDown(CQN_Sender* s, MSG* msg) override
    {
        Log("preTranslateKeyDown " + Hex(msg->wParam), s);
        return consumeKeys ? 1 : 0;
    }
    void qnbMouseMove(CQN_Sender* s, CPoint*) override { Log("mouseMove", s); }
    void qnbMouseEnter(CQN_Sender* s, CPoint*, UINT) override { Log("mouseEnter", s); }
    void qnbMouseLeave(CQN_Sender* s) override { Log("mouseLeave", s); }
    void qnbCaptureReleased(CQN_Sender* s) override { Log("captureReleased", s); }
    void qnbLButtonDown(CQN_Sender* s, UINT flags, CPoint* p) override { LogPoint("lButtonDown", s, flags, p); }
    bool qnbPreLButtonDown(CQN_Sender* s, UINT flags, CPoint* p) override
    {
        LogPoint("preLButtonDown", s, flags, p);
        return allowPress;
    }
    void qnbLButtonUp(CQN_Sender* s, UINT flags, CPoint* p) override
    {
        LogPoint("lButtonUp", s, flags, p);
        if (onLButtonUp)
            onLButtonUp();
    }
    void qnbLButtonClicked(CQN_Sender* s, UINT flags, CPoint* p) override { LogPoint("lButtonClicked", s, flags, p); }
    void qnbLButtonDblClk(CQN_Sender* s, UINT flags, CPoint* p) override { LogPoint("lButtonDblClk", s, flags, p); }
    void qnbRButtonDown(CQN_Sender* s, UINT flags, CPoint* p) override { LogPoint("rButtonDown", s, flags, p); }
    void qnbRButtonUp(CQN_Sender* s, UINT flags, CPoint* p) override { LogPoint("rButtonUp", s, flags, p); }
    void qnbBackgroundDraw(CQN_Sender* s, CDC*, const CRect& r) override
    {
        Log("backgroundDraw", s);
        backgroundRect = r;
    }
    void qnbSetFocus(CQN_Sender* s, CWnd*) override { Log("setFocus", s); }
    void qnbKillFocus(CQN_Sender* s, CWnd*) override { Log("killFocus", s); }
    int qnbMove(CQN_Sender* s, int x, int y) override
    {
        Log("move " + std::to_string(x) + " " + std::to_string(y), s);
        return takeMoves ? 1 : 0;
    }

    // "<name>:<event>"; the sender goes to senders and ids. Moves (the real cursor makes some of its
    // own) and background paints are left out unless asked for.
    void Log(const std::string& event, CQN_Sender* s)
    {
        if ((event == "mouseMove" && !logMoves) || (event == "backgroundDraw" && !logDraws))
            return;
        m_log.Add(m_name + ":" + event);
        senders.push_back(s ? s->m_pSender : nullptr);
        ids.push_back(s ? s->m_nCtrlID : -12345);
        if (onEvent)
            onEvent(event);
    }
    void LogPoint(const std::string& event, CQN_Sender* s, UINT flags, CPoint* p)
    {
        lastPoint = p ? *p : CPoint(-1, -1);
        lastFlags = flags;
        Log(event, s);
    }

    bool allowPress = true;
    bool consumeKeys = false;
    bool takeMoves = false;
    bool logDraws = false;
    bool logMoves = false;
    std::function<void()> onLButtonUp;
    std::function<void(const std::string&)> onEvent;
    std::vector<void*> senders;
    std::vector<int> ids;
    CPoint lastPoint;
    UINT lastFlags = 0;
    CRect backgroundRect;

  private:
    EventLog& m_log;
    std::string m_name;
};

// A drop-down container as the header button sees it.
class HeaderRecorder : public IQN_DropDownContainerOpenerListener
{
  public:
    explicit HeaderRecorder(EventLog& log) : m_log(log) {}
    void qnddcolOnClickHeaderClicked(CQN_Sender* s, UINT param) override
    {
        m_log.Add("header:clicked " + std::to_string(s->m_nCtrlID) + " " + std::to_string(param));
        sender = s->m_pSender;
    }
    void qnddcolOnClickHeaderMouseOver(CQN_Sender* s, UINT param) override
    {
        m_log.Add("header:mouseOver " + std::to_string(s->m_nCtrlID) + " " + std::to_string(param));
        if (onMouseOver)
            onMouseOver();
    }
    void* sender = nullptr;
    std::function<void()> onMouseOver;

  private:
    EventLog& m_log;
};

// The button with its protected state in view.
class TestButton : public CQN_UniButton
{
  public:
    UINT_PTR RepeatTimer() const { return m_nRepeatTimerID; }
    int RepeatInterval() const { return m_nRepeatInterval; }
    bool Pushed() const { return m_bPushed; }
    bool TextFormatChosen() const { return m_bTextFormatSet; }
    DWORD Keys() const { return m_dwKeys; }
    short DisabledIconAlpha() const { return m_nDisabledIconAlpha; }
    short AnimationDIB(int i) const { return m_nAnimationDIBs[i]; }
    const SEffect& Effect() const { return m_effect; }
    CRect ClientRectForTest() const
    {
        CRect client;
        ::GetClientRect(m_hWnd, &client);
        return client;
    }
    using CQN_UniButton::DrawButton;
    using CQN_UniButton::InitBtnSettings;
    using CQN_UniButton::KeyDown;
    using CQN_UniButton::UncheckRadioButtons;
    using CQN_UniButton::LBtnDown;
    using CQN_UniButton::LBtnUp;
};

// Skin looks of the tests: a sheet of 9 blocks of w x h (block i in SlotColor(i)).
struct Skin
{
    Skin(int w = 60, int h = 20) : width(w), height(h) { MakeSheet(sheet, w, h); }
    CRect Block(int index) const { return CRect(index * width, 0, (index + 1) * width, height); }
    CQN_DIB sheet;
    int width;
    int height;
};

// A record that makes a visible "Button" window at rect with the standard, pressed and disabled looks
// of the skin and a caption; options and flags can be added.
inline tagsQNBInitProperties ButtonRecord(Skin& skin, const CRect& rect, const char* caption = "", DWORD flags = 0,
                                          DWORD extendedFlags = 0)
{
    tagsQNBInitProperties record;
    record.options = QNB_OPT_CREATE | QNB_OPT_INIT;
    record.style = WS_VISIBLE;
    record.rect = rect;
    record.flags = flags;
    record.extendedFlags = extendedFlags;
    record.SetText(caption);
    record.standardDIB = &skin.sheet;
    record.pressedDIB = &skin.sheet;
    record.disabledDIB = &skin.sheet;
    record.placement = skin.Block(0);
    return record;
}

// The standard look in block 0, pressed 5, disabled 6 and, with hover, mouse-over 7: the record
// cuts all three at one placement, so the pictures are given one by one.
inline void GiveLooks(CQN_UniButton& button, Skin& skin, bool hover)
{
    CRect block = skin.Block(0);
    button.SetDIB(QNB_DIB_STANDARD, &skin.sheet, &block);
    block = skin.Block(5);
    button.SetDIB(QNB_DIB_PRESSED, &skin.sheet, &block);
    block = skin.Block(6);
    button.SetDIB(QNB_DIB_DISABLED, &skin.sheet, &block);
    if (hover)
        button.SetMouseOverState(&skin.sheet, skin.Block(7));
}

// Puts the real cursor on a client point of a window, then sends the mouse message there.
inline LRESULT Mouse(CWnd& window, UINT message, CPoint at, WPARAM keys = 0)
{
    POINT screen = at;
    ::ClientToScreen(window.m_hWnd, &screen);
    ::SetCursorPos(screen.x, screen.y);
    return ::SendMessageA(window.m_hWnd, message, keys, MAKELPARAM(at.x, at.y));
}

// Puts the real cursor well away from a window.
inline void CursorAway(CWnd& window)
{
    CRect frame;
    window.GetWindowRect(&frame);
    ::SetCursorPos(frame.right + 40, frame.bottom + 40);
}

inline void Click(CWnd& window, CPoint at)
{
    Mouse(window, WM_LBUTTONDOWN, at, MK_LBUTTON);
    Mouse(window, WM_LBUTTONUP, at, 0);
}

// The button's client area as it paints it (WM_PRINTCLIENT takes the paint path).
inline Image32 Look(CWnd& button)
{
    return qntest::RenderClient(button.m_hWnd, 0);
}
} // namespace btntest
