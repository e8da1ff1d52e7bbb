// The sweep's scenarios of the tree-list engine, its list box and its view.
//
// Every scenario holds the same small tree (two folders with children, a third with one, and rows
// below them enough to scroll) and lets its host delete the item a call reported (Kill::Item) as well
// as the control, its window or the dialog. The engine is made by the factory and released with
// DestroyTreeListCtrl; the view is a plain object whose host forwards the engine's notifications to
// it, as a list box would; the list box is the host's own class, which overrides the folder, state
// and paint hooks a host overrides.
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "QNHeadCtrlBase.h"
#include "QNTreeListBase.h"
#include "QNSBInitProperties.h"
#include "QNTreeListDefs.h"
#include "QN_QNTLCBaseListbox.h"
#include "QN_QNTLCView.h"
#include "QN_QNTLCViewItem.h"
#include "QN_ScrollBar.h"
#include "QnLayerPump.h"
#include "SweepScenario.h"

namespace sweep
{
namespace
{
// The tree every scenario holds: name and parent (null: the top level).
constexpr const char* kTree[][2] = {{"F", nullptr}, {"G1", "F"}, {"a", "G1"},   {"b", "G1"},   {"G2", "F"},
                                    {"c", "G2"},    {"d", "G2"}, {"H", nullptr}, {"e", "H"},    {"i1", nullptr},
                                    {"i2", nullptr}, {"i3", nullptr}, {"i4", nullptr}, {"i5", nullptr}};

// Where every scenario's control stands in the host's dialog.
constexpr RECT kTreeRect{20, 20, 280, 130};

// The message the engine and the view notify the host's dialog with.
UINT NotifyMessage()
{
    static const UINT message = ::RegisterWindowMessageA("QnSweepTreeListNotify");
    return message;
}

// The element a notification names, for the host's Kill::Item: the first of an element record, the
// element of a drawing or measuring record, or the element itself.
QNTreeElement* ElementOf(WPARAM code, LPARAM argument)
{
    if (!argument)
        return nullptr;
    switch (code)
    {
    case TLCN_QUERYDROP:
    case TLCN_DODROP:
    case TLCN_LBUTTONDOWN:
    case TLCN_RBUTTONDOWN:
    case TLCN_LBUTTONUP:
    case TLCN_RBUTTONUP:
    case TLCN_LBUTTONDBLCLK:
    case TLCN_RBUTTONDBLCLK:
    case TLCN_COLLAPSE:
    case TLCN_EXPAND:
    case TLCN_ENTRYREMOVED:
    case TLCN_REMOVE:
    case TLCN_ORDERCHANGED: {
        const auto* info = reinterpret_cast<const TLCNINFO*>(argument);
        return info->items && info->count > 0 ? info->items[0] : nullptr;
    }
    case TLCN_EDITLABEL:
    case TLCN_EDITLABELCANCEL:
        return reinterpret_cast<QNTreeElement*>(reinterpret_cast<const TLCNINFO*>(argument)->param);
    case TLCN_CANEXPAND:
    case TLCN_STATECHANGED:
    case TLCN_ITEMFORTOOLTIP:
        return reinterpret_cast<QNTreeElement*>(argument);
    case TLCN_DRAWFG:
    case TLCN_DRAWITEM:
        return reinterpret_cast<const tagDRAWSTRUCT*>(argument)->element;
    case TLCN_MEASUREITEM:
        return reinterpret_cast<QNTreeElement*>(reinterpret_cast<const MEASUREITEMSTRUCT*>(argument)->itemData);
    default:
        return nullptr;
    }
}

// Reports the element of the engine's notifications to the host.
std::function<void(UINT, WPARAM, LPARAM)> ReportsElements()
{
    return [](UINT m, WPARAM w, LPARAM l) {
        if (m != NotifyMessage())
            return;
        QNTreeElement* element = ElementOf(w, l);
        Host::Get().Report({element ? Host::Item::Kind::Element : Host::Item::Kind::None, element});
    };
}

// The centres of the rows the window shows now, in the dialog's client area.
void RowParts(Subject& s, CQNTreeListBaseV1_19* engine, int rows)
{
    QNTreeElement* element = engine->GetFirstVisibleItem();
    for (int i = 0; element && i < rows; ++i, element = engine->GetNextVisibleItem(element))
    {
        RECT rect{};
        if (!engine->GetItemRect(element, &rect, 0))
            continue;
        POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        POINT start{rect.left + 4, centre.y};
        ::MapWindowPoints(engine->GetSafeHwnd(), s.scene.dialog->m_hWnd, &centre, 1);
        ::MapWindowPoints(engine->GetSafeHwnd(), s.scene.dialog->m_hWnd, &start, 1);
        s.parts.push_back(centre);
        s.parts.push_back(start); // over the folder button and the check box
    }
}

// Kill::Item: tells the host of an element and its subtree before it deletes them.
void ElementsGo(CQNTreeListBaseV1_19& engine, QNTreeElement* element)
{
    Host::Get().ItemGone(element);
    for (QNTreeElement* child = engine.GetChildItem(element); child; child = engine.GetNextSiblingItem(child))
        ElementsGo(engine, child);
}

// The same for a row and its subtree, with their elements; the rows the view deletes with them join
// the host's list of deleted rows.
void RowsGo(CQN_QNTLCView& view, CQN_QNTLCViewItem* item, std::set<CQN_QNTLCViewItem*>& deleted)
{
    Host::Get().ItemGone(item);
    if (QNTreeElement* element = item->GetViewAnchor())
    {
        Host::Get().ItemGone(element);
        deleted.insert(item);
    }
    for (CQN_QNTLCViewItem* child = view.GetFirstItem(item); child; child = view.GetNextSiblingItem(child))
        RowsGo(view, child, deleted);
}

// The rows bound to the view's elements now, in pre-order.
std::vector<CQN_QNTLCViewItem*> BoundRows(CQN_QNTLCView* view)
{
    std::vector<CQN_QNTLCViewItem*> rows;
    for (CQN_QNTLCViewItem* row = view ? view->GetFirstItem(nullptr) : nullptr; row; row = view->GetNextItem(row))
        rows.push_back(row);
    return rows;
}

// The host deletes the rows that came back to it unbound (every element went: RemoveAllItems, the
// control released or made again), but none the view deleted meanwhile nor one still bound.
void TakeBack(const std::vector<CQN_QNTLCViewItem*>& rows, const std::set<CQN_QNTLCViewItem*>& deleted)
{
    for (CQN_QNTLCViewItem* row : rows)
        if (deleted.count(row) == 0 && !row->GetViewAnchor())
            delete row;
}

// --- TreeEngine ------------------------------------------------------------------------------------

// The column texts of the engine's DynamicDrawn set: the host's callback, told of the element whose
// value it is (every element's value is the element itself there).
void CALLBACK ColumnText(DWORD_PTR value, char* buffer, int size, const char*, int*)
{
    Host& host = Host::Get();
    host.Report({Host::Item::Kind::Element, reinterpret_cast<QNTreeElement*>(value)});
    if (host.Call("ColumnText") && size > 1)
    {
        buffer[0] = 'x';
        buffer[1] = '\0';
    }
}

struct Engine
{
    CWnd* window = nullptr; // released with DestroyTreeListCtrl
    CQNTreeListBaseV1_19* control = nullptr;
    std::map<std::string, QNTreeElement*> elements;
};

void MakeEngine(Subject& s, int set)
{
    auto engine = std::make_shared<Engine>();
    engine->window = CreateTreeListCtrl(s.scene.dialog, kTreeRect, nullptr, nullptr, kSubjectId,
                                        QNTLC_IDB_GLYPHS, QNTLC_IDC_PASTE, QNTLC_IDC_NODROP);
    engine->control = dynamic_cast<CQNTreeListBaseV1_19*>(engine->window);
    CQNTreeListBaseV1_19* c = engine->control;
    DWORD style = QNTV_DEFAULT_STYLE | QNTV_TVS_HASBUTTONS | QNTV_TVS_HASLINES | QNTV_TVS_LINESATROOT |
                  QNTV_ENABLEKEYBOARD | QNTV_KEYBOARDNOTIFICATION;
    DWORD exStyle = 0;
    if (set == 0)
        // Messages to the host's dialog only; the background cached between paints.
        style |= QNTV_USE_CACHED_BG_LAYER;
    if (set == 1)
    {
        // Listeners only; several selected with the mouse, check boxes, faders for bars.
        style |= QNTV_MULTIPLE_SELECTION | QNTV_MULTISELECT_MOUSE | QNTV_CHECKBOXES | QNTV_VFADER | QNTV_HFADER;
        exStyle |= QNTVX_USE_LISTENER_CALLBACKS | QNTVX_DISABLE_WINDOWS_MESSAGES;
    }
    if (set == 2)
    {
        // Both; columns under a header, rows of the host's measure, hit tests and paints told.
        style |= QNTV_HEADERCTRL | QNTV_VARIABLEITEMHEIGHT | QNTV_OWNERDRAW_FG;
        exStyle |= QNTVX_USE_LISTENER_CALLBACKS | QNTVX_HITTEST_NOTIFY | QNTVX_NOTIFY_POSTPAINT;
    }
    if (set == 3)
    {
        // Messages; the host says which folders open, draws the texts of some rows and gives the
        // texts of the tree's columns.
        style |= QNTV_DYNAMIC_EXPAND | QNTV_HEADERCTRL;
    }
    c->RegisterNotifyMessage(int(NotifyMessage()), s.scene.dialog);
    c->SetStyleFlags(style);
    c->SetExtendedStyleFlags(exStyle);
    if (set == 2)
    {
        c->SetViewMode(QNTLC_VIEW_COLUMNS);
        for (int column = 0; column < 3; ++column)
            c->InsertColumn(column, column + 1);
    }
    if (set == 3)
    {
        for (int column = 0; column < 3; ++column)
            c->InsertColumn(column, column + 1);
        c->SetColumnTextCallback(&ColumnText);
        // The header and the rows below it, in the dialog's coordinates, as a view places them: the
        // rows are drawn and hit.
        const RECT header{20, 20, 280, 40};
        const RECT rows{20, 40, 280, 130};
        c->SetLayoutRect(6, &header);
        c->SetLayoutRect(3 | 0x80000000u, &rows);
    }
    for (const auto& [name, parent] : kTree)
        engine->elements[name] = c->InsertTextItem(name, parent ? engine->elements.at(parent) : nullptr, QNTE_LAST);
    if (set == 3)
        for (const auto& [name, element] : engine->elements)
        {
            c->SetItemData(element, reinterpret_cast<DWORD_PTR>(element));
            // The folders' and every second leaf's texts are the host's to draw.
            if (c->ItemHasChildren(element) || name.back() % 2 == 0)
                c->SetItemOwnerDrawn(element, 1);
        }
    for (const char* folder : {"F", "G1", "G2", "H"})
        c->Expand(engine->elements.at(folder), TVE_EXPAND);
    s.control = engine->window;
    s.reports = ReportsElements();
    // The host measures its rows, opens every folder it is asked about, and draws nothing of its own.
    s.handles = [](UINT m, WPARAM w, LPARAM l, LRESULT& result) {
        if (m == NotifyMessage() && w == TLCN_CANEXPAND)
        {
            result = 1;
            return true;
        }
        if (m != NotifyMessage() || w != TLCN_MEASUREITEM || !l)
            return false;
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
        measure->itemHeight = 22;
        measure->itemWidth = 80;
        result = 0;
        return true;
    };
    s.scene.dialog->hook = s.handles;
    qntest::PumpLayer();
    RowParts(s, c, 3);
    s.kill = [&s, engine](Kill how) {
        switch (how)
        {
        case Kill::Item:
            if (Host::Get().Reported().kind == Host::Item::Kind::Element && engine->control)
            {
                auto* element = static_cast<QNTreeElement*>(Host::Get().Reported().item);
                ElementsGo(*engine->control, element);
                engine->control->DeleteItem(element);
            }
            break;
        case Kill::Window:
            engine->window->DestroyWindow();
            break;
        case Kill::Object: {
            CWnd* window = engine->window;
            engine->window = nullptr;
            engine->control = nullptr;
            s.control = nullptr;
            DestroyTreeListCtrl(window);
            break;
        }
        case Kill::Dialog: {
            // The host's dialog goes, and the host lets go of the controls it held.
            CWnd* window = engine->window;
            engine->window = nullptr;
            engine->control = nullptr;
            s.DestroyAsScene(Kill::Dialog);
            DestroyTreeListCtrl(window);
            break;
        }
        }
    };
    s.finish = [&s, engine] {
        qntest::PumpLayer();
        if (engine->window)
            DestroyTreeListCtrl(engine->window);
        engine->window = nullptr;
        engine->control = nullptr;
        s.control = nullptr;
        s.DestroyAsScene(Kill::Dialog);
        qntest::PumpLayer();
    };
    auto op = [engine](std::function<std::optional<bool>(CQNTreeListBaseV1_19&, Engine&)> run) {
        return [engine, run](Subject&) -> std::optional<bool> {
            if (!engine->control)
                return std::nullopt;
            return run(*engine->control, *engine);
        };
    };
    auto element = [](Engine& e, const char* name) { return e.elements.at(name); };
    s.ops = {
        {"InsertItem", op([](CQNTreeListBaseV1_19& tl, Engine& e) {
             return tl.InsertTextItem("new", e.elements.at("H"), QNTE_FIRST) != nullptr;
         })},
        {"SelectItem", op([element](CQNTreeListBaseV1_19& tl, Engine& e) { return tl.SelectItem(element(e, "c")); })},
        {"SetItemState", op([element](CQNTreeListBaseV1_19& tl, Engine& e) {
             static_cast<void>(tl.SetItemState(element(e, "a"), QNTE_STATE_CHECKED, 0)); // the state before
             return std::optional<bool>();
         })},
        {"Collapse", op([element](CQNTreeListBaseV1_19& tl, Engine& e) {
             return tl.Expand(element(e, "G2"), TVE_COLLAPSE);
         })},
        {"EnsureVisible", op([element](CQNTreeListBaseV1_19& tl, Engine& e) {
             return tl.EnsureVisible(element(e, "i5"));
         })},
        {"SetScrollOffset", op([](CQNTreeListBaseV1_19& tl, Engine&) {
             return tl.SetScrollOffset(POINT{0, 0}, 1) ? 1 : 0;
         })},
        {"SetItemText", op([element](CQNTreeListBaseV1_19& tl, Engine& e) {
             return tl.SetItemText(element(e, "b"), "renamed");
         })},
        {"SortChildren", op([element](CQNTreeListBaseV1_19& tl, Engine& e) {
             return tl.SortChildren(element(e, "F"), 0, 1);
         })},
        {"SetItemHeight", op([](CQNTreeListBaseV1_19& tl, Engine&) {
             static_cast<void>(tl.SetItemHeight(20)); // answers the height before
             return std::optional<bool>();
         })},
        {"DeleteItem", op([element](CQNTreeListBaseV1_19& tl, Engine& e) {
             return tl.DeleteItem(element(e, "G1"));
         })},
        {"SetViewMode", op([](CQNTreeListBaseV1_19& tl, Engine&) {
             static_cast<void>(tl.SetViewMode(QNTLC_VIEW_ICONS)); // answers the mode before
             return std::optional<bool>();
         })},
        {"DeleteAllItems", op([](CQNTreeListBaseV1_19& tl, Engine&) { return tl.DeleteAllItems(); })},
    };
}

// --- TreeListBox and TreeView ----------------------------------------------------------------------

// The host's rows.
using Items = std::map<std::string, CQN_QNTLCViewItem*>;

// Tells the host of a hook it overrides with the row it names; whether the host left everything so
// that the list box's own work may follow.
bool HostHeard(const char* what, CQN_QNTLCViewItem* item)
{
    Host& host = Host::Get();
    const bool before = host.Killed();
    host.Report({item ? Host::Item::Kind::Row : Host::Item::Kind::None, item});
    host.Call(what);
    return host.Killed() == before && !host.Destroying();
}

// A list box whose folder, state and paint hooks the host overrides.
class HostListbox : public CQN_QNTLCBaseListbox
{
  protected:
    void OnExpand(CQN_QNTLCViewItem* item) override
    {
        if (HostHeard("OnExpand", item))
            CQN_QNTLCBaseListbox::OnExpand(item);
    }
    void OnCollapse(CQN_QNTLCViewItem* item) override { static_cast<void>(HostHeard("OnCollapse", item)); }
    void OnItemStateChanged(CQN_QNTLCViewItem* item) override
    {
        static_cast<void>(HostHeard("OnItemStateChanged", item));
    }
    void OnPostPaint() override { static_cast<void>(HostHeard("OnPostPaint", nullptr)); }
};

CImageList& CheckBoxImages()
{
    static CImageList* images = [] {
        auto* list = new CImageList; // kept to the end: views draw with it
        list->Create(10, 10, ILC_COLOR24, 3, 0);
        return list;
    }();
    return *images;
}

// The parent buttons' picture: the collapsed button beside the expanded one.
CQN_DIB& ParentButtons()
{
    static CQN_DIB picture = reentry::Bands(20, 10, 10);
    return picture;
}
constexpr RECT kCollapsedButton{0, 0, 10, 10};
constexpr RECT kExpandedButton{10, 0, 20, 10};

// A template's look for the view: the faders instead of the bars, a font, parent buttons, big icons,
// row height and indent, each of which the control reports.
tagsQNTLCViewInitProperties ViewRecord()
{
    tagsQNTLCViewInitProperties r;
    r.options = QNTLCV_OPT_STYLE | QNTLCV_OPT_FONT | QNTLCV_OPT_PARENTBUTTONS | QNTLCV_OPT_BIGICONSIZE |
                QNTLCV_OPT_ITEMHEIGHT | QNTLCV_OPT_INDENT;
    r.styleRemove = QNTV_DYNAMIC_WINCONTROLS | QNTV_DYNAMIC_FADER;
    r.font = CQN_QNTLCView::m_lDefaultFont;
    r.font.lfHeight = -12;
    r.parentButtons = &ParentButtons();
    r.collapsedPlacement = kCollapsedButton;
    r.expandedPlacement = kExpandedButton;
    r.bigIconWidth = 48;
    r.bigIconHeight = 40;
    r.itemHeight = 19;
    r.childIndent = 18;
    return r;
}

// The rows of the tree, inserted through the list box or the view. The insertions and expansions are
// reported: a host that destroyed anything there stops filling (a row refused before is its own to
// delete; one refused where it destroyed it leaves, as the owner may have taken it).
template <class Owner> Items Fill(Owner& owner)
{
    Items items;
    for (const auto& [name, parent] : kTree)
    {
        if (Host::Get().Killed())
            return items;
        auto* item = new CQN_QNTLCViewItem(name, nullptr);
        if (owner.InsertItem(item, parent ? items.at(parent) : nullptr, static_cast<CQN_QNTLCViewItem*>(nullptr)) != 0)
            items[name] = item;
        else if (!Host::Get().Killed())
            delete item;
    }
    for (const char* folder : {"F", "G1", "G2", "H"})
        if (!Host::Get().Killed() && items.count(folder) != 0)
            owner.ExpandItem(items.at(folder), 1, 0);
    return items;
}

struct Listbox
{
    HostListbox* listbox = nullptr;
    Items items;
    // The rows the list box deleted for the host where it killed (TakeBack leaves them).
    std::set<CQN_QNTLCViewItem*> deleted;
    // The row still in the tree (the host may have deleted it, or never got it in).
    CQN_QNTLCViewItem* Row(const char* name)
    {
        const auto found = items.find(name);
        CQN_QNTLCViewItem* item = found != items.end() ? found->second : nullptr;
        return item && listbox && listbox->GetView() && listbox->GetView()->FindItemNamed(name, nullptr, 1) == item
                   ? item
                   : nullptr;
    }
    // The list box as its host sets it up for the option set, on a window it made already.
    void SetUp(Subject& s, int set);
};

void Listbox::SetUp(Subject& s, int set)
{
    // Ends where the host killed (the list box may be gone then).
    const auto goesOn = [this] { return listbox && listbox->GetView() && !Host::Get().Killed(); };
    const int mode = set == 1 ? eQNTLCViewColumns : set == 2 ? eQNTLCViewListVariable : eQNTLCViewList;
    listbox->SetViewMode(mode);
    if (goesOn() && mode == eQNTLCViewColumns)
        listbox->SetHeaderControlStrings("0,1,7,8", "20,120,70,70", "\"\",\"Name\",\"Size\",\"Kind\"");
    if (goesOn() && set == 1)
    {
        // The engine's listener calls instead of its messages; several selected, checks linked to
        // the selection and counted up the tree.
        listbox->LeverageWindowsMessagesFromQNTLC();
        if (goesOn())
            listbox->EnableMultiselection(TRUE);
        if (goesOn())
            listbox->EnableCheckboxes(eQNTLCCheckBoxes, &CheckBoxImages(), mode, POINT{2, 2}, eQNTLCAnchorLeftCentre);
        if (goesOn())
            listbox->LinkSelectionAndCheck(1);
        if (goesOn())
            listbox->EnableSmartChecking(1);
    }
    if (goesOn() && set == 2)
    {
        // Clicks toggle, the host's dialog is the message drain, faders for bars.
        listbox->SetSelectionType(eQNTLCListboxSelectToggle);
        listbox->SetMessageDrain(s.scene.dialog);
        CQNTreeListBaseV1_19* engine = listbox->GetView()->GetTreeListCtrl();
        engine->SetStyleFlags((engine->GetStyleFlags() & ~(QNTV_DYNAMIC_WINCONTROLS | QNTV_DYNAMIC_FADER)) |
                              QNTV_VFADER | QNTV_HFADER | QNTV_ENABLEKEYBOARD);
    }
    if (goesOn())
        items = Fill(*listbox);
}

void MakeListbox(Subject& s, int set)
{
    auto l = std::make_shared<Listbox>();
    l->listbox = new HostListbox;
    s.scene.controls.push_back(l->listbox);
    l->listbox->CreateWinStyle(s.scene.dialog, kSubjectId, CRect(kTreeRect), 0, 0, 0);
    l->SetUp(s, set);
    qntest::PumpLayer();
    // The pointer and the battery's window operations go to the tree-list window.
    s.control = l->listbox->GetView()->GetCWnd();
    RowParts(s, l->listbox->GetView()->GetTreeListCtrl(), 3);
    if (CHeadCtrlBase* header = l->listbox->GetHeaderCtrl())
    {
        RECT rect{};
        if (header->GetItemRect(1, &rect))
        {
            POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
            POINT divider{rect.right - 1, centre.y};
            HWND window = header->GetSafeHwnd();
            ::MapWindowPoints(window, s.scene.dialog->m_hWnd, &centre, 1);
            ::MapWindowPoints(window, s.scene.dialog->m_hWnd, &divider, 1);
            s.parts.push_back(centre);
            s.parts.push_back(divider);
        }
    }
    s.kill = [&s, l](Kill how) {
        CWnd* listbox = l->listbox;
        switch (how)
        {
        case Kill::Item: {
            const Host::Item& reported = Host::Get().Reported();
            CQN_QNTLCViewItem* item = reported.kind == Host::Item::Kind::Row
                                          ? static_cast<CQN_QNTLCViewItem*>(reported.item)
                                      : reported.kind == Host::Item::Kind::Element && l->listbox
                                          ? l->listbox->GetItem(static_cast<QNTreeElement*>(reported.item))
                                          : nullptr;
            if (item && l->listbox && l->listbox->GetView())
            {
                RowsGo(*l->listbox->GetView(), item, l->deleted);
                l->listbox->DeleteItem(item);
            }
            break;
        }
        case Kill::Window:
            // Both windows the list box has: its own, and the tree-list window it shows.
            if (l->listbox)
            {
                const HWND shown = l->listbox->GetSafeHwnd();
                s.scene.Destroy(reentry::Kill::Window, listbox);
                if (::IsWindow(shown))
                    ::DestroyWindow(shown);
            }
            break;
        case Kill::Object:
        case Kill::Dialog:
            // The list box deletes the rows bound in its view as it goes.
            if (l->listbox)
                for (CQN_QNTLCViewItem* row : BoundRows(l->listbox->GetView()))
                    l->deleted.insert(row);
            s.control = nullptr;
            l->listbox = nullptr;
            s.scene.Destroy(how == Kill::Object ? reentry::Kill::Object : reentry::Kill::Dialog, listbox);
            break;
        }
    };
    auto op = [l](std::function<std::optional<bool>(HostListbox&, Listbox&)> run) {
        return [l, run](Subject&) -> std::optional<bool> {
            if (!l->listbox)
                return std::nullopt;
            return run(*l->listbox, *l);
        };
    };
    const std::optional<bool> none;
    s.ops = {
        {"SelectItem", op([](HostListbox& b, Listbox& t) -> std::optional<bool> {
             return b.SelectItem(t.Row("c"), 1, 0) != 0;
         })},
        {"SetItemCheck", op([none](HostListbox& b, Listbox& t) {
             b.SetItemCheck(t.Row("G1"), 1, 1);
             return none;
         })},
        {"ExpandItem", op([none](HostListbox& b, Listbox& t) {
             b.ExpandItem(t.Row("G2"), 0, 0);
             return none;
         })},
        {"OpenOrCloseAllFolders", op([none](HostListbox& b, Listbox&) {
             b.OpenOrCloseAllFolders(1, nullptr);
             return none;
         })},
        {"EnsureVisible", op([](HostListbox& b, Listbox& t) -> std::optional<bool> {
             return b.EnsureVisible(t.Row("i5")) != 0;
         })},
        {"SortAllItems", op([none](HostListbox& b, Listbox&) {
             b.SortAllItems(1, 1);
             return none;
         })},
        {"EatKey", op([](HostListbox& b, Listbox&) -> std::optional<bool> { return b.EatKey(VK_DOWN, 1, 0, 0) != 0; })},
        {"EditLabel", op([](HostListbox& b, Listbox& t) -> std::optional<bool> {
             return b.EditLabel(t.Row("b"), 0) != nullptr;
         })},
        {"InsertItem", op([](HostListbox& b, Listbox& t) -> std::optional<bool> {
             auto* item = new CQN_QNTLCViewItem("new", nullptr);
             if (b.InsertItem(item, t.Row("H"), static_cast<CQN_QNTLCViewItem*>(nullptr)) != 0)
                 return true;
             delete item;
             return false;
         })},
        {"DeleteSelectedItems", op([none](HostListbox& b, Listbox&) {
             b.DeleteSelectedItems();
             return none;
         })},
        {"DeleteItem", op([none](HostListbox& b, Listbox& t) {
             if (CQN_QNTLCViewItem* item = t.Row("F"))
                 b.DeleteItem(item);
             return none;
         })},
        // The view's look from a template's record: the vertical bar moved, big icons, indent, row height.
        {"CreateDefaultQNTLCView", op([](HostListbox& b, Listbox&) -> std::optional<bool> {
             tagsQNTLCViewInitProperties r;
             r.options = QNTLCV_OPT_SCROLLBARS | QNTLCV_OPT_BIGICONSIZE | QNTLCV_OPT_INDENT | QNTLCV_OPT_ITEMHEIGHT;
             tagsQNSBInitProperties bar;
             if (CQN_ScrollBar* shown = b.GetView() ? b.GetView()->GetDynamicWinControl(1) : nullptr;
                 shown && shown->GetSafeHwnd())
             {
                 RECT rect{};
                 shown->GetWindowRect(&rect);
                 ::MapWindowPoints(nullptr, ::GetParent(shown->GetSafeHwnd()), reinterpret_cast<POINT*>(&rect), 2);
                 bar.options = QNSB_OPT_MOVEWINDOW;
                 bar.rect = RECT{rect.left, rect.top + 1, rect.right, rect.bottom - 1};
                 r.vertScrollBar = &bar;
             }
             r.bigIconWidth = 48;
             r.bigIconHeight = 40;
             r.childIndent = 18;
             r.itemHeight = 19;
             return b.CreateDefaultQNTLCView(&r) == eQNTLCViewOK;
         })},
        {"SetViewMode", op([none](HostListbox& b, Listbox&) {
             b.SetViewMode(eQNTLCViewBigIcons);
             return none;
         })},
        {"DeleteAllItems", op([none](HostListbox& b, Listbox&) {
             b.DeleteAllItems();
             return none;
         })},
        // Every row loses its element; the host takes its rows back and fills the tree again.
        {"RemoveAllItems", op([none](HostListbox& b, Listbox& t) {
             const std::vector<CQN_QNTLCViewItem*> rows = BoundRows(b.GetView());
             b.RemoveAllItems();
             TakeBack(rows, t.deleted);
             if (!Host::Get().Killed())
                 t.items = Fill(b);
             return none;
         })},
        // The list box made again while the label editor is open on a row: the view it made, its control
        // and the editor go (the rows come back to the host), and a new view comes, which the host sets
        // up and fills.
        {"CreateWinStyle", op([&s, set](HostListbox& b, Listbox& t) -> std::optional<bool> {
             static_cast<void>(b.EditLabel(t.Row("b"), 0));
             if (Host::Get().Killed())
                 return std::nullopt;
             const std::vector<CQN_QNTLCViewItem*> rows = BoundRows(b.GetView());
             s.control = nullptr;
             const int made = b.CreateWinStyle(s.scene.dialog, kSubjectId, CRect(kTreeRect), 0, 0, 0);
             TakeBack(rows, t.deleted);
             if (Host::Get().Killed())
                 return made == eQNTLCViewOK;
             s.control = b.GetView() ? b.GetView()->GetCWnd() : nullptr;
             if (b.GetView())
                 t.SetUp(s, set);
             return std::nullopt;
         })},
    };
}

// The view: a plain object of the host's, which forwards the engine's notifications to it.
struct View
{
    std::unique_ptr<CQN_QNTLCView> view = std::make_unique<CQN_QNTLCView>();
    Items items;
    // The rows the view deleted for the host where it killed (TakeBack leaves them).
    std::set<CQN_QNTLCViewItem*> deleted;
    // The control's window while the host deletes its view (which it no longer holds then).
    HWND going = nullptr;
    // The row still in the tree (the host may have deleted it, or never got it in).
    CQN_QNTLCViewItem* Row(const char* name)
    {
        const auto found = items.find(name);
        CQN_QNTLCViewItem* item = found != items.end() ? found->second : nullptr;
        return item && view && view->FindItemNamed(name, nullptr, 1) == item ? item : nullptr;
    }
    // The host lets go of its view and the rows in it.
    void Delete()
    {
        if (!view)
            return;
        std::unique_ptr<CQN_QNTLCView> doomed = std::move(view);
        for (CQN_QNTLCViewItem* row : BoundRows(doomed.get()))
            deleted.insert(row);
        doomed->DeleteAllItems();
        doomed->Destroy();
    }
    // The view makes its control on the host's dialog, which hears of it from then on.
    TQNTLCViewError Make(Subject& s)
    {
        const TQNTLCViewError made = view->CreateWinStyle(s.scene.dialog, kTreeRect, 0, 0, 0, nullptr, nullptr);
        if (!Host::Get().Killed())
            view->RegisterNotifyMessage(int(NotifyMessage()), s.scene.dialog);
        return made;
    }
    // The mode, columns and check boxes of the option set, and the rows; ends where the host killed.
    void SetUp(int set)
    {
        const auto goesOn = [this] { return view && !Host::Get().Killed(); };
        const int mode = set == 1 ? eQNTLCViewBigIcons : set == 2 ? eQNTLCViewColumnsVariable : eQNTLCViewList;
        view->SetViewMode(mode);
        if (goesOn() && mode == eQNTLCViewColumnsVariable)
            view->SetHeaderControlStrings("0,1,7,8", "20,120,70,70", "\"\",\"Name\",\"Size\",\"Kind\"");
        if (goesOn() && set == 1)
            view->EnableMultiselection(TRUE);
        if (goesOn() && set == 1)
            view->EnableCheckboxes(eQNTLCCheckBoxes, &CheckBoxImages(), mode, POINT{2, 2}, eQNTLCAnchorLeftCentre);
        if (goesOn())
            items = Fill(*view);
    }
};

void MakeView(Subject& s, int set)
{
    auto v = std::make_shared<View>();
    static_cast<void>(v->Make(s));
    s.handles = [v](UINT m, WPARAM w, LPARAM l, LRESULT& result) {
        if (m != NotifyMessage() || !v->view)
            return false;
        CQN_QNTLCView& forwarded = *v->view;
        switch (w)
        {
        case TLCN_RESIZE:
            forwarded.OnSize();
            result = 0;
            return true;
        case TLCN_DRAWBG:
            result = forwarded.OnDrawBG(reinterpret_cast<tagDRAWSTRUCT*>(l));
            return true;
        case TLCN_MEASUREITEM:
            result = forwarded.OnMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(l));
            return true;
        case TLCN_DRAWFG: {
            auto* draw = reinterpret_cast<tagDRAWSTRUCT*>(l);
            result = forwarded.OnDrawItem(CDC::FromHandle(draw->hDC), draw->rcSecond, draw->state,
                                          forwarded.GetItem(draw->element));
            return true;
        }
        default:
            return false;
        }
    };
    s.scene.dialog->hook = s.handles;
    s.reports = ReportsElements();
    v->SetUp(set);
    qntest::PumpLayer();
    CQN_QNTLCView& view = *v->view;
    s.control = view.GetCWnd();
    RowParts(s, view.GetTreeListCtrl(), 3);
    s.kill = [&s, v](Kill how) {
        switch (how)
        {
        case Kill::Item: {
            const Host::Item& reported = Host::Get().Reported();
            CQN_QNTLCViewItem* item = reported.kind == Host::Item::Kind::Row
                                          ? static_cast<CQN_QNTLCViewItem*>(reported.item)
                                      : reported.kind == Host::Item::Kind::Element && v->view
                                          ? v->view->GetItem(static_cast<QNTreeElement*>(reported.item))
                                          : nullptr;
            if (item && v->view)
            {
                RowsGo(*v->view, item, v->deleted);
                v->view->DeleteItem(item);
            }
            break;
        }
        case Kill::Window:
            if (v->view && v->view->GetCWnd())
                v->view->GetCWnd()->DestroyWindow();
            // While the host deletes its view it holds the control's window by its handle only.
            else if (::IsWindow(v->going))
                ::DestroyWindow(v->going);
            break;
        case Kill::Object:
            s.control = nullptr;
            v->Delete();
            // A view the host is deleting already takes its control along: only the window can go
            // sooner.
            if (::IsWindow(v->going))
                ::DestroyWindow(v->going);
            break;
        case Kill::Dialog:
            s.control = nullptr;
            v->Delete();
            s.DestroyAsScene(Kill::Dialog);
            break;
        }
    };
    s.finish = [&s, v] {
        qntest::PumpLayer();
        s.control = nullptr;
        v->Delete();
        s.DestroyAsScene(Kill::Dialog);
        qntest::PumpLayer();
    };
    auto op = [v](std::function<std::optional<bool>(CQN_QNTLCView&, View&)> run) {
        return [v, run](Subject&) -> std::optional<bool> {
            if (!v->view)
                return std::nullopt;
            return run(*v->view, *v);
        };
    };
    const std::optional<bool> none;
    // The view makes its control as the host made it first and gets its rows; a creation the host
    // took away answers whether it said success.
    auto remake = [&s, set](View& t) -> std::optional<bool> {
        const TQNTLCViewError made = t.Make(s);
        if (Host::Get().Killed())
            return made == eQNTLCViewOK;
        s.control = t.view->GetCWnd();
        t.SetUp(set);
        return std::nullopt;
    };
    s.ops = {
        {"SelectItem", op([](CQN_QNTLCView& w, View& t) -> std::optional<bool> {
             return w.SelectItem(t.Row("c"), 1, 0) != 0;
         })},
        {"SetItemCheck", op([none](CQN_QNTLCView& w, View& t) {
             w.SetItemCheck(t.Row("a"), 1);
             return none;
         })},
        {"ExpandItem", op([none](CQN_QNTLCView& w, View& t) {
             w.ExpandItem(t.Row("G2"), 0, 0);
             return none;
         })},
        {"EnsureVisible", op([](CQN_QNTLCView& w, View& t) -> std::optional<bool> {
             return w.EnsureVisible(t.Row("i5")) != 0;
         })},
        {"ScrollListV", op([none](CQN_QNTLCView& w, View&) {
             w.ScrollListV(1);
             return none;
         })},
        {"SelectNextItem", op([](CQN_QNTLCView& w, View&) -> std::optional<bool> {
             return w.SelectNextItem(0, 0, 0) != nullptr;
         })},
        {"EditLabel", op([](CQN_QNTLCView& w, View& t) -> std::optional<bool> {
             return w.EditLabel(t.Row("b"), 0) != nullptr;
         })},
        {"InsertItem", op([](CQN_QNTLCView& w, View& t) -> std::optional<bool> {
             auto* item = new CQN_QNTLCViewItem("new", nullptr);
             if (w.InsertItem(item, t.Row("H"), static_cast<CQN_QNTLCViewItem*>(nullptr)) != 0)
                 return true;
             delete item;
             return false;
         })},
        {"DeleteItem", op([none](CQN_QNTLCView& w, View& t) {
             if (CQN_QNTLCViewItem* item = t.Row("F"))
                 w.DeleteItem(item);
             return none;
         })},
        {"EnableParentbuttons", op([none](CQN_QNTLCView& w, View&) {
             w.EnableParentbuttons(1, &ParentButtons(), &kCollapsedButton, &kExpandedButton);
             return none;
         })},
        {"CreateDefaultQNTLCView", op([](CQN_QNTLCView& w, View&) -> std::optional<bool> {
             tagsQNTLCViewInitProperties record = ViewRecord();
             return w.CreateDefaultQNTLCView(&record) == eQNTLCViewOK;
         })},
        {"SetViewMode", op([none](CQN_QNTLCView& w, View&) {
             w.SetViewMode(eQNTLCViewSmallIcons);
             return none;
         })},
        {"DeleteAllItems", op([none](CQN_QNTLCView& w, View&) {
             w.DeleteAllItems();
             return none;
         })},
        // A row added to the empty small-icon cells, which grow to it.
        {"AddItem", op([](CQN_QNTLCView& w, View&) -> std::optional<bool> {
             auto* item = new CQN_QNTLCViewItem("an added row", nullptr);
             if (w.AddItem(item) != 0)
                 return true;
             // A host that let the view go where the cells grew deleted the view's rows, this one too.
             if (!Host::Get().Killed())
                 delete item;
             return false;
         })},
        // Every row loses its element; the host takes its rows back and fills the tree again.
        {"RemoveAllItems", op([](CQN_QNTLCView& w, View& t) -> std::optional<bool> {
             const std::vector<CQN_QNTLCViewItem*> rows = BoundRows(&w);
             w.RemoveAllItems();
             TakeBack(rows, t.deleted);
             if (!Host::Get().Killed())
                 t.items = Fill(w);
             return std::nullopt;
         })},
        // The view lets its control go while the label editor is open on a row; the rows come back
        // to the host.
        {"Destroy", op([&s](CQN_QNTLCView& w, View& t) -> std::optional<bool> {
             static_cast<void>(w.EditLabel(t.Row("b"), 0));
             if (Host::Get().Killed())
                 return std::nullopt;
             const std::vector<CQN_QNTLCViewItem*> rows = BoundRows(&w);
             s.control = nullptr;
             static_cast<void>(w.Destroy()); // answers 1 whatever happened
             TakeBack(rows, t.deleted);
             return std::nullopt;
         })},
        // The view makes its control again as the host made it first, and gets its rows.
        {"CreateWinStyle", op([remake](CQN_QNTLCView&, View& t) { return remake(t); })},
        // The host deletes its view while the label editor is open on a row (the rows come back to it)
        // and makes another one.
        {"delete view", op([&s, remake](CQN_QNTLCView& w, View& t) -> std::optional<bool> {
             static_cast<void>(w.EditLabel(t.Row("b"), 0));
             if (Host::Get().Killed())
                 return std::nullopt;
             const std::vector<CQN_QNTLCViewItem*> rows = BoundRows(&w);
             s.control = nullptr;
             t.going = w.GetSafeHwnd();
             t.view.reset();
             t.going = nullptr;
             TakeBack(rows, t.deleted);
             if (Host::Get().Killed())
                 return std::nullopt;
             t.view = std::make_unique<CQN_QNTLCView>();
             return remake(t);
         })},
    };
}

const std::vector<Kill> kTreeKills = {Kill::Window, Kill::Object, Kill::Dialog, Kill::Item};
} // namespace

void AddTreeScenarios(std::vector<Scenario>& scenarios)
{
    const std::string notified = "message QnSweepTreeListNotify wParam ";
    scenarios.push_back({"TreeEngine", {"Messages", "Listeners", "Columns", "DynamicDrawn"}, kTreeKills,
                         reentry::FaultsCounted::All,
                         &MakeEngine,
                         // Deleting answered success for a control the host released in the removal report.
                         {{1, {"qnqntlcEntryRemoved", Kill::Object, "host: DeleteItem"}},
                          {1, {"qnqntlcEntryRemoved", Kill::Dialog, "host: DeleteAllItems"}},
                          // Selecting and collapsing answered success for a control the host released in
                          // the selection's and the collapse's reports.
                          {0, {notified + "0xb", Kill::Object, "host: SelectItem"}},
                          {0, {notified + "0x8", Kill::Object, "host: Collapse"}},
                          // A row went on being drawn, its texts asked for and reported, after the host
                          // deleted its element where it was asked whether the folder opens, for a
                          // column's text or to draw a text itself.
                          {3, {notified + "0x17", Kill::Item, "click part 3"}},
                          {3, {"ColumnText", Kill::Item, "click part 3"}},
                          {3, {notified + "0x2b", Kill::Item, "click part 3"}}}});
    scenarios.push_back({"TreeListBox", {"Messages", "MultiLinked", "ToggleDrain"}, kTreeKills,
                         reentry::FaultsCounted::All, &MakeListbox,
                         // The engine went on telling its other listeners of an element the list box's
                         // host deleted in its own report of it: the press, the collapse, the drawing.
                         {{1, {"OnItemStateChanged", Kill::Item, "click part 3"}},
                          {1, {"qnqntlclbItemSelectionChanged", Kill::Item, "click part 3"}},
                          {1, {"OnCollapse", Kill::Item, "double click part 3"}},
                          {1, {"qnqntlclbDrawColumn", Kill::Item, "drag part 14"}},
                          // The press went on to report the selection change of a list box the host
                          // deleted while the checks followed the selection.
                          {1, {"qnqntlclbItemChecked", Kill::Object, "click part 3", 5}},
                          // The view went on placing the control's parts after the host deleted the
                          // dialog where a fader the new size moved told its listeners.
                          {2, {"OnPropertyChanged 7", Kill::Dialog, "size"}},
                          // The view went on with its record's big icons after the host deleted the
                          // list box where the control reported the new cell size.
                          {1, {"qnqntlcSizeChange", Kill::Object, "host: CreateDefaultQNTLCView"}}}});
    scenarios.push_back({"TreeView", {"List", "BigIcons", "ColumnsVariable"}, kTreeKills, reentry::FaultsCounted::All,
                         &MakeView,
                         // The engine told the host after it destroyed the window: the button's release
                         // after the drop report, the rows after the background, every removal of a
                         // branch the view deletes element by element.
                         {{0, {notified + "0x1", Kill::Window, "click"}},
                          {0, {notified + "0x12", Kill::Window, "right click"}},
                          {0, {notified + "0xf", Kill::Window, "host: DeleteItem"}},
                          // The view went on changing the mode after the host deleted it in the report.
                          {0, {notified + "0xc", Kill::Object, "host: SetViewMode"}},
                          // Growing the small-icon cells went on over the view the host deleted where the
                          // control told it of the new spacing, before the walk over the items and in it.
                          {0, {notified + "0xd", Kill::Object, "host: SetViewMode", 2}},
                          {0, {notified + "0xd", Kill::Object, "host: SetViewMode", 4}},
                          // A record's look and a row added to small icons went on over the view the
                          // host deleted where the control told it of the style, the cell spacing and
                          // the growth of the cells.
                          {0, {notified + "0x12", Kill::Object, "host: CreateDefaultQNTLCView"}},
                          {0, {notified + "0xd", Kill::Dialog, "host: CreateDefaultQNTLCView"}},
                          {0, {notified + "0xd", Kill::Object, "host: AddItem"}},
                          // The label editor went on with its closing report over a control the host had
                          // taken away: to the host's own listener after the host destroyed the window in
                          // the control's report of the edit (the branch deleted under the editor, the
                          // view letting its control go), and the edit's report itself after the parent
                          // heard the control's window go, where the host had let go of the view.
                          {0, {notified + "0x22", Kill::Window, "host: DeleteItem"}},
                          {0, {notified + "0x22", Kill::Window, "host: Destroy"}},
                          {0, {"WM_PARENTNOTIFY", Kill::Object, "host: Destroy"}},
                          {0, {"WM_PARENTNOTIFY", Kill::Dialog, "host: delete view"}},
                          // Kills while the host deletes its view with the editor open: the host holds
                          // only the control's window then.
                          {0, {notified + "0xf", Kill::Window, "host: delete view"}},
                          {1, {notified + "0x22", Kill::Object, "host: delete view"}}}});
}
} // namespace sweep
