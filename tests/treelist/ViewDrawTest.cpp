// The view's drawing, on a real control read back as pixels: tree lines and buttons, check boxes,
// thumbnails, names and comments, header columns, focus frames, drop marks, blended selections,
// alternating rows, big-icon and small-icon cells; the measuring of rows; the big-icon geometry;
// the drawn area handed to the control for hit tests; and GDI objects over many paints.
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "QNGUIGraphicsUtils.h"
#include "QNHeadCtrlBase.h"
#include "QnTestCapture.h"
#include "QnTestLeaks.h"
#include "ViewTestSupport.h"

using namespace treelisttest;
using qntest::FromColorRef;
using qntest::Rgb;

namespace
{
// Plain, exact colours let a test tell from a single pixel which part of a row was drawn there.
constexpr COLORREF kViewBackground = RGB(255, 255, 255);
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kSelectedText = RGB(255, 255, 0);
constexpr COLORREF kLines = RGB(255, 0, 0);
constexpr COLORREF kFocus = RGB(0, 0, 255);
constexpr COLORREF kComment = RGB(0, 140, 255);
constexpr COLORREF kThumb = RGB(0, 128, 128);
constexpr COLORREF kCollapsed = RGB(200, 0, 200);
constexpr COLORREF kExpanded = RGB(0, 200, 200);
constexpr COLORREF kBoxChecked = RGB(0, 220, 0);
constexpr COLORREF kBoxUnchecked = RGB(220, 0, 220);
constexpr COLORREF kBoxIndeterminate = RGB(255, 128, 0);
// The top byte of a selection colour is its opacity: this is full, and 0x80 in the tests below is
// about half.
constexpr DWORD kOpaque = 0xFF000000;

// An item with a 10 x 10 thumbnail, a preferred size and a record of the rectangle it was drawn in.
class CThumbItem : public CCountingItem
{
  public:
    explicit CThumbItem(const char* name, SIZE preferred = SIZE{16, 16}, const char* comment = nullptr)
        : CCountingItem(name, comment), m_preferred(preferred)
    {
    }
    // Returning 0 leaves the icon rectangle untouched and means that nothing was drawn. Returning
    // 1 reports the 10 x 10 square, and the view starts the name behind that square, not behind
    // the preferred size.
    int DrawThumbnail(CDC* dc, int left, int top, int, int, int, RECT* icon) override
    {
        if (!thumbnail)
            return 0;
        dc->FillSolidRect(left, top, 10, 10, kThumb);
        *icon = RECT{left, top, left + 10, top + 10};
        return 1;
    }
    // Keeps the cell as the view drew it, so that tests can probe pixels relative to it. It stays
    // all zero until the first paint, which is why the cell tests first assert a width above zero.
    int DrawFinished(CDC*, const RECT* rect, int) override
    {
        drawn = *rect;
        return 0;
    }
    SIZE GetPreferredThumbnailSize() override { return m_preferred; }
    int CanExpand() override { return expandable ? 1 : 0; }
    bool thumbnail = true;
    bool expandable = true;
    RECT drawn{};

  private:
    SIZE m_preferred;
};

// A view with known colours in the activated state, so that a selected item gets the active
// selection colour and the focus frame unless a test changes this.
class CDrawFixture : public ViewFixture
{
  public:
    explicit CDrawFixture(int mode, RECT rect = RECT{0, 0, 300, 400}) : ViewFixture(mode, rect)
    {
        view.SetBkgColor(kViewBackground);
        view.SetColor(QNTLCV_COLOR_TEXT, kText);
        view.SetColor(QNTLCV_COLOR_SELTEXT, kSelectedText);
        view.SetColor(QNTLCV_COLOR_SELBKG, RGB(0, 0, 255) | kOpaque);
        view.SetColor(QNTLCV_COLOR_LINES, kLines);
        view.SetColor(QNTLCV_COLOR_FOCUS, kFocus);
        view.SetColor(QNTLCV_COLOR_COMMENT, kComment);
        view.SetActivated(1);
    }
    // The parent is looked up by name and so must have been added before. A repeated name replaces
    // the entry in the map, while the earlier item stays in the view.
    CThumbItem* AddThumb(const char* name, const char* parentName = nullptr, SIZE preferred = SIZE{16, 16},
                         const char* comment = nullptr)
    {
        auto* item = new CThumbItem(name, preferred, comment);
        view.InsertItem(item, parentName ? items.at(parentName) : nullptr, static_cast<CQN_QNTLCViewItem*>(nullptr));
        items[name] = item;
        return item;
    }
    qntest::Image32 Render() { return qntest::RenderClient(Window(), 0x123456); }
    RECT Row(const char* name)
    {
        RECT rect{};
        view.GetItemRect(items.at(name), &rect);
        return rect;
    }
};

bool SameRect(const RECT& a, const RECT& b)
{
    return EqualRect(&a, &b) != FALSE;
}

// Moves an even coordinate up by one and leaves an odd one alone: 14 becomes 15, 15 stays. The
// line checks use it to probe at odd coordinates whatever the row's position.
int Odd(int value)
{
    return value | 1;
}

// Looks for one pixel of exactly this colour. Right and bottom are exclusive and the area is
// clipped to the image, so an empty area, or one outside the image, gives false.
bool HasInk(const qntest::Image32& image, const RECT& area, uint32_t rgb)
{
    for (int y = std::max(0L, area.top); y < std::min<long>(image.height, area.bottom); ++y)
        for (int x = std::max(0L, area.left); x < std::min<long>(image.width, area.right); ++x)
            if (image.rgb(x, y) == rgb)
                return true;
    return false;
}

// Writes the mode straight into the view, past SetViewMode, so that a test can also give it a
// number that stands for no mode.
class CModeView : public CQN_QNTLCView
{
  public:
    void ForceMode(int mode) { m_eViewMode = static_cast<TQNTLCViewMode>(mode); }
};
} // namespace

TEST(TreeListViewDraw, RowsShowTreeLinesButtonsCheckBoxesThumbnailsAndNames)
{
    CDrawFixture f(eQNTLCViewList);
    // The order counts: the first image is the collapsed button, the second the expanded one.
    auto buttons = SolidImages(9, {kCollapsed, kExpanded});
    f.view.EnableParentbuttons(1, buttons.get());
    auto boxes = SolidImages(12, {kBoxChecked, kBoxUnchecked, kBoxIndeterminate});
    f.view.EnableCheckboxes(eQNTLCCheckBoxes, boxes.get(), eQNTLCViewList, POINT{0, 0}, eQNTLCAnchorLeftCentre);
    f.AddThumb("Alpha");
    f.AddThumb("Alpha one", "Alpha")->expandable = false;
    f.AddThumb("Beta");
    f.AddThumb("Gamma");
    f.view.ExpandItem(f["Alpha"], 1, 0);
    f.view.SetItemCheck(f["Alpha"], 1);
    f.view.SetItemCheck(f["Beta"], 0);
    f.view.SetItemIndeterminate(f["Gamma"], 1);
    f.Render();
    const qntest::Image32 image = f.Render();
    const int indent = f.view.GetChildIndent();
    // The pixel positions below rest on this step width, so the test stops here if it differs.
    ASSERT_EQ(indent, 15);

    const RECT alpha = f.Row("Alpha");
    const RECT child = f.Row("Alpha one");
    // Rows are drawn from the item area's left edge whatever their depth.
    const RECT area = f.view.GetListRect();
    const int middle = (alpha.top + alpha.bottom) / 2;
    // The expand buttons: 9 x 9 centred in one indent step left of the row's text start.
    EXPECT_EQ(image.rgb(alpha.left + 3 + 4, middle), FromColorRef(kExpanded));
    const RECT beta = f.Row("Beta");
    EXPECT_EQ(image.rgb(beta.left + 3 + 4, (beta.top + beta.bottom) / 2), FromColorRef(kCollapsed));
    // The child's lines: its own half line up to its middle, Alpha's full line (Beta follows Alpha),
    // and the horizontal stub, where a child that cannot expand shows no button.
    const int childX = area.left + 2 * indent;
    const int childMiddle = (child.top + child.bottom) / 2;
    EXPECT_EQ(image.rgb(childX - indent / 2, Odd(child.top)), FromColorRef(kLines));
    EXPECT_NE(image.rgb(childX - indent / 2, Odd(child.bottom - 3)), FromColorRef(kLines)) << "ends at the middle";
    EXPECT_EQ(image.rgb(childX - indent / 2 - indent, Odd(child.bottom - 3)), FromColorRef(kLines));
    EXPECT_EQ(image.rgb(Odd(childX - 4), childMiddle), FromColorRef(kLines));

    // Check boxes of each state right of the indent, then the thumbnail, then the name.
    struct Case
    {
        const char* name;
        COLORREF box;
        int depth;
    };
    // "Alpha one" never had its check state set and must show the unchecked box.
    for (const Case& c : {Case{"Alpha", kBoxChecked, 1}, Case{"Beta", kBoxUnchecked, 1},
                          Case{"Gamma", kBoxIndeterminate, 1}, Case{"Alpha one", kBoxUnchecked, 2}})
    {
        const RECT row = f.Row(c.name);
        const int x = area.left + c.depth * indent;
        const int boxMiddle = (row.top + row.bottom - 1) / 2;
        EXPECT_EQ(image.rgb(x + 6, boxMiddle), FromColorRef(c.box)) << c.name;
        // The parts follow each other without fixed columns: 12 pixels of box, a gap, 10 of
        // thumbnail, a gap, then the name. The item's own offsets must agree with the pixels, as
        // other tests take their probe positions from them.
        const int thumbX = x + 12 + f.view.GetDrawSpacer(0);
        EXPECT_EQ(image.rgb(thumbX + 5, row.top + 5), FromColorRef(kThumb)) << c.name;
        EXPECT_EQ(f[c.name]->GetIconOffset(), thumbX) << c.name;
        const int textX = thumbX + 10 + f.view.GetDrawSpacer(1);
        EXPECT_EQ(f[c.name]->GetTextOffset(), textX) << c.name;
        EXPECT_TRUE(HasInk(image, RECT{textX, row.top, textX + 60, row.bottom}, FromColorRef(kText))) << c.name;
        // The same ink must be absent to the left, or the check above could be met by a name drawn
        // too early.
        EXPECT_FALSE(HasInk(image, RECT{area.left, row.top, textX - 1, row.bottom}, FromColorRef(kText))) << c.name;
    }
}

TEST(TreeListViewDraw, SelectionIsBlendedWithAlphaAndSolidWithoutFocusFrameAndAlternatingRows)
{
    CDrawFixture f(eQNTLCViewList);
    // Added to the flags already set, so that whatever the view itself has switched on stays.
    f.Control()->SetExtendedStyleFlags(f.Control()->GetExtendedStyleFlags() | QNTVX_ALTERNATING_ITEMBACKGROUND);
    f.view.SetColor(QNTLCV_COLOR_ALTBKG, RGB(230, 230, 0) | kOpaque);
    f.view.SetColor(QNTLCV_COLOR_SELBKG, RGB(0, 0, 255) | 0x80000000);
    for (const char* name : {"r0", "r1", "r2", "r3"})
        f.AddThumb(name)->thumbnail = false;
    f.view.SelectItem(f["r2"], 1, 0);
    const qntest::Image32 blended = f.Render();
    // The switch is not tied to this view, so it is turned back on straight after the one paint
    // that needs it off.
    QNGUI_EnableAlphaBlending(0);
    const qntest::Image32 solid = f.Render();
    QNGUI_EnableAlphaBlending(1);

    const RECT area = f.view.GetListRect();
    // Near the right edge, far from the short names, so that the pixel shows nothing but the row's
    // background.
    const int probe = area.right - 5;
    const RECT r0 = f.Row("r0");
    const RECT r1 = f.Row("r1");
    const RECT r2 = f.Row("r2");
    EXPECT_EQ(blended.rgb(probe, r0.top + 3), FromColorRef(kViewBackground));
    EXPECT_EQ(blended.rgb(probe, r1.top + 3), FromColorRef(RGB(230, 230, 0))) << "an odd row";
    // Half-opaque blue over white: red and green end near 127, blue stays 255. The tolerance of 2
    // leaves room for rounding in the blend.
    const uint32_t mixed = qntest::Mix(FromColorRef(RGB(0, 0, 255)), FromColorRef(kViewBackground), 128);
    const uint32_t got = blended.rgb(probe, r2.top + 3);
    for (int shift : {0, 8, 16})
        EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((mixed >> shift) & 0xFF), 2) << shift;
    // With blending off the opacity byte has no effect and the same colour fills the row
    // completely.
    EXPECT_EQ(solid.rgb(probe, r2.top + 3), FromColorRef(RGB(0, 0, 255)));
    // The selected, current row of an activated view: the name in the selected-text colour inside a
    // dotted frame in the focus colour.
    const int left = f["r2"]->GetTextOffset();
    EXPECT_EQ(solid.rgb(left, r2.bottom - 2), FromColorRef(kFocus));
    EXPECT_TRUE(HasInk(solid, RECT{left, r2.top, left + 40, r2.bottom}, FromColorRef(kSelectedText)));
    // Only the activation changes here, not the selection: the row stays selected but takes the
    // passive colour and loses its frame.
    f.view.SetActivated(0);
    f.view.SetColor(QNTLCV_COLOR_SELPASSIVEBKG, RGB(90, 90, 90) | kOpaque);
    const qntest::Image32 passive = f.Render();
    EXPECT_EQ(passive.rgb(probe, r2.top + 3), FromColorRef(RGB(90, 90, 90)));
    EXPECT_NE(passive.rgb(left, r2.bottom - 2), FromColorRef(kFocus)) << "no frame while not activated";
}

TEST(TreeListViewDraw, TallRowsShowTheCommentBelowTheName)
{
    CDrawFixture f(eQNTLCViewListVariable);
    f.AddThumb("short", nullptr, SIZE{16, 16}, "not shown")->thumbnail = false;
    // The preferred height of 70 makes the row at least 71 pixels high, which leaves room for a
    // comment; the other row, with 16, has none.
    f.AddThumb("tall", nullptr, SIZE{16, 70}, "the comment")->thumbnail = false;
    const qntest::Image32 image = f.Render();
    const RECT shortRow = f.Row("short");
    const RECT tall = f.Row("tall");
    ASSERT_GE(tall.bottom - tall.top, 71);
    EXPECT_FALSE(HasInk(image, shortRow, FromColorRef(kComment)));
    const int fontHeight = f.view.GetFontHeight();
    // The comment starts one and a half font heights below the row's top; with a font height of 14
    // that would be 21 pixels.
    const int commentTop = tall.top + (3 * fontHeight) / 2;
    EXPECT_TRUE(HasInk(image, RECT{tall.left, commentTop, tall.right, commentTop + fontHeight}, FromColorRef(kComment)));
    EXPECT_FALSE(HasInk(image, RECT{tall.left, tall.top, tall.right, commentTop}, FromColorRef(kComment)));
    // In a row with a comment the item's text rectangle begins at the comment, not at the name.
    EXPECT_EQ(f["tall"]->GetTextRect().top, commentTop);
}

TEST(TreeListViewDraw, DropMarksAreDrawnAtTheirVertices)
{
    CDrawFixture f(eQNTLCViewList);
    // None, one and two spaces: invisible names that are still different keys for the fixture's
    // map.
    for (const char* name : {"", " ", "  "})
        f.AddThumb(name)->thumbnail = false;
    // Names that draw no ink; the marks are in the text colour. The list indent keeps the aim glyph,
    // 10 pixels left of the name, inside the item area.
    f.view.SetListIndent(20);
    // The gap between two rows gets two marks, one standing on the bottom edge of the upper row
    // and one hanging from the top edge of the lower row.
    f.view.MarkDropInterspace(f[""], f[" "]);
    f.view.MarkDropAim(f["  "]);
    const qntest::Image32 image = f.Render();
    const uint32_t ink = FromColorRef(kText);
    const RECT before = f.Row("");
    const int x0 = f[""]->GetTextOffset();
    const int b = before.bottom - 1;
    // Offsets from the name's start and the row's last pixel line. The tip is at (7, 0), the glyph
    // rises 10 pixels from there, and the last point lies at the row's left end, outside the
    // glyph.
    for (POINT p : {POINT{x0 + 7, b}, POINT{x0 + 2, b - 5}, POINT{x0 + 4, b - 10}, POINT{x0 + 10, b - 10},
                    POINT{x0 + 12, b - 5}, POINT{before.left + 1, b}})
        EXPECT_EQ(image.rgb(p.x, p.y), ink) << p.x << "," << p.y;
    const RECT after = f.Row(" ");
    const int x1 = f[" "]->GetTextOffset();
    const int t = after.top + 1;
    // The same shape turned over: 5 and 10 are now added to the top edge instead of taken from the
    // bottom one.
    for (POINT p : {POINT{x1 + 7, t}, POINT{x1 + 2, t + 5}, POINT{x1 + 4, t + 10}, POINT{x1 + 10, t + 10}})
        EXPECT_EQ(image.rgb(p.x, p.y), ink) << p.x << "," << p.y;
    const RECT aim = f.Row("  ");
    const int x2 = f["  "]->GetTextOffset();
    // The aim glyph hangs on a point 10 pixels left of the name and 10 below the row's top; its
    // other corners lie to the right of that point and above it.
    const POINT base{x2 - 10, aim.top + 10};
    for (POINT p : {POINT{base.x, base.y}, POINT{base.x + 8, base.y}, POINT{base.x + 10, base.y - 6},
                    POINT{base.x + 6, base.y - 10}})
        EXPECT_EQ(image.rgb(p.x, p.y), ink) << p.x << "," << p.y;
    // Null takes the marks away again, and the next paint must leave no trace of them.
    f.view.MarkDropInterspace(nullptr, nullptr);
    f.view.MarkDropAim(nullptr);
    const qntest::Image32 cleared = f.Render();
    EXPECT_NE(cleared.rgb(x0 + 4, b - 10), ink);
    EXPECT_NE(cleared.rgb(base.x + 8, base.y), ink);
}

TEST(TreeListViewDraw, ColumnRowsStopNamesAtTheSecondColumnAndDrawSeparators)
{
    CDrawFixture f(eQNTLCViewColumnsVariable);
    // Three columns, given as matching lists. Column 1, "Name", is the one whose right edge must
    // stop the long name.
    f.view.SetHeaderControlStrings("0,1,7", "1,90,80", "\"\",\"Name\",\"Size\"");
    f.view.SetViewMode(eQNTLCViewColumnsVariable);
    // The separator's top byte acts as a switch: with a value in it the line is drawn, and the
    // same red with a zero byte further down draws none.
    f.view.SetColor(QNTLCV_COLOR_SEPARATOR, 0x01000000 | RGB(255, 0, 0));
    f.AddThumb("a name much wider than its column, wider still")->thumbnail = false;
    f.AddThumb("")->thumbnail = false;
    const qntest::Image32 image = f.Render();
    CHeadCtrlBase* header = f.view.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    RECT column{};
    ASSERT_TRUE(header->GetItemRect(1, &column));
    // The header gives the column in its own client coordinates, while the image is that of the
    // view's window, so the rectangle has to be moved over before any probe.
    MapWindowPoints(header->GetSafeHwnd(), f.Window(), reinterpret_cast<POINT*>(&column), 2);
    const RECT row = f.Row("a name much wider than its column, wider still");
    // Names end 3 pixels before the column's right edge. The two areas share that border, so the
    // ink must be on one side of it and absent on the other.
    EXPECT_TRUE(HasInk(image, RECT{row.left, row.top, column.right - 3, row.bottom}, FromColorRef(kText)));
    EXPECT_FALSE(HasInk(image, RECT{column.right - 3, row.top, column.right + 60, row.bottom}, FromColorRef(kText)));
    const RECT empty = f.Row("");
    // Probed in the row with the empty name, where no text can cover the line.
    EXPECT_EQ(image.rgb(column.right, empty.top + 2), FromColorRef(RGB(255, 0, 0)));
    f.view.SetColor(QNTLCV_COLOR_SEPARATOR, RGB(255, 0, 0));
    const qntest::Image32 without = f.Render();
    EXPECT_NE(without.rgb(column.right, empty.top + 2), FromColorRef(RGB(255, 0, 0)));
}

TEST(TreeListViewDraw, BigIconCellsShowFrameIconLabelAndSelection)
{
    for (int mode : {static_cast<int>(eQNTLCViewBigIcons), static_cast<int>(eQNTLCViewBigIconsSmooth)})
    {
        SCOPED_TRACE(mode);
        CDrawFixture f(mode);
        f.view.SetColor(QNTLCV_COLOR_FRAMELIGHT, RGB(250, 0, 0));
        f.view.SetColor(QNTLCV_COLOR_FRAMEDARK, RGB(0, 0, 250));
        f.view.SetBigIconSize(32, 32);
        CThumbItem* plain = f.AddThumb("plain");
        CThumbItem* chosen = f.AddThumb("chosen");
        f.view.SelectItem(chosen, 1, 0);
        const qntest::Image32 image = f.Render();
        // The cell as drawn, frame included. Left and top are checked for the light colour, right
        // and bottom for the dark one.
        const RECT k = plain->drawn;
        ASSERT_GT(k.right - k.left, 0);
        EXPECT_EQ(image.rgb(k.left + 1, k.top + 5), FromColorRef(RGB(250, 0, 0)));
        EXPECT_EQ(image.rgb(k.left + 5, k.top + 1), FromColorRef(RGB(250, 0, 0)));
        EXPECT_EQ(image.rgb(k.right - 1, k.top + 5), FromColorRef(RGB(0, 0, 250)));
        EXPECT_EQ(image.rgb(k.left + 5, k.bottom - 1), FromColorRef(RGB(0, 0, 250)));
        const POINT centre{(k.left + k.right) / 2, (k.top + k.bottom) / 2};
        const RECT icon = f.view.GetIconRect();
        // The icon rectangle is relative to the cell's centre, so its left and top are negative.
        // Five pixels in from its corner is the middle of the 10 x 10 thumbnail.
        EXPECT_EQ(image.rgb(centre.x + icon.left + 5, centre.y + icon.top + 5), FromColorRef(kThumb));
        const RECT label = plain->GetTextRect();
        EXPECT_TRUE(HasInk(image, label, FromColorRef(kText)));
        // The selected cell is filled with the selection colour, its label in the selected-text colour.
        const RECT s = chosen->drawn;
        // Three pixels in from the corner is past the frame and still outside the icon.
        EXPECT_EQ(image.rgb(s.left + 3, s.top + 3), FromColorRef(RGB(0, 0, 255)));
        EXPECT_TRUE(HasInk(image, chosen->GetTextRect(), FromColorRef(kSelectedText)));
    }
}

TEST(TreeListViewDraw, SmallIconCellsShowIconNameAndHighlight)
{
    CDrawFixture f(eQNTLCViewSmallIcons);
    CThumbItem* one = f.AddThumb("one");
    CThumbItem* two = f.AddThumb("two");
    f.view.SelectItem(two, 1, 0);
    const qntest::Image32 image = f.Render();
    const RECT k = one->drawn;
    ASSERT_GT(k.right - k.left, 0);
    EXPECT_EQ(image.rgb(k.left + 5, k.top + 5), FromColorRef(kThumb));
    const RECT text = one->GetTextRect();
    // The name starts behind the thumbnail's 10 pixels and the same gap that rows use.
    EXPECT_EQ(text.left, k.left + 10 + f.view.GetDrawSpacer(1));
    EXPECT_TRUE(HasInk(image, text, FromColorRef(kText)));
    const RECT t2 = two->GetTextRect();
    // One pixel left of the name, where no letter can be: the highlight has to reach past the
    // text.
    EXPECT_EQ(image.rgb(t2.left - 1, (t2.top + t2.bottom) / 2), FromColorRef(RGB(0, 0, 255)));
    EXPECT_TRUE(HasInk(image, t2, FromColorRef(kSelectedText)));
}

TEST(TreeListViewDraw, ModesOutsideTheNineDrawNothing)
{
    CRecordingParent parent;
    CModeView view;
    view.CreateWinStyle(&parent, RECT{0, 0, 100, 100}, 0, 0, 0, nullptr, nullptr);
    qntest::TestDib dib(100, 40, 0x123456);
    CQN_QNTLCViewItem item("x");
    // The nine modes run from 0 to 8, so 9 is the first number without a drawing and must give
    // E_FAIL.
    view.ForceMode(9);
    EXPECT_EQ(view.OnDrawItem(CDC::FromHandle(dib.dc()), RECT{0, 0, 100, 20}, QNTLC_DRAW_SELECTED, &item), E_FAIL);
    view.ForceMode(0);
    // Mode 0 is valid, so the 0 returned here means success although the row was left out.
    EXPECT_EQ(view.OnDrawItem(CDC::FromHandle(dib.dc()), RECT{0, 0, 100, 20}, QNTLC_DRAW_CUT_BOTTOM, &item), 0);
    // The left edge of the ink bounds equals the bitmap's width, 100, when no pixel differs from
    // the fill colour.
    EXPECT_EQ(qntest::InkBounds(dib.Read(), 0x123456).left, 100) << "a row cut at the bottom stays blank";
    view.Destroy();
}

// The view draws a row from its item, so its elements keep a short text: a long name costs an
// element no more than a short one, and the row still shows the whole name.
TEST(TreeListViewDraw, ElementsKeepAShortTextWhileRowsShowTheWholeName)
{
    CDrawFixture f(eQNTLCViewList, RECT{0, 0, 700, 200});
    // Spaces leave no ink: whatever is drawn comes from the part past the element's text.
    const std::string name = std::string(70, ' ') + "WWWW";
    CThumbItem* item = f.AddThumb(name.c_str());
    item->thumbnail = false;
    QNTreeElement* element = item->GetViewAnchor();
    ASSERT_NE(element, nullptr);
    ASSERT_NE(element->pManager, nullptr);
    // Length 260 has a stride of 400 plus the trailer. The trailer is in both strides and cancels
    // out, so this element must take fewer than 210 bytes without it.
    EXPECT_LT(element->pManager->GetStride(), QNTreeListManager::GetTreeListManager(260)->GetStride() - 190);
    const CString kept = f.Control()->GetItemText(element);
    // Fewer than 70 characters are kept, so the element's text holds nothing but spaces. The ink
    // found below must then come from the item's own name.
    EXPECT_LT(kept.GetLength(), 70);
    EXPECT_EQ(std::string(item->GetItemName()), name);

    const qntest::Image32 image = f.Render();
    const RECT row = f.Row(name.c_str());
    EXPECT_TRUE(HasInk(image, RECT{item->GetTextOffset(), row.top, row.right, row.bottom}, FromColorRef(kText)));
}

TEST(TreeListViewDraw, MeasuringGivesThumbnailHeightAndIndentedWidth)
{
    CDrawFixture f(eQNTLCViewListVariable);
    f.AddThumb("same", nullptr, SIZE{20, 30});
    f.AddThumb("same", nullptr, SIZE{20, 30});
    auto* deep = f.AddThumb("deep", nullptr, SIZE{20, 30});
    f.items["deep"] = deep;
    auto* child = new CThumbItem("same", SIZE{20, 30});
    f.view.InsertItem(child, deep, static_cast<CQN_QNTLCViewItem*>(nullptr));
    MEASUREITEMSTRUCT top{};
    // A measure request carries the control's element, not the view's item; the view has to find
    // the item through it. Item 0 is fetched by index because the map only knows the second
    // "same".
    top.itemData = reinterpret_cast<ULONG_PTR>(f.view.GetItem(0)->GetViewAnchor());
    MEASUREITEMSTRUCT below{};
    below.itemData = reinterpret_cast<ULONG_PTR>(child->GetViewAnchor());
    EXPECT_EQ(f.view.OnMeasureItem(&top), 0);
    EXPECT_EQ(f.view.OnMeasureItem(&below), 0);
    // The preferred thumbnail height of 30 plus one pixel.
    EXPECT_EQ(top.itemHeight, 31u);
    // Both items have the same name and thumbnail size and differ only in depth, so the widths may
    // differ by one indent step and nothing else.
    EXPECT_EQ(below.itemWidth - top.itemWidth, static_cast<UINT>(f.view.GetChildIndent()));
    EXPECT_GT(top.itemWidth, 23u);
    // Inserted directly into the control, so no view item stands behind it and there is nothing to
    // measure. It is deleted again at the end of the test.
    QNTreeElement* bare = f.Control()->InsertTextItem("bare", QNTE_ROOT, QNTE_LAST);
    MEASUREITEMSTRUCT none{};
    none.itemData = reinterpret_cast<ULONG_PTR>(bare);
    EXPECT_EQ(f.view.OnMeasureItem(&none), E_FAIL);
    EXPECT_EQ(f.view.OnMeasureItem(nullptr), E_FAIL);
    f.Control()->DeleteItem(bare);
}

TEST(TreeListViewDraw, BigIconGeometryFollowsSizeBorderAndLineHeight)
{
    CDrawFixture f(eQNTLCViewBigIcons);
    RECT icon = f.view.GetIconRect();
    // A square of 92 around the cell's centre, moved up by the 17 pixels of the label line: -46 -
    // 17 = -63 and 46 - 17 = 29.
    EXPECT_TRUE(SameRect(icon, RECT{-46, -63, 46, 29}));
    f.view.SetBigIconBorderSize(6, -666);
    EXPECT_EQ(f.view.GetDrawSpacer(2), 17);
    f.view.SetBigIconSize(92, 92);
    const SIZE cell = f.Control()->GetCellSpacing();
    // The icon's 92 plus the border of 6 on both sides.
    EXPECT_EQ(cell.cx, 104);
    // In height, border and label line count twice: 2 * (6 + 17) + 92 = 138. The icon is moved up
    // by one label line, which leaves the space below it for the text.
    EXPECT_EQ(cell.cy, 2 * (6 + 17) + 92);
    icon = f.view.GetIconRect();
    EXPECT_TRUE(SameRect(icon, RECT{-46, -63, 46, 29}));
    f.view.SetViewMode(eQNTLCViewList);
    icon = f.view.GetIconRect();
    const SIZE small = f.Control()->GetCellExtent(false);
    EXPECT_EQ(icon.right - icon.left, small.cx) << "the small cell outside the big-icon modes";
}

TEST(TreeListViewDraw, TheDrawnAreaIsHandedToTheControlForHitTests)
{
    CDrawFixture f(eQNTLCViewList);
    CThumbItem* item = f.AddThumb("ab");
    item->thumbnail = false;
    f.Render();
    const RECT row = f.Row("ab");
    const int middle = (row.top + row.bottom) / 2;
    // Near the row's right end, far behind the two letters of the name.
    const POINT beside{row.right - 20, middle};
    EXPECT_EQ(f.view.GetItemFromPoint(beside), item) << "without margins the whole row hits";

    f.Control()->SetExtendedStyleFlags(f.Control()->GetExtendedStyleFlags() | QNTVX_HITTEST_MARGINS);
    // The margins used for hit tests are taken from what was drawn, so the new flag only shows its
    // effect after another paint.
    f.Render();
    QNTreeElement* element = item->GetViewAnchor();
    RECT raw{};
    f.Control()->GetItemRawRect(element, &raw);
    // A short name: most of the row right of it is margin, so a click there misses.
    EXPECT_GT(element->rcMargins.right, (raw.right - raw.left) / 2);
    const RECT text = item->GetTextRect();
    EXPECT_EQ(f.view.GetItemFromPoint(beside), nullptr);
    EXPECT_EQ(f.view.GetItemFromPoint(POINT{text.left + 3, middle}), item);
}

TEST(TreeListViewDraw, AThousandPaintsInEachModeLeaveTheGdiCountersAlone)
{
    // The view's share of a paint: each item drawn as the control asks, with a blended selection,
    // both drop marks and an aim glyph, into a DIB.
    for (int mode = 0; mode < eQNTLCViewModeCount; ++mode)
    {
        // Names the mode in any failure below, since the same checks run for each of them.
        SCOPED_TRACE(mode);
        CDrawFixture f(mode);
        auto boxes = SolidImages(12, {kBoxChecked, kBoxUnchecked});
        f.view.EnableCheckboxes(eQNTLCCheckBoxes, boxes.get(), mode, POINT{0, 0}, 0);
        f.view.SetColor(QNTLCV_COLOR_SELBKG, RGB(0, 0, 255) | 0x80000000);
        const char* names[] = {"0", "1", "2"};
        for (const char* name : names)
            f.AddThumb(name);
        f.view.SelectItem(f["0"], 1, 0);
        f.view.MarkDropInterspace(f["1"], nullptr);
        f.view.MarkDropAim(f["2"]);
        qntest::TestDib dib(200, 150);
        CDC* dc = CDC::FromHandle(dib.dc());
        const DWORD flags[] = {QNTLC_DRAW_SELECTED | QNTLC_DRAW_CELL, QNTLC_DRAW_NORMAL | QNTLC_DRAW_ODD,
                               QNTLC_DRAW_NORMAL | QNTLC_DRAW_CELL};
        // Draws straight through the view, without a window paint. Three rows of 40 pixels fit
        // into the bitmap's 150, and their flags cover selected, normal and odd rows.
        const auto paint = [&] {
            for (int i = 0; i < 3; ++i)
                f.view.OnDrawItem(dc, RECT{0, 40 * i, 200, 40 * i + 40}, flags[i], f[names[i]]);
        };
        // One round before counting, so that objects made once and then kept are already in the
        // first count and do not look like a loss.
        paint();
        const qntest::ResourceCounts before = qntest::CountResources();
        for (int i = 0; i < 1000; ++i)
            paint();
        EXPECT_TRUE(qntest::SameResources(before, qntest::CountResources()));
    }
}
