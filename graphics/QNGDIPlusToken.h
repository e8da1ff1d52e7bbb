// CQNGDIPlusToken: starts GDI+ when made and shuts it down when destroyed. One instance at most,
// made on first use by QNGUI_EnsureGDIPlus and destroyed at library unload. UI thread.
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
    ULONG_PTR* m_token; // 0 when GDI+ refused to start
};
} // namespace qnlibs::graphics
