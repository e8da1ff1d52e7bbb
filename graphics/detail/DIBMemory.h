// Allocation shared by the picture's loaders, writers and builds: header blocks at full size and
// zeroed, and records that release themselves unless a loader succeeds.
#pragma once
#include <windows.h>

#include <cstring>

#include "QNGUIGraphicsUtils.h"
#include "QN_DIBBase.h"
#include "detail/DIBSizes.h"

namespace qnlibs::graphics::detail
{
// 40-byte info header plus 256 table entries: room for any table or the three bit-field masks.
constexpr size_t kHeaderBlockBytes = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);

inline BITMAPINFO* AllocateHeaderBlock()
{
    void* block = QNGUI_TrackedMalloc(kHeaderBlockBytes);
    if (block)
        std::memset(block, 0, kHeaderBlockBytes);
    return static_cast<BITMAPINFO*>(block);
}

// An owned record that releases itself unless handed over.
class ScopedDIBData
{
  public:
    explicit ScopedDIBData(SQN_DIBData& data) : m_data(data) { m_data.flags |= QNDIB_FLAG_OWNED; }
    ~ScopedDIBData()
    {
        if (!m_kept)
            m_data.Release();
    }
    ScopedDIBData(const ScopedDIBData&) = delete;
    ScopedDIBData& operator=(const ScopedDIBData&) = delete;

    // The loader succeeded: the record keeps what it holds.
    bool Keep()
    {
        m_kept = true;
        return true;
    }

  private:
    SQN_DIBData& m_data;
    bool m_kept = false;
};
} // namespace qnlibs::graphics::detail
