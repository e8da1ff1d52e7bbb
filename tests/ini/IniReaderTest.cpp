// The INI reader object: getters and their buffers, changes, the key walk, file encodings, saves and
// their failures, the content cache, hostile files and the reader's lifetime under a cache.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <thread>

#include "IniTestFiles.h"
#include "QNIniFileContentCache.h"
#include "QNIniFileReader.h"
#include "QnString.h"

using namespace initest;

namespace
{
// Passed as the length together with a NUL-terminated text, so the reader has to find the end
// itself. Texts with a known size, such as the long ones further down, pass that size instead.
const size_t kAll = static_cast<size_t>(-1);

// Builds the bytes of a UTF-16 file by splitting each 16-bit wchar_t into two bytes, independent
// of the machine's byte order. The character 0x00E4 becomes E4 00 with the low byte first and 00
// E4 with bigEndian. Without mark the text starts at byte 0, which lets a test make files whose
// encoding is not announced.
std::string Wide(const std::wstring& text, bool bigEndian, bool mark)
{
    std::string bytes;
    if (mark)
        bytes = bigEndian ? std::string("\xFE\xFF", 2) : std::string("\xFF\xFE", 2);
    for (wchar_t c : text)
    {
        char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>((c >> 8) & 0xFF);
        bytes.push_back(bigEndian ? hi : lo);
        bytes.push_back(bigEndian ? lo : hi);
    }
    return bytes;
}

// Reads a value through the fixed-buffer getter. The default is a text that the test files do not
// use as a value, so a missing key can be told from a key with an empty value. The buffer holds
// 255 characters and the NUL; longer values need GetLongString.
std::string Get(CQNIniFileReader& reader, const char* section, const char* key, const char* def = "<none>")
{
    char buffer[256];
    reader.GetProfileString(section, key, def, buffer, sizeof(buffer));
    return buffer;
}

// A guard pattern around a caller's buffer shows any byte written outside it.
struct GuardedBuffer
{
    // The caller's part starts at offset 8, so 8 guard bytes lie before it and 56 - size after it.
    // size must therefore stay below 56 to leave a guard at the end; the largest used here is 20,
    // which leaves 36.
    char bytes[64];
    unsigned int size;
    explicit GuardedBuffer(unsigned int n) : size(n) { std::memset(bytes, 0x5A, sizeof(bytes)); }
    char* data() { return bytes + 8; }
    // Checks the guard bytes on both sides of the caller's part. With size 20 these are bytes 0 to
    // 7 and 28 to 63. A stray write of 0x5A itself would go unnoticed, as it equals the pattern.
    bool Intact() const
    {
        for (unsigned int i = 0; i < sizeof(bytes); ++i)
        {
            if ((i < 8 || i >= 8 + size) && bytes[i] != 0x5A)
                return false;
        }
        return true;
    }
};
} // namespace

// Pins down the answers callers know from the Windows profile functions: one pair of quotes around
// a value is dropped, names match in either case, and counts leave out the closing NUL of a single
// value.
TEST(IniReader, GettersFollowTheProfileConventions)
{
    CQNIniFileReader reader;
    ASSERT_TRUE(reader.LoadFromText("[A]\nq=\"abc\"\none=\"\nn=\"5\"\nm=12x\nhello=hello\nempty=\n[B]\nk=1\n", kAll));
    EXPECT_EQ(Get(reader, "A", "q"), "abc");
    // A lone quote is not a pair, so it stays in the value.
    EXPECT_EQ(Get(reader, "A", "one"), "\"");
    // The number is read from the raw value, where the quote stops the digits at once, so the
    // answer is 0. The default 7 is for a key that is missing, not for one that holds no number;
    // 12x gives 12.
    EXPECT_EQ(reader.GetProfileInt("A", "n", 7), 0);
    EXPECT_EQ(reader.GetProfileInt("a", "M", 7), 12);
    EXPECT_EQ(reader.GetProfileInt("A", "missing", 7), 7);
    EXPECT_EQ(reader.GetProfileInt("A", nullptr, 7), 7);
    // A key with nothing after the equals sign exists, so its empty value wins over the default.
    EXPECT_EQ(Get(reader, "A", "empty", "d"), "");
    EXPECT_EQ(Get(reader, "Z", "k", "dflt"), "dflt");

    char small[3];
    // Three bytes hold two characters and the NUL, and the count tells what was copied, not the
    // full length of 5.
    EXPECT_EQ(reader.GetProfileString("A", "hello", "", small, sizeof(small)), 2u);
    EXPECT_STREQ(small, "he");

    QnOSAL::QnString out;
    EXPECT_TRUE(reader.GetLongString("A", "q", "d", &out));
    EXPECT_STREQ(out, "abc");
    EXPECT_TRUE(reader.GetLongString("A", "none", "d", &out));
    EXPECT_STREQ(out, "d");
    EXPECT_TRUE(reader.GetLongString(nullptr, nullptr, "d", &out));
    // The string holds the whole list of section names, but a comparison as a C string ends at the
    // first NUL and so sees the first name.
    EXPECT_STREQ(out, "A");
    EXPECT_EQ(reader.GetString("A", "hello", "", &out), 5u);
    EXPECT_STREQ(out, "hello");

    char list[64];
    // Without a section and a key the answer is the list of names. A and B take 2 bytes each with
    // their NULs, and one more NUL ends the list: 2 + 2 + 1 = 5. This count includes that last
    // NUL.
    EXPECT_EQ(reader.GetProfileString(nullptr, nullptr, "", list, sizeof(list)), 5u);
    EXPECT_EQ(Block(list, 5), std::string("A\0B\0\0", 5));
    // Filling the buffer first proves that the NULs expected below were written by the call. With
    // 4 bytes, two are kept for closing NULs, so 2 bytes of names are copied and the count is 2.
    std::memset(list, 'x', sizeof(list));
    EXPECT_EQ(reader.GetProfileString(nullptr, nullptr, "", list, 4), 2u);
    EXPECT_EQ(Block(list, 4), std::string("A\0\0\0", 4));
    // No buffer and size 0 ask for the size needed, so a caller can allocate and call again.
    EXPECT_EQ(reader.GetSectionNames(nullptr, 0), 5u);
    EXPECT_TRUE(reader.HasSection("b"));
    EXPECT_FALSE(reader.HasSection(nullptr));

    CQNIniFileReader noSections;
    ASSERT_TRUE(noSections.LoadFromText("; just a comment\n", kAll));
    EXPECT_EQ(noSections.GetProfileString(nullptr, nullptr, "def", list, sizeof(list)), 3u);
    EXPECT_STREQ(list, "def");

    CQNIniFileReader notLoaded;
    // A reader that has loaded nothing still answers defaults, but refuses to save even when
    // forced.
    EXPECT_EQ(notLoaded.GetProfileString("A", "q", "def", list, sizeof(list)), 3u);
    EXPECT_EQ(notLoaded.GetProfileInt("A", "q", 3), 3);
    EXPECT_FALSE(notLoaded.IsLoaded());
    EXPECT_FALSE(notLoaded.Save(nullptr, 0, nullptr, true));
}

// A section comes back as key=value texts, each ended by a NUL, with one more NUL at the end.
// Comment lines take part under a numbered key that starts with #.
TEST(IniReader, ProfileSectionBlocks)
{
    CQNIniFileReader reader;
    ASSERT_TRUE(reader.LoadFromText("[S]\na=\nb=2\n; c\n", kAll));
    char block[64];
    // The size needed is 3 for a=, 4 for b=2, 7 for #0=; c, each with its NUL, and 1 for the
    // closing NUL: 15.
    EXPECT_EQ(reader.GetProfileSection("S", nullptr, 0), 15u);
    unsigned int n = reader.GetProfileSection("S", block, sizeof(block));
    EXPECT_EQ(Block(block, n), std::string("a=\0b=2\0#0=; c\0\0", 15));
    // A block that does not fit is cut in the middle of an entry: 6 bytes less two closing NULs
    // leave 4, which is a=, its NUL and the b of b=2. The count size - 2 is how a caller notices
    // the cut.
    EXPECT_EQ(reader.GetProfileSection("S", block, 6), 4u);
    EXPECT_EQ(Block(block, 6), std::string("a=\0b\0\0", 6));
    EXPECT_EQ(reader.GetProfileSection("missing", block, sizeof(block)), 0u);
    EXPECT_EQ(reader.GetProfileSection(nullptr, block, sizeof(block)), 0u);
}

// Runs the getters with sizes from 0 to 20. The longest answer is the name list with 12 bytes
// (Alpha and NUL, Beta and NUL, closing NUL), so sizes below, at and above the exact fit are
// covered.
TEST(IniReader, GettersStayInsideTheCallersBuffer)
{
    CQNIniFileReader reader;
    ASSERT_TRUE(reader.LoadFromText("[Alpha]\nkey=value\n[Beta]\nx=1\n", kAll));
    for (unsigned int size = 0; size <= 20; ++size)
    {
        SCOPED_TRACE(size);
        GuardedBuffer a(size), b(size), c(size), d(size), e(size);
        reader.GetProfileString("Alpha", "key", "default", a.data(), size);
        reader.GetProfileString(nullptr, nullptr, "", b.data(), size);
        reader.GetSectionNames(c.data(), size);
        reader.GetProfileSection("Alpha", d.data(), size);
        reader.GetProfileString("Alpha", nullptr, "", e.data(), size);
        EXPECT_TRUE(a.Intact());
        EXPECT_TRUE(b.Intact());
        EXPECT_TRUE(c.Intact());
        EXPECT_TRUE(d.Intact());
        EXPECT_TRUE(e.Intact());
        GuardedBuffer k(size), v(size);
        // One size applies to both buffers. The key is cut to size - 1 characters: size 2 gives k,
        // and from size 4 on the whole key fits.
        if (reader.GetFirstKeyValue("Alpha", k.data(), v.data(), size))
        {
            EXPECT_EQ(std::strlen(k.data()), std::min<size_t>(3, size - 1));
        }
        EXPECT_TRUE(k.Intact());
        EXPECT_TRUE(v.Intact());
    }
    // One byte has room for a NUL and no name, so the list is empty and the count is 0.
    GuardedBuffer one(1);
    EXPECT_EQ(reader.GetSectionNames(one.data(), 1), 0u);
    EXPECT_EQ(one.data()[0], '\0');
    EXPECT_TRUE(one.Intact());
}

// Covers what a write accepts and refuses. A null value deletes the key, while an empty text
// stores an empty value; a refused write answers 0.
TEST(IniReader, WriteProfileStringChangesAndRefusals)
{
    CQNIniFileReader reader;
    ASSERT_TRUE(reader.LoadFromText("[S]\nk=1\n", kAll));
    // Deleting what is not there counts as success, and it must not create the section on the way.
    EXPECT_EQ(reader.WriteProfileString("S", "missing", nullptr), 1);
    EXPECT_EQ(reader.WriteProfileString("New", "k", nullptr), 1);
    EXPECT_FALSE(reader.HasSection("New"));
    EXPECT_EQ(reader.WriteProfileString(nullptr, "k", "v"), 0);

    // Keys and values that would not read back as written. The key a=b with the value v would be
    // saved as a=b=v and come back as key a with b=v; a line break would start a new line; a key
    // starting with # would clash with the numbered keys of comment lines.
    struct Bad
    {
        const char* key;
        const char* value;
    } bad[] = {{"a\nb", "v"}, {"a", "v\r"}, {"a=b", "v"}, {"#k", "v"}, {";k", "v"},         {"[k", "v"},
               {"$k", "v"},   {" k", "v"},  {"k\t", "v"}, {"", "v"},   {"a", "line\nbreak"}};
    for (const Bad& b : bad)
    {
        SCOPED_TRACE(b.key);
        EXPECT_EQ(reader.WriteProfileString("S", b.key, b.value), 0);
    }
    // A section name with a line break could open a second section in the saved file.
    EXPECT_EQ(reader.WriteProfileString("S\r\n[X", "k", "v"), 0);
    EXPECT_EQ(reader.WriteProfileString("S", "k", "2"), 1);
    EXPECT_EQ(reader.WriteProfileString("S", "added", "v=with=equals \"q\""), 1);
    EXPECT_EQ(reader.WriteProfileString("T", "n", ""), 1);
    EXPECT_EQ(Get(reader, "S", "k"), "2");
    EXPECT_EQ(Get(reader, "S", "added"), "v=with=equals \"q\"");
    EXPECT_TRUE(reader.HasSection("T"));

    // A section given as a block: in the block's order, existing keys replaced, others kept.
    EXPECT_EQ(reader.WriteProfileSection("S", "zz=1\0k=3\0aa=2\0"), 1);
    char block[128];
    unsigned int n = reader.GetProfileSection("S", block, sizeof(block));
    // The existing k keeps its place and takes 3, added stays although the block does not name it,
    // and the new keys follow in the block's order. The bytes are 4 + 24 + 5 + 5 + 1 = 39.
    EXPECT_EQ(Block(block, n), std::string("k=3\0added=v=with=equals \"q\"\0zz=1\0aa=2\0\0", 39));
    // These blocks are refused: an entry without an equals sign, an entry without a key, and an
    // empty block.
    EXPECT_EQ(reader.WriteProfileSection("S", "noequals\0"), 0);
    EXPECT_EQ(reader.WriteProfileSection("S", "=1\0"), 0);
    EXPECT_EQ(reader.WriteProfileSection("S", "\0"), 0);
    // The block is checked before it is applied: the bad second entry also keeps the good first
    // one out.
    EXPECT_EQ(reader.WriteProfileSection("S", "ok=1\0#bad=2\0"), 0);
    EXPECT_EQ(Get(reader, "S", "ok"), "<none>");
}

// The walk follows the order of the lines in the file, not of the names, and passes over comment
// lines. Its position lives in the reader, so first and next calls must not be mixed with changes.
TEST(IniReader, KeyWalkInFileOrder)
{
    CQNIniFileReader reader;
    ASSERT_TRUE(reader.LoadFromText("[S]\n; c\nzeta=1\nalpha=2\n# d\nmid=3\n[E]\n; only\n", kAll));
    char key[16], value[16];
    std::string seen;
    for (bool more = reader.GetFirstKeyValue("S", key, value, sizeof(key)); more;
         more = reader.GetNextKeyValue("S", key, value, sizeof(key)))
        seen += std::string(key) + "=" + value + ";";
    EXPECT_EQ(seen, "zeta=1;alpha=2;mid=3;");
    // A section that holds nothing but a comment has no first key, and the failed start leaves no
    // walk for the next call to continue.
    EXPECT_FALSE(reader.GetFirstKeyValue("E", key, value, sizeof(key)));
    EXPECT_FALSE(reader.GetNextKeyValue("S", key, value, sizeof(key)));
    // A change ends a walk in progress.
    ASSERT_TRUE(reader.GetFirstKeyValue("S", key, value, sizeof(key)));
    // A null key deletes the whole section the walk was in. The next call names the newly made
    // section X and must still answer false, not continue from the old position.
    reader.WriteProfileString("S", nullptr, nullptr);
    reader.WriteProfileString("X", "k", "v");
    EXPECT_FALSE(reader.GetNextKeyValue("X", key, value, sizeof(key)));
}

// Checks how the encoding is chosen from the first bytes and that values come back as ANSI in
// every case. The byte E4 for the character 0x00E4 assumes an ANSI code page such as 1252.
TEST(IniReader, EncodingsOfFiles)
{
    std::string folder = TestFolder();
    std::wstring text = L"[S]\r\nk=\x00E4v\r\n";
    struct Case
    {
        const char* name;
        std::string bytes;
        // The expected answer of GetEncoding: 1 for ANSI, 2 for UTF-16 with the low byte first, 3
        // for UTF-16 with the high byte first. A file without text gives 0.
        int encoding;
        const char* value;
    } cases[] = {
        {"ansi.ini", "[S]\r\nk=\xE4v\r\n", 1, "\xE4v"},
        {"le.ini", Wide(text, false, true), 2, "\xE4v"},
        {"be.ini", Wide(text, true, true), 3, "\xE4v"},
        // Without a mark UTF-16 reads as ANSI up to its first NUL: the line "[".
        {"le-nomark.ini", Wide(text, false, false), 1, "<none>"},
        {"utf8mark.ini", "\xEF\xBB\xBF[S]\r\nk=v\r\n[T]\r\nk=w\r\n", 1, "<none>"},
        // An odd last byte is not half a character.
        {"odd.ini", Wide(text, false, true) + "\x41", 2, "\xE4v"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string path = folder + "\\" + c.name;
        WriteBytes(path, c.bytes);
        CQNIniFileReader reader;
        ASSERT_TRUE(reader.Load(path.c_str()));
        EXPECT_EQ(reader.GetEncoding(), c.encoding);
        EXPECT_EQ(Get(reader, "S", "k"), c.value);
    }
    // The UTF-8 mark is kept as part of the first line, which then is no section header. The first
    // k therefore belongs to no section, and T is the one section found.
    CQNIniFileReader mark;
    ASSERT_TRUE(mark.Load((folder + "\\utf8mark.ini").c_str()));
    EXPECT_EQ(Get(mark, "T", "k"), "w");
    char names[32];
    EXPECT_EQ(Block(names, mark.GetSectionNames(names, sizeof(names))), std::string("T\0\0", 3));

    // Empty, a mark only, a mark and a NUL character: loaded, with nothing in them.
    for (const std::string& bytes :
         {std::string(), std::string("\xFF\xFE", 2), std::string("\xFF\xFE\0\0[\0S\0]\0", 10)})
    {
        std::string path = folder + "\\empty.ini";
        WriteBytes(path, bytes);
        CQNIniFileReader reader;
        EXPECT_TRUE(reader.Load(path.c_str()));
        // Even with a UTF-16 mark the encoding is 0 when no text follows. In the third case the
        // text ends at the NUL character, so the [S] after it is not read.
        EXPECT_EQ(reader.GetEncoding(), 0);
        EXPECT_EQ(reader.GetSectionNames(nullptr, 0), 0u);
    }
    // An ANSI file that starts with a NUL byte fails to load, unlike the UTF-16 file above that
    // starts with a NUL character.
    WriteBytes(folder + "\\nul.ini", std::string("\0[S]\r\nk=v\r\n", 11));
    CQNIniFileReader nul;
    EXPECT_FALSE(nul.Load((folder + "\\nul.ini").c_str()));
    EXPECT_FALSE(nul.IsLoaded());
}

// A file that was read as UTF-16 is not overwritten unless the caller asks for ANSI explicitly
// with encoding 1. The null path stands for the file the reader was loaded from.
TEST(IniReader, SavesKeepTheEncodingRules)
{
    std::string folder = TestFolder();
    std::string path = folder + "\\wide.ini";
    WriteBytes(path, Wide(L"[S]\r\nk=1\r\n", false, true));
    {
        CQNIniFileReader first;
        ASSERT_TRUE(first.Load(path.c_str()));
        EXPECT_EQ(first.GetEncoding(), 2);
        EXPECT_EQ(first.WriteProfileString("S", "k", "2"), 1);
        // The encodings 0, 2 and 3 are refused although there is a change to save, and the bytes
        // on disk must stay as they were.
        EXPECT_FALSE(first.Save(nullptr, 0, nullptr, false));
        EXPECT_FALSE(first.Save(nullptr, 2, nullptr, false));
        EXPECT_FALSE(first.Save(nullptr, 3, nullptr, false));
        EXPECT_EQ(ReadBytes(path), Wide(L"[S]\r\nk=1\r\n", false, true));
        // The same file read by a second reader from the cache keeps its encoding and its protection.
        CQNIniFileReader second;
        ASSERT_TRUE(second.Load(path.c_str()));
        EXPECT_EQ(second.GetEncoding(), 2);
        // Forcing the save does not lift the refusal.
        EXPECT_FALSE(second.Save(nullptr, 0, nullptr, true));
        EXPECT_TRUE(first.Save(nullptr, 1, nullptr, false));
        // A save writes a blank line after the section, hence the second line break at the end.
        EXPECT_EQ(ReadBytes(path), "[S]\r\nk=2\r\n\r\n");
    }
    // A reader of an ANSI or new file writes UTF-16 on request, with its mark.
    std::string fresh = folder + "\\fresh.ini";
    {
        CQNIniFileReader reader;
        // A file that does not exist loads as an empty one, so that a new settings file can be
        // filled and saved.
        ASSERT_TRUE(reader.Load(fresh.c_str()));
        EXPECT_TRUE(reader.IsLoaded());
        EXPECT_EQ(reader.WriteProfileString("S", "k", "\xE4"), 1);
        ASSERT_TRUE(reader.Save(nullptr, 3, nullptr, false));
        EXPECT_EQ(ReadBytes(fresh), Wide(L"[S]\r\nk=\x00E4\r\n\r\n", true, true));
        // The third argument goes between the name and the extension, so fresh.ini is saved as
        // fresh_le.ini and the first file is left alone.
        ASSERT_TRUE(reader.Save(nullptr, 2, "_le", true));
        EXPECT_EQ(ReadBytes(folder + "\\fresh_le.ini"), Wide(L"[S]\r\nk=\x00E4\r\n\r\n", false, true));
    }
    CQNIniFileReader fromText;
    ASSERT_TRUE(fromText.LoadFromUnicodeText(L"[S]\r\nk=\x00E4\r\n", kAll));
    EXPECT_EQ(fromText.GetEncoding(), 2);
    EXPECT_EQ(Get(fromText, "S", "k"), "\xE4");
}

// An ANSI file whose text begins with the characters of a UTF-16 byte-order mark (a first line
// starting with the two characters 0xFF 0xFE or 0xFE 0xFF, read from a UTF-16 file) reads back as
// ANSI, with every section.
TEST(IniReader, AnAnsiSaveNeverStartsWithAByteOrderMark)
{
    std::string folder = TestFolder();
    for (const std::wstring& first : {std::wstring(L"\x00FF\x00FE;"), std::wstring(L"\x00FE\x00FF=x")})
    {
        // As UTF-16 the first line is read correctly, whereas its ANSI form would begin with the
        // bytes FF FE or FE FF. Loaded again, such a file would be taken for UTF-16.
        std::string path = folder + "\\marks.ini";
        WriteBytes(path, Wide(first + L"\r\n[S]\r\nk=v\r\n", true, true));
        {
            CQNIniFileReader reader;
            ASSERT_TRUE(reader.Load(path.c_str()));
            // Encoding 1 has to be named because the file was UTF-16, and the save has to be
            // forced because nothing was changed.
            ASSERT_TRUE(reader.Save(nullptr, 1, nullptr, true));
        }
        std::string saved = ReadBytes(path);
        EXPECT_NE(saved.substr(0, 2), std::string(1, char(first[0])) + char(first[1]));
        // Without this the load below could be answered from the cached text and would not test
        // how the bytes on disk are recognised.
        CQNIniFileContentCache::Instance().Forget(path.c_str());
        CQNIniFileReader again;
        ASSERT_TRUE(again.Load(path.c_str()));
        EXPECT_EQ(again.GetEncoding(), 1);
        EXPECT_EQ(Get(again, "S", "k"), "v");
    }
}

// The result of a save does not simply say whether the file was written: no work to do answers
// true, and an emptied file answers false or true depending on whether sections are left.
TEST(IniReader, SaveResults)
{
    std::string folder = TestFolder();
    std::string path = folder + "\\s.ini";
    WriteBytes(path, "[A]\r\nk=1\r\n");
    {
        CQNIniFileReader reader;
        ASSERT_TRUE(reader.Load(path.c_str()));
        WriteBytes(path, "changed on disk");
        // Not modified, not forced: nothing is written.
        EXPECT_TRUE(reader.Save(nullptr, 0, nullptr, false));
        EXPECT_EQ(ReadBytes(path), "changed on disk");
        // All sections deleted: an empty file, and false.
        EXPECT_EQ(reader.WriteProfileString("A", nullptr, nullptr), 1);
        EXPECT_FALSE(reader.Save(nullptr, 0, nullptr, true));
        EXPECT_EQ(ReadBytes(path), "");
        // Sections without entries: an empty file, and true.
        EXPECT_EQ(reader.WriteProfileString("B", "k", "v"), 1);
        EXPECT_EQ(reader.WriteProfileString("B", "k", nullptr), 1);
        EXPECT_TRUE(reader.Save(nullptr, 0, nullptr, true));
        EXPECT_EQ(ReadBytes(path), "");
    }
    // A modified reader saves itself when it goes.
    std::string missing = folder + "\\created.ini";
    {
        CQNIniFileReader reader;
        ASSERT_TRUE(reader.Load(missing.c_str()));
        // Loading a missing file does not create it; the file appears when the reader is destroyed
        // at the end of this block with its change still pending.
        EXPECT_FALSE(Exists(missing));
        reader.WriteProfileString("N", "k", "v");
    }
    EXPECT_EQ(ReadBytes(missing), "[N]\r\nk=v\r\n\r\n");
    // No temporary files are left behind.
    WIN32_FIND_DATAA found;
    // An invalid handle means that no file matched. A valid one has to be closed, which happens
    // below if the check has failed.
    HANDLE h = FindFirstFileA((folder + "\\*.tmp").c_str(), &found);
    EXPECT_EQ(h, INVALID_HANDLE_VALUE);
    if (h != INVALID_HANDLE_VALUE)
        FindClose(h);
}

// A save that cannot replace the file must leave the old bytes in place and keep the change
// pending, so that a later save can still write it.
TEST(IniReader, AFailedSaveLeavesTheOldFileIntact)
{
    std::string folder = TestFolder();
    std::string path = folder + "\\held.ini";
    WriteBytes(path, "[A]\r\nk=old\r\n");
    CQNIniFileReader reader;
    ASSERT_TRUE(reader.Load(path.c_str()));
    ASSERT_EQ(reader.WriteProfileString("A", "k", "new"), 1);
    {
        // Another program holds the file open without letting it be replaced or deleted.
        HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        // The handle shares reading and writing but not deletion. Writing into the file would get
        // through; replacing it fails, which is the way of saving expected here.
        EXPECT_FALSE(reader.Save(nullptr, 0, nullptr, false));
        CloseHandle(held);
    }
    EXPECT_EQ(ReadBytes(path), "[A]\r\nk=old\r\n");
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((folder + "\\*.tmp").c_str(), &found);
    EXPECT_EQ(h, INVALID_HANDLE_VALUE);
    if (h != INVALID_HANDLE_VALUE)
        FindClose(h);
    // A read-only file is not replaced either.
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(reader.Save(nullptr, 0, nullptr, false));
    // The attribute has to go before the last save, which is expected to succeed.
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(ReadBytes(path), "[A]\r\nk=old\r\n");
    // Still modified: the next save writes.
    EXPECT_TRUE(reader.Save(nullptr, 0, nullptr, false));
    EXPECT_EQ(ReadBytes(path), "[A]\r\nk=new\r\n\r\n");
}

// The cache is keyed by path and does not notice changes made on disk by others. A new text is
// seen after Forget or after a save by a reader.
TEST(IniReader, ContentCacheKeepsTextsUntilForgotten)
{
    std::string folder = TestFolder();
    std::string path = folder + "\\cached.ini";
    WriteBytes(path, "[A]\r\nk=1\r\n");
    CQNIniFileReader first;
    ASSERT_TRUE(first.Load(path.c_str()));
    {
        // Written with the C library directly, behind the reader's back. The second reader still
        // answers 1, the text cached by the first load.
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("[A]\r\nk=2\r\n", f);
        std::fclose(f);
    }
    CQNIniFileReader second;
    ASSERT_TRUE(second.Load(path.c_str()));
    EXPECT_EQ(Get(second, "A", "k"), "1");
    // The sum below holds for 8-byte pointers: 2 + 8 + 1 = 11 for the table, then 11 + 6 + 5 + 3 +
    // 4 = 29. A build with 4-byte pointers would give a smaller number.
    EXPECT_GT(second.GetMemorySize(true), second.GetMemorySize(false));
    // The table's 11 bytes (A, NUL, pointer, NUL) + 6, the map's 5 bytes + 3 per entry, + 4.
    EXPECT_EQ(second.GetMemorySize(false), 29u);
    CQNIniFileContentCache::Instance().Forget(path.c_str());
    // Loading again replaces what the same reader held before.
    ASSERT_TRUE(second.Load(path.c_str()));
    EXPECT_EQ(Get(second, "A", "k"), "2");
    // A saved text is what later readers see.
    EXPECT_EQ(second.WriteProfileString("A", "k", "3"), 1);
    ASSERT_TRUE(second.Save(nullptr, 0, nullptr, false));
    CQNIniFileReader third;
    ASSERT_TRUE(third.Load(path.c_str()));
    EXPECT_EQ(Get(third, "A", "k"), "3");
}

// A file opened elsewhere without sharing cannot be read. The load tries again for a while, and
// fails if the file stays locked.
TEST(IniReader, LockedFilesAreRetriedForAboutASecond)
{
    std::string path = TestFolder() + "\\locked.ini";
    WriteBytes(path, "[A]\r\nk=1\r\n");
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    {
        CQNIniFileReader reader;
        EXPECT_FALSE(reader.Load(path.c_str()));
    }
    // Released while the reader retries: the read succeeds.
    std::thread release([held] {
        // The load must keep trying for longer than these 100 ms, or the test fails. The thread
        // closes the handle, so nothing else here may close it.
        Sleep(100);
        CloseHandle(held);
    });
    CQNIniFileReader reader;
    EXPECT_TRUE(reader.Load(path.c_str()));
    // A std::thread that is destroyed before it is joined ends the program.
    release.join();
    EXPECT_EQ(Get(reader, "A", "k"), "1");
}

TEST(IniReader, HostileFilesLoadOrFailWithoutHarm)
{
    std::string folder = TestFolder();
    // Beyond the size limit (a sparse file, quick to make).
    std::string huge = folder + "\\huge.ini";
    {
        HANDLE h = CreateFileA(huge.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        DWORD written;
        WriteFile(h, "[S]\r\n", 5, &written, nullptr);
        LARGE_INTEGER end;
        // Moving the end of the file gives it 68,157,440 bytes without writing them. It begins
        // with an ordinary section header, so the refusal comes from the size.
        end.QuadPart = 65LL * 1024 * 1024;
        SetFilePointerEx(h, end, nullptr, FILE_BEGIN);
        SetEndOfFile(h);
        CloseHandle(h);
    }
    CQNIniFileReader tooBig;
    EXPECT_FALSE(tooBig.Load(huge.c_str()));

    // A UTF-16 file cut in the middle of a character.
    WriteBytes(folder + "\\cut.ini", Wide(L"[S]\r\nk=v", false, true).substr(0, 15));
    // The mark and 13 more bytes are left: six characters, [S], the line break and k, and half of
    // the equals sign. The last line is then a bare k, which is no entry, while the section is
    // there.
    CQNIniFileReader cut;
    EXPECT_TRUE(cut.Load((folder + "\\cut.ini").c_str()));
    EXPECT_EQ(Get(cut, "S", "k"), "<none>");
    EXPECT_TRUE(cut.HasSection("S"));

    // Over-long lines: a 4 MB value and a 4 MB header.
    std::string longValue(4 * 1024 * 1024, 'v');
    std::string longName(4 * 1024 * 1024, 'n');
    std::string text = "[S]\r\nk=" + longValue + "\r\n[" + longName + "]\r\nx=1\r\n";
    CQNIniFileReader lines;
    ASSERT_TRUE(lines.LoadFromText(text.c_str(), text.size()));
    QnOSAL::QnString out;
    // The long value needs the growing string; a fixed buffer would cut it.
    lines.GetLongString("S", "k", "", &out);
    EXPECT_EQ(out.GetLength(), static_cast<int>(longValue.size()));
    EXPECT_TRUE(lines.HasSection(longName.c_str()));

    // One key repeated 300,000 times, with values of changing length, among other keys.
    std::string repeated = "[R]\r\nfirst=1\r\n";
    for (int i = 0; i < 300000; ++i)
        repeated += "k=" + std::to_string(i % 1000 == 0 ? i : i % 7) + "\r\nkey" + std::to_string(i % 5) + "=x\r\n";
    repeated += "k=last value\r\nend=1\r\n";
    CQNIniFileReader keys;
    ASSERT_TRUE(keys.LoadFromText(repeated.c_str(), repeated.size()));
    EXPECT_EQ(Get(keys, "R", "k"), "last value");
    EXPECT_EQ(Get(keys, "R", "first"), "1");
    EXPECT_EQ(Get(keys, "R", "key4"), "x");
    EXPECT_EQ(Get(keys, "R", "end"), "1");
    // The key answers its last value, while repeated lines stay available under numbered keys. The
    // lines for i = 0 are first occurrences; k repeats from i = 1, giving #0 to #3 for i = 1 to 4.
    // At i = 5 the line k=5 becomes #4, and key0, first seen at i = 0, becomes #5.
    EXPECT_EQ(Get(keys, "R", "#4"), "k=5");
    EXPECT_EQ(Get(keys, "R", "#5"), "key0=x");

    // 100,000 sections.
    std::string many;
    for (int i = 0; i < 100000; ++i)
        many += "[Section" + std::to_string(i) + "]\r\nkey=" + std::to_string(i) + "\r\n";
    auto start = std::chrono::steady_clock::now();
    CQNIniFileReader sections;
    ASSERT_TRUE(sections.LoadFromText(many.c_str(), many.size()));
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // The time is printed for information and not checked, as it depends on the machine.
    std::printf("[   INFO   ] 100,000 sections (%zu bytes) parsed in %.1f ms\n", many.size(), ms);
    EXPECT_EQ(sections.GetProfileInt("section99999", "key", -1), 99999);
    // Starts with the NUL that closes the list. Each name adds 7 letters, its digits and a NUL, so
    // Section0 takes 9 bytes and Section99999 takes 13; the whole list is 1,288,891 bytes.
    size_t names = 1;
    for (int i = 0; i < 100000; ++i)
        names += 8 + std::to_string(i).size();
    EXPECT_EQ(sections.GetSectionNames(nullptr, 0), names);
}

TEST(IniReader, ASkinFileParsesInMilliseconds)
{
    // About 1 MB: 4,000 template sections of 12 keys each, comments and a few repeated keys.
    std::string text = "; skin\r\n[general]\r\ndibStandard=bitmaps\\standard.bmp\r\n";
    for (int t = 0; t < 4000; ++t)
    {
        text += "\r\n; template " + std::to_string(t) + "\r\n[Template" + std::to_string(t) + "]\r\n";
        text += "controlClass=CQN_UniButton\r\nbaseTemplate=Template" + std::to_string(t / 2) + "\r\n";
        text += "options=QNB_OPT_CREATE|QNB_OPT_MOVE\r\nflags=0x0012\r\n";
        text += "dibStandard.placement=0,0,64,24\r\ndibPressed.placement=0,24,64,48\r\n";
        text += "dibHilite.placement=0,48,64,72\r\ndibDisabled.placement=0,72,64,96\r\n";
        text += "textColor=255,255,255\r\nfont=Tahoma,8,0,400,0,0,0\r\ntextOffset = 2 , 1\r\nflags=0x0013\r\n";
    }
    std::string path = TestFolder() + "\\skin.ini";
    WriteBytes(path, text);
    // This first load fills the content cache, so the timed load below measures parsing and not
    // the disk.
    CQNIniFileReader warm;
    ASSERT_TRUE(warm.Load(path.c_str()));
    auto start = std::chrono::steady_clock::now();
    CQNIniFileReader reader;
    ASSERT_TRUE(reader.Load(path.c_str()));
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("[   INFO   ] skin file of %zu bytes, 4,000 sections, parsed in %.1f ms\n", text.size(), ms);
    // flags is set twice in each template, and the later 0x0013 wins. Spaces around the equals
    // sign of textOffset are dropped; those inside its value stay.
    EXPECT_EQ(Get(reader, "template3999", "FLAGS"), "0x0013");
    EXPECT_EQ(Get(reader, "Template17", "textOffset"), "2 , 1");
}

namespace
{
// Counts destructions in a static member, which can still be read after the object is gone. The
// destructor overrides a virtual one, so a deletion by the base class is counted too.
struct ProbeReader : CQNIniFileReader
{
    static int destroyed;
    ~ProbeReader() override { ++destroyed; }
};
int ProbeReader::destroyed = 0;
} // namespace

// Retire and Lock share the reader's lifetime: a retired reader is deleted when its last lock is
// released, or at once if it has none. The pointer must not be used after that.
TEST(IniReader, ALockedReaderOutlivesItsRetirement)
{
    std::string path = TestFolder() + "\\life.ini";
    WriteBytes(path, "[A]\r\nk=1\r\n");
    ProbeReader::destroyed = 0;
    ProbeReader* reader = new ProbeReader();
    ASSERT_TRUE(reader->Load(path.c_str()));
    EXPECT_EQ(reader->Lock(), 1);
    EXPECT_EQ(reader->Lock(), 2);
    // Leaves a change pending, so that the check after Retire can tell a save at retirement from
    // one in the destructor.
    reader->WriteProfileString("A", "k", "2");
    CQNIniFileReader::Retire(reader);
    // Pending changes are on disk at once, the reader stays usable for its holders.
    EXPECT_EQ(ReadBytes(path), "[A]\r\nk=2\r\n\r\n");
    EXPECT_EQ(ProbeReader::destroyed, 0);
    EXPECT_TRUE(reader->IsRetired());
    EXPECT_EQ(Get(*reader, "A", "k"), "2");
    EXPECT_EQ(reader->Unlock(), 1);
    EXPECT_EQ(ProbeReader::destroyed, 0);
    EXPECT_EQ(reader->Unlock(), 0);
    EXPECT_EQ(ProbeReader::destroyed, 1);

    ProbeReader* unlocked = new ProbeReader();
    // Without a lock the count stays at 0 instead of going below it, and a reader that is not
    // retired is not deleted by this. The count of 2 below comes from Retire.
    EXPECT_EQ(unlocked->Unlock(), 0);
    CQNIniFileReader::Retire(unlocked);
    EXPECT_EQ(ProbeReader::destroyed, 2);
}

// On a merge the other reader's values win for keys that both have, and its new keys and sections
// are added.
TEST(IniReader, MergeTakesKeysAndValues)
{
    CQNIniFileReader mine, theirs;
    ASSERT_TRUE(mine.LoadFromText("[A]\n; mine\nk=1\n", kAll));
    ASSERT_TRUE(theirs.LoadFromText("[A]\n; theirs\nk=2\nn=3\n[B]\nb=1\n", kAll));
    EXPECT_TRUE(mine.Merge(&theirs));
    EXPECT_EQ(Get(mine, "A", "k"), "2");
    EXPECT_EQ(Get(mine, "A", "n"), "3");
    EXPECT_EQ(Get(mine, "B", "b"), "1");
    // The other file's comment does not replace this file's comment of the same counter.
    EXPECT_EQ(Get(mine, "A", "#0"), "; mine");
    CQNIniFileReader empty;
    // A reader that has loaded nothing is refused as a source. Once it has loaded an empty text it
    // is accepted and changes nothing it could add to.
    EXPECT_FALSE(mine.Merge(&empty));
    ASSERT_TRUE(empty.LoadFromText("", kAll));
    EXPECT_TRUE(mine.Merge(&empty));
}

TEST(IniReader, ApplicationFilePath)
{
    CString path = GetApplicationFilePath();
    std::string text = static_cast<const char*>(path);
    // The file name has 12 characters. A shorter path would make the subtraction below wrap around
    // and substr throw, so the test has to stop here in that case.
    ASSERT_GT(text.size(), 12u);
    // Compared without regard to case, as Windows may give the path in either case.
    EXPECT_EQ(_stricmp(text.substr(text.size() - 12).c_str(), "test_ini.exe"), 0) << text;
}
