/*
 * Cuts a source picture and a target into nine matching pieces: corners keep their size, edges
 * stretch along one axis and the centre along both.
 */
#include <windows.h>

#include "QNNineGrid.h"

namespace qnlibs::graphics
{
namespace
{
bool HasRoom(const RECT& r)
{
    return r.right > r.left && r.bottom > r.top;
}
} // namespace

void GetNineGridCells(const RECT& s, const RECT& b, int W, int H, SNineGridCell (&cells)[eNineGridPieceCount])
{
    const LONG l = s.left, t = s.top, r = s.right, bo = s.bottom;
    const LONG bl = b.left, bt = b.top, br = b.right, bb = b.bottom;
    // With borders of 10 and a 100 x 50 target the centre fills (10,10,90,40). At height 15 it
    // would run from 10 to 5, has no room and is not painted, while the left corners overlap in
    // rows 5 to 10.
    const SNineGridCell table[eNineGridPieceCount] = {
        {{l + bl, t + bt, r - br, bo - bb}, {bl, bt, W - br, H - bb}, -1, true},
        {{l, t + bt, l + bl, bo - bb}, {0, bt, bl, H - bb}, 0, bl != 0},
        {{l + bl, t, r - br, t + bt}, {bl, 0, W - br, bt}, 1, bt != 0},
        {{r - br, t + bt, r, bo - bb}, {W - br, bt, W, H - bb}, 2, br != 0},
        {{l + bl, bo - bb, r - br, bo}, {bl, H - bb, W - br, H}, 3, bb != 0},
        {{l, t, l + bl, t + bt}, {0, 0, bl, bt}, -2, bl != 0 && bt != 0},
        {{r - br, t, r, t + bt}, {W - br, 0, W, bt}, -2, br != 0 && bt != 0},
        {{r - br, bo - bb, r, bo}, {W - br, H - bb, W, H}, -2, br != 0 && bb != 0},
        {{l, bo - bb, l + bl, bo}, {0, H - bb, bl, H}, -2, bl != 0 && bb != 0},
    };
    for (int i = 0; i < eNineGridPieceCount; ++i)
    {
        cells[i] = table[i];
        cells[i].painted = cells[i].painted && HasRoom(cells[i].source) && HasRoom(cells[i].target);
    }
}
} // namespace qnlibs::graphics
