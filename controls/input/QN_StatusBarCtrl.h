// CQN_StatusBarCtrl: the platform's status bar whose panes the library can draw in flat colours.
// With mode bit ModeDrawPanes the bar fills its background in its own colour and draws every pane
// that has a text: four nested frame colours, then the text inside the margins in the window's font.
// With the mode clear it is the plain platform control.
//
// Hosts fill it through the inline accessors below (the designer gives it no window). While the mode
// draws the panes, every pane given a text is marked owner-drawn, so that the platform asks DrawItem.
// Messages handled: WM_ERASEBKGND. Not exported from the library: the designer makes it, and the
// input tests compile its source in. Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxcmn.h>
#include <afxtempl.h>
#include <afxwin.h>

#include <vector>

#include "QNLifeToken.h"
#include "QN_ControlBase.h"

class CQN_Static;

class CQN_StatusBarCtrl : public CStatusBarCtrl, public CQN_ControlBase, public CQNLifeToken
{
    DECLARE_DYNAMIC(CQN_StatusBarCtrl)

  public:
    enum : DWORD
    {
        ModeDrawPanes = 0x2,
    };
    enum : int
    {
        FrameColorCount = 4
    };

    CQN_StatusBarCtrl();
    ~CQN_StatusBarCtrl() override;

    // Attributes
    DWORD GetMode() const { return m_dwMode; }
    // With ModeDrawPanes the panes that have a text become owner-drawn.
    void SetMode(DWORD mode)
    {
        m_dwMode = mode;
        static_cast<void>(MarkPanesOwnerDrawn()); // the host's own call
    }
    int GetPaneTextCount() const { return static_cast<int>(m_texts.size()); }
    CString GetPaneText(int pane) const
    {
        return pane >= 0 && pane < GetPaneTextCount() ? m_texts[static_cast<size_t>(pane)] : CString();
    }
    // Stores the text (the list grows to reach the pane) and hands it to the pane.
    void SetPaneText(int pane, const CString& text)
    {
        if (pane < 0 || pane > 255)
            return;
        if (pane >= GetPaneTextCount())
            m_texts.resize(static_cast<size_t>(pane) + 1);
        m_texts[static_cast<size_t>(pane)] = text;
        static_cast<void>(ApplyPaneText(pane)); // the host's own call
    }
    COLORREF GetBackgroundColor() const { return m_background; }
    void SetBackgroundColor(COLORREF color) { m_background = color; }
    COLORREF GetPaneTextColor() const { return m_textColor; }
    void SetPaneTextColor(COLORREF color) { m_textColor = color; }
    // Index 0 is the outermost frame.
    COLORREF GetFrameColor(int index) const { return index >= 0 && index < FrameColorCount ? m_frame[index] : 0; }
    void SetFrameColor(int index, COLORREF color)
    {
        if (index >= 0 && index < FrameColorCount)
            m_frame[index] = color;
    }
    CRect GetTextMargins() const { return m_rcMargins; }
    void SetTextMargins(const CRect& margins) { m_rcMargins = margins; }
    // The labels a designer may hand the bar; not owned.
    CTypedPtrArray<CPtrArray, CQN_Static*>& GetLabels() { return m_labels; }

    // Overrides
    // Draws a pane as the mode says; a pane without a text draws nothing.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

  protected:
    // Implementation
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

  private:
    // A pane's text handed to the platform's bar may be drawn at once, through the parent's
    // WM_DRAWITEM (the host's): both answer whether the caller may go on.
    CQNGoesOn MarkPanesOwnerDrawn();
    CQNGoesOn ApplyPaneText(int pane);

    DWORD m_dwMode = 0;
    CTypedPtrArray<CPtrArray, CQN_Static*> m_labels;
    std::vector<CString> m_texts;
    COLORREF m_background = 0x808080;
    COLORREF m_textColor = 0;
    COLORREF m_frame[FrameColorCount] = {0x000000, 0x404040, 0xFFFFFF, 0xC0C0C0};
    CRect m_rcMargins;
};
