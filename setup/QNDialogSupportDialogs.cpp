#include <windows.h>

#include <afxwin.h>

#include "QNDialogSupport.h"

namespace
{
// Base units of the standard dialog font (6 x 13) applied to the probe rectangle below.
const LONG kProbe = 10000;
const double kStandardRight = 15000.0;
const double kStandardBottom = 16250.0;

LONG Scale(LONG value, double factor)
{
    return static_cast<LONG>(value * factor);
}

CRect Scale(const CRect& rect, double sx, double sy)
{
    return CRect(Scale(rect.left, sx), Scale(rect.top, sy), Scale(rect.right, sx), Scale(rect.bottom, sy));
}
} // namespace

bool CQNDialogSupport::AntiBigFontsScaling(CDialog* dialog)
{
    if (dialog == nullptr || !IsWindow(dialog->m_hWnd))
        return false;
    CRect mapped(1000, 1000, kProbe, kProbe);
    // Only dialogs have dialog units; for other windows the probe would come back unmapped.
    if (!MapDialogRect(dialog->m_hWnd, &mapped))
        return false;
    if (mapped.right == static_cast<LONG>(kStandardRight) && mapped.bottom == static_cast<LONG>(kStandardBottom))
        return true;
    if (mapped.right <= 0 || mapped.bottom <= 0)
        return false;
    const double sx = kStandardRight / mapped.right;
    const double sy = kStandardBottom / mapped.bottom;

    CRect client;
    dialog->GetClientRect(&client);
    const CRect scaledClient = Scale(client, sx, sy);
    CRect window;
    dialog->GetWindowRect(&window);
    dialog->SetWindowPos(nullptr, 0, 0, window.Width() + scaledClient.Width() - client.Width(),
                         window.Height() + scaledClient.Height() - client.Height(),
                         SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE);

    for (HWND child = GetTopWindow(dialog->m_hWnd); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    {
        CRect rect;
        ::GetWindowRect(child, &rect);
        dialog->ScreenToClient(&rect);
        rect = Scale(rect, sx, sy);
        UINT flags = SWP_NOSENDCHANGING | SWP_NOACTIVATE | SWP_NOZORDER;
        // Pictures shown at their own size keep it; only their place scales.
        char className[8] = "";
        GetClassNameA(child, className, sizeof(className));
        if (strcmp(className, "Static") == 0 && (GetWindowLongA(child, GWL_STYLE) & SS_REALSIZEIMAGE) != 0)
            flags |= SWP_NOSIZE;
        ::SetWindowPos(child, nullptr, rect.left, rect.top, rect.Width(), rect.Height(), flags);
    }
    return true;
}

bool CQNDialogSupport::IsCleanDC(HDC dc, CWnd* window)
{
    if (dc == nullptr)
        return false;
    CWindowDC windowDC(window);
    CDC memoryDC;
    if (!memoryDC.CreateCompatibleDC(CDC::FromHandle(dc)))
        return false;
    for (UINT type : {OBJ_PEN, OBJ_BRUSH, OBJ_FONT})
    {
        HGDIOBJ current = GetCurrentObject(dc, type);
        if (current != GetCurrentObject(windowDC.GetSafeHdc(), type) && !IsStockObject(current))
            return false;
    }
    // Only memory DCs select bitmaps; other DCs draw on their device, whose surface some platforms
    // show as a bitmap of each DC's own.
    if (GetObjectType(dc) != OBJ_MEMDC)
        return true;
    HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    return bitmap == GetCurrentObject(windowDC.GetSafeHdc(), OBJ_BITMAP) ||
           bitmap == GetCurrentObject(memoryDC.GetSafeHdc(), OBJ_BITMAP);
}
