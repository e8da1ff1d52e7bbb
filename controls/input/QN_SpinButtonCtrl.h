// CQN_SpinButtonCtrl: the platform's up-down control with skinned halves. The window keeps the native
// behaviour (positions, notifications to the buddy and the parent); with QNSP_FLAG_OWNERDRAWN it
// paints its two halves from six part pictures and tracks which half is pressed or under the mouse.
// It can grow its window by a correction and clip its buddy where it covers it (QNSP_FLAG_NOOVERLAP).
//
// Owns its part pictures. Keeps the client size recorded at Init for its halves and its paint buffer.
// Messages handled: WM_NCCALCSIZE, WM_ERASEBKGND (erases nothing), WM_PAINT and WM_PRINTCLIENT,
// WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE, WM_TIMER. Timer: TimerIdHover (8134, 40 ms) while a
// half is highlighted. Not exported from the library: the designer and the date-time picker make it,
// and the input tests compile its source in. Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <memory>

#include "QNSPInitProperties.h"
#include "QN_ControlBase.h"
#include "QN_GeneratedPicture.h"

class CQN_DIB;

class CQN_SpinButtonCtrl : public CSpinButtonCtrl, public CQN_ControlBase
{
    DECLARE_DYNAMIC(CQN_SpinButtonCtrl)

  public:
    enum : UINT_PTR
    {
        TimerIdHover = 8134,
    };
    enum : UINT
    {
        HoverInterval = 40, // ms
    };
    // State bits.
    enum : DWORD
    {
        UpPressed = 0x1,
        DownPressed = 0x2,
        UpHilite = 0x4,
        DownHilite = 0x8,
    };

    CQN_SpinButtonCtrl();
    ~CQN_SpinButtonCtrl() override;

    // Attributes
    DWORD GetSpinFlags() const { return m_dwFlags; }
    DWORD GetSpinState() const { return m_dwState; }
    CRect GetUpRect() const { return m_rcUp; }
    CRect GetDownRect() const { return m_rcDown; }
    CRect GetPlacement(int part) const;
    // The part's picture; null when it has none or for a part outside 0 to 5.
    CQN_DIB* GetPartBitmap(int part) const;

    // Operations
    // Applies a record by its option bits; 0 for a missing parent or record, a missing or refused
    // subclass target or a failed creation, else 1. The control is not marked initialised.
    int CreateDefaultSpin(CWnd* parent, UINT id, tagsQNSPInitProperties* record);
    // Stores the flags, grows the window by the correction, clips the buddy (QNSP_FLAG_NOOVERLAP) and
    // splits the client area into the up half (the upper half, rounded down) and the down half.
    void Init(DWORD flags, const RECT* correction);
    // Builds the part's picture (part 0 to 5) from the placement's piece of source, nine-grid at its
    // half's size. A placement outside the picture keeps the old one and answers false; without a
    // source only the placement is stored.
    bool SetPartBitmap(int part, CQN_DIBBase* source, const RECT* placement, const RECT* borders);

  protected:
    // Implementation
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

  private:
    bool IsOwnerDrawn() const { return (m_dwFlags & QNSP_FLAG_OWNERDRAWN) != 0; }
    void ClipBuddy();
    // The halves' pictures into dc at (0, 0), through a buffer of the part of the recorded client
    // area that dc can show.
    void PaintParts(CDC& dc);
    // Picture `part` into dc with its top-left at half's; a picture that holds only a part of the
    // half builds the part `box` (client coordinates) needs first.
    void DrawPart(CDC& dc, int part, const CRect& half, const CRect& box);
    // Highlights the half under point (client coordinates); false when the state did not change.
    bool HighlightAt(const CPoint& point);

    DWORD m_dwFlags = 0;
    DWORD m_dwState = 0;
    UINT_PTR m_nHoverTimer = 0;
    CRect m_rcClient;
    CRect m_rcUp;
    CRect m_rcDown;
    std::unique_ptr<CQN_DIB> m_parts[QNSP_PART_COUNT];
    // What builds a half's picture again where it shows, when it holds only a part (a spin button
    // far larger than what can be seen of it).
    CQN_GeneratedPicture m_generated[QNSP_PART_COUNT];
    CRect m_placements[QNSP_PART_COUNT];
};
