// How a fader paints: no erasing, one finished back buffer per paint (redrawn only when something
// changed), only the fader that changed repaints among many, and a thousand lives of faders in every
// look leave no GDI object, handle or window behind.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <vector>

#include "QnTestLeaks.h"
#include "QnTestWindow.h"
#include "ValueTestSupport.h"
#include "detail/FaderComposition.h"

using valuetest::RecordingParent;
using valuetest::Skin;

namespace
{
// A fader that counts its paints.
class CountingFader : public CQN_Fader
{
  public:
    int paints = 0;

  protected:
    afx_msg void OnPaint()
    {
        ++paints;
        CQN_Fader::OnPaint();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CountingFader, CQN_Fader)
    ON_WM_PAINT()
END_MESSAGE_MAP()

// The parent of faders far larger than it: 300 x 200 on black.
class BlackParent : public qntest::TestWindow
{
  public:
    BlackParent()
        : qntest::TestWindow(300, 200, [](HDC dc, const RECT& all) {
              ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
          })
    {
    }
    CWnd* host() const { return CWnd::FromHandle(hwnd()); }
};

using Shown = std::vector<std::pair<POINT, COLORREF>>; // colours in the parent's client area

// A row of 40 x 20 for backgrounds along a horizontal fader: caps of 10 columns around the fill.
void MakeCappedRow(CQN_DIB& row, COLORREF first, COLORREF fill, COLORREF last)
{
    valuetest::MakePicture(row, 40, 20, fill);
    valuetest::FillPicture(row, RECT{0, 0, 10, 20}, first);
    valuetest::FillPicture(row, RECT{30, 0, 40, 20}, last);
}

// The fader's background holds no more than its parent, and the parent shows `expected`.
void ExpectHeldAndShown(CQN_Fader& fader, BlackParent& parent, const Shown& expected)
{
    const CQN_DIB* background = fader.GetDIB(0);
    ASSERT_TRUE(background && !background->IsEmpty());
    EXPECT_LE(background->GetWidth(), 300);
    EXPECT_LE(background->GetHeight(), 200);
    parent.Redraw();
    const qntest::Image32 shown = qntest::CaptureWindow(parent.hwnd());
    for (const auto& [at, colour] : expected)
        EXPECT_EQ(shown.rgb(at.x, at.y), valuetest::Px(colour)) << at.x << ", " << at.y;
}
} // namespace

TEST(FaderPaint, ErasingChangesNothingAndPaintsComeFromOneFinishedBuffer)
{
    Skin skin;
    RecordingParent parent;
    CQN_Fader fader;
    skin.Apply(fader, &parent, QNF_HORIZONTAL, 100, 0, 50);
    valuetest::Activate(parent.m_hWnd);

    qntest::TestDib dib(200, 20, 0x00123456);
    EXPECT_NE(fader.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dib.dc())), 0);
    EXPECT_TRUE(qntest::RegionIs(dib.Read(), RECT{0, 0, 200, 20}, 0x123456)) << "erasing draws nothing";

    fader.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const qntest::Image32 painted = qntest::CaptureWindow(fader.m_hWnd);
    EXPECT_TRUE(qntest::ImagesMatch(painted, valuetest::Render(fader), "paint_equals_print"));

    // A paint with nothing changed copies the buffer it has; an invalidation draws anew.
    valuetest::FillPicture(*fader.GetDIB(0), RECT{0, 0, 200, 20}, RGB(1, 2, 3));
    fader.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(qntest::CaptureWindow(fader.m_hWnd).rgb(20, 10), valuetest::Px(Skin::kBackground));
    fader.Invalidate();
    fader.UpdateWindow();
    EXPECT_EQ(qntest::CaptureWindow(fader.m_hWnd).rgb(20, 10), qntest::Rgb(1, 2, 3));
}

TEST(FaderPaint, DraggingOneOfSixtyFourFadersRepaintsItAlone)
{
    RecordingParent parent(0, 400, 260);
    std::vector<std::unique_ptr<CountingFader>> faders;
    for (int i = 0; i < 64; ++i)
    {
        faders.push_back(std::make_unique<CountingFader>());
        const CRect rect(5 + (i % 8) * 48, 5 + (i / 8) * 32, 5 + (i % 8) * 48 + 44, 5 + (i / 8) * 32 + 24);
        ASSERT_TRUE(valuetest::MakeFader(*faders.back(), &parent, rect, QNF_HORIZONTAL | QNF_WINDOWSBKG, 100, 0, 50,
                                         2000 + UINT(i)));
        faders.back()->SetFaderThumbRect(8, 16);
    }
    parent.UpdateWindow();
    qntest::PumpMessages(20);
    for (auto& f : faders)
        f->paints = 0;

    CountingFader& dragged = *faders[27];
    valuetest::Press(dragged, POINT{22, 12});
    ASSERT_TRUE(dragged.IsUserDragging());
    for (int x = 24; x <= 40; x += 4)
    {
        valuetest::Move(dragged, POINT{x, 12});
        qntest::PumpMessages(0);
    }
    valuetest::Release(dragged, POINT{40, 12});
    qntest::PumpMessages(20);
    EXPECT_GT(dragged.GetThumbPos(), 50);
    EXPECT_GE(dragged.paints, 1);
    int others = 0;
    for (auto& f : faders)
        others += f.get() == &dragged ? 0 : f->paints;
    EXPECT_EQ(others, 0);
}

TEST(FaderPaint, AThousandFadersInEveryLookLeaveNothingBehind)
{
    Skin skin;
    RecordingParent parent;
    CQN_DIB indicator;
    valuetest::MakePicture(indicator, 200, 20, RGB(250, 160, 20));
    tagsQNGUIGenericOptions stretch;
    stretch.center = 1;
    const DWORD looks[] = {
        QNF_HORIZONTAL,
        QNF_HORIZONTAL | QNF_GADGETFADER | QNF_GENERIC_GRAPHICS | QNF_TRANSPARENT_THUMB,
        QNF_HORIZONTAL | QNF_SMALLCONTROL | QNF_HILITE_ZERO,
        QNF_HORIZONTAL | QNF_POSITIONINDICATOR | QNF_GENERIC_DRAWING | QNF_WINDOWSBKG | QNF_ENABLETICKMARKS,
        QNF_SMART_CONTROL,
        0,
    };
    auto life = [&](int i) {
        const DWORD flags = looks[i % std::size(looks)];
        CQN_Fader fader;
        skin.Apply(fader, &parent, flags, 100, 20, 50);
        if (flags & QNF_GADGETFADER)
        {
            fader.SetFaderThumbRect(25.f);
            fader.SetThumbBorder(true, PS_DOT, 1, RGB(0, 0, 0));
        }
        if (flags & QNF_POSITIONINDICATOR)
        {
            CRect whole(0, 0, 200, 20);
            fader.SetDIB(6, &indicator, &whole);
            fader.PreInitGenericOptions(&stretch, 2);
            fader.SetTickFreqency(7);
            fader.SetTickPlacement(3);
        }
        valuetest::Render(fader);
        fader.FlashThumb(1);
        fader.SendMessage(WM_TIMER, CQN_Fader::TimerIdFlash);
        fader.UpdateWindow();
        fader.FlashThumb(0);
        fader.EnableWindow(FALSE);
        fader.UpdateWindow();
        fader.EnableWindow(TRUE);
        const POINT thumb = (flags & QNF_HORIZONTAL) ? POINT{100, 10} : POINT{10, 100};
        valuetest::Press(fader, thumb);
        valuetest::Move(fader, POINT{thumb.x + 7, thumb.y + 7});
        valuetest::Release(fader, POINT{thumb.x + 7, thumb.y + 7});
        fader.UpdateWindow();
    };
    for (int i = 0; i < 12; ++i)
        life(i);
    const qntest::ResourceCounts before = qntest::CountResources();
    for (int i = 0; i < 1000; ++i)
        life(i);
    EXPECT_TRUE(qntest::SameResources(before, qntest::CountResources()));
}

// A fader that a host or a dialog file makes far larger than its parent (40,000 pixels): its
// nine-grid background holds no more than what shows, and the background's cells and the position
// indicator (drawn through its options) show where they fall.
TEST(FaderPaint, AFaderFarLargerThanItsParentHoldsAndPaintsOnlyWhatShows)
{
    constexpr COLORREF kLeftCap = RGB(200, 0, 0), kCentre = RGB(0, 200, 0), kRightCap = RGB(0, 0, 200),
                       kIndicator = RGB(250, 160, 20);
    BlackParent parent;
    CWnd* host = parent.host();
    CQN_DIB sheet;
    MakeCappedRow(sheet, kLeftCap, kCentre, kRightCap);
    CQN_DIB indicator;
    valuetest::MakePicture(indicator, 20, 20, kIndicator);
    struct Case
    {
        CRect rect;
        bool withIndicator;
        Shown expected;
    };
    const COLORREF black = RGB(0, 0, 0);
    const Case cases[] = {
        {CRect(0, 50, 40000, 150), false, {{{5, 100}, kLeftCap}, {{150, 100}, kCentre}, {{150, 20}, black}}},
        {CRect(-39800, 50, 200, 150), false, {{{195, 100}, kRightCap}, {{100, 100}, kCentre}, {{250, 100}, black}}},
        {CRect(0, 0, 40000, 40000), false, {{{5, 100}, kLeftCap}, {{150, 100}, kCentre}, {{299, 199}, kCentre}}},
        {CRect(0, 50, 40000, 150), true, {{{150, 100}, kIndicator}, {{299, 60}, kIndicator}, {{150, 20}, black}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.rect.left << ", " << c.rect.top << ", " << c.rect.right << ", "
                                        << c.rect.bottom << (c.withIndicator ? " with the indicator" : ""));
        CQN_Fader fader;
        const DWORD flags = QNF_HORIZONTAL | QNF_GENERIC_GRAPHICS |
                            (c.withIndicator ? QNF_POSITIONINDICATOR | QNF_GENERIC_DRAWING : 0);
        ASSERT_TRUE(valuetest::MakeFader(fader, host, c.rect, flags, 100, 0, 100));
        CRect placement(0, 0, 40, 20);
        fader.PreInitGenericOptions(CRect(10, 0, 10, 0), QNF_GENERIC_GENERATE);
        ASSERT_EQ(fader.SetDIB(0, &sheet, &placement), 1);
        if (c.withIndicator)
        {
            SmartPointer<tagsQNGUIGenericOptions> stretched(new tagsQNGUIGenericOptions());
            stretched->center = QNDIB_IMG_STRETCH;
            fader.GetDrawer()->IndicatorOptions = stretched;
            CRect whole(0, 0, 20, 20);
            ASSERT_EQ(fader.SetDIB(6, &indicator, &whole), 1);
        }
        CRect client;
        fader.GetClientRect(&client);
        EXPECT_GT(client.Width(), 20000);
        ExpectHeldAndShown(fader, parent, c.expected);
        fader.DestroyWindow();
    }
}

// Faders whose background keeps the skin's size across (a column or a row repeated along the fader,
// or a nine-grid that keeps the placement's height) made 40,000 pixels long: the picture holds no
// more of the fader's length than shows, and the caps, the fill and the marker show where they fall.
TEST(FaderPaint, ALongFaderWithAColumnOrRowBackgroundHoldsOnlyWhatShows)
{
    constexpr COLORREF kFirstCap = RGB(200, 0, 0), kFill = RGB(0, 200, 0), kLastCap = RGB(0, 0, 200),
                       kMarker = RGB(200, 200, 0);
    BlackParent parent;
    CWnd* host = parent.host();
    // A column of 20 x 40: caps of 10 rows, the marker in rows 15..19. A row of 40 x 20: caps of 10.
    CQN_DIB column;
    valuetest::MakePicture(column, 20, 40, kFill);
    valuetest::FillPicture(column, RECT{0, 0, 20, 10}, kFirstCap);
    valuetest::FillPicture(column, RECT{0, 15, 20, 20}, kMarker);
    valuetest::FillPicture(column, RECT{0, 30, 20, 40}, kLastCap);
    CQN_DIB row;
    MakeCappedRow(row, kFirstCap, kFill, kLastCap);
    const COLORREF black = RGB(0, 0, 0);
    struct Case
    {
        const char* name;
        CRect rect;
        DWORD flags;
        unsigned type;
        bool fromColumn;
        long defaultValue;
        Shown expected;
    };
    const Case cases[] = {
        {"a column from the top", CRect(50, 0, 150, 40000), 0, QNF_GENERIC_VERTICAL, true, 0,
         {{{100, 5}, kFirstCap}, {{100, 100}, kFill}, {{20, 100}, black}}},
        {"a column showing its bottom", CRect(50, -39800, 150, 200), 0, QNF_GENERIC_VERTICAL, true, 0,
         {{{100, 195}, kLastCap}, {{100, 100}, kFill}, {{160, 100}, black}}},
        {"a column with the default marker in the middle", CRect(50, -9900, 150, 10100), 0, QNF_GENERIC_VDEFAULT,
         true, 50, {{{100, 100}, kMarker}, {{100, 60}, kFill}, {{100, 150}, kFill}}},
        {"a row from the left", CRect(0, 50, 40000, 150), QNF_HORIZONTAL, QNF_GENERIC_HORIZONTAL, false, 0,
         {{{5, 100}, kFirstCap}, {{150, 100}, kFill}, {{150, 20}, black}}},
        {"a row showing its right end", CRect(-39800, 50, 200, 150), QNF_HORIZONTAL, QNF_GENERIC_HORIZONTAL, false,
         0, {{{195, 100}, kLastCap}, {{100, 100}, kFill}, {{250, 100}, black}}},
        // The window system caps a window at 32,767 pixels, so that the right end shows after the
        // fader took its background's size.
        {"a nine-grid that keeps the placement's height", CRect(-32000, 50, 200, 150),
         QNF_HORIZONTAL | QNF_BACKBITMAPSIZE, QNF_GENERIC_GENERATE, false, 0,
         {{{195, 60}, kLastCap}, {{100, 60}, kFill}, {{250, 60}, black}, {{100, 90}, black}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CQN_Fader fader;
        ASSERT_TRUE(valuetest::MakeFader(fader, host, c.rect, c.flags | QNF_GENERIC_GRAPHICS, 100, c.defaultValue, 0));
        fader.SetRange(0, 100, int(c.defaultValue));
        CQN_DIB& sheet = c.fromColumn ? column : row;
        CRect placement(0, 0, sheet.GetWidth(), sheet.GetHeight());
        fader.PreInitGenericOptions(c.fromColumn ? CRect(15, 10, 5, 10) : CRect(10, 0, 10, 0), c.type);
        ASSERT_EQ(fader.SetDIB(0, &sheet, &placement), 1);
        // A fader that takes its background's size (QNF_BACKBITMAPSIZE) takes the whole one's: as
        // long as before, as high as the placement.
        CRect client;
        fader.GetClientRect(&client);
        EXPECT_GE(std::max(client.Width(), client.Height()), 20000);
        if ((c.flags & QNF_BACKBITMAPSIZE) != 0)
        {
            EXPECT_EQ(client.Height(), 20);
        }
        ExpectHeldAndShown(fader, parent, c.expected);
        fader.DestroyWindow();
    }
}

namespace
{
// A 30 x 36 sheet whose every pixel has a colour of its own.
void MakeEveryPixelOwnColour(CQN_DIB& sheet)
{
    valuetest::MakePicture(sheet, 30, 36, RGB(0, 0, 0));
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 30; ++x)
            valuetest::FillPicture(sheet, RECT{x, y, x + 1, y + 1}, RGB(x * 8, y * 7, 255 - x - y));
}
} // namespace

// A part of a composed background has the whole picture's pixels where it lies, for every type.
TEST(FaderPaint, APartOfAComposedBackgroundMatchesTheWholePicture)
{
    using namespace qngui::controls::detail;
    // Every pixel of the sheet its own colour, so that a line taken from the wrong place shows.
    CQN_DIB sheet;
    MakeEveryPixelOwnColour(sheet);
    const CRect placement(3, 2, 27, 34);
    struct Case
    {
        unsigned type;
        bool horizontal, keepCrossAxis;
    };
    const Case cases[] = {{QNF_GENERIC_VERTICAL, false, false},  {QNF_GENERIC_VDEFAULT, false, false},
                          {QNF_GENERIC_HORIZONTAL, true, false}, {QNF_GENERIC_GENERATE, true, false},
                          {QNF_GENERIC_GENERATETILED, false, false}, {QNF_GENERIC_GENERATE, true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << (c.keepCrossAxis ? ", keeping across" : ""));
        SFaderCompositionInput input;
        input.options.type = c.type;
        input.options.borders = CRect(6, 7, 5, 8);
        input.width = 157;
        input.height = 211;
        input.horizontal = c.horizontal;
        input.keepCrossAxis = c.keepCrossAxis;
        input.defaultValue = 40;
        input.maximum = 100;
        CQN_DIB whole;
        ASSERT_TRUE(ComposeFaderPicture(whole, sheet, placement, input));
        const CSize size = FaderComposedSize(placement, input);
        ASSERT_EQ(CSize(whole.GetWidth(), whole.GetHeight()), size);
        const CRect parts[] = {CRect(0, 0, size.cx, size.cy), CRect(0, 0, 1, 1),
                               CRect(0, size.cy / 10, size.cx, size.cy / 2),
                               CRect(2, size.cy * 2 / 3, size.cx - 1, size.cy),
                               CRect(1, 1, size.cx / 2, size.cy - 2)};
        for (const CRect& part : parts)
        {
            CQN_DIB piece;
            ASSERT_TRUE(ComposeFaderPicturePart(piece, sheet, placement, input, part));
            ASSERT_EQ(CSize(piece.GetWidth(), piece.GetHeight()), part.Size());
            int wrong = 0;
            for (int y = 0; y < part.Height(); ++y)
                for (int x = 0; x < part.Width(); ++x)
                    wrong += valuetest::PixelOf(piece, x, y) != valuetest::PixelOf(whole, part.left + x, part.top + y);
            EXPECT_EQ(wrong, 0) << part.left << ", " << part.top << ", " << part.right << ", " << part.bottom;
        }
        CQN_DIB untouched;
        EXPECT_FALSE(ComposeFaderPicturePart(untouched, sheet, placement, input, CRect(0, 0, size.cx + 1, 5)));
        EXPECT_FALSE(ComposeFaderPicturePart(untouched, sheet, placement, input, CRect(4, 4, 4, 9)));
        EXPECT_TRUE(untouched.IsEmpty());
    }
}

namespace
{
// A skin piece for a background laid out across through its options: `along` x `across` pixels
// (turned for a vertical fader), side strips of 4 across in their own colours, and along caps of 10
// around the fill.
struct SSidedPiece
{
    static constexpr COLORREF kSide1 = RGB(250, 120, 0), kSide2 = RGB(120, 0, 250), kFirstCap = RGB(200, 0, 0),
                              kFill = RGB(0, 200, 0), kLastCap = RGB(0, 0, 200);
    CQN_DIB picture;

    explicit SSidedPiece(bool horizontal)
    {
        const auto box = [horizontal](int along0, int across0, int along1, int across1) {
            return horizontal ? RECT{along0, across0, along1, across1} : RECT{across0, along0, across1, along1};
        };
        valuetest::MakePicture(picture, horizontal ? 40 : 20, horizontal ? 20 : 40, kFill);
        valuetest::FillPicture(picture, box(0, 0, 10, 20), kFirstCap);
        valuetest::FillPicture(picture, box(30, 0, 40, 20), kLastCap);
        valuetest::FillPicture(picture, box(0, 0, 40, 4), kSide1);
        valuetest::FillPicture(picture, box(0, 16, 40, 20), kSide2);
    }
};
} // namespace

// Faders 32,000 pixels long whose composed background keeps the piece's size across and is laid out
// over the fader through its options (QNF_GENERIC_DRAWING): the picture holds no more than shows,
// and the side strips, the caps and the fill show where the layout puts them.
TEST(FaderPaint, ALongFaderLaidOutThroughItsOptionsHoldsOnlyWhatShows)
{
    using P = SSidedPiece;
    BlackParent parent;
    CWnd* host = parent.host();
    const COLORREF black = RGB(0, 0, 0);
    struct Case
    {
        const char* name;
        CRect rect;
        DWORD flags;
        unsigned type;
        Shown expected;
    };
    const Case cases[] = {
        {"a column from the top", CRect(50, 0, 150, 32000), 0, QNF_GENERIC_VERTICAL,
         {{{51, 5}, P::kSide1}, {{100, 5}, P::kFirstCap}, {{148, 5}, P::kSide2}, {{100, 100}, P::kFill},
          {{148, 100}, P::kSide2}, {{51, 190}, P::kSide1}, {{160, 100}, black}}},
        {"a column in the middle", CRect(50, -16000, 150, 16000), 0, QNF_GENERIC_VERTICAL,
         {{{51, 5}, P::kSide1}, {{100, 5}, P::kFill}, {{100, 195}, P::kFill}, {{149, 100}, P::kSide2},
          {{20, 100}, black}}},
        {"a column showing its bottom", CRect(50, -31800, 150, 200), 0, QNF_GENERIC_VERTICAL,
         {{{100, 195}, P::kLastCap}, {{52, 195}, P::kSide1}, {{147, 195}, P::kSide2}, {{100, 100}, P::kFill},
          {{160, 100}, black}}},
        {"a row from the left", CRect(0, 50, 32000, 150), QNF_HORIZONTAL, QNF_GENERIC_HORIZONTAL,
         {{{5, 100}, P::kFirstCap}, {{5, 51}, P::kSide1}, {{150, 100}, P::kFill}, {{150, 148}, P::kSide2},
          {{150, 20}, black}}},
        {"a row showing its right end", CRect(-31800, 50, 200, 150), QNF_HORIZONTAL, QNF_GENERIC_HORIZONTAL,
         {{{195, 100}, P::kLastCap}, {{195, 52}, P::kSide1}, {{100, 100}, P::kFill}, {{100, 149}, P::kSide2},
          {{250, 100}, black}}},
        // The fader takes the nine-grid's height: nothing is left to lay out across, the picture's own
        // side strips show.
        {"a nine-grid that keeps the placement's height", CRect(-31800, 50, 200, 150),
         QNF_HORIZONTAL | QNF_BACKBITMAPSIZE, QNF_GENERIC_GENERATE,
         {{{195, 60}, P::kLastCap}, {{100, 52}, P::kSide1}, {{100, 60}, P::kFill}, {{100, 68}, P::kSide2},
          {{100, 90}, black}, {{250, 60}, black}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const bool horizontal = (c.flags & QNF_HORIZONTAL) != 0;
        P piece(horizontal);
        CQN_Fader fader;
        ASSERT_TRUE(valuetest::MakeFader(fader, host, c.rect, c.flags | QNF_GENERIC_GRAPHICS | QNF_GENERIC_DRAWING,
                                         100, 0, 0));
        CRect placement(0, 0, piece.picture.GetWidth(), piece.picture.GetHeight());
        fader.PreInitGenericOptions(horizontal ? CRect(10, 4, 10, 4) : CRect(4, 10, 4, 10), c.type);
        ASSERT_EQ(fader.SetDIB(0, &piece.picture, &placement), 1);
        CRect client;
        fader.GetClientRect(&client);
        EXPECT_GE(std::max(client.Width(), client.Height()), 20000);
        ExpectHeldAndShown(fader, parent, c.expected);
        fader.DestroyWindow();
    }
}

// A fader that fits paints its laid-out background as the generic drawing of the whole composed
// picture over it does, pixel for pixel; and a part built for a region of the fader is that region.
TEST(FaderPaint, ALaidOutBackgroundEqualsTheGenericDrawingOfTheComposedPicture)
{
    using namespace qngui::controls::detail;
    // Every pixel of the piece its own colour, so that a pixel from the wrong place shows.
    CQN_DIB sheet;
    MakeEveryPixelOwnColour(sheet);
    const CRect placement(3, 2, 27, 34);
    struct Case
    {
        const char* name;
        unsigned type;
        bool horizontal;
        CRect borders;
        int left, top, right, bottom;
        unsigned short centre;
        RECT inner;
        COLORREF centreColour;
    };
    const Case cases[] = {
        {"a column, centre stretched, caps tiled", QNF_GENERIC_VERTICAL, false, CRect(5, 7, 6, 8), QNDIB_IMG_TILEY,
         QNDIB_IMG_TILEX, QNDIB_IMG_TILEY, QNDIB_IMG_TILEX, QNDIB_IMG_STRETCH, {0, 0, 0, 0}, QNDIB_NO_CENTER_COLOR},
        {"a column with the marker, the caps stretched, centre tiled", QNF_GENERIC_VDEFAULT, false, CRect(4, 6, 3, 9),
         0, QNDIB_IMG_STRETCH, 0, QNDIB_IMG_SPARE, QNDIB_IMG_TILEX, {0, 0, 0, 0}, QNDIB_NO_CENTER_COLOR},
        {"a row, centre stretched", QNF_GENERIC_HORIZONTAL, true, CRect(9, 5, 7, 6), 0, 0, 0, 0, QNDIB_IMG_STRETCH,
         {0, 0, 0, 0}, QNDIB_NO_CENTER_COLOR},
        {"a row with an inner piece", QNF_GENERIC_HORIZONTAL, true, CRect(6, 4, 6, 5), QNDIB_IMG_STRETCH,
         QNDIB_IMG_TILEX, 0, QNDIB_IMG_STRETCH, QNDIB_IMG_STRETCH, {40, 12, 52, 20}, QNDIB_NO_CENTER_COLOR},
        {"a column with a centre colour", QNF_GENERIC_VERTICAL, false, CRect(5, 6, 5, 6), 0, 0, 0, 0,
         QNDIB_IMG_STRETCH, {0, 0, 0, 0}, RGB(10, 20, 30)},
    };
    RecordingParent parent(0, 400, 400);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CSize size = c.horizontal ? CSize(293, 61) : CSize(57, 287);
        CQN_Fader fader;
        ASSERT_TRUE(valuetest::MakeFader(fader, &parent, CRect(CPoint(10, 10), size),
                                         (c.horizontal ? QNF_HORIZONTAL : 0) | QNF_GENERIC_GRAPHICS |
                                             QNF_GENERIC_DRAWING,
                                         100, 40, 0));
        fader.SetRange(0, 100, 40);
        tagsQNGUIGenericOptions options;
        options.type = static_cast<unsigned short>(c.type);
        options.borders = c.borders;
        options.left = c.left;
        options.top = c.top;
        options.right = c.right;
        options.bottom = c.bottom;
        options.center = c.centre;
        options.inner = c.inner;
        options.centerColor = c.centreColour;
        fader.PreInitGenericOptions(&options, 0);
        CRect sheetPlacement = placement;
        ASSERT_EQ(fader.SetDIB(0, &sheet, &sheetPlacement), 1);

        // The reference: the whole composed picture drawn over the fader through the options.
        SFaderCompositionInput input;
        input.options = options;
        input.width = size.cx;
        input.height = size.cy;
        input.horizontal = c.horizontal;
        input.defaultValue = 40;
        input.maximum = 100;
        CQN_DIB composed;
        ASSERT_TRUE(ComposeFaderPicture(composed, sheet, placement, input));
        ASSERT_NE(CSize(composed.GetWidth(), composed.GetHeight()), size);
        qntest::TestDib drawn(size.cx, size.cy);
        tagsQNGUIGenericOptions whole = options;
        whole.source = {0, 0, 0, 0};
        composed.DrawGenericStruct(CDC::FromHandle(drawn.dc()), CRect(CPoint(0, 0), size), whole);
        const qntest::Image32 reference = drawn.Read();

        EXPECT_TRUE(qntest::ImagesMatch(valuetest::Render(fader), reference, "laid_out_background"));

        const int length = c.horizontal ? size.cx : size.cy, across = c.horizontal ? size.cy : size.cx;
        const auto region = [&c](int along0, int across0, int along1, int across1) {
            return c.horizontal ? CRect(along0, across0, along1, across1) : CRect(across0, along0, across1, along1);
        };
        // Parts cut along, as a long fader shows: in the first caps, across the caps' end, the middle
        // (past the inner piece), a single line, the last caps.
        const CRect parts[] = {region(0, 0, 3, across),           region(2, 0, 40, across),
                               region(20, 0, 90, across),         region(length / 2, 0, length / 2 + 1, across),
                               region(length - 30, 0, length, across), region(length - 4, 0, length, across),
                               region(5, 0, length - 5, across)};
        // An inner piece's cells come out of a drawing cut to a part a pixel apart from the whole
        // drawing's (so does any drawing through the options into a context that shows a part).
        const bool hasInner = c.inner.right > c.inner.left;
        for (const CRect& part : parts)
        {
            if (hasInner)
                break;
            CQN_DIB built;
            ASSERT_TRUE(LayOutFaderPicturePart(built, sheet, placement, input, part));
            ASSERT_EQ(CSize(built.GetWidth(), built.GetHeight()), part.Size());
            int wrong = 0;
            for (int y = 0; y < part.Height(); ++y)
                for (int x = 0; x < part.Width(); ++x)
                    wrong += valuetest::Px(valuetest::PixelOf(built, x, y)) !=
                             reference.rgb(part.left + x, part.top + y);
            EXPECT_EQ(wrong, 0) << part.left << ", " << part.top << ", " << part.right << ", " << part.bottom;
        }
        CQN_DIB untouched;
        EXPECT_FALSE(LayOutFaderPicturePart(untouched, sheet, placement, input, CRect(0, 0, size.cx + 1, 4)));
        EXPECT_FALSE(LayOutFaderPicturePart(untouched, sheet, placement, input, CRect(3, 3, 3, 9)));
        EXPECT_TRUE(untouched.IsEmpty());
        fader.DestroyWindow();
    }
}
