// The tree list's column header: what the platform header does under Wine with our answers, width
// limits, column records, reordering around immovable columns, listeners and the skin drawing.
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "QNHeadCtrlEx.h"
#include "QnTestCapture.h"
#include "TreeListTestSupport.h"

using namespace treelisttest;

namespace
{
class CRecordingHeaderListener : public IQNHeadCtrlListener
{
  public:
    struct Heard
    {
        char what;
        int column;
    };
    std::vector<Heard> heard;
    void qnhcColumnInserted(CQN_Sender*, int column) override { heard.push_back({'i', column}); }
    void qnhcColumnDeleted(CQN_Sender*, int column) override { heard.push_back({'d', column}); }
    void qnhcColumnChanged(CQN_Sender*, int column, int) override { heard.push_back({'c', column}); }
};

CHeadCtrlEx* HeaderOf(TreeFixture& fixture)
{
    return dynamic_cast<CHeadCtrlEx*>(fixture->GetHeaderCtrl());
}

int ColumnWidth(CHeaderCtrl* header, int column)
{
    HDITEMA item = {};
    item.mask = HDI_WIDTH;
    header->GetItem(column, &item);
    return item.cxy;
}

// Presses at one point of the header, moves in steps to another and lets go, as a user drags.
void DragInHeader(CWnd* header, POINT from, POINT to)
{
    // The cursor goes back where it was: later tests of other areas read it.
    POINT before = {};
    GetCursorPos(&before);
    POINT screen = from;
    header->ClientToScreen(&screen);
    SetCursorPos(screen.x, screen.y);
    header->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    for (int step = 1; step <= 8; ++step)
    {
        const POINT at{from.x + (to.x - from.x) * step / 8, from.y + (to.y - from.y) * step / 8};
        screen = at;
        header->ClientToScreen(&screen);
        SetCursorPos(screen.x, screen.y);
        header->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    }
    header->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    SetCursorPos(before.x, before.y);
}

// A header of four columns of 60 pixels: 0 and 1 immovable (the tree list's rules), 2 and 3 movable.
struct HeaderFixture
{
    HeaderFixture()
    {
        const RECT header{0, 0, 400, 20};
        fixture->SetLayoutRect(6 | 0x80000000u, &header);
        head = HeaderOf(fixture);
        head->MoveWindow(0, 0, 400, 20);
        for (int column = 1; column < 4; ++column)
            fixture->InsertColumn(column, column);
        for (int column = 0; column < 4; ++column)
        {
            HDITEMA item = {};
            item.mask = HDI_WIDTH;
            item.cxy = 60;
            head->SetItem(column, &item);
        }
    }
    TreeFixture fixture;
    CHeadCtrlEx* head = nullptr;
};
} // namespace

TEST(TreeListHeader, CreatedWithTheControlAsThePartsSay)
{
    HeaderFixture f;
    ASSERT_NE(f.head, nullptr);
    EXPECT_EQ(f.head->GetDlgCtrlID(), 1005);
    EXPECT_EQ(f.head->GetItemCount(), 4);
    char text[32] = {};
    HDITEMA item = {};
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    f.head->GetItem(0, &item);
    EXPECT_STREQ(text, "Hierarchie");
    EXPECT_EQ(f.head->IsColumnMovable(0), 0);
    EXPECT_EQ(f.head->IsColumnMovable(1), 0); // inserted at index 1
    EXPECT_EQ(f.head->IsColumnMovable(2), 1);
    EXPECT_EQ(f.head->GetTotalWidth(), 240);
    EXPECT_EQ(f.fixture->GetColumnRight(3), 180);
    // Columns without a record: the neutral answers, negative indices included.
    for (int column : {-1, 4, 99})
    {
        EXPECT_EQ(f.head->GetColumnMinWidth(column), 0) << column;
        EXPECT_EQ(f.head->GetColumnMaxWidth(column), 9999999) << column;
        EXPECT_EQ(f.head->IsColumnMovable(column), 0) << column;
        EXPECT_EQ(f.head->SetColumnWidthLimits(column, 1, 2), 0) << column;
    }
    // Clearing the style bit takes the header away.
    f.fixture->SetStyleFlags(f.fixture->GetStyleFlags() & ~QNTV_HEADERCTRL);
    EXPECT_EQ(f.fixture->GetHeaderCtrl(), nullptr);
}

// Under Wine: a width-only change raises HDN_ITEMCHANGED (the clamp relies on it), and the
// notifications reach the narrow tree list in their A forms.
TEST(TreeListHeader, WidthLimitsRefuseAndClamp)
{
    HeaderFixture f;
    ASSERT_EQ(f.head->SetColumnWidthLimits(2, 50, 50), 1);
    ASSERT_EQ(f.head->SetColumnWidthLimits(3, 50, 200), 1);
    // A fixed-width column refuses tracking: its divider does not move.
    DragInHeader(f.head, POINT{179, 10}, POINT{230, 10});
    EXPECT_EQ(ColumnWidth(f.head, 2), 60);
    // A set width outside the limits is set back into them.
    HDITEMA item = {};
    item.mask = HDI_WIDTH;
    item.cxy = 300;
    f.head->SetItem(3, &item);
    EXPECT_EQ(ColumnWidth(f.head, 3), 200);
    item.cxy = 10;
    f.head->SetItem(3, &item);
    EXPECT_EQ(ColumnWidth(f.head, 3), 50);
    // Dragging the divider of a limited column ends inside its limits.
    DragInHeader(f.head, POINT{229, 10}, POINT{390, 10});
    const int width = ColumnWidth(f.head, 3);
    EXPECT_GE(width, 50);
    EXPECT_LE(width, 200);
    EXPECT_GT(width, 50);
}

TEST(TreeListHeader, ReorderKeepsImmovableColumnsInPlace)
{
    struct Case
    {
        const char* name;
        std::vector<int> movable;
        int from;
        int to;
        std::vector<int> order;
    };
    const Case cases[] = {
        {"all movable, to the left", {1, 1, 1, 1, 1}, 4, 1, {0, 4, 1, 2, 3}},
        {"all movable, to the right", {1, 1, 1, 1, 1}, 0, 3, {1, 2, 3, 0, 4}},
        {"over an immovable one", {1, 1, 1, 0, 1}, 4, 2, {0, 1, 4, 3, 2}},
        {"two immovable between", {1, 0, 0, 1, 1}, 0, 4, {3, 1, 2, 4, 0}},
        {"no move", {1, 1, 1}, 1, 1, {0, 1, 2}},
    };
    for (const Case& c : cases)
    {
        std::vector<int> order(c.movable.size());
        for (size_t at = 0; at < order.size(); ++at)
            order[at] = static_cast<int>(at);
        EXPECT_EQ(CHeadCtrlEx::ReorderKeepingImmovable(order, c.movable, c.from, c.to), c.order) << c.name;
    }
}

TEST(TreeListHeader, DragOntoAnImmovableColumnStopsBesideIt)
{
    HeaderFixture f;
    HDITEMA item = {};
    item.mask = HDI_WIDTH;
    item.cxy = 60;
    f.fixture->InsertColumn(4, 4);
    f.head->SetItem(4, &item);
    f.head->SetColumnMovable(3, 0);
    CRecordingHeaderListener listener;
    f.head->registerListener(&listener, 0);
    // Column 4 dragged onto immovable column 3: it stays beside it; over column 2 it takes 2's place.
    DragInHeader(f.head, POINT{270, 10}, POINT{190, 10});
    int order[5] = {};
    ASSERT_TRUE(f.head->GetOrderArray(order, 5));
    EXPECT_EQ(order[3], 3);
    EXPECT_EQ(order[4], 4);
    DragInHeader(f.head, POINT{270, 10}, POINT{130, 10});
    ASSERT_TRUE(f.head->GetOrderArray(order, 5));
    const int expected[5] = {0, 1, 4, 3, 2};
    for (int at = 0; at < 5; ++at)
        EXPECT_EQ(order[at], expected[at]) << at;
    bool changed = false;
    for (const auto& heard : listener.heard)
        changed = changed || heard.what == 'c';
    EXPECT_TRUE(changed);
    f.head->unregisterListener(&listener);
}

TEST(TreeListHeader, ListenersHearInsertsDeletesAndChanges)
{
    HeaderFixture f;
    CRecordingHeaderListener listener;
    f.head->registerListener(&listener, 0);
    f.fixture->InsertColumn(2, 7);
    f.head->DeleteItem(1);
    HDITEMA item = {};
    item.mask = HDI_WIDTH;
    item.cxy = 80;
    f.head->SetItem(0, &item);
    ASSERT_EQ(listener.heard.size(), 3u);
    EXPECT_EQ(listener.heard[0].what, 'i');
    EXPECT_EQ(listener.heard[0].column, 2);
    EXPECT_EQ(listener.heard[1].what, 'd');
    EXPECT_EQ(listener.heard[1].column, 1);
    EXPECT_EQ(listener.heard[2].what, 'c');
    EXPECT_EQ(listener.heard[2].column, 0);
    // The records follow: the inserted column (movable) moved down to index 1.
    EXPECT_EQ(f.head->IsColumnMovable(1), 1);
    EXPECT_EQ(f.head->GetTotalWidth(), 80 + 100 + 60 + 60);
    f.head->unregisterListener(&listener);
}

namespace
{
// A picture of rows of distinct colours, each row's left 4, middle and right 4 pixels apart.
struct SkinPicture
{
    SkinPicture(int width, int rows, int rowHeight)
    {
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -rows * rowHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        bits.resize(static_cast<size_t>(width) * rows * rowHeight);
        for (int y = 0; y < rows * rowHeight; ++y)
        {
            for (int x = 0; x < width; ++x)
                bits[static_cast<size_t>(y) * width + x] = Colour(y / rowHeight, x < 4 ? 0 : (x >= width - 4 ? 2 : 1));
        }
    }
    static uint32_t Colour(int row, int part) { return qntest::Rgb(40 * row + 20, 60 + 70 * part, 200 - 30 * row); }
    BITMAPINFO info = {};
    std::vector<uint32_t> bits;
};
} // namespace

TEST(TreeListHeader, SkinRowsAndTheirParts)
{
    HeaderFixture f;
    SkinPicture skin(20, 5, 10);
    f.head->SetSkinBitmap(&skin.info, skin.bits.data(), 4, 4, 5);
    qntest::TestDib dib(100, 10, 0);
    CDC* dc = CDC::FromHandle(dib.dc());
    struct Case
    {
        int row;
        int drawnRow; // rows beyond the count are clamped
    };
    for (const Case c : {Case{0, 0}, Case{3, 3}, Case{7, 4}})
    {
        f.head->DrawColumnBackground(dc, RECT{0, 0, 100, 10}, c.row);
        const qntest::Image32 image = dib.Read();
        EXPECT_EQ(image.rgb(1, 5), SkinPicture::Colour(c.drawnRow, 0)) << c.row;
        EXPECT_EQ(image.rgb(50, 5), SkinPicture::Colour(c.drawnRow, 1)) << c.row;
        EXPECT_EQ(image.rgb(98, 5), SkinPicture::Colour(c.drawnRow, 2)) << c.row;
    }
    // A column state beyond the rows draws from the last row.
    f.head->SetColumnState(2, 7, -1);
    f.head->SetColumnState(3, 1, -1);
    qntest::TestDib whole(400, 20, 0);
    f.head->DrawHeader(CDC::FromHandle(whole.dc()), POINT{0, 0});
    const qntest::Image32 drawn = whole.Read();
    EXPECT_EQ(drawn.rgb(150, 2), SkinPicture::Colour(4, 1));
    EXPECT_EQ(drawn.rgb(210, 2), SkinPicture::Colour(1, 1));
    // A column beyond the count changes nothing.
    f.head->SetColumnState(9, 2, -1);
    // Sides of 0 pixels: the whole row is the middle, stretched five times.
    SkinPicture plain(20, 1, 10);
    auto expectStretched = [&](const char* what) {
        f.head->DrawColumnBackground(dc, RECT{0, 0, 100, 10}, 0);
        const qntest::Image32 middle = dib.Read();
        EXPECT_TRUE(qntest::RegionIs(middle, RECT{0, 0, 20, 10}, SkinPicture::Colour(0, 0))) << what;
        EXPECT_TRUE(qntest::RegionIs(middle, RECT{20, 0, 80, 10}, SkinPicture::Colour(0, 1))) << what;
        EXPECT_TRUE(qntest::RegionIs(middle, RECT{80, 0, 100, 10}, SkinPicture::Colour(0, 2))) << what;
    };
    f.head->SetSkinBitmap(&plain.info, plain.bits.data(), 0, 0, 1);
    expectStretched("sides of 0");
    // Sides that leave no middle are refused: the picture stays.
    f.head->SetSkinBitmap(&plain.info, plain.bits.data(), 10, 10, 1);
    expectStretched("refused sides");
    // Too narrow for both sides: each side keeps its share.
    f.head->SetSkinBitmap(&skin.info, skin.bits.data(), 4, 4, 5);
    qntest::TestDib narrow(6, 10, 0);
    f.head->DrawColumnBackground(CDC::FromHandle(narrow.dc()), RECT{0, 0, 6, 10}, 0);
    const qntest::Image32 sides = narrow.Read();
    EXPECT_EQ(sides.rgb(0, 5), SkinPicture::Colour(0, 0));
    EXPECT_EQ(sides.rgb(5, 5), SkinPicture::Colour(0, 2));
}

TEST(TreeListHeader, BuiltInLookDrawsTheSortTriangle)
{
    HeaderFixture f;
    f.head->SetSkinBitmap(nullptr, nullptr, 0, 0, 1);
    ASSERT_TRUE(f.head->IsBuiltInLook());
    f.head->SetTextShadow(0);
    f.head->SetTextFormat(DT_SINGLELINE | DT_LEFT | DT_VCENTER);
    f.head->SetColumnState(0, 2, -1); // upward triangle
    qntest::TestDib dib(400, 20, 0);
    f.head->DrawHeader(CDC::FromHandle(dib.dc()), POINT{0, 0});
    const qntest::Image32 image = dib.Read();
    const uint32_t face = qntest::FromColorRef(GetSysColor(COLOR_BTNFACE));
    const uint32_t shadow = qntest::FromColorRef(GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(image.rgb(30, 10), face);
    // The triangle lies right of the text, inside the column's last 10 pixels or before them.
    int shadowPixels = 0;
    int topRow = 99;
    int bottomRow = -1;
    for (int y = 3; y < 17; ++y)
    {
        for (int x = 2; x < 58; ++x)
        {
            if (image.rgb(x, y) == shadow)
            {
                ++shadowPixels;
                topRow = std::min(topRow, y);
                bottomRow = std::max(bottomRow, y);
            }
        }
    }
    EXPECT_GT(shadowPixels, 8);
    // Upward: its widest row is its lowest.
    int topWidth = 0, bottomWidth = 0;
    for (int x = 2; x < 58; ++x)
    {
        topWidth += image.rgb(x, topRow) == shadow;
        bottomWidth += image.rgb(x, bottomRow) == shadow;
    }
    EXPECT_GT(bottomWidth, topWidth);
}

namespace
{
// The column key as the cell's text.
void CALLBACK KeyAsText(DWORD_PTR, char* buffer, int size, const char* column, int*)
{
    lstrcpynA(buffer, column, size);
}
} // namespace

TEST(TreeListHeader, AColumnDraggedToANewPlaceDrawsItsCellsThereAtOnce)
{
    // The host paints the cells of column 2 red and those of column 3 blue; column 3 dragged onto
    // column 2's place swaps the two, and the window shows it without anything else asking for a
    // paint: the header's end of the drag makes the rows paint again.
    HeaderFixture f;
    const RECT area{0, 20, 400, 120};
    f.fixture->SetLayoutRect(3, &area);
    f.fixture->SetColumnTextCallback(KeyAsText);
    f.fixture->InsertItem("row", 7, nullptr, nullptr);
    f.fixture.parent->answer = [](int code, LPARAM argument) -> LRESULT {
        if (code != TLCN_DRAWITEM)
            return 0;
        const auto* draw = reinterpret_cast<const tagDRAWITEMSTRUCT_QNTLC*>(argument);
        if (draw->column < 2 || !draw->text)
            return 0;
        const COLORREF colour = std::string(draw->text) == "2" ? RGB(255, 0, 0) : RGB(0, 0, 255);
        ::SetBkColor(draw->hDC, colour);
        ::ExtTextOutA(draw->hDC, 0, 0, ETO_OPAQUE, &draw->rcSecond, nullptr, 0, nullptr);
        return 1;
    };
    const HWND window = f.fixture.wnd->GetSafeHwnd();
    ::UpdateWindow(window);
    qntest::Image32 before = qntest::CaptureWindow(window);
    EXPECT_EQ(before.rgb(150, 25), 0xFF0000u);
    EXPECT_EQ(before.rgb(190, 25), 0x0000FFu);
    DragInHeader(f.head, POINT{190, 10}, POINT{130, 10});
    int order[4] = {};
    ASSERT_TRUE(f.head->GetOrderArray(order, 4));
    ASSERT_EQ(order[2], 3);
    ::UpdateWindow(window);
    qntest::Image32 after = qntest::CaptureWindow(window);
    EXPECT_EQ(after.rgb(150, 25), 0x0000FFu);
    EXPECT_EQ(after.rgb(190, 25), 0xFF0000u);
}
