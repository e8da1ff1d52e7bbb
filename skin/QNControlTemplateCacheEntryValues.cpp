// The template readers of the value controls: fader, level meter, knob, scroll bar, colour table and
// colour wheel.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "QNControlTemplateCacheEntry.h"
#include "QNFInitProperties.h"
#include "QNGUIUtils.h"
#include "QNIniFileReader.h"
#include "QNKInitProperties.h"
#include "QNPMInitProperties.h"
#include "QNSBInitProperties.h"
#include "QN_ColorWheel.h"
#include "QN_FarbTafelCtrl.h"
#include "detail/QNTemplateKeys.h"
#include "detail/QNTemplateValues.h"

using namespace qngui::skin::detail;

namespace
{
using F = tagsQNFInitProperties;
// Each row ties a template key to a record member, with the kind of value to read and the option
// bit the key is listed under. The member is a template argument, so a row for a member the record
// lacks does not compile. Keys are looked up as written: changing one,
// "postionIndicatorDib.placement" included, makes templates that use it lose the value.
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
    Key<EKeyForm::Rect, &F::positionIndicatorPlacement>("postionIndicatorDib.placement", QNF_OPT_POSITIONINDICATORDIB),
    Key<EKeyForm::Generic, &F::indicatorOptions>("genericIndicator", QNF_OPT_PREGENERICSTRUCT_INDICATOR),
};

using P = tagsQNPMInitProperties;
// Rows may share a bit: "maxColor" and "maxThickness" both stand under QNPM_OPT_MAXCOLOR, the five
// bar rows under QNPM_OPT_SETBARS. A template that sets such a bit therefore switches the whole
// group, not one value.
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
using K = tagsQNKInitProperties;
// No key sets the range, position or default position: they come from the starting values in
// FillKnobProps or from a base.
constexpr SKeyRow kKnobKeys[] = {
    Key<EKeyForm::Flags, &K::flags>("flags", QNK_OPT_INIT),
    Key<EKeyForm::Rect, &K::placement>("placement", QNK_OPT_INIT),
    Key<EKeyForm::Rect, &K::indicatorPlacement>("PostionIndicatorDibPlacement", QNK_OPT_POSITIONINDICATORDIB),
    Key<EKeyForm::Size, &K::pivot>("pivotPoint", QNK_OPT_PIVOTPOINT),
    Key<EKeyForm::Rect, &K::knobPlacement>("knobDibPlacement", QNK_OPT_KNOBDIB),
    Key<EKeyForm::Colour, &K::penColor>("colorPen", QNK_OPT_KNOBCOLOR),
    Key<EKeyForm::Colour, &K::defaultColor>("colorDefault", QNK_OPT_KNOBCOLOR),
    Key<EKeyForm::Int, &K::needleReduction>("needleReduction", QNK_OPT_NEEDLEREDUCTION),
    // "cinemadib.count" starts from 0, 0, not from the record's value (FillKnobProps).
};

using SB = tagsQNSBInitProperties;
// A row holds one key for one member. The children need several keys built from a prefix, so only
// the flags stand here.
constexpr SKeyRow kScrollBarKeys[] = {
    Key<EKeyForm::Flags, &SB::flags>("flags", QNSB_OPT_INIT),
    // The child blocks: FillScrollBarProps.
};

using FTC = tagsQNFTCInfoCreate;
constexpr SKeyRow kColorTableKeys[] = {
    Key<EKeyForm::Rect, &FTC::source>("placement", QNFTC_OPTION_INIT),
    Key<EKeyForm::Flags, &FTC::flags>("flags", QNFTC_OPTION_INIT),
};

using CW = tagsQNCWInitProperties;
constexpr SKeyRow kColorWheelKeys[] = {
    Key<EKeyForm::Flags, &CW::flags>("flags", QNCW_OPT_INIT),
    Key<EKeyForm::Rect, &CW::reticlePlacement>("reticle.placement", QNCW_OPT_RETICLE_GRAPHICS),
    Key<EKeyForm::Colour, &CW::backgroundColor>("backgroundColor", QNCW_OPT_BACKGROUND_COLOR),
    Key<EKeyForm::Colour, &CW::lineColor>("lineColor", QNCW_OPT_LINE_COLOR),
    // "reticleOffset" and "lValue" start from values of their own (FillColorWheelProps).
};
// The lightness a wheel template gives without "lValue": full.
constexpr int kFullLightness = 255;

} // namespace

namespace qngui::skin::detail
{
// The key arrays are private to this file; these pairs of pointer and count lead to them.
// std::size takes the count from the array itself, so a new row needs no second edit, and the
// pointers stay valid because the arrays live as long as the program.
const SKeyTable kFaderKeyTable = {kFaderKeys, std::size(kFaderKeys)};
const SKeyTable kPeakMeterKeyTable = {kPeakMeterKeys, std::size(kPeakMeterKeys)};
const SKeyTable kKnobKeyTable = {kKnobKeys, std::size(kKnobKeys)};
const SKeyTable kScrollBarKeyTable = {kScrollBarKeys, std::size(kScrollBarKeys)};
const SKeyTable kColorTableKeyTable = {kColorTableKeys, std::size(kColorTableKeys)};
const SKeyTable kColorWheelKeyTable = {kColorWheelKeys, std::size(kColorWheelKeys)};
} // namespace qngui::skin::detail

// Fills the record in layers: pictures, base template, options, then the keys listed under those
// options. The other readers keep this order for the steps they share. False means that the
// arguments were refused or the base was not found; in the second case the record has still been
// filled.
bool CQNControlTemplateCacheEntry::FillFaderProps(CQNIniFileReader* reader, const char* section,
                                                  tagsQNFInitProperties* record, CQNControlTemplateCacheEntry* entry)
{
    if (!CanRead(reader, section, record, entry))
        return false;
    // Four of the six lookups name "dibStandard" as the second key, so only the first key tells
    // those pictures apart. All six stand before CopyBaseTemplate; moved below it, they would
    // overwrite whatever the base had put into these members.
    record->background = entry->GetDIBByAliasOrAlternativeKey(section, "backgroundFaderDib", "dibStandard");
    record->defaultMarker = entry->GetDIBByAliasOrAlternativeKey(section, "backgroundDefaultFaderDib", "dibStandard");
    record->thumb = entry->GetDIBByAliasOrAlternativeKey(section, "thumbFaderDib", "dibPressed");
    record->defaultThumb = entry->GetDIBByAliasOrAlternativeKey(section, "thumbDefaultFaderDib", "dibStandard");
    record->disabledThumb = entry->GetDIBByAliasOrAlternativeKey(section, "thumbDisabledFaderDib", "dibDisabled");
    record->positionIndicator = entry->GetDIBByAliasOrAlternativeKey(section, "postionIndicatorDib", "dibStandard");
    // The result is held until the end, so a missing base does not keep the section's own options
    // and keys from being read.
    const bool baseFound = CopyBaseTemplate(reader, section, record, entry);
    // The options go in as the starting value and come back as the result. After the base copy
    // they are what the base left there, so this step has to follow it.
    record->options =
        CQNGUIUtils::GetOptions(reader, section, "options", "optionsToAdd", "optionsToRemove", record->options);
    // Needs the final options: with an earlier value, the bits this section adds or removes would
    // not count for its keys.
    entry->ReadKeys(kFaderKeyTable, record, record->options, reader, section, true);
    return baseFound;
}

// The range and the progress picture are handled outside the key table. The range needs a test for
// 0 and a conversion to float; the picture depends on an option that is final only after
// GetOptions.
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
    // Stored after the base copy, so this section's own lookup decides and replaces a progress
    // picture taken from the base. Without the bit the member is left alone.
    if (record->options & QNPM_OPT_PROGRESSINDICATION)
        record->progress = entry->GetDIBByAliasOrAlternativeKey(section, "progressIndicationDib", "dibPressed");
    return baseFound;
}

bool CQNControlTemplateCacheEntry::FillKnobProps(CQNIniFileReader* reader, const char* section,
                                                 tagsQNKInitProperties* record, CQNControlTemplateCacheEntry* entry)
{
    if (!CanRead(reader, section, record, entry))
        return false;
    record->background = entry->GetDIBByAliasOrAlternativeKey(section, "backgroundKnobDib", "dibStandard");
    record->positionIndicator = entry->GetDIBByAliasOrAlternativeKey(section, "postionIndicatorDib", "dibStandard");
    record->disabled = entry->GetDIBByAliasOrAlternativeKey(section, "disabledBackgroundKnobDib", "dibDisabled");
    // A knob template without a base turns over 100 steps from 0, its default in the middle.
    record->range = 100;
    // The starting values must be set before CopyBaseTemplate; set after it, they would undo the
    // range and positions of a base.
    record->position = 0;
    record->defaultPosition = 50;
    const bool baseFound = CopyBaseTemplate(reader, section, record, entry);
    record->options =
        CQNGUIUtils::GetOptions(reader, section, "options", "optionsToAdd", "optionsToRemove", record->options);
    entry->ReadKeys(kKnobKeyTable, record, record->options, reader, section, true);
    // Tested on the final options, so a bit inherited from the base counts too, although the count
    // itself is read from this section.
    if (record->options & QNK_OPT_CINEMA)
    {
        TemplateValue value;
        // The pair sits in the first two fields of a rectangle: left 8 and top 4 become a SIZE of
        // 8 by 4, and right and bottom are dropped. A missing key gives 0, 0, which replaces even
        // a count copied from the base.
        const RECT count = value.Read(reader, section, "cinemadib.count") ? value.Rect() : RECT{0, 0, 0, 0};
        record->imageCount = SIZE{count.left, count.top};
    }
    return baseFound;
}

// Reads the bar's own values, then up to five child blocks, each only when its option bit is set.
// A base or child that is not found turns the answer false but does not stop the rest from being
// read.
bool CQNControlTemplateCacheEntry::FillScrollBarProps(CQNIniFileReader* reader, const char* section,
                                                      tagsQNSBInitProperties* record,
                                                      CQNControlTemplateCacheEntry* entry)
{
    if (!CanRead(reader, section, record, entry))
        return false;
    // Comes first so that the child blocks start from the base's offsets and styles, which the
    // section then overrides key by key.
    bool result = CopyBaseTemplate(reader, section, record, entry);
    record->options =
        CQNGUIUtils::GetOptions(reader, section, "options", "optionsToAdd", "optionsToRemove", record->options);
    const DWORD options = record->options;
    entry->ReadKeys(kScrollBarKeyTable, record, options, reader, section, true);
    // A child block: "<prefix>.template" (a template of the child's class), ".offset", ".style" and
    // ".exstyle".
    auto child = [&](const char* prefix, const char* controlClass, auto& block) {
        // For "buttonLess" the keys become "buttonLess.template", "buttonLess.offset" and so on.
        // The block is a generic parameter: one body serves buttons, fader and labels as long as
        // each block has pTemplate, offset, style and exStyle.
        const std::string key(prefix);
        const bool found =
            entry->ReadReference(reader, section, (key + ".template").c_str(), controlClass, block.pTemplate, true);
        TemplateValue value;
        // A missing key leaves the offset the block already has.
        if (value.Read(reader, section, (key + ".offset").c_str()))
            block.offset = value.Rect();
        // The present style goes in as the starting value, so one inherited from the base is not
        // lost beforehand.
        block.style = CQNGUIUtils::GetFlags(reader, section, (key + ".style").c_str(), block.style);
        block.exStyle = CQNGUIUtils::GetFlags(reader, section, (key + ".exstyle").c_str(), block.exStyle);
        return found;
    };
    // The call must stay on the left of &&. With result on the left, one failure would
    // short-circuit the expression and the later children would not be read at all.
    if (options & QNSB_OPT_BUTTONLESS)
        result = child("buttonLess", "CQN_UniButton", record->buttonLess) && result;
    if (options & QNSB_OPT_BUTTONMORE)
        result = child("buttonMore", "CQN_UniButton", record->buttonMore) && result;
    if (options & QNSB_OPT_FADERSCROLL)
        result = child("faderScroll", "CQN_Fader", record->faderScroll) && result;
    // One bit stands for both labels.
    if (options & QNSB_OPT_STATICLESS)
        result = child("staticLess", "CQN_Static", record->staticLess) && result;
    if (options & QNSB_OPT_STATICMORE)
        result = child("staticMore", "CQN_Static", record->staticMore) && result;
    return result;
}

// Once the arguments pass, the answer is true, so it does not tell the caller whether a base named
// by the section was found.
bool CQNControlTemplateCacheEntry::FillFarbTafelCtrlProps(CQNIniFileReader* reader, const char* section,
                                                          tagsQNFTCInfoCreate* record,
                                                          CQNControlTemplateCacheEntry* entry)
{
    if (!CanRead(reader, section, record, entry))
        return false;
    record->picture = entry->GetDIBByAliasOrAlternativeKey(section, "backgroundFarbTafelDib", "dibStandard");
    // A base that is not there is left out without making the template fail.
    CopyBaseTemplate(reader, section, record, entry);
    record->options =
        CQNGUIUtils::GetOptions(reader, section, "options", "optionsToAdd", "optionsToRemove", record->options);
    entry->ReadKeys(kColorTableKeyTable, record, record->options, reader, section, false);
    return true;
}

// The reticle offset and the lightness restart from fixed defaults, 0 and full, instead of the
// record's values. When the option bit is set and the key is missing, the default therefore
// replaces a base's value; when the bit is clear, the base's value stays.
bool CQNControlTemplateCacheEntry::FillColorWheelProps(CQNIniFileReader* reader, const char* section,
                                                       tagsQNCWInitProperties* record,
                                                       CQNControlTemplateCacheEntry* entry)
{
    if (!CanRead(reader, section, record, entry))
        return false;
    record->reticle = entry->GetDIBByAliasOrAlternativeKey(section, "backgroundKnobDib", "dibStandard");
    const bool baseFound = CopyBaseTemplate(reader, section, record, entry);
    record->options =
        CQNGUIUtils::GetOptions(reader, section, "options", "optionsToAdd", "optionsToRemove", record->options);
    const DWORD options = record->options;
    entry->ReadKeys(kColorWheelKeyTable, record, options, reader, section, false);
    if (options & QNCW_OPT_RETICLE_OFFSET)
        record->reticleOffset = CQNGUIUtils::GetInt(reader, section, "reticleOffset", 0);
    if (options & QNCW_OPT_SET_L_VALUE)
    {
        const int lightness = CQNGUIUtils::GetInt(reader, section, "lValue", kFullLightness);
        // The cast has to come before the division: as integers, each lightness from 0 to 254
        // would give 0. So 128 gives about 0.502, while 300 gives about 1.18 and is clamped to 1,
        // and -20 is clamped to 0.
        record->value = std::clamp(static_cast<float>(lightness) / kFullLightness, 0.0f, 1.0f);
    }
    return baseFound;
}
