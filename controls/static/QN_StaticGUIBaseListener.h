// CQN_StaticGUIBaseListener: what the label drawer (CQN_StaticGUIBase) tells its listeners, normally
// its label: the label was painted, an icon is about to be drawn, a text is about to be drawn. The
// sender carries the drawer and the label's CtrlID. SDrawTextInfo describes one text output; the
// label hands it on to its own listeners (CQN_StaticListener::qnsDrawText), so a host can draw a
// label's text itself.
#pragma once
#include <windows.h>

#include "QN_Listener.h"
#include "QN_Sender.h"
#include "RGBAColor.h"

class CFont;
class CRect;
class IQNMemoryRC;

// One text output of the drawer. Valid only during the callback.
struct SDrawTextInfo
{
    IQNMemoryRC* rc;               // where the text goes
    const char* text;              // the text as it will be drawn (possibly shortened)
    CRect* rect;                   // the working rectangle of the output; a listener may change it
    CRect* givenRect;              // a copy of the rectangle as the text pass gave it
    UINT textFormat;               // the drawer's TextFormat (0xFFFFFFFF: none set)
    const RGBAColor<short>* color; // the colour of this output
    CFont* font;                   // the drawer's font object; null when none was made
    int pointMode;                 // 1: output at `point` (TextOut), 0: DrawText into the rectangle
    int alphaMode;                 // 1: the output carries per-pixel alpha
    UINT format;                   // the DrawText format of this output (0 in point mode)
    POINT point;                   // the output point in point mode
};

class CQN_StaticGUIBaseListener : public CQN_Listener
{
  public:
    // After the label was painted into rc (also when the buffered drawing was still valid).
    virtual bool qnsguibBackgroundDraw(CQN_Sender* /*sender*/, IQNMemoryRC* /*rc*/) { return false; }
    // Before the static icon is drawn into rc at rect; true keeps the drawer from drawing it.
    virtual bool qnsguibIconDraw(CQN_Sender* /*sender*/, IQNMemoryRC* /*rc*/, HICON /*icon*/, const CRect& /*rect*/)
    {
        return false;
    }
    // Before each text output; true means the listener drew it and the drawer draws nothing.
    virtual bool qnsguibDrawText(CQN_Sender* /*sender*/, const SDrawTextInfo& /*info*/) { return false; }
};
