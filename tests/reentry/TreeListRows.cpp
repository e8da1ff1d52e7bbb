// Rows of the tree list as a host uses it, through the tree-list list box (its view and its engine):
// the host deletes the reported item, its parent or every item, or destroys the list box or its
// dialog, from inside the notifications a user's clicks, keys and the paint bring.
#include <windows.h>

#include <afxwin.h>

#include <map>
#include <set>
#include <string>

#include "QNTreeListBase.h"
#include "QNTreeListDefs.h"
#include "QN_QNTLCBaseListbox.h"
#include "QN_QNTLCBaseListboxListener.h"
#include "QN_QNTLCView.h"
#include "QN_QNTLCViewItem.h"
#include "QnLayerPump.h"
#include "ReentryRows.h"

namespace reentry
{
namespace
{
constexpr UINT kListboxId = 801;
constexpr UINT kCollapseAllId = 802;

// Items that record their deletion: a deleted item must never be reported again.
std::set<const void*>& DeletedItems()
{
    static std::set<const void*> deleted;
    return deleted;
}

class Item : public CQN_QNTLCViewItem
{
  public:
    explicit Item(const char* name) : CQN_QNTLCViewItem(name, nullptr) { DeletedItems().erase(this); }
    ~Item() override { DeletedItems().insert(this); }
};

// What the host destroys in its handler.
enum class TreeKill
{
    Children, // the reported folder's children (a lazy tree)
    Item,     // the reported item
    Parent,   // the reported item's parent
    Every,    // every item
    Window,   // the list box's window
    Object,   // the list box
    Dialog,   // the dialog with the list box
};

const char* TreeKillName(TreeKill kill)
{
    switch (kill)
    {
    case TreeKill::Children:
        return "DeletesTheChildren";
    case TreeKill::Item:
        return "DeletesTheItem";
    case TreeKill::Parent:
        return "DeletesItsParent";
    case TreeKill::Every:
        return "DeletesEveryItem";
    case TreeKill::Window:
        return "DestroysTheWindow";
    case TreeKill::Object:
        return "DeletesTheListBox";
    default:
        return "DeletesTheDialog";
    }
}

bool KillsTheControl(TreeKill kill)
{
    return kill == TreeKill::Window || kill == TreeKill::Object || kill == TreeKill::Dialog;
}

// A list box whose folder hooks the host answers.
class HostListbox : public CQN_QNTLCBaseListbox
{
  public:
    std::function<void(const char*, CQN_QNTLCViewItem*)> on;

  protected:
    void OnCollapse(CQN_QNTLCViewItem* item) override
    {
        if (on)
            on("collapse", item);
    }
    void OnExpand(CQN_QNTLCViewItem* item) override
    {
        if (on)
            on("expand", item);
    }
};

struct Listener : CQN_QNTLCBaseListboxListener
{
    std::function<void(const char*, CQN_QNTLCViewItem*)> on;
    bool qnqntlclbDrawItem(const CQN_Sender*, CDC*, const CRect&, UINT, CQN_QNTLCViewItem* item) override
    {
        on("draw", item);
        return false;
    }
    void qnqntlclbSelChange(const CQN_Sender*, UINT) override { on("selchange", nullptr); }
    void qnqntlclbItemSelected(const CQN_Sender*, CQN_QNTLCViewItem* item, UINT, int) override
    {
        on("selected", item);
    }
    void qnqntlclbLButtonDown(const CQN_Sender*, CPoint*, CQN_QNTLCViewItem* item) override { on("down", item); }
    void qnqntlclbLButtonUp(const CQN_Sender*, CPoint*, CQN_QNTLCViewItem* item) override { on("up", item); }
    void qnqntlclbLButtonDblClk(const CQN_Sender*, CQN_QNTLCViewItem* item, const CPoint*) override
    {
        on("dblclk", item);
    }
    void qnqntlclbRButtonDown(const CQN_Sender*, const CPoint*, CQN_QNTLCViewItem* item) override
    {
        on("rdown", item);
    }
    void qnqntlclbKeyboard(const CQN_Sender*, tagKeyData*) override { on("key", nullptr); }
    void qnqntlclbEntryRemoved(const CQN_Sender*, TLCNINFO*) override { on("removed", nullptr); }
};

// What the user does.
enum class Action
{
    ClickRow,     // a click on row "b"
    DoubleClick,  // a double click on folder "F"
    RightClick,   // a right click on row "b"
    CollapseAll,  // a click on the host's "collapse all" button, whose command collapses every folder
    DeleteKey,    // Delete with "F" selected; the host's key handler deletes the selection
    Paint,        // the list is shown again and paints
};

// The tree: F { G1 { a, b }, G2 { c, d } }, H { e }, every folder open.
struct TreeScene
{
    Scene scene;
    HostListbox* listbox = new HostListbox;
    std::map<std::string, Item*> items;

    TreeScene()
    {
        scene.controls.push_back(listbox);
        listbox->CreateWinStyle(scene.dialog, kListboxId, CRect(10, 10, 310, 300), 0, 0, 0);
        listbox->SetViewMode(eQNTLCViewList);
        const char* tree[][2] = {{"F", nullptr}, {"G1", "F"}, {"a", "G1"}, {"b", "G1"}, {"G2", "F"},
                                 {"c", "G2"},    {"d", "G2"}, {"H", nullptr}, {"e", "H"}};
        for (const auto& [name, parent] : tree)
        {
            auto* item = new Item(name);
            listbox->InsertItem(item, parent ? items.at(parent) : nullptr, static_cast<CQN_QNTLCViewItem*>(nullptr));
            items[name] = item;
        }
        for (const char* folder : {"F", "G1", "G2", "H"})
            listbox->ExpandItem(items.at(folder), 1, 0);
        qntest::PumpLayer();
    }

    bool Deleted(const CQN_QNTLCViewItem* item) const { return DeletedItems().count(item) != 0; }

    // The parent item of an item, through the view.
    CQN_QNTLCViewItem* ParentOf(CQN_QNTLCViewItem* item)
    {
        QNTreeElement* element = item ? item->GetViewAnchor() : nullptr;
        return element && element->pParent ? listbox->GetView()->GetItem(element->pParent) : nullptr;
    }

    void Destroy(TreeKill kill, CQN_QNTLCViewItem* reported)
    {
        CWnd* control = listbox;
        switch (kill)
        {
        case TreeKill::Children:
            if (reported)
                listbox->DeleteChildItems(reported);
            break;
        case TreeKill::Item:
            if (reported)
                listbox->DeleteItem(reported);
            break;
        case TreeKill::Parent:
            if (CQN_QNTLCViewItem* parent = ParentOf(reported))
                listbox->DeleteItem(parent);
            break;
        case TreeKill::Every:
            listbox->DeleteAllItems();
            break;
        case TreeKill::Window:
            scene.Destroy(Kill::Window, control);
            break;
        case TreeKill::Object:
            scene.Destroy(Kill::Object, control);
            listbox = nullptr;
            break;
        case TreeKill::Dialog:
            scene.Destroy(Kill::Dialog, control);
            listbox = nullptr;
            break;
        }
    }

    CPoint RowPoint(const char* name)
    {
        RECT rect{};
        listbox->GetView()->GetItemRect(items.at(name), &rect);
        return CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }
};

// The host answers the notification `when` (a listener call, a folder hook, or "LBN_SELCHANGE" to
// the dialog): it destroys as `kill` says, the first time the notification names an item (or names
// none, for the notifications that carry none) that matches `target`.
// For the notifications that name no item, `concerned` is the item they are about (its parent is the
// one a Parent kill deletes).
void TreeRow(Probe& probe, Action action, const std::string& when, const char* target, TreeKill kill,
             const char* concerned)
{
    TreeScene t;
    const bool killsControl = KillsTheControl(kill);
    // Every folder report of this tree names an item; one without names an element that left it.
    auto lostElement = [](const std::string& name, CQN_QNTLCViewItem* item) {
        return !item && (name == "collapse" || name == "expand");
    };
    auto handle = [&](const std::string& name, CQN_QNTLCViewItem* item) {
        if (!probe.armed || probe.destroying)
            return;
        // After the host destroyed the control nothing of it may come; after it deleted items those
        // items may not come again.
        if (probe.destroyed && (killsControl || (item && t.Deleted(item)) || lostElement(name, item)))
        {
            probe.Arrived(name + (item ? " of a deleted item" : ""));
            return;
        }
        if (probe.destroyed || name != when)
            return;
        if (target && (!item || std::string(item->GetItemName()) != target))
            return;
        CQN_QNTLCViewItem* about = item ? item : (concerned ? t.items.at(concerned) : nullptr);
        probe.Destroy([&] { t.Destroy(kill, about); });
    };
    Listener listener;
    listener.on = [&](const char* name, CQN_QNTLCViewItem* item) { handle(name, item); };
    t.listbox->registerListener(&listener, 0);
    t.listbox->on = [&](const char* name, CQN_QNTLCViewItem* item) { handle(name, item); };

    CWnd* collapseAll = nullptr;
    if (action == Action::CollapseAll)
    {
        collapseAll = new CWnd;
        t.scene.controls.insert(t.scene.controls.begin(), collapseAll);
        collapseAll->Create("BUTTON", "collapse all", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(320, 10, 410, 34),
                            t.scene.dialog, kCollapseAllId);
    }
    HostListbox** listbox = &t.listbox;
    t.scene.dialog->hook = [&, listbox](UINT m, WPARAM w, LPARAM, LRESULT&) {
        if (m != WM_COMMAND)
            return false;
        if (LOWORD(w) == kCollapseAllId && HIWORD(w) == BN_CLICKED)
        {
            if (*listbox)
                (*listbox)->OpenOrCloseAllFolders(0, nullptr);
            return true;
        }
        if (LOWORD(w) == kListboxId && HIWORD(w) == LBN_SELCHANGE)
        {
            // Taken here: the handler may have deleted the dialog.
            handle("LBN_SELCHANGE", nullptr);
            return true;
        }
        return false;
    };
    if (action == Action::DeleteKey)
    {
        // The host's key handler deletes the selection on Delete; the row's handler is elsewhere.
        listener.on = [&](const char* name, CQN_QNTLCViewItem* item) {
            if (std::string(name) == "key" && probe.armed && !probe.destroyed && t.listbox)
                t.listbox->DeleteSelectedItems();
            else
                handle(name, item);
        };
    }

    const HWND control = t.listbox->GetSafeHwnd();
    if (action == Action::DeleteKey)
    {
        t.listbox->SelectItem(t.items.at("F"), 1, 0);
        ::SetFocus(control);
    }
    qntest::PumpLayer();
    probe.armed = true;
    switch (action)
    {
    case Action::ClickRow:
        Click(control, t.RowPoint("b"));
        break;
    case Action::DoubleClick:
        DoubleClick(control, t.RowPoint("F"));
        break;
    case Action::RightClick:
        Click(control, t.RowPoint("b"), true);
        break;
    case Action::CollapseAll:
        Click(collapseAll->m_hWnd, POINT{10, 10});
        break;
    case Action::DeleteKey:
        Key(control, VK_DELETE);
        break;
    case Action::Paint:
        ::InvalidateRect(control, nullptr, FALSE);
        ::UpdateWindow(control);
        break;
    }
    t.scene.Finish();
}

struct TreeCase
{
    const char* what; // the action and the notification, for the row's name
    Action action;
    const char* when;
    const char* target;
    const char* concerned; // for notifications without an item: the item they are about
};
} // namespace

void AddTreeListRows(std::vector<Row>& rows)
{
    const TreeCase cases[] = {
        // The engine's expansion reports, parent first, while the host collapses every folder.
        {"CollapseAll_TLCN_COLLAPSE", Action::CollapseAll, "collapse", "F", nullptr},
        {"CollapseAll_TLCN_COLLAPSE_Subfolder", Action::CollapseAll, "collapse", "G1", nullptr},
        // The view deletes the selected branch leaf first and reports every deletion.
        {"DeleteKey_TLCN_ENTRYREMOVED", Action::DeleteKey, "removed", nullptr, "a"},
        // The paint asks the list box (and its listeners) to draw each row.
        {"Paint_TLCN_DRAWFG", Action::Paint, "draw", "a", nullptr},
        {"ClickRow_qnqntlclbLButtonDown", Action::ClickRow, "down", "b", nullptr},
        {"ClickRow_qnqntlclbItemSelected", Action::ClickRow, "selected", "b", nullptr},
        {"ClickRow_qnqntlclbSelChange", Action::ClickRow, "selchange", nullptr, nullptr},
        {"ClickRow_LBN_SELCHANGE", Action::ClickRow, "LBN_SELCHANGE", nullptr, nullptr},
        {"ClickRow_qnqntlclbLButtonUp", Action::ClickRow, "up", "b", nullptr},
        {"RightClick_qnqntlclbRButtonDown", Action::RightClick, "rdown", "b", nullptr},
        {"DoubleClick_TLCN_COLLAPSE", Action::DoubleClick, "collapse", "F", nullptr},
        {"DoubleClick_qnqntlclbLButtonDblClk", Action::DoubleClick, "dblclk", "F", nullptr},
    };
    const TreeKill kills[] = {TreeKill::Children, TreeKill::Item,   TreeKill::Parent, TreeKill::Every,
                              TreeKill::Window,   TreeKill::Object, TreeKill::Dialog};
    for (const TreeCase& c : cases)
    {
        for (TreeKill kill : kills)
        {
            // Children and parents only where the reported item has them.
            const bool folder = c.target && (std::string(c.target) == "F" || std::string(c.target) == "G1");
            if (kill == TreeKill::Children && !folder)
                continue;
            if (kill == TreeKill::Item && !c.target)
                continue;
            if (kill == TreeKill::Parent && !c.target && !c.concerned)
                continue;
            if (kill == TreeKill::Parent && c.target && std::string(c.target) == "F")
                continue;
            const TreeCase row = c;
            rows.push_back({std::string("TreeList_") + c.what + "_" + TreeKillName(kill),
                            [row, kill](Probe& p) { TreeRow(p, row.action, row.when, row.target, kill, row.concerned); }});
        }
    }
}
} // namespace reentry
