// Painting, read back from the tip's window: framed sections, alignments, links and their
// rectangles, graphic links with slices, static pictures and the outline of shaped tips.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>

#include "QnTestCapture.h"
#include "ToolTipTestSupport.h"

using namespace tiptest;
using qntest::FromColorRef;

namespace
{
// Paints tips in a real window, captures the pixels and compares them with positions worked out
// from borders, spacings and text extents. A test sets text and style, shows the tip with
// ActionToolTip, calls Capture and then reads the tool's records beside the image. AnyDark and
// InkBetween find text by its dark pixels, while frames, backgrounds and pictures are compared by
// exact colour. The colours chosen for frames and backgrounds must therefore stay distinct from
// what IsDark accepts wherever ink is measured.
CPoint kPaintShowPoint(300, 300);

// The right and bottom edges are excluded, as is usual for a RECT, and an empty rectangle gives
// false. Nothing is clipped to the image, so the caller must pass a rectangle that lies inside it.
bool AnyDark(const qntest::Image32& image, const RECT& r)
{
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (IsDark(image.rgb(x, y)))
                return true;
    return false;
}

// The ink of the text between two rows.
RECT InkBetween(const qntest::Image32& image, int top, int bottom)
{
    // Only the rows from top up to, but not including, bottom are copied, so other lines and the
    // upper and lower frame cannot widen the result. The side frames are still in the band; their
    // colour must not be dark.
    qntest::Image32 band(image.width, bottom - top);
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width; ++x)
            band.at(x, y - top) = image.at(x, y);
    RECT ink = BoundsOf(band, IsDark);
    // BoundsOf counts rows from the band's own top: with top = 8, ink found on row 2 is on row 10
    // of the image.
    OffsetRect(&ink, 0, top);
    return ink;
}
} // namespace

// Three lines with one header and one footer line: each line in its own block, each block framed.
TEST(ToolTipPaint, SectionsAreFramedBlocksInTheirColours)
{
    TipFixture f;
    ASSERT_TRUE(f.tip.SetTool("HHH\nBBB\nFFF", 0));
    const RECT spacing = {3, 3, 3, 3};
    const struct
    {
        UINT selector;
        COLORREF background, border;
    } sections[] = {{QNTT_SECTION_HEADER, RGB(250, 220, 220), RGB(200, 0, 0)},
                    {QNTT_SECTION_BODY, RGB(220, 250, 220), RGB(0, 160, 0)},
                    {QNTT_SECTION_FOOTER, RGB(220, 220, 250), RGB(0, 0, 200)}};
    for (const auto& s : sections)
        f.tip.SetRange(s.selector, s.background, 0, 1, TA_LEFT, s.border, 2, spacing, 0);
    f.tip.SetBorderStyle(QNTT_SECTION_TIP, RGB(128, 128, 0), 2, 0);
    ASSERT_TRUE(f.tip.ActionToolTip(0, &kPaintShowPoint, 0));
    const qntest::Image32 image = Capture(f.tip);
    const CQN_ToolTip::ToolEntry& tool = f.tip.Tool(0);

    // The outer frame, then the blocks inside the outer spacing.
    EXPECT_EQ(image.rgb(0, image.height / 2), FromColorRef(RGB(128, 128, 0)));
    // The outer border of 2 and the outer spacing of 3 put the blocks 5 pixels inside the window
    // on both sides.
    const int left = 2 + 3, right = image.width - 2 - 3;
    int y = 2 + 3;
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const int bottom = y + 3 + 3 + 2 * 2 + tool.lines[i].cy;
        EXPECT_TRUE(qntest::RegionIs(image, {left, y, right, y + 2}, FromColorRef(sections[i].border)));
        EXPECT_TRUE(qntest::RegionIs(image, {left, bottom - 2, right, bottom}, FromColorRef(sections[i].border)));
        EXPECT_TRUE(qntest::RegionIs(image, {left, y, left + 2, bottom}, FromColorRef(sections[i].border)));
        // The frame covers columns right - 2 and right - 1, so right - 3 is the first column
        // inside it. It lies in the right spacing, where no glyph of the line can hide the
        // background.
        EXPECT_EQ(image.rgb(right - 3, y + 3), FromColorRef(sections[i].background));
        EXPECT_TRUE(AnyDark(image, {left + 2, y + 2, right - 2, bottom - 2})) << "the line is in its block";
        y = bottom;
    }
}

TEST(ToolTipPaint, LinesAreAlignedAsTheirSectionSays)
{
    const struct
    {
        UINT alignment;
        const char* name;
    } cases[] = {{TA_LEFT, "left"}, {TA_RIGHT, "right"}, {TA_CENTER, "centre"}, {1, "other"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TipFixture f;
        // The long second line makes the window wide, which leaves the single H of the first line
        // room to move; only that first line is measured.
        ASSERT_TRUE(f.tip.SetTool("H\nHHHHHHHHHHHH", 0));
        f.tip.SetAlignment(QNTT_SECTION_ALL, c.alignment, 0);
        f.tip.SetBorderStyle(QNTT_SECTION_TIP, RGB(0, 0, 255), 2, 0);
        ASSERT_TRUE(f.tip.ActionToolTip(0, &kPaintShowPoint, 0));
        const qntest::Image32 image = Capture(f.tip);
        const CQN_ToolTip::ToolEntry& tool = f.tip.Tool(0);
        const int width = BaseTextExtent("H").cx;
        const int client = image.width, border = tool.nBorderSize;
        const RECT& outer = tool.rcSpacing;
        const RECT& inner = tool.body.rcSpacing;
        // An alignment that is none of the three keeps this 0: the line then starts at the client
        // edge, with neither border nor spacing added. With a client width of 100, a border of 2,
        // spacings of 3 and a text 8 wide, left gives 8, right gives 84 and centre gives 3 + 76 /
        // 2 + 3 + 2 = 46.
        int x = 0;
        if (c.alignment == TA_LEFT)
            x = inner.left + outer.left + border;
        else if (c.alignment == TA_RIGHT)
            x = client - inner.right - outer.right - width - border;
        else if (c.alignment == TA_CENTER)
            x = outer.left + (client - 2 * border - inner.right - outer.right - outer.left - width - inner.left) / 2 +
                inner.left + border;
        const int top = border + outer.top + inner.top;
        const RECT ink = InkBetween(image, top, top + tool.lines[0].cy);
        // The extent includes the blank margins at a glyph's sides, so the ink may begin and end a
        // little inside it; hence the tolerances.
        EXPECT_NEAR(ink.left, x, 1);
        EXPECT_NEAR(ink.right, x + width, 2);
    }
}

// Links are where the text went on; the tip says whether the cursor is on one.
TEST(ToolTipPaint, LinkRectanglesFollowTheText)
{
    TipFixture f(WriteStyleFile("paintlinks.ini", "[link]\nLNK_ACTIONFLAG=1\nLNK_ACTION=x\n"));
    ASSERT_TRUE(f.tip.SetTool("ab <TL INI=\"link\">link</TL> cd", 0));
    ASSERT_TRUE(f.tip.ActionToolTip(0, &kPaintShowPoint, 0));
    // The image is not needed, but the painting is: link rectangles are filled in as the text is
    // drawn, and after parsing alone they hold -1.
    Capture(f.tip);
    const CQN_ToolTip::ToolEntry& tool = f.tip.Tool(0);
    const std::string parsed = f.tip.Text(0);
    const int cy = BaseTextExtent(parsed).cy;
    const int lineWidth = BaseTextExtent("ab ").cx + BaseTextExtent("link").cx + BaseTextExtent(" cd").cx;
    CRect client;
    f.tip.GetClientRect(&client);
    const int x = 3 + (client.right - 2 * 2 - 3 - 3 - 3 - lineWidth - 3) / 2 + 3 + 2;
    const int y = 3 + 2 + 3;
    const RECT expected = {x + BaseTextExtent("ab ").cx, y, x + BaseTextExtent("ab ").cx + BaseTextExtent("link").cx,
                           y + cy};
    ASSERT_EQ(tool.links.size(), 1u);
    const RECT& r = tool.links[0].rect;
    EXPECT_TRUE(EqualRect(&r, &expected)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;

    // The hit test includes the right and bottom edges, unlike PtInRect: a point at r.right is on
    // the link and one at r.right + 1 is not.
    const struct
    {
        POINT at;
        bool on;
    } probes[] = {{{r.left, r.top}, true},       {{r.right, r.bottom}, true},  {{r.left, r.bottom}, true},
                  {{r.right + 1, r.top}, false}, {{r.left, r.top - 1}, false}, {{r.left - 1, r.bottom}, false}};
    for (const auto& p : probes)
    {
        // IsOnToolTipLink takes no point, so the cursor itself has to be moved, and that needs
        // screen coordinates while the link's rectangle is in client ones.
        CPoint screen = p.at;
        f.tip.ClientToScreen(&screen);
        MoveCursor(screen);
        EXPECT_EQ(f.tip.IsOnToolTipLink(), p.on) << p.at.x << "," << p.at.y;
    }
}

// Slices 5 and 5 keep their width; the middle stretches under the caption.
TEST(ToolTipPaint, AGraphicLinkWithSlicesStretchesItsMiddle)
{
    TipFixture f(WriteStyleFile("slices.ini",
                                "[go]\nLNK_PLACEMENT=0,0,40,16\nLNK_ACTIONFLAG=0\nLNK_STRETCH=5,5\nLNK_TEXT=Go\n"));
    ASSERT_TRUE(f.tip.SetTool("<GL INI=\"go\"></GL>", 0));
    ASSERT_TRUE(f.tip.ActionToolTip(0, &kPaintShowPoint, 0));
    const qntest::Image32 image = Capture(f.tip);
    const CQN_ToolTip::ToolEntry& tool = f.tip.Tool(0);
    ASSERT_EQ(tool.links.size(), 1u);
    const int caption = BaseTextExtent("Go").cx;
    const RECT& r = tool.links[0].rect;
    EXPECT_EQ(r.right - r.left, 10 + caption);
    EXPECT_EQ(tool.lines[0].cy, kLinkHeight) << "the picture is higher than the text";
    // The picture's top row runs along the link's top, above the caption's cell.
    const int top = 2 + 3 + 3;
    // With a caption 18 wide the link is 28 wide: columns 0 to 4 show the left slice, 5 to 22 the
    // stretched middle and 23 to 27 the right slice. The row at 8 is the first below the border of
    // 2 and two spacings of 3.
    for (int x = r.left; x < r.right; ++x)
    {
        const COLORREF expected = x < r.left + 5             ? kPlainColors.left
                                  : x < r.left + 5 + caption ? kPlainColors.middle
                                                             : kPlainColors.right;
        ASSERT_EQ(image.rgb(x, top), FromColorRef(expected)) << x - r.left;
    }
    EXPECT_TRUE(AnyDark(image, {r.left + 5, top, r.left + 5 + caption, top + kLinkHeight})) << "the caption";
}

// Area 4, alignment 8, start (2, 2): 2 pixels from the footer's bottom right corner.
TEST(ToolTipPaint, AStaticPictureSitsAtItsAlignedCorner)
{
    // The source rectangle skips the first 5 columns, which have the left slice's colour, and ends
    // before the right slice. So the 30 by 15 picture is all in the middle colour and can be
    // checked as one block.
    TipFixture f(WriteStyleFile("staticpaint.ini", "[pic]\nTT_STATIC_RECT=5,0,35,15\nTT_STATIC_RGN=4\n"
                                                   "TT_STATIC_START=2,2\nTT_STATIC_ALIGNMENT=8\n"));
    ASSERT_TRUE(f.tip.SetTool("top\na much longer line in the middle\nb</TT_STATIC INI=\"pic\">", 0));
    f.tip.SetNumOfLines(QNTT_SECTION_FOOTER, 1, 0);
    f.tip.SetBorderStyle(QNTT_SECTION_FOOTER, RGB(0, 0, 200), 1, 0);
    ASSERT_TRUE(f.tip.ActionToolTip(0, &kPaintShowPoint, 0));
    const qntest::Image32 image = Capture(f.tip);
    const int right = image.width - 1, bottom = image.height - 1; // inside the footer's border
    const uint32_t picture = FromColorRef(kPlainColors.middle);
    EXPECT_TRUE(qntest::RegionIs(image, {right - 2 - 30, bottom - 2 - 15, right - 2, bottom - 2}, picture));
    // These three pixels touch the picture on its right, below it and on its left; together with
    // the filled block they fix its position and size. In an image of 100 by 80, the picture
    // covers columns 67 to 96 and rows 62 to 76, and the probes are (97, 76), (96, 77) and (66,
    // 76).
    EXPECT_NE(image.rgb(right - 2, bottom - 3), picture);
    EXPECT_NE(image.rgb(right - 3, bottom - 2), picture);
    EXPECT_NE(image.rgb(right - 33, bottom - 3), picture);
}

TEST(ToolTipPaint, AShapedTipsOutlineIsFramedInTheBorderColour)
{
    for (UINT style : {UINT(QNTT_STYLE_ROUNDED), UINT(QNTT_STYLE_BALLOON)})
    {
        SCOPED_TRACE(style);
        TipFixture f;
        ASSERT_TRUE(f.tip.SetTool("shaped tip", 0));
        f.tip.ChangeStyle(0, style);
        f.tip.SetBorderStyle(QNTT_SECTION_TIP, RGB(200, 0, 200), 3, 0);
        ASSERT_TRUE(f.tip.ActionToolTip(0, &kPaintShowPoint, 0));
        const qntest::Image32 image = Capture(f.tip);
        CRgn region;
        // GetWindowRgn copies into a region that must already exist, so an empty one is made
        // first. It returns ERROR if the window has no region, that is, if the tip was not shaped.
        region.CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(f.tip.GetWindowRgn(region), ERROR);
        CRect box;
        region.GetRgnBox(&box);
        // Along the middle column, from the body's top edge down: the frame, then the background.
        const int x = image.width * 3 / 4; // clear of the stem and the corners
        // The body need not start at row 0, as a balloon's stem may stand above it, so the first
        // row inside the region is searched for.
        int y = 0;
        while (y < image.height && !region.PtInRegion(x, y))
            ++y;
        // Keeps the reads down to y + 3 inside the image, also when the column never met the
        // region.
        ASSERT_LT(y + 4, image.height);
        EXPECT_EQ(image.rgb(x, y), FromColorRef(RGB(200, 0, 200)));
        EXPECT_EQ(image.rgb(x, y + 2), FromColorRef(RGB(200, 0, 200)));
        // A border of 3 covers rows y to y + 2, so the background starts exactly here.
        EXPECT_EQ(image.rgb(x, y + 3), FromColorRef(f.tip.Tool(0).body.crBackground));
        int last = image.height - 1;
        while (last > 0 && !region.PtInRegion(x, last))
            --last;
        EXPECT_EQ(image.rgb(x, last), FromColorRef(RGB(200, 0, 200)));
    }
}
