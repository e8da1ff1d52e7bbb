// Owners for raw GDI handles used by the text code: a created object deleted on scope exit, and a
// selection into a DC undone on scope exit.
#pragma once
#include <windows.h>

#include <utility>

namespace qngui::text::detail
{
template <class H> class ScopedGdiObject
{
  public:
    explicit ScopedGdiObject(H handle = nullptr) : m_handle(handle) {}
    ScopedGdiObject(const ScopedGdiObject&) = delete;
    ScopedGdiObject& operator=(const ScopedGdiObject&) = delete;
    ~ScopedGdiObject()
    {
        if (m_handle)
            DeleteObject(m_handle);
    }
    H Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }

  private:
    H m_handle;
};

class ScopedSelect
{
  public:
    ScopedSelect(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(object ? SelectObject(dc, object) : nullptr) {}
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;
    ~ScopedSelect()
    {
        if (m_previous)
            SelectObject(m_dc, m_previous);
    }

  private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// A memory DC deleted on scope exit.
class ScopedMemoryDC
{
  public:
    explicit ScopedMemoryDC(HDC reference) : m_dc(CreateCompatibleDC(reference)) {}
    ScopedMemoryDC(const ScopedMemoryDC&) = delete;
    ScopedMemoryDC& operator=(const ScopedMemoryDC&) = delete;
    ~ScopedMemoryDC()
    {
        if (m_dc)
            DeleteDC(m_dc);
    }
    HDC Get() const { return m_dc; }
    explicit operator bool() const { return m_dc != nullptr; }

  private:
    HDC m_dc;
};
} // namespace qngui::text::detail
