// The sweep's scenarios of the input, list and menu controls.
#include <windows.h>

#include <afxwin.h>

#include <string>

#include "QNEInitProperties.h"
#include "QN_Edit.h"
#include "QN_ScrollBar.h"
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
} // namespace

void AddInputScenarios(std::vector<Scenario>& scenarios)
{
    scenarios.push_back({"Edit", {"SingleLine"}, {Kill::Window, Kill::Object, Kill::Dialog},
                         reentry::FaultsCounted::All, &MakeEdit, {}});
}
} // namespace sweep
