/*
 * Wraps an up-down control: both creation methods go through CreateCommonControl with the up-down
 * class, and the rest exchange UDM_ messages with the window. Range and position use the 32-bit
 * messages, so values are not limited to 16 bits.
 */
#include <windows.h>

#include <afxcmn.h>

#include "detail/AfxCommonControl.h"

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

CSpinButtonCtrl::CSpinButtonCtrl() = default;
CSpinButtonCtrl::~CSpinButtonCtrl() = default;

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return afx_detail::CreateCommonControl(this, ICC_UPDOWN_CLASS, UPDOWN_CLASSA, 0, dwStyle, rect, pParentWnd, nID);
}

BOOL CSpinButtonCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return afx_detail::CreateCommonControl(this, ICC_UPDOWN_CLASS, UPDOWN_CLASSA, dwExStyle, dwStyle, rect, pParentWnd,
                                           nID);
}

CWnd* CSpinButtonCtrl::GetBuddy() const
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(::SendMessageA(m_hWnd, UDM_GETBUDDY, 0, 0)));
}

// Returns the previous buddy, not the new one.
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(
        ::SendMessageA(m_hWnd, UDM_SETBUDDY, reinterpret_cast<WPARAM>(afx_detail::SafeHwnd(pWndBuddy)), 0)));
}

// The control writes both limits through the addresses carried in the message, so the references
// must stay valid during the call.
void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const
{
    ::SendMessageA(m_hWnd, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
}

void CSpinButtonCtrl::SetRange32(int nLower, int nUpper)
{
    ::SendMessageA(m_hWnd, UDM_SETRANGE32, WPARAM(nLower), LPARAM(nUpper));
}

// A position of 0 is ambiguous by itself; pass lpbError to learn whether the value was read
// successfully.
int CSpinButtonCtrl::GetPos32(LPBOOL lpbError) const
{
    return int(::SendMessageA(m_hWnd, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(lpbError)));
}

int CSpinButtonCtrl::SetPos32(int nPos)
{
    return int(::SendMessageA(m_hWnd, UDM_SETPOS32, 0, LPARAM(nPos)));
}
