// CQNDLL: holds a system library loaded by name at run time and frees it when destroyed, so that
// optional platform functions can be reached without linking them.
// Ownership: owns the module handle; not copyable (a copy would free the module twice).
// Thread: any; the object itself is not shared.
#pragma once
#include <windows.h>

#include <string>

#include "QNGUIExport.h"

class QNGUI_API CQNDLL
{
  public:
    // A null name loads nothing; a library that cannot be loaded leaves the handle null.
    explicit CQNDLL(const char* name);
    virtual ~CQNDLL();
    CQNDLL(const CQNDLL&) = delete;
    CQNDLL& operator=(const CQNDLL&) = delete;

    // Operations
    // The entry point, or null when nothing is loaded or the library has no such entry.
    FARPROC GetProcAddress(const char* procName) const;

    // Implementation
  private:
    std::string m_strName;
    HMODULE m_hModule = nullptr;
};
