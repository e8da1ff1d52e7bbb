// The XML reader's COM owners. Every COM pointer of the reader lives in a ComPtr (the library's one
// interface-reference owner) so that no early return or exception leaks it; BSTRs and VARIANTs get
// owners of their own.
#pragma once
#include <windows.h>

#include "detail/QnComRef.h"

namespace common::general::io::detail
{
template <class I> using ComPtr = QnOSAL::detail::QnComRef<I>;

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
