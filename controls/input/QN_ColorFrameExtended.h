// CQN_ColorFrameExtended: the picture drawer of the framed panel (QNCOLF_FLG_EXTENDEDDESIGN): the
// plain drawer's colours and etched line, plus a picture drawn stretched, colour-keyed, by the
// generic (nine-grid) options or along a line, and a caption in the top band or an offset text box.
//
// Owns a copy of the piece of the skin picture it was given (SetDIB) and shares its font description
// and generic options through SmartPointer. Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "QN_ColorFrameGUIBase.h"
#include "QN_DIB.h"

class QNGUI_API CQN_ColorFrameExtended : public CQN_ColorFrameGUIBase
{
  public:
    CQN_ColorFrameExtended();
    ~CQN_ColorFrameExtended() override;

    // Attributes
    conceptual::Property<CQN_ColorFrameExtended, SmartPointer<CQN_DIB>, conceptual::PropertyReadOnly> Picture;

    // Operations
    virtual SmartPointer<CQN_DIB> getPicture();
    // Index 0 only: the picture becomes a copy of the placement's piece of `picture`. 0 for a missing
    // argument, an empty placement or one outside the picture, or a failed copy (the old picture stays).
    int SetDIB(int index, CQN_DIB* picture, const CRect* placement, CQN_ControlBase* control) override;
    CQNRect<int> getFrameMargins() override;
    void setFrameMargins(CQNRect<int> margins) override;
    int getCaptionHeight() override;
    void setCaptionHeight(int height) override;
    SmartPointer<LOGFONTA> getFont() override;
    // Only another, non-null description is taken.
    void setFont(SmartPointer<LOGFONTA> font) override;
    SmartPointer<tagsQNGUIGenericOptions> getGenericOptions() override;
    // An all-zero source rectangle becomes the picture's size and a raster operation 0 SRCCOPY.
    void setGenericOptions(SmartPointer<tagsQNGUIGenericOptions> options) override;
    RGBAColor<short> getTransparentColor() override;
    void setTransparentColor(RGBAColor<short> color) override;

    // Overrides
    void InvalidateVisualRepresentation(CQN_ControlBase* control) override;
    bool getIsVisualRepresentationValid() override;
    unsigned char getAlpha() override;
    void setAlpha(unsigned char alpha) override;
    RGBAColor<short> getTextColor() override;
    void setTextColor(RGBAColor<short> color) override;
    CQNRect<int> getTextOffset() override;
    void setTextOffset(CQNRect<int> offset) override;
    unsigned int getTextFormat() override;
    void setTextFormat(unsigned int format) override;

    // The offset-mode text box inside area: a negative offset measures from the opposite edge (left,
    // top) or gives the size (right, bottom).
    static CRect OffsetTextRect(const CRect& area, const CQNRect<int>& offset);
    // DT_ alignment of the caption from the panel's window style bits 0x100 and 0x200.
    static UINT CaptionAlignment(DWORD style);

  protected:
    void Paint(CDC& dc, const CRect& area, CQN_ColorFrame& frame) override;

  private:
    bool HasPicture() const;
    void DrawText(CDC& dc, const CRect& area, CQN_ColorFrame& frame);

    CQN_ColorFrameExtended* m_pExtendedOwner = nullptr;
    bool m_bExtendedValid = false;
    unsigned char m_nAlpha = 0;
    CQNRect<int> m_rcMargins;
    unsigned int m_nTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
    CQNRect<int> m_rcTextOffset;
    RGBAColor<short> m_textColor;
    SmartPointer<LOGFONTA> m_spFont;
    int m_nCaptionHeight = 0;
    SmartPointer<CQN_DIB> m_spPicture;
    RGBAColor<short> m_transparentColor{0, 0, 0, 255};
    SmartPointer<tagsQNGUIGenericOptions> m_spOptions;
};
