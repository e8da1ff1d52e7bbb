// Rows of the tree-list list box's drag: two list boxes of one dialog wired as a host wires them (the
// source's QueryDrop and DoDrop find the list box under the pointer and call its OnQueryDrop and
// OnDoDrop); the host deletes the source or the target list box, destroys one's window, or deletes
// the dialog with both, from inside QueryDrop or DoDrop.
#include <windows.h>

#include <afxwin.h>

#include <string>

#include "QN_QNTLCBaseListbox.h"
#include "QN_QNTLCDropContainer.h"
#include "QN_QNTLCViewItem.h"
#include "QnLayerPump.h"
#include "ReentryRows.h"

namespace reentry
{
namespace
{
constexpr UINT kDragSourceId = 1201;
constexpr UINT kDragTargetId = 1202;

// What the host destroys.
enum class DragKill
{
    SourceWindow,
    Source,
    TargetWindow,
    Target,
    Dialog,
};

const char* DragKillName(DragKill kill)
{
    switch (kill)
    {
    case DragKill::SourceWindow:
        return "DestroysTheSourceWindow";
    case DragKill::Source:
        return "DeletesTheSource";
    case DragKill::TargetWindow:
        return "DestroysTheTargetWindow";
    case DragKill::Target:
        return "DeletesTheTarget";
    default:
        return "DeletesTheDialog";
    }
}

class DragListbox : public CQN_QNTLCBaseListbox
{
  public:
    DragListbox* peer = nullptr;
    std::function<void(const char*)> on; // "query" and "drop", before the host hands them on

  protected:
    DragListbox* Target(CQN_QNTLCDropContainer* container)
    {
        const HWND window = FindTarget(container->GetPoint());
        if (!peer || !peer->m_hWnd || !window)
            return nullptr;
        return window == peer->m_hWnd || ::IsChild(peer->m_hWnd, window) ? peer : nullptr;
    }
    int QueryDrop(CQN_QNTLCDropContainer* container) override
    {
        const CQNLifeToken::Watch alive(*this);
        on("query");
        if (alive.GoesOn())
            if (DragListbox* target = Target(container))
                target->OnQueryDrop(container);
        return 0;
    }
    int DoDrop(CQN_QNTLCDropContainer* container) override
    {
        const CQNLifeToken::Watch alive(*this);
        on("drop");
        if (!alive.GoesOn())
            return 0;
        if (DragListbox* target = Target(container))
            target->OnDoDrop(container);
        return CQN_QNTLCBaseListbox::DoDrop(container);
    }
};

// The user drags item "a2" of the left list box onto the right one.
void ListboxDragRow(Probe& probe, const char* when, DragKill kill)
{
    CQN_QNTLCBaseListbox::m_bSuppressDnD = 0;
    Scene scene;
    auto* source = new DragListbox();
    auto* target = new DragListbox();
    scene.controls.push_back(source);
    scene.controls.push_back(target);
    source->CreateWinStyle(scene.dialog, kDragSourceId, CRect(10, 10, 190, 290), 0, 0, 0);
    target->CreateWinStyle(scene.dialog, kDragTargetId, CRect(210, 10, 390, 290), 0, 0, 0);
    source->peer = target;
    target->peer = source;
    CQN_QNTLCViewItem* dragged = nullptr;
    for (const char* name : {"a1", "a2", "a3"})
    {
        auto* item = new CQN_QNTLCViewItem(name, nullptr);
        source->AddItem(item);
        if (std::string(name) == "a2")
            dragged = item;
    }
    target->AddItem(new CQN_QNTLCViewItem("b1", nullptr));
    qntest::PumpLayer();
    const bool sourceDoomed = kill != DragKill::Target && kill != DragKill::TargetWindow;
    const bool targetDoomed = kill != DragKill::Source && kill != DragKill::SourceWindow;
    auto handle = [&](bool fromSource, const char* name) {
        // The list box that stays goes on with the drag: only what the doomed one says is late.
        if (probe.destroyed && !(fromSource ? sourceDoomed : targetDoomed))
            return;
        if (!probe.Arrived(name) || std::string(name) != when)
            return;
        probe.Destroy([&] {
            CWnd* doomed = nullptr;
            // One list deleted: the other forgets it as its peer.
            auto deleteList = [&](DragListbox*& gone, DragListbox* other) {
                other->peer = nullptr;
                doomed = gone;
                gone = nullptr;
                scene.Destroy(Kill::Object, doomed);
            };
            switch (kill)
            {
            case DragKill::SourceWindow:
                source->DestroyWindow();
                break;
            case DragKill::TargetWindow:
                target->DestroyWindow();
                break;
            case DragKill::Source:
                deleteList(source, target);
                break;
            case DragKill::Target:
                deleteList(target, source);
                break;
            case DragKill::Dialog:
                source = target = nullptr;
                scene.Destroy(Kill::Dialog, doomed);
                break;
            }
        });
    };
    source->on = [&handle](const char* name) { handle(true, name); };
    target->on = [&handle](const char* name) { handle(false, name); };
    // The mouse goes to the source's tree-list window, as the user's does.
    const HWND list = source->GetSafeHwnd();
    RECT itemRect{};
    source->GetItemRect(dragged, &itemRect);
    POINT from{(itemRect.left + itemRect.right) / 2, (itemRect.top + itemRect.bottom) / 2};
    ::MapWindowPoints(source->m_hWnd, list, &from, 1);
    POINT to{300, 60};
    ::MapWindowPoints(scene.dialog->m_hWnd, list, &to, 1);
    probe.armed = true;
    Drag(list, from, to);
    scene.Finish();
    CQN_QNTLCBaseListbox::m_bSuppressDnD = 0;
}
} // namespace

void AddListboxDragRows(std::vector<Row>& rows)
{
    for (const char* when : {"query", "drop"})
        for (DragKill kill :
             {DragKill::SourceWindow, DragKill::Source, DragKill::TargetWindow, DragKill::Target, DragKill::Dialog})
            rows.push_back({std::string("TreeListListbox_") +
                                (std::string(when) == "query" ? "QueryDrop_" : "DoDrop_") + DragKillName(kill),
                            [when, kill](Probe& p) { ListboxDragRow(p, when, kill); }});
}
} // namespace reentry
