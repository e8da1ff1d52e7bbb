// A memory-drawn dialog with a memory-drawn control (a film-strip knob): the composed picture holds
// the background and the control (also after the control moved or changed size), the control's
// window shows its part of it only under WS_CLIPCHILDREN, and without that style a change
// invalidates only the control's rectangle.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>

#include "QN_Knob.h"
#include "QnTestCapture.h"
#include "QnTestWindow.h"
#include "SkinTestSupport.h"

using qntest::FromColorRef;
using skintest::TestDialog;

namespace
{
constexpr COLORREF kBackground = RGB(20, 120, 220);

// Five 20 x 20 frames side by side, frame n of colour (n * 50, 100, 0).
void MakeStrip(CQN_DIB& strip)
{
    skintest::MakePicture(strip, 100, 20, RGB(0, 0, 0));
    for (int frame = 0; frame < 5; ++frame)
        skintest::FillPicture(strip, RECT{frame * 20, 0, frame * 20 + 20, 20}, RGB(frame * 50, 100, 0));
}

struct Composed
{
    TestDialog dialog;
    CQN_DIB background, strip;
    CQN_Knob knob;

    explicit Composed(DWORD style)
    {
        skintest::MakePicture(background, 120, 80, kBackground);
        MakeStrip(strip);
        EXPECT_TRUE(dialog.Open(CRect(60, 60, 180, 140), style));
        CRect placement(0, 0, 120, 80);
        dialog.Init(QNBDLG_FLG_USE_CONTROL_BLITTING, 0xFFFFFFFF, &background, &placement);
        tagsQNKInitProperties record;
        record.options = QNK_OPT_CREATE | QNK_OPT_INIT | QNK_OPT_CINEMA;
        record.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
        record.rect = RECT{30, 20, 50, 40};
        record.flags = QNK_CINEMA;
        record.range = 4;
        record.background = &strip;
        record.placement = RECT{0, 0, 20, 20};
        record.imageCount = SIZE{5, 1};
        EXPECT_EQ(knob.CreateDefaultKnob(&dialog, 1001, &record), 1);
        QN_CONTROL_CHARACTERISTICS control;
        control.object = &knob;
        control.name = "knob";
        dialog.AddControlToControlList(&control);
        dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        qntest::PumpMessages(0);
    }
};
} // namespace

TEST(SkinnedDialogComposition, TheComposedPictureHoldsBackgroundAndControl)
{
    Composed c(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    c.knob.SetKnobAbs(2, 0);
    qntest::TestDib dib(120, 80, 0);
    c.dialog.DrawDialog(CDC::FromHandle(dib.dc()), CRect(0, 0, 120, 80), IQNMemoryRC::BltCopy);
    const qntest::Image32 image = dib.Read();
    EXPECT_EQ(image.rgb(5, 5), FromColorRef(kBackground));
    EXPECT_EQ(image.rgb(40, 30), FromColorRef(RGB(100, 100, 0))) << "frame 2 of the knob";
}

TEST(SkinnedDialogComposition, UnderClipChildrenTheControlShowsItsPartOfThePicture)
{
    Composed c(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    c.knob.SetKnobAbs(3, 0);
    c.dialog.UpdateWindow();
    qntest::PumpMessages(0);
    const qntest::Image32 knob = qntest::CaptureWindow(c.knob.m_hWnd);
    EXPECT_EQ(knob.rgb(10, 10), FromColorRef(RGB(150, 100, 0)));
}

TEST(SkinnedDialogComposition, WithoutClipChildrenOnlyTheControlsRectangleIsInvalidated)
{
    Composed c(WS_POPUP | WS_VISIBLE);
    c.dialog.ValidateRect(nullptr);
    c.knob.SetKnobAbs(1, 0);
    CRect update;
    ASSERT_TRUE(::GetUpdateRect(c.dialog.m_hWnd, &update, FALSE));
    EXPECT_EQ(update, CRect(30, 20, 50, 40));
}

// A control moved, resized or both is composed where it is now: its window shows itself, and the
// place it left shows the dialog's background again.
TEST(SkinnedDialogComposition, AMovedOrResizedControlIsComposedAtItsNewPlace)
{
    const struct
    {
        const char* change;
        RECT place; // the knob's new rectangle in the dialog
        UINT flags;
    } cases[] = {
        {"moved", {70, 40, 90, 60}, SWP_NOSIZE},
        {"resized", {30, 20, 45, 35}, SWP_NOMOVE},
        {"moved and resized", {80, 45, 95, 60}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        Composed composed(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
        composed.knob.SetKnobAbs(2, 0);
        composed.dialog.UpdateWindow();
        qntest::PumpMessages(0);
        const CRect place(c.place);
        composed.knob.SetWindowPos(nullptr, place.left, place.top, place.Width(), place.Height(),
                                   c.flags | SWP_NOZORDER | SWP_NOACTIVATE);
        composed.dialog.UpdateWindow();
        qntest::PumpMessages(0);

        qntest::TestDib dib(120, 80, 0);
        composed.dialog.DrawDialog(CDC::FromHandle(dib.dc()), CRect(0, 0, 120, 80), IQNMemoryRC::BltCopy);
        const qntest::Image32 image = dib.Read();
        const uint32_t frame = FromColorRef(RGB(100, 100, 0));
        EXPECT_EQ(image.rgb(place.left + 2, place.top + 2), frame) << "the knob at its new place";
        EXPECT_EQ(image.rgb(48, 38), FromColorRef(kBackground)) << "where the knob stood";
        const qntest::Image32 window = qntest::CaptureWindow(composed.knob.m_hWnd);
        EXPECT_EQ(window.rgb(2, 2), frame) << "the knob's window";
    }
}
