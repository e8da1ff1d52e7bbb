// CVisibilityMask: a 1-bit hit-test mask: which pixels of a control's picture are visible (alpha not
// 0). Rows start on 16-pixel boundaries; pixel (x, y) is bit x + y * stride, most significant bit of
// each byte first. The mask answers for the width and height of the picture it was built from.
// Ownership: the bits come from QNGUI_TrackedMalloc and are freed by Reset and the destructor.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"

class CBitmap;

class QNGUI_API CVisibilityMask
{
  public:
    CVisibilityMask() = default;
    CVisibilityMask(const CVisibilityMask&) = delete;
    CVisibilityMask& operator=(const CVisibilityMask&) = delete;
    virtual ~CVisibilityMask();

    // Attributes
    // False without bits and outside the mask (negative coordinates are outside too).
    bool IsVisible(unsigned x, unsigned y) const;
    UINT GetStride() const { return m_nStride; }
    UINT GetRows() const { return m_nRows; }
    UINT GetWidth() const { return m_nWidth; }
    UINT GetHeight() const { return m_nHeight; }
    bool HasBits() const { return m_pBits != nullptr; }

    // Operations
    // Builds the mask from the alpha bytes of a 32-bit bitmap; false (and no bits) for anything else.
    bool CreateFromAlpha(CBitmap* bitmap);
    // Frees the bits; width and height stay.
    void Reset();

  private:
    UINT m_nStride = 0; // pixels per mask row
    UINT m_nRows = 0;
    UINT m_nWidth = 0;
    UINT m_nHeight = 0;
    BYTE* m_pBits = nullptr;
};
