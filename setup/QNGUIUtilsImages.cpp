// The utilities of CQNGUIUtils that look at images: placement checks and the desktop debug drawing.
#include <windows.h>

#include <afxwin.h>

#include "QNGUIUtils.h"
#include "QN_DIB.h"

bool CQNGUIUtils::VerifyPlacement(const CQN_DIB* image, CRect* placement)
{
    // An inverted rectangle counts as empty.
    if (!image || !placement || placement->right <= placement->left || placement->bottom <= placement->top)
        return false;
    return placement->left >= 0 && placement->top >= 0 && placement->right <= image->GetWidth() &&
           placement->bottom <= image->GetHeight();
}

bool CQNGUIUtils::SafeSetPlacement(CRect& target, const CQN_DIB* image, const CRect* source)
{
    CRect candidate = source ? *source : target;
    if (!image || !VerifyPlacement(image, &candidate))
        return false;
    target = candidate;
    return true;
}

bool CQNGUIUtils::DrawGraphicToDesktop(CQN_DIB& image)
{
    CWindowDC screen(nullptr);
    if (!screen.GetSafeHdc())
        return false;
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    image.Draw(&screen, 10, screenHeight - image.GetHeight() - 20, SRCCOPY, 255);
    return true;
}
