// zemberFaderState: the state of a fader's spring mode (QNF_ZEMBER_FADER), reached through the
// fader's read-only ZemberFaderState property. The fader makes it on the first InitZemberFader (its
// own or that of a notification) and holds it through a smart pointer; horizontal faders only. The
// state owns the overlay window that shows the pulled spring and the three slices of the thumb
// picture; it dies with its last smart pointer.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <memory>

#include "QNGUIExport.h"
#include "QN_DIB.h"

class CQN_PerPixelAlphaWindow;

struct QNGUI_API zemberFaderState
{
    // Makes the overlay (hidden, owned by the thread's main window when there is one), with colour
    // key 0xFF00FF and alpha 254.
    zemberFaderState();
    ~zemberFaderState();
    zemberFaderState(const zemberFaderState&) = delete;
    zemberFaderState& operator=(const zemberFaderState&) = delete;

    bool active = false;                // a spring drag is running
    CPoint anchor;                      // the thumb rectangle's top-left corner (client coordinates)
    CPoint grabOffset;                  // the press point less the anchor
    CRect edgeMargins{5, 0, 5, 0};      // the grab zones and the widths of the edge slices
    int trackPixels = 0;                // the fader's client width when the state was made
    int offset = 0;                     // the spring's signed stretch in pixels
    double value = 0.0;                 // the running value, with its fraction
    double maximumSpeed = 0.0;
    double speed = 0.0;                 // value units per second, signed
    double valuePerPixel = 0.0;
    DWORD lastStep = 0;                 // the control clock at the previous spring step (ms)
    std::unique_ptr<CQN_PerPixelAlphaWindow> overlay;
    CQN_DIB leftSlice;
    CQN_DIB rightSlice;
    CQN_DIB middleSlice;
    bool pointerOnLeft = false;         // the pointer is left of the grab point
};
