// The utilities of CQNGUIUtils that work on windows and DCs.
#include <windows.h>

#include <afxwin.h>

#include <cstdarg>

#include "QNGUIUtils.h"

namespace
{
// Calls act(item) for the dialog item of every id of the list, which ends with an id 0.
template <typename Act> void ForEachDialogItem(CDialog* dialog, int firstId, va_list ids, Act act)
{
    if (!dialog)
        return;
    for (int id = firstId; id != 0; id = va_arg(ids, int))
        if (CWnd* item = dialog->GetDlgItem(id))
            act(item);
}
} // namespace

void CQNGUIUtils::EnableWindow(CDialog* dialog, BOOL enable, int id, ...)
{
    va_list ids;
    va_start(ids, id);
    ForEachDialogItem(dialog, id, ids, [enable](CWnd* item) { item->EnableWindow(enable); });
    va_end(ids);
}

void CQNGUIUtils::ShowWindow(CDialog* dialog, int showCommand, int id, ...)
{
    va_list ids;
    va_start(ids, id);
    ForEachDialogItem(dialog, id, ids, [showCommand](CWnd* item) { item->ShowWindow(showCommand); });
    va_end(ids);
}

void CQNGUIUtils::MarkClippedString(CDC* dc, CRect* rect, const char* text, UINT format, const CQN_ControlBase*)
{
    if (!dc || !rect || !text)
        return;
    // Measured only: a clipped caption gets no mark.
    CRect measured = *rect;
    dc->DrawText(text, -1, &measured, format | DT_CALCRECT);
}
