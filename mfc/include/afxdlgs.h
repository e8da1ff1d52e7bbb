// Dialogs: CDialog (afxwin.h), the editable dialog template and the common dialogs.
#pragma once

#include <afx/CColorDialog.h>
#include <afx/CCommonDialog.h>
#include <afx/CDialogTemplate.h>
#include <afxwin.h>
