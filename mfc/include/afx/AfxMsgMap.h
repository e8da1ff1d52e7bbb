// Message maps: the static tables through which a CCmdTarget-derived class names the members that
// handle window messages, commands and notifications.
//
// A class declares its map with DECLARE_MESSAGE_MAP() and defines it between
// BEGIN_MESSAGE_MAP(theClass, baseClass) and END_MESSAGE_MAP(). The base named there is where the
// search goes on when no entry of the map matches; it may be any base class, also one further up,
// which skips the maps in between.
//
// Every entry carries its own thunk: a small function made by the entry's macro that unpacks the
// message arguments and calls the handler through a member pointer of the exact signature the
// message calls for. A handler declared with other parameter or result types does not compile, and
// no member pointer is ever cast to another type.
#pragma once

#include <afxver_.h>

class CCmdTarget;
class CWnd;
class CDC;
class CMenu;
class CScrollBar;
class CListBox;

// Marks message handlers in class declarations; has no effect.
#define afx_msg

// A control's notification arrives at the control's own map under this offset when its parent
// reflects it (ON_CONTROL_REFLECT, ON_NOTIFY_REFLECT, ON_WM_CTLCOLOR_REFLECT ...).
#define WM_REFLECT_BASE 0xBC00

// Code of a command from a menu or an accelerator (the same value as BN_CLICKED).
#define CN_COMMAND 0

// The one message under which ON_WM_CTLCOLOR takes every WM_CTLCOLORxxx message.
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif

// What a thunk gets: the message, and for commands and notifications the id and the notification
// record. A thunk stores the handler's answer in lResult.
struct AFX_MSGCALL
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT lResult;
    UINT nID;         // command or control id (commands, notifications, ranges)
    NMHDR* pNMHDR;    // WM_NOTIFY
    LRESULT* pResult; // WM_NOTIFY: where the handler puts its answer; never null
};

// Answers whether the entry handled the message; the _EX entries and the reflected WM_CTLCOLOR
// answer FALSE to let the message go on.
typedef BOOL (*AFX_PMSGTHUNK)(CCmdTarget* pTarget, AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;        // the message; WM_COMMAND, WM_NOTIFY or WM_REFLECT_BASE + either for commands
    UINT nCode;           // low word of the control notification code (commands and notifications)
    UINT nID;             // first control id of the entry
    UINT nLastID;         // last control id (the same for single ids)
    const UINT* pnRegMsg; // the variable holding a registered message (ON_REGISTERED_MESSAGE)
    AFX_PMSGTHUNK pfn;    // null ends the map
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP*(PASCAL* pfnGetBaseMap)(); // null for the root map
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Message value of ON_REGISTERED_MESSAGE entries; the real value is read from the variable.
#define AFX_REGISTERED_MESSAGE_ENTRY 0xC000

// WM_NOTIFY arguments handed to OnCmdMsg as pExtra.
struct AFX_NOTIFY
{
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// Filled by OnCmdMsg instead of calling the handler when the caller only asks who would handle.
struct AFX_CMDHANDLERINFO
{
    CCmdTarget* pTarget;
    AFX_PMSGTHUNK pfn;
};

#define DECLARE_MESSAGE_MAP()                                                                                          \
  protected:                                                                                                           \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();                                                               \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                         \
    const AFX_MSGMAP* theClass::GetMessageMap() const                                                                  \
    {                                                                                                                  \
        return GetThisMessageMap();                                                                                    \
    }                                                                                                                  \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap()                                                             \
    {                                                                                                                  \
        using ThisClass [[maybe_unused]] = theClass;                                                                   \
        using TheBaseClass = baseClass;                                                                                \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define BEGIN_TEMPLATE_MESSAGE_MAP(theClass, type_name, baseClass)                                                     \
    template <typename type_name> const AFX_MSGMAP* theClass<type_name>::GetMessageMap() const                         \
    {                                                                                                                  \
        return GetThisMessageMap();                                                                                    \
    }                                                                                                                  \
    template <typename type_name> const AFX_MSGMAP* PASCAL theClass<type_name>::GetThisMessageMap()                    \
    {                                                                                                                  \
        using ThisClass [[maybe_unused]] = theClass<type_name>;                                                        \
        using TheBaseClass = baseClass;                                                                                \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// clang-format off
#define END_MESSAGE_MAP()                                                                                              \
            {0, 0, 0, 0, nullptr, nullptr}                                                                             \
        };                                                                                                             \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};                  \
        return &messageMap;                                                                                            \
    }
// clang-format on

// The thunk of one entry. Signature is the handler's function type, memberFxn the member; the
// remaining arguments are the body, which calls (pThis->*pfn)(...) and answers TRUE or FALSE.
#define AFX_MSG_THUNK(Signature, memberFxn, ...)                                                                       \
    [](CCmdTarget* pTarget, AFX_MSGCALL& call) -> BOOL {                                                               \
        using AfxHandlerType = Signature;                                                                              \
        constexpr AfxHandlerType ThisClass::*pfn = memberFxn;                                                          \
        ThisClass* pThis = static_cast<ThisClass*>(pTarget);                                                           \
        (void)call;                                                                                                    \
        __VA_ARGS__                                                                                                    \
    }

// An entry for a window message whose handler has the standard name.
#define AFX_WM_ENTRY(msg, Signature, memberName, ...)                                                                  \
    {msg, 0, 0, 0, nullptr, AFX_MSG_THUNK(Signature, &ThisClass::memberName, __VA_ARGS__)},

// Argument unpacking shared by the entries.
#define AFX_LPARAM_X(lp) ((int)(short)LOWORD(lp))
#define AFX_LPARAM_Y(lp) ((int)(short)HIWORD(lp))
#define AFX_LPARAM_POINT(lp) CPoint(AFX_LPARAM_X(lp), AFX_LPARAM_Y(lp))

#include <afx/AfxMsgMapEntries.h>
