// CQN_RichEditCtrlEx: a Rich Edit 2.0 field ("RichEdit20A") that is also a control of the library and
// can put skinned scroll bars in place of its native ones. Skinned dialogs make it from a dialog INI
// section through the designer, with CreateDefaultRichEdit and a tagsQNREInitProperties record.
//
// Owns: nothing but its window; the module comes from CRichEditCtrlEx.
// Messages: WM_NCCALCSIZE (records the frame's insets), the reflected EN_UPDATE and EN_REQUESTRESIZE
// (with QNRE_FLAG_USEQNSCROLLBARS: the size the content needs is kept). The parent receives both
// notifications as well, as it would from a plain rich edit.
// Notifications: none of its own.
// Thread: the user-interface thread only.
#pragma once
#include <windows.h>

#include <afxcmn.h>

#include "QNGUIExport.h"
#include "QNREInitProperties.h"
#include "QN_ControlBase.h"
#include "RichEditCtrlEx.h"

class QNGUI_API CQN_RichEditCtrlEx : public CRichEditCtrlEx, public CQN_ControlBase
{
    DECLARE_DYNAMIC(CQN_RichEditCtrlEx)

  public:
    CQN_RichEditCtrlEx();
    ~CQN_RichEditCtrlEx() override;

    // Operations
    // Applies the record in this order, each step by its option bit: subclass the parent's item or
    // create the window, move, background colour, Init. Answers 1, or 0 without parent or record or
    // when subclassing or creation failed; the steps after a failure are not done. The field is not
    // marked initialised (no OnControlInitialized).
    int CreateDefaultRichEdit(CWnd* parent, UINT id, tagsQNREInitProperties* record);
    // Stores the QNRE_FLAG_ word. With QNRE_FLAG_USEQNSCROLLBARS the frame is calculated again and
    // the field asks for EN_UPDATE and EN_REQUESTRESIZE. `reserved` is not read.
    void Init(DWORD flags, void* reserved);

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
    afx_msg BOOL OnReflectUpdate();
    afx_msg BOOL OnReflectRequestResize(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

  private:
    bool UsesSkinnedBars() const;

    DWORD m_dwFlags = QNRE_FLAG_NONE;
    CRect m_rcNonClientInsets;
    CRect m_rcRequestedContent;
};
