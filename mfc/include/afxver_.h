// Build settings shared by every header of the MFC-compatible layer: the export macro of qnmfc.dll
// and the calling-convention words that MFC-style declarations use.
#pragma once

#include <windows.h>

// One macro marks everything the layer's DLL exports: exported while qnmfc itself is compiled,
// imported by the library, hosts and tests.
#ifdef QNMFC_BUILDING
#define AFX_CORE_API __declspec(dllexport)
#else
#define AFX_CORE_API __declspec(dllimport)
#endif

#ifndef AFXAPI
#define AFXAPI __stdcall
#endif
#ifndef AFX_CDECL
#define AFX_CDECL __cdecl
#endif
#ifndef AFX_INLINE
#define AFX_INLINE inline
#endif

// printf-style checking for the layer's formatting members: catches a CString object handed to "%s"
// (it must go as LPCTSTR) at compile time.
#define AFX_PRINTF_FORMAT(fmt, args) __attribute__((format(gnu_printf, fmt, args)))
