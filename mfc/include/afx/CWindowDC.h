// CWindowDC: the DC of a whole window (non-client area included), or of the screen for a null
// window, from GetWindowDC to ReleaseDC.
#pragma once

#include <afx/CDC.h>

class AFX_CORE_API CWindowDC : public CDC
{
    DECLARE_DYNAMIC(CWindowDC)

  public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

  protected:
    HWND m_hWnd;
};
