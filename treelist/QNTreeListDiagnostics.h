// What tests and benchmarks read of the tree-list engine that hosts never need: the number of
// engine objects alive, the element manager a control takes new elements from, and a way to send
// any notification code through the engine's delivery.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "QNGUIExport.h"

class QNTreeListManager;
struct QNTreeElement;

namespace qnlibs::treelist::diagnostics
{
// Tree-list engine objects alive in the process.
QNGUI_API int LiveControlCount();
// The manager of a control made by CreateTreeListCtrl; null for another window.
QNGUI_API const QNTreeListManager* ControlManager(CWnd* control);
// Sends a notification as the engine does: the drawing, keyboard and measuring codes through their
// own path, every other code through the general one. Answers the notification's result.
QNGUI_API LRESULT SendNotification(CWnd* control, int code, LPARAM argument);
// Marks a control's layout current, as a layout pass does, so that tests see the stale marks count.
QNGUI_API void MarkLayoutCurrent(CWnd* control);
// The engine's keyboard navigation step (directions 1, 2, 4, 8 and 16).
QNGUI_API QNTreeElement* NeighbourItem(CWnd* control, QNTreeElement* element, int direction);
} // namespace qnlibs::treelist::diagnostics
