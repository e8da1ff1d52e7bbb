// How the skinned dialog paints: each erase path (plain, solid colour, back-buffered, cached,
// composed with memory-drawn controls), the unscaled and the nine-grid background, switching pictures
// with the cache on, a whole-dialog drawing and the bitmap-font caption in both activation colours.
#include <windows.h>

#include <afxwin.h>

#include <cstring>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>

#include "QNGUIGenericOptions.h"
#include "QnTestCapture.h"
#include "QnTestWindow.h"
#include "SkinTestSupport.h"

using qntest::FromColorRef;
using skintest::TestDialog;

namespace
{
constexpr COLORREF kColour = RGB(200, 40, 10);
constexpr COLORREF kSheet = RGB(20, 120, 220);

// A 60 x 40 sheet with a marked pixel at (7, 5) and a second colour right of x = 30.
void MakeSheet(CQN_DIB& sheet)
{
    skintest::MakePicture(sheet, 60, 40, kSheet);
    skintest::FillPicture(sheet, RECT{30, 0, 60, 40}, RGB(250, 250, 0));
    skintest::FillPicture(sheet, RECT{7, 5, 8, 6}, RGB(1, 2, 3));
}

struct Painted
{
    TestDialog dialog;
    CQN_DIB sheet;
    explicit Painted(DWORD flags, DWORD style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN)
    {
        MakeSheet(sheet);
        EXPECT_TRUE(dialog.Open(CRect(40, 40, 140, 100), style));
        CRect placement(0, 0, 60, 40);
        dialog.Init(flags, kColour, &sheet, &placement);
    }
};

// How many pixels of the area differ between two pictures.
int DifferingPixels(const qntest::Image32& a, const qntest::Image32& b, const CRect& area)
{
    int differing = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            differing += a.rgb(x, y) != b.rgb(x, y) ? 1 : 0;
    return differing;
}
} // namespace

TEST(SkinnedDialogPainting, EveryErasePathPutsThePictureWhereItBelongs)
{
    struct Case
    {
        const char* name;
        DWORD flags;
        bool colourFilled; // the part the picture does not cover
    };
    const Case cases[] = {
        {"plain", 0, false},
        {"solid with colour", QNBDLG_FLG_CUSTOMBKGND | QNBDLG_FLG_SOLIDERASEBKGND, true},
        {"back-buffered", QNBDLG_FLG_BACKBUFFERERASEBKGND | QNBDLG_FLG_CUSTOMBKGND | QNBDLG_FLG_SOLIDERASEBKGND, true},
        {"cached", QNBDLG_FLG_CACHE_BACKGROUND | QNBDLG_FLG_CUSTOMBKGND | QNBDLG_FLG_SOLIDERASEBKGND, true},
        {"composed", QNBDLG_FLG_USE_CONTROL_BLITTING | QNBDLG_FLG_CUSTOMBKGND | QNBDLG_FLG_SOLIDERASEBKGND, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Painted p(c.flags);
        // A resize builds the cache and the composed picture.
        p.dialog.SetWindowPos(nullptr, 0, 0, 101, 61, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        p.dialog.SetWindowPos(nullptr, 0, 0, 100, 60, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        const qntest::Image32 image = skintest::EraseInto(p.dialog, 0x123456);
        EXPECT_EQ(image.rgb(0, 0), FromColorRef(kSheet));
        EXPECT_EQ(image.rgb(7, 5), FromColorRef(RGB(1, 2, 3))) << "picture pixel (x, y) lands on (x, y)";
        EXPECT_EQ(image.rgb(40, 30), FromColorRef(RGB(250, 250, 0)));
        if (c.colourFilled)
            EXPECT_EQ(image.rgb(80, 50), FromColorRef(kColour));
        else
            EXPECT_NE(image.rgb(80, 50), FromColorRef(kSheet)) << "nothing beyond the picture's own part";
    }
}

TEST(SkinnedDialogPainting, SolidErasingAnswersTrueWithoutPictures)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Open(CRect(40, 40, 140, 100)));
    dialog.Init(QNBDLG_FLG_SOLIDERASEBKGND, kColour, nullptr, nullptr);
    qntest::TestDib dib(100, 60, 0x123456);
    EXPECT_TRUE(dialog.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dib.dc())));
    EXPECT_EQ(dib.Read().rgb(50, 30), 0x123456u) << "without CUSTOMBKGND the colour is not filled";
    dialog.SetBeautyDialogFlag(QNBDLG_FLG_CUSTOMBKGND, false);
    EXPECT_EQ(skintest::EraseInto(dialog).rgb(50, 30), FromColorRef(kColour));
}

TEST(SkinnedDialogPainting, GenericDrawingStretchesTheMiddleAndKeepsTheCorners)
{
    CQN_DIB sheet;
    skintest::MakePicture(sheet, 30, 30, RGB(0, 200, 0));
    skintest::FillPicture(sheet, RECT{0, 0, 10, 10}, RGB(255, 0, 0));
    skintest::FillPicture(sheet, RECT{20, 20, 30, 30}, RGB(0, 0, 255));
    TestDialog dialog;
    ASSERT_TRUE(dialog.Open(CRect(40, 40, 140, 100)));
    CRect placement(0, 0, 30, 30);
    dialog.Init(QNBDLG_FLG_GENERICDRAWING, 0xFFFFFFFF, &sheet, &placement);
    const qntest::Image32 image = skintest::EraseInto(dialog);
    EXPECT_TRUE(qntest::RegionIs(image, RECT{0, 0, 10, 10}, qntest::Rgb(255, 0, 0)));
    EXPECT_TRUE(qntest::RegionIs(image, RECT{90, 50, 100, 60}, qntest::Rgb(0, 0, 255)));
    EXPECT_TRUE(qntest::RegionIs(image, RECT{10, 10, 90, 50}, qntest::Rgb(0, 200, 0)));
}

TEST(SkinnedDialogPainting, WithTheCacheANewCurrentPictureShowsAtOnceAndErasesOnlyCopy)
{
    Painted p(QNBDLG_FLG_CACHE_BACKGROUND);
    CQN_DIB second;
    skintest::MakePicture(second, 100, 60, RGB(90, 0, 90));
    CRect placement(0, 0, 100, 60);
    p.dialog.SetBkgndDIB(&second, &placement, 1);
    EXPECT_EQ(p.dialog.SelectCurrentBkgndDIB(1), 0);
    EXPECT_EQ(skintest::EraseInto(p.dialog).rgb(50, 30), FromColorRef(RGB(90, 0, 90)));
    // The cache holds the picture now: changing the picture object itself shows nothing new.
    skintest::FillPicture(*p.dialog.GetBkgndDIB(nullptr, 1), RECT{0, 0, 100, 60}, RGB(0, 0, 0));
    EXPECT_EQ(skintest::EraseInto(p.dialog).rgb(50, 30), FromColorRef(RGB(90, 0, 90)));
    // Selecting the index in use changes nothing; outside 0 to 2 neither.
    EXPECT_EQ(p.dialog.SelectCurrentBkgndDIB(1), 1);
    EXPECT_EQ(p.dialog.SelectCurrentBkgndDIB(5), 1);
    EXPECT_EQ(p.dialog.GetBkgndDIB(nullptr, 3), nullptr);
    // Replacing the picture in use rebuilds the cache at once.
    CQN_DIB third;
    skintest::MakePicture(third, 100, 60, RGB(0, 90, 90));
    p.dialog.SetBkgndDIB(&third, &placement, 1);
    EXPECT_EQ(skintest::EraseInto(p.dialog).rgb(50, 30), FromColorRef(RGB(0, 90, 90)));
}

TEST(SkinnedDialogPainting, APlacementOutsideItsSheetChangesNothing)
{
    Painted p(0);
    CRect outside(50, 0, 70, 20);
    CQN_DIB other;
    skintest::MakePicture(other, 60, 40, RGB(0, 0, 0));
    p.dialog.SetBkgndDIB(&other, &outside, 0);
    CRect placement;
    ASSERT_NE(p.dialog.GetBkgndDIB(&placement, 0), nullptr);
    EXPECT_EQ(placement, CRect(0, 0, 60, 40));
    EXPECT_EQ(skintest::EraseInto(p.dialog).rgb(0, 0), FromColorRef(kSheet));
}

TEST(SkinnedDialogPainting, DrawDialogRendersTheWholeDialogIntoAnyDC)
{
    Painted p(QNBDLG_FLG_USE_CONTROL_BLITTING);
    qntest::TestDib dib(100, 60, 0);
    p.dialog.DrawDialog(CDC::FromHandle(dib.dc()), CRect(0, 0, 100, 60), IQNMemoryRC::BltCopy);
    const qntest::Image32 image = dib.Read();
    EXPECT_EQ(image.rgb(7, 5), FromColorRef(RGB(1, 2, 3)));
    EXPECT_EQ(image.rgb(40, 30), FromColorRef(RGB(250, 250, 0)));
}

TEST(SkinnedDialogPainting, TheWindowShowsThePaintedBackground)
{
    // The colour beside the picture comes from the erase brush or from the dialog's own fill, drawn
    // at each erase or copied from the cache.
    const struct
    {
        const char* name;
        DWORD flags;
    } cases[] = {
        {"filled", QNBDLG_FLG_CUSTOMBKGND | QNBDLG_FLG_SOLIDERASEBKGND},
        {"filled, cached", QNBDLG_FLG_CUSTOMBKGND | QNBDLG_FLG_SOLIDERASEBKGND | QNBDLG_FLG_CACHE_BACKGROUND},
        {"erase brush", QNBDLG_FLG_CUSTOMBKGND},
        {"erase brush, cached", QNBDLG_FLG_CUSTOMBKGND | QNBDLG_FLG_CACHE_BACKGROUND},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Painted p(c.flags);
        p.dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        const qntest::Image32 image = qntest::CaptureWindow(p.dialog.m_hWnd);
        EXPECT_EQ(image.rgb(7, 5), FromColorRef(RGB(1, 2, 3)));
        EXPECT_EQ(image.rgb(80, 50), FromColorRef(kColour));
    }
}

// What the cache holds follows what the dialog draws: after a new colour or another look, an erase
// through the cache gives what an erase without it gives.
TEST(SkinnedDialogPainting, TheCacheFollowsTheColourAndTheLook)
{
    constexpr DWORD brush = QNBDLG_FLG_CUSTOMBKGND;
    constexpr DWORD filled = QNBDLG_FLG_CUSTOMBKGND | QNBDLG_FLG_SOLIDERASEBKGND;
    const struct
    {
        const char* name;
        DWORD flags;
        void (*change)(TestDialog&);
    } cases[] = {
        {"erase brush, a new colour", brush, [](TestDialog& d) { d.SetBkgndBrsh(RGB(0, 128, 64)); }},
        {"erase brush, no colour of its own", brush, [](TestDialog& d) { d.SetBkgndBrsh(0xFFFFFFFF); }},
        {"erase brush, the colour given up", brush,
         [](TestDialog& d) { d.SetBeautyDialogFlag(QNBDLG_FLG_CUSTOMBKGND, true); }},
        {"erase brush, nine-grid drawing", brush,
         [](TestDialog& d) { d.SetBeautyDialogFlag(QNBDLG_FLG_GENERICDRAWING, false); }},
        {"filled by the dialog, a new colour", filled, [](TestDialog& d) { d.SetBkgndBrsh(RGB(0, 128, 64)); }},
        {"filled by the dialog, now by the erase brush", filled,
         [](TestDialog& d) { d.SetBeautyDialogFlag(QNBDLG_FLG_SOLIDERASEBKGND, true); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Painted drawn(c.flags);
        Painted cached(c.flags | QNBDLG_FLG_CACHE_BACKGROUND);
        EXPECT_EQ(skintest::EraseInto(cached.dialog).rgb(80, 50), FromColorRef(kColour));
        c.change(drawn.dialog);
        c.change(cached.dialog);
        const qntest::Image32 expected = skintest::EraseInto(drawn.dialog);
        const qntest::Image32 actual = skintest::EraseInto(cached.dialog);
        EXPECT_EQ(DifferingPixels(expected, actual, CRect(0, 0, expected.width, expected.height)), 0)
            << "of " << expected.width * expected.height;
    }
}

// A host's cache made from a DC's content keeps that content beside the picture.
TEST(SkinnedDialogPainting, ACacheMadeFromADCKeepsItsContentBesideThePicture)
{
    Painted p(QNBDLG_FLG_CUSTOMBKGND | QNBDLG_FLG_CACHE_BACKGROUND);
    qntest::TestDib content(100, 60, 0x336699);
    const CRect client(0, 0, 100, 60);
    EXPECT_TRUE(p.dialog.CreateBackgroundCache(CDC::FromHandle(content.dc()), &client, true));
    const qntest::Image32 image = skintest::EraseInto(p.dialog);
    EXPECT_EQ(image.rgb(7, 5), FromColorRef(RGB(1, 2, 3)));
    EXPECT_EQ(image.rgb(80, 50), 0x336699u);
}

TEST(SkinnedDialogPainting, TheCaptionIsDrawnInTheBitmapFontInTheActivationColour)
{
    const std::string font = skintest::WriteStripFont();
    TestDialog dialog;
    ASSERT_TRUE(dialog.Open(CRect(40, 40, 240, 140)));
    dialog.Init(QNBDLG_FLG_CUSTOMBKGND | QNBDLG_FLG_SOLIDERASEBKGND, RGB(255, 255, 255), nullptr, nullptr);
    dialog.SetWindowText("AB");
    tagsQNBDLGLOGFONTMAPPER record;
    record.flags = QNBDLG_CFM_USEDIALOGTEXT;
    std::string name = font;
    record.fontName = &name[0];
    record.textColor = RGB(0, 0, 255);
    record.inactiveColor = RGB(255, 0, 0);
    record.backgroundColor = RGB(255, 255, 255);
    record.position = POINT{10, 8};
    record.height = 20;
    ASSERT_EQ(dialog.SetCaptionFontMapper(&record), 1);
    name.assign(name.size(), 'x'); // the dialog keeps its own copy of the name

    // Glyph 'A' has its bar at columns 2-7, rows 4-15 of the strip.
    dialog.SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(skintest::EraseInto(dialog).rgb(14, 16), qntest::Rgb(0, 0, 255));
    dialog.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    qntest::Image32 inactive = skintest::EraseInto(dialog);
    EXPECT_EQ(inactive.rgb(14, 16), qntest::Rgb(255, 0, 0));
    EXPECT_EQ(inactive.rgb(11, 9), qntest::Rgb(255, 255, 255)) << "white glyph pixels leave the background";

    // A font that does not load leaves no caption drawing.
    record.fontName = nullptr;
    std::strcpy(record.fontPath, "no-such-font");
    EXPECT_EQ(dialog.SetCaptionFontMapper(&record), 0);
    EXPECT_EQ(skintest::EraseInto(dialog).rgb(14, 16), qntest::Rgb(255, 255, 255));
    EXPECT_EQ(dialog.SetCaptionFontMapper(nullptr), 0);
}

namespace
{
// A picture whose every pixel differs from its neighbours: any shift of the layout shows.
void MakePatternPicture(CQN_DIB& picture, int width, int height)
{
    picture.Create(width, height, 24, 0);
    for (int y = 0; y < height; ++y)
    {
        BYTE* row = picture.GetLinePtr(y);
        for (int x = 0; x < width; ++x)
        {
            row[x * 3 + 0] = BYTE(x * 7 + y);
            row[x * 3 + 1] = BYTE(x + y * 5);
            row[x * 3 + 2] = BYTE(x / 3 + y / 2);
        }
    }
}

// A 30 x 30 nine-grid sheet, a colour and a dot per cell, laid out with 10-pixel borders, every cell
// tiled: a cell at another place or another tile phase shows. (Wine's halftone stretching of a
// picture with detail gives other pixels when the target is clipped, drawn through a cache or not,
// so no cell here is stretched.)
void MakeNineGridSheet(CQN_DIB& sheet, tagsQNGUIGenericOptions& options)
{
    skintest::MakePicture(sheet, 30, 30, RGB(0, 0, 0));
    for (int cell = 0; cell < 9; ++cell)
    {
        const int x = cell % 3 * 10, y = cell / 3 * 10;
        skintest::FillPicture(sheet, RECT{x, y, x + 10, y + 10}, RGB(cell * 28, 255 - cell * 20, cell % 2 ? 200 : 40));
        skintest::FillPicture(sheet, RECT{x + cell % 5, y + 2, x + cell % 5 + 2, y + 4}, RGB(255, 255, 255));
    }
    options.borders = RECT{10, 10, 10, 10};
    options.left = options.right = QNDIB_IMG_TILEY;
    options.top = options.bottom = QNDIB_IMG_TILEX;
    options.center = QNDIB_IMG_TILEX | QNDIB_IMG_TILEY;
}

// One dialog of a place-and-background case: a child of a parent popup, or a top-level window.
struct SPlacedDialog
{
    std::unique_ptr<qntest::TestWindow> parent;
    TestDialog dialog;
    CQN_DIB picture;
};

// The part of the dialog's client area the screen shows, worked out from the windows' places: the
// parent's client area for a child, the screens for a top-level window.
CRect ShownPart(CWnd& dialog)
{
    CRect client, bounds;
    dialog.GetClientRect(&client);
    const HWND parent = (dialog.GetStyle() & WS_CHILD) ? ::GetParent(dialog.m_hWnd) : nullptr;
    if (parent)
    {
        ::GetClientRect(parent, &bounds);
        ::MapWindowPoints(parent, dialog.m_hWnd, reinterpret_cast<POINT*>(&bounds), 2);
    }
    else
    {
        bounds.SetRect(::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN),
                       ::GetSystemMetrics(SM_XVIRTUALSCREEN) + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
                       ::GetSystemMetrics(SM_YVIRTUALSCREEN) + ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
        dialog.ScreenToClient(&bounds);
    }
    CRect shown;
    shown.IntersectRect(&client, &bounds);
    return shown;
}
} // namespace

// The background cache holds only what shows of the dialog, laid out over the whole dialog: what
// the cache gives is what drawing the whole background gives, also after a scroll, a move or a
// part of a larger-than-the-screens window coming onto the screens, and where the picture leaves
// the dialog's background colour to show (a smaller picture, a nine-grid without its centre).
TEST(SkinnedDialogPainting, TheCachedBackgroundIsTheUncachedOneWhereverTheDialogShows)
{
    const int screen = ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    enum class EPlace
    {
        WhollyVisible,
        ClippedOnTheLeft,
        ScrolledAfterCreation,
        TopLevelPartlyOffTheScreens,
        LargerThanTheScreensMoved,
    };
    const struct
    {
        const char* name;
        EPlace place;
        CRect window;
    } places[] = {
        {"child dialog wholly visible", EPlace::WhollyVisible, CRect(20, 20, 220, 140)},
        {"child dialog clipped on the left", EPlace::ClippedOnTheLeft, CRect(-60, 20, 140, 140)},
        {"child dialog scrolled after creation", EPlace::ScrolledAfterCreation, CRect(0, 20, 300, 140)},
        {"top-level dialog partly off the screens", EPlace::TopLevelPartlyOffTheScreens, CRect(-60, 40, 140, 160)},
        {"top-level dialog larger than the screens, moved", EPlace::LargerThanTheScreensMoved,
         CRect(0, 40, screen + 300, 140)},
    };
    // The colour shows through the erase brush (CUSTOMBKGND), or filled by the dialog itself.
    const struct
    {
        const char* name;
        COLORREF colour;
        DWORD flags;
        bool pictureCoversAll;
    } backgrounds[] = {
        {"no colour, the picture covers all", 0xFFFFFFFF, 0, true},
        {"colour 0xF0F0E8 beside the picture", 0xF0F0E8, QNBDLG_FLG_CUSTOMBKGND, false},
        {"colour 0x0A141E beside the picture", 0x0A141E, QNBDLG_FLG_CUSTOMBKGND, false},
        {"colour 0x0A141E filled by the dialog", 0x0A141E, QNBDLG_FLG_CUSTOMBKGND | QNBDLG_FLG_SOLIDERASEBKGND, false},
    };
    for (const auto& place : places)
        for (const auto& background : backgrounds)
            for (const bool nineGrid : {false, true})
            {
                SCOPED_TRACE(std::string(place.name) + ", " + background.name +
                             (nineGrid ? ", nine-grid" : ", plain picture"));
                // The first way draws the whole background at every erase; the others must show the same.
                const struct
                {
                    const char* name;
                    DWORD flags;
                } ways[] = {
                    {"drawn whole", 0},
                    {"cached", QNBDLG_FLG_CACHE_BACKGROUND},
                    {"composed", QNBDLG_FLG_USE_CONTROL_BLITTING},
                    {"composed from the cache", QNBDLG_FLG_USE_CONTROL_BLITTING | QNBDLG_FLG_CACHE_BACKGROUND},
                };
                qntest::Image32 images[std::size(ways)];
                CRect shown;
                for (size_t way = 0; way < std::size(ways); ++way)
                {
                    SPlacedDialog d;
                    const bool topLevel = place.place == EPlace::LargerThanTheScreensMoved ||
                                          place.place == EPlace::TopLevelPartlyOffTheScreens;
                    const CRect& window = place.window;
                    if (!topLevel)
                        d.parent = std::make_unique<qntest::TestWindow>(240, 180);
                    ASSERT_TRUE(d.dialog.Open(window, topLevel ? WS_POPUP | WS_VISIBLE : WS_CHILD | WS_VISIBLE,
                                              topLevel ? nullptr : CWnd::FromHandle(d.parent->hwnd())));
                    DWORD flags = ways[way].flags | background.flags;
                    CRect placement;
                    if (nineGrid)
                    {
                        tagsQNGUIGenericOptions options;
                        MakeNineGridSheet(d.picture, options);
                        if (!background.pictureCoversAll)
                            options.center = QNDIB_IMG_SPARE;
                        d.dialog.PreInitGenericOptions(&options);
                        flags |= QNBDLG_FLG_GENERICDRAWING;
                        placement.SetRect(0, 0, 30, 30);
                    }
                    else
                    {
                        const CSize size = background.pictureCoversAll ? window.Size() : CSize(64, 48);
                        MakePatternPicture(d.picture, size.cx, size.cy);
                        placement.SetRect(0, 0, size.cx, size.cy);
                    }
                    d.dialog.Init(flags, background.colour, &d.picture, &placement);
                    if (place.place == EPlace::ScrolledAfterCreation)
                        ::ScrollWindowEx(d.parent->hwnd(), -100, 0, nullptr, nullptr, nullptr, nullptr,
                                         SW_SCROLLCHILDREN | SW_INVALIDATE);
                    if (place.place == EPlace::LargerThanTheScreensMoved)
                        d.dialog.SetWindowPos(nullptr, -300, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                    shown = ShownPart(d.dialog);
                    images[way] = skintest::EraseInto(d.dialog);
                }
                ASSERT_FALSE(shown.IsRectEmpty());
                for (size_t way = 1; way < std::size(ways); ++way)
                    EXPECT_EQ(DifferingPixels(images[0], images[way], shown), 0)
                        << ways[way].name << ": of " << shown.Width() * shown.Height() << " pixels that show";
                if (background.colour != 0xFFFFFFFF)
                {
                    // Beside the plain picture, in the nine-grid's centre.
                    EXPECT_EQ(images[0].rgb(shown.right - 11, shown.bottom - 11), FromColorRef(background.colour))
                        << "the colour shows beside the picture";
                }
            }
}
