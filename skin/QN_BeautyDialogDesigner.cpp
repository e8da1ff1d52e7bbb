#include <windows.h>

#include "QN_BeautyDialogDesigner.h"

CQN_BeautyDialogDesigner::CQN_BeautyDialogDesigner() : m_dwBDDFlags(QNBDD_FLAG_NONE)
{
}

CQN_BeautyDialogDesigner::~CQN_BeautyDialogDesigner() = default;

bool CQN_BeautyDialogDesigner::GetControlCharacteristics(int index, QN_CONTROL_CHARACTERISTICS* out) const
{
    if (!out || index < 0 || index >= GetControlCount())
        return false;
    *out = m_vecControls[static_cast<size_t>(index)];
    return true;
}

int CQN_BeautyDialogDesigner::AddControlToControlList(QN_CONTROL_CHARACTERISTICS* record)
{
    if (!record)
        return -1;
    m_vecControls.push_back(*record);
    return GetControlCount() - 1;
}

void CQN_BeautyDialogDesigner::DestroyBeautyDialogDesigner()
{
}

void CQN_BeautyDialogDesigner::ReloadControlTemplateCacheEntries()
{
}

bool CQN_BeautyDialogDesigner::Size(UINT /*type*/, int /*width*/, int /*height*/)
{
    return false;
}
