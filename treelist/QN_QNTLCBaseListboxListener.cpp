#include <windows.h>

#include <afxwin.h>

#include "QN_QNTLCBaseListboxListener.h"

CQN_QNTLCBaseListboxListenerAccu::CQN_QNTLCBaseListboxListenerAccu() : m_dwBusy(0) {}

CQN_QNTLCBaseListboxListenerAccu::CQN_QNTLCBaseListboxListenerAccu(const CQN_QNTLCBaseListboxListenerAccu& other)
    : CQN_ListenerAccu(other), m_dwBusy(0)
{
}

CQN_QNTLCBaseListboxListenerAccu::~CQN_QNTLCBaseListboxListenerAccu() = default;

CQN_QNTLCBaseListboxListenerAccu& CQN_QNTLCBaseListboxListenerAccu::operator=(
    const CQN_QNTLCBaseListboxListenerAccu& other)
{
    CQN_ListenerAccu::operator=(other);
    return *this;
}

void CQN_QNTLCBaseListboxListenerAccu::NotifyCreate(const CQN_Sender* sender, CREATESTRUCT* create)
{
    TellAll(MaskCreate, [&](CQN_QNTLCBaseListboxListener* listener) { listener->qnqntlclbCreate(sender, create); });
}

bool CQN_QNTLCBaseListboxListenerAccu::NotifyMeasureItem(const CQN_Sender* sender, MEASUREITEMSTRUCT* measure)
{
    return AskUntilTrue(MaskMeasureItem, [&](CQN_QNTLCBaseListboxListener* listener) {
        return listener->qnqntlclbMeasureItem(sender, measure);
    });
}

bool CQN_QNTLCBaseListboxListenerAccu::NotifyDrawItem(const CQN_Sender* sender, CDC* dc, const CRect& rect, UINT state,
                                                      CQN_QNTLCViewItem* item)
{
    return AskUntilTrue(MaskDrawItem, [&](CQN_QNTLCBaseListboxListener* listener) {
        return listener->qnqntlclbDrawItem(sender, dc, rect, state, item);
    });
}

bool CQN_QNTLCBaseListboxListenerAccu::NotifyDrawColumn(const CQN_Sender* sender, CDC* dc, CRect* rect, UINT column,
                                                        int state, CQN_QNTLCViewItem* item)
{
    return AskUntilTrue(MaskDrawColumn, [&](CQN_QNTLCBaseListboxListener* listener) {
        return listener->qnqntlclbDrawColumn(sender, dc, rect, column, state, item);
    });
}

void CQN_QNTLCBaseListboxListenerAccu::NotifySelChange(const CQN_Sender* sender, UINT reason)
{
    TellAll(MaskSelChange,
            [&](CQN_QNTLCBaseListboxListener* listener) { listener->qnqntlclbSelChange(sender, reason); });
}

void CQN_QNTLCBaseListboxListenerAccu::NotifyItemSelected(const CQN_Sender* sender, CQN_QNTLCViewItem* item,
                                                          UINT select, int extend)
{
    TellAll(MaskItemSelected, [&](CQN_QNTLCBaseListboxListener* listener) {
        listener->qnqntlclbItemSelected(sender, item, select, extend);
    });
}

void CQN_QNTLCBaseListboxListenerAccu::NotifyItemSelectionChanged(const CQN_Sender* sender, CQN_QNTLCViewItem* item,
                                                                  UINT select, int extend)
{
    TellAll(MaskItemSelectionChanged, [&](CQN_QNTLCBaseListboxListener* listener) {
        listener->qnqntlclbItemSelectionChanged(sender, item, select, extend);
    });
}

void CQN_QNTLCBaseListboxListenerAccu::NotifyLButtonDown(const CQN_Sender* sender, CPoint* point,
                                                         CQN_QNTLCViewItem* item)
{
    TellAll(MaskLButtonDown,
            [&](CQN_QNTLCBaseListboxListener* listener) { listener->qnqntlclbLButtonDown(sender, point, item); });
}

void CQN_QNTLCBaseListboxListenerAccu::NotifyLButtonUp(const CQN_Sender* sender, CPoint* point, CQN_QNTLCViewItem* item)
{
    TellAll(MaskLButtonUp,
            [&](CQN_QNTLCBaseListboxListener* listener) { listener->qnqntlclbLButtonUp(sender, point, item); });
}

void CQN_QNTLCBaseListboxListenerAccu::NotifyLButtonDblClk(const CQN_Sender* sender, CQN_QNTLCViewItem* item,
                                                           const CPoint* point)
{
    TellAll(MaskLButtonDblClk,
            [&](CQN_QNTLCBaseListboxListener* listener) { listener->qnqntlclbLButtonDblClk(sender, item, point); });
}

bool CQN_QNTLCBaseListboxListenerAccu::NotifyRButtonUp(const CQN_Sender* sender, POINT* point)
{
    return AskUntilTrue(MaskRButtonUp, [&](CQN_QNTLCBaseListboxListener* listener) {
        return listener->qnqntlclbRButtonUp(sender, point);
    });
}

void CQN_QNTLCBaseListboxListenerAccu::NotifyRButtonDown(const CQN_Sender* sender, const CPoint* point,
                                                         CQN_QNTLCViewItem* item)
{
    TellAll(MaskRButtonDown,
            [&](CQN_QNTLCBaseListboxListener* listener) { listener->qnqntlclbRButtonDown(sender, point, item); });
}

void CQN_QNTLCBaseListboxListenerAccu::NotifyReserved(const CQN_Sender* sender, void* argument)
{
    TellAll(MaskReserved,
            [&](CQN_QNTLCBaseListboxListener* listener) { listener->qnqntlclbReserved(sender, argument); });
}

void CQN_QNTLCBaseListboxListenerAccu::NotifyKeyboard(const CQN_Sender* sender, tagKeyData* key)
{
    TellAll(MaskKeyboard, [&](CQN_QNTLCBaseListboxListener* listener) { listener->qnqntlclbKeyboard(sender, key); });
}

void CQN_QNTLCBaseListboxListenerAccu::NotifyItemToolTip(const CQN_Sender* sender, CQN_QNTLCViewItem* item)
{
    TellAll(MaskItemToolTip,
            [&](CQN_QNTLCBaseListboxListener* listener) { listener->qnqntlclbItemToolTip(sender, item); });
}

void CQN_QNTLCBaseListboxListenerAccu::NotifyEditLabelFinished(const CQN_Sender* sender, CQN_QNTLCViewItem* item,
                                                               const char* text)
{
    TellAll(MaskEditLabelFinished,
            [&](CQN_QNTLCBaseListboxListener* listener) { listener->qnqntlclbEditLabelFinished(sender, item, text); });
}

void CQN_QNTLCBaseListboxListenerAccu::NotifyItemChecked(const CQN_Sender* sender, CQN_QNTLCViewItem* item, UINT check,
                                                         int smart)
{
    TellAll(MaskItemChecked, [&](CQN_QNTLCBaseListboxListener* listener) {
        listener->qnqntlclbItemChecked(sender, item, check, smart);
    });
}

bool CQN_QNTLCBaseListboxListenerAccu::NotifyMouseMove(const CQN_Sender* sender, POINT* point)
{
    return AskUntilTrue(MaskMouseMove, [&](CQN_QNTLCBaseListboxListener* listener) {
        return listener->qnqntlclbMouseMove(sender, point);
    });
}

bool CQN_QNTLCBaseListboxListenerAccu::NotifyDoDrop(const CQN_Sender* sender, CQN_QNTLCDropContainer* container)
{
    TellAll(MaskDoDrop, [&](CQN_QNTLCBaseListboxListener* listener) { listener->qnqntlclbDoDrop(sender, container); });
    return false;
}

void CQN_QNTLCBaseListboxListenerAccu::NotifyRemoveEntry(const CQN_Sender* sender, TLCNINFO* info)
{
    TellAll(MaskRemoveEntry,
            [&](CQN_QNTLCBaseListboxListener* listener) { listener->qnqntlclbRemoveEntry(sender, info); });
}

void CQN_QNTLCBaseListboxListenerAccu::NotifyEntryRemoved(const CQN_Sender* sender, TLCNINFO* info)
{
    TellAll(MaskEntryRemoved,
            [&](CQN_QNTLCBaseListboxListener* listener) { listener->qnqntlclbEntryRemoved(sender, info); });
}

bool CQN_QNTLCBaseListboxListenerAccu::NotifyHeadClicked(const CQN_Sender* sender, NMHDR* header)
{
    bool handled = false;
    NotifyOne(MaskHeadClicked, [&](CQN_QNTLCBaseListboxListener* listener) {
        if (listener->qnqntlclbHeadClicked(sender, header, handled))
            handled = true;
        return true;
    });
    return handled;
}

void CQN_QNTLCBaseListboxListenerAccu::NotifyStartSorting(const CQN_Sender* sender)
{
    TellAll(MaskStartSorting, [&](CQN_QNTLCBaseListboxListener* listener) { listener->qnqntlclbStartSorting(sender); });
}

void CQN_QNTLCBaseListboxListenerAccu::NotifyEndSorting(const CQN_Sender* sender)
{
    TellAll(MaskEndSorting, [&](CQN_QNTLCBaseListboxListener* listener) { listener->qnqntlclbEndSorting(sender); });
}
