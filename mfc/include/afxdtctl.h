// The date and time controls.
#pragma once

#include <afx/CDateTimeCtrl.h>
#include <afxwin.h>

#include <commctrl.h>
