/*
 * Collects index and value pairs and fills the gaps between them with straight lines. addValue
 * clamps each entry and notes whether the order is still ascending; interpolate sorts only if it
 * is not, then swaps in the dense run. m_nCount follows the size of m_values, and getValueAt
 * relies on it as its bound.
 */
#include <windows.h>

#include "QNValueBuffer.h"

#include <algorithm>

CQNValueBuffer::CQNValueBuffer()
    : m_nLastIndex(0), m_nCount(0), m_bSorted(true), m_bYRestriction(false), m_bXRestriction(false), m_fYMin(0.0f),
      m_fYMax(0.0f), m_nXMin(0), m_nXMax(0)
{
    m_values.reserve(500);
}

CQNValueBuffer::CQNValueBuffer(const CQNValueBuffer& other) = default;
CQNValueBuffer& CQNValueBuffer::operator=(const CQNValueBuffer& other) = default;
CQNValueBuffer::~CQNValueBuffer() = default;

void CQNValueBuffer::setXRestriction(long min, long max)
{
    m_bXRestriction = true;
    // A negative limit wraps around: a max of -1 becomes 4294967295 and so sets no upper bound.
    m_nXMin = static_cast<unsigned int>(min);
    m_nXMax = static_cast<unsigned int>(max);
}

void CQNValueBuffer::setYRestriction(long min, long max)
{
    m_bYRestriction = true;
    m_fYMin = static_cast<float>(min);
    m_fYMax = static_cast<float>(max);
}

void CQNValueBuffer::addValue(unsigned int index, float value)
{
    if (m_bXRestriction)
    {
        if (index < m_nXMin)
            index = m_nXMin;
        else if (index > m_nXMax)
            index = m_nXMax;
    }
    if (m_bYRestriction)
    {
        if (value > m_fYMax)
            value = m_fYMax;
        else if (value < m_fYMin)
            value = m_fYMin;
    }
    // Compares the index after clamping, as that is what gets stored. Equal indices still count as
    // sorted.
    if (m_nLastIndex > index)
        m_bSorted = false;
    m_values.push_back({index, value});
    ++m_nCount;
    m_nLastIndex = index;
}

bool CQNValueBuffer::interpolate()
{
    if (!m_bSorted)
        std::sort(m_values.begin(), m_values.end(), [](const TVS& a, const TVS& b) { return a.index < b.index; });
    if (m_values.size() < 2)
        return false;

    // Every neighbour pair contributes its gap in entries (one for equal or adjacent indices).
    unsigned long long total = 0;
    for (size_t k = 0; k + 1 < m_values.size(); ++k)
        total += std::max(1u, m_values[k + 1].index - m_values[k].index);
    // Checked before the reserve below, so that a refused run allocates nothing. Indices 2, 2 and
    // 5 give 1 + 3 = 4 entries.
    if (total > MaxInterpolatedValues)
        return false;

    std::vector<TVS> run;
    run.reserve(static_cast<size_t>(total));
    for (size_t k = 0; k + 1 < m_values.size(); ++k)
    {
        const TVS a = m_values[k];
        const TVS b = m_values[k + 1];
        run.push_back(a);
        // Cannot wrap below zero, because the entries are in ascending order by now.
        const unsigned int gap = b.index - a.index;
        if (gap < 2)
            continue;
        // From (2, 1.0) to (5, 4.0) the slope is 1.0, which adds (3, 2.0) and (4, 3.0). Entry b is
        // pushed as the next pair's a, so the last one is left out, and a second call shortens the
        // run by one more.
        const float slope = (b.value - a.value) / static_cast<float>(gap);
        float value = a.value;
        for (unsigned int index = a.index + 1; index < b.index; ++index)
        {
            value += slope;
            run.push_back({index, value});
        }
    }
    m_values.swap(run);
    m_nCount = static_cast<unsigned int>(m_values.size());
    return true;
}

void CQNValueBuffer::emptyBuffer()
{
    // The restrictions stay in force as well, so entries added afterwards are still clamped.
    m_values.clear();
    m_nCount = 0;
}

unsigned int CQNValueBuffer::getNumberOfValues() const
{
    return m_nCount;
}

TVS CQNValueBuffer::getValueAt(unsigned int position) const
{
    if (position >= m_nCount)
        return {0, 0.0f};
    return m_values[position];
}
