// Opening a skinned dialog: a dialog INI file of 300 controls (buttons, labels, number fields, faders,
// knobs, level meters, check boxes and combo boxes) on the sample skin, from BDD_Load to its first
// complete paint, beside the platform making a plain dialog of 300 plain controls (buttons, labels and
// edit fields) from an in-memory dialog template and painting it once, and beside the platform making
// the very windows the skinned dialog is made of (the same classes, styles, texts and places, each
// subclassed as the library's layer subclasses it) and painting them: the floor under the library's
// own work. Each round opens a new dialog and destroys it.
#include <windows.h>

#include <afxwin.h>

#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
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


// One window of a loaded skinned dialog as the platform holds it: what making the same window again
// needs.
struct SWindowRecord
{
    std::string windowClass, text;
    DWORD style = 0, exStyle = 0;
    RECT rect = {};  // in its parent's client area
    int parent = -1; // the record of its parent; -1 for the dialog
    UINT id = 0;
};

// The height each window of a recorded load asked for when it was made. A combo box is made at its
// height with the list dropped, as the dialog file gives it, and afterwards shows only the closed box;
// making it again at the closed height would spare the platform the sizing a real load costs it.
std::unordered_map<HWND, int>& HeightsAtCreation()
{
    static std::unordered_map<HWND, int> heights;
    return heights;
}

LRESULT CALLBACK NoteHeightAtCreation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND)
        HeightsAtCreation()[reinterpret_cast<HWND>(wParam)] = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs->cy;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// The windows below `parent`, parents before their children, each sibling list in the order the
// platform keeps it (the order of creation for windows made without a place in the z-order).
void RecordWindows(HWND parent, int parentIndex, std::vector<SWindowRecord>& out)
{
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    for (auto at = children.rbegin(); at != children.rend(); ++at)
    {
        const HWND child = *at;
        SWindowRecord record;
        char name[256] = {};
        ::GetClassNameA(child, name, sizeof(name));
        record.windowClass = name;
        const int length = ::GetWindowTextLengthA(child);
        std::string text(size_t(length) + 1, '\0');
        ::GetWindowTextA(child, text.data(), length + 1);
        record.text = text.c_str();
        record.style = DWORD(::GetWindowLongA(child, GWL_STYLE));
        record.exStyle = DWORD(::GetWindowLongA(child, GWL_EXSTYLE));
        ::GetWindowRect(child, &record.rect);
        const auto asked = HeightsAtCreation().find(child);
        if (asked != HeightsAtCreation().end() && ::lstrcmpiA(name, "ComboBox") == 0)
            record.rect.bottom = record.rect.top + asked->second;
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&record.rect), 2);
        record.parent = parentIndex;
        record.id = UINT(::GetDlgCtrlID(child));
        out.push_back(record);
        RecordWindows(child, int(out.size()) - 1, out);
    }
}

// The layer's subclassing without the layer: a creation hook, armed over all the windows of a round
// as the library's dialog load arms it, gives each window the round makes a procedure of its own
// before its first message, which passes every message on to the one its class gave it.
std::unordered_map<HWND, WNDPROC>& SuperProcedures()
{
    static std::unordered_map<HWND, WNDPROC> procedures;
    return procedures;
}

LRESULT CALLBACK PassOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto& procedures = SuperProcedures();
    const auto found = procedures.find(window);
    if (found == procedures.end())
        return ::DefWindowProcA(window, message, wParam, lParam);
    const WNDPROC super = found->second;
    if (message == WM_NCDESTROY)
        procedures.erase(found);
    return ::CallWindowProcA(super, window, message, wParam, lParam);
}

bool g_subclassNext = false; // the next window made is one of the round's

LRESULT CALLBACK SubclassAtCreation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && g_subclassNext)
    {
        g_subclassNext = false;
        const HWND window = reinterpret_cast<HWND>(wParam);
        SuperProcedures()[window] = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PassOn)));
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// The windows of one load of the skinned dialog, made again by the platform alone.
struct SFloorDialogs
{
    std::vector<SWindowRecord> windows;
    SIZE size = {};
    int made = 0;    // the last round's windows
    int visible = 0; // and its visible children of the dialog

    // Loads the skinned dialog once and keeps what its windows are.
    bool Record(SSkinnedDialogs& skinned)
    {
        alignas(4) WORD emptyTemplate[16] = {};
        reinterpret_cast<DLGTEMPLATE*>(emptyTemplate)->style = WS_POPUP | WS_CLIPCHILDREN;
        CQN_BeautyDialog dialog;
        if (!dialog.CreateIndirect(reinterpret_cast<DLGTEMPLATE*>(emptyTemplate), nullptr))
            return false;
        const HHOOK hook = ::SetWindowsHookExA(WH_CBT, &NoteHeightAtCreation, nullptr, ::GetCurrentThreadId());
        const bool loaded = dialog.BDD_Load(skinned.folder.c_str(), "grid.ini", &dialog) != FALSE;
        if (hook)
            ::UnhookWindowsHookEx(hook);
        if (loaded)
        {
            CRect rect;
            dialog.GetWindowRect(&rect);
            size = {rect.Width(), rect.Height()};
            RecordWindows(dialog.m_hWnd, -1, windows);
        }
        HeightsAtCreation().clear();
        dialog.DestroyWindow();
        return loaded && !windows.empty();
    }

    void Round()
    {
        alignas(4) WORD emptyTemplate[16] = {};
        reinterpret_cast<DLGTEMPLATE*>(emptyTemplate)->style = WS_POPUP | WS_CLIPCHILDREN;
        const HHOOK hook = ::SetWindowsHookExA(WH_CBT, &SubclassAtCreation, nullptr, ::GetCurrentThreadId());
        g_subclassNext = true;
        HWND dialog = ::CreateDialogIndirectParamA(::GetModuleHandleA(nullptr),
                                                   reinterpret_cast<DLGTEMPLATE*>(emptyTemplate), nullptr,
                                                   &PlainDialogProc, 0);
        std::vector<HWND> handles;
        handles.reserve(windows.size());
        if (dialog)
        {
            ::SetWindowPos(dialog, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
            for (const SWindowRecord& w : windows)
            {
                const HWND parent = w.parent < 0 ? dialog : handles[size_t(w.parent)];
                g_subclassNext = parent != nullptr;
                handles.push_back(parent ? ::CreateWindowExA(w.exStyle, w.windowClass.c_str(), w.text.c_str(),
                                                             w.style, w.rect.left, w.rect.top,
                                                             w.rect.right - w.rect.left, w.rect.bottom - w.rect.top,
                                                             parent, reinterpret_cast<HMENU>(UINT_PTR(w.id)),
                                                             ::GetModuleHandleA(nullptr), nullptr)
                                         : nullptr);
            }
        }
        g_subclassNext = false;
        if (hook)
            ::UnhookWindowsHookEx(hook);
        if (!dialog)
            return;
        ::SetWindowPos(dialog, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        ::RedrawWindow(dialog, nullptr, nullptr, kPaint);
        made = 0;
        for (HWND window : handles)
            made += window ? 1 : 0;
        visible = VisibleChildren(dialog);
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
    auto floorDialogs = std::make_shared<SFloorDialogs>();
    if (!floorDialogs->Record(*skinned))
    {
        runner.Fail("cannot load the grid dialog");
        return;
    }
    // The skinned dialog's visible children: every control's window, or the face standing in for it.
    const int shown = [&] {
        int count = 0;
        for (const SWindowRecord& w : floorDialogs->windows)
            count += w.parent < 0 && (w.style & WS_VISIBLE) ? 1 : 0;
        return count;
    }();

    runner.Row("Open a skinned dialog of " + std::to_string(controls) + " controls and paint it", Latency("ms/dialog", 1e3))
        .Library("BDD_Load from a dialog INI file + first paint", [skinned] { skinned->Round(); })
        .Alternative("plain dialog template of BUTTON/STATIC/EDIT + first paint", [plain] { plain->Round(); }, 0.5)
        .Alternative("the skinned dialog's windows, made and painted by the platform alone",
                     [floorDialogs] { floorDialogs->Round(); }, 1 / 1.3)
        .Check([skinned, plain, floorDialogs, controls, shown](std::string&) -> std::string {
            if (skinned->made != controls)
                return "the skinned dialog showed " + std::to_string(skinned->made) + " controls";
            if (plain->made != controls)
                return "the plain dialog showed " + std::to_string(plain->made) + " controls";
            if (floorDialogs->made != int(floorDialogs->windows.size()) || floorDialogs->visible != shown)
                return "the platform made " + std::to_string(floorDialogs->made) + " of the skinned dialog's " +
                       std::to_string(floorDialogs->windows.size()) + " windows and showed " +
                       std::to_string(floorDialogs->visible) + " of its " + std::to_string(shown) + " visible ones";
            return "";
        })
        .Note("between rounds the reader cache keeps the parsed dialog and template files, and the skin's template "
              "entry (its records and pictures) stays loaded, held as a host holds the skin its windows share; "
              "each round reads the dialog file's records, copies a template record per control and makes "
              "every window; the floor makes the windows one load of the skinned dialog leaves (" +
              std::to_string(floorDialogs->windows.size()) + ", its controls' own and their faces) with the same classes, "
              "styles, texts and places, each subclassed to a procedure that passes every message on, and paints "
              "them");
}
} // namespace

QN_BENCH_GROUP(85, "dialog", AddDialogRows);
