// Description files of bitmap fonts, good and hostile.
#include <windows.h>

#include "detail/TexFontDescription.h"

#include <gtest/gtest.h>
#include <string>

using qngui::text::detail::ReadTexFontDescription;
using qngui::text::detail::TexFontTable;

namespace
{
// Feeds description texts held in strings to the reader and checks the table it fills. A
// description is a title line, four integers and then one line per glyph with a code after a full
// stop and a width after a colon. This header supplies the part before the glyph lines, so the
// cases vary just what they test. The last test reads twice into one table, because the reader
// adds to what is there instead of starting over.
const std::string kHeader = "Caption font\n0\n0\n0\n0\n";
} // namespace

TEST(TexFontDescription, ReadsCodesAndWidths)
{
    TexFontTable table;
    // Lowest and highest follow the codes seen, here 65 and 66. A code without a line, such as 64,
    // keeps the width 0.
    ASSERT_TRUE(ReadTexFontDescription(kHeader + ". 65: 10\n. 66: 12\n", table));
    EXPECT_EQ(table.title, "Caption font");
    EXPECT_EQ(table.lowest, 65);
    EXPECT_EQ(table.highest, 66);
    EXPECT_EQ(table.widths[65], 10);
    EXPECT_EQ(table.widths[66], 12);
    EXPECT_EQ(table.widths[64], 0);
}

TEST(TexFontDescription, LineForms)
{
    struct Case
    {
        const char* name;
        std::string content;
        bool ok;
        // Compared just for reads that succeed; failing cases fill them with zeros.
        int lowest, highest, width;
    };
    // Codes outside the table, 300 and -5, are skipped without failing the file, but code 0 or a
    // code that is no number fails it. After the colon one character is skipped: ". 65: " still
    // has that character and reads an empty number as 0, while ". 65:" has nothing to skip and
    // fails. Blank lines pass before the first glyph line, not between glyph lines.
    const Case cases[] = {
        // The character after "." and ":" is skipped whatever it is; numbers read as strtol does.
        {"any skipped char", kHeader + "char.x65:=12", true, 65, 65, 12},
        {"blanks before digits", kHeader + "'A'.x  65 width:x 7 pixels\n", true, 65, 65, 7},
        {"integers on one line", "t\n1 0x10 010 -4\n.\t65:\t3\n", true, 65, 65, 3},
        {"blank lines after the integers", kHeader + "\n\n. 65: 3\n", true, 65, 65, 3},
        {"no glyph lines", kHeader, true, 255, 0, 0},
        {"code 300 ignored", kHeader + ". 65: 3\n. 300: 9\n", true, 65, 65, 3},
        {"negative code ignored", kHeader + ". -5: 9\n. 65: 3\n", true, 65, 65, 3},
        {"later line wins", kHeader + ". 65: 3\n. 65: 8\n", true, 65, 65, 8},
        {"no trailing newline", kHeader + ". 65: 3", true, 65, 65, 3},
        {"empty width", kHeader + ". 65: ", true, 65, 65, 0},
        // Failures.
        {"empty file", "", false, 0, 0, 0},
        {"title only", "title", false, 0, 0, 0},
        {"three integers", "t\n0\n0\n0\n", false, 0, 0, 0},
        {"integer not a number", "t\n0\n0\nzero\n0\n", false, 0, 0, 0},
        {"blank line among glyphs", kHeader + ". 65: 3\n\n. 66: 3\n", false, 0, 0, 0},
        {"no full stop", kHeader + "65: 3\n", false, 0, 0, 0},
        {"no colon", kHeader + ". 65 3\n", false, 0, 0, 0},
        {"code 0", kHeader + ". 0: 3\n", false, 0, 0, 0},
        {"code not a number", kHeader + ". A: 3\n", false, 0, 0, 0},
        {"full stop last", kHeader + ". 65: 3\n:x.", false, 0, 0, 0},
        {"full stop before the end", kHeader + ". 65: 3\n:x.x", false, 0, 0, 0},
        {"colon last", kHeader + ". 65:", false, 0, 0, 0},
        {"colon last before newline", kHeader + ". 65:\n", false, 0, 0, 0},
        {"overlong line", kHeader + ". 65: 3" + std::string(1100, ' ') + "\n", false, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        TexFontTable table;
        bool ok = ReadTexFontDescription(c.content, table);
        EXPECT_EQ(ok, c.ok) << c.name;
        if (ok && c.ok)
        {
            EXPECT_EQ(table.lowest, c.lowest) << c.name;
            EXPECT_EQ(table.highest, c.highest) << c.name;
            // With no glyph lines the range stays at its starting values, 255 and 0. Lowest above
            // highest means an empty table, which has no width to compare.
            if (c.lowest <= c.highest)
            {
                EXPECT_EQ(table.widths[c.lowest], c.width) << c.name;
            }
        }
    }
}

TEST(TexFontDescription, TitleIsKeptToItsLimit)
{
    TexFontTable table;
    // The 145 characters beyond the limit are dropped with the title line. They are not taken for
    // the integers that follow, so the glyph line is still read.
    ASSERT_TRUE(ReadTexFontDescription(std::string(400, 'T') + "\n0 0 0 0\n. 65: 1\n", table));
    EXPECT_EQ(table.title, std::string(255, 'T'));
    EXPECT_EQ(table.widths[65], 1);
}

TEST(TexFontDescription, AddsToAnExistingTable)
{
    TexFontTable table;
    ASSERT_TRUE(ReadTexFontDescription(kHeader + ". 70: 4\n", table));
    // The second read lowers the lowest code from 70 to 65 and leaves the highest code and the
    // width of 70 as the first read set them.
    ASSERT_TRUE(ReadTexFontDescription(kHeader + ". 65: 3\n", table));
    EXPECT_EQ(table.lowest, 65);
    EXPECT_EQ(table.highest, 70);
    EXPECT_EQ(table.widths[70], 4);
}
