// Shows or hides an overlay window only when the object still has a live window (the overlay may be
// destroyed while its fade runs on).
#pragma once
#include <windows.h>

#include <afxwin.h>

namespace qnlibs::graphics::detail
{
inline bool SafeShowOverlay(CWnd* window, int command)
{
    if (!window || !window->GetSafeHwnd() || !::IsWindow(window->GetSafeHwnd()))
        return false;
    window->ShowWindow(command);
    return true;
}
} // namespace qnlibs::graphics::detail
