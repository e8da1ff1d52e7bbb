// What the knob tests share: skin pictures made in code, a dialog that records the knob messages
// sent and posted to it, a knob listener that records its calls, and mouse messages at client points.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "QN_DIB.h"
#include "QN_Knob.h"
#include "QnTestCapture.h"
#include "QnTestDrawingDialog.h"
#include "ValueTestSupport.h"

namespace knobtest
{
// Pictures made in code, as the other value-control tests make them.
using valuetest::FillPicture;
using valuetest::MakePicture;
using valuetest::Px;

// A QNWM_KNOB_MOVED that reached the parent, and whether it was sent (not taken from the queue).
struct Moved
{
    UINT id;
    long position;
    bool sent;

    friend bool operator==(const Moved& a, const Moved& b)
    {
        return a.id == b.id && a.position == b.position && a.sent == b.sent;
    }
};
void PrintTo(const Moved& moved, std::ostream* out);

// A drawing dialog (plain unless flags say otherwise) that records the knob messages it receives,
// telling posted ones (seen leaving the thread's queue) from sent ones.
class KnobParent : public qntest::DrawingDialog
{
  public:
    explicit KnobParent(DWORD dialogFlags = 0, int width = 320, int height = 200,
                             DWORD style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    ~KnobParent() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // What arrived so far and what the pending posts bring; the record starts again afterwards.
    std::vector<Moved> Take();

    std::vector<Moved> moved;
    std::function<void(const Moved&)> onMoved;
    int queued = 0; // knob messages taken from the queue and not yet handled

  private:
    static LRESULT CALLBACK QueueHook(int code, WPARAM wParam, LPARAM lParam);
    HHOOK m_hook;
};

// Records every listener call as a line ("positionChanged 1001 55", "lButtonDown 1001").
class KnobRecorder : public CQN_KnobListener
{
  public:
    void qnkPositionChanged(CQN_Sender* sender, unsigned id, double position) override;
    void qnkRButtonDown(CQN_Sender* sender, unsigned id) override;
    void qnkRButtonUp(CQN_Sender* sender, unsigned id) override;
    void qnkLButtonDown(CQN_Sender* sender, unsigned id) override;
    void qnkLButtonUp(CQN_Sender* sender, unsigned id) override;

    std::vector<std::string> calls;
    void* lastSender = nullptr;
    std::function<void()> during; // runs inside every call

  private:
    void Record(CQN_Sender* sender, std::string call);
};

// A knob window on parent at rect, initialised with a background colour and told so (the parent is
// its notify window).
bool MakeKnob(CQN_Knob& knob, CWnd* parent, const CRect& rect, DWORD flags, long range, long defaultPosition,
              long position, UINT id = 1001, COLORREF background = RGB(20, 30, 40));

// The knob's client area as its paint path draws it.
qntest::Image32 Render(CQN_Knob& knob);

// Mouse messages sent straight to a window (client coordinates).
void Press(CWnd& window, POINT point, UINT flags = MK_LBUTTON);
void Move(CWnd& window, POINT point, UINT flags = MK_LBUTTON);
void Release(CWnd& window, POINT point, UINT flags = 0);
void DoubleClick(CWnd& window, POINT point);

// A key of the real keyboard, held down for the object's life.
class HeldKey
{
  public:
    explicit HeldKey(WORD key);
    ~HeldKey();
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;

  private:
    WORD m_key;
};
} // namespace knobtest
