/*
 * Spreads the source run over the walked line by integer error accumulation, so no pixel needs its
 * own division.
 */
#include <windows.h>

#include "CopyAlongLine24.h"

int CopyAlongLine24(BYTE* destination, int dx, int dy, const BYTE* source, int sourceLength, int stride)
{
    // A negative length reads the source backwards from its first pixel.
    const int sourceStep = sourceLength < 0 ? -3 : 3;
    const long long length = sourceLength < 0 ? -(long long)sourceLength : sourceLength;
    const long long steps = (dx < 0 ? -(long long)dx : dx) + (dy < 0 ? -(long long)dy : dy);
    const long long whole = steps ? length / steps : 0;
    long long spread = 0, used = 0; // the source advances to ceil(k * length / steps) after k steps
    bool first = true;
    qnlibs::graphics::detail::WalkLine4(dx, dy, [&](int col, int row) {
        if (!first)
        {
            used += length;
            spread += whole * steps;
            source += whole * sourceStep;
            // Length 5 over 3 steps gives whole 1 and source offsets 2, 4, 5, so |sourceLength| +
            // 1 pixels must be readable.
            while (spread < used)
            {
                spread += steps;
                source += sourceStep;
            }
        }
        first = false;
        BYTE* p = destination + (long long)row * stride + 3ll * col;
        p[0] = source[0];
        p[1] = source[1];
        p[2] = source[2];
    });
    return int(whole * steps);
}
