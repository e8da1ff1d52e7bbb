// Listener of the markup entities: told of mouse events over an entity and of actions (a clicked
// hyperlink) under the entity's list lock, first on the entity itself, then on each container up
// the parent chain.
#pragma once
#include <windows.h>

#include <string>

#include "QNGUIExport.h"

// A mouse event handed to an entity, and the record its listeners receive.
struct GraphicalEntityMouseEvent
{
    int x = 0;
    int y = 0;
    int kind = 0; // 0 button down, anything else a move
    int hit = 0;  // 1 in the records sent to listeners: the entity was hit
};

// An action raised by an entity: kind 1 is a hyperlink click with its navigation target.
struct GraphicalEntityAction
{
    int kind = 0;
    std::string target;
};

class QNGUI_API IGraphicalEntityActionEventListener
{
  public:
    virtual ~IGraphicalEntityActionEventListener() = default;
    virtual void OnMouseEvent(const GraphicalEntityMouseEvent& event) = 0;
    virtual void OnAction(const GraphicalEntityAction& action) = 0;
};
