// CQN_ColorFrame: a skinned group box, panel or separator line that paints a frame (border bars, a
// solid or picture background, an etched line, a caption) behind other controls of a dialog. Its
// drawer, chosen by the frame flags when the drawer is made (Init), is CQN_ColorFrameGUIBase for
// plain frames or CQN_ColorFrameExtended for pictures and text; the panel owns it.
//
// The panel spares the areas of registered controls and rectangles (ProtectControlsInRegion), may
// clip its siblings (QNCOLF_FLG_CLIPPING), and without QNCOLF_FLG_SOLID paints only its border band,
// so the controls inside are never overdrawn. Registered windows are kept by handle: one that no
// longer exists is skipped.
//
// Messages handled: WM_PAINT and WM_PRINTCLIENT (one path), WM_SIZE, WM_SETTEXT (repaints at once),
// WM_LBUTTONDOWN (caption clicks with QNCOLF_FLG_NOTIFY_CAPTIONCLICKED), WM_NCCALCSIZE (no non-client
// area), WM_UPDATEUISTATE (answers 1). Listener calls: CQN_ColorFrameListener::qncolfCaptionClicked
// with the panel and its control id; the panel has more than one accumulator, so registration names
// it (panel.CQN_ColorFrameListenerAccu::registerListener). Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <memory>
#include <vector>

#include "QNCOLFInitProperties.h"
#include "QNControlRC.h"
#include "QNGUIExport.h"
#include "QN_ColorFrameListenerAccu.h"
#include "QN_SimpleControl.h"

class CQN_ColorFrameGUIBase;
class CQN_DIB;

class QNGUI_API CQN_ColorFrame : public CQN_SimpleControl, public CQN_ColorFrameListenerAccu
{
    DECLARE_DYNAMIC(CQN_ColorFrame)

  public:
    CQN_ColorFrame();
    ~CQN_ColorFrame() override;

    // Attributes
    // The drawer; null before Init.
    CQN_ColorFrameGUIBase* GetDrawer() const { return m_pDrawer.get(); }
    unsigned int GetFrameFlags();
    // Only the flag word changes; the drawer is not exchanged.
    unsigned int SetFrameFlags(long flags);
    // The number of registered areas.
    int GetRegionCount() const { return static_cast<int>(m_areas.size()); }

    // Operations
    // Applies a record by its option bits (see QNCOLFInitProperties.h); 0 for a missing parent or
    // record, a failed subclass or a failed creation, else 1 with the panel initialised.
    int CreateDefaultFrame(CWnd* parent, UINT id, tagsQNCOLFInitProperties* record);
    // Sets the flags and makes the drawer for them; an extended drawer gets the placement's piece of
    // the picture. The first and last arguments are not read.
    void Init(int reserved, DWORD flags, CQN_DIB* picture, CRect placement, int reserved2);
    // The setters below do nothing without a drawer.
    // Index 0 to 12 of the drawer's colour table; with redraw the panel repaints at once.
    void SetFrameColor(int index, COLORREF color, int redraw);
    void SetFrameColors(COLORREF c0, COLORREF c1, COLORREF c2, COLORREF c3, COLORREF c4);
    // Answer the value as the drawer keeps it (a drawer without such a value keeps nothing).
    CRect SetFrameMargins(const CRect& margins);
    CRect SetTextOffset(const CRect& offset);
    UINT SetDrawTextFormat(UINT format);
    void SetCaptionHeight(int height);
    // A copy of the description; a colour of 0xFFFFFFFF keeps the text colour.
    void SetFontIndirect(LOGFONTA* font, COLORREF textColor);
    void SetTransparentColor(COLORREF color);
    void SetGenericOptions(const tagsQNGUIGenericOptions& options);
    // Changes the drawer's current options in place: border widths, source (0, 0, placement size),
    // SRCCOPY and every mode stretched.
    void SetGenericOffset(CRect border, CRect placement);

    // Areas never painted over. grow (left, top, right, bottom) is added to the area. keepAbove places
    // the window just above the panel. Answer the number of areas, or -1 for a missing window or
    // rectangle.
    int RegisterControl(CWnd* window, CRect* grow, int keepAbove);
    // The window's current rectangle, kept as a rectangle.
    int RegisterWindowRegion(CWnd* window, CRect* grow);
    // A rectangle in the parent's client coordinates.
    int RegisterWindowRegion(CRect* rect, CRect* grow);
    void DisposeRegions();
    // Draws the panel into dc at (0, 0, width, height); only initialised and with a drawer.
    void DrawFrame(CDC* dc);
    // Removes the registered areas from region (panel client coordinates), the last registered first.
    void ProtectControlsInRegion(CRgn* region);

    // Overrides
    void OnControlInitialized() override;

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Implementation
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    struct SArea
    {
        HWND window; // null: the rectangle counts
        CRect rect;  // panel client coordinates
        CRect grow;
    };

    void CreateDrawer(int flags);
    void ReleaseDrawer();
    // The paint path of WM_PAINT and WM_PRINTCLIENT: clipping, then the drawing.
    void PaintTo(CDC& dc);

    std::unique_ptr<CQN_ColorFrameGUIBase> m_pDrawer;
    CQNControlRC m_MemoryRC;
    std::vector<SArea> m_areas;
};
