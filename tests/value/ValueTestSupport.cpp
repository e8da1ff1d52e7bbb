/*
 * Gives the value-control tests their fixtures and input. The recording parent and listener log
 * each call they record before running the test's hook, so the hook finds its own event already in
 * the log. The skin draws its pictures once and hands pointers to them to every fader it sets up.
 * Input comes in two forms: messages sent straight to a window, and real device input, which goes
 * through the system and so needs the window activated and the cursor placed first.
 */
#include <windows.h>

#include <afxwin.h>

#include "ValueTestSupport.h"

#include <algorithm>

namespace valuetest
{
// Reads the pixel's bytes in the DIB order blue, green, red. The picture must have 24 or 32 bits
// per pixel, and x and y must lie inside it: at 24 bits, x = 3 starts at byte 9.
COLORREF PixelOf(const CQN_DIB& picture, int x, int y)
{
    const BYTE* p = picture.GetLinePtr(y) + x * (picture.GetBitsPerPixel() / 8);
    return RGB(p[2], p[1], p[0]);
}

// ---------------------------------------------------------------------------------------------

LRESULT RecordingParent::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_APP is 0x8000, so registered messages, which start at 0xC000, are recorded too.
    if (message == WM_HSCROLL || message == WM_VSCROLL || message == WM_KEYDOWN || message == WM_KEYUP ||
        message >= WM_APP || (message >= 0x9000 && message < 0xA000))
    {
        // The hook gets this local copy, not the element in the list: it may clear the list or
        // cause nested messages that make the vector reallocate.
        const Message m{message, wParam, lParam};
        received.push_back(m);
        if (onMessage)
            onMessage(m);
    }
    // Recording does not consume the message; the dialog still handles it and supplies the result.
    return qntest::DrawingDialog::WindowProc(message, wParam, lParam);
}

std::vector<Message> RecordingParent::Of(UINT message) const
{
    std::vector<Message> found;
    for (const Message& m : received)
        if (m.message == message)
            found.push_back(m);
    return found;
}

std::vector<Message> RecordingParent::Scrolls() const
{
    std::vector<Message> found;
    for (const Message& m : received)
        if (m.message == WM_HSCROLL || m.message == WM_VSCROLL)
            found.push_back(m);
    return found;
}

// ---------------------------------------------------------------------------------------------

void RecordingListener::Record(CQN_Sender* sender, std::string call)
{
    // Keeps the address inside the sender object for comparison, or null if no sender came.
    lastSender = sender ? sender->m_pSender : nullptr;
    calls.push_back(std::move(call));
    // Runs before the calling method returns its answer, so a hook that changes paints,
    // allowsPages or consumesWheel decides the very call it runs in.
    if (during)
        during();
}

void RecordingListener::qnfValueChanged(CQN_Sender* sender, long value, bool horizontal)
{
    // Stored ahead of Record, so the hook sees the new value in both lists.
    values.push_back(value);
    Record(sender, "valueChanged " + std::to_string(value) + (horizontal ? " h" : " v"));
}

void RecordingListener::qnfRButtonUp(CQN_Sender* sender, unsigned id, long value)
{
    Record(sender, "rButtonUp " + std::to_string(id) + " " + std::to_string(value));
}

void RecordingListener::qnfRButtonDown(CQN_Sender* sender, unsigned id, long value)
{
    Record(sender, "rButtonDown " + std::to_string(id) + " " + std::to_string(value));
}

void RecordingListener::qnfKeyDown(CQN_Sender* sender, unsigned key, unsigned repeat, unsigned flags)
{
    Record(sender, "keyDown " + std::to_string(key) + " " + std::to_string(repeat) + " " + std::to_string(flags));
}

void RecordingListener::qnfKeyUp(CQN_Sender* sender, unsigned key, unsigned repeat, unsigned flags)
{
    Record(sender, "keyUp " + std::to_string(key) + " " + std::to_string(repeat) + " " + std::to_string(flags));
}

void RecordingListener::qnfLButtonNotify(CQN_Sender* sender, unsigned code, unsigned id)
{
    Record(sender, "lButton " + std::to_string(code) + " " + std::to_string(id));
}

bool RecordingListener::qnfPaintWithoutAlpha(CQN_Sender* sender, CDC*, CRect&)
{
    Record(sender, "paint");
    return paints;
}

bool RecordingListener::qnfPageRequest(CQN_Sender* sender, long step)
{
    Record(sender, "pageRequest " + std::to_string(step));
    return allowsPages;
}

void RecordingListener::qnfPaged(CQN_Sender* sender, long step)
{
    Record(sender, "paged " + std::to_string(step));
}

bool RecordingListener::qnfMouseWheel(CQN_Sender* sender, unsigned short delta, CPoint*)
{
    // The delta is unsigned, so a backward notch of -120 held in 16 bits is logged as "wheel
    // 65416".
    Record(sender, "wheel " + std::to_string(delta));
    return consumesWheel;
}

// ---------------------------------------------------------------------------------------------

bool MakeFader(CQN_Fader& fader, CWnd* parent, const CRect& rect, DWORD flags, long maximum, long defaultValue,
               long value, UINT id)
{
    // Init needs the window, so a failed Create returns before it. The id serves as both the
    // window's and the fader's own.
    if (!fader.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, rect, parent, id))
        return false;
    fader.Init(static_cast<int>(id), maximum, defaultValue, value, parent, flags, 0, 1);
    return true;
}

Skin::Skin()
{
    MakePicture(background, kWidth, kHeight, kBackground);
    MakePicture(uprightBackground, kHeight, kWidth, kBackground);
    // The whole strip gets the normal colour first, then the second and third cells are painted
    // over: x 0 to 19 normal, 20 to 39 default, 40 to 59 flashing. The upright strip stacks the
    // same cells by y.
    MakePicture(thumbs, 3 * kThumbWidth, kThumbHeight, kThumb);
    FillPicture(thumbs, RECT{kThumbWidth, 0, 2 * kThumbWidth, kThumbHeight}, kDefaultThumb);
    FillPicture(thumbs, RECT{2 * kThumbWidth, 0, 3 * kThumbWidth, kThumbHeight}, kFlashThumb);
    MakePicture(uprightThumbs, kThumbHeight, 3 * kThumbWidth, kThumb);
    FillPicture(uprightThumbs, RECT{0, kThumbWidth, kThumbHeight, 2 * kThumbWidth}, kDefaultThumb);
    FillPicture(uprightThumbs, RECT{0, 2 * kThumbWidth, kThumbHeight, 3 * kThumbWidth}, kFlashThumb);
    MakePicture(disabled, kThumbWidth, kThumbHeight, RGB(255, 0, 255));
    // Leaves a frame 2 pixels wide, so the grey part of the 20 x 16 picture is 16 x 12.
    FillPicture(disabled, RECT{2, 2, kThumbWidth - 2, kThumbHeight - 2}, kDisabledThumb);
    MakePicture(uprightDisabled, kThumbHeight, kThumbWidth, RGB(255, 0, 255));
    FillPicture(uprightDisabled, RECT{2, 2, kThumbHeight - 2, kThumbWidth - 2}, kDisabledThumb);
}

void Skin::Apply(CQN_Fader& fader, CWnd* parent, DWORD flags, long maximum, long defaultValue, long value,
                 bool withDisabled, UINT id)
{
    const bool horizontal = (flags & QNF_HORIZONTAL) != 0;
    const CRect area = horizontal ? CRect(10, 10, 10 + kWidth, 10 + kHeight) : CRect(10, 10, 10 + kHeight, 10 + kWidth);
    // On failure this returns from Apply only, leaving the fader without Init; the calling test
    // goes on unless it checks for a fatal failure.
    ASSERT_TRUE(fader.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, area, parent, id));
    const CSize thumb = horizontal ? CSize(kThumbWidth, kThumbHeight) : CSize(kThumbHeight, kThumbWidth);
    // The background is placed in client coordinates, hence the area's size moved to the origin:
    // 200 x 20, or 20 x 200 upright.
    fader.Init(static_cast<int>(id), maximum, defaultValue, value, parent, horizontal ? &background : &uprightBackground,
               horizontal ? &thumbs : &uprightThumbs, flags, CRect(CPoint(0, 0), area.Size()), thumb, 0, 1);
    if (withDisabled)
    {
        CQN_DIB& picture = horizontal ? disabled : uprightDisabled;
        CRect whole(0, 0, picture.GetWidth(), picture.GetHeight());
        fader.SetDIB(5, &picture, &whole);
    }
}

qntest::Image32 Render(CQN_Fader& fader)
{
    return qntest::RenderClient(fader.m_hWnd, 0x00FF00FF);
}

// ---------------------------------------------------------------------------------------------

bool PumpLayerUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    const DWORD start = ::GetTickCount();
    while (!done())
    {
        MSG msg;
        // Only peeks, so that AfxPumpMessage takes the message out itself and can pre-translate
        // it. A WM_QUIT seen here stays in the queue for the outer loop.
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE))
        {
            if (msg.message == WM_QUIT || !AfxPumpMessage())
                return done();
            // Checked after each message, so nothing further is dispatched once the condition
            // holds.
            if (done())
                return true;
        }
        // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
        // The wait below ends after 10 ms at the latest, so done() is polled even when no message
        // comes.
        if (::GetTickCount() - start > timeoutMs)
            return done();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

void Press(CWnd& window, POINT point, UINT flags)
{
    // Returns once the window has handled the message; the real cursor and button state do not
    // change. Negative coordinates survive the 16-bit packing, as a drag outside the window needs.
    window.SendMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(point.x, point.y));
}

void Move(CWnd& window, POINT point, UINT flags)
{
    window.SendMessage(WM_MOUSEMOVE, flags, MAKELPARAM(point.x, point.y));
}

void Release(CWnd& window, POINT point, UINT flags)
{
    window.SendMessage(WM_LBUTTONUP, flags, MAKELPARAM(point.x, point.y));
}

void MouseTo(HWND window, POINT point)
{
    ::ClientToScreen(window, &point);
    ::SetCursorPos(point.x, point.y);
    const int w = ::GetSystemMetrics(SM_CXSCREEN), h = ::GetSystemMetrics(SM_CYSCREEN);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // Absolute moves span the primary screen in 65536 steps. The extra 1 keeps scaling back from
    // landing a pixel short: at width 1920, x = 100 gives 3413, which truncates to 99, while 3414
    // gives 100.
    input.mi.dx = MulDiv(point.x, 65536, w) + 1;
    input.mi.dy = MulDiv(point.y, 65536, h) + 1;
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof(input));
    qntest::PumpMessages(0);
}

// Acts wherever the cursor is, so call MouseTo first. Pair each press with a release, or the
// button stays down for whatever runs next.
void MouseButton(bool down, bool right)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = right ? (down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP)
                             : (down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
    ::SendInput(1, &input, sizeof(input));
    qntest::PumpMessages(0);
}

// The key goes to the window that has the focus and stays down until the matching call with down
// false.
void Key(WORD key, bool down)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    ::SendInput(1, &input, sizeof(input));
    qntest::PumpMessages(0);
}

void Activate(HWND window)
{
    ::SetForegroundWindow(window);
    ::SetActiveWindow(window);
    ::BringWindowToTop(window);
    qntest::PumpMessages(20);
}
} // namespace valuetest
