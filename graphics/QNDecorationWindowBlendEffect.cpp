/*
 * Turns blend-in and blend-out requests into animations of the overlay's Alpha, and uses the
 * events those animations send back to finish the job. BlendIn and BlendOut both go through
 * StartFade, which drops dead fades from m_fades, plays a new one and registers this object as its
 * listener. m_bShown records the last request, and the finish handler relies on it to choose
 * between measuring a fade-in and hiding the window. The destructor unregisters from whatever
 * m_fades still holds, so a fade must be in that list for as long as it can report here.
 */
#include <windows.h>

#include <afxwin.h>

#include "QNDecorationWindowBlendEffect.h"

#include "Animation.h"
#include "AnimationHelper.h"
#include "QNDialogSupport.h"

using namespace qnlibs::animation;

namespace
{
// Both directions share this name. With two names, a fade-in and a fade-out could drive the same
// Alpha at once.
const char kFadeName[] = "opacityanimation";

// Casts across from the animation interface to its event sender; the result is null when the
// object is not one, so callers test it.
AnimationBaseEventSender* EventsOf(const SmartPointer<IAnimation>& fade)
{
    return dynamic_cast<AnimationBaseEventSender*>(fade.GetPtr());
}
} // namespace

CQNDecorationWindowBlendEffect::CQNDecorationWindowBlendEffect(OverlayPtr overlay, bool blendOutOnDestroy)
    : TargetAlpha(&m_pSelf, &CQNDecorationWindowBlendEffect::GetTargetAlpha,
                  &CQNDecorationWindowBlendEffect::SetTargetAlpha),
      BlendInDuration(&m_pSelf, &CQNDecorationWindowBlendEffect::GetBlendInDuration,
                      &CQNDecorationWindowBlendEffect::SetBlendInDuration),
      BlendInDelay(&m_pSelf, &CQNDecorationWindowBlendEffect::GetBlendInDelay,
                   &CQNDecorationWindowBlendEffect::SetBlendInDelay),
      BlendOutDuration(&m_pSelf, &CQNDecorationWindowBlendEffect::GetBlendOutDuration,
                       &CQNDecorationWindowBlendEffect::SetBlendOutDuration),
      BlendOutDelay(&m_pSelf, &CQNDecorationWindowBlendEffect::GetBlendOutDelay,
                    &CQNDecorationWindowBlendEffect::SetBlendOutDelay),
      AnimationEnabled(&m_pSelf, &CQNDecorationWindowBlendEffect::IsAnimationEnabled,
                       &CQNDecorationWindowBlendEffect::SetAnimationEnabled),
      ExpectedSteps(&m_pSelf, &CQNDecorationWindowBlendEffect::GetExpectedSteps),
      ProgressSteps(&m_pSelf, &CQNDecorationWindowBlendEffect::GetProgressSteps), m_spOverlay(overlay),
      m_bBlendOutOnDestroy(blendOutOnDestroy)
{
    // Read before any fade can change it, because BlendOut returns to this value. Without an
    // overlay it stays 0 and both blend calls do nothing.
    if (m_spOverlay)
        m_nInitialAlpha = static_cast<unsigned char>(m_spOverlay->Alpha.Get());
    // The properties were given the address of m_pSelf, not its value, so setting it here reaches
    // them all.
    m_pSelf = this;
}

CQNDecorationWindowBlendEffect::~CQNDecorationWindowBlendEffect()
{
    // Must precede the loop below: BlendOut may add another fade to m_fades, and that one has to
    // be unregistered too.
    if (m_bShown && m_bBlendOutOnDestroy)
        BlendOut();
    // Fades still running must not call a destroyed effect.
    for (const SmartPointer<IAnimation>& fade : m_fades)
        if (AnimationBaseEventSender* events = EventsOf(fade))
            events->UnregisterListener(this);
    m_fades.clear();
}

void CQNDecorationWindowBlendEffect::LeaveFinishedFades()
{
    // A fade that finished, or that only this effect still holds (the manager dropped it), will
    // never report again.
    std::vector<SmartPointer<IAnimation>> live;
    for (const SmartPointer<IAnimation>& fade : m_fades)
    {
        // The loop variable is a reference, so m_fades accounts for the single count. Copying the
        // pointer here would raise it to 2 and the test would never match.
        if (fade->IsFinished() || fade.GetRefCount() == 1)
        {
            if (AnimationBaseEventSender* events = EventsOf(fade))
                events->UnregisterListener(this);
        }
        else
            live.push_back(fade);
    }
    m_fades.swap(live);
}

// Dereferences m_spOverlay unchecked; both callers test it first.
void CQNDecorationWindowBlendEffect::StartFade(unsigned int duration, unsigned int delay, unsigned char to)
{
    LeaveFinishedFades();
    Animation<short, CQN_LayeredWindow> fade(&m_spOverlay->Alpha);
    fade.Name = kFadeName;
    fade.Duration = duration;
    fade.To = to;
    fade.Delay = delay;
    // Replacing by name removes a fade of the overlay still running (a fade-out during a fade-in).
    fade.Play(true);
    fade.GetAnimation()->RegisterListener(this);
    m_fades.push_back(fade.GetAnimationPtr());
}

void CQNDecorationWindowBlendEffect::BlendIn()
{
    if (!m_spOverlay)
        return;
    CQNDialogSupport::SafeShowWindow(m_spOverlay.GetPtr(), SW_SHOW);
    if (m_bAnimationEnabled)
    {
        // Reset only here, so the progress of a following fade-out adds to the same count.
        m_nProgressSteps = 0;
        m_nExpectedSteps = 0;
        StartFade(m_nBlendInDuration, m_nBlendInDelay, m_nTargetAlpha);
    }
    else
        m_spOverlay->Alpha = m_nTargetAlpha;
    m_bShown = true;
}

void CQNDecorationWindowBlendEffect::BlendOut()
{
    if (!m_spOverlay)
        return;
    if (m_bAnimationEnabled)
        StartFade(m_nBlendOutDuration, m_nBlendOutDelay, m_nInitialAlpha);
    else
        m_spOverlay->Alpha = m_nInitialAlpha;
    // Cleared while the fade is still running, so that its finish event takes the hiding branch.
    m_bShown = false;
}

void CQNDecorationWindowBlendEffect::OnAnimationProgress(AnimationBaseEventSender*, const AnimationEventArgs*)
{
    ++m_nProgressSteps;
}

void CQNDecorationWindowBlendEffect::OnAnimationFinished(AnimationBaseEventSender*, const AnimationEventArgs* args)
{
    if (m_bShown)
    {
        InterlockedSmartPointer<AnimationHelper> helper = AnimationHelper::GetInstance();
        SmartPointer<qnlibs::timing::WindowsTimer> timer =
            helper ? helper->GetTimer() : SmartPointer<qnlibs::timing::WindowsTimer>();
        if (timer && args)
        {
            const UINT period = timer->GetPeriod();
            // The division drops the remainder: 200 ms at a period of 15 ms gives 13 steps.
            // Without a timer, args or a non-zero period the earlier value stays.
            if (period != 0)
                m_nExpectedSteps = args->duration / period;
        }
    }
    else if (m_spOverlay)
        CQNDialogSupport::SafeShowWindow(m_spOverlay.GetPtr(), SW_HIDE);
}

void CQNDecorationWindowBlendEffect::SetTargetAlpha(unsigned char alpha)
{
    // Read when BlendIn starts, so a fade already running keeps its old target.
    m_nTargetAlpha = alpha;
}
unsigned char CQNDecorationWindowBlendEffect::GetTargetAlpha()
{
    return m_nTargetAlpha;
}
void CQNDecorationWindowBlendEffect::SetBlendInDuration(unsigned int ms)
{
    m_nBlendInDuration = ms;
}
unsigned int CQNDecorationWindowBlendEffect::GetBlendInDuration()
{
    return m_nBlendInDuration;
}
void CQNDecorationWindowBlendEffect::SetBlendInDelay(unsigned int ms)
{
    m_nBlendInDelay = ms;
}
unsigned int CQNDecorationWindowBlendEffect::GetBlendInDelay()
{
    return m_nBlendInDelay;
}
void CQNDecorationWindowBlendEffect::SetBlendOutDuration(unsigned int ms)
{
    m_nBlendOutDuration = ms;
}
unsigned int CQNDecorationWindowBlendEffect::GetBlendOutDuration()
{
    return m_nBlendOutDuration;
}
void CQNDecorationWindowBlendEffect::SetBlendOutDelay(unsigned int ms)
{
    m_nBlendOutDelay = ms;
}
unsigned int CQNDecorationWindowBlendEffect::GetBlendOutDelay()
{
    return m_nBlendOutDelay;
}
void CQNDecorationWindowBlendEffect::SetAnimationEnabled(bool enabled)
{
    // Affects later blend calls only; a running fade is not stopped.
    m_bAnimationEnabled = enabled;
}
bool CQNDecorationWindowBlendEffect::IsAnimationEnabled()
{
    return m_bAnimationEnabled;
}
double CQNDecorationWindowBlendEffect::GetExpectedSteps()
{
    // Still 0 until a fade-in has been measured, so a caller dividing by it must check first.
    return double(m_nExpectedSteps);
}
double CQNDecorationWindowBlendEffect::GetProgressSteps()
{
    return double(m_nProgressSteps);
}
