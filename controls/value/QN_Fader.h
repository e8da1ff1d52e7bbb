// CQN_Fader: the linear slider. A child window holding a long value between a minimum and a maximum,
// moved by dragging its thumb, clicking the track (page, or jump with QNF_POSITIONFADER), the arrow
// keys, the reflected wheel and double clicks (to the default value and back). It owns its drawer
// (CQN_FaderGUIBase), which paints it and answers every question of geometry; the fader keeps value,
// range, flags, state bits, input, timers and notification. Serves as the skinned scroll bar's track,
// the base of the combined fader, the tree list's scroll faders and a template-made control
// (CreateDefaultFader).
//
// Window: a "STATIC" child made by the host, by CreateDefaultFader (QNF_OPT_CREATE) or subclassed;
// give it SS_NOTIFY so that it gets the mouse. Nothing is defined before Init (or the record's INIT):
// until then every value and the range are 0, the page size 10, and it paints nothing.
//
// Messages handled: WM_PAINT and WM_PRINTCLIENT (one path: the drawer paints into the fader's render
// context, which is copied out in one blit), WM_SIZE, WM_MOVE, WM_WINDOWPOSCHANGING, WM_SHOWWINDOW,
// the left and right mouse buttons, WM_MOUSEMOVE, QNWM_MOUSEWHEEL_REFLECT (0x4E0), WM_KEYDOWN/UP
// (arrows step by 1), WM_TIMER, WM_DESTROY, WM_CAPTURECHANGED (ends a drag silently), WM_ENABLE,
// WM_GETDLGCODE (DLGC_WANTARROWS, so dialogs hand it the arrow keys) and, with
// QNF_ACCEPT_TBMESSAGES only, TBM_GETPOS, TBM_GETRANGEMIN/MAX, TBM_SETPOS, TBM_SETRANGE and
// TBM_SET/GETPAGESIZE.
//
// Notifications (DoNotify), only when Init was given a parent (a skinned scroll bar gives the fader
// it makes its parent as Init would, template or not): WM_HSCROLL, or WM_VSCROLL for
// vertical faders and QNF_ALWAYS_VSCROLL, with MAKEWPARAM(code, low 16 bits of GetThumbPos()) and the
// fader's window as lParam, posted to the Init parent (sent with QNF_SEND_MESSAGES, none with
// QNF_DISABLE_MESSAGES; none once that window is gone); codes SB_THUMBPOSITION (4) after keys, wheel,
// pages, double clicks, trackbar positioning, drag ends and inertia steps, SB_THUMBTRACK (5) while
// dragging and zooming, SB_TOP (6) at the minimum end and SB_BOTTOM (7) at the maximum end of a drag.
// Then qnfValueChanged to the CQN_FaderListeners with the full value. Also to the parent:
// QNWM_FADER_LBUTTON (0x9019, posted to the Init parent: 1 press, 3 release, lParam getCtrlID()),
// and with QNF_INPUT_NOTIFICATION QNWM_FADER_RBUTTONUP (0x9024, sent to GetParent(): wParam
// getCtrlID(), lParam GetThumbPos()) and WM_KEYDOWN/WM_KEYUP (sent to GetParent(), auto-repeats
// swallowed) in place of the window base's forwarding of that key.
// Property changes: ids 20 value, 21 default, 22 minimum, 23 maximum (sender: the fader, getCtrlID()).
//
// Timers: 1637 flash (FlashThumb, SetFlashTime), 1638 spring (40 ms, while pulled), 1639 inertia
// (30 ms, QNF_INERT_FADER).
// Capture: a drag holds the mouse capture; losing it ends the drag without a notification. In
// virtual control blitting the dialog's drawing manager carries the drag instead and the capture is
// left alone.
//
// Listeners: the fader is its own CQN_FaderListenerAccu; registerListener and unregisterListener on
// a fader name that accumulator. The property-changed and memory-drawing accumulators are reached by
// their class names.
//
// A parent's answer to a notification may destroy the fader; the handlers stop touching it then.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <memory>

#include "IQN_PerPixelAlphaWindowListener.h"
#include "QNDialogSupportControls.h"
#include "QNFInitProperties.h"
#include "QNGUIExport.h"
#include "QNMemoryRCDrawer.h"
#include "QNValueControlMessages.h"
#include "QN_FaderGUIBase.h"
#include "QN_FaderGUIBaseListener.h"
#include "QN_FaderListenerAccu.h"
#include "QN_SimpleControl.h"
#include "SmartPointer.h"
#include "ZemberFaderState.h"

// Behaviour flags (the Flags property; vocabulary rows QNF_*).
constexpr DWORD QNF_HORIZONTAL = 0x1;     // minimum at the left; without it vertical, maximum at the top
constexpr DWORD QNF_BACKBITMAPSIZE = 0x2; // the control takes the background picture's size
constexpr DWORD QNF_SIZEFROMBITMAP = 0x2;
constexpr DWORD QNF_GADGETFADER = 0x4;           // proportional thumb (SetFaderThumbRect(float))
constexpr DWORD QNF_DISABLE_USERINPUT = 0x8;     // no drags, jumps, pages or double clicks; disabled thumb
constexpr DWORD QNF_SYNCHRONDRAWING = 0x10;      // every drag step repaints at once
constexpr DWORD QNF_WINDOWSBKG = 0x20;           // system colours with a groove
constexpr DWORD QNF_SMALLCONTROL = 0x40;         // flat bar, 10 pixels high; a press anywhere drags
constexpr DWORD QNF_HILITE_ZERO = 0x80;          // the flat bar's frame in colour 3 at the start
constexpr DWORD QNF_ALWAYS_VSCROLL = 0x100;      // WM_VSCROLL also when horizontal
constexpr DWORD QNF_SHIFTACCURACY = 0x200;       // drags count a tenth with Shift
constexpr DWORD QNF_SMART_CONTROL = 0x400;       // a press anywhere drags; the fill runs from the default
constexpr DWORD QNF_INPUT_NOTIFICATION = 0x800;  // keys and right releases reach parent and listeners
constexpr DWORD QNF_DISABLE_MESSAGES = 0x1000;   // nothing sent or posted to the parent
constexpr DWORD QNF_GENERIC_GRAPHICS = 0x2000;   // pictures composed to the control's size when set
constexpr DWORD QNF_SEND_MESSAGES = 0x4000;      // scroll messages sent, not posted
constexpr DWORD QNF_ZEMBER_FADER = 0x8000;       // spring mode (horizontal faders): a pulled edge runs the value
constexpr DWORD QNF_ACCEPT_TBMESSAGES = 0x10000; // the trackbar messages are answered
constexpr DWORD QNF_ENABLE_RESIZE = 0x20000;     // no effect in the fader
constexpr DWORD QNF_TRANSPARENT_THUMB = 0x40000; // thumbs leave out magenta (0xFF00FF)
constexpr DWORD QNF_INERT_FADER = 0x80000;       // drags glide (timer 1639)
constexpr DWORD QNF_GENERIC_DRAWING = 0x100000;  // background, gadget thumb, indicator through their options
constexpr DWORD QNF_NO_DEFAULT_VALUE_VIA_DBL_CLICK = 0x200000;
constexpr DWORD QNF_POSITIONINDICATOR = 0x400000; // picture 6 drawn (enabled faders)
constexpr DWORD QNF_ZOOMFADER = 0x800000;         // the thumb's edges resize it
constexpr DWORD QNF_POSITIONFADER = 0x1000000;    // a track click jumps there
constexpr DWORD QNF_ENABLETICKMARKS = 0x2000000;
constexpr DWORD QNF_POSITIONINDICATOR_FROM_DEF_VAL = 0x4000000;
// Presets
constexpr DWORD QNF_DEFAULT_FLAGS = 0x1;
constexpr DWORD QNF_QOXDEFAULT_FLAGS = 0x12;
constexpr DWORD QNF_RIVODEFAULT_FLAGS = 0x12;
constexpr DWORD QNF_XFLG_NONE = 0x0;
constexpr DWORD QNF_DEFAULT_XFLAGS = 0x0;
// Types of the background options' composition (QNF_GENERIC_GRAPHICS), tagsQNGUIGenericOptions::type.
constexpr unsigned QNF_GENERIC_NONE = 0;
constexpr unsigned QNF_GENERIC_VERTICAL = 1;
constexpr unsigned QNF_GENERIC_VDEFAULT = 2;
constexpr unsigned QNF_GENERIC_HORIZONTAL = 3;
constexpr unsigned QNF_GENERIC_GENERATE = 4;
constexpr unsigned QNF_GENERIC_GENERATETILED = 5;

// State bits of the fader (its State property) besides the shared ones.
constexpr unsigned int QNFSTATE_DRAGGING = 0x8;  // = QNSTATE_LBUTTONHELD
constexpr unsigned int QNFSTATE_CLEARED = 0x100; // cleared by SetFaderFlags and WM_DESTROY
constexpr unsigned int QNFSTATE_FLASH = 0x1000;  // flash phase
constexpr unsigned int QNFSTATE_THUMBSHOWN = 0x2000;

// Messages to the parent.
constexpr UINT QNWM_FADER_LBUTTON = 0x9019;   // wParam 1 press, 3 release; lParam getCtrlID()
constexpr UINT QNWM_FADER_RBUTTONUP = 0x9024; // wParam getCtrlID(), lParam GetThumbPos()

class QNGUI_API CQN_Fader : public CQNMemoryRCDrawer<CQN_SimpleControl>,
                            public CQN_FaderListenerAccu,
                            public IQN_PerPixelAlphaWindowListener,
                            public CQN_FaderGUIBaseListener,
                            public IQNDlgSupportListenerHost,
                            public IQNDlgSupportFader
{
    DECLARE_DYNAMIC(CQN_Fader)

  public:
    // Timer ids on the fader's window.
    enum : UINT_PTR
    {
        TimerIdFlash = 1637,
        TimerIdSpring = 1638,
        TimerIdInertia = 1639,
    };
    enum : UINT
    {
        InertiaInterval = 30, // ms
    };

    CQN_Fader();
    ~CQN_Fader() override;

    // Attributes
    conceptual::Property<CQN_Fader, long> Value;
    conceptual::Property<CQN_Fader, long> DefaultValue;
    conceptual::Property<CQN_Fader, long> Minimum;
    conceptual::Property<CQN_Fader, long> Maximum;
    conceptual::Property<CQN_Fader, SmartPointer<zemberFaderState>, conceptual::PropertyReadOnly> ZemberFaderState;

    // CQN_FaderListenerAccu's registration, so that fader.registerListener(listener, mask) needs no
    // qualification.
    void registerListener(CQN_Listener* listener, long mask)
    {
        CQN_FaderListenerAccu::registerListener(listener, mask);
    }
    void unregisterListener(CQN_Listener* listener) { CQN_FaderListenerAccu::unregisterListener(listener); }

    // The drawer (never null while the fader exists).
    CQN_FaderGUIBase* GetDrawer() const { return m_pDrawer.get(); }

    // Operations: creation and set-up
    // Applies the record's steps in this order, each when its bit is set: SUBCLASS, CREATE, STYLEEX,
    // MOVEWINDOW (Position and Size), PREGENERIC, PREGENERICSTRUCT, PREGENERICSTRUCT_THUMB,
    // PREGENERICSTRUCT_INDICATOR, INIT (not yet initialised), SETRANGE (range, the record's default),
    // BKGDIB (through SetDIB), BKGDEF, THUMBDIB, THUMBDEF, THUMBDIS, THUMBMARGINS, THUMBAREAS,
    // MINTHUMBSIZE, POSITIONINDICATORDIB; then OnControlInitialized. 0 for a null parent or record or a
    // failed subclassing or creation (earlier steps stay); a refused picture placement keeps that
    // picture and the steps go on.
    int CreateDefaultFader(CWnd* parent, unsigned id, tagsQNFInitProperties* record);
    // The fader's id, notification parent, flags, value, default, maximum (minimum 0), page size 10
    // and minimum thumb size 25; timer 1639 for inert faders; a flat bar becomes 10 pixels high.
    // OnControlInitialized follows when `initialized` is non-zero.
    void Init(int id, long maximum, long defaultValue, long value, CWnd* parent, DWORD flags, DWORD extendedFlags,
              int initialized);
    // The same, then bitmap resources: background (picture 0), thumb (2), default thumb (3), flash thumb
    // (4), disabled thumb (5); an id of 0 is skipped.
    void Init(int id, long maximum, long defaultValue, long value, CWnd* parent, int thumbId, int thumbDefaultId,
              int backgroundId, DWORD flags, int flashThumbId, int disabledThumbId, DWORD extendedFlags,
              int initialized);
    // The same, then the background cut from `background` at backgroundPlacement (a refused placement
    // ends the picture steps) and thumbs of thumbSize cut from `thumbs` side by side from the
    // placement's top-left corner: pictures 2, 3 and 4 (across for horizontal faders, down for
    // vertical ones), or only picture 2 for gadget and smart faders. OnControlInitialized follows when
    // `initialized` is non-zero, also after a refused background.
    void Init(int id, long maximum, long defaultValue, long value, CWnd* parent, CQN_DIB* background, CQN_DIB* thumbs,
              DWORD flags, CRect backgroundPlacement, CSize thumbSize, DWORD extendedFlags, int initialized);
    // A copy of options becomes the drawer's options of part 0 (background), 1 (thumb) or 2 (indicator).
    void PreInitGenericOptions(tagsQNGUIGenericOptions* options, unsigned part);
    // The background options get this border and, when type is not 0, this type.
    void PreInitGenericOptions(const CRect& border, unsigned type);
    // Adds flag, or removes it when remove is true; answers the previous flags masked with flag.
    DWORD SetFaderFlag(DWORD flag, bool remove);
    // Clears (enable non-zero) or sets QNF_DISABLE_USERINPUT; redraws when asked and the bit was or is set.
    void EnableUserInput(int enable, int redraw);
    // EnableUserInput(enable, 0), shows or hides the thumb, redraws.
    void EnableThumbDraw(int enable);
    // Hides or shows the thumb without redrawing; answers whether it was hidden.
    bool HideThumb(bool hide);

    // Operations: value and range
    // Clamped into the range and stored, then (notify) code 4; nothing while dragging unless force.
    void SetThumbPos(long pos, int notify, int force);
    // SetThumbPos(pos, notify, respectDrag ? 0 : 1).
    void SetFader(long pos, int respectDrag, int notify);
    // The value, or with quantisation mode 1 the quantised value. Every notification carries it.
    long GetThumbPos();
    void SetQuantFactor(float factor, unsigned short mode);
    // Minimum and maximum as given, the default clamped into them; the value is left alone.
    void SetRange(int minimum, int maximum, int defaultValue);
    // The same, and the value a double click restores, clamped into the range.
    void SetRange(int minimum, int maximum, int defaultValue, int lastValue);
    // False when minimum >= maximum; else the range with the current default.
    bool SetRange(int minimum, int maximum);
    // False outside the range, and when a listener of the change took the fader or its window away.
    bool SetDefaultPos(long value);
    long GetMinPos() { return getMinimum(); }
    long GetRangeMin() { return getMinimum(); }
    long GetMaxPos() { return getMaximum(); }
    long GetRangeMax() { return getMaximum(); }
    long GetDefaultPos() { return getDefaultValue(); }
    long GetLastPos() const { return m_lLastValue; }
    long GetRange() { return getMaximum() - getMinimum(); }
    int GetPageSize() const { return m_nPageSize; }
    // Answers the previous page size.
    int SetPageSize(int size) override;
    bool IsUserDragging();
    // Drags snap to multiples of grid within snap; a grid of 0 or less switches the magnet off.
    void InitMagnet(long grid, long snap);
    // Non-zero starts the flash (timer 1637), 0 stops it and shows the normal thumb.
    void FlashThumb(int on);
    // Period of the next flash, in ms.
    void SetFlashTime(int milliseconds);

    // Operations: spring mode (QNF_ZEMBER_FADER, horizontal faders)
    // Makes the spring state when missing (on horizontal faders only) and cuts thumb picture 2 into
    // its left, middle and right slices at the edge margins. margins replace the edge margins
    // ({5, 0, 5, 0} at first); maximumSpeed, or without it the track's pixels, becomes the maximum
    // speed. False for a vertical fader, without the flag, the drawer or picture 2 (a state made by
    // the call stays). Every notification of a spring fader calls it with two nulls.
    bool InitZemberFader(CRect* margins, double* maximumSpeed);
    // A spring step for a pointer move while the spring is pulled: stretch and speed, and the
    // overlay placed and shown. The value runs on timer 1638.
    void UpdateZembersThumbParameter(CPoint point);

    // Operations: appearance (forwarded to the drawer)
    // The drawer's answer: 0 for a refused placement or an index outside 0..7. With
    // QNF_BACKBITMAPSIZE picture 0 sizes the control.
    int SetDIB(int index, CQN_DIB* dib, CRect* placement);
    int SetDIB(int index, int resourceId);
    // Picture 0 drawn by the fader's owner, part by part, at the fader's size (the drawer's
    // SetDrawnBackground); for an owner that draws the background the fader lies on. The parts that
    // come to show later are drawn from inside the fader's paint. 1 when made; 0 otherwise, also when
    // the owner's drawing deleted the fader or destroyed its window.
    int SetDrawnBackground(const std::function<bool(CQN_DIB& target, const CRect& part)>& draw);
    // Picture 0..7 (null otherwise); the rectangle is not used. Valid until that index is set again.
    CQN_DIB* GetDIB(int index, CRect* unused = nullptr);
    // Colour 0..5 (0xFFFFFFFF otherwise); answers the previous colour.
    COLORREF SetFaderColor(int index, COLORREF color);
    // The gadget thumb's border, written into the drawer's shared style without redrawing.
    void SetThumbBorder(bool enable, long penStyle, long penWidth, COLORREF color);
    bool GetThumbBorder(long* penStyle, long* penWidth, COLORREF* color);
    void SetThumbMargins(CRect* margins);
    CRect GetThumbMargins();
    void SetMinThumbSize(int size);
    int GetMinThumbSize();
    void SetFaderThumbRect(int cx, int cy);
    bool GetFaderThumbRect(int& cx, int& cy);
    // Gadget faders: the thumb's length in percent of the track.
    void SetFaderThumbRect(float percent);
    float GetFaderThumbRect();
    void SetTickFreqency(unsigned frequency);
    void SetTickPlacement(unsigned placement);
    // Widths of the zoom thumb's edge zones (left, top, right, bottom).
    void SetThumbAreas(const CRect& areas) { m_rcThumbAreas = areas; }
    CRect GetThumbAreas() const { return m_rcThumbAreas; }
    CSize GetSize();
    // Once initialised: the window (unless frozen, state 0x400), the drawer's picture and, while
    // memory drawing is active, the render context are invalidated.
    void Invalidate(int erase = 1);
    unsigned int GetCtrlID() { return getCtrlID(); }

    // The property accessors (no clamping)
    virtual long getValue();
    // Stores, announces id 20 and redraws.
    virtual void setValue(long value) override;
    virtual long getDefaultValue();
    virtual void setDefaultValue(long value) override;
    virtual long getMinimum();
    virtual void setMinimum(long value) override;
    virtual long getMaximum();
    virtual void setMaximum(long value) override;
    virtual SmartPointer<zemberFaderState> getZemberFaderState();

    // Overrides
    void OnControlInitialized() override;
    // The drawer's alpha; setting it redraws.
    unsigned char getAlpha() override;
    void setAlpha(unsigned char alpha) override;
    void DrawToMemoryRC(IQNMemoryRC* rc) override;
    void DoMouseAction(const memorydrawing::MouseActionArgs& args, bool routed) override;
    bool IsHitByMouse(const CQNPoint<int>& point) override;
    // The spring overlay's painting: its area offered to the listeners (qnfPaintWithoutAlpha), else
    // two black bars and a zig-zag; then the grabbed edge's slice. The fader is repainted at once.
    void qnppawOnPaintWithoutAlpha(CDC* dc, CRect& clientRect, bool& useColorKey) override;
    void qnppawOnPaintAlpha(CDC* dc, CRect& clientRect) override;
    CQN_ListenerAccu* GetListenerAccuFor(CQN_Listener* listener) override;

  protected:
    // Stores through the Value property; no clamping.
    virtual void SetFaderValue(long value);
    // SetFaderValue for input and the trackbar messages: a derived fader's store may ask its host,
    // which may delete the fader. Answers whether the caller may go on.
    CQNGoesOn StoreFaderValue(long value);
    // Stores the flags and clears the cleared bit of the state, whose listeners may be the host's.
    CQNGoesOn SetFaderFlags(DWORD flags, DWORD extendedFlags);
    // SetRange(minimum, maximum, defaultValue) that answers whether the caller may go on: each value's
    // listeners may be the host's.
    CQNGoesOn ChangeRange(int minimum, int maximum, int defaultValue);
    // WM_HSCROLL/WM_VSCROLL to the Init parent and qnfValueChanged. Answers whether the caller may go
    // on: false once the host deleted the fader or destroyed its window.
    CQNGoesOn DoNotify(long code);
    // value + delta clamped, stored, redrawn, code 4; nothing while dragging. Answers whether the
    // caller may go on.
    CQNGoesOn Step(long delta);
    // Answers whether the caller may go on: the owner's drawing of the background runs from inside.
    CQNGoesOn DrawFader(CDC* dc, const CRect& client, const CRect& rect);
    // 1, 3: IDC_SIZEWE; 2, 4: IDC_SIZENS; otherwise IDC_ARROW.
    void SetHitTestCursor(unsigned zone);
    // A track click with QNF_POSITIONFADER: the value at point, clamped, without notification.
    // Answers whether the caller may go on.
    CQNGoesOn CalculateFaderValueFromPoint(const CPoint& point);
    // One drag step to point; answers the scroll code (5 inside, 6 and 7 at the ends).
    long CalculateFaderValueFromPoint(UINT flags, CPoint point);
    // A page click at point (Shift: by 1), asked of the listeners; qnfPaged always follows. Answers
    // whether the caller may go on.
    CQNGoesOn PageThumbPosition(CPoint point);
    // The zoom thumb's edge zone under point: 1 left, 2 top, 3 right, 4 bottom, 0 none.
    unsigned HitTestThumb(const CPoint& point);
    // Resizes the zoom thumb for a drag to point from the zone under the press; false for no zone.
    bool UpdateZoomThumb(const CPoint& point);
    bool UpdateZoomThumb(const CRect& rect);

    // The handlers of the mouse, whatever way the mouse came (window message or drawing manager).
    virtual void InternLBtnDown(UINT flags, CPoint point);
    virtual void InternLButtonUp(UINT flags, CPoint point);
    virtual void InternLButtonDblClk(UINT flags, CPoint point);
    virtual void InternMouseMove(UINT flags, CPoint point);
    virtual void InternRButtonDown(UINT flags, CPoint point);
    virtual void InternRButtonUp(UINT flags, CPoint point);
    virtual void InternRButtonDblClk(UINT flags, CPoint point);

    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg LRESULT OnMouseWheelReflect(WPARAM wParam, LPARAM lParam);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();
    afx_msg void OnCaptureChanged(CWnd* window);
    afx_msg void OnEnable(BOOL enable);
    afx_msg UINT OnGetDlgCode();
    afx_msg LRESULT OnTBMGetPos(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTBMGetRangeMin(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTBMGetRangeMax(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTBMSetPos(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTBMSetRange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTBMSetPageSize(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTBMGetPageSize(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // Implementation
    bool IsHorizontal() { return (Flags.Get() & QNF_HORIZONTAL) != 0; }
    bool HasFlag(DWORD flag) { return (Flags.Get() & flag) != 0; }
    bool IsMemoryDrawingActive();
    // The sender of listener calls: the fader (as CWnd*) and its dialog control id.
    CQN_Sender MakeSender();
    // Ends a running drag: the capture (unless the drawing manager carries the drag) and state 0x8.
    // The drag state's listeners run (QNLifeToken.h).
    CQNGoesOn EndDrag();
    // The magnet's snap of the value after a drag step.
    void ApplyMagnet();
    // A mouse event for the drawing manager, which routes it back through DoMouseAction.
    void HandToDrawingManager(int action, int button, UINT flags, const CPoint& point);
    // One glide step of an inert fader towards its target; answers whether the caller may go on.
    CQNGoesOn InertiaStep();
    void PostToInitParent(UINT message, WPARAM wParam, LPARAM lParam);
    // SendMessage to the window's current parent, unless QNF_DISABLE_MESSAGES; answers whether the
    // caller may go on.
    CQNGoesOn SendToParent(UINT message, WPARAM wParam, LPARAM lParam);
    void PaintTo(CDC& dc);
    // The window painted at once (its paint may run the owner's drawing of the background); answers
    // whether the caller may go on.
    CQNGoesOn RedrawNow();
    // The spring (QN_FaderSpring.cpp): a press in a grab zone starts it; EndSpring stops it (release,
    // right release, lost capture, destruction) without a notification.
    bool StartSpring(const CPoint& point);
    void EndSpring();
    bool IsSpringRunning() const;
    // One step of timer 1638; answers whether the caller may go on.
    CQNGoesOn SpringStep();
    // The stretch and speed for a pointer (client coordinates).
    void MeasureSpring(const CPoint& point);
    void PlaceSpringOverlay(const CPoint& point, bool show);
    void UpdateSpringValuePerPixel();
    void ReleaseSpringState();
    // The spring line in the DC's pen: false without a DC, for x0 >= x1 or no segments.
    bool DrawSpring(CDC* dc, int x0, int x1, int height, int segments);

    long m_lValue;
    long m_lMaximum;
    long m_lMinimum;
    long m_lDefaultValue;
    long m_lLastValue;
    int m_nPageSize;

  private:
    // The skinned scroll bar hears its fader through the notifications, so it gives the fader it made
    // its parent as Init would, also when no template's INIT did.
    friend class CQN_ScrollBar;
    void SetInitParent(CWnd* parent);

    void CreateDrawer();
    void ReleaseDrawer();
    // QNF_BACKBITMAPSIZE: the fader takes the size the background picture stands for.
    void TakeBackgroundSize();

    CQN_Fader* m_pFaderOwner; // the properties reach their accessors through it
    DWORD m_bMagnet;
    int m_nFlashTime;
    std::unique_ptr<CQN_FaderGUIBase> m_pDrawer;
    long m_lInertTarget;
    bool m_bInertGlide; // a drag left a target to glide to
    SmartPointer<zemberFaderState> m_spZemberState;
    CPoint m_ptLastDrag;
    double m_dDragPosition;
    CPoint m_ptDragStart;
    CRect m_rcDragStartThumb;
    unsigned m_nZoomZone;
    CRect m_rcThumbAreas;
    long m_lMagnetGrid;
    long m_lMagnetSnap;
    unsigned short m_nQuantMode;
    float m_fQuantFactor;
    HWND m_hWndInitParent; // where the scroll messages go
    bool m_bInitParentGiven;
};
