// CRgn: a GDI region (see CGdiObject for ownership and temporaries).
#pragma once

#include <afx/CGdiObject.h>

// Wraps the GDI region functions in a class whose handle lives in the CGdiObject base: a Create
// member makes the region, and the operations then combine, move, measure or test it.
class CDC;

class AFX_CORE_API CRgn : public CGdiObject
{
    DECLARE_DYNAMIC(CRgn)

  public:
    static CRgn* PASCAL FromHandle(HRGN hRgn);

    // Constructors
    CRgn();
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateRectRgnIndirect(LPCRECT lpRect);
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2);
    BOOL CreateEllipticRgnIndirect(LPCRECT lpRect);
    BOOL CreatePolygonRgn(LPPOINT lpPoints, int nCount, int nMode);
    BOOL CreatePolyPolygonRgn(LPPOINT lpPoints, LPINT lpPolyCounts, int nCount, int nPolyFillMode);
    BOOL CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3);
    // GDI converts only closed paths and discards the DC's path afterwards, so a second call needs
    // a new path.
    BOOL CreateFromPath(CDC* pDC);
    BOOL CreateFromData(const XFORM* lpXForm, int nCount, const RGNDATA* pRgnData);

    // Operations
    // The region must exist (CreateRectRgn(0, 0, 0, 0) makes an empty one to combine into).
    int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode);
    int CopyRgn(const CRgn* pRgnSrc);
    BOOL EqualRgn(const CRgn* pRgn) const;
    int OffsetRgn(int x, int y);
    int OffsetRgn(POINT point);
    int GetRgnBox(LPRECT lpRect) const;
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT point) const;
    BOOL RectInRegion(LPCRECT lpRect) const;
    void SetRectRgn(int x1, int y1, int x2, int y2);
    void SetRectRgn(LPCRECT lpRect);
    // Follows GDI's two-step protocol: a null buffer yields the byte count needed, and a second
    // call with that size fills it. CreateFromData can rebuild a region from the result.
    int GetRegionData(LPRGNDATA lpRgnData, int nCount) const;

    // Attributes
    operator HRGN() const;
};
