// The button's appearance operations (colours, text colours, fonts, pictures and their indices,
// text placement and extent, frame, marker, generic options, effect settings), the colour dialogs,
// and a thousand buttons made and destroyed.
#include <windows.h>

#include <afxwin.h>

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ButtonWindowSupport.h"
#include "QnModalAnswer.h"
#include "QnTestHeap.h"

using namespace btntest;
using Drawer = CQN_UniButtonGUIBase;

namespace
{
// Later checks rest on this size: a button without QNB_BITMAP_SIZE stays 60 x 20, and one that
// resizes in width alone keeps the height 20.
const CRect kRect(10, 10, 70, 30); // 60 x 20

// A dialog and one button on it (no caption unless given).
struct Stage
{
    explicit Stage(const char* caption = "", DWORD flags = 0, DWORD extendedFlags = 0) : dialog(log)
    {
        tagsQNBInitProperties record = ButtonRecord(skin, kRect, caption, flags, extendedFlags);
        made = button.CreateDefaultButton(&dialog, 401, &record) == 1;
        // Sends the pending paint at once, so that the button has been drawn before a test starts
        // to change it.
        button.UpdateWindow();
    }
    // Whether an operation asked the window to repaint.
    bool Repaints(const std::function<void()>& operation)
    {
        // Empties the update region first. Whatever GetUpdateRect finds afterwards was invalidated
        // by the operation itself and not left over from an earlier step.
        button.ValidateRect(nullptr);
        operation();
        return ::GetUpdateRect(button.m_hWnd, nullptr, FALSE) != FALSE;
    }
    // Members are built in this order and destroyed in reverse: the dialog takes the log by
    // reference, so the log comes first, and the button goes before the dialog and the skin it was
    // made with.
    EventLog log;
    Skin skin;
    ParentDialog dialog;
    TestButton button;
    bool made = false;
};
} // namespace

// Sets a colour through each type bit, then reads it back twice: through GetColor and directly
// from the drawer's property. The second reading shows that the bit reached the right slot, which
// a round trip through the button alone could not.
TEST(ButtonAppearance, ColoursByType)
{
    Stage s;
    ASSERT_TRUE(s.made);
    struct Case
    {
        UINT type;
        std::function<RGBAColor<short>(Drawer&)> slot;
    };
    const Case cases[] = {
        {1, [](Drawer& d) { return d.CQN_ControlGUIBase::TextColor.Get(); }},
        {2, [](Drawer& d) { return d.PressedHiliteTextColor.Get(); }},
        {4, [](Drawer& d) { return d.DisabledTextColor.Get(); }},
        {8, [](Drawer& d) { return d.PressedTextColor.Get(); }},
        {16, [](Drawer& d) { return d.HiliteTextColor.Get(); }},
        {32, [](Drawer& d) { return d.BackgroundColor.Get(); }},
        {64, [](Drawer& d) { return d.BorderColor.Get(); }},
        {128, [](Drawer& d) { return d.MarkerColor.Get(); }},
    };
    for (const Case& c : cases)
    {
        // The type goes into the red part, so that no two slots get the same colour: type 2 gives
        // RGB(2, 100, 200) and type 128 gives RGB(128, 100, 200). A write to the wrong slot then
        // shows.
        const COLORREF color = RGB(c.type & 0xFF, 100, 200);
        EXPECT_TRUE(s.button.SetColor(color, c.type, false));
        EXPECT_EQ(s.button.GetColor(c.type), color) << c.type;
        EXPECT_TRUE(c.slot(*s.button.GetDrawer()) == RGBAColor<short>(c.type & 0xFF, 100, 200, 255)) << c.type;
    }
    // Not one type: nothing is set, nothing read.
    const COLORREF before = s.button.GetColor(1);
    // 3 joins the bits 1 and 2. SetColor still answers TRUE, but neither colour changes: type 2
    // keeps the RGB(2, 100, 200) of the loop. The return value therefore does not tell whether a
    // colour was stored.
    EXPECT_TRUE(s.button.SetColor(RGB(9, 9, 9), 3, false));
    EXPECT_EQ(s.button.GetColor(1), before);
    EXPECT_EQ(s.button.GetColor(2), RGB(2, 100, 200));
    EXPECT_EQ(s.button.GetColor(3), 0xFFFFFFFFu);
    // 1000 is also several bits at once (512 + 256 + 128 + 64 + 32 + 8), so it reads as no colour
    // even though it contains valid types.
    EXPECT_EQ(s.button.GetColor(1000), 0xFFFFFFFFu);
    EXPECT_TRUE(s.Repaints([&] { s.button.SetColor(RGB(1, 1, 1), 32, true); }));
    EXPECT_FALSE(s.Repaints([&] { s.button.SetColor(RGB(1, 1, 1), 32, false); }));
}

// Covers the forms of SetTextColor with one, three and five colours. They build on one another:
// the values one form leaves behind are what the next is checked against, so the order of the
// blocks matters.
TEST(ButtonAppearance, TextColours)
{
    Stage s;
    s.button.SetColor(RGB(5, 6, 7), 1, false);
    EXPECT_EQ(s.button.SetTextColor(RGB(10, 20, 30)), RGB(5, 6, 7)) << "answers the previous standard colour";
    // The form with one colour writes the five text types. The types 32, 64 and 128 are
    // background, border and marker and are not among them.
    for (UINT type : {1u, 2u, 4u, 8u, 16u})
        EXPECT_EQ(s.button.GetColor(type), RGB(10, 20, 30)) << type;

    // The arguments are standard, pressed and hilite, which are the types 1, 8 and 16 and not
    // three neighbouring bits.
    s.button.SetTextColor(RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0), true);
    EXPECT_EQ(s.button.GetColor(1), RGB(1, 0, 0));
    EXPECT_EQ(s.button.GetColor(8), RGB(2, 0, 0));
    EXPECT_EQ(s.button.GetColor(16), RGB(3, 0, 0));
    EXPECT_EQ(s.button.GetColor(2), RGB(10, 20, 30)) << "the three form leaves the others";

    // The fourth and fifth arguments are the pressed hilite colour (type 2) and the disabled
    // colour (type 4). Both still hold RGB(10, 20, 30) from the form with one colour.
    s.button.SetTextColor(RGB(4, 0, 0), RGB(5, 0, 0), RGB(6, 0, 0), 0xFFFFFFFF, 0xFFFFFFFF, false);
    EXPECT_EQ(s.button.GetColor(2), RGB(10, 20, 30)) << "0xFFFFFFFF keeps";
    EXPECT_EQ(s.button.GetColor(4), RGB(10, 20, 30));
    s.button.SetTextColor(RGB(4, 0, 0), RGB(5, 0, 0), RGB(6, 0, 0), RGB(7, 0, 0), RGB(8, 0, 0), false);
    EXPECT_EQ(s.button.GetColor(2), RGB(7, 0, 0));
    EXPECT_EQ(s.button.GetColor(4), RGB(8, 0, 0));

    // Repaints follow the caption bit, whatever the redraw argument says.
    EXPECT_FALSE(s.Repaints([&] { s.button.SetTextColor(RGB(1, 2, 3), RGB(1, 2, 3), RGB(1, 2, 3), true); }));
    // The first stage has no caption, so its text colours can change without a repaint. This one
    // has a caption and repaints even where the redraw argument is false.
    Stage captioned("Caption");
    EXPECT_TRUE(captioned.Repaints([&] { captioned.button.SetTextColor(RGB(1, 2, 3)); }));
    EXPECT_TRUE(captioned.Repaints(
        [&] { captioned.button.SetTextColor(RGB(1, 2, 3), RGB(1, 2, 3), RGB(1, 2, 3), RGB(1, 2, 3), 0, false); }));
    EXPECT_TRUE(captioned.Repaints([&] { captioned.button.SetTextOffset(1, 2, 3, 4); }));
    EXPECT_FALSE(s.Repaints([&] { s.button.SetTextOffset(1, 2, 3, 4); }));

    TestButton withoutWindow;
    EXPECT_EQ(withoutWindow.SetTextColor(RGB(1, 1, 1)), RGB(0, 0, 0)) << "a drawer without a window";
}

TEST(ButtonAppearance, Fonts)
{
    Stage s;
    LOGFONTA font = {};
    font.lfHeight = 15;
    font.lfWeight = FW_BOLD;
    std::strcpy(font.lfFaceName, "Tahoma");
    // The states are bits: 1 standard, 2 pressed, 4 disabled, 8 hilite. 15 is their sum and sets
    // all four with one call.
    EXPECT_TRUE(s.button.SetFont(&font, 15, false));
    Drawer& d = *s.button.GetDrawer();
    EXPECT_EQ(d.StandardFont.Get(), d.HiliteFont.Get()) << "one shared copy for all four";
    for (WORD state : {WORD(1), WORD(2), WORD(4), WORD(8)})
    {
        LOGFONTA out = {};
        EXPECT_EQ(s.button.GetFont(&out, state), 0u);
        EXPECT_EQ(out.lfHeight, 15) << state;
    }
    // The four states share one copy at this point. Giving state 4 the height 21 must replace its
    // pointer and not edit the shared record, or state 1 would read 21 instead of 15.
    font.lfHeight = 21;
    EXPECT_TRUE(s.button.SetFont(&font, 4, false));
    LOGFONTA out = {};
    s.button.GetFont(&out, 4);
    EXPECT_EQ(out.lfHeight, 21);
    s.button.GetFont(&out, 1);
    EXPECT_EQ(out.lfHeight, 15);
    s.button.GetFont(&out, 3); // any other state reads the standard font
    EXPECT_EQ(out.lfHeight, 15);
    EXPECT_FALSE(s.Repaints([&] { EXPECT_FALSE(s.button.SetFont(nullptr, 1, true)); }));
    EXPECT_TRUE(s.Repaints([&] { s.button.SetFont(&font, 8, true); }));

    CFont* cached = s.button.GetFont(WORD(4));
    ASSERT_NE(cached, nullptr);
    // Keeps the raw handle, because the CFont object is reused: after the next GetFont the object
    // holds another font, and only this value can show what became of the old one.
    const HGDIOBJ first = cached->GetSafeHandle();
    LOGFONTA made = {};
    ::GetObjectA(first, sizeof(made), &made);
    EXPECT_EQ(made.lfHeight, 21);
    CFont* again = s.button.GetFont(WORD(1));
    EXPECT_EQ(again, cached) << "the same object, its font replaced";
    ::GetObjectA(again->GetSafeHandle(), sizeof(made), &made);
    EXPECT_EQ(made.lfHeight, 15);
    // GetObjectType answers 0 for a handle that is no longer a GDI object. A caller must therefore
    // not keep the handle of a cached font across another GetFont call.
    EXPECT_EQ(::GetObjectType(first), 0u) << "the previous font was deleted";

    struct StateCase
    {
        unsigned int state;
        WORD font;
        IQNTextFormat::eTextFormats format;
    };
    // The rows fix the precedence. Without QNSTATE_ENABLED the disabled font wins, even over
    // pressed and mouse-over together. With it, mouse-over wins over pressed: the third row gives
    // 8 and not 2.
    const StateCase states[] = {
        {QNSTATE_ENABLED, 1, IQNTextFormat::eTextFormatStandard},
        {QNSTATE_ENABLED | QNSTATE_PRESSED, 2, IQNTextFormat::eTextFormatPressed},
        {QNSTATE_ENABLED | QNSTATE_PRESSED | QNSTATE_MOUSEOVER, 8, IQNTextFormat::eTextFormatHilite},
        {QNSTATE_PRESSED | QNSTATE_MOUSEOVER, 4, IQNTextFormat::eTextFormatDisabled},
    };
    for (const StateCase& c : states)
    {
        s.button.State = c.state;
        EXPECT_EQ(s.button.GetButtonStateFont(), c.font) << c.state;
        EXPECT_EQ(s.button.GetButtonStateTextFormat(), c.format) << c.state;
    }
}

TEST(ButtonAppearance, PicturesAndTheirIndices)
{
    Stage s;
    // An index is stored only if its picture exists; -1 is accepted and means no picture. Index 3
    // is refused here, so the earlier index 7 stays.
    EXPECT_EQ(s.button.SetMouseOverDIBs(3, -1), false) << "picture 3 is empty";
    EXPECT_EQ(s.button.GetDrawer()->MouseOverDIBIndex.Get(), 7) << "nothing stored";
    // The main picture 6 exists but the check mark picture 2 does not, and the call as a whole
    // answers false.
    EXPECT_FALSE(s.button.SetDisabledDIBs(6, 2));
    EXPECT_EQ(s.button.GetDrawer()->DisabledDIBIndex.Get(), 6);
    EXPECT_FALSE(s.button.SetAnimationDIBs(4, -1));
    EXPECT_TRUE(s.button.SetDisabledDIBs(0, -1));
    EXPECT_EQ(s.button.GetDrawer()->DisabledDIBIndex.Get(), 0);
    EXPECT_EQ(s.button.GetDrawer()->CheckMarkDisabledDIBIndex.Get(), -1);
    EXPECT_TRUE(s.button.SetMouseOverDIBs(5, 0));
    EXPECT_EQ(s.button.GetDrawer()->CheckMarkMouseOverDIBIndex.Get(), 0);
    EXPECT_TRUE(s.button.SetAnimationDIBs(5, 6));
    EXPECT_EQ(s.button.AnimationDIB(1), 6);
    // Without a window and without pictures, -1 for both indices still succeeds, since there is no
    // picture to look for.
    TestButton bare;
    EXPECT_TRUE(bare.SetAnimationDIBs(-1, -1));

    // A mouse-over picture from a resource sets the hover bit; a failed load clears it.
    s.button.SetMouseOverState(UINT(7102));
    EXPECT_NE(s.button.State.Get() & QNSTATE_MOUSEOVER, 0u);
    EXPECT_EQ(PixelOf(s.button.GetDIB(7, nullptr)), Rgb(220, 30, 130));
    // 7999 is the load that fails. The hover bit goes, but slot 7 keeps the picture loaded from
    // 7102.
    s.button.SetMouseOverState(UINT(7999));
    EXPECT_EQ(s.button.State.Get() & QNSTATE_MOUSEOVER, 0u);
    EXPECT_EQ(PixelOf(s.button.GetDIB(7, nullptr)), Rgb(220, 30, 130)) << "the picture stays";

    // QNB_BITMAP_SIZE: a new standard picture sizes the button.
    Stage sized("", QNB_BITMAP_SIZE);
    // A block of 33 x 14 differs from kRect in both directions, so a button that ignored the
    // picture would still be 60 x 20 and fail the check.
    CRect block(0, 0, 33, 14);
    ASSERT_EQ(sized.button.SetDIB(0, &sized.skin.sheet, &block), 1);
    EXPECT_EQ(sized.button.Size.Get(), CQNSize<int>(33, 14));
    EXPECT_EQ(sized.button.SetDIB(0, 7101), 1);
    EXPECT_EQ(sized.button.Size.Get(), CQNSize<int>(12, 5));
    // This block is 20 x 9. Put into slot 1 it must leave the size at the 12 x 5 of the standard
    // picture from resource 7101.
    CRect second(60, 0, 80, 9);
    sized.button.SetDIB(1, &sized.skin.sheet, &second);
    EXPECT_EQ(sized.button.Size.Get(), CQNSize<int>(12, 5)) << "other pictures do not";
    Stage unsized;
    unsized.button.SetDIB(0, &unsized.skin.sheet, &block);
    EXPECT_EQ(unsized.button.Size.Get(), CQNSize<int>(60, 20));
}

TEST(ButtonAppearance, TextPlacementAndExtent)
{
    Stage s("Extent");
    s.button.SetTextOffset(CRect(1, 2, 3, 4), DT_RIGHT);
    EXPECT_EQ(s.button.GetTextOffset(), CRect(1, 2, 3, 4));
    EXPECT_EQ(s.button.GetTextFormat(), UINT(DT_RIGHT));
    // An offset and a format travel in one call, so -1 is needed to change the offset alone.
    // DT_RIGHT from the call before must survive.
    s.button.SetTextOffset(CRect(0, 0, 0, 0), -1);
    EXPECT_EQ(s.button.GetTextFormat(), UINT(DT_RIGHT)) << "-1 keeps the format";
    EXPECT_EQ(s.button.SetTextFormat(DT_CENTER), UINT(DT_RIGHT));
    EXPECT_FALSE(s.Repaints([&] { s.button.SetTextFormat(DT_LEFT); })) << "no repaint";

    CSize minimum(5, 6), maximum(100, 50);
    // The setters answer the previous value: (0, 0) on the first call, then the (5, 6) just
    // stored.
    EXPECT_EQ(s.button.SetMinimumTextExtend(minimum), CSize(0, 0));
    EXPECT_EQ(s.button.SetMinimumTextExtend(minimum), CSize(5, 6));
    EXPECT_EQ(s.button.SetMaximumTextExtend(maximum), CSize(0, 0));
    const CSize extent = s.button.GetCurrentMinExtend(0);
    EXPECT_EQ(extent, s.button.GetDrawer()->CalcMinExtent(&s.button));

    // With DYNAMICHRESIZE alone the height stays; with both flags it follows the extent too.
    struct Case
    {
        DWORD flags;
        bool keepsHeight;
    };
    for (const Case& c : {Case{QNB_XFLG_DYNAMICHRESIZE, true}, Case{QNB_XFLG_DYNAMICHRESIZE | QNB_XFLG_DYNAMICVRESIZE,
                                                                     false}})
    {
        Stage r("Resize me", 0, c.flags);
        // Taken while the first caption is still set. It is the base for the comparison with the
        // longer caption, whose width must grow.
        const CSize fit = r.button.GetCurrentMinExtend(0);
        EXPECT_EQ(CSize(r.button.Size.Get()), CSize(fit.cx, c.keepsHeight ? 20 : fit.cy)) << "at the caption";
        r.button.SetText("A much longer caption");
        const CSize longer = r.button.GetCurrentMinExtend(0);
        EXPECT_GT(longer.cx, fit.cx);
        EXPECT_EQ(CSize(r.button.Size.Get()), CSize(longer.cx, c.keepsHeight ? 20 : longer.cy)) << c.flags;
    }
}

TEST(ButtonAppearance, FrameMarkerAndGenericOptions)
{
    Stage s;
    tagsQNBBorderStyle style;
    style.style = QNB_BST_FILLSOLID;
    style.insets = RECT{1, 2, 3, 4};
    s.button.SetBorderStyle(&style);
    EXPECT_EQ(s.button.GetBorderRect(), CRect(1, 2, 3, 4));
    // A null record is accepted and changes nothing: the insets (1, 2, 3, 4) stay.
    s.button.SetBorderStyle(nullptr);
    EXPECT_EQ(s.button.GetBorderRect(), CRect(1, 2, 3, 4));
    // 0x10021 does not fit into 16 bits. The upper part is dropped and 0x21 remains.
    s.button.SetBorderStyle(0x10021, CRect(4, 3, 2, 1), 2, CSize(3, 3), PS_DOT, RGB(1, 2, 3));
    EXPECT_EQ(s.button.GetDrawer()->BorderStyle.Get().style, 0x21) << "the style is 16 bits";
    EXPECT_EQ(s.button.GetBorderRect(), CRect(4, 3, 2, 1));

    // The two examples, on a 20 x 10 button.
    Stage m;
    m.button.Size = CQNSize<int>(20, 10);
    // As margins, the rectangle counts inwards from the edges: left 2, top 2, right 20 - 2 = 18,
    // bottom 10 - 2 = 8.
    m.button.SetMarker(RGB(9, 9, 9), CRect(2, 2, 2, 2), QNB_MST_MARGINS);
    EXPECT_EQ(CRect(m.button.GetDrawer()->MarkerRect.Get()), CRect(2, 2, 18, 8));
    EXPECT_EQ(m.button.GetColor(128), RGB(9, 9, 9));
    // Centred, the rectangle gives just a size, 6 x 4: left (20 - 6) / 2 = 7, top (10 - 4) / 2 =
    // 3, so it ends at 13 and 7.
    m.button.SetMarker(RGB(9, 9, 9), CRect(0, 0, 6, 4), QNB_MST_CENTERED);
    EXPECT_EQ(CRect(m.button.GetDrawer()->MarkerRect.Get()), CRect(7, 3, 13, 7));
    // An empty rectangle keeps the marker where it is and repaints only there.
    m.button.ValidateRect(nullptr);
    m.button.SetMarker(RGB(200, 0, 0), CRect(0, 0, 0, 0), 0);
    CRect update;
    ASSERT_TRUE(::GetUpdateRect(m.button.m_hWnd, &update, FALSE));
    EXPECT_EQ(update, CRect(7, 3, 13, 7));
    EXPECT_EQ(m.button.GetDrawer()->MarkerStyle.Get(), QNB_MST_CENTERED) << "a style of 0 keeps the style";
    EXPECT_EQ(m.button.GetColor(128), RGB(200, 0, 0));
    // The point (9, 5) lies inside the marker (7, 3, 13, 7), so the drawn pixel must have the new
    // colour.
    EXPECT_EQ(Look(m.button).rgb(9, 5), Rgb(200, 0, 0));

    // Generic options: the whole record as a copy of its own, or borders and type.
    tagsQNGUIGenericOptions options;
    options.center = QNDIB_IMG_TILEY;
    s.button.PreInitGenericOptions(&options);
    // Changes the caller's record after it was handed over. The button must still show
    // QNDIB_IMG_TILEY, which proves that it does not point at the caller's record.
    options.center = QNDIB_IMG_STRETCH;
    EXPECT_EQ(s.button.GenericOptions.Get()->center, QNDIB_IMG_TILEY);
    s.button.PreInitGenericOptions(CRect(1, 1, 2, 2), 0);
    EXPECT_EQ(s.button.GenericOptions.Get()->type, 0) << "type 0 keeps the type";
    EXPECT_EQ(CRect(s.button.GenericOptions.Get()->borders), CRect(1, 1, 2, 2));
    EXPECT_EQ(s.button.GenericOptions.Get()->center, QNDIB_IMG_TILEY);
    s.button.PreInitGenericOptions(CRect(3, 3, 3, 3), QNB_GENERIC_GENERATE);
    EXPECT_EQ(s.button.GenericOptions.Get()->type, QNB_GENERIC_GENERATE);
    // Takes the options record away from the drawer. The form with borders and type only edits an
    // existing record and must not make a new one.
    s.button.GetDrawer()->GenericOptions = Drawer::GenericOptionsPtr();
    s.button.PreInitGenericOptions(CRect(3, 3, 3, 3), QNB_GENERIC_GENERATE);
    EXPECT_FALSE(s.button.GenericOptions.Get()) << "nothing to change";
}

TEST(ButtonAppearance, EffectSettingsAndGreyLevel)
{
    Stage s;
    // A type other than 0 sets QNB_ANIMATION_CTRL and type 0 clears it. The period 300 is kept,
    // while the 5 of the next call is replaced by 500.
    s.button.SetAnimation(4, 300, 1, 2, true);
    EXPECT_NE(s.button.Flags.Get() & QNB_ANIMATION_CTRL, 0u);
    EXPECT_EQ(s.button.Effect().period, 300);
    s.button.SetAnimation(0, 5, 0, 0, false);
    EXPECT_EQ(s.button.Flags.Get() & QNB_ANIMATION_CTRL, 0u);
    EXPECT_EQ(s.button.Effect().period, 500);
    QN_UNI_INIT_PARAMS params = {};
    params.effectType = 2;
    params.effectPeriod = 40;
    // The record form carries no hover flag here, so the false of the previous call must remain.
    // Its period 40 is taken as it is.
    s.button.SetAnimation(params);
    EXPECT_EQ(s.button.Effect().type, 2u);
    EXPECT_EQ(s.button.Effect().period, 40);
    EXPECT_FALSE(s.button.Effect().hover) << "the hover flag stays";
    EXPECT_FALSE(s.button.StartAnimation(true));
    EXPECT_FALSE(s.button.StopAnimation());

    // The grey level is static and so shared by all buttons. The second call checks the 0.5 and
    // puts the old value back in one step, so that later tests see the default again.
    const float previous = CQN_UniButton::SetGreyLevelForDisabled(0.5f);
    EXPECT_EQ(CQN_UniButton::SetGreyLevelForDisabled(previous), 0.5f);
    EXPECT_EQ(previous, -1.0f);
}

namespace
{
// The colour dialogs' owner: a plain window. (Owned by a modeless dialog of the layer, an answered
// colour dialog does not close under Wine.)
struct ColourStage
{
    explicit ColourStage(DWORD flags = 0)
    {
        owner.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(60, 60, 260, 160), nullptr, 0);
        tagsQNBInitProperties record = ButtonRecord(skin, kRect, "", flags);
        made = button.CreateDefaultButton(&owner, 401, &record) == 1;
    }
    // Destroys the child window before its owner, and both while the skin and the C++ objects
    // still exist.
    ~ColourStage()
    {
        button.DestroyWindow();
        owner.DestroyWindow();
    }
    Skin skin;
    CWnd owner;
    TestButton button;
    bool made = false;
};
} // namespace

TEST(ButtonColourDialog, ChangeColorOpensWithTheMarkerColour)
{
    ColourStage s;
    ASSERT_TRUE(s.made);
    s.button.SetColor(RGB(12, 34, 56), 128, false);
    {
        // The answer must be set up before ChangeColor: the call is modal and does not return
        // until the dialog is closed.
        qntest::ModalAnswer cancel(IDCANCEL);
        EXPECT_EQ(s.button.ChangeColor(nullptr), 0xFFFFFFFFu);
        EXPECT_TRUE(cancel.Answered());
    }
    s.button.GetDrawer()->MarkerColor = RGBAColor<short>(0, 0, 0, 255);
    s.button.GetDrawer()->MarkerColor = RGBAColor<short>(12, 34, 56, 255);
    qntest::ModalAnswer ok(IDOK);
    // Clears what the earlier steps invalidated, so that the update rectangle checked at the end
    // can come only from ChangeColor.
    s.button.ValidateRect(nullptr);
    EXPECT_EQ(s.button.ChangeColor(&s.owner), RGB(12, 34, 56)) << "the dialog opened with the marker colour";
    EXPECT_TRUE(ok.Answered());
    EXPECT_EQ(s.button.GetColor(128), RGB(12, 34, 56));
    EXPECT_TRUE(::GetUpdateRect(s.button.m_hWnd, nullptr, FALSE)) << "repainted";
}

TEST(ButtonColourDialog, AskUserForColorWithATitle)
{
    ColourStage s;
    // The colour goes in and out: it is the one the dialog opens with, and OK without a choice
    // writes the same value back. Cancel answers 0 and leaves the variable alone.
    COLORREF color = RGB(70, 80, 90);
    CString title("Pick the marker colour");
    {
        qntest::ModalAnswer ok(IDOK);
        EXPECT_EQ(CQN_UniButton::AskUserForColor(&s.owner, color, &title), 1);
        EXPECT_EQ(ok.Caption(), std::string("Pick the marker colour"));
    }
    EXPECT_EQ(color, RGB(70, 80, 90));
    qntest::ModalAnswer cancel(IDCANCEL);
    COLORREF kept = RGB(1, 2, 3);
    EXPECT_EQ(CQN_UniButton::AskUserForColor(&s.owner, kept, nullptr), 0);
    EXPECT_EQ(kept, RGB(1, 2, 3));
}

namespace
{
// Presses Cancel in any dialog box of the thread while it runs, and remembers that one came.
class DialogWatch
{
  public:
    // A timer without a window runs its callback when the thread dispatches messages, so it also
    // ticks inside the message loop of a modal dialog. The callback gets no pointer to the object,
    // which is why the flag is static; each new watch resets it.
    DialogWatch() : m_timer(::SetTimer(nullptr, 0, 20, &Tick)) { s_seen = false; }
    ~DialogWatch() { ::KillTimer(nullptr, m_timer); }
    static bool Seen() { return s_seen; }

  private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND window, LPARAM) -> BOOL {
                char name[16] = {};
                ::GetClassNameA(window, name, sizeof(name));
                // #32770 is the system's class for dialog boxes. Visibility and a title are
                // required too, so that an untitled dialog window of the test is not taken for
                // one.
                if (std::string(name) == "#32770" && ::IsWindowVisible(window) && ::GetWindowTextLengthA(window) > 0)
                {
                    s_seen = true;
                    ::PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
                }
                return TRUE;
            },
            0);
    }
    UINT_PTR m_timer;
    static bool s_seen;
};
bool DialogWatch::s_seen = false;
} // namespace

TEST(ButtonColourDialog, AColourButtonsClickAsksUnlessTurnedOff)
{
    ColourStage s(QNB_COLORBUTTON);
    EventLog log;
    ButtonRecorder recorder(log);
    s.button.registerListener(&recorder, 0);
    {
        qntest::ModalAnswer answer(IDCANCEL);
        Click(s.button, CPoint(10, 10));
        EXPECT_TRUE(answer.Answered());
    }
    EXPECT_TRUE(log.Has("listener:lButtonClicked")) << "the click goes on after the dialog";
    s.button.SetAutoAskUser(0);
    EXPECT_EQ(s.button.GetAutoAskUser(), 0);
    // No dialog is expected now, so none is waited for. If one came, the watch would cancel it,
    // and the test would fail at the check instead of hanging in the modal loop.
    DialogWatch watch;
    Click(s.button, CPoint(10, 10));
    qntest::PumpMessages(100);
    EXPECT_FALSE(DialogWatch::Seen());
}

namespace
{
// Counts the thread's top-level windows and everything below them. EnumChildWindows already goes
// down to grandchildren, so the inner callback only counts and must not enumerate again, or
// windows would be counted twice.
size_t ThreadWindows()
{
    size_t count = 0;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM counter) -> BOOL {
            ++*reinterpret_cast<size_t*>(counter);
            ::EnumChildWindows(
                window,
                [](HWND, LPARAM inner) -> BOOL {
                    ++*reinterpret_cast<size_t*>(inner);
                    return TRUE;
                },
                counter);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}
} // namespace

TEST(ButtonLeaks, AThousandButtonsLeaveTheCountsWhereTheyWere)
{
    EventLog log;
    ParentDialog dialog(log);
    Skin skin;
    CQN_DIB icons;
    MakeSheet(icons, 8, 8, 4);
    // One full life of a button with fonts, hover picture, running icon animation and a press. The
    // button is local, so its destructor runs at the end of each call, with the animation still
    // started.
    auto cycle = [&] {
        TestButton button;
        tagsQNBInitProperties record = ButtonRecord(skin, kRect, "Caption");
        record.options |= QNB_OPT_SETFONT | QNB_OPT_SETICONDIB | QNB_OPT_SETICONANIMATION |
                          QNB_OPT_STARTICONANIMATION | QNB_OPT_MOUSEOVERSTATE;
        record.font.lfHeight = 17;
        record.mouseOverDIB = &skin.sheet;
        record.mouseOverPlacement = skin.Block(7);
        record.iconDIB = &icons;
        // The strip of 32 x 8 holds 4 icons of 8 x 8, numbered 0 to 3, hence nLast = 3 below.
        record.iconPlacement = RECT{0, 0, 32, 8};
        record.iconCount = 4;
        record.iconAnimation.nLast = 3;
        if (button.CreateDefaultButton(&dialog, 401, &record) != 1)
            return false;
        // Asks for two fonts in turn, so that the replacement of the cached font is part of what
        // the GDI counts cover.
        button.GetFont(WORD(1));
        button.GetFont(WORD(8));
        button.PressButton();
        button.UpdateWindow();
        return true;
    };
    ASSERT_TRUE(cycle()); // first uses: GDI+, pools, the icon timer's window class
    // Handles the messages still queued before counting. The same pump runs before the second
    // count, so both are taken in the same state.
    qntest::PumpMessages(0);
    // The counts are taken after one cycle and not before it: what the first use creates and keeps
    // would otherwise look like a leak. A leak of a single object per cycle would show as 1000.
    const AFX_GDI_COUNTS gdi = AfxGetGdiObjectCounts();
    const DWORD handles = qntest::ProcessHandleCount();
    const size_t windows = ThreadWindows();
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(cycle()) << i;
    qntest::PumpMessages(0);
    ExpectSameGdiCounts(gdi, AfxGetGdiObjectCounts());
    EXPECT_EQ(qntest::ProcessHandleCount(), handles);
    EXPECT_EQ(ThreadWindows(), windows);
}
