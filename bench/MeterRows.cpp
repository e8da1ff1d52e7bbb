// Level meters as a mixer feeds them: 64 stereo meters of 20 x 200 with LED pictures, every bar given a
// new level and the window's pending paints processed, beside 128 platform progress bars
// (msctls_progress32, smooth and vertical, 10 x 200) given new positions and flushed the same way; and
// one meter changing on a window of 256 meters beside the same on a window of 8, whose paint cost must
// not grow with the meters that did not change.
#include <windows.h>

#include <afxwin.h>

#include <commctrl.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchRunner.h"
#include "QN_DIB.h"
#include "QN_PeakMeterCtrl.h"

using namespace qnbench;

namespace
{
constexpr int kMeterWidth = 20, kMeterHeight = 200, kSlot = 21;
// Two levels every bar alternates between, and the row that tells them apart (lit at the first only).
const float kLevels[2][2] = {{0.8f, 0.35f}, {0.3f, 0.75f}};
constexpr int kProbeY = 60;

HWND MakeHost(int x, int y, int width, int height)
{
    static bool registered = false;
    if (!registered)
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = "QnBenchMeterHost";
        RegisterClassA(&wc);
        registered = true;
    }
    return CreateWindowExA(0, "QnBenchMeterHost", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, x, y, width, height,
                           nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

// Brings the host to the top and paints what is pending, outside the time.
void Settle(HWND host)
{
    SetWindowPos(host, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RedrawWindow(host, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void Flush(HWND host)
{
    RedrawWindow(host, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

COLORREF PixelOf(HWND window, int x, int y)
{
    HDC dc = GetDC(window);
    const COLORREF color = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return color;
}

// LED columns: lit green, unlit dark green, with a dark row between segments.
void MakeLeds(CQN_DIB& picture, bool lit)
{
    picture.Create(kMeterWidth, kMeterHeight, 24, 0);
    for (int y = 0; y < kMeterHeight; ++y)
        for (int x = 0; x < kMeterWidth; ++x)
        {
            BYTE* p = picture.GetLinePtr(y) + x * 3;
            const bool gap = y % 4 == 3;
            p[0] = 20;
            p[1] = BYTE(gap ? 20 : lit ? 220 : 60);
            p[2] = 20;
        }
}

// Stereo meters in rows of `columns` on one host window.
struct SMeterWall
{
    SMeterWall(int count, int columns, int x, int y)
    {
        MakeLeds(unlit, false);
        MakeLeds(lit, true);
        const int rows = (count + columns - 1) / columns;
        host = MakeHost(x, y, columns * kSlot + 2, rows * (kMeterHeight + 1) + 2);
        for (int i = 0; i < count && host; ++i)
        {
            auto meter = std::make_unique<CQN_PeakMeterCtrl>();
            const int left = 1 + (i % columns) * kSlot, top = 1 + (i / columns) * (kMeterHeight + 1);
            if (!meter->Create("", WS_CHILD | WS_VISIBLE, CRect(left, top, left + kMeterWidth, top + kMeterHeight),
                               CWnd::FromHandle(host), UINT(100 + i)))
                return;
            meter->Init(0, 1.0f, &unlit, &lit, 0, CRect(0, 0, kMeterWidth, kMeterHeight), CRect(), 1);
            meter->SetBars(2, 9, 2, 0, RGB(0, 0, 0));
            meters.push_back(std::move(meter));
        }
        Settle(host);
    }
    ~SMeterWall()
    {
        meters.clear();
        if (host)
            DestroyWindow(host);
    }
    SMeterWall(const SMeterWall&) = delete;
    SMeterWall& operator=(const SMeterWall&) = delete;

    bool Ready(size_t count) const { return host && meters.size() == count; }

    // Every bar of meters [first, last) to the next level, then every pending paint.
    void Feed(size_t first, size_t last)
    {
        const float* levels = kLevels[step++ % 2];
        for (size_t i = first; i < last; ++i)
        {
            meters[i]->SetLevel(levels[0], 0, 0, 1);
            meters[i]->SetLevel(levels[1], 0, 1, 1);
        }
        Flush(host);
    }

    // Whether meter i shows the level of the last feed at the probe row of its first bar.
    bool Shows(size_t i) const
    {
        const bool high = (step - 1) % 2 == 0;
        const COLORREF c = PixelOf(meters[i]->m_hWnd, 4, kProbeY);
        return (GetGValue(c) == 220) == high;
    }

    HWND host = nullptr;
    CQN_DIB unlit, lit;
    std::vector<std::unique_ptr<CQN_PeakMeterCtrl>> meters;
    int step = 0;
};

// Smooth vertical progress bars on one host window.
struct SProgressWall
{
    SProgressWall(int count, int columns, int x, int y)
    {
        INITCOMMONCONTROLSEX init = {sizeof(init), ICC_PROGRESS_CLASS};
        InitCommonControlsEx(&init);
        const int rows = (count + columns - 1) / columns;
        host = MakeHost(x, y, columns * 11 + 2, rows * (kMeterHeight + 1) + 2);
        for (int i = 0; i < count && host; ++i)
        {
            const int left = 1 + (i % columns) * 11, top = 1 + (i / columns) * (kMeterHeight + 1);
            HWND bar = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD | WS_VISIBLE | PBS_SMOOTH | PBS_VERTICAL, left,
                                       top, 10, kMeterHeight, host, nullptr, GetModuleHandleA(nullptr), nullptr);
            if (!bar)
                return;
            SendMessageA(bar, PBM_SETRANGE32, 0, 1000);
            bars.push_back(bar);
        }
        Settle(host);
    }
    ~SProgressWall()
    {
        if (host)
            DestroyWindow(host);
    }
    SProgressWall(const SProgressWall&) = delete;
    SProgressWall& operator=(const SProgressWall&) = delete;

    bool Ready(size_t count) const { return host && bars.size() == count; }

    void Feed()
    {
        const float* levels = kLevels[step++ % 2];
        for (size_t i = 0; i < bars.size(); ++i)
            SendMessageA(bars[i], PBM_SETPOS, WPARAM(levels[i % 2] * 1000), 0);
        Flush(host);
    }

    bool Shows(size_t i) const
    {
        const float* levels = kLevels[(step - 1) % 2];
        return SendMessageA(bars[i], PBM_GETPOS, 0, 0) == LRESULT(levels[i % 2] * 1000);
    }

    HWND host = nullptr;
    std::vector<HWND> bars;
    int step = 0;
};

void AddMeterRows(CBenchRunner& runner)
{
    const bool tiny = runner.Tiny();
    const int meterCount = tiny ? 4 : 64, crowd = tiny ? 16 : 256, few = tiny ? 4 : 8;
    auto meters = std::make_shared<SMeterWall>(meterCount, 32, 0, 0);
    auto progress = std::make_shared<SProgressWall>(2 * meterCount, 64, 0, 0);
    auto crowded = std::make_shared<SMeterWall>(crowd, 52, 0, 0);
    auto sparse = std::make_shared<SMeterWall>(few, 8, 0, 0);
    if (!meters->Ready(size_t(meterCount)) || !progress->Ready(size_t(2 * meterCount)) ||
        !crowded->Ready(size_t(crowd)) || !sparse->Ready(size_t(few)))
    {
        runner.Fail("cannot make the meters' or the progress bars' windows");
        return;
    }
    runner.Row("Level meters, every bar changes: 64 stereo meters of 20 x 200, paints flushed", Latency("us/update", 1e6))
        .Library("CQN_PeakMeterCtrl", [meters, meterCount] { meters->Feed(0, size_t(meterCount)); })
        .Prepare([meters] { Settle(meters->host); })
        .Alternative("128 msctls_progress32 (smooth, vertical)", [progress] { progress->Feed(); }, 0.5)
        .Prepare([progress] { Settle(progress->host); })
        .Check([meters, progress](std::string&) -> std::string {
            for (size_t i = 0; i < meters->meters.size(); ++i)
                if (!meters->Shows(i))
                    return "meter " + std::to_string(i) + " does not show its new level";
            for (size_t i = 0; i < progress->bars.size(); ++i)
                if (!progress->Shows(i))
                    return "progress bar " + std::to_string(i) + " is not at its new position";
            return "";
        })
        .Summary(FrameShareSummary("one update of every meter"));

    runner.Row("Level meters, one meter changes: on a window of 256 meters", Latency("us/update", 1e6))
        .Library("one of 256 CQN_PeakMeterCtrl", [crowded] { crowded->Feed(0, 1); })
        .Prepare([crowded] { Settle(crowded->host); })
        .Alternative("one of 8", [sparse] { sparse->Feed(0, 1); }, 0.8)
        .Prepare([sparse] { Settle(sparse->host); })
        .Check([crowded, sparse](std::string&) -> std::string {
            if (!crowded->Shows(0) || !sparse->Shows(0))
                return "the changed meter does not show its new level";
            return "";
        });
}
} // namespace

QN_BENCH_GROUP(72, "meter", AddMeterRows);
