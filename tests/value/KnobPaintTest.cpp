// How the knob paints: erasing changes no pixel, turning one knob among many repaints it alone, a
// memory-drawn dialog shows the knob from its composite, and a thousand knobs of each drawer made,
// turned through their positions and destroyed leave no GDI object, handle or window behind.
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "KnobTestSupport.h"
#include "QnTestLeaks.h"
#include "QnTestWindow.h"

using namespace knobtest;

namespace
{
// One knob of each drawer, made from a record over one sheet.
struct Skins
{
    // The order of the fills matters: the five 32-pixel frames go on last and cover the top 32
    // rows of the whole 160-pixel sheet, so the earlier colours remain only in the eight rows
    // below. Frame 2 is RGB(100, 100, 0), which a later test looks for.
    Skins()
    {
        MakePicture(sheet, 160, 40, RGB(40, 60, 80));
        FillPicture(sheet, RECT{40, 0, 80, 40}, RGB(250, 180, 0));
        FillPicture(sheet, RECT{80, 0, 100, 20}, RGB(200, 200, 200));
        for (int frame = 0; frame < 5; ++frame)
            FillPicture(sheet, RECT{frame * 32, 0, frame * 32 + 32, 32}, RGB(frame * 50, 100, 0));
    }

    // Knobs are given a pointer to the shared sheet, so tests declare Skins before them and it is
    // destroyed after them.
    bool Make(CQN_Knob& knob, CWnd& parent, DWORD flags, const CRect& rect, UINT id = 1001,
              DWORD style = WS_CHILD | WS_VISIBLE | SS_NOTIFY)
    {
        tagsQNKInitProperties record;
        record.options = QNK_OPT_CREATE | QNK_OPT_INIT | QNK_OPT_POSITIONINDICATORDIB | QNK_OPT_KNOBDIB;
        record.style = style;
        record.rect = rect;
        record.flags = flags;
        // Range 4 gives the positions 0 to 4, one for each of the five cinema frames.
        record.range = 4;
        record.background = &sheet;
        record.placement = RECT{0, 0, 40, 40};
        record.indicatorPlacement = RECT{40, 0, 80, 40};
        record.knobPlacement = RECT{80, 0, 100, 20};
        if ((flags & QNK_CINEMA) != 0)
        {
            // A cinema knob's placement is a single 32 x 32 frame, not the 40 x 40 picture of the
            // other drawers; the same sheet serves as its disabled picture.
            record.options |= QNK_OPT_CINEMA | QNK_OPT_DIBDISABLED;
            record.imageCount = SIZE{5, 1};
            record.placement = RECT{0, 0, 32, 32};
            record.disabled = &sheet;
        }
        return knob.CreateDefaultKnob(&parent, id, &record) == 1;
    }

    CQN_DIB sheet;
};

const DWORD kDrawers[] = {0, QNK_CINEMA, QNK_EXTENDEDDESIGN};
} // namespace

TEST(KnobPaint, ErasingTheBackgroundChangesNoPixel)
{
    Skins skins;
    for (const DWORD flags : kDrawers)
    {
        KnobParent parent;
        CQN_Knob knob;
        ASSERT_TRUE(skins.Make(knob, parent, flags, CRect(10, 10, 50, 50)));
        qntest::TestDib dib(40, 40, 0x00123456);
        knob.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dib.dc()), PRF_CLIENT);
        const qntest::Image32 painted = dib.Read();
        // Erasing goes to the same bitmap the knob was just painted into, so a fill would show up
        // as a difference.
        knob.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dib.dc()), 0);
        EXPECT_TRUE(qntest::ImagesMatch(dib.Read(), painted, "knob-erase")) << "drawer flags " << flags;
    }
}

TEST(KnobPaint, TurningOneKnobAmongSixtyFourRepaintsThatKnobAlone)
{
    Skins skins;
    KnobParent parent(0, 8 * 44, 8 * 44);
    std::vector<std::unique_ptr<CQN_Knob>> knobs;
    for (int i = 0; i < 64; ++i)
    {
        knobs.push_back(std::make_unique<CQN_Knob>());
        // Cells are 44 wide and leave 4 between knobs: knob 37 is in column 5, row 4, at (224,
        // 180). The drawers go round by i % 3, so the turned knobs 0, 37 and 62 are one of each.
        const CRect rect(CPoint(4 + 44 * (i % 8), 4 + 44 * (i / 8)), CSize(40, 40));
        ASSERT_TRUE(skins.Make(*knobs.back(), parent, kDrawers[i % 3], rect, 2000 + i));
    }
    parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    qntest::PumpMessages(0);
    for (const int turned : {0, 37, 62})
    {
        // No messages may be pumped before the update rectangles are read, otherwise the pending
        // paint would already be gone. UpdateWindow then clears the turned knob's rectangle for
        // the next round.
        knobs[turned]->SetKnobAbs(3, 0);
        for (int i = 0; i < 64; ++i)
            EXPECT_EQ(::GetUpdateRect(knobs[i]->m_hWnd, nullptr, FALSE) != FALSE, i == turned)
                << "knob " << i << " after turning " << turned;
        EXPECT_FALSE(::GetUpdateRect(parent.m_hWnd, nullptr, FALSE)) << "the dialog";
        knobs[turned]->UpdateWindow();
    }
}

TEST(KnobPaint, ControlBlittingShowsTheKnobFromTheCompositeOnlyUnderClipChildren)
{
    Skins skins;
    for (const bool clip : {true, false})
    {
        SCOPED_TRACE(clip ? "WS_CLIPCHILDREN" : "no WS_CLIPCHILDREN");
        KnobParent parent(qntest::DrawingDialog::UseControlBlitting, 320, 200,
                               WS_POPUP | WS_VISIBLE | (clip ? WS_CLIPCHILDREN : 0));
        CQN_Knob knob;
        ASSERT_TRUE(skins.Make(knob, parent, QNK_CINEMA, CRect(10, 10, 50, 50)));
        ASSERT_EQ(knob.GetDrawingMode(), 1);
        knob.SetKnobAbs(2, 0);
        qntest::PumpMessages(0);
        // Counted after pumping, so that a repaint caused by SetKnobAbs is not taken for the one
        // Render causes.
        const int before = parent.childPaints;
        const qntest::Image32 image = Render(knob);
        EXPECT_EQ(parent.childPaints, before + (clip ? 1 : 0));
        // Render fills with 0xFF00FF first, so finding that colour means the knob painted nothing
        // here.
        EXPECT_EQ(image.rgb(10, 10), clip ? Px(RGB(100, 100, 0)) : 0xFF00FFu) << "frame 2, or nothing";
    }
}

TEST(KnobLeak, AThousandKnobsOfEachDrawerLeaveNothingBehind)
{
    Skins skins;
    KnobParent parent(0, 320, 200, WS_POPUP);
    // Hidden windows: they paint through WM_PRINTCLIENT all the same, and are made in a third of the
    // time.
    auto round = [&](DWORD flags) {
        CQN_Knob knob;
        // A failed ASSERT inside the lambda returns from the lambda only; the test goes on with
        // the next round.
        ASSERT_TRUE(skins.Make(knob, parent, flags, CRect(10, 10, 50, 50), 1001, WS_CHILD | SS_NOTIFY));
        for (long position = 0; position <= 4; ++position)
        {
            knob.SetKnobAbs(position, 0);
            Render(knob);
        }
        knob.EnableWindow(FALSE);
        Render(knob);
    };
    for (const DWORD flags : kDrawers)
    {
        SCOPED_TRACE(flags);
        // These rounds come before the first count so that anything created once and then kept
        // belongs to the baseline and is not taken for a leak.
        for (int i = 0; i < 5; ++i)
            round(flags);
        const qntest::ResourceCounts before = qntest::CountResources();
        for (int i = 0; i < 1000; ++i)
            round(flags);
        EXPECT_TRUE(qntest::SameResources(before, qntest::CountResources()));
    }
}
