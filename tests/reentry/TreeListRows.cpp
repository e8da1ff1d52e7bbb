// Rows of the tree list as a host uses it, through the tree-list list box (its view and its engine):
// the host deletes the reported item, its parent or every item, or destroys the list box or its
// dialog, from inside the notifications a user's clicks, keys, the mouse, the header and the paint
// bring, and those of the host's own calls (key navigation it forwards, an item it checks or edits,
// an item it scrolls into view inside a closed folder, a folder it opens, a rectangle it asks for).
// In the views of variable row height the host's measure answers come whenever rows wait for their
// heights: the rows here make them wait before the input that measures them.
#include <windows.h>

#include <afxwin.h>

#include <cstdint>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "QNHeadCtrlBase.h"
#include "QNTreeListBase.h"
#include "QNTreeListDefs.h"
#include "QNTreeListDiagnostics.h"
#include "QN_QNTLCBaseListbox.h"
#include "QN_QNTLCBaseListboxListener.h"
#include "QN_QNTLCView.h"
#include "QN_LabelDlg.h"
#include "QN_QNTLCViewItem.h"
#include "QN_Fader.h"
#include "Source/QNTreeListManager.h"
#include "FamilyRows.h"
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
    // The host hears the expansion, then the list box does its own work (the sort of the opened folder).
    void OnExpand(CQN_QNTLCViewItem* item) override
    {
        const CQNLifeToken::Watch alive(*this);
        if (on)
        {
            const auto call = on; // the handler may delete the list box, and with it `on`
            call("expand", item);
        }
        // A careful host hands on only an item its handler left.
        if (alive.GoesOn() && !(item && DeletedItems().count(item) != 0))
            CQN_QNTLCBaseListbox::OnExpand(item);
    }
    // A host that answers the tree list's hit tests itself (the list box leaves them to it), and draws
    // the texts of owner-drawn rows the tree list draws itself.
    LRESULT OnQNTLC_Msg(WPARAM code, LPARAM argument) override
    {
        if (code == TLCN_DRAWBG && on)
        {
            const CQNLifeToken::Watch alive(*this);
            const auto call = on; // the handler may delete the list box, and with it `on`
            call("drawbg", nullptr);
            return alive.GoesOn() ? CQN_QNTLCBaseListbox::OnQNTLC_Msg(code, argument) : 0;
        }
        if (code == TLCN_DRAWITEM && argument && on)
        {
            QNTreeElement* element = reinterpret_cast<const tagDRAWITEMSTRUCT_QNTLC*>(argument)->element;
            const auto call = on; // the handler may delete the list box, and with it `on`
            call("drawitem", GetView() ? GetView()->GetItem(element) : nullptr);
            return 0;
        }
        if (code != TLCN_HITTEST || !argument || !on)
            return CQN_QNTLCBaseListbox::OnQNTLC_Msg(code, argument);
        QNTreeElement* element = *reinterpret_cast<QNTreeElement* const*>(argument);
        const auto call = on; // the handler may delete the list box, and with it `on`
        call("hittest", GetView() ? GetView()->GetItem(element) : nullptr);
        return 0;
    }
};

struct Listener : CQN_QNTLCBaseListboxListener
{
    std::function<void(const char*, CQN_QNTLCViewItem*)> on;
    int rowHeight = 0; // the measure answer when not 0; the list box's own otherwise
    bool qnqntlclbMeasureItem(const CQN_Sender*, MEASUREITEMSTRUCT* measure) override
    {
        const int height = rowHeight; // the handler may delete the listener's row
        on("measure", nullptr);
        if (height == 0)
            return false;
        measure->itemHeight = static_cast<UINT>(height);
        measure->itemWidth = 120;
        return true;
    }
    bool qnqntlclbDrawItem(const CQN_Sender*, CDC*, const CRect&, UINT, CQN_QNTLCViewItem* item) override
    {
        on("draw", item);
        return false;
    }
    bool qnqntlclbDrawColumn(const CQN_Sender*, CDC*, CRect*, UINT, int, CQN_QNTLCViewItem* item) override
    {
        on("drawcolumn", item);
        return false;
    }
    void qnqntlclbSelChange(const CQN_Sender*, UINT) override { on("selchange", nullptr); }
    void qnqntlclbItemSelected(const CQN_Sender*, CQN_QNTLCViewItem* item, UINT, int) override
    {
        on("selected", item);
    }
    void qnqntlclbItemSelectionChanged(const CQN_Sender*, CQN_QNTLCViewItem* item, UINT, int) override
    {
        on("selectionchanged", item);
    }
    void qnqntlclbLButtonDown(const CQN_Sender*, CPoint*, CQN_QNTLCViewItem* item) override { on("down", item); }
    void qnqntlclbLButtonUp(const CQN_Sender*, CPoint*, CQN_QNTLCViewItem* item) override { on("up", item); }
    void qnqntlclbLButtonDblClk(const CQN_Sender*, CQN_QNTLCViewItem* item, const CPoint*) override
    {
        on("dblclk", item);
    }
    bool qnqntlclbRButtonUp(const CQN_Sender*, POINT*) override
    {
        on("rup", nullptr);
        return false;
    }
    void qnqntlclbRButtonDown(const CQN_Sender*, const CPoint*, CQN_QNTLCViewItem* item) override
    {
        on("rdown", item);
    }
    void qnqntlclbKeyboard(const CQN_Sender*, tagKeyData*) override { on("key", nullptr); }
    void qnqntlclbEditLabelFinished(const CQN_Sender*, CQN_QNTLCViewItem* item, const char*) override
    {
        on("edited", item);
    }
    void qnqntlclbItemChecked(const CQN_Sender*, CQN_QNTLCViewItem* item, UINT, int) override { on("checked", item); }
    bool qnqntlclbMouseMove(const CQN_Sender*, POINT*) override
    {
        on("move", nullptr);
        return false;
    }
    void qnqntlclbRemoveEntry(const CQN_Sender*, TLCNINFO*) override { on("remove", nullptr); }
    void qnqntlclbEntryRemoved(const CQN_Sender*, TLCNINFO*) override { on("removed", nullptr); }
    bool qnqntlclbHeadClicked(const CQN_Sender*, NMHDR*, bool) override
    {
        on("headclicked", nullptr);
        return false;
    }
    void qnqntlclbStartSorting(const CQN_Sender*) override { on("startsorting", nullptr); }
    void qnqntlclbEndSorting(const CQN_Sender*) override { on("endsorting", nullptr); }
};

// Hears the column header: a column dragged to a new place or given a new width.
struct HeaderListener : IQNHeadCtrlListener
{
    std::function<void(const char*, CQN_QNTLCViewItem*)> on;
    void qnhcColumnInserted(CQN_Sender*, int) override { on("columninserted", nullptr); }
    void qnhcColumnDeleted(CQN_Sender*, int) override { on("columndeleted", nullptr); }
    void qnhcColumnChanged(CQN_Sender*, int, int) override { on("columnchanged", nullptr); }
};

// What the user does, or the host asks of the list box.
enum class Action
{
    ClickRow,     // a click on row "b"
    DoubleClick,  // a double click on folder "F"
    RightClick,   // a right click on row "b"
    CollapseAll,  // a click on the host's "collapse all" button, whose command collapses every folder
    DeleteKey,    // Delete with "F" selected; the host's key handler deletes the selection
    Paint,        // the list is shown again and paints
    EscapeKey,    // Escape in the list: the keys drain to the dialog
    RemoveKey,    // Delete with "G1" selected, left to the list box: it asks the host, then deletes
    MouseMove,    // the pointer moves over row "b"
    HeadClick,    // a click on the header's name column (the column view): the list box sorts
    PaintColumns, // the column view of variable row height is shown again: rows measured and drawn by column
    CheckFolder,  // the host checks folder "F" with its children
    EditLabel,    // the host opens row "b"'s label editor; the user types and presses Return
    NavigateDown, // Down with "a" selected; the host hands the key the dialog gets to EatKey
    NavigateEnd,  // End with "a" selected, handed to EatKey
    NavigatePage, // Page Down with "a" selected, handed to EatKey
    NavigateIn,   // Right with the closed folder "G1" selected, handed to EatKey: it opens and is chosen again
    NavigateOut,  // Left with "a" selected, handed to EatKey: the parent "G1" is chosen
    ShowInClosed, // the host scrolls "e" into view while its folder "H" is closed (a lazy tree fills it then)
    HitTestClick, // a click on row "b" of a tree list whose host answers every hit test
    RemoveRow,    // the host takes row "b" out of the list, keeping the item
    RemoveAll,    // the host takes every row out of the list, keeping the items
    ColumnDrag,   // the user drags the header's last column onto the one before it (the column view)
    ColumnResize, // the user drags the divider after the header's third column to the right
    SetColumns,   // the host sets the columns anew: the third narrower, a fifth added
    FewerColumns, // the host sets the columns anew without the fourth
    OpenFolder,   // the host opens the closed folder "G1": the list box sorts what it shows
    DragMeasure,  // a press on row "b" and a drag while every row waits for its height (variable rows)
    WheelMeasure, // the wheel over the list while every row waits for its height (variable rows)
    RectMeasure,  // the host asks row "b"'s rectangle while every row waits for its height
    FirstShownMeasure, // the host asks the first shown row while every row waits for its height
    OpenMeasure,  // a double click opens the closed folder "G1", whose expansion hook makes every row wait
                  // for its height: the opened rows are measured as they are scrolled into view
    CellsMeasure, // the column view of variable row height, drawn by the tree list itself, paints again;
                  // drawing the owner-drawn row "H" makes every row wait for its height before the cells
    EngineEdit,   // the host opens row "b"'s label editor through the tree list while every row waits
                  // for its height: the row is scrolled into view and measured first
    // The tree list shows faders instead of scroll bars (rows of variable height, taller than the list):
    FaderDrag,    // the user drags the vertical fader's thumb down while every row waits for its height
    FaderPage,    // the user clicks the vertical fader's track below the thumb while every row waits
    FaderWheel,   // the wheel over the vertical fader while every row waits for its height
    FaderRange,   // the host closes folder "G2" and the list paints: the faders take their new ranges
    FaderSkins,   // the host gives the list faders instead of scroll bars: their pictures are cut from the
                  // background the host draws
    FaderUncover, // such faders shown while the host's dialog shows only the top of the list; the dialog
                  // grows: the list paints, and each fader has the host draw the part of its background
                  // that comes to show from inside its own paint
    SetSel,       // the host selects row "b" by its index
};

bool MeasuresRows(Action action)
{
    return action == Action::DragMeasure || action == Action::WheelMeasure || action == Action::RectMeasure ||
           action == Action::FirstShownMeasure || action == Action::EngineEdit || action == Action::FaderDrag ||
           action == Action::FaderPage || action == Action::FaderWheel;
}

bool ShowsFaders(Action action)
{
    return action == Action::FaderDrag || action == Action::FaderPage || action == Action::FaderWheel ||
           action == Action::FaderRange || action == Action::FaderUncover;
}

// The tree list's faders instead of its scroll bars.
void ShowFaders(HostListbox& listbox)
{
    CQNTreeListBaseV1_19* engine = listbox.GetView()->GetTreeListCtrl();
    engine->SetStyleFlags((engine->GetStyleFlags() & ~(QNTV_DYNAMIC_WINCONTROLS | QNTV_DYNAMIC_FADER)) | QNTV_VFADER |
                          QNTV_HFADER);
}

// The tree list's vertical fader (the child window 1006 of the tree list).
CQN_Fader* VerticalFader(HostListbox& listbox)
{
    CWnd* engine = dynamic_cast<CWnd*>(listbox.GetView()->GetTreeListCtrl());
    const HWND window = engine ? ::GetDlgItem(engine->GetSafeHwnd(), 1006) : nullptr;
    return window ? dynamic_cast<CQN_Fader*>(CWnd::FromHandle(window)) : nullptr;
}

void PointerTo(HWND window, POINT at)
{
    ::ClientToScreen(window, &at);
    ::SetCursorPos(at.x, at.y);
}

// The rectangle of a header column.
RECT HeaderColumn(CHeadCtrlBase* header, int column)
{
    RECT rect{};
    if (header)
        header->GetItemRect(column, &rect);
    return rect;
}

bool ForwardsKeys(Action action)
{
    return action == Action::NavigateDown || action == Action::NavigateEnd || action == Action::NavigatePage ||
           action == Action::NavigateIn || action == Action::NavigateOut;
}

// The tree: F { G1 { a, b }, G2 { c, d } }, H { e }, every folder open.
struct TreeScene
{
    Scene scene;
    HostListbox* listbox = new HostListbox;
    std::map<std::string, Item*> items;

    explicit TreeScene(int mode)
    {
        scene.controls.push_back(listbox);
        listbox->CreateWinStyle(scene.dialog, kListboxId, CRect(10, 10, 310, 300), 0, 0, 0);
        listbox->SetViewMode(mode);
        if (mode == eQNTLCViewColumns || mode == eQNTLCViewColumnsVariable)
            listbox->SetHeaderControlStrings("0,1,7,8", "20,120,70,70", "\"\",\"Name\",\"Size\",\"Kind\"");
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
// one a Parent kill deletes). With `nth`, the host destroys at the nth of them instead.
void TreeRow(Probe& probe, Action action, const std::string& when, const char* target, TreeKill kill,
             const char* concerned, int nth = 1)
{
    const int mode = action == Action::HeadClick || action == Action::ColumnDrag || action == Action::ColumnResize ||
                             action == Action::SetColumns || action == Action::FewerColumns
                         ? eQNTLCViewColumns
                     : action == Action::PaintColumns || action == Action::CellsMeasure ? eQNTLCViewColumnsVariable
                     : MeasuresRows(action) || action == Action::OpenMeasure || ShowsFaders(action)
                         ? eQNTLCViewListVariable
                         : eQNTLCViewList;
    TreeScene t(mode);
    const bool killsControl = KillsTheControl(kill);
    // Every folder report of this tree names an item; one without names an element that left it.
    auto lostElement = [](const std::string& name, CQN_QNTLCViewItem* item) {
        return !item && (name == "collapse" || name == "expand");
    };
    bool finishing = false; // the row's own clean-up reports removals too: no destruction starts there
    // The engine's reference count keeps the tree list until the call that reached the host is done,
    // and it goes then: what it frees is held too, until the user's input is done.
    std::optional<HeldFrees> releasedLater;
    int seen = 0;           // of the notifications that match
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
        if (probe.destroyed || finishing || name != when)
            return;
        if (target && (!item || std::string(item->GetItemName()) != target))
            return;
        if (++seen < nth)
            return;
        CQN_QNTLCViewItem* about = item ? item : (concerned ? t.items.at(concerned) : nullptr);
        probe.Destroy([&] { t.Destroy(kill, about); });
        releasedLater.emplace();
    };
    Listener listener;
    listener.on = [&](const char* name, CQN_QNTLCViewItem* item) { handle(name, item); };
    t.listbox->registerListener(&listener, 0);
    t.listbox->on = [&](const char* name, CQN_QNTLCViewItem* item) { handle(name, item); };
    // The host changes what its rows show once, as the folder opens or the row draws: every row waits
    // for its height again.
    bool resized = false;
    if (action == Action::OpenMeasure || action == Action::CellsMeasure)
    {
        const char* resizes = action == Action::OpenMeasure ? "expand" : "drawitem";
        t.listbox->on = [&, resizes](const char* name, CQN_QNTLCViewItem* item) {
            if (!resized && probe.armed && !probe.destroyed && std::string(name) == resizes && t.listbox)
            {
                resized = true;
                t.listbox->GetView()->InvalidateItemSize(nullptr);
            }
            handle(name, item);
        };
    }
    HeaderListener headerListener;
    headerListener.on = [&](const char* name, CQN_QNTLCViewItem* item) {
        // The header belongs to the view, which outlives the list box's window (it only lets the
        // view go): the header still hears the user then, and tells its own listeners.
        if (!(kill == TreeKill::Window && probe.destroyed))
            handle(name, item);
    };
    if (CHeadCtrlBase* header = t.listbox->GetHeaderCtrl())
        header->registerListener(&headerListener, 0);
    if (MeasuresRows(action) || ShowsFaders(action))
    {
        // Rows higher than the list shows at once: there is something to scroll to.
        listener.rowHeight = 60;
        t.listbox->GetView()->InvalidateItemSize(nullptr);
        qntest::PumpLayer();
    }
    // The faders' property listeners are the host's: a new range is a change of the minimum, the
    // maximum and the default value. The faders belong to the view, as the header does: they still
    // tell their listeners after the list box's window went.
    // Any change a fader tells after the host took the list box away is late.
    PropertyListener faderListener;
    faderListener.on = [&](const char* name) {
        if (!(kill == TreeKill::Window && probe.destroyed))
            handle(std::string(name) == "property" ? "range" : std::string("the fader's ") + name, nullptr);
    };
    CQN_Fader* fader = nullptr;
    if (action == Action::FaderUncover)
        t.scene.dialog->SetWindowPos(nullptr, 0, 0, 420, 120, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (ShowsFaders(action))
    {
        ShowFaders(*t.listbox);
        qntest::PumpLayer();
        fader = VerticalFader(*t.listbox);
        if (fader)
            static_cast<CQN_ControlBase*>(fader)->registerListener(&faderListener, 0);
    }
    const HWND faderWindow = fader ? fader->GetSafeHwnd() : nullptr;
    const HWND engineWindow = faderWindow ? ::GetParent(faderWindow) : nullptr;
    RECT faderRect{};
    if (faderWindow)
        ::GetClientRect(faderWindow, &faderRect);

    CWnd* collapseAll = nullptr;
    if (action == Action::CollapseAll)
    {
        collapseAll = new CWnd;
        t.scene.controls.insert(t.scene.controls.begin(), collapseAll);
        collapseAll->Create("BUTTON", "collapse all", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(320, 10, 410, 34),
                            t.scene.dialog, kCollapseAllId);
    }
    HostListbox** listbox = &t.listbox;
    const bool forwardsKeys = ForwardsKeys(action);
    t.scene.dialog->hook = [&, listbox, forwardsKeys](UINT m, WPARAM w, LPARAM, LRESULT&) {
        // The keys the list box drains to the dialog: the host lets the list box navigate by them.
        if (forwardsKeys && m == WM_KEYDOWN && probe.armed)
        {
            if (*listbox)
                (*listbox)->EatKey(static_cast<UINT>(w), 1, 0, 0);
            return true;
        }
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
    // The selection and the folders as the user left them.
    const char* selected = action == Action::DeleteKey   ? "F"
                           : action == Action::RemoveKey ? "G1"
                           : action == Action::NavigateIn ? "G1"
                           : ForwardsKeys(action)         ? "a"
                                                          : nullptr;
    if (action == Action::NavigateIn)
        t.listbox->ExpandItem(t.items.at("G1"), 0, 0);
    if (action == Action::ShowInClosed)
        t.listbox->ExpandItem(t.items.at("H"), 0, 0);
    if (action == Action::OpenFolder || action == Action::OpenMeasure)
        t.listbox->ExpandItem(t.items.at("G1"), 0, 0);
    if (action == Action::CellsMeasure)
    {
        // The tree list draws the rows and cells itself; the host draws the text of row "H".
        CQNTreeListBaseV1_19* engine = t.listbox->GetView()->GetTreeListCtrl();
        engine->SetStyleFlags(engine->GetStyleFlags() & ~QNTV_OWNERDRAW_FG);
        engine->SetItemOwnerDrawn(t.items.at("H")->GetViewAnchor(), 1);
    }
    CImageList boxes; // the list box draws with it to the end
    if (action == Action::CheckFolder)
    {
        boxes.Create(10, 10, ILC_COLOR24, 3, 0);
        t.listbox->EnableSmartChecking(1);
        t.listbox->EnableCheckboxes(eQNTLCCheckBoxes, &boxes, mode, POINT{2, 2}, eQNTLCAnchorLeftCentre);
    }
    if (action == Action::HitTestClick)
    {
        CQNTreeListBaseV1_19* engine = t.listbox->GetView()->GetTreeListCtrl();
        engine->SetExtendedStyleFlags(engine->GetExtendedStyleFlags() | QNTVX_HITTEST_NOTIFY);
    }
    if (action == Action::RemoveKey)
    {
        // The tree list deletes the selection on Delete itself, once the host let it take keys.
        CQNTreeListBaseV1_19* engine = t.listbox->GetView()->GetTreeListCtrl();
        engine->SetStyleFlags(engine->GetStyleFlags() | QNTV_ENABLEKEYBOARD);
    }
    if (selected)
        t.listbox->SelectItem(t.items.at(selected), 1, 0);
    ::SetFocus(control);
    qntest::PumpLayer();
    CPoint pressed;
    if (action == Action::DragMeasure)
    {
        // The press comes before the rows wait: the drag that follows measures them.
        pressed = t.RowPoint("b");
        PointerTo(control, pressed);
        ::PostMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pressed.x, pressed.y));
        qntest::PumpLayer();
    }
    CPoint wheelAt;
    if (action == Action::WheelMeasure)
        wheelAt = t.RowPoint("b");
    const CPoint folderAt = action == Action::OpenMeasure ? t.RowPoint("G1") : CPoint();
    if (MeasuresRows(action))
    {
        t.listbox->GetView()->InvalidateItemSize(nullptr);
        // Nothing of the host's runs before the input: the paint the sizes ask for waits.
        ::ValidateRect(control, nullptr);
        if (engineWindow)
            ::ValidateRect(engineWindow, nullptr);
    }
    probe.armed = true;
    switch (action)
    {
    case Action::ClickRow:
    case Action::HitTestClick:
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
    case Action::PaintColumns:
        if (action == Action::PaintColumns)
            t.listbox->GetView()->InvalidateItemSize(nullptr);
        ::InvalidateRect(control, nullptr, FALSE);
        ::UpdateWindow(control);
        break;
    case Action::EscapeKey:
        Key(control, VK_ESCAPE);
        break;
    case Action::RemoveKey:
        Key(control, VK_DELETE);
        break;
    case Action::MouseMove: {
        const CPoint at = t.RowPoint("b");
        ::SetCursorPos(0, 0);
        for (int step = 0; step < 3; ++step)
        {
            POINT screen{at.x + step, at.y};
            ::ClientToScreen(control, &screen);
            ::SetCursorPos(screen.x, screen.y);
            if (::IsWindow(control))
                ::PostMessageA(control, WM_MOUSEMOVE, 0, MAKELPARAM(at.x + step, at.y));
            qntest::PumpLayer();
        }
        break;
    }
    case Action::HeadClick: {
        CHeadCtrlBase* header = t.listbox->GetHeaderCtrl();
        RECT column{};
        if (header && header->GetItemRect(1, &column))
            Click(header->m_hWnd, POINT{(column.left + column.right) / 2, (column.top + column.bottom) / 2});
        break;
    }
    case Action::CheckFolder:
        t.listbox->SetItemCheck(t.items.at("F"), 1, 1);
        break;
    case Action::EditLabel:
        if (CQN_LabelDlg* editor = t.listbox->EditLabel(t.items.at("b"), 0))
        {
            const HWND edit = ::GetDlgItem(editor->GetSafeHwnd(), CQN_LabelDlg::EditId);
            Char(edit, 'x');
            Key(edit, VK_RETURN);
        }
        break;
    case Action::NavigateDown:
        Key(control, VK_DOWN);
        break;
    case Action::NavigateEnd:
        Key(control, VK_END);
        break;
    case Action::NavigatePage:
        Key(control, VK_NEXT);
        break;
    case Action::NavigateIn:
        Key(control, VK_RIGHT);
        break;
    case Action::NavigateOut:
        Key(control, VK_LEFT);
        break;
    case Action::RemoveRow:
        t.listbox->RemoveItem(t.items.at("b"), 1);
        break;
    case Action::RemoveAll:
        t.listbox->RemoveAllItems();
        break;
    case Action::ShowInClosed:
        t.listbox->EnsureVisibleEx(t.items.at("e"), 0);
        break;
    case Action::ColumnDrag:
    case Action::ColumnResize: {
        CHeadCtrlBase* header = t.listbox->GetHeaderCtrl();
        const RECT third = HeaderColumn(header, 2);
        const RECT fourth = HeaderColumn(header, 3);
        const int middle = (third.top + third.bottom) / 2;
        if (!header)
            break;
        if (action == Action::ColumnDrag)
            Drag(header->m_hWnd, POINT{(fourth.left + fourth.right) / 2, middle},
                 POINT{(third.left + third.right) / 2, middle});
        else
            Drag(header->m_hWnd, POINT{third.right, middle}, POINT{third.right + 24, middle});
        break;
    }
    case Action::OpenFolder:
        t.listbox->ExpandItem(t.items.at("G1"), 1, 0);
        break;
    case Action::SetColumns:
        t.listbox->SetHeaderControlStrings("0,1,7,8,9", "20,120,50,70,40",
                                           "\"\",\"Name\",\"Size\",\"Kind\",\"Date\"");
        break;
    case Action::FewerColumns:
        t.listbox->SetHeaderControlStrings("0,1,7", "20,120,70", "\"\",\"Name\",\"Size\"");
        break;
    case Action::DragMeasure:
        for (int step = 1; step <= 3 && ::IsWindow(control); ++step)
        {
            const POINT at{pressed.x + 4 * step, pressed.y + 30 * step};
            PointerTo(control, at);
            ::PostMessageA(control, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
            qntest::PumpLayer();
        }
        if (::IsWindow(control))
            ::PostMessageA(control, WM_LBUTTONUP, 0, MAKELPARAM(pressed.x, pressed.y + 90));
        break;
    case Action::WheelMeasure:
        Wheel(control, wheelAt, -WHEEL_DELTA);
        break;
    case Action::RectMeasure: {
        RECT rect{};
        t.listbox->GetItemRect(t.items.at("b"), &rect);
        break;
    }
    case Action::FirstShownMeasure:
        t.listbox->GetFirstVisibleItem();
        break;
    case Action::SetSel:
        t.listbox->SetSel(t.listbox->GetIndexOfItem(t.items.at("b")), 1, 0);
        break;
    case Action::OpenMeasure:
        DoubleClick(control, folderAt);
        break;
    case Action::CellsMeasure:
        ::InvalidateRect(control, nullptr, FALSE);
        ::UpdateWindow(control);
        break;
    case Action::FaderDrag:
        Drag(faderWindow, POINT{faderRect.right / 2, 8}, POINT{faderRect.right / 2, faderRect.bottom / 2});
        break;
    case Action::FaderPage:
        Click(faderWindow, POINT{faderRect.right / 2, faderRect.bottom - 6});
        break;
    case Action::FaderWheel:
        Wheel(faderWindow, POINT{faderRect.right / 2, faderRect.bottom / 2}, -WHEEL_DELTA);
        break;
    case Action::FaderRange:
        t.listbox->ExpandItem(t.items.at("G2"), 0, 0);
        if (::IsWindow(engineWindow))
            ::UpdateWindow(engineWindow);
        break;
    case Action::FaderSkins:
        ShowFaders(*t.listbox);
        break;
    case Action::FaderUncover:
        t.scene.dialog->SetWindowPos(nullptr, 0, 0, 420, 320, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (t.scene.dialog)
            t.scene.dialog->UpdateWindow();
        break;
    case Action::EngineEdit:
        if (CQN_LabelDlg* editor =
                t.listbox->GetView()->GetTreeListCtrl()->EditLabel(t.items.at("b")->GetViewAnchor(), nullptr, nullptr))
        {
            const HWND edit = ::GetDlgItem(editor->GetSafeHwnd(), CQN_LabelDlg::EditId);
            Char(edit, 'x');
            Key(edit, VK_RETURN);
        }
        break;
    }
    releasedLater.reset();
    Settle();
    finishing = true;
    t.scene.Finish();
    // The items the host took out are its own to delete.
    for (const auto& [name, item] : t.items)
    {
        if (!t.Deleted(item))
            delete item;
    }
}

struct TreeCase
{
    const char* what; // the action and the notification, for the row's name
    Action action;
    const char* when;
    const char* target;
    const char* concerned; // for notifications without an item: the item they are about
    bool every = false;    // a row for every one of the notifications the action brings, each destroying there
};
} // namespace

namespace
{
// What the host asks of its view or list box that lets the control go or makes it again.
enum class Teardown
{
    ViewDestroy,     // the view releases its control (Destroy)
    ViewRecreate,    // the view makes its control again (CreateWinStyle)
    ListboxWindow,   // the host destroys the list box's own window: the items go, the view is let go
    ListboxRecreate, // the list box makes its view again (CreateWinStyle on a list box with its window)
};

struct TeardownCase
{
    const char* what;
    Teardown teardown;
    std::vector<Kill> kills;
};

// A window the host destroys while the view lets its old control go is that control's, which goes
// anyway: the creation the host asked for goes on.
const TeardownCase kTeardowns[] = {
    {"ViewDestroy", Teardown::ViewDestroy, {Kill::Window, Kill::Object, Kill::Dialog}},
    {"ViewCreateWinStyleAgain", Teardown::ViewRecreate, {Kill::Object, Kill::Dialog}},
    {"ListboxDestroyWindow", Teardown::ListboxWindow, {Kill::Window, Kill::Object, Kill::Dialog}},
    {"ListboxCreateWinStyleAgain", Teardown::ListboxRecreate, {Kill::Window, Kill::Object, Kill::Dialog}},
};

// A view of the host's own (its control's notifications go to the host's dialog) or a list box, with
// three rows; the host hears the notifications, the list box's listener calls and its dialog's parent
// notifications, and destroys at the nth of them while the teardown runs: the view or list box deleted,
// the dialog deleted with it, or only the window (the view's control's, the list box's own).
void TeardownRow(Probe& probe, Teardown teardown, Kill kill, int nth)
{
    Scene scene;
    const UINT notify = ::RegisterWindowMessageA("QnTreeListTeardownNotify");
    const bool onView = teardown == Teardown::ViewDestroy || teardown == Teardown::ViewRecreate;
    const CRect place(10, 10, 300, 200);
    CQN_QNTLCView* view = nullptr;
    CWnd* control = nullptr; // the list box
    CQN_QNTLCBaseListbox* listbox = nullptr;
    Listener listener;
    if (onView)
    {
        view = new CQN_QNTLCView;
        view->CreateWinStyle(scene.dialog, place, 0, 0, 0, nullptr, nullptr);
        view->RegisterNotifyMessage(int(notify), scene.dialog);
        for (const char* name : {"a", "b", "c"})
            view->AddItem(new Item(name));
    }
    else
    {
        listbox = new CQN_QNTLCBaseListbox;
        control = listbox;
        scene.controls.push_back(listbox);
        listbox->CreateWinStyle(scene.dialog, kListboxId, place, 0, 0, 0);
        for (const char* name : {"a", "b", "c"})
            listbox->AddItem(new Item(name));
    }
    qntest::PumpLayer();
    int heard = 0;
    auto hear = [&](const std::string& what) {
        if (!probe.Arrived(what) || ++heard != nth)
            return;
        probe.Destroy([&] {
            switch (kill)
            {
            case Kill::Window:
                if (view && view->GetSafeHwnd())
                    ::DestroyWindow(view->GetSafeHwnd());
                if (control)
                    scene.Destroy(Kill::Window, control);
                break;
            case Kill::Object:
                if (view)
                {
                    view->DeleteAllItems();
                    delete std::exchange(view, nullptr);
                }
                if (control)
                    scene.Destroy(Kill::Object, control);
                listbox = nullptr;
                break;
            case Kill::Dialog:
                scene.Destroy(Kill::Dialog, control);
                listbox = nullptr;
                if (view)
                {
                    view->DeleteAllItems();
                    delete std::exchange(view, nullptr);
                }
                break;
            }
        });
    };
    // The listener comes once it can answer: an empty handler would throw out of the list box's calls.
    listener.on = [&](const char* name, CQN_QNTLCViewItem*) { hear(name); };
    if (listbox)
        listbox->registerListener(&listener, 0);
    // The platform's notice of the list box's own window, which the host destroys itself, is no call of
    // the library's.
    const HWND own = listbox ? listbox->m_hWnd : nullptr;
    scene.dialog->hook = [&, notify, own](UINT m, WPARAM w, LPARAM l, LRESULT& result) {
        if (m != notify && m != WM_PARENTNOTIFY)
            return false;
        if (m == WM_PARENTNOTIFY && reinterpret_cast<HWND>(l) == own && own)
            return false;
        hear(m == notify ? "notification " + std::to_string(w) : "WM_PARENTNOTIFY " + std::to_string(LOWORD(w)));
        result = 0;
        return true; // the dialog may be gone
    };
    CWnd* const dialog = scene.dialog;
    probe.armed = true;
    TQNTLCViewError made = eQNTLCViewOK;
    switch (teardown)
    {
    case Teardown::ViewDestroy:
        view->Destroy();
        break;
    case Teardown::ViewRecreate:
        made = view->CreateWinStyle(dialog, place, 0, 0, 0, nullptr, nullptr);
        break;
    case Teardown::ListboxWindow:
        ::DestroyWindow(listbox->m_hWnd);
        break;
    case Teardown::ListboxRecreate:
        made = static_cast<TQNTLCViewError>(listbox->CreateWinStyle(dialog, kListboxId, place, 0, 0, 0));
        break;
    }
    qntest::PumpLayer();
    probe.armed = false;
    // A view's control window the host destroys goes anyway (above); a list box without its own
    // window hears nothing of its control, so the creation has failed whatever the host destroyed.
    const bool failed =
        teardown == Teardown::ListboxRecreate || (teardown == Teardown::ViewRecreate && kill != Kill::Window);
    if (failed && probe.destroyed)
    {
        EXPECT_NE(eQNTLCViewOK, made) << "a creation whose host took the view or list box away at call " << nth
                                      << " answered success";
    }
    // The host stops listening, and lets go of what is left.
    if (scene.dialog)
        scene.dialog->hook = nullptr;
    if (listbox)
        listbox->unregisterListener(&listener);
    if (view)
    {
        view->RegisterNotifyMessage(0, nullptr);
        view->DeleteAllItems();
        delete view;
    }
    scene.Finish();
}
} // namespace

void AddTreeListRows(std::vector<Row>& rows)
{
    // A view or list box that lets its control go, or makes it again, tells the host of the rows that
    // go and of the windows that go and come: the host may destroy at each of those calls.
    for (const TeardownCase& c : kTeardowns)
        for (Kill kill : c.kills)
            rows.push_back({std::string("TreeListTeardown_") + c.what + "_" + KillName(kill), [c, kill](Probe& p) {
                                AtEveryNotification(p, [&](Probe& one, int nth) { TeardownRow(one, c.teardown, kill, nth); });
                            }});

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
        {"ClickRow_qnqntlclbItemSelectionChanged", Action::ClickRow, "selectionchanged", "b", nullptr},
        {"RightClick_qnqntlclbRButtonUp", Action::RightClick, "rup", nullptr, "b"},
        // The keys drain to the dialog after the host heard them.
        {"EscapeKey_qnqntlclbKeyboard", Action::EscapeKey, "key", nullptr, nullptr},
        // Left to the list box, Delete asks the host before the list box deletes the selection.
        {"RemoveKey_qnqntlclbRemoveEntry", Action::RemoveKey, "remove", nullptr, "a"},
        {"RemoveKey_TLCN_ENTRYREMOVED", Action::RemoveKey, "removed", nullptr, "a"},
        {"MouseMove_qnqntlclbMouseMove", Action::MouseMove, "move", nullptr, "b"},
        {"HeadClick_qnqntlclbHeadClicked", Action::HeadClick, "headclicked", nullptr, "a"},
        {"HeadClick_qnqntlclbStartSorting", Action::HeadClick, "startsorting", nullptr, "a"},
        {"HeadClick_qnqntlclbEndSorting", Action::HeadClick, "endsorting", nullptr, "a"},
        {"PaintColumns_qnqntlclbMeasureItem", Action::PaintColumns, "measure", nullptr, "a"},
        {"PaintColumns_qnqntlclbDrawColumn", Action::PaintColumns, "drawcolumn", "a", nullptr},
        // The host checks a folder with its children: one report per item.
        {"CheckFolder_qnqntlclbItemChecked", Action::CheckFolder, "checked", "G1", nullptr},
        {"EditLabel_qnqntlclbEditLabelFinished", Action::EditLabel, "edited", "b", nullptr},
        // Keys the host hands to EatKey: the list box moves the selection, opens and chooses.
        {"NavigateDown_qnqntlclbSelChange", Action::NavigateDown, "selchange", nullptr, "b"},
        {"NavigateEnd_qnqntlclbSelChange", Action::NavigateEnd, "selchange", nullptr, "e"},
        {"NavigatePage_qnqntlclbSelChange", Action::NavigatePage, "selchange", nullptr, "e"},
        {"NavigateIn_TLCN_EXPAND", Action::NavigateIn, "expand", "G1", nullptr},
        {"NavigateIn_qnqntlclbItemSelected", Action::NavigateIn, "selected", "G1", nullptr},
        {"NavigateOut_qnqntlclbItemSelected", Action::NavigateOut, "selected", "G1", nullptr},
        // A lazy tree fills (here: empties) a folder when it opens.
        {"ShowInClosed_TLCN_EXPAND", Action::ShowInClosed, "expand", "H", nullptr},
        // The tree list asks about every row before the hit, from the top.
        {"HitTestClick_TLCN_HITTEST", Action::HitTestClick, "hittest", "a", nullptr},
        // Items taken out (kept by the host) are reported as removed entries too.
        {"RemoveRow_TLCN_ENTRYREMOVED", Action::RemoveRow, "removed", nullptr, "a"},
        {"RemoveAll_TLCN_ENTRYREMOVED", Action::RemoveAll, "removed", nullptr, nullptr},
        {"HitTestClick_TLCN_HITTEST_Folder", Action::HitTestClick, "hittest", "G1", nullptr},
        // The header tells its listeners of a column moved or widened by the user.
        {"ColumnDrag_qnhcColumnChanged", Action::ColumnDrag, "columnchanged", nullptr, nullptr},
        {"ColumnResize_qnhcColumnChanged", Action::ColumnResize, "columnchanged", nullptr, nullptr},
        // ... and of the columns the host sets.
        {"SetColumns_qnhcColumnChanged", Action::SetColumns, "columnchanged", nullptr, nullptr},
        {"SetColumns_qnhcColumnInserted", Action::SetColumns, "columninserted", nullptr, nullptr},
        {"FewerColumns_qnhcColumnDeleted", Action::FewerColumns, "columndeleted", nullptr, nullptr},
        // An opened folder is sorted by the list box's own expansion hook.
        {"OpenFolder_qnqntlclbStartSorting", Action::OpenFolder, "startsorting", nullptr, "a"},
        {"OpenFolder_qnqntlclbEndSorting", Action::OpenFolder, "endsorting", nullptr, "a"},
        // Rows of variable height are measured where they are first needed after they changed.
        {"DragMeasure_qnqntlclbMeasureItem", Action::DragMeasure, "measure", nullptr, "b"},
        {"WheelMeasure_qnqntlclbMeasureItem", Action::WheelMeasure, "measure", nullptr, "b"},
        {"RectMeasure_qnqntlclbMeasureItem", Action::RectMeasure, "measure", nullptr, "b"},
        {"FirstShownMeasure_qnqntlclbMeasureItem", Action::FirstShownMeasure, "measure", nullptr, "b"},
        {"OpenMeasure_qnqntlclbMeasureItem", Action::OpenMeasure, "measure", nullptr, "a"},
        {"CellsMeasure_qnqntlclbMeasureItem", Action::CellsMeasure, "measure", nullptr, "e"},
        {"EngineEdit_qnqntlclbMeasureItem", Action::EngineEdit, "measure", nullptr, "b"},
        // The tree list's handlers of its own faders measure the rows they scroll to; the faders tell
        // their listeners of the ranges a new layout gives them.
        {"FaderDrag_qnqntlclbMeasureItem", Action::FaderDrag, "measure", nullptr, "b"},
        {"FaderPage_qnqntlclbMeasureItem", Action::FaderPage, "measure", nullptr, "b"},
        {"FaderWheel_qnqntlclbMeasureItem", Action::FaderWheel, "measure", nullptr, "b"},
        {"FaderRange_RangeChanged", Action::FaderRange, "range", nullptr, "a"},
        {"FaderSkins_TLCN_DRAWBG", Action::FaderSkins, "drawbg", nullptr, "a"},
        // The list's own background and then each fader's part, drawn from the fader's paint.
        {"FaderUncover_TLCN_DRAWBG", Action::FaderUncover, "drawbg", nullptr, "a", true},
        // The host's own selection by index reports the selection before it answers.
        {"SetSel_qnqntlclbSelChange", Action::SetSel, "selchange", nullptr, "b"},
    };
    const TreeKill kills[] = {TreeKill::Children, TreeKill::Item,   TreeKill::Parent, TreeKill::Every,
                              TreeKill::Window,   TreeKill::Object, TreeKill::Dialog};
    for (const TreeCase& c : cases)
    {
        for (TreeKill kill : kills)
        {
            // Children and parents only where the reported item has them.
            const bool folder = c.target && (std::string(c.target) == "F" || std::string(c.target) == "G1" ||
                                             std::string(c.target) == "H");
            if (kill == TreeKill::Children && !folder)
                continue;
            if (kill == TreeKill::Item && !c.target)
                continue;
            if (kill == TreeKill::Parent && !c.target && !c.concerned)
                continue;
            if (kill == TreeKill::Parent && c.target && (std::string(c.target) == "F" || std::string(c.target) == "H"))
                continue;
            // The column drawing's host that takes the list box away has its rows in the drawing table.
            if (c.action == Action::PaintColumns && std::string(c.when) == "drawcolumn" && KillsTheControl(kill))
                continue;
            const TreeCase row = c;
            const std::string name = std::string("TreeList_") + c.what + "_" + TreeKillName(kill);
            if (!row.every)
                rows.push_back({name,
                                [row, kill](Probe& p) { TreeRow(p, row.action, row.when, row.target, kill, row.concerned); }});
            else
                rows.push_back({name,
                                [row, kill](Probe& p) {
                                    AtEveryNotification(p, [&](Probe& one, int nth) {
                                        TreeRow(one, row.action, row.when, row.target, kill, row.concerned, nth);
                                    });
                                }});
        }
    }
}

// The column view of variable row height paints again, and the host takes the list box away while
// row "a" draws a column.
void TreeListColumnDrawingRow(Probe& probe, Kill kill)
{
    const TreeKill treeKill = kill == Kill::Window   ? TreeKill::Window
                              : kill == Kill::Object ? TreeKill::Object
                                                     : TreeKill::Dialog;
    TreeRow(probe, Action::PaintColumns, "drawcolumn", "a", treeKill, nullptr);
}
} // namespace reentry

// The tree list's elements come from pools and never reach free: a row sees a read of a deleted
// element only because the pool hands it to the holding too. Deleted while held, the element reads
// as the pattern (its links are addresses that fault), is no element in use, goes back to its pool
// when the row ends, and a write into it fails the row.
TEST(TreeListHeldElements, ADeletedElementIsHeldWithThePatternUntilTheRowEnds)
{
    reentry::TreeScene t(eQNTLCViewList);
    QNTreeElement* element = t.items.at("b")->GetViewAnchor();
    const QNTreeListManager* manager = element->pManager;
    ASSERT_NE(manager, nullptr);
    const int inUse = manager->GetInUseCount();
    {
        const reentry::HeldFrees held;
        t.listbox->DeleteItem(t.items.at("b"));
    }
    EXPECT_FALSE(manager->IsElementInUse(element));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(element->pParent) >> 48, 0xDEADu) << "a link of the deleted element";
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(element->pNext) >> 48, 0xDEADu) << "a link of the deleted element";
    EXPECT_EQ(manager->GetInUseCount(), inUse) << "the held element is kept out of reuse";
    element->dwState = 0;
    EXPECT_NONFATAL_FAILURE(reentry::HeldFrees::Release(), "a tree element that the host's handler deleted was written");
    EXPECT_EQ(manager->GetInUseCount(), inUse - 1) << "the element went back to its pool";
    t.scene.Finish();
    for (const auto& [name, item] : t.items)
    {
        if (!t.Deleted(item))
            delete item;
    }
}

// The tree list's from-scratch layout pass (the layout tests' reference) asks the host for each row's
// height; a host that deletes a row there ends the pass with no rows, instead of a walk that steps
// on to the deleted row it had already queued.
TEST(TreeListHeldElements, AReferencePassWhoseMeasureDeletesARowEndsWithoutRows)
{
    reentry::TreeScene t(eQNTLCViewListVariable);
    CQNTreeListBaseV1_19* engine = t.listbox->GetView()->GetTreeListCtrl();
    CWnd* engineWindow = dynamic_cast<CWnd*>(engine);
    ASSERT_NE(engineWindow, nullptr);
    QNTreeElement* queued = t.items.at("H")->GetViewAnchor();
    bool deleted = false;
    reentry::Listener listener;
    listener.rowHeight = 20;
    listener.on = [&](const char* name, CQN_QNTLCViewItem*) {
        if (!deleted && std::string(name) == "measure")
        {
            deleted = true;
            t.listbox->DeleteItem(t.items.at("H"));
        }
    };
    t.listbox->registerListener(&listener, 0);
    t.listbox->GetView()->InvalidateItemSize(nullptr);
    std::vector<std::pair<QNTreeElement*, RECT>> rows;
    SIZE whole{1, 1};
    {
        const reentry::HeldFrees held;
        qnlibs::treelist::diagnostics::ReferenceLayout(engineWindow, rows, whole);
    }
    EXPECT_TRUE(deleted) << "the pass asked the host for no height";
    for (const auto& [element, rect] : rows)
        EXPECT_NE(element, queued) << "a row of the deleted item";
    // The rows after the deletion would be another tree's: the pass answers none.
    EXPECT_TRUE(rows.empty()) << rows.size() << " rows from a walk that went on over a changed tree";
    EXPECT_EQ(whole.cx, 0);
    EXPECT_EQ(whole.cy, 0);
    reentry::HeldFrees::Release(); // a deleted block written meanwhile fails the test
    t.listbox->unregisterListener(&listener);
    t.scene.Finish();
    for (const auto& [name, item] : t.items)
    {
        if (!t.Deleted(item))
            delete item;
    }
}
