/*
 * Keeps an ordered list of child entities and hands drawing, measuring, hit tests and mouse events
 * on to them. The list, formatter, parent, position and size sit in one state that copies share,
 * so a change through one copy shows in the others. Parent and owner links are plain pointers to
 * one particular object, so they are cleared only by the object they name. Sizes come from the
 * last measuring call, which has to run before the bounds mean anything.
 */
#include <windows.h>

#include "FormattingEntity.h"

#include <algorithm>

#include "SimpleFormatter.h"

FormattingEntity::FormattingEntity() : FormattingEntity(SmartPointer<IFormatter>(new SimpleFormatter())) {}

// A null formatter is accepted and leaves the entity without one.
FormattingEntity::FormattingEntity(const SmartPointer<IFormatter>& formatter) : m_state(new State())
{
    m_state->formatter = formatter;
    if (m_state->formatter)
        m_state->formatter->SetOwner(this);
}

// The children's parent and the formatter's owner still name the object they named before, not the
// new copy.
FormattingEntity::FormattingEntity(const FormattingEntity& other) : IGraphicalEntity(other), m_state(other.m_state) {}

FormattingEntity::~FormattingEntity()
{
    // Children and formatter may outlive this object (shared state, other holders): none of them
    // may keep pointing at it.
    for (const GraphicalEntityPtr& child : m_state->children)
        ReleaseChild(child);
    if (m_state->formatter && m_state->formatter->GetOwner() == this)
        m_state->formatter->SetOwner(nullptr);
}

// The parent test spares a child that another container, or another copy of this one, has since
// added.
void FormattingEntity::ReleaseChild(const GraphicalEntityPtr& child)
{
    if (child && child->GetParent() == this)
        child->SetParent(nullptr);
}

void FormattingEntity::Draw(IRenderTarget& target, const POINT& offset)
{
    for (const GraphicalEntityPtr& child : m_state->children)
        if (child)
            child->Draw(target, offset);
}

// Children count as one row: widths add up and the tallest sets the height, so 30x16 and 5x20 give
// 35x20. Their positions play no part.
RECT FormattingEntity::Measure(IRenderTarget& target)
{
    int width = 0;
    int height = 0;
    for (const GraphicalEntityPtr& child : m_state->children)
    {
        if (!child)
            continue;
        RECT r = child->Measure(target);
        width += r.right - r.left;
        height = std::max(height, int(r.bottom - r.top));
    }
    m_state->width = width;
    m_state->height = height;
    return RECT{0, 0, width, height};
}

// Stays 0 by 0 until the first Measure, and leaves out the position.
RECT FormattingEntity::GetBounds()
{
    return RECT{0, 0, m_state->width, m_state->height};
}

bool FormattingEntity::HitTest(const POINT& point)
{
    bool hit = false;
    for (const GraphicalEntityPtr& child : m_state->children)
        if (child && child->HitTest(point))
            hit = true;
    return hit;
}

bool FormattingEntity::OnMouseEvent(const GraphicalEntityMouseEvent& event)
{
    // Every child sees the event: hyperlinks that are left must return to their normal colour. A
    // child's listeners may release this entity or change its children: the walk holds the state and
    // reads its list afresh at every step.
    const SmartPointer<State> state = m_state;
    bool handled = false;
    for (size_t i = 0; i < state->children.size(); ++i)
    {
        IGraphicalEntity* child = state->children[i].GetPtr();
        if (child && child->OnMouseEvent(event))
            handled = true;
    }
    return handled;
}

// The position is only stored; Draw passes its offset on without it.
void FormattingEntity::SetPosition(const POINT& position)
{
    m_state->x = position.x;
    m_state->y = position.y;
}

void FormattingEntity::SetPosition(const int& x, const int& y)
{
    m_state->x = x;
    m_state->y = y;
}

POINT FormattingEntity::GetPosition()
{
    return POINT{m_state->x, m_state->y};
}

// A null child is stored too and takes up an index, which is why the walks test each pointer.
void FormattingEntity::AddChild(const GraphicalEntityPtr& child)
{
    m_state->children.push_back(child);
    if (child)
        child->SetParent(this);
}

bool FormattingEntity::ReplaceChild(const GraphicalEntityPtr& child, unsigned index)
{
    if (index >= m_state->children.size())
        return false;
    // This reference keeps the old child alive until its parent link has been cleared.
    GraphicalEntityPtr previous = m_state->children[index];
    m_state->children[index] = child;
    if (previous.GetPtr() != child.GetPtr())
        ReleaseChild(previous);
    return true;
}

void FormattingEntity::RemoveAllChildren()
{
    std::vector<GraphicalEntityPtr> removed;
    // The shared list is already empty when the children are released.
    removed.swap(m_state->children);
    for (const GraphicalEntityPtr& child : removed)
        ReleaseChild(child);
}

GraphicalEntityPtr FormattingEntity::GetChild(unsigned index)
{
    if (index >= m_state->children.size())
        return GraphicalEntityPtr();
    return m_state->children[index];
}

unsigned FormattingEntity::GetChildCount()
{
    return unsigned(m_state->children.size());
}

IGraphicalEntity* FormattingEntity::GetParent()
{
    return m_state->parent;
}

void FormattingEntity::SetParent(IGraphicalEntity* parent)
{
    m_state->parent = parent;
}

SmartPointer<IFormatter> FormattingEntity::GetFormatter() const
{
    return m_state->formatter;
}
