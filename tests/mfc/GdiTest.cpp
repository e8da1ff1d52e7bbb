// Device contexts and GDI objects: drawing read back from DIBs and windows, selections that give
// back the caller's own objects and never free anyone else's, and the live counters.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <vector>

#include "MfcWindowTestSupport.h"
#include "QnTestCapture.h"

namespace
{
bool SameCounts(const AFX_GDI_COUNTS& a, const AFX_GDI_COUNTS& b)
{
    return a.nPens == b.nPens && a.nBrushes == b.nBrushes && a.nFonts == b.nFonts && a.nBitmaps == b.nBitmaps &&
           a.nRegions == b.nRegions && a.nPalettes == b.nPalettes && a.nOthers == b.nOthers && a.nDCs == b.nDCs &&
           a.nImageLists == b.nImageLists && a.nMenus == b.nMenus;
}

// Paints with every kind of wrapper on each WM_PAINT and keeps the handles of the last paint.
class CPaintingWnd : public CWnd
{
  public:
    int m_nPaints = 0;
    AFX_GDI_COUNTS m_during = {};
    std::vector<HGDIOBJ> m_lastObjects;
    HDC m_hLastMemDC = NULL;

  protected:
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        CPen pen(PS_SOLID, 1, RGB(0, 0, 255));
        CBrush brush(RGB(0, 255, 0));
        CFont font;
        font.CreatePointFont(90, "Arial", &dc);
        CRgn region;
        region.CreateEllipticRgn(40, 0, 60, 20);
        CDC memDC;
        memDC.CreateCompatibleDC(&dc);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&dc, 20, 20);

        CBitmap* pOldBitmap = memDC.SelectObject(&bitmap);
        memDC.FillSolidRect(0, 0, 20, 20, RGB(255, 0, 0));
        dc.FillSolidRect(0, 0, 80, 20, RGB(255, 255, 255));
        dc.BitBlt(0, 0, 20, 20, &memDC, 0, 0, SRCCOPY);
        // Left selected on purpose: the paint DC gives its first objects back before it ends.
        dc.SelectObject(&pen);
        dc.SelectObject(&brush);
        dc.SelectObject(&font);
        dc.Rectangle(20, 0, 40, 20);
        dc.FillRgn(&region, &brush);
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(60, 2, "x");
        memDC.SelectObject(pOldBitmap);

        ++m_nPaints;
        m_during = AfxGetGdiObjectCounts();
        m_lastObjects = {pen.m_hObject, brush.m_hObject, font.m_hObject, region.m_hObject, bitmap.m_hObject};
        m_hLastMemDC = memDC.m_hDC;
    }
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintingWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()
} // namespace

TEST(GdiObjects, AThousandPaintCyclesLeaveTheCountersWhereTheyWere)
{
    CPaintingWnd wnd;
    ASSERT_TRUE(mfctest::CreatePopup(wnd, 80, 20));
    wnd.UpdateWindow();
    const AFX_GDI_COUNTS before = AfxGetGdiObjectCounts();
    const int tempsBefore = AfxGetTempObjectCount();
    wnd.m_nPaints = 0;
    for (int i = 0; i < 1000; ++i)
        wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(1000, wnd.m_nPaints);

    // While painting, the wrappers were counted ...
    EXPECT_EQ(before.nPens + 1, wnd.m_during.nPens);
    EXPECT_EQ(before.nBrushes + 1, wnd.m_during.nBrushes);
    EXPECT_EQ(before.nFonts + 1, wnd.m_during.nFonts);
    EXPECT_EQ(before.nBitmaps + 1, wnd.m_during.nBitmaps);
    EXPECT_EQ(before.nRegions + 1, wnd.m_during.nRegions);
    EXPECT_EQ(before.nDCs + 2, wnd.m_during.nDCs);
    // ... and afterwards everything is back, the handles are really gone and no temporary is left.
    EXPECT_TRUE(SameCounts(before, AfxGetGdiObjectCounts()));
    for (HGDIOBJ hObject : wnd.m_lastObjects)
        EXPECT_EQ(0u, GetObjectType(hObject));
    EXPECT_EQ(0u, GetObjectType(wnd.m_hLastMemDC));
    EXPECT_EQ(tempsBefore, AfxGetTempObjectCount());

    const qntest::Image32 image = qntest::CaptureWindow(wnd.m_hWnd);
    EXPECT_TRUE(qntest::RegionIs(image, {0, 0, 20, 20}, qntest::Rgb(255, 0, 0)));     // from the memory DC
    EXPECT_TRUE(qntest::RegionIs(image, {21, 1, 39, 19}, qntest::Rgb(0, 255, 0)));    // the brush inside the pen
    EXPECT_TRUE(qntest::RegionIs(image, {20, 0, 40, 1}, qntest::Rgb(0, 0, 255)));     // the pen
    EXPECT_TRUE(qntest::RegionIs(image, {47, 7, 53, 13}, qntest::Rgb(0, 255, 0)));    // the region's middle
    EXPECT_TRUE(qntest::RegionIs(image, {40, 0, 42, 2}, qntest::Rgb(255, 255, 255))); // outside the ellipse
}

TEST(GdiObjects, CountersFollowOwnership)
{
    const AFX_GDI_COUNTS before = AfxGetGdiObjectCounts();
    auto* pPen = new CPen(PS_SOLID, 2, RGB(1, 2, 3));
    CBrush stock;
    ASSERT_TRUE(stock.CreateStockObject(WHITE_BRUSH));
    CBrush sameStock;
    EXPECT_TRUE(sameStock.CreateStockObject(WHITE_BRUSH)); // stock objects may have many holders
    EXPECT_EQ(before.nPens + 1, AfxGetGdiObjectCounts().nPens);
    EXPECT_EQ(before.nBrushes + 2, AfxGetGdiObjectCounts().nBrushes);

    // A handle has one owner; Detach hands it over uncounted.
    CPen second;
    EXPECT_FALSE(second.Attach(pPen->m_hObject));
    HGDIOBJ hPen = pPen->Detach();
    EXPECT_EQ(before.nPens, AfxGetGdiObjectCounts().nPens);
    EXPECT_TRUE(second.Attach(hPen));
    EXPECT_EQ(before.nPens + 1, AfxGetGdiObjectCounts().nPens);
    delete pPen; // owns nothing any more
    EXPECT_EQ(OBJ_PEN, GetObjectType(hPen));
    EXPECT_TRUE(second.DeleteObject());
    EXPECT_EQ(0u, GetObjectType(hPen));
    stock.DeleteObject();
    sameStock.DeleteObject();
    EXPECT_NE(nullptr, GetStockObject(WHITE_BRUSH));

    {
        CClientDC screen(nullptr);
        ASSERT_NE(nullptr, screen.m_hDC);
        EXPECT_GT(screen.GetDeviceCaps(HORZRES), 0);
        EXPECT_EQ(before.nDCs + 1, AfxGetGdiObjectCounts().nDCs);
        CWindowDC screenWindow(nullptr);
        EXPECT_EQ(before.nDCs + 2, AfxGetGdiObjectCounts().nDCs);
    }
    EXPECT_TRUE(SameCounts(before, AfxGetGdiObjectCounts()));
}

TEST(GdiObjects, SelectObjectGivesBackTheCallersWrapperAndNeverFreesForeignObjects)
{
    qntest::TestDib dib(20, 20, 0);
    CDC* pDC = CDC::FromHandle(dib.dc());
    ASSERT_NE(nullptr, pDC);
    EXPECT_EQ(pDC, CDC::FromHandle(dib.dc()));

    CPen first(PS_SOLID, 1, RGB(255, 0, 0));
    CPen second(PS_SOLID, 1, RGB(0, 255, 0));
    CPen* pStock = pDC->SelectObject(&first);
    ASSERT_NE(nullptr, pStock);
    EXPECT_EQ(GetStockObject(BLACK_PEN), pStock->m_hObject);
    EXPECT_TRUE(pStock->IsKindOf(RUNTIME_CLASS(CPen)));
    EXPECT_EQ(&first, pDC->SelectObject(&second));
    EXPECT_EQ(&second, pDC->GetCurrentPen());

    // A pen the caller made without a wrapper comes back as a temporary that does not own it.
    HPEN hForeign = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    ::SelectObject(dib.dc(), hForeign);
    CPen* pForeign = pDC->SelectObject(&first);
    ASSERT_NE(nullptr, pForeign);
    EXPECT_EQ(hForeign, pForeign->m_hObject);
    EXPECT_NE(pForeign, static_cast<CGdiObject*>(&first));
    AfxDeleteTempObjects();
    EXPECT_EQ(OBJ_PEN, GetObjectType(hForeign));
    EXPECT_EQ(0, AfxGetTempObjectCount());

    // A typed temporary of every kind.
    HBRUSH hBrush = CreateSolidBrush(RGB(1, 1, 1));
    EXPECT_TRUE(CGdiObject::FromHandle(hBrush)->IsKindOf(RUNTIME_CLASS(CBrush)));
    EXPECT_TRUE(CGdiObject::FromHandle(GetStockObject(DEFAULT_GUI_FONT))->IsKindOf(RUNTIME_CLASS(CFont)));
    AfxDeleteTempObjects();
    EXPECT_EQ(OBJ_BRUSH, GetObjectType(hBrush));
    ::SelectObject(dib.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(hBrush);
    DeleteObject(hForeign);
}

TEST(GdiObjects, AReleasedDCGivesItsFirstObjectsBack)
{
    // An own DC keeps its selections between GetDC calls: what a CClientDC selected must not stay.
    WNDCLASSA wc = {};
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "MfcTestOwnDC";
    RegisterClassA(&wc);
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, wc.lpszClassName, "own dc", WS_POPUP, 0, 0, 50, 50, NULL, NULL));
    HGDIOBJ hFirstFont = NULL;
    {
        HDC hDC = ::GetDC(wnd.m_hWnd);
        hFirstFont = GetCurrentObject(hDC, OBJ_FONT);
        ::ReleaseDC(wnd.m_hWnd, hDC);
    }
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(120, "Arial"));
    {
        CClientDC dc(&wnd);
        dc.SelectObject(&font);
        CSelectObject scoped(dc, &font);
        EXPECT_TRUE(scoped.IsSelected());
    }
    HDC hDC = ::GetDC(wnd.m_hWnd);
    EXPECT_EQ(hFirstFont, GetCurrentObject(hDC, OBJ_FONT));
    ::ReleaseDC(wnd.m_hWnd, hDC);
    EXPECT_TRUE(font.DeleteObject());

    // The scoped selection puts the previous object back at its end.
    qntest::TestDib dib(4, 4);
    CBrush brush(RGB(9, 9, 9));
    HGDIOBJ hBefore = GetCurrentObject(dib.dc(), OBJ_BRUSH);
    {
        CSelectObject scoped(dib.dc(), brush.m_hObject);
        EXPECT_EQ(brush.m_hObject, GetCurrentObject(dib.dc(), OBJ_BRUSH));
    }
    EXPECT_EQ(hBefore, GetCurrentObject(dib.dc(), OBJ_BRUSH));
}

TEST(DeviceContext, DrawingMembersReachTheDib)
{
    qntest::TestDib dib(60, 40, 0);
    CDC dc;
    ASSERT_TRUE(dc.Attach(dib.dc()));

    dc.FillSolidRect(0, 0, 60, 40, RGB(10, 20, 30));
    EXPECT_EQ(RGB(10, 20, 30), dc.GetBkColor()); // the fill colour stays the background colour
    dc.Draw3dRect(CRect(0, 0, 10, 10), RGB(255, 0, 0), RGB(0, 0, 255));
    dc.PatBlt(20, 0, 10, 10, WHITENESS);
    dc.SetPixel(35, 5, RGB(1, 2, 3));
    EXPECT_EQ(RGB(1, 2, 3), dc.GetPixel(35, 5));

    // Clipping through a region, restored by RestoreDC.
    const int nSaved = dc.SaveDC();
    CRgn clip;
    ASSERT_TRUE(clip.CreateRectRgn(40, 0, 45, 40));
    dc.SelectClipRgn(&clip);
    dc.FillSolidRect(40, 0, 20, 10, RGB(0, 255, 0));
    ASSERT_TRUE(dc.RestoreDC(nSaved));
    dc.FillSolidRect(40, 20, 20, 10, RGB(255, 255, 0));

    // A stretched copy from a memory DC.
    CDC memDC;
    ASSERT_TRUE(memDC.CreateCompatibleDC(&dc));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 2, 2));
    CBitmap* pOld = memDC.SelectObject(&bitmap);
    memDC.FillSolidRect(0, 0, 2, 2, RGB(200, 100, 0));
    dc.SetStretchBltMode(COLORONCOLOR);
    dc.StretchBlt(0, 20, 20, 20, &memDC, 0, 0, 2, 2, SRCCOPY);
    memDC.SelectObject(pOld);

    const qntest::Image32 image = dib.Read();
    EXPECT_TRUE(qntest::RegionIs(image, {0, 0, 9, 1}, qntest::Rgb(255, 0, 0)));   // top edge
    EXPECT_TRUE(qntest::RegionIs(image, {0, 0, 1, 9}, qntest::Rgb(255, 0, 0)));   // left edge
    EXPECT_TRUE(qntest::RegionIs(image, {9, 0, 10, 10}, qntest::Rgb(0, 0, 255))); // right edge
    EXPECT_TRUE(qntest::RegionIs(image, {0, 9, 10, 10}, qntest::Rgb(0, 0, 255))); // bottom edge
    EXPECT_TRUE(qntest::RegionIs(image, {1, 1, 9, 9}, qntest::Rgb(10, 20, 30)));  // inside
    EXPECT_TRUE(qntest::RegionIs(image, {20, 0, 30, 10}, qntest::Rgb(255, 255, 255)));
    EXPECT_EQ(qntest::Rgb(1, 2, 3), image.rgb(35, 5));
    EXPECT_TRUE(qntest::RegionIs(image, {40, 0, 45, 10}, qntest::Rgb(0, 255, 0)));    // inside the clip
    EXPECT_TRUE(qntest::RegionIs(image, {45, 0, 60, 10}, qntest::Rgb(10, 20, 30)));   // clipped away
    EXPECT_TRUE(qntest::RegionIs(image, {40, 20, 60, 30}, qntest::Rgb(255, 255, 0))); // clip gone again
    EXPECT_TRUE(qntest::RegionIs(image, {0, 20, 20, 40}, qntest::Rgb(200, 100, 0)));

    EXPECT_EQ(dib.dc(), dc.Detach());
}

TEST(DeviceContext, RegionsAndFonts)
{
    CRgn left, right, both;
    ASSERT_TRUE(left.CreateRectRgn(0, 0, 10, 10));
    ASSERT_TRUE(right.CreateRectRgn(20, 0, 30, 10));
    ASSERT_TRUE(both.CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(COMPLEXREGION, both.CombineRgn(&left, &right, RGN_OR));
    EXPECT_TRUE(both.PtInRegion(5, 5));
    EXPECT_FALSE(both.PtInRegion(15, 5));
    CRect box;
    both.GetRgnBox(&box);
    EXPECT_EQ(CRect(0, 0, 30, 10), box);

    // The region's data makes the same region again.
    const int cbData = both.GetRegionData(nullptr, 0);
    ASSERT_GT(cbData, 0);
    std::vector<BYTE> data(size_t(cbData), 0);
    ASSERT_EQ(cbData, both.GetRegionData(reinterpret_cast<RGNDATA*>(data.data()), cbData));
    CRgn copy;
    ASSERT_TRUE(copy.CreateFromData(nullptr, cbData, reinterpret_cast<RGNDATA*>(data.data())));
    EXPECT_TRUE(copy.EqualRgn(&both));
    EXPECT_EQ(SIMPLEREGION, copy.CopyRgn(&left));
    copy.OffsetRgn(5, 5);
    copy.GetRgnBox(&box);
    EXPECT_EQ(CRect(5, 5, 15, 15), box);

    POINT triangle[] = {{0, 0}, {20, 0}, {0, 20}};
    CRgn polygon;
    ASSERT_TRUE(polygon.CreatePolygonRgn(triangle, 3, ALTERNATE));
    EXPECT_TRUE(polygon.PtInRegion(3, 3));
    EXPECT_FALSE(polygon.PtInRegion(15, 15));

    // Point sizes are tenths of a point on the screen's resolution.
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(120, "Arial"));
    LOGFONTA logFont = {};
    ASSERT_EQ(int(sizeof(logFont)), font.GetLogFont(&logFont));
    HDC hScreen = GetDC(NULL);
    EXPECT_EQ(-MulDiv(120, GetDeviceCaps(hScreen, LOGPIXELSY), 720), logFont.lfHeight);
    ReleaseDC(NULL, hScreen);
    EXPECT_STREQ("Arial", logFont.lfFaceName);
}
