/*
 * Passes list box events on to the registered listeners. A notifier wraps the matching callback in
 * a lambda and gives it, with one mask bit, to a template: TellAll for plain reports, AskUntilTrue
 * for questions that one listener may settle, and NotifyOne directly where the answers must be
 * combined. These end in the base class's Notify, which works on the shared busy word m_dwBusy.
 * The result tells the caller whether it may go on and is separate from handled, so a caller that
 * asks a question has to look at both.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_QNTLCBaseListboxListener.h"

CQN_QNTLCBaseListboxListenerAccu::CQN_QNTLCBaseListboxListenerAccu() : m_dwBusy(0) {}

// The busy bits describe walks running on the other object. A bit copied while set would have no
// walk here to clear it, and would silence that notification in the copy.
CQN_QNTLCBaseListboxListenerAccu::CQN_QNTLCBaseListboxListenerAccu(const CQN_QNTLCBaseListboxListenerAccu& other)
    : CQN_ListenerAccu(other), m_dwBusy(0)
{
}

CQN_QNTLCBaseListboxListenerAccu::~CQN_QNTLCBaseListboxListenerAccu() = default;

// Unlike the copy constructor this leaves m_dwBusy as it is instead of zeroing it, because a
// listener may assign while a walk on this object is still running.
CQN_QNTLCBaseListboxListenerAccu& CQN_QNTLCBaseListboxListenerAccu::operator=(
    const CQN_QNTLCBaseListboxListenerAccu& other)
{
    CQN_ListenerAccu::operator=(other);
    return *this;
}

CQNGoesOn CQN_QNTLCBaseListboxListenerAccu::NotifyCreate(const CQN_Sender* sender, CREATESTRUCT* create)
{
    return TellAll(MaskCreate,
                   [&](CQN_QNTLCBaseListboxListener* listener) { listener->qnqntlclbCreate(sender, create); });
}

CQNGoesOn CQN_QNTLCBaseListboxListenerAccu::NotifyMeasureItem(const CQN_Sender* sender, MEASUREITEMSTRUCT* measure,
                                                              bool& handled)
{
    // AskUntilTrue writes false to handled before the walk, so the caller's old value is lost and
    // the answer is defined even when no listener is called. With answers false, true, the second
    // sets handled and its lambda returns false, so a third is not asked.
    return AskUntilTrue(MaskMeasureItem, handled, [&](CQN_QNTLCBaseListboxListener* listener) {
        return listener->qnqntlclbMeasureItem(sender, measure);
    });
}

CQNGoesOn CQN_QNTLCBaseListboxListenerAccu::NotifyDrawItem(const CQN_Sender* sender, CDC* dc, const CRect& rect,
                                                           UINT state, CQN_QNTLCViewItem* item, bool& handled)
{
    return AskUntilTrue(MaskDrawItem, handled, [&](CQN_QNTLCBaseListboxListener* listener) {
        return listener->qnqntlclbDrawItem(sender, dc, rect, state, item);
    });
}

CQNGoesOn CQN_QNTLCBaseListboxListenerAccu::NotifyDrawColumn(const CQN_Sender* sender, CDC* dc, CRect* rect,
                                                             UINT column, int state, CQN_QNTLCViewItem* item,
                                                             bool& handled)
{
    // The rectangle goes by pointer here, not by const reference as for a whole row: a change made
    // by a listener that answers false is seen by the next listener and by the caller.
    return AskUntilTrue(MaskDrawColumn, handled, [&](CQN_QNTLCBaseListboxListener* listener) {
        return listener->qnqntlclbDrawColumn(sender, dc, rect, column, state, item);
    });
}

CQNGoesOn CQN_QNTLCBaseListboxListenerAccu::NotifySelChange(const CQN_Sender* sender, UINT reason)
{
    // A listener that selects through SelectQntlcViewSingleItem clears m_bSelChangeNotified and so
    // gets back here; busy bit 0x8 then keeps it from being called again.
    return TellAll(MaskSelChange,
                   [&](CQN_QNTLCBaseListboxListener* listener) { listener->qnqntlclbSelChange(sender, reason); });
}

CQNGoesOn CQN_QNTLCBaseListboxListenerAccu::NotifyItemSelected(const CQN_Sender* sender, CQN_QNTLCViewItem* item,
                                                               UINT select, int extend)
{
    // SelectQntlcViewItem calls this after the view has changed, even if the item was already in
    // the asked state. The item is null when a release on empty space clears the selection.
    return TellAll(MaskItemSelected, [&](CQN_QNTLCBaseListboxListener* listener) {
        listener->qnqntlclbItemSelected(sender, item, select, extend);
    });
}

CQNGoesOn CQN_QNTLCBaseListboxListenerAccu::NotifyItemSelectionChanged(const CQN_Sender* sender,
                                                                       CQN_QNTLCViewItem* item, UINT select, int extend)
{
    // Follows NotifyItemSelected only when the earlier state differs from the asked one: selecting
    // an unselected item raises both, selecting it again raises just the first.
    return TellAll(MaskItemSelectionChanged, [&](CQN_QNTLCBaseListboxListener* listener) {
        listener->qnqntlclbItemSelectionChanged(sender, item, select, extend);
    });
}

CQNGoesOn CQN_QNTLCBaseListboxListenerAccu::NotifyLButtonDown(const CQN_Sender* sender, CPoint* point,
                                                              CQN_QNTLCViewItem* item)
{
    // OnLButtonDown comes here last, so the selection has already been updated; the item is null
    // for a press beside the items.
    return TellAll(MaskLButtonDown, [&](CQN_QNTLCBaseListboxListener* listener) {
        listener->qnqntlclbLButtonDown(sender, point, item);
    });
}

CQNGoesOn CQN_QNTLCBaseListboxListenerAccu::NotifyLButtonUp(const CQN_Sender* sender, CPoint* point,
                                                            CQN_QNTLCViewItem* item)
{
    return TellAll(MaskLButtonUp,
                   [&](CQN_QNTLCBaseListboxListener* listener) { listener->qnqntlclbLButtonUp(sender, point, item); });
}

CQNGoesOn CQN_QNTLCBaseListboxListenerAccu::NotifyLButtonDblClk(const CQN_Sender* sender, CQN_QNTLCViewItem* item,
                                                                const CPoint* point)
{
    // Both pointers can be null: the item when none was hit, the point when the tree list sent no
    // record.
    return TellAll(MaskLButtonDblClk, [&](CQN_QNTLCBaseListboxListener* listener) {
        listener->qnqntlclbLButtonDblClk(sender, item, point);
    });
}

CQNGoesOn CQN_QNTLCBaseListboxListenerAccu::NotifyRButtonUp(const CQN_Sender* sender, POINT* point, bool& handled)
{
    return AskUntilTrue(MaskRButtonUp, handled, [&](CQN_QNTLCBaseListboxListener* listener) {
        return listener->qnqntlclbRButtonUp(sender, point);
    });
}

CQNGoesOn CQN_QNTLCBaseListboxListenerAccu::NotifyRButtonDown(const CQN_Sender* sender, const CPoint* point,
                                                              CQN_QNTLCViewItem* item)
{
    return TellAll(MaskRButtonDown, [&](CQN_QNTLCBaseListboxListener* listener) {
        listener->qnqntlclbRButtonDown(sender, point, item);
    });
}

CQNGoesOn CQN_QNTLCBaseListboxListenerAccu::NotifyReserved(const CQN_Sender* sender, void* argument)
{
    return TellAll(MaskReserved,
                   [&](CQN_QNTLCBaseListboxListener* listener) { listener->qnqntlclbReserved(sender, argument); });
}

CQNGoesOn CQN_QNTLCBaseListboxListenerAccu::NotifyKeyboard(const CQN_Sender* sender, tagKeyData* key)
{
    return TellAll(MaskKeyboard,
                   [&](CQN_QNTLCBaseListboxListener* listener) { listener->qnqntlclbKeyboard(sender, key); });
}

CQNGoesOn CQN_QNTLCBaseListboxListenerAccu::NotifyItemToolTip(const CQN_Sender* sender, CQN_QNTLCViewItem* item)
{
    return TellAll(MaskItemToolTip,
                   [&](CQN_QNTLCBaseListboxListener* listener) { listener->qnqntlclbItemToolTip(sender, item); });
}

CQNGoesOn CQN_QNTLCBaseListboxListenerAccu::NotifyEditLabelFinished(const CQN_Sender* sender, CQN_QNTLCViewItem* item,
                                                                    const char* text)
{
    return TellAll(MaskEditLabelFinished, [&](CQN_QNTLCBaseListboxListener* listener) {
        listener->qnqntlclbEditLabelFinished(sender, item, text);
    });
}

CQNGoesOn CQN_QNTLCBaseListboxListenerAccu::NotifyItemChecked(const CQN_Sender* sender, CQN_QNTLCViewItem* item,
                                                              UINT check, int smart)
{
    // CheckItem reports even when the state stayed the same or CanCheckItem refused, so a listener
    // must not take the call as proof of a change.
    return TellAll(MaskItemChecked, [&](CQN_QNTLCBaseListboxListener* listener) {
        listener->qnqntlclbItemChecked(sender, item, check, smart);
    });
}

CQNGoesOn CQN_QNTLCBaseListboxListenerAccu::NotifyMouseMove(const CQN_Sender* sender, POINT* point, bool& handled)
{
    return AskUntilTrue(MaskMouseMove, handled, [&](CQN_QNTLCBaseListboxListener* listener) {
        return listener->qnqntlclbMouseMove(sender, point);
    });
}

CQNGoesOn CQN_QNTLCBaseListboxListenerAccu::NotifyDoDrop(const CQN_Sender* sender, CQN_QNTLCDropContainer* container)
{
    // The lambda drops the callback's bool, so a listener that answers true does not keep the drop
    // from the next one.
    return TellAll(MaskDoDrop,
                   [&](CQN_QNTLCBaseListboxListener* listener) { listener->qnqntlclbDoDrop(sender, container); });
}

CQNGoesOn CQN_QNTLCBaseListboxListenerAccu::NotifyRemoveEntry(const CQN_Sender* sender, TLCNINFO* info)
{
    // The listeners share one record: a keep flag set by one can still be cleared by a later one.
    return TellAll(MaskRemoveEntry,
                   [&](CQN_QNTLCBaseListboxListener* listener) { listener->qnqntlclbRemoveEntry(sender, info); });
}

CQNGoesOn CQN_QNTLCBaseListboxListenerAccu::NotifyEntryRemoved(const CQN_Sender* sender, TLCNINFO* info)
{
    return TellAll(MaskEntryRemoved,
                   [&](CQN_QNTLCBaseListboxListener* listener) { listener->qnqntlclbEntryRemoved(sender, info); });
}

CQNGoesOn CQN_QNTLCBaseListboxListenerAccu::NotifyHeadClicked(const CQN_Sender* sender, NMHDR* header, bool& handled)
{
    // Needed before the walk, since the first listener already receives this value as its
    // argument.
    handled = false;
    return NotifyOne(MaskHeadClicked, [&](CQN_QNTLCBaseListboxListener* listener) {
        // Only ever raises the flag. With answers true, false, the second listener is passed true
        // and handled stays true; a plain assignment would lose the first answer.
        if (listener->qnqntlclbHeadClicked(sender, header, handled))
            handled = true;
        return true;
    });
}

CQNGoesOn CQN_QNTLCBaseListboxListenerAccu::NotifyStartSorting(const CQN_Sender* sender)
{
    return TellAll(MaskStartSorting,
                   [&](CQN_QNTLCBaseListboxListener* listener) { listener->qnqntlclbStartSorting(sender); });
}

CQNGoesOn CQN_QNTLCBaseListboxListenerAccu::NotifyEndSorting(const CQN_Sender* sender)
{
    return TellAll(MaskEndSorting,
                   [&](CQN_QNTLCBaseListboxListener* listener) { listener->qnqntlclbEndSorting(sender); });
}
