// The tree-list list box at 10,000, 100,000 and 1,000,000 items (100 to 10,000 in the tiny run)
// beside the platform's own tree view (SysTreeView32), on the tree of the engine's rows built with
// AddItem (folders) and InsertItem (everything under them): inserting, opening and closing all
// folders, sorting every level as a header click does, selecting every row by a click and a
// Shift-click, deleting every second leaf row (selected beforehand), deleting everything, opening
// every folder one at a time, and the heap bytes an item costs. Each
// operation is a series, so the table shows how the time grows with the size.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <climits>
#include <commctrl.h>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchRunner.h"
#include "BenchTrees.h"
#include "QN_QNTLCBaseListbox.h"
#include "QN_QNTLCViewItem.h"

using namespace qnbench;

namespace
{
const CRect kListRect(0, 0, 400, 300);
constexpr UINT kListId = 1200;
// The list box's name column, the one a click on the "Name" header sorts by.
constexpr int kNameColumn = 1;
// The order a new list box stands in.
constexpr int kUnsorted = 0;

// The host window, the list box and the platform's tree view of one row, made when first needed and
// gone with the row's operations.
class CListboxPair
{
  public:
    explicit CListboxPair(std::shared_ptr<STreeShape> shape) : m_shape(std::move(shape)) {}
    ~CListboxPair()
    {
        if (m_listbox.GetView())
            m_listbox.DeleteAllItems();
        m_listbox.DestroyWindow();
        if (m_view)
            DestroyWindow(m_view);
        m_host.DestroyWindow();
    }
    CListboxPair(const CListboxPair&) = delete;
    CListboxPair& operator=(const CListboxPair&) = delete;

    CQN_QNTLCBaseListbox& Listbox()
    {
        Make();
        return m_listbox;
    }
    CQNTreeListBaseV1_19* Control()
    {
        Make();
        return m_listbox.GetView() ? m_listbox.GetView()->GetTreeListCtrl() : nullptr;
    }
    // The tree view; a row whose tree-view variant was skipped never asks for it.
    CPlatformTree Platform()
    {
        Make();
        m_viewUsed = true;
        return CPlatformTree(m_view);
    }
    // Whether the tree view holds this row's work: a row whose tree-view variant was skipped leaves
    // it as an earlier row left it.
    bool ViewUsed() const { return m_viewUsed && CurrentRowRuns("SysTreeView32"); }

    // Folders by AddItem, every item under a folder by InsertItem at the end of its parent.
    void FillListbox()
    {
        CQN_QNTLCBaseListbox& listbox = Listbox();
        listbox.DeleteAllItems();
        std::vector<CQN_QNTLCViewItem*> made(m_shape->names.size());
        for (size_t i = 0; i < made.size(); ++i)
        {
            auto* item = new CQN_QNTLCViewItem(m_shape->names[i].c_str());
            const int parent = m_shape->parent[i];
            if (parent < 0)
                listbox.AddItem(item);
            else
                listbox.InsertItem(item, made[size_t(parent)], static_cast<CQN_QNTLCViewItem*>(nullptr));
            made[i] = item;
        }
    }
    void FillView() { Platform().Fill(*m_shape); }
    // Every folder of the list box's control opened or closed directly, with the control's reports to
    // the list box off, so that preparing a row neither sorts nor notifies: the list box sorts each
    // folder it sees opened, and each such sort looks for the selected item over the whole list.
    void ExpandListboxDirectly(UINT code)
    {
        CQN_QNTLCView* view = Listbox().GetView();
        view->RegisterNotifyMessage(0, nullptr);
        Control()->ExpandRecursive(QNTE_ROOT, code, 1);
        Control()->GetWholeTreeDimension(nullptr);
        view->RegisterNotifyMessage(static_cast<int>(CQN_QNTLCBaseListbox::m_nQntlcMsgID), &m_listbox);
    }

    // Rows shown in display order, from the control's layout.
    int ListboxShownRows() { return ShownRows(Control()); }
    int ListboxCount() { return Listbox().GetCount(); }
    int ViewCount() { return ViewUsed() ? Platform().Count() : ListboxCount(); }

    // The first and last top-level names and the first and last names under the first subfolder.
    std::string ListboxNames()
    {
        CQN_QNTLCBaseListbox& listbox = Listbox();
        auto name = [](CQN_QNTLCViewItem* item) { return item ? std::string(item->GetItemName()) : std::string(); };
        auto last = [&listbox](CQN_QNTLCViewItem* first) {
            CQN_QNTLCViewItem* end = first;
            for (CQN_QNTLCViewItem* at = first; at; at = listbox.GetNextSiblingItem(at))
                end = at;
            return end;
        };
        CQN_QNTLCViewItem* top = listbox.GetFirstItem(nullptr);
        CQN_QNTLCViewItem* sub = top ? listbox.GetFirstItem(top) : nullptr;
        CQN_QNTLCViewItem* leaf = sub ? listbox.GetFirstItem(sub) : nullptr;
        return name(top) + " .. " + name(last(top)) + "; " + name(leaf) + " .. " + name(last(leaf));
    }
    std::string ViewNames()
    {
        CPlatformTree view = Platform();
        const HTREEITEM top = view.Next(nullptr, TVGN_ROOT);
        HTREEITEM last = top;
        for (HTREEITEM at = top; at; at = view.Next(at, TVGN_NEXT))
            last = at;
        return (top ? view.Text(top) : "") + " .. " + (last ? view.Text(last) : "") + "; " + view.SampleNames();
    }

    // The list box's window shown and active with its control focused (the tree view hidden, as in
    // every other row).
    bool FocusListbox()
    {
        Make();
        ::ShowWindow(m_view, SW_HIDE);
        return FocusInShownHost(m_host.m_hWnd, m_listbox.GetSafeHwnd());
    }
    // A left click near the right end of the item's row (its left end is the expand button).
    void Click(CQN_QNTLCViewItem* item, UINT keys)
    {
        CQN_QNTLCBaseListbox& listbox = Listbox();
        RECT rect = {};
        listbox.GetItemRect(item, &rect);
        const RECT list = listbox.GetListRect();
        const LONG right = std::min(rect.right, list.right);
        ClickAt(listbox.GetSafeHwnd(), POINT{right - 2, (rect.top + rect.bottom) / 2}, keys);
    }

    // Every element with children, parents before their children.
    std::vector<QNTreeElement*> Folders()
    {
        CQNTreeListBaseV1_19* control = Control();
        std::vector<QNTreeElement*> folders;
        std::vector<QNTreeElement*> pending;
        for (QNTreeElement* at = control->GetFirstItem(); at; at = control->GetNextSiblingItem(at))
            pending.push_back(at);
        std::reverse(pending.begin(), pending.end());
        while (!pending.empty())
        {
            QNTreeElement* at = pending.back();
            pending.pop_back();
            QNTreeElement* child = control->GetChildItem(at);
            if (!child)
                continue;
            folders.push_back(at);
            std::vector<QNTreeElement*> children;
            for (; child; child = control->GetNextSiblingItem(child))
                children.push_back(child);
            pending.insert(pending.end(), children.rbegin(), children.rend());
        }
        return folders;
    }

  private:
    void Make()
    {
        if (m_host.m_hWnd)
            return;
        INITCOMMONCONTROLSEX init = {sizeof(init), ICC_TREEVIEW_CLASSES};
        InitCommonControlsEx(&init);
        m_host.CreateEx(0, AfxRegisterWndClass(0), "list box bench", WS_POPUP, 0, 0, 420, 320, nullptr, nullptr);
        m_listbox.CreateWinStyle(&m_host, kListId, kListRect, 0, 0, 0);
        m_listbox.SetSelectionType(eQNTLCListboxSelectList);
        m_listbox.EnableMultiselection(TRUE);
        m_view = CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES,
                                 kListRect.left, kListRect.top, kListRect.Width(), kListRect.Height(), m_host.m_hWnd,
                                 nullptr, nullptr, nullptr);
    }

    std::shared_ptr<STreeShape> m_shape;
    CWnd m_host;
    CQN_QNTLCBaseListbox m_listbox;
    HWND m_view = nullptr;
    bool m_viewUsed = false;
};

std::string CountCheck(CListboxPair& pair, int expected)
{
    const int listbox = pair.ListboxCount();
    const int view = pair.ViewCount();
    if (listbox != expected || view != expected)
        return "the list box holds " + std::to_string(listbox) + " items and the tree view " + std::to_string(view) +
               " instead of " + std::to_string(expected);
    return "";
}

std::string ShownRowsCheck(CListboxPair& pair)
{
    const int listbox = pair.ListboxShownRows();
    const int view = pair.ViewUsed() ? pair.Platform().ShownRows() : listbox;
    if (listbox != view)
        return "the list box shows " + std::to_string(listbox) + " rows and the tree view " + std::to_string(view);
    return "";
}

const char* const kListboxName = "CQN_QNTLCBaseListbox";

void AddInsertAndDeleteRows(CBenchRunner& runner, const std::vector<int>& sizes)
{
    char title[160];
    for (int n : sizes)
    {
        auto shape = MakeTreeShape(n);
        auto pair = std::make_shared<CListboxPair>(shape);
        const int total = static_cast<int>(shape->names.size());
        std::snprintf(title, sizeof(title), "Tree-list list box: insert %d items (AddItem and InsertItem)", n);
        CBenchRow& row = runner.Row(title, Latency("ms/tree", 1e3));
        row.Series("listbox insert", n).Library(kListboxName, [pair] { pair->FillListbox(); }).Prepare([pair] {
            pair->Listbox().DeleteAllItems();
        });
        AddPlatformVariant(
            row, n, [pair] { pair->FillView(); }, [pair] { pair->Platform().DeleteAll(); });
        row.Check([pair, total](std::string&) { return CountCheck(*pair, total); });
    }
    for (int n : sizes)
    {
        auto shape = MakeTreeShape(n);
        auto pair = std::make_shared<CListboxPair>(shape);
        std::snprintf(title, sizeof(title), "Tree-list list box: DeleteAllItems of %d items", n);
        CBenchRow& row = runner.Row(title, Latency("ms/tree", 1e3));
        row.Series("listbox delete all", n)
            .Library(kListboxName, [pair] { pair->Listbox().DeleteAllItems(); })
            .Prepare([pair] { pair->FillListbox(); });
        AddPlatformVariant(
            row, n, [pair] { pair->Platform().DeleteAll(); }, [pair] { pair->FillView(); });
        row.Check([pair](std::string&) { return CountCheck(*pair, 0); });
    }
}

void AddFolderRows(CBenchRunner& runner, const std::vector<int>& sizes)
{
    char title[160];
    for (int n : sizes)
    {
        auto shape = MakeTreeShape(n);
        auto pair = std::make_shared<CListboxPair>(shape);
        auto filled = std::make_shared<std::pair<bool, bool>>(false, false);
        auto fill = [pair, filled] {
            if (!filled->first)
                pair->FillListbox();
            filled->first = true;
        };
        auto fillView = [pair, filled] {
            if (!filled->second)
                pair->FillView();
            filled->second = true;
        };
        for (const bool open : {true, false})
        {
            std::snprintf(title, sizeof(title),
                          "Tree-list list box: %s all folders of %d items (OpenOrCloseAllFolders)",
                          open ? "open" : "close", n);
            const UINT before = open ? TVE_COLLAPSE : TVE_EXPAND;
            CBenchRow& row = runner.Row(title, Latency("ms/tree", 1e3));
            row.Series(open ? "listbox open all" : "listbox close all", n)
                .Library(kListboxName, [pair, open] { pair->Listbox().OpenOrCloseAllFolders(open ? 1 : 0, nullptr); })
                .Prepare([pair, fill, before] {
                    fill();
                    pair->ExpandListboxDirectly(before);
                });
            AddPlatformVariant(
                row, n, [pair, open] { pair->Platform().ExpandFolders(open ? TVE_EXPAND : TVE_COLLAPSE); },
                [pair, fillView, before] {
                    fillView();
                    pair->Platform().ExpandFolders(before);
                });
            row.Check([pair](std::string&) { return ShownRowsCheck(*pair); });
        }
    }
}

void AddSortRows(CBenchRunner& runner, const std::vector<int>& sizes)
{
    char title[160];
    for (int n : sizes)
    {
        auto shape = MakeTreeShape(n);
        auto pair = std::make_shared<CListboxPair>(shape);
        const int total = static_cast<int>(shape->names.size());
        std::snprintf(title, sizeof(title), "Tree-list list box: sort %d expanded items by name, every level", n);
        CBenchRow& row = runner.Row(title, Latency("ms/tree", 1e3));
        row.Series("listbox sort", n)
            .Library(kListboxName, [pair] { pair->Listbox().SortAllItems(kNameColumn, 0); })
            .Prepare([pair] {
                // The list box skips a sort in the order it has: the empty list takes another one.
                pair->Listbox().DeleteAllItems();
                pair->Listbox().SortAllItems(kUnsorted, 0);
                pair->FillListbox();
                pair->ExpandListboxDirectly(TVE_EXPAND);
            });
        AddPlatformVariant(
            row, n, [pair] { pair->Platform().SortAll(); },
            [pair] {
                pair->FillView();
                pair->Platform().ExpandFolders(TVE_EXPAND);
            });
        row.Check([pair, total](std::string& note) {
            std::string failure = CountCheck(*pair, total);
            if (!failure.empty())
                return failure;
            const std::string listbox = pair->ListboxNames();
            const std::string view = pair->ViewUsed() ? pair->ViewNames() : listbox;
            if (listbox != view)
                return "the list box sorts to " + listbox + " and the tree view to " + view;
            note = "first and last names agree";
            return std::string();
        });
    }
}

void AddRangeRows(CBenchRunner& runner, const std::vector<int>& sizes)
{
    char title[160];
    for (int n : sizes)
    {
        auto shape = MakeTreeShape(n);
        auto pair = std::make_shared<CListboxPair>(shape);
        // Each side fills itself: a tree view filled for a skipped size would take minutes.
        auto filled = std::make_shared<std::pair<bool, bool>>(false, false);
        auto fill = [pair, filled] {
            if (filled->first)
                return;
            pair->FillListbox();
            // Through the list box, which then knows its rows for the clicks.
            pair->Listbox().OpenOrCloseAllFolders(1, nullptr);
            filled->first = true;
        };
        auto fillView = [pair, filled] {
            if (filled->second)
                return;
            pair->FillView();
            pair->Platform().ExpandFolders(TVE_EXPAND);
            filled->second = true;
        };
        auto ends = std::make_shared<std::pair<CQN_QNTLCViewItem*, CQN_QNTLCViewItem*>>();
        auto view = std::make_shared<SPlatformSelectAll>();
        auto focused = std::make_shared<bool>(false);
        std::snprintf(title, sizeof(title),
                      "Tree-list list box: select all %d expanded rows by a click and a Shift-click", n);
        CBenchRow& row = runner.Row(title, Latency("ms/tree", 1e3));
        row.Series("listbox select range", n)
            .Library(kListboxName,
                     [pair, ends] {
                         pair->Click(ends->first, 0);
                         pair->Control()->SetScrollOffset(POINT{0, INT_MAX}, 0);
                         pair->Click(ends->second, MK_SHIFT);
                     })
            .Prepare([pair, fill, ends, focused] {
                fill();
                if (!ends->first)
                {
                    const auto rows = FirstAndLastRows(pair->Control());
                    *ends = {pair->Listbox().GetItem(rows.first), pair->Listbox().GetItem(rows.second)};
                }
                ClearSelection(pair->Control());
                pair->Control()->SetScrollOffset(POINT{0, 0}, 0);
                *focused = pair->FocusListbox();
            });
        AddPlatformVariant(
            row, n, [pair, view] { view->Run(pair->Platform()); },
            [pair, fillView, view] {
                fillView();
                view->Prepare(pair->Platform());
            });
        row.Check([pair, view, focused, n](std::string&) {
            if (!*focused)
                return std::string("the benchmark's window could not take the focus, so no click was a press");
            const int listbox = pair->Listbox().GetSelCount();
            return RangeCheck("list box", listbox,
                              pair->ViewUsed() ? pair->Platform().SelectedRows(view->items) : listbox,
                              pair->ListboxShownRows(), n);
        });
    }
}

void AddDeleteSelectedRows(CBenchRunner& runner, const std::vector<int>& sizes)
{
    char title[160];
    for (int n : sizes)
    {
        auto shape = MakeTreeShape(n);
        auto pair = std::make_shared<CListboxPair>(shape);
        const int total = static_cast<int>(shape->names.size());
        auto doomed = std::make_shared<std::vector<HTREEITEM>>();
        std::snprintf(title, sizeof(title),
                      "Tree-list list box: DeleteSelectedItems on every second leaf row of %d items", n);
        CBenchRow& row = runner.Row(title, Latency("ms/tree", 1e3));
        row.Series("listbox delete every second", n)
            .Library(kListboxName, [pair] { pair->Listbox().DeleteSelectedItems(); })
            .Prepare([pair] {
                pair->FillListbox();
                pair->ExpandListboxDirectly(TVE_EXPAND);
                SelectEverySecondLeaf(pair->Control());
            });
        AddPlatformVariant(
            row, n, [pair, doomed] { pair->Platform().Delete(*doomed); },
            [pair, doomed] {
                pair->FillView();
                pair->Platform().ExpandFolders(TVE_EXPAND);
                *doomed = pair->Platform().EverySecondLeaf();
            });
        row.Check([pair, total](std::string&) {
            const int listbox = pair->ListboxCount();
            const int view = pair->ViewCount();
            if (listbox != view || listbox >= total || listbox <= total / 2)
                return "the list box keeps " + std::to_string(listbox) + " items and the tree view " +
                       std::to_string(view) + " of " + std::to_string(total);
            return std::string();
        });
    }
}

// Every folder opened one at a time through the control, parents first, as clicks on their
// expand buttons open them: each opening reaches the list box, which sorts the folder. Beside it
// the list box opening everything at once (the one-at-a-time opening is to take at most three times
// as long) and the tree view opening its folders one at a time.
void AddFolderOneByOneRows(CBenchRunner& runner, const std::vector<int>& sizes)
{
    char title[160];
    for (int n : sizes)
    {
        auto shape = MakeTreeShape(n);
        auto pair = std::make_shared<CListboxPair>(shape);
        auto folders = std::make_shared<std::vector<QNTreeElement*>>();
        auto filled = std::make_shared<std::pair<bool, bool>>(false, false);
        auto prepare = [pair, folders, filled] {
            if (!filled->first)
            {
                pair->FillListbox();
                *folders = pair->Folders();
                filled->first = true;
            }
            pair->ExpandListboxDirectly(TVE_COLLAPSE);
            ClearSelection(pair->Control());
        };
        std::snprintf(title, sizeof(title),
                      "Tree-list list box: open every folder of %d items one at a time, nothing selected", n);
        CBenchRow& row = runner.Row(title, Latency("ms/tree", 1e3));
        row.Series("listbox open one by one", n)
            .Library(kListboxName,
                     [pair, folders] {
                         CQNTreeListBaseV1_19* control = pair->Control();
                         for (QNTreeElement* folder : *folders)
                             control->Expand(folder, TVE_EXPAND);
                     })
            .Prepare(prepare)
            .Alternative(
                "CQN_QNTLCBaseListbox::OpenOrCloseAllFolders", [pair] { pair->Listbox().OpenOrCloseAllFolders(1, nullptr); },
                1.0 / 3)
            .Prepare(prepare);
        AddPlatformVariant(
            row, n, [pair] { pair->Platform().ExpandFolders(TVE_EXPAND); },
            [pair, filled] {
                if (!filled->second)
                    pair->FillView();
                filled->second = true;
                pair->Platform().ExpandFolders(TVE_COLLAPSE);
            });
        row.Check([pair, folders](std::string& note) {
            note = std::to_string(folders->size()) + " folders";
            return ShownRowsCheck(*pair);
        });
    }
}

// Bytes of the process heaps in use (with the heaps' own overhead per block).
double HeapBytesInUse()
{
    HANDLE heaps[256];
    const DWORD count = GetProcessHeaps(256, heaps);
    double bytes = 0;
    for (DWORD i = 0; i < count && i < 256; ++i)
    {
        if (!HeapLock(heaps[i]))
            continue;
        PROCESS_HEAP_ENTRY entry = {};
        while (HeapWalk(heaps[i], &entry))
        {
            if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0)
                bytes += static_cast<double>(entry.cbData) + entry.cbOverhead;
        }
        HeapUnlock(heaps[i]);
    }
    return bytes;
}

// The engine alone in a window of its own, with the text length of the engine's rows.
class CEngineOnly
{
  public:
    CEngineOnly() = default;
    ~CEngineOnly()
    {
        if (m_engineWnd)
            DestroyTreeListCtrl(m_engineWnd);
        m_host.DestroyWindow();
    }
    CEngineOnly(const CEngineOnly&) = delete;
    CEngineOnly& operator=(const CEngineOnly&) = delete;

    CQNTreeListBaseV1_19* Engine()
    {
        if (!m_host.m_hWnd)
        {
            m_host.CreateEx(0, AfxRegisterWndClass(0), "engine bench", WS_POPUP, 0, 0, 420, 320, nullptr, nullptr);
            m_engineWnd = CreateTreeListCtrl(&m_host, CRect(kListRect), nullptr, nullptr, 1, 0, 0, 0);
            m_engine = dynamic_cast<CQNTreeListBaseV1_19*>(m_engineWnd);
            m_engine->SetItemNameBufferSize(32);
            m_engine->SetStyleFlags(QNTV_TVS_HASBUTTONS | QNTV_TVS_HASLINES);
        }
        return m_engine;
    }
    void Fill(const STreeShape& shape)
    {
        CQNTreeListBaseV1_19* engine = Engine();
        engine->DeleteAllItems();
        std::vector<QNTreeElement*> made(shape.names.size());
        for (size_t i = 0; i < made.size(); ++i)
        {
            const int parent = shape.parent[i];
            made[i] = engine->InsertTextItem(shape.names[i].c_str(), parent < 0 ? QNTE_ROOT : made[size_t(parent)],
                                             QNTE_LAST);
        }
    }

  private:
    CWnd m_host;
    CWnd* m_engineWnd = nullptr;
    CQNTreeListBaseV1_19* m_engine = nullptr;
};

// What one item costs in memory once inserted: the heap bytes the fill added, per item, for the
// engine alone (text length 32, as in its rows), the list box with its defaults and the tree view.
// Wine's heap walk looks each block up among all the heap's large blocks (the element pools among
// them), so a walk over a million list-box items, two small blocks each, takes many minutes: the
// row stops at 100,000 items, where every variant runs.
void AddBytesPerItemRows(CBenchRunner& runner, const std::vector<int>& sizes)
{
    char title[160];
    for (int n : sizes)
    {
        if (n > kPlatformMaxItems)
            continue;
        auto shape = MakeTreeShape(n);
        auto pair = std::make_shared<CListboxPair>(shape);
        auto engine = std::make_shared<CEngineOnly>();
        const double items = static_cast<double>(shape->names.size());
        // The heap before each fill, one per variant.
        auto before = std::make_shared<std::vector<double>>(3, 0.0);
        auto perItem = [before, items](size_t variant) {
            return [before, items, variant] { return (HeapBytesInUse() - (*before)[variant]) / items; };
        };
        std::snprintf(title, sizeof(title), "Tree list: heap bytes per item after inserting %d items", n);
        CBenchRow& row = runner.Row(title, Latency("B/item", 1));
        row.Series("bytes per item", n, 1.25)
            .Library(kListboxName, [pair] { pair->FillListbox(); })
            .Prepare([pair, before] {
                pair->Listbox().DeleteAllItems();
                (*before)[0] = HeapBytesInUse();
            })
            .Amount(perItem(0))
            .Alternative("CQNTreeListBaseV1_19 (text length 32)", [engine, shape] { engine->Fill(*shape); })
            .Prepare([engine, before] {
                engine->Engine()->DeleteAllItems();
                (*before)[1] = HeapBytesInUse();
            })
            .Amount(perItem(1));
        row.Alternative("SysTreeView32", [pair] { pair->FillView(); })
            .Prepare([pair, before] {
                pair->Platform().DeleteAll();
                (*before)[2] = HeapBytesInUse();
            })
            .Amount(perItem(2));
        row.Note("Wine reports no private bytes: the figure is the heaps' bytes in use, blocks and their overhead");
        row.Check([pair, engine, shape](std::string&) {
            const int total = static_cast<int>(shape->names.size());
            if (engine->Engine()->GetCount() != total)
                return "the engine holds " + std::to_string(engine->Engine()->GetCount()) + " items";
            return CountCheck(*pair, total);
        });
    }
}

void AddTreeListListboxRows(CBenchRunner& runner)
{
    const std::vector<int> sizes = TreeSizes(runner.Tiny());
    AddInsertAndDeleteRows(runner, sizes);
    AddFolderRows(runner, sizes);
    AddSortRows(runner, sizes);
    AddRangeRows(runner, sizes);
    AddDeleteSelectedRows(runner, sizes);
    AddFolderOneByOneRows(runner, sizes);
}

// The bytes per item run before every other tree-list row: a row keeps its trees until the program
// ends, and Wine's heap walk slows with every block the heap holds, so after the other rows' millions
// of items the walk alone ran for more than 40 minutes.
void AddTreeListBytesRows(CBenchRunner& runner)
{
    AddBytesPerItemRows(runner, TreeSizes(runner.Tiny()));
}
} // namespace

QN_BENCH_GROUP(66, "treelist-bytes", AddTreeListBytesRows);
QN_BENCH_GROUP(74, "treelist-listbox", AddTreeListListboxRows);
