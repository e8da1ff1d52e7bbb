// The INI parser and writer on any text: the parse stores only well-formed items, and what the writer
// makes of it parses back to the same sections, keys, values, lines before the first section and
// comments. Directives may include the text itself, a chain of files deeper than the include limit,
// files that include one another, and empty or blank files.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "NativeFiles.h"
#include "QNIniFileContentCache.h"
#include "detail/QNIniParser.h"
#include "detail/QNIniStore.h"
#include "detail/QNIniWriter.h"

using namespace qnlibs::ini::detail;

namespace
{
const std::string kTop = std::string(qnfuzz::kFolder) + "top.ini";

[[noreturn]] void Fail(const char* what, const std::string& first, const std::string& second)
{
    std::fprintf(stderr, "ini syntax: %s\n--- first\n%s\n--- second\n%s\n", what, first.c_str(), second.c_str());
    std::abort();
}

void MakeFiles()
{
    // d000.ini includes d001.ini and so on, past the deepest level that is read.
    for (int i = 0; i < 300; ++i)
    {
        char name[32], next[32];
        std::snprintf(name, sizeof(name), "d%03d.ini", i);
        std::snprintf(next, sizeof(next), "d%03d.ini", i + 1);
        std::string text = "[d" + std::to_string(i) + "]\r\nk=" + std::to_string(i) + "\r\n$include <" + next + ">\r\n";
        qnfuzz::SetFile(qnfuzz::kFolder + std::string(name), text);
    }
    qnfuzz::SetFile(qnfuzz::kFolder + std::string("common.ini"), "; shared\r\n[Shared]\r\nw=2\r\n[Local]\r\nv=0\r\n");
    qnfuzz::SetFile(qnfuzz::kFolder + std::string("ping.ini"), "[P]\r\np=1\r\n$include <pong.ini>\r\nq=2\r\n");
    qnfuzz::SetFile(qnfuzz::kFolder + std::string("pong.ini"), "[Q]\r\n$include <ping.ini>\r\nr=3\r\n");
    qnfuzz::SetFile(qnfuzz::kFolder + std::string("loose.ini"), "x=1\r\n# no section\r\n");
    qnfuzz::SetFile(qnfuzz::kFolder + std::string("blank.ini"), "\r\n  \t\r\n");
    qnfuzz::SetFile(qnfuzz::kFolder + std::string("empty.ini"), "");
}

// The content cache keeps what it read for the life of the process, holding its entries by pointers
// packed into a list's buffer where the leak checker does not look: it reads every file before the
// first input and goes at exit, so that no input seems to leak what the cache keeps.
void FillContentCache()
{
    const char* names[] = {"common.ini", "ping.ini", "pong.ini", "loose.ini", "blank.ini", "empty.ini"};
    bool newlyRead = false;
    for (const char* name : names)
        CQNIniFileContentCache::Instance().Get((qnfuzz::kFolder + std::string(name)).c_str(), newlyRead);
    for (int i = 0; i < 300; ++i)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "d%03d.ini", i);
        CQNIniFileContentCache::Instance().Get((qnfuzz::kFolder + std::string(name)).c_str(), newlyRead);
    }
    std::atexit(&CQNIniFileContentCache::Destroy);
}

bool HasLineBreak(const char* text, size_t length)
{
    return std::memchr(text, '\r', length) || std::memchr(text, '\n', length);
}

// What queries see: every section with entries; and the lines before the first section and the
// comments, which a save keeps (other lines that are not entries, such as the header of a section
// that lost its entries, may go). The lines are compared as sets: a file included twice in a row is
// written back as one directive, so lines it brought twice come back once.
struct View
{
    std::set<std::string> preSection;
    std::map<std::string, std::map<std::string, std::string>> sections;
    std::set<std::string> comments;

    bool operator==(const View& other) const
    {
        return preSection == other.preSection && sections == other.sections && comments == other.comments;
    }
};

std::string Lower(const char* text, size_t length)
{
    std::string out(text, length);
    for (char& c : out)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    }
    return out;
}

View ViewOf(const CIniFileData& d)
{
    View view;
    for (unsigned long i = 0; i < d.preSection.Count(); ++i)
        view.preSection.emplace(d.preSection.Value(i), d.preSection.ValueLength(i));
    for (unsigned long s = 0; s < d.sections.Count(); ++s)
    {
        const CEntryMap* map = d.sections.Map(s);
        std::map<std::string, std::string> keys;
        for (unsigned long i = 0; i < map->Count(); ++i)
        {
            if (!map->IsVerbatim(i))
                keys[Lower(map->Key(i), map->KeyLength(i))] = std::string(map->Value(i), map->ValueLength(i));
            else if (map->Value(i)[0] == ';' || map->Value(i)[0] == '#')
                view.comments.emplace(map->Value(i), map->ValueLength(i));
        }
        if (!keys.empty())
            view.sections[Lower(d.sections.Name(s), d.sections.NameLength(s))] = keys;
    }
    return view;
}

std::string Describe(const View& view)
{
    std::string out;
    for (const std::string& line : view.preSection)
        out += "pre: " + line + "\n";
    for (const std::string& line : view.comments)
        out += "comment: " + line + "\n";
    for (const auto& section : view.sections)
    {
        out += "[" + section.first + "]\n";
        for (const auto& entry : section.second)
            out += "  " + entry.first + " = " + entry.second + "\n";
    }
    return out;
}

// Every stored item reads as what it is: names and keys without line breaks, values on one line,
// verbatim lines under "#" keys, records that parse.
void CheckStored(const CIniFileData& d)
{
    for (unsigned long s = 0; s < d.sections.Count(); ++s)
    {
        if (!d.sections.NameLength(s) || HasLineBreak(d.sections.Name(s), d.sections.NameLength(s)))
            Fail("bad section name", d.sections.Name(s), "");
        const CEntryMap* map = d.sections.Map(s);
        for (unsigned long i = 0; i < map->Count(); ++i)
        {
            if (!map->KeyLength(i) || HasLineBreak(map->Key(i), map->KeyLength(i)) ||
                HasLineBreak(map->Value(i), map->ValueLength(i)))
                Fail("bad entry", map->Key(i), map->Value(i));
        }
    }
    for (unsigned long i = 0; i < d.records.Count(); ++i)
    {
        CIncludeRecord record;
        if (!ParseRecord(d.records.Value(i), record) || record.level < 1 || record.level > kMaxIncludeLevel + 1)
            Fail("bad include record", d.records.Key(i), d.records.Value(i));
    }
}

size_t Occurrences(const std::string& text, const char* word)
{
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++n;
    return n;
}

void Parse(CIniFileData& d, const std::string& text)
{
    d.path = kTop;
    d.folder = qnfuzz::kFolder;
    qnfuzz::SetFile(kTop, text);
    CQNIniFileContentCache::Instance().Forget(kTop.c_str());
    if (!ParseIniText(d, text.c_str(), text.size(), kTop.c_str()))
        Fail("parse failed without running out of memory", text, "");
    CheckStored(d);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    MakeFiles();
    FillContentCache();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 256 * 1024)
        return 0;
    // Readers hand the parser the text up to its first NUL.
    std::string text(reinterpret_cast<const char*>(data), size);
    text.resize(std::strlen(text.c_str()));

    CIniFileData first;
    Parse(first, text);
    std::string written;
    bool hasText = BuildIniText(first, written);
    if (hasText != (first.preSection.Count() || first.sections.Count()))
        Fail("writer answer", text, written);

    CIniFileData second;
    Parse(second, written);
    // A parse reads at most kMaxIncludedTexts included texts; a text with several directives of the
    // deep chain can reach that bound, and the writer, which writes a file included twice in a row
    // once, then leaves a text that reaches it elsewhere.
    if (Occurrences(text, "include") * kMaxIncludeLevel >= kMaxIncludedTexts)
        return 0;
    View a = ViewOf(first), b = ViewOf(second);
    if (!(a == b))
        Fail("written text reads back differently", text + "\n--- written\n" + written + "\n--- read\n" + Describe(a),
             Describe(b));
    return 0;
}
