// CQNLegacyIniFileSupport: the base through which controls, the skinned dialog and the control
// creation read their older per-control settings. Holds a file name, a section and the control's
// name, and loads typed values (file names, rectangles, fonts, colours, integers) by key: first
// from a given section, then from a fallback section, through an attached CQNIniFileReader or,
// without one, through the platform's private-profile calls. A missing key gives the default text,
// converted like a found one.
//
// Loaders answer 1 when the key was found (fonts: found and usable), else 0; a null output pointer
// answers 0 and writes nothing. An empty file or section argument means the stored one.
// Owns nothing: the reader is the caller's. Thread: one thread per object.
#pragma once
#include <windows.h>

#include <afx.h>

#include "QNGUIExport.h"

class CQNIniFileReader;

class QNGUI_API CQNLegacyIniFileSupport
{
  public:
    // The size of each stored text, terminator included.
    static const size_t kTextSize = 260;

    CQNLegacyIniFileSupport();
    CQNLegacyIniFileSupport(const CQNLegacyIniFileSupport& other);
    CQNLegacyIniFileSupport& operator=(const CQNLegacyIniFileSupport& other);
    virtual ~CQNLegacyIniFileSupport();

    // Attributes
    // Texts longer than 259 characters are cut.
    virtual void SetCtrlName(const char* name);
    // Writes up to 260 bytes.
    virtual void GetCtrlName(char* out);
    virtual void SetIniFileSection(char* file, char* section);
    // Answers the previous reader.
    CQNIniFileReader* SetIniFileReader(CQNIniFileReader* reader);

    // Operations
    // out = folder followed by the value (no separator added), at most 260 bytes.
    virtual int LoadIniFileName(char* out, const char* folder, const char* def, const char* key, const char* section,
                                const char* file, const char* fallbackSection);
    // "left, top, right, bottom"; answers 1 only when four numbers were read.
    virtual int LoadIniRect(CRect* out, const char* def, const char* key, const char* section, const char* file,
                            const char* fallbackSection);
    // A face key and a parameter key "height weight italic underline nonAntialiased charset quality";
    // when the face cannot be used, the keys with ".alternative" appended are tried.
    virtual int LoadIniFont(LOGFONTA* out, const char* defFace, const char* defParams, const char* keyFace,
                            const char* keyParams, const char* section, const char* file, const char* fallbackSection);
    // "red, green, blue" as a COLORREF; answers 1 only when three numbers were read.
    virtual int LoadIniRGB(DWORD* out, const char* def, const char* key, const char* section, const char* file,
                           const char* fallbackSection);
    virtual int LoadIniInt(int* out, int def, const char* key, const char* section, const char* file,
                           const char* fallbackSection);

    // Implementation
  private:
    // Reads one key into out (kTextSize bytes); out holds def when the key is missing.
    int LoadPrivateProfileString(char* out, const char* def, const char* key, const char* section, const char* file,
                                 const char* fallbackSection);
    int LoadIniFontFromFile(LOGFONTA* font, const char* defFace, const char* defParams, const char* keyFace,
                            const char* keyParams, const char* section, const char* file, const char* fallbackSection);

    char m_szIniFileName[kTextSize];
    char m_szIniSection[kTextSize];
    char m_szCtrlName[kTextSize];
    CQNIniFileReader* m_pIniFileReader;
};
