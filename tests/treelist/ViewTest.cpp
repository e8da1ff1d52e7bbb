// The tree-list view: creation from INI sections and from one rectangle, the init record, view
// modes, sizing, background pictures and the listener path, seen through the view and its control.
#include <windows.h>

#include <afxwin.h>

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "QNGUIGenericOptions.h"
#include "QNHeadCtrlEx.h"
#include "QN_DIB.h"
#include "QN_QNTLCView.h"
#include "QnTestCapture.h"
#include "QnTestLeaks.h"
#include "QnTestPaths.h"
#include "QnTestWindow.h"
#include "TreeListTestSupport.h"

using namespace treelisttest;
using qnlibs::treelist::diagnostics::LiveControlCount;

namespace
{
constexpr COLORREF kFrame1 = RGB(30, 90, 150);
constexpr COLORREF kFrame2 = RGB(150, 90, 30);

// A copy of the fixture INI in a fresh folder, where a test may put a HeaderCtrl.jpg beside it.
std::string IniCopy(const std::string& folderName)
{
    const std::string folder = qntest::FreshOutputFolder(folderName);
    const std::string path = folder + "\\view.ini";
    std::ifstream in(qntest::FixturePath("view.ini"), std::ios::binary);
    std::ofstream out(path, std::ios::binary);
    out << in.rdbuf();
    return path;
}

std::string FolderOf(const std::string& path)
{
    return path.substr(0, path.find_last_of('\\'));
}

// A parent window with a view; the view goes first so that its control leaves before the parent.
struct ViewWindowFixture
{
    explicit ViewWindowFixture(const std::string& folderName) : ini(IniCopy(folderName))
    {
        for (CQN_DIB* frame : {&frame1, &frame2})
            frame->Create(300, 300, 24, 0);
        frame1.ColorFill(kFrame1);
        frame2.ColorFill(kFrame2);
    }
    TQNTLCViewError Create(const char* section) { return view.Create(&parent, ini.c_str(), section, &frame1, &frame2); }
    CQNTreeListBaseV1_19* Tree() const { return dynamic_cast<CQNTreeListBaseV1_19*>(view.GetCWnd()); }
    RECT Layout(UINT part) const
    {
        RECT rect = {-1, -1, -1, -1};
        Tree()->GetLayoutRect(part, &rect);
        return rect;
    }

    std::string ini;
    CRecordingParent parent;
    CQN_DIB frame1, frame2;
    CQN_QNTLCView view;
};

::testing::AssertionResult SameViewRect(const RECT& actual, const RECT& expected)
{
    if (EqualRect(&actual, &expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.left << "," << actual.top << "," << actual.right << ","
                                         << actual.bottom << ") instead of (" << expected.left << "," << expected.top
                                         << "," << expected.right << "," << expected.bottom << ")";
}

// The view's rectangles of the fixture's complete section, in parent coordinates.
const RECT kMainFrame = {10, 10, 250, 210};
const RECT kTreeListFrame = {14, 34, 230, 190};
const RECT kHeader = {14, 14, 230, 32};
const RECT kVertFader = {232, 34, 246, 176};
const RECT kHoriFader = {14, 192, 216, 206};
const RECT kBtnUp = {232, 14, 246, 32};
const RECT kBtnDown = {232, 176, 246, 190};
const RECT kBtnLeft = {216, 192, 230, 206};
const RECT kBtnRight = {232, 192, 246, 206};
} // namespace

TEST(TreeListView, ReadsKeysAsUpToFourNumbers)
{
    const std::string ini = qntest::FixturePath("view.ini");
    struct Case
    {
        const char* key;
        int result;
        RECT rect;
    };
    for (const Case& c : {Case{"Single", 1, {12, 0, 0, 0}}, Case{"Empty", 0, {0, 0, 0, 0}},
                          Case{"Missing", 0, {0, 0, 0, 0}}, Case{"Four", 1, {1, 2, 3, 4}},
                          Case{"Five", 1, {1, 2, 3, 4}}, Case{"Gaps", 1, {1, 3, 0, 0}},
                          Case{"Commas", 0, {0, 0, 0, 0}}, Case{"Words", 1, {0, 0, 0, 0}}})
    {
        RECT rect = {7, 7, 7, 7};
        EXPECT_EQ(CQN_QNTLCView::ReadControlValueFromIniFile(ini.c_str(), "Values", c.key, &rect), c.result) << c.key;
        EXPECT_TRUE(SameViewRect(rect, c.rect)) << c.key;
    }
    EXPECT_EQ(CQN_QNTLCView::ReadControlValueFromIniFile(ini.c_str(), "Values", "Single", nullptr), 0);
}

TEST(TreeListView, CompleteSectionGivesRectanglesColoursAndLayout)
{
    ViewWindowFixture f("view-complete");
    ASSERT_EQ(f.Create("Complete"), eQNTLCViewOK);
    CQNTreeListBaseV1_19* tree = f.Tree();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(f.view.GetViewMode(), eQNTLCViewListVariable);
    // The view's style word with the faders it found, in mode 1 without the header.
    EXPECT_EQ(tree->GetStyleFlags(), 0x628005u | QNTV_VFADER | QNTV_HFADER | QNTV_VARIABLEITEMHEIGHT);
    EXPECT_EQ(tree->GetIndent(), 20);
    EXPECT_EQ(f.view.GetChildIndent(), 20);
    EXPECT_EQ(f.view.GetDrawSpacer(eQNTLCSpacerLine), 21);
    EXPECT_EQ(f.view.GetFontHeight(), 16);
    CRect window;
    f.view.GetWindowRect(&window);
    f.parent.ScreenToClient(&window);
    EXPECT_TRUE(SameViewRect(window, kMainFrame));

    const struct
    {
        UINT part;
        RECT rect;
    } parts[] = {{1, kMainFrame}, {4, kVertFader}, {5, kHoriFader}, {7, kBtnUp},
                 {8, kBtnDown},   {9, kBtnLeft},   {16, kBtnRight}};
    for (const auto& part : parts)
    {
        RECT expected = part.rect;
        if (part.part != 1)
            OffsetRect(&expected, -kMainFrame.left, -kMainFrame.top); // the control keeps them in its own
        EXPECT_TRUE(SameViewRect(f.Layout(part.part), expected)) << part.part;
    }
    // Without the header the rows take its place: the item area's top moves up by its height.
    EXPECT_TRUE(SameViewRect(f.view.GetListRect(), RECT{4, 6, 220, 180}));
    f.view.SetViewMode(eQNTLCViewColumnsVariable);
    EXPECT_TRUE(SameViewRect(f.view.GetListRect(), RECT{4, 24, 220, 180}));
    EXPECT_TRUE(SameViewRect(f.Layout(6), RECT{4, 4, 220, 22}));
    EXPECT_TRUE(SameViewRect(f.Layout(3), f.view.GetListRect()));

    const struct
    {
        DWORD bit;
        COLORREF color;
    } colours[] = {{QNTLCV_COLOR_TEXT, RGB(44, 0, 0)},
                   {QNTLCV_COLOR_BKG, RGB(0, 0, 64)},
                   {QNTLCV_COLOR_COMMENT, RGB(1, 2, 3)},
                   {QNTLCV_COLOR_SELBKG, 0xFFFF0000},
                   {QNTLCV_COLOR_SELPASSIVEBKG, 0x801E140A},
                   {QNTLCV_COLOR_LINES, RGB(7, 8, 9)},
                   {QNTLCV_COLOR_SELTEXT, RGB(255, 255, 0)},
                   {QNTLCV_COLOR_FOCUS, 0xFFFFFF},
                   {QNTLCV_COLOR_INACTIVETEXT, 0xFFFFFFFF}};
    for (const auto& colour : colours)
        EXPECT_EQ(f.view.GetColor(colour.bit), colour.color) << colour.bit;
    EXPECT_EQ(tree->GetBkColor(), RGB(0, 0, 64));

    tagQNTLC_Layout layout = {};
    f.view.GetLayoutProperties(&layout, 1);
    EXPECT_EQ(layout.size, 108);
    EXPECT_EQ(layout.mask, 0x7u);
    EXPECT_EQ(layout.headerTextColor, RGB(44, 0, 0));
    EXPECT_EQ(layout.headerShadowColor, RGB(50, 60, 70));
    EXPECT_EQ(layout.headerLineColor, RGB(1, 1, 1));
    EXPECT_EQ(layout.headerShadow, 1);
}

TEST(TreeListView, SectionsWithoutHeaderOrTreeListFrame)
{
    ViewWindowFixture f("view-sections");
    ASSERT_EQ(f.Create("WithoutHeader"), eQNTLCViewOK);
    // No faders, no header: the style word has none of them, and with the header rectangle equal to
    // the tree-list frame the item area's top moves up by the frame's own height.
    EXPECT_EQ(f.Tree()->GetStyleFlags() & (QNTV_VFADER | QNTV_HFADER | QNTV_HEADERCTRL), 0u);
    EXPECT_TRUE(SameViewRect(f.view.GetListRect(), RECT{4, 24 - 156, 220, 180}));
    // The empty "HeadControl" key reads as absent.
    f.view.SetViewMode(eQNTLCViewColumns);
    EXPECT_TRUE(SameViewRect(f.Layout(6), RECT{4, 24, 220, 180}));

    EXPECT_EQ(f.Create("WithoutTreeListFrame"), eQNTLCViewMissingKey);
    EXPECT_EQ(f.view.GetSafeHwnd(), nullptr);
    EXPECT_EQ(f.Create("NoSuchSection"), eQNTLCViewMissingKey);

    // Missing arguments create nothing.
    CQN_QNTLCView view;
    CWnd unmade;
    const struct
    {
        CWnd* parent;
        const char* section;
        CQN_DIB* first;
        CQN_DIB* second;
    } cases[] = {{nullptr, "Complete", &f.frame1, &f.frame2},
                 {&unmade, "Complete", &f.frame1, &f.frame2},
                 {&f.parent, "", &f.frame1, &f.frame2},
                 {&f.parent, nullptr, &f.frame1, &f.frame2},
                 {&f.parent, "Complete", nullptr, &f.frame2},
                 {&f.parent, "Complete", &f.frame1, nullptr}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(view.Create(c.parent, f.ini.c_str(), c.section, c.first, c.second), eQNTLCViewNoControl);
        EXPECT_EQ(view.GetSafeHwnd(), nullptr);
    }
    // A view without a control answers what the Part lists and does nothing else.
    EXPECT_EQ(view.GetCount(), -1);
    EXPECT_EQ(view.GetSelCount(), -1);
    EXPECT_EQ(view.PointInRect(POINT{0, 0}), -1);
    EXPECT_EQ(view.CreateDefaultQNTLCView(nullptr), eQNTLCViewNoControl);
    tagsQNTLCViewInitProperties record;
    EXPECT_EQ(view.CreateDefaultQNTLCView(&record), eQNTLCViewNoControl);
    EXPECT_FALSE(view.LeverageWindowsMessagesFromQNTLC());
    view.SetViewMode(eQNTLCViewColumns);
    EXPECT_EQ(view.GetViewMode(), eQNTLCViewColumns);
    EXPECT_EQ(view.Destroy(), 1);
}

namespace
{
// A header picture of five rows of 20 pixels; each row has its own colour, and the corner columns
// (16 on each side) their own. The parts follow the picture format's 16-pixel blocks, so that each
// keeps its colour through the lossy file.
constexpr int kSkinWidth = 96;
constexpr int kCorner = 16;
COLORREF SkinColour(int row, int part)
{
    return RGB(20 + 45 * row, part == 0 ? 40 : (part == 1 ? 120 : 220), 220 - 45 * row);
}

void WriteHeaderPicture(const std::string& folder)
{
    CQN_DIB picture;
    ASSERT_TRUE(picture.Create(kSkinWidth, 100, 24, 0));
    for (int row = 0; row < 5; ++row)
    {
        const RECT parts[3] = {{0, row * 20, kCorner, row * 20 + 20},
                               {kCorner, row * 20, kSkinWidth - kCorner, row * 20 + 20},
                               {kSkinWidth - kCorner, row * 20, kSkinWidth, row * 20 + 20}};
        for (int part = 0; part < 3; ++part)
            picture.FillRect(&parts[part], SkinColour(row, part));
    }
    ASSERT_TRUE(picture.SaveJpg((folder + "\\HeaderCtrl.jpg").c_str(), 0.95f));
}

::testing::AssertionResult Near(uint32_t actual, COLORREF expected)
{
    const uint32_t want = qntest::FromColorRef(expected);
    for (int shift = 0; shift < 24; shift += 8)
    {
        const int a = static_cast<int>((actual >> shift) & 0xFF), b = static_cast<int>((want >> shift) & 0xFF);
        if (a - b > 12 || b - a > 12)
            return ::testing::AssertionFailure() << std::hex << (actual & 0xFFFFFF) << " instead of about " << want;
    }
    return ::testing::AssertionSuccess();
}
} // namespace

TEST(TreeListView, HeaderSkinFromTheFolderOfTheIniFile)
{
    ViewWindowFixture f("view-header-skin");
    WriteHeaderPicture(FolderOf(f.ini));
    ASSERT_EQ(f.Create("Complete"), eQNTLCViewOK);
    f.view.SetViewMode(eQNTLCViewColumns);
    // Titles of one blank keep glyphs out of the pixels read.
    f.view.SetHeaderControlStrings("0,1", "80,60", "\" \",\" \"");
    auto* header = dynamic_cast<CHeadCtrlEx*>(f.view.GetHeaderCtrl());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetTextFormat(), 0x8025u);
    EXPECT_FALSE(header->IsBuiltInLook());

    const int width = kHeader.right - kHeader.left, height = kHeader.bottom - kHeader.top;
    auto draw = [&] {
        qntest::TestDib dib(width, height, 0);
        header->DrawHeader(CDC::FromHandle(dib.dc()), POINT{0, 0});
        return dib.Read();
    };
    const int y = height / 2;
    qntest::Image32 image = draw();
    // Column A over 0..80 with its corners, B over 80..140, then the fill behind the last column;
    // the middles are read beside the titles.
    EXPECT_TRUE(Near(image.at(4, y), SkinColour(0, 0)));
    EXPECT_TRUE(Near(image.at(28, y), SkinColour(0, 1)));
    EXPECT_TRUE(Near(image.at(76, y), SkinColour(0, 2)));
    EXPECT_TRUE(Near(image.at(120, y), SkinColour(0, 1)));
    EXPECT_TRUE(Near(image.at(180, y), SkinColour(0, 1)));
    // The mouse over column B shows row 3, pressing it row 4.
    qntest::CursorKeeper keeper;
    POINT over = {110, y};
    header->ClientToScreen(&over);
    ::SetCursorPos(over.x, over.y);
    header->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(110, y));
    image = draw();
    EXPECT_TRUE(Near(image.at(120, y), SkinColour(3, 1)));
    EXPECT_TRUE(Near(image.at(28, y), SkinColour(0, 1)));
    header->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(110, y));
    image = draw();
    EXPECT_TRUE(Near(image.at(120, y), SkinColour(4, 1)));
    header->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(110, y));
    ReleaseCapture();
}

TEST(TreeListView, WinStyleGeometrySystemColoursAndPlainHeader)
{
    CRecordingParent parent;
    CQN_QNTLCView view;
    ASSERT_EQ(view.CreateWinStyle(&parent, RECT{10, 10, 250, 210}, 1, 2, 3, nullptr, nullptr), eQNTLCViewOK);
    auto* tree = dynamic_cast<CQNTreeListBaseV1_19*>(view.GetCWnd());
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(view.GetColor(QNTLCV_COLOR_TEXT), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(view.GetColor(QNTLCV_COLOR_BKG), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(view.GetColor(QNTLCV_COLOR_COMMENT), GetSysColor(COLOR_GRAYTEXT));
    EXPECT_EQ(view.GetColor(QNTLCV_COLOR_SELBKG), GetSysColor(COLOR_HIGHLIGHT) | 0xFF000000);
    EXPECT_EQ(view.GetColor(QNTLCV_COLOR_SELPASSIVEBKG), GetSysColor(COLOR_GRAYTEXT) | 0xFF000000);
    EXPECT_EQ(view.GetColor(QNTLCV_COLOR_SELTEXT), GetSysColor(COLOR_HIGHLIGHTTEXT));
    tagQNTLC_Layout layout = {};
    view.GetLayoutProperties(&layout, 1);
    EXPECT_EQ(layout.mask, 0x3u);
    EXPECT_EQ(layout.headerLineColor, GetSysColor(COLOR_WINDOWTEXT));

    view.SetViewMode(eQNTLCViewColumns);
    const struct
    {
        UINT part;
        RECT rect;
    } parts[] = {{1, {10, 10, 250, 210}},
                 {6, {2, 2, 221, 20}},
                 {3, {3, 20, 220, 180}},
                 {4, {222, 2, 238, 182}},
                 {5, {2, 182, 222, 198}}};
    for (const auto& part : parts)
    {
        RECT rect = {};
        tree->GetLayoutRect(part.part, &rect);
        EXPECT_TRUE(SameViewRect(rect, part.rect)) << part.part;
    }
    auto* header = dynamic_cast<CHeadCtrlEx*>(view.GetHeaderCtrl());
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->IsBuiltInLook());
    EXPECT_EQ(header->GetTextShadow(), 0);
    EXPECT_EQ(header->GetTextFormat(), 0x8024u);
    EXPECT_EQ(tree->GetStyleFlags() & 0xF28007u, 0xF28007u);
}

TEST(TreeListView, WinStyleReadsItsColoursFromAnIniFile)
{
    const std::string ini = IniCopy("view-winstyle");
    CRecordingParent parent;
    CQN_QNTLCView view;
    ASSERT_EQ(view.CreateWinStyle(&parent, RECT{0, 0, 200, 150}, 0, 0, 0, "Complete", ini.c_str()), eQNTLCViewOK);
    EXPECT_EQ(view.GetColor(QNTLCV_COLOR_TEXT), RGB(44, 0, 0));
    EXPECT_EQ(view.GetColor(QNTLCV_COLOR_SELBKG), 0xFFFF0000u);
    // Without a parent window there is no control.
    CQN_QNTLCView orphan;
    EXPECT_EQ(orphan.CreateWinStyle(nullptr, RECT{0, 0, 200, 150}, 0, 0, 0, nullptr, nullptr), eQNTLCViewNoControl);
    EXPECT_EQ(orphan.GetSafeHwnd(), nullptr);
}

TEST(TreeListView, ViewModesRewriteTheControlsStyleWords)
{
    ViewWindowFixture f("view-modes");
    ASSERT_EQ(f.Create("Complete"), eQNTLCViewOK);
    CQNTreeListBaseV1_19* tree = f.Tree();
    const DWORD base = 0x628005u | QNTV_VFADER | QNTV_HFADER;
    struct Case
    {
        int mode;
        int stored;
        DWORD style;
        int display;
        int orientation;
        bool iconScroll;
        bool header;
    };
    const Case cases[] = {
        {0, 0, base, 0, 1, false, false},
        {1, 1, base | QNTV_VARIABLEITEMHEIGHT, 0, 1, false, false},
        {2, 2, base | QNTV_HEADERCTRL, 0, 1, false, true},
        {3, 3, base | QNTV_HEADERCTRL | QNTV_VARIABLEITEMHEIGHT, 0, 1, false, true},
        {4, 4, base, 1, 1, false, false},
        {5, 5, base, 1, 2, false, false},
        {6, 6, base | QNTV_USE_SMOOTH_SCROLLING, 1, 2, true, false},
        {7, 7, base, 3, 1, false, false},
        {8, 8, base | QNTV_VARIABLEITEMHEIGHT, 3, 1, false, false},
        {9, 0, base, 0, 1, false, false},
        {-1, 0, base, 0, 1, false, false},
    };
    for (const bool manualSmooth : {false, true})
    {
        // The host that scrolls smoothly by hand keeps its own smooth bit in every mode.
        tagsQNTLCViewInitProperties record;
        record.options = QNTLCV_OPT_STYLE | QNTLCV_OPT_EXSTYLE;
        record.styleAdd = manualSmooth ? QNTV_USE_SMOOTH_SCROLLING : 0;
        record.styleRemove = manualSmooth ? 0 : QNTV_USE_SMOOTH_SCROLLING;
        record.exStyleAdd = manualSmooth ? QNTVX_SET_SMOOTH_SCROLLING_MANUALLY : 0;
        record.exStyleRemove = manualSmooth ? 0 : QNTVX_SET_SMOOTH_SCROLLING_MANUALLY;
        ASSERT_EQ(f.view.CreateDefaultQNTLCView(&record), eQNTLCViewOK);
        for (const Case& c : cases)
        {
            f.view.SetViewMode(c.mode);
            const DWORD smooth = manualSmooth ? QNTV_USE_SMOOTH_SCROLLING : 0;
            DWORD style = c.style | smooth;
            if (c.mode == 7 || c.mode == 8)
                style |= QNTV_VFADER;
            EXPECT_EQ(f.view.GetViewMode(), c.stored) << c.mode;
            EXPECT_EQ(tree->GetStyleFlags(), manualSmooth ? style : c.style) << c.mode << " manual " << manualSmooth;
            EXPECT_EQ(tree->GetViewMode(), c.display) << c.mode;
            EXPECT_EQ(tree->GetOrientation(), c.orientation) << c.mode;
            EXPECT_EQ((tree->GetExtendedStyleFlags() & 0x8000u) != 0, c.iconScroll) << c.mode;
            const RECT headerRect = f.view.GetHeadCtrlRect();
            EXPECT_EQ(!IsRectEmpty(&headerRect), c.header) << c.mode;
            EXPECT_EQ(f.view.GetQnTlcFlags(), tree->GetStyleFlags());
        }
    }
    // Mode 4 gives the control the big-icon cell: 92 + 2 * 4 wide, 2 * (4 + 21) + 92 high.
    f.view.SetViewMode(eQNTLCViewBigIcons);
    EXPECT_EQ(tree->GetCellSpacing().cx, 100);
    EXPECT_EQ(tree->GetCellSpacing().cy, 142);
    EXPECT_EQ(tree->GetCellExtent(true).cy, 142);
    // Leaving multiple selection takes both selection bits away and keeps the mode.
    f.view.EnableMultiselection(TRUE);
    EXPECT_TRUE(f.view.GetMultiselectionEnabled());
    f.view.EnableMultiselection(FALSE);
    EXPECT_FALSE(f.view.GetMultiselectionEnabled());
    EXPECT_EQ(tree->GetStyleFlags() & (QNTV_MULTIPLE_SELECTION | QNTV_MULTISELECT_MOUSE), 0u);
    EXPECT_EQ(f.view.GetViewMode(), eQNTLCViewBigIcons);
}

TEST(TreeListView, InitRecordAppliesItsBlocksInOrder)
{
    ViewWindowFixture f("view-record");
    ASSERT_EQ(f.Create("Complete"), eQNTLCViewOK);
    CQNTreeListBaseV1_19* tree = f.Tree();
    tagsQNTLCViewInitProperties record;
    record.options = QNTLCV_OPT_STYLE | QNTLCV_OPT_EXSTYLE | QNTLCV_OPT_COLORS | QNTLCV_OPT_FONT |
                     QNTLCV_OPT_MINSIZE | QNTLCV_OPT_HEADERCOLORS | QNTLCV_OPT_HEADERFONT | QNTLCV_OPT_ROUNDCORNERS |
                     QNTLCV_OPT_BIGICONSIZE | QNTLCV_OPT_ITEMHEIGHT | QNTLCV_OPT_INDENT | QNTLCV_OPT_FADERFLAGS;
    record.styleAdd = QNTV_TVS_HASLINES;
    record.styleRemove = QNTV_NO_MOUSE_SEL;
    record.exStyleAdd = QNTVX_ALTERNATING_ITEMBACKGROUND;
    record.colors[1] = RGB(1, 2, 3);   // background
    record.colors[6] = RGB(4, 5, 6);   // alternate-row text
    record.colors[14] = 0x01000000;    // column separator
    record.font = CQN_QNTLCView::m_lDefaultFont;
    record.font.lfHeight = -30;        // a font whose height the control would use for its rows...
    record.itemHeight = 19;            // ...until the later item-height block sets it
    record.minMainWidth = 100;
    record.minMainHeight = 80;
    record.headerTextColor = RGB(9, 9, 9);
    record.headerFont = CQN_QNTLCView::m_lDefaultFont;
    record.foregroundCorners = SIZE{5, 7};
    record.bigIconWidth = 40;
    record.bigIconHeight = 30;
    record.childIndent = 33;
    record.faderFlags[0][0] = 0x1;
    record.faderFlags[0][1] = 0x1;
    ASSERT_EQ(f.view.CreateDefaultQNTLCView(&record), eQNTLCViewOK);

    EXPECT_EQ(tree->GetStyleFlags() & (QNTV_TVS_HASLINES | QNTV_NO_MOUSE_SEL), QNTV_TVS_HASLINES);
    EXPECT_EQ(tree->GetExtendedStyleFlags() & QNTVX_ALTERNATING_ITEMBACKGROUND, QNTVX_ALTERNATING_ITEMBACKGROUND);
    EXPECT_EQ(f.view.GetColor(QNTLCV_COLOR_BKG), RGB(1, 2, 3));
    EXPECT_EQ(tree->GetBkColor(), RGB(1, 2, 3));
    EXPECT_EQ(f.view.GetColor(QNTLCV_COLOR_ALTTEXT), RGB(4, 5, 6));
    EXPECT_EQ(f.view.GetColor(QNTLCV_COLOR_SEPARATOR), 0x01000000u);
    // Colours of -1 keep what the INI section gave.
    EXPECT_EQ(f.view.GetColor(QNTLCV_COLOR_TEXT), RGB(44, 0, 0));
    EXPECT_EQ(f.view.GetColor(QNTLCV_COLOR_SELBKG), 0xFFFF0000u);
    EXPECT_EQ(f.view.GetFontHeight(), 30);
    EXPECT_EQ(tree->GetItemHeight(), 19);
    EXPECT_EQ(tree->GetIndent(), 33);
    SIZE corners = {};
    f.view.GetForegroundRoundCorners(&corners);
    EXPECT_EQ(corners.cx, 5);
    EXPECT_EQ(corners.cy, 7);
    EXPECT_EQ(tree->GetScrollButtonFlags(1, 1) & 0x1u, 0x1u);
    const SIZE previous = f.view.SetMinimumMainSize(SIZE{0, 0});
    EXPECT_EQ(previous.cx, 100);
    EXPECT_EQ(previous.cy, 80);
    // The header blocks apply only while the control has a header; mode 1 has none.
    tagQNTLC_Layout layout = {};
    f.view.GetLayoutProperties(&layout, 1);
    EXPECT_EQ(layout.mask, 0u);
    f.view.SetViewMode(eQNTLCViewColumns);
    ASSERT_EQ(f.view.CreateDefaultQNTLCView(&record), eQNTLCViewOK);
    f.view.GetLayoutProperties(&layout, 1);
    EXPECT_EQ(layout.mask, unsigned(QNTLC_LAYOUT_HEADERTEXTCOLOR | QNTLC_LAYOUT_HEADERFONT));
    EXPECT_EQ(layout.headerTextColor, RGB(9, 9, 9));
    // Big icons of 40 x 30 make cells of 48 x 80 in mode 4.
    f.view.SetViewMode(eQNTLCViewBigIcons);
    EXPECT_EQ(tree->GetCellSpacing().cx, 48);
    EXPECT_EQ(tree->GetCellSpacing().cy, 80);
}

namespace
{
// A record's header face: a magenta sheet whose row (the placement) is green, one state, left text.
bool GreenHeaderFace(tagsQNTLCViewInitProperties& record, CQN_DIB& sheet, const RECT& row)
{
    if (!sheet.Create(40, 40, 24, 0))
        return false;
    sheet.ColorFill(RGB(255, 0, 255));
    sheet.FillRect(&row, RGB(0, 200, 100));
    record.headerPicture = &sheet;
    record.headerPlacement = row;
    record.headerStates = 1;
    record.headerTextFormat = DT_LEFT | DT_SINGLELINE;
    return true;
}
} // namespace

TEST(TreeListView, RecordRectanglesAndTheHeaderPicture)
{
    ViewWindowFixture f("view-record-rects");
    ASSERT_EQ(f.Create("Complete"), eQNTLCViewOK);
    f.view.SetViewMode(eQNTLCViewColumns);
    f.view.SetHeaderControlStrings("0", "100", "\"A\"");
    tagsQNTLCViewInitProperties record;
    record.options = QNTLCV_OPT_RECTS | QNTLCV_OPT_HEADERSKIN;
    // Relative to the control's corner (10, 10); all-zero rectangles keep the section's.
    record.mainFrame = RECT{0, 0, 240, 200};
    record.treeListFrame = RECT{2, 40, 220, 180};
    record.header = RECT{2, 20, 220, 40};
    CQN_DIB sheet;
    const RECT row = {10, 10, 30, 20};
    ASSERT_TRUE(GreenHeaderFace(record, sheet, row));
    ASSERT_EQ(f.view.CreateDefaultQNTLCView(&record), eQNTLCViewOK);
    f.view.OnSize(); // what the list box does when the control reports its size
    EXPECT_TRUE(SameViewRect(f.Layout(6), RECT{2, 20, 220, 40}));
    EXPECT_TRUE(SameViewRect(f.view.GetListRect(), RECT{2, 40, 220, 180}));
    EXPECT_TRUE(SameViewRect(f.Layout(4), RECT{222, 24, 236, 166})); // kept
    auto* header = dynamic_cast<CHeadCtrlEx*>(f.view.GetHeaderCtrl());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetTextFormat(), unsigned(DT_LEFT | DT_SINGLELINE));
    qntest::TestDib dib(50, 18, 0);
    header->DrawHeader(CDC::FromHandle(dib.dc()), POINT{0, 0});
    EXPECT_EQ(dib.Read().rgb(25, 9), qntest::Rgb(0, 200, 100));
    // A placement outside the picture is refused: the header keeps its look.
    record.options = QNTLCV_OPT_HEADERSKIN;
    record.headerPlacement = RECT{30, 30, 50, 40};
    sheet.FillRect(&row, RGB(200, 0, 0));
    ASSERT_EQ(f.view.CreateDefaultQNTLCView(&record), eQNTLCViewOK);
    header->DrawHeader(CDC::FromHandle(dib.dc()), POINT{0, 0});
    EXPECT_EQ(dib.Read().rgb(25, 9), qntest::Rgb(0, 200, 100));
}

TEST(TreeListView, AHeaderMadeAfterTheRecordTakesItsFace)
{
    // The record comes while the view shows rows without header (as a list box's view is made):
    // the header that the column mode makes afterwards wears the record's picture and text rule.
    ViewWindowFixture f("view-record-later-header");
    ASSERT_EQ(f.Create("Complete"), eQNTLCViewOK);
    f.view.SetViewMode(eQNTLCViewList);
    ASSERT_EQ(f.view.GetHeaderCtrl(), nullptr);
    tagsQNTLCViewInitProperties record;
    record.options = QNTLCV_OPT_HEADERSKIN;
    CQN_DIB sheet;
    const RECT row = {10, 10, 30, 20};
    ASSERT_TRUE(GreenHeaderFace(record, sheet, row));
    ASSERT_EQ(f.view.CreateDefaultQNTLCView(&record), eQNTLCViewOK);
    for (int round = 0; round < 2; ++round)
    {
        // Again after a mode without header and back.
        f.view.SetViewMode(round == 0 ? eQNTLCViewColumns : eQNTLCViewList);
        if (round == 1)
            f.view.SetViewMode(eQNTLCViewColumns);
        f.view.SetHeaderControlStrings("0", "100", "\"A\"");
        auto* header = dynamic_cast<CHeadCtrlEx*>(f.view.GetHeaderCtrl());
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->GetTextFormat(), unsigned(DT_LEFT | DT_SINGLELINE)) << round;
        qntest::TestDib dib(50, 18, 0);
        header->DrawHeader(CDC::FromHandle(dib.dc()), POINT{0, 0});
        EXPECT_EQ(dib.Read().rgb(25, 9), qntest::Rgb(0, 200, 100)) << round;
    }
}

TEST(TreeListView, OnSizeGrowsTheRectanglesOrRefuses)
{
    ViewWindowFixture f("view-size");
    ASSERT_EQ(f.Create("Complete"), eQNTLCViewOK);
    CWnd* control = f.view.GetCWnd();
    auto resize = [&](int width, int height) {
        control->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        f.view.OnSize();
    };
    resize(260, 230); // 20 wider, 30 higher
    EXPECT_TRUE(SameViewRect(f.Layout(1), RECT{10, 10, 270, 240}));
    EXPECT_TRUE(SameViewRect(f.view.GetListRect(), RECT{4, 6, 240, 210}));
    EXPECT_TRUE(SameViewRect(f.Layout(4), RECT{242, 24, 256, 196}));
    EXPECT_TRUE(SameViewRect(f.Layout(5), RECT{4, 212, 226, 226}));
    EXPECT_TRUE(SameViewRect(f.Layout(7), RECT{242, 4, 256, 22}));
    EXPECT_TRUE(SameViewRect(f.Layout(8), RECT{242, 196, 256, 210}));
    EXPECT_TRUE(SameViewRect(f.Layout(9), RECT{206, 212, 220, 226}));
    EXPECT_TRUE(SameViewRect(f.Layout(16), RECT{242, 212, 256, 226}));
    // A size that would leave the tree-list frame 5 pixels high changes nothing (its 186 plus -181).
    resize(260, 49);
    EXPECT_TRUE(SameViewRect(f.Layout(1), RECT{10, 10, 270, 240}));
    // Nor does a size below the minimum.
    f.view.SetMinimumMainSize(SIZE{250, 0});
    resize(240, 220);
    EXPECT_TRUE(SameViewRect(f.Layout(1), RECT{10, 10, 270, 240}));
    f.view.SetMinimumMainSize(SIZE{0, 0});
    resize(240, 220);
    EXPECT_TRUE(SameViewRect(f.Layout(1), RECT{10, 10, 250, 230}));

    // Area codes of screen points (parent coordinates here, made screen points).
    f.view.SetViewMode(eQNTLCViewColumns);
    struct Case
    {
        POINT at;
        int area;
    };
    // The last sizes left the frame 20 pixels higher than the section: the lower rectangles moved.
    for (const Case& c : {Case{{239, 20}, QNTLCV_AREA_BTNUP}, Case{{239, 200}, QNTLCV_AREA_BTNDOWN},
                          Case{{220, 215}, QNTLCV_AREA_BTNLEFT}, Case{{239, 220}, QNTLCV_AREA_BTNRIGHT},
                          Case{{100, 20}, QNTLCV_AREA_HEADER}, Case{{100, 220}, QNTLCV_AREA_HFADER},
                          Case{{239, 100}, QNTLCV_AREA_VFADER}, Case{{100, 100}, QNTLCV_AREA_MAINFRAME},
                          Case{{5, 5}, QNTLCV_AREA_NONE}})
    {
        POINT screen = c.at;
        f.parent.ClientToScreen(&screen);
        EXPECT_EQ(f.view.PointInRect(screen), c.area) << c.at.x << "," << c.at.y;
    }
    f.view.SetViewMode(eQNTLCViewList);
    POINT screen = {100, 20};
    f.parent.ClientToScreen(&screen);
    EXPECT_EQ(f.view.PointInRect(screen), QNTLCV_AREA_MAINFRAME);
}

TEST(TreeListView, WaterMarkIsPastedCentredOntoTheFrame)
{
    ViewWindowFixture f("view-watermark");
    ASSERT_EQ(f.Create("WithoutHeader"), eQNTLCViewOK);
    HWND control = f.view.GetSafeHwnd();
    // The control draws frame picture 1's main-frame cut behind its rows.
    qntest::Image32 image = qntest::RenderClient(control, 0x123456);
    EXPECT_EQ(image.rgb(120, 100), qntest::FromColorRef(kFrame1));

    // A 40 x 20 water mark with a key-coloured left half, without alpha mask.
    CQN_DIB mark;
    ASSERT_TRUE(mark.Create(40, 20, 24, 0));
    mark.ColorFill(RGB(250, 250, 0));
    const RECT keyed = {0, 0, 20, 20};
    mark.FillRect(&keyed, RGB(255, 0, 255));
    f.view.SetWaterMark(&mark, nullptr, 0);
    ::InvalidateRect(control, nullptr, TRUE);
    image = qntest::RenderClient(control, 0x123456);
    // The main frame is 240 x 200: the mark lies at (100, 90) to (140, 110).
    EXPECT_EQ(image.rgb(130, 100), qntest::Rgb(250, 250, 0));
    EXPECT_EQ(image.rgb(110, 100), qntest::FromColorRef(kFrame1));
    EXPECT_EQ(image.rgb(145, 100), qntest::FromColorRef(kFrame1));

    // A mask of another size leaves the water mark as it is.
    CQN_DIB other, otherMask;
    ASSERT_TRUE(other.Create(10, 10, 24, 0));
    ASSERT_TRUE(otherMask.Create(12, 10, 8, 256));
    other.ColorFill(RGB(0, 0, 250));
    f.view.SetWaterMark(&other, &otherMask, 0);
    image = qntest::RenderClient(control, 0x123456);
    EXPECT_EQ(image.rgb(130, 100), qntest::Rgb(250, 250, 0));
    EXPECT_EQ(image.rgb(110, 100), qntest::FromColorRef(kFrame1));
}

TEST(TreeListView, FramePicturesThatDoNotHoldTheMainFrameAreRefused)
{
    // Pictures smaller than the main frame's place in the parent give the control no cut of them.
    CRecordingParent parent;
    CQN_DIB small1, small2;
    ASSERT_TRUE(small1.Create(120, 120, 24, 0));
    ASSERT_TRUE(small2.Create(120, 120, 24, 0));
    small1.ColorFill(kFrame1);
    small2.ColorFill(kFrame2);
    const std::string ini = IniCopy("view-small-frames");
    CQN_QNTLCView view;
    ASSERT_EQ(view.Create(&parent, ini.c_str(), "WithoutHeader", &small1, &small2), eQNTLCViewOK);
    const qntest::Image32 image = qntest::RenderClient(view.GetSafeHwnd(), 0x123456);
    EXPECT_NE(image.rgb(50, 50), qntest::FromColorRef(kFrame1));
    EXPECT_NE(image.rgb(200, 150), qntest::FromColorRef(kFrame1));
}

TEST(TreeListView, BackgroundPicturesAndTheOwnerDrawnBackground)
{
    ViewWindowFixture f("view-background");
    ASSERT_EQ(f.Create("WithoutHeader"), eQNTLCViewOK);
    CQN_DIB sheet;
    ASSERT_TRUE(sheet.Create(30, 30, 24, 0));
    sheet.ColorFill(RGB(10, 200, 30));
    const RECT inside = {5, 5, 25, 25};
    EXPECT_FALSE(f.view.SetDIB(0x1, nullptr, &inside, nullptr));
    const RECT outside = {5, 5, 35, 25};
    EXPECT_FALSE(f.view.SetDIB(0x1, &sheet, &outside, nullptr));

    qntest::TestDib dib(60, 40, 0);
    tagDRAWSTRUCT draw = {sizeof(tagDRAWSTRUCT), dib.dc(), {0, 0, 60, 40}, {0, 0, 60, 40}, 1, nullptr};
    // Without pictures: the background colour with a sunken edge.
    EXPECT_EQ(f.view.OnDrawBG(&draw), 0);
    qntest::Image32 image = dib.Read();
    EXPECT_EQ(image.rgb(30, 20), qntest::FromColorRef(f.view.GetBkgColor()));
    EXPECT_NE(image.rgb(0, 20), qntest::FromColorRef(f.view.GetBkgColor()));
    // Picture 1 for state 1, picture 2 for state 4, each at the area's corner.
    ASSERT_TRUE(f.view.SetDIB(0x1, &sheet, &inside, nullptr));
    sheet.ColorFill(RGB(200, 10, 30));
    ASSERT_TRUE(f.view.SetDIB(0x2, &sheet, &inside, nullptr));
    EXPECT_EQ(f.view.OnDrawBG(&draw), 0);
    image = dib.Read();
    EXPECT_EQ(image.rgb(10, 10), qntest::Rgb(10, 200, 30));
    EXPECT_EQ(image.rgb(30, 30), qntest::FromColorRef(f.view.GetBkgColor())); // beyond the 20 x 20 picture
    draw.state = 4;
    f.view.OnDrawBG(&draw);
    EXPECT_EQ(dib.Read().rgb(10, 10), qntest::Rgb(200, 10, 30));
    // The item rectangle clips the picture.
    draw.state = 1;
    draw.rcSecond = RECT{0, 0, 8, 8};
    ::PatBlt(dib.dc(), 0, 0, 60, 40, BLACKNESS);
    f.view.OnDrawBG(&draw);
    image = dib.Read();
    EXPECT_EQ(image.rgb(4, 4), qntest::Rgb(10, 200, 30));
    EXPECT_EQ(image.rgb(12, 12), 0u);
    // With drawing options the picture is stretched over the whole area.
    tagsQNGUIGenericOptions options;
    options.center = 1;
    ASSERT_TRUE(f.view.SetDIB(0x1, &sheet, &inside, &options));
    draw.rcSecond = draw.rcDraw;
    f.view.OnDrawBG(&draw);
    EXPECT_EQ(dib.Read().rgb(50, 35), qntest::Rgb(200, 10, 30));
}

namespace
{
// Records callbacks; while the first one runs, it makes the control send the same callback again.
class CNestingListener : public CQNTreeListCtrlListener
{
  public:
    explicit CNestingListener(CWnd* control) : m_control(control) {}
    int sizeChanges = 0;
    void qnqntlcResize(CQN_Sender*) override
    {
        if (++sizeChanges == 1)
            m_control->SetWindowPos(nullptr, 0, 0, 200, 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

  private:
    CWnd* m_control;
};
} // namespace

TEST(TreeListView, ListenerCallbacksInsteadOfWindowMessages)
{
    ViewWindowFixture f("view-listeners");
    ASSERT_EQ(f.Create("WithoutHeader"), eQNTLCViewOK);
    auto* accu = dynamic_cast<CQNTreeListCtrlListenerAccu*>(f.view.GetCWnd());
    ASSERT_NE(accu, nullptr);
    EXPECT_FALSE(f.view.LeverageWindowsMessagesFromQNTLC());
    EXPECT_TRUE(accu->IsReentryAllowed());
    EXPECT_EQ(f.view.GetQnTlcExtendedFlags() & 0x3u, 0x3u);
    CNestingListener listener(f.view.GetCWnd());
    accu->registerListener(&listener, 0);
    f.view.GetCWnd()->SetWindowPos(nullptr, 0, 0, 220, 180, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_GE(listener.sizeChanges, 2); // the nested one came through
    accu->unregisterListener(&listener);
}

TEST(TreeListView, CreateDestroyCyclesLeaveNothingBehind)
{
    ViewWindowFixture f("view-cycles");
    WriteHeaderPicture(FolderOf(f.ini));
    auto cycle = [&] {
        CQN_QNTLCView view;
        ASSERT_EQ(view.Create(&f.parent, f.ini.c_str(), "Complete", &f.frame1, &f.frame2), eQNTLCViewOK);
        view.SetHeaderControlStrings("0,1", "50,60", "\"A\",\"B\"");
        view.SetFont(&CQN_QNTLCView::m_lDefaultFont);
        view.GetCWnd()->UpdateWindow();
    };
    cycle(); // first-use caches
    const int controls = LiveControlCount();
    const qntest::ResourceCounts before = qntest::CountResources();
    // Each cycle makes the control and twice its header window, which Wine makes slowly: 250 cycles
    // show a leak of one object per cycle as plainly as a thousand would.
    for (int i = 0; i < 250; ++i)
        cycle();
    EXPECT_TRUE(qntest::SameResources(before, qntest::CountResources()));
    EXPECT_EQ(LiveControlCount(), controls);
}
