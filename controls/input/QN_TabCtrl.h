// CQN_TabCtrl: the platform's tab control whose tabs can be skinned buttons (CQN_UniButton). With mode
// bit ModeButtonTabs a press on a tab's button selects its tab and tells the parent (TCN_SELCHANGE),
// the release leaves only that button checked, and clicks on the native tabs are swallowed. With mode
// bit ModeLayout every paint lines the visible buttons up from the left and lets the listeners paint
// the page below the tabs. With the mode clear it is the plain platform control.
//
// Owns the buttons of its tab records and is their listener (mask 0). The native tab items stay the
// host's (CTabCtrl::InsertItem). Messages handled: WM_LBUTTONDOWN, WM_PAINT. Listener calls:
// CQN_TabCtrlListener::qntcPaintPage. Not exported from the library: the designer makes it, and the
// input tests compile its source in. The parent may destroy or delete the control, or take its tabs
// away, from inside TCN_SELCHANGE. Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <memory>
#include <vector>

#include "QNLifeToken.h"
#include "QN_TabCtrlListener.h"
#include "QN_UniButton.h"
#include "QN_UniButtonListener.h"

class CQN_TabCtrl : public CTabCtrl,
                    public CQN_UniButtonListener,
                    public CQN_TabCtrlListenerAccu,
                    public CQNLifeToken
{
    DECLARE_DYNAMIC(CQN_TabCtrl)

  public:
    enum : DWORD
    {
        ModeButtonTabs = 0x1,
        ModeLayout = 0x4,
    };

    CQN_TabCtrl();
    ~CQN_TabCtrl() override;

    // Listener registration names the accumulator.
    using CQN_TabCtrlListenerAccu::registerListener;
    using CQN_TabCtrlListenerAccu::unregisterListener;

    // Attributes
    DWORD GetMode() const { return m_dwMode; }
    void SetMode(DWORD mode) { m_dwMode = mode; }
    int GetTabRecordCount() const { return static_cast<int>(m_tabs.size()); }
    CQN_UniButton* GetTabButton(int index) const
    {
        return index >= 0 && index < GetTabRecordCount() ? m_tabs[static_cast<size_t>(index)].button.get() : nullptr;
    }
    // Adds a tab record; the control takes the button over (deleting it with itself) and listens to
    // it. Answers the record's index, -1 without a button.
    int AddTabRecord(const CString& text, CQN_UniButton* button)
    {
        if (!button)
            return -1;
        m_tabs.push_back({text, std::unique_ptr<CQN_UniButton>(button)});
        button->CQN_UniButtonListenerAccu::registerListener(this, 0);
        return GetTabRecordCount() - 1;
    }

    // Operations
    // The tab whose button is window; -1 for none or without ModeButtonTabs.
    int FindTab(CWnd* window) const;
    // Unchecks every other tab's button; with check, checks the index's. The buttons' state listeners
    // run: answers whether the caller may go on.
    CQNGoesOn CheckTab(int index, bool check);

    // Overrides
    bool qnbPreLButtonDown(CQN_Sender* sender, UINT keys, CPoint* point) override;
    void qnbLButtonDown(CQN_Sender* sender, UINT keys, CPoint* point) override;
    void qnbLButtonUp(CQN_Sender* sender, UINT keys, CPoint* point) override;

  protected:
    // Implementation
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

  private:
    struct STab
    {
        CString text;
        std::unique_ptr<CQN_UniButton> button;
    };

    int TabOfSender(CQN_Sender* sender) const;
    // Lines the visible buttons up from the left; their moves reach their listeners: answers whether
    // the caller may go on.
    CQNGoesOn LayOutButtons();
    CRect PageRect();

    DWORD m_dwMode = 0;
    std::vector<STab> m_tabs;
};
