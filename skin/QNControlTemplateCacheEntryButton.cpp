// The template reader of the universal button.
#include <windows.h>

#include <afxwin.h>

#include <iterator>
#include <memory>

#include "QNBInitProperties.h"
#include "QNControlTemplateCacheEntry.h"
#include "QNGUIUtils.h"
#include "QNIniFileReader.h"
#include "QNMultipleTextFormat.h"
#include "detail/QNTemplateKeys.h"
#include "detail/QNTemplateValues.h"

using namespace qngui::skin::detail;

namespace
{
using B = tagsQNBInitProperties;
// ReadKeys walks these rows in order once the option bits are settled. A row gated by 0 is read
// for each button template; another row is read only when its bit is set. One bit can open several
// rows: QNB_OPT_TEXTCOLOR opens the five text colours, so a template that sets it is expected to
// give all five, and each one missing is reported and leaves its field.
constexpr SKeyRow kButtonKeys[] = {
    Key<EKeyForm::Flags, &B::flags, B>("flags", 0),
    Key<EKeyForm::Flags, &B::extendedFlags, B>("extendedFlags", 0),
    Key<EKeyForm::Rect, &B::placement, B>("placement", 0),
    Key<EKeyForm::Colour, &B::backgroundColor, B>("backgroundColor", 0),
    Key<EKeyForm::Rect, &B::secondPlacement, B>("secondDibPlacement", QNB_OPT_SECONDDIB),
    Key<EKeyForm::Rect, &B::thirdPlacement, B>("thirdDibPlacement", QNB_OPT_THIRDDIB),
    Key<EKeyForm::Flags, &B::exStyle, B>("styleEx", QNB_OPT_STYLEEX),
    Key<EKeyForm::Rect, &B::genericOffset, B>("genericOffset", QNB_OPT_PREGENERIC),
    Key<EKeyForm::Flags, &B::genericType, B>("genericType", QNB_OPT_PREGENERIC),
    Key<EKeyForm::Generic, &B::genericOptions, B>("genericDrawing", QNB_OPT_PREGENERICSTRUCT),
    Key<EKeyForm::Font, &B::font, B>("font", QNB_OPT_SETFONT),
    Key<EKeyForm::Colour, &B::textColor, B>("textColor", QNB_OPT_TEXTCOLOR),
    Key<EKeyForm::Colour, &B::pressedTextColor, B>("pressedColor", QNB_OPT_TEXTCOLOR),
    Key<EKeyForm::Colour, &B::hiliteTextColor, B>("mouseOverColor", QNB_OPT_TEXTCOLOR),
    Key<EKeyForm::Colour, &B::pressedHiliteTextColor, B>("hiliteColor", QNB_OPT_TEXTCOLOR),
    Key<EKeyForm::Colour, &B::disabledTextColor, B>("disabledColor", QNB_OPT_TEXTCOLOR),
    Key<EKeyForm::Rect, &B::textOffset, B>("textOffset", QNB_OPT_TEXTOFFSET),
    Key<EKeyForm::Flags, &B::textFormat, B>("textFormat", QNB_OPT_TEXTFORMAT),
    Key<EKeyForm::Size, &B::minTextExtent, B>("minimumTextExtend", QNB_OPT_MINTEXTEXT),
    Key<EKeyForm::Size, &B::maxTextExtent, B>("maximumTextExtend", QNB_OPT_MAXTEXTEXT),
    // The "borderStyle." group fills the border record (FillUniButtonProps).
    Key<EKeyForm::Rect, &B::markerPlacement, B>("markerPlacement", QNB_OPT_MARKERDIB),
    Key<EKeyForm::Colour, &B::markerColor, B>("markerColor", QNB_OPT_SETMARKER),
    Key<EKeyForm::Rect, &B::markerRect, B>("markerRect", QNB_OPT_SETMARKER),
    Key<EKeyForm::Flags, &B::markerStyle, B>("markerStyle", QNB_OPT_SETMARKER),
    Key<EKeyForm::Flags16, &B::disabledDIBIndex, B>("disabledDIBIndex", QNB_OPT_DISABLEDDIBS),
    Key<EKeyForm::Flags16, &B::checkMarkDisabledDIBIndex, B>("disabledCheckedDIBIndex", QNB_OPT_DISABLEDDIBS),
    Key<EKeyForm::Flags16, &B::mouseOverDIBIndex, B>("hoverDIBIndex", QNB_OPT_MOUSEOVERDIBS),
    Key<EKeyForm::Flags16, &B::checkMarkMouseOverDIBIndex, B>("hoverCheckedDIBIndex", QNB_OPT_MOUSEOVERDIBS),
    Key<EKeyForm::Flags16, &B::animationDIBIndex1, B>("animationDIBIndex", QNB_OPT_ANIMATIONDIBS),
    Key<EKeyForm::Flags16, &B::animationDIBIndex2, B>("animationHighlightDIBIndex", QNB_OPT_ANIMATIONDIBS),
    // "animationType" fills four fields (FillUniButtonProps).
    Key<EKeyForm::Flags, &B::keys, B>("handledKeys", QNB_OPT_HANDLEKEYS),
    // "multiFormat", "iconPlacement", the icon picture and "iconCount" follow their own rules.
    Key<EKeyForm::Flags, &B::iconFlags, B>("iconFlags", QNB_OPT_SETICONDIB),
    Key<EKeyForm::Int, &B::iconIndex, B>("iconIndex", QNB_OPT_SETICONINDEX),
    Key<EKeyForm::Rect, &B::iconOffset, B>("iconOffset", QNB_OPT_SETICONOFFSET),
    Key<EKeyForm::IconAnimation, &B::iconAnimation, B>("iconAnimation", QNB_OPT_SETICONANIMATION),
};

} // namespace

namespace qngui::skin::detail
{
// The row count comes from the array itself, so a row can be added or removed without a number to
// keep in step.
const SKeyTable kButtonKeyTable = {kButtonKeys, std::size(kButtonKeys)};
} // namespace qngui::skin::detail

// Pictures come first, then the base record, the option bits, the plain keys of the table, and
// last the groups that one table row cannot express. The order matters: the base supplies the
// values that missing keys leave in place, and the bits decide which of the later keys are read at
// all.
bool CQNControlTemplateCacheEntry::FillUniButtonProps(CQNIniFileReader* reader, const char* section,
                                                      tagsQNBInitProperties* record,
                                                      CQNControlTemplateCacheEntry* entry)
{
    if (!CanRead(reader, section, record, entry))
        return false;
    // Each picture has a key of its own and an alias to fall back on. The disabled, second and
    // third pictures share the fallback "dibDisabled", so a section that names none of the three
    // gets the same picture for them. The reference belongs to the entry, so the pointers are good
    // only as long as the entry lives.
    record->standardDIB = entry->GetDIBByAliasOrAlternativeKey(section, "standardButtonDib", "dibStandard");
    record->pressedDIB = entry->GetDIBByAliasOrAlternativeKey(section, "pressedButtonDib", "dibPressed");
    record->disabledDIB = entry->GetDIBByAliasOrAlternativeKey(section, "disabledButtonDib", "dibDisabled");
    record->mouseOverDIB = entry->GetDIBByAliasOrAlternativeKey(section, "hiliteButtonDib", "dibHilite");
    record->secondDIB = entry->GetDIBByAliasOrAlternativeKey(section, "secondButtonDib", "dibDisabled");
    record->thirdDIB = entry->GetDIBByAliasOrAlternativeKey(section, "thirdButtonDib", "dibDisabled");
    // Must run before the options and keys are read, because a copy made later would overwrite
    // what the section itself says. A base that is not found does not stop the reading; the answer
    // is only kept for the return.
    const bool baseFound = CopyBaseTemplate(reader, section, record, entry);
    // The record's present bits go in as the starting value, so a template with a base works from
    // the base's options.
    record->options =
        CQNGUIUtils::GetOptions(reader, section, "options", "optionsToAdd", "optionsToRemove", record->options);
    // No row of the table writes the options word, so this copy and the record agree for all the
    // tests below.
    const DWORD options = record->options;
    // The last argument asks for a debug report of each gated key that is missing.
    entry->ReadKeys(kButtonKeyTable, record, options, reader, section, true);
    // The highlighted picture is cut where the others are.
    record->mouseOverPlacement = record->placement;

    TemplateValue value;
    if (options & QNB_OPT_BORDERSTYLESTRUCT)
    {
        tagsQNBBorderStyle& border = record->borderStyleRecord;
        // Only the low 16 bits fit the field: 0x00010002 would be stored as 0x0002.
        if (value.Read(reader, section, "borderStyle.style"))
            border.style = static_cast<WORD>(value.Flags());
        // The present width is the default, so a missing key keeps a base's value. The cast keeps
        // 16 bits, and 65537 would become 1.
        border.lineWidth =
            static_cast<WORD>(CQNGUIUtils::GetInt(reader, section, "borderStyle.nBorder", border.lineWidth));
        if (value.Read(reader, section, "borderStyle.borderRect"))
            border.insets = value.Rect();
        border.color = entry->GetColorRef(reader, section, "borderStyle.borderColor", border.color);
    }
    // Read under its bit and after the base copy, so the result replaces a marker picture that
    // came from the base.
    if (options & QNB_OPT_MARKERDIB)
        record->markerDIB = entry->GetDIBByAliasOrAlternativeKey(section, "markerButtonDib", "dibStandard");
    if (options & QNB_OPT_SETANIMATION)
    {
        if (value.Read(reader, section, "animationType"))
        {
            // The rectangle is only a carrier for four plain numbers: left 2, top 50, right 10 and
            // bottom 0 become type 2, period 50 and the parameters 10 and 0. Without the key, all
            // four fields keep their values.
            const RECT numbers = value.Rect();
            record->effectType = numbers.left;
            record->effectPeriod = numbers.top;
            record->effectParameter1 = numbers.right;
            record->effectParameter2 = numbers.bottom;
        }
        else
            ReportMissingKey(section, "animationType");
    }
    if (options & QNB_OPT_MARKUPTEXTFORMAT)
    {
        // The record owns this object through a raw pointer. It is created only when there is
        // none, since replacing an existing one here would lose it; an existing one is filled in
        // place.
        if (!record->multipleTextFormat)
            record->multipleTextFormat = new CQNMultipleTextFormat();
        // Passing the entry instead of a state name selects the overload that goes through all
        // four states.
        FillMultipleTextFormat(record->multipleTextFormat, reader, section, "multiFormat", entry);
    }
    // Only "iconFlags" of this option stands in the table. The rest is read here because the
    // picture depends on whether "iconPlacement" is present.
    if (options & QNB_OPT_SETICONDIB)
        entry->ReadIconPicture(reader, section, "iconStaticDib", &record->iconDIB, &record->iconPlacement,
                               &record->iconCount, &record->disabledIconAlpha);
    // False speaks of the base alone: by now the record holds everything the section's own keys
    // gave.
    return baseFound;
}
