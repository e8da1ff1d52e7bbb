// Dialogs: CDialog (afxwin.h) and the editable dialog template.
#pragma once

#include <afx/CDialogTemplate.h>
#include <afxwin.h>
