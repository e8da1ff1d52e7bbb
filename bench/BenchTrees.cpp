/*
 * Builds a reproducible three-level tree and works two controls on it: the library's tree list
 * through its item calls and the system tree view through window messages. MakeTreeShape yields
 * parent indices and names, which CPlatformTree::Fill replays into the view. Most of the other
 * functions prepare or verify a measurement by walking the rows in display order to count, select
 * or collect them. Those walks see only what is shown, so folders must be expanded before their
 * leaves are reached; Folders and SortAll follow the hierarchy instead and do not depend on
 * expansion.
 */
#include <windows.h>

#include "BenchTrees.h"

#include <algorithm>
#include <random>

namespace qnbench
{
// The counts are worked out from n, so the total is only near it: n = 10000 gives 10 folders and
// 10000 / 100 - 1 = 99 leaves per subfolder, in all 10 * (1 + 10 * 100) = 10010 items. The lower
// bounds of 1 keep small sizes from dividing by zero or losing their leaves.
std::shared_ptr<STreeShape> MakeTreeShape(int n)
{
    auto shape = std::make_shared<STreeShape>();
    shape->size = n;
    const int folders = std::max(1, n / 1000);
    const int leaves = std::max(1, n / (folders * 10) - 1);
    // The fixed seed gives the same names at each run, so that sorting and text costs can be
    // compared between runs.
    std::mt19937 random(20240611u);
    auto name = [&] {
        std::string text(8 + random() % 17, 'a');
        for (char& c : text)
            c = static_cast<char>('a' + random() % 26);
        return text;
    };
    for (int f = 0; f < folders; ++f)
    {
        // The index is taken before the push, so it is the folder's own; its children store it,
        // which keeps parents ahead of their children in the arrays.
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

std::vector<int> TreeSizes(bool tiny)
{
    return tiny ? std::vector<int>{100, 1000, 10000} : std::vector<int>{10000, 100000, 1000000};
}

int ShownRows(CQNTreeListBaseV1_19* control)
{
    int rows = 0;
    for (QNTreeElement* at = control->GetNextVisibleItem(QNTE_ROOT); at; at = control->GetNextVisibleItem(at))
        ++rows;
    return rows;
}

// The walk goes on from the item it has just deselected, so it relies on GetNextSelectedItem
// accepting a start that is no longer selected.
void ClearSelection(CQNTreeListBaseV1_19* control)
{
    for (QNTreeElement* at = control->GetFirstSelectedItem(); at; at = control->GetNextSelectedItem(at))
        control->ModifyItemState(at, 0, QNTE_STATE_SELECTED, 0);
}

void SelectEverySecondLeaf(CQNTreeListBaseV1_19* control)
{
    bool pick = true;
    for (QNTreeElement* at = control->GetNextVisibleItem(QNTE_ROOT); at; at = control->GetNextVisibleItem(at))
    {
        if (control->GetChildItem(at))
            continue;
        if (pick)
            control->ModifyItemState(at, QNTE_STATE_SELECTED, 0, 0);
        // The toggle flips on leaves only, as folders were skipped above: of leaves 0 to 4 it
        // selects 0, 2 and 4, whatever folders lie between them.
        pick = !pick;
    }
}

// Walks all shown rows to find the last, so the cost grows with the tree. Both ends are null for
// an empty tree and equal for a single row.
std::pair<QNTreeElement*, QNTreeElement*> FirstAndLastRows(CQNTreeListBaseV1_19* control)
{
    std::pair<QNTreeElement*, QNTreeElement*> ends{control->GetNextVisibleItem(QNTE_ROOT), nullptr};
    for (QNTreeElement* at = ends.first; at; at = control->GetNextVisibleItem(at))
        ends.second = at;
    return ends;
}

// Returns an empty string on success. The test against n / 2 catches a tree that was left
// collapsed or empty, where the three counts could agree: with n = 10000 at least 5000 rows must
// be shown.
std::string RangeCheck(const char* library, int selected, int viewSelected, int shown, int n)
{
    if (selected != shown || viewSelected != shown || shown < n / 2)
        return std::string("the ") + library + " selected " + std::to_string(selected) + " rows and the tree view " +
               std::to_string(viewSelected) + " of " + std::to_string(shown);
    return "";
}

void AddPlatformVariant(CBenchRow& row, int n, std::function<void()> run, std::function<void()> prepare)
{
    if (n > kPlatformMaxItems)
    {
        row.Note(kPlatformLeftOut);
        return;
    }
    row.Alternative("SysTreeView32", std::move(run)).Prepare(std::move(prepare));
}

bool FocusInShownHost(HWND host, HWND focus)
{
    if (!IsWindowVisible(host))
        ShowWindow(host, SW_SHOW);
    SetForegroundWindow(host);
    SetFocus(focus);
    // Asks for the focus that resulted instead of trusting the calls, since Windows may refuse the
    // foreground or a handler may move the focus.
    return GetFocus() == focus;
}

void ClickAt(HWND window, POINT point, UINT keys)
{
    // Handlers that ask GetKeyState see the same modifiers as the message's key bits.
    BYTE state[256] = {};
    // The whole key table is read first because SetKeyboardState replaces all 256 entries; only
    // Shift and Control are changed, and their old values are put back after the click.
    GetKeyboardState(state);
    const BYTE before[2] = {state[VK_SHIFT], state[VK_CONTROL]};
    state[VK_SHIFT] = (keys & MK_SHIFT) != 0 ? 0x80 : 0;
    state[VK_CONTROL] = (keys & MK_CONTROL) != 0 ? 0x80 : 0;
    SetKeyboardState(state);
    const LPARAM where = MAKELPARAM(point.x, point.y);
    // SendMessage returns only when the handler is done, so the altered key state holds throughout
    // both messages. The button bit is set for the press and absent from the release, as in real
    // mouse input.
    SendMessageA(window, WM_LBUTTONDOWN, keys | MK_LBUTTON, where);
    SendMessageA(window, WM_LBUTTONUP, keys, where);
    state[VK_SHIFT] = before[0];
    state[VK_CONTROL] = before[1];
    SetKeyboardState(state);
}

void CPlatformTree::Fill(const STreeShape& shape)
{
    DeleteAll();
    std::vector<HTREEITEM> made(shape.names.size());
    TVINSERTSTRUCTA insert = {};
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    for (size_t i = 0; i < made.size(); ++i)
    {
        const int parent = shape.parent[i];
        // Parents precede their children in the shape, so the parent's handle is already in made.
        // Together with TVI_LAST this keeps siblings in the order of the shape.
        insert.hParent = parent < 0 ? TVI_ROOT : made[size_t(parent)];
        insert.item.pszText = const_cast<char*>(shape.names[i].c_str());
        made[i] =
            reinterpret_cast<HTREEITEM>(SendMessageA(m_view, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    }
}

void CPlatformTree::DeleteAll()
{
    SendMessageA(m_view, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
}

HTREEITEM CPlatformTree::Next(HTREEITEM item, WPARAM code) const
{
    return reinterpret_cast<HTREEITEM>(SendMessageA(m_view, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
}

// Uses its own stack of parents rather than recursion. Only items with children are pushed, so no
// sort message is spent on a leaf.
void CPlatformTree::SortAll()
{
    std::vector<HTREEITEM> parents{TVI_ROOT};
    while (!parents.empty())
    {
        const HTREEITEM parent = parents.back();
        parents.pop_back();
        SendMessageA(m_view, TVM_SORTCHILDREN, FALSE, reinterpret_cast<LPARAM>(parent));
        // TVI_ROOT is a pseudo-handle, not an item: the top level is reached with TVGN_ROOT and no
        // item, the deeper ones with TVGN_CHILD.
        for (HTREEITEM child = Next(parent == TVI_ROOT ? nullptr : parent, parent == TVI_ROOT ? TVGN_ROOT : TVGN_CHILD);
             child; child = Next(child, TVGN_NEXT))
        {
            if (Next(child, TVGN_CHILD))
                parents.push_back(child);
        }
    }
}

void CPlatformTree::ExpandFolders(UINT code)
{
    for (HTREEITEM folder : Folders())
        SendMessageA(m_view, TVM_EXPAND, code, reinterpret_cast<LPARAM>(folder));
}

// Covers exactly two levels, each folder directly before its subfolders, and lists them whether or
// not they are expanded.
std::vector<HTREEITEM> CPlatformTree::Folders() const
{
    std::vector<HTREEITEM> folders;
    for (HTREEITEM folder = Next(nullptr, TVGN_ROOT); folder; folder = Next(folder, TVGN_NEXT))
    {
        folders.push_back(folder);
        for (HTREEITEM sub = Next(folder, TVGN_CHILD); sub; sub = Next(sub, TVGN_NEXT))
            folders.push_back(sub);
    }
    return folders;
}

std::vector<HTREEITEM> CPlatformTree::ShownItems() const
{
    std::vector<HTREEITEM> items;
    for (HTREEITEM at = Next(nullptr, TVGN_ROOT); at; at = Next(at, TVGN_NEXTVISIBLE))
        items.push_back(at);
    return items;
}

// Gives handles rather than selecting, so that the collection can be done ahead of the deletion
// that uses it.
std::vector<HTREEITEM> CPlatformTree::EverySecondLeaf() const
{
    std::vector<HTREEITEM> leaves;
    bool pick = true;
    for (HTREEITEM at = Next(nullptr, TVGN_ROOT); at; at = Next(at, TVGN_NEXTVISIBLE))
    {
        if (Next(at, TVGN_CHILD))
            continue;
        if (pick)
            leaves.push_back(at);
        pick = !pick;
    }
    return leaves;
}

void CPlatformTree::SetSelected(const std::vector<HTREEITEM>& items, bool selected)
{
    TVITEMA set = {};
    set.mask = TVIF_STATE;
    // The mask confines the change to the selection bit, so an item's expanded state survives.
    set.stateMask = TVIS_SELECTED;
    set.state = selected ? TVIS_SELECTED : 0;
    for (HTREEITEM item : items)
    {
        set.hItem = item;
        SendMessageA(m_view, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&set));
    }
}

void CPlatformTree::Delete(const std::vector<HTREEITEM>& items)
{
    for (HTREEITEM item : items)
        SendMessageA(m_view, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item));
}

int CPlatformTree::Count() const
{
    return static_cast<int>(SendMessageA(m_view, TVM_GETCOUNT, 0, 0));
}

int CPlatformTree::ShownRows() const
{
    int rows = 0;
    for (HTREEITEM at = Next(nullptr, TVGN_ROOT); at; at = Next(at, TVGN_NEXTVISIBLE))
        ++rows;
    return rows;
}

int CPlatformTree::SelectedRows(const std::vector<HTREEITEM>& items) const
{
    int selected = 0;
    // The reply is masked again because it may carry other state bits. The handles must still
    // belong to live items.
    for (HTREEITEM item : items)
        selected += (SendMessageA(m_view, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_SELECTED) &
                     TVIS_SELECTED) != 0;
    return selected;
}

std::string CPlatformTree::Text(HTREEITEM item) const
{
    // Room for 63 characters and the terminator, well over the 24 letters of the longest generated
    // name; longer text would be cut.
    char buffer[64] = {};
    TVITEMA get = {};
    get.mask = TVIF_TEXT;
    get.hItem = item;
    get.pszText = buffer;
    get.cchTextMax = sizeof(buffer);
    SendMessageA(m_view, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&get));
    return buffer;
}

std::string CPlatformTree::SampleNames() const
{
    const HTREEITEM sub = Next(Next(nullptr, TVGN_ROOT), TVGN_CHILD);
    const HTREEITEM first = sub ? Next(sub, TVGN_CHILD) : nullptr;
    HTREEITEM last = first;
    for (HTREEITEM at = first; at; at = Next(at, TVGN_NEXT))
        last = at;
    // Without a leaf in that place the result is empty; with a single leaf its name appears on
    // both sides.
    return first ? Text(first) + " .. " + Text(last) : "";
}
} // namespace qnbench
