// The template readers of the framed panel, the skinned list box, the rich edit field, the date-time
// picker and the spin button.
#include <windows.h>

#include <afxwin.h>

#include <iterator>
#include <string_view>

#include "QNCOLFInitProperties.h"
#include "QNControlTemplateCacheEntry.h"
#include "QNDTCInfoCreate.h"
#include "QNGUIUtils.h"
#include "QNIniFileReader.h"
#include "QNLInitProperties.h"
#include "QNREInitProperties.h"
#include "QNSBInitProperties.h"
#include "QNSPInitProperties.h"
#include "QN_DIB.h"
#include "QN_ScrollBar.h"
#include "detail/QNTemplateKeys.h"
#include "detail/QNTemplateValues.h"

using namespace qngui::skin::detail;

namespace
{
using COLF = tagsQNCOLFInitProperties;
// The placement keys stand in the order in which a later one replaces an earlier one. The caption
// keys and the margins follow the panel's own rules (FillColorFrameProps), so they form the table's
// second part.
constexpr SKeyRow kColorFrameKeys[] = {
    Key<EKeyForm::Flags, &COLF::flags>("flags", QNCOLF_OPT_INIT),
    Key<EKeyForm::Rect, &COLF::placement>("placement", QNCOLF_OPT_INIT),
    Key<EKeyForm::Rect, &COLF::placement>("graphics.Placement", QNCOLF_OPT_INIT),
    Key<EKeyForm::Rect, &COLF::placement>("graphic.Placement", QNCOLF_OPT_INIT),
    Key<EKeyForm::Colour, &COLF::frameColor>("frameColor", QNCOLF_OPT_FRAMECOLOR),
    Key<EKeyForm::Colour, &COLF::backgroundColor>("backgroundColor", QNCOLF_OPT_BKGCOLOR),
    Key<EKeyForm::Rect, &COLF::genericOffset>("genericOffset", QNCOLF_OPT_PREGENERIC),
    // "graphics.Margins" (FillColorFrameProps) goes here.
    Key<EKeyForm::Generic, &COLF::genericOptions>("generic", QNCOLF_OPT_PREGENERICSTRUCT),
    Key<EKeyForm::Font, &COLF::logFont>("font", QNCOLF_OPT_SETFONT),
    Key<EKeyForm::Colour, &COLF::textColor>("captionColor", QNCOLF_OPT_SETFONT),
    Key<EKeyForm::Rect, &COLF::textOffset>("textOffset", QNCOLF_OPT_TEXTOFFSET),
    Key<EKeyForm::Int, &COLF::captionHeight>("captionHeight", QNCOLF_OPT_CAPTIONHEIGHT),
    Key<EKeyForm::Flags, &COLF::textFormat>("textFormat", QNCOLF_OPT_DRAWTEXTFORMAT),
    Key<EKeyForm::Rect, &COLF::frameMargins>("frameMargins", QNCOLF_OPT_FRAMEMARGINS),
    Key<EKeyForm::Colour, &COLF::transparentColor>("transparencyColor", QNCOLF_OPT_TRANSPARENCY),
};
// Where "graphics.Margins" is read: it may open the gate of "frameMargins".
constexpr size_t kColorFrameSecondPart = 7;
// Ties the index to the row it must name. A row added or removed before "generic" stops the build
// until kColorFrameSecondPart is adjusted; without this check the split would silently move to
// another row.
static_assert(std::string_view(kColorFrameKeys[kColorFrameSecondPart].key) == "generic");

using L = tagsQNLInitProperties;
// "flags" names no option bit, and FillListBoxProps relies on its value after ReadKeys: the flags
// say which of the two scroll bars the list box wants. The four colours share one bit, so a
// template switches them on together.
constexpr SKeyRow kListBoxKeys[] = {
    Key<EKeyForm::Flags, &L::flags>("flags", 0),
    Key<EKeyForm::Font, &L::font>("font", QNL_OPT_SETFONT),
    Key<EKeyForm::Int, &L::itemHeight>("itemHeight", QNL_OPT_SETITEMHEIGHT),
    Key<EKeyForm::Colour, &L::textColor>("textColor", QNL_OPT_SETCOLOR),
    Key<EKeyForm::Colour, &L::selectedTextColor>("selectedTextColor", QNL_OPT_SETCOLOR),
    Key<EKeyForm::Colour, &L::backgroundColor>("backgroundColor", QNL_OPT_SETCOLOR),
    Key<EKeyForm::Colour, &L::selectedBackgroundColor>("backgroundSelectedColor", QNL_OPT_SETCOLOR),
    // The scroll-bar references check the bar's orientation (FillListBoxProps).
};

using RE = tagsQNREInitProperties;
// The bits of the scroll-bar styles are the ones FillRichEditProps passes on for the bar
// templates, so one bit selects a bar together with its styles.
constexpr SKeyRow kRichEditKeys[] = {
    Key<EKeyForm::Flags, &RE::flags>("flags", QNRE_OPT_INIT),
    Key<EKeyForm::Colour, &RE::backgroundColor>("colorBackground", QNRE_OPT_BACKGROUNDCOLOR),
    // "scrollBarH.template" and "scrollBarV.template": FillRichEditProps.
    Key<EKeyForm::Flags, &RE::scrollBarHStyle>("scrollBarH.style", QNRE_OPT_QNSCROLLBARH),
    Key<EKeyForm::Flags, &RE::scrollBarHExStyle>("scrollBarH.exstyle", QNRE_OPT_QNSCROLLBARH),
    Key<EKeyForm::Flags, &RE::scrollBarVStyle>("scrollBarV.style", QNRE_OPT_QNSCROLLBARV),
    Key<EKeyForm::Flags, &RE::scrollBarVExStyle>("scrollBarV.exstyle", QNRE_OPT_QNSCROLLBARV),
};

using DTC = tagsQNDTCInfoCreate;
// Holds the picker's own keys only. The drop-down button and the spin are records of other
// templates and are resolved by name after the table has been read.
constexpr SKeyRow kDateTimeKeys[] = {
    Key<EKeyForm::Flags, &DTC::flags>("flags", QNDTC_OPTION_INIT),
    // "dropdown.template" and "spin.template": FillDateTimeCtrlProps.
    Key<EKeyForm::Font, &DTC::font>("font", QNDTC_OPTION_SETFONT),
    Key<EKeyForm::Generic, &DTC::backgroundOptions>("background", QNDTC_OPTION_BACKGROUND),
    Key<EKeyForm::Rect, &DTC::edges>("nonclientedge", QNDTC_OPTION_NONCLIENTEDGE),
};

using SP = tagsQNSPInitProperties;
// Each placement and border key fills the part's standard slot here; FillSpinButtonProps copies it
// to the pressed and highlighted slots.
constexpr SKeyRow kSpinButtonKeys[] = {
    Key<EKeyForm::Flags, &SP::flags>("flags", 0),
    Key<EKeyForm::Rect, &SP::correction>("correction", 0),
    KeyAt<EKeyForm::Rect, &SP::placements, QNSP_PART_UP>("placementUp", QNSP_OPT_SETDIBS),
    KeyAt<EKeyForm::Rect, &SP::placements, QNSP_PART_DOWN>("placementDown", QNSP_OPT_SETDIBS),
    KeyAt<EKeyForm::Rect, &SP::borders, QNSP_PART_UP>("bordersUp", QNSP_OPT_SETDIBS),
    KeyAt<EKeyForm::Rect, &SP::borders, QNSP_PART_DOWN>("bordersDown", QNSP_OPT_SETDIBS),
};

// The bar of a list box's reference: a scroll-bar template of the wanted orientation.
bool HasOrientation(const tagsQNSBInitProperties* bar, DWORD orientation)
{
    // A null bar, as left by a reference that gave no record, has no orientation. The null test
    // must stay in front because flags is read through the pointer.
    return bar && (bar->flags & orientation);
}
} // namespace

namespace qngui::skin::detail
{
// FillColorFrameProps reads this table in two parts through TablePart, which takes a first row and
// the row after the last.
const SKeyTable kColorFrameKeyTable = {kColorFrameKeys, std::size(kColorFrameKeys)};
const SKeyTable kListBoxKeyTable = {kListBoxKeys, std::size(kListBoxKeys)};
const SKeyTable kRichEditKeyTable = {kRichEditKeys, std::size(kRichEditKeys)};
const SKeyTable kDateTimeKeyTable = {kDateTimeKeys, std::size(kDateTimeKeys)};
const SKeyTable kSpinButtonKeyTable = {kSpinButtonKeys, std::size(kSpinButtonKeys)};
} // namespace qngui::skin::detail

// Reads its table in two passes, because "graphics.Margins" lies between them and can switch on an
// option that the second pass depends on. Besides the fields named by keys, it sets drawing flags
// that follow from the options and the placement. The result speaks for CanRead and the base copy
// alone.
bool CQNControlTemplateCacheEntry::FillColorFrameProps(CQNIniFileReader* reader, const char* section,
                                                       tagsQNCOLFInitProperties* record,
                                                       CQNControlTemplateCacheEntry* entry)
{
    if (!CanRead(reader, section, record, entry))
        return false;
    // The picture is set before the base copy, so CopyBaseTemplate sees the record with it in
    // place.
    record->picture = entry->GetDIBByAliasOrAlternativeKey(section, "graphicColorFrameDib", "dibStandard");
    const bool baseFound = CopyBaseTemplate(reader, section, record, entry);
    // Starts from the bits the record holds after the base copy. The outcome is kept in the record
    // and not in a local copy, because a later step adds a bit to it.
    record->options =
        CQNGUIUtils::GetOptions(reader, section, "options", "optionsToAdd", "optionsToRemove", record->options);
    // Covers rows 0 to 6, "flags" to "genericOffset". "flags" has to be read before the lines
    // below, which add bits to the field; read later, it could overwrite them.
    entry->ReadKeys(TablePart(kColorFrameKeyTable, 0, kColorFrameSecondPart), record, record->options, reader, section,
                    false);
    // A placement that cuts something out of the picture switches the panel to its picture drawer.
    if ((record->options & QNCOLF_OPT_INIT) && !IsRectEmpty(&record->placement))
        record->flags |= QNCOLF_FLG_GRAPHIC;
    if (record->options & QNCOLF_OPT_PREGENERIC)
    {
        // Added with |=, so the flags from the template or its base stay.
        record->flags |= QNCOLF_FLG_GENERICDRAWING;
        // The picture's margins are the frame's margins too.
        TemplateValue margins;
        if (margins.Read(reader, section, "graphics.Margins"))
        {
            // Replaces a "genericOffset" read in the first pass: with an offset of 3 and margins
            // of 5 on each side, both fields end up with 5.
            record->genericOffset = record->frameMargins = margins.Rect();
            // Makes the second pass take up the "frameMargins" row even if the template did not
            // ask for it. A "frameMargins" key of its own can then still replace the frame's
            // margins, while genericOffset keeps the picture's.
            record->options |= QNCOLF_OPT_FRAMEMARGINS;
        }
    }
    // Reads rows 7 to the end with the options as they are now, including the bit that may just
    // have been added.
    entry->ReadKeys(TablePart(kColorFrameKeyTable, kColorFrameSecondPart, kColorFrameKeyTable.count), record,
                    record->options, reader, section, false);
    if (record->options & QNCOLF_OPT_PREGENERICSTRUCT)
    {
        // The panel draws its own cut-out of the picture: the generic source keeps only its size.
        RECT& source = record->genericOptions.source;
        // Moves the rectangle to the origin: {10,20,50,60} becomes {0,0,40,40}. Both offsets are
        // worked out before the call, so changing source does not disturb them. A source that came
        // from a base is moved as well.
        OffsetRect(&source, -source.left, -source.top);
        record->flags |= QNCOLF_FLG_GENERICDRAWING;
    }
    return baseFound;
}

// A scroll bar is looked up only when the option bit for skinned bars and the list box's flag for
// that side are both set. The result is false when CanRead refuses, the base copy fails or a
// wanted bar's reference does not resolve.
bool CQNControlTemplateCacheEntry::FillListBoxProps(CQNIniFileReader* reader, const char* section,
                                                    tagsQNLInitProperties* record, CQNControlTemplateCacheEntry* entry)
{
    if (!CanRead(reader, section, record, entry))
        return false;
    bool result = CopyBaseTemplate(reader, section, record, entry);
    record->options =
        CQNGUIUtils::GetOptions(reader, section, "options", "optionsToAdd", "optionsToRemove", record->options);
    // Must precede the scroll-bar part, which tests the flags this call may have changed.
    entry->ReadKeys(kListBoxKeyTable, record, record->options, reader, section, false);
    // Without skinned bars there is no reference that could fail, so the base copy alone decides
    // the result.
    if (!(record->options & QNL_OPT_QNSCROLLBARS))
        return result;
    // A bar of the other orientation is no record for this side, but it is no failed reference either.
    auto bar = [&](const char* key, DWORD orientation, tagsQNSBInitProperties*& target) {
        // The reference is read into a local pointer first, so the record's bar is replaced only
        // after its orientation has been checked. Otherwise the bar already there, perhaps the
        // base's, remains.
        tagsQNSBInitProperties* found = nullptr;
        const bool resolved = entry->ReadReference(reader, section, key, "CQN_ScrollBar", found, false);
        if (HasOrientation(found, orientation))
            target = found;
        // Reports the lookup and not the orientation: a horizontal bar named for the vertical side
        // leaves target alone and still counts as resolved.
        return resolved;
    };
    // The call stands to the left of &&, so the bar is read even when result is already false.
    // With the operands swapped, a failed base copy would skip the reading.
    if (record->flags & QNL_FLG_QN_VSCROLLBAR)
        result = bar("vScrollBar.template", QNSB_FLAG_VERTICAL, record->scrollBarV) && result;
    // Independent of the vertical side: both bars are tried when both flags are set, and one
    // failure is enough to make the result false.
    if (record->flags & QNL_FLG_QN_HSCROLLBAR)
        result = bar("hScrollBar.template", QNSB_FLAG_HORIZONTAL, record->scrollBarH) && result;
    return result;
}

// Loads no picture of its own. Apart from that it follows the usual order of base, options and
// keys, and then resolves the two bars. As in the edit field, the bars are read before the earlier
// result is taken into account.
bool CQNControlTemplateCacheEntry::FillRichEditProps(CQNIniFileReader* reader, const char* section,
                                                     tagsQNREInitProperties* record,
                                                     CQNControlTemplateCacheEntry* entry)
{
    if (!CanRead(reader, section, record, entry))
        return false;
    bool result = CopyBaseTemplate(reader, section, record, entry);
    record->options =
        CQNGUIUtils::GetOptions(reader, section, "options", "optionsToAdd", "optionsToRemove", record->options);
    // The options are settled here, so the table and the bar references work from the same bits.
    const DWORD options = record->options;
    entry->ReadKeys(kRichEditKeyTable, record, options, reader, section, false);
    return entry->ReadScrollBarReferences(reader, section, options & QNRE_OPT_QNSCROLLBARH,
                                          options & QNRE_OPT_QNSCROLLBARV, record->scrollBarH, record->scrollBarV) &&
           result;
}

// The table fills the picker's own look, then its two parts are looked up as templates of their
// own classes. A part that cannot be resolved makes the result false, but the remaining steps
// still run.
bool CQNControlTemplateCacheEntry::FillDateTimeCtrlProps(CQNIniFileReader* reader, const char* section,
                                                         tagsQNDTCInfoCreate* record,
                                                         CQNControlTemplateCacheEntry* entry)
{
    if (!CanRead(reader, section, record, entry))
        return false;
    record->background = entry->GetDIBByAliasOrAlternativeKey(section, "backgroundDateTimeDib", "dibStandard");
    bool result = CopyBaseTemplate(reader, section, record, entry);
    record->options =
        CQNGUIUtils::GetOptions(reader, section, "options", "optionsToAdd", "optionsToRemove", record->options);
    const DWORD options = record->options;
    entry->ReadKeys(kDateTimeKeyTable, record, options, reader, section, false);
    // A name that is not found keeps the part the record has.
    if (options & QNDTC_OPTION_INIT)
    {
        // The lookup comes before && result, here and for the spin below, so a missing base or
        // button does not keep the next part from being read.
        result = entry->ReadReference(reader, section, "dropdown.template", "CQN_UniButton", record->button, false) &&
                 result;
        result =
            entry->ReadReference(reader, section, "spin.template", "CQN_SpinButtonCtrl", record->spin, false) && result;
    }
    return result;
}

// The template gives one rectangle for each direction and purpose, while the record has a slot for
// each state as well. The method lets ReadKeys fill the standard slots and then spreads them to
// the pressed and highlighted ones.
bool CQNControlTemplateCacheEntry::FillSpinButtonProps(CQNIniFileReader* reader, const char* section,
                                                       tagsQNSPInitProperties* record,
                                                       CQNControlTemplateCacheEntry* entry)
{
    if (!CanRead(reader, section, record, entry))
        return false;
    // Each row names its slot through part, so the order of the rows does not matter. The alias
    // depends on the state only: "dibStandard" serves both the up and the down picture.
    const struct
    {
        const char* key;
        const char* alias;
        EQNSpinPart part;
    } pictures[] = {
        {"defaultUpSpinButtonDib", "dibStandard", QNSP_PART_UP},
        {"defaultDownSpinButtonDib", "dibStandard", QNSP_PART_DOWN},
        {"pressedUpSpinButtonDib", "dibPressed", QNSP_PART_UP_PRESSED},
        {"pressedDownSpinButtonDib", "dibPressed", QNSP_PART_DOWN_PRESSED},
        {"highliteUpSpinButtonDib", "dibHilite", QNSP_PART_UP_HILITE},
        {"highliteDownSpinButtonDib", "dibHilite", QNSP_PART_DOWN_HILITE},
    };
    for (const auto& picture : pictures)
        record->pictures[picture.part] = entry->GetDIBByAliasOrAlternativeKey(section, picture.key, picture.alias);
    // Has to come before the options are read, because the bits then in the record are the value
    // handed to GetFlags.
    const bool baseFound = CopyBaseTemplate(reader, section, record, entry);
    // The spin takes its option bits from "options" alone.
    record->options = CQNGUIUtils::GetFlags(reader, section, "options", record->options);
    // Fills the standard slots that the copying below starts from, so it cannot be moved behind
    // that block.
    entry->ReadKeys(kSpinButtonKeyTable, record, record->options, reader, section, false);
    if (record->options & QNSP_OPT_SETDIBS)
    {
        // One cut and one nine-grid serve a part's standard, pressed and highlighted pictures alike.
        const struct
        {
            // The key's text is used only to see whether this section has it; the rectangle itself
            // is taken from the standard slot. slots points into the record, so the copies land
            // there directly.
            const char* key;
            RECT* slots;
            EQNSpinPart standard, pressed, hilite;
        } shared[] = {
            {"placementUp", record->placements, QNSP_PART_UP, QNSP_PART_UP_PRESSED, QNSP_PART_UP_HILITE},
            {"placementDown", record->placements, QNSP_PART_DOWN, QNSP_PART_DOWN_PRESSED, QNSP_PART_DOWN_HILITE},
            {"bordersUp", record->borders, QNSP_PART_UP, QNSP_PART_UP_PRESSED, QNSP_PART_UP_HILITE},
            {"bordersDown", record->borders, QNSP_PART_DOWN, QNSP_PART_DOWN_PRESSED, QNSP_PART_DOWN_HILITE},
        };
        TemplateValue value;
        // A key missing from this section leaves its three slots alone, which keeps pressed and
        // highlighted rectangles that came from a base. If only "placementUp" is given as
        // {0,0,16,10}, the three up placements become {0,0,16,10}, while the down placements and
        // all the borders stay as they were.
        for (const auto& rects : shared)
            if (value.Read(reader, section, rects.key))
                rects.slots[rects.pressed] = rects.slots[rects.hilite] = rects.slots[rects.standard];
    }
    // Missing pictures or rectangles do not show in the result; it tells only how the base copy
    // went.
    return baseFound;
}
