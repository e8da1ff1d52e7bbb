// CPen: a GDI pen (see CGdiObject for ownership and temporaries).
#pragma once

#include <afx/CGdiObject.h>

// Declares the typed wrapper for pen handles, with a creating constructor beside each of the two
// CreatePen forms.
class AFX_CORE_API CPen : public CGdiObject
{
    DECLARE_DYNAMIC(CPen)

  public:
    static CPen* PASCAL FromHandle(HPEN hPen);

    // Constructors
    CPen();
    CPen(int nPenStyle, int nWidth, COLORREF crColor);
    // nStyleCount is the number of DWORDs in lpStyle; the defaults suit a pen without a dash array
    // of its own.
    CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0, const DWORD* lpStyle = NULL);
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
    BOOL CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0,
                   const DWORD* lpStyle = NULL);
    BOOL CreatePenIndirect(LPLOGPEN lpLogPen);

    // Attributes
    operator HPEN() const;
    int GetLogPen(LOGPEN* pLogPen);
    int GetExtLogPen(EXTLOGPEN* pLogPen);
};
