// How a control draws a plain text in one of its states: font, colour, insets and DrawText flags.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "QNGUIExport.h"

class QNGUI_API IQNTextFormat
{
  public:
    // The control states a format can be given for; the owning control maps its own states onto
    // these. Standard is the fallback of the others.
    enum eTextFormats
    {
        eTextFormatStandard = 0,
        eTextFormatPressed = 1,
        eTextFormatHilite = 2,
        eTextFormatDisabled = 3,
        eTextFormatCount = 4,
    };

    virtual ~IQNTextFormat() = default;

    // Draws the text into the rectangle, which the call insets by the format's margins; answers
    // the height of the text (0 when nothing can be drawn).
    virtual int DrawText(CDC* dc, const CString& text, CRect& rect) = 0;
    // A new copy, owned by the caller.
    virtual IQNTextFormat* Clone() = 0;
};
