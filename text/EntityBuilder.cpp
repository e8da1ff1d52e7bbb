/*
 * Turns caption markup into a flat list of graphical entities under one formatting root. The text
 * is escaped and loaded into a reader that is created on first use and kept; the first node sets
 * base format and alignment, and its descendants are walked depth first. Text becomes words and
 * blanks, while the language mapper decides whether an element yields an entity or just changes
 * the format for what it encloses.
 */
#include <windows.h>

#include "EntityBuilder.h"

#include <new>

#include "BlankCharacter.h"
#include "DefaultException.h"
#include "FormattingEntity.h"
#include "SimpleFormatter.h"
#include "SimpleString.h"

using common::general::io::XMLNode;
using common::general::io::XMLReader;

EntityBuilder::EntityBuilder(const SmartPointer<ILanguageMapper>& mapper, char charset) : m_state(new State())
{
    if (!mapper)
        throw DefaultException("EntityBuilder::EntityBuilder(): ILanguageMapper not instantiated.\n");
    m_state->mapper = mapper;
    // The cast keeps character sets above 127 intact where char is signed: -52 becomes 204.
    m_state->baseFormat.charSet = BYTE(charset);
}

EntityBuilder::~EntityBuilder() = default;

EntityFormat EntityBuilder::GetBaseFormat() const
{
    return m_state->baseFormat;
}

void EntityBuilder::ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // An empty search text matches at every position, so the loop would never end.
    if (from.empty())
        return;
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos)
    {
        text.replace(at, from.size(), to);
        // Steps past the inserted text. "&amp;" itself contains "&", so searching from the same
        // place would replace it again without end.
        at += to.size();
    }
}

GraphicalEntityPtr EntityBuilder::generateEntities(const std::string& text)
{
    State& state = *m_state;
    if (!state.reader)
        state.reader = SmartPointer<XMLReader>(new (std::nothrow) XMLReader());
    // A null result means the reader could not be allocated; markup without a first node gives a
    // root with no children instead.
    if (!state.reader)
        return GraphicalEntityPtr();

    // Markup has no character references: an "&" always means itself.
    std::string escaped = text;
    ReplaceAll(escaped, "&", "&amp;");
    try
    {
        state.reader->Load(escaped);
    }
    catch (const DefaultException& e)
    {
        // Puts this method's name ahead of the reader's message, so the text reads from the outer
        // call inwards.
        throw DefaultException("EntityBuilder::generateEntities()\n" + e.GetMessage());
    }

    GraphicalEntityPtr root(new FormattingEntity(SmartPointer<IFormatter>(new SimpleFormatter())));
    XMLNode first;
    if (!state.reader->GetFirstChild(XMLNode(), first))
        return root;

    // Works on the stored base format, not a copy, so what the first node sets is what
    // GetBaseFormat reports and what the next call starts from.
    state.mapper->ApplyFormatting(first, state.baseFormat);
    int horizontal = 0;
    int vertical = 0;
    state.mapper->GetAlignment(first, horizontal, vertical);
    if (SmartPointer<IFormatter> formatter = static_cast<FormattingEntity*>(root.GetPtr())->GetFormatter())
    {
        formatter->SetHorizontalAlignment(horizontal);
        formatter->SetVerticalAlignment(vertical);
    }
    BuildChildren(root, first, state.baseFormat);
    return root;
}

GraphicalEntityPtr EntityBuilder::MakeWord(const std::string& text, const EntityFormat& format)
{
    auto* word = new SimpleString(text, format);
    // The pointer owns the word before the clean-up calls, so an exception there does not leak it.
    GraphicalEntityPtr entity(word);
    word->RemoveNewlines();
    word->RemoveTabs();
    return entity;
}

// Adds everything below node to the same parent, whatever the nesting. The format comes by value,
// so a change made for one child reaches its descendants but not its siblings.
void EntityBuilder::BuildChildren(const GraphicalEntityPtr& parent, const XMLNode& node, EntityFormat format)
{
    State& state = *m_state;
    if (!parent || !state.reader || !node.HasChildNodes())
        return;

    SmartPointer<XMLNode> child(new XMLNode());
    bool more = state.reader->GetFirstChild(node, *child);
    for (; more; more = state.reader->GetNextSibling(child, child))
    {
        EntityFormat own = format;
        if (child->GetName() == "#text")
        {
            const std::string text = child->GetValue();
            if (text.find(' ') == std::string::npos)
            {
                auto* word = new SimpleString(text, own);
                GraphicalEntityPtr entity(word);
                // Line breaks become blanks here before RemoveNewlines runs, unlike in MakeWord,
                // so a break between two words still separates them.
                word->ReplaceAll("\n", " ");
                word->RemoveTabs();
                word->RemoveNewlines();
                parent->AddChild(entity);
            }
            else
            {
                size_t start = 0;
                size_t space;
                // Each space becomes an entity of its own: "a b" gives word, blank, word. Two
                // spaces in a row, or a leading one, put an empty word before the blank; a
                // trailing space adds no word after it.
                while ((space = text.find(' ', start)) != std::string::npos)
                {
                    parent->AddChild(MakeWord(text.substr(start, space - start), own));
                    auto* blank = new SpecialCharacter(SpecialCharacter::Space);
                    GraphicalEntityPtr entity(blank);
                    blank->SetFormat(own);
                    parent->AddChild(entity);
                    start = space + 1;
                }
                if (start < text.size())
                    parent->AddChild(MakeWord(text.substr(start), own));
            }
        }
        else
        {
            GraphicalEntityPtr entity = state.mapper->CreateEntity(*child);
            if (entity)
            {
                state.mapper->ApplyElement(entity, *child, own);
                parent->AddChild(entity);
            }
            else
            {
                // No entity for this element: it acts only through the format handed to its
                // children below.
                state.mapper->ApplyFormatting(*child, own);
            }
        }
        BuildChildren(parent, *child, own);
    }
}
