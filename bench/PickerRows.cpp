// The two-dimensional pickers: one drag step in a point field of 1,000 points (the step and the
// paint that follows it, which sorts and draws every point), beside the same points drawn by hand in
// the same z order with the same transparent blits.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchRunner.h"
#include "BenchSurface.h"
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
}
} // namespace

QN_BENCH_GROUP(75, "pickers", AddPickerRows);
