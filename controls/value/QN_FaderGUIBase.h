// CQN_FaderGUIBase: the fader's drawer. Owns the fader's appearance (eight pictures, six colours,
// three sets of generic drawing options, the thumb's size, margins and border) and its geometry: the
// pixel range the thumb's centre travels, the thumb rectangle, value <-> pixel, the thumb hit test and
// the side of a page click (the numbers come from detail/FaderGeometry.h). It paints the whole control
// into a memory render context: background (picture, system colours or the flat bar), default marker,
// tick marks, position indicator and thumb.
//
// Pictures (Bitmap0..7, SetBitmap): 0 background, 1 default marker on the track, 2 thumb (also the
// smart and gadget fill), 3 thumb while the value is the default, 4 thumb in the flash phase,
// 5 disabled thumb, 6 position indicator, 7 kept only. Colours (Color0..5): 0 flat bar filled part
// (also the text colour), 1 filled part at the default, 2 flat bar frame, 3 frame at zero, 4 empty
// part, 5 tick marks. Replacing a picture swaps a smart pointer: a pointer to the old picture (GetDIB)
// stays valid only as long as somebody still holds that picture through Bitmap<i>.
//
// Validity: a painting sets the validity flag; while it is set a painting request draws nothing and
// the render context keeps its picture. Every appearance change, InvalidateVisualRepresentation and
// the fader's value (id 20) and state (id 6) changes clear it.
//
// Owned by its CQN_Fader, which creates, registers (property changes, mask 0) and deletes it; the
// fader registers on the drawer's CQN_FaderGUIBaseListenerAccu. Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <functional>

#include "QNGUIExport.h"
#include "QNGUIGenericOptions.h"
#include "QNLifeToken.h"
#include "QNPropertyChangedListener.h"
#include "QNRect.h"
#include "QNSize.h"
#include "QN_ControlGUIBase.h"
#include "QN_DIB.h"
#include "QN_FaderGUIBaseListenerAccu.h"
#include "RGBAColor.h"
#include "SmartPointer.h"

class CQN_ControlBase;
class CQN_Fader;
class IQNMemoryRC;
namespace qngui::controls::detail
{
struct SFaderDrawingData;
struct SFaderLayout;
} // namespace qngui::controls::detail
struct zemberFaderState;

// The border drawn around a gadget thumb; one instance is shared through the drawer's ThumbStyle.
struct tagsQNFThumbStyle
{
    int enable = 0;
    long penStyle = PS_SOLID;
    long penWidth = 1;
    COLORREF color = 0;
};

class QNGUI_API CQN_FaderGUIBase : public CQN_ControlGUIBase,
                                   public CQN_FaderGUIBaseListenerAccu,
                                   public CQNPropertyChangedListener
{
  public:
    CQN_FaderGUIBase();
    ~CQN_FaderGUIBase() override;

    // Attributes
    conceptual::Property<CQN_FaderGUIBase, long> ThumbPosition; // pixel of the thumb's centre
    conceptual::Property<CQN_FaderGUIBase, long> ThumbTravelEnd;
    conceptual::Property<CQN_FaderGUIBase, long> ThumbTravelStart;
    conceptual::Property<CQN_FaderGUIBase, long> DefaultPosition; // pixel of the default value
    conceptual::Property<CQN_FaderGUIBase, CQNSize<int>> ThumbSize;
    conceptual::Property<CQN_FaderGUIBase, int> MinThumbSize;
    conceptual::Property<CQN_FaderGUIBase, CQNRect<int>> ThumbRect;
    conceptual::Property<CQN_FaderGUIBase, CQNRect<int>> ThumbMargins;
    conceptual::Property<CQN_FaderGUIBase, float> ThumbLengthPercent; // -1 while not set
    conceptual::Property<CQN_FaderGUIBase, SmartPointer<tagsQNFThumbStyle>> ThumbStyle;
    conceptual::Property<CQN_FaderGUIBase, RGBAColor<short>> Color0;
    conceptual::Property<CQN_FaderGUIBase, RGBAColor<short>> Color1;
    conceptual::Property<CQN_FaderGUIBase, RGBAColor<short>> Color2;
    conceptual::Property<CQN_FaderGUIBase, RGBAColor<short>> Color3;
    conceptual::Property<CQN_FaderGUIBase, RGBAColor<short>> Color4;
    conceptual::Property<CQN_FaderGUIBase, RGBAColor<short>> Color5;
    conceptual::Property<CQN_FaderGUIBase, SmartPointer<CQN_DIB>> Bitmap0;
    conceptual::Property<CQN_FaderGUIBase, SmartPointer<CQN_DIB>> Bitmap1;
    conceptual::Property<CQN_FaderGUIBase, SmartPointer<CQN_DIB>> Bitmap2;
    conceptual::Property<CQN_FaderGUIBase, SmartPointer<CQN_DIB>> Bitmap3;
    conceptual::Property<CQN_FaderGUIBase, SmartPointer<CQN_DIB>> Bitmap4;
    conceptual::Property<CQN_FaderGUIBase, SmartPointer<CQN_DIB>> Bitmap5;
    conceptual::Property<CQN_FaderGUIBase, SmartPointer<CQN_DIB>> Bitmap6;
    conceptual::Property<CQN_FaderGUIBase, SmartPointer<CQN_DIB>> Bitmap7;
    conceptual::Property<CQN_FaderGUIBase, SmartPointer<tagsQNGUIGenericOptions>> BackgroundOptions;
    conceptual::Property<CQN_FaderGUIBase, SmartPointer<tagsQNGUIGenericOptions>> ThumbOptions;
    conceptual::Property<CQN_FaderGUIBase, SmartPointer<tagsQNGUIGenericOptions>> IndicatorOptions;

    // The picture of an index 0..7 without a counted copy (null for another index); valid until that
    // index is set again.
    CQN_DIB* GetPicture(int index) const;
    // The size the picture of an index stands for: a background built only where the fader shows
    // stands for the whole one.
    CSize GetPictureExtent(int index) const;
    unsigned GetTickFrequency() const;
    unsigned GetTickPlacement() const;

    // Operations: geometry (from the fader's flags, size, range and the thumb's size and margins)
    void CalcThumbTravel(CQN_ControlBase* control);
    // The thumb rectangle for the client rectangle {0, 0, cx, cy} at the current thumb position.
    void CalcThumbRect(const CRect& client, CQN_ControlBase* control);
    // Travel, thumb and default positions and thumb rectangle as the next painting places them; the
    // fader's hit tests call it first, so that they test what is shown.
    void UpdateGeometry(CQN_Fader* fader);
    long ValueToPixel(long value, CQN_Fader* fader);
    // Recomputes the travel first.
    long PixelToValue(const CPoint& point, CQN_Fader* fader);
    bool PtInThumb(const CPoint& point, CQN_Fader* fader);
    // Whether a click at point pages; negates step when it pages towards the minimum.
    bool GetPageDirection(const CPoint& point, long& step, CQN_Fader* fader);

    // Operations: appearance
    // Picture `index` (0..7) cut from `source` at `placement` (through the placement check: a
    // placement outside the source answers 0 and changes nothing), or composed to the control's size
    // for the background (with QNF_GENERIC_GRAPHICS) and the thumbs 2..7 (with QNF_GENERIC_GRAPHICS and
    // QNF_GADGETFADER). Picture 2 sets the thumb size. A missing source or a failed cut keeps the old
    // picture; the answer is then 1 as well.
    int SetBitmap(int index, CQN_DIB* source, CRect* placement, CQN_ControlBase* control);
    // Picture 0, 2, 3, 4 or 5 loaded from a bitmap resource of the id (along the resource chain);
    // its rectangle becomes the whole picture, and with QNF_BACKBITMAPSIZE picture 2 sets the thumb
    // size. A load that fails keeps the old picture. Always 1.
    int SetBitmapFromResource(int index, int id, CQN_ControlBase* control);
    // Picture 0 as the fader's owner draws it, at the fader's size: `draw` makes `part` of it (the
    // fader's client coordinates) in `target`. Made only where the fader shows, the rest when it
    // shows (from inside the fader's paint). `made` is false, keeping the old picture, without a
    // window or a size or when the drawing fails. The owner's drawing may delete the fader, and this
    // drawer with it, or destroy its window: the answer is whether the caller may go on.
    CQNGoesOn SetDrawnBackground(const std::function<bool(CQN_DIB& target, const CRect& part)>& draw,
                                 CQN_Fader* fader, bool& made);
    // Colour index 1..5, any other index colour 0; answers the previous colour.
    RGBAColor<short> SetColor(int index, RGBAColor<short> color);
    // The gadget thumb is cut down to the track between the margins when it is longer.
    void SetThumbMargins(const CRect& margins, CQN_Fader* fader);
    // Gadget faders only: the thumb's length in percent of the track (clamped to 0..100), at least the
    // minimum thumb size; its cross size from picture 2, else the control less its cross margins.
    void SetThumbLengthPercent(float percent, CQN_Fader* fader);
    void SetTickFrequency(unsigned frequency);
    // 1 top, 2 bottom, 3 both.
    void SetTickPlacement(unsigned placement);

    // Overrides
    // CQN_ControlGUIBase: the four states draw alike (the fader's flags and state choose the thumb).
    void InvalidateVisualRepresentation(CQN_ControlBase* control) override;
    // Clears the flag and answers false: the caller is about to ask for a drawing.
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

    // CQNPropertyChangedListener: the fader's value (20) moves the thumb, its state (6) invalidates.
    void OnPropertyChanged(CQN_Sender* sender, int propertyId) override;

    // The property accessors
    virtual long getThumbPosition();
    virtual void setThumbPosition(long position);
    virtual long getThumbTravelEnd();
    virtual void setThumbTravelEnd(long end);
    virtual long getThumbTravelStart();
    virtual void setThumbTravelStart(long start);
    virtual long getDefaultPosition();
    virtual void setDefaultPosition(long position);
    virtual CQNSize<int> getThumbSize();
    virtual void setThumbSize(CQNSize<int> size);
    virtual int getMinThumbSize();
    virtual void setMinThumbSize(int size);
    virtual CQNRect<int> getThumbRect();
    virtual void setThumbRect(CQNRect<int> rect);
    virtual CQNRect<int> getThumbMargins();
    virtual void setThumbMargins(CQNRect<int> margins);
    virtual float getThumbLengthPercent();
    virtual void setThumbLengthPercent(float percent);
    virtual SmartPointer<tagsQNFThumbStyle> getThumbStyle();
    virtual void setThumbStyle(SmartPointer<tagsQNFThumbStyle> style);
    virtual RGBAColor<short> getColor0() { return ColorAt(0); }
    virtual void setColor0(RGBAColor<short> c) { SetColorAt(0, c); }
    virtual RGBAColor<short> getColor1() { return ColorAt(1); }
    virtual void setColor1(RGBAColor<short> c) { SetColorAt(1, c); }
    virtual RGBAColor<short> getColor2() { return ColorAt(2); }
    virtual void setColor2(RGBAColor<short> c) { SetColorAt(2, c); }
    virtual RGBAColor<short> getColor3() { return ColorAt(3); }
    virtual void setColor3(RGBAColor<short> c) { SetColorAt(3, c); }
    virtual RGBAColor<short> getColor4() { return ColorAt(4); }
    virtual void setColor4(RGBAColor<short> c) { SetColorAt(4, c); }
    virtual RGBAColor<short> getColor5() { return ColorAt(5); }
    virtual void setColor5(RGBAColor<short> c) { SetColorAt(5, c); }
    virtual SmartPointer<CQN_DIB> getBitmap0() { return PictureAt(0); }
    virtual void setBitmap0(SmartPointer<CQN_DIB> p) { SetPictureAt(0, p); }
    virtual SmartPointer<CQN_DIB> getBitmap1() { return PictureAt(1); }
    virtual void setBitmap1(SmartPointer<CQN_DIB> p) { SetPictureAt(1, p); }
    virtual SmartPointer<CQN_DIB> getBitmap2() { return PictureAt(2); }
    virtual void setBitmap2(SmartPointer<CQN_DIB> p) { SetPictureAt(2, p); }
    virtual SmartPointer<CQN_DIB> getBitmap3() { return PictureAt(3); }
    virtual void setBitmap3(SmartPointer<CQN_DIB> p) { SetPictureAt(3, p); }
    virtual SmartPointer<CQN_DIB> getBitmap4() { return PictureAt(4); }
    virtual void setBitmap4(SmartPointer<CQN_DIB> p) { SetPictureAt(4, p); }
    virtual SmartPointer<CQN_DIB> getBitmap5() { return PictureAt(5); }
    virtual void setBitmap5(SmartPointer<CQN_DIB> p) { SetPictureAt(5, p); }
    virtual SmartPointer<CQN_DIB> getBitmap6() { return PictureAt(6); }
    virtual void setBitmap6(SmartPointer<CQN_DIB> p) { SetPictureAt(6, p); }
    virtual SmartPointer<CQN_DIB> getBitmap7() { return PictureAt(7); }
    virtual void setBitmap7(SmartPointer<CQN_DIB> p) { SetPictureAt(7, p); }
    virtual SmartPointer<tagsQNGUIGenericOptions> getBackgroundOptions();
    virtual void setBackgroundOptions(SmartPointer<tagsQNGUIGenericOptions> options);
    virtual SmartPointer<tagsQNGUIGenericOptions> getThumbOptions();
    virtual void setThumbOptions(SmartPointer<tagsQNGUIGenericOptions> options);
    virtual SmartPointer<tagsQNGUIGenericOptions> getIndicatorOptions();
    virtual void setIndicatorOptions(SmartPointer<tagsQNGUIGenericOptions> options);

    // Implementation
    // The fader whose value changes move the thumb; set by the fader that owns the drawer.
    void AttachFader(CQN_Fader* fader) { m_pFader = fader; }

  private:
    RGBAColor<short> ColorAt(int index);
    void SetColorAt(int index, RGBAColor<short> color);
    SmartPointer<CQN_DIB> PictureAt(int index);
    void SetPictureAt(int index, SmartPointer<CQN_DIB> picture);
    qngui::controls::detail::SFaderLayout LayoutOf(CQN_ControlBase* control) const;
    // laidOut tells that the result is the background laid out through the options at the fader's size.
    bool ComposePicture(CQN_DIB& result, CQN_DIB& source, const CRect& placement, CQN_Fader* fader, bool& laidOut);
    // A background its owner draws is drawn from inside the paint: these answer whether the caller
    // may go on (false once the owner deleted the fader, and this drawer with it, or its window).
    CQNGoesOn Paint(IQNMemoryRC* rc, CQN_ControlBase* control);
    CQNGoesOn PaintBackground(CDC& dc, CQN_Fader& fader, const CRect& rect, const CQNLifeToken::Watch& alive);
    // For a background that holds a part of the fader: builds the part dc needs and gives where it
    // goes in rect (empty when nothing is to be drawn).
    CQNGoesOn CoverBackground(CDC& dc, const CRect& rect, const CQNLifeToken::Watch& alive, CRect& part);
    void PaintFlatBar(CDC& dc, CQN_Fader& fader, const CRect& rect);
    void PaintTicks(CDC& dc, const CRect& rect);
    void PaintIndicator(CDC& dc, CQN_Fader& fader, const CRect& rect);
    void PaintSpringThumb(CDC& dc, zemberFaderState& spring, const CRect& thumb);
    void PaintThumb(CDC& dc, CQN_Fader& fader);
    void PaintGadgetThumb(CDC& dc, CQN_Fader& fader, CQN_DIB& picture);

    CQN_FaderGUIBase* m_pFaderGUIOwner; // every property reaches its accessors through it
    SmartPointer<qngui::controls::detail::SFaderDrawingData> m_spData;
    CQN_Fader* m_pFader; // not owned: the fader owns this drawer
};
