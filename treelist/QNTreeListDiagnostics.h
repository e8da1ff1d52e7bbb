// What tests and benchmarks read of the tree-list engine that hosts never need: the number of
// engine objects alive, the element manager a control takes new elements from, and a way to send
// any notification code through the engine's delivery.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <utility>
#include <vector>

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
// A from-scratch layout pass of the tree mode: each shown row in display order with the rectangle
// the pass gives it, and the whole size. The row index must answer the same.
QNGUI_API void ReferenceLayout(CWnd* control, std::vector<std::pair<QNTreeElement*, RECT>>& rows, SIZE& whole);
// What the row index answers: the row at a y position (tree coordinates) and a row's display index.
QNGUI_API QNTreeElement* RowAtY(CWnd* control, int y);
QNGUI_API int DisplayIndex(CWnd* control, QNTreeElement* element);
// Puts the scroll position and target at a point, without clamping or snapping.
QNGUI_API void SetScrollPosition(CWnd* control, POINT position);
// The period of the held scroll button's repeat timer (0 while no button is held), and the drop
// target of the last drag feedback (an element, QNTE_FIRST, QNTE_LAST or null).
QNGUI_API UINT ScrollRepeatInterval(CWnd* control);
QNGUI_API QNTreeElement* DropTarget(CWnd* control);
// The size of a control's last paint buffer, and of the part its cached background layer holds
// (0 x 0 while it holds none).
QNGUI_API SIZE PaintBufferSize(CWnd* control);
QNGUI_API SIZE BackgroundCacheSize(CWnd* control);
// The size of the normal (0) or pressed (1) frame picture.
QNGUI_API SIZE FramePictureSize(CWnd* control, int which);
// Rows drawn by tree-mode paint passes and row-index nodes passed by its queries since the last reset.
struct PaintCounters
{
    long long rowsPainted;
    long long indexNodes;
};
QNGUI_API PaintCounters ReadPaintCounters();
QNGUI_API void ResetPaintCounters();
// Elements the walks of the selection queries (the caret, the first selected element, the count,
// clearing the selection) have passed since the last reset.
QNGUI_API long long ReadSelectionWalked();
QNGUI_API void ResetSelectionWalked();
// Rows the layout of every control has measured, and the expansion reports every control has made
// (each measures its element and is offered to the host), since the last reset.
struct WorkCounters
{
    long long rowsMeasured;
    long long expansionReports;
};
QNGUI_API WorkCounters ReadWorkCounters();
QNGUI_API void ResetWorkCounters();
} // namespace qnlibs::treelist::diagnostics
