// CQN_RichEditCtrlEx: a Rich Edit 2.0 field ("RichEdit20A") that is also a control of the library and
// can put skinned scroll bars (CQN_ScrollBar) in place of its native ones. Skinned dialogs make it
// from a dialog INI section through the designer, with CreateDefaultRichEdit and a
// tagsQNREInitProperties record. The library does not export it: programs that use it directly
// compile its source in.
//
// Owns: its skinned bars (siblings on the parent, laid along the window's bottom and right; their
// scroll messages come to the field); the module comes from CRichEditCtrlEx.
// Messages (with QNRE_FLAG_USEQNSCROLLBARS): WM_NCCALCSIZE (the bars are laid into the frame and the
// text area ends where they start; the frame's insets are recorded), WM_SIZE (the window region
// cuts the native bars off again), the reflected EN_UPDATE (the bars take the native range, page
// and position; with QNRE_FLAG_HIDE_FITTING_SCROLLBARS they show only while the text does not fit)
// and EN_REQUESTRESIZE (the size the content needs is kept). The parent receives both
// notifications as well, as it would from a plain rich edit.
// Notifications: none of its own.
// Thread: the user-interface thread only.
#pragma once
#include <windows.h>

#include <afxcmn.h>

#include <memory>

#include "QNLifeToken.h"
#include "QNREInitProperties.h"
#include "QN_ControlBase.h"
#include "RichEditCtrlEx.h"

class CQN_ScrollBar;

class CQN_RichEditCtrlEx : public CRichEditCtrlEx, public CQN_ControlBase, public CQNLifeToken
{
    DECLARE_DYNAMIC(CQN_RichEditCtrlEx)

  public:
    CQN_RichEditCtrlEx();
    ~CQN_RichEditCtrlEx() override;

    // Operations
    // Applies the record in this order, each step by its option bit: subclass the parent's item or
    // create the window, move, background colour, Init, the skinned bars. Answers 1, or 0 without
    // parent or record, when subclassing or creation failed, or when a bar's listeners took the
    // field away; the steps after a failure are not done. With QNRE_OPT_CREATEQNSCROLLBARS a bar is made in the strip beside the text area with
    // the parent's first free id, sending line and page codes; otherwise its record makes it as it
    // stands, with the record's id. A bar without a record is a plain native one in that strip. The
    // field is not marked initialised (no OnControlInitialized).
    int CreateDefaultRichEdit(CWnd* parent, UINT id, tagsQNREInitProperties* record);
    // Stores the QNRE_FLAG_ word. With QNRE_FLAG_USEQNSCROLLBARS the frame is calculated again, the
    // window is cut to its text area and the left and top frame, existing skinned bars are deleted,
    // and the field asks for EN_UPDATE and EN_REQUESTRESIZE. `reserved` is not read.
    void Init(DWORD flags, void* reserved);
    // Makes the horizontal (bar 0) or vertical (bar 1) skinned bar on the parent: from the record,
    // or without one as a native bar (style plus WS_CHILD | WS_VISIBLE, upright for bar 1) in the
    // strip beside the text area, initialised with the flags plus QNSB_FLAG_NOINTERNALUPDATE. The
    // bar's scroll messages come to the field. Nothing without QNRE_FLAG_USEQNSCROLLBARS, a parent,
    // or for another bar.
    void CreateScrollBar(int bar, UINT id, DWORD style, DWORD flags, tagsQNSBInitProperties* record);
    // The skinned bar (0 horizontal, 1 vertical), or null.
    CQN_ScrollBar* GetQNScrollBar(int bar) const;

    // Attributes
    DWORD GetRichEditFlags() const;
    // Widths between the window rectangle and the client area (left, top, right, bottom), as the
    // last frame calculation left them.
    CRect GetNonClientInsets() const;
    // The size the text needs, from the last EN_REQUESTRESIZE (with QNRE_FLAG_USEQNSCROLLBARS).
    CRect GetRequestedContent() const;

    // Implementation
  protected:
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnReflectUpdate();
    afx_msg BOOL OnReflectRequestResize(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

  private:
    bool UsesSkinnedBars() const;
    // Cuts the window to its text area plus the left and top frame.
    void ClipToTextArea();
    // The strip beside the text area (parent coordinates): below it for bar 0, right of it for 1.
    CRect BarStrip(int bar) const;
    // CreateScrollBar's work: the bar's making and the frame calculated again reach listeners that
    // may be the host's; answers whether the caller may go on.
    CQNGoesOn MakeScrollBar(int bar, UINT id, DWORD style, DWORD flags, tagsQNSBInitProperties* record);

    DWORD m_dwFlags = QNRE_FLAG_NONE;
    std::unique_ptr<CQN_ScrollBar> m_pScrollBarH;
    std::unique_ptr<CQN_ScrollBar> m_pScrollBarV;
    CRect m_rcNonClientInsets;
    CRect m_rcRequestedContent;
};
