/*
 * Owns common-control image lists and lends temporary wrappers for lists owned elsewhere. Both
 * real Create paths make a list and pass it to Attach, which enters it in the permanent map and
 * counts it. Detach reverses that for an owner, and DeleteImageList and the destructor go through
 * Detach. FromHandle prefers the owner, then a known temporary, and only then makes a new one.
 */
#include <windows.h>

#include <afxcmn.h>

#include "detail/AfxGdiCounts.h"
#include "detail/AfxHandleMaps.h"
#include "detail/AfxWndInternal.h"

IMPLEMENT_DYNCREATE(CImageList, CObject)

using afx_detail::kImageListHandle;

namespace
{
void ReleaseTempImageList(CObject* pObject)
{
    auto* pList = static_cast<CImageList*>(pObject);
    // Otherwise the destructor would call DeleteImageList and destroy a list that somebody else
    // still uses.
    pList->m_hImageList = NULL; // the list is not the temporary's to destroy
    delete pList;
}
} // namespace

CImageList::CImageList() : m_hImageList(NULL) {}

CImageList::~CImageList()
{
    DeleteImageList();
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    // Attach would refuse a second list anyway; testing first avoids making one for nothing.
    if (m_hImageList != NULL)
        return FALSE;
    afx_detail::InitCommonControlsOnce(ICC_WIN95_CLASSES);
    HIMAGELIST hList = ::ImageList_Create(cx, cy, nFlags, nInitial, nGrow);
    // Until Attach succeeds nobody owns the new list, so a refusal must destroy it here.
    if (hList != NULL && !Attach(hList))
    {
        ::ImageList_Destroy(hList);
        return FALSE;
    }
    return hList != NULL;
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    // The number travels as a string pointer, the form in which the resource calls accept integer
    // names.
    return Create(MAKEINTRESOURCE(nBitmapID), cx, nGrow, crMask);
}

BOOL CImageList::Create(LPCTSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask)
{
    if (m_hImageList != NULL)
        return FALSE;
    afx_detail::InitCommonControlsOnce(ICC_WIN95_CLASSES);
    HINSTANCE hInst = AfxFindResourceHandle(lpszBitmapID, RT_BITMAP);
    // As a DIB section the list takes the bitmap's colour depth; a device bitmap would give a
    // list of 16 colours.
    HIMAGELIST hList =
        ::ImageList_LoadImageA(hInst, lpszBitmapID, cx, nGrow, crMask, IMAGE_BITMAP, LR_CREATEDIBSECTION);
    // The number of images follows from the bitmap's width: 64 pixels with cx 16 give four.
    if (hList != NULL && !Attach(hList))
    {
        ::ImageList_Destroy(hList);
        return FALSE;
    }
    return hList != NULL;
}

CImageList::operator HIMAGELIST() const
{
    return GetSafeHandle();
}

HIMAGELIST CImageList::GetSafeHandle() const
{
    // Opaque stands between this and the null test, because a compiler may take this as non-null
    // and remove the test.
    const auto* pList = static_cast<const CImageList*>(afx_detail::Opaque(this));
    return pList == nullptr ? NULL : pList->m_hImageList;
}

CImageList* PASCAL CImageList::FromHandle(HIMAGELIST hImageList)
{
    if (hImageList == NULL)
        return nullptr;
    if (CImageList* pList = FromHandlePermanent(hImageList))
        return pList;
    if (CObject* pTemp = afx_detail::LookupTemporary(kImageListHandle, hImageList))
        return static_cast<CImageList*>(pTemp);
    auto* pList = new CImageList;
    // Set directly and not through Attach, which would make the temporary an owner and count it.
    pList->m_hImageList = hImageList;
    afx_detail::AddTemporary(kImageListHandle, hImageList, pList, ReleaseTempImageList);
    return pList;
}

CImageList* PASCAL CImageList::FromHandlePermanent(HIMAGELIST hImageList)
{
    return static_cast<CImageList*>(afx_detail::LookupPermanent(kImageListHandle, hImageList));
}

void PASCAL CImageList::DeleteTempMap()
{
    afx_detail::DeleteTemporaries(AfxGetThreadState()->m_nDispatchDepth, kImageListHandle);
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    if (hImageList == NULL || m_hImageList != NULL)
        return FALSE;
    // The map entry comes before the member and the counter, so a refusal leaves the object empty
    // and the count unchanged.
    if (!afx_detail::SetPermanent(kImageListHandle, hImageList, this))
        return FALSE;
    m_hImageList = hImageList;
    afx_detail::CountGdiHandle(afx_detail::kCountImageLists, +1);
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST hList = m_hImageList;
    // Only an owner counts; a temporary given up this way was never counted.
    if (hList != NULL && afx_detail::LookupPermanent(kImageListHandle, hList) == this)
    {
        afx_detail::RemovePermanent(kImageListHandle, hList, this);
        afx_detail::CountGdiHandle(afx_detail::kCountImageLists, -1);
    }
    m_hImageList = NULL;
    return hList;
}

int CImageList::GetImageCount() const
{
    return ::ImageList_GetImageCount(m_hImageList);
}

BOOL CImageList::GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const
{
    return ::ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo);
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == NULL)
        return FALSE;
    // The map entry and the count are gone before the list is destroyed, so a later list with the
    // same handle value does not find this object.
    return ::ImageList_Destroy(Detach());
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    // The list copies the bitmaps, so the caller keeps and later deletes its own. Answers the
    // index of the first new image, or -1.
    return ::ImageList_Add(m_hImageList, static_cast<HBITMAP>(afx_detail::SafeHandle(pbmImage)),
                           static_cast<HBITMAP>(afx_detail::SafeHandle(pbmMask)));
}

HICON CImageList::ExtractIcon(int nImage)
{
    // The icon is a new one that belongs to the caller, who must free it with DestroyIcon.
    return ::ImageList_GetIcon(m_hImageList, nImage, ILD_NORMAL);
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return ::ImageList_Draw(m_hImageList, nImage, afx_detail::SafeHdc(pDC), pt.x, pt.y, nStyle);
}
