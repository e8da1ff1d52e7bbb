// IQNAnimatedIcon: an icon cut out of a skin picture as a horizontal strip of equally wide frames,
// one of which is shown at a time, optionally stepped through by a timer of its owner
// (IQNAnimatedIconControl). The owner says where the icon goes and repaints it; the control's drawer
// draws it.
//
// QNGUI_INFO_ICONANIMATION is the animation's parameter record, embedded in the button and label
// records and filled by skin templates ("iconAnimation": first, last, hold, interval; ".cycles").
#pragma once
#include <windows.h>

class CDC;
class CQN_DIB;
class IQNMemoryRC;

// Icon flags
constexpr int QNICON_FLG_DRAW_TRANSPARENT = 0x1;   // a strip of other than 32 bits leaves out magenta
constexpr int QNICON_FLG_DRAW_PERPIXELALPHA = 0x2; // draw into the render context itself, with its alpha

// The timer id of a running icon animation on its owner's timer window.
constexpr UINT QNICON_ANIMATION_TIMER_ID = 6238;

struct QNGUI_INFO_ICONANIMATION
{
    UINT nFirst = 0;     // first frame of the range
    UINT nLast = 0;      // last frame of the range, inclusive
    int nCycles = 0;     // passes to run; 0 runs until stopped
    int nHold = 0;       // non-zero: ticks repaint but keep the frame
    int nInterval = 30;  // ms between ticks
};

class IQNAnimatedIcon
{
  public:
    virtual ~IQNAnimatedIcon() = default;
    // The strip becomes the cut-out of source by placement, in count frames; answers 1. Refused with
    // 0 and nothing changed without source or placement, or when count is not within 1 to the
    // placement's width; a cut-out that fails (a placement outside the picture) leaves no strip and
    // answers 0.
    virtual int SetDIB(CQN_DIB* source, const RECT* placement, int count, int flags) = 0;
    virtual CQN_DIB* GetDIB() = 0;
    virtual int GetCount() = 0;
    // Insets of the icon from the owner's client rectangle; answers the previous ones.
    virtual RECT SetOffset(RECT offset) = 0;
    virtual RECT GetOffset() = 0;
    // Any value is stored (one outside the frames draws nothing); nothing is repainted. Answers the
    // previous index.
    virtual int SetIndex(int index) = 0;
    virtual int GetIndex() = 0;
    virtual void SetFlags(int flags) = 0;
    virtual int GetFlags() = 0;
    // The current frame at the top-left corner of the owner's icon rectangle, at its own size: into
    // a render context with the icon's alpha; into a DC a 32-bit strip with the icon's alpha, any
    // other with magenta left out.
    virtual void Draw(IQNMemoryRC* rc) = 0;
    virtual void Draw(CDC* dc) = 0;
    // The id of the running animation's timer; 0 when stopped.
    virtual UINT_PTR GetTimerID() = 0;
    // Accepted (1) only when first <= last < frame count: set the strip first. Otherwise 0 and
    // nothing changes.
    virtual int SetAnimation(const QNGUI_INFO_ICONANIMATION* info) = 0;
    // Starts from the first frame unless it runs already; the first tick repaints.
    virtual void Start() = 0;
    // Stops a running animation; with reset the first frame is shown again and repainted.
    virtual void Stop(bool reset) = 0;
    // One step: the next frame (after the last the first again, ending after the given cycles on the
    // last frame), then the owner repaints. With hold the frame stays.
    virtual void Tick() = 0;
    virtual short GetAlpha() = 0;
    virtual void SetAlpha(short alpha) = 0;
};
