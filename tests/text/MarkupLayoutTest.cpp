// Breaking entities into lines, aligning them and sharing a baseline, measured through a render
// target of the test's own.
#include <windows.h>

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "FormattingEntity.h"
#include "MarkupTestSupport.h"
#include "QnTestHeap.h"
#include "SimpleFormatter.h"

using qntest::Break;
using qntest::FakeRenderTarget;
using qntest::Word;

namespace
{
// Checks line breaking, alignment, baselines and event handling of markup entities against numbers
// worked out by hand. A test fills a Layout with words, runs it at a width and compares the Placed
// records it returns, line by line; the fake target makes a character half the font height wide,
// with a descent of a quarter of it. The entity tests further down skip the formatter and drive
// containers, links and listeners directly, checking who points at whom after children are
// replaced, dropped or released in the middle of a notification.
struct Placed
{
    std::string text;
    int x, y, w, h;
    bool operator==(const Placed&) const = default;
};

// Google Test prints values through this, so a failed comparison shows text like ab@(0,0 20x20)
// instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Placed& p)
{
    return os << p.text << "@(" << p.x << "," << p.y << " " << p.w << "x" << p.h << ")";
}

// Lays out the entities for a rectangle `width` wide and answers every placed word by line.
class Layout
{
  public:
    // The source container lives as long as the Layout, so the same entities can be run several
    // times. The alignment goes unchanged to the formatter, which lets a test pass a value such as
    // 7.
    explicit Layout(int alignment = 0) : m_source(new FormattingEntity()), m_alignment(alignment) {}

    Layout& Add(const GraphicalEntityPtr& entity)
    {
        m_source->AddChild(entity);
        return *this;
    }

    // Formats the source into a new root and reads the result back: the root's first child is the
    // block, its children are the lines, and theirs are the words. The rectangle starts at (10,
    // 20), yet the first word is expected at (0, 0), so positions count from the rectangle's
    // corner.
    std::vector<std::vector<Placed>> Run(int width)
    {
        // Replacing the root releases the lines of an earlier run before the words are placed
        // again. The new root stays in a member so that tests can inspect or draw it after Run
        // returns.
        m_root =
            GraphicalEntityPtr(new FormattingEntity(SmartPointer<IFormatter>(new SimpleFormatter(m_alignment, 0))));
        auto* root = static_cast<FormattingEntity*>(m_root.GetPtr());
        root->GetFormatter()->Format(m_target, RECT{10, 20, 10 + width, 200}, m_source);
        std::vector<std::vector<Placed>> lines;
        // With nothing placed there is no block to read, and the caller gets an empty list.
        if (root->GetChildCount() == 0)
            return lines;
        GraphicalEntityPtr block = root->GetChild(0);
        for (unsigned l = 0; l < block->GetChildCount(); ++l)
        {
            GraphicalEntityPtr line = block->GetChild(l);
            // Tops are appended and not cleared between runs, so a test that compares them calls
            // Run once.
            lineTops.push_back(line->GetPosition().y);
            std::vector<Placed> words;
            for (unsigned i = 0; i < line->GetChildCount(); ++i)
            {
                auto* word = dynamic_cast<SimpleString*>(line->GetChild(i).GetPtr());
                POINT p = word->GetPosition();
                RECT b = word->GetBounds();
                // The bounds don't include the position, so right and bottom serve as width and
                // height. The y is measured from the same origin as the line tops, not from the
                // top of the word's own line.
                words.push_back({word->GetText(), p.x, p.y, b.right, b.bottom});
            }
            lines.push_back(words);
        }
        return lines;
    }

    GraphicalEntityPtr m_source;
    GraphicalEntityPtr m_root;
    FakeRenderTarget m_target;
    std::vector<int> lineTops;

  private:
    int m_alignment;
};

using Lines = std::vector<std::vector<Placed>>;
} // namespace

TEST(MarkupLayout, WordsOfDifferentSizesShareOneBaseline)
{
    // Heights 20 (descent 5) and 8 (descent 2): the line is 20 high, the baseline at 20 - 5.
    Layout layout;
    // The third word is 12 high with a descent of 3, so its top is 20 - 12 - (5 - 3) = 6. The
    // second comes to 20 - 8 - (5 - 2) = 9. The x values add up the widths: 0, 20, 20 + 8.
    layout.Add(Word("ab", 20)).Add(Word("cd", 8)).Add(Word("e", 12));
    Lines lines = layout.Run(100);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], (std::vector<Placed>{{"ab", 0, 0, 20, 20}, {"cd", 20, 9, 8, 8}, {"e", 28, 6, 6, 12}}));
    // Bottom minus descent is the baseline: 0 + 20 - 5, 9 + 8 - 2 and 6 + 12 - 3 all give 15.
    for (const Placed& p : lines[0])
        EXPECT_EQ(p.y + p.h - std::abs(p.h) / 4, 15) << p;
}

TEST(MarkupLayout, TheDescentIsTheLargestOfTheWholeRun)
{
    // The second line's words sit as high above its bottom as the first line's largest descent.
    Layout layout;
    // The break keeps the two sizes on separate lines, so a descent taken per line would put the
    // small word at y = 20 instead of 17.
    layout.Add(Word("aaaa", 20)).Add(Break()).Add(Word("b", 8));
    Lines lines = layout.Run(100);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(layout.lineTops, (std::vector<int>{0, 20}));
    // Line 2 is 8 high: y = 20 + 8 - 8 - (5 - 2).
    EXPECT_EQ(lines[1], (std::vector<Placed>{{"b", 0, 17, 4, 8}}));
}

TEST(MarkupLayout, WrapsAtTheWidth)
{
    // The width is inclusive: a line may fill it to the last pixel, and one pixel less moves the
    // last word down.
    struct Case
    {
        int width;
        size_t lines;
    };
    // Words of 10 and 20 and a space of 5: 35 fits exactly, 34 does not.
    for (Case c : {Case{35, 1}, Case{34, 2}, Case{1000, 1}})
    {
        Layout layout;
        layout.Add(Word("aa", 10)).Add(Word(" ", 10)).Add(Word("bbbb", 10));
        Lines lines = layout.Run(c.width);
        EXPECT_EQ(lines.size(), c.lines) << "width " << c.width;
    }
    {
        // The space that no longer fits opens the next line.
        Layout layout;
        // The first word takes all 20 units, so the space of 5 wraps. It is kept rather than
        // swallowed at the line start, which pushes the next word to x = 5.
        layout.Add(Word("aaaa", 10)).Add(Word(" ", 10)).Add(Word("bb", 10));
        Lines lines = layout.Run(20);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1], (std::vector<Placed>{{" ", 0, 0 + 10, 5, 10}, {"bb", 5, 10, 10, 10}}));
    }
}

TEST(MarkupLayout, AnOverlongWordOverflowsOnALineOfItsOwn)
{
    Layout layout;
    // The long word is 10 * 5 = 50 wide against a width of 20. It is neither split nor preceded by
    // an empty line, and the short word after it starts line two.
    layout.Add(Word("abcdefghij", 10)).Add(Word("k", 10));
    Lines lines = layout.Run(20);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (std::vector<Placed>{{"abcdefghij", 0, 0, 50, 10}}));
    EXPECT_EQ(lines[1], (std::vector<Placed>{{"k", 0, 10, 5, 10}}));
}

TEST(MarkupLayout, Alignment)
{
    // Alignment 0 is left, 1 centred and 2 right; the unknown value 7 falls back to left. Centring
    // halves the free space as an integer, so width 40 gives (40 - 20) / 2 = 10 and width 21 gives
    // 1 / 2 = 0.
    struct Case
    {
        int alignment;
        int width;
        int left;
    };
    // A line 20 wide.
    for (Case c : {Case{0, 40, 0}, Case{1, 40, 10}, Case{1, 21, 0}, Case{2, 40, 20}, Case{2, 20, 0}, Case{7, 40, 0}})
    {
        Layout layout(c.alignment);
        layout.Add(Word("ab", 10)).Add(Word("cd", 10));
        Lines lines = layout.Run(c.width);
        // Stops the test here if nothing was placed, because the next check indexes the first word
        // of the first line.
        ASSERT_GE(lines.size(), 1u);
        EXPECT_EQ(lines[0][0].x, c.left) << "alignment " << c.alignment << " width " << c.width;
    }
    // An overflowing word centred: (21 - 50) / 2, truncated toward zero.
    Layout layout(1);
    layout.Add(Word("abcdefghij", 10));
    Lines lines = layout.Run(21);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0][0].x, -14);
}

TEST(MarkupLayout, LineBreaks)
{
    {
        // Two breaks in a row leave an empty line as high as the line before.
        Layout layout;
        layout.Add(Word("a", 20)).Add(Break()).Add(Break()).Add(Word("b", 10));
        Lines lines = layout.Run(100);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_TRUE(lines[1].empty());
        // The empty line has no word to take a height from, so it repeats the 20 of the line above
        // and the third line starts at 40.
        EXPECT_EQ(layout.lineTops, (std::vector<int>{0, 20, 40}));
    }
    {
        // A break is never placed; text before the first break opens the first line.
        Layout layout;
        layout.Add(Break()).Add(Word("a", 10));
        Lines lines = layout.Run(100);
        // A leading break adds no empty line above the text, so the word still sits at y = 0.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], (std::vector<Placed>{{"a", 0, 0, 5, 10}}));
    }
}

TEST(MarkupLayout, UnmeasuredAndEmptyEntitiesAreNotPlaced)
{
    Layout layout;
    // Text given to the constructor does not mark the string for measuring, whereas Word sets it
    // through SetText, which does. The first entity therefore keeps an empty size, and the second
    // is measured but comes out 0 wide and 0 high. Neither shifts the word that follows.
    layout.Add(GraphicalEntityPtr(new SimpleString("never measured"))).Add(Word("", 10)).Add(Word("x", 10));
    Lines lines = layout.Run(100);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], (std::vector<Placed>{{"x", 0, 0, 5, 10}}));

    FakeRenderTarget target;
    SimpleString constructed("text only");
    RECT r = constructed.Measure(target);
    EXPECT_EQ(r.right, 0);
    EXPECT_EQ(r.bottom, 0);
    // Measure returned the empty bounds without asking the target for a text size at all.
    EXPECT_EQ(target.measured, 0);
}

TEST(MarkupLayout, ContainersInTheSourceGoStraightToTheOwner)
{
    Layout layout;
    GraphicalEntityPtr inner(new FormattingEntity());
    // A container is not flowed into a line with the words. It becomes a direct child of the root,
    // after the block at index 0.
    layout.Add(Word("a", 10)).Add(inner);
    layout.Run(100);
    auto* root = static_cast<FormattingEntity*>(layout.m_root.GetPtr());
    ASSERT_EQ(root->GetChildCount(), 2u);
    EXPECT_EQ(root->GetChild(1).GetPtr(), inner.GetPtr());
}

TEST(MarkupLayout, EachStringIsMeasuredOncePerChange)
{
    Layout layout;
    GraphicalEntityPtr word = Word("abc", 10);
    layout.Add(word);
    // Both runs use the same target, so its counter adds up across them. The second run, at
    // another width, reuses the size the word already has.
    layout.Run(100);
    layout.Run(50);
    EXPECT_EQ(layout.m_target.measured, 1);
    // Changing the text makes the stored size stale, so the next run measures again: four
    // characters of 5 give 20.
    static_cast<SimpleString*>(word.GetPtr())->SetText("abcd");
    Lines lines = layout.Run(100);
    EXPECT_EQ(layout.m_target.measured, 2);
    EXPECT_EQ(lines[0][0].w, 20);
}

namespace
{
// A word that counts how often it is measured.
struct CountedWord : SimpleString
{
    // Keeps a reference to the caller's counter, which must outlive the word and stay at the same
    // address.
    CountedWord(int& count) : m_count(count)
    {
        EntityFormat format;
        format.height = 10;
        SetFormat(format);
        SetText("ab");
    }
    // Counts calls to Measure, including those answered from the stored size. The target's own
    // counter rises just when a text size is really computed, so it could not show repeated passes
    // over a line.
    RECT Measure(IRenderTarget& target) override
    {
        ++m_count;
        return SimpleString::Measure(target);
    }
    int& m_count;
};
} // namespace

TEST(MarkupLayout, ALineIsAlignedOnceItIsComplete)
{
    // 300 words on one line: aligning the line again for every word would measure the first word
    // 300 times.
    std::vector<int> counts(300, 0);
    // Alignment 2 makes the formatter shift the line by its free space, which needs the finished
    // line width. The counters are declared first and already have their full size, so the
    // references held by the words stay valid until the layout is gone.
    Layout layout(2);
    for (int& count : counts)
        layout.Add(GraphicalEntityPtr(new CountedWord(count)));
    // 300 words of 10 fill the width of 3000 exactly, so the right-aligned line still starts at 0
    // and the last word at 2990.
    Lines lines = layout.Run(3000);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), counts.size());
    EXPECT_EQ(lines[0].front(), (Placed{"ab", 0, 0, 10, 10}));
    EXPECT_EQ(lines[0].back(), (Placed{"ab", 2990, 0, 10, 10}));
    // Allows one call while breaking into lines and one while aligning; a count that grows with
    // the number of words fails.
    EXPECT_LE(*std::max_element(counts.begin(), counts.end()), 2);
}

TEST(MarkupLayout, DrawingOffsetsEveryWordByTheOrigin)
{
    Layout layout(1);
    // The line is 10 + 5 = 15 wide, so centring in 40 gives 25 / 2 = 12 after truncation. The draw
    // origin is added on top of that, and the second word follows at 12 + 10 = 22.
    layout.Add(Word("ab", 10)).Add(Word("c", 10));
    layout.Run(40);
    layout.m_root->Draw(layout.m_target, POINT{100, 50});
    ASSERT_EQ(layout.m_target.drawn.size(), 2u);
    EXPECT_EQ(layout.m_target.drawn[0].text, "ab");
    EXPECT_EQ(layout.m_target.drawn[0].rect.left, 100 + 12);
    EXPECT_EQ(layout.m_target.drawn[0].rect.top, 50);
    EXPECT_EQ(layout.m_target.drawn[0].rect.right, 100 + 22);
    EXPECT_EQ(layout.m_target.drawn[0].rect.bottom, 60);
    EXPECT_EQ(layout.m_target.drawn[1].rect.left, 100 + 22);
}

TEST(MarkupEntities, ChildrenIndicesAndParents)
{
    GraphicalEntityPtr container(new FormattingEntity());
    GraphicalEntityPtr a = Word("a");
    GraphicalEntityPtr b = Word("b");
    container->AddChild(a);
    EXPECT_EQ(a->GetParent(), container.GetPtr());
    EXPECT_EQ(container->GetChildCount(), 1u);
    EXPECT_FALSE(container->GetChild(1));
    // The container has one child, so index 1 is out of range; the call reports failure and
    // changes nothing. Index 0 then succeeds.
    EXPECT_FALSE(container->ReplaceChild(b, 1));
    EXPECT_TRUE(container->ReplaceChild(b, 0));
    EXPECT_EQ(container->GetChild(0).GetPtr(), b.GetPtr());
    EXPECT_EQ(a->GetParent(), nullptr) << "a replaced child no longer points at its container";
    EXPECT_EQ(b->GetParent(), nullptr) << "replacing does not adopt";
    container->AddChild(a);
    container->RemoveAllChildren();
    EXPECT_EQ(container->GetChildCount(), 0u);
    EXPECT_EQ(a->GetParent(), nullptr);

    // Leaves have no children.
    EXPECT_FALSE(a->IsContainer());
    // Adding a child to a leaf is silently ignored, and the indexed calls answer false or an empty
    // pointer instead of failing hard.
    a->AddChild(b);
    EXPECT_EQ(a->GetChildCount(), 0u);
    EXPECT_FALSE(a->ReplaceChild(b, 0));
    EXPECT_FALSE(a->GetChild(0));
    EXPECT_EQ(a->GetDescent(), 0);
}

TEST(MarkupEntities, AChildForgetsAContainerThatGoes)
{
    GraphicalEntityPtr word = Word("a");
    GraphicalEntityPtr keeper(new FormattingEntity());
    keeper->AddChild(word);
    {
        GraphicalEntityPtr line(new FormattingEntity());
        // A word may be held by two containers at once, but it has a single parent: the one that
        // added it last.
        line->AddChild(word);
        EXPECT_EQ(word->GetParent(), line.GetPtr());
    }
    // The word is still held by the first container, yet its parent becomes null and does not fall
    // back to that one.
    EXPECT_EQ(word->GetParent(), nullptr);
    // Re-formatting drops the old lines; their words must not point at them.
    Layout layout;
    layout.Add(word);
    layout.Run(100);
    layout.Run(100);
    // The path from the root is block, then line. The word has to name the line of the second run,
    // since the first run's line went with the old root.
    EXPECT_EQ(word->GetParent(), layout.m_root->GetChild(0)->GetChild(0).GetPtr());
    layout.m_root->RemoveAllChildren();
    EXPECT_EQ(word->GetParent(), nullptr);
}

TEST(MarkupEntities, SpecialCharacters)
{
    SpecialCharacter space;
    SpecialCharacter tab(SpecialCharacter::Tab);
    SpecialCharacter lineBreak(SpecialCharacter::LineBreak);
    EXPECT_EQ(space.GetText(), " ");
    EXPECT_EQ(tab.GetText(), "\t");
    EXPECT_EQ(lineBreak.GetText(), "\n");
    EXPECT_FALSE(space.IsLineBreak());
    EXPECT_TRUE(lineBreak.IsLineBreak());
    // The text of a special character follows from its kind, so setting another one has no effect
    // and does not mark it for measuring.
    lineBreak.SetText("x");
    EXPECT_EQ(lineBreak.GetText(), "\n");
    EXPECT_FALSE(lineBreak.NeedsMeasuring());
}

namespace
{
// Writes both kinds of notification into one string, so a test can check their order as well as
// their content.
struct RecordingListener : IGraphicalEntityActionEventListener
{
    void OnMouseEvent(const GraphicalEntityMouseEvent& e) override { log += "move(" + std::to_string(e.hit) + ")"; }
    void OnAction(const GraphicalEntityAction& a) override { log += "action(" + a.target + ")"; }
    std::string log;
};
} // namespace

TEST(MarkupEntities, HyperLinkReactsToTheMouseAndComesBack)
{
    GraphicalEntityPtr root(new FormattingEntity());
    auto* link = new HyperLink();
    GraphicalEntityPtr entity(link);
    EntityFormat format;
    format.height = 10;
    format.SetColor(0, 0, 255);
    link->SetFormat(format);
    link->SetText("go");
    link->SetNavigateURL("target");
    root->AddChild(entity);
    FakeRenderTarget target;
    // The text is 10 by 10 after measuring. Together with the position set next it covers x and y
    // from 10 to 19, which puts the event point (12, 12) inside. Without a measured size there
    // would be no area to hit.
    link->Measure(target);
    link->SetPosition(10, 10);

    RecordingListener onLink;
    RecordingListener onRoot;
    link->RegisterListener(&onLink);
    root->RegisterListener(&onRoot);

    // The third value is the hit code: 1 is a move and 0 a press. The event enters at the
    // container, which passes it on to the link under the point.
    EXPECT_TRUE(root->OnMouseEvent({12, 12, 1, 0}));
    EXPECT_EQ(link->GetFormat().GetColor(), RGB(80, 120, 255));
    EXPECT_TRUE(root->OnMouseEvent({12, 12, 0, 0}));
    EXPECT_EQ(link->GetFormat().GetColor(), RGB(10, 0, 130));
    EXPECT_EQ(onLink.log, "move(1)action(target)");
    EXPECT_EQ(onRoot.log, onLink.log) << "containers hear what their links raise";

    // Leaving the link brings back its normal colour.
    EXPECT_TRUE(link->OnMouseEvent({0, 0, 1, 0}));
    EXPECT_EQ(link->GetFormat().GetColor(), RGB(0, 0, 255));
    // The hover and press colours replace the shown colour but leave the normal one stored, which
    // is what leaving the link restores.
    EXPECT_EQ(link->GetNormalColor(), RGB(0, 0, 255));
    EXPECT_EQ(onLink.log, "move(1)action(target)");

    // The area is half open: the left edge at 10 belongs to the link, while x = 20, which is 10 +
    // 10, does not.
    EXPECT_TRUE(link->HitTest(POINT{10, 10}));
    EXPECT_FALSE(link->HitTest(POINT{20, 10}));
    EXPECT_FALSE(link->HitTest(POINT{9, 10}));
}

namespace
{
// Lets the link go from inside its own notification, as a host that rebuilds its caption on a click
// does, and makes a new link at once: the heap hands it the freed link's block.
struct RebuildingListener : IGraphicalEntityActionEventListener
{
    GraphicalEntityPtr* root = nullptr;
    bool dropRoot = false; // the whole caption, or only the link by the caption's children
    GraphicalEntityPtr made;
    // Releases the old link first and only then creates the new one, so the freed block can be
    // reused. The new link's colour serves as the marker: a late write through the old pointer
    // would change it.
    void Rebuild()
    {
        if (dropRoot)
            *root = GraphicalEntityPtr();
        else
            (*root)->RemoveAllChildren();
        auto* link = new HyperLink();
        made = GraphicalEntityPtr(link);
        EntityFormat format;
        format.SetColor(1, 2, 3);
        link->SetFormat(format);
    }
    void OnMouseEvent(const GraphicalEntityMouseEvent&) override { Rebuild(); }
    void OnAction(const GraphicalEntityAction&) override { Rebuild(); }
};
} // namespace

// The host lets the link go (or the whole caption) from the link's own move and press notification:
// the link and its container touch nothing of what went, so the link made in its place keeps its own
// colour.
TEST(MarkupEntities, AListenerThatLetsTheLinkGoLeavesWhatItMadeNext)
{
    struct Case
    {
        const char* name;
        int kind; // 1 a move over the link, 0 a press
        bool dropRoot;
    };
    const Case cases[] = {{"move, link dropped", 1, false},
                          {"press, link dropped", 0, false},
                          {"move, caption dropped", 1, true},
                          {"press, caption dropped", 0, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GraphicalEntityPtr root(new FormattingEntity());
        auto* link = new HyperLink();
        {
            // The inner scope ends this pointer's hold on the link, leaving the container as the
            // owner. Otherwise the listener's removal would not destroy the link, and the case
            // would not be exercised.
            GraphicalEntityPtr entity(link);
            EntityFormat format;
            format.height = 10;
            link->SetFormat(format);
            link->SetText("go");
            // Neither state colour equals the marker RGB(1, 2, 3), so a colour change applied
            // after the notification would show.
            link->SetStateColors(RGB(80, 120, 255), RGB(10, 0, 130));
            root->AddChild(entity);
        }
        FakeRenderTarget target;
        link->Measure(target);
        link->SetPosition(10, 10);
        RebuildingListener host;
        host.root = &root;
        host.dropRoot = c.dropRoot;
        link->RegisterListener(&host);
        // A raw pointer holds no reference. With dropRoot set, the listener clears the test's own
        // root while this call is still running.
        IGraphicalEntity* caption = root.GetPtr();
        caption->OnMouseEvent({12, 12, c.kind, 0});
        // Proves that the listener ran; without it the colour check would have no link to look at.
        // The old link pointer must not be used from here on.
        ASSERT_TRUE(host.made);
        EXPECT_EQ(static_cast<HyperLink*>(host.made.GetPtr())->GetFormat().GetColor(), RGB(1, 2, 3))
            << "the link that went was written after its listener let it go";
        EXPECT_TRUE(qntest::ValidateProcessHeaps());
    }
}
