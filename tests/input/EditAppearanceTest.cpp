// The edit field's look: frame geometry, the owner-drawn border, the skin picture in the frame, the
// active frame, like-static mode, the level bar, colours and the background brush, read back through
// the window DC (the frame lies outside the client area).
#include <windows.h>

#include <afxwin.h>

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "EditTestSupport.h"
#include "detail/QNEditGeometry.h"

namespace
{
using namespace edittest;
namespace geometry = qngui::input::detail;

// With neither a border style nor an edge style, window and client rectangle coincide after
// creation, so a difference measured later comes from the edit's own border.
constexpr DWORD kBare = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL; // no frame of the platform's

// The MFC overload that takes a rectangle maps both corners, so the result can be compared
// directly with WindowOnScreen. Screen coordinates also show whether the client area stayed put
// while the window grew around it.
CRect ClientOnScreen(const CWnd& window)
{
    CRect client;
    window.GetClientRect(&client);
    window.ClientToScreen(&client);
    return client;
}

CRect WindowOnScreen(const CWnd& window)
{
    CRect rect;
    window.GetWindowRect(&rect);
    return rect;
}

// The width is the band times numerator over denominator, held between 0 and the band and cut down
// to whole pixels: 80 x 33.3 / 100 is 26.64 and gives 26. A ratio above 1, such as 1 / 0.5, fills
// the band. A zero or negative denominator gives 0. The 1e30 rows matter because such a product
// does not fit an int, so the limit has to be applied before the conversion.
TEST(EditGeometry, LevelBarWidthsFollowTheFractionAndStayInTheBand)
{
    // NaN answers false to each ordered comparison, so a plain pair of limit checks would let it
    // through. The row with it expects an empty bar.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        int band;
        double numerator, denominator;
        int expected;
    } cases[] = {
        {80, 25, 100, 20}, {80, 150, 100, 80}, {80, -5, 100, 0}, {80, 1e30, 100, 80}, {80, 25, 0, 0},
        {80, nan, 100, 0}, {80, 25, -100, 0},  {80, 33.3, 100, 26}, {0, 25, 100, 0},  {80, -1e30, 100, 0},
        {80, 1, 0.5, 80},  {80, 0.2, 1, 16},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, geometry::LevelBarWidth(c.band, c.numerator, c.denominator))
            << c.band << " x " << c.numerator << " / " << c.denominator;
}

TEST(EditGeometry, BandsBarsAndGrownWindows)
{
    // The band begins where the bottom indent begins, 30 - 3 = 27, and is 5 + 2 = 7 rows high, so
    // it may run past the window's height of 30. Sideways it keeps within the left and right
    // indents, 3 to 100 - 3 = 97.
    EXPECT_EQ(CRect(3, 27, 97, 34), geometry::LevelBand(100, 30, CRect(3, 3, 3, 3), 5, 2));
    // Each corner gets a horizontal bar of 6 x 2 and then a vertical one of 2 x 5. The corners
    // follow clockwise from the top left, and the two bars of a corner overlap in its outermost 2
    // x 2 pixels.
    const auto bars = geometry::ActiveFrameBars(CRect(0, 0, 40, 20), 2, CSize(6, 5));
    const CRect expected[8] = {CRect(0, 0, 6, 2),    CRect(0, 0, 2, 5),    CRect(34, 0, 40, 2),  CRect(38, 0, 40, 5),
                               CRect(34, 18, 40, 20), CRect(38, 15, 40, 20), CRect(0, 18, 6, 20), CRect(0, 15, 2, 20)};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(expected[i], bars[i]) << i;
    // Each edge moves outwards by the new indent less the old one: 3, 2, 3 and 4 pixels here, so
    // left goes from 10 to 7 and bottom from 50 to 54.
    EXPECT_EQ(CRect(7, 8, 113, 54), geometry::GrowByIndentChange(CRect(10, 10, 110, 50), CRect(1, 1, 1, 1),
                                                                 CRect(4, 3, 4, 5)));
    // The indents of 10 and 10 want more than the width of 12. The right edge would land at 2,
    // left of the left edge, and is held at 10, which leaves a width of zero and not a negative
    // one.
    EXPECT_EQ(CRect(10, 10, 10, 12), geometry::Shrink(CRect(0, 0, 12, 20), CRect(10, 10, 10, 8)));
    // The result is four margins stored in a CRect, not a position: right is 20 - 17 = 3 and
    // bottom is 10 - 6 = 4.
    EXPECT_EQ(CRect(2, 1, 3, 4), geometry::FrameOffset(CRect(0, 0, 20, 10), CRect(2, 1, 17, 6)));
}

class EditLook : public ::testing::Test
{
  protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can count on a host
    // window to be parent.
    void SetUp() override { ASSERT_TRUE(host.GetSafeHwnd()); }
    // A skinned edit without the platform's frame: a 15 x 15 nine-grid skin with 5-pixel cells.
    void CreateSkinned(DWORD flags, const CRect& rect, const CRect& indent)
    {
        ASSERT_TRUE(edit.Create(kBare, rect, &host, kEditId));
        CRect border = indent;
        // The indent comes before the flags, so that the owner-drawn border grows the window by
        // this indent at once and not first by the default of 3. An edit created at 100 x 20 with
        // an indent of 5 ends up at 110 x 30.
        edit.SetBorderIndent(border);
        edit.InitFlags(flags, 0);
        MakeNineGridSkin(skin, 15, 15, 5);
        tagsQNGUIGenericOptions options;
        options.borders = {5, 5, 5, 5};
        options.center = 1;
        ASSERT_EQ(1, edit.SetDIB(1, &skin, nullptr, &options));
    }

    // Members are destroyed in reverse order. Declared before the edit, the parent object outlives
    // it.
    HostDialog host;
    CQN_Edit edit;
    CQN_DIB skin;
};

TEST_F(EditLook, AnOwnerDrawnBorderGrowsTheWindowAroundTheClientArea)
{
    ASSERT_TRUE(edit.Create(kEditStyle, CRect(20, 20, 120, 44), &host, kEditId));
    const CRect window = WindowOnScreen(edit);
    const CRect client = ClientOnScreen(edit);
    edit.InitFlags(QNE_FLOAT_EDIT | QNE_BORDER_OWNERDRAWN, 0);
    // No indent was set, so this is the default of 3 on each side: 100 x 24 becomes 106 x 30. The
    // client area must not move on the screen meanwhile.
    EXPECT_EQ(CRect(window.left - 3, window.top - 3, window.right + 3, window.bottom + 3), WindowOnScreen(edit));
    EXPECT_EQ(client, ClientOnScreen(edit));
    // Once owner-drawn, the border does not grow the window again.
    edit.InitFlags(QNE_BORDER_OWNERDRAWN, QNE_XFLG_COMBINEFLAGS);
    EXPECT_EQ(client, ClientOnScreen(edit));
    // A changed indent moves the edges by the change.
    CRect wider(5, 3, 3, 7);
    edit.SetBorderIndent(wider);
    // The expected edges are counted from the rectangle before any border, so they show the whole
    // new indent. Against the window as it stood, only the left edge moved, by 5 - 3 = 2, and the
    // bottom edge, by 7 - 3 = 4.
    EXPECT_EQ(CRect(window.left - 5, window.top - 3, window.right + 3, window.bottom + 7), WindowOnScreen(edit));
    EXPECT_EQ(client, ClientOnScreen(edit));
    RECT original;
    edit.GetOriginalRect(&original);
    // The original rectangle is the window without the border, in screen coordinates, and neither
    // the growth nor the changed indent alters it.
    EXPECT_EQ(window, CRect(original));

    // A second field is needed, because the first one has already grown.
    CQN_Edit kept;
    ASSERT_TRUE(kept.Create(kEditStyle, CRect(20, 60, 120, 84), &host, kEditId + 1));
    const CRect keptWindow = WindowOnScreen(kept);
    const CRect keptClient = ClientOnScreen(kept);
    // With QNE_XFLG_NOBORDERRESIZE the border takes its room from the inside: the window stays and
    // the client area gives up 3 pixels on each side.
    kept.InitFlags(QNE_FLOAT_EDIT | QNE_BORDER_OWNERDRAWN, QNE_XFLG_NOBORDERRESIZE);
    EXPECT_EQ(keptWindow, WindowOnScreen(kept));
    EXPECT_EQ(CRect(keptClient.left + 3, keptClient.top + 3, keptClient.right - 3, keptClient.bottom - 3),
              ClientOnScreen(kept));
}

TEST_F(EditLook, SetOriginalPosPlacesTheAreaInsideTheBorder)
{
    ASSERT_TRUE(edit.Create(kBare, CRect(20, 20, 120, 44), &host, kEditId));
    edit.InitFlags(QNE_BORDER_OWNERDRAWN, 0);
    // Position and size describe the area within the border, in the parent's client coordinates.
    // The window is that area plus the default indent of 3: left 30 - 3 = 27, right 30 + 80 + 3 =
    // 113, bottom 40 + 20 + 3 = 63.
    edit.SetOriginalPos(nullptr, 30, 40, 80, 20, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect window;
    edit.GetWindowRect(&window);
    host.ScreenToClient(&window);
    EXPECT_EQ(CRect(27, 37, 113, 63), window);
    EXPECT_EQ(CSize(80, 20), ClientOnScreen(edit).Size());
}

TEST_F(EditLook, TheFrameIsDrawnFromTheSkinByTheNineGridRule)
{
    CreateSkinned(QNE_FLOAT_EDIT | QNE_BORDER_OWNERDRAWN, CRect(40, 40, 140, 60), CRect(5, 5, 5, 5));
    const qntest::Image32 image = CaptureWholeWindow(edit.m_hWnd);
    ASSERT_EQ(110, image.width);
    ASSERT_EQ(30, image.height);
    // The cells run row by row. Corners keep their 5 x 5 pixels, while edges stretch along one
    // direction only, the top one from 5 to 100 pixels. The fifth entry stays empty because the
    // client area lies there.
    const RECT cells[9] = {{0, 0, 5, 5},   {5, 0, 105, 5},   {105, 0, 110, 5},   {0, 5, 5, 25},     {},
                           {105, 5, 110, 25}, {0, 25, 5, 30}, {5, 25, 105, 30}, {105, 25, 110, 30}};
    for (int i = 0; i < 9; ++i)
    {
        // The centre passes without a look at the picture, which holds the edit's client area
        // there and not the frame.
        EXPECT_TRUE(i == 4 || qntest::RegionIs(image, cells[i], Px(kCells[i]))) << "cell " << i;
    }
}

TEST_F(EditLook, TheActiveFrameDrawsEightCornerBarsOverTheSkin)
{
    CreateSkinned(QNE_FLOAT_EDIT | QNE_BORDER_OWNERDRAWN, CRect(40, 40, 140, 60), CRect(5, 5, 5, 5));
    const COLORREF red = RGB(255, 0, 0);
    // The 8 and the 2 have to agree with the corner size and bar width handed to ActiveFrameBars
    // below.
    edit.SetActiveBorder(5, 8, 2, red);
    edit.SetActive(TRUE);
    const qntest::Image32 image = CaptureWholeWindow(edit.m_hWnd);
    for (const CRect& bar : geometry::ActiveFrameBars(CRect(0, 0, 110, 30), 2, CSize(8, 8)))
        EXPECT_TRUE(qntest::RegionIs(image, bar, Px(red)));
    // The rest of the frame stays the skin's.
    EXPECT_TRUE(qntest::RegionIs(image, {8, 0, 102, 5}, Px(kCells[1])));
    // The vertical bars cover rows 0 to 8 and 22 to 30, so the left edge shows the skin between
    // them.
    EXPECT_TRUE(qntest::RegionIs(image, {2, 8, 5, 22}, Px(kCells[3])));
    // Inside a corner cell the bars take only the outer two pixels. The inner 3 x 3 pixels still
    // belong to the skin, and the next check mirrors this at the bottom right, up to 110 - 2 and
    // 30 - 2.
    EXPECT_TRUE(qntest::RegionIs(image, {2, 2, 5, 5}, Px(kCells[0])));
    EXPECT_TRUE(qntest::RegionIs(image, {105, 25, 108, 28}, Px(kCells[8])));
    // Switching off has to bring the skin back under the bars, so the whole corner cell is
    // compared this time.
    edit.SetActive(FALSE);
    const qntest::Image32 plain = CaptureWholeWindow(edit.m_hWnd);
    EXPECT_TRUE(qntest::RegionIs(plain, {0, 0, 5, 5}, Px(kCells[0])));
}

TEST_F(EditLook, ALikeStaticFieldShowsItsFrameOnlyWithTheMouseOrTheFocus)
{
    const COLORREF dialog = RGB(90, 120, 150);
    CreateSkinned(QNE_FLOAT_EDIT | QNE_LIKE_STATIC | QNE_BORDER_OWNERDRAWN, CRect(40, 40, 140, 60), CRect(5, 5, 5, 5));
    // The third colour is the one a like-static field shows at rest. It differs from the skin's
    // cells, so the captures can tell a hidden frame from a drawn one.
    edit.SetCustomColors(CLR_INVALID, CLR_INVALID, dialog, CLR_INVALID);
    CEdit other;
    ASSERT_TRUE(other.Create(kEditStyle, CRect(40, 100, 140, 124), &host, kEditId + 1));
    // Another control has to hold the focus, since the focus alone would make the edit show its
    // frame.
    other.SetFocus();
    PumpLayer();
    const RECT topLeft = {0, 0, 5, 5};
    const RECT bottomEdge = {5, 25, 105, 30};

    EXPECT_EQ(0u, edit.GetRuntimeBits() & QNE_RUNTIME_HAS_EDITFRAME);
    qntest::Image32 image = CaptureWholeWindow(edit.m_hWnd);
    EXPECT_TRUE(qntest::RegionIs(image, topLeft, Px(dialog)));
    EXPECT_TRUE(qntest::RegionIs(image, bottomEdge, Px(dialog)));

    // The point is in client coordinates and lies inside the area of 100 x 20. The edit answers by
    // taking the mouse capture, without which it would get no move once the mouse is outside.
    edit.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, 5));
    EXPECT_EQ(edit.m_hWnd, ::GetCapture());
    image = CaptureWholeWindow(edit.m_hWnd);
    EXPECT_TRUE(qntest::RegionIs(image, topLeft, Px(kCells[0])));
    EXPECT_TRUE(qntest::RegionIs(image, bottomEdge, Px(kCells[7])));

    // The cast keeps the low 16 bits of -30, which read back as a signed coordinate 30 pixels left
    // of the client area, beyond the 5-pixel frame. That counts as leaving: the capture is
    // released and the frame goes.
    edit.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(-30), 5));
    EXPECT_EQ(nullptr, ::GetCapture());
    image = CaptureWholeWindow(edit.m_hWnd);
    EXPECT_TRUE(qntest::RegionIs(image, topLeft, Px(dialog)));

    edit.SetFocus();
    PumpLayer();
    image = CaptureWholeWindow(edit.m_hWnd);
    EXPECT_TRUE(qntest::RegionIs(image, topLeft, Px(kCells[0])));
    // With the focus in the edit, a mouse that enters and leaves must not take the frame away. It
    // goes only when the focus leaves too.
    edit.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, 5));
    edit.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(-30), 5));
    image = CaptureWholeWindow(edit.m_hWnd);
    EXPECT_TRUE(qntest::RegionIs(image, topLeft, Px(kCells[0])));
    other.SetFocus();
    PumpLayer();
    image = CaptureWholeWindow(edit.m_hWnd);
    EXPECT_TRUE(qntest::RegionIs(image, topLeft, Px(dialog)));
}

TEST_F(EditLook, TurningLikeStaticModeOnLaterDropsTheFrameOfAnOwnerDrawnBorder)
{
    CreateSkinned(QNE_FLOAT_EDIT | QNE_BORDER_OWNERDRAWN, CRect(40, 40, 140, 60), CRect(5, 5, 5, 5));
    const CRect window = WindowOnScreen(edit);
    EXPECT_NE(0u, edit.GetRuntimeBits() & QNE_RUNTIME_HAS_EDITFRAME);
    edit.InitFlags(QNE_LIKE_STATIC | QNE_BORDER_OWNERDRAWN, QNE_XFLG_COMBINEFLAGS);
    EXPECT_EQ(0u, edit.GetRuntimeBits() & QNE_RUNTIME_HAS_EDITFRAME);
    // Only the drawn frame is dropped. The border keeps its room, so the window does not shrink
    // back.
    EXPECT_EQ(window, WindowOnScreen(edit));
}

TEST_F(EditLook, TheLevelBarShowsTheTextsShareOfTheRange)
{
    ASSERT_TRUE(edit.Create(kBare, CRect(40, 40, 120, 60), &host, kEditId));
    // Left 4, top 2, right 6 and bottom 10: the deep bottom indent leaves room for the level bar,
    // and unequal sides would reveal a mix-up of edges.
    CRect indent(4, 2, 6, 10);
    edit.SetBorderIndent(indent);
    edit.InitFlags(QNE_FLOAT_EDIT | QNE_BORDER_OWNERDRAWN | QNE_LEVELDISPLAY, 0);
    const COLORREF bar = RGB(250, 30, 30);
    const COLORREF band = RGB(20, 20, 120);
    // The last two numbers are rows: 2 of the band colour, then 4 that hold the bar. The captures
    // below check just these.
    edit.SetLevelColors(bar, band, 2, 4);
    edit.SetMax(100);
    const CRect window = WindowOnScreen(edit);
    ASSERT_EQ(80 + 4 + 6, window.Width());
    const int bandTop = window.Height() - 10;
    const struct
    {
        // The client width of 80 pixels stands for the range up to 100, so "25" fills 80 x 25 /
        // 100 = 20 pixels. Text beyond the range stops at the ends, and text that is no number
        // counts as an empty bar.
        const char* text;
        int width;
    } cases[] = {{"25", 20}, {"150", 80}, {"-5", 0}, {"1e30", 80}, {"off", 0}};
    for (const auto& c : cases)
    {
        edit.CWnd::SetWindowText(c.text);
        const qntest::Image32 image = CaptureWholeWindow(edit.m_hWnd);
        EXPECT_TRUE(qntest::RegionIs(image, {4, bandTop, 84, bandTop + 2}, Px(band))) << c.text;
        const RECT filled = {4, bandTop + 2, 4 + c.width, bandTop + 6};
        const RECT rest = {4 + c.width, bandTop + 2, 84, bandTop + 6};
        // A bar of width 0 leaves no pixels to compare, and a full one leaves no rest, so each
        // check is skipped in its own empty case.
        EXPECT_TRUE(c.width == 0 || qntest::RegionIs(image, filled, Px(bar))) << c.text;
        EXPECT_TRUE(c.width == 80 || qntest::RegionIs(image, rest, Px(band))) << c.text;
    }
    // A level range of its own replaces the text's share.
    edit.SetLevelValue(30, 40);
    // The text is still "off", whose share is zero. The bar now fills 80 x 30 / 40 = 60 pixels and
    // ends at 4 + 60 = 64.
    const qntest::Image32 image = CaptureWholeWindow(edit.m_hWnd);
    EXPECT_TRUE(qntest::RegionIs(image, {4, bandTop + 2, 64, bandTop + 6}, Px(bar)));
    EXPECT_TRUE(qntest::RegionIs(image, {64, bandTop + 2, 84, bandTop + 6}, Px(band)));
}

// The client area away from the text (the text is empty anyway).
constexpr RECT kClientSample = {20, 4, 90, 14};

TEST_F(EditLook, ColoursComeFromTheColourRequest)
{
    ASSERT_TRUE(edit.Create(kBare, CRect(40, 40, 140, 60), &host, kEditId));
    const RECT inClient = {kClientSample.left, kClientSample.top, kClientSample.right, kClientSample.bottom};
    qntest::Image32 image = CaptureWholeWindow(edit.m_hWnd);
    EXPECT_TRUE(qntest::RegionIs(image, inClient, Px(GetSysColor(COLOR_WINDOW))));

    const COLORREF green = RGB(10, 200, 30);
    edit.SetCustomColors(green, RGB(0, 0, 0), CLR_INVALID, CLR_INVALID);
    image = CaptureWholeWindow(edit.m_hWnd);
    EXPECT_TRUE(qntest::RegionIs(image, inClient, Px(green)));

    // A like-static field at rest takes its own colour.
    const COLORREF rest = RGB(200, 190, 40);
    edit.InitFlags(QNE_LIKE_STATIC, QNE_XFLG_COMBINEFLAGS);
    // Green is passed again as the normal background, so a field that ignored like-static mode
    // would show it here.
    edit.SetCustomColors(green, RGB(0, 0, 0), rest, CLR_INVALID);
    image = CaptureWholeWindow(edit.m_hWnd);
    EXPECT_TRUE(qntest::RegionIs(image, inClient, Px(rest)));
}

TEST_F(EditLook, ABackgroundPictureFillsThroughThePatternBrushAndFollowsAResize)
{
    ASSERT_TRUE(edit.Create(kBare, CRect(40, 40, 140, 60), &host, kEditId));
    CQN_DIB picture;
    MakePicture(picture, 20, 10, [](int x, int) { return x < 10 ? RGB(220, 40, 40) : RGB(40, 40, 220); });
    tagsQNGUIGenericOptions options;
    ASSERT_EQ(1, edit.SetDIB(1, &picture, nullptr, &options));
    qntest::Image32 image = CaptureWholeWindow(edit.m_hWnd);
    // The stretch blends a few pixels about the middle.
    EXPECT_TRUE(qntest::RegionIs(image, {2, 2, 40, 18}, Px(RGB(220, 40, 40))));
    EXPECT_TRUE(qntest::RegionIs(image, {60, 2, 98, 18}, Px(RGB(40, 40, 220))));

    // The middle moves from 50 to 100. A pattern left at the old width of 100 would repeat, with
    // blue from 50 and red again from 100, and fail both checks below.
    edit.SetWindowPos(nullptr, 0, 0, 200, 20, SWP_NOMOVE | SWP_NOZORDER);
    image = CaptureWholeWindow(edit.m_hWnd);
    EXPECT_TRUE(qntest::RegionIs(image, {2, 2, 80, 18}, Px(RGB(220, 40, 40))));
    EXPECT_TRUE(qntest::RegionIs(image, {120, 2, 198, 18}, Px(RGB(40, 40, 220))));
}

// A field with a background picture that a host or a dialog file makes far larger than its dialog
// (40,000 pixels): the pattern stands for what shows of it, and each part shows the colour of the
// picture's half that falls there, also where the part's corner is no multiple of its size.
TEST_F(EditLook, AFieldFarLargerThanItsDialogPaintsItsBackgroundWhereItShows)
{
    const COLORREF red = RGB(220, 40, 40), blue = RGB(40, 40, 220);
    CQN_DIB picture;
    MakePicture(picture, 20, 10, [&](int x, int) { return x < 10 ? red : blue; });
    CRect dialog;
    host.GetClientRect(&dialog);
    struct Case
    {
        CRect rect;
        CRect sampled; // in the dialog
        COLORREF colour;
    };
    // The picture's halves meet in the middle of each field: at 20000 in the first, at -19870 in
    // the second and at 10000 in the third. What shows in the dialog therefore lies wholly left of
    // the join, right of it, and left of it again.
    const Case cases[] = {
        {CRect(0, 40, 40000, 80), CRect(2, 42, 300, 78), red},
        {CRect(-39870, 40, 130, 80), CRect(2, 42, 128, 78), blue},
        {CRect(-10000, -20000, 30000, 20000), CRect(0, 0, dialog.right, dialog.bottom), red},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.rect.left << ", " << c.rect.top << ", " << c.rect.right << ", "
                                        << c.rect.bottom);
        CQN_Edit field;
        ASSERT_TRUE(field.Create(kBare, c.rect, &host, kEditId + 1));
        tagsQNGUIGenericOptions options;
        ASSERT_EQ(1, field.SetDIB(1, &picture, nullptr, &options));
        // The host and its children paint before the call returns, so the capture that follows
        // sees the new field.
        host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        const qntest::Image32 shown = qntest::CaptureWindow(host.m_hWnd);
        EXPECT_TRUE(qntest::RegionIs(shown, c.sampled, Px(c.colour)));
        field.DestroyWindow();
    }
}

TEST_F(EditLook, SetDIBTakesAPlacementInsideThePictureAndOnlyStateOne)
{
    ASSERT_TRUE(edit.Create(kBare, CRect(40, 40, 140, 60), &host, kEditId));
    CQN_DIB picture;
    // Each pixel's colour tells its place, red for the column times 10 and green for the row times
    // 20, so a copied part shows where it was taken from.
    MakePicture(picture, 20, 10, [](int x, int y) { return RGB(x * 10, y * 20, 0); });
    tagsQNGUIGenericOptions options;
    options.borders = {1, 2, 3, 4};
    // The picture is only 20 wide, so a placement that reaches to 30 is refused as a whole and not
    // trimmed. The background stays empty.
    const CRect outside(10, 0, 30, 10);
    EXPECT_EQ(0, edit.SetDIB(1, &picture, &outside, &options));
    EXPECT_TRUE(edit.GetBackgroundDIB().IsEmpty());
    const CRect empty(0, 0, 0, 0);
    EXPECT_EQ(0, edit.SetDIB(1, &picture, &empty, &options));
    EXPECT_EQ(0, edit.SetDIB(1, nullptr, nullptr, &options));
    // State 0 is refused, but its options are taken.
    EXPECT_EQ(0, edit.SetDIB(0, &picture, nullptr, &options));
    const CRect part(4, 2, 12, 8);
    EXPECT_EQ(1, edit.SetDIB(1, &picture, &part, nullptr));
    EXPECT_EQ(8, edit.GetBackgroundDIB().GetWidth());
    EXPECT_EQ(6, edit.GetBackgroundDIB().GetHeight());
    // The part starts at column 4 and row 2, hence 4 x 10 = 40 and 2 x 20 = 40. Its size is 12 - 4
    // = 8 by 8 - 2 = 6.
    EXPECT_EQ(RGB(40, 40, 0), edit.GetBackgroundDIB().GetColorFromPoint(CPoint(0, 0)));

    // With QNE_BITMAPSIZE the window takes the picture's size.
    edit.InitFlags(QNE_BITMAPSIZE, QNE_XFLG_COMBINEFLAGS);
    EXPECT_EQ(1, edit.SetDIB(1, &picture, nullptr, nullptr));
    EXPECT_EQ(CSize(20, 10), WindowOnScreen(edit).Size());
}
} // namespace
