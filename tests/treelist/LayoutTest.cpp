// The tree list's layout: the row index against a from-scratch pass under random changes, the cell
// layouts of the icon and column modes, and the geometry queries.
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "QNTreeListDiagnostics.h"
#include "QnTestCapture.h"
#include "TreeListTestSupport.h"

using namespace treelisttest;
namespace diag = qnlibs::treelist::diagnostics;

namespace
{
// Every element in tree order, collapsed branches included.
void CollectAll(CQNTreeListBaseV1_19* tree, QNTreeElement* parent, std::vector<QNTreeElement*>& out)
{
    for (QNTreeElement* child = tree->GetChildItem(parent ? parent : QNTE_ROOT); child;
         child = tree->GetNextSiblingItem(child))
    {
        out.push_back(child);
        CollectAll(tree, child, out);
    }
}

// Compares what the index answers with the reference pass; answers a description of the first
// difference, or "" when they agree.
std::string CompareWithReference(TreeFixture& fixture, std::mt19937& random)
{
    SIZE whole = {};
    const SIZE reported = fixture->GetWholeTreeDimension(nullptr);
    std::vector<std::pair<QNTreeElement*, RECT>> rows;
    diag::ReferenceLayout(fixture.wnd, rows, whole);
    if (reported.cx != whole.cx || reported.cy != whole.cy)
        return "whole size " + std::to_string(reported.cx) + "x" + std::to_string(reported.cy) + " instead of " +
               std::to_string(whole.cx) + "x" + std::to_string(whole.cy);
    for (size_t at = 0; at < rows.size(); ++at)
    {
        RECT raw = {};
        fixture->GetItemRawRect(rows[at].first, &raw);
        if (!EqualRect(&raw, &rows[at].second))
            return "rectangle of row " + std::to_string(at) + " (" + rows[at].first->GetText() + ")";
        if (diag::DisplayIndex(fixture.wnd, rows[at].first) != static_cast<int>(at))
            return "display index of row " + std::to_string(at);
    }
    for (int sample = 0; sample < 8 && whole.cy > 0; ++sample)
    {
        const int y = static_cast<int>(random() % static_cast<unsigned>(whole.cy + 5));
        QNTreeElement* expected = nullptr;
        for (const auto& [element, rect] : rows)
        {
            if (y >= rect.top && y < rect.bottom)
            {
                expected = element;
                break;
            }
        }
        if (diag::RowAtY(fixture.wnd, y) != expected)
            return "row at y " + std::to_string(y);
    }
    return "";
}

struct DifferentialCase
{
    const char* name;
    unsigned seed;
    DWORD style;
    int steps;
};
} // namespace

// Random changes to trees of up to a few thousand elements; after each one the index answers what a
// from-scratch pass computes, and the layout generation steps as the changes say.
TEST(TreeListLayout, RowIndexAgreesWithAFromScratchPassUnderRandomChanges)
{
    const DWORD plain = QNTV_TVS_HASBUTTONS | QNTV_TVS_HASLINES | QNTV_CHECKBOXES;
    const DifferentialCase cases[] = {
        {"measured texts", 11, plain, 900},
        {"header widths", 23, plain | QNTV_HEADERCTRL, 500},
        {"host-measured heights", 37, plain | QNTV_VARIABLEITEMHEIGHT, 700},
    };
    for (const DifferentialCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TreeFixture fixture;
        fixture->SetStyleFlags(c.style);
        const RECT area{0, 0, 150, 180};
        fixture->SetLayoutRect(3, &area);
        // The host measures by the text: heights 10 to 16, widths 0 to 220.
        fixture.parent->answer = [](int code, LPARAM argument) -> LRESULT {
            if (code != TLCN_MEASUREITEM)
                return 0;
            auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(argument);
            const auto* element = reinterpret_cast<QNTreeElement*>(measure->itemData);
            const size_t length = std::strlen(element->GetText());
            measure->itemHeight = static_cast<UINT>(10 + length % 7);
            measure->itemWidth = static_cast<UINT>(length * 11 % 221);
            return 0;
        };
        std::mt19937 random(c.seed);
        std::vector<QNTreeElement*> detached;
        auto pick = [&](const std::vector<QNTreeElement*>& from) { return from[random() % from.size()]; };
        auto text = [&] {
            std::string made(1 + random() % 12, 'a');
            for (char& letter : made)
                letter = static_cast<char>((random() % 3 == 0 ? 'A' : 'a') + random() % 26);
            return made;
        };
        for (int i = 0; i < 40; ++i)
            fixture->InsertTextItem(text().c_str(), nullptr, nullptr);
        for (int step = 0; step < c.steps; ++step)
        {
            std::vector<QNTreeElement*> all;
            CollectAll(fixture.tree, nullptr, all);
            fixture->GetWholeTreeDimension(nullptr); // the layout is valid before each change
            const int generation = fixture->GetLayoutGeneration();
            bool marksStale = true;
            const unsigned kind = random() % 100;
            std::string done;
            if (all.empty() || kind < 30)
            {
                QNTreeElement* parent = all.empty() || random() % 4 == 0 ? nullptr : pick(all);
                const int count = all.size() > 2500 ? 1 : 1 + static_cast<int>(random() % 20);
                for (int i = 0; i < count; ++i)
                {
                    QNTreeElement* after = random() % 3 == 0 ? QNTE_FIRST : QNTE_LAST;
                    fixture->InsertTextItem(text().c_str(), parent, after);
                }
                done = "insert";
            }
            else if (kind < 38)
            {
                fixture->DeleteItem(pick(all));
                done = "delete";
            }
            else if (kind < 44)
            {
                QNTreeElement* element = pick(all);
                fixture->DetachItem(element);
                detached.push_back(element);
                done = "detach";
            }
            else if (kind < 48 && !detached.empty())
            {
                QNTreeElement* element = detached.back();
                detached.pop_back();
                fixture->InsertExistingItem(element, random() % 2 ? nullptr : pick(all), QNTE_LAST);
                done = "relink";
            }
            else if (kind < 62)
            {
                fixture->ExpandRecursive(pick(all), TVE_EXPAND, random() % 4 == 0);
                done = "expand";
            }
            else if (kind < 70)
            {
                fixture->ExpandRecursive(pick(all), random() % 2 ? TVE_COLLAPSE : TVE_TOGGLE, random() % 3 == 0);
                done = "collapse";
            }
            else if (kind < 76)
            {
                QNTreeElement* element = pick(all);
                const DWORD state = fixture->GetItemState(element) ^ QNTE_STATE_SHOWN;
                fixture->SetItemStateMasked(element, state | QNTE_STATE_SHOWREQUEST, 0);
                done = "show or hide";
            }
            else if (kind < 80)
            {
                QNTreeElement* element = pick(all);
                const DWORD state = fixture->GetItemState(element) ^ QNTE_STATE_CHECKED;
                fixture->SetItemStateMasked(element, state, 0);
                marksStale = false;
                done = "check";
            }
            else if (kind < 84)
            {
                fixture->SortChildren(random() % 3 == 0 ? QNTE_ROOT : pick(all), random() % 2, random() % 2);
                done = "sort";
            }
            else if (kind < 92)
            {
                fixture->SetItemText(pick(all), text().c_str());
                marksStale = false;
                done = "text";
            }
            else if (kind < 95)
            {
                QNTreeElement* element = pick(all);
                fixture->SetItemText(element, text().c_str());
                fixture->InvalidateItemSize(random() % 8 == 0 ? nullptr : element);
                done = "height";
            }
            else if (kind < 97)
            {
                fixture->SetIndent(static_cast<int>(random() % 20));
                done = "indent";
            }
            else if (kind < 98)
            {
                LOGFONTA font = {};
                font.lfHeight = -static_cast<LONG>(9 + random() % 8);
                std::strcpy(font.lfFaceName, "Arial");
                fixture->SetFontIndirect(&font);
                done = "font";
            }
            else
            {
                fixture->SelectItem(pick(all));
                marksStale = false;
                done = "select";
            }
            ASSERT_EQ(fixture->GetLayoutGeneration(), generation + (marksStale ? 1 : 0)) << done << " at " << step;
            const std::string difference = CompareWithReference(fixture, random);
            ASSERT_EQ(difference, "") << done << " at step " << step;
        }
    }
}

TEST(TreeListLayout, IconCellsFlowByOrientation)
{
    struct Case
    {
        const char* name;
        int orientation;
        SIZE cell;
        RECT area;
        std::vector<POINT> corners;
        SIZE whole;
    };
    const Case cases[] = {
        {"rows of three", 1, {40, 30}, {0, 0, 130, 100}, {{0, 0}, {40, 0}, {80, 0}, {0, 30}, {40, 30}}, {120, 60}},
        {"columns of two", 2, {40, 30}, {0, 0, 130, 70}, {{0, 0}, {0, 30}, {40, 0}, {40, 30}, {80, 0}}, {120, 60}},
        {"cell wider than the area", 1, {200, 30}, {0, 0, 130, 100}, {{0, 0}, {0, 30}, {0, 60}, {0, 90}, {0, 120}},
         {200, 150}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TreeFixture fixture;
        fixture->SetLayoutRect(3, &c.area);
        fixture->SetViewMode(QNTLC_VIEW_ICONS);
        fixture->SetOrientation(c.orientation);
        fixture->SetCellSpacing(c.cell);
        std::vector<QNTreeElement*> cells;
        for (size_t i = 0; i < c.corners.size(); ++i)
            cells.push_back(fixture->InsertTextItem("cell", nullptr, nullptr));
        // A hidden top-level element takes no cell.
        QNTreeElement* hidden = fixture->InsertTextItem("hidden", nullptr, cells[1]);
        fixture->SetItemStateMasked(hidden, QNTE_STATE_SHOWREQUEST, 0);
        for (size_t i = 0; i < cells.size(); ++i)
        {
            RECT rect = {};
            ASSERT_EQ(fixture->GetItemRect(cells[i], &rect, 0), 1);
            EXPECT_EQ(rect.left, c.corners[i].x) << i;
            EXPECT_EQ(rect.top, c.corners[i].y) << i;
            EXPECT_EQ(rect.right - rect.left, c.cell.cx);
        }
        const SIZE whole = fixture->GetWholeTreeDimension(nullptr);
        EXPECT_EQ(whole.cx, c.whole.cx);
        EXPECT_EQ(whole.cy, c.whole.cy);
    }
    // Another orientation stacks the cells and records the refusal.
    TreeFixture fixture;
    const RECT area{0, 0, 130, 100};
    fixture->SetLayoutRect(3, &area);
    fixture->SetViewMode(QNTLC_VIEW_ICONS);
    fixture->SetOrientation(3);
    QNTreeElement* first = fixture->InsertTextItem("a", nullptr, nullptr);
    QNTreeElement* second = fixture->InsertTextItem("b", nullptr, nullptr);
    RECT a = {}, b = {};
    fixture->GetItemRect(first, &a, 0);
    fixture->GetItemRect(second, &b, 0);
    EXPECT_TRUE(EqualRect(&a, &b));
    EXPECT_EQ(fixture->GetLastError(0), E_INVALIDARG);
}

TEST(TreeListLayout, ColumnModeRowsAndCellRows)
{
    TreeFixture fixture;
    fixture->SetStyleFlags(0);
    fixture->SetItemHeight(18);
    const RECT area{0, 0, 130, 300};
    fixture->SetLayoutRect(3, &area);
    fixture->SetViewMode(QNTLC_VIEW_COLUMNS);
    fixture->SetCellSpacing(SIZE{40, 30});
    QNTreeElement* folder = fixture->InsertTextItem("folder", nullptr, nullptr);
    std::vector<QNTreeElement*> children;
    for (int i = 0; i < 5; ++i)
        children.push_back(fixture->InsertTextItem("child", folder, nullptr));
    QNTreeElement* leaf = fixture->InsertTextItem("leaf", nullptr, nullptr);
    fixture->Expand(folder, TVE_EXPAND);
    RECT rect = {};
    fixture->GetItemRect(folder, &rect, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.bottom, 18); // a row with children: the font rule
    EXPECT_EQ(rect.right, 130);
    // Three cells per row: five children make two cell rows under the folder.
    const POINT corners[] = {{0, 18}, {40, 18}, {80, 18}, {0, 48}, {40, 48}};
    for (size_t i = 0; i < children.size(); ++i)
    {
        fixture->GetItemRect(children[i], &rect, 0);
        EXPECT_EQ(rect.left, corners[i].x) << i;
        EXPECT_EQ(rect.top, corners[i].y) << i;
    }
    // A leaf row is a cell high.
    fixture->GetItemRect(leaf, &rect, 0);
    EXPECT_EQ(rect.top, 78);
    EXPECT_EQ(rect.bottom, 108);
    const SIZE whole = fixture->GetWholeTreeDimension(nullptr);
    EXPECT_EQ(whole.cx, 130);
    EXPECT_EQ(whole.cy, 108);
}

TEST(TreeListLayout, QueriesAndTheirEdges)
{
    TreeFixture fixture;
    fixture->SetStyleFlags(0);
    fixture->SetItemHeight(20);
    const RECT area{10, 30, 110, 130};
    fixture->SetLayoutRect(3, &area);
    QNTreeElement* first = fixture->InsertTextItem("first", nullptr, nullptr);
    QNTreeElement* child = fixture->InsertTextItem("child", first, nullptr);
    fixture->InsertTextItem("second", nullptr, nullptr);
    fixture->Expand(first, TVE_EXPAND);
    fixture->SetIndent(12);
    RECT rect = {};
    ASSERT_EQ(fixture->GetItemRect(child, &rect, 0), 1);
    const RECT expected{12, 20, 100, 40}; // one indent in, the area's width, the second row
    EXPECT_TRUE(EqualRect(&rect, &expected));
    // Item-area coordinates: the scroll position is taken off.
    diag::SetScrollPosition(fixture.wnd, POINT{0, 15});
    fixture->GetItemRect(child, &rect, 0);
    EXPECT_EQ(rect.top, 5);
    diag::SetScrollPosition(fixture.wnd, POINT{0, 0});
    // Null arguments record E_POINTER.
    EXPECT_EQ(fixture->GetItemRect(child, nullptr, 0), 0);
    EXPECT_EQ(fixture->GetLastError(0), E_POINTER);
    EXPECT_EQ(fixture->GetItemRect(nullptr, &rect, 0), 0);
    // Visible count: divisors below 1 count as 1.
    EXPECT_EQ(fixture->GetVisibleCount(), 5);
    fixture->SetViewMode(QNTLC_VIEW_ICONS);
    fixture->SetCellSpacing(SIZE{0, 0});
    EXPECT_EQ(fixture->GetVisibleCount(), 100);
    // A mode without a layout reports (1, 1).
    fixture->SetViewMode(2);
    const SIZE whole = fixture->GetWholeTreeDimension(nullptr);
    EXPECT_EQ(whole.cx, 1);
    EXPECT_EQ(whole.cy, 1);
    // Variable heights without a channel: every element caches 0 x 0.
    fixture->SetViewMode(QNTLC_VIEW_TREE);
    fixture->SetStyleFlags(QNTV_VARIABLEITEMHEIGHT);
    fixture->SetExtendedStyleFlags(QNTVX_DISABLE_WINDOWS_MESSAGES);
    fixture->InvalidateItemSize(nullptr);
    EXPECT_EQ(fixture->GetWholeTreeDimension(nullptr).cy, 0);
    EXPECT_EQ(first->nCachedHeight, 0);
    EXPECT_EQ(first->nCachedWidth, 0);
}

TEST(TreeListLayout, TheVisibleRowsComeFromTheLayoutBeforeAnyPaint)
{
    // Rows of 20 pixels in a 100-pixel area: rows 0 to 4 are visible, asked after inserts and
    // scrolls that no paint followed.
    TreeFixture fixture;
    fixture->SetItemHeight(20);
    const RECT area{10, 30, 110, 130};
    fixture->SetLayoutRect(3, &area);
    std::vector<QNTreeElement*> rows;
    for (int i = 0; i < 8; ++i)
        rows.push_back(fixture->InsertTextItem("row", nullptr, nullptr));
    EXPECT_EQ(fixture->GetFirstVisibleItem(), rows[0]);
    EXPECT_EQ(fixture->GetLastVisibleItem(), rows[4]);
    fixture->SetScrollOffset(POINT{0, 40}, 0);
    EXPECT_EQ(fixture->GetFirstVisibleItem(), rows[2]);
    EXPECT_EQ(fixture->GetLastVisibleItem(), rows[6]);
    rows.insert(rows.begin(), fixture->InsertTextItem("new", nullptr, QNTE_FIRST));
    EXPECT_EQ(fixture->GetFirstVisibleItem(), rows[2]);
    EXPECT_EQ(fixture->GetLastVisibleItem(), rows[6]);
    // A row cut at the top is not the first visible one; the last one may be cut.
    diag::SetScrollPosition(fixture.wnd, POINT{0, 50});
    EXPECT_EQ(fixture->GetFirstVisibleItem(), rows[3]);
    EXPECT_EQ(fixture->GetLastVisibleItem(), rows[7]);
    // The last rows, fewer than a page.
    fixture->DeleteItem(rows[8]);
    diag::SetScrollPosition(fixture.wnd, POINT{0, 100});
    fixture->InsertTextItem("last", nullptr, nullptr);
    EXPECT_EQ(fixture->GetFirstVisibleItem(), rows[4]); // the position was pulled back to the last page
    EXPECT_EQ(fixture->GetLastVisibleItem(), fixture->GetNextVisibleItem(rows[7]));
}

TEST(TreeListLayout, AFirstPaintOfManyRowsLeavesTheWholeWidthToBeCompleted)
{
    // 20,000 short rows and one long one at the end: the first paint measures a share of the
    // widths, and the whole size still comes out complete when asked, as a fresh pass gives it.
    TreeFixture fixture;
    fixture->SetStyleFlags(QNTV_TVS_HASBUTTONS);
    const RECT area{0, 0, 150, 100};
    fixture->SetLayoutRect(3, &area);
    for (int i = 0; i < 20000; ++i)
        fixture->InsertTextItem("r", nullptr, nullptr);
    QNTreeElement* longRow = fixture->InsertTextItem(std::string(200, 'W').c_str(), nullptr, nullptr);
    qntest::RenderClient(fixture.wnd->GetSafeHwnd());
    std::vector<std::pair<QNTreeElement*, RECT>> rows;
    SIZE reference = {};
    diag::ReferenceLayout(fixture.wnd, rows, reference);
    const SIZE whole = fixture->GetWholeTreeDimension(nullptr);
    EXPECT_EQ(whole.cx, reference.cx);
    EXPECT_EQ(whole.cy, reference.cy);
    EXPECT_GT(whole.cx, 1000);
    // Scrolling to the far right reaches the long row's end.
    fixture->SetScrollOffset(POINT{100000, 0}, 0);
    EXPECT_EQ(fixture->GetScrollOffset().x, reference.cx - 150);
    RECT rect = {};
    fixture->GetItemRect(longRow, &rect, 0);
    EXPECT_EQ(rect.right + fixture->GetScrollOffset().x, reference.cx);
}

// A layout pass measures the widths that wait when one pass's share is all there is, so that a small
// list has its whole width after its first paint. A larger list's first paint measures none of them
// (at a large size each is a walk over nodes all over memory): one tick of the timer completes them,
// and the whole size is then a fresh layout's.
TEST(TreeListLayout, TheFirstPaintMeasuresTheWaitingWidthsOfASmallListOnly)
{
    struct Case
    {
        int rows;
        long long measuredByPaint;
    };
    for (const Case& c : {Case{64, 64}, Case{65, 0}, Case{5000, 0}})
    {
        TreeFixture fixture;
        fixture->SetStyleFlags(QNTV_TVS_HASBUTTONS);
        const RECT area{0, 0, 150, 100};
        fixture->SetLayoutRect(3, &area);
        for (int i = 0; i < c.rows; ++i)
            fixture->InsertTextItem(std::string(static_cast<size_t>(5 + i % 40), 'w').c_str(), nullptr, nullptr);
        diag::ResetWorkCounters();
        qntest::RenderClient(fixture.wnd->GetSafeHwnd());
        EXPECT_EQ(diag::ReadWorkCounters().rowsMeasured, c.measuredByPaint) << c.rows << " rows";
        fixture.wnd->SendMessage(WM_TIMER, 1, 0);
        EXPECT_EQ(diag::ReadWorkCounters().rowsMeasured, c.rows) << c.rows << " rows";
        std::vector<std::pair<QNTreeElement*, RECT>> reference;
        SIZE fresh = {};
        diag::ReferenceLayout(fixture.wnd, reference, fresh);
        EXPECT_EQ(fixture->GetWholeTreeDimension(nullptr).cx, fresh.cx) << c.rows << " rows";
    }
}

// Part numbers of the layout rectangles and their conversion to control coordinates.
TEST(TreeListLayout, LayoutPartsAndConversions)
{
    TreeFixture fixture;
    RECT main{50, 40, 250, 240};
    fixture->SetLayoutRect(1, &main);
    const RECT area{55, 45, 245, 200};
    fixture->SetLayoutRect(3, &area);
    RECT read = {};
    fixture->GetLayoutRect(3, &read);
    const RECT stored{5, 5, 195, 160};
    EXPECT_TRUE(EqualRect(&read, &stored));
    const RECT ignored{1, 2, 3, 4};
    for (UINT part : {2u, 10u, 15u})
    {
        fixture->SetLayoutRect(part, &ignored);
        RECT after = {7, 7, 7, 7};
        fixture->GetLayoutRect(part, &after);
        const RECT untouched{7, 7, 7, 7};
        EXPECT_TRUE(EqualRect(&after, &untouched)) << part;
    }
    RECT wanted{0, 0, 300, 200};
    fixture->TreeRectToCompleteRect(&wanted);
    const RECT complete{50, 40, 250 + 300 - 190, 240 + 200 - 155};
    EXPECT_TRUE(EqualRect(&wanted, &complete));
}

// A state change makes a row wait for measuring only when its width takes the change in: an image
// that only one selection state has, or a check box that comes or goes. Selecting every row of a
// large tree leaves no measuring to the passes that follow, and the whole width stays a fresh pass's.
// Between layout passes a row's place measures that row alone: the share of widths still waiting is
// the pass's (and the timer's), not paid again by each query a paint or a key makes.
TEST(TreeListLayout, APlaceAskedBetweenPassesMeasuresOnlyItsRow)
{
    TreeFixture fixture;
    fixture->SetStyleFlags(QNTV_TVS_HASBUTTONS);
    const RECT area{0, 0, 150, 100};
    fixture->SetLayoutRect(3, &area);
    std::vector<QNTreeElement*> rows;
    for (int i = 0; i < 1000; ++i)
        rows.push_back(fixture->InsertTextItem(std::string(30 + i % 7, 'w').c_str(), nullptr, nullptr));
    RECT rect = {};
    ASSERT_TRUE(fixture->GetItemRect(rows[0], &rect, 0)); // the pass
    diag::ResetWorkCounters();
    for (int at : {900, 500, 999})
    {
        ASSERT_TRUE(fixture->GetItemRect(rows[static_cast<size_t>(at)], &rect, 0));
        EXPECT_GT(rect.right, 150) << "row " << at << " placed with its own width";
    }
    EXPECT_EQ(diag::ReadWorkCounters().rowsMeasured, 3);
    ASSERT_TRUE(fixture->GetItemRect(rows[900], &rect, 0));
    EXPECT_EQ(diag::ReadWorkCounters().rowsMeasured, 3);
    // The rest are measured when the whole size is asked for, and make the same width as a layout
    // from scratch.
    const SIZE whole = fixture->GetWholeTreeDimension(nullptr);
    std::vector<std::pair<QNTreeElement*, RECT>> reference;
    SIZE fresh = {};
    diag::ReferenceLayout(fixture.wnd, reference, fresh);
    EXPECT_EQ(whole.cx, fresh.cx);
}

TEST(TreeListLayout, AStateChangeRemeasuresOnlyTheRowsWhoseWidthItChanges)
{
    struct Case
    {
        const char* name;
        bool lists;        // the normal and the selected image list set
        int image;         // the rows' images (-1: none)
        int selectedImage;
        DWORD style;
        DWORD add;         // the state every row gets
        bool remeasured;
    };
    const Case cases[] = {
        {"selection without images", false, -1, -1, 0, QNTE_STATE_SELECTED, false},
        {"selection with an image for both states", true, 0, 1, 0, QNTE_STATE_SELECTED, false},
        {"selection with an image only when selected", true, -1, 1, 0, QNTE_STATE_SELECTED, true},
        {"selection with an image only when not selected", true, 0, -1, 0, QNTE_STATE_SELECTED, true},
        {"selection with images but no lists", false, 0, 1, 0, QNTE_STATE_SELECTED, false},
        {"a check box comes", false, -1, -1, QNTV_CHECKBOXES, QNTE_STATE_CHECKED, true},
        {"a check mark without check boxes", false, -1, -1, 0, QNTE_STATE_CHECKED, false},
    };
    CImageList images;
    ASSERT_TRUE(images.Create(QNTLC_IDB_GLYPHS, 16, 4, RGB(255, 0, 255)));
    constexpr int kRows = 50;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TreeFixture fixture;
        fixture->SetStyleFlags(QNTV_TVS_HASBUTTONS | QNTV_MULTIPLE_SELECTION | c.style);
        const RECT area{0, 0, 150, 100};
        fixture->SetLayoutRect(3, &area);
        if (c.lists)
        {
            fixture->SetImageList(&images, QNTLC_IMAGELIST_NORMAL);
            fixture->SetImageList(&images, QNTLC_IMAGELIST_SELECTED);
        }
        std::vector<QNTreeElement*> rows;
        for (int i = 0; i < kRows; ++i)
        {
            // Wider than the area, so that the whole width is the rows'.
            rows.push_back(fixture->InsertTextItem(std::string(30 + i % 7, 'w').c_str(), nullptr, nullptr));
            fixture->SetItemImage(rows.back(), c.image, c.selectedImage);
        }
        fixture->GetWholeTreeDimension(nullptr); // every row measured
        diag::ResetWorkCounters();
        for (QNTreeElement* row : rows)
            fixture->ModifyItemState(row, c.add, 0, 0);
        const SIZE whole = fixture->GetWholeTreeDimension(nullptr);
        EXPECT_EQ(diag::ReadWorkCounters().rowsMeasured, c.remeasured ? kRows : 0);
        std::vector<std::pair<QNTreeElement*, RECT>> reference;
        SIZE fresh = {};
        diag::ReferenceLayout(fixture.wnd, reference, fresh);
        EXPECT_EQ(whole.cx, fresh.cx);
        EXPECT_GT(whole.cx, 150);
    }
}
