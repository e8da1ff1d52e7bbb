// Opening a skinned dialog: a dialog INI file of 300 controls (buttons, labels, number fields, faders,
// knobs, level meters, check boxes and combo boxes) on the sample skin, from BDD_Load to its first
// complete paint, beside the platform making a plain dialog of 300 plain controls (buttons, labels and
// edit fields) from an in-memory dialog template and painting it once. Each round opens a new dialog
// and destroys it.
#include <windows.h>

#include <afxwin.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BenchRunner.h"
#include "QNBDDCharacteristics.h"
#include "QNControlTemplateCacheEntry.h"
#include "QNGUIUtils.h"
#include "QN_BeautyDialog.h"
#include "QnSampleSkin.h"

using namespace qnbench;

namespace
{
constexpr int kColumns = 20, kCellWidth = 80, kCellHeight = 30;
constexpr UINT kPaint = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN;

// Visible children of a window: what a round showed.
int VisibleChildren(HWND parent)
{
    int count = 0;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        count += ::IsWindowVisible(child) ? 1 : 0;
    return count;
}

struct SSkinnedDialogs
{
    std::string folder;
    CQNControlTemplateCacheEntryPtr skin; // held as a host holds the skin its windows share
    int controls = 0;
    int made = 0; // the last round's records with a window

    void Round()
    {
        alignas(4) WORD emptyTemplate[16] = {};
        reinterpret_cast<DLGTEMPLATE*>(emptyTemplate)->style = WS_POPUP | WS_CLIPCHILDREN;
        CQN_BeautyDialog dialog;
        if (!dialog.CreateIndirect(reinterpret_cast<DLGTEMPLATE*>(emptyTemplate), nullptr))
            return;
        dialog.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        made = 0;
        if (dialog.BDD_Load(folder.c_str(), "grid.ini", &dialog))
        {
            dialog.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                                                         SWP_SHOWWINDOW);
            dialog.RedrawWindow(nullptr, nullptr, kPaint);
            for (int i = 0; i < dialog.GetControlCount(); ++i)
            {
                QN_CONTROL_CHARACTERISTICS record;
                // A skinned combo box hides its own window behind the face it shows.
                made += dialog.GetControlCharacteristics(i, &record) && ::IsWindow(record.window) ? 1 : 0;
            }
        }
        dialog.DestroyWindow();
    }
};

// An in-memory dialog template: a plain popup dialog with the platform's BUTTON, STATIC and EDIT
// controls in turn, on the same grid, in dialog units of the system font.
class CPlainDialogTemplate
{
  public:
    explicit CPlainDialogTemplate(int controls)
    {
        const LONG units = ::GetDialogBaseUnits();
        const int ux = LOWORD(units), uy = HIWORD(units);
        auto du = [](int pixels, int base, int per) { return static_cast<short>(pixels * per / base); };
        const int rows = (controls + kColumns - 1) / kColumns;
        DLGTEMPLATE dialog = {};
        dialog.style = WS_POPUP | WS_CLIPCHILDREN;
        dialog.cdit = static_cast<WORD>(controls);
        dialog.cx = du(8 + kColumns * kCellWidth + 8, ux, 4);
        dialog.cy = du(34 + rows * kCellHeight + 10, uy, 8);
        Append(&dialog, sizeof(dialog));
        Words({0, 0, 0}); // no menu, the dialog class, no title
        const struct
        {
            WORD atom; // the predefined class
            DWORD style;
            const wchar_t* text;
        } kinds[] = {{0x0080, BS_PUSHBUTTON, L"Button"}, {0x0082, SS_LEFT, L"Label"}, {0x0081, ES_AUTOHSCROLL | WS_BORDER, L"0"}};
        for (int i = 0; i < controls; ++i)
        {
            const auto& kind = kinds[i % 3];
            Align();
            DLGITEMTEMPLATE item = {};
            item.style = WS_CHILD | WS_VISIBLE | kind.style;
            const int x = 8 + (i % kColumns) * kCellWidth, y = 34 + (i / kColumns) * kCellHeight;
            item.x = du(x, ux, 4);
            item.y = du(y, uy, 8);
            item.cx = du(76, ux, 4);
            item.cy = du(22, uy, 8);
            item.id = static_cast<WORD>(1000 + i);
            Append(&item, sizeof(item));
            Words({0xFFFF, kind.atom});
            Append(kind.text, (std::wcslen(kind.text) + 1) * sizeof(wchar_t));
            Words({0}); // no creation data
        }
    }
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_words.data()); }

  private:
    void Append(const void* data, size_t bytes)
    {
        const size_t at = m_bytes;
        m_bytes += bytes;
        m_words.resize((m_bytes + 3) / 4);
        std::memcpy(reinterpret_cast<char*>(m_words.data()) + at, data, bytes);
    }
    void Words(std::initializer_list<WORD> words)
    {
        for (WORD w : words)
            Append(&w, sizeof(w));
    }
    // Items start on a DWORD boundary.
    void Align()
    {
        static const char zeros[4] = {};
        if (m_bytes % 4)
            Append(zeros, 4 - m_bytes % 4);
    }
    std::vector<DWORD> m_words;
    size_t m_bytes = 0;
};

INT_PTR CALLBACK PlainDialogProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

struct SPlainDialogs
{
    std::unique_ptr<CPlainDialogTemplate> dialogTemplate;
    int made = 0;

    void Round()
    {
        HWND dialog = ::CreateDialogIndirectParamA(::GetModuleHandleA(nullptr), dialogTemplate->Get(), nullptr,
                                                   &PlainDialogProc, 0);
        if (!dialog)
            return;
        ::SetWindowPos(dialog, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        ::RedrawWindow(dialog, nullptr, nullptr, kPaint);
        made = VisibleChildren(dialog);
        ::DestroyWindow(dialog);
    }
};

void AddDialogRows(CBenchRunner& runner)
{
    const int controls = runner.Tiny() ? 20 : 300;
    auto skinned = std::make_shared<SSkinnedDialogs>();
    skinned->folder = runner.TempFolder() + "\\sample\\";
    skinned->controls = controls;
    ::CreateDirectoryA(skinned->folder.c_str(), nullptr);
    if (!qnsample::WriteSampleFiles(skinned->folder))
    {
        runner.Fail("cannot write the sample files");
        return;
    }
    const std::string grid = qnsample::SampleGridDialogText(controls);
    HANDLE file = ::CreateFileA((skinned->folder + "grid.ini").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    const bool ok = file != INVALID_HANDLE_VALUE &&
                    ::WriteFile(file, grid.data(), static_cast<DWORD>(grid.size()), &written, nullptr) &&
                    written == grid.size();
    if (file != INVALID_HANDLE_VALUE)
        ::CloseHandle(file);
    if (!ok)
    {
        runner.Fail("cannot write the grid dialog file");
        return;
    }
    skinned->skin = CQNGUIUtils::GetControlTemplateCacheEntry(skinned->folder.c_str(), qnsample::kTemplateFile, true);
    if (!skinned->skin)
    {
        runner.Fail("cannot read the sample skin");
        return;
    }
    auto plain = std::make_shared<SPlainDialogs>();
    plain->dialogTemplate = std::make_unique<CPlainDialogTemplate>(controls);

    runner.Row("Open a skinned dialog of " + std::to_string(controls) + " controls and paint it", Latency("ms/dialog", 1e3))
        .Library("BDD_Load from a dialog INI file + first paint", [skinned] { skinned->Round(); })
        .Alternative("plain dialog template of BUTTON/STATIC/EDIT + first paint", [plain] { plain->Round(); }, 0.5)
        .Check([skinned, plain, controls](std::string&) -> std::string {
            if (skinned->made != controls)
                return "the skinned dialog showed " + std::to_string(skinned->made) + " controls";
            if (plain->made != controls)
                return "the plain dialog showed " + std::to_string(plain->made) + " controls";
            return "";
        })
        .Note("between rounds the reader cache keeps the parsed dialog and template files, and the skin's template "
              "entry (its records and pictures) stays loaded, held as a host holds the skin its windows share; "
              "each round reads the dialog file's records, copies a template record per control and makes "
              "every window");
}
} // namespace

QN_BENCH_GROUP(85, "dialog", AddDialogRows);
