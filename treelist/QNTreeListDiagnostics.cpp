#include <windows.h>

#include <afxwin.h>

#include "QNTreeListDiagnostics.h"

#include "QNTreeListCtrl.h"

int qnlibs::treelist::diagnostics::LiveControlCount()
{
    return CQNTreeListCtrl::GetLiveCount();
}

const QNTreeListManager* qnlibs::treelist::diagnostics::ControlManager(CWnd* control)
{
    CQNTreeListCtrl* engine = dynamic_cast<CQNTreeListCtrl*>(control);
    return engine ? engine->GetManager() : nullptr;
}

LRESULT qnlibs::treelist::diagnostics::SendNotification(CWnd* control, int code, LPARAM argument)
{
    CQNTreeListCtrl* engine = dynamic_cast<CQNTreeListCtrl*>(control);
    if (!engine)
        return 0;
    return CQNTreeListCtrl::IsDirectCode(code) ? engine->NotifyHostDirect(code, argument)
                                               : engine->NotifyHost(code, argument);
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
