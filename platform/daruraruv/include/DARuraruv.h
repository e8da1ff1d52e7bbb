// The gesture library: a window registers one callback with a gesture manager, and the pans meant
// for that window reach the callback. The interfaces follow the platform's component object model:
// each starts with QueryInterface, AddRef and Release.
//
// Ownership: DaRuraruvCreateManager hands out a manager with one reference. A registration keeps one
// reference to its callback until its window is destroyed (the DLL watches the window through a
// window subclass) or the DLL unloads; the manager, the target and the object that registering
// hands back may all be released at once without ending it. No callback comes after its end.
//
// Pans: there is no touch input here; DaRuraruvFeedPan hands one pan step to the callback of a
// window, synchronously, on the calling thread.
//
// Thread: registrations and pans on the thread that owns the window.
#pragma once
#include <windows.h>

#include <stddef.h>
#include <unknwn.h>

#ifdef DARURARUV_BUILDING
#define DARURARUV_API __declspec(dllexport)
#else
#define DARURARUV_API __declspec(dllimport)
#endif

// Phases of a gesture.
#define DARURARUV_PHASE_BEGIN 0
#define DARURARUV_PHASE_MOVE 1
#define DARURARUV_PHASE_END 2

// One gesture step as the callback receives it.
struct DARuraruvEvent
{
    UINT32 cbSize;            // sizeof(DARuraruvEvent)
    UINT32 phase;             // DARURARUV_PHASE_
    POINT location;           // where the gesture is, in screen coordinates; (0, 0) for fed pans
    INT32 horizontalDistance; // pixels moved since the previous step
    INT32 verticalDistance;   // pixels moved since the previous step
};
static_assert(offsetof(DARuraruvEvent, verticalDistance) == 20, "hosts read the vertical distance at byte 20");

// The platform component object model's three reference-counting operations, in its order. Objects
// are released, never deleted, through these interfaces.
class IDARuraruvUnknown
{
  public:
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

  protected:
    ~IDARuraruvUnknown() = default;
};

// What a registered window implements. Every callback answers S_OK; only pans are ever delivered.
class IDARuraruvCallback : public IDARuraruvUnknown
{
  public:
    // A pan step: the manager and the gesture's id identify the source and may be ignored.
    virtual HRESULT STDMETHODCALLTYPE OnPan(IDARuraruvUnknown* manager, UINT32 gestureId, const DARuraruvEvent* event,
                                            UINT32 phase) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnZoom(IDARuraruvUnknown* manager, UINT32 gestureId, const DARuraruvEvent* event,
                                             UINT32 phase) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnRotate(IDARuraruvUnknown* manager, UINT32 gestureId,
                                               const DARuraruvEvent* event, UINT32 phase) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnTwoFingerTap(IDARuraruvUnknown* manager, UINT32 gestureId,
                                                     const DARuraruvEvent* event) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnPressAndTap(IDARuraruvUnknown* manager, UINT32 gestureId,
                                                    const DARuraruvEvent* event) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnInertiaEnd(IDARuraruvUnknown* manager, UINT32 gestureId) = 0;

  protected:
    ~IDARuraruvCallback() = default;
};

// The gestures of one window.
class IDARuraruvTarget : public IDARuraruvUnknown
{
  public:
    // The window the target stands for.
    virtual HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) = 0;
    // Registers the callback for the target's window (replacing an earlier one): reserved must be 0
    // and gestures -1 (all). Hands back an object the caller releases; the registration stays.
    virtual HRESULT STDMETHODCALLTYPE RegisterCallback(UINT32 reserved, IDARuraruvCallback* callback, INT32 gestures,
                                                       IDARuraruvUnknown** registration) = 0;

  protected:
    ~IDARuraruvTarget() = default;
};

class IDARuraruvManager : public IDARuraruvUnknown
{
  public:
    // Fills the library's version; always TRUE.
    virtual BOOL STDMETHODCALLTYPE GetVersion(ULONGLONG* version) = 0;
    // A target for a window of the calling thread; kind must be 1. Answers S_OK with a target holding
    // one reference, or an error code and null.
    virtual HRESULT STDMETHODCALLTYPE CreateTarget(HWND window, IDARuraruvTarget** target, UINT32 kind) = 0;

  protected:
    ~IDARuraruvManager() = default;
};

// A new manager with one reference; false (and null) when none could be made.
extern "C" DARURARUV_API BOOL WINAPI DaRuraruvCreateManager(IDARuraruvManager** manager);
// Hands one pan step with the vertical distance to the callback registered for the window; answers
// whether one was reached. Phase DARURARUV_PHASE_END ends the gesture.
extern "C" DARURARUV_API BOOL WINAPI DaRuraruvFeedPan(HWND window, INT32 verticalDistance, UINT32 phase);
