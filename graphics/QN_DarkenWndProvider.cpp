/*
 * Puts a coloured overlay window over a dialog and drives its fades through a blend effect.
 * Creation makes the overlay first and then the effect on top of it; settings are stored here and
 * copied into the effect when a fade starts. Two flags hold whether darkening is allowed and
 * whether the surface was last darkened. Without an overlay the operations on it do nothing, so
 * they may be called before creation or after destruction.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_DarkenWndProvider.h"

#include "QNDecorationWindowBlendEffect.h"
#include "QNDialogSupport.h"
#include "QNGUIWindowRegion.h"

namespace
{
RGBAColor<short> OverlayColor(COLORREF color)
{
    return RGBAColor<short>(GetRValue(color), GetGValue(color), GetBValue(color), 255);
}
} // namespace

// The property is given the address of m_pSelf, which receives the object only in the body.
CQN_DarkenWndProvider::CQN_DarkenWndProvider()
    : OverlayBlendWindow(&m_pSelf, &CQN_DarkenWndProvider::getOverlayBlendWindow)
{
    m_pSelf = this;
}

CQN_DarkenWndProvider::~CQN_DarkenWndProvider()
{
    // The effect goes first, while this object still holds the overlay the effect was built on.
    CleanUpBlendEffect();
    m_spOverlay = OverlayPtr();
}

CQN_DarkenWndProvider::OverlayPtr CQN_DarkenWndProvider::getOverlayBlendWindow()
{
    return m_spOverlay;
}

void CQN_DarkenWndProvider::CleanUpBlendEffect()
{
    delete m_pBlendEffect;
    m_pBlendEffect = nullptr;
}

void CQN_DarkenWndProvider::CreateDarkeningWnd(CWnd* dialog)
{
    m_spOverlay = OverlayPtr(new CQN_DecorationWindow(dialog));
    if (m_spOverlay)
    {
        // The overlay's constructor creates its window visible, so it is hidden here until a fade
        // needs it.
        m_spOverlay->ShowWindow(SW_HIDE);
        m_spOverlay->Alpha = 0;
        if (m_bColorSet)
            m_spOverlay->Color = OverlayColor(m_crColor);
    }
    // An effect from an earlier call is bound to the previous overlay, so it is replaced together
    // with it.
    CleanUpBlendEffect();
    m_pBlendEffect = new CQNDecorationWindowBlendEffect(m_spOverlay, false);
    if (dialog)
    {
        CRect r;
        dialog->GetWindowRect(&r);
        if (m_spOverlay->GetSafeHwnd())
        {
            m_spOverlay->Size = CQNSize<int>(r.Width(), r.Height());
            m_spOverlay->Position = CQNPoint<int>(r.left, r.top);
        }
        AssignDarkeningWndRegion(dialog);
    }
}

int CQN_DarkenWndProvider::DestroyDarkeningWnd()
{
    if (!m_spOverlay)
        return 0;
    const int result = m_spOverlay->DestroyWindow();
    // The effect stays until the next creation or the destructor; with the overlay pointer null,
    // DarkenDialogSurface no longer starts it.
    m_spOverlay = OverlayPtr();
    return result;
}

// Only the colour reaches an existing overlay at once; timings and alpha wait for the next
// DarkenDialogSurface. The colour flag stays set, so overlays created later get the colour too.
void CQN_DarkenWndProvider::SetOverlayBlendWndData(int blendInDuration, int blendInDelay, int blendOutDuration,
                                                   int blendOutDelay, unsigned char alpha, const unsigned long& color)
{
    m_nBlendInDuration = blendInDuration;
    m_nBlendInDelay = blendInDelay;
    m_nBlendOutDuration = blendOutDuration;
    m_nBlendOutDelay = blendOutDelay;
    m_nOverlayAlpha = alpha;
    m_crColor = COLORREF(color);
    m_bColorSet = true;
    if (m_spOverlay)
        m_spOverlay->Color = OverlayColor(m_crColor);
}

void CQN_DarkenWndProvider::EnableDarkening(bool enable)
{
    if (enable)
        m_dwFlags |= FlagDarkeningEnabled;
    else
        m_dwFlags &= ~DWORD(FlagDarkeningEnabled);
}

bool CQN_DarkenWndProvider::IsDarkeningEnabled()
{
    return (m_dwFlags & FlagDarkeningEnabled) != 0;
}

// Tells the direction of the last fade, not its progress: the flag changes as the fade starts.
bool CQN_DarkenWndProvider::IsWndDark()
{
    return (m_dwFlags & FlagSurfaceDark) != 0;
}

void CQN_DarkenWndProvider::DarkenDialogSurface(bool darken)
{
    if (!m_spOverlay || !m_pBlendEffect)
        return;
    // With darkening disabled, a request to darken takes the other branch and fades the overlay
    // out.
    if (darken && IsDarkeningEnabled())
    {
        ++m_nBlendInCount;
        m_pBlendEffect->TargetAlpha = m_nOverlayAlpha;
        m_pBlendEffect->BlendInDuration = static_cast<unsigned int>(m_nBlendInDuration);
        m_pBlendEffect->BlendInDelay = static_cast<unsigned int>(m_nBlendInDelay);
        m_dwFlags |= FlagSurfaceDark;
        m_pBlendEffect->BlendIn();
    }
    else
    {
        m_pBlendEffect->BlendOutDuration = static_cast<unsigned int>(m_nBlendOutDuration);
        m_pBlendEffect->BlendOutDelay = static_cast<unsigned int>(m_nBlendOutDelay);
        m_dwFlags &= ~DWORD(FlagSurfaceDark);
        m_pBlendEffect->BlendOut();
    }
}

void CQN_DarkenWndProvider::HideDarkeningWnd()
{
    if (!m_spOverlay)
        return;
    m_spOverlay->Alpha = 0;
    CQNDialogSupport::SafeShowWindow(m_spOverlay.GetPtr(), SW_HIDE);
}

void CQN_DarkenWndProvider::AssignDarkeningWndRegion(CWnd* window)
{
    if (window && m_spOverlay)
        QNGUI_CopyWindowRegion(m_spOverlay.GetPtr(), window);
}

void CQN_DarkenWndProvider::AssignDarkeningWndRegion(CRgn* region)
{
    if (region && m_spOverlay)
        QNGUI_ApplyWindowRegion(m_spOverlay.GetPtr(), region);
}

void CQN_DarkenWndProvider::MakeDarkeningWndTopmost()
{
    // An overlay object can exist without a window, since creating the window may fail, hence both
    // checks.
    if (m_spOverlay && m_spOverlay->GetSafeHwnd())
        m_spOverlay->BringWindowToTop();
}

void CQN_DarkenWndProvider::MoveDarkeningWnd(const CPoint& position)
{
    if (m_spOverlay && m_spOverlay->GetSafeHwnd())
        m_spOverlay->Position = CQNPoint<int>(position.x, position.y);
}

void CQN_DarkenWndProvider::ResizeDarkeningWnd(const CSize& size)
{
    if (m_spOverlay && m_spOverlay->GetSafeHwnd())
        m_spOverlay->Size = CQNSize<int>(size.cx, size.cy);
}

bool CQN_DarkenWndProvider::IsDarkeningWndInitialized()
{
    return !m_spOverlay.IsNull();
}

// Restarts the count as well: with 2, fade-ins 1 and 2 are passed over and the third is the first
// one judged.
void CQN_DarkenWndProvider::SetIgnoreBlendAnimationCount(int count)
{
    m_nIgnoreCount = count;
    m_nBlendInCount = 0;
}

bool CQN_DarkenWndProvider::SwitchOffBlendAnimation(double threshold)
{
    // While fade-ins are still being ignored, the effect's animation setting is left as it was,
    // even with threshold 0.
    if (!m_pBlendEffect || m_nIgnoreCount >= m_nBlendInCount)
        return false;
    const double expected = m_pBlendEffect->ExpectedSteps.Get();
    const double progress = m_pBlendEffect->ProgressSteps.Get();
    // With 20 steps expected and 5 made, progress is 0.25, so a threshold of 0.5 switches the
    // fades off and one of 0.2 leaves them on. A fade with at most one step made is not judged
    // slow, and the test for 0 expected steps guards the division.
    if ((expected != 0 && progress / expected != 0 && progress > 1.0 && threshold > progress / expected) ||
        threshold == 0)
    {
        m_pBlendEffect->AnimationEnabled = false;
        return true;
    }
    m_pBlendEffect->AnimationEnabled = true;
    return false;
}
