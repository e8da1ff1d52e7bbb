/*
 * Routes ProbeControl's mouse moves and paints to its handlers, others to CQN_SimpleControl.
 */
#include <windows.h>

#include <afxwin.h>

#include "ControlsTestSupport.h"

namespace ctltest
{
BEGIN_MESSAGE_MAP(ProbeControl, CQN_SimpleControl)
    ON_WM_MOUSEMOVE()
    ON_WM_PAINT()
END_MESSAGE_MAP()
} // namespace ctltest
