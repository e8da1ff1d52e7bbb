// Nine-grid skin drawing: a button and a dialog background stretched from a small skin into a
// 32-bit paint layer through the generic options (from a DC, as QNGUI_DrawGenericOptions takes
// it, and from a picture, as drawers call CQN_DIBBase::DrawGenericStruct), beside the nine
// StretchBlt calls a programmer would write for the same result (same stretch mode, HALFTONE).
#include <windows.h>

#include <afxwin.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "BenchPictures.h"
#include "BenchRunner.h"
#include "BenchSurface.h"
#include "QNDCLayer.h"
#include "QNGUIGenericDrawing.h"
#include "QN_DIB.h"

using namespace qnbench;

namespace
{
// Draws one skin twice into two layers of equal size, once by the library and once by nine plain
// blits, and compares the pixels. SNineGridInput owns the skin in two forms, a DC surface and a
// picture filled from the same bytes, together with the layers and the options that supply the
// source rectangle and borders to both sides. AddNineGridRows makes one input per skin form and
// hands it to the timed lambdas and to CompareLayers. An input may be used only once its ready
// flag is set.
struct SSkin
{
    int width;
    int height;
    RECT borders; // left, top, right, bottom widths
};

// Cuts each axis at four positions, so cell i runs from cut i to cut i + 1. For a 60 x 24 skin
// with borders 8, 6, 8, 6 drawn at 200 x 40, the x cuts are 0, 8, 192, 200 from 0, 8, 52, 60:
// corners keep their size and the 44 x 12 middle becomes 184 x 28. Opposite borders must fit
// within both rectangles, or a middle extent turns negative.
void NineStretchBlts(HDC dst, const RECT& d, HDC src, const RECT& s, const RECT& b)
{
    SetStretchBltMode(dst, HALFTONE);
    const int dx[4] = {int(d.left), int(d.left + b.left), int(d.right - b.right), int(d.right)};
    const int dy[4] = {int(d.top), int(d.top + b.top), int(d.bottom - b.bottom), int(d.bottom)};
    const int sx[4] = {int(s.left), int(s.left + b.left), int(s.right - b.right), int(s.right)};
    const int sy[4] = {int(s.top), int(s.top + b.top), int(s.bottom - b.bottom), int(s.bottom)};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            StretchBlt(dst, dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j], src, sx[i], sy[j], sx[i + 1] - sx[i],
                       sy[j + 1] - sy[j], SRCCOPY);
}

struct SNineGridInput
{
    // Any failure on the way leaves ready false, which the caller has to test before drawing.
    SNineGridInput(const SSkin& skin, int width, int height)
        : source(skin.width, skin.height), reference(CreateCompatibleDC(nullptr)),
          header(TopDownHeader32(width, height)), libraryLayer(reference, &header), otherLayer(reference, &header),
          target(0, 0, width, height)
    {
        options.source = {0, 0, skin.width, skin.height};
        options.borders = skin.borders;
        options.center = 1; // stretch; the edges take the centre's mode
        if (!source || !picture.Create(skin.width, skin.height, 32, 0))
            return;
        const std::vector<uint8_t> pixels = MakePicture(skin.width, skin.height, false);
        std::memcpy(source.bits(), pixels.data(), pixels.size());
        // Goes row by row through GetLinePtr, so the copy does not assume that the picture's rows
        // lie in memory in the same order as the source's.
        for (int y = 0; y < skin.height; ++y)
            std::memcpy(picture.GetLinePtr(y), &pixels[size_t(y) * skin.width * 4], size_t(skin.width) * 4);
        // The layer's own CDC: the layer keeps its DC in one.
        libraryDC = CDC::FromHandle(libraryLayer.getMemHDC());
        // CompareLayers reads both layers' bits directly, so a layer without reachable bits makes
        // the input unusable.
        ready = libraryDC && CBenchSurface::BitsOf(libraryLayer.getMemHDC()) &&
                CBenchSurface::BitsOf(otherLayer.getMemHDC());
    }
    ~SNineGridInput()
    {
        if (reference)
            DeleteDC(reference);
    }

    CBenchSurface source;
    CQN_DIB picture;
    // Declared before the layers, as is header, because members are initialised in declaration
    // order and both layers are constructed from these two.
    HDC reference;
    BITMAPINFOHEADER header;
    CQNDCLayer libraryLayer;
    CQNDCLayer otherLayer;
    CDC* libraryDC = nullptr;
    CRect target;
    tagsQNGUIGenericOptions options;
    bool ready = false;
};

// Returns an empty string for a pass and the reason for a failure; the note is filled in either
// case. Exact equality is not required, since the two scalers may round differently: a mean
// difference of 3 passes with a note, one of 17 fails.
std::string CompareLayers(SNineGridInput& input, std::string& note)
{
    // GDI may still hold batched calls; they have to be finished before the bits are read
    // directly.
    GdiFlush();
    // Colours only: the picture path leaves the alpha of pictures without premultiplied alpha at 0.
    const SDifference d = CompareColours(CBenchSurface::BitsOf(input.libraryLayer.getMemHDC()),
                                         CBenchSurface::BitsOf(input.otherLayer.getMemHDC()),
                                         size_t(input.target.Width()) * input.target.Height());
    char text[96];
    if (d.largest == 0)
        std::snprintf(text, sizeof(text), "same pixels as the nine StretchBlt calls");
    else
        std::snprintf(text, sizeof(text), "differs from the nine StretchBlt calls by %.2f on average, at most %d",
                      d.mean, d.largest);
    note = text;
    return d.mean > 16 ? "the results are not the same picture (" + note + ")" : "";
}

void AddNineGridRows(CBenchRunner& runner, const char* what, const SSkin& skin, int width, int height, double target)
{
    // The first pass draws from the DC, the second from the picture. Each gets its own input, so
    // neither row compares pixels left by the other.
    for (int fromPicture = 0; fromPicture < 2; ++fromPicture)
    {
        auto input = std::make_shared<SNineGridInput>(skin, width, height);
        if (!input->ready)
        {
            runner.Fail("cannot make the layers");
            return;
        }
        char name[128];
        std::snprintf(name, sizeof(name), "Nine-grid %s %dx%d from a %dx%d skin %s", what, width, height, skin.width,
                      skin.height, fromPicture ? "picture" : "in a DC");
        CBenchRow& row = runner.Row(name, Latency("us/draw", 1e6));
        if (fromPicture)
            row.Library("CQN_DIBBase::DrawGenericStruct", [input] {
                input->picture.DrawGenericStruct(input->libraryDC, input->target, input->options);
                // Flushed inside the timed code, here and in the other lambdas, so that batched
                // GDI work is charged to the side that issued it.
                GdiFlush();
            });
        else
            row.Library("QNGUI_DrawGenericOptions", [input] {
                QNGUI_DrawGenericOptions(input->libraryLayer.getMemHDC(), &input->target, input->source.dc(),
                                         &input->options, 0);
                GdiFlush();
            });
        row.Alternative(
               "nine StretchBlt calls",
               [input] {
                   NineStretchBlts(input->otherLayer.getMemHDC(), input->target, input->source.dc(),
                                   input->options.source, input->options.borders);
                   GdiFlush();
               },
               target)
            .Check([input](std::string& note) { return CompareLayers(*input, note); });
    }
}

void AddNineGridGroup(CBenchRunner& runner)
{
    AddNineGridRows(runner, "button", SSkin{60, 24, {8, 6, 8, 6}}, 200, 40, 4.0);
    // A tiny run keeps the skin and shrinks only the destination, from about 2 million pixels to
    // 64,000.
    if (runner.Tiny())
        AddNineGridRows(runner, "dialog background", SSkin{200, 160, {40, 30, 40, 30}}, 320, 200, 0);
    else
        AddNineGridRows(runner, "dialog background", SSkin{200, 160, {40, 30, 40, 30}}, 1920, 1080, 0);
}
} // namespace

QN_BENCH_GROUP(30, "ninegrid", AddNineGridGroup);
