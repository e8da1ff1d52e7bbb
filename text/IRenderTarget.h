// Where markup entities measure and draw their text. The entities never own a target; the caller
// makes one for the length of a layout or a draw.
#pragma once
#include <windows.h>

#include <string>

#include "EntityFormat.h"
#include "QNGUIExport.h"

class QNGUI_API IRenderTarget
{
  public:
    virtual ~IRenderTarget() = default;

    // Fills the rectangle with a solid colour.
    virtual void FillRect(int left, int top, int right, int bottom, BYTE red, BYTE green, BYTE blue) = 0;
    // Draws (or with DT_CALCRECT measures) the text in the format's font and colour into `rect`,
    // which the call may change as DrawText does; `descent` receives the font's descent. Answers
    // the rectangle's size after the call.
    virtual SIZE DrawText(const std::string& text, const EntityFormat& format, RECT& rect, int& descent,
                          UINT flags) = 0;
};
