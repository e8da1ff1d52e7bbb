// Loading and saving: BMP files of every bit count the reader takes, streams, PNG through GDI+,
// JPEG through the codec DLL, by extension without regard to case; and what a failed load leaves.
#include <windows.h>

#include <afxwin.h>

#include <cmath>
#include <fstream>
#include <gdiplus.h>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

#include "QNGUIGraphicsUtils.h"
#include "QnTestChild.h"
#include "QnTestPaths.h"
#include "TestPictures.h"

using namespace imgtest;
using qntest::OutputPath;
using namespace qnlibs::graphics;

namespace
{
constexpr char kNoDecoderVariable[] = "QN_IMAGES_TEST_NO_DECODER";

std::vector<uint8_t> Table(std::initializer_list<uint32_t> rgbs)
{
    std::vector<uint8_t> t;
    for (uint32_t c : rgbs)
    {
        t.push_back(uint8_t(c));
        t.push_back(uint8_t(c >> 8));
        t.push_back(uint8_t(c >> 16));
        t.push_back(0);
    }
    return t;
}

CQN_DIB LoadBmpBytes(const BmpSpec& spec, const std::string& name, BOOL* ok = nullptr)
{
    const std::string path = OutputPath(name);
    EXPECT_TRUE(WriteFile(path, BuildBmp(spec)));
    CQN_DIB picture;
    const BOOL result = picture.LoadGraphics(path.c_str(), ePixelFormat24);
    if (ok)
        *ok = result;
    else
        EXPECT_TRUE(result) << name;
    return picture;
}

// Loads BMP bytes through the file loader and through the stream loader; both must succeed and give
// the same picture.
::testing::AssertionResult LoadBothWays(const std::vector<uint8_t>& bytes, const std::string& name, CQN_DIB& picture)
{
    const std::string path = OutputPath(name);
    if (!WriteFile(path, bytes))
        return ::testing::AssertionFailure() << name << " not written";
    if (!picture.LoadGraphics(path.c_str(), ePixelFormat24))
        return ::testing::AssertionFailure() << name << " refused by the file loader";
    std::istringstream stream(std::string(bytes.begin(), bytes.end()));
    CQN_DIB streamed;
    if (!streamed.LoadFromStream(stream))
        return ::testing::AssertionFailure() << name << " refused by the stream loader";
    return SamePixels(picture, streamed) << " (" << name << ": file loader against stream loader)";
}

// The pixels of the top row, after conversion to 24 bits.
std::vector<uint32_t> TopRowIn24Bits(CQN_DIB& picture)
{
    std::vector<uint32_t> row;
    if (!picture.ConvertBitCount(24))
        return row;
    for (int x = 0; x < picture.GetWidth(); ++x)
        row.push_back(Pixel(picture, x, 0));
    return row;
}

// A PNG file written through GDI+ from a 32-bit picture with alpha (top row first), or without it
// (PixelFormat32bppRGB: the file then holds no alpha).
bool SavePng(const std::string& path, int width, int height, const std::vector<uint32_t>& argb,
             Gdiplus::PixelFormat format = PixelFormat32bppARGB)
{
    using namespace Gdiplus;
    using namespace Gdiplus::DllExports;
    if (!QNGUI_EnsureGDIPlus())
        return false;
    GpBitmap* bitmap = nullptr;
    if (GdipCreateBitmapFromScan0(width, height, width * 4, format,
                                  reinterpret_cast<BYTE*>(const_cast<uint32_t*>(argb.data())), &bitmap) != Ok)
        return false;
    const CLSID png = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
    std::wstring wide(path.begin(), path.end());
    const bool ok = GdipSaveImageToFile(bitmap, wide.c_str(), &png, nullptr) == Ok;
    GdipDisposeImage(bitmap);
    return ok;
}

// The quantisation values of a JPEG file's first table.
std::vector<int> FirstQuantTable(const std::vector<uint8_t>& file)
{
    for (size_t i = 2; i + 4 < file.size(); ++i)
        if (file[i] == 0xFF && file[i + 1] == 0xDB)
            return std::vector<int>(file.begin() + long(i) + 5, file.begin() + long(i) + 5 + 64);
    return {};
}
} // namespace

TEST(DIBFiles, BmpOfEveryBitCountLoads)
{
    // 1 bit, table colours: pixels 1, 0, 1 from the row byte 0xA0.
    BmpSpec one;
    one.width = 3;
    one.height = 2;
    one.bitCount = 1;
    one.table = Table({0x0000FF, 0x00FF00});
    one.rows = {0xA0, 0, 0, 0, 0x40, 0, 0, 0}; // bottom row first
    CQN_DIB p1 = LoadBmpBytes(one, "bits1.bmp");
    EXPECT_EQ(p1.GetBitsPerPixel(), 1);
    EXPECT_EQ(p1.GetNumClrEntries(), 2);
    ASSERT_TRUE(p1.ConvertBitCount(24));
    EXPECT_EQ(Pixel(p1, 0, 1), 0x00FF00u);
    EXPECT_EQ(Pixel(p1, 1, 1), 0x0000FFu);
    EXPECT_EQ(Pixel(p1, 1, 0), 0x00FF00u);

    // 4 bits with a short table (colours used 3).
    BmpSpec four;
    four.width = 3;
    four.height = 1;
    four.bitCount = 4;
    four.colorsUsed = 3;
    four.table = Table({0x111111, 0x222222, 0x333333});
    four.rows = {0x12, 0x00, 0, 0};
    CQN_DIB p4 = LoadBmpBytes(four, "bits4.bmp");
    EXPECT_EQ(p4.GetNumClrEntries(), 3);
    ASSERT_TRUE(p4.ConvertBitCount(24));
    EXPECT_EQ(Pixel(p4, 0, 0), 0x222222u);
    EXPECT_EQ(Pixel(p4, 1, 0), 0x333333u);
    EXPECT_EQ(Pixel(p4, 2, 0), 0x111111u);

    // 8 bits with a full table.
    BmpSpec eight;
    eight.width = 2;
    eight.height = 1;
    eight.bitCount = 8;
    std::vector<uint8_t> table(1024, 0);
    table[4 * 9] = 0x99;     // blue of entry 9
    table[4 * 200 + 2] = 77; // red of entry 200
    eight.table = table;
    eight.rows = {9, 200, 0, 0};
    CQN_DIB p8 = LoadBmpBytes(eight, "bits8.bmp");
    EXPECT_EQ(p8.GetBitsPerPixel(), 8);
    ASSERT_TRUE(p8.ConvertBitCount(24));
    EXPECT_EQ(Pixel(p8, 0, 0), 0x000099u);
    EXPECT_EQ(Pixel(p8, 1, 0), 0x4D0000u);

    // 16 bits with 5-6-5 masks that follow the header.
    BmpSpec sixteen;
    sixteen.width = 2;
    sixteen.height = 1;
    sixteen.bitCount = 16;
    sixteen.compression = BI_BITFIELDS;
    sixteen.table = {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0};
    sixteen.rows = {0x00, 0xF8, 0xE0, 0x07};
    CQN_DIB p16 = LoadBmpBytes(sixteen, "bits16.bmp");
    ASSERT_TRUE(p16.ConvertBitCount(24));
    EXPECT_EQ(Pixel(p16, 0, 0), 0xF80000u);
    EXPECT_EQ(Pixel(p16, 1, 0), 0x00FC00u);
    // ... and without masks: 5-5-5.
    BmpSpec plain16 = sixteen;
    plain16.compression = BI_RGB;
    plain16.table.clear();
    plain16.rows = {0xFF, 0x7F, 0x00, 0x7C};
    CQN_DIB q16 = LoadBmpBytes(plain16, "bits16plain.bmp");
    ASSERT_TRUE(q16.ConvertBitCount(24));
    EXPECT_EQ(Pixel(q16, 0, 0), 0xF8F8F8u);
    EXPECT_EQ(Pixel(q16, 1, 0), 0xF80000u);

    // 24 and 32 bits.
    BmpSpec t24;
    t24.width = 2;
    t24.height = 2;
    t24.rows = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
    CQN_DIB p24 = LoadBmpBytes(t24, "bits24.bmp");
    EXPECT_EQ(Pixel(p24, 0, 0), 0x090807u); // the top row is stored last
    EXPECT_EQ(Pixel(p24, 1, 1), 0x060504u);
    BmpSpec t32;
    t32.width = 1;
    t32.height = 1;
    t32.bitCount = 32;
    t32.rows = {1, 2, 3, 4};
    CQN_DIB p32 = LoadBmpBytes(t32, "bits32.bmp");
    EXPECT_EQ(Pixel(p32, 0, 0), 0x030201u);
    EXPECT_EQ(Alpha(p32, 0, 0), 4u);
    EXPECT_FALSE(p32.IsPremultiplied());
}

TEST(DIBFiles, CoreHeaderTableIsWidened)
{
    BmpSpec core;
    core.coreHeader = true;
    core.width = 2;
    core.height = 1;
    core.bitCount = 8;
    for (int i = 0; i < 256; ++i)
    {
        core.table.push_back(uint8_t(i)); // blue
        core.table.push_back(0);
        core.table.push_back(uint8_t(255 - i)); // red
    }
    core.rows = {3, 250, 0, 0};
    CQN_DIB picture = LoadBmpBytes(core, "core8.bmp");
    EXPECT_EQ(picture.GetBitmapInfo()->bmiHeader.biSize, 40u);
    EXPECT_EQ(picture.GetNumClrEntries(), 256);
    EXPECT_EQ(picture.GetClrTabAddress()[3].rgbBlue, 3);
    EXPECT_EQ(picture.GetClrTabAddress()[3].rgbRed, 252);
    EXPECT_EQ(picture.GetClrTabAddress()[3].rgbReserved, 0);
}

TEST(DIBFiles, BmpHeadersThatLieAreRefused)
{
    BmpSpec good;
    good.width = 2;
    good.height = 2;
    good.rows.assign(16, 0x40);
    struct Case
    {
        const char* name;
        BmpSpec spec;
    };
    std::vector<Case> cases;
    auto add = [&](const char* name, auto change) {
        BmpSpec s = good;
        change(s);
        cases.push_back({name, s});
    };
    add("zero width", [](BmpSpec& s) { s.width = 0; });
    add("negative width", [](BmpSpec& s) { s.width = -2; });
    add("top-down", [](BmpSpec& s) { s.height = -2; });
    add("bit count 7", [](BmpSpec& s) { s.bitCount = 7; });
    add("bit count 64", [](BmpSpec& s) { s.bitCount = 64; });
    add("run-length", [](BmpSpec& s) { s.compression = BI_RLE8; });
    add("masks on 24 bits", [](BmpSpec& s) { s.compression = BI_BITFIELDS; });
    add("too many colours", [](BmpSpec& s) { s.colorsUsed = 257; });
    add("rows past the end", [](BmpSpec& s) { s.height = 3; });
    add("huge size", [](BmpSpec& s) {
        s.width = 0x10000;
        s.height = 0x10000;
    });
    add("offset past the end", [](BmpSpec& s) { s.offsetOverride = 1000; });
    add("offset inside the header", [](BmpSpec& s) { s.offsetOverride = 20; });
    add("1 bit with 3 colours", [](BmpSpec& s) {
        s.bitCount = 1;
        s.colorsUsed = 3;
        s.table = Table({0, 1, 2});
    });
    for (const Case& c : cases)
    {
        const std::string path = OutputPath("lying.bmp");
        ASSERT_TRUE(WriteFile(path, BuildBmp(c.spec)));
        CQN_DIB picture = Solid(1, 1, 24, 0xABCDEF);
        EXPECT_FALSE(picture.LoadGraphics(path.c_str(), ePixelFormat24)) << c.name;
        EXPECT_EQ(Pixel(picture, 0, 0), 0xABCDEFu) << c.name;
    }
    // A header size other than 40 or 12 (the larger versions) is refused.
    std::vector<uint8_t> v5 = BuildBmp(good);
    v5[14] = 124;
    const std::string path = OutputPath("v5.bmp");
    ASSERT_TRUE(WriteFile(path, v5));
    CQN_DIB picture;
    EXPECT_FALSE(picture.LoadGraphics(path.c_str(), ePixelFormat24));
}

TEST(DIBFiles, SaveBmpWritesTheDocumentedLayout)
{
    CQN_DIB colour = Make(5, 3, 24, [](int x, int y) { return uint32_t(x * 40 + y); });
    const std::string path = OutputPath("save24.bmp");
    ASSERT_TRUE(colour.SaveBmp(path.c_str()));
    std::vector<uint8_t> file = ReadFile(path);
    ASSERT_EQ(file.size(), 58u + 48u);
    EXPECT_EQ(file[10], 58);
    EXPECT_EQ(file[34], 48); // image size
    // The four bytes after the info header are zeros, not whatever memory held.
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 54, file.begin() + 58), std::vector<uint8_t>(4, 0));
    CQN_DIB back;
    ASSERT_TRUE(back.LoadGraphics(path.c_str(), ePixelFormat24));
    EXPECT_TRUE(SamePixels(back, colour));

    CQN_DIB grey = Solid(3, 2, 8, 9);
    const std::string greyPath = OutputPath("save8.bmp");
    ASSERT_TRUE(grey.SaveBmp(greyPath.c_str()));
    file = ReadFile(greyPath);
    EXPECT_EQ(file[10] | file[11] << 8, 1078);
    EXPECT_EQ(file.size(), 1078u + 8u);

    EXPECT_FALSE(CQN_DIB().SaveBmp(path.c_str()));
    EXPECT_FALSE(colour.SaveBmp(nullptr));
    EXPECT_FALSE(colour.SaveBmp(""));
    EXPECT_FALSE(colour.SaveBmp(OutputPath("no-such-folder\\x.bmp").c_str()));
}

TEST(DIBFiles, StreamsRoundTrip)
{
    const CQN_DIB pictures[] = {Make(5, 3, 24, [](int x, int y) { return uint32_t(x * 1000 + y); }),
                                Make(3, 2, 8, [](int x, int y) { return uint32_t(x + 4 * y); }),
                                Make(2, 2, 32, [](int x, int y) { return uint32_t(0x10203 * (x + 1) + y); }),
                                Solid(3, 2, 24, 0), Solid(2, 2, 32, 0)};
    for (const CQN_DIB& original : pictures)
    {
        std::stringstream stream;
        ASSERT_TRUE(original.WriteToStream(stream));
        const std::string bytes = stream.str();
        EXPECT_EQ(uint8_t(bytes[10]), 58);
        CQN_DIB back;
        ASSERT_TRUE(back.LoadFromStream(stream));
        EXPECT_TRUE(SamePixels(back, original));
        EXPECT_EQ(back.GetNumClrEntries(), original.GetNumClrEntries());
    }
    // BMP data whose offset says where its rows start reads too.
    BmpSpec spec;
    spec.width = 1;
    spec.height = 1;
    spec.rows = {1, 2, 3, 0};
    const std::vector<uint8_t> file = BuildBmp(spec);
    std::stringstream plain(std::string(file.begin(), file.end()));
    CQN_DIB p;
    ASSERT_TRUE(p.LoadFromStream(plain));
    EXPECT_EQ(Pixel(p, 0, 0), 0x030201u);
    // A stream that ends early leaves the picture as it was.
    std::stringstream cut(std::string(file.begin(), file.end() - 1));
    EXPECT_FALSE(p.LoadFromStream(cut));
    EXPECT_EQ(Pixel(p, 0, 0), 0x030201u);
}

// Rows that do not follow the table directly are read where the file's offset puts them, by both
// loaders.
TEST(DIBFiles, RowsAreReadWhereTheOffsetPutsThem)
{
    // 16-bit 5-6-5 fields with a 256-entry table after the masks: the rows start at 1090.
    BmpSpec fields;
    fields.width = 3;
    fields.bitCount = 16;
    fields.compression = BI_BITFIELDS;
    fields.colorsUsed = 256;
    fields.table = {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0};
    fields.table.resize(12 + 1024, 0x11);
    fields.rows = {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0, 0};
    // 8 bits with 84 bytes between the table and the rows: the rows start at 1162.
    BmpSpec gap;
    gap.width = 3;
    gap.bitCount = 8;
    gap.table = Table({0x000000, 0x112233, 0x445566, 0x778899});
    gap.table.resize(1024 + 84, 0xEE);
    std::fill(gap.table.begin() + 16, gap.table.begin() + 1024, 0);
    gap.rows = {1, 2, 3, 0};
    const struct
    {
        const char* name;
        BmpSpec spec;
        long long offset;
        std::vector<uint32_t> row;
    } cases[] = {
        {"fields-then-table.bmp", fields, 1090, {0xF80000, 0x00FC00, 0x0000F8}},
        {"gap-before-rows.bmp", gap, 1162, {0x112233, 0x445566, 0x778899}},
    };
    for (const auto& c : cases)
    {
        const std::vector<uint8_t> bytes = BuildBmp(c.spec);
        ASSERT_EQ(bytes[10] | bytes[11] << 8, c.offset) << c.name;
        CQN_DIB picture;
        EXPECT_TRUE(LoadBothWays(bytes, c.name, picture));
        EXPECT_EQ(TopRowIn24Bits(picture), c.row) << c.name;
    }
}

// The file writer's BMP files read back through the stream loader, and the stream writer's streams
// still do, also those whose rows start with zeros and several written into one stream.
TEST(DIBFiles, BothWritersReadBackThroughTheStreamLoader)
{
    CQN_DIB sixteen;
    ASSERT_TRUE(sixteen.Create(3, 2, 16, 0));
    for (int y = 0; y < 2; ++y)
        for (int i = 0; i < 6; ++i)
            sixteen.GetLinePtr(y)[i] = BYTE(0x31 * (y + 1) + 7 * i);
    const CQN_DIB pictures[] = {Make(5, 3, 24, [](int x, int y) { return uint32_t(0x10305 * (x + 1) + y); }),
                                Make(2, 2, 32, [](int x, int y) { return uint32_t(0x20406 * (x + 1) + y); }), sixteen,
                                Solid(3, 2, 24, 0), Solid(2, 2, 32, 0)};
    int index = 0;
    for (const CQN_DIB& original : pictures)
    {
        const std::string path = OutputPath("saved" + std::to_string(index++) + ".bmp");
        ASSERT_TRUE(original.SaveBmp(path.c_str()));
        std::ifstream file(path, std::ios::binary);
        CQN_DIB back;
        ASSERT_TRUE(back.LoadFromStream(file)) << path;
        EXPECT_TRUE(SamePixels(back, original)) << path;
    }

    std::stringstream stream;
    for (const CQN_DIB& original : pictures)
        ASSERT_TRUE(original.WriteToStream(stream));
    for (const CQN_DIB& original : pictures)
    {
        CQN_DIB back;
        ASSERT_TRUE(back.LoadFromStream(stream));
        EXPECT_TRUE(SamePixels(back, original));
    }
}

// 16-bit fields of any width and place: each field's top bit reaches the top of its byte. The 5-5-5
// and 5-6-5 values are what they always were.
TEST(DIBFiles, SixteenBitFieldsReachTheTopOfTheirByte)
{
    const struct
    {
        const char* name;
        DWORD red, green, blue; // 0: no masks in the file (5-5-5)
        WORD first, second;
        uint32_t firstRgb, secondRgb;
    } cases[] = {
        {"5-5-5", 0, 0, 0, 0x7FFF, 0x4210, 0xF8F8F8, 0x808080},
        {"5-6-5", 0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0841, 0xF8FCF8, 0x080808},
        {"2-3-1 in the low bits", 0x0030, 0x000E, 0x0001, 0x003F, 0x0014, 0xC0E080, 0x404000},
        {"3-10-3", 0xE000, 0x1FF8, 0x0007, 0xFFFF, 0xAAAB, 0xE0FFE0, 0xA05560},
        {"2-3-3 in the low byte", 0x00C0, 0x0038, 0x0007, 0x00FF, 0x00A1, 0xC0E0E0, 0x808020},
        {"blue on top", 0x001F, 0x07E0, 0xF800, 0xF800, 0x001F, 0x0000F8, 0xF80000},
    };
    for (const auto& c : cases)
    {
        BmpSpec spec;
        spec.width = 2;
        spec.bitCount = 16;
        if (c.red)
        {
            spec.compression = BI_BITFIELDS;
            for (DWORD mask : {c.red, c.green, c.blue})
                for (int i = 0; i < 4; ++i)
                    spec.table.push_back(uint8_t(mask >> (8 * i)));
        }
        spec.rows = {uint8_t(c.first), uint8_t(c.first >> 8), uint8_t(c.second), uint8_t(c.second >> 8)};
        CQN_DIB picture;
        EXPECT_TRUE(LoadBothWays(BuildBmp(spec), "fields16.bmp", picture)) << c.name;
        EXPECT_EQ(TopRowIn24Bits(picture), (std::vector<uint32_t>{c.firstRgb, c.secondRgb})) << c.name;
    }
}

// A 1-bit picture may have a table of one entry: index 0 takes its colour, index 1 is black.
TEST(DIBFiles, OneEntryTableColoursAOneBitPicture)
{
    BmpSpec spec;
    spec.width = 4;
    spec.height = 2;
    spec.bitCount = 1;
    spec.colorsUsed = 1;
    spec.table = {0x33, 0x66, 0x99, 0};
    spec.rows = {0x50, 0, 0, 0, 0x00, 0, 0, 0}; // bottom row 0, 1, 0, 1; top row all 0
    CQN_DIB picture;
    ASSERT_TRUE(LoadBothWays(BuildBmp(spec), "one-entry.bmp", picture));
    EXPECT_EQ(picture.GetNumClrEntries(), 1);
    ASSERT_TRUE(picture.ConvertBitCount(24));
    EXPECT_TRUE(RegionIs(picture, RECT{0, 0, 4, 1}, 0x996633));
    EXPECT_EQ(Pixel(picture, 0, 1), 0x996633u);
    EXPECT_EQ(Pixel(picture, 1, 1), 0u);
    EXPECT_EQ(Pixel(picture, 3, 1), 0u);
}

// The image size a bit-field file states is not what its rows hold: writers write the rows the
// picture has, not as many bytes as the file claimed.
TEST(DIBFiles, BitFieldPicturesAreWrittenWithTheRowsTheyHold)
{
    BmpSpec spec;
    spec.width = 2;
    spec.height = 2;
    spec.bitCount = 16;
    spec.compression = BI_BITFIELDS;
    spec.table = {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0};
    spec.rows = {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<uint8_t> file = BuildBmp(spec);
    const uint8_t claimed[] = {0xF0, 0xFF, 0xFF, 0x7F};
    std::copy(claimed, claimed + 4, file.begin() + 34);
    const std::string path = OutputPath("bitfields-claimed.bmp");
    ASSERT_TRUE(WriteFile(path, file));
    CQN_DIB picture;
    ASSERT_TRUE(picture.LoadGraphics(path.c_str(), ePixelFormat24));

    std::stringstream stream;
    ASSERT_TRUE(picture.WriteToStream(stream));
    const std::string bytes = stream.str();
    ASSERT_EQ(bytes.size(), 14u + 40u + 12u + 8u);
    EXPECT_EQ(std::string(bytes.end() - 8, bytes.end()), std::string("\1\2\3\4\5\6\7\10", 8));
    const std::string saved = OutputPath("bitfields-saved.bmp");
    ASSERT_TRUE(picture.SaveBmp(saved.c_str()));
    EXPECT_EQ(ReadFile(saved).size(), 14u + 40u + 12u + 8u);
}

TEST(DIBFiles, PngLoadsPremultipliedBottomUpByAnyCaseOfItsExtension)
{
    // Top row: opaque red, half-transparent white; bottom row: transparent blue, opaque green.
    const std::vector<uint32_t> argb = {0xFFFF0000, 0x80FFFFFF, 0x000000FF, 0xFF00FF00};
    const std::string path = OutputPath("pict.PNG");
    ASSERT_TRUE(SavePng(path, 2, 2, argb));
    CQN_DIB picture;
    ASSERT_TRUE(picture.LoadGraphics(path.c_str(), ePixelFormat32Premultiplied));
    EXPECT_EQ(picture.GetBitsPerPixel(), 32);
    EXPECT_GT(picture.GetBitmapInfo()->bmiHeader.biHeight, 0);
    EXPECT_TRUE(picture.IsPremultiplied());
    EXPECT_EQ(Pixel(picture, 0, 0), 0xFF0000u);
    EXPECT_EQ(Alpha(picture, 1, 0), 0x80u);
    EXPECT_NEAR(double(Pixel(picture, 1, 0) & 0xFF), 0x80, 1);
    EXPECT_EQ(Pixel(picture, 0, 1), 0u);
    EXPECT_EQ(Pixel(picture, 1, 1), 0x00FF00u);

    CQN_DIB colour;
    ASSERT_TRUE(colour.LoadGraphics(path.c_str(), ePixelFormat24));
    EXPECT_EQ(colour.GetBitsPerPixel(), 24);
    EXPECT_FALSE(colour.IsPremultiplied());
    EXPECT_EQ(Pixel(colour, 1, 1), 0x00FF00u);
    CQN_DIB plain;
    ASSERT_TRUE(plain.LoadGraphics(path.c_str(), ePixelFormat32));
    EXPECT_FALSE(plain.IsPremultiplied());
    EXPECT_FALSE(plain.LoadGraphics(path.c_str(), EPixelFormat(4))); // other formats are refused
}

// Every colour byte under every alpha gives the bytes the platform decoder's own premultiplied
// conversion gives, whether the decoder hands out straight alpha (which the loader premultiplies
// itself) or pixels without alpha (which the decoder converts).
TEST(DIBFiles, PngPremultipliesEveryColourUnderEveryAlphaAsTheDecoderDoes)
{
    using namespace Gdiplus;
    using namespace Gdiplus::DllExports;
    std::vector<uint32_t> argb;
    for (uint32_t alpha = 0; alpha < 256; ++alpha)
        for (uint32_t c = 0; c < 256; ++c)
            argb.push_back(alpha << 24 | (c ^ 0x5A) << 16 | (255 - c) << 8 | c);
    const struct
    {
        const char* name;
        PixelFormat written;
        bool decodedWithAlpha; // whether the decoder gives straight alpha
    } cases[] = {{"with alpha", PixelFormat32bppARGB, true}, {"without alpha", PixelFormat32bppRGB, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = OutputPath(std::string("every-alpha-") + (c.decodedWithAlpha ? "a" : "x") + ".png");
        ASSERT_TRUE(SavePng(path, 256, 256, argb, c.written));
        CQN_DIB picture;
        ASSERT_TRUE(picture.LoadGraphics(path.c_str(), ePixelFormat32Premultiplied));
        ASSERT_EQ(256, picture.GetWidth());
        ASSERT_EQ(256, picture.GetHeight());
        EXPECT_TRUE(picture.IsPremultiplied());

        const std::wstring wide(path.begin(), path.end());
        GpBitmap* decoded = nullptr;
        ASSERT_EQ(Ok, GdipCreateBitmapFromFile(wide.c_str(), &decoded));
        const std::unique_ptr<GpBitmap, void (*)(GpBitmap*)> dispose(decoded, [](GpBitmap* b) { GdipDisposeImage(b); });
        PixelFormat format = 0;
        GdipGetImagePixelFormat(decoded, &format);
        EXPECT_EQ(c.decodedWithAlpha, format == PixelFormat32bppARGB) << std::hex << format;
        const GpRect whole(0, 0, 256, 256);
        BitmapData locked = {};
        ASSERT_EQ(Ok, GdipBitmapLockBits(decoded, &whole, ImageLockModeRead, PixelFormat32bppPARGB, &locked));
        int wrong = 0;
        for (int y = 0; y < 256; ++y)
        {
            const BYTE* expected = static_cast<const BYTE*>(locked.Scan0) + y * locked.Stride;
            const BYTE* got = picture.GetLinePtr(y);
            for (int i = 0; i < 256 * 4; ++i)
                if (got[i] != expected[i] && wrong++ == 0)
                    ADD_FAILURE() << "first difference at x " << i / 4 << ", y " << y << ", channel " << i % 4 << ": "
                                  << int(got[i]) << " instead of " << int(expected[i]);
        }
        EXPECT_EQ(0, wrong);
        GdipBitmapUnlockBits(decoded, &locked);
    }
}

TEST(DIBFiles, JpegSavesAndLoadsWithinAStatedError)
{
    CQN_DIB original = Make(40, 30, 24, [](int x, int y) {
        return uint32_t((40 + 4 * x) << 16 | (30 + 5 * y) << 8 | (200 - 2 * x - 2 * y));
    });
    const std::string high = OutputPath("photo_high.jpg"), low = OutputPath("photo_low.JPEG");
    ASSERT_TRUE(original.SaveJpg(high.c_str(), 0.9f));
    ASSERT_TRUE(original.SaveJpg(low.c_str(), 0.1f));
    EXPECT_LT(ReadFile(low).size(), ReadFile(high).size());
    CQN_DIB back;
    ASSERT_TRUE(back.LoadGraphics(high.c_str(), ePixelFormat32Premultiplied));
    EXPECT_EQ(back.GetBitsPerPixel(), 24);
    EXPECT_GT(back.GetBitmapInfo()->bmiHeader.biHeight, 0);
    ASSERT_EQ(back.GetWidth(), 40);
    ASSERT_EQ(back.GetHeight(), 30);
    // A smooth picture at quality 0.9 comes back within 3 levels per channel on average.
    double error = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            for (int shift : {0, 8, 16})
                error +=
                    std::abs(int((Pixel(back, x, y) >> shift) & 0xFF) - int((Pixel(original, x, y) >> shift) & 0xFF));
    EXPECT_LT(error / (40 * 30 * 3), 3.0);
    ASSERT_TRUE(back.LoadGraphics(low.c_str(), ePixelFormat24));

    // The quality is clamped to 0..1 and mapped to 0..100: 1.7 writes all-one tables, -0.2 the
    // coarsest ones.
    ASSERT_TRUE(original.SaveJpg(high.c_str(), 1.7f));
    EXPECT_EQ(FirstQuantTable(ReadFile(high)), std::vector<int>(64, 1));
    ASSERT_TRUE(original.SaveJpg(low.c_str(), -0.2f));
    EXPECT_EQ(FirstQuantTable(ReadFile(low)), std::vector<int>(64, 255));

    // 8- and 32-bit pictures are written through a 24-bit copy.
    CQN_DIB grey = Solid(9, 9, 8, 128);
    ASSERT_TRUE(grey.SaveJpg(high.c_str(), 0.9f));
    ASSERT_TRUE(back.LoadGraphics(high.c_str(), ePixelFormat24));
    EXPECT_NEAR(double(Pixel(back, 4, 4) & 0xFF), 128, 2);
    EXPECT_FALSE(CQN_DIB().SaveJpg(high.c_str(), 0.5f));
}

// A library that cannot load its JPEG decoder (once the fate of a benchmark or demo built alone)
// refuses JPEG files and says why: each refusal leaves ERROR_MOD_NOT_FOUND as the thread's last
// error, which a file the decoder refuses does not.
TEST(DIBFiles, WithoutItsDecoderJpegFilesAreRefusedWithTheReason)
{
    const std::string jpeg = OutputPath("no_decoder.jpg");
    ASSERT_TRUE(Solid(8, 8, 24, 0x406080).SaveJpg(jpeg.c_str(), 0.9f));
    EXPECT_EQ(qntest::RunThisProgramAgain("DIBFilesChild.JpegWithoutTheDecoder", kNoDecoderVariable, jpeg), 0);

    const std::string broken = OutputPath("broken.jpg");
    ASSERT_TRUE(WriteFile(broken, {0xFF, 0xD8, 0xFF, 0xD9}));
    CQN_DIB picture;
    SetLastError(0);
    EXPECT_FALSE(picture.LoadGraphics(broken.c_str(), ePixelFormat24));
    EXPECT_NE(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
}

// Runs only as the child process of the test above, where the decoder beside the program is out of
// the library's reach.
TEST(DIBFilesChild, JpegWithoutTheDecoder)
{
    const std::string jpeg = qntest::ChildPart(kNoDecoderVariable);
    if (jpeg.empty())
        GTEST_SKIP() << "runs in the child process of DIBFiles.WithoutItsDecoderJpegFilesAreRefusedWithTheReason";
    ASSERT_EQ(GetModuleHandleA("ijl20x64.dll"), nullptr);
    ASSERT_TRUE(SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32));
    for (int attempt = 1; attempt <= 2; ++attempt)
    {
        SCOPED_TRACE(attempt);
        CQN_DIB picture;
        SetLastError(0);
        EXPECT_FALSE(picture.LoadGraphics(jpeg.c_str(), ePixelFormat24));
        EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
    }
    SetLastError(0);
    EXPECT_FALSE(Solid(8, 8, 24, 0x406080).SaveJpg(OutputPath("no_decoder_written.jpg").c_str(), 0.9f));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(GetModuleHandleA("ijl20x64.dll"), nullptr);
}

TEST(DIBFiles, FailedLoadKeepsPixelsButRecordsPathAndRectangle)
{
    const std::string gif = OutputPath("picture.gif");
    ASSERT_TRUE(WriteFile(gif, {'G', 'I', 'F', '8', '9', 'a'}));
    CQN_DIB empty;
    EXPECT_FALSE(empty.LoadGraphics(gif.c_str(), ePixelFormat32Premultiplied));
    EXPECT_STREQ(empty.GetGraphicsSourcePath(), gif.c_str());
    EXPECT_EQ(empty.GetGraphicsSourceRect().right, -1);
    EXPECT_EQ(empty.GetGraphicsSourceRect().bottom, 1);

    CQN_DIB filled = Solid(4, 3, 24, 0x010203);
    const std::string missing = OutputPath("missing.bmp");
    EXPECT_FALSE(filled.LoadGraphics(missing.c_str(), ePixelFormat24));
    EXPECT_EQ(Pixel(filled, 3, 2), 0x010203u);
    EXPECT_STREQ(filled.GetGraphicsSourcePath(), missing.c_str());
    EXPECT_EQ(filled.GetGraphicsSourceRect().right, 4);
    EXPECT_EQ(filled.GetGraphicsSourceRect().bottom, 3);
    EXPECT_FALSE(filled.LoadGraphics(nullptr, ePixelFormat24));
    EXPECT_STREQ(filled.GetGraphicsSourcePath(), missing.c_str());
}

TEST(DIBFiles, GdiBitmapsConvertIn)
{
    // A 24-bit DIB section drawn by GDI comes back with the same pixels.
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 3, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(section, nullptr);
    BYTE* b = static_cast<BYTE*>(bits);
    for (int i = 0; i < 24; ++i)
        b[i] = BYTE(i * 10);
    CQN_DIB picture;
    ASSERT_TRUE(picture.InitFromBitmap(section));
    EXPECT_EQ(picture.GetBitsPerPixel(), 24);
    EXPECT_EQ(Pixel(picture, 0, 1), 0x140A00u);
    EXPECT_EQ(Pixel(picture, 2, 0), 0xC8BEB4u);
    DeleteObject(section);

    // A monochrome bitmap: two colours used.
    const WORD pattern[1] = {0x8000};
    HBITMAP mono = CreateBitmap(2, 1, 1, 1, pattern);
    CQN_DIB monoPicture;
    ASSERT_TRUE(monoPicture.InitFromBitmap(mono));
    EXPECT_EQ(monoPicture.GetBitsPerPixel(), 1);
    EXPECT_EQ(monoPicture.GetBitmapInfo()->bmiHeader.biClrUsed, 2u);
    DeleteObject(mono);
    EXPECT_FALSE(monoPicture.InitFromBitmap(nullptr));
    EXPECT_EQ(monoPicture.GetBitsPerPixel(), 1);
}

TEST(DIBFiles, BitmapResourcesLoadByNumber)
{
    CQN_DIB picture;
    ASSERT_TRUE(picture.LoadRC(4242));
    EXPECT_EQ(picture.GetWidth(), 2);
    ASSERT_TRUE(picture.GetBitsPerPixel() == 24 || picture.ConvertBitCount(24));
    EXPECT_EQ(Pixel(picture, 0, 0), 0xFF0000u);
    EXPECT_EQ(Pixel(picture, 1, 0), 0x00FF00u);
    EXPECT_EQ(Pixel(picture, 0, 1), 0x0000FFu);
    EXPECT_FALSE(picture.LoadRC(4243));
    EXPECT_EQ(picture.GetWidth(), 2);
}

TEST(DIBFiles, GdiBitmapsConvertOut)
{
    const AFX_GDI_COUNTS before = AfxGetGdiObjectCounts();
    {
        // A 100 x 100 picture, red on the left and blue on the right, into a 200 x 100 bitmap: drawn
        // at its own size on the left, the right half filled with the background.
        CQN_DIB picture = Make(100, 100, 24, [](int x, int) { return x < 50 ? 0xFF0000u : 0x0000FFu; });
        CBitmap bitmap;
        ASSERT_TRUE(picture.TransToCBitmap(bitmap, 200, 100, RGB(0, 255, 0)));
        BITMAP info = {};
        ASSERT_TRUE(bitmap.GetBitmap(&info));
        EXPECT_EQ(info.bmWidth, 200);
        EXPECT_EQ(info.bmHeight, 100);
        CQN_DIB back;
        ASSERT_TRUE(back.InitFromBitmap(static_cast<HBITMAP>(bitmap.GetSafeHandle())));
        ASSERT_TRUE(back.GetBitsPerPixel() == 24 || back.ConvertBitCount(24));
        EXPECT_EQ(Pixel(back, 10, 10), 0xFF0000u);
        EXPECT_EQ(Pixel(back, 90, 90), 0x0000FFu);
        EXPECT_TRUE(RegionIs(back, RECT{100, 0, 200, 100}, 0x00FF00));

        // -1, -1: the picture's own size, nothing filled; the old bitmap is replaced.
        ASSERT_TRUE(picture.TransToCBitmap(bitmap, -1, -1, RGB(0, 255, 0)));
        ASSERT_TRUE(bitmap.GetBitmap(&info));
        EXPECT_EQ(info.bmWidth, 100);
        ASSERT_TRUE(back.InitFromBitmap(static_cast<HBITMAP>(bitmap.GetSafeHandle())));
        ASSERT_TRUE(back.GetBitsPerPixel() == 24 || back.ConvertBitCount(24));
        EXPECT_EQ(Pixel(back, 99, 0), 0x0000FFu);

        // A tall target: the picture fills the width and the rest below is background.
        ASSERT_TRUE(picture.TransToCBitmap(bitmap, 50, 80, RGB(1, 2, 3)));
        ASSERT_TRUE(back.InitFromBitmap(static_cast<HBITMAP>(bitmap.GetSafeHandle())));
        ASSERT_TRUE(back.GetBitsPerPixel() == 24 || back.ConvertBitCount(24));
        EXPECT_EQ(Pixel(back, 5, 70), 0x010203u);
        EXPECT_EQ(Pixel(back, 5, 20), 0xFF0000u);

        EXPECT_FALSE(CQN_DIB().TransToCBitmap(bitmap, 10, 10, 0));
    }
    // Every DC and bitmap the writer made is gone again.
    const AFX_GDI_COUNTS after = AfxGetGdiObjectCounts();
    EXPECT_EQ(after.nBitmaps, before.nBitmaps);
    EXPECT_EQ(after.nBrushes, before.nBrushes);
    EXPECT_EQ(after.nDCs, before.nDCs);
}

TEST(DIBCopy, ConversionLeavesNoGdiObjectBehind)
{
    const AFX_GDI_COUNTS before = AfxGetGdiObjectCounts();
    CQN_DIB colour = Solid(3, 3, 24, 0x102030);
    CQN_DIB quad = Solid(3, 3, 32, 0);
    colour.Copy(&quad, 0, 0);
    EXPECT_EQ(Pixel(quad, 2, 2), 0x102030u);
    const AFX_GDI_COUNTS after = AfxGetGdiObjectCounts();
    EXPECT_EQ(after.nBitmaps, before.nBitmaps);
    EXPECT_EQ(after.nDCs, before.nDCs);
}
