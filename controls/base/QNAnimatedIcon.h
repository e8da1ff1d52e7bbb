// CQNAnimatedIcon: the strip, frame state and animation parameters of one control's animated icon
// (IQNAnimatedIcon). Made by its owner's CreateAnimatedIcon and deleted with it; the strip is a cut-out
// shared through the cut-out cache while caching is on. Frame geometry is a pure function
// (GetFrameRect) the drawing and the tests share.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include "IQNAnimatedIcon.h"
#include "QNGUIExport.h"
#include "QNLifeToken.h"
#include "QN_DIB.h"
#include "SmartPointer.h"

class IQNAnimatedIconControl;

class QNGUI_API CQNAnimatedIcon : public IQNAnimatedIcon
{
  public:
    explicit CQNAnimatedIcon(IQNAnimatedIconControl* owner);
    CQNAnimatedIcon(const CQNAnimatedIcon&) = delete;
    CQNAnimatedIcon& operator=(const CQNAnimatedIcon&) = delete;
    ~CQNAnimatedIcon() override;

    // Frame index of a strip of the given size cut into count frames: count columns of the width
    // stripWidth / count (the remainder on the right is never shown), each of the strip's full
    // height. Empty for a count of 0 or less.
    static RECT GetFrameRect(int stripWidth, int stripHeight, int count, int index);

    // Overrides
    int SetDIB(CQN_DIB* source, const RECT* placement, int count, int flags) override;
    CQN_DIB* GetDIB() override;
    int GetCount() override;
    RECT SetOffset(RECT offset) override;
    RECT GetOffset() override;
    int SetIndex(int index) override;
    int GetIndex() override;
    void SetFlags(int flags) override;
    int GetFlags() override;
    void Draw(IQNMemoryRC* rc) override;
    void Draw(CDC* dc) override;
    UINT_PTR GetTimerID() override;
    int SetAnimation(const QNGUI_INFO_ICONANIMATION* info) override;
    void Start() override;
    void Stop(bool reset) override;
    void Tick() override;
    short GetAlpha() override;
    void SetAlpha(short alpha) override;

    // Attributes
    const QNGUI_INFO_ICONANIMATION& GetAnimation() const { return m_animation; }
    int GetCyclesDone() const { return m_nCyclesDone; }

  private:
    // The current frame's source rectangle and where it goes; draw tells whether there is anything
    // to draw. The owner answers where through a virtual a host's class may override, and the base's
    // asks its listeners: false when that took the owner and with it this icon (nothing of it is
    // touched then).
    CQNGoesOn PrepareFrame(RECT& frame, POINT& at, bool& draw);

    IQNAnimatedIconControl* m_pOwner;
    SmartPointer<CQN_DIB, Deleter<CQN_DIB>> m_spStrip;
    RECT m_rcOffset;
    int m_nCount;
    int m_nIndex;
    int m_nCyclesDone;
    QNGUI_INFO_ICONANIMATION m_animation;
    UINT_PTR m_nTimerID;
    int m_nFlags;
    short m_nAlpha;
    CQNLifeToken m_life; // ends with this, which goes with its owner
};
