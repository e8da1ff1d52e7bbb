// tagsQNLInitProperties: the skinned list box's init-property record. CQN_ListBox::
// CreateDefaultListBox applies it step by step, each step only when its QNL_OPT_ bit is set. A
// default-constructed record is all zero and applies nothing. The designer copies records byte for
// byte, so the record holds plain values and borrowed pointers only (it owns nothing).
#pragma once
#include <windows.h>

#include <type_traits>

struct tagsQNSBInitProperties;

// Option bits of tagsQNLInitProperties::options (vocabulary rows QNL_OPT_*).
constexpr DWORD QNL_OPT_NONE = 0x0;
constexpr DWORD QNL_OPT_SUBCLASS = 0x1;        // subclass the parent's dialog item with the id
constexpr DWORD QNL_OPT_CREATE = 0x2;          // create the window (style, rect)
constexpr DWORD QNL_OPT_MOVEWINDOW = 0x4;      // position and size from rect
constexpr DWORD QNL_OPT_INIT = 0x8;            // flags
constexpr DWORD QNL_OPT_SETCOLOR = 0x10;       // the four colours
constexpr DWORD QNL_OPT_SETFONT = 0x20;        // font
constexpr DWORD QNL_OPT_QNSCROLLBARS = 0x40;   // the skinned bars the flags name
constexpr DWORD QNL_OPT_HIDE_SCROLLBARS = 0x80; // flat native bars, the replaced ones disabled
constexpr DWORD QNL_OPT_SETITEMHEIGHT = 0x100; // itemHeight

// Flags (vocabulary rows QNL_FLG_*).
constexpr DWORD QNL_FLG_NONE = 0x0;
constexpr DWORD QNL_FLG_QN_VSCROLLBAR = 0x1;     // a skinned vertical bar replaces the native one
constexpr DWORD QNL_FLG_QN_HSCROLLBAR = 0x2;     // a skinned horizontal bar replaces the native one
constexpr DWORD QNL_FLG_REFLECT_TO_PARENT = 0x4; // the parent does not see LBN_SELCHANGE

struct tagsQNLInitProperties
{
    DWORD options = QNL_OPT_NONE;
    DWORD style = 0;                    // CREATE: window style
    RECT rect = {0, 0, 0, 0};           // CREATE, MOVEWINDOW: in the parent's client coordinates
    DWORD flags = QNL_FLG_NONE;         // INIT
    COLORREF backgroundColor = 0;       // SETCOLOR
    COLORREF selectedBackgroundColor = 0;
    COLORREF textColor = 0;
    COLORREF selectedTextColor = 0;
    LOGFONTA font = {};                 // SETFONT
    int itemHeight = 0;                 // SETITEMHEIGHT: the low 16 bits
    tagsQNSBInitProperties* scrollBarV = nullptr; // QNSCROLLBARS: the bars' templates (copied, not owned)
    tagsQNSBInitProperties* scrollBarH = nullptr;
};
static_assert(std::is_trivially_copyable_v<tagsQNLInitProperties>, "the designer copies records byte for byte");
