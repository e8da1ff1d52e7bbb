// CQN_ListCtrl: an owner-drawn report list whose rows are painted into an off-screen layer over a
// background picture, with a header (CQN_HeaderCtrl) that paints its titles into the same layer.
// The list never copies the layer to the screen: it tells its listeners (CQN_ListCtrlListener) each
// time the layer has new content, and a listener puts it on screen. Two skinned bars
// (CQN_ScrollBar) may take over from the native ones: the list keeps their range, position and
// visibility in step with its own scroll state and moves aside for the vertical bar. The library
// does not export it: programs that use it directly compile its source in.
//
// Setting up: construct, attach a report-style list view window (LVS_REPORT | LVS_OWNERDRAWFIXED) by
// creating or subclassing it, initialise the layer (GetLayer), set the configuration below, attach
// the header (AttachHeader) and give it the layer, then enable drawing.
//
// Owns: its layer, row font, background picture, the embedded header object, and the skinned bars
// unless the flags say otherwise.
// Messages: WM_NCCALCSIZE (no frame and no native bar ever takes room), WM_PAINT (one repaint of
// the visible rows per paint pass), WM_MOUSEWHEEL, WM_KEYDOWN, WM_ERASEBKGND (the picture into the
// layer with QNLC_FLAG_CUSTOMDRAW), WM_VSCROLL and WM_HSCROLL (only the codes that carry a position,
// SB_THUMBPOSITION and SB_THUMBTRACK, move the list: line and page codes are ignored, since the
// skinned bars send them after they have moved their own thumbs and sent the position; so the bars
// must move their own thumbs, without QNSB_FLAG_NOINTERNALUPDATE), the reflected NM_CUSTOMDRAW,
// LVN_INSERTITEM, LVN_DELETEITEM, LVN_DELETEALLITEMS and NM_CLICK (which the parent still gets).
// Notifications: qnlcLayerUpdated at the end of every repaint pass, whenever a page of rows has been
// painted, after a horizontal scroll and when an empty list is erased. A listener may delete the list
// or destroy its window in its answer: the list then stops the repaint or input that notified.
// Thread: the user-interface thread only.
#pragma once
#include <windows.h>

#include <afxcmn.h>

#include "QNDCLayer.h"
#include "QNLifeToken.h"
#include "QN_DIB.h"
#include "QN_HeaderCtrl.h"
#include "QN_ListCtrlListenerAccu.h"

// Flags of CQN_ListCtrl::SetListFlags.
constexpr DWORD QNLC_FLAG_CUSTOMDRAW = 0x1;     // custom-draw colours and the picture background
constexpr DWORD QNLC_FLAG_VBAR_NOT_OWNED = 0x2; // the vertical bar is not deleted with the list
constexpr DWORD QNLC_FLAG_HBAR_NOT_OWNED = 0x4; // the horizontal bar is not deleted with the list

class CQN_ScrollBar;

class CQN_ListCtrl : public CListCtrl, public CQN_ListCtrlListenerAccu, public CQNLifeToken
{
    DECLARE_DYNAMIC(CQN_ListCtrl)

  public:
    CQN_ListCtrl();
    ~CQN_ListCtrl() override;

    // Operations
    // Repaints the rows from the top row to the one below the last whole one (or the last row).
    // Answers whether the caller may go on: false when a listener deleted the list or destroyed its
    // window meanwhile.
    CQNGoesOn RedrawVisibleRows();
    // Repaints rows first ... last into the layer, redraws the header, and tells the listeners; answers
    // as above.
    CQNGoesOn RedrawRows(int first, int last);
    // Brings the skinned bars in step with the list's own scroll state (line steps of a row, range,
    // page and position) and makes room for the vertical bar; force also when synchronisation is
    // off. With both bars the horizontal one is hidden. Rows that do not fit, with both bars there,
    // put the list in its home rectangle less the vertical bar's width and the bar beside it,
    // shown; rows that fit put the list at home and hide the vertical bar. The bars and the moves
    // reach their listeners and the parent: answers whether the caller may go on.
    CQNGoesOn SyncScrollBars(bool force);
    // Deletes every row. The notices of it repaint the emptied list, which tells the listeners, and reach
    // the parent: FALSE also when one of them deleted the list or destroyed its window.
    BOOL DeleteAllItems();
    // Subclasses the list view's header window with the embedded header object; false without a
    // list window or header window, or when the header is attached already.
    bool AttachHeader();

    // Attributes: configuration, set by the owner before use
    CQN_HeaderCtrl& GetQNHeader() { return m_header; }
    CQNDCLayer& GetLayer() { return m_layer; }
    CQN_DIB& GetPicture() { return m_picture; }
    CFont& GetRowFont() { return m_rowFont; }
    // Rows are painted only while enabled; the layer must be initialised first.
    bool GetDrawingEnabled() const { return m_bDrawingEnabled; }
    void SetDrawingEnabled(bool enabled) { m_bDrawingEnabled = enabled; }
    DWORD GetListFlags() const { return m_dwFlags; }
    void SetListFlags(DWORD flags) { m_dwFlags = flags; }
    // The header takes part in layout, scrolling and repainting (when it has a window too).
    bool GetHeaderInUse() const { return m_bHeaderInUse; }
    void SetHeaderInUse(bool inUse) { m_bHeaderInUse = inUse; }
    // Vertical bar positions count pixels instead of rows.
    bool GetVerticalStepsInPixels() const { return m_bVerticalStepsInPixels; }
    void SetVerticalStepsInPixels(bool pixels) { m_bVerticalStepsInPixels = pixels; }
    // The list's place (parent coordinates) while no vertical bar is shown; empty: never moved.
    CRect GetHomeRect() const { return m_rcHome; }
    void SetHomeRect(const CRect& rect) { m_rcHome = rect; }
    // The shift of every row text.
    CPoint GetTextOffset() const { return m_ptTextOffset; }
    void SetTextOffset(CPoint offset) { m_ptTextOffset = offset; }
    // Colours of selected rows under custom draw.
    COLORREF GetSelectedTextColor() const { return m_crSelectedText; }
    void SetSelectedTextColor(COLORREF color) { m_crSelectedText = color; }
    COLORREF GetSelectedBackgroundColor() const { return m_crSelectedBackground; }
    void SetSelectedBackgroundColor(COLORREF color) { m_crSelectedBackground = color; }
    // Fill and text colour of the highlighted row's cells in the layer.
    COLORREF GetHighlightFillColor() const { return m_crHighlightFill; }
    void SetHighlightFillColor(COLORREF color) { m_crHighlightFill = color; }
    COLORREF GetHighlightTextColor() const { return m_crHighlightText; }
    void SetHighlightTextColor(COLORREF color) { m_crHighlightText = color; }
    // The skinned bars, null for none. The list becomes the owner of their scroll messages (when
    // both have windows); it deletes them unless QNLC_FLAG_VBAR_NOT_OWNED / _HBAR_NOT_OWNED is set.
    // A bar set in place of another is deleted by the same rule.
    CQN_ScrollBar* GetVerticalBar() const { return m_pScrollBarV; }
    void SetVerticalBar(CQN_ScrollBar* bar);
    CQN_ScrollBar* GetHorizontalBar() const { return m_pScrollBarH; }
    void SetHorizontalBar(CQN_ScrollBar* bar);
    bool GetSynchronisationOff() const { return m_bSynchronisationOff; }
    void SetSynchronisationOff(bool off) { m_bSynchronisationOff = off; }

    // Attributes: state
    // The row last painted with the highlight, -1 for none.
    int GetHighlightedRow() const { return m_nHighlightedRow; }
    int GetVerticalPosition() const { return m_nVerticalPosition; }
    int GetHorizontalPosition() const { return m_nHorizontalPosition; }

    // The colour of unselected row texts.
    static constexpr COLORREF kRowTextColor = 0x8B7D71;

    // Overrides
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // Implementation
  protected:
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnPaint();
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnCustomDraw(NMHDR* header, LRESULT* result);
    afx_msg void OnItemsChanged(NMHDR* header, LRESULT* result);
    // A row inserted or deleted above the highlighted one moves it: the index follows its row.
    afx_msg void OnItemInserted(NMHDR* header, LRESULT* result);
    afx_msg void OnItemDeleted(NMHDR* header, LRESULT* result);
    afx_msg void OnAllItemsDeleted(NMHDR* header, LRESULT* result);
    afx_msg BOOL OnClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

  private:
    bool HeaderTakesPart() const;
    int HeaderHeight() const;
    using LifeWatch = CQNLifeToken::Watch;
    // Tells the listeners; answers whether the caller may go on.
    CQNGoesOn NotifyLayer();
    // Redraws the window at once; its paint tells the listeners: answers whether the caller may go on.
    CQNGoesOn RedrawNow(CWnd& window);
    // The scroll bars and the rows after rows came or went; answers whether the caller may go on.
    CQNGoesOn ItemsChanged();
    // Paints the row's cells into the layer; the texts may come from the parent: answers whether the
    // caller may go on.
    CQNGoesOn PaintRow(CDC& dc, int row);
    void ReplaceBar(CQN_ScrollBar*& bar, CQN_ScrollBar* replacement, DWORD notOwnedFlag);

    CQN_HeaderCtrl m_header;
    COLORREF m_crSelectedText = 0xE5E5E5;
    COLORREF m_crSelectedBackground = 0xA57B73;
    CQN_ScrollBar* m_pScrollBarV = nullptr;
    CQN_ScrollBar* m_pScrollBarH = nullptr;
    CQN_DIB m_picture;
    bool m_bDrawingEnabled = false;
    int m_nHighlightedRow = -1;
    int m_nRowsPainted = 0;
    int m_nVerticalPosition = 0;
    int m_nHorizontalPosition = 0;
    int m_nLastSelectedRow = -1;
    CFont m_rowFont;
    CQNDCLayer m_layer;
    CRect m_rcHome;
    CPoint m_ptTextOffset{0, 0};
    COLORREF m_crHighlightFill = 0xFFFFFF;
    COLORREF m_crHighlightText = 0x000000;
    bool m_bSwallowNextVScroll = false;
    bool m_bSynchronising = false;
    bool m_bRepainting = false;
    bool m_bSynchronisationOff = false;
    DWORD m_dwFlags = 0;
    bool m_bHeaderInUse = false;
    bool m_bVerticalStepsInPixels = false;
    // One repaint of the visible rows serves every row the platform asks for in one paint pass.
    bool m_bInPaintPass = false;
    bool m_bPassRepainted = false;

    // Carried from an item's pre-paint to its post-paint stage; one for all report lists.
    static bool s_bCustomDrawSelected;
};
