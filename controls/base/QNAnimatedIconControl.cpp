/*
 * Passes a control's icon operations on to one icon object and gives that icon a place, repaints
 * and ticks in return. StartIconAnimation goes through the icon back to StartIconTimer; each tick
 * then enters at OnTimer, steps the icon and comes out at InvalidateAnimatedIconRect. Unless a
 * derived class answers for itself, the rectangle comes from listeners, which may delete the
 * control while being asked, so code that goes on after such a call checks first.
 */
#include <windows.h>

#include <afxwin.h>

#include "QNAnimatedIconControl.h"

#include "IQNMemoryRC.h"
#include "QNAnimatedIcon.h"
#include "QN_Sender.h"
#include "WindowsTimer.h"

// IconAlpha is declared before m_pIconOwner and so is built first: it receives the pointer's
// address, and the body fills in the pointer afterwards.
CQNAnimatedIconControl::CQNAnimatedIconControl()
    : IconAlpha(&m_pIconOwner, &CQNAnimatedIconControl::getIconAlpha, &CQNAnimatedIconControl::setIconAlpha),
      m_pIconOwner(nullptr), m_nIconTimerID(0)
{
    m_pIconOwner = this;
}

CQNAnimatedIconControl::~CQNAnimatedIconControl()
{
    m_pIconOwner = nullptr;
    // The timer is stopped and loses its listener before the icon goes, so no tick finds a
    // half-destroyed control.
    if (m_pTimer)
    {
        m_pTimer->Stop();
        m_pTimer->UnregisterListener(this);
        m_pTimer.reset();
    }
    m_pIcon.reset();
}

HWND CQNAnimatedIconControl::GetIconTimerHwnd() const
{
    return m_pTimer ? m_pTimer->GetSafeHwnd() : nullptr;
}

CQNAnimatedIcon* CQNAnimatedIconControl::CreateAnimatedIcon()
{
    // EnsureIcon puts the bare pointer into m_pIcon, so an override must answer a new object that
    // nothing else owns.
    return new CQNAnimatedIcon(this);
}

CQNAnimatedIcon* CQNAnimatedIconControl::EnsureIcon()
{
    if (!m_pIcon)
        m_pIcon.reset(CreateAnimatedIcon());
    return m_pIcon.get();
}

void CQNAnimatedIconControl::DrawAnimatedIcon(IQNMemoryRC* rc)
{
    if (!m_pIcon || !rc)
        return;
    // Only the DC overload can leave out the colour key, so strips without alpha need the branch
    // without the flag.
    if ((m_pIcon->GetFlags() & QNICON_FLG_DRAW_PERPIXELALPHA) != 0)
        m_pIcon->Draw(rc);
    else
        m_pIcon->Draw(rc->GetDC());
}

void CQNAnimatedIconControl::DrawAnimatedIcon(CDC* dc)
{
    if (m_pIcon)
        m_pIcon->Draw(dc);
}

short CQNAnimatedIconControl::getIconAlpha()
{
    return m_pIcon ? m_pIcon->GetAlpha() : 255;
}

void CQNAnimatedIconControl::setIconAlpha(short alpha)
{
    EnsureIcon()->SetAlpha(alpha);
}

int CQNAnimatedIconControl::SetIconDIB(CQN_DIB* source, const RECT* placement, int count, int flags)
{
    return EnsureIcon()->SetDIB(source, placement, count, flags);
}

CQN_DIB* CQNAnimatedIconControl::GetIconDIB()
{
    // Makes the icon if there is none, unlike the other getters; the answer is null until a strip
    // is set.
    return EnsureIcon()->GetDIB();
}

int CQNAnimatedIconControl::GetIconCount()
{
    return m_pIcon ? m_pIcon->GetCount() : 0;
}

RECT CQNAnimatedIconControl::SetIconOffset(RECT offset)
{
    return EnsureIcon()->SetOffset(offset);
}

RECT CQNAnimatedIconControl::GetIconOffset()
{
    return m_pIcon ? m_pIcon->GetOffset() : RECT{0, 0, 0, 0};
}

int CQNAnimatedIconControl::SetIconIndex(int index)
{
    return EnsureIcon()->SetIndex(index);
}

int CQNAnimatedIconControl::GetIconIndex()
{
    return m_pIcon ? m_pIcon->GetIndex() : 0;
}

RECT CQNAnimatedIconControl::ApplyIconOffset(const RECT& client)
{
    const RECT offset = GetIconOffset();
    // Right and bottom are insets, too: a client of 0, 0, 100, 40 with offset 4, 2, 6, 3 gives 4,
    // 2, 94, 37. Nothing is clamped, so large insets can put right before left.
    return RECT{client.left + offset.left, client.top + offset.top, client.right - offset.right,
                client.bottom - offset.bottom};
}

int CQNAnimatedIconControl::GetAnimatedIconRect(RECT* rect)
{
    if (!rect)
        return 0;
    RECT found = {0, 0, 0, 0};
    CQN_Sender sender(static_cast<CQNAnimatedIconControl*>(this), 0);
    int answered = 0;
    // On false the control is gone, so the offset, a member of its icon, must not be read and rect
    // stays as it was.
    if (!NotifyGetIconRect(&sender, &found, answered))
        return 0;
    *rect = ApplyIconOffset(found);
    return answered;
}

int CQNAnimatedIconControl::InvalidateAnimatedIconRect()
{
    RECT rect = {0, 0, 0, 0};
    // The rectangle comes from the control's own answer, which a host's class may override, or from
    // the listeners: either may take the control.
    const HWND noWindow = nullptr; // the mix-in knows no window: only the control's end ends the watch
    const CQNLifeToken::Watch watch(m_life, noWindow);
    GetAnimatedIconRect(&rect);
    if (!watch.GoesOn())
        return 0;
    CQN_Sender sender(static_cast<CQNAnimatedIconControl*>(this), 0);
    // The result can be dropped because nothing of the control is touched after this call.
    static_cast<void>(NotifyIconRectInvalidated(&sender, &rect, 0));
    return 1;
}

UINT_PTR CQNAnimatedIconControl::StartIconTimer(int id, int period)
{
    if (!m_pTimer)
    {
        m_pTimer = std::make_unique<qnlibs::timing::WindowsTimer>();
        m_pTimer->RegisterListener(this);
    }
    m_pTimer->SetPeriod(static_cast<UINT>(period));
    // The icon keeps this same id as its own, and OnTimer compares the two.
    m_nIconTimerID = m_pTimer->Start(static_cast<UINT>(id));
    return m_nIconTimerID;
}

bool CQNAnimatedIconControl::StopIconTimer()
{
    return m_pTimer && m_pTimer->Stop();
}

int CQNAnimatedIconControl::SetIconAnimation(const QNGUI_INFO_ICONANIMATION* info)
{
    return EnsureIcon()->SetAnimation(info);
}

void CQNAnimatedIconControl::StartIconAnimation()
{
    // Without an accepted SetIconAnimation the defaults run: frame 0 alone, repainted every 30 ms
    // without end.
    EnsureIcon()->Start();
}

void CQNAnimatedIconControl::StopIconAnimation(bool reset)
{
    EnsureIcon()->Stop(reset);
}

bool CQNAnimatedIconControl::IsIconAnimationRunning()
{
    return m_pTimer && m_pTimer->IsRunning();
}

// The icon's id is 0 once its Stop has run, so a tick that still arrives then is dropped.
void CQNAnimatedIconControl::OnTimer(const qnlibs::timing::TimerTickInfo* /*tick*/)
{
    // The tick may end in a repaint that deletes the control: nothing follows it here.
    if (m_pIcon && m_pIcon->GetTimerID() != 0 && m_pIcon->GetTimerID() == m_nIconTimerID)
        m_pIcon->Tick();
}
