// A node of a laid-out markup caption: a container of entities or a piece of text. Entities are
// shared through SmartPointer; containers hold their children, children point back at the last
// container that added them without owning it (and forget it when that container lets them go).
// Every entity can hold action listeners, called under the list lock (mouse events, hyperlink
// clicks) and then passed on up the parent chain. GUI thread only.
#pragma once
#include <windows.h>

#include "IGraphicalEntityActionEventListener.h"
#include "IRenderTarget.h"
#include "ListenerAccu.h"
#include "QNGUIExport.h"
#include "SmartPointer.h"

class IGraphicalEntity;
using GraphicalEntityPtr = SmartPointer<IGraphicalEntity>;

class QNGUI_API IGraphicalEntity : public CListenerAccu<IGraphicalEntityActionEventListener>
{
  public:
    ~IGraphicalEntity() override = default;

    // Drawing and geometry
    virtual void Draw(IRenderTarget& target, const POINT& offset) = 0;
    virtual RECT Measure(IRenderTarget& target) = 0;
    virtual RECT GetBounds() = 0;
    virtual bool HitTest(const POINT& point) = 0;
    virtual bool OnMouseEvent(const GraphicalEntityMouseEvent& event) = 0;
    virtual void SetPosition(const POINT& position) = 0;
    virtual void SetPosition(const int& x, const int& y) = 0;
    virtual POINT GetPosition() = 0;
    virtual int GetDescent() { return 0; }
    virtual bool IsContainer() { return false; }
    virtual bool IsLineBreak() { return false; }

    // Children (a piece of text has none and ignores these)
    virtual void AddChild(const GraphicalEntityPtr& child) { (void)child; }
    virtual bool ReplaceChild(const GraphicalEntityPtr& child, unsigned index)
    {
        (void)child;
        (void)index;
        return false;
    }
    virtual void RemoveAllChildren() {}
    virtual GraphicalEntityPtr GetChild(unsigned index)
    {
        (void)index;
        return GraphicalEntityPtr();
    }
    virtual unsigned GetChildCount() { return 0; }
    virtual IGraphicalEntity* GetParent() = 0;
    virtual void SetParent(IGraphicalEntity* parent) = 0;

    // Notifications: this entity's listeners under the list lock, then the parent's.
    virtual void NotifyAction(const GraphicalEntityAction& action);
    virtual void NotifyMouseEvent(const GraphicalEntityMouseEvent& event);
};
