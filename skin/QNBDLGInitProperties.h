// tagsQNBDLGInitProperties: the skinned dialog's init-property record, and tagsQNBDLGLOGFONTMAPPER,
// the record of the bitmap font that draws a dialog's caption. Dialog templates, the control factory
// and hosts fill them; the dialog applies the parts its QNBDLG_OPT_ bits select.
//
// Ownership: the dialog record owns its region points (a copy copies them); every picture in either
// record is borrowed from whoever filled it (a template entry keeps its pictures for its whole life),
// and the mapper's fontName pointer is borrowed too. Both records copy with plain assignment, which
// is safe when source and target are the same record.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <vector>

#include "QNGUIGenericOptions.h"

class CQN_DIB;
class CQN_DIBBase;

// Option bits of tagsQNBDLGInitProperties::options: which parts the dialog applies.
constexpr DWORD QNBDLG_OPT_NONE = 0x0;
constexpr DWORD QNBDLG_OPT_MOVEWINDOW = 0x1;     // the size of `position`
constexpr DWORD QNBDLG_OPT_PREINITGENERIC = 0x2; // genericOptions
constexpr DWORD QNBDLG_OPT_INIT = 0x4;           // dialogFlags, backgroundColor
constexpr DWORD QNBDLG_OPT_BACKGROUNDDIB = 0x8;  // backgroundDib[0], backgroundPlacement[0]
constexpr DWORD QNBDLG_OPT_SECONDBACKGROUNDDIB = 0x10;
constexpr DWORD QNBDLG_OPT_THIRDBACKGROUNDDIB = 0x20;
constexpr DWORD QNBDLG_OPT_CAPTIONFONT = 0x40;      // captionFontMapper
constexpr DWORD QNBDLG_OPT_CAPTIONBARHEIGHT = 0x80; // captionBarHeight
constexpr DWORD QNBDLG_OPT_REGIONDIB = 0x100;       // regionDib, regionGenericOptions
constexpr DWORD QNBDLG_OPT_REGIONCORNERS = 0x200;   // roundedCorners
constexpr DWORD QNBDLG_OPT_REGIONPOINTS = 0x400;    // regionPoints
constexpr DWORD QNBDLG_OPT_ENABLE_TOOLTIPS = 0x800;
constexpr DWORD QNBDLG_OPT_DARKEN_SURFACE = 0x1000; // the blend fields
constexpr DWORD QNBDLG_OPT_DIALOGBORDER = 0x2000;   // dialogBorders

// Bits of tagsQNBDLGLOGFONTMAPPER::flags.
constexpr DWORD QNBDLG_CFM_NONE = 0x0;
constexpr DWORD QNBDLG_CFM_USECONTROLTEXT = 0x0; // the text of the dialog item controlId
constexpr DWORD QNBDLG_CFM_USEDIALOGTEXT = 0x1;  // the dialog's own window text
constexpr DWORD QNBDLG_CFM_ERASECTRLBKGND = 0x2; // the item's rectangle is filled with backgroundColor first
constexpr DWORD QNBDLG_CFM_SETBACKGROUND = 0x4;  // backgroundImage under `area` is what the glyphs blend over

// Dialog flags (tagsQNBDLGInitProperties::dialogFlags).
constexpr DWORD QNBDLG_FLG_NONE = 0x0;
constexpr DWORD QNBDLG_FLG_CUSTOMBKGND = 0x1;
constexpr DWORD QNBDLG_FLG_HANDLE_KEYS = 0x2;
constexpr DWORD QNBDLG_FLG_HANDLE_FOCUS = 0x4;
constexpr DWORD QNBDLG_FLG_MOUSE_REFLECT = 0x8;
constexpr DWORD QNBDLG_FLG_NO_NONCLIENT = 0x10;
constexpr DWORD QNBDLG_FLG_CLOSE_BUTTON = 0x20;
constexpr DWORD QNBDLG_FLG_MAXIMIZE_BUTTON = 0x40;
constexpr DWORD QNBDLG_FLG_RESTORE_BUTTON = 0x80;
constexpr DWORD QNBDLG_FLG_MINIMIZE_BUTTON = 0x100;
constexpr DWORD QNBDLG_FLG_NO_DRAGNDROP = 0x200;
constexpr DWORD QNBDLG_FLG_SOLIDERASEBKGND = 0x400;
constexpr DWORD QNBDLG_FLG_GENERICDRAWING = 0x800;
constexpr DWORD QNBDLG_FLG_NO_DLGFRAME = 0x1000;
constexpr DWORD QNBDLG_FLG_IMITATE_CAPTION = 0x2000;
constexpr DWORD QNBDLG_FLG_CACHE_BACKGROUND = 0x4000;
constexpr DWORD QNBDLG_FLG_DONOTSWALLOWKEYS = 0x8000;
constexpr DWORD QNBDLG_FLG_BACKBUFFERERASEBKGND = 0x10000;
constexpr DWORD QNBDLG_FLG_DRAGNDROP = 0x20000;
constexpr DWORD QNBDLG_FLG_MEASUREPOPUPITEMS = 0x40000;
constexpr DWORD QNBDLG_FLG_USE_CONTROL_BLITTING = 0x80000;
constexpr DWORD QNBDLG_FLG_USE_VIRTUAL_CONTROL_BLITTING = 0x100000;
constexpr DWORD QNBDLG_FLG_NOTIFY_WINDOW_PROC = 0x200000;
constexpr DWORD QNBDLG_FLG_CREATE_DECORATIONWINDOW = 0x400000;
constexpr DWORD QNBDLG_FLG_DRAGNDROP_EVERYWHERE = 0x800000;
constexpr DWORD QNBDLG_FLG_PARENT_NOTIFY_HITTEST = 0x1000000;
constexpr DWORD QNBDLG_FLG_DO_NOT_CLOSE_ON_ENTER = 0x2000000;
constexpr DWORD QNBDLG_FLG_DO_NOT_CLOSE_ON_ESCAPE = 0x4000000;
constexpr DWORD QNBDLG_FLG_APPWINDOW = 0x8000000;
constexpr DWORD QNBDLG_FLG_SYSMENU_FOR_NO_DLGFRAME = 0x10000000;
constexpr DWORD QNBDLG_FLG_FULLSCREEN_FOR_NO_DLGFRAME = 0x20000000;
constexpr DWORD QNBDLG_FLG_ALL_MENU_BUTTONS = 0x1E0;
constexpr DWORD QNBDLG_QOXDEFAULT_FLAGS = 0xF;
constexpr DWORD QNBDLG_RIVODEFAULT_FLAGS = 0xB;
constexpr DWORD QNBDLG_DEFAULT_FLAGS = 0x0;

// How the caption text of a dialog is drawn with a bitmap font.
struct tagsQNBDLGLOGFONTMAPPER
{
    DWORD flags = QNBDLG_CFM_NONE;          // QNBDLG_CFM_ bits
    char* fontName = nullptr;               // when set, names the bitmap font in place of fontPath
    char fontPath[MAX_PATH] = {};           // the bitmap font's description file
    COLORREF textColor = 0;                 // while the dialog is active
    COLORREF inactiveColor = 0;             // while it is not
    COLORREF backgroundColor = 0;           // what the glyphs are blended over
    int controlId = 0;                      // the dialog item whose text and place the caption takes
    int height = 0;                         // text height handed to the font's drawing
    POINT position = {0, 0};                // origin of the text
    CQN_DIBBase* backgroundImage = nullptr; // drawn under `area` with QNBDLG_CFM_SETBACKGROUND
    RECT area = {0, 0, 0, 0};
    tagsQNGUIGenericOptions genericOptions; // how backgroundImage fills `area`
};

struct tagsQNBDLGInitProperties
{
    DWORD options = QNBDLG_OPT_NONE;
    RECT position = {0, 0, 0, 0};              // MOVEWINDOW: only its size is applied
    tagsQNGUIGenericOptions genericOptions;    // PREINITGENERIC: how the background fills the window
    DWORD dialogFlags = QNBDLG_FLG_NONE;       // INIT
    COLORREF backgroundColor = 0;              // INIT
    CQN_DIB* backgroundDib[3] = {};            // BACKGROUNDDIB, SECONDBACKGROUNDDIB, THIRDBACKGROUNDDIB
    RECT backgroundPlacement[3] = {};          // the part of each picture the background uses
    tagsQNBDLGLOGFONTMAPPER captionFontMapper; // CAPTIONFONT
    int captionBarHeight = 0;                  // CAPTIONBARHEIGHT
    CQN_DIB* regionDib = nullptr;              // REGIONDIB: the picture the window region is taken from
    tagsQNGUIGenericOptions regionGenericOptions;
    DWORD roundedCorners[2] = {0, 0};  // REGIONCORNERS: width and height of the corner ellipses
    std::vector<CRect> regionPoints;   // REGIONPOINTS: the region polygon's groups of four numbers
    RECT dialogBorders = {3, 3, 3, 3}; // DIALOGBORDER: widths of the sizing borders
    int blendInDuration = 600;         // DARKEN_SURFACE: the overlay's fades in milliseconds
    int blendInDelay = 0;
    int blendOutDuration = 200;
    int blendOutDelay = 0;
    BYTE targetAlpha = 127; // DARKEN_SURFACE: alpha of the fully shown overlay
    COLORREF blendColor = 0x0A0A0A;
};
