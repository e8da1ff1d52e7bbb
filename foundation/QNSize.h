// CQNSize: an extent of any type that converts to the MFC CSize (rounded to the nearest integer,
// halves away from zero).
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "detail/QNRoundToInt.h"

template <class T> class CQNSize
{
  public:
    CQNSize() = default;
    CQNSize(T cx_, T cy_) : cx(cx_), cy(cy_) {}

    operator CSize() const { return CSize(qnlibs::detail::RoundToInt(cx), qnlibs::detail::RoundToInt(cy)); }

    friend bool operator==(const CQNSize& s, const CQNSize& t) { return s.cx == t.cx && s.cy == t.cy; }
    friend bool operator!=(const CQNSize& s, const CQNSize& t) { return !(s == t); }

    // Attributes
    T cx = T();
    T cy = T();
};
