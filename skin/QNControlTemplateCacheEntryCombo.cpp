// The template reader of the combo box.
#include <windows.h>

#include <afxwin.h>

#include <iterator>

#include "QNBInitProperties.h"
#include "QNCBInitProperties.h"
#include "QNControlTemplateCacheEntry.h"
#include "QNEInitProperties.h"
#include "QNGUIUtils.h"
#include "QNIniFileReader.h"
#include "QN_ComboBox.h"
#include "QN_Menu.h"
#include "detail/QNTemplateKeys.h"
#include "detail/QNTemplateValues.h"

using namespace qngui::skin::detail;

namespace
{
using CB = tagsQNCBInitProperties;
// Rows with gate 0 are read for each combo box template, the others only under their bit.
// QNCB_OPT_BUTTONTEXTCOLOR opens six rows: the five slots of buttonTextColors, addressed by the
// index given to KeyAt, and the button's background colour. Order counts where two rows share a
// field: "comboBoxFlags" 1 followed by "flags" 2 leaves 2, while a missing "flags" leaves 1.
constexpr SKeyRow kComboBoxKeys[] = {
    // "flags" is read after "comboBoxFlags" into the same word, so it wins.
    Key<EKeyForm::Flags, &CB::comboFlags>("comboBoxFlags", 0),
    Key<EKeyForm::Flags, &CB::comboFlags>("flags", 0),
    Key<EKeyForm::Flags, &CB::buttonFlags>("buttonFlags", 0),
    Key<EKeyForm::Flags, &CB::buttonXFlags>("buttonXFlags", 0),
    Key<EKeyForm::Flags, &CB::menuFlags>("menuFlags", 0),
    Key<EKeyForm::Flags, &CB::style>("style", 0),
    Key<EKeyForm::Rect, &CB::comboPlacement>("comboDIB.placement", 0),
    Key<EKeyForm::Rect, &CB::buttonPlacement>("buttonDIB.placement", 0),
    Key<EKeyForm::Int, &CB::leftPixels>("leftPixels", QNCB_OPT_LEFTPIXELS),
    Key<EKeyForm::Size, &CB::customPictureOffset>("customPictureOffset", QNCB_OPT_CUSTOM_MENU_PICTURES),
    Key<EKeyForm::Int, &CB::customPictureSizeMode>("customPictureSizeMode", QNCB_OPT_CUSTOM_MENU_PICTURES),
    Key<EKeyForm::Colour, &CB::menuColor>("backgroundColor", QNCB_OPT_MENUCOLOR),
    Key<EKeyForm::Colour, &CB::menuSelectedColor>("backgroundSelectedColor", QNCB_OPT_MENUCOLOR),
    Key<EKeyForm::Colour, &CB::textColor>("textColor", QNCB_OPT_TEXTCOLOR),
    Key<EKeyForm::Colour, &CB::selectedTextColor>("selectedTextColor", QNCB_OPT_TEXTCOLOR),
    Key<EKeyForm::Colour, &CB::disabledTextColor>("disabledTextColor", QNCB_OPT_DISTEXTCOLOR),
    // The button's colours in the order standard, pressed, mouse-over, highlighted, disabled.
    KeyAt<EKeyForm::Colour, &CB::buttonTextColors, 0>("buttonTextColor", QNCB_OPT_BUTTONTEXTCOLOR),
    KeyAt<EKeyForm::Colour, &CB::buttonTextColors, 1>("buttonPressedColor", QNCB_OPT_BUTTONTEXTCOLOR),
    KeyAt<EKeyForm::Colour, &CB::buttonTextColors, 2>("buttonMouseOverColor", QNCB_OPT_BUTTONTEXTCOLOR),
    KeyAt<EKeyForm::Colour, &CB::buttonTextColors, 3>("buttonHighlightColor", QNCB_OPT_BUTTONTEXTCOLOR),
    KeyAt<EKeyForm::Colour, &CB::buttonTextColors, 4>("buttonDisabledColor", QNCB_OPT_BUTTONTEXTCOLOR),
    Key<EKeyForm::Colour, &CB::buttonBackgroundColor>("buttonBackgroundColor", QNCB_OPT_BUTTONTEXTCOLOR),
    Key<EKeyForm::Rect, &CB::buttonTextOffset>("buttonTextOffset", QNCB_OPT_BUTTONTEXTOFFSET),
    Key<EKeyForm::Flags, &CB::buttonTextFormat>("buttonTextFormat", QNCB_OPT_BUTTONTEXTOFFSET),
    Key<EKeyForm::Font, &CB::logFont>("font", QNCB_OPT_CHANGEFONT),
    Key<EKeyForm::Rect, &CB::disabledPlacement>("comboDisabledDIB.placement", QNCB_OPT_SETDISABLED),
    Key<EKeyForm::Rect, &CB::mouseOverPlacement>("comboMouseOverDIB.placement", QNCB_OPT_MOUSEOVERSTATE),
    // The custom combo's parts, the menu-break text, the menu template and the alignment follow their
    // own rules (FillComboBoxProps).
    Key<EKeyForm::Rect, &CB::customEditMargin>("custom.edit.margin", QNCB_OPT_CUSTOMEDIT_MARGIN),
    Key<EKeyForm::Flags, &CB::menuPopupFlagsToAdd>("menuPopupFlagsToAdd", 0),
    Key<EKeyForm::Flags, &CB::menuPopupFlagsToRemove>("menuPopupFlagsToRemove", 0),
};
} // namespace

namespace qngui::skin::detail
{
// Taking the size from the array keeps the count right when rows change.
const SKeyTable kComboBoxKeyTable = {kComboBoxKeys, std::size(kComboBoxKeys)};
} // namespace qngui::skin::detail

// Follows the common protocol and then resolves the parts that come from other templates of the
// same file: the button, the edit and the drop-down menu. The first two stay references into the
// entry's records, the menu is copied by value, so a record filled here must not be used for its
// button or edit after the entry is gone.
bool CQNControlTemplateCacheEntry::FillComboBoxProps(CQNIniFileReader* reader, const char* section,
                                                     tagsQNCBInitProperties* record,
                                                     CQNControlTemplateCacheEntry* entry)
{
    if (!CanRead(reader, section, record, entry))
        return false;
    // Resolved through the entry, which keeps the picture references; the record only points at
    // them. A section without one of these keys gets the state picture named by the fallback
    // alias.
    record->standardDIB = entry->GetDIBByAliasOrAlternativeKey(section, "standardComboBoxDib", "dibStandard");
    record->pressedDIB = entry->GetDIBByAliasOrAlternativeKey(section, "pressedComboBoxDib", "dibPressed");
    record->disabledDIB = entry->GetDIBByAliasOrAlternativeKey(section, "disabledComboBoxDib", "dibDisabled");
    record->mouseOverDIB = entry->GetDIBByAliasOrAlternativeKey(section, "hiliteComboBoxDib", "dibHilite");
    // Copied before any option or key is read, so that the section's own values win over the
    // base's. A failed copy is remembered for the return, and reading goes on.
    const bool baseFound = CopyBaseTemplate(reader, section, record, entry);
    // Starts from the bits now in the record, which are the base's when one was copied.
    record->options =
        CQNGUIUtils::GetOptions(reader, section, "options", "optionsToAdd", "optionsToRemove", record->options);
    const DWORD options = record->options;
    // Unlike the button's reader, this one passes false, so a gated table key that is missing
    // passes without a debug report.
    entry->ReadKeys(kComboBoxKeyTable, record, options, reader, section, false);

    // The custom combo's button and edit come from templates of the file; a name without one keeps
    // what the record has.
    if (options & QNCB_OPT_CUSTOMCOMBO)
    {
        // The class name makes the cast to the button's record type valid: a template of another
        // class counts as not found. With clear false such a name leaves the pointer alone, and
        // the unused answer means it does not affect this method's result.
        entry->ReadReference(reader, section, "custom.template", "CQN_UniButton", record->customButton, false);
        entry->ReadReference(reader, section, "custom.edit", "CQN_Edit", record->customEdit, false);
        // The picture is looked up only when the group gave something. A section with
        // "custom.background.quality" alone answers false here, so customBackgroundDIB stays as it
        // was.
        if (FillGenericOptions(&record->customBackgroundOptions, reader, section, "custom.background"))
            record->customBackgroundDIB =
                entry->GetDIBByAliasOrAlternativeKey(section, "customBkgComboBoxDib", "dibStandard");
    }
    if (options & QNCB_OPT_MENUBREAK)
    {
        TemplateValue marker;
        // The answer of Read is not tested, so menuBreak is assigned whenever the bit is set and
        // does not keep a base's text.
        marker.Read(reader, section, "menuBreakString");
        record->menuBreak = marker.Text();
    }
    if (options & QNCB_OPT_MENUPROPS)
    {
        // The drop-down takes the menu template's whole record.
        bool named = false;
        // Only a template of class "CQN_Menu" is returned, which is what allows the cast. When
        // none is found, menuProps keeps what it had, for example the base's menu.
        if (const void* menu = entry->ReferencedRecord(reader, section, "menuTemplate", "CQN_Menu", &named))
            record->menuProps = *static_cast<const QNM_INFO_PROPS*>(menu);
        // Tells a missing key from a name that leads nowhere; only the missing key is reported at
        // this point.
        if (!named)
            ReportMissingKey(section, "menuTemplate");
    }
    // The alignment starts from the button's bottom right corner, not from a base's value.
    record->menuAlignment = CQNGUIUtils::GetFlags(reader, section, "menuAlign", QNCB_MENUALIGN_BUTTONBOTTOMRIGHT);
    // Reports the base only; a button, edit or menu template that was not found does not turn it
    // false.
    return baseFound;
}
