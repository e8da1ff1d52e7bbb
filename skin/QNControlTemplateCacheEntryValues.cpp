// The template readers of the value controls: fader and level meter.
#include <windows.h>

#include <afxwin.h>

#include "QNControlTemplateCacheEntry.h"

#include <iterator>

#include "QNFInitProperties.h"
#include "QNGUIUtils.h"
#include "QNIniFileReader.h"
#include "QNPMInitProperties.h"
#include "detail/QNTemplateKeys.h"
#include "detail/QNTemplateValues.h"

using namespace qngui::skin::detail;

namespace
{
using F = tagsQNFInitProperties;
constexpr SKeyRow kFaderKeys[] = {
    Key<EKeyForm::Flags, &F::flags>("flags", 0),
    Key<EKeyForm::Rect, &F::genericBorder>("genericOffset", QNF_OPT_PREGENERIC),
    Key<EKeyForm::Flags, &F::genericType>("genericType", QNF_OPT_PREGENERIC),
    Key<EKeyForm::Generic, &F::backgroundOptions>("genericBackground", QNF_OPT_PREGENERICSTRUCT),
    Key<EKeyForm::Generic, &F::thumbOptions>("genericThumb", QNF_OPT_PREGENERICSTRUCT_THUMB),
    Key<EKeyForm::Rect, &F::backgroundPlacement>("backgroundDIB.placement", QNF_OPT_BKGDIB),
    Key<EKeyForm::Rect, &F::defaultMarkerPlacement>("backgroundDefaultDIB.placement", QNF_OPT_BKGDEF),
    Key<EKeyForm::Rect, &F::thumbPlacement>("thumbDIB.placement", QNF_OPT_THUMBDIB),
    Key<EKeyForm::Rect, &F::defaultThumbPlacement>("thumbDIBDefault.placement", QNF_OPT_THUMBDEF),
    Key<EKeyForm::Rect, &F::disabledThumbPlacement>("thumbDIBDisabled.placement", QNF_OPT_THUMBDIS),
    Key<EKeyForm::Rect, &F::thumbMargins>("thumbMargins", QNF_OPT_THUMBMARGINS),
    Key<EKeyForm::Rect, &F::thumbAreas>("thumbAreas", QNF_OPT_THUMBAREAS),
    Key<EKeyForm::Int, &F::minThumbSize>("minThumbSize", QNF_OPT_MINTHUMBSIZE),
    Key<EKeyForm::Rect, &F::positionIndicatorPlacement>("postionIndicatorDib.placement",
                                                        QNF_OPT_POSITIONINDICATORDIB),
    Key<EKeyForm::Generic, &F::indicatorOptions>("genericIndicator", QNF_OPT_PREGENERICSTRUCT_INDICATOR),
};

using P = tagsQNPMInitProperties;
constexpr SKeyRow kPeakMeterKeys[] = {
    Key<EKeyForm::Flags, &P::flags>("flags", 0),
    Key<EKeyForm::Rect, &P::placement>("placement", 0),
    // "range" counts only when not 0 (FillPeakMeterProps).
    Key<EKeyForm::Rect, &P::genericBorder>("genericOffset", QNPM_OPT_PREGENERIC),
    Key<EKeyForm::Flags, &P::genericType>("genericType", QNPM_OPT_PREGENERIC),
    Key<EKeyForm::Generic, &P::genericOptions>("genericStruct", QNPM_OPT_PREGENERICSTRUCT),
    Key<EKeyForm::Colour, &P::maxColor>("maxColor", QNPM_OPT_MAXCOLOR),
    Key<EKeyForm::Int16, &P::maxThickness>("maxThickness", QNPM_OPT_MAXCOLOR),
    Key<EKeyForm::Rect, &P::maxGaps>("maxDeflate", QNPM_OPT_MAXGAPS),
    Key<EKeyForm::Int, &P::barCount>("barCount", QNPM_OPT_SETBARS),
    Key<EKeyForm::Int, &P::barThickness>("barThickness", QNPM_OPT_SETBARS),
    Key<EKeyForm::Int, &P::barDistance>("barDistance", QNPM_OPT_SETBARS),
    Key<EKeyForm::Int, &P::barOffset>("barOffset", QNPM_OPT_SETBARS),
    Key<EKeyForm::Colour, &P::barSeparationColor>("barSeparationColor", QNPM_OPT_SETBARS),
    Key<EKeyForm::Int, &P::headBuffer>("headBuffer", QNPM_OPT_HIGHLOWPOS),
    Key<EKeyForm::Int, &P::highPos>("highPos", QNPM_OPT_HIGHLOWPOS),
    Key<EKeyForm::Int, &P::lowPos>("lowPos", QNPM_OPT_HIGHLOWPOS),
    Key<EKeyForm::Int, &P::highLevel>("highLevel", QNPM_OPT_HIGHLOWPOS),
    Key<EKeyForm::Int, &P::lowLevel>("lowLevel", QNPM_OPT_HIGHLOWPOS),
    Key<EKeyForm::Int, &P::recoilDelayLevel>("recoilDelayLevel", QNPM_OPT_RECOILPARAMETERS),
    Key<EKeyForm::Int, &P::recoilAccelerationLevel>("recoilAccelerationLevel", QNPM_OPT_RECOILPARAMETERS),
    Key<EKeyForm::Int, &P::recoilDelayPeak>("recoilDelayPeak", QNPM_OPT_RECOILPARAMETERS),
    Key<EKeyForm::Int, &P::recoilAccelerationPeak>("recoilAccelerationPeak", QNPM_OPT_RECOILPARAMETERS),
    Key<EKeyForm::Rect, &P::progressPlacement>("progressIndicationDibPlacement", QNPM_OPT_PROGRESSINDICATION),
};
} // namespace

namespace qngui::skin::detail
{
const SKeyTable kFaderKeyTable = {kFaderKeys, std::size(kFaderKeys)};
const SKeyTable kPeakMeterKeyTable = {kPeakMeterKeys, std::size(kPeakMeterKeys)};
} // namespace qngui::skin::detail

bool CQNControlTemplateCacheEntry::FillFaderProps(CQNIniFileReader* reader, const char* section,
                                                  tagsQNFInitProperties* record, CQNControlTemplateCacheEntry* entry)
{
    if (!CanRead(reader, section, record, entry))
        return false;
    record->background = entry->GetDIBByAliasOrAlternativeKey(section, "backgroundFaderDib", "dibStandard");
    record->defaultMarker = entry->GetDIBByAliasOrAlternativeKey(section, "backgroundDefaultFaderDib", "dibStandard");
    record->thumb = entry->GetDIBByAliasOrAlternativeKey(section, "thumbFaderDib", "dibPressed");
    record->defaultThumb = entry->GetDIBByAliasOrAlternativeKey(section, "thumbDefaultFaderDib", "dibStandard");
    record->disabledThumb = entry->GetDIBByAliasOrAlternativeKey(section, "thumbDisabledFaderDib", "dibDisabled");
    record->positionIndicator = entry->GetDIBByAliasOrAlternativeKey(section, "postionIndicatorDib", "dibStandard");
    const bool baseFound = CopyBaseTemplate(reader, section, record, entry);
    record->options =
        CQNGUIUtils::GetOptions(reader, section, "options", "optionsToAdd", "optionsToRemove", record->options);
    entry->ReadKeys(kFaderKeyTable, record, record->options, reader, section, true);
    return baseFound;
}

bool CQNControlTemplateCacheEntry::FillPeakMeterProps(CQNIniFileReader* reader, const char* section,
                                                      tagsQNPMInitProperties* record,
                                                      CQNControlTemplateCacheEntry* entry)
{
    if (!CanRead(reader, section, record, entry))
        return false;
    record->background = entry->GetDIBByAliasOrAlternativeKey(section, "backgroundPeakmeterDib", "dibStandard");
    record->bar = entry->GetDIBByAliasOrAlternativeKey(section, "ledPeakmeterDib", "dibPressed");
    const bool baseFound = CopyBaseTemplate(reader, section, record, entry);
    record->options =
        CQNGUIUtils::GetOptions(reader, section, "options", "optionsToAdd", "optionsToRemove", record->options);
    // A range of 0 would divide by nothing: it keeps the range the record has (perhaps its base's).
    if (const int range = CQNGUIUtils::GetInt(reader, section, "range", 0))
        record->range = static_cast<float>(range);
    entry->ReadKeys(kPeakMeterKeyTable, record, record->options, reader, section, true);
    if (record->options & QNPM_OPT_PROGRESSINDICATION)
        record->progress = entry->GetDIBByAliasOrAlternativeKey(section, "progressIndicationDib", "dibPressed");
    return baseFound;
}
