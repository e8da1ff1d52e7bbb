// The control-template files' row of the harness: a mutated template file beside two pictures and a
// region file, loaded into a template entry, read through every template and loaded again from its
// reader, every section also read as a tree-list view template. Bases and references that name
// templates of other classes are among the seeds.
#include <windows.h>

#include <afxwin.h>

#include <cstring>
#include <vector>

#include "FuzzReaders.h"
#include "QNBDLGInitProperties.h"
#include "QNControlTemplateCacheEntry.h"
#include "QNGUIGenericOptions.h"
#include "QNGUIUtils.h"
#include "QNIniFileReader.h"
#include "QN_DIB.h"
#include "QN_QNTLCView.h"

namespace qnfuzz
{
namespace
{
// What every loaded entry must answer, whatever the file held.
void CheckEntry(CQNControlTemplateCacheEntry& entry, Context& context)
{
    const int count = entry.GetNumberOfTemplates();
    for (int i = 0; i < count; ++i)
    {
        const QN_TEMPLATE_ENTRY stored = entry.GetTemplate(static_cast<unsigned>(i));
        if (i > 0 && std::strcmp(entry.GetTemplate(static_cast<unsigned>(i - 1)).sectionName.c_str(),
                                 stored.sectionName.c_str()) >= 0)
            context.Fail("templates out of order or named twice");
        if (entry.GetTemplateForName(stored.sectionName.c_str()) != i)
            context.Fail("a template not found by its name");
        if (const auto* dialog = entry.GetTemplateRecord<tagsQNBDLGInitProperties>(stored.sectionName.c_str()))
        {
            tagsQNBDLGInitProperties copy(*dialog);
            tagsQNBDLGInitProperties& same = copy;
            copy = same;
            if (copy.regionPoints != dialog->regionPoints)
                context.Fail("a dialog record's copy lost its region points");
        }
    }
    const QN_TEMPLATE_ENTRY past = entry.GetTemplate(static_cast<unsigned>(count));
    if (past.record || !past.ok)
        context.Fail("a template past the end");
}

// Every section read as a view template, which is read straight from the file whatever its class.
void ReadViewTemplates(CQNControlTemplateCacheEntry& entry)
{
    CQNIniFileReader* reader = entry.GetIniFileReader();
    if (!reader)
        return;
    std::vector<char> names(1 << 14);
    reader->GetSectionNames(names.data(), static_cast<unsigned>(names.size()));
    for (const char* name = names.data(); *name && name < names.data() + names.size(); name += std::strlen(name) + 1)
    {
        tagsQNGUIGenericOptions options;
        tagsQNTLCViewInitProperties record;
        record.backgroundOptions = &options;
        CQNControlTemplateCacheEntry::FillQNTLCViewProps(&entry, name, &record);
    }
}
} // namespace

void PrepareTemplate(Context& context)
{
    const COLORREF colours[] = {0xC00000, 0x00C000};
    const char* names[] = {"face.bmp", "other.bmp"};
    for (int i = 0; i < 2; ++i)
    {
        CQN_DIB picture;
        picture.Create(12, 8, 24, 0);
        picture.ColorFill(colours[i]);
        picture.SaveBmp(context.Path(names[i]).c_str());
    }
    WriteWholeFile(context.Path("region.ini"), "[REGION1]\r\nregionPoint0=0,0,10,10\r\nregionPoint3=5,5,20,20\r\n");
}

bool RunTemplate(const std::string& input, Context& context)
{
    const std::string folder = context.work + "\\";
    const std::string path = folder + "skin.ini";
    WriteWholeFile(path, input);
    CQNIniFileReader* reader = CQNGUIUtils::GetCachedIniFileReader(path.c_str(), true);
    if (!reader)
        return false;
    CQNControlTemplateCacheEntry entry;
    const bool loaded = entry.Init(folder.c_str(), "skin.ini");
    CheckEntry(entry, context);
    ReadViewTemplates(entry);
    // The designer's reload: the same reader again replaces what was read.
    const int count = entry.GetNumberOfTemplates();
    if (loaded && entry.Init(folder.c_str(), entry.GetIniFileReader()) && entry.GetNumberOfTemplates() != count)
        context.Fail("a reload read another number of templates");
    CheckEntry(entry, context);
    return loaded;
}
} // namespace qnfuzz
