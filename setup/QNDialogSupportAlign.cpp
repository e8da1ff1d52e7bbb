/*
 * Computes where a rectangle goes relative to a reference rectangle, working on numbers alone
 * without touching a window. AlignRects tries the percentage rules on both axes, uses the edge
 * codes only when neither axis took one, and centres last, so centring overrides an earlier
 * placement on its axis. The rectangle is changed in place step by step, so the order of the steps
 * decides the result, and both rectangles must be in the same coordinates.
 */
#include <windows.h>

#include <afx.h>

#include "QNDialogSupport.h"
#include "QNGUIUtils.h"

namespace
{
// A percentage of a reference length, computed in single precision as the stored layouts expect.
long PercentOf(long percent, long length)
{
    const float value = static_cast<float>(percent) / 100.0f * static_cast<float>(length);
    return CQNGUIUtils::round(value);
}

// One axis of AlignRects' percentage rules; answers whether a rule placed the axis.
bool AlignAxisByPercent(long& low, long& high, long refLow, long length, long codeLow, long codeHigh, long percentCode,
                        long offsetLow, long offsetHigh, long flags, long stretchFlag)
{
    // Both edges are measured from the reference's low edge: with a reference of 100 to 300,
    // offsets 25 and 75 give 150 and 250.
    if (codeLow == percentCode && codeHigh == percentCode && (flags & stretchFlag) != 0)
    {
        low = refLow + PercentOf(offsetLow, length);
        high = refLow + PercentOf(offsetHigh, length);
        return true;
    }
    // The comparison is exact: with a further flag set, such as repaint, a single percentage code
    // goes to the moving rules below instead.
    if (flags == stretchFlag)
    {
        // Only the stretch flag: one edge is placed by its percentage from the other edge.
        if (codeLow == percentCode && codeHigh == 0)
        {
            low = high - PercentOf(offsetLow, length);
            return true;
        }
        if (codeHigh == percentCode && codeLow == 0)
        {
            high = low + PercentOf(offsetHigh, length);
            return true;
        }
        return false;
    }
    // The far edge moves by the same amount, so the size stays. When both codes are percentages
    // without stretch, the low edge decides.
    if (codeLow == percentCode)
    {
        const long newLow = refLow + PercentOf(offsetLow, length);
        high += newLow - low;
        low = newLow;
        return true;
    }
    if (codeHigh == percentCode)
    {
        const long newHigh = refLow + PercentOf(offsetHigh, length);
        low += newHigh - high;
        high = newHigh;
        return true;
    }
    return false;
}
} // namespace

void CQNDialogSupport::AlignEdge(long& edge, const long& refEdge, long& opposite, bool stretch, const long& offset)
{
    // The arguments may name fields of one rectangle; read everything before writing.
    const long newEdge = refEdge - offset;
    const long moved = newEdge - edge;
    edge = newEdge;
    if (!stretch)
        opposite += moved;
}

void CQNDialogSupport::AlignEdge(const long& code, long& edge, const CRect& ref, long& opposite, long flags,
                                 const long& offset)
{
    // The stretch flag follows the reference edge named by the code, not the edge being moved.
    switch (code)
    {
    case QNDS_EDGE_REF_LEFT:
        AlignEdge(edge, ref.left, opposite, (flags & QNDS_ALIGN_STRETCH_HORZ) != 0, offset);
        break;
    case QNDS_EDGE_REF_RIGHT:
        AlignEdge(edge, ref.right, opposite, (flags & QNDS_ALIGN_STRETCH_HORZ) != 0, offset);
        break;
    case QNDS_EDGE_REF_TOP:
        AlignEdge(edge, ref.top, opposite, (flags & QNDS_ALIGN_STRETCH_VERT) != 0, offset);
        break;
    case QNDS_EDGE_REF_BOTTOM:
        AlignEdge(edge, ref.bottom, opposite, (flags & QNDS_ALIGN_STRETCH_VERT) != 0, offset);
        break;
    default:
        break;
    }
}

void CQNDialogSupport::CenterRects(CRect& rect, const CRect& ref, long flags, const CSize* offset)
{
    if ((flags & (QNDS_ALIGN_CENTER_HORZ | QNDS_ALIGN_CENTER_VERT)) == 0)
        return;
    // Centring moves the rectangle without resizing it: 10 to 30 in a reference of 0 to 100 moves
    // by 50 - 20 = 30, to 40 to 60. The offset counts only on an axis that is centred.
    long dx = (ref.right + ref.left) / 2 - (rect.right + rect.left) / 2;
    long dy = (ref.bottom + ref.top) / 2 - (rect.bottom + rect.top) / 2;
    if (offset != nullptr)
    {
        dx += offset->cx;
        dy += offset->cy;
    }
    rect.OffsetRect((flags & QNDS_ALIGN_CENTER_HORZ) != 0 ? dx : 0, (flags & QNDS_ALIGN_CENTER_VERT) != 0 ? dy : 0);
}

void CQNDialogSupport::AlignRects(CRect& rect, const CRect& ref, const CRect& codes, long flags, const CRect& offsets,
                                  const CSize* centreOffset)
{
    const bool horizontal =
        AlignAxisByPercent(rect.left, rect.right, ref.left, ref.right - ref.left, codes.left, codes.right,
                           QNDS_EDGE_PERCENT_WIDTH, offsets.left, offsets.right, flags, QNDS_ALIGN_STRETCH_HORZ);
    const bool vertical =
        AlignAxisByPercent(rect.top, rect.bottom, ref.top, ref.bottom - ref.top, codes.top, codes.bottom,
                           QNDS_EDGE_PERCENT_HEIGHT, offsets.top, offsets.bottom, flags, QNDS_ALIGN_STRETCH_VERT);
    // A percentage placement on either axis is the whole layout; the edge codes then stay out.
    if (!horizontal && !vertical)
    {
        // Without stretch, a right code undoes the left one, because it moves the left edge along:
        // 10 to 30 against 0 to 100 becomes 0 to 20, then 80 to 100. With horizontal stretch the
        // result is 0 to 100.
        AlignEdge(codes.left, rect.left, ref, rect.right, flags, offsets.left);
        AlignEdge(codes.top, rect.top, ref, rect.bottom, flags, offsets.top);
        AlignEdge(codes.right, rect.right, ref, rect.left, flags, offsets.right);
        AlignEdge(codes.bottom, rect.bottom, ref, rect.top, flags, offsets.bottom);
    }
    CenterRects(rect, ref, flags, centreOffset);
}
