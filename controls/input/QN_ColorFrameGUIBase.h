// CQN_ColorFrameGUIBase: the plain drawer of the framed panel (CQN_ColorFrame): a solid fill, four
// border bars of the frame-margin widths and an etched line, from a table of 13 colours. It ignores
// fonts, texts, pictures and caption heights (their getters answer neutral values), so a panel made
// without QNCOLF_FLG_EXTENDEDDESIGN shows none of them; CQN_ColorFrameExtended adds them.
//
// The panel owns its drawer, registers it as a property-changed listener and draws through one of
// the four draw operations, which all draw the same. Reads the panel's Flags, Size, Text and
// extended window style. Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "Property.h"
#include "QNGUIExport.h"
#include "QNGUIGenericOptions.h"
#include "QNPropertyChangedListener.h"
#include "QNRect.h"
#include "QN_ControlGUIBase.h"
#include "RGBAColor.h"
#include "SmartPointer.h"

class CDC;
class CQN_ColorFrame;
class CQN_ControlBase;
class CQN_DIB;
class IQNMemoryRC;

class QNGUI_API CQN_ColorFrameGUIBase : public CQN_ControlGUIBase, public CQNPropertyChangedListener
{
  public:
    enum : int
    {
        ColorCount = 13,
        ColorFrame = 0,      // the bars of QNCOLF_FLG_SIMPLE
        ColorLight = 3,      // the light line of the etched line
        ColorDark = 4,       // its dark line
        ColorBackground = 11 // the fill of QNCOLF_FLG_SOLID
    };

    CQN_ColorFrameGUIBase();
    ~CQN_ColorFrameGUIBase() override;

    // Attributes
    conceptual::Property<CQN_ColorFrameGUIBase, CQNRect<int>> FrameMargins;
    conceptual::Property<CQN_ColorFrameGUIBase, SmartPointer<tagsQNGUIGenericOptions>> GenericOptions;
    conceptual::Property<CQN_ColorFrameGUIBase, SmartPointer<LOGFONTA>> Font;
    conceptual::Property<CQN_ColorFrameGUIBase, int> CaptionHeight;
    conceptual::Property<CQN_ColorFrameGUIBase, RGBAColor<short>> TransparentColor;

    // A COLORREF as the drawers keep colours: with alpha 255.
    static RGBAColor<short> OpaqueColor(COLORREF color);
    // The colour table; an index outside 0 to 12 is ignored (black is answered).
    RGBAColor<short> GetColor(int index) const;
    void SetColor(int index, RGBAColor<short> color);

    // Operations
    // The picture operation: 0 here (a plain drawer has no picture).
    virtual int SetDIB(int index, CQN_DIB* picture, const CRect* placement, CQN_ControlBase* control);
    virtual CQNRect<int> getFrameMargins();
    virtual void setFrameMargins(CQNRect<int> margins);
    virtual int getCaptionHeight();
    virtual void setCaptionHeight(int height);
    virtual SmartPointer<LOGFONTA> getFont();
    virtual void setFont(SmartPointer<LOGFONTA> font);
    virtual SmartPointer<tagsQNGUIGenericOptions> getGenericOptions();
    virtual void setGenericOptions(SmartPointer<tagsQNGUIGenericOptions> options);
    virtual RGBAColor<short> getTransparentColor();
    virtual void setTransparentColor(RGBAColor<short> color);

    // Overrides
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
    // CQNPropertyChangedListener: nothing; the panel redraws completely on every paint.
    void OnPropertyChanged(CQN_Sender* sender, int propertyId) override;

  protected:
    // Implementation
    // The panel's whole drawing into the context's DC; nothing without a DC or a panel.
    virtual void Paint(CDC& dc, const CRect& area, CQN_ColorFrame& frame);
    void FillSolid(CDC& dc, const CRect& area, int colorIndex) const;
    void DrawEtchedLine(CDC& dc, const CRect& area, CQN_ColorFrame& frame) const;

  private:
    void Draw(IQNMemoryRC* rc, CQN_ControlBase* control);

    CQN_ColorFrameGUIBase* m_pFrameOwner = nullptr;
    bool m_bValid = false;
    CQNRect<int> m_rcMargins{1, 1, 1, 1};
    RGBAColor<short> m_colors[ColorCount];
};
