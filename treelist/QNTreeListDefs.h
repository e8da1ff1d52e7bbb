// The tree list's public vocabulary: style words, notification codes, the records that travel with
// notifications and operations, the callback types and the ids of the library's own tree-list
// resources. Hosts include it through QNTreeListBase.h.
#pragma once
#include <windows.h>

#include <commctrl.h>
#include <stddef.h>

#include "QNTreeListResources.h"
#include "Source/QNTreeElement.h"

// Style word (SetStyleFlags)
#define QNTV_MULTIPLE_SELECTION 0x1
#define QNTV_OWNERDRAW_BG 0x2
#define QNTV_OWNERDRAW_FG 0x4
#define QNTV_TVS_HASBUTTONS 0x8
#define QNTV_TVS_HASLINES 0x10
#define QNTV_TVS_LINESATROOT 0x20
#define QNTV_TVS_DISABLEDRAGDROP 0x40
#define QNTV_CHECKBOXES 0x80
#define QNTV_VFADER 0x100
#define QNTV_HFADER 0x200
#define QNTV_HEADERCTRL 0x400
#define QNTV_DYNAMIC_EXPAND 0x800
#define QNTV_ENABLEKEYBOARD 0x1000
#define QNTV_KEYBOARDNOTIFICATION 0x8000
#define QNTV_VARIABLEITEMHEIGHT 0x10000
#define QNTV_NOREFRESHDBVIEW 0x20000
#define QNTV_MULTISELECT_MOUSE 0x40000
#define QNTV_PASTECURSOR 0x80000
#define QNTV_DYNAMIC_WINCONTROLS 0x100000
#define QNTV_OVERRIDE_DRAGCURSOR 0x200000
#define QNTV_NO_MOUSE_SEL 0x400000
#define QNTV_DYNAMIC_FADER 0x800000
#define QNTV_SELECTWHOLEITEM 0x1000000
#define QNTV_VERTICALDRAGCURSOR 0x2000000
#define QNTV_MULTIPLEORDERDRAG 0x4000000
#define QNTV_USE_CACHED_BG_LAYER 0x8000000
#define QNTV_SCROLL_LINE_BY_LINE 0x10000000
#define QNTV_USE_SMOOTH_SCROLLING 0x20000000
#define QNTV_ALTERNATE_SELECTION 0x40000000
#define QNTV_DESIGN_DRAVOLK 0x80000000
// The style of a control fresh from the factory.
#define QNTV_DEFAULT_STYLE 0x741

// Extended style word (SetExtendedStyleFlags)
#define QNTVX_DISABLE_WINDOWS_MESSAGES 0x1
#define QNTVX_USE_LISTENER_CALLBACKS 0x2
#define QNTVX_CUSTOM_WINCONTROLS 0x4
#define QNTVX_SCROLL_VERT_PIXEL_LINE 0x8
#define QNTVX_CUSTOM_PASTE_CURSOR 0x10
#define QNTVX_NO_KEYBOARD_DELETE 0x20
#define QNTVX_USE_FOREGROUND_CLIPPING 0x40
#define QNTVX_CUSTOM_FOREGROUND_CLIPPING 0x80
#define QNTVX_ALTERNATING_ITEMBACKGROUND 0x100
#define QNTVX_SET_SMOOTH_SCROLLING_MANUALLY 0x200
#define QNTVX_NO_SMOOTH_SCROLLING 0x200
#define QNTVX_INERT_DRAG 0x400
#define QNTVX_HITTEST_MARGINS 0x800
#define QNTVX_HITTEST_NOTIFY 0x1000
#define QNTVX_USE_BACKGROUNDCOLOR 0x2000
#define QNTVX_DYNAMIC_GRAPHICAL_FADERS 0x4000
#define QNTVX_NOTIFY_POSTPAINT 0x20000
#define QNTVX_CHECK_MOUSEWHEEL_WINDOW 0x40000
#define QNTVX_CUT_LOWER_RIGHT_CORNER 0x80000
#define QNTVX_SCROLL_HORZ_PIXEL_LINE 0x100000
#define QNTVX_CUT_ITEMS 0x200000
#define QNTVX_NOTIFY_DRAWGROUNDING 0x400000
#define QNTVX_NO_FRAME 0x800000
#define QNTVX_FOCUS_ON_MOUSEOVER 0x2000000
#define QNTVX_NOTIFY_TOOLTIP_PERMANENT 0x4000000
#define QNTVX_DRAW_NULL_ON_EMPTY 0x8000000

// Notification codes: the wParam of the notification message, the lParam its argument.
#define TLCN_QUERYDROP 0
#define TLCN_DODROP 1
#define TLCN_LBUTTONDOWN 2
#define TLCN_RBUTTONDOWN 3
#define TLCN_LBUTTONUP 4
#define TLCN_RBUTTONUP 5
#define TLCN_LBUTTONDBLCLK 6
#define TLCN_RBUTTONDBLCLK 7
#define TLCN_COLLAPSE 8
#define TLCN_EXPAND 9
#define TLCN_DBUPDATE 10
#define TLCN_SELCHANGE 11
#define TLCN_VIEWMODECHANGE 12
#define TLCN_SIZECHANGE 13
#define TLCN_ENTRYREMOVED 15
#define TLCN_REMOVE 17
#define TLCN_DRAWBG 18
#define TLCN_DRAWFG 19
#define TLCN_STATECHANGED 20
#define TLCN_ORDERCHANGED 21
#define TLCN_MOUSEMOVE 22
#define TLCN_CANEXPAND 23
#define TLCN_BUTTONCLICK 25
#define TLCN_KEYBOARD 26
#define TLCN_RESIZE 27
#define TLCN_MEASUREITEM 28
#define TLCN_ORDERWILLBECHANGED 30
#define TLCN_STATEWILLBECHANGED 31
#define TLCN_BTNPRESSED 32
#define TLCN_SETFOCUS 33
#define TLCN_EDITLABEL 34
#define TLCN_HEADCLICKED 35
#define TLCN_ITEMFORTOOLTIP 36
#define TLCN_PREPAINT 37
#define TLCN_DRAWINSERTMARK 38
#define TLCN_CLIPFOREGROUND 39
#define TLCN_HITTEST 40
#define TLCN_POSTPAINT 41
#define TLCN_DRAWGROUNDING 42
#define TLCN_DRAWITEM 43
#define TLCN_EDITLABELCANCEL 44

// Flags of TLCNINFO::value: a left double click, and the host's answer to TLCN_REMOVE that keeps
// the elements.
#define TLCNINFO_FLAG_DBLCLK 0x1
#define TLCNINFO_FLAG_KEEP 0x2

// Image-list kinds (GetImageList, SetImageList).
#define QNTLC_IMAGELIST_NORMAL 0
#define QNTLC_IMAGELIST_SELECTED 2
#define QNTLC_IMAGELIST_GLYPHS 3

// View modes.
#define QNTLC_VIEW_TREE 0
#define QNTLC_VIEW_ICONS 1
#define QNTLC_VIEW_COLUMNS 3

// Groups of tagQNTLC_Layout::mask.
#define QNTLC_LAYOUT_HEADERLINECOLOR 0x1
#define QNTLC_LAYOUT_HEADERTEXTCOLOR 0x2
#define QNTLC_LAYOUT_HEADERSHADOW 0x4
#define QNTLC_LAYOUT_HEADERFIELD 0x8
#define QNTLC_LAYOUT_LINECOLOR 0x20
#define QNTLC_LAYOUT_MARKERCOLOR 0x40
#define QNTLC_LAYOUT_THUMBBORDER 0x80
#define QNTLC_LAYOUT_HEADERFONT 0x100

// The record of element notifications; the control keeps one filled with its selection.
struct TLCNINFO
{
    int size;              // sizeof(TLCNINFO)
    DWORD_PTR value;       // flags (TLCNINFO_FLAG_), or the edited text for TLCN_EDITLABEL
    int count;             // elements in items
    POINT point;           // screen coordinates; (-1, -1) when none
    QNTreeElement** items; // the elements concerned
    DWORD_PTR param;       // the edited element, or a value named by the sender
};
static_assert(sizeof(TLCNINFO) == 48, "TLCNINFO is 48 bytes");

// What a host reads with GetLastMessageData while it handles a notification.
struct tagsTLCNBaseMessageData
{
    virtual ~tagsTLCNBaseMessageData() = default;
    QNTreeElement* pElement = nullptr; // the prospective new parent for TLCN_ORDERWILLBECHANGED
};

// Key notifications (TLCN_KEYBOARD).
struct tagKeyData
{
    int size;   // sizeof(tagKeyData)
    int kind;   // 1 key down, 2 key up, plus 4 for a system key
    int key;    // virtual key code
    int repeat; // repeat count
    int flags;  // key flags of the message
};
static_assert(sizeof(tagKeyData) == 20, "tagKeyData is 20 bytes");

// Drawing notifications.
struct tagDRAWSTRUCT
{
    int size;      // sizeof(tagDRAWSTRUCT)
    HDC hDC;       // where to draw
    RECT rcDraw;   // what to draw
    RECT rcSecond; // a second rectangle, per notification
    DWORD state;
    QNTreeElement* element; // null when the drawing concerns no element
};
static_assert(sizeof(tagDRAWSTRUCT) == 64, "tagDRAWSTRUCT is 64 bytes");

// The record of TLCN_DRAWITEM: a tagDRAWSTRUCT whose first rectangle holds the column position, the
// DrawText format and the text (valid while the notification runs).
struct tagDRAWITEMSTRUCT_QNTLC
{
    int size; // sizeof(tagDRAWITEMSTRUCT_QNTLC), the size of tagDRAWSTRUCT
    HDC hDC;
    int column;       // 1 for the element text, 2 and up for the header's display positions
    DWORD format;     // DrawText format
    const char* text; // what to draw
    RECT rcSecond;    // the text rectangle
    DWORD state;      // flags of the row, with 0x200
    QNTreeElement* element;
};
static_assert(sizeof(tagDRAWITEMSTRUCT_QNTLC) == sizeof(tagDRAWSTRUCT) &&
                  offsetof(tagDRAWITEMSTRUCT_QNTLC, rcSecond) == offsetof(tagDRAWSTRUCT, rcSecond),
              "the item record has the drawing record's size and layout");

// Flags of drawing records.
#define QNTLC_DRAW_NORMAL 0x1
#define QNTLC_DRAW_SELECTED 0x2
#define QNTLC_DRAW_CELL 0x8
#define QNTLC_DRAW_CUT_RIGHT 0x20
#define QNTLC_DRAW_CUT_BOTTOM 0x40
#define QNTLC_DRAW_EVEN 0x80
#define QNTLC_DRAW_ODD 0x100
#define QNTLC_DRAW_ITEM 0x200

// The version record of GetDllInfo.
struct TLCDLLINFO
{
    int size;    // must be sizeof(TLCDLLINFO) on entry
    int version; // 2
    int flags;   // bit 0x1: the host should warn that the library does not match
    char path[MAX_PATH];
};
static_assert(sizeof(TLCDLLINFO) == 272, "TLCDLLINFO is 272 bytes");
#define TLCDLLINFO_VERSION 2

// The look of header, lines, markers and scroll thumbs (SetLayoutProperties, GetLayoutProperties).
struct tagQNTLC_Layout
{
    int size;   // must be sizeof(tagQNTLC_Layout)
    DWORD mask; // QNTLC_LAYOUT_ groups
    COLORREF headerLineColor;
    COLORREF headerTextColor;
    int headerShadow;
    COLORREF headerShadowColor;
    int headerField;
    COLORREF lineColor;
    COLORREF markerColor;
    int thumbBorderFirst;
    int thumbBorderSecond;
    COLORREF thumbBorderColor;
    LOGFONTA headerFont; // set only
};
static_assert(sizeof(tagQNTLC_Layout) == 108, "tagQNTLC_Layout is 108 bytes");

// Column texts: writes the text of a column (its number as decimal text) for an element's user
// value into a buffer of bufferSize characters, and may change the DrawText format (preset 2048).
typedef void(CALLBACK* QNTLC_COLUMNTEXTCALLBACK)(DWORD_PTR userValue, char* buffer, int bufferSize, const char* column,
                                                 int* format);
// Orders two elements by their user values: negative, 0 or positive.
typedef int(CALLBACK* QNTLC_COMPAREFUNC)(DWORD_PTR first, DWORD_PTR second, int column, QNTreeElement* firstElement);
