// CQN_DarkenWndProvider: a translucent, click-through overlay of one colour over a dialog (for
// example while a modal child disables it), faded in and out by a CQNDecorationWindowBlendEffect.
// It keeps the overlay's opacity, colour and fade timings, counts the fade-ins, and can switch the
// fades off when a fade-in took far fewer steps than the timer's period promised.
//
// Lifecycle: CreateDarkeningWnd makes the overlay over the dialog, hidden at opacity 0;
// DarkenDialogSurface(true) shows it and fades it to the overlay alpha; DarkenDialogSurface(false)
// fades it back and hides it when the fade ends; DestroyDarkeningWnd destroys the window. A colour
// set before the overlay exists is applied when it is made.
// Ownership: shares the overlay with the effect; owns the effect.
// Thread: the user-interface thread; fades run on the 30 ms animation timer.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "Property.h"
#include "QNGUIExport.h"
#include "QN_DecorationWindow.h"
#include "SmartPointer.h"

class CQNDecorationWindowBlendEffect;

class QNGUI_API CQN_DarkenWndProvider
{
  public:
    using OverlayPtr = SmartPointer<CQN_DecorationWindow>;

    CQN_DarkenWndProvider();
    CQN_DarkenWndProvider(const CQN_DarkenWndProvider&) = delete;
    CQN_DarkenWndProvider& operator=(const CQN_DarkenWndProvider&) = delete;
    virtual ~CQN_DarkenWndProvider();

    // Attributes
    conceptual::Property<CQN_DarkenWndProvider, OverlayPtr, conceptual::PropertyReadOnly> OverlayBlendWindow;

    // Operations
    virtual void CreateDarkeningWnd(CWnd* dialog);
    // Destroys the overlay's window and answers DestroyWindow's answer; 0 without overlay.
    virtual int DestroyDarkeningWnd();
    // Timings of the next fades (ms), the opacity of the darkened surface and the overlay colour.
    virtual void SetOverlayBlendWndData(int blendInDuration, int blendInDelay, int blendOutDuration, int blendOutDelay,
                                        unsigned char alpha, const unsigned long& color);
    virtual void EnableDarkening(bool enable);
    virtual bool IsDarkeningEnabled();
    virtual bool IsWndDark();
    // Darkens (when darkening is enabled) or lightens the surface.
    virtual void DarkenDialogSurface(bool darken);
    virtual void HideDarkeningWnd();

    void AssignDarkeningWndRegion(CWnd* window);
    void AssignDarkeningWndRegion(CRgn* region);
    void MakeDarkeningWndTopmost();
    void MoveDarkeningWnd(const CPoint& position);
    void ResizeDarkeningWnd(const CSize& size);
    bool IsDarkeningWndInitialized();
    // The next n fade-ins never switch the fades off.
    void SetIgnoreBlendAnimationCount(int count);
    // Switches the fades off (true) when the last fade-in made fewer than threshold of its expected
    // steps, or always with threshold 0; otherwise on again (false).
    bool SwitchOffBlendAnimation(double threshold);

    CQNDecorationWindowBlendEffect* GetBlendEffect() const { return m_pBlendEffect; }

  private:
    enum : DWORD
    {
        FlagDarkeningEnabled = 0x1,
        FlagSurfaceDark = 0x2,
    };

    OverlayPtr getOverlayBlendWindow();
    void CleanUpBlendEffect();

    CQN_DarkenWndProvider* m_pSelf = nullptr;
    OverlayPtr m_spOverlay;
    unsigned char m_nOverlayAlpha = 130;
    int m_nBlendInDuration = 600;
    int m_nBlendInDelay = 0;
    int m_nBlendOutDuration = 300;
    int m_nBlendOutDelay = 0;
    CQNDecorationWindowBlendEffect* m_pBlendEffect = nullptr; // owned
    DWORD m_dwFlags = FlagDarkeningEnabled;
    int m_nBlendInCount = 0;
    int m_nIgnoreCount = 1;
    bool m_bColorSet = false; // a colour waits for the overlay
    COLORREF m_crColor = 0;
};
