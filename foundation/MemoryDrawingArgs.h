// Records that memory-drawn controls and the dialog's drawing manager exchange: a mouse action routed
// to a control, and the answer to the question whether memory drawing is active.
#pragma once
#include <windows.h>

namespace memorydrawing
{
enum EMouseAction : int
{
    MouseActionMove = 0,
    MouseActionLeave = 1,
    MouseActionButtonDown = 3,
    MouseActionButtonUp = 4,
    MouseActionDoubleClick = 5,
};

struct MouseActionArgs
{
    int nAction = MouseActionMove; // EMouseAction
    POINT ptControl = {0, 0};      // in the control's client coordinates
    POINT ptComposite = {0, 0};    // in the drawing handler's (the dialog's) client coordinates
    UINT nKeyFlags = 0;            // the mouse message's MK_ flags
    int nButton = 0;               // 1 left, 2 right; for a move 0 or the held button
};

struct MemoryDrawingActivationDetails
{
    int nMode = 0; // 1 when the dialog blits its controls virtually, else 0
    bool bDetail = false;
};
} // namespace memorydrawing
