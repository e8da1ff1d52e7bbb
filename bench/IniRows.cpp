// INI settings: a generated skin file of about a megabyte (thousands of template sections with tens
// of keys each) loaded and queried key by key, as a dialog's set-up reads its templates: the
// library's reader (with its content cache emptied first, so the file is read and parsed every
// time), SimpleIni, and the platform's private-profile calls.
#include <windows.h>

// Debian splits the header: its template bodies come only with this definition.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BenchRunner.h"
#include "QNIniFileContentCache.h"
#include "QNIniFileReader.h"

using namespace qnbench;

namespace
{
struct SKey
{
    // The section name is repeated for every key, so that a query needs nothing but its own entry.
    std::string section;
    std::string key;
};

struct SIniInput
{
    std::string path;
    std::string text;
    std::vector<SKey> keys;
    size_t sections = 0;
    size_t valueBytes = 0; // what every reader must hand back in total
};

// A small deterministic generator: the same file on every run and machine.
class CRandom
{
  public:
    unsigned Next()
    {
        // The multiplication wraps modulo 2^64, which is well defined for unsigned types. The
        // upper 31 bits are returned because the low bits of such a generator repeat after short
        // periods.
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return unsigned(m_state >> 33);
    }
    // Both ends are included and high must not be below low. Between(0, 9) takes Next() % 10. A
    // negative low works too, because the remainder is turned into an int before low is added:
    // Between(-1000, 100000) adds 0..101000 to -1000.
    int Between(int low, int high) { return low + int(Next() % unsigned(high - low + 1)); }

  private:
    unsigned long long m_state = 0x5EED;
};

// The names must stay distinct, also when case is ignored. A section takes each of them at most
// once, and a duplicate would make the readers return one value for two queries and upset the byte
// total.
const char* const kKeys[] = {"controlClass",
                             "baseTemplate",
                             "options",
                             "optionsToAdd",
                             "optionsToRemove",
                             "flags",
                             "extendedFlags",
                             "dibStandard",
                             "dibStandard.placement",
                             "dibPressed",
                             "dibPressed.placement",
                             "dibHilite",
                             "dibHilite.placement",
                             "dibDisabled",
                             "dibDisabled.placement",
                             "source",
                             "inner",
                             "borders",
                             "center",
                             "left",
                             "top",
                             "right",
                             "bottom",
                             "quality",
                             "ROP",
                             "transparency",
                             "centerColor",
                             "textColor",
                             "textColorPressed",
                             "textColorHilite",
                             "textColorDisabled",
                             "font",
                             "fontPressed",
                             "alignment",
                             "margins",
                             "toolTip",
                             "cursor",
                             "animationType",
                             "position",
                             "size",
                             "minimum",
                             "maximum",
                             "defaultValue",
                             "pageSize",
                             "thumbSize",
                             "ticks"};
constexpr int kKeyCount = int(sizeof(kKeys) / sizeof(kKeys[0]));

// Both lists are indexed with % 8 in the code below, so each must keep exactly eight entries or
// those indexes must change with it.
const char* const kClasses[] = {"Button", "Fader", "Knob", "Static", "Edit", "ComboBox", "PeakMeter", "TreeList"};
const char* const kFlags[] = {"QNB_STYLE_PUSH",     "QNB_STYLE_CENTER",      "WS_CHILD", "WS_VISIBLE", "WS_TABSTOP",
                              "QNF_STYLE_VERTICAL", "QNP_USE_ALPHABLENDING", "SS_NOTIFY"};

// The first matching branch wins, so the order counts: "dibStandard.placement" must meet the
// placement test before the "dib" prefix, or it would get a bitmap path instead of four numbers.
// No branch gives an empty value or one with outer spaces or quotes, which readers might strip,
// and the lengths stay well below the 260-byte buffers used for the queries.
std::string ValueFor(const char* key, int section, CRandom& random)
{
    char text[160];
    if (std::strstr(key, "placement") || !std::strcmp(key, "source") || !std::strcmp(key, "inner") ||
        !std::strcmp(key, "borders") || !std::strcmp(key, "margins") || !std::strcmp(key, "position"))
        std::snprintf(text, sizeof(text), "%d,%d,%d,%d", random.Between(0, 512), random.Between(0, 512),
                      random.Between(0, 1024), random.Between(0, 1024));
    else if (std::strstr(key, "Color") || !std::strcmp(key, "transparency"))
        std::snprintf(text, sizeof(text), "%d,%d,%d", random.Between(0, 255), random.Between(0, 255),
                      random.Between(0, 255));
    else if (!std::strncmp(key, "dib", 3))
        std::snprintf(text, sizeof(text), "Bitmaps\\Default\\%s_%04d_%d.bmp", kClasses[section % 8], section,
                      random.Between(0, 9));
    else if (std::strstr(key, "ptions") || std::strstr(key, "lags"))
        std::snprintf(text, sizeof(text), "%s|%s|%s", kFlags[random.Next() % 8], kFlags[random.Next() % 8],
                      kFlags[random.Next() % 8]);
    else if (!std::strncmp(key, "font", 4))
        std::snprintf(text, sizeof(text), "Arial,%d,%d,0,0,0,0", random.Between(8, 14), random.Between(1, 9) * 100);
    else if (!std::strcmp(key, "toolTip"))
        std::snprintf(text, sizeof(text), "Changes the setting %d of this panel", random.Between(1, 999));
    else if (!std::strcmp(key, "controlClass"))
        std::snprintf(text, sizeof(text), "%s", kClasses[section % 8]);
    else if (!std::strcmp(key, "baseTemplate"))
        std::snprintf(text, sizeof(text), "%s.Base.%d", kClasses[section % 8], random.Between(0, 20));
    else
        std::snprintf(text, sizeof(text), "%d", random.Between(-1000, 100000));
    return text;
}

// Builds the text in memory, notes every key and the summed value lengths as it goes, then writes
// the file. Returns null if the file cannot be opened, written or closed.
std::shared_ptr<SIniInput> MakeSkinFile(const std::string& folder, size_t bytes)
{
    auto input = std::make_shared<SIniInput>();
    CRandom random;
    std::string& text = input->text;
    // The size is tested before a section begins, so the text runs past the wanted size by up to
    // one section. The extra 4096 bytes leave room for that.
    text.reserve(bytes + 4096);
    text += "; Generated skin templates\r\n\r\n";
    for (int section = 0; text.size() < bytes; ++section)
    {
        char name[64];
        // The running number makes each section name unique, while the class repeats every eight
        // sections: number 9 gives "Fader.Template.0009".
        std::snprintf(name, sizeof(name), "%s.Template.%04d", kClasses[section % 8], section);
        text += std::string("[") + name + "]\r\n";
        // A prefix of a shuffled key list: tens of distinct keys per section.
        int order[kKeyCount];
        for (int i = 0; i < kKeyCount; ++i)
            order[i] = i;
        const int count = random.Between(10, 30);
        // Position i is swapped with one from i to the end, so entries already chosen are not
        // touched again and no key repeats. The count of 10 to 30 must not exceed the 46 names in
        // the list.
        for (int i = 0; i < count; ++i)
            std::swap(order[i], order[random.Between(i, kKeyCount - 1)]);
        for (int i = 0; i < count; ++i)
        {
            const char* key = kKeys[order[i]];
            const std::string value = ValueFor(key, section, random);
            // On average one key in sixteen is preceded by a comment naming it, and one in four
            // has spaces around the equals sign. Neither counts towards valueBytes, so a reader
            // that keeps those spaces or takes the comment for a key can miss the expected total.
            if (random.Next() % 16 == 0)
                text += "; " + std::string(key) + " follows\r\n";
            text += key + std::string(random.Next() % 4 == 0 ? " = " : "=") + value + "\r\n";
            input->keys.push_back({name, key});
            input->valueBytes += value.size();
        }
        text += "\r\n";
        ++input->sections;
    }
    input->path = folder + "\\skin.ini";
    // Binary mode keeps the line ends as they are in the text; text mode would turn each \r\n into
    // \r\r\n on Windows.
    std::FILE* file = std::fopen(input->path.c_str(), "wb");
    if (!file)
        return nullptr;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Closing flushes what is still buffered, so a full disk may show up only here. fclose stands
    // first in the condition so that the file is closed after a short write too.
    if (std::fclose(file) != 0 || !written)
        return nullptr;
    return input;
}

void AddIniRows(CBenchRunner& runner)
{
    std::shared_ptr<SIniInput> input = MakeSkinFile(runner.TempFolder(), runner.Tiny() ? 16 << 10 : 1 << 20);
    if (!input)
    {
        runner.Fail("cannot write the generated skin file");
        return;
    }
    // One slot per reader: 0 for the library, 1 for SimpleIni, 2 for the platform. The names in
    // Check follow the same order.
    auto totals = std::make_shared<std::vector<size_t>>(3, 0);
    char name[160];
    // Megabytes are counted as 1e6 bytes, here and in the throughput, so the full file of just
    // over 1 << 20 bytes shows as about 1.05 MB.
    std::snprintf(name, sizeof(name), "INI: load + query every key (%.2f MB, %zu sections, %zu keys)",
                  input->text.size() / 1e6, input->sections, input->keys.size());

    runner.Row(name, Throughput("MB/s", input->text.size() / 1e6))
        .Also(Throughput("keys/s", double(input->keys.size())))
        .Library("CQNIniFileReader",
                 [input, totals] {
                     CQNIniFileContentCache::Instance().Forget(input->path.c_str());
                     std::unique_ptr<CQNIniFileReader> reader(new CQNIniFileReader);
                     reader->Load(input->path.c_str());
                     char value[260];
                     size_t total = 0;
                     // The returned lengths are added up, so every query contributes to a result
                     // that Check can compare.
                     for (const SKey& key : input->keys)
                         total +=
                             reader->GetProfileString(key.section.c_str(), key.key.c_str(), "", value, sizeof(value));
                     (*totals)[0] = total;
                 })
        .Alternative(
            "SimpleIni",
            [input, totals] {
                // The object is local, so the file is parsed anew on every run. A failed load is
                // not tested here: the lookups would then give the default "", the total would be
                // 0 and Check would report it.
                CSimpleIniA ini;
                ini.LoadFile(input->path.c_str());
                size_t total = 0;
                for (const SKey& key : input->keys)
                    total += std::strlen(ini.GetValue(key.section.c_str(), key.key.c_str(), ""));
                (*totals)[1] = total;
            },
            1.5)
        .Alternative(
            "GetPrivateProfileStringA",
            [input, totals] {
                char value[260];
                size_t total = 0;
                // There is no load step, because the call takes the path each time. It returns the
                // number of characters copied without the closing null, which makes the sum
                // comparable with the strlen total above.
                for (const SKey& key : input->keys)
                    total += GetPrivateProfileStringA(key.section.c_str(), key.key.c_str(), "", value, sizeof(value),
                                                      input->path.c_str());
                (*totals)[2] = total;
            },
            100)
        .Check([input, totals](std::string&) -> std::string {
            const char* names[] = {"CQNIniFileReader", "SimpleIni", "GetPrivateProfileStringA"};
            // No value in the file is empty, so a key that is not found makes the total too small.
            // Lengths are compared, not contents, and the first reader that differs is reported.
            for (size_t i = 0; i < totals->size(); ++i)
                if ((*totals)[i] != input->valueBytes)
                    return std::string(names[i]) + " read " + std::to_string((*totals)[i]) + " value bytes of " +
                           std::to_string(input->valueBytes);
            return "";
        });
}

// A file that reopens its sections block after block, as a fuzzed file did 2,000 times: deleting a
// section whose map holds the reopened blocks of another places that section's keys. A series over
// the number of blocks, so that the table shows how the time grows with the file.
std::string ReopeningText(int blocks)
{
    // The first [A] holds x=1 and the later blocks set x=4, which lets the check tell them apart.
    // A block mixes a bare \r as line end, a padded name, empty names and a lower-case [a] with
    // text after the bracket. It takes 57 bytes, so 2000 blocks make 114010 bytes, shown as 111
    // KB.
    std::string text = "[A]\r\nx=1\r\n";
    for (int i = 0; i < blocks; ++i)
        text += "[S]\r[B]\r\ny=2\r\n[A]\r\nz=3\r\nx=4\r\n[ B ]\r\n[]\r\n[ ]\r\n[a]b999999\r\n";
    return text;
}

void AddReopenedSectionRows(CBenchRunner& runner)
{
    // The second size is ten times the first in both modes, so time that grows in proportion to
    // the file shows up as about ten times as long.
    for (int blocks : {runner.Tiny() ? 20 : 200, runner.Tiny() ? 200 : 2000})
    {
        // Shared by the three lambdas: Prepare fills the reader, the timed call stores its result
        // in deleted, and Check reads both.
        struct SReopened
        {
            std::string text;
            std::unique_ptr<CQNIniFileReader> reader;
            int deleted = 0;
        };
        auto input = std::make_shared<SReopened>();
        input->text = ReopeningText(blocks);
        char name[160];
        std::snprintf(name, sizeof(name), "INI: delete a section of a file that reopens sections %d times (%zu KB)",
                      blocks, input->text.size() / 1024);
        runner.Row(name, Latency("ms", 1e3))
            .Series("ini reopened sections", blocks)
            .Library("CQNIniFileReader::WriteProfileString(section, null, null)",
                     [input] { input->deleted = input->reader->WriteProfileString("B", nullptr, nullptr); })
            .Prepare([input] {
                // Deleting uses up the section, so a second run on the same reader would find no B
                // left. Parsing happens here, outside the timed call, which leaves only the
                // deletion to be measured.
                input->reader = std::make_unique<CQNIniFileReader>();
                input->reader->LoadFromText(input->text.c_str(), input->text.size());
            })
            .Check([input](std::string&) -> std::string {
                char z[16] = {}, x[16] = {};
                input->reader->GetProfileString("A", "z", "", z, sizeof(z));
                input->reader->GetProfileString("A", "x", "", x, sizeof(x));
                // The key z occurs only in the reopened blocks, and x is 1 in the first one.
                // Reading "3" and "4" therefore shows that the later blocks of A survived the
                // deletion of B.
                if (input->deleted != 1 || input->reader->HasSection("B") || std::string(z) != "3" ||
                    std::string(x) != "4")
                    return "the section is not deleted, or the keys of the reopened blocks went with it";
                return "";
            });
    }
}

// A file whose blocks reopening two sections all stand under a section with a long name: changing a
// key, deleting one of the sections and saving look at every line of those blocks. A series over the
// name's length, so that the table shows whether the time grows with it (it should not).
void AddLongSectionNameRows(CBenchRunner& runner)
{
    const int blocks = runner.Tiny() ? 100 : 1000;
    // The name grows sixteenfold while the reopened blocks stay the same: 36 bytes each, 36000 for
    // 1000 of them. A difference between the two rows thus comes from the name alone.
    for (size_t nameLength : {size_t(16) << 10, size_t(256) << 10})
    {
        struct SLongName
        {
            std::string path;
            std::unique_ptr<CQNIniFileReader> reader;
            int changed = 0;
            int deleted = 0;
            bool saved = false;
        };
        auto input = std::make_shared<SLongName>();
        std::string text = "[A]\r\nx=1\r\n[B]\r\ny=1\r\n[" + std::string(nameLength, 'S') + "]\r\ns=1\r\n";
        for (int i = 0; i < blocks; ++i)
            text += "[A]\r\nz=3\r\nx=4\r\n; about A\r\n[B]\r\ny=2\r\n";
        // The length is part of the file name, so the two rows do not overwrite each other's input
        // before they run.
        input->path = runner.TempFolder() + "\\long-name-" + std::to_string(nameLength) + ".ini";
        std::FILE* file = std::fopen(input->path.c_str(), "wb");
        const bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
        // The null test comes first, so fclose gets a real file, and the file is closed before a
        // short write is acted on. On failure, a row already added for the shorter name stays.
        if (!file || std::fclose(file) != 0 || !written)
        {
            runner.Fail("cannot write the file with a long section name");
            return;
        }
        char name[200];
        std::snprintf(name, sizeof(name),
                      "INI: change a key, delete a section, save: %d reopened blocks under a section name of %zu KB",
                      blocks, nameLength >> 10);
        runner.Row(name, Latency("ms", 1e3))
            .Series("ini long section name", static_cast<double>(nameLength >> 10))
            .Library("CQNIniFileReader::WriteProfileString + Save",
                     [input] {
                         // The three results are kept apart so that Check can test each one. The
                         // save comes last, so that it has both changes to write.
                         input->changed = input->reader->WriteProfileString("A", "x", "5");
                         input->deleted = input->reader->WriteProfileString("B", nullptr, nullptr);
                         input->saved = input->reader->Save(nullptr, 0, "-saved", true);
                     })
            .Prepare([input] {
                // The timed call changes the reader, so every run needs a new one loaded from the
                // path. Forgetting the cached content first makes that load start from the file
                // rather than from what an earlier run left in the cache.
                CQNIniFileContentCache::Instance().Forget(input->path.c_str());
                input->reader = std::make_unique<CQNIniFileReader>();
                input->reader->Load(input->path.c_str());
            })
            .Check([input](std::string&) -> std::string {
                char x[16] = {}, z[16] = {};
                input->reader->GetProfileString("A", "x", "", x, sizeof(x));
                input->reader->GetProfileString("A", "z", "", z, sizeof(z));
                // A value of "1" or "4" for x would mean that the change did not reach the value a
                // query returns. The key z stands only in the reopened blocks of A, so "3" shows
                // that they were not removed along with those of B.
                if (input->changed != 1 || input->deleted != 1 || !input->saved || input->reader->HasSection("B") ||
                    std::string(x) != "5" || std::string(z) != "3")
                    return "the key is not changed, the section not deleted or the file not saved";
                return "";
            });
    }
}
} // namespace

QN_BENCH_GROUP(10, "ini", AddIniRows);
QN_BENCH_GROUP(11, "ini", AddReopenedSectionRows);
QN_BENCH_GROUP(12, "ini", AddLongSectionNameRows);
