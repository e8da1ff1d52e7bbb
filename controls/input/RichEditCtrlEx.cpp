/*
 * Ensures the module that registers the window class "RichEdit20A" is loaded before Create uses
 * that class; without it the window could not be made.
 */
#include <windows.h>

#include <afxcmn.h>

#include "RichEditCtrlEx.h"

#include "detail/QnSystemModule.h"

CRichEditCtrlEx::CRichEditCtrlEx() = default;
CRichEditCtrlEx::~CRichEditCtrlEx() = default;

bool CRichEditCtrlEx::LoadRichEdit20()
{
    if (!AfxInitRichEdit())
        return false;
    // The handle is shared by the whole process, so later calls reuse it; while it is null, each
    // call tries again.
    if (!g_afxRichEditStateEx.m_hInstRichEdit20)
        g_afxRichEditStateEx.m_hInstRichEdit20 = QnOSAL::detail::QnLoadSystemModule("RICHED20.DLL");
    return g_afxRichEditStateEx.m_hInstRichEdit20 != nullptr;
}

BOOL CRichEditCtrlEx::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!LoadRichEdit20())
        return FALSE;
    return CWnd::Create("RichEdit20A", nullptr, style, rect, parent, id);
}

LRESULT CRichEditCtrlEx::AutoURLDetect(BOOL enable)
{
    return ::SendMessageA(m_hWnd, EM_AUTOURLDETECT, WPARAM(enable), 0);
}
