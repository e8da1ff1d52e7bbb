// CQN_CreateCtrl: the control factory with the built-in default style. Init opens the default
// pictures ("qngui.4.0\v8_style_default.bmp" and its "_down" and "_dis" companions below a folder)
// and reads the style sheet: every key from the dialog's section of the style file, then from
// "QoxStyleDefault", else its built-in value. The numbered styles fill init-property records from
// it: buttons 1 to 18, labels 1 to 4, faders 1 to 5, combo boxes 1 and 2 and level meter 1; any
// other number leaves a record as it was.
//
// Ownership: as CQN_CreateCtrlBase. A level-meter record of style 1 points at the factory's two
// marker colours; the meter copies them while it is created. Pictures are kept in the picture list
// after their last user (factory flag 0x20 is always added). Thread: the UI thread.
#pragma once
#include <windows.h>

#include "QNPeakMeterTypes.h"
#include "QN_CreateCtrlBase.h"

class QNGUI_API CQN_CreateCtrl : public CQN_CreateCtrlBase
{
    DECLARE_DYNAMIC(CQN_CreateCtrl)

  public:
    CQN_CreateCtrl();
    ~CQN_CreateCtrl() override;

    // Operations
    // The base's Init with the default control pictures, fallback section "QoxStyleDefault" and
    // flag 0x20; then reads the style sheet. 0 when the base's Init fails.
    int Init(const char* dialogName, CWnd* parent, unsigned long factoryFlags, const char* iniFile, const char* folder,
             const char* dialogDefault, const char* dialogPressed, const char* dialogDisabled,
             const char* dialogHighlighted);
    // The dialog's flags and the sheet's background colour; 0 for a null dialog or with creation off.
    int InitDefDialog(CQN_BeautyDialog* dialog, unsigned long dialogFlags);

    // Overrides
    int DefStaticType(unsigned int style, tagsQNSInitProperties* record) override;
    int DefButtonType(unsigned int style, tagsQNBInitProperties* record) override;
    int DefFaderType(unsigned int style, tagsQNFInitProperties* record) override;
    int DefComboType(unsigned int style, tagsQNCBInitProperties* record) override;
    int DefPeakType(unsigned int style, tagsQNPMInitProperties* record) override;

  protected:
    // Implementation
    // Every key of the sheet, in the order listed below.
    void ReadStyleSheet();

    // The style: one member per key, named after it. Derived factories may apply the values no
    // style of this class uses (the edit, frame and knob values).
    COLORREF m_crDialogBkgcolor;
    RECT m_rcButtonSublinePlacement;
    RECT m_rcButtonDefaultPlacement;
    RECT m_rcButtonResetPlacement;
    RECT m_rcButtonDefaultsmallPlacement;
    RECT m_rcButtonGraphPlacement;
    RECT m_rcCheckboxBluePlacement;
    RECT m_rcCheckboxRedPlacement;
    RECT m_rcCheckboxGraphPlacement;
    RECT m_rcCheckboxSublinePlacement;
    RECT m_rcRadioBluePlacement;
    RECT m_rcRadioGraphPlacement;
    RECT m_rcButtonSetupaPlacement;
    RECT m_rcButtonSetupbPlacement;
    RECT m_rcButtonSetupcPlacement;
    RECT m_rcButtonCopyPlacement;
    RECT m_rcButtonPastePlacement;
    RECT m_rcButtonGraphleftPlacement;
    RECT m_rcButtonGraphrightPlacement;
    RECT m_rcButtonDefaultMargins;
    RECT m_rcCheckboxBlueMargins;
    RECT m_rcCheckboxBlueTextmargins;
    LOGFONTA m_lfButtonDefaultFont;
    LOGFONTA m_lfButtonDefaultsmallFont;
    COLORREF m_crButtonSublineTextcolor;
    COLORREF m_crButtonSublineDowntextcolor;
    COLORREF m_crButtonSublineDistextcolor;
    COLORREF m_crButtonDefaultTextcolor;
    COLORREF m_crButtonDefaultDowntextcolor;
    COLORREF m_crButtonDefaultDistextcolorv;
    COLORREF m_crButtonGraphTextcolor;
    COLORREF m_crButtonGraphDowntextcolor;
    COLORREF m_crButtonGraphDistextcolor;
    int m_nButtonDefaultFocusstyle;
    RECT m_rcButtonDefaultFocusborder;
    int m_nButtonDefaultFocuswidth;
    RECT m_rcButtonDefaultFocussize;
    int m_nButtonDefaultFocuspen;
    COLORREF m_crButtonSublineFocuscolor;
    COLORREF m_crButtonDefaultFocuscolor;
    COLORREF m_crButtonGraphFocuscolor;
    RECT m_rcEditDefaultPlacement;
    RECT m_rcEditDefaultFramemargins;
    LOGFONTA m_lfEditDefaultFont;
    COLORREF m_crEditDefaultTextcolor;
    COLORREF m_crEditDefaultBkgcolor;
    COLORREF m_crEditDefaultActivebordercolor;
    COLORREF m_crEditDefaultLevelcolor;
    COLORREF m_crEditDefaultLevelbkgcolor;
    RECT m_rcEditDefaultActiveborderindent;
    RECT m_rcEditDefaultActiveborderedge;
    int m_nEditDefaultActiveborderwidth;
    int m_nEditDefaultLeveloffset;
    int m_nEditDefaultLevelwidth;
    RECT m_rcFrameGroupboxPlacement;
    RECT m_rcFrameGraphboxPlacement;
    RECT m_rcFrameGraphboxInteriorplacement;
    RECT m_rcFrameOptionsPlacement;
    RECT m_rcFrameOptionsInteriorplacement;
    RECT m_rcFrameSublinePlacement;
    RECT m_rcFrameMainPlacement;
    RECT m_rcFrameGraphPlacement;
    RECT m_rcFrameGraphInteriorplacement;
    RECT m_rcFrameInsetPlacement;
    RECT m_rcFrameHlinePlacement;
    RECT m_rcFrameVlinePlacement;
    RECT m_rcFrameGrouboxMargins;
    RECT m_rcFrameOptionsMargins;
    RECT m_rcFrameMainMargins;
    RECT m_rcFrameGraphMargins;
    RECT m_rcFrameInsetMargins;
    LOGFONTA m_lfFrameGroupboxFont;
    COLORREF m_crFrameGroupboxTextcolor;
    COLORREF m_crFrameGroupboxactiveTextcolor;
    COLORREF m_crFrameSublineInteriorcolor;
    COLORREF m_crFrameGraphInteriorcolor;
    RECT m_rcFaderBigBkgplacement;
    RECT m_rcFaderBigDefplacement;
    RECT m_rcFaderBigThbplacement;
    RECT m_rcFaderBigDisplacement;
    RECT m_rcFaderSmallBkgplacement;
    RECT m_rcFaderSmallDefplacement;
    RECT m_rcFaderSmallThbplacement;
    RECT m_rcFaderSmallDisplacement;
    RECT m_rcFaderHsmallBkgplacement;
    RECT m_rcFaderHsmallDefplacement;
    RECT m_rcFaderHsmallThbplacement;
    RECT m_rcFaderHsmallDisplacement;
    RECT m_rcFaderHgraphBkgplacement;
    RECT m_rcFaderHgraphThbplacement;
    RECT m_rcFaderVgraphBkgplacement;
    RECT m_rcFaderVgraphThbplacement;
    RECT m_rcFaderBigMargins;
    RECT m_rcFaderSmallMargins;
    RECT m_rcFaderHsmallMargins;
    RECT m_rcFaderHgraphMargins;
    RECT m_rcFaderVgraphMargins;
    RECT m_rcFaderGraphThumbmargins;
    LOGFONTA m_lfStaticDefaultFont;
    LOGFONTA m_lfStaticDefaultsmallFont;
    COLORREF m_crStaticDefaultTextcolor;
    COLORREF m_crStaticDefaultActivetextcolor;
    COLORREF m_crStaticDefaultsmallTextcolor;
    RECT m_rcComboDefaultPlacement;
    RECT m_rcComboDefaultButtonplacement;
    RECT m_rcComboPresetPlacement;
    RECT m_rcComboPresetButtonplacement;
    LOGFONTA m_lfComboDefaultFont;
    COLORREF m_crComboDefaultTextcolor;
    COLORREF m_crComboDefaultSeltextcolor;
    COLORREF m_crComboDefaultMenucolor;
    COLORREF m_crComboDefaultMenuselcolor;
    RECT m_rcKnobDefaultPlacement;
    RECT m_rcPeakDefaultPlacement;
    int m_nPeakDefaultCount;
    int m_nPeakDefaultThickness;
    int m_nPeakDefaultDistance;
    int m_nPeakDefaultOffset;
    int m_nPeakDefaultHeadbuffer;
    int m_nPeakDefaultHighpos;
    int m_nPeakDefaultLowpos;
    int m_nPeakDefaultHighlevel;
    int m_nPeakDefaultLowlevel;
    int m_nPeakDefaultRange;
    int m_nPeakDefaultMaxthickness;
    int m_nPeakDefaultMaxgap;
    int m_nPeakDefaultMaxhighpos;
    int m_nPeakDefaultMaxlowpos;
    COLORREF m_crPeakDefaultMaxcolor;
    COLORREF m_crPeakDefaultMaxhighcolor;
    COLORREF m_crPeakDefaultMaxlowcolor;
    // The level meter's marker colours (high, low), which records of meter style 1 point at.
    tagsQNPMMaxColor m_peakMaxColors[2];
};
