// Resizing a 32-bit picture up and down with the picture's own resize (the image-processing DLL
// underneath) beside stb_image_resize with the same filter: triangle for linear, Catmull-Rom for
// cubic, edges clamped, no colour-space conversion, all four channels alike.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <stb/stb_image_resize.h>
#include <string>
#include <vector>

#include "BenchPictures.h"
#include "BenchRunner.h"
#include "QN_DIB.h"

using namespace qnbench;

namespace
{
struct SResizeInput
{
    CQN_DIB source;
    CQN_DIB result;
    std::vector<uint8_t> stbResult;
};

bool FillPicture(CQN_DIB& picture, int width, int height)
{
    if (!picture.Create(width, height, 32, 0))
        return false;
    const std::vector<uint8_t> pixels = MakePicture(width, height, true);
    for (int y = 0; y < height; ++y)
        std::memcpy(picture.GetLinePtr(y), &pixels[size_t(y) * width * 4], size_t(width) * 4);
    return true;
}

void AddResizeRow(CBenchRunner& runner, const char* quality, TStretchQuality libraryQuality, stbir_filter filter,
                  int from, int to)
{
    auto input = std::make_shared<SResizeInput>();
    if (!FillPicture(input->source, from, from) || !input->result.Create(to, to, 32, 0))
    {
        runner.Fail("cannot make the pictures");
        return;
    }
    input->stbResult.resize(size_t(to) * to * 4);
    const double megapixels = double(from > to ? from : to) * (from > to ? from : to) / 1e6;
    char name[128];
    std::snprintf(name, sizeof(name), "Resize %s %dx%d -> %dx%d, 32-bit", quality, from, from, to, to);

    runner.Row(name, Throughput("Mpx/s", megapixels))
        .Library("CQN_DIBBase::Stretch (ipl)",
                 [input, libraryQuality] { input->source.Stretch(&input->result, libraryQuality); })
        .Alternative(
            "stb_image_resize",
            [input, from, to, filter] {
                stbir_resize_uint8_generic(input->source.GetBits(), from, from, input->source.GetLineSizeByte(),
                                           input->stbResult.data(), to, to, to * 4, 4, STBIR_ALPHA_CHANNEL_NONE, 0,
                                           STBIR_EDGE_CLAMP, filter, STBIR_COLORSPACE_LINEAR, nullptr);
            },
            1.0)
        .Check([input, to](std::string& note) -> std::string {
            // Both work on the rows in storage order; a resize commutes with turning the picture
            // upside down, so the results compare row by row.
            const SDifference d = Compare(input->result.GetBits(), input->stbResult.data(), size_t(to) * to * 4);
            char text[96];
            std::snprintf(text, sizeof(text), "differs from stb by %.2f on average, at most %d", d.mean, d.largest);
            note = text;
            return d.mean > 2.0 ? "the results are not the same picture (" + note + ")" : "";
        });
}

void AddResizeRows(CBenchRunner& runner)
{
    const int size = runner.Tiny() ? 64 : 1024;
    const int larger = runner.Tiny() ? 100 : 1600;
    const int smaller = runner.Tiny() ? 16 : 256;
    AddResizeRow(runner, "linear", eStretchLinear, STBIR_FILTER_TRIANGLE, size, larger);
    AddResizeRow(runner, "linear", eStretchLinear, STBIR_FILTER_TRIANGLE, size, smaller);
    AddResizeRow(runner, "cubic", eStretchCubic, STBIR_FILTER_CATMULLROM, size, larger);
    AddResizeRow(runner, "cubic", eStretchCubic, STBIR_FILTER_CATMULLROM, size, smaller);
}
} // namespace

QN_BENCH_GROUP(20, "resize", AddResizeRows);
