// CQNPoint: a point of any coordinate type that converts to the MFC CPoint (rounded to the nearest
// integer, halves away from zero).
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "detail/QNRoundToInt.h"

template <class T> class CQNPoint
{
  public:
    CQNPoint() = default;
    CQNPoint(T x_, T y_) : x(x_), y(y_) {}

    operator CPoint() const { return CPoint(qnlibs::detail::RoundToInt(x), qnlibs::detail::RoundToInt(y)); }

    friend bool operator==(const CQNPoint& p, const CQNPoint& q) { return p.x == q.x && p.y == q.y; }
    friend bool operator!=(const CQNPoint& p, const CQNPoint& q) { return !(p == q); }

    // Attributes
    T x = T();
    T y = T();
};
