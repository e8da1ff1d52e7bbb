// Text effects on pictures: the options of CQN_DIBBase::RenderText and the kernels behind its glow
// and extrusion. The kernels work on effect blocks: a BITMAPINFOHEADER describing 24-bit rows of
// ((3 * width + 3) & ~3) bytes each, and the rows themselves; rows are addressed in memory order,
// except that offsets "down" follow the picture (a bottom-up block shifts the other way in memory).
// Coverage blocks are grey: all three bytes of a pixel hold the coverage, the first is read.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"

// Filled by the caller of CQN_DIBBase::RenderText.
struct TTextRenderOptions
{
    LOGFONTA font;
    COLORREF textColor;
    int horizontalAlignment; // 0 left, 1 centre, 2 right
    int verticalAlignment;   // 0 top, 2 bottom, any other value centre
    BYTE textTransparency;   // 0 opaque ... 255 invisible
    bool shadow;
    COLORREF shadowColor;
    BYTE shadowTransparency; // relative to the text's opacity
    int shadowOffsetX;       // pixels right
    int shadowOffsetY;       // pixels down
    bool glow;               // effects only
    COLORREF glowColor;
    int glowSize;      // filter passes, the glow's reach in pixels; 0 or less: none
    bool textOverGlow; // false: the glow alone, cut away where the text is (an outline)
    bool extrusion;    // effects only
    COLORREF extrusionColor;
    int extrusionOffsetY; // rows down
    int extrusionOffsetX; // pixels right
    BYTE scaleFactor;     // render at this multiple and average down; 0 counts as 1
};

namespace qnlibs::graphics
{
// One 3 x 3 pass from `in` to `out` (both of the header's size; the second header must agree):
// the border of the output is 0; a covered input pixel gives 255; an uncovered one the largest of
// its eight neighbours (mean false) or their mean over the covered ones (mean true).
QNGUI_API void TextGlowFilter(const BITMAPINFOHEADER* header, const BITMAPINFOHEADER* second, BYTE* out, const BYTE* in,
                              bool mean);
// Moves the target's channels toward `color` by the source's coverage (1 - coverage when inverted),
// over the overlap of rows x columns at the given places.
QNGUI_API void BlendTowardColor(const BITMAPINFOHEADER* target, BYTE* targetRows, int targetRow, int targetColumn,
                                const BITMAPINFOHEADER* source, const BYTE* sourceRows, int sourceRow, int sourceColumn,
                                int rows, int columns, COLORREF color, bool inverted);
// Premultiplied "over": target = colour + target * (1 - mask), byte by byte.
QNGUI_API void CompositeOver(const BITMAPINFOHEADER* target, BYTE* targetRows, int targetRow, int targetColumn,
                             const BITMAPINFOHEADER* color, const BYTE* colorRows, int colorRow, int colorColumn,
                             const BITMAPINFOHEADER* mask, const BYTE* maskRows, int maskRow, int maskColumn, int rows,
                             int columns);
// Glow and extrusion of a text: `colorRows` holds the coloured text, `maskRows` its coverage; on
// return they hold the composed colour and coverage, and `resultMaskRows` the glow's coverage
// (when there is a glow).
QNGUI_API void ComposeTextEffects(const TTextRenderOptions* options, const BITMAPINFOHEADER* colorHeader,
                                  const BITMAPINFOHEADER* maskHeader, BYTE* colorRows, BYTE* maskRows,
                                  BYTE* resultMaskRows);
} // namespace qnlibs::graphics
