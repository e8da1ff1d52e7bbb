// tagsQNCOLFInitProperties: the framed panel's init-property record, with the panel's flag and option
// names. CQN_ColorFrame::CreateDefaultFrame applies it step by step, each step only when its
// QNCOLF_OPT_ bit is set in `options`. Templates, the control factory and the designer fill records;
// the designer copies them byte for byte, so the record holds plain values and a borrowed picture.
#pragma once
#include <windows.h>

#include <type_traits>

#include "QNGUIGenericOptions.h"

class CQN_DIB;

// Frame flags: the panel's Flags property (vocabulary rows QNCOLF_FLG_*).
constexpr unsigned int QNCOLF_FLG_NONE = 0;
constexpr unsigned int QNCOLF_FLG_RESIZE = 0;
constexpr unsigned int QNCOLF_FLG_SIMPLE = 0x10;        // plain drawer: four bars of the margin widths
constexpr unsigned int QNCOLF_FLG_SOLID = 0x20;         // fill the whole panel, inner area included
constexpr unsigned int QNCOLF_FLG_GRAPHIC = 0x40;       // the extended (picture) drawer
constexpr unsigned int QNCOLF_FLG_EXTENDEDDESIGN = 0x40;
constexpr unsigned int QNCOLF_FLG_GENERICDRAWING = 0x80; // extended: the picture by the generic options
constexpr unsigned int QNCOLF_FLG_CLIPPING = 0x100;      // siblings inside the panel are not painted over
constexpr unsigned int QNCOLF_FLG_CLIPSIBLINGS = 0x100;
constexpr unsigned int QNCOLF_FLG_NOTIFY_CAPTIONCLICKED = 0x200; // left clicks above the caption height
constexpr unsigned int QNCOLF_FLG_NOCAPTION = 0x400;             // extended: no text
constexpr unsigned int QNCOLF_FLG_AS_LINE = 0x800;               // an etched or picture line
constexpr unsigned int QNCOLF_FLG_DRAWTRANSPARENT = 0x1000;      // extended: the picture colour-keyed

// Option bits of tagsQNCOLFInitProperties::options (vocabulary rows QNCOLF_OPT_*).
constexpr DWORD QNCOLF_OPT_NONE = 0x0;
constexpr DWORD QNCOLF_OPT_SUBCLASS = 0x1;   // id
constexpr DWORD QNCOLF_OPT_CREATE = 0x2;     // style, rect
constexpr DWORD QNCOLF_OPT_MOVEWINDOW = 0x4; // rect
constexpr DWORD QNCOLF_OPT_INIT = 0x8;       // flags, picture, placement
constexpr DWORD QNCOLF_OPT_SETFLAGS = 0x8;
constexpr DWORD QNCOLF_OPT_GRAPHIC = 0x8;
constexpr DWORD QNCOLF_OPT_PREGENERIC = 0x10; // genericOffset, placement
constexpr DWORD QNCOLF_OPT_GRAPHICS = 0x10;
constexpr DWORD QNCOLF_OPT_PREGENERICSTRUCT = 0x20; // genericOptions
constexpr DWORD QNCOLF_OPT_GENERICOPTIONS = 0x20;
constexpr DWORD QNCOLF_OPT_FRAMECOLOR = 0x40;    // frameColor: drawer colour 0
constexpr DWORD QNCOLF_OPT_BKGCOLOR = 0x80;      // backgroundColor: drawer colour 11
constexpr DWORD QNCOLF_OPT_TEXTOFFSET = 0x100;   // textOffset
constexpr DWORD QNCOLF_OPT_SETFONT = 0x200;      // logFont, textColor
constexpr DWORD QNCOLF_OPT_CAPTIONHEIGHT = 0x400; // captionHeight
constexpr DWORD QNCOLF_OPT_CAPTIONWIDTH = 0x400;
constexpr DWORD QNCOLF_OPT_DRAWTEXTFORMAT = 0x800; // textFormat
constexpr DWORD QNCOLF_OPT_FRAMEMARGINS = 0x1000;  // frameMargins
constexpr DWORD QNCOLF_OPT_SETTEXT = 0x2000;       // text
constexpr DWORD QNCOLF_OPT_TRANSPARENCY = 0x4000;  // transparentColor

constexpr int QNCOLF_TEXT_SIZE = 256;

struct tagsQNCOLFInitProperties
{
    DWORD options = QNCOLF_OPT_NONE;
    DWORD style = 0;             // CREATE
    RECT rect = {0, 0, 0, 0};    // CREATE, MOVEWINDOW: in the parent's client coordinates
    unsigned int flags = 0;      // INIT: QNCOLF_FLG_ bits
    CQN_DIB* picture = nullptr;  // INIT: borrowed; the drawer copies the placement out of it
    RECT placement = {0, 0, 0, 0};            // INIT, PREGENERIC: the piece of the picture
    tagsQNGUIGenericOptions genericOptions;   // PREGENERICSTRUCT
    RECT genericOffset = {0, 0, 0, 0};        // PREGENERIC: nine-grid border widths
    COLORREF frameColor = 0;                  // FRAMECOLOR
    COLORREF backgroundColor = 0;             // BKGCOLOR
    COLORREF transparentColor = 0;            // TRANSPARENCY
    int captionHeight = 0;                    // CAPTIONHEIGHT
    LOGFONTA logFont = {};                    // SETFONT
    COLORREF textColor = 0;                   // SETFONT: 0xFFFFFFFF keeps the drawer's colour
    char text[QNCOLF_TEXT_SIZE] = {};         // SETTEXT: zero-terminated
    RECT frameMargins = {0, 0, 0, 0};         // FRAMEMARGINS
    RECT textOffset = {0, 0, 0, 0};           // TEXTOFFSET
    UINT textFormat = 0;                      // DRAWTEXTFORMAT
};

static_assert(std::is_trivially_copyable<tagsQNCOLFInitProperties>::value,
              "the designer copies panel records byte for byte");
