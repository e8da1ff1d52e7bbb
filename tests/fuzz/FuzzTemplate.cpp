// The control-template files' row of the harness: a mutated template file beside two pictures, a
// region file and the sample skin's pictures, loaded through the template cache, read through every
// template and loaded again from its reader, every section also read as a tree-list view template;
// then a skinned dialog dressed by its first dialog template gets one control per template and is
// painted. The sample template file and bases and references that name templates of other classes
// are among the seeds.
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
#include "QN_BeautyDialog.h"
#include "QN_DIB.h"
#include "QN_QNTLCView.h"
#include "QnSampleSkin.h"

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

// Where the painted dialogs go: a corner of the screen that other test programs leave alone.
const int kDialogX = 900, kDialogY = 720;
// A mutated file can hold thousands of templates; the dialog takes the first ones (each control costs
// the harness milliseconds under Wine).
const int kMostControls = 24;

// A dialog file that names the first dialog template as the dialog's and makes one control of every
// other template's class from it, in a grid.
std::string DialogFileFor(CQNControlTemplateCacheEntry& entry)
{
    std::string dialogTemplate, controls;
    const int count = entry.GetNumberOfTemplates();
    for (int i = 0, made = 0; i < count && made < kMostControls; ++i)
    {
        const QN_TEMPLATE_ENTRY t = entry.GetTemplate(static_cast<unsigned>(i));
        // A name the dialog file could not give back as it is (a section of the template file can
        // hold what a value cannot) is left out.
        if (t.sectionName.empty() || t.sectionName.find_first_of("\r\n;#") != std::string::npos ||
            t.sectionName.front() == ' ' || t.sectionName.back() == ' ')
            continue;
        if (t.controlClass == "CQN_BeautyDialog")
        {
            if (dialogTemplate.empty())
                dialogTemplate = t.sectionName;
            continue;
        }
        const int x = 4 + made % 6 * 52, y = 30 + made / 6 * 26;
        controls += "[C" + std::to_string(made) + "]\r\ntype=" + t.controlClass + "\r\ntemplate=" + t.sectionName +
                    "\r\ncreate=create\r\nstyle=WS_CHILD | WS_VISIBLE\r\ntext=T" + std::to_string(made) +
                    "\r\nposition=" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(x + 48) + "," +
                    std::to_string(y + 22) + "\r\n";
        ++made;
    }
    return "[dialog]\r\nname=Fuzz\r\ntext=Templates\r\ntemplate=" + dialogTemplate +
           "\r\nposition=0,0,330,260\r\ncontrolTemplateFile=skin.ini\r\n" + controls;
}

// Makes the dialog of every template, shows it without activating it and paints it whole.
void PaintEveryTemplate(CQNControlTemplateCacheEntry& entry, const std::string& folder, Context& context)
{
    WriteWholeFile(folder + "dlg.ini", DialogFileFor(entry));
    CQNGUIUtils::GetCachedIniFileReader((folder + "dlg.ini").c_str(), true);
    CQN_BeautyDialog dialog;
    if (!CreateEmptyDialog(dialog))
    {
        context.Fail("no dialog window");
        return;
    }
    if (!dialog.BDD_Load(folder.c_str(), "dlg.ini", &dialog))
        context.Fail("the dialog of the templates did not load");
    for (int i = 0; i < dialog.GetControlCount(); ++i)
    {
        QN_CONTROL_CHARACTERISTICS record;
        if (dialog.GetControlCharacteristics(i, &record) && record.window && !::IsWindow(record.window))
            context.Fail("a record names a window that is gone");
    }
    dialog.SetWindowPos(&CWnd::wndBottom, kDialogX, kDialogY, 0, 0,
                        SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
    dialog.DestroyWindow();
}
} // namespace

void PrepareTemplate(Context& context)
{
    // The sample skin's pictures and caption font, for the seed that is the sample template file.
    qnsample::WriteSampleFiles(context.work + "\\");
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
    if (!CQNGUIUtils::GetCachedIniFileReader(path.c_str(), true))
        return false;
    CQNControlTemplateCacheEntryPtr cached = CQNGUIUtils::GetControlTemplateCacheEntry(folder.c_str(), "skin.ini", true);
    if (!cached)
        return false;
    CQNControlTemplateCacheEntry& entry = *cached;
    CheckEntry(entry, context);
    ReadViewTemplates(entry);
    PaintEveryTemplate(entry, folder, context);
    // The designer's reload: the same reader again replaces what was read.
    const int count = entry.GetNumberOfTemplates();
    if (entry.Init(folder.c_str(), entry.GetIniFileReader()) && entry.GetNumberOfTemplates() != count)
        context.Fail("a reload read another number of templates");
    CheckEntry(entry, context);
    cached = CQNControlTemplateCacheEntryPtr();
    CQNGUIUtils::GarbageCollectControlTemplateCacheEntries();
    if (CQNGUIUtils::GetControlTemplateCacheEntry(folder.c_str(), "skin.ini", false))
        context.Fail("the template cache kept an entry nobody holds");
    return true;
}
} // namespace qnfuzz
