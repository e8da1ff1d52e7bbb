// Alpha compositing: a full-screen 32-bit layer with per-pixel (premultiplied) alpha blended onto
// another through the paint layer's blend, beside the platform's AlphaBlend called directly and
// beside a plain memcpy of the same bytes, the bandwidth no blend can beat.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BenchPictures.h"
#include "BenchRunner.h"
#include "BenchSurface.h"
#include "QNDCLayer.h"

using namespace qnbench;

namespace
{
// Holds one premultiplied source layer and a separate target for each contender, so that none of
// them writes into another's pixels. layerBits is set only when all surfaces exist and is what
// AddBlendRows tests for success.
struct SBlendInput
{
    SBlendInput(int width, int height)
        : reference(CreateCompatibleDC(nullptr)), header(TopDownHeader32(width, height)), layer(reference, &header),
          libraryTarget(width, height), otherTarget(width, height), copyTarget(width, height), rect(0, 0, width, height)
    {
        uint8_t* bits = CBenchSurface::BitsOf(layer.getMemHDC());
        if (!bits || !libraryTarget || !otherTarget || !copyTarget)
            return;
        std::vector<uint8_t> pixels = MakePicture(width, height, true);
        // Premultiplies the three colour bytes by the alpha in the fourth, rounding to nearest:
        // colour 200 at alpha 128 becomes (25600 + 127) / 255 = 100. Both blends expect this form;
        // with plain colours, translucent pixels would come out too bright.
        for (size_t i = 0; i < pixels.size(); i += 4)
            for (size_t c = 0; c < 3; ++c)
                pixels[i + c] = uint8_t((pixels[i + c] * pixels[i + 3] + 127) / 255);
        std::memcpy(bits, pixels.data(), pixels.size());
        // The layer's colours inverted: blending a picture onto itself would change nothing.
        background = MakePicture(width, height, false);
        for (size_t i = 0; i < background.size(); i += 4)
            for (size_t c = 0; c < 3; ++c)
                background[i + c] = uint8_t(255 - background[i + c]);
        layerBits = bits;
        ResetTargets();
    }
    ~SBlendInput()
    {
        if (reference)
            DeleteDC(reference);
    }
    // Gives both blend targets the same start. The timed operations do not call it and so blend
    // onto their own earlier results; only the constructor and the check do.
    void ResetTargets()
    {
        std::memcpy(libraryTarget.bits(), background.data(), background.size());
        std::memcpy(otherTarget.bits(), background.data(), background.size());
    }

    HDC reference;
    BITMAPINFOHEADER header;
    CQNDCLayer layer;
    CBenchSurface libraryTarget;
    CBenchSurface otherTarget;
    CBenchSurface copyTarget;
    CRect rect;
    std::vector<uint8_t> background;
    const uint8_t* layerBits = nullptr;
};

void LibraryBlend(SBlendInput& input)
{
    HDC target = input.libraryTarget.dc();
    input.layer.blendLayerToDC(&target, &input.rect, &input.rect, false);
    // GDI may batch calls, so the flush brings the pending drawing into the measured time and
    // finishes it before the pixels are read through the pointer.
    GdiFlush();
}

void PlatformBlend(SBlendInput& input)
{
    // A constant alpha of 255 leaves the source's own per-pixel alpha as the sole weight, matching
    // the library's call.
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    const int w = input.rect.Width(), h = input.rect.Height();
    AlphaBlend(input.otherTarget.dc(), 0, 0, w, h, input.layer.getMemHDC(), 0, 0, w, h, blend);
    GdiFlush();
}

void AddBlendRows(CBenchRunner& runner)
{
    const int width = runner.Tiny() ? 64 : 1920, height = runner.Tiny() ? 48 : 1080;
    // The row's lambdas share ownership, so the surfaces outlive this function and last until the
    // row is gone.
    auto input = std::make_shared<SBlendInput>(width, height);
    if (!input->layerBits)
    {
        runner.Fail("cannot make the layers");
        return;
    }
    // Counts the layer once, not source plus target: 1920 x 1080 x 4 = 8,294,400 bytes, or about
    // 0.0083 GB per operation.
    const size_t bytes = size_t(width) * height * 4;
    char name[128];
    std::snprintf(name, sizeof(name), "Blend a %dx%d premultiplied 32-bit layer onto another", width, height);
    runner.Row(name, Throughput("GB/s", bytes / 1e9))
        .Library("CQNDCLayer::blendLayerToDC", [input] { LibraryBlend(*input); })
        .Alternative("AlphaBlend", [input] { PlatformBlend(*input); })
        .Alternative(
            "memcpy of the same bytes",
            [input, bytes] { std::memcpy(input->copyTarget.bits(), input->layerBits, bytes); }, 0.5)
        .Check([input, bytes](std::string& note) -> std::string {
            // Timing may have blended a different number of times on each side, so both targets
            // start afresh and get one blend each before they are compared.
            input->ResetTargets();
            LibraryBlend(*input);
            PlatformBlend(*input);
            const SDifference d = Compare(input->libraryTarget.bits(), input->otherTarget.bits(), bytes);
            const SDifference moved = Compare(input->libraryTarget.bits(), input->background.data(), bytes);
            char text[96];
            std::snprintf(text, sizeof(text), "differs from AlphaBlend by %.3f on average, at most %d", d.mean,
                          d.largest);
            note = text;
            // Agreement alone could also mean that neither call drew, so the library's target must
            // differ from the background.
            if (moved.largest == 0)
                return "the library's blend left the target as it was";
            // A channel may be off by up to 2, which leaves room for different rounding in the two
            // blends; 3 fails the row.
            return d.largest > 2 ? "the blends disagree (" + note + ")" : "";
        });
}
} // namespace

// The static object's constructor registers the group before main starts, so no other code needs
// to name it.
QN_BENCH_GROUP(40, "blend", AddBlendRows);
