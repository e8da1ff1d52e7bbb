// CBraskFont: what a program needs to know about the house font family before it asks for one of
// its faces: whether a face name belongs to the family, and whether the family is installed. The
// family is every face named "Quenor" or "Quenor" followed by a blank and a style or width ("Quenor
// Corpid", "Quenor Corpid Light"), whatever the case of the letters.
//
// Thread: any; the answers come from the fonts installed at the time of the call, including fonts
// the calling process added for itself.
#pragma once
#include <windows.h>

#ifdef BRASK_BUILDING
#define BRASK_API __declspec(dllexport)
#else
#define BRASK_API __declspec(dllimport)
#endif

class BRASK_API CBraskFont
{
  public:
    // true when at least one face of the family is installed.
    static bool IsQuenorFontAvailable();
    // true when the face name belongs to the family; false for null.
    static bool IsQuenorFont(const char* face);
};
