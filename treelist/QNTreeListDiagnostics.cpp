/*
 * Gives callers that hold only a CWnd a way to inspect and drive a tree-list control's internals.
 * The functions taking a control find the engine by dynamic_cast, so a null pointer or a window of
 * another class yields a neutral answer or no action. The counters are statics shared by all
 * controls: to measure one operation, reset them, run it and then read, with no other control
 * working in between.
 */
#include <windows.h>

#include <afxwin.h>

#include "QNTreeListDiagnostics.h"

#include "QNTreeListCtrl.h"

int qnlibs::treelist::diagnostics::LiveControlCount()
{
    return CQNTreeListCtrl::GetLiveCount();
}

// The manager is handed out as const, for looking at the tree and not for changing it.
const QNTreeListManager* qnlibs::treelist::diagnostics::ControlManager(CWnd* control)
{
    CQNTreeListCtrl* engine = dynamic_cast<CQNTreeListCtrl*>(control);
    return engine ? engine->GetManager() : nullptr;
}

// Takes the route that IsDirectCode picks for the code. The answer starts at 0, which is also what
// the caller gets for a window that is not a tree list.
LRESULT qnlibs::treelist::diagnostics::SendNotification(CWnd* control, int code, LPARAM argument)
{
    CQNTreeListCtrl* engine = dynamic_cast<CQNTreeListCtrl*>(control);
    if (!engine)
        return 0;
    LRESULT answer = 0;
    // The caller asks for the answer alone: the host's other doings are the caller's to see.
    static_cast<void>(CQNTreeListCtrl::IsDirectCode(code) ? engine->NotifyHostDirect(code, argument, answer)
                                                          : engine->NotifyHost(code, argument, answer));
    return answer;
}

void qnlibs::treelist::diagnostics::MarkLayoutCurrent(CWnd* control)
{
    if (CQNTreeListCtrl* engine = dynamic_cast<CQNTreeListCtrl*>(control))
        engine->MarkLayoutCurrent();
}

QNTreeElement* qnlibs::treelist::diagnostics::NeighbourItem(CWnd* control, QNTreeElement* element, int direction)
{
    CQNTreeListCtrl* engine = dynamic_cast<CQNTreeListCtrl*>(control);
    return engine ? engine->GetNeighbourItem(element, direction) : nullptr;
}

// Both outputs are emptied first, so rows from an earlier call do not survive when the window is
// not a tree list.
void qnlibs::treelist::diagnostics::ReferenceLayout(CWnd* control, std::vector<std::pair<QNTreeElement*, RECT>>& rows,
                                                    SIZE& whole)
{
    rows.clear();
    whole = SIZE{0, 0};
    if (CQNTreeListCtrl* engine = dynamic_cast<CQNTreeListCtrl*>(control))
        engine->ComputeReferenceLayout(rows, whole);
}

QNTreeElement* qnlibs::treelist::diagnostics::RowAtY(CWnd* control, int y)
{
    CQNTreeListCtrl* engine = dynamic_cast<CQNTreeListCtrl*>(control);
    return engine ? engine->RowAtY(y) : nullptr;
}

// A window that is not a tree list gives -1, as 0 could be mistaken for a first position.
int qnlibs::treelist::diagnostics::DisplayIndex(CWnd* control, QNTreeElement* element)
{
    CQNTreeListCtrl* engine = dynamic_cast<CQNTreeListCtrl*>(control);
    return engine ? engine->DisplayIndexOf(element) : -1;
}

void qnlibs::treelist::diagnostics::SetScrollPosition(CWnd* control, POINT position)
{
    if (CQNTreeListCtrl* engine = dynamic_cast<CQNTreeListCtrl*>(control))
        engine->SetScrollPositionForTesting(position);
}

// The values are filled by position: painted rows first, then the row index's node visits.
qnlibs::treelist::diagnostics::PaintCounters qnlibs::treelist::diagnostics::ReadPaintCounters()
{
    return PaintCounters{CQNTreeListCtrl::s_llPaintedRows, RowIndex::s_llNodeVisits};
}

// Clears exactly the pair that ReadPaintCounters returns; the selection and work counters run on.
void qnlibs::treelist::diagnostics::ResetPaintCounters()
{
    CQNTreeListCtrl::s_llPaintedRows = 0;
    RowIndex::s_llNodeVisits = 0;
}

long long qnlibs::treelist::diagnostics::ReadSelectionWalked()
{
    return CQNTreeListCtrl::s_llSelectionWalked;
}

// Kept apart from the other resets, so the selection walk can be measured across them.
void qnlibs::treelist::diagnostics::ResetSelectionWalked()
{
    CQNTreeListCtrl::s_llSelectionWalked = 0;
}

// Filled by position as well: rows measured first, then expansion reports.
qnlibs::treelist::diagnostics::WorkCounters qnlibs::treelist::diagnostics::ReadWorkCounters()
{
    return WorkCounters{CQNTreeListCtrl::s_llRowsMeasured, CQNTreeListCtrl::s_llExpansionReports};
}

void qnlibs::treelist::diagnostics::ResetWorkCounters()
{
    CQNTreeListCtrl::s_llRowsMeasured = 0;
    CQNTreeListCtrl::s_llExpansionReports = 0;
}

// Here 0 stands for a window that is not a tree list.
UINT qnlibs::treelist::diagnostics::ScrollRepeatInterval(CWnd* control)
{
    CQNTreeListCtrl* engine = dynamic_cast<CQNTreeListCtrl*>(control);
    return engine ? engine->GetScrollRepeatIntervalForTesting() : 0;
}

QNTreeElement* qnlibs::treelist::diagnostics::DropTarget(CWnd* control)
{
    CQNTreeListCtrl* engine = dynamic_cast<CQNTreeListCtrl*>(control);
    return engine ? engine->GetDropTarget() : nullptr;
}

// An empty size comes back for a foreign window, so the result alone does not prove that the
// control holds no buffer.
SIZE qnlibs::treelist::diagnostics::PaintBufferSize(CWnd* control)
{
    CQNTreeListCtrl* engine = dynamic_cast<CQNTreeListCtrl*>(control);
    return engine ? engine->GetPaintBufferSizeForTesting() : SIZE{0, 0};
}

SIZE qnlibs::treelist::diagnostics::BackgroundCacheSize(CWnd* control)
{
    CQNTreeListCtrl* engine = dynamic_cast<CQNTreeListCtrl*>(control);
    return engine ? engine->GetBackgroundCacheSizeForTesting() : SIZE{0, 0};
}

// The value of which goes to the control unchecked here; its valid range is the control's matter.
SIZE qnlibs::treelist::diagnostics::FramePictureSize(CWnd* control, int which)
{
    CQNTreeListCtrl* engine = dynamic_cast<CQNTreeListCtrl*>(control);
    return engine ? engine->GetFramePictureSizeForTesting(which) : SIZE{0, 0};
}
