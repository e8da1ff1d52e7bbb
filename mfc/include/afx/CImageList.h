// CImageList: an image list of the common controls.
//
// Ownership: an object owns the list it created or attached and destroys it in DeleteImageList
// and in its destructor; Detach gives the list up. While it owns the list the permanent map ties
// the handle to it (FromHandlePermanent); FromHandle answers a temporary, non-owning object for a
// list nobody owns, which the layer deletes as it does temporary windows. Owned lists count in
// AFX_GDI_COUNTS::nImageLists.
#pragma once

#include <afx.h>

#include <commctrl.h>

class CBitmap;
class CDC;

class AFX_CORE_API CImageList : public CObject
{
    DECLARE_DYNCREATE(CImageList)

  public:
    // Construction
    CImageList();
    ~CImageList() override;
    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    // A list of the bitmap resource cut into images cx pixels wide, found along the module chain;
    // pixels of crMask are transparent (CLR_NONE: none are).
    BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
    BOOL Create(LPCTSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask);

    // Attributes
    HIMAGELIST m_hImageList;
    operator HIMAGELIST() const;
    HIMAGELIST GetSafeHandle() const; // null also for a null object

    static CImageList* PASCAL FromHandle(HIMAGELIST hImageList);
    static CImageList* PASCAL FromHandlePermanent(HIMAGELIST hImageList);
    // Deletes the calling thread's temporary image-list objects of the current dispatch depth and deeper.
    static void PASCAL DeleteTempMap();
    BOOL Attach(HIMAGELIST hImageList);
    HIMAGELIST Detach();

    int GetImageCount() const;
    BOOL GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const;

    // Operations
    BOOL DeleteImageList();
    // Answers the index of the first image added, -1 on failure.
    int Add(CBitmap* pbmImage, CBitmap* pbmMask);
    // A new icon the caller destroys.
    HICON ExtractIcon(int nImage);
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
};
