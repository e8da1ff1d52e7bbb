// RAII owners for COM: an interface reference released when its owner goes (copies add a reference
// of their own), and the per-thread COM initialisation of one operation, undone only when it
// succeeded.
#pragma once
#include <windows.h>

#include <objbase.h>
#include <utility>

namespace QnOSAL::detail
{
template <typename T> class QnComRef
{
  public:
    QnComRef() = default;
    // Takes a reference the caller already owns (as COM out parameters hand them over).
    static QnComRef Adopt(T* p)
    {
        QnComRef result;
        result.m_p = p;
        return result;
    }
    // Adds a reference of its own.
    static QnComRef Share(T* p)
    {
        if (p)
            p->AddRef();
        return Adopt(p);
    }
    QnComRef(const QnComRef& other) : m_p(other.m_p)
    {
        if (m_p)
            m_p->AddRef();
    }
    QnComRef(QnComRef&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    QnComRef& operator=(QnComRef other) noexcept
    {
        std::swap(m_p, other.m_p);
        return *this;
    }
    ~QnComRef() { Reset(); }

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
        if (T* p = std::exchange(m_p, nullptr))
            p->Release();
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
