// CWaitCursor: shows the wait cursor for its lifetime (CCmdTarget::BeginWaitCursor and
// EndWaitCursor); Restore shows it again after something (a message box) changed the cursor.
#pragma once

#include <afxver_.h>

class AFX_CORE_API CWaitCursor
{
  public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    // Operations
    void Restore();
};
