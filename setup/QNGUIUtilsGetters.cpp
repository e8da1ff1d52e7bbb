// The typed settings getters and value utilities of CQNGUIUtils.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "QNGUILibrary.h"
#include "QNGUIUtils.h"
#include "QNIniFileReader.h"
#include "QNStringAndIntTable.h"
#include "detail/BoundedText.h"

namespace
{
// Values read from a reader: the reader cuts them to 511 characters.
constexpr unsigned kValueSize = 512;
// Rectangle and colour texts are read up to this many characters.
constexpr size_t kNumberTextLimit = 255;
// The buffers of the private-profile getters.
constexpr DWORD kProfileValueSize = MAX_PATH;
// What GetNThSeparatedValueAsInt reads a field into.
constexpr size_t kIntFieldSize = 512;

// Caller-owned buffer for one value read by ReadValue. Each getter keeps its own on the stack, so
// no text is shared between calls.
struct Value
{
    char text[kValueSize] = {};
};

// True when the key has a non-empty value; a null reader has none.
bool ReadValue(CQNIniFileReader* reader, const char* section, const char* key, Value& value)
{
    return reader && reader->GetProfileString(section, key, "", value.text, kValueSize) > 0;
}

// Reads count numbers like strtol, commas counting as blanks; the first number that is not there and
// all after it read 0.
void ParseNumbers(const char* text, long* numbers, int count)
{
    // Zero-filled and one longer than the limit, so the copied text stays terminated even when it
    // is cut at 255 characters. The caller's text is not modified.
    char work[kNumberTextLimit + 1] = {};
    std::memcpy(work, text, strnlen(text, kNumberTextLimit));
    std::replace(work, work + kNumberTextLimit, ',', ' ');
    const char* at = work;
    int i = 0;
    for (; i < count; ++i)
    {
        char* end = nullptr;
        const long number = std::strtol(at, &end, 10);
        // strtol leaves end at its start when it finds no number. Stopping here sends the rest to
        // the zero fill below: "10,20,x,40" read for four numbers gives 10, 20, 0, 0.
        if (end == at)
            break;
        numbers[i] = number;
        at = end;
    }
    for (; i < count; ++i)
        numbers[i] = 0;
}

// Starts from 0, so without a vocabulary the result is 0 and not a caller's default. That is why
// the getters that take a default test GetStringAndIntTable first.
DWORD OrOfNames(const char* text)
{
    DWORD flags = 0;
    if (CQNStringAndIntTable* vocabulary = CQNGUIUtils::GetStringAndIntTable())
        vocabulary->ParseFlags(text, &flags);
    return flags;
}

// Converting a float outside the range of LONG is undefined, so both ends are clamped before the
// cast. The cast drops the fraction: -12.7 becomes -12.
LONG TruncateToLong(float value)
{
    // The negated comparison is also true for NaN, which then fails value < 0 and yields 0.
    if (!(value > static_cast<float>(LONG_MIN)))
        return value < 0 ? LONG_MIN : 0; // NaN reads as 0
    // LONG_MAX has no exact float and rounds up to 2147483648, so a value equal to that bound must
    // be clamped too.
    if (!(value < static_cast<float>(LONG_MAX)))
        return LONG_MAX;
    return static_cast<LONG>(value);
}
} // namespace

// The default covers only a missing or empty value. Text that is no number, such as "abc", goes
// through atol and gives 0.
int CQNGUIUtils::GetInt(CQNIniFileReader* reader, const char* section, const char* key, int def)
{
    Value value;
    return ReadValue(reader, section, key, value) ? static_cast<int>(std::atol(value.text)) : def;
}

// The result tells whether the key supplied the text. On false *out has still been written, with
// def, unless out is null.
bool CQNGUIUtils::GetString(CQNIniFileReader* reader, const char* section, const char* key, CString* out,
                            const CString& def)
{
    if (!out)
        return false;
    Value value;
    if (ReadValue(reader, section, key, value))
    {
        *out = value.text;
        return true;
    }
    *out = def;
    return false;
}

// True means the key had a value, not that it held four numbers: missing ones come back as 0 from
// the text parser, not from def.
bool CQNGUIUtils::GetRect(CQNIniFileReader* reader, const char* section, const char* key, CRect* out, const CRect& def)
{
    if (!out)
        return false;
    Value value;
    if (ReadValue(reader, section, key, value))
        return GetRect(value.text, out);
    *out = def;
    return false;
}

bool CQNGUIUtils::GetSize(CQNIniFileReader* reader, const char* section, const char* key, CSize* out, const CSize& def)
{
    if (!out)
        return false;
    Value value;
    if (ReadValue(reader, section, key, value))
    {
        // The rectangle parser does the reading, and its first two numbers serve as width and
        // height: "30,20" gives 30 by 20, and "30" alone gives 30 by 0.
        CRect rect;
        GetRect(value.text, &rect);
        *out = CSize(rect.left, rect.top);
        return true;
    }
    *out = def;
    return false;
}

DWORD CQNGUIUtils::GetColorRef(CQNIniFileReader* reader, const char* section, const char* key, DWORD def)
{
    Value value;
    // Starts as def and is replaced as a whole when the key has a value; def never fills in single
    // colour parts.
    DWORD color = def;
    if (ReadValue(reader, section, key, value))
        GetColorRef(value.text, &color);
    return color;
}

DWORD CQNGUIUtils::GetFlags(CQNIniFileReader* reader, const char* section, const char* key, DWORD def)
{
    Value value;
    if (!GetStringAndIntTable() || !ReadValue(reader, section, key, value))
        return def;
    return OrOfNames(value.text);
}

// The steps run in a fixed order, options, add, remove, so a name in both the add and the remove
// key ends up cleared. With def 0x3, no options value, add names worth 0x4 and remove names worth
// 0x1, the result goes 0x3, 0x7, 0x6.
DWORD CQNGUIUtils::GetOptions(CQNIniFileReader* reader, const char* section, const char* optionsKey, const char* addKey,
                              const char* removeKey, DWORD def)
{
    if (!reader || !GetStringAndIntTable())
        return def;
    DWORD result = def;
    Value value;
    if (ReadValue(reader, section, optionsKey, value))
        result = OrOfNames(value.text);
    if (ReadValue(reader, section, addKey, value))
        result |= OrOfNames(value.text);
    if (ReadValue(reader, section, removeKey, value))
        result &= ~OrOfNames(value.text);
    return result;
}

bool CQNGUIUtils::GetRect(const char* text, CRect* out)
{
    if (!text || !out)
        return false;
    long numbers[4];
    ParseNumbers(text, numbers, 4);
    out->SetRect(numbers[0], numbers[1], numbers[2], numbers[3]);
    return true;
}

bool CQNGUIUtils::GetColorRef(const char* text, DWORD* out)
{
    if (!text || !out)
        return false;
    // Red comes first and lands in the low byte, as in a COLORREF. Each part keeps only its low 8
    // bits, so 256 counts as 0. "255,128" gives 0x000080FF, with the absent blue read as 0.
    long rgb[3];
    ParseNumbers(text, rgb, 3);
    *out = (rgb[0] & 0xFF) | ((rgb[1] & 0xFF) << 8) | ((rgb[2] & 0xFF) << 16);
    return true;
}

// A null text gives 0; def is returned only when there is no vocabulary to look names up in.
DWORD CQNGUIUtils::GetFlags(const char* text, DWORD def)
{
    if (!GetStringAndIntTable())
        return def;
    return text ? OrOfNames(text) : 0;
}

bool CQNGUIUtils::GetLogFont(LOGFONTA& font, const char* face, const char* numbers)
{
    const char* start = face ? face : "";
    while (*start == ' ' || *start == '\t')
        ++start;
    // Clears the whole structure first, so fields not set below, such as lfWidth and lfEscapement,
    // are 0 whatever the caller passed in.
    font = LOGFONTA{};
    qnlibs::settings::CopyBounded(font.lfFaceName, sizeof(font.lfFaceName), start);

    std::string work = numbers ? numbers : "";
    std::replace(work.begin(), work.end(), ',', ' ');
    // These initial values are the defaults: sscanf stops at the first field it cannot read and
    // leaves the later variables alone. "-12,700" sets height -12 and weight 700, and
    // nonAntialiased stays 1. Height is read as a float so that "12.5" does not stop the scan
    // before the weight.
    float height = 0.0f;
    int weight = 0;
    int italic = 0;
    int underline = 0;
    int nonAntialiased = 1;
    int charset = 0;
    std::sscanf(work.c_str(), "%f %d %d %d %d %d", &height, &weight, &italic, &underline, &nonAntialiased, &charset);
    font.lfHeight = TruncateToLong(height);
    font.lfWeight = weight;
    font.lfItalic = italic != 0;
    font.lfUnderline = underline != 0;
    if (nonAntialiased != 0)
        font.lfQuality = NONANTIALIASED_QUALITY;
    font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    // Charset 0 stands for "not given" here and selects the library default, so an explicit 0,
    // which is ANSI_CHARSET, cannot be asked for through this text.
    font.lfCharSet = charset != 0 ? static_cast<BYTE>(charset) : g_DefaultCharSet;
    return true;
}

// Turns the punctuation into blanks and takes the numbers in groups of four, so
// "(0,0,10,10);(10,0,20,10)" gives two rectangles. One to three numbers left over at the end are
// dropped. A null text returns 0 without clearing *out.
int CQNGUIUtils::GetRects(const char* text, std::vector<CRect>* out)
{
    if (!text || !out)
        return 0;
    out->clear();
    std::string work = text;
    for (char& c : work)
        if (c == ',' || c == ';' || c == '(' || c == ')')
            c = ' ';
    long numbers[4];
    int have = 0;
    size_t at = 0;
    while (at < work.size())
    {
        at = work.find_first_not_of(" \t\n", at);
        // Blanks after the last number end the list; they are no number of their own.
        if (at == std::string::npos)
            break;
        const size_t end = work.find(' ', at);
        // When no blank follows, end is npos and the count is huge; substr cuts it to the rest of
        // the text.
        numbers[have++] = std::atol(work.substr(at, end - at).c_str());
        if (have == 4)
        {
            out->emplace_back(numbers[0], numbers[1], numbers[2], numbers[3]);
            have = 0;
        }
        at = end == std::string::npos ? work.size() : end + 1;
    }
    return static_cast<int>(out->size());
}

bool CQNGUIUtils::GetSeparatedValues(char* text, const char* separator, unsigned* out, unsigned count)
{
    if (!text || !separator || !out)
        return false;
    for (char* c = text; *c; ++c)
        if (*c == ',')
            *c = ' ';
    const char* at = text;
    for (unsigned i = 0; i < count; ++i)
    {
        char* end = nullptr;
        out[i] = static_cast<unsigned>(std::strtol(at, &end, 10));
        at = end;
        // Entries past the end of the text keep what the caller had in them: "1,2" read with count
        // 4 writes only the first two. Callers should initialise the array.
        if (*at == '\0')
            break;
    }
    return true;
}

bool CQNGUIUtils::GetNThSeparatedValue(const char* text, char* out, const char* separator, int n)
{
    return GetNThSeparatedValue(text, out, SeparatedValueSize, separator, n);
}

bool CQNGUIUtils::GetNThSeparatedValue(const char* text, char* out, size_t outSize, const char* separator, int n)
{
    if (!text || !out || !separator || outSize == 0)
        return false;
    const size_t separatorLength = std::strlen(separator);
    // An empty separator would find itself at every position: there are no fields.
    if (separatorLength == 0)
        return false;
    // Text without any separator is not treated as a one-field list: even field 1 fails. On
    // failure out is left untouched.
    const char* end = std::strstr(text, separator);
    if (!end)
        return false;
    const char* start = text;
    // start and end bracket the current field. For "a;b", field 2 runs from b to the terminator,
    // and asking for field 3 stops there with false. An n below 1 matches no field and ends the
    // same way. A trailing separator counts: "a;" has an empty field 2, which succeeds.
    for (int field = 1;; ++field)
    {
        if (field == n)
        {
            const size_t length = std::min(static_cast<size_t>(end - start), outSize - 1);
            std::memcpy(out, start, length);
            out[length] = '\0';
            return true;
        }
        if (*end == '\0')
            return false;
        start = end + separatorLength;
        const char* next = std::strstr(start, separator);
        end = next ? next : start + std::strlen(start);
    }
}

bool CQNGUIUtils::GetNThSeparatedValueAsInt(const char* text, int* out, const char* separator, int n)
{
    if (!out)
        return false;
    // Uses the sized overload because this buffer is larger than SeparatedValueSize. An empty or
    // non-numeric field succeeds with 0; false means the field does not exist.
    char field[kIntFieldSize] = {};
    if (!GetNThSeparatedValue(text, field, kIntFieldSize, separator, n))
        return false;
    *out = static_cast<int>(std::strtol(field, nullptr, 10));
    return true;
}

void CQNGUIUtils::GetLongestToken(CString& out, const char* text, const char* delimiters)
{
    out.Empty();
    if (!text)
        return;
    const char* delims = delimiters ? delimiters : "";
    const char* longest = nullptr;
    size_t longestLength = 0;
    // Delimiters are skipped before each test of *at, so each token found has at least one
    // character and the loop moves forward.
    for (const char* at = text + std::strspn(text, delims); *at; at += std::strspn(at, delims))
    {
        const size_t length = std::strcspn(at, delims);
        // The strict comparison keeps the first of several tokens of equal length.
        if (length > longestLength)
        {
            longest = at;
            longestLength = length;
        }
        at += length;
    }
    if (longest)
        out = CString(longest, static_cast<int>(longestLength));
}

bool CQNGUIUtils::GetColorRef(char* defaultText, DWORD* out, const char* file, const char* section, const char* key)
{
    char value[kProfileValueSize] = {};
    // The default goes through the same buffer as a stored value, so one parse serves both. If
    // both are empty the colour is 0 and the result is still true.
    GetPrivateProfileStringA(section, key, defaultText ? defaultText : "", value, kProfileValueSize, file);
    return GetColorRef(value, out);
}

bool CQNGUIUtils::GetLogFont(LOGFONTA& font, const char* defaultFace, const char* defaultNumbers, const char* file,
                             const char* section, const char* faceKey, const char* numbersKey)
{
    char face[kProfileValueSize] = {};
    char numbers[kProfileValueSize] = {};
    GetPrivateProfileStringA(section, faceKey, defaultFace ? defaultFace : "", face, kProfileValueSize, file);
    GetPrivateProfileStringA(section, numbersKey, defaultNumbers ? defaultNumbers : "", numbers, kProfileValueSize,
                             file);
    // Face and numbers fall back to their defaults separately, so a file may override just one of
    // them.
    return GetLogFont(font, face, numbers);
}

long CQNGUIUtils::round(double x)
{
    // The cast cuts toward zero, so half is added away from zero first: 2.5 becomes 3.0 and gives
    // 3, -2.5 becomes -3.0 and gives -3, and 2.4 becomes 2.9 and gives 2.
    return x < 0 ? static_cast<long>(x - 0.5) : static_cast<long>(x + 0.5);
}

// Packs left, top, right and bottom from the high byte down: (1, 2, 3, 4) gives 0x01020304.
unsigned CQNGUIUtils::MakeInt32FromRect(RECT* r)
{
    if (!r)
        return 0;
    // Unmasked: values outside 0 to 255 spill into the fields above.
    return (static_cast<unsigned>(r->left) << 24) | (static_cast<unsigned>(r->top) << 16) |
           (static_cast<unsigned>(r->right) << 8) | static_cast<unsigned>(r->bottom);
}

// Undoes MakeInt32FromRect for sides between 0 and 255; each side comes back within that range.
CRect CQNGUIUtils::MakeRectFromInt32(unsigned v)
{
    return CRect(static_cast<int>(v >> 24), static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                 static_cast<int>(v & 0xFF));
}

unsigned long long CQNGUIUtils::MakeInt64FromRect(RECT* r)
{
    if (!r)
        return 0;
    // The value must be widened before it is shifted, since shifting a 32-bit LONG by 32 or 48 is
    // undefined. Sides from 0 to 65535 fit their 16-bit fields; a negative one is sign-extended
    // and sets the bits of the fields above it as well.
    auto wide = [](LONG value) { return static_cast<unsigned long long>(static_cast<long long>(value)); };
    return (wide(r->left) << 48) | (wide(r->top) << 32) | (wide(r->right) << 16) | wide(r->bottom);
}

// Each field is read as unsigned, so sides come back between 0 and 65535 and never negative.
CRect CQNGUIUtils::MakeRectFromInt64(unsigned long long v)
{
    return CRect(static_cast<int>(v >> 48), static_cast<int>((v >> 32) & 0xFFFF), static_cast<int>((v >> 16) & 0xFFFF),
                 static_cast<int>(v & 0xFFFF));
}

int CQNGUIUtils::TransformRects(CPoint** out, const std::vector<CRect>& rects, const CRect& reference, DWORD)
{
    if (rects.empty() || !out)
        return 0;
    // *out must be null or an array from new[] on entry, never an uninitialised pointer. With an
    // empty list the function returns earlier, and the old array stays in place.
    delete[] * out;
    *out = nullptr;
    CPoint* points = new CPoint[rects.size()];
    for (size_t i = 0; i < rects.size(); ++i)
    {
        const CRect& r = rects[i];
        // A negative left or top anchors that axis to the far edge of the reference, and the
        // offset is then taken from right or bottom. With reference.right 200, a rectangle with
        // left -1 and right 10 gives x = 190; with left 10 and reference.left 5 it gives x = 15.
        // The axes are decided independently.
        points[i].x = r.left < 0 ? reference.right - r.right : reference.left + r.left;
        points[i].y = r.top < 0 ? reference.bottom - r.bottom : reference.top + r.top;
    }
    *out = points;
    return static_cast<int>(rects.size());
}

std::string CQNGUIUtils::MakeStringFromNumberWithLeadingChars(char fill, unsigned width, unsigned value)
{
    if (fill == '\0')
        return {};
    std::string result(width, fill);
    char digits[16] = {};
    const int length = std::snprintf(digits, sizeof(digits), "%i", static_cast<int>(value));
    // The digits overwrite the right end of the fill: fill '0', width 5 and value 42 give "00042".
    // A number longer than width is not written at all, so 123 in width 2 gives "00"; the result
    // keeps exactly width characters.
    if (length > 0 && static_cast<unsigned>(length) <= width)
        result.replace(width - length, length, digits);
    return result;
}
