// CQNTreeListCtrlListenerAccu: fans a tree-list control's notifications out to its
// CQNTreeListCtrlListeners. A base of the control: hosts reach it with dynamic_cast from the
// control's CWnd and register with a 32-bit mask of the callbacks' bits (0: all).
//
// Each callback has its own bit (CallbackBit); the bits from 2^32 up reach only listeners registered
// with mask 0. While a callback's delivery runs, a nested delivery of the same callback is dropped,
// unless re-entry is allowed (SetReentryAllowed), which the view's listener forwarding needs.
// Thread: the user-interface thread only.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"
#include "QNTreeListCtrlListener.h"
#include "QN_ListenerAccu.h"

class QNGUI_API CQNTreeListCtrlListenerAccu : public CQN_ListenerAccu
{
  public:
    CQNTreeListCtrlListenerAccu();
    CQNTreeListCtrlListenerAccu(const CQNTreeListCtrlListenerAccu& other);
    ~CQNTreeListCtrlListenerAccu() override;
    CQNTreeListCtrlListenerAccu& operator=(const CQNTreeListCtrlListenerAccu& other);

    // Attributes
    // The bit of the callback of a notification code, 0 for codes without a callback.
    static ULONGLONG CallbackBit(int code);
    void SetReentryAllowed(bool allowed) { m_bReentryAllowed = allowed; }
    bool IsReentryAllowed() const { return m_bReentryAllowed; }
    ULONGLONG GetBusyBits() const { return m_busyBits; }

    // Operations
    // Delivers a notification's argument to the callback of its code. TLCN_ENTRYREMOVED and
    // TLCN_ORDERCHANGED hand the selection record instead of the argument. Answers whether a listener
    // was called; then result holds the last called listener's answer (0 for callbacks without one).
    // Answers false also when the accumulator was destroyed by a callback. removals, when given, counts
    // the removals from the owner's tree: once a listener made one, the listeners after it hear nothing
    // of a notification that names elements (NamesElements), whose record may name a freed one.
    bool DispatchNotification(CQN_Sender* sender, int code, LPARAM argument, TLCNINFO& selection, LRESULT& result,
                              const unsigned* removals = nullptr);
    // Whether the notification of a code names elements of the tree: a record of them, a drawing or
    // measuring record, or an element.
    static bool NamesElements(int code);

  private:
    ULONGLONG m_busyBits;
    bool m_bReentryAllowed;
};
