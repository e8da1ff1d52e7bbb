// CQNRect: a rectangle of any coordinate type (left, top, right, bottom, in the order of the MFC CRect)
// that converts to CRect, each edge rounded to the nearest integer, halves away from zero.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "QNPoint.h"
#include "QNSize.h"
#include "detail/QNRoundToInt.h"

template <class T, class P = CQNPoint<T>, class S = CQNSize<T>> class CQNRect
{
  public:
    CQNRect() = default;
    CQNRect(T left_, T top_, T right_, T bottom_) : left(left_), top(top_), right(right_), bottom(bottom_) {}

    operator CRect() const
    {
        using qnlibs::detail::RoundToInt;
        return CRect(RoundToInt(left), RoundToInt(top), RoundToInt(right), RoundToInt(bottom));
    }

    // Attributes
    T Width() const { return right - left; }
    T Height() const { return bottom - top; }
    P TopLeft() const { return P(left, top); }
    P BottomRight() const { return P(right, bottom); }
    S Size() const { return S(Width(), Height()); }

    friend bool operator==(const CQNRect& p, const CQNRect& q)
    {
        return p.left == q.left && p.top == q.top && p.right == q.right && p.bottom == q.bottom;
    }
    friend bool operator!=(const CQNRect& p, const CQNRect& q) { return !(p == q); }

    T left = T();
    T top = T();
    T right = T();
    T bottom = T();
};
