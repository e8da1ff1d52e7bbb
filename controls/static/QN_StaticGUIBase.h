// CQN_StaticGUIBase: the drawer of the label (CQN_Static). Holds every appearance value of one label
// (colours and font descriptions of the normal, active and disabled states, text offset, format and
// rotation, minimum and maximum text extent, scroll offset, icon, background colour, background
// picture and generic drawing options) and paints the label into its render context in three layers:
// background (a fill, or the picture drawn plainly, colour-keyed or by the generic options), icon
// (the label's animated icon through the icon callback, then the static icon) and text (plain text
// aligned, path-shortened, wrapped, truncated, with a 3-D shadow, scrolling or turned, or markup).
// It also measures the extent the label's text needs and builds the label's generic background.
//
// Reads the label through its CQN_ControlBase properties (Flags, State, Style, Size, Margin, Text,
// CtrlID); the flag names are in QN_StaticFlags.h. Each text output and the icon layer are first
// offered to the CQN_StaticGUIBaseListeners, which are told after every paint (see
// CQN_StaticGUIBaseListenerAccu); the sender carries the drawer and the label's CtrlID.
//
// Fonts: one GDI font per state description, made again only when its description or the text
// rotation changes (the rotation goes into a copy; the description stays as set). Font is the font of
// the last drawn state. A state without a description keeps the font and colour it was last drawn
// with. Pictures are shared through SmartPointer: replacing one only drops this drawer's hold.
//
// Owned by its label, which creates and deletes it. Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <memory>

#include "Property.h"
#include "QNGUIExport.h"
#include "QNGUIGenericOptions.h"
#include "QNRect.h"
#include "QNSize.h"
#include "QN_ControlGUIBase.h"
#include "QN_DIB.h"
#include "QN_StaticFlags.h"
#include "QN_StaticGUIBaseListenerAccu.h"
#include "RGBAColor.h"
#include "SmartPointer.h"

class CQN_ControlBase;
class IQNMemoryRC;

class QNGUI_API CQN_StaticGUIBase : public CQN_ControlGUIBase, public CQN_StaticGUIBaseListenerAccu
{
  public:
    CQN_StaticGUIBase();
    ~CQN_StaticGUIBase() override;

    // Attributes
    conceptual::Property<CQN_StaticGUIBase, CQNSize<int>> MinTextExtent; // 0 in a direction: no minimum
    conceptual::Property<CQN_StaticGUIBase, CQNSize<int>> MaxTextExtent; // 0 in a direction: no maximum
    conceptual::Property<CQN_StaticGUIBase, long> ScrollOffset;          // pixels the text has moved left
    conceptual::Property<CQN_StaticGUIBase, SmartPointer<LOGFONTA>> DefaultFont;
    conceptual::Property<CQN_StaticGUIBase, SmartPointer<LOGFONTA>> DisabledFont;
    conceptual::Property<CQN_StaticGUIBase, SmartPointer<LOGFONTA>> ActiveFont;
    conceptual::Property<CQN_StaticGUIBase, SmartPointer<CFont>, conceptual::PropertyReadOnly> Font;
    conceptual::Property<CQN_StaticGUIBase, RGBAColor<short>> DisabledTextColor;
    conceptual::Property<CQN_StaticGUIBase, RGBAColor<short>> ActiveTextColor;
    conceptual::Property<CQN_StaticGUIBase, RGBAColor<short>> BackgroundColor;
    conceptual::Property<CQN_StaticGUIBase, HICON> Icon; // not owned
    conceptual::Property<CQN_StaticGUIBase, CQNRect<int>> IconRect;
    conceptual::Property<CQN_StaticGUIBase, SmartPointer<CQN_DIB>> BackgroundDIB;
    conceptual::Property<CQN_StaticGUIBase, SmartPointer<tagsQNGUIGenericOptions>> GenericOptions;

    // Operations
    // The extent the control's text needs with the current font (the normal state's when nothing was
    // drawn yet) measured in dc: the longest line and word for QNS_MULTILINE, limited by the maximum
    // and raised by the minimum extent, plus the text offsets. (0, 0) without dc or control.
    CSize GetCurrentMinExtend(CDC* dc, CQN_ControlBase* control);
    // Builds target from the placement of source at the control's size by the generic options' type
    // (1 tiled across, 2 tiled down, 3 by the options' modes; the placement's height with
    // QNS_BITMAP_SIZE). False for another type, a missing argument or when the building fails.
    // A label larger than what can be seen of it gets only the part that can be seen (the drawing
    // builds the part it needs again from a copy of the source when more or another part shows).
    bool GenerateBackgroundDIB(CQN_DIB* target, CQN_DIB* source, const CRect& placement, CQN_ControlBase* control);
    // The size of the whole picture GenerateBackgroundDIB built target for, of which target may be a part.
    CSize GetGeneratedExtent(CQN_DIB* target);
    // The GDI font of the state the bits give (active, else normal when enabled, else disabled); empty
    // when that state has no description. Shared with the drawing, so measuring makes no extra font.
    SmartPointer<CFont> FontForState(unsigned int state);

    // The layers, in the order a paint draws them; a derived drawer may replace one.
    virtual void DrawLabelBackground(IQNMemoryRC* rc, CQN_ControlBase* control);
    // The text and the icon tell the listeners, which may take the label and this drawer away.
    virtual CQNGoesOn DrawLabelText(IQNMemoryRC* rc, CQN_ControlBase* control);
    virtual CQNGoesOn DrawLabelIcon(IQNMemoryRC* rc, CQN_ControlBase* control);

    virtual HICON getIcon();
    virtual void setIcon(HICON icon);
    virtual CQNRect<int> getIconRect();
    virtual void setIconRect(CQNRect<int> rect);
    virtual RGBAColor<short> getBackgroundColor();
    virtual void setBackgroundColor(RGBAColor<short> color);
    virtual SmartPointer<CQN_DIB> getBackgroundDIB();
    // Stores the picture (also an empty one) and notes that a picture was set: from then on the grey
    // fill is left out. The previous picture is only released, never emptied.
    virtual void setBackgroundDIB(SmartPointer<CQN_DIB> picture);
    virtual SmartPointer<tagsQNGUIGenericOptions> getGenericOptions();
    virtual void setGenericOptions(SmartPointer<tagsQNGUIGenericOptions> options);
    virtual long getScrollOffset();
    virtual void setScrollOffset(long offset);
    virtual CQNSize<int> getMinTextExtent();
    virtual void setMinTextExtent(CQNSize<int> extent);
    virtual CQNSize<int> getMaxTextExtent();
    virtual void setMaxTextExtent(CQNSize<int> extent);
    virtual RGBAColor<short> getDisabledTextColor();
    virtual void setDisabledTextColor(RGBAColor<short> color);
    virtual RGBAColor<short> getActiveTextColor();
    virtual void setActiveTextColor(RGBAColor<short> color);
    virtual SmartPointer<CFont> getFont();
    // The font setters ignore an empty pointer (the previous description stays).
    virtual SmartPointer<LOGFONTA> getDefaultFont();
    virtual void setDefaultFont(SmartPointer<LOGFONTA> font);
    virtual SmartPointer<LOGFONTA> getActiveFont();
    virtual void setActiveFont(SmartPointer<LOGFONTA> font);
    virtual SmartPointer<LOGFONTA> getDisabledFont();
    virtual void setDisabledFont(SmartPointer<LOGFONTA> font);

    // Overrides
    void InvalidateVisualRepresentation(CQN_ControlBase* control) override;
    bool getIsVisualRepresentationValid() override;
    // The active look (state bit 0x200) takes the active font and colour, else the normal ones.
    void DrawStandard(IQNMemoryRC* rc, CQN_ControlBase* control) override;
    void DrawDisabled(IQNMemoryRC* rc, CQN_ControlBase* control) override;
    // As DrawStandard: a label has no hilite or pressed look.
    void DrawHilite(IQNMemoryRC* rc, CQN_ControlBase* control) override;
    void DrawPressed(IQNMemoryRC* rc, CQN_ControlBase* control) override;
    unsigned char getAlpha() override; // stored only
    void setAlpha(unsigned char alpha) override;
    RGBAColor<short> getTextColor() override;
    void setTextColor(RGBAColor<short> color) override;
    CQNRect<int> getTextOffset() override;
    void setTextOffset(CQNRect<int> offset) override;
    // 0xFFFFFFFF: no explicit format (the drawer picks one from the flags).
    unsigned int getTextFormat() override;
    void setTextFormat(unsigned int format) override;
    // Degrees, counter-clockwise.
    int getTextRotation() override;
    void setTextRotation(int rotation) override;

  private:
    struct SDrawingData;
    struct STextOutput;

    void ChooseStateFont(int slot);
    CQNGoesOn Paint(IQNMemoryRC* rc, CQN_ControlBase* control);
    void DrawMarkupText(IQNMemoryRC* rc, CQN_ControlBase* control);
    CQNGoesOn DrawPlainText(IQNMemoryRC* rc, CQN_ControlBase* control);
    CQNGoesOn OutputText(IQNMemoryRC* rc, CQN_ControlBase* control, const char* text, const STextOutput& output);

    CQN_StaticGUIBase* m_pStaticOwner; // the properties reach their accessors through it
    std::unique_ptr<SDrawingData> m_pData;
};
