// Stand-ins for the skinned controls that the dialog support recognises by type and that are not
// built yet: TestComboBox for the combo box (the tests use the library's CQN_UniButton, CQN_Fader,
// CQN_Edit and CQN_Knob themselves).
// Names of their own keep them apart from the library's classes; they implement the dialog-support
// interfaces the real classes implement, and each records what it was asked.
// Windows are plain "STATIC" children.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "QNDialogSupportControls.h"

namespace standin
{
inline bool CreateChild(CWnd& window, CWnd* parent, UINT id, const CRect& rect, DWORD style = WS_VISIBLE)
{
    return window.CreateEx(0, "STATIC", "", WS_CHILD | style, rect, parent, id) != FALSE;
}
} // namespace standin

// With QNCB_STYLE_OTHER (4) the drop-down button window stands for the combo box.
class TestComboBox : public CWnd, public IQNDlgSupportComboBox
{
  public:
    enum
    {
        QNCB_STYLE_OTHER = 4
    };
    DWORD m_dwStyle = 0;
    CWnd* m_pButton = nullptr;

    BOOL ShowWindow(int command) override
    {
        if ((m_dwStyle & QNCB_STYLE_OTHER) != 0)
            return m_pButton != nullptr && m_pButton->m_hWnd != nullptr ? m_pButton->ShowWindow(command) : 0;
        return CWnd::ShowWindow(command);
    }
    BOOL IsWindowVisible() const override
    {
        if ((m_dwStyle & QNCB_STYLE_OTHER) != 0)
            return m_pButton != nullptr && m_pButton->m_hWnd != nullptr ? m_pButton->IsWindowVisible() : 0;
        return CWnd::IsWindowVisible();
    }
};
