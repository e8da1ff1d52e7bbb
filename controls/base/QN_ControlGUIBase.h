// CQN_ControlGUIBase: the abstract base of every drawer (the button, label, framed-panel, fader, knob
// and level-meter drawers). A drawer owns a control's appearance and paints it: one of four states
// (standard, disabled, hilite, pressed) into a memory render context the caller has begun drawing
// into, reading the control through its properties. It keeps a validity flag for its cached drawing,
// which the control clears through InvalidateVisualRepresentation from its invalidation, resize and
// text paths.
//
// The five appearance properties (alpha, text colour, text offset, text format, text rotation) are
// bound to virtual accessors; the derived drawer stores the values. A drawer of a control also
// derives from CQNPropertyChangedListener and is registered on the control, so that the control's
// property changes reach it.
//
// How a control picks the state (each control's own rules refine it): not enabled (state bit 0x01
// clear) draws disabled; pressed (0x02) or checked (0x40) draws pressed; highlighted (mouse over
// 0x04, or focus where the control shows focus so) draws hilite; otherwise standard.
// Owned by its control, which creates and deletes it. Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include "Property.h"
#include "QNGUIExport.h"
#include "QNRect.h"
#include "RGBAColor.h"

class CQN_ControlBase;
class IQNMemoryRC;

class QNGUI_API CQN_ControlGUIBase
{
  public:
    CQN_ControlGUIBase();
    CQN_ControlGUIBase(const CQN_ControlGUIBase&) = delete;
    CQN_ControlGUIBase& operator=(const CQN_ControlGUIBase&) = delete;
    virtual ~CQN_ControlGUIBase();

    // Attributes
    conceptual::Property<CQN_ControlGUIBase, unsigned char> Alpha;
    conceptual::Property<CQN_ControlGUIBase, RGBAColor<short>> TextColor;
    conceptual::Property<CQN_ControlGUIBase, CQNRect<int>> TextOffset;
    conceptual::Property<CQN_ControlGUIBase, unsigned int> TextFormat;
    conceptual::Property<CQN_ControlGUIBase, int> TextRotation;

    // Operations
    // Marks the cached drawing invalid; a drawer whose layout follows the control's size lays out
    // again from the control.
    virtual void InvalidateVisualRepresentation(CQN_ControlBase* control) = 0;
    virtual bool getIsVisualRepresentationValid() = 0;
    virtual void DrawStandard(IQNMemoryRC* rc, CQN_ControlBase* control) = 0;
    virtual void DrawDisabled(IQNMemoryRC* rc, CQN_ControlBase* control) = 0;
    virtual void DrawHilite(IQNMemoryRC* rc, CQN_ControlBase* control) = 0;
    virtual void DrawPressed(IQNMemoryRC* rc, CQN_ControlBase* control) = 0;
    virtual unsigned char getAlpha() = 0;
    virtual void setAlpha(unsigned char alpha) = 0;
    virtual RGBAColor<short> getTextColor() = 0;
    virtual void setTextColor(RGBAColor<short> color) = 0;
    virtual CQNRect<int> getTextOffset() = 0;
    virtual void setTextOffset(CQNRect<int> offset) = 0;
    virtual unsigned int getTextFormat() = 0;
    virtual void setTextFormat(unsigned int format) = 0;
    // 0, and setting it does nothing, unless a drawer turns its text.
    virtual int getTextRotation();
    virtual void setTextRotation(int rotation);

    // Shortens a zero-terminated text in place until, measured with the font selected into rc's DC,
    // it is narrower than the control's width: with the ellipsis, its last three characters become
    // "..." and then one character before them goes per step; without it, one character goes per
    // step. A text that fits (also exactly) is left alone, and nothing is ever cut below four
    // characters. Nothing happens without rc, its DC, the control or the text.
    void TruncateTextToWidth(IQNMemoryRC* rc, CQN_ControlBase* control, char* text, bool ellipsis);

  private:
    CQN_ControlGUIBase* m_pOwner;
};
