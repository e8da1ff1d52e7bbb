// tagsQNKInitProperties: the knob's init-property record. CQN_Knob::CreateDefaultKnob applies it step
// by step, each step only when its QNK_OPT_ bit is set in `options`, in the order that function
// documents. Control templates, the control factory and the dialog designer fill records; a
// default-constructed record applies nothing. The record holds plain values and borrowed picture
// pointers; it owns nothing.
#pragma once
#include <windows.h>

class CQN_DIB;

// Option bits of tagsQNKInitProperties::options (vocabulary rows QNK_OPT_*).
constexpr DWORD QNK_OPT_NONE = 0x000;
constexpr DWORD QNK_OPT_SUBCLASS = 0x001;              // subclass the parent's dialog item with the id
constexpr DWORD QNK_OPT_CREATE = 0x002;                // create the window (style, rect)
constexpr DWORD QNK_OPT_MOVEWINDOW = 0x004;            // position and size from rect
constexpr DWORD QNK_OPT_INIT = 0x008;                  // flags, range, positions, background picture
constexpr DWORD QNK_OPT_KNOBCOLOR = 0x010;             // penColor and defaultColor
constexpr DWORD QNK_OPT_NEEDLEREDUCTION = 0x020;       // needleReduction
constexpr DWORD QNK_OPT_POSITIONINDICATORDIB = 0x040;  // the indicator (rotated-picture knobs)
constexpr DWORD QNK_OPT_KNOBDIB = 0x080;               // the turning picture (rotated-picture knobs)
constexpr DWORD QNK_OPT_PIVOTPOINT = 0x100;            // pivot
constexpr DWORD QNK_OPT_CINEMA = 0x200;                // imageCount; the knob becomes one frame large
constexpr DWORD QNK_OPT_DIBDISABLED = 0x400;           // the film strip of the disabled look

struct tagsQNKInitProperties
{
    DWORD options = QNK_OPT_NONE;
    DWORD style = 0;                  // window style for QNK_OPT_CREATE
    RECT rect = {0, 0, 0, 0};         // parent client coordinates; half its size is the default pivot
    DWORD flags = 0;                  // QNK_ flags
    DWORD reserved = 0;
    SIZE pivot = {0, 0};              // a negative cx leaves the pivot alone
    long range = 0;
    long position = 0;                // also the first remembered position
    long defaultPosition = 0;
    SIZE imageCount = {0, 0};         // film-strip frames per row (cx) and rows (cy); read as unsigned
    CQN_DIB* background = nullptr;    // the sheet the knob's pictures are cut from
    CQN_DIB* disabled = nullptr;      // film strip of the disabled look
    CQN_DIB* positionIndicator = nullptr; // the indicator's own sheet; null: the background sheet
    RECT placement = {0, 0, 0, 0};    // background in its sheet; film strips: one frame
    RECT indicatorPlacement = {0, 0, 0, 0};
    RECT knobPlacement = {0, 0, 0, 0};
    COLORREF penColor = 0;
    COLORREF defaultColor = 0;
    int needleReduction = 0;
};
