// The button drawer as an appearance model, without a window: its defaults, which setters invalidate
// the cached drawing, building pictures from sheets and resources, the standard look by change
// state, shared pictures and fonts, the minimum extent and its GDI use.
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ButtonTestSupport.h"
#include "QNGUILibrary.h"
#include "detail/QNControlHooks.h"

using btntest::Painter;
using btntest::SlotColor;
using Drawer = CQN_UniButtonGUIBase;

namespace
{
// Compares the four channels in the order r, g, b, a. The vector's indexing is unchecked, so the
// expected value must hold at least four numbers; further ones would be ignored.
bool operator==(const RGBAColor<short>& c, const std::vector<int>& v)
{
    return c.r == v[0] && c.g == v[1] && c.b == v[2] && c.a == v[3];
}

// Converts the picture's COLORREF into the packed form that SlotColor and qntest::Rgb use, so that
// expected colours can be compared as plain numbers.
uint32_t PixelOf(const CQN_DIB& dib, int x, int y)
{
    const COLORREF c = dib.GetColorFromPoint(CPoint(x, y));
    return qntest::FromColorRef(c);
}
} // namespace

TEST(ButtonDrawer, Defaults)
{
    Drawer d;
    // The parentheses round the braced vector are needed: without them the preprocessor would
    // split the macro's argument at the commas.
    EXPECT_TRUE(d.TextColor.Get() == (std::vector<int>{0, 0, 0, 255}));
    EXPECT_TRUE(d.PressedHiliteTextColor.Get() == (std::vector<int>{0, 0, 0, 255}));
    EXPECT_TRUE(d.HiliteTextColor.Get() == (std::vector<int>{0, 0, 0, 255}));
    EXPECT_TRUE(d.DisabledTextColor.Get() == (std::vector<int>{0, 0, 0, 255}));
    EXPECT_TRUE(d.PressedTextColor.Get() == (std::vector<int>{0, 0, 0, 255}));
    EXPECT_TRUE(d.BackgroundColor.Get() == (std::vector<int>{0, 0, 0, 255}));
    EXPECT_TRUE(d.BorderColor.Get() == (std::vector<int>{255, 255, 255, 255}));
    EXPECT_TRUE(d.MarkerColor.Get() == (std::vector<int>{255, 0, 0, 255}));

    const tagsQNBBorderStyle border = d.BorderStyle.Get();
    EXPECT_EQ(border.style, QNB_BST_DOTTED);
    EXPECT_EQ(border.lineWidth, 2);
    EXPECT_EQ(CRect(border.insets), CRect(0, 0, 0, 0));
    EXPECT_EQ(border.cornerSize.cx, 6);
    EXPECT_EQ(border.cornerSize.cy, 6);
    // The style's own colour starts at 0 while BorderColor above starts white, so the two disagree
    // in a fresh drawer. Assigning a whole style is what brings them together, see
    // BorderStyleTakesItsColourIntoTheFrameColour.
    EXPECT_EQ(border.color, 0u);
    EXPECT_EQ(border.penStyle, 0);

    const Drawer::GenericOptionsPtr options = d.GenericOptions.Get();
    ASSERT_TRUE(options);
    EXPECT_EQ(options->type, QNB_GENERIC_HORIZONTAL);
    EXPECT_EQ(CRect(options->borders), CRect(10, 0, 10, 0));
    EXPECT_EQ(options->left, QNDIB_IMG_TILEY);
    EXPECT_EQ(options->top, QNDIB_IMG_TILEX);
    EXPECT_EQ(options->right, QNDIB_IMG_TILEY);
    EXPECT_EQ(options->bottom, QNDIB_IMG_TILEX);
    EXPECT_EQ(options->center, QNDIB_IMG_STRETCH);
    EXPECT_EQ(options->quality, 1);
    EXPECT_EQ(options->ROP, DWORD(SRCCOPY));
    EXPECT_EQ(options->transparency, 0xFF00FFu);
    EXPECT_EQ(options->centerColor, 0xFFFFFFFFu);
    EXPECT_EQ(options->alpha, 255);

    // The face name is asked from the library and not written down here, so a different default
    // face does not break the test. The height is fixed at 14.
    LOGFONTA library = {};
    QNGUI_GetDefaultFontDescription(&library);
    const Drawer::LogFontPtr fonts[] = {d.StandardFont.Get(), d.PressedFont.Get(), d.DisabledFont.Get(),
                                        d.HiliteFont.Get()};
    for (const Drawer::LogFontPtr& font : fonts)
    {
        ASSERT_TRUE(font);
        EXPECT_EQ(font->lfHeight, 14);
        EXPECT_STREQ(font->lfFaceName, library.lfFaceName);
    }
    // Compares the pointers, not the font descriptions. The descriptions can be edited in place
    // through Get(), so a shared one would carry a change of the standard font into the pressed
    // look.
    EXPECT_NE(fonts[0], fonts[1]) << "each state has a font of its own";
    // The GDI font is made only when a caption is painted or measured; until then only the
    // descriptions exist.
    EXPECT_FALSE(d.Font.Get());

    EXPECT_EQ(d.MouseOverDIBIndex.Get(), 7);
    EXPECT_EQ(d.CheckMarkMouseOverDIBIndex.Get(), -1);
    EXPECT_EQ(d.DisabledDIBIndex.Get(), 6);
    EXPECT_EQ(d.CheckMarkDisabledDIBIndex.Get(), -1);
    EXPECT_EQ(d.ChangeState.Get(), 0);
    EXPECT_EQ(d.Alpha.Get(), 255);
    EXPECT_EQ(d.TextFormat.Get(), 0u);
    EXPECT_EQ(d.TextRotation.Get(), 0);
    EXPECT_EQ(d.ButtonFlags.Get(), 0u);
    EXPECT_TRUE(d.MinimumTextExtend.Get() == CQNSize<int>());
    EXPECT_TRUE(d.MarkerRect.Get() == CQNRect<int>());
    for (int i = 0; i < QNB_COUNT_DIBS; ++i)
        EXPECT_FALSE(d.GetDIB(i)) << i;
    EXPECT_FALSE(d.CurrentDIB.Get());
    EXPECT_FALSE(d.getIsVisualRepresentationValid()) << "a new drawer has drawn nothing";
}

TEST(ButtonDrawer, WithoutItsRecordEverythingIsNeutral)
{
    // The failure is switched on just for the constructor and off again straight after it. Left
    // on, it could also hit the control created further down, and the test would no longer be
    // about the drawer alone.
    qngui::controls::detail::FailControlDataAllocationForTesting(true);
    Drawer d;
    qngui::controls::detail::FailControlDataAllocationForTesting(false);
    // The fallbacks are not the defaults of a working drawer: the border colour is all zero and
    // not white, and the disabled index is -1 and not 6. Only alpha reads 255 in both cases.
    EXPECT_EQ(d.Alpha.Get(), 255);
    EXPECT_TRUE(d.BorderColor.Get() == (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(d.DisabledDIBIndex.Get(), -1);
    EXPECT_EQ(d.MouseOverDIBIndex.Get(), -1);
    EXPECT_FALSE(d.GenericOptions.Get());
    EXPECT_FALSE(d.StandardFont.Get());
    // Setters have nowhere to store their value, so they must do nothing, and the getters go on
    // giving the neutral value.
    d.TextFormat = 5;
    d.BackgroundColor = RGBAColor<short>(1, 2, 3, 4);
    EXPECT_EQ(d.TextFormat.Get(), 0u);
    EXPECT_TRUE(d.BackgroundColor.Get() == (std::vector<int>{0, 0, 0, 0}));
    btntest::TestControl control;
    control.Size = CQNSize<int>(10, 10);
    CQN_DIB sheet;
    btntest::MakeSheet(sheet, 10, 10);
    const CRect placement(0, 0, 10, 10);
    // Sheet, placement and control are all valid here, so the result 0 can only come from the
    // absent record.
    EXPECT_EQ(d.SetDIB(0, &sheet, &placement, &control), 0);
    CQNControlRC rc;
    rc.Size = CQNSize<int>(10, 10);
    // A known colour is laid down first. Finding it unchanged after DrawStandard shows that
    // nothing was painted, which an untouched buffer of unknown content could not show.
    rc.GetDC()->FillSolidRect(0, 0, 10, 10, RGB(1, 2, 3));
    d.DrawStandard(&rc, &control);
    EXPECT_EQ(btntest::ReadBackBuffer(rc).rgb(5, 5), qntest::Rgb(1, 2, 3)) << "nothing is painted";
}

// The validity bit: set by a paint, cleared by the setters that say so, by a State change and by
// nothing else.
TEST(ButtonDrawer, WhichChangesInvalidateTheCachedDrawing)
{
    using Change = std::function<void(Drawer&, btntest::TestControl&)>;
    const RGBAColor<short> k(1, 2, 3, 255);
    const Drawer::DIBPtr picture = btntest::SolidPicture(4, 4, 0x102030);
    // One setter call and whether it must clear the validity bit. The change gets the control too,
    // because the state word belongs to the control and not to the drawer.
    struct Case
    {
        const char* what;
        Change change;
        bool invalidates;
    };
    // Putting the same pointer back counts as no change for pictures and state fonts, and a null
    // state font does not invalidate either. Generic options differ: assigning them invalidates
    // even when the object is the one already set. Among the text colours only the hilite one
    // invalidates.
    const Case cases[] = {
        {"alpha", [](Drawer& d, auto&) { d.Alpha = 7; }, true},
        {"text offset", [](Drawer& d, auto&) { d.TextOffset = CQNRect<int>(1, 1, 1, 1); }, true},
        {"text format", [](Drawer& d, auto&) { d.TextFormat = DT_CENTER; }, true},
        {"text rotation", [](Drawer& d, auto&) { d.TextRotation = 10; }, true},
        {"button flags", [](Drawer& d, auto&) { d.ButtonFlags = QNB_TEXT_LEFT; }, true},
        {"minimum extent", [](Drawer& d, auto&) { d.MinimumTextExtend = CQNSize<int>(1, 1); }, true},
        {"maximum extent", [](Drawer& d, auto&) { d.MaximumTextExtend = CQNSize<int>(1, 1); }, true},
        {"background", [k](Drawer& d, auto&) { d.BackgroundColor = k; }, true},
        {"hilite text", [k](Drawer& d, auto&) { d.HiliteTextColor = k; }, true},
        {"border colour", [k](Drawer& d, auto&) { d.BorderColor = k; }, true},
        {"marker colour", [k](Drawer& d, auto&) { d.MarkerColor = k; }, true},
        {"icon", [](Drawer& d, auto&) { d.Icon = reinterpret_cast<HICON>(1); }, true},
        {"icon rect", [](Drawer& d, auto&) { d.IconRect = CQNRect<int>(0, 0, 2, 2); }, true},
        {"picture", [picture](Drawer& d, auto&) { d.PressedDIB = picture; }, true},
        {"marker picture", [picture](Drawer& d, auto&) { d.MarkerDIB = picture; }, true},
        {"current picture", [picture](Drawer& d, auto&) { d.CurrentDIB = picture; }, true},
        {"generic options", [](Drawer& d, auto&) { d.GenericOptions = d.GenericOptions.Get(); }, true},
        {"state font", [](Drawer& d, auto&) { d.HiliteFont = Drawer::LogFontPtr(new LOGFONTA()); }, true},
        {"state word", [](Drawer&, btntest::TestControl& t) { t.AddState(0x04); }, true},
        {"text colour", [k](Drawer& d, auto&) { d.TextColor = k; }, false},
        {"pressed hilite text", [k](Drawer& d, auto&) { d.PressedHiliteTextColor = k; }, false},
        {"disabled text", [k](Drawer& d, auto&) { d.DisabledTextColor = k; }, false},
        {"pressed text", [k](Drawer& d, auto&) { d.PressedTextColor = k; }, false},
        {"border style", [](Drawer& d, auto&) { d.BorderStyle = tagsQNBBorderStyle(); }, false},
        {"marker style", [](Drawer& d, auto&) { d.MarkerStyle = QNB_MST_BORDER; }, false},
        {"marker rect", [](Drawer& d, auto&) { d.MarkerRect = CQNRect<int>(1, 1, 3, 3); }, false},
        {"indices", [](Drawer& d, auto&) {
             // The defaults are 6, -1, 7 and -1, so all four assignments are real changes. The
             // drawing still stays valid.
             d.DisabledDIBIndex = 2;
             d.CheckMarkDisabledDIBIndex = 3;
             d.MouseOverDIBIndex = 4;
             d.CheckMarkMouseOverDIBIndex = 1;
         },
         false},
        {"change state", [](Drawer& d, auto&) { d.ChangeState = 2; }, false},
        {"same state font", [](Drawer& d, auto&) { d.StandardFont = d.StandardFont.Get(); }, false},
        {"null state font", [](Drawer& d, auto&) { d.PressedFont = Drawer::LogFontPtr(); }, false},
        {"same picture", [](Drawer& d, auto&) { d.StandardDIB = d.StandardDIB.Get(); }, false},
        {"same current picture", [](Drawer& d, auto&) { d.CurrentDIB = d.CurrentDIB.Get(); }, false},
        {"other property id", [](Drawer& d, auto&) {
             CQN_Sender sender;
             d.OnPropertyChanged(&sender, 13);
         },
         false},
    };
    for (const Case& c : cases)
    {
        // A new painter for each case, so that a bit cleared by one change cannot leak into the
        // next.
        Painter p(8, 8);
        p.drawer.StandardDIB = btntest::SolidPicture(8, 8, 0x405060);
        p.Paint(&Drawer::DrawStandard);
        // The bit must be set before the change is made. Otherwise a case that expects
        // invalidation would pass without its setter having done anything. Nothing is painted
        // after the change, so the made-up icon handle in the table is never drawn.
        ASSERT_TRUE(p.drawer.getIsVisualRepresentationValid()) << c.what;
        c.change(p.drawer, p.control);
        EXPECT_EQ(!p.drawer.getIsVisualRepresentationValid(), c.invalidates) << c.what;
    }
}

TEST(ButtonDrawer, BorderStyleTakesItsColourIntoTheFrameColour)
{
    Drawer d;
    // The alpha of 77 is the value to watch. A COLORREF brings only red, green and blue, so {9, 9,
    // 9, 77} with RGB(1, 2, 3) becomes {1, 2, 3, 77}.
    d.BorderColor = RGBAColor<short>(9, 9, 9, 77);
    tagsQNBBorderStyle style;
    style.style = QNB_BST_FILLSOLID;
    style.color = RGB(1, 2, 3);
    d.BorderStyle = style;
    EXPECT_TRUE(d.BorderColor.Get() == (std::vector<int>{1, 2, 3, 77})) << "the alpha is kept";
    EXPECT_EQ(d.BorderStyle.Get().color, RGB(1, 2, 3));
}

TEST(ButtonDrawer, SetDIBRefusals)
{
    btntest::TestControl control;
    control.Size = CQNSize<int>(20, 10);
    CQN_DIB sheet;
    btntest::MakeSheet(sheet, 20, 10);
    Drawer d;
    const CRect good(20, 0, 40, 10);
    // Slot 3 is filled first so that the refusals below have a picture and a placement to
    // preserve. With an empty slot, a refusal that wiped it would go unnoticed.
    ASSERT_EQ(d.SetDIB(3, &sheet, &good, &control), 1);
    const Drawer::DIBPtr before = d.GetDIB(3);

    // The nine tiles of 20 end at x = 180, so 170 to 190 crosses the right edge and -1 to 19 the
    // left one. The other two have a width of 0 and of -20.
    const CRect outside(170, 0, 190, 10), empty(20, 0, 20, 10), inverted(40, 0, 20, 10), negative(-1, 0, 19, 10);
    struct Case
    {
        const char* what;
        int index;
        CQN_DIB* source;
        const CRect* placement;
        CQN_ControlBase* control;
    };
    // Each row spoils one argument and leaves the others good, so a failure points at one check.
    const Case cases[] = {
        {"index -1", -1, &sheet, &good, &control},    {"index 9", 9, &sheet, &good, &control},
        {"no sheet", 3, nullptr, &good, &control},    {"no placement", 3, &sheet, nullptr, &control},
        {"no control", 3, &sheet, &good, nullptr},    {"leaves the sheet", 3, &sheet, &outside, &control},
        {"empty", 3, &sheet, &empty, &control},       {"inverted", 3, &sheet, &inverted, &control},
        {"negative", 3, &sheet, &negative, &control},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(d.SetDIB(c.index, c.source, c.placement, c.control), 0) << c.what;
        EXPECT_EQ(d.GetDIB(3), before) << c.what;
        EXPECT_EQ(d.GetPlacement(3), good) << c.what;
    }
    // The pointer comparison above would not notice new pixels written into the same object, so
    // the colour is checked as well.
    EXPECT_EQ(PixelOf(*d.GetDIB(3), 5, 5), SlotColor(1)) << "the old picture keeps its pixels";
}

TEST(ButtonDrawer, SetDIBCutsOutOneToOneAndIndexZeroBecomesCurrent)
{
    btntest::TestControl control;
    control.Size = CQNSize<int>(50, 30); // the size plays no part in a cut-out
    CQN_DIB sheet;
    // The sheet is a row of tiles of the given size, tile n in SlotColor(n). Slot n therefore has
    // its placement at n * 20, and a picture's colour tells which tile it was cut from.
    btntest::MakeSheet(sheet, 20, 10);
    for (int index = 0; index < QNB_COUNT_DIBS; ++index)
    {
        // The drawer is new for each index. With a shared one, CurrentDIB would still hold the
        // picture of slot 0 and the last check in this loop would prove less.
        Drawer d;
        const CRect placement(index * 20, 0, index * 20 + 20, 10);
        ASSERT_EQ(d.SetDIB(index, &sheet, &placement, &control), 1) << index;
        const Drawer::DIBPtr picture = d.GetDIB(index);
        ASSERT_TRUE(picture);
        EXPECT_EQ(d.GetDIBPointer(index), picture.GetPtr());
        EXPECT_EQ(picture->GetWidth(), 20);
        EXPECT_EQ(picture->GetHeight(), 10);
        EXPECT_EQ(PixelOf(*picture, 0, 0), SlotColor(index));
        // Opposite corners of the 20 by 10 picture. A cut shifted by one pixel would show the
        // neighbouring tile's colour in one of them, or leave the sheet.
        EXPECT_EQ(PixelOf(*picture, 19, 9), SlotColor(index));
        EXPECT_EQ(d.GetPlacement(index), placement);
        EXPECT_EQ(d.CurrentDIB.Get() == picture, index == 0) << index;
    }
    Drawer d;
    EXPECT_EQ(d.GetDIBPointer(4), nullptr);
    // An index out of range gives null just as an empty slot does, so callers cannot tell the two
    // apart by the pointer.
    EXPECT_EQ(d.GetDIBPointer(12), nullptr);
}

TEST(ButtonDrawer, SetDIBGeneratesAtTheButtonsSize)
{
    CQN_DIB sheet;
    btntest::MakeSheet(sheet, 30, 12);
    const CRect placement(30, 0, 60, 12);
    struct Case
    {
        const char* what;
        unsigned short type;
        DWORD flags;
        CSize button;
        CSize expected;
    };
    // The width is the button's throughout. For the height, "generate" takes the button's 40
    // unless QNB_BITMAP_SIZE keeps the source's 12. "Horizontal" keeps 12, but with QNB_MULTILINE
    // takes the larger of button and source: 40 against 12 gives 40, 8 against 12 gives 12.
    const Case cases[] = {
        {"generate", QNB_GENERIC_GENERATE, 0, {80, 40}, {80, 40}},
        {"generate, bitmap size", QNB_GENERIC_GENERATE, QNB_BITMAP_SIZE, {80, 40}, {80, 12}},
        {"horizontal", QNB_GENERIC_HORIZONTAL, 0, {80, 40}, {80, 12}},
        {"horizontal, multi-line", QNB_GENERIC_HORIZONTAL, QNB_MULTILINE, {80, 40}, {80, 40}},
        {"horizontal, multi-line, low", QNB_GENERIC_HORIZONTAL, QNB_MULTILINE, {80, 8}, {80, 12}},
        {"none", QNB_GENERIC_NONE, 0, {70, 40}, {70, 12}},
    };
    for (const Case& c : cases)
    {
        btntest::TestControl control;
        control.Size = CQNSize<int>(c.button.cx, c.button.cy);
        control.Flags = QNB_GENERIC_GRAPHICS | c.flags;
        Drawer d;
        Drawer::GenericOptionsPtr options = d.GenericOptions.Get();
        // Get() hands out the drawer's own options object, so these edits take effect without
        // assigning it back. They must come before SetDIB, which reads them while it generates the
        // picture.
        options->type = c.type;
        options->borders = RECT{4, 2, 4, 2};
        ASSERT_EQ(d.SetDIB(5, &sheet, &placement, &control), 1) << c.what;
        const Drawer::DIBPtr picture = d.GetDIB(5);
        EXPECT_EQ(picture->GetWidth(), c.expected.cx) << c.what;
        EXPECT_EQ(picture->GetHeight(), c.expected.cy) << c.what;
        // The source tile has one colour, so the middle must show it whatever the stretching did,
        // for example at (40, 20) in the 80 by 40 picture.
        EXPECT_EQ(PixelOf(*picture, c.expected.cx / 2, c.expected.cy / 2), SlotColor(1)) << c.what;
    }

    // A generation that cannot run keeps the previous picture.
    btntest::TestControl control;
    control.Size = CQNSize<int>(80, 40);
    control.Flags = QNB_GENERIC_GRAPHICS;
    Drawer d;
    ASSERT_EQ(d.SetDIB(5, &sheet, &placement, &control), 1);
    const Drawer::DIBPtr before = d.GetDIB(5);
    d.GenericOptions = Drawer::GenericOptionsPtr();
    // A valid placement on the next tile, so the absent options are the only reason to refuse. The
    // old placement must survive together with the old picture, since the two describe each other.
    const CRect other(60, 0, 90, 12);
    EXPECT_EQ(d.SetDIB(5, &sheet, &other, &control), 0) << "no generic options";
    EXPECT_EQ(d.GetDIB(5), before);
    EXPECT_EQ(d.GetPlacement(5), placement);
}

TEST(ButtonDrawer, LoadDIBReloadsTheSlotsOwnPictureFromAResource)
{
    btntest::TestControl control;
    control.Size = CQNSize<int>(10, 10);
    CQN_DIB sheet;
    btntest::MakeSheet(sheet, 10, 10);
    const CRect placement(0, 0, 10, 10);
    Drawer d;
    // LoadDIB fills the picture object the slot already holds and does not create one, so an empty
    // slot is refused even for a resource that exists.
    EXPECT_EQ(d.LoadDIB(4, 7101), 0) << "an empty slot";
    for (int index = 0; index < QNB_COUNT_DIBS; ++index)
        d.SetDIB(index, &sheet, &placement, &control);

    const Drawer::DIBPtr fifth = d.GetDIB(4);
    EXPECT_EQ(d.LoadDIB(4, 7101), 1);
    EXPECT_EQ(d.GetDIB(4), fifth) << "loaded into the same object";
    EXPECT_EQ(fifth->GetWidth(), 12);
    EXPECT_EQ(fifth->GetHeight(), 5);
    EXPECT_EQ(PixelOf(*fifth, 3, 2), qntest::Rgb(30, 160, 90));
    // The placement no longer refers to the sheet: after the load it covers the resource's own 12
    // by 5 pixels.
    EXPECT_EQ(d.GetPlacement(4), CRect(0, 0, 12, 5));

    EXPECT_EQ(d.LoadDIB(4, 7999), 0) << "no such resource";
    EXPECT_EQ(PixelOf(*fifth, 3, 2), qntest::Rgb(30, 160, 90)) << "the picture stays";

    const Drawer::DIBPtr second = d.GetDIB(1);
    // Resource 0 is not an error: it empties the picture in place and reports success. Whoever
    // shares the object sees it become empty, as the pointer held here does.
    EXPECT_EQ(d.LoadDIB(1, 0), 1);
    EXPECT_TRUE(second->IsEmpty());
    EXPECT_EQ(d.GetPlacement(1), CRect(0, 0, -1, 1));

    // Slot 8 can be filled by SetDIB but is refused here, while -1 and 9 are out of range for
    // both.
    for (int index : {8, -1, 9})
        EXPECT_EQ(d.LoadDIB(index, 7101), 0) << index;
    EXPECT_EQ(d.GetDIB(8)->GetWidth(), 10) << "the marker picture is not loaded this way";
}

TEST(ButtonDrawer, ChangeStateChoosesTheStandardLook)
{
    struct Case
    {
        int changeState;
        // Whether the QNB_DIB_SECOND slot gets a picture, which decides between the second look
        // and its fallback.
        bool second;
        int shown; // slot, or -1 for none
        int readBack;
    };
    // States 0 to 4 show the slot of the same number. State 1 falls back to slot 5 when the second
    // picture is absent, yet still reads back as 1. Values outside the range, here 9 and -3, read
    // back as -1 and show nothing.
    const Case cases[] = {
        {0, true, 0, 0}, {1, true, 1, 1}, {1, false, 5, 1}, {2, true, 2, 2},
        {3, true, 3, 3}, {4, true, 4, 4}, {9, true, -1, -1}, {-3, true, -1, -1},
    };
    CQN_DIB sheet;
    btntest::MakeSheet(sheet, 6, 6);
    for (const Case& c : cases)
    {
        // Starts from black, so a pixel of 0 after the paint means that no picture was drawn.
        Painter p(6, 6, 0x000000);
        for (int index = 0; index < QNB_COUNT_DIBS; ++index)
        {
            const CRect placement(index * 6, 0, index * 6 + 6, 6);
            if (index != QNB_DIB_SECOND || c.second)
                p.drawer.SetDIB(index, &sheet, &placement, &p.control);
        }
        p.drawer.ChangeState = c.changeState;
        const btntest::Image32 image = p.Repaint(&Drawer::DrawStandard);
        EXPECT_EQ(image.rgb(3, 3), c.shown < 0 ? 0u : SlotColor(c.shown)) << "change state " << c.changeState;
        EXPECT_EQ(p.drawer.ChangeState.Get(), c.readBack);
        EXPECT_EQ(p.drawer.CurrentDIB.Get(), c.shown < 0 ? Drawer::DIBPtr() : p.drawer.GetDIB(c.shown));
    }
}

TEST(ButtonDrawer, ReplacingAPictureLeavesAnotherHoldersCopyWithItsPixels)
{
    btntest::TestControl control;
    control.Size = CQNSize<int>(10, 10);
    CQN_DIB sheet;
    btntest::MakeSheet(sheet, 10, 10);
    const CRect first(0, 0, 10, 10), second(10, 0, 20, 10);
    Drawer one, two;
    one.SetDIB(0, &sheet, &first, &control);
    const Drawer::DIBPtr held = one.GetDIB(0); // a host holding it through GetDIB
    two.PressedDIB = held;                      // and another button showing it
    // The new tile must go into a new picture object. Cutting it into the old one would repaint
    // the picture held here and shown by the other button.
    one.SetDIB(0, &sheet, &second, &control);
    ASSERT_FALSE(held->IsEmpty());
    EXPECT_EQ(PixelOf(*held, 5, 5), SlotColor(0));
    EXPECT_EQ(PixelOf(*one.GetDIB(0), 5, 5), SlotColor(1));
    one.StandardDIB = Drawer::DIBPtr();
    EXPECT_FALSE(held->IsEmpty());
    // The first drawer must have let go completely. Filling slot 0 had also made the picture its
    // CurrentDIB, so a reference left there would give a count of 3.
    EXPECT_EQ(held.GetRefCount(), 2) << "held here and by the other button";
}

TEST(ButtonDrawer, FontsFollowTheirStateFontAndRotation)
{
    Painter p(60, 20);
    p.control.Text = CString("Ab");
    p.control.AddState(QNSTATE_TEXTCHANGED);
    p.Paint(&Drawer::DrawStandard);
    // This reference keeps the first font object alive to the end of the test, so the last check
    // can show that the drawer replaces its font without destroying one that others hold.
    const Drawer::FontPtr standard = p.drawer.Font.Get();
    ASSERT_TRUE(standard);
    const HFONT handle = static_cast<HFONT>(standard->GetSafeHandle());
    LOGFONTA made = {};
    ASSERT_TRUE(::GetObjectA(handle, sizeof(made), &made));
    EXPECT_EQ(made.lfHeight, 14);

    // Painting the other states leaves the standard font's handle alive and unchanged.
    p.drawer.PressedFont = Drawer::LogFontPtr(new LOGFONTA(made));
    // A height of 22 makes the pressed font clearly different. If painting the pressed look reused
    // the standard font's object, the height read back below would not be 14.
    p.drawer.PressedFont.Get()->lfHeight = 22;
    for (btntest::DrawOperation look : {&Drawer::DrawPressed, &Drawer::DrawHilite, &Drawer::DrawDisabled})
        p.Repaint(look);
    // GetObjectType returns 0 for a deleted handle, so this catches a font destroyed on the way
    // through the other looks.
    EXPECT_EQ(::GetObjectType(handle), DWORD(OBJ_FONT));
    EXPECT_NE(::GetObjectA(handle, sizeof(made), &made), 0);
    EXPECT_EQ(made.lfHeight, 14);
    p.Repaint(&Drawer::DrawStandard);
    EXPECT_EQ(p.drawer.Font.Get()->GetSafeHandle(), handle) << "made once";

    // A rotation goes into the made font, not into the state font; back at 0 the caption is level.
    p.drawer.TextRotation = 30;
    p.Repaint(&Drawer::DrawStandard);
    LOGFONTA rotated = {};
    ::GetObjectA(p.drawer.Font.Get()->GetSafeHandle(), sizeof(rotated), &rotated);
    // LOGFONT counts angles in tenths of a degree, so a rotation of 30 becomes 300.
    EXPECT_EQ(rotated.lfEscapement, 300);
    EXPECT_EQ(rotated.lfOrientation, 300);
    EXPECT_EQ(p.drawer.StandardFont.Get()->lfEscapement, 0);
    p.drawer.TextRotation = 0;
    p.Repaint(&Drawer::DrawStandard);
    LOGFONTA level = {};
    ::GetObjectA(p.drawer.Font.Get()->GetSafeHandle(), sizeof(level), &level);
    EXPECT_EQ(level.lfEscapement, 0);
    EXPECT_EQ(level.lfOrientation, 0);

    // A changed state font makes a new font; whoever holds the old object keeps it.
    p.drawer.StandardFont.Get()->lfHeight = 18;
    p.Repaint(&Drawer::DrawStandard);
    LOGFONTA changed = {};
    ::GetObjectA(p.drawer.Font.Get()->GetSafeHandle(), sizeof(changed), &changed);
    EXPECT_EQ(changed.lfHeight, 18);
    EXPECT_EQ(::GetObjectType(standard->GetSafeHandle()), DWORD(OBJ_FONT)) << "still held here";
}

TEST(ButtonDrawer, MinimumExtent)
{
    Painter p(33, 17);
    CQN_UniButtonGUIBase& d = p.drawer;
    EXPECT_EQ(d.CalcMinExtent(nullptr), CSize(0, 0));
    EXPECT_EQ(d.CalcMinExtent(&p.control), CSize(33, 17)) << "no caption: the current size";

    const CString caption = "Master volume";
    p.control.Text = caption;
    p.control.AddState(QNSTATE_TEXTCHANGED);
    // Nothing has been painted yet, so measuring must make the font itself. The comparison below
    // depends on it.
    CSize extent = d.CalcMinExtent(&p.control);
    // Measured here with the same font in another DC.
    ASSERT_TRUE(d.Font.Get());
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CSelectObject font(dc.GetSafeHdc(), d.Font.Get()->GetSafeHandle());
    auto measure = [&dc](const char* text) {
        SIZE size = {0, 0};
        ::GetTextExtentPoint32A(dc.GetSafeHdc(), text, int(strlen(text)), &size);
        return CSize(size);
    };
    const CSize whole = measure(caption);
    EXPECT_EQ(extent, whole);

    d.TextOffset = CQNRect<int>(3, 4, 5, 6);
    // The offsets are margins added to the text: left and right give 3 + 5 = 8, top and bottom 4 +
    // 6 = 10.
    EXPECT_EQ(d.CalcMinExtent(&p.control), CSize(whole.cx + 8, whole.cy + 10));
    d.MaximumTextExtend = CQNSize<int>(40, 0);
    // The limit applies to the text before the margins are added, so the width is 40 + 8 = 48. A 0
    // in a limit leaves that direction free, here the height.
    EXPECT_EQ(d.CalcMinExtent(&p.control), CSize(40 + 8, whole.cy + 10)) << "a maximum width";
    d.MaximumTextExtend = CQNSize<int>(0, 5);
    d.MinimumTextExtend = CQNSize<int>(whole.cx + 20, 0);
    // The two limits work on separate axes: the height is cut to 5 and gains 10, the width is
    // raised to the text plus 20 and gains 8, which makes 28 over the bare text.
    EXPECT_EQ(d.CalcMinExtent(&p.control), CSize(whole.cx + 28, 5 + 10)) << "a maximum height, a minimum width";
    d.MaximumTextExtend = CQNSize<int>();
    d.MinimumTextExtend = CQNSize<int>(0, 50);
    EXPECT_EQ(d.CalcMinExtent(&p.control), CSize(whole.cx + 8, 50 + 10));
    d.MinimumTextExtend = CQNSize<int>();
    d.TextOffset = CQNRect<int>();

    // Multi-line: the longest line, at least the longest word, and the height of the wrapped text.
    p.control.Flags = QNB_MULTILINE;
    d.TextFormat = DT_WORDBREAK;
    // The second line is a single word, so it is both the longest line and the longest word. The
    // same measured width then serves for the unlimited case and for the limit of 10.
    p.control.Text = CString("ab cd\nextraordinary");
    const CSize longestLine = measure("extraordinary");
    extent = d.CalcMinExtent(&p.control);
    EXPECT_EQ(extent.cx, longestLine.cx);
    EXPECT_EQ(extent.cy, 2 * whole.cy);
    d.MaximumTextExtend = CQNSize<int>(10, 0);
    EXPECT_EQ(d.CalcMinExtent(&p.control).cx, longestLine.cx) << "a word is never broken";
    p.control.Text = CString("aaaa aaaa aaaa\nb");
    // One pixel more than two words need, so that "aaaa aaaa" surely fits and the third word
    // wraps. The lines are then "aaaa aaaa", "aaaa" and "b", three in all, and the reported width
    // is the limit itself.
    const int twoWords = measure("aaaa aaaa").cx + 1;
    d.MaximumTextExtend = CQNSize<int>(twoWords, 0);
    extent = d.CalcMinExtent(&p.control);
    EXPECT_EQ(extent.cx, twoWords);
    EXPECT_EQ(extent.cy, 3 * whole.cy) << "two wrapped lines and the second line";
}

TEST(ButtonDrawer, ManyDrawersAndPaintsLeaveTheGdiCountsAlone)
{
    CQN_DIB sheet;
    btntest::MakeSheet(sheet, 20, 10);
    // Gives a painter all nine pictures, a caption, a marker and a pen-drawn border, so that a
    // paint goes through the parts of the drawing that need GDI objects.
    auto cycle = [&sheet](Painter& p) {
        for (int index = 0; index < QNB_COUNT_DIBS; ++index)
        {
            const CRect placement(index * 20, 0, index * 20 + 20, 10);
            p.drawer.SetDIB(index, &sheet, &placement, &p.control);
        }
        p.control.Text = CString("Caption");
        p.control.AddState(QNSTATE_TEXTCHANGED | 0x20);
        p.drawer.MarkerRect = CQNRect<int>(2, 2, 8, 8);
        p.drawer.MarkerStyle = QNB_MST_BORDER;
        tagsQNBBorderStyle style;
        style.style = QNB_BST_FILLSOLID | QNB_BST_PENCORNERS;
        style.lineWidth = 2;
        p.drawer.BorderStyle = style;
        p.drawer.TextRotation = 0;
    };
    {
        // Warm-up: the library's first-use objects (GDI+, pools) are made here, not counted below.
        Painter p(20, 10);
        cycle(p);
        for (btntest::DrawOperation look :
             {&Drawer::DrawStandard, &Drawer::DrawPressed, &Drawer::DrawHilite, &Drawer::DrawDisabled})
            p.Repaint(look);
    }
    // Taken after the warm-up painter has gone out of scope. The painters below are also destroyed
    // before the second count, so the two counts compare like with like.
    const AFX_GDI_COUNTS before = AfxGetGdiObjectCounts();
    {
        Painter p(20, 10);
        cycle(p);
        const btntest::DrawOperation looks[] = {&Drawer::DrawStandard, &Drawer::DrawPressed, &Drawer::DrawHilite,
                                               &Drawer::DrawDisabled};
        for (int i = 0; i < 1000; ++i)
        {
            // Every eighth paint is rotated, 125 of the 1000, and the next one is level again.
            // This makes the drawer replace its font over and over. As i % 8 == 7 implies i % 4 ==
            // 3, the rotated paints are those of the disabled look.
            p.drawer.TextRotation = (i % 8 == 7) ? 15 : 0;
            p.Repaint(looks[i % 4]);
        }
    }
    // The loop above paints many times with one drawer; this one builds and destroys 1000 drawers
    // with one paint each. It catches objects lost in construction or destruction, where even one
    // per drawer would add up to 1000.
    for (int i = 0; i < 1000; ++i)
    {
        Painter p(20, 10);
        cycle(p);
        p.Repaint(i % 2 ? &Drawer::DrawStandard : &Drawer::DrawPressed);
    }
    btntest::ExpectSameGdiCounts(before, AfxGetGdiObjectCounts());
}
