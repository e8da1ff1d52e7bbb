/*
 * Keeps one process-wide list of control pointers, each paired with the id of the thread that
 * called Add, and guards every access with one mutex. Both live in function-local statics, so they
 * are constructed at first use, whichever caller comes first.
 */
#include <windows.h>

#include "detail/QNTreeListRegistry.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace qnlibs::treelist::detail
{
namespace
{
std::mutex& RegistryLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<std::pair<CQNTreeListCtrl*, DWORD>>& Registry()
{
    static std::vector<std::pair<CQNTreeListCtrl*, DWORD>> controls;
    return controls;
}
} // namespace

void CTreeListRegistry::Add(CQNTreeListCtrl* control)
{
    const std::lock_guard<std::mutex> lock(RegistryLock());
    Registry().emplace_back(control, ::GetCurrentThreadId());
}

// Erases every entry of the control, whichever thread added it; an unknown pointer changes
// nothing.
void CTreeListRegistry::Remove(CQNTreeListCtrl* control)
{
    const std::lock_guard<std::mutex> lock(RegistryLock());
    auto& controls = Registry();
    controls.erase(std::remove_if(controls.begin(), controls.end(),
                                  [control](const auto& entry) { return entry.first == control; }),
                   controls.end());
}

// Returns a copy, so the caller walks it with the lock released and may call Add or Remove
// meanwhile.
std::vector<CQNTreeListCtrl*> CTreeListRegistry::OfThisThread()
{
    const DWORD thread = ::GetCurrentThreadId();
    std::vector<CQNTreeListCtrl*> mine;
    const std::lock_guard<std::mutex> lock(RegistryLock());
    for (const auto& [control, madeOn] : Registry())
        if (madeOn == thread)
            mine.push_back(control);
    return mine;
}
} // namespace qnlibs::treelist::detail
