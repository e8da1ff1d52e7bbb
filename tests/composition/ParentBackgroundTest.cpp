// What shows under the controls whose pictures leave parts out (a transparent knob, a label without a
// background, a label whose picture leaves its key colour out): their parent's own background at
// their place, taken from the parent once and kept while the control draws again, taken again when
// the parent paints over the control or the control moves. Pixels are read back from the windows.
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "QN_DIB.h"
#include "QN_Knob.h"
#include "QN_Static.h"
#include "QnTestCapture.h"
#include "QnTestPictures.h"

namespace
{
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr int kWidth = 240, kHeight = 120;

// A parent clipping its children whose every pixel tells where it is and which shade it is in:
// RGB(x, y, shade). It counts how often it is asked to print its client area.
class CShadedParent
{
  public:
    CShadedParent()
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = &Proc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "QnParentBackgroundTestParent";
        ::RegisterClassA(&wc);
        m_hwnd = ::CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, kWidth,
                                   kHeight, nullptr, nullptr, wc.hInstance, this);
    }
    ~CShadedParent() { ::DestroyWindow(m_hwnd); }
    CShadedParent(const CShadedParent&) = delete;
    CShadedParent& operator=(const CShadedParent&) = delete;

    HWND hwnd() const { return m_hwnd; }
    CWnd* wnd() const { return CWnd::FromHandle(m_hwnd); }
    int prints = 0;
    BYTE shade = 100;

  private:
    void PaintInto(HDC dc)
    {
        std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                pixels[size_t(y) * kWidth + x] = uint32_t(x) << 16 | uint32_t(y) << 8 | shade;
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = kWidth;
        info.bmiHeader.biHeight = -kHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        ::SetDIBitsToDevice(dc, 0, 0, kWidth, kHeight, 0, 0, 0, kHeight, pixels.data(), &info, DIB_RGB_COLORS);
    }

    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE)
            ::SetWindowLongPtrA(hwnd, GWLP_USERDATA,
                                reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
        auto* self = reinterpret_cast<CShadedParent*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        switch (message)
        {
        case WM_ERASEBKGND:
            return 1;
        case WM_PRINTCLIENT:
            ++self->prints;
            self->PaintInto(reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = ::BeginPaint(hwnd, &ps);
            self->PaintInto(dc);
            ::EndPaint(hwnd, &ps);
            return 0;
        }
        default:
            return ::DefWindowProcA(hwnd, message, wParam, lParam);
        }
    }

    HWND m_hwnd = nullptr;
};

// One control of the table: made on the parent at (left, 30), 60 x 40, its top-left 20 x 20 see
// through; `change` has it draw again of its own accord.
struct SSeeThrough
{
    std::unique_ptr<CWnd> control;
    std::function<void(int step)> change;
};

SSeeThrough MakeKnob(CShadedParent& parent, CQN_DIB& picture, int left)
{
    qntest::MakePicture(picture, 60, 40, kGreen);
    qntest::FillPicture(picture, RECT{0, 0, 20, 20}, kMagenta);
    auto knob = std::make_unique<CQN_Knob>();
    knob->Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(left, 30, left + 60, 70), parent.wnd(), 1001);
    knob->Init(1001, 100, 50, &picture, 85, parent.wnd(), QNK_TRANSPARENT, CRect(0, 0, 60, 40), 1);
    CQN_Knob* k = knob.get();
    return {std::move(knob), [k](int step) { k->SetKnobAbs(85 + step % 2 * 10, 0); }};
}

SSeeThrough MakeLabel(CShadedParent& parent, CQN_DIB& picture, int left, bool keyed)
{
    tagsQNSInitProperties record;
    record.options = QNS_OPT_CREATE | QNS_OPT_INIT;
    record.style = WS_CHILD | WS_VISIBLE;
    record.rect = RECT{left, 30, left + 60, 70};
    record.flags = keyed ? QNS_TRANSPARENT_BACKGRND : QNS_NO_BACKGRND;
    if (keyed)
    {
        qntest::MakePicture(picture, 60, 40, kGreen);
        qntest::FillPicture(picture, RECT{0, 0, 20, 20}, kMagenta);
        record.dib = &picture;
        record.dibPlacement = RECT{0, 0, 60, 40};
    }
    auto label = std::make_unique<CQN_Static>();
    label->CreateDefaultStatic(parent.wnd(), 1002, &record);
    CQN_Static* l = label.get();
    return {std::move(label), [l](int) { l->Invalidate(FALSE); }};
}
} // namespace

TEST(ParentBackground, TakenOnceWhileTheControlDrawsAgainAndAgainWhenTheParentPaintsOverIt)
{
    const struct
    {
        const char* name;
        std::function<SSeeThrough(CShadedParent&, CQN_DIB&, int)> make;
    } kinds[] = {
        {"transparent knob", [](CShadedParent& p, CQN_DIB& d, int left) { return MakeKnob(p, d, left); }},
        {"label without a background",
         [](CShadedParent& p, CQN_DIB& d, int left) { return MakeLabel(p, d, left, false); }},
        {"label with a keyed picture",
         [](CShadedParent& p, CQN_DIB& d, int left) { return MakeLabel(p, d, left, true); }},
    };
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE(kind.name);
        CShadedParent parent;
        CQN_DIB picture;
        SSeeThrough c = kind.make(parent, picture, 50);
        ASSERT_NE(c.control->m_hWnd, nullptr);
        ::UpdateWindow(parent.hwnd());
        c.control->UpdateWindow();
        EXPECT_EQ(qntest::CaptureWindow(c.control->m_hWnd).rgb(3, 3), qntest::Rgb(53, 33, 100));

        // Drawing again of its own accord, the control keeps what it took.
        const int taken = parent.prints;
        EXPECT_GE(taken, 1);
        for (int step = 0; step < 6; ++step)
        {
            c.change(step);
            c.control->UpdateWindow();
        }
        EXPECT_EQ(parent.prints, taken) << "the parent printed again for a control that only drew again";
        EXPECT_EQ(qntest::CaptureWindow(c.control->m_hWnd).rgb(3, 3), qntest::Rgb(53, 33, 100));

        // The parent paints over its children in another shade: the control shows that shade.
        parent.shade = 200;
        ::RedrawWindow(parent.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        EXPECT_EQ(qntest::CaptureWindow(c.control->m_hWnd).rgb(3, 3), qntest::Rgb(53, 33, 200));

        // Moved without a repaint, the control's next drawing shows the parent at its new place.
        c.control->SetWindowPos(nullptr, 90, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        c.change(6);
        c.control->UpdateWindow();
        EXPECT_EQ(qntest::CaptureWindow(c.control->m_hWnd).rgb(3, 3), qntest::Rgb(93, 43, 200));
        c.control->DestroyWindow();
    }
}
