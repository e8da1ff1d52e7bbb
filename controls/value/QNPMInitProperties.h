// tagsQNPMInitProperties: the level meter's init-property record. CQN_PeakMeterCtrl::
// CreateDefaultPeakmeter applies it step by step, each step only when its QNPM_OPT_ bit is set in
// `options`, in the order that function documents. Control templates and the designer fill records;
// a default-constructed record applies nothing. The record holds plain values and borrowed pointers
// (pictures, colour table); it owns nothing.
#pragma once
#include <windows.h>

#include "QNGUIGenericOptions.h"
#include "QNPeakMeterTypes.h"

class CQN_DIB;

// Option bits of tagsQNPMInitProperties::options (vocabulary rows QNPM_OPT_*).
constexpr DWORD QNPM_OPT_NONE = 0x0000;
constexpr DWORD QNPM_OPT_SUBCLASS = 0x0001;          // subclass the parent's dialog item with the id
constexpr DWORD QNPM_OPT_CREATE = 0x0002;            // create the window (style, rect)
constexpr DWORD QNPM_OPT_MOVEWINDOW = 0x0004;        // position and size from rect
constexpr DWORD QNPM_OPT_PREGENERIC = 0x0008;        // genericType and genericBorder into the options
constexpr DWORD QNPM_OPT_PREGENERICSTRUCT = 0x0010;  // genericOptions
constexpr DWORD QNPM_OPT_INIT = 0x0020;              // Init with flags, range, pictures and placement
constexpr DWORD QNPM_OPT_MAXCOLOR = 0x0040;          // maxColor and maxThickness
constexpr DWORD QNPM_OPT_MAXCOLORS = 0x0080;         // maxColors and maxColorCount
constexpr DWORD QNPM_OPT_MAXGAPS = 0x0100;           // maxGaps
constexpr DWORD QNPM_OPT_SETBARS = 0x0200;           // barCount .. barSeparationColor
constexpr DWORD QNPM_OPT_HIGHLOWPOS = 0x0400;        // headBuffer .. lowLevel
constexpr DWORD QNPM_OPT_RECOILPARAMETERS = 0x0800;  // recoilDelayLevel .. recoilAccelerationPeak
constexpr DWORD QNPM_OPT_PROGRESSINDICATION = 0x1000; // progress picture and placement

struct tagsQNPMInitProperties
{
    DWORD options = QNPM_OPT_NONE;
    DWORD style = 0;
    RECT rect = {0, 0, 0, 0}; // parent client coordinates
    DWORD flags = 0;          // QNP_ flags
    float range = 100.0f;
    CQN_DIB* background = nullptr; // pictures 0, 1 and 2 of the drawer
    CQN_DIB* bar = nullptr;
    CQN_DIB* progress = nullptr;
    RECT placement = {0, 0, 0, 0}; // of background and bar
    RECT progressPlacement = {0, 0, 0, 0};
    RECT genericBorder = {0, 0, 0, 0};
    unsigned genericType = 0;
    tagsQNGUIGenericOptions genericOptions;
    COLORREF maxColor = 0;
    short maxThickness = 0;
    tagsQNPMMaxColor* maxColors = nullptr;
    unsigned maxColorCount = 0;
    RECT maxGaps = {0, 0, 0, 0};
    int barCount = 0;
    int barThickness = 0;
    int barDistance = 0;
    int barOffset = 0; // negative keeps the drawer's bar start
    COLORREF barSeparationColor = 0;
    int headBuffer = 0; // full-scale position
    int highPos = 0;
    int lowPos = 0;
    int highLevel = 0;
    int lowLevel = 0;
    DWORD recoilDelayLevel = 0;
    DWORD recoilAccelerationLevel = 0;
    DWORD recoilDelayPeak = 0;
    DWORD recoilAccelerationPeak = 0;
};
