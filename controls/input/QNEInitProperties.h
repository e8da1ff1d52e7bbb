// tagsQNEInitProperties: the edit field's init-property record. CQN_Edit::CreateDefaultEdit applies
// it step by step, each step only when its QNE_OPT_ bit is set in `options`, in the order that
// function documents. Control templates, the control factory, combo boxes and the designer fill
// records; a default-constructed record is all zero but for the background options' defaults and
// applies nothing. The designer copies records byte for byte, so the record holds plain values and
// borrowed pointers only (it owns nothing).
#pragma once
#include <windows.h>

#include <type_traits>

#include "QNGUIGenericOptions.h"

class CFont;
class CQN_DIB;
struct tagsQNSBInitProperties;

// Option bits of tagsQNEInitProperties::options (vocabulary rows QNE_OPT_*).
constexpr DWORD QNE_OPT_NONE = 0x0;
constexpr DWORD QNE_OPT_SUBCLASS = 0x1;          // subclass the parent's dialog item with the id
constexpr DWORD QNE_OPT_CREATE = 0x2;            // create the window (style, rect)
constexpr DWORD QNE_OPT_MOVEWINDOW = 0x4;        // position and size from rect
constexpr DWORD QNE_OPT_INIT = 0x8;              // Init(steps, maximum, minimum, flags, font, extendedFlags)
constexpr DWORD QNE_OPT_INITFLAGS = 0x10;        // InitFlags(flags, extendedFlags)
constexpr DWORD QNE_OPT_CUSTOMCOLORS = 0x20;     // backgroundColor and dialogColor (textColor always)
constexpr DWORD QNE_OPT_BORDERINDENT = 0x80;     // borderIndent
constexpr DWORD QNE_OPT_ACTIVEBORDER = 0x100;    // activeCorner, activeWidth, activeColor, borderIndent
constexpr DWORD QNE_OPT_LEVELDISPLAY = 0x200;    // levelColor, levelBackgroundColor, levelOffset, levelBarHeight
constexpr DWORD QNE_OPT_FORMATSTRING = 0x400;    // format
constexpr DWORD QNE_OPT_FONTINDIRECT = 0x800;    // font made from logFont
constexpr DWORD QNE_OPT_SET_DEFAULT_GUI_FONT = 0x1000; // the stock default GUI font
constexpr DWORD QNE_OPT_HIDESCROLLBARS = 0x2000;       // a window region cuts the native scroll bars off
constexpr DWORD QNE_OPT_CREATEQNSCROLLBARS = 0x4000;   // skinned bars created in the frame strips
constexpr DWORD QNE_OPT_QNSCROLLBARH = 0x8000;         // skinned horizontal scroll bar
constexpr DWORD QNE_OPT_QNSCROLLBARV = 0x10000;        // skinned vertical scroll bar
constexpr DWORD QNE_OPT_NONCLIENTEDGE = 0x20000;       // nonClientEdge
constexpr DWORD QNE_OPT_BACKGROUND = 0x40000;          // background picture and backgroundOptions
constexpr DWORD QNE_OPT_COLORFRAME = QNE_OPT_BACKGROUND;
constexpr DWORD QNE_OPT_COLORFRAME_GRAPHICS = QNE_OPT_BACKGROUND;
constexpr DWORD QNE_OPT_COLORFRAME_FLAGS = QNE_OPT_BACKGROUND;

struct tagsQNEInitProperties
{
    DWORD options = QNE_OPT_NONE;
    DWORD style = 0;              // CREATE: window style
    RECT rect = {0, 0, 0, 0};     // CREATE, MOVEWINDOW: in the parent's client coordinates
    DWORD flags = 0;              // INIT, INITFLAGS: QNE_ behaviour flags
    DWORD extendedFlags = 0;      // INIT, INITFLAGS: QNE_XFLG_ flags
    float steps = 0.0f;           // INIT
    float maximum = 0.0f;         // INIT (100000: no upper limit)
    float minimum = 0.0f;         // INIT (100000: no lower limit)
    CFont* font = nullptr;        // INIT: sent with WM_SETFONT when given
    COLORREF backgroundColor = 0; // CUSTOMCOLORS: -1 none
    COLORREF textColor = 0;       // always
    COLORREF dialogColor = 0;     // CUSTOMCOLORS: the like-static background; -1 keeps it
    RECT borderIndent = {0, 0, 0, 0}; // BORDERINDENT, ACTIVEBORDER
    SIZE activeCorner = {0, 0};       // ACTIVEBORDER: length of the corner bars
    WORD activeWidth = 0;             // ACTIVEBORDER: their thickness
    COLORREF activeColor = 0;         // ACTIVEBORDER: their colour
    COLORREF levelColor = 0;          // LEVELDISPLAY
    COLORREF levelBackgroundColor = 0;
    WORD levelOffset = 0;
    WORD levelBarHeight = 0;
    char format[512] = {};            // FORMATSTRING
    LOGFONTA logFont = {};            // FONTINDIRECT
    RECT scrollBarHOffset = {0, 0, 0, 0}; // QNSCROLLBARH with CREATEQNSCROLLBARS: insets of the strip
    RECT scrollBarVOffset = {0, 0, 0, 0}; // QNSCROLLBARV with CREATEQNSCROLLBARS
    UINT scrollBarHId = 0;                // QNSCROLLBARH: control id of the bar
    tagsQNSBInitProperties* scrollBarH = nullptr; // QNSCROLLBARH: the bar's template (copied, not owned)
    DWORD scrollBarHStyle = 0;            // QNSCROLLBARH with CREATEQNSCROLLBARS
    DWORD scrollBarHExStyle = 0;          // read from templates, not applied
    UINT scrollBarVId = 0;
    tagsQNSBInitProperties* scrollBarV = nullptr;
    DWORD scrollBarVStyle = 0;
    DWORD scrollBarVExStyle = 0;
    RECT nonClientEdge = {0, 0, 0, 0};    // NONCLIENTEDGE
    CQN_DIB* background = nullptr;        // BACKGROUND: borrowed from the template
    tagsQNGUIGenericOptions backgroundOptions; // BACKGROUND
};

static_assert(std::is_trivially_copyable_v<tagsQNEInitProperties>,
              "the designer copies edit records byte for byte");
