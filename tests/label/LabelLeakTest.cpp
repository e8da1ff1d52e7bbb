// A thousand labels made, painted and destroyed, and a thousand paints of one label through its
// looks, leave the layer's GDI counters, the process's handles and the thread's windows as they were.
// Each label has a premultiplied picture (its text is drawn with alpha), three state fonts, an icon, a
// running animated icon and a scrolling text, beside a markup label. A replaced generated background
// lets its sheet go.
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <gtest/gtest.h>

#include "LabelTestSupport.h"
#include "QnTestCapture.h"
#include "QnTestHeap.h"
#include "QnTestLeaks.h"
#include "QnTestWindow.h"
#include "detail/BoundedText.h"

using namespace labeltest;

namespace
{
class LabelLeak : public ::testing::Test
{
  protected:
    LabelLeak()
    {
        // Premultiplied, so that the label's text takes the alpha path with its layers.
        MakePremultiplied(sheet, 64, 32, RGB(20, 200, 40), 200);
        MakeSheet(strip, 96, 24, RGB(255, 0, 255));
        PaintSheet(strip, RECT{4, 4, 20, 20}, RGB(250, 200, 40));
    }

    // The full label: picture, three fonts, icon, animated icon, scrolling text; painted once.
    void MakeFull(CQN_Static& label)
    {
        tagsQNSInitProperties record;
        record.options =
            QNS_OPT_CREATE | QNS_OPT_INIT | QNS_OPT_SETICONDIB | QNS_OPT_SETICONANIMATION | QNS_OPT_STARTICONANIMATION;
        record.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
        record.rect = RECT{5, 5, 65, 37};
        record.flags = QNS_SCROLL_STRING;
        qnlibs::settings::CopyBounded(record.text, sizeof(record.text), "A scrolling text wider than the label");
        record.fontHeight = -14;
        record.dib = &sheet;
        record.dibPlacement = RECT{0, 0, 60, 32};
        record.iconDib = &strip;
        record.iconPlacement = RECT{0, 0, 96, 24};
        record.iconCount = 4;
        record.iconAnimation.nLast = 3;
        ASSERT_EQ(label.CreateDefaultStatic(&dialog, 500, &record), 1);
        const LOGFONTA normal = SharpFont(-12), active = SharpFont(-16), disabled = SharpFont(-10);
        label.SetFont(&normal, 1);
        label.SetFont(&active, 2);
        label.SetFont(&disabled, 4);
        label.SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon.get()), 0);
        ASSERT_TRUE(label.IsIconAnimationRunning());
        ASSERT_NE(label.GetScrollTimerID(), 0u);
        RenderLabel(label);
    }

    void MakeMarkup(CQN_Static& label)
    {
        tagsQNSInitProperties record;
        record.options = QNS_OPT_CREATE | QNS_OPT_INIT;
        record.style = WS_CHILD | WS_VISIBLE;
        record.rect = RECT{5, 40, 125, 60};
        record.flags = QNS_FLG_MARKUPTEXTFORMAT;
        qnlibs::settings::CopyBounded(record.text, sizeof(record.text), "Bus <bold>A</bold>");
        record.fontHeight = -12;
        ASSERT_EQ(label.CreateDefaultStatic(&dialog, 501, &record), 1);
        RenderLabel(label);
    }

    HostDialog dialog;
    CQN_DIB sheet;
    CQN_DIB strip;
    SolidIcon icon{RGB(30, 40, 210)};
};
} // namespace

TEST_F(LabelLeak, AThousandLabelsLeaveNothingBehind)
{
    auto round = [&] {
        CQN_Static full, markup;
        MakeFull(full);
        MakeMarkup(markup);
    };
    for (int i = 0; i < 10; ++i)
        round();
    const qntest::ResourceCounts before = qntest::CountResources();
    for (int i = 0; i < 1000; ++i)
        round();
    EXPECT_TRUE(qntest::SameResources(before, qntest::CountResources()));
}

TEST_F(LabelLeak, AThousandPaintsThroughTheLooksLeaveNothingBehind)
{
    CQN_Static full, markup;
    MakeFull(full);
    MakeMarkup(markup);
    const std::function<void(CQN_Static&)> looks[] = {
        [](CQN_Static& l) { l.SetActive(1); },
        [](CQN_Static& l) { l.SetDisabled(1); },
        [](CQN_Static& l) {
            l.SetDisabled(0);
            l.SetActive(0);
        },
    };
    auto paint = [&](int i) {
        for (CQN_Static* label : {&full, &markup})
        {
            looks[i % 3](*label);
            RenderLabel(*label);
        }
    };
    for (int i = 0; i < 9; ++i)
        paint(i);
    const qntest::ResourceCounts before = qntest::CountResources();
    for (int i = 0; i < 1000; ++i)
        paint(i);
    EXPECT_TRUE(qntest::SameResources(before, qntest::CountResources()));
}

// A label whose generated background holds a part keeps a copy of the sheet to build other parts
// from; once another background replaces it (set by the host, or cut by the label itself) the copy
// goes with it, not with the label. (Freed blocks stay busy in the heap-checked run: not run there.)
TEST_F(LabelLeak, AReplacedGeneratedBackgroundLetsItsSheetGo)
{
    // Large beside the part the label holds (what shows of the dialog), small enough for a plain
    // heap block.
    CQN_DIB large;
    MakeSheet(large, 400, 300, kGreen);
    const size_t sheetBytes = large.GetBitsSizeByte();
    const std::function<void(CQN_Static&)> replacements[] = {
        [](CQN_Static& label) {
            SmartPointer<CQN_DIB> own(new CQN_DIB());
            MakeSheet(*own, 32, 16, kRed);
            label.GetDrawer()->BackgroundDIB = own;
        },
        [&large](CQN_Static& label) {
            label.Flags = label.Flags.Get() & ~QNS_GENERIC_GRAPHICS;
            CRect cut(0, 0, 32, 16);
            ASSERT_EQ(label.SetBackgroundDIB(&large, &cut), 1);
        },
    };
    int which = 0;
    for (const auto& replace : replacements)
    {
        SCOPED_TRACE(which++);
        CQN_Static label;
        tagsQNSInitProperties record = GeneratedRecord(CRect(0, 0, 40000, 40), large);
        ASSERT_EQ(label.CreateDefaultStatic(&dialog, 502, &record), 1);
        ASSERT_LE(label.GetBackgroundDIB()->GetWidth(), 400);
        const size_t held = qntest::BusyCrtHeapBytes();
        replace(label);
        const size_t after = qntest::BusyCrtHeapBytes();
        EXPECT_GE(held, after + sheetBytes) << held << " busy before, " << after << " after";
        label.DestroyWindow();
    }
}
