// CQN_KnobGUIExtended: the rotated-picture drawer of the knob (QNK_EXTENDEDDESIGN). It draws the
// background picture, reveals the position-indicator picture inside a pie that sweeps from the
// indicator's start edge clockwise to the knob's angle (the control's corners joining the pie as the
// sweep passes them), and draws the knob picture turned to that angle. The disabled look equals the
// standard look.
//
// Ownership: made and deleted by its CQN_Knob. The background comes from the needle drawer's slot;
// the indicator and the knob picture are cut-out copies shared through SmartPointer. The turning
// picture's square canvas is kept between paints while the knob picture's size and kind stay. A
// paint while the cached drawing is valid draws nothing.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "QN_KnobGUIBase.h"

struct SQN_KnobExtendedData;

class QNGUI_API CQN_KnobGUIExtended : public CQN_KnobGUIBase
{
  public:
    CQN_KnobGUIExtended();
    ~CQN_KnobGUIExtended() override;

    // Attributes
    conceptual::Property<CQN_KnobGUIExtended, DIBPtr> PositionIndicatorDIB;
    conceptual::Property<CQN_KnobGUIExtended, DIBPtr> KnobDIB;

    // Operations
    // Only with a control: the drawing is invalid.
    void InvalidateVisualRepresentation(CQN_ControlBase* control) override;
    bool getIsVisualRepresentationValid() override;
    void DrawStandard(IQNMemoryRC* rc, CQN_ControlBase* control) override;
    void DrawDisabled(IQNMemoryRC* rc, CQN_ControlBase* control) override;
    void DrawHilite(IQNMemoryRC* rc, CQN_ControlBase* control) override;
    void DrawPressed(IQNMemoryRC* rc, CQN_ControlBase* control) override;
    unsigned char getAlpha() override;
    void setAlpha(unsigned char alpha) override;
    RGBAColor<short> getTextColor() override;
    void setTextColor(RGBAColor<short> color) override;
    CQNRect<int> getTextOffset() override;
    void setTextOffset(CQNRect<int> offset) override;
    unsigned int getTextFormat() override;
    void setTextFormat(unsigned int format) override;
    // Slot 0: the background, as the needle drawer takes it (the answer is 0 even so). Slots 1 (the
    // indicator) and 2 (the knob picture): a copy of `placement` of `source`, answering the copy's
    // success. 0, changing nothing, for other slots, an empty placement or one that leaves the source.
    int SetDIB(int index, CQN_DIB* source, CRect* placement, CQN_ControlBase* control) override;
    // Always null: the pictures are reached through the properties.
    CQN_DIB* GetDIB(int index) override;
    // Where the indicator's pie starts: the bottom of the background picture turned `degrees`
    // clockwise about the pivot (the picture's middle while the pivot's x is 0). Nothing without a
    // background picture.
    virtual void SetIndicatorStartAngle(float degrees);
    virtual DIBPtr getPositionIndicatorDIB();
    virtual void setPositionIndicatorDIB(DIBPtr picture);
    virtual DIBPtr getKnobDIB();
    virtual void setKnobDIB(DIBPtr picture);

    // Overrides
    // Only id 20: the drawing is invalid. A resize leaves the pivot where it is.
    void OnPropertyChanged(CQN_Sender* sender, int propertyId) override;

    // Implementation
    // The indicator pie's start point, (0, 0) before SetIndicatorStartAngle.
    POINT GetIndicatorStartPoint() const;

  private:
    void PaintDesign(IQNMemoryRC* rc, CQN_ControlBase* control);
    void DrawIndicator(CDC& dc, float angle, const CQNSize<int>& size);
    void DrawTurnedKnob(CDC& dc, float angle);

    CQN_KnobGUIExtended* m_pExtendedOwner; // the properties reach their accessors through it
    SmartPointer<SQN_KnobExtendedData> m_spExtended;
};
