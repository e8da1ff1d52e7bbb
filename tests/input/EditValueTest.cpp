// The edit field's value model: clamping, reading the text back, synchronising on focus loss,
// showing values and named texts, formats, creation from a dialog item, and the constants and
// record the vocabulary and the designer rely on.
#include <windows.h>

#include <afxwin.h>

#include <cstring>
#include <gtest/gtest.h>
#include <new>
#include <string>

#include "EditTestSupport.h"
#include "QNGUIUtils.h"
#include "QNStringAndIntTable.h"
#include "QNValueTable.h"

namespace
{
using namespace edittest;

// The limits are applied in a fixed order, which matters when they are crossed: with 10 ... 0 the
// value 5 is below the minimum, but it is also above the maximum, and the later test decides for
// 0.
TEST(EditClamping, LowerLimitFirstThenTheUpperOnTheIncomingValue)
{
    const float none = QNE_NO_LIMIT;
    const struct
    {
        float minimum, maximum;
        double value, expected;
    } cases[] = {
        {0, 0, 5, 0},          // limits never set clamp everything to 0
        {0, 0, -5, 0},
        {0, 10, -1, 0},
        {0, 10, 0, 0},
        {0, 10, 5, 5},
        {0, 10, 10, 10},
        {0, 10, 12, 10},
        {none, 10, -1e9, -1e9}, // no lower limit
        {none, 10, 12, 10},
        {0, none, 1e9, 1e9}, // no upper limit
        {10, 0, 5, 0},       // crossed limits: the upper one wins
        {10, 0, 20, 0},
        {0.1f, 10, 0.1, double(0.1f)}, // float limits are compared widened
    };
    for (const auto& c : cases)
    {
        // Clamping needs no window, so a fresh object that was never created is enough for each
        // row.
        CQN_Edit edit;
        edit.SetMin(c.minimum);
        edit.SetMax(c.maximum);
        // Compared exactly. As a float 0.1 is slightly more than the double 0.1, so the last row's
        // value lies below its minimum and comes back as the widened float.
        EXPECT_EQ(c.expected, edit.TestRange(c.value)) << c.minimum << " ... " << c.maximum << ": " << c.value;
    }
}

// GetEditValue takes the number at the start of the text, clamps it and returns it; text without a
// number gives the stored value. Thus "12" reads as 10 and "abc" as 4.
TEST_F(EditFixture, ReadsTheShownTextInSinglePrecisionOrFallsBackOnTheCurrentValue)
{
    edit.SetMax(10);
    edit.SetEditValue(4.0, nullptr, false);
    const struct
    {
        const char* text;
        double expected;
    } cases[] = {
        {"0.1", double(0.1f)}, // not 0.1 exactly
        {"abc", 4.0},
        {"12", 10.0},
        {"-3", 0.0},
        {"  7.5 and more", 7.5},
    };
    for (const auto& c : cases)
    {
        // Changes the window text through CWnd, so the shown text and the stored value differ on
        // purpose.
        edit.CWnd::SetWindowText(c.text);
        EXPECT_EQ(c.expected, edit.GetEditValue()) << c.text;
        // Reading does not store: the current value stays 4 whatever the text says.
        EXPECT_EQ(4.0, edit.GetCurrentValue()) << c.text;
    }
    // Shows that the first row really tells single from double precision.
    EXPECT_NE(0.1, double(0.1f));
}

TEST_F(EditFixture, ANamedTextReadsBackAsTheValueItWasShownWith)
{
    edit.SetMax(10);
    edit.SetEditValue(3.0, "off", false);
    EXPECT_STREQ("off", TextOf(edit));
    // "off" holds no number, so the result is the stored 3.0.
    EXPECT_EQ(3.0, edit.GetEditValue());
    // Through a value table the name is shown for its value and read back through the table.
    CQNValueTable table;
    table.AddEntry(-1.0, "off");
    table.SetNumberFormat("%.2f");
    edit.SetValueTable(&table);
    // Without a lower limit below -1 the value would be clamped to 0 and would no longer match the
    // table's entry.
    edit.SetMin(-5);
    edit.SetEditValue(-1.0, nullptr, false);
    EXPECT_STREQ("off", TextOf(edit));
    CString read;
    edit.GetWindowTextA(read);
    // The edit's own GetWindowTextA gives the value in the table's number format, while TextOf,
    // which asks CWnd, sees the name on the screen.
    EXPECT_STREQ("-1.00", read);
    char small[4];
    // Four bytes hold three characters and the terminator, so "-1.00" is cut to "-1." and the
    // returned length is 3.
    EXPECT_EQ(3, edit.GetWindowTextA(small, sizeof(small)));
    EXPECT_STREQ("-1.", small);
    char untouched[2] = {'x', 'y'};
    // With size 0 not even a terminator may be written.
    EXPECT_EQ(0, edit.GetWindowTextA(untouched, 0));
    EXPECT_EQ('x', untouched[0]);
    // The table is local and the edit belongs to the fixture, which outlives it, so the pointer is
    // taken back before the table goes.
    edit.SetValueTable(nullptr);
}

// Each row sets 4.0, enters the field, types over the text and leaves. Rounding touches only the
// display: 1.234 is shown as 1.23 and stored as 1.234. With QNE_HIGH_PRECISION the typed text
// stays, unless clamping changed the value, as with 11.5.
TEST_F(EditFixture, LeavingTheFieldReadsTheTextBackAndShowsTheValueInTheFormat)
{
    const struct
    {
        const char* what;
        bool limits;
        DWORD flags;
        const char* typed;
        const char* shown;
        double value;
    } cases[] = {
        {"limits never set clamp to 0", false, 0, "5", "0.00", 0.0},
        {"above the limit", true, 0, "12", "10.00", 10.0},
        {"not a number: the value", true, 0, "abc", "4.00", 4.0},
        {"in range", true, 0, "1.234", "1.23", 1.234},
        {"high precision keeps the typed text", true, QNE_HIGH_PRECISION, "1.234", "1.234", 1.234},
        {"high precision still clamps", true, QNE_HIGH_PRECISION, "11.5", "10.00", 10.0},
        {"a comma arrives as a full stop", true, 0, "2,5", "2.50", 2.5},
    };
    for (const auto& c : cases)
    {
        edit.InitFlags(QNE_FLOAT_EDIT | c.flags, 0);
        edit.SetMin(0);
        // A maximum of 0 together with the minimum of 0 stands for limits that were never set.
        edit.SetMax(c.limits ? 10.0f : 0.0f);
        edit.SetEditValue(4.0, nullptr, false);
        Focus();
        // Selects the whole text, so that the typed characters replace "4.00" instead of being
        // added to it.
        edit.SetSel(0, -1);
        Type(edit.m_hWnd, c.typed);
        Leave();
        EXPECT_STREQ(c.shown, TextOf(edit)) << c.what;
        // Equal to within a few units in the last place of a double. A value read through a float
        // would miss 1.234, so leaving the field reads more precisely than GetEditValue.
        EXPECT_DOUBLE_EQ(c.value, edit.GetCurrentValue()) << c.what;
        // Typing brings one change per character, so only a lower bound suits every row.
        EXPECT_GE(ParentChanges(), 1) << c.what;
    }
}

TEST_F(EditFixture, ShowsValuesWithTheFormatItHoldsAndRefusesUnsafeFormats)
{
    edit.SetMax(100);
    // The value is formatted as a single double. Each of these would expect another type, a
    // further argument or none at all, so the edit has to keep the format it had.
    for (const char* bad : {"%s", "%n", "%f %f", "%", "%d", "%.*f"})
    {
        edit.SetFormatString(bad);
        EXPECT_STREQ("%.2f", edit.GetFormatString()) << bad;
    }
    edit.SetEditValue(1.5, nullptr, false);
    EXPECT_STREQ("1.50", TextOf(edit));
    edit.SetFormatString("%.1f dB");
    edit.SetEditValue(2.25, nullptr, false);
    // 2.25 is exact in binary and lies midway between 2.2 and 2.3; the tie goes to the even digit.
    EXPECT_STREQ("2.2 dB", TextOf(edit));
}

TEST(EditCreation, CreateDlgItemEditShowsTheValueWithTheFormatInForceBeforeTheCall)
{
    HostDialog host;
    // The control is made with the plain API, so it is an existing dialog item without an MFC
    // object, found by its id.
    ASSERT_TRUE(::CreateWindowExA(0, "EDIT", "", kEditStyle, 10, 10, 100, 24, host.m_hWnd, HMENU(UINT_PTR(kEditId)),
                                  nullptr, nullptr));
    CQN_Edit edit;
    EXPECT_TRUE(edit.CreateDlgItemEdit(kEditId, &host, 5.0f, "%.0f", 1.0f, 10.0f, 0.0f, QNE_FLOAT_EDIT, 0));
    // The new format is in force only after the first display: 5 still appears with two decimals,
    // the next value with none.
    EXPECT_STREQ("5.00", TextOf(edit));
    edit.SetEditValue(6.0, nullptr, false);
    EXPECT_STREQ("6", TextOf(edit));
    // Without such an item the set-up still happens.
    CQN_Edit missing;
    // The dialog has no item 4711, so the call returns false, but the upper limit 3 and the value
    // 2 are stored all the same.
    EXPECT_FALSE(missing.CreateDlgItemEdit(4711, &host, 2.0f, nullptr, 0.5f, 3.0f, 1.0f, QNE_FLOAT_EDIT, 0));
    EXPECT_EQ(3.0f, missing.GetMaxFloat());
    EXPECT_EQ(2.0, missing.GetCurrentValue());
}

TEST_F(EditFixture, FormattingSetTextsReformatsNumbersAndPassesLongTextsOn)
{
    edit.InitFlags(QNE_FLOAT_EDIT, QNE_XFLG_FORMATSETTEXT);
    // Although the call goes through CWnd, the text still arrives as WM_SETTEXT, where the edit
    // can reformat it.
    edit.CWnd::SetWindowText("3.14159");
    EXPECT_STREQ("3.14", TextOf(edit));
    edit.CWnd::SetWindowText("off");
    EXPECT_STREQ("off", TextOf(edit));
    // At 600 characters the text is passed on as it is, although it consists of digits only.
    const std::string longText(600, '7');
    edit.CWnd::SetWindowText(longText.c_str());
    EXPECT_STREQ(longText.c_str(), TextOf(edit));
    // 3 + 508 = 511 characters, or 512 with the terminator, are still read as a number and
    // replaced by "2.50".
    const std::string justShortEnough = "2.5" + std::string(508, ' ');
    edit.CWnd::SetWindowText(justShortEnough.c_str());
    EXPECT_STREQ("2.50", TextOf(edit));
}

// The vocabulary finds constants by their names as text, so the compiler cannot notice when the
// two drift apart. A constant changed on one side only fails in its row; a new one is covered once
// it has a row here.
TEST(EditVocabulary, TheFlagsAndOptionsEqualTheVocabularyRows)
{
    const CQNStringAndIntTable* vocabulary = CQNGUIUtils::GetStringAndIntTable();
    ASSERT_NE(nullptr, vocabulary);
    const struct
    {
        const char* name;
        DWORD value;
    } rows[] = {
        {"QNE_OPT_NONE", QNE_OPT_NONE},
        {"QNE_OPT_SUBCLASS", QNE_OPT_SUBCLASS},
        {"QNE_OPT_CREATE", QNE_OPT_CREATE},
        {"QNE_OPT_MOVEWINDOW", QNE_OPT_MOVEWINDOW},
        {"QNE_OPT_INIT", QNE_OPT_INIT},
        {"QNE_OPT_INITFLAGS", QNE_OPT_INITFLAGS},
        {"QNE_OPT_CUSTOMCOLORS", QNE_OPT_CUSTOMCOLORS},
        {"QNE_OPT_COLORFRAME", QNE_OPT_COLORFRAME},
        {"QNE_OPT_COLORFRAME_GRAPHICS", QNE_OPT_COLORFRAME_GRAPHICS},
        {"QNE_OPT_COLORFRAME_FLAGS", QNE_OPT_COLORFRAME_FLAGS},
        {"QNE_OPT_BORDERINDENT", QNE_OPT_BORDERINDENT},
        {"QNE_OPT_ACTIVEBORDER", QNE_OPT_ACTIVEBORDER},
        {"QNE_OPT_LEVELDISPLAY", QNE_OPT_LEVELDISPLAY},
        {"QNE_OPT_FORMATSTRING", QNE_OPT_FORMATSTRING},
        {"QNE_OPT_FONTINDIRECT", QNE_OPT_FONTINDIRECT},
        {"QNE_OPT_SET_DEFAULT_GUI_FONT", QNE_OPT_SET_DEFAULT_GUI_FONT},
        {"QNE_OPT_HIDESCROLLBARS", QNE_OPT_HIDESCROLLBARS},
        {"QNE_OPT_CREATEQNSCROLLBARS", QNE_OPT_CREATEQNSCROLLBARS},
        {"QNE_OPT_QNSCROLLBARH", QNE_OPT_QNSCROLLBARH},
        {"QNE_OPT_QNSCROLLBARV", QNE_OPT_QNSCROLLBARV},
        {"QNE_OPT_NONCLIENTEDGE", QNE_OPT_NONCLIENTEDGE},
        {"QNE_OPT_BACKGROUND", QNE_OPT_BACKGROUND},
        {"QNE_RUNTIME_MOUSE_ON_EDIT", QNE_RUNTIME_MOUSE_ON_EDIT},
        {"QNE_RUNTIME_MOUSE_SELECT", QNE_RUNTIME_MOUSE_SELECT},
        {"QNE_RUNTIME_MOUSE_CONTROL", QNE_RUNTIME_MOUSE_CONTROL},
        {"QNE_RUNTIME_FOCUSED", QNE_RUNTIME_FOCUSED},
        {"QNE_RUNTIME_HAS_EDITFRAME", QNE_RUNTIME_HAS_EDITFRAME},
        {"QNE_RUNTIME_HAS_ACTIVEFRAME", QNE_RUNTIME_HAS_ACTIVEFRAME},
        {"QNE_FLG_NONE", QNE_FLG_NONE},
        {"QNE_DONT_SHOW_UNIT_BITMAP", QNE_DONT_SHOW_UNIT_BITMAP},
        {"QNE_RADIX_MS", QNE_RADIX_MS},
        {"QNE_RADIX_HZ", QNE_RADIX_HZ},
        {"QNE_FLG_TEMPEDIT", QNE_FLG_TEMPEDIT},
        {"QNE_NOTIFY_ENTER", QNE_NOTIFY_ENTER},
        {"QNE_USE_TIMER_FOR_UPDATES", QNE_USE_TIMER_FOR_UPDATES},
        {"QNE_SEND_KILLFOCUS_ON_CHANGE", QNE_SEND_KILLFOCUS_ON_CHANGE},
        {"QNE_LIKE_STATIC", QNE_LIKE_STATIC},
        {"QNE_DONT_HANDLE_SHIFT", QNE_DONT_HANDLE_SHIFT},
        {"QNE_FLOAT_EDIT", QNE_FLOAT_EDIT},
        {"QNE_BORDER_OWNERDRAWN", QNE_BORDER_OWNERDRAWN},
        {"QNE_LEVELDISPLAY", QNE_LEVELDISPLAY},
        {"QNE_STANDARD_EDIT", QNE_STANDARD_EDIT},
        {"QNE_DISABLE_MESSAGES", QNE_DISABLE_MESSAGES},
        {"QNE_ENTER_PRESSED", QNE_ENTER_PRESSED},
        {"QNE_BITMAPSIZE", QNE_BITMAPSIZE},
        {"QNE_ERASE_BKGND", QNE_ERASE_BKGND},
        {"QNE_LOSE_FOCUS_ON_ENTER", QNE_LOSE_FOCUS_ON_ENTER},
        {"QNE_DONT_HANDLE_UP_DOWN", QNE_DONT_HANDLE_UP_DOWN},
        {"QNE_NO_NOTIFY_UP_DOWN", QNE_NO_NOTIFY_UP_DOWN},
        {"QNE_HIGH_PRECISION", QNE_HIGH_PRECISION},
        {"QNE_NOTIFY_LBUTTONUP", QNE_NOTIFY_LBUTTONUP},
        {"QNE_QOXBASIS_FLAGS", QNE_QOXBASIS_FLAGS},
        {"QNE_QOXDEFAULT_FLAGS", QNE_QOXDEFAULT_FLAGS},
        {"QNE_GLENTBASIS_FLAGS", QNE_GLENTBASIS_FLAGS},
        {"QNE_XFLG_COMBINEFLAGS", QNE_XFLG_COMBINEFLAGS},
        {"QNE_XFLG_NOBORDERRESIZE", QNE_XFLG_NOBORDERRESIZE},
        {"QNE_XFLG_FORMATSETTEXT", QNE_XFLG_FORMATSETTEXT},
        {"QNE_XFLG_USEQNSCROLLBARH", QNE_XFLG_USEQNSCROLLBARH},
        {"QNE_XFLG_USEQNSCROLLBARV", QNE_XFLG_USEQNSCROLLBARV},
        {"QNE_XFLG_USEQNSCROLLBARS", QNE_XFLG_USEQNSCROLLBARS},
        {"QNE_XFLG_FIXSMEAREDCHARS", QNE_XFLG_FIXSMEAREDCHARS},
        {"QNE_XFLG_SELECTALLONFOCUS", QNE_XFLG_SELECTALLONFOCUS},
    };
    // Lookup gives an int, so flags that use the top bit are compared after the same conversion.
    for (const auto& row : rows)
        EXPECT_EQ(static_cast<int>(row.value), vocabulary->Lookup(row.name)) << row.name;
}

TEST(EditRecord, IsZeroButForTheBackgroundOptionsDefaults)
{
    alignas(tagsQNEInitProperties) unsigned char storage[sizeof(tagsQNEInitProperties)];
    // Fills the memory with a pattern that is not zero, so that a byte the construction leaves
    // alone shows up in the comparison instead of passing as zero.
    std::memset(storage, 0xA5, sizeof(storage));
    const auto* record = new (storage) tagsQNEInitProperties();
    unsigned char expected[sizeof(tagsQNEInitProperties)] = {};
    const tagsQNGUIGenericOptions defaults;
    // Builds the expected image: zero everywhere except for the default options at their own
    // offset.
    std::memcpy(expected + offsetof(tagsQNEInitProperties, backgroundOptions), &defaults, sizeof(defaults));
    // The options' own padding is not compared.
    std::memcpy(storage + offsetof(tagsQNEInitProperties, backgroundOptions), &defaults, sizeof(defaults));
    EXPECT_EQ(0, std::memcmp(expected, storage, sizeof(storage)));
    // The block compared above held the same defaults on both sides, so the values themselves are
    // checked here.
    EXPECT_EQ(0xFF00FFu, record->backgroundOptions.transparency);
    EXPECT_EQ(static_cast<DWORD>(SRCCOPY), record->backgroundOptions.ROP);
}
} // namespace
