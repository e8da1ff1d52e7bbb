// The two-dimensional pickers: one drag step in a point field of 1,000 points (the step and the
// paint that follows it, which sorts and draws every point), beside the same points drawn by hand in
// the same z order with the same transparent blits; one scale notch of a 256 x 256 anti-aliased colour
// wheel, which renders the disc anew at twice the size and scales it down.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchRunner.h"
#include "BenchSurface.h"
#include "QNValueControlMessages.h"
#include "QN_ColorWheel.h"
#include "QN_DIB.h"
#include "QN_PointField.h"

using namespace qnbench;

namespace
{
constexpr int kFieldWidth = 400, kFieldHeight = 300;
constexpr COLORREF kGround = RGB(20, 24, 30);
constexpr COLORREF kKey = RGB(255, 0, 255);

struct SPointFieldInput
{
    explicit SPointFieldInput(int points) : library(kFieldWidth, kFieldHeight), other(kFieldWidth, kFieldHeight)
    {
        host.CreateEx(0, AfxRegisterWndClass(0), "point field bench", WS_POPUP, 0, 0, kFieldWidth, kFieldHeight,
                      nullptr, nullptr);
        picture.Create(9, 9, 24, 0);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
            {
                BYTE* px = picture.GetLinePtr(y) + 3 * x;
                const bool corner = (x - 4) * (x - 4) + (y - 4) * (y - 4) > 16;
                px[0] = corner ? 255 : BYTE(40 + 20 * x);
                px[1] = corner ? 0 : BYTE(200 - 10 * y);
                px[2] = corner ? 255 : 90;
            }
        CQN_DIB* pictures[] = {&picture};
        tagsQNPFInitProperties record = {};
        record.options = QNPF_OPT_CREATE | QNPF_OPT_INIT | QNPF_OPT_INITPICTURES;
        record.style = WS_CHILD | WS_VISIBLE;
        record.rect = RECT{0, 0, kFieldWidth, kFieldHeight};
        record.flags = QNPF_INFO_NOINFO;
        record.placementWindow = &field;
        record.alpha = -1;
        record.pictures = pictures;
        record.pictureCount = 1;
        if (!host.m_hWnd || !field.CreateDefaultPointField(&host, 100, &record))
            return;
        field.setBackgroundColor(kGround);
        // Points spread over the field on a fixed walk, with z keys in no order.
        for (int i = 0; i < points; ++i)
        {
            QNPF_VALUE_POINT value = {double((i * 37) % kFieldWidth), double((i * 53) % kFieldHeight)};
            field.AddPoint(1, &value, 0, float((i * 7919) % 1000));
        }
        ready = library && other;
    }
    ~SPointFieldInput()
    {
        if (field.m_hWnd)
            field.DestroyWindow();
        if (host.m_hWnd)
            host.DestroyWindow();
    }

    // One drag step of point 0 to the next of two places, and the paint it asks for.
    void DragStep()
    {
        const bool there = (step++ & 1) != 0;
        const POINT at = there ? POINT{300, 200} : POINT{100, 100};
        if (field.Current() != 0)
        {
            QNPF_VALUE_POINT value = field.GetPoint(0);
            POINT pixel = field.ValueToPixel(&value);
            field.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pixel.x, pixel.y));
        }
        field.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        field.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(library.dc()), PRF_CLIENT);
        GdiFlush();
    }

    // The same picture by hand: the ground, then every point in ascending z.
    void DrawByHand()
    {
        std::vector<std::pair<float, POINT>> order;
        order.reserve(size_t(field.PointCount()));
        for (long i = 0; i < field.PointCount(); ++i)
        {
            QNPF_VALUE_POINT value = field.GetPoint(i);
            order.push_back({field.ZOf(i), field.ValueToPixel(&value)});
        }
        std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        CDC* dc = CDC::FromHandle(other.dc());
        dc->FillSolidRect(0, 0, kFieldWidth, kFieldHeight, kGround);
        for (const auto& point : order)
            picture.DrawTransparent(dc, point.second.x - 4, point.second.y - 4, kKey, 0, false);
        GdiFlush();
    }

    // The field with read access to what the hand-drawn picture needs.
    class CBenchField : public CQN_PointField
    {
      public:
        long PointCount() const { return m_nPointCount; }
        float ZOf(long i) const { return m_points[size_t(i)].z; }
        long Current() const { return m_nCurrentPoint; }
    };

    CWnd host;
    CBenchField field;
    CQN_DIB picture;
    CBenchSurface library;
    CBenchSurface other;
    unsigned step = 0;
    bool ready = false;
};

std::string ComparePointFields(SPointFieldInput& input, std::string& note)
{
    size_t differing = 0;
    for (size_t i = 0; i < input.library.bytes(); i += 4)
        if (input.library.bits()[i] != input.other.bits()[i] || input.library.bits()[i + 1] != input.other.bits()[i + 1] ||
            input.library.bits()[i + 2] != input.other.bits()[i + 2])
            ++differing;
    note = "same pixels as the points drawn by hand";
    if (differing == 0)
        return "";
    char text[96];
    std::snprintf(text, sizeof(text), "the fields differ in %zu pixels", differing);
    return text;
}

struct SColorWheelInput
{
    explicit SColorWheelInput(int side) : size(side), surface(side, side)
    {
        host.CreateEx(0, AfxRegisterWndClass(0), "colour wheel bench", WS_POPUP, 0, 0, size, size, nullptr, nullptr);
        tagsQNCWInitProperties record;
        record.options = QNCW_OPT_CREATE | QNCW_OPT_INIT;
        record.style = WS_CHILD | WS_VISIBLE;
        record.rect = RECT{0, 0, size, size};
        record.flags = QNCW_FLG_ANTIALIASED_BACKGROUND | QNCW_FLG_MOUSE_WHEEL_Y_INCREASE;
        ready = host.m_hWnd && wheel.CreateDefaultColorWheel(&host, 100, &record) && surface;
    }
    ~SColorWheelInput()
    {
        if (wheel.m_hWnd)
            wheel.DestroyWindow();
        if (host.m_hWnd)
            host.DestroyWindow();
    }

    // One notch out or back in (the scale moves between 1.00 and 1.01), and the paint it asks for.
    void Notch()
    {
        const short delta = (step++ & 1) ? 120 : -120;
        wheel.SendMessage(QNWM_MOUSEWHEEL_REFLECT, WPARAM(WORD(delta)), 0);
        wheel.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.dc()), PRF_CLIENT);
        GdiFlush();
    }

    int size;
    CWnd host;
    CQN_ColorWheel wheel;
    CBenchSurface surface;
    unsigned step = 0;
    bool ready = false;
};

// The painted wheel is white in the middle and takes the ground colour in its corners.
std::string CheckWheel(SColorWheelInput& input, std::string& note)
{
    const auto at = [&input](int x, int y) {
        const uint8_t* p = input.surface.bits() + (size_t(y) * input.size + x) * 4;
        return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
    };
    const uint32_t middle = at(input.size / 2, input.size / 2);
    const bool white = (middle & 0xFF) > 245 && (middle >> 8 & 0xFF) > 245 && (middle >> 16) > 245;
    if (!white || at(0, 0) != 0)
    {
        char text[80];
        std::snprintf(text, sizeof(text), "the wheel did not paint its disc (middle %06x, corner %06x)",
                      unsigned(middle), unsigned(at(0, 0)));
        return text;
    }
    note = "(nearly) white in the middle, the ground in the corners";
    return "";
}

void AddPickerRows(CBenchRunner& runner)
{
    const int points = runner.Tiny() ? 50 : 1000;
    auto input = std::make_shared<SPointFieldInput>(points);
    if (!input->ready)
    {
        runner.Fail("cannot make the point field");
        return;
    }
    char title[96];
    std::snprintf(title, sizeof(title), "Point field: one drag step among %d points, with its paint", points);
    runner.Row(title, Latency("us/step", 1e6))
        .Library("CQN_PointField", [input] { input->DragStep(); })
        .Alternative("sort + DrawTransparent by hand", [input] { input->DrawByHand(); })
        .Check([input](std::string& note) { return ComparePointFields(*input, note); })
        .Summary(FrameShareSummary("one step"));

    const int size = runner.Tiny() ? 64 : 256;
    auto wheel = std::make_shared<SColorWheelInput>(size);
    if (!wheel->ready)
    {
        runner.Fail("cannot make the colour wheel");
        return;
    }
    std::snprintf(title, sizeof(title), "Colour wheel: one scale notch of a %d x %d anti-aliased wheel, with its paint",
                  size, size);
    runner.Row(title, Latency("us/notch", 1e6))
        .Library("CQN_ColorWheel", [wheel] { wheel->Notch(); })
        .Check([wheel](std::string& note) { return CheckWheel(*wheel, note); })
        .Summary(FrameShareSummary("one notch"));
}
} // namespace

QN_BENCH_GROUP(75, "pickers", AddPickerRows);
