/*
 * Holds a word's text, format, position and size in one state object, and measures it lazily.
 * Changing the text or format only marks the state; the next Measure asks the target for the new
 * size and keeps it. Drawing, bounds and hit tests read the kept size, so after a change they work
 * with the old one until Measure has run.
 */
#include <windows.h>

#include "SimpleString.h"

SimpleString::SimpleString() : m_state(new State()) {}

SimpleString::SimpleString(const std::string& text) : m_state(new State())
{
    m_state->text = text;
}

SimpleString::SimpleString(const std::string& text, const EntityFormat& format) : m_state(new State())
{
    m_state->text = text;
    m_state->format = format;
}

// Position and parent lie in the shared state too, so moving or reparenting one copy does so for
// the other.
SimpleString::SimpleString(const SimpleString& other) : IGraphicalEntity(other), m_state(other.m_state) {}

SimpleString::~SimpleString() = default;

void SimpleString::Draw(IRenderTarget& target, const POINT& offset)
{
    State& s = *m_state;
    // With offset (100, 50), position (10, 5) and size 30 by 12 the rectangle is 110, 55, 140, 67.
    RECT rect = {offset.x + s.x, offset.y + s.y, offset.x + s.x + s.width, offset.y + s.y + s.height};
    target.DrawText(s.text, s.format, rect, s.descent, 0);
}

RECT SimpleString::Measure(IRenderTarget& target)
{
    State& s = *m_state;
    if (s.needsMeasuring)
    {
        RECT rect = {0, 0, 0, 0};
        // DT_CALCRECT asks for the extent without drawing, so the empty rectangle does not matter.
        SIZE size = target.DrawText(s.text, s.format, rect, s.descent, DT_CALCRECT);
        s.width = size.cx;
        s.height = size.cy;
        s.needsMeasuring = false;
    }
    return RECT{0, 0, s.width, s.height};
}

RECT SimpleString::GetBounds()
{
    return RECT{0, 0, m_state->width, m_state->height};
}

bool SimpleString::HitTest(const POINT& point)
{
    const State& s = *m_state;
    // Right and bottom edges are exclusive: at x 10 and width 30, the columns 10 to 39 hit and 40
    // belongs to the neighbour. A size of 0 hits nothing.
    return s.x <= point.x && point.x < s.x + s.width && s.y <= point.y && point.y < s.y + s.height;
}

bool SimpleString::OnMouseEvent(const GraphicalEntityMouseEvent& event)
{
    return HitTest(POINT{event.x, event.y});
}

void SimpleString::SetPosition(const POINT& position)
{
    m_state->x = position.x;
    m_state->y = position.y;
}

void SimpleString::SetPosition(const int& x, const int& y)
{
    m_state->x = x;
    m_state->y = y;
}

POINT SimpleString::GetPosition()
{
    return POINT{m_state->x, m_state->y};
}

int SimpleString::GetDescent()
{
    return m_state->descent;
}

IGraphicalEntity* SimpleString::GetParent()
{
    return m_state->parent;
}

void SimpleString::SetParent(IGraphicalEntity* parent)
{
    m_state->parent = parent;
}

void SimpleString::SetFormat(const EntityFormat& format)
{
    m_state->format = format;
    m_state->needsMeasuring = true;
}

EntityFormat SimpleString::GetFormat() const
{
    return m_state->format;
}

void SimpleString::SetText(const std::string& text)
{
    m_state->text = text;
    m_state->needsMeasuring = true;
}

void SimpleString::InitText(const std::string& text)
{
    m_state->text = text;
}

std::string SimpleString::GetText() const
{
    return m_state->text;
}

bool SimpleString::NeedsMeasuring() const
{
    return m_state->needsMeasuring;
}

void SimpleString::ReplaceAll(const std::string& from, const std::string& to)
{
    // Marked before the check below, so even a call that replaces nothing makes the next Measure
    // ask the target again.
    m_state->needsMeasuring = true;
    // An empty search text would match at every position and the loop would not end.
    if (from.empty())
        return;
    std::string& text = m_state->text;
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos)
    {
        text.replace(at, from.size(), to);
        // Resuming behind the inserted text keeps the loop finite when `to` contains `from`: "a"
        // to "aa" in "ba" matches at 1, resumes at 3 and stops.
        at += to.size();
    }
}

void SimpleString::RemoveTabs()
{
    ReplaceAll("\t", "");
}

void SimpleString::RemoveNewlines()
{
    ReplaceAll("\n", "");
}
