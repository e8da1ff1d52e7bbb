#include <windows.h>

#include <afxcmn.h>

#include "QN_RichEditCtrlEx.h"

#include "QNControlCreation.h"

IMPLEMENT_DYNAMIC(CQN_RichEditCtrlEx, CRichEditCtrlEx)

BEGIN_MESSAGE_MAP(CQN_RichEditCtrlEx, CRichEditCtrlEx)
    ON_WM_NCCALCSIZE()
    ON_CONTROL_REFLECT_EX(EN_UPDATE, OnReflectUpdate)
    ON_NOTIFY_REFLECT_EX(EN_REQUESTRESIZE, OnReflectRequestResize)
END_MESSAGE_MAP()

CQN_RichEditCtrlEx::CQN_RichEditCtrlEx() = default;
CQN_RichEditCtrlEx::~CQN_RichEditCtrlEx() = default;

int CQN_RichEditCtrlEx::CreateDefaultRichEdit(CWnd* parent, UINT id, tagsQNREInitProperties* record)
{
    if (!parent || !record)
        return 0;
    const DWORD options = record->options;
    // The creation step makes the window by its class name, so the modules must be there first.
    const bool creates = (options & QNRE_OPT_SUBCLASS) == 0 && (options & QNRE_OPT_CREATE) != 0;
    if (creates && !LoadRichEdit20())
        return 0;
    if (!QNGUI_ApplyCreationSteps(this, parent, id, options, record->style, record->rect, 0, qngui::creation::RichEdit,
                                  "RichEdit20A"))
        return 0;
    if ((options & QNRE_OPT_BACKGROUNDCOLOR) != 0 && m_hWnd)
        SetBackgroundColor(FALSE, record->backgroundColor);
    if ((options & QNRE_OPT_INIT) != 0)
        Init(record->flags, record->reserved);
    return 1;
}

void CQN_RichEditCtrlEx::Init(DWORD flags, void* /*reserved*/)
{
    m_dwFlags = flags;
    if (!UsesSkinnedBars() || !m_hWnd)
        return;
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    SetEventMask(GetEventMask() | ENM_UPDATE | ENM_REQUESTRESIZE);
}

DWORD CQN_RichEditCtrlEx::GetRichEditFlags() const
{
    return m_dwFlags;
}

CRect CQN_RichEditCtrlEx::GetNonClientInsets() const
{
    return m_rcNonClientInsets;
}

CRect CQN_RichEditCtrlEx::GetRequestedContent() const
{
    return m_rcRequestedContent;
}

bool CQN_RichEditCtrlEx::UsesSkinnedBars() const
{
    return (m_dwFlags & QNRE_FLAG_USEQNSCROLLBARS) != 0;
}

void CQN_RichEditCtrlEx::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    const CRect window(lpncsp->rgrc[0]);
    CRichEditCtrlEx::OnNcCalcSize(bCalcValidRects, lpncsp);
    const CRect client(lpncsp->rgrc[0]);
    m_rcNonClientInsets.SetRect(client.left - window.left, client.top - window.top, window.right - client.right,
                                window.bottom - client.bottom);
}

BOOL CQN_RichEditCtrlEx::OnReflectUpdate()
{
    return FALSE;
}

BOOL CQN_RichEditCtrlEx::OnReflectRequestResize(NMHDR* header, LRESULT* /*result*/)
{
    if (UsesSkinnedBars() && header)
        m_rcRequestedContent = reinterpret_cast<REQRESIZE*>(header)->rc;
    return FALSE;
}
