// tagsQNREInitProperties: the rich edit field's init-property record. CQN_RichEditCtrlEx::
// CreateDefaultRichEdit applies it step by step, each step only when its QNRE_OPT_ bit is set. A
// default-constructed record is all zero and applies nothing. The designer copies records byte for
// byte, so the record holds plain values and borrowed pointers only (it owns nothing).
#pragma once
#include <windows.h>

#include <type_traits>

struct tagsQNSBInitProperties;

// Option bits of tagsQNREInitProperties::options (vocabulary rows QNRE_OPT_*).
constexpr DWORD QNRE_OPT_NONE = 0x0;
constexpr DWORD QNRE_OPT_SUBCLASS = 0x1;             // subclass the parent's dialog item with the id
constexpr DWORD QNRE_OPT_CREATE = 0x2;               // create the window (style, rect)
constexpr DWORD QNRE_OPT_MOVEWINDOW = 0x4;           // position and size from rect
constexpr DWORD QNRE_OPT_INIT = 0x8;                 // Init(flags, reserved)
constexpr DWORD QNRE_OPT_CREATEQNSCROLLBARS = 0x10;  // skinned bars made in the strips beside the text
constexpr DWORD QNRE_OPT_QNSCROLLBARH = 0x20;        // skinned horizontal scroll bar
constexpr DWORD QNRE_OPT_QNSCROLLBARV = 0x40;        // skinned vertical scroll bar
constexpr DWORD QNRE_OPT_BACKGROUNDCOLOR = 0x80;     // backgroundColor

// Flags of CQN_RichEditCtrlEx::Init (vocabulary rows QNRE_FLAG_*).
constexpr DWORD QNRE_FLAG_NONE = 0x0;
constexpr DWORD QNRE_FLAG_USEQNSCROLLBARS = 0x1; // the skinned bars replace the native ones
// Each skinned bar shows only while the content does not fit (no vocabulary row).
constexpr DWORD QNRE_FLAG_HIDE_FITTING_SCROLLBARS = 0x2;

struct tagsQNREInitProperties
{
    DWORD options = QNRE_OPT_NONE;
    DWORD style = 0;                 // CREATE: window style
    RECT rect = {0, 0, 0, 0};        // CREATE, MOVEWINDOW: in the parent's client coordinates
    DWORD flags = QNRE_FLAG_NONE;    // INIT
    COLORREF backgroundColor = 0;    // BACKGROUNDCOLOR
    void* reserved = nullptr;        // INIT: handed on, not used
    int scrollBarHId = 0;            // QNSCROLLBARH without CREATEQNSCROLLBARS: the bar's control id
    tagsQNSBInitProperties* scrollBarH = nullptr; // QNSCROLLBARH: the bar's template (copied, not owned)
    DWORD scrollBarHStyle = 0;       // QNSCROLLBARH with CREATEQNSCROLLBARS
    DWORD scrollBarHExStyle = 0;     // read from templates, not applied
    int scrollBarVId = 0;
    tagsQNSBInitProperties* scrollBarV = nullptr;
    DWORD scrollBarVStyle = 0;
    DWORD scrollBarVExStyle = 0;
};
static_assert(std::is_trivially_copyable_v<tagsQNREInitProperties>, "the designer copies records byte for byte");
