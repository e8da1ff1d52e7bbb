/*
 * Turns a strip of frames and an index into drawing calls, and moves the index on timer ticks.
 * Both Draw overloads go through PrepareFrame, which checks the state and asks the owner for the
 * place. Start asks the owner for a timer and keeps its id, Tick steps the index and asks the
 * owner to repaint, and Stop gives the timer up. Calls to the owner can end in code that deletes
 * it together with this icon, so they come last or are followed by a check.
 */
#include <windows.h>

#include <afxwin.h>

#include "QNAnimatedIcon.h"

#include "IQNAnimatedIconControl.h"
#include "IQNMemoryRC.h"
#include "QN_DIBCache.h"

namespace
{
constexpr COLORREF kColourKey = RGB(255, 0, 255);
}

CQNAnimatedIcon::CQNAnimatedIcon(IQNAnimatedIconControl* owner)
    : m_pOwner(owner), m_rcOffset{0, 0, 0, 0}, m_nCount(0), m_nIndex(0), m_nCyclesDone(0), m_nTimerID(0),
      m_nFlags(QNICON_FLG_DRAW_TRANSPARENT), m_nAlpha(255)
{
}

CQNAnimatedIcon::~CQNAnimatedIcon() = default;

RECT CQNAnimatedIcon::GetFrameRect(int stripWidth, int stripHeight, int count, int index)
{
    if (count <= 0 || stripWidth <= 0)
        return RECT{0, 0, 0, 0};
    // Integer division: a strip 100 wide in 3 frames gives 33, so index 2 covers 66 to 99 and the
    // last column is left over.
    const int width = stripWidth / count;
    return RECT{width * index, 0, width * index + width, stripHeight < 0 ? -stripHeight : stripHeight};
}

int CQNAnimatedIcon::SetDIB(CQN_DIB* source, const RECT* placement, int count, int flags)
{
    // A count outside 1 .. placement width would cut frames of no width.
    if (!source || !placement || count <= 0 || count > placement->right - placement->left)
        return 0;
    // Let go before the cache is asked, so a failed cut-out leaves no strip; the earlier count and
    // flags stay, and PrepareFrame tests the strip as well as the count.
    m_spStrip = SmartPointer<CQN_DIB, Deleter<CQN_DIB>>();
    SmartPointer<CQN_DIB, Deleter<CQN_DIB>> strip = CQN_DIBCache::GetProcessCache().GetDIB(source, CRect(*placement));
    if (!strip || strip->IsEmpty())
        return 0;
    m_spStrip = strip;
    m_nCount = count;
    m_nFlags = flags;
    return 1;
}

CQN_DIB* CQNAnimatedIcon::GetDIB()
{
    return m_spStrip.GetPtr();
}

int CQNAnimatedIcon::GetCount()
{
    return m_nCount;
}

RECT CQNAnimatedIcon::SetOffset(RECT offset)
{
    const RECT previous = m_rcOffset;
    m_rcOffset = offset;
    return previous;
}

RECT CQNAnimatedIcon::GetOffset()
{
    return m_rcOffset;
}

int CQNAnimatedIcon::SetIndex(int index)
{
    const int previous = m_nIndex;
    m_nIndex = index;
    return previous;
}

int CQNAnimatedIcon::GetIndex()
{
    return m_nIndex;
}

void CQNAnimatedIcon::SetFlags(int flags)
{
    m_nFlags = flags;
}

int CQNAnimatedIcon::GetFlags()
{
    return m_nFlags;
}

CQNGoesOn CQNAnimatedIcon::PrepareFrame(RECT& frame, POINT& at, bool& draw)
{
    draw = false;
    // SetIndex stores any value, so the range is checked here. True with draw still false means
    // the icon is alive but has nothing to show.
    if (!m_pOwner || !m_spStrip || m_spStrip->IsEmpty() || m_nCount <= 0 || m_nIndex < 0 || m_nIndex >= m_nCount)
        return true;
    frame = GetFrameRect(m_spStrip->GetWidth(), m_spStrip->GetHeight(), m_nCount, m_nIndex);
    RECT where = {0, 0, 0, 0};
    const HWND noWindow = nullptr; // the icon has none: only its own end ends the watch
    // Must exist before the owner is asked; once GoesOn answers false, neither this method nor
    // Draw may read a member.
    const CQNLifeToken::Watch watch(m_life, noWindow);
    m_pOwner->GetAnimatedIconRect(&where);
    if (!watch.GoesOn())
        return false;
    at = POINT{where.left, where.top};
    draw = true;
    return true;
}

void CQNAnimatedIcon::Draw(IQNMemoryRC* rc)
{
    RECT frame;
    POINT at;
    bool draw = false;
    // The order matters: PrepareFrame sets draw, and frame and at hold values only when draw is
    // true.
    if (!rc || !PrepareFrame(frame, at, draw) || !draw)
        return;
    m_spStrip->Draw(rc, at.x, at.y, frame.right - frame.left, frame.bottom - frame.top, frame.left, 0, m_nAlpha);
}

void CQNAnimatedIcon::Draw(CDC* dc)
{
    RECT frame;
    POINT at;
    bool draw = false;
    if (!dc || !PrepareFrame(frame, at, draw) || !draw)
        return;
    const int w = frame.right - frame.left;
    const int h = frame.bottom - frame.top;
    if (m_spStrip->GetBitsPerPixel() == 32)
        m_spStrip->Draw(dc, at.x, at.y, w, h, frame.left, 0, m_nAlpha);
    else
        m_spStrip->DrawTransparent(dc, at.x, at.y, frame.left, 0, w, h, kColourKey);
}

UINT_PTR CQNAnimatedIcon::GetTimerID()
{
    return m_nTimerID;
}

int CQNAnimatedIcon::SetAnimation(const QNGUI_INFO_ICONANIMATION* info)
{
    // The count is tested before the cast, as a negative one would turn into a huge unsigned
    // limit. With 4 frames a last frame of 3 passes and 4 is refused.
    if (!info || info->nFirst > info->nLast || m_nCount <= 0 || info->nLast >= static_cast<UINT>(m_nCount))
        return 0;
    // A running animation follows the new range from its next tick, but the interval reaches the
    // timer only in Start.
    m_animation = *info;
    return 1;
}

void CQNAnimatedIcon::Start()
{
    if (!m_pOwner || m_nTimerID != 0)
        return;
    m_nCyclesDone = 0;
    m_nIndex = static_cast<int>(m_animation.nFirst);
    // An answer of 0 leaves the icon stopped, so Start can be tried again.
    m_nTimerID = m_pOwner->StartIconTimer(QNICON_ANIMATION_TIMER_ID, m_animation.nInterval);
}

void CQNAnimatedIcon::Stop(bool reset)
{
    if (!m_pOwner)
        return;
    if (m_nTimerID != 0)
    {
        m_pOwner->StopIconTimer();
        m_nTimerID = 0;
    }
    if (reset)
    {
        m_nIndex = static_cast<int>(m_animation.nFirst);
        // Comes last because the repaint may delete the owner and this icon. It also runs when no
        // timer was active.
        m_pOwner->InvalidateAnimatedIconRect();
    }
}

void CQNAnimatedIcon::Tick()
{
    int next = m_nIndex;
    if (m_animation.nHold == 0)
    {
        ++next;
        if (next > static_cast<int>(m_animation.nLast))
        {
            // With frames 2 to 4 and 2 cycles, the third tick reaches 5, counts one pass and wraps
            // to 2; the sixth counts the second pass and stops with the index still at 4.
            ++m_nCyclesDone;
            if (m_animation.nCycles != 0 && m_animation.nCycles == m_nCyclesDone)
            {
                Stop(false);
                return;
            }
            next = static_cast<int>(m_animation.nFirst);
        }
    }
    m_nIndex = next;
    if (m_pOwner)
        m_pOwner->InvalidateAnimatedIconRect();
}

short CQNAnimatedIcon::GetAlpha()
{
    return m_nAlpha;
}

void CQNAnimatedIcon::SetAlpha(short alpha)
{
    m_nAlpha = alpha;
}
