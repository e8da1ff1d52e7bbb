// How labels come to life: CreateDefaultStatic with each option alone and all together, its order,
// Init, the legacy INI path, and the label's names against the vocabulary.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "IniFile.h"
#include "LabelTestSupport.h"
#include "QNAnimatedIcon.h"
#include "QNGUILibrary.h"
#include "QNStringAndIntTable.h"
#include "QnTestPaths.h"
#include "detail/BoundedText.h"

using namespace labeltest;

namespace
{
// Id for labels that make their own window. Tests that keep several labels alive in one dialog
// count on from it (kId + 1 to kId + 3), so that no two siblings share an id.
constexpr UINT kId = 400;
// Id of the STATIC item made by MakeItem. It differs from kId, so a lookup by this id cannot land
// on a label created as a new window.
constexpr UINT kItemId = 401;

// Holds what a creation record points at. Records take the raw addresses of the sheet and the
// strip, and labels are locals of the test bodies, so the pictures and the host dialog live longer
// than each label that uses them. The members are public because the table's callbacks reach them
// through a LabelCreation reference from inside the class gtest derives for a test, where
// protected access would not compile.
class LabelCreation : public ::testing::Test
{
  public:
    LabelCreation()
    {
        MakeSheet(sheet, 64, 32, kGreen);
        // Only the top-left 8 x 4 pixels are blue. A label given the placement (0, 0, 8, 4) must
        // therefore show a picture 8 pixels wide and blue at (1, 1); a label that took the whole
        // sheet would be 64 wide.
        PaintSheet(sheet, RECT{0, 0, 8, 4}, kBlue);
        // The width divides evenly by the icon count of 4 that goes with this strip: 96 / 4 = 24
        // pixels for each frame, as wide as the strip is high.
        MakeSheet(strip, 96, 24, RGB(255, 0, 255));
    }

    // A plain STATIC dialog item to subclass, at (0, 0) and 10 x 10.
    HWND MakeItem(DWORD style = SS_LEFT, const char* text = "Item text")
    {
        // For a child window the menu argument carries the control id, hence the cast. The item
        // must be a child of the host dialog, because subclassing looks it up there by id. The
        // handle goes to the caller, who has to remove the item before making another one with the
        // same id.
        return ::CreateWindowExA(0, "STATIC", text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, dialog.GetSafeHwnd(),
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kItemId)), nullptr, nullptr);
    }

    HostDialog dialog;
    CQN_DIB sheet;
    CQN_DIB strip;
};

// One line of the option table: prepare fills in the record, check reads the finished label. A
// check can run twice, once on a label made with this row alone and once on a label made from all
// combinable rows, so what it expects has to hold in both cases.
struct OptionRow
{
    const char* name;
    // Added to the base record's options, so a row names more than one bit only when its option
    // depends on another, as the animation does on the strip.
    DWORD options;
    bool subclasses; // on a dialog item instead of a new window
    bool aloneOnly;  // undone or redone by another option (geometry, frame, generic options)
    // May be null when the option needs no data beyond the base record; both loops test it before
    // the call.
    std::function<void(tagsQNSInitProperties&, LabelCreation&)> prepare;
    // Must be set, since it is called without a test. It sees only the label, so the expected
    // values are the constants that prepare wrote.
    std::function<void(CQN_Static&)> check;
};

} // namespace

// A null parent or a null record is refused with 0, while a record without any option succeeds
// with 1 although no window comes of it. Success here means that the steps asked for were done,
// not that a window exists.
TEST_F(LabelCreation, ADefaultRecordOnlyFinishes)
{
    CQN_Static label;
    tagsQNSInitProperties record;
    EXPECT_EQ(label.CreateDefaultStatic(nullptr, kId, &record), 0);
    EXPECT_EQ(label.CreateDefaultStatic(&dialog, kId, nullptr), 0);
    // Read before the successful call, to show that the two refused calls did not mark the label
    // as initialised.
    EXPECT_EQ(label.IsInitialized.Get(), 0);
    EXPECT_EQ(label.CreateDefaultStatic(&dialog, kId, &record), 1);
    EXPECT_EQ(label.GetSafeHwnd(), nullptr);
    EXPECT_EQ(label.State.Get() & QNSTATE_ENABLED, 0u) << "no enabled window";
    EXPECT_EQ(label.IsInitialized.Get(), 1);
    // The parent is remembered even though the label has no window of its own.
    EXPECT_EQ(label.GetParentHwnd(), dialog.GetSafeHwnd());

    // The record's defaults.
    EXPECT_EQ(record.iconFlags, QNICON_FLG_DRAW_TRANSPARENT);
    EXPECT_EQ(record.iconAnimation.nInterval, 30);
    EXPECT_EQ(record.genericOptions.quality, 1);
    EXPECT_EQ(record.genericOptions.transparency, 0xFF00FFu);
    // The four fields are joined with OR, so the result is 0 only if each of them is 0.
    EXPECT_EQ(record.options | record.style | record.flags | record.textFormat, 0u);
    EXPECT_EQ(record.text[0], '\0');
    EXPECT_EQ(record.dib, nullptr);
}

// No item was made, so id 999 finds nothing in the dialog. INIT is asked for as well, to show that
// the failed subclassing ends the call before anything is marked as initialised.
TEST_F(LabelCreation, SubclassingAMissingItemFails)
{
    CQN_Static label;
    tagsQNSInitProperties record;
    record.options = QNS_OPT_SUBCLASS | QNS_OPT_INIT;
    EXPECT_EQ(label.CreateDefaultStatic(&dialog, 999, &record), 0);
    EXPECT_EQ(label.GetSafeHwnd(), nullptr);
    EXPECT_EQ(label.IsInitialized.Get(), 0);
}

// Runs the table twice. The first pass makes a new label for each row, which shows that an option
// works by itself; the second collects the rows that do not disturb each other into one record and
// repeats their checks on a single label, which shows that no option spoils another's result.
TEST_F(LabelCreation, EachOptionAloneAndAllTogether)
{
    const std::vector<OptionRow> rows = {
        {"SUBCLASS", QNS_OPT_SUBCLASS, true, false, nullptr,
         [](CQN_Static& l) { EXPECT_EQ(l.GetSafeHwnd(), ::GetDlgItem(::GetParent(l.GetSafeHwnd()), kItemId)); }},
        {"CREATE", QNS_OPT_CREATE, false, false, nullptr,
         [](CQN_Static& l) {
             // A fatal assertion leaves only this lambda, not the test, so the loop still cleans
             // up and goes on with the next row. It guards the checks below, which need a window.
             ASSERT_NE(l.GetSafeHwnd(), nullptr);
             EXPECT_EQ(l.GetStyle(), DWORD(WS_CHILD | WS_VISIBLE | SS_NOTIFY));
             EXPECT_EQ(l.GetDlgCtrlID(), int(kId));
         }},
        {"extended style", 0x4, false, false,
         [](tagsQNSInitProperties& r, LabelCreation&) { r.exStyle = WS_EX_TRANSPARENT; },
         [](CQN_Static& l) { EXPECT_NE(l.GetExStyle() & WS_EX_TRANSPARENT, 0u); }},
        {"MOVEWINDOW", QNS_OPT_MOVEWINDOW, true, true, nullptr,
         [](CQN_Static& l) {
             // The base rectangle (5, 6, 105, 26) gives the corner (5, 6) and the size 100 x 20.
             // The item was made at (0, 0) with 10 x 10, so these values can only come from the
             // move.
             EXPECT_EQ(l.Position.Get(), CQNPoint<int>(5, 6));
             EXPECT_EQ(l.Size.Get(), CQNSize<int>(100, 20));
         }},
        {"PREGENERIC", QNS_OPT_PREGENERIC, false, true,
         [](tagsQNSInitProperties& r, LabelCreation&) {
             r.genericBorders = RECT{1, 2, 3, 4};
             r.genericType = QNS_GENERIC_GENERATE;
         },
         [](CQN_Static& l) {
             EXPECT_EQ(CRect(l.GenericOptions.Get()->borders), CRect(1, 2, 3, 4));
             EXPECT_EQ(l.GenericOptions.Get()->type, QNS_GENERIC_GENERATE);
             // The record sets just borders and type; a value it does not set has to survive in
             // the drawer's options.
             EXPECT_EQ(l.GenericOptions.Get()->left, 4) << "the drawer's other options stay";
         }},
        {"PREGENERICSTRUCT", QNS_OPT_PREGENERICSTRUCT, false, false,
         [](tagsQNSInitProperties& r, LabelCreation&) {
             r.genericOptions.alpha = 77;
             r.genericOptions.transparency = RGB(1, 2, 3);
             r.genericOptions.type = QNS_GENERIC_VERTICAL;
         },
         [](CQN_Static& l) {
             EXPECT_EQ(l.GenericOptions.Get()->alpha, 77);
             EXPECT_EQ(l.GenericOptions.Get()->transparency, RGB(1, 2, 3));
         }},
        {"INIT", QNS_OPT_INIT, false, false,
         [](tagsQNSInitProperties& r, LabelCreation& t) {
             qnlibs::settings::CopyBounded(r.text, sizeof(r.text), "Init");
             r.flags = QNS_3DTEXT;
             r.textColor = kRed;
             // In the combined record the font of the SETFONT row comes on top of this height:
             // that row then expects -17 and not -15, so the font has to be applied after Init.
             r.fontHeight = -15;
             r.dib = &t.sheet;
             r.dibPlacement = RECT{0, 0, 8, 4};
         },
         [](CQN_Static& l) {
             EXPECT_STREQ(l.GetText(), "Init");
             EXPECT_NE(l.Flags.Get() & QNS_3DTEXT, 0u);
             EXPECT_EQ(l.CtrlID.Get(), kId);
             // The argument selects the state whose colour is read: 1 gives the normal one here,
             // and the rows below use 2 for the active and 4 for the disabled colour.
             EXPECT_EQ(l.GetTextColor(1), kRed);
             ASSERT_NE(l.GetBackgroundDIB(), nullptr);
             EXPECT_EQ(l.GetBackgroundDIB()->GetWidth(), 8);
             EXPECT_EQ(l.GetBackgroundDIB()->GetColorFromPoint(CPoint(1, 1)), kBlue);
         }},
        {"BKGCOLOR", QNS_OPT_BKGCOLOR, false, false,
         [](tagsQNSInitProperties& r, LabelCreation&) { r.backgroundColor = kGreen; },
         [](CQN_Static& l) { EXPECT_EQ(l.GetBackgroundColor(), kGreen); }},
        {"SETFONT", QNS_OPT_SETFONT, false, false,
         [](tagsQNSInitProperties& r, LabelCreation&) { r.font = SharpFont(-17); },
         [](CQN_Static& l) {
             // One font in the record sets the descriptions of all three states.
             EXPECT_EQ(l.DefaultFont.Get()->lfHeight, -17);
             EXPECT_EQ(l.ActiveFont.Get()->lfHeight, -17);
             EXPECT_EQ(l.DisabledFont.Get()->lfHeight, -17);
         }},
        {"SETTEXTOFFSET", QNS_OPT_SETTEXTOFFSET, false, false,
         [](tagsQNSInitProperties& r, LabelCreation&) {
             r.textOffset = RECT{1, 2, 3, 4};
         },
         [](CQN_Static& l) { EXPECT_EQ(l.GetTextOffset(), CRect(1, 2, 3, 4)); }},
        {"DISABLEDCOLOR", QNS_OPT_DISABLEDCOLOR, false, false,
         [](tagsQNSInitProperties& r, LabelCreation&) { r.disabledTextColor = kBlue; },
         [](CQN_Static& l) { EXPECT_EQ(l.GetTextColor(4), kBlue); }},
        {"ACTIVECOLOR", QNS_OPT_ACTIVECOLOR, false, false,
         [](tagsQNSInitProperties& r, LabelCreation&) { r.activeTextColor = kGreen; },
         [](CQN_Static& l) { EXPECT_EQ(l.GetTextColor(2), kGreen); }},
        {"SETACTIVE", QNS_OPT_SETACTIVE, false, false, nullptr,
         [](CQN_Static& l) { EXPECT_NE(l.State.Get() & QNSTATE_ACTIVE, 0u); }},
        {"MINTEXTEXT", QNS_OPT_MINTEXTEXT, false, false,
         [](tagsQNSInitProperties& r, LabelCreation&) {
             r.minTextExtent = SIZE{40, 10};
         },
         [](CQN_Static& l) { EXPECT_EQ(l.GetDrawer()->MinTextExtent.Get(), CQNSize<int>(40, 10)); }},
        {"MAXTEXTEXT", QNS_OPT_MAXTEXTEXT, false, false,
         [](tagsQNSInitProperties& r, LabelCreation&) {
             r.maxTextExtent = SIZE{50, 12};
         },
         [](CQN_Static& l) { EXPECT_EQ(l.GetDrawer()->MaxTextExtent.Get(), CQNSize<int>(50, 12)); }},
        {"CENTERTOMINEXT", QNS_OPT_CENTERTOMINEXT, false, true, nullptr,
         [](CQN_Static& l) {
             // The expected size is read back from the label, so the check does not depend on the
             // font in use. The corner stays at (5, 6) and only the size changes.
             const CSize extent = l.GetCurrentMinExtend();
             EXPECT_EQ(l.Size.Get(), CQNSize<int>(extent.cx, extent.cy));
             EXPECT_EQ(l.Position.Get(), CQNPoint<int>(5, 6));
         }},
        {"SIZETOMINEXT", QNS_OPT_SIZETOMINEXT, false, true, nullptr,
         [](CQN_Static& l) {
             const CSize extent = l.GetCurrentMinExtend();
             EXPECT_EQ(l.Size.Get(), CQNSize<int>(extent.cx, extent.cy));
             // The centre stays, so half of the difference in size goes to each side. With an
             // extent of 40 x 10 the corner would move from (5, 6) to (5 + 30, 6 + 5) = (35, 11).
             EXPECT_EQ(l.Position.Get(), CQNPoint<int>(5 + (100 - extent.cx) / 2, 6 + (20 - extent.cy) / 2));
         }},
        {"SETICONDIB", QNS_OPT_SETICONDIB, false, false,
         [](tagsQNSInitProperties& r, LabelCreation& t) {
             r.iconDib = &t.strip;
             r.iconPlacement = RECT{0, 0, 96, 24};
             r.iconCount = 4;
         },
         [](CQN_Static& l) {
             EXPECT_EQ(l.GetIconCount(), 4);
             EXPECT_EQ(l.GetAnimatedIcon()->GetFlags(), QNICON_FLG_DRAW_TRANSPARENT);
         }},
        {"SETICONINDEX", QNS_OPT_SETICONINDEX, false, true,
         [](tagsQNSInitProperties& r, LabelCreation&) { r.iconIndex = 2; },
         [](CQN_Static& l) { EXPECT_EQ(l.GetIconIndex(), 2); }},
        {"SETICONOFFSET", QNS_OPT_SETICONOFFSET, false, false,
         [](tagsQNSInitProperties& r, LabelCreation&) {
             r.iconOffset = RECT{1, 2, 3, 4};
         },
         [](CQN_Static& l) { EXPECT_EQ(CRect(l.GetIconOffset()), CRect(1, 2, 3, 4)); }},
        // The animation needs the strip; the record applies the strip first.
        {"SETICONANIMATION", QNS_OPT_SETICONANIMATION | QNS_OPT_SETICONDIB, false, false,
         [](tagsQNSInitProperties& r, LabelCreation& t) {
             r.iconDib = &t.strip;
             r.iconPlacement = RECT{0, 0, 96, 24};
             r.iconCount = 4;
             // Frames count from 0, so 3 is the last one of a strip of 4.
             r.iconAnimation.nLast = 3;
             r.iconAnimation.nInterval = 60;
         },
         [](CQN_Static& l) { EXPECT_EQ(l.GetAnimatedIcon()->GetAnimation().nLast, 3u); }},
        {"STARTICONANIMATION", QNS_OPT_STARTICONANIMATION | QNS_OPT_SETICONANIMATION | QNS_OPT_SETICONDIB, false, false,
         [](tagsQNSInitProperties& r, LabelCreation& t) {
             // The strip is filled in again because each row starts from a new record when it runs
             // alone. In the combined record the rows write the same strip values, so their order
             // does not matter.
             r.iconDib = &t.strip;
             r.iconPlacement = RECT{0, 0, 96, 24};
             r.iconCount = 4;
             r.iconAnimation.nLast = 3;
         },
         [](CQN_Static& l) { EXPECT_TRUE(l.IsIconAnimationRunning()); }},
        {"SETDRAWTEXTFLAGS", QNS_OPT_SETDRAWTEXTFLAGS, false, false,
         [](tagsQNSInitProperties& r, LabelCreation&) { r.textFormat = DT_RIGHT; },
         [](CQN_Static& l) { EXPECT_EQ(l.GetDrawer()->TextFormat.Get(), UINT(DT_RIGHT)); }},
    };

    // The common start of each record: one way of getting a window, a visible child style and a
    // rectangle of 100 x 20 at (5, 6), which the geometry rows use in their sums.
    auto base = [&](bool subclasses) {
        tagsQNSInitProperties record;
        record.options = subclasses ? QNS_OPT_SUBCLASS : QNS_OPT_CREATE;
        record.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
        record.rect = RECT{5, 6, 105, 26};
        return record;
    };
    for (const OptionRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The item has to exist before CreateDefaultStatic runs, because subclassing attaches to a
        // window that is already there.
        HWND item = row.subclasses ? MakeItem() : nullptr;
        tagsQNSInitProperties record = base(row.subclasses);
        record.options |= row.options;
        if (row.prepare)
            row.prepare(record, *this);
        CQN_Static label;
        // The id must match the way the window is obtained: the item's id to find it, or a free
        // one for a new window.
        ASSERT_EQ(label.CreateDefaultStatic(&dialog, row.subclasses ? kItemId : kId, &record), 1);
        EXPECT_EQ(label.IsInitialized.Get(), 1);
        EXPECT_NE(label.State.Get() & QNSTATE_ENABLED, 0u);
        row.check(label);
        label.DestroyWindow();
        // A subclassed label is attached to the item itself, so destroying the label's window
        // normally destroys the item too. The IsWindow test avoids a second destruction, and an
        // item left over would share its id with the next row's item.
        if (item && ::IsWindow(item))
            ::DestroyWindow(item);
    }

    // Everything a new window can take at once.
    tagsQNSInitProperties record = base(false);
    // Rows for dialog items are left out because the record already creates a window, and the
    // aloneOnly rows because their results would not survive the others.
    for (const OptionRow& row : rows)
        if (!row.subclasses && !row.aloneOnly)
        {
            record.options |= row.options;
            if (row.prepare)
                row.prepare(record, *this);
        }
    CQN_Static label;
    ASSERT_EQ(label.CreateDefaultStatic(&dialog, kId, &record), 1);
    for (const OptionRow& row : rows)
        if (!row.subclasses && !row.aloneOnly)
        {
            SCOPED_TRACE(std::string("together: ") + row.name);
            row.check(label);
        }
}

TEST_F(LabelCreation, AppliesItsOptionsInItsOwnOrder)
{
    // Sizing keeps the centre and comes before the extent alone, which keeps the top-left corner.
    CQN_Static sized;
    // The rectangle is 100 x 20 with its centre at (60, 20). Minimum and maximum pin the extent to
    // 40 x 10, so sizing about the centre gives the corner (10 + 30, 10 + 5) = (40, 15). In the
    // opposite order the label would first shrink at (10, 10) and then stay there, so the position
    // reveals the order.
    tagsQNSInitProperties record;
    record.options =
        QNS_OPT_CREATE | QNS_OPT_MINTEXTEXT | QNS_OPT_MAXTEXTEXT | QNS_OPT_SIZETOMINEXT | QNS_OPT_CENTERTOMINEXT;
    record.style = WS_CHILD | WS_VISIBLE;
    record.rect = RECT{10, 10, 110, 30};
    record.minTextExtent = SIZE{40, 10};
    // A limit of 0 means no limit, so only the height is capped. Together with the minimum height
    // of 10 this fixes the height whatever the font measures.
    record.maxTextExtent = SIZE{0, 10};
    ASSERT_EQ(sized.CreateDefaultStatic(&dialog, kId, &record), 1);
    EXPECT_EQ(sized.Position.Get(), CQNPoint<int>(40, 15));
    EXPECT_EQ(sized.Size.Get(), CQNSize<int>(40, 10));

    // The extent alone keeps the corner.
    CQN_Static cornered;
    record.options &= ~QNS_OPT_SIZETOMINEXT;
    // The first label still lives in the dialog, so this one takes the next id.
    ASSERT_EQ(cornered.CreateDefaultStatic(&dialog, kId + 1, &record), 1);
    EXPECT_EQ(cornered.Position.Get(), CQNPoint<int>(10, 10));
    EXPECT_EQ(cornered.Size.Get(), CQNSize<int>(40, 10));

    // The icon: strip, frame, offset, animation, start, all in one record.
    CQN_Static animated;
    tagsQNSInitProperties icon;
    icon.options = QNS_OPT_CREATE | QNS_OPT_SETICONDIB | QNS_OPT_SETICONINDEX | QNS_OPT_SETICONOFFSET |
                   QNS_OPT_SETICONANIMATION | QNS_OPT_STARTICONANIMATION;
    icon.style = WS_CHILD | WS_VISIBLE;
    icon.rect = RECT{0, 40, 50, 70};
    icon.iconDib = &strip;
    icon.iconPlacement = RECT{0, 0, 96, 24};
    icon.iconCount = 4;
    icon.iconIndex = 3;
    icon.iconOffset = RECT{2, 2, 0, 0};
    // First and last frame both lie within the strip's indices 0 to 3; an animation from 1 to 3
    // leaves out frame 0.
    icon.iconAnimation.nFirst = 1;
    icon.iconAnimation.nLast = 3;
    ASSERT_EQ(animated.CreateDefaultStatic(&dialog, kId + 2, &icon), 1);
    EXPECT_EQ(animated.GetIconCount(), 4);
    EXPECT_TRUE(animated.IsIconAnimationRunning());
    EXPECT_EQ(animated.GetAnimatedIcon()->GetAnimation().nFirst, 1u);
    EXPECT_EQ(CRect(animated.GetIconOffset()), CRect(2, 2, 0, 0));

    // Init's grey gives way to the record's background colour.
    CQN_Static coloured;
    tagsQNSInitProperties colour;
    colour.options = QNS_OPT_CREATE | QNS_OPT_INIT | QNS_OPT_BKGCOLOR;
    colour.style = WS_CHILD | WS_VISIBLE;
    colour.rect = RECT{0, 80, 50, 100};
    colour.backgroundColor = kRed;
    ASSERT_EQ(coloured.CreateDefaultStatic(&dialog, kId + 3, &colour), 1);
    // Init alone leaves RGB(212, 208, 200), as the next test checks. Red shows that the record's
    // colour is applied after it.
    EXPECT_EQ(coloured.GetBackgroundColor(), kRed);
}

// Checks what Init adds to a subclassed item. The item's text is taken only if the flag asks for
// it and the record has no text of its own, while the icon of an SS_ICON item is taken without any
// flag.
TEST_F(LabelCreation, InitGivesBoldFontsGreyAndTheItemsTextAndIcon)
{
    SolidIcon icon(kGreen);
    struct Row
    {
        const char* name;
        DWORD style;
        unsigned int flags;
        const char* text;
        const char* shown;
    };
    const Row rows[] = {
        {"item text", SS_LEFT, QNS_GETTEXT, "", "Item text"},
        {"no item text without the flag", SS_LEFT, 0, "", ""},
        {"own text wins", SS_LEFT, QNS_GETTEXT, "Own", "Own"},
        {"icon item", SS_ICON, 0, "Icon", "Icon"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const HWND item = MakeItem(row.style);
        // The icon must be in the item before the label attaches, because it is picked up during
        // the creation call.
        if (row.style == SS_ICON)
            ::SendMessageA(item, STM_SETICON, reinterpret_cast<WPARAM>(icon.get()), 0);
        CQN_Static label;
        tagsQNSInitProperties record;
        record.options = QNS_OPT_SUBCLASS | QNS_OPT_INIT;
        record.flags = row.flags;
        record.fontHeight = -19;
        qnlibs::settings::CopyBounded(record.text, sizeof(record.text), row.text);
        ASSERT_EQ(label.CreateDefaultStatic(&dialog, kItemId, &record), 1);
        EXPECT_STREQ(label.GetText(), row.shown);
        EXPECT_EQ(label.GetDrawer()->Icon.Get(), row.style == SS_ICON ? icon.get() : nullptr);
        EXPECT_EQ(label.GetBackgroundColor(), RGB(212, 208, 200));
        LOGFONTA defaults;
        QNGUI_GetDefaultFontDescription(&defaults);
        // Height and weight come from the record and from Init, but the face is the library's
        // default, so it is compared with the library's own description instead of a fixed name.
        for (const SmartPointer<LOGFONTA>& font :
             {label.DefaultFont.Get(), label.ActiveFont.Get(), label.DisabledFont.Get()})
        {
            EXPECT_EQ(font->lfHeight, -19);
            EXPECT_EQ(font->lfWeight, FW_BOLD);
            EXPECT_STREQ(font->lfFaceName, defaults.lfFaceName);
        }
        // The subclassed item goes with the label's window, which frees kItemId for the next row.
        label.DestroyWindow();
    }

    // A record's text that fills its whole field is cut, not read past.
    CQN_Static full;
    tagsQNSInitProperties record;
    record.options = QNS_OPT_CREATE | QNS_OPT_INIT;
    record.style = WS_CHILD;
    record.rect = RECT{0, 0, 20, 20};
    // Overwrites the terminating zero as well. The label must then hold one character less than
    // the field, since the last byte is needed for the terminator.
    std::memset(record.text, 'x', sizeof(record.text));
    ASSERT_EQ(full.CreateDefaultStatic(&dialog, kId, &record), 1);
    EXPECT_EQ(std::string(full.GetText()), std::string(sizeof(record.text) - 1, 'x'));
}

// Creates labels from a section and a name in an INI file. The name's own entries come first:
// Volume takes its colour and its height 13 from the file, although the argument says 12. Without
// an own colour the section's STATColor counts (Pan: 4, 5, 6), and after that the one in [Default]
// (Gain: 1, 2, 3). A missing rectangle or a height of 0, from the file or the argument, makes no
// window.
TEST_F(LabelCreation, LegacyDisplayFromAnIniFile)
{
    const std::string path = qntest::OutputPath("labels.ini");
    {
        // Binary mode keeps the written line ends as they are; text mode would turn each "\r\n"
        // into "\r\r\n". The block closes the stream, so the whole text is on disk before the file
        // is read.
        std::ofstream ini(path, std::ios::binary);
        ini << "[Panel]\r\n"
               "Volume=10, 30, 110, 50\r\n"
               "VolumeColor=200, 10, 20\r\n"
               "VolumeHeight=13\r\n"
               "Gain=10, 60, 90, 80\r\n"
               "Zero=10, 90, 90, 110\r\n"
               "ZeroHeight=0\r\n"
               "[Other]\r\n"
               "Pan=10, 30, 60, 50\r\n"
               "STATColor=4, 5, 6\r\n"
               "[Default]\r\n"
               "STATColor=1, 2, 3\r\n";
    }
    CIniFile ini;
    ini.Init(path.c_str(), nullptr);
    // Caption and border move the client area away from the window's corner. Without them the
    // offset checked below would be zero and would prove nothing.
    HostDialog framed(0, 240, 160, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_BORDER);
    CQN_DIB picture;
    MakeSheet(picture, 128, 96, kGreen);
    // Blue covers exactly Volume's rectangle, so a label that cuts its picture from the right
    // place shows blue.
    PaintSheet(picture, RECT{10, 30, 110, 50}, kBlue);

    struct Row
    {
        const char* section;
        const char* name;
        int heightArgument;
        bool made;
        // Colour and height are not read for rows that make no window; the loop leaves them before
        // that.
        COLORREF color;
        int height;
    };
    const Row rows[] = {
        {"Panel", "Volume", 12, true, RGB(200, 10, 20), 13},
        {"Panel", "Gain", 12, true, RGB(1, 2, 3), 12},
        {"Other", "Pan", 11, true, RGB(4, 5, 6), 11},
        {"Panel", "Missing", 12, false, 0, 0},
        {"Panel", "Zero", 12, false, 0, 0},
        {"Panel", "Gain", 0, false, 0, 0},
    };
    CRect window, client;
    framed.GetWindowRect(&window);
    framed.GetClientRect(&client);
    // GetWindowRect already gives screen coordinates, but the client rectangle starts at (0, 0).
    // Only after this conversion is the difference of the two corners the width of the frame.
    framed.ClientToScreen(&client);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.section) + "." + row.name + " " + std::to_string(row.heightArgument));
        CQN_Static label;
        label.CreateNormalDisplay(row.section, row.name, kId, QNS_NO_PREFIX, row.heightArgument, "", ini, &picture,
                                  &framed);
        // Checked before the rows part, because the flags have to be stored even when no window is
        // made.
        EXPECT_NE(label.Flags.Get() & QNS_NO_PREFIX, 0u);
        if (!row.made)
        {
            EXPECT_EQ(label.GetSafeHwnd(), nullptr);
            continue;
        }
        ASSERT_NE(label.GetSafeHwnd(), nullptr);
        // The value is WS_CHILD, WS_VISIBLE and SS_NOTIFY together. The whole style is compared,
        // so an additional bit fails too.
        EXPECT_EQ(label.GetStyle(), 0x50000100u);
        EXPECT_EQ(label.GetTextColor(1), row.color);
        EXPECT_EQ(label.DefaultFont.Get()->lfHeight, row.height);
        EXPECT_EQ(label.IsInitialized.Get(), 1);
        RECT rect;
        ini.ReadControlValue(row.section, row.name, &rect);
        // Relative to the dialog's outer rectangle.
        const CPoint expected(std::max<LONG>(0, rect.left - (client.left - window.left)),
                              std::max<LONG>(0, rect.top - (client.top - window.top)));
        // The frame's offset is taken off the INI position and the result is held at 0 or above.
        // If the client area began 3 pixels right of and 26 below the window's corner, Volume at
        // (10, 30) would land at (7, 4).
        EXPECT_EQ(label.Position.Get(), CQNPoint<int>(expected.x, expected.y));
        EXPECT_EQ(label.Size.Get(), CQNSize<int>(rect.right - rect.left, rect.bottom - rect.top));
        // The rectangle is also the picture's placement.
        ASSERT_NE(label.GetBackgroundDIB(), nullptr);
        EXPECT_EQ(label.GetBackgroundDIB()->GetWidth(), rect.right - rect.left);
        if (std::string(row.name) == "Volume")
        {
            // Point (3, 3) of the label's picture is (13, 33) on the sheet, inside the blue area.
            EXPECT_EQ(label.GetBackgroundDIB()->GetColorFromPoint(CPoint(3, 3)), kBlue);
        }
    }
}

// Compares each compiled constant with the value that the vocabulary finds under the same name, so
// a number changed on one side only fails and shows its name. It needs no dialog, hence no
// fixture.
TEST(LabelNames, EqualTheVocabulary)
{
    struct Row
    {
        const char* name;
        // Wide enough to hold an unsigned 32-bit flag without turning it negative, whatever the
        // constant's own type is.
        long long value;
    };
    const Row rows[] = {
        {"QNS_OPT_NONE", QNS_OPT_NONE},
        {"QNS_OPT_SUBCLASS", QNS_OPT_SUBCLASS},
        {"QNS_OPT_CREATE", QNS_OPT_CREATE},
        {"QNS_OPT_MOVEWINDOW", QNS_OPT_MOVEWINDOW},
        {"QNS_OPT_PREGENERIC", QNS_OPT_PREGENERIC},
        {"QNS_OPT_PREGENERICSTRUCT", QNS_OPT_PREGENERICSTRUCT},
        {"QNS_OPT_INIT", QNS_OPT_INIT},
        {"QNS_OPT_BKGCOLOR", QNS_OPT_BKGCOLOR},
        {"QNS_OPT_SETFONT", QNS_OPT_SETFONT},
        {"QNS_OPT_SETTEXTOFFSET", QNS_OPT_SETTEXTOFFSET},
        {"QNS_OPT_DISABLEDCOLOR", QNS_OPT_DISABLEDCOLOR},
        {"QNS_OPT_ACTIVECOLOR", QNS_OPT_ACTIVECOLOR},
        {"QNS_OPT_SETACTIVE", QNS_OPT_SETACTIVE},
        {"QNS_OPT_MINTEXTEXT", QNS_OPT_MINTEXTEXT},
        {"QNS_OPT_MAXTEXTEXT", QNS_OPT_MAXTEXTEXT},
        {"QNS_OPT_CENTERTOMINEXT", QNS_OPT_CENTERTOMINEXT},
        {"QNS_OPT_SETICONDIB", QNS_OPT_SETICONDIB},
        {"QNS_OPT_SETICONOFFSET", QNS_OPT_SETICONOFFSET},
        {"QNS_OPT_SETDRAWTEXTFLAGS", QNS_OPT_SETDRAWTEXTFLAGS},
        {"QNS_OPT_SETICONINDEX", QNS_OPT_SETICONINDEX},
        {"QNS_OPT_SETICONANIMATION", QNS_OPT_SETICONANIMATION},
        {"QNS_OPT_STARTICONANIMATION", QNS_OPT_STARTICONANIMATION},
        {"QNS_OPT_SIZETOMINEXT", QNS_OPT_SIZETOMINEXT},
        {"QNS_GETTEXT", QNS_GETTEXT},
        {"QNS_3DTEXT", QNS_3DTEXT},
        {"QNS_BLACK_BACKGRND", QNS_BLACK_BACKGRND},
        {"QNS_USER_BACKGRND", QNS_USER_BACKGRND},
        {"QNS_TRUNCATE_STRING", QNS_TRUNCATE_STRING},
        {"QNS_SCROLL_STRING", QNS_SCROLL_STRING},
        {"QNS_TEXTALIGN_LEFT", QNS_TEXTALIGN_LEFT},
        {"QNS_TEXTALIGN_CENTER", QNS_TEXTALIGN_CENTER},
        {"QNS_TEXTALIGN_RIGHT", QNS_TEXTALIGN_RIGHT},
        {"QNS_DRAW_PATH_TEXT", QNS_DRAW_PATH_TEXT},
        {"QNS_MULTILINE", QNS_MULTILINE},
        {"QNS_BITMAP_SIZE", QNS_BITMAP_SIZE},
        {"QNS_NO_BACKGRND", QNS_NO_BACKGRND},
        {"QNS_GENERIC_GRAPHICS", QNS_GENERIC_GRAPHICS},
        {"QNS_FLG_GENERICDRAWING", QNS_FLG_GENERICDRAWING},
        {"QNS_UPDATE_WINDOW", QNS_UPDATE_WINDOW},
        {"QNS_BITMAP_SIZE_CENTERED", QNS_BITMAP_SIZE_CENTERED},
        {"QNS_NO_PREFIX", QNS_NO_PREFIX},
        {"QNS_CAPTIONSTATIC", QNS_CAPTIONSTATIC},
        {"QNS_TRANSPARENT_BACKGRND", QNS_TRANSPARENT_BACKGRND},
        {"QNS_FLG_MARKUPTEXTFORMAT", QNS_FLG_MARKUPTEXTFORMAT},
        {"QNS_GENERIC_NONE", QNS_GENERIC_NONE},
        {"QNS_GENERIC_HORIZONTAL", QNS_GENERIC_HORIZONTAL},
        {"QNS_GENERIC_VERTICAL", QNS_GENERIC_VERTICAL},
        {"QNS_GENERIC_GENERATE", QNS_GENERIC_GENERATE},
        {"QNS_ICONANIMATION_DEFAULT", QNS_ICONANIMATION_DEFAULT},
    };
    CQNStringAndIntTable vocabulary;
    for (const Row& row : rows)
        EXPECT_EQ(vocabulary.Lookup(row.name), row.value) << row.name;
    // The run-time class, for hosts that ask IsKindOf.
    CQN_Static label;
    EXPECT_TRUE(label.IsKindOf(RUNTIME_CLASS(CQN_Static)));
    EXPECT_TRUE(label.IsKindOf(RUNTIME_CLASS(CQN_SimpleControl)));
    EXPECT_STREQ(CQN_Static::GetThisClass()->m_lpszClassName, "CQN_Static");
    // 0xFFFF is the schema MFC gives to classes without serialisation support.
    EXPECT_EQ(CQN_Static::GetThisClass()->m_wSchema, 0xFFFFu);
}
