// The label's behaviour flags (its Flags property), which the label and its drawer read, and the
// types of the drawer's generic drawing options. Every name equals its row of the flag vocabulary,
// so skin templates and dialog files can name them.
#pragma once
#include <windows.h>

// Init without a text takes the window's text; a centred multi-line text takes its alignment from
// the window style.
constexpr unsigned int QNS_GETTEXT = 0x1;
constexpr unsigned int QNS_3DTEXT = 0x2;           // a white shadow one pixel right of and below the text
constexpr unsigned int QNS_BLACK_BACKGRND = 0x4;   // filled black (wins over QNS_USER_BACKGRND)
constexpr unsigned int QNS_USER_BACKGRND = 0x8;    // filled with the background colour
constexpr unsigned int QNS_TRUNCATE_STRING = 0x10; // shortened to the label's width with "..."
constexpr unsigned int QNS_SCROLL_STRING = 0x20;   // a text wider than the label scrolls
constexpr unsigned int QNS_TEXTALIGN_LEFT = 0x40;
constexpr unsigned int QNS_TEXTALIGN_CENTER = 0x80; // wins over left and right; also the default
constexpr unsigned int QNS_TEXTALIGN_RIGHT = 0x100;
constexpr unsigned int QNS_DRAW_PATH_TEXT = 0x200; // path ellipsis
constexpr unsigned int QNS_MULTILINE = 0x400;      // word-wrapped
constexpr unsigned int QNS_BITMAP_SIZE = 0x800;    // a new background picture sizes the label to it
// No grey fill without a picture; the label keeps its parent visible where it paints nothing.
constexpr unsigned int QNS_NO_BACKGRND = 0x1000;
// The background picture is built and drawn by the generic drawing options.
constexpr unsigned int QNS_GENERIC_GRAPHICS = 0x2000;
constexpr unsigned int QNS_FLG_GENERICDRAWING = 0x2000;
constexpr unsigned int QNS_UPDATE_WINDOW = 0x4000; // every invalidation repaints at once
// A new background picture centres a window of its size on the label's old rectangle.
constexpr unsigned int QNS_BITMAP_SIZE_CENTERED = 0x8000;
constexpr unsigned int QNS_NO_PREFIX = 0x10000;
constexpr unsigned int QNS_CAPTIONSTATIC = 0x20000; // the caption of the parent skinned dialog
// The background picture leaves out magenta (with generic drawing: the options' transparency colour).
constexpr unsigned int QNS_TRANSPARENT_BACKGRND = 0x40000;
constexpr unsigned int QNS_FLG_MARKUPTEXTFORMAT = 0x80000; // the text is markup

// Types of the drawer's generic options: how SetBackgroundDIB builds the picture with
// QNS_GENERIC_GRAPHICS.
constexpr unsigned short QNS_GENERIC_NONE = 0;
constexpr unsigned short QNS_GENERIC_HORIZONTAL = 1; // tiled across between fixed side borders
constexpr unsigned short QNS_GENERIC_VERTICAL = 2;   // tiled down
constexpr unsigned short QNS_GENERIC_GENERATE = 3;   // by the options' edge and centre modes

constexpr int QNS_ICONANIMATION_DEFAULT = 0;
