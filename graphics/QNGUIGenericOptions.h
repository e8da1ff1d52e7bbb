// tagsQNGUIGenericOptions: how a skin picture fills a rectangle. A plain record copied member by
// member; skin templates fill it from keys, drawers keep it (usually in a SmartPointer) and hand it
// to CQN_DIBBase::DrawGenericStruct or QNGUI_DrawGenericOptions.
//
// The source rectangle is cut into four corners (always drawn at natural size), four edges and a
// centre. Edge and centre modes are the QNDIB_IMG_* bits: 0 natural size, 1 stretch, 2 tile across,
// 4 tile down, exactly 8 leave out; an edge mode of 0 takes the centre mode. The inner rectangle is
// a piece that keeps its natural size and its relative place while the rest stretches around it.
#pragma once
#include <windows.h>

// Bits of tagsQNGUIGenericOptions::flags.
constexpr DWORD QNDIB_IMG_FLAG_NONE = 0x0;
constexpr DWORD QNDIB_IMG_FLAG_TRANSPARENT = 0x1; // the transparent colour is a colour key

// The centre colour that means "draw the centre from the picture".
constexpr COLORREF QNDIB_NO_CENTER_COLOR = 0xFFFFFFFF;

struct tagsQNGUIGenericOptions
{
    unsigned short type = 0;           // the control's own drawing mode; the drawing does not read it
    DWORD flags = QNDIB_IMG_FLAG_NONE; // QNDIB_IMG_FLAG_*
    RECT source = {0, 0, 0, 0};        // the piece of the picture; all zero: the whole picture
    RECT inner = {0, 0, 0, 0};         // kept at natural size; all zero: none
    RECT borders = {0, 0, 0, 0};       // widths of the left, top, right and bottom strips
    int left = 0;                      // edge modes; 0 takes the centre mode
    int top = 0;
    int right = 0;
    int bottom = 0;
    unsigned short center = 0;                    // centre mode
    unsigned short quality = 1;                   // stretch quality of picture builds; the drawing does not read it
    DWORD ROP = SRCCOPY;                          // raster operation of opaque drawing; 0 is taken as SRCCOPY
    COLORREF transparency = 0xFF00FF;             // colour key of transparent drawing
    COLORREF centerColor = QNDIB_NO_CENTER_COLOR; // fills the centre instead of the picture
    BYTE alpha = 255;                             // constant alpha of blended drawing
};
