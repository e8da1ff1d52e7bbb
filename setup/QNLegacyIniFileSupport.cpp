/*
 * Reads typed settings for controls from INI text. Each public loader fetches its value as text
 * through LoadPrivateProfileString, converts it, and writes the result to its output even when the
 * key is missing and the default stands in. The stored file name and section replace empty
 * arguments, so SetIniFileSection has to come before loads that rely on them. An attached reader
 * takes the place of the platform calls for every later load until it is replaced or set to null.
 */
#include <windows.h>

#include <afx.h>

#include "QNLegacyIniFileSupport.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "QNDialogSupport.h"
#include "QNGUILibrary.h"
#include "QNIniFileReader.h"
#include "detail/BoundedText.h"

namespace
{
using qnlibs::settings::CopyBounded;
using qnlibs::settings::JoinBounded;

const size_t kTextSize = CQNLegacyIniFileSupport::kTextSize;

// The settings texts list numbers with commas, blanks or both.
void CommasToBlanks(char* text)
{
    // Works in place and keeps the length. The sscanf formats skip any run of white space, so
    // "10,20, 30" becomes "10 20  30" and still reads as three numbers.
    for (char* c = text; *c != '\0'; ++c)
    {
        if (*c == ',')
            *c = ' ';
    }
}

// Drops the fraction toward zero, so -12.7 gives -12. NaN fails every comparison, enters the first
// branch and gives 0.
LONG TruncateHeight(float height)
{
    // Out-of-range heights from a broken file must not reach an undefined conversion.
    if (!(height > static_cast<float>(LONG_MIN)))
        return height != height ? 0 : LONG_MIN;
    // LONG_MAX as a float rounds up to 2147483648, one more than a LONG holds, so a height equal
    // to it must be caught here too.
    if (!(height < static_cast<float>(LONG_MAX)))
        return LONG_MAX;
    return static_cast<LONG>(height);
}
} // namespace

CQNLegacyIniFileSupport::CQNLegacyIniFileSupport() : m_pIniFileReader(nullptr)
{
    m_szIniFileName[0] = '\0';
    m_szIniSection[0] = '\0';
    m_szCtrlName[0] = '\0';
}

// No member is initialised before the assignment, so operator= has to set every one, including
// members added later.
CQNLegacyIniFileSupport::CQNLegacyIniFileSupport(const CQNLegacyIniFileSupport& other)
{
    *this = other;
}

CQNLegacyIniFileSupport& CQNLegacyIniFileSupport::operator=(const CQNLegacyIniFileSupport& other)
{
    if (this != &other)
    {
        memcpy(m_szIniFileName, other.m_szIniFileName, sizeof(m_szIniFileName));
        memcpy(m_szIniSection, other.m_szIniSection, sizeof(m_szIniSection));
        memcpy(m_szCtrlName, other.m_szCtrlName, sizeof(m_szCtrlName));
        // Both objects now share one reader, which must outlive them or be detached from each.
        m_pIniFileReader = other.m_pIniFileReader;
    }
    return *this;
}

CQNLegacyIniFileSupport::~CQNLegacyIniFileSupport() = default;

// A null name keeps the current one, while an empty string clears it.
void CQNLegacyIniFileSupport::SetCtrlName(const char* name)
{
    if (name != nullptr)
        CopyBounded(m_szCtrlName, sizeof(m_szCtrlName), name);
}

void CQNLegacyIniFileSupport::GetCtrlName(char* out)
{
    CopyBounded(out, kTextSize, m_szCtrlName);
}

// The two arguments are independent: a null one leaves its stored text alone, so either can be
// changed by itself.
void CQNLegacyIniFileSupport::SetIniFileSection(char* file, char* section)
{
    if (file != nullptr)
        CopyBounded(m_szIniFileName, sizeof(m_szIniFileName), file);
    if (section != nullptr)
        CopyBounded(m_szIniSection, sizeof(m_szIniSection), section);
}

// Frees neither reader. The returned pointer lets a caller attach one temporarily and put the old
// one back.
CQNIniFileReader* CQNLegacyIniFileSupport::SetIniFileReader(CQNIniFileReader* reader)
{
    CQNIniFileReader* previous = m_pIniFileReader;
    m_pIniFileReader = reader;
    return previous;
}

int CQNLegacyIniFileSupport::LoadPrivateProfileString(char* out, const char* def, const char* key, const char* section,
                                                      const char* file, const char* fallbackSection)
{
    if (out == nullptr || def == nullptr || key == nullptr || section == nullptr || file == nullptr ||
        fallbackSection == nullptr)
        return 0;
    // The default goes in before the early exits below, so they leave out usable. A null argument
    // returns above this and leaves out untouched, which is why callers start with an empty text.
    CopyBounded(out, kTextSize, def);
    if (key[0] == '\0')
        return 0;
    const char* usedFile = file[0] != '\0' ? file : m_szIniFileName;
    const char* usedSection = section[0] != '\0' ? section : m_szIniSection;
    // A reader stands for the file, but only for a caller who names one.
    if (usedFile[0] == '\0')
        return 0;
    for (const char* from : {usedSection, fallbackSection})
    {
        if (from[0] == '\0')
            continue;
        // The empty default makes length 0 the sign of a missing key. A key with an empty value
        // therefore counts as missing too, and the search moves on to the fallback section.
        const unsigned int length =
            m_pIniFileReader != nullptr
                ? m_pIniFileReader->GetProfileString(from, key, "", out, static_cast<unsigned int>(kTextSize))
                : GetPrivateProfileStringA(from, key, "", out, static_cast<DWORD>(kTextSize), usedFile);
        if (length > 0)
            return 1;
    }
    // The failed reads replaced out with an empty text, so the default has to be copied again.
    CopyBounded(out, kTextSize, def);
    return 0;
}

int CQNLegacyIniFileSupport::LoadIniFileName(char* out, const char* folder, const char* def, const char* key,
                                             const char* section, const char* file, const char* fallbackSection)
{
    if (out == nullptr)
        return 0;
    char text[kTextSize] = "";
    const int found = LoadPrivateProfileString(text, def, key, section, file, fallbackSection);
    // The folder is put before a default as well: "skins\" with the default "ok.bmp" gives
    // "skins\ok.bmp" and answers 0.
    JoinBounded(out, kTextSize, folder != nullptr ? folder : "", text);
    return found;
}

int CQNLegacyIniFileSupport::LoadIniRect(CRect* out, const char* def, const char* key, const char* section,
                                         const char* file, const char* fallbackSection)
{
    if (out == nullptr)
        return 0;
    char text[kTextSize] = "";
    const int found = LoadPrivateProfileString(text, def, key, section, file, fallbackSection);
    CommasToBlanks(text);
    int left = 0, top = 0, right = 0, bottom = 0;
    // Numbers that are not read stay 0: "10, 20" sets the rectangle to 10, 20, 0, 0 and answers 0.
    // A complete default fills it too, but found is then 0.
    const int scanned = sscanf(text, "%d %d %d %d", &left, &top, &right, &bottom);
    out->SetRect(left, top, right, bottom);
    return scanned == 4 ? found : 0;
}

int CQNLegacyIniFileSupport::LoadIniRGB(DWORD* out, const char* def, const char* key, const char* section,
                                        const char* file, const char* fallbackSection)
{
    if (out == nullptr)
        return 0;
    char text[kTextSize] = "";
    const int found = LoadPrivateProfileString(text, def, key, section, file, fallbackSection);
    CommasToBlanks(text);
    int red = 0, green = 0, blue = 0;
    // Only the low eight bits of each number are used below, so 300 becomes 44 and -1 becomes 255.
    const int scanned = sscanf(text, "%d %d %d", &red, &green, &blue);
    *out = RGB(red & 0xFF, green & 0xFF, blue & 0xFF);
    return scanned == 3 ? found : 0;
}

int CQNLegacyIniFileSupport::LoadIniInt(int* out, int def, const char* key, const char* section, const char* file,
                                        const char* fallbackSection)
{
    if (out == nullptr)
        return 0;
    // Room for the longest int, "-2147483648", which takes 12 bytes with its terminator.
    char defText[16];
    snprintf(defText, sizeof(defText), "%d", def);
    char text[kTextSize] = "";
    // The conversion stops at the first character that is not part of a number: "12px" gives 12,
    // and "abc" gives 0 though the key still counts as found.
    const int found = LoadPrivateProfileString(text, defText, key, section, file, fallbackSection);
    *out = static_cast<int>(atol(text));
    return found;
}

int CQNLegacyIniFileSupport::LoadIniFontFromFile(LOGFONTA* font, const char* defFace, const char* defParams,
                                                 const char* keyFace, const char* keyParams, const char* section,
                                                 const char* file, const char* fallbackSection)
{
    char face[kTextSize] = "";
    const int faceFound = LoadPrivateProfileString(face, defFace, keyFace, section, file, fallbackSection);
    // Leading blanks would become part of the face name and keep it from matching an installed
    // font.
    const char* name = face + strspn(face, " \t");
    memset(font, 0, sizeof(*font));
    CopyBounded(font->lfFaceName, sizeof(font->lfFaceName), name);

    char params[kTextSize] = "";
    const int paramsFound = LoadPrivateProfileString(params, defParams, keyParams, section, file, fallbackSection);
    CommasToBlanks(params);
    float height = 0;
    int weight = 0, italic = 0, underline = 0, nonAntialiased = 1, charset = 0, quality = -1;
    // Scanning stops at the first field that does not parse, and the rest keep the values set
    // above. "-12, 700" gives height -12, weight 700 and no antialiasing.
    sscanf(params, "%f %d %d %d %d %d %d", &height, &weight, &italic, &underline, &nonAntialiased, &charset, &quality);
    font->lfHeight = TruncateHeight(height);
    font->lfWeight = weight;
    font->lfItalic = italic != 0 ? 1 : 0;
    font->lfUnderline = underline != 0 ? 1 : 0;
    if (nonAntialiased != 0)
        font->lfQuality = NONANTIALIASED_QUALITY;
    // Runs after the antialiasing choice so that an explicit quality wins; -1 marks a missing one.
    // With nonAntialiased 0 and no quality, the zero from memset remains.
    if (quality >= 0)
        font->lfQuality = static_cast<BYTE>(quality);
    font->lfOutPrecision = OUT_TT_ONLY_PRECIS;
    // A charset of 0, written or left out, selects the library's default charset.
    font->lfCharSet = charset != 0 ? static_cast<BYTE>(charset) : g_DefaultCharSet;
    return faceFound != 0 && paramsFound != 0 ? 1 : 0;
}

int CQNLegacyIniFileSupport::LoadIniFont(LOGFONTA* out, const char* defFace, const char* defParams, const char* keyFace,
                                         const char* keyParams, const char* section, const char* file,
                                         const char* fallbackSection)
{
    if (out == nullptr)
        return 0;
    LOGFONTA font;
    // Filled from the defaults when keys are missing, so font is complete whatever the answer.
    const int found =
        LoadIniFontFromFile(&font, defFace, defParams, keyFace, keyParams, section, file, fallbackSection);
    if (found != 0 && CQNDialogSupport::IsFontAvailable(font.lfFaceName))
    {
        *out = font;
        return 1;
    }
    // The alternative keys are tried only when both main keys were found but the face is
    // unavailable; missing main keys go straight to the defaults.
    if (found != 0)
    {
        // Keys too long for ".alternative" cannot be in any file the platform reads.
        char alternativeFace[kTextSize];
        char alternativeParams[kTextSize];
        // A separate record, so a failed attempt leaves the main font intact for the last
        // assignment.
        LOGFONTA alternative;
        if (JoinBounded(alternativeFace, sizeof(alternativeFace), keyFace, ".alternative") &&
            JoinBounded(alternativeParams, sizeof(alternativeParams), keyParams, ".alternative") &&
            LoadIniFontFromFile(&alternative, defFace, defParams, alternativeFace, alternativeParams, section, file,
                                fallbackSection) != 0)
        {
            *out = alternative;
            return 1;
        }
    }
    *out = font;
    // The caller still receives the main font, or its defaults, together with this 0.
    return 0;
}
