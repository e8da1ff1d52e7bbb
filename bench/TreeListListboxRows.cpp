// The tree-list list box at 10,000, 100,000 and 1,000,000 items (100 to 10,000 in the tiny run)
// beside the platform's own tree view (SysTreeView32), on the tree of the engine's rows built with
// AddItem (folders) and InsertItem (everything under them): inserting, opening and closing all
// folders, sorting every level as a header click does, selecting every row by a click and a
// Shift-click, deleting every second leaf row (selected beforehand) and deleting everything. Each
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
    bool ViewUsed() const { return m_viewUsed; }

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
const char* const kViewName = "SysTreeView32";
// Wine's tree view frees its items in quadratic time (each one is looked up and cut out of one flat
// array): a million-item tree view takes many minutes to empty or destroy, which every sample
// needs. Its variant stops at this size.
constexpr int kPlatformMaxItems = 100000;

// The tree view's variant of a row, up to kPlatformMaxItems.
void AddPlatform(CBenchRow& row, int n, std::function<void()> run, std::function<void()> prepare)
{
    if (n > kPlatformMaxItems)
    {
        row.Note("SysTreeView32 is left out above 100,000 items (Wine's tree view frees items in quadratic time)");
        return;
    }
    row.Alternative(kViewName, std::move(run)).Prepare(std::move(prepare));
}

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
        AddPlatform(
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
        AddPlatform(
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
            AddPlatform(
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
        AddPlatform(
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
        AddPlatform(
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
        AddPlatform(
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

void AddTreeListListboxRows(CBenchRunner& runner)
{
    const std::vector<int> sizes = TreeSizes(runner.Tiny());
    AddInsertAndDeleteRows(runner, sizes);
    AddFolderRows(runner, sizes);
    AddSortRows(runner, sizes);
    AddRangeRows(runner, sizes);
    AddDeleteSelectedRows(runner, sizes);
}
} // namespace

QN_BENCH_GROUP(74, "treelist-listbox", AddTreeListListboxRows);
