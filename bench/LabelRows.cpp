// Many controls on one dialog: a dialog INI file of 1,000 and of 10,000 created labels on the sample
// skin, loaded with BDD_Load into a new skinned dialog and destroyed with it, beside the platform
// making as many plain STATIC windows with CreateWindowEx on a plain popup and destroying that. Each
// operation is a series, so the table shows how the time grows with the number of controls; the
// library's growth per tenfold is to stay within 1.5 times the platform's.
#include <windows.h>

#include <afxwin.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "BenchRunner.h"
#include "QNBDDCharacteristics.h"
#include "QNControlTemplateCacheEntry.h"
#include "QNGUIUtils.h"
#include "QN_BeautyDialog.h"
#include "QnSampleSkin.h"

using namespace qnbench;

namespace
{
constexpr int kLabelColumns = 50, kLabelCellWidth = 64, kLabelCellHeight = 20;
constexpr double kGrowthAgainstPlatform = 1.5;

RECT Cell(int i)
{
    const int x = 4 + (i % kLabelColumns) * kLabelCellWidth, y = 4 + (i / kLabelColumns) * kLabelCellHeight;
    return RECT{x, y, x + kLabelCellWidth - 4, y + kLabelCellHeight - 2};
}

std::string LabelText(int i)
{
    return "L" + std::to_string(i + 1);
}

RECT DialogRect(int labels)
{
    const int rows = (labels + kLabelColumns - 1) / kLabelColumns;
    return RECT{0, 0, 8 + kLabelColumns * kLabelCellWidth, 8 + rows * kLabelCellHeight};
}

std::string LabelDialogText(int labels)
{
    const RECT d = DialogRect(labels);
    std::string text = "[dialog]\nname = Labels\nposition = 0, 0, " + std::to_string(d.right) + ", " +
                       std::to_string(d.bottom) + "\ncontrolTemplateFile = " + qnsample::kTemplateFile + "\n";
    text.reserve(size_t(labels) * 140);
    for (int i = 0; i < labels; ++i)
    {
        const RECT r = Cell(i);
        char section[160];
        std::snprintf(section, sizeof(section),
                      "\n[Label%d]\ntype = CQN_Static\ntemplate = Label\nstyle = WS_CHILD | WS_VISIBLE\n"
                      "position = %ld, %ld, %ld, %ld\ncreate = create\n",
                      i + 1, static_cast<long>(r.left), static_cast<long>(r.top), static_cast<long>(r.right),
                      static_cast<long>(r.bottom));
        text += section;
        text += "text = " + LabelText(i) + "\n";
    }
    return text;
}

bool WriteText(const std::string& path, const std::string& text)
{
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                    written == text.size();
    ::CloseHandle(file);
    return ok;
}

// Children of a window whose text is the one made for their place: what a round made.
int LabelsMade(HWND parent, int labels)
{
    int count = 0;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    {
        char text[32] = {};
        ::GetWindowTextA(child, text, sizeof(text));
        const int n = std::atoi(text + (text[0] == 'L' ? 1 : 0));
        count += text[0] == 'L' && n >= 1 && n <= labels && LabelText(n - 1) == text ? 1 : 0;
    }
    return count;
}

// One size of the skinned side: a hidden skinned dialog made before each operation, loaded from the
// dialog file (the load row) or destroyed after a load (the destroy row).
struct SSkinnedLabels
{
    std::string folder, file;
    int labels = 0;
    int made = 0; // counted outside the timed work: after a load the destroy row times
    std::unique_ptr<CQN_BeautyDialog> dialog;

    ~SSkinnedLabels() { Drop(); }
    void Make()
    {
        Drop();
        alignas(4) WORD emptyTemplate[16] = {};
        reinterpret_cast<DLGTEMPLATE*>(emptyTemplate)->style = WS_POPUP | WS_CLIPCHILDREN;
        dialog = std::make_unique<CQN_BeautyDialog>();
        if (!dialog->CreateIndirect(reinterpret_cast<DLGTEMPLATE*>(emptyTemplate), nullptr))
            dialog.reset();
    }
    void Load()
    {
        if (dialog)
            dialog->BDD_Load(folder.c_str(), file.c_str(), dialog.get());
    }
    // The labels the dialog shows now, or the last count when there is no dialog.
    int Made()
    {
        if (dialog && dialog->GetSafeHwnd())
            made = LabelsMade(dialog->m_hWnd, labels);
        return made;
    }
    void Drop()
    {
        if (dialog && dialog->GetSafeHwnd())
            dialog->DestroyWindow();
        dialog.reset();
    }
};

// The platform's side: a hidden plain popup with as many STATIC windows at the same places.
struct SPlainLabels
{
    int labels = 0;
    int made = 0; // as the skinned side's
    HWND popup = nullptr;

    ~SPlainLabels() { Drop(); }
    void Make()
    {
        Drop();
        const RECT d = DialogRect(labels);
        popup = ::CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_CLIPCHILDREN, 0, 0, d.right, d.bottom, nullptr,
                                  nullptr, ::GetModuleHandleA(nullptr), nullptr);
    }
    void Load()
    {
        if (!popup)
            return;
        for (int i = 0; i < labels; ++i)
        {
            const RECT r = Cell(i);
            ::CreateWindowExA(0, "STATIC", LabelText(i).c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT, r.left, r.top,
                              r.right - r.left, r.bottom - r.top, popup, reinterpret_cast<HMENU>(INT_PTR(1000 + i)),
                              ::GetModuleHandleA(nullptr), nullptr);
        }
    }
    int Made()
    {
        if (popup)
            made = LabelsMade(popup, labels);
        return made;
    }
    void Drop()
    {
        if (popup)
            ::DestroyWindow(popup);
        popup = nullptr;
    }
};

// The medians of one series at its smaller size, kept by that row's summary for the larger one's (a
// filter may drop the smaller row, which then leaves them empty).
struct SSmallerSize
{
    double library = 0, platform = 0;
};

// The library's growth per tenfold against the platform's: the smaller size's row keeps its medians,
// the larger size's row compares its own with them.
std::function<std::string(const CBenchRow&)> GrowthAgainstPlatform(std::shared_ptr<SSmallerSize> smaller,
                                                                    int smallSize, int size)
{
    return [smaller, smallSize, size](const CBenchRow& row) -> std::string {
        if (row.Variants().size() < 2)
            return "";
        const double library = row.Variants()[0].median, platform = row.Variants()[1].median;
        if (size == smallSize)
        {
            *smaller = {library, platform};
            return "";
        }
        const double step = std::log10(double(size) / double(smallSize));
        auto perTenfold = [step](double before, double after) {
            return before > 0 && after > 0 && step > 0 ? std::pow(after / before, 1 / step) : 0.0;
        };
        const double libraryGrowth = perTenfold(smaller->library, library);
        const double platformGrowth = perTenfold(smaller->platform, platform);
        if (libraryGrowth <= 0 || platformGrowth <= 0)
            return "";
        char text[200];
        std::snprintf(text, sizeof(text),
                      "growth per tenfold: library %.3gx, platform %.3gx; the library's is %.3g times the "
                      "platform's (<= %.3g %s)",
                      libraryGrowth, platformGrowth, libraryGrowth / platformGrowth, kGrowthAgainstPlatform,
                      libraryGrowth / platformGrowth <= kGrowthAgainstPlatform ? "met" : "MISSED");
        return text;
    };
}

void AddLabelRows(CBenchRunner& runner)
{
    const int sizes[] = {runner.Tiny() ? 10 : 1000, runner.Tiny() ? 100 : 10000};
    const std::string folder = runner.TempFolder() + "\\labels\\";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    if (!qnsample::WriteSampleFiles(folder))
    {
        runner.Fail("cannot write the sample files");
        return;
    }
    // Held as a host holds the skin its windows share.
    auto skin = std::make_shared<CQNControlTemplateCacheEntryPtr>(
        CQNGUIUtils::GetControlTemplateCacheEntry(folder.c_str(), qnsample::kTemplateFile, true));
    if (!*skin)
    {
        runner.Fail("cannot read the sample skin");
        return;
    }
    const std::shared_ptr<SSmallerSize> smaller[2] = {std::make_shared<SSmallerSize>(),
                                                      std::make_shared<SSmallerSize>()};
    for (int size : sizes)
    {
        const std::string file = "labels" + std::to_string(size) + ".ini";
        if (!WriteText(folder + file, LabelDialogText(size)))
        {
            runner.Fail("cannot write " + file);
            return;
        }
        for (int destroy = 0; destroy < 2; ++destroy)
        {
            auto skinned = std::make_shared<SSkinnedLabels>();
            skinned->folder = folder;
            skinned->file = file;
            skinned->labels = size;
            auto plain = std::make_shared<SPlainLabels>();
            plain->labels = size;
            const std::string count = std::to_string(size);
            CBenchRow& row = runner.Row(
                (destroy ? "Destroy a dialog of " : "Make ") + count + (destroy ? " labels" : " labels on a dialog"),
                Latency("ms", 1e3));
            row.Series(destroy ? "labels destroy" : "labels make", size);
            if (destroy)
            {
                row.Library("CQN_BeautyDialog loaded by BDD_Load, DestroyWindow",
                            [skinned] { skinned->Drop(); })
                    .Prepare([skinned] {
                        skinned->Make();
                        skinned->Load();
                        skinned->Made();
                    })
                    .Alternative("popup of plain STATIC windows, DestroyWindow", [plain] { plain->Drop(); })
                    .Prepare([plain] {
                        plain->Make();
                        plain->Load();
                        plain->Made();
                    });
            }
            else
            {
                row.Library("BDD_Load of a dialog file of CQN_Static labels", [skinned] { skinned->Load(); })
                    .Prepare([skinned] { skinned->Make(); })
                    .Alternative("CreateWindowEx of plain STATIC windows", [plain] { plain->Load(); })
                    .Prepare([plain] { plain->Make(); });
            }
            row.Check([skinned, plain, size, skin](std::string&) -> std::string {
                   // After a make row's timed load the windows are still there; after a destroy row's
                   // they were counted before it.
                   if (skinned->Made() != size)
                       return "the skinned dialog made " + std::to_string(skinned->made) + " labels";
                   if (plain->Made() != size)
                       return "the platform made " + std::to_string(plain->made) + " labels";
                   return "";
               })
                .Summary(GrowthAgainstPlatform(smaller[destroy], sizes[0], size))
                .Note("hidden windows; a label that cannot be seen draws at its first paint, not at its creation");
        }
    }
}
} // namespace

QN_BENCH_GROUP(86, "labels", AddLabelRows);
