// Resource ids of the dialog test DLL (shared by its .rc file and the tests).
#pragma once

#define IDD_TESTDLG 3001
#define IDD_TESTDLG_PLAIN 3002
#define IDC_TESTDLG_EDIT 3101
#define IDC_TESTDLG_LIST 3102
#define IDC_TESTDLG_LABEL 3103
