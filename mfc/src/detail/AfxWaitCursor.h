// The wait cursor's count and the cursor it replaced, kept by the application or, without one, by
// the thread.
#pragma once

#include <windows.h>

namespace afx_detail
{
// One step of DoWaitCursor on the given count and saved cursor.
void StepWaitCursor(int& nCount, HCURSOR& hcurRestore, int nCode);
// DoWaitCursor of the application, else of the thread.
void DoWaitCursor(int nCode);
} // namespace afx_detail
