// CQNGUIProperties: what a host gives the library's initialisation: the library flags word, the
// default charset and the library INI file as a folder and a file name joined without a separator.
// A plain value; copied freely.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"
#include "QnString.h"

class QNGUI_API CQNGUIProperties
{
  public:
    CQNGUIProperties() = default;
    CQNGUIProperties(DWORD flags, BYTE charset, const char* folder, const char* file)
        : m_dwFlags(flags), m_byCharSet(charset), m_strFolder(folder), m_strFile(file)
    {
    }

    // The library INI file: the folder followed directly by the file name (the folder ends with its
    // separator); empty when neither is given.
    QnOSAL::QnString GetPath() const { return m_strFolder + m_strFile; }

    DWORD m_dwFlags = 0;
    BYTE m_byCharSet = DEFAULT_CHARSET;
    QnOSAL::QnString m_strFolder;
    QnOSAL::QnString m_strFile;
};
