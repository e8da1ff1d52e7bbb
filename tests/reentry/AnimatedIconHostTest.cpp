// A control with an animated icon asks where the icon goes through a virtual that a host's class may
// override, and whose base version asks the control's listeners. A host that deletes the control
// there, while the icon draws or its rectangle is repainted, must find nothing of the control or its
// icon touched afterwards: what the host frees is held with the pattern (HeldFrees), and a read
// through it faults.
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "Faults.h"
#include "HeldFrees.h"
#include "QNAnimatedIconControl.h"
#include "QNAnimatedIconControlListener.h"
#include "QN_DIB.h"
#include "ReentryRows.h"

namespace
{
// A host's control with an icon: its rectangle answer deletes the control when asked to, and
// otherwise leaves it to the base (the listeners).
class HostIconControl : public CQNAnimatedIconControl
{
  public:
    explicit HostIconControl(bool& deleted) : m_deleted(deleted) {}
    ~HostIconControl() override { m_deleted = true; }

    bool deleteInRect = false;

    int GetAnimatedIconRect(RECT* rect) override
    {
        if (deleteInRect)
        {
            delete this;
            return 0;
        }
        return CQNAnimatedIconControl::GetAnimatedIconRect(rect);
    }

  private:
    bool& m_deleted;
};

// A listener that deletes the control when asked for the icon's rectangle.
struct DeletingListener : CQNAnimatedIconControlListener
{
    CQNAnimatedIconControl* doomed = nullptr;
    int qnaiclGetIconRect(CQN_Sender*, RECT*) override
    {
        CQNAnimatedIconControl* control = doomed;
        doomed = nullptr;
        delete control;
        return 0;
    }
};

// Runs work inside a message of a window of the thread, as the drawing and the timer run: a fault
// there is counted, not the end of the program.
void InsideAMessage(const std::function<void()>& work)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_APP)
        {
            (*reinterpret_cast<const std::function<void()>*>(lParam))();
            return 0;
        }
        return ::DefWindowProcA(window, message, wParam, lParam);
    };
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "QnReentryIconHost";
    ::RegisterClassA(&windowClass);
    const HWND window = ::CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                          windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    ::SendMessageA(window, WM_APP, 0, reinterpret_cast<LPARAM>(&work));
    ::DestroyWindow(window);
}

struct IconCase
{
    const char* name;
    bool byListener; // the base's listener deletes the control, else the host's override does
    bool draws;      // the icon draws, else the control repaints the icon's rectangle
};

const IconCase kIconCases[] = {
    {"TheOverrideDeletesWhileTheIconDraws", false, true},
    {"TheListenerDeletesWhileTheIconDraws", true, true},
    {"TheOverrideDeletesWhileTheRectangleIsRepainted", false, false},
    {"TheListenerDeletesWhileTheRectangleIsRepainted", true, false},
};
} // namespace

TEST(AnimatedIconHost, AControlTheHostDeletesWhereItsIconAsksWhereItGoesIsTouchedNoMore)
{
    CQN_DIB strip = reentry::Bands(48, 16, 8);
    const RECT wholeStrip{0, 0, 48, 16};
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap target;
    ASSERT_TRUE(target.CreateBitmap(64, 32, 1, 32, nullptr));
    CBitmap* previous = dc.SelectObject(&target);
    for (const IconCase& c : kIconCases)
    {
        SCOPED_TRACE(c.name);
        bool deleted = false;
        auto* control = new HostIconControl(deleted);
        ASSERT_EQ(control->SetIconDIB(&strip, &wholeStrip, 2, QNICON_FLG_DRAW_TRANSPARENT), 1);
        DeletingListener listener;
        if (c.byListener)
        {
            listener.doomed = control;
            control->registerListener(&listener, 0);
        }
        else
            control->deleteInRect = true;
        LONG faults = 0;
        std::string where;
        {
            const reentry::HeldFrees held;
            const reentry::FaultCount counted;
            InsideAMessage([&] {
                if (c.draws)
                    control->DrawAnimatedIcon(&dc);
                else
                    static_cast<void>(control->InvalidateAnimatedIconRect());
            });
            faults = counted.Faults();
            where = faults ? std::string(counted.FirstAt()) + ":\n" + counted.FirstStack() : "";
        }
        EXPECT_TRUE(deleted) << "the host was not asked where the icon goes";
        EXPECT_EQ(faults, 0) << "a read of the deleted control or icon, the first at " << where;
        // Fails the test for every block of the deleted control written after it went.
        EXPECT_GT(reentry::HeldFrees::Release(), 0u) << "the deleted control's blocks were not held";
    }
    dc.SelectObject(previous);
}
