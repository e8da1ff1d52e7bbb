// tagsQNSBInitProperties: the skinned scroll bar's init-property record. CQN_ScrollBar::
// CreateDefaultScrollBar applies it step by step, each step only when its QNSB_OPT_ bit is set in
// `options`. Besides the bar's own window it holds one block per child control: the two arrow
// buttons, the fader that serves as track and thumb, and the two end labels. Edit fields, list boxes
// and the tree list embed or point to such records; control templates fill them. The record holds
// plain values and borrowed pointers to the children's records; it owns nothing. A default record
// applies nothing.
#pragma once
#include <windows.h>

struct tagsQNBInitProperties;
struct tagsQNFInitProperties;
struct tagsQNSInitProperties;

// Option bits of tagsQNSBInitProperties::options (vocabulary rows QNSB_OPT_*), in the order of their
// steps.
constexpr DWORD QNSB_OPT_NONE = 0x0;
constexpr DWORD QNSB_OPT_SUBCLASS = 0x1;           // subclass the parent's dialog item with the id
constexpr DWORD QNSB_OPT_CREATE = 0x2;             // create the bar window (style, rect)
constexpr DWORD QNSB_OPT_MOVEWINDOW = 0x4;         // move and size the bar to rect
constexpr DWORD QNSB_OPT_INIT = 0x8;               // Init(flags)
constexpr DWORD QNSB_OPT_CREATEQNCONTROLS = 0x10;  // children made from their blocks' style and rect, fresh ids
constexpr DWORD QNSB_OPT_BUTTONLESS = 0x20;        // the arrow at the top or left
constexpr DWORD QNSB_OPT_BUTTONMORE = 0x40;        // the arrow at the bottom or right
constexpr DWORD QNSB_OPT_FADERSCROLL = 0x80;       // the fader between the arrows
constexpr DWORD QNSB_OPT_STATICLESS = 0x100;       // both end labels
constexpr DWORD QNSB_OPT_STATICMORE = 0x100;       // the same bit: one bit makes both labels

// One child of the bar: the record it is made from and where it goes.
template <class Record> struct tagsQNSBChildBlock
{
    UINT id = 0;               // the child's id (not used with QNSB_OPT_CREATEQNCONTROLS)
    Record* pTemplate = nullptr; // copied before use; null: a default record
    DWORD style = 0;           // with QNSB_OPT_CREATEQNCONTROLS
    DWORD exStyle = 0;         // with QNSB_OPT_CREATEQNCONTROLS
    RECT rect = {0, 0, 0, 0};  // with QNSB_OPT_CREATEQNCONTROLS; arrows and labels keep only its size
    RECT offset = {0, 0, 0, 0}; // arrows and labels move by (left, top); the fader's area adds all four
};

struct tagsQNSBInitProperties
{
    DWORD options = QNSB_OPT_NONE;
    DWORD style = 0;          // CREATE: the bar's window style (SBS_VERT for vertical bars)
    RECT rect = {0, 0, 0, 0}; // CREATE, MOVEWINDOW: in the parent's client coordinates
    DWORD flags = 0;          // INIT: the QNSB_FLAG_ bits
    tagsQNSBChildBlock<tagsQNBInitProperties> buttonLess;
    tagsQNSBChildBlock<tagsQNBInitProperties> buttonMore;
    tagsQNSBChildBlock<tagsQNFInitProperties> faderScroll;
    tagsQNSBChildBlock<tagsQNSInitProperties> staticLess;
    tagsQNSBChildBlock<tagsQNSInitProperties> staticMore;
};
