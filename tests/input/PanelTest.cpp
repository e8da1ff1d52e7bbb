// The framed panel: its two drawers on read-back pixels, the areas it spares, caption clicks,
// creation from records, and a leak loop.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "PanelTestSupport.h"
#include "QN_ColorFrame.h"
#include "QN_ColorFrameExtended.h"
#include "QN_ColorFrameGUIBase.h"
#include "QnTestHeap.h"
#include "QnTestWindow.h"

#include <gtest/gtest.h>

using namespace paneltest;
using qntest::RegionIs;
using qntest::Rgb;

namespace
{
// Builds real panels on a host dialog, renders their client areas into images and compares regions
// of exact pixels. MakePanel turns a PanelShape into a creation record, and Render draws over
// kFill, so pixels the plain drawer spares stay kFill, while those the extended drawer leaves out
// come back as 0. Panels are locals of the tests and the host belongs to the fixture, so panels go
// before their parent. Further tests cover the text placement functions, caption clicks, creation
// results and repeated creation.
constexpr UINT kPanelId = 2001;
constexpr COLORREF kBar = RGB(0, 0, 0);
constexpr COLORREF kSolid = RGB(30, 160, 90);
constexpr COLORREF kText = RGB(250, 20, 20);

// A panel on the host dialog made from a record with the given flags, margins and options.
struct PanelShape
{
    // Rectangle and flags have no defaults, and the tests fill this struct by position, so the
    // field order must stay as it is. The rectangle is in the host's client coordinates.
    CRect rect;
    unsigned int flags;
    DWORD extraOptions = 0;
    CRect margins = CRect(0, 0, 0, 0);
    DWORD style = WS_CHILD | WS_VISIBLE;
};

// Fills a record from the shape and creates the panel with the fixed id kPanelId. The result is
// true only when CreateDefaultFrame returns 1. The background colour is always passed, but whether
// it is painted depends on the flags.
bool MakePanel(CQN_ColorFrame& panel, CWnd& host, const PanelShape& shape, CQN_DIB* picture = nullptr,
               CRect placement = CRect(0, 0, 0, 0), const char* text = nullptr, int captionHeight = 0)
{
    tagsQNCOLFInitProperties record;
    record.options = QNCOLF_OPT_CREATE | QNCOLF_OPT_INIT | QNCOLF_OPT_BKGCOLOR | shape.extraOptions;
    record.style = shape.style;
    record.rect = shape.rect;
    record.flags = shape.flags;
    record.picture = picture;
    record.placement = placement;
    record.backgroundColor = kSolid;
    // All-zero margins mean "not given": the option bit stays off, so a caller cannot request
    // explicit zero margins here.
    if (shape.margins != CRect(0, 0, 0, 0))
    {
        record.options |= QNCOLF_OPT_FRAMEMARGINS;
        record.frameMargins = shape.margins;
    }
    // Text, font and caption height are switched on together. A height of 0 is still passed with
    // its option bit, which the offset text test uses.
    if (text)
    {
        record.options |= QNCOLF_OPT_SETTEXT | QNCOLF_OPT_SETFONT | QNCOLF_OPT_CAPTIONHEIGHT;
        // The size includes the terminator, so a longer text is cut and still ends in a zero.
        lstrcpynA(record.text, text, sizeof(record.text));
        record.logFont = GuiFont();
        record.textColor = kText;
        record.captionHeight = captionHeight;
    }
    return panel.CreateDefaultFrame(&host, kPanelId, &record) == 1;
}

// Each test gets a fresh fixture and so its own dialog. A failed assertion in SetUp keeps the test
// body from running without a parent window.
class PanelTest : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(host.GetSafeHwnd()); }
    HostDialog host;
};
} // namespace

// The plain drawer: bars of the margins, the solid fill, and only the border band when not solid.
TEST_F(PanelTest, PlainDrawerPaintsBarsFillAndOnlyItsBorderBand)
{
    struct Case
    {
        const char* name;
        unsigned int flags;
        CRect margins;
    } cases[] = {
        {"margins (2, 20, 2, 2), not solid", QNCOLF_FLG_SIMPLE, CRect(2, 20, 2, 2)},
        {"margins (3, 1, 3, 1), solid", QNCOLF_FLG_SIMPLE | QNCOLF_FLG_SOLID, CRect(3, 1, 3, 1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CQN_ColorFrame panel;
        // The rectangle makes a panel of 100 by 60 pixels, the numbers used in the regions below.
        ASSERT_TRUE(MakePanel(panel, host, {CRect(10, 10, 110, 70), c.flags, 0, c.margins}));
        const qntest::Image32 image = Render(panel);
        const CRect m = c.margins;
        const uint32_t bar = qntest::FromColorRef(kBar);
        EXPECT_TRUE(RegionIs(image, CRect(0, 0, 100, m.top), bar));
        EXPECT_TRUE(RegionIs(image, CRect(0, 60 - m.bottom, 100, 60), bar));
        EXPECT_TRUE(RegionIs(image, CRect(0, 0, m.left, 60), bar));
        EXPECT_TRUE(RegionIs(image, CRect(100 - m.right, 0, 100, 60), bar));
        // The first case leaves (2, 20, 98, 58), the second (3, 1, 97, 59).
        const CRect inner(m.left, m.top, 100 - m.right, 60 - m.bottom);
        // Without the solid flag the inside must still show kFill, which proves the drawer did not
        // touch it.
        const uint32_t expected = (c.flags & QNCOLF_FLG_SOLID) ? qntest::FromColorRef(kSolid) : kFill;
        EXPECT_TRUE(RegionIs(image, inner, expected));
    }
}

// Etched lines: dark along the top or left edge, light one pixel below or right of it; a static edge
// moves both one pixel left and up.
TEST_F(PanelTest, EtchedLinesLieWhereTheirDirectionAndEdgeSay)
{
    const uint32_t dark = Rgb(1, 1, 1), light = Rgb(255, 255, 255);
    {
        CQN_ColorFrame line;
        // Only the shape differs from the next block: 100 by 2 gives a horizontal line, 2 by 60 a
        // vertical one, with the same flag.
        ASSERT_TRUE(MakePanel(line, host, {CRect(10, 10, 110, 12), QNCOLF_FLG_AS_LINE}));
        const qntest::Image32 image = Render(line);
        EXPECT_TRUE(RegionIs(image, CRect(0, 0, 100, 1), dark));
        // The light row starts at x = 1, so the pixel at (0, 1) must not be light.
        EXPECT_TRUE(RegionIs(image, CRect(1, 1, 100, 2), light));
        EXPECT_NE(light, image.rgb(0, 1));
    }
    {
        CQN_ColorFrame line;
        ASSERT_TRUE(MakePanel(line, host, {CRect(10, 20, 12, 80), QNCOLF_FLG_AS_LINE}));
        const qntest::Image32 image = Render(line);
        EXPECT_TRUE(RegionIs(image, CRect(0, 0, 1, 60), dark));
        EXPECT_TRUE(RegionIs(image, CRect(1, 0, 2, 60), light));
    }
    {
        CQN_ColorFrame line;
        ASSERT_TRUE(MakePanel(line, host, {CRect(10, 90, 110, 93), QNCOLF_FLG_AS_LINE}));
        // SWP_FRAMECHANGED makes the new extended style take effect on the existing window. The
        // dark row then falls outside the top, and the light one moves from row 1 to row 0 and
        // starts at x = 0.
        line.ModifyStyleEx(0, WS_EX_STATICEDGE, SWP_FRAMECHANGED);
        const qntest::Image32 image = Render(line);
        EXPECT_TRUE(RegionIs(image, CRect(0, 0, 100, 1), light));
        for (int x : {0, 50, 99})
            EXPECT_NE(light, image.rgb(x, 1)) << x;
    }
}

// The pure text placement of the extended drawer.
TEST(PanelText, OffsetBoxAndCaptionAlignmentFollowTheirRules)
{
    // In a 200 by 100 area, a negative right or bottom is a size: 5 + 40 = 45 and 5 + 12 = 17.
    // Positive values are distances from the far edges: 200 - 7 = 193. A negative left or top is a
    // size measured back from the far side: right is 200 - 10 = 190, so left is 190 - 50 = 140.
    struct Box
    {
        CQNRect<int> offset;
        CRect expected;
    } boxes[] = {
        {{5, 5, -40, -12}, CRect(5, 5, 45, 17)},
        {{5, 6, 7, 8}, CRect(5, 6, 193, 92)},
        {{-50, -20, 10, 5}, CRect(140, 75, 190, 95)},
    };
    const CRect area(0, 0, 200, 100);
    for (const Box& b : boxes)
        EXPECT_EQ(b.expected, CQN_ColorFrameExtended::OffsetTextRect(area, b.offset));

    // Two style bits decide: one alone picks left or right, while neither or both give centred
    // text.
    struct Align
    {
        DWORD style;
        UINT format;
    } aligns[] = {{0, DT_CENTER}, {0x100, DT_LEFT}, {0x200, DT_RIGHT}, {0x300, DT_CENTER}};
    for (const Align& a : aligns)
        EXPECT_EQ(a.format, CQN_ColorFrameExtended::CaptionAlignment(a.style)) << a.style;
}

// Captions sit in the caption band, to the side the window style names.
TEST_F(PanelTest, CaptionsAreDrawnInTheirBandLeftCentredOrRight)
{
    struct Case
    {
        DWORD style;
        const char* side;
    } cases[] = {{0x100, "left"}, {0, "centre"}, {0x200, "right"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.side);
        CQN_ColorFrame panel;
        PanelShape shape{CRect(10, 10, 210, 90), QNCOLF_FLG_EXTENDEDDESIGN};
        // The side bits are added to the default style, so the panel stays a visible child.
        shape.style |= c.style;
        ASSERT_TRUE(MakePanel(panel, host, shape, nullptr, CRect(0, 0, 0, 0), "Caption", 18));
        // What the drawer leaves unpainted shows the panel's fresh (black) buffer.
        const CRect ink = InkBox(Render(panel), 0);
        // An empty box has bottom 0 and would pass the height check below, so missing text has to
        // stop the test here.
        ASSERT_FALSE(ink.IsRectEmpty());
        EXPECT_LE(ink.bottom, 18);
        // The panel is 200 wide. The limits leave a few pixels for the blank space around glyphs:
        // ink starts before 6, ends after 194, or has its middle within 3 of 100.
        if (c.style == 0x100)
            EXPECT_LT(ink.left, 6);
        else if (c.style == 0x200)
            EXPECT_GT(ink.right, 194);
        else
            EXPECT_LE(std::abs((ink.left + ink.right) / 2 - 100), 3);
    }
}

// The offset mode's box holds the text; without a caption height the caption mode draws nothing.
TEST_F(PanelTest, OffsetTextStaysInItsBoxAndACaptionNeedsAHeight)
{
    CQN_ColorFrame boxed;
    ASSERT_TRUE(MakePanel(boxed, host, {CRect(10, 10, 210, 90), QNCOLF_FLG_EXTENDEDDESIGN}, nullptr,
                          CRect(0, 0, 0, 0), "Boxed text", 0));
    // Negative right and bottom are sizes, so the box runs from (5, 5) to (5 + 60, 5 + 14) = (65,
    // 19).
    boxed.SetTextOffset(CRect(5, 5, -60, -14));
    boxed.SetDrawTextFormat(DT_LEFT | DT_TOP | DT_SINGLELINE);
    const CRect ink = InkBox(Render(boxed), 0);
    ASSERT_FALSE(ink.IsRectEmpty());
    EXPECT_TRUE(CRect(5, 5, 65, 19).PtInRect(ink.TopLeft()));
    EXPECT_LE(ink.right, 65);
    EXPECT_LE(ink.bottom, 19);

    // An all-zero offset leaves the offset mode. The caption mode takes over, and with the height
    // of 0 given at creation it paints no ink.
    boxed.SetTextOffset(CRect(0, 0, 0, 0));
    EXPECT_TRUE(InkBox(Render(boxed), 0).IsRectEmpty());
}

// The extended drawer's pictures: stretched, colour-keyed, nine-grid and along a line; the solid
// fill without a picture.
TEST_F(PanelTest, ExtendedDrawerDrawsItsPictureEachWay)
{
    // Declared before the panels so that it outlives them: they are given its address.
    CQN_DIB sheet;
    // Columns 0-29: a nine-grid of 10-pixel cells; 30-39: blue left half, magenta key right half.
    MakePicture(sheet, 40, 30, [](int x, int y) {
        // The key columns must be handled first. At x = 30 the cell index below would run into the
        // next row, and past the ninth cell in the last one: 2 * 3 + 3 = 9.
        if (x >= 30)
            return x < 35 ? RGB(0, 0, 255) : RGB(255, 0, 255);
        return edittest::kCells[(y / 10) * 3 + x / 10];
    });
    const CRect grid(0, 0, 30, 30), keyed(30, 0, 40, 30);
    {
        CQN_ColorFrame solid;
        ASSERT_TRUE(MakePanel(solid, host, {CRect(0, 0, 50, 40), QNCOLF_FLG_EXTENDEDDESIGN | QNCOLF_FLG_SOLID}));
        EXPECT_TRUE(RegionIs(Render(solid), CRect(0, 0, 50, 40), qntest::FromColorRef(kSolid)));
    }
    {
        CQN_ColorFrame stretched;
        // Doubling 30 to 60 pixels puts cell borders at 20 and 40, so the regions checked stop at
        // 16 and begin at 44.
        ASSERT_TRUE(MakePanel(stretched, host, {CRect(0, 0, 60, 60), QNCOLF_FLG_EXTENDEDDESIGN | QNCOLF_FLG_SOLID},
                              &sheet, grid));
        const qntest::Image32 image = Render(stretched);
        // The stretch may blend across the cells' borders; their middles keep their colours.
        EXPECT_TRUE(RegionIs(image, CRect(2, 2, 16, 16), edittest::Px(edittest::kCells[0])));
        EXPECT_TRUE(RegionIs(image, CRect(44, 44, 58, 58), edittest::Px(edittest::kCells[8])));
    }
    {
        CQN_ColorFrame transparent;
        // The 10 by 30 piece is expected at its own size, not stretched: blue fills columns 0 to
        // 4, and everything right of or below it stays 0.
        ASSERT_TRUE(MakePanel(transparent, host,
                              {CRect(0, 0, 30, 40), QNCOLF_FLG_EXTENDEDDESIGN | QNCOLF_FLG_DRAWTRANSPARENT,
                               QNCOLF_OPT_TRANSPARENCY},
                              &sheet, keyed));
        transparent.SetTransparentColor(RGB(255, 0, 255));
        const qntest::Image32 image = Render(transparent);
        EXPECT_TRUE(RegionIs(image, CRect(0, 0, 5, 30), Rgb(0, 0, 255)));
        EXPECT_TRUE(RegionIs(image, CRect(5, 0, 30, 40), 0)) << "the key leaves the fresh buffer";
    }
    {
        CQN_ColorFrame nineGrid;
        ASSERT_TRUE(MakePanel(nineGrid, host,
                              {CRect(0, 0, 80, 50), QNCOLF_FLG_EXTENDEDDESIGN | QNCOLF_FLG_GENERICDRAWING}, &sheet,
                              grid));
        // Ten-pixel margins keep the corners at their size. On 80 by 50 the right column starts at
        // 70, the bottom row at 40, and the centre cell fills (10, 10, 70, 40).
        nineGrid.SetGenericOffset(CRect(10, 10, 10, 10), grid);
        const qntest::Image32 image = Render(nineGrid);
        EXPECT_TRUE(RegionIs(image, CRect(0, 0, 10, 10), edittest::Px(edittest::kCells[0])));
        EXPECT_TRUE(RegionIs(image, CRect(70, 0, 80, 10), edittest::Px(edittest::kCells[2])));
        EXPECT_TRUE(RegionIs(image, CRect(10, 10, 70, 40), edittest::Px(edittest::kCells[4])));
        EXPECT_TRUE(RegionIs(image, CRect(70, 40, 80, 50), edittest::Px(edittest::kCells[8])));
    }
    {
        // A picture line tiles the picture's centre across.
        CQN_ColorFrame line;
        // The source rectangle is the middle cell, index 1 * 3 + 1 = 4, so its tiles join into one
        // even colour.
        ASSERT_TRUE(MakePanel(line, host, {CRect(0, 0, 100, 30), QNCOLF_FLG_EXTENDEDDESIGN | QNCOLF_FLG_AS_LINE},
                              &sheet, CRect(10, 10, 20, 20)));
        const qntest::Image32 image = Render(line);
        EXPECT_TRUE(RegionIs(image, CRect(0, 0, 100, 30), edittest::Px(edittest::kCells[4])));
    }
}

// A panel made without the extended design ignores fonts, texts, pictures and caption heights, and
// keeps its plain drawer when the flag comes later.
TEST_F(PanelTest, APlainDrawerIgnoresExtendedValues)
{
    CQN_DIB sheet;
    MakePicture(sheet, 10, 10, [](int, int) { return RGB(200, 0, 0); });
    CQN_ColorFrame panel;
    ASSERT_TRUE(MakePanel(panel, host, {CRect(0, 0, 100, 60), QNCOLF_FLG_SIMPLE, 0, CRect(2, 2, 2, 2)}, &sheet,
                          CRect(0, 0, 10, 10), "Caption", 18));
    // The drawer was chosen at creation, so the late extended flag does not replace it. The solid
    // flag set in the same call does work, as the fill below shows.
    panel.SetFrameFlags(QNCOLF_FLG_SIMPLE | QNCOLF_FLG_EXTENDEDDESIGN | QNCOLF_FLG_SOLID);
    EXPECT_EQ(nullptr, dynamic_cast<CQN_ColorFrameExtended*>(panel.GetDrawer()));
    EXPECT_EQ(0, panel.GetDrawer()->CaptionHeight.Get());
    EXPECT_TRUE(panel.GetDrawer()->Font.Get().IsNull());
    const CRect piece(0, 0, 10, 10);
    EXPECT_EQ(0, panel.GetDrawer()->SetDIB(0, &sheet, &piece, &panel));
    // The call returns the margins now in force. They replace the (2, 2, 2, 2) from creation and
    // leave the inside (4, 3, 100 - 2, 60 - 1).
    EXPECT_EQ(CRect(4, 3, 2, 1), panel.SetFrameMargins(CRect(4, 3, 2, 1)));
    const qntest::Image32 image = Render(panel);
    EXPECT_TRUE(RegionIs(image, CRect(4, 3, 98, 59), qntest::FromColorRef(kSolid)));
    EXPECT_TRUE(RegionIs(image, CRect(0, 0, 100, 3), qntest::FromColorRef(kBar)));
}

// Registered controls are spared while they are visible (by their region's box when they have one),
// a destroyed one is skipped, and siblings are clipped with QNCOLF_FLG_CLIPPING.
TEST_F(PanelTest, RegisteredAreasAndSiblingsAreSpared)
{
    const uint32_t solid = qntest::FromColorRef(kSolid);
    CQN_ColorFrame panel;
    ASSERT_TRUE(MakePanel(panel, host, {CRect(0, 0, 200, 100), QNCOLF_FLG_SOLID}));
    CWnd child, shaped, doomed;
    // The controls are children of the host, hence siblings of the panel. This one starts without
    // WS_VISIBLE, so it is registered but hidden.
    ASSERT_TRUE(child.Create("STATIC", "", WS_CHILD, CRect(10, 10, 40, 30), &host, 3001));
    ASSERT_TRUE(shaped.Create("STATIC", "", WS_CHILD | WS_VISIBLE, CRect(60, 10, 100, 50), &host, 3002));
    ASSERT_TRUE(doomed.Create("STATIC", "", WS_CHILD | WS_VISIBLE, CRect(120, 10, 150, 30), &host, 3003));
    ::SetWindowRgn(shaped.m_hWnd, ::CreateRectRgn(5, 5, 15, 20), FALSE);
    // Registration returns the running count, shared by controls and rectangles, and -1 for a null
    // argument.
    EXPECT_EQ(1, panel.RegisterControl(&child, nullptr, 0));
    EXPECT_EQ(2, panel.RegisterControl(&shaped, nullptr, 1));
    EXPECT_EQ(3, panel.RegisterControl(&doomed, nullptr, 0));
    // Growth is added edge by edge: 160 - 2 = 158 on the left and 180 + 2 = 182 on the right.
    CRect area(160, 60, 180, 80), grow(-2, -2, 2, 2);
    EXPECT_EQ(4, panel.RegisterWindowRegion(&area, &grow));
    EXPECT_EQ(-1, panel.RegisterControl(nullptr, nullptr, 0));
    EXPECT_EQ(-1, panel.RegisterWindowRegion(static_cast<CRect*>(nullptr), nullptr));
    // Destroyed after registration, so the panel meets an entry whose window is gone when it
    // paints.
    doomed.DestroyWindow();

    qntest::Image32 image = Render(panel);
    EXPECT_TRUE(RegionIs(image, CRect(10, 10, 40, 30), solid)) << "a hidden control is painted over";
    // A window region counts from the window's own corner: (60 + 5, 10 + 5) to (60 + 15, 10 + 20).
    EXPECT_TRUE(RegionIs(image, CRect(65, 15, 75, 30), kFill)) << "the region's box is spared";
    EXPECT_TRUE(RegionIs(image, CRect(60, 10, 100, 15), solid)) << "outside the region's box";
    EXPECT_TRUE(RegionIs(image, CRect(120, 10, 150, 30), solid)) << "a destroyed control is skipped";
    EXPECT_TRUE(RegionIs(image, CRect(158, 58, 182, 82), kFill)) << "a rectangle with its growth";

    // No new registration follows, so visibility has to be read at each painting, not when the
    // control was registered.
    child.ShowWindow(SW_SHOW);
    image = Render(panel);
    EXPECT_TRUE(RegionIs(image, CRect(10, 10, 40, 30), kFill)) << "a shown control is spared";

    panel.DisposeRegions();
    EXPECT_EQ(0, panel.GetRegionCount());
    EXPECT_TRUE(RegionIs(Render(panel), CRect(10, 10, 40, 30), solid));
    // The list is empty now, so only the clipping flag can spare the child.
    panel.SetFrameFlags(QNCOLF_FLG_SOLID | QNCOLF_FLG_CLIPPING);
    image = Render(panel);
    EXPECT_TRUE(RegionIs(image, CRect(10, 10, 40, 30), kFill)) << "a sibling inside the panel is clipped";
    EXPECT_TRUE(RegionIs(image, CRect(0, 40, 50, 100), solid));
}

namespace
{
// Counts caption clicks and keeps the sender's control id, or -1 when the sender is null.
struct CaptionClicks : CQN_ColorFrameListener
{
    int clicks = 0;
    int lastId = 0;
    void qncolfCaptionClicked(CQN_Sender* sender) override
    {
        ++clicks;
        lastId = sender ? sender->m_nCtrlID : -1;
    }
};
} // namespace

// A click above the caption height reaches the listeners whose mask takes it; one on the height does
// not; without the flag nobody hears.
TEST_F(PanelTest, CaptionClicksReachTheListenersAboveTheCaptionHeight)
{
    CQN_ColorFrame panel;
    ASSERT_TRUE(MakePanel(panel, host,
                          {CRect(0, 0, 200, 100), QNCOLF_FLG_EXTENDEDDESIGN | QNCOLF_FLG_NOTIFY_CAPTIONCLICKED,
                           0, CRect(0, 0, 0, 0), WS_CHILD | WS_VISIBLE | SS_NOTIFY},
                          nullptr, CRect(0, 0, 0, 0), "Caption", 18));
    CaptionClicks all, clicksOnly, others;
    // Mask 0 acts as no filter: this listener must hear the same clicks as the one with the exact
    // mask, while 0x2 hears none.
    panel.CQN_ColorFrameListenerAccu::registerListener(&all, 0);
    panel.CQN_ColorFrameListenerAccu::registerListener(&clicksOnly, CQN_ColorFrameListenerAccu::MaskCaptionClicked);
    panel.CQN_ColorFrameListenerAccu::registerListener(&others, 0x2);
    // With a caption height of 18, row 17 is the last that counts and row 18 the first outside.
    // The third case clicks well inside but lacks the notify flag.
    struct Case
    {
        int y;
        unsigned int flags;
        int heard;
    } cases[] = {
        {17, QNCOLF_FLG_EXTENDEDDESIGN | QNCOLF_FLG_NOTIFY_CAPTIONCLICKED, 1},
        {18, QNCOLF_FLG_EXTENDEDDESIGN | QNCOLF_FLG_NOTIFY_CAPTIONCLICKED, 0},
        {5, QNCOLF_FLG_EXTENDEDDESIGN, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.y);
        panel.SetFrameFlags(c.flags);
        all.clicks = clicksOnly.clicks = others.clicks = 0;
        // Sending press and release straight to the window keeps the test independent of the real
        // cursor and the message queue.
        panel.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, c.y));
        panel.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, c.y));
        EXPECT_EQ(c.heard, all.clicks);
        EXPECT_EQ(c.heard, clicksOnly.clicks);
        EXPECT_EQ(0, others.clicks);
    }
    // Counts are reset for each case but the id is not, so it still holds the value from the first
    // case, the only one heard.
    EXPECT_EQ(int(kPanelId), all.lastId);
    // The listeners were declared after the panel and are destroyed before it, so they are taken
    // off its list while they still exist.
    panel.CQN_ColorFrameListenerAccu::unregisterListener(&all);
    panel.CQN_ColorFrameListenerAccu::unregisterListener(&clicksOnly);
    panel.CQN_ColorFrameListenerAccu::unregisterListener(&others);
}

// Creation: the common steps, initialisation and the notify id; failures; no non-client area.
TEST_F(PanelTest, CreationEndsInitialisedAndFailsOnlyForItsReasons)
{
    CQN_ColorFrame panel;
    ASSERT_TRUE(MakePanel(panel, host, {CRect(10, 10, 110, 60), QNCOLF_FLG_SIMPLE, 0, CRect(0, 0, 0, 0),
                                        WS_CHILD | WS_VISIBLE | WS_BORDER | WS_THICKFRAME}));
    EXPECT_TRUE(panel.IsInitialized.Get());
    EXPECT_EQ(int(kPanelId), panel.GetNotifyCtrlID());
    CRect client, window;
    panel.GetClientRect(&client);
    panel.GetWindowRect(&window);
    // A border and a thick frame would normally take space from the client area, so equal sizes
    // show the panel gives them none.
    EXPECT_EQ(window.Size(), client.Size()) << "the panel has no non-client area";
    EXPECT_EQ(1, panel.SendMessage(WM_UPDATEUISTATE, 0, 0));

    tagsQNCOLFInitProperties record;
    // One object goes through each failing call and then a successful one, so a failure must leave
    // it ready for another attempt.
    CQN_ColorFrame other;
    EXPECT_EQ(0, other.CreateDefaultFrame(nullptr, 1, &record));
    EXPECT_EQ(0, other.CreateDefaultFrame(&host, 1, nullptr));
    record.options = QNCOLF_OPT_SUBCLASS;
    EXPECT_EQ(0, other.CreateDefaultFrame(&host, 4711, &record)) << "no item to subclass";
    // Without INIT there is no drawer, and the setters do nothing.
    record.options = QNCOLF_OPT_CREATE | QNCOLF_OPT_FRAMEMARGINS | QNCOLF_OPT_SETTEXT;
    record.style = WS_CHILD;
    record.rect = RECT{0, 0, 10, 10};
    // Success here does not imply a drawer, so code that uses GetDrawer must allow for null.
    EXPECT_EQ(1, other.CreateDefaultFrame(&host, 4712, &record));
    EXPECT_EQ(nullptr, other.GetDrawer());
    // With no drawer to hold them, the margins come back as zeros instead of the requested values.
    EXPECT_EQ(CRect(0, 0, 0, 0), other.SetFrameMargins(CRect(1, 2, 3, 4)));

    // A record's text is read up to its own size, terminated or not.
    tagsQNCOLFInitProperties full;
    full.options = QNCOLF_OPT_CREATE | QNCOLF_OPT_INIT | QNCOLF_OPT_SETTEXT;
    full.style = WS_CHILD;
    full.rect = RECT{0, 0, 10, 10};
    // Even the last byte is filled, so the expected length is the whole array, not one less.
    std::fill(std::begin(full.text), std::end(full.text), 'x');
    CQN_ColorFrame filled;
    ASSERT_EQ(1, filled.CreateDefaultFrame(&host, 4713, &full));
    EXPECT_EQ(QNCOLF_TEXT_SIZE, filled.Text.Get().GetLength());
}

// Adds nothing to the fixture but gives the leak test a suite name of its own, so it can be
// selected or left out separately.
class PanelLeaks : public PanelTest
{
};

// A thousand rounds of making, painting and destroying panels of both drawers leave the layer's GDI
// counts, the handles, the windows and the heap where they started.
TEST_F(PanelLeaks, ManyPanelsLeaveNothingBehind)
{
    // Made once outside the rounds, so its memory and GDI objects belong to the starting level.
    CQN_DIB sheet;
    MakePicture(sheet, 30, 30, [](int x, int y) { return edittest::kCells[(y / 10) * 3 + x / 10]; });
    // Returning false makes the helper's assertion fail. Both panels are destroyed at the end of
    // each round, extended first, so plain is torn down while its list still names a window that
    // is gone.
    auto round = [&]() {
        CQN_ColorFrame plain, extended;
        if (!MakePanel(plain, host, {CRect(0, 0, 60, 40), QNCOLF_FLG_SIMPLE | QNCOLF_FLG_AS_LINE}))
            return false;
        if (!MakePanel(extended, host,
                       {CRect(0, 50, 90, 100), QNCOLF_FLG_EXTENDEDDESIGN | QNCOLF_FLG_GENERICDRAWING | QNCOLF_FLG_SOLID},
                       &sheet, CRect(0, 0, 30, 30), "Caption", 16))
            return false;
        plain.RegisterControl(&extended, nullptr, 0);
        // RDW_UPDATENOW asks for painting at once. No message loop runs inside a round, so a
        // merely invalidated panel would be destroyed undrawn.
        plain.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        extended.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return true;
    };
    // The helper runs one extra round first to settle first-use allocations. The heap may then
    // grow by up to 4096 bytes, so a steady leak of 5 bytes a round, 5000 in all, already fails.
    ExpectRoundsLeaveNothing(round, 1000, true);
}
