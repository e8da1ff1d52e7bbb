// tagsQNCBInitProperties: the combo box's init-property record. CQN_ComboBox::CreateDefaultCombo
// applies it step by step, each step only when its QNCB_OPT_ bit is set in `options`, in the order
// that function documents. Control templates, the control factory and the designer fill records.
//
// Ownership: the record owns its menu-break string (a copy holds its own). Pictures are borrowed
// from the template entry or the host and must outlive the CreateDefaultCombo call that reads them
// (the combo box builds composites of its own). The custom button's and custom edit's records are
// borrowed templates, never freed with this record.
#pragma once
#include <windows.h>

#include <string>

#include "QNGUIExport.h"
#include "QNGUIGenericOptions.h"
#include "QN_Menu.h"

class CQN_DIB;
struct tagsQNBInitProperties;
struct tagsQNEInitProperties;

// Option bits of tagsQNCBInitProperties::options (vocabulary rows QNCB_OPT_*).
constexpr DWORD QNCB_OPT_NONE = 0x0;
constexpr DWORD QNCB_OPT_SUBCLASS = 0x1;
constexpr DWORD QNCB_OPT_CREATE = 0x2;
constexpr DWORD QNCB_OPT_MOVEWINDOW = 0x4;
constexpr DWORD QNCB_OPT_INIT = 0x8;
constexpr DWORD QNCB_OPT_MENUCOLOR = 0x10;
constexpr DWORD QNCB_OPT_TEXTCOLOR = 0x20;
constexpr DWORD QNCB_OPT_DISTEXTCOLOR = 0x40;
constexpr DWORD QNCB_OPT_CHANGEFONT = 0x80;
constexpr DWORD QNCB_OPT_SETDISABLED = 0x100;
constexpr DWORD QNCB_OPT_MOUSEOVERSTATE = 0x200;
constexpr DWORD QNCB_OPT_BORDERSTYLE = 0x400;
constexpr DWORD QNCB_OPT_MENUALIGN = 0x800;
constexpr DWORD QNCB_OPT_CUSTOMCOMBO = 0x1000;
constexpr DWORD QNCB_OPT_BUTTONTEXTCOLOR = 0x2000;
constexpr DWORD QNCB_OPT_LEFTPIXELS = 0x4000;
constexpr DWORD QNCB_OPT_BUTTONTEXTOFFSET = 0x8000;
constexpr DWORD QNCB_OPT_MENUBREAK = 0x10000;
constexpr DWORD QNCB_OPT_MENUPROPS = 0x20000;
constexpr DWORD QNCB_OPT_MENUPOPUPFLAGS = 0x40000;
constexpr DWORD QNCB_OPT_CUSTOM_MENU_PICTURES = 0x80000;
constexpr DWORD QNCB_OPT_CUSTOMEDIT_MARGIN = 0x100000;

// Custom picture size modes (vocabulary rows QNCB_CMP_*).
constexpr UINT QNCB_CMP_NORESIZE = 0;
constexpr UINT QNCB_CMP_PICTURE_SIZE = 1; // the combo box takes the size of the current item's picture

struct QNGUI_API tagsQNCBInitProperties
{
    tagsQNCBInitProperties();
    tagsQNCBInitProperties(const tagsQNCBInitProperties& other);
    tagsQNCBInitProperties& operator=(const tagsQNCBInitProperties& other);
    ~tagsQNCBInitProperties();

    DWORD options = QNCB_OPT_NONE;
    DWORD style = 0;                    // CREATE: the window style
    RECT rect = {0, 0, 0, 0};           // CREATE, MOVEWINDOW: in the parent's client coordinates
    DWORD comboFlags = 0;               // INIT: QNCB_ flags
    CQN_DIB* standardDIB = nullptr;     // INIT: the face sheet, normal
    CQN_DIB* pressedDIB = nullptr;      // INIT: the face sheet, pressed
    RECT comboPlacement = {0, 0, 0, 0}; // INIT: the face's cut-out of each sheet
    RECT buttonPlacement = {0, 0, 0, 0}; // INIT: the arrow part's cut-out of each sheet
    UINT buttonId = 0;                  // INIT: 0 takes the parent's first free id (not for custom combos)
    DWORD buttonFlags = 0;              // INIT: QNB_ flags of the face button
    DWORD buttonXFlags = 0;             // INIT: QNB_XFLG_ flags of the face button
    DWORD menuFlags = 0;                // INIT: QNM_FLG_ flags of the drop-down
    UINT leftPixels = 0;                // LEFTPIXELS: width of the face's fixed left part
    COLORREF menuColor = 0;             // MENUCOLOR
    COLORREF menuSelectedColor = 0;
    COLORREF textColor = 0;             // TEXTCOLOR, DISTEXTCOLOR
    COLORREF selectedTextColor = 0;
    COLORREF disabledTextColor = 0;     // DISTEXTCOLOR (TEXTCOLOR alone passes -1)
    COLORREF buttonTextColors[5] = {};  // BUTTONTEXTCOLOR: standard, pressed, hilite, pressed hilite, disabled
    COLORREF buttonBackgroundColor = 0; // BUTTONTEXTCOLOR: colour type 32 of the face button
    LOGFONTA logFont = {};              // CHANGEFONT
    CQN_DIB* disabledDIB = nullptr;     // SETDISABLED
    RECT disabledPlacement = {0, 0, 0, 0};
    CQN_DIB* mouseOverDIB = nullptr;    // MOUSEOVERSTATE
    RECT mouseOverPlacement = {0, 0, 0, 0};
    DWORD borderStyle = 0;              // BORDERSTYLE: the face button's SetBorderStyle arguments
    RECT borderInsets = {0, 0, 0, 0};
    WORD borderLineWidth = 0;
    SIZE borderCornerSize = {0, 0};
    int borderPenStyle = 0;
    COLORREF borderColor = 0;
    DWORD menuAlignment = 0;            // MENUALIGN: ENQNCBMenuAlignment
    DWORD menuPopupFlagsToAdd = 0;      // MENUPOPUPFLAGS: added to the tracking flags,
    DWORD menuPopupFlagsToRemove = 0;   //   then these removed
    CQN_DIB* customBackgroundDIB = nullptr;          // CUSTOMCOMBO: the frame of a custom combo
    tagsQNGUIGenericOptions customBackgroundOptions; // CUSTOMCOMBO
    tagsQNBInitProperties* customButton = nullptr;   // CUSTOMCOMBO: the drop-down button's template
    tagsQNEInitProperties* customEdit = nullptr;     // CUSTOMCOMBO: the edit's template
    RECT customEditMargin = {0, 0, 0, 0};            // CUSTOMEDIT_MARGIN: insets of the custom edit
    RECT buttonTextOffset = {0, 0, 0, 0};            // BUTTONTEXTOFFSET
    UINT buttonTextFormat = 0;                       // BUTTONTEXTOFFSET: DrawText flags
    std::string menuBreak;                           // MENUBREAK: the marker that starts a new column
    SIZE customPictureOffset = {0, 0};               // CUSTOM_MENU_PICTURES
    UINT customPictureSizeMode = QNCB_CMP_PICTURE_SIZE;
    QNM_INFO_PROPS menuProps;                        // MENUPROPS: options 0, flags QNM_DEFAULT_FLAGS
};
