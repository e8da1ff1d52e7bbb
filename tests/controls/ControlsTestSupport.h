// What the control-framework tests share: a dialog that records what its controls send it, a window-
// base control that maps the mouse moves as the library's controls do, a recorder of property
// changes, and the cursor placed on a window.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "QNPropertyChangedListener.h"
#include "QN_SimpleControl.h"
#include "QnTestDrawingDialog.h"
#include "QnTestWindow.h"

namespace ctltest
{
struct Message
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A drawing dialog (plain unless flags say otherwise) that records the messages its children send or
// post it: keys, commands, the tool-tip requests and any message from WM_APP on.
class RecordingDialog : public qntest::DrawingDialog
{
  public:
    explicit RecordingDialog(DWORD dialogFlags = 0, int width = 200, int height = 120,
                             DWORD style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN)
        : qntest::DrawingDialog(dialogFlags, width, height, style)
    {
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if ((message >= WM_KEYFIRST && message <= WM_KEYLAST) || message == WM_COMMAND || message >= WM_APP)
        {
            received.push_back({message, wParam, lParam});
            if (onMessage)
                onMessage(message);
        }
        return qntest::DrawingDialog::WindowProc(message, wParam, lParam);
    }

    size_t Count(UINT message) const
    {
        size_t n = 0;
        for (const Message& m : received)
            n += m.message == message ? 1 : 0;
        return n;
    }

    std::vector<Message> received;
    std::function<void(UINT)> onMessage; // runs for each recorded message
};

// A window-base control that hands its mouse moves to the base as the library's controls do, counts
// its paints and its mouse leaves, and lets the tests see the timer ids.
class ProbeControl : public CQN_SimpleControl
{
  public:
    bool CreateOn(CWnd* parent, UINT id, const CRect& rect, DWORD style = WS_VISIBLE | SS_NOTIFY)
    {
        return Create("", WS_CHILD | style, rect, parent, id) != FALSE;
    }

    void MouseLeave() override
    {
        ++leaves;
        CQN_SimpleControl::MouseLeave();
    }

    UINT_PTR HoverTimer() const { return m_nHoverTimerID; }
    UINT_PTR LeaveTimer() const { return m_nLeaveTimerID; }

    int paints = 0;
    int leaves = 0;

  protected:
    afx_msg void OnMouseMove(UINT flags, CPoint point)
    {
        CQN_SimpleControl::OnMouseMove(flags, point);
        HandleQNGUITooltipProcessing(point);
    }
    afx_msg void OnPaint()
    {
        ++paints;
        PAINTSTRUCT ps;
        ::BeginPaint(m_hWnd, &ps);
        ::EndPaint(m_hWnd, &ps);
    }
    DECLARE_MESSAGE_MAP()
};

struct PropertyCall
{
    void* sender;
    int id;
    int property;
};

class PropertyRecorder : public CQNPropertyChangedListener
{
  public:
    void OnPropertyChanged(CQN_Sender* sender, int propertyId) override
    {
        calls.push_back({sender->m_pSender, sender->m_nCtrlID, propertyId});
    }
    std::vector<int> Ids() const
    {
        std::vector<int> ids;
        for (const PropertyCall& c : calls)
            ids.push_back(c.property);
        return ids;
    }
    std::vector<PropertyCall> calls;
};

// Puts the real cursor on a client point of a window.
inline void CursorTo(HWND window, POINT client)
{
    ::ClientToScreen(window, &client);
    ::SetCursorPos(client.x, client.y);
}
} // namespace ctltest
