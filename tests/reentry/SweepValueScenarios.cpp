// The sweep's scenarios of the buttons, labels, tool tips and value controls.
#include <windows.h>

#include <afxwin.h>

#include <string>

#include "QNBInitProperties.h"
#include "QN_Fader.h"
#include "QN_UniButton.h"
#include "SweepScenario.h"
#include "ValueTestSupport.h"

namespace sweep
{
namespace
{
// --- Button ----------------------------------------------------------------------------------------

CQN_DIB& ButtonSheet()
{
    static CQN_DIB sheet = reentry::Bands(60, 20, 20);
    return sheet;
}

void MakeButton(Subject& s, int set)
{
    auto* button = new CQN_UniButton();
    tagsQNBInitProperties record;
    record.options = QNB_OPT_INIT;
    record.flags = set == 1 ? QNB_PRESS_BUTTON : 0;
    record.standardDIB = &ButtonSheet();
    record.pressedDIB = &ButtonSheet();
    record.disabledDIB = &ButtonSheet();
    record.placement = RECT{0, 0, 60, 20};
    button->CStatic::Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(20, 20, 140, 60), s.scene.dialog, kSubjectId);
    button->CreateDefaultButton(s.scene.dialog, kSubjectId, &record);
    button->HandleKeys(QNB_HANDLE_SPACE);
    s.scene.controls.push_back(button);
    s.control = button;
    s.ops = {
        {"SetText", [](Subject& t) { As<CQN_UniButton>(t)->SetText("renamed"); return std::optional<bool>(); }},
        {"SetCheck", [](Subject& t) { As<CQN_UniButton>(t)->SetCheck(1, 1); return std::optional<bool>(); }},
        {"InvalidateCtrl", [](Subject& t) { As<CQN_UniButton>(t)->InvalidateCtrl(0); return std::optional<bool>(); }},
    };
}

// --- Fader -----------------------------------------------------------------------------------------

void MakeFader(Subject& s, int set)
{
    static valuetest::Skin skin;
    auto* fader = new CQN_Fader();
    s.scene.controls.push_back(fader);
    const DWORD flags = QNF_HORIZONTAL | (set == 1 ? QNF_SEND_MESSAGES | QNF_INPUT_NOTIFICATION : 0);
    skin.Apply(*fader, s.scene.dialog, flags, 100, 0, 0, true, kSubjectId);
    s.control = fader;
    s.ops = {
        {"SetRange", [](Subject& t) { As<CQN_Fader>(t)->SetRange(0, 50, 10); return std::optional<bool>(); }},
        {"SetFader", [](Subject& t) { As<CQN_Fader>(t)->SetFader(30, 0, 1); return std::optional<bool>(); }},
        {"SetThumbPos", [](Subject& t) { As<CQN_Fader>(t)->SetThumbPos(5, 1, 1); return std::optional<bool>(); }},
        {"SetDefaultPos", [](Subject& t) { return std::optional<bool>(As<CQN_Fader>(t)->SetDefaultPos(20)); }},
    };
}
} // namespace

void AddValueScenarios(std::vector<Scenario>& scenarios)
{
    const Scenario button{"Button", {"Push", "AutoRepeat"}, {Kill::Window, Kill::Object, Kill::Dialog},
                          reentry::FaultsCounted::All, &MakeButton,
                          // The drawer's callbacks went on after the window went in the first of them.
                          {{0, {"qnubguiblOnBackgroundDraw", Kill::Window, "click"}}}};
    scenarios.push_back(button);
    const Scenario fader{"Fader", {"Plain", "Notifying"}, {Kill::Window, Kill::Object, Kill::Dialog},
                         reentry::FaultsCounted::All, &MakeFader,
                         // SetDefaultPos answered success for a fader its listener deleted.
                         {{0, {"OnPropertyChanged 21", Kill::Object, "host: SetDefaultPos"}}}};
    scenarios.push_back(fader);
}
} // namespace sweep
