/*
 * Turns performance-counter differences into seconds with a factor computed once at construction.
 */
#include <windows.h>

#include "QNHighPerformanceTimer.h"

CQNHighPerformanceTimer::CQNHighPerformanceTimer() : m_nLastCount(0), m_dSecondsPerCount(0.0)
{
    LARGE_INTEGER frequency;
    LARGE_INTEGER now;
    if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0 && QueryPerformanceCounter(&now))
    {
        // At 10,000,000 counts per second the factor is 1e-7, so 160,000 counts give 0.016 s.
        m_dSecondsPerCount = 1.0 / static_cast<double>(frequency.QuadPart);
        m_nLastCount = now.QuadPart;
    }
}

CQNHighPerformanceTimer::~CQNHighPerformanceTimer() = default;

double CQNHighPerformanceTimer::GetElapsedSecondsAndRestart()
{
    LARGE_INTEGER now;
    // A failed reading leaves m_nLastCount alone, so the next successful call covers the whole
    // gap.
    if (m_dSecondsPerCount == 0.0 || !QueryPerformanceCounter(&now))
        return 0.0;
    const double elapsed = static_cast<double>(now.QuadPart - m_nLastCount) * m_dSecondsPerCount;
    m_nLastCount = now.QuadPart;
    return elapsed;
}
