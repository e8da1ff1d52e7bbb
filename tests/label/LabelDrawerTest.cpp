// The label's drawer without a window, on pixels read back from its render context: fills, pictures
// (stretched, colour-keyed, built by the generic options), the icon, each kind of text and where it
// lands, the per-state fonts and colours, turned text, alpha text, markup, the listeners' offers, the
// buffered drawing and the minimum extent.
#include <windows.h>

#include <afxwin.h>

#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "LabelTestSupport.h"
#include "QNControlRC.h"
#include "QnTestCapture.h"

using namespace labeltest;
using qntest::FromColorRef;

namespace
{
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(192, 192, 192); // the stock light grey brush
// Differs from the fills expected below, black included, so a pixel the drawer left alone can be
// told from one it painted.
constexpr uint32_t kSentinel = 0x00123456;     // what the picture held before the drawer drew

// A drawer with a sharp normal font in red on a white background of its own, so that ink is exact.
class Drawer : public ::testing::Test
{
  protected:
    Drawer()
    {
        // The sharp font keeps the text free of blended edge pixels. The tests can therefore count
        // and bound ink by comparing with one exact colour.
        drawer.DefaultFont = FontPtr(SharpFont(-14));
        drawer.TextColor = RGBAColor<short>(GetRValue(kRed), GetGValue(kRed), GetBValue(kRed), 255);
        drawer.BackgroundColor = RGBAColor<short>(255, 255, 255, 255);
        // The recorder notes each output the drawer offers and by default leaves the drawing to
        // the drawer, so the tests can look at the offers and at the pixels.
        drawer.registerListener(&offers, 0);
    }
    // The recorder is declared after the drawer and therefore destroyed before it. Taking it off
    // here keeps the drawer from holding a pointer to a recorder that is gone.
    ~Drawer() override { drawer.unregisterListener(&offers); }

    CQN_StaticGUIBase drawer;
    OfferRecorder offers;
};

RGBAColor<short> Color(COLORREF c)
{
    return RGBAColor<short>(GetRValue(c), GetGValue(c), GetBValue(c), 255);
}
} // namespace

// Checks which fill wins for each combination of flags. The drawings go straight into a picture
// filled with the sentinel, so "nothing drawn" is visible as the sentinel and is not mistaken for
// black.
TEST_F(Drawer, FillsGreyColourBlackOrNothing)
{
    struct Row
    {
        const char* name;
        unsigned int flags;
        uint32_t expected;
    };
    const Row rows[] = {
        {"no flag", 0, FromColorRef(kGrey)},
        {"no background", QNS_NO_BACKGRND, kSentinel},
        {"user colour", QNS_USER_BACKGRND, FromColorRef(kGreen)},
        {"black", QNS_BLACK_BACKGRND, 0},
        {"black wins over the user colour", QNS_BLACK_BACKGRND | QNS_USER_BACKGRND, 0},
    };
    // Green is set for all rows, so those that do not ask for the user colour show that the colour
    // alone has no effect.
    drawer.BackgroundColor = Color(kGreen);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TestControl control(40, 20, row.flags);
        const Image32 image = DrawLabel(drawer, control, false, kSentinel, false);
        EXPECT_TRUE(qntest::RegionIs(image, RECT{0, 0, 40, 20}, row.expected));
    }

    // Once a picture was set, no grey fill ever again, and an empty picture draws nothing.
    drawer.BackgroundDIB = SmartPointer<CQN_DIB>(new CQN_DIB());
    drawer.BackgroundDIB = SmartPointer<CQN_DIB>();
    TestControl control(40, 20);
    // The control has no flag, exactly like the first row, which got grey. The only difference is
    // that a picture was set and taken away again.
    EXPECT_TRUE(qntest::RegionIs(DrawLabel(drawer, control, false, kSentinel, false), RECT{0, 0, 40, 20}, kSentinel));
}

TEST_F(Drawer, StretchesOrColourKeysThePicture)
{
    // Stretched (and smoothed) over the whole label: red left, blue right, nothing of before left.
    SmartPointer<CQN_DIB> halves(new CQN_DIB());
    // The picture grows from 4 x 2 to 80 x 40, twenty times in each direction. Smoothing blends
    // the colours around the middle at x = 40, so only the outer 8 columns on each side are
    // compared, with a tolerance of 2.
    MakeSheet(*halves, 4, 2, kRed);
    PaintSheet(*halves, RECT{2, 0, 4, 2}, kBlue);
    drawer.BackgroundDIB = halves;
    TestControl stretched(80, 40);
    const Image32 plain = DrawLabel(drawer, stretched, false, kSentinel, false);
    EXPECT_TRUE(qntest::RegionIs(plain, RECT{0, 0, 8, 40}, FromColorRef(kRed), 2));
    EXPECT_TRUE(qntest::RegionIs(plain, RECT{72, 0, 80, 40}, FromColorRef(kBlue), 2));
    EXPECT_EQ(CountColor(plain, RGB(0x56, 0x34, 0x12)), 0);

    // Left half red, right half blue, a magenta hole in the middle of the right half.
    SmartPointer<CQN_DIB> sheet(new CQN_DIB());
    MakeSheet(*sheet, 8, 4, kRed);
    PaintSheet(*sheet, RECT{4, 0, 8, 4}, kBlue);
    PaintSheet(*sheet, RECT{5, 1, 7, 3}, kMagenta);
    drawer.BackgroundDIB = sheet;

    // Keyed: magenta lets the earlier content through; at its own size where the label is larger.
    TestControl keyed(12, 6, QNS_TRANSPARENT_BACKGRND);
    const Image32 image = DrawLabel(drawer, keyed, false, kSentinel, false);
    EXPECT_TRUE(qntest::RegionIs(image, RECT{0, 0, 4, 4}, FromColorRef(kRed)));
    // The magenta hole sits at the same coordinates as in the sheet, which also shows that nothing
    // was scaled.
    EXPECT_TRUE(qntest::RegionIs(image, RECT{5, 1, 7, 3}, kSentinel));
    EXPECT_TRUE(qntest::RegionIs(image, RECT{7, 0, 8, 4}, FromColorRef(kBlue)));
    EXPECT_TRUE(qntest::RegionIs(image, RECT{8, 0, 12, 6}, kSentinel));
}

TEST_F(Drawer, BuildsTheGenericBackgroundByItsType)
{
    // Three bands of ten: red border, green centre, blue border (the default borders are 10, 0, 10, 0).
    CQN_DIB sheet;
    MakeSheet(sheet, 30, 6, kGreen);
    PaintSheet(sheet, RECT{0, 0, 10, 6}, kRed);
    PaintSheet(sheet, RECT{20, 0, 30, 6}, kBlue);
    const CRect placement(0, 0, 30, 6);
    TestControl control(70, 12);

    // With the default borders the three types have to agree at the tested points, because the
    // sheet does not change from top to bottom and the borders there are 0.
    for (unsigned short type : {QNS_GENERIC_HORIZONTAL, QNS_GENERIC_VERTICAL, QNS_GENERIC_GENERATE})
    {
        SCOPED_TRACE(type);
        // Starts from a copy of the drawer's present options so that the default borders stay. A
        // new object is assigned each time instead of changing the one that the drawer holds.
        SmartPointer<tagsQNGUIGenericOptions> options(new tagsQNGUIGenericOptions(*drawer.GenericOptions.Get()));
        options->type = type;
        drawer.GenericOptions = options;
        CQN_DIB target;
        ASSERT_TRUE(drawer.GenerateBackgroundDIB(&target, &sheet, placement, &control));
        EXPECT_EQ(target.GetWidth(), 70);
        EXPECT_EQ(target.GetHeight(), 12);
        // In the 70 pixels of the target the borders keep their 10 pixels: red covers x = 0 to 9,
        // blue 60 to 69, and the green centre fills the 50 between. The points 2, 67 and 15 lie
        // inside these bands.
        EXPECT_EQ(target.GetColorFromPoint(CPoint(2, 2)), kRed);
        EXPECT_EQ(target.GetColorFromPoint(CPoint(67, 2)), kBlue);
        EXPECT_EQ(target.GetColorFromPoint(CPoint(15, 2)), kGreen);
    }

    // The built type takes the placement's height with QNS_BITMAP_SIZE.
    TestControl sized(70, 12, QNS_BITMAP_SIZE);
    CQN_DIB target;
    ASSERT_TRUE(drawer.GenerateBackgroundDIB(&target, &sheet, placement, &sized));
    EXPECT_EQ(target.GetHeight(), 6);

    // Another type, or nothing to build from, builds nothing.
    SmartPointer<tagsQNGUIGenericOptions> other(new tagsQNGUIGenericOptions());
    other->type = 4;
    drawer.GenericOptions = other;
    EXPECT_FALSE(drawer.GenerateBackgroundDIB(&target, &sheet, placement, &control));
    EXPECT_FALSE(drawer.GenerateBackgroundDIB(&target, nullptr, placement, &control));
}

// The picture already has the label's size, so it is drawn pixel for pixel. The same magenta
// centre is painted as a colour in the first drawing and left out in the second, where
// QNS_TRANSPARENT_BACKGRND makes it the key.
TEST_F(Drawer, DrawsTheGenericPictureAlsoColourKeyed)
{
    // A built picture of the label's size with a magenta centre.
    SmartPointer<CQN_DIB> picture(new CQN_DIB());
    MakeSheet(*picture, 40, 10, kBlue);
    PaintSheet(*picture, RECT{15, 2, 25, 8}, kMagenta);
    drawer.BackgroundDIB = picture;

    TestControl opaque(40, 10, QNS_GENERIC_GRAPHICS);
    const Image32 drawn = DrawLabel(drawer, opaque, false, kSentinel, false);
    EXPECT_TRUE(qntest::RegionIs(drawn, RECT{0, 0, 10, 10}, FromColorRef(kBlue)));
    // One pixel smaller on each side than the painted centre (15, 2, 25, 8), so the check stays
    // off its edge.
    EXPECT_TRUE(qntest::RegionIs(drawn, RECT{16, 3, 24, 7}, FromColorRef(kMagenta)));

    TestControl keyed(40, 10, QNS_GENERIC_GRAPHICS | QNS_TRANSPARENT_BACKGRND);
    const Image32 image = DrawLabel(drawer, keyed, false, kSentinel, false);
    EXPECT_TRUE(qntest::RegionIs(image, RECT{0, 0, 10, 10}, FromColorRef(kBlue)));
    EXPECT_TRUE(qntest::RegionIs(image, RECT{16, 3, 24, 7}, kSentinel));
}

TEST_F(Drawer, CentresOrStretchesTheIcon)
{
    SolidIcon icon(kGreen);
    drawer.Icon = icon.get();
    // The icon's drawn size follows the system, so the expected rectangle is worked out from the
    // metrics instead of a fixed 32.
    const int cx = ::GetSystemMetrics(SM_CXICON), cy = ::GetSystemMetrics(SM_CYICON);

    TestControl centred(80, 60, QNS_NO_BACKGRND);
    centred.Style = SS_CENTERIMAGE;
    const Image32 image = DrawLabel(drawer, centred, false, kSentinel, false);
    // The centred icon sits one pixel further left and up than the plain middle. With a 32 x 32
    // icon x = 40 - 16 - 1 = 23 and y = 30 - 16 - 1 = 13, so it covers (23, 13) to (55, 45).
    const int x = 80 / 2 - cx / 2 - 1, y = 60 / 2 - cy / 2 - 1;
    EXPECT_EQ(BoundsOf(image, kGreen), CRect(x, y, x + cx, y + cy));

    // Without SS_CENTERIMAGE the icon fills the whole label, whatever its own size is.
    TestControl stretched(80, 60, QNS_NO_BACKGRND);
    EXPECT_EQ(BoundsOf(DrawLabel(drawer, stretched, false, kSentinel, false), kGreen), CRect(0, 0, 80, 60));
    EXPECT_EQ(offers.icons, 2) << "the icon is offered first";

    // A listener that draws the icon itself keeps the drawer from drawing it.
    offers.answer = nullptr;
    struct Taker : CQN_StaticGUIBaseListener
    {
        // Returning true tells the drawer that the output is taken. This listener draws nothing,
        // so no green may appear at all.
        bool qnsguibIconDraw(CQN_Sender*, IQNMemoryRC*, HICON, const CRect&) override { return true; }
    } taker;
    drawer.registerListener(&taker, CQN_StaticGUIBaseListenerAccu::MaskIconDraw);
    EXPECT_EQ(CountColor(DrawLabel(drawer, stretched, false, kSentinel, false), kGreen), 0);
    // The listener is a local and the drawer belongs to the fixture, so it has to be taken off
    // before the test body ends.
    drawer.unregisterListener(&taker);
}

// Checks where the ink of a single line lands for each alignment flag, including which flag wins
// when two are set, and then compares a drawing with a shadow pixel by pixel with one without.
TEST_F(Drawer, AlignsASingleLineAndPutsItsShadowOnePixelBelowRight)
{
    const LOGFONTA font = SharpFont(-14);
    const SIZE extent = Measure(font, "Mixer");
    struct Row
    {
        const char* name;
        unsigned int flags;
        // Negative values are marks, not positions: an edge is then compared with a small
        // tolerance for the glyphs' side bearings instead of the centre.
        int inkCentreX; // -1: left edge near 0; -2: right edge near the width
    };
    const Row rows[] = {
        {"default", 0, 60},
        {"centre", QNS_TEXTALIGN_CENTER, 60},
        {"left", QNS_TEXTALIGN_LEFT, -1},
        {"right", QNS_TEXTALIGN_RIGHT, -2},
        {"left beats right", QNS_TEXTALIGN_LEFT | QNS_TEXTALIGN_RIGHT, -1},
        {"centre beats left", QNS_TEXTALIGN_LEFT | QNS_TEXTALIGN_CENTER, 60},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TestControl control(120, 24, row.flags | QNS_USER_BACKGRND);
        control.text = "Mixer";
        const CRect ink = BoundsOf(DrawLabel(drawer, control), kRed);
        ASSERT_FALSE(ink.IsRectEmpty());
        // Wholly inside, vertically where the measured line is centred.
        EXPECT_GE(ink.left, 0);
        EXPECT_LE(ink.right, 120);
        const int top = 24 / 2 - extent.cy / 2 + 1;
        EXPECT_GE(ink.top, top);
        EXPECT_LE(ink.bottom, top + extent.cy);
        if (row.inkCentreX == -1)
            EXPECT_LE(ink.left, 3);
        else if (row.inkCentreX == -2)
            EXPECT_GE(ink.right, 117);
        else
            EXPECT_NEAR((ink.left + ink.right) / 2.0, row.inkCentreX, 2.0);
    }

    // The shadow: white exactly where the text's ink moved one pixel right and down does not cover.
    TestControl plain(120, 24, QNS_BLACK_BACKGRND);
    plain.text = "Mixer";
    const Image32 text = DrawLabel(drawer, plain);
    TestControl raised(120, 24, QNS_BLACK_BACKGRND | QNS_3DTEXT);
    raised.text = "Mixer";
    // The recorder still holds the offers of the earlier drawings, and the counts below are for
    // the next one alone.
    offers.offers.clear();
    const Image32 shadowed = DrawLabel(drawer, raised);
    int white = 0;
    // Both loops begin at 1 because each pixel is compared with its neighbour one to the left and
    // one up.
    for (int y = 1; y < 24; ++y)
        for (int x = 1; x < 120; ++x)
        {
            const bool ink = text.rgb(x, y) == FromColorRef(kRed);
            const bool below = text.rgb(x - 1, y - 1) == FromColorRef(kRed);
            // Text ink wins over the shadow, the shadow over the black ground. This also shows
            // that the text is drawn after the shadow, since otherwise white would cover some of
            // the red.
            ASSERT_EQ(shadowed.rgb(x, y), ink     ? FromColorRef(kRed)
                                          : below ? FromColorRef(kWhite)
                                                  : 0u)
                << "at " << x << ", " << y;
            white += !ink && below;
        }
    // The comparison above would also hold for two empty pictures; this makes sure that some
    // shadow was really seen.
    EXPECT_GT(white, 0);
    // The shadow is offered first, in white, one pixel right of and below the text.
    ASSERT_EQ(offers.offers.size(), 2u);
    EXPECT_EQ(offers.offers[0].color, Color(kWhite));
    EXPECT_EQ(offers.offers[1].color, Color(kRed));
    EXPECT_EQ(CRect(offers.offers[0].givenRect), CRect(offers.offers[1].givenRect) + CPoint(1, 1));
    EXPECT_EQ(offers.offers[0].format, offers.offers[1].format);
}

// A format set on the drawer replaces the one that would follow from the flags: multi-line and
// path text together change nothing in it. Scrolling text is the exception and is offered with
// format 0 although the drawer's format is still set.
TEST_F(Drawer, ExplicitFormatWinsUnlessTheTextScrolls)
{
    drawer.TextFormat = DT_RIGHT | DT_SINGLELINE | DT_BOTTOM;
    TestControl wrapped(120, 40, QNS_MULTILINE | QNS_DRAW_PATH_TEXT);
    wrapped.text = "Gain";
    DrawLabel(drawer, wrapped);
    ASSERT_EQ(offers.offers.size(), 1u);
    EXPECT_EQ(offers.offers[0].format, UINT(DT_RIGHT | DT_SINGLELINE | DT_BOTTOM));
    EXPECT_EQ(offers.offers[0].textFormat, UINT(DT_RIGHT | DT_SINGLELINE | DT_BOTTOM));

    offers.offers.clear();
    TestControl scrolling(120, 40, QNS_SCROLL_STRING);
    scrolling.text = "Gain";
    DrawLabel(drawer, scrolling);
    ASSERT_EQ(offers.offers.size(), 1u);
    EXPECT_EQ(offers.offers[0].format, 0u);
}

// Checks both the format that follows from the flags and the pixels it leads to. The pixels are
// compared with a plain DrawText into a second picture, so the expected result does not depend on
// the fonts of the machine.
TEST_F(Drawer, PathMultiLineAndTruncatedTextsLandAsDrawTextPutsThem)
{
    const LOGFONTA font = SharpFont(-13);
    drawer.DefaultFont = FontPtr(font);
    struct Row
    {
        const char* name;
        unsigned int flags;
        // Matters for the last row only: with QNS_GETTEXT the alignment is derived from the item's
        // own style, so SS_RIGHT and SS_CENTERIMAGE turn up as right-aligned, single-line and
        // vertically centred.
        unsigned int style;
        const char* text;
        // The DrawText format. The path rows share DT_PATH_ELLIPSIS, DT_SINGLELINE and DT_VCENTER
        // and differ in the alignment bits 0, 1 and 2. The multi-line ones are built on
        // DT_WORDBREAK and DT_EXPANDTABS, and QNS_NO_PREFIX adds DT_NOPREFIX, 0x800.
        UINT format;
    };
    const char* path = "C:\\Mixes\\Sessions\\Late night\\vocals.wav";
    // The ampersand makes the prefix flag visible: with prefixes on, it is swallowed and the l
    // after it is underlined; with them off, it is drawn as a character.
    const char* words = "Pan &law for the left and right outputs";
    const Row rows[] = {
        {"path left", QNS_DRAW_PATH_TEXT | QNS_TEXTALIGN_LEFT, 0, path, 0x4024},
        {"path centre", QNS_DRAW_PATH_TEXT, 0, path, 0x4025},
        {"path right", QNS_DRAW_PATH_TEXT | QNS_TEXTALIGN_RIGHT, 0, path, 0x4026},
        {"multi-line", QNS_MULTILINE, 0, words, 0x51},
        {"multi-line without prefix", QNS_MULTILINE | QNS_NO_PREFIX, 0, words, 0x851},
        {"multi-line from an item", QNS_MULTILINE | QNS_GETTEXT | QNS_NO_PREFIX, SS_RIGHT | SS_CENTERIMAGE, words,
         0x850 | DT_RIGHT | DT_SINGLELINE | DT_VCENTER},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TestControl control(110, 50, row.flags | QNS_USER_BACKGRND);
        control.Style = row.style;
        control.text = row.text;
        offers.offers.clear();
        const Image32 image = DrawLabel(drawer, control);
        ASSERT_EQ(offers.offers.size(), 1u);
        EXPECT_EQ(offers.offers[0].format, row.format);

        // The same text drawn by hand into the same rectangle with the same font and format.
        qntest::TestDib reference(110, 50, 0x00FFFFFF);
        HFONT made = ::CreateFontIndirectA(&font);
        // The old font is kept to be selected again at the end, because a font must not be deleted
        // while it is selected into a device context.
        HGDIOBJ old = ::SelectObject(reference.dc(), made);
        ::SetBkMode(reference.dc(), TRANSPARENT);
        ::SetTextColor(reference.dc(), kRed);
        RECT area = {0, 0, 110, 50};
        ::DrawTextA(reference.dc(), row.text, -1, &area, row.format);
        ::SelectObject(reference.dc(), old);
        ::DeleteObject(made);
        EXPECT_TRUE(qntest::ImagesMatch(image, reference.Read(), std::string("label-") + row.name));
    }

    // Truncation: the offered text ends in "..." and is narrower than the label.
    TestControl narrow(60, 20, QNS_TRUNCATE_STRING);
    narrow.text = "Reverb send level";
    offers.offers.clear();
    DrawLabel(drawer, narrow);
    ASSERT_EQ(offers.offers.size(), 1u);
    const std::string shown = offers.offers[0].text;
    // More than the three dots, so at least one character of the text itself is left.
    ASSERT_GT(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    EXPECT_LT(Measure(font, shown.c_str()).cx, 60);
    // The offered text keeps its size minus 3 characters; size minus 2 is one more. With the dots
    // added, that longer version has to reach the label's 60 pixels, which proves that the cut is
    // not earlier than needed.
    EXPECT_GE(Measure(font, (narrow.text.Left(static_cast<int>(shown.size()) - 2) + "...").GetString()).cx, 60)
        << "one more character would not have fitted";

    // More than 2047 characters are cut to 2047.
    TestControl longText(60, 20);
    longText.text = CString('x', 3000);
    offers.offers.clear();
    DrawLabel(drawer, longText);
    ASSERT_EQ(offers.offers.size(), 1u);
    EXPECT_EQ(offers.offers[0].text.size(), 2047u);
}

// Draws the same text in each state and checks colour, width and the font that was really made.
// Sizes and colours differ from state to state, so one left over from the row before would show.
TEST_F(Drawer, EachStateDrawsWithItsFontAndColour)
{
    drawer.DefaultFont = FontPtr(SharpFont(-12));
    drawer.ActiveFont = FontPtr(SharpFont(-24, FW_BOLD));
    drawer.DisabledFont = FontPtr(SharpFont(-16));
    drawer.ActiveTextColor = Color(kGreen);
    drawer.DisabledTextColor = Color(kBlue);
    struct Row
    {
        const char* name;
        unsigned int state;
        bool disabled;
        COLORREF color;
        int height;
    };
    // The last row repeats the first after the other states, to show that the drawer finds its way
    // back to the normal look.
    const Row rows[] = {
        {"normal", QNSTATE_ENABLED, false, kRed, -12},
        {"active", QNSTATE_ENABLED | QNSTATE_ACTIVE, false, kGreen, -24},
        {"disabled", 0, true, kBlue, -16},
        {"normal again", QNSTATE_ENABLED, false, kRed, -12},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TestControl control(120, 40, QNS_USER_BACKGRND);
        control.State = row.state;
        control.text = "Level";
        const Image32 image = DrawLabel(drawer, control, row.disabled);
        const CRect ink = BoundsOf(image, row.color);
        EXPECT_FALSE(ink.IsRectEmpty());
        for (COLORREF other : {kRed, kGreen, kBlue})
        {
            if (other != row.color)
            {
                EXPECT_EQ(CountColor(image, other), 0);
            }
        }
        // The ink is as wide as the state's font makes the text, but for the glyphs' side bearings.
        const SIZE extent = Measure(SharpFont(row.height, row.height == -24 ? FW_BOLD : FW_NORMAL), "Level");
        EXPECT_LE(ink.Width(), extent.cx);
        EXPECT_GE(ink.Width(), extent.cx - 6);
        // Reads the description back from the GDI font itself, so it is the font in use that is
        // checked and not the setting.
        LOGFONTA made = {};
        ::GetObjectA(drawer.Font.Get()->GetSafeHandle(), sizeof(made), &made);
        EXPECT_EQ(made.lfHeight, row.height);
    }

    // A state without a description keeps the look it was last drawn in.
    CQN_StaticGUIBase bare;
    bare.DefaultFont = FontPtr(SharpFont(-12));
    bare.TextColor = Color(kRed);
    bare.DisabledTextColor = Color(kBlue);
    bare.BackgroundColor = Color(kWhite);
    TestControl control(120, 40, QNS_USER_BACKGRND);
    control.text = "Level";
    DrawLabel(bare, control);
    const HGDIOBJ normalFont = bare.Font.Get()->GetSafeHandle();
    // Only the normal font was given, although a disabled colour is set. The colour follows the
    // font: without a disabled description the text stays red and even the font handle stays the
    // same.
    const Image32 disabled = DrawLabel(bare, control, true);
    EXPECT_GT(CountColor(disabled, kRed), 0);
    EXPECT_EQ(CountColor(disabled, kBlue), 0);
    EXPECT_EQ(bare.Font.Get()->GetSafeHandle(), normalFont);

    // Without any font the text is drawn with the DC's font, in the normal colour.
    CQN_StaticGUIBase fontless;
    fontless.TextColor = Color(kRed);
    const Image32 plain = DrawLabel(fontless, control);
    EXPECT_TRUE(fontless.Font.Get().IsNull());
    EXPECT_GT(CountColor(plain, kRed), 0);
}

// Looks at the device context at the moment the text is offered and again after the drawing. The
// context is driven by hand, because the graphics mode has to be read before EndDrawing.
TEST_F(Drawer, TurnsTextOnlyWhileTheRotationIsSet)
{
    TestControl control(120, 120, QNS_USER_BACKGRND);
    control.text = "Turned";
    drawer.TextRotation = 45;
    qntest::TestDib target(120, 120);
    CQNControlRC rc;
    rc.Size = CQNSize<int>(120, 120);
    rc.BeginDrawing(CDC::FromHandle(target.dc()));
    drawer.DrawStandard(&rc, &control);
    ASSERT_EQ(offers.offers.size(), 1u);
    // The setting is in degrees, while a LOGFONT counts tenths of a degree: 45 becomes 450.
    EXPECT_EQ(offers.offers[0].font.lfEscapement, 450);
    EXPECT_EQ(offers.offers[0].font.lfOrientation, 450);
    EXPECT_EQ(offers.offers[0].graphicsMode, GM_ADVANCED);
    EXPECT_EQ(::GetGraphicsMode(rc.GetDC()->GetSafeHdc()), GM_COMPATIBLE) << "only while the text is drawn";
    rc.EndDrawing();
    // The turned font must be made from a copy. If the angle were written into the description,
    // the text would stay turned after the rotation goes back to 0.
    EXPECT_EQ(drawer.DefaultFont.Get()->lfEscapement, 0) << "the description stays as set";

    drawer.TextRotation = 0;
    offers.offers.clear();
    DrawLabel(drawer, control);
    ASSERT_EQ(offers.offers.size(), 1u);
    EXPECT_EQ(offers.offers[0].font.lfEscapement, 0);
    EXPECT_EQ(offers.offers[0].graphicsMode, GM_COMPATIBLE);
}

TEST_F(Drawer, AlphaTextLeavesAlphaWhereItsInkIs)
{
    // A fully transparent premultiplied picture: the context carries alpha, and only the text adds it.
    SmartPointer<CQN_DIB> glass(new CQN_DIB());
    MakePremultiplied(*glass, 80, 24, RGB(0, 0, 0), 0);
    drawer.BackgroundDIB = glass;
    drawer.DefaultFont = FontPtr(SharpFont(-16, FW_BOLD));
    TestControl control(80, 24);
    control.text = "ALPHA";
    CQNControlRC rc;
    rc.Size = CQNSize<int>(80, 24);
    // The target only gives BeginDrawing a device context. The result is read from the back
    // buffer, so one pixel is enough.
    qntest::TestDib reference(1, 1);
    rc.BeginDrawing(CDC::FromHandle(reference.dc()));
    drawer.DrawStandard(&rc, &control);
    rc.EndDrawing();
    ASSERT_EQ(offers.offers.size(), 1u);
    EXPECT_EQ(offers.offers[0].alphaMode, 1);
    EXPECT_TRUE(rc.IsAlphaChannelUsed());

    DIBSECTION section = {};
    // The DIBSECTION gives access to the back buffer's memory, which is needed because the alpha
    // byte does not show in a copy on an ordinary target.
    ASSERT_TRUE(::GetObjectA(rc.GetBackBuffer()->GetSafeHandle(), sizeof(section), &section));
    ::GdiFlush();
    // GDI may still hold drawing calls in its batch. The flush above has to come before the first
    // read through this pointer, or the pixels could be out of date.
    const auto* px = static_cast<const uint32_t*>(section.dsBm.bmBits);
    int opaque = 0, clear = 0;
    // The top byte of each pixel is its alpha. The picture started with 0 everywhere, so any other
    // value comes from the text.
    for (int i = 0; i < 80 * 24; ++i)
        (px[i] >> 24) != 0 ? ++opaque : ++clear;
    EXPECT_GT(opaque, 20) << "the ink carries alpha";
    EXPECT_GT(clear, 80 * 24 / 2) << "around the ink the picture's alpha stays";
    // In premultiplied pixels no colour part may exceed the alpha. Red is compared because the
    // text is red on a ground whose colour parts are 0.
    for (int i = 0; i < 80 * 24; ++i)
        ASSERT_LE((px[i] >> 16) & 0xFF, px[i] >> 24) << "premultiplied at " << i;
}

TEST_F(Drawer, DrawsMarkupAndFollowsItsChanges)
{
    TestControl control(160, 30, QNS_FLG_MARKUPTEXTFORMAT | QNS_USER_BACKGRND);
    drawer.DefaultFont = FontPtr(SharpFont(-14));
    control.text = "Go";
    const CRect shortInk = qntest::InkBounds(DrawLabel(drawer, control), 0x00FFFFFF);
    EXPECT_FALSE(shortInk.IsRectEmpty());
    control.text = "Go <bold>further</bold>";
    // The text was changed on the control, so the drawer is told explicitly that its last drawing
    // no longer holds.
    drawer.InvalidateVisualRepresentation(&control);
    const CRect longInk = qntest::InkBounds(DrawLabel(drawer, control), 0x00FFFFFF);
    // The margin of 20 pixels is far more than a change of rendering could cause, so the added
    // word must really be there.
    EXPECT_GT(longInk.Width(), shortInk.Width() + 20);
    EXPECT_TRUE(offers.offers.empty()) << "markup is not offered as plain text";
}

// The shadow and the text are offered separately, and taking one must not remove the other. The
// answers tell them apart by colour: the shadow is white, with green at 255, and the text is red,
// with green at 0.
TEST_F(Drawer, AListenerTakesOneOutputOnly)
{
    TestControl control(120, 24, QNS_BLACK_BACKGRND | QNS_3DTEXT);
    control.text = "Solo";
    // Takes the shadow: the text stays.
    offers.answer = [](const SDrawTextInfo& info) { return info.color->r == 255 && info.color->g == 255; };
    Image32 image = DrawLabel(drawer, control);
    EXPECT_GT(CountColor(image, kRed), 0);
    EXPECT_EQ(CountColor(image, kWhite), 0);
    // Takes the text: the shadow stays.
    offers.answer = [](const SDrawTextInfo& info) { return info.color->g != 255; };
    // Neither the text nor any setting of the drawer has changed, only the listener's answer, so
    // the drawing has to be declared out of date by hand.
    drawer.InvalidateVisualRepresentation(&control);
    image = DrawLabel(drawer, control);
    EXPECT_EQ(CountColor(image, kRed), 0);
    EXPECT_GT(CountColor(image, kWhite), 0);
}

// A valid drawing in the buffer is shown again without new text output, but listeners still hear
// of each paint. Setting a colour ends the validity.
TEST_F(Drawer, BufferedValidDrawingIsKeptButThePaintIsAlwaysTold)
{
    TestControl control(60, 20);
    control.text = "Mute";
    qntest::TestDib target(60, 20);
    // One context serves all three paints, so the buffer filled by the first is still there for
    // the others.
    CQNControlRC rc;
    rc.Size = CQNSize<int>(60, 20);
    for (int paint = 0; paint < 3; ++paint)
    {
        rc.BeginDrawing(CDC::FromHandle(target.dc()));
        drawer.DrawStandard(&rc, &control);
        rc.EndDrawing();
    }
    EXPECT_EQ(offers.offers.size(), 1u) << "drawn once";
    EXPECT_EQ(offers.paints, 3) << "told at every paint";
    EXPECT_TRUE(drawer.getIsVisualRepresentationValid());
    drawer.TextColor = Color(kBlue);
    EXPECT_FALSE(drawer.getIsVisualRepresentationValid());

    // Drawn straight into the target, it draws every time.
    offers.offers.clear();
    DrawLabel(drawer, control, false, 0, false);
    DrawLabel(drawer, control, false, 0, false);
    EXPECT_EQ(offers.offers.size(), 2u);
}

TEST_F(Drawer, MinimumExtentAddsOffsetsAndHonoursTheLimits)
{
    const LOGFONTA font = SharpFont(-14);
    drawer.DefaultFont = FontPtr(font);
    // Only lends its device context for measuring; nothing is drawn, so its size does not matter.
    qntest::TestDib dib(4, 4);
    CDC* dc = CDC::FromHandle(dib.dc());
    TestControl control(10, 10);
    control.text = "Frequency";
    const SIZE measured = Measure(font, "Frequency");

    EXPECT_EQ(drawer.GetCurrentMinExtend(dc, &control), CSize(measured));
    drawer.TextOffset = CQNRect<int>(2, 3, 4, 5);
    // Left and right add 2 + 4 = 6 to the width, top and bottom 3 + 5 = 8 to the height.
    EXPECT_EQ(drawer.GetCurrentMinExtend(dc, &control), CSize(measured.cx + 6, measured.cy + 8));
    drawer.MaxTextExtent = CQNSize<int>(10, 0);
    // The limit applies to the text before the offsets are added: 10 + 6 = 16. The 0 leaves the
    // height without a limit.
    EXPECT_EQ(drawer.GetCurrentMinExtend(dc, &control), CSize(16, measured.cy + 8));
    drawer.MaxTextExtent = CQNSize<int>(10, 5);
    EXPECT_EQ(drawer.GetCurrentMinExtend(dc, &control), CSize(16, 13));
    drawer.MinTextExtent = CQNSize<int>(200, 30);
    // The minimum wins over the smaller maximum of 10 x 5, and the offsets come on top: 200 + 6
    // and 30 + 8.
    EXPECT_EQ(drawer.GetCurrentMinExtend(dc, &control), CSize(206, 38));

    // Multi-line: the longest line, or the longest word when that is wider than the limit, then the
    // wrapped height at that width.
    drawer.TextOffset = CQNRect<int>();
    // Minimum and maximum go back to zero, that is to no limits, so the numbers below come from
    // the text alone.
    drawer.MinTextExtent = CQNSize<int>();
    drawer.MaxTextExtent = CQNSize<int>();
    TestControl lines(10, 10, QNS_MULTILINE);
    lines.text = "Low shelf\nHigh shelf and bell";
    const SIZE longest = Measure(font, "High shelf and bell");
    CSize extent = drawer.GetCurrentMinExtend(dc, &lines);
    EXPECT_EQ(extent.cx, longest.cx);
    EXPECT_EQ(extent.cy, 2 * measured.cy);
    // Narrower than any of the words, so the text breaks after each one. The two lines have 2 + 4
    // = 6 words, hence six lines, and the width cannot go below the widest word.
    drawer.MaxTextExtent = CQNSize<int>(5, 0);
    extent = drawer.GetCurrentMinExtend(dc, &lines);
    EXPECT_EQ(extent.cx, Measure(font, "shelf").cx) << "the longest word";
    EXPECT_EQ(extent.cy, 6 * measured.cy) << "one word a line";

    // Without a device context or a control there is nothing to measure, and the result is an
    // empty size in place of a failure.
    EXPECT_EQ(drawer.GetCurrentMinExtend(nullptr, &control), CSize(0, 0));
    EXPECT_EQ(drawer.GetCurrentMinExtend(dc, nullptr), CSize(0, 0));
}

// The drawer shares its picture with others through a counted pointer. Replacing the picture may
// only drop the drawer's own reference and must not empty the object, which another holder may
// still be using.
TEST_F(Drawer, ReplacingThePictureLeavesOtherHoldersTheirPixels)
{
    SmartPointer<CQN_DIB> first(new CQN_DIB());
    MakeSheet(*first, 4, 4, kRed);
    drawer.BackgroundDIB = first;
    drawer.BackgroundDIB = SmartPointer<CQN_DIB>(new CQN_DIB());
    EXPECT_FALSE(first->IsEmpty());
    EXPECT_EQ(first->GetColorFromPoint(CPoint(1, 1)), kRed);
    // Just the local pointer is left, so the drawer has really let go of the first picture.
    EXPECT_EQ(first.GetRefCount(), 1);
}
