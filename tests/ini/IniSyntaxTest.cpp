// The INI text format: how lines are classified and stored, how includes and repeated sections are
// read, the writer's exact output, and edits that must survive a save and a reload.
#include <windows.h>

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "IniTestFiles.h"
#include "QNIniFileContentCache.h"
#include "QNIniFileReader.h"

using namespace initest;

namespace
{
std::string Value(CQNIniFileReader& reader, const char* section, const char* key)
{
    char buffer[512];
    reader.GetProfileString(section, key, "<none>", buffer, sizeof(buffer));
    return buffer;
}

std::string Keys(CQNIniFileReader& reader, const char* section)
{
    char buffer[1024];
    unsigned int n = reader.GetProfileString(section, nullptr, "", buffer, sizeof(buffer));
    return Block(buffer, n);
}

std::string SectionBlock(CQNIniFileReader& reader, const char* section)
{
    char buffer[1024];
    unsigned int n = reader.GetProfileSection(section, buffer, sizeof(buffer));
    return Block(buffer, n);
}

// The key of the verbatim line of a section's map that reads as the given text ("" when none does).
std::string LineKey(CQNIniFileReader& reader, const char* section, const std::string& line)
{
    std::string keys = Keys(reader, section);
    for (size_t at = 0; at < keys.size(); at = keys.find('\0', at) + 1)
    {
        std::string key = keys.c_str() + at;
        if (!key.empty() && key[0] == '#' && Value(reader, section, key.c_str()) == line)
            return key;
    }
    return "";
}

// A file of a case, written into the test's folder.
struct File
{
    const char* name;
    const char* text;
};

// Writes the files into a fresh folder; answers the path of the first one.
std::string WriteFiles(const std::vector<File>& files)
{
    const std::string folder = TestFolder();
    for (const File& file : files)
        WriteBytes(folder + "\\" + file.name, file.text);
    return folder + "\\" + files.front().name;
}

std::string Sections(CQNIniFileReader& reader)
{
    char buffer[1024];
    unsigned int n = reader.GetSectionNames(buffer, sizeof(buffer));
    return Block(buffer, n);
}
} // namespace

TEST(IniSyntax, LinesAreClassifiedAndWrittenBack)
{
    const std::string text = "a=1\r\n[S]\r\nb = 2 \r\n; note\r\n=x\r\nc\r\n";
    CQNIniFileReader reader;
    ASSERT_TRUE(reader.LoadFromText(text.c_str(), static_cast<size_t>(-1)));
    EXPECT_EQ(Sections(reader), std::string("S\0\0", 3));
    EXPECT_EQ(Value(reader, "S", "b"), "2");
    EXPECT_EQ(SectionBlock(reader, "S"), std::string("b=2\0#1=; note\0#2==x\0#3=c\0\0", 26));
    EXPECT_EQ(SaveRoundTrip(text), "a=1\r\n\r\n[S]\r\nb=2\r\n; note\r\n=x\r\nc\r\n\r\n");
}

TEST(IniSyntax, TheWritersOutputForEachExample)
{
    struct Case
    {
        const char* name;
        std::string in;
        std::string out;
    } cases[] = {
        {"repeated key", "[S]\nk=1\nk=2\n", "[S]\r\nk=2\r\nk=2\r\n\r\n"},
        {"reopened section", "[A]\nx=1\n[B]\ny=2\n[A]\nz=3\n", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n[A]\r\nz=3\r\n\r\n"},
        {"only comments", "; one\n  # two\n\n;three  \n", "; one\r\n# two\r\n;three  \r\n\r\n"},
        {"blank lines and empty sections vanish", "\n[E]\n\n[F]\n  \nk=\n\n", "[F]\r\nk=\r\n\r\n"},
        {"quotes stay", "[Q]\nv = \"abc\" \n", "[Q]\r\nv=\"abc\"\r\n\r\n"},
        {"malformed headers", "[S]\n[ ]\n[]\n[a]b]\n", "[S]\r\n[ ]\r\n[]\r\n\r\n"},
        {"value keeps ; and #", "[S]\nk = v ; c # d\n", "[S]\r\nk=v ; c # d\r\n\r\n"},
        {"lines ending in CR only", "[S]\rk=1\r", "[S]\r\nk=1\r\n\r\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SaveRoundTrip(c.in), c.out);
    }
}

TEST(IniSyntax, ReopenedSectionsMergeForQueries)
{
    CQNIniFileReader reader;
    ASSERT_TRUE(reader.LoadFromText("[A]\nx=1\n[B]\ny=2\n[A]\nz=3\n[a]b]\nq=1", static_cast<size_t>(-1)));
    EXPECT_EQ(Keys(reader, "A"), std::string("x\0z\0\0", 5));
    EXPECT_EQ(Keys(reader, "B"), std::string("y\0#0\0#1\0\0", 9));
    EXPECT_EQ(Value(reader, "a", "Z"), "3");
    EXPECT_EQ(Value(reader, "a]b", "q"), "1");
    EXPECT_EQ(Sections(reader), std::string("A\0B\0a]b\0\0", 9));
}

TEST(IniSyntax, BlanksAroundNamesAndValues)
{
    CQNIniFileReader reader;
    ASSERT_TRUE(reader.LoadFromText("\t[  Sec \t]  trailing\n \x0b key\x07 =\t value \f\n", static_cast<size_t>(-1)));
    EXPECT_TRUE(reader.HasSection("sec"));
    EXPECT_EQ(Value(reader, "Sec", "key"), "value");
    // Before the first section everything is a verbatim line, even what looks like an entry.
    CQNIniFileReader pre;
    ASSERT_TRUE(pre.LoadFromText("k=v\n", static_cast<size_t>(-1)));
    EXPECT_FALSE(pre.HasSection("k"));
    EXPECT_EQ(pre.GetSectionNames(nullptr, 0), 0u);
}

TEST(IniSyntax, IncludesAreReadInPlaceAndWrittenAsDirectives)
{
    std::string folder = TestFolder();
    WriteBytes(folder + "\\common.ini", "[Shared]\r\nw=2\r\n");
    WriteBytes(folder + "\\top.ini", "$include <common.ini>\r\n[Local]\r\nv=1\r\n");
    CQNIniFileReader reader;
    ASSERT_TRUE(reader.Load((folder + "\\top.ini").c_str()));
    EXPECT_EQ(Value(reader, "Shared", "w"), "2");
    EXPECT_EQ(Value(reader, "Local", "v"), "1");
    ASSERT_TRUE(reader.Save(nullptr, 0, nullptr, true));
    EXPECT_EQ(ReadBytes(folder + "\\top.ini"), "$include <common.ini>\r\n\r\n[Local]\r\nv=1\r\n\r\n");
    EXPECT_EQ(ReadBytes(folder + "\\common.ini"), "[Shared]\r\nw=2\r\n");
}

TEST(IniSyntax, DirectiveForms)
{
    std::string folder = TestFolder();
    WriteBytes(folder + "\\x.ini", "[X]\r\nk=1\r\n");
    struct Case
    {
        const char* line;
        bool read;
    } cases[] = {
        {"$include <x.ini>", true},         {"$include<x.ini>", true},
        {"$  include   < x.ini >", true},   {"  $include <x.ini> tail", true},
        {"$Include <x.ini>", false},        {"$include x.ini", false},
        {"$include <missing.ini>", false},  {"$include <>", false},
        {"$includex <x.ini>", false},       {"$include <\\\\server\\share\\x.ini>", false},
        {"$include <file://x.ini>", false}, {"$include <\\\\.\\C:\\x.ini>", false},
        {"$include <con>", false},          {"$include <sub\\..\\x.ini>", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        std::string path = folder + "\\top.ini";
        WriteBytes(path, std::string(c.line) + "\r\n[T]\r\nt=1\r\n");
        CQNIniFileReader reader;
        ASSERT_TRUE(reader.Load(path.c_str()));
        EXPECT_EQ(reader.HasSection("X"), c.read);
        // Either way the directive line is written back, as a directive or as the line it was.
        ASSERT_TRUE(reader.Save(nullptr, 0, nullptr, true));
        std::string written = ReadBytes(path);
        std::string line = c.line;
        line.erase(0, line.find_first_not_of(' '));
        if (c.read)
            EXPECT_EQ(written.find("$include <"), 0u) << written;
        else
            EXPECT_EQ(written.find(line + "\r\n"), 0u) << written;
    }
}

TEST(IniSyntax, IncludeRecordsAcrossNestedFiles)
{
    std::string folder = TestFolder();
    CreateDirectoryA((folder + "\\sub").c_str(), nullptr);
    // Names inside included files resolve against the top file's folder too.
    WriteBytes(folder + "\\sub\\a.ini", "$include <b.ini>\r\na=1\r\n[A2]\r\nx=1\r\n");
    WriteBytes(folder + "\\b.ini", "[B]\r\nb=1\r\n");
    WriteBytes(folder + "\\top.ini", "[Top]\r\nt=1\r\n\r\n$include <sub\\a.ini>\r\nafter=1\r\n[Last]\r\nl=1\r\n");
    CQNIniFileReader reader;
    ASSERT_TRUE(reader.Load((folder + "\\top.ini").c_str()));
    EXPECT_EQ(Value(reader, "B", "a"), "1");
    EXPECT_EQ(Value(reader, "A2", "after"), "1");
    EXPECT_EQ(Sections(reader), std::string("Top\0B\0A2\0Last\0\0", 15));
    ASSERT_TRUE(reader.Save(nullptr, 0, nullptr, true));
    EXPECT_EQ(ReadBytes(folder + "\\top.ini"),
              "[Top]\r\nt=1\r\n\r\n$include <sub\\a.ini>\r\nafter=1\r\n\r\n[Last]\r\nl=1\r\n\r\n");
}

TEST(IniSyntax, IncludeCyclesAndBlankFilesKeepTheirLines)
{
    std::string folder = TestFolder();
    WriteBytes(folder + "\\self.ini", "[S]\r\n$include <self.ini>\r\n$include <self.ini>\r\nk=1\r\n");
    WriteBytes(folder + "\\a.ini", "[A]\r\n$include <b.ini>\r\na=1\r\n");
    WriteBytes(folder + "\\b.ini", "[B]\r\n$include <a.ini>\r\nb=1\r\n");
    WriteBytes(folder + "\\blank.ini", "\r\n   \r\n\t\r\n");
    WriteBytes(folder + "\\top.ini", "$include <blank.ini>\r\n[T]\r\nt=1\r\n");

    CQNIniFileReader self;
    ASSERT_TRUE(self.Load((folder + "\\self.ini").c_str()));
    EXPECT_EQ(Keys(self, "S"), std::string("#0\0#1\0k\0\0", 9));
    ASSERT_TRUE(self.Save(nullptr, 0, nullptr, true));
    EXPECT_EQ(ReadBytes(folder + "\\self.ini"), "[S]\r\n$include <self.ini>\r\n$include <self.ini>\r\nk=1\r\n\r\n");

    CQNIniFileReader mutual;
    ASSERT_TRUE(mutual.Load((folder + "\\a.ini").c_str()));
    EXPECT_EQ(Value(mutual, "B", "b"), "1");
    EXPECT_EQ(Value(mutual, "B", "a"), "1");
    EXPECT_EQ(Keys(mutual, "B"), std::string("#0\0b\0a\0\0", 8));

    // An include that stores nothing cannot carry its directive: it stays a line, and [T] stays too.
    CQNIniFileReader top;
    ASSERT_TRUE(top.Load((folder + "\\top.ini").c_str()));
    ASSERT_TRUE(top.Save(nullptr, 0, nullptr, true));
    EXPECT_EQ(ReadBytes(folder + "\\top.ini"), "$include <blank.ini>\r\n\r\n[T]\r\nt=1\r\n\r\n");
}

TEST(IniSyntax, IncludesAreBoundedInDepthAndCount)
{
    std::string folder = TestFolder();
    // A chain of 300 distinct files: levels up to 255 are read, deeper directives are ignored.
    for (int i = 0; i < 300; ++i)
    {
        std::string body = "[L" + std::to_string(i) + "]\r\nk=1\r\n$include <f" + std::to_string(i + 1) + ".ini>\r\n";
        WriteBytes(folder + "\\f" + std::to_string(i) + ".ini", body);
    }
    CQNIniFileReader chain;
    ASSERT_TRUE(chain.Load((folder + "\\f0.ini").c_str()));
    EXPECT_TRUE(chain.HasSection("L255"));
    EXPECT_FALSE(chain.HasSection("L256"));

    // Every file includes the next one twice: 2^20 texts without a bound on their number.
    for (int i = 0; i < 20; ++i)
    {
        std::string next = "$include <d" + std::to_string(i + 1) + ".ini>\r\n";
        WriteBytes(folder + "\\d" + std::to_string(i) + ".ini",
                   "[D]\r\nk" + std::to_string(i) + "=1\r\n" + next + next);
    }
    WriteBytes(folder + "\\d20.ini", "[D]\r\nend=1\r\n");
    CQNIniFileReader doubling;
    ASSERT_TRUE(doubling.Load((folder + "\\d0.ini").c_str()));
    EXPECT_EQ(Value(doubling, "D", "end"), "1");
}

TEST(IniSyntax, EditedKeysSurviveSaveAndReload)
{
    std::string folder = TestFolder();
    std::string path = folder + "\\edit.ini";
    WriteBytes(path, "[A]\r\nx=1\r\nx=2\r\n[B]\r\ny=2\r\n[A]\r\nz=3\r\nx=9\r\n");
    {
        CQNIniFileReader reader;
        ASSERT_TRUE(reader.Load(path.c_str()));
        EXPECT_EQ(Value(reader, "A", "x"), "9");
        EXPECT_EQ(reader.WriteProfileString("A", "x", "5"), 1);
        EXPECT_EQ(reader.WriteProfileString("A", "z", "6"), 1);
        EXPECT_EQ(reader.WriteProfileString("B", "w", "7"), 1);
        ASSERT_TRUE(reader.Save(nullptr, 0, nullptr, false));
    }
    // z keeps its line in the reopened block; the key added to B goes after that block, under B.
    EXPECT_EQ(ReadBytes(path), "[A]\r\nx=5\r\n\r\n[B]\r\ny=2\r\n[A]\r\nz=6\r\n[B]\r\nw=7\r\n\r\n");
    CQNIniFileReader reloaded;
    ASSERT_TRUE(reloaded.Load(path.c_str()));
    EXPECT_EQ(Value(reloaded, "A", "x"), "5");
    EXPECT_EQ(Value(reloaded, "A", "z"), "6");
    EXPECT_EQ(Value(reloaded, "B", "w"), "7");
    EXPECT_EQ(Value(reloaded, "A", "w"), "<none>");
    // Deleting drops the duplicates, so the old value cannot come back either.
    EXPECT_EQ(reloaded.WriteProfileString("A", "x", nullptr), 1);
    ASSERT_TRUE(reloaded.Save(nullptr, 0, nullptr, false));
    CQNIniFileReader again;
    ASSERT_TRUE(again.Load(path.c_str()));
    EXPECT_EQ(Value(again, "A", "x"), "<none>");
}

TEST(IniSyntax, KeysAddedAfterIncludedContentAreWritten)
{
    std::string folder = TestFolder();
    WriteBytes(folder + "\\inc.ini", "b=2\r\n[T]\r\nt=1\r\n");
    std::string path = folder + "\\top.ini";
    WriteBytes(path, "[S]\r\na=1\r\n$include <inc.ini>\r\nc=3\r\n[U]\r\nu=1\r\n");
    {
        CQNIniFileReader reader;
        ASSERT_TRUE(reader.Load(path.c_str()));
        EXPECT_EQ(Value(reader, "S", "b"), "2");
        EXPECT_EQ(Value(reader, "T", "c"), "3");
        ASSERT_TRUE(reader.Save(nullptr, 0, nullptr, true));
        EXPECT_EQ(ReadBytes(path), "[S]\r\na=1\r\n$include <inc.ini>\r\nc=3\r\n\r\n[U]\r\nu=1\r\n\r\n");
        EXPECT_EQ(reader.WriteProfileString("S", "d", "4"), 1);
        EXPECT_EQ(reader.WriteProfileString("T", "e", "5"), 1);
        EXPECT_EQ(reader.WriteProfileString("U", "f", "6"), 1);
        ASSERT_TRUE(reader.Save(nullptr, 0, nullptr, false));
    }
    EXPECT_EQ(ReadBytes(path),
              "[S]\r\na=1\r\n$include <inc.ini>\r\n[S]\r\nd=4\r\n[T]\r\nc=3\r\ne=5\r\n\r\n[U]\r\nu=1\r\nf=6\r\n\r\n");
    CQNIniFileReader reloaded;
    ASSERT_TRUE(reloaded.Load(path.c_str()));
    EXPECT_EQ(Value(reloaded, "S", "d"), "4");
    EXPECT_EQ(Value(reloaded, "T", "e"), "5");
    EXPECT_EQ(Value(reloaded, "T", "c"), "3");
    EXPECT_EQ(Value(reloaded, "U", "f"), "6");
    EXPECT_EQ(Value(reloaded, "T", "d"), "<none>");
}

TEST(IniSyntax, IncludedContentCannotBeChangedFromTheTopFile)
{
    std::string folder = TestFolder();
    WriteBytes(folder + "\\inc.ini", "[I]\r\ni=1\r\n");
    std::string path = folder + "\\top.ini";
    WriteBytes(path, "[S]\r\nk=1\r\n$include <inc.ini>\r\n[S]\r\nk=2\r\n");
    WriteBytes(folder + "\\inc2.ini", "k=3\r\n");
    std::string path2 = folder + "\\top2.ini";
    WriteBytes(path2, "[S]\r\nk=1\r\n$include <inc2.ini>\r\n");
    CQNIniFileReader reader;
    ASSERT_TRUE(reader.Load(path.c_str()));
    // The change would come back with the include: reported as not written, nothing changes.
    EXPECT_EQ(reader.WriteProfileString("I", "i", "5"), 0);
    EXPECT_EQ(reader.WriteProfileString("I", "i", nullptr), 0);
    EXPECT_EQ(reader.WriteProfileString("I", nullptr, nullptr), 0);
    EXPECT_EQ(Value(reader, "I", "i"), "1");
    // Keys of the top file change as usual, the new one under its own section.
    EXPECT_EQ(reader.WriteProfileString("I", "new", "1"), 1);
    EXPECT_EQ(reader.WriteProfileString("S", "k", "7"), 1);
    ASSERT_TRUE(reader.Save(nullptr, 0, nullptr, false));
    EXPECT_EQ(ReadBytes(path), "[S]\r\nk=7\r\n\r\n$include <inc.ini>\r\n[S]\r\n[I]\r\nnew=1\r\n\r\n");

    CQNIniFileReader second;
    ASSERT_TRUE(second.Load(path2.c_str()));
    EXPECT_EQ(Value(second, "S", "k"), "3");
    EXPECT_EQ(second.WriteProfileString("S", "k", "9"), 0);
    EXPECT_EQ(second.WriteProfileString("S", "k", nullptr), 0);
    EXPECT_EQ(second.WriteProfileString("S", nullptr, nullptr), 0);
}

TEST(IniSyntax, DeletedSectionsDoNotComeBack)
{
    std::string path = TestFolder() + "\\del.ini";
    WriteBytes(path, "; top\r\n[A]\r\nx=1\r\n[B]\r\ny=2\r\n[A]\r\nz=3\r\n; about A\r\n[C]\r\nc=1\r\n");
    {
        CQNIniFileReader reader;
        ASSERT_TRUE(reader.Load(path.c_str()));
        EXPECT_EQ(reader.WriteProfileString("A", nullptr, nullptr), 1);
        EXPECT_EQ(reader.WriteProfileString("Missing", nullptr, nullptr), 1);
        EXPECT_FALSE(reader.HasSection("A"));
        // A new A starts from scratch: no old marks make it vanish from the file.
        EXPECT_EQ(reader.WriteProfileString("A", "z", "new"), 1);
        ASSERT_TRUE(reader.Save(nullptr, 0, nullptr, false));
    }
    EXPECT_EQ(ReadBytes(path), "; top\r\n\r\n[B]\r\ny=2\r\n\r\n[C]\r\nc=1\r\n\r\n[A]\r\nz=new\r\n\r\n");
}

// The lines of a block that reopens section A may lie in another section's map; they are how A's
// keys from that block are written. Deleting that section, or one of those lines, keeps the keys A
// still answers: they are written under A's own header.
TEST(IniSyntax, DeletingTheSectionAReopenedBlockLiesInKeepsItsKeys)
{
    std::string path = TestFolder() + "\\reopened.ini";
    const char* text = "[A]\r\nx=1\r\n[B]\r\ny=2\r\n[A]\r\nz=3\r\n; about A\r\n";
    WriteBytes(path, text);
    {
        CQNIniFileReader reader;
        ASSERT_TRUE(reader.Load(path.c_str()));
        EXPECT_EQ(reader.WriteProfileString("B", nullptr, nullptr), 1);
        EXPECT_EQ(Value(reader, "A", "z"), "3");
        ASSERT_TRUE(reader.Save(nullptr, 0, nullptr, false));
    }
    EXPECT_EQ(ReadBytes(path), "[A]\r\nx=1\r\nz=3\r\n\r\n");

    WriteBytes(path, text);
    {
        CQNIniFileReader reader;
        ASSERT_TRUE(reader.Load(path.c_str()));
        // B's map holds y and the lines of the reopened block: "[A]", "z=3" and the comment.
        std::string lineKey = LineKey(reader, "B", "z=3");
        ASSERT_FALSE(lineKey.empty());
        EXPECT_EQ(reader.WriteProfileString("B", lineKey.c_str(), nullptr), 1);
        ASSERT_TRUE(reader.Save(nullptr, 0, nullptr, false));
    }
    CQNIniFileReader reloaded;
    ASSERT_TRUE(reloaded.Load(path.c_str()));
    EXPECT_EQ(Value(reloaded, "A", "z"), "3");
    EXPECT_EQ(Value(reloaded, "A", "x"), "1");
    EXPECT_EQ(Value(reloaded, "B", "y"), "2");
}

// A block may reopen a section among the section's own lines: a key it added is written through its
// line, so deleting that line gives the key a place of its own, as for a block elsewhere.
TEST(IniSyntax, DeletingTheLineOfABlockReopeningItsOwnSectionKeepsTheKey)
{
    std::string path = TestFolder() + "\\reopened-own.ini";
    WriteBytes(path, "[c]\r\nk=1\r\n[C]\r\nz=12\r\n[D]\r\nd=0\r\n");
    {
        CQNIniFileReader reader;
        ASSERT_TRUE(reader.Load(path.c_str()));
        std::string lineKey = LineKey(reader, "c", "z=12");
        ASSERT_FALSE(lineKey.empty());
        EXPECT_EQ(reader.WriteProfileString("c", lineKey.c_str(), nullptr), 1);
        EXPECT_EQ(Value(reader, "c", "z"), "12");
        ASSERT_TRUE(reader.Save(nullptr, 0, nullptr, false));
    }
    CQNIniFileContentCache::Instance().Forget(path.c_str());
    CQNIniFileReader reloaded;
    ASSERT_TRUE(reloaded.Load(path.c_str()));
    EXPECT_EQ(Value(reloaded, "c", "z"), "12");
    EXPECT_EQ(Value(reloaded, "c", "k"), "1");
    EXPECT_EQ(Value(reloaded, "D", "d"), "0");
}

// Deleting a section whose map holds many reopened blocks of another section places each key of those
// blocks once, however many of its lines go; a key of a section whose name and key read like another
// section's ("x" + "Y[]Z" and "x[]Y" + "Z") is placed on its own, and the other keeps its line.
TEST(IniSyntax, DeletingASectionOfManyReopenedBlocksPlacesEachKeyOnce)
{
    std::string repeated = "[A]\r\nx=1\r\n[B]\r\ny=2\r\n";
    for (int i = 0; i < 40; ++i)
        repeated += "[A]\r\nz=3\r\nx=4\r\n; about A\r\n[B]\r\ny=5\r\n";
    struct Case
    {
        const char* name;
        std::string text;
        const char* deleted;
        const char* saved;
    };
    const Case cases[] = {
        {"one block reopened 40 times", repeated, "B", "[A]\r\nx=4\r\nz=3\r\n\r\n"},
        {"a section and key that read like another section's",
         "[x[]Y]\r\n[X]\r\n[x]\r\nY[]Z=3\r\n[D]\r\n[x]\r\nY[]Z=3\r\n[x[]y]\r\nZ=4\r\n[x]\r\nY[]Z=3\r\n", "D",
         "[x[]Y]\r\nZ=4\r\n\r\n[X]\r\n[x]\r\nY[]Z=3\r\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string path = TestFolder() + "\\blocks.ini";
        WriteBytes(path, c.text);
        {
            CQNIniFileReader reader;
            ASSERT_TRUE(reader.Load(path.c_str()));
            EXPECT_EQ(reader.WriteProfileString(c.deleted, nullptr, nullptr), 1);
            ASSERT_TRUE(reader.Save(nullptr, 0, nullptr, false));
        }
        EXPECT_EQ(ReadBytes(path), c.saved);
    }
}

// A key whose only line went with the deleted section is written where its order among the section's
// keys stays: before the first line of the next key, when that key is written by a later block.
TEST(IniSyntax, KeysPlacedByADeletionKeepTheirOrder)
{
    struct Case
    {
        const char* name;
        const char* text;
        const char* saved;
    };
    const Case cases[] = {
        {"a key between two written by later blocks",
         "[A]\r\nx=1\r\n[B]\r\ny=2\r\n[A]\r\nz=3\r\nq=5\r\n[C]\r\nw=0\r\n[A]\r\nz=3\r\nr=4\r\n",
         "[A]\r\nx=1\r\n\r\n[C]\r\nw=0\r\n[A]\r\nz=3\r\nq=5\r\nr=4\r\n\r\n"},
        {"two keys, the next key's block in another section",
         "[A]\r\nx=1\r\n[B]\r\n[A]\r\nz=3\r\np=6\r\nq=5\r\n[C]\r\n[A]\r\nz=3\r\n[D]\r\nd=0\r\n[A]\r\nr=4\r\n",
         "[A]\r\nx=1\r\n\r\n[C]\r\n[A]\r\nz=3\r\n\r\n[D]\r\nd=0\r\n[A]\r\np=6\r\nq=5\r\nr=4\r\n\r\n"},
        {"no later key: at the end", "[A]\r\nx=1\r\n[B]\r\n[A]\r\nz=3\r\nq=5\r\n[C]\r\nw=0\r\n[A]\r\nz=3\r\n",
         "[A]\r\nx=1\r\n\r\n[C]\r\nw=0\r\n[A]\r\nz=3\r\n\r\nq=5\r\n\r\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string path = TestFolder() + "\\placed-order.ini";
        WriteBytes(path, c.text);
        std::string before;
        {
            CQNIniFileReader reader;
            ASSERT_TRUE(reader.Load(path.c_str()));
            EXPECT_EQ(reader.WriteProfileString("B", nullptr, nullptr), 1);
            before = SectionBlock(reader, "A");
            ASSERT_TRUE(reader.Save(nullptr, 0, nullptr, false));
        }
        EXPECT_EQ(ReadBytes(path), c.saved);
        CQNIniFileContentCache::Instance().Forget(path.c_str());
        CQNIniFileReader reloaded;
        ASSERT_TRUE(reloaded.Load(path.c_str()));
        EXPECT_EQ(SectionBlock(reloaded, "A"), before);
    }
}

// A reopened block may also replace the value of a key that an included file sets: deleting the
// section the block lies in keeps the replaced value. Where an included file sets the key again
// after the top file's own line, the value could not be kept: the deletion is refused.
TEST(IniSyntax, DeletingABlockThatReplacedAnIncludedValue)
{
    std::string folder = TestFolder();
    WriteBytes(folder + "\\shared.ini", "[Shared]\r\nw=2\r\n");
    WriteBytes(folder + "\\one.ini", "x=1\r\n");
    std::string path = folder + "\\top.ini";
    WriteBytes(path, "$include <shared.ini>\r\n[s]\r\nk=1\r\n[Shared]\r\nw=3\r\n");
    {
        CQNIniFileReader reader;
        ASSERT_TRUE(reader.Load(path.c_str()));
        EXPECT_EQ(reader.WriteProfileString("s", nullptr, nullptr), 1);
        ASSERT_TRUE(reader.Save(nullptr, 0, nullptr, false));
    }
    {
        CQNIniFileReader reloaded;
        ASSERT_TRUE(reloaded.Load(path.c_str()));
        EXPECT_EQ(Value(reloaded, "Shared", "w"), "3");
        EXPECT_FALSE(reloaded.HasSection("s"));
    }

    WriteBytes(path, "[A]\r\nx=9\r\n$include <one.ini>\r\n[B]\r\ny=2\r\n[A]\r\nx=4\r\n");
    CQNIniFileReader reader;
    ASSERT_TRUE(reader.Load(path.c_str()));
    EXPECT_EQ(Value(reader, "A", "x"), "4");
    EXPECT_EQ(reader.WriteProfileString("B", nullptr, nullptr), 0);
    EXPECT_TRUE(reader.HasSection("B"));
    EXPECT_EQ(Value(reader, "A", "x"), "4");
}

// Saves that once moved a value into another section, merged two directives or brought an older
// repeated value back: every case changes a set of files, saves the first and reads it again.
TEST(IniSyntax, SavesKeepEveryValueAroundIncludesAndRepeatedBlocks)
{
    struct Expected
    {
        const char* section;
        const char* key;
        const char* value;
    };
    struct Case
    {
        const char* name;
        std::vector<File> files; // the first one is loaded and saved
        std::function<bool(CQNIniFileReader&)> change;
        bool force;
        std::vector<Expected> after;
    };
    auto add = [](CQNIniFileReader& reader) { return reader.WriteProfileString("A", "new", "5") == 1; };
    auto none = [](CQNIniFileReader&) { return true; };
    const Case cases[] = {
        {"a key added to a section of an included file, before lines of another section",
         {{"top.ini", "$include <inc.ini>\r\nx=2\r\n"}, {"inc.ini", "[A]\r\na=1\r\n[B]\r\nx=1\r\n"}},
         add,
         false,
         {{"B", "x", "2"}, {"A", "new", "5"}, {"A", "x", "<none>"}, {"A", "a", "1"}}},
        {"a key added to a section of an included file, before another include",
         {{"top.ini", "$include <a.ini>\r\n$include <b.ini>\r\n"},
          {"a.ini", "[A]\r\na=1\r\n[S]\r\ns=1\r\n"},
          {"b.ini", "k=1\r\n"}},
         add,
         false,
         {{"S", "k", "1"}, {"A", "k", "<none>"}, {"A", "new", "5"}}},
        {"one file included twice in a row",
         {{"top.ini", "$include <a.ini>\r\n$include <a.ini>\r\n"}, {"a.ini", "k=1\r\n[S]\r\n"}},
         none,
         true,
         {{"S", "k", "1"}}},
        {"one file included twice, the line between them deleted",
         {{"top.ini", "$include <a.ini>\r\nm=1\r\n$include <a.ini>\r\n"}, {"a.ini", "k=1\r\n[S]\r\n"}},
         [](CQNIniFileReader& reader) { return reader.WriteProfileString("S", "m", nullptr) == 1; },
         false,
         {{"S", "k", "1"}, {"S", "m", "<none>"}}},
        {"a section deleted between a repeated key and a reopened block",
         {{"top.ini", "[A]\r\nx=1\r\nx=2\r\n[B]\r\nb=1\r\n[A]\r\nx=3\r\n"}},
         [](CQNIniFileReader& reader) { return reader.WriteProfileString("B", nullptr, nullptr) == 1; },
         false,
         {{"A", "x", "3"}, {"B", "b", "<none>"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = WriteFiles(c.files);
        {
            CQNIniFileReader reader;
            ASSERT_TRUE(reader.Load(path.c_str()));
            ASSERT_TRUE(c.change(reader));
            ASSERT_TRUE(reader.Save(nullptr, 0, nullptr, c.force));
        }
        CQNIniFileContentCache::Instance().Forget(path.c_str());
        CQNIniFileReader reloaded;
        ASSERT_TRUE(reloaded.Load(path.c_str()));
        for (const Expected& v : c.after)
            EXPECT_EQ(Value(reloaded, v.section, v.key), v.value) << v.section << "." << v.key << "\n" << ReadBytes(path);
    }
}

namespace
{
// The entries of a section in order as "key=value" lines, the verbatim lines left out.
std::string Entries(CQNIniFileReader& reader, const char* section)
{
    std::string block = SectionBlock(reader, section), out;
    for (size_t at = 0; at < block.size() && block[at]; at = block.find('\0', at) + 1)
    {
        std::string entry = block.c_str() + at;
        if (entry[0] != '#')
            out += entry + "\n";
    }
    return out;
}
} // namespace

// After a line of a file or a section goes, the reader answers what a new reader of its save
// answers: a key whose last line went takes its value from the line now last, and a key whose first
// line went stands among the section's keys where its first remaining line puts it; a deleted
// section leaves the other sections' keys in their order. The save writes the file without the
// deleted lines.
TEST(IniSyntax, AfterALineOrSectionGoesTheReaderAnswersWhatItsSaveReadsBackAs)
{
    struct Case
    {
        const char* name;
        std::vector<File> files; // the first one is loaded and saved
        const char* section;     // the section to delete, or whose map holds the line
        const char* line;        // the text of the line to delete; null deletes the section
        const char* checked;     // the section whose entries are compared
        const char* entries;
        const char* saved;
    };
    const Case cases[] = {
        {"the last of three lines of a key",
         {{"top.ini", "[S]\r\nk=1\r\nk=2\r\nk=3\r\n"}},
         "S",
         "k=3",
         "S",
         "k=2\n",
         "[S]\r\nk=2\r\nk=2\r\n\r\n"},
        {"the only line that set a key again",
         {{"top.ini", "[S]\r\nk=1\r\nk=2\r\nx=0\r\n"}},
         "S",
         "k=2",
         "S",
         "k=1\nx=0\n",
         "[S]\r\nk=1\r\nx=0\r\n\r\n"},
        {"the line of a reopened block that set a key again",
         {{"top.ini", "[A]\r\nz=1\r\n[B]\r\ny=2\r\n[A]\r\nz=3\r\n"}},
         "B",
         "z=3",
         "A",
         "z=1\n",
         "[A]\r\nz=1\r\n\r\n[B]\r\ny=2\r\n[A]\r\n\r\n"},
        {"the first line of a key that reopened blocks added",
         {{"top.ini", "[A]\r\nm=1\r\n[B]\r\n[A]\r\nk=1\r\n[C]\r\n[A]\r\nn=1\r\n[D]\r\n[A]\r\nk=2\r\n"}},
         "B",
         "k=1",
         "A",
         "m=1\nn=1\nk=2\n",
         "[A]\r\nm=1\r\n\r\n[B]\r\n[A]\r\n\r\n[C]\r\n[A]\r\nn=1\r\n\r\n[D]\r\n[A]\r\nk=2\r\n\r\n"},
        {"the first line of a key, spelt otherwise than the next one",
         {{"top.ini", "[A]\r\nm=1\r\n[B]\r\n[A]\r\nK=1\r\n[C]\r\n[A]\r\nk=2\r\n"}},
         "B",
         "K=1",
         "A",
         "m=1\nk=2\n",
         "[A]\r\nm=1\r\n\r\n[B]\r\n[A]\r\n\r\n[C]\r\n[A]\r\nk=2\r\n\r\n"},
        {"the last line of a key an included file sets first",
         {{"top.ini", "$include <inc.ini>\r\n[S]\r\nk=2\r\n"}, {"inc.ini", "[S]\r\nk=1\r\n"}},
         "S",
         "k=2",
         "S",
         "k=1\n",
         "$include <inc.ini>\r\n[S]\r\n\r\n"},
        {"a section between blocks that reopen another section",
         {{"top.ini",
           "[A]\r\nm=1\r\n[B]\r\nb=1\r\n[A]\r\nk=1\r\n[C]\r\nc=1\r\n[A]\r\nn=1\r\n[D]\r\nd=1\r\n[A]\r\nk=2\r\n"}},
         "B",
         nullptr,
         "A",
         "m=1\nk=2\nn=1\n",
         "[A]\r\nm=1\r\nk=2\r\n\r\n[C]\r\nc=1\r\n[A]\r\nn=1\r\n\r\n[D]\r\nd=1\r\n[A]\r\n\r\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = WriteFiles(c.files);
        std::string held;
        {
            CQNIniFileReader reader;
            ASSERT_TRUE(reader.Load(path.c_str()));
            std::string key = c.line ? LineKey(reader, c.section, c.line) : std::string();
            ASSERT_TRUE(!c.line || !key.empty());
            EXPECT_EQ(reader.WriteProfileString(c.section, c.line ? key.c_str() : nullptr, nullptr), 1);
            held = Entries(reader, c.checked);
            EXPECT_EQ(held, c.entries);
            ASSERT_TRUE(reader.Save(nullptr, 0, nullptr, false));
        }
        EXPECT_EQ(ReadBytes(path), c.saved);
        CQNIniFileContentCache::Instance().Forget(path.c_str());
        CQNIniFileReader reloaded;
        ASSERT_TRUE(reloaded.Load(path.c_str()));
        EXPECT_EQ(Entries(reloaded, c.checked), held);
    }
}

TEST(IniSyntax, ChangesOfALoadedTextAreWritable)
{
    CQNIniFileReader reader;
    ASSERT_TRUE(reader.LoadFromText("[S]\r\nk=1\r\n", static_cast<size_t>(-1)));
    EXPECT_EQ(reader.WriteProfileString("S", "k", "2"), 1);
    EXPECT_EQ(Value(reader, "S", "k"), "2");
    // No path: the text cannot be saved.
    EXPECT_FALSE(reader.Save(nullptr, 0, nullptr, true));
    EXPECT_EQ(reader.GetFileName(), nullptr);
}
