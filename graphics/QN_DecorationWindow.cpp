/*
 * Paints the overlay's single colour when the background is erased and lets mouse input through
 * where layering is supported.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_DecorationWindow.h"

BEGIN_MESSAGE_MAP(CQN_DecorationWindow, CQN_ConstantAlphaWindow)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CQN_DecorationWindow::CQN_DecorationWindow(CWnd* insertAfter)
    : CQN_ConstantAlphaWindow(insertAfter),
      Color(&m_pDecorationSelf, &CQN_DecorationWindow::GetColor, &CQN_DecorationWindow::SetColor)
{
    m_pDecorationSelf = this;
    if (m_bLayeringSupported)
        ModifyStyleEx(0, WS_EX_TRANSPARENT);
}

void CQN_DecorationWindow::SetColor(RGBAColor<short> color)
{
    m_color = color;
    // The TRUE asks for a background erase, which is where the new colour gets painted.
    if (GetSafeHwnd())
        InvalidateRect(nullptr, TRUE);
}

RGBAColor<short> CQN_DecorationWindow::GetColor()
{
    return m_color;
}

BOOL CQN_DecorationWindow::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, COLORREF(m_color));
    // Tells Windows the background is done.
    return TRUE;
}
