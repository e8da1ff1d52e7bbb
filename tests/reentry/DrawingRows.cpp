// The table of drawing callbacks: a host that deletes the control, or destroys its window or dialog,
// while the control draws. What the control draws after the callback, and the copy of its memory
// context to the window, must not touch what went. Also the property listener the families share.
#include <windows.h>

#include <string>
#include <vector>

#include "FamilyRows.h"
#include "QN_ControlBase.h"

namespace reentry
{
namespace
{
struct DrawingCall
{
    const char* family;
    const char* callback; // as the host knows it
    void (*run)(Probe&, Kill);
};

const DrawingCall kDrawingCalls[] = {
    {"Button", "qnbBackgroundDraw", [](Probe& p, Kill k) { ButtonDrawingRow(p, k, "background"); }},
    {"ComposedButton", "qnbBackgroundDraw", &ComposedButtonDrawingRow},
    {"Label", "qnsBackgroundDraw", [](Probe& p, Kill k) { LabelDrawingRow(p, k, "background"); }},
    {"Label", "qnsDrawText", [](Probe& p, Kill k) { LabelDrawingRow(p, k, "drawtext"); }},
    {"PointField", "qnpfBackgroundDraw", [](Probe& p, Kill k) { PointFieldDrawingRow(p, k, "background"); }},
    {"PointField", "qnpfFunctionLayerDraw", [](Probe& p, Kill k) { PointFieldDrawingRow(p, k, "layer"); }},
    {"PointField", "qnpfPointDrawn", [](Probe& p, Kill k) { PointFieldDrawingRow(p, k, "point"); }},
    {"PointField", "qnpfForegroundDraw", [](Probe& p, Kill k) { PointFieldDrawingRow(p, k, "foreground"); }},
    {"ReportList", "qnlcLayerUpdated", &ReportListDrawingRow},
    // The background the host draws for the fader, drawn again from the fader's own paint.
    {"Fader", "SetDrawnBackground_Resized", [](Probe& p, Kill k) { FaderDrawingRow(p, k, "resize"); }},
    {"Fader", "SetDrawnBackground_Uncovered", [](Probe& p, Kill k) { FaderDrawingRow(p, k, "uncover"); }},
    {"TreeList", "qnqntlclbDrawColumn", &TreeListColumnDrawingRow},
};
} // namespace

void AddDrawingRows(std::vector<Row>& rows)
{
    for (Kill kill : kAllKills)
        for (const DrawingCall& call : kDrawingCalls)
        {
            auto* run = call.run;
            rows.push_back({std::string("Drawing_") + call.family + "_" + call.callback + "_" + KillName(kill),
                            [run, kill](Probe& p) { run(p, kill); }});
        }
}
} // namespace reentry

namespace reentry
{
void PropertyListener::OnPropertyChanged(CQN_Sender*, int propertyId)
{
    switch (propertyId)
    {
    case QNPROPERTY_STATE:
        return on("state");
    case QNPROPERTY_POSITION:
        return on("position");
    case QNPROPERTY_SIZE:
        return on("size");
    case QNPROPERTY_VISIBILITY:
        return on("visibility");
    case QNPROPERTY_TEXT:
        return on("text");
    case QNPROPERTY_ENABLED:
        return on("enabled");
    case QNPROPERTY_VALUE:
        return on("value");
    default:
        return on("property");
    }
}

void DestroyAtNthChange(PropertyListener& listener, Probe& probe, Scene& scene, Kill kill, CWnd*& control, int nth)
{
    listener.on = [&probe, &scene, &control, kill, nth, seen = 0](const char* name) mutable {
        if (probe.Arrived(name) && ++seen == nth)
            probe.Destroy([&] { scene.Destroy(kill, control); });
    };
}

void Change(HWND window, HostChange change)
{
    if (!::IsWindow(window))
        return;
    switch (change)
    {
    case HostChange::Resize:
        ::SetWindowPos(window, nullptr, 0, 0, 150, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    case HostChange::Disable:
        ::EnableWindow(window, FALSE);
        break;
    case HostChange::Text:
        ::SetWindowTextA(window, "changed");
        break;
    }
}
} // namespace reentry
