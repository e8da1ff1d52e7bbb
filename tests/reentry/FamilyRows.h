// What the family files of the table share: the entries of the drawing table (DrawingRows.cpp), each
// made in its family's file, and a listener of the property changes every control tells.
#pragma once

#include <functional>

#include "QNPropertyChangedListener.h"
#include "ReentryRows.h"

namespace reentry
{
// A control that draws with a host's callback: the entry makes it on a dialog and repaints it, and the
// callback named `call` destroys as `kill` says.
void ButtonDrawingRow(Probe& probe, Kill kill, const char* call);
// The button on a skinned dialog that composes its memory-drawn controls; at every background drawing.
void ComposedButtonDrawingRow(Probe& probe, Kill kill);
void LabelDrawingRow(Probe& probe, Kill kill, const char* call);
void PointFieldDrawingRow(Probe& probe, Kill kill, const char* call);
// `call`: "resize" (the fader sized anew) or "uncover" (a part of it comes to show).
void FaderDrawingRow(Probe& probe, Kill kill, const char* call);
void ReportListDrawingRow(Probe& probe, Kill kill);
void TreeListColumnDrawingRow(Probe& probe, Kill kill);

// Hears a control's property changes and passes them on by name: "size", "position", "enabled",
// "visibility", "value", "state", "text" (and "property" for the others).
struct PropertyListener : CQNPropertyChangedListener
{
    std::function<void(const char*)> on;
    void OnPropertyChanged(CQN_Sender*, int propertyId) override;
};

// Makes the listener destroy as `kill` says at the nth property change it hears (AtEveryNotification).
void DestroyAtNthChange(PropertyListener& listener, Probe& probe, Scene& scene, Kill kill, CWnd*& control, int nth);

// How a host changes a control's properties: its window resized, disabled, or given a text.
enum class HostChange
{
    Resize,
    Disable,
    Text,
};
void Change(HWND window, HostChange change);
} // namespace reentry
