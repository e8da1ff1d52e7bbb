// The picture list (pictures shared by path and counted) and the cut-out cache (cut-outs shared by
// path and rectangle while caching is on).
#include <windows.h>

#include <gtest/gtest.h>
#include <string>

#include "QN_DIBCache.h"
#include "QN_DIBList.h"
#include "QnTestPaths.h"

namespace
{
// A 24-bit picture whose pixel (x, y) has blue x, green y, red 7, saved as BMP.
std::string WritePicture(const std::string& name, int w = 16, int h = 8)
{
    CQN_DIB dib;
    EXPECT_TRUE(dib.Create(w, h, 24, 0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            BYTE* p = dib.GetLinePtr(y) + 3 * x;
            p[0] = BYTE(x);
            p[1] = BYTE(y);
            p[2] = 7;
        }
    const std::string path = qntest::OutputPath(name);
    EXPECT_TRUE(dib.SaveBmp(path.c_str()));
    return path;
}

std::string Upper(std::string s)
{
    for (char& c : s)
        c = char(toupper(static_cast<unsigned char>(c)));
    return s;
}
} // namespace

TEST(PictureList, OnePicturePerExactPathCountedByHand)
{
    CQN_DIBList list;
    const std::string path = WritePicture("list-shared.bmp");
    CQN_DIB* first = list.GetDIB(path.c_str(), false);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(16, first->GetWidth());
    CQN_DIB* second = list.GetDIB(path.c_str(), false);
    EXPECT_EQ(first, second);
    // Another case of the same file is another entry.
    CQN_DIB* other = list.GetDIB(Upper(path).c_str(), false);
    ASSERT_NE(nullptr, other);
    EXPECT_NE(first, other);

    // With the file gone, the list still serves the path while a reference is left.
    ASSERT_TRUE(DeleteFileA(path.c_str()));
    EXPECT_TRUE(list.ReleaseDIB(&second));
    EXPECT_EQ(nullptr, second);
    CQN_DIB* again = list.GetDIB(path.c_str(), false);
    EXPECT_EQ(first, again);
    EXPECT_TRUE(list.ReleaseDIB(&again));
    EXPECT_TRUE(list.ReleaseDIB(&first));
    // The last reference removed the entry: the path is loaded anew, which fails now.
    EXPECT_EQ(nullptr, list.GetDIB(path.c_str(), false));

    // Releasing twice: the caller's pointer is null after the first release; a pointer the list no
    // longer holds answers false and stays.
    CQN_DIB* stale = other;
    EXPECT_TRUE(list.ReleaseDIB(&other));
    EXPECT_EQ(nullptr, other);
    EXPECT_FALSE(list.ReleaseDIB(&other));
    EXPECT_FALSE(list.ReleaseDIB(&stale));
    EXPECT_NE(nullptr, stale);
    EXPECT_FALSE(list.ReleaseDIB(nullptr));
}

TEST(PictureList, KeptPicturesStayWithoutReferences)
{
    CQN_DIBList list;
    const std::string path = WritePicture("list-kept.bmp");
    CQN_DIB* kept = list.GetDIB(path.c_str(), true);
    ASSERT_NE(nullptr, kept);
    CQN_DIB* held = kept;
    ASSERT_TRUE(DeleteFileA(path.c_str()));
    EXPECT_TRUE(list.ReleaseDIB(&held));
    EXPECT_EQ(kept, list.GetDIB(path.c_str(), false));
}

TEST(PictureList, FailedLoadsLeaveNoEntry)
{
    CQN_DIBList list;
    const std::string missing = qntest::OutputPath("no-such-picture.bmp");
    DeleteFileA(missing.c_str());
    EXPECT_EQ(nullptr, list.GetDIB(missing.c_str(), true));
    EXPECT_EQ(nullptr, list.GetDIB(nullptr, false));
    // Once the file exists the path loads: the failure left nothing behind.
    const std::string path = WritePicture("no-such-picture.bmp");
    EXPECT_NE(nullptr, list.GetDIB(path.c_str(), false));
}

TEST(CutOutCache, FreshCutOutsWhileOffSharedOnesWhileOn)
{
    CQN_DIBCache cache;
    CQN_DIB sheet;
    const std::string path = WritePicture("cache-sheet.bmp");
    ASSERT_TRUE(sheet.LoadGraphics(path.c_str(), qnlibs::graphics::ePixelFormat32Premultiplied));
    const CRect rect(2, 1, 10, 5);

    ASSERT_FALSE(CQN_DIBCache::IsCachingEnabled());
    CQN_DIBCache::DIBPtr a = cache.GetDIB(&sheet, rect), b = cache.GetDIB(&sheet, rect);
    ASSERT_TRUE(a);
    EXPECT_NE(a, b);
    EXPECT_EQ(1, a.GetRefCount());
    EXPECT_EQ(8, a->GetWidth());
    EXPECT_EQ(4, a->GetHeight());
    EXPECT_EQ(RGB(7, 1, 2), a->GetColorFromPoint(CPoint(0, 0)));

    CQN_DIBCache::EnableCaching(true);
    a = cache.GetDIB(&sheet, rect);
    b = cache.GetDIB(&sheet, rect);
    EXPECT_EQ(a, b);
    EXPECT_EQ(3, a.GetRefCount()); // the cache keeps one
    EXPECT_NE(a, cache.GetDIB(&sheet, CRect(2, 1, 10, 6)));

    // Another picture from the same path shares the cut-outs.
    CQN_DIB twin;
    ASSERT_TRUE(twin.LoadGraphics(path.c_str(), qnlibs::graphics::ePixelFormat32Premultiplied));
    EXPECT_EQ(a, cache.GetDIB(&twin, rect));

    // Switching off stops look-ups but keeps what is stored.
    CQN_DIBCache::EnableCaching(false);
    EXPECT_NE(a, cache.GetDIB(&sheet, rect));
    CQN_DIBCache::EnableCaching(true);
    EXPECT_EQ(a, cache.GetDIB(&sheet, rect));

    // Failures answer empty pointers and store nothing.
    EXPECT_FALSE(cache.GetDIB(static_cast<CQN_DIB*>(nullptr), rect));
    EXPECT_FALSE(cache.GetDIB(&sheet, CRect(4, 4, 4, 9)));
    EXPECT_FALSE(cache.GetDIB(&sheet, CRect(0, 0, 17, 8)));
    CQN_DIBCache::EnableCaching(false);
}

TEST(CutOutCache, PicturesWithoutPathShareByRectangle)
{
    CQN_DIBCache cache;
    CQN_DIB one, two;
    ASSERT_TRUE(one.Create(10, 10, 24, 0));
    ASSERT_TRUE(two.Create(10, 10, 24, 0));
    CQN_DIBCache::EnableCaching(true);
    EXPECT_EQ(cache.GetDIB(&one, CRect(0, 0, 5, 5)), cache.GetDIB(&two, CRect(0, 0, 5, 5)));
    CQN_DIBCache::EnableCaching(false);
}

TEST(CutOutCache, TheOtherLookUpsKeepNothing)
{
    CQN_DIBCache cache;
    CQN_DIBCache::DIBPtr passed(new CQN_DIB);
    ASSERT_TRUE(passed->Create(4, 4, 24, 0));
    CQN_DIBCache::EnableCaching(true);
    EXPECT_FALSE(cache.SetDIB(QnOSAL::QnString("key"), passed));
    EXPECT_EQ(1, passed.GetRefCount());
    EXPECT_FALSE(cache.GetDIB(QnOSAL::QnString("key")));
    EXPECT_FALSE(cache.GetDIB(QnOSAL::QnPath("key")));
    EXPECT_FALSE(cache.GetDIB(QnOSAL::QnPath("key"), CRect(0, 0, 2, 2)));
    EXPECT_FALSE(cache.GetDIB(passed, CRect(0, 0, 2, 2)));
    CQN_DIBCache::EnableCaching(false);
}

TEST(CutOutCache, CopiesShareOneMapAndFreeItOnce)
{
    CQN_DIB sheet;
    ASSERT_TRUE(sheet.Create(10, 10, 24, 0));
    CQN_DIBCache::EnableCaching(true);
    CQN_DIBCache::DIBPtr kept;
    {
        CQN_DIBCache original;
        kept = original.GetDIB(&sheet, CRect(1, 1, 4, 4));
        {
            CQN_DIBCache copy(original);
            EXPECT_EQ(kept, copy.GetDIB(&sheet, CRect(1, 1, 4, 4)));
            CQN_DIBCache assigned;
            assigned = copy;
            EXPECT_EQ(kept, assigned.GetDIB(&sheet, CRect(1, 1, 4, 4)));
        }
        EXPECT_EQ(kept, original.GetDIB(&sheet, CRect(1, 1, 4, 4)));
        EXPECT_EQ(2, kept.GetRefCount());
    }
    EXPECT_EQ(1, kept.GetRefCount());
    CQN_DIBCache::EnableCaching(false);
    EXPECT_EQ(&CQN_DIBCache::GetProcessCache(), &CQN_DIBCache::GetProcessCache());
}
