/*
 * Composes the registered drawers into one picture and sends mouse actions to the drawer under the
 * point. Drawers report through the On... methods, which update their entry or pass the event to
 * the manager's listeners; the host enters through UpdateMemoryRC and InjectMouseAction. Both of
 * these first ask the listeners about activation, then walk a copy of the entry list. A callback
 * may unregister a drawer or destroy the manager, so the walks hold the shared list in a local
 * pointer and look at managerGone and at the entry's drawer before they go on.
 */
#include <windows.h>

#include "QNMemoryRCDrawingManager.h"

#include "IQNMemoryRCDrawer.h"
#include "IQNMemoryRCDrawerControl.h"
#include "QNControlRC.h"
#include "QNMemoryRCDrawerListenerAccu.h"

using memorydrawing::MouseActionArgs;

namespace
{
// Right and bottom are exclusive: position (10,20) and size 30 x 40 give (10,20,40,60).
CQNRect<int> ControlRect(IQNMemoryRCDrawerControl* control)
{
    const CQNPoint<int> at = control->GetDrawerPosition();
    const CQNSize<int> size = control->GetDrawerSize();
    return CQNRect<int>(at.x, at.y, at.x + size.cx, at.y + size.cy);
}
} // namespace

CQNMemoryRCDrawingManager::CQNMemoryRCDrawingManager(bool reverseOrder) : m_spList(new SDrawerList())
{
    m_spList->reverseOrder = reverseOrder;
}

CQNMemoryRCDrawingManager::~CQNMemoryRCDrawingManager()
{
    DrawerListPtr list = m_spList;
    list->managerGone = true;
    // A registered drawer with an accu must still be alive here, because the accu is called. The
    // copies made by WalkingOrder share these entries, so a walk in progress then finds a null
    // drawer and calls nothing.
    for (const SmartPointer<SEntry>& entry : list->entries)
    {
        if (entry->drawer && entry->accu)
            entry->accu->unregisterListener(this);
        entry->drawer = nullptr;
    }
    list->entries.clear();
    list->hover = list->captured = nullptr;
}

// The copy shares the SEntry objects with the list: an entry erased meanwhile stays valid with a
// null drawer, and one added meanwhile is not visited. With A, B, C registered, the reverse order
// is C, B, A, so A is composed last and wins the hit test.
std::vector<SmartPointer<CQNMemoryRCDrawingManager::SEntry>> CQNMemoryRCDrawingManager::WalkingOrder() const
{
    std::vector<SmartPointer<SEntry>> order = m_spList->entries;
    if (m_spList->reverseOrder)
        std::vector<SmartPointer<SEntry>>(order.rbegin(), order.rend()).swap(order);
    return order;
}

SmartPointer<CQNMemoryRCDrawingManager::SEntry> CQNMemoryRCDrawingManager::FindEntry(IQNMemoryRCDrawer* drawer) const
{
    if (drawer)
        for (const SmartPointer<SEntry>& entry : m_spList->entries)
            if (entry->drawer == drawer)
                return entry;
    return SmartPointer<SEntry>();
}

bool CQNMemoryRCDrawingManager::IsRegistered(IQNMemoryRCDrawer* drawer) const
{
    return !FindEntry(drawer).IsNull();
}

// A drawer that is no control may be registered, but hit testing and composition skip it. Null
// gives null, so emptied entries are skipped by the same test.
IQNMemoryRCDrawerControl* CQNMemoryRCDrawingManager::AsControl(IQNMemoryRCDrawer* drawer)
{
    return drawer ? dynamic_cast<IQNMemoryRCDrawerControl*>(drawer) : nullptr;
}

// The return value says whether the caller may go on; the listeners' answer is in `activated`.
// After false no member may be touched, so `activated` has to live outside the manager, as a local
// of the caller does.
CQNGoesOn CQNMemoryRCDrawingManager::AskActivation(memorydrawing::MemoryDrawingActivationDetails& details,
                                                   bool& activated)
{
    CQN_Sender sender(static_cast<IQNMemoryRCDrawingManager*>(this), 0);
    return NotifyRCDrawingActivation(&sender, details, activated);
}

bool CQNMemoryRCDrawingManager::OnRCDrawingActivation(IQNMemoryRCDrawer* /*drawer*/,
                                                      memorydrawing::MemoryDrawingActivationDetails& details)
{
    bool activated = false;
    return AskActivation(details, activated) && activated;
}

// Only remembers the place and repaints nothing; the next OnInvalidated takes it as the old
// rectangle.
void CQNMemoryRCDrawingManager::OnRectChanged(IQNMemoryRCDrawer* drawer, const CQNRect<int>& rect)
{
    SmartPointer<SEntry> entry = FindEntry(drawer);
    if (entry)
        entry->rect = rect;
}

void CQNMemoryRCDrawingManager::OnInvalidated(IQNMemoryRCDrawer* drawer, const CQNRect<int>& rect)
{
    if (!drawer)
        return;
    DrawerListPtr list = m_spList;
    // The drawing runs the control's host callbacks, which may delete the control: its entry tells.
    const SmartPointer<SEntry> entry = FindEntry(drawer);
    drawer->DrawToMemoryRC(nullptr);
    // The order of the tests matters: the cast in AsControl reads the drawer, so its entry is
    // checked first.
    if (list->managerGone || (entry && entry->drawer != drawer) || !AsControl(drawer))
        return;
    // Both the old and the new place need repainting.
    CRect both;
    if (entry)
    {
        // A move from (10,10,50,30) to (40,10,80,30) invalidates (10,10,80,30). While the
        // remembered rectangle is still empty, UnionRect yields the new one alone.
        const CRect before = entry->rect;
        const CRect now = rect;
        both.UnionRect(&before, &now);
        entry->rect = rect;
    }
    CQN_Sender sender(static_cast<IQNMemoryRCDrawingManager*>(this), 0);
    static_cast<void>(NotifyInvalidated(&sender, CQNRect<int>(both.left, both.top, both.right, both.bottom)));
}

// Invalidates the control's current rectangle, but neither redraws its buffer nor changes the
// remembered rectangle.
void CQNMemoryRCDrawingManager::OnRepaint(IQNMemoryRCDrawer* drawer, bool /*shown*/)
{
    IQNMemoryRCDrawerControl* control = AsControl(drawer);
    if (!control)
        return;
    CQN_Sender sender(static_cast<IQNMemoryRCDrawingManager*>(this), 0);
    static_cast<void>(NotifyInvalidated(&sender, ControlRect(control)));
}

void CQNMemoryRCDrawingManager::OnUnregister(IQNMemoryRCDrawer* drawer)
{
    UnregisterDrawer(drawer);
}

void CQNMemoryRCDrawingManager::OnPaintToDeviceContext(IQNMemoryRCDrawer* /*drawer*/, CDC* dc, const CQNRect<int>& rect)
{
    CQN_Sender sender(static_cast<IQNMemoryRCDrawingManager*>(this), 0);
    static_cast<void>(NotifyPaintToDeviceContext(&sender, dc, rect));
}

// A button down that arrives this way does not set the captured drawer; only InjectMouseAction
// allows that.
void CQNMemoryRCDrawingManager::OnMouseAction(IQNMemoryRCDrawer* /*drawer*/, MouseActionArgs& args)
{
    RouteMouseAction(args, false);
}

bool CQNMemoryRCDrawingManager::RegisterDrawer(IQNMemoryRCDrawer* drawer)
{
    if (!drawer || IsRegistered(drawer))
        return false;
    CQNMemoryRCDrawerListenerAccu* accu = dynamic_cast<CQNMemoryRCDrawerListenerAccu*>(drawer);
    m_spList->entries.push_back(SmartPointer<SEntry>(new SEntry{drawer, accu, CQNRect<int>()}));
    // The entry stays in the list although false is returned: such a drawer is composed and
    // hit-tested if it is a control, but the manager hears none of its reports.
    if (!accu)
        return false;
    accu->registerListener(static_cast<IQNMemoryRCDrawerListener*>(this), 0);
    return true;
}

bool CQNMemoryRCDrawingManager::UnregisterDrawer(IQNMemoryRCDrawer* drawer)
{
    // Keeps the entry alive past the erase below, since its accu and drawer are still used.
    SmartPointer<SEntry> entry = FindEntry(drawer);
    if (!entry)
        return false;
    std::vector<SmartPointer<SEntry>>& entries = m_spList->entries;
    for (auto it = entries.begin(); it != entries.end(); ++it)
    {
        if (*it == entry)
        {
            entries.erase(it);
            break;
        }
    }
    // A drawer that left must not reach the manager any more: it may outlive it.
    if (entry->accu)
        entry->accu->unregisterListener(static_cast<IQNMemoryRCDrawerListener*>(this));
    // Tells walks running on a copy of the list that this drawer is gone. Hover and capture are
    // plain pointers and must be cleared as well, or a later mouse action would call a drawer that
    // may be deleted.
    entry->drawer = nullptr;
    if (m_spList->hover == drawer)
        m_spList->hover = nullptr;
    if (m_spList->captured == drawer)
        m_spList->captured = nullptr;
    return true;
}

CQNRect<int> CQNMemoryRCDrawingManager::GetInvalidRect()
{
    return CQNRect<int>();
}

IQNMemoryRCDrawer* CQNMemoryRCDrawingManager::GetDrawerAtPoint(const CQNPoint<int>& point)
{
    IQNMemoryRCDrawer* hit = nullptr;
    static_cast<void>(DrawerAtPoint(point, hit)); // the host's own call
    return hit;
}

CQNGoesOn CQNMemoryRCDrawingManager::DrawerAtPoint(const CQNPoint<int>& point, IQNMemoryRCDrawer*& hit)
{
    hit = nullptr;
    DrawerListPtr list = m_spList;
    memorydrawing::MemoryDrawingActivationDetails details;
    bool activated = false;
    if (!AskActivation(details, activated))
        return false;
    // The walk does not stop at the first hit: the drawer walked last lies on top.
    for (const SmartPointer<SEntry>& entry : WalkingOrder())
    {
        IQNMemoryRCDrawer* drawer = entry->drawer;
        IQNMemoryRCDrawerControl* control = AsControl(drawer);
        // Visibility 0 means shown. Disabled controls are passed over here but still composed by
        // UpdateMemoryRC, so a click on one reaches an enabled control beneath it.
        if (!control || control->GetDrawerVisibility() != 0 || control->GetDrawerIsEnabled() == 0)
            continue;
        const bool isHit = drawer->IsHitByMouse(point);
        if (list->managerGone)
        {
            hit = nullptr;
            return false;
        }
        // The hit test may itself have unregistered the drawer, which then cannot be the target.
        if (isHit && entry->drawer)
            hit = drawer;
    }
    return true;
}

IQNMemoryRCDrawer* CQNMemoryRCDrawingManager::InjectMouseAction(MouseActionArgs& args)
{
    return RouteMouseAction(args, true);
}

IQNMemoryRCDrawer* CQNMemoryRCDrawingManager::RouteMouseAction(MouseActionArgs& args, bool allowCapture)
{
    // The list outlives the manager: a drawer may close the dialog from inside DoMouseAction.
    DrawerListPtr list = m_spList;
    IQNMemoryRCDrawer* target = nullptr;
    if (!DrawerAtPoint(CQNPoint<int>(args.ptComposite.x, args.ptComposite.y), target))
        return nullptr;
    // A press on a drawer captures it, and a press where no drawer is hit clears the capture. The
    // captured drawer gets the release only when no drawer lies under the point.
    if (allowCapture && args.nAction == memorydrawing::MouseActionButtonDown)
        list->captured = target;

    if (target)
        target->DoMouseAction(args, true);
    else if (args.nAction == memorydrawing::MouseActionButtonUp && list->captured)
    {
        IQNMemoryRCDrawer* captured = list->captured;
        list->captured = nullptr;
        captured->DoMouseAction(args, true);
    }
    if (list->managerGone)
        return target;
    // A drawer that left during its own action is no longer hovered or captured.
    if (target && !IsRegistered(target))
        target = nullptr;

    // On a move from A to B, B has already had the move, A now gets the leave, and B becomes hover
    // at the end. Button actions leave hover as it is.
    if (list->hover && list->hover != target)
    {
        if (args.nAction == memorydrawing::MouseActionMove)
        {
            // The drawer under the point got the move first; the one left behind now gets a leave.
            args.nAction = memorydrawing::MouseActionLeave;
            // Hover is emptied before the call, so a mouse action routed from inside it does not
            // send the leave twice. The caller's args still say leave after the return.
            IQNMemoryRCDrawer* left = list->hover;
            list->hover = nullptr;
            left->DoMouseAction(args, true);
            if (list->managerGone)
                return target;
            if (target && !IsRegistered(target))
                target = nullptr;
        }
        else if (args.nAction == memorydrawing::MouseActionLeave)
        {
            list->hover = target;
            return target;
        }
        else
            return target;
    }
    if (args.nAction == memorydrawing::MouseActionMove || args.nAction == memorydrawing::MouseActionLeave)
        list->hover = target;
    return target;
}

IQNMemoryRCDrawer* CQNMemoryRCDrawingManager::GetMouseInteractingDrawer()
{
    return m_spList->hover;
}

// True means the walk reached its end, even if no control met rect; false means it was cut short
// and the composite may be only partly updated.
bool CQNMemoryRCDrawingManager::UpdateMemoryRC(IQNMemoryRC* composite, const CRect& rect,
                                               IQNMemoryRC::EBltMode /*mode*/)
{
    DrawerListPtr list = m_spList;
    if (composite)
        composite->GetDC();
    memorydrawing::MemoryDrawingActivationDetails details;
    bool activated = false;
    // A listener that took the manager away ends the update before it reads the list.
    if (!AskActivation(details, activated))
        return false;
    for (const SmartPointer<SEntry>& entry : WalkingOrder())
    {
        if (list->managerGone)
            return false;
        IQNMemoryRCDrawer* drawer = entry->drawer;
        IQNMemoryRCDrawerControl* control = AsControl(drawer);
        if (!control || control->GetDrawerVisibility() != 0)
            continue;
        const CRect where = ControlRect(control);
        CRect common;
        // Rectangles that merely touch do not intersect: a control ending at x = 50 is skipped for
        // a rect that starts at 50.
        if (!common.IntersectRect(&where, &rect))
            continue;
        IQNMemoryRC* rc = drawer->GetMemoryRC();
        if (!rc)
            continue;
        // A context that holds only the visible part of its control draws again when that part
        // changed (the dialog grew, the control moved) before it is composed.
        if (auto* own = dynamic_cast<CQNControlRC*>(rc); own && !own->IsVisibleAreaCurrent())
        {
            // The drawing runs the control's host callbacks, which may delete the control (its
            // entry is emptied then) or the dialog with the composite: the walk stops either way.
            drawer->DrawToMemoryRC(nullptr);
            if (list->managerGone || entry->drawer != drawer)
                return false;
        }
        const IQNMemoryRC::BltParams params = {
            rc->IsAlphaChannelUsed() ? IQNMemoryRC::BltAlphaBlend : IQNMemoryRC::BltStretch, control->GetDrawerAlpha()};
        // The whole buffer goes to the control's rectangle, not only the part that meets rect.
        rc->Blt(composite ? composite->GetDC() : nullptr, &where, &params);
    }
    return true;
}
