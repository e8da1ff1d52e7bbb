// CQN_UniButtonGUIBase: the drawer of the universal button: everything a button looks like (nine
// state pictures with their placements, the generic drawing options, eight colours, four state fonts
// and the GDI fonts made from them, text placement, the focus frame, the marker and the icon), and
// the painting of its four looks into the button's render context. Every button of the library
// paints through it, also the inner buttons of composite controls.
//
// Ownership: made and deleted by its CQN_UniButton, which registers the drawer as its property-changed
// listener and itself as the drawer's listener. Pictures, state fonts, GDI fonts and generic options
// are shared through SmartPointer: a holder of a picture or font the drawer gave out keeps it alive
// after the drawer replaced or dropped it. Replacing a picture never empties the old picture object
// (another control or a host may show it); LoadDIB reloads the slot's own object in place.
//
// Painting reads the button through its CQN_ControlBase (Size, State, Flags, ExtendedFlags, CtrlID,
// Text). A paint into a buffered render context is skipped while the cached drawing is valid; the
// validity bit is cleared by InvalidateVisualRepresentation, the setters that say so, the picture
// builders and a State change (property id 6). Callbacks while painting (in this order):
// qnubguiblOnBackgroundDraw, qnubguiblOnTextDraw (before a caption), qnubguiblOnIconDraw.
//
// Fonts: one GDI font per state font, made again only when that state font (or the rotation) changed;
// Font is the one of the last painted state, so a handle given out through WM_GETFONT stays valid
// until its state font changes or the button goes.
//
// Without its data record (its allocation failed, see FailControlDataAllocationForTesting) every getter
// answers a neutral value, every setter does nothing and nothing is painted.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "Property.h"
#include "QNGUIExport.h"
#include "QNGUIGenericOptions.h"
#include "QNPropertyChangedListener.h"
#include "QNRect.h"
#include "QNSize.h"
#include "QNUniButtonTypes.h"
#include "QN_ControlGUIBase.h"
#include "QN_GeneratedPicture.h"
#include "QN_UniButtonGUIBaseListenerAccu.h"
#include "RGBAColor.h"
#include "SmartPointer.h"

class CQN_ControlBase;
class CQN_DIB;
struct SQN_UniButtonGUIData;

class QNGUI_API CQN_UniButtonGUIBase : public CQN_ControlGUIBase,
                                       public CQN_UniButtonGUIBaseListenerAccu,
                                       public CQNPropertyChangedListener
{
  public:
    using DIBPtr = SmartPointer<CQN_DIB>;
    using LogFontPtr = SmartPointer<LOGFONTA>;
    using FontPtr = SmartPointer<CFont>;
    using GenericOptionsPtr = SmartPointer<tagsQNGUIGenericOptions>;

    // Colour slots
    enum EColorSlot : int
    {
        ColorText = 0,
        ColorPressedHiliteText = 1,
        ColorHiliteText = 2,
        ColorDisabledText = 3,
        ColorPressedText = 4,
        ColorBackground = 5,
        ColorBorder = 6,
        ColorMarker = 7,
        ColorSlotCount = 8,
    };

    CQN_UniButtonGUIBase();
    ~CQN_UniButtonGUIBase() override;

    // Attributes
    conceptual::Property<CQN_UniButtonGUIBase, CQNSize<int>> MinimumTextExtend;
    conceptual::Property<CQN_UniButtonGUIBase, CQNSize<int>> MaximumTextExtend;
    conceptual::Property<CQN_UniButtonGUIBase, tagsQNBBorderStyle> BorderStyle;
    conceptual::Property<CQN_UniButtonGUIBase, unsigned int> MarkerStyle;
    conceptual::Property<CQN_UniButtonGUIBase, CQNRect<int>> MarkerRect;
    conceptual::Property<CQN_UniButtonGUIBase, unsigned int> ButtonFlags;
    conceptual::Property<CQN_UniButtonGUIBase, LogFontPtr> StandardFont;
    conceptual::Property<CQN_UniButtonGUIBase, LogFontPtr> DisabledFont;
    conceptual::Property<CQN_UniButtonGUIBase, LogFontPtr> PressedFont;
    conceptual::Property<CQN_UniButtonGUIBase, LogFontPtr> HiliteFont;
    conceptual::Property<CQN_UniButtonGUIBase, FontPtr, conceptual::PropertyReadOnly> Font;
    conceptual::Property<CQN_UniButtonGUIBase, RGBAColor<short>> PressedHiliteTextColor;
    conceptual::Property<CQN_UniButtonGUIBase, RGBAColor<short>> PressedTextColor;
    conceptual::Property<CQN_UniButtonGUIBase, RGBAColor<short>> DisabledTextColor;
    conceptual::Property<CQN_UniButtonGUIBase, RGBAColor<short>> BackgroundColor;
    conceptual::Property<CQN_UniButtonGUIBase, RGBAColor<short>> HiliteTextColor;
    conceptual::Property<CQN_UniButtonGUIBase, RGBAColor<short>> BorderColor;
    conceptual::Property<CQN_UniButtonGUIBase, RGBAColor<short>> MarkerColor;
    conceptual::Property<CQN_UniButtonGUIBase, HICON> Icon;
    conceptual::Property<CQN_UniButtonGUIBase, CQNRect<int>> IconRect;
    conceptual::Property<CQN_UniButtonGUIBase, DIBPtr> CurrentDIB;
    conceptual::Property<CQN_UniButtonGUIBase, DIBPtr> StandardDIB;
    conceptual::Property<CQN_UniButtonGUIBase, DIBPtr> SecondDIB;
    conceptual::Property<CQN_UniButtonGUIBase, DIBPtr> ThirdDIB;
    conceptual::Property<CQN_UniButtonGUIBase, DIBPtr> FourthDIB;
    conceptual::Property<CQN_UniButtonGUIBase, DIBPtr> FifthDIB;
    conceptual::Property<CQN_UniButtonGUIBase, DIBPtr> MouseOverDIB;
    conceptual::Property<CQN_UniButtonGUIBase, DIBPtr> PressedDIB;
    conceptual::Property<CQN_UniButtonGUIBase, DIBPtr> DisabledDIB;
    conceptual::Property<CQN_UniButtonGUIBase, DIBPtr> MarkerDIB;
    conceptual::Property<CQN_UniButtonGUIBase, short> DisabledDIBIndex;
    conceptual::Property<CQN_UniButtonGUIBase, short> CheckMarkDisabledDIBIndex;
    // Stored and answered only: the hilite look always shows slot 7.
    conceptual::Property<CQN_UniButtonGUIBase, short> MouseOverDIBIndex;
    conceptual::Property<CQN_UniButtonGUIBase, short> CheckMarkMouseOverDIBIndex;
    conceptual::Property<CQN_UniButtonGUIBase, GenericOptionsPtr> GenericOptions;
    // Which picture is the standard look: 0 to 4 (QNB_DIB_STANDARD to QNB_DIB_FIFTH; 1 falls back to the
    // pressed picture); any other value shows no picture and reads back as -1 after the next paint.
    conceptual::Property<CQN_UniButtonGUIBase, int> ChangeState;

    // The grey level of disabled copies (-1 or less: plain grey), one for the process.
    static float GetGreyLevel();
    static float SetGreyLevel(float level); // answers the previous level

    // Operations
    // Builds picture `index` (0 to 8) from `placement` of the sheet `source`: cut out one to one, or,
    // with QNB_GENERIC_GRAPHICS in the control's Flags, generated at the button's size by the
    // generic options. Index 0 also becomes the current picture. Answers 0 (changing nothing) for a
    // missing argument, a bad index, a placement that is empty or leaves the sheet, or a failed cut-out
    // or generation.
    int SetDIB(int index, CQN_DIB* source, const CRect* placement, CQN_ControlBase* control);
    // Builds picture `index` (0 to 7) as `layout` lays it out from the sheet `source` (its builder
    // makes any part of the whole picture), drawn at the button's top left: as a generated picture,
    // only what can be seen of the button, the rest where it comes to show. The placement becomes
    // the whole picture's rectangle; index 0 also becomes the current picture. Answers 0 (changing
    // nothing) for a missing argument, a layout without a builder, a bad index or a failed build.
    int SetLaidOutDIB(int index, CQN_DIB* source, const CQN_GeneratedPicture::SLayout& layout,
                      CQN_ControlBase* control);
    // Picture `index` (0 to 7) is the one `from` holds, for a look identical to it, without building
    // it again; either look gets a copy of its own before its picture is handed out or changed.
    // Answers 0 (changing nothing) for a bad index, an empty slot `from` or a picture that holds only
    // a part of its whole (that one is built further where more of the button shows).
    int ShareLaidOutDIB(int index, int from);
    // The size of the whole picture a generated picture stands for (of which it may hold a part); a
    // picture's own size otherwise.
    CSize GetPictureExtent(const CQN_DIB* picture) const;
    // Reloads picture `index` (0 to 7) in place from a bitmap resource of the process's modules;
    // resource 0 empties it (placement 0, 0, -1, 1). Answers 0 for an index outside 0 to 7, an empty
    // slot or a failed load. The caller repaints.
    int LoadDIB(int index, long resourceId);
    // The picture of index 0 to 8 (shared); empty for any other index.
    DIBPtr GetDIB(int index);
    // The same as a raw pointer; null for an empty slot or another index.
    CQN_DIB* GetDIBPointer(int index);
    // The picture setter of slot `index` (0 to 8; see StandardDIB ... MarkerDIB): holds `dib` there.
    void SetPicture(int index, const DIBPtr& dib);
    // The placement the picture of index 0 to 8 was built from; empty for any other index.
    CRect GetPlacement(int index);
    // The smallest size that shows the control's caption: its current size without a caption, else
    // the caption's extent (longest line and longest word when multi-line) within the minimum and
    // maximum text extents, plus the text offsets.
    CSize CalcMinExtent(CQN_ControlBase* control);

    // Overrides
    void InvalidateVisualRepresentation(CQN_ControlBase* control) override;
    bool getIsVisualRepresentationValid() override;
    void DrawStandard(IQNMemoryRC* rc, CQN_ControlBase* control) override;
    void DrawDisabled(IQNMemoryRC* rc, CQN_ControlBase* control) override;
    void DrawHilite(IQNMemoryRC* rc, CQN_ControlBase* control) override;
    void DrawPressed(IQNMemoryRC* rc, CQN_ControlBase* control) override;
    unsigned char getAlpha() override;
    void setAlpha(unsigned char alpha) override;
    // Colour slot 0.
    RGBAColor<short> getTextColor() override;
    void setTextColor(RGBAColor<short> color) override;
    CQNRect<int> getTextOffset() override;
    void setTextOffset(CQNRect<int> offset) override;
    unsigned int getTextFormat() override;
    void setTextFormat(unsigned int format) override;
    // Degrees; the caption is drawn turned through GDI+ while it is not 0.
    int getTextRotation() override;
    void setTextRotation(int rotation) override;
    // A State change (id 6) invalidates the cached drawing; other ids are the button's business.
    void OnPropertyChanged(CQN_Sender* sender, int propertyId) override;

    // The accessors of the properties. Setters marked "inval." clear the validity bit.
    virtual unsigned int getButtonFlags();
    virtual void setButtonFlags(unsigned int flags); // inval.
    virtual RGBAColor<short> getPressedHiliteTextColor();
    virtual void setPressedHiliteTextColor(RGBAColor<short> color);
    virtual RGBAColor<short> getPressedTextColor();
    virtual void setPressedTextColor(RGBAColor<short> color);
    virtual RGBAColor<short> getDisabledTextColor();
    virtual void setDisabledTextColor(RGBAColor<short> color);
    virtual CQNSize<int> getMinimumTextExtend();
    virtual void setMinimumTextExtend(CQNSize<int> size); // inval.
    virtual CQNSize<int> getMaximumTextExtend();
    virtual void setMaximumTextExtend(CQNSize<int> size); // inval.
    virtual tagsQNBBorderStyle getBorderStyle();
    // Also takes the style's red, green and blue into BorderColor (keeping its alpha).
    virtual void setBorderStyle(tagsQNBBorderStyle style);
    virtual unsigned int getMarkerStyle();
    virtual void setMarkerStyle(unsigned int style);
    virtual CQNRect<int> getMarkerRect();
    virtual void setMarkerRect(CQNRect<int> rect);
    virtual DIBPtr getCurrentDIB();
    virtual void setCurrentDIB(DIBPtr dib); // inval. when changed
    // The picture setters hold the new object (inval.); giving the one already held changes nothing.
    virtual DIBPtr getStandardDIB();
    virtual void setStandardDIB(DIBPtr dib);
    virtual DIBPtr getSecondDIB();
    virtual void setSecondDIB(DIBPtr dib);
    virtual DIBPtr getThirdDIB();
    virtual void setThirdDIB(DIBPtr dib);
    virtual DIBPtr getFourthDIB();
    virtual void setFourthDIB(DIBPtr dib);
    virtual DIBPtr getFifthDIB();
    virtual void setFifthDIB(DIBPtr dib);
    virtual DIBPtr getMouseOverDIB();
    virtual void setMouseOverDIB(DIBPtr dib);
    virtual DIBPtr getPressedDIB();
    virtual void setPressedDIB(DIBPtr dib);
    virtual DIBPtr getDisabledDIB();
    virtual void setDisabledDIB(DIBPtr dib);
    virtual DIBPtr getMarkerDIB();
    virtual void setMarkerDIB(DIBPtr dib);
    virtual short getMouseOverDIBIndex();
    virtual void setMouseOverDIBIndex(short index);
    virtual short getCheckMarkMouseOverDIBIndex();
    virtual void setCheckMarkMouseOverDIBIndex(short index);
    virtual short getDisabledDIBIndex();
    virtual void setDisabledDIBIndex(short index);
    virtual short getCheckMarkDisabledDIBIndex();
    virtual void setCheckMarkDisabledDIBIndex(short index);
    virtual GenericOptionsPtr getGenericOptions();
    virtual void setGenericOptions(GenericOptionsPtr options); // inval.
    virtual int getChangeState();
    virtual void setChangeState(int state);
    // The font setters ignore null and hold a new object (inval.).
    virtual LogFontPtr getStandardFont();
    virtual void setStandardFont(LogFontPtr font);
    virtual LogFontPtr getDisabledFont();
    virtual void setDisabledFont(LogFontPtr font);
    virtual LogFontPtr getPressedFont();
    virtual void setPressedFont(LogFontPtr font);
    virtual LogFontPtr getHiliteFont();
    virtual void setHiliteFont(LogFontPtr font);
    virtual FontPtr getFont();
    virtual RGBAColor<short> getBackgroundColor();
    virtual void setBackgroundColor(RGBAColor<short> color); // inval.
    virtual RGBAColor<short> getHiliteTextColor();
    virtual void setHiliteTextColor(RGBAColor<short> color); // inval.
    virtual RGBAColor<short> getBorderColor();
    virtual void setBorderColor(RGBAColor<short> color); // inval.
    virtual RGBAColor<short> getMarkerColor();
    virtual void setMarkerColor(RGBAColor<short> color); // inval.
    virtual HICON getIcon();
    virtual void setIcon(HICON icon); // inval.
    virtual CQNRect<int> getIconRect();
    virtual void setIconRect(CQNRect<int> rect); // inval.

  private:
    // Implementation
    enum EFontSlot : int
    {
        FontStandard = 0,
        FontPressed = 1,
        FontDisabled = 2,
        FontHilite = 3,
    };

    bool IsValid() const;
    void Invalidate();
    RGBAColor<short> GetColor(int slot);
    void SetColor(int slot, RGBAColor<short> color, bool invalidate);
    DIBPtr GetPicture(int index);
    // The picture of slot `index`, made the slot's own first when it shares it with another slot.
    DIBPtr OwnPicture(int index);
    void SetCurrent(const DIBPtr& dib);
    LogFontPtr GetStateFont(int slot);
    void SetStateFont(int slot, LogFontPtr font);
    // Builds picture `index` from the placement of source at the button's size; a button larger than
    // what can be seen of it gets only the part that can be seen (the drawing builds the part it
    // needs again when another part shows).
    bool GeneratePicture(int index, CQN_DIB& target, CQN_DIB* source, const CRect& placement, CQN_ControlBase* control);
    // Holds a built picture at `index` with the placement it was built from.
    void KeepPicture(int index, const DIBPtr& picture, const CRect& placement);
    // Makes (or takes the one made before) the GDI font of a state font; it becomes Font.
    void RealiseFont(int slot);
    // The passes every look shares; `grey` is drawn grey under them first when they run.
    // These two answer whether the caller may go on: the callbacks reach the host.
    CQNGoesOn DrawCommon(IQNMemoryRC* rc, CQN_ControlBase* control, CQN_DIB* grey);
    void DrawBackground(IQNMemoryRC* rc, CQN_ControlBase* control, CDC* dc);
    void DrawPicture(IQNMemoryRC* rc, CQN_ControlBase* control, CQN_DIB* picture, CRect rect);
    // For a generated picture that holds a part of the button: builds the part dc needs (the button
    // drawn at origin) and gives where the picture then goes in dc, empty when nothing is to be
    // drawn. False when picture is no such part.
    bool CoverPart(CDC* dc, CQN_DIB* picture, CPoint origin, CRect& part);
    bool IsGeneratedPart(const CQN_DIB* picture) const;
    CQNGoesOn DrawCaption(IQNMemoryRC* rc, CQN_ControlBase* control, CDC* dc);
    void DrawPlainCaption(IQNMemoryRC* rc, CQN_ControlBase* control, CDC* dc);
    void DrawMarkupCaption(IQNMemoryRC* rc, CQN_ControlBase* control);
    void DrawMarker(CDC* dc);
    void DrawFocusFrame(IQNMemoryRC* rc, CQN_ControlBase* control, CDC* dc);

    CQN_UniButtonGUIBase* m_pUniOwner; // the properties reach their accessors through it
    SmartPointer<SQN_UniButtonGUIData> m_spData;
};
