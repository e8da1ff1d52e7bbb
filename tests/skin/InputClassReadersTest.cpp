// The readers of the framed panel, combo box, list box, rich edit, date-time picker, spin button and
// colour controls: their rules beyond the key tables, and one file with a template of every class
// whose records equal records filled by hand.
#include <windows.h>

#include <afxwin.h>

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <type_traits>

#include "ClassTemplatesFixture.h"
#include "QNBDLGInitProperties.h"
#include "QNBInitProperties.h"
#include "QNCBInitProperties.h"
#include "QNCOLFInitProperties.h"
#include "QNControlTemplateCacheEntry.h"
#include "QNDTCInfoCreate.h"
#include "QNEInitProperties.h"
#include "QNFInitProperties.h"
#include "QNKInitProperties.h"
#include "QNLInitProperties.h"
#include "QNPMInitProperties.h"
#include "QNREInitProperties.h"
#include "QNSBInitProperties.h"
#include "QNSPInitProperties.h"
#include "QN_ColorWheel.h"
#include "QN_ComboBox.h"
#include "QN_DIB.h"
#include "QN_Fader.h"
#include "QN_FarbTafelCtrl.h"
#include "QN_Menu.h"
#include "QN_ScrollBar.h"
#include "QN_Static.h"

namespace
{
// Loads one ini text per test, with a template section for each case, and compares the resulting
// records with the values the text should give. Get answers a section's record by name, and Ok
// tells whether its template was read without failure, so a test can tell a reference that is
// quietly left out from one that fails the template. The last test puts every class into one file
// and compares many records with ones filled by hand, through ExpectSameFields and the Equal
// overloads. References between templates are checked by address against the entry's own records.
bool Equal(const RECT& a, const RECT& b)
{
    return EqualRect(&a, &b) != 0;
}
// Compares all bytes, including those behind the end of the face name, so both fonts must have
// been cleared the same way before they were filled.
bool Equal(const LOGFONTA& a, const LOGFONTA& b)
{
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}
// The RECT and LOGFONTA overloads must stay above this template, because the calls for array
// elements find them by lookup from here. An array of rectangles is then compared with EqualRect,
// an array of pictures by pointer.
template <class T> bool Equal(const T& a, const T& b)
{
    // Built-in == on two arrays would compare their addresses, so arrays are walked element by
    // element.
    if constexpr (std::is_array_v<T>)
    {
        for (size_t i = 0; i < std::extent_v<T>; ++i)
            if (!Equal(a[i], b[i]))
                return false;
        return true;
    }
    else
        return a == b;
}

// Compares the records field by field (their padding is whatever the heap held), in the order given.
template <class Record, class... Field>
void ExpectSameFields(const Record& a, const Record& b, Field Record::*... fields)
{
    // Only the members passed in are compared. A member added to a record must also be added to
    // the calls below, or no difference in it will show.
    int number = 0;
    auto check = [&number](const auto& x, const auto& y) { EXPECT_TRUE(Equal(x, y)) << "field " << ++number; };
    (check(a.*fields, b.*fields), ...);
}
} // namespace

TEST_F(ClassTemplates, FramePlacementsMarginsAndGenericSource)
{
    m_skin.Picture("a.bmp", 4, 4, RGB(1, 1, 1));
    // Each section isolates one rule. Emptied gives a placement twice, first 0,0,8,8 and then an
    // empty one; Margins and Own differ in whether the frame's margins are also given by their own
    // key; Plain has flags and a placement but no options.
    Load("[general]\ndibStandard=a.bmp\n"
         "[Picture]\ncontrolClass=CQN_ColorFrame\noptions=QNCOLF_OPT_INIT\ngraphics.Placement=1,1,5,5\n"
         "[Emptied]\ncontrolClass=CQN_ColorFrame\noptions=QNCOLF_OPT_INIT\nplacement=0,0,8,8\n"
         "graphic.Placement=0,0,0,0\n"
         "[Margins]\ncontrolClass=CQN_ColorFrame\noptions=QNCOLF_OPT_PREGENERIC\ngenericOffset=7,7,7,7\n"
         "graphics.Margins=2,3,4,5\n"
         "[Own]\ncontrolClass=CQN_ColorFrame\noptions=QNCOLF_OPT_PREGENERIC\ngraphics.Margins=2,3,4,5\n"
         "frameMargins=9,9,9,9\n"
         "[Generic]\ncontrolClass=CQN_ColorFrame\noptions=QNCOLF_OPT_PREGENERICSTRUCT\n"
         "generic.source=10,20,30,45\n"
         "[Plain]\ncontrolClass=CQN_ColorFrame\nflags=QNCOLF_FLG_SOLID\nplacement=0,0,8,8\n");
    const auto& picture = Get<tagsQNCOLFInitProperties>("Picture");
    // Fatal on null, because the next line reads through the pointer.
    ASSERT_NE(picture.picture, nullptr);
    EXPECT_EQ(picture.picture->GetWidth(), 4);
    EXPECT_EQ(CRect(picture.placement), CRect(1, 1, 5, 5));
    // The section has no flags key, and the whole value is compared, so the placement sets this
    // flag and no other.
    EXPECT_EQ(picture.flags, QNCOLF_FLG_GRAPHIC) << "a placement switches to the picture drawer";

    const auto& emptied = Get<tagsQNCOLFInitProperties>("Emptied");
    EXPECT_TRUE(IsRectEmpty(&emptied.placement)) << "the last placement key wins";
    // The flag follows the final placement: the earlier 0,0,8,8 must not leave it set.
    EXPECT_EQ(emptied.flags & QNCOLF_FLG_GRAPHIC, 0u);

    // The picture's margins replace the generic offset and become the frame's margins.
    const auto& margins = Get<tagsQNCOLFInitProperties>("Margins");
    EXPECT_EQ(CRect(margins.genericOffset), CRect(2, 3, 4, 5));
    EXPECT_EQ(CRect(margins.frameMargins), CRect(2, 3, 4, 5));
    // The text asks only for the generic option. The reader adds the frame margins bit itself,
    // along with the margins it filled in.
    EXPECT_EQ(margins.options, QNCOLF_OPT_PREGENERIC | QNCOLF_OPT_FRAMEMARGINS);
    EXPECT_EQ(margins.flags, QNCOLF_FLG_GENERICDRAWING);
    const auto& own = Get<tagsQNCOLFInitProperties>("Own");
    EXPECT_EQ(CRect(own.frameMargins), CRect(9, 9, 9, 9)) << "read after the picture's margins";
    // The frame's own key changes only the frame margins; the generic offset still takes the
    // picture's 2,3,4,5.
    EXPECT_EQ(CRect(own.genericOffset), CRect(2, 3, 4, 5));

    const auto& generic = Get<tagsQNCOLFInitProperties>("Generic");
    // The text gives 10,20,30,45: 30 - 10 = 20 wide and 45 - 20 = 25 high, moved to the origin.
    EXPECT_EQ(CRect(generic.genericOptions.source), CRect(0, 0, 20, 25)) << "the source keeps its size only";
    EXPECT_EQ(generic.flags, QNCOLF_FLG_GENERICDRAWING);

    const auto& plain = Get<tagsQNCOLFInitProperties>("Plain");
    EXPECT_EQ(plain.flags, 0u) << "flags and placements need the init option";
    EXPECT_TRUE(IsRectEmpty(&plain.placement));
}

TEST_F(ClassTemplates, ComboFlagsAlignmentMenuAndCustomParts)
{
    // The widths 4 and 6 tell the standard picture from the custom background.
    m_skin.Picture("a.bmp", 4, 4, RGB(1, 1, 1));
    m_skin.Picture("b.bmp", 6, 6, RGB(2, 2, 2));
    // Combo derives from Base but has its own options line; NoBreak derives from it with no key of
    // its own. Refs names a template of the wrong class twice and one that does not exist.
    Load("[general]\ndibStandard=a.bmp\ndib1=b.bmp\n"
         "[Menu]\ncontrolClass=CQN_Menu\noptions=QNM_OPT_TEXTCOLORDISABLED\nTextHeight=21\n"
         "[Arrow]\ncontrolClass=CQN_UniButton\n"
         "[Field]\ncontrolClass=CQN_Edit\n"
         "[Label]\ncontrolClass=CQN_Static\n"
         "[Base]\ncontrolClass=CQN_ComboBox\noptions=QNCB_OPT_MENUBREAK\nmenuBreakString=||\n"
         "menuAlign=QNCB_MENUALIGN_BOTTOMLEFT\n"
         "[Combo]\ncontrolClass=CQN_ComboBox\nbaseTemplate=Base\n"
         "options=QNCB_OPT_CUSTOMCOMBO | QNCB_OPT_MENUPROPS\n"
         "comboBoxFlags=QNCB_STYLE_OTHER\nflags=QNCB_INTERPRET_SEPARATOR\n"
         "custom.template=Arrow\ncustom.edit=Field\ncustom.background.borders=1,1,1,1\ncustomBkgComboBoxDib=dib1\n"
         "menuTemplate=Menu\n"
         "[Refs]\ncontrolClass=CQN_ComboBox\noptions=QNCB_OPT_CUSTOMCOMBO | QNCB_OPT_MENUPROPS\n"
         "custom.template=Label\ncustom.edit=Nowhere\nmenuTemplate=Label\ncustomBkgComboBoxDib=dib1\n"
         "[NoBreak]\ncontrolClass=CQN_ComboBox\nbaseTemplate=Base\n");
    const auto& base = Get<tagsQNCBInitProperties>("Base");
    EXPECT_EQ(base.menuBreak, "||");
    EXPECT_EQ(base.menuAlignment, static_cast<DWORD>(QNCB_MENUALIGN_BOTTOMLEFT));
    // Base names no picture, so this one comes from dibStandard in the general section.
    ASSERT_NE(base.standardDIB, nullptr);
    EXPECT_EQ(base.standardDIB->GetWidth(), 4);

    const auto& combo = Get<tagsQNCBInitProperties>("Combo");
    // The two keys are not combined: nothing of QNCB_STYLE_OTHER is left in the value.
    EXPECT_EQ(combo.comboFlags, static_cast<DWORD>(QNCB_INTERPRET_SEPARATOR)) << "flags wins over comboBoxFlags";
    // Base sets bottom left and Combo has no menuAlign. The result is the value that the last test
    // also finds in a combo box without a base.
    EXPECT_EQ(combo.menuAlignment, static_cast<DWORD>(QNCB_MENUALIGN_BUTTONBOTTOMRIGHT))
        << "the alignment does not come from the base";
    EXPECT_EQ(combo.menuBreak, "||") << "the base's text is copied";
    EXPECT_EQ(combo.customButton, m_entry->GetTemplateRecord<tagsQNBInitProperties>("Arrow"));
    // Needed beside the comparison above, which two failed lookups would pass as null equal to
    // null.
    EXPECT_NE(combo.customButton, nullptr);
    EXPECT_EQ(combo.customEdit, m_entry->GetTemplateRecord<tagsQNEInitProperties>("Field"));
    EXPECT_NE(combo.customEdit, nullptr);
    EXPECT_EQ(CRect(combo.customBackgroundOptions.borders), CRect(1, 1, 1, 1));
    ASSERT_NE(combo.customBackgroundDIB, nullptr);
    // The picture is dib1. It is taken here because custom.background.borders is present; Refs
    // names the same picture without such a key and gets none.
    EXPECT_EQ(combo.customBackgroundDIB->GetWidth(), 6);
    EXPECT_EQ(combo.menuProps.nTextHeight, 21) << "the menu template's whole record";
    // The options came over with the text height, so the menu record is taken as a whole and not
    // key by key.
    EXPECT_EQ(combo.menuProps.dwOptions, static_cast<DWORD>(QNM_OPT_TEXTCOLORDISABLED));
    EXPECT_TRUE(Ok("Combo"));

    // References of another class or to nothing leave the parts; the background picture needs a key
    // of the background group.
    const auto& refs = Get<tagsQNCBInitProperties>("Refs");
    EXPECT_EQ(refs.customButton, nullptr);
    EXPECT_EQ(refs.customEdit, nullptr);
    EXPECT_EQ(refs.customBackgroundDIB, nullptr);
    // Label is a static control and no menu, so the built-in layout stays.
    EXPECT_EQ(refs.menuProps.nTextHeight, QNM_BUILTIN_LAYOUT.nTextHeight);
    // In a combo box a reference that can't be used is no failure, unlike the list box and picker
    // cases in the next test.
    EXPECT_TRUE(Ok("Refs"));

    // NoBreak inherits Base's options, so the marker is read again, found missing and emptied.
    // Combo replaces the options with a line that lacks this bit, so its marker is not read and
    // the base's text stays.
    EXPECT_EQ(Get<tagsQNCBInitProperties>("NoBreak").menuBreak, "")
        << "under the base's option a missing marker text empties it";
}

TEST_F(ClassTemplates, ScrollBarReferencesOfListBoxesRichEditsAndPickerParts)
{
    // A list box takes a bar only when its flags ask for it and the named template has the
    // matching orientation. Swapped breaks the second condition, Unflagged the first, and Missing
    // names a template that is not there.
    Load("[general]\n"
         "[Vertical]\ncontrolClass=CQN_ScrollBar\noptions=QNSB_OPT_INIT\nflags=QNSB_FLAG_VERTICAL\n"
         "[Horizontal]\ncontrolClass=CQN_ScrollBar\noptions=QNSB_OPT_INIT\nflags=QNSB_FLAG_HORIZONTAL\n"
         "[Arrow]\ncontrolClass=CQN_UniButton\n"
         "[Spin]\ncontrolClass=CQN_SpinButtonCtrl\n"
         "[List]\ncontrolClass=CQN_ListBox\noptions=QNL_OPT_QNSCROLLBARS\n"
         "flags=QNL_FLG_QN_VSCROLLBAR | QNL_FLG_QN_HSCROLLBAR\n"
         "vScrollBar.template=Vertical\nhScrollBar.template=Horizontal\n"
         "[Swapped]\ncontrolClass=CQN_ListBox\noptions=QNL_OPT_QNSCROLLBARS\n"
         "flags=QNL_FLG_QN_VSCROLLBAR | QNL_FLG_QN_HSCROLLBAR\n"
         "vScrollBar.template=Horizontal\nhScrollBar.template=Vertical\n"
         "[Missing]\ncontrolClass=CQN_ListBox\noptions=QNL_OPT_QNSCROLLBARS\nflags=QNL_FLG_QN_VSCROLLBAR\n"
         "vScrollBar.template=Nowhere\n"
         "[Unflagged]\ncontrolClass=CQN_ListBox\noptions=QNL_OPT_QNSCROLLBARS\nvScrollBar.template=Vertical\n"
         "[Rich]\ncontrolClass=CQN_RichEditCtrlEx\noptions=QNRE_OPT_QNSCROLLBARH | QNRE_OPT_QNSCROLLBARV\n"
         "scrollBarH.template=Horizontal\nscrollBarV.template=Arrow\n"
         "[Picker]\ncontrolClass=CQN_DateTimeCtrl\noptions=QNDTC_OPTION_INIT\n"
         "dropdown.template=Arrow\nspin.template=Spin\n"
         "[PickerOnPicker]\ncontrolClass=CQN_DateTimeCtrl\nbaseTemplate=Picker\n"
         "options=QNDTC_OPTION_INIT\ndropdown.template=Nowhere\nspin.template=Arrow\n");
    const auto* vertical = m_entry->GetTemplateRecord<tagsQNSBInitProperties>("Vertical");
    const auto* horizontal = m_entry->GetTemplateRecord<tagsQNSBInitProperties>("Horizontal");
    // Both must exist, or the comparisons below could pass with null on either side.
    ASSERT_TRUE(vertical && horizontal);

    const auto& list = Get<tagsQNLInitProperties>("List");
    EXPECT_EQ(list.scrollBarV, vertical);
    EXPECT_EQ(list.scrollBarH, horizontal);
    EXPECT_TRUE(Ok("List"));
    // A bar of the other orientation is not taken, and is no failure.
    const auto& swapped = Get<tagsQNLInitProperties>("Swapped");
    EXPECT_EQ(swapped.scrollBarV, nullptr);
    EXPECT_EQ(swapped.scrollBarH, nullptr);
    EXPECT_TRUE(Ok("Swapped"));
    // A name that finds nothing fails the template, while a bar of the wrong orientation does not.
    EXPECT_FALSE(Ok("Missing"));
    EXPECT_EQ(Get<tagsQNLInitProperties>("Unflagged").scrollBarV, nullptr) << "the flag asks for the bar";

    const auto& rich = Get<tagsQNREInitProperties>("Rich");
    // The good reference is kept although the other one fails the template. The section has no
    // flags key: for rich edits the option bits ask for the bars.
    EXPECT_EQ(rich.scrollBarH, horizontal);
    EXPECT_EQ(rich.scrollBarV, nullptr) << "a button template is no scroll bar";
    EXPECT_FALSE(Ok("Rich"));

    const auto& picker = Get<tagsQNDTCInfoCreate>("Picker");
    EXPECT_EQ(picker.button, m_entry->GetTemplateRecord<tagsQNBInitProperties>("Arrow"));
    EXPECT_EQ(picker.spin, m_entry->GetTemplateRecord<tagsQNSPInitProperties>("Spin"));
    EXPECT_NE(picker.spin, nullptr);
    EXPECT_TRUE(Ok("Picker"));
    // Names that find nothing keep the base's parts and fail the template.
    const auto& derived = Get<tagsQNDTCInfoCreate>("PickerOnPicker");
    // The record starts from the base's values. Nowhere does not exist and Arrow is a button, not
    // a spin control, so neither replaces what Picker had found.
    EXPECT_EQ(derived.button, picker.button);
    EXPECT_EQ(derived.spin, picker.spin);
    EXPECT_FALSE(Ok("PickerOnPicker"));
}

TEST_F(ClassTemplates, SpinOptionsAndSharedPartPlacements)
{
    // The widths 3, 5 and 7 mark the standard, pressed and highlighted pictures.
    m_skin.Picture("std.bmp", 3, 3, RGB(1, 1, 1));
    m_skin.Picture("pressed.bmp", 5, 5, RGB(2, 2, 2));
    m_skin.Picture("hilite.bmp", 7, 7, RGB(3, 3, 3));
    // The option for setting the pictures comes from Base. Since optionsToAdd is ignored, the init
    // option is not set here, and still the placement and borders keys are read.
    Load("[general]\ndibStandard=std.bmp\ndibPressed=pressed.bmp\ndibHilite=hilite.bmp\n"
         "[Base]\ncontrolClass=CQN_SpinButtonCtrl\noptions=QNSP_OPT_SETDIBS\n"
         "[Spin]\ncontrolClass=CQN_SpinButtonCtrl\nbaseTemplate=Base\noptionsToAdd=QNSP_OPT_INIT\n"
         "placementUp=0,0,8,4\nbordersDown=1,1,1,1\n");
    const auto& spin = Get<tagsQNSPInitProperties>("Spin");
    EXPECT_EQ(spin.options, QNSP_OPT_SETDIBS) << "optionsToAdd is not read";
    // One placementUp key serves the normal, pressed and highlighted up parts alike.
    for (int part : {QNSP_PART_UP, QNSP_PART_UP_PRESSED, QNSP_PART_UP_HILITE})
        EXPECT_EQ(CRect(spin.placements[part]), CRect(0, 0, 8, 4)) << part;
    // The same sharing for the down button's borders. Its placements stay empty, so the up key
    // does not spill over.
    for (int part : {QNSP_PART_DOWN, QNSP_PART_DOWN_PRESSED, QNSP_PART_DOWN_HILITE})
    {
        EXPECT_EQ(CRect(spin.borders[part]), CRect(1, 1, 1, 1)) << part;
        EXPECT_TRUE(IsRectEmpty(&spin.placements[part])) << part;
    }
    // Indexed by part, up and down side by side: parts 0 and 1 use the standard picture, 2 and 3
    // the pressed one, 4 and 5 the highlighted one.
    const int widths[QNSP_PART_COUNT] = {3, 3, 5, 5, 7, 7};
    for (int part = 0; part < QNSP_PART_COUNT; ++part)
    {
        ASSERT_NE(spin.pictures[part], nullptr) << part;
        EXPECT_EQ(spin.pictures[part]->GetWidth(), widths[part]) << part;
    }
}

TEST_F(ClassTemplates, ColourTableAndWheelRules)
{
    // Dark has no options of its own and relies on Bright's; Defaults sets both option bits but
    // gives neither key.
    Load("[general]\n"
         "[Table]\ncontrolClass=CQN_FarbTafelCtrl\nplacement=1,2,3,4\nflags=QNFTC_FLAG_BITMAPSIZE\n"
         "[Orphan]\ncontrolClass=CQN_FarbTafelCtrl\nbaseTemplate=Nowhere\noptions=QNFTC_OPTION_INIT\n"
         "flags=QNFTC_FLAG_BITMAPSIZE\n"
         "[Bright]\ncontrolClass=CQN_ColorWheel\noptions=QNCW_OPT_SET_L_VALUE | QNCW_OPT_RETICLE_OFFSET\n"
         "lValue=300\nreticleOffset=6\n"
         "[Dark]\ncontrolClass=CQN_ColorWheel\nbaseTemplate=Bright\nlValue=0\n"
         "[Half]\ncontrolClass=CQN_ColorWheel\noptions=QNCW_OPT_SET_L_VALUE\nlValue=51\n"
         "[Defaults]\ncontrolClass=CQN_ColorWheel\nbaseTemplate=Half\n"
         "options=QNCW_OPT_SET_L_VALUE | QNCW_OPT_RETICLE_OFFSET\n"
         "[Unset]\ncontrolClass=CQN_ColorWheel\n");
    const auto& table = Get<tagsQNFTCInfoCreate>("Table");
    EXPECT_TRUE(IsRectEmpty(&table.source)) << "nothing is read without the init option";
    EXPECT_EQ(table.flags, 0u);
    // With nothing read, the rectangle and the id are the record's defaults.
    EXPECT_EQ(CRect(table.rect), CRect(0, 0, 10, 10));
    EXPECT_EQ(table.id, 101u);
    EXPECT_TRUE(Ok("Orphan")) << "a colour table's missing base is no failure";
    // The missing base does not stop the section's own keys from being read either.
    EXPECT_EQ(Get<tagsQNFTCInfoCreate>("Orphan").flags, QNFTC_FLAG_BITMAPSIZE);

    EXPECT_EQ(Get<tagsQNCWInitProperties>("Bright").value, 1.0f) << "300 is cut to full lightness";
    EXPECT_EQ(Get<tagsQNCWInitProperties>("Bright").reticleOffset, 6);
    // A given 0 counts as a value: it replaces the base's 1.0 and is not taken for a missing key.
    EXPECT_EQ(Get<tagsQNCWInitProperties>("Dark").value, 0.0f);
    // The value is the key divided by 255, and 51 / 255 = 0.2. The comparison allows for rounding
    // in the division.
    EXPECT_FLOAT_EQ(Get<tagsQNCWInitProperties>("Half").value, 0.2f);
    // Both keys start from values of their own, not from the base's.
    const auto& defaults = Get<tagsQNCWInitProperties>("Defaults");
    // The base Half holds 0.2, yet with the option bit set and no key the value goes back to full
    // lightness.
    EXPECT_EQ(defaults.value, 1.0f);
    EXPECT_EQ(defaults.reticleOffset, 0);
    EXPECT_EQ(Get<tagsQNCWInitProperties>("Unset").value, 1.0f);
}

// One template of each class in one file; the records of the new classes equal records filled by
// hand, field by field.
TEST_F(ClassTemplates, AFileWithATemplateOfEveryClass)
{
    m_skin.Picture("a.bmp", 4, 4, RGB(1, 1, 1));
    // The sections are kept short, so many fields of each record must come out at their defaults.
    // Bar stands before Rich, which refers to it by name.
    Load("[general]\ndibStandard=a.bmp\ncolorText=10,20,30\n"
         "[Button]\ncontrolClass=CQN_UniButton\nplacement=0,0,4,4\n"
         "[Label]\ncontrolClass=CQN_Static\ntextHeight=12\n"
         "[Frame]\ncontrolClass=CQN_ColorFrame\noptions=QNCOLF_OPT_INIT | QNCOLF_OPT_FRAMECOLOR\n"
         "placement=0,0,4,4\nframeColor=colorText\n"
         "[Edit]\ncontrolClass=CQN_Edit\ntextColor=colorText\n"
         "[Fader]\ncontrolClass=CQN_Fader\nflags=QNF_HORIZONTAL\n"
         "[Combo]\ncontrolClass=CQN_ComboBox\nstyle=WS_CHILD\nmenuPopupFlagsToAdd=TPM_RIGHTALIGN\n"
         "[List]\ncontrolClass=CQN_ListBox\noptions=QNL_OPT_SETITEMHEIGHT | QNL_OPT_SETCOLOR\nitemHeight=18\n"
         "textColor=colorText\n"
         "[Meter]\ncontrolClass=CQN_PeakMeterCtrl\nrange=40\n"
         "[Bar]\ncontrolClass=CQN_ScrollBar\noptions=QNSB_OPT_INIT\nflags=QNSB_FLAG_VERTICAL\n"
         "[Spin]\ncontrolClass=CQN_SpinButtonCtrl\noptions=QNSP_OPT_INIT\nflags=QNSP_FLAG_OWNERDRAWN\n"
         "correction=1,1,1,1\n"
         "[Rich]\ncontrolClass=CQN_RichEditCtrlEx\noptions=QNRE_OPT_QNSCROLLBARV | QNRE_OPT_BACKGROUNDCOLOR\n"
         "scrollBarV.template=Bar\nscrollBarV.style=WS_CHILD\ncolorBackground=1,2,3\n"
         "[Picker]\ncontrolClass=CQN_DateTimeCtrl\noptions=QNDTC_OPTION_NONCLIENTEDGE\nnonclientedge=2,2,2,2\n"
         "[Table]\ncontrolClass=CQN_FarbTafelCtrl\noptions=QNFTC_OPTION_INIT\nplacement=0,0,4,4\n"
         "[Knob]\ncontrolClass=CQN_Knob\n"
         "[Menu]\ncontrolClass=CQN_Menu\nTextHeight=19\n"
         "[Wheel]\ncontrolClass=CQN_ColorWheel\noptions=QNCW_OPT_LINE_COLOR\nlineColor=colorText\n"
         "[Dialog]\ncontrolClass=CQN_BeautyDialog\n");
    // The general section is not counted. The number must grow with each section added, as must
    // the bound of the loop below.
    ASSERT_EQ(m_entry->GetNumberOfTemplates(), 17);
    for (int index = 0; index < 17; ++index)
    {
        const QN_TEMPLATE_ENTRY entry = m_entry->GetTemplate(static_cast<unsigned>(index));
        EXPECT_NE(entry.record, nullptr) << entry.sectionName;
        EXPECT_TRUE(entry.ok) << entry.sectionName;
    }
    // Number 1 is the picture of dibStandard; the records below must hold this same pointer, not a
    // second copy of the picture.
    const CQN_DIB* standard = m_entry->GetDIB(1);
    ASSERT_NE(standard, nullptr);
    // What the alias colorText stands for. Several sections use it, so each reader has to look it
    // up in the general section.
    const COLORREF text = RGB(10, 20, 30);

    EXPECT_EQ(Get<tagsQNBInitProperties>("Button").standardDIB, standard);
    EXPECT_EQ(Get<tagsQNSInitProperties>("Label").fontHeight, 12);
    EXPECT_EQ(Get<tagsQNEInitProperties>("Edit").textColor, text);
    EXPECT_EQ(Get<tagsQNFInitProperties>("Fader").flags, static_cast<DWORD>(QNF_HORIZONTAL));
    EXPECT_EQ(Get<tagsQNPMInitProperties>("Meter").range, 40.0f);
    // The section gives nothing but its class, so 50 is the default.
    EXPECT_EQ(Get<tagsQNKInitProperties>("Knob").defaultPosition, 50);
    EXPECT_EQ(Get<QNM_INFO_PROPS>("Menu").nTextHeight, 19);
    EXPECT_NE(m_entry->GetTemplateRecord<tagsQNBDLGInitProperties>("Dialog"), nullptr);

    // Starts from a fresh record and changes just what the text should change. The fields not set
    // here are compared too, which shows that the reader leaves them at their defaults.
    tagsQNCOLFInitProperties frame = tagsQNCOLFInitProperties();
    frame.options = QNCOLF_OPT_INIT | QNCOLF_OPT_FRAMECOLOR;
    frame.picture = m_entry->GetDIB(1);
    frame.placement = RECT{0, 0, 4, 4};
    // The text has no flags key; the flag follows from the placement, as in the frame test above.
    frame.flags = QNCOLF_FLG_GRAPHIC;
    frame.frameColor = text;
    using COLF = tagsQNCOLFInitProperties;
    ExpectSameFields(Get<COLF>("Frame"), frame, &COLF::options, &COLF::style, &COLF::rect, &COLF::flags, &COLF::picture,
                     &COLF::placement, &COLF::genericOffset, &COLF::frameColor, &COLF::backgroundColor,
                     &COLF::transparentColor, &COLF::captionHeight, &COLF::logFont, &COLF::textColor, &COLF::text,
                     &COLF::frameMargins, &COLF::textOffset, &COLF::textFormat);

    const auto& combo = Get<tagsQNCBInitProperties>("Combo");
    // A default record supplies the expected values for the fields the section does not mention.
    const tagsQNCBInitProperties fresh;
    EXPECT_EQ(combo.standardDIB, standard);
    // The general section names only a standard picture, and it does not stand in for the pressed
    // one.
    EXPECT_EQ(combo.pressedDIB, nullptr);
    EXPECT_EQ(combo.style, static_cast<DWORD>(WS_CHILD));
    EXPECT_EQ(combo.menuPopupFlagsToAdd, static_cast<DWORD>(TPM_RIGHTALIGN));
    EXPECT_EQ(combo.menuAlignment, static_cast<DWORD>(QNCB_MENUALIGN_BUTTONBOTTOMRIGHT));
    EXPECT_EQ(combo.options, fresh.options);
    EXPECT_EQ(combo.comboFlags, fresh.comboFlags);
    EXPECT_EQ(combo.customPictureSizeMode, fresh.customPictureSizeMode);
    EXPECT_EQ(combo.menuProps.dwFlags, fresh.menuProps.dwFlags);
    EXPECT_EQ(combo.menuBreak, fresh.menuBreak);

    // The list box text has no scroll bar keys, so both bar pointers are expected as in a fresh
    // record.
    tagsQNLInitProperties list = tagsQNLInitProperties();
    list.options = QNL_OPT_SETITEMHEIGHT | QNL_OPT_SETCOLOR;
    list.itemHeight = 18;
    list.textColor = text;
    using L = tagsQNLInitProperties;
    ExpectSameFields(Get<L>("List"), list, &L::options, &L::style, &L::rect, &L::flags, &L::backgroundColor,
                     &L::selectedBackgroundColor, &L::textColor, &L::selectedTextColor, &L::font, &L::itemHeight,
                     &L::scrollBarV, &L::scrollBarH);

    tagsQNSPInitProperties spin = tagsQNSPInitProperties();
    spin.options = QNSP_OPT_INIT;
    spin.flags = QNSP_FLAG_OWNERDRAWN;
    spin.correction = RECT{1, 1, 1, 1};
    // The general section has only the standard picture, so just the two normal parts get one. The
    // pressed and highlighted parts are expected as in a fresh record, and Equal walks the whole
    // array to check them.
    for (int part : {QNSP_PART_UP, QNSP_PART_DOWN})
        spin.pictures[part] = m_entry->GetDIB(1);
    using SP = tagsQNSPInitProperties;
    ExpectSameFields(Get<SP>("Spin"), spin, &SP::options, &SP::style, &SP::rect, &SP::flags, &SP::correction,
                     &SP::pictures, &SP::placements, &SP::borders);

    tagsQNREInitProperties rich = tagsQNREInitProperties();
    rich.options = QNRE_OPT_QNSCROLLBARV | QNRE_OPT_BACKGROUNDCOLOR;
    rich.backgroundColor = RGB(1, 2, 3);
    // The lookup answers a const record while the field is a plain pointer. The cast only lets the
    // two be compared; nothing is written through it.
    rich.scrollBarV = const_cast<tagsQNSBInitProperties*>(m_entry->GetTemplateRecord<tagsQNSBInitProperties>("Bar"));
    rich.scrollBarVStyle = WS_CHILD;
    // Without this check a lookup that found nothing would give null on both sides and pass.
    ASSERT_NE(rich.scrollBarV, nullptr);
    using RE = tagsQNREInitProperties;
    ExpectSameFields(Get<RE>("Rich"), rich, &RE::options, &RE::style, &RE::rect, &RE::flags, &RE::backgroundColor,
                     &RE::reserved, &RE::scrollBarHId, &RE::scrollBarH, &RE::scrollBarHStyle, &RE::scrollBarHExStyle,
                     &RE::scrollBarVId, &RE::scrollBarV, &RE::scrollBarVStyle, &RE::scrollBarVExStyle);

    tagsQNDTCInfoCreate picker = tagsQNDTCInfoCreate();
    picker.options = QNDTC_OPTION_NONCLIENTEDGE;
    // No key in the section names this picture: the picker takes the general standard picture as
    // its background.
    picker.background = m_entry->GetDIB(1);
    picker.edges = RECT{2, 2, 2, 2};
    using DTC = tagsQNDTCInfoCreate;
    ExpectSameFields(Get<DTC>("Picker"), picker, &DTC::options, &DTC::rect, &DTC::parent, &DTC::id, &DTC::style,
                     &DTC::exStyle, &DTC::flags, &DTC::button, &DTC::spin, &DTC::font, &DTC::background, &DTC::edges);

    // The rectangle and the id are not set by hand, because a fresh record already carries the
    // defaults seen in the colour table test.
    tagsQNFTCInfoCreate table = tagsQNFTCInfoCreate();
    table.options = QNFTC_OPTION_INIT;
    table.picture = m_entry->GetDIB(1);
    table.source = RECT{0, 0, 4, 4};
    using FTC = tagsQNFTCInfoCreate;
    ExpectSameFields(Get<FTC>("Table"), table, &FTC::options, &FTC::rect, &FTC::parent, &FTC::id, &FTC::style,
                     &FTC::exStyle, &FTC::picture, &FTC::source, &FTC::flags);

    tagsQNCWInitProperties wheel = tagsQNCWInitProperties();
    wheel.options = QNCW_OPT_LINE_COLOR;
    // The wheel takes the standard picture as its reticle without a key of its own.
    wheel.reticle = m_entry->GetDIB(1);
    wheel.lineColor = text;
    using CW = tagsQNCWInitProperties;
    ExpectSameFields(Get<CW>("Wheel"), wheel, &CW::reticle, &CW::backgroundColor, &CW::options, &CW::flags, &CW::rect,
                     &CW::reticlePlacement, &CW::style, &CW::lineColor, &CW::reticleOffset, &CW::value);
}
