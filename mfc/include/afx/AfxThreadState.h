// The window layer's state of one thread: the object the creation hook attaches to the next window,
// the message being dispatched (which Default and reflection work on), the dispatch depth that bounds
// the life of temporary objects, the menu-tracking fields and the thread's CWinThread.
//
// Temporary objects (what FromHandle answers for a handle no object owns) belong to the thread that
// asked for them. One asked for inside a message handler lives until that handler's message is
// dispatched; one asked for outside any handler lives until the thread's idle time
// (CWinThread::OnIdle), an explicit AfxDeleteTempObjects or the end of the thread. No idle loop is
// needed: hosts and tests without a CWinApp get the same clean-up from the dispatch itself.
#pragma once

#include <afxver_.h>

class CWnd;
class CWinThread;
struct AFX_CREATE_BATCH;
struct AFX_TEMP_OBJECTS;

struct AFX_THREAD_STATE
{
    // Window creation
    CWnd* m_pWndInit;          // attached by the creation hook to the next window created
    LPCTSTR m_lpszInitClass;   // the class that window must have (null or an atom: not checked)
    HHOOK m_hHookOldCbtFilter; // the thread's creation hook while a creation runs
    int m_nHookUses;           // creations in progress (nested creations share the hook)
    AFX_CREATE_BATCH* m_pCreateBatch; // the innermost creation batch (each links to the one before)
    HWND m_hWndCreating;              // the window whose creation through the layer runs innermost

    // Message dispatch
    MSG m_lastSentMsg;           // the message being dispatched through the layer's window procedure
    MSG m_msgCur;                // the message the pump took last
    int m_nDispatchDepth;        // nesting of dispatch through the layer's window procedure
    HWND m_hLockoutNotifyWindow; // notifications to this window are dropped

    // Menu tracking: the window and the popup menu of the popup being tracked
    HWND m_hTrackingWindow;
    HMENU m_hTrackingMenu;

    // Tool tips: the thread's tool-tip control and the tool it shows now
    HWND m_hToolTip;
    HWND m_hToolOwner;      // the window whose OnToolHitTest made the tool
    INT_PTR m_nLastToolHit; // its answer (-1: none)
    HWND m_hLastToolWnd;    // the tool as the control knows it
    UINT_PTR m_nLastToolId;
    UINT m_nLastToolFlags;

    // The thread's CWinThread; null in threads that have none
    CWinThread* m_pCurrentWinThread;

    // The thread's wait cursor when there is no application
    int m_nWaitCursorCount;
    HCURSOR m_hcurWaitCursorRestore;

    // Implementation
    AFX_TEMP_OBJECTS* m_pTempObjects;
};
typedef AFX_THREAD_STATE _AFX_THREAD_STATE;

// The calling thread's state, created on first use and freed when the thread ends.
AFX_CORE_API AFX_THREAD_STATE* AFXAPI AfxGetThreadState();

// Deletes the calling thread's temporary objects that were made at the current dispatch depth or
// deeper (all of them outside any message handler). A caller must hold none of them.
AFX_CORE_API void AFXAPI AfxDeleteTempObjects();
// The calling thread's live temporary objects (windows, DCs, GDI objects and menus).
AFX_CORE_API int AFXAPI AfxGetTempObjectCount();
