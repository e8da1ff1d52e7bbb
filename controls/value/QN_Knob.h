// CQN_Knob: the rotary knob. A child window holding one position between 0 and a range, a default
// position and a remembered last position. The user turns it by dragging (linearly, or with
// QNK_MOUSEROTATE around the dial), by clicking either half, by the wheel a skinned dialog reflects to
// it and by double clicks in its middle half, which toggle between the default and the last position.
// It owns its drawer, chosen by its flags when it is initialised: the needle (CQN_KnobGUIBase), the
// film strip (QNK_CINEMA, CQN_KnobGuiBitmapCinema) or the rotated picture (QNK_EXTENDEDDESIGN,
// CQN_KnobGUIExtended, which wins over the film strip).
//
// Window: a "STATIC" child made by the host, by CreateDefaultKnob (QNK_OPT_CREATE) or subclassed;
// give it SS_NOTIFY so that it gets the mouse. Until Init (or the record's INIT) it has no drawer, and
// it paints nothing before it is initialised.
//
// Messages handled: WM_PAINT and WM_PRINTCLIENT (one path: the drawer paints into the knob's render
// context, which is copied out in one blit; with memory drawing the knob's part of the dialog's
// composite), WM_SIZE, WM_ENABLE, WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, the left and right mouse
// buttons, WM_LBUTTONDBLCLK, WM_MOUSEMOVE, QNWM_MOUSEWHEEL_REFLECT (0x4E0: 10 steps, 1 with Shift;
// a WM_MOUSEWHEEL sent to the knob itself is not handled), WM_CAPTURECHANGED (ends a drag silently).
// Keys go to the parent as the window base forwards them.
//
// Notifications: QNWM_KNOB_MOVED (0x9004) to the notify window given at initialisation (wParam the
// CtrlID, lParam the position): sent by Step before the new position is stored; posted by a left or
// right press (the position before the press), every drag move and double click (the position
// after). Nothing goes to a notify window that no longer exists. Listener calls (CQN_KnobListener):
// qnkLButtonDown, qnkPositionChanged on every drag move, qnkLButtonUp, qnkRButtonDown, qnkRButtonUp.
// Property changes: ids 20 position, 21 default position, 23 range, announced on every call of their
// setters, changed or not (sender: the knob, CtrlID).
//
// Capture: a left press holds the mouse capture until the release; losing the capture ends the drag
// without a notification. In virtual control blitting the dialog holds the mouse and the capture is
// left alone. A rotary drag first moves the cursor to the dial point of the current position.
//
// Listeners: the knob is its own CQN_KnobListenerAccu; registerListener and unregisterListener on a
// knob name that accumulator. The property-changed and memory-drawing accumulators are reached by
// their class names.
//
// A notify window's or a listener's answer may destroy the knob; the handlers stop touching it then.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <memory>

#include "QNDialogSupportControls.h"
#include "QNGUIExport.h"
#include "QNKInitProperties.h"
#include "QNMemoryRCDrawer.h"
#include "QNSize.h"
#include "QNValueControlMessages.h"
#include "QN_KnobGUIBase.h"
#include "QN_KnobListenerAccu.h"
#include "QN_SimpleControl.h"
#include "detail/QNParentBackground.h"

class CQN_DIB;

// Behaviour flags (the Flags property; vocabulary rows QNK_*).
constexpr DWORD QNK_FLG_NONE = 0x00;
constexpr DWORD QNK_TRANSPARENT = 0x01;    // the needle drawer leaves out the picture's magenta
constexpr DWORD QNK_360DEGREES = 0x02;     // full circle from straight down; the wheel wraps round
constexpr DWORD QNK_MOUSEROTATE = 0x10;    // drags follow the mouse around the dial
constexpr DWORD QNK_BITMAPSIZE = 0x20;     // the background picture sizes the knob
constexpr DWORD QNK_EXTENDEDDESIGN = 0x40; // rotated-picture drawer
constexpr DWORD QNK_CINEMA = 0x80;         // film-strip drawer
// Presets
constexpr DWORD QNK_DEFAULT_FLAGS = 0x00;
constexpr DWORD QNK_QOXDEFAULT_FLAGS = 0x10;

// To the notify window: the knob moved (wParam CtrlID, lParam the position).
constexpr UINT QNWM_KNOB_MOVED = 0x9004;

class QNGUI_API CQN_Knob : public CQNMemoryRCDrawer<CQN_SimpleControl>,
                           public CQN_KnobListenerAccu,
                           public IQNDlgSupportKnob
{
    DECLARE_DYNAMIC(CQN_Knob)

  public:
    // The rotary drag's first two moves.
    enum ERotationPhase : int
    {
        RotationIdle = 0,       // idle, or following the mouse
        RotationPlaceCursor = 1, // the next move puts the cursor on the dial
        RotationCursorPlaced = 2, // the next move is the one the cursor's placing caused
    };

    CQN_Knob();
    ~CQN_Knob() override;

    // Attributes
    conceptual::Property<CQN_Knob, long> KnobPosition;
    conceptual::Property<CQN_Knob, long> KnobDefaultPosition;
    conceptual::Property<CQN_Knob, long, conceptual::PropertyReadOnly> KnobLastPosition;
    conceptual::Property<CQN_Knob, long> KnobRange;

    // Whether knobs may follow the mouse around their dial (QNGUI_DoWeHaveRotatingKnobs); 1 at load.
    static int m_bRotatingKnobs;

    // CQN_KnobListenerAccu's registration, so that knob.registerListener(listener, mask) needs no
    // qualification.
    void registerListener(CQN_Listener* listener, long mask) { CQN_KnobListenerAccu::registerListener(listener, mask); }
    void unregisterListener(CQN_Listener* listener) { CQN_KnobListenerAccu::unregisterListener(listener); }

    // The drawer; null before initialisation.
    CQN_KnobGUIBase* GetDrawer() const { return m_pDrawer.get(); }
    int GetRotationPhase() const { return m_nRotationPhase; }

    // Operations: creation and set-up
    // Applies the record's steps in this order, each when its bit is set: SUBCLASS or CREATE,
    // MOVEWINDOW (Position and Size), INIT (InitIntern with the parent as notify window, the
    // background colour magenta and the background picture), POSITIONINDICATORDIB and KNOBDIB (with
    // QNK_EXTENDEDDESIGN in the record's flags; the indicator from the record's own indicator sheet
    // when it has one), PIVOTPOINT (when its cx is not negative; without the bit the pivot is half the
    // record's rectangle), the indicator's start angle (0 for full circles, else 32), KNOBCOLOR,
    // NEEDLEREDUCTION, CINEMA (both counts non-zero; the knob becomes one frame large), DIBDISABLED;
    // then OnControlInitialized. Answers 1, or 0 for a null parent or record, a failed subclassing or
    // creation, a record without INIT and a film strip with a count of 0; what was applied stays.
    int CreateDefaultKnob(CWnd* parent, UINT id, tagsQNKInitProperties* record);
    // InitIntern, then the background colour (alpha 255); OnControlInitialized when finish is not 0.
    void Init(int id, long range, long defaultPosition, long color, long position, CWnd* notify, long flags,
              int finish);
    // InitIntern, the background colour magenta (the picture shows), the picture cut at placement
    // when one is given; OnControlInitialized when finish is not 0.
    void Init(int id, long range, long defaultPosition, CQN_DIB* picture, long position, CWnd* notify, long flags,
              CRect placement, int finish);

    // Operations: position and range
    long GetKnobPos();
    // Stores the position (nothing when it equals the current one and force is 0), then brings it
    // into 0..range, each store announced to the property listeners; repaints. No message.
    void SetKnobAbs(long position, int force);
    // The position moved by delta (wrapping round full circles), announced to the notify window
    // before it is stored and to the property listeners as it is; repaints.
    void Step(long delta);
    void SetKnobRange(long range);
    void SetKnobDefaultPos(long position);
    long GetKnobRange();
    long GetKnobDefaultPos();

    // Operations: appearance (forwarded to the drawer; without one they do nothing and answer 0)
    // Answers the previous reduction.
    int SetNeedleReduction(int reduction);
    int GetNeedleReduction();
    void SetStartAngle(float degrees);
    void SetRangeAngle(float degrees);
    float GetStartAngle();
    float GetRangeAngle();
    void SetPivotPoint(const CSize& pivot);
    // COLORREFs of the needle away from and at the default position.
    void SetKnobColor(DWORD penColor, DWORD defaultColor);
    // The drawer's SetDIB (QNK_DIB_* slots) and its answer; with QNK_BITMAPSIZE a new background
    // sizes the knob to it.
    int SetDIB(int index, CQN_DIB* picture, CRect* placement);
    CQN_DIB* GetDIB(int index);
    void SetBkgndDIB(CQN_DIB* picture, CRect* placement);
    // The drawer's background picture; null without one.
    CQN_DIB* GetBkgndDIB();

    // Operations: painting
    // Into the knob's render context through dc: the standard look while enabled (state 0x01), else
    // the disabled one. Nothing without a drawer or before initialisation.
    void DrawKnob(CDC* dc);
    // Once initialised: the window (unless frozen, state 0x400), the drawer's picture and, while memory
    // drawing is active, the render context are invalidated.
    void Invalidate(int erase = 1);

    // The property accessors (no clamping; every set announces and repaints)
    virtual int DoWeHaveRotatingKnobs();
    virtual long getKnobPosition();
    void setKnobPosition(long position) override;
    virtual long getKnobDefaultPosition();
    void setKnobDefaultPosition(long position) override;
    virtual long getKnobLastPosition();
    virtual long getKnobRange();
    void setKnobRange(long range) override;

    // Overrides
    // The drawer's alpha (255 without one).
    unsigned char getAlpha() override;
    void setAlpha(unsigned char alpha) override;
    void DrawToMemoryRC(IQNMemoryRC* rc) override;
    void DoMouseAction(const memorydrawing::MouseActionArgs& args, bool routed) override;

  protected:
    // The value under the mouse at (dx, dy) from the dial's centre (see KnobValueFromMousePosition).
    static double GetKnobValueFromMousePosition(double dx, double dy, int full);
    // One drag step to point in the client rectangle rect: rotary (by the rotation phase) or linear;
    // the result is brought into 0..range and stored.
    void CalculateNewKnobPos(CPoint point, CRect rect);

    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnEnable(BOOL enable);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg LRESULT OnMouseWheelReflect(WPARAM wParam, LPARAM lParam);
    afx_msg void OnCaptureChanged(CWnd* window);
    DECLARE_MESSAGE_MAP()

  private:
    // The drawer, id, notify window, flags, range, positions and the enabled bit; the values' and the
    // state's listeners may be the host's. Answers whether the caller may go on.
    CQNGoesOn InitIntern(int id, long range, long defaultPosition, long position, long flags, CWnd* notify);
    void CreateDrawer(long flags);
    void ReleaseDrawer();
    void SetImagecountForCinemaKnob(const CQNSize<unsigned long>& count);

    // The input logic, whatever way the mouse came (window message or drawing manager).
    void InternMouseMove(UINT flags, CPoint point);
    void InternLBtnDown(UINT flags, CPoint point);
    void InternLBtnUp(UINT flags, CPoint point);
    void InternRBtnDown(UINT flags, CPoint point);
    void InternRBtnUp(UINT flags, CPoint point);

    bool HasFlag(DWORD flag) { return (Flags.Get() & flag) != 0; }
    bool IsMemoryDrawingActive();
    // A mouse event for the drawing manager, which routes it back through DoMouseAction.
    void HandToDrawingManager(int action, int button, UINT flags, const CPoint& point);
    // The client rectangle the window base keeps.
    CRect ClientRect() const;
    // The sender of listener calls: the knob (as CWnd*) and its dialog control id.
    CQN_Sender MakeSender();
    // 0x9004 to the notify window, posted, when it exists.
    void PostMoved(long position);
    // Announces a property of the knob and repaints.
    void Announce(int propertyId);
    void PaintTo(CDC& dc);

    CQN_Knob* m_pKnobOwner; // the properties reach their accessors through it
    HWND m_hWndNotify;      // 0x9004 goes here; a window the host may destroy first
    long m_lRange;
    long m_lPosition;
    long m_lDefaultPosition;
    long m_lLastPosition;
    CPoint m_ptLastMouse;
    int m_nRotationPhase;
    std::unique_ptr<CQN_KnobGUIBase> m_pDrawer;
    qngui::controls::detail::CQNParentBackground m_ParentBackground; // under a transparent knob
};
