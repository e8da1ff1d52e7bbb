// The tree-list engine at 10,000, 100,000 and 1,000,000 items (100 to 10,000 in the tiny run)
// beside the platform's own tree view (SysTreeView32) in a window of the same size: inserting every
// item at the end of its parent, sorting everything, deleting everything, expanding and collapsing
// everything, the first paint after building, a paint of a page in the middle and expanding one
// folder of 100 rows with its paint, 200 painted page-downs, selecting every row by a click and a
// Shift-click, and the Delete key on every second row.
// Each operation is a series, so the table shows how the time grows with the size; the paints of a
// page and the page-downs have a target of at most 2x per tenfold.
#include <windows.h>

#include <afxwin.h>

#include <climits>
#include <commctrl.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchRunner.h"
#include "QNTreeListBase.h"

using namespace qnbench;

namespace
{
constexpr int kTextLength = 32;
const RECT kWindowRect = {0, 0, 400, 300};

// Three levels: folders of 10 subfolders of leaves, about n items, in insertion order (each item
// after the items of its parent that came before it). Lower-case names of 8 to 24 letters.
struct STreeShape
{
    std::vector<int> parent; // index of the parent item, -1 for the top level
    std::vector<std::string> names;
};

std::shared_ptr<STreeShape> MakeShape(int n)
{
    auto shape = std::make_shared<STreeShape>();
    const int folders = std::max(1, n / 1000);
    const int leaves = std::max(1, n / (folders * 10) - 1);
    std::mt19937 random(20240611u);
    auto name = [&] {
        std::string text(8 + random() % 17, 'a');
        for (char& c : text)
            c = static_cast<char>('a' + random() % 26);
        return text;
    };
    for (int f = 0; f < folders; ++f)
    {
        const int folder = static_cast<int>(shape->parent.size());
        shape->parent.push_back(-1);
        shape->names.push_back(name());
        for (int s = 0; s < 10; ++s)
        {
            const int subfolder = static_cast<int>(shape->parent.size());
            shape->parent.push_back(folder);
            shape->names.push_back(name());
            for (int l = 0; l < leaves; ++l)
            {
                shape->parent.push_back(subfolder);
                shape->names.push_back(name());
            }
        }
    }
    return shape;
}

// The host window, the engine and the platform's tree view of one row, made when first needed and
// gone with the row's operations.
class CTreePair
{
  public:
    explicit CTreePair(std::shared_ptr<STreeShape> shape) : m_shape(std::move(shape)) {}
    ~CTreePair()
    {
        if (m_surfaceDC)
        {
            SelectObject(m_surfaceDC, m_previous);
            DeleteObject(m_surface);
            DeleteDC(m_surfaceDC);
        }
        if (m_engineWnd)
            DestroyTreeListCtrl(m_engineWnd);
        if (m_view)
            DestroyWindow(m_view);
        m_host.DestroyWindow();
    }
    CTreePair(const CTreePair&) = delete;
    CTreePair& operator=(const CTreePair&) = delete;

    CQNTreeListBaseV1_19* Engine()
    {
        Make();
        return m_engine;
    }
    // The tree view; a row whose tree-view variant was skipped never asks for it.
    HWND View()
    {
        Make();
        m_viewUsed = true;
        return m_view;
    }
    bool ViewUsed() const { return m_viewUsed; }

    void FillEngine()
    {
        CQNTreeListBaseV1_19* engine = Engine();
        engine->DeleteAllItems();
        std::vector<QNTreeElement*> made(m_shape->names.size());
        for (size_t i = 0; i < made.size(); ++i)
        {
            const int parent = m_shape->parent[i];
            made[i] = engine->InsertTextItem(m_shape->names[i].c_str(), parent < 0 ? QNTE_ROOT : made[size_t(parent)],
                                             QNTE_LAST);
        }
    }

    // Both trees (or the engine alone) filled and expanded, the engine taking keys and several
    // selected rows. Answers true.
    bool FillExpandedForInput(bool withView = true)
    {
        Engine()->SetStyleFlags(QNTV_TVS_HASBUTTONS | QNTV_TVS_HASLINES | QNTV_ENABLEKEYBOARD |
                                QNTV_MULTIPLE_SELECTION);
        FillEngine();
        Engine()->ExpandRecursive(QNTE_ROOT, TVE_EXPAND, 1);
        if (withView)
        {
            FillView();
            ExpandView(TVE_EXPAND);
        }
        return true;
    }

    void FillView()
    {
        const HWND view = View();
        SendMessageA(view, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
        std::vector<HTREEITEM> made(m_shape->names.size());
        TVINSERTSTRUCTA insert = {};
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT;
        for (size_t i = 0; i < made.size(); ++i)
        {
            const int parent = m_shape->parent[i];
            insert.hParent = parent < 0 ? TVI_ROOT : made[size_t(parent)];
            insert.item.pszText = const_cast<char*>(m_shape->names[i].c_str());
            made[i] =
                reinterpret_cast<HTREEITEM>(SendMessageA(view, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
        }
    }

    // Every level sorted. Wine's tree view sorts one level per message whatever the recursion flag
    // says, so the recursion walks the folders, as the flag would inside the control.
    void SortView()
    {
        const HWND view = View();
        std::vector<HTREEITEM> parents{TVI_ROOT};
        while (!parents.empty())
        {
            const HTREEITEM parent = parents.back();
            parents.pop_back();
            SendMessageA(view, TVM_SORTCHILDREN, FALSE, reinterpret_cast<LPARAM>(parent));
            auto next = [&](HTREEITEM item, WPARAM code) {
                return reinterpret_cast<HTREEITEM>(
                    SendMessageA(view, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
            };
            for (HTREEITEM child =
                     next(parent == TVI_ROOT ? nullptr : parent, parent == TVI_ROOT ? TVGN_ROOT : TVGN_CHILD);
                 child; child = next(child, TVGN_NEXT))
            {
                if (next(child, TVGN_CHILD))
                    parents.push_back(child);
            }
        }
    }

    // Every folder and subfolder of the view, expanded or collapsed.
    void ExpandView(UINT code)
    {
        const HWND view = View();
        for (HTREEITEM folder : ViewFolders())
            SendMessageA(view, TVM_EXPAND, code, reinterpret_cast<LPARAM>(folder));
    }
    std::vector<HTREEITEM> ViewFolders()
    {
        const HWND view = View();
        auto next = [&](HTREEITEM item, WPARAM code) {
            return reinterpret_cast<HTREEITEM>(
                SendMessageA(view, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
        };
        std::vector<HTREEITEM> folders;
        for (HTREEITEM folder = next(nullptr, TVGN_ROOT); folder; folder = next(folder, TVGN_NEXT))
        {
            folders.push_back(folder);
            for (HTREEITEM sub = next(folder, TVGN_CHILD); sub; sub = next(sub, TVGN_NEXT))
                folders.push_back(sub);
        }
        return folders;
    }
    // Rows shown in display order: the engine's from its layout, the view's by walking them.
    int EngineShownRows()
    {
        int rows = 0;
        for (QNTreeElement* at = Engine()->GetNextVisibleItem(QNTE_ROOT); at; at = Engine()->GetNextVisibleItem(at))
            ++rows;
        return rows;
    }
    int ViewShownRows()
    {
        const HWND view = View();
        int rows = 0;
        for (HTREEITEM at = reinterpret_cast<HTREEITEM>(SendMessageA(view, TVM_GETNEXTITEM, TVGN_ROOT, 0)); at;
             at = reinterpret_cast<HTREEITEM>(
                 SendMessageA(view, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, reinterpret_cast<LPARAM>(at))))
            ++rows;
        return rows;
    }
    // A paint of the whole window into a memory surface, as WM_PAINT would draw it.
    void Paint(HWND window)
    {
        if (!m_surfaceDC)
        {
            const HDC screen = GetDC(nullptr);
            m_surfaceDC = CreateCompatibleDC(screen);
            m_surface = CreateCompatibleBitmap(screen, kWindowRect.right, kWindowRect.bottom);
            m_previous = SelectObject(m_surfaceDC, m_surface);
            ReleaseDC(nullptr, screen);
        }
        SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(m_surfaceDC), PRF_CLIENT | PRF_ERASEBKGND);
    }
    HWND EngineWindow()
    {
        Make();
        return m_engineWnd->GetSafeHwnd();
    }
    // The engine's element and the view's item of the middle subfolder.
    QNTreeElement* MiddleSubfolder()
    {
        CQNTreeListBaseV1_19* engine = Engine();
        QNTreeElement* folder = engine->GetFirstItem();
        for (int i = 0; folder && i < (int)(m_shape->names.size() / 1000) / 2; ++i)
            folder = engine->GetNextSiblingItem(folder);
        return folder ? engine->GetChildItem(folder) : nullptr;
    }
    HTREEITEM ViewMiddleSubfolder()
    {
        std::vector<HTREEITEM> folders = ViewFolders();
        const size_t middle = (m_shape->names.size() / 1000) / 2 * 11 + 1;
        return middle < folders.size() ? folders[middle] : nullptr;
    }

    // The host shown and active with the engine focused, as a user's window is: a press on a
    // window that cannot take the focus is no press of the list. Answers whether the focus came.
    bool FocusEngine()
    {
        Make();
        if (!m_host.IsWindowVisible())
        {
            // The tree view stays hidden as in every other row: shown, Wine's tree view repaints
            // on every state change and its figures would measure the display instead.
            ::ShowWindow(m_view, SW_HIDE);
            m_host.ShowWindow(SW_SHOW);
        }
        ::SetForegroundWindow(m_host.m_hWnd);
        m_engineWnd->SetFocus();
        return ::GetFocus() == m_engineWnd->GetSafeHwnd();
    }
    // A left click on the element, with the keys held, through the window's messages.
    void Click(QNTreeElement* element, UINT keys)
    {
        RECT rect = {};
        Engine()->GetItemRect(element, &rect, 0);
        // Near the right end of the row: its left end is the expand button.
        const int x = std::min<int>(rect.right - 2, kWindowRect.right - 2);
        const LPARAM point = MAKELPARAM(x, (rect.top + rect.bottom) / 2);
        const HWND window = EngineWindow();
        SendMessageA(window, WM_LBUTTONDOWN, keys | MK_LBUTTON, point);
        SendMessageA(window, WM_LBUTTONUP, keys, point);
    }
    int EngineSelectedRows()
    {
        return static_cast<int>(Engine()->GetSelectedCount());
    }
    // The view's items in display order.
    std::vector<HTREEITEM> ViewShownItems()
    {
        const HWND view = View();
        std::vector<HTREEITEM> items;
        for (HTREEITEM at = reinterpret_cast<HTREEITEM>(SendMessageA(view, TVM_GETNEXTITEM, TVGN_ROOT, 0)); at;
             at = reinterpret_cast<HTREEITEM>(
                 SendMessageA(view, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, reinterpret_cast<LPARAM>(at))))
            items.push_back(at);
        return items;
    }
    void SetViewSelected(const std::vector<HTREEITEM>& items, bool selected)
    {
        const HWND view = View();
        TVITEMA set = {};
        set.mask = TVIF_STATE;
        set.stateMask = TVIS_SELECTED;
        set.state = selected ? TVIS_SELECTED : 0;
        for (HTREEITEM item : items)
        {
            set.hItem = item;
            SendMessageA(view, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&set));
        }
    }
    int ViewSelectedRows(const std::vector<HTREEITEM>& items)
    {
        int selected = 0;
        for (HTREEITEM item : items)
            selected += (SendMessageA(m_view, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_SELECTED) &
                         TVIS_SELECTED) != 0;
        return selected;
    }

    int EngineCount() { return Engine()->GetCount(); }
    int ViewCount() { return static_cast<int>(SendMessageA(m_view, TVM_GETCOUNT, 0, 0)); }

    // The first and last texts under the first subfolder of the first folder.
    std::string EngineSample()
    {
        CQNTreeListBaseV1_19* engine = Engine();
        QNTreeElement* sub = engine->GetChildItem(engine->GetFirstItem());
        QNTreeElement* first = sub ? engine->GetChildItem(sub) : nullptr;
        QNTreeElement* last = first;
        for (QNTreeElement* at = first; at; at = engine->GetNextSiblingItem(at))
            last = at;
        return first ? std::string(engine->GetItemText(first)) + " .. " + std::string(engine->GetItemText(last)) : "";
    }
    std::string ViewSample()
    {
        const HWND view = m_view;
        auto next = [&](HTREEITEM item, WPARAM code) {
            return reinterpret_cast<HTREEITEM>(
                SendMessageA(view, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
        };
        auto text = [&](HTREEITEM item) {
            char buffer[64] = {};
            TVITEMA get = {};
            get.mask = TVIF_TEXT;
            get.hItem = item;
            get.pszText = buffer;
            get.cchTextMax = sizeof(buffer);
            SendMessageA(view, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&get));
            return std::string(buffer);
        };
        HTREEITEM sub = next(next(nullptr, TVGN_ROOT), TVGN_CHILD);
        HTREEITEM first = sub ? next(sub, TVGN_CHILD) : nullptr;
        HTREEITEM last = first;
        for (HTREEITEM at = first; at; at = next(at, TVGN_NEXT))
            last = at;
        return first ? text(first) + " .. " + text(last) : "";
    }

  private:
    void Make()
    {
        if (m_host.m_hWnd)
            return;
        INITCOMMONCONTROLSEX init = {sizeof(init), ICC_TREEVIEW_CLASSES};
        InitCommonControlsEx(&init);
        m_host.CreateEx(0, AfxRegisterWndClass(0), "tree bench", WS_POPUP, 0, 0, 420, 320, nullptr, nullptr);
        m_engineWnd = CreateTreeListCtrl(&m_host, kWindowRect, nullptr, nullptr, 1, 0, 0, 0);
        m_engine = dynamic_cast<CQNTreeListBaseV1_19*>(m_engineWnd);
        m_engine->SetItemNameBufferSize(kTextLength);
        // Rows as the tree view draws them: lines and buttons, no header.
        m_engine->SetStyleFlags(QNTV_TVS_HASBUTTONS | QNTV_TVS_HASLINES);
        m_engine->SetExtendedStyleFlags(QNTVX_USE_BACKGROUNDCOLOR);
        m_engine->SetLayoutRect(3, &kWindowRect);
        m_view = CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES,
                                 kWindowRect.left, kWindowRect.top, kWindowRect.right, kWindowRect.bottom,
                                 m_host.m_hWnd, nullptr, nullptr, nullptr);
    }

    std::shared_ptr<STreeShape> m_shape;
    CWnd m_host;
    CWnd* m_engineWnd = nullptr;
    CQNTreeListBaseV1_19* m_engine = nullptr;
    HWND m_view = nullptr;
    bool m_viewUsed = false;
    HDC m_surfaceDC = nullptr;
    HBITMAP m_surface = nullptr;
    HGDIOBJ m_previous = nullptr;
};

std::string CountCheck(CTreePair& pair, size_t expected)
{
    const int viewCount = pair.ViewUsed() ? pair.ViewCount() : static_cast<int>(expected);
    if (pair.EngineCount() != static_cast<int>(expected) || viewCount != static_cast<int>(expected))
        return "the engine holds " + std::to_string(pair.EngineCount()) + " items and the tree view " +
               std::to_string(pair.ViewCount()) + " instead of " + std::to_string(expected);
    return "";
}

void AddTreeListRows(CBenchRunner& runner)
{
    const std::vector<int> sizes =
        runner.Tiny() ? std::vector<int>{100, 1000, 10000} : std::vector<int>{10000, 100000, 1000000};
    const char* const engineName = "CQNTreeListBaseV1_19";
    const char* const viewName = "SysTreeView32";
    char title[128];
    for (int n : sizes)
    {
        auto shape = MakeShape(n);
        auto pair = std::make_shared<CTreePair>(shape);
        std::snprintf(title, sizeof(title), "Tree list: insert %d items at the end of their parents", n);
        runner.Row(title, Latency("ms/tree", 1e3))
            .Series("tree insert", n)
            .Library(engineName, [pair] { pair->FillEngine(); })
            .Prepare([pair] { pair->Engine()->DeleteAllItems(); })
            .Alternative(viewName, [pair] { pair->FillView(); })
            .Prepare([pair] { SendMessageA(pair->View(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)); })
            .Check([pair, shape](std::string&) { return CountCheck(*pair, shape->names.size()); });
    }
    for (int n : sizes)
    {
        auto shape = MakeShape(n);
        auto pair = std::make_shared<CTreePair>(shape);
        std::snprintf(title, sizeof(title), "Tree list: sort %d items, every level", n);
        runner.Row(title, Latency("ms/tree", 1e3))
            .Series("tree sort", n)
            .Library(engineName, [pair] { pair->Engine()->SortChildrenEx(QNTE_ROOT, 1, 1, 0); })
            .Prepare([pair] { pair->FillEngine(); })
            .Alternative(viewName, [pair] { pair->SortView(); })
            .Prepare([pair] { pair->FillView(); })
            .Check([pair, shape](std::string&) {
                std::string failure = CountCheck(*pair, shape->names.size());
                if (!failure.empty())
                    return failure;
                const std::string engine = pair->EngineSample();
                const std::string view = pair->ViewUsed() ? pair->ViewSample() : engine;
                if (engine.empty() || engine != view)
                    return "the first folder holds " + engine + " in the engine and " + view + " in the tree view";
                return std::string();
            });
    }
    for (int n : sizes)
    {
        auto shape = MakeShape(n);
        auto pair = std::make_shared<CTreePair>(shape);
        std::snprintf(title, sizeof(title), "Tree list: delete %d items", n);
        runner.Row(title, Latency("ms/tree", 1e3))
            .Series("tree delete", n)
            .Library(engineName, [pair] { pair->Engine()->DeleteAllItems(); })
            .Prepare([pair] { pair->FillEngine(); })
            .Alternative(viewName,
                         [pair] { SendMessageA(pair->View(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)); })
            .Prepare([pair] { pair->FillView(); })
            .Check([pair](std::string&) { return CountCheck(*pair, 0); });
    }
}

std::string ShownRowsCheck(CTreePair& pair)
{
    const int engine = pair.EngineShownRows();
    const int view = pair.ViewUsed() ? pair.ViewShownRows() : engine;
    if (engine != view)
        return "the engine shows " + std::to_string(engine) + " rows and the tree view " + std::to_string(view);
    return "";
}

// Expanding, collapsing and painting, on one filled pair per size.
void AddTreeListDisplayRows(CBenchRunner& runner)
{
    const std::vector<int> sizes =
        runner.Tiny() ? std::vector<int>{100, 1000, 10000} : std::vector<int>{10000, 100000, 1000000};
    const char* const engineName = "CQNTreeListBaseV1_19";
    const char* const viewName = "SysTreeView32";
    char title[160];
    for (int n : sizes)
    {
        auto shape = MakeShape(n);
        auto pair = std::make_shared<CTreePair>(shape);
        auto filled = std::make_shared<bool>(false);
        auto fill = [pair, filled] {
            if (*filled)
                return;
            pair->FillEngine();
            pair->FillView();
            *filled = true;
        };
        std::snprintf(title, sizeof(title), "Tree list: expand all of %d items", n);
        runner.Row(title, Latency("ms/tree", 1e3))
            .Series("tree expand all", n)
            .Library(engineName, [pair] { pair->Engine()->ExpandRecursive(QNTE_ROOT, TVE_EXPAND, 1); })
            .Prepare([pair, fill] {
                fill();
                pair->Engine()->ExpandRecursive(QNTE_ROOT, TVE_COLLAPSE, 1);
                pair->Engine()->GetWholeTreeDimension(nullptr);
            })
            .Alternative(viewName, [pair] { pair->ExpandView(TVE_EXPAND); })
            .Prepare([pair, fill] {
                fill();
                pair->ExpandView(TVE_COLLAPSE);
            })
            .Check([pair](std::string&) { return ShownRowsCheck(*pair); });
        std::snprintf(title, sizeof(title), "Tree list: collapse all of %d items", n);
        runner.Row(title, Latency("ms/tree", 1e3))
            .Series("tree collapse all", n)
            .Library(engineName, [pair] { pair->Engine()->ExpandRecursive(QNTE_ROOT, TVE_COLLAPSE, 1); })
            .Prepare([pair, fill] {
                fill();
                pair->Engine()->ExpandRecursive(QNTE_ROOT, TVE_EXPAND, 1);
                pair->Engine()->GetWholeTreeDimension(nullptr);
            })
            .Alternative(viewName, [pair] { pair->ExpandView(TVE_COLLAPSE); })
            .Prepare([pair, fill] {
                fill();
                pair->ExpandView(TVE_EXPAND);
            })
            .Check([pair](std::string&) { return ShownRowsCheck(*pair); });
        std::snprintf(title, sizeof(title), "Tree list: first paint after building %d expanded items", n);
        runner.Row(title, Latency("ms/paint", 1e3))
            .Series("tree first paint", n)
            .Library(engineName, [pair] { pair->Paint(pair->EngineWindow()); })
            .Prepare([pair, filled] {
                pair->FillEngine();
                pair->Engine()->ExpandRecursive(QNTE_ROOT, TVE_EXPAND, 1);
                *filled = false;
            })
            .Alternative(viewName, [pair] { pair->Paint(pair->View()); })
            .Prepare([pair] {
                pair->FillView();
                pair->ExpandView(TVE_EXPAND);
            })
            .Check([pair](std::string&) { return ShownRowsCheck(*pair); });
        std::snprintf(title, sizeof(title), "Tree list: paint a page in the middle of %d expanded items", n);
        runner.Row(title, Latency("ms/paint", 1e3))
            .Series("tree page paint", n, 2)
            .Library(engineName, [pair] { pair->Paint(pair->EngineWindow()); })
            .Prepare([pair, fill] {
                fill();
                pair->Engine()->ExpandRecursive(QNTE_ROOT, TVE_EXPAND, 1);
                const SIZE whole = pair->Engine()->GetWholeTreeDimension(nullptr);
                pair->Engine()->SetScrollOffset(POINT{0, whole.cy / 2}, 0);
            })
            .Alternative(viewName, [pair] { pair->Paint(pair->View()); })
            .Prepare([pair, fill] {
                fill();
                pair->ExpandView(TVE_EXPAND);
                if (HTREEITEM middle = pair->ViewMiddleSubfolder())
                    SendMessageA(pair->View(), TVM_SELECTITEM, TVGN_FIRSTVISIBLE, reinterpret_cast<LPARAM>(middle));
            })
            .Check([pair](std::string&) { return ShownRowsCheck(*pair); });
        std::snprintf(title, sizeof(title), "Tree list: expand a folder of 100 rows among %d items and paint", n);
        runner.Row(title, Latency("ms/step", 1e3))
            .Series("tree expand one", n, 2)
            .Library(engineName,
                     [pair] {
                         pair->Engine()->Expand(pair->MiddleSubfolder(), TVE_EXPAND);
                         pair->Paint(pair->EngineWindow());
                     })
            .Prepare([pair, fill] {
                fill();
                pair->Engine()->ExpandRecursive(QNTE_ROOT, TVE_EXPAND, 1);
                pair->Engine()->Expand(pair->MiddleSubfolder(), TVE_COLLAPSE);
                pair->Engine()->GetWholeTreeDimension(nullptr);
            })
            .Alternative(viewName,
                         [pair] {
                             SendMessageA(pair->View(), TVM_EXPAND, TVE_EXPAND,
                                          reinterpret_cast<LPARAM>(pair->ViewMiddleSubfolder()));
                             pair->Paint(pair->View());
                         })
            .Prepare([pair, fill] {
                fill();
                pair->ExpandView(TVE_EXPAND);
                SendMessageA(pair->View(), TVM_EXPAND, TVE_COLLAPSE,
                             reinterpret_cast<LPARAM>(pair->ViewMiddleSubfolder()));
            })
            .Check([pair](std::string&) { return ShownRowsCheck(*pair); });
    }
}

// Input on the expanded tree: 200 page-downs from the middle, each with a paint; a click on the first
// row and a Shift-click on the last (against setting TVIS_SELECTED on every item of the tree view);
// and the Delete key on every second leaf row (selected beforehand; folders stay, so each deletion is
// one row), against the tree view's page scrolling and TVM_DELETEITEM on those items.
void AddTreeListInputRows(CBenchRunner& runner)
{
    const std::vector<int> sizes =
        runner.Tiny() ? std::vector<int>{100, 1000, 10000} : std::vector<int>{10000, 100000, 1000000};
    const char* const engineName = "CQNTreeListBaseV1_19";
    const char* const viewName = "SysTreeView32";
    constexpr int kPages = 200;
    char title[160];
    for (int n : sizes)
    {
        auto shape = MakeShape(n);
        auto pair = std::make_shared<CTreePair>(shape);
        auto filled = std::make_shared<bool>(false);
        auto fill = [pair, filled] { *filled = *filled || pair->FillExpandedForInput(); };
        std::snprintf(title, sizeof(title), "Tree list: %d page-downs, each painted, from the middle of %d items",
                      kPages, n);
        runner.Row(title, Latency("ms/page", 1e3 / kPages))
            .Series("tree scroll pages", n, 2)
            .Library(engineName,
                     [pair] {
                         const HWND window = pair->EngineWindow();
                         for (int page = 0; page < kPages; ++page)
                         {
                             SendMessageA(window, WM_KEYDOWN, VK_NEXT, 1);
                             pair->Paint(window);
                         }
                     })
            .Prepare([pair, fill] {
                fill();
                const SIZE whole = pair->Engine()->GetWholeTreeDimension(nullptr);
                pair->Engine()->SetScrollOffset(POINT{0, whole.cy / 2}, 0);
            })
            .Alternative(viewName,
                         [pair] {
                             for (int page = 0; page < kPages; ++page)
                             {
                                 SendMessageA(pair->View(), WM_VSCROLL, SB_PAGEDOWN, 0);
                                 pair->Paint(pair->View());
                             }
                         })
            .Prepare([pair, fill] {
                fill();
                if (HTREEITEM middle = pair->ViewMiddleSubfolder())
                    SendMessageA(pair->View(), TVM_SELECTITEM, TVGN_FIRSTVISIBLE, reinterpret_cast<LPARAM>(middle));
            })
            .Check([pair](std::string&) {
                const SIZE whole = pair->Engine()->GetWholeTreeDimension(nullptr);
                if (pair->Engine()->GetScrollOffset().y <= whole.cy / 2 && whole.cy > 2 * kWindowRect.bottom)
                    return std::string("the engine did not scroll down");
                return ShownRowsCheck(*pair);
            });
    }
    for (int n : sizes)
    {
        auto shape = MakeShape(n);
        auto pair = std::make_shared<CTreePair>(shape);
        auto filled = std::make_shared<bool>(false);
        auto fill = [pair, filled] { *filled = *filled || pair->FillExpandedForInput(); };
        // The first and last rows of the engine, and every item of the view in display order.
        auto ends = std::make_shared<std::pair<QNTreeElement*, QNTreeElement*>>();
        auto items = std::make_shared<std::vector<HTREEITEM>>();
        auto focused = std::make_shared<bool>(false);
        std::snprintf(title, sizeof(title), "Tree list: select all %d expanded rows by a click and a Shift-click", n);
        runner.Row(title, Latency("ms/tree", 1e3))
            .Series("tree select range", n)
            .Library(engineName,
                     [pair, ends] {
                         pair->Click(ends->first, 0);
                         pair->Engine()->SetScrollOffset(POINT{0, INT_MAX}, 0);
                         pair->Click(ends->second, MK_SHIFT);
                     })
            .Prepare([pair, fill, ends, focused] {
                fill();
                CQNTreeListBaseV1_19* engine = pair->Engine();
                if (!ends->first)
                {
                    ends->first = engine->GetNextVisibleItem(QNTE_ROOT);
                    for (QNTreeElement* at = ends->first; at; at = engine->GetNextVisibleItem(at))
                        ends->second = at;
                }
                for (QNTreeElement* at = engine->GetFirstSelectedItem(); at; at = engine->GetNextSelectedItem(at))
                    engine->ModifyItemState(at, 0, QNTE_STATE_SELECTED, 0);
                engine->SetScrollOffset(POINT{0, 0}, 0);
                *focused = pair->FocusEngine();
            })
            .Alternative(viewName, [pair, items] { pair->SetViewSelected(*items, true); })
            .Prepare([pair, fill, items] {
                fill();
                if (items->empty())
                    *items = pair->ViewShownItems();
                pair->SetViewSelected(*items, false);
            })
            .Check([pair, items, focused, n](std::string&) {
                if (!*focused)
                    return std::string("the benchmark's window could not take the focus, so no click was a press");
                const int engine = pair->EngineSelectedRows();
                const int view = pair->ViewUsed() ? pair->ViewSelectedRows(*items) : engine;
                const int shown = pair->EngineShownRows();
                if (engine != shown || view != shown || shown < n / 2)
                    return "the engine selected " + std::to_string(engine) + " rows and the tree view " +
                           std::to_string(view) + " of " + std::to_string(shown);
                return std::string();
            });
    }
    for (int n : sizes)
    {
        auto shape = MakeShape(n);
        auto pair = std::make_shared<CTreePair>(shape);
        // The view's items to delete, in display order.
        auto doomed = std::make_shared<std::vector<HTREEITEM>>();
        std::snprintf(title, sizeof(title), "Tree list: delete every second leaf row of %d expanded items", n);
        runner.Row(title, Latency("ms/tree", 1e3))
            .Series("tree delete every second", n)
            .Library(engineName, [pair] { SendMessageA(pair->EngineWindow(), WM_KEYDOWN, VK_DELETE, 1); })
            .Prepare([pair] {
                CQNTreeListBaseV1_19* engine = pair->Engine();
                pair->FillExpandedForInput(false);
                bool pick = true;
                for (QNTreeElement* at = engine->GetNextVisibleItem(QNTE_ROOT); at; at = engine->GetNextVisibleItem(at))
                {
                    if (engine->GetChildItem(at))
                        continue;
                    if (pick)
                        engine->ModifyItemState(at, QNTE_STATE_SELECTED, 0, 0);
                    pick = !pick;
                }
            })
            .Alternative(viewName,
                         [pair, doomed] {
                             for (HTREEITEM item : *doomed)
                                 SendMessageA(pair->View(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item));
                         })
            .Prepare([pair, doomed] {
                pair->FillView();
                pair->ExpandView(TVE_EXPAND);
                const HWND view = pair->View();
                auto next = [view](HTREEITEM item, WPARAM code) {
                    return reinterpret_cast<HTREEITEM>(
                        SendMessageA(view, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
                };
                doomed->clear();
                bool pick = true;
                for (HTREEITEM at = next(nullptr, TVGN_ROOT); at; at = next(at, TVGN_NEXTVISIBLE))
                {
                    if (next(at, TVGN_CHILD))
                        continue;
                    if (pick)
                        doomed->push_back(at);
                    pick = !pick;
                }
            })
            .Check([pair, shape](std::string&) {
                const int engine = pair->EngineCount();
                const int view = pair->ViewUsed() ? pair->ViewCount() : engine;
                const int total = static_cast<int>(shape->names.size());
                if (engine != view || engine >= total || engine <= total / 2)
                    return "the engine keeps " + std::to_string(engine) + " items and the tree view " +
                           std::to_string(view) + " of " + std::to_string(total);
                return std::string();
            });
    }
}
} // namespace

QN_BENCH_GROUP(70, "treelist", AddTreeListRows);
QN_BENCH_GROUP(73, "treelist-input", AddTreeListInputRows);
QN_BENCH_GROUP(71, "treelist-display", AddTreeListDisplayRows);
