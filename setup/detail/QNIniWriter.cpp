#include <windows.h>

#include "detail/QNIniWriter.h"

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
    CSpan section;
    CSpan key;
    CSpan value;
    bool verbatim;
    bool placed;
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
        CSpan preName = {kPreSectionName, sizeof(kPreSectionName) - 1};
        for (unsigned long i = 0; i < pre.Count(); ++i)
        {
            CItem item = {ItemKind::preSectionLine,           preName, {pre.Key(i), pre.KeyLength(i)},
                          {pre.Value(i), pre.ValueLength(i)}, true,    false};
            Process(item);
        }
        if (pre.Count() && m_lastWritten)
            Line("", 0);

        const CSectionTable& sections = m_data.sections;
        for (unsigned long s = 0; s < sections.Count(); ++s)
        {
            const CEntryMap* map = sections.Map(s);
            CSpan name = {sections.Name(s), sections.NameLength(s)};
            CItem header = {ItemKind::header, name, name, {}, false, false};
            if (!map->Count())
            {
                // A section without entries is left out, but its record still opens or ends a run.
                LeaveOut(header);
                continue;
            }
            Process(header);
            for (unsigned long i = 0; i < map->Count(); ++i)
            {
                CItem entry = {
                    ItemKind::entry,    name, {map->Key(i), map->KeyLength(i)}, {map->Value(i), map->ValueLength(i)},
                    map->IsVerbatim(i), false};
                if (m_usePlaced && !entry.verbatim)
                {
                    EntryRecordKey(m_key, name.text, name.length, entry.key.text, entry.key.length);
                    entry.placed = m_data.placed.Find(m_key.data(), m_key.size()) != CEntryMap::kNone;
                }
                Process(entry);
            }
            if (m_lastWritten)
                Line("", 0);
        }
        if (m_run == RunKind::file)
            EndFileRun();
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
            m_key.assign(item.section.text, item.section.length);
        else
            EntryRecordKey(m_key, item.section.text, item.section.length, item.key.text, item.key.length);
        return m_data.RecordOf(m_key, record) && record.level > 0;
    }

    void Process(const CItem& item)
    {
        if (item.placed)
        {
            // Written after the include run it stands in, so that the included text cannot come
            // between it and its section on the next load.
            if (m_run == RunKind::file)
            {
                m_deferred.push_back(item);
                m_lastWritten = false;
                return;
            }
            m_run = RunKind::none;
            Write(item);
            return;
        }
        CIncludeRecord record;
        if (!RecordOf(item, record))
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

    void SkipRecorded(const CIncludeRecord& record)
    {
        m_lastWritten = false;
        if (m_run == RunKind::none)
        {
            m_run = record.IsMarker() ? RunKind::marker : RunKind::file;
            m_runName.assign(record.name.text, record.name.length);
            return;
        }
        if (record.level != 1 || EqualNoCase(record.name.text, record.name.length, m_runName.data(), m_runName.size()))
            return;
        if (m_run == RunKind::file)
            WriteDirective();
        m_run = RunKind::file;
        m_runName.assign(record.name.text, record.name.length);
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
        m_out.append("$include <", 10);
        m_out.append(m_runName);
        m_out.append(">\r\n", 3);
        // The included text may end in any section; entries written next must not trust the header.
        m_sectionKnown = false;
        std::vector<CItem> deferred;
        deferred.swap(m_deferred);
        for (const CItem& item : deferred)
            Write(item);
    }

    void Write(const CItem& item)
    {
        switch (item.kind)
        {
        case ItemKind::preSectionLine:
            Line(item.value.text, item.value.length);
            break;
        case ItemKind::header:
            WriteHeader(item.section);
            break;
        case ItemKind::entry:
            if (item.verbatim)
            {
                Line(item.value.text, item.value.length);
                CSpan reopened;
                if (ParseHeaderLine(item.value.text, item.value.text + item.value.length, reopened))
                    Enter(reopened);
                break;
            }
            // After a directive the parse put this entry in its section; an entry added later has no such
            // guarantee, and neither has any entry once another section's header was written.
            if (m_sectionKnown ? !IsCurrent(item.section) : item.placed)
                WriteHeader(item.section);
            Enter(item.section);
            m_out.append(item.key.text, item.key.length);
            m_out.push_back('=');
            Line(item.value.text, item.value.length);
            break;
        }
        m_lastWritten = true;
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
        m_section.assign(name.text, name.length);
    }

    bool IsCurrent(const CSpan& name) const
    {
        return EqualNoCase(name.text, name.length, m_section.data(), m_section.size());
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
    std::string m_runName;
    bool m_lastWritten = false;
    bool m_sectionKnown = false;
    std::string m_section;
    std::vector<CItem> m_deferred;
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
