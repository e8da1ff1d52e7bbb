// CQNGDIPlusToken: starts GDI+ when made and shuts it down when destroyed. One instance at most,
// made on first use by QNGUI_EnsureGDIPlus and destroyed at library unload. UI thread.
//
// The unload runs under the loader lock, where nothing may wait for another thread. So GDI+ runs
// without its background thread (whose end GdiplusShutdown would wait for): its notification hook
// takes the thread's place on the thread that started GDI+, and is undone there at unload. A library
// freed from another thread cannot undo the hook from there, and leaves GDI+ started (and loaded).
#pragma once
#include <windows.h>

#include <basetsd.h>

namespace qnlibs::graphics
{
class CQNGDIPlusToken
{
  public:
    CQNGDIPlusToken();
    virtual ~CQNGDIPlusToken();
    CQNGDIPlusToken(const CQNGDIPlusToken&) = delete;
    CQNGDIPlusToken& operator=(const CQNGDIPlusToken&) = delete;

    bool IsStarted() const { return m_token && *m_token; }

  private:
    using UnhookProc = void(WINAPI*)(ULONG_PTR);

    ULONG_PTR* m_token;            // 0 when GDI+ refused to start
    UnhookProc m_unhook = nullptr; // null while no hook is set
    ULONG_PTR m_hookToken = 0;
    DWORD m_hookThread = 0; // the thread that set the hook
};
} // namespace qnlibs::graphics
