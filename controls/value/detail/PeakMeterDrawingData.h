// The level-meter drawer's state record: every value its properties and operations keep.
#pragma once
#include <windows.h>

#include <vector>

#include "QNGUIGenericOptions.h"
#include "QNPeakMeterTypes.h"
#include "QNRect.h"
#include "QN_DIB.h"
#include "QN_GeneratedPicture.h"
#include "RGBAColor.h"
#include "SmartPointer.h"

struct SQN_PMDrawingData
{
    // The bit of state that says the render context holds the current drawing.
    static constexpr unsigned int kDrawingValid = 0x1;

    SQN_PMDrawingData()
    {
        bars[0].color = RGBAColor<short>(255, 255, 255, 0);
        genericOptions->left = 4; // the left and right edges tile down, top and bottom across
        genericOptions->top = 2;
        genericOptions->right = 4;
        genericOptions->bottom = 2;
        genericOptions->center = 1;
    }

    unsigned int state = 0; // kDrawingValid: the render context holds the current drawing
    unsigned char alpha = 255;
    std::vector<tagsQNPMMaxColor> maxColors = {{RGB(255, 0, 0), 0}};
    RGBAColor<short> separationColor = RGBAColor<short>(255, 255, 255, 0);
    short markerWidth = 5;
    CQNRect<int> peakMaxGaps = CQNRect<int>(1, 1, 1, 1);
    int length = 1;
    int barStart = 0;
    int barGap = 0;
    int fullScalePos = 0;
    int highPos = 0;
    int lowPos = 0;
    CRect placements[3];
    tagsQNPMBARDrawing bars[QNP_MAX_BARS];
    SmartPointer<CQN_DIB> pictures[3]; // background, bar, progress
    // What builds the generated background and bar again where the meter shows, when they hold only
    // a part; and, during a paint, the part of the whole picture each holds and the whole's size.
    CQN_GeneratedPicture generated[2];
    CRect held[2];
    CSize whole[2];
    SmartPointer<tagsQNGUIGenericOptions> genericOptions{new tagsQNGUIGenericOptions()};
    float progressPosition = 0.0f;
};
