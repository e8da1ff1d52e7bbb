// CQNTreeListCtrlListener: follows a tree-list control through callbacks instead of notification
// messages (the control's extended style QNTVX_USE_LISTENER_CALLBACKS). Every callback gets the
// control's sender record first (the control and its dialog control id, 0 while it has no window).
// Every operation has a harmless default, so a listener overrides only what it needs; answers are
// read as the notification code says (TLCN_ in QNTreeListDefs.h).
#pragma once
#include <windows.h>

#include "QNTreeListDefs.h"
#include "QN_Listener.h"
#include "QN_Sender.h"

class CRgn;

class CQNTreeListCtrlListener : public CQN_Listener
{
  public:
    // With QNTV_OVERRIDE_DRAGCURSOR: a cursor to show while dragging outside the item area.
    virtual long qnqntlcQueryDrop(CQN_Sender*, TLCNINFO&) { return 0; }
    virtual void qnqntlcDoDrop(CQN_Sender*, TLCNINFO&) {}
    virtual void qnqntlcLButtonDown(CQN_Sender*, TLCNINFO*) {}
    virtual void qnqntlcRButtonDown(CQN_Sender*, TLCNINFO*) {}
    virtual void qnqntlcLButtonUp(CQN_Sender*, TLCNINFO*) {}
    virtual void qnqntlcRButtonUp(CQN_Sender*, TLCNINFO*) {}
    virtual void qnqntlcLButtonDblClk(CQN_Sender*, TLCNINFO*) {}
    virtual void qnqntlcRButtonDblClk(CQN_Sender*, TLCNINFO*) {}
    virtual void qnqntlcCollapse(CQN_Sender*, TLCNINFO&) {}
    virtual void qnqntlcExpand(CQN_Sender*, TLCNINFO&) {}
    virtual void qnqntlcDBUpdate(CQN_Sender*) {}
    // The cause: 1 after SelectItem; the mouse sends others.
    virtual void qnqntlcSelChange(CQN_Sender*, long) {}
    virtual void qnqntlcViewModeChange(CQN_Sender*) {}
    // Which size changed: 1 or 2 cell extent, 4 cell spacing, 8 orientation.
    virtual void qnqntlcSizeChange(CQN_Sender*, long) {}
    // The control's selection record, already emptied of the deleted elements.
    virtual void qnqntlcEntryRemoved(CQN_Sender*, TLCNINFO&) {}
    // Setting TLCNINFO_FLAG_KEEP in the record's value keeps the elements.
    virtual void qnqntlcRemove(CQN_Sender*, TLCNINFO*) {}
    virtual void qnqntlcDrawBG(CQN_Sender*, tagDRAWSTRUCT&) {}
    virtual void qnqntlcDrawGrounding(CQN_Sender*, tagDRAWSTRUCT&) {}
    virtual void qnqntlcDrawFG(CQN_Sender*, tagDRAWSTRUCT&) {}
    // The element whose check box changed.
    virtual void qnqntlcStateChanged(CQN_Sender*, QNTreeElement*) {}
    // The control's selection record.
    virtual void qnqntlcOrderChanged(CQN_Sender*, TLCNINFO&) {}
    virtual long qnqntlcMouseMove(CQN_Sender*, POINT*) { return 0; }
    // Non-zero lets a double click expand or collapse the element.
    virtual long qnqntlcCanExpand(CQN_Sender*, QNTreeElement*) { return 0; }
    virtual void qnqntlcButtonClick(CQN_Sender*, int) {}
    virtual void qnqntlcKeyboard(CQN_Sender*, tagKeyData&) {}
    virtual void qnqntlcResize(CQN_Sender*) {}
    // 0: the listener filled itemWidth and itemHeight.
    virtual long qnqntlcMeasureItem(CQN_Sender*, MEASUREITEMSTRUCT&) { return 0; }
    // AllowOrderChange(0) refuses the move.
    virtual void qnqntlcOrderWillBeChanged(CQN_Sender*, TLCNINFO&) {}
    // AllowStateChange(0) refuses the change.
    virtual void qnqntlcStateWillBeChanged(CQN_Sender*) {}
    // The scroll button: 2 up, 4 down, 8 left, 16 right.
    virtual void qnqntlcBtnPressed(CQN_Sender*, int) {}
    // 1 focus gained, 0 lost.
    virtual void qnqntlcSetFocus(CQN_Sender*, long) {}
    virtual void qnqntlcEditLabel(CQN_Sender*, TLCNINFO&) {}
    virtual void qnqntlcHeadClicked(CQN_Sender*, NMHDR*) {}
    virtual void qnqntlcItemForToolTip(CQN_Sender*, QNTreeElement*) {}
    virtual void qnqntlcPrePaint(CQN_Sender*) {}
    virtual void qnqntlcPostPaint(CQN_Sender*) {}
    // Fill the region to clip the item area to.
    virtual void qnqntlcClipForeground(CQN_Sender*, CRgn&) {}
    virtual void qnqntlcEditLabelCancel(CQN_Sender*, TLCNINFO*) {}
};
