// The tree-list engine at 10,000, 100,000 and 1,000,000 items (100 to 10,000 in the tiny run)
// beside the platform's own tree view (SysTreeView32) in a window of the same size: inserting every
// item at the end of its parent, sorting everything, deleting everything, expanding and collapsing
// everything, the first paint after building (a tree and a flat list), a paint of a page in the middle and expanding one
// folder of 100 rows with its paint, 200 painted page-downs, paging through every page, the Down,
// End and Home keys, a drop of 1,000 dragged rows, selecting every row by a click and a Shift-click,
// and the Delete key on every second row; and, with a host hearing the notifications, collapsing,
// expanding, sorting and selecting half the rows, the Down that clears that selection and the Page
// Down keys after it.
// Each operation is a series, so the table shows how the time grows with the size; the first paint,
// the paints of a page, the page-downs and the keys have a target of at most 2x per tenfold.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <climits>
#include <commctrl.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchRunner.h"
#include "BenchTrees.h"
#include "QNTreeListBase.h"
#include "QNTreeListDiagnostics.h"

using namespace qnbench;

namespace
{
constexpr int kTextLength = 32;
const RECT kWindowRect = {0, 0, 400, 300};

// The window that holds both trees. Once it listens, it hears the engine's notification message as
// a host that keeps a model beside the tree does: it answers every one and counts them.
class CBenchHost : public CWnd
{
  public:
    static constexpr UINT kNotifyMessage = WM_APP + 0x51;
    bool m_bListens = false;
    long long m_nHeard = 0;

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (m_bListens && message == kNotifyMessage)
        {
            ++m_nHeard;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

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
    HWND View()
    {
        Make();
        m_viewUsed = true;
        return m_view;
    }
    // Whether the tree view holds this row's work: a row whose tree-view variant was skipped leaves
    // it as an earlier row left it.
    bool ViewUsed() const { return m_viewUsed && CurrentRowRuns("SysTreeView32"); }
    // The shape's name of an item.
    const char* Name(size_t index) const { return m_shape->names[index].c_str(); }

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

    // The tree view; a row whose tree-view variant was skipped never asks for it.
    CPlatformTree Platform() { return CPlatformTree(View()); }
    // Above kPlatformMaxItems the tree view stays empty: its rows leave it out, and a filled one
    // would take many minutes to destroy.
    void FillView()
    {
        if (m_shape->size <= kPlatformMaxItems)
            Platform().Fill(*m_shape);
    }
    void ExpandView(UINT code)
    {
        if (m_shape->size <= kPlatformMaxItems)
            Platform().ExpandFolders(code);
    }
    // Rows shown in display order, from the engine's layout.
    int EngineShownRows() { return ShownRows(Engine()); }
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
    // The engine's notifications go to the host window as its message from now on.
    void HearAsHost()
    {
        Make();
        if (m_host.m_bListens)
            return;
        m_host.m_bListens = true;
        m_engine->RegisterNotifyMessage(static_cast<int>(CBenchHost::kNotifyMessage), &m_host);
    }
    long long Heard() const { return m_host.m_nHeard; }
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
        std::vector<HTREEITEM> folders = Platform().Folders();
        const size_t middle = (m_shape->names.size() / 1000) / 2 * 11 + 1;
        return middle < folders.size() ? folders[middle] : nullptr;
    }

    bool FocusEngine()
    {
        Make();
        // The tree view stays hidden as in every other row: shown, Wine's tree view repaints on
        // every state change and its figures would measure the display instead.
        ::ShowWindow(m_view, SW_HIDE);
        return FocusInShownHost(m_host.m_hWnd, EngineWindow());
    }
    // A left click near the right end of the element's row (its left end is the expand button).
    void Click(QNTreeElement* element, UINT keys)
    {
        RECT rect = {};
        Engine()->GetItemRect(element, &rect, 0);
        ClickAt(EngineWindow(),
                POINT{std::min<LONG>(rect.right - 2, kWindowRect.right - 2), (rect.top + rect.bottom) / 2}, keys);
    }
    int EngineSelectedRows() { return static_cast<int>(Engine()->GetSelectedCount()); }
    int EngineCount() { return Engine()->GetCount(); }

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
    CBenchHost m_host;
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
    const int viewCount = pair.ViewUsed() ? pair.Platform().Count() : static_cast<int>(expected);
    if (pair.EngineCount() != static_cast<int>(expected) || viewCount != static_cast<int>(expected))
        return "the engine holds " + std::to_string(pair.EngineCount()) + " items and the tree view " +
               std::to_string(pair.Platform().Count()) + " instead of " + std::to_string(expected);
    return "";
}

// Every item still there, and the first folder's children in the same order in the engine and the
// tree view.
std::string SortedCheck(CTreePair& pair, size_t count)
{
    std::string failure = CountCheck(pair, count);
    if (!failure.empty())
        return failure;
    const std::string engine = pair.EngineSample();
    const std::string view = pair.ViewUsed() ? pair.Platform().SampleNames() : engine;
    if (engine.empty() || engine != view)
        return "the first folder holds " + engine + " in the engine and " + view + " in the tree view";
    return std::string();
}

void AddTreeListRows(CBenchRunner& runner)
{
    const std::vector<int> sizes = TreeSizes(runner.Tiny());
    const char* const engineName = "CQNTreeListBaseV1_19";
    const char* const viewName = "SysTreeView32";
    char title[128];
    for (int n : sizes)
    {
        auto shape = MakeTreeShape(n);
        auto pair = std::make_shared<CTreePair>(shape);
        std::snprintf(title, sizeof(title), "Tree list: insert %d items at the end of their parents", n);
        runner.Row(title, Latency("ms/tree", 1e3))
            .Series("tree insert", n)
            .Library(engineName, [pair] { pair->FillEngine(); })
            .Prepare([pair] { pair->Engine()->DeleteAllItems(); })
            .Alternative(viewName, [pair] { pair->FillView(); })
            .Prepare([pair] { pair->Platform().DeleteAll(); })
            .LeaveOutAbove(kPlatformMaxItems, kPlatformLeftOut)
            .Check([pair, shape](std::string&) { return CountCheck(*pair, shape->names.size()); });
    }
    for (int n : sizes)
    {
        auto shape = MakeTreeShape(n);
        auto pair = std::make_shared<CTreePair>(shape);
        std::snprintf(title, sizeof(title), "Tree list: sort %d items, every level", n);
        runner.Row(title, Latency("ms/tree", 1e3))
            .Series("tree sort", n)
            .Library(engineName, [pair] { pair->Engine()->SortChildrenEx(QNTE_ROOT, 1, 1, 0); })
            .Prepare([pair] { pair->FillEngine(); })
            .Alternative(viewName, [pair] { pair->Platform().SortAll(); })
            .Prepare([pair] { pair->FillView(); })
            .LeaveOutAbove(kPlatformMaxItems, kPlatformLeftOut)
            .Check([pair, shape](std::string&) { return SortedCheck(*pair, shape->names.size()); });
    }
    for (int n : sizes)
    {
        auto shape = MakeTreeShape(n);
        auto pair = std::make_shared<CTreePair>(shape);
        std::snprintf(title, sizeof(title), "Tree list: delete %d items", n);
        runner.Row(title, Latency("ms/tree", 1e3))
            .Series("tree delete", n)
            .Library(engineName, [pair] { pair->Engine()->DeleteAllItems(); })
            .Prepare([pair] { pair->FillEngine(); })
            .Alternative(viewName, [pair] { pair->Platform().DeleteAll(); })
            .Prepare([pair] { pair->FillView(); })
            .LeaveOutAbove(kPlatformMaxItems, kPlatformLeftOut)
            .Check([pair](std::string&) { return CountCheck(*pair, 0); });
    }
}

std::string ShownRowsCheck(CTreePair& pair)
{
    const int engine = pair.EngineShownRows();
    const int view = pair.ViewUsed() ? pair.Platform().ShownRows() : engine;
    if (engine != view)
        return "the engine shows " + std::to_string(engine) + " rows and the tree view " + std::to_string(view);
    return "";
}

std::string HeardCheck(CTreePair& pair, long long before)
{
    if (pair.Heard() <= before)
        return std::string("the host heard no notification");
    return std::string();
}

// Fills the engine and the tree view the first time it is called (with `host`, a host window
// hears the engine's notifications first); `filled` is cleared by a row that empties them.
std::function<void()> FillBothOnce(const std::shared_ptr<CTreePair>& pair, const std::shared_ptr<bool>& filled,
                                   bool host)
{
    return [pair, filled, host] {
        if (*filled)
            return;
        if (host)
            pair->HearAsHost();
        pair->FillEngine();
        pair->FillView();
        *filled = true;
    };
}

// Expanding or collapsing the whole tree from the opposite state. With `heard`, a host hears the
// notifications and the row checks that it heard some.
void AddExpandAllRow(CBenchRunner& runner, UINT code, int n, const std::shared_ptr<CTreePair>& pair,
                     const std::function<void()>& fill, const std::shared_ptr<long long>& heard, int platformMaxItems,
                     const char* platformLeftOut)
{
    const std::string what = code == TVE_COLLAPSE ? "collapse" : "expand";
    const std::string title = "Tree list: " + what + " all of " + std::to_string(n) + " items" +
                              (heard ? ", a host hearing the notifications" : "");
    const UINT undo = code == TVE_COLLAPSE ? TVE_EXPAND : TVE_COLLAPSE;
    runner.Row(title, Latency("ms/tree", 1e3))
        .Series("tree " + what + " all" + (heard ? " with host" : ""), n)
        .Library("CQNTreeListBaseV1_19", [pair, code] { pair->Engine()->ExpandRecursive(QNTE_ROOT, code, 1); })
        .Prepare([pair, fill, heard, undo] {
            fill();
            pair->Engine()->ExpandRecursive(QNTE_ROOT, undo, 1);
            pair->Engine()->GetWholeTreeDimension(nullptr);
            if (heard)
                *heard = pair->Heard();
        })
        .Alternative("SysTreeView32", [pair, code] { pair->ExpandView(code); })
        .Prepare([pair, fill, undo] {
            fill();
            pair->ExpandView(undo);
        })
        .LeaveOutAbove(platformMaxItems, platformLeftOut)
        .Check([pair, heard](std::string&) {
            const std::string failure = heard ? HeardCheck(*pair, *heard) : std::string();
            return failure.empty() ? ShownRowsCheck(*pair) : failure;
        });
}

// Expanding, collapsing and painting, on one filled pair per size.
void AddTreeListDisplayRows(CBenchRunner& runner)
{
    const std::vector<int> sizes = TreeSizes(runner.Tiny());
    const char* const engineName = "CQNTreeListBaseV1_19";
    const char* const viewName = "SysTreeView32";
    char title[160];
    for (int n : sizes)
    {
        auto shape = MakeTreeShape(n);
        auto pair = std::make_shared<CTreePair>(shape);
        auto filled = std::make_shared<bool>(false);
        const std::function<void()> fill = FillBothOnce(pair, filled, false);
        AddExpandAllRow(runner, TVE_EXPAND, n, pair, fill, nullptr, kPlatformMaxItems, kPlatformLeftOut);
        AddExpandAllRow(runner, TVE_COLLAPSE, n, pair, fill, nullptr, kPlatformMaxItems, kPlatformLeftOut);
        std::snprintf(title, sizeof(title), "Tree list: first paint after building %d expanded items", n);
        runner.Row(title, Latency("ms/paint", 1e3))
            .Series("tree first paint", n, 2)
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
            .LeaveOutAbove(kPlatformMaxItems, kPlatformLeftOut)
            .Check([pair](std::string&) { return ShownRowsCheck(*pair); });
        std::snprintf(title, sizeof(title), "Tree list: first paint after inserting %d items into a flat list", n);
        CBenchRow& flat = runner.Row(title, Latency("ms/paint", 1e3));
        flat.Series("tree first paint flat", n, 2)
            .Library(engineName, [pair] { pair->Paint(pair->EngineWindow()); })
            .Prepare([pair, filled, n] {
                CQNTreeListBaseV1_19* engine = pair->Engine();
                engine->DeleteAllItems();
                for (int i = 0; i < n; ++i)
                    engine->InsertTextItem(pair->Name(static_cast<size_t>(i)), QNTE_ROOT, QNTE_LAST);
                *filled = false;
            });
        AddPlatformVariant(
            flat, n, [pair] { pair->Paint(pair->View()); },
            [pair, n] {
                CPlatformTree view = pair->Platform();
                view.DeleteAll();
                TVINSERTSTRUCTA insert = {};
                insert.hParent = TVI_ROOT;
                insert.hInsertAfter = TVI_LAST;
                insert.item.mask = TVIF_TEXT;
                for (int i = 0; i < n; ++i)
                {
                    insert.item.pszText = const_cast<char*>(pair->Name(static_cast<size_t>(i)));
                    SendMessageA(view.Window(), TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert));
                }
            });
        flat.Check([pair, n](std::string&) {
            const int rows = pair->EngineShownRows();
            const int view = pair->ViewUsed() ? pair->Platform().ShownRows() : rows;
            if (rows != n || view != n)
                return "the engine shows " + std::to_string(rows) + " rows and the tree view " + std::to_string(view);
            return std::string();
        });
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
            .LeaveOutAbove(kPlatformMaxItems, kPlatformLeftOut)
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
            .LeaveOutAbove(kPlatformMaxItems, kPlatformLeftOut)
            .Check([pair](std::string&) { return ShownRowsCheck(*pair); });
    }
}

// Both sides filled and expanded on demand, each on its own (a tree view filled for a size it skips
// would take minutes), with nothing selected.
struct SInputSides
{
    explicit SInputSides(std::shared_ptr<CTreePair> made) : pair(std::move(made)) {}
    void Engine()
    {
        if (!engineFilled)
            engineFilled = pair->FillExpandedForInput(false);
        ClearSelection(pair->Engine());
    }
    void View()
    {
        if (!viewFilled)
        {
            pair->FillView();
            pair->ExpandView(TVE_EXPAND);
            viewFilled = true;
        }
        SendMessageA(pair->View(), TVM_SELECTITEM, TVGN_CARET, 0);
    }
    HTREEITEM ViewFirst() { return pair->Platform().Next(nullptr, TVGN_ROOT); }

    std::shared_ptr<CTreePair> pair;
    bool engineFilled = false;
    bool viewFilled = false;
};

// Page Down from the top to the end of the expanded tree, each page painted, nothing selected: the
// keyboard command finds no focused element and pages. The figure is per page of the engine; the
// note gives both sides' page counts.
void AddTreeListPagingRows(CBenchRunner& runner, const std::vector<int>& sizes)
{
    char title[160];
    for (int n : sizes)
    {
        auto shape = MakeTreeShape(n);
        auto sides = std::make_shared<SInputSides>(std::make_shared<CTreePair>(shape));
        auto pages = std::make_shared<std::pair<int, int>>(0, 0); // engine, tree view
        std::snprintf(title, sizeof(title),
                      "Tree list: page through all %d expanded items from the top, each page painted, nothing selected",
                      n);
        CBenchRow& row = runner.Row(title, Latency("ms/page", 1e3));
        CBenchRow* rowPointer = &row;
        row.Series("tree page through", n, 2)
            .Library("CQNTreeListBaseV1_19",
                     [sides, pages] {
                         CTreePair& pair = *sides->pair;
                         const HWND window = pair.EngineWindow();
                         int count = 0;
                         for (LONG before = -1; pair.Engine()->GetScrollOffset().y != before; ++count)
                         {
                             before = pair.Engine()->GetScrollOffset().y;
                             SendMessageA(window, WM_KEYDOWN, VK_NEXT, 1);
                             pair.Paint(window);
                         }
                         pages->first = count;
                     })
            .Prepare([sides] {
                sides->Engine();
                sides->pair->Engine()->SetScrollOffset(POINT{0, 0}, 0);
            });
        AddPlatformVariant(
            row, n,
            [sides, pages] {
                CTreePair& pair = *sides->pair;
                const HWND view = pair.View();
                int count = 0;
                for (HTREEITEM before = nullptr;; ++count)
                {
                    const HTREEITEM first = pair.Platform().Next(nullptr, TVGN_FIRSTVISIBLE);
                    if (first == before)
                        break;
                    before = first;
                    SendMessageA(view, WM_VSCROLL, SB_PAGEDOWN, 0);
                    pair.Paint(view);
                }
                pages->second = count;
            },
            [sides] {
                sides->View();
                SendMessageA(sides->pair->View(), TVM_SELECTITEM, TVGN_FIRSTVISIBLE,
                             reinterpret_cast<LPARAM>(sides->ViewFirst()));
            });
        row.Check([sides, pages, rowPointer](std::string& note) {
            CQNTreeListBaseV1_19* engine = sides->pair->Engine();
            const SIZE whole = engine->GetWholeTreeDimension(nullptr);
            RECT area = {};
            engine->GetLayoutRect(3, &area);
            const int maximum = std::max(0, static_cast<int>(whole.cy - (area.bottom - area.top)));
            if (engine->GetScrollOffset().y != maximum || pages->first < 2)
                return "the engine stopped at " + std::to_string(engine->GetScrollOffset().y) + " of " +
                       std::to_string(maximum) + " after " + std::to_string(pages->first) + " pages";
            if (engine->GetSelectedCount() != 0)
                return std::string("paging selected something");
            rowPointer->ScaleUnit(1e3 / pages->first);
            note = "pages per pass: engine " + std::to_string(pages->first) +
                   (pages->second > 0 ? ", tree view " + std::to_string(pages->second) : std::string());
            return std::string();
        });
    }
}

// End, Home and Down on the expanded tree, with nothing selected (Down then selects the first row)
// and with one row selected in the middle (Down selects the next one). The engine has no command
// for End and Home; the tree view selects the last and the first item. A key costs a fraction of a
// millisecond, so each sample lasts half a second, and the check fails when the keys walked the
// tree for the caret or the selection.
void AddTreeListKeyRows(CBenchRunner& runner, const std::vector<int>& sizes)
{
    char title[160];
    for (const bool oneSelected : {false, true})
    {
        for (int n : sizes)
        {
            auto shape = MakeTreeShape(n);
            auto sides = std::make_shared<SInputSides>(std::make_shared<CTreePair>(shape));
            // The middle rows of both sides, found once.
            auto middle = std::make_shared<std::pair<QNTreeElement*, HTREEITEM>>(nullptr, nullptr);
            std::snprintf(title, sizeof(title), "Tree list: End, Home and Down among %d expanded items, %s", n,
                          oneSelected ? "one row selected" : "nothing selected");
            const UINT keys[] = {VK_END, VK_HOME, VK_DOWN};
            auto press = [keys](HWND window) {
                for (UINT key : keys)
                    SendMessageA(window, WM_KEYDOWN, key, 1);
            };
            CBenchRow& row = runner.Row(title, Latency("ms/key", 1e3 / 3));
            row.Series(oneSelected ? "tree keys one selected" : "tree keys none selected", n, 2)
                .MinSampleSeconds(0.5)
                .Library("CQNTreeListBaseV1_19", [sides, press] { press(sides->pair->EngineWindow()); })
                .Prepare([sides, middle, oneSelected] {
                    sides->Engine();
                    CQNTreeListBaseV1_19* engine = sides->pair->Engine();
                    if (!middle->first)
                    {
                        const int rows = ShownRows(engine);
                        QNTreeElement* at = engine->GetNextVisibleItem(QNTE_ROOT);
                        for (int i = 0; at && i < rows / 2; ++i)
                            at = engine->GetNextVisibleItem(at);
                        middle->first = at;
                    }
                    if (oneSelected)
                    {
                        engine->SelectItem(middle->first);
                        engine->EnsureVisible(middle->first);
                    }
                    else
                        engine->SetScrollOffset(POINT{0, engine->GetWholeTreeDimension(nullptr).cy / 2}, 0);
                    qnlibs::treelist::diagnostics::ResetSelectionWalked();
                });
            AddPlatformVariant(
                row, n, [sides, press] { press(sides->pair->View()); },
                [sides, middle, oneSelected] {
                    sides->View();
                    const HWND view = sides->pair->View();
                    if (!middle->second)
                    {
                        const std::vector<HTREEITEM> shown = sides->pair->Platform().ShownItems();
                        middle->second = shown.empty() ? nullptr : shown[shown.size() / 2];
                    }
                    if (oneSelected)
                        SendMessageA(view, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(middle->second));
                });
            // Wine's tree view takes no key while nothing is selected: only the one-selected row checks it.
            row.Check([sides, middle, oneSelected](std::string&) {
                // Only the keys ran since the last preparation.
                const long long walked = qnlibs::treelist::diagnostics::ReadSelectionWalked();
                if (walked != 0)
                    return "the keys walked " + std::to_string(walked) + " elements for the caret or the selection";
                CQNTreeListBaseV1_19* engine = sides->pair->Engine();
                QNTreeElement* expected =
                    oneSelected ? engine->GetNextVisibleItem(middle->first) : engine->GetNextVisibleItem(QNTE_ROOT);
                if (engine->GetSelectedCount() != 1 || engine->GetFirstSelectedItem() != expected)
                    return "the engine selected " + std::to_string(engine->GetSelectedCount()) +
                           " rows, not the one after the focused row";
                if (sides->viewFilled && oneSelected)
                {
                    // Home went to the first item, Down to the second.
                    CPlatformTree view = sides->pair->Platform();
                    const HTREEITEM second = view.Next(sides->ViewFirst(), TVGN_NEXTVISIBLE);
                    if (view.Next(nullptr, TVGN_CARET) != second)
                        return std::string("the tree view's caret is not on its second row");
                }
                return std::string();
            });
        }
    }
}

// A drag of 1,000 selected rows, spread evenly over the expanded tree, dropped on a leaf near the
// top: the control moves them under the target's parent. Preparing puts them back, presses on one of
// them and moves to the target; the drop is the button coming up. The tree view has no drop of its
// own (hosts move its items by deleting and inserting them), so the row has no alternative.
struct SDropSetup
{
    struct SOrigin
    {
        QNTreeElement* element;
        QNTreeElement* parent;
        QNTreeElement* after; // QNTE_FIRST for a first child
    };
    std::vector<SOrigin> moved;
    QNTreeElement* pressed = nullptr; // a moved leaf near the top
    QNTreeElement* target = nullptr;
    bool focused = false;
    int count; // rows dragged: 1,000, fewer on the tiny run's trees

    explicit SDropSetup(int n) : count(std::min(1000, n / 10)) {}

    void Make(CTreePair& pair)
    {
        if (target)
            return;
        pair.FillExpandedForInput(false);
        CQNTreeListBaseV1_19* engine = pair.Engine();
        std::vector<QNTreeElement*> leaves;
        for (QNTreeElement* at = engine->GetNextVisibleItem(QNTE_ROOT); at; at = engine->GetNextVisibleItem(at))
        {
            if (!engine->GetChildItem(at))
                leaves.push_back(at);
        }
        // Leaf 1 of the first subfolder is pressed and leaf 8 is the target; the others come from
        // leaf 20 on, never two neighbours, so each one's predecessor stays where it is.
        if (count < 2 || leaves.size() < 20 + 2 * static_cast<size_t>(count))
            return;
        std::vector<QNTreeElement*> picked{leaves[1]};
        const size_t step = (leaves.size() - 20) / static_cast<size_t>(count - 1);
        for (int i = 0; i < count - 1; ++i)
            picked.push_back(leaves[20 + static_cast<size_t>(i) * step]);
        for (QNTreeElement* element : picked)
        {
            QNTreeElement* previous = engine->GetPrevSiblingItem(element);
            moved.push_back(SOrigin{element, engine->GetParentItem(element), previous ? previous : QNTE_FIRST});
            engine->ModifyItemState(element, QNTE_STATE_DRAGGABLE, 0, 0);
        }
        pressed = leaves[1];
        target = leaves[8];
        engine->ModifyItemState(target, QNTE_STATE_DRAGGABLE, 0, 0);
    }
    // A point near the right end of a row, in its upper half (the drop goes before the row).
    POINT PointOn(CTreePair& pair, QNTreeElement* element)
    {
        RECT rect = {};
        pair.Engine()->GetItemRect(element, &rect, 0);
        return POINT{std::min<LONG>(rect.right, kWindowRect.right) - 2, rect.top + (rect.bottom - rect.top) / 3};
    }
    void Mouse(CTreePair& pair, UINT message, POINT point, WPARAM keys)
    {
        SendMessageA(pair.EngineWindow(), message, keys, MAKELPARAM(point.x, point.y));
    }
    // The rows back where they were, selected, and the drag under way over the target.
    void Prepare(CTreePair& pair)
    {
        Make(pair);
        CQNTreeListBaseV1_19* engine = pair.Engine();
        for (const SOrigin& origin : moved)
        {
            engine->RemoveItem(origin.element);
            engine->InsertExistingItem(origin.element, origin.parent, origin.after);
        }
        ClearSelection(engine);
        for (const SOrigin& origin : moved)
            engine->ModifyItemState(origin.element, QNTE_STATE_SELECTED, 0, 0);
        engine->SetScrollOffset(POINT{0, 0}, 0);
        focused = pair.FocusEngine();
        if (!target)
            return;
        const POINT from = PointOn(pair, pressed);
        const POINT to = PointOn(pair, target);
        Mouse(pair, WM_LBUTTONDOWN, from, MK_LBUTTON);
        Mouse(pair, WM_MOUSEMOVE, POINT{from.x, (from.y + to.y) / 2}, MK_LBUTTON);
        Mouse(pair, WM_MOUSEMOVE, to, MK_LBUTTON);
    }
    void Drop(CTreePair& pair) { Mouse(pair, WM_LBUTTONUP, PointOn(pair, target), 0); }
    std::string Check(CTreePair& pair) const
    {
        if (!focused)
            return "the benchmark's window could not take the focus, so no press started a drag";
        if (!target)
            return "the tree is too small for the drop";
        CQNTreeListBaseV1_19* engine = pair.Engine();
        QNTreeElement* parent = engine->GetParentItem(target);
        int arrived = 0;
        for (const SOrigin& origin : moved)
            arrived += engine->GetParentItem(origin.element) == parent ? 1 : 0;
        if (arrived != count || engine->GetSelectedCount() != static_cast<UINT>(count))
            return std::to_string(arrived) + " of " + std::to_string(count) + " dropped rows arrived, " +
                   std::to_string(engine->GetSelectedCount()) + " rows are selected";
        return "";
    }
};

void AddTreeListDropRows(CBenchRunner& runner, const std::vector<int>& sizes)
{
    char title[160];
    for (int n : sizes)
    {
        auto pair = std::make_shared<CTreePair>(MakeTreeShape(n));
        auto setup = std::make_shared<SDropSetup>(n);
        std::snprintf(title, sizeof(title), "Tree list: drop %d dragged rows into %d expanded items", setup->count, n);
        runner.Row(title, Latency("ms/drop", 1e3))
            .Series("tree drop", n, 2)
            .Library("CQNTreeListBaseV1_19", [pair, setup] { setup->Drop(*pair); })
            .Prepare([pair, setup] { setup->Prepare(*pair); })
            .Note("SysTreeView32 has no drop of its own: hosts move its items by deleting and inserting them")
            .Check([pair, setup](std::string&) { return setup->Check(*pair); });
    }
}

// Input on the expanded tree: 200 page-downs from the middle, each with a paint; a click on the first
// row and a Shift-click on the last (against setting TVIS_SELECTED on every item of the tree view);
// and the Delete key on every second leaf row (selected beforehand; folders stay, so each deletion is
// one row), against the tree view's page scrolling and TVM_DELETEITEM on those items.
void AddTreeListInputRows(CBenchRunner& runner)
{
    const std::vector<int> sizes = TreeSizes(runner.Tiny());
    const char* const engineName = "CQNTreeListBaseV1_19";
    const char* const viewName = "SysTreeView32";
    constexpr int kPages = 200;
    char title[160];
    for (int n : sizes)
    {
        auto shape = MakeTreeShape(n);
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
            .LeaveOutAbove(kPlatformMaxItems, kPlatformLeftOut)
            .Check([pair](std::string&) {
                const SIZE whole = pair->Engine()->GetWholeTreeDimension(nullptr);
                if (pair->Engine()->GetScrollOffset().y <= whole.cy / 2 && whole.cy > 2 * kWindowRect.bottom)
                    return std::string("the engine did not scroll down");
                return ShownRowsCheck(*pair);
            });
    }
    AddTreeListPagingRows(runner, sizes);
    AddTreeListKeyRows(runner, sizes);
    AddTreeListDropRows(runner, sizes);
    for (int n : sizes)
    {
        auto shape = MakeTreeShape(n);
        auto pair = std::make_shared<CTreePair>(shape);
        // Each side fills itself: the tree view's 1M size is skipped, and a view filled for nothing
        // would take minutes.
        auto filled = std::make_shared<std::pair<bool, bool>>(false, false);
        auto fill = [pair, filled] { filled->first = filled->first || pair->FillExpandedForInput(false); };
        auto fillView = [pair, filled] {
            if (filled->second)
                return;
            pair->FillView();
            pair->ExpandView(TVE_EXPAND);
            filled->second = true;
        };
        auto ends = std::make_shared<std::pair<QNTreeElement*, QNTreeElement*>>();
        auto view = std::make_shared<SPlatformSelectAll>();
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
                if (!ends->first)
                    *ends = FirstAndLastRows(pair->Engine());
                ClearSelection(pair->Engine());
                pair->Engine()->SetScrollOffset(POINT{0, 0}, 0);
                *focused = pair->FocusEngine();
            })
            .Alternative(viewName, [pair, view] { view->Run(pair->Platform()); })
            .Prepare([pair, fillView, view] {
                fillView();
                view->Prepare(pair->Platform());
            })
            .LeaveOutAbove(kPlatformMaxItems, kPlatformLeftOut)
            .Check([pair, view, focused, n](std::string&) {
                if (!*focused)
                    return std::string("the benchmark's window could not take the focus, so no click was a press");
                const int engine = pair->EngineSelectedRows();
                return RangeCheck("engine", engine,
                                  pair->ViewUsed() ? pair->Platform().SelectedRows(view->items) : engine,
                                  pair->EngineShownRows(), n);
            });
    }
    for (int n : sizes)
    {
        auto shape = MakeTreeShape(n);
        auto pair = std::make_shared<CTreePair>(shape);
        // The view's items to delete, in display order.
        auto doomed = std::make_shared<std::vector<HTREEITEM>>();
        std::snprintf(title, sizeof(title), "Tree list: delete every second leaf row of %d expanded items", n);
        runner.Row(title, Latency("ms/tree", 1e3))
            .Series("tree delete every second", n)
            .Library(engineName, [pair] { SendMessageA(pair->EngineWindow(), WM_KEYDOWN, VK_DELETE, 1); })
            .Prepare([pair] {
                pair->FillExpandedForInput(false);
                SelectEverySecondLeaf(pair->Engine());
            })
            .Alternative(viewName, [pair, doomed] { pair->Platform().Delete(*doomed); })
            .Prepare([pair, doomed] {
                pair->FillView();
                pair->ExpandView(TVE_EXPAND);
                *doomed = pair->Platform().EverySecondLeaf();
            })
            .LeaveOutAbove(kPlatformMaxItems, kPlatformLeftOut)
            .Check([pair, shape](std::string&) {
                const int engine = pair->EngineCount();
                const int view = pair->ViewUsed() ? pair->Platform().Count() : engine;
                const int total = static_cast<int>(shape->names.size());
                if (engine != view || engine >= total || engine <= total / 2)
                    return "the engine keeps " + std::to_string(engine) + " items and the tree view " +
                           std::to_string(view) + " of " + std::to_string(total);
                return std::string();
            });
    }
}
// A host that hears the engine's notifications (its own message registered to its window, as a host
// that keeps a model beside the tree registers one): the whole-tree operations that change the state
// of every element or every selected one, each beside the same operation without a host above, and
// the keys after a range selection. The tree view, which tells its parent of every change anyway, is
// measured at 10,000 items only: its larger trees take minutes to fill and empty.
constexpr int kHostPlatformMaxItems = 10000;
constexpr const char* kHostPlatformLeftOut =
    "SysTreeView32 is measured at 10,000 items only in the rows with a host (its larger trees take minutes)";

// The range of a row's selection: its first row and the row in the middle of the display order.
struct SHalfRange
{
    QNTreeElement* first = nullptr;
    QNTreeElement* middle = nullptr;
    int rows = 0; // rows from first to middle
    bool focused = false;

    void Find(CQNTreeListBaseV1_19* engine)
    {
        if (first)
            return;
        const int shown = ShownRows(engine);
        first = engine->GetNextVisibleItem(QNTE_ROOT);
        middle = first;
        rows = 1;
        for (; middle && rows < shown / 2; ++rows)
            middle = engine->GetNextVisibleItem(middle);
    }
    // Nothing selected, the top shown and the window focused.
    void Reset(CTreePair& pair)
    {
        Find(pair.Engine());
        ClearSelection(pair.Engine());
        pair.Engine()->SetScrollOffset(POINT{0, 0}, 0);
        focused = pair.FocusEngine();
    }
    // A click on the first row, the middle row brought into view and a Shift-click on it.
    void Select(CTreePair& pair)
    {
        pair.Click(first, 0);
        pair.Engine()->EnsureVisible(middle);
        pair.Click(middle, MK_SHIFT);
    }
    std::string Check(CTreePair& pair, int expected) const
    {
        if (!focused)
            return std::string("the benchmark's window could not take the focus, so no click was a press");
        if (pair.EngineSelectedRows() != expected)
            return "the engine selected " + std::to_string(pair.EngineSelectedRows()) + " rows instead of " +
                   std::to_string(expected);
        return std::string();
    }
};

void AddTreeListHostRows(CBenchRunner& runner)
{
    const std::vector<int> sizes = TreeSizes(runner.Tiny());
    const char* const engineName = "CQNTreeListBaseV1_19";
    const char* const viewName = "SysTreeView32";
    char title[160];
    for (int n : sizes)
    {
        auto shape = MakeTreeShape(n);
        auto pair = std::make_shared<CTreePair>(shape);
        auto filled = std::make_shared<bool>(false);
        const std::function<void()> fill = FillBothOnce(pair, filled, true);
        auto heard = std::make_shared<long long>(0);
        // Collapsing from the expanded tree, then expanding from the collapsed one.
        AddExpandAllRow(runner, TVE_COLLAPSE, n, pair, fill, heard, kHostPlatformMaxItems, kHostPlatformLeftOut);
        AddExpandAllRow(runner, TVE_EXPAND, n, pair, fill, heard, kHostPlatformMaxItems, kHostPlatformLeftOut);
    }
    for (int n : sizes)
    {
        auto shape = MakeTreeShape(n);
        auto pair = std::make_shared<CTreePair>(shape);
        std::snprintf(title, sizeof(title), "Tree list: sort %d items, every level, a host hearing the notifications",
                      n);
        runner.Row(title, Latency("ms/tree", 1e3))
            .Series("tree sort with host", n)
            .Library(engineName, [pair] { pair->Engine()->SortChildrenEx(QNTE_ROOT, 1, 1, 0); })
            .Prepare([pair] {
                pair->HearAsHost();
                pair->FillEngine();
                pair->Engine()->ExpandRecursive(QNTE_ROOT, TVE_EXPAND, 1);
                pair->Engine()->GetWholeTreeDimension(nullptr);
            })
            .Alternative(viewName, [pair] { pair->Platform().SortAll(); })
            .Prepare([pair] {
                pair->FillView();
                pair->ExpandView(TVE_EXPAND);
            })
            .LeaveOutAbove(kHostPlatformMaxItems, kHostPlatformLeftOut)
            .Check([pair, shape](std::string&) { return SortedCheck(*pair, shape->names.size()); });
    }
    for (int n : sizes)
    {
        auto shape = MakeTreeShape(n);
        auto pair = std::make_shared<CTreePair>(shape);
        auto filled = std::make_shared<std::pair<bool, bool>>(false, false);
        auto fill = [pair, filled] {
            if (filled->first)
                return;
            pair->HearAsHost();
            filled->first = pair->FillExpandedForInput(false);
        };
        auto range = std::make_shared<SHalfRange>();
        auto heard = std::make_shared<long long>(0);
        auto view = std::make_shared<SPlatformSelectAll>();
        std::snprintf(title, sizeof(title),
                      "Tree list: select half of %d expanded rows by a click and a Shift-click, a host hearing the "
                      "notifications",
                      n);
        runner.Row(title, Latency("ms/tree", 1e3))
            .Series("tree select half with host", n)
            .Library(engineName, [pair, range] { range->Select(*pair); })
            .Prepare([pair, fill, range, heard] {
                fill();
                range->Reset(*pair);
                *heard = pair->Heard();
            })
            .Alternative(viewName, [pair, view] { view->Run(pair->Platform()); })
            .Prepare([pair, filled, view] {
                if (!filled->second)
                {
                    pair->FillView();
                    pair->ExpandView(TVE_EXPAND);
                    filled->second = true;
                }
                view->Prepare(pair->Platform());
            })
            .LeaveOutAbove(kHostPlatformMaxItems, kHostPlatformLeftOut)
            .Check([pair, range, heard](std::string&) {
                const std::string failure = range->Check(*pair, range->rows);
                return failure.empty() ? HeardCheck(*pair, *heard) : failure;
            });
    }
    for (int n : sizes)
    {
        auto shape = MakeTreeShape(n);
        auto pair = std::make_shared<CTreePair>(shape);
        auto range = std::make_shared<SHalfRange>();
        auto heard = std::make_shared<long long>(0);
        auto prepare = [pair, range, heard] {
            pair->HearAsHost();
            if (!range->first)
                pair->FillExpandedForInput(false);
            range->Reset(*pair);
            range->Select(*pair);
            *heard = pair->Heard();
        };
        std::snprintf(title, sizeof(title), "Tree list: Down that clears a selection of half of %d rows", n);
        runner.Row(title, Latency("ms/key", 1e3))
            .Series("tree down clears half with host", n)
            .Library(engineName, [pair] { SendMessageA(pair->EngineWindow(), WM_KEYDOWN, VK_DOWN, 1); })
            .Prepare(prepare)
            .Note("a host hears the notifications; SysTreeView32 selects one item at a time")
            .Check([pair, range, heard](std::string&) {
                // The caret is the first selected row: Down selects the second row alone.
                const std::string failure = range->Check(*pair, 1);
                if (!failure.empty())
                    return failure;
                if (pair->Engine()->GetFirstSelectedItem() != pair->Engine()->GetNextVisibleItem(range->first))
                    return std::string("Down did not select the row after the caret");
                return HeardCheck(*pair, *heard);
            });
    }
    constexpr int kKeys = 200;
    for (int n : sizes)
    {
        auto shape = MakeTreeShape(n);
        auto pair = std::make_shared<CTreePair>(shape);
        auto range = std::make_shared<SHalfRange>();
        // Per operation: the first key's time and the median of the keys after it, in seconds.
        auto keys = std::make_shared<std::vector<double>>();
        auto firsts = std::make_shared<std::vector<double>>();
        auto medians = std::make_shared<std::vector<double>>();
        std::snprintf(title, sizeof(title), "Tree list: Page Down after selecting half of %d rows, median of %d", n,
                      kKeys);
        runner.Row(title, Latency("ms/key", 1e3))
            .Series("tree page down after half selected with host", n, 1.5)
            .Library(engineName,
                     [pair, keys, firsts, medians] {
                         const HWND window = pair->EngineWindow();
                         keys->clear();
                         for (int key = 0; key <= kKeys; ++key)
                         {
                             LARGE_INTEGER start, end;
                             QueryPerformanceCounter(&start);
                             SendMessageA(window, WM_KEYDOWN, VK_NEXT, 1);
                             QueryPerformanceCounter(&end);
                             keys->push_back(static_cast<double>(end.QuadPart - start.QuadPart));
                         }
                         LARGE_INTEGER frequency;
                         QueryPerformanceFrequency(&frequency);
                         const double tick = 1.0 / static_cast<double>(frequency.QuadPart);
                         firsts->push_back(keys->front() * tick);
                         std::nth_element(keys->begin() + 1, keys->begin() + 1 + kKeys / 2, keys->end());
                         medians->push_back((*keys)[1 + kKeys / 2] * tick);
                     })
            .Prepare([pair, range] {
                pair->HearAsHost();
                if (!range->first)
                    pair->FillExpandedForInput(false);
                range->Reset(*pair);
                range->Select(*pair);
            })
            .Amount([medians] { return medians->empty() ? 0.0 : medians->back(); })
            .Note("a host hears the notifications; SysTreeView32 selects one item at a time")
            .Check([pair, range](std::string&) {
                // Paging moves the view, not the selection.
                const std::string failure = range->Check(*pair, range->rows);
                if (!failure.empty())
                    return failure;
                if (pair->Engine()->GetScrollOffset().y <= 0)
                    return std::string("the engine did not scroll down");
                return std::string();
            })
            .Summary([firsts](const CBenchRow&) {
                std::vector<double> sorted = *firsts;
                if (sorted.empty())
                    return std::string();
                std::sort(sorted.begin(), sorted.end());
                char text[96];
                std::snprintf(text, sizeof(text), "the first key after the selection: %.2f ms (median)",
                              sorted[sorted.size() / 2] * 1e3);
                return std::string(text);
            });
    }
}
} // namespace

QN_BENCH_GROUP(70, "treelist", AddTreeListRows);
QN_BENCH_GROUP(73, "treelist-input", AddTreeListInputRows);
QN_BENCH_GROUP(71, "treelist-display", AddTreeListDisplayRows);
QN_BENCH_GROUP(75, "treelist-host", AddTreeListHostRows);
