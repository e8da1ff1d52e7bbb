// The dialog INI files' row of the harness: a mutated dialog file beside the sample skin, another skin
// and a general controls file, loaded into a skinned dialog whose dialog item 120 the name table offers for subclassing,
// written back and loaded again from what was written, resized so that the alignments run, and
// emptied. A file that loads ends in the same records after the round trip; a save that fails leaves
// the file as it was, and one that succeeds leaves the old file as its backup.
#include <windows.h>

#include <afxwin.h>

#include "FuzzReaders.h"
#include "QNGUIUtils.h"
#include "QNIniFileReader.h"
#include "QNLayoutManager.h"
#include "QN_BeautyDialog.h"
#include "QnDesignerRecords.h"
#include "QnSampleSkin.h"

namespace qnfuzz
{
namespace
{
// What every load must leave, whatever the file held.
void CheckDesigner(CQN_BeautyDialog& dialog, Context& context, const char* stage)
{
    for (int i = 0; i < dialog.GetControlCount(); ++i)
    {
        QN_CONTROL_CHARACTERISTICS record;
        if (!dialog.GetControlCharacteristics(i, &record))
            context.Fail("a record not handed out");
        else if (record.window && !::IsWindow(record.window))
            context.Fail(std::string(stage) + ": a record names a window that is gone: [" + record.name + "]");
        else if (record.name.size() > 127)
            context.Fail("a section name over the limit made a record");
    }
    if (CQNLayoutManager* layout = dialog.GetLayoutManager())
        for (const auto& entry : layout->GetEntries(0))
            if (entry.flags & ~(QNGUI_SIZEX | QNGUI_SIZEY | QNGUI_CENTER))
                context.Fail("an alignment with unknown flags");
}

// Writes the loaded dialog back over its file and loads the written file: the same records, or a
// failed save with the file as it was.
void SaveAndReload(CQN_BeautyDialog& dialog, const std::string& folder, const std::string& original,
                   Context& context)
{
    const qntest::DesignerRecords loaded = qntest::RecordsOf(dialog);
    char saved[MAX_PATH] = {}, backup[MAX_PATH] = {};
    const bool ok = dialog.SaveCharacteristics(nullptr, saved, backup);
    std::string now;
    ReadWholeFile(folder + "dlg.ini", now);
    if (!ok)
    {
        if (now != original)
            context.Fail("a save that failed changed the dialog file");
        return;
    }
    std::string kept;
    if (!backup[0] || !ReadWholeFile(backup, kept) || kept != original)
        context.Fail("the backup of a save does not hold the file as it was: '" + std::string(backup) + "' " +
                     std::to_string(kept.size()) + " of " + std::to_string(original.size()) + " bytes");
    DeleteFileA(backup); // the next input's save makes its own
    if (!dialog.BDD_Load(folder.c_str(), "dlg.ini", &dialog))
    {
        context.Fail("a written dialog file does not load\n--- the written file\n" + now.substr(0, 1500));
        return;
    }
    const std::string difference = qntest::FirstDifference(loaded, qntest::RecordsOf(dialog));
    if (!difference.empty())
        context.Fail("the written file reads differently: " + difference + "\n--- the written file\n" +
                     now.substr(0, 1500));
}
} // namespace

bool CreateEmptyDialog(CQN_BeautyDialog& dialog)
{
    alignas(4) WORD emptyTemplate[16] = {};
    reinterpret_cast<DLGTEMPLATE*>(emptyTemplate)->style = WS_POPUP | WS_CLIPCHILDREN;
    return dialog.CreateIndirect(reinterpret_cast<DLGTEMPLATE*>(emptyTemplate), nullptr) != FALSE;
}

void PrepareDialogIni(Context& context)
{
    // The sample skin for the seeds that are the sample dialog files.
    qnsample::WriteSampleFiles(context.work + "\\");
    WriteWholeFile(context.Path("skin.ini"),
                   "[general]\r\n[Dlg]\r\ncontrolClass=CQN_BeautyDialog\r\noptions=QNBDLG_OPT_INIT\r\n"
                   "flags=QNBDLG_FLG_CUSTOMBKGND\r\nbackgroundColor=10, 20, 30\r\n"
                   "[Btn]\r\ncontrolClass=CQN_UniButton\r\n[Lbl]\r\ncontrolClass=CQN_Static\r\n"
                   "[List]\r\ncontrolClass=CQN_ListBox\r\n[Grid]\r\ncontrolClass=CQN_ListCtrl\r\n");
    WriteWholeFile(context.Path("general.ini"),
                   "[Shared]\r\ntype=CQN_Static\r\ntemplate=Lbl\r\ncreate=create\r\nstyle=WS_CHILD\r\n"
                   "position=0,0,10,10\r\n[ALIGNMENT1]\r\nshared=Shared,,QNGUI_LEFT,QNGUI_TOP,0,0,0,-2,-2,0,0\r\n");
}

bool RunDialogIni(const std::string& input, Context& context)
{
    const std::string folder = context.work + "\\";
    WriteWholeFile(folder + "dlg.ini", input);
    CQNGUIUtils::GetCachedIniFileReader((folder + "dlg.ini").c_str(), true);
    CQN_BeautyDialog dialog;
    if (!CreateEmptyDialog(dialog))
    {
        context.Fail("no dialog window");
        return false;
    }
    ::CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, dialog.m_hWnd,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(120)), nullptr, nullptr);
    dialog.BDD_NameTable("Item", 120, nullptr, nullptr);
    const bool loaded = dialog.BDD_Load(folder.c_str(), "dlg.ini", &dialog);
    CheckDesigner(dialog, context, "the load");
    if (loaded)
    {
        SaveAndReload(dialog, folder, input, context);
        CheckDesigner(dialog, context, "the load of the written file");
    }
    else
    {
        std::string now;
        if (!ReadWholeFile(folder + "dlg.ini", now) || now != input)
            context.Fail("a load that failed changed the dialog file");
    }
    dialog.SetWindowPos(nullptr, 0, 0, 260, 180, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (loaded && !dialog.BDD_Load(folder.c_str(), "dlg.ini", &dialog))
        context.Fail("a file that loaded once did not load again");
    CheckDesigner(dialog, context, "the load after resizing");
    dialog.EmptyStructures(true);
    if (::GetDlgItem(dialog.m_hWnd, 120) == nullptr)
        context.Fail("the subclassed item did not survive");
    dialog.DestroyWindow();
    CQNGUIUtils::GarbageCollectControlTemplateCacheEntries();
    return loaded;
}
} // namespace qnfuzz
