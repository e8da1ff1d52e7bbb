// Export macro of the library DLL. Classes and functions marked QNGUI_API form the library's public
// interface: exported while the DLL's own layers are compiled, imported by hosts and tests.
#pragma once

#ifdef QNGUI_BUILDING
#define QNGUI_API __declspec(dllexport)
#else
#define QNGUI_API __declspec(dllimport)
#endif
