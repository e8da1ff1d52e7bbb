// Image lists: made from a bitmap of an extension module found along the module chain, or empty
// and filled from bitmaps; drawn into DIBs with their mask; owned, attached, temporary and counted.
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <gtest/gtest.h>

#include "MfcTestHelpers.h"
#include "QnTestCapture.h"
#include "TestResIds.h"

namespace
{
// Differs from the image colours, so a pixel left untouched can be told from a drawn one.
constexpr uint32_t kBackground = qntest::Rgb(64, 64, 64);
const uint32_t kImageColour[] = {qntest::Rgb(200, 30, 30), qntest::Rgb(30, 160, 40), qntest::Rgb(40, 60, 210)};

// Keeps the test resource module loaded for the length of each test. If it did not load, the fatal
// assertion in SetUp keeps the test body from running.
class ImageLists : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_NE(nullptr, m_module.get()); }
    mfctest::TestResourceModule m_module;
};

// Whether the pixel at (x, y) of the 16 by 16 image is magenta in the test module's strip.
bool IsMaskPixel(int nImage, int x, int y)
{
    switch (nImage)
    {
    case 0:
        // A 4 by 4 square in the top left corner.
        return x < 4 && y < 4;
    case 1:
        // A frame two pixels wide: x = 13 is still inside the picture, x = 14 belongs to the
        // frame.
        return x < 2 || x >= 14 || y < 2 || y >= 14;
    default:
        return x < 8;
    }
}
} // namespace

TEST_F(ImageLists, AListFromABitmapOfTheModuleChainDrawsAroundItsMaskColour)
{
    // The counts are compared as differences from this snapshot, so lists that already exist do
    // not matter.
    const AFX_GDI_COUNTS before = AfxGetGdiObjectCounts();
    CImageList list;
    ASSERT_TRUE(list.Create(IDB_TESTRES_STRIP, 16, 4, RGB(255, 0, 255)));
    EXPECT_EQ(before.nImageLists + 1, AfxGetGdiObjectCounts().nImageLists);
    EXPECT_EQ(3, list.GetImageCount());
    IMAGEINFO info = {};
    ASSERT_TRUE(list.GetImageInfo(2, &info));
    // Images lie side by side in the strip, so image 2 starts at 2 * 16 = 32 and ends at 48.
    EXPECT_EQ(CRect(32, 0, 48, 16), CRect(info.rcImage));
    EXPECT_NE(nullptr, info.hbmMask);
    int cx = 0;
    int cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
    EXPECT_EQ(16, cx);
    EXPECT_EQ(16, cy);

    // One image every 20 pixels, each 16 wide, leaves gaps of 4 pixels in which stray drawing
    // would show.
    qntest::TestDib dib(3 * 20, 16, kBackground);
    CDC* pDC = CDC::FromHandle(dib.dc());
    for (int nImage = 0; nImage < 3; ++nImage)
        ASSERT_TRUE(list.Draw(pDC, nImage, CPoint(nImage * 20, 0), ILD_TRANSPARENT));
    const qntest::Image32 image = dib.Read();
    for (int nImage = 0; nImage < 3; ++nImage)
    {
        for (int y = 0; y < 16; ++y)
        {
            for (int x = 0; x < 16; ++x)
            {
                const uint32_t expected = IsMaskPixel(nImage, x, y) ? kBackground : kImageColour[nImage];
                // A fatal check, so a wrong picture stops at its first bad pixel instead of
                // reporting up to 3 * 256 = 768 of them.
                ASSERT_EQ(expected, image.rgb(nImage * 20 + x, y)) << "image " << nImage << " at " << x << "," << y;
            }
        }
    }
    // Nothing is drawn outside an image.
    EXPECT_TRUE(qntest::RegionIs(image, {16, 0, 20, 16}, kBackground));

    list.DeleteImageList();
    EXPECT_EQ(nullptr, list.m_hImageList);
    EXPECT_EQ(before.nImageLists, AfxGetGdiObjectCounts().nImageLists);
    EXPECT_FALSE(list.Create(9999, 16, 4, RGB(255, 0, 255))); // no such bitmap anywhere
}

TEST_F(ImageLists, A24BitListTakesBitmapsAndGivesIcons)
{
    CImageList list;
    // Starts with no images and grows by two at a time; the size given here is what later splits
    // an added bitmap into images.
    ASSERT_TRUE(list.Create(8, 8, ILC_COLOR24 | ILC_MASK, 0, 2));
    EXPECT_FALSE(list.Create(8, 8, ILC_COLOR24, 0, 2)); // one list per object
    EXPECT_EQ(0, list.GetImageCount());

    // Two images: a yellow one, and a cyan one whose left half the mask hides (black there, as
    // masked images are).
    qntest::TestDib colours(16, 8);
    CDC* pColours = CDC::FromHandle(colours.dc());
    pColours->FillSolidRect(0, 0, 8, 8, RGB(250, 240, 0));
    pColours->FillSolidRect(8, 0, 4, 8, RGB(0, 0, 0));
    pColours->FillSolidRect(12, 0, 4, 8, RGB(0, 230, 230));
    CBitmap image;
    // A compatible bitmap takes its colour format from the DC. The DIB's DC gives a colour one,
    // while a new memory DC still holds its monochrome default bitmap and would give a monochrome
    // one.
    ASSERT_TRUE(image.CreateCompatibleBitmap(CDC::FromHandle(colours.dc()), 16, 8));
    CBitmap mask;
    ASSERT_TRUE(mask.CreateBitmap(16, 8, 1, 1, nullptr));
    {
        CDC memory;
        ASSERT_TRUE(memory.CreateCompatibleDC(pColours));
        // Declared after the DC and so destroyed before it: the bitmap is deselected while the DC
        // still exists, and is free again by the time the list takes it.
        CSelectObject select(memory, &image);
        memory.BitBlt(0, 0, 16, 8, pColours, 0, 0, SRCCOPY);
    }
    {
        CDC memory;
        ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
        CSelectObject select(memory, &mask);
        // Clear mask bits mean opaque, so the whole mask starts opaque and only x 8 to 11, the
        // left half of the second image, is then set.
        memory.PatBlt(0, 0, 16, 8, BLACKNESS);
        memory.PatBlt(8, 0, 4, 8, WHITENESS); // set mask bits: transparent
    }
    // Add returns the index of the first new image. The bitmap is 16 wide and the list's images
    // are 8, so one call adds two.
    EXPECT_EQ(0, list.Add(&image, &mask));
    EXPECT_EQ(2, list.GetImageCount());

    qntest::TestDib dib(24, 8, kBackground);
    ASSERT_TRUE(list.Draw(CDC::FromHandle(dib.dc()), 0, CPoint(0, 0), ILD_TRANSPARENT));
    // Drawn at x = 12, its hidden half covers 12 to 15 and must leave the background, and its cyan
    // half covers 16 to 19.
    ASSERT_TRUE(list.Draw(CDC::FromHandle(dib.dc()), 1, CPoint(12, 0), ILD_TRANSPARENT));
    const qntest::Image32 drawn = dib.Read();
    EXPECT_TRUE(qntest::RegionIs(drawn, {0, 0, 8, 8}, qntest::Rgb(250, 240, 0)));
    EXPECT_TRUE(qntest::RegionIs(drawn, {12, 0, 16, 8}, kBackground));
    EXPECT_TRUE(qntest::RegionIs(drawn, {16, 0, 20, 8}, qntest::Rgb(0, 230, 230)));

    HICON hIcon = list.ExtractIcon(1);
    ASSERT_NE(nullptr, hIcon);
    ICONINFO iconInfo = {};
    // GetIconInfo creates new bitmaps for colour and mask, so both have to be deleted along with
    // the icon itself.
    ASSERT_TRUE(::GetIconInfo(hIcon, &iconInfo));
    BITMAP bm = {};
    ::GetObjectA(iconInfo.hbmColor, sizeof(bm), &bm);
    EXPECT_EQ(8, bm.bmWidth);
    EXPECT_EQ(8, bm.bmHeight);
    ::DeleteObject(iconInfo.hbmColor);
    ::DeleteObject(iconInfo.hbmMask);
    ::DestroyIcon(hIcon);
    // The list holds images 0 and 1 only, so index 5 gives no icon.
    EXPECT_EQ(nullptr, list.ExtractIcon(5));

    EXPECT_TRUE(list.DeleteImageList());
    // The first call left the object without a list, so there is nothing to delete the second
    // time.
    EXPECT_FALSE(list.DeleteImageList());
    EXPECT_EQ(nullptr, list.GetSafeHandle());
}

TEST_F(ImageLists, OwnersTemporariesAndCounts)
{
    const LONG nBefore = AfxGetGdiObjectCounts().nImageLists;
    HIMAGELIST hList = ImageList_Create(4, 4, ILC_COLOR32, 1, 1);
    ASSERT_NE(nullptr, hList);

    // A list nobody owns gets a temporary that does not count and leaves the list alone.
    AfxDeleteTempObjects();
    // Taken after the flush, so no earlier temporary can go away and disturb the comparison.
    const int nTemps = AfxGetTempObjectCount();
    CImageList* pTemp = CImageList::FromHandle(hList);
    ASSERT_NE(nullptr, pTemp);
    // The second lookup finds the same temporary, which is why the count below rises by one and
    // not by two.
    EXPECT_EQ(pTemp, CImageList::FromHandle(hList));
    // The permanent lookup finds owners only and does not report the temporary.
    EXPECT_EQ(nullptr, CImageList::FromHandlePermanent(hList));
    EXPECT_EQ(hList, static_cast<HIMAGELIST>(*pTemp));
    EXPECT_EQ(nTemps + 1, AfxGetTempObjectCount());
    AfxDeleteTempObjects();
    EXPECT_EQ(nTemps, AfxGetTempObjectCount());
    EXPECT_EQ(0, ImageList_GetImageCount(hList)); // still alive
    EXPECT_EQ(nBefore, AfxGetGdiObjectCounts().nImageLists);

    {
        CImageList owner;
        ASSERT_TRUE(owner.Attach(hList));
        EXPECT_EQ(nBefore + 1, AfxGetGdiObjectCounts().nImageLists);
        // With an owner attached, both lookups lead to the owner's own object and no temporary is
        // handed out.
        EXPECT_EQ(&owner, CImageList::FromHandle(hList));
        EXPECT_EQ(&owner, CImageList::FromHandlePermanent(hList));
        CImageList second;
        EXPECT_FALSE(second.Attach(hList)); // one owner per list
        EXPECT_EQ(hList, owner.Detach());
        EXPECT_EQ(nBefore, AfxGetGdiObjectCounts().nImageLists);
        EXPECT_EQ(nullptr, CImageList::FromHandlePermanent(hList));
        // Detach left the list without an owner, so it is attached once more for the destructor to
        // destroy it.
        ASSERT_TRUE(owner.Attach(hList));
    } // the owner destroyed it
    EXPECT_EQ(nBefore, AfxGetGdiObjectCounts().nImageLists);

    const CImageList* pNull = nullptr;
    EXPECT_EQ(nullptr, pNull->GetSafeHandle());
    EXPECT_EQ(nullptr, CImageList::FromHandle(nullptr));
}
