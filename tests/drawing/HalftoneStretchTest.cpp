// The opaque strategy's stretch between 32-bit DIB sections gives the very bytes of the platform's
// HALFTONE StretchBlt: up and down, on either row order, from any part of the source, and where
// the target is clipped or moved.
#include <windows.h>

#include <afxwin.h>

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

#include "QNGUIGenericOptions.h"
#include "QNGenericBltOperationBitBlt.h"
#include "QnTestCapture.h"

namespace
{
// A DIB section with pseudo-random pixels; two made with the same seed are byte for byte alike.
class CSurface : public qntest::TestDib
{
  public:
    CSurface(int width, int height, bool topDown, uint32_t seed)
        : TestDib(width, height, 0, topDown ? Rows::TopDown : Rows::BottomUp)
    {
        for (size_t i = 0; i < bytes() / 4; ++i)
        {
            seed = seed * 1664525u + 1013904223u;
            bits()[i] = seed;
        }
    }
};
} // namespace

TEST(HalftoneStretch, GivesThePlatformStretchsBytes)
{
    struct
    {
        const char* name;
        bool sourceTopDown, targetTopDown;
        RECT from; // part of the 300 x 201 source
        RECT to;   // in the 640 x 481 target
        int clip;  // 0 none, 1 a rectangle cutting the target part
        POINT viewport;
    } const cases[] = {
        {"button edge across", true, true, {8, 0, 52, 6}, {8, 0, 192, 6}, 0, {0, 0}},
        {"button centre", true, true, {8, 6, 52, 18}, {8, 6, 192, 34}, 0, {0, 0}},
        {"dialog centre, large", false, true, {40, 30, 160, 130}, {40, 30, 600, 451}, 0, {0, 0}},
        {"shrinking", true, false, {0, 0, 300, 201}, {3, 4, 103, 71}, 0, {0, 0}},
        {"up one way, down the other", false, false, {17, 23, 129, 61}, {0, 0, 333, 19}, 0, {0, 0}},
        {"one pixel to many", true, true, {150, 100, 151, 101}, {10, 10, 70, 50}, 0, {0, 0}},
        {"one row down", false, true, {5, 100, 205, 101}, {0, 240, 640, 241}, 0, {0, 0}},
        {"odd steps", true, false, {1, 2, 8, 199}, {7, 11, 620, 474}, 0, {0, 0}},
        {"clipped target", true, true, {8, 6, 52, 18}, {8, 6, 192, 34}, 1, {0, 0}},
        {"moved viewport", false, true, {8, 6, 52, 18}, {0, 0, 184, 28}, 0, {31, 9}},
        {"reaching past the target", true, true, {0, 0, 100, 100}, {600, 400, 700, 500}, 0, {0, 0}},
    };
    CQNGenericBltOperationBitBlt strategy;
    const tagsQNGUIGenericOptions options; // SRCCOPY
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CSurface source(300, 201, c.sourceTopDown, 7);
        CSurface mine(640, 481, c.targetTopDown, 99), platform(640, 481, c.targetTopDown, 99);
        for (HDC dc : {mine.dc(), platform.dc()})
        {
            SetViewportOrgEx(dc, c.viewport.x, c.viewport.y, nullptr);
            if (c.clip)
                IntersectClipRect(dc, 0, 0, 100, 20);
        }
        const CRect from(c.from), to(c.to);
        EXPECT_TRUE(strategy.StretchBlt(mine.dc(), to.left, to.top, to.Width(), to.Height(), source.dc(), from.left,
                                        from.top, from.Width(), from.Height(), &options));
        EXPECT_EQ(HALFTONE, GetStretchBltMode(mine.dc()));
        SetStretchBltMode(platform.dc(), HALFTONE);
        StretchBlt(platform.dc(), to.left, to.top, to.Width(), to.Height(), source.dc(), from.left, from.top,
                   from.Width(), from.Height(), SRCCOPY);
        GdiFlush();
        size_t firstDifference = mine.bytes() / 4;
        for (size_t i = 0; i < mine.bytes() / 4 && firstDifference == mine.bytes() / 4; ++i)
            if (mine.bits()[i] != platform.bits()[i])
                firstDifference = i;
        EXPECT_EQ(mine.bytes() / 4, firstDifference)
            << "first different pixel " << firstDifference % 640 << ", " << firstDifference / 640 << " (memory order)";
        CSurface untouched(300, 201, c.sourceTopDown, 7);
        EXPECT_EQ(0, std::memcmp(untouched.bits(), source.bits(), source.bytes())) << "the source changed";
    }
}
