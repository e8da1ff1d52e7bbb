// CQN_DropDownDialog: the popup window of a drop-down container: a layered popup owned by the
// container's parent window that holds the nested skinned dialog as its child and fades in when shown.
//
// Ownership: the popup owns its nested dialog (also one a host attached) and its stopwatch; it deletes
// the dialog before its own window goes. The container and the owner window are not owned.
//
// Messages: WM_SHOWWINDOW (drop option 0x4: alpha 0 and the fade starts; 0x8: alpha 255 at once; a fade
// duration of 0 or less shows alpha 255 at once; the colour key is 0xFF00FF either way; timer 1 runs
// every 40 ms while shown), WM_TIMER (alpha grows by 255 x elapsed milliseconds / duration up to 255),
// WM_PAINT (fills the window with the colour key, so only the nested dialog is seen) and WM_ACTIVATE
// (losing activation closes the popup and its chain up to the window being activated, unless that is
// a child container's popup; gaining it hides the descendant popups and keeps the owner's caption
// active through WM_NCACTIVATE (TRUE, -1)).
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <memory>

#include "QNGUIExport.h"
#include "QNHighPerformanceTimer.h"
#include "QN_ConstantAlphaWindow.h"

class CQN_BeautyDialog;
class CQN_DropDownContainer;

class QNGUI_API CQN_DropDownDialog : public CQN_ConstantAlphaWindow
{
  public:
    // The window timer of the fade and its period.
    enum : UINT_PTR
    {
        TimerIdFade = 1,
    };
    static constexpr UINT FadeTimerPeriod = 40;
    static constexpr COLORREF PopupColorKey = RGB(0xFF, 0x00, 0xFF);

    // The popup is made hidden, owned by (and placed after) `owner`.
    CQN_DropDownDialog(CWnd* owner, CQN_DropDownContainer* container);
    ~CQN_DropDownDialog() override;

    // Attributes
    CQN_BeautyDialog* GetNestedDialog() const { return m_pNestedDialog; }
    CWnd* GetOwnerWindow() const { return m_pOwner; }
    CQN_DropDownContainer* GetContainer() const { return m_pContainer; }
    void SetContainer(CQN_DropDownContainer* container) { m_pContainer = container; }
    int GetFadeDuration() const { return m_nFadeDuration; }
    void SetFadeDuration(int milliseconds) { m_nFadeDuration = milliseconds; }
    int GetDropOptions() const { return m_nDropOptions; }
    void SetDropOptions(int options) { m_nDropOptions = options; }
    // The fade's stopwatch (its last reading may be set to give the fade a time).
    CQNHighPerformanceTimer& GetFadeStopwatch() { return *m_pTimer; }

    // Operations
    // Takes the dialog as content (owned from now on; an earlier different one is deleted). A dialog
    // with a window becomes a child of the popup at (0, 0), and the popup takes its window's size.
    void SetNestedDialog(CQN_BeautyDialog* dialog);
    // Sizes the popup to the nested dialog's window; false without one.
    bool FitToNestedDialog();

  protected:
    // Implementation
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    CQN_BeautyDialog* m_pNestedDialog = nullptr; // owned
    CWnd* m_pOwner;
    CQN_DropDownContainer* m_pContainer;
    std::unique_ptr<CQNHighPerformanceTimer> m_pTimer;
    int m_nFadeDuration = 200;
    int m_nDropOptions = 4;
};
