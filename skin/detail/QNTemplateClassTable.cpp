/*
 * Maps a control class name to the functions that make, copy, free and fill its template record.
 * The rows are built at compile time by TemplateClass, which ties each one to a single record
 * type, and FindTemplateClass is the way in. The menu and dialog rows give no key table, so code
 * that walks the keys must check for null.
 */
#include <windows.h>

#include "QNTemplateClassTable.h"

#include <cstring>
#include <iterator>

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
#include "QNTemplateKeys.h"
#include "QN_ColorWheel.h"
#include "QN_FarbTafelCtrl.h"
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
    // FillMenuProps takes a key prefix as its third argument, which does not fit the
    // four-parameter shape TemplateClass demands of a reader; this wrapper supplies the null
    // prefix.
    return CQNControlTemplateCacheEntry::FillMenuProps(reader, section, nullptr, record, entry);
}

using E = CQNControlTemplateCacheEntry;

// In the order class names are compared.
constexpr STemplateClass kTemplateClasses[] = {
    TemplateClass<tagsQNBInitProperties, &E::FillUniButtonProps>("CQN_UniButton", &kButtonKeyTable),
    TemplateClass<tagsQNSInitProperties, &E::FillStaticProps>("CQN_Static", &kStaticKeyTable),
    TemplateClass<tagsQNCOLFInitProperties, &E::FillColorFrameProps>("CQN_ColorFrame", &kColorFrameKeyTable),
    TemplateClass<tagsQNEInitProperties, &E::FillEditProps>("CQN_Edit", &kEditKeyTable),
    TemplateClass<tagsQNFInitProperties, &E::FillFaderProps>("CQN_Fader", &kFaderKeyTable),
    TemplateClass<tagsQNCBInitProperties, &E::FillComboBoxProps>("CQN_ComboBox", &kComboBoxKeyTable),
    TemplateClass<tagsQNLInitProperties, &E::FillListBoxProps>("CQN_ListBox", &kListBoxKeyTable),
    TemplateClass<tagsQNPMInitProperties, &E::FillPeakMeterProps>("CQN_PeakMeterCtrl", &kPeakMeterKeyTable),
    TemplateClass<tagsQNSBInitProperties, &E::FillScrollBarProps>("CQN_ScrollBar", &kScrollBarKeyTable),
    TemplateClass<tagsQNSPInitProperties, &E::FillSpinButtonProps>("CQN_SpinButtonCtrl", &kSpinButtonKeyTable),
    TemplateClass<tagsQNREInitProperties, &E::FillRichEditProps>("CQN_RichEditCtrlEx", &kRichEditKeyTable),
    TemplateClass<tagsQNDTCInfoCreate, &E::FillDateTimeCtrlProps>("CQN_DateTimeCtrl", &kDateTimeKeyTable),
    TemplateClass<tagsQNFTCInfoCreate, &E::FillFarbTafelCtrlProps>("CQN_FarbTafelCtrl", &kColorTableKeyTable),
    TemplateClass<tagsQNKInitProperties, &E::FillKnobProps>("CQN_Knob", &kKnobKeyTable),
    TemplateClass<QNM_INFO_PROPS, &ReadMenuTemplate>("CQN_Menu"),
    TemplateClass<tagsQNCWInitProperties, &E::FillColorWheelProps>("CQN_ColorWheel", &kColorWheelKeyTable),
    TemplateClass<tagsQNBDLGInitProperties, &E::FillBeautyDialogProps>("CQN_BeautyDialog"),
};
} // namespace

// The result points into the constant table: it stays valid while the module is loaded, is never
// freed, and can be compared by address.
const STemplateClass* FindTemplateClass(const char* name)
{
    // _stricmp must not be given null; it would call the C run-time's invalid parameter handler.
    if (!name)
        return nullptr;
    // A linear scan that ignores case: "cqn_edit" finds the CQN_Edit row, whose name member gives
    // the canonical spelling.
    for (const STemplateClass& row : kTemplateClasses)
        if (_stricmp(row.name, name) == 0)
            return &row;
    return nullptr;
}
} // namespace qngui::skin::detail
