// CQN_PeakMeterCtrlGUIBase: the drawer of the level meter. It owns everything the meter looks like:
// the pixel length of the scale and the level-to-pixel arithmetic, the layout of up to 14 bars across
// the meter, the background, bar and progress pictures, the bar, separation and peak-marker colours
// with the marker's colour zones, and the painting of all of it into the meter's render context.
//
// Ownership: made and deleted by its CQN_PeakMeterCtrl, which registers it as its property-changed
// listener (the callbacks do nothing: the window invalidates the drawer explicitly). Pictures and
// generic options are shared through SmartPointer; replacing a picture drops the drawer's reference
// and never empties a picture another holder still shows.
//
// The drawer reads the meter through its properties: Flags and Size, and Range, the dB bounds, the
// zone levels, Bars and NumberOfBars of the window. Operations given another kind of control draw
// nothing and compute 0.
//
// Painting: the four looks are one. A paint into a buffered render context is skipped while the
// drawing is valid; a new size, a new bar length, a new picture, new generic options and every
// progress step make it invalid, the other setters do not (the window invalidates after them).
// Lit parts blended with QNP_USE_ALPHABLENDING borrow a pooled 32-bit surface instead of making one
// per paint.
//
// Without its state record (its allocation failed, see FailControlDataAllocationForTesting) every
// getter answers a neutral value, every setter does nothing and nothing is painted.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "Property.h"
#include "QNGUIExport.h"
#include "QNGUIGenericOptions.h"
#include "QNPeakMeterTypes.h"
#include "QNPropertyChangedListener.h"
#include "QNRect.h"
#include "QN_ControlGUIBase.h"
#include "RGBAColor.h"
#include "SmartPointer.h"

class CDC;
class CQN_ControlBase;
class CQN_DIB;
class CQN_PeakMeterCtrl;
struct SQN_PMDrawingData;

class QNGUI_API CQN_PeakMeterCtrlGUIBase : public CQN_ControlGUIBase, public CQNPropertyChangedListener
{
  public:
    using DIBPtr = SmartPointer<CQN_DIB>;
    using GenericOptionsPtr = SmartPointer<tagsQNGUIGenericOptions>;

    // Picture slots of SetDIB.
    enum EPicture : int
    {
        PictureBackground = 0,
        PictureBar = 1,
        PictureProgress = 2,
    };

    CQN_PeakMeterCtrlGUIBase();
    ~CQN_PeakMeterCtrlGUIBase() override;

    // Attributes
    conceptual::Property<CQN_PeakMeterCtrlGUIBase, RGBAColor<short>> SeparationColor;
    conceptual::Property<CQN_PeakMeterCtrlGUIBase, DIBPtr> BackgroundDIB;
    conceptual::Property<CQN_PeakMeterCtrlGUIBase, DIBPtr> BarDIB;
    conceptual::Property<CQN_PeakMeterCtrlGUIBase, DIBPtr> ProgressDIB;
    conceptual::Property<CQN_PeakMeterCtrlGUIBase, GenericOptionsPtr> GenericOptions;
    conceptual::Property<CQN_PeakMeterCtrlGUIBase, int> Length;       // pixels of the scale
    conceptual::Property<CQN_PeakMeterCtrlGUIBase, int> FullScalePos; // pixels kept above full scale
    conceptual::Property<CQN_PeakMeterCtrlGUIBase, int> HighPos;      // three-zone borders from the end;
    conceptual::Property<CQN_PeakMeterCtrlGUIBase, int> LowPos;       // 0: 70 % and 10 % of the scale
    conceptual::Property<CQN_PeakMeterCtrlGUIBase, CQNRect<int>> PeakMaxGaps;
    conceptual::Property<CQN_PeakMeterCtrlGUIBase, const tagsQNPMBARDrawing*, conceptual::PropertyReadOnly> Bars;

    // Where the progress picture stands, as a fraction of the meter's width.
    float GetProgressPosition() const;

    // Operations
    // The pixel length of a level in stored units on the meter's scale; 0 for another control.
    int GetPixPosFromLevel(float level, CQN_ControlBase* control);
    // Stores the level's pixel length as the bar's and answers it; no invalidation.
    int SetBarLevel(int bar, float level, CQN_ControlBase* control);
    // 0 for a bar outside 0..13.
    int GetBarPixelLevel(int bar);
    // A changed length invalidates the drawing; bars outside 0..13 are ignored.
    void SetBarPixelLevel(int bar, int pixels);
    // Bar start (unless start is negative) and gap become the meter's; the bar gets length 0, offset
    // bar x (thickness + gap) + start, the thickness and white. No invalidation.
    void SetBar(int bar, int thickness, int gap, int start);
    // Answers the previous colour (all 0 without state or for a bar outside 0..13).
    RGBAColor<short> SetBarColor(int bar, RGBAColor<short> color);
    // Entry 0 of the colour table (threshold 0) and the marker width.
    void SetPeakMaxColor(RGBAColor<short> color, short width);
    // Entry 0 stays; the table's zones become `count` entries; nothing for a null table.
    void SetPeakMaxColors(const tagsQNPMMaxColor* entries, int count);
    // The table entry a marker at the pixel position takes; null without state.
    const tagsQNPMMaxColor* GetMaximumColorFromPixPos(int position);
    // Sets a bar's thickness to a percentage of the free cross size and lays the first `count` bars
    // out again (the last bar stretches the last visible one to the edge).
    void SetBarThickness(int bar, float percent, int count, CQN_ControlBase* control);
    // Picture `index` becomes a copy of `placement` of `source` (with QNP_GENERIC_GRAPHICS and options
    // of type 1, pictures 0 and 1 are built at the meter's size instead). A placement that is empty or
    // leaves the source is refused (0, nothing changes); a null placement takes the slot's last one.
    // A null source changes nothing (1); an index other than 0, 1 or 2 answers 0.
    int SetDIB(int index, CQN_DIB* source, CRect* placement, CQN_ControlBase* control);
    // The size of the whole picture `index` stands for: a generated picture may hold only a part of it.
    CSize GetPictureExtent(int index) const;
    // rect holds the client rectangle; it becomes the part a change of the bar between pixel lengths
    // a and b repaints.
    void CalcUpdateRect(int bar, int pixelA, int pixelB, CRect* rect, CQN_ControlBase* control);
    // Mode 1: one step of the sweep; mode 2: back to the start. Nothing without a progress picture.
    void StepProgressIndication(int mode, CQN_ControlBase* control);
    void InvalidateDrawing();
    void ValidateDrawing();

    // Overrides
    // Takes the scale's length from the meter's size and rescales the bars' lit lengths to it.
    void InvalidateVisualRepresentation(CQN_ControlBase* control) override;
    bool getIsVisualRepresentationValid() override;
    void DrawStandard(IQNMemoryRC* rc, CQN_ControlBase* control) override;
    void DrawDisabled(IQNMemoryRC* rc, CQN_ControlBase* control) override;
    void DrawHilite(IQNMemoryRC* rc, CQN_ControlBase* control) override;
    void DrawPressed(IQNMemoryRC* rc, CQN_ControlBase* control) override;
    // The constant alpha of blended lit parts; setting it does not invalidate.
    unsigned char getAlpha() override;
    void setAlpha(unsigned char alpha) override;
    // The meter draws no text.
    RGBAColor<short> getTextColor() override;
    void setTextColor(RGBAColor<short> color) override;
    CQNRect<int> getTextOffset() override;
    void setTextOffset(CQNRect<int> offset) override;
    unsigned int getTextFormat() override;
    void setTextFormat(unsigned int format) override;
    // CQNPropertyChangedListener: nothing.
    void OnPropertyChanged(CQN_Sender* sender, int propertyId) override;

    virtual RGBAColor<short> getSeparationColor();
    virtual void setSeparationColor(RGBAColor<short> color);
    virtual DIBPtr getBackgroundDIB();
    virtual void setBackgroundDIB(DIBPtr picture);
    virtual DIBPtr getBarDIB();
    virtual void setBarDIB(DIBPtr picture);
    virtual DIBPtr getProgressDIB();
    virtual void setProgressDIB(DIBPtr picture);
    virtual GenericOptionsPtr getGenericOptions();
    virtual void setGenericOptions(GenericOptionsPtr options);
    virtual int getLength();
    virtual void setLength(int length);
    virtual int getFullScalePos();
    virtual void setFullScalePos(int position);
    virtual int getHighPos();
    virtual void setHighPos(int position);
    virtual int getLowPos();
    virtual void setLowPos(int position);
    virtual CQNRect<int> getPeakMaxGaps();
    virtual void setPeakMaxGaps(CQNRect<int> gaps);
    virtual const tagsQNPMBARDrawing* getBars();

    // Implementation
  private:
    void SetPicture(int index, DIBPtr picture);
    // Builds the background or bar picture from the placement of source at the meter's length; a
    // meter larger than what can be seen of it gets only the part that can be seen (the painting
    // builds the part it needs again when another part shows).
    bool GenerateBarDIB(int index, CQN_DIB& target, CQN_DIB* source, const CRect& placement,
                        CQN_ControlBase* control);
    // Builds in the generated pictures the parts this paint reads (dc's clip box) and notes which
    // part of the whole each holds.
    void CoverParts(CDC* dc, DWORD flags, int cx, int cy);
    // True when picture `index` (background or bar) has pixels to draw in this paint.
    bool Drawable(int index) const;
    void DrawPeakMeter(IQNMemoryRC* rc, CQN_ControlBase* control);
    void DrawBackgroundStrip(CDC* dc, DWORD flags, int cx, int cy);
    void DrawBar(IQNMemoryRC* rc, CDC* dc, CQN_PeakMeterCtrl& meter, DWORD flags, int cx, int cy, int bar, int count);
    void DrawUnlitLook(IQNMemoryRC* rc, DWORD flags, const RECT& part);
    void DrawLitPart(IQNMemoryRC* rc, CDC* dc, DWORD flags, int cy, const RECT& part, COLORREF color);
    void DrawProgressIndication(IQNMemoryRC* rc, DWORD flags, int cx);

    CQN_PeakMeterCtrlGUIBase* m_pSelf = nullptr; // the properties reach their accessors through it
    SmartPointer<SQN_PMDrawingData> m_spData;
};
