/*
 * Creates GDI fonts and hands them to Attach, which takes ownership and answers FALSE for NULL, so
 * a failed creation needs no check of its own. CreatePointFont puts a height in tenths of a point
 * into a LOGFONT, and CreatePointFontIndirect turns it into logical units before creating the
 * font.
 */
#include <windows.h>

#include <afxwin.h>

#include <cstdlib>

IMPLEMENT_DYNAMIC(CFont, CGdiObject)

CFont* PASCAL CFont::FromHandle(HFONT hFont)
{
    // The cast checks nothing, so hFont must be a font; for one without a wrapper the base makes a
    // CFont.
    return static_cast<CFont*>(CGdiObject::FromHandle(hFont));
}

CFont::CFont() = default;

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont)
{
    return Attach(::CreateFontIndirectA(lpLogFont));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
    return Attach(::CreateFontA(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut,
                                nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    LOGFONT logFont = {};
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfHeight = nPointSize;
    if (lpszFaceName != nullptr)
        lstrcpynA(logFont.lfFaceName, lpszFaceName, LF_FACESIZE);
    return CreatePointFontIndirect(&logFont, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC)
{
    HDC hDC = pDC != nullptr ? pDC->m_hAttribDC : ::GetDC(NULL);
    if (hDC == NULL)
        return FALSE;
    // Tenths of a point to logical units of the device: the height in device pixels, mapped
    // through the DC's mapping mode.
    LOGFONT logFont = *lpLogFont;
    // With 96 pixels to the inch, 12 points come in as 120: 96 * 120 / 720 = 16 pixels.
    POINT pt = {0, ::MulDiv(::GetDeviceCaps(hDC, LOGPIXELSY), logFont.lfHeight, 720)};
    // Subtracting the mapped origin leaves a pure length, whatever origin the DC has set.
    POINT ptOrigin = {0, 0};
    ::DPtoLP(hDC, &pt, 1);
    ::DPtoLP(hDC, &ptOrigin, 1);
    // Some mapping modes run y upward, hence abs; the minus sign asks for character height, not
    // cell height.
    logFont.lfHeight = -std::abs(pt.y - ptOrigin.y);
    if (pDC == nullptr)
        ::ReleaseDC(NULL, hDC);
    return CreateFontIndirect(&logFont);
}

CFont::operator HFONT() const
{
    return static_cast<HFONT>(GetSafeHandle());
}

int CFont::GetLogFont(LOGFONT* pLogFont)
{
    return ::GetObjectA(m_hObject, sizeof(LOGFONT), pLogFont);
}
