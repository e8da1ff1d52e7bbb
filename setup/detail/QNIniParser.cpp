#include <windows.h>

#include "detail/QNIniParser.h"

#include <map>
#include <new>
#include <shlwapi.h>
#include <string>
#include <unordered_map>
#include <vector>

#include "QNIniFileContentCache.h"

namespace qnlibs::ini::detail
{
namespace
{
const CSpan kMarker = {"??", 2};

// A text being read: the top text (level 0, named by the marker) or an included file (named as its
// directive wrote it).
struct CTextFrame
{
    int level;
    CSpan name;
};

enum class IncludeResult
{
    included,
    notRead, // the directive stays as a verbatim line
    outOfMemory
};

std::string FullPath(const std::string& path)
{
    char buffer[MAX_PATH * 2];
    DWORD n = GetFullPathNameA(path.c_str(), sizeof(buffer), buffer, nullptr);
    return n && n < sizeof(buffer) ? std::string(buffer, n) : path;
}

bool IsSlash(char c)
{
    return c == '\\' || c == '/';
}

class CParser
{
  public:
    explicit CParser(CIniFileData& data) : m_data(data) { m_attrName = kMarker; }

    void StartChain(const char* path) { m_chain.push_back(FullPath(path)); }

    bool Run(const char* text, size_t length)
    {
        CTextFrame top = {0, kMarker};
        bool parsed = ParseLines(top, text, length);
        return ApplyReplacedValues() && parsed;
    }

  private:
    bool ParseLines(const CTextFrame& frame, const char* text, size_t length)
    {
        const char* p = text;
        const char* end = text + length;
        while (p < end)
        {
            const char* s = p;
            const char* e = s;
            while (e < end && *e != '\r' && *e != '\n')
                ++e;
            p = e < end ? e + 1 : end;
            while (s < e && IsBlank(*s))
                ++s;
            if (s == e)
                continue; // blank lines leave no trace
            if (!Line(frame, s, e))
                return false;
        }
        return true;
    }

    bool Line(const CTextFrame& frame, const char* s, const char* e)
    {
        char c = *s;
        if (c == '$')
        {
            CSpan name;
            if (ParseIncludeLine(s, e, name))
            {
                if (frame.level >= kMaxIncludeLevel)
                {
                    m_handled = true;
                    return true;
                }
                IncludeResult result = Include(frame, name);
                if (result == IncludeResult::included)
                    return true;
                if (result == IncludeResult::outOfMemory)
                    return false;
            }
            m_handled = true;
            return Verbatim(frame, s, e, m_repeated);
        }
        m_handled = true;
        if (c == '#' || c == ';')
            return Verbatim(frame, s, e, m_repeated);
        if (c == '[')
        {
            CSpan name;
            if (ParseHeaderLine(s, e, name))
                return Header(frame, s, e, name);
            return Verbatim(frame, s, e, m_repeated);
        }
        if (!m_current)
            return Verbatim(frame, s, e, false);
        const char* eq = static_cast<const char*>(std::memchr(s, '=', static_cast<size_t>(e - s)));
        if (!eq || eq == s)
            return Verbatim(frame, s, e, m_repeated);
        return Entry(frame, s, eq, e);
    }

    bool Header(const CTextFrame& frame, const char* s, const char* e, const CSpan& name)
    {
        unsigned long item = m_data.sections.Find(name.text, name.length);
        if (item != CSectionTable::kNone)
        {
            // A repeated section: its entries merge into the first occurrence, while the lines of the
            // block stay in place among the storing section's lines.
            m_current = m_data.sections.Map(item);
            m_currentName.assign(m_data.sections.Name(item), m_data.sections.NameLength(item));
            if (!Verbatim(frame, s, e, false))
                return false;
            m_data.hasRepeatedBlocks = true;
            m_repeated = true;
            m_repeatedLevel = frame.level;
            return true;
        }
        CEntryMap* map = m_data.sections.AppendSection(name.text, name.length);
        if (!map)
            return false;
        m_current = m_storing = map;
        m_currentName.assign(name.text, name.length);
        m_repeated = false;
        if (m_attrLevel > 0)
        {
            SectionRecordKey(m_recordKey, *map);
            if (!AddRecord(m_recordKey, m_attrLevel, m_attrName, m_directive))
                return false;
        }
        Stored(frame);
        return true;
    }

    bool Entry(const CTextFrame& frame, const char* s, const char* eq, const char* e)
    {
        const char* keyEnd = eq;
        while (keyEnd > s && IsTrimmed(keyEnd[-1]))
            --keyEnd;
        const char* v = eq + 1;
        while (v < e && IsBlank(*v))
            ++v;
        const char* vEnd = e;
        while (vEnd > v && IsTrimmed(vEnd[-1]))
            --vEnd;
        CEntryMap::CKey key;
        if (!m_current->Prepare(s, static_cast<size_t>(keyEnd - s), key))
            return Verbatim(frame, s, e, m_repeated);
        size_t valueLength = static_cast<size_t>(vEnd - v);
        unsigned long item = m_current->Find(key);
        if (!m_repeated)
        {
            if (item != CEntryMap::kNone)
            {
                // The last occurrence wins; the line itself stays in place.
                ReplaceValue(item, v, valueLength);
                return Verbatim(frame, s, e, false);
            }
            if (!m_current->Append(key, v, valueLength))
                return false;
            if (m_attrLevel > 0)
            {
                EntryRecordKey(m_recordKey, *m_current, key.text, key.length);
                if (!AddRecord(m_recordKey, m_attrLevel, m_attrName, m_directive))
                    return false;
            }
            Stored(frame);
            return true;
        }
        // Inside a repeated block every entry line stays in place as a verbatim line; stored first, it
        // carries the attribution, as the entry itself gets the marker.
        if (!Verbatim(frame, s, e, true))
            return false;
        if (item != CEntryMap::kNone)
        {
            ReplaceValue(item, v, valueLength);
            return true;
        }
        if (!m_current->Append(key, v, valueLength))
            return false;
        EntryRecordKey(m_recordKey, *m_current, key.text, key.length);
        if (!AddRecord(m_recordKey, 2, kMarker, 0))
            return false;
        Stored(frame);
        return true;
    }

    // A line kept as it is: before the first section among the pre-section lines, otherwise among the
    // storing section's entries. blockRule: the line belongs to a repeated block.
    bool Verbatim(const CTextFrame& frame, const char* s, const char* e, bool blockRule)
    {
        char key[24];
        key[0] = '#';
        size_t keyLength = 1 + FormatDecimal(m_data.verbatimCounter++, key + 1);
        CEntryMap* map = m_storing ? m_storing : &m_data.preSection;
        CEntryMap::CKey k;
        if (!map->Prepare(key, keyLength, k) || !map->Append(k, s, static_cast<size_t>(e - s)))
            return false;
        int level = m_attrLevel;
        CSpan name = m_attrName;
        if (blockRule && frame.level == m_repeatedLevel)
        {
            level = frame.level;
            name = frame.name;
        }
        if (level > 0)
        {
            EntryRecordKey(m_recordKey, *map, key, keyLength);
            if (!AddRecord(m_recordKey, level, name, m_directive))
                return false;
        }
        Stored(frame);
        return true;
    }

    IncludeResult Include(const CTextFrame& frame, const CSpan& name)
    {
        std::string written(name.text, name.length);
        if (!IsLocalIncludeName(written.c_str()))
            return IncludeResult::notRead;
        std::string resolved = written;
        if (!m_data.folder.empty() && PathIsRelativeA(written.c_str()))
        {
            char combined[MAX_PATH];
            if (!PathCombineA(combined, m_data.folder.c_str(), written.c_str()))
                return IncludeResult::notRead;
            resolved = combined;
        }
        // A file already being read is not read again: a self-include or a cycle stays a verbatim line.
        std::string full = FullPath(resolved);
        for (const std::string& open : m_chain)
        {
            if (lstrcmpiA(open.c_str(), full.c_str()) == 0)
                return IncludeResult::notRead;
        }
        if (m_includedTexts >= kMaxIncludedTexts)
            return IncludeResult::notRead;
        bool newlyRead = false;
        CQNIniFileContentCache::TextPtr text = CQNIniFileContentCache::Instance().Get(resolved.c_str(), newlyRead);
        if (!text || !text->text.HasText())
            return IncludeResult::notRead;
        size_t length = text->text.GetLength();
        if (length > kMaxIncludedBytes - m_includedBytes)
            return IncludeResult::notRead;
        ++m_includedTexts;
        m_includedBytes += length;

        int savedLevel = m_attrLevel;
        CSpan savedName = m_attrName;
        bool savedHandled = m_handled;
        unsigned long storedBefore = m_storedItems;
        if (frame.level == 0)
        {
            // The first item stored from the included text marks where the directive stood; every
            // item of the text carries the directive's number.
            m_attrLevel = 1;
            m_attrName = name;
            m_handled = false;
            m_data.directives.push_back(CDirective{written, false, std::string()});
            m_directive = static_cast<unsigned long>(m_data.directives.size());
        }
        CTextFrame inner = {frame.level + 1, name};
        m_chain.push_back(full);
        SwitchTo(inner);
        bool ok = ParseLines(inner, text->text.GetText(), length);
        SwitchTo(frame);
        m_chain.pop_back();
        if (frame.level == 0)
        {
            m_directive = 0;
            CDirective& directive = m_data.directives.back();
            directive.endsInSection = m_current != nullptr;
            directive.endSection = m_currentName;
        }
        if (!ok)
            return IncludeResult::outOfMemory;
        if (frame.level == 0 && m_storedItems == storedBefore)
        {
            // Nothing came of the file (only blank lines): no item could carry the directive, so it
            // stays a verbatim line rather than vanish on the next save.
            m_data.directives.pop_back();
            m_attrLevel = savedLevel;
            m_attrName = savedName;
            m_handled = savedHandled;
            return IncludeResult::notRead;
        }
        return IncludeResult::included;
    }

    // Replacing a value in place moves every entry behind it; a file repeating one key many times would
    // make that quadratic. Nothing reads values while parsing, so replacements wait for the end and
    // each map is rewritten once.
    void ReplaceValue(unsigned long item, const char* value, size_t length)
    {
        m_replaced[m_current][item].assign(value, length);
    }

    bool ApplyReplacedValues()
    {
        bool ok = true;
        std::vector<CEntryMap::CSecond> values;
        for (auto& mapAndValues : m_replaced)
        {
            values.clear();
            CEntryMap* map = mapAndValues.first;
            for (auto& itemAndValue : mapAndValues.second)
            {
                values.push_back({itemAndValue.first, itemAndValue.second.data(), itemAndValue.second.size()});
                EntryRecordKey(m_recordKey, *map, map->Key(itemAndValue.first), map->KeyLength(itemAndValue.first));
                if (!m_data.firstValues.Append(m_recordKey.data(), m_recordKey.size(), map->Value(itemAndValue.first),
                                               map->ValueLength(itemAndValue.first)))
                    ok = false;
            }
            if (!map->ReplaceMany(values.data(), values.size()))
                ok = false;
        }
        m_replaced.clear();
        return ok;
    }

    void SwitchTo(const CTextFrame& frame)
    {
        if (m_handled)
        {
            m_attrLevel = frame.level;
            m_attrName = frame.name;
        }
    }

    void Stored(const CTextFrame& frame)
    {
        m_attrLevel = frame.level;
        m_attrName = frame.name;
        ++m_storedItems;
    }

    // Only the first record of a key counts.
    bool AddRecord(const std::string& recordKey, int level, const CSpan& name, unsigned long directive)
    {
        CEntryMap::CKey k;
        if (!m_data.records.Prepare(recordKey.data(), recordKey.size(), k))
            return true;
        if (m_data.records.Find(k) != CEntryMap::kNone)
            return true;
        m_recordValue.assign(1, '#');
        char digits[24];
        m_recordValue.append(digits, FormatDecimal(static_cast<unsigned long>(level), digits));
        m_recordValue.push_back('#');
        m_recordValue.append(digits, FormatDecimal(directive, digits));
        m_recordValue.push_back('#');
        m_recordValue.append(name.text, name.length);
        return m_data.records.Append(k, m_recordValue.data(), m_recordValue.size());
    }

    CIniFileData& m_data;
    CEntryMap* m_current = nullptr;
    std::string m_currentName;
    CEntryMap* m_storing = nullptr;
    bool m_repeated = false;
    int m_repeatedLevel = 0;
    int m_attrLevel = 0;
    CSpan m_attrName;
    // The number of the top file's directive whose text is being read, 0 in the top text.
    unsigned long m_directive = 0;
    bool m_handled = false;
    unsigned long m_storedItems = 0;
    unsigned int m_includedTexts = 0;
    size_t m_includedBytes = 0;
    std::vector<std::string> m_chain;
    std::string m_recordKey;
    std::string m_recordValue;
    std::unordered_map<CEntryMap*, std::map<unsigned long, std::string>> m_replaced;
};

bool IsReservedDeviceName(const char* name)
{
    // The last component without its extension: CON, PRN, AUX, NUL, COM1-9, LPT1-9, CONIN$, CONOUT$.
    const char* base = name;
    for (const char* p = name; *p; ++p)
    {
        if (IsSlash(*p) || *p == ':')
            base = p + 1;
    }
    std::string stem;
    for (const char* p = base; *p && *p != '.'; ++p)
        stem.push_back(static_cast<char>(*p >= 'a' && *p <= 'z' ? *p - 32 : *p));
    while (!stem.empty() && stem.back() == ' ')
        stem.pop_back();
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" || stem == "CONIN$" || stem == "CONOUT$")
        return true;
    return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) && stem[3] >= '1' &&
           stem[3] <= '9';
}
} // namespace

bool IsLocalIncludeName(const char* name)
{
    if (!name || !*name)
        return false;
    // \\server\share, \\?\ and \\.\ (also written with forward slashes), NT paths and URLs.
    if (IsSlash(name[0]) && IsSlash(name[1]))
        return false;
    if (name[0] == '\\' && name[1] == '?' && name[2] == '?' && name[3] == '\\')
        return false;
    if (std::strstr(name, "://"))
        return false;
    return !IsReservedDeviceName(name);
}

bool ParseIniText(CIniFileData& data, const char* text, size_t length, const char* topPath)
{
    try
    {
        CParser parser(data);
        if (topPath && *topPath)
            parser.StartChain(topPath);
        return parser.Run(text, length);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
}
} // namespace qnlibs::ini::detail
