// CQNControlRC: the render context of one memory-drawn control (and of a skinned dialog's composite):
// a memory DC with a 32-bit top-down DIB section of the context's size as back buffer, or, with mode
// bit ModeVirtualBlitting, drawing straight into the reference DC handed to BeginDrawing.
//
// The back buffer is created at the first GetDC after a size change and reused for every paint; it
// is selected into the memory DC while drawing and during a blit. It covers only the part of the
// context that can be seen (SetVisibleArea; by default the top-left part of the virtual screen's
// size), whatever size a file or a host gives the control: the drawing still uses the context's own
// coordinates, and what falls outside that part is clipped. Blt copies that part to where it goes. When the content
// carries per-pixel alpha, EndDrawing builds a visibility mask from the buffer's alpha, once per size, which the
// control uses as its hit test (IsVisibleAt). Between a size change and that EndDrawing nothing is
// visible.
//
// Ownership: owns its memory DC, back buffer and mask (shared through SmartPointer); the reference DC
// is the caller's and is only referenced between BeginDrawing and EndDrawing.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "IQNMemoryRC.h"
#include "Property.h"
#include "QNGUIExport.h"
#include "QNSize.h"
#include "SmartPointer.h"
#include "VisibilityMask.h"

class QNGUI_API CQNControlRC : public IQNMemoryRC
{
  public:
    enum : DWORD
    {
        ModeVirtualBlitting = 0x1, // no back buffer: GetDC is the reference DC
        ModeAlphaChannel = 0x2,    // the content carries per-pixel alpha
    };

    CQNControlRC();
    CQNControlRC(const CQNControlRC&) = delete;
    CQNControlRC& operator=(const CQNControlRC&) = delete;
    ~CQNControlRC() override;

    // Overrides
    void BeginDrawing(CDC* referenceDC) override;
    void EndDrawing() override;
    bool Blt(CDC* dst, const CRect* dstRect, const BltParams* params) override;
    bool Blt(CDC* dst, const CRect* dstRect, EBltMode mode) override;
    CDC* GetDC() override;
    bool IsBuffered() override;
    void SetAlphaChannelUsed(bool used) override;
    bool IsAlphaChannelUsed() override;
    void Clear() override;

    // Operations
    virtual void SetFlags(DWORD flags);
    virtual DWORD GetFlags();
    // A new size drops the back buffer (made again by the next GetDC) and empties the mask.
    virtual void SetSize(const CQNSize<int>& size);
    virtual CQNSize<int> GetSize();
    virtual SmartPointer<CVisibilityMask> GetVisibilityMask();
    virtual void SetVisibilityMask(SmartPointer<CVisibilityMask> mask);
    // The part of the context (its own coordinates) the back buffer stands for: what can be seen of
    // the window's client area (VisibleClientArea). True when that part changed: the buffer is made
    // again at the next GetDC and what it held has to be drawn again.
    // Drawing for a DC that is not a window's (WM_PRINTCLIENT into a picture), the part is what that
    // DC holds of the client area instead: a printed control comes out whole.
    bool SetVisibleArea(HWND window, CDC* target = nullptr);
    // False when the window's visible part is no longer the one the buffer stands for.
    bool IsVisibleAreaCurrent();
    // The part of the context the back buffer holds (empty when nothing of it can be seen).
    CRect GetBufferArea();
    // The part of a window's client area that can be seen: clipped to the client areas of its
    // parents and to where the screens lie relative to its top-level window (so that a window
    // larger than the screens shows each part of itself that a move brings onto them). Client
    // coordinates. Asks the window server nothing but, once after a top-level window moved or
    // sized, where the screens lie.
    static CRect VisibleClientArea(HWND window);
    // The part of a window's client area that a paint into target can show (client coordinates):
    // on a window's DC (or without one) what can be seen of it (VisibleClientArea); on any other DC
    // (WM_PRINTCLIENT into a picture) what that DC holds of the client area, so that a printed
    // control comes out whole.
    static CRect PaintableClientArea(HWND window, HDC target);

    // Attributes
    conceptual::Property<CQNControlRC, unsigned long> Flags;
    conceptual::Property<CQNControlRC, CQNSize<int>> Size;
    conceptual::Property<CQNControlRC, SmartPointer<CVisibilityMask>> VisibilityMask;

    // Coordinates relative to the context's top-left; true without a mask.
    bool IsVisibleAt(int x, int y);
    // The back buffer (null before the first GetDC with a size).
    CBitmap* GetBackBuffer();

  private:
    struct SState;

    void EnsureBackBuffer();
    void SelectBackBuffer();
    void DeselectBackBuffer();
    void UpdateVisibilityMask();
    // The part the back buffer covers for the current size and visible area.
    CRect BufferArea() const;

    CQNControlRC* m_pSelf = nullptr;
    SState* m_pState;
};
