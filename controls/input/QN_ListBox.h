// CQN_ListBox: an owner-drawn list box with its own text and selection colours, font and item
// height, skinned scroll bars (CQN_ScrollBar) beside it in place of the native ones, and the widest
// item text's width kept for its horizontal extent. Skinned dialogs make it from a dialog INI
// section through the designer, with CreateDefaultListBox and a tagsQNLInitProperties record. The
// library does not export it: programs that use it directly compile its source in.
//
// Owns: its font, background brush and skinned bars (siblings on the parent; their scroll messages
// come to the list box, whose own handling scrolls to the position they carry).
// Messages: WM_ERASEBKGND (fills with the background colour, bars in step), WM_NCCALCSIZE (with
// QNL_FLG_QN_VSCROLLBAR no frame and no native bars), WM_SIZE and WM_MOVE (the bars follow), the reflected
// WM_CTLCOLOR, WM_DESTROY (the bars' windows go with the list's), the reflected LBN_SELCHANGE (kept
// from the parent with QNL_FLG_REFLECT_TO_PARENT), the string messages that change the items or the font
// and the files LB_DIR and LB_ADDFILE add (to keep the widest width), and the item, selection and
// scrolling changes, which answer LB_ERR for a list box that went inside.
// Notifications: the parent gets a standard list box's, and is asked for colours and drawing
// (WM_CTLCOLORLISTBOX, WM_DRAWITEM) inside a change of the selection. The bars' children tell their property listeners as the bars
// follow the list; a host that takes the list box away there ends the handler.
// Thread: the user-interface thread only.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <memory>

#include "QNLInitProperties.h"
#include "QNLifeToken.h"

class CQN_ScrollBar;

class CQN_ListBox : public CListBox, public CQNLifeToken
{
    DECLARE_DYNAMIC(CQN_ListBox)

  public:
    CQN_ListBox();
    ~CQN_ListBox() override;

    // Operations
    // Applies the record in this order, each step by its option bit: subclass the parent's item or
    // create the window, flags, move, colours, font, item height, flat native bars, skinned bars.
    // Answers 1, or 0 without parent or record or when subclassing, creation or a skinned bar
    // failed; the steps before a failure stay in effect.
    int CreateDefaultListBox(CWnd* parent, int id, tagsQNLInitProperties* record);
    // Makes the item font from the description (passed through the locale hook first); false when
    // it cannot be made, and the old font stays.
    bool CreateListFont(LOGFONTA* font);
    // Switches the window to flat native bars and disables the ones the flags replace; false
    // without a window.
    bool InitFlatScrollBars();
    // Makes the skinned bar of that direction from a copy of the record, with the parent's first
    // free id, to the right of the list (as high as the list and as wide as the list plus 10; a bar
    // with child controls shows them at their skins' sizes) or below it (15 high). True at once when
    // the flags name no such bar (with or without a record); false without parent or record or when
    // the bar cannot be made.
    bool CreateScrollBar(bool vertical, const tagsQNSBInitProperties* source);
    // Brings the skinned bars in step with the list and sets the horizontal extent to the widest
    // item text (QNL_FLG_QN_HSCROLLBAR).
    void UpdateScrollBars();
    // The widest item text in the item font, in pixels; 0 without window or items. Kept between
    // calls: added items widen it (files LB_DIR and LB_ADDFILE add too), removals and font changes
    // measure again when next asked.
    int GetMaxTextWidth();

    // Attributes
    // The skinned bar of that direction; null while there is none.
    CQN_ScrollBar* GetQNScrollBar(bool vertical) const;
    DWORD GetListFlags() const;
    COLORREF GetTextColor() const;
    COLORREF GetBackgroundColor() const;
    COLORREF GetSelectedTextColor() const;
    COLORREF GetSelectedBackgroundColor() const;
    // The item font; the window's font when none was made.
    HFONT GetListFont() const;

    // What UpdateScrollBars gives the vertical bar: range 0 ... count - 1, a page of the client
    // height in items (an item height below 1 counts as 1; 1 for an empty list), the top index.
    SCROLLINFO CalcVerticalBarInfo() const;
    // What it gives the horizontal bar: range 0 ... the horizontal extent, a page of the client
    // width, the horizontal bar's position (0 without that bar).
    SCROLLINFO CalcHorizontalBarInfo() const;

    // Overrides
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // Implementation
  protected:
    void PreSubclassWindow() override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnDestroy();
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg BOOL OnReflectSelChange();
    afx_msg LRESULT OnAddString(WPARAM wParam, LPARAM lParam);
    // LB_DIR and LB_ADDFILE: the platform's default processing adds their items without LB_ADDSTRING.
    afx_msg LRESULT OnAddFiles(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRemoveStrings(WPARAM wParam, LPARAM lParam);
    // The changes of items, selection and scrolling whose default processing draws or moves: what the
    // platform answers, or LB_ERR when the host took the list box away inside.
    afx_msg LRESULT OnRedrawingChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    int MeasureText(const char* text) const;
    // The list's window rectangle in its parent's client coordinates.
    CRect RectInParent() const;
    // A skinned bar's place beside the list's rectangle (both in the parent's client coordinates).
    static CRect BarRect(bool vertical, const CRect& list);
    // Moving a bar moves its children and new scroll information reaches its fader: their property
    // listeners may be the host's. Both answer whether the caller may go on.
    CQNGoesOn PlaceScrollBars();
    CQNGoesOn BringScrollBarsInStep();
    // CreateScrollBar's work: the bar's making reaches its children's listeners, which may be the
    // host's. `made` says whether the bar stands (or none was asked for).
    CQNGoesOn MakeScrollBar(bool vertical, const tagsQNSBInitProperties* source, bool& made);
    const CBrush& BackgroundBrush();

    COLORREF m_crText = 0x000000;
    COLORREF m_crBackground = 0xFFFFFF;
    COLORREF m_crSelectedText;
    COLORREF m_crSelectedBackground;
    CBrush m_brBackground;
    CFont m_font;
    std::unique_ptr<CQN_ScrollBar> m_pScrollBarV;
    std::unique_ptr<CQN_ScrollBar> m_pScrollBarH;
    DWORD m_dwFlags = QNL_FLG_NONE;
    // The widest item text; measured again when not valid.
    int m_nMaxTextWidth = 0;
    bool m_bMaxTextWidthValid = false;
};
