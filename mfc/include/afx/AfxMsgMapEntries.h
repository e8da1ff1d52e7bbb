// The entries of message maps, with the handler signatures the messages call for. Included by
// AfxMsgMap.h; the macros expand inside BEGIN_MESSAGE_MAP, where ThisClass names the class.
#pragma once

// ---------------------------------------------------------------------------------------------
// Generic messages, registered messages, commands and notifications

#define ON_MESSAGE(message, memberFxn)                                                                                 \
    {                                                                                                                  \
        message, 0, 0, 0, nullptr,                                                                                     \
            AFX_MSG_THUNK(LRESULT(WPARAM, LPARAM), memberFxn, call.lResult = (pThis->*pfn)(call.wParam, call.lParam);  \
                          return TRUE;)                                                                                \
    }                                                                                                                  \
    ,

// The table is static while RegisterWindowMessage gives its number only at run time, so the entry
// keeps the variable's address and the marker 0xC000 stands in nMessage. The variable must be a
// UINT that outlives the map; the number may be assigned after the table is built.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                                             \
    {                                                                                                                  \
        AFX_REGISTERED_MESSAGE_ENTRY, 0, 0, 0, &(nMessageVariable),                                                    \
            AFX_MSG_THUNK(LRESULT(WPARAM, LPARAM), memberFxn, call.lResult = (pThis->*pfn)(call.wParam, call.lParam);  \
                          return TRUE;)                                                                                \
    }                                                                                                                  \
    ,

// The id fills both ends of the range, so it matches just that id. CN_COMMAND is 0, the same as
// BN_CLICKED, so a click on a button with this id fits the entry as well as a menu choice. The
// handler gets no arguments and the command counts as done.
#define ON_COMMAND(id, memberFxn)                                                                                      \
    {                                                                                                                  \
        WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), nullptr,                                                       \
            AFX_MSG_THUNK(void(), memberFxn, (pThis->*pfn)(); return TRUE;)                                            \
    }                                                                                                                  \
    ,

// The handler's BOOL becomes the thunk's answer: TRUE ends the command here, FALSE lets the search
// go on. It also receives the id, so several single-id entries can share one handler.
#define ON_COMMAND_EX(id, memberFxn)                                                                                   \
    {                                                                                                                  \
        WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), nullptr,                                                       \
            AFX_MSG_THUNK(BOOL(UINT), memberFxn, return (pThis->*pfn)(call.nID);)                                      \
    }                                                                                                                  \
    ,

// Both ends are inclusive and id must not be above idLast. The handler gets the id that came in:
// with a range of 100 to 104, command 102 calls it with 102, and 102 - 100 gives the index 2.
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                                        \
    {                                                                                                                  \
        WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), nullptr,                                                   \
            AFX_MSG_THUNK(void(UINT), memberFxn, (pThis->*pfn)(call.nID); return TRUE;)                                \
    }                                                                                                                  \
    ,

// The range form of ON_COMMAND_EX: one handler serves id to idLast and may decline single ids by
// returning FALSE, which leaves them to other maps.
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn)                                                                     \
    {                                                                                                                  \
        WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), nullptr,                                                   \
            AFX_MSG_THUNK(BOOL(UINT), memberFxn, return (pThis->*pfn)(call.nID);)                                      \
    }                                                                                                                  \
    ,

// WM_COMMAND carries the notification code in the high word of wParam, so the entry keeps 16 bits
// of it. The cast to WORD matters for negative codes: LBN_ERRSPACE is -2 and is stored as 0xFFFE,
// not 0xFFFFFFFE.
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                                         \
    {                                                                                                                  \
        WM_COMMAND, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(id), nullptr,                                        \
            AFX_MSG_THUNK(void(), memberFxn, (pThis->*pfn)(); return TRUE;)                                            \
    }                                                                                                                  \
    ,

// One handler for the same notification from a run of controls. The id is passed because it is all
// that tells the controls apart; ids between the two ends that belong to other controls match too.
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                                                           \
    {                                                                                                                  \
        WM_COMMAND, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(idLast), nullptr,                                    \
            AFX_MSG_THUNK(void(UINT), memberFxn, (pThis->*pfn)(call.nID); return TRUE;)                                \
    }                                                                                                                  \
    ,

// WM_NOTIFY codes are mostly negative numbers kept in 32 bits, and the entry holds the low word:
// NM_CLICK is -2 and becomes 0xFFFE. The handler writes its answer through pResult; its void
// return means the notification is done.
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                                          \
    {                                                                                                                  \
        WM_NOTIFY, (UINT)(WORD)(int)(wNotifyCode), (UINT)(id), (UINT)(id), nullptr,                                    \
            AFX_MSG_THUNK(void(NMHDR*, LRESULT*), memberFxn, (pThis->*pfn)(call.pNMHDR, call.pResult); return TRUE;)   \
    }                                                                                                                  \
    ,

// As ON_NOTIFY for an inclusive range of ids. The handler gets the id first, in place of reading
// idFrom out of the header.
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                                            \
    {                                                                                                                  \
        WM_NOTIFY, (UINT)(WORD)(int)(wNotifyCode), (UINT)(id), (UINT)(idLast), nullptr,                                \
            AFX_MSG_THUNK(void(UINT, NMHDR*, LRESULT*), memberFxn, (pThis->*pfn)(call.nID, call.pNMHDR, call.pResult); \
                          return TRUE;)                                                                                \
    }                                                                                                                  \
    ,

// Two answers leave this handler and must not be mixed up: *pResult is what the control receives,
// while the returned BOOL says whether the search for a handler stops. Although it names a single
// id, the handler still takes the id as its first parameter.
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                                                       \
    {                                                                                                                  \
        WM_NOTIFY, (UINT)(WORD)(int)(wNotifyCode), (UINT)(id), (UINT)(id), nullptr,                                    \
            AFX_MSG_THUNK(BOOL(UINT, NMHDR*, LRESULT*), memberFxn,                                                     \
                          return (pThis->*pfn)(call.nID, call.pNMHDR, call.pResult);)                                  \
    }                                                                                                                  \
    ,

// The inclusive-range form of ON_NOTIFY_EX, with the same handler signature, so one member can
// serve both kinds of entry.
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn)                                                         \
    {                                                                                                                  \
        WM_NOTIFY, (UINT)(WORD)(int)(wNotifyCode), (UINT)(id), (UINT)(idLast), nullptr,                                \
            AFX_MSG_THUNK(BOOL(UINT, NMHDR*, LRESULT*), memberFxn,                                                     \
                          return (pThis->*pfn)(call.nID, call.pNMHDR, call.pResult);)                                  \
    }                                                                                                                  \
    ,

// ---------------------------------------------------------------------------------------------
// Notifications reflected to the control that sent them. The _EX forms answer whether the
// notification is done: TRUE keeps it from the parent, FALSE lets the parent handle it as well.

#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                                                     \
    {                                                                                                                  \
        WM_REFLECT_BASE + WM_COMMAND, (UINT)(WORD)(wNotifyCode), 0, 0, nullptr,                                        \
            AFX_MSG_THUNK(void(), memberFxn, (pThis->*pfn)(); return TRUE;)                                            \
    }                                                                                                                  \
    ,

// The id fields are 0 because the map belongs to the control that sent the notification, so there
// is no id to choose by. The handler's BOOL goes out unchanged as the thunk's answer.
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn)                                                                  \
    {                                                                                                                  \
        WM_REFLECT_BASE + WM_COMMAND, (UINT)(WORD)(wNotifyCode), 0, 0, nullptr,                                        \
            AFX_MSG_THUNK(BOOL(), memberFxn, return (pThis->*pfn)();)                                                  \
    }                                                                                                                  \
    ,

// The thunk answers TRUE whatever the handler does, so the parent does not get the notification.
// Use the _EX form when the parent must see it too. The code is cut to its low word as in
// ON_NOTIFY.
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                                                      \
    {                                                                                                                  \
        WM_REFLECT_BASE + WM_NOTIFY, (UINT)(WORD)(int)(wNotifyCode), 0, 0, nullptr,                                    \
            AFX_MSG_THUNK(void(NMHDR*, LRESULT*), memberFxn, (pThis->*pfn)(call.pNMHDR, call.pResult); return TRUE;)   \
    }                                                                                                                  \
    ,

// Unlike ON_NOTIFY_EX, the handler gets no id, since the control is handling its own notification.
// Its answer for the control still goes into *pResult, apart from the returned BOOL.
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                                                   \
    {                                                                                                                  \
        WM_REFLECT_BASE + WM_NOTIFY, (UINT)(WORD)(int)(wNotifyCode), 0, 0, nullptr,                                    \
            AFX_MSG_THUNK(BOOL(NMHDR*, LRESULT*), memberFxn, return (pThis->*pfn)(call.pNMHDR, call.pResult);)         \
    }                                                                                                                  \
    ,

// A null brush from CtlColor leaves the colours to the parent.
#define ON_WM_CTLCOLOR_REFLECT()                                                                                       \
    {                                                                                                                  \
        WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0, nullptr,                                                               \
            AFX_MSG_THUNK(HBRUSH(CDC*, UINT), &ThisClass::CtlColor,                                                    \
                          HBRUSH hbr =                                                                                 \
                              (pThis->*pfn)(CDC::FromHandle(reinterpret_cast<HDC>(call.wParam)), UINT(call.lParam));   \
                          call.lResult = reinterpret_cast<LRESULT>(hbr); return hbr != NULL;)                          \
    }                                                                                                                  \
    ,

// Lets an owner-drawn control paint itself. The member must be called DrawItem and takes only the
// structure; the control id in wParam is dropped. TRUE in lResult tells the sender that the item
// was drawn.
#define ON_WM_DRAWITEM_REFLECT()                                                                                       \
    {                                                                                                                  \
        WM_REFLECT_BASE + WM_DRAWITEM, 0, 0, 0, nullptr,                                                               \
            AFX_MSG_THUNK(void(LPDRAWITEMSTRUCT), &ThisClass::DrawItem,                                                \
                          (pThis->*pfn)(reinterpret_cast<LPDRAWITEMSTRUCT>(call.lParam));                              \
                          call.lResult = TRUE; return TRUE;)                                                           \
    }                                                                                                                  \
    ,

// MeasureItem answers by writing itemWidth and itemHeight into the structure, which the system
// reads after the message returns. The pointer is good only during the call.
#define ON_WM_MEASUREITEM_REFLECT()                                                                                    \
    {                                                                                                                  \
        WM_REFLECT_BASE + WM_MEASUREITEM, 0, 0, 0, nullptr,                                                            \
            AFX_MSG_THUNK(void(LPMEASUREITEMSTRUCT), &ThisClass::MeasureItem,                                          \
                          (pThis->*pfn)(reinterpret_cast<LPMEASUREITEMSTRUCT>(call.lParam));                           \
                          call.lResult = TRUE; return TRUE;)                                                           \
    }                                                                                                                  \
    ,

// The handler's int is the sort order itself: -1, 0 or 1 as the first item comes before, equals or
// follows the second. It is widened with its sign, so -1 stays -1 in lResult.
#define ON_WM_COMPAREITEM_REFLECT()                                                                                    \
    {                                                                                                                  \
        WM_REFLECT_BASE + WM_COMPAREITEM, 0, 0, 0, nullptr,                                                            \
            AFX_MSG_THUNK(int(LPCOMPAREITEMSTRUCT), &ThisClass::CompareItem,                                           \
                          call.lResult = (pThis->*pfn)(reinterpret_cast<LPCOMPAREITEMSTRUCT>(call.lParam));            \
                          return TRUE;)                                                                                \
    }                                                                                                                  \
    ,

// Gives the control the chance to free what it attached to an item that is going away. The
// structure's itemData is the value to release; the structure itself belongs to the sender.
#define ON_WM_DELETEITEM_REFLECT()                                                                                     \
    {                                                                                                                  \
        WM_REFLECT_BASE + WM_DELETEITEM, 0, 0, 0, nullptr,                                                             \
            AFX_MSG_THUNK(void(LPDELETEITEMSTRUCT), &ThisClass::DeleteItem,                                            \
                          (pThis->*pfn)(reinterpret_cast<LPDELETEITEMSTRUCT>(call.lParam));                            \
                          call.lResult = TRUE; return TRUE;)                                                           \
    }                                                                                                                  \
    ,

// The handler gets the scroll code and position but no scroll bar pointer, as the control is
// itself the sender. The position has its sign kept: 0xFFFE becomes -2 and travels as 0xFFFFFFFE,
// so cast it back to int.
#define ON_WM_HSCROLL_REFLECT()                                                                                        \
    {                                                                                                                  \
        WM_REFLECT_BASE + WM_HSCROLL, 0, 0, 0, nullptr,                                                                \
            AFX_MSG_THUNK(void(UINT, UINT), &ThisClass::HScroll,                                                       \
                          (pThis->*pfn)(LOWORD(call.wParam), UINT((short)HIWORD(call.wParam)));                        \
                          return TRUE;)                                                                                \
    }                                                                                                                  \
    ,

// As the horizontal form, with VScroll as the member's name. The message carries only 16 bits of
// position: 70000 arrives as 4464 (70000 - 65536). Controls with longer ranges must ask
// GetScrollInfo for the position.
#define ON_WM_VSCROLL_REFLECT()                                                                                        \
    {                                                                                                                  \
        WM_REFLECT_BASE + WM_VSCROLL, 0, 0, 0, nullptr,                                                                \
            AFX_MSG_THUNK(void(UINT, UINT), &ThisClass::VScroll,                                                       \
                          (pThis->*pfn)(LOWORD(call.wParam), UINT((short)HIWORD(call.wParam)));                        \
                          return TRUE;)                                                                                \
    }                                                                                                                  \
    ,

// Only the event in the low word of wParam is passed; the child id in the high word is dropped.
// What lParam means depends on the event: a window handle for WM_CREATE and WM_DESTROY, a packed
// point for a mouse button.
#define ON_WM_PARENTNOTIFY_REFLECT()                                                                                   \
    {                                                                                                                  \
        WM_REFLECT_BASE + WM_PARENTNOTIFY, 0, 0, 0, nullptr,                                                           \
            AFX_MSG_THUNK(void(UINT, LPARAM), &ThisClass::ParentNotify,                                                \
                          (pThis->*pfn)(LOWORD(call.wParam), call.lParam);                                             \
                          return TRUE;)                                                                                \
    }                                                                                                                  \
    ,

// The arguments are the character and the caret's item index. The int answer is kept with its sign
// because negative values have meanings of their own: -1 asks for the default action, -2 for none,
// and 0 or more names an item to act on.
#define ON_WM_CHARTOITEM_REFLECT()                                                                                     \
    {                                                                                                                  \
        WM_REFLECT_BASE + WM_CHARTOITEM, 0, 0, 0, nullptr,                                                             \
            AFX_MSG_THUNK(int(UINT, UINT), &ThisClass::CharToItem,                                                     \
                          call.lResult = (pThis->*pfn)(LOWORD(call.wParam), HIWORD(call.wParam));                      \
                          return TRUE;)                                                                                \
    }                                                                                                                  \
    ,

// Same unpacking and same answers as CharToItem, but the first argument is a virtual-key code and
// not a character: the A key comes as 0x41 whether or not Shift is down.
#define ON_WM_VKEYTOITEM_REFLECT()                                                                                     \
    {                                                                                                                  \
        WM_REFLECT_BASE + WM_VKEYTOITEM, 0, 0, 0, nullptr,                                                             \
            AFX_MSG_THUNK(int(UINT, UINT), &ThisClass::VKeyToItem,                                                     \
                          call.lResult = (pThis->*pfn)(LOWORD(call.wParam), HIWORD(call.wParam));                      \
                          return TRUE;)                                                                                \
    }                                                                                                                  \
    ,

// ---------------------------------------------------------------------------------------------
// Control notifications by control kind

#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
// Radio and owner-drawn buttons send this on their own; other kinds need the BS_NOTIFY style,
// without which the handler is not called.
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
// Sent only by buttons with the BS_NOTIFY style.
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
// Needs BS_NOTIFY, like ON_BN_SETFOCUS.
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
// BN_PUSHED has the same value as BN_HILITE (2), so this entry and an ON_BN_HILITE entry for the
// same id match the same notification. Put only one of them in a map.
#define ON_BN_PUSHED(id, memberFxn) ON_CONTROL(BN_PUSHED, id, memberFxn)
// The same value as BN_UNHILITE (3); the two names cannot be told apart in a map.
#define ON_BN_UNPUSHED(id, memberFxn) ON_CONTROL(BN_UNPUSHED, id, memberFxn)
#define ON_BN_HILITE(id, memberFxn) ON_CONTROL(BN_HILITE, id, memberFxn)
#define ON_BN_UNHILITE(id, memberFxn) ON_CONTROL(BN_UNHILITE, id, memberFxn)
#define ON_BN_DISABLE(id, memberFxn) ON_CONTROL(BN_DISABLE, id, memberFxn)
// This and the hilite and disable codes come from old user-drawn buttons. Buttons with
// BS_OWNERDRAW send WM_DRAWITEM instead, taken by ON_WM_DRAWITEM.
#define ON_BN_PAINT(id, memberFxn) ON_CONTROL(BN_PAINT, id, memberFxn)

// EN_SETFOCUS is 0x0100, so it fits the 16-bit code unchanged.
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
// Comes after the edit control has shown the new text. Setting the text from the handler of a
// single-line edit sends it again, so such a handler needs a guard against calling itself. A rich
// edit control sends it only if its event mask asks for it.
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
// Comes before the changed text is drawn, so a handler can resize the control first. Use
// ON_EN_CHANGE to react to text already on display.
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_ERRSPACE(id, memberFxn) ON_CONTROL(EN_ERRSPACE, id, memberFxn)
// Means that typed or pasted text was cut, either by the length limit or, without automatic
// scrolling, by the edge of the control.
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
// Sent before the display moves, so positions read in the handler may be those from before the
// scroll.
#define ON_EN_HSCROLL(id, memberFxn) ON_CONTROL(EN_HSCROLL, id, memberFxn)
#define ON_EN_VSCROLL(id, memberFxn) ON_CONTROL(EN_VSCROLL, id, memberFxn)

// CBN_ERRSPACE is -1. The WORD cast in ON_CONTROL stores it as 0xFFFF, the form in which it
// arrives in wParam's high word.
#define ON_CBN_ERRSPACE(id, memberFxn) ON_CONTROL(CBN_ERRSPACE, id, memberFxn)
// Sent for the user's choices, not for CB_SETCURSEL, so code that sets the selection must do the
// follow-up work itself. The edit field may still hold the old text here; read the chosen item
// from the list.
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
// Only a combo box whose list stays open (CBS_SIMPLE) can send this; in the others the first click
// closes the list.
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
// Comes after the edit field has shown the typed text. A CBS_DROPDOWNLIST box has no edit field
// and does not send it.
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
// The counterpart of ON_EN_UPDATE: the text is changed but not yet drawn.
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
// Comes just before the list opens, which makes it the place to fill the list on demand.
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
// Do not count on its order relative to CBN_SELCHANGE: the list may close before or after the
// change is reported.
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
// The user has confirmed a choice. Together with ON_CBN_SELENDCANCEL it tells a real choice from
// mere movement through an open list.
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
// The list was left without confirming, so a choice reported while it was open should be
// disregarded.
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)

// LBN_ERRSPACE is -2 and matches as 0xFFFE. The combo box code of the same name is -1, so the two
// entries are not interchangeable.
#define ON_LBN_ERRSPACE(id, memberFxn) ON_CONTROL(LBN_ERRSPACE, id, memberFxn)
// The list box needs the LBS_NOTIFY style. A selection made with LB_SETCURSEL is not reported.
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
// Also needs LBS_NOTIFY. A double click normally selects first, so expect a selection notification
// before this one.
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
// Also needs LBS_NOTIFY; it reports that a selection was taken back, not which one replaces it.
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)

// Static controls send notifications only with the SS_NOTIFY style. STN_CLICKED is 0, like
// BN_CLICKED and CN_COMMAND, so an ON_COMMAND entry with the same id would match this click too.
// Statics often share one default id; give the control its own.
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
// STN_DBLCLK is 1, the value BN_PAINT has for buttons: codes have meaning only together with the
// kind of control behind the id.
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)
#define ON_STN_ENABLE(id, memberFxn) ON_CONTROL(STN_ENABLE, id, memberFxn)
#define ON_STN_DISABLE(id, memberFxn) ON_CONTROL(STN_DISABLE, id, memberFxn)

// ---------------------------------------------------------------------------------------------
// Window messages with their handler signatures

#define AFX_WM_VOID(msg, name) AFX_WM_ENTRY(msg, void(), name, (pThis->*pfn)(); return TRUE;)
// For messages whose wParam is a key or character. lParam is split into repeat count and flags:
// 0xC01E0001 gives count 1 and flags 0xC01E, that is scan code 0x1E, with 0x4000 for a key that
// was down before and 0x8000 for a release.
#define AFX_WM_KEY(msg, name)                                                                                          \
    AFX_WM_ENTRY(msg, void(UINT, UINT, UINT), name,                                                                    \
                 (pThis->*pfn)(UINT(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam));                           \
                 return TRUE;)
// wParam holds the MK_ flags and the point is in client coordinates. Both halves of lParam are
// read as signed: 0xFFF6000A gives x 10 and y -10. Reading them unsigned would turn -10 into 65526
// when the mouse is captured and outside the window.
#define AFX_WM_MOUSE(msg, name)                                                                                        \
    AFX_WM_ENTRY(msg, void(UINT, CPoint), name, (pThis->*pfn)(UINT(call.wParam), AFX_LPARAM_POINT(call.lParam));       \
                 return TRUE;)
// Expands like AFX_WM_MOUSE, but the arguments differ in meaning: the first is a hit-test code
// such as HTCAPTION, not MK_ flags, and the point is in screen coordinates. Convert it before
// comparing with client rectangles.
#define AFX_WM_NCMOUSE(msg, name)                                                                                      \
    AFX_WM_ENTRY(msg, void(UINT, CPoint), name, (pThis->*pfn)(UINT(call.wParam), AFX_LPARAM_POINT(call.lParam));       \
                 return TRUE;)

// wParam is two values: the low word says how the window is activated (WA_INACTIVE is 0), the high
// word is nonzero when it is minimized. The window passed is the other one, losing or gaining
// activation; its handle in the message can be NULL.
#define ON_WM_ACTIVATE()                                                                                               \
    AFX_WM_ENTRY(WM_ACTIVATE, void(UINT, CWnd*, BOOL), OnActivate,                                                     \
                 (pThis->*pfn)(LOWORD(call.wParam), CWnd::FromHandle(reinterpret_cast<HWND>(call.lParam)),             \
                               BOOL(HIWORD(call.wParam)));                                                             \
                 return TRUE;)
// The second argument is a thread id, not a handle: the thread that owns the window on the other
// side of the switch.
#define ON_WM_ACTIVATEAPP()                                                                                            \
    AFX_WM_ENTRY(WM_ACTIVATEAPP, void(BOOL, DWORD), OnActivateApp,                                                     \
                 (pThis->*pfn)(BOOL(call.wParam), DWORD(call.lParam));                                                 \
                 return TRUE;)
// The window should drop modes such as mouse capture here. The entry takes the message as done, so
// a handler that wants DefWindowProc's own cleanup has to pass it on.
#define ON_WM_CANCELMODE() AFX_WM_VOID(WM_CANCELMODE, OnCancelMode)
// The window passed is the one gaining the capture. The message also comes when this window
// releases the capture itself, so cleanup placed here runs for both endings and must stand being
// run once the drag is already finished.
#define ON_WM_CAPTURECHANGED()                                                                                         \
    AFX_WM_ENTRY(WM_CAPTURECHANGED, void(CWnd*), OnCaptureChanged,                                                     \
                 (pThis->*pfn)(CWnd::FromHandle(reinterpret_cast<HWND>(call.lParam)));                                 \
                 return TRUE;)
// The first argument is a character made from key messages by TranslateMessage, not a virtual-key
// code; use ON_WM_KEYDOWN for keys that produce no character.
#define ON_WM_CHAR() AFX_WM_KEY(WM_CHAR, OnChar)
// The owner's side of the message: unlike the reflected form, the handler also gets the list box,
// placed between the character and the caret index. The answer follows the same rule, -1 for
// default, -2 for nothing more, otherwise an item index.
#define ON_WM_CHARTOITEM()                                                                                             \
    AFX_WM_ENTRY(WM_CHARTOITEM, int(UINT, CListBox*, UINT), OnCharToItem,                                              \
                 call.lResult =                                                                                        \
                     (pThis->*pfn)(LOWORD(call.wParam), AfxListBoxFromHandle(reinterpret_cast<HWND>(call.lParam)),     \
                                   HIWORD(call.wParam));                                                               \
                 return TRUE;)
// Meant for MDI child windows, when they are activated, moved or sized.
#define ON_WM_CHILDACTIVATE() AFX_WM_VOID(WM_CHILDACTIVATE, OnChildActivate)
// The entry reports the message as done, and destroying the window is DefWindowProc's part. A
// handler that returns without destroying the window or passing the message on therefore keeps it
// open, which is how a close is refused.
#define ON_WM_CLOSE() AFX_WM_VOID(WM_CLOSE, OnClose)
// As the reflected form, but the owner also receives the control id, by which it can tell its
// sorted owner-drawn controls apart. The sign of the result decides the order.
#define ON_WM_COMPAREITEM()                                                                                            \
    AFX_WM_ENTRY(WM_COMPAREITEM, int(int, LPCOMPAREITEMSTRUCT), OnCompareItem,                                         \
                 call.lResult = (pThis->*pfn)(int(call.wParam), reinterpret_cast<LPCOMPAREITEMSTRUCT>(call.lParam));   \
                 return TRUE;)
// The point is in screen coordinates. When the menu is asked for from the keyboard lParam is -1
// and the signed unpacking gives (-1, -1), so a handler must choose a place of its own in that
// case.
#define ON_WM_CONTEXTMENU()                                                                                            \
    AFX_WM_ENTRY(WM_CONTEXTMENU, void(CWnd*, CPoint), OnContextMenu,                                                   \
                 (pThis->*pfn)(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam)), AFX_LPARAM_POINT(call.lParam));  \
                 return TRUE;)
// The structure and its data are valid only until the handler returns; copy what is kept. The BOOL
// goes back to the sender as the result of its SendMessage.
#define ON_WM_COPYDATA()                                                                                               \
    AFX_WM_ENTRY(WM_COPYDATA, BOOL(CWnd*, COPYDATASTRUCT*), OnCopyData,                                                \
                 call.lResult = (pThis->*pfn)(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam)),                   \
                                              reinterpret_cast<COPYDATASTRUCT*>(call.lParam));                         \
                 return TRUE;)
// The int is the creation result: 0 goes on, -1 makes the system destroy the window and the create
// call fail. The sign survives the widening to LRESULT, which the -1 needs. A plain TRUE is not
// the success value here.
#define ON_WM_CREATE()                                                                                                 \
    AFX_WM_ENTRY(WM_CREATE, int(LPCREATESTRUCT), OnCreate,                                                             \
                 call.lResult = (pThis->*pfn)(reinterpret_cast<LPCREATESTRUCT>(call.lParam));                          \
                 return TRUE;)
// Takes every WM_CTLCOLORxxx message; nCtlColor is the CTLCOLOR_ kind.
#define ON_WM_CTLCOLOR()                                                                                               \
    AFX_WM_ENTRY(WM_CTLCOLOR, HBRUSH(CDC*, CWnd*, UINT), OnCtlColor,                                                   \
                 call.lResult = reinterpret_cast<LRESULT>(                                                             \
                     (pThis->*pfn)(CDC::FromHandle(reinterpret_cast<HDC>(call.wParam)),                                \
                                   CWnd::FromHandle(reinterpret_cast<HWND>(call.lParam)), call.nID));                  \
                 return TRUE;)
// The first argument is the control id. The owner should free what the item's itemData refers to;
// removing many items brings one message for each item that needs it.
#define ON_WM_DELETEITEM()                                                                                             \
    AFX_WM_ENTRY(WM_DELETEITEM, void(int, LPDELETEITEMSTRUCT), OnDeleteItem,                                           \
                 (pThis->*pfn)(int(call.wParam), reinterpret_cast<LPDELETEITEMSTRUCT>(call.lParam));                   \
                 call.lResult = TRUE; return TRUE;)
// The window is going away but its child windows still exist, so their contents can still be read
// here. Work that must come after the children are gone belongs in OnNcDestroy.
#define ON_WM_DESTROY() AFX_WM_VOID(WM_DESTROY, OnDestroy)
// The id is 0 when the item belongs to a menu, so look at the structure's CtlType before looking
// up a control. The DC in the structure is lent and must be left with its original objects
// selected.
#define ON_WM_DRAWITEM()                                                                                               \
    AFX_WM_ENTRY(WM_DRAWITEM, void(int, LPDRAWITEMSTRUCT), OnDrawItem,                                                 \
                 (pThis->*pfn)(int(call.wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(call.lParam));                     \
                 call.lResult = TRUE; return TRUE;)
// Tells of a change already made; the handler cannot refuse it.
#define ON_WM_ENABLE() AFX_WM_ENTRY(WM_ENABLE, void(BOOL), OnEnable, (pThis->*pfn)(BOOL(call.wParam)); return TRUE;)
// FALSE means that the session goes on after all, so final saving belongs under TRUE only. The
// process may be ended soon after the handler returns. The reason bits in lParam are not passed.
#define ON_WM_ENDSESSION()                                                                                             \
    AFX_WM_ENTRY(WM_ENDSESSION, void(BOOL), OnEndSession, (pThis->*pfn)(BOOL(call.wParam)); return TRUE;)
// The first argument says whether a dialog or a menu is idle (MSGF_DIALOGBOX or MSGF_MENU), and
// the window is accordingly the dialog or the menu's owner.
#define ON_WM_ENTERIDLE()                                                                                              \
    AFX_WM_ENTRY(WM_ENTERIDLE, void(UINT, CWnd*), OnEnterIdle,                                                         \
                 (pThis->*pfn)(UINT(call.wParam), CWnd::FromHandle(reinterpret_cast<HWND>(call.lParam)));              \
                 return TRUE;)
// The BOOL is TRUE for a menu opened by TrackPopupMenu and FALSE for the window's menu bar.
#define ON_WM_ENTERMENULOOP()                                                                                          \
    AFX_WM_ENTRY(WM_ENTERMENULOOP, void(BOOL), OnEnterMenuLoop, (pThis->*pfn)(BOOL(call.wParam)); return TRUE;)
// The closing half of ON_WM_ENTERMENULOOP, with the flag meaning the same; undo here what was set
// up there.
#define ON_WM_EXITMENULOOP()                                                                                           \
    AFX_WM_ENTRY(WM_EXITMENULOOP, void(BOOL), OnExitMenuLoop, (pThis->*pfn)(BOOL(call.wParam)); return TRUE;)
// The answer goes into lResult: TRUE says the background is done, FALSE leaves the erase flag set
// for the following BeginPaint. The thunk itself returns TRUE in both cases, so FALSE does not
// pass the message on. The DC is lent for the call.
#define ON_WM_ERASEBKGND()                                                                                             \
    AFX_WM_ENTRY(WM_ERASEBKGND, BOOL(CDC*), OnEraseBkgnd,                                                              \
                 call.lResult = (pThis->*pfn)(CDC::FromHandle(reinterpret_cast<HDC>(call.wParam)));                    \
                 return TRUE;)
// The UINT is a set of DLGC_ flags that says which keys the dialog leaves to this control. lParam,
// which can point to the key message in question, is not handed on.
#define ON_WM_GETDLGCODE()                                                                                             \
    AFX_WM_ENTRY(WM_GETDLGCODE, UINT(), OnGetDlgCode, call.lResult = (pThis->*pfn)(); return TRUE;)
// The structure comes filled with the system's defaults, so change just the members that matter.
// For a sizable top-level window it can arrive before WM_NCCREATE, so the handler must not rely on
// anything set up in OnCreate.
#define ON_WM_GETMINMAXINFO()                                                                                          \
    AFX_WM_ENTRY(WM_GETMINMAXINFO, void(MINMAXINFO*), OnGetMinMaxInfo,                                                 \
                 (pThis->*pfn)(reinterpret_cast<MINMAXINFO*>(call.lParam));                                            \
                 return TRUE;)
// The message is WM_HELP, although the entry and member are named after the structure. The
// structure says whether a control or a menu item was asked about.
#define ON_WM_HELPINFO()                                                                                               \
    AFX_WM_ENTRY(WM_HELP, BOOL(HELPINFO*), OnHelpInfo,                                                                 \
                 call.lResult = (pThis->*pfn)(reinterpret_cast<HELPINFO*>(call.lParam));                               \
                 return TRUE;)
// For scroll bars of the window or its children. A NULL lParam, meaning the window's own bar, goes
// through AfxScrollBarFromHandle like any other handle. The position is signed 16-bit and has
// meaning only for the thumb codes; for the rest, work from the current position.
#define ON_WM_HSCROLL()                                                                                                \
    AFX_WM_ENTRY(WM_HSCROLL, void(UINT, UINT, CScrollBar*), OnHScroll,                                                 \
                 (pThis->*pfn)(LOWORD(call.wParam), UINT((short)HIWORD(call.wParam)),                                  \
                               AfxScrollBarFromHandle(reinterpret_cast<HWND>(call.lParam)));                           \
                 return TRUE;)
// Comes once as a menu comes into use, before anything is shown; changes to single popups fit
// better in OnInitMenuPopup.
#define ON_WM_INITMENU()                                                                                               \
    AFX_WM_ENTRY(WM_INITMENU, void(CMenu*), OnInitMenu,                                                                \
                 (pThis->*pfn)(CMenu::FromHandle(reinterpret_cast<HMENU>(call.wParam)));                               \
                 return TRUE;)
// lParam is split: the low word is the popup's position in its parent menu, the high word is
// nonzero for the window's system menu. Handlers that update items by command id should leave the
// system menu alone.
#define ON_WM_INITMENUPOPUP()                                                                                          \
    AFX_WM_ENTRY(WM_INITMENUPOPUP, void(CMenu*, UINT, BOOL), OnInitMenuPopup,                                          \
                 (pThis->*pfn)(CMenu::FromHandle(reinterpret_cast<HMENU>(call.wParam)), LOWORD(call.lParam),           \
                               BOOL(HIWORD(call.lParam)));                                                             \
                 return TRUE;)
// The first argument is a virtual-key code. Holding a key repeats the message; flag 0x4000 is set
// in the repeats, which lets a handler act on the first press only. Combinations with Alt come
// through ON_WM_SYSKEYDOWN.
#define ON_WM_KEYDOWN() AFX_WM_KEY(WM_KEYDOWN, OnKeyDown)
// The release can reach a window that did not see the press, if the focus moved in between.
#define ON_WM_KEYUP() AFX_WM_KEY(WM_KEYUP, OnKeyUp)
// The window passed is the one gaining the focus; the message holds NULL when no window does.
// Avoid showing or activating windows here, as that changes the focus while it is already moving.
#define ON_WM_KILLFOCUS()                                                                                              \
    AFX_WM_ENTRY(WM_KILLFOCUS, void(CWnd*), OnKillFocus,                                                               \
                 (pThis->*pfn)(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam)));                                 \
                 return TRUE;)
// Sent only if the window class has CS_DBLCLKS; otherwise a second press comes as another
// WM_LBUTTONDOWN. The order is down, up, double click, up, so OnLButtonDown has already run for
// the first press.
#define ON_WM_LBUTTONDBLCLK() AFX_WM_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
// To see the release even outside the window, the handler has to capture the mouse.
#define ON_WM_LBUTTONDOWN() AFX_WM_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
// Without capture, a release outside the window goes elsewhere, so drag state set on the press
// must also be cleared in OnCaptureChanged or OnCancelMode.
#define ON_WM_LBUTTONUP() AFX_WM_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_MBUTTONDBLCLK() AFX_WM_MOUSE(WM_MBUTTONDBLCLK, OnMButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_WM_MOUSE(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_WM_MOUSE(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_WM_MOUSE(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_WM_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
// DefWindowProc makes WM_CONTEXTMENU out of this message, so a handler that keeps the message to
// itself also stops OnContextMenu from being called.
#define ON_WM_RBUTTONUP() AFX_WM_MOUSE(WM_RBUTTONUP, OnRButtonUp)
// May come although the mouse stands still, for instance after windows change beneath it; compare
// the point with the last one before treating it as movement.
#define ON_WM_MOUSEMOVE() AFX_WM_MOUSE(WM_MOUSEMOVE, OnMouseMove)
// Comes only after TrackMouseEvent has asked for it, and once for each request. The arguments are
// those of the button messages, which is why the same macro serves.
#define ON_WM_MOUSEHOVER() AFX_WM_MOUSE(WM_MOUSEHOVER, OnMouseHover)
// Needs a TrackMouseEvent request with TME_LEAVE; the request is used up by the message, so it
// must be made again when the mouse returns. No point is given, as the mouse is already outside.
#define ON_WM_MOUSELEAVE() AFX_WM_VOID(WM_MOUSELEAVE, OnMouseLeave)
// Sizes are returned by writing to the structure. For a list or combo box of fixed item height
// this can come while a dialog is still creating its controls, before WM_INITDIALOG, so members
// set up there are not ready. The id is 0 for menus.
#define ON_WM_MEASUREITEM()                                                                                            \
    AFX_WM_ENTRY(WM_MEASUREITEM, void(int, LPMEASUREITEMSTRUCT), OnMeasureItem,                                        \
                 (pThis->*pfn)(int(call.wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(call.lParam));                  \
                 call.lResult = TRUE; return TRUE;)
// Called for a key that matches no mnemonic. The LRESULT is two values, an MNC_ action in the high
// word and an item position in the low word, so build it with MAKELRESULT; a bare position would
// be read as action 0.
#define ON_WM_MENUCHAR()                                                                                               \
    AFX_WM_ENTRY(WM_MENUCHAR, LRESULT(UINT, UINT, CMenu*), OnMenuChar,                                                 \
                 call.lResult = (pThis->*pfn)(LOWORD(call.wParam), HIWORD(call.wParam),                                \
                                              CMenu::FromHandle(reinterpret_cast<HMENU>(call.lParam)));                \
                 return TRUE;)
// The item is a command id, or a position if the flags contain MF_POPUP. Flags 0xFFFF with a null
// menu mean that the menu has closed; test this first, as 0xFFFF has the MF_POPUP bit set too. The
// menu is passed as a raw HMENU.
#define ON_WM_MENUSELECT()                                                                                             \
    AFX_WM_ENTRY(WM_MENUSELECT, void(UINT, UINT, HMENU), OnMenuSelect,                                                 \
                 (pThis->*pfn)(LOWORD(call.wParam), HIWORD(call.wParam), reinterpret_cast<HMENU>(call.lParam));        \
                 return TRUE;)
// The window is the top-level parent of the one clicked; the other arguments are the hit-test code
// and the mouse message. The result is an MA_ code that decides both whether to activate and
// whether the click is still delivered.
#define ON_WM_MOUSEACTIVATE()                                                                                          \
    AFX_WM_ENTRY(WM_MOUSEACTIVATE, int(CWnd*, UINT, UINT), OnMouseActivate,                                            \
                 call.lResult = (pThis->*pfn)(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam)),                   \
                                              LOWORD(call.lParam), HIWORD(call.lParam));                               \
                 return TRUE;)
// The point is in screen coordinates, as the message gives it.
#define ON_WM_MOUSEWHEEL()                                                                                             \
    AFX_WM_ENTRY(WM_MOUSEWHEEL, BOOL(UINT, short, CPoint), OnMouseWheel,                                               \
                 call.lResult =                                                                                        \
                     (pThis->*pfn)(LOWORD(call.wParam), (short)HIWORD(call.wParam), AFX_LPARAM_POINT(call.lParam));    \
                 return TRUE;)
// Unlike the vertical wheel's handler this one returns nothing, so lResult stays as it was. The
// distance is read as signed: 0xFF88 is -120, one notch to the left. The point is in screen
// coordinates.
#define ON_WM_MOUSEHWHEEL()                                                                                            \
    AFX_WM_ENTRY(WM_MOUSEHWHEEL, void(UINT, short, CPoint), OnMouseHWheel,                                             \
                 (pThis->*pfn)(LOWORD(call.wParam), (short)HIWORD(call.wParam), AFX_LPARAM_POINT(call.lParam));        \
                 return TRUE;)
// The position is that of the client area, not of the frame. It must be read as signed: a window
// on a monitor left of the primary one has negative x, and 0x8300 means -32000, not 33536.
#define ON_WM_MOVE()                                                                                                   \
    AFX_WM_ENTRY(WM_MOVE, void(int, int), OnMove, (pThis->*pfn)(AFX_LPARAM_X(call.lParam), AFX_LPARAM_Y(call.lParam)); \
                 return TRUE;)
// The rectangle is the drag rectangle in screen coordinates, and changing it moves the window
// elsewhere. lResult is set to TRUE so the sender knows the message was processed and takes the
// handler's changes.
#define ON_WM_MOVING()                                                                                                 \
    AFX_WM_ENTRY(WM_MOVING, void(UINT, LPRECT), OnMoving,                                                              \
                 (pThis->*pfn)(UINT(call.wParam), reinterpret_cast<LPRECT>(call.lParam));                              \
                 call.lResult = TRUE; return TRUE;)
// When the argument is FALSE the result decides: TRUE lets the caption turn inactive, FALSE
// prevents the change. Both go to lResult, while the thunk answers TRUE regardless.
#define ON_WM_NCACTIVATE()                                                                                             \
    AFX_WM_ENTRY(WM_NCACTIVATE, BOOL(BOOL), OnNcActivate, call.lResult = (pThis->*pfn)(BOOL(call.wParam)); return TRUE;)
// With a FALSE first argument lParam points to a single RECT, so the handler may touch only
// rgrc[0] of the structure then. It shrinks that rectangle from window to client area. The handler
// returns no value, so lResult stays untouched and the WVR_ codes cannot be returned this way.
#define ON_WM_NCCALCSIZE()                                                                                             \
    AFX_WM_ENTRY(WM_NCCALCSIZE, void(BOOL, NCCALCSIZE_PARAMS*), OnNcCalcSize,                                          \
                 (pThis->*pfn)(BOOL(call.wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(call.lParam));                  \
                 return TRUE;)
// Comes before WM_CREATE and has the opposite success value: TRUE goes on, and FALSE makes the
// create call fail. Do not copy the 0 of OnCreate here.
#define ON_WM_NCCREATE()                                                                                               \
    AFX_WM_ENTRY(WM_NCCREATE, BOOL(LPCREATESTRUCT), OnNcCreate,                                                        \
                 call.lResult = (pThis->*pfn)(reinterpret_cast<LPCREATESTRUCT>(call.lParam));                          \
                 return TRUE;)
// The last message of a window's life, after its children are gone; the handle must not be used
// once it has been handled.
#define ON_WM_NCDESTROY() AFX_WM_VOID(WM_NCDESTROY, OnNcDestroy)
// The point is in screen coordinates and signed. The result is an HT code that steers what
// follows: answering HTCAPTION over the client area lets the user drag the window by it, and
// clicks there then come as non-client messages.
#define ON_WM_NCHITTEST()                                                                                              \
    AFX_WM_ENTRY(WM_NCHITTEST, LRESULT(CPoint), OnNcHitTest,                                                           \
                 call.lResult = (pThis->*pfn)(AFX_LPARAM_POINT(call.lParam));                                          \
                 return TRUE;)
// On the caption, DefWindowProc maximizes or restores the window in answer to this; a handler that
// does not pass it on turns that off.
#define ON_WM_NCLBUTTONDBLCLK() AFX_WM_NCMOUSE(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
// DefWindowProc starts moving, sizing and the caption buttons from this message and may run its
// own loop until the button is released. Code placed after the call to the base handler can
// therefore run only when the drag is over.
#define ON_WM_NCLBUTTONDOWN() AFX_WM_NCMOUSE(WM_NCLBUTTONDOWN, OnNcLButtonDown)
// May not come after a press on the frame or caption, as the system's move loop can take the
// release itself.
#define ON_WM_NCLBUTTONUP() AFX_WM_NCMOUSE(WM_NCLBUTTONUP, OnNcLButtonUp)
#define ON_WM_NCMBUTTONDBLCLK() AFX_WM_NCMOUSE(WM_NCMBUTTONDBLCLK, OnNcMButtonDblClk)
#define ON_WM_NCMBUTTONDOWN() AFX_WM_NCMOUSE(WM_NCMBUTTONDOWN, OnNcMButtonDown)
#define ON_WM_NCMBUTTONUP() AFX_WM_NCMOUSE(WM_NCMBUTTONUP, OnNcMButtonUp)
#define ON_WM_NCRBUTTONDBLCLK() AFX_WM_NCMOUSE(WM_NCRBUTTONDBLCLK, OnNcRButtonDblClk)
#define ON_WM_NCRBUTTONDOWN() AFX_WM_NCMOUSE(WM_NCRBUTTONDOWN, OnNcRButtonDown)
#define ON_WM_NCRBUTTONUP() AFX_WM_NCMOUSE(WM_NCRBUTTONUP, OnNcRButtonUp)
// Coming from the frame into the client area brings ON_WM_MOUSEMOVE instead, so hover state kept
// for the frame needs clearing there as well.
#define ON_WM_NCMOUSEMOVE() AFX_WM_NCMOUSE(WM_NCMOUSEMOVE, OnNcMouseMove)
// wParam holds the region to redraw, which the handler does not receive; it has to paint the whole
// frame or use DefWindowProc for the standard parts.
#define ON_WM_NCPAINT() AFX_WM_VOID(WM_NCPAINT, OnNcPaint)
// The handler must validate the window, which BeginPaint (and so a CPaintDC) does. If it returns
// without that, the update region stays and WM_PAINT keeps coming.
#define ON_WM_PAINT() AFX_WM_VOID(WM_PAINT, OnPaint)
// The parent's form has the same arguments as the reflected one: the event and an lParam whose
// meaning depends on it. The child's id, in the high word, is not passed.
#define ON_WM_PARENTNOTIFY()                                                                                           \
    AFX_WM_ENTRY(WM_PARENTNOTIFY, void(UINT, LPARAM), OnParentNotify, (pThis->*pfn)(LOWORD(call.wParam), call.lParam); \
                 return TRUE;)
// TRUE agrees to the end of the session, FALSE objects. Others may still object, so nothing should
// be torn down before OnEndSession says TRUE.
#define ON_WM_QUERYENDSESSION()                                                                                        \
    AFX_WM_ENTRY(WM_QUERYENDSESSION, BOOL(), OnQueryEndSession, call.lResult = (pThis->*pfn)(); return TRUE;)
// The arguments are the window under the mouse, the hit-test code and the mouse message. TRUE says
// that the cursor has been set and ends the processing; returning TRUE without setting one leaves
// the previous cursor on show.
#define ON_WM_SETCURSOR()                                                                                              \
    AFX_WM_ENTRY(WM_SETCURSOR, BOOL(CWnd*, UINT, UINT), OnSetCursor,                                                   \
                 call.lResult = (pThis->*pfn)(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam)),                   \
                                              LOWORD(call.lParam), HIWORD(call.lParam));                               \
                 return TRUE;)
// The window passed is the one losing the focus, the reverse of OnKillFocus; the message holds
// NULL if there was none.
#define ON_WM_SETFOCUS()                                                                                               \
    AFX_WM_ENTRY(WM_SETFOCUS, void(CWnd*), OnSetFocus,                                                                 \
                 (pThis->*pfn)(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam)));                                 \
                 return TRUE;)
// The string names the changed area and can be null, so test it before comparing. It belongs to
// the sender and is valid only during the call.
#define ON_WM_SETTINGCHANGE()                                                                                          \
    AFX_WM_ENTRY(WM_SETTINGCHANGE, void(UINT, LPCTSTR), OnSettingChange,                                               \
                 (pThis->*pfn)(UINT(call.wParam), reinterpret_cast<LPCTSTR>(call.lParam));                             \
                 return TRUE;)
// The second argument is 0 if the window's own ShowWindow was called, and otherwise a code telling
// that, for example, the parent was minimized.
#define ON_WM_SHOWWINDOW()                                                                                             \
    AFX_WM_ENTRY(WM_SHOWWINDOW, void(BOOL, UINT), OnShowWindow, (pThis->*pfn)(BOOL(call.wParam), UINT(call.lParam));   \
                 return TRUE;)
// Width and height are those of the client area and are read unsigned, as sizes cannot be
// negative. Minimizing sends 0 by 0, so layout code must withstand empty sizes. It can also come
// during creation, before child windows exist.
#define ON_WM_SIZE()                                                                                                   \
    AFX_WM_ENTRY(WM_SIZE, void(UINT, int, int), OnSize,                                                                \
                 (pThis->*pfn)(UINT(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam));                           \
                 return TRUE;)
// The first argument is a WMSZ_ code for the edge being dragged. A handler that corrects the
// rectangle should move that edge, or the opposite side will creep. TRUE in lResult marks the
// change as taken.
#define ON_WM_SIZING()                                                                                                 \
    AFX_WM_ENTRY(WM_SIZING, void(UINT, LPRECT), OnSizing,                                                              \
                 (pThis->*pfn)(UINT(call.wParam), reinterpret_cast<LPRECT>(call.lParam));                              \
                 call.lResult = TRUE; return TRUE;)
// The first argument is GWL_STYLE or GWL_EXSTYLE, which are negative (-16 and -20), so wParam is
// cast to int. The change is already in force.
#define ON_WM_STYLECHANGED()                                                                                           \
    AFX_WM_ENTRY(WM_STYLECHANGED, void(int, LPSTYLESTRUCT), OnStyleChanged,                                            \
                 (pThis->*pfn)(int(call.wParam), reinterpret_cast<LPSTYLESTRUCT>(call.lParam));                        \
                 return TRUE;)
// Same arguments as ON_WM_STYLECHANGED, but sent before the change: the handler may alter styleNew
// in the structure and so decide what is applied.
#define ON_WM_STYLECHANGING()                                                                                          \
    AFX_WM_ENTRY(WM_STYLECHANGING, void(int, LPSTYLESTRUCT), OnStyleChanging,                                          \
                 (pThis->*pfn)(int(call.wParam), reinterpret_cast<LPSTYLESTRUCT>(call.lParam));                        \
                 return TRUE;)
// Comes for a character typed with Alt held. DefWindowProc looks up menu mnemonics from it, so
// pass on what is not used.
#define ON_WM_SYSCHAR() AFX_WM_KEY(WM_SYSCHAR, OnSysChar)
// Sent to top-level windows; they have to pass it to child controls that keep colours or brushes
// of their own.
#define ON_WM_SYSCOLORCHANGE() AFX_WM_VOID(WM_SYSCOLORCHANGE, OnSysColorChange)
// The system uses the low four bits of the command for itself, and the thunk passes them unmasked.
// Compare with (nID & 0xFFF0): a caption drag may arrive as 0xF012, which masks to SC_MOVE,
// 0xF010. Unhandled commands must go to the base, or moving and closing stop working.
#define ON_WM_SYSCOMMAND()                                                                                             \
    AFX_WM_ENTRY(WM_SYSCOMMAND, void(UINT, LPARAM), OnSysCommand, (pThis->*pfn)(UINT(call.wParam), call.lParam);       \
                 return TRUE;)
// Comes for keys pressed with Alt, and for F10. Flag 0x2000 tells whether Alt is down. Alt+F4 is
// turned into a close by DefWindowProc, so a handler that keeps every key disables it.
#define ON_WM_SYSKEYDOWN() AFX_WM_KEY(WM_SYSKEYDOWN, OnSysKeyDown)
// Releasing Alt alone also comes here and makes DefWindowProc enter the menu bar.
#define ON_WM_SYSKEYUP() AFX_WM_KEY(WM_SYSKEYUP, OnSysKeyUp)
// The id stays pointer-sized, so an address used as a timer id is not cut in a 64-bit process.
// Messages already queued may still arrive after KillTimer, so the handler should check that the
// timer is still wanted.
#define ON_WM_TIMER()                                                                                                  \
    AFX_WM_ENTRY(WM_TIMER, void(UINT_PTR), OnTimer, (pThis->*pfn)(UINT_PTR(call.wParam)); return TRUE;)
// Sent by list boxes with LBS_WANTKEYBOARDINPUT. The parameter order and the answers are those of
// ON_WM_CHARTOITEM, with a virtual-key code first; the caret index is in the high word of wParam,
// not in lParam.
#define ON_WM_VKEYTOITEM()                                                                                             \
    AFX_WM_ENTRY(WM_VKEYTOITEM, int(UINT, CListBox*, UINT), OnVKeyToItem,                                              \
                 call.lResult =                                                                                        \
                     (pThis->*pfn)(LOWORD(call.wParam), AfxListBoxFromHandle(reinterpret_cast<HWND>(call.lParam)),     \
                                   HIWORD(call.wParam));                                                               \
                 return TRUE;)
// As ON_WM_HSCROLL for the vertical bar. A position of 40000 has its top bit set and arrives as
// -25536 after the cast to int, so ranges beyond 32767 need GetScrollInfo.
#define ON_WM_VSCROLL()                                                                                                \
    AFX_WM_ENTRY(WM_VSCROLL, void(UINT, UINT, CScrollBar*), OnVScroll,                                                 \
                 (pThis->*pfn)(LOWORD(call.wParam), UINT((short)HIWORD(call.wParam)),                                  \
                               AfxScrollBarFromHandle(reinterpret_cast<HWND>(call.lParam)));                           \
                 return TRUE;)
// DefWindowProc sends WM_SIZE and WM_MOVE while handling this message. If the handler does not
// pass it on, OnSize and OnMove are not called for the change.
#define ON_WM_WINDOWPOSCHANGED()                                                                                       \
    AFX_WM_ENTRY(WM_WINDOWPOSCHANGED, void(WINDOWPOS*), OnWindowPosChanged,                                            \
                 (pThis->*pfn)(reinterpret_cast<WINDOWPOS*>(call.lParam));                                             \
                 return TRUE;)
// Sent before the change, and the structure may be edited to alter it. Look at flags first: with
// SWP_NOSIZE or SWP_NOMOVE set, the size or position members are not in use and should not be
// relied on.
#define ON_WM_WINDOWPOSCHANGING()                                                                                      \
    AFX_WM_ENTRY(WM_WINDOWPOSCHANGING, void(WINDOWPOS*), OnWindowPosChanging,                                          \
                 (pThis->*pfn)(reinterpret_cast<WINDOWPOS*>(call.lParam));                                             \
                 return TRUE;)
