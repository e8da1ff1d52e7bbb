#include "ControlTestSupport.h"

namespace mfctest
{
BEGIN_MESSAGE_MAP(CLoggingDialog, CDialog)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
END_MESSAGE_MAP()
} // namespace mfctest
