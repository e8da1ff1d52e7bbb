// The knob drawers' records: one per drawer, created with it, behind its properties.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "QNPoint.h"
#include "QNRect.h"
#include "QN_DIB.h"
#include "RGBAColor.h"
#include "SmartPointer.h"

// Bits of the records' state words.
constexpr unsigned int QNK_DRAWING_VALID = 0x1; // the render context holds the current look
constexpr unsigned int QNK_DRAWING_NEEDLE = 0x2; // the needle drawer's last look had the needle

struct SQN_KnobDrawingData
{
    unsigned char alpha = 255;
    unsigned int state = 0;
    RGBAColor<short> textColor{0, 0, 0, 255};
    RGBAColor<short> backgroundColor{100, 100, 100, 255};
    RGBAColor<short> penColor{255, 255, 255, 255};
    RGBAColor<short> defaultColor{160, 160, 160, 255};
    int needleReduction = 6;
    unsigned int textFormat = 0;
    CQNRect<int> textOffset;
    SmartPointer<CQN_DIB> background;
    CQNPoint<int> pivot;
    float startAngle = 30.f;
    float rangeAngle = 300.f;
};

struct SQN_KnobCinemaData
{
    unsigned long countX = 0;
    unsigned long countY = 0;
    SmartPointer<CQN_DIB> strip;
    SmartPointer<CQN_DIB> disabledStrip;
    unsigned int state = 0;
    CQNRect<int> frame; // its size is the size of one frame
};

struct SQN_KnobExtendedData
{
    unsigned char alpha = 255;
    unsigned int state = 0;
    RGBAColor<short> textColor{0, 0, 0, 255};
    unsigned int textFormat = 0;
    CQNRect<int> textOffset;
    SmartPointer<CQN_DIB> indicator;
    SmartPointer<CQN_DIB> knob;
    POINT indicatorStart = {0, 0};
    // The turning picture's canvas, kept between paints while its size and kind stay.
    CQN_DIB canvas;
    int canvasSide = 0;
    int canvasBits = 0;
    bool canvasPremultiplied = false;
};
