#include <windows.h>

#include "IniEditModel.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "IniTestFiles.h"
#include "QNIniFileContentCache.h"
#include "QNIniFileReader.h"

namespace initest
{
unsigned RandomChoices::Below(unsigned n)
{
    m_state += 0x9E3779B97F4A7C15ull;
    uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return n ? static_cast<unsigned>(z % n) : 0;
}

unsigned ByteChoices::Below(unsigned n)
{
    if (!n || m_next >= m_bytes.size())
        return 0;
    return static_cast<unsigned char>(m_bytes[m_next++]) % n;
}

namespace
{
// "a" is section A in other letters, "New" stands in no file; "K" is key k in other letters.
const char* const kSectionNames[] = {"A", "B", "C", "S", "a", "New"};
const char* const kKeyNames[] = {"k", "x", "y", "z", "K", "w"};
const unsigned kIncludeFiles = 3;
const char kTopName[] = "top.ini";
// Where a reader's save goes to be read again after a change, beside the top file: "top" + suffix.
const char kProbeSuffix[] = "_probe";
const char kProbeName[] = "top_probe.ini";

std::string Lower(std::string text)
{
    for (char& c : text)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    }
    return text;
}

std::string IncludeName(unsigned index)
{
    return "inc" + std::to_string(index + 1) + ".ini";
}

// Line breaks shown, for messages.
std::string Shown(const std::string& text)
{
    std::string out;
    for (char c : text)
    {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n\n";
        else
            out.push_back(c);
    }
    return out;
}

// --- The reference ------------------------------------------------------------------------------

struct Entry
{
    std::string key;
    std::string value;
    bool operator==(const Entry& other) const { return key == other.key && value == other.value; }
};

struct Section
{
    std::string name;
    std::vector<Entry> entries;
};

using View = std::vector<Section>;

struct Model
{
    std::vector<Section> sections;
    // Lower-case "section\nkey" of every key an included file sets, and the sections that an included
    // file opens or writes lines into: changes to those may be refused.
    std::set<std::string> includedKeys;
    std::set<std::string> includedSections;

    Section* Find(const std::string& name)
    {
        for (Section& section : sections)
        {
            if (Lower(section.name) == Lower(name))
                return &section;
        }
        return nullptr;
    }
    Section& FindOrAdd(const std::string& name)
    {
        if (Section* section = Find(name))
            return *section;
        sections.push_back({name, {}});
        return sections.back();
    }
    void Set(const std::string& sectionName, const std::string& key, const std::string& value)
    {
        Section& section = FindOrAdd(sectionName);
        for (Entry& entry : section.entries)
        {
            if (Lower(entry.key) == Lower(key))
            {
                entry.value = value;
                return;
            }
        }
        section.entries.push_back({key, value});
    }
    void DeleteKey(const std::string& sectionName, const std::string& key)
    {
        if (Section* section = Find(sectionName))
        {
            for (size_t i = 0; i < section->entries.size(); ++i)
            {
                if (Lower(section->entries[i].key) == Lower(key))
                {
                    section->entries.erase(section->entries.begin() + static_cast<std::ptrdiff_t>(i));
                    return;
                }
            }
        }
    }
    void DeleteSection(const std::string& name)
    {
        for (size_t i = 0; i < sections.size(); ++i)
        {
            if (Lower(sections[i].name) == Lower(name))
            {
                sections.erase(sections.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
    bool IsIncludedKey(const std::string& section, const std::string& key) const
    {
        return includedKeys.count(Lower(section) + "\n" + Lower(key)) != 0;
    }
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string Trimmed(const std::string& text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// The plain reading of the files: lines in order, included texts read in place of their directive,
// the section of the moment carried into and out of them. Only the forms the generator writes.
class Reference
{
  public:
    Reference(const std::vector<std::string>& includes, Model& model) : m_includes(includes), m_model(model) {}

    void Read(const std::string& text, int level, std::vector<std::string>& chain)
    {
        std::string line;
        for (size_t at = 0; at <= text.size(); ++at)
        {
            if (at < text.size() && text[at] != '\r' && text[at] != '\n')
            {
                line.push_back(text[at]);
                continue;
            }
            Line(Trimmed(line), level, chain);
            line.clear();
        }
    }

  private:
    void Line(const std::string& line, int level, std::vector<std::string>& chain)
    {
        if (line.empty() || line[0] == ';' || line[0] == '#')
            return Touch(level);
        if (line[0] == '$')
        {
            std::string name;
            int index = Directive(line, name);
            bool open = false;
            for (const std::string& file : chain)
                open = open || file == name;
            if (index < 0 || open)
                return Touch(level);
            chain.push_back(name);
            Read(m_includes[static_cast<size_t>(index)], level + 1, chain);
            chain.pop_back();
            return;
        }
        if (line[0] == '[')
        {
            std::string name = Trimmed(line.substr(1, line.rfind(']') - 1));
            if (!m_model.Find(name))
                m_storing = name;
            m_current = name;
            m_model.FindOrAdd(name);
            return Touch(level);
        }
        size_t eq = line.find('=');
        if (m_current.empty() || eq == std::string::npos || eq == 0)
            return Touch(level);
        std::string key = Trimmed(line.substr(0, eq));
        m_model.Set(m_current, key, Trimmed(line.substr(eq + 1)));
        if (level > 0)
            m_model.includedKeys.insert(Lower(m_current) + "\n" + Lower(key));
        Touch(level);
    }

    // The include file a directive names, or -1.
    int Directive(const std::string& line, std::string& name) const
    {
        size_t open = line.find('<'), close = line.rfind('>');
        if (open == std::string::npos || close == std::string::npos || close < open ||
            Trimmed(line.substr(1, open - 1)) != "include")
            return -1;
        name = Lower(Trimmed(line.substr(open + 1, close - open - 1)));
        for (unsigned i = 0; i < m_includes.size(); ++i)
        {
            if (name == IncludeName(i))
                return static_cast<int>(i);
        }
        return -1;
    }

    // A line read from an included file lands in the sections of the moment.
    void Touch(int level)
    {
        if (level <= 0)
            return;
        if (!m_current.empty())
            m_model.includedSections.insert(Lower(m_current));
        if (!m_storing.empty())
            m_model.includedSections.insert(Lower(m_storing));
    }

    const std::vector<std::string>& m_includes;
    Model& m_model;
    std::string m_current;
    std::string m_storing;
};

// --- The generator ------------------------------------------------------------------------------

class Generator
{
  public:
    explicit Generator(Choices& choices) : m_choices(choices) {}

    std::string File(unsigned lines)
    {
        std::string text;
        for (unsigned i = 0; i < lines; ++i)
            text += Line();
        return text;
    }

    std::string Value() { return "v" + std::to_string(m_counter++); }
    unsigned Below(unsigned n) { return m_choices.Below(n); }

  private:
    std::string Line()
    {
        const char* end = Below(6) ? "\r\n" : "\n";
        switch (Below(16))
        {
        case 0:
        case 1:
            return "[" + std::string(kSectionNames[Below(5)]) + "]" + end;
        case 8:
            return "; c" + std::to_string(m_counter++) + end;
        case 9:
            return "# c" + std::to_string(m_counter++) + end;
        case 10:
            return "junk" + std::to_string(m_counter++) + end;
        case 11:
        case 12:
            return Directive() + end;
        case 13: {
            std::string line = Directive() + end;
            return line + line;
        }
        case 14:
            return end;
        default: {
            std::string key = kKeyNames[Below(6)];
            std::string value = Below(10) ? Value() : std::string();
            if (!Below(6))
                return "  " + key + " = " + value + " " + end;
            return key + "=" + value + end;
        }
        }
    }

    std::string Directive()
    {
        static const char* const kForms[] = {"$include <", "$include<", "$  include   < "};
        return kForms[Below(3)] + IncludeName(Below(kIncludeFiles)) + ">";
    }

    Choices& m_choices;
    unsigned m_counter = 0;
};

// --- The run ------------------------------------------------------------------------------------

// The block GetProfileSection gives for a section: key and value of every item, verbatim lines
// ("#" and a counter) among them.
std::vector<std::pair<std::string, std::string>> SectionItems(CQNIniFileReader& reader, const std::string& name)
{
    std::vector<std::pair<std::string, std::string>> items;
    std::vector<char> block(reader.GetProfileSection(name.c_str(), nullptr, 0) + 2);
    unsigned int size = reader.GetProfileSection(name.c_str(), block.data(), static_cast<unsigned int>(block.size()));
    for (size_t at = 0; at < size && block[at]; at += std::strlen(&block[at]) + 1)
    {
        std::string text = &block[at];
        size_t eq = text.find('=');
        items.emplace_back(text.substr(0, eq), eq == std::string::npos ? std::string() : text.substr(eq + 1));
    }
    return items;
}

// What the reader answers: every section, each with its entries (lines that are not entries left out).
View ViewOf(CQNIniFileReader& reader)
{
    View view;
    std::vector<char> names(reader.GetSectionNames(nullptr, 0) + 2);
    unsigned int n = reader.GetSectionNames(names.data(), static_cast<unsigned int>(names.size()));
    for (size_t at = 0; at < n && names[at]; at += std::strlen(&names[at]) + 1)
    {
        Section section = {&names[at], {}};
        for (const auto& item : SectionItems(reader, section.name))
        {
            if (item.first[0] != '#')
                section.entries.push_back({item.first, item.second});
        }
        view.push_back(section);
    }
    return view;
}

View WithEntries(const View& view)
{
    View out;
    for (const Section& section : view)
    {
        if (!section.entries.empty())
            out.push_back(section);
    }
    return out;
}

std::string Describe(const View& view)
{
    std::string out;
    for (const Section& section : view)
    {
        out += "[" + section.name + "]";
        for (const Entry& entry : section.entries)
            out += " " + entry.key + "=" + entry.value;
        out += "\n";
    }
    return out.empty() ? "(nothing)\n" : out;
}

// The last line of a log, with its line break.
std::string LastLine(const std::string& log)
{
    size_t end = log.size() && log.back() == '\n' ? log.size() - 1 : log.size();
    size_t start = log.rfind('\n', end ? end - 1 : 0);
    return log.substr(start == std::string::npos || start >= end ? 0 : start + 1);
}

bool SameView(const View& a, const View& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (a[i].name != b[i].name || !(a[i].entries == b[i].entries))
            return false;
    }
    return true;
}

class CaseRun
{
  public:
    CaseRun(Choices& choices, const std::string& folder) : m_generate(choices), m_folder(folder) {}

    std::string Run(EditSteps* steps)
    {
        MakeFiles();
        std::unique_ptr<CQNIniFileReader> reader(new CQNIniFileReader());
        if (!reader->Load(Path(kTopName).c_str()))
            return Failure("the top file does not load");
        if (!Same(*reader, "after the load"))
            return m_failure;
        const unsigned rounds = 1 + m_generate.Below(3);
        for (unsigned round = 0; round < rounds; ++round)
        {
            const unsigned changes = 1 + m_generate.Below(6);
            for (unsigned i = 0; i < changes; ++i)
            {
                if (!Change(*reader) || !CompareWithReload(*reader))
                    return m_failure;
            }
            if (!SaveAndReload(reader))
                return m_failure;
        }
        if (steps)
        {
            steps->changes += m_changes;
            steps->differing += m_differing;
        }
        if (m_differing)
            return Failure(std::to_string(m_differing) + " of " + std::to_string(m_changes) +
                           " changes left the reader answering otherwise than a reload of its save; the first:\n" +
                           m_firstDifference);
        return std::string();
    }

  private:
    std::string Path(const std::string& name) const { return m_folder + "\\" + name; }

    void MakeFiles()
    {
        for (unsigned i = 0; i < kIncludeFiles; ++i)
        {
            m_includes.push_back(m_generate.File(1 + m_generate.Below(6)));
            WriteBytes(Path(IncludeName(i)), m_includes.back());
        }
        m_top = m_generate.File(2 + m_generate.Below(14));
        WriteBytes(Path(kTopName), m_top);
        std::vector<std::string> chain = {kTopName};
        Reference(m_includes, m_model).Read(m_top, 0, chain);
    }

    bool Change(CQNIniFileReader& reader)
    {
        std::string section = kSectionNames[m_generate.Below(6)];
        std::string key = kKeyNames[m_generate.Below(6)];
        const unsigned kind = m_generate.Below(13);
        ++m_changes;
        int answer = 0;
        bool mayRefuse = false;
        if (kind < 5)
        {
            std::string value = "e" + m_generate.Value();
            m_log << "WriteProfileString(" << section << ", " << key << ", " << value << ")";
            answer = reader.WriteProfileString(section.c_str(), key.c_str(), value.c_str());
            mayRefuse = m_model.IsIncludedKey(section, key);
            if (answer == 1)
                m_model.Set(section, key, value);
        }
        else if (kind < 8)
        {
            m_log << "WriteProfileString(" << section << ", " << key << ", null)";
            answer = reader.WriteProfileString(section.c_str(), key.c_str(), nullptr);
            mayRefuse = m_model.IsIncludedKey(section, key);
            if (answer == 1)
                m_model.DeleteKey(section, key);
        }
        else if (kind == 8 || kind == 9)
        {
            m_log << "WriteProfileString(" << section << ", null, null)";
            answer = reader.WriteProfileString(section.c_str(), nullptr, nullptr);
            // A section that included lines stand in, or whose lines carry a key an included file
            // sets too, cannot go without those lines coming back.
            mayRefuse = m_model.includedSections.count(Lower(section)) || !m_model.includedKeys.empty();
            if (answer == 1)
                m_model.DeleteSection(section);
        }
        else if (kind == 10)
        {
            std::string other = kKeyNames[m_generate.Below(6)];
            std::string first = "e" + m_generate.Value(), second = "e" + m_generate.Value();
            std::string block = key + "=" + first + '\0' + other + "=" + second + '\0' + '\0';
            m_log << "WriteProfileSection(" << section << ", " << key << "=" << first << " " << other << "=" << second
                  << ")";
            answer = reader.WriteProfileSection(section.c_str(), block.c_str());
            mayRefuse = m_model.IsIncludedKey(section, key) || m_model.IsIncludedKey(section, other);
            if (answer == 1)
            {
                m_model.Set(section, key, first);
                m_model.Set(section, other, second);
            }
        }
        else
            return DeleteLine(reader);
        m_log << " answered " << answer << "\n";
        if (answer != 1 && !(answer == 0 && mayRefuse))
            return Fail("the change was refused");
        return Same(reader, "after the change");
    }

    // Deletes one line of a section's map (a comment, a repeated key, a line of a reopened block) by
    // its line key. The reference cannot tell what the keys answer then; a reload of the save does.
    bool DeleteLine(CQNIniFileReader& reader)
    {
        // Every such line of every section: section, line key, text.
        std::vector<std::vector<std::string>> lines;
        for (const Section& section : m_model.sections)
        {
            for (const auto& item : SectionItems(reader, section.name))
            {
                if (item.first[0] == '#')
                    lines.push_back({section.name, item.first, item.second});
            }
        }
        // Without such lines: a line key that names no line, which changes nothing.
        std::vector<std::string> line = {kSectionNames[0], "#999999", ""};
        if (!lines.empty())
            line = lines[m_generate.Below(static_cast<unsigned>(std::min<size_t>(lines.size(), 256)))];
        m_log << "WriteProfileString(" << line[0] << ", " << line[1] << " [" << line[2] << "], null)";
        const int answer = reader.WriteProfileString(line[0].c_str(), line[1].c_str(), nullptr);
        m_log << " answered " << answer << "\n";
        // A header carries the lines behind it, and a line read from an included file comes back with
        // the include.
        const bool mayRefuse = (!line[2].empty() && line[2][0] == '[') || !m_model.includedKeys.empty() ||
                               !m_model.includedSections.empty();
        if (answer == 1)
        {
            m_model.sections = ViewOf(reader);
            return true;
        }
        if (answer != 0 || !mayRefuse)
            return Fail("the change was refused");
        return Same(reader, "after the refused change");
    }

    // What a new reader of the reader's save answers now must be what the reader answers: the save
    // goes beside the top file, so that includes resolve alike. A step that differs is counted and
    // the case goes on from what the reader holds.
    bool CompareWithReload(CQNIniFileReader& reader)
    {
        const std::string probe = Path(kProbeName);
        bool saved = reader.Save(nullptr, CQNIniFileReader::eEncodingAnsi, kProbeSuffix, true);
        if (!saved && reader.GetSectionNames(nullptr, 0) != 0)
            return Fail("Save answered false");
        CQNIniFileContentCache::Instance().Forget(probe.c_str());
        CQNIniFileReader again;
        if (!again.Load(probe.c_str()))
            return Fail("the saved file does not load");
        const View held = WithEntries(ViewOf(reader)), reloaded = WithEntries(ViewOf(again));
        m_lastDiffered = !SameView(held, reloaded);
        if (!m_lastDiffered)
            return true;
        if (!m_differing++)
        {
            m_firstDifference = "after " + LastLine(m_log.str()) + "the reader holds\n" + Describe(held) +
                                "and a reload of its save\n" + Describe(reloaded) + "--- the save\n" +
                                Shown(ReadBytes(probe));
        }
        m_model.sections = ViewOf(reader);
        return true;
    }

    bool SaveAndReload(std::unique_ptr<CQNIniFileReader>& reader)
    {
        // The save after each change left the reader unmodified: only a forced save writes the file.
        m_log << "Save(forced)\n";
        bool saved = reader->Save(nullptr, CQNIniFileReader::eEncodingAnsi, nullptr, true);
        // Only a reader without a section or a line has no text to save.
        if (!saved && reader->GetSectionNames(nullptr, 0) != 0)
            return Fail("Save answered false");
        m_saved = ReadBytes(Path(kTopName));
        reader.reset();
        CQNIniFileContentCache::Instance().Forget(Path(kTopName).c_str());
        reader.reset(new CQNIniFileReader());
        if (!reader->Load(Path(kTopName).c_str()))
            return Fail("the saved file does not load");
        View reloaded = ViewOf(*reader);
        // Sections without entries may be left out of the file; no other section may appear.
        for (const Section& section : reloaded)
        {
            if (!m_model.Find(section.name))
                return Fail("the saved file has section [" + section.name + "], which the reader had not");
        }
        // After a change that left the reader answering otherwise than this reload (counted), the
        // case goes on from the reload.
        if (!m_lastDiffered && !SameView(WithEntries(reloaded), WithEntries(m_model.sections)))
            return Fail("the saved file reads back differently:\n" + Describe(WithEntries(reloaded)) +
                        "instead of\n" + Describe(WithEntries(m_model.sections)));
        // Where the sections without entries went is the file's business (the first header of one
        // that stands empty may not be written): the model goes on from what the new reader holds.
        m_model.sections = reloaded;
        return true;
    }

    bool Same(CQNIniFileReader& reader, const char* when)
    {
        View view = ViewOf(reader);
        if (SameView(view, m_model.sections))
            return true;
        return Fail(std::string("the reader ") + when + " holds\n" + Describe(view) + "instead of\n" +
                    Describe(m_model.sections));
    }

    bool Fail(const std::string& what)
    {
        m_failure = Failure(what);
        return false;
    }

    std::string Failure(const std::string& what) const
    {
        std::string out = what + "\n--- top.ini\n" + Shown(m_top);
        for (unsigned i = 0; i < m_includes.size(); ++i)
            out += "\n--- " + IncludeName(i) + "\n" + Shown(m_includes[i]);
        out += "\n--- changes\n" + m_log.str();
        if (!m_saved.empty())
            out += "--- last saved top.ini\n" + Shown(m_saved);
        return out;
    }

    Generator m_generate;
    std::string m_folder;
    std::string m_top;
    std::vector<std::string> m_includes;
    Model m_model;
    std::ostringstream m_log;
    std::string m_saved;
    std::string m_failure;
    unsigned m_changes = 0;
    unsigned m_differing = 0;
    bool m_lastDiffered = false;
    std::string m_firstDifference;
};
} // namespace

std::string RunEditCase(Choices& choices, const std::string& folder, EditSteps* steps)
{
    CaseRun run(choices, folder);
    return run.Run(steps);
}
} // namespace initest
