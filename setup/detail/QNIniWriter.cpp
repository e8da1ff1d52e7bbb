#include <windows.h>

#include "detail/QNIniWriter.h"

#include <unordered_set>
#include <vector>

namespace qnlibs::ini::detail
{
namespace
{
bool EqualNoCase(const char* a, size_t na, const char* b, size_t nb)
{
    if (na != nb)
        return false;
    for (size_t i = 0; i < na; ++i)
    {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y + 32);
        if (x != y)
            return false;
    }
    return true;
}

enum class ItemKind
{
    preSectionLine,
    header,
    entry
};

struct CItem
{
    ItemKind kind;
    // The section's map (the map of the lines before the first section for those): what the records
    // name the item's section by.
    const CEntryMap* map;
    CSpan section;
    CSpan key;
    CSpan value;
    bool verbatim;
    bool placed;
    // An entry's place in its section's map: the order of its section's keys.
    unsigned long order;
};

class CWriter
{
  public:
    CWriter(const CIniFileData& data, std::string& out)
        : m_data(data), m_out(out), m_useRecords(data.HasRecords()), m_usePlaced(data.placed.Count() != 0)
    {
    }

    void Run()
    {
        const CEntryMap& pre = m_data.preSection;
        const CSpan preName = {}; // the lines before the first section stand in none
        for (unsigned long i = 0; i < pre.Count(); ++i)
        {
            CItem item = {ItemKind::preSectionLine,           &pre, preName, {pre.Key(i), pre.KeyLength(i)},
                          {pre.Value(i), pre.ValueLength(i)}, true, false,   i};
            Process(item);
        }
        if (pre.Count() && m_lastWritten)
            Line("", 0);

        const CSectionTable& sections = m_data.sections;
        for (unsigned long s = 0; s < sections.Count(); ++s)
        {
            const CEntryMap* map = sections.Map(s);
            CSpan name = {sections.Name(s), sections.NameLength(s)};
            CItem header = {ItemKind::header, map, name, name, {}, false, false, 0};
            if (!map->Count())
            {
                // A section without entries is left out, but its record still opens or ends a run.
                LeaveOut(header);
                continue;
            }
            Process(header);
            m_keysWrittenLater = false;
            m_logical = map;
            for (unsigned long i = 0; i < map->Count(); ++i)
            {
                CItem entry = {ItemKind::entry,
                               map,
                               name,
                               {map->Key(i), map->KeyLength(i)},
                               {map->Value(i), map->ValueLength(i)},
                               map->IsVerbatim(i),
                               false,
                               i};
                if (m_usePlaced)
                {
                    if (entry.verbatim)
                        NoteWalkedLine(entry.value);
                    else
                    {
                        EntryRecordKey(m_key, *map, entry.key.text, entry.key.length);
                        entry.placed = m_data.placed.Find(m_key.data(), m_key.size()) != CEntryMap::kNone;
                    }
                }
                Process(entry);
            }
            if (m_lastWritten)
                Line("", 0);
        }
        if (m_run == RunKind::file)
            EndFileRun();
        WriteAtEnd();
    }

  private:
    enum class RunKind
    {
        none,
        marker,
        file
    };

    bool RecordOf(const CItem& item, CIncludeRecord& record)
    {
        if (!m_useRecords)
            return false;
        if (item.kind == ItemKind::header)
            SectionRecordKey(m_key, *item.map);
        else
            EntryRecordKey(m_key, *item.map, item.key.text, item.key.length);
        return m_data.RecordOf(m_key, record) && record.level > 0;
    }

    void Process(const CItem& item)
    {
        CIncludeRecord record;
        const bool recorded = RecordOf(item, record);
        if (m_usePlaced && item.kind == ItemKind::entry && !item.verbatim && recorded && record.IsMarker() &&
            !m_walkedKeys.count(LowerKey(*item.map, item.key)))
            m_keysWrittenLater = true;
        if (item.placed)
        {
            // Its value must come after every line that sets the key, in its section, and the key after
            // the keys before it. Behind a key that a block reopening the section added (written with
            // the block, further on) that is only sure at the end of the file. Inside the items of an
            // included text it waits for the text's directive; elsewhere it is written in place, under
            // its own header when another section is open there.
            if (recorded && record.IsIncluded())
                SkipRecorded(record);
            if (m_keysWrittenLater)
            {
                m_atEnd.push_back(item);
                m_lastWritten = false;
                return;
            }
            if (m_run == RunKind::file)
            {
                m_afterRun.push_back(item);
                m_lastWritten = false;
                return;
            }
            m_run = RunKind::none;
            WritePlaced(item);
            return;
        }
        if (!recorded)
        {
            if (m_run == RunKind::marker)
            {
                m_run = RunKind::none;
                if (item.kind == ItemKind::header)
                    Line("", 0);
            }
            else if (m_run == RunKind::file)
            {
                EndFileRun();
                if (item.kind == ItemKind::header)
                    Line("", 0);
            }
            Write(item);
            return;
        }
        SkipRecorded(record);
    }

    // An item that is written through something else: its include directive, or the line of the
    // repeated block it came from (the marker).
    void SkipRecorded(const CIncludeRecord& record)
    {
        m_lastWritten = false;
        if (record.IsMarker())
        {
            if (m_run == RunKind::none)
                m_run = RunKind::marker;
            return;
        }
        if (m_run == RunKind::file && record.directive == m_runDirective)
            return;
        // Each directive of the file is written where the items it brought in start, also when
        // another one for the same file comes right after it.
        if (m_run == RunKind::file)
            WriteDirective();
        m_run = RunKind::file;
        m_runDirective = record.directive;
    }

    void LeaveOut(const CItem& header)
    {
        CIncludeRecord record;
        if (RecordOf(header, record))
        {
            SkipRecorded(record);
            return;
        }
        if (m_run == RunKind::file)
            EndFileRun();
        m_run = RunKind::none;
    }

    void EndFileRun()
    {
        WriteDirective();
        m_run = RunKind::none;
    }

    void WriteDirective()
    {
        Reopen();
        const CDirective* directive = m_runDirective >= 1 && m_runDirective <= m_data.directives.size()
                                          ? &m_data.directives[m_runDirective - 1]
                                          : nullptr;
        m_out.append("$include <", 10);
        if (directive)
            m_out.append(directive->name);
        m_out.append(">\r\n", 3);
        // The included text leaves open the section it ended in, as it did when the file was read.
        m_sectionKnown = directive != nullptr;
        if (directive)
        {
            m_inSection = directive->endsInSection;
            m_section = {directive->endSection.data(), directive->endSection.size()};
        }
        std::vector<CItem> waiting;
        waiting.swap(m_afterRun);
        for (const CItem& item : waiting)
            WritePlaced(item);
    }

    // An entry whose place in the file is not where it was read: under its own header when another
    // section is open, after which the section that was open is reopened before anything that would
    // otherwise land in the wrong section.
    void WritePlaced(const CItem& item)
    {
        if (!IsOpen(item.section))
        {
            if (m_sectionKnown && m_inSection && !m_reopen)
            {
                m_reopen = true;
                m_reopenSection = m_section;
            }
            WriteHeader(item.section);
        }
        WriteEntry(item);
        m_lastWritten = true;
    }

    // Which keys the lines walked so far name, in the sections they stand in: a key that a reopened
    // block added is written with its first line.
    void NoteWalkedLine(const CSpan& line)
    {
        CSpan name;
        const char* end = line.text + line.length;
        m_firstLineOfKey = false;
        if (ParseHeaderLine(line.text, end, name))
            m_logical = m_data.sections.MapOf(name.text, name.length);
        else if (m_logical && ParseEntryKey(line.text, end, name))
        {
            m_firstLineOfKey = m_walkedKeys.insert(LowerKey(*m_logical, name)).second;
            m_walkedKey = name;
        }
    }

    // Before the first line of a key that a block reopening its section added: the entries waiting for
    // the end of the file that come before that key in their section are written here instead, so
    // that the next load meets the section's keys in the order they have now.
    void WriteWaitingBefore()
    {
        if (!m_firstLineOfKey || m_atEnd.empty())
            return;
        m_firstLineOfKey = false;
        const unsigned long order = m_logical->Find(m_walkedKey.text, m_walkedKey.length);
        if (order == CEntryMap::kNone)
            return;
        size_t kept = 0;
        for (size_t i = 0; i < m_atEnd.size(); ++i)
        {
            const CItem& item = m_atEnd[i];
            if (item.order < order && item.map == m_logical)
            {
                if (!IsOpen(item.section))
                    WriteHeader(item.section);
                WriteEntry(item);
            }
            else
                m_atEnd[kept++] = item;
        }
        m_atEnd.resize(kept);
    }

    // A key in its section, for the set of walked keys: the key's record name, lower-cased.
    std::string LowerKey(const CEntryMap& section, const CSpan& key)
    {
        std::string out;
        EntryRecordKey(out, section, key.text, key.length);
        for (char& c : out)
        {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c + 32);
        }
        return out;
    }

    void WriteAtEnd()
    {
        if (m_atEnd.empty())
            return;
        for (const CItem& item : m_atEnd)
        {
            if (!IsOpen(item.section))
                WriteHeader(item.section);
            WriteEntry(item);
        }
        Line("", 0);
    }

    // Before a line whose meaning depends on the open section.
    void Reopen()
    {
        if (!m_reopen)
            return;
        m_reopen = false;
        if (!IsOpen(m_reopenSection))
            WriteHeader(m_reopenSection);
    }

    void Write(const CItem& item)
    {
        switch (item.kind)
        {
        case ItemKind::preSectionLine:
            Line(item.value.text, item.value.length);
            break;
        case ItemKind::header:
            m_reopen = false;
            WriteHeader(item.section);
            break;
        case ItemKind::entry:
            if (item.verbatim)
            {
                CSpan reopened, key;
                const char* end = item.value.text + item.value.length;
                if (ParseHeaderLine(item.value.text, end, reopened))
                {
                    m_reopen = false;
                    Line(item.value.text, item.value.length);
                    Enter(reopened);
                    break;
                }
                if (ParseEntryKey(item.value.text, end, key) || ParseIncludeLine(item.value.text, end, key))
                    Reopen();
                WriteWaitingBefore();
                Line(item.value.text, item.value.length);
                break;
            }
            Reopen();
            // The parse put this entry in its section; a header keeps it there should another be open.
            if (m_sectionKnown && !IsOpen(item.section))
                WriteHeader(item.section);
            WriteEntry(item);
            break;
        }
        m_lastWritten = true;
    }

    void WriteEntry(const CItem& item)
    {
        Enter(item.section);
        m_out.append(item.key.text, item.key.length);
        m_out.push_back('=');
        Line(item.value.text, item.value.length);
    }

    void WriteHeader(const CSpan& name)
    {
        m_out.push_back('[');
        m_out.append(name.text, name.length);
        Line("]", 1);
        Enter(name);
    }

    void Enter(const CSpan& name)
    {
        m_sectionKnown = true;
        m_inSection = true;
        m_section = name;
    }

    bool IsOpen(const CSpan& name) const
    {
        if (!m_sectionKnown || !m_inSection)
            return false;
        // Mostly the very name the header was written from: no need to compare it.
        return (name.text == m_section.text && name.length == m_section.length) ||
               EqualNoCase(name.text, name.length, m_section.text, m_section.length);
    }

    void Line(const char* text, size_t length)
    {
        m_out.append(text, length);
        m_out.append("\r\n", 2);
    }

    const CIniFileData& m_data;
    std::string& m_out;
    bool m_useRecords;
    bool m_usePlaced;
    RunKind m_run = RunKind::none;
    unsigned long m_runDirective = 0;
    bool m_lastWritten = false;
    // The section open at the point written so far, as the next load will see it: known from the
    // start (none is open) and after every header; an included text leaves its own.
    bool m_sectionKnown = true;
    bool m_inSection = false;
    // The open section's name: in the reader's data, which does not change while it is written.
    CSpan m_section;
    // A section to open again before the next line that needs it, after a placed entry's header.
    bool m_reopen = false;
    CSpan m_reopenSection;
    // Placed entries met among the items of an included text, written after its directive.
    std::vector<CItem> m_afterRun;
    // Placed entries written at the end of the file, and whether the section being walked has such
    // entries or keys written further on.
    std::vector<CItem> m_atEnd;
    bool m_keysWrittenLater = false;
    // Only while placed entries are to be written: the section the walked line stands in, and the
    // keys walked lines have named.
    const CEntryMap* m_logical = nullptr;
    std::unordered_set<std::string> m_walkedKeys;
    // The key of the line walked last, and whether no line before it named the key in its section.
    CSpan m_walkedKey;
    bool m_firstLineOfKey = false;
    std::string m_key;
};
} // namespace

bool BuildIniText(const CIniFileData& data, std::string& out)
{
    out.clear();
    if (!data.preSection.Count() && !data.sections.Count())
        return false;
    size_t estimate = data.preSection.GetLen() + 2 * data.preSection.Count() + 2;
    for (unsigned long s = 0; s < data.sections.Count(); ++s)
    {
        const CEntryMap* map = data.sections.Map(s);
        estimate += data.sections.NameLength(s) + 6 + map->GetLen() + 3 * map->Count();
    }
    out.reserve(estimate + 64);
    CWriter writer(data, out);
    writer.Run();
    return true;
}
} // namespace qnlibs::ini::detail
