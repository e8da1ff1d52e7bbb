/*
 * Sends one opacity and a colour key to user32's layered-window call. The opacity is remembered
 * only when the call was made, while SetColorKey merely stores a key for a later call.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_ConstantAlphaWindow.h"

CQN_ConstantAlphaWindow::CQN_ConstantAlphaWindow(CWnd* insertAfter) : CQN_LayeredWindow(insertAfter) {}

void CQN_ConstantAlphaWindow::SetAlpha(short alpha)
{
    ApplyLayeredAttributes(alpha, m_crColorKey);
}

short CQN_ConstantAlphaWindow::GetAlpha()
{
    return m_nAlpha;
}

void CQN_ConstantAlphaWindow::SetColorKey(unsigned long key)
{
    m_crColorKey = key;
}

unsigned long CQN_ConstantAlphaWindow::GetColorKey()
{
    return m_crColorKey;
}

bool CQN_ConstantAlphaWindow::ApplyLayeredAttributes(short alpha, COLORREF key)
{
    if (!m_bLayeringSupported || !IsUser32Loaded() || !m_pfnSetLayeredWindowAttributes || !GetSafeHwnd())
        return false;
    // Only the low byte counts: 256 becomes 0, and 300 becomes 44.
    m_pfnSetLayeredWindowAttributes(GetSafeHwnd(), key, BYTE(alpha & 0xFF), LWA_COLORKEY | LWA_ALPHA);
    m_nAlpha = BYTE(alpha & 0xFF);
    m_crColorKey = key;
    return true;
}
