// The per-thread state of the window layer and the handle maps.
#include <windows.h>

#include <afx.h>
#include <afx/AfxThreadState.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "detail/AfxHandleMaps.h"

struct AFX_TEMP_OBJECTS
{
    struct Entry
    {
        int kind;
        void* handle;
        CObject* object;
        int depth;
        afx_detail::PFN_RELEASE_TEMP release;
    };
    // In the order of creation. Entries deeper than the current depth are gone by the time a new
    // one is made, so depths never decrease along the vector and clean-up pops from its end.
    std::vector<Entry> entries;
};

namespace
{
// The thread state lives in a fiber-local slot whose callback frees it when the thread ends.
void WINAPI FreeThreadState(void* p)
{
    auto* pState = static_cast<AFX_THREAD_STATE*>(p);
    if (pState == nullptr)
        return;
    afx_detail::DeleteAllTemporaries(pState);
    delete pState->m_pTempObjects;
    delete pState;
}

DWORD ThreadStateSlot()
{
    static const DWORD slot = FlsAlloc(FreeThreadState);
    return slot;
}

// The permanent maps: one per handle kind, shared by every thread. Made once and never freed, so
// that objects destroyed while the process unloads still find them.
struct PermanentMaps
{
    CRITICAL_SECTION lock;
    std::unordered_map<void*, CObject*> maps[afx_detail::kHandleKinds];
    PermanentMaps() { InitializeCriticalSection(&lock); }
};

PermanentMaps& Permanent()
{
    static PermanentMaps* maps = new PermanentMaps;
    return *maps;
}

class PermanentLock
{
  public:
    PermanentLock() { EnterCriticalSection(&Permanent().lock); }
    ~PermanentLock() { LeaveCriticalSection(&Permanent().lock); }
    PermanentLock(const PermanentLock&) = delete;
    PermanentLock& operator=(const PermanentLock&) = delete;
};

AFX_TEMP_OBJECTS& Temporaries(AFX_THREAD_STATE* pState)
{
    if (pState->m_pTempObjects == nullptr)
        pState->m_pTempObjects = new AFX_TEMP_OBJECTS;
    return *pState->m_pTempObjects;
}

void Release(const AFX_TEMP_OBJECTS::Entry& entry)
{
    entry.release(entry.object);
}
} // namespace

AFX_THREAD_STATE* AFXAPI AfxGetThreadState()
{
    const DWORD slot = ThreadStateSlot();
    auto* pState = static_cast<AFX_THREAD_STATE*>(FlsGetValue(slot));
    if (pState == nullptr)
    {
        pState = new AFX_THREAD_STATE{};
        FlsSetValue(slot, pState);
    }
    return pState;
}

void AFXAPI AfxDeleteTempObjects()
{
    afx_detail::DeleteTemporaries(AfxGetThreadState()->m_nDispatchDepth);
}

int AFXAPI AfxGetTempObjectCount()
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    return pState->m_pTempObjects ? int(pState->m_pTempObjects->entries.size()) : 0;
}

namespace afx_detail
{
CObject* LookupPermanent(HandleKind kind, void* handle)
{
    if (handle == nullptr)
        return nullptr;
    PermanentLock lock;
    auto& map = Permanent().maps[kind];
    auto it = map.find(handle);
    return it == map.end() ? nullptr : it->second;
}

bool SetPermanent(HandleKind kind, void* handle, CObject* object)
{
    PermanentLock lock;
    auto [it, inserted] = Permanent().maps[kind].emplace(handle, object);
    return inserted || it->second == object;
}

void RemovePermanent(HandleKind kind, void* handle, const CObject* object)
{
    PermanentLock lock;
    auto& map = Permanent().maps[kind];
    auto it = map.find(handle);
    if (it != map.end() && it->second == object)
        map.erase(it);
}

CObject* LookupTemporary(HandleKind kind, void* handle)
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_pTempObjects == nullptr)
        return nullptr;
    for (const auto& entry : pState->m_pTempObjects->entries)
        if (entry.kind == kind && entry.handle == handle)
            return entry.object;
    return nullptr;
}

void AddTemporary(HandleKind kind, void* handle, CObject* object, PFN_RELEASE_TEMP pfnRelease)
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    Temporaries(pState).entries.push_back({kind, handle, object, pState->m_nDispatchDepth, pfnRelease});
}

void DeleteTemporaries(int nFromDepth, int kind)
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_pTempObjects == nullptr)
        return;
    auto& entries = pState->m_pTempObjects->entries;
    if (kind < 0)
    {
        // Releasing a temporary never makes new ones, so the vector is stable while we pop.
        while (!entries.empty() && entries.back().depth >= nFromDepth)
        {
            AFX_TEMP_OBJECTS::Entry entry = entries.back();
            entries.pop_back();
            Release(entry);
        }
        return;
    }
    std::vector<AFX_TEMP_OBJECTS::Entry> doomed;
    auto keep = std::stable_partition(entries.begin(), entries.end(), [&](const AFX_TEMP_OBJECTS::Entry& e) {
        return !(e.kind == kind && e.depth >= nFromDepth);
    });
    doomed.assign(keep, entries.end());
    entries.erase(keep, entries.end());
    for (const auto& entry : doomed)
        Release(entry);
}

void DeleteAllTemporaries(AFX_THREAD_STATE* pState)
{
    if (pState->m_pTempObjects == nullptr)
        return;
    auto entries = std::move(pState->m_pTempObjects->entries);
    pState->m_pTempObjects->entries.clear();
    for (const auto& entry : entries)
        Release(entry);
}
} // namespace afx_detail
