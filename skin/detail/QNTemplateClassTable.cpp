#include <windows.h>

#include "QNTemplateClassTable.h"

#include <cstring>
#include <iterator>

#include "QNBDLGInitProperties.h"
#include "QNControlTemplateCacheEntry.h"

namespace qngui::skin::detail
{
namespace
{
// In the order class names are compared. The classes of buttons, labels, frames, input, list and value
// controls join as their readers are built; until then their sections are templates without a record.
constexpr STemplateClass kTemplateClasses[] = {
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
