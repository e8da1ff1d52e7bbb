// A window object whose window exists: the dialog support functions are handed controls that were
// never created or whose window is gone.
#pragma once
#include <windows.h>

#include <afxwin.h>

namespace qnlibs::setup::detail
{
inline bool IsLiveWindow(const CWnd* window)
{
    return window != nullptr && IsWindow(window->m_hWnd);
}
} // namespace qnlibs::setup::detail
