/*
 * Keeps a table from window to pan callback and delivers fed pan steps through it. A manager makes
 * a target, the target registers a callback for its window, and DaRuraruvFeedPan looks the window
 * up and calls the callback directly. The table owns one reference per entry; a subclass procedure
 * drops the entry when the window is destroyed, and freeing the DLL drops what is left. One lock
 * guards the table and the gesture counter, and it is let go before a callback is called or
 * released.
 */
#include <windows.h>

#include "DARuraruv.h"

#include <commctrl.h>
#include <map>
#include <new>

namespace
{
const ULONGLONG kVersion = 0x0001000000000000ULL; // 1.0.0.0
const UINT_PTR kSubclassId = 0xDA;

// The registrations by window. Callbacks are called without the lock held, so a callback may
// register, destroy its window or feed again.
CRITICAL_SECTION g_lock;
// Created by the first registration, so null means that nothing was registered yet or that the DLL
// is letting go. Each entry owns one reference to its callback.
std::map<HWND, IDARuraruvCallback*>* g_registrations = nullptr;
UINT32 g_nextGestureId = 1;

class CLock
{
  public:
    CLock() { EnterCriticalSection(&g_lock); }
    ~CLock() { LeaveCriticalSection(&g_lock); }
    CLock(const CLock&) = delete;
    CLock& operator=(const CLock&) = delete;
};

// Takes the window's registration out of the table; the caller releases what it answers.
IDARuraruvCallback* TakeRegistration(HWND window)
{
    CLock lock;
    if (!g_registrations)
        return nullptr;
    auto found = g_registrations->find(window);
    if (found == g_registrations->end())
        return nullptr;
    IDARuraruvCallback* callback = found->second;
    g_registrations->erase(found);
    return callback;
}

// Passes messages on and acts only on WM_NCDESTROY, the last message a window gets, so the
// callback stays registered through the rest of the window's destruction.
LRESULT CALLBACK WatchWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (message != WM_NCDESTROY)
        return DefSubclassProc(window, message, wParam, lParam);
    // The window's own handling runs first; the callback object may go with the last reference.
    const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
    RemoveWindowSubclass(window, &WatchWindow, kSubclassId);
    if (IDARuraruvCallback* callback = TakeRegistration(window))
        callback->Release();
    return result;
}

// The reference counting every object of this DLL shares.
template <class Iface> class CUnknownImpl : public Iface
{
  public:
    virtual ~CUnknownImpl() = default;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown)
        {
            *object = static_cast<IDARuraruvUnknown*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_count)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG count = InterlockedDecrement(&m_count);
        if (count == 0)
            delete this;
        return static_cast<ULONG>(count);
    }

  private:
    // Starts at one, the reference of whoever made the object; the creating functions hand it over
    // without another AddRef.
    volatile LONG m_count = 1;
};

// What RegisterCallback hands back: releasing it leaves the registration alone.
class CRegistrationToken final : public CUnknownImpl<IDARuraruvUnknown>
{
};

class CTarget final : public CUnknownImpl<IDARuraruvTarget>
{
  public:
    explicit CTarget(HWND window) : m_window(window) {}

    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override
    {
        if (!window)
            return E_POINTER;
        *window = m_window;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE RegisterCallback(UINT32 reserved, IDARuraruvCallback* callback, INT32 gestures,
                                               IDARuraruvUnknown** registration) override
    {
        if (!callback || !registration)
            return E_POINTER;
        *registration = nullptr;
        if (reserved != 0 || gestures != -1)
            return E_INVALIDARG;
        // A window can be subclassed only from the thread that owns it, so other threads are
        // turned away here.
        if (!IsWindow(m_window) || GetWindowThreadProcessId(m_window, nullptr) != GetCurrentThreadId())
            return E_HANDLE;
        // Made before the table changes, so running out of memory here leaves an earlier
        // registration as it was.
        CRegistrationToken* token = new (std::nothrow) CRegistrationToken;
        if (!token)
            return E_OUTOFMEMORY;
        IDARuraruvCallback* replaced = nullptr;
        {
            CLock lock;
            if (!g_registrations)
                g_registrations = new (std::nothrow) std::map<HWND, IDARuraruvCallback*>;
            // Setting the same procedure and id again only updates the subclass, so registering a
            // window twice still leaves one watcher on it.
            if (!g_registrations || !SetWindowSubclass(m_window, &WatchWindow, kSubclassId, 0))
            {
                token->Release();
                return E_FAIL;
            }
            IDARuraruvCallback*& slot = (*g_registrations)[m_window];
            replaced = slot;
            // The new reference is taken before the old one is dropped, so registering the same
            // callback again cannot bring its count to zero in between.
            callback->AddRef();
            slot = callback;
        }
        // Released after the lock is let go, since the last Release may run the callback's own
        // destruction code.
        if (replaced)
            replaced->Release();
        *registration = token;
        return S_OK;
    }

  private:
    HWND m_window;
};

class CManager final : public CUnknownImpl<IDARuraruvManager>
{
  public:
    BOOL STDMETHODCALLTYPE GetVersion(ULONGLONG* version) override
    {
        if (!version)
            return FALSE;
        *version = kVersion;
        return TRUE;
    }

    HRESULT STDMETHODCALLTYPE CreateTarget(HWND window, IDARuraruvTarget** target, UINT32 kind) override
    {
        if (!target)
            return E_POINTER;
        *target = nullptr;
        if (kind != 1)
            return E_INVALIDARG;
        if (!IsWindow(window))
            return E_HANDLE;
        CTarget* made = new (std::nothrow) CTarget(window);
        if (!made)
            return E_OUTOFMEMORY;
        *target = made;
        return S_OK;
    }
};

// Ends every registration left when the DLL is freed. An ending process leaves them: the objects
// behind the callbacks may belong to modules that are already gone.
void ReleaseAllRegistrations()
{
    std::map<HWND, IDARuraruvCallback*>* left = nullptr;
    {
        // The table is detached under the lock and emptied outside it; a look-up made while the
        // callbacks are being released finds null and stops.
        CLock lock;
        left = g_registrations;
        g_registrations = nullptr;
    }
    if (!left)
        return;
    for (auto& [window, callback] : *left)
    {
        RemoveWindowSubclass(window, &WatchWindow, kSubclassId);
        callback->Release();
    }
    delete left;
}
} // namespace

extern "C" BOOL WINAPI DaRuraruvCreateManager(IDARuraruvManager** manager)
{
    if (!manager)
        return FALSE;
    *manager = new (std::nothrow) CManager;
    return *manager != nullptr;
}

extern "C" BOOL WINAPI DaRuraruvFeedPan(HWND window, INT32 verticalDistance, UINT32 phase)
{
    IDARuraruvCallback* callback = nullptr;
    UINT32 gestureId = 0;
    {
        CLock lock;
        if (!g_registrations)
            return FALSE;
        auto found = g_registrations->find(window);
        if (found == g_registrations->end())
            return FALSE;
        callback = found->second;
        // The callback may end its own registration (destroy its window) while it runs.
        callback->AddRef();
        // Steps share an id until an end phase moves the counter on: begin, move and end get 1,
        // the next begin gets 2. The counter is shared by the windows, not kept per window.
        gestureId = g_nextGestureId;
        if (phase == DARURARUV_PHASE_END)
            ++g_nextGestureId;
    }
    DARuraruvEvent event = {};
    event.cbSize = sizeof(event);
    event.phase = phase;
    event.verticalDistance = verticalDistance;
    callback->OnPan(nullptr, gestureId, &event, phase);
    callback->Release();
    return TRUE;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    switch (reason)
    {
    case DLL_PROCESS_ATTACH:
        InitializeCriticalSection(&g_lock);
        DisableThreadLibraryCalls(instance);
        return TRUE;
    case DLL_PROCESS_DETACH:
        // A null reserved means the DLL is being freed; otherwise the process is ending, and table
        // and lock are left as they are.
        if (reserved == nullptr)
        {
            ReleaseAllRegistrations();
            DeleteCriticalSection(&g_lock);
        }
        return TRUE;
    default:
        return TRUE;
    }
}
