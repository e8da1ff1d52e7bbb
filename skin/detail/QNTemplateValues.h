// Small helpers of the template readers: the keys of a group and one value read from a section.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <string>

#include "QNGUIUtils.h"
#include "QNIniFileReader.h"

namespace qngui::skin::detail
{
// A key that an option bit asks for and the section lacks goes to the debug display.
inline void ReportMissingKey(const char* section, const char* key)
{
    CQNGUIUtils::Debug_DisplayErrorMessage(section, "missing template key", key);
}

// "<prefix>.<suffix>", for prefixes of any length.
inline std::string GroupKey(const char* prefix, const char* suffix)
{
    return std::string(prefix) + "." + suffix;
}

// One value of up to 511 characters, cut beyond.
class TemplateValue
{
  public:
    // True when the key is there with a value; an empty value counts as missing, as in the getters.
    bool Read(CQNIniFileReader* reader, const char* section, const char* key)
    {
        m_text[0] = '\0';
        return reader && reader->GetProfileString(section, key, "", m_text, sizeof(m_text)) > 0;
    }
    const char* Text() const { return m_text; }
    // The value as a flag expression of vocabulary names.
    DWORD Flags() const { return CQNGUIUtils::GetFlags(m_text, 0); }
    // The value as a rectangle; missing numbers are 0.
    RECT Rect() const
    {
        CRect parsed;
        CQNGUIUtils::GetRect(m_text, &parsed);
        return parsed;
    }

  private:
    char m_text[512] = {};
};
} // namespace qngui::skin::detail
