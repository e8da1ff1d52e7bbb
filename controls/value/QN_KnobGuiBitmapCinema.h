// CQN_KnobGuiBitmapCinema: the film-strip drawer of the knob (QNK_CINEMA). The strip is a grid of
// equally sized frames, one per position step, numbered along the rows; the knob shows the frame of
// its position, knob-sized from the frame's top-left corner and never reaching outside the strip. A
// second strip gives the disabled look; without one the disabled knob shows the enabled strip.
//
// Ownership: made and deleted by its CQN_Knob. Both strips are full copies of the pictures given to
// SetDIB, shared through SmartPointer. A paint into a buffered render context is skipped while the
// cached drawing is valid; an unbuffered one always draws.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "QN_KnobGUIBase.h"

struct SQN_KnobCinemaData;

class QNGUI_API CQN_KnobGuiBitmapCinema : public CQN_KnobGUIBase
{
  public:
    CQN_KnobGuiBitmapCinema();
    ~CQN_KnobGuiBitmapCinema() override;

    // Attributes
    // Frames per row and rows of the strip.
    conceptual::Property<CQN_KnobGuiBitmapCinema, unsigned long> ImageCountX;
    conceptual::Property<CQN_KnobGuiBitmapCinema, unsigned long> ImageCountY;

    // Operations
    // Only with a control: the film strip's drawing is invalid.
    void InvalidateVisualRepresentation(CQN_ControlBase* control) override;
    bool getIsVisualRepresentationValid() override;
    void DrawStandard(IQNMemoryRC* rc, CQN_ControlBase* control) override;
    void DrawDisabled(IQNMemoryRC* rc, CQN_ControlBase* control) override;
    void DrawHilite(IQNMemoryRC* rc, CQN_ControlBase* control) override;
    void DrawPressed(IQNMemoryRC* rc, CQN_ControlBase* control) override;
    // Slot QNK_DIB_BACKGROUND (the strip) or QNK_DIB_DISABLED (the disabled strip) becomes a copy of
    // the whole source, and the placement the size of one frame (also for other slots, which store
    // nothing else). Answers 1; 0 (changing nothing) for a missing argument or a placement that is
    // empty or leaves the source.
    int SetDIB(int index, CQN_DIB* source, CRect* placement, CQN_ControlBase* control) override;
    // The strip of slot 0 or 4, else null.
    CQN_DIB* GetDIB(int index) override;

  private:
    unsigned long getImageCountX();
    void setImageCountX(unsigned long count);
    unsigned long getImageCountY();
    void setImageCountY(unsigned long count);
    void PaintStrip(IQNMemoryRC* rc, CQN_ControlBase* control, bool disabled);

    CQN_KnobGuiBitmapCinema* m_pCinemaOwner; // the properties reach their accessors through it
    SmartPointer<SQN_KnobCinemaData> m_spCinema;
};
