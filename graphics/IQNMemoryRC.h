// IQNMemoryRC: an off-screen render context of a memory-drawn control (or of a skinned dialog's
// composite). Drawing happens between BeginDrawing and EndDrawing into GetDC; Blt copies the result
// to a DC. Every drawing call of the library that paints into a control accepts one.
#pragma once
#include <windows.h>

#include <afxwin.h>

class CDC;

class IQNMemoryRC
{
  public:
    // How Blt copies the back buffer; any other value copies plainly.
    enum EBltMode : int
    {
        BltCopy = 0,
        BltStretch = 1,    // the whole buffer stretched to the destination rectangle
        BltAlphaBlend = 3, // the whole buffer blended by its per-pixel alpha and a constant alpha
        BltNothing = 4,    // copies nothing; Blt answers false
    };

    struct BltParams
    {
        EBltMode mode;
        unsigned char alpha; // constant alpha of BltAlphaBlend
    };

    virtual ~IQNMemoryRC() = default;
    // referenceDC is the paint DC the drawing will end up in; it stays referenced until EndDrawing.
    virtual void BeginDrawing(CDC* referenceDC) = 0;
    virtual void EndDrawing() = 0;
    virtual bool Blt(CDC* dst, const CRect* dstRect, const BltParams* params) = 0;
    virtual bool Blt(CDC* dst, const CRect* dstRect, EBltMode mode) = 0;
    // The DC to draw into; null when there is none.
    virtual CDC* GetDC() = 0;
    virtual bool IsBuffered() = 0;
    // Whether the content carries per-pixel alpha (drawn and blended accordingly).
    virtual void SetAlphaChannelUsed(bool used) = 0;
    virtual bool IsAlphaChannelUsed() = 0;
    // Fills the buffer with transparent black and marks the content as carrying alpha.
    virtual void Clear() = 0;
};
