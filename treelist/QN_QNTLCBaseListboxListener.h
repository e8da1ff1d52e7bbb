// CQN_QNTLCBaseListboxListener: follows a tree-list list box (CQN_QNTLCBaseListbox) without deriving
// from it: creation, drawing and measuring questions, selection and check changes, mouse and key
// input, drops, removals, header clicks and sorting. Every callback gets the list box's sender record
// first (the list box and its window's control id; the two sorting callbacks carry the id 0).
// The callbacks that answer bool are questions: true takes the job over from the list box.
// Every operation has a harmless default, so a listener overrides only what it needs.
//
// CQN_QNTLCBaseListboxListenerAccu: the list box's own accumulator of these listeners (a base of the
// list box, so listeners register on the list box with a mask of the bits below; 0 selects all).
// Each notifier has one bit that is both its mask bit and its busy bit: a listener that causes the
// very notification it is handling is not called again, while different notifications may nest.
// Thread: the user-interface thread only.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "QNGUIExport.h"
#include "QNTreeListDefs.h"
#include "QN_Listener.h"
#include "QN_ListenerAccu.h"
#include "QN_Sender.h"

class CQN_QNTLCDropContainer;
class CQN_QNTLCViewItem;

class CQN_QNTLCBaseListboxListener : public CQN_Listener
{
  public:
    // Order fixed: hosts built against this header call through the same table.
    virtual void qnqntlclbCreate(const CQN_Sender*, CREATESTRUCT*) {}
    virtual bool qnqntlclbMeasureItem(const CQN_Sender*, MEASUREITEMSTRUCT*) { return false; }
    // true: the listener drew the row or cell, the list box draws nothing.
    virtual bool qnqntlclbDrawItem(const CQN_Sender*, CDC*, const CRect&, UINT, CQN_QNTLCViewItem*) { return false; }
    // state: 2 for a selected item, else 0.
    virtual bool qnqntlclbDrawColumn(const CQN_Sender*, CDC*, CRect*, UINT, int, CQN_QNTLCViewItem*) { return false; }
    // reason: 1 for the list box's own selections, else the tree list's.
    virtual void qnqntlclbSelChange(const CQN_Sender*, UINT) {}
    virtual void qnqntlclbItemSelected(const CQN_Sender*, CQN_QNTLCViewItem*, UINT, int) {}
    virtual void qnqntlclbItemSelectionChanged(const CQN_Sender*, CQN_QNTLCViewItem*, UINT, int) {}
    // Client points of the view's control.
    virtual void qnqntlclbLButtonDown(const CQN_Sender*, CPoint*, CQN_QNTLCViewItem*) {}
    virtual void qnqntlclbLButtonUp(const CQN_Sender*, CPoint*, CQN_QNTLCViewItem*) {}
    // A screen point.
    virtual void qnqntlclbLButtonDblClk(const CQN_Sender*, CQN_QNTLCViewItem*, const CPoint*) {}
    // A screen point; true: the listener showed its own menu.
    virtual bool qnqntlclbRButtonUp(const CQN_Sender*, POINT*) { return false; }
    virtual void qnqntlclbRButtonDown(const CQN_Sender*, const CPoint*, CQN_QNTLCViewItem*) {}
    // Holds its place in the table; the list box never calls it.
    virtual void qnqntlclbReserved(const CQN_Sender*, void*) {}
    virtual void qnqntlclbKeyboard(const CQN_Sender*, tagKeyData*) {}
    virtual void qnqntlclbItemToolTip(const CQN_Sender*, CQN_QNTLCViewItem*) {}
    virtual void qnqntlclbEditLabelFinished(const CQN_Sender*, CQN_QNTLCViewItem*, const char*) {}
    // smart: whether smart checking is on.
    virtual void qnqntlclbItemChecked(const CQN_Sender*, CQN_QNTLCViewItem*, UINT, int) {}
    // A screen point; true: the list box does not track the mouse-over item.
    virtual bool qnqntlclbMouseMove(const CQN_Sender*, POINT*) { return false; }
    // The answer is not used.
    virtual bool qnqntlclbDoDrop(const CQN_Sender*, CQN_QNTLCDropContainer*) { return false; }
    // Setting TLCNINFO_FLAG_KEEP in the record's value keeps the elements.
    virtual void qnqntlclbRemoveEntry(const CQN_Sender*, TLCNINFO*) {}
    virtual void qnqntlclbEntryRemoved(const CQN_Sender*, TLCNINFO*) {}
    // handled: whether a listener before this one answered true; true keeps the list box from sorting.
    virtual bool qnqntlclbHeadClicked(const CQN_Sender*, NMHDR*, bool) { return false; }
    virtual void qnqntlclbStartSorting(const CQN_Sender*) {}
    virtual void qnqntlclbEndSorting(const CQN_Sender*) {}
};

class QNGUI_API CQN_QNTLCBaseListboxListenerAccu : public CQN_ListenerAccu
{
  public:
    // Mask (and busy) bits of the callbacks
    enum : long
    {
        MaskCreate = 0x1,
        MaskMeasureItem = 0x2,
        MaskDrawItem = 0x4,
        MaskSelChange = 0x8,
        MaskItemSelected = 0x10,
        MaskLButtonDown = 0x20,
        MaskLButtonUp = 0x40,
        MaskLButtonDblClk = 0x80,
        MaskRButtonUp = 0x100,
        MaskReserved = 0x200,
        MaskKeyboard = 0x400,
        MaskItemToolTip = 0x800,
        MaskEditLabelFinished = 0x1000,
        MaskItemChecked = 0x2000,
        MaskDrawColumn = 0x4000,
        MaskMouseMove = 0x8000,
        MaskRButtonDown = 0x10000,
        MaskItemSelectionChanged = 0x20000,
        MaskDoDrop = 0x40000,
        MaskRemoveEntry = 0x80000,
        MaskEntryRemoved = 0x100000,
        MaskHeadClicked = 0x200000,
        MaskStartSorting = 0x400000,
        MaskEndSorting = 0x800000,
    };

    CQN_QNTLCBaseListboxListenerAccu();
    CQN_QNTLCBaseListboxListenerAccu(const CQN_QNTLCBaseListboxListenerAccu& other);
    ~CQN_QNTLCBaseListboxListenerAccu() override;
    // The busy word is not copied (see CQN_ListenerAccu).
    CQN_QNTLCBaseListboxListenerAccu& operator=(const CQN_QNTLCBaseListboxListenerAccu& other);

    // Attributes
    DWORD GetBusyBits() const { return m_dwBusy; }

    // Operations: one notifier per callback, in the callbacks' order. Each answers whether its caller
    // may go on (QNLifeToken.h). The questions set `handled` when a listener took the job; MeasureItem,
    // DrawItem, DrawColumn and RButtonUp stop at the first such listener, MouseMove calls no further
    // listener after it, HeadClicked calls every listener.
    virtual CQNGoesOn NotifyCreate(const CQN_Sender* sender, CREATESTRUCT* create);
    virtual CQNGoesOn NotifyMeasureItem(const CQN_Sender* sender, MEASUREITEMSTRUCT* measure, bool& handled);
    virtual CQNGoesOn NotifyDrawItem(const CQN_Sender* sender, CDC* dc, const CRect& rect, UINT state,
                                     CQN_QNTLCViewItem* item, bool& handled);
    virtual CQNGoesOn NotifyDrawColumn(const CQN_Sender* sender, CDC* dc, CRect* rect, UINT column, int state,
                                       CQN_QNTLCViewItem* item, bool& handled);
    virtual CQNGoesOn NotifySelChange(const CQN_Sender* sender, UINT reason);
    virtual CQNGoesOn NotifyItemSelected(const CQN_Sender* sender, CQN_QNTLCViewItem* item, UINT select, int extend);
    virtual CQNGoesOn NotifyItemSelectionChanged(const CQN_Sender* sender, CQN_QNTLCViewItem* item, UINT select,
                                                 int extend);
    virtual CQNGoesOn NotifyLButtonDown(const CQN_Sender* sender, CPoint* point, CQN_QNTLCViewItem* item);
    virtual CQNGoesOn NotifyLButtonUp(const CQN_Sender* sender, CPoint* point, CQN_QNTLCViewItem* item);
    virtual CQNGoesOn NotifyLButtonDblClk(const CQN_Sender* sender, CQN_QNTLCViewItem* item, const CPoint* point);
    virtual CQNGoesOn NotifyRButtonUp(const CQN_Sender* sender, POINT* point, bool& handled);
    virtual CQNGoesOn NotifyRButtonDown(const CQN_Sender* sender, const CPoint* point, CQN_QNTLCViewItem* item);
    virtual CQNGoesOn NotifyReserved(const CQN_Sender* sender, void* argument);
    virtual CQNGoesOn NotifyKeyboard(const CQN_Sender* sender, tagKeyData* key);
    virtual CQNGoesOn NotifyItemToolTip(const CQN_Sender* sender, CQN_QNTLCViewItem* item);
    virtual CQNGoesOn NotifyEditLabelFinished(const CQN_Sender* sender, CQN_QNTLCViewItem* item, const char* text);
    virtual CQNGoesOn NotifyItemChecked(const CQN_Sender* sender, CQN_QNTLCViewItem* item, UINT check, int smart);
    virtual CQNGoesOn NotifyMouseMove(const CQN_Sender* sender, POINT* point, bool& handled);
    virtual CQNGoesOn NotifyDoDrop(const CQN_Sender* sender, CQN_QNTLCDropContainer* container);
    virtual CQNGoesOn NotifyRemoveEntry(const CQN_Sender* sender, TLCNINFO* info);
    virtual CQNGoesOn NotifyEntryRemoved(const CQN_Sender* sender, TLCNINFO* info);
    virtual CQNGoesOn NotifyHeadClicked(const CQN_Sender* sender, NMHDR* header, bool& handled);
    virtual CQNGoesOn NotifyStartSorting(const CQN_Sender* sender);
    virtual CQNGoesOn NotifyEndSorting(const CQN_Sender* sender);

  private:
    template <class Fn> bool NotifyOne(long bit, Fn&& call)
    {
        return Notify<CQN_QNTLCBaseListboxListener>(m_dwBusy, static_cast<DWORD>(bit), bit, call);
    }
    // Every listener is called.
    template <class Fn> bool TellAll(long bit, Fn&& tell)
    {
        return NotifyOne(bit, [&](CQN_QNTLCBaseListboxListener* listener) {
            tell(listener);
            return true;
        });
    }
    // The first listener answering true takes the job (handled): the walk ends there.
    template <class Fn> bool AskUntilTrue(long bit, bool& handled, Fn&& ask)
    {
        handled = false;
        return NotifyOne(bit, [&](CQN_QNTLCBaseListboxListener* listener) {
            handled = ask(listener);
            return !handled;
        });
    }

    DWORD m_dwBusy;
};
