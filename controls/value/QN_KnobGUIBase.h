// CQN_KnobGUIBase: the needle drawer of the knob, and the base of its film-strip
// (CQN_KnobGuiBitmapCinema) and rotated-picture (CQN_KnobGUIExtended) drawers. It fills the knob with
// its background colour, or draws its background picture when that colour is magenta (leaving out
// magenta pixels with QNK_TRANSPARENT), then a straight 2-pixel needle from the pivot: in the default
// colour exactly at the default position, else in the pen colour. The disabled look has no needle.
//
// Ownership: made and deleted by its CQN_Knob (CreateDrawer), which registers the drawer as its
// property-changed listener: a resize (id 8) puts the pivot at the middle of the knob, a new position
// (id 20) invalidates the drawing. Pictures are shared through SmartPointer: replacing one never
// empties it, so another holder keeps showing it.
//
// Painting reads the knob through its properties (KnobPosition, KnobDefaultPosition, KnobRange,
// Flags, Size); a control that is not a knob has the angle 0 and no needle. A paint while the cached
// drawing is valid draws nothing; the valid bit is cleared by InvalidateVisualRepresentation, the
// setters that say so, a new picture and property id 20.
//
// Without its drawing record (its allocation failed, see FailControlDataAllocationForTesting) the
// getters answer neutral values, the setters do nothing and nothing is painted.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "Property.h"
#include "QNGUIExport.h"
#include "QNPoint.h"
#include "QNPropertyChangedListener.h"
#include "QNRect.h"
#include "QN_ControlGUIBase.h"
#include "RGBAColor.h"
#include "SmartPointer.h"

class CQN_ControlBase;
class CQN_DIB;
class CQN_Knob;
struct SQN_KnobDrawingData;

// The picture slots of the knob drawers' SetDIB and GetDIB.
constexpr int QNK_DIB_BACKGROUND = 0; // every drawer; the film strip's strip
constexpr int QNK_DIB_INDICATOR = 1;  // rotated-picture drawer
constexpr int QNK_DIB_KNOB = 2;       // rotated-picture drawer
constexpr int QNK_DIB_DISABLED = 4;   // film strip

class QNGUI_API CQN_KnobGUIBase : public CQN_ControlGUIBase, public CQNPropertyChangedListener
{
  public:
    using DIBPtr = SmartPointer<CQN_DIB>;

    CQN_KnobGUIBase();
    ~CQN_KnobGUIBase() override;

    // Attributes
    conceptual::Property<CQN_KnobGUIBase, DIBPtr> BackgroundDIB;
    // Fills the whole knob; (255, 0, 255) draws BackgroundDIB instead.
    conceptual::Property<CQN_KnobGUIBase, RGBAColor<short>> BackgroundColor;
    conceptual::Property<CQN_KnobGUIBase, RGBAColor<short>> PenColor;
    conceptual::Property<CQN_KnobGUIBase, RGBAColor<short>> DefaultColor;
    // The needle ends this many pixels short of the pivot's x.
    conceptual::Property<CQN_KnobGUIBase, int> NeedleReduction;
    conceptual::Property<CQN_KnobGUIBase, CQNPoint<int>> PivotPoint;
    // Degrees clockwise from straight down: where position 0 of a knob that is not a full circle
    // points, and how far the range sweeps. Setting them does not redraw.
    conceptual::Property<CQN_KnobGUIBase, float> StartAngle;
    conceptual::Property<CQN_KnobGUIBase, float> RangeAngle;

    // Operations
    // The knob whose resizes move the pivot (set by the knob that owns the drawer; null detaches).
    void AttachKnob(CQN_Knob* knob) { m_pKnob = knob; }

    void InvalidateVisualRepresentation(CQN_ControlBase* control) override;
    bool getIsVisualRepresentationValid() override;
    // The enabled look: with the needle.
    void DrawStandard(IQNMemoryRC* rc, CQN_ControlBase* control) override;
    // Without the needle.
    void DrawDisabled(IQNMemoryRC* rc, CQN_ControlBase* control) override;
    // As the last look drawn, needle or not; the knob never asks for them.
    void DrawHilite(IQNMemoryRC* rc, CQN_ControlBase* control) override;
    void DrawPressed(IQNMemoryRC* rc, CQN_ControlBase* control) override;
    // Kept, not painted with.
    unsigned char getAlpha() override;
    void setAlpha(unsigned char alpha) override;
    RGBAColor<short> getTextColor() override;
    void setTextColor(RGBAColor<short> color) override;
    CQNRect<int> getTextOffset() override;
    void setTextOffset(CQNRect<int> offset) override;
    unsigned int getTextFormat() override;
    void setTextFormat(unsigned int format) override;

    // Slot QNK_DIB_BACKGROUND becomes a copy of `placement` of `source`. Answers the copy's success;
    // 0 (changing nothing) for another slot, an empty placement, one that leaves the source, or a
    // missing source or control.
    virtual int SetDIB(int index, CQN_DIB* source, CRect* placement, CQN_ControlBase* control);
    // The background picture for slot 0, else null. Valid until the slot is set again.
    virtual CQN_DIB* GetDIB(int index);

    virtual DIBPtr getBackgroundDIB();
    virtual void setBackgroundDIB(DIBPtr picture);
    virtual RGBAColor<short> getBackgroundColor();
    virtual void setBackgroundColor(RGBAColor<short> color);
    virtual RGBAColor<short> getPenColor();
    virtual void setPenColor(RGBAColor<short> color);
    virtual RGBAColor<short> getDefaultColor();
    virtual void setDefaultColor(RGBAColor<short> color);
    virtual int getNeedleReduction();
    virtual void setNeedleReduction(int reduction);
    virtual CQNPoint<int> getPivotPoint();
    virtual void setPivotPoint(CQNPoint<int> pivot);
    virtual float getStartAngle();
    virtual void setStartAngle(float degrees);
    virtual float getRangeAngle();
    virtual void setRangeAngle(float degrees);

    // Overrides
    // Id 8: the pivot goes to the middle of the knob; id 20: the drawing is invalid.
    void OnPropertyChanged(CQN_Sender* sender, int propertyId) override;

  protected:
    // Implementation
    // The drawing record; null when it could not be allocated.
    SQN_KnobDrawingData* Data() const { return m_spData.GetPtr(); }
    // The knob behind a control; null for anything else.
    static CQN_Knob* KnobOf(CQN_ControlBase* control);
    // The angle of the knob's position in degrees (0 for a control that is not a knob).
    float AngleOf(CQN_ControlBase* control);
    // A copy of placement of source for a picture slot; null when it cannot be made.
    static DIBPtr CutOut(CQN_DIB* source, CRect* placement, CQN_ControlBase* control);
    // False for a missing or empty placement, or one that leaves a given source.
    static bool AcceptsPlacement(CQN_DIB* source, CRect* placement);

  private:
    void Paint(IQNMemoryRC* rc, CQN_ControlBase* control);

    CQN_KnobGUIBase* m_pKnobOwner; // the properties reach their accessors through it
    SmartPointer<SQN_KnobDrawingData> m_spData;
    CQN_Knob* m_pKnob;
};
