// A thousand tips made, shown with everything they can hold, faded in, hidden and destroyed leave the
// layer's GDI counters, the process's handles and the C runtime's heap where they were.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>

#include "QnTestHeap.h"
#include "ToolTipTestSupport.h"

using namespace tiptest;

namespace
{
struct Counts
{
    AFX_GDI_COUNTS gdi;
    DWORD handles;
    size_t heap;
};

Counts Now()
{
    return {AfxGetGdiObjectCounts(), qntest::ProcessHandleCount(), qntest::BusyCrtHeapBytes()};
}

void Cycle(OwnerWindow& owner, const std::string& style)
{
    TestTip tip;
    tip.styleFile = style;
    tip.pictureFolder = LinkPictureFolder();
    tip.Create(&owner, 0, "layout");
    tip.EnableAlphaBlending(true);
    tip.SetTool("head\n<TL INI=\"link\">text link</TL> and <GL INI=\"graph\">go</GL>\nfoot"
                "</TT_STATIC INI=\"pic\">",
                0);
    CPoint at(500, 500);
    tip.ActionToolTip(0, &at, QNTT_FLAG_FADEIN);
    tip.UpdateWindow();
    tip.Tick(QNTT_TIMER_FADE, 3);
    tip.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    tip.StopToolTip();
}
} // namespace

TEST(ToolTipLeaks, AThousandTipsLeaveNothingBehind)
{
    const std::string style = WriteStyleFile("leaks.ini", "[layout]\nTT_DWSTYLE=3\nTT_HR_NUMOFLINES=1\n"
                                                          "TT_FR_NUMOFLINES=1\n"
                                                          "[link]\nLNK_ACTIONFLAG=4\nLNK_ACTION=12\nLNK_FONT=font\n"
                                                          "[graph]\nLNK_PLACEMENT=0,0,40,16\nLNK_ACTIONFLAG=2\n"
                                                          "LNK_ACTION=x\nLNK_STRETCH=5,5\nLNK_FONT=font\n"
                                                          "[font]\nHEIGHT=-14\nWEIGHT=700\n"
                                                          "[pic]\nTT_STATIC_RECT=0,0,20,10\nTT_STATIC_RGN=4\n");
    OwnerWindow owner;
    Cycle(owner, style); // the base font and the window class's brush stay
    const Counts before = Now();
    for (int i = 0; i < 1000; ++i)
        Cycle(owner, style);
    const Counts after = Now();
    EXPECT_EQ(after.gdi.nPens, before.gdi.nPens);
    EXPECT_EQ(after.gdi.nBrushes, before.gdi.nBrushes);
    EXPECT_EQ(after.gdi.nFonts, before.gdi.nFonts);
    EXPECT_EQ(after.gdi.nBitmaps, before.gdi.nBitmaps);
    EXPECT_EQ(after.gdi.nRegions, before.gdi.nRegions);
    EXPECT_EQ(after.gdi.nDCs, before.gdi.nDCs);
    EXPECT_EQ(after.gdi.nOthers, before.gdi.nOthers);
    EXPECT_EQ(after.handles, before.handles);
    // Less than a byte a cycle: a leak of one text, picture or record would be many.
    EXPECT_LT(after.heap, before.heap + 1000) << before.heap << " -> " << after.heap;
}
