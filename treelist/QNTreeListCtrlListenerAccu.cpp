/*
 * Turns a numeric notification code into a virtual call on the listeners registered for it and
 * carries the last answer back. DispatchNotification looks up the code's bit with CallbackBit,
 * uses it as busy mark and, cut to 32 bits, as registration mask, and has Call convert the untyped
 * argument for one listener at a time. The busy bits are shared between nested deliveries, so that
 * a callback raised from inside itself can be recognised. A new callback needs a case in both Call
 * and CallbackBit, and a place in NamesElements if its argument leads to elements.
 */
#include <windows.h>

#include <afxwin.h>

#include "QNTreeListCtrlListenerAccu.h"

namespace
{
// For codes whose callback takes a reference: the argument must be the address of a live T,
// because a reference cannot stand for null.
template <class T> T& Ref(LPARAM argument)
{
    return *reinterpret_cast<T*>(argument);
}
// For codes whose callback takes a pointer: a null argument reaches the listener as a null
// pointer.
template <class T> T* Ptr(LPARAM argument)
{
    return reinterpret_cast<T*>(argument);
}

// Calls the callback of a code on one listener; answers its result.
LRESULT Call(CQNTreeListCtrlListener* listener, CQN_Sender* sender, int code, LPARAM argument, TLCNINFO& selection)
{
    // TLCN_QUERYDROP, TLCN_MOUSEMOVE, TLCN_CANEXPAND and TLCN_MEASUREITEM return the listener's
    // own answer. The other codes return 0; there a listener can still answer by changing the
    // record it was handed, as with the keep flag of TLCN_REMOVE.
    switch (code)
    {
    case TLCN_QUERYDROP:
        return listener->qnqntlcQueryDrop(sender, Ref<TLCNINFO>(argument));
    case TLCN_DODROP:
        listener->qnqntlcDoDrop(sender, Ref<TLCNINFO>(argument));
        return 0;
    case TLCN_LBUTTONDOWN:
        listener->qnqntlcLButtonDown(sender, Ptr<TLCNINFO>(argument));
        return 0;
    case TLCN_RBUTTONDOWN:
        listener->qnqntlcRButtonDown(sender, Ptr<TLCNINFO>(argument));
        return 0;
    case TLCN_LBUTTONUP:
        listener->qnqntlcLButtonUp(sender, Ptr<TLCNINFO>(argument));
        return 0;
    case TLCN_RBUTTONUP:
        listener->qnqntlcRButtonUp(sender, Ptr<TLCNINFO>(argument));
        return 0;
    case TLCN_LBUTTONDBLCLK:
        listener->qnqntlcLButtonDblClk(sender, Ptr<TLCNINFO>(argument));
        return 0;
    case TLCN_RBUTTONDBLCLK:
        listener->qnqntlcRButtonDblClk(sender, Ptr<TLCNINFO>(argument));
        return 0;
    case TLCN_COLLAPSE:
        listener->qnqntlcCollapse(sender, Ref<TLCNINFO>(argument));
        return 0;
    case TLCN_EXPAND:
        listener->qnqntlcExpand(sender, Ref<TLCNINFO>(argument));
        return 0;
    case TLCN_DBUPDATE:
        listener->qnqntlcDBUpdate(sender);
        return 0;
    // The argument is a number here, not an address, so it is converted by value and must fit a
    // 32-bit long.
    case TLCN_SELCHANGE:
        listener->qnqntlcSelChange(sender, static_cast<long>(argument));
        return 0;
    case TLCN_VIEWMODECHANGE:
        listener->qnqntlcViewModeChange(sender);
        return 0;
    case TLCN_SIZECHANGE:
        listener->qnqntlcSizeChange(sender, static_cast<long>(argument));
        return 0;
    // The argument is ignored: the listener gets the caller's selection record by reference, so a
    // change it makes is seen by the listeners after it.
    case TLCN_ENTRYREMOVED:
        listener->qnqntlcEntryRemoved(sender, selection);
        return 0;
    case TLCN_REMOVE:
        listener->qnqntlcRemove(sender, Ptr<TLCNINFO>(argument));
        return 0;
    case TLCN_DRAWBG:
        listener->qnqntlcDrawBG(sender, Ref<tagDRAWSTRUCT>(argument));
        return 0;
    case TLCN_DRAWFG:
        listener->qnqntlcDrawFG(sender, Ref<tagDRAWSTRUCT>(argument));
        return 0;
    case TLCN_DRAWGROUNDING:
        listener->qnqntlcDrawGrounding(sender, Ref<tagDRAWSTRUCT>(argument));
        return 0;
    case TLCN_STATECHANGED:
        listener->qnqntlcStateChanged(sender, Ptr<QNTreeElement>(argument));
        return 0;
    case TLCN_ORDERCHANGED:
        listener->qnqntlcOrderChanged(sender, selection);
        return 0;
    case TLCN_MOUSEMOVE:
        return listener->qnqntlcMouseMove(sender, Ptr<POINT>(argument));
    case TLCN_CANEXPAND:
        return listener->qnqntlcCanExpand(sender, Ptr<QNTreeElement>(argument));
    case TLCN_BUTTONCLICK:
        listener->qnqntlcButtonClick(sender, static_cast<int>(argument));
        return 0;
    case TLCN_KEYBOARD:
        listener->qnqntlcKeyboard(sender, Ref<tagKeyData>(argument));
        return 0;
    case TLCN_RESIZE:
        listener->qnqntlcResize(sender);
        return 0;
    case TLCN_MEASUREITEM:
        return listener->qnqntlcMeasureItem(sender, Ref<MEASUREITEMSTRUCT>(argument));
    case TLCN_ORDERWILLBECHANGED:
        listener->qnqntlcOrderWillBeChanged(sender, Ref<TLCNINFO>(argument));
        return 0;
    case TLCN_STATEWILLBECHANGED:
        listener->qnqntlcStateWillBeChanged(sender);
        return 0;
    case TLCN_BTNPRESSED:
        listener->qnqntlcBtnPressed(sender, static_cast<int>(argument));
        return 0;
    case TLCN_SETFOCUS:
        listener->qnqntlcSetFocus(sender, static_cast<long>(argument));
        return 0;
    case TLCN_EDITLABEL:
        listener->qnqntlcEditLabel(sender, Ref<TLCNINFO>(argument));
        return 0;
    case TLCN_HEADCLICKED:
        listener->qnqntlcHeadClicked(sender, Ptr<NMHDR>(argument));
        return 0;
    case TLCN_ITEMFORTOOLTIP:
        listener->qnqntlcItemForToolTip(sender, Ptr<QNTreeElement>(argument));
        return 0;
    case TLCN_PREPAINT:
        listener->qnqntlcPrePaint(sender);
        return 0;
    case TLCN_POSTPAINT:
        listener->qnqntlcPostPaint(sender);
        return 0;
    case TLCN_CLIPFOREGROUND:
        listener->qnqntlcClipForeground(sender, Ref<CRgn>(argument));
        return 0;
    case TLCN_EDITLABELCANCEL:
        listener->qnqntlcEditLabelCancel(sender, Ptr<TLCNINFO>(argument));
        return 0;
    // DispatchNotification does not get here, as it turns away codes without a bit and each code
    // with a bit has a case above.
    default:
        return 0;
    }
}
} // namespace

// With re-entry off, a nested delivery of a running callback is dropped until the owner calls
// SetReentryAllowed(true).
CQNTreeListCtrlListenerAccu::CQNTreeListCtrlListenerAccu() : m_busyBits(0), m_bReentryAllowed(false) {}

// The new object starts with no busy bits even if the source is in the middle of a delivery: no
// walk runs on the copy, so nothing would ever clear a bit taken over.
CQNTreeListCtrlListenerAccu::CQNTreeListCtrlListenerAccu(const CQNTreeListCtrlListenerAccu& other)
    : CQN_ListenerAccu(other), m_busyBits(0), m_bReentryAllowed(other.m_bReentryAllowed)
{
}

CQNTreeListCtrlListenerAccu::~CQNTreeListCtrlListenerAccu() = default;

CQNTreeListCtrlListenerAccu& CQNTreeListCtrlListenerAccu::operator=(const CQNTreeListCtrlListenerAccu& other)
{
    // The busy bits stay: a copy made inside a delivery would otherwise drop that callback forever.
    CQN_ListenerAccu::operator=(other);
    // Each dispatch reads this afresh, so the new setting already applies to deliveries nested in
    // one that is running.
    m_bReentryAllowed = other.m_bReentryAllowed;
    return *this;
}

// Registered masks are built from these values, so changing one redirects existing registrations.
// They do not follow the order of the codes: TLCN_ORDERCHANGED is code 21 but has bit 0x400, so a
// bit cannot be computed by shifting.
ULONGLONG CQNTreeListCtrlListenerAccu::CallbackBit(int code)
{
    switch (code)
    {
    case TLCN_QUERYDROP:
        return 0x1;
    case TLCN_DODROP:
        return 0x2;
    case TLCN_LBUTTONDOWN:
        return 0x4;
    case TLCN_RBUTTONDOWN:
        return 0x8;
    case TLCN_LBUTTONUP:
        return 0x10;
    case TLCN_RBUTTONUP:
        return 0x20;
    case TLCN_LBUTTONDBLCLK:
        return 0x40;
    case TLCN_RBUTTONDBLCLK:
        return 0x80;
    case TLCN_COLLAPSE:
        return 0x100;
    case TLCN_EXPAND:
        return 0x200;
    case TLCN_ORDERCHANGED:
        return 0x400;
    case TLCN_ORDERWILLBECHANGED:
        return 0x800;
    case TLCN_SELCHANGE:
        return 0x1000;
    case TLCN_VIEWMODECHANGE:
        return 0x2000;
    case TLCN_SIZECHANGE:
        return 0x4000;
    // The values have gaps: 0x8000 and 0x20000 belong to no code, nor does 2^35 further down.
    case TLCN_ENTRYREMOVED:
        return 0x10000;
    case TLCN_DBUPDATE:
        return 0x40000;
    case TLCN_REMOVE:
        return 0x80000;
    case TLCN_DRAWBG:
        return 0x100000;
    case TLCN_DRAWFG:
        return 0x200000;
    case TLCN_STATECHANGED:
        return 0x400000;
    case TLCN_MOUSEMOVE:
        return 0x800000;
    case TLCN_CANEXPAND:
        return 0x1000000;
    case TLCN_BUTTONCLICK:
        return 0x2000000;
    case TLCN_KEYBOARD:
        return 0x4000000;
    case TLCN_RESIZE:
        return 0x8000000;
    case TLCN_MEASUREITEM:
        return 0x10000000;
    case TLCN_STATEWILLBECHANGED:
        return 0x20000000;
    case TLCN_BTNPRESSED:
        return 0x40000000;
    // The literal is unsigned, so widening to 64 bits leaves the upper half zero. A sign-extended
    // value would also cover the bits of the callbacks from 2^32 up.
    case TLCN_SETFOCUS:
        return 0x80000000;
    // The shift needs the 64-bit operand, as shifting a 32-bit 1 by 32 is undefined.
    case TLCN_EDITLABEL:
        return 1ULL << 32;
    case TLCN_HEADCLICKED:
        return 1ULL << 33;
    case TLCN_ITEMFORTOOLTIP:
        return 1ULL << 34;
    case TLCN_DRAWGROUNDING:
        return 1ULL << 36;
    case TLCN_PREPAINT:
        return 1ULL << 37;
    case TLCN_POSTPAINT:
        return 1ULL << 38;
    case TLCN_CLIPFOREGROUND:
        return 1ULL << 39;
    case TLCN_EDITLABELCANCEL:
        return 1ULL << 40;
    default:
        return 0;
    }
}

bool CQNTreeListCtrlListenerAccu::NamesElements(int code)
{
    // Left out are codes whose argument is a plain number, such as TLCN_SELCHANGE, those without
    // an argument, such as TLCN_PREPAINT, and also TLCN_DRAWBG and TLCN_DRAWGROUNDING. A code with
    // no callback has bit 0 and so answers false.
    constexpr ULONGLONG named = 0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x20 | 0x40 | 0x80 | 0x100 | 0x200 | 0x400 | 0x800 |
                                0x10000 | 0x80000 | 0x200000 | 0x400000 | 0x1000000 | 0x10000000 | (1ULL << 32) |
                                (1ULL << 34) | (1ULL << 40);
    return (CallbackBit(code) & named) != 0;
}

bool CQNTreeListCtrlListenerAccu::DispatchNotification(CQN_Sender* sender, int code, LPARAM argument,
                                                       TLCNINFO& selection, LRESULT& result,
                                                       const unsigned* removals)
{
    const ULONGLONG bit = CallbackBit(code);
    // A code without a callback, such as TLCN_HITTEST, ends here. As on each path that answers
    // false, result keeps what the caller put in it.
    if (bit == 0 || IsAccuListEmpty())
        return false;
    // Example: TLCN_SELCHANGE has bit 0x1000. A listener that changes the selection during its
    // delivery brings a second dispatch here with 0x1000 set, which is dropped or, with re-entry
    // allowed, walks the listeners again.
    const bool wasBusy = (m_busyBits & bit) != 0;
    if (wasBusy && !m_bReentryAllowed)
        return false;
    // A registered mask is 32 bits wide: the upper callbacks match no mask but 0.
    const long maskBit = static_cast<long>(static_cast<DWORD>(bit));
    // Tells a listener that answered 0 from no listener called at all, which last alone could not.
    bool called = false;
    LRESULT last = 0;
    // Null switches the removal check off, either because the caller gave no counter or because
    // the code names no elements.
    const unsigned* watched = removals && NamesElements(code) ? removals : nullptr;
    // The count at the start is the baseline, so removals made before this delivery do not silence
    // anyone; going from 7 to 8 during a call does.
    const unsigned removalsBefore = watched ? *watched : 0;
    // The bit is cleared as the walk ends, also when a listener throws. A nested delivery leaves it to
    // the delivery it runs inside.
    const ULONGLONG mark = wasBusy ? 0 : bit;
    const bool alive = ForEachListenerMarked<CQNTreeListCtrlListener>(
        m_busyBits, mark, maskBit, [&](CQNTreeListCtrlListener* listener) {
            // Read before the next call only: the walk ended already where a call destroyed the owner.
            if (watched && *watched != removalsBefore)
                return false;
            called = true;
            last = Call(listener, sender, code, argument, selection);
            return true;
        });
    // The accumulator is gone at this point, so no member may be touched and result is not
    // written.
    if (!alive)
        return false;
    // Answers are not combined: if the listeners return 1 and then 0, result becomes 0.
    if (called)
        result = last;
    return called;
}
