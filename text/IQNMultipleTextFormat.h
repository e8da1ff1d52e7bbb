// Several texts under integer keys, each with a text format per control state, drawn together.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "IQNTextFormat.h"
#include "QNGUIExport.h"

class QNGUI_API IQNMultipleTextFormat
{
  public:
    virtual ~IQNMultipleTextFormat() = default;

    // Takes ownership of the format for the key's state (0 to 3); false for a null format or a
    // state outside that range, in which case the caller keeps the format.
    virtual bool SetTextFormat(int key, int state, IQNTextFormat* format) = 0;
    virtual bool SetText(int key, const char* text) = 0;
    // Draws every key's text with its format for the state (else its standard format).
    virtual bool Draw(CDC* dc, const RECT* rect, int state) = 0;
    // A new deep copy, owned by the caller.
    virtual IQNMultipleTextFormat* Clone() = 0;
};
