/*
 * Looks up style-sheet values through the private-profile calls and turns them into strings,
 * integers, rectangles, point lists and font descriptions. Key reads pass through ReadProfileText
 * or ReadProfileInt, which treat an absent path, section or key as a miss. Strings, integers and
 * rectangles are sought in the primary file, then in the fallback, and a miss in both is logged
 * before the default is returned; region outlines and the section check use the primary file
 * alone. Button and static lookups compose keys and try them in turn through ReadControlValue,
 * which also supplies the font height.
 */
#include <windows.h>

#include <afx.h>

#include "IniFile.h"

#include <cstdlib>
#include <cstring>

#include "detail/BoundedText.h"

namespace
{
const DWORD kValueBufferSize = 128;
const DWORD kRegionBufferSize = 4096;
const DWORD kSectionNamesBufferSize = 8096;
// Composed keys of the button and static rectangles; longer combinations are looked up nowhere.
const size_t kComposedKeySize = 40;
// Passed to the platform as the default -1, which comes back as this value when the key is absent.
const UINT kMissingInt = static_cast<UINT>(-1);

// A null section or key would make the platform list sections or keys instead of reading one.
DWORD ReadProfileText(const char* file, const char* section, const char* key, char* out, DWORD size)
{
    // Terminated before the early return, so callers may inspect the buffer even when nothing was
    // read.
    out[0] = '\0';
    if (file == nullptr || file[0] == '\0' || section == nullptr || key == nullptr)
        return 0;
    return GetPrivateProfileStringA(section, key, "", out, size, file);
}

UINT ReadProfileInt(const char* file, const char* section, const char* key)
{
    if (file == nullptr || file[0] == '\0' || section == nullptr || key == nullptr)
        return kMissingInt;
    return GetPrivateProfileIntA(section, key, -1, file);
}

const char* TextOrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

void SetFallbackRect(RECT* out)
{
    if (out != nullptr)
        SetRect(out, 0, 0, 1, 1);
}
} // namespace

CIniFile::CIniFile() : m_bLogging(false), m_bHasFallback(false) {}

CIniFile::CIniFile(const CIniFile& other) = default;

CIniFile::~CIniFile() = default;

CIniFile& CIniFile::operator=(const CIniFile& other) = default;

void CIniFile::Init(const char* primary, const char* fallback)
{
    if (primary == nullptr)
        return;
    m_primaryFile = primary;
    if (fallback != nullptr && fallback[0] != '\0')
    {
        m_fallbackFile = fallback;
        m_bHasFallback = true;
    }
}

void CIniFile::SetLogFileName(const char* name)
{
    if (name != nullptr)
        m_logFile = name;
}

void CIniFile::SetLogging(bool logging)
{
    m_bLogging = logging;
}

bool CIniFile::GetLogging() const
{
    return m_bLogging;
}

void CIniFile::LogMissingKey(const char* section, const char* key) const
{
    // A null key would delete the whole section from the log.
    if (!m_bLogging || m_logFile.IsEmpty() || section == nullptr || key == nullptr)
        return;
    // The log is itself a profile file: a repeated miss rewrites the same entry instead of adding
    // another.
    WritePrivateProfileStringA(section, key, "not used", m_logFile);
}

void CIniFile::ReadControlString(const char* section, const char* key, const char* def, char* out, DWORD size)
{
    char value[kValueBufferSize];
    // An empty value in the primary file has length 0, so it leads to the fallback just as an
    // absent key does.
    if (ReadProfileText(m_primaryFile, section, key, value, kValueBufferSize) == 0)
        ReadProfileText(m_fallbackFile, section, key, value, kValueBufferSize);
    const char* result = value;
    if (value[0] == '\0')
    {
        LogMissingKey(section, key);
        result = TextOrEmpty(def);
    }
    qnlibs::settings::CopyBounded(out, size, result);
}

UINT CIniFile::ReadControlInt(const char* section, const char* key, UINT def)
{
    UINT value = ReadProfileInt(m_primaryFile, section, key);
    // A stored -1 in the primary file also lands here, so the fallback may override it.
    if (value == kMissingInt)
        value = ReadProfileInt(m_fallbackFile, section, key);
    if (value != kMissingInt)
        return value;
    LogMissingKey(section, key);
    return def;
}

int CIniFile::SectionExists(const char* section)
{
    if (section == nullptr || m_primaryFile.IsEmpty())
        return 0;
    char* names = new char[kSectionNamesBufferSize];
    const DWORD length = GetPrivateProfileSectionNamesA(names, kSectionNamesBufferSize, m_primaryFile);
    int found = 0;
    // The list is NUL-separated and ends with an empty name; a list cut at the buffer's end is
    // still terminated by the platform within `length`.
    for (DWORD pos = 0; pos < length && names[pos] != '\0'; pos += static_cast<DWORD>(strlen(names + pos)) + 1)
    {
        if (_stricmp(names + pos, section) == 0)
        {
            found = 1;
            break;
        }
    }
    delete[] names;
    return found;
}

bool CIniFile::ReadRect(const char* file, const char* section, const char* key, RECT& rect) const
{
    char value[kValueBufferSize];
    // Any non-empty text counts as found: "abc" gives (0, 0, 0, 0) and true, and the fallback file
    // is not asked.
    if (ReadProfileText(file, section, key, value, kValueBufferSize) == 0)
        return false;
    LONG fields[4] = {0, 0, 0, 0};
    const char* pos = value;
    for (LONG& field : fields)
    {
        char* end = nullptr;
        const long number = strtol(pos, &end, 10);
        // Parsing ends at the first place without a number, and the remaining fields keep their
        // zeros: "10,,30" gives (10, 0, 0, 0).
        if (end == pos)
            break;
        field = number;
        if (*end == '\0')
            break;
        // Any one character ends a number: comma, blank or whatever the sheet's author typed.
        pos = end + 1;
    }
    SetRect(&rect, fields[0], fields[1], fields[2], fields[3]);
    return true;
}

int CIniFile::ReadControlValue(const char* section, const char* key, RECT* out)
{
    RECT rect;
    // One file supplies the whole rectangle; fields missing from the primary's value are not
    // filled in from the fallback.
    if (ReadRect(m_primaryFile, section, key, rect) || (m_bHasFallback && ReadRect(m_fallbackFile, section, key, rect)))
    {
        // A null out is allowed and turns the call into a test for the key.
        if (out != nullptr)
            *out = rect;
        return 1;
    }
    LogMissingKey(section, key);
    SetFallbackRect(out);
    return 0;
}

int CIniFile::ReadPrefixedValue(const char* section, const char* prefix, const char* name, CRect* out)
{
    char key[kComposedKeySize];
    // A key that does not fit ends here as a miss without being logged, since no lookup takes
    // place.
    if (!qnlibs::settings::JoinBounded(key, sizeof(key), TextOrEmpty(prefix), TextOrEmpty(name)))
    {
        SetFallbackRect(out);
        return 0;
    }
    return ReadControlValue(section, key, out);
}

int CIniFile::ReadButtonControlValue(const char* section, const char* prefix, const char* name,
                                     const char* defaultPrefix, CRect* out)
{
    // The first hit wins. Each failed try leaves (0, 0, 1, 1) in out, which the next one
    // overwrites, and logs its key, so a rectangle found under "Btn" can still leave an entry for
    // the prefixed key.
    if (ReadPrefixedValue(section, prefix, name, out) || ReadPrefixedValue(section, "Btn", name, out))
        return 1;
    if (defaultPrefix == nullptr || defaultPrefix[0] == '\0')
        return 0;
    return ReadPrefixedValue("Default", defaultPrefix, name, out);
}

int CIniFile::ReadStaticControlValue(const char* section, const char* prefix, const char* name,
                                     const char* defaultPrefix, CRect* out)
{
    if (ReadPrefixedValue(section, prefix, name, out) || ReadPrefixedValue(section, "STAT", name, out))
        return 1;
    const bool hasDefaultPrefix = defaultPrefix != nullptr && defaultPrefix[0] != '\0';
    return ReadPrefixedValue("Default", hasDefaultPrefix ? defaultPrefix : "STAT", name, out);
}

int CIniFile::GetRegionFromIni(const char* section, const char* key, CPoint** points)
{
    if (points == nullptr)
        return 0;
    // The caller's pointer must be null or come from new[], for instance from an earlier call; an
    // uninitialised one would be freed here.
    delete[] * points;
    *points = nullptr;

    char* value = new char[kRegionBufferSize];
    int count = 0;
    if (ReadProfileText(m_primaryFile, section, key, value, kRegionBufferSize) != 0)
    {
        int commas = 0;
        for (const char* c = value; *c != '\0'; ++c)
            commas += *c == ',' ? 1 : 0;
        // Commas + 1 is the number of fields, and a last x without a y is dropped: "1,2,3" gives
        // one point, while "5" gives none and leaves *points null.
        count = (commas + 1) / 2;
    }
    if (count > 0)
    {
        CPoint* list = new CPoint[count];
        const char* pos = value;
        // Fields are taken in order, x then y; empty fields between adjacent commas are skipped.
        for (int field = 0; field < 2 * count; ++field)
        {
            while (*pos == ',')
                ++pos;
            // Skipped empty fields were still counted above, so the text can run out early:
            // "1,,2,3" allocates two points but has only three numbers. What is not reached keeps
            // the value from CPoint's constructor.
            if (*pos == '\0')
                break;
            // Decimal, hexadecimal after 0x, octal after a leading 0.
            const long number = strtol(pos, nullptr, 0);
            LONG& target = field % 2 == 0 ? list[field / 2].x : list[field / 2].y;
            target = number;
            // Moves to the next comma whatever strtol accepted, so trailing text as in "12px" is
            // ignored and a field without digits counts as 0.
            while (*pos != '\0' && *pos != ',')
                ++pos;
        }
        *points = list;
    }
    delete[] value;
    return count;
}

void CIniFile::FillFont(const char* section, LOGFONTA* out, LONG defaultHeight, LONG weight, BYTE quality)
{
    if (out == nullptr)
        return;
    memset(out, 0, sizeof(*out));
    RECT height;
    // The height is read as a rectangle of which only left matters. It is negated because a
    // negative lfHeight asks for a character height rather than a cell height: a stored 12 becomes
    // -12. The default is used as given, so callers pass it already negative.
    out->lfHeight = ReadControlValue(section, "Font_Height", &height) != 0 ? -height.left : defaultHeight;
    char face[LF_FACESIZE];
    ReadControlString(section, "Font_Name", "Arial", face, sizeof(face));
    out->lfWeight = weight;
    out->lfCharSet = DEFAULT_CHARSET;
    out->lfOutPrecision = OUT_STRING_PRECIS;
    out->lfClipPrecision = CLIP_STROKE_PRECIS;
    out->lfQuality = quality;
    out->lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    qnlibs::settings::CopyBounded(out->lfFaceName, sizeof(out->lfFaceName), face);
}

void CIniFile::CreateNormalListFont(const char* section, LOGFONTA* out)
{
    // The height -10 applies only when Font_Height is missing; weight and quality are fixed here
    // and no key changes them.
    FillFont(section, out, -10, FW_BOLD, DRAFT_QUALITY);
}

void CIniFile::CreateNormalMenuFont(const char* section, LOGFONTA* out)
{
    FillFont(section, out, -11, FW_NORMAL, ANTIALIASED_QUALITY);
}
