// The common controls: the image list and the wrappers of the common-control windows.
#pragma once

#include <afx/CHeaderCtrl.h>
#include <afx/CImageList.h>
#include <afx/CListCtrl.h>
#include <afx/CRichEditCtrl.h>
#include <afx/CSpinButtonCtrl.h>
#include <afx/CStatusBarCtrl.h>
#include <afx/CTabCtrl.h>
#include <afxwin.h>

#include <commctrl.h>
