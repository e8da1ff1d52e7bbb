// What a CQNIniFileReader holds: the entry maps of its sections, the lines before the first section,
// the include records, and the helpers that read the syntax of single lines. Shared by the reader,
// its parser and its writer; not exported.
#pragma once
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "QnStringMap.h"
#include "QnStringObjMap.h"

namespace qnlibs::ini::detail
{
// The characters a line is trimmed of: blanks (space, tab, backspace, form feed, vertical tab, bell)
// and the two line-break characters.
inline bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\b' || c == '\f' || c == '\v' || c == '\a';
}
inline bool IsTrimmed(char c)
{
    return IsBlank(c) || c == '\r' || c == '\n';
}

// A piece of a text.
struct CSpan
{
    const char* text = nullptr;
    size_t length = 0;
};

// The name of a bracketed line ("[name]" or "<name>" after a prefix): from the first non-blank after
// the opening character to the last closing character of the line, without the blanks before it.
bool ParseBracketed(const char* s, const char* e, char close, CSpan& name);
// A line that is a well-formed section header; the line starts at its first non-blank character.
bool ParseHeaderLine(const char* s, const char* e, CSpan& name);
// The key of a line that reads as an entry inside a section, or false.
bool ParseEntryKey(const char* s, const char* e, CSpan& key);
// An include directive: "$", blanks, "include", then "<" at once or after blanks, a name and ">".
bool ParseIncludeLine(const char* s, const char* e, CSpan& name);

// A key/value map of one section (or of the lines before the first section, or of the include
// records): case-insensitive, at maximum speed, walked in storage order.
class CEntryMap : public CQnStringMap
{
  public:
    using CQnStringList::CKey;
    static constexpr unsigned long kNone = npos;

    CEntryMap() : CQnStringMap(true) { MaximumSpeed(true); }

    bool Prepare(const char* key, size_t length, CKey& k) const { return PrepareKey(key, length, k); }
    unsigned long Find(const CKey& k) const { return FindItem(k); }
    unsigned long Find(const char* key, size_t length = static_cast<size_t>(-1)) const
    {
        CKey k;
        return PrepareKey(key, length, k) ? FindItem(k) : npos;
    }
    bool Append(const CKey& k, const char* value, size_t valueLength) { return AppendEntry(k, value, valueLength); }
    bool Append(const char* key, size_t length, const char* value, size_t valueLength)
    {
        CKey k;
        return PrepareKey(key, length, k) && AppendEntry(k, value, valueLength);
    }
    // Before the given item; at the end when there is none.
    bool InsertBefore(const char* key, size_t length, const char* value, size_t valueLength, unsigned long before)
    {
        CKey k;
        if (!PrepareKey(key, length, k))
            return false;
        return before < m_nCount ? InsertEntry(k, value, valueLength, before) : AppendEntry(k, value, valueLength);
    }
    bool Replace(unsigned long item, const char* value, size_t valueLength)
    {
        return ReplaceSecond(item, value, valueLength);
    }
    // Many values at once, in one pass over the map (items ascending).
    using CQnStringList::CSecond;
    bool ReplaceMany(const CSecond* values, size_t count) { return RewriteSeconds(values, count); }
    void Remove(unsigned long item) { RemoveItem(item); }
    // Many items at once, in one pass over the map (items ascending, each once).
    void RemoveMany(const unsigned long* items, size_t count);
    // Storage order is item order.
    unsigned long Count() const { return m_nCount; }
    const char* Key(unsigned long item) const { return ItemKey(item); }
    size_t KeyLength(unsigned long item) const { return m_pItems[item].keyLength; }
    const char* Value(unsigned long item) const { return ItemSecond(item); }
    size_t ValueLength(unsigned long item) const { return m_pItems[item].secondLength; }
    bool IsVerbatim(unsigned long item) const { return ItemKey(item)[0] == '#'; }
    // The stored entries: key NUL value NUL each, closed by one more NUL.
    const char* Stored() const { return m_pBuffer; }
    // The map's number among its reader's maps (0 for the lines before the first section): what the
    // records name a section by, so that a record of a line costs the line's key, not its section's
    // name, however long that is.
    unsigned long Id() const { return m_nId; }
    void SetId(unsigned long id) { m_nId = id; }

  private:
    unsigned long m_nId = 0;
};

// The sections of a reader in the order they appeared: name to entry map, owning the maps.
class CSectionTable : public CQnStringObjMap<CEntryMap>
{
  public:
    static constexpr unsigned long kNone = npos;

    CSectionTable() : CQnStringObjMap<CEntryMap>(true, true) { MaximumSpeed(true); }

    unsigned long Find(const char* name, size_t length = static_cast<size_t>(-1)) const
    {
        CKey k;
        return PrepareKey(name, length, k) ? FindItem(k) : npos;
    }
    unsigned long Count() const { return m_nCount; }
    const char* Name(unsigned long item) const { return ItemKey(item); }
    size_t NameLength(unsigned long item) const { return m_pItems[item].keyLength; }
    CEntryMap* Map(unsigned long item) const
    {
        CEntryMap* map;
        std::memcpy(&map, ItemSecond(item), sizeof(map));
        return map;
    }
    CEntryMap* MapOf(const char* name, size_t length = static_cast<size_t>(-1)) const
    {
        unsigned long item = Find(name, length);
        return item == npos ? nullptr : Map(item);
    }
    // Appends a new, empty section with a number no other map of the table had; null when memory
    // runs out.
    CEntryMap* AppendSection(const char* name, size_t length);
    void RemoveSection(unsigned long item) { RemoveObjectItem(item); }

  private:
    unsigned long m_nLastId = 0;
};

// An include record: "#", the level, "#", the number of the top file's directive that brought the item
// in (from 1; 0 for the marker), "#", the name of the file as its directive wrote it. The number keeps
// apart the items of two directives for the same file.
struct CIncludeRecord
{
    int level = 0;
    unsigned long directive = 0;
    CSpan name;

    // The marker of entries that a repeated section block added: written through their verbatim lines.
    bool IsMarker() const { return name.length == 2 && name.text[0] == '?' && name.text[1] == '?'; }
    // Content of an included file, which a save does not write.
    bool IsIncluded() const { return level >= 1 && !IsMarker(); }
};
bool ParseRecord(const char* value, CIncludeRecord& record);

// An include directive of the top file that was read: the name as it wrote it, and the section its
// text left open (none when no section had been opened yet).
struct CDirective
{
    std::string name;
    bool endsInSection = false;
    std::string endSection;
};

// Writes value in decimal digits to out (room for 20), without a terminating NUL; answers the count.
size_t FormatDecimal(unsigned long value, char* out);
// The name under which records and marks of an entry or a line of a map are kept: the map's number,
// "[]", the key.
void EntryRecordKey(std::string& out, const CEntryMap& map, const char* key, size_t keyLength);
// The name under which the record of a section itself is kept: its map's number.
void SectionRecordKey(std::string& out, const CEntryMap& map);

// Everything a reader holds besides its handle.
struct CIniFileData
{
    std::string path;
    std::string folder;
    int encoding = 0;
    bool loaded = false;
    bool modified = false;
    bool hasSecurity = false;
    SECURITY_ATTRIBUTES security = {};
    bool loadedFromNonAnsi = false;
    CEntryMap preSection;
    CSectionTable sections;
    CEntryMap records;
    // The top file's include directives, by number less one.
    std::vector<CDirective> directives;
    // Entries added or moved after the load, which the writer may have to put under a repeated header.
    CEntryMap placed;
    // The value an entry's own line gave, by record name, for the entries a later line set again: the
    // value the key falls back to when those later lines go.
    CEntryMap firstValues;
    // Set once a verbatim line reopens an earlier section, so that a section's lines may lie elsewhere.
    bool hasRepeatedBlocks = false;
    // Counter of the verbatim lines' keys; goes on after the parse for lines added later.
    unsigned long verbatimCounter = 0;
    // Changes with every change of the content, so that a key walk never outlives the data it walks.
    unsigned long changeStamp = 0;
    // The key walk: a section's map, the next item and the stamp it was started under.
    CEntryMap* walkMap = nullptr;
    unsigned long walkItem = 0;
    unsigned long walkStamp = 0;
    char stringBuffer[260] = {};
    // Lifetime under the reader cache.
    LONG locks = 0;
    bool retired = false;

    // Empties all content; settings and lifetime stay.
    void Reset();
    bool HasRecords() const { return records.Count() != 0; }
    bool RecordOf(const std::string& recordKey, CIncludeRecord& record) const;
};
} // namespace qnlibs::ini::detail
