// CHeadCtrlEx: the tree list's column header (window id 1005), the implementation of CHeadCtrlBase.
// It owns its font and a copy of its skin picture. It paints only through its parent: WM_PAINT
// invalidates its rectangle in the parent, which draws it with DrawHeader.
//
// Messages: WM_PAINT, WM_ERASEBKGND, WM_MOUSEMOVE, WM_LBUTTONDOWN/UP (hot and pressed columns),
// WM_KEYDOWN (also sent to the parent), WM_RBUTTONUP (sent to the parent instead), HDM_INSERTITEM
// and HDM_DELETEITEM (column records and listeners); reflected HDN_BEGINDRAG, HDN_ENDDRAG,
// HDN_BEGINTRACK, HDN_TRACK and HDN_ITEMCHANGED, in their A and W forms.
// Dragging: the platform's own reordering is always refused and the order is set here, so that
// immovable columns keep their display positions (the platform header would move them).
// Listeners: IQNHeadCtrlListener (QNHeadCtrlBase.h). The platform's header reports a click, a
// column dragged to a new place and a width change from inside its own handling of a message and goes
// on with its own state afterwards; the parent and the listeners hear of them once that message is
// handled (still within it), so that a host may destroy the header there.
// Thread: the user-interface thread only.
#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "QNHeadCtrlBase.h"
#include "QNLifeToken.h"

class QNGUI_API CHeadCtrlEx : public CHeadCtrlBase, public CQNLifeToken
{
  public:
    CHeadCtrlEx();
    ~CHeadCtrlEx() override;

    // Overrides: CHeadCtrlBase
    void DrawItem(LPDRAWITEMSTRUCT draw) override;
    void LoadSkinBitmap(UINT bitmapId, int leftWidth, int rightWidth, int rows) override;
    void SetSkinBitmap(const BITMAPINFO* info, const void* bits, int leftWidth, int rightWidth, int rows) override;
    void SetColumnState(int column, UINT state, int stateForAll) override;
    void SetTextFormat(UINT format) override;
    UINT GetTextFormat() override;
    void SetTextShadow(int shadow) override;
    void SetShadowColor(COLORREF color) override;
    COLORREF GetShadowColor() override;
    void SetFillRemainder(int fill) override;
    void SetHotImageRow(int row) override;
    void SetPressedImageRow(int row) override;
    int SetColumnWidthLimits(int column, int minimum, int maximum) override;
    int GetColumnMinWidth(int column) override;
    int GetColumnMaxWidth(int column) override;
    int SetColumnMovable(int column, int movable) override;
    int IsColumnMovable(int column) override;
    void DrawHeader(CDC* dc, POINT offset) override;
    BOOL InvalidateInParent() override;
    void DrawColumnBackground(CDC* dc, const RECT& rect, int row) override;

    // Operations
    // Takes ownership of the font; 0 for null.
    int SetHeaderFont(CFont* font);
    // The sum of the column widths, cached until a column is inserted, deleted or changed.
    int GetTotalWidth();
    void SetTextColor(COLORREF color) { m_crText = color; }
    COLORREF GetTextColor() const { return m_crText; }
    void SetLineColors(COLORREF divider, COLORREF bottom)
    {
        m_crDivider = divider;
        m_crBottomLine = bottom;
    }
    COLORREF GetDividerColor() const { return m_crDivider; }
    int GetTextShadow() const { return m_bShadow; }
    void SetSpareValue(int value) { m_nSpareValue = value; }
    int GetSpareValue() const { return m_nSpareValue; }
    bool IsBuiltInLook() const { return m_bBuiltInLook != 0; }
    // The display order after a movable column is dragged to a position: immovable columns keep
    // their positions, the movable ones between shift towards the old position. Pure.
    static std::vector<int> ReorderKeepingImmovable(const std::vector<int>& order, const std::vector<int>& movable,
                                                    int from, int to);
    // The font the tree list gives a header it creates.
    static std::unique_ptr<CFont> MakeDefaultFont();

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg LRESULT OnInsertItem(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDeleteItem(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnBeginDrag(NMHDR* header, LRESULT* result);
    afx_msg BOOL OnEndDrag(NMHDR* header, LRESULT* result);
    afx_msg BOOL OnBeginTrack(NMHDR* header, LRESULT* result);
    afx_msg BOOL OnTrack(NMHDR* header, LRESULT* result);
    afx_msg BOOL OnItemChanged(NMHDR* header, LRESULT* result);
    afx_msg BOOL OnItemClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

  private:
    struct SColumn
    {
        int movable;
        int minimum;
        int maximum;
    };
    const SColumn* Column(int column) const;
    // A width outside its column's limits is set back into them.
    void ClampWidth(int column);
    void StaleTotal() { m_nTotalWidth = -1; }

    std::unique_ptr<CFont> m_pFont;
    CBitmap m_skin; // 24-bit copy, top row first
    int m_nSkinWidth;
    int m_nSkinHeight;
    int m_nLeftWidth;
    int m_nRightWidth;
    int m_nRows;
    std::vector<UINT> m_states;
    UINT m_uTextFormat;
    int m_bFillRemainder;
    int m_bBuiltInLook;
    int m_nHotColumn;
    int m_nHotRow;
    int m_nPressedColumn;
    int m_nPressedRow;
    // What the platform reported while it handled a message: a click for the parent, or a column
    // change for the listeners; told in order once the outermost message is handled (WindowProc).
    struct SHeldNotice
    {
        bool click;
        NMHEADERA header; // the click as the platform sent it, without its item record
        int column;
        int button;
    };
    CQNGoesOn TellHeldNotices();
    int m_nHandling = 0; // messages of this window being handled, nested
    std::vector<SHeldNotice> m_heldNotices;
    int m_nTotalWidth;
    COLORREF m_crDivider;
    COLORREF m_crBottomLine;
    COLORREF m_crText;
    COLORREF m_crShadow;
    int m_bShadow;
    int m_nSpareValue;
    std::vector<SColumn> m_columns;
};
