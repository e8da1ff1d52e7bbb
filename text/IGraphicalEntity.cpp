/*
 * Sends an action or mouse event to an entity's own listeners, then up through its parents, each
 * doing the same.
 */
#include <windows.h>

#include "IGraphicalEntity.h"

void IGraphicalEntity::NotifyAction(const GraphicalEntityAction& action)
{
    const bool alive = WalkListenersLocked([&](IGraphicalEntityActionEventListener* listener) {
        listener->OnAction(action);
        return true;
    });
    // A listener may have destroyed this entity: then its parent is out of reach.
    if (!alive)
        return;
    // The parent is read after the listeners ran, so a changed parent counts; a null one ends the
    // climb.
    if (IGraphicalEntity* parent = GetParent())
        parent->NotifyAction(action);
}

void IGraphicalEntity::NotifyMouseEvent(const GraphicalEntityMouseEvent& event)
{
    const bool alive = WalkListenersLocked([&](IGraphicalEntityActionEventListener* listener) {
        listener->OnMouseEvent(event);
        return true;
    });
    if (!alive)
        return;
    if (IGraphicalEntity* parent = GetParent())
        parent->NotifyMouseEvent(event);
}
