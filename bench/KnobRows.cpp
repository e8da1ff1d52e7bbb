// The knob's drag step: one move of a rotary drag of a 64 x 64 knob with its repaint and the message
// it posts, drawn by the rotated-picture drawer (a background, an indicator pie and a turned 48 x 48
// cap) beside the film strip a skin designer would pre-render instead (64 frames), and the needle
// drawer for scale.
#include <windows.h>

#include <afxwin.h>

#include <cmath>
#include <memory>
#include <string>

#include "BenchRunner.h"
#include "QN_DIB.h"
#include "QN_Knob.h"

using namespace qnbench;

namespace
{
constexpr int kSide = 64, kCap = 48, kFrames = 8; // 8 x 8 frames
// Two points of the dial a drag swings between: upper left and upper right (about 35 and 65 of 100).
const POINT kSwing[2] = {{10, 10}, {54, 10}};

void Put(CQN_DIB& picture, int x, int y, COLORREF color, BYTE alpha = 255)
{
    BYTE* p = picture.GetLinePtr(y) + x * picture.GetBitsPerPixel() / 8;
    p[0] = GetBValue(color);
    p[1] = GetGValue(color);
    p[2] = GetRValue(color);
    if (picture.GetBitsPerPixel() == 32)
        p[3] = alpha;
}

double Distance(int x, int y, int side)
{
    const double dx = x + 0.5 - side / 2.0, dy = y + 0.5 - side / 2.0;
    return std::sqrt(dx * dx + dy * dy);
}

// A face with a lit ring (or none) at (left, top).
void Face(CQN_DIB& picture, int left, int top, COLORREF ring)
{
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
        {
            const double d = Distance(x, y, kSide);
            Put(picture, left + x, top + y, d > 31 ? RGB(30, 34, 40) : d > 22 && d < 27 ? ring : RGB(60, 64, 72));
        }
}

// A top-level window that counts the knob messages its children post it.
class CKnobHost
{
  public:
    CKnobHost()
    {
        static bool registered = false;
        if (!registered)
        {
            WNDCLASSA wc = {};
            wc.lpfnWndProc = Proc;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = "QnBenchKnobHost";
            RegisterClassA(&wc);
            registered = true;
        }
        m_hwnd = CreateWindowExA(0, "QnBenchKnobHost", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kSide + 20,
                                 kSide + 20, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        SetWindowLongPtrA(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&m_moves));
    }
    ~CKnobHost()
    {
        if (IsWindow(m_hwnd))
            DestroyWindow(m_hwnd);
    }
    CKnobHost(const CKnobHost&) = delete;
    CKnobHost& operator=(const CKnobHost&) = delete;

    HWND hwnd() const { return m_hwnd; }
    CWnd* wnd() const { return CWnd::FromHandle(m_hwnd); }
    long moves() const { return m_moves; }
    void Dispatch()
    {
        MSG msg;
        while (PeekMessageA(&msg, m_hwnd, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }

  private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == QNWM_KNOB_MOVED)
            ++*reinterpret_cast<long*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }

    HWND m_hwnd = nullptr;
    long m_moves = 0;
};

// One rotary knob of a drawer on its own host.
struct SKnobRig
{
    explicit SKnobRig(DWORD drawer)
    {
        tagsQNKInitProperties record;
        record.options = QNK_OPT_CREATE | QNK_OPT_INIT;
        record.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
        record.rect = RECT{10, 10, 10 + kSide, 10 + kSide};
        record.flags = QNK_MOUSEROTATE | drawer;
        record.range = 100;
        record.defaultPosition = 50;
        record.placement = RECT{0, 0, kSide, kSide};
        if (drawer == QNK_EXTENDEDDESIGN)
        {
            // Background, indicator and a round cap with alpha, as a designer draws a turning cap.
            sheet.Create(2 * kSide + kCap, kSide, 32, 0);
            Face(sheet, 0, 0, RGB(50, 54, 60));
            Face(sheet, kSide, 0, RGB(255, 150, 40));
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kCap; ++x)
                {
                    const bool inside = y < kCap && Distance(x, y, kCap) < kCap / 2.0 - 1;
                    const bool pointer = inside && std::abs(2 * x + 1 - kCap) < 4 && y > kCap / 2 + 4;
                    Put(sheet, 2 * kSide + x, y, pointer ? RGB(250, 250, 250) : RGB(170, 176, 186), inside ? 255 : 0);
                }
            sheet.PremultiplyAlpha();
            record.options |= QNK_OPT_POSITIONINDICATORDIB | QNK_OPT_KNOBDIB;
            record.indicatorPlacement = RECT{kSide, 0, 2 * kSide, kSide};
            record.knobPlacement = RECT{2 * kSide, 0, 2 * kSide + kCap, kCap};
        }
        else if (drawer == QNK_CINEMA)
        {
            sheet.Create(kFrames * kSide, kFrames * kSide, 24, 0);
            for (int n = 0; n < kFrames * kFrames; ++n)
                Face(sheet, (n % kFrames) * kSide, (n / kFrames) * kSide, RGB(4 * n, 150, 40));
            record.options |= QNK_OPT_CINEMA;
            record.imageCount = SIZE{kFrames, kFrames};
        }
        else
        {
            sheet.Create(kSide, kSide, 24, 0);
            Face(sheet, 0, 0, RGB(50, 54, 60));
        }
        record.background = &sheet;
        knob.CreateDefaultKnob(host.wnd(), 100, &record);
        UpdateWindow(host.hwnd());
        host.Dispatch();
    }

    bool Made() { return host.hwnd() && knob.m_hWnd && knob.IsInitialized.Get(); }

    // Outside the time: the drag runs and has passed its first two moves (another row's capture may
    // have ended it).
    void Grab()
    {
        if ((knob.State.Get() & QNSTATE_LBUTTONHELD) != 0)
            return;
        knob.SetKnobAbs(50, 0);
        knob.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kSide - 8, kSide / 2));
        for (int i = 0; i < 2; ++i)
            knob.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(kSwing[0].x, kSwing[0].y));
        host.Dispatch();
    }

    void Step()
    {
        const POINT to = kSwing[step++ % 2];
        knob.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        UpdateWindow(knob.m_hWnd);
        host.Dispatch();
    }

    CKnobHost host;
    CQN_DIB sheet;
    CQN_Knob knob;
    int step = 0;
};

void AddKnobRows(CBenchRunner& runner)
{
    auto design = std::make_shared<SKnobRig>(QNK_EXTENDEDDESIGN);
    auto film = std::make_shared<SKnobRig>(QNK_CINEMA);
    auto needle = std::make_shared<SKnobRig>(0);
    if (!design->Made() || !film->Made() || !needle->Made())
    {
        runner.Fail("cannot make the knobs' windows");
        return;
    }
    struct SBefore
    {
        long position = 0;
        long moves = 0;
    };
    auto before = std::make_shared<SBefore[]>(3);
    auto stepOf = [before](std::shared_ptr<SKnobRig> rig, int slot) {
        return [rig, before, slot] {
            before[slot].position = rig->knob.GetKnobPos();
            before[slot].moves = rig->host.moves();
            rig->Step();
        };
    };
    runner.Row("Knob drag step, 64x64: rotary move, repaint, notify", Latency("us/step", 1e6))
        .Library("rotated picture (CQN_KnobGUIExtended)", stepOf(design, 0))
        .Prepare([design] { design->Grab(); })
        .Alternative("film strip of 64 frames (CQN_KnobGuiBitmapCinema)", stepOf(film, 1), 0.5)
        .Prepare([film] { film->Grab(); })
        .Alternative("needle (CQN_KnobGUIBase)", stepOf(needle, 2))
        .Prepare([needle] { needle->Grab(); })
        .Check([design, film, needle, before](std::string&) -> std::string {
            SKnobRig* rigs[3] = {design.get(), film.get(), needle.get()};
            for (int i = 0; i < 3; ++i)
                if (rigs[i]->knob.GetKnobPos() == before[i].position ||
                    rigs[i]->host.moves() <= before[i].moves)
                    return "a knob's step turned nothing or told nobody";
            return "";
        });
}
} // namespace

QN_BENCH_GROUP(69, "knob", AddKnobRows);
