// The one-time registration of the common-control window classes the wrappers create.
#include <windows.h>

#include <afxwin.h>

#include "detail/AfxWndInternal.h"

namespace
{
volatile LONG g_iccDone = 0; // the ICC_ flags registered so far
} // namespace

void afx_detail::InitCommonControlsOnce(DWORD dwIccFlags)
{
    const DWORD dwMissing = dwIccFlags & ~DWORD(g_iccDone);
    if (dwMissing == 0)
        return;
    INITCOMMONCONTROLSEX icc = {sizeof(icc), dwMissing};
    if (::InitCommonControlsEx(&icc))
        ::InterlockedOr(&g_iccDone, LONG(dwMissing));
}
