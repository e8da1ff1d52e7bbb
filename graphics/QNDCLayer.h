// CQNDCLayer: the paint double buffer. Owns a memory DC with its own bitmap (compatible with a
// reference DC, or a DIB section made from a header), the rectangle of the target DC it stands for,
// a constant alpha and a placement point. Paint handlers draw into getMemHDC() in coordinates
// relative to the layer and copy or blend the result to the target in one step; layers can also be
// filled from a picture, composed onto each other and read back into a picture.
//
// Ownership: the layer owns its DC and bitmap and releases them on invalidate(), on re-initialisation
// by operator() and in the destructor. Layers are not assignable; content is copied with the copy
// constructor or operator()(CQNDCLayer&). Nothing is reported: a surface that cannot be made leaves
// null handles, and drawing to or from them does nothing. UI thread only.
#pragma once
#include <windows.h>

#include <afx.h>

#include "QNGUIExport.h"

class CQN_DIBBase;

class QNGUI_API CQNDCLayer
{
  public:
    // Not initialised, alpha 0.
    CQNDCLayer();
    // A bitmap compatible with dc of the rectangle's size, with dc's pixels under the rectangle when
    // copyBackground is set; alpha 255.
    CQNDCLayer(HDC dc, const CRect* rect, bool copyBackground);
    // Always with dc's pixels under the rectangle; the given alpha.
    CQNDCLayer(HDC dc, CRect* rect, BYTE alpha);
    // The picture drawn at (0, 0) with magenta (0xFF00FF exactly) left out when the platform offers
    // a colour key, else opaque; alpha 255.
    CQNDCLayer(HDC dc, CQN_DIBBase& image);
    // The picture drawn opaque; the given alpha.
    CQNDCLayer(HDC dc, CQN_DIBBase& image, BYTE alpha);
    // A zero-filled DIB section made from the header (either row order); alpha 255.
    CQNDCLayer(HDC dc, const BITMAPINFOHEADER* header);
    // Same size, pixels and alpha as other; uninitialised when other is.
    CQNDCLayer(CQNDCLayer& other);
    virtual ~CQNDCLayer();
    CQNDCLayer& operator=(const CQNDCLayer&) = delete;

    // Operations: re-initialisation (the previous surface is released first)
    void operator()(HDC dc, const CRect* rect);
    void operator()(HDC dc, const CRect* rect, BYTE alpha, bool copyBackground);
    void operator()(CQNDCLayer& other);
    void operator()(HDC dc, CQN_DIBBase image, BYTE alpha);
    void operator()(HDC dc, CQN_DIBBase image);

    // Operations: output and composition
    // Copies the layer from its origin to the rectangle's top-left, at the rectangle's size.
    void bltLayerToDC(HDC* dc, const CRect* rect);
    // Blends src of the layer (left and top clamped at 0) into dst of *dc with the layer's alpha and,
    // unless constantAlphaOnly, per-pixel alpha; a copy when blending is not available.
    void blendLayerToDC(HDC* dc, const CRect* dst, const CRect* src, bool constantAlphaOnly);
    // The whole layer to its position (setPosition); rect only has to be present.
    void blendLayerToDC(HDC* dc, const CRect* rect, bool constantAlphaOnly);
    // Composes other onto this layer with other's alpha: at the origin when both rectangles are
    // equal (and both positions are the origin), else at other's position with magenta left out.
    CQNDCLayer& operator<<(CQNDCLayer& other);
    // Copies other onto this layer at the origin with magenta left out.
    CQNDCLayer& operator<<=(CQNDCLayer& other);

    // Attributes
    HDC getMemHDC() const;
    const CRect* getRect() const; // null while not initialised
    bool IsInitialized() const;
    BYTE getAlpha() const;
    void setAlpha(BYTE alpha);
    void setPosition(long x, long y);
    // The layer's pixels as a picture of the given bit count; true when every row was read.
    bool getContentAsDIB(CQN_DIBBase& image, int bitsPerPixel);
    int getBitsPerPixel() const;
    // Releases DC and bitmap; the layer is no longer initialised.
    bool invalidate();

    // Implementation
  private:
    struct SState;
    void Release();
    bool CreateSurface(HDC reference, int width, int height, const BITMAPINFOHEADER* header);
    void InitFromRect(HDC dc, const CRect* rect, BYTE alpha, bool copyBackground);
    void InitFromImage(HDC dc, CQN_DIBBase& image, BYTE alpha, bool transparent);
    void InitFromLayer(CQNDCLayer& other);
    int Width() const;
    int Height() const;

    SState* m_pState;
};
