// The records that make a universal button: tagsQNBInitProperties, which CQN_UniButton::
// CreateDefaultButton applies field by field as its QNB_OPT_ bits select (skin templates, the control
// factory, composite controls and hosts fill it); tagsQNBNormalButtonProperties, the arguments of the
// settings-file creation; and QN_UNI_INIT_PARAMS, what GetParamsFromIni reads of a button's keys.
//
// Ownership: tagsQNBInitProperties owns its multi-format text object (deleted with the record; a copy
// holds a clone of its own). Pictures are not owned: they belong to the template entry or the host
// and must outlive the CreateDefaultButton call that reads them (the button keeps copies).
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include "IQNAnimatedIcon.h"
#include "QNGUIExport.h"
#include "QNGUIGenericOptions.h"
#include "QNUniButtonTypes.h"

class CIniFile;
class CQN_DIB;
class IQNMultipleTextFormat;

// Option bits of tagsQNBInitProperties::options. CreateDefaultButton applies them in the order of its
// steps, which is not the bit order; QNB_OPT_MARKUPTEXTFORMAT only tells the template reader to fill
// the record's multi-format text object.
constexpr DWORD QNB_OPT_NONE = 0x0;
constexpr DWORD QNB_OPT_SUBCLASS = 0x1;
constexpr DWORD QNB_OPT_CREATE = 0x2;
constexpr DWORD QNB_OPT_STYLEEX = 0x4;
constexpr DWORD QNB_OPT_MOVEWINDOW = 0x8;
constexpr DWORD QNB_OPT_PREGENERIC = 0x10;
constexpr DWORD QNB_OPT_PREGENERICSTRUCT = 0x20;
constexpr DWORD QNB_OPT_SETFONT = 0x40;
constexpr DWORD QNB_OPT_TEXTOFFSET = 0x80;
constexpr DWORD QNB_OPT_MINTEXTEXT = 0x100;
constexpr DWORD QNB_OPT_MAXTEXTEXT = 0x200;
constexpr DWORD QNB_OPT_INIT = 0x400;
constexpr DWORD QNB_OPT_TEXTCOLOR = 0x800;
constexpr DWORD QNB_OPT_MOUSEOVERSTATE = 0x1000;
constexpr DWORD QNB_OPT_SETDISABLED = 0x2000;
constexpr DWORD QNB_OPT_SECONDDIB = 0x4000;
constexpr DWORD QNB_OPT_THIRDDIB = 0x8000;
constexpr DWORD QNB_OPT_MARKERDIB = 0x10000;
constexpr DWORD QNB_OPT_BORDERSTYLE = 0x20000;
constexpr DWORD QNB_OPT_BORDERSTYLESTRUCT = 0x40000;
constexpr DWORD QNB_OPT_SETMARKER = 0x80000;
constexpr DWORD QNB_OPT_DISABLEDDIBS = 0x100000;
constexpr DWORD QNB_OPT_ANIMATIONDIBS = 0x200000;
constexpr DWORD QNB_OPT_HANDLEKEYS = 0x400000;
constexpr DWORD QNB_OPT_TEXTFORMAT = 0x800000;
constexpr DWORD QNB_OPT_SETANIMATION = 0x1000000;
constexpr DWORD QNB_OPT_MARKUPTEXTFORMAT = 0x2000000;
constexpr DWORD QNB_OPT_SETICONDIB = 0x4000000;
constexpr DWORD QNB_OPT_SETICONOFFSET = 0x8000000;
constexpr DWORD QNB_OPT_SETICONINDEX = 0x10000000;
constexpr DWORD QNB_OPT_SETICONANIMATION = 0x20000000;
constexpr DWORD QNB_OPT_STARTICONANIMATION = 0x40000000;
constexpr DWORD QNB_OPT_MOUSEOVERDIBS = 0x80000000;

// Characters of tagsQNBInitProperties::text, the terminator included.
constexpr int QNB_TEXT_SIZE = 512;

namespace qngui::button::detail
{
// The fields of tagsQNBInitProperties, copied member by member; the record adds the ownership of the
// multi-format text object.
struct SQNBInitFields
{
    DWORD options = QNB_OPT_NONE;
    DWORD style = 0;                   // CREATE: the window style
    RECT rect = {0, 0, 0, 0};          // CREATE, MOVEWINDOW: in the parent's client coordinates
    DWORD exStyle = 0;                 // STYLEEX: added to the window's extended style
    DWORD flags = 0;                   // INIT: QNB_ behaviour flags
    DWORD extendedFlags = 0;           // INIT: QNB_XFLG_ flags
    char text[QNB_TEXT_SIZE] = {};     // INIT: the caption
    COLORREF backgroundColor = 0;      // INIT: the fill under the pictures
    CQN_DIB* standardDIB = nullptr;    // INIT: sheets of the standard, pressed and disabled looks,
    CQN_DIB* pressedDIB = nullptr;     //       all cut at `placement`
    CQN_DIB* disabledDIB = nullptr;
    RECT placement = {0, 0, 0, 0};
    RECT genericOffset = {0, 0, 0, 0}; // PREGENERIC: nine-grid border widths
    DWORD genericType = 0;             // PREGENERIC: 0 keeps the drawer's type
    tagsQNGUIGenericOptions genericOptions; // PREGENERICSTRUCT
    LOGFONTA font = {};                // SETFONT: the font of all four states
    COLORREF textColor = 0;            // TEXTCOLOR: standard, pressed, hilite,
    COLORREF pressedTextColor = 0;
    COLORREF hiliteTextColor = 0;
    COLORREF pressedHiliteTextColor = 0; // pressed with QNB_HILITE_PRESSED_TXT (0xFFFFFFFF keeps the drawer's)
    COLORREF disabledTextColor = 0;      // (0xFFFFFFFF keeps the drawer's)
    RECT textOffset = {0, 0, 0, 0};    // TEXTOFFSET: caption insets left, top, right, bottom
    UINT textFormat = 0;               // TEXTFORMAT: DrawText flags
    SIZE minTextExtent = {0, 0};       // MINTEXTEXT
    SIZE maxTextExtent = {0, 0};       // MAXTEXTEXT
    CQN_DIB* mouseOverDIB = nullptr;   // MOUSEOVERSTATE
    RECT mouseOverPlacement = {0, 0, 0, 0};
    CQN_DIB* secondDisabledDIB = nullptr; // SETDISABLED: a disabled picture with a placement of its own
    RECT secondDisabledPlacement = {0, 0, 0, 0};
    CQN_DIB* secondDIB = nullptr;      // SECONDDIB: change state 1
    RECT secondPlacement = {0, 0, 0, 0};
    CQN_DIB* thirdDIB = nullptr;       // THIRDDIB: change state 2
    RECT thirdPlacement = {0, 0, 0, 0};
    CQN_DIB* markerDIB = nullptr;      // MARKERDIB
    RECT markerPlacement = {0, 0, 0, 0};
    COLORREF markerColor = 0;          // SETMARKER
    RECT markerRect = {0, 0, 0, 0};
    DWORD markerStyle = 0;             // QNB_MST_ bits
    DWORD borderStyle = 0;             // BORDERSTYLE: QNB_BST_ bits
    RECT borderInsets = {0, 0, 0, 0};
    WORD borderLineWidth = 0;
    SIZE borderCornerSize = {0, 0};
    int borderPenStyle = 0;
    COLORREF borderColor = 0;
    tagsQNBBorderStyle borderStyleRecord; // BORDERSTYLESTRUCT (all zero by default)
    short mouseOverDIBIndex = 0;          // MOUSEOVERDIBS: the hover look, and a pressed status button's
    short checkMarkMouseOverDIBIndex = 0;
    short disabledDIBIndex = 0;           // DISABLEDDIBS: the disabled look, and while checked
    short checkMarkDisabledDIBIndex = 0;
    short animationDIBIndex1 = 0;         // ANIMATIONDIBS
    short animationDIBIndex2 = 0;
    int effectType = 0;                   // SETANIMATION
    int effectPeriod = 0;                 // ms
    int effectParameter1 = 0;
    int effectParameter2 = 0;
    DWORD keys = 0;                       // HANDLEKEYS: QNB_HANDLE_ bits
    IQNMultipleTextFormat* multipleTextFormat = nullptr; // owned; filled by the template reader
    CQN_DIB* iconDIB = nullptr;           // SETICONDIB: the icon strip, its placement and frame count,
    RECT iconPlacement = {0, 0, 0, 0};
    int iconCount = 0;
    int disabledIconAlpha = 255;          //   the icon's alpha while the button is disabled,
    int iconIndex = 0;                    // SETICONINDEX
    int iconFlags = QNICON_FLG_DRAW_TRANSPARENT; // SETICONDIB: QNICON_FLG_ bits
    RECT iconOffset = {0, 0, 0, 0};       // SETICONOFFSET
    QNGUI_INFO_ICONANIMATION iconAnimation; // SETICONANIMATION
};
} // namespace qngui::button::detail

struct QNGUI_API tagsQNBInitProperties : qngui::button::detail::SQNBInitFields
{
    tagsQNBInitProperties();
    tagsQNBInitProperties(const tagsQNBInitProperties& other);
    // Deletes this record's multi-format text object and holds a clone of the other's (or none).
    tagsQNBInitProperties& operator=(const tagsQNBInitProperties& other);
    ~tagsQNBInitProperties();

    // Copies text into the caption field, cut to fit.
    void SetText(const char* caption);
};

// The arguments of CQN_UniButton::CreateNormalButton(parent, id, record); the settings file is required.
struct tagsQNBNormalButtonProperties
{
    const char* section = nullptr;
    const char* name = nullptr;
    const char* defaultPrefix = nullptr;
    DWORD flags = 0;
    DWORD extendedFlags = 0;
    const char* text = nullptr;
    CIniFile* ini = nullptr;
    CQN_DIB* standardDIB = nullptr;
    CQN_DIB* pressedDIB = nullptr;
    CQN_DIB* mouseOverDIB = nullptr;
    CQN_DIB* maskDIB = nullptr; // accepted and not used: masked buttons are not built
    CQN_DIB* disabledDIB = nullptr;
};

// What GetParamsFromIni reads of a button's keys.
struct QN_UNI_INIT_PARAMS
{
    int masked;      // "_BTNTYPE" first number non-zero (masked buttons are not built)
    RECT rect;       // the button's key: its window rectangle
    POINT maskPoint; // "_BTNTYPE" second and third numbers of a masked button
    BYTE mouseOver;  // "_MOUSEOVER" first number non-zero
    int effectType;  // "_ANIMATION": type, period (above 10, else 0) and two parameters
    int effectPeriod;
    int effectParameter1;
    int effectParameter2;
};
