// The sweep's scenarios of the input, list and menu controls.
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <optional>
#include <string>

#include "QNBInitProperties.h"
#include "QNCBInitProperties.h"
#include "QNEInitProperties.h"
#include "QN_ComboBox.h"
#include "QN_Edit.h"
#include "QN_Menu.h"
#include "QN_ScrollBar.h"
#include "QN_UniButton.h"
#include "ScrollBarTestSupport.h"
#include "SweepScenario.h"

namespace sweep
{
namespace
{
// --- Edit ------------------------------------------------------------------------------------------

void MakeEdit(Subject& s, int set)
{
    auto* edit = new CQN_Edit();
    s.scene.controls.push_back(edit);
    tagsQNEInitProperties record;
    record.options = QNE_OPT_CREATE | QNE_OPT_INITFLAGS;
    record.style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
    record.rect = {20, 20, 200, 50};
    if (set == 1)
    {
        record.options |= QNE_OPT_QNSCROLLBARH | QNE_OPT_QNSCROLLBARV | QNE_OPT_CREATEQNSCROLLBARS;
        record.style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL |
                       WS_VSCROLL | WS_HSCROLL | ES_WANTRETURN;
        record.rect = {20, 20, 200, 130};
        record.extendedFlags = QNE_XFLG_USEQNSCROLLBARS;
        // Bars of arrow buttons and a fader, whose property listeners hear every change of the bar.
        static valuetest::BarSkin skin;
        static tagsQNSBInitProperties bars[2] = {skin.Record(false, CRect(0, 0, 10, 10), QNSB_FLAG_USEQNCONTROLS),
                                                  skin.Record(true, CRect(0, 0, 10, 10), QNSB_FLAG_USEQNCONTROLS)};
        record.scrollBarH = &bars[0];
        record.scrollBarV = &bars[1];
    }
    edit->CreateDefaultEdit(s.scene.dialog, kSubjectId, &record);
    s.control = edit;
    std::string lines;
    for (int i = 0; i < 12; ++i)
        lines += "line " + std::to_string(i) + " with some text past the edge\r\n";
    edit->SetWindowText(lines.c_str());
    if (set == 1)
    {
        // The bars' arrows and tracks.
        for (int which = 0; which < 2; ++which)
        {
            CQN_ScrollBar* bar = edit->GetQNScrollBar(which, false);
            if (!bar || !bar->GetSafeHwnd())
                continue;
            CRect rect;
            bar->GetWindowRect(&rect);
            s.scene.dialog->ScreenToClient(&rect);
            const CPoint centre = rect.CenterPoint();
            s.parts.push_back(POINT{rect.left + 4, rect.top + 4});
            s.parts.push_back(POINT{centre.x, centre.y});
            s.parts.push_back(POINT{rect.right - 4, rect.bottom - 4});
        }
    }
    s.ops = {
        {"SetWindowText", [](Subject& t) { As<CQN_Edit>(t)->SetWindowTextA("1\r\n2\r\n3"); return std::optional<bool>(); }},
        {"SetEditValue", [](Subject& t) { As<CQN_Edit>(t)->SetEditValue(4.5, nullptr, true); return std::optional<bool>(); }},
        {"SetActive", [](Subject& t) { As<CQN_Edit>(t)->SetActive(TRUE); return std::optional<bool>(); }},
    };
}

// --- ComboBox --------------------------------------------------------------------------------------

// A face sheet: the left part, the column and the arrow part.
CQN_DIB& ComboSheet()
{
    static CQN_DIB sheet = reentry::Bands(47, 20, 8);
    return sheet;
}

// The host's menu appended to the drop-down: its command comes back as a custom menu command.
CMenu& ComboHostMenu()
{
    static CMenu menu;
    if (!menu.m_hMenu)
    {
        menu.CreatePopupMenu();
        menu.AppendMenuA(MF_STRING, 5, "Five");
    }
    return menu;
}

// The option sets: a skinned face whose drop-down is the library's menu (with the host's menu
// appended and the selection shown in it), the same face without messages and with separators, a
// custom combo (the library's edit over the edit part, its button over the arrow) and the platform's
// own list drawn by the library with items that can be disabled.
enum ComboSet
{
    kComboFace,
    kComboQuietFace,
    kComboCustom,
    kComboEnableDisable,
};

void MakeComboBox(Subject& s, int set)
{
    auto* combo = new CQN_ComboBox();
    s.scene.controls.push_back(combo);
    s.control = combo;
    tagsQNCBInitProperties record;
    record.options = QNCB_OPT_CREATE;
    record.rect = RECT{20, 20, 160, 200};
    record.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
    static tagsQNBInitProperties button;
    static tagsQNEInitProperties edit;
    switch (set)
    {
    case kComboFace:
    case kComboQuietFace:
        record.options |= QNCB_OPT_INIT;
        record.comboFlags = QNCB_STYLE_OTHER | (set == kComboFace ? QNCB_LEAVE_SELECTION
                                                                  : QNCB_DISABLE_MESSAGES | QNCB_INTERPRET_SEPARATOR |
                                                                        QNCB_IGNORE_SEPARATORS_ON_SEL);
        record.standardDIB = record.pressedDIB = &ComboSheet();
        record.comboPlacement = RECT{0, 0, 30, 20};
        record.buttonPlacement = RECT{30, 0, 47, 20};
        record.buttonId = kSubjectId + 1;
        record.buttonFlags = QNCB_DEFAULT_BUTTONFLAGS;
        record.buttonXFlags = QNCB_DEFAULT_BUTTONXFLAGS;
        record.menuFlags = QNM_DEFAULT_FLAGS;
        break;
    case kComboCustom:
        record.options |= QNCB_OPT_CUSTOMCOMBO;
        record.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
        button = tagsQNBInitProperties();
        button.options = QNB_OPT_INIT;
        button.standardDIB = button.pressedDIB = button.disabledDIB = &ComboSheet();
        button.placement = RECT{30, 0, 47, 20};
        record.customButton = &button;
        edit = tagsQNEInitProperties();
        record.customEdit = &edit;
        break;
    default:
        record.options |= QNCB_OPT_INIT;
        record.comboFlags = QNCB_STYLE_ENABLE_DISABLE;
        break;
    }
    combo->CreateDefaultCombo(s.scene.dialog, kSubjectId, &record);
    for (const char* text : {"Alpha", "Beta", "-", "Gamma", "Delta", "Epsilon"})
        combo->AddString(text);
    if (set == kComboQuietFace)
        combo->SetMenuSeparatorString("-");
    if (set == kComboEnableDisable)
        combo->EnableItem(1, FALSE);
    if (set == kComboFace)
    {
        combo->addMenu(&ComboHostMenu(), false);
        combo->setMenuCommandBase();
    }
    combo->SetCurSel(0);
    // The drop-down of the face is no window: the host listens to it here.
    if (CQN_Menu* dropDown = combo->getMenuPopup())
        Host::Get().ListenTo(static_cast<CQN_ListenerAccu*>(dropDown));
    // The arrow part of the face or the custom button, and the left of the field.
    CRect rect;
    combo->GetWindowRect(&rect);
    s.scene.dialog->ScreenToClient(&rect);
    const int middle = rect.top + 10;
    s.parts = {POINT{rect.right - 6, middle}, POINT{rect.left + 6, middle}};
    auto op = [](std::string name, std::function<std::optional<bool>(CQN_ComboBox&)> run) {
        return HostOp{std::move(name), [run = std::move(run)](Subject& t) { return run(*As<CQN_ComboBox>(t)); }};
    };
    auto none = std::optional<bool>();
    // No items go: the platform's list (owner-drawn) fails by itself when its window goes inside the
    // WM_DELETEITEM of a deletion.
    s.ops = {
        op("SetCurSel", [](CQN_ComboBox& c) { return std::optional<bool>(c.SetCurSel(3) != CB_ERR); }),
        op("SelectString",
           [](CQN_ComboBox& c) {
               const LRESULT found = ::SendMessageA(c.m_hWnd, CB_SELECTSTRING, WPARAM(-1), LPARAM("Beta"));
               return std::optional<bool>(found != CB_ERR);
           }),
        op("SetWindowText", [none](CQN_ComboBox& c) { c.SetWindowTextA("Delta"); return none; }),
        op("AddString", [](CQN_ComboBox& c) { return std::optional<bool>(c.AddString("Zeta") >= 0); }),
        op("InsertString", [](CQN_ComboBox& c) { return std::optional<bool>(c.InsertString(1, "Eta") >= 0); }),
        op("EnableItem", [none](CQN_ComboBox& c) { c.EnableItem(2, TRUE); return none; }),
        op("NextItems", [none](CQN_ComboBox& c) { c.NextItems(nullptr, 2); return none; }),
        op("PrevItems", [none](CQN_ComboBox& c) { c.PrevItems(nullptr, 1); return none; }),
        op("SendSelChangeNotify", [](CQN_ComboBox& c) { return std::optional<bool>(bool(c.SendSelChangeNotify())); }),
        op("InvalidateCtrl", [none](CQN_ComboBox& c) { c.InvalidateCtrl(0); return none; }),
        op("ShowWindow", [none](CQN_ComboBox& c) {
               c.ShowWindow(SW_HIDE);
               if (!Host::Get().Killed())
                   c.ShowWindow(SW_SHOW);
               return none;
           }),
        op("LeftMouseButtonReleased", [none](CQN_ComboBox& c) { c.LeftMouseButtonReleased(nullptr); return none; }),
    };
}

} // namespace

void AddInputScenarios(std::vector<Scenario>& scenarios)
{
    scenarios.push_back({"Edit", {"SingleLine"}, {Kill::Window, Kill::Object, Kill::Dialog},
                         reentry::FaultsCounted::All, &MakeEdit, {}});
    scenarios.push_back({"ComboBox", {"Face", "QuietFace", "Custom", "EnableDisable"},
                         {Kill::Window, Kill::Object, Kill::Dialog}, reentry::FaultsCounted::All, &MakeComboBox,
                         {
                             // The drop-down's menu loop went on after the combo box's window went: its
                             // menu drew and told its listeners, and the loop idled.
                             {kComboFace, {"WM_DRAWITEM", Kill::Window, "click part 0"}},
                             {kComboFace, {"WM_MENUSELECT", Kill::Window, "click part 0"}},
                             // The platform's own size handling moves the box, the face follows to its
                             // listeners, and the handler went on.
                             {kComboFace, {"OnPropertyChanged 8", Kill::Dialog, "size"}},
                             {kComboCustom, {"OnPropertyChanged 7", Kill::Object, "size"}},
                             // The face told its listeners it was disabled, and the handler went on.
                             {kComboFace, {"OnPropertyChanged 6", Kill::Object, "disable"}},
                             // The custom button's drawing in the paint handler.
                             {kComboCustom, {"qnubguiblOnBackgroundDraw", Kill::Object, "click part 9"}},
                             // A selection shown on the face answered success for a combo box that went.
                             {kComboQuietFace, {"qnubguiblOnTextDraw", Kill::Dialog, "host: SetCurSel"}},
                             {kComboQuietFace, {"WM_CTLCOLOREDIT", Kill::Dialog, "host: SelectString"}},
                         }});
}
} // namespace sweep
