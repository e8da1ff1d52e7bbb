// The caption vocabulary: which entities a markup text makes, with which formats.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "DefaultException.h"
#include "EntityBuilder.h"
#include "FormattingEntity.h"
#include "MarkupTestSupport.h"
#include "XAMLLanguageMapper.h"

using qntest::DescribeChildren;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{
// Each builder gets a mapper of its own, handed over in a smart pointer. The default of 1 is
// DEFAULT_CHARSET.
EntityBuilder MakeBuilder(char charset = 1)
{
    return EntityBuilder(SmartPointer<ILanguageMapper>(new XAMLLanguageMapper()), charset);
}

GraphicalEntityPtr Build(const std::string& markup)
{
    EntityBuilder builder = MakeBuilder();
    return builder.generateEntities(markup);
}

// Gives one string per child of the root, in order. In the expected values "_" is a blank, "|" a
// line break, "/" comes before style letters such as b, i and u, and "#" before a colour.
std::vector<std::string> Entities(const std::string& markup)
{
    return DescribeChildren(Build(markup));
}

// A child that is not a SimpleString gives a default format, so a wrong entity type shows up as a
// failed comparison and not as a null dereference.
EntityFormat FormatOfChild(const GraphicalEntityPtr& root, unsigned index)
{
    auto* text = dynamic_cast<SimpleString*>(root->GetChild(index).GetPtr());
    return text ? text->GetFormat() : EntityFormat();
}

// Both steps are unchecked: the root has to be a FormattingEntity that holds a formatter.
int Alignment(const GraphicalEntityPtr& root)
{
    return static_cast<FormattingEntity*>(root.GetPtr())->GetFormatter()->GetHorizontalAlignment();
}

struct Case
{
    const char* markup;
    std::vector<std::string> entities;
};
} // namespace

TEST(MarkupBuilder, CaptionsMakeTheirEntityLists)
{
    // Text is split at blanks, and a run that begins with a blank yields an empty word first: " c"
    // after the bold gives "", "_", "c", while "a " before it gives just "a", "_". The string
    // "t\tab" is t, a tab, then ab; the tab is dropped, which leaves "tab".
    const Case cases[] = {
        {"<textblock>a <bold>b</bold> c</textblock>", {"a", "_", "b/b", "", "_", "c"}},
        {"<textblock><italic><bold>x</bold></italic>y</textblock>", {"x/b/i", "y"}},
        // Formatting names are compared exactly, entity names without regard to case.
        {"<textblock><Bold>x</Bold><LineBreak/>y</textblock>", {"x", "|", "y"}},
        {"<textblock><hyperlink NavigateURL=\"u\" Content=\"Go\">more</hyperlink></textblock>",
         {"link:u:Go/u#0000ff", "more/u#0000ff"}},
        {"<textblock><hyperlink>x</hyperlink></textblock>", {"link::/u#0000ff", "x/u#0000ff"}},
        {"<textblock><hyperlink foreground=\"red\" Content=\"r\"/></textblock>", {"link::r/u#ff0000"}},
        // A line feed inside a word becomes a blank; beside a blank it is dropped.
        {"<textblock>one\ntwo</textblock>", {"one two"}},
        {"<textblock>one\ntwo three</textblock>", {"onetwo", "_", "three"}},
        {"<textblock>a  b </textblock>", {"a", "_", "", "_", "b", "_"}},
        {"<textblock> a</textblock>", {"", "_", "a"}},
        {"<textblock>t\tab</textblock>", {"tab"}},
        // Every "&" shows as itself, so a written character reference stays text.
        {"<textblock>a&lt;b &amp; c</textblock>", {"a&lt;b", "_", "&amp;", "_", "c"}},
        {"<textblock>fish & chips</textblock>", {"fish", "_", "&", "_", "chips"}},
        // A nested textblock makes an entity of its own with no text; its content follows.
        {"<textblock>a<textblock>b</textblock></textblock>", {"a", "", "b"}},
        // Comments make nothing; unknown elements make nothing but their text stays.
        {"<textblock>a<!-- hidden -->b<other>c</other></textblock>", {"a", "b", "c"}},
        {"<textblock><![CDATA[raw]]>x</textblock>", {"x"}},
        {"<textblock></textblock>", {}},
        {"<textblock><linebreak/><linebreak/></textblock>", {"|", "|"}},
    };
    // ElementsAreArray compares order and number as well as content, so one extra empty entity
    // fails the case.
    for (const Case& c : cases)
        EXPECT_THAT(Entities(c.markup), ElementsAreArray(c.entities)) << c.markup;
}

TEST(MarkupBuilder, FlatTreeWithFormatsInherited)
{
    // Nested styles make siblings, not nested containers: a, b, c and d are four direct children
    // of the root, each with its complete format. The colour #FF8000 reads in pairs as 255, 128
    // and 0.
    GraphicalEntityPtr root =
        Build("<textblock fontfamily=\"Tahoma\" fontsize=\"-13\" foreground=\"#FF8000\">a<bold>b<italic>c</italic>"
              "</bold>d</textblock>");
    ASSERT_EQ(root->GetChildCount(), 4u);
    for (unsigned i = 0; i < 4; ++i)
    {
        EntityFormat f = FormatOfChild(root, i);
        EXPECT_EQ(f.faceName, "Tahoma");
        EXPECT_EQ(f.height, -13);
        EXPECT_EQ(f.red, 255);
        EXPECT_EQ(f.green, 128);
        EXPECT_EQ(f.blue, 0);
        EXPECT_FALSE(root->GetChild(i)->IsContainer());
        EXPECT_EQ(root->GetChild(i)->GetParent(), root.GetPtr());
    }
    EXPECT_EQ(FormatOfChild(root, 0).weight, FW_NORMAL);
    EXPECT_EQ(FormatOfChild(root, 1).weight, FW_BOLD);
    // The third child keeps the bold of the element around it and adds its own italic; the fourth,
    // after both have closed, is back at the root's normal weight.
    EXPECT_EQ(FormatOfChild(root, 2).weight, FW_BOLD);
    EXPECT_EQ(FormatOfChild(root, 2).italic, 1);
    EXPECT_EQ(FormatOfChild(root, 3).weight, FW_NORMAL);
    EXPECT_EQ(FormatOfChild(root, 3).italic, 0);
}

TEST(MarkupBuilder, DefaultsAndTheBuildersCharset)
{
    // SHIFTJIS_CHARSET is 128, which does not fit a signed char, yet the format must give it back
    // as 128.
    EntityBuilder builder = MakeBuilder(char(SHIFTJIS_CHARSET));
    GraphicalEntityPtr root = builder.generateEntities("<textblock>x</textblock>");
    EntityFormat f = FormatOfChild(root, 0);
    EXPECT_EQ(f.height, 16);
    EXPECT_EQ(f.width, 0);
    EXPECT_EQ(f.weight, FW_NORMAL);
    EXPECT_EQ(f.charSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(f.quality, CLEARTYPE_QUALITY);
    EXPECT_EQ(f.faceName, "Arial");
    EXPECT_EQ(f.red + f.green + f.blue, 0);
}

TEST(MarkupBuilder, RootAttributes)
{
    struct Attr
    {
        const char* attributes;
        int height;
        int weight;
        int alignment;
    };
    // A size that is not a number becomes 0, while an empty one keeps the default 16. Values are
    // compared with regard to case, so "Bold" and "Center" leave the defaults. Horizontal
    // alignment is 0 for left, 1 for centre and 2 for right, and "center|bottom" still yields its
    // centre part.
    const Attr cases[] = {
        {"fontsize=\"-13\"", -13, FW_NORMAL, 0},
        {"fontsize=\"abc\"", 0, FW_NORMAL, 0},
        {"fontsize=\"\"", 16, FW_NORMAL, 0},
        {"fontweight=\"bold\"", 16, FW_BOLD, 0},
        {"fontweight=\"Bold\"", 16, FW_NORMAL, 0},
        {"textalignment=\"center|bottom\"", 16, FW_NORMAL, 1},
        {"textalignment=\"right\"", 16, FW_NORMAL, 2},
        {"textalignment=\"left\"", 16, FW_NORMAL, 0},
        {"textalignment=\"bottom\"", 16, FW_NORMAL, 0},
        {"textalignment=\"Center\"", 16, FW_NORMAL, 0},
    };
    for (const Attr& c : cases)
    {
        GraphicalEntityPtr root = Build(std::string("<textblock ") + c.attributes + ">x</textblock>");
        EXPECT_EQ(FormatOfChild(root, 0).height, c.height) << c.attributes;
        EXPECT_EQ(FormatOfChild(root, 0).weight, c.weight) << c.attributes;
        EXPECT_EQ(Alignment(root), c.alignment) << c.attributes;
        // Vertical alignment stays 0 even in the cases that ask for bottom.
        EXPECT_EQ(static_cast<FormattingEntity*>(root.GetPtr())->GetFormatter()->GetVerticalAlignment(), 0);
    }
    // Alignment counts on the root only.
    EXPECT_EQ(Alignment(Build("<textblock><textblock textalignment=\"right\">x</textblock></textblock>")), 0);
}

TEST(MarkupBuilder, HyperLinkAttributes)
{
    // The first link sets its colours itself and the second sets nothing, so the second shows the
    // defaults for the normal, hover and pressed states.
    GraphicalEntityPtr root = Build("<textblock><hyperlink NavigateURL=\"http://x\" Content=\"Go\" fontsize=\"20\" "
                                    "mouseover=\"green\" mousedown=\"#102030\" foreground=\"#000000\"/>"
                                    "<hyperlink/></textblock>");
    ASSERT_EQ(root->GetChildCount(), 2u);
    auto* link = dynamic_cast<HyperLink*>(root->GetChild(0).GetPtr());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetNavigateURL(), "http://x");
    EXPECT_EQ(link->GetText(), "Go");
    EXPECT_EQ(link->GetFormat().height, 20);
    // The normal colour comes from the foreground attribute; black differs from the default blue,
    // so it shows that the attribute was read.
    EXPECT_EQ(link->GetNormalColor(), RGB(0, 0, 0));
    EXPECT_EQ(link->GetMouseOverColor(), RGB(0, 255, 0));
    EXPECT_EQ(link->GetMouseDownColor(), RGB(0x10, 0x20, 0x30));

    auto* plain = dynamic_cast<HyperLink*>(root->GetChild(1).GetPtr());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetNormalColor(), RGB(0, 0, 255));
    EXPECT_EQ(plain->GetMouseOverColor(), RGB(80, 120, 255));
    EXPECT_EQ(plain->GetMouseDownColor(), RGB(10, 0, 130));
}

TEST(MarkupBuilder, ParseColor)
{
    struct Colour
    {
        const char* text;
        int r, g, b;
    };
    // Names match in any case; an unknown name, an empty string or a code that is too short gives
    // black. In "#0g1x2z" each pair is read up to its first character that is not a hex digit: 0g
    // gives 0, 1x gives 1 and 2z gives 2. In "#ABCDEF" the pair AB is 10 * 16 + 11 = 171.
    const Colour cases[] = {
        {"#FF8000", 255, 128, 0},   {"Red", 255, 0, 0},  {"BLUE", 0, 0, 255}, {"green", 0, 255, 0},
        {"#FF80", 0, 0, 0},         {"purple", 0, 0, 0}, {"", 0, 0, 0},       {"#0g1x2z", 0, 1, 2},
        {"#ABCDEF", 171, 205, 239},
    };
    for (const Colour& c : cases)
    {
        MarkupColor colour = XAMLLanguageMapper::ParseColor(c.text);
        EXPECT_EQ(colour.red, c.r) << c.text;
        EXPECT_EQ(colour.green, c.g) << c.text;
        EXPECT_EQ(colour.blue, c.b) << c.text;
    }
}

TEST(MarkupBuilder, FailuresThrow)
{
    EXPECT_THROW(EntityBuilder(SmartPointer<ILanguageMapper>(), 1), DefaultException);
    // The construction is repeated because EXPECT_THROW does not hand out the exception whose
    // message is compared.
    try
    {
        EntityBuilder(SmartPointer<ILanguageMapper>(), 1);
    }
    catch (const DefaultException& e)
    {
        EXPECT_EQ(e.GetMessage(), "EntityBuilder::EntityBuilder(): ILanguageMapper not instantiated.\n");
    }

    EntityBuilder builder = MakeBuilder();
    // Three ways to be malformed: a bare "<" in the text, an element left open, and text with no
    // root element. The same builder takes them one after the other.
    for (const char* bad : {"<textblock>a < b</textblock>", "<textblock><bold>x</textblock>", "plain"})
    {
        // Stays empty if nothing is thrown, so the prefix check then fails as well.
        std::string message;
        try
        {
            builder.generateEntities(bad);
        }
        catch (const DefaultException& e)
        {
            message = e.GetMessage();
        }
        // Searching backwards from position 0 can match only at the very front, so this tests how
        // the message starts and leaves the rest of it open.
        EXPECT_EQ(message.rfind("EntityBuilder::generateEntities()\nXMLReader::XMLReader () failed to load", 0), 0u)
            << bad << ": " << message;
    }
    // The builder goes on working after a failure.
    EXPECT_THAT(DescribeChildren(builder.generateEntities("<textblock>ok</textblock>")), ElementsAre("ok"));
}

TEST(MarkupBuilder, ReplaceAllDoesNotRescanInsertedText)
{
    // The replacement itself begins with "&", so a search that went back into inserted text would
    // find it again without end. The three ampersands must give exactly three replacements.
    std::string text = "a&b&&";
    EntityBuilder::ReplaceAll(text, "&", "&amp;");
    EXPECT_EQ(text, "a&amp;b&amp;&amp;");
}
