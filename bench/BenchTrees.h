// What the tree-list rows share: the tree every row builds (folders of 10 subfolders of leaves with
// random names) and the platform's own tree view (SysTreeView32) driven through its messages, so the
// engine's rows and the list box's rows measure the same alternative on the same tree.
#pragma once
#include <windows.h>

#include <commctrl.h>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchRow.h"
#include "QNTreeListBase.h"

namespace qnbench
{
// Three levels: folders of 10 subfolders of leaves, about n items, in insertion order (each item
// after the items of its parent that came before it). Lower-case names of 8 to 24 letters.
struct STreeShape
{
    std::vector<int> parent; // index of the parent item, -1 for the top level
    std::vector<std::string> names;
    int size = 0; // the size asked for: the series size of the rows built on the shape
};

std::shared_ptr<STreeShape> MakeTreeShape(int n);
// 10,000, 100,000 and 1,000,000 items; 100 to 10,000 in the tiny run.
std::vector<int> TreeSizes(bool tiny);

// The host window shown and made the foreground window with the given child focused, as a user's
// window is: a press on a window that cannot take the focus is no press of a list. Answers whether
// the focus came.
bool FocusInShownHost(HWND host, HWND focus);
// A left click with the keys held (MK_SHIFT, MK_CONTROL), through the window's messages and the
// thread's key state.
void ClickAt(HWND window, POINT point, UINT keys);

// The tree list's control (the engine, or the one under a view or list box).
int ShownRows(CQNTreeListBaseV1_19* control);
void ClearSelection(CQNTreeListBaseV1_19* control);
// Every second leaf in display order, from the first on, selected (each deletion is then one row).
void SelectEverySecondLeaf(CQNTreeListBaseV1_19* control);
// The first and last rows in display order.
std::pair<QNTreeElement*, QNTreeElement*> FirstAndLastRows(CQNTreeListBaseV1_19* control);
// A range row's check: every shown row selected on both sides.
std::string RangeCheck(const char* library, int selected, int viewSelected, int shown, int n);

// The tree view's variant of a row, up to kPlatformMaxItems items: Wine's tree view frees its items
// in quadratic time (each one is looked up and cut out of one flat array), so a million-item tree
// view takes many minutes to empty or destroy, which every sample needs. Above that size the row
// gets a note instead.
constexpr int kPlatformMaxItems = 100000;
constexpr const char* kPlatformLeftOut =
    "SysTreeView32 is left out above 100,000 items (Wine's tree view frees items in quadratic time)";
void AddPlatformVariant(CBenchRow& row, int n, std::function<void()> run, std::function<void()> prepare);

// A SysTreeView32 window (not owned) worked through its messages.
class CPlatformTree
{
  public:
    explicit CPlatformTree(HWND view = nullptr) : m_view(view) {}
    HWND Window() const { return m_view; }

    // Operations
    void Fill(const STreeShape& shape);
    void DeleteAll();
    // Every level sorted. Wine's tree view sorts one level per message whatever the recursion flag
    // says, so the recursion walks the folders, as the flag would inside the control.
    void SortAll();
    // Every folder and subfolder, expanded or collapsed.
    void ExpandFolders(UINT code);
    std::vector<HTREEITEM> Folders() const;
    // The items shown, in display order.
    std::vector<HTREEITEM> ShownItems() const;
    // Every second leaf in display order, from the first on (each deletion is then one row).
    std::vector<HTREEITEM> EverySecondLeaf() const;
    void SetSelected(const std::vector<HTREEITEM>& items, bool selected);
    void Delete(const std::vector<HTREEITEM>& items);

    // Attributes
    int Count() const;
    int ShownRows() const;
    int SelectedRows(const std::vector<HTREEITEM>& items) const;
    HTREEITEM Next(HTREEITEM item, WPARAM code) const;
    std::string Text(HTREEITEM item) const;
    // The first and last names under the first subfolder of the first folder ("first .. last").
    std::string SampleNames() const;

  private:
    HWND m_view;
};

// The tree view's side of a range row: TVIS_SELECTED set on every shown item, cleared beforehand.
struct SPlatformSelectAll
{
    std::vector<HTREEITEM> items;
    void Prepare(CPlatformTree view)
    {
        if (items.empty())
            items = view.ShownItems();
        view.SetSelected(items, false);
    }
    void Run(CPlatformTree view) { view.SetSelected(items, true); }
};
} // namespace qnbench
