// Walks a 4-connected line through 24-bit pixels and writes one source pixel at every point, the
// source run spread evenly over the line's length (length 0: the first source pixel throughout).
// Every step moves one column or one row, never both; 1 + |dx| + |dy| pixels are written and the
// last lies at (dx, dy) from the first. No clipping: the caller keeps the path inside the buffer.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"

// Returns the whole source pixels per step times the number of steps.
QNGUI_API int CopyAlongLine24(BYTE* destination, int dx, int dy, const BYTE* source, int sourceLength, int stride);

namespace qnlibs::graphics::detail
{
// The line's path as offsets from its start: visit(column, row) for each of its 1 + |dx| + |dy|
// points in order. Column moves fall at the multiples of |dy|, row moves at the multiples of |dx|,
// merged in order; at a common multiple the row move comes first.
template <typename Visit> void WalkLine4(int dx, int dy, Visit&& visit)
{
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    const long long ax = dx < 0 ? -(long long)dx : dx, ay = dy < 0 ? -(long long)dy : dy;
    int col = 0, row = 0;
    visit(col, row);
    if (ax && ay)
    {
        long long x = ax, y = ay;
        const long long limit = ax * ay;
        while (x <= limit || y <= limit)
        {
            if (x > y)
            {
                col += sx;
                y += ay;
            }
            else
            {
                row += sy;
                x += ax;
            }
            visit(col, row);
        }
    }
    else if (ax)
    {
        for (long long i = 0; i < ax; ++i)
            visit(col += sx, row);
    }
    else
    {
        for (long long i = 0; i < ay; ++i)
            visit(col, row += sy);
    }
}
} // namespace qnlibs::graphics::detail
