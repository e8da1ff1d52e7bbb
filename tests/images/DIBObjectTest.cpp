// The picture object: empty state, blank pictures, copies and borrowed memory, row addressing,
// conversions between bit counts and premultiplication.
#include <windows.h>

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "TestPictures.h"

using namespace imgtest;

// Pins down how CQN_DIB and the static conversion helpers of CQN_DIBBase behave, on pictures of a
// few pixels whose results can be worked out by hand. Each test builds its own pictures and shares
// nothing with the others, so the tests can run in any order. Most build a source with Solid, Make
// or Create, run one operation and read the result back with Pixel and Alpha. Refused calls are
// tested next to accepted ones. Pixel values read as 0xRRGGBB with row 0 at the top, while the RGB
// macro packs red into the low byte, so the two forms must not be compared directly.
TEST(DIBObject, EmptyPictureAnswersDefaults)
{
    CQN_DIB empty;
    EXPECT_TRUE(empty.IsEmpty());
    // The defaults are not all zero: the width is -1 but the height is 1, at 24 bits. Code that
    // looks for an empty picture has to ask IsEmpty rather than compare the sizes with 0.
    EXPECT_EQ(empty.GetWidth(), -1);
    EXPECT_EQ(empty.GetHeight(), 1);
    EXPECT_EQ(empty.GetBitsPerPixel(), 24);
    EXPECT_EQ(empty.GetLineSizeByte(), 0);
    EXPECT_EQ(empty.GetBitsSizeByte(), 0u);
    EXPECT_EQ(empty.GetLinePtr(0), nullptr);
    // Magenta is the answer for "no pixel here". A caller cannot tell it from a pixel that really
    // is magenta.
    EXPECT_EQ(empty.GetColorFromPoint(CPoint(0, 0)), RGB(255, 0, 255));
    EXPECT_FALSE(empty.PremultiplyAlpha());
    EXPECT_EQ(empty.ConvertBitCount(24), 0);
    CQN_DIB copy(empty);
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_TRUE(RUNTIME_CLASS(CQN_DIBBase) == empty.GetRuntimeClass());
}

TEST(DIBObject, BlankPicturesAreZeroedWithAGreyRamp)
{
    CQN_DIB picture;
    ASSERT_TRUE(picture.Create(10, 10, 8, 0));
    EXPECT_EQ(picture.GetWidth(), 10);
    EXPECT_EQ(picture.GetHeight(), 10);
    // Rows are padded to a multiple of four bytes: 10 one-byte pixels take 12.
    EXPECT_EQ(picture.GetLineSizeByte(), 12);
    // Asking for 0 colours at 8 bits gives the full table of 256 entries.
    EXPECT_EQ(picture.GetNumClrEntries(), 256);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(picture.GetClrTabAddress()[i].rgbGreen, i);
    EXPECT_TRUE(RegionIs(picture, RECT{0, 0, 10, 10}, 0));
    // Row 0 of a bottom-up picture is its last row in memory.
    EXPECT_EQ(picture.GetLinePtr(0), picture.GetBits() + 9 * 12);
    EXPECT_EQ(picture.GetLinePtr(10), nullptr);
    EXPECT_EQ(picture.GetLinePtr(-1), nullptr);
    // The static form goes by the height it is handed. With -10 the rows count as top-down, so row
    // 0 is the start of the bits, although the header describes a bottom-up picture.
    EXPECT_EQ(CQN_DIBBase::GetLinePtr(picture.GetBitmapInfo(), picture.GetBits(), 0, -10), picture.GetBits());
}

TEST(DIBObject, BlankPicturesRefuseBadParameters)
{
    // The colour counts go one past what the bits can index: 257 at 8 bits, 3 at 1 bit, 17 at 4
    // bits. The last two sizes do not fit 32-bit arithmetic: 2^20 x 2^20 x 4 bytes is 2^42.
    struct Case
    {
        int width, height, bits, colours;
    } cases[] = {{0, 1, 24, 0},
                 {1, 0, 24, 0},
                 {-5, 5, 24, 0},
                 {5, -5, 24, 0},
                 {5, 5, 7, 0},
                 {5, 5, 0, 0},
                 {5, 5, 8, 257},
                 {5, 5, 1, 3},
                 {5, 5, 4, 17},
                 {5, 5, 24, -1},
                 {1 << 20, 1 << 20, 32, 0},
                 {0x7FFFFFFF, 2, 32, 0}};
    for (const Case& c : cases)
    {
        // A filled picture is made anew for each case, so a Create that cleared its target before
        // checking the parameters would show up below.
        CQN_DIB picture = Solid(3, 2, 24, 0x123456);
        EXPECT_FALSE(picture.Create(c.width, c.height, c.bits, c.colours))
            << c.width << "x" << c.height << "x" << c.bits << " colours " << c.colours;
        // The old picture is kept.
        EXPECT_EQ(Pixel(picture, 2, 1), 0x123456u);
    }
}

TEST(DIBObject, CopiesAreDeepAndGetTheWholeRectangle)
{
    // Every pixel holds its own position, (2, 1) being 0x21, so a cut shifted by one row or column
    // cannot pass.
    CQN_DIB sheet = Make(8, 6, 24, [](int x, int y) { return uint32_t(x * 16 + y); });
    CQN_DIB piece;
    const RECT cut = {2, 1, 6, 4};
    ASSERT_TRUE(piece.Create(&sheet, &cut));
    EXPECT_EQ(piece.GetGraphicsSourceRect().left, 2);

    CQN_DIB copy(piece);
    EXPECT_TRUE(SamePixels(copy, piece));
    EXPECT_NE(copy.GetBits(), piece.GetBits());
    // The copy does not inherit the recorded cut-out. The piece reports left = 2, while the copy
    // reports its own area, 6 - 2 = 4 wide and 4 - 1 = 3 high.
    const RECT r = copy.GetGraphicsSourceRect();
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 4);
    EXPECT_EQ(r.bottom, 3);

    // Assigning an empty picture keeps the target; assigning a filled one replaces it.
    CQN_DIB target = Solid(2, 2, 8, 7);
    target = CQN_DIB();
    EXPECT_EQ(target.GetWidth(), 2);
    target = piece;
    EXPECT_TRUE(SamePixels(target, piece));
    target = target; // self-assignment changes nothing
    EXPECT_TRUE(SamePixels(target, piece));
}

TEST(DIBObject, BorrowedMemoryIsNotFreedNorConverted)
{
    // The block holds the header alone, which is enough at 24 bits without a colour table. A
    // BITMAPINFO is larger than that, so bmiColors must not be touched through this pointer.
    std::vector<BYTE> block(sizeof(BITMAPINFOHEADER), 0);
    auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = 2;
    info->bmiHeader.biHeight = -2; // top-down
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = 24;
    // Each row is 2 x 3 = 6 bytes of pixels and 2 of padding, so the second row starts at byte 8.
    std::vector<BYTE> bits = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
    {
        CQN_DIB borrowed;
        EXPECT_FALSE(borrowed.CreateFromWinDIB(nullptr, bits.data()));
        ASSERT_TRUE(borrowed.CreateFromWinDIB(info, bits.data()));
        EXPECT_EQ(borrowed.GetBits(), bits.data());
        EXPECT_EQ(Pixel(borrowed, 0, 0), 0x030201u); // row 0 of a top-down picture is the first
        EXPECT_EQ(borrowed.ConvertBitCount(8), 0);
        EXPECT_FALSE(borrowed.Truncate(nullptr));

        CQN_DIB deep;
        ASSERT_TRUE(deep.Create(info, bits.data()));
        EXPECT_NE(deep.GetBits(), bits.data());
        EXPECT_EQ(Pixel(deep, 1, 1), 0x0C0B0Au);
    } // destroying the borrowing picture leaves the caller's memory alone
    EXPECT_EQ(bits[0], 1);
}

TEST(DIBObject, GetColorFromPointStaysInsideThePicture)
{
    CQN_DIB colour = Make(3, 2, 24, [](int x, int y) { return uint32_t(0x102030 + x + 16 * y); });
    // 0x102030 + 1 + 16 is 0x102041; the additions stay within the blue byte.
    EXPECT_EQ(colour.GetColorFromPoint(CPoint(1, 1)), RGB(0x10, 0x20, 0x41));
    EXPECT_EQ(colour.GetColorFromPoint(CPoint(3, 0)), RGB(255, 0, 255));
    EXPECT_EQ(colour.GetColorFromPoint(CPoint(0, -1)), RGB(255, 0, 255));
    // An 8-bit picture answers its index bytes, and none from beyond the last one.
    CQN_DIB grey = Make(4, 1, 8, [](int x, int) { return uint32_t(10 * (x + 1)); });
    // The point's byte and the two after it are taken as blue, green and red: 10, 20, 30. At x = 3
    // only the 40 is left in the row, and the two missing bytes count as 0.
    EXPECT_EQ(grey.GetColorFromPoint(CPoint(0, 0)), RGB(30, 20, 10));
    EXPECT_EQ(grey.GetColorFromPoint(CPoint(3, 0)), RGB(0, 0, 40));
    CQN_DIB onebit;
    ASSERT_TRUE(onebit.Create(8, 1, 1, 2));
    EXPECT_EQ(onebit.GetColorFromPoint(CPoint(0, 0)), RGB(255, 0, 255));
}

TEST(DIBObject, ReduceRectClampsToThePicture)
{
    CQN_DIB picture = Solid(10, 5, 24, 0);
    CRect r(-3, -1, 12, 9);
    picture.ReduceRectToDIB(r);
    EXPECT_EQ(r, CRect(0, 0, 10, 5));
}

TEST(DIBObject, ConvertsNarrowFormatsTo24Bits)
{
    // 16 bits without masks: 5-5-5; the word 0x7FFF is (248, 248, 248).
    BYTE words[4] = {0xFF, 0x7F, 0x1F, 0x00}; // white, then blue 31
    BYTE out[8] = {};
    ASSERT_TRUE(CQN_DIBBase::Convert16To24(out, words, 2, 1, 0x7C00, 0x03E0, 0x001F));
    // The five bits are shifted up and the low bits stay 0: 31 x 8 = 248, so full white does not
    // reach 255.
    EXPECT_EQ(out[0], 248);
    EXPECT_EQ(out[1], 248);
    EXPECT_EQ(out[2], 248);
    EXPECT_EQ(out[3], 248); // blue of the second pixel
    EXPECT_EQ(out[4], 0);
    // 5-6-5 masks: green keeps six bits.
    BYTE green[4] = {0xE0, 0x07, 0, 0};
    ASSERT_TRUE(CQN_DIBBase::Convert16To24(out, green, 1, 1, 0xF800, 0x07E0, 0x001F));
    // 63 x 4 = 252. The buffer still held 248 here from the conversion before, so the value proves
    // a new write.
    EXPECT_EQ(out[1], 0xFC);
    // An empty blue mask is refused, not looped on.
    EXPECT_FALSE(CQN_DIBBase::Convert16To24(out, green, 1, 1, 0xF800, 0x07E0, 0));

    // 4 bits: the left pixel is the high nibble.
    RGBQUAD table[16] = {};
    // RGBQUAD stores blue, green, red, which is also the byte order of a 24-bit pixel, so the
    // entries appear unchanged in the output.
    table[1] = RGBQUAD{1, 2, 3, 0};
    table[2] = RGBQUAD{4, 5, 6, 0};
    BYTE nibbles[4] = {0x12};
    ASSERT_TRUE(CQN_DIBBase::Convert4To24(out, nibbles, table, 2, 1));
    EXPECT_EQ(std::vector<BYTE>(out, out + 6), (std::vector<BYTE>{1, 2, 3, 4, 5, 6}));

    // 1 bit: white and black without a table, the table's colours with one.
    BYTE bits[4] = {0x80};
    // The highest bit is the left pixel: 0x80 gives index 1, then index 0. That is why the second
    // table entry comes first further down.
    ASSERT_TRUE(CQN_DIBBase::Convert1To24(out, bits, 2, 1));
    EXPECT_EQ(std::vector<BYTE>(out, out + 6), (std::vector<BYTE>{255, 255, 255, 0, 0, 0}));
    RGBQUAD two[2] = {{10, 20, 30, 0}, {40, 50, 60, 0}};
    ASSERT_TRUE(CQN_DIBBase::Convert1To24(out, bits, 2, 1, two));
    EXPECT_EQ(std::vector<BYTE>(out, out + 6), (std::vector<BYTE>{40, 50, 60, 10, 20, 30}));

    // 32 bits with and without masks; alpha is dropped.
    BYTE quad[4] = {1, 2, 3, 4};
    ASSERT_TRUE(CQN_DIBBase::Convert32To24(out, quad, nullptr, 1, 1));
    EXPECT_EQ(std::vector<BYTE>(out, out + 3), (std::vector<BYTE>{1, 2, 3}));
    const DWORD swapped[3] = {0xFF, 0xFF00, 0xFF0000}; // red in the low byte
    // The masks are given as red, green, blue. Red now picks the byte 1 and blue the byte 3, and
    // as blue is written first the output is 3, 2, 1.
    ASSERT_TRUE(CQN_DIBBase::Convert32To24(out, quad, swapped, 1, 1));
    EXPECT_EQ(std::vector<BYTE>(out, out + 3), (std::vector<BYTE>{3, 2, 1}));
    const DWORD none[3] = {0, 0xFF00, 0xFF};
    EXPECT_FALSE(CQN_DIBBase::Convert32To24(out, quad, none, 1, 1));

    EXPECT_FALSE(CQN_DIBBase::Convert8To24(out, nullptr, table, 1, 1));
    EXPECT_FALSE(CQN_DIBBase::Convert8To24(out, bits, table, 0, 1));
}

TEST(DIBObject, ConvertBitCountGoesThrough24BitsToAGreyTable)
{
    CQN_DIB picture = Make(3, 2, 32, [](int x, int) { return x == 0 ? 0x0000FFu : 0x30C060u; });
    CQN_DIB cut;
    const RECT all = {0, 0, 3, 2};
    ASSERT_TRUE(cut.Create(&picture, &all));
    cut.LoadGraphics("does-not-exist.bmp", qnlibs::graphics::ePixelFormat24); // records a path
    // The result 0 covers both a bit count that is not supported, as here, and a picture that
    // already has the count asked for.
    EXPECT_EQ(cut.ConvertBitCount(16), 0);
    ASSERT_EQ(cut.ConvertBitCount(8), 1);
    EXPECT_EQ(cut.GetBitsPerPixel(), 8);
    EXPECT_EQ(cut.GetNumClrEntries(), 256);
    EXPECT_EQ(cut.GetClrTabAddress()[200].rgbRed, 200);
    EXPECT_EQ(Pixel(cut, 0, 0), 0xFFu / 3);
    // The grey is the plain average of the channels: (48 + 192 + 96) / 3 = 112.
    EXPECT_EQ(Pixel(cut, 2, 1), (0x30u + 0xC0 + 0x60) / 3);
    // The conversion clears the source path recorded by the load above.
    EXPECT_STREQ(cut.GetGraphicsSourcePath(), "");
    EXPECT_EQ(cut.ConvertBitCount(24), 1);
    EXPECT_EQ(cut.ConvertBitCount(24), 0); // already 24-bit
    // The way back does not restore colour: blue 0xFF became grey 85, which is 0x55 in all three
    // channels.
    EXPECT_EQ(Pixel(cut, 0, 0), 0x555555u);
}

TEST(DIBObject, Convert24To32ChecksItsPicturesAndPremultiplies)
{
    CQN_DIB colour = Solid(2, 2, 24, 0x804020);
    CQN_DIB target;
    ASSERT_TRUE(target.Create(2, 2, 32, 0));
    CQN_DIB small;
    ASSERT_TRUE(small.Create(1, 2, 32, 0));
    // The target comes first, and both pictures must have the same size: 1 x 2 does not match 2 x
    // 2.
    EXPECT_FALSE(CQN_DIBBase::Convert24To32(&small, &colour, 255, false));
    EXPECT_FALSE(CQN_DIBBase::Convert24To32(&colour, &target, 255, false)); // wrong way round
    ASSERT_TRUE(CQN_DIBBase::Convert24To32(&target, &colour, 128, true));
    EXPECT_TRUE(target.IsPremultiplied());
    EXPECT_EQ(Pixel(target, 1, 1), 0x402010u); // each channel * 128 / 255, truncated
    EXPECT_EQ(Alpha(target, 1, 1), 128u);
}

TEST(DIBObject, PremultiplyAlphaOnlyOnceAndOnly32Bits)
{
    CQN_DIB picture;
    ASSERT_TRUE(picture.Create(2, 1, 32, 0));
    SetPixel(picture, 0, 0, 0xFF8040, 128);
    SetPixel(picture, 1, 0, 0xFFFFFF, 0);
    ASSERT_TRUE(picture.PremultiplyAlpha());
    EXPECT_TRUE(picture.IsPremultiplied());
    // 255 x 128 / 255 = 128, and likewise 0x80 gives 0x40 and 0x40 gives 0x20.
    EXPECT_EQ(Pixel(picture, 0, 0), 0x804020u);
    EXPECT_EQ(Pixel(picture, 1, 0), 0u);
    // The flag blocks a second pass, which would darken the pixel again to 0x402010.
    EXPECT_FALSE(picture.PremultiplyAlpha());
    EXPECT_EQ(Pixel(picture, 0, 0), 0x804020u);
    CQN_DIB colour = Solid(1, 1, 24, 0xFFFFFF);
    EXPECT_FALSE(colour.PremultiplyAlpha());
    EXPECT_FALSE(colour.IsPremultiplied());

    CQN_DIB keyed;
    ASSERT_TRUE(keyed.Create(2, 1, 32, 0));
    // Both pixels start with alpha 7, so the 0 and the 255 expected below must have been written
    // by the call.
    SetPixel(keyed, 0, 0, 0xFF00FF, 7);
    SetPixel(keyed, 1, 0, 0x00FF00, 7);
    EXPECT_TRUE(
        qnlibs::graphics::AlphaFromColorKey32(keyed.GetBitmapInfo(), keyed.GetBits(), 0, RGB(255, 0, 255), 255));
    EXPECT_EQ(Alpha(keyed, 0, 0), 0u);
    EXPECT_EQ(Alpha(keyed, 1, 0), 255u);
    EXPECT_FALSE(qnlibs::graphics::AlphaFromColorKey32(colour.GetBitmapInfo(), colour.GetBits(), 0, 0, 0));

    // Grey text on black becomes a colour with the grey as alpha.
    CQN_DIB text;
    ASSERT_TRUE(text.Create(2, 1, 32, 0));
    SetPixel(text, 0, 0, 0x9090C0, 0);
    EXPECT_TRUE(qnlibs::graphics::AlphaFromGrayLevel32(text.GetBitmapInfo(), text.GetBits(),
                                                       RGBAColor<short>(10, 20, -226, 255)));
    // (144 + 144 + 192) / 3 = 160. The colour below is stored at full strength, not scaled by this
    // alpha, and the picture stays marked as not premultiplied.
    EXPECT_EQ(Alpha(text, 0, 0), (0x90u + 0x90 + 0xC0) / 3);
    EXPECT_EQ(Pixel(text, 0, 0), 0x0A141Eu); // blue -226 is 0x1E in its low byte
    EXPECT_EQ(Alpha(text, 1, 0), 0u);
    EXPECT_FALSE(text.IsPremultiplied());
    EXPECT_FALSE(qnlibs::graphics::AlphaFromGrayLevel32(colour.GetBitmapInfo(), colour.GetBits(), RGBAColor<short>()));
}

TEST(DIBObject, TruncateKeepsTheRectangleOf24BitPictures)
{
    CQN_DIB picture = Make(6, 4, 24, [](int x, int y) { return uint32_t(x + 10 * y); });
    const RECT keep = {1, 1, 4, 3};
    ASSERT_TRUE(picture.Truncate(&keep));
    EXPECT_EQ(picture.GetWidth(), 3);
    EXPECT_EQ(picture.GetHeight(), 2);
    EXPECT_EQ(Pixel(picture, 0, 0), 11u);
    // Pixel (2, 1) of the result was (3, 2) before the cut: 3 + 10 x 2 = 23.
    EXPECT_EQ(Pixel(picture, 2, 1), 23u);
    const RECT outside = {0, 0, 9, 9};
    // A rectangle reaching past the picture is refused here, whereas ReduceRectToDIB clamps it.
    EXPECT_FALSE(picture.Truncate(&outside));
    EXPECT_EQ(picture.GetWidth(), 3);
    CQN_DIB grey = Solid(2, 2, 8, 1);
    const RECT one = {0, 0, 1, 1};
    EXPECT_FALSE(grey.Truncate(&one));
}

TEST(DIBObject, PackedConversionsFindTheirRows)
{
    // A packed 24-bit DIB of 2 x 1 and an 8-bit target with a 4-entry table.
    std::vector<BYTE> source(sizeof(BITMAPINFOHEADER) + 8, 0), target(sizeof(BITMAPINFOHEADER) + 16 + 4, 0xEE);
    auto* s = reinterpret_cast<BITMAPINFOHEADER*>(source.data());
    *s = {sizeof(BITMAPINFOHEADER), 2, 1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    const BYTE pixels[6] = {1, 2, 3, 3, 3, 3};
    std::memcpy(source.data() + 40, pixels, 6);
    // The 4 in biClrUsed decides where the rows start: 40 + 4 x 4 = 56, not behind a full table of
    // 256 entries. The 0xEE filling makes bytes left unwritten visible.
    auto* t = reinterpret_cast<BITMAPINFOHEADER*>(target.data());
    *t = {sizeof(BITMAPINFOHEADER), 2, 1, 1, 8, BI_RGB, 0, 0, 0, 4, 0};
    ASSERT_TRUE(CQN_DIBBase::Convert24To8(t, s));
    // The pixel (1, 2, 3) averages to 2 and (3, 3, 3) to 3.
    EXPECT_EQ(target[40 + 16], 2); // rows after the target's own four entries
    EXPECT_EQ(target[40 + 17], 3);
    EXPECT_EQ(target[40 + 4 * 3 + 1], 3); // the table got the grey ramp
    t->biWidth = 3;
    EXPECT_FALSE(CQN_DIBBase::Convert24To8(t, s));

    // Back to 24 bits from a packed 8-bit DIB through its table.
    std::vector<BYTE> back(sizeof(BITMAPINFOHEADER) + 8, 0);
    auto* b = reinterpret_cast<BITMAPINFOHEADER*>(back.data());
    *b = {sizeof(BITMAPINFOHEADER), 2, 1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    // The width has to match the 2-pixel target again before converting back.
    t->biWidth = 2;
    ASSERT_TRUE(CQN_DIBBase::Convert8To24(b, t));
    EXPECT_EQ(back[40], 2);
    EXPECT_EQ(back[43], 3);
    // An index beyond the four-entry table gives black, not bytes from beyond the table.
    target[40 + 16] = 200;
    // Entry 200 would lie at byte 40 + 800, far outside the 60 bytes of this buffer.
    ASSERT_TRUE(CQN_DIBBase::Convert8To24(b, t));
    EXPECT_EQ(back[40], 0);
}
