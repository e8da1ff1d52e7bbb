/*
 * Gives the level-meter tests a controlled clock, generated pictures and a meter whose painting
 * can be observed. The clock is one value for the whole module, read by the controls through a
 * hook, so only one TestClock should be alive at a time. The pictures share one routine that asks
 * a function for the colour of each pixel. A test calls Make before it sends ticks or looks at the
 * update region, as both need the window.
 */
#include <windows.h>

#include <afxwin.h>

#include "MeterTestSupport.h"

#include <algorithm>
#include <climits>

#include "QnTestCapture.h"
#include "detail/QNControlHooks.h"

namespace metertest
{
namespace
{
DWORD g_now = 0;

DWORD TestNow()
{
    return g_now;
}

void Put(CQN_DIB& dib, int x, int y, COLORREF color)
{
    // A 24-bit pixel takes three bytes, in the order blue, green, red.
    BYTE* p = dib.GetLinePtr(y) + x * 3;
    p[0] = GetBValue(color);
    p[1] = GetGValue(color);
    p[2] = GetRValue(color);
}
} // namespace

TestClock::TestClock(DWORD start)
{
    // The time is set before the hook, so no control can read a value left by an earlier clock.
    g_now = start;
    qngui::controls::detail::SetControlClockForTesting(&TestNow);
}

TestClock::~TestClock()
{
    qngui::controls::detail::SetControlClockForTesting(nullptr);
}

void TestClock::Set(DWORD now)
{
    g_now = now;
}

void TestClock::Advance(DWORD milliseconds)
{
    g_now += milliseconds;
}

DWORD TestClock::Now() const
{
    return g_now;
}

std::unique_ptr<CQN_DIB> Picture(int width, int height, const std::function<COLORREF(int x, int y)>& color)
{
    auto dib = std::make_unique<CQN_DIB>();
    // A failed Create gives a null pointer, which callers have to expect.
    if (!dib->Create(width, height, 24, 0))
        return nullptr;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            Put(*dib, x, y, color(x, y));
    return dib;
}

std::unique_ptr<CQN_DIB> SolidPicture(int width, int height, COLORREF color)
{
    return Picture(width, height, [color](int, int) { return color; });
}

std::unique_ptr<CQN_DIB> CoordinatePicture(int width, int height, int blue)
{
    return Picture(width, height, [blue](int x, int y) { return RGB(x, y, blue); });
}

bool Meter::Make(CWnd* parent, const CRect& rect, DWORD flags, CQN_DIB* background, CQN_DIB* bar, float range,
                 int finish, UINT id, DWORD style)
{
    if (!Create("", style, rect, parent, id))
        return false;
    // rect is in the parent's coordinates, while Init gets the same size moved to the origin.
    Init(int(id), range, background, bar, flags, CRect(0, 0, rect.Width(), rect.Height()), CRect(), finish);
    return true;
}

void Meter::FillRenderContext(COLORREF color)
{
    // Only a reference for BeginDrawing; the colour goes into the memory context, not onto the
    // window.
    CClientDC reference(this);
    m_MemoryRC.BeginDrawing(&reference);
    if (CDC* dc = m_MemoryRC.GetDC())
        dc->FillSolidRect(0, 0, m_rcClient.Width(), m_rcClient.Height(), color);
    m_MemoryRC.EndDrawing();
}

CRect Meter::UpdateBox() const
{
    CRect box(0, 0, 0, 0);
    // FALSE leaves the background unerased, and the call does not validate, so asking changes
    // nothing.
    if (!::GetUpdateRect(m_hWnd, &box, FALSE))
        box.SetRectEmpty();
    return box;
}

void Meter::DrawToMemoryRC(IQNMemoryRC* rc)
{
    ++memoryDrawings;
    CQN_PeakMeterCtrl::DrawToMemoryRC(rc);
}

LRESULT Meter::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT)
        ++paints;
    return CQN_PeakMeterCtrl::WindowProc(message, wParam, lParam);
}

qntest::Image32 Render(CWnd& window)
{
    return qntest::RenderClient(window.GetSafeHwnd());
}

CRect DifferenceBox(const qntest::Image32& a, const qntest::Image32& b)
{
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    // Compares only the area that both images have; a difference in size alone is not reported.
    for (int y = 0; y < std::min(a.height, b.height); ++y)
        for (int x = 0; x < std::min(a.width, b.width); ++x)
            if (a.rgb(x, y) != b.rgb(x, y))
            {
                left = std::min(left, x);
                top = std::min(top, y);
                // One is added because the right and bottom edges of a rectangle lie outside it.
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
    return left == INT_MAX ? CRect(0, 0, 0, 0) : CRect(left, top, right, bottom);
}
} // namespace metertest
