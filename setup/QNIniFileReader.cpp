#include <windows.h>

#include "QNIniFileReader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <shlwapi.h>
#include <string>
#include <utility>
#include <vector>

#include "QNIniFileContentCache.h"
#include "detail/QNIniFileIO.h"
#include "detail/QNIniParser.h"
#include "detail/QNIniStore.h"
#include "detail/QNIniWriter.h"

using namespace qnlibs::ini::detail;

// --- Helpers --------------------------------------------------------------------------------------

namespace
{
bool EqualNoCase(const char* a, size_t na, const char* b, size_t nb)
{
    return na == nb && (na == 0 || _strnicmp(a, b, na) == 0);
}

bool HasLineBreak(const char* text)
{
    return std::strpbrk(text, "\r\n") != nullptr;
}

// A key that reads back as the same entry: no line break or "=", no blanks around it, and not
// starting like a comment, a section header or a directive.
bool IsWritableKey(const char* key)
{
    if (!*key || HasLineBreak(key) || std::strchr(key, '='))
        return false;
    size_t n = std::strlen(key);
    if (IsBlank(key[0]) || IsBlank(key[n - 1]))
        return false;
    return !std::strchr("#;[$", key[0]);
}

bool IsWritableValue(const char* value)
{
    return !HasLineBreak(value);
}

bool IsWritableSection(const char* section)
{
    return *section && !HasLineBreak(section);
}

// The value as getters answer it: without one pair of surrounding double quotes.
CSpan Unquoted(const char* value, size_t length)
{
    CSpan span = {value, length};
    if (length >= 2 && value[0] == '"' && value[length - 1] == '"')
    {
        span.text = value + 1;
        span.length = length - 2;
    }
    return span;
}

// Copies a double-terminated list into a caller's buffer of any size: whole when it fits (the answer is
// its size), otherwise cut with the last two bytes set to NUL (the answer is size - 2).
unsigned int CopyList(const std::string& list, char* dst, unsigned int size)
{
    if (list.size() <= size)
    {
        std::memcpy(dst, list.data(), list.size());
        return static_cast<unsigned int>(list.size());
    }
    if (size < 2)
    {
        dst[0] = '\0';
        return 0;
    }
    std::memcpy(dst, list.data(), size);
    dst[size - 2] = '\0';
    dst[size - 1] = '\0';
    return size - 2;
}

// Copies a text cut to size - 1 characters; the answer is the count copied.
unsigned int CopyText(const char* text, size_t length, char* dst, size_t size)
{
    if (!size)
        return 0;
    if (length >= size)
        length = size - 1;
    std::memcpy(dst, text, length);
    dst[length] = '\0';
    return static_cast<unsigned int>(length);
}

void SectionNames(const CSectionTable& sections, std::string& list)
{
    list.clear();
    for (unsigned long i = 0; i < sections.Count(); ++i)
    {
        list.append(sections.Name(i), sections.NameLength(i));
        list.push_back('\0');
    }
    list.push_back('\0');
}

void KeyNames(const CEntryMap& map, std::string& list)
{
    list.clear();
    for (unsigned long i = 0; i < map.Count(); ++i)
    {
        list.append(map.Key(i), map.KeyLength(i));
        list.push_back('\0');
    }
    list.push_back('\0');
}

// A line of a map, by map and item.
struct CLineRef
{
    CEntryMap* map;
    unsigned long item;
};

// Calls visit(map, item, logical, isHeader) for every verbatim line of every map that may hold lines of
// the given section (of any section when it is null): its own map and, once sections were reopened,
// every map. The logical section of a line (its map; null under a header that names no section)
// follows the repeated headers written among the lines. Sections are known by their maps, so that a
// line costs its own length, not its section's name.
template <class Visit> void ForEachVerbatimLine(const CIniFileData& d, const CEntryMap* section, Visit visit)
{
    for (unsigned long s = 0; s < d.sections.Count(); ++s)
    {
        CEntryMap* map = d.sections.Map(s);
        if (section && !d.hasRepeatedBlocks && map != section)
            continue;
        const CEntryMap* logical = map;
        for (unsigned long i = 0; i < map->Count(); ++i)
        {
            if (!map->IsVerbatim(i))
                continue;
            const char* line = map->Value(i);
            CSpan reopened;
            bool isHeader = ParseHeaderLine(line, line + map->ValueLength(i), reopened);
            if (isHeader)
                logical = d.sections.MapOf(reopened.text, reopened.length);
            visit(map, i, logical, isHeader);
        }
    }
}

bool HasIncludedRecord(const CIniFileData& d, const std::string& recordKey)
{
    CIncludeRecord record;
    return d.RecordOf(recordKey, record) && record.IsIncluded();
}

void RemoveRecord(CEntryMap& map, const std::string& recordKey)
{
    unsigned long item = map.Find(recordKey.data(), recordKey.size());
    if (item != CEntryMap::kNone)
        map.Remove(item);
}

// Makes a verbatim line the entry key=value.
bool RewriteLine(const CLineRef& line, const char* key, size_t keyLength, const char* value, size_t valueLength)
{
    std::string text(key, keyLength);
    text.push_back('=');
    text.append(value, valueLength);
    return line.map->Replace(line.item, text.data(), text.size());
}

// Removes lines collected as references, each once: their records first, then the items of each map in
// one pass (a section may lose thousands of lines of reopened blocks at once).
void RemoveLines(CIniFileData& d, std::vector<CLineRef>& lines)
{
    std::sort(lines.begin(), lines.end(),
              [](const CLineRef& a, const CLineRef& b) { return a.map != b.map ? a.map < b.map : a.item < b.item; });
    lines.erase(std::unique(lines.begin(), lines.end(),
                            [](const CLineRef& a, const CLineRef& b) { return a.map == b.map && a.item == b.item; }),
                lines.end());
    std::string recordKey;
    for (const CLineRef& line : lines)
    {
        EntryRecordKey(recordKey, *line.map, line.map->Key(line.item), line.map->KeyLength(line.item));
        RemoveRecord(d.records, recordKey);
    }
    std::vector<unsigned long> items;
    for (size_t first = 0, last = 0; first < lines.size(); first = last)
    {
        items.clear();
        for (last = first; last < lines.size() && lines[last].map == lines[first].map; ++last)
            items.push_back(lines[last].item);
        lines[first].map->RemoveMany(items.data(), items.size());
    }
}

// Calls visit(map, item, logical, key) for every verbatim line that reads as an entry of its logical
// section (a section's map, never null), in the maps ForEachVerbatimLine visits for the given section
// (or for any). Before sections were reopened, a line belongs to no other section than its map's.
template <class Visit> void ForEachEntryLine(const CIniFileData& d, const CEntryMap* section, Visit visit)
{
    ForEachVerbatimLine(d, section, [&](CEntryMap* map, unsigned long i, const CEntryMap* logical, bool isHeader) {
        CSpan key;
        const char* line = map->Value(i);
        if (isHeader || !logical || (!d.hasRepeatedBlocks && logical != map) ||
            !ParseEntryKey(line, line + map->ValueLength(i), key))
            return;
        visit(map, i, logical, key);
    });
}

// Adds a verbatim line to out; true when an included file brought the line in.
bool AddLine(const CIniFileData& d, CEntryMap* map, unsigned long i, std::vector<CLineRef>& out,
             std::string& recordKey)
{
    EntryRecordKey(recordKey, *map, map->Key(i), map->KeyLength(i));
    out.push_back({map, i});
    return HasIncludedRecord(d, recordKey);
}

// The verbatim lines that repeat a key of a section (a repeated key, or a line of a reopened block):
// they would bring an old value back on the next load once the key was changed.
bool CollectDuplicates(const CIniFileData& d, const CEntryMap* section, const char* key, std::vector<CLineRef>& out)
{
    bool included = false;
    size_t keyLength = std::strlen(key);
    std::string recordKey;
    ForEachEntryLine(d, section,
                     [&](CEntryMap* map, unsigned long i, const CEntryMap* logical, const CSpan& lineKey) {
                         if (logical == section && EqualNoCase(lineKey.text, lineKey.length, key, keyLength) &&
                             AddLine(d, map, i, out, recordKey))
                             included = true;
                     });
    return !included;
}

// What CollectDuplicates answers, for every section and key at once from one walk over the lines: a
// change that looks at the repeats of many keys pays for the walk once, not once per key.
class CRepeatingLines
{
  public:
    explicit CRepeatingLines(const CIniFileData& d)
    {
        std::string recordKey;
        ForEachEntryLine(d, nullptr, [&](CEntryMap* map, unsigned long i, const CEntryMap* logical, const CSpan& key) {
            auto found = m_lines.find(CSpanKey{logical, key});
            if (found == m_lines.end())
                found = m_lines.emplace(CName(logical, std::string(key.text, key.length)), CLines()).first;
            if (AddLine(d, map, i, found->second.refs, recordKey))
                found->second.included = true;
        });
    }

    bool Collect(const CEntryMap* section, const std::string& key, std::vector<CLineRef>& out) const
    {
        auto found = m_lines.find(CSpanKey{section, {key.data(), key.size()}});
        if (found == m_lines.end())
            return true;
        out.insert(out.end(), found->second.refs.begin(), found->second.refs.end());
        return !found->second.included;
    }

  private:
    // A section by its map, and a key.
    using CName = std::pair<const CEntryMap*, std::string>;
    using CSpanKey = std::pair<const CEntryMap*, CSpan>;
    // Equal exactly when the maps are one and EqualNoCase says so for the keys.
    struct CNoCaseLess
    {
        using is_transparent = void;
        static int Compare(const CSpan& a, const CSpan& b)
        {
            if (a.length != b.length)
                return a.length < b.length ? -1 : 1;
            return a.length ? _strnicmp(a.text, b.text, a.length) : 0;
        }
        static CSpanKey Spans(const CName& name) { return {name.first, {name.second.data(), name.second.size()}}; }
        static const CSpanKey& Spans(const CSpanKey& spans) { return spans; }
        template <class A, class B> bool operator()(const A& a, const B& b) const
        {
            const CSpanKey left = Spans(a), right = Spans(b);
            if (left.first != right.first)
                return std::less<const CEntryMap*>()(left.first, right.first);
            return Compare(left.second, right.second) < 0;
        }
    };
    struct CLines
    {
        std::vector<CLineRef> refs;
        bool included = false;
    };
    std::map<CName, CLines, CNoCaseLess> m_lines;
};

// The lines of the blocks that reopen a section elsewhere, headers included.
bool CollectReopenedBlocks(const CIniFileData& d, const CEntryMap* section, std::vector<CLineRef>& out)
{
    bool included = false;
    std::string recordKey;
    ForEachVerbatimLine(d, section, [&](CEntryMap* map, unsigned long i, const CEntryMap* logical, bool) {
        if (logical == section && map != section && AddLine(d, map, i, out, recordKey))
            included = true;
    });
    return !included;
}

// Where a line stands in the file the writer writes: its map's number (the maps are written in the
// order of their numbers), then its place in the map.
struct CLinePlace
{
    unsigned long map = 0;
    unsigned long item = 0;
    bool operator<(const CLinePlace& other) const { return map != other.map ? map < other.map : item < other.item; }
};

CLinePlace PlaceOf(const CLineRef& line)
{
    return {line.map->Id(), line.item};
}

bool IsPlaced(const CIniFileData& d, const std::string& recordKey)
{
    return d.placed.Count() && d.placed.Find(recordKey.data(), recordKey.size()) != CEntryMap::kNone;
}

// The value of a line that reads as an entry, trimmed as the parser trims it.
CSpan EntryValue(const char* line, size_t length)
{
    const char* end = line + length;
    const char* v = static_cast<const char*>(std::memchr(line, '=', length));
    v = v ? v + 1 : end;
    while (v < end && IsBlank(*v))
        ++v;
    while (end > v && IsTrimmed(end[-1]))
        --end;
    return {v, static_cast<size_t>(end - v)};
}

// The keys of some sections, in each section's order, and the first line of each key as the file will
// stand once some lines are gone. A key written through its own entry starts at that entry; a key that
// a block reopening its section added starts at its first remaining line (it has none when all of
// them go); a key the writer places (added or moved after the load) has no line of its own. A key is
// out of order when the line it would start at stands before a key that comes earlier in its section,
// or after one that comes later: only a key that loses its first line can be. One walk over the lines
// serves every section asked for.
class CKeyStarts
{
  public:
    template <class Gone> CKeyStarts(const CIniFileData& d, const std::set<const CEntryMap*>& sections, Gone gone)
    {
        std::string recordKey;
        for (const CEntryMap* section : sections)
        {
            std::vector<CKey>& keys = m_sections[section];
            keys.resize(section->Count());
            for (unsigned long i = 0; i < section->Count(); ++i)
            {
                if (section->IsVerbatim(i))
                    continue;
                CKey& key = keys[i];
                EntryRecordKey(recordKey, *section, section->Key(i), section->KeyLength(i));
                CIncludeRecord record;
                key.throughLines = d.RecordOf(recordKey, record) && record.IsMarker();
                key.placed = IsPlaced(d, recordKey);
                if (!key.throughLines && !key.placed)
                {
                    key.hasStart = true;
                    key.start = {section->Id(), i};
                }
            }
        }
        if (sections.empty())
            return;
        const CEntryMap* only = sections.size() == 1 ? *sections.begin() : nullptr;
        ForEachEntryLine(d, only, [&](CEntryMap* map, unsigned long i, const CEntryMap* logical, const CSpan& name) {
            auto found = m_sections.find(logical);
            if (found == m_sections.end())
                return;
            unsigned long item = logical->Find(name.text, name.length);
            if (item == CEntryMap::kNone || !found->second[item].throughLines || found->second[item].placed)
                return;
            CKey& key = found->second[item];
            const bool goes = gone(CLineRef{map, i});
            if (!key.seenLine)
                key.losesFirstLine = goes;
            key.seenLine = true;
            if (!goes && !key.hasStart)
            {
                key.hasStart = true;
                key.start = {map->Id(), i};
            }
        });
    }

    // The keys of a section that lose their first line and whose first remaining line stands out of
    // order; each key that keeps its first line stays where it is.
    std::set<unsigned long> OutOfOrder(const CEntryMap* section) const
    {
        std::set<unsigned long> out;
        auto found = m_sections.find(section);
        if (found == m_sections.end())
            return out;
        const std::vector<CKey>& keys = found->second;
        const size_t count = keys.size();
        // The earliest start of a key that keeps its first line, among the keys from each item on.
        std::vector<CLinePlace> ceiling(count + 1);
        std::vector<bool> hasCeiling(count + 1, false);
        for (size_t i = count; i-- > 0;)
        {
            ceiling[i] = ceiling[i + 1];
            hasCeiling[i] = hasCeiling[i + 1];
            const CKey& key = keys[i];
            if (key.hasStart && !key.losesFirstLine && (!hasCeiling[i] || key.start < ceiling[i]))
            {
                ceiling[i] = key.start;
                hasCeiling[i] = true;
            }
        }
        CLinePlace floor;
        bool hasFloor = false;
        for (size_t i = 0; i < count; ++i)
        {
            const CKey& key = keys[i];
            if (!key.hasStart)
                continue;
            if (key.losesFirstLine &&
                ((hasFloor && key.start < floor) || (hasCeiling[i + 1] && ceiling[i + 1] < key.start)))
            {
                out.insert(static_cast<unsigned long>(i));
                continue;
            }
            if (!hasFloor || floor < key.start)
                floor = key.start;
            hasFloor = true;
        }
        return out;
    }

    // Where a key of a section, written through its lines now starting at start, goes among the
    // section's keys: the item it is put before (the section's count for the end), given the item it
    // stands at.
    unsigned long PlaceFor(const CEntryMap* section, unsigned long item, const CLinePlace& start) const
    {
        unsigned long before = item + 1;
        auto found = m_sections.find(section);
        if (found == m_sections.end())
            return before;
        const std::vector<CKey>& keys = found->second;
        for (unsigned long i = item + 1; i < keys.size(); ++i)
        {
            if (!keys[i].hasStart)
                continue;
            if (start < keys[i].start)
                break;
            before = i + 1;
        }
        return before;
    }

  private:
    struct CKey
    {
        bool throughLines = false;
        bool placed = false;
        bool seenLine = false;
        bool losesFirstLine = false;
        bool hasStart = false;
        CLinePlace start;
    };
    std::map<const CEntryMap*, std::vector<CKey>> m_sections;
};

// A key that a block reopening its section added, or whose value such a block replaced, is written
// through the block's lines, which lie in the map of the section the block stood in. Before the lines
// of a deleted section go, each such key of another section is given a written place that keeps the
// value it has and its place among its section's keys, and the other lines that repeat it go (an
// older value must not come back). An entry of the section's own block writes itself; for a key the
// block added or an included file brought in, the first remaining line takes the value, or, with none
// left or where that line would stand out of the section's key order, the entry is marked to be
// written by the writer. A key that an included file sets again could not keep its value that way:
// false then (checked with apply false, before anything changes). With apply true, the lines to
// remove besides the section's own are added to extra.
bool PlaceKeysOfDeletedSection(CIniFileData& d, CEntryMap& map, bool apply, std::vector<CLineRef>* extra)
{
    // A key that several lines of the section name is placed once, at the first of them.
    std::set<std::pair<const CEntryMap*, unsigned long>> placedKeys;
    std::unique_ptr<CRepeatingLines> repeats; // made for the first key that needs it
    auto gone = [&map](const CLineRef& line) { return line.map == &map; };
    // Per section whose keys lose lines: the keys whose first remaining line would stand out of order.
    std::unique_ptr<CKeyStarts> starts; // made for the first key that needs it
    std::map<const CEntryMap*, std::set<unsigned long>> outOfOrder;
    auto makeStarts = [&]() {
        std::set<const CEntryMap*> owners;
        ForEachVerbatimLine(d, &map, [&](CEntryMap* m, unsigned long, const CEntryMap* logical, bool) {
            if (m == &map && logical && logical != &map)
                owners.insert(logical);
        });
        starts = std::make_unique<CKeyStarts>(d, owners, gone);
    };
    std::vector<CLineRef> duplicates, survivors;
    std::string recordKey, keyText;
    CEntryMap* owner = &map; // the section of the lines walked, as the headers among them say
    for (unsigned long i = 0; i < map.Count(); ++i)
    {
        if (!map.IsVerbatim(i))
            continue;
        const char* line = map.Value(i);
        const char* end = line + map.ValueLength(i);
        CSpan reopened, key;
        if (ParseHeaderLine(line, end, reopened))
        {
            owner = d.sections.MapOf(reopened.text, reopened.length);
            continue;
        }
        if (!owner || owner == &map || !ParseEntryKey(line, end, key))
            continue;
        unsigned long item = owner->Find(key.text, key.length);
        if (item == CEntryMap::kNone)
            continue;
        if (!placedKeys.insert({owner, item}).second)
            continue;
        if (!repeats)
            repeats = std::make_unique<CRepeatingLines>(d);
        keyText.assign(key.text, key.length);
        duplicates.clear();
        if (!repeats->Collect(owner, keyText, duplicates))
            return false;
        survivors.clear();
        for (const CLineRef& duplicate : duplicates)
        {
            if (!gone(duplicate))
                survivors.push_back(duplicate);
        }
        if (!apply)
            continue;
        EntryRecordKey(recordKey, *owner, owner->Key(item), owner->KeyLength(item));
        CIncludeRecord record;
        const bool recorded = d.RecordOf(recordKey, record) && record.level >= 1;
        // Only a key whose first line goes may be written out of order through its first remaining one.
        bool inOrder = true;
        if (recorded && !survivors.empty() && gone(duplicates.front()))
        {
            if (!starts)
                makeStarts();
            auto order = outOfOrder.find(owner);
            if (order == outOfOrder.end())
                order = outOfOrder.emplace(owner, starts->OutOfOrder(owner)).first;
            inOrder = !order->second.count(item);
        }
        if (recorded && !survivors.empty() && inOrder)
        {
            RewriteLine(survivors.front(), owner->Key(item), owner->KeyLength(item), owner->Value(item),
                        owner->ValueLength(item));
            extra->insert(extra->end(), survivors.begin() + 1, survivors.end());
        }
        else if (recorded)
        {
            // An included entry keeps its record: the include still brings the key in first.
            if (record.IsMarker())
                RemoveRecord(d.records, recordKey);
            if (d.placed.Find(recordKey.data(), recordKey.size()) == CEntryMap::kNone)
                d.placed.Append(recordKey.data(), recordKey.size(), "", 0);
            extra->insert(extra->end(), survivors.begin(), survivors.end());
        }
        else
        {
            extra->insert(extra->end(), survivors.begin(), survivors.end());
        }
    }
    return true;
}

// Deletes one verbatim line of a map, as the file without that line reads: a key the line set takes
// its value from the line of the key that is now last (the key's own entry gives the value it had
// before later lines set the key again), and a key that blocks reopening its section added, whose
// first line this was, stands among its section's keys where its first remaining line puts it. A key
// whose only line goes keeps its value and gets a place of its own, as when the section its block
// lies in goes. False when memory runs out.
bool RemoveLineOfMap(CIniFileData& d, CEntryMap& map, unsigned long item)
{
    std::vector<CLineRef> removed = {{&map, item}};
    // The section the line stands in, as the headers before it say.
    CEntryMap* owner = &map;
    for (unsigned long i = 0; d.hasRepeatedBlocks && i < item; ++i)
    {
        CSpan reopened;
        if (map.IsVerbatim(i) && ParseHeaderLine(map.Value(i), map.Value(i) + map.ValueLength(i), reopened))
            owner = d.sections.MapOf(reopened.text, reopened.length);
    }
    CSpan key;
    const char* line = map.Value(item);
    unsigned long entry = CEntryMap::kNone;
    if (owner && ParseEntryKey(line, line + map.ValueLength(item), key))
        entry = owner->Find(key.text, key.length);
    std::string recordKey;
    if (entry != CEntryMap::kNone)
        EntryRecordKey(recordKey, *owner, owner->Key(entry), owner->KeyLength(entry));
    if (entry == CEntryMap::kNone || IsPlaced(d, recordKey))
    {
        RemoveLines(d, removed);
        return true;
    }
    CIncludeRecord record;
    const bool throughLines = d.RecordOf(recordKey, record) && record.IsMarker();
    // The lines that set the key, in file order; the deleted one among them.
    std::vector<CLineRef> lines;
    ForEachEntryLine(d, owner, [&](CEntryMap* m, unsigned long i, const CEntryMap* logical, const CSpan& name) {
        if (logical == owner && EqualNoCase(name.text, name.length, key.text, key.length))
            lines.push_back({m, i});
    });
    const bool wasFirst = !lines.empty() && lines.front().map == &map && lines.front().item == item;
    const bool wasLast = !lines.empty() && lines.back().map == &map && lines.back().item == item;
    auto isDeleted = [&](const CLineRef& l) { return l.map == &map && l.item == item; };
    lines.erase(std::remove_if(lines.begin(), lines.end(), isDeleted), lines.end());
    if (throughLines && lines.empty())
    {
        // Keeps its value, written by the writer.
        RemoveRecord(d.records, recordKey);
        if (!IsPlaced(d, recordKey) && !d.placed.Append(recordKey.data(), recordKey.size(), "", 0))
            return false;
        RemoveLines(d, removed);
        return true;
    }
    if (wasLast)
    {
        std::string value;
        if (!lines.empty())
        {
            const CLineRef& back = lines.back();
            CSpan last = EntryValue(back.map->Value(back.item), back.map->ValueLength(back.item));
            value.assign(last.text, last.length);
        }
        else
        {
            unsigned long first = d.firstValues.Find(recordKey.data(), recordKey.size());
            if (first == CEntryMap::kNone)
                value.assign(owner->Value(entry), owner->ValueLength(entry));
            else
                value.assign(d.firstValues.Value(first), d.firstValues.ValueLength(first));
        }
        if (!owner->Replace(entry, value.data(), value.size()))
            return false;
    }
    if (throughLines && wasFirst)
    {
        // The key is now spelt as its first remaining line spells it.
        const CLineRef& first = lines.front();
        CSpan spelling;
        ParseEntryKey(first.map->Value(first.item), first.map->Value(first.item) + first.map->ValueLength(first.item),
                      spelling);
        const CKeyStarts starts(d, {owner}, isDeleted);
        const unsigned long before = starts.PlaceFor(owner, entry, PlaceOf(first));
        if (before > entry + 1 || spelling.length != owner->KeyLength(entry) ||
            std::memcmp(spelling.text, owner->Key(entry), spelling.length) != 0)
        {
            std::string keyCopy(spelling.text, spelling.length);
            std::string valueCopy(owner->Value(entry), owner->ValueLength(entry));
            if (!owner->InsertBefore(keyCopy.data(), keyCopy.size(), valueCopy.data(), valueCopy.size(), before))
                return false;
            owner->Remove(entry);
        }
    }
    if (lines.empty())
        RemoveRecord(d.firstValues, recordKey);
    RemoveLines(d, removed);
    return true;
}

std::string FolderOf(const char* path)
{
    std::vector<char> buffer(std::strlen(path) + MAX_PATH + 2, '\0');
    std::memcpy(buffer.data(), path, std::strlen(path));
    if (!PathRemoveFileSpecA(buffer.data()) || !PathAddBackslashA(buffer.data()))
        return std::string();
    return std::string(buffer.data());
}

// The target of a save with a suffix: the file name without its extension, the suffix, the extension.
std::string SuffixedPath(const std::string& path, const std::string& folder, const char* suffix)
{
    const char* name = PathFindFileNameA(path.c_str());
    const char* extension = PathFindExtensionA(name);
    std::string stem(name, static_cast<size_t>(extension - name));
    return folder + stem + suffix + extension;
}
} // namespace

// --- The reader ------------------------------------------------------------------------------------

CQNIniFileReader::CQNIniFileReader(SECURITY_ATTRIBUTES* security) : m_pData(new CIniFileData())
{
    if (security)
    {
        m_pData->hasSecurity = true;
        m_pData->security = *security;
    }
}

CQNIniFileReader::~CQNIniFileReader()
{
    CIniFileData& d = *m_pData;
    if (d.modified)
        Save(d.hasSecurity ? &d.security : nullptr, 0, nullptr, false);
    delete m_pData;
}

bool CQNIniFileReader::LoadFromUnicodeText(const wchar_t* text, size_t count)
{
    CIniFileData& d = *m_pData;
    if (d.loaded)
        return true;
    CBuffer ansi;
    if (!ansi.AssignUnicode(text, count))
        return false;
    d.Reset();
    d.encoding = eEncodingUtf16LE;
    d.loaded = ParseIniText(d, ansi.GetText(), ansi.GetLength(), nullptr);
    return d.loaded;
}

bool CQNIniFileReader::LoadFromText(const char* text, size_t count)
{
    CIniFileData& d = *m_pData;
    if (d.loaded)
        return true;
    size_t length = !text ? 0 : count == static_cast<size_t>(-1) ? std::strlen(text) : strnlen(text, count);
    d.Reset();
    d.encoding = eEncodingAnsi;
    d.loaded = ParseIniText(d, text ? text : "", length, nullptr);
    return d.loaded;
}

bool CQNIniFileReader::Load(const char* path)
{
    CIniFileData& d = *m_pData;
    // Also a reader whose last load failed: nothing of that attempt stays.
    d.Reset();
    if (!path)
    {
        d.loaded = true;
        return true;
    }
    d.path = path;
    d.folder = FolderOf(path);
    if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES)
    {
        // An empty reader that a save creates the file of.
        d.loaded = true;
        return true;
    }
    bool newlyRead = false;
    CQNIniFileContentCache::TextPtr text = CQNIniFileContentCache::Instance().Get(path, newlyRead);
    if (!text)
        return false;
    if (text->text.HasText())
    {
        if (!ParseIniText(d, text->text.GetText(), text->text.GetLength(), path))
            return false;
        if (text->encoding != eEncodingAnsi)
            d.loadedFromNonAnsi = true;
        if (d.encoding == eEncodingUnknown)
            d.encoding = text->encoding;
    }
    d.loaded = true;
    return true;
}

bool CQNIniFileReader::IsLoaded() const
{
    return m_pData->loaded;
}

bool CQNIniFileReader::IsValid() const
{
    return m_pData->loaded;
}

const char* CQNIniFileReader::GetFileName() const
{
    const CIniFileData& d = *m_pData;
    return d.loaded && !d.path.empty() ? d.path.c_str() : nullptr;
}

int CQNIniFileReader::GetEncoding() const
{
    return m_pData->encoding;
}

bool CQNIniFileReader::Save(SECURITY_ATTRIBUTES* security, int encoding, const char* suffix, bool force)
{
    CIniFileData& d = *m_pData;
    if (!d.loaded)
        return false;
    if (!d.modified && !force)
        return true;
    if (!encoding)
        encoding = d.encoding ? d.encoding : eEncodingAnsi;
    if (encoding < eEncodingAnsi || encoding > eEncodingUtf16BE)
        return false;
    // A file read as UTF-16 went through the ANSI code page; only an explicit request writes that
    // text back, and then as ANSI.
    if (d.loadedFromNonAnsi && encoding != eEncodingAnsi)
        return false;
    if (d.path.empty())
        return false;
    std::string target = suffix ? SuffixedPath(d.path, d.folder, suffix) : d.path;
    std::string text;
    bool hasText = BuildIniText(d, text);
    if (!WriteIniFile(target.c_str(), text.data(), text.size(), encoding, security))
        return false;
    if (!hasText)
        return false;
    CQNIniFileContentCache::Instance().Put(target.c_str(), text.data(), text.size(), encoding);
    d.modified = false;
    return true;
}

bool CQNIniFileReader::Merge(CQNIniFileReader* other)
{
    CIniFileData& d = *m_pData;
    if (!d.loaded || !other || !other->m_pData->loaded)
        return false;
    const CIniFileData& o = *other->m_pData;
    if (!o.sections.Count())
        return true;
    bool complete = true;
    std::string recordKey;
    // Only keys and values: the other file's verbatim lines (comments, repeated keys, reopened blocks)
    // mean something only at their place in that file.
    for (unsigned long s = 0; s < o.sections.Count(); ++s)
    {
        const CEntryMap* theirs = o.sections.Map(s);
        std::string section(o.sections.Name(s), o.sections.NameLength(s));
        for (unsigned long i = 0; i < theirs->Count(); ++i)
        {
            if (theirs->IsVerbatim(i))
                continue;
            std::string key(theirs->Key(i), theirs->KeyLength(i));
            std::string value(theirs->Value(i), theirs->ValueLength(i));
            if (WriteProfileString(section.c_str(), key.c_str(), value.c_str()) != 1)
                complete = false;
        }
    }
    d.modified = true;
    return complete;
}

// --- Queries ---------------------------------------------------------------------------------------

namespace
{
unsigned int CopyDefault(const char* def, char* dst, unsigned int size)
{
    if (!dst || !size)
        return 0;
    dst[0] = '\0';
    if (!def)
        return 0;
    return CopyText(def, std::strlen(def), dst, size);
}
} // namespace

unsigned int CQNIniFileReader::CopyProfileString(const char* section, const char* key, const char* def, char* dst,
                                                 unsigned int size)
{
    const CIniFileData& d = *m_pData;
    if (!d.loaded || !dst || !size || !d.sections.Count())
        return CopyDefault(def, dst, size);
    std::string list;
    if (!section)
    {
        SectionNames(d.sections, list);
        return CopyList(list, dst, size);
    }
    const CEntryMap* map = d.sections.MapOf(section);
    if (!map || !map->Count())
        return CopyDefault(def, dst, size);
    if (!key)
    {
        KeyNames(*map, list);
        return CopyList(list, dst, size);
    }
    unsigned long item = map->Find(key);
    if (item == CEntryMap::kNone)
        return CopyDefault(def, dst, size);
    CSpan value = Unquoted(map->Value(item), map->ValueLength(item));
    return CopyText(value.text, value.length, dst, size);
}

unsigned int CQNIniFileReader::GetProfileString(const char* section, const char* key, const char* def, char* dst,
                                                unsigned int size)
{
    return CopyProfileString(section, key, def, dst, size);
}

unsigned int CQNIniFileReader::GetString(const char* section, const char* key, const char* def, QnOSAL::QnString* out)
{
    CIniFileData& d = *m_pData;
    unsigned int n = CopyProfileString(section, key, def, d.stringBuffer, sizeof(d.stringBuffer));
    if (out)
        *out = d.stringBuffer;
    return n;
}

bool CQNIniFileReader::GetLongString(const char* section, const char* key, const char* def, QnOSAL::QnString* out)
{
    if (!out)
        return true;
    const CIniFileData& d = *m_pData;
    if (!d.loaded || !d.sections.Count())
    {
        *out = def;
        return true;
    }
    const CEntryMap* map = section ? d.sections.MapOf(section) : nullptr;
    if (section && key)
    {
        unsigned long item = map && map->Count() ? map->Find(key) : CEntryMap::kNone;
        if (item == CEntryMap::kNone)
        {
            *out = def;
            return true;
        }
        CSpan value = Unquoted(map->Value(item), map->ValueLength(item));
        char* buffer = out->GetBuffer(static_cast<int>(value.length));
        std::memcpy(buffer, value.text, value.length);
        out->ReleaseBuffer(static_cast<int>(value.length));
        return true;
    }
    // A list comes out as its first name.
    if (!section)
        *out = d.sections.Name(0);
    else if (map && map->Count())
        *out = map->Key(0);
    else
        *out = def;
    return true;
}

int CQNIniFileReader::GetProfileInt(const char* section, const char* key, int def)
{
    const CIniFileData& d = *m_pData;
    if (!d.loaded || !section || !key)
        return def;
    const CEntryMap* map = d.sections.MapOf(section);
    if (!map || !map->Count())
        return def;
    unsigned long item = map->Find(key);
    return item == CEntryMap::kNone ? def : std::atoi(map->Value(item));
}

unsigned int CQNIniFileReader::GetSectionNames(char* dst, unsigned int size)
{
    const CIniFileData& d = *m_pData;
    if (!d.loaded || !d.sections.Count())
        return 0;
    std::string list;
    SectionNames(d.sections, list);
    if (!dst || !size)
        return static_cast<unsigned int>(list.size());
    return CopyList(list, dst, size);
}

unsigned int CQNIniFileReader::GetProfileSection(const char* section, char* dst, unsigned int size)
{
    const CIniFileData& d = *m_pData;
    if (!d.loaded || !d.sections.Count() || !section)
        return 0;
    const CEntryMap* map = d.sections.MapOf(section);
    if (!map || !map->Count())
        return 0;
    if (!dst || !size)
        return static_cast<unsigned int>(map->GetLen());
    // Every entry as key=value; same length as the stored key NUL value NUL.
    std::string list(map->Stored(), map->GetLen());
    size_t pos = 0;
    for (unsigned long i = 0; i < map->Count(); ++i)
    {
        list[pos + map->KeyLength(i)] = '=';
        pos += map->KeyLength(i) + map->ValueLength(i) + 2;
    }
    return CopyList(list, dst, size);
}

bool CQNIniFileReader::HasSection(const char* section) const
{
    const CIniFileData& d = *m_pData;
    return d.loaded && section && d.sections.Count() && d.sections.Find(section) != CSectionTable::kNone;
}

// --- Changes ---------------------------------------------------------------------------------------

int CQNIniFileReader::WriteProfileString(const char* section, const char* key, const char* value)
{
    CIniFileData& d = *m_pData;
    if (!d.loaded || !section || !IsWritableSection(section))
        return 0;
    std::string recordKey;
    unsigned long sectionItem = d.sections.Find(section);
    CEntryMap* map = sectionItem == CSectionTable::kNone ? nullptr : d.sections.Map(sectionItem);
    if (!key)
    {
        // Deleting a section.
        if (!map)
            return 1;
        // A section, or any of its lines, read from an included file comes back with the include.
        SectionRecordKey(recordKey, *map);
        if (HasIncludedRecord(d, recordKey))
            return 0;
        for (unsigned long i = 0; i < map->Count(); ++i)
        {
            EntryRecordKey(recordKey, *map, map->Key(i), map->KeyLength(i));
            if (HasIncludedRecord(d, recordKey))
                return 0;
        }
        std::vector<CLineRef> blocks;
        if (!CollectReopenedBlocks(d, map, blocks))
            return 0;
        if (!PlaceKeysOfDeletedSection(d, *map, false, nullptr))
            return 0;
        PlaceKeysOfDeletedSection(d, *map, true, &blocks);
        RemoveLines(d, blocks);
        for (unsigned long i = 0; i < map->Count(); ++i)
        {
            EntryRecordKey(recordKey, *map, map->Key(i), map->KeyLength(i));
            RemoveRecord(d.records, recordKey);
            RemoveRecord(d.placed, recordKey);
            RemoveRecord(d.firstValues, recordKey);
        }
        SectionRecordKey(recordKey, *map);
        RemoveRecord(d.records, recordKey);
        d.sections.RemoveSection(sectionItem);
        d.modified = true;
        ++d.changeStamp;
        return 1;
    }
    if (!value)
    {
        // Deleting a key.
        unsigned long item = map ? map->Find(key) : CEntryMap::kNone;
        if (item == CEntryMap::kNone)
            return 1;
        EntryRecordKey(recordKey, *map, map->Key(item), map->KeyLength(item));
        if (HasIncludedRecord(d, recordKey))
            return 0;
        std::vector<CLineRef> lines;
        if (map->IsVerbatim(item))
        {
            // A line that reopens a section carries the lines behind it; it stays.
            const char* line = map->Value(item);
            CSpan reopened;
            if (ParseHeaderLine(line, line + map->ValueLength(item), reopened))
                return 0;
            if (!RemoveLineOfMap(d, *map, item))
                return 0;
            d.modified = true;
            ++d.changeStamp;
            return 1;
        }
        if (!CollectDuplicates(d, map, key, lines))
            return 0;
        lines.push_back({map, item});
        RemoveRecord(d.placed, recordKey);
        RemoveRecord(d.firstValues, recordKey);
        RemoveLines(d, lines);
        d.modified = true;
        ++d.changeStamp;
        return 1;
    }
    if (!IsWritableKey(key) || !IsWritableValue(value))
        return 0;
    if (!map)
    {
        map = d.sections.AppendSection(section, static_cast<size_t>(-1));
        if (!map)
            return 0;
    }
    unsigned long item = map->Find(key);
    size_t valueLength = std::strlen(value);
    if (item == CEntryMap::kNone)
    {
        if (!map->Append(key, static_cast<size_t>(-1), value, valueLength))
            return 0;
        EntryRecordKey(recordKey, *map, key, std::strlen(key));
        RemoveRecord(d.records, recordKey);
        if (!d.placed.Append(recordKey.data(), recordKey.size(), "", 0))
        {
            map->Remove(map->Count() - 1);
            return 0;
        }
        d.modified = true;
        ++d.changeStamp;
        return 1;
    }
    EntryRecordKey(recordKey, *map, map->Key(item), map->KeyLength(item));
    CIncludeRecord record;
    bool recorded = d.RecordOf(recordKey, record);
    if (recorded && record.IsIncluded())
        return 0;
    std::vector<CLineRef> duplicates;
    if (!CollectDuplicates(d, map, key, duplicates))
        return 0;
    if (recorded && !duplicates.empty())
    {
        // A key that a block reopening its section added is written through the block's line, the
        // first one that names it: that line takes the value, so the key keeps its place.
        if (!RewriteLine(duplicates.front(), map->Key(item), map->KeyLength(item), value, valueLength))
            return 0;
        duplicates.erase(duplicates.begin());
    }
    else if (recorded)
    {
        RemoveRecord(d.records, recordKey);
        if (d.placed.Find(recordKey.data(), recordKey.size()) == CEntryMap::kNone)
            d.placed.Append(recordKey.data(), recordKey.size(), "", 0);
    }
    if (!map->Replace(item, value, valueLength))
        return 0;
    RemoveLines(d, duplicates);
    d.modified = true;
    ++d.changeStamp;
    return 1;
}

int CQNIniFileReader::WriteProfileSection(const char* section, const char* block)
{
    CIniFileData& d = *m_pData;
    if (!d.loaded || !section || !block || !IsWritableSection(section))
        return 0;
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const char* p = block; *p; p += std::strlen(p) + 1)
    {
        const char* eq = std::strchr(p, '=');
        if (!eq || eq == p)
            return 0;
        pairs.emplace_back(std::string(p, static_cast<size_t>(eq - p)), std::string(eq + 1));
        if (!IsWritableKey(pairs.back().first.c_str()) || !IsWritableValue(pairs.back().second.c_str()))
            return 0;
    }
    if (pairs.empty())
        return 0;
    // Nothing changes unless every pair can be written.
    if (const CEntryMap* map = d.sections.MapOf(section))
    {
        std::string recordKey;
        std::vector<CLineRef> ignored;
        for (const auto& pair : pairs)
        {
            unsigned long item = map->Find(pair.first.c_str());
            if (item == CEntryMap::kNone)
                continue;
            EntryRecordKey(recordKey, *map, map->Key(item), map->KeyLength(item));
            if (HasIncludedRecord(d, recordKey) || !CollectDuplicates(d, map, pair.first.c_str(), ignored))
                return 0;
        }
    }
    // In the block's own order, so that new keys are written in the order they were given.
    for (const auto& pair : pairs)
    {
        if (WriteProfileString(section, pair.first.c_str(), pair.second.c_str()) != 1)
            return 0;
    }
    return 1;
}

// --- Key walk --------------------------------------------------------------------------------------

namespace
{
unsigned long NextKey(const CEntryMap* map, unsigned long item)
{
    while (item < map->Count() && map->IsVerbatim(item))
        ++item;
    return item;
}
} // namespace

bool CQNIniFileReader::GetFirstKeyValue(const char* section, char* key, char* value, size_t size)
{
    CIniFileData& d = *m_pData;
    if (!d.loaded || !d.sections.Count() || !section || !key || !value)
        return false;
    CEntryMap* map = d.sections.MapOf(section);
    if (!map || !map->Count())
        return false;
    unsigned long item = NextKey(map, 0);
    if (item >= map->Count())
    {
        d.walkMap = nullptr;
        return false;
    }
    d.walkMap = map;
    d.walkItem = item;
    d.walkStamp = d.changeStamp;
    return GetNextKeyValue(section, key, value, size);
}

bool CQNIniFileReader::GetNextKeyValue(const char* section, char* key, char* value, size_t size)
{
    CIniFileData& d = *m_pData;
    if (!d.loaded || !d.sections.Count() || !section || !key || !value || !d.walkMap)
        return false;
    const CEntryMap* named = d.sections.MapOf(section);
    if (!named || !named->Count())
        return false;
    // A change since the walk started may have freed or moved what it walks: the walk ends.
    if (d.walkStamp != d.changeStamp || d.walkItem >= d.walkMap->Count() || !size)
    {
        d.walkMap = nullptr;
        return false;
    }
    const CEntryMap* map = d.walkMap;
    unsigned long item = d.walkItem;
    CopyText(map->Key(item), map->KeyLength(item), key, size);
    CopyText(map->Value(item), map->ValueLength(item), value, size);
    unsigned long next = NextKey(map, item + 1);
    if (next >= map->Count())
        d.walkMap = nullptr;
    else
        d.walkItem = next;
    return true;
}

size_t CQNIniFileReader::GetMemorySize(bool withCache) const
{
    const CIniFileData& d = *m_pData;
    size_t size = 0;
    if (d.loaded)
    {
        size_t lines = d.preSection.Count();
        size = d.preSection.GetLen() + 2 * lines + (lines ? 2 : 0);
        if (d.sections.Count())
        {
            size += d.sections.GetLen() + 6 * static_cast<size_t>(d.sections.Count());
            for (unsigned long s = 0; s < d.sections.Count(); ++s)
            {
                const CEntryMap* map = d.sections.Map(s);
                size += map->GetLen() + 3 * static_cast<size_t>(map->Count());
            }
        }
        if (size)
            size += 4;
    }
    if (withCache)
        size += CQNIniFileContentCache::Instance().GetSize();
    return size;
}

// --- Lifetime --------------------------------------------------------------------------------------

LONG CQNIniFileReader::Lock()
{
    return ++m_pData->locks;
}

LONG CQNIniFileReader::Unlock()
{
    CIniFileData& d = *m_pData;
    if (d.locks <= 0)
        return 0;
    LONG left = --d.locks;
    if (!left && d.retired)
        delete this;
    return left;
}

bool CQNIniFileReader::IsLocked() const
{
    return m_pData->locks > 0;
}

bool CQNIniFileReader::IsRetired() const
{
    return m_pData->retired;
}

void CQNIniFileReader::Retire(CQNIniFileReader* reader)
{
    if (!reader)
        return;
    CIniFileData& d = *reader->m_pData;
    // Pending changes reach the file now, before whoever dropped the reader reads the file again.
    if (d.modified)
        reader->Save(d.hasSecurity ? &d.security : nullptr, 0, nullptr, false);
    if (d.locks > 0)
        d.retired = true;
    else
        delete reader;
}

CString GetApplicationFilePath()
{
    char module[MAX_PATH] = {};
    char path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameA(nullptr, module, MAX_PATH);
    if (n && n < MAX_PATH)
    {
        DWORD m = GetLongPathNameA(module, path, MAX_PATH);
        if (!m || m >= MAX_PATH)
            path[0] = '\0';
    }
    if (path[0])
        return CString(path);
    if (_pgmptr && _pgmptr[0])
        return CString(_pgmptr);
    n = GetTempPathA(MAX_PATH, path);
    return CString(n && n < MAX_PATH ? path : "");
}
