// CQNThreadableDialogBase: the base of a host's dialog that runs on a thread of its own while it
// belongs visually to a window of another thread (a progress or meter window over a busy main
// window). The library derives nothing from it and starts no thread: it joins the dialog thread's
// input to the other thread's and converts the creation styles; the host's derived class supplies
// the window, its loop and its end through the five pure operations.
//
// CreateThreadedDialog runs on the dialog's own thread before its window exists. It never detaches
// the input again: the host calls AttachThreadInput(..., FALSE) when the dialog's thread ends, if it
// wants the threads apart before that.
// Ownership: no state; copies copy nothing. Thread: the dialog's own thread.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"

// The host's creation record: the thread whose input the dialog's thread joins, and its styles.
struct QNGUI_API CThreadableDialogCreateInfo
{
    enum ThreadedDialogStyles : DWORD
    {
        StyleNone = 0x0,
        StyleMinimizeBox = 0x1, // WS_MINIMIZEBOX (0x20000) into the window style
        StyleTopMost = 0x2,     // WS_EX_TOPMOST (0x8) into the extended style
    };

    DWORD threadId = 0; // 0: no thread to join
    ThreadedDialogStyles styles = StyleNone;
};

class QNGUI_API CQNThreadableDialogBase
{
  public:
    CQNThreadableDialogBase();
    CQNThreadableDialogBase(const CQNThreadableDialogBase& other);
    CQNThreadableDialogBase& operator=(const CQNThreadableDialogBase& other);
    virtual ~CQNThreadableDialogBase();

    // Operations
    // Joins this thread's input to the record's thread (focus, activation and key state become one).
    // False for a null record, a thread id of 0, or when the platform refuses.
    virtual bool CreateThreadedDialog(CThreadableDialogCreateInfo* info);

    // Overrides (the host's to supply; the library calls none of them)
    // Makes the dialog's window on this thread; true when it exists.
    virtual bool CreateDialogWindow(CThreadableDialogCreateInfo* info) = 0;
    // Runs the dialog's message loop until it ends; answers the dialog's result.
    virtual INT_PTR RunDialogLoop() = 0;
    // Asks the dialog to end with the result, from any thread.
    virtual void EndThreadedDialog(INT_PTR result) = 0;
    // The dialog's window; null before it exists and after it ended.
    virtual HWND GetDialogWindow() const = 0;
    // Called on the dialog's thread after its window went.
    virtual void OnThreadedDialogEnded() = 0;

  protected:
    // Implementation
    // StyleMinimizeBox ORs 0x20000 into style, StyleTopMost ORs 0x8 into exStyle; reserved is left as
    // it is, and nothing is cleared.
    void ConvertThreadedDialogStyles(const CThreadableDialogCreateInfo::ThreadedDialogStyles& styles, UINT& style,
                                     UINT& reserved, UINT& exStyle);
};
