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
#include <string>
#include <vector>

#include "QNHeadCtrlBase.h"
#include "QNTreeListBase.h"
#include "QNTreeListDefs.h"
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

// --- TreeEngine ------------------------------------------------------------------------------------

struct Engine
{
    CWnd* window = nullptr; // released with DestroyTreeListCtrl
    CQNTreeListBaseV1_19* control = nullptr;
    std::map<std::string, QNTreeElement*> elements;
};

void MakeEngine(Subject& s, int set)
{
    auto engine = std::make_shared<Engine>();
    engine->window = CreateTreeListCtrl(s.scene.dialog, RECT{20, 20, 280, 130}, nullptr, nullptr, kSubjectId,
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
    c->RegisterNotifyMessage(int(NotifyMessage()), s.scene.dialog);
    c->SetStyleFlags(style);
    c->SetExtendedStyleFlags(exStyle);
    if (set == 2)
    {
        c->SetViewMode(QNTLC_VIEW_COLUMNS);
        for (int column = 0; column < 3; ++column)
            c->InsertColumn(column, column + 1);
    }
    for (const auto& [name, parent] : kTree)
        engine->elements[name] = c->InsertTextItem(name, parent ? engine->elements.at(parent) : nullptr, QNTE_LAST);
    for (const char* folder : {"F", "G1", "G2", "H"})
        c->Expand(engine->elements.at(folder), TVE_EXPAND);
    s.control = engine->window;
    s.reports = ReportsElements();
    // The host measures its rows, and draws nothing of its own.
    s.handles = [](UINT m, WPARAM w, LPARAM l, LRESULT& result) {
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

const std::vector<Kill> kTreeKills = {Kill::Window, Kill::Object, Kill::Dialog, Kill::Item};
} // namespace

void AddTreeScenarios(std::vector<Scenario>& scenarios)
{
    scenarios.push_back({"TreeEngine", {"Messages", "Listeners", "Columns"}, kTreeKills, reentry::FaultsCounted::All,
                         &MakeEngine,
                         // Deleting answered success for a control the host released in the removal report.
                         {{1, {"qnqntlcEntryRemoved", Kill::Object, "host: DeleteItem"}},
                          {1, {"qnqntlcEntryRemoved", Kill::Dialog, "host: DeleteAllItems"}}}});
}
} // namespace sweep
