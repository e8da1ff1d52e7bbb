#include <windows.h>

#include "AnimationManager.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace qnlibs::animation
{
namespace
{
using AnimationList = std::vector<SmartPointer<IAnimation>>;

AnimationList::iterator FindByName(AnimationList& list, const std::string& name)
{
    return std::find_if(list.begin(), list.end(),
                        [&name](const SmartPointer<IAnimation>& a) { return a && a->GetName() == name; });
}

bool Holds(const AnimationList& list, const IAnimation* animation)
{
    for (const SmartPointer<IAnimation>& a : list)
        if (a.GetPtr() == animation)
            return true;
    return false;
}

// Erases the entry, releasing the animation only after the list is consistent again: the release may
// destroy the animation, whose destruction tells listeners that may call back into the manager.
void EraseEntry(AnimationList& list, AnimationList::iterator at)
{
    SmartPointer<IAnimation> released = std::move(*at);
    list.erase(at);
}
} // namespace

AnimationManager::AnimationManager() = default;

AnimationManager::~AnimationManager()
{
    // Moved out first so that animations destroyed now find the lists already empty.
    AnimationList running = std::move(m_running);
    AnimationList queued = std::move(m_queued);
}

void AnimationManager::Update(const qnlibs::timing::TimerTickInfo* tick)
{
    // Most ticks of the process-wide timer have nothing to do.
    if (m_running.empty() && m_queued.empty())
        return;

    AnimationList finished;
    auto keep = std::stable_partition(m_running.begin(), m_running.end(),
                                      [](const SmartPointer<IAnimation>& a) { return a && !a->IsFinished(); });
    std::move(keep, m_running.end(), std::back_inserter(finished));
    m_running.erase(keep, m_running.end());

    m_running.insert(m_running.end(), m_queued.begin(), m_queued.end());
    m_queued.clear();
    finished.clear();

    // Listeners called by a tick may change the running list; the copy keeps the walk valid and every
    // animation of it alive until the walk ends.
    const AnimationList walk = m_running;
    for (const SmartPointer<IAnimation>& animation : walk)
    {
        if (Holds(m_running, animation.GetPtr()))
            animation->Tick(tick);
    }
}

void AnimationManager::AddAnimation(AnimationPtr animation, bool replaceByName)
{
    if (!animation)
        return;
    if (replaceByName)
        RemoveAnimation(animation->GetName());
    m_queued.push_back(animation);
    animation->Start();
}

bool AnimationManager::RemoveAnimation(std::string name)
{
    auto it = FindByName(m_running, name);
    if (it != m_running.end())
    {
        EraseEntry(m_running, it);
        return true;
    }
    it = FindByName(m_queued, name);
    if (it != m_queued.end())
    {
        EraseEntry(m_queued, it);
        return true;
    }
    return false;
}

bool AnimationManager::RemoveAnimation(AnimationPtr animation)
{
    auto it = std::find(m_running.begin(), m_running.end(), animation);
    if (!animation || it == m_running.end())
        return false;
    EraseEntry(m_running, it);
    return true;
}

bool AnimationManager::StopCycling(std::string name)
{
    auto it = FindByName(m_running, name);
    if (it == m_running.end())
    {
        it = FindByName(m_queued, name);
        if (it == m_queued.end())
            return false;
    }
    SmartPointer<IAnimation> animation = *it;
    animation->SetCyclingBehavior(CycleOnce);
    return true;
}

bool AnimationManager::ContainsAnimation(AnimationPtr animation)
{
    return animation && Holds(m_running, animation.GetPtr());
}

bool AnimationManager::ContainsAnimation(std::string name)
{
    return FindByName(m_running, name) != m_running.end() || FindByName(m_queued, name) != m_queued.end();
}

void AnimationManager::Clear()
{
    AnimationList running = std::move(m_running);
    AnimationList queued = std::move(m_queued);
    m_running.clear();
    m_queued.clear();
}
} // namespace qnlibs::animation
