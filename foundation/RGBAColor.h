// RGBAColor: a colour with four signed components red, green, blue, alpha, each kept within -255..255
// (negative components serve colour offsets of animations). Colour properties of the controls hold
// RGBAColor<short>.
#pragma once
#include <windows.h>

template <class T> class RGBAColor
{
  public:
    RGBAColor() = default;
    // Every component is clamped into -255..255.
    RGBAColor(int red, int green, int blue, int alpha) : r(Clamp(red)), g(Clamp(green)), b(Clamp(blue)), a(Clamp(alpha))
    {
    }

    // The low bytes of red, green and blue; alpha is not part of a COLORREF.
    operator COLORREF() const
    {
        return RGB(static_cast<BYTE>(r & 0xFF), static_cast<BYTE>(g & 0xFF), static_cast<BYTE>(b & 0xFF));
    }

    friend bool operator==(const RGBAColor& x, const RGBAColor& y)
    {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
    friend bool operator!=(const RGBAColor& x, const RGBAColor& y) { return !(x == y); }

    // Attributes
    T r = 0;
    T g = 0;
    T b = 0;
    T a = 0;

  private:
    static T Clamp(int component)
    {
        return static_cast<T>(component < -255 ? -255 : component > 255 ? 255 : component);
    }
};
