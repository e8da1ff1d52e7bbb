// The value-name table and the number formats of edits and tables.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <string>

#include "QNValueTable.h"
#include "detail/QNNumberFormat.h"

namespace
{
using qngui::input::detail::FormatNumber;
using qngui::input::detail::IsSingleNumberFormat;

// One row of the table: the text handed in, the call that is made on it, and the return value and
// text expected afterwards. Rows with a false result expect the text back unchanged, blanks
// included.
struct TableCase
{
    const char* what;
    // Shapes only what FormatValue writes. The ParseText rows also carry "<STR>", yet they expect
    // a bare number such as "-1.0".
    const char* displayTemplate;
    bool parse; // ParseText, else FormatValue
    const char* text;
    bool result;
    const char* after;
};

TEST(ValueTable, ParsesNamesAndNumbersAndShowsNamedValues)
{
    // Entries match by numeric value, not by spelling: "-1.00" reads as -1 and finds "off". In the
    // second row <VAL> is printed through "%.1f", so "-1" comes back as "-1.0 (off)".
    const TableCase cases[] = {
        {"a named value shows its name", "<STR>", false, "-1.00", true, "off"},
        {"the template holds value and name", "<VAL> (<STR>)", false, "-1", true, "-1.0 (off)"},
        {"a number without entry stays", "<STR>", false, "2.5", false, "2.5"},
        {"a text that starts with a letter stays", "<STR>", false, "off", false, "off"},
        {"an empty text stays", "<STR>", false, "", false, ""},
        {"two entries of one value show the first", "<STR>", false, "0", true, "zero"},
        {"a name in any case", "<STR>", true, "OFF", true, "-1.0"},
        {"the first word is the name", "<STR>", true, "  off and more words", true, "-1.0"},
        {"a number in the number format", "<STR>", true, "5", true, "5.0"},
        {"an unknown word stays", "<STR>", true, "loud", false, "loud"},
        {"an empty text stays", "<STR>", true, "", false, ""},
        {"an all-blank text stays", "<STR>", true, "   \t ", false, "   \t "},
        {"a NaN never matches an entry", "<STR>", false, "nan", false, "nan"},
    };
    for (const TableCase& c : cases)
    {
        CQNValueTable table;
        table.AddEntry(-1.0, "off");
        table.AddEntry(0.0, "zero");
        // A second name for 0.0; the lookup by value must still give "zero", which was added
        // first.
        table.AddEntry(0.0, "nothing");
        table.SetDisplayTemplate(c.displayTemplate);
        ASSERT_TRUE(table.SetNumberFormat("%.1f"));
        CString text(c.text);
        // Both calls rewrite the text in place, so the return value and the text are checked
        // separately.
        const bool result = c.parse ? table.ParseText(text) : table.FormatValue(text);
        EXPECT_EQ(c.result, result) << c.what;
        EXPECT_STREQ(c.after, text) << c.what;
    }
}

TEST(ValueTable, AWordLongerThanAnyNameIsReadWhole)
{
    CQNValueTable table;
    const std::string longName(5000, 'x');
    table.AddEntry(7.0, longName.c_str());
    table.SetNumberFormat("%.0f");
    CString text((longName + " tail").c_str());
    EXPECT_TRUE(table.ParseText(text));
    EXPECT_STREQ("7", text);
    // One character short of the stored name (4999 against 5000), so a match on a mere prefix
    // would show here.
    CString shorter(longName.substr(1).c_str());
    EXPECT_FALSE(table.ParseText(shorter));
}

TEST(ValueTable, CopiesTheNamesItIsGiven)
{
    CQNValueTable table;
    {
        std::string name = "mute";
        table.AddEntry(-3.0, name.c_str());
        // Overwrites the caller's buffer; a table that had kept only the pointer would no longer
        // find "mute".
        name = "loud";
    }
    // Asserted because the next line dereferences the result.
    ASSERT_NE(nullptr, table.FindByName("MUTE"));
    EXPECT_EQ(-3.0, table.FindByName("mute")->value);
    EXPECT_EQ(nullptr, table.FindByName("loud"));
    EXPECT_EQ(nullptr, table.FindByName(nullptr));
    table.RemoveAllEntries();
    EXPECT_EQ(nullptr, table.FindByValue(-3.0));
}

TEST(NumberFormat, TakesOnlyFormatsThatPrintOneDouble)
{
    // "%%" prints a percent sign and takes no argument, so "%% %g" still counts as one number
    // while "%%" alone has none. A "*" would read an additional int argument, which a single
    // double cannot supply.
    const struct
    {
        const char* format;
        bool taken;
    } cases[] = {
        {"%.2f", true},       {"%f", true},          {"%+08.3e", true}, {"%G dB", true}, {"gain %-6.1f %%", true},
        {"%% %g", true},      {"%.0E", true},        {"%s", false},     {"%n", false},   {"%f %f", false},
        {"%", false},         {"value %", false},    {"no number", false}, {"%d", false}, {"%*f", false},
        {"%.*f", false},      {"%lf", false},        {"%1000f", false}, {"%.1000f", false}, {"%%", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.taken, IsSingleNumberFormat(c.format)) << c.format;
    EXPECT_FALSE(IsSingleNumberFormat(nullptr));
}

TEST(NumberFormat, FormatsIntoSizedOutputAndRefusesOtherFormats)
{
    EXPECT_STREQ("3.14", FormatNumber("%.2f", 3.14159));
    EXPECT_STREQ("gain -1.5 dB", FormatNumber("gain %.1f dB", -1.5));
    // Longer than any small buffer: the whole text arrives.
    const CString wide = FormatNumber("%999.3f", 1.0);
    EXPECT_EQ(999, wide.GetLength());
    // "1.000" is five characters, right-aligned in a width of 999, so it starts at 999 - 5 = 994.
    EXPECT_STREQ("1.000", static_cast<const char*>(wide) + 994);
    EXPECT_STREQ("", FormatNumber("%s", 1.0));
    EXPECT_STREQ("", FormatNumber("%n", 1.0));
}

TEST(ValueTable, ANumberFormatThatIsRefusedKeepsThePreviousOne)
{
    CQNValueTable table;
    EXPECT_STREQ("%.2f", table.GetNumberFormat());
    EXPECT_TRUE(table.SetNumberFormat("%.3f"));
    // The cast gives the null the same type as the strings; a bare nullptr would keep the list's
    // element type from being deduced.
    for (const char* bad : {"%s", "%n", "%f%f", "%", "%d", static_cast<const char*>(nullptr)})
    {
        EXPECT_FALSE(table.SetNumberFormat(bad));
        EXPECT_STREQ("%.3f", table.GetNumberFormat());
    }
    // The table has no entries, so "2" is read as a number and printed with the "%.3f" that
    // survived the refusals.
    CString text("2");
    EXPECT_TRUE(table.ParseText(text));
    EXPECT_STREQ("2.000", text);
}
} // namespace
