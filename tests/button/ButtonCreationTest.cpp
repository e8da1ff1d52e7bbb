// Making a button: the record's option bits one by one and all together, the record's own rules,
// identity, flags and caption, both Init forms, a button on a static window, and the settings files.
#include <windows.h>

#include <afxwin.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ButtonWindowSupport.h"
#include "IQNMultipleTextFormat.h"
#include "IniFile.h"
#include "QnTestHeap.h"
#include "QnTestPaths.h"

using namespace btntest;
using Drawer = CQN_UniButtonGUIBase;

namespace
{
constexpr UINT kItem = 701;

// A multi-format text object that counts its live copies.
class CountingFormat : public IQNMultipleTextFormat
{
  public:
    // Constructor and destructor keep the count in step, and Clone goes through the constructor. A
    // copied record therefore raises the count by one, and a forgotten delete leaves it above 0.
    CountingFormat() { ++live; }
    ~CountingFormat() override { --live; }
    bool SetTextFormat(int, int, IQNTextFormat*) override { return false; }
    bool SetText(int, const char*) override { return true; }
    bool Draw(CDC*, const RECT*, int) override { return false; }
    IQNMultipleTextFormat* Clone() override { return new CountingFormat(); }
    static int live;
};
int CountingFormat::live = 0;

// A dialog with a "Button" item at (0, 0, 10, 10) to subclass.
struct ItemDialog
{
    ItemDialog() : dialog(log)
    {
        item.Create("Button", "Item text", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &dialog, kItem);
        // MFC keeps at most one permanent CWnd per window handle. Detach gives the handle up
        // without destroying the window, so that the button can subclass it.
        item.Detach(); // the button takes it
    }
    EventLog log;
    ParentDialog dialog;
    CWnd item;
};

// Fields an option bit applies, their values, and how they show on the button.
struct SOptionRow
{
    const char* name;
    DWORD bit;
    // Runs before creation and writes the record fields that belong to the bit. In the combined
    // run every row writes into the same record.
    std::function<void(tagsQNBInitProperties&, Skin&)> fill;
    // Null for most rows. It gives the button what the bit needs but does not bring itself, such
    // as a picture for an index; it runs before the button has a window.
    std::function<void(TestButton&, Skin&)> prepare;
    // The flag is true in the combined run, where another bit may replace what this one set. A
    // check then skips or adapts its expectation.
    std::function<void(TestButton&, bool together)> check;
};
} // namespace

// Runs the table twice. First each row gets a fresh dialog, button and record with just its own
// bit, which shows that the bit works alone. Then one record carries all rows, which shows the
// order in which the bits are applied: where two touch the same value, the later one must win.
TEST(ButtonCreation, EachOptionBitAloneAndAllTogether)
{
    const std::vector<SOptionRow> rows = {
        {"STYLEEX", QNB_OPT_STYLEEX, [](auto& r, auto&) { r.exStyle = WS_EX_STATICEDGE; }, nullptr,
         [](TestButton& b, bool) { EXPECT_NE(b.GetExStyle() & WS_EX_STATICEDGE, 0u); }},
        {"MOVEWINDOW", QNB_OPT_MOVEWINDOW, [](auto& r, auto&) { r.rect = RECT{15, 12, 95, 40}; }, nullptr,
         [](TestButton& b, bool) {
             // The rectangle (15, 12, 95, 40) gives the position (15, 12) and the size 95 - 15 =
             // 80 by 40 - 12 = 28.
             EXPECT_EQ(b.Position.Get(), CQNPoint<int>(15, 12));
             CRect window;
             b.GetWindowRect(&window);
             EXPECT_EQ(window.Size(), CSize(80, 28));
         }},
        {"PREGENERIC", QNB_OPT_PREGENERIC,
         [](auto& r, auto&) {
             r.genericOffset = RECT{3, 4, 5, 6};
             r.genericType = QNB_GENERIC_GENERATE;
         },
         nullptr,
         [](TestButton& b, bool together) {
             if (together)
                 return; // the whole record of the next bit wins
             const Drawer::GenericOptionsPtr o = b.GetDrawer()->GenericOptions.Get();
             EXPECT_EQ(CRect(o->borders), CRect(3, 4, 5, 6));
             EXPECT_EQ(o->type, QNB_GENERIC_GENERATE);
             EXPECT_EQ(o->center, QNDIB_IMG_STRETCH) << "the rest of the drawer's options stays";
         }},
        {"PREGENERICSTRUCT", QNB_OPT_PREGENERICSTRUCT,
         [](auto& r, auto&) {
             // These values differ from those of the PREGENERIC row. In the combined run they show
             // that the whole record is applied after the borders and type.
             r.genericOptions.center = QNDIB_IMG_TILEX;
             r.genericOptions.borders = RECT{7, 7, 7, 7};
             r.genericOptions.alpha = 99;
         },
         nullptr,
         [](TestButton& b, bool) {
             const Drawer::GenericOptionsPtr o = b.GetDrawer()->GenericOptions.Get();
             EXPECT_EQ(o->center, QNDIB_IMG_TILEX);
             EXPECT_EQ(CRect(o->borders), CRect(7, 7, 7, 7));
             EXPECT_EQ(o->alpha, 99);
         }},
        {"SETFONT", QNB_OPT_SETFONT,
         [](auto& r, auto&) {
             r.font.lfHeight = 23;
             r.font.lfWeight = FW_BOLD;
         },
         nullptr,
         [](TestButton& b, bool) {
             // One font in the record reaches all four states, so each of the drawer's fonts is
             // checked.
             Drawer& d = *b.GetDrawer();
             for (const Drawer::LogFontPtr& f : {d.StandardFont.Get(), d.PressedFont.Get(), d.DisabledFont.Get(),
                                                 d.HiliteFont.Get()})
             {
                 EXPECT_EQ(f->lfHeight, 23);
                 EXPECT_EQ(f->lfWeight, FW_BOLD);
             }
         }},
        {"TEXTOFFSET", QNB_OPT_TEXTOFFSET, [](auto& r, auto&) { r.textOffset = RECT{1, 2, 3, 4}; }, nullptr,
         [](TestButton& b, bool) { EXPECT_EQ(b.GetTextOffset(), CRect(1, 2, 3, 4)); }},
        {"TEXTFORMAT", QNB_OPT_TEXTFORMAT, [](auto& r, auto&) { r.textFormat = DT_BOTTOM | DT_SINGLELINE; }, nullptr,
         [](TestButton& b, bool) {
             // Also together with INIT's QNB_MULTILINE: the format came first and is kept.
             EXPECT_EQ(b.GetTextFormat(), UINT(DT_BOTTOM | DT_SINGLELINE));
         }},
        {"MINTEXTEXT", QNB_OPT_MINTEXTEXT, [](auto& r, auto&) { r.minTextExtent = SIZE{11, 12}; }, nullptr,
         [](TestButton& b, bool) { EXPECT_EQ(b.GetDrawer()->MinimumTextExtend.Get(), CQNSize<int>(11, 12)); }},
        {"MAXTEXTEXT", QNB_OPT_MAXTEXTEXT, [](auto& r, auto&) { r.maxTextExtent = SIZE{90, 30}; }, nullptr,
         [](TestButton& b, bool) { EXPECT_EQ(b.GetDrawer()->MaximumTextExtend.Get(), CQNSize<int>(90, 30)); }},
        {"INIT", QNB_OPT_INIT,
         [](auto& r, Skin& s) {
             r.SetText("Go");
             // One flag for each destination: QNB_TEXT_LEFT is a placement bit and also goes to
             // the drawer, while the other two stay with the button.
             r.flags = QNB_STATUS | QNB_TEXT_LEFT | QNB_MULTILINE;
             r.extendedFlags = QNB_XFLG_NOTABSTOPREMOVE;
             r.backgroundColor = RGB(9, 8, 7);
             r.standardDIB = &s.sheet;
             r.pressedDIB = &s.sheet;
             r.disabledDIB = &s.sheet;
             r.placement = s.Block(3);
         },
         nullptr,
         [](TestButton& b, bool together) {
             Drawer& d = *b.GetDrawer();
             EXPECT_EQ(b.GetCtrlID(), kItem);
             // QNB_ANIMATION_CTRL is masked out because the SETANIMATION row sets it in the
             // combined run; alone it makes no difference to the other bits.
             EXPECT_EQ(b.Flags.Get() & ~QNB_ANIMATION_CTRL, QNB_STATUS | QNB_TEXT_LEFT | QNB_MULTILINE);
             EXPECT_EQ(b.ExtendedFlags.Get(), QNB_XFLG_NOTABSTOPREMOVE);
             EXPECT_EQ(b.GetText(), CString("Go"));
             EXPECT_NE(b.State.Get() & QNSTATE_TEXTCHANGED, 0u);
             // The drawer gets only the placement part of the flags, so QNB_STATUS and
             // QNB_MULTILINE must be missing here.
             EXPECT_EQ(d.ButtonFlags.Get(), QNB_TEXT_LEFT);
             EXPECT_TRUE(d.BackgroundColor.Get() == RGBAColor<short>(9, 8, 7, 255));
             // The three pictures of INIT land in the slots 0 (standard), 5 (pressed) and 6
             // (disabled), all cut from block 3 of the sheet.
             for (int slot : {0, 5, 6})
             {
                 if (!together || slot != 6) // SETDISABLED replaces the disabled picture
                 {
                     EXPECT_EQ(PixelOf(d.GetDIBPointer(slot)), SlotColor(3)) << slot;
                 }
             }
         }},
        {"TEXTCOLOR", QNB_OPT_TEXTCOLOR,
         [](auto& r, auto&) {
             // Five different values, so that two swapped fields would show. The types they are
             // read back with do not follow the order of the fields: pressed is 8, hilite 16,
             // pressed hilite 2, disabled 4.
             r.textColor = RGB(1, 1, 1);
             r.pressedTextColor = RGB(2, 2, 2);
             r.hiliteTextColor = RGB(3, 3, 3);
             r.pressedHiliteTextColor = RGB(4, 4, 4);
             r.disabledTextColor = RGB(5, 5, 5);
         },
         nullptr,
         [](TestButton& b, bool) {
             EXPECT_EQ(b.GetColor(1), RGB(1, 1, 1));
             EXPECT_EQ(b.GetColor(8), RGB(2, 2, 2));
             EXPECT_EQ(b.GetColor(16), RGB(3, 3, 3));
             EXPECT_EQ(b.GetColor(2), RGB(4, 4, 4));
             EXPECT_EQ(b.GetColor(4), RGB(5, 5, 5));
         }},
        {"MOUSEOVERSTATE", QNB_OPT_MOUSEOVERSTATE,
         [](auto& r, Skin& s) {
             r.mouseOverDIB = &s.sheet;
             r.mouseOverPlacement = s.Block(7);
         },
         nullptr, [](TestButton& b, bool) { EXPECT_EQ(PixelOf(b.GetDIB(7, nullptr)), SlotColor(7)); }},
        {"SETDISABLED", QNB_OPT_SETDISABLED,
         [](auto& r, Skin& s) {
             r.secondDisabledDIB = &s.sheet;
             r.secondDisabledPlacement = s.Block(4);
         },
         nullptr,
         [](TestButton& b, bool) { EXPECT_EQ(PixelOf(b.GetDIB(6, nullptr)), SlotColor(4)) << "after INIT's"; }},
        {"SECONDDIB", QNB_OPT_SECONDDIB,
         [](auto& r, Skin& s) {
             r.secondDIB = &s.sheet;
             r.secondPlacement = s.Block(1);
         },
         nullptr, [](TestButton& b, bool) { EXPECT_EQ(PixelOf(b.GetDIB(1, nullptr)), SlotColor(1)); }},
        {"THIRDDIB", QNB_OPT_THIRDDIB,
         [](auto& r, Skin& s) {
             r.thirdDIB = &s.sheet;
             r.thirdPlacement = s.Block(2);
         },
         nullptr, [](TestButton& b, bool) { EXPECT_EQ(PixelOf(b.GetDIB(2, nullptr)), SlotColor(2)); }},
        {"MARKERDIB", QNB_OPT_MARKERDIB,
         [](auto& r, Skin& s) {
             r.markerDIB = &s.sheet;
             // The ninth block of the sheet starts at x = 8 * 60 = 480. Only 6 x 4 pixels of it
             // are taken, a width that differs from the 4 x 4 marker rectangle of the next row.
             r.markerPlacement = CRect(8 * 60, 0, 8 * 60 + 6, 4);
         },
         nullptr, [](TestButton& b, bool) { EXPECT_EQ(PixelOf(b.GetDIB(8, nullptr)), SlotColor(8)); }},
        {"SETMARKER", QNB_OPT_SETMARKER,
         [](auto& r, auto&) {
             r.markerColor = RGB(50, 60, 70);
             r.markerRect = RECT{0, 0, 4, 4};
             r.markerStyle = QNB_MST_CENTERED;
         },
         nullptr,
         [](TestButton& b, bool together) {
             Drawer& d = *b.GetDrawer();
             EXPECT_EQ(d.MarkerStyle.Get(), QNB_MST_CENTERED);
             EXPECT_EQ(b.GetColor(128), RGB(50, 60, 70));
             // Centred at the marker picture's size (6 x 4) when there is one.
             const CRect client = b.ClientRectForTest();
             const int w = together ? 6 : 4;
             const int left = (client.Width() - w) / 2, top = (client.Height() - 4) / 2;
             EXPECT_EQ(CRect(d.MarkerRect.Get()), CRect(left, top, left + w, top + 4));
         }},
        {"BORDERSTYLE", QNB_OPT_BORDERSTYLE,
         [](auto& r, auto&) {
             r.borderStyle = QNB_BST_FILLSOLID;
             r.borderInsets = RECT{1, 1, 2, 2};
             r.borderLineWidth = 3;
             r.borderCornerSize = SIZE{4, 5};
             r.borderPenStyle = PS_DASH;
             r.borderColor = RGB(1, 2, 3);
         },
         nullptr,
         [](TestButton& b, bool together) {
             if (together)
                 return; // the record of the next bit wins
             const tagsQNBBorderStyle s = b.GetDrawer()->BorderStyle.Get();
             EXPECT_EQ(s.style, QNB_BST_FILLSOLID);
             EXPECT_EQ(CRect(s.insets), CRect(1, 1, 2, 2));
             EXPECT_EQ(s.lineWidth, 3);
             EXPECT_EQ(s.cornerSize.cx, 4);
             EXPECT_EQ(s.penStyle, PS_DASH);
             EXPECT_EQ(s.color, RGB(1, 2, 3));
             EXPECT_EQ(b.GetBorderRect(), CRect(1, 1, 2, 2));
         }},
        {"BORDERSTYLESTRUCT", QNB_OPT_BORDERSTYLESTRUCT,
         [](auto& r, auto&) {
             // Differs from the BORDERSTYLE row in style and insets, so the combined run shows
             // that this record is applied last.
             r.borderStyleRecord.style = QNB_BST_DOTTED;
             r.borderStyleRecord.insets = RECT{5, 5, 5, 5};
             r.borderStyleRecord.color = RGB(7, 7, 7);
         },
         nullptr,
         [](TestButton& b, bool) {
             EXPECT_EQ(b.GetDrawer()->BorderStyle.Get().style, QNB_BST_DOTTED);
             EXPECT_EQ(b.GetBorderRect(), CRect(5, 5, 5, 5));
         }},
        {"MOUSEOVERDIBS", QNB_OPT_MOUSEOVERDIBS,
         [](auto& r, auto&) {
             // -1 means no picture and needs none in the slots, so this row works without a
             // prepare step.
             r.mouseOverDIBIndex = -1;
             r.checkMarkMouseOverDIBIndex = -1;
         },
         nullptr, [](TestButton& b, bool) { EXPECT_EQ(b.GetDrawer()->MouseOverDIBIndex.Get(), -1); }},
        {"DISABLEDDIBS", QNB_OPT_DISABLEDDIBS,
         [](auto& r, auto&) {
             r.disabledDIBIndex = -1;
             r.checkMarkDisabledDIBIndex = -1;
         },
         nullptr, [](TestButton& b, bool) { EXPECT_EQ(b.GetDrawer()->DisabledDIBIndex.Get(), -1); }},
        {"ANIMATIONDIBS", QNB_OPT_ANIMATIONDIBS,
         [](auto& r, auto&) {
             r.animationDIBIndex1 = 0;
             r.animationDIBIndex2 = -1;
         },
         [](TestButton& b, Skin& s) {
             // Animation index 0 is accepted only if slot 0 has a picture. Alone, the row's record
             // brings none, so it is put there before creation.
             CRect block = s.Block(0);
             b.SetDIB(0, &s.sheet, &block);
         },
         [](TestButton& b, bool) {
             EXPECT_EQ(b.AnimationDIB(0), 0);
             EXPECT_EQ(b.AnimationDIB(1), -1);
         }},
        {"SETANIMATION", QNB_OPT_SETANIMATION,
         [](auto& r, auto&) {
             r.effectType = 3;
             // A period below 10 is replaced by 500. The hover flag is not filled in, and the
             // check expects it to be on.
             r.effectPeriod = 5;
             r.effectParameter1 = 8;
         },
         nullptr,
         [](TestButton& b, bool) {
             EXPECT_EQ(b.Effect().type, 3u);
             EXPECT_EQ(b.Effect().period, 500) << "below 10";
             EXPECT_EQ(b.Effect().parameter1, 8);
             EXPECT_TRUE(b.Effect().hover);
             EXPECT_NE(b.Flags.Get() & QNB_ANIMATION_CTRL, 0u);
         }},
        {"HANDLEKEYS", QNB_OPT_HANDLEKEYS, [](auto& r, auto&) { r.keys = 15; }, nullptr,
         [](TestButton& b, bool) { EXPECT_EQ(b.Keys(), 15u); }},
        {"SETICONDIB", QNB_OPT_SETICONDIB,
         [](auto& r, Skin& s) {
             r.iconDIB = &s.sheet;
             // 40 x 10 with 4 icons makes icons of 10 x 10.
             r.iconPlacement = RECT{0, 0, 40, 10};
             r.iconCount = 4;
             // 0x10064 is 0x10000 + 100; what lies above the low 16 bits must be dropped.
             r.disabledIconAlpha = 0x10064; // the low 16 bits: 100
         },
         nullptr,
         [](TestButton& b, bool) {
             EXPECT_NE(b.GetIconDIB(), nullptr);
             EXPECT_EQ(b.GetIconCount(), 4);
             EXPECT_EQ(b.DisabledIconAlpha(), 100);
         }},
        {"SETICONINDEX", QNB_OPT_SETICONINDEX, [](auto& r, auto&) { r.iconIndex = 2; }, nullptr,
         [](TestButton& b, bool together) {
             // In the combined run STARTICONANIMATION is applied as well and sets the index back,
             // so the 2 can be checked only when the bit is alone.
             if (!together) // a started animation begins at its first frame
             {
                 EXPECT_EQ(b.GetIconIndex(), 2);
             }
         }},
        {"SETICONOFFSET", QNB_OPT_SETICONOFFSET, [](auto& r, auto&) { r.iconOffset = RECT{2, 3, 4, 5}; }, nullptr,
         [](TestButton& b, bool) { EXPECT_EQ(CRect(b.GetIconOffset()), CRect(2, 3, 4, 5)); }},
        {"SETICONANIMATION and STARTICONANIMATION", QNB_OPT_SETICONANIMATION | QNB_OPT_STARTICONANIMATION,
         [](auto& r, auto&) {
             r.iconAnimation.nFirst = 0;
             r.iconAnimation.nLast = 3;
             r.iconAnimation.nInterval = 40;
         },
         [](TestButton& b, Skin& s) {
             // An animation needs icons to run through, and this row does not set
             // QNB_OPT_SETICONDIB. The strip of 4 matches the frames 0 to 3 of the record.
             const RECT strip = {0, 0, 40, 10};
             b.SetIconDIB(&s.sheet, &strip, 4, 0);
         },
         [](TestButton& b, bool) { EXPECT_TRUE(b.IsIconAnimationRunning()); }},
        {"MARKUPTEXTFORMAT", QNB_OPT_MARKUPTEXTFORMAT,
         [](auto& r, auto&) { r.multipleTextFormat = new CountingFormat(); }, nullptr,
         [](TestButton& b, bool) {
             // The text object stays with the record, which deletes it in its destructor. The
             // button must not take it over or set the flag.
             EXPECT_EQ(b.ExtendedFlags.Get() & QNB_XFLG_MARKUPTEXTFORMAT, 0u) << "not applied";
         }},
    };

    Skin skin;
    for (const SOptionRow& row : rows)
    {
        // Declared before the button, so the dialog outlives it. Both are new for each row, so no
        // setting of one row can reach the next.
        ItemDialog d;
        TestButton button;
        tagsQNBInitProperties record;
        // QNB_OPT_SUBCLASS attaches the button to the dialog's existing item, so the rows need no
        // bit that creates a window.
        record.options = QNB_OPT_SUBCLASS | row.bit;
        row.fill(record, skin);
        // Must come before CreateDefaultButton, because the option bits are applied inside that
        // call and look at the pictures and icons already present.
        if (row.prepare)
            row.prepare(button, skin);
        ASSERT_EQ(button.CreateDefaultButton(&d.dialog, kItem, &record), 1) << row.name;
        EXPECT_TRUE(button.IsInitialized.Get()) << row.name;
        // Adds the row's name to failure messages from the checks, which are lambdas and would
        // otherwise report just a line in the table.
        SCOPED_TRACE(row.name);
        row.check(button, false);
        button.DestroyWindow();
    }

    ItemDialog d;
    TestButton button;
    tagsQNBInitProperties record;
    record.options = QNB_OPT_SUBCLASS;
    for (const SOptionRow& row : rows)
    {
        // Bits and fields add up in one record. If two rows wrote the same field, the later row
        // would win, and the check of the earlier one would fail for a reason that lies in the
        // table.
        record.options |= row.bit;
        row.fill(record, skin);
    }
    for (const SOptionRow& row : rows)
        if (row.prepare)
            row.prepare(button, skin);
    ASSERT_EQ(button.CreateDefaultButton(&d.dialog, kItem, &record), 1);
    for (const SOptionRow& row : rows)
    {
        SCOPED_TRACE(std::string("together: ") + row.name);
        row.check(button, true);
    }
    button.DestroyWindow();
}

TEST(ButtonCreation, WhatTheRecordAloneDecides)
{
    EventLog log;
    ParentDialog dialog(log);
    // Without option bits the call does nothing but mark the button as initialised: it answers 1
    // although no window exists. Success must therefore not be read as having a window.
    TestButton nothing;
    tagsQNBInitProperties empty;
    EXPECT_EQ(nothing.CreateDefaultButton(&dialog, 1, &empty), 1);
    EXPECT_EQ(nothing.m_hWnd, nullptr);
    EXPECT_EQ(nothing.IsInitialized.Get(), 1) << "OnControlInitialized alone";
    EXPECT_EQ(nothing.CreateDefaultButton(nullptr, 1, &empty), 0);
    EXPECT_EQ(nothing.CreateDefaultButton(&dialog, 1, nullptr), 0);

    TestButton missing;
    tagsQNBInitProperties subclass;
    subclass.options = QNB_OPT_SUBCLASS | QNB_OPT_INIT;
    // The dialog has no item 4242, so subclassing fails. The call must stop there: QNB_OPT_INIT is
    // set too, but the button stays without a window and uninitialised.
    EXPECT_EQ(missing.CreateDefaultButton(&dialog, 4242, &subclass), 0);
    EXPECT_EQ(missing.m_hWnd, nullptr);
    EXPECT_EQ(missing.IsInitialized.Get(), 0);

    Skin skin;
    TestButton made;
    tagsQNBInitProperties record = ButtonRecord(skin, CRect(5, 5, 65, 25), "Made");
    ASSERT_EQ(made.CreateDefaultButton(&dialog, 3, &record), 1);
    char name[32] = {};
    ::GetClassNameA(made.m_hWnd, name, sizeof(name));
    // The window class name is compared without regard to case. A button made from a record sits
    // on a Button window, unlike those made from a settings file, which sit on a Static one.
    EXPECT_STRCASEEQ(name, "Button");
    EXPECT_NE(made.GetStyle() & WS_CHILD, 0u);
    EXPECT_EQ(made.IsInitialized.Get(), 1);
    EXPECT_EQ(::GetParent(made.m_hWnd), dialog.m_hWnd);
    made.DestroyWindow();
}

TEST(ButtonCreation, IdentityFlagsCaptionAndTextFormat)
{
    struct Case
    {
        DWORD flags;
        UINT earlier; // a format set before; 0xFFFFFFFF: none
        UINT expected;
    };
    // QNB_MULTILINE wins over QNB_MULTIPLE_FONTS, and right wins over left: all four bits together
    // give 0x12, while multiline with left alone gives 0x10. A placement bit by itself gives 0.
    // The last row shows that a format set earlier, 0x104, is not replaced.
    const Case cases[] = {
        {QNB_MULTIPLE_FONTS | QNB_TEXT_LEFT, 0xFFFFFFFF, 0x8024},
        {QNB_MULTIPLE_FONTS | QNB_TEXT_RIGHT, 0xFFFFFFFF, 0x8026},
        {QNB_MULTIPLE_FONTS, 0xFFFFFFFF, 0x8025},
        {QNB_MULTILINE, 0xFFFFFFFF, 0x11},
        {QNB_MULTILINE | QNB_TEXT_LEFT, 0xFFFFFFFF, 0x10},
        {QNB_MULTILINE | QNB_MULTIPLE_FONTS | QNB_TEXT_LEFT | QNB_TEXT_RIGHT, 0xFFFFFFFF, 0x12},
        {QNB_TEXT_RIGHT, 0xFFFFFFFF, 0},
        {QNB_MULTILINE, 0x104, 0x104},
    };
    for (const Case& c : cases)
    {
        ItemDialog d;
        TestButton button;
        ASSERT_TRUE(button.SubclassDlgItem(kItem, &d.dialog));
        // Sets the format only for rows that have one. It must happen before InitBtnSettings,
        // which chooses a format only if none was chosen yet.
        if (c.earlier != 0xFFFFFFFF)
            button.SetTextFormat(c.earlier);
        EXPECT_TRUE(button.InitBtnSettings(5, "x", c.flags, 0));
        EXPECT_EQ(button.GetTextFormat(), c.expected) << std::hex << c.flags;
        // Holds for the row that ends at 0 too, so 0 is a chosen format and does not mean that
        // none is set.
        EXPECT_TRUE(button.TextFormatChosen());
        EXPECT_EQ(button.GetDrawer()->ButtonFlags.Get(), c.flags & QNB_TEXT_PLACEMENT);
        // A later initialisation keeps the format.
        EXPECT_TRUE(button.InitBtnSettings(5, "x", QNB_MULTIPLE_FONTS, 0));
        // QNB_MULTIPLE_FONTS alone would give 0x8025 on a new button. Here the first choice stays,
        // even where it was 0.
        EXPECT_EQ(button.GetTextFormat(), c.expected);
    }

    // An empty caption: the item's own text with QNB_GETTEXT, else the caption bit goes.
    for (bool getText : {true, false})
    {
        ItemDialog d;
        TestButton button;
        ASSERT_TRUE(button.SubclassDlgItem(kItem, &d.dialog));
        // Gives the button a caption before the initialisation. It survives in both runs, so the
        // runs differ only in whether the caption bit is set in State.
        button.SetText("Earlier");
        EXPECT_TRUE(button.InitBtnSettings(6, "", getText ? QNB_GETTEXT : 0, 0));
        EXPECT_EQ(button.GetCtrlID(), 6u);
        EXPECT_EQ(button.GetParentHwnd(), d.dialog.m_hWnd);
        EXPECT_EQ(button.GetText(), CString(getText ? "Earlier" : "Earlier"));
        EXPECT_EQ((button.State.Get() & QNSTATE_TEXTCHANGED) != 0, getText) << getText;
    }
    {
        ItemDialog d;
        TestButton button;
        ASSERT_TRUE(button.SubclassDlgItem(kItem, &d.dialog));
        EXPECT_TRUE(button.InitBtnSettings(6, "", QNB_GETTEXT, 0));
        // No SetText came before, so QNB_GETTEXT has to fetch the text that the item was created
        // with.
        EXPECT_EQ(button.GetText(), CString("Item text")) << "the dialog item's own text";
        EXPECT_NE(button.State.Get() & QNSTATE_TEXTCHANGED, 0u);
    }

    // Owner-draw style, the minimum extent, the enabled bit from the window.
    ItemDialog d;
    TestButton button;
    ASSERT_TRUE(button.SubclassDlgItem(kItem, &d.dialog));
    // Done before InitBtnSettings, which reads the enabled state from the window. The button must
    // come out without QNSTATE_ENABLED.
    button.EnableWindow(FALSE);
    EXPECT_TRUE(button.InitBtnSettings(7, "Sized to fit", 0, QNB_XFLG_OWNERDRAWSTYLE | QNB_XFLG_MINEXTENDSIZE));
    // The low four bits of a button window's style hold its type as one value and not as separate
    // flags, so the type is compared whole.
    EXPECT_EQ(button.GetStyle() & 0xF, DWORD(BS_OWNERDRAW));
    EXPECT_EQ(button.State.Get() & QNSTATE_ENABLED, 0u);
    const CSize fit = button.GetDrawer()->CalcMinExtent(&button);
    EXPECT_EQ(CSize(button.Size.Get()), fit);
    // The item was 10 wide. A larger width shows that QNB_XFLG_MINEXTENDSIZE really resized it,
    // which the comparison with CalcMinExtent alone would not prove for a caption that happened to
    // fit.
    EXPECT_GT(fit.cx, 10);
}

TEST(ButtonCreation, BothInitForms)
{
    EventLog log;
    ParentDialog dialog(log);
    CQN_DIB first, second, third, pressed, disabled;
    const std::pair<CQN_DIB*, uint32_t> sheets[] = {{&first, Rgb(1, 2, 3)},   {&second, Rgb(4, 5, 6)},
                                                    {&third, Rgb(7, 8, 9)},   {&pressed, Rgb(10, 11, 12)},
                                                    {&disabled, Rgb(13, 14, 15)}};
    for (const auto& [sheet, color] : sheets)
    {
        // Each sheet has one plain colour, so any pixel tells which sheet a slot was cut from. At
        // 80 x 30 it is larger than the placement, so that the cut can be seen.
        sheet->Create(80, 30, 24, 0);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 80; ++x)
                PutPixel(*sheet, x, y, color);
    }
    TestButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(0, 0, 40, 20), &dialog, 801));
    // The placement (10, 5, 50, 25) cuts 40 x 20 out of every sheet. The arguments do not follow
    // the slot numbers: standard and pressed come first and go to the slots 0 and 5, then second,
    // third and disabled go to 1, 2 and 6.
    button.Init(801, &first, &pressed, "Pictures", 0, &second, &third, &disabled, CRect(10, 5, 50, 25), nullptr,
                nullptr, 0, 1);
    EXPECT_EQ(button.IsInitialized.Get(), 1);
    const std::pair<int, uint32_t> slots[] = {{0, Rgb(1, 2, 3)}, {1, Rgb(4, 5, 6)},       {2, Rgb(7, 8, 9)},
                                              {5, Rgb(10, 11, 12)}, {6, Rgb(13, 14, 15)}};
    for (const auto& [slot, color] : slots)
    {
        ASSERT_NE(button.GetDIB(slot, nullptr), nullptr) << slot;
        EXPECT_EQ(PixelOf(button.GetDIB(slot, nullptr)), color) << slot;
        EXPECT_EQ(button.GetDIB(slot, nullptr)->GetWidth(), 40) << "cut at the placement";
    }

    // From bitmap resources of the test program; no second state without its resource.
    TestButton fromResources;
    ASSERT_TRUE(fromResources.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(0, 30, 40, 50), &dialog, 802));
    // The second picture's resource is given as 0, so slot 1 must stay null. 7102 is used for both
    // the third and the disabled picture, hence the same colour in the slots 2 and 6.
    fromResources.Init(802, 7101, 7103, CString("Resources"), 0, 0, 7102, 7102, 0, nullptr, 0, 1);
    EXPECT_EQ(PixelOf(fromResources.GetDIB(0, nullptr)), Rgb(30, 160, 90));
    EXPECT_EQ(PixelOf(fromResources.GetDIB(5, nullptr)), Rgb(240, 220, 20));
    EXPECT_EQ(PixelOf(fromResources.GetDIB(6, nullptr)), Rgb(220, 30, 130));
    EXPECT_EQ(PixelOf(fromResources.GetDIB(2, nullptr)), Rgb(220, 30, 130));
    EXPECT_EQ(fromResources.GetDIB(1, nullptr), nullptr);
    EXPECT_EQ(fromResources.IsInitialized.Get(), 1);
    // Looks at a drawn pixel, not at a slot: the picture from the resource must also reach the
    // screen.
    EXPECT_EQ(Look(fromResources).rgb(2, 2), Rgb(30, 160, 90));
}

TEST(ButtonCreation, AButtonOnAStaticWindowWorksLikeAButtonWindow)
{
    Skin skin;
    EventLog log;
    ParentDialog dialog(log);
    TestButton button;
    // Names the base class to make a plain Static window first. CreateDefaultButton then finds a
    // window already there.
    ASSERT_TRUE(button.CStatic::Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(10, 10, 70, 30), &dialog, 803));
    tagsQNBInitProperties record = ButtonRecord(skin, CRect(10, 10, 70, 30), "Static");
    // Replaces the options that ButtonRecord set. With QNB_OPT_INIT alone the call neither makes
    // nor subclasses a window and just initialises the one that exists.
    record.options = QNB_OPT_INIT;
    ASSERT_EQ(button.CreateDefaultButton(&dialog, 803, &record), 1);
    GiveLooks(button, skin, false);
    EXPECT_EQ(Look(button).rgb(5, 5), SlotColor(0));
    // A static control without SS_NOTIFY answers HTTRANSPARENT, and the mouse would go to the
    // dialog below. HTCLIENT is the condition for the clicks that follow.
    ASSERT_EQ(::SendMessageA(button.m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(80, 80)), HTCLIENT) << "SS_NOTIFY";
    // While the mouse button is down, the picture of slot 5 (pressed) must replace that of slot 0.
    Mouse(button, WM_LBUTTONDOWN, CPoint(5, 5), MK_LBUTTON);
    EXPECT_EQ(Look(button).rgb(5, 5), SlotColor(5));
    Mouse(button, WM_LBUTTONUP, CPoint(5, 5), 0);
    // Lets queued messages arrive before the log is read, since the click's notifications need not
    // have reached the parent when WM_LBUTTONUP returns.
    qntest::PumpMessages(0);
    EXPECT_TRUE(log.Has("parent:command 0 id 803"));
    EXPECT_TRUE(log.Has("parent:9029 0 0"));
}

namespace
{
// A settings file written by the test and a sheet whose button rectangle shows one colour.
struct SettingsFixture
{
    SettingsFixture()
    {
        path = qntest::OutputPath("buttons.ini");
        // The two names lie on either side of the length limit: 53 characters still work, 54 do
        // not. Both keys are written to the file, so a failure for the longer one comes from its
        // length and not from a missing key.
        const std::string longName(54, 'L'), fitting(53, 'F');
        std::ofstream out(path, std::ios::trunc);
        // Each button covers one case: Play has nearly everything, Fast a period at the limit,
        // Mute has its text turned off, and Stop has just a rectangle and so shows the fallbacks.
        // A change here changes the expected numbers in both tests below.
        out << "[Dlg]\n"
               "Play=10,20,70,44\nPlay_ANIMATION=3,11,5,6\nPlay_BTNTYPE=1,4,5\nPlay_MOUSEOVER=1\n"
               "PlayColor=10,20,30\nPlayColorP=40,50,60\nBtnColorMO=70,80,90\nPlayHeight=19\n"
               "PlayTextOffset=3,4\n"
               "Fast=0,0,30,20\nFast_ANIMATION=2,10,0,0\n"
               "Mute=5,5,45,25\nMuteTextEnable=0\nMute_MOUSEOVER=1\nMuteColor=1,1,1\n"
               "Stop=1,1,21,11\n"
            << longName << "=1,1,5,5\n"
            << fitting << "=1,1,5,5\n"
            << "[Default]\nDEFColorP=1,2,3\n";
        // Closes the file before Init opens it, so that all the text has been written out.
        out.close();
        ini.Init(path.c_str(), nullptr);
        sheet.Create(100, 60, 24, 0);
        over.Create(100, 60, 24, 0);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 100; ++x)
            {
                // The same rectangle as the key Play=10,20,70,44, with right and bottom excluded.
                // A picture cut correctly shows only the inner colour.
                const bool inPlay = x >= 10 && x < 70 && y >= 20 && y < 44;
                PutPixel(sheet, x, y, inPlay ? Rgb(200, 100, 0) : Rgb(0, 0, 200));
                PutPixel(over, x, y, Rgb(9, 200, 9));
            }
    }
    // The file would otherwise stay behind in the output folder.
    ~SettingsFixture() { std::remove(path.c_str()); }
    std::string path;
    CIniFile ini;
    CQN_DIB sheet, over;
};
} // namespace

TEST(ButtonSettingsFile, ParametersOfAButtonsKeys)
{
    SettingsFixture f;
    QN_UNI_INIT_PARAMS p;
    // A missing key answers 0 but still fills the rectangle with (0, 0, 1, 1), so a caller who
    // ignores the result gets a window of 1 x 1.
    EXPECT_EQ(CQN_UniButton::GetParamsFromIni("Dlg", "Absent", p, f.ini), 0);
    EXPECT_EQ(CRect(p.rect), CRect(0, 0, 1, 1));
    ASSERT_EQ(CQN_UniButton::GetParamsFromIni("Dlg", "Play", p, f.ini), 1);
    EXPECT_EQ(CRect(p.rect), CRect(10, 20, 70, 44));
    // Play_ANIMATION=3,11,5,6 is read as type, period and the two parameters; Play_BTNTYPE=1,4,5
    // as the masked flag and the mask point (4, 5).
    EXPECT_EQ(p.effectType, 3);
    EXPECT_EQ(p.effectPeriod, 11);
    EXPECT_EQ(p.effectParameter1, 5);
    EXPECT_EQ(p.effectParameter2, 6);
    EXPECT_EQ(p.masked, 1);
    EXPECT_EQ(CPoint(p.maskPoint), CPoint(4, 5));
    EXPECT_EQ(p.mouseOver, 1);
    // Reads into the record that still holds Play's values. Fast has no BTNTYPE or MOUSEOVER key,
    // so masked and mouseOver must go back to 0 and not keep the 1.
    ASSERT_EQ(CQN_UniButton::GetParamsFromIni("Dlg", "Fast", p, f.ini), 1);
    EXPECT_EQ(p.effectType, 2);
    // Fast's 10 becomes 0, while Play's 11 above was kept: a period has to be greater than 10 to
    // count.
    EXPECT_EQ(p.effectPeriod, 0) << "a period of 10 is none";
    EXPECT_EQ(p.masked, 0);
    EXPECT_EQ(p.mouseOver, 0);
    EXPECT_EQ(CQN_UniButton::GetParamsFromIni("Dlg", std::string(54, 'L').c_str(), p, f.ini), 0)
        << "a name too long for its keys counts as missing";
    EXPECT_EQ(CRect(p.rect), CRect(0, 0, 1, 1));
    EXPECT_EQ(CQN_UniButton::GetParamsFromIni("Dlg", std::string(53, 'F').c_str(), p, f.ini), 1);
}

TEST(ButtonSettingsFile, NormalAndSampleButtons)
{
    SettingsFixture f;
    EventLog log;
    ParentDialog dialog(log, 0, 200, 100);
    TestButton play;
    // The same sheet serves as standard and pressed picture; the third one is for hovering and is
    // used because Play_MOUSEOVER is 1.
    play.CreateNormalButton("Dlg", "Play", 901, 0, "Play", "DEF", f.ini, &f.sheet, &f.sheet, &f.over, nullptr,
                            &dialog, 0, nullptr);
    ASSERT_NE(play.m_hWnd, nullptr);
    char name[32] = {};
    ::GetClassNameA(play.m_hWnd, name, sizeof(name));
    EXPECT_STRCASEEQ(name, "Static");
    EXPECT_EQ(play.Position.Get(), CQNPoint<int>(10, 20)) << "placed through AdjustWndPos";
    // From 10,20,70,44: 70 - 10 = 60 wide and 44 - 20 = 24 high.
    EXPECT_EQ(play.Size.Get(), CQNSize<int>(60, 24));
    EXPECT_EQ(PixelOf(play.GetDIB(0, nullptr)), Rgb(200, 100, 0)) << "cut at the button's rectangle";
    EXPECT_EQ(PixelOf(play.GetDIB(7, nullptr)), Rgb(9, 200, 9)) << "the hover picture";
    EXPECT_EQ(play.GetColor(1), RGB(10, 20, 30));
    EXPECT_EQ(play.GetColor(8), RGB(40, 50, 60));
    // The file has no PlayColorMO. The search goes on to the key with the Btn prefix in the same
    // section, BtnColorMO=70,80,90.
    EXPECT_EQ(play.GetColor(16), RGB(70, 80, 90)) << "the Btn key";
    // PlayHeight=19 is stored negative. In a LOGFONT a negative height means the height of the
    // characters without the internal leading.
    EXPECT_EQ(play.GetDrawer()->StandardFont.Get()->lfHeight, -19);
    EXPECT_EQ(play.GetDrawer()->HiliteFont.Get()->lfHeight, -19);
    // PlayTextOffset has two numbers, which become left and top; right and bottom are 0.
    EXPECT_EQ(play.GetTextOffset(), CRect(3, 4, 0, 0));
    EXPECT_EQ(play.GetText(), CString("Play"));
    EXPECT_EQ(play.IsInitialized.Get(), 1);

    TestButton stop;
    stop.CreateNormalButton("Dlg", "Stop", 902, 0, "Stop", "DEF", f.ini, &f.sheet, &f.sheet, nullptr, nullptr, &dialog,
                            0, nullptr);
    // Stop has no colour keys of its own, so three sources show at once: black where nothing is
    // found, DEFColorP from [Default] for pressed, and BtnColorMO from the section for hovering.
    EXPECT_EQ(stop.GetColor(1), RGB(0, 0, 0)) << "defaults";
    EXPECT_EQ(stop.GetColor(8), RGB(1, 2, 3)) << "from [Default] with the default prefix";
    EXPECT_EQ(stop.GetColor(16), RGB(70, 80, 90));

    TestButton mute;
    mute.CreateNormalButton("Dlg", "Mute", 903, 0, "Mute", "DEF", f.ini, &f.sheet, &f.sheet, &f.over, nullptr, &dialog,
                            0, nullptr);
    EXPECT_EQ(mute.GetText(), CString("")) << "TextEnable 0";
    // The file has MuteColor=1,1,1, so black proves that the key was not used. The hover picture
    // is expected to be missing as well, although Mute_MOUSEOVER is 1 and a hover sheet is passed.
    EXPECT_EQ(mute.GetColor(1), RGB(0, 0, 0)) << "no text settings read";
    EXPECT_EQ(mute.GetDIB(7, nullptr), nullptr);

    TestButton absent;
    absent.CreateNormalButton("Dlg", "Absent", 904, 0, "Absent", "DEF", f.ini, &f.sheet, &f.sheet, nullptr, nullptr,
                              &dialog, 0, nullptr);
    EXPECT_EQ(absent.Size.Get(), CQNSize<int>(1, 1)) << "a missing key: the 1 x 1 window";
    // DEFColorP=1,2,3 would apply to a button with text settings, as it does for Stop. The 0 shows
    // that the fallbacks are not searched when the button's own key is missing.
    EXPECT_EQ(absent.GetColor(8), RGB(0, 0, 0)) << "without text settings";

    TestButton sample;
    sample.CreateSampleButton("Dlg", "Play", 905, 0, f.ini, &f.sheet, &f.sheet, nullptr, nullptr, nullptr, &dialog, 0,
                              nullptr);
    // Uses the same key as the first button, whose colour was RGB(10, 20, 30), so the black comes
    // from the kind of button and not from the file.
    EXPECT_EQ(sample.GetColor(1), RGB(0, 0, 0)) << "a sample button reads no text settings";
    EXPECT_EQ(sample.Size.Get(), CQNSize<int>(60, 24));
    EXPECT_EQ(sample.IsInitialized.Get(), 1);

    TestButton fromRecord;
    tagsQNBNormalButtonProperties record;
    record.section = "Dlg";
    record.name = "Play";
    fromRecord.CreateNormalButton(&dialog, 906, &record);
    // Without the settings file the call returns without making a window, so the same button can
    // be used again once the record is complete.
    EXPECT_EQ(fromRecord.m_hWnd, nullptr) << "no settings file, nothing";
    record.ini = &f.ini;
    record.standardDIB = &f.sheet;
    record.text = "Rec";
    fromRecord.CreateNormalButton(&dialog, 906, &record);
    EXPECT_EQ(fromRecord.GetText(), CString("Rec"));
    EXPECT_EQ(fromRecord.GetColor(1), RGB(10, 20, 30));
}

TEST(ButtonRecord, ACopyOwnsItsOwnTextFormatObject)
{
    const size_t heapBefore = qntest::BusyCrtHeapBytes();
    {
        // Made on the heap so that it can be deleted while its copies live on. A copy that shared
        // the text object would then hold a dangling pointer.
        auto* source = new tagsQNBInitProperties();
        source->multipleTextFormat = new CountingFormat();
        source->SetText("Caption");
        source->options = QNB_OPT_INIT;
        tagsQNBInitProperties copy(*source);
        tagsQNBInitProperties assigned;
        assigned.multipleTextFormat = new CountingFormat();
        assigned = *source;
        // Traced: the source makes 1, the copy's clone 2, the assigned record's own object 3. The
        // assignment deletes that own object (2) and clones the source's (3). A count of 4 would
        // mean that the old object leaked.
        EXPECT_EQ(CountingFormat::live, 3) << "source, copy and the assigned record's clone";
        EXPECT_NE(copy.multipleTextFormat, source->multipleTextFormat);
        EXPECT_NE(assigned.multipleTextFormat, source->multipleTextFormat);
        EXPECT_STREQ(assigned.text, "Caption");
        EXPECT_EQ(assigned.options, QNB_OPT_INIT);
        delete source;
        EXPECT_EQ(CountingFormat::live, 2);
        EXPECT_NE(copy.multipleTextFormat, nullptr);
        // Assigning a record to itself must not delete its object before cloning it. The count
        // stays at 2: this record's and the copy's.
        assigned = assigned;
        EXPECT_EQ(CountingFormat::live, 2) << "self-assignment";
        tagsQNBInitProperties none;
        // Assigning a record without a text object still has to release the old one, which leaves
        // only the copy's.
        assigned = none;
        EXPECT_EQ(assigned.multipleTextFormat, nullptr);
        EXPECT_EQ(CountingFormat::live, 1);
    }
    EXPECT_EQ(CountingFormat::live, 0);
    // Compared after the inner scope has ended, when the records are gone. This also catches lost
    // memory that is not a CountingFormat and so does not show in the count.
    EXPECT_EQ(qntest::BusyCrtHeapBytes(), heapBefore);

    tagsQNBInitProperties defaults;
    EXPECT_EQ(defaults.iconFlags, QNICON_FLG_DRAW_TRANSPARENT);
    EXPECT_EQ(defaults.disabledIconAlpha, 255);
    EXPECT_EQ(defaults.iconAnimation.nInterval, 30);
    EXPECT_EQ(defaults.genericOptions.ROP, DWORD(SRCCOPY));
    EXPECT_EQ(defaults.options, 0u);
    // 600 characters do not fit into the record's text. SetText must cut them to QNB_TEXT_SIZE -
    // 1, which leaves one place for the terminating zero.
    const std::string tooLong(600, 'x');
    defaults.SetText(tooLong.c_str());
    EXPECT_EQ(std::string(defaults.text).size(), size_t(QNB_TEXT_SIZE - 1));
}
