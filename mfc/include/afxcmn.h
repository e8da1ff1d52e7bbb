// The common controls. The platform's declarations come with afxwin.h; the control wrappers join
// here as they are built.
#pragma once

#include <afxwin.h>

#include <commctrl.h>
