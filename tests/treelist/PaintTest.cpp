// The tree list's paint pass on a real window, read back through WM_PRINTCLIENT: rows with
// selection bars, dotted lines, glyphs, check boxes, icons, texts and header cells; drawing
// notifications; icon labels; and the cost of a paint at a million rows.
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "QNHeadCtrlEx.h"
#include "QNTreeListDiagnostics.h"
#include "QnTestCapture.h"
#include "TreeListTestSupport.h"
#include "detail/QNTreeLabelFit.h"

using namespace treelisttest;
namespace diag = qnlibs::treelist::diagnostics;

namespace
{
constexpr COLORREF kBackground = RGB(255, 255, 255);
constexpr COLORREF kSelection = RGB(0, 160, 0);
constexpr COLORREF kLine = RGB(255, 0, 0);
// Solid images of the glyph list: 1 collapsed, 2 expanded, 3 checked, 4 unchecked.
constexpr COLORREF kGlyph[5] = {RGB(9, 9, 9), RGB(0, 0, 200), RGB(200, 0, 200), RGB(0, 200, 200), RGB(200, 200, 0)};
constexpr COLORREF kIcon = RGB(0, 120, 255);

// An image list of solid 16 x 16 images in the given colours.
std::unique_ptr<CImageList> SolidList(const std::vector<COLORREF>& colours)
{
    const int count = static_cast<int>(colours.size());
    auto list = std::make_unique<CImageList>();
    list->Create(16, 16, ILC_COLOR24, count, 1);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 16 * count;
    info.bmiHeader.biHeight = -16;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<uint32_t*>(bits);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16 * count; ++x)
            pixels[y * 16 * count + x] = qntest::FromColorRef(colours[static_cast<size_t>(x / 16)]);
    CBitmap bitmap;
    bitmap.Attach(section);
    list->Add(&bitmap, nullptr);
    return list;
}

struct PaintFixture
{
    explicit PaintFixture(DWORD style)
    {
        fixture->SetStyleFlags(style);
        fixture->SetExtendedStyleFlags(QNTVX_USE_BACKGROUNDCOLOR);
        fixture->SetBkColor(kBackground);
        fixture->SetTextColor(RGB(0, 0, 0));
        fixture->SetSelBkColor(kSelection);
        tagQNTLC_Layout layout = {};
        layout.size = sizeof(layout);
        layout.mask = QNTLC_LAYOUT_LINECOLOR;
        layout.lineColor = kLine;
        fixture->SetLayoutProperties(&layout);
        fixture->SetItemHeight(20);
        fixture->SetIndent(20);
        const RECT area{0, 0, 200, 200};
        fixture->SetLayoutRect(3, &area);
        glyphs = SolidList({kGlyph[0], kGlyph[1], kGlyph[2], kGlyph[3], kGlyph[4]});
        icons = SolidList({kIcon});
        fixture->SetImageList(glyphs.get(), QNTLC_IMAGELIST_GLYPHS);
        fixture->SetImageList(icons.get(), QNTLC_IMAGELIST_NORMAL);
    }
    qntest::Image32 Render() { return qntest::RenderClient(fixture.wnd->GetSafeHwnd(), 0x123456); }

    TreeFixture fixture;
    std::unique_ptr<CImageList> glyphs;
    std::unique_ptr<CImageList> icons;
};
} // namespace

TEST(TreeListPaint, RowsShowBarsLinesGlyphsBoxesIconsAndTexts)
{
    PaintFixture f(QNTV_TVS_HASBUTTONS | QNTV_TVS_HASLINES | QNTV_CHECKBOXES | QNTV_SELECTWHOLEITEM);
    auto& tree = f.fixture;
    QNTreeElement* checked = tree->InsertTextItem("checked", nullptr, nullptr);
    QNTreeElement* unchecked = tree->InsertTextItem("unchecked", nullptr, nullptr);
    QNTreeElement* top = tree->InsertTextItem("top", nullptr, nullptr);
    QNTreeElement* a = tree->InsertTextItem("a", top, nullptr);
    QNTreeElement* b = tree->InsertTextItem("b", a, nullptr);
    tree->InsertTextItem("c", b, nullptr);
    QNTreeElement* a2 = tree->InsertTextItem("a2", top, nullptr);
    tree->SetItemStateMasked(checked, QNTE_STATE_SHOWN | QNTE_STATE_CHECKED, 0);
    tree->SetItemStateMasked(unchecked, QNTE_STATE_SHOWN | QNTE_STATE_UNCHECKED, 0);
    tree->SetItemImage(a2, 0, -1);
    tree->ExpandRecursive(top, TVE_EXPAND, 1);
    tree->SelectItem(unchecked);
    // Rows: checked 0, unchecked 20, top 40, a 60, b 80, c 100 (depth 3), a2 120.
    const qntest::Image32 image = f.Render();
    const uint32_t selection = qntest::FromColorRef(kSelection);
    const uint32_t background = qntest::FromColorRef(kBackground);
    const uint32_t line = qntest::FromColorRef(kLine);
    // The selection bar runs to the item area's right edge.
    EXPECT_EQ(image.rgb(190, 30), selection);
    EXPECT_EQ(image.rgb(190, 10), background);
    // Glyphs at (x + 2, y + h/2 - 8): the expanded top, and the check boxes one button column in.
    EXPECT_TRUE(qntest::RegionIs(image, RECT{2, 42, 18, 58}, qntest::FromColorRef(kGlyph[2])));
    EXPECT_TRUE(qntest::RegionIs(image, RECT{22, 2, 38, 18}, qntest::FromColorRef(kGlyph[3])));
    EXPECT_TRUE(qntest::RegionIs(image, RECT{22, 22, 38, 38}, qntest::FromColorRef(kGlyph[4])));
    // The icon of a2 (depth 1) right after its button column.
    EXPECT_TRUE(qntest::RegionIs(image, RECT{40, 120, 56, 136}, qntest::FromColorRef(kIcon)));
    // Row c at depth 3 (x = 60): the grandparent a has a following sibling, so a dotted line at
    // x - 2 x indent + 10 = 30, on odd rows only; none for the parent (50) or for top (10).
    for (int y = 100; y < 120; ++y)
    {
        EXPECT_EQ(image.rgb(30, y), (y & 1) ? line : background) << y;
        EXPECT_NE(image.rgb(50, y), line) << y;
        EXPECT_NE(image.rgb(10, y), line) << y;
    }
    // Its own branch: down from the row's top to the middle at x + 10, across to x + 17.
    EXPECT_EQ(image.rgb(70, 101), line);
    EXPECT_EQ(image.rgb(76, 111), line);
    EXPECT_NE(image.rgb(70, 115), line); // no following sibling: the line stops at the middle
    // Texts in the text colour, after the check box and the button column.
    const RECT text{42, 0, 200, 20};
    EXPECT_NE(qntest::InkBounds(image, background).left, 200);
    bool ink = false;
    for (int y = text.top; y < text.bottom; ++y)
        for (int x = text.left; x < text.right; ++x)
            ink = ink || image.rgb(x, y) == 0;
    EXPECT_TRUE(ink);
    // Nothing of a row is drawn right of the item area's content: below the rows the background.
    EXPECT_TRUE(qntest::RegionIs(image, RECT{0, 150, 200, 200}, background));
}

namespace
{
struct DrawRecord
{
    int code;
    int column;
    DWORD flags;
    QNTreeElement* element;
    RECT second;
    std::string text;
};

void RecordDrawing(TreeFixture& fixture, std::vector<DrawRecord>& records, LRESULT itemAnswer)
{
    fixture.parent->answer = [&records, itemAnswer](int code, LPARAM argument) -> LRESULT {
        if (code == TLCN_DRAWFG)
        {
            const auto* draw = reinterpret_cast<const tagDRAWSTRUCT*>(argument);
            records.push_back({code, 0, draw->state, draw->element, draw->rcSecond, ""});
        }
        else if (code == TLCN_DRAWITEM)
        {
            const auto* draw = reinterpret_cast<const tagDRAWITEMSTRUCT_QNTLC*>(argument);
            records.push_back({code, draw->column, draw->state, draw->element, draw->rcSecond, draw->text});
            return itemAnswer;
        }
        else if (code == TLCN_PREPAINT || code == TLCN_POSTPAINT)
            records.push_back({code, 0, 0, nullptr, {}, ""});
        return 0;
    };
}

void CALLBACK ColumnText(DWORD_PTR value, char* buffer, int size, const char* column, int* format)
{
    std::snprintf(buffer, static_cast<size_t>(size), "v%d-c%s", static_cast<int>(value), column);
    *format = DT_SINGLELINE | DT_MODIFYSTRING;
}
} // namespace

TEST(TreeListPaint, OwnerDrawnForegroundSendsRecordsAndDrawsNothing)
{
    PaintFixture f(QNTV_OWNERDRAW_FG | QNTV_SELECTWHOLEITEM);
    auto& tree = f.fixture;
    tree->SetExtendedStyleFlags(QNTVX_USE_BACKGROUNDCOLOR | QNTVX_CUT_ITEMS | QNTVX_NOTIFY_POSTPAINT);
    tree->SetItemHeight(20);
    QNTreeElement* first = tree->InsertTextItem("first", nullptr, nullptr);
    QNTreeElement* second = tree->InsertTextItem("second", nullptr, nullptr);
    tree->SelectItem(second);
    // A row wider than the item area arrives cut, with 0x20.
    second->nCachedWidth = 500;
    tree->InvalidateItemSize(second);
    std::vector<DrawRecord> records;
    RecordDrawing(tree, records, 0);
    const qntest::Image32 image = f.Render();
    EXPECT_TRUE(qntest::RegionIs(image, RECT{0, 0, 200, 200}, qntest::FromColorRef(kBackground)));
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].code, TLCN_PREPAINT);
    EXPECT_EQ(records[1].code, TLCN_DRAWFG);
    EXPECT_EQ(records[1].element, first);
    EXPECT_EQ(records[1].flags, DWORD(QNTLC_DRAW_NORMAL | QNTLC_DRAW_EVEN));
    EXPECT_EQ(records[2].element, second);
    EXPECT_EQ(records[2].flags, DWORD(QNTLC_DRAW_SELECTED | QNTLC_DRAW_ODD | QNTLC_DRAW_CUT_RIGHT));
    EXPECT_EQ(records[2].second.right, 200);
    EXPECT_EQ(records[3].code, TLCN_POSTPAINT);
}

TEST(TreeListPaint, HeaderColumnsComeFromTheCallbackAndOwnerDrawnItemsStillOfferThem)
{
    PaintFixture f(QNTV_HEADERCTRL);
    auto& tree = f.fixture;
    const RECT header{0, 0, 200, 20};
    tree->SetLayoutRect(6 | 0x80000000u, &header);
    CHeadCtrlEx* head = dynamic_cast<CHeadCtrlEx*>(tree->GetHeaderCtrl());
    ASSERT_NE(head, nullptr);
    head->MoveWindow(0, 0, 200, 20);
    const RECT area{0, 20, 200, 200};
    tree->SetLayoutRect(3, &area);
    // Columns 0 (60) and 1 (40) hold the text; 2 and 3 come from the callback.
    const int widths[] = {60, 40, 50, 50};
    for (int column = 1; column < 4; ++column)
        tree->InsertColumn(column, column * 10);
    for (int column = 0; column < 4; ++column)
    {
        HDITEMA item = {};
        item.mask = HDI_WIDTH;
        item.cxy = widths[column];
        head->SetItem(column, &item);
    }
    tree->SetColumnTextCallback(ColumnText);
    QNTreeElement* plain = tree->InsertItem("plain", 7, nullptr, nullptr);
    QNTreeElement* owned = tree->InsertItem("owned", 8, nullptr, nullptr);
    tree->SetItemOwnerDrawn(owned, 1);
    std::vector<DrawRecord> records;
    RecordDrawing(tree, records, 1);
    const qntest::Image32 image = f.Render();
    std::vector<DrawRecord> items;
    for (const DrawRecord& record : records)
        if (record.code == TLCN_DRAWITEM)
            items.push_back(record);
    // plain: its two cells; owned: its text (answered: the host drew it), then its two cells.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].element, plain);
    EXPECT_EQ(items[0].column, 2);
    EXPECT_EQ(items[0].text, "v7-c20");
    EXPECT_EQ(items[0].second.left, 100);
    EXPECT_EQ(items[0].second.right, 142);
    EXPECT_EQ(items[1].column, 3);
    EXPECT_EQ(items[1].text, "v7-c30");
    EXPECT_EQ(items[2].element, owned);
    EXPECT_EQ(items[2].column, 1);
    EXPECT_EQ(items[2].text, "owned");
    EXPECT_EQ(items[2].second.right, 100); // the text ends at the second column's right edge
    EXPECT_EQ(items[3].column, 2);
    EXPECT_EQ(items[4].column, 3);
    EXPECT_NE(items[0].flags & QNTLC_DRAW_ITEM, 0u);
    // The header draws into the top 20 rows; nothing of the owned row's text (the host drew it).
    bool textInk = false;
    for (int y = 40; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            textInk = textInk || image.rgb(x, y) == 0;
    EXPECT_FALSE(textInk);
}

TEST(TreeListPaint, IconLabelsAreFittedAndMarked)
{
    // Widths of 6 pixels a character, lines of 10.
    auto measure = [](const char*, int length) { return length * 6; };
    struct Case
    {
        const char* name;
        const char* text;
        int width;
        int height;
        bool ellipsis;
        const char* fitted;
    };
    const Case cases[] = {
        {"fits", "short", 60, 30, true, "short"},
        {"wraps at the last blank", "one two three", 50, 30, true, "one two\nthree"},
        {"long word shortened", "abcdefghijkl", 36, 30, true, "abcd.."},
        {"long word without marks", "abcdefghijkl", 36, 30, false, "abcdef"},
        {"lines dropped and marked", "aa bb cc dd ee", 30, 20, true, "aa bb\ncc.."},
        {"line feeds and leading blanks", "\n\n  top\n\nbottom", 60, 30, true, "top\nbottom"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qnlibs::treelist::FitLabel(c.text, c.width, c.height, 10, c.ellipsis, measure), c.fitted) << c.name;

    PaintFixture f(0);
    auto& tree = f.fixture;
    tree->SetViewMode(QNTLC_VIEW_ICONS);
    tree->SetCellSpacing(SIZE{64, 64});
    QNTreeElement* cell = tree->InsertTextItem("a label far too long for one cell of sixty-four pixels", nullptr,
                                               nullptr);
    tree->SetItemImage(cell, 0, 0);
    const qntest::Image32 image = f.Render();
    // The icon is centred in the cell; the label lies below it, inside the cell.
    EXPECT_TRUE(qntest::RegionIs(image, RECT{16, 0, 32, 16}, qntest::FromColorRef(kIcon)));
    const RECT ink = qntest::InkBounds(image, qntest::FromColorRef(kBackground));
    EXPECT_GE(ink.bottom, 40);
    EXPECT_LE(ink.bottom, 64);
    EXPECT_LE(ink.right, 64);
}

TEST(TreeListPaint, ASelectedIconLabelStandsOnTheSelectionColourInEitherDesign)
{
    // The selected label is written in the background colour (the highlight design: the system's
    // highlight text colour); on the list's own background it would not be seen.
    const struct
    {
        const char* name;
        DWORD style;
        COLORREF box;
        COLORREF text;
    } cases[] = {
        {"plain design", 0, kSelection, kBackground},
        {"highlight design", QNTV_DESIGN_DRAVOLK, ::GetSysColor(COLOR_HIGHLIGHT), ::GetSysColor(COLOR_HIGHLIGHTTEXT)},
    };
    for (const auto& c : cases)
    {
        PaintFixture f(c.style);
        auto& tree = f.fixture;
        tree->SetViewMode(QNTLC_VIEW_ICONS);
        tree->SetCellSpacing(SIZE{64, 64});
        QNTreeElement* chosen = tree->InsertTextItem("Chosen", nullptr, nullptr);
        tree->InsertTextItem("Other", nullptr, nullptr);
        tree->SelectItem(chosen);
        const qntest::Image32 image = f.Render();
        // The first cell's label, below its icon: a box of the selection colour with text inside.
        const uint32_t box = qntest::FromColorRef(c.box), text = qntest::FromColorRef(c.text);
        RECT boxBounds{64, 64, 0, 0};
        for (int y = 16; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (image.rgb(x, y) == box)
                {
                    boxBounds.left = std::min<LONG>(boxBounds.left, x);
                    boxBounds.top = std::min<LONG>(boxBounds.top, y);
                    boxBounds.right = std::max<LONG>(boxBounds.right, x + 1);
                    boxBounds.bottom = std::max<LONG>(boxBounds.bottom, y + 1);
                }
        ASSERT_LT(boxBounds.left, boxBounds.right) << c.name << ": no selection colour under the label";
        bool ink = false;
        for (int y = boxBounds.top; y < boxBounds.bottom; ++y)
            for (int x = boxBounds.left; x < boxBounds.right; ++x)
                ink = ink || image.rgb(x, y) == text;
        EXPECT_TRUE(ink) << c.name;
        // The label is as wide as its cell; the unselected neighbour keeps the list's background.
        EXPECT_EQ(boxBounds.left, 0) << c.name;
        EXPECT_EQ(image.rgb(66, boxBounds.top), qntest::FromColorRef(kBackground)) << c.name;
    }
}

// A million rows, scrolled to the middle: the paint visits the visible rows and a logarithmic
// number of index nodes.
TEST(TreeListPaint, APaintAtAMillionRowsVisitsOnlyTheVisibleRows)
{
    PaintFixture f(0);
    auto& tree = f.fixture;
    tree->SetItemNameBufferSize(8);
    QNTreeElement* folder = tree->InsertTextItem("folder", nullptr, nullptr);
    for (int i = 0; i < 1000000; ++i)
        tree->InsertTextItem("row", folder, QNTE_LAST);
    tree->Expand(folder, TVE_EXPAND);
    ASSERT_EQ(tree->GetWholeTreeDimension(nullptr).cy, 20 * 1000001);
    diag::SetScrollPosition(f.fixture.wnd, POINT{0, 20 * 500000 + 7});
    diag::ResetPaintCounters();
    f.Render();
    const diag::PaintCounters counters = diag::ReadPaintCounters();
    // Ten rows and the one cut at the top.
    EXPECT_EQ(counters.rowsPainted, 11);
    EXPECT_LT(counters.indexNodes, 400);
    EXPECT_EQ(tree->GetFirstVisibleItem() != nullptr, true);
    RECT rect = {};
    tree->GetItemRect(tree->GetFirstVisibleItem(), &rect, 0);
    EXPECT_EQ(rect.top, 13);
}

// A control that a host or a dialog file makes far larger than its parent (32,000 pixels and more),
// at the parent's corner and placed so that only its lower right part shows: the paint buffer and
// the cached background hold no more than the parent shows, and the host's background and the rows
// show at the same pixels either way, on the screen and printed into a picture of the parent's
// size. Moved directly, so that another part of it shows, it draws that part's background.
TEST(TreeListPaint, AControlFarLargerThanItsParentBuffersAndPaintsOnlyWhatShows)
{
    constexpr COLORREF kGround = RGB(230, 230, 0), kMark = RGB(0, 0, 220);
    // Parent coordinates: the item area, and a mark the host draws into its background.
    const CRect area(20, 20, 180, 100), mark(100, 70, 160, 95);
    // The second row, selected, runs from y 40 to 60 across the item area; the background shows
    // around the rows.
    const std::vector<std::pair<POINT, COLORREF>> expected = {
        {{150, 50}, kSelection}, {{120, 80}, kMark}, {{155, 90}, kMark}, {{60, 85}, kGround},
        {{10, 10}, kGround},     {{190, 95}, kGround}, {{170, 80}, kGround}};
    for (const bool cached : {false, true})
        for (const CRect rect : {CRect(0, 0, 40000, 40000), CRect(-31800, -31900, 200, 100)})
        {
            SCOPED_TRACE(testing::Message() << rect.left << ", " << rect.top << ", " << rect.right << ", "
                                            << rect.bottom << (cached ? " with the cached background" : ""));
            CRecordingParent parent;
            parent.SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            CPoint origin = rect.TopLeft(); // the control's top-left in the parent
            const CPoint created = origin;
            parent.answer = [&](int code, LPARAM argument) -> LRESULT {
                if (code != TLCN_DRAWBG)
                    return 0;
                const auto* draw = reinterpret_cast<const tagDRAWSTRUCT*>(argument);
                CDC* dc = CDC::FromHandle(draw->hDC);
                dc->FillSolidRect(&draw->rcDraw, kGround);
                CRect placed = mark;
                placed.OffsetRect(-created.x, -created.y);
                dc->FillSolidRect(&placed, kMark);
                return 1;
            };
            CWnd* control = CreateTreeListCtrl(&parent, rect, nullptr, nullptr, 1001, QNTLC_IDB_GLYPHS,
                                               QNTLC_IDC_PASTE, QNTLC_IDC_NODROP);
            auto* tree = dynamic_cast<CQNTreeListBaseV1_19*>(control);
            ASSERT_NE(tree, nullptr);
            tree->RegisterNotifyMessage(kNotifyMessage, &parent);
            tree->SetStyleFlags(QNTV_OWNERDRAW_BG | QNTV_SELECTWHOLEITEM | (cached ? QNTV_USE_CACHED_BG_LAYER : 0));
            tree->SetExtendedStyleFlags(0);
            tree->SetBkColor(kBackground);
            tree->SetSelBkColor(kSelection);
            tree->SetItemHeight(20);
            tree->SetLayoutRect(3, &area);
            tree->InsertTextItem("a", nullptr, nullptr);
            tree->SelectItem(tree->InsertTextItem("b", nullptr, QNTE_LAST));
            CRect client;
            control->GetClientRect(&client);
            // The platform may hold a window to 32,767 pixels.
            ASSERT_GT(client.Width(), 30000);
            ASSERT_GT(client.Height(), 30000);
            CRect placed;
            control->GetWindowRect(&placed);
            parent.ScreenToClient(&placed);
            ASSERT_EQ(placed.TopLeft(), origin);
            ASSERT_GE(placed.right, 200);
            ASSERT_GE(placed.bottom, 100);

            const auto expectShown = [&](const qntest::Image32& shown, const char* what) {
                for (const auto& [at, colour] : expected)
                    EXPECT_EQ(shown.rgb(at.x, at.y), qntest::FromColorRef(colour))
                        << what << " at " << at.x << ", " << at.y;
                const SIZE buffer = diag::PaintBufferSize(control);
                EXPECT_GT(buffer.cx, 0) << what;
                EXPECT_LE(buffer.cx, 300) << what;
                EXPECT_LE(buffer.cy, 200) << what;
                const SIZE background = diag::BackgroundCacheSize(control);
                EXPECT_LE(background.cx, 300) << what;
                EXPECT_LE(background.cy, 200) << what;
                EXPECT_EQ(background.cx > 0, cached) << what;
            };
            parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            expectShown(qntest::CaptureWindow(parent.m_hWnd), "on the screen");
            {
                // Printed into a picture of the parent's size, the control's top-left where it lies.
                qntest::TestDib picture(300, 200, 0x123456);
                ::SetViewportOrgEx(picture.dc(), origin.x, origin.y, nullptr);
                control->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture.dc()), PRF_CLIENT);
                expectShown(picture.Read(), "printed");
            }

            // Moved by the host past the layout: what shows now lies 100, 50 further in.
            origin.Offset(-100, -50);
            control->SetWindowPos(nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            const qntest::Image32 moved = qntest::CaptureWindow(parent.m_hWnd);
            // The mark moves with the control; where it was, the ground shows; the selected row now
            // runs from -10 to 10.
            EXPECT_EQ(moved.rgb(20, 30), qntest::FromColorRef(kMark)) << "moved";
            EXPECT_EQ(moved.rgb(55, 40), qntest::FromColorRef(kMark)) << "moved";
            EXPECT_EQ(moved.rgb(20, 5), qntest::FromColorRef(kSelection)) << "moved";
            EXPECT_EQ(moved.rgb(70, 30), qntest::FromColorRef(kGround)) << "moved";
            if (rect.left == 0)
            {
                EXPECT_EQ(moved.rgb(250, 150), qntest::FromColorRef(kGround)) << "moved";
            }
            DestroyTreeListCtrl(control);
        }
}

// What the first and last visible elements are right after a paint: the same as a layout gives them
// when asked afresh, also when the host ended the paint early in a drawing answer (deleting an
// element or collapsing a branch), scrolled or changed the layout there (inserting an element), and
// when the paint drew only a part of the item area.
TEST(TreeListPaint, TheVisibleElementsAfterAPaintAreThoseTheLayoutGives)
{
    enum class Action
    {
        None,
        DeleteDrawn, // the element the answer draws
        DeleteLast,  // the last element of the tree, far below the view
        Collapse,    // the expanded branch at the top
        Scroll,      // to the last element
        Insert,      // a top-level element before the others
    };
    struct Case
    {
        const char* name;
        int mode;
        Action action;
        RECT clip; // of the printed picture; empty for all of it
    };
    const Case cases[] = {
        {"tree", QNTLC_VIEW_TREE, Action::None, {}},
        {"tree, a part", QNTLC_VIEW_TREE, Action::None, {0, 80, 200, 120}},
        {"tree, the host deletes a row below", QNTLC_VIEW_TREE, Action::DeleteLast, {}},
        {"tree, the host deletes the row drawn", QNTLC_VIEW_TREE, Action::DeleteDrawn, {}},
        {"tree, the host collapses the branch", QNTLC_VIEW_TREE, Action::Collapse, {}},
        {"tree, the host scrolls", QNTLC_VIEW_TREE, Action::Scroll, {}},
        {"tree, the host inserts a row", QNTLC_VIEW_TREE, Action::Insert, {}},
        {"icons", QNTLC_VIEW_ICONS, Action::None, {}},
        {"icons, a part", QNTLC_VIEW_ICONS, Action::None, {0, 80, 200, 120}},
        {"icons, the host deletes the cell drawn", QNTLC_VIEW_ICONS, Action::DeleteDrawn, {}},
        {"icons, the host scrolls", QNTLC_VIEW_ICONS, Action::Scroll, {}},
        {"icons, the host inserts a cell", QNTLC_VIEW_ICONS, Action::Insert, {}},
        {"columns", QNTLC_VIEW_COLUMNS, Action::None, {}},
        {"columns, a part", QNTLC_VIEW_COLUMNS, Action::None, {0, 80, 200, 120}},
        {"columns, the host deletes the cell drawn", QNTLC_VIEW_COLUMNS, Action::DeleteDrawn, {}},
        {"columns, the host scrolls", QNTLC_VIEW_COLUMNS, Action::Scroll, {}},
        {"columns, the host inserts a row", QNTLC_VIEW_COLUMNS, Action::Insert, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PaintFixture f(QNTV_OWNERDRAW_FG);
        auto& tree = f.fixture;
        tree->SetViewMode(c.mode);
        tree->SetCellSpacing(SIZE{40, 30});
        // A branch of 12 at the top, then 40 leaves: more than a page in every mode.
        QNTreeElement* branch = tree->InsertTextItem("branch", nullptr, nullptr);
        for (int i = 0; i < 12; ++i)
            tree->InsertTextItem("child", branch, nullptr);
        QNTreeElement* last = nullptr;
        for (int i = 0; i < 40; ++i)
            last = tree->InsertTextItem("leaf", nullptr, nullptr);
        tree->Expand(branch, TVE_EXPAND);
        diag::SetScrollPosition(tree.wnd, POINT{0, 35});
        bool acted = false;
        tree.parent->answer = [&](int code, LPARAM argument) -> LRESULT {
            const auto* draw = reinterpret_cast<const tagDRAWSTRUCT*>(argument);
            if (code != TLCN_DRAWFG || !draw->element || acted || c.action == Action::None)
                return 0;
            // Not the branch itself: its deletion takes the children the walk stands in.
            if (c.action == Action::DeleteDrawn && draw->element == branch)
                return 0;
            acted = true;
            if (c.action == Action::Collapse)
                tree->Expand(branch, TVE_COLLAPSE);
            else if (c.action == Action::Scroll)
                tree->EnsureVisible(last);
            else if (c.action == Action::Insert)
                tree->InsertTextItem("first", nullptr, QNTE_FIRST);
            else
                tree->DeleteItem(c.action == Action::DeleteLast ? last : draw->element);
            return 0;
        };
        {
            qntest::TestDib picture(200, 200);
            if (!IsRectEmpty(&c.clip))
                ::IntersectClipRect(picture.dc(), c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
            tree.wnd->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture.dc()), PRF_CLIENT);
        }
        EXPECT_EQ(acted, c.action != Action::None);
        tree.parent->answer = nullptr;
        QNTreeElement* first = tree->GetFirstVisibleItem();
        QNTreeElement* lastShown = tree->GetLastVisibleItem();
        // Asked afresh: the scroll position set again makes the control take them from the layout.
        diag::SetScrollPosition(tree.wnd, tree->GetScrollOffset());
        ASSERT_NE(tree->GetFirstVisibleItem(), nullptr);
        EXPECT_EQ(first, tree->GetFirstVisibleItem());
        EXPECT_EQ(lastShown, tree->GetLastVisibleItem());
    }
}
