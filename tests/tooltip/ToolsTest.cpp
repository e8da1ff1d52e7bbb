// Tools: adding, setting, clearing and styling them, the section setters and the show flags.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>

#include "QnTestHeap.h"
#include "TestResIds.h"
#include "ToolTipTestSupport.h"

using namespace tiptest;

// Create has already made tool 0. The text overload picks an id itself and answers it plus one,
// while the overload with a number uses that number and answers success or failure.
TEST(ToolTipTools, AddToolTakesTheSmallestFreeIdOrTheGivenOne)
{
    TipFixture f;
    RECT r = {1, 2, 3, 4};
    EXPECT_EQ(f.tip.AddTool("text", nullptr), 2) << "tool 0 exists: id 1, answered plus one";
    EXPECT_EQ(f.tip.Text(1), "text");
    EXPECT_TRUE(f.tip.AddTool(5u, &r));
    EXPECT_FALSE(f.tip.AddTool(5u, &r)) << "id 5 is taken";
    EXPECT_TRUE(EqualRect(&f.tip.Tool(5).rect, &r));
    // Ids 0, 1 and 5 are taken, so the smallest free one is 2, answered as 3.
    EXPECT_EQ(f.tip.AddTool("more", &r), 3);
    EXPECT_EQ(f.tip.m_nToolCount, 4u);
    // Seventeen tools need a second block of entries; the earlier ones keep their content.
    for (int i = 0; i < 13; ++i)
        f.tip.AddTool("x", nullptr);
    EXPECT_EQ(f.tip.m_nToolCount, 17u);
    // Entries grow in blocks of 16: the 4 tools so far plus 13 make 17, one more than the first
    // block holds. Index 17 is therefore the first unused entry.
    EXPECT_EQ(f.tip.m_tools.size(), 32u);
    EXPECT_EQ(f.tip.Text(1), "text");
    EXPECT_EQ(f.tip.m_tools[17].id, UINT(-1)) << "entries beyond the tools are free";
}

TEST(ToolTipTools, AStringResourceToolReadsTheResourceChain)
{
    // Loaded before the tools are added, since the strings are looked up during AddTool.
    HMODULE module = LoadLibraryA("qnmfc_testres.dll");
    ASSERT_NE(module, nullptr);
    {
        // The inner scope destroys the tip before its string module is unloaded.
        TipFixture f;
        EXPECT_TRUE(f.tip.AddTool(UINT(IDS_TESTRES_GREETING), nullptr));
        EXPECT_EQ(f.tip.Text(IDS_TESTRES_GREETING), "Hello from the test module");
        EXPECT_TRUE(f.tip.AddTool(UINT(IDS_TESTRES_MISSING), nullptr));
        // A missing string does not make AddTool fail; the tool exists with a null text. The
        // pointer is checked directly because Text would answer an empty string here too.
        EXPECT_EQ(f.tip.Tool(IDS_TESTRES_MISSING).pszText, nullptr);
    }
    FreeLibrary(module);
}

TEST(ToolTipTools, SetToolReplacesTextLayoutAndRectangle)
{
    TipFixture f;
    RECT first = {0, 0, 50, 20}, second = {10, 10, 60, 30};
    f.tip.AddTool("old", &first);
    // Gives tool 1 a background of its own, so that the return to the template's colour after
    // SetTool can be seen.
    f.tip.SetBGColor(QNTT_SECTION_BODY, RGB(1, 2, 3), 1);
    EXPECT_TRUE(f.tip.SetTool("new", 1, &second));
    CQN_ToolTip::ToolEntry& tool = f.tip.Tool(1);
    EXPECT_EQ(f.tip.Text(1), "new");
    EXPECT_EQ(tool.body.crBackground, f.tip.m_template.body.crBackground) << "the layout is the template's again";
    EXPECT_TRUE(EqualRect(&tool.rect, &second));
    EXPECT_EQ(f.tip.m_nActiveId, 1u);
    // Without a rectangle the template's rectangle holds.
    EXPECT_TRUE(f.tip.SetTool("again", 1));
    // The rectangle from the previous call is not kept: the template's empty one replaces it.
    EXPECT_TRUE(IsRectEmpty(&f.tip.Tool(1).rect));
}

// A refusal takes two forms: an unknown id answers FALSE, while non-control mode answers TRUE and
// still changes nothing. The return value alone thus does not prove that a text was set.
TEST(ToolTipTools, SetToolRefusals)
{
    TipFixture f;
    f.tip.SetTool("kept", 0);
    EXPECT_FALSE(f.tip.SetTool("x", 7)) << "unknown id";
    EXPECT_EQ(f.tip.Text(0), "kept");

    f.tip.StartNotifyNonControls();
    EXPECT_TRUE(f.tip.SetTool("x", 0)) << "non-control mode answers 1";
    // Id 7 was refused above; in this mode even an unknown id answers TRUE.
    EXPECT_TRUE(f.tip.SetTool("x", 7));
    EXPECT_EQ(f.tip.Text(0), "kept") << "and changes nothing";
    f.tip.StopNotifyNonControls();

    // Removes tool 0 as well, so the id that worked at the start is now unknown and showing it
    // fails.
    f.tip.ResetAllTools();
    EXPECT_FALSE(f.tip.SetTool("x", 0)) << "no tools at all";
    EXPECT_EQ(f.tip.m_nToolCount, 0u);
    EXPECT_FALSE(f.tip.ShowToolTip("x", nullptr, 0));
    EXPECT_FALSE(f.tip.IsWindowVisible());
}

// The first tool answers to id 0 whatever it was added as.
TEST(ToolTipTools, SetToolMakesTheFirstToolIdZero)
{
    TipFixture f;
    f.tip.ResetAllTools();
    // Puts id 9 into the first entry, so that no tool has id 0 when SetTool asks for it. The call
    // succeeds and renumbers that entry.
    ASSERT_TRUE(f.tip.AddTool(9u, nullptr));
    EXPECT_TRUE(f.tip.SetTool("first", 0));
    EXPECT_EQ(f.tip.m_tools[0].id, 0u);
    EXPECT_EQ(f.tip.Text(0), "first");
}

TEST(ToolTipTools, DelToolFreesTheContentAndKeepsTheTool)
{
    // The section names match the INI attributes in the text added below, one for the link and one
    // for the static picture.
    TipFixture f(WriteStyleFile("deltool.ini", "[link]\nLNK_ACTIONFLAG=5\nLNK_ACTION=42\n"
                                               "[pic]\nTT_STATIC_RECT=0,0,20,10\n"));
    RECT r = {5, 6, 70, 80};
    // Large enough that its release stands out from small allocations made along the way.
    const std::string text(20000, 'w');
    // Measured after the fixture and the text exist, so the later difference comes from the tool's
    // content and from showing it.
    const size_t empty = qntest::BusyCrtHeapBytes();
    f.tip.AddTool((text + "<TL INI=\"link\">go</TL></TT_STATIC INI=\"pic\">").c_str(), &r);
    RECT part = {0, 0, 40, 16};
    // Adds a second link beside the one parsed from the text, which makes the two links expected
    // below.
    f.tip.AppendGraphLnk(1, &part, 4, const_cast<char*>("17"));
    CPoint at(400, 400);
    // Showing the tip lays out the text and fills the tool's lines, so there is something of each
    // kind to free.
    f.tip.ActionToolTip(1, &at, 0);
    // The reference stays usable after DelTool because the entry itself remains; only its content
    // is released.
    CQN_ToolTip::ToolEntry& tool = f.tip.Tool(1);
    ASSERT_EQ(tool.links.size(), 2u);
    ASSERT_EQ(tool.statics.size(), 1u);
    ASSERT_FALSE(tool.lines.empty());
    const size_t full = qntest::BusyCrtHeapBytes();
    EXPECT_GT(full, empty + text.size());

    f.tip.HideToolTip();
    f.tip.DelTool(1);
    EXPECT_EQ(tool.pszText, nullptr);
    EXPECT_TRUE(tool.lines.empty());
    EXPECT_TRUE(tool.links.empty());
    EXPECT_TRUE(tool.statics.empty());
    // Id and rectangle survive, unlike after ResetAllTools, where the entry can no longer be
    // found.
    EXPECT_EQ(tool.id, 1u);
    EXPECT_TRUE(EqualRect(&tool.rect, &r));
    // The text, the link texts and action copies and the pictures went: the window keeps a copy of
    // the text it showed.
    EXPECT_LT(qntest::BusyCrtHeapBytes(), full - text.size() / 2);
}

TEST(ToolTipTools, ResetAllToolsAndChangeStyle)
{
    TipFixture f;
    f.tip.AddTool("a", nullptr);
    f.tip.ChangeStyle(1, QNTT_STYLE_BALLOON);
    EXPECT_EQ(f.tip.Tool(1).nStyle, UINT(QNTT_STYLE_BALLOON));
    // The style is replaced, not combined: after balloon, only rounded remains.
    f.tip.ChangeStyle(1, QNTT_STYLE_ROUNDED);
    EXPECT_EQ(f.tip.Tool(1).nStyle, UINT(QNTT_STYLE_ROUNDED));
    // An unsupported value leaves the previous style in place instead of resetting it.
    f.tip.ChangeStyle(1, 3);
    EXPECT_EQ(f.tip.Tool(1).nStyle, UINT(QNTT_STYLE_ROUNDED)) << "only 0, 1 and 2";
    f.tip.ChangeStyle(1, 0);
    EXPECT_EQ(f.tip.Tool(1).nStyle, 0u);
    f.tip.ChangeStyle(7, 1); // no such tool: nothing

    f.tip.ResetAllTools();
    EXPECT_EQ(f.tip.m_nToolCount, 0u);
    EXPECT_EQ(f.tip.GetEntry(0u), nullptr);
    EXPECT_EQ(f.tip.GetEntry(1u), nullptr);
    // With tool 0 gone too, the new tool gets id 0, answered as 1; in a fresh fixture the same
    // call answers 2.
    EXPECT_EQ(f.tip.AddTool("again", nullptr), 1) << "ids start over";
}

// Which sections a selector reaches, through each setter.
TEST(ToolTipTools, SectionSelectors)
{
    TipFixture f;
    const struct
    {
        UINT selector;
        bool header, body, footer, tip;
    } cases[] = {
        {QNTT_SECTION_HEADER, true, false, false, false}, {QNTT_SECTION_BODY, false, true, false, false},
        {QNTT_SECTION_FOOTER, false, false, true, false}, {QNTT_SECTION_ALL, true, true, true, false},
        {QNTT_SECTION_TIP, false, false, false, true},    {3, false, false, false, false},
    };
    const COLORREF color = RGB(9, 8, 7);
    const RECT spacing = {1, 2, 3, 4};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.selector);
        // Restores the template's layout each round; otherwise values set for one selector would
        // still be found when the next is checked.
        f.tip.SetTool("", 0);
        const CQN_ToolTip::ToolEntry& tool = f.tip.Tool(0);
        // The four setters below work on sections alone and refuse the tip selector. Border and
        // spacing also exist for the tip as a whole, so those two accept it. Selector 3 reaches
        // nothing and is refused by all six.
        const bool sectioned = c.header || c.body || c.footer;
        EXPECT_EQ(f.tip.SetBGColor(c.selector, color, 0) != FALSE, sectioned);
        EXPECT_EQ(f.tip.SetTextColor(c.selector, color, 0) != FALSE, sectioned);
        EXPECT_EQ(f.tip.SetAlignment(c.selector, TA_RIGHT, 0) != FALSE, sectioned);
        EXPECT_EQ(f.tip.SetNumOfLines(c.selector, 2, 0) != FALSE, sectioned);
        EXPECT_EQ(f.tip.SetBorderStyle(c.selector, color, 4, 0) != FALSE, sectioned || c.tip);
        EXPECT_EQ(f.tip.SetSpacing(c.selector, spacing, 0) != FALSE, sectioned || c.tip);
        const CQN_ToolTip::SectionRecord* sections[] = {&tool.header, &tool.body, &tool.footer};
        const bool reached[] = {c.header, c.body, c.footer};
        for (int i = 0; i < 3; ++i)
        {
            const CQN_ToolTip::SectionRecord& s = *sections[i];
            // Compares in both directions: a reached section must have the new value and the
            // others must not. For the header selector, reached is true, false, false.
            EXPECT_EQ(s.crBackground == color, reached[i]) << i;
            EXPECT_EQ(s.crText == color, reached[i]) << i;
            EXPECT_EQ(s.nAlignment == UINT(TA_RIGHT), reached[i]) << i;
            EXPECT_EQ(s.nNumOfLines == 2, reached[i]) << i;
            EXPECT_EQ(s.crBorder == color && s.nBorderSize == 4, reached[i]) << i;
            EXPECT_EQ(EqualRect(&s.rcSpacing, &spacing) != FALSE, reached[i]) << i;
        }
        // The tip's own border and spacing are separate fields, which even the selector for all
        // sections leaves alone.
        EXPECT_EQ(tool.crBorder == color && tool.nBorderSize == 4, c.tip);
        EXPECT_EQ(EqualRect(&tool.rcSpacing, &spacing) != FALSE, c.tip);
    }
    RECT spacingAll = {5, 5, 5, 5};
    EXPECT_TRUE(f.tip.SetRange(QNTT_SECTION_ALL, 1, 2, 3, TA_LEFT, 4, 5, spacingAll, 0));
    const CQN_ToolTip::ToolEntry& tool = f.tip.Tool(0);
    EXPECT_EQ(tool.footer.crBackground, 1u);
    EXPECT_EQ(tool.footer.crText, 2u);
    EXPECT_EQ(tool.header.nNumOfLines, 3);
    EXPECT_EQ(tool.body.nAlignment, UINT(TA_LEFT));
    EXPECT_EQ(tool.footer.crBorder, 4u);
    EXPECT_EQ(tool.header.nBorderSize, 5);
    // The tip selector is refused here, although SetBorderStyle and SetSpacing accept it on their
    // own.
    EXPECT_FALSE(f.tip.SetRange(QNTT_SECTION_TIP, 1, 2, 3, 0, 4, 5, spacingAll, 0));
    EXPECT_FALSE(f.tip.SetRange(QNTT_SECTION_BODY, 1, 2, 3, 0, 4, 5, spacingAll, 9)) << "no tool 9";
}

// A mask of 0 replaces all flags with the value. Any other mask limits the change to its bits:
// after = (before & ~mask) | (value & mask). With before 0xF0, value 0xFF and mask 0x0C, 0xF0
// keeps its bits and gains 0x0C, which gives 0xFC.
TEST(ToolTipTools, SetToolTipFlagsMask)
{
    TipFixture f;
    const struct
    {
        DWORD before;
        long value, mask;
        DWORD after;
    } cases[] = {
        {0x0F, 0x30, 0, 0x30},
        {0x0F, 0x30, 0x30, 0x3F},
        {0x0F, 0x00, 0x06, 0x09},
        {0xF0, 0xFF, 0x0C, 0xFC},
    };
    for (const auto& c : cases)
    {
        // Written directly to the member, so each case starts from its own flags and not from the
        // previous result.
        f.tip.m_dwShowFlags = c.before;
        f.tip.SetToolTipFlags(c.value, c.mask);
        EXPECT_EQ(f.tip.m_dwShowFlags, c.after) << std::hex << c.before << " " << c.value << " " << c.mask;
    }
}
