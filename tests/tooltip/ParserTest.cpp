// Tagged tip texts: what the parsed text holds and which links, styles and pictures the tags add.
#include <windows.h>

#include <afxwin.h>

#include <cctype>
#include <clocale>
#include <gtest/gtest.h>

#include "ToolTipTestSupport.h"

using namespace tiptest;

namespace
{
// Feeds tagged texts to SetTool and checks the parsed text and the links, styles and pictures
// recorded for the tool. The tip is never shown, since parsing is done when SetTool returns. The
// tags name sections of the style file that ParserStyle writes, so a case and its section have to
// be changed together. In the parsed text a link is a single marker character, while its own text
// and action are kept in the tool's list of links.
const std::string kSixtyThree(63, 's');
// One character too long for a section name in a tag. Both sections exist in the style file, yet
// the 63-character name gives a link and this one leaves only the plain inner text.
const std::string kSixtyFour(64, 's');

std::string ParserStyle()
{
    return WriteStyleFile("parser.ini", "[link]\nLNK_ACTIONFLAG=1\nLNK_ACTION=go\n"
                                        "[named]\nLNK_ACTIONFLAG=0\nLNK_TEXT=named text\n"
                                        "[nolink]\nLNK_TEXT=never\n"
                                        "[graph]\nLNK_PLACEMENT=0,0,40,16\nLNK_ACTIONFLAG=2\nLNK_ACTION=a\n"
                                        "[style]\nTT_BORDERCOLOR=1,2,3\nTT_DWSTYLE=2\n"
                                        "[pic]\nTT_STATIC_RECT=0,0,20,10\n"
                                        "[" +
                                            kSixtyThree + "]\nLNK_ACTIONFLAG=0\n[" + kSixtyFour +
                                            "]\nLNK_ACTIONFLAG=0\n");
}

std::string Marker(char marker)
{
    return std::string(1, marker);
}
} // namespace

TEST(ToolTipParser, TextsAndTheirParsedForms)
{
    TipFixture f(ParserStyle());
    const std::string text = Marker(QNTT_MARKER_TEXTLINK);
    const std::string graph = Marker(QNTT_MARKER_GRAPHLINK);
    // Texts of tags are kept or dropped by case: a plain <b> pair leaves its text, an unknown tag
    // with INI or a section without LNK_ACTIONFLAG drops it, and a tag never closed stays as
    // typed. Tag names may be in lower case, the INI attribute may not. An entity only loses its
    // "&" and ";", so "&amp;" becomes "amp".
    const struct
    {
        std::string input;
        std::string parsed;
        size_t links;
    } cases[] = {
        {"Word <TL INI=\"link\">here</TL>.", "Word " + text + ".", 1},
        {"a <b>x</b> c", "a x c", 0},
        {"one &amp; two", "one amp two", 0},
        {"a & b", "a & b", 0},
        {"tail&", "tail&", 0},
        {"<b>y</b>", "y", 0},
        {"<i>z</i><b>w</b>", "zw", 0},
        {"<XX INI=\"link\">text</XX>!", "!", 0},
        {"<TL INI=\"" + kSixtyThree + "\">t</TL>", text, 1},
        {"<TL INI=\"" + kSixtyFour + "\">t</TL>", "t", 0},
        {"<TL INI=\"nolink\">x</TL>y", "y", 0},
        {"<tl INI=\"link\">lower</tl>", text, 1},
        {"<GL INI=\"graph\">G</GL><TL INI=\"link\">T</TL>", graph + text, 2},
        {"<TL ini=\"link\">case</TL>", "case", 0},
        {"<TL INI=\"link>broken</TL>", "broken", 0},
        {"</TT_STYLE INI=\"style\">styled", "styled", 0},
        {"x</TT_STATIC INI=\"pic\">", "x", 0},
        {"</UNKNOWN>gone", "gone", 0},
        {"<a>x<b>y</b>z", "z", 0},
        {"x <b>y", "x <b>y", 0},
        {"a > b", "a > b", 0},
        {"<b>x>y</b>", "x>y", 0},
        {"", "", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.input);
        // The same tip takes every text, so links of one case must be gone in the next.
        ASSERT_TRUE(f.tip.SetTool(c.input.c_str(), 0));
        EXPECT_EQ(f.tip.Text(0), c.parsed);
        EXPECT_EQ(f.tip.Tool(0).links.size(), c.links);
    }
}

TEST(ToolTipParser, LinksTakeTheirTextAndAction)
{
    TipFixture f(ParserStyle());
    ASSERT_TRUE(f.tip.SetTool("<TL INI=\"link\">here</TL> <TL INI=\"named\">inner</TL>", 0));
    const auto& links = f.tip.Tool(0).links;
    ASSERT_EQ(links.size(), 2u);
    EXPECT_STREQ(links[0].pszText.get(), "here") << "the inner text";
    EXPECT_EQ(links[0].nActionFlag, 1u);
    // The cast is right because the action kept for flag 1 is a string.
    EXPECT_STREQ(static_cast<const char*>(links[0].pActionData), "go");
    EXPECT_FALSE(links[0].bGraphic);
    EXPECT_EQ(links[0].nState, 1);
    EXPECT_EQ(links[0].nFont, 0u);
    // No place yet: the tip has not been painted.
    EXPECT_EQ(links[0].rect.left, -1);
    EXPECT_EQ(links[0].crPlain, CQN_ToolTip::m_crDef[CQN_ToolTip::eLnkPlain]);
    EXPECT_STREQ(links[1].pszText.get(), "named text") << "LNK_TEXT wins";
    EXPECT_EQ(links[1].pActionData, nullptr) << "flag 0 keeps no action";
}

TEST(ToolTipParser, SingleTagsApplyToTheActiveTool)
{
    TipFixture f(ParserStyle());
    ASSERT_TRUE(f.tip.SetTool("</TT_STYLE INI=\"style\">a</TT_STATIC INI=\"pic\">", 0));
    const CQN_ToolTip::ToolEntry& tool = f.tip.Tool(0);
    EXPECT_EQ(tool.crBorder, RGB(1, 2, 3));
    EXPECT_EQ(tool.nStyle, 2u);
    ASSERT_EQ(tool.statics.size(), 1u);
    EXPECT_EQ(tool.statics[0].pDIB->GetWidth(), 20);
    // The next text starts from the template again.
    ASSERT_TRUE(f.tip.SetTool("b", 0));
    EXPECT_EQ(f.tip.Tool(0).crBorder, f.tip.m_template.crBorder);
    EXPECT_TRUE(f.tip.Tool(0).statics.empty());
}

// A lead byte at the end of the text or of a tag's range takes no trail byte from beyond it.
TEST(ToolTipParser, DoubleByteTextStaysInsideItsRange)
{
    // Copied into a string because a later setlocale call may overwrite the buffer the pointer
    // refers to.
    const std::string saved = setlocale(LC_ALL, nullptr);
    if (!setlocale(LC_ALL, ".932") || !isleadbyte(0x82))
    {
        // GTEST_SKIP leaves the function, so the locale has to be restored before it.
        setlocale(LC_ALL, saved.c_str());
        GTEST_SKIP() << "no double-byte code page here";
    }
    TipFixture f(ParserStyle());
    // If the lead byte took the "<" after it as its trail byte, the tag would be lost and its
    // characters would stay in the text. A hex escape takes in all hex digits that follow, so no
    // character from 0 to 9 or a to f may come directly after one in these literals.
    const struct
    {
        std::string input, parsed;
    } cases[] = {
        {"ab\x82", "ab\x82"},
        {"<b>x\x82</b>y", "x\x82y"},
        {"\x82\xa0z", "\x82\xa0z"},
        {"\x82<b>q</b>", "\x82q"},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(f.tip.SetTool(c.input.c_str(), 0));
        EXPECT_EQ(f.tip.Text(0), c.parsed);
    }
    setlocale(LC_ALL, saved.c_str());
}
