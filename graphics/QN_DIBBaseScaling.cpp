// Pictures made from pictures: cut-outs, scaled cut-outs, nine-grid builds, and resizing and
// rotation through the image-processing kit, which works directly on the pictures' own rows.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "QNNineGrid.h"
#include "QN_DIBBase.h"
#include "QnIpl.h"
#include "detail/DIBLoaderFromDIB.h"
#include "detail/DIBMemory.h"

using namespace qnlibs::graphics;
using namespace qnlibs::graphics::detail;

// Moves the picture's memory into data and leaves this object empty, so header and bits have one
// holder at a time. Only the ownership and premultiplied flags travel; ownership has to go along
// with the pointers it speaks of.
void CQN_DIBBase::DetachTo(SQN_DIBData& data)
{
    data.header = m_pHeader;
    data.bits = m_pBits;
    data.flags = m_dwFlags & (QNDIB_FLAG_OWNED | QNDIB_FLAG_PREMULTIPLIED);
    m_pHeader = nullptr;
    m_pBits = nullptr;
    m_dwFlags = 0;
}

namespace
{
// Copies a rectangle of the source at its own size into a new picture of the same depth. The
// scaling and nine-grid builders get their pixels through it, so its checks on source and
// rectangle serve them too.
bool PlainCutOut(CQN_DIBBase* source, const RECT* rect, CQN_DIBBase& result)
{
    if (!source || !rect || source->IsEmpty() || !CQN_DIBBase::IsWinDIB(source->GetBitmapInfo()))
        return false;
    // The right and bottom edges are exclusive: in a picture 100 pixels wide, right may be 100 but
    // not 101. A rectangle that reaches outside is refused, not clipped, because the row copies
    // below check no bounds.
    if (rect->left < 0 || rect->top < 0 || rect->right > source->GetWidth() || rect->bottom > source->GetHeight() ||
        rect->left >= rect->right || rect->top >= rect->bottom)
        return false;
    const int bitCount = source->GetBitsPerPixel();
    const int width = rect->right - rect->left, height = rect->bottom - rect->top;
    // Whole bytes per pixel cut anywhere; narrower pixels only as whole rows, which copies of
    // such pictures need.
    const bool bytePixels = bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
    const bool wholeRows = (bitCount == 1 || bitCount == 4) && rect->left == 0 && width == source->GetWidth();
    if (!bytePixels && !wholeRows)
        return false;
    if (!result.Create(width, height, bitCount, 0))
        return false;
    const BITMAPINFO* from = source->GetBitmapInfo();
    BITMAPINFO* to = result.GetBitmapInfo();
    // Takes over the source's whole header, so that compression and colour counts match, then
    // replaces the size. The height is written as positive whatever sign the source has, so rows
    // are fetched one by one through GetLinePtr on both sides.
    to->bmiHeader = from->bmiHeader;
    to->bmiHeader.biWidth = width;
    to->bmiHeader.biHeight = height;
    // With BI_BITFIELDS, three DWORD colour masks stand where the palette would be.
    const size_t tableBytes = from->bmiHeader.biCompression == BI_BITFIELDS
                                  ? 3 * sizeof(DWORD)
                                  : size_t(CQN_DIBBase::NumDIBColorEntries(from)) * sizeof(RGBQUAD);
    // The block holds 256 entries; a borrowed header that claims more gives no more than that.
    std::memcpy(to->bmiColors, from->bmiColors,
                tableBytes < 256 * sizeof(RGBQUAD) ? tableBytes : 256 * sizeof(RGBQUAD));
    // Keeps the count in step with the entries copied above: a claimed 300 becomes 256.
    if (to->bmiHeader.biClrUsed > 256)
        to->bmiHeader.biClrUsed = 256;
    // For a 24-bit cut from column 10 to 15, offset is 30 and rowBytes is 15. Narrower pixels
    // share bytes, so their full lines are copied from offset 0.
    const size_t rowBytes = bytePixels ? size_t(width) * (bitCount / 8) : size_t(result.GetLineSizeByte());
    const size_t offset = bytePixels ? size_t(rect->left) * (bitCount / 8) : 0;
    for (int i = 0; i < height; ++i)
        std::memcpy(result.GetLinePtr(i), source->GetLinePtr(rect->top + i) + offset, rowBytes);
    return true;
}

// Works in stages: cut at the original size, tile across, tile down, then stretch or copy into
// result. A 10 x 20 cut made 100 x 50 with TILEX and STRETCH becomes a 100 x 20 strip first, and
// only its height is then resampled.
bool ScaledCutOut(CQN_DIBBase* source, const RECT* rect, int width, int height, unsigned mode, TStretchQuality quality,
                  CQN_DIBBase& result)
{
    if (!source || !rect)
        return false;
    const int rw = rect->right - rect->left, rh = rect->bottom - rect->top;
    // A size that is not positive means the cut-out's own size; at equal size the mode has no
    // effect.
    if (width <= 0 || height <= 0 || (width == rw && height == rh))
        return PlainCutOut(source, rect, result);
    if (!result.Create(width, height, source->GetBitsPerPixel(), 0))
        return false;
    CQN_DIBBase cut;
    // Must come before the tiling loops: it refuses empty rectangles, and a step of rw or rh equal
    // to 0 would never end them.
    if (!PlainCutOut(source, rect, cut))
        return false;
    CQN_DIBBase across, down;
    CQN_DIBBase* piece = &cut;
    int pieceWidth = rw;
    if (mode & QNDIB_IMG_TILEX)
    {
        if (!across.Create(width, rh, source->GetBitsPerPixel(), 0))
            return false;
        // For width 100 and rw 30 the tiles start at 0, 30, 60 and 90; the last has room for 10
        // columns only, and Copy has to cut it off there.
        for (int x = 0; x < width; x += rw)
            cut.Copy(&across, x, 0);
        piece = &across;
        pieceWidth = width;
    }
    if (mode & QNDIB_IMG_TILEY)
    {
        if (!down.Create(pieceWidth, height, source->GetBitsPerPixel(), 0))
            return false;
        for (int y = 0; y < height; y += rh)
            piece->Copy(&down, 0, y);
        piece = &down;
    }
    if (mode & QNDIB_IMG_STRETCH)
        piece->Stretch(&result, quality);
    else
        piece->Copy(&result, 0, 0);
    return true;
}

// How a nine-grid cell fills its target: the centre by `centreMode`, an edge by its own mode in
// `edgeModes` (the centre's when there is none), a corner copied as it is.
unsigned NineGridCellMode(const SNineGridCell& cell, unsigned centreMode, const CRect* edgeModes)
{
    if (cell.edge == -1)
        return centreMode;
    if (cell.edge < 0)
        return 0;
    if (!edgeModes)
        return unsigned(WORD(centreMode));
    const LONG modes[4] = {edgeModes->left, edgeModes->top, edgeModes->right, edgeModes->bottom};
    return unsigned(WORD(modes[cell.edge]));
}

// Builds the picture cell by cell through CopyFrom. That call reports nothing, so a cell that
// cannot be made leaves its target area as it was and the function still returns true.
bool NineGrid(CQN_DIBBase* source, const RECT& rect, const CRect& borders, int width, int height, unsigned centreMode,
              const CRect* edgeModes, TStretchQuality quality, CQN_DIBBase& result)
{
    if (!source)
        return false;
    // Without borders there is nothing to split, so the rectangle is treated as one centre cell.
    if (width <= 0 || height <= 0 || (!borders.left && !borders.top && !borders.right && !borders.bottom))
        return ScaledCutOut(source, &rect, width, height, centreMode, quality, result);
    if (!result.Create(width, height, source->GetBitsPerPixel(), 0))
        return false;
    SNineGridCell cells[eNineGridPieceCount];
    GetNineGridCells(rect, borders, width, height, cells);
    for (const SNineGridCell& cell : cells)
    {
        if (!cell.painted)
            continue;
        const unsigned mode = NineGridCellMode(cell, centreMode, edgeModes);
        result.CopyFrom(source, CRect(cell.source), CRect(cell.target), WORD(mode), quality);
    }
    return true;
}

int IplInterpolationOf(TStretchQuality quality)
{
    return quality == eStretchNearest ? IPL_INTER_NN
           : quality == eStretchCubic ? IPL_INTER_CUBIC
           : quality == eStretchSuper ? IPL_INTER_SUPER
                                      : IPL_INTER_LINEAR;
}

// Copies the w x h pixels of `from` at (fx, fy) to `to` at (tx, ty); both have the same whole-byte
// pixels and the rectangles lie inside them.
void CopyPixels(const CQN_DIBBase& from, int fx, int fy, CQN_DIBBase& to, int tx, int ty, int w, int h)
{
    const size_t bpp = size_t(from.GetBitsPerPixel() / 8);
    // Rows go through memcpy, so from and to must not share pixel memory.
    for (int i = 0; i < h; ++i)
        std::memcpy(to.GetLinePtr(ty + i) + size_t(tx) * bpp, from.GetLinePtr(fy + i) + size_t(fx) * bpp,
                    size_t(w) * bpp);
}

// The part `part` (inside 0, 0, width, height) of what ScaledCutOut makes, without making the rest:
// a tiled axis is laid out over the part only; a stretched one is resampled for the part only.
bool ScaledCutOutPart(CQN_DIBBase* source, const RECT* rect, int width, int height, unsigned mode,
                      TStretchQuality quality, const CRect& part, CQN_DIBBase& result)
{
    CQN_DIBBase cut;
    if (!PlainCutOut(source, rect, cut))
        return false;
    const int bitCount = cut.GetBitsPerPixel();
    if (bitCount % 8 != 0 || !result.Create(part.Width(), part.Height(), bitCount, 0))
        return false;
    const int rw = cut.GetWidth(), rh = cut.GetHeight();
    const bool same = width == rw && height == rh;
    // At equal size the tile bits are ignored, matching the plain cut that ScaledCutOut makes
    // then.
    const bool acrossTiled = !same && (mode & QNDIB_IMG_TILEX), downTiled = !same && (mode & QNDIB_IMG_TILEY);
    // The piece: a tiled axis covers the part only (tiles start at the picture's edge), another
    // axis the whole cut-out; (ox, oy) is where the part starts in the piece's whole resize.
    const int pw = acrossTiled ? part.Width() : rw, ph = downTiled ? part.Height() : rh;
    CQN_DIBBase tiled;
    CQN_DIBBase* piece = &cut;
    if (acrossTiled || downTiled)
    {
        if (!tiled.Create(pw, ph, bitCount, 0))
            return false;
        for (int y = 0; y < ph; ++y)
        {
            // Finds the row of the cut-out that the full tiling would show here. The part must not
            // start at a negative coordinate, or the remainder would be negative; Load clips it
            // beforehand.
            const int from = downTiled ? (part.top + y) % rh : y;
            for (int x = 0; x < pw;)
            {
                const int column = acrossTiled ? (part.left + x) % rw : x;
                // Copies up to the end of the current tile. With rw 30, part.left 50 and pw 40,
                // the first run takes 10 pixels from column 20 and the second 30 pixels from
                // column 0.
                const int run = std::min(pw - x, rw - column);
                CopyPixels(cut, column, from, tiled, x, y, run, 1);
                x += run;
            }
        }
        piece = &tiled;
    }
    // A tiled axis was already laid out from the part's start, so its offset is 0; another axis
    // still holds the whole cut-out and needs the part's position.
    const int ox = acrossTiled ? 0 : part.left, oy = downTiled ? 0 : part.top;
    if (!same && (mode & QNDIB_IMG_STRETCH))
    {
        // The tiled axis passes the piece's own size and so keeps its scale, while the other
        // passes the full target size. A 10 x 20 cut stretched to 100 x 200 for a 20 x 30 part at
        // (50, 60) passes 100, 200, 50, 60.
        piece->StretchPart(&result, quality, acrossTiled ? pw : width, downTiled ? ph : height, ox, oy);
        return true;
    }
    // Copied as it is: what lies beyond the piece stays black.
    const int w = std::min(part.Width(), pw - ox), h = std::min(part.Height(), ph - oy);
    // Either size can be negative when the part starts beyond the piece: pw 30 with ox 50 gives
    // -20. Nothing is copied then, and the blank result still counts as success.
    if (w > 0 && h > 0)
        CopyPixels(*piece, ox, oy, result, 0, 0, w, h);
    return true;
}

// The part `part` of what NineGrid makes: each cell that reaches into the part makes only its share.
bool NineGridPart(CQN_DIBBase* source, const RECT& rect, const CRect& borders, int width, int height,
                  unsigned centreMode, const CRect* edgeModes, TStretchQuality quality, const CRect& part,
                  CQN_DIBBase& result)
{
    if (!borders.left && !borders.top && !borders.right && !borders.bottom)
        return ScaledCutOutPart(source, &rect, width, height, centreMode, quality, part, result);
    if (!source || !result.Create(part.Width(), part.Height(), source->GetBitsPerPixel(), 0))
        return false;
    SNineGridCell cells[eNineGridPieceCount];
    GetNineGridCells(rect, borders, width, height, cells);
    for (const SNineGridCell& cell : cells)
    {
        const CRect target(cell.target);
        CRect shared;
        // Cells outside the part are skipped before any pixels are cut or resampled for them.
        if (!cell.painted || !shared.IntersectRect(&target, &part))
            continue;
        const unsigned mode = NineGridCellMode(cell, centreMode, edgeModes);
        CQN_DIBBase piece;
        CRect share(shared);
        // Moves the overlap into the cell's own coordinates, which ScaledCutOutPart expects. For a
        // cell at 10 to 90 and a part at 50 to 120, the overlap 50 to 90 becomes 40 to 80 and
        // lands at column 0 of the result.
        share.OffsetRect(-target.left, -target.top);
        // The full target size is passed along with the share, so the scale and tile phase are
        // those of the whole cell and neighbouring parts fit together.
        if (!ScaledCutOutPart(source, &cell.source, target.Width(), target.Height(), WORD(mode), quality, share,
                              piece))
            continue;
        CopyPixels(piece, 0, 0, result, shared.left - part.left, shared.top - part.top, share.Width(),
                   share.Height());
    }
    return true;
}
} // namespace

// Chooses between a part, a full scaled or nine-grid build and a plain cut, assembles it in a
// local picture and hands that over through data. On failure data is not touched.
bool CQN_DIBLoaderFromDIB::Load(SQN_DIBData& data)
{
    CQN_DIBBase result;
    bool ok;
    CRect part;
    // Clips the request to the picture. A part that covers everything takes the ordinary path
    // below; one that misses the picture ends up empty and is refused.
    if (m_part && m_width > 0 && m_height > 0)
        part.IntersectRect(m_part, CRect(0, 0, m_width, m_height));
    const bool whole = part == CRect(0, 0, m_width, m_height);
    if (m_part && !whole)
    {
        // Only a part of the picture: never larger than that part, however large the whole is.
        // Pixels narrower than a byte are not cut by column, so such a source makes no part: every
        // cell of it would stay blank.
        const RECT none = {0, 0, 0, 0};
        ok = !part.IsRectEmpty() && m_source && m_source->GetBitsPerPixel() % 8 == 0 &&
             (m_borders ? NineGridPart(m_source, m_rect ? *m_rect : none, *m_borders, m_width, m_height,
                                       unsigned(m_centreMode), m_edgeModes, m_quality, part, result)
                        : ScaledCutOutPart(m_source, m_rect, m_width, m_height, unsigned(m_centreMode), m_quality,
                                           part, result));
    }
    else if (m_width && m_height)
    {
        if (!m_borders)
        {
            ok = ScaledCutOut(m_source, m_rect, m_width, m_height, unsigned(m_centreMode), m_quality, result);
        }
        else
        {
            const RECT none = {0, 0, 0, 0};
            ok = NineGrid(m_source, m_rect ? *m_rect : none, *m_borders, m_width, m_height, unsigned(m_centreMode),
                          m_edgeModes, m_quality, result);
        }
    }
    else
    {
        // Reached when either size is 0: borders and modes are ignored and the rectangle keeps its
        // own size.
        ok = PlainCutOut(m_source, m_rect, result);
    }
    if (!ok)
        return false;
    // Each successful path above has checked m_source for null. The flag must be set before
    // DetachTo, which carries it over and then clears it here.
    result.SetPremultiplied(m_source->IsPremultiplied() != FALSE);
    result.DetachTo(data);
    return true;
}

BOOL CQN_DIBBase::Create(CQN_DIBBase* source, const RECT* rect)
{
    return Create(source, rect, 0, 0, 0, eStretchLinear);
}

BOOL CQN_DIBBase::Create(CQN_DIBBase* source, const RECT* rect, int width, int height, unsigned short mode,
                         TStretchQuality quality)
{
    CQN_DIBLoaderFromDIB loader(source, rect, width, height, mode, quality);
    if (!Create(loader))
        return FALSE;
    if (source && source != this)
        m_strPath = source->m_strPath;
    // Without a rectangle the member is not written here.
    if (rect)
        m_rcSource = *rect;
    return TRUE;
}

BOOL CQN_DIBBase::GenerateDIB(CQN_DIBBase* source, const CRect& sourceRect, const CRect& borders, int width, int height,
                              unsigned short centreMode, const CRect* edgeModes, TStretchQuality quality)
{
    return CQN_DIBLoaderFromDIB::Generate(*this, source, sourceRect, borders, width, height, centreMode, edgeModes,
                                          quality, nullptr);
}

BOOL CQN_DIBBase::GenerateDIBPart(CQN_DIBBase* source, const CRect& sourceRect, const CRect& borders, int width,
                                  int height, unsigned short centreMode, const CRect* edgeModes,
                                  TStretchQuality quality, const CRect& part)
{
    return CQN_DIBLoaderFromDIB::Generate(*this, source, sourceRect, borders, width, height, centreMode, edgeModes,
                                          quality, &part);
}

// Shared by GenerateDIB, which passes no part, and GenerateDIBPart. The loader is given the
// addresses of rect and borders, so both must live until Create returns.
BOOL CQN_DIBLoaderFromDIB::Generate(CQN_DIBBase& target, CQN_DIBBase* source, const CRect& sourceRect,
                                    const CRect& borders, int width, int height, unsigned short centreMode,
                                    const CRect* edgeModes, TStretchQuality quality, const CRect* part)
{
    const RECT rect = sourceRect;
    CQN_DIBLoaderFromDIB loader(source, &rect, width, height, centreMode, edgeModes, &borders, quality);
    loader.SetPart(part);
    if (!target.Create(loader))
        return FALSE;
    // Load refuses a null source, and this line is reached only after Create succeeded.
    if (source != &target)
        target.m_strPath = source->m_strPath;
    target.m_rcSource = rect;
    return TRUE;
}

// Makes the scaled piece apart and then lays it on this picture; if the piece cannot be made, this
// picture stays unchanged. A destRect of zero width or height gives the cut-out at its own size.
void CQN_DIBBase::CopyFrom(CQN_DIBBase* source, const CRect& sourceRect, const CRect& destRect, unsigned short mode,
                           TStretchQuality quality)
{
    CQN_DIBBase piece;
    const RECT rect = sourceRect;
    if (piece.Create(source, &rect, destRect.Width(), destRect.Height(), mode, quality))
        piece.Copy(this, destRect.left, destRect.top);
}

// Describes this picture to the kit without copying pixels, so the header is usable only while the
// picture keeps its memory. Returns 0 for an empty picture or a depth other than 8, 24 or 32.
int CQN_DIBBase::FillIplImageHeader(IplImage* image) const
{
    if (!image)
        return 0;
    const int bitCount = GetBitsPerPixel();
    if (IsEmpty() || (bitCount != 8 && bitCount != 24 && bitCount != 32))
    {
        std::memset(image->borderMode, 0, sizeof(image->borderMode));
        std::memset(image->borderConst, 0, sizeof(image->borderConst));
        return 0;
    }
    // Zeroing leaves the region and mask pointers null, so the kit works on the whole image.
    std::memset(image, 0, sizeof(*image));
    image->size = sizeof(IplImage);
    image->channels = bitCount / 8;
    // These fields are exactly four characters with no terminator: Gray fills all four, RGB is
    // padded with a zero.
    std::memcpy(image->colorModel, bitCount == 8 ? "Gray" : "RGB\0", 4);
    std::memcpy(image->channelSeq, bitCount == 8 ? "GRAY" : "BGR\0", 4);
    image->depth = IPL_DEPTH_8U;
    image->dataOrder = IPL_DATA_ORDER_PIXEL;
    // A positive DIB height means the bottom row is stored first; the kit has to know this to
    // address rows correctly.
    image->origin = DibHeight() > 0 ? IPL_ORIGIN_BL : IPL_ORIGIN_TL;
    image->align = 4;
    image->width = GetWidth();
    image->height = GetHeight();
    image->imageSize = int(GetBitsSizeByte());
    image->imageData = reinterpret_cast<char*>(m_pBits);
    image->widthStep = GetLineSizeByte();
    image->imageDataOrigin = nullptr; // the rows belong to the picture, not to the kit
    return 1;
}

void CQN_DIBBase::Stretch(CQN_DIBBase* destination, TStretchQuality quality) const
{
    if (destination)
        StretchPart(destination, quality, destination->GetWidth(), destination->GetHeight(), 0, 0);
}

// Fills destination with the window at (left, top) of a width x height resize of this picture. If
// either picture has a depth the kit header does not cover, destination stays as it was.
void CQN_DIBBase::StretchPart(CQN_DIBBase* destination, TStretchQuality quality, int width, int height, int left,
                              int top) const
{
    IplImage from, to;
    if (!destination || !FillIplImageHeader(&from) || !destination->FillIplImageHeader(&to))
        return;
    // Each size pair is a ratio of target to source: 100 and 10 enlarge tenfold. The ratio comes
    // from the whole resize, not from destination's size.
    iplResizePart(&from, &to, width, from.width, height, from.height, IplInterpolationOf(quality), left, top);
}

// Turns source into this picture's existing pixels, so this picture must already have been created
// at the wanted size.
void CQN_DIBBase::Rotate(CQN_DIBBase* source, float xCentre, float yCentre, float angle)
{
    if (!source)
        return;
    if (source->IsPremultiplied())
        SetPremultiplied(true);
    IplImage from, to;
    if (!source->FillIplImageHeader(&from) || !FillIplImageHeader(&to))
        return;
    double xShift = 0, yShift = 0;
    // The kit rotates about the origin, so a shift is needed to keep the chosen centre in place.
    // The call adds to the values it is given, hence the start at 0.
    ippiAddRotateShift(xCentre, yCentre, angle, &xShift, &yShift);
    iplRotate(&from, &to, angle, xShift, yShift, IPL_INTER_LINEAR);
}
