// Owns one COM interface reference: released when the holder goes, copied with AddRef. Every COM
// pointer of the XML reader lives in one of these so that no early return or exception leaks it.
#pragma once
#include <windows.h>

#include <utility>

namespace common::general::io::detail
{
template <class I> class ComPtr
{
  public:
    ComPtr() = default;
    // Takes a reference the caller already owns (as COM out parameters hand them over).
    static ComPtr Adopt(I* p)
    {
        ComPtr result;
        result.m_p = p;
        return result;
    }
    // Adds a reference of its own.
    static ComPtr Share(I* p)
    {
        if (p)
            p->AddRef();
        return Adopt(p);
    }
    ComPtr(const ComPtr& other) : m_p(other.m_p)
    {
        if (m_p)
            m_p->AddRef();
    }
    ComPtr(ComPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(m_p, other.m_p);
        return *this;
    }
    ~ComPtr() { Reset(); }

    void Reset()
    {
        if (I* p = std::exchange(m_p, nullptr))
            p->Release();
    }
    I* Get() const { return m_p; }
    I* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    // For out parameters: drops the current reference and receives a new one.
    I** Receive()
    {
        Reset();
        return &m_p;
    }

  private:
    I* m_p = nullptr;
};

// A BSTR owned for the length of a call.
class Bstr
{
  public:
    Bstr() = default;
    explicit Bstr(BSTR s) : m_s(s) {}
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    ~Bstr() { SysFreeString(m_s); }

    BSTR Get() const { return m_s; }
    BSTR* Receive()
    {
        SysFreeString(m_s);
        m_s = nullptr;
        return &m_s;
    }

  private:
    BSTR m_s = nullptr;
};

// A VARIANT cleared when it goes.
class Variant
{
  public:
    Variant() { VariantInit(&m_v); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    ~Variant() { VariantClear(&m_v); }

    VARIANT* Receive()
    {
        VariantClear(&m_v);
        return &m_v;
    }
    const VARIANT& Get() const { return m_v; }

  private:
    VARIANT m_v;
};
} // namespace common::general::io::detail
