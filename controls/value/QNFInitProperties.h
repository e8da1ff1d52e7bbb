// tagsQNFInitProperties: the fader's init-property record. CQN_Fader::CreateDefaultFader applies it
// step by step, each step only when its QNF_OPT_ bit is set in `options`, in the order that function
// documents. Control templates, the control factory and the skinned scroll bar fill records; a
// default-constructed record applies nothing. The record holds plain values and borrowed picture
// pointers; it owns nothing.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "QNGUIGenericOptions.h"

class CQN_DIB;

// Option bits of tagsQNFInitProperties::options (vocabulary rows QNF_OPT_*).
constexpr DWORD QNF_OPT_NONE = 0x0;
constexpr DWORD QNF_OPT_SUBCLASS = 0x1;       // subclass the parent's dialog item with the id
constexpr DWORD QNF_OPT_CREATE = 0x2;         // create the window (style, rect)
constexpr DWORD QNF_OPT_STYLEEX = 0x4;        // add exStyle
constexpr DWORD QNF_OPT_MOVEWINDOW = 0x8;     // position and size from rect
constexpr DWORD QNF_OPT_PREGENERIC = 0x10;    // genericBorder and genericType into the background options
constexpr DWORD QNF_OPT_PREGENERICSTRUCT = 0x20;           // backgroundOptions
constexpr DWORD QNF_OPT_INIT = 0x40;                       // Init with flags, extendedFlags and the values
constexpr DWORD QNF_OPT_SETRANGE = 0x80;                   // SetRange(rangeMinimum, rangeMaximum, defaultValue)
constexpr DWORD QNF_OPT_BKGDIB = 0x100;                    // picture 0
constexpr DWORD QNF_OPT_BKGDEF = 0x200;                    // picture 1
constexpr DWORD QNF_OPT_THUMBDIB = 0x400;                  // picture 2
constexpr DWORD QNF_OPT_THUMBDEF = 0x800;                  // picture 3
constexpr DWORD QNF_OPT_THUMBDIS = 0x1000;                 // picture 5
constexpr DWORD QNF_OPT_THUMBMARGINS = 0x2000;             // thumbMargins
constexpr DWORD QNF_OPT_PREGENERICSTRUCT_THUMB = 0x4000;   // thumbOptions
constexpr DWORD QNF_OPT_POSITIONINDICATORDIB = 0x8000;     // picture 6
constexpr DWORD QNF_OPT_PREGENERICSTRUCT_INDICATOR = 0x10000; // indicatorOptions
constexpr DWORD QNF_OPT_THUMBAREAS = 0x20000;              // thumbAreas
constexpr DWORD QNF_OPT_MINTHUMBSIZE = 0x40000;            // minThumbSize

struct tagsQNFInitProperties
{
    DWORD options = QNF_OPT_NONE;
    DWORD style = 0;
    RECT rect = {0, 0, 0, 0}; // parent client coordinates
    DWORD exStyle = 0;
    DWORD flags = 0;         // QNF_ flags
    DWORD extendedFlags = 0;
    long maximum = 0;
    long defaultValue = 0;
    long value = 0;
    CRect genericBorder;
    unsigned genericType = 0;
    tagsQNGUIGenericOptions backgroundOptions;
    long rangeMinimum = 0;
    long rangeMaximum = 0;
    CQN_DIB* background = nullptr;
    CRect backgroundPlacement;
    CQN_DIB* defaultMarker = nullptr;
    CRect defaultMarkerPlacement;
    CQN_DIB* thumb = nullptr;
    CRect thumbPlacement;
    CQN_DIB* defaultThumb = nullptr;
    CRect defaultThumbPlacement;
    CQN_DIB* disabledThumb = nullptr;
    CRect disabledThumbPlacement;
    CRect thumbMargins;
    CRect thumbAreas;
    int minThumbSize = 0;
    tagsQNGUIGenericOptions thumbOptions;
    CQN_DIB* positionIndicator = nullptr;
    CRect positionIndicatorPlacement;
    tagsQNGUIGenericOptions indicatorOptions;
};
