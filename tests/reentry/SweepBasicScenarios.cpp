// The sweep's scenarios of the universal button, the fader and the numeric edit field.
#include <windows.h>

#include <afxwin.h>

#include <string>

#include "QNBInitProperties.h"
#include "QNEInitProperties.h"
#include "QN_Edit.h"
#include "QN_Fader.h"
#include "QN_ScrollBar.h"
#include "QN_UniButton.h"
#include "SweepScenario.h"
#include "ScrollBarTestSupport.h"
#include "ValueTestSupport.h"

namespace sweep
{
namespace
{
// The three makers below create their control under this one id, so a message that carries an id,
// such as WM_COMMAND, shows 501 for each of these controls.
constexpr UINT kControlId = 501;

template <class Control> Control* As(Subject& s)
{
    return static_cast<Control*>(s.control);
}

// --- Button ----------------------------------------------------------------------------------------

CQN_DIB& ButtonSheet()
{
    // Built at the first call and kept until the program ends, so the address that the records
    // take stays valid for buttons made later.
    static CQN_DIB sheet = reentry::Bands(60, 20, 20);
    return sheet;
}

void MakeButton(Subject& s, int set)
{
    auto* button = new CQN_UniButton();
    tagsQNBInitProperties record;
    record.options = QNB_OPT_INIT;
    // Set 1 alone gets the flag; the other set runs with flags at 0.
    record.flags = set == 1 ? QNB_PRESS_BUTTON : 0;
    record.standardDIB = &ButtonSheet();
    record.pressedDIB = &ButtonSheet();
    record.disabledDIB = &ButtonSheet();
    record.placement = RECT{0, 0, 60, 20};
    // The qualified call makes a plain static window, 120 by 40, before the button's own set-up
    // runs on it. SS_NOTIFY matters: a static without it answers hit tests as transparent, and
    // real mouse input over it would go to the dialog.
    button->CStatic::Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(20, 20, 140, 60), s.scene.dialog, kControlId);
    button->CreateDefaultButton(s.scene.dialog, kControlId, &record);
    button->HandleKeys(QNB_HANDLE_SPACE);
    s.scene.controls.push_back(button);
    s.control = button;
    // The empty optional says that the operation passes on no answer, so the step that runs it
    // reports neither success nor failure.
    s.ops = {
        {"SetText", [](Subject& t) { As<CQN_UniButton>(t)->SetText("renamed"); return std::optional<bool>(); }},
        {"SetCheck", [](Subject& t) { As<CQN_UniButton>(t)->SetCheck(1, 1); return std::optional<bool>(); }},
        {"InvalidateCtrl", [](Subject& t) { As<CQN_UniButton>(t)->InvalidateCtrl(0); return std::optional<bool>(); }},
    };
}

// --- Fader -----------------------------------------------------------------------------------------

void MakeFader(Subject& s, int set)
{
    // One skin serves the faders of both sets. Being static, it stays valid after this call
    // returns, while the fader is still in use.
    static valuetest::Skin skin;
    auto* fader = new CQN_Fader();
    s.scene.controls.push_back(fader);
    // The parentheses are needed: without them the | would become part of the condition, and
    // QNF_HORIZONTAL would drop out of the flags.
    const DWORD flags = QNF_HORIZONTAL | (set == 1 ? QNF_SEND_MESSAGES | QNF_INPUT_NOTIFICATION : 0);
    skin.Apply(*fader, s.scene.dialog, flags, 100, 0, 0, true, kControlId);
    s.control = fader;
    // The battery runs these in the order given, so the 30, 5 and 20 passed later lie within the 0
    // and 50 given to SetRange. SetDefaultPos is the one entry here that hands on the control's
    // own answer.
    s.ops = {
        {"SetRange", [](Subject& t) { As<CQN_Fader>(t)->SetRange(0, 50, 10); return std::optional<bool>(); }},
        {"SetFader", [](Subject& t) { As<CQN_Fader>(t)->SetFader(30, 0, 1); return std::optional<bool>(); }},
        {"SetThumbPos", [](Subject& t) { As<CQN_Fader>(t)->SetThumbPos(5, 1, 1); return std::optional<bool>(); }},
        {"SetDefaultPos", [](Subject& t) { return std::optional<bool>(As<CQN_Fader>(t)->SetDefaultPos(20)); }},
    };
}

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
    edit->CreateDefaultEdit(s.scene.dialog, kControlId, &record);
    s.control = edit;
    std::string lines;
    // Twelve lines, numbered 0 to 11, each closed by the carriage return and line feed that
    // Windows edit controls take as a line break.
    for (int i = 0; i < 12; ++i)
        lines += "line " + std::to_string(i) + " with some text past the edge\r\n";
    // Text is kept by the window, so this has to follow CreateDefaultEdit.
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
} // namespace

// Appends to the caller's list and leaves what is in it alone; the order is Button, Fader, Edit.
void AddBasicScenarios(std::vector<Scenario>& scenarios)
{
    // The makers test the set by number, so the order of the names counts: AutoRepeat is second
    // and stands for set 1. Kill::Item is left out, as no maker here sets up an item to delete.
    const Scenario button{"Button", {"Push", "AutoRepeat"}, {Kill::Window, Kill::Object, Kill::Dialog},
                          reentry::FaultsCounted::All, &MakeButton,
                          // The drawer's callbacks went on after the window went in the first of them.
                          {{0, {"qnubguiblOnBackgroundDraw", Kill::Window, "click"}}}};
    scenarios.push_back(button);
    // The last string has to match the step's name, which Battery builds as "host: " plus the
    // operation's name. Renaming the SetDefaultPos entry in MakeFader means changing it here too.
    const Scenario fader{"Fader", {"Plain", "Notifying"}, {Kill::Window, Kill::Object, Kill::Dialog},
                         reentry::FaultsCounted::All, &MakeFader,
                         // SetDefaultPos answered success for a fader its listener deleted.
                         {{0, {"OnPropertyChanged 21", Kill::Object, "host: SetDefaultPos"}}}};
    scenarios.push_back(fader);
    scenarios.push_back({"Edit", {"SingleLine"}, {Kill::Window, Kill::Object, Kill::Dialog},
                         reentry::FaultsCounted::All, &MakeEdit, {}});
}
} // namespace sweep
