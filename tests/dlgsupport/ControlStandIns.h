// What the dialog-support tests share for making children: every skinned control the dialog
// support recognises by type is built now, so the tests use the library's CQN_UniButton, CQN_Fader,
// CQN_Edit, CQN_Knob and CQN_ComboBox themselves; plain windows are "STATIC" children.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "QNDialogSupportControls.h"

namespace standin
{
inline bool CreateChild(CWnd& window, CWnd* parent, UINT id, const CRect& rect, DWORD style = WS_VISIBLE)
{
    return window.CreateEx(0, "STATIC", "", WS_CHILD | style, rect, parent, id) != FALSE;
}
} // namespace standin
