// The fader drawer's drawing data: one record per drawer, created with it, behind its 27 properties.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <functional>

#include "QNGUIGenericOptions.h"
#include "QNRect.h"
#include "QNSize.h"
#include "QN_DIB.h"
#include "QN_GeneratedPicture.h"
#include "QN_FaderGUIBase.h"
#include "RGBAColor.h"
#include "SmartPointer.h"

namespace qngui::controls::detail
{
struct SFaderDrawingData
{
    static constexpr int kColors = 6;
    static constexpr int kPictures = 8;

    SFaderDrawingData();

    RGBAColor<short> colors[kColors];
    CQNRect<int> textOffset;
    int textFormat = 0;
    BYTE alpha = 255;
    bool valid = false; // a complete picture is in the render context
    long thumbPosition = 0;
    long travelEnd = 0;
    long travelStart = 0;
    long defaultPosition = 0;
    CQNRect<int> thumbRect;
    CQNRect<int> thumbMargins;
    CQNSize<int> thumbSize; // cx along x, cy along y
    int minThumbSize = 10;
    float thumbLengthPercent = -1.f;
    unsigned tickFrequency = 0;
    unsigned tickPlacement = 0;
    SmartPointer<tagsQNFThumbStyle> thumbStyle;
    CRect pictureRects[kPictures];
    SmartPointer<CQN_DIB> pictures[kPictures];
    SmartPointer<tagsQNGUIGenericOptions> backgroundOptions;
    // What builds a nine-grid background again where the fader shows, when it holds only a part.
    CQN_GeneratedPicture background;
    // The owner's drawing of the background (SetDrawnBackground), made again at a new size.
    std::function<bool(CQN_DIB& target, const CRect& part)> backgroundDrawer;
    // The background when it is already laid out through its options at the fader's size.
    const CQN_DIB* laidOutBackground = nullptr;
    SmartPointer<tagsQNGUIGenericOptions> thumbOptions;
    SmartPointer<tagsQNGUIGenericOptions> indicatorOptions;
};
} // namespace qngui::controls::detail
