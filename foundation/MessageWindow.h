// qnlibs::MessageWindow: a message-only window (parent HWND_MESSAGE: never shown, receives posted and
// timer messages only) that lives exactly as long as the object. Derived classes handle messages in
// WindowProc; everything else goes to the default window procedure.
//
// Thread: the thread that constructs the object owns the window and must destroy it.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"

namespace qnlibs
{
class QNGUI_API MessageWindow
{
  public:
    MessageWindow();
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;
    virtual ~MessageWindow();

    // Attributes
    // Null when the window could not be created.
    HWND GetSafeHwnd() const { return m_hWnd; }

    // Library unload, once the library's own message windows are gone: unregisters the window class
    // that the first message window registered.
    static void ReleaseWindowClass();

  protected:
    // Overrides
    // A handler may destroy the object; it must then not touch it after returning.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    static LRESULT CALLBACK StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd;
};
} // namespace qnlibs
