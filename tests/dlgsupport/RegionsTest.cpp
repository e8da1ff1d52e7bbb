// Shaped-window regions from colour-keyed pictures, DCs and skin drawing: the opaque runs, in either scan
// direction, for bottom-up and top-down pictures, with tolerance, added to an existing region.
#include <windows.h>

#include <afxwin.h>

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "QNDialogSupport.h"
#include "QNGUIGenericOptions.h"
#include "QN_DIB.h"
#include "QnTestCapture.h"

namespace
{
using DS = CQNDialogSupport;

// Pixels of this colour are to be left out of the region.
const COLORREF kKey = RGB(255, 0, 255);
// Shares the blue value 255 with the key and differs in red and green, so a comparison that looked
// at blue alone would take it for transparent.
const COLORREF kOpaque = RGB(0, 64, 255);

// 'K' is the key colour, 'O' opaque.
const std::vector<std::string> kShape = {
    "KKOOOOKK", //
    "KOOOOOOK", //
    "OOOKKOOO", //
    "OOOKKOOO", //
    "KOOOOOOK", //
    "KKOOOOKK", //
};

// Right and bottom are exclusive, as in GDI regions: row 0 is opaque at x = 2 to 5 and gives {2,
// 0, 6, 1}. Rows 2 and 3 have two runs each because of the hole at x = 3 and 4.
const std::vector<RECT> kShapeRuns = {
    {2, 0, 6, 1}, {1, 1, 7, 2}, {0, 2, 3, 3}, {5, 2, 8, 3}, {0, 3, 3, 4}, {5, 3, 8, 4}, {1, 4, 7, 5}, {2, 5, 6, 6},
};

// Any letter other than 'K' counts as opaque, so a mistyped row still yields a picture.
COLORREF ColourOf(char c)
{
    return c == 'K' ? kKey : kOpaque;
}

void PutPixel(BYTE* row, int x, int bytesPerPixel, COLORREF colour)
{
    // DIB pixels are stored blue, green, red. The three writes need pixels of at least three
    // bytes; with narrower ones they would run into the neighbours.
    BYTE* p = row + x * bytesPerPixel;
    p[0] = GetBValue(colour);
    p[1] = GetGValue(colour);
    p[2] = GetRValue(colour);
    if (bytesPerPixel == 4)
        p[3] = 0xFF;
}

// A picture of the given rows in the library's own (bottom-up) layout.
void MakePicture(CQN_DIB& picture, const std::vector<std::string>& rows, int bitsPerPixel,
                 const std::vector<COLORREF>& colours = {})
{
    // The first row sets the width for the whole picture, so there must be at least one row and
    // the others must be as long as the first.
    const int width = int(rows[0].size());
    // A fatal assertion in a helper ends the helper and not the test that called it; the test is
    // marked as failed but runs on with the picture as it is.
    ASSERT_TRUE(picture.Create(width, int(rows.size()), bitsPerPixel, 0));
    // When colours are given, the letters serve for the size alone and pixel (x, y) takes entry y
    // * width + x: in a picture 4 wide, pixel (1, 2) takes entry 9.
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; x < width; ++x)
            PutPixel(picture.GetLinePtr(y), x, bitsPerPixel / 8,
                     colours.empty() ? ColourOf(rows[y][x]) : colours[size_t(y) * width + x]);
}

// The same rows stored top-down (negative height) in a caller's buffer.
struct TopDownPicture
{
    explicit TopDownPicture(const std::vector<std::string>& rows)
    {
        const int width = int(rows[0].size());
        // Four bytes per pixel keep each row a multiple of four bytes, as a DIB requires, without
        // padding: 8 pixels take 32 bytes.
        const int stride = width * 4;
        bits.assign(size_t(stride) * rows.size(), 0);
        memset(&info, 0, sizeof(info));
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // The negative height marks the first row in memory as the top one. The size is cast
        // before the minus because negating an unsigned value would wrap round.
        info.bmiHeader.biHeight = -int(rows.size());
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        // Row y is written at y * stride with no flip, which is what the negative height promises.
        for (int y = 0; y < int(rows.size()); ++y)
            for (int x = 0; x < width; ++x)
                PutPixel(bits.data() + size_t(y) * stride, x, 4, ColourOf(rows[y][x]));
        picture.CreateFromWinDIB(&info, bits.data());
    }
    BITMAPINFO info;
    std::vector<BYTE> bits;
    // Declared last and so destroyed first, while the header and pixel buffer it was created from
    // still exist.
    CQN_DIB picture;
};

// The union of the rectangles, as a region to compare with.
::testing::AssertionResult RegionEquals(CRgn& actual, const std::vector<RECT>& rects, POINT offset = {0, 0})
{
    // An empty region still has a handle, so a region that was never created is reported here and
    // does not pass for an empty one.
    if (actual.GetSafeHandle() == nullptr)
        return ::testing::AssertionFailure() << "the region has no handle";
    // Starts empty and grows by one rectangle at a time; CombineRgn needs an existing region as
    // its destination.
    HRGN expected = CreateRectRgn(0, 0, 0, 0);
    for (const RECT& r : rects)
    {
        HRGN part = CreateRectRgn(r.left + offset.x, r.top + offset.y, r.right + offset.x, r.bottom + offset.y);
        // The destination may also be a source. The area is copied into it, so the part can be
        // deleted at once.
        CombineRgn(expected, expected, part, RGN_OR);
        DeleteObject(part);
    }
    // Compares the covered area and not its division into rectangles, so runs found by rows and by
    // columns can be checked against the same list.
    const bool equal = EqualRgn(static_cast<HRGN>(actual.GetSafeHandle()), expected) != FALSE;
    DeleteObject(expected);
    if (equal)
        return ::testing::AssertionSuccess();
    // The bounding box is fetched just for the failure message.
    RECT box;
    GetRgnBox(static_cast<HRGN>(actual.GetSafeHandle()), &box);
    return ::testing::AssertionFailure() << "regions differ; actual bounding box " << box.left << "," << box.top << ","
                                         << box.right << "," << box.bottom;
}

TEST(TransparencyRegion, OpaqueRunsOfPicturesInEitherScanDirectionAndRowOrder)
{
    CQN_DIB picture24, picture32;
    MakePicture(picture24, kShape, 24);
    MakePicture(picture32, kShape, 32);
    TopDownPicture topDown(kShape);
    const CRect whole(0, 0, 8, 6);
    // Three pictures and two scan directions give six passes with one expected result; the message
    // below tells the passes apart by depth and sign of height.
    for (CQN_DIB* picture : {&picture24, &picture32, &topDown.picture})
    {
        for (bool rows : {true, false})
        {
            // A new region for each pass: the call adds to what is there, so a run missing in one
            // pass would be hidden by the pass before it.
            CRgn region;
            EXPECT_TRUE(DS::CreateTransparencyRegion(&region, picture, whole, kKey, 0, rows));
            EXPECT_TRUE(RegionEquals(region, kShapeRuns))
                << picture->GetBitsPerPixel() << " bits, height " << picture->GetBitmapInfo()->bmiHeader.biHeight
                << (rows ? ", rows" : ", columns");
        }
    }
}

TEST(TransparencyRegion, APartOfThePictureAddsToTheExistingRegion)
{
    CQN_DIB picture;
    MakePicture(picture, kShape, 24);
    CRgn region;
    // Lies clear of the 8 by 6 picture, so the old area and the added runs can both be seen in the
    // result.
    region.CreateRectRgn(20, 20, 30, 30);
    EXPECT_TRUE(DS::CreateTransparencyRegion(&region, &picture, CRect(3, 1, 8, 4), kKey, 0, true));
    // The runs are cut to the rectangle but keep picture coordinates: row 1 is opaque from 1 to 6
    // and gives 3 to 6, and rows 2 and 3 give 5 to 7 because x = 3 and 4 are the hole.
    EXPECT_TRUE(RegionEquals(region, {{20, 20, 30, 30}, {3, 1, 7, 2}, {5, 2, 8, 4}}));
}

TEST(TransparencyRegion, AllKeyGivesNothingAndNoKeyTheWholeRectangle)
{
    CQN_DIB allKey, noKey;
    MakePicture(allKey, {"KKKK", "KKKK"}, 24);
    MakePicture(noKey, {"OOOO", "OOOO"}, 32);
    CRgn empty, full;
    // Finding no opaque pixel is a success and not a refusal.
    EXPECT_TRUE(DS::CreateTransparencyRegion(&empty, &allKey, CRect(0, 0, 4, 2), kKey, 0, true));
    RECT box;
    // GetRgnBox answers NULLREGION for an existing empty region and ERROR for a missing handle, so
    // this also checks that a region was created.
    EXPECT_EQ(NULLREGION, GetRgnBox(static_cast<HRGN>(empty.GetSafeHandle()), &box));
    EXPECT_TRUE(DS::CreateTransparencyRegion(&full, &noKey, CRect(0, 0, 4, 2), kKey, 0, false));
    EXPECT_TRUE(RegionEquals(full, {{0, 0, 4, 2}}));
}

TEST(TransparencyRegion, ToleranceWidensTheKeyPerChannel)
{
    // Key red with tolerance 8: (250, 5, 0) is within it, (240, 0, 0) and (255, 0, 9) are not.
    CQN_DIB picture;
    // The letters just make a 4 by 1 picture. The last colour is off by exactly 8 in green and
    // blue.
    MakePicture(picture, {"abcd"}, 24, {RGB(250, 5, 0), RGB(240, 0, 0), RGB(255, 0, 9), RGB(255, 8, 8)});
    CRgn region;
    EXPECT_TRUE(DS::CreateTransparencyRegion(&region, &picture, CRect(0, 0, 4, 1), RGB(255, 0, 0), RGB(8, 8, 8), true));
    // Pixel 0 is off by 5 and 5 and pixel 3 by 8 and 8, so both are key and the limit itself is
    // included. Pixel 1 is off by 15 in red and pixel 2 by 9 in blue, which leaves the run from 1
    // to 2.
    EXPECT_TRUE(RegionEquals(region, {{1, 0, 3, 1}}));
    CRgn exact;
    // With tolerance 0 the key has to match exactly: pixel 0 equals it and the other three are
    // opaque.
    EXPECT_TRUE(DS::CreateTransparencyRegion(&exact, &picture, CRect(0, 0, 4, 1), RGB(250, 5, 0), 0, true));
    EXPECT_TRUE(RegionEquals(exact, {{1, 0, 4, 1}}));
}

TEST(TransparencyRegion, RefusesRectanglesOutsideThePictureAndKeepsTheRegion)
{
    CQN_DIB picture, empty, indexed;
    MakePicture(picture, kShape, 24);
    // An 8-bit picture is refused even for a rectangle that fits it.
    ASSERT_TRUE(indexed.Create(8, 6, 8, 0));
    // Each rectangle oversteps one edge by a single pixel: right, bottom, left and top.
    const CRect outside[] = {CRect(0, 0, 9, 6), CRect(0, 0, 8, 7), CRect(-1, 0, 8, 6), CRect(0, -1, 8, 6)};
    for (const CRect& rect : outside)
    {
        // Starts with one pixel of area, so a refused call that emptied or extended the region
        // would show.
        CRgn region;
        region.CreateRectRgn(1, 1, 2, 2);
        EXPECT_FALSE(DS::CreateTransparencyRegion(&region, &picture, rect, kKey, 0, true));
        EXPECT_TRUE(RegionEquals(region, {{1, 1, 2, 2}}));
    }
    // Shared by the refusals below and still without a handle at the end, which shows that none of
    // them created a region.
    CRgn region;
    EXPECT_FALSE(DS::CreateTransparencyRegion(&region, &empty, CRect(0, 0, 1, 1), kKey, 0, true));
    EXPECT_FALSE(DS::CreateTransparencyRegion(&region, &indexed, CRect(0, 0, 8, 6), kKey, 0, true));
    // The cast picks the picture overload; a bare nullptr would fit the CDC one as well.
    EXPECT_FALSE(
        DS::CreateTransparencyRegion(&region, static_cast<CQN_DIB*>(nullptr), CRect(0, 0, 1, 1), kKey, 0, true));
    EXPECT_FALSE(DS::CreateTransparencyRegion(nullptr, &picture, CRect(0, 0, 1, 1), kKey, 0, true));
    EXPECT_EQ(nullptr, region.GetSafeHandle());
}

TEST(TransparencyRegion, ReadsTheSamePixelsFromADC)
{
    qntest::TestDib dib(8, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            SetPixel(dib.dc(), x, y, ColourOf(kShape[y][x]));
    for (bool rows : {true, false})
    {
        CRgn region;
        // FromHandle gives a temporary wrapper that does not own the DC, so nothing has to be
        // released here.
        EXPECT_TRUE(DS::CreateTransparencyRegion(&region, CDC::FromHandle(dib.dc()), CRect(0, 0, 8, 6), kKey, 0, rows));
        EXPECT_TRUE(RegionEquals(region, kShapeRuns)) << (rows ? "rows" : "columns");
    }
    CRgn region;
    EXPECT_FALSE(DS::CreateTransparencyRegion(&region, static_cast<CDC*>(nullptr), CRect(0, 0, 8, 6), kKey, 0, true));
}

TEST(TransparencyRegion, ANoisyMaskStaysExact)
{
    // Every other pixel is opaque: many one-pixel runs, all of which must arrive.
    std::vector<std::string> rows(64, std::string(64, 'K'));
    std::vector<RECT> runs;
    // Odd rows start one pixel further right, giving a checkerboard of 32 pixels per row and 2048
    // in all. Opaque pixels touch at corners only, so no two runs can merge.
    for (int y = 0; y < 64; ++y)
        for (int x = (y % 2); x < 64; x += 2)
        {
            rows[y][x] = 'O';
            runs.push_back({x, y, x + 1, y + 1});
        }
    CQN_DIB picture;
    MakePicture(picture, rows, 32);
    CRgn region;
    EXPECT_TRUE(DS::CreateTransparencyRegion(&region, &picture, CRect(0, 0, 64, 64), kKey, 0, true));
    EXPECT_TRUE(RegionEquals(region, runs));
}
} // namespace

namespace
{
// The skin of a control drawn into a layer and scanned: the region lies where the rectangle lies.
TEST(SkinRegion, FollowsTheDrawnSkinAtTheRectanglesPlace)
{
    CQN_DIB skin;
    MakePicture(skin, kShape, 24);
    tagsQNGUIGenericOptions options;
    CRgn region;
    region.CreateRectRgn(100, 100, 110, 110); // replaced, not added to
    EXPECT_TRUE(DS::CreateTransparencyRegion(&region, CRect(0, 0, 8, 6), CRect(0, 0, 0, 0), &skin, options, kKey, 0));
    EXPECT_TRUE(RegionEquals(region, kShapeRuns));

    // The region still holds the result of the first call; the expected list has the moved shape
    // alone, so the old area must be gone. Run {2, 0, 6, 1} now lies at {12, 20, 16, 21}.
    EXPECT_TRUE(
        DS::CreateTransparencyRegion(&region, CRect(10, 20, 18, 26), CRect(0, 0, 0, 0), &skin, options, kKey, 0));
    EXPECT_TRUE(RegionEquals(region, kShapeRuns, {10, 20}));
}

TEST(SkinRegion, WhatAColourKeyedSkinLeavesUndrawnIsTransparent)
{
    CQN_DIB skin;
    MakePicture(skin, kShape, 32);
    tagsQNGUIGenericOptions options;
    // The key pixels are now skipped while drawing and not painted in the key colour, and the
    // region has to come out the same.
    options.flags = QNDIB_IMG_FLAG_TRANSPARENT;
    options.transparency = kKey;
    CRgn region;
    EXPECT_TRUE(DS::CreateTransparencyRegion(&region, CRect(0, 0, 8, 6), CRect(0, 0, 0, 0), &skin, options, kKey, 0));
    EXPECT_TRUE(RegionEquals(region, kShapeRuns));
}

TEST(SkinRegion, BordersAreScannedAndTheInnerRectangleIsOpaque)
{
    // The key-coloured hole in the middle lies inside the inner rectangle and so counts as opaque.
    CQN_DIB skin;
    MakePicture(skin, kShape, 24);
    tagsQNGUIGenericOptions options;
    CRgn region;
    // The second rectangle holds the four border widths: 2 on each side of an 8 by 6 area leaves
    // the inner rectangle {2, 2, 6, 4}.
    EXPECT_TRUE(DS::CreateTransparencyRegion(&region, CRect(0, 0, 8, 6), CRect(2, 2, 2, 2), &skin, options, kKey, 0));
    std::vector<RECT> expected = kShapeRuns;
    // Adds the inner rectangle, which fills the hole at x = 3 and 4 in rows 2 and 3.
    expected.push_back({2, 2, 6, 4});
    EXPECT_TRUE(RegionEquals(region, expected));

    // A near-key colour within the tolerance is transparent in the strips too.
    CQN_DIB nearKey;
    // The four corners are off from the key by 5, 4 and 5, within the tolerance of 5 per channel.
    MakePicture(nearKey, {"abba", "bbbb", "abba"}, 24,
                {RGB(250, 4, 250), kOpaque, kOpaque, RGB(250, 4, 250), kOpaque, kOpaque, kOpaque, kOpaque,
                 RGB(250, 4, 250), kOpaque, kOpaque, RGB(250, 4, 250)});
    EXPECT_TRUE(DS::CreateTransparencyRegion(&region, CRect(0, 0, 4, 3), CRect(1, 1, 1, 1), &nearKey, options, kKey,
                                             RGB(5, 5, 5)));
    // Everything but the four corners is opaque, which two crossing rectangles describe. The area
    // left by the earlier call has been replaced.
    EXPECT_TRUE(RegionEquals(region, {{1, 0, 3, 3}, {0, 1, 4, 2}}));

    EXPECT_FALSE(
        DS::CreateTransparencyRegion(&region, CRect(0, 0, 8, 6), CRect(0, 0, 0, 0), nullptr, options, kKey, 0));
    EXPECT_FALSE(DS::CreateTransparencyRegion(nullptr, CRect(0, 0, 8, 6), CRect(0, 0, 0, 0), &skin, options, kKey, 0));
}
} // namespace
