// The level meter's public vocabulary: its behaviour flags (the Flags property of CQN_PeakMeterCtrl,
// vocabulary rows QNP_*), the per-bar records the window and its drawer keep, the recoil records and
// the entries of the peak-marker colour table. Shared by the window, its drawer and their hosts.
#pragma once
#include <windows.h>

#include "RGBAColor.h"

// Behaviour flags (vocabulary rows QNP_*).
constexpr DWORD QNP_FLG_NONE = 0x00000;
constexpr DWORD QNP_HORIZONTAL = 0x00001;         // the scale runs along the width
constexpr DWORD QNP_TIMED_RECOIL = 0x00002;       // bars fall back and peaks drop on the recoil timer
constexpr DWORD QNP_LOGARITHMIC = 0x00004;        // decibel scale between the dB bounds
constexpr DWORD QNP_REVERSE = 0x00008;            // the scale starts at the right or top edge
constexpr DWORD QNP_VOLTMETER = 0x00010;          // levels and peaks are kept, bar lengths are not
constexpr DWORD QNP_QOXPEAK = 0x00020;            // three-zone scale (low, high, full-scale borders)
constexpr DWORD QNP_NEGATIVE = 0x00040;           // levels run from -Range to 0
constexpr DWORD QNP_DRAWPEAKMAX = 0x00080;        // the held peak shows as a marker
constexpr DWORD QNP_BITMAP_SIZE = 0x00100;        // the background picture sizes the meter
constexpr DWORD QNP_DRAWSEPARATION = 0x00200;     // the space between bars in the separation colour
constexpr DWORD QNP_REDUCTION = 0x00400;          // bars grow from the middle of the scale either way
constexpr DWORD QNP_ANALOGFADING = 0x00800;       // no background is drawn; the whole bar repaints
constexpr DWORD QNP_USE_ALPHABLENDING = 0x01000;  // lit parts blended over the unlit look
constexpr DWORD QNP_GENERIC_GRAPHICS = 0x02000;   // pictures built at the meter's size (options type 1)
constexpr DWORD QNP_NO_PROGRESS_FRAME = 0x04000;  // the whole window is client area
constexpr DWORD QNP_DRAWPEAKMAXDIB = 0x08000;     // the peak marker cut from the bar picture
constexpr DWORD QNP_PROGRESS_INDICATION = 0x10000; // the moving progress picture may run
constexpr DWORD QNP_GENERIC_DRAWING = 0x20000;    // unlit and lit parts drawn by the generic options
constexpr DWORD QNP_GENERIC_DEFAULT = 0x00001;

// The most bars a meter shows.
constexpr int QNP_MAX_BARS = 14;

// A bar as the window keeps it, in stored units: the level given to SetLevel plus Range / 2 with
// QNP_REDUCTION and plus Range with QNP_NEGATIVE.
struct tagsQNPMBAR
{
    float level = 0.0f;
    float peakMax = 0.0f;
};

// One running fall: of the bars (rate: recoil on when not 0) or of the peaks (rate: the fall's
// acceleration in thousandths of Range per second squared; 0 holds peaks until they are reset).
struct tagsQNPMRecoilInfo
{
    DWORD start = 0; // clock milliseconds the fall counts from; 0 while none runs
    DWORD hold = 0;  // milliseconds before the fall begins
    DWORD rate = 0;
    int frozen = 0;
};

// An entry of the peak-marker colour table: the colour of markers at pixel positions up to the
// threshold (entry 0: the colour beyond every threshold).
struct tagsQNPMMaxColor
{
    COLORREF color = 0;
    int threshold = 0;
};

// A bar as the drawer lays it out.
struct tagsQNPMBARDrawing
{
    int pixelLength = 0; // lit length along the scale, 0..Length
    int offset = 0;      // first pixel across the meter (y of horizontal bars, x of vertical ones)
    int thickness = 0;   // extent across the meter; 0 draws nothing
    RGBAColor<short> color; // fill of the lit part without a bar picture (alpha unused)
};
