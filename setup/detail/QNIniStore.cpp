/*
 * Splits single INI lines into spans and does bulk work on the entry maps. The line parsers copy
 * nothing: the spans they fill point into the caller's text and last only as long as it does. A
 * map's number, given when its section is appended, becomes the prefix of the names that include
 * records are stored under. Looking up a record therefore means building that name, finding it and
 * parsing the value.
 */
#include <windows.h>

#include "detail/QNIniStore.h"

#include <new>

namespace qnlibs::ini::detail
{
bool ParseBracketed(const char* s, const char* e, char close, CSpan& name)
{
    while (s < e && IsBlank(*s))
        ++s;
    // Searching from the end lets the name hold the closing character itself: "[a]b] x" gives
    // "a]b".
    const char* last = e;
    while (last > s && last[-1] != close)
        --last;
    if (last == s)
        return false;
    const char* end = last - 1; // the closing character
    while (end > s && IsBlank(end[-1]))
        --end;
    if (end == s)
        return false;
    name.text = s;
    name.length = static_cast<size_t>(end - s);
    return true;
}

bool ParseHeaderLine(const char* s, const char* e, CSpan& name)
{
    return s < e && *s == '[' && ParseBracketed(s + 1, e, ']', name);
}

bool ParseEntryKey(const char* s, const char* e, CSpan& key)
{
    if (s >= e || *s == '#' || *s == ';' || *s == '$' || *s == '[')
        return false;
    const char* eq = static_cast<const char*>(std::memchr(s, '=', static_cast<size_t>(e - s)));
    if (!eq || eq == s)
        return false;
    // At least one character precedes the '=', but it may be one that is trimmed, so the length is
    // tested again at the end.
    const char* end = eq;
    while (end > s && IsTrimmed(end[-1]))
        --end;
    key.text = s;
    key.length = static_cast<size_t>(end - s);
    return end > s;
}

bool ParseIncludeLine(const char* s, const char* e, CSpan& name)
{
    static const char kWord[] = "include";
    const size_t wordLength = sizeof(kWord) - 1;
    if (s >= e || *s != '$')
        return false;
    const char* p = s + 1;
    while (p < e && IsBlank(*p))
        ++p;
    // The match is case-sensitive, and the '<' test further down turns away longer words such as
    // "$includes <a>".
    if (static_cast<size_t>(e - p) < wordLength || std::memcmp(p, kWord, wordLength) != 0)
        return false;
    p += wordLength;
    if (p < e && IsBlank(*p))
    {
        while (p < e && IsBlank(*p))
            ++p;
    }
    if (p >= e || *p != '<')
        return false;
    return ParseBracketed(p + 1, e, '>', name);
}

bool ParseRecord(const char* value, CIncludeRecord& record)
{
    if (!value || *value != '#')
        return false;
    int level = 0;
    const char* p = value + 1;
    // The bound lets six digits through, so the number cannot overflow; a seventh is left unread
    // and fails the '#' test. "#2#1#a.ini" gives level 2, directive 1 and name "a.ini".
    while (*p >= '0' && *p <= '9' && level < 100000)
    {
        level = level * 10 + (*p - '0');
        ++p;
    }
    if (*p != '#')
        return false;
    unsigned long directive = 0;
    for (++p; *p >= '0' && *p <= '9' && directive < 100000000; ++p)
        directive = directive * 10 + static_cast<unsigned long>(*p - '0');
    if (*p != '#')
        return false;
    record.level = level;
    record.directive = directive;
    record.name.text = p + 1;
    record.name.length = std::strlen(p + 1);
    return true;
}

size_t FormatDecimal(unsigned long value, char* out)
{
    char reversed[24];
    size_t n = 0;
    // Runs at least once, so that 0 gives "0". Digits come out lowest first: 407 is collected as
    // "704" and then turned round.
    do
    {
        reversed[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value);
    for (size_t i = 0; i < n; ++i)
        out[i] = reversed[n - 1 - i];
    return n;
}

void SectionRecordKey(std::string& out, const CEntryMap& map)
{
    char digits[24];
    out.assign(digits, FormatDecimal(map.Id(), digits));
}

void EntryRecordKey(std::string& out, const CEntryMap& map, const char* key, size_t keyLength)
{
    SectionRecordKey(out, map);
    out.append("[]", 2);
    out.append(key, keyLength);
}

// The items must ascend without repeats: one out of order is never matched, and it keeps those
// after it from being removed too. Removing 1 and 3 of five entries moves 2 to place 1 and 4 to
// place 2.
void CEntryMap::RemoveMany(const unsigned long* items, size_t count)
{
    if (!count)
        return;
    // Every kept entry moves down over the removed ones before it; storage order is item order.
    size_t to = m_pItems[items[0]].offset;
    unsigned int kept = static_cast<unsigned int>(items[0]);
    size_t next = 0;
    for (unsigned int i = kept; i < m_nCount; ++i)
    {
        if (next < count && items[next] == i)
        {
            ++next;
            continue;
        }
        TQnStringHashItem item = m_pItems[i];
        // The 2 counts the NULs after key and value.
        const size_t size = static_cast<size_t>(item.keyLength) + item.secondLength + 2;
        std::memmove(m_pBuffer + to, m_pBuffer + item.offset, size);
        item.offset = static_cast<unsigned int>(to);
        m_pItems[kept++] = item;
        to += size;
    }
    m_nCount = kept;
    m_nUsed = m_nCount ? to + 1 : 0;
    if (m_nCount)
        m_pBuffer[to] = '\0';
    InvalidateOrders();
    // Fewer items than before: the rebuild reuses the table and cannot fail.
    RebuildTable();
}

CEntryMap* CSectionTable::AppendSection(const char* name, size_t length)
{
    CEntryMap* map = new (std::nothrow) CEntryMap();
    if (!map)
        return nullptr;
    if (!AddObject(name, length, map))
    {
        delete map;
        return nullptr;
    }
    // Numbered only once the table holds the map; counting from 1 leaves 0 to the lines before the
    // first section.
    map->SetId(++m_nLastId);
    return map;
}

void CIniFileData::Reset()
{
    preSection.RemoveAll();
    sections.RemoveAll();
    records.RemoveAll();
    directives.clear();
    placed.RemoveAll();
    firstValues.RemoveAll();
    path.clear();
    folder.clear();
    encoding = 0;
    loaded = false;
    modified = false;
    loadedFromNonAnsi = false;
    hasRepeatedBlocks = false;
    verbatimCounter = 0;
    walkMap = nullptr;
    // Counted on, not zeroed, so that a stamp taken before the reset no longer matches.
    ++changeStamp;
}

bool CIniFileData::RecordOf(const std::string& recordKey, CIncludeRecord& record) const
{
    // Spares the lookup when nothing was included. The record's name points into the stored value,
    // so it must not be used after the records change.
    if (!records.Count())
        return false;
    unsigned long item = records.Find(recordKey.data(), recordKey.size());
    return item != CEntryMap::kNone && ParseRecord(records.Value(item), record);
}
} // namespace qnlibs::ini::detail
