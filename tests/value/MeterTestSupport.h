// What the level-meter tests share: a clock they set, pictures made in code (solid, or telling each
// pixel's own coordinates), a meter that counts its paints and memory drawings and shows its render
// context, and the making of a meter on a parent.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "QN_DIB.h"
#include "QN_PeakMeterCtrl.h"
#include "QnTestImage.h"

namespace metertest
{
// Sets the controls' clock for its lifetime; Set and Advance move it.
class TestClock
{
  public:
    explicit TestClock(DWORD start = 100000);
    ~TestClock();
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    void Set(DWORD now);
    void Advance(DWORD milliseconds);
    DWORD Now() const;
};

// A 24-bit picture whose pixel (x, y), y counted from the top, has the colour given.
std::unique_ptr<CQN_DIB> Picture(int width, int height, const std::function<COLORREF(int x, int y)>& color);
// A 24-bit picture of one colour.
std::unique_ptr<CQN_DIB> SolidPicture(int width, int height, COLORREF color);
// A 24-bit picture whose pixel (x, y), y counted from the top, is RGB(x, y, blue).
std::unique_ptr<CQN_DIB> CoordinatePicture(int width, int height, int blue);
// The colour a coordinate picture shows at (x, y).
constexpr uint32_t Coordinate(int x, int y, int blue)
{
    return qntest::Rgb(x, y, blue);
}

class Meter : public CQN_PeakMeterCtrl
{
  public:
    // Create and Init on parent; finish makes it initialised (it paints from then on).
    bool Make(CWnd* parent, const CRect& rect, DWORD flags, CQN_DIB* background = nullptr, CQN_DIB* bar = nullptr,
              float range = 1.0f, int finish = 1, UINT id = 500, DWORD style = WS_CHILD | WS_VISIBLE);
    // The whole render context filled with one colour, as if the meter had drawn it.
    void FillRenderContext(COLORREF color);
    // The update region's bounding box; empty when nothing is invalid.
    CRect UpdateBox() const;

    int paints = 0;
    int memoryDrawings = 0;

    void DrawToMemoryRC(IQNMemoryRC* rc) override;

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The client area as the meter draws it on WM_PRINTCLIENT.
qntest::Image32 Render(CWnd& window);
// The bounding box of the pixels that differ; empty when none does.
CRect DifferenceBox(const qntest::Image32& a, const qntest::Image32& b);
} // namespace metertest

// Found by gtest's comparisons through the argument's own namespace.
inline std::ostream& operator<<(std::ostream& out, const RECT& r)
{
    return out << '(' << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ')';
}
