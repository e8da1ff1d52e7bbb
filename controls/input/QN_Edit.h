// CQN_Edit: the library's edit field: a platform edit window that is also a control of the library
// and a notifying object. In numeric mode (QNE_FLOAT_EDIT) it holds a double with optional limits, a
// step with big and small factors and a display format; the user changes the value by typing, by
// the value keys (arrows, page keys, Ctrl+Home/End, handled before dispatch in PreTranslateMessage,
// so only under a message loop that pre-translates), by dragging vertically and by the wheel.
// Special values may show by name through a CQNValueTable (not owned). Without numeric mode it is a
// skinned text edit with Enter notification and temporary-field behaviour.
//
// Appearance: a frame around the client area (non-client edge, owner-drawn border indent, a skin
// picture drawn into the frame band), the active frame's corner bars, like-static mode (no frame
// until the mouse or the focus comes), the level bar in the bottom frame band, colours and a
// background brush answered to the reflected colour request, fonts, and skinned scroll bars
// (CQN_ScrollBar, with QNE_XFLG_USEQNSCROLLBARH or V) in the frame strips of its native ones, which
// mirror the native scroll information and send their scroll messages to the edit.
//
// Owns: its brushes, the pattern bitmap behind the background brush, its font, the copy of its
// background picture (released on WM_DESTROY and in the destructor) and its skinned scroll bars
// (deleted by InitFlags, DisposeQNScrollBars and the destructor); never the value table.
//
// Messages: WM_DESTROY, WM_CHAR, WM_SETFOCUS, WM_KILLFOCUS, WM_ENABLE, WM_LBUTTONDOWN/UP,
// WM_MOUSEMOVE, WM_SETCURSOR, WM_TIMER, WM_MOUSEWHEEL, 0x4E0 (a wheel delta forwarded by skinned
// dialogs), WM_NCCALCSIZE, WM_NCPAINT, WM_PAINT, WM_ERASEBKGND, WM_CAPTURECHANGED, WM_SETTEXT,
// WM_SIZE, WM_MOVE; reflected WM_CTLCOLOR, EN_CHANGE, EN_UPDATE, EN_HSCROLL and EN_VSCROLL (the
// reflections need a parent of the MFC layer; the parent still gets the last three); WM_KEYDOWN and
// WM_CHAR before dispatch.
//
// Notifications: CQN_EditListener events (one busy state for all six: a notification raised while
// another of the same edit is delivered is dropped); the parent gets WM_COMMAND with EN_CHANGE (and
// EN_KILLFOCUS with QNE_SEND_KILLFOCUS_ON_CHANGE), sent, not posted, at once or from timer 61291
// 50 ms after the last change (QNE_USE_TIMER_FOR_UPDATES). The platform's own EN_CHANGE of every
// text change also reaches the listeners and, unless QNE_DISABLE_MESSAGES, the parent. Listeners and
// the parent may destroy or delete the edit from a notification; the edit then stops at once.
//
// The class-wide like-static background colour is the system's button-face colour as it was when
// the library loaded (read once with the library's process-wide objects).
// Thread: the user-interface thread only.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "QNDialogSupportControls.h"
#include "QNEInitProperties.h"
#include "QNGUIExport.h"
#include "QNGUIGenericOptions.h"
#include "QNLifeToken.h"
#include "QN_ControlBase.h"
#include "QN_DIB.h"
#include "QN_EditListenerAccu.h"
#include "SmartPointer.h"

class CQN_ScrollBar;
struct tagsQNSBInitProperties;

class CQNValueTable;

// Behaviour flags (vocabulary rows QNE_*).
constexpr DWORD QNE_FLG_NONE = 0x0;
constexpr DWORD QNE_DONT_SHOW_UNIT_BITMAP = 0x1; // accepted; DrawPic draws nothing either way
constexpr DWORD QNE_RADIX_MS = 0x2;              // accepted, no effect
constexpr DWORD QNE_RADIX_HZ = 0x4;              // accepted, no effect
constexpr DWORD QNE_FLG_TEMPEDIT = 0x8;          // Return, line feed or focus loss destroy the window
constexpr DWORD QNE_NOTIFY_ENTER = 0x20;         // Return and Escape notify; turns the value-key hook on
constexpr DWORD QNE_USE_TIMER_FOR_UPDATES = 0x40;
constexpr DWORD QNE_SEND_KILLFOCUS_ON_CHANGE = 0x80;
constexpr DWORD QNE_LIKE_STATIC = 0x100;
constexpr DWORD QNE_DONT_HANDLE_SHIFT = 0x200;
constexpr DWORD QNE_FLOAT_EDIT = 0x400;
constexpr DWORD QNE_BORDER_OWNERDRAWN = 0x800;
constexpr DWORD QNE_LEVELDISPLAY = 0x2000;
constexpr DWORD QNE_STANDARD_EDIT = 0x4000; // turns the value-key hook on without numeric mode
constexpr DWORD QNE_DISABLE_MESSAGES = 0x8000;
constexpr DWORD QNE_ENTER_PRESSED = 0x10000;  // set when Return was handled
constexpr DWORD QNE_ESCAPE_PRESSED = 0x20000; // set when Escape was handled (no vocabulary row)
constexpr DWORD QNE_BITMAPSIZE = 0x80000;
constexpr DWORD QNE_ERASE_BKGND = 0x100000;
constexpr DWORD QNE_LOSE_FOCUS_ON_ENTER = 0x200000;
constexpr DWORD QNE_DONT_HANDLE_UP_DOWN = 0x400000;
constexpr DWORD QNE_NO_NOTIFY_UP_DOWN = 0x800000;
constexpr DWORD QNE_HIGH_PRECISION = 0x1000000;
constexpr DWORD QNE_NOTIFY_LBUTTONUP = 0x2000000;
constexpr DWORD QNE_QOXBASIS_FLAGS = QNE_FLOAT_EDIT;
constexpr DWORD QNE_QOXDEFAULT_FLAGS = QNE_FLOAT_EDIT | QNE_USE_TIMER_FOR_UPDATES | QNE_SEND_KILLFOCUS_ON_CHANGE;
constexpr DWORD QNE_GLENTBASIS_FLAGS = QNE_FLG_TEMPEDIT;

// Extended flags (vocabulary rows QNE_XFLG_*).
constexpr DWORD QNE_XFLG_COMBINEFLAGS = 0x1; // InitFlags ors the flags in instead of replacing them
constexpr DWORD QNE_XFLG_NOBORDERRESIZE = 0x4;
constexpr DWORD QNE_XFLG_FORMATSETTEXT = 0x8; // numeric mode: every text set is re-formatted
constexpr DWORD QNE_XFLG_USEQNSCROLLBARH = 0x10;
constexpr DWORD QNE_XFLG_USEQNSCROLLBARV = 0x20;
constexpr DWORD QNE_XFLG_USEQNSCROLLBARS = 0x30;
constexpr DWORD QNE_XFLG_FIXSMEAREDCHARS = 0x40;
constexpr DWORD QNE_XFLG_SELECTALLONFOCUS = 0x80;

// Runtime bits (vocabulary rows QNE_RUNTIME_*).
constexpr DWORD QNE_RUNTIME_MOUSE_ON_EDIT = 0x1; // the mouse is over the field, or it has the focus
constexpr DWORD QNE_RUNTIME_MOUSE_SELECT = 0x2;  // pressed, no drag step yet: the mouse selects text
constexpr DWORD QNE_RUNTIME_MOUSE_CONTROL = 0x4; // never set by the edit
constexpr DWORD QNE_RUNTIME_FOCUSED = 0x8;       // never set by the edit
constexpr DWORD QNE_RUNTIME_HAS_EDITFRAME = 0x10;
constexpr DWORD QNE_RUNTIME_HAS_ACTIVEFRAME = 0x20;

// Bits of the handled value keys (HandleKeys).
constexpr DWORD QNE_KEY_RETURN = 0x01;
constexpr DWORD QNE_KEY_ESCAPE = 0x02;
constexpr DWORD QNE_KEY_PAGEUP = 0x04;
constexpr DWORD QNE_KEY_PAGEDOWN = 0x08;
constexpr DWORD QNE_KEY_UP = 0x10;
constexpr DWORD QNE_KEY_DOWN = 0x20;
constexpr DWORD QNE_KEY_HOME = 0x40;
constexpr DWORD QNE_KEY_END = 0x80;

// Codes of LastAction.
constexpr long QNE_ACTION_NONE = 0;
constexpr long QNE_ACTION_RETURN = 0x10000;
constexpr long QNE_ACTION_ESCAPE = 0x20000;
constexpr long QNE_ACTION_KEY = 0x40000; // a key went down or a character was typed
constexpr long QNE_ACTION_DRAG = 0x80000;
constexpr long QNE_ACTION_PAGE = 0x100000; // Page Up/Down, Ctrl+Home/End
constexpr long QNE_ACTION_WHEEL = 0x200000;
constexpr long QNE_ACTION_UP = 0x500000;
constexpr long QNE_ACTION_DOWN = 0x900000;
constexpr long QNE_ACTION_LBUTTONUP = 0x1000000;

// A limit of this value is no limit.
constexpr float QNE_NO_LIMIT = 100000.0f;

class QNGUI_API CQN_Edit : public CEdit,
                           public CQN_EditListenerAccu,
                           public CQN_ControlBase,
                           public IQNDlgSupportListenerHost,
                           public IQNDlgSupportEdit,
                           public CQNLifeToken
{
    DECLARE_DYNAMIC(CQN_Edit)

  public:
    // The delayed change notification's timer on the edit's window.
    enum : UINT_PTR
    {
        TimerIdNotify = 61291,
        NotifyDelayMs = 50,
    };
    // The wheel delta a skinned dialog forwards to the window under the cursor.
    enum : UINT
    {
        QNWM_WHEEL_DELTA = 0x4E0,
    };

    // The handle is not used.
    explicit CQN_Edit(HWND hWnd = nullptr, DWORD flags = QNE_FLOAT_EDIT | QNE_NOTIFY_ENTER,
                      DWORD extendedFlags = QNE_XFLG_COMBINEFLAGS);
    ~CQN_Edit() override;

    // Attributes (class-wide)
    static COLORREF m_crDefaultStaticBkColor;

    // Construction and set-up
    // InitFlags, then step and limits, then WM_SETFONT with the font when given.
    void Init(float steps, float maximum, float minimum, DWORD flags, CFont* font, DWORD extendedFlags);
    // Combines or replaces the flags (QNE_XFLG_COMBINEFLAGS in the new extended flags), adds
    // QNE_NOTIFY_ENTER when the library flags ask for it, stores the extended flags and applies
    // like-static mode, QNE_DONT_HANDLE_UP_DOWN and an owner-drawn border that was not there before;
    // deletes the skinned scroll bars.
    void InitFlags(DWORD flags, DWORD extendedFlags);
    // Applies the record's QNE_OPT_ bits in their order (subclass or create, move, non-client edge,
    // Init, InitFlags, colours, background picture, border indent, active border, level bar, format,
    // fonts, skinned scroll bars, the window region that hides the native ones); then the bars
    // mirror the native scroll information. 1, or 0 for a null parent or record or a failed
    // subclassing or creation (the steps done stay done). The edit is not marked initialised.
    int CreateDefaultEdit(CWnd* parent, UINT id, tagsQNEInitProperties* record);
    // Subclasses the dialog item (going on whatever the result), InitFlags, limits and step, shows
    // the value with the format in force, then takes the format. Answers the subclassing's result.
    BOOL CreateDlgItemEdit(UINT id, CWnd* parent, float value, const char* format, float steps, float maximum,
                           float minimum, DWORD flags, DWORD extendedFlags);

    // Limits, steps and format
    void SetMin(float value) override;
    void SetMax(float value) override;
    void SetSteps(float value) override;
    void SetFactorBigSteps(long factor) { m_lBigStepFactor = factor; }
    long GetFactorBigSteps() const { return m_lBigStepFactor; }
    long GetFactorSmallSteps() const { return m_lSmallStepFactor; }
    float GetMinFloat() const { return m_fMinimum; }
    float GetMaxFloat() const { return m_fMaximum; }
    long GetMinLong() const { return static_cast<long>(m_fMinimum); }
    long GetMaxLong() const { return static_cast<long>(m_fMaximum); }
    long GetStepsLong() const { return static_cast<long>(m_fSteps); }
    // The step the modifier keys choose: Ctrl the big step, else Shift (unless
    // QNE_DONT_HANDLE_SHIFT) the small step, else the plain step.
    float GetStepsFloat() const;
    float GetBigStepsFloat() const;
    float GetSmallStepsFloat() const;
    // Takes a format that prints exactly one double; any other keeps the current one.
    void SetFormatString(const char* format) override;
    const CString& GetFormatString() const { return m_strFormat; }
    // Answers the previous mask.
    DWORD HandleKeys(DWORD mask);
    // Answers the previous table.
    CQNValueTable* SetValueTable(CQNValueTable* table);
    CQNValueTable* GetValueTable() const { return m_pValueTable; }
    // Group-cursor resource ids shown while dragging (plain, with Ctrl, with Shift); -1 keeps the cursor.
    void SetCursorIDs(short plain, short ctrl, short shift) override;
    DWORD GetEditFlags() const { return m_dwFlags; }
    DWORD GetEditExtendedFlags() const { return m_dwExtendedFlags; }
    DWORD GetRuntimeBits() const { return m_dwRuntime; }

    // Value
    // The value the text shows (the current value when the text is the value text), clamped and
    // taken through single precision. The current value is not changed.
    double GetEditValue();
    // Reads the text back into the current value (clamped) and re-formats it when needed; sends
    // no notification of its own.
    void SynchronizeEditValue();
    // Shows the value (formatted) or the text with it, stores the value unclamped, and notifies
    // when asked and the value changed.
    void SetEditValue(double value, const char* text, bool notify);
    // The value clamped: at or below the lower limit the lower limit; then, tested on the incoming
    // value, at or above the upper limit the upper limit.
    double TestRange(double value) const;
    double GetCurrentValue() const { return m_dCurrentValue; }
    // The value of the text (0 when none) one step (mode 0x8) or one big step (mode 0x10) up or
    // down, clamped; it becomes the current value and is answered formatted.
    CString Increase(CString text, long mode);
    CString Decrease(CString text, long mode);
    // The value of the press text moved one step per 10 pixels above the press point.
    CString MouseMove(CString text, CPoint point);
    long LastAction() const { return m_lLastAction; }
    void ResetLastAction() { m_lLastAction = QNE_ACTION_NONE; }

    // Text
    // Shows the text after the value table's FormatValue.
    void SetWindowTextA(const char* text) override;
    // The window text after the value table's ParseText.
    void GetWindowTextA(CString& text) const;
    // The length the window reported; a text the table turned into a number text is copied back,
    // cut to the buffer and terminated. Nothing is written for a size of 0 or less.
    int GetWindowTextA(char* buffer, int size) const;
    // Inserts the text at the end of the text and scrolls it into view (nothing for a null text).
    void AppendText(const char* text);
    void AppendLinebreak();

    // Notification: the listeners and the parent may take the edit away; each answers whether the
    // caller may go on (QNLifeToken.h).
    CQNGoesOn DoNotify();
    // With QNE_USE_TIMER_FOR_UPDATES DelayedNotify, else DoNotify at once.
    CQNGoesOn SendChangeNotify();
    void DelayedNotify();
    CQNGoesOn SendSetTextNotify();
    bool IsKeyShiftDown() const;
    bool IsKeyCtrlDown() const;
    // The item's window rectangle relative to the parent's client origin; false when the parent,
    // the item or the rectangle is missing.
    static BOOL GetDlgItemRect(CWnd* parent, UINT id, RECT* rect);

    // Appearance
    // Text colour and custom colours active; the background (a custom one unless -1); the two
    // like-static colours only when not -1.
    void SetCustomColors(DWORD background, DWORD text, DWORD staticBackground, DWORD staticText);
    void SetLevelColors(DWORD bar, DWORD background, WORD offset, WORD height);
    // A positive range becomes the level range, a negative one 0, 0 keeps it; shown at the next paint.
    void SetLevelValue(float value, float range);
    float GetLevelValue() const { return m_fLevelValue; }
    float GetLevelRange() const { return m_fLevelRange; }
    // Answers the previous edge.
    CRect SetNonClientEdge(const CRect& edge);
    CRect GetNonClientEdge() const { return m_rcNonClientEdge; }
    void SetFrameOffset(long left, long top, long right, long bottom);
    CRect GetFrameOffset() const { return m_rcFrameOffset; }
    void SetBorderIndent(CRect& indent);
    CRect GetBorderIndent() const { return m_rcBorderIndent; }
    void SetActiveBorder(CRect indent, CSize corner, WORD width, DWORD color);
    void SetActiveBorder(UINT indent, UINT corner, WORD width, DWORD color);
    void SetActive(BOOL active);
    void RefreshBorder();
    // Places the window so that the area inside the owner-drawn border is (x, y, cx, cy).
    void SetOriginalPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    // The window rectangle on the screen, less the owner-drawn border.
    void GetOriginalRect(RECT* rect) const;
    // 1 when the background picture was set (state 1 only, a placement inside the picture); the
    // options are taken in any case.
    int SetDIB(int state, CQN_DIB* picture, const CRect* placement, const tagsQNGUIGenericOptions* options);
    const CQN_DIB& GetBackgroundDIB() const { return m_dibBackground; }
    void SetFontIndirect(LOGFONTA* font);
    bool SetDefaultGUIFont();
    void ReleaseGDIResources();

    // Skinned scroll bars (which: 0 horizontal, 1 vertical, 3 both)
    // The bar, its object made (without a window) when asked; null for another which.
    CQN_ScrollBar* GetQNScrollBar(int which, bool create);
    // Nothing without QNE_XFLG_USEQNSCROLLBARH or V or without a parent. With a record the bar is
    // made from it; without one it is a native bar window in the frame strip below (0) or right of
    // (1) the client area, with style and Init(flags | QNSB_FLAG_NOINTERNALUPDATE). Either way its
    // scroll messages go to the edit; then the frame is computed again.
    void InitializeQNScrollBar(int which, UINT id, DWORD style, DWORD flags, tagsQNSBInitProperties* record);
    void DisposeQNScrollBars(int which);
    // The native scroll information handed to the bars that exist; the edit is then redrawn when it
    // has no background brush or has QNE_XFLG_FIXSMEAREDCHARS. A bar's children tell their property
    // listeners of the change.
    CQNGoesOn UpdateScrollBars(int which);
    // CreateDefaultEdit's scroll-bar steps: the bars, the region, the first mirroring.
    CQNGoesOn CreateScrollBarsFromRecord(CWnd* parent, tagsQNEInitProperties& record);
    // InitializeQNScrollBar's work: the bar's making and the edit's frame calculated again reach
    // listeners that may be the host's; answers whether the caller may go on.
    CQNGoesOn MakeQNScrollBar(int which, UINT id, DWORD style, DWORD flags, tagsQNSBInitProperties* record);

    // Drawing steps (into the window DC, window coordinates)
    void DrawPic(CDC* dc);
    void DrawBorder(CDC* dc, const CRect& rect);
    bool DrawBkgDIB(CDC* dc, const CRect& destination, const CRect& inset);
    void DrawActiveFrame(CDC* dc, const CRect& rect, int width, const CSize& corner, COLORREF color);
    void DrawLevelDisplay(CDC* dc, const CRect& rect);
    bool DrawBkgDIBForBkgBrush(CDC* dc, const CRect& rect);
    HBRUSH CreateBkgPatternBrush();
    // The part of the client area the background pattern stands for: what can be seen of it (a
    // pixel when nothing can).
    CRect PatternArea() const;

    // Overrides
    // CQN_ControlBase: position and size from the window; text and background colours.
    CQNPoint<int> getPosition() override;
    void setPosition(CQNPoint<int> position) override;
    CQNSize<int> getSize() override;
    void setSize(CQNSize<int> size) override;
    RGBAColor<short> getTextColor() override;
    void setTextColor(RGBAColor<short> color) override;
    RGBAColor<short> getBackgroundColor() override;
    void setBackgroundColor(RGBAColor<short> color) override;

    // IQNDlgSupportListenerHost
    CQN_ListenerAccu* GetListenerAccuFor(CQN_Listener* listener) override;

    BOOL PreTranslateMessage(MSG* pMsg) override;

  protected:
    // The value keys before dispatch; true eats the key.
    virtual BOOL PreTranslateKeyDown(MSG* pMsg);

    // Implementation
    afx_msg void OnDestroy();
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg LRESULT OnWheelDelta(WPARAM wParam, LPARAM lParam);
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg void OnNcPaint();
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg BOOL OnReflectChange();
    afx_msg BOOL OnReflectUpdate();
    afx_msg BOOL OnReflectHScroll();
    afx_msg BOOL OnReflectVScroll();
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMove(int x, int y);

    DECLARE_MESSAGE_MAP()

  private:
    // Taken before a call into host code (QNLifeToken.h).
    using LifeWatch = CQNLifeToken::Watch;

    bool IsNumeric() const { return (m_dwFlags & QNE_FLOAT_EDIT) != 0; }
    bool HasLimit(float limit) const { return limit != QNE_NO_LIMIT; }
    // Clamps only values beyond a limit (the start of Increase, Decrease and MouseMove).
    double ClampStrictly(double value) const;
    // Increase (direction 1) or Decrease (-1).
    CString StepValue(const CString& text, long mode, int direction);
    CString FormatValue(double value) const;
    // The window text, through the value table when there is one.
    CString ReadParsedText() const;
    CQNGoesOn RunValueStep(short delta);
    // Applies one value key; answers whether the key is eaten.
    BOOL HandleValueKey(UINT key);
    BOOL HandleEnterOrEscape(bool escape);
    void UpdateDragCursor();
    void FrameChange(bool activate = false);
    // The whole indent as if the previous one were 0.
    void ApplyBorderIndentToWindow(const CRect& oldIndent);
    void KillNotifyTimer();
    CQN_Sender MakeSender();
    void ReplaceHatchBrush(CBrush& brush, COLORREF& brushColor, COLORREF color);
    void RefreshCachedRects();

    // Value and input state
    DWORD m_dwFlags;
    DWORD m_dwExtendedFlags;
    bool m_bLikeStatic = false;
    bool m_bPressed = false;
    bool m_bCustomBackground = false;
    bool m_bCustomColors = false;
    DWORD m_dwFocused = 0;
    DWORD m_dwRuntime = QNE_RUNTIME_HAS_EDITFRAME;
    UINT_PTR m_nNotifyTimer = 0;
    DWORD m_dwHandledKeys = 0xFD;
    double m_dCurrentValue = 0.0;
    float m_fSteps = 1.0f;
    float m_fMaximum = 0.0f;
    float m_fMinimum = 0.0f;
    long m_lBigStepFactor = 10;
    long m_lSmallStepFactor = 10;
    CString m_strFormat;
    CString m_strPressText;
    CString m_strKeyText;
    CString m_strValueText;
    long m_lLastAction = QNE_ACTION_NONE;
    CPoint m_ptPress;
    CPoint m_ptLast;
    short m_nCursorIds[3] = {-1, -1, -1};
    CQNValueTable* m_pValueTable = nullptr;
    CPoint m_ptCachedPosition;
    CRect m_rcCachedSize;

    // Appearance
    COLORREF m_crText = CLR_INVALID;
    COLORREF m_crStaticText;
    COLORREF m_crStaticBackground;
    COLORREF m_crBackground = CLR_INVALID;
    CBrush m_brBackground;
    COLORREF m_crBackgroundBrush = CLR_INVALID; // the colour m_brBackground was made in
    CBrush m_brStatic;
    COLORREF m_crStaticBrush = CLR_INVALID;
    CBrush m_brPattern;
    CQN_DIB m_dibBackground;
    tagsQNGUIGenericOptions m_stBackgroundOptions;
    CBitmap m_bmPattern;
    CRect m_rcPattern;                      // the part of the client area m_bmPattern stands for
    CQN_ScrollBar* m_pScrollBarH = nullptr; // owned
    CQN_ScrollBar* m_pScrollBarV = nullptr; // owned
    CRect m_rcNonClientEdge;
    CRect m_rcFrameOffset;
    CRect m_rcBorderIndent{3, 3, 3, 3};
    CSize m_szActiveCorner{5, 5};
    WORD m_wActiveWidth = 1;
    COLORREF m_crActive = RGB(255, 0, 0);
    COLORREF m_crLevelBar;
    COLORREF m_crLevelBackground = RGB(255, 255, 255);
    WORD m_wLevelOffset = 5;
    WORD m_wLevelHeight = 2;
    float m_fLevelRange = 0.0f;
    float m_fLevelValue = -1.0f;
    CFont m_font;
};
