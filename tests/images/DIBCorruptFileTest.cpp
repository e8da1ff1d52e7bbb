// Damaged picture files fail cleanly: truncations and deterministic byte mutations of a BMP, a PNG
// and a JPEG fixture (made in code) never crash or hang a load, and a load that fails leaves the
// picture it was given unchanged. A load that succeeds must give a picture of sane size.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <gdiplus.h>
#include <gtest/gtest.h>
#include <sstream>

#include "QNGUIGraphicsUtils.h"
#include "QnTestPaths.h"
#include "TestPictures.h"

using namespace imgtest;
using qntest::OutputPath;
using namespace qnlibs::graphics;

namespace
{
// A small deterministic generator (xorshift), so every run damages the same bytes.
struct Mutator
{
    uint32_t state;
    uint32_t Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
};

CQN_DIB Fixture()
{
    return Make(19, 13, 24, [](int x, int y) { return uint32_t((x * 13) << 16 | (y * 19) << 8 | ((x ^ y) * 9)); });
}

std::vector<uint8_t> Damaged(const std::vector<uint8_t>& good, int round, Mutator& random)
{
    std::vector<uint8_t> bytes = good;
    switch (round % 4)
    {
    case 0: // truncated
        bytes.resize(random.Next() % bytes.size());
        break;
    case 1: // a few bytes changed anywhere
        for (int i = 0, n = 1 + int(random.Next() % 4); i < n; ++i)
            bytes[random.Next() % bytes.size()] = uint8_t(random.Next());
        break;
    case 2: // a byte of the first 64 (the headers) changed, often to an extreme
    {
        const size_t at = random.Next() % std::min<size_t>(64, bytes.size());
        const uint8_t extremes[] = {0x00, 0xFF, 0x7F, 0x80, 0x01};
        bytes[at] = random.Next() % 2 ? extremes[random.Next() % 5] : uint8_t(random.Next());
        break;
    }
    default: // a run of bytes overwritten
    {
        const size_t at = random.Next() % bytes.size();
        for (size_t i = at; i < bytes.size() && i < at + 1 + random.Next() % 16; ++i)
            bytes[i] = uint8_t(random.Next());
        break;
    }
    }
    return bytes;
}

void LoadDamagedCopies(const std::string& goodPath, const char* extension, EPixelFormat format, int rounds,
                       uint32_t seed)
{
    const std::vector<uint8_t> good = ReadFile(goodPath);
    ASSERT_GT(good.size(), 64u);
    CQN_DIB check;
    ASSERT_TRUE(check.LoadGraphics(goodPath.c_str(), format)) << "the undamaged fixture loads";
    Mutator random{seed};
    const CQN_DIB marker = Solid(3, 2, 24, 0x5A5A5A);
    int failures = 0;
    const std::string path = OutputPath(std::string("damaged") + extension);
    for (int round = 0; round < rounds; ++round)
    {
        ASSERT_TRUE(WriteFile(path, Damaged(good, round, random)));
        CQN_DIB picture(marker);
        if (picture.LoadGraphics(path.c_str(), format))
        {
            EXPECT_FALSE(picture.IsEmpty()) << "round " << round;
            EXPECT_GT(picture.GetWidth(), 0) << "round " << round;
            EXPECT_LE(static_cast<unsigned long long>(picture.GetBitsSizeByte()), QNDIB_MAX_BITS_BYTES)
                << "round " << round;
        }
        else
        {
            ++failures;
            ASSERT_TRUE(SamePixels(picture, marker)) << "round " << round;
        }
    }
    // Truncations alone make a good share of the damaged files unreadable.
    EXPECT_GT(failures, rounds / 8);
}
} // namespace

TEST(DIBCorruptFiles, DamagedBmpFilesFailCleanly)
{
    const std::string good = OutputPath("fixture.bmp");
    ASSERT_TRUE(Fixture().SaveBmp(good.c_str()));
    LoadDamagedCopies(good, ".bmp", ePixelFormat24, 400, 0x1234567u);
}

namespace
{
// The fixture saved as a PNG file by the platform's encoder.
std::string WritePngFixture()
{
    using namespace Gdiplus;
    using namespace Gdiplus::DllExports;
    if (!QNGUI_EnsureGDIPlus())
        return {};
    CQN_DIB fixture = Fixture();
    GpBitmap* bitmap = nullptr;
    // GDI+ takes the rows top-down: start at the top row with a negative step.
    if (GdipCreateBitmapFromScan0(fixture.GetWidth(), fixture.GetHeight(), -fixture.GetLineSizeByte(),
                                  PixelFormat24bppRGB, fixture.GetLinePtr(0), &bitmap) != Ok)
        return {};
    const CLSID png = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
    const std::string good = OutputPath("fixture.png");
    const std::wstring wide(good.begin(), good.end());
    const bool saved = GdipSaveImageToFile(bitmap, wide.c_str(), &png, nullptr) == Ok;
    GdipDisposeImage(bitmap);
    return saved ? good : std::string();
}
} // namespace

TEST(DIBCorruptFiles, DamagedPngFilesFailCleanly)
{
    const std::string good = WritePngFixture();
    ASSERT_FALSE(good.empty());
    LoadDamagedCopies(good, ".png", ePixelFormat32Premultiplied, 300, 0x7654321u);
}

// A PNG whose chunk chain breaks before its end chunk never reaches the platform decoder, which
// spends seconds on some of them; a whole chain, with or without bytes after its end chunk, loads.
TEST(DIBCorruptFiles, PngChunkChainIsCheckedBeforeDecoding)
{
    const std::string goodPath = WritePngFixture();
    ASSERT_FALSE(goodPath.empty());
    const std::vector<uint8_t> good = ReadFile(goodPath);
    ASSERT_GT(good.size(), 12u + 33u);
    const size_t endChunk = good.size() - 12; // the end chunk: length 0, "IEND", check sum
    ASSERT_EQ(0, std::memcmp(&good[endChunk + 4], "IEND", 4));

    auto withTail = [&](size_t keep, std::vector<uint8_t> tail) {
        std::vector<uint8_t> bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(keep));
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        return bytes;
    };
    std::vector<uint8_t> badType = good;
    badType[endChunk + 7] = 0xFF; // "IEN\xFF"
    badType.insert(badType.end(), 8000, 0xFF);
    std::vector<uint8_t> digitType = good;
    digitType[endChunk + 4] = '1';
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
        bool loads;
    } cases[] = {
        {"whole file", good, true},
        {"bytes after the end chunk", withTail(good.size(), std::vector<uint8_t>(500, 0xFF)), true},
        {"end chunk type broken, 0xFF after it", badType, false},
        {"a digit in a chunk type", digitType, false},
        {"chunk running past the end", withTail(endChunk, {0x00, 0x00, 0x10, 0x00, 'I', 'D', 'A', 'T', 1, 2, 3}),
         false},
        {"chunk length over 2^31 - 1", withTail(endChunk, {0x80, 0x00, 0x00, 0x00, 'I', 'E', 'N', 'D', 0, 0, 0, 0}),
         false},
    };
    const CQN_DIB marker = Solid(3, 2, 24, 0x5A5A5A);
    const std::string path = OutputPath("chain.png");
    for (const auto& c : cases)
    {
        ASSERT_TRUE(WriteFile(path, c.bytes)) << c.name;
        CQN_DIB picture(marker);
        EXPECT_EQ(c.loads, picture.LoadGraphics(path.c_str(), ePixelFormat32Premultiplied) != FALSE) << c.name;
        if (c.loads)
            EXPECT_EQ(Fixture().GetWidth(), picture.GetWidth()) << c.name;
        else
            EXPECT_TRUE(SamePixels(picture, marker)) << c.name;
    }
}

TEST(DIBCorruptFiles, DamagedJpegFilesFailCleanly)
{
    const std::string good = OutputPath("fixture.jpg");
    ASSERT_TRUE(Fixture().SaveJpg(good.c_str(), 0.8f));
    LoadDamagedCopies(good, ".jpg", ePixelFormat24, 300, 0x2468ACEu);
}

TEST(DIBCorruptFiles, DamagedStreamsFailCleanly)
{
    std::stringstream out;
    ASSERT_TRUE(Fixture().WriteToStream(out));
    const std::string s = out.str();
    const std::vector<uint8_t> good(s.begin(), s.end());
    Mutator random{0x13579BDu};
    const CQN_DIB marker = Solid(3, 2, 24, 0x5A5A5A);
    for (int round = 0; round < 400; ++round)
    {
        const std::vector<uint8_t> bytes = Damaged(good, round, random);
        std::stringstream in(std::string(bytes.begin(), bytes.end()));
        CQN_DIB picture(marker);
        if (!picture.LoadFromStream(in))
            ASSERT_TRUE(SamePixels(picture, marker)) << "round " << round;
        else
            EXPECT_GT(picture.GetWidth(), 0);
    }
}
