#include <windows.h>

#include "HyperLink.h"

HyperLink::HyperLink() : m_link(new Link()) {}

HyperLink::HyperLink(const HyperLink& other) : SimpleString(other), m_link(other.m_link) {}

void HyperLink::SetFormat(const EntityFormat& format)
{
    SimpleString::SetFormat(format);
    m_link->normal = format.GetColor();
}

bool HyperLink::OnMouseEvent(const GraphicalEntityMouseEvent& event)
{
    const bool hit = HitTest(POINT{event.x, event.y});
    EntityFormat format = GetFormat();
    const COLORREF color = !hit ? m_link->normal : event.kind != 0 ? m_link->mouseOver : m_link->mouseDown;
    format.SetColor(GetRValue(color), GetGValue(color), GetBValue(color));
    // The state colour is only shown: the normal colour stays, so the link can return to it. It is
    // shown before the listeners hear of the event, which may release the link: nothing of it is
    // touched after them.
    SimpleString::SetFormat(format);
    if (!hit)
        return true;
    if (event.kind != 0)
    {
        GraphicalEntityMouseEvent record = event;
        record.hit = 1;
        NotifyMouseEvent(record);
    }
    else
    {
        GraphicalEntityAction action;
        action.kind = 1;
        action.target = m_link->target;
        NotifyAction(action);
    }
    return true;
}

void HyperLink::SetNavigateURL(const std::string& url)
{
    m_link->target = url;
}

std::string HyperLink::GetNavigateURL() const
{
    return m_link->target;
}

void HyperLink::SetStateColors(COLORREF mouseOver, COLORREF mouseDown)
{
    m_link->mouseOver = mouseOver;
    m_link->mouseDown = mouseDown;
}

COLORREF HyperLink::GetNormalColor() const
{
    return m_link->normal;
}

COLORREF HyperLink::GetMouseOverColor() const
{
    return m_link->mouseOver;
}

COLORREF HyperLink::GetMouseDownColor() const
{
    return m_link->mouseDown;
}
