// CGdiObject: the base of the GDI object wrappers (CPen, CBrush, CFont, CBitmap, CRgn, CPalette).
//
// Ownership: a wrapper owns the handle it created or attached and deletes it in DeleteObject and
// in its destructor; Detach gives the handle up without deleting it. While it owns the handle, the
// permanent map ties the handle to the wrapper, so CDC::SelectObject answers the caller's own
// wrapper for an object selected before. FromHandle answers a temporary, non-owning wrapper of the
// right kind for a handle no wrapper owns; the layer deletes temporaries (without deleting their
// handles) as it does temporary windows, so nothing is ever freed behind a caller.
//
// Counting: the layer counts the handles its wrappers own, by kind (AfxGetGdiObjectCounts), which
// leak tests read; the platform's own count is not available here.
#pragma once

#include <afx.h>
#include <afx/AfxThreadState.h>

// Live handles owned by the layer's GDI wrappers, DC objects, image lists and menus.
struct AFX_GDI_COUNTS
{
    LONG nPens;
    LONG nBrushes;
    LONG nFonts;
    LONG nBitmaps;
    LONG nRegions;
    LONG nPalettes;
    LONG nOthers;     // other GDI objects attached to a CGdiObject
    LONG nDCs;        // device contexts owned by CDC objects
    LONG nImageLists; // image lists owned by CImageList objects
    LONG nMenus;      // menus owned by CMenu objects
};

AFX_CORE_API AFX_GDI_COUNTS AFXAPI AfxGetGdiObjectCounts();

class AFX_CORE_API CGdiObject : public CObject
{
    DECLARE_DYNCREATE(CGdiObject)

  public:
    // Attributes
    HGDIOBJ m_hObject;

    operator HGDIOBJ() const;
    HGDIOBJ GetSafeHandle() const; // null also for a null object

    static CGdiObject* PASCAL FromHandle(HGDIOBJ hObject);
    // Deletes the calling thread's temporary GDI wrappers of the current dispatch depth and deeper.
    static void PASCAL DeleteTempMap();
    // Takes ownership of the handle; fails when the wrapper holds one or another wrapper owns it.
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();

    // Construction
    CGdiObject();
    ~CGdiObject() override;
    BOOL DeleteObject();

    // Operations
    int GetObject(int nCount, LPVOID lpObject) const;
    UINT GetObjectType() const;
    BOOL CreateStockObject(int nIndex);
    BOOL UnrealizeObject();
    BOOL operator==(const CGdiObject& obj) const;
    BOOL operator!=(const CGdiObject& obj) const;

  private:
    int m_nCountedKind; // which counter the owned handle is counted in; -1 while none is owned
};
