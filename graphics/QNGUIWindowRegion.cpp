/*
 * Gives a window the shape of another window or of a region object. Each function builds its own
 * copy and lets go of the handle only when the system has accepted it.
 */
#include <windows.h>

#include <afxwin.h>

#include "QNGUIWindowRegion.h"

namespace
{
bool IsWindowObject(CWnd* wnd)
{
    return wnd && wnd->GetSafeHwnd() && ::IsWindow(wnd->GetSafeHwnd());
}
} // namespace

void QNGUI_CopyWindowRegion(CWnd* target, CWnd* source)
{
    if (!IsWindowObject(source))
        return;
    CRgn region;
    // GetWindowRgn fills an existing region, so an empty one has to be created first.
    if (!region.CreateRectRgn(0, 0, 0, 0))
        return;
    if (source->GetWindowRgn(region) == ERROR || !IsWindowObject(target))
        return; // the wrapper deletes the region
    if (target->SetWindowRgn(static_cast<HRGN>(region.GetSafeHandle()), TRUE))
        region.Detach(); // the system owns it now
}

void QNGUI_ApplyWindowRegion(CWnd* target, CRgn* region)
{
    if (!region || !region->GetSafeHandle() || !IsWindowObject(target))
        return;
    CRgn copy;
    if (!copy.CreateRectRgn(0, 0, 0, 0) || copy.CombineRgn(region, nullptr, RGN_COPY) == ERROR)
        return;
    // If the call fails, the handle stays with the wrapper, which deletes it.
    if (target->SetWindowRgn(static_cast<HRGN>(copy.GetSafeHandle()), TRUE))
        copy.Detach();
}
