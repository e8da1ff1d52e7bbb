// The texts of the sample template file and dialog files.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "QnSampleSkin.h"
#include "QnSampleSkinLayout.h"

namespace qnsample
{
using namespace layout;

// Gives left, top, right, bottom, the order used for placements and positions alike. Four numbers
// of at most 11 characters with their separators need 51 bytes including the terminator, so the
// buffer is large enough.
std::string layout::RectText(const RECT& r)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%ld, %ld, %ld, %ld", r.left, r.top, r.right, r.bottom);
    return text;
}

namespace
{
// The spaces around the equals sign matter inside this program too: SampleTemplates looks for
// lines that start with "controlClass = " in exactly this form.
std::string Line(const char* key, const std::string& value)
{
    return std::string(key) + " = " + value + "\n";
}

std::string Line(const char* key, const RECT& r)
{
    return Line(key, RectText(r));
}

// The "general" section: pictures, colour aliases and font aliases every template draws on.
std::string General()
{
    // The picture names must be those WriteSampleFiles uses. The aliases after them are what later
    // sections write in place of values, as in font = fontMain or dib0 for the dialog's
    // background, so renaming one means changing each section that uses it.
    return "; The sample skin: every control class, drawn from four state sheets.\n"
           "[general]\n"
           "dibStandard = sample_standard.bmp\n"
           "dibPressed = sample_pressed.bmp\n"
           "dibHilite = sample_hilite.bmp\n"
           "dibDisabled = sample_disabled.bmp\n"
           "dib0 = sample_dialog.bmp\n"
           "dib1 = sample_region.bmp\n"
           "colorText = 232, 236, 246\n"
           "colorActive = 255, 214, 120\n"
           "colorDimmed = 112, 118, 132\n"
           "colorPanel = 40, 46, 60\n"
           "colorField = 16, 20, 28\n"
           "colorSelection = 70, 110, 170\n"
           "fontMain.name = Arial\n"
           "fontMain.height = -12\n"
           "fontBold.name = Arial\n"
           "fontBold.height = -12\n"
           "fontBold.weight = 700\n"
           "\n";
}

// Most sections here build on PlateBase and write only what differs from it. Radio goes through
// CheckBox and so stands two steps from the base. The close, arrow and drop-down buttons have no
// base and carry their own short option lists.
std::string Buttons()
{
    std::string t;
    // The base of every push, check and radio button: a plate generated at the button's size.
    t += "[PlateBase]\n"
         "controlClass = CQN_UniButton\n"
         "options = QNB_OPT_PREGENERIC | QNB_OPT_INIT | QNB_OPT_TEXTCOLOR | QNB_OPT_MOUSEOVERSTATE | "
         "QNB_OPT_SETDISABLED | QNB_OPT_SETFONT\n"
         "flags = QNB_GENERIC_GRAPHICS\n" +
         Line("placement", kPlate) +
         "genericOffset = 5, 5, 5, 5\n"
         "genericType = QNB_GENERIC_GENERATE\n"
         "font = fontMain\n"
         "textColor = colorText\n"
         "pressedColor = colorActive\n"
         "mouseOverColor = 255, 255, 255\n"
         "hiliteColor = colorActive\n"
         "disabledColor = colorDimmed\n\n";
    // Adds nothing to the base. It gives dialogs a name for the ordinary button, so that PlateBase
    // can remain a pure base.
    t += "[PushButton]\n"
         "controlClass = CQN_UniButton\n"
         "baseTemplate = PlateBase\n\n";
    // A plate that does not light up under the mouse: the base's options less one.
    t += "[FlatButton]\n"
         "controlClass = CQN_UniButton\n"
         "baseTemplate = PlateBase\n"
         "optionsToRemove = QNB_OPT_MOUSEOVERSTATE\n\n";
    // The first genericOffset rises from the base's 5 to 24, and textOffset is new, which is why
    // its option is added. The flags are written in full, with QNB_GENERIC_GRAPHICS repeated
    // beside QNB_STATUS.
    t += "[CheckBox]\n"
         "controlClass = CQN_UniButton\n"
         "baseTemplate = PlateBase\n"
         "optionsToAdd = QNB_OPT_TEXTOFFSET\n"
         "flags = QNB_STATUS | QNB_GENERIC_GRAPHICS\n" +
         Line("placement", kCheck) +
         "genericOffset = 24, 5, 5, 5\n"
         "textOffset = 22, 0, 0, 0\n\n";
    // Repeats both flags of CheckBox and adds QNB_RADIO. The offsets are not written again; they
    // come from CheckBox.
    t += "[Radio]\n"
         "controlClass = CQN_UniButton\n"
         "baseTemplate = CheckBox\n"
         "flags = QNB_STATUS | QNB_RADIO | QNB_GENERIC_GRAPHICS\n" +
         Line("placement", kRadio) + "\n";
    // Each key group needs its option: the two icon options go with the icon's picture and offset,
    // the third with textOffset. The icon is cut from the standard sheet.
    t += "[IconButton]\n"
         "controlClass = CQN_UniButton\n"
         "baseTemplate = PlateBase\n"
         "optionsToAdd = QNB_OPT_SETICONDIB | QNB_OPT_SETICONOFFSET | QNB_OPT_TEXTOFFSET\n" +
         Line("iconPlacement", kIcon) +
         "iconStaticDib = dibStandard\n"
         "iconFlags = QNICON_FLG_DRAW_TRANSPARENT\n"
         "iconOffset = 6, 4, 0, 0\n"
         "textOffset = 14, 0, 0, 0\n\n";
    // Needed for the Arm button in ButtonsDialog, whose text is markup and not plain words.
    t += "[MarkupButton]\n"
         "controlClass = CQN_UniButton\n"
         "baseTemplate = PlateBase\n"
         "extendedFlags = QNB_XFLG_MARKUPTEXTFORMAT\n\n";
    // The dialog's close button, and the scroll bars' arrow buttons.
    t += "[CloseButton]\n"
         "controlClass = CQN_UniButton\n"
         "options = QNB_OPT_INIT | QNB_OPT_MOUSEOVERSTATE\n" +
         Line("placement", kClose) + "\n";
    // The names in this table are the ones the scroll bar templates give for buttonLess and
    // buttonMore, so they have to be changed together.
    const struct
    {
        const char* name;
        RECT placement;
    } arrows[] = {
        {"ArrowUp", kArrowUp}, {"ArrowDown", kArrowDown}, {"ArrowLeft", kArrowLeft}, {"ArrowRight", kArrowRight}};
    // The four sections differ only in name and placement. The controlClass line is spelled out by
    // hand and must keep the spacing that SampleTemplates searches for.
    for (const auto& arrow : arrows)
        t += std::string("[") + arrow.name +
             "]\ncontrolClass = CQN_UniButton\noptions = QNB_OPT_INIT\nflags = QNB_BITMAP_SIZE\n" +
             Line("placement", arrow.placement) + "\n";
    // The date-time picker's drop-down button.
    t += "[DropButton]\n"
         "controlClass = CQN_UniButton\n"
         "options = QNB_OPT_INIT\n" +
         Line("placement", kComboButton) + "\n";
    return t;
}

std::string Labels()
{
    std::string t;
    // The colours and the font are aliases from the general section. Each key that sets a
    // disabled, active or background colour has its own option in the list above it.
    t += "[Label]\n"
         "controlClass = CQN_Static\n"
         "options = QNS_OPT_INIT | QNS_OPT_BKGCOLOR | QNS_OPT_SETFONT | QNS_OPT_DISABLEDCOLOR | QNS_OPT_ACTIVECOLOR\n"
         "flags = QNS_USER_BACKGRND\n"
         "font = fontMain\n"
         "textColor = colorText\n"
         "backgroundColor = colorPanel\n"
         "disabledColor = colorDimmed\n"
         "activeColor = colorActive\n\n";
    // Takes over the label's options, flags and remaining colours; only the font and the text
    // colour differ.
    t += "[Heading]\n"
         "controlClass = CQN_Static\n"
         "baseTemplate = Label\n"
         "font = fontBold\n"
         "textColor = colorActive\n\n";
    return t;
}

std::string Panels()
{
    // The second genericOffset and captionHeight are both 14, so the top margin of the frame's
    // picture and the caption have the same height.
    return "[Panel]\n"
           "controlClass = CQN_ColorFrame\n"
           "options = QNCOLF_OPT_INIT | QNCOLF_OPT_BKGCOLOR | QNCOLF_OPT_PREGENERIC | QNCOLF_OPT_SETFONT | "
           "QNCOLF_OPT_CAPTIONHEIGHT\n"
           "flags = QNCOLF_FLG_EXTENDEDDESIGN | QNCOLF_FLG_GENERICDRAWING\n" +
           Line("placement", kPanel) +
           "genericOffset = 8, 14, 8, 8\n"
           "backgroundColor = colorPanel\n"
           "font = fontBold\n"
           "captionColor = colorText\n"
           "captionHeight = 14\n\n";
}

// Colours and font are written as plain values here, although several equal an alias: TextColor
// has the numbers of colorText and SelBkgColor those of colorSelection. A change to an alias in
// General therefore does not reach the menus and has to be repeated here.
std::string Menus()
{
    // The owner-drawn menus: context menus and the combo boxes' drop-downs.
    return "[Menu]\n"
           "controlClass = CQN_Menu\n"
           "options = QNM_OPT_TEXTHEIGHT | QNM_OPT_TEXTCOLOR | QNM_OPT_TEXTCOLORDISABLED | QNM_OPT_ITEMMARGINS | "
           "QNM_OPT_HEADLINEITEM\n"
           "flags = QNM_FLG_OWNERDRAW | QNM_FLG_CUSTOMBKGND\n"
           "TextHeight = 15\n"
           "SelTextHeight = 15\n"
           "ItemMargins = 8, 2, 12, 2\n"
           "TextColor = 232, 236, 246\n"
           "SelTextColor = 255, 255, 255\n"
           "BkgColor = 36, 40, 52\n"
           "SelBkgColor = 70, 110, 170\n"
           "HeadColor = 24, 28, 38\n"
           "HeadTextColor = 255, 214, 120\n"
           "HeadULColor = 255, 214, 120\n"
           "TextColorDisabled = 112, 118, 132\n"
           "font.name = Arial\n"
           "font.height = -12\n\n";
}

std::string Inputs()
{
    std::string t;
    // The base of both edit templates. The field's picture comes with borders of 3 on all sides
    // and a stretched center, so one small picture can serve fields of different sizes. The border
    // key sets the same 3 pixels for the text.
    t += "[Field]\n"
         "controlClass = CQN_Edit\n"
         "options = QNE_OPT_INITFLAGS | QNE_OPT_CUSTOMCOLORS | QNE_OPT_FONTINDIRECT | QNE_OPT_BORDERINDENT | "
         "QNE_OPT_BACKGROUND\n"
         "flags = QNE_STANDARD_EDIT\n"
         "border = 3, 3, 3, 3\n" +
         Line("background.source", kField) +
         "background.borders = 3, 3, 3, 3\n"
         "background.center = QNDIB_IMG_STRETCH\n"
         "textColor = colorText\n"
         "backgroundColor = colorField\n"
         "dialogColor = colorPanel\n"
         "font = fontMain\n\n";
    // Numbers: the field's value drawn with its unit and names.
    t += "[NumberField]\n"
         "controlClass = CQN_Edit\n"
         "baseTemplate = Field\n"
         "flags = QNE_FLOAT_EDIT | QNE_NOTIFY_ENTER\n\n";
    // The drop-down's look comes from the Menu section, which menuTemplate names. Face and button
    // have separate placements for the normal look, while the disabled and the mouse-over look
    // both use the placement of the whole combo box.
    t += "[Combo]\n"
         "controlClass = CQN_ComboBox\n"
         "options = QNCB_OPT_INIT | QNCB_OPT_MENUCOLOR | QNCB_OPT_TEXTCOLOR | QNCB_OPT_DISTEXTCOLOR | "
         "QNCB_OPT_CHANGEFONT | QNCB_OPT_SETDISABLED | QNCB_OPT_MOUSEOVERSTATE | QNCB_OPT_MENUPROPS\n"
         "menuTemplate = Menu\n"
         "comboBoxFlags = QNCB_STYLE_OTHER\n"
         "buttonFlags = QNCB_DEFAULT_BUTTONFLAGS\n"
         "buttonXFlags = QNCB_DEFAULT_BUTTONXFLAGS\n" +
         Line("comboDIB.placement", kComboFace) + Line("buttonDIB.placement", kComboButton) +
         Line("comboDisabledDIB.placement", kComboWhole) + Line("comboMouseOverDIB.placement", kComboWhole) +
         "backgroundColor = colorPanel\n"
         "backgroundSelectedColor = colorSelection\n"
         "textColor = colorText\n"
         "selectedTextColor = 255, 255, 255\n"
         "disabledTextColor = colorDimmed\n"
         "font = fontMain\n\n";
    // The two halves have placements of their own but the same borders of 3.
    t += "[Spin]\n"
         "controlClass = CQN_SpinButtonCtrl\n"
         "options = QNSP_OPT_INIT | QNSP_OPT_SETDIBS\n"
         "flags = QNSP_FLAG_OWNERDRAWN\n" +
         Line("placementUp", kSpinUp) + Line("placementDown", kSpinDown) +
         "bordersUp = 3, 3, 3, 3\n"
         "bordersDown = 3, 3, 3, 3\n\n";
    // The drop-down button is a template of its own, DropButton in Buttons, which reuses the combo
    // box's button picture. The background borders and the nonclientedge are both 3 on each side.
    t += "[Date]\n"
         "controlClass = CQN_DateTimeCtrl\n"
         "options = QNDTC_OPTION_INIT | QNDTC_OPTION_SETFONT | QNDTC_OPTION_BACKGROUND | QNDTC_OPTION_NONCLIENTEDGE\n"
         "flags = QNDTC_FLAG_CUSTOMDROPDOWN\n"
         "font = fontMain\n" +
         Line("background.source", kDateField) +
         "background.borders = 3, 3, 3, 3\n"
         "background.center = QNDIB_IMG_STRETCH\n"
         "nonclientedge = 3, 3, 3, 3\n"
         "dropdown.template = DropButton\n\n";
    return t;
}

std::string Values()
{
    std::string t;
    // The default and disabled thumbs have the same placement as the normal one, so the template
    // gives them no separate position on the sheet. The upright fader below follows the same
    // pattern with its own pictures.
    t += "[FaderH]\n"
         "controlClass = CQN_Fader\n"
         "options = QNF_OPT_INIT | QNF_OPT_BKGDIB | QNF_OPT_THUMBDIB | QNF_OPT_THUMBDEF | QNF_OPT_THUMBDIS\n"
         "flags = QNF_HORIZONTAL\n" +
         Line("backgroundDIB.placement", kFaderTrackH) + Line("thumbDIB.placement", kFaderThumbH) +
         Line("thumbDIBDefault.placement", kFaderThumbH) + Line("thumbDIBDisabled.placement", kFaderThumbH) + "\n";
    // Upright: no flags at all.
    t += "[FaderV]\n"
         "controlClass = CQN_Fader\n"
         "options = QNF_OPT_INIT | QNF_OPT_BKGDIB | QNF_OPT_THUMBDIB | QNF_OPT_THUMBDEF | QNF_OPT_THUMBDIS\n" +
         Line("backgroundDIB.placement", kFaderTrackV) + Line("thumbDIB.placement", kFaderThumbV) +
         Line("thumbDIBDefault.placement", kFaderThumbV) + Line("thumbDIBDisabled.placement", kFaderThumbV) + "\n";
    // The disabled look is switched on by an option alone; the section gives only one placement
    // for the knob.
    t += "[Knob]\n"
         "controlClass = CQN_Knob\n"
         "options = QNK_OPT_INIT | QNK_OPT_KNOBCOLOR | QNK_OPT_NEEDLEREDUCTION | QNK_OPT_DIBDISABLED\n"
         "flags = QNK_FLG_NONE\n" +
         Line("placement", kKnob) +
         "colorPen = colorActive\n"
         "colorDefault = colorText\n"
         "needleReduction = 8\n\n";
    // Also the base of the horizontal meter, which takes over its options, maxColor and
    // maxThickness.
    t += "[MeterV]\n"
         "controlClass = CQN_PeakMeterCtrl\n"
         "options = QNPM_OPT_INIT | QNPM_OPT_MAXCOLOR\n"
         "flags = QNP_DRAWPEAKMAX\n" +
         Line("placement", kMeterV) +
         "maxColor = 255, 255, 255\n"
         "maxThickness = 2\n\n";
    // The flags are written in full, so QNP_DRAWPEAKMAX is repeated beside QNP_HORIZONTAL; a flag
    // added to MeterV has to be added here as well.
    t += "[MeterH]\n"
         "controlClass = CQN_PeakMeterCtrl\n"
         "baseTemplate = MeterV\n"
         "flags = QNP_HORIZONTAL | QNP_DRAWPEAKMAX\n" +
         Line("placement", kMeterH) + "\n";
    // The scroll bars: gadget faders between two arrow buttons.
    t += "[ScrollFaderV]\n"
         "controlClass = CQN_Fader\n"
         "options = QNF_OPT_INIT | QNF_OPT_BKGDIB | QNF_OPT_THUMBDIB\n"
         "flags = QNF_GADGETFADER\n" +
         Line("backgroundDIB.placement", kScrollTrackV) + Line("thumbDIB.placement", kScrollThumbV) + "\n";
    // Changes the direction and both pictures; the options come from the vertical fader.
    t += "[ScrollFaderH]\n"
         "controlClass = CQN_Fader\n"
         "baseTemplate = ScrollFaderV\n"
         "flags = QNF_GADGETFADER | QNF_HORIZONTAL\n" +
         Line("backgroundDIB.placement", kScrollTrackH) + Line("thumbDIB.placement", kScrollThumbH) + "\n";
    // A bar put together from three other templates: two arrow buttons and a fader. The arrows are
    // 14 by 14, which fits the 14-pixel thickness the sample dialogs give their scroll bars. List
    // and Notes name this template for their own bars, so a change here shows there as well.
    t += "[ScrollBarV]\n"
         "controlClass = CQN_ScrollBar\n"
         "options = QNSB_OPT_INIT | QNSB_OPT_CREATEQNCONTROLS | QNSB_OPT_BUTTONLESS | QNSB_OPT_BUTTONMORE | "
         "QNSB_OPT_FADERSCROLL\n"
         "flags = QNSB_FLAG_USEQNCONTROLS | QNSB_FLAG_VERTICAL\n"
         "buttonLess.template = ArrowUp\n"
         "buttonLess.offset = 0, 0, 14, 14\n"
         "buttonLess.style = WS_CHILD | WS_VISIBLE\n"
         "buttonMore.template = ArrowDown\n"
         "buttonMore.offset = 0, 0, 14, 14\n"
         "buttonMore.style = WS_CHILD | WS_VISIBLE\n"
         "faderScroll.template = ScrollFaderV\n"
         "faderScroll.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY\n\n";
    // Only the direction and the three part templates are replaced. The 14-pixel offsets and the
    // window styles of the parts are those of ScrollBarV.
    t += "[ScrollBarH]\n"
         "controlClass = CQN_ScrollBar\n"
         "baseTemplate = ScrollBarV\n"
         "flags = QNSB_FLAG_USEQNCONTROLS | QNSB_FLAG_HORIZONTAL\n"
         "buttonLess.template = ArrowLeft\n"
         "buttonMore.template = ArrowRight\n"
         "faderScroll.template = ScrollFaderH\n\n";
    // Holds no colours of its own, only the placement of the palette picture.
    t += "[Palette]\n"
         "controlClass = CQN_FarbTafelCtrl\n"
         "options = QNFTC_OPTION_INIT\n"
         "flags = QNFTC_FLAG_BITMAPSIZE\n" +
         Line("placement", kPalette) + "\n";
    // Only the reticle comes from a picture. The background and line colours are aliases, and the
    // background equals the panel colour so that the wheel's surroundings blend into a dialog.
    t += "[Wheel]\n"
         "controlClass = CQN_ColorWheel\n"
         "options = QNCW_OPT_INIT | QNCW_OPT_RETICLE_GRAPHICS | QNCW_OPT_BACKGROUND_COLOR | QNCW_OPT_LINE_COLOR\n"
         "flags = QNCW_FLG_ANTIALIASED_BACKGROUND | QNCW_FLG_MARK_FUNDAMENTAL_COLORS\n" +
         Line("reticle.placement", kReticle) +
         "backgroundColor = colorPanel\n"
         "lineColor = colorText\n\n";
    return t;
}

std::string Lists()
{
    std::string t;
    // The scroll bar is a template too: the option and the flag turn it on, and
    // vScrollBar.template says which one to use.
    t += "[List]\n"
         "controlClass = CQN_ListBox\n"
         "options = QNL_OPT_INIT | QNL_OPT_SETCOLOR | QNL_OPT_SETFONT | QNL_OPT_SETITEMHEIGHT | QNL_OPT_QNSCROLLBARS\n"
         "flags = QNL_FLG_QN_VSCROLLBAR\n"
         "font = fontMain\n"
         "itemHeight = 18\n"
         "textColor = colorText\n"
         "selectedTextColor = 255, 255, 255\n"
         "backgroundColor = colorField\n"
         "backgroundSelectedColor = colorSelection\n"
         "vScrollBar.template = ScrollBarV\n\n";
    // The background is written as numbers equal to colorField, so a new field colour in General
    // has to be copied here by hand.
    t += "[Notes]\n"
         "controlClass = CQN_RichEditCtrlEx\n"
         "options = QNRE_OPT_INIT | QNRE_OPT_BACKGROUNDCOLOR | QNRE_OPT_QNSCROLLBARV\n"
         "flags = QNRE_FLAG_USEQNSCROLLBARS\n"
         "colorBackground = 16, 20, 28\n"
         "scrollBarV.template = ScrollBarV\n\n";
    // The tree-list view: colours (those with a fourth number are blended with that alpha), the frame,
    // expander buttons and the header face.
    t += "[TrackView]\n"
         "controlClass = CQN_QNTLCView\n"
         "textColor = 232, 236, 246\n"
         "backgroundColor = 24, 28, 38\n"
         "selectedTextColor = 255, 255, 255\n"
         "selectedBkgColor = 70, 110, 170, 255\n"
         "alternativeBkgColor = 30, 34, 46, 255\n"
         "lineColor = 90, 100, 120\n"
         "columnSeparatorColor = 60, 68, 86, 255\n" +
         Line("placementParentClosed", kExpanderClosed) + Line("placementParentOpened", kExpanderOpened) +
         Line("placement", kField) + "borders = 3, 3, 3, 3\n" + Line("headerPlacement", kHeader) +
         "headerBorders = 4, 4, 4, 4\n"
         "headerStates = 1\n"
         "headerMouseOverState = 0\n"
         "headerPressedState = 0\n"
         "headerTextColor = 232, 236, 246\n"
         "itemHeight = 18\n"
         "childIndent = 16\n"
         "font.name = Arial\n"
         "font.height = -12\n\n";
    return t;
}

std::string Dialog()
{
    // Writes two sections. The first is the skinned dialog: background and region use the same
    // borders and stretch on every side, so the outline keeps matching the picture when the dialog
    // changes size. The font named by caption.path is the one WriteSampleFiles creates, and the
    // close button's template follows later in the file. The second section is the plain popup
    // that kDialogTemplate does not cover.
    return std::string("[") + kDialogTemplate +
           "]\n"
           "controlClass = CQN_BeautyDialog\n"
           "options = QNBDLG_OPT_INIT | QNBDLG_OPT_PREINITGENERIC | QNBDLG_OPT_BACKGROUNDDIB | QNBDLG_OPT_REGIONDIB | "
           "QNBDLG_OPT_CAPTIONFONT | QNBDLG_OPT_CAPTIONBARHEIGHT\n"
           "flags = QNBDLG_FLG_NO_DLGFRAME | QNBDLG_FLG_GENERICDRAWING | QNBDLG_FLG_CACHE_BACKGROUND | "
           "QNBDLG_FLG_CLOSE_BUTTON\n"
           "backgroundColor = colorPanel\n"
           "backgroundDialogDib = dib0\n"
           "regionDialogDib = dib1\n" +
           Line("backgroundplacement", RECT{0, 0, kDialogWidth, kDialogHeight}) +
           Line("background.borders", kDialogBorders) +
           "background.center = QNDIB_IMG_STRETCH\n"
           "background.left = QNDIB_IMG_STRETCH\n"
           "background.top = QNDIB_IMG_STRETCH\n"
           "background.right = QNDIB_IMG_STRETCH\n"
           "background.bottom = QNDIB_IMG_STRETCH\n" +
           Line("regionDIB.borders", kDialogBorders) +
           "regionDIB.center = QNDIB_IMG_STRETCH\n"
           "regionDIB.left = QNDIB_IMG_STRETCH\n"
           "regionDIB.top = QNDIB_IMG_STRETCH\n"
           "regionDIB.right = QNDIB_IMG_STRETCH\n"
           "regionDIB.bottom = QNDIB_IMG_STRETCH\n"
           "caption.path = sample_caption\n"
           "caption.flags = QNBDLG_CFM_USEDIALOGTEXT\n"
           "caption.fontcolor = 255, 240, 170\n"
           "caption.inactivecolor = 150, 160, 180\n"
           "caption.background = 56, 80, 126\n"
           "caption.height = 16\n"
           "caption.position = 14, 5, 0, 0\n"
           "captionbar = " +
           std::to_string(kCaptionBar) +
           "\n"
           "closeButtonTemplate = CloseButton\n\n"
           // A plain panel for popups: no caption, no shape.
           "[PopupDialog]\n"
           "controlClass = CQN_BeautyDialog\n"
           "options = QNBDLG_OPT_INIT\n"
           "flags = QNBDLG_FLG_CUSTOMBKGND\n"
           "backgroundColor = 36, 40, 52\n\n";
}

// One control section of a dialog file.
struct SControl
{
    // The text fields are borrowed pointers, so the strings behind them must live until DialogFile
    // has returned. Literals do; SampleGridDialogText has to keep its generated names alive for
    // this.
    const char* name;
    const char* type;
    const char* templateName;
    // Left, top, right and bottom within the dialog, not a position and a size.
    RECT position;
    // Null leaves the text line out of the section altogether, while an empty string would write a
    // line without a value.
    const char* text = nullptr;
    const char* style = "WS_CHILD | WS_VISIBLE";
};

// Writes the dialog's own section first and then one section per control in the order of the list.
// The title serves as both name and text. Values are written as they are, so a title or text must
// not contain a newline, which would split the line.
std::string DialogFile(const char* title, const RECT& size, const std::vector<SControl>& controls,
                       const char* dialogTemplate = kDialogTemplate)
{
    std::string t = "[dialog]\n";
    t += Line("name", title);
    t += Line("text", title);
    t += Line("template", dialogTemplate);
    // Every dialog points to the one template file, so each template name used by a control must
    // be a section there.
    t += Line("controlTemplateFile", kTemplateFile);
    t += Line("position", size);
    t += "\n";
    for (const SControl& c : controls)
    {
        t += std::string("[") + c.name + "]\n";
        t += Line("type", c.type);
        t += Line("template", c.templateName);
        t += "create = create\n";
        t += Line("style", c.style);
        t += Line("position", c.position);
        if (c.text)
            t += Line("text", c.text);
        t += "\n";
    }
    return t;
}

constexpr char kButton[] = "CQN_UniButton";
constexpr char kStatic[] = "CQN_Static";

std::string ButtonsDialog()
{
    // Shows the button and label templates in their states. Off, Locked and Dim are disabled by
    // their style, but Hover, Press and Lit are written like normal controls, so the host has to
    // put them into the state their text names. WS_GROUP on Low starts the radio group, with Mid
    // and High following it. The markup of Arm is two literals joined into a single line, as the
    // format needs.
    return DialogFile(
        "Buttons and labels", RECT{0, 0, 430, 250},
        {
            {"Play", kButton, "PushButton", {16, 40, 106, 66}, "Normal"},
            {"Hover", kButton, "PushButton", {116, 40, 206, 66}, "Mouse over"},
            {"Press", kButton, "PushButton", {216, 40, 306, 66}, "Pressed"},
            {"Off", kButton, "PushButton", {316, 40, 406, 66}, "Disabled", "WS_CHILD | WS_VISIBLE | WS_DISABLED"},
            {"Loop", kButton, "CheckBox", {16, 76, 126, 100}, "Loop"},
            {"Metronome", kButton, "CheckBox", {136, 76, 266, 100}, "Metronome"},
            {"Locked", kButton, "CheckBox", {276, 76, 406, 100}, "Locked", "WS_CHILD | WS_VISIBLE | WS_DISABLED"},
            {"Low", kButton, "Radio", {16, 110, 116, 134}, "Low", "WS_CHILD | WS_VISIBLE | WS_GROUP"},
            {"Mid", kButton, "Radio", {126, 110, 226, 134}, "Mid"},
            {"High", kButton, "Radio", {236, 110, 336, 134}, "High"},
            {"Start", kButton, "IconButton", {16, 144, 126, 170}, "Start"},
            {"Arm",
             kButton,
             "MarkupButton",
             {136, 144, 276, 170},
             "<textblock foreground=\"#E8ECF6\" textalignment=\"center\">"
             "<bold>Rec</bold> <italic>arm</italic></textblock>"},
            {"Flat", kButton, "FlatButton", {286, 144, 406, 170}, "Flat"},
            {"Title", kStatic, "Heading", {16, 182, 136, 200}, "Heading"},
            {"Name", kStatic, "Label", {146, 182, 236, 200}, "Normal"},
            {"Lit", kStatic, "Label", {246, 182, 326, 200}, "Active"},
            {"Dim", kStatic, "Label", {336, 182, 416, 200}, "Disabled", "WS_CHILD | WS_VISIBLE | WS_DISABLED"},
            {"Hint", kStatic, "Label", {16, 210, 416, 228}, "Rest the mouse on a control for its tip"},
        });
}

std::string ValuesDialog()
{
    // Controls without a text pass nullptr when a style follows, since the fields are filled in
    // order. Send, Level3 and Mix are the disabled examples of their kinds. The file carries no
    // values: faders, knobs and meters have only a place, and positions and levels are up to the
    // host.
    return DialogFile(
        "Values", RECT{0, 0, 500, 300},
        {
            {"Gain", "CQN_Fader", "FaderH", {16, 40, 176, 60}},
            {"Pan", "CQN_Fader", "FaderH", {16, 68, 176, 88}},
            {"Send", "CQN_Fader", "FaderH", {16, 96, 176, 116}, nullptr, "WS_CHILD | WS_VISIBLE | WS_DISABLED"},
            {"Level1", "CQN_Fader", "FaderV", {190, 40, 210, 160}},
            {"Level2", "CQN_Fader", "FaderV", {216, 40, 236, 160}},
            {"Level3", "CQN_Fader", "FaderV", {242, 40, 262, 160}, nullptr, "WS_CHILD | WS_VISIBLE | WS_DISABLED"},
            {"MeterL", "CQN_PeakMeterCtrl", "MeterV", {276, 40, 288, 160}},
            {"MeterR", "CQN_PeakMeterCtrl", "MeterV", {292, 40, 304, 160}},
            {"MeterM", "CQN_PeakMeterCtrl", "MeterH", {16, 128, 136, 138}},
            {"Drive", "CQN_Knob", "Knob", {16, 150, 64, 198}},
            {"Tone", "CQN_Knob", "Knob", {72, 150, 120, 198}},
            {"Mix", "CQN_Knob", "Knob", {128, 150, 176, 198}, nullptr, "WS_CHILD | WS_VISIBLE | WS_DISABLED"},
            {"ScrollV",
             "CQN_ScrollBar",
             "ScrollBarV",
             {318, 40, 332, 160},
             nullptr,
             "WS_CHILD | WS_VISIBLE | SBS_VERT"},
            {"ScrollH",
             "CQN_ScrollBar",
             "ScrollBarH",
             {16, 206, 176, 220},
             nullptr,
             "WS_CHILD | WS_VISIBLE | SBS_HORZ"},
            {"Hue", "CQN_ColorWheel", "Wheel", {346, 40, 486, 180}, nullptr, "WS_CHILD | WS_VISIBLE | SS_NOTIFY"},
            {"Swatches",
             "CQN_FarbTafelCtrl",
             "Palette",
             {190, 190, 350, 222},
             nullptr,
             "WS_CHILD | WS_VISIBLE | SS_NOTIFY"},
        });
}

std::string InputsDialog()
{
    // The frame comes first and encloses the number fields, the comment and the spin button. A
    // combo box's height includes its opened list, so Wave and Shape seem to overlap at 160 high
    // while the closed boxes do not. LBS_NOINTEGRALHEIGHT keeps the track list at its full 140
    // pixels, which is not a multiple of the 18-pixel items.
    return DialogFile(
        "Inputs", RECT{0, 0, 500, 320},
        {
            {"Frame", "CQN_ColorFrame", "Panel", {10, 34, 250, 150}, "Channel"},
            {"Freq", "CQN_Edit", "NumberField", {20, 56, 120, 76}, "440"},
            {"Delay", "CQN_Edit", "NumberField", {130, 56, 230, 76}, "12"},
            {"Comment", "CQN_Edit", "Field", {20, 84, 230, 104}, "Lead vocal"},
            {"Steps", "CQN_SpinButtonCtrl", "Spin", {120, 112, 136, 134}, nullptr, "WS_CHILD | WS_VISIBLE"},
            {"Wave", "CQN_ComboBox", "Combo", {260, 40, 400, 200}, nullptr, "WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST"},
            {"Shape",
             "CQN_ComboBox",
             "Combo",
             {260, 72, 400, 232},
             nullptr,
             "WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST"},
            {"When", "CQN_DateTimeCtrl", "Date", {260, 106, 480, 132}},
            {"Tracks",
             "CQN_ListBox",
             "List",
             {10, 160, 180, 300},
             nullptr,
             "WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT"},
            {"Notes",
             "CQN_RichEditCtrlEx",
             "Notes",
             {190, 160, 490, 300},
             nullptr,
             "WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL"},
        });
}

// One control of every class the dialog files can create, small enough for a loop of many
// open and close cycles. No two controls overlap, the list box's bar (beside the list) included, and
// three places stay free for a designer's moves: right of the combo box, right of the knob and the
// number field's row once its neighbours move.
std::string FamiliesDialog()
{
    // The gap between the list box, ending at 112, and the notes, starting at 134, is for the
    // list's 14-pixel scroll bar, which reaches 126. The combo box's rectangle runs down to 200
    // across the fader and the knob, but that is the height of its opened list and not of the
    // closed box.
    return DialogFile(
        "Families", RECT{0, 0, 420, 290},
        {
            {"Button", kButton, "PushButton", {12, 36, 92, 60}, "Button"},
            {"Check", kButton, "CheckBox", {100, 36, 200, 60}, "Check"},
            {"Text", kStatic, "Label", {210, 38, 320, 56}, "Label"},
            {"Frame", "CQN_ColorFrame", "Panel", {330, 36, 410, 100}, "Panel"},
            {"Value", "CQN_Edit", "NumberField", {12, 66, 92, 86}, "5"},
            {"Choice",
             "CQN_ComboBox",
             "Combo",
             {100, 66, 240, 200},
             nullptr,
             "WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST"},
            {"Gain", "CQN_Fader", "FaderH", {12, 110, 172, 130}},
            {"Drive", "CQN_Knob", "Knob", {180, 96, 228, 144}},
            {"Meter", "CQN_PeakMeterCtrl", "MeterV", {264, 104, 276, 224}},
            {"Scroll",
             "CQN_ScrollBar",
             "ScrollBarV",
             {284, 104, 298, 224},
             nullptr,
             "WS_CHILD | WS_VISIBLE | SBS_VERT"},
            {"Count", "CQN_SpinButtonCtrl", "Spin", {12, 152, 28, 174}},
            {"When", "CQN_DateTimeCtrl", "Date", {36, 152, 172, 176}},
            {"Items",
             "CQN_ListBox",
             "List",
             {12, 184, 112, 276},
             nullptr,
             "WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT"},
            {"Notes",
             "CQN_RichEditCtrlEx",
             "Notes",
             {134, 184, 236, 276},
             nullptr,
             "WS_CHILD | WS_VISIBLE | ES_MULTILINE"},
            {"Hue", "CQN_ColorWheel", "Wheel", {306, 108, 410, 212}, nullptr, "WS_CHILD | WS_VISIBLE | SS_NOTIFY"},
            {"Swatches",
             "CQN_FarbTafelCtrl",
             "Palette",
             {250, 244, 410, 276},
             nullptr,
             "WS_CHILD | WS_VISIBLE | SS_NOTIFY"},
        });
}
// The frame of the tree-list list boxes, which hosts make in code (dialog files do not make them).
std::string ListsDialog()
{
    // Only the summary line is in the file, and everything above row 306 is left for the lists.
    // Its text is fixed, so it is right only for a host that fills in nine tracks and three
    // folders.
    return DialogFile("Tracks", RECT{0, 0, 450, 334},
                      {
                          {"Summary", kStatic, "Label", {12, 306, 438, 324}, "9 tracks in 3 folders"},
                      });
}

// A drop-down's nested dialog: a channel's switches on a plain panel.
std::string PopupDialog()
{
    // The rows start 28 pixels apart at 34, 62, 90 and 118 and are 24 high. The last argument
    // replaces the default template with the plain popup section, so the panel has no caption and
    // its heading is an ordinary control.
    return DialogFile("Channel", RECT{0, 0, 170, 148},
                      {
                          {"Title", kStatic, "Heading", {6, 6, 164, 26}, "Channel 3"},
                          {"Mute", kButton, "CheckBox", {6, 34, 164, 58}, "Mute"},
                          {"Solo", kButton, "CheckBox", {6, 62, 164, 86}, "Solo"},
                          {"Phase", kButton, "CheckBox", {6, 90, 164, 114}, "Invert phase"},
                          {"Reset", kButton, "PushButton", {86, 118, 164, 142}, "Reset"},
                      },
                      "PopupDialog");
}
} // namespace

const std::vector<SSampleTemplate>& SampleTemplates()
{
    // Built once, on the first call, and shared by all later ones. The result holds bare pointers
    // into the static vectors below, so those must exist as long as the list does.
    static const std::vector<SSampleTemplate> templates = [] {
        std::vector<SSampleTemplate> list;
        // Read back from the text, so that the list can never miss a section the file has.
        static const std::string text = SampleTemplateText();
        // Static because the returned list points into these strings; as locals they would be gone
        // once the list is built.
        static std::vector<std::string> names, classes;
        std::string section;
        size_t at = 0;
        while (at < text.size())
        {
            const size_t end = text.find('\n', at);
            const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
            // Moves past the newline, or to the end when the last line has none, so the loop
            // always ends.
            at = end == std::string::npos ? text.size() : end + 1;
            // For "[PlateBase]" the closing bracket is at 10, and nine characters from position 1
            // give the name. The section is only remembered here, not yet added.
            if (line.size() > 2 && line.front() == '[')
                section = line.substr(1, line.find(']') - 1);
            else if (line.rfind("controlClass = ", 0) == 0)
            {
                // A section enters the list when its class line is reached. The general section
                // has no such line and is therefore left out.
                names.push_back(section);
                // 15 is the length of "controlClass = ", so the rest of the line is the class
                // name.
                classes.push_back(line.substr(15));
            }
        }
        // The pointers are taken only after both vectors are complete. Taken in the loop above,
        // they could be left dangling when a vector grows and moves its strings.
        for (size_t i = 0; i < names.size(); ++i)
            list.push_back({names[i].c_str(), classes[i].c_str()});
        return list;
    }();
    return templates;
}

const std::vector<SSampleDialog>& SampleDialogs()
{
    // The file names are the keys SampleDialogText compares against, and the titles repeat those
    // in the dialog functions. A new dialog needs an entry here and a branch there.
    static const std::vector<SSampleDialog> dialogs = {
        {"sample_buttons.ini", "Buttons and labels"}, {"sample_values.ini", "Values"}, {"sample_inputs.ini", "Inputs"},
        {"sample_families.ini", "Families"},          {"sample_popup.ini", "Channel"}, {"sample_lists.ini", "Tracks"},
    };
    return dialogs;
}

std::string SampleTemplateText()
{
    // The general section leads, and every baseTemplate names a section further up. Other
    // references can point forward: the dialog names CloseButton, which only comes with the
    // buttons. The order here is also the order of SampleTemplates.
    return General() + Dialog() + Buttons() + Labels() + Panels() + Menus() + Inputs() + Values() + Lists();
}

std::string SampleDialogText(const char* file)
{
    // Checked first because strcmp must not be given a null pointer. Null and an unknown name both
    // give an empty text, so a caller cannot tell the two apart.
    if (!file)
        return std::string();
    if (std::strcmp(file, "sample_buttons.ini") == 0)
        return ButtonsDialog();
    if (std::strcmp(file, "sample_values.ini") == 0)
        return ValuesDialog();
    if (std::strcmp(file, "sample_inputs.ini") == 0)
        return InputsDialog();
    if (std::strcmp(file, "sample_families.ini") == 0)
        return FamiliesDialog();
    if (std::strcmp(file, "sample_popup.ini") == 0)
        return PopupDialog();
    if (std::strcmp(file, "sample_lists.ini") == 0)
        return ListsDialog();
    return std::string();
}

// The keys are written without spaces around the equals sign, so Line is not used here. The
// colours are plain numbers; the body's 40, 46, 60 and 232, 236, 246 repeat colorPanel and
// colorText and have to follow them by hand.
std::string SampleToolTipText()
{
    // A tip with a header line, a body and a footer line, in the sample skin's colours.
    return std::string("[") + kToolTipStyle +
           "]\n"
           "TT_BORDERCOLOR=120, 150, 200\nTT_BORDERSIZE=1\nTT_SPACING=3,3,3,3\n"
           "TT_HR_NUMOFLINES=1\nTT_HR_BGCOLOR=70, 96, 146\nTT_HR_BORDERCOLOR=120, 150, 200\nTT_HR_BORDERSIZE=1\n"
           "TT_HR_ALIGNMENT=0\nTT_HR_FGCOLOR=255, 240, 170\nTT_BR_BGCOLOR=40, 46, 60\nTT_BR_FGCOLOR=232, 236, 246\n"
           "TT_BR_ALIGNMENT=0\n"
           "TT_FR_NUMOFLINES=1\nTT_FR_BGCOLOR=24, 28, 38\nTT_FR_FGCOLOR=150, 160, 180\nTT_FR_ALIGNMENT=2\n"
           "TT_FR_BORDERCOLOR=120, 150, 200\nTT_FR_BORDERSIZE=1\n";
}

std::string SampleGridDialogText(int controls)
{
    // Cells of 80 x 30 in rows of twenty; each kind keeps to its cell.
    const struct
    {
        const char* type;
        const char* templateName;
        // At most 76 by 28, so that neighbours in the 80 by 30 grid keep a gap. The combo box's
        // 120 is the exception, because it counts the opened list.
        int width, height;
        const char* text;
        const char* style;
    } kinds[] = {
        {kButton, "PushButton", 76, 24, "Button", "WS_CHILD | WS_VISIBLE"},
        {kStatic, "Label", 76, 18, "Label", "WS_CHILD | WS_VISIBLE"},
        {"CQN_Edit", "NumberField", 76, 20, "0", "WS_CHILD | WS_VISIBLE"},
        {"CQN_Fader", "FaderH", 76, 20, nullptr, "WS_CHILD | WS_VISIBLE"},
        {"CQN_Knob", "Knob", 28, 28, nullptr, "WS_CHILD | WS_VISIBLE"},
        {"CQN_PeakMeterCtrl", "MeterH", 76, 10, nullptr, "WS_CHILD | WS_VISIBLE"},
        {kButton, "CheckBox", 76, 24, "Check", "WS_CHILD | WS_VISIBLE"},
        {"CQN_ComboBox", "Combo", 76, 120, nullptr, "WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST"},
    };
    std::vector<std::string> names;
    std::vector<SControl> list;
    // The reservation is required, not just faster: the controls keep pointers into these strings,
    // and a growing vector would move them. A negative count becomes 0 here, since converted to
    // size_t it would ask for a huge amount.
    names.reserve(size_t(controls > 0 ? controls : 0));
    for (int i = 0; i < controls; ++i)
    {
        // The eight kinds repeat in turn. As a row holds twenty, each new row starts four kinds
        // further on, so one column does not hold a single kind.
        const auto& kind = kinds[i % (sizeof(kinds) / sizeof(kinds[0]))];
        names.push_back("Control" + std::to_string(i + 1));
        // Control 24 has i = 23: it is a combo box in column 3 of row 1, at x = 248 and y = 64.
        // The 34 at the top leaves room for the caption.
        const int x = 8 + (i % 20) * 80, y = 34 + (i / 20) * 30;
        list.push_back({names.back().c_str(), kind.type, kind.templateName, RECT{x, y, x + kind.width, y + kind.height},
                        kind.text, kind.style});
    }
    // Rounds up to whole rows: 20 controls need one row and 21 need two. With 21 the dialog is
    // 1616 wide and 104 high, margins included.
    const int rows = (controls + 19) / 20;
    return DialogFile("Grid", RECT{0, 0, 8 + 20 * 80 + 8, 34 + rows * 30 + 10}, list);
}
} // namespace qnsample
