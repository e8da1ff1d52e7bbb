// The designer's records of a dialog INI file: QN_CONTROL_CHARACTERISTICS for one control section,
// QN_DIALOG_CHARACTERISTICS for section "dialog", and the designer flags (value of "dialogIniFlags").
// Plain values, copied member by member; the control object a record names is borrowed.
#pragma once
#include <windows.h>

#include <string>

class CWnd;

// Designer flags.
constexpr DWORD QNBDD_FLAG_NONE = 0x0;
constexpr DWORD QNBDD_FLAG_USE_INI_Z_ORDER = 0x1; // controls take the file's order; composing follows it
constexpr DWORD QNBDD_FLAG_USE_DIALOG_CLIENT_POSITION = 0x2;
constexpr DWORD QNBDD_FLAG_IGNORE_VISTA_GLASS_FRAME = 0x4;
constexpr DWORD QNBDD_FLAG_HIDE_NOT_LISTED_CONTROLS = 0x8;

struct QN_CONTROL_CHARACTERISTICS
{
    CWnd* object = nullptr; // the control object, once instantiated
    std::string type;
    std::string name; // the section name
    std::string templateName;
    RECT position = {0, 0, 0, 0}; // in the parent's client coordinates
    bool create = false;          // "create"; false for "subclass"
    bool valid = false;           // the section had every key it needs
    DWORD style = 0;
    DWORD extendedStyle = 0;
    std::string text;
    bool owned = false;       // the designer made the object and deletes it
    bool fromGeneral = false; // the section came from the general controls file
    HWND window = nullptr;    // the control's window once initialised
    int reserved = 0;
};

struct QN_DIALOG_CHARACTERISTICS
{
    std::string name;
    std::string text;
    std::string templateName;
    RECT position = {0, 0, 0, 0};
    RECT clientPosition = {0, 0, 0, 0};
    std::string controlTemplateFile;
    std::string dialogControlTemplateFile;
    std::string generalControlsFile;
    std::string dialogIniFlags; // as written in the file
    int reserved = 0;
};
