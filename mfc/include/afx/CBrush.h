// CBrush: a GDI brush (see CGdiObject for ownership and temporaries).
#pragma once

#include <afx/CGdiObject.h>

// Declares the GDI brush wrapper, which is filled either directly by a constructor or by default
// construction followed by a Create call.
class CBitmap;

class AFX_CORE_API CBrush : public CGdiObject
{
    DECLARE_DYNAMIC(CBrush)

  public:
    static CBrush* PASCAL FromHandle(HBRUSH hBrush);

    // Constructors
    CBrush();
    explicit CBrush(COLORREF crColor);
    CBrush(int nIndex, COLORREF crColor);
    explicit CBrush(CBitmap* pBitmap);
    BOOL CreateSolidBrush(COLORREF crColor);
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor);
    BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush);
    BOOL CreatePatternBrush(CBitmap* pBitmap);
    // HGLOBAL is itself a void*, so a non-const void* argument picks this overload; a const
    // pointer selects the one below.
    BOOL CreateDIBPatternBrush(HGLOBAL hPackedDIB, UINT nUsage);
    BOOL CreateDIBPatternBrush(const void* lpPackedDIB, UINT nUsage);
    BOOL CreateSysColorBrush(int nIndex);

    // Attributes
    operator HBRUSH() const;
    int GetLogBrush(LOGBRUSH* pLogBrush);
};
