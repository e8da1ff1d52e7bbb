// CPaintDC: the DC of a WM_PAINT handler, from BeginPaint to EndPaint.
#pragma once

#include <afx/CDC.h>

class AFX_CORE_API CPaintDC : public CDC
{
    DECLARE_DYNAMIC(CPaintDC)

  public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    // Attributes
    PAINTSTRUCT m_ps;

  protected:
    HWND m_hWnd;
};
