#include <windows.h>

#include "QNTemplateClassTable.h"

#include <cstring>
#include <iterator>

#include "QNBDLGInitProperties.h"
#include "QNBInitProperties.h"
#include "QNControlTemplateCacheEntry.h"
#include "QNEInitProperties.h"
#include "QNFInitProperties.h"
#include "QNKInitProperties.h"
#include "QNPMInitProperties.h"
#include "QNSBInitProperties.h"
#include "QNTemplateKeys.h"
#include "QN_Menu.h"
#include "QN_Static.h"

namespace qngui::skin::detail
{
namespace
{
// A menu template is read without a key prefix.
bool ReadMenuTemplate(CQNIniFileReader* reader, const char* section, QNM_INFO_PROPS* record,
                      CQNControlTemplateCacheEntry* entry)
{
    return CQNControlTemplateCacheEntry::FillMenuProps(reader, section, nullptr, record, entry);
}

// In the order class names are compared. The classes of frames, list boxes, combo boxes, rich edit
// fields, date-time pickers, spin buttons and colour controls join as their records and readers are
// built; until then their sections are templates without a record.
constexpr STemplateClass kTemplateClasses[] = {
    TemplateClass<tagsQNBInitProperties, &CQNControlTemplateCacheEntry::FillUniButtonProps>("CQN_UniButton",
                                                                                            &kButtonKeyTable),
    TemplateClass<tagsQNSInitProperties, &CQNControlTemplateCacheEntry::FillStaticProps>("CQN_Static",
                                                                                         &kStaticKeyTable),
    TemplateClass<tagsQNEInitProperties, &CQNControlTemplateCacheEntry::FillEditProps>("CQN_Edit", &kEditKeyTable),
    TemplateClass<tagsQNFInitProperties, &CQNControlTemplateCacheEntry::FillFaderProps>("CQN_Fader", &kFaderKeyTable),
    TemplateClass<tagsQNPMInitProperties, &CQNControlTemplateCacheEntry::FillPeakMeterProps>("CQN_PeakMeterCtrl",
                                                                                             &kPeakMeterKeyTable),
    TemplateClass<tagsQNSBInitProperties, &CQNControlTemplateCacheEntry::FillScrollBarProps>("CQN_ScrollBar",
                                                                                             &kScrollBarKeyTable),
    TemplateClass<tagsQNKInitProperties, &CQNControlTemplateCacheEntry::FillKnobProps>("CQN_Knob", &kKnobKeyTable),
    TemplateClass<QNM_INFO_PROPS, &ReadMenuTemplate>("CQN_Menu"),
    TemplateClass<tagsQNBDLGInitProperties, &CQNControlTemplateCacheEntry::FillBeautyDialogProps>("CQN_BeautyDialog"),
};
} // namespace

const STemplateClass* FindTemplateClass(const char* name)
{
    if (!name)
        return nullptr;
    for (const STemplateClass& row : kTemplateClasses)
        if (_stricmp(row.name, name) == 0)
            return &row;
    return nullptr;
}
} // namespace qngui::skin::detail
