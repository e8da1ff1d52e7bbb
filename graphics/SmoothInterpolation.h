// qnlibs::animation::SmoothInterpolation: the raised-cosine ease-in-out curve (1 - cos(pi t)) / 2 over
// the pass's duration, computed in single precision. The curve is not clamped: past the duration it
// keeps following the cosine and falls back; the animation ends the pass with the absolute end value.
#pragma once
#include <windows.h>

#include <cmath>

#include "IInterpolation.h"

namespace qnlibs::animation
{
template <class T> class SmoothInterpolation : public IInterpolation<T>
{
  public:
    // Overrides
    T Step(DWORD /*time*/, DWORD delta) override
    {
        m_dwAccumulated += delta;
        const float s = sinf(float(m_dwAccumulated) / float(m_dwDuration) * 3.1415927f - 1.5707964f);
        const float f = (s + 1.0f) * 0.5f;
        const T range = T(m_to - m_from);
        // A duration of 0 gives NaN or infinity; the pass then ends without a step, but a curve
        // stepped on its own must still answer a number.
        const double v = double(f) * double(range);
        const T reached = std::isfinite(v) ? T(long(v)) : m_offset;
        const T change = T(reached - m_offset);
        m_offset = reached;
        return change;
    }

    void Init(T from, T to, DWORD duration) override
    {
        m_from = from;
        m_to = to;
        m_dwDuration = duration;
        m_offset = T();
        m_dwAccumulated = 0;
    }

  private:
    T m_from = T();
    T m_to = T();
    T m_offset = T(); // reached by the last step, counted from m_from
    DWORD m_dwDuration = 0;
    DWORD m_dwAccumulated = 0; // ms since Init
};
} // namespace qnlibs::animation
