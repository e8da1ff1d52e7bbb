// The colour table: the cross-hair's pixels and the values with exact range ends, what it posts,
// the clamped cross-hair on read-back pixels, creation from its record, empty sizes and ranges, and
// its names.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <memory>

#include "PickersTestSupport.h"
#include "QNStringAndIntTable.h"
#include "QN_FarbTafelCtrl.h"
#include "QnTestCapture.h"
#include "detail/ColorTableGeometry.h"

using namespace pickertest;
using qngui::value::detail::TablePixelOf;
using qngui::value::detail::TableValueAt;

namespace
{
// Checks a colour table control at two levels: the pure pixel and value conversions by themselves,
// then a real child window of a host dialog driven by mouse messages. MakeTable paints the
// picture, fills a creation record and creates the control. Press, Move and Release then send
// messages that are handled before they return, so values and cross-hair can be read straight
// afterwards. Change notices are posted instead, and Posted() has to deliver them before it
// counts. Drawing is checked on pixels that Render reads back.
constexpr COLORREF kTableGround = RGB(200, 220, 240);

// Opens the control's protected state to the tests for reading. Cross and Table hand out copies,
// Picture a const reference into the control, valid only while the control lives.
class ProbeTable : public CQN_FarbTafelCtrl
{
  public:
    POINT Cross() const { return m_ptCross; }
    RECT Table() const { return m_rcTable; }
    const CQN_DIB& Picture() const { return m_picture; }
};

// Both directions are linear between the two ends. Pixel 30 in the span 10..110 over 0..1000 gives
// (30 - 10) * 1000 / 100 = 200. Nothing is clamped here: pixel 120 gives 1100, so keeping to the
// edge is the caller's job.
TEST(ColorTableGeometry, TheEndPixelsGiveTheRangeEndsBothWays)
{
    struct Case
    {
        const char* name;
        int pixel, first, last, from, to;
        int value;
    } cases[] = {
        {"first pixel", 0, 0, 255, 0, 255, 0},
        {"last pixel", 255, 0, 255, 0, 255, 255},
        {"inverted range, first pixel", 0, 0, 49, 5, -5, 5},
        {"inverted range, last pixel", 49, 0, 49, 5, -5, -5},
        {"offset span", 30, 10, 110, 0, 1000, 200},
        {"beyond the span", 120, 10, 110, 0, 1000, 1100},
    };
    for (const Case& c : cases)
    {
        // No case expects -999, so a call that returns TRUE without writing the value still fails
        // the comparison.
        int value = -999;
        EXPECT_TRUE(TableValueAt(c.pixel, c.first, c.last, c.from, c.to, value)) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
        // The same row read backwards: value 1100 gives 10 + 1100 * 100 / 1000 = 120, again
        // outside the span.
        EXPECT_EQ(TablePixelOf(c.value, c.first, c.last, c.from, c.to), c.pixel) << c.name;
    }
    // Every value of a range as wide as the span round-trips.
    for (int v = 0; v <= 255; ++v)
    {
        // Starts outside 0..255, so a conversion that writes nothing cannot pass for a round trip.
        int back = -1;
        TableValueAt(TablePixelOf(v, 0, 255, 0, 255), 0, 255, 0, 255, back);
        ASSERT_EQ(back, v);
    }
    // No span or no range: the value stays, the pixel is the first.
    int kept = 42;
    // One variable goes through both refusals, so the single check of 42 below covers them
    // together.
    EXPECT_FALSE(TableValueAt(5, 3, 3, 0, 10, kept));
    EXPECT_FALSE(TableValueAt(5, 0, 10, 7, 7, kept));
    EXPECT_EQ(kept, 42);
    // The first pixel is 3 here and 0 in the next line, which tells "the first pixel" from a plain
    // 0.
    EXPECT_EQ(TablePixelOf(5, 3, 3, 0, 10), 3);
    EXPECT_EQ(TablePixelOf(5, 0, 10, 7, 7), 0);
}

// Owns the host dialog, the source picture and the table for one test.
class ColorTableTest : public ::testing::Test
{
  protected:
    // A table of the size at (10, 10) of the host over a picture of one colour.
    void MakeTable(int width = 256, int height = 256)
    {
        // A second call in the same test replaces the table, and the old control's destructor
        // destroys its window. The host and the messages it has recorded stay.
        table = std::make_unique<ProbeTable>();
        // The sheet is 20 pixels larger each way than the part taken from it, so the source
        // rectangle fits, and a 0 x 0 table still starts from a sheet that is not empty.
        MakePicture(sheet, width + 20, height + 20, kTableGround);
        tagsQNFTCInfoCreate info;
        info.options = QNFTC_OPTION_CREATE | QNFTC_OPTION_INIT;
        info.rect = RECT{10, 10, 10 + width, 10 + height};
        info.parent = &host;
        info.id = 400;
        info.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
        info.picture = &sheet;
        info.source = RECT{0, 0, width, height};
        // A fatal assertion needs a function that returns void, which is why MakeTable hands back
        // no result.
        ASSERT_TRUE(table->CreateFromInfo(&info));
    }

    // Counts from the start of the test, since nothing clears the host's record. Expected numbers
    // are therefore running totals, not the count since the previous call.
    size_t Posted()
    {
        Deliver();
        return host.Of(QNWM_COLORTABLE_CHANGED).size();
    }

    // The point is in client coordinates, packed into 16 bits each. A negative coordinate such as
    // -30 arrives right only if the control reads the words as signed.
    void Press(int x, int y) { table->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
    void Move(int x, int y) { table->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y)); }
    // The release carries the point (0, 0). The tests rely on it ending the drag without moving
    // the cross-hair there.
    void Release() { table->SendMessage(WM_LBUTTONUP, 0, 0); }

    HostDialog host;
    CQN_DIB sheet;
    // Declared last and so destroyed first: the control goes before its picture and its parent
    // dialog.
    std::unique_ptr<ProbeTable> table;
};

// Values of y grow upwards while pixel rows grow downwards. In a 100 x 50 table the bottom left
// pixel (0, 49) is therefore the lower end of both ranges, and (99, 0) the upper end.
TEST_F(ColorTableTest, TheCornersGiveTheRangeEnds)
{
    MakeTable(100, 50);
    table->SetRangeX(10, 20);
    table->SetRangeY(-5, 5);
    Press(0, 49);
    EXPECT_EQ(::GetCapture(), table->GetSafeHwnd());
    EXPECT_EQ(table->GetValueX(), 10);
    EXPECT_EQ(table->GetValueY(), -5);
    Move(99, 0);
    EXPECT_EQ(table->GetValueX(), 20);
    EXPECT_EQ(table->GetValueY(), 5);
    // Beyond the table the cross-hair stays on its edge.
    Move(400, -30);
    // The point (400, -30) is pulled to the nearest pixel on each axis: 400 to 99 and -30 to 0.
    EXPECT_EQ(table->Cross().x, 99);
    EXPECT_EQ(table->Cross().y, 0);
    Release();
    EXPECT_EQ(::GetCapture(), nullptr);
    // If the drag were still on, column 50 would give about 15 in the range 10..20, so the 20
    // below shows that the move was ignored.
    Move(50, 25);
    EXPECT_EQ(table->GetValueX(), 20) << "no drag after the release";
}

TEST_F(ColorTableTest, ValuesRoundTripThroughTheCrossHair)
{
    // At 256 x 256 with the default range 0..255 a pixel stands for exactly one value, so the
    // round trip can be compared without tolerance.
    MakeTable();
    const int values[][2] = {{0, 0}, {255, 255}, {17, 200}, {128, 3}};
    for (const auto& v : values)
    {
        table->SetValues(v[0], v[1]);
        EXPECT_EQ(table->Cross().x, v[0]);
        // Rows are mirrored: the value 200 stands in row 55.
        EXPECT_EQ(table->Cross().y, 255 - v[1]);
        Press(table->Cross().x, table->Cross().y);
        Release();
        EXPECT_EQ(table->GetValueX(), v[0]);
        EXPECT_EQ(table->GetValueY(), v[1]);
    }
    EXPECT_EQ(Posted(), 0u) << "setting values tells nobody, and pressing on them changes nothing";
}

TEST_F(ColorTableTest, ItPostsOnlyChangesAndEveryDoubleClick)
{
    MakeTable();
    // Defaults that differ from the values pressed below let the double click further down show a
    // visible return to (100, 100).
    table->SetDefaults(100, 100);
    Press(10, 245); // (10, 10)
    EXPECT_EQ(Posted(), 1u);
    const std::vector<Message> posted = host.Of(QNWM_COLORTABLE_CHANGED);
    // The receiver learns which table changed from wParam, the pointer to the control. The new
    // values are not in the message and have to be asked for.
    EXPECT_EQ(posted[0].wParam, reinterpret_cast<WPARAM>(table.get()));
    EXPECT_EQ(posted[0].lParam, 0);
    // A move onto the cross-hair's own pixel changes and posts nothing.
    Move(10, 245);
    EXPECT_EQ(Posted(), 1u);
    Move(11, 245);
    EXPECT_EQ(Posted(), 2u);
    Release();
    // A press without a change repaints without posting.
    table->ValidateRect(nullptr);
    // The update region was emptied just before, so whatever it holds after this press was
    // invalidated by the press or its release.
    Press(11, 245);
    Release();
    // Read before Posted() delivers messages, because a WM_PAINT handled on the way would empty
    // the update region.
    EXPECT_TRUE(table->GetUpdateRect(nullptr));
    EXPECT_EQ(Posted(), 2u);
    // Double clicks post, also when the values already are the defaults.
    table->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
    table->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
    // Two earlier changes and two double clicks. The second of these found the defaults already
    // set and still posted.
    EXPECT_EQ(Posted(), 4u);
    EXPECT_EQ(table->GetValueX(), 100);
    EXPECT_EQ(table->Cross().x, 100);
    EXPECT_EQ(table->Cross().y, 155);
}

// With ranges 0..59 and 0..39 on 60 x 40 pixels one value is one pixel, so y = 19 is row 39 - 19 =
// 20.
TEST_F(ColorTableTest, TheCrossHairIsDrawnClampedIntoTheTable)
{
    MakeTable(60, 40);
    table->SetRangeX(0, 59);
    table->SetRangeY(0, 39);
    struct Case
    {
        const char* name;
        int x, y;           // values
        // The arms run from 2 pixels before the centre to 1 pixel after it: for the centre (30,
        // 20), columns 28..31 and rows 18..21. At an edge the part outside the table is lost, so
        // at (59, 0) columns 57..59 and rows 0..1 remain.
        POINT black[4];     // the cross-hair's arms
        POINT ground[2];    // beside it
    } cases[] = {
        {"inside", 30, 19, {{28, 20}, {31, 20}, {30, 18}, {30, 21}}, {{32, 20}, {30, 22}}},
        {"beyond the top right", 300, 400, {{57, 0}, {58, 0}, {59, 0}, {59, 1}}, {{56, 0}, {59, 2}}},
        {"below the bottom left", -50, -80, {{0, 39}, {1, 39}, {0, 37}, {0, 38}}, {{2, 39}, {0, 36}}},
    };
    for (const Case& c : cases)
    {
        // The last two cases set values outside both ranges. The cross-hair is then drawn with its
        // centre on the nearest corner pixel.
        table->SetValues(c.x, c.y);
        const qntest::Image32 image = Render(*table);
        for (const POINT& p : c.black)
            EXPECT_EQ(image.rgb(p.x, p.y), 0u) << c.name << " at " << p.x << "," << p.y;
        for (const POINT& p : c.ground)
            EXPECT_EQ(image.rgb(p.x, p.y), Px(kTableGround)) << c.name << " at " << p.x << "," << p.y;
    }
}

// The cases run in order on one table and build on each other: the picture width of 24 in the last
// row comes from the row before it.
TEST_F(ColorTableTest, CreationFollowsTheRecord)
{
    MakeTable(50, 50);
    // The handle is compared after each case, so a record that made a second window would be
    // noticed.
    const HWND made = table->GetSafeHwnd();
    CQN_DIB other;
    MakePicture(other, 30, 20, RGB(9, 90, 9));
    struct Case
    {
        const char* name;
        DWORD options;
        RECT source;
        DWORD flags;
        SIZE size;       // of the window afterwards
        int pictureWidth;
    } cases[] = {
        {"a second create keeps the window", QNFTC_OPTION_CREATE | QNFTC_OPTION_INIT, {0, 0, 30, 20}, 0, {50, 50}, 30},
        {"a refused part keeps the picture", QNFTC_OPTION_INIT, {10, 10, 40, 40}, 0, {50, 50}, 30},
        {"sized to the picture", QNFTC_OPTION_INIT, {0, 0, 24, 16}, QNFTC_FLAG_BITMAPSIZE, {24, 16}, 24},
        {"moved", QNFTC_OPTION_MOVEWINDOW, {0, 0, 0, 0}, 0, {70, 30}, 24},
    };
    for (const Case& c : cases)
    {
        tagsQNFTCInfoCreate info;
        info.options = c.options;
        // This rectangle is 70 x 30 in every case, but only the case with the move bit takes that
        // size. The create bit on an existing window leaves it at 50 x 50.
        info.rect = RECT{5, 5, 75, 35};
        info.parent = &host;
        info.id = 401;
        info.style = WS_CHILD | WS_VISIBLE;
        info.picture = &other;
        info.source = c.source;
        info.flags = c.flags;
        // TRUE also when the source rectangle reaches beyond the 30 x 20 picture: the part is
        // refused, yet the call as a whole succeeds.
        EXPECT_TRUE(table->CreateFromInfo(&info)) << c.name;
        EXPECT_EQ(table->GetSafeHwnd(), made) << c.name;
        CRect window;
        table->GetWindowRect(&window);
        EXPECT_EQ(window.Width(), c.size.cx) << c.name;
        EXPECT_EQ(window.Height(), c.size.cy) << c.name;
        EXPECT_EQ(table->Picture().GetWidth(), c.pictureWidth) << c.name;
        // The table's area has to follow the window's size, because values are worked out from it.
        EXPECT_EQ(CRect(table->Table()), CRect(0, 0, c.size.cx, c.size.cy)) << c.name;
    }
    EXPECT_FALSE(table->CreateFromInfo(nullptr));

    // Subclassing an item of the dialog; a missing item fails.
    const HWND item = ::CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 100, 100, 40, 30,
                                      host.GetSafeHwnd(), reinterpret_cast<HMENU>(402), nullptr, nullptr);
    ProbeTable subclassed;
    tagsQNFTCInfoCreate info;
    // With this bit the parent and the id look up an existing child window, and no new one is
    // made.
    info.options = QNFTC_OPTION_SUBCLASS;
    info.parent = &host;
    info.id = 402;
    EXPECT_TRUE(subclassed.CreateFromInfo(&info));
    EXPECT_EQ(subclassed.GetSafeHwnd(), item);
    EXPECT_EQ(CRect(subclassed.Table()), CRect(0, 0, 40, 30)) << "the client area is taken at subclassing";
    // A CWnd destroys its window when it is destructed. Detaching first leaves the item to the
    // dialog that owns it.
    subclassed.UnsubclassWindow();
    ProbeTable missing;
    info.id = 403;
    EXPECT_FALSE(missing.CreateFromInfo(&info));
}

TEST_F(ColorTableTest, NoSizeOrNoRangeChangesNoValue)
{
    // With no pixels there is no span to convert with, so the press and the move must leave 7 and
    // 9 alone.
    MakeTable(0, 0);
    table->SetValues(7, 9);
    Press(0, 0);
    Move(5, 5);
    Release();
    EXPECT_EQ(table->GetValueX(), 7);
    EXPECT_EQ(table->GetValueY(), 9);
    EXPECT_EQ(table->Cross().x, 0);
    // Nothing is compared: drawing a table without area only has to return.
    Render(*table);

    MakeTable(50, 50);
    // A range of one value is the other way to have nothing to convert. Here pixels do exist, so
    // the cross-hair can move while the values stay.
    table->SetRangeX(3, 3);
    table->SetRangeY(8, 8);
    table->SetValues(3, 8);
    Press(40, 10);
    EXPECT_EQ(table->GetValueX(), 3);
    EXPECT_EQ(table->GetValueY(), 8);
    EXPECT_EQ(table->Cross().x, 40) << "the press puts the cross-hair where it lands";
    Release();
    // Covers both tables, since they share the host.
    EXPECT_EQ(Posted(), 0u);
    table->SetValues(5, 5);
    // Without a range the cross-hair falls back to the first pixel, which is column 0 and, because
    // rows count from the top, row 0.
    EXPECT_EQ(table->Cross().x, 0);
    EXPECT_EQ(table->Cross().y, 0);
}

TEST_F(ColorTableTest, EraseBackgroundChangesNoPixel)
{
    MakeTable(60, 40);
    qntest::TestDib dib(60, 40, 0x00123456);
    // TRUE tells Windows that the background is dealt with, so nothing is filled before the
    // control paints and the picture does not flicker.
    EXPECT_EQ(table->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dib.dc()), 0), TRUE);
    EXPECT_TRUE(qntest::RegionIs(dib.Read(), RECT{0, 0, 60, 40}, 0x123456));
}

TEST(ColorTableNames, EqualTheVocabulary)
{
    const struct
    {
        const char* name;
        long long value;
    } rows[] = {
        {"QNFTC_OPTION_NONE", QNFTC_OPTION_NONE},       {"QNFTC_OPTION_CREATE", QNFTC_OPTION_CREATE},
        {"QNFTC_OPTION_SUBCLASS", QNFTC_OPTION_SUBCLASS}, {"QNFTC_OPTION_MOVEWINDOW", QNFTC_OPTION_MOVEWINDOW},
        {"QNFTC_OPTION_INIT", QNFTC_OPTION_INIT},       {"QNFTC_FLAG_NONE", QNFTC_FLAG_NONE},
        {"QNFTC_FLAG_BITMAPSIZE", QNFTC_FLAG_BITMAPSIZE},
    };
    // Compares the constants with the values that the table of names gives for the same spellings,
    // so the two cannot drift apart unnoticed.
    CQNStringAndIntTable vocabulary;
    for (const auto& row : rows)
        EXPECT_EQ(vocabulary.Lookup(row.name), row.value) << row.name;
    // The record as the template cache makes it, and the run-time class.
    const tagsQNFTCInfoCreate info;
    EXPECT_EQ(CRect(info.rect), CRect(0, 0, 10, 10));
    EXPECT_EQ(info.id, 101u);
    EXPECT_STREQ(CQN_FarbTafelCtrl::GetThisClass()->m_lpszClassName, "CQN_FarbTafelCtrl");
    // No window is created: the default range 0..255 has to be there from construction.
    CQN_FarbTafelCtrl table;
    EXPECT_EQ(table.GetMinimumX(), 0);
    EXPECT_EQ(table.GetMaximumY(), 255);
}
} // namespace
