// The fader's drag step: one move of a 300 x 40 skinned fader during a drag, with its repaint and the
// dispatch of the scroll message it posts, beside the platform's trackbar (msctls_trackbar32) of the
// same size doing the same (moved one step by the mouse, repainted, its parent told); and the same
// fader step among 63 other faders on one window, whose paint cost must not grow with them.
#include <windows.h>

#include <afxwin.h>

#include <commctrl.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchRunner.h"
#include "QN_DIB.h"
#include "QN_Fader.h"

using namespace qnbench;

namespace
{
constexpr int kFaderWidth = 300, kFaderHeight = 40, kThumbWidth = 20, kThumbHeight = 30;
constexpr int kPressX = 150; // the thumb's centre at value 50 (travel 10..290)
// Both x values lie inside the 10..290 travel and on either side of kPressX. With 100 units over
// 280 pixels, 200 falls near value 68 and 120 near 39, so a step moves the thumb whichever of the
// two comes first after a press.
const int kSteps[2] = {200, 120};

// A top-level window that counts the scroll messages its children send or post it.
class CScrollHost
{
  public:
    // The window class is registered once per process and shared by the hosts created later, hence
    // the static flag. WS_VISIBLE matters because a hidden window gets no paint to measure, and
    // WS_CLIPCHILDREN keeps the host's own painting out of the areas its children cover.
    CScrollHost(int width, int height)
    {
        static bool registered = false;
        if (!registered)
        {
            WNDCLASSA wc = {};
            wc.lpfnWndProc = Proc;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = "QnBenchScrollHost";
            RegisterClassA(&wc);
            registered = true;
        }
        m_hwnd = CreateWindowExA(0, "QnBenchScrollHost", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, width,
                                 height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        // The window gets the address of the counter, not of the object. Messages handled during
        // creation arrive before this line and find zero there, so Proc may use the pointer for
        // scroll messages but not for the early ones.
        SetWindowLongPtrA(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&m_scrolls));
    }
    ~CScrollHost()
    {
        if (IsWindow(m_hwnd))
            DestroyWindow(m_hwnd);
    }
    // A copy would leave the window counting into the first object's m_scrolls and would give two
    // destructors the same handle.
    CScrollHost(const CScrollHost&) = delete;
    CScrollHost& operator=(const CScrollHost&) = delete;

    HWND hwnd() const { return m_hwnd; }
    CWnd* wnd() const { return CWnd::FromHandle(m_hwnd); }
    long scrolls() const { return m_scrolls; }
    // Dispatches what was posted to the window (the fader's scroll messages).
    void Dispatch()
    {
        MSG msg;
        // PeekMessage does not wait, so the loop ends once the queue holds nothing for this
        // window. Its filter also lets through messages of child windows, which is how pending
        // paints of the faders get handled here.
        while (PeekMessageA(&msg, m_hwnd, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }

  private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Sent and posted scroll messages both arrive here, so one counter serves the fader and
        // the trackbar alike. They still go on to DefWindowProcA afterwards.
        if (message == WM_HSCROLL || message == WM_VSCROLL)
            ++*reinterpret_cast<long*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }

    HWND m_hwnd = nullptr;
    long m_scrolls = 0;
};

// A skinned fader of 300 x 40 on a host, alone or among 63 others.
struct SFaderRig
{
    // The larger host is sized for a grid of 4 columns and 16 rows. Fader 63 sits in column 3, row
    // 15, at x = 10 + 3 * 302 = 916 and y = 10 + 15 * 41 = 625, so it ends at 1216 x 665, inside
    // 1220 x 680. More than 63 others would need a taller window.
    explicit SFaderRig(int others) : host(others ? 1220 : kFaderWidth + 20, others ? 680 : kFaderHeight + 20)
    {
        background.Create(kFaderWidth, kFaderHeight, 24, 0);
        thumbs.Create(3 * kThumbWidth, kThumbHeight, 24, 0);
        Fill(background, RGB(40, 44, 52));
        Fill(thumbs, RGB(200, 204, 212));
        faders.resize(size_t(others) + 1);
        for (size_t i = 0; i < faders.size(); ++i)
        {
            faders[i] = std::make_unique<CQN_Fader>();
            const int x = 10 + int(i % 4) * (kFaderWidth + 2), y = 10 + int(i / 4) * (kFaderHeight + 1);
            faders[i]->Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(x, y, x + kFaderWidth, y + kFaderHeight),
                              host.wnd(), UINT(100 + i));
            faders[i]->Init(int(100 + i), 100, 0, 50, host.wnd(), &background, &thumbs, QNF_HORIZONTAL,
                            CRect(0, 0, kFaderWidth, kFaderHeight), CSize(kThumbWidth, kThumbHeight), 0, 1);
        }
        // UpdateWindow paints the host alone; the faders' first paints are picked up by Dispatch.
        // Both happen here so that they do not fall into a measured step.
        UpdateWindow(host.hwnd());
        host.Dispatch();
    }

    // Works for 24-bit pictures only: a pixel is three bytes, stored blue, green, red. Asking for
    // the line pointer per row leaves any row padding untouched.
    static void Fill(CQN_DIB& picture, COLORREF color)
    {
        for (int y = 0; y < picture.GetHeight(); ++y)
            for (int x = 0; x < picture.GetWidth(); ++x)
            {
                BYTE* p = picture.GetLinePtr(y) + x * 3;
                p[0] = GetBValue(color);
                p[1] = GetGValue(color);
                p[2] = GetRValue(color);
            }
    }

    // The list holds at least one fader, since it is resized to others + 1. Among 63 others the
    // dragged one is index 63, the last of the grid.
    CQN_Fader& Dragged() { return *faders.back(); }

    // Outside the time: the drag runs (another row's capture may have ended it).
    void Grab()
    {
        if (Dragged().IsUserDragging())
            return;
        // The thumb returns to the middle first, so that the press at kPressX lands on its centre.
        // After earlier steps it may stand elsewhere, and the press would then miss it.
        Dragged().SetThumbPos(50, 0, 1);
        Dragged().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kPressX, kFaderHeight / 2));
        lastX = kPressX;
    }

    void Step()
    {
        const int x = kSteps[step++ % 2];
        // Sending calls the fader's window procedure directly, so the move is handled before the
        // call returns. UpdateWindow then forces the pending repaint at once, and Dispatch
        // delivers the posted scroll message, so that scrolls() is up to date when the step ends.
        Dragged().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, kFaderHeight / 2));
        UpdateWindow(Dragged().m_hWnd);
        host.Dispatch();
        lastX = x;
    }

    // Members are destroyed in reverse order: the faders go first, then the pictures whose
    // addresses they were given in Init, and the host window last. Keep this order.
    CScrollHost host;
    CQN_DIB background, thumbs;
    std::vector<std::unique_ptr<CQN_Fader>> faders;
    int step = 0;
    int lastX = kPressX;
};

// The platform's trackbar of the same size, dragged the same way.
struct STrackbarRig
{
    STrackbarRig() : host(kFaderWidth + 20, kFaderHeight + 20)
    {
        // The trackbar's class must be registered by the common controls library before
        // CreateWindowExA can find it.
        INITCOMMONCONTROLSEX init = {sizeof(init), ICC_BAR_CLASSES};
        InitCommonControlsEx(&init);
        trackbar = CreateWindowExA(0, TRACKBAR_CLASSA, "", WS_CHILD | WS_VISIBLE | TBS_HORZ, 10, 10, kFaderWidth,
                                   kFaderHeight, host.hwnd(), nullptr, GetModuleHandleA(nullptr), nullptr);
        SendMessageA(trackbar, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
        UpdateWindow(host.hwnd());
    }

    void Grab()
    {
        // A pressed trackbar holds the mouse capture, so owning it means the drag still runs. A
        // press in another window of this thread takes the capture away, and the drag must then be
        // started again.
        if (GetCapture() == trackbar)
            return;
        SendMessageA(trackbar, TBM_SETPOS, TRUE, 50);
        RECT thumb = {0, 0, 0, 0};
        // The control chooses its own thumb size and channel, so the press point is asked for
        // rather than computed. The y found here is reused by the later moves.
        SendMessageA(trackbar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
        const int x = (thumb.left + thumb.right) / 2, y = (thumb.top + thumb.bottom) / 2;
        SendMessageA(trackbar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        grabY = y;
    }

    void Step()
    {
        const int x = kSteps[step++ % 2];
        SendMessageA(trackbar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, grabY));
        UpdateWindow(trackbar);
        host.Dispatch();
    }

    long Position() const { return long(SendMessageA(trackbar, TBM_GETPOS, 0, 0)); }

    CScrollHost host;
    HWND trackbar = nullptr;
    int step = 0;
    int grabY = kFaderHeight / 2;
};

void AddFaderRows(CBenchRunner& runner)
{
    auto alone = std::make_shared<SFaderRig>(0);
    auto trackbar = std::make_shared<STrackbarRig>();
    auto crowded = std::make_shared<SFaderRig>(63);
    // A child window cannot be created without its parent, so testing the trackbar also covers its
    // host.
    if (!alone->host.hwnd() || !trackbar->trackbar || !crowded->host.hwnd())
    {
        runner.Fail("cannot make the faders' windows or the trackbar");
        return;
    }
    // Both moved and told their parents: the fader through a posted message, the trackbar by sending.
    auto moved = [](SFaderRig& rig, long before, long scrollsBefore) {
        return rig.Dragged().getValue() != before && rig.host.scrolls() > scrollsBefore;
    };

    // These hold the value and the count from just before the latest step. The timed function
    // writes them and Check reads them later, so they are shared between the lambdas, as the rigs
    // are, and outlive this function.
    auto faderValue = std::make_shared<long>(0);
    auto faderScrolls = std::make_shared<long>(0);
    auto trackPosition = std::make_shared<long>(0);
    auto trackScrolls = std::make_shared<long>(0);
    runner.Row("Fader drag step of a 300 x 40 skinned fader: move, repaint, notify", Latency("us/step", 1e6))
        .Library("CQN_Fader",
                 [alone, faderValue, faderScrolls] {
                     *faderValue = alone->Dragged().getValue();
                     *faderScrolls = alone->host.scrolls();
                     alone->Step();
                 })
        .Prepare([alone] { alone->Grab(); })
        .Alternative(
            "msctls_trackbar32",
            [trackbar, trackPosition, trackScrolls] {
                *trackPosition = trackbar->Position();
                *trackScrolls = trackbar->host.scrolls();
                trackbar->Step();
            },
            0.5)
        .Prepare([trackbar] { trackbar->Grab(); })
        .Check([alone, trackbar, faderValue, faderScrolls, trackPosition, trackScrolls, moved](std::string&) -> std::string {
            if (!moved(*alone, *faderValue, *faderScrolls))
                return "the fader's step changed nothing or told nobody";
            if (trackbar->Position() == *trackPosition || trackbar->host.scrolls() <= *trackScrolls)
                return "the trackbar's step changed nothing or told nobody";
            return "";
        })
        .Summary(FrameShareSummary("one step"));

    auto crowdedValue = std::make_shared<long>(0);
    auto crowdedScrolls = std::make_shared<long>(0);
    // The rig that stands alone serves both rows. Pressing in one window ends the drag in the
    // other, so each side has its own Prepare with Grab, which does nothing while its drag still
    // runs.
    runner.Row("Fader drag step among 64 faders on one window", Latency("us/step", 1e6))
        .Library("CQN_Fader among 64",
                 [crowded, crowdedValue, crowdedScrolls] {
                     *crowdedValue = crowded->Dragged().getValue();
                     *crowdedScrolls = crowded->host.scrolls();
                     crowded->Step();
                 })
        .Prepare([crowded] { crowded->Grab(); })
        .Alternative(
            "the same fader alone on its window",
            [alone] { alone->Step(); }, 0.8)
        .Prepare([alone] { alone->Grab(); })
        .Check([crowded, crowdedValue, crowdedScrolls, moved](std::string&) -> std::string {
            // Only the crowded fader is checked here; the lone one records no values in this row.
            // An empty text means success.
            return moved(*crowded, *crowdedValue, *crowdedScrolls) ? "" : "the crowded fader's step changed nothing";
        });
}
} // namespace

QN_BENCH_GROUP(68, "fader", AddFaderRows);
