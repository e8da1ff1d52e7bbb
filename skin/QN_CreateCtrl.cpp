/*
 * Turns a picture style sheet and its ini keys into ready-made settings for dialogs, buttons,
 * statics, faders, combo boxes and peak meters. ReadStyleSheet fills the style members, first with
 * built-in values in the constructor and again after a successful Init. The Def...Type methods
 * then copy those members into the init record a caller passes, choosing the set by a style number
 * that starts at 1. Records filled before Init therefore hold whatever style was loaded then.
 * These methods return 0 and leave the record alone when it is null or the style number is
 * unknown, and otherwise return 1.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_CreateCtrl.h"

#include <cstdlib>
#include <iterator>
#include <variant>

#include "QNBInitProperties.h"
#include "QNCBInitProperties.h"
#include "QNFInitProperties.h"
#include "QNPMInitProperties.h"
#include "QN_BeautyDialog.h"
#include "QN_ComboBox.h"
#include "QN_Fader.h"
#include "QN_Static.h"

// Gives the class MFC run-time type information for checks such as IsKindOf. It does not make the
// class creatable by name; that would take the DYNCREATE macros.
IMPLEMENT_DYNAMIC(CQN_CreateCtrl, CQN_CreateCtrlBase)

namespace
{
// Passed to the base Init and to every key lookup beside the dialog's own section, so both places
// must keep using the same name.
const char kFallbackSection[] = "QoxStyleDefault";

// One key of the sheet: its built-in value and the member it fills (fonts have a second key and
// value, the style, named after the face key).
struct SSheetKey
{
    const char* key;
    // Null for rectangles, colours and integers, since only the font branch of ReadStyleSheet
    // passes it on. The same holds for styleDef, so a new font row must supply both.
    const char* styleKey;
    // Held as text whatever the type: four numbers for a rectangle, three for a colour, one for an
    // integer, the face name for a font. Integer rows go through atoi, so "-60" becomes -60, while
    // text that does not start with a number would silently become 0.
    const char* def;
    const char* styleDef;
    // The type of the member pointer decides how the key is parsed, so a row needs no separate
    // type tag. COLORREF is a typedef of DWORD, which means a plain DWORD member added here would
    // be read as an RGB colour, not as a number.
    std::variant<RECT CQN_CreateCtrl::*, COLORREF CQN_CreateCtrl::*, int CQN_CreateCtrl::*, LOGFONTA CQN_CreateCtrl::*>
        member;
};
} // namespace

// The base class is already constructed here, so its dialog name and loading functions can be
// used. Init repeats the read once the base has taken over the caller's names.
CQN_CreateCtrl::CQN_CreateCtrl()
{
    // Without a style file every key takes its built-in value, so the style is complete from here on.
    ReadStyleSheet();
}

CQN_CreateCtrl::~CQN_CreateCtrl() = default;

// Returns 0 if the base class cannot initialise; the style members then keep the values they had
// before the call, because the sheet is read again only on success.
int CQN_CreateCtrl::Init(const char* dialogName, CWnd* parent, unsigned long factoryFlags, const char* iniFile,
                         const char* folder, const char* dialogDefault, const char* dialogPressed,
                         const char* dialogDisabled, const char* dialogHighlighted)
{
    // QNCC_FLG_KEEPPICTURES is added whatever the caller passes, because the Def...Type methods
    // fetch the pictures through GetImage long after this call. The fixed file names are the
    // default style pictures; the caller's four dialog pictures follow them in the same order.
    if (!CQN_CreateCtrlBase::Init(dialogName, parent, factoryFlags | QNCC_FLG_KEEPPICTURES, kFallbackSection, iniFile,
                                  folder, "qngui.4.0\\v8_style_default.bmp", "qngui.4.0\\v8_style_default_down.bmp",
                                  "qngui.4.0\\v8_style_default_dis.bmp", "", dialogDefault, dialogPressed,
                                  dialogDisabled, dialogHighlighted))
        return 0;
    // Must come after the base Init, since the section is derived from the dialog name that
    // GetDialogName returns. Reading earlier would fill the members for the previous name.
    ReadStyleSheet();
    return 1;
}

// Passes on the sheet's background colour but no pictures. Returns 1 once the dialog's Init has
// been called, and 0 without touching the dialog if the pointer is null or the factory was set up
// with QNCC_FLG_NOCREATION.
int CQN_CreateCtrl::InitDefDialog(CQN_BeautyDialog* dialog, unsigned long dialogFlags)
{
    if (!dialog || (GetFactoryFlags() & QNCC_FLG_NOCREATION))
        return 0;
    // m_crDialogBkgcolor is also the background of static styles 1 and 2, so those labels blend
    // into the dialog as long as both take the colour from the same sheet.
    dialog->Init(dialogFlags, m_crDialogBkgcolor, nullptr, nullptr);
    return 1;
}

// Walks the table once and loads each key into its member, with the built-in text as the default.
// Each row writes a member of its own, so the order of rows does not matter, and a repeated call
// simply overwrites the earlier style.
void CQN_CreateCtrl::ReadStyleSheet()
{
    using C = CQN_CreateCtrl;
    // Built on the first call and shared by all instances afterwards. A new style member needs a
    // row here; without one nothing in this function gives it a value, not even a built-in one.
    static const SSheetKey kSheet[] = {
        {"dialog_bkgcolor", nullptr, "222 225 230", nullptr, &C::m_crDialogBkgcolor},
        {"button_subline_placement", nullptr, "0 0 50 25", nullptr, &C::m_rcButtonSublinePlacement},
        {"button_default_placement", nullptr, "50 0 100 25", nullptr, &C::m_rcButtonDefaultPlacement},
        {"button_reset_placement", nullptr, "50 25 100 45", nullptr, &C::m_rcButtonResetPlacement},
        {"button_defaultsmall_placement", nullptr, "0 25 50 45", nullptr, &C::m_rcButtonDefaultsmallPlacement},
        {"button_graph_placement", nullptr, "0 45 100 64", nullptr, &C::m_rcButtonGraphPlacement},
        {"checkbox_blue_placement", nullptr, "56 86 100 107", nullptr, &C::m_rcCheckboxBluePlacement},
        {"checkbox_red_placement", nullptr, "6 86 50 107", nullptr, &C::m_rcCheckboxRedPlacement},
        {"checkbox_graph_placement", nullptr, "56 111 100 132", nullptr, &C::m_rcCheckboxGraphPlacement},
        {"checkbox_subline_placement", nullptr, "6 111 50 132", nullptr, &C::m_rcCheckboxSublinePlacement},
        {"radio_blue_placement", nullptr, "4 136 50 156", nullptr, &C::m_rcRadioBluePlacement},
        {"radio_graph_placement", nullptr, "54 136 100 156", nullptr, &C::m_rcRadioGraphPlacement},
        {"button_setupa_placement", nullptr, "0 628 33 648", nullptr, &C::m_rcButtonSetupaPlacement},
        {"button_setupb_placement", nullptr, "33 628 63 648", nullptr, &C::m_rcButtonSetupbPlacement},
        {"button_setupc_placement", nullptr, "63 628 93 648", nullptr, &C::m_rcButtonSetupcPlacement},
        {"button_copy_placement", nullptr, "41 304 67 324", nullptr, &C::m_rcButtonCopyPlacement},
        {"button_paste_placement", nullptr, "69 304 95 324", nullptr, &C::m_rcButtonPastePlacement},
        {"button_graphleft_placement", nullptr, "44 651 60 665", nullptr, &C::m_rcButtonGraphleftPlacement},
        {"button_graphright_placement", nullptr, "78 651 94 665", nullptr, &C::m_rcButtonGraphrightPlacement},
        {"button_default_margins", nullptr, "15 0 10 0", nullptr, &C::m_rcButtonDefaultMargins},
        {"checkbox_blue_margins", nullptr, "19 0 0 0", nullptr, &C::m_rcCheckboxBlueMargins},
        {"checkbox_blue_textmargins", nullptr, "19 0 0 0", nullptr, &C::m_rcCheckboxBlueTextmargins},
        {"button_default_font", "button_default_fontstyle", "Arial", "14 700 0 0", &C::m_lfButtonDefaultFont},
        {"button_defaultsmall_font", "button_defaultsmall_fontstyle", "Arial", "14 700 0 0",
         &C::m_lfButtonDefaultsmallFont},
        {"button_subline_textcolor", nullptr, "196 210 223", nullptr, &C::m_crButtonSublineTextcolor},
        {"button_subline_downtextcolor", nullptr, "255 255 255", nullptr, &C::m_crButtonSublineDowntextcolor},
        {"button_subline_distextcolor", nullptr, "80 96 124", nullptr, &C::m_crButtonSublineDistextcolor},
        {"button_default_textcolor", nullptr, "125 138 152", nullptr, &C::m_crButtonDefaultTextcolor},
        {"button_default_downtextcolor", nullptr, "255 255 255", nullptr, &C::m_crButtonDefaultDowntextcolor},
        {"button_default_distextcolorv", nullptr, "192 192 192", nullptr, &C::m_crButtonDefaultDistextcolorv},
        {"button_graph_textcolor", nullptr, "166 185 218", nullptr, &C::m_crButtonGraphTextcolor},
        {"button_graph_downtextcolor", nullptr, "166 185 218", nullptr, &C::m_crButtonGraphDowntextcolor},
        {"button_graph_distextcolor", nullptr, "80 96 124", nullptr, &C::m_crButtonGraphDistextcolor},
        {"button_default_focusstyle", nullptr, "16", nullptr, &C::m_nButtonDefaultFocusstyle},
        {"button_default_focusborder", nullptr, "3 3 4 3", nullptr, &C::m_rcButtonDefaultFocusborder},
        {"button_default_focuswidth", nullptr, "1", nullptr, &C::m_nButtonDefaultFocuswidth},
        {"button_default_focussize", nullptr, "10, 5, 0, 0", nullptr, &C::m_rcButtonDefaultFocussize},
        {"button_default_focuspen", nullptr, "0", nullptr, &C::m_nButtonDefaultFocuspen},
        {"button_subline_focuscolor", nullptr, "239 239 243", nullptr, &C::m_crButtonSublineFocuscolor},
        {"button_default_focuscolor", nullptr, "103 116 134", nullptr, &C::m_crButtonDefaultFocuscolor},
        {"button_graph_focuscolor", nullptr, "239 239 243", nullptr, &C::m_crButtonGraphFocuscolor},
        {"edit_default_placement", nullptr, "0 396 100 421", nullptr, &C::m_rcEditDefaultPlacement},
        {"edit_default_framemargins", nullptr, "4 4 4 4", nullptr, &C::m_rcEditDefaultFramemargins},
        {"edit_default_font", "edit_default_fontstyle", "Arial", "14 0 0 0", &C::m_lfEditDefaultFont},
        {"edit_default_textcolor", nullptr, "0 0 0", nullptr, &C::m_crEditDefaultTextcolor},
        {"edit_default_bkgcolor", nullptr, "231 235 244", nullptr, &C::m_crEditDefaultBkgcolor},
        {"edit_default_activebordercolor", nullptr, "255 0 0", nullptr, &C::m_crEditDefaultActivebordercolor},
        {"edit_default_levelcolor", nullptr, "114 113 131", nullptr, &C::m_crEditDefaultLevelcolor},
        {"edit_default_levelbkgcolor", nullptr, "231 235 244", nullptr, &C::m_crEditDefaultLevelbkgcolor},
        {"edit_default_activeborderindent", nullptr, "4 4 3 4", nullptr, &C::m_rcEditDefaultActiveborderindent},
        {"edit_default_activeborderedge", nullptr, "5 5 0 0", nullptr, &C::m_rcEditDefaultActiveborderedge},
        {"edit_default_activeborderwidth", nullptr, "1", nullptr, &C::m_nEditDefaultActiveborderwidth},
        {"edit_default_leveloffset", nullptr, "2", nullptr, &C::m_nEditDefaultLeveloffset},
        {"edit_default_levelwidth", nullptr, "2", nullptr, &C::m_nEditDefaultLevelwidth},
        {"frame_groupbox_placement", nullptr, "0 421 100 471", nullptr, &C::m_rcFrameGroupboxPlacement},
        {"frame_graphbox_placement", nullptr, "0 576 100 626", nullptr, &C::m_rcFrameGraphboxPlacement},
        {"frame_graphbox_interiorplacement", nullptr, "50 600 51 601", nullptr, &C::m_rcFrameGraphboxInteriorplacement},
        {"frame_options_placement", nullptr, "0 471 100 501", nullptr, &C::m_rcFrameOptionsPlacement},
        {"frame_options_interiorplacement", nullptr, "50 471 51 501", nullptr, &C::m_rcFrameOptionsInteriorplacement},
        {"frame_subline_placement", nullptr, "0 501 100 531", nullptr, &C::m_rcFrameSublinePlacement},
        {"frame_main_placement", nullptr, "0 531 100 536", nullptr, &C::m_rcFrameMainPlacement},
        {"frame_graph_placement", nullptr, "0 536 100 576", nullptr, &C::m_rcFrameGraphPlacement},
        {"frame_graph_interiorplacement", nullptr, "50 546 51 566", nullptr, &C::m_rcFrameGraphInteriorplacement},
        {"frame_inset_placement", nullptr, "75 682 100 707", nullptr, &C::m_rcFrameInsetPlacement},
        {"frame_hline_placement", nullptr, "68 156 87 158", nullptr, &C::m_rcFrameHlinePlacement},
        {"frame_vline_placement", nullptr, "66 156 68 180", nullptr, &C::m_rcFrameVlinePlacement},
        {"frame_groubox_margins", nullptr, "5 20 5 6", nullptr, &C::m_rcFrameGrouboxMargins},
        {"frame_options_margins", nullptr, "2 1 2 2", nullptr, &C::m_rcFrameOptionsMargins},
        {"frame_main_margins", nullptr, "2 1 2 1", nullptr, &C::m_rcFrameMainMargins},
        {"frame_graph_margins", nullptr, "8 8 8 8", nullptr, &C::m_rcFrameGraphMargins},
        {"frame_inset_margins", nullptr, "5 5 5 5", nullptr, &C::m_rcFrameInsetMargins},
        {"frame_groupbox_font", "frame_groupbox_fontstyle", "Arial", "14 700 0 0", &C::m_lfFrameGroupboxFont},
        {"frame_groupbox_textcolor", nullptr, "80 96 124", nullptr, &C::m_crFrameGroupboxTextcolor},
        {"frame_groupboxactive_textcolor", nullptr, "6 13 39", nullptr, &C::m_crFrameGroupboxactiveTextcolor},
        {"frame_subline_interiorcolor", nullptr, "75 84 110", nullptr, &C::m_crFrameSublineInteriorcolor},
        {"frame_graph_interiorcolor", nullptr, "5 7 12", nullptr, &C::m_crFrameGraphInteriorcolor},
        {"fader_big_bkgplacement", nullptr, "0 156 40 326", nullptr, &C::m_rcFaderBigBkgplacement},
        {"fader_big_defplacement", nullptr, "0 327 18 364", nullptr, &C::m_rcFaderBigDefplacement},
        {"fader_big_thbplacement", nullptr, "18 327 36 364", nullptr, &C::m_rcFaderBigThbplacement},
        {"fader_big_displacement", nullptr, "36 327 54 364", nullptr, &C::m_rcFaderBigDisplacement},
        {"fader_small_bkgplacement", nullptr, "41 156 66 266", nullptr, &C::m_rcFaderSmallBkgplacement},
        {"fader_small_defplacement", nullptr, "0 366 13 397", nullptr, &C::m_rcFaderSmallDefplacement},
        {"fader_small_thbplacement", nullptr, "14 366 27 397", nullptr, &C::m_rcFaderSmallThbplacement},
        {"fader_small_displacement", nullptr, "28 366 41 397", nullptr, &C::m_rcFaderSmallDisplacement},
        {"fader_hsmall_bkgplacement", nullptr, "45 735 93 750", nullptr, &C::m_rcFaderHsmallBkgplacement},
        {"fader_hsmall_defplacement", nullptr, "44 755 75 768", nullptr, &C::m_rcFaderHsmallDefplacement},
        {"fader_hsmall_thbplacement", nullptr, "44 769 75 782", nullptr, &C::m_rcFaderHsmallThbplacement},
        {"fader_hsmall_displacement", nullptr, "44 782 75 795", nullptr, &C::m_rcFaderHsmallDisplacement},
        {"fader_hgraph_bkgplacement", nullptr, "59 651 79 665", nullptr, &C::m_rcFaderHgraphBkgplacement},
        {"fader_hgraph_thbplacement", nullptr, "44 667 94 677", nullptr, &C::m_rcFaderHgraphThbplacement},
        {"fader_vgraph_bkgplacement", nullptr, "44 694 58 714", nullptr, &C::m_rcFaderVgraphBkgplacement},
        {"fader_vgraph_thbplacement", nullptr, "60 679 70 729", nullptr, &C::m_rcFaderVgraphThbplacement},
        {"fader_big_margins", nullptr, "62 10 43 10", nullptr, &C::m_rcFaderBigMargins},
        {"fader_small_margins", nullptr, "0 10 0 10", nullptr, &C::m_rcFaderSmallMargins},
        {"fader_hsmall_margins", nullptr, "10 0 10 0", nullptr, &C::m_rcFaderHsmallMargins},
        {"fader_hgraph_margins", nullptr, "10 0 10 0", nullptr, &C::m_rcFaderHgraphMargins},
        {"fader_vgraph_margins", nullptr, "0 10 0 10", nullptr, &C::m_rcFaderVgraphMargins},
        {"fader_graph_thumbmargins", nullptr, "2 2 2 2", nullptr, &C::m_rcFaderGraphThumbmargins},
        {"static_default_font", "static_default_fontstyle", "Arial", "14 700 0 0", &C::m_lfStaticDefaultFont},
        {"static_defaultsmall_font", "static_defaultsmall_fontstyle", "Arial", "12 0 0 0",
         &C::m_lfStaticDefaultsmallFont},
        {"static_default_textcolor", nullptr, "105 115 145", nullptr, &C::m_crStaticDefaultTextcolor},
        {"static_default_activetextcolor", nullptr, "6 13 39", nullptr, &C::m_crStaticDefaultActivetextcolor},
        {"static_defaultsmall_textcolor", nullptr, "105 115 145", nullptr, &C::m_crStaticDefaultsmallTextcolor},
        {"combo_default_placement", nullptr, "50 64 100 85", nullptr, &C::m_rcComboDefaultPlacement},
        {"combo_default_buttonplacement", nullptr, "80 64 100 85", nullptr, &C::m_rcComboDefaultButtonplacement},
        {"combo_preset_placement", nullptr, "0 64 50 85", nullptr, &C::m_rcComboPresetPlacement},
        {"combo_preset_buttonplacement", nullptr, "30 64 50 85", nullptr, &C::m_rcComboPresetButtonplacement},
        {"combo_default_font", "combo_default_fontstyle", "Arial", "14 0 0 0", &C::m_lfComboDefaultFont},
        {"combo_default_textcolor", nullptr, "74 79 105", nullptr, &C::m_crComboDefaultTextcolor},
        {"combo_default_seltextcolor", nullptr, "74 79 105", nullptr, &C::m_crComboDefaultSeltextcolor},
        {"combo_default_menucolor", nullptr, "243 244 248", nullptr, &C::m_crComboDefaultMenucolor},
        {"combo_default_menuselcolor", nullptr, "222 225 230", nullptr, &C::m_crComboDefaultMenuselcolor},
        {"knob_default_placement", nullptr, "43 265 76 298", nullptr, &C::m_rcKnobDefaultPlacement},
        {"peak_default_placement", nullptr, "3 653 42 820", nullptr, &C::m_rcPeakDefaultPlacement},
        {"peak_default_count", nullptr, "2", nullptr, &C::m_nPeakDefaultCount},
        {"peak_default_thickness", nullptr, "9", nullptr, &C::m_nPeakDefaultThickness},
        {"peak_default_distance", nullptr, "20", nullptr, &C::m_nPeakDefaultDistance},
        {"peak_default_offset", nullptr, "0", nullptr, &C::m_nPeakDefaultOffset},
        {"peak_default_headbuffer", nullptr, "15", nullptr, &C::m_nPeakDefaultHeadbuffer},
        {"peak_default_highpos", nullptr, "74", nullptr, &C::m_nPeakDefaultHighpos},
        {"peak_default_lowpos", nullptr, "167", nullptr, &C::m_nPeakDefaultLowpos},
        {"peak_default_highlevel", nullptr, "-10", nullptr, &C::m_nPeakDefaultHighlevel},
        {"peak_default_lowlevel", nullptr, "-60", nullptr, &C::m_nPeakDefaultLowlevel},
        {"peak_default_range", nullptr, "-60", nullptr, &C::m_nPeakDefaultRange},
        {"peak_default_maxthickness", nullptr, "5", nullptr, &C::m_nPeakDefaultMaxthickness},
        {"peak_default_maxgap", nullptr, "1", nullptr, &C::m_nPeakDefaultMaxgap},
        {"peak_default_maxhighpos", nullptr, "150", nullptr, &C::m_nPeakDefaultMaxhighpos},
        {"peak_default_maxlowpos", nullptr, "114", nullptr, &C::m_nPeakDefaultMaxlowpos},
        {"peak_default_maxcolor", nullptr, "248 0 0", nullptr, &C::m_crPeakDefaultMaxcolor},
        {"peak_default_maxhighcolor", nullptr, "173 255 145", nullptr, &C::m_crPeakDefaultMaxhighcolor},
        {"peak_default_maxlowcolor", nullptr, "146 209 255", nullptr, &C::m_crPeakDefaultMaxlowcolor},
    };
    // Starts as an empty string so that the lookups below get a terminated buffer even if
    // GetDialogSection writes nothing into it.
    char section[kNameSize] = "";
    // Worked out once before the loop, because all keys of one dialog are looked up in the same
    // section.
    GetDialogSection(section, GetDialogName());
    // Exactly one branch runs per row, chosen by the type held in the variant. A type added to the
    // variant without a branch here would compile, but its rows would be skipped without notice.
    for (const SSheetKey& entry : kSheet)
    {
        if (auto rect = std::get_if<RECT CQN_CreateCtrl::*>(&entry.member))
        {
            // The value is loaded into a local CRect first; CRect derives from RECT, so the
            // assignment below copies just the four coordinates into the plain RECT member.
            CRect value;
            LoadIniRect(&value, entry.def, entry.key, section, "", kFallbackSection);
            // get_if returns a pointer to the stored member pointer, hence the two stars: one
            // fetches the member pointer, the other belongs to the ->* operator that applies it to
            // this object.
            this->** rect = value;
        }
        else if (auto color = std::get_if<COLORREF CQN_CreateCtrl::*>(&entry.member))
        {
            DWORD value = 0;
            LoadIniRGB(&value, entry.def, entry.key, section, "", kFallbackSection);
            this->** color = value;
        }
        else if (auto number = std::get_if<int CQN_CreateCtrl::*>(&entry.member))
            LoadIniInt(&(this->**number), std::atoi(entry.def), entry.key, section, "", kFallbackSection);
        else if (auto font = std::get_if<LOGFONTA CQN_CreateCtrl::*>(&entry.member))
            LoadIniFont(&(this->**font), entry.def, entry.styleDef, entry.key, entry.styleKey, section, "",
                        kFallbackSection);
    }
}

namespace
{
// The text colours of a button style: standard, pressed, mouse-over, highlighted and disabled.
enum class ETextColors
{
    None,
    Subline,      // subline text, down, text, text, dis
    Default,      // default text, down, text, text, default dis
    Graph,        // graph text, down, text, text, dis
    SublineMarks, // subline text four times, subline dis
    DefaultMarks, // default text four times, default dis
    GraphMarks,   // graph text four times, graph dis
};

// Selects only the colour of the focus frame. Its shape, pen and insets come from the
// button_default_focus keys for all three families, while None leaves the border fields of the
// record untouched.
enum class EFocus
{
    None,
    Subline,
    Default,
    Graph,
};

// None leaves the nine-grid offset and the text offset of the record as the caller set them.
// CheckBox sets both, Button only the first.
enum class EOffset
{
    None,
    Button,   // button_default_margins
    CheckBox, // checkbox_blue_margins, and the text offset checkbox_blue_textmargins
};

// One row per button style. The row names members instead of holding values, so a style sheet read
// later takes effect in the next DefButtonType call although the table itself is constant.
struct SButtonStyle
{
    // The area used in the standard, pressed and disabled pictures alike. All three must therefore
    // share one layout, with the states of a button at the same coordinates.
    RECT CQN_CreateCtrl::*placement;
    EOffset offset;
    DWORD flags;
    LOGFONTA CQN_CreateCtrl::*font; // null: no font, no text colours
    ETextColors colors;
    EFocus focus;
    // Flips QNB_GETTEXT instead of setting or clearing it, so the result depends on what the
    // caller's record already holds. It is set for the four styles that have no font.
    bool toggleGetText;
};
} // namespace

// Fills the record for button styles 1 to 18. Flags and option bits are added to what the caller
// set, but placement, pictures and the groups a row covers are overwritten, so a caller's own font
// or colours must be written after this call.
int CQN_CreateCtrl::DefButtonType(unsigned int style, tagsQNBInitProperties* record)
{
    constexpr DWORD kGeneric = QNB_GENERIC_GRAPHICS;
    // Used by the check box and radio styles: the same nine-grid drawing as the plain buttons,
    // plus left-aligned text and a lasting on/off state. These rows go with EOffset::CheckBox,
    // which supplies the matching text offset.
    constexpr DWORD kMark = QNB_GENERIC_GRAPHICS | QNB_TEXT_LEFT | QNB_STATUS;
    // Used by the two graph arrow styles. They switch the focus frame off by flag, which is why
    // their rows also have EFocus::None and fill in no border fields.
    constexpr DWORD kArrow = QNB_NO_FOCUSFRAME | QNB_PRESS_BUTTON | QNB_BITMAP_SIZE;
    using C = CQN_CreateCtrl;
    // The position of a row is its public style number less one, so rows may be appended but not
    // reordered or removed: callers would silently get a different button.
    static const SButtonStyle kStyles[] = {
        {&C::m_rcButtonSublinePlacement, EOffset::Button, kGeneric, &C::m_lfButtonDefaultFont, ETextColors::Subline,
         EFocus::Subline, false},
        {&C::m_rcButtonDefaultPlacement, EOffset::Button, kGeneric, &C::m_lfButtonDefaultFont, ETextColors::Default,
         EFocus::Default, false},
        {&C::m_rcButtonDefaultsmallPlacement, EOffset::Button, kGeneric, &C::m_lfButtonDefaultsmallFont,
         ETextColors::Default, EFocus::Default, false},
        {&C::m_rcButtonResetPlacement, EOffset::Button, kGeneric, &C::m_lfButtonDefaultsmallFont, ETextColors::Default,
         EFocus::Default, false},
        {&C::m_rcButtonGraphPlacement, EOffset::Button, kGeneric, &C::m_lfButtonDefaultFont, ETextColors::Graph,
         EFocus::Graph, false},
        {&C::m_rcCheckboxBluePlacement, EOffset::CheckBox, kMark, &C::m_lfButtonDefaultFont, ETextColors::DefaultMarks,
         EFocus::Default, false},
        {&C::m_rcCheckboxRedPlacement, EOffset::CheckBox, kMark, &C::m_lfButtonDefaultFont, ETextColors::DefaultMarks,
         EFocus::Default, false},
        {&C::m_rcCheckboxGraphPlacement, EOffset::CheckBox, kMark, &C::m_lfButtonDefaultFont, ETextColors::GraphMarks,
         EFocus::Graph, false},
        {&C::m_rcCheckboxSublinePlacement, EOffset::CheckBox, kMark, &C::m_lfButtonDefaultFont,
         ETextColors::SublineMarks, EFocus::Subline, false},
        {&C::m_rcRadioBluePlacement, EOffset::CheckBox, kMark, &C::m_lfButtonDefaultFont, ETextColors::DefaultMarks,
         EFocus::Default, false},
        {&C::m_rcRadioGraphPlacement, EOffset::CheckBox, kMark, &C::m_lfButtonDefaultFont, ETextColors::GraphMarks,
         EFocus::Graph, false},
        {&C::m_rcButtonSetupaPlacement, EOffset::None, QNB_STATUS, &C::m_lfButtonDefaultFont, ETextColors::Default,
         EFocus::Default, false},
        {&C::m_rcButtonSetupbPlacement, EOffset::None, QNB_STATUS, &C::m_lfButtonDefaultFont, ETextColors::Default,
         EFocus::Default, false},
        {&C::m_rcButtonSetupcPlacement, EOffset::None, QNB_STATUS, &C::m_lfButtonDefaultFont, ETextColors::Default,
         EFocus::Default, false},
        {&C::m_rcButtonCopyPlacement, EOffset::None, QNB_BITMAP_SIZE, nullptr, ETextColors::None, EFocus::Default,
         true},
        {&C::m_rcButtonPastePlacement, EOffset::None, QNB_BITMAP_SIZE, nullptr, ETextColors::None, EFocus::Default,
         true},
        {&C::m_rcButtonGraphleftPlacement, EOffset::None, kArrow, nullptr, ETextColors::None, EFocus::None, true},
        {&C::m_rcButtonGraphrightPlacement, EOffset::None, kArrow, nullptr, ETextColors::None, EFocus::None, true},
    };
    // Style is unsigned, so 0 has to be refused explicitly: style - 1 would wrap to a huge index.
    // With 18 rows the accepted range is 1 to 18.
    if (!record || style < 1 || style > std::size(kStyles))
        return 0;
    // Style 6, for example, picks row 5, the blue check box with kMark flags and the default
    // button font.
    const SButtonStyle& row = kStyles[style - 1];

    // Each option bit marks a group of fields as filled. Every group written below sets its own
    // bit, and bits the caller had already set are kept.
    record->options |= QNB_OPT_INIT;
    record->standardDIB = GetImage(ImageControlDefault);
    record->pressedDIB = GetImage(ImageControlPressed);
    record->disabledDIB = GetImage(ImageControlDisabled);
    record->placement = this->*row.placement;
    record->flags |= row.flags;
    // Because this is an exclusive or, running the same record through one of these styles twice
    // would restore the original bit.
    if (row.toggleGetText)
        record->flags ^= QNB_GETTEXT;
    // The rows with an offset are the same ones that carry QNB_GENERIC_GRAPHICS, styles 1 to 11.
    // Keep the two together when adding a row, since the offset belongs to nine-grid drawing.
    if (row.offset != EOffset::None)
    {
        record->options |= QNB_OPT_PREGENERIC;
        record->genericOffset = row.offset == EOffset::Button ? m_rcButtonDefaultMargins : m_rcCheckboxBlueMargins;
    }
    if (row.offset == EOffset::CheckBox)
    {
        // The nine-grid offset and the text offset are separate keys, though both default to "19 0
        // 0 0". A sheet with a wider mark has to raise both to keep the caption clear of it.
        record->options |= QNB_OPT_TEXTOFFSET;
        record->textOffset = m_rcCheckboxBlueTextmargins;
    }
    // Font and text colours come as one group. For a row without a font neither option bit is set
    // and the record's own font and colours stay as they were.
    if (row.font)
    {
        record->options |= QNB_OPT_SETFONT | QNB_OPT_TEXTCOLOR;
        record->font = this->*row.font;
        COLORREF text = 0, down = 0, dis = 0;
        switch (row.colors)
        {
        case ETextColors::Subline:
        case ETextColors::SublineMarks:
            text = m_crButtonSublineTextcolor;
            down = m_crButtonSublineDowntextcolor;
            dis = m_crButtonSublineDistextcolor;
            break;
        case ETextColors::Graph:
        case ETextColors::GraphMarks:
            text = m_crButtonGraphTextcolor;
            down = m_crButtonGraphDowntextcolor;
            dis = m_crButtonGraphDistextcolor;
            break;
        // Takes the Default and DefaultMarks rows. None would land here too, but its rows have no
        // font and never reach the switch.
        default:
            text = m_crButtonDefaultTextcolor;
            down = m_crButtonDefaultDowntextcolor;
            dis = m_crButtonDefaultDistextcolorv;
            break;
        }
        // A mark shows its state through the picture, so its caption keeps the normal colour while
        // pressed. With the built-in values style 6 uses 125 138 152 for all four enabled states
        // and 192 192 192 when disabled, whereas style 2 turns to 255 255 255 when pressed.
        const bool marks = row.colors == ETextColors::SublineMarks || row.colors == ETextColors::DefaultMarks ||
                           row.colors == ETextColors::GraphMarks;
        record->textColor = text;
        record->pressedTextColor = marks ? text : down;
        record->hiliteTextColor = text;
        record->pressedHiliteTextColor = text;
        record->disabledTextColor = dis;
    }
    if (row.focus != EFocus::None)
    {
        record->options |= QNB_OPT_BORDERSTYLE;
        record->borderStyle = static_cast<DWORD>(m_nButtonDefaultFocusstyle);
        record->borderInsets = m_rcButtonDefaultFocusborder;
        // The record holds a 16-bit width, so the sheet value has to stay within 0 to 65535; 65537
        // would wrap to 1.
        record->borderLineWidth = static_cast<WORD>(m_nButtonDefaultFocuswidth);
        // The sheet gives the corner size in rectangle form, but only its first two numbers are
        // used; right and bottom have no effect here or in DefComboType.
        record->borderCornerSize = {m_rcButtonDefaultFocussize.left, m_rcButtonDefaultFocussize.top};
        record->borderPenStyle = m_nButtonDefaultFocuspen;
        // Follows the family of the row, so a graph button gets a frame colour chosen for the
        // graph background while the frame's shape stays the same as elsewhere.
        record->borderColor = row.focus == EFocus::Subline ? m_crButtonSublineFocuscolor
                              : row.focus == EFocus::Graph ? m_crButtonGraphFocuscolor
                                                           : m_crButtonDefaultFocuscolor;
    }
    return 1;
}

namespace
{
// Several colours are borrowed from the button and frame keys, so a change to a button text colour
// in the sheet also shows in the statics that point to it.
struct SStaticStyle
{
    // Fixed in the code and not read from the sheet: changing the font keys alters the font but
    // leaves this height at 11 or 10.
    int textHeight;
    COLORREF CQN_CreateCtrl::*text;
    COLORREF CQN_CreateCtrl::*background;
    LOGFONTA CQN_CreateCtrl::*font;
    COLORREF CQN_CreateCtrl::*active;
    COLORREF CQN_CreateCtrl::*disabled;
    unsigned int flags;
};
} // namespace

// Fills the record for static styles 1 to 4: normal and small text on the dialog background, then
// normal and small text on the graph interior. Unlike the other Def...Type methods it uses no
// picture, only colours and a font.
int CQN_CreateCtrl::DefStaticType(unsigned int style, tagsQNSInitProperties* record)
{
    using C = CQN_CreateCtrl;
    // As with the buttons, row order is the style number. Styles 3 and 4 take their colours from
    // the graph and subline button keys, so that labels inside a graph frame match the buttons
    // there.
    static const SStaticStyle kStyles[] = {
        {11, &C::m_crStaticDefaultTextcolor, &C::m_crDialogBkgcolor, &C::m_lfStaticDefaultFont,
         &C::m_crStaticDefaultActivetextcolor, &C::m_crButtonDefaultDistextcolorv, 0},
        {10, &C::m_crStaticDefaultsmallTextcolor, &C::m_crDialogBkgcolor, &C::m_lfStaticDefaultsmallFont,
         &C::m_crStaticDefaultActivetextcolor, &C::m_crButtonDefaultDistextcolorv, 0},
        {11, &C::m_crButtonGraphTextcolor, &C::m_crFrameGraphInteriorcolor, &C::m_lfStaticDefaultFont,
         &C::m_crButtonSublineDowntextcolor, &C::m_crButtonSublineDistextcolor, QNS_USER_BACKGRND},
        {10, &C::m_crButtonGraphTextcolor, &C::m_crFrameGraphInteriorcolor, &C::m_lfStaticDefaultsmallFont,
         &C::m_crButtonSublineDowntextcolor, &C::m_crButtonSublineDistextcolor, 0},
    };
    if (!record || style < 1 || style > std::size(kStyles))
        return 0;
    const SStaticStyle& row = kStyles[style - 1];
    // All option bits are set at once because every row supplies every group; a row with a null
    // member pointer would crash in the assignments below.
    record->options |= QNS_OPT_INIT | QNS_OPT_BKGCOLOR | QNS_OPT_SETFONT | QNS_OPT_ACTIVECOLOR | QNS_OPT_DISABLEDCOLOR;
    record->fontHeight = row.textHeight;
    record->textColor = this->*row.text;
    record->backgroundColor = this->*row.background;
    record->font = this->*row.font;
    record->activeTextColor = this->*row.active;
    record->disabledTextColor = this->*row.disabled;
    // Added to the caller's flags, so a 0 in the row leaves them unchanged and does not clear
    // anything.
    record->flags |= row.flags;
    return 1;
}

namespace
{
// One row per fader style. The direction appears twice, as QNF_HORIZONTAL in the flags and in the
// generic type, and the two must agree within a row.
struct SFaderStyle
{
    DWORD flags;
    unsigned genericType;
    // Reaches the record only together with genericType, that is when the caller left the generic
    // type at 0.
    RECT CQN_CreateCtrl::*margins;
    RECT CQN_CreateCtrl::*background;
    RECT CQN_CreateCtrl::*thumb;
    RECT CQN_CreateCtrl::*defaultThumb;
    RECT CQN_CreateCtrl::*disabledThumb;
    // Set for the two graph faders. It adds fader_graph_thumbmargins to the record, whereas the
    // other three styles leave the thumb margins to the caller.
    bool thumbMargins;
};
} // namespace

// Fills the record for fader styles 1 to 5: big vertical, small horizontal, small vertical, then
// horizontal and vertical graph faders. Option bits and flags are added, while pictures and
// placements are replaced.
int CQN_CreateCtrl::DefFaderType(unsigned int style, tagsQNFInitProperties* record)
{
    using C = CQN_CreateCtrl;
    // The graph faders name one thumb placement three times because the sheet has no separate keys
    // for their default and disabled thumbs. Their thumb therefore looks the same in all three
    // states.
    static const SFaderStyle kStyles[] = {
        {0, QNF_GENERIC_VERTICAL, &C::m_rcFaderBigMargins, &C::m_rcFaderBigBkgplacement, &C::m_rcFaderBigThbplacement,
         &C::m_rcFaderBigDefplacement, &C::m_rcFaderBigDisplacement, false},
        {QNF_HORIZONTAL, QNF_GENERIC_HORIZONTAL, &C::m_rcFaderHsmallMargins, &C::m_rcFaderHsmallBkgplacement,
         &C::m_rcFaderHsmallThbplacement, &C::m_rcFaderHsmallDefplacement, &C::m_rcFaderHsmallDisplacement, false},
        {0, QNF_GENERIC_VERTICAL, &C::m_rcFaderSmallMargins, &C::m_rcFaderSmallBkgplacement,
         &C::m_rcFaderSmallThbplacement, &C::m_rcFaderSmallDefplacement, &C::m_rcFaderSmallDisplacement, false},
        {QNF_HORIZONTAL, QNF_GENERIC_HORIZONTAL, &C::m_rcFaderHgraphMargins, &C::m_rcFaderHgraphBkgplacement,
         &C::m_rcFaderHgraphThbplacement, &C::m_rcFaderHgraphThbplacement, &C::m_rcFaderHgraphThbplacement, true},
        {0, QNF_GENERIC_VERTICAL, &C::m_rcFaderVgraphMargins, &C::m_rcFaderVgraphBkgplacement,
         &C::m_rcFaderVgraphThbplacement, &C::m_rcFaderVgraphThbplacement, &C::m_rcFaderVgraphThbplacement, true},
    };
    if (!record || style < 1 || style > std::size(kStyles))
        return 0;
    const SFaderStyle& row = kStyles[style - 1];
    record->options |=
        QNF_OPT_PREGENERIC | QNF_OPT_INIT | QNF_OPT_BKGDIB | QNF_OPT_THUMBDIB | QNF_OPT_THUMBDEF | QNF_OPT_THUMBDIS;
    record->flags |= row.flags;
    // A record that brings its own generic type keeps its own nine-grid offset too.
    if (record->genericType == 0)
    {
        record->genericType = row.genericType;
        record->genericBorder = this->*row.margins;
    }
    // Faders use a single picture for everything. Their states differ by placement, not by picture
    // as for buttons: the built-in big fader has its default thumb at "0 327 18 364" and the next
    // one beside it at "18 327 36 364".
    CQN_DIB* sheet = GetImage(ImageControlDefault);
    record->background = sheet;
    record->backgroundPlacement = this->*row.background;
    record->thumb = sheet;
    record->thumbPlacement = this->*row.thumb;
    record->defaultThumb = sheet;
    record->defaultThumbPlacement = this->*row.defaultThumb;
    record->disabledThumb = sheet;
    record->disabledThumbPlacement = this->*row.disabledThumb;
    if (row.thumbMargins)
    {
        record->options |= QNF_OPT_THUMBMARGINS;
        record->thumbMargins = m_rcFaderGraphThumbmargins;
    }
    return 1;
}

// Fills the record for combo style 1 (default) or 2 (preset). The styles differ in their
// placements and in the extra button flags; font, colours and focus frame are shared.
int CQN_CreateCtrl::DefComboType(unsigned int style, tagsQNCBInitProperties* record)
{
    // The choices below test only for style 1 and treat anything else as style 2. Accepting a
    // third number here without extending them would hand out the preset look.
    if (!record || (style != 1 && style != 2))
        return 0;
    record->options |=
        QNCB_OPT_INIT | QNCB_OPT_MENUCOLOR | QNCB_OPT_TEXTCOLOR | QNCB_OPT_CHANGEFONT | QNCB_OPT_BORDERSTYLE;
    record->standardDIB = GetImage(ImageControlDefault);
    record->pressedDIB = GetImage(ImageControlPressed);
    record->comboPlacement = style == 1 ? m_rcComboDefaultPlacement : m_rcComboPresetPlacement;
    // Both areas are given in coordinates of the whole picture, not relative to the combo. The
    // built-in default combo spans 50 to 100 and its button 80 to 100, which is the right-hand end
    // of the same area.
    record->buttonPlacement = style == 1 ? m_rcComboDefaultButtonplacement : m_rcComboPresetButtonplacement;
    if (style == 1)
        record->buttonXFlags |= QNCB_DEFAULT_BUTTONXFLAGS;
    record->comboFlags |= QNCB_STYLE_OTHER;
    record->buttonFlags |= QNCB_DEFAULT_BUTTONFLAGS;
    record->menuColor = m_crComboDefaultMenucolor;
    record->menuSelectedColor = m_crComboDefaultMenuselcolor;
    record->textColor = m_crComboDefaultTextcolor;
    record->selectedTextColor = m_crComboDefaultSeltextcolor;
    record->logFont = m_lfComboDefaultFont;
    // The focus frame reuses the button_default_focus keys, so restyling the default button's
    // frame restyles the combo boxes as well.
    record->borderStyle = static_cast<DWORD>(m_nButtonDefaultFocusstyle);
    record->borderInsets = m_rcButtonDefaultFocusborder;
    record->borderLineWidth = static_cast<WORD>(m_nButtonDefaultFocuswidth);
    record->borderCornerSize = {m_rcButtonDefaultFocussize.left, m_rcButtonDefaultFocussize.top};
    record->borderPenStyle = m_nButtonDefaultFocuspen;
    record->borderColor = m_crButtonDefaultFocuscolor;
    return 1;
}

// Fills the record for the one peak meter style. The record refers to an array inside this object,
// so the factory has to stay alive until the meter has been created from it.
int CQN_CreateCtrl::DefPeakType(unsigned int style, tagsQNPMInitProperties* record)
{
    if (!record || style != 1)
        return 0;
    record->options |= QNPM_OPT_INIT | QNPM_OPT_SETBARS | QNPM_OPT_HIGHLOWPOS | QNPM_OPT_MAXCOLOR | QNPM_OPT_MAXCOLORS |
                       QNPM_OPT_MAXGAPS;
    record->range = static_cast<float>(m_nPeakDefaultRange);
    // The background comes from the default picture and the bars from the pressed one, both with
    // the same placement, so the two pictures must show the meter at the same spot.
    record->background = GetImage(ImageControlDefault);
    record->bar = GetImage(ImageControlPressed);
    record->placement = m_rcPeakDefaultPlacement;
    record->barCount = m_nPeakDefaultCount;
    record->barThickness = m_nPeakDefaultThickness;
    record->barDistance = m_nPeakDefaultDistance;
    record->barOffset = m_nPeakDefaultOffset;
    record->headBuffer = m_nPeakDefaultHeadbuffer;
    record->highPos = m_nPeakDefaultHighpos;
    record->lowPos = m_nPeakDefaultLowpos;
    record->highLevel = m_nPeakDefaultHighlevel;
    record->lowLevel = m_nPeakDefaultLowlevel;
    record->maxColor = m_crPeakDefaultMaxcolor;
    // The record stores a short, so sheet values above 32767 cannot be represented; the built-in
    // value is 5.
    record->maxThickness = static_cast<short>(m_nPeakDefaultMaxthickness);
    // The meter copies the entries while it is created; the record only points at them.
    m_peakMaxColors[0] = {m_crPeakDefaultMaxhighcolor, m_nPeakDefaultMaxhighpos};
    // One array serves every record this object fills. A later call writes it again from the
    // current style, so a record kept across a new Init would see the new colours.
    m_peakMaxColors[1] = {m_crPeakDefaultMaxlowcolor, m_nPeakDefaultMaxlowpos};
    record->maxColors = m_peakMaxColors;
    // Must equal the number of entries written above, as the pointer alone does not tell the
    // reader where the array ends.
    record->maxColorCount = 2;
    const int gap = m_nPeakDefaultMaxgap;
    // The sheet has a single gap key, which is applied to all four fields; the built-in value
    // gives 1, 1, 1, 1.
    record->maxGaps = {gap, gap, gap, gap};
    return 1;
}
