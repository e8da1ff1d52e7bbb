// The colour wheel's drawing and input state, owned by the wheel (CQN_ColorWheel).
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "QNDCLayer.h"
#include "QN_DIB.h"
#include "detail/ColorWheelGeometry.h"

class CQN_ColorWheel;

struct SQN_ColorWheelData
{
    enum : int
    {
        DragIdle = 1,
        DragReticle = 2,
    };

    int width = 0;  // W: the wheel's size in pixels
    int height = 0; // H
    bool pictureValid = false;
    bool composed = false; // the picture was copied into the render context since the last change
    CQN_DIB wheelPicture;  // the part of the disc that can be seen (renderedArea), 24 bits per pixel
    CQNDCLayer layer;      // holds the disc picture (and the marks)
    CQN_DIB reticle;
    POINT lastPress = {0, 0};
    POINT lastDrag = {0, 0};
    qngui::value::detail::SWheelPoint position; // the reticle's top-left corner, normalised
    qngui::value::detail::SWheelPoint dragOffset;
    int dragState = DragIdle;
    CQN_ColorWheel* wheel = nullptr;
    COLORREF background = 0;
    COLORREF line = 0;
    unsigned flags = 0;
    float direction[3] = {0.f, 0.f, 0.f}; // the ray of radial wheel steps: centre / 100
    int reticleOffset = 0;
    qngui::value::detail::SWheelPoint home;
    qngui::value::detail::SWheelPoint remembered;
    bool toggled = false;
    bool notifying = false;
    float lastHue = 0.f;
    float scale = 1.f;
    float value = 1.f;
    int renderedWidth = 0; // the size the picture was rendered at
    int renderedHeight = 0;
    CRect renderedArea; // the part of the W x H disc the picture holds
};
