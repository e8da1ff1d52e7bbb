// The template readers of the label and the numeric edit field.
#include <windows.h>

#include <afxwin.h>

#include <iterator>

#include "QNControlTemplateCacheEntry.h"
#include "QNEInitProperties.h"
#include "QNGUIUtils.h"
#include "QNIniFileReader.h"
#include "QN_Static.h"
#include "detail/QNTemplateKeys.h"
#include "detail/QNTemplateValues.h"

using namespace qngui::skin::detail;

namespace
{
using S = tagsQNSInitProperties;
// A row ties a key's spelling to the field it fills and to the option bit it belongs to; a 0 names
// no bit. Rows may share a bit: QNS_OPT_PREGENERIC covers both "genericOffset" and "genericType".
// FillStaticProps hands the rows to ReadKeys together with the record's final options.
constexpr SKeyRow kStaticKeys[] = {
    Key<EKeyForm::Flags, &S::flags>("flags", 0),
    Key<EKeyForm::Int, &S::fontHeight>("textHeight", 0),
    Key<EKeyForm::Colour, &S::textColor>("textColor", 0),
    Key<EKeyForm::Rect, &S::dibPlacement>("placement", 0),
    Key<EKeyForm::Rect, &S::genericBorders>("genericOffset", QNS_OPT_PREGENERIC),
    Key<EKeyForm::Flags, &S::genericType>("genericType", QNS_OPT_PREGENERIC),
    Key<EKeyForm::Generic, &S::genericOptions>("genericStruct", QNS_OPT_PREGENERICSTRUCT),
    Key<EKeyForm::Font, &S::font>("font", QNS_OPT_SETFONT),
    Key<EKeyForm::Colour, &S::backgroundColor>("backgroundColor", QNS_OPT_BKGCOLOR),
    Key<EKeyForm::Colour, &S::disabledTextColor>("disabledColor", QNS_OPT_DISABLEDCOLOR),
    Key<EKeyForm::Colour, &S::activeTextColor>("activeColor", QNS_OPT_ACTIVECOLOR),
    Key<EKeyForm::Rect, &S::textOffset>("textOffset", QNS_OPT_SETTEXTOFFSET),
    Key<EKeyForm::Size, &S::minTextExtent>("minimumTextExtend", QNS_OPT_MINTEXTEXT),
    Key<EKeyForm::Size, &S::maxTextExtent>("maximumTextExtend", QNS_OPT_MAXTEXTEXT),
    // "iconPlacement", its picture and "iconCount" follow their own rules (FillStaticProps).
    Key<EKeyForm::Flags, &S::iconFlags>("iconFlags", QNS_OPT_SETICONDIB),
    Key<EKeyForm::Int, &S::iconIndex>("iconIndex", QNS_OPT_SETICONINDEX),
    Key<EKeyForm::Rect, &S::iconOffset>("iconOffset", QNS_OPT_SETICONOFFSET),
    Key<EKeyForm::IconAnimation, &S::iconAnimation>("iconAnimation", QNS_OPT_SETICONANIMATION),
    Key<EKeyForm::Flags, &S::textFormat>("textFormat", QNS_OPT_SETDRAWTEXTFLAGS),
};

using E = tagsQNEInitProperties;
// One bit can stand for a whole feature here: QNE_OPT_LEVELDISPLAY covers four rows, and each
// scroll-bar bit covers an offset, a style and an extended style. The same two scroll-bar bits
// also decide in FillEditProps which bar templates are looked up.
constexpr SKeyRow kEditKeys[] = {
    Key<EKeyForm::Flags, &E::flags>("flags", 0),
    Key<EKeyForm::Flags, &E::extendedFlags>("extendedFlags", 0),
    Key<EKeyForm::Colour, &E::textColor>("textColor", 0),
    Key<EKeyForm::Colour, &E::backgroundColor>("backgroundColor", QNE_OPT_CUSTOMCOLORS),
    Key<EKeyForm::Colour, &E::dialogColor>("dialogColor", QNE_OPT_CUSTOMCOLORS),
    Key<EKeyForm::Rect, &E::borderIndent>("border", QNE_OPT_BORDERINDENT),
    Key<EKeyForm::Font, &E::logFont>("font", QNE_OPT_FONTINDIRECT),
    Key<EKeyForm::Rect, &E::nonClientEdge>("nonClientEdge", QNE_OPT_NONCLIENTEDGE),
    // "framePlacement" and "frameMargins" go into the background's options before its group.
    Key<EKeyForm::Generic, &E::backgroundOptions>("background", QNE_OPT_BACKGROUND),
    Key<EKeyForm::Rect, &E::scrollBarHOffset>("scrollBarH.offset", QNE_OPT_QNSCROLLBARH),
    Key<EKeyForm::Flags, &E::scrollBarHStyle>("scrollBarH.style", QNE_OPT_QNSCROLLBARH),
    Key<EKeyForm::Flags, &E::scrollBarHExStyle>("scrollBarH.exstyle", QNE_OPT_QNSCROLLBARH),
    Key<EKeyForm::Rect, &E::scrollBarVOffset>("scrollBarV.offset", QNE_OPT_QNSCROLLBARV),
    Key<EKeyForm::Flags, &E::scrollBarVStyle>("scrollBarV.style", QNE_OPT_QNSCROLLBARV),
    Key<EKeyForm::Flags, &E::scrollBarVExStyle>("scrollBarV.exstyle", QNE_OPT_QNSCROLLBARV),
    Key<EKeyForm::Colour, &E::levelColor>("levelDisplayColor", QNE_OPT_LEVELDISPLAY),
    Key<EKeyForm::Colour, &E::levelBackgroundColor>("levelBkgndColor", QNE_OPT_LEVELDISPLAY),
    // A single number read as a colour gives itself (0 to 255).
    Key<EKeyForm::ColourNumber16, &E::levelOffset>("levelOffset", QNE_OPT_LEVELDISPLAY),
    Key<EKeyForm::ColourNumber16, &E::levelBarHeight>("levelBarHeight", QNE_OPT_LEVELDISPLAY),
};
} // namespace

namespace qngui::skin::detail
{
// The count comes from the array itself, so a new row needs no second edit.
const SKeyTable kStaticKeyTable = {kStaticKeys, std::size(kStaticKeys)};
const SKeyTable kEditKeyTable = {kEditKeys, std::size(kEditKeys)};
} // namespace qngui::skin::detail

// Fills a label's record in layers: pictures, base template, option bits, then the keys those bits
// select. The result is false when CanRead refuses or the base copy fails; nothing that ReadKeys
// or ReadIconPicture meets changes it.
bool CQNControlTemplateCacheEntry::FillStaticProps(CQNIniFileReader* reader, const char* section,
                                                   tagsQNSInitProperties* record, CQNControlTemplateCacheEntry* entry)
{
    // Has to stay first: the lines below use reader, record and entry without any check of their
    // own.
    if (!CanRead(reader, section, record, entry))
        return false;
    // CopyBaseTemplate receives the record with this picture already set, so the two calls are not
    // free to change places.
    record->dib = entry->GetDIBByAliasOrAlternativeKey(section, "backgroundStaticDib", "dibStandard");
    const bool baseFound = CopyBaseTemplate(reader, section, record, entry);
    // Runs after the base copy because the options then in the record go in as the starting value,
    // and before ReadKeys because the result decides which keys count.
    record->options =
        CQNGUIUtils::GetOptions(reader, section, "options", "optionsToAdd", "optionsToRemove", record->options);
    entry->ReadKeys(kStaticKeyTable, record, record->options, reader, section, true);
    // The icon's placement and count are passed by address along with the picture, so this one
    // call settles all three. They have no rows in the table for that reason.
    if (record->options & QNS_OPT_SETICONDIB)
        entry->ReadIconPicture(reader, section, "iconStaticDib", &record->iconDib, &record->iconPlacement,
                               &record->iconCount);
    return baseFound;
}

// Works in the same layers as FillStaticProps, but the result also depends on the scroll-bar
// references. ReadScrollBarReferences stands to the left of the && in the return, so the bars are
// read even when the base copy has failed.
bool CQNControlTemplateCacheEntry::FillEditProps(CQNIniFileReader* reader, const char* section,
                                                 tagsQNEInitProperties* record, CQNControlTemplateCacheEntry* entry)
{
    if (!CanRead(reader, section, record, entry))
        return false;
    record->background = entry->GetDIBByAliasOrAlternativeKey(section, "backgroundEditDib", "dibStandard");
    // Kept instead of returned at once: a failed base copy does not stop the section's own keys
    // from being read.
    bool result = CopyBaseTemplate(reader, section, record, entry);
    record->options =
        CQNGUIUtils::GetOptions(reader, section, "options", "optionsToAdd", "optionsToRemove", record->options);
    const DWORD options = record->options;
    // Both keys write into backgroundOptions, which the "background" row of the table fills as
    // well. They have to be read before ReadKeys so that the group has the last word.
    if (options & QNE_OPT_BACKGROUND)
    {
        TemplateValue value;
        if (value.Read(reader, section, "framePlacement"))
            record->backgroundOptions.source = value.Rect();
        if (value.Read(reader, section, "frameMargins"))
        {
            // Margins describe a complete frame, so the remaining drawing fields are reset too,
            // including values left by a base. Margins of 4 on each side give borders {4,4,4,4},
            // center 1, and 0 for left, top, right and bottom.
            record->backgroundOptions.borders = value.Rect();
            record->backgroundOptions.center = 1;
            record->backgroundOptions.left = record->backgroundOptions.top = 0;
            record->backgroundOptions.right = record->backgroundOptions.bottom = 0;
        }
    }
    entry->ReadKeys(kEditKeyTable, record, options, reader, section, false);
    // Scroll bars come from scroll-bar templates of the file; a name without one clears the bar.
    return entry->ReadScrollBarReferences(reader, section, options & QNE_OPT_QNSCROLLBARH,
                                          options & QNE_OPT_QNSCROLLBARV, record->scrollBarH, record->scrollBarV) &&
           result;
}
