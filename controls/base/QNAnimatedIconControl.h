// CQNAnimatedIconControl: the mix-in that gives a control an animated icon (the button and the label
// derive from it). Owns one CQNAnimatedIcon, made at the first icon operation, and one periodic timer
// on a message-only window of its own, made at the first StartIconTimer (a dialog of many controls
// without running icons owns no hidden windows); both go with the control.
//
// The control says where the icon goes and repaints it by overriding GetAnimatedIconRect and
// InvalidateAnimatedIconRect; the base versions ask the CQNAnimatedIconControlListeners for the
// rectangle and tell them of the repaint. The control's drawer draws the icon (DrawAnimatedIcon).
// Timer: id QNICON_ANIMATION_TIMER_ID on the timer's own window, every interval of the animation; each
// tick steps the icon. Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <memory>

#include "IQNAnimatedIconControl.h"
#include "ITimerListener.h"
#include "Property.h"
#include "QNAnimatedIconControlListenerAccu.h"
#include "QNGUIExport.h"
#include "QNLifeToken.h"

class CQNAnimatedIcon;
class IQNMemoryRC;

namespace qnlibs::timing
{
class WindowsTimer;
}

class QNGUI_API CQNAnimatedIconControl : public CQNAnimatedIconControlListenerAccu,
                                         public IQNAnimatedIconControl,
                                         public qnlibs::timing::ITimerListener
{
  public:
    CQNAnimatedIconControl();
    CQNAnimatedIconControl(const CQNAnimatedIconControl&) = delete;
    CQNAnimatedIconControl& operator=(const CQNAnimatedIconControl&) = delete;
    ~CQNAnimatedIconControl() override;

    // Attributes
    conceptual::Property<CQNAnimatedIconControl, short> IconAlpha;

    // The icon, null before the first icon operation.
    CQNAnimatedIcon* GetAnimatedIcon() const { return m_pIcon.get(); }
    // The window of the icon timer, null before the first StartIconTimer.
    HWND GetIconTimerHwnd() const;

    // Operations
    // With QNICON_FLG_DRAW_PERPIXELALPHA the icon draws into rc itself, else into rc's DC.
    virtual void DrawAnimatedIcon(IQNMemoryRC* rc);
    virtual void DrawAnimatedIcon(CDC* dc);
    // Makes the icon with this control as owner; the control keeps it.
    virtual CQNAnimatedIcon* CreateAnimatedIcon();
    // 255 before the icon exists.
    virtual short getIconAlpha();
    virtual void setIconAlpha(short alpha);

    // Overrides
    // IQNAnimatedIconControl: the setters make the icon first when there is none; the getters answer
    // 0 and an empty offset without one.
    int SetIconDIB(CQN_DIB* source, const RECT* placement, int count, int flags) override;
    CQN_DIB* GetIconDIB() override;
    int GetIconCount() override;
    RECT SetIconOffset(RECT offset) override;
    RECT GetIconOffset() override;
    int SetIconIndex(int index) override;
    int GetIconIndex() override;
    // The listeners' rectangle (empty when none answers) shrunk by the icon offset; non-zero when a
    // listener answered.
    int GetAnimatedIconRect(RECT* rect) override;
    // Tells the listeners of the icon rectangle's repaint; 0 when asking for the rectangle took the
    // control (nothing is told then).
    int InvalidateAnimatedIconRect() override;
    UINT_PTR StartIconTimer(int id, int period) override;
    bool StopIconTimer() override;
    int SetIconAnimation(const QNGUI_INFO_ICONANIMATION* info) override;
    void StartIconAnimation() override;
    void StopIconAnimation(bool reset) override;
    bool IsIconAnimationRunning() override;

    // ITimerListener: a tick of the running animation steps the icon.
    void OnTimer(const qnlibs::timing::TimerTickInfo* tick) override;

  protected:
    // Implementation
    // The client rectangle shrunk by the icon offset, for the controls' GetAnimatedIconRect.
    RECT ApplyIconOffset(const RECT& client);

  private:
    CQNAnimatedIcon* EnsureIcon();

    CQNAnimatedIconControl* m_pIconOwner; // IconAlpha reaches its accessors through it
    std::unique_ptr<CQNAnimatedIcon> m_pIcon;
    std::unique_ptr<qnlibs::timing::WindowsTimer> m_pTimer;
    UINT_PTR m_nIconTimerID; // what the last start answered
    CQNLifeToken m_life;     // ends with the control
};
