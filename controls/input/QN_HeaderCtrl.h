// CQN_HeaderCtrl: the header of a report list (CQN_ListCtrl) that paints its column titles and
// separators into the list's off-screen layer instead of onto the screen. The list embeds one and
// subclasses its list view's header window with it (CQN_ListCtrl::AttachHeader).
//
// Owns: its background picture. Borrows: the layer (the list's), which must be initialised before
// drawing is enabled.
// Messages: WM_PAINT (validates the window and paints into the layer), WM_ERASEBKGND (the picture
// into the layer). With drawing disabled, or without an initialised layer, the platform paints.
// Thread: the user-interface thread only.
#pragma once
#include <windows.h>

#include <afxcmn.h>

#include "QN_DIB.h"

class CQNDCLayer;

class CQN_HeaderCtrl : public CHeaderCtrl
{
    DECLARE_DYNAMIC(CQN_HeaderCtrl)

  public:
    CQN_HeaderCtrl();
    ~CQN_HeaderCtrl() override;

    // Attributes
    bool GetDrawingEnabled() const { return m_bDrawingEnabled; }
    void SetDrawingEnabled(bool enabled) { m_bDrawingEnabled = enabled; }
    CQNDCLayer* GetLayer() const { return m_pLayer; }
    void SetLayer(CQNDCLayer* layer) { m_pLayer = layer; }
    CQN_DIB& GetPicture() { return m_picture; }
    // Set by the list to -10 x its horizontal scroll position.
    int GetHorizontalOffset() const { return m_nHorizontalOffset; }
    void SetHorizontalOffset(int offset) { m_nHorizontalOffset = offset; }
    // The column widths added up at the last paint.
    int GetTotalWidth() const { return m_nTotalWidth; }
    CPoint GetTextOffset() const { return m_ptTextOffset; }
    void SetTextOffset(CPoint offset) { m_ptTextOffset = offset; }
    // The colour of the separators and the titles.
    COLORREF GetColor() const { return m_crColor; }
    void SetColor(COLORREF color) { m_crColor = color; }

    // Implementation
  protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

  private:
    bool PaintsIntoLayer() const;

    bool m_bDrawingEnabled = false;
    CQNDCLayer* m_pLayer = nullptr;
    CQN_DIB m_picture;
    int m_nHorizontalOffset = 0;
    int m_nTotalWidth = 0;
    CPoint m_ptTextOffset{0, 0};
    COLORREF m_crColor = 0xFFFFFF;
};
