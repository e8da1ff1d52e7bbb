// tagsQNDTCInfoCreate: the date-time picker's creation record, with the picker's option and flag
// names. CQN_DateTimeCtrl::CreateDefaultDateTime applies it by its QNDTC_OPTION_ bits. The designer
// copies records byte for byte: plain values and borrowed pointers only.
#pragma once
#include <windows.h>

#include <type_traits>

#include "QNGUIGenericOptions.h"

class CWnd;
class CQN_DIB;
struct tagsQNBInitProperties;
struct tagsQNSPInitProperties;

// Option bits (vocabulary rows QNDTC_OPTION_*); a record sets CREATE or SUBCLASS.
constexpr DWORD QNDTC_OPTION_NONE = 0x0;
constexpr DWORD QNDTC_OPTION_CREATE = 0x1;         // exStyle, style, rect, parent, id
constexpr DWORD QNDTC_OPTION_SUBCLASS = 0x2;       // the parent's dialog item with the id
constexpr DWORD QNDTC_OPTION_MOVEWINDOW = 0x4;     // rect
constexpr DWORD QNDTC_OPTION_INIT = 0x8;           // flags, button, spin
constexpr DWORD QNDTC_OPTION_SETFONT = 0x10;       // font
constexpr DWORD QNDTC_OPTION_BACKGROUND = 0x20;    // background, backgroundOptions
constexpr DWORD QNDTC_OPTION_NONCLIENTEDGE = 0x40; // edges

// Flags (vocabulary rows QNDTC_FLAG_*).
constexpr DWORD QNDTC_FLAG_NONE = 0x0;
constexpr DWORD QNDTC_FLAG_CUSTOMDROPDOWN = 0x1; // a skinned button opens the calendar
constexpr DWORD QNDTC_FLAG_CUSTOMSPIN = 0x2;     // a skinned spin in place of the native up-down part

struct tagsQNDTCInfoCreate
{
    DWORD options = QNDTC_OPTION_NONE;
    RECT rect = {0, 0, 10, 10};
    CWnd* parent = nullptr;
    UINT id = 101;
    DWORD style = 0;
    DWORD exStyle = 0;
    DWORD flags = QNDTC_FLAG_NONE;
    tagsQNBInitProperties* button = nullptr; // not owned
    tagsQNSPInitProperties* spin = nullptr;  // not owned
    LOGFONTA font = {};
    CQN_DIB* background = nullptr;           // not owned
    tagsQNGUIGenericOptions backgroundOptions;
    RECT edges = {0, 0, 0, 0};               // non-client edge widths
};

static_assert(std::is_trivially_copyable<tagsQNDTCInfoCreate>::value,
              "the designer copies picker records byte for byte");
