// CClientDC: the DC of a window's client area, or of the screen for a null window, from GetDC to
// ReleaseDC.
#pragma once

#include <afx/CDC.h>

class AFX_CORE_API CClientDC : public CDC
{
    DECLARE_DYNAMIC(CClientDC)

  public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

  protected:
    HWND m_hWnd;
};
