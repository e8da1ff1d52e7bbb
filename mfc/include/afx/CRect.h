// CRect: a RECT with the usual geometry. Header-only value type. Intersections, unions and
// differences follow the platform's rectangle functions (an empty result is all zero).
// TopLeft and BottomRight view the rectangle's two corners in place, as MFC code expects.
#pragma once

#include <afx/CPoint.h>

// Works on the four edges inherited from RECT and adds no data, so a CRect can be passed wherever
// the platform wants a RECT pointer. Right and bottom lie just outside the area, which makes the
// width plainly right minus left. Most operators build on a few primitives: InflateRect moves the
// edges apart, OffsetRect moves them together, and the set operations call the platform. Edges may
// be in the wrong order until NormalizeRect swaps them, and Width or Height is negative then.
class CRect : public tagRECT
{
  public:
    // Construction
    CRect() noexcept { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) noexcept
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    CRect(const RECT& srcRect) noexcept { CopyRect(&srcRect); }
    // The pointer is read at once by CopyRect without a test, so it must not be null.
    CRect(LPCRECT lpSrcRect) noexcept { CopyRect(lpSrcRect); }
    CRect(POINT point, SIZE size) noexcept
    {
        left = point.x;
        top = point.y;
        right = point.x + size.cx;
        bottom = point.y + size.cy;
    }
    CRect(POINT topLeft, POINT bottomRight) noexcept
    {
        left = topLeft.x;
        top = topLeft.y;
        right = bottomRight.x;
        bottom = bottomRight.y;
    }

    // Attributes
    int Width() const noexcept { return right - left; }
    int Height() const noexcept { return bottom - top; }
    CSize Size() const noexcept { return CSize(Width(), Height()); }
    CPoint& TopLeft() noexcept { return *reinterpret_cast<CPoint*>(this); }
    // Relies on RECT holding left, top, right, bottom in a row, so that the second pair of LONGs
    // reads as a POINT. The reference aliases the rectangle: writing through it moves the corner.
    CPoint& BottomRight() noexcept { return *(reinterpret_cast<CPoint*>(this) + 1); }
    const CPoint& TopLeft() const noexcept { return *reinterpret_cast<const CPoint*>(this); }
    const CPoint& BottomRight() const noexcept { return *(reinterpret_cast<const CPoint*>(this) + 1); }
    // Integer division drops the fraction toward zero: edges 1 and 4 give 2, and edges -4 and -1
    // give -2.
    CPoint CenterPoint() const noexcept { return CPoint((left + right) / 2, (top + bottom) / 2); }
    operator LPRECT() noexcept { return this; }
    operator LPCRECT() const noexcept { return this; }
    // Reversed edges count as empty too, so a rectangle that may be reversed needs NormalizeRect
    // before this test; IsRectNull asks only for four zeros.
    BOOL IsRectEmpty() const noexcept { return left >= right || top >= bottom; }
    BOOL IsRectNull() const noexcept { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    BOOL PtInRect(POINT point) const noexcept
    {
        // Left and top belong to the rectangle, right and bottom do not, so a point on the border
        // shared by two adjacent rectangles lies in just one of them. Reversed edges contain no
        // point.
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }

    // Operations
    void SwapLeftRight() noexcept { SwapLeftRight(this); }
    static void SwapLeftRight(LPRECT lpRect) noexcept
    {
        const LONG temp = lpRect->left;
        lpRect->left = lpRect->right;
        lpRect->right = temp;
    }
    void SetRect(int x1, int y1, int x2, int y2) noexcept
    {
        left = x1;
        top = y1;
        right = x2;
        bottom = y2;
    }
    void SetRect(POINT topLeft, POINT bottomRight) noexcept
    {
        SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    }
    void SetRectEmpty() noexcept { SetRect(0, 0, 0, 0); }
    void CopyRect(LPCRECT lpSrcRect) noexcept
    {
        left = lpSrcRect->left;
        top = lpSrcRect->top;
        right = lpSrcRect->right;
        bottom = lpSrcRect->bottom;
    }
    BOOL EqualRect(LPCRECT lpRect) const noexcept
    {
        return left == lpRect->left && top == lpRect->top && right == lpRect->right && bottom == lpRect->bottom;
    }

    void InflateRect(int x, int y) noexcept { InflateRect(x, y, x, y); }
    void InflateRect(SIZE size) noexcept { InflateRect(size.cx, size.cy); }
    // The argument is not an area here: its four members are the amounts by which the matching
    // edges move outward.
    void InflateRect(LPCRECT lpRect) noexcept { InflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    void InflateRect(int l, int t, int r, int b) noexcept
    {
        // Positive amounts move every edge outward, so x on both sides widens by 2 * x. Nothing
        // stops the edges from crossing: deflating (0, 0, 10, 10) by 6 leaves (6, 6, 4, 4), which
        // is empty.
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    void DeflateRect(int x, int y) noexcept { InflateRect(-x, -y); }
    void DeflateRect(SIZE size) noexcept { InflateRect(-size.cx, -size.cy); }
    void DeflateRect(LPCRECT lpRect) noexcept
    {
        InflateRect(-lpRect->left, -lpRect->top, -lpRect->right, -lpRect->bottom);
    }
    void DeflateRect(int l, int t, int r, int b) noexcept { InflateRect(-l, -t, -r, -b); }

    void OffsetRect(int x, int y) noexcept
    {
        left += x;
        right += x;
        top += y;
        bottom += y;
    }
    void OffsetRect(SIZE size) noexcept { OffsetRect(size.cx, size.cy); }
    void OffsetRect(POINT point) noexcept { OffsetRect(point.x, point.y); }
    void MoveToY(int y) noexcept
    {
        // The bottom must be set first, since Height still needs the old top: with top 10 and
        // bottom 30, moving to 50 gives bottom 70 and then top 50.
        bottom = Height() + y;
        top = y;
    }
    void MoveToX(int x) noexcept
    {
        right = Width() + x;
        left = x;
    }
    void MoveToXY(int x, int y) noexcept
    {
        MoveToX(x);
        MoveToY(y);
    }
    void MoveToXY(POINT point) noexcept { MoveToXY(point.x, point.y); }
    void NormalizeRect() noexcept
    {
        // Each axis is put right on its own: (30, 5, 10, 20) becomes (10, 5, 30, 20) with top and
        // bottom untouched.
        if (left > right)
            SwapLeftRight();
        if (top > bottom)
        {
            const LONG temp = top;
            top = bottom;
            bottom = temp;
        }
    }

    // The leading :: is needed here and below, as the plain name would find this member instead of
    // the platform function. The result is FALSE when the rectangles do not overlap.
    BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) noexcept { return ::IntersectRect(this, lpRect1, lpRect2); }
    BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) noexcept { return ::UnionRect(this, lpRect1, lpRect2); }
    BOOL SubtractRect(LPCRECT lpRectSrc1, LPCRECT lpRectSrc2) noexcept
    {
        // The result must be a rectangle again, so something is cut off only where the second one
        // spans the first fully in width or in height; otherwise the first comes back whole.
        return ::SubtractRect(this, lpRectSrc1, lpRectSrc2);
    }

    // Operators
    CRect& operator=(const RECT& srcRect) noexcept
    {
        CopyRect(&srcRect);
        return *this;
    }
    bool operator==(const RECT& rect) const noexcept { return EqualRect(&rect); }
    bool operator!=(const RECT& rect) const noexcept { return !EqualRect(&rect); }
    void operator+=(POINT point) noexcept { OffsetRect(point); }
    void operator+=(SIZE size) noexcept { OffsetRect(size); }
    // With a rectangle on the right, += and -= grow and shrink by its members, whereas a point or
    // size moves the rectangle.
    void operator+=(LPCRECT lpRect) noexcept { InflateRect(lpRect); }
    void operator-=(POINT point) noexcept { OffsetRect(-point.x, -point.y); }
    void operator-=(SIZE size) noexcept { OffsetRect(-size.cx, -size.cy); }
    void operator-=(LPCRECT lpRect) noexcept { DeflateRect(lpRect); }
    void operator&=(const RECT& rect) noexcept
    {
        // The copy keeps the left operand intact while the platform function writes its result
        // into this object.
        const CRect self(*this);
        IntersectRect(&self, &rect);
    }
    void operator|=(const RECT& rect) noexcept
    {
        const CRect self(*this);
        UnionRect(&self, &rect);
    }

    CRect operator+(POINT pt) const noexcept
    {
        CRect rect(*this);
        rect.OffsetRect(pt);
        return rect;
    }
    CRect operator-(POINT pt) const noexcept
    {
        CRect rect(*this);
        rect.OffsetRect(-pt.x, -pt.y);
        return rect;
    }
    CRect operator+(SIZE size) const noexcept
    {
        CRect rect(*this);
        rect.OffsetRect(size);
        return rect;
    }
    CRect operator-(SIZE size) const noexcept
    {
        CRect rect(*this);
        // Negating both parts turns the subtraction into a shift to the left and up; the size of
        // the rectangle stays the same.
        rect.OffsetRect(-size.cx, -size.cy);
        return rect;
    }
    CRect operator+(LPCRECT lpRect) const noexcept
    {
        CRect rect(*this);
        rect.InflateRect(lpRect);
        return rect;
    }
    CRect operator-(LPCRECT lpRect) const noexcept
    {
        CRect rect(*this);
        rect.DeflateRect(lpRect);
        return rect;
    }
    CRect operator&(const RECT& rect2) const noexcept
    {
        CRect rect;
        rect.IntersectRect(this, &rect2);
        return rect;
    }
    CRect operator|(const RECT& rect2) const noexcept
    {
        CRect rect;
        rect.UnionRect(this, &rect2);
        return rect;
    }
    CRect MulDiv(int nMultiplier, int nDivisor) const noexcept
    {
        // The platform's MulDiv forms the product in 64 bits and rounds to the nearest integer,
        // and it gives -1 for a divisor of 0. Each edge is rounded on its own, so widths may not
        // scale exactly: edges 1 and 2 scaled by 1/2 both become 1.
        return CRect(::MulDiv(left, nMultiplier, nDivisor), ::MulDiv(top, nMultiplier, nDivisor),
                     ::MulDiv(right, nMultiplier, nDivisor), ::MulDiv(bottom, nMultiplier, nDivisor));
    }
};

// The operators of CSize and CPoint that produce the other types.

inline CPoint CSize::operator+(POINT point) const noexcept
{
    return CPoint(cx + point.x, cy + point.y);
}

inline CPoint CSize::operator-(POINT point) const noexcept
{
    return CPoint(cx - point.x, cy - point.y);
}

inline CRect CSize::operator+(const RECT* lpRect) const noexcept
{
    // The operand is a CSize, so this picks the SIZE overload and moves a copy of the rectangle;
    // lpRect must not be null.
    return CRect(lpRect) + *this;
}

inline CRect CSize::operator-(const RECT* lpRect) const noexcept
{
    return CRect(lpRect) - *this;
}

inline CRect CPoint::operator+(const RECT* lpRect) const noexcept
{
    return CRect(lpRect) + *this;
}

inline CRect CPoint::operator-(const RECT* lpRect) const noexcept
{
    // Despite the order of the operands, the result is the rectangle moved back by the point: (10,
    // 10, 30, 30) with the point (5, 5) gives (5, 5, 25, 25).
    return CRect(lpRect) - *this;
}
