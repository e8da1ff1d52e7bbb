// Windows, dialogs, device contexts and GDI objects of the MFC-compatible layer: message maps,
// CWnd, CDialog, CDC and its window DCs, the GDI object wrappers, CMenu, CWinThread and CWinApp,
// the wrappers of the predefined controls, message boxes and the wait cursor.
#pragma once

#include <windows.h>

#include <afx.h>
#include <afx/AfxInitRichEdit.h>
#include <afx/AfxMsgMap.h>
#include <afx/AfxThreadState.h>
#include <afx/CBitmap.h>
#include <afx/CBrush.h>
#include <afx/CClientDC.h>
#include <afx/CCmdTarget.h>
#include <afx/CComboBox.h>
#include <afx/CDC.h>
#include <afx/CDataExchange.h>
#include <afx/CDialog.h>
#include <afx/CEdit.h>
#include <afx/CFont.h>
#include <afx/CGdiObject.h>
#include <afx/CListBox.h>
#include <afx/CMenu.h>
#include <afx/CPaintDC.h>
#include <afx/CPalette.h>
#include <afx/CPen.h>
#include <afx/CRgn.h>
#include <afx/CScrollBar.h>
#include <afx/CSelectObject.h>
#include <afx/CStatic.h>
#include <afx/CWaitCursor.h>
#include <afx/CWinApp.h>
#include <afx/CWinThread.h>
#include <afx/CWindowDC.h>
#include <afx/CWnd.h>

#include <commctrl.h>
