// CQNStringAndIntTable: the vocabulary of flag names. Turns the names that settings files write for
// window styles, extended styles and the library's own option and flag bits into numbers, parses
// flag expressions ("NAME | NAME"), and writes a window style back as names for the dialog designer.
// Ownership: the rows are constant data shared by every instance; an instance holds nothing, so any
// number may exist. The process-wide one is reached through CQNGUIUtils::GetStringAndIntTable.
// Thread: read-only after load, so any thread may look names up.
#pragma once
#include <windows.h>

#include <string>

#include "QNGUIExport.h"

class QNGUI_API CQNStringAndIntTable
{
  public:
    CQNStringAndIntTable();
    virtual ~CQNStringAndIntTable();

    // Operations
    // The value of a name, matched exactly and with case; -1 when the vocabulary does not hold it
    // (so a name whose value is -1 cannot be told from a missing one).
    int Lookup(const char* name) const;
    // ORs the values of the "|"-separated names in text into *result, without clearing it. Blanks
    // are dropped wherever they stand; unknown and empty names add nothing. False, with nothing
    // changed, for an empty or null text or a null result.
    bool ParseFlags(const char* text, DWORD* result) const;
    // Appends the window-style names of style, then the names of the window class's own styles
    // (Button, Static, Edit, ComboBox, ListBox, ScrollBar), all joined by " | ". Without a window only
    // the window-style names. False for a null out.
    bool FormatStyle(DWORD style, std::string* out, HWND window) const;
    // Appends the names of an extended window style joined by " | ". False for a null out.
    bool FormatExStyle(DWORD exStyle, std::string* out) const;
};
