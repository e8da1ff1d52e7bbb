// RAII owners for COM: an interface reference released when its owner goes, and the per-thread COM
// initialisation of one operation, undone only when it succeeded.
#pragma once
#include <windows.h>

#include <objbase.h>

namespace QnOSAL::detail
{
template <typename T> class QnComRef
{
  public:
    QnComRef() = default;
    ~QnComRef() { Reset(); }
    QnComRef(const QnComRef&) = delete;
    QnComRef& operator=(const QnComRef&) = delete;

    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    // The address to receive a new reference; releases the one held before.
    T** Receive()
    {
        Reset();
        return &m_p;
    }
    void** ReceiveVoid() { return reinterpret_cast<void**>(Receive()); }
    void Reset()
    {
        if (m_p)
            m_p->Release();
        m_p = nullptr;
    }

  private:
    T* m_p = nullptr;
};

class QnComScope
{
  public:
    QnComScope() : m_hr(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
    ~QnComScope()
    {
        if (SUCCEEDED(m_hr))
            CoUninitialize();
    }
    QnComScope(const QnComScope&) = delete;
    QnComScope& operator=(const QnComScope&) = delete;

  private:
    HRESULT m_hr;
};
} // namespace QnOSAL::detail
