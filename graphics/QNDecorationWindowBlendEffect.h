// CQNDecorationWindowBlendEffect: fades a decoration window's opacity in (to TargetAlpha, after
// showing it) and out (back to the opacity it had when the effect was made, hiding it at the end)
// with the process-wide animations, or at once while AnimationEnabled is false. Every fade starts
// from the opacity the window has at that moment and replaces a fade of the same name still running.
//
// Counts the progress events of its fades since the last blend-in start and, when a fade-in ends,
// how many steps such a fade should have taken at the timer's period; the darkening provider reads
// both to switch slow fades off.
// Ownership: shares the overlay window; listens to the fades it started and leaves them all when it
// is destroyed, so fades that outlive it call nobody.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <vector>

#include "IAnimation.h"
#include "IAnimationBaseEventListener.h"
#include "IQNDecorationWindowEffect.h"
#include "Property.h"
#include "QNGUIExport.h"
#include "QN_DecorationWindow.h"
#include "SmartPointer.h"

class QNGUI_API CQNDecorationWindowBlendEffect : public IQNDecorationWindowEffect,
                                                 public qnlibs::animation::IAnimationBaseEventListener
{
  public:
    using OverlayPtr = SmartPointer<CQN_DecorationWindow>;

    CQNDecorationWindowBlendEffect(OverlayPtr overlay, bool blendOutOnDestroy);
    CQNDecorationWindowBlendEffect(const CQNDecorationWindowBlendEffect&) = delete;
    CQNDecorationWindowBlendEffect& operator=(const CQNDecorationWindowBlendEffect&) = delete;
    ~CQNDecorationWindowBlendEffect() override;

    // Attributes
    conceptual::Property<CQNDecorationWindowBlendEffect, unsigned char> TargetAlpha;
    conceptual::Property<CQNDecorationWindowBlendEffect, unsigned int> BlendInDuration; // ms
    conceptual::Property<CQNDecorationWindowBlendEffect, unsigned int> BlendInDelay;    // ms
    conceptual::Property<CQNDecorationWindowBlendEffect, unsigned int> BlendOutDuration;
    conceptual::Property<CQNDecorationWindowBlendEffect, unsigned int> BlendOutDelay;
    conceptual::Property<CQNDecorationWindowBlendEffect, bool> AnimationEnabled;
    conceptual::Property<CQNDecorationWindowBlendEffect, double, conceptual::PropertyReadOnly> ExpectedSteps;
    conceptual::Property<CQNDecorationWindowBlendEffect, double, conceptual::PropertyReadOnly> ProgressSteps;

    // Overrides
    void BlendIn() override;
    void BlendOut() override;
    void OnAnimationProgress(qnlibs::animation::AnimationBaseEventSender* sender,
                             const qnlibs::animation::AnimationEventArgs* args) override;
    void OnAnimationFinished(qnlibs::animation::AnimationBaseEventSender* sender,
                             const qnlibs::animation::AnimationEventArgs* args) override;

    // Operations
    virtual void SetTargetAlpha(unsigned char alpha);
    virtual unsigned char GetTargetAlpha();
    virtual void SetBlendInDuration(unsigned int ms);
    virtual unsigned int GetBlendInDuration();
    virtual void SetBlendInDelay(unsigned int ms);
    virtual unsigned int GetBlendInDelay();
    virtual void SetBlendOutDuration(unsigned int ms);
    virtual unsigned int GetBlendOutDuration();
    virtual void SetBlendOutDelay(unsigned int ms);
    virtual unsigned int GetBlendOutDelay();
    virtual void SetAnimationEnabled(bool enabled);
    virtual bool IsAnimationEnabled();
    virtual double GetExpectedSteps();
    virtual double GetProgressSteps();

  private:
    void StartFade(unsigned int duration, unsigned int delay, unsigned char to);
    void LeaveFinishedFades();

    CQNDecorationWindowBlendEffect* m_pSelf = nullptr;
    OverlayPtr m_spOverlay;
    unsigned char m_nTargetAlpha = 100;
    unsigned char m_nInitialAlpha = 0;
    unsigned int m_nBlendInDuration = 200;
    unsigned int m_nBlendInDelay = 0;
    unsigned int m_nBlendOutDuration = 200;
    unsigned int m_nBlendOutDelay = 0;
    bool m_bShown = false;
    bool m_bAnimationEnabled = true;
    bool m_bBlendOutOnDestroy;
    unsigned int m_nProgressSteps = 0;
    unsigned int m_nExpectedSteps = 0;
    std::vector<SmartPointer<qnlibs::animation::IAnimation>> m_fades; // the fades this effect listens to
};
