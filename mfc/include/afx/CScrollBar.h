// CScrollBar: a scroll bar control ("SCROLLBAR"). Its members are the SB_CTL forms of CWnd's
// scrolling members; like those they are not virtual, and library classes hide them with their
// own. Holds no data of its own, so a CWnd temporary of a scroll bar may be cast to it (the
// scroll handlers' CScrollBar* is such a temporary for a bar without an object).
#pragma once

#include <afx/CWnd.h>

class AFX_CORE_API CScrollBar : public CWnd
{
    DECLARE_DYNAMIC(CScrollBar)

  public:
    // Construction
    CScrollBar();
    ~CScrollBar() override;
    using CWnd::Create;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Attributes
    int GetScrollPos() const;
    // Answers the previous position.
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
    void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const;
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void ShowScrollBar(BOOL bShow = TRUE);
    BOOL EnableScrollBar(UINT nArrowFlags = ESB_ENABLE_BOTH);
    // Sets cbSize itself.
    BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    // Sets cbSize and fMask (nMask) itself.
    BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    // The largest position the thumb can reach: the maximum less the page size plus one.
    int GetScrollLimit();
};
