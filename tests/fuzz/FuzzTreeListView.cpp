// The tree-list view's rows of the harness: a mutated view section file, next to a valid or a
// damaged HeaderCtrl.jpg, given to Create and then sized and switched through its modes; and mutated
// header strings read through a reader and through a private-profile file into a live header.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <memory>

#include "FuzzReaders.h"
#include "QNIniFileReader.h"
#include "QN_DIB.h"
#include "QN_QNTLCView.h"

namespace qnfuzz
{
namespace
{
class CViewParent : public CWnd
{
  public:
    CViewParent() { CreateEx(0, AfxRegisterWndClass(0), "view parent", WS_POPUP, 1200, 900, 300, 300, nullptr, nullptr); }
    ~CViewParent() override { DestroyWindow(); }
};

// What every view made from any file must answer.
void CheckView(CQN_QNTLCView& view, TQNTLCViewError result, Context& context)
{
    if (result != eQNTLCViewOK && result != eQNTLCViewNoControl && result != eQNTLCViewMissingKey)
        context.Fail("Create answered no creation code");
    if ((result == eQNTLCViewOK) != (view.GetSafeHwnd() != nullptr))
        context.Fail("a control without success, or success without a control");
    if (result != eQNTLCViewOK)
        return;
    for (int mode : {2, 5, 6, 8, 3})
    {
        view.SetViewMode(mode);
        if (view.GetViewMode() != mode)
            context.Fail("a view mode was not taken");
    }
    view.GetCWnd()->SetWindowPos(nullptr, 0, 0, 180, 140, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    view.OnSize();
    view.GetCWnd()->UpdateWindow();
}

// The number of columns a header may have after its strings were applied: one per data entry.
int MostColumns(const std::string& data)
{
    return data.empty() ? 0 : static_cast<int>(std::count(data.begin(), data.end(), ',')) + 1;
}
} // namespace

void PrepareTreeListView(Context& context)
{
    CQN_DIB header;
    header.Create(48, 100, 24, 0);
    header.ColorFill(RGB(40, 90, 160));
    header.SaveJpg(context.Path("valid.jpg").c_str(), 0.9f);
    std::string bytes;
    ReadWholeFile(context.Path("valid.jpg"), bytes);
    WriteWholeFile(context.Path("damaged.jpg"), bytes.substr(0, bytes.size() / 3));
}

bool RunTreeListView(const std::string& input, Context& context)
{
    const std::string path = context.Path("view.ini");
    WriteWholeFile(path, input);
    // The platform keeps a profile file it read; this one is new.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
    std::string header;
    ReadWholeFile(context.Path(context.variant % 2 ? "damaged.jpg" : "valid.jpg"), header);
    WriteWholeFile(context.Path("HeaderCtrl.jpg"), header);

    CViewParent parent;
    CQN_DIB frame1, frame2;
    frame1.Create(300, 300, 24, 0);
    frame2.Create(300, 300, 24, 0);
    bool accepted = false;
    for (const char* section : {"Complete", "WithoutHeader", "Values"})
    {
        CQN_QNTLCView view;
        const TQNTLCViewError result = view.Create(&parent, path.c_str(), section, &frame1, &frame2);
        CheckView(view, result, context);
        accepted = accepted || result == eQNTLCViewOK;
    }
    return accepted;
}

bool RunTreeListHeader(const std::string& input, Context& context)
{
    const std::string path = context.Path("header.ini");
    WriteWholeFile(path, input);
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());

    CViewParent parent;
    CQN_QNTLCView view;
    if (view.CreateWinStyle(&parent, RECT{0, 0, 280, 200}, 0, 0, 0, nullptr, nullptr) != eQNTLCViewOK)
    {
        context.Fail("CreateWinStyle failed");
        return false;
    }
    view.SetViewMode(eQNTLCViewColumns);
    bool accepted = false;
    auto check = [&](const char* what) {
        std::string data, widths, names, props;
        view.GetHeaderControlStrings(&data, &widths, &names, &props);
        if (view.GetNumOfHeaderCtrlItems() > MostColumns(data))
            context.Fail(std::string("more header columns than data entries after ") + what);
        if (names.size() < 2 || names.front() != '"' || names.back() != '"')
            context.Fail(std::string("saved names without their quotes after ") + what);
    };
    CQNIniFileReader reader;
    if (reader.LoadFromText(input.data(), input.size()))
    {
        for (const char* prefix : {static_cast<const char*>(nullptr), "P"})
        {
            accepted = view.GetHeaderCtrlFromIni(&reader, "Header", prefix) || accepted;
            check("a read through a reader");
        }
        view.WriteHeaderCtrlToIni(&reader, "Written", nullptr);
    }
    for (const char* prefix : {static_cast<const char*>(nullptr), "P"})
    {
        accepted = view.GetHeaderCtrlFromIni(path.c_str(), "Header", prefix) || accepted;
        check("a read through a file");
    }
    view.GetCWnd()->UpdateWindow();
    return accepted;
}
} // namespace qnfuzz
