// Decoding pictures from files: a generated full-HD JPEG (baseline, 4:2:0, quality 90) and PNG
// (32-bit with varying alpha) read through the picture's loaders, beside stb_image reading the
// same files. The library's PNG path gives the premultiplied 32-bit picture skins use.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <string>
#include <vector>

#include "BenchPictures.h"
#include "BenchRunner.h"
#include "QN_DIB.h"

using namespace qnbench;

namespace
{
struct SDecodeInput
{
    std::string path;
    int width = 0;
    int height = 0;
    int channels = 0; // what stb is asked for: 3 for JPEG, 4 for PNG
    // Each variant keeps its last result until its next run, so that both pay for one allocation
    // and one release per picture and the check can compare them.
    CQN_DIB lastLibrary;
    DWORD libraryError = 0; // the last error of the library's last refusal
    std::vector<uint8_t> source; // the generated pixels the file was written from
    std::unique_ptr<stbi_uc, void (*)(void*)> lastStb{nullptr, stbi_image_free};
};

// Library pixels (bottom-up B G R [A], premultiplied when 32-bit), stb's (top-down R G B [A],
// straight alpha) and the generated original (top-down B G R A, straight), all brought to the
// library's layout. A lossy decoder is judged against the original beside the reference decoder.
std::string ComparePictures(SDecodeInput& input, std::string& note)
{
    const CQN_DIB& picture = input.lastLibrary;
    if (input.libraryError == ERROR_MOD_NOT_FOUND)
        return "the library could not load its JPEG decoder (ijl20x64.dll beside it)";
    if (picture.GetWidth() != input.width || picture.GetHeight() != input.height || !input.lastStb)
        return "the library did not load the " + std::to_string(input.width) + "x" + std::to_string(input.height) +
               " picture";
    const int n = input.channels;
    std::vector<uint8_t> mine, theirs, original;
    for (int y = 0; y < input.height; ++y)
    {
        const uint8_t* row = picture.GetLinePtr(y);
        const uint8_t* other = input.lastStb.get() + size_t(y) * input.width * n;
        const uint8_t* source = &input.source[size_t(y) * input.width * 4];
        for (int x = 0; x < input.width; ++x)
        {
            const int alpha = n == 4 ? other[n * x + 3] : 255;
            const int sourceAlpha = n == 4 ? source[4 * x + 3] : 255;
            for (int c = 0; c < 3; ++c)
            {
                mine.push_back(row[n * x + c]);
                theirs.push_back(uint8_t((other[n * x + 2 - c] * alpha + 127) / 255));
                original.push_back(uint8_t((source[4 * x + c] * sourceAlpha + 127) / 255));
            }
            if (n == 4)
            {
                mine.push_back(row[n * x + 3]);
                theirs.push_back(uint8_t(alpha));
                original.push_back(uint8_t(sourceAlpha));
            }
        }
    }
    const SDifference between = Compare(mine.data(), theirs.data(), mine.size());
    const SDifference library = Compare(mine.data(), original.data(), mine.size());
    const SDifference reference = Compare(theirs.data(), original.data(), mine.size());
    char text[160];
    std::snprintf(
        text, sizeof(text),
        "differs from stb_image by %.2f on average (at most %d); from the original by %.2f, stb_image by %.2f",
        between.mean, between.largest, library.mean, reference.mean);
    note = text;
    return library.mean > 2 * reference.mean + 1 ? "the library's picture is far from the original (" + note + ")" : "";
}

void AddDecodeRow(CBenchRunner& runner, const char* kind, const std::shared_ptr<SDecodeInput>& input)
{
    char name[128];
    std::snprintf(name, sizeof(name), "Decode a %dx%d %s file", input->width, input->height, kind);
    runner.Row(name, Throughput("Mpx/s", double(input->width) * input->height / 1e6))
        .Library("CQN_DIBBase::LoadGraphics",
                 [input] {
                     input->lastLibrary.Destroy();
                     const BOOL loaded = input->lastLibrary.LoadGraphics(
                         input->path.c_str(), qnlibs::graphics::ePixelFormat32Premultiplied);
                     input->libraryError = loaded ? 0 : GetLastError();
                 })
        .Alternative(
            "stb_image",
            [input] {
                int w = 0, h = 0, n = 0;
                input->lastStb.reset();
                input->lastStb.reset(stbi_load(input->path.c_str(), &w, &h, &n, input->channels));
            },
            0.8)
        .Check([input](std::string& note) { return ComparePictures(*input, note); });
}

void AddDecodeRows(CBenchRunner& runner)
{
    const int width = runner.Tiny() ? 96 : 1920, height = runner.Tiny() ? 64 : 1080;
    const std::vector<uint8_t> pixels = MakePicture(width, height, true);

    auto jpeg = std::make_shared<SDecodeInput>();
    jpeg->path = runner.TempFolder() + "\\picture.jpg";
    jpeg->width = width;
    jpeg->height = height;
    jpeg->channels = 3;
    jpeg->source = pixels;
    const std::vector<uint8_t> rgb = SwapRedBlue(pixels, 3);
    if (!stbi_write_jpg(jpeg->path.c_str(), width, height, 3, rgb.data(), 90))
        runner.Fail("cannot write the JPEG file");
    else
        AddDecodeRow(runner, "JPEG", jpeg);

    auto png = std::make_shared<SDecodeInput>();
    png->path = runner.TempFolder() + "\\picture.png";
    png->width = width;
    png->height = height;
    png->channels = 4;
    png->source = pixels;
    const std::vector<uint8_t> rgba = SwapRedBlue(pixels, 4);
    if (!stbi_write_png(png->path.c_str(), width, height, 4, rgba.data(), width * 4))
        runner.Fail("cannot write the PNG file");
    else
        AddDecodeRow(runner, "PNG", png);
}
} // namespace

QN_BENCH_GROUP(50, "decode", AddDecodeRows);
