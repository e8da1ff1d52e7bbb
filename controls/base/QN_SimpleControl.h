// CQN_SimpleControl: the window base of the skinned controls that paint themselves (button, label,
// fader, knob, level meter, point field, colour wheel and table, framed panel, fader groups). A
// static control that is also a CQN_ControlBase: it keeps the control's position, size, text,
// visibility and enabled state in step with its window, forwards keys to its parent, notices when the
// mouse has left it and asks the parent for a tool tip when the mouse rests on it.
//
// Window: made by CStatic::Create or by subclassing a dialog item; the state is read from the window
// then (PreSubclassWindow, and WM_CREATE from the creation parameters). A "STATIC" window gets mouse
// messages only with SS_NOTIFY: create controls that take mouse input with it.
//
// Parent: the window's parent at creation or subclassing, kept as a handle; messages go to the
// handle, and an object for it is taken only while one is needed.
//
// Messages handled: WM_CREATE, WM_SIZE and WM_MOVE (property ids 8 and 7), WM_ENABLE (state bit 0x01
// through State, then id 19), WM_SHOWWINDOW (id 10), WM_ERASEBKGND (erases nothing), WM_GETTEXTLENGTH,
// WM_GETTEXT and WM_SETTEXT (answered from and kept in InternText, id 13; the window's own text is not
// used), WM_LBUTTONDOWN, WM_RBUTTONDOWN and WM_MBUTTONDOWN (m_nButtonMsgId to the parent, then
// default processing), WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN and WM_SYSKEYUP (sent to the parent
// unchanged, then default processing), WM_GETDLGCODE (DLGC_WANTALLKEYS), WM_TIMER, WM_UPDATEUISTATE
// (swallowed). Derived controls call OnMouseMove and HandleQNGUITooltipProcessing from their own
// mouse-move handlers: the base does not map WM_MOUSEMOVE.
//
// Property notifications carry the window object (static_cast<CWnd*>) and its dialog control id.
// Messages to the parent: 0x901A (tool-tip request: wParam the notify id, lParam the hover point with
// x in the high word and y in the low word), 0x901C (tool-tip update request), m_nButtonMsgId.
// Timers on the control's window: 666 (mouse-leave check, 40 ms) and 333 (tool-tip hover, after the
// library's hover delay, only while tool tips are switched on).
//
// Notifications to the parent may destroy the control; the handlers do not touch the object after
// one that did (QNLifeToken.h). Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "QNDialogSupportControls.h"
#include "QNGUIExport.h"
#include "QNLifeToken.h"
#include "QN_ControlBase.h"
#include "SmartPointer.h"

class CQN_DIB;

// Messages the window base posts to its parent.
constexpr UINT QNWM_TOOLTIP_REQUEST = 0x901A;
constexpr UINT QNWM_TOOLTIP_UPDATE = 0x901C;

class QNGUI_API CQN_SimpleControl : public CStatic,
                                    public CQN_ControlBase,
                                    public IQNDlgSupportSimpleControl,
                                    public CQNLifeToken
{
    DECLARE_DYNAMIC(CQN_SimpleControl)

  public:
    // Timer ids on the control's window.
    enum : UINT_PTR
    {
        TimerIdTooltipHover = 333,
        TimerIdMouseLeave = 666,
    };
    enum : UINT
    {
        MouseLeaveInterval = 40, // ms
    };

    // Taken before a call into host code (QNLifeToken.h): a notification to the parent or to a
    // listener may delete the control or destroy its window.
    using LifeWatch = CQNLifeToken::Watch;

    CQN_SimpleControl();
    ~CQN_SimpleControl() override;

    // Attributes
    // The control's text; the window's text queries are answered from it.
    conceptual::Property<CQN_SimpleControl, CString> InternText;

    // Sent to the parent on every mouse-button press when not 0.
    static int m_nButtonMsgId;
    static void SetButtonMsgId(int id);

    using CQN_ControlBase::GetNotifyCtrlID;
    // The parent window's handle; null without one.
    HWND GetParentHwnd() const { return m_hWndParent; }
    // Whether the control has a window that shows (it and all its ancestors visible): one that
    // cannot be seen is painted whole when it comes to show, so invalidating or drawing it before
    // is wasted work.
    bool CanBeSeen() const { return m_hWnd && ::IsWindowVisible(m_hWnd); }

    // Operations
    // Records the visibility in the control data (hidden for SW_HIDE, visible for every other
    // command), then shows or hides the window; 0 without a window.
    virtual int ShowWindow(int command);
    // Records the enabled flag in the control data, then enables the window; 0 without a window.
    virtual int EnableWindow(int enable = TRUE);
    // Whether the cursor lies in the client rectangle; false when it cannot be read.
    virtual bool IsMouseOnControl();
    // The mouse left: stops the mouse-leave and hover timers. Controls drop their mouse-over state
    // and call this.
    virtual void MouseLeave();
    virtual CString getInternText();
    // Stores, then announces QNPROPERTY_TEXT.
    virtual void setInternText(CString text);

    // The mouse moved to point (client coordinates): while tool tips are switched on, arms the hover
    // timer (a running one is not restarted) for a tool-tip request at that point; a negative
    // coordinate cancels a pending request.
    void HandleQNGUITooltipProcessing(const CPoint& point);
    // Asks the parent to update its tool tip (0x901C).
    void UpdateTooltip();
    // Places the control by a rectangle relative to the parent's outer window rectangle; left and top
    // are kept at 0 or more.
    void AdjustWndPos(const RECT* rect, int repaint);
    void AlignToControl(CWnd* other, unsigned short flags, unsigned short flags2, int resize, CSize* offset);
    // From screen coordinates into the client coordinates of wnd's parent, when wnd is a child.
    static void ScreenToParent(CWnd* wnd, RECT* rect);
    // With force: makes target (header and pixels needed) width x height again from master, stretched
    // linearly; an empty master first becomes a copy of target, so later calls start from it.
    static void ResizeDIB(CQN_DIB* master, CQN_DIB* target, int width, int height, int force);

    // Overrides
    // CQN_ControlBase: visibility, enabled state, position, size and text follow the window.
    EVisibility getVisibility() override;
    void setVisibility(EVisibility visibility) override;
    int getIsEnabled() override;
    void setIsEnabled(int enabled) override;
    CQNPoint<int> getPosition() override;
    // Moves (SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOCOPYBITS).
    void setPosition(CQNPoint<int> position) override;
    CQNSize<int> getSize() override;
    // Sizes (SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOCOPYBITS).
    void setSize(CQNSize<int> size) override;
    CString getText() override;
    // Through the window (WM_SETTEXT); dropped without one.
    void setText(CString text) override;

    // IQNDlgSupportSimpleControl
    int GetNotifyCtrlID() override;
    unsigned int getCtrlID() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

  protected:
    void PreSubclassWindow() override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Implementation
    // The visibility and enabled flag as the control data keeps them, without asking the window.
    EVisibility GetNoneCWndRelatedVisibility();
    int GetNoneCWndRelatedIsEnabled();
    // Announces a property of the window with the window and its dialog control id as sender.
    CQNGoesOn NotifyWindowPropertyChanged(int propertyId);
    // What the window's size, position, enabling and text messages do here; a derived control's
    // handler calls them and goes on only when told (the property listeners run).
    CQNGoesOn SizeChanged();
    CQNGoesOn Moved();
    CQNGoesOn EnabledChanged(BOOL enabled);
    CQNGoesOn VisibilityChanged(BOOL shown);
    CQNGoesOn TextSet(const char* text);
    // Writes Text (through the window): the text's listeners run; answers whether the caller may go on.
    CQNGoesOn ChangeText(const CString& text);
    // The window rectangle, in the parent's client coordinates for a child.
    CRect GetWindowRectInParent() const;
    // Called by the derived controls' mouse-move handlers: restarts the mouse-leave timer, then
    // default processing.
    void OnMouseMove(UINT nFlags, CPoint point);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnTimer(UINT_PTR nIDEvent);

    DECLARE_MESSAGE_MAP()

    HWND m_hWndParent;   // taken at creation or subclassing
    CRect m_rcClient;    // (0, 0, width, height)
    CPoint m_ptPosition; // in the parent's client coordinates (screen for a top-level window)
    CString m_strInternText;
    UINT_PTR m_nLeaveTimerID; // 0 while none runs
    CPoint m_ptHover;         // last point handed to the hover check
    UINT_PTR m_nHoverTimerID; // 0 while none runs

  private:
    void InitializeFromWindow();
    void OnButtonDown();
    void ForwardKeyToParent(UINT message, UINT nChar, UINT nRepCnt, UINT nFlags);
    void KillHoverTimer();

    CQN_SimpleControl* m_pSimpleOwner; // InternText reaches its accessors through it
};
