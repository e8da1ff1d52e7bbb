// What the value-control tests share: skin pictures made in code, a dialog that records what its
// children send and post it, a fader listener that records its calls and answers as told, and the
// real mouse and keyboard driven through SendInput.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "QN_DIB.h"
#include "QN_Fader.h"
#include "QnTestCapture.h"
#include "QnTestDrawingDialog.h"
#include "QnTestPictures.h"
#include "QnTestWindow.h"

namespace valuetest
{
using qntest::FillPicture;
using qntest::MakePicture;
COLORREF PixelOf(const CQN_DIB& picture, int x, int y);

struct Message
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A drawing dialog (plain unless flags say otherwise) that records the scroll messages, keys and
// the messages from WM_APP and 0x9000 on that reach it.
class RecordingParent : public qntest::DrawingDialog
{
  public:
    explicit RecordingParent(DWORD dialogFlags = 0, int width = 320, int height = 200,
                             DWORD style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN)
        : qntest::DrawingDialog(dialogFlags, width, height, style)
    {
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    std::vector<Message> Of(UINT message) const;
    // The scroll messages (either kind) in order.
    std::vector<Message> Scrolls() const;
    void Clear() { received.clear(); }

    std::vector<Message> received;
    std::function<void(const Message&)> onMessage;
};

// Records every listener call as a line ("valueChanged 50 h") and answers the three questions as
// set.
class RecordingListener : public CQN_FaderListener
{
  public:
    void qnfValueChanged(CQN_Sender* sender, long value, bool horizontal) override;
    void qnfRButtonUp(CQN_Sender* sender, unsigned id, long value) override;
    void qnfRButtonDown(CQN_Sender* sender, unsigned id, long value) override;
    void qnfKeyDown(CQN_Sender* sender, unsigned key, unsigned repeat, unsigned flags) override;
    void qnfKeyUp(CQN_Sender* sender, unsigned key, unsigned repeat, unsigned flags) override;
    void qnfLButtonNotify(CQN_Sender* sender, unsigned code, unsigned id) override;
    bool qnfPaintWithoutAlpha(CQN_Sender* sender, CDC* dc, CRect& area) override;
    bool qnfPageRequest(CQN_Sender* sender, long step) override;
    void qnfPaged(CQN_Sender* sender, long step) override;
    bool qnfMouseWheel(CQN_Sender* sender, unsigned short delta, CPoint* cursor) override;

    std::vector<std::string> calls;
    std::vector<long> values; // of qnfValueChanged
    void* lastSender = nullptr;
    bool paints = false;
    bool allowsPages = true;
    bool consumesWheel = false;
    std::function<void()> during; // runs inside every call

  private:
    void Record(CQN_Sender* sender, std::string call);
};

// A fader window on parent, initialised (Init with flags, range 0..maximum) and told so.
bool MakeFader(CQN_Fader& fader, CWnd* parent, const CRect& rect, DWORD flags, long maximum, long defaultValue,
               long value, UINT id = 1001);

// The skin of most tests: a horizontal fader of 200 x 20 over a background picture of one colour
// with thumbs of 20 x 16: normal, at the default, flashing (cut side by side) and disabled.
struct Skin
{
    static constexpr COLORREF kBackground = RGB(30, 60, 90);
    static constexpr COLORREF kThumb = RGB(200, 40, 40);
    static constexpr COLORREF kDefaultThumb = RGB(40, 200, 40);
    static constexpr COLORREF kFlashThumb = RGB(240, 240, 60);
    static constexpr COLORREF kDisabledThumb = RGB(120, 120, 120);
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 20;
    static constexpr int kThumbWidth = 20;
    static constexpr int kThumbHeight = 16;

    Skin();
    // Init with these pictures (and picture 5); vertical faders get a background turned upright.
    void Apply(CQN_Fader& fader, CWnd* parent, DWORD flags, long maximum, long defaultValue, long value,
               bool withDisabled = true, UINT id = 1001);

    CQN_DIB background;
    CQN_DIB uprightBackground;
    CQN_DIB thumbs;        // three across
    CQN_DIB uprightThumbs; // three down
    CQN_DIB disabled;      // a magenta frame round the grey
    CQN_DIB uprightDisabled;
};

// The fader's client area as its paint path draws it.
qntest::Image32 Render(CQN_Fader& fader);
using qntest::Px;

// Pumps the thread's messages through the layer's pump (pre-translation, so dialogs see their keys)
// until done() holds or the time is up; answers done()'s last value.
bool PumpLayerUntil(const std::function<bool()>& done, DWORD timeoutMs = 2000);

// Mouse messages sent straight to a window (client coordinates).
void Press(CWnd& window, POINT point, UINT flags = MK_LBUTTON);
void Move(CWnd& window, POINT point, UINT flags = MK_LBUTTON);
void Release(CWnd& window, POINT point, UINT flags = 0);

// The real input devices. Points are in the client coordinates of window.
void MouseTo(HWND window, POINT point);
void MouseButton(bool down, bool right = false);
void Key(WORD key, bool down);
// Brings window to the front and gives it the focus, for real input.
void Activate(HWND window);
} // namespace valuetest
