// Dialogs: CDialog (afxwin.h) and the editable dialog template.
#pragma once

#include <afxwin.h>

#include <afx/CDialogTemplate.h>
