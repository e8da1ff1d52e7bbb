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

// The keys of one group, "<prefix>.<suffix>" (or the plain suffix without a prefix), read in turn;
// remembers whether any of them was there.
class GroupValue : public TemplateValue
{
  public:
    GroupValue(CQNIniFileReader* reader, const char* section, const char* prefix)
        : m_reader(reader), m_section(section), m_prefix(prefix)
    {
    }
    bool Read(const char* suffix)
    {
        const bool found =
            TemplateValue::Read(m_reader, m_section, m_prefix ? GroupKey(m_prefix, suffix).c_str() : suffix);
        m_present = m_present || found;
        return found;
    }
    bool AnyPresent() const { return m_present; }

  private:
    CQNIniFileReader* m_reader;
    const char* m_section;
    const char* m_prefix;
    bool m_present = false;
};
} // namespace qngui::skin::detail
