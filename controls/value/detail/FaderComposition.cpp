#include <windows.h>

#include <afxwin.h>

#include "detail/FaderComposition.h"

#include <algorithm>
#include <cstring>

#include "QNDCLayer.h"
#include "QNGUIGenericOptions.h"
#include "QNGenericGeometry.h"
#include "QN_DIBBase.h"
#include "detail/FaderGeometry.h"
#include "detail/GdiHandles.h"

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

// The column types: which row of the placement each row of the result shows. The marker covers the
// caps, the bottom cap the top one, and the rest repeats the row below the top cap (above the
// marker) or above the bottom cap (below it).
struct SColumnRows
{
    int rows = 0, height = 0, top = 0, bottom = 0, upperRow = 0, lowerRow = 0;
    int markerRows = 0, markerFirst = 0, markerTop = 0;

    SColumnRows(const CRect& placement, const SFaderCompositionInput& input, bool withMarker)
        : rows(placement.Height()), height(input.height)
    {
        const CRect& b = input.options.borders;
        top = Clamp(b.top, 0, std::min(rows, height));
        bottom = Clamp(b.bottom, 0, std::min(rows, height));
        upperRow = std::min(top, rows - 1);
        lowerRow = std::max(rows - bottom - 1, 0);
        markerTop = height;
        if (withMarker)
        {
            markerRows = Clamp(b.right, 0, std::min(rows, height));
            markerFirst = Clamp(b.left, 0, rows - markerRows);
            markerTop = FaderDefaultMarkerTop(height, markerRows, input.defaultValue, input.minimum, input.maximum);
        }
    }
    int SourceRow(int y) const
    {
        if (y >= markerTop && y < markerTop + markerRows)
            return markerFirst + (y - markerTop);
        if (y >= height - bottom)
            return rows - (height - y);
        if (y < top)
            return y;
        return y < markerTop ? upperRow : lowerRow;
    }
};

// The row type: which column of the placement each column of the result shows. The right cap covers
// the left one; the rest repeats the column after the left cap.
struct SRowColumns
{
    int columns = 0, width = 0, left = 0, right = 0, fillColumn = 0;

    SRowColumns(const CRect& placement, const SFaderCompositionInput& input)
        : columns(placement.Width()), width(input.width)
    {
        const CRect& b = input.options.borders;
        left = Clamp(b.left, 0, std::min(columns, width));
        right = Clamp(b.right, 0, std::min(columns, width));
        fillColumn = std::min(left, columns - 1);
    }
    int SourceColumn(int x) const
    {
        if (x >= width - right)
            return columns - (width - x);
        return x < left ? x : fillColumn;
    }
};

// Builds `part` of a picture whose rows (across false) or columns (across true) each copy one line
// of the placement, as `line` says; the part's other side cuts every line.
template <class LineOf>
bool ComposeLines(CQN_DIBBase& result, CQN_DIBBase& source, const CRect& placement, const CRect& part, bool across,
                  LineOf line)
{
    CQN_DIBBase composed;
    if (part.IsRectEmpty() || !MakeLike(composed, source, part.Width(), part.Height()))
        return false;
    CQN_DIBBase piece;
    int pieceLine = -1;
    const int first = across ? part.left : part.top, last = across ? part.right : part.bottom;
    for (int at = first; at < last; ++at)
    {
        const int from = line(at);
        if (from != pieceLine)
        {
            const RECT cut = across ? RECT{placement.left + from, placement.top + part.top, placement.left + from + 1,
                                           placement.top + part.bottom}
                                    : RECT{placement.left + part.left, placement.top + from,
                                           placement.left + part.right, placement.top + from + 1};
            if (!piece.Create(&source, &cut))
                return false;
            pieceLine = from;
        }
        piece.Copy(&composed, across ? at - first : 0, across ? 0 : at - first);
    }
    result = composed;
    return true;
}

bool ComposeColumn(CQN_DIBBase& result, CQN_DIBBase& source, const CRect& placement, const SFaderCompositionInput& input,
                   bool withMarker, const CRect& part)
{
    const SColumnRows rows(placement, input, withMarker);
    return ComposeLines(result, source, placement, part, false, [&rows](int y) { return rows.SourceRow(y); });
}

bool ComposeRow(CQN_DIBBase& result, CQN_DIBBase& source, const CRect& placement, const SFaderCompositionInput& input,
                const CRect& part)
{
    const SRowColumns columns(placement, input);
    return ComposeLines(result, source, placement, part, true, [&columns](int x) { return columns.SourceColumn(x); });
}

bool ComposeNineGrid(CQN_DIBBase& result, CQN_DIBBase& source, const CRect& placement,
                     const SFaderCompositionInput& input, unsigned short centre, const CRect& part)
{
    const CSize whole = FaderComposedSize(placement, input);
    const int width = whole.cx, height = whole.cy;
    const tagsQNGUIGenericOptions& o = input.options;
    const CRect borders(std::max(0L, o.borders.left), std::max(0L, o.borders.top), std::max(0L, o.borders.right),
                        std::max(0L, o.borders.bottom));
    const CRect edges(o.left, o.top, o.right, o.bottom);
    const bool anyEdge = o.left || o.top || o.right || o.bottom;
    CQN_DIBBase composed;
    const CRect* modes = anyEdge ? &edges : nullptr;
    const auto quality = static_cast<TStretchQuality>(o.quality);
    const bool built = part == CRect(0, 0, width, height)
                           ? composed.GenerateDIB(&source, placement, borders, width, height, centre, modes, quality)
                           : composed.GenerateDIBPart(&source, placement, borders, width, height, centre, modes, quality,
                                                      part);
    if (!built)
        return false;
    result = composed;
    return true;
}
} // namespace

CSize FaderComposedSize(const CRect& placement, const SFaderCompositionInput& input)
{
    switch (input.options.type)
    {
    case FaderCompositionVertical:
    case FaderCompositionVDefault:
        return CSize(placement.Width(), input.height);
    case FaderCompositionHorizontal:
        return CSize(input.width, placement.Height());
    case FaderCompositionGenerate:
    case FaderCompositionGenerateTiled:
        if (input.keepCrossAxis)
            return input.horizontal ? CSize(input.width, placement.Height()) : CSize(placement.Width(), input.height);
        return CSize(input.width, input.height);
    default:
        return CSize(0, 0);
    }
}

bool ComposeFaderPicture(CQN_DIBBase& result, CQN_DIBBase& source, const CRect& placement,
                         const SFaderCompositionInput& input)
{
    const CSize whole = FaderComposedSize(placement, input);
    return ComposeFaderPicturePart(result, source, placement, input, CRect(0, 0, whole.cx, whole.cy));
}

bool ComposeFaderPicturePart(CQN_DIBBase& result, CQN_DIBBase& source, const CRect& placement,
                             const SFaderCompositionInput& input, const CRect& part)
{
    if (source.IsEmpty() || placement.IsRectEmpty() || placement.left < 0 || placement.top < 0 ||
        placement.right > source.GetWidth() || placement.bottom > source.GetHeight())
        return false;
    if (input.width <= 0 || input.height <= 0)
        return false;
    const CSize whole = FaderComposedSize(placement, input);
    CRect inside;
    if (!inside.IntersectRect(&part, CRect(0, 0, whole.cx, whole.cy)) || inside != part)
        return false;
    switch (input.options.type)
    {
    case FaderCompositionVertical:
        return ComposeColumn(result, source, placement, input, false, part);
    case FaderCompositionVDefault:
        return ComposeColumn(result, source, placement, input, true, part);
    case FaderCompositionHorizontal:
        return ComposeRow(result, source, placement, input, part);
    case FaderCompositionGenerate:
        return ComposeNineGrid(result, source, placement, input, input.options.center, part);
    case FaderCompositionGenerateTiled:
        return ComposeNineGrid(result, source, placement, input, 6, part);
    default:
        return false;
    }
}
namespace
{
bool IsZeroRect(const RECT& r)
{
    return !r.left && !r.top && !r.right && !r.bottom;
}

// The lines [from, to) along of the composed picture, the whole placement across, into `strip` at
// `at` along; `at` moves past them.
bool AppendComposed(CQN_DIBBase& strip, CQN_DIBBase& source, const CRect& placement,
                    const SFaderCompositionInput& input, bool alongX, int across, int from, int to, int& at)
{
    if (to <= from)
        return true;
    CQN_DIBBase piece;
    const CRect lines = alongX ? CRect(from, 0, to, across) : CRect(0, from, across, to);
    if (!ComposeFaderPicturePart(piece, source, placement, input, lines))
        return false;
    piece.Copy(&strip, alongX ? at : 0, alongX ? 0 : at);
    at += to - from;
    return true;
}
} // namespace

bool LayOutFaderPicturePart(CQN_DIBBase& result, CQN_DIBBase& source, const CRect& placement,
                            const SFaderCompositionInput& input, const CRect& part)
{
    const CSize composed = FaderComposedSize(placement, input);
    CRect inside;
    if (composed.cx <= 0 || composed.cy <= 0 || input.width <= 0 || input.height <= 0 || part.IsRectEmpty() ||
        !inside.IntersectRect(&part, CRect(0, 0, input.width, input.height)) || inside != part)
        return false;
    // Along: the axis on which the composed picture has the control's length.
    const bool alongX = composed.cx == input.width && (composed.cy != input.height || input.horizontal);
    if (!alongX && composed.cy != input.height)
        return false;
    const int length = alongX ? input.width : input.height;
    const int across = alongX ? composed.cy : composed.cx;
    const int p0 = alongX ? part.left : part.top, p1 = alongX ? part.right : part.bottom;

    // The nine-grid of the drawing over the whole control, its borders cut at the inner piece. Along
    // it maps every line onto itself (source and target have one length): a line shows the same
    // line laid out across by the cap strips' modes (in the first and last border) or by the
    // centre's. So the part is laid out from its own lines with the along borders cut to what of
    // them the part holds.
    const tagsQNGUIGenericOptions& o = input.options;
    const RECT picture = {0, 0, composed.cx, composed.cy};
    const RECT cut = qnlibs::graphics::GetGenericBorders(picture, o.inner, o.borders);
    const LONG first = alongX ? cut.left : cut.top, last = alongX ? cut.right : cut.bottom;
    // The strip: lines [from, to) of the composed picture, where the part starts in it and its along
    // borders.
    int from = p0, to = p1, capFirst = first, capLast = last;
    if (first < 0 || last < 0 || first + last >= length || !IsZeroRect(o.inner))
    {
        // Caps that meet, or an inner piece (which the layout places by the whole length): the
        // drawing as it is, from all lines.
        from = 0;
        to = length;
    }
    else
    {
        capFirst = std::max(0, std::min(to, int(first)) - from);
        capLast = std::max(0, to - std::max(from, length - int(last)));
    }
    const int strip = to - from, offset = p0 - from;

    CQN_DIBBase lines;
    if (!MakeLike(lines, source, alongX ? strip : across, alongX ? across : strip))
        return false;
    int at = 0;
    if (!AppendComposed(lines, source, placement, input, alongX, across, from, to, at))
        return false;

    tagsQNGUIGenericOptions layout = o;
    layout.source = {0, 0, 0, 0};
    layout.borders = cut;
    (alongX ? layout.borders.left : layout.borders.top) = capFirst;
    (alongX ? layout.borders.right : layout.borders.bottom) = capLast;
    const bool keyed = (o.flags & QNDIB_IMG_FLAG_TRANSPARENT) != 0 && !lines.IsPremultiplied();
    layout.flags &= ~QNDIB_IMG_FLAG_TRANSPARENT;
    layout.ROP = SRCCOPY;
    layout.alpha = 255;

    // Laid out into a picture of the part's size: the control's origin lies up and left of it.
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(header);
    header.biWidth = part.Width();
    header.biHeight = -part.Height();
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    const qnlibs::graphics::detail::CMemoryDC reference(nullptr);
    CQNDCLayer layer(reference.get(), &header);
    HDC dc = layer.getMemHDC();
    if (!dc)
        return false;
    if (keyed)
    {
        const CRect all(0, 0, part.Width(), part.Height());
        CDC::FromHandle(dc)->FillSolidRect(&all, o.transparency);
    }
    const CRect target = alongX ? CRect(-offset, -part.top, strip - offset, input.height - part.top)
                                : CRect(-part.left, -offset, input.width - part.left, strip - offset);
    lines.DrawGenericStruct(CDC::FromHandle(dc), target, layout);
    CQN_DIBBase laidOut;
    if (!layer.getContentAsDIB(laidOut, lines.GetBitsPerPixel() == 32 ? 32 : 24))
        return false;
    if (lines.IsPremultiplied())
    {
        // A picture made from the premultiplied lines carries their flag; the layout's pixels
        // then cover it whole.
        CQN_DIBBase flagged;
        const RECT corner = {0, 0, std::min(lines.GetWidth(), part.Width()), std::min(lines.GetHeight(), part.Height())};
        if (!flagged.Create(&lines, &corner, part.Width(), part.Height(), 0, eStretchNearest))
            return false;
        laidOut.Copy(&flagged, 0, 0);
        result = flagged;
        return true;
    }
    result = laidOut;
    return true;
}
} // namespace qngui::controls::detail
