#include <windows.h>

#include <afxdtctl.h>

#include "detail/AfxCommonControl.h"

IMPLEMENT_DYNAMIC(CMonthCalCtrl, CWnd)
IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

CMonthCalCtrl::CMonthCalCtrl() = default;
CMonthCalCtrl::~CMonthCalCtrl() = default;

BOOL CMonthCalCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return afx_detail::CreateCommonControl(this, ICC_DATE_CLASSES, MONTHCAL_CLASSA, 0, dwStyle, rect, pParentWnd, nID);
}

CDateTimeCtrl::CDateTimeCtrl() = default;
CDateTimeCtrl::~CDateTimeCtrl() = default;

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return afx_detail::CreateCommonControl(this, ICC_DATE_CLASSES, DATETIMEPICK_CLASSA, 0, dwStyle, rect, pParentWnd,
                                           nID);
}

BOOL CDateTimeCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return afx_detail::CreateCommonControl(this, ICC_DATE_CLASSES, DATETIMEPICK_CLASSA, dwExStyle, dwStyle, rect,
                                           pParentWnd, nID);
}

DWORD CDateTimeCtrl::GetTime(LPSYSTEMTIME pTimeDest) const
{
    return DWORD(::SendMessageA(m_hWnd, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(pTimeDest)));
}

BOOL CDateTimeCtrl::SetTime(LPSYSTEMTIME pTimeNew)
{
    const WPARAM wFlag = pTimeNew == nullptr ? GDT_NONE : GDT_VALID;
    return BOOL(::SendMessageA(m_hWnd, DTM_SETSYSTEMTIME, wFlag, reinterpret_cast<LPARAM>(pTimeNew)));
}

CMonthCalCtrl* CDateTimeCtrl::GetMonthCalCtrl() const
{
    return reinterpret_cast<CMonthCalCtrl*>(
        CWnd::FromHandle(reinterpret_cast<HWND>(::SendMessageA(m_hWnd, DTM_GETMONTHCAL, 0, 0))));
}
