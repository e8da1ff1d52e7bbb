#include <windows.h>

#include "MessageWindow.h"

namespace qnlibs
{
MessageWindow::MessageWindow()
{
    CreateEx(0, AfxRegisterWndClass(0, NULL, NULL, NULL), "CQN_MessageWindow", 0, 0, 0, 0, 0, HWND_MESSAGE, 0);
}

MessageWindow::~MessageWindow()
{
    // Messages that still arrive while the window goes reach this class's procedure, not a derived
    // class's, whose part of the object is gone already.
    if (GetSafeHwnd())
        DestroyWindow();
}
} // namespace qnlibs
