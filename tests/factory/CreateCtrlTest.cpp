// The control factory with its built-in default style: the default pictures drawn in code, the
// default button on read-back pixels, every numbered style's record, style files and their
// sections, positions from the style file, the factory flags, who owns what, and a thousand
// creation cycles.
#include <windows.h>

#include <afxwin.h>

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>

#include "QNBInitProperties.h"
#include "QNCBInitProperties.h"
#include "QNFInitProperties.h"
#include "QNGUIUtils.h"
#include "QNPMInitProperties.h"
#include "QN_ComboBox.h"
#include "QN_CreateCtrl.h"
#include "QN_DIBList.h"
#include "QN_Fader.h"
#include "QN_PeakMeterCtrl.h"
#include "QN_Static.h"
#include "QN_UniButton.h"
#include "QN_UniButtonGUIBase.h"
#include "QnDefaultStylePictures.h"
#include "QnModalAnswer.h"
#include "QnTestCapture.h"
#include "QnTestHeap.h"
#include "QnTestLeaks.h"
#include "QnTestPaths.h"
#include "QnTestWindow.h"
#include "SkinTestSupport.h"

namespace
{
using qnstyle::EDefaultStyleState;

// The factory with its style and its protected parts in reach of the tests.
class TestFactory : public CQN_CreateCtrl
{
  public:
    using CQN_CreateCtrl::GetImage;
    using CQN_CreateCtrl::m_crButtonDefaultTextcolor;
    using CQN_CreateCtrl::m_rcButtonDefaultPlacement;
    using CQN_CreateCtrl::m_rcKnobDefaultPlacement;
};

// The folder with the three default pictures, written once for the whole program.
const std::string& StyleFolder()
{
    // The lambda runs on the first call only, and later calls answer the same path. A failed write
    // is therefore reported once, in whichever test asks for the folder first.
    static const std::string folder = [] {
        std::string f = qntest::FreshOutputFolder("style") + "\\";
        EXPECT_TRUE(qnstyle::WriteDefaultStylePictures(f));
        return f;
    }();
    return folder;
}

void WriteText(const std::string& path, const std::string& text)
{
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // factory reads it. Binary mode keeps the \r\n of the text as given.
    std::ofstream(path, std::ios::binary) << text;
}

// A visible skinned dialog, and a factory opened on it.
struct Fixture
{
    // Declared before the factory, so the factory is destroyed first, while the dialog it was
    // opened on still exists.
    skintest::TestDialog dialog;
    TestFactory factory;

    // The defaults give no flags, no style file and the shared picture folder. A test with a style
    // file passes a folder of its own, which then has to hold the pictures as well.
    explicit Fixture(unsigned long flags = 0, const char* ini = "", const char* folder = nullptr)
    {
        EXPECT_TRUE(dialog.Open(CRect(40, 40, 440, 340)));
        // Init answers 1 on success. The result is kept and not checked here, because one test
        // needs it to fail. The name "StyleDialog" is also the section that the style files below
        // use for this dialog.
        opened = factory.Init("StyleDialog", &dialog, flags, ini, folder ? folder : StyleFolder().c_str(), "", "", "",
                              "") == 1;
    }
    bool opened = false;
};

// Reads one pixel of a drawn picture as a COLORREF. The coordinates are not checked, so they have
// to lie inside the picture.
COLORREF Pixel(const std::vector<BYTE>& picture, int x, int y)
{
    // Rows follow each other from the top without padding, three bytes a pixel in the order blue,
    // green, red. Pixel (1, 0) therefore starts at byte 3, and its red is byte 5.
    const BYTE* p = &picture[(size_t(y) * qnstyle::kDefaultStyleWidth + size_t(x)) * 3];
    return RGB(p[2], p[1], p[0]);
}

TEST(DefaultStylePictures, EveryPlacementIsDrawnAndTheStatesDiffer)
{
    const auto standard = qnstyle::DrawDefaultStylePicture(EDefaultStyleState::Standard);
    const auto pressed = qnstyle::DrawDefaultStylePicture(EDefaultStyleState::Pressed);
    const auto disabled = qnstyle::DrawDefaultStylePicture(EDefaultStyleState::Disabled);
    // Stops the test on a wrong size, since Pixel would otherwise index past the end of the
    // vector.
    ASSERT_EQ(standard.size(), size_t(qnstyle::kDefaultStyleWidth) * qnstyle::kDefaultStyleHeight * 3);

    // A sample of the sheet's placements, from the top to the foot of the picture: each holds more
    // than the background colour.
    const RECT placements[] = {{50, 0, 100, 25},   {56, 86, 100, 107}, {0, 156, 40, 326}, {43, 265, 76, 298},
                               {18, 327, 36, 364}, {0, 421, 100, 471}, {0, 628, 33, 648}, {3, 653, 42, 820},
                               {44, 782, 75, 795}, {50, 64, 100, 85},  {60, 679, 70, 729}};
    // Right and bottom are exclusive, as usual for a RECT. The search ends at the first pixel that
    // differs from the background, so it proves that something is drawn there, not that the
    // drawing is right.
    for (const RECT& r : placements)
    {
        bool drawn = false;
        for (int y = r.top; y < r.bottom && !drawn; ++y)
            for (int x = r.left; x < r.right && !drawn; ++x)
                drawn = Pixel(standard, x, y) != qnstyle::kDefaultStyleBackground;
        EXPECT_TRUE(drawn) << r.left << "," << r.top;
    }
    // The pressed face and the lit meter differ from the standard picture; the disabled one is
    // greyed where something is drawn and keeps the background.
    EXPECT_NE(Pixel(standard, 75, 12), Pixel(pressed, 75, 12));
    // The point (5, 654) lies in the meter's placement, (3, 653, 42, 820), while (75, 12) is in
    // the middle of the button placement (50, 0, 100, 25).
    EXPECT_NE(Pixel(standard, 5, 654), Pixel(pressed, 5, 654));
    EXPECT_NE(Pixel(standard, 75, 12), Pixel(disabled, 75, 12));
    EXPECT_EQ(Pixel(disabled, 99, 829), qnstyle::kDefaultStyleBackground);

    // The files read back as the pictures drawn.
    qntest::Image32 file;
    // One of the three files stands for all: the pressed picture is loaded from disk and compared
    // with the one drawn in memory, first by size and then at one pixel of the button face.
    ASSERT_TRUE(qntest::LoadBmp(StyleFolder() + qnstyle::DefaultStylePictureName(EDefaultStyleState::Pressed), file));
    ASSERT_EQ(file.width, qnstyle::kDefaultStyleWidth);
    ASSERT_EQ(file.height, qnstyle::kDefaultStyleHeight);
    // Image32 packs a colour with red in the high byte, while a COLORREF has red in the low one,
    // so the channels are moved one by one before the comparison.
    EXPECT_EQ(file.rgb(75, 12), uint32_t(GetRValue(Pixel(pressed, 75, 12))) << 16 |
                                    uint32_t(GetGValue(Pixel(pressed, 75, 12))) << 8 |
                                    GetBValue(Pixel(pressed, 75, 12)));
}

TEST(CreateCtrl, DefaultButtonIsCutFromTheDefaultPictureWithTheDefaultLook)
{
    Fixture f;
    ASSERT_TRUE(f.opened);
    // This step is what gives the dialog its background colour, which the next line reads back.
    ASSERT_EQ(f.factory.InitDefDialog(&f.dialog, 0), 1);
    EXPECT_EQ(f.dialog.GetBkgndBrsh(), RGB(222, 225, 230));

    CQN_UniButton* button = f.factory.CreateDefButton("ok", nullptr, 1001, 2, 0, 0, QNB_OPT_CREATE, nullptr);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(::IsWindow(button->GetSafeHwnd()));
    EXPECT_EQ(::GetDlgItem(f.dialog.GetSafeHwnd(), 1001), button->GetSafeHwnd());
    // Exactly the size of the placement of style 2, (50, 0, 100, 25), so no part of the picture
    // has to be stretched and each pixel can be compared with the sheet.
    button->SetWindowPos(nullptr, 10, 10, 50, 25, SWP_NOZORDER | SWP_NOACTIVATE);

    // At the placement's own size the nine-grid gives back the cut-out pixel for pixel.
    const qntest::Image32 shown = qntest::RenderClient(button->GetSafeHwnd(), 0x123456);
    const auto sheet = qnstyle::DrawDefaultStylePicture(EDefaultStyleState::Standard);
    ASSERT_EQ(shown.width, 50);
    ASSERT_EQ(shown.height, 25);
    int wrong = 0;
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 50; ++x)
        {
            // The cut-out starts at column 50 and row 0 of the sheet, so button pixel (0, 0) is
            // compared with sheet pixel (50, 0).
            const COLORREF c = Pixel(sheet, 50 + x, y);
            const uint32_t expected = uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
            // Counts the differing pixels, so that a broken picture gives one failure with a
            // number and not up to 1250 separate ones.
            wrong += shown.rgb(x, y) != expected;
        }
    EXPECT_EQ(wrong, 0);

    LOGFONTA font = {};
    button->GetFont(&font, 1);
    EXPECT_STREQ(font.lfFaceName, "Arial");
    EXPECT_EQ(font.lfHeight, 14);
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_EQ(button->GetColor(1), RGB(125, 138, 152));
    EXPECT_EQ(button->GetColor(4), RGB(192, 192, 192));
    const auto options = button->GetDrawer()->GenericOptions.Get();
    ASSERT_TRUE(options);
    // The same nine-grid offset that the table of the next test lists for style 2, here read from
    // the finished button and not from the record.
    EXPECT_EQ(CRect(options->borders), CRect(15, 0, 10, 0));
    EXPECT_EQ(button->GetDrawer()->GetPlacement(0), CRect(50, 0, 100, 25));
    EXPECT_NE(button->GetButtonFlags(0) & QNB_GENERIC_GRAPHICS, 0u);
}

// Expected values of each button style's record, as the built-in sheet gives them.
struct ButtonStyleRow
{
    // The number given to DefButtonType, and the trace that names the row in a failure.
    unsigned style;
    RECT placement;
    // Compared as a whole, and also used below to choose which groups of fields are checked: a
    // group whose option is not set holds nothing the row could state.
    DWORD options;
    DWORD flags;
    RECT offset;
    COLORREF colors[5]; // standard, pressed, mouse-over, highlighted, disabled
    RECT textOffset;
    COLORREF focus;
};

TEST(CreateCtrl, NumberedButtonStylesFillTheirRecords)
{
    // Short names for the option bits the rows combine. F joins two of them, because in these
    // styles a font and text colours come together.
    constexpr DWORD I = QNB_OPT_INIT, F = QNB_OPT_SETFONT | QNB_OPT_TEXTCOLOR, G = QNB_OPT_PREGENERIC,
                    T = QNB_OPT_TEXTOFFSET, B = QNB_OPT_BORDERSTYLE;
    constexpr DWORD gg = QNB_GENERIC_GRAPHICS, mark = gg | QNB_TEXT_LEFT | QNB_STATUS;
    // Three colour sets, each with a standard, a pressed and a disabled text colour. The first
    // serves styles 1 and 9, the second styles 2 to 4, 6, 7, 10 and 12 to 14, the third styles 5,
    // 8 and 11.
    const COLORREF st = RGB(196, 210, 223), sd = RGB(255, 255, 255), sx = RGB(80, 96, 124);
    const COLORREF dt = RGB(125, 138, 152), dd = RGB(255, 255, 255), dx = RGB(192, 192, 192);
    const COLORREF gt = RGB(166, 185, 218), gd = RGB(166, 185, 218), gx = RGB(80, 96, 124);
    // The border colours that go with the three sets, in the same order. Styles 15 and 16 have no
    // text colours but still take the second border colour.
    const COLORREF sf = RGB(239, 239, 243), df = RGB(103, 116, 134), gf = RGB(239, 239, 243);
    // The offset bm is the nine-grid of styles 1 to 5. Styles 6 to 11 use cm twice, as nine-grid
    // and as text offset, which keeps the text clear of the 19 pixels on the left.
    const RECT bm = {15, 0, 10, 0}, cm = {19, 0, 0, 0}, none = {0, 0, 0, 0};
    const ButtonStyleRow rows[] = {
        {1, {0, 0, 50, 25}, I | F | G | B, gg, bm, {st, sd, st, st, sx}, none, sf},
        {2, {50, 0, 100, 25}, I | F | G | B, gg, bm, {dt, dd, dt, dt, dx}, none, df},
        {3, {0, 25, 50, 45}, I | F | G | B, gg, bm, {dt, dd, dt, dt, dx}, none, df},
        {4, {50, 25, 100, 45}, I | F | G | B, gg, bm, {dt, dd, dt, dt, dx}, none, df},
        {5, {0, 45, 100, 64}, I | F | G | B, gg, bm, {gt, gd, gt, gt, gx}, none, gf},
        {6, {56, 86, 100, 107}, I | F | G | T | B, mark, cm, {dt, dt, dt, dt, dx}, cm, df},
        {7, {6, 86, 50, 107}, I | F | G | T | B, mark, cm, {dt, dt, dt, dt, dx}, cm, df},
        {8, {56, 111, 100, 132}, I | F | G | T | B, mark, cm, {gt, gt, gt, gt, gx}, cm, gf},
        {9, {6, 111, 50, 132}, I | F | G | T | B, mark, cm, {st, st, st, st, sx}, cm, sf},
        {10, {4, 136, 50, 156}, I | F | G | T | B, mark, cm, {dt, dt, dt, dt, dx}, cm, df},
        {11, {54, 136, 100, 156}, I | F | G | T | B, mark, cm, {gt, gt, gt, gt, gx}, cm, gf},
        {12, {0, 628, 33, 648}, I | F | B, QNB_STATUS, none, {dt, dd, dt, dt, dx}, none, df},
        {13, {33, 628, 63, 648}, I | F | B, QNB_STATUS, none, {dt, dd, dt, dt, dx}, none, df},
        {14, {63, 628, 93, 648}, I | F | B, QNB_STATUS, none, {dt, dd, dt, dt, dx}, none, df},
        {15, {41, 304, 67, 324}, I | B, QNB_GETTEXT | QNB_BITMAP_SIZE, none, {}, none, df},
        {16, {69, 304, 95, 324}, I | B, QNB_GETTEXT | QNB_BITMAP_SIZE, none, {}, none, df},
        {17,
         {44, 651, 60, 665},
         I,
         QNB_GETTEXT | QNB_NO_FOCUSFRAME | QNB_PRESS_BUTTON | QNB_BITMAP_SIZE,
         none,
         {},
         none,
         0},
        {18,
         {78, 651, 94, 665},
         I,
         QNB_GETTEXT | QNB_NO_FOCUSFRAME | QNB_PRESS_BUTTON | QNB_BITMAP_SIZE,
         none,
         {},
         none,
         0},
    };
    // No Init is called: the numbered styles come from the values built into the factory, so
    // neither a dialog nor a style file is needed.
    TestFactory factory;
    for (const ButtonStyleRow& row : rows)
    {
        SCOPED_TRACE(row.style);
        // A new record for each row, since DefButtonType works on the flags it finds: a record
        // used again would have QNB_GETTEXT switched off by the second style that toggles it.
        tagsQNBInitProperties r;
        ASSERT_EQ(factory.DefButtonType(row.style, &r), 1);
        EXPECT_EQ(CRect(r.placement), CRect(row.placement));
        EXPECT_EQ(r.options, row.options);
        EXPECT_EQ(r.flags, row.flags);
        // The record has to carry the factory's own pictures, one for each state, whatever
        // GetImage answers for a factory that was not opened.
        EXPECT_EQ(r.standardDIB, factory.GetImage(CQN_CreateCtrlBase::ImageControlDefault));
        EXPECT_EQ(r.pressedDIB, factory.GetImage(CQN_CreateCtrlBase::ImageControlPressed));
        EXPECT_EQ(r.disabledDIB, factory.GetImage(CQN_CreateCtrlBase::ImageControlDisabled));
        if (row.options & G)
        {
            EXPECT_EQ(CRect(r.genericOffset), CRect(row.offset));
        }
        if (row.options & F)
        {
            // Put in the order of the row's colours: the hilite colour is the row's mouse-over
            // entry, and the pressed hilite colour its highlighted one.
            const COLORREF got[5] = {r.textColor, r.pressedTextColor, r.hiliteTextColor, r.pressedHiliteTextColor,
                                     r.disabledTextColor};
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(got[i], row.colors[i]) << "colour " << i;
            EXPECT_STREQ(r.font.lfFaceName, "Arial");
            EXPECT_EQ(r.font.lfWeight, 700);
        }
        if (row.options & T)
        {
            EXPECT_EQ(CRect(r.textOffset), CRect(row.textOffset));
        }
        if (row.options & B)
        {
            // Just the border colour differs between the styles that have this option; the other
            // border values are the same for styles 1 to 16.
            EXPECT_EQ(r.borderColor, row.focus);
            EXPECT_EQ(r.borderStyle, 16u);
            EXPECT_EQ(CRect(r.borderInsets), CRect(3, 3, 4, 3));
            EXPECT_EQ(r.borderLineWidth, 1);
            EXPECT_EQ(r.borderCornerSize.cx, 10);
            EXPECT_EQ(r.borderCornerSize.cy, 5);
            EXPECT_EQ(r.borderPenStyle, 0);
        }
    }
    // GETTEXT is toggled, not set: a record that has it loses it.
    tagsQNBInitProperties toggled;
    // Starts with the flag set. In the table above, style 15 met a fresh record and left the flag
    // on; here the same call has to leave it off.
    toggled.flags = QNB_GETTEXT;
    factory.DefButtonType(15, &toggled);
    EXPECT_EQ(toggled.flags & QNB_GETTEXT, 0u);
}

TEST(CreateCtrl, NumberedLabelFaderComboAndMeterStylesFillTheirRecords)
{
    TestFactory factory;
    // Styles 1 and 2 share their colours, and so do 3 and 4. Within each pair the heights differ:
    // 11 with a font of 14, or 10 with a font of 12. Style 3 alone sets QNS_USER_BACKGRND.
    struct LabelRow
    {
        unsigned style;
        int height;
        COLORREF text, background, active, disabled;
        LONG fontHeight;
        unsigned flags;
    } labels[] = {
        {1, 11, RGB(105, 115, 145), RGB(222, 225, 230), RGB(6, 13, 39), RGB(192, 192, 192), 14, 0},
        {2, 10, RGB(105, 115, 145), RGB(222, 225, 230), RGB(6, 13, 39), RGB(192, 192, 192), 12, 0},
        {3, 11, RGB(166, 185, 218), RGB(5, 7, 12), RGB(255, 255, 255), RGB(80, 96, 124), 14, QNS_USER_BACKGRND},
        {4, 10, RGB(166, 185, 218), RGB(5, 7, 12), RGB(255, 255, 255), RGB(80, 96, 124), 12, 0},
    };
    for (const LabelRow& row : labels)
    {
        SCOPED_TRACE(row.style);
        tagsQNSInitProperties r;
        ASSERT_EQ(factory.DefStaticType(row.style, &r), 1);
        // The same options for each of the four styles, compared as a whole, so an extra bit fails
        // as well as a missing one.
        EXPECT_EQ(r.options,
                  QNS_OPT_INIT | QNS_OPT_BKGCOLOR | QNS_OPT_SETFONT | QNS_OPT_ACTIVECOLOR | QNS_OPT_DISABLEDCOLOR);
        EXPECT_EQ(r.fontHeight, row.height);
        EXPECT_EQ(r.textColor, row.text);
        EXPECT_EQ(r.backgroundColor, row.background);
        EXPECT_EQ(r.activeTextColor, row.active);
        EXPECT_EQ(r.disabledTextColor, row.disabled);
        EXPECT_EQ(r.font.lfHeight, row.fontHeight);
        EXPECT_EQ(r.flags, row.flags);
    }

    // In styles 1 to 3 the three thumbs are different cut-outs. Styles 4 and 5 use one cut-out for
    // each of them and have thumb margins instead.
    struct FaderRow
    {
        unsigned style;
        DWORD flags;
        unsigned type;
        RECT border, background, thumb, defaultThumb, disabledThumb;
        bool thumbMargins;
    } faders[] = {
        {1,
         0,
         QNF_GENERIC_VERTICAL,
         {62, 10, 43, 10},
         {0, 156, 40, 326},
         {18, 327, 36, 364},
         {0, 327, 18, 364},
         {36, 327, 54, 364},
         false},
        {2,
         QNF_HORIZONTAL,
         QNF_GENERIC_HORIZONTAL,
         {10, 0, 10, 0},
         {45, 735, 93, 750},
         {44, 769, 75, 782},
         {44, 755, 75, 768},
         {44, 782, 75, 795},
         false},
        {3,
         0,
         QNF_GENERIC_VERTICAL,
         {0, 10, 0, 10},
         {41, 156, 66, 266},
         {14, 366, 27, 397},
         {0, 366, 13, 397},
         {28, 366, 41, 397},
         false},
        {4,
         QNF_HORIZONTAL,
         QNF_GENERIC_HORIZONTAL,
         {10, 0, 10, 0},
         {59, 651, 79, 665},
         {44, 667, 94, 677},
         {44, 667, 94, 677},
         {44, 667, 94, 677},
         true},
        {5,
         0,
         QNF_GENERIC_VERTICAL,
         {0, 10, 0, 10},
         {44, 694, 58, 714},
         {60, 679, 70, 729},
         {60, 679, 70, 729},
         {60, 679, 70, 729},
         true},
    };
    const DWORD faderOptions =
        QNF_OPT_PREGENERIC | QNF_OPT_INIT | QNF_OPT_BKGDIB | QNF_OPT_THUMBDIB | QNF_OPT_THUMBDEF | QNF_OPT_THUMBDIS;
    CQN_DIB* standard = factory.GetImage(CQN_CreateCtrlBase::ImageControlDefault);
    for (const FaderRow& row : faders)
    {
        SCOPED_TRACE(row.style);
        tagsQNFInitProperties r;
        ASSERT_EQ(factory.DefFaderType(row.style, &r), 1);
        // The margins bit is expected just for the rows that have margins, styles 4 and 5; the
        // other rows have to come without it.
        EXPECT_EQ(r.options, faderOptions | (row.thumbMargins ? QNF_OPT_THUMBMARGINS : 0));
        EXPECT_EQ(r.flags, row.flags);
        EXPECT_EQ(r.genericType, row.type);
        EXPECT_EQ(r.genericBorder, CRect(row.border));
        EXPECT_EQ(r.backgroundPlacement, CRect(row.background));
        EXPECT_EQ(r.thumbPlacement, CRect(row.thumb));
        EXPECT_EQ(r.defaultThumbPlacement, CRect(row.defaultThumb));
        EXPECT_EQ(r.disabledThumbPlacement, CRect(row.disabledThumb));
        // Background and thumbs are cut from the one standard picture, so the states of a fader
        // differ by placement and not by picture.
        EXPECT_TRUE(r.background == standard && r.thumb == standard && r.defaultThumb == standard &&
                    r.disabledThumb == standard);
        if (row.thumbMargins)
        {
            EXPECT_EQ(r.thumbMargins, CRect(2, 2, 2, 2));
        }
    }
    // A record with a generic type of its own keeps its type and nine-grid offset.
    tagsQNFInitProperties own;
    // A value other than zero marks the type as chosen by the caller. Without it, style 1 would
    // fill in QNF_GENERIC_VERTICAL and the offset (62, 10, 43, 10).
    own.genericType = 7;
    own.genericBorder = CRect(1, 2, 3, 4);
    factory.DefFaderType(1, &own);
    EXPECT_EQ(own.genericType, 7u);
    EXPECT_EQ(own.genericBorder, CRect(1, 2, 3, 4));

    for (unsigned style : {1u, 2u})
    {
        SCOPED_TRACE(style);
        tagsQNCBInitProperties r;
        ASSERT_EQ(factory.DefComboType(style, &r), 1);
        EXPECT_EQ(r.options,
                  QNCB_OPT_INIT | QNCB_OPT_MENUCOLOR | QNCB_OPT_TEXTCOLOR | QNCB_OPT_CHANGEFONT | QNCB_OPT_BORDERSTYLE);
        EXPECT_EQ(CRect(r.comboPlacement), style == 1 ? CRect(50, 64, 100, 85) : CRect(0, 64, 50, 85));
        // The button is the right 20 columns of the combo's own placement: 80 to 100 out of 50 to
        // 100 for style 1, 30 to 50 out of 0 to 50 for style 2.
        EXPECT_EQ(CRect(r.buttonPlacement), style == 1 ? CRect(80, 64, 100, 85) : CRect(30, 64, 50, 85));
        EXPECT_EQ(r.buttonXFlags, style == 1 ? QNCB_DEFAULT_BUTTONXFLAGS : 0u);
        EXPECT_EQ(r.buttonFlags, QNCB_DEFAULT_BUTTONFLAGS);
        // Asks only that the bits of QNCB_STYLE_OTHER are set; other flags in the record are left
        // open.
        EXPECT_EQ(r.comboFlags & QNCB_STYLE_OTHER, QNCB_STYLE_OTHER);
        EXPECT_EQ(r.menuColor, RGB(243, 244, 248));
        EXPECT_EQ(r.menuSelectedColor, RGB(222, 225, 230));
        EXPECT_EQ(r.textColor, RGB(74, 79, 105));
        EXPECT_EQ(r.selectedTextColor, RGB(74, 79, 105));
        EXPECT_EQ(r.logFont.lfHeight, 14);
        EXPECT_EQ(r.borderColor, RGB(103, 116, 134));
        EXPECT_EQ(r.standardDIB, standard);
    }

    tagsQNPMInitProperties meter;
    ASSERT_EQ(factory.DefPeakType(1, &meter), 1);
    EXPECT_EQ(meter.range, -60.0f);
    EXPECT_EQ(CRect(meter.placement), CRect(3, 653, 42, 820));
    EXPECT_EQ(meter.barCount, 2);
    EXPECT_EQ(meter.barThickness, 9);
    EXPECT_EQ(meter.barDistance, 20);
    EXPECT_EQ(meter.barOffset, 0);
    EXPECT_EQ(meter.headBuffer, 15);
    EXPECT_EQ(meter.highPos, 74);
    // Equal to the height of the placement, 820 - 653 = 167, so the lowest level, -60, belongs to
    // the foot of the picture.
    EXPECT_EQ(meter.lowPos, 167);
    EXPECT_EQ(meter.highLevel, -10);
    EXPECT_EQ(meter.lowLevel, -60);
    EXPECT_EQ(meter.maxColor, RGB(248, 0, 0));
    EXPECT_EQ(meter.maxThickness, 5);
    // Has to hold before the two entries are read. Their thresholds, 150 and 114, decide the
    // marker colour in the test of the finished meter further down.
    ASSERT_EQ(meter.maxColorCount, 2u);
    EXPECT_EQ(meter.maxColors[0].color, RGB(173, 255, 145));
    EXPECT_EQ(meter.maxColors[0].threshold, 150);
    EXPECT_EQ(meter.maxColors[1].color, RGB(146, 209, 255));
    EXPECT_EQ(meter.maxColors[1].threshold, 114);
    EXPECT_EQ(CRect(meter.maxGaps), CRect(1, 1, 1, 1));
}

TEST(CreateCtrl, OtherStyleNumbersLeaveTheRecordAsItWas)
{
    TestFactory factory;
    CQN_CreateCtrlBase& base = factory;
    // Button styles run from 1 to 18, so 0 and 19 are the numbers just outside and 100 lies far
    // beyond.
    for (unsigned style : {0u, 19u, 100u})
    {
        tagsQNBInitProperties button;
        // A mark that must survive: it shows that an unknown number does not even clear the
        // record.
        button.flags = 0x55;
        EXPECT_EQ(factory.DefButtonType(style, &button), 0);
        EXPECT_EQ(button.flags, 0x55u);
        EXPECT_EQ(button.options, 0u);
        tagsQNSInitProperties label;
        tagsQNFInitProperties fader;
        tagsQNCBInitProperties combo;
        tagsQNPMInitProperties meter;
        // The other kinds have fewer styles, so the number is shifted past the end of each: 19
        // becomes 24 for labels, 25 for faders and 22 for combo boxes, while 0 stays 0.
        EXPECT_EQ(factory.DefStaticType(style + (style == 0 ? 0 : 5), &label), 0);
        EXPECT_EQ(factory.DefFaderType(style + (style == 0 ? 0 : 6), &fader), 0);
        EXPECT_EQ(factory.DefComboType(style + (style == 0 ? 0 : 3), &combo), 0);
        // Shifted by 2 for 0 as well, because the meter has the single style 1: the numbers tried
        // are 2, 21 and 102.
        EXPECT_EQ(factory.DefPeakType(style + 2, &meter), 0);
        // The options are joined with OR, so the result is 0 only if each of the four records
        // still has none.
        EXPECT_EQ(label.options | fader.options | combo.options | meter.options, 0u);
    }
    EXPECT_EQ(factory.DefButtonType(2, nullptr), 0);
    // The base has no styles at all.
    tagsQNBInitProperties record;
    // The qualified name calls the base version itself; a plain call through the reference would
    // end in the derived factory if the method is virtual.
    EXPECT_EQ(base.CQN_CreateCtrlBase::DefButtonType(2, &record), 0);
    EXPECT_EQ(record.options, 0u);
}

TEST(CreateCtrl, ControlsOfEveryStyleAreCreatedOnTheDialog)
{
    Fixture f;
    ASSERT_TRUE(f.opened);
    // Raised before each creation, so each control on the dialog gets an id of its own, from 2001
    // on.
    UINT id = 2000;
    // Runs one past both ends of the known styles: 0 and 19 fill no record, yet a button still has
    // to be made. The loops below do the same for labels, faders and combo boxes.
    for (unsigned style = 0; style <= 19; ++style)
        EXPECT_NE(f.factory.CreateDefButton("b", nullptr, ++id, style, 0, 0, QNB_OPT_CREATE, nullptr), nullptr)
            << style;
    for (unsigned style = 0; style <= 5; ++style)
        EXPECT_NE(f.factory.CreateDefStatic("s", nullptr, ++id, style, 0, 0, QNS_OPT_CREATE, nullptr), nullptr)
            << style;
    tagsQNFInitProperties sized;
    // The size of the background of fader style 1, which is 40 wide and 326 - 156 = 170 high. The
    // other styles are created at the same size.
    sized.rect = CRect(0, 0, 40, 170);
    for (unsigned style = 0; style <= 6; ++style)
        EXPECT_NE(f.factory.CreateDefFader("f", nullptr, ++id, style, 0, 0, QNF_OPT_CREATE, &sized), nullptr) << style;
    for (unsigned style = 0; style <= 3; ++style)
        EXPECT_NE(f.factory.CreateDefCombo("c", nullptr, ++id, 0, style, 0, 0, QNCB_OPT_CREATE | WS_VISIBLE, nullptr),
                  nullptr)
            << style;
    EXPECT_NE(f.factory.CreateDefPeak("p", nullptr, ++id, 1, 0, 0, QNPM_OPT_CREATE, nullptr), nullptr);
    // Style 19 is the zeroed record plus the words given.
    CQN_UniButton* plain =
        f.factory.CreateDefButton("plain", nullptr, 3000, 19, QNB_STATUS, 0, QNB_OPT_CREATE | QNB_OPT_INIT, nullptr);
    ASSERT_NE(plain, nullptr);
    // An exact comparison: the button has the one flag that was passed in and nothing from a
    // style.
    EXPECT_EQ(plain->GetButtonFlags(0), QNB_STATUS);
    char name[CQNLegacyIniFileSupport::kTextSize] = "";
    plain->GetCtrlName(name);
    EXPECT_STREQ(name, "plain");
}

TEST(CreateCtrl, StyleFileSectionsOverrideTheBuiltInValues)
{
    const std::string folder = qntest::FreshOutputFolder("sections") + "\\";
    ASSERT_TRUE(qnstyle::WriteDefaultStylePictures(folder));
    // The colour stands in both sections and the dialog's own has to win. The two placements stand
    // only in the shared section and have to be found there. One is written with commas and one
    // with blanks, and both forms have to be read.
    WriteText(folder + "style.ini", "[QoxStyleDefault]\r\n"
                                    "button_default_textcolor=1 2 3\r\n"
                                    "button_default_placement=0, 0, 50, 25\r\n"
                                    "knob_default_placement=1 1 2 2\r\n"
                                    "[StyleDialog]\r\n"
                                    "button_default_textcolor=4 5 6\r\n");
    // Through the factory's own reader and through the platform's profile functions alike.
    for (unsigned long flags : {0ul, QNCC_FLG_PROFILEFUNCTIONS})
    {
        SCOPED_TRACE(flags);
        // A fresh dialog and factory for each way of reading, so that no value read in the first
        // round can hide a failure in the second.
        Fixture f(flags, "style.ini", folder.c_str());
        ASSERT_TRUE(f.opened);
        EXPECT_EQ(f.factory.m_crButtonDefaultTextcolor, RGB(4, 5, 6));
        EXPECT_EQ(CRect(f.factory.m_rcButtonDefaultPlacement), CRect(0, 0, 50, 25));
        EXPECT_EQ(CRect(f.factory.m_rcKnobDefaultPlacement), CRect(1, 1, 2, 2));
        tagsQNBInitProperties r;
        // Goes one step further than the members above: the colour from the file has to reach the
        // record of a numbered style, in place of the built-in RGB(125, 138, 152).
        f.factory.DefButtonType(2, &r);
        EXPECT_EQ(r.textColor, RGB(4, 5, 6));
    }
    // Without the file, every value is the built-in one again.
    Fixture plain;
    ASSERT_TRUE(plain.opened);
    EXPECT_EQ(plain.factory.m_crButtonDefaultTextcolor, RGB(125, 138, 152));
}

TEST(CreateCtrl, PositionsComeFromTheStyleFileWithTheirFlags)
{
    const std::string folder = qntest::FreshOutputFolder("positions") + "\\";
    ASSERT_TRUE(qnstyle::WriteDefaultStylePictures(folder));
    // The four numbers are left, top, right and bottom, not a size: "ok" becomes a button 50 wide
    // and 25 high at (10, 20).
    WriteText(folder + "style.ini", "[StyleDialog]\r\nok=10 20 60 45\r\nlabel=5 100 105 120\r\n"
                                    "[QoxStyleDefault]\r\ncancel=1 1 30 30\r\n");
    // Turns the window rectangle into client coordinates of the parent, which is how the style
    // file gives its positions.
    auto clientRect = [](CWnd* control) {
        CRect r;
        control->GetWindowRect(&r);
        control->GetParent()->ScreenToClient(&r);
        return r;
    };
    // Either flag alone is enough for a control to take its place from the file when it is
    // created.
    for (unsigned long flags : {QNCC_FLG_INIPOSITIONS, QNCC_FLG_MOVEWINDOWS})
    {
        SCOPED_TRACE(flags);
        Fixture f(flags, "style.ini", folder.c_str());
        ASSERT_TRUE(f.opened);
        // No record is passed in, so the file is the only place this rectangle can come from.
        CQN_UniButton* ok = f.factory.CreateDefButton("ok", nullptr, 1001, 2, 0, 0, QNB_OPT_CREATE, nullptr);
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(clientRect(ok), CRect(10, 20, 60, 45));
        CQN_Static* label = f.factory.CreateDefStatic("label", nullptr, 1002, 1, 0, 0, QNS_OPT_CREATE, nullptr);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(clientRect(label), CRect(5, 100, 105, 120));
        // The fallback section holds no positions.
        tagsQNBInitProperties record;
        // The key "cancel" exists only in the shared section. Values such as colours fall back to
        // that section, but positions do not, so the record stays without options.
        f.factory.LoadDefButtonProps("cancel", &record);
        EXPECT_EQ(record.options, 0u);
    }

    // Without either flag the file's positions are not read.
    {
        // The same file and the same key as above, now without a flag: the record has to stay
        // untouched.
        Fixture f(0, "style.ini", folder.c_str());
        tagsQNBInitProperties record;
        f.factory.LoadDefButtonProps("ok", &record);
        EXPECT_EQ(record.options, 0u);
        CStatic window;
        window.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), &f.dialog, 1500);
        // The window exists and so does the key, so the answer false can only be due to the flags.
        EXPECT_FALSE(f.factory.MoveWindowToIniPosition(&window, "ok", SWP_NOZORDER));
    }
    // Only 0x80 lets MoveWindowToIniPosition move a window; a missing key answers false.
    for (unsigned long flags : {QNCC_FLG_INIPOSITIONS, QNCC_FLG_MOVEWINDOWS})
    {
        Fixture f(flags, "style.ini", folder.c_str());
        CStatic window;
        window.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), &f.dialog, 1500);
        // With QNCC_FLG_INIPOSITIONS the file serves creation alone, so a window that already
        // exists has to stay at (0, 0, 5, 5).
        const bool moves = flags == QNCC_FLG_MOVEWINDOWS;
        EXPECT_EQ(f.factory.MoveWindowToIniPosition(&window, "label", SWP_NOZORDER | SWP_NOACTIVATE), moves);
        EXPECT_EQ(clientRect(&window), moves ? CRect(5, 100, 105, 120) : CRect(0, 0, 5, 5));
        // Checked under both flags: a key that is not there, or a null window, answers false even
        // where moving is allowed.
        EXPECT_FALSE(f.factory.MoveWindowToIniPosition(&window, "missing", SWP_NOZORDER));
        EXPECT_FALSE(f.factory.MoveWindowToIniPosition(nullptr, "label", SWP_NOZORDER));
    }
}

TEST(CreateCtrl, CreationSwitchedOffMakesNothing)
{
    Fixture f(QNCC_FLG_NOCREATION);
    ASSERT_TRUE(f.opened);
    // Kept so that InitDefDialog can be shown to leave the dialog's colour alone, besides
    // answering 0.
    const DWORD before = f.dialog.GetBkgndBrsh();
    EXPECT_EQ(f.factory.InitDefDialog(&f.dialog, 0), 0);
    EXPECT_EQ(f.dialog.GetBkgndBrsh(), before);
    EXPECT_EQ(f.factory.CreateDefButton("ok", nullptr, 1001, 2, 0, 0, QNB_OPT_CREATE, nullptr), nullptr);
    CQN_UniButton given;
    // A control given by the caller makes no difference: the answer is null and the object stays
    // without a window.
    EXPECT_EQ(f.factory.CreateDefButton("ok", &given, 1001, 2, 0, 0, QNB_OPT_CREATE, nullptr), nullptr);
    EXPECT_EQ(given.GetSafeHwnd(), nullptr);
    EXPECT_EQ(f.factory.CreateDefDialog("d", &f.dialog, 0, 0, 0, 0, nullptr), nullptr);
    EXPECT_EQ(::GetDlgItem(f.dialog.GetSafeHwnd(), 1001), nullptr);
}

TEST(CreateCtrl, MissingPicturesFailInitAndShowTheFileOnlyWhenAsked)
{
    const std::string empty = qntest::FreshOutputFolder("nopictures") + "\\";
    {
        // Without QNCC_FLG_SHOWERRORS the failure shows in the result alone.
        Fixture f(0, "", empty.c_str());
        EXPECT_FALSE(f.opened);
    }
    {
        skintest::TestDialog dialog;
        ASSERT_TRUE(dialog.Open(CRect(40, 40, 200, 200)));
        TestFactory factory;
        // Set up before Init, because a modal message box holds Init up until it is answered.
        qntest::ModalAnswer answer(IDOK);
        EXPECT_EQ(factory.Init("StyleDialog", &dialog, QNCC_FLG_SHOWERRORS, "", empty.c_str(), "", "", "", ""), 0);
        EXPECT_TRUE(answer.Answered());
        // Looks for the message within the text and not for the whole text. The path in it is the
        // given folder followed by the default name of the picture.
        EXPECT_NE(answer.Text().find("Dialog bitmap missing: " + empty + "qngui.4.0\\v8_style_default.bmp!"),
                  std::string::npos)
            << answer.Text();
    }
    // A picture without a default name is not required; a null parent is refused.
    {
        skintest::TestDialog dialog;
        ASSERT_TRUE(dialog.Open(CRect(40, 40, 200, 200)));
        CQN_CreateCtrlBase base;
        EXPECT_EQ(base.Init("D", &dialog, 0, "", "", empty.c_str(), "", "", "", "", "", "", "", ""), 1);
        // The same arguments as the call above except for the parent, so the null parent alone is
        // what makes it fail.
        EXPECT_EQ(base.Init("D", nullptr, 0, "", "", empty.c_str(), "", "", "", "", "", "", "", ""), 0);
        EXPECT_FALSE(base.SetParentDialog(nullptr));
    }
}

TEST(CreateCtrl, KeepFlagLeavesPicturesInTheList)
{
    CQN_DIBList* list = CQNGUIUtils::GetDIBList();
    ASSERT_NE(list, nullptr);
    const std::string folder = qntest::FreshOutputFolder("keep") + "\\";
    ASSERT_TRUE(qnstyle::WriteDefaultStylePictures(folder));
    const std::string path = folder + qnstyle::DefaultStylePictureName(EDefaultStyleState::Standard);
    skintest::TestDialog dialog;
    ASSERT_TRUE(dialog.Open(CRect(40, 40, 200, 200)));
    // Both rounds use the same path. The round without the flag comes first, as the one with it
    // leaves the picture in the list.
    for (bool keep : {false, true})
    {
        SCOPED_TRACE(keep);
        CQN_DIB* seen = nullptr;
        {
            CQN_CreateCtrlBase base;
            ASSERT_EQ(base.Init("D", &dialog, keep ? QNCC_FLG_KEEPPICTURES : 0, "", "", folder.c_str(),
                                qnstyle::DefaultStylePictureName(EDefaultStyleState::Standard), "", "", "", "", "", "",
                                ""),
                      1);
            // Getting the picture from the list adds a user next to the factory, so it has to be
            // given back before the factory goes.
            seen = list->GetDIB(path.c_str(), false);
            ASSERT_NE(seen, nullptr);
            // ReleaseDIB takes the address of the pointer, so it gets a copy; seen keeps the
            // address for the comparison after the factory is gone.
            CQN_DIB* mine = seen;
            list->ReleaseDIB(&mine);
        }
        if (keep)
        {
            // Still there with no user: the next user gets the same picture.
            CQN_DIB* again = list->GetDIB(path.c_str(), false);
            EXPECT_EQ(again, seen);
            // Gives back the use that the check itself took.
            list->ReleaseDIB(&again);
        }
        else
        {
            EXPECT_FALSE(list->ReleaseDIB(&seen)); // gone with its last user
        }
    }
}

TEST(CreateCtrl, WhatTheFactoryMakesBelongsToTheDialog)
{
    // A parent that is not skinned gets nothing made for it.
    {
        CWnd plain;
        ASSERT_TRUE(plain.CreateEx(0, AfxRegisterWndClass(0), "plain", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
        TestFactory factory;
        // Init accepts a parent that is not skinned; it is the creation of a new control further
        // down that is refused.
        ASSERT_EQ(factory.Init("StyleDialog", &plain, 0, "", StyleFolder().c_str(), "", "", "", ""), 1);
        EXPECT_EQ(factory.CreateDefButton("ok", nullptr, 1001, 2, 0, 0, QNB_OPT_CREATE, nullptr), nullptr);
        // A control the caller gives is made on it all the same.
        CQN_UniButton given;
        EXPECT_EQ(factory.CreateDefButton("ok", &given, 1001, 2, 0, 0, QNB_OPT_CREATE, nullptr), &given);
        plain.DestroyWindow();
    }
    // The caller's control outlives the dialog; the factory's went with it.
    CQN_UniButton given;
    // The handle is kept outside the block because the factory's button cannot be asked for it
    // once the dialog is gone.
    HWND made = nullptr;
    {
        Fixture f;
        ASSERT_TRUE(f.opened);
        EXPECT_EQ(f.factory.CreateDefButton("mine", &given, 1001, 2, 0, 0, QNB_OPT_CREATE, nullptr), &given);
        CQN_UniButton* ours = f.factory.CreateDefButton("ours", nullptr, 1002, 2, 0, 0, QNB_OPT_CREATE, nullptr);
        ASSERT_NE(ours, nullptr);
        made = ours->GetSafeHwnd();
        // Destroyed by hand while the factory still exists, so it is the end of the dialog, not
        // that of the factory, that takes the button away.
        f.dialog.DestroyWindow();
    }
    EXPECT_FALSE(::IsWindow(made));
    // The window went with its parent, but the object is still there and knows its id and name.
    EXPECT_EQ(given.GetCtrlID(), 1001u);
    char name[CQNLegacyIniFileSupport::kTextSize] = "";
    given.GetCtrlName(name);
    EXPECT_STREQ(name, "mine");
}

TEST(CreateCtrl, WithoutCreateTheButtonSubclassesTheTemporaryItem)
{
    Fixture f;
    ASSERT_TRUE(f.opened);
    ASSERT_EQ(f.factory.CreateTempWnd(1, SS_NOTIFY | WS_VISIBLE, CRect(10, 10, 60, 35), 1400), 1);
    HWND item = ::GetDlgItem(f.dialog.GetSafeHwnd(), 1400);
    ASSERT_NE(item, nullptr);
    // MFC can attach a window to one permanent object only, so the button could not take over an
    // item that already had one.
    EXPECT_EQ(CWnd::FromHandlePermanent(item), nullptr); // left without an object
    // The options are 0, without QNB_OPT_CREATE, so the button has to find the item by its id,
    // 1400.
    CQN_UniButton* button = f.factory.CreateDefButton("sub", nullptr, 1400, 2, 0, 0, 0, nullptr);
    ASSERT_NE(button, nullptr);
    // The same handle as before: the item was taken over and not replaced by a new window.
    EXPECT_EQ(button->GetSafeHwnd(), item);
    // Edits, combo boxes and plain windows too; without a parent nothing.
    EXPECT_EQ(f.factory.CreateTempWnd(2, WS_VISIBLE, CRect(10, 40, 60, 60), 1401), 1);
    EXPECT_EQ(f.factory.CreateTempWnd(3, CBS_DROPDOWNLIST, CRect(10, 70, 60, 160), 1402), 1);
    // A kind other than 1, 2 or 3 gives a plain window.
    EXPECT_EQ(f.factory.CreateTempWnd(9, 0, CRect(10, 90, 60, 100), 1403), 1);
    for (int id : {1401, 1402, 1403})
        EXPECT_NE(::GetDlgItem(f.dialog.GetSafeHwnd(), id), nullptr) << id;
    CQN_CreateCtrlBase orphan;
    EXPECT_EQ(orphan.CreateTempWnd(1, 0, CRect(0, 0, 5, 5), 1), 0);
}

TEST(CreateCtrl, MeterKeepsItsMarkerColoursAfterTheFactoryIsGone)
{
    skintest::TestDialog dialog;
    ASSERT_TRUE(dialog.Open(CRect(40, 40, 240, 340)));
    // Declared outside the block, as is the dialog, so the meter can be asked after the factory
    // has been destroyed.
    CQN_PeakMeterCtrl* meter = nullptr;
    {
        TestFactory factory;
        ASSERT_EQ(factory.Init("StyleDialog", &dialog, 0, "", StyleFolder().c_str(), "", "", "", ""), 1);
        meter = factory.CreateDefPeak("meter", nullptr, 1001, 1, 0, 0, QNPM_OPT_CREATE, nullptr);
        ASSERT_NE(meter, nullptr);
    }
    // Below the low threshold the low colour, up to the high one the high colour, beyond both the
    // maximum colour.
    EXPECT_EQ(meter->GetMaximumColorFromPixPos(100), RGB(146, 209, 255));
    // The thresholds of style 1 are 114 and 150: 130 lies between them and gives the high colour,
    // 200 lies beyond both and gives the maximum colour, and the 100 above lies below both.
    EXPECT_EQ(meter->GetMaximumColorFromPixPos(130), RGB(173, 255, 145));
    EXPECT_EQ(meter->GetMaximumColorFromPixPos(200), RGB(248, 0, 0));
}

TEST(CreateCtrl, AThousandCyclesLeaveNothingBehind)
{
    // Factories and controls come and go on one dialog (the controls are the caller's, so they go
    // with each cycle); every tenth cycle the dialog goes too, with what the factory made for it.
    auto dialog = std::make_unique<skintest::TestDialog>();
    auto cycle = [&dialog](int i) {
        // Cycles 0, 10, 20 and so on start a new dialog, and the nine that follow share it.
        if (i % 10 == 0)
        {
            dialog = std::make_unique<skintest::TestDialog>();
            EXPECT_TRUE(dialog->Open(CRect(40, 40, 240, 240), WS_POPUP | WS_CLIPCHILDREN));
        }
        // Declared before the controls, so it is destroyed after them at the end of the cycle.
        CQN_CreateCtrl factory;
        factory.Init("StyleDialog", dialog.get(), 0, "", StyleFolder().c_str(), "", "", "", "");
        factory.InitDefDialog(dialog.get(), 0);
        tagsQNFInitProperties sized;
        sized.rect = CRect(0, 0, 40, 170);
        CQN_UniButton button;
        CQN_Static label;
        CQN_Fader fader;
        CQN_PeakMeterCtrl meter;
        factory.CreateDefButton("b", &button, 1001, 6, 0, 0, QNB_OPT_CREATE, nullptr);
        factory.CreateDefStatic("s", &label, 1002, 3, 0, 0, QNS_OPT_CREATE, nullptr);
        factory.CreateDefFader("f", &fader, 1003, 1, 0, 0, QNF_OPT_CREATE, &sized);
        factory.CreateDefPeak("p", &meter, 1004, 1, 0, 0, QNPM_OPT_CREATE, nullptr);
        // One button per dialog is left to the dialog and is not destroyed below, so the count
        // also covers what the factory makes itself.
        if (i % 10 == 0)
            factory.CreateDefButton("owned", nullptr, 1005, 2, 0, 0, QNB_OPT_CREATE, nullptr);
        // Destroying the windows frees the ids 1001 to 1004 for the next cycle on the same dialog,
        // before the objects themselves go.
        for (CWnd* w : {static_cast<CWnd*>(&button), static_cast<CWnd*>(&label), static_cast<CWnd*>(&fader),
                        static_cast<CWnd*>(&meter)})
            w->DestroyWindow();
        // The last of the ten cycles ends without a dialog, so a count taken after it includes
        // neither the dialog nor the button it owns.
        if (i % 10 == 9)
            dialog.reset();
    };
    // Ten cycles are one full life of a dialog, so the first count is taken at the same point of
    // the pattern as the last.
    for (int i = 0; i < 10; ++i)
        cycle(i); // the kept pictures and the first-use caches settle
    const qntest::ResourceCounts before = qntest::CountResources();
    const size_t heapBefore = qntest::BusyCrtHeapBytes();
    // Makes 100 dialogs with ten cycles each. The last index, 999, ends in 9, so no dialog is left
    // when the second count is taken.
    for (int i = 0; i < 1000; ++i)
        cycle(i);
    // MFC frees its temporary window and drawing objects in idle time, and this loop has none, so
    // they are freed here and do not count as left behind.
    AfxDeleteTempObjects();
    EXPECT_TRUE(qntest::SameResources(before, qntest::CountResources()));
    // The allowance of 4096 bytes is about four bytes a cycle, so even a small block lost in each
    // of the thousand cycles would exceed it.
    EXPECT_LE(qntest::BusyCrtHeapBytes(), heapBefore + 4096);
}
} // namespace
