#include <windows.h>

#include <afxwin.h>

#include "detail/FaderComposition.h"

#include <algorithm>
#include <cstring>

#include "QN_DIBBase.h"
#include "detail/FaderGeometry.h"

namespace qngui::controls::detail
{
namespace
{
int Clamp(long value, int low, int high)
{
    return value < low ? low : value > high ? high : static_cast<int>(value);
}

// An empty picture of the source's format (its colour table included).
bool MakeLike(CQN_DIBBase& picture, CQN_DIBBase& source, int width, int height)
{
    if (!picture.Create(width, height, source.GetBitsPerPixel(), 0))
        return false;
    const int entries = std::min(source.GetNumClrEntries(), picture.GetNumClrEntries());
    if (entries > 0)
        std::memcpy(picture.GetClrTabAddress(), source.GetClrTabAddress(), size_t(entries) * sizeof(RGBQUAD));
    return true;
}

// Copies rows [first, first + count) of the placement to row `at` of the result.
bool CopyRows(CQN_DIBBase& result, CQN_DIBBase& source, const CRect& placement, int first, int count, int at)
{
    if (count <= 0)
        return true;
    const RECT rows = {placement.left, placement.top + first, placement.right, placement.top + first + count};
    CQN_DIBBase piece;
    if (!piece.Create(&source, &rows))
        return false;
    piece.Copy(&result, 0, at);
    return true;
}

// Repeats row `row` of the placement down rows [from, to) of the result.
bool RepeatRow(CQN_DIBBase& result, CQN_DIBBase& source, const CRect& placement, int row, int from, int to)
{
    if (from >= to)
        return true;
    const RECT line = {placement.left, placement.top + row, placement.right, placement.top + row + 1};
    CQN_DIBBase piece;
    if (!piece.Create(&source, &line))
        return false;
    for (int y = from; y < to; ++y)
        piece.Copy(&result, 0, y);
    return true;
}

bool ComposeColumn(CQN_DIBBase& result, CQN_DIBBase& source, const CRect& placement, const SFaderCompositionInput& input,
                   bool withMarker)
{
    const int rows = placement.Height(), height = input.height;
    const CRect& b = input.options.borders;
    const int top = Clamp(b.top, 0, std::min(rows, height));
    const int bottom = Clamp(b.bottom, 0, std::min(rows, height));
    const int upperRow = std::min(top, rows - 1);
    const int lowerRow = std::max(rows - bottom - 1, 0);
    int markerRows = 0, markerFirst = 0, markerTop = height;
    if (withMarker)
    {
        markerRows = Clamp(b.right, 0, std::min(rows, height));
        markerFirst = Clamp(b.left, 0, rows - markerRows);
        markerTop = FaderDefaultMarkerTop(height, markerRows, input.defaultValue, input.minimum, input.maximum);
    }
    CQN_DIBBase composed;
    if (!MakeLike(composed, source, placement.Width(), height))
        return false;
    const bool ok = RepeatRow(composed, source, placement, upperRow, 0, markerTop) &&
                    RepeatRow(composed, source, placement, lowerRow, markerTop + markerRows, height) &&
                    CopyRows(composed, source, placement, 0, top, 0) &&
                    CopyRows(composed, source, placement, rows - bottom, bottom, height - bottom) &&
                    CopyRows(composed, source, placement, markerFirst, markerRows, markerTop);
    if (!ok)
        return false;
    result = composed;
    return true;
}

bool ComposeRow(CQN_DIBBase& result, CQN_DIBBase& source, const CRect& placement, const SFaderCompositionInput& input)
{
    const int columns = placement.Width(), width = input.width;
    const CRect& b = input.options.borders;
    const int left = Clamp(b.left, 0, std::min(columns, width));
    const int right = Clamp(b.right, 0, std::min(columns, width));
    const int fillColumn = std::min(left, columns - 1);
    CQN_DIBBase composed;
    if (!MakeLike(composed, source, width, placement.Height()))
        return false;
    auto copyColumns = [&](int first, int count, int at) {
        if (count <= 0)
            return true;
        const RECT cut = {placement.left + first, placement.top, placement.left + first + count, placement.bottom};
        CQN_DIBBase piece;
        if (!piece.Create(&source, &cut))
            return false;
        piece.Copy(&composed, at, 0);
        return true;
    };
    const RECT line = {placement.left + fillColumn, placement.top, placement.left + fillColumn + 1, placement.bottom};
    CQN_DIBBase column;
    if (!column.Create(&source, &line))
        return false;
    for (int x = 0; x < width; ++x)
        column.Copy(&composed, x, 0);
    if (!copyColumns(0, left, 0) || !copyColumns(columns - right, right, width - right))
        return false;
    result = composed;
    return true;
}

bool ComposeNineGrid(CQN_DIBBase& result, CQN_DIBBase& source, const CRect& placement,
                     const SFaderCompositionInput& input, unsigned short centre)
{
    int width = input.width, height = input.height;
    if (input.keepCrossAxis)
    {
        if (input.horizontal)
            height = placement.Height();
        else
            width = placement.Width();
    }
    const tagsQNGUIGenericOptions& o = input.options;
    const CRect borders(std::max(0L, o.borders.left), std::max(0L, o.borders.top), std::max(0L, o.borders.right),
                        std::max(0L, o.borders.bottom));
    const CRect edges(o.left, o.top, o.right, o.bottom);
    const bool anyEdge = o.left || o.top || o.right || o.bottom;
    CQN_DIBBase composed;
    if (!composed.GenerateDIB(&source, placement, borders, width, height, centre, anyEdge ? &edges : nullptr,
                              static_cast<TStretchQuality>(o.quality)))
        return false;
    result = composed;
    return true;
}
} // namespace

bool ComposeFaderPicture(CQN_DIBBase& result, CQN_DIBBase& source, const CRect& placement,
                         const SFaderCompositionInput& input)
{
    if (source.IsEmpty() || placement.IsRectEmpty() || placement.left < 0 || placement.top < 0 ||
        placement.right > source.GetWidth() || placement.bottom > source.GetHeight())
        return false;
    if (input.width <= 0 || input.height <= 0)
        return false;
    switch (input.options.type)
    {
    case FaderCompositionVertical:
        return ComposeColumn(result, source, placement, input, false);
    case FaderCompositionVDefault:
        return ComposeColumn(result, source, placement, input, true);
    case FaderCompositionHorizontal:
        return ComposeRow(result, source, placement, input);
    case FaderCompositionGenerate:
        return ComposeNineGrid(result, source, placement, input, input.options.center);
    case FaderCompositionGenerateTiled:
        return ComposeNineGrid(result, source, placement, input, 6);
    default:
        return false;
    }
}
} // namespace qngui::controls::detail
