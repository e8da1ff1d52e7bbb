// A thousand pickers made, painted, dragged and destroyed leave the layer's GDI counters, the
// process's handles and the thread's windows as they were: the point field's memory DC, bitmap, fonts,
// brushes and pens, its background picture and clip region, its layers; the colour wheel's disc, layer,
// reticle, render context and the region of every paint; the colour table's picture and pen, also when
// it is initialised again.
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <gtest/gtest.h>

#include "PointFieldTestSupport.h"
#include "QN_ColorWheel.h"
#include "QN_FarbTafelCtrl.h"
#include "QNValueControlMessages.h"
#include "QnTestHeap.h"
#include "QnTestWindow.h"

using namespace pickertest;

namespace
{
// Ten unmeasured cycles, a snapshot, a thousand further cycles and a second snapshot: each test
// fails when any counter differs between the two. A test hands Cycles a lambda that builds one
// picker as a local, drives it with sent messages and lets its destructor run at the closing
// brace. Now takes the snapshots and ExpectSame compares them field by field. Pictures shared by
// all cycles are made before the first snapshot, so they weigh equally on both sides.
struct Counts
{
    AFX_GDI_COUNTS gdi;
    DWORD handles;
    int windows;
};

// Pumps the queue before counting, so that messages left over from the last cycle are handled
// before either snapshot is taken.
Counts Now()
{
    qntest::PumpMessages(0);
    return Counts{AfxGetGdiObjectCounts(), qntest::ProcessHandleCount(), qntest::ThreadWindowCount()};
}

// EXPECT rather than ASSERT, so that one run reports each counter that moved. Equality is exact in
// both directions: a count that drops fails too, as when a cycle deletes something it did not
// make.
void ExpectSame(const Counts& before, const Counts& after, const char* name)
{
    EXPECT_EQ(after.gdi.nBitmaps, before.gdi.nBitmaps) << name;
    EXPECT_EQ(after.gdi.nBrushes, before.gdi.nBrushes) << name;
    EXPECT_EQ(after.gdi.nPens, before.gdi.nPens) << name;
    EXPECT_EQ(after.gdi.nFonts, before.gdi.nFonts) << name;
    EXPECT_EQ(after.gdi.nRegions, before.gdi.nRegions) << name;
    EXPECT_EQ(after.gdi.nDCs, before.gdi.nDCs) << name;
    EXPECT_EQ(after.gdi.nOthers, before.gdi.nOthers) << name;
    EXPECT_EQ(after.handles, before.handles) << name;
    EXPECT_EQ(after.windows, before.windows) << name;
}

class PickerLeak : public FieldFixture
{
  protected:
    // The first ten cycles let whatever is created once, on first use, exist before the baseline
    // is taken. After that a leak of one object per cycle shows as a difference of 1000. An ASSERT
    // inside a cycle returns from that lambda alone; the remaining cycles still run.
    void Cycles(const char* name, const std::function<void()>& cycle)
    {
        for (int i = 0; i < 10; ++i)
            cycle();
        const Counts before = Now();
        for (int i = 0; i < 1000; ++i)
            cycle();
        ExpectSame(before, Now(), name);
    }
};

// Small pickers, so that the thousand cycles take a moment: a layered field composes five layers
// of its whole size at every paint.
TEST_F(PickerLeak, AThousandPickersLeaveNothingBehind)
{
    CQN_DIB sheet, point;
    MakePicture(sheet, 40, 30, RGB(30, 60, 90));
    MakePicture(point, 7, 5, RGB(200, 20, 20));
    CQN_DIB* list[] = {&point};
    // Read in step with alphas below: variant 0 allows right clicks, variant 1 is plain with an
    // alpha of 128, variant 2 is layered.
    const long flags[] = {QNPF_ENABLE_RIGHTCLICK, 0, QNPF_USE_MULTI_LAYER_MODEL};
    const long alphas[] = {-1, 128, -1};
    int cycle = 0;
    Cycles("point field", [&] {
        // The counter runs on through the warm-up. Cycles 0 to 9 meet all three variants before
        // the baseline, and the measured cycles 10 to 1009 give each variant 333 or 334 turns.
        const int variant = cycle++ % 3;
        CQN_PointField small(host.GetSafeHwnd(), nullptr, &hooks);
        tagsQNPFInitProperties record = {};
        record.options = QNPF_OPT_CREATE | QNPF_OPT_INIT | QNPF_OPT_BKGDIB | QNPF_OPT_CLIPPING | QNPF_OPT_INITPICTURES;
        record.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
        record.rect = RECT{10, 10, 50, 40};
        record.flags = flags[variant];
        // The field serves as its own placement window. Its window does not exist yet at this
        // point; the record just carries the address.
        record.placementWindow = &small;
        record.alpha = alphas[variant];
        record.backgroundImage = &sheet;
        record.backgroundPlacement = RECT{0, 0, 30, 20};
        record.clipRight = 35;
        record.clipBottom = 25;
        record.pictures = list;
        record.pictureCount = 1;
        ASSERT_EQ(small.CreateDefaultPointField(&host, 800, &record), 1);
        QNPF_VALUE_POINT at = {10, 20};
        const int index = small.AddPoint(1, &at, 0, 0.f);
        small.SetInfoText(index, "gain", "x", "y", RGB(0, 0, 60), RGB(255, 255, 255));
        // The field is painted before its points layer is passed on as the custom foreground
        // layer, so the layer handed over has been through a paint.
        if (variant == 2)
        {
            Render(small);
            small.setCustomLayer(QNPF_LAYER_FOREGROUND, *small.getLayer(QNPF_LAYER_POINTS));
        }
        small.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
        small.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, 15));
        // Painted with the button still down, so that whatever drawing during a drag allocates is
        // counted as well.
        Render(small);
        small.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, 15));
    });
}

TEST_F(PickerLeak, AThousandColourWheelsLeaveNothingBehind)
{
    CQN_DIB sheet;
    MakePicture(sheet, 8, 8, RGB(250, 250, 0));
    // The two sets alternate by cycle, so the warm-up runs each of them five times.
    const DWORD flags[] = {QNCW_FLG_MARK_FUNDAMENTAL_COLORS, QNCW_FLG_ANTIALIASED_BACKGROUND | QNCW_FLG_MOUSE_WHEEL_Y_INCREASE};
    int cycle = 0;
    Cycles("colour wheel", [&] {
        CQN_ColorWheel wheel;
        tagsQNCWInitProperties record;
        record.options = QNCW_OPT_CREATE | QNCW_OPT_INIT | QNCW_OPT_RETICLE_GRAPHICS | QNCW_OPT_LINE_COLOR;
        record.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
        record.rect = RECT{10, 10, 50, 50};
        record.flags = flags[cycle++ % 2];
        record.reticle = &sheet;
        record.reticlePlacement = RECT{0, 0, 8, 8};
        record.lineColor = RGB(0, 0, 200);
        ASSERT_EQ(wheel.CreateDefaultColorWheel(&host, 801, &record), 1);
        wheel.SetReticlePercent(0, 0);
        Render(wheel);
        wheel.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
        wheel.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(28, 24));
        // The reflected wheel message carries its delta in the low word, where -120 is stored as
        // 65416.
        wheel.SendMessage(QNWM_MOUSEWHEEL_REFLECT, WPARAM(WORD(-120)), 0);
        Render(wheel);
        wheel.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(28, 24));
    });
}

TEST_F(PickerLeak, AThousandColourTablesLeaveNothingBehind)
{
    CQN_DIB sheet;
    MakePicture(sheet, 40, 30, RGB(90, 120, 150));
    Cycles("colour table", [&] {
        CQN_FarbTafelCtrl table;
        tagsQNFTCInfoCreate info;
        info.options = QNFTC_OPTION_CREATE | QNFTC_OPTION_INIT;
        info.rect = RECT{10, 10, 50, 40};
        info.parent = &host;
        info.id = 802;
        info.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
        info.picture = &sheet;
        info.source = RECT{0, 0, 40, 30};
        ASSERT_TRUE(table.CreateFromInfo(&info));
        // The same record goes in a second time with another flag and a smaller source. Its
        // options still ask for creation and initialisation, although the table already has its
        // window, picture and pen from the first call.
        info.flags = QNFTC_FLAG_BITMAPSIZE;
        info.source = RECT{0, 0, 30, 20};
        ASSERT_TRUE(table.CreateFromInfo(&info));
        table.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        table.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, 12));
        Render(table);
        table.SendMessage(WM_LBUTTONUP, 0, 0);
        // Empties the queue of posted program messages in each cycle, while the table still
        // exists.
        Deliver();
    });
}
} // namespace
