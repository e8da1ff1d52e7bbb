// The gesture DLL: registration through its raw operations, pans fed to a window's callback, and the
// end of a registration with its window.
#include <windows.h>

#include <afxwin.h>

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "DARuraruv.h"
#include "TreeListTestSupport.h"

namespace
{
// One pan as the callback received it; OnPan appends one per call, so a test can check number,
// order and values after feeding.
struct Seen
{
    UINT32 phase;
    INT32 distance;
};

// References are only counted and reaching zero deletes nothing, so the object can live on a
// test's stack and its count can still be read after the gesture DLL has let go.
class CountingCallback : public IDARuraruvCallback
{
  public:
    virtual ~CountingCallback() = default;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++count); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--count); }
    HRESULT STDMETHODCALLTYPE OnPan(IDARuraruvUnknown*, UINT32, const DARuraruvEvent* event, UINT32 phase) override
    {
        // The distance is read where hosts read it: at byte 20 of the record.
        INT32 distance = 0;
        // Copying the bytes checks the record's binary layout rather than a field name, so the
        // record must be readable up to byte 24.
        std::memcpy(&distance, reinterpret_cast<const char*>(event) + 20, sizeof(distance));
        seen.push_back({phase, distance});
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnZoom(IDARuraruvUnknown*, UINT32, const DARuraruvEvent*, UINT32) override
    {
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnRotate(IDARuraruvUnknown*, UINT32, const DARuraruvEvent*, UINT32) override
    {
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnTwoFingerTap(IDARuraruvUnknown*, UINT32, const DARuraruvEvent*) override
    {
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnPressAndTap(IDARuraruvUnknown*, UINT32, const DARuraruvEvent*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnInertiaEnd(IDARuraruvUnknown*, UINT32) override { return S_OK; }

    // Starts at 1 for the test's own reference, so any value above 1 is a reference somebody else
    // still holds.
    int count = 1;
    std::vector<Seen> seen;
};

// The system class STATIC needs no class registration, and without WS_VISIBLE the popup stays
// hidden. The caller destroys the window.
HWND PlainWindow()
{
    return CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

// The registration steps as the engine makes them; false when a step fails.
bool Register(HWND window, IDARuraruvCallback* callback)
{
    IDARuraruvManager* manager = nullptr;
    if (!DaRuraruvCreateManager(&manager) || !manager)
        return false;
    ULONGLONG version = 0;
    bool registered = false;
    IDARuraruvTarget* target = nullptr;
    // The order matters: a target is asked for only after a version other than 0 has been
    // reported, and a failure at any step skips the block, leaving only the manager to release.
    if (manager->GetVersion(&version) && version != 0 && manager->CreateTarget(window, &target, 1) == S_OK)
    {
        IDARuraruvUnknown* registration = nullptr;
        registered = target->RegisterCallback(0, callback, -1, &registration) == S_OK && registration;
        // Released on its own check, whatever the result was. Letting go of this object does not
        // end the registration: pans still arrive afterwards.
        if (registration)
            registration->Release();
        target->Release();
    }
    manager->Release();
    return registered;
}
} // namespace

TEST(TreeListGestures, FedPansReachTheRegisteredCallbackUntilItsWindowGoes)
{
    CountingCallback callback;
    const HWND window = PlainWindow();
    ASSERT_TRUE(Register(window, &callback));
    // Manager, target and the registration object are released; the registration holds one reference.
    EXPECT_EQ(callback.count, 2);
    EXPECT_TRUE(DaRuraruvFeedPan(window, -12, DARURARUV_PHASE_BEGIN));
    EXPECT_TRUE(DaRuraruvFeedPan(window, 30, DARURARUV_PHASE_MOVE));
    EXPECT_TRUE(DaRuraruvFeedPan(window, 0, DARURARUV_PHASE_END));
    ASSERT_EQ(callback.seen.size(), 3u);
    // Compared with plain numbers, not the constants fed above, so a renumbering of the phases
    // would fail here.
    EXPECT_EQ(callback.seen[0].phase, 0u);
    EXPECT_EQ(callback.seen[0].distance, -12);
    EXPECT_EQ(callback.seen[1].distance, 30);
    EXPECT_EQ(callback.seen[2].phase, 2u);
    // Destroying the window is synchronous, so the registration's reference must be gone on
    // return, without pumping messages: the count falls from 2 to 1.
    DestroyWindow(window);
    EXPECT_EQ(callback.count, 1);
    // The handle is stale by now: the feed reports false, and the list stays at three entries.
    EXPECT_FALSE(DaRuraruvFeedPan(window, 5, DARURARUV_PHASE_MOVE));
    EXPECT_EQ(callback.seen.size(), 3u);
}

TEST(TreeListGestures, RegistrationRefusesBadArguments)
{
    CountingCallback callback;
    IDARuraruvManager* manager = nullptr;
    ASSERT_TRUE(DaRuraruvCreateManager(&manager));
    IDARuraruvTarget* target = nullptr;
    EXPECT_NE(manager->CreateTarget(nullptr, &target, 1), S_OK);
    EXPECT_EQ(target, nullptr);
    const HWND window = PlainWindow();
    // Same window and out pointer as the accepted call below; only the last argument differs, 2
    // instead of 1.
    EXPECT_EQ(manager->CreateTarget(window, &target, 2), E_INVALIDARG);
    ASSERT_EQ(manager->CreateTarget(window, &target, 1), S_OK);
    IDARuraruvUnknown* registration = nullptr;
    // Each refused call has a single wrong argument, here the first, then the callback, so each
    // error code belongs to one cause.
    EXPECT_EQ(target->RegisterCallback(1, &callback, -1, &registration), E_INVALIDARG);
    EXPECT_EQ(target->RegisterCallback(0, nullptr, -1, &registration), E_POINTER);
    // Still 1: a refused registration must not keep a reference to the callback.
    EXPECT_EQ(callback.count, 1);
    target->Release();
    manager->Release();
    // The window still exists here, so false comes from the lack of a registration and not from a
    // dead handle.
    EXPECT_FALSE(DaRuraruvFeedPan(window, 1, DARURARUV_PHASE_MOVE));
    DestroyWindow(window);
}

TEST(TreeListGestures, EngineWindowsRegisterAndLetGoWithTheirWindow)
{
    // The library loaded with the gesture DLL beside it, and its controls register their windows.
    ASSERT_NE(GetModuleHandleA("DARuraruv.dll"), nullptr);
    // Taken before the control is created and compared at the end, so controls that already live
    // elsewhere do not disturb the check.
    const int live = qnlibs::treelist::diagnostics::LiveControlCount();
    treelisttest::CRecordingParent parent;
    CWnd* control = CreateTreeListCtrl(&parent, RECT{0, 0, 50, 50}, nullptr, nullptr, 1, 0, 0, 0);
    CQNTreeListBaseV1_19* tree = dynamic_cast<CQNTreeListBaseV1_19*>(control);
    ASSERT_NE(tree, nullptr);
    // Kept in a local because the control must not be touched after DestroyTreeListCtrl, while the
    // last feed still needs the handle.
    const HWND window = control->m_hWnd;
    ASSERT_NE(window, nullptr);
    RECT mainFrame = {};
    tree->GetLayoutRect(1, &mainFrame);
    EXPECT_EQ(mainFrame.right, 50); // the window's creation stored its client rectangle
    EXPECT_TRUE(DaRuraruvFeedPan(window, 10, DARURARUV_PHASE_MOVE));
    // The factory's reference and the registration's: one more and one less leave two.
    tree->AddRef();
    EXPECT_EQ(tree->Release(), 2u);
    DestroyTreeListCtrl(control);
    EXPECT_FALSE(DaRuraruvFeedPan(window, 10, DARURARUV_PHASE_MOVE));
    EXPECT_EQ(qnlibs::treelist::diagnostics::LiveControlCount(), live);
}
