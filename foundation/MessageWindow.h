// qnlibs::MessageWindow: a message-only window (parent HWND_MESSAGE: never shown, receives posted and
// timer messages only) that lives exactly as long as the object. A window of the MFC-compatible layer
// of the layer's own class (AfxRegisterWndClass with no style, cursor, brush or icon), so the class
// belongs to the layer and stays valid whether or not this library is loaded. Derived classes handle
// messages in WindowProc; everything else goes to the default window procedure.
//
// Thread: the thread that constructs the object owns the window and must destroy it.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "QNGUIExport.h"

namespace qnlibs
{
class QNGUI_API MessageWindow : public CWnd
{
  public:
    // GetSafeHwnd is null when the window could not be created.
    MessageWindow();
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;
    ~MessageWindow() override;
};
} // namespace qnlibs
