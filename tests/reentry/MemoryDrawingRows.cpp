// Rows of memory drawing: the host answers the activation question (whether its dialog composes the
// controls in memory) and destroys in its answer. A label registering with the host's composing dialog
// as it is initialised, and a drawing manager of the host's own whose listener deletes it, must stop
// there and answer that nothing was done.
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "IQNMemoryRCDrawingManagerListener.h"
#include "QNMemoryRCDrawingManager.h"
#include "QN_Static.h"
#include "QnTestDrawingDialog.h"
#include "ReentryRows.h"

namespace reentry
{
namespace
{
constexpr UINT kComposedLabelId = 811;

using ActivationAsked = std::function<void()>;

// A dialog of the host's inside the scene's dialog that composes its controls in memory; its answer to
// the activation question runs `asked` (held by the row: the dialog may go inside it).
class AskingDialog : public qntest::DrawingDialog
{
  public:
    explicit AskingDialog(CWnd& parent) : DrawingDialog(UseControlBlitting, 200, 80, WS_POPUP | WS_CLIPCHILDREN)
    {
        ::SetWindowLongA(m_hWnd, GWL_STYLE, WS_CHILD | WS_CLIPCHILDREN);
        ::SetParent(m_hWnd, parent.m_hWnd);
        ::SetWindowPos(m_hWnd, nullptr, 10, 10, 200, 80,
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    }

    const ActivationAsked* asked = nullptr;

    bool IsMemoryRCDrawingActivated(memorydrawing::MemoryDrawingActivationDetails& details) const override
    {
        const bool active = DrawingDialog::IsMemoryRCDrawingActivated(details);
        if (asked)
            (*asked)(); // the last use of this dialog
        return active;
    }
};

// The label registers with the composing dialog as Init finishes it; the host destroys as `kill` says
// at the dialog's nth activation question.
void ComposedLabelRow(Probe& probe, Kill kill, int nth)
{
    Scene scene;
    auto* dialog = new AskingDialog(*scene.dialog);
    scene.controls.push_back(dialog);
    auto* label = new CQN_Static();
    scene.controls.push_back(label);
    label->CStatic::Create("label", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(10, 10, 110, 30), dialog, kComposedLabelId);
    CWnd* control = label;
    int seen = 0;
    const ActivationAsked asked = [&] {
        if (probe.Arrived("activation question") && ++seen == nth)
            probe.Destroy([&] { scene.Destroy(kill, control); });
    };
    dialog->asked = &asked;
    probe.armed = true;
    label->Init(int(kComposedLabelId), "label", 12, RGB(0, 0, 0), 0, nullptr, CRect(0, 0, 0, 0), 1);
    probe.armed = false;
    if (kill != Kill::Dialog)
        dialog->asked = nullptr;
    scene.Finish();
}

// Hears the manager's activation question.
struct DrawingManagerListener : IQNMemoryRCDrawingManagerListener
{
    const ActivationAsked* asked = nullptr;
    void qnmrcdmlOnInvalidated(CQN_Sender*, const CQNRect<int>&) override {}
    void qnmrcdmlOnPaintToDeviceContext(CQN_Sender*, CDC*, const CQNRect<int>&) override {}
    bool qnmrcdmlOnRCDrawingActivation(CQN_Sender*, memorydrawing::MemoryDrawingActivationDetails&) override
    {
        (*asked)();
        return true;
    }
};

// What the host asks of its manager, and whether the answer claims a result.
struct DrawingManagerCall
{
    const char* name;
    bool (*answers)(CQNMemoryRCDrawingManager& manager);
};

const DrawingManagerCall kDrawingManagerCalls[] = {
    {"UpdateMemoryRC",
     [](CQNMemoryRCDrawingManager& m) { return m.UpdateMemoryRC(nullptr, CRect(0, 0, 100, 100), IQNMemoryRC::BltCopy); }},
    {"GetDrawerAtPoint", [](CQNMemoryRCDrawingManager& m) { return m.GetDrawerAtPoint(CQNPoint<int>(5, 5)) != nullptr; }},
    {"InjectMouseAction",
     [](CQNMemoryRCDrawingManager& m) {
         memorydrawing::MouseActionArgs args{};
         args.nAction = memorydrawing::MouseActionMove;
         return m.InjectMouseAction(args) != nullptr;
     }},
};

// A drawing manager of the host's own, deleted by its listener at the activation question.
void DrawingManagerRow(Probe& probe, const DrawingManagerCall& call)
{
    auto* manager = new CQNMemoryRCDrawingManager();
    DrawingManagerListener listener;
    const ActivationAsked asked = [&] {
        if (probe.Arrived("activation question"))
            probe.Destroy([&] { delete manager; });
    };
    listener.asked = &asked;
    manager->registerListener(&listener, 0);
    probe.armed = true;
    const bool answered = call.answers(*manager);
    probe.armed = false;
    if (probe.destroyed)
        EXPECT_FALSE(answered) << call.name << " claimed a result of a manager its listener deleted";
    else
        delete manager;
}
} // namespace

void AddMemoryDrawingRows(std::vector<Row>& rows)
{
    for (Kill kill : kAllKills)
        rows.push_back({std::string("MemoryDrawing_ComposedLabel_Init_ActivationQuestion_") + KillName(kill),
                        [kill](Probe& p) {
                            AtEveryNotification(p, [kill](Probe& one, int nth) { ComposedLabelRow(one, kill, nth); });
                        }});
    for (const DrawingManagerCall& call : kDrawingManagerCalls)
        rows.push_back({std::string("MemoryDrawing_Manager_") + call.name +
                            "_qnmrcdmlOnRCDrawingActivation_DeletesTheManager",
                        [&call](Probe& p) { DrawingManagerRow(p, call); }});
}
} // namespace reentry
