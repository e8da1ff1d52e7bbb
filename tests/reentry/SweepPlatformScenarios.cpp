// The sweep's scenarios of the controls built on the platform's own (the report list with its header,
// the tab control, the status bar's panes) and of the combined fader with its group.
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <commctrl.h>
#include <string>

#include "QNBInitProperties.h"
#include "QN_CombiFader.h"
#include "QN_CombiFaderGroup.h"
#include "QN_Edit.h"
#include "QN_ListCtrl.h"
#include "QN_ScrollBar.h"
#include "QN_Static.h"
#include "QN_StatusBarCtrl.h"
#include "QN_TabCtrl.h"
#include "QN_UniButton.h"
#include "ScrollBarTestSupport.h"
#include "SweepScenario.h"

namespace sweep
{
// A namespace of their own: the build puts several scenario files into one unit.
namespace platform
{
// The windows' rectangle in the dialog's client area.
CRect InDialog(Subject& s, CWnd* window)
{
    CRect rect;
    window->GetWindowRect(&rect);
    s.scene.dialog->ScreenToClient(&rect);
    return rect;
}

// The arrows and the track of a skinned bar.
void BarParts(Subject& s, CQN_ScrollBar* bar)
{
    if (!bar || !bar->GetSafeHwnd())
        return;
    const CRect rect = InDialog(s, bar);
    const CPoint centre = rect.CenterPoint();
    s.parts.push_back(POINT{rect.left + 4, rect.top + 4});
    s.parts.push_back(POINT{centre.x, centre.y});
    s.parts.push_back(POINT{rect.right - 4, rect.bottom - 4});
}

// The host takes the page away: every control of the scene (the combined faders with their edits and
// labels, the group), or the dialog with them. The controls of a page tell the host what happens to
// them; once the page went, none may.
void KillPage(Subject& s, Kill how)
{
    if (how == Kill::Dialog)
    {
        s.DestroyAsScene(how);
        return;
    }
    if (how == Kill::Window)
    {
        const std::vector<CWnd*> controls = s.scene.controls;
        for (auto it = controls.rbegin(); it != controls.rend(); ++it)
            if ((*it)->GetSafeHwnd())
                (*it)->DestroyWindow();
        return;
    }
    std::vector<CWnd*> doomed;
    doomed.swap(s.scene.controls);
    s.control = nullptr;
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        delete *it;
}

// --- Report list -----------------------------------------------------------------------------------

enum ReportSet
{
    kReportPlain,      // the header in the layer, the platform's own bars
    kReportCustomDraw, // custom-draw colours and the picture background, a home place
    kReportBars,       // skinned bars that the list keeps in step and moves aside for, steps in pixels
};

const CRect kReportHome(20, 20, 260, 180);

void MakeReportList(Subject& s, int set)
{
    auto* list = new CQN_ListCtrl();
    s.scene.controls.push_back(list);
    list->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED,
                 kReportHome, s.scene.dialog, kSubjectId);
    s.control = list;
    for (int c = 0; c < 3; ++c)
        list->InsertColumn(c, ("column " + std::to_string(c)).c_str(), LVCFMT_LEFT, 110);
    // More rows than a page: the list scrolls.
    for (int r = 0; r < 14; ++r)
    {
        list->InsertItem(r, ("row " + std::to_string(r)).c_str());
        list->SetItemText(r, 1, "second");
    }
    CRect client;
    list->GetClientRect(&client);
    {
        CClientDC dc(list);
        list->GetLayer()(dc.GetSafeHdc(), &client);
    }
    list->GetPicture().Create(300, 300, 24, 0);
    list->AttachHeader();
    CQN_HeaderCtrl& header = list->GetQNHeader();
    header.SetLayer(&list->GetLayer());
    header.SetDrawingEnabled(true);
    list->SetHeaderInUse(true);
    if (set == kReportCustomDraw)
    {
        list->SetListFlags(QNLC_FLAG_CUSTOMDRAW);
        list->SetHomeRect(kReportHome);
    }
    if (set == kReportBars)
    {
        static valuetest::BarSkin skin;
        auto* v = new CQN_ScrollBar;
        tagsQNSBInitProperties vRecord = skin.Record(true, CRect(260, 20, 280, 180), QNSB_FLAG_USEQNCONTROLS);
        v->CreateDefaultScrollBar(s.scene.dialog, kSubjectId + 10, &vRecord);
        auto* h = new CQN_ScrollBar;
        tagsQNSBInitProperties hRecord = skin.Record(false, CRect(20, 180, 260, 200), QNSB_FLAG_USEQNCONTROLS);
        h->CreateDefaultScrollBar(s.scene.dialog, kSubjectId + 11, &hRecord);
        list->SetVerticalBar(v);
        list->SetHorizontalBar(h);
        list->SetHomeRect(kReportHome);
        list->SetVerticalStepsInPixels(true);
        // The bars are the list's: the host that takes the list's window away takes theirs with it.
        s.kill = [&s](Kill how) {
            if (how != Kill::Window)
            {
                s.DestroyAsScene(how);
                return;
            }
            auto* doomed = As<CQN_ListCtrl>(s);
            doomed->DestroyWindow();
            for (CQN_ScrollBar* bar : {doomed->GetVerticalBar(), doomed->GetHorizontalBar()})
                if (bar && bar->GetSafeHwnd())
                    bar->DestroyWindow();
        };
    }
    list->SetDrawingEnabled(true);
    static_cast<void>(list->SyncScrollBars(true));
    // The header's items and a row's cells.
    const CRect headerRect = InDialog(s, &header);
    for (int c = 0; c < 2; ++c)
        s.parts.push_back(POINT{headerRect.left + 110 * c + 30, headerRect.CenterPoint().y});
    s.parts.push_back(POINT{headerRect.left + 109, headerRect.CenterPoint().y}); // a divider
    CRect row;
    list->GetItemRect(2, &row, LVIR_BOUNDS);
    list->MapWindowPoints(s.scene.dialog, &row);
    s.parts.push_back(POINT{row.left + 20, row.CenterPoint().y});
    BarParts(s, list->GetVerticalBar());
    BarParts(s, list->GetHorizontalBar());
    using L = CQN_ListCtrl;
    // Not DeleteAllItems: Wine's list view goes on over the state it freed when its parent deleted it in
    // LVN_DELETEALLITEMS, and faults, with or without the library.
    s.ops = {
        {"InsertItem", [](Subject& t) { return std::optional<bool>(As<L>(t)->InsertItem(1, "inserted") >= 0); }},
        {"SetItemText", [](Subject& t) { return std::optional<bool>(As<L>(t)->SetItemText(2, 0, "renamed") != FALSE); }},
        {"SetItemState",
         [](Subject& t) { return std::optional<bool>(As<L>(t)->SetItemState(3, LVIS_SELECTED, LVIS_SELECTED) != FALSE); }},
        {"EnsureVisible", [](Subject& t) { return std::optional<bool>(As<L>(t)->SendMessage(LVM_ENSUREVISIBLE, 12, FALSE) != 0); }},
        {"RedrawVisibleRows", [](Subject& t) { return std::optional<bool>(As<L>(t)->RedrawVisibleRows()); }},
        {"SyncScrollBars", [](Subject& t) { return std::optional<bool>(As<L>(t)->SyncScrollBars(true)); }},
        {"DeleteItem", [](Subject& t) { return std::optional<bool>(As<L>(t)->DeleteItem(0) != FALSE); }},
    };
}

// --- Combined fader and its group ------------------------------------------------------------------

constexpr UINT kEditIds[2][2] = {{kSubjectId + 30, kSubjectId + 31}, {kSubjectId + 32, kSubjectId + 33}};
constexpr UINT kLabelIds[2] = {kSubjectId + 40, kSubjectId + 41};
constexpr UINT kSecondFaderId = kSubjectId + 50;
constexpr UINT kGroupId = kSubjectId + 51;

// The callback a host may give an edit record in place of the update message.
void UpdateCallback(CWnd*, UINT, WPARAM, LPARAM)
{
    static_cast<void>(Host::Get().Call("the combined fader's update callback"));
}

enum CombiSet
{
    kCombiMessage,  // the parent is asked with the update message
    kCombiCallback, // the edit records' callback is asked
};

// A combined fader of the id at row `row` of the dialog with its two numeric edits, the first active.
CQN_CombiFader* MakeCombiFaderWithEdits(Subject& s, UINT id, int row, bool message, bool subject)
{
    static valuetest::Skin skin;
    for (int e = 0; e < 2; ++e)
    {
        auto* edit = new CQN_Edit();
        s.scene.controls.push_back(edit);
        edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
                     CRect(20 + 130 * e, 60 + 90 * row, 140 + 130 * e, 84 + 90 * row), s.scene.dialog, kEditIds[row][e]);
        edit->Init(0.01f, 100.0f, 0.0f, QNE_FLOAT_EDIT, nullptr, 0);
    }
    auto* fader = new CQN_CombiFader();
    s.scene.controls.push_back(fader);
    skin.Apply(*fader, s.scene.dialog, QNF_HORIZONTAL, 100, 0, 0, true, id);
    fader->SetWindowPos(nullptr, 20, 20 + 90 * row, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (message)
        fader->setExtendedFlags(fader->getExtendedFlags() | QNCF_XFLG_UPDATEMESSAGE);
    if (subject)
        s.control = fader;
    for (int e = 0; e < 2; ++e)
        fader->RegisterEdit(int(kEditIds[row][e]), 10 * e, 100 - 20 * e, 5, message ? nullptr : &UpdateCallback);
    fader->SetActiveEdit(int(kEditIds[row][0]));
    const CRect rect = InDialog(s, fader);
    s.parts.push_back(POINT{rect.left + 10, rect.CenterPoint().y}); // the thumb at the start
    s.parts.push_back(POINT{rect.right - 10, rect.CenterPoint().y});
    for (int e = 0; e < 2; ++e)
        s.parts.push_back(POINT{30 + 130 * e, 72 + 90 * row});
    return fader;
}

void MakeCombiFader(Subject& s, int set)
{
    s.kill = [&s](Kill how) { KillPage(s, how); };
    MakeCombiFaderWithEdits(s, kSubjectId, 0, set == kCombiMessage, true);
    using F = CQN_CombiFader;
    s.ops = {
        {"SetActiveEdit", [](Subject& t) { As<F>(t)->SetActiveEdit(int(kEditIds[0][1])); return std::optional<bool>(); }},
        {"EnableEdit", [](Subject& t) { As<F>(t)->EnableEdit(int(kEditIds[0][1]), FALSE); return std::optional<bool>(); }},
        {"SetFader", [](Subject& t) { As<F>(t)->SetFader(40, 1, 1); return std::optional<bool>(); }},
        {"RegisterEdit",
         [set](Subject& t) {
             return std::optional<bool>(
                 As<F>(t)->RegisterEdit(int(kEditIds[0][0]), 0, 50, 7, set == kCombiMessage ? nullptr : &UpdateCallback) == 1);
         }},
        {"UnregisterAll", [](Subject& t) { As<F>(t)->UnregisterAll(); return std::optional<bool>(); }},
    };
}

enum GroupSet
{
    kGroupPlain,  // two faders
    kGroupLabels, // two faders and a label lit for each edit position
};

void MakeCombiFaderGroup(Subject& s, int set)
{
    s.kill = [&s](Kill how) { KillPage(s, how); };
    MakeCombiFaderWithEdits(s, kSubjectId, 0, true, false);
    MakeCombiFaderWithEdits(s, kSecondFaderId, 1, false, false);
    if (set == kGroupLabels)
        for (int i = 0; i < 2; ++i)
        {
            auto* label = new CQN_Static();
            s.scene.controls.push_back(label);
            label->CStatic::Create("label", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(300, 20 + 30 * i, 380, 40 + 30 * i),
                                   s.scene.dialog, kLabelIds[i]);
            label->Init(int(kLabelIds[i]), "label", 12, RGB(0, 0, 0), 0, nullptr, CRect(0, 0, 0, 0), 1);
        }
    auto* group = new CQN_CombiFaderGroup();
    s.scene.controls.push_back(group);
    group->Create("", WS_CHILD, CRect(0, 0, 1, 1), s.scene.dialog, kGroupId);
    s.control = group;
    group->RegisterFader(int(kSubjectId));
    group->RegisterFader(int(kSecondFaderId));
    if (set == kGroupLabels)
        for (UINT id : kLabelIds)
            group->RegisterStatic(int(id));
    using G = CQN_CombiFaderGroup;
    s.ops = {
        {"SetActiveEdit",
         [](Subject& t) { As<G>(t)->SetActiveEdit(int(kSubjectId), int(kEditIds[0][1])); return std::optional<bool>(); }},
        {"SetActiveEditBack",
         [](Subject& t) { As<G>(t)->SetActiveEdit(int(kSecondFaderId), int(kEditIds[1][0])); return std::optional<bool>(); }},
        {"RegisterFader", [](Subject& t) { return std::optional<bool>(As<G>(t)->RegisterFader(int(kSubjectId)) == 1); }},
        {"UnregisterAll", [](Subject& t) { As<G>(t)->UnregisterAll(); return std::optional<bool>(); }},
    };
}

// --- Tab control -----------------------------------------------------------------------------------

CQN_DIB& TabButtonSheet()
{
    static CQN_DIB sheet = reentry::Bands(60, 20, 20);
    return sheet;
}

CQN_UniButton* MakeTabButton(CWnd* parent, UINT id, RECT rect)
{
    auto* button = new CQN_UniButton();
    tagsQNBInitProperties record;
    record.options = QNB_OPT_INIT;
    record.standardDIB = &TabButtonSheet();
    record.pressedDIB = &TabButtonSheet();
    record.disabledDIB = &TabButtonSheet();
    record.placement = RECT{0, 0, 60, 20};
    button->CStatic::Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(rect), parent, id);
    button->CreateDefaultButton(parent, id, &record);
    return button;
}

enum TabSet
{
    kTabPlain,   // the platform's tabs
    kTabButtons, // the buttons select the tabs
    kTabLayout,  // the buttons select and line up, the listeners paint the page
};

void MakeTab(Subject& s, int set)
{
    auto* tabs = new CQN_TabCtrl();
    s.scene.controls.push_back(tabs);
    tabs->Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP, CRect(20, 20, 320, 170), s.scene.dialog,
                 kSubjectId);
    s.control = tabs;
    for (int i = 0; i < 3; ++i)
    {
        tabs->InsertItem(i, ("tab " + std::to_string(i)).c_str());
        if (set != kTabPlain)
            tabs->AddTabRecord("tab", MakeTabButton(tabs, UINT(kSubjectId + 60 + i), RECT{10 + 70 * i, 2, 70 + 70 * i, 22}));
    }
    tabs->SetMode(set == kTabPlain ? 0 : set == kTabButtons ? CQN_TabCtrl::ModeButtonTabs
                                                             : CQN_TabCtrl::ModeButtonTabs | CQN_TabCtrl::ModeLayout);
    if (set != kTabPlain)
        tabs->GetTabButton(0)->SetCheck(1, TRUE);
    CRect item;
    for (int i = 0; i < 3; ++i)
    {
        if (set == kTabPlain)
        {
            tabs->GetItemRect(i, &item);
            tabs->MapWindowPoints(s.scene.dialog, &item);
        }
        else
            item = InDialog(s, tabs->GetTabButton(i));
        s.parts.push_back(item.CenterPoint());
    }
    using T = CQN_TabCtrl;
    s.ops = {
        {"SetCurSel", [](Subject& t) { return std::optional<bool>(As<T>(t)->SetCurSel(2) >= 0); }},
        {"CheckTab", [](Subject& t) { return std::optional<bool>(As<T>(t)->CheckTab(1, true)); }},
        {"InsertItem", [](Subject& t) { return std::optional<bool>(As<T>(t)->InsertItem(1, "inserted") >= 0); }},
        {"DeleteItem", [](Subject& t) { return std::optional<bool>(As<T>(t)->SendMessage(TCM_DELETEITEM, 0, 0) != 0); }},
        {"SetMode",
         [](Subject& t) {
             As<T>(t)->SetMode(CQN_TabCtrl::ModeLayout);
             As<T>(t)->Invalidate();
             As<T>(t)->UpdateWindow();
             return std::optional<bool>();
         }},
    };
}

// --- Status bar and its panes ----------------------------------------------------------------------

enum StatusSet
{
    kStatusPlain,     // the platform draws the panes
    kStatusDrawPanes, // the panes are owner-drawn in flat colours
};

void MakeStatusBar(Subject& s, int set)
{
    auto* bar = new CQN_StatusBarCtrl();
    s.scene.controls.push_back(bar);
    bar->Create(WS_CHILD | WS_VISIBLE | CCS_BOTTOM | SBARS_SIZEGRIP, CRect(0, 0, 0, 0), s.scene.dialog, kSubjectId);
    s.control = bar;
    int edges[] = {100, 200, -1};
    bar->SetParts(3, edges);
    for (int pane = 0; pane < 3; ++pane)
        bar->SetPaneText(pane, ("pane " + std::to_string(pane)).c_str());
    bar->SetMode(set == kStatusDrawPanes ? DWORD(CQN_StatusBarCtrl::ModeDrawPanes) : 0);
    const CRect rect = InDialog(s, bar);
    for (int pane = 0; pane < 3; ++pane)
        s.parts.push_back(POINT{rect.left + 100 * pane + 20, rect.CenterPoint().y});
    s.parts.push_back(POINT{rect.right - 4, rect.bottom - 4}); // the size grip
    using B = CQN_StatusBarCtrl;
    s.ops = {
        {"SetPaneText", [](Subject& t) { As<B>(t)->SetPaneText(1, "changed"); return std::optional<bool>(); }},
        {"SetPaneTextBeyond", [](Subject& t) { As<B>(t)->SetPaneText(5, "far"); return std::optional<bool>(); }},
        {"SetParts",
         [](Subject& t) {
             int two[] = {150, -1};
             return std::optional<bool>(As<B>(t)->SetParts(2, two) != FALSE);
         }},
        {"SetMode",
         [set](Subject& t) {
             As<B>(t)->SetMode(set == kStatusDrawPanes ? 0 : DWORD(CQN_StatusBarCtrl::ModeDrawPanes));
             return std::optional<bool>();
         }},
        {"SetText", [](Subject& t) { return std::optional<bool>(As<B>(t)->SetText("plain", 0, 0) != FALSE); }},
    };
}
} // namespace platform

void AddPlatformScenarios(std::vector<Scenario>& scenarios)
{
    using namespace platform;
    scenarios.push_back({"ReportList", {"Plain", "CustomDraw", "Bars"}, {Kill::Window, Kill::Object, Kill::Dialog},
                         reentry::FaultsCounted::All, &MakeReportList,
                         // A row's painting went on after the parent, asked for the row's text, deleted
                         // the list.
                         {{kReportPlain, {"WM_NOTIFY id 501 code -150", Kill::Object, "wheel"}}},
                         // Wine's list view asks the parent for a row's text in its own right-button
                         // handling (LVN_GETDISPINFO), and after a parent that destroyed or deleted it
                         // there goes on over the state it freed and stops on its own assertion, in
                         // every option set: no run kills there. The library is not between the list
                         // view and its parent at that call.
                         {{"WM_NOTIFY id 501 code -150", "right click"}}});
    scenarios.push_back({"CombiFader", {"Message", "Callback"}, {Kill::Window, Kill::Object, Kill::Dialog},
                         reentry::FaultsCounted::All, &MakeCombiFader, {}});
    scenarios.push_back({"CombiFaderGroup", {"Plain", "Labels"}, {Kill::Window, Kill::Object, Kill::Dialog},
                         reentry::FaultsCounted::All, &MakeCombiFaderGroup,
                         // A label's drawer went on calling its listeners after the label's own text
                         // listener destroyed its window.
                         {{kGroupLabels, {"qnsDrawText", Kill::Window, "click"}}}});
    scenarios.push_back({"Tab", {"Plain", "Buttons", "Layout"}, {Kill::Window, Kill::Object, Kill::Dialog},
                         reentry::FaultsCounted::All, &MakeTab,
                         // Lining the buttons up went on over the tabs of a control whose dialog a
                         // button's move listener deleted.
                         {{kTabButtons, {"qnbMove", Kill::Dialog, "host: SetMode"}}}});
    scenarios.push_back({"StatusBar", {"Plain", "DrawPanes"}, {Kill::Window, Kill::Object, Kill::Dialog},
                         reentry::FaultsCounted::All, &MakeStatusBar,
                         // Marking the panes owner-drawn went on over the texts of a bar that the
                         // parent, asked to draw the first pane at once, deleted.
                         {{kStatusPlain, {"WM_DRAWITEM", Kill::Object, "host: SetMode"}}}});
}
} // namespace sweep
