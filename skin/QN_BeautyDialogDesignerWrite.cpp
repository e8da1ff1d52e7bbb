// Writing a dialog INI file back. A user's dialog file is the one thing here that cannot be rebuilt
// from code, so the writer keeps every line it does not produce itself, never writes a value that
// reads back as something else, and replaces the file in one rename once the new text is complete.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "QNBDLGInitProperties.h"
#include "QNControlTemplateCacheEntry.h"
#include "QNGUIUtils.h"
#include "QNIniFileReader.h"
#include "QNStringAndIntTable.h"
#include "QN_BeautyDialog.h"
#include "QN_BeautyDialogDesigner.h"
#include "QN_Edit.h"
#include "detail/DialogIniLines.h"
#include "detail/DialogIniWriterHooks.h"
#include "detail/QNIniFileIO.h"

namespace qngui::skin::detail
{
namespace
{
LocalTimeFn g_clock = nullptr;
bool g_failTemporary = false;
} // namespace

void SetDialogIniClockForTesting(LocalTimeFn clock)
{
    g_clock = clock;
}

void FailDialogIniTemporaryFileForTesting(bool fail)
{
    g_failTemporary = fail;
}

std::string DialogIniBackupPath(const char* path, const SYSTEMTIME& time)
{
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char stamp[64];
    // asctime's layout, which pads the day to two places with a blank.
    std::snprintf(stamp, sizeof(stamp), "%.3s %.3s%3d %.2d:%.2d:%.2d %d", kDays[time.wDayOfWeek % 7],
                  kMonths[(time.wMonth + 11) % 12], time.wDay, time.wHour, time.wMinute, time.wSecond, time.wYear);
    for (char* c = stamp; *c; ++c)
        if (*c == ' ' || *c == ':')
            *c = '_';
    const std::string full(path ? path : "");
    const size_t slash = full.find_last_of("\\/");
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = full.find_last_of('.');
    if (dot == std::string::npos || dot < nameStart)
        dot = full.size();
    return full.substr(0, dot) + "_" + stamp + full.substr(dot);
}
} // namespace qngui::skin::detail

namespace
{
using qngui::skin::detail::SDialogIniLine;
using qngui::skin::detail::SDialogIniLines;
using qngui::skin::detail::SDialogIniSection;

// The keys the writer produces itself; other lines of these sections are written after them.
const char* const kDialogKeys[] = {"name",
                                   "text",
                                   "template",
                                   "position",
                                   "controlTemplateFile",
                                   "dialogControlTemplateFile",
                                   "generalControlsFile",
                                   "dialogIniFlags"};
const char* const kControlKeys[] = {"type", "template", "text", "style", "styleEx", "position", "create"};

bool IsOneOf(const std::string& key, std::span<const char* const> keys)
{
    for (const char* k : keys)
        if (_stricmp(key.c_str(), k) == 0)
            return true;
    return false;
}

// A line break in a value would end its line and start a key or a section of its own.
std::string OneLine(const std::string& text)
{
    std::string line(text);
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return line;
}

// The value as a line must hold it to read back the same: the reader trims blanks around a value and
// takes one pair of surrounding double quotes off, so such a value goes in quotes.
std::string ReadsBack(const std::string& value)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\b' || c == '\f' || c == '\v' || c == '\a'; };
    const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    if (value.empty() || (!quoted && !blank(value.front()) && !blank(value.back())))
        return value;
    return '"' + value + '"';
}

class CTextOut
{
  public:
    void Line(const std::string& text = std::string())
    {
        m_text += text;
        m_text += '\n';
    }
    void Value(const char* key, const std::string& value)
    {
        m_text += key;
        m_text += ReadsBack(OneLine(value));
        m_text += '\n';
    }
    void Rect(const char* key, const RECT& r)
    {
        char numbers[64];
        std::snprintf(numbers, sizeof(numbers), "%ld, %ld, %ld, %ld", static_cast<long>(r.left),
                      static_cast<long>(r.top), static_cast<long>(r.right), static_cast<long>(r.bottom));
        Value(key, numbers);
    }
    // A value as a line of the file holds it, quotes and all.
    void Raw(const char* key, const std::string& raw)
    {
        m_text += key;
        m_text += raw;
        m_text += '\n';
    }
    // The text with CR LF line ends, as the file holds it.
    std::string Crlf() const
    {
        std::string out;
        out.reserve(m_text.size() + m_text.size() / 16);
        for (char c : m_text)
        {
            if (c == '\n')
                out += '\r';
            out += c;
        }
        return out;
    }

  private:
    std::string m_text;
};

// Writes the lines of a section that the writer does not produce: comments, include lines, other
// text and the keys it does not know. Its own headings go.
void KeptLines(CTextOut& out, const std::vector<SDialogIniLine>& lines, std::span<const char* const> known = {})
{
    bool heading = false;
    for (const SDialogIniLine& line : lines)
    {
        heading = qngui::skin::detail::IsWriterHeading(line.text, heading);
        if (!heading && (line.key.empty() || !IsOneOf(line.key, known)))
            out.Line(line.text);
    }
}

// The style as names when they read back to it, else the file's own text when that does (names of
// class bits the vocabulary cannot write, records without a window).
std::string StyleText(DWORD style, bool extended, HWND window, const std::string* fileText)
{
    CQNStringAndIntTable* table = CQNGUIUtils::GetStringAndIntTable();
    std::string names;
    if (!table)
        return fileText ? *fileText : names;
    if (extended)
        table->FormatExStyle(style, &names);
    else
        table->FormatStyle(style, &names, window);
    DWORD back = 0;
    if (table->ParseFlags(names.c_str(), &back) && back == style)
        return names;
    back = 0;
    if (fileText && table->ParseFlags(fileText->c_str(), &back) && back == style)
        return *fileText;
    return names;
}

DWORD FlagsAsRead(const std::string& text)
{
    DWORD flags = 0;
    if (CQNStringAndIntTable* table = CQNGUIUtils::GetStringAndIntTable())
        table->ParseFlags(text.c_str(), &flags);
    return flags;
}

// Whether text holds exactly the four numbers of rect, between commas and blanks: then the
// designer's own "%i, %i, %i, %i" says all the text says.
bool HoldsJustRect(const std::string& text, const RECT& rect)
{
    const LONG numbers[] = {rect.left, rect.top, rect.right, rect.bottom};
    auto separator = [](char c) { return c == ',' || std::isspace(static_cast<unsigned char>(c)); };
    const char* at = text.c_str();
    for (const LONG number : numbers)
    {
        while (separator(*at))
            ++at;
        char* end = nullptr;
        errno = 0;
        const long long read = std::strtoll(at, &end, 10);
        if (end == at || errno == ERANGE || read != number)
            return false;
        at = end;
    }
    while (separator(*at))
        ++at;
    return *at == '\0';
}

// Whether every name of text is one the vocabulary knows and together they make flags: then the
// names the designer writes for flags say all the text says.
bool HoldsJustFlags(const std::string& text, DWORD flags)
{
    CQNStringAndIntTable* table = CQNGUIUtils::GetStringAndIntTable();
    if (!table)
        return false;
    DWORD named = 0;
    std::string name;
    for (size_t at = 0; at <= text.size(); ++at)
    {
        if (at < text.size() && text[at] != '|')
        {
            // The reading drops blanks wherever they stand.
            if (text[at] != ' ')
                name += text[at];
            continue;
        }
        const int value = name.empty() ? 0 : table->Lookup(name.c_str());
        if (value == -1)
            return false;
        named |= static_cast<DWORD>(value);
        name.clear();
    }
    return named == flags && FlagsAsRead(text) == flags;
}

// Writes the keys of one section in the designer's format. A key the host has not changed since the
// load (the record holds what reading the file's entry gives) keeps the file's own text where the
// format would read back as something else than that text: a value the reading cut, a position that
// is not four numbers, a style with names the vocabulary does not know. A value with blanks at its
// ends or in quotes goes in quotes, as the file had it.
class CKeyWriter
{
  public:
    CKeyWriter(CTextOut& out, const std::vector<SDialogIniLine>* lines, size_t valueSize)
        : m_out(out), m_lines(lines), m_valueSize(valueSize)
    {
    }
    // key: the line's start up to the value, beginning with the key's name.
    void Text(const char* key, const std::string& value)
    {
        const SDialogIniLine* entry = Entry(key);
        if (entry && AsRead(*entry) == value && entry->value != value)
            m_out.Raw(key, entry->raw);
        else
            m_out.Value(key, value);
    }
    void Rect(const char* key, const RECT& value)
    {
        const SDialogIniLine* entry = Entry(key);
        CRect read(0, 0, 0, 0);
        if (entry)
            CQNGUIUtils::GetRect(AsRead(*entry).c_str(), &read);
        if (entry && EqualRect(&read, &value) && !HoldsJustRect(entry->value, value))
            m_out.Raw(key, entry->raw);
        else
            m_out.Rect(key, value);
    }
    // names: the record's flags as the writer names them.
    void Flags(const char* key, DWORD value, const std::string& names)
    {
        const SDialogIniLine* entry = Entry(key);
        if (entry && FlagsAsRead(AsRead(*entry)) == value && !HoldsJustFlags(entry->value, value))
            m_out.Raw(key, entry->raw);
        else
            m_out.Value(key, names);
    }
    // The file's entry of the key the line start names; null when the section has none.
    const SDialogIniLine* Entry(const char* key) const
    {
        if (!m_lines)
            return nullptr;
        const std::string name(key, std::strcspn(key, " \t="));
        return qngui::skin::detail::LastEntryOf(*m_lines, name.c_str());
    }

  private:
    std::string AsRead(const SDialogIniLine& entry) const
    {
        return qngui::skin::detail::ValueAsRead(entry, m_valueSize);
    }

    CTextOut& m_out;
    const std::vector<SDialogIniLine>* m_lines;
    size_t m_valueSize;
};

// The whole file's bytes; false when it cannot be read or is beyond a settings file's size.
bool ReadFileBytes(const char* path, std::string& bytes)
{
    HANDLE file =
        CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size;
    bool ok = GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size) && size.QuadPart >= 0 &&
              static_cast<ULONGLONG>(size.QuadPart) <= qnlibs::ini::detail::kMaxIniFileSize;
    if (ok)
    {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        size_t got = 0;
        while (ok && got < bytes.size())
        {
            DWORD chunk = 0;
            ok = ReadFile(file, &bytes[got], static_cast<DWORD>(bytes.size() - got), &chunk, nullptr) && chunk;
            got += chunk;
        }
    }
    CloseHandle(file);
    return ok;
}

// The file's text in ANSI and its encoding. A UTF-16 file whose text the ANSI code page cannot hold
// exactly is refused: the reader saw its values narrowed, and writing those back would replace the
// user's characters.
bool DecodeFile(const std::string& bytes, std::string& text, int& encoding)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const bool le = bytes.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE;
    const bool be = bytes.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF;
    if (!le && !be)
    {
        encoding = CQNIniFileReader::eEncodingAnsi;
        text = bytes;
        return true;
    }
    encoding = le ? CQNIniFileReader::eEncodingUtf16LE : CQNIniFileReader::eEncodingUtf16BE;
    std::wstring wide;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
    {
        const unsigned lo = le ? b[i] : b[i + 1], hi = le ? b[i + 1] : b[i];
        wide += static_cast<wchar_t>(lo | (hi << 8));
    }
    text.clear();
    if (wide.empty())
        return true;
    if (wide.size() > 0x3FFFFFFF)
        return false;
    const int units = static_cast<int>(wide.size());
    BOOL lossy = FALSE;
    const int count =
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), units, nullptr, 0, nullptr, &lossy);
    if (count <= 0 || lossy)
        return false;
    text.resize(static_cast<size_t>(count));
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), units, &text[0], count, nullptr, &lossy);
    std::wstring back(wide.size(), L'\0');
    if (lossy || MultiByteToWideChar(CP_ACP, 0, text.data(), count, &back[0], units) != units || back != wide)
        return false;
    return true;
}

void FillPathOutput(char* out, const std::string& path)
{
    if (!out)
        return;
    if (path.size() >= MAX_PATH)
        out[0] = '\0';
    else
        std::memcpy(out, path.c_str(), path.size() + 1);
}

// A window's rectangle in the client coordinates of another.
RECT PlaceIn(HWND window, HWND parent)
{
    RECT place = {};
    ::GetWindowRect(window, &place);
    ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// The reading grows a positioned dialog by the glass frame's border when it applies a dialog template;
// the writer takes back exactly that, and nothing from a dialog the reading did not grow.
void UndoGlassFrameSize(CQN_BeautyDialogDesigner& designer, const QN_DIALOG_CHARACTERISTICS& d, RECT& position)
{
    if (!dynamic_cast<CQN_BeautyDialog*>(designer.GetDialog()) || !designer.IsVistaGlassFrameDesired() ||
        IsRectEmpty(&d.position))
        return;
    const char* name = d.templateName.c_str();
    const CQNControlTemplateCacheEntryPtr entry = designer.GetActualControlTemplateCacheEntry(name);
    const tagsQNBDLGInitProperties* record = entry ? entry->GetTemplateRecord<tagsQNBDLGInitProperties>(name) : nullptr;
    if (!record)
        return;
    CRect rect(position);
    designer.AdaptDialogSizeForVistaGlassFrame(rect, record->captionBarHeight, false);
    position = rect;
}

// What the writer takes from the designer.
struct SWriterInput
{
    CQN_BeautyDialogDesigner& designer;
    const QN_DIALOG_CHARACTERISTICS& dialog;
    const std::vector<QN_CONTROL_CHARACTERISTICS>& records;
    DWORD flags;
    CQNIniFileReader* reader;
};

void WriteDialogSection(CTextOut& out, const SWriterInput& in, const SDialogIniLines& lines)
{
    out.Line("########################################################");
    out.Line("# generated by CQN_BeautyDialogDesigner, do not modify #");
    out.Line("########################################################");
    KeptLines(out, lines.preamble);
    out.Line();
    out.Line("# dialog related information ");
    out.Line();
    out.Line("[dialog]");
    out.Line();
    const QN_DIALOG_CHARACTERISTICS& d = in.dialog;
    const int own = lines.Find("dialog");
    const std::vector<SDialogIniLine>* ownLines = own >= 0 ? &lines.sections[static_cast<size_t>(own)].lines : nullptr;
    CKeyWriter keys(out, ownLines, qngui::skin::detail::kDialogValueSize);
    keys.Text("name\t\t\t\t\t\t= ", d.name);
    keys.Text("text\t\t\t\t\t\t= ", d.text);
    keys.Text("template\t\t\t\t\t= ", d.templateName);
    RECT position = d.position;
    // Only GetControlWindows records a client position; without it the position is the one read.
    if ((in.flags & QNBDD_FLAG_USE_DIALOG_CLIENT_POSITION) && !IsRectEmpty(&d.clientPosition))
        position = d.clientPosition;
    UndoGlassFrameSize(in.designer, d, position);
    keys.Rect("position\t\t\t\t\t= ", position);
    keys.Text("controlTemplateFile\t\t\t= ", d.controlTemplateFile);
    const struct
    {
        const char* key;
        const std::string& value;
    } optional[] = {{"dialogControlTemplateFile\t= ", d.dialogControlTemplateFile},
                    {"generalControlsFile\t\t\t= ", d.generalControlsFile},
                    {"dialogIniFlags\t\t\t\t= ", d.dialogIniFlags}};
    for (const auto& line : optional)
        if (!line.value.empty())
        {
            keys.Text(line.key, line.value);
            out.Line();
        }
    if (ownLines)
        KeptLines(out, *ownLines, kDialogKeys);
    out.Line("# control information ");
}

void WriteControlSection(CTextOut& out, const SWriterInput& in, const QN_CONTROL_CHARACTERISTICS& record,
                         const SDialogIniSection* section)
{
    const QN_CONTROL_CHARACTERISTICS& copy = record;
    out.Line();
    out.Line("[" + OneLine(copy.name) + "]");
    out.Line();
    const std::vector<SDialogIniLine>* kept = section ? &section->lines : nullptr;
    CKeyWriter keys(out, kept, qngui::skin::detail::kControlValueSize);
    keys.Text("type            =             ", copy.type);
    keys.Text("template        =             ", copy.templateName);
    keys.Text("text            =             ", copy.text);
    auto fileText = [&keys](const char* key) {
        const SDialogIniLine* entry = keys.Entry(key);
        return entry ? &entry->value : nullptr;
    };
    keys.Flags("style           =             ", copy.style,
               StyleText(copy.style, false, copy.window, fileText("style")));
    keys.Flags("styleEx         =             ", copy.extendedStyle,
               StyleText(copy.extendedStyle, true, copy.window, fileText("styleEx")));
    RECT position = copy.position;
    // The edit's window holds its skinned border; the file holds the field inside it, as creation
    // takes it.
    CQN_Edit* edit = copy.type == "CQN_Edit" ? dynamic_cast<CQN_Edit*>(copy.object) : nullptr;
    HWND parent = copy.window ? ::GetParent(copy.window) : nullptr;
    if (edit && edit->GetSafeHwnd() && parent)
    {
        RECT inner = {};
        edit->GetOriginalRect(&inner);
        MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&inner), 2);
        position = inner;
    }
    // The reading moved the control up by the caption bar the glass frame draws; the file holds the
    // place below it.
    if (in.designer.IsVistaGlassFrameDesired())
    {
        CRect rect(position);
        in.designer.AdaptControlRectForVistaGlassFrame(rect, false);
        position = rect;
    }
    keys.Rect("position        =             ", position);
    out.Value("create          =             ", copy.create ? "create" : "subclass");
    if (kept)
        KeptLines(out, *kept, kControlKeys);
}

// Every ALIGNMENT section from 1 up, in increasing number, with its comments; entries as key = value.
void WriteAlignment(CTextOut& out, const SDialogIniLines& lines)
{
    std::vector<std::pair<int, size_t>> order;
    for (size_t i = 0; i < lines.sections.size(); ++i)
    {
        const int n = qngui::skin::detail::AlignmentNumber(lines.sections[i].name);
        if (n > 0)
            order.emplace_back(n, i);
    }
    if (order.empty())
        return;
    std::stable_sort(order.begin(), order.end(), [](const std::pair<int, size_t>& a, const std::pair<int, size_t>& b) {
        return a.first < b.first;
    });
    out.Line();
    out.Line("################################################");
    out.Line("#");
    out.Line("#                  Alignment infos");
    out.Line("#");
    out.Line("################################################");
    for (const auto& entry : order)
    {
        const SDialogIniSection& section = lines.sections[entry.second];
        out.Line("[" + section.name + "]");
        bool heading = false;
        for (const SDialogIniLine& line : section.lines)
        {
            heading = qngui::skin::detail::IsWriterHeading(line.text, heading);
            if (heading)
                continue;
            out.Line(line.key.empty() ? line.text : line.key + " = " + line.value);
        }
    }
}

// The whole file. Records go in their order; a section of the file that no record writes (refused by
// a listener, a name too long for the reader) is written as it stands, in its place among them.
std::string FormatDialogIni(const SWriterInput& in, const SDialogIniLines& lines)
{
    CTextOut out;
    WriteDialogSection(out, in, lines);
    const size_t count = lines.sections.size();
    std::vector<bool> done(count, false);
    for (size_t i = 0; i < count; ++i)
        done[i] = _stricmp(lines.sections[i].name.c_str(), "dialog") == 0 ||
                  qngui::skin::detail::AlignmentNumber(lines.sections[i].name) > 0;
    // Which file section each record writes: the first one of its name not taken yet. A record the
    // reading found incomplete leaves its section as it stands: written whole, it would read back
    // complete and make a control the file never made.
    std::vector<int> sectionOf(in.records.size(), -1);
    std::vector<bool> taken(done);
    for (size_t r = 0; r < in.records.size(); ++r)
    {
        if (in.records[r].fromGeneral || !in.records[r].valid)
            continue;
        for (size_t i = 0; i < count && sectionOf[r] < 0; ++i)
            if (!taken[i] && _stricmp(lines.sections[i].name.c_str(), in.records[r].name.c_str()) == 0)
            {
                sectionOf[r] = static_cast<int>(i);
                taken[i] = true;
            }
    }
    size_t next = 0;
    auto flushUntil = [&](size_t end) {
        for (; next < end; ++next)
        {
            if (taken[next])
                continue;
            const SDialogIniSection& section = lines.sections[next];
            out.Line();
            out.Line("[" + section.name + "]");
            out.Line();
            KeptLines(out, section.lines);
        }
    };
    for (size_t r = 0; r < in.records.size(); ++r)
    {
        const QN_CONTROL_CHARACTERISTICS& record = in.records[r];
        if (record.fromGeneral)
            continue;
        // A section that an included file brought in stays in that file.
        if (sectionOf[r] < 0 && in.reader->HasSection(record.name.c_str()))
            continue;
        if (sectionOf[r] >= 0)
            flushUntil(static_cast<size_t>(sectionOf[r]));
        WriteControlSection(out, in, record,
                            sectionOf[r] >= 0 ? &lines.sections[static_cast<size_t>(sectionOf[r])] : nullptr);
    }
    flushUntil(count);
    WriteAlignment(out, lines);
    return out.Crlf();
}

// Keeps the dialog file's reader in the cache while the file is rewritten.
class CReaderLock
{
  public:
    explicit CReaderLock(CQNIniFileReader* reader) : m_reader(reader)
    {
        CQNGUIUtils::LockCachedIniFileReader(m_reader, true);
    }
    ~CReaderLock() { CQNGUIUtils::LockCachedIniFileReader(m_reader, false); }
    CReaderLock(const CReaderLock&) = delete;
    CReaderLock& operator=(const CReaderLock&) = delete;

  private:
    CQNIniFileReader* m_reader;
};
} // namespace

bool CQN_BeautyDialogDesigner::SaveUnknownControlCharacteristics(QN_CONTROL_CHARACTERISTICS& /*record*/)
{
    return false;
}

bool CQN_BeautyDialogDesigner::ConvertEncodingToCRTMode(const QnOSAL::QnPath& file, QnOSAL::QnString& encoding,
                                                        QnOSAL::QnString& probe)
{
    std::FILE* stream = std::fopen(file.ToString(), "rb");
    if (!stream)
        return false;
    char bytes[3] = {};
    const size_t got = std::fread(bytes, 1, 2, stream);
    std::fclose(stream);
    if (got != 2)
        return false;
    probe = bytes;
    const unsigned char b0 = static_cast<unsigned char>(bytes[0]), b1 = static_cast<unsigned char>(bytes[1]);
    if (!((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF)))
        return false;
    encoding = "UNICODE";
    return true;
}

bool CQN_BeautyDialogDesigner::CopyFiles(const QnOSAL::QnPath& source, const QnOSAL::QnPath& destination)
{
    return GetFileAttributesA(source.ToString()) != INVALID_FILE_ATTRIBUTES &&
           CopyFileA(source.ToString(), destination.ToString(), FALSE);
}

namespace
{
// Writes the new text beside the file, copies the old file to its backup name and renames the new
// text over it: at every moment the file is there whole, with its old or its new content.
bool ReplaceDialogIni(const std::string& path, const SWriterInput& in, std::string& backup)
{
    // The lines to keep come from the file as it is now, which also keeps what another editor added
    // since the load.
    std::string text;
    int encoding = in.reader->GetEncoding();
    const bool exists = GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    std::string bytes;
    if (exists && (!ReadFileBytes(path.c_str(), bytes) || !DecodeFile(bytes, text, encoding)))
        return false;
    // The reader's text ends at a NUL; what follows it would be written over without ever being seen.
    if (text.find('\0') != std::string::npos)
        return false;
    SDialogIniLines lines;
    qngui::skin::detail::ParseDialogIniLines(text.data(), text.size(), lines);
    text = FormatDialogIni(in, lines);
    if (encoding == CQNIniFileReader::eEncodingUtf16BE)
        encoding = CQNIniFileReader::eEncodingUtf16LE;
    else if (encoding != CQNIniFileReader::eEncodingUtf16LE)
        encoding = CQNIniFileReader::eEncodingAnsi;

    std::string temp;
    if (qngui::skin::detail::g_failTemporary ||
        !qnlibs::ini::detail::WriteTemporaryIniFile(path.c_str(), text.data(), text.size(), encoding, nullptr, temp))
        return false;
    SYSTEMTIME now = {};
    if (qngui::skin::detail::g_clock)
        qngui::skin::detail::g_clock(&now);
    else
        GetLocalTime(&now);
    // A second save within the same second finds the first one's backup, which holds the state from
    // before the first save; it stays.
    backup = exists ? qngui::skin::detail::DialogIniBackupPath(path.c_str(), now) : std::string();
    bool madeBackup = false;
    if (!backup.empty() && GetFileAttributesA(backup.c_str()) == INVALID_FILE_ATTRIBUTES)
    {
        madeBackup = CQN_BeautyDialogDesigner::CopyFiles(QnOSAL::QnPath(path.c_str()), QnOSAL::QnPath(backup.c_str()));
        if (!madeBackup)
        {
            DeleteFileA(temp.c_str());
            return false;
        }
    }
    if (!MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    {
        DeleteFileA(temp.c_str());
        if (madeBackup)
            DeleteFileA(backup.c_str());
        return false;
    }
    return true;
}
} // namespace

int CQN_BeautyDialogDesigner::GetControlWindows()
{
    auto* dialog = dynamic_cast<CQN_BeautyDialog*>(m_pDialog);
    if (!dialog || !dialog->GetSafeHwnd())
        return 0;
    RECT region = {}, client = {};
    dialog->GetRegionRect(&region);
    dialog->GetClientRect(&client);
    m_stDialog.position = region;
    m_stDialog.clientPosition = client;
    for (HWND child = ::GetWindow(dialog->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    {
        const auto held = std::find_if(m_vecControls.begin(), m_vecControls.end(),
                                       [child](const QN_CONTROL_CHARACTERISTICS& r) { return r.window == child; });
        if (held != m_vecControls.end())
        {
            held->position = PlaceIn(child, dialog->m_hWnd);
            continue;
        }
        QN_CONTROL_CHARACTERISTICS record;
        if (FillDefaultResourceCharacteristics(CWnd::FromHandle(child), &record))
            m_vecControls.push_back(record);
    }
    return GetControlCount();
}

bool CQN_BeautyDialogDesigner::FillDefaultResourceCharacteristics(CWnd* child, QN_CONTROL_CHARACTERISTICS* record)
{
    if (!child || !record || !child->GetSafeHwnd())
        return false;
    const char* name = GetCtrlNameByCtrlID(child->GetDlgCtrlID());
    if (!name)
        return false;
    QN_CONTROL_CHARACTERISTICS filled;
    filled.type = "unknown";
    filled.name = name;
    const HWND dialog = m_pDialog && m_pDialog->GetSafeHwnd() ? m_pDialog->m_hWnd : ::GetParent(child->m_hWnd);
    filled.position = PlaceIn(child->m_hWnd, dialog);
    filled.window = child->m_hWnd;
    filled.object = GetCtrlAddressByCtrlName(filled.name.c_str());
    filled.owned = filled.object == nullptr;
    *record = filled;
    return true;
}

bool CQN_BeautyDialogDesigner::SaveCharacteristics(const char* /*reserved*/, char* savedPath, char* backupPath)
{
    FillPathOutput(savedPath, std::string());
    FillPathOutput(backupPath, std::string());
    const std::string path = static_cast<const char*>(m_DialogIniPath.ToString());
    CQNIniFileReader* reader = path.empty() ? nullptr : CQNGUIUtils::GetCachedIniFileReader(path.c_str());
    if (!reader || !reader->IsLoaded())
        return false;
    // What an override changes in a copy of an unknown record is written; the override is the host's,
    // which may take the dialog away, so the copies are made before anything is written. A record keeps
    // the name of its section.
    std::vector<QN_CONTROL_CHARACTERISTICS> records = m_vecControls;
    const CLoadWatch watch(*this);
    for (QN_CONTROL_CHARACTERISTICS& record : records)
    {
        if (record.type != "unknown")
            continue;
        const std::string name = record.name;
        static_cast<void>(SaveUnknownControlCharacteristics(record));
        if (!watch.GoesOn())
            return false;
        record.name = name;
    }
    reader = CQNGUIUtils::GetCachedIniFileReader(path.c_str());
    if (!reader || !reader->IsLoaded())
        return false;
    std::string backup;
    {
        CReaderLock lock(reader);
        if (!ReplaceDialogIni(path, {*this, m_stDialog, records, m_dwBDDFlags, reader}, backup))
            return false;
    }
    FillPathOutput(savedPath, path);
    FillPathOutput(backupPath, backup);
    CQNGUIUtils::GetCachedIniFileReader(path.c_str(), true);
    return true;
}
