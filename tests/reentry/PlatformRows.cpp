// Rows of the controls built on the platform's own: the spin button, the date-time picker, the list
// box, the rich edit field, the report list with its header, and the status bar. Their notifications
// come from the platform's window procedures; the host's handler runs inside them.
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <commctrl.h>
#include <richedit.h>
#include <string>
#include <utility>

#include "QNBInitProperties.h"
#include "QNDTCInfoCreate.h"
#include "QNLInitProperties.h"
#include "QNREInitProperties.h"
#include "QNSPInitProperties.h"
#include "QN_DateTimeCtrl.h"
#include "QN_ListBox.h"
#include "QN_ListCtrl.h"
#include "QN_ListCtrlListener.h"
#include "QN_RichEditCtrlEx.h"
#include "QN_ScrollBar.h"
#include "QN_SpinButtonCtrl.h"
#include "QN_StatusBarCtrl.h"
#include "QN_UniButton.h"
#include "QnLayerPump.h"
#include "FamilyRows.h"
#include "ReentryRows.h"
#include "ScrollBarTestSupport.h"

namespace reentry
{
namespace
{
constexpr UINT kSpinId = 1001;
constexpr UINT kPickerId = 1002;
constexpr UINT kListBoxId = 1003;
constexpr UINT kRichEditId = 1004;
constexpr UINT kReportListId = 1005;
constexpr UINT kStatusBarId = 1006;

// The host destroys on the first WM_NOTIFY of the control with `code`, or on `message` (WM_COMMAND
// codes and scroll messages) when `code` is 0.
HostDialog::Hook DestroyOnPlatformNotice(Probe& probe, Scene& scene, Kill kill, CWnd*& control, UINT id, UINT message,
                                         int code)
{
    const HWND window = control->m_hWnd;
    auto ours = [id, window](UINT m, WPARAM w, LPARAM l) {
        return FromControl(m, w, l, id) ||
               ((m == WM_VSCROLL || m == WM_HSCROLL) && reinterpret_cast<HWND>(l) == window);
    };
    if (message != WM_NOTIFY)
        return DestroyOn(probe, scene, kill, control, ours, message == WM_COMMAND ? 0 : message, code);
    return [&probe, &scene, &control, kill, ours, code](UINT m, WPARAM w, LPARAM l, LRESULT&) {
        if (!ours(m, w, l) || !probe.Arrived(Describe(m, w, l)))
            return false;
        if (m != WM_NOTIFY || reinterpret_cast<const NMHDR*>(l)->code != UINT(code))
            return false;
        probe.Destroy([&] { scene.Destroy(kill, control); });
        return true;
    };
}

// --- Spin button ---------------------------------------------------------------------------------

// An owner-drawn spin over 0..100; the user clicks its upper half. The host destroys on the
// WM_VSCROLL that ends the step.
void SpinRow(Probe& probe, Kill kill)
{
    Scene scene;
    auto* spin = new CQN_SpinButtonCtrl();
    scene.controls.push_back(spin);
    static CQN_DIB parts = Bands(8 * QNSP_PART_COUNT, 8, 8);
    tagsQNSPInitProperties record;
    record.options = QNSP_OPT_CREATE | QNSP_OPT_INIT | QNSP_OPT_SETDIBS;
    record.style = WS_CHILD | WS_VISIBLE;
    record.rect = RECT{10, 10, 30, 50};
    record.flags = QNSP_FLAG_OWNERDRAWN;
    for (int part = 0; part < QNSP_PART_COUNT; ++part)
    {
        record.pictures[part] = &parts;
        record.placements[part] = RECT{8 * part, 0, 8 * part + 8, 8};
    }
    spin->CreateDefaultSpin(scene.dialog, kSpinId, &record);
    spin->SetRange32(0, 100);
    spin->SetPos32(50);
    CWnd* control = spin;
    scene.dialog->hook = DestroyOnPlatformNotice(probe, scene, kill, control, kSpinId, WM_VSCROLL, -1);
    probe.armed = true;
    Click(spin->m_hWnd, POINT{8, 5});
    scene.Finish();
}

// --- Date-time picker ----------------------------------------------------------------------------

CQN_DIB& PickerButtonSkin()
{
    static CQN_DIB skin = Bands(16, 16, 16);
    return skin;
}

// A picker with the skinned drop-down button; the user steps the selected field with the Up key
// (DTN_DATETIMECHANGE).
void PickerRow(Probe& probe, Kill kill)
{
    Scene scene;
    auto* picker = new CQN_DateTimeCtrl();
    scene.controls.push_back(picker);
    tagsQNBInitProperties button;
    button.options = QNB_OPT_CREATE | QNB_OPT_INIT;
    button.standardDIB = &PickerButtonSkin();
    button.pressedDIB = &PickerButtonSkin();
    button.disabledDIB = &PickerButtonSkin();
    button.placement = RECT{0, 0, 16, 16};
    tagsQNDTCInfoCreate record;
    record.options = QNDTC_OPTION_CREATE | QNDTC_OPTION_INIT;
    record.parent = scene.dialog;
    record.id = kPickerId;
    record.rect = RECT{10, 10, 210, 34};
    record.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    record.flags = QNDTC_FLAG_CUSTOMDROPDOWN;
    record.button = &button;
    picker->CreateDefaultDateTime(&record);
    CWnd* control = picker;
    scene.dialog->hook =
        DestroyOnPlatformNotice(probe, scene, kill, control, kPickerId, WM_NOTIFY, int(DTN_DATETIMECHANGE));
    const HWND window = picker->m_hWnd;
    ::SetFocus(window);
    Key(window, VK_RIGHT); // selects a field
    probe.armed = true;
    Key(window, VK_UP);
    scene.Finish();
}

// --- List box ------------------------------------------------------------------------------------

// A list box of three items; the user clicks the second (LBN_SELCHANGE) or double-clicks it
// (LBN_DBLCLK).
void ListBoxRow(Probe& probe, Kill kill, int code)
{
    Scene scene;
    auto* list = new CQN_ListBox();
    scene.controls.push_back(list);
    tagsQNLInitProperties record;
    record.options = QNL_OPT_CREATE | QNL_OPT_INIT;
    record.style = WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    record.rect = RECT{10, 10, 130, 110};
    list->CreateDefaultListBox(scene.dialog, kListBoxId, &record);
    for (const char* text : {"one", "two", "three"})
        list->AddString(text);
    CRect second;
    list->GetItemRect(1, &second);
    CWnd* control = list;
    scene.dialog->hook = DestroyOnPlatformNotice(probe, scene, kill, control, kListBoxId, WM_COMMAND, code);
    probe.armed = true;
    if (code == LBN_DBLCLK)
        DoubleClick(list->m_hWnd, second.CenterPoint());
    else
        Click(list->m_hWnd, second.CenterPoint());
    scene.Finish();
}

// What the host does to a list box with skinned bars: the bars follow, their children with them.
enum class ListChange
{
    Move,
    Resize, // the bars follow and take new scroll information
};

// A list box of twelve items with a vertical and a horizontal skinned bar; the host listens to the
// properties of every child of both bars, moves or resizes the list box, and destroys at the nth
// property change that brings.
void ListBoxBarsRow(Probe& probe, Kill kill, int nth, ListChange change)
{
    Scene scene;
    auto* list = new CQN_ListBox();
    scene.controls.push_back(list);
    valuetest::BarSkin skin;
    tagsQNSBInitProperties vertical = skin.Record(true, CRect(0, 0, 20, 100), QNSB_FLAG_USEQNCONTROLS);
    tagsQNSBInitProperties horizontal = skin.Record(false, CRect(0, 0, 100, 20), QNSB_FLAG_USEQNCONTROLS);
    tagsQNLInitProperties record;
    record.options = QNL_OPT_CREATE | QNL_OPT_INIT | QNL_OPT_QNSCROLLBARS;
    record.style = WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    record.rect = RECT{10, 10, 130, 110};
    record.flags = QNL_FLG_QN_VSCROLLBAR | QNL_FLG_QN_HSCROLLBAR;
    record.scrollBarV = &vertical;
    record.scrollBarH = &horizontal;
    list->CreateDefaultListBox(scene.dialog, kListBoxId, &record);
    for (int i = 0; i < 12; ++i)
        list->AddString("an item wider than the list box is");
    list->UpdateScrollBars();
    CWnd* control = list;
    PropertyListener listener;
    DestroyAtNthChange(listener, probe, scene, kill, control, nth);
    for (const bool upright : {true, false})
        if (CQN_ScrollBar* bar = list->GetQNScrollBar(upright))
        {
            CQN_ControlBase* children[] = {bar->GetArrow(true), bar->GetArrow(false), bar->GetFader()};
            for (CQN_ControlBase* child : children)
                if (child)
                    child->registerListener(&listener, 0);
        }
    const HWND window = list->m_hWnd;
    probe.armed = true;
    if (change == ListChange::Move)
        ::SetWindowPos(window, nullptr, 30, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    else
        ::SetWindowPos(window, nullptr, 0, 0, 160, 80, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    probe.armed = false; // what the bars' children say as the scene goes is no answer
    scene.Finish();
}

// A host's change of a list box of fourteen owner-drawn items, by its message, in a list of one
// selection or of several.
struct ListChangeCase
{
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool several = false;
    bool coloured = true; // the parent is asked for the colours (not for a focus rectangle alone)
};

// The platform's list draws the items the change touches at once: the host destroys at the first
// `drawn` (WM_CTLCOLORLISTBOX, WM_DRAWITEM) of the list inside the change, and the change answers
// LB_ERR, not the success of a list box that went.
void ListBoxChangeRow(Probe& probe, Kill kill, const ListChangeCase& change, UINT drawn)
{
    Scene scene;
    auto* list = new CQN_ListBox();
    scene.controls.push_back(list);
    tagsQNLInitProperties record;
    record.options = QNL_OPT_CREATE | QNL_OPT_INIT;
    record.style = WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                   WS_VSCROLL | (change.several ? LBS_EXTENDEDSEL : 0);
    record.rect = RECT{10, 10, 130, 110};
    list->CreateDefaultListBox(scene.dialog, kListBoxId, &record);
    for (int i = 0; i < 14; ++i)
        list->AddString(("item " + std::to_string(i)).c_str());
    const HWND window = list->m_hWnd;
    ::SetFocus(window); // the caret is drawn where the list has the focus
    ::UpdateWindow(window);
    Settle();
    CWnd* control = list;
    const auto ours = [window](UINT m, WPARAM w, LPARAM l) {
        return (m == WM_CTLCOLORLISTBOX && reinterpret_cast<HWND>(l) == window) ||
               (m == WM_DRAWITEM && w == kListBoxId);
    };
    scene.dialog->hook = DestroyOn(probe, scene, kill, control, ours, drawn, -1);
    probe.armed = true;
    const LRESULT answer = ::SendMessageA(window, change.message, change.wParam, change.lParam);
    probe.armed = false;
    if (probe.destroyed)
    {
        EXPECT_EQ(LB_ERR, answer) << change.name << " answered for a list box that went";
    }
    scene.Finish();
}

// The changes the platform's list draws inside the call; it only invalidates for the others (items
// added, inserted or removed, ranges of several, scrolling, sizes).
const ListChangeCase kListChanges[] = {
    {"SetSel", LB_SETSEL, TRUE, 5},
    {"SetCurSel", LB_SETCURSEL, 4, 0},
    {"SelectString", LB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("item 3")},
    {"SetCaretIndex", LB_SETCARETINDEX, 6, FALSE, true, false},
};

// --- Rich edit -----------------------------------------------------------------------------------

// A rich edit field with the skinned bars that reports changes; the user types a letter.
void RichEditRow(Probe& probe, Kill kill, int code)
{
    Scene scene;
    auto* field = new CQN_RichEditCtrlEx();
    scene.controls.push_back(field);
    tagsQNREInitProperties record;
    record.options = QNRE_OPT_CREATE | QNRE_OPT_INIT | QNRE_OPT_CREATEQNSCROLLBARS | QNRE_OPT_QNSCROLLBARV;
    record.style = WS_CHILD | WS_VISIBLE | ES_MULTILINE | WS_VSCROLL;
    record.rect = RECT{10, 10, 170, 90};
    record.flags = QNRE_FLAG_USEQNSCROLLBARS;
    field->CreateDefaultRichEdit(scene.dialog, kRichEditId, &record);
    field->SetEventMask(field->GetEventMask() | ENM_CHANGE | ENM_UPDATE);
    CWnd* control = field;
    scene.dialog->hook = DestroyOnPlatformNotice(probe, scene, kill, control, kRichEditId, WM_COMMAND, code);
    field->SetFocus();
    probe.armed = true;
    Char(field->m_hWnd, 'x');
    scene.Finish();
}

// --- Report list ---------------------------------------------------------------------------------

struct ReportListHost : CQN_ListCtrlListener
{
    std::function<void(const char*)> on;
    void qnlcLayerUpdated(CQN_Sender*, CQNDCLayer*) override { on("layer"); }
};

enum class ReportInput
{
    Click,      // the user clicks a row of three; the repaint tells qnlcLayerUpdated
    ClickPages, // the same in a list of more rows than a page: a page is told inside the row loop
    DeleteRow,  // the host deletes the row above the highlighted one; the repaint tells
    Paint,      // the host has the list redraw its rows into the layer, which tells
    Across,     // the host scrolls wide columns across (a thumb position of its bar); the repaint tells
    Home,       // the host gives the list a smaller home and has it take it (SyncScrollBars); the host
                // destroys as its dialog erases where the list was
};

// A list whose host answers its paint with the rows in the layer alone, and leaves the platform's list
// view out of it: Wine's goes on with its paint over the state it freed when a listener destroyed it
// there.
class LayerPaintedList : public CQN_ListCtrl
{
  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_PAINT)
            return CQN_ListCtrl::WindowProc(message, wParam, lParam);
        const HWND window = m_hWnd;
        PAINTSTRUCT paint;
        ::BeginPaint(window, &paint);
        static_cast<void>(RedrawVisibleRows());
        ::EndPaint(window, &paint);
        return 0;
    }
};

// A report list of two columns drawn into its layer with its header; the host deletes on the first
// qnlcLayerUpdated after the input.
void ReportListRow(Probe& probe, Kill kill, ReportInput input = ReportInput::Click)
{
    Scene scene;
    auto* list = input == ReportInput::Across ? new LayerPaintedList() : new CQN_ListCtrl();
    scene.controls.push_back(list);
    list->Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED, CRect(10, 10, 250, 170),
                 scene.dialog, kReportListId);
    // Columns wider than the list when it is scrolled across.
    const int width = input == ReportInput::Across ? 200 : 80;
    for (int c = 0; c < 2; ++c)
        list->InsertColumn(c, c == 0 ? "Name" : "Value", LVCFMT_LEFT, width);
    const int rows = input == ReportInput::ClickPages ? 40 : 3;
    for (int r = 0; r < rows; ++r)
        list->InsertItem(r, ("row " + std::to_string(r)).c_str());
    CRect client;
    list->GetClientRect(&client);
    {
        CClientDC dc(list);
        list->GetLayer()(dc.GetSafeHdc(), &client);
    }
    list->AttachHeader();
    CQN_HeaderCtrl& header = list->GetQNHeader();
    header.SetLayer(&list->GetLayer());
    header.SetDrawingEnabled(true);
    list->SetHeaderInUse(true);
    list->SetDrawingEnabled(true);
    CWnd* control = list;
    ReportListHost listener;
    listener.on = [&](const char* name) {
        if (probe.Arrived(name))
            probe.Destroy([&] { scene.Destroy(kill, control); });
    };
    list->CQN_ListCtrlListenerAccu::registerListener(&listener, 0);
    const HWND host = scene.dialog->m_hWnd;
    scene.dialog->hook = [&, host, input](UINT m, WPARAM w, LPARAM l, LRESULT&) {
        if (FromControl(m, w, l, kReportListId))
            probe.Arrived(Describe(m, w, l));
        else if (input == ReportInput::Home && m == WM_ERASEBKGND && ::WindowFromDC(reinterpret_cast<HDC>(w)) == host &&
                 probe.Arrived("the dialog's erase"))
        {
            probe.Destroy([&] { scene.Destroy(kill, control); });
            return true; // taken here: the dialog may be gone
        }
        return false;
    };
    ::UpdateWindow(list->m_hWnd);
    qntest::PumpLayer();
    if (input == ReportInput::Home)
        list->SetHomeRect(CRect(10, 10, 200, 140));
    CRect row;
    list->GetItemRect(1, &row, LVIR_BOUNDS);
    if (input == ReportInput::Paint)
    {
        // Not through the window's paint: Wine's list view goes on with its paint over the state it
        // freed when its parent destroyed it there, as with LVN_COLUMNCLICK below.
        probe.armed = true;
        static_cast<void>(list->RedrawVisibleRows());
    }
    else if (input == ReportInput::DeleteRow)
    {
        // The second row is selected and painted highlighted before.
        Click(list->m_hWnd, POINT{20, row.CenterPoint().y});
        probe.armed = true;
        list->DeleteItem(0);
    }
    else if (input == ReportInput::Across)
    {
        probe.armed = true;
        ::SendMessageA(list->m_hWnd, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1), 0);
    }
    else if (input == ReportInput::Home)
    {
        probe.armed = true;
        EXPECT_FALSE(list->SyncScrollBars(true)) << "the list went on after its host took it away";
    }
    else
    {
        probe.armed = true;
        Click(list->m_hWnd, POINT{20, row.CenterPoint().y});
    }
    scene.Finish();
}

// --- Status bar ----------------------------------------------------------------------------------

// A status bar of two panes; the user clicks the first.
void StatusBarRow(Probe& probe, Kill kill, int code)
{
    Scene scene;
    auto* bar = new CQN_StatusBarCtrl();
    scene.controls.push_back(bar);
    bar->Create(WS_CHILD | WS_VISIBLE | CCS_BOTTOM, CRect(0, 0, 0, 0), scene.dialog, kStatusBarId);
    int edges[] = {100, -1};
    bar->SetParts(2, edges);
    bar->SetText("ready", 0, 0);
    CWnd* control = bar;
    scene.dialog->hook = DestroyOnPlatformNotice(probe, scene, kill, control, kStatusBarId, WM_NOTIFY, code);
    probe.armed = true;
    if (code == int(NM_DBLCLK))
        DoubleClick(bar->m_hWnd, POINT{20, 8});
    else
        Click(bar->m_hWnd, POINT{20, 8}, code == int(NM_RCLICK));
    scene.Finish();
}
} // namespace

void ReportListDrawingRow(Probe& probe, Kill kill)
{
    ReportListRow(probe, kill, ReportInput::Paint);
}

void AddPlatformRows(std::vector<Row>& rows)
{
    // Left out, the platform's own faults: Wine's date-time picker after DTN_DROPDOWN, its rich edit
    // after EN_CHANGE and its list view after LVN_COLUMNCLICK go on writing the state they freed when
    // the parent destroyed them in that notification. The same host over the bare platform controls,
    // with no code of the library, leaves the same freed block of the process heap written (the
    // library's objects live in the C runtime's heap), so no row over them can pass the heap check.
    // The up-down part goes on with the step after UDN_DELTAPOS: a host that destroyed it there still
    // gets its WM_VSCROLL (SB_THUMBPOSITION to the new position; the library's spin sends no scroll
    // message), and not when the heap check fills freed blocks, so the platform reads its freed state.
    // The rich edit also reads its freed state after EN_UPDATE; Wine drops the fault that raises and
    // jumps back over the frames in between, and that row checks that the control survives the jump.
    for (Kill kill : kAllKills)
    {
        const std::string k = KillName(kill);
        rows.push_back({"SpinButton_WM_VSCROLL_" + k, [kill](Probe& p) { SpinRow(p, kill); }});
        rows.push_back({"DateTime_DTN_DATETIMECHANGE_" + k, [kill](Probe& p) { PickerRow(p, kill); }});
        rows.push_back({"ListBox_LBN_SELCHANGE_" + k, [kill](Probe& p) { ListBoxRow(p, kill, LBN_SELCHANGE); }});
        rows.push_back({"ListBox_LBN_DBLCLK_" + k, [kill](Probe& p) { ListBoxRow(p, kill, LBN_DBLCLK); }});
        for (const auto& [name, change] : {std::pair{"Move", ListChange::Move}, std::pair{"Resize", ListChange::Resize}})
            rows.push_back({std::string("ListBox_") + name + "_BarChildOnPropertyChanged_" + k,
                            [kill, change = change](Probe& p) {
                                AtEveryNotification(p, [&](Probe& one, int nth) { ListBoxBarsRow(one, kill, nth, change); });
                            }});
        // The faults of this row are Wine's (see above): they are raised in the rich edit's own frames,
        // through a block of its own freed to the process heap, with no frame of the library between.
        rows.push_back({"RichEdit_EN_UPDATE_" + k, [kill](Probe& p) { RichEditRow(p, kill, EN_UPDATE); },
                        FaultsCounted::Library});
        rows.push_back({"ReportList_qnlcLayerUpdated_" + k, [kill](Probe& p) { ReportListRow(p, kill); }});
        rows.push_back({"ReportList_MoreRowsThanAPage_qnlcLayerUpdated_" + k,
                        [kill](Probe& p) { ReportListRow(p, kill, ReportInput::ClickPages); }});
        rows.push_back({"ReportList_RowDeletedAboveTheHighlight_qnlcLayerUpdated_" + k,
                        [kill](Probe& p) { ReportListRow(p, kill, ReportInput::DeleteRow); }});
        rows.push_back({"ReportList_ScrolledAcross_qnlcLayerUpdated_" + k,
                        [kill](Probe& p) { ReportListRow(p, kill, ReportInput::Across); }});
        rows.push_back({"ReportList_TakesItsHome_ParentErase_" + k,
                        [kill](Probe& p) { ReportListRow(p, kill, ReportInput::Home); }});
        rows.push_back({"StatusBar_NM_CLICK_" + k, [kill](Probe& p) { StatusBarRow(p, kill, NM_CLICK); }});
        rows.push_back({"StatusBar_NM_DBLCLK_" + k, [kill](Probe& p) { StatusBarRow(p, kill, NM_DBLCLK); }});
        for (const ListChangeCase& change : kListChanges)
            for (const auto& [drawnName, drawn] : {std::pair{"WM_CTLCOLORLISTBOX", UINT(WM_CTLCOLORLISTBOX)},
                                                   std::pair{"WM_DRAWITEM", UINT(WM_DRAWITEM)}})
                if (change.coloured || drawn != WM_CTLCOLORLISTBOX)
                    rows.push_back(
                        {std::string("ListBox_") + change.name + "_" + drawnName + "_" + k,
                         [kill, &change, drawn = drawn](Probe& p) { ListBoxChangeRow(p, kill, change, drawn); }});
    }
}
} // namespace reentry
