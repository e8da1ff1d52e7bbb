// The core of the MFC-compatible layer: objects and run-time classes, exceptions, strings, points,
// sizes and rectangles, collections, files, the module and resource chain, and debug checks.
#pragma once

#include <windows.h>

#include <afx/AfxModuleState.h>
#include <afx/CDynLinkLibrary.h>
#include <afx/CException.h>
#include <afx/CFile.h>
#include <afx/CFileException.h>
#include <afx/CObject.h>
#include <afx/CPoint.h>
#include <afx/CRect.h>
#include <afx/CRuntimeClass.h>
#include <afx/CSize.h>
#include <afx/CString.h>
#include <afx/CollectionHelpers.h>
#include <afx/Diagnostics.h>
#include <afxcoll.h>
#include <afxtempl.h>
#include <afxver_.h>

#include <tchar.h>
