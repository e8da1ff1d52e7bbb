/*
 * Owns GDI handles for the wrapper classes and counts the owned ones by kind. Attach records a
 * handle in the permanent map and raises its counter; Detach undoes both, and DeleteObject and the
 * destructor go through it. FromHandle answers the owner if there is one, else a temporary wrapper
 * that neither owns nor counts. The counters are shared by the whole process, and the image list
 * and menu classes use them too.
 */
#include <windows.h>

#include <afxwin.h>

#include "detail/AfxGdiCounts.h"
#include "detail/AfxHandleMaps.h"
#include "detail/AfxWndInternal.h"

IMPLEMENT_DYNCREATE(CGdiObject, CObject)

using afx_detail::kGdiHandle;

namespace
{
// Indexed by the kCount constants and changed only through CountGdiHandle, whose interlocked add
// keeps updates from different threads from being lost.
volatile LONG g_counts[afx_detail::kCountKinds];

void ReleaseTempGdiObject(CObject* pObject)
{
    auto* pGdiObject = static_cast<CGdiObject*>(pObject);
    // With the handle cleared, the destructor's DeleteObject returns at once.
    pGdiObject->m_hObject = NULL; // the handle is not the temporary's to delete
    delete pGdiObject;
}

// A temporary of the wrapper class that fits the object, so typed FromHandle answers are real
// objects of their type.
CGdiObject* NewTemporaryFor(HGDIOBJ hObject)
{
    switch (::GetObjectType(hObject))
    {
    case OBJ_PEN:
    case OBJ_EXTPEN:
        return new CPen;
    case OBJ_BRUSH:
        return new CBrush;
    case OBJ_FONT:
        return new CFont;
    case OBJ_BITMAP:
        return new CBitmap;
    case OBJ_REGION:
        return new CRgn;
    case OBJ_PAL:
        return new CPalette;
    // Also taken for a handle the system does not recognise, as GetObjectType answers 0 for it.
    default:
        return new CGdiObject;
    }
}
} // namespace

int afx_detail::GdiCountKindOf(HGDIOBJ hObject)
{
    switch (::GetObjectType(hObject))
    {
    case OBJ_PEN:
    case OBJ_EXTPEN:
        return kCountPens;
    case OBJ_BRUSH:
        return kCountBrushes;
    case OBJ_FONT:
        return kCountFonts;
    case OBJ_BITMAP:
        return kCountBitmaps;
    case OBJ_REGION:
        return kCountRegions;
    case OBJ_PAL:
        return kCountPalettes;
    default:
        return kCountOthers;
    }
}

void afx_detail::CountGdiHandle(int kind, LONG delta)
{
    ::InterlockedExchangeAdd(&g_counts[kind], delta);
}

bool afx_detail::IsStockObject(HGDIOBJ hObject)
{
    // The system answers the same handle for a given stock index, so comparing handles is enough.
    for (int i = WHITE_BRUSH; i <= DC_PEN; ++i)
        if (::GetStockObject(i) == hObject)
            return true;
    // The system's colour brushes are shared the same way.
    for (int i = COLOR_SCROLLBAR; i <= COLOR_MENUBAR; ++i)
        if (::GetSysColorBrush(i) == hObject)
            return true;
    return false;
}

AFX_GDI_COUNTS AFXAPI AfxGetGdiObjectCounts()
{
    using namespace afx_detail;
    // The counters are read one by one without a lock, so the set may mix moments while other
    // threads create or delete objects.
    AFX_GDI_COUNTS counts;
    counts.nPens = g_counts[kCountPens];
    counts.nBrushes = g_counts[kCountBrushes];
    counts.nFonts = g_counts[kCountFonts];
    counts.nBitmaps = g_counts[kCountBitmaps];
    counts.nRegions = g_counts[kCountRegions];
    counts.nPalettes = g_counts[kCountPalettes];
    counts.nOthers = g_counts[kCountOthers];
    counts.nDCs = g_counts[kCountDCs];
    counts.nImageLists = g_counts[kCountImageLists];
    counts.nMenus = g_counts[kCountMenus];
    return counts;
}

// A kind of -1 means nothing was counted for this object, which is how temporaries stay.
CGdiObject::CGdiObject() : m_hObject(NULL), m_nCountedKind(-1) {}

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

HGDIOBJ CGdiObject::GetSafeHandle() const
{
    // The null test is made on Opaque's result and not on this, since a compiler may assume that
    // this is never null and drop the test.
    const auto* pObject = static_cast<const CGdiObject*>(afx_detail::Opaque(this));
    return pObject == nullptr ? NULL : pObject->m_hObject;
}

CGdiObject::operator HGDIOBJ() const
{
    return GetSafeHandle();
}

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject)
{
    if (hObject == NULL)
        return nullptr;
    // The owner must be looked up first, so that callers get the object holding the handle and not
    // a second wrapper for it.
    if (CObject* pObject = afx_detail::LookupPermanent(kGdiHandle, hObject))
        return static_cast<CGdiObject*>(pObject);
    if (CObject* pTemp = afx_detail::LookupTemporary(kGdiHandle, hObject))
        return static_cast<CGdiObject*>(pTemp);
    CGdiObject* pObject = NewTemporaryFor(hObject);
    pObject->m_hObject = hObject;
    afx_detail::AddTemporary(kGdiHandle, hObject, pObject, ReleaseTempGdiObject);
    return pObject;
}

void PASCAL CGdiObject::DeleteTempMap()
{
    afx_detail::DeleteTemporaries(AfxGetThreadState()->m_nDispatchDepth, kGdiHandle);
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    if (hObject == NULL || m_hObject != NULL)
        return FALSE;
    // Two owners of one handle would delete it twice; stock objects are never deleted.
    if (!afx_detail::SetPermanent(kGdiHandle, hObject, this) && !afx_detail::IsStockObject(hObject))
        return FALSE;
    m_hObject = hObject;
    // The kind is kept so that Detach lowers the same counter that was raised here, without asking
    // the system about the handle again.
    m_nCountedKind = afx_detail::GdiCountKindOf(hObject);
    afx_detail::CountGdiHandle(m_nCountedKind, +1);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ hObject = m_hObject;
    if (hObject == NULL)
        return NULL;
    afx_detail::RemovePermanent(kGdiHandle, hObject, this);
    if (m_nCountedKind >= 0)
        afx_detail::CountGdiHandle(m_nCountedKind, -1);
    m_nCountedKind = -1;
    m_hObject = NULL;
    return hObject;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == NULL)
        return FALSE;
    // Detach runs first, so the map no longer names this object when the system frees the handle
    // and may give its value to a new one. On a temporary wrapper this still deletes the real
    // object.
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
    return ::GetObjectA(m_hObject, nCount, lpObject);
}

UINT CGdiObject::GetObjectType() const
{
    return UINT(::GetObjectType(m_hObject));
}

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    return Attach(::GetStockObject(nIndex));
}

BOOL CGdiObject::UnrealizeObject()
{
    return ::UnrealizeObject(m_hObject);
}

BOOL CGdiObject::operator==(const CGdiObject& obj) const
{
    // Handles are compared, not contents: two fonts made from equal descriptions differ, and two
    // empty objects are equal.
    return obj.m_hObject == m_hObject;
}

BOOL CGdiObject::operator!=(const CGdiObject& obj) const
{
    return obj.m_hObject != m_hObject;
}
