// CIniFile: reads the older style sheets through the platform's private-profile calls. Every key
// is looked up in a primary file and, when it is missing there, in a fallback file. Knows the key
// conventions of those sheets: rectangles as four integers, button and static rectangles under
// prefixed keys with a section "Default" as last resort, region outlines as point lists, and the
// font keys "Font_Name" and "Font_Height". With logging on, every key that was not found is
// written into the log file with the value "not used", which lists what a style sheet lacks.
//
// Missing files, sections and keys are not errors: the caller's default comes back.
// Thread: any, one thread per object.
#pragma once
#include <windows.h>

#include <afx.h>

#include "QNGUIExport.h"
#include "QnPath.h"

class QNGUI_API CIniFile
{
  public:
    CIniFile();
    CIniFile(const CIniFile& other);
    virtual ~CIniFile();
    CIniFile& operator=(const CIniFile& other);

    // Attributes
    // An empty or null fallback keeps the fallback given before; a null primary changes nothing.
    void Init(const char* primary, const char* fallback);
    void SetLogFileName(const char* name);
    void SetLogging(bool logging);
    bool GetLogging() const;

    // Operations
    // Text of the key, cut to size - 1 characters; an empty value counts as missing.
    void ReadControlString(const char* section, const char* key, const char* def, char* out, DWORD size);
    // A stored value of 4294967295 (-1) cannot be told from a missing key and gives def.
    UINT ReadControlInt(const char* section, const char* key, UINT def);
    // 1 when the primary file has the section (any case), else 0.
    int SectionExists(const char* section);
    // 1 with the rectangle "left, top, right, bottom"; 0 with (0, 0, 1, 1) when the key is missing.
    int ReadControlValue(const char* section, const char* key, RECT* out);
    // Tries prefix + name and "Btn" + name in the section, then defaultPrefix + name in "Default".
    int ReadButtonControlValue(const char* section, const char* prefix, const char* name, const char* defaultPrefix,
                               CRect* out);
    // As ReadButtonControlValue with "STAT"; "Default" is tried with "STAT" when no defaultPrefix is given.
    int ReadStaticControlValue(const char* section, const char* prefix, const char* name, const char* defaultPrefix,
                               CRect* out);
    // Replaces *points (freed with delete[]) by a new array of the "x, y, x, y ..." list; answers its
    // length. The caller frees the array; with no point *points stays null.
    int GetRegionFromIni(const char* section, const char* key, CPoint** points);
    void CreateNormalListFont(const char* section, LOGFONTA* out);
    void CreateNormalMenuFont(const char* section, LOGFONTA* out);

    // Implementation
  private:
    bool ReadRect(const char* file, const char* section, const char* key, RECT& rect) const;
    int ReadPrefixedValue(const char* section, const char* prefix, const char* name, CRect* out);
    void FillFont(const char* section, LOGFONTA* out, LONG defaultHeight, LONG weight, BYTE quality);
    void LogMissingKey(const char* section, const char* key) const;

    QnOSAL::QnPath m_primaryFile;
    QnOSAL::QnPath m_fallbackFile;
    bool m_bLogging;
    QnOSAL::QnPath m_logFile;
    bool m_bHasFallback;
};
