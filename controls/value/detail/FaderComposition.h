// A fader picture composed to the control's size from a piece of a skin picture ("generic
// graphics"), as the drawer's background options say: a column stretched by repeating a row, the same
// with a default marker placed at the default value's height, a row stretched by repeating a column,
// or a nine-grid build (stretched or tiled centre). Every piece is cut from the source and copied, so
// the result has the source's bits per pixel and its colour table.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "QNGUIExport.h"

#include "QNGUIGenericOptions.h"

class CQN_DIBBase;

namespace qngui::controls::detail
{
// The background options' types (QNF_GENERIC_*).
enum EFaderComposition : unsigned
{
    FaderCompositionNone = 0,
    FaderCompositionVertical = 1,     // placement's width, control's height
    FaderCompositionVDefault = 2,     // the same with the default marker
    FaderCompositionHorizontal = 3,   // control's width, placement's height
    FaderCompositionGenerate = 4,     // nine-grid, the options' centre mode
    FaderCompositionGenerateTiled = 5 // nine-grid, centre tiled both ways
};

struct SFaderCompositionInput
{
    tagsQNGUIGenericOptions options; // type, borders, centre and edge modes, quality
    int width = 0;                   // the control's size
    int height = 0;
    bool horizontal = true;
    bool keepCrossAxis = false; // nine-grid builds keep the placement's height (horizontal) or width
    long defaultValue = 0;      // where the default marker goes
    long minimum = 0;
    long maximum = 0;
};

// Builds `result` from `placement` of `source` (a rectangle inside the source). The borders of the
// options say: for the column types top cap rows (top), bottom cap rows (bottom) and, for the marker,
// its first row (left) and its rows (right); for the row type left and right cap columns; for nine-grid
// builds the four strips. Borders that do not fit the placement are cut to it. False, with `result`
// untouched, for another type, an empty target size or a source that cannot be cut.
QNGUI_API bool ComposeFaderPicture(CQN_DIBBase& result, CQN_DIBBase& source, const CRect& placement,
                         const SFaderCompositionInput& input);
// The size of the picture ComposeFaderPicture builds (the control's size, or the placement's across
// for the column and row types and the nine-grids that keep it); 0 x 0 for another type.
QNGUI_API CSize FaderComposedSize(const CRect& placement, const SFaderCompositionInput& input);
// Builds only `part` of that picture (the same pixels as the whole picture has there), so that a
// control far larger than what shows of it holds no more than that. False, with `result` untouched,
// as above and for a part that is empty or reaches outside the picture.
QNGUI_API bool ComposeFaderPicturePart(CQN_DIBBase& result, CQN_DIBBase& source, const CRect& placement,
                                       const SFaderCompositionInput& input, const CRect& part);
// Builds `part` (in the control's coordinates) of the control's background as a generic drawing of
// the composed picture over the control makes it: the options' borders, modes, inner piece and
// centre colour lay the picture out to the control's size across, while along the picture already
// has the control's length. Only the part's own lines of the composed picture are composed; what
// the options' colour key, raster operation and alpha do is left to the drawing of the result (the
// key colour stands where the layout draws nothing). The result has 32 bits a pixel for 32-bit
// sources, else 24. False, with `result` untouched, as above and for a part that reaches outside
// the control.
QNGUI_API bool LayOutFaderPicturePart(CQN_DIBBase& result, CQN_DIBBase& source, const CRect& placement,
                                      const SFaderCompositionInput& input, const CRect& part);
} // namespace qngui::controls::detail
