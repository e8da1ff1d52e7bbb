// CFont: a GDI font (see CGdiObject for ownership and temporaries).
#pragma once

#include <afx/CGdiObject.h>

class CDC;

class AFX_CORE_API CFont : public CGdiObject
{
    DECLARE_DYNAMIC(CFont)

  public:
    static CFont* PASCAL FromHandle(HFONT hFont);

    // Constructors
    CFont();
    BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename);
    // nPointSize in tenths of a point, for the device of pDC (the screen without one).
    BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC = NULL);
    // lfHeight in tenths of a point.
    BOOL CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC = NULL);

    // Attributes
    operator HFONT() const;
    int GetLogFont(LOGFONT* pLogFont);
};
