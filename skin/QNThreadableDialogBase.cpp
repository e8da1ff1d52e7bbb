/*
 * Joins the calling thread's input to the thread named in the creation record and adds the window
 * style bits the record asks for; neither step keeps state or relies on the other.
 */
#include <windows.h>

#include "QNThreadableDialogBase.h"

CQNThreadableDialogBase::CQNThreadableDialogBase() = default;
CQNThreadableDialogBase::CQNThreadableDialogBase(const CQNThreadableDialogBase&) = default;
CQNThreadableDialogBase& CQNThreadableDialogBase::operator=(const CQNThreadableDialogBase&) = default;
CQNThreadableDialogBase::~CQNThreadableDialogBase() = default;

bool CQNThreadableDialogBase::CreateThreadedDialog(CThreadableDialogCreateInfo* info)
{
    if (!info || info->threadId == 0)
        return false;
    // AttachThreadInput fails while either thread has no message queue, and for a thread joined to
    // itself.
    return ::AttachThreadInput(::GetCurrentThreadId(), info->threadId, TRUE) == 1;
}

void CQNThreadableDialogBase::ConvertThreadedDialogStyles(const CThreadableDialogCreateInfo::ThreadedDialogStyles& styles,
                                                          UINT& style, UINT& /*reserved*/, UINT& exStyle)
{
    if (styles & CThreadableDialogCreateInfo::StyleMinimizeBox)
        style |= 0x20000;
    if (styles & CThreadableDialogCreateInfo::StyleTopMost)
        exStyle |= 0x8;
}
