// What the edit-field tests share: a modeless dialog of the MFC layer that reflects its children's
// notifications and records the commands that reach it, a listener that counts the edit's events,
// keys posted and pumped through the layer (so that pre-translation runs), modifier keys set in the
// thread's keyboard state (the edit reads them with GetKeyState), and skin pictures made in code.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

#include "QN_DIB.h"
#include "QN_Edit.h"
#include "QnLayerPump.h"
#include "QnTestCapture.h"
#include "QnTestModifiers.h"

#include <gtest/gtest.h>

namespace edittest
{
// A visible modeless dialog of the layer, 320 x 200 pixels of client area at (60, 60) on the screen.
class HostDialog : public CDialog
{
  public:
    struct Command
    {
        UINT id;
        int code;
    };

    HostDialog()
    {
        // A dialog template without items, DWORD-aligned as the dialog manager wants it.
        struct alignas(4) Template
        {
            DLGTEMPLATE header;
            WORD menu, windowClass, title;
        };
        static const Template dialog = {{WS_POPUP | WS_VISIBLE | DS_SETFOREGROUND, 0, 0, 0, 0, 200, 120}, 0, 0, 0};
        if (CreateIndirect(&dialog.header))
        {
            CRect frame(60, 60, 380, 260);
            ::AdjustWindowRectEx(&frame, GetStyle(), FALSE, GetExStyle());
            SetWindowPos(&CWnd::wndTop, frame.left, frame.top, frame.Width(), frame.Height(), SWP_SHOWWINDOW);
            SetForegroundWindow();
        }
    }
    ~HostDialog() override
    {
        if (m_hWnd)
            DestroyWindow();
    }

    // How many times the command with this id and notification code reached the dialog.
    int Count(UINT id, int code) const
    {
        int count = 0;
        for (const Command& command : m_commands)
            count += command.id == id && command.code == code ? 1 : 0;
        return count;
    }
    void Clear() { m_commands.clear(); }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (!pExtra && !pHandlerInfo)
            m_commands.push_back({nID, nCode});
        return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

    std::vector<Command> m_commands;

  protected:
    // Return and Escape keep the dialog open.
    void OnOK() override {}
    void OnCancel() override {}
};

// Counts the edit's listener events; the callbacks may act from inside an event.
struct EditEvents : CQN_EditListener
{
    int change = 0, setText = 0, setFocus = 0, enable = 0, destroy = 0, killFocus = 0;
    BOOL lastEnabled = -1;
    std::function<void()> onChange;
    std::function<void()> onDestroy;

    void qneChange(CQN_Sender*) override
    {
        ++change;
        if (onChange)
            onChange();
    }
    void qneSetText(CQN_Sender*) override { ++setText; }
    void qneSetFocus(CQN_Sender*) override { ++setFocus; }
    void qneEnable(CQN_Sender*, BOOL enabled) override
    {
        ++enable;
        lastEnabled = enabled;
    }
    void qneDestroy(CQN_Sender*) override
    {
        ++destroy;
        if (onDestroy)
            onDestroy();
    }
    void qneKillFocus(CQN_Sender*) override { ++killFocus; }
    void Reset()
    {
        change = setText = setFocus = enable = destroy = killFocus = 0;
    }
};

using qntest::PumpLayer;
using qntest::PumpLayerUntil;

// Posts a key as the keyboard would (down, then up) and pumps it through the layer.
inline void PressKey(HWND window, UINT key)
{
    const UINT scan = ::MapVirtualKeyA(key, MAPVK_VK_TO_VSC);
    ::PostMessageA(window, WM_KEYDOWN, key, LPARAM(1 | (scan << 16)));
    ::PostMessageA(window, WM_KEYUP, key, LPARAM(1 | (scan << 16) | (3u << 30)));
    PumpLayer();
}

// Posts typed characters and pumps them through the layer.
inline void Type(HWND window, const char* text)
{
    for (const char* p = text; *p; ++p)
        ::PostMessageA(window, WM_CHAR, WPARAM(static_cast<unsigned char>(*p)), 1);
    PumpLayer();
}

using qntest::Modifiers;

inline CString TextOf(const CWnd& window)
{
    CString text;
    window.CWnd::GetWindowText(text);
    return text;
}

// A 24-bit picture whose pixels are given by a function of (x, y), row 0 at the top.
inline void MakePicture(CQN_DIB& picture, int width, int height, const std::function<COLORREF(int, int)>& color)
{
    picture.Create(width, height, 24, 0);
    for (int y = 0; y < height; ++y)
    {
        BYTE* row = picture.GetLinePtr(y);
        for (int x = 0; x < width; ++x)
        {
            const COLORREF c = color(x, y);
            row[3 * x] = GetBValue(c);
            row[3 * x + 1] = GetGValue(c);
            row[3 * x + 2] = GetRValue(c);
        }
    }
}

// A nine-grid skin: `border` pixels wide frame cells around a centre, each of the nine cells in a
// colour of its own (kCells, row by row from the top left).
constexpr COLORREF kCells[9] = {RGB(200, 0, 0),   RGB(0, 200, 0),  RGB(0, 0, 200),
                                RGB(200, 200, 0), RGB(40, 40, 40), RGB(0, 200, 200),
                                RGB(200, 0, 200), RGB(120, 60, 0), RGB(0, 60, 120)};
inline void MakeNineGridSkin(CQN_DIB& picture, int width, int height, int border)
{
    MakePicture(picture, width, height, [&](int x, int y) {
        const int column = x < border ? 0 : x >= width - border ? 2 : 1;
        const int row = y < border ? 0 : y >= height - border ? 2 : 1;
        return kCells[row * 3 + column];
    });
}

// What the window shows, frame included: read from its window DC.
inline qntest::Image32 CaptureWholeWindow(HWND window)
{
    ::RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    ::GdiFlush();
    RECT rect;
    ::GetWindowRect(window, &rect);
    const RECT all = {0, 0, rect.right - rect.left, rect.bottom - rect.top};
    HDC dc = ::GetWindowDC(window);
    qntest::Image32 image = qntest::CaptureDC(dc, all);
    ::ReleaseDC(window, dc);
    return image;
}

using qntest::Px;
} // namespace edittest

namespace edittest
{
constexpr UINT kEditId = 1001;
constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;

// A dialog with a numeric edit (limits 0 ... 10, step 1 unless a test sets others) and a plain edit
// beside it that takes the focus away.
class EditFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.GetSafeHwnd());
        ASSERT_TRUE(edit.Create(kEditStyle, CRect(10, 10, 130, 34), &host, kEditId));
        ASSERT_TRUE(other.Create(kEditStyle, CRect(10, 60, 130, 84), &host, kEditId + 1));
        edit.CQN_EditListenerAccu::registerListener(&events, 0);
    }
    // Gives the focus to the edit and forgets what that sent.
    void Focus()
    {
        edit.SetFocus();
        PumpLayer();
        host.Clear();
        events.Reset();
    }
    void Leave()
    {
        other.SetFocus();
        PumpLayer();
    }
    int ParentChanges() const { return host.Count(kEditId, EN_CHANGE); }

    HostDialog host;
    CQN_Edit edit;
    CEdit other;
    EditEvents events;
};
} // namespace edittest
