// CSize: a SIZE with arithmetic. Header-only value type; the operators that produce a CPoint or a
// CRect are defined in CRect.h, once all three types are complete.
#pragma once

#include <afxver_.h>

// Adds construction, comparison and arithmetic to the Win32 SIZE without adding data or virtual
// functions, so an object keeps the plain structure's layout. The compound operators change the
// object in place, while the binary ones build a new value whose type follows the right operand: a
// SIZE gives a CSize, a POINT a CPoint, a RECT pointer a CRect.
class CPoint;
class CRect;

class CSize : public tagSIZE
{
  public:
    // Construction
    CSize() noexcept
    {
        cx = 0;
        cy = 0;
    }
    CSize(int initCX, int initCY) noexcept
    {
        cx = initCX;
        cy = initCY;
    }
    CSize(SIZE initSize) noexcept
    {
        cx = initSize.cx;
        cy = initSize.cy;
    }
    explicit CSize(POINT initPt) noexcept
    {
        cx = initPt.x;
        cy = initPt.y;
    }
    explicit CSize(DWORD dwSize) noexcept
    {
        // The cast to short keeps the sign of each packed half: 0xFFFE0005 gives cx 5 and cy -2,
        // where the bare high word would give 65534.
        cx = static_cast<short>(LOWORD(dwSize));
        cy = static_cast<short>(HIWORD(dwSize));
    }

    // Operations
    bool operator==(SIZE size) const noexcept { return cx == size.cx && cy == size.cy; }
    bool operator!=(SIZE size) const noexcept { return !(*this == size); }
    void operator+=(SIZE size) noexcept
    {
        cx += size.cx;
        cy += size.cy;
    }
    void operator-=(SIZE size) noexcept
    {
        cx -= size.cx;
        cy -= size.cy;
    }
    void SetSize(int nCX, int nCY) noexcept
    {
        cx = nCX;
        cy = nCY;
    }

    CSize operator+(SIZE size) const noexcept { return CSize(cx + size.cx, cy + size.cy); }
    CSize operator-(SIZE size) const noexcept { return CSize(cx - size.cx, cy - size.cy); }
    CSize operator-() const noexcept { return CSize(-cx, -cy); }
    CPoint operator+(POINT point) const noexcept;
    CPoint operator-(POINT point) const noexcept;
    CRect operator+(const RECT* lpRect) const noexcept;
    CRect operator-(const RECT* lpRect) const noexcept;
};
