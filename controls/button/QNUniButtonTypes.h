// The names of the universal button's flag words and picture slots, shared by the button window, its
// drawer and the controls that build on the button (scroll bar, combo box, tabs, date-time picker,
// skinned dialog), and the record of its focus frame. Every value equals its row of the library's
// vocabulary, so skin files may name them (QNB_TEXT_PLACEMENT and QNB_BST_PENCORNERS have no row).
#pragma once
#include <windows.h>

// Behaviour flags (the button's Flags property). QNB_3DTEXT, QNB_ORIGIN_BOTTOM, QNB_ORIGIN_RIGHT,
// QNB_TRANSPARENT, QNB_INTERPRET_AMPERSAND and QNB_HANDLE_KEYPRESSED are accepted from skins and have
// no effect.
constexpr DWORD QNB_FLG_NONE = 0x0;
constexpr DWORD QNB_STATUS = 0x1;           // a click toggles the check mark
constexpr DWORD QNB_GETTEXT = 0x2;          // an empty caption at creation takes the window's text
constexpr DWORD QNB_3DTEXT = 0x4;
constexpr DWORD QNB_BITMAP_SIZE = 0x8;      // the standard picture sizes the button
constexpr DWORD QNB_RADIO = 0x10;           // a click never clears the mark; checking clears the group
constexpr DWORD QNB_COLORBUTTON = 0x20;     // a click asks the user for the marker colour
constexpr DWORD QNB_MULTILINE = 0x40;       // word-wrapped caption
constexpr DWORD QNB_ORIGIN_BOTTOM = 0x1000;
constexpr DWORD QNB_ORIGIN_RIGHT = 0x2000;
constexpr DWORD QNB_PRESS_BUTTON = 0x4000;  // repeats clicks while held
constexpr DWORD QNB_TRANSPARENT = 0x8000;
constexpr DWORD QNB_NO_LBUTTONDOWN = 0x10000;   // left presses go to the parent window
constexpr DWORD QNB_MASKED_BUTTON = 0x20000;    // accepted; masked buttons are not built
constexpr DWORD QNB_ANIMATION_CTRL = 0x40000;   // set while an effect is recorded
constexpr DWORD QNB_POSTMESSAGE_CTRL = 0x80000; // press commands are posted, not sent
constexpr DWORD QNB_TEXT_LEFT = 0x100000;
constexpr DWORD QNB_TEXT_RIGHT = 0x200000;
constexpr DWORD QNB_TEXT_TOP = 0x400000;
constexpr DWORD QNB_TEXT_BOTTOM = 0x800000;
constexpr DWORD QNB_TEXT_PLACEMENT = 0xF00000; // the four above: what the drawer keeps of the flags
constexpr DWORD QNB_HILITE_PRESSED_TXT = 0x1000000;
constexpr DWORD QNB_INTERPRET_AMPERSAND = 0x2000000;
constexpr DWORD QNB_GENERIC_GRAPHICS = 0x4000000; // pictures are generated at the button's size
constexpr DWORD QNB_MULTIPLE_FONTS = 0x8000000;
constexpr DWORD QNB_NO_FOCUSFRAME = 0x10000000;
constexpr DWORD QNB_FOCUSONLBUTTON = 0x20000000;
constexpr DWORD QNB_HANDLE_KEYPRESSED = 0x40000000;
constexpr DWORD QNB_HANDLE_SHORTCUTS = 0x80000000; // push-button dialog codes
constexpr DWORD QNB_HANDLE_KEYS = 0xC0000000;

// Extended flags (the ExtendedFlags property). QNB_XFLG_NOERASEBKGND and QNB_XFLG_MOUSEOVERFOCUS are
// accepted from skins and have no effect of their own.
constexpr DWORD QNB_XFLG_NONE = 0x0;
constexpr DWORD QNB_XFLG_OWNERDRAWSTYLE = 0x1;
constexpr DWORD QNB_XFLG_UPDATEWINDOW = 0x4;
constexpr DWORD QNB_XFLG_MINEXTENDSIZE = 0x10;
constexpr DWORD QNB_XFLG_NOTABSTOP = 0x20;
constexpr DWORD QNB_XFLG_GENERICDRAWING = 0x40; // pictures are drawn by the generic options
constexpr DWORD QNB_XFLG_NOERASEBKGND = 0x80;
constexpr DWORD QNB_XFLG_DYNAMICHRESIZE = 0x100;
constexpr DWORD QNB_XFLG_DYNAMICVRESIZE = 0x200;
constexpr DWORD QNB_XFLG_CLOSEBUTTON = 0x400;
constexpr DWORD QNB_XFLG_USESTATEDIBS = 0x800;
constexpr DWORD QNB_XFLG_HANDLEKEYDOWN = 0x0;
constexpr DWORD QNB_XFLG_MARKUPTEXTFORMAT = 0x2000;
constexpr DWORD QNB_XFLG_NOTABSTOPREMOVE = 0x8000;
constexpr DWORD QNB_XFLG_SETFOCUSONMOUSEOVER = 0x10000;
constexpr DWORD QNB_XFLG_DRAWMOUSEOVERONFOCUS = 0x20000;
constexpr DWORD QNB_XFLG_MOUSEOVERFOCUS = 0x30000;
constexpr DWORD QNB_XFLG_ALPHA_HITTEST_FEATURE_SUBSOIL = 0x40000;

// Focus-frame styles (tagsQNBBorderStyle::style); 0x20 adds pen-drawn corners.
constexpr WORD QNB_BST_COMPLETE = 0x1;
constexpr WORD QNB_BST_RELATIVE = 0x2;
constexpr WORD QNB_BST_ABSOLUTE = 0x4;
constexpr WORD QNB_BST_FILLSOLID = 0x8;
constexpr WORD QNB_BST_DOTTED = 0x10;
constexpr WORD QNB_BST_PENCORNERS = 0x20; // skins write the number
constexpr WORD QNB_BST_DEFAULT = 0xA;

// Types of the drawer's generic options.
constexpr unsigned short QNB_GENERIC_NONE = 0;
constexpr unsigned short QNB_GENERIC_HORIZONTAL = 1; // fitted across, natural height
constexpr unsigned short QNB_GENERIC_GENERATE = 2;

// Picture slots of the drawer.
constexpr int QNB_DIB_INVALID = -1;
constexpr int QNB_DIB_STANDARD = 0;
constexpr int QNB_DIB_SECOND = 1;
constexpr int QNB_DIB_THIRD = 2;
constexpr int QNB_DIB_FOURTH = 3;
constexpr int QNB_DIB_FIFTH = 4;
constexpr int QNB_DIB_PRESSED = 5;
constexpr int QNB_DIB_DISABLED = 6;
constexpr int QNB_DIB_MOUSEOVER = 7;
constexpr int QNB_DIB_MARKER = 8;
constexpr int QNB_COUNT_DIBS = 9;

// Marker styles.
constexpr UINT QNB_MST_NONE = 0x0;
constexpr UINT QNB_MST_MARGINS = 0x1;  // the rectangle is a set of margins from the client edges
constexpr UINT QNB_MST_CENTERED = 0x2; // the marker is centred in the client area
constexpr UINT QNB_MST_BORDER = 0x4;   // an etched frame around the marker

// Keys that press the button (HandleKeys).
constexpr DWORD QNB_HANDLE_NONE = 0x0;
constexpr DWORD QNB_HANDLE_RETURN = 0x1;
constexpr DWORD QNB_HANDLE_PRIOR = 0x2;
constexpr DWORD QNB_HANDLE_NEXT = 0x4;
constexpr DWORD QNB_HANDLE_SPACE = 0x8;
constexpr DWORD QNB_HANDLE_DEFAULT = 0x7;
constexpr DWORD QNB_HANDLE_COMPATIBLE = 0x0;

// The State bit of the focus look (the window has the focus, or HiliteButton); the control base names
// the bits the controls share.
constexpr unsigned int QNSTATE_FOCUSLOOK = 0x20;

// The focus frame: which pieces, how thick, how far from the client edges, the corner lengths and
// the colour and style of the pen-drawn corners.
struct tagsQNBBorderStyle
{
    WORD style = 0;              // QNB_BST_*
    WORD lineWidth = 0;          // of the bars and of the pen
    RECT insets = {0, 0, 0, 0};  // from the left, top, right and bottom client edges
    SIZE cornerSize = {0, 0};    // divisors (QNB_BST_RELATIVE) or lengths (QNB_BST_ABSOLUTE)
    COLORREF color = 0;          // of the pen; its red, green and blue also become the frame colour
    int penStyle = 0;            // CreatePen style of the pen-drawn corners
};
