// qnlibs::animation::AnimationManager: the animations of the process and their per-tick update.
// Added animations wait in a queue and join the running list at the next Update, which first drops
// the finished ones and then ticks every running animation in order.
//
// Event listeners may add, remove or clear animations from inside a tick: Update walks a copy of the
// running list (which keeps every animation of the walk alive) and skips entries removed meanwhile.
// Ownership: shares every animation it holds (SmartPointer).
// Thread: the user-interface thread; the lists are not locked.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "IAnimation.h"
#include "QNGUIExport.h"
#include "SmartPointer.h"

namespace qnlibs::animation
{
class QNGUI_API AnimationManager
{
  public:
    using AnimationPtr = SmartPointer<IAnimation>;

    AnimationManager();
    AnimationManager(const AnimationManager&) = delete;
    AnimationManager& operator=(const AnimationManager&) = delete;
    virtual ~AnimationManager();

    // Operations
    virtual void Update(const qnlibs::timing::TimerTickInfo* tick);
    // Queues the animation and starts it; replaceByName first removes one animation of its name.
    virtual void AddAnimation(AnimationPtr animation, bool replaceByName);
    // Removes the first animation of the name from the running list, else from the queue.
    virtual bool RemoveAnimation(std::string name);
    // Removes the animation from the running list (the queue is not searched).
    virtual bool RemoveAnimation(AnimationPtr animation);
    // Lets the first animation of the name end with its current pass.
    virtual bool StopCycling(std::string name);
    // Whether the animation is running (the queue is not searched).
    virtual bool ContainsAnimation(AnimationPtr animation);
    // Whether an animation of the name is queued or running.
    virtual bool ContainsAnimation(std::string name);
    virtual void Clear();

  private:
    std::vector<AnimationPtr> m_running;
    std::vector<AnimationPtr> m_queued;
};
} // namespace qnlibs::animation
