// CQNValueBuffer: a curve a host fills with (index, value) entries and turns into a dense run of
// values by linear interpolation. Optional restrictions clamp the indices and values of new entries.
// Self-contained; nothing inside the library uses it.
#pragma once
#include <windows.h>

#include <vector>

#include "QNGUIExport.h"

// One entry of a CQNValueBuffer.
struct TVS
{
    unsigned int index;
    float value;
};

class QNGUI_API CQNValueBuffer
{
  public:
    // interpolate refuses to produce more entries than this (a few widely spaced indices would
    // otherwise ask for gigabytes).
    static constexpr unsigned int MaxInterpolatedValues = 0x1000000;

    CQNValueBuffer();
    CQNValueBuffer(const CQNValueBuffer& other);
    CQNValueBuffer& operator=(const CQNValueBuffer& other);
    virtual ~CQNValueBuffer();

    // Operations
    // Indices of later entries are clamped into min..max (compared unsigned). Stays on for good.
    void setXRestriction(long min, long max);
    // Values of later entries are clamped into min..max. Stays on for good.
    void setYRestriction(long min, long max);
    void addValue(unsigned int index, float value);
    // Sorts the entries by index when they were added out of order, then replaces them by one entry
    // per index from the first index up to, not including, the last: given entries are kept, the
    // indices between two neighbours get linearly interpolated values. False, with the entries
    // unchanged apart from sorting, for fewer than two entries or when the run would exceed
    // MaxInterpolatedValues entries.
    bool interpolate();
    // Removes all entries; the last index added and the sorted state stay.
    void emptyBuffer();

    // Attributes
    unsigned int getNumberOfValues() const;
    // The entry at position (0-based, in the buffer's current order); {0, 0.0} beyond the end.
    TVS getValueAt(unsigned int position) const;

  private:
    unsigned int m_nLastIndex;
    std::vector<TVS> m_values;
    unsigned int m_nCount;
    bool m_bSorted;
    bool m_bYRestriction;
    bool m_bXRestriction;
    float m_fYMin;
    float m_fYMax;
    unsigned int m_nXMin;
    unsigned int m_nXMax;
};
