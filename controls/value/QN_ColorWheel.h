// CQN_ColorWheel: a hue and saturation picker. Shows an HSV disc (hue around the middle, 0 straight
// up and 90 to the left; saturation from the middle to the rim; the value fixed per wheel) and a
// reticle picture whose centre marks the colour, with an optional line from the middle to it. The
// user drags the reticle with the left button, double clicks it home and back, and steps the
// saturation scale, the hue or the distance along the reticle's ray with the mouse wheel.
//
// Ownership: owns its drawing state (the rendered disc, its layer and a copy of the reticle picture);
// the record's picture stays the caller's. Creation: CreateDefaultColorWheel with a
// tagsQNCWInitProperties record; a wheel that takes mouse input needs SS_NOTIFY.
//
// Painting: into its render context, and through a skinned dialog's composite when the dialog draws
// its controls in memory (the disc then fills the client rectangle, an ellipse when it is not
// square); painted by itself the disc is a circle of the smaller side. The disc is rendered again
// when the size it is shown at, or the scale, changes.
// Messages handled besides the window base's and the memory-drawing base's: WM_PAINT and
// WM_PRINTCLIENT (one path), WM_SIZE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_MOUSEMOVE
// (handed to the dialog's drawing manager while memory drawing is active), WM_MOUSEWHEEL (then
// default processing), QNWM_MOUSEWHEEL_REFLECT (answers 1), WM_CAPTURECHANGED.
// Notifications: to CQN_ColorWheelListeners (see CQN_ColorWheelListenerAccu), which may not move the
// reticle meanwhile (SetReticlePercent refuses). The wheel sends its parent nothing of its own.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <memory>

#include "QNGUIExport.h"
#include "QNMemoryRCDrawer.h"
#include "QN_ColorWheelListenerAccu.h"
#include "QN_SimpleControl.h"

class CQN_DIB;
class CQN_DIBBase;
struct SQN_ColorWheelData;
namespace qngui::value::detail
{
struct SWheelFrame;
struct SWheelPoint;
} // namespace qngui::value::detail

// Option bits of tagsQNCWInitProperties: which fields CreateDefaultColorWheel applies.
constexpr DWORD QNCW_OPT_CREATE = 0x1;
constexpr DWORD QNCW_OPT_SUBCLASS = 0x2;
constexpr DWORD QNCW_OPT_INIT = 0x4;
constexpr DWORD QNCW_OPT_MOVEWINDOW = 0x8;
constexpr DWORD QNCW_OPT_RETICLE_GRAPHICS = 0x10;
constexpr DWORD QNCW_OPT_BACKGROUND_COLOR = 0x20;
constexpr DWORD QNCW_OPT_LINE_COLOR = 0x40;
constexpr DWORD QNCW_OPT_RETICLE_OFFSET = 0x80;
constexpr DWORD QNCW_OPT_SET_L_VALUE = 0x100;

// Behaviour flags (the record's flags word).
constexpr DWORD QNCW_FLG_MOUSE_WHEEL_Y_INCREASE = 0x1;            // the plain wheel steps the saturation scale
constexpr DWORD QNCW_FLG_MOUSE_WHEEL_LINEAR_VALUE_ADAPTION = 0x2; // Ctrl + wheel moves along the reticle's ray
constexpr DWORD QNCW_FLG_ANTIALIASED_BACKGROUND = 0x4;            // the disc is rendered twice as large and scaled down
constexpr DWORD QNCW_FLG_MOUSE_WHEEL_HUE_VALUE_ADAPTION = 0x8;    // Shift + wheel steps the hue
constexpr DWORD QNCW_FLG_MARK_FUNDAMENTAL_COLORS = 0x10;          // rim marks at the primary and secondary hues

// The colour wheel's creation record: plain data. The reticle picture is the caller's.
struct tagsQNCWInitProperties
{
    CQN_DIB* reticle = nullptr;           // RETICLE_GRAPHICS: the sheet the reticle is cut from
    COLORREF backgroundColor = 0;         // BACKGROUND_COLOR: around the disc
    DWORD options = 0;                    // QNCW_OPT_ bits
    DWORD flags = 0;                      // INIT: QNCW_FLG_ bits
    RECT rect = {0, 0, 0, 0};             // CREATE, MOVEWINDOW: in the parent's client coordinates
    RECT reticlePlacement = {0, 0, 0, 0}; // RETICLE_GRAPHICS
    DWORD style = 0;                      // CREATE: style of the window
    COLORREF lineColor = 0;               // LINE_COLOR: the centre line and the marks
    int reticleOffset = 0;                // RETICLE_OFFSET: pixels the centre line stops short of the reticle
    float value = 1.0f;                   // SET_L_VALUE: the V of every colour, cut to 0..1
};

class QNGUI_API CQN_ColorWheel : public CQNMemoryRCDrawer<CQN_SimpleControl>, public CQN_ColorWheelListenerAccu
{
  public:
    CQN_ColorWheel();
    ~CQN_ColorWheel() override;

    // Operations
    // Subclasses or creates the window and applies the record's bits in order; ends with
    // OnControlInitialized. 0 when parent or record is missing or the window cannot be subclassed or
    // created.
    int CreateDefaultColorWheel(CWnd* parent, UINT id, tagsQNCWInitProperties* record);
    // The colour under the reticle's centre: hue in degrees (0 to 360), saturation in percent of the
    // scaled rim; at saturation 0 the hue last set. Always true.
    bool GetHueAndSaturation(float* hue, float* saturation);
    // Moves the reticle to the colour; false when the saturation had to be cut at the rim.
    bool SetHueAndSaturation(float hue, float saturation);
    // The reticle's centre relative to the middle in percent of the half axes (x right, y up).
    void GetReticlePercent(float* x, float* y);
    // Moves the reticle's centre there (not kept on the disc). False beyond -100..100 or while the
    // wheel notifies its listeners.
    bool SetReticlePercent(float x, float y);
    // kind 1: the reticle becomes the source rectangle of picture (the whole picture for null), its
    // centre where its corner was. False for another kind, a null picture or a rectangle outside the
    // picture, which leave the reticle as it was.
    bool SetReticleDIB(int kind, CQN_DIBBase* picture, RECT* source);
    // Invalidates the window (not while frozen) and, while memory drawing is active, the wheel's part
    // of the composite.
    void Redraw(BOOL erase);

    // Overrides
    void OnControlInitialized() override;
    // Paints into the wheel's own render context; a given context is not used.
    void DrawToMemoryRC(IQNMemoryRC* rc) override;
    void DoMouseAction(const memorydrawing::MouseActionArgs& args, bool routed) override;

  protected:
    // Implementation
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg LRESULT OnMouseWheelReflect(WPARAM wParam, LPARAM lParam);
    afx_msg void OnCaptureChanged(CWnd* newCapture);
    DECLARE_MESSAGE_MAP()

    std::unique_ptr<SQN_ColorWheelData> m_pData;

  private:
    bool IsMemoryDrawingActive();
    void TakeSize();
    // Render flags: 1 anti-aliasing, 2 the marks.
    int RenderFlags() const;
    qngui::value::detail::SWheelFrame Frame() const;
    qngui::value::detail::SWheelPoint HomePosition() const;
    void PaintTo(CDC* dc);
    bool Paint(CDC* dc, IQNMemoryRC* rc, int renderFlags);
    void Render(HDC reference, int renderFlags, const CRect& area);
    void DrawReticle(CDC& dc);
    void DrawCentreLine(CDC& dc);
    // Memory drawing hands the action to the dialog's drawing manager; false when it runs here.
    bool HandOn(int action, UINT flags, CPoint point, int button);
    void Press(CPoint point);
    void Drag(UINT flags, CPoint point);
    void Release();
    void DoubleClick();
    void WheelStep(UINT flags, short delta);
    void ResetHome();
    void UpdateDirection();
    void AfterStep();
    // The notifier with the notifying flag set around it; false when the wheel did not survive.
    template <class Fn> CQNGoesOn Tell(Fn&& notify);
};
