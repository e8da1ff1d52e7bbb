// The designer writing its dialog INI file back: the exact bytes it writes, the lines of the user's
// file it keeps, the backup it leaves, and the failures after which the file must be as it was.
#include <windows.h>

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

#include "QNGUIUtils.h"
#include "QNIniFileReader.h"
#include "QN_BeautyDialogDesigner.h"
#include "QnTestPaths.h"
#include "detail/DialogIniWriterHooks.h"

namespace
{
using qngui::skin::detail::SetDialogIniClockForTesting;

// Binary mode keeps CR LF and NUL bytes as they are, which the byte comparisons below need. A file
// that cannot be opened gives an empty string.
std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Replaces the whole content. A failed assertion here leaves only this helper; the calling test is
// marked as failed but goes on.
void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    ASSERT_TRUE(file.good()) << path;
}

// Asks for the attributes only, so a file that another handle holds open is found too, and a
// folder counts as existing.
bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Unix line ends become the file's CR LF, so that expected texts read as the file does.
std::string Crlf(const std::string& text)
{
    std::string out;
    for (char c : text)
    {
        // Puts a CR before each line feed, so "a\nb" becomes four bytes. A text that already has
        // CR LF must not be passed, as it would get a second CR.
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    // The search goes on one character after each hit, so overlapping hits count separately: "aa"
    // occurs twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The clock hook takes a plain function, which cannot carry data of its own, so the time to report
// lives here.
SYSTEMTIME g_now;
void FixedClock(SYSTEMTIME* out)
{
    *out = g_now;
}
// Sets the time that backup names are made from, always in December 2026. The weekday counts from
// 0 for Sunday and is not worked out from the date, so the caller has to pass the matching one.
void SetClock(WORD dayOfWeek, WORD day, WORD hour, WORD minute, WORD second)
{
    g_now = {};
    g_now.wYear = 2026;
    g_now.wMonth = 12;
    g_now.wDayOfWeek = dayOfWeek;
    g_now.wDay = day;
    g_now.wHour = hour;
    g_now.wMinute = minute;
    g_now.wSecond = second;
    // Installing the hook again with each call does no harm, since the function stays the same and
    // only the stored time changes.
    SetDialogIniClockForTesting(&FixedClock);
}

// A designer whose records are set the way a load sets them.
class TestDesigner : public CQN_BeautyDialogDesigner
{
  public:
    // Points the designer at a file and puts the file's reader into the cache, as a load does.
    void Open(const std::string& path)
    {
        m_DialogIniPath = path.c_str();
        // The save depends on this cached reader: a designer whose file has none refuses to write.
        // Looking it up here also makes a broken fixture fail at once.
        ASSERT_NE(CQNGUIUtils::GetCachedIniFileReader(Path().c_str()), nullptr) << path;
    }
    std::string Path() const { return static_cast<const char*>(m_DialogIniPath.ToString()); }
    QN_DIALOG_CHARACTERISTICS& Dialog() { return m_stDialog; }
    // Records are numbered from 0 in the order of the Add calls. The index is not checked, so it
    // must belong to a record already added.
    QN_CONTROL_CHARACTERISTICS& Record(int index) { return m_vecControls[static_cast<size_t>(index)]; }
    void SetFlags(DWORD flags) { m_dwBDDFlags = flags; }
    // The create flag decides the last line of the written section: true gives "create" and false
    // gives "subclass".
    void Add(const char* name, const char* type, const char* templateName, RECT position, DWORD style,
             bool create = true, const char* text = "")
    {
        QN_CONTROL_CHARACTERISTICS record;
        record.name = name;
        record.type = type;
        record.templateName = templateName;
        record.position = position;
        record.style = style;
        record.create = create;
        record.text = text;
        // An invalid record is written differently, by keeping the file's own lines, so the normal
        // case has to be set explicitly.
        record.valid = true;
        AddControlToControlList(&record);
    }

    // A host's override: names its own controls.
    bool SaveUnknownControlCharacteristics(QN_CONTROL_CHARACTERISTICS& record) override
    {
        // Fills in the record whose type is "unknown", so the saved section carries these two
        // names in place of the ones it was added with.
        record.type = "HostKnob";
        record.templateName = "HostKnobTemplate";
        return true;
    }
};

// Gives each test its own folder and a clock that stands still, so that file names and contents
// can be compared exactly.
class DialogIniWriter : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The folder is named after the running test, so tests do not see each other's backups.
        // The trailing backslash lets file names simply be appended.
        m_folder = qntest::FreshOutputFolder(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "\\";
        SetClock(0, 13, 21, 46, 10);
    }
    void TearDown() override
    {
        // Both hooks outlive the test. The null pointer takes the fixed clock away, and the forced
        // failure is switched off even if a test ended early between switching it on and off.
        SetDialogIniClockForTesting(nullptr);
        qngui::skin::detail::FailDialogIniTemporaryFileForTesting(false);
    }
    std::string Folder() const { return m_folder; }
    // The folder's file names, without the ones given.
    std::string Listing() const
    {
        // Joins the names, each followed by a semicolon, in the order in which the system finds
        // them. The comparison in the failure test relies on that order being alphabetical, as it
        // is on NTFS. Folders, including the two dot entries, are left out.
        std::string names;
        WIN32_FIND_DATAA found;
        HANDLE find = FindFirstFileA((m_folder + "*").c_str(), &found);
        if (find == INVALID_HANDLE_VALUE)
            return names;
        do
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                names += std::string(found.cFileName) + ";";
        while (FindNextFileA(find, &found));
        FindClose(find);
        return names;
    }

    // The dialog a load of kept.ini gives: the records of every control section except the one a
    // listener refused, the section of the included file among them.
    void LoadKept(TestDesigner& designer)
    {
        // Works on copies, because the save rewrites the file in place. The included file has to
        // lie beside the copy, since kept.ini names it without a folder.
        WriteBytes(Folder() + "kept.ini", ReadBytes(qntest::FixturePath("kept.ini")));
        WriteBytes(Folder() + "shared.ini", ReadBytes(qntest::FixturePath("shared.ini")));
        designer.Open(Folder() + "kept.ini");
        QN_DIALOG_CHARACTERISTICS& d = designer.Dialog();
        d.name = "Mixer";
        d.text = "Mixer panel";
        d.templateName = "MixerDialog";
        d.position = {0, 0, 320, 200};
        d.controlTemplateFile = "mixer.ini";
        // This record stands for the section of the included file. A save must not write it into
        // kept.ini, although it is in the list like the others.
        designer.Add("Shared", "CQN_Static", "SharedLabel", {}, 0, false);
        designer.Add("OkButton", "CQN_UniButton", "OkTemplate", {10, 150, 90, 175}, WS_CHILD | WS_VISIBLE, true, "OK");
        designer.Add("Notes", "CQN_RichEditCtrlEx", "NotesTemplate", {10, 10, 310, 140},
                     WS_CHILD | WS_VISIBLE | ES_MULTILINE);
        // The spelling of this type is deliberate test data: it has to come back in the written
        // file exactly as it is here.
        designer.Add("Meter", "CQN_PeakMetr", "MeterTemplate", {300, 10, 310, 140}, WS_CHILD);
    }

    std::string m_folder;
};

TEST_F(DialogIniWriter, WritesTheDialogAndItsRecordsInTheFileFormat)
{
    const std::string original = Crlf("[dialog]\nname = Mixer\n\n[OkButton]\ntype = CQN_UniButton\n");
    WriteBytes(Folder() + "dlg.ini", original);
    TestDesigner designer;
    designer.Open(Folder() + "dlg.ini");
    QN_DIALOG_CHARACTERISTICS& d = designer.Dialog();
    d.name = "Mixer";
    // The line break would split the value over two lines. CR and LF each become a space, hence
    // the two spaces in the expected text.
    d.text = "Mixer\r\npanel";
    d.templateName = "MixerDialog";
    d.position = {0, 0, 320, 200};
    d.controlTemplateFile = "mixer.ini";
    d.generalControlsFile = "general.ini";
    d.dialogIniFlags = "QNBDD_FLAG_USE_INI_Z_ORDER";
    designer.Add("OkButton", "CQN_UniButton", "OkTemplate", {10, 150, 90, 175}, WS_CHILD | WS_VISIBLE, true, "OK");
    designer.Add("Common", "CQN_Static", "CommonLabel", {0, 0, 10, 10}, WS_CHILD);
    // A record that came from the general controls file belongs to that file, so the expected
    // output has no [Common] section.
    designer.Record(1).fromGeneral = true;
    // With type "unknown" the writer asks the override above for names. Style 0 leaves the style
    // line empty, and create = false gives "subclass".
    designer.Add("Gain", "unknown", "", {5, 6, 7, 8}, 0, false);
    designer.Record(2).extendedStyle = WS_EX_TRANSPARENT;

    // Filled with "x" so that an output left unwritten would not look like an empty or correct
    // path.
    char saved[MAX_PATH] = "x", backup[MAX_PATH] = "x";
    ASSERT_TRUE(designer.SaveCharacteristics(nullptr, saved, backup));

    // The full text, because column padding, blank lines and the order of the keys are part of the
    // format. Dialog keys are padded with tabs, control keys with spaces, and positions are
    // written as left, top, right, bottom.
    const std::string expected = Crlf("########################################################\n"
                                      "# generated by CQN_BeautyDialogDesigner, do not modify #\n"
                                      "########################################################\n"
                                      "\n"
                                      "# dialog related information \n"
                                      "\n"
                                      "[dialog]\n"
                                      "\n"
                                      "name\t\t\t\t\t\t= Mixer\n"
                                      "text\t\t\t\t\t\t= Mixer  panel\n"
                                      "template\t\t\t\t\t= MixerDialog\n"
                                      "position\t\t\t\t\t= 0, 0, 320, 200\n"
                                      "controlTemplateFile\t\t\t= mixer.ini\n"
                                      "generalControlsFile\t\t\t= general.ini\n"
                                      "\n"
                                      "dialogIniFlags\t\t\t\t= QNBDD_FLAG_USE_INI_Z_ORDER\n"
                                      "\n"
                                      "# control information \n"
                                      "\n"
                                      "[OkButton]\n"
                                      "\n"
                                      "type            =             CQN_UniButton\n"
                                      "template        =             OkTemplate\n"
                                      "text            =             OK\n"
                                      "style           =             WS_CHILD | WS_VISIBLE\n"
                                      "styleEx         =             \n"
                                      "position        =             10, 150, 90, 175\n"
                                      "create          =             create\n"
                                      "\n"
                                      "[Gain]\n"
                                      "\n"
                                      "type            =             HostKnob\n"
                                      "template        =             HostKnobTemplate\n"
                                      "text            =             \n"
                                      "style           =             \n"
                                      "styleEx         =             WS_EX_TRANSPARENT\n"
                                      "position        =             5, 6, 7, 8\n"
                                      "create          =             subclass\n");
    EXPECT_EQ(ReadBytes(Folder() + "dlg.ini"), expected);
    EXPECT_EQ(std::string(saved), designer.Path());
    EXPECT_EQ(std::string(backup), Folder() + "dlg_Sun_Dec_13_21_46_10_2026.ini");
    // The backup holds the bytes from before the save, not a newly written version of them.
    EXPECT_EQ(ReadBytes(backup), original);
    // The reader cache holds the new file.
    CQNIniFileReader* reader = CQNGUIUtils::GetCachedIniFileReader(designer.Path().c_str());
    ASSERT_NE(reader, nullptr);
    // The original file had no [Gain] section, so finding it proves that the cache was refreshed
    // and not merely kept.
    EXPECT_TRUE(reader->HasSection("Gain"));
}

TEST_F(DialogIniWriter, NamesTheBackupAfterTheLocalTimeAsAsctimeWritesIt)
{
    // The asctime form has its spaces and colons turned into underscores. A day below 10 is padded
    // with a space, so the 3rd gives "Dec__3", while hours, minutes and seconds get a zero. The
    // stamp goes before the last dot, as "panel.v2.ini" shows, and at the end if there is no dot.
    const struct
    {
        WORD dayOfWeek, day, hour, minute, second;
        const char* file;
        const char* backup;
    } cases[] = {
        {0, 13, 21, 46, 10, "dlg.ini", "dlg_Sun_Dec_13_21_46_10_2026.ini"},
        {4, 3, 7, 5, 9, "dlg.ini", "dlg_Thu_Dec__3_07_05_09_2026.ini"},
        {6, 26, 0, 0, 0, "panel.v2.ini", "panel.v2_Sat_Dec_26_00_00_00_2026.ini"},
        {1, 14, 23, 59, 59, "noext", "noext_Mon_Dec_14_23_59_59_2026"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.backup);
        SetClock(c.dayOfWeek, c.day, c.hour, c.minute, c.second);
        WriteBytes(Folder() + c.file, Crlf("[dialog]\nname = x\n"));
        TestDesigner designer;
        designer.Open(Folder() + c.file);
        char backup[MAX_PATH] = {};
        // The path outputs are optional one by one: here the saved path is not asked for, but the
        // backup path is.
        ASSERT_TRUE(designer.SaveCharacteristics(nullptr, nullptr, backup));
        EXPECT_EQ(std::string(backup), Folder() + c.backup);
        EXPECT_EQ(ReadBytes(Folder() + c.backup), Crlf("[dialog]\nname = x\n"));
    }
}

TEST_F(DialogIniWriter, KeepsEveryLineItDoesNotWriteItselfAcrossTwoSaves)
{
    TestDesigner designer;
    LoadKept(designer);
    ASSERT_TRUE(designer.SaveCharacteristics(nullptr, nullptr, nullptr));
    const std::string first = ReadBytes(Folder() + "kept.ini");
    // One second later, so that the second save makes a backup name of its own.
    SetClock(0, 13, 21, 46, 11);
    ASSERT_TRUE(designer.SaveCharacteristics(nullptr, nullptr, nullptr));
    const std::string second = ReadBytes(Folder() + "kept.ini");
    // Saving is stable: the second save reads what the first one wrote and must add nothing,
    // neither another banner nor another copy of a kept comment or blank line.
    EXPECT_EQ(second, first);

    // The list mixes the user's own lines with headings that the writer produces itself. Those
    // would appear twice if a second save took them for comments of the user.
    const char* kept[] = {
        "; The mixer's main dialog, edited by hand.\r\n",
        "$include <shared.ini>\r\n",
        "; size of the panel\r\n",
        "owner = studio team\r\n",
        "; the default button\r\n",
        "tooltip = Closes the panel\r\n",
        "type            =             CQN_PeakMetr\r\n",
        "\r\n[Secret]\r\n\r\ntype = HostPanel\r\ntemplate = HostTemplate\r\ncreate = subclass\r\n",
        "[ALIGNMENT1]\r\n; keep the button below the notes\r\nfirst = OkButton, Notes, 1, 4, 1, 8, 0\r\n",
        "[ALIGNMENT3]\r\nthird = Meter, Notes, 2, 0, 2, 0, QNGUI_SIZEY\r\n",
        "[ALIGNMENT12]\r\nlate = OkButton, Notes, 1, 4, 1, 8, 0\r\n",
        "# dialog related information \r\n",
        "# control information \r\n",
        "#                  Alignment infos\r\n",
        "# generated by CQN_BeautyDialogDesigner, do not modify #\r\n",
    };
    for (const char* line : kept)
        EXPECT_EQ(Occurrences(second, line), 1u) << line << "\n" << second;
    // The included file's section stays there; a class bit the vocabulary cannot name stays written.
    EXPECT_EQ(second.find("[Shared]"), std::string::npos);
    // ES_MULTILINE has no name of its own in the writer's vocabulary, so it can only have come
    // from the text that the file held.
    EXPECT_NE(second.find("style           =             WS_CHILD | WS_VISIBLE | ES_MULTILINE\r\n"), std::string::npos);
    // In increasing number, after the controls; the refused section in its place among them.
    EXPECT_LT(second.find("[Meter]"), second.find("[Secret]"));
    // A missing section is found at npos, the largest value, so it fails as the left side of a
    // comparison. On the right side it would pass, but the count above has already made sure that
    // these sections exist.
    EXPECT_LT(second.find("[Secret]"), second.find("[ALIGNMENT1]"));
    EXPECT_LT(second.find("[ALIGNMENT1]"), second.find("[ALIGNMENT3]"));
    // Ordered by number and not as text, where "ALIGNMENT12" would come before "ALIGNMENT3".
    EXPECT_LT(second.find("[ALIGNMENT3]"), second.find("[ALIGNMENT12]"));
    // Kept comments stay in the section they stood in.
    EXPECT_LT(second.find("[OkButton]"), second.find("; the default button"));
    EXPECT_LT(second.find("; the default button"), second.find("[Notes]"));
    EXPECT_LT(second.find("[dialog]"), second.find("owner = studio team"));
    EXPECT_LT(second.find("owner = studio team"), second.find("# control information"));
}

TEST_F(DialogIniWriter, WritesWhatTheVocabularyCannotNameAsTheFileWroteIt)
{
    // A style changed since the load has no file text that reads back to it: its names are written.
    WriteBytes(Folder() + "dlg.ini",
               Crlf("[dialog]\nname = x\n[Edit]\nstyle = WS_CHILD | ES_MULTILINE\nstyleEx=WS_EX_BOGUS\n"
                    "[Spin]\nstyle = WS_CHILD | ES_MULTILINE\n[Bogus]\nstyle = NO_SUCH_NAME\n"));
    TestDesigner designer;
    designer.Open(Folder() + "dlg.ini");
    // The record still has the style that the file's text stands for, so that text is written
    // again, with the name the writer could not have produced.
    designer.Add("Edit", "CQN_RichEditCtrlEx", "t", {}, WS_CHILD | ES_MULTILINE);
    // WS_VISIBLE is new against the file, so the old text no longer fits. The names are made from
    // the value, and ES_MULTILINE drops out because it has none.
    designer.Add("Spin", "CQN_SpinButton", "t", {}, WS_CHILD | WS_VISIBLE | ES_MULTILINE);
    // The unknown name counts for nothing when read, which agrees with the record's style 0, so
    // the text stays as the user wrote it.
    designer.Add("Bogus", "CQN_Static", "t", {}, 0);
    // The name becomes a section heading, which has to stay on one line; the line break turns into
    // a space.
    designer.Add("Name\nWith break", "CQN_Static", "t", {}, WS_CHILD);
    ASSERT_TRUE(designer.SaveCharacteristics(nullptr, nullptr, nullptr));
    const std::string written = ReadBytes(Folder() + "dlg.ini");
    EXPECT_NE(written.find("[Edit]\r\n\r\ntype            =             CQN_RichEditCtrlEx\r\n"
                           "template        =             t\r\ntext            =             \r\n"
                           "style           =             WS_CHILD | ES_MULTILINE\r\n"
                           "styleEx         =             WS_EX_BOGUS\r\n"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find("style           =             WS_CHILD | WS_VISIBLE\r\n"), std::string::npos);
    EXPECT_NE(written.find("style           =             NO_SUCH_NAME\r\n"), std::string::npos);
    EXPECT_NE(written.find("\r\n[Name With break]\r\n"), std::string::npos);
}

TEST_F(DialogIniWriter, WritesTheClientPositionOnlyWhenOneWasRecorded)
{
    WriteBytes(Folder() + "dlg.ini", Crlf("[dialog]\nposition = 0, 0, 300, 200\n"));
    TestDesigner designer;
    designer.Open(Folder() + "dlg.ini");
    designer.Dialog().position = {0, 0, 300, 200};
    designer.SetFlags(QNBDD_FLAG_USE_DIALOG_CLIENT_POSITION);
    ASSERT_TRUE(designer.SaveCharacteristics(nullptr, nullptr, nullptr));
    // The flag alone is not enough. While no client rectangle has been recorded, the ordinary
    // position is written, rather than four zeros.
    EXPECT_NE(ReadBytes(Folder() + "dlg.ini").find("position\t\t\t\t\t= 0, 0, 300, 200\r\n"), std::string::npos);
    designer.Dialog().clientPosition = {0, 0, 292, 170};
    // Moves the clock on, so that the second save does not meet the backup name of the first.
    SetClock(0, 13, 21, 46, 20);
    ASSERT_TRUE(designer.SaveCharacteristics(nullptr, nullptr, nullptr));
    EXPECT_NE(ReadBytes(Folder() + "dlg.ini").find("position\t\t\t\t\t= 0, 0, 292, 170\r\n"), std::string::npos);
}

TEST_F(DialogIniWriter, KeepsAnAnsiFileAnsiAndWritesUtf16AsLittleEndianWithItsMark)
{
    const std::string text = "[dialog]\r\nname = Mixer\r\n";
    // The byte order marks: FF FE announces little-endian text and FE FF big-endian text.
    std::string le = "\xFF\xFE", be = "\xFE\xFF";
    for (char c : text)
    {
        // The text is plain ASCII, so each character takes two bytes, one of them zero: first the
        // character and then the zero in little-endian, the other way round in big-endian.
        le += c;
        le += '\0';
        be += '\0';
        be += c;
    }
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {{"ansi.ini", text}, {"le.ini", le}, {"be.ini", be}};
    // Filled by the ANSI case and used as the model for the other two, so that case has to stay
    // first in the table.
    std::string ansiOutput;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteBytes(Folder() + c.name, c.bytes);
        TestDesigner designer;
        designer.Open(Folder() + c.name);
        designer.Dialog().name = "Mixer";
        ASSERT_TRUE(designer.SaveCharacteristics(nullptr, nullptr, nullptr));
        const std::string written = ReadBytes(Folder() + c.name);
        if (ansiOutput.empty())
        {
            ansiOutput = written;
            // The file starts directly with the banner, so no mark was put in front of the ANSI
            // text.
            EXPECT_EQ(written.compare(0, 2, "##"), 0);
            continue;
        }
        // Both UTF-16 cases must give the same bytes: the ANSI output widened, with the
        // little-endian mark. The big-endian file thus changes its byte order when saved.
        std::string expected = "\xFF\xFE";
        for (char ch : ansiOutput)
        {
            expected += ch;
            expected += '\0';
        }
        EXPECT_EQ(written, expected);
    }
}

// Each failure leaves the dialog file byte for byte as it was and answers false.
TEST_F(DialogIniWriter, FailuresLeaveTheFileAsItWas)
{
    const std::string original = Crlf("; hand-written\n[dialog]\nname = Mixer\n");
    // A character the ANSI code page cannot hold: the reader saw it narrowed.
    std::string wide = "\xFF\xFE";
    for (char c : original)
    {
        wide += c;
        wide += '\0';
    }
    wide += "\x2D\x4E\r\0\n\0"; // U+4E2D
    std::string bytes;

    WriteBytes(Folder() + "temp.ini", original);
    TestDesigner temp;
    temp.Open(Folder() + "temp.ini");
    // The record differs from the file, so a save that went through in spite of the failure would
    // show in the bytes.
    temp.Dialog().name = "Changed";
    qngui::skin::detail::FailDialogIniTemporaryFileForTesting(true);
    char saved[MAX_PATH] = "x", backup[MAX_PATH] = "x";
    EXPECT_FALSE(temp.SaveCharacteristics(nullptr, saved, backup));
    qngui::skin::detail::FailDialogIniTemporaryFileForTesting(false);
    EXPECT_EQ(ReadBytes(Folder() + "temp.ini"), original);
    // On failure both outputs are emptied, so the caller finds no path of a file that was not
    // written.
    EXPECT_STREQ(saved, "");
    EXPECT_STREQ(backup, "");

    WriteBytes(Folder() + "wide.ini", wide);
    TestDesigner unicode;
    unicode.Open(Folder() + "wide.ini");
    EXPECT_FALSE(unicode.SaveCharacteristics(nullptr, nullptr, nullptr));
    EXPECT_EQ(ReadBytes(Folder() + "wide.ini"), wide);

    // Another editor put text behind a NUL after the load, which the writer would never see.
    const std::string hidden = original + std::string("\0[Hidden]\r\nkey = value\r\n", 24);
    WriteBytes(Folder() + "hidden.ini", original);
    TestDesigner behind;
    behind.Open(Folder() + "hidden.ini");
    // Written after Open, so the cached reader does not know this content. The save has to look at
    // the file again to notice the NUL.
    WriteBytes(Folder() + "hidden.ini", hidden);
    EXPECT_FALSE(behind.SaveCharacteristics(nullptr, nullptr, nullptr));
    EXPECT_EQ(ReadBytes(Folder() + "hidden.ini"), hidden);

    // Another program holds the file open and lets others read it, but not replace it.
    WriteBytes(Folder() + "held.ini", original);
    TestDesigner held;
    held.Open(Folder() + "held.ini");
    held.Dialog().name = "Changed";
    // Sharing covers reading only, neither writing nor deleting. The save can still read the old
    // content, but the step that would put the new file in its place is denied.
    HANDLE holder = CreateFileA((Folder() + "held.ini").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(held.SaveCharacteristics(nullptr, nullptr, nullptr));
    CloseHandle(holder);
    EXPECT_EQ(ReadBytes(Folder() + "held.ini"), original);

    // A designer whose file has no reader writes nothing.
    TestDesigner none;
    // Open was not called, so there is no path and no cached reader, and the call has to answer
    // false without creating anything.
    EXPECT_FALSE(none.SaveCharacteristics(nullptr, nullptr, nullptr));

    // Nothing is left behind: no temporary file and no backup of a save that did not happen.
    EXPECT_EQ(Listing(), "held.ini;hidden.ini;temp.ini;wide.ini;");
}

// The clock is not moved between the two saves, so both want the same backup name. The first
// backup wins, as it holds the user's file from before any save.
TEST_F(DialogIniWriter, ASecondSaveInTheSameSecondKeepsTheFirstBackup)
{
    const std::string original = Crlf("[dialog]\nname = Before\n");
    WriteBytes(Folder() + "dlg.ini", original);
    TestDesigner designer;
    designer.Open(Folder() + "dlg.ini");
    designer.Dialog().name = "First";
    ASSERT_TRUE(designer.SaveCharacteristics(nullptr, nullptr, nullptr));
    designer.Dialog().name = "Second";
    char backup[MAX_PATH] = {};
    ASSERT_TRUE(designer.SaveCharacteristics(nullptr, nullptr, backup));
    // The second save still reports this path, although it did not write the backup itself.
    EXPECT_EQ(std::string(backup), Folder() + "dlg_Sun_Dec_13_21_46_10_2026.ini");
    EXPECT_EQ(ReadBytes(backup), original);
    // Keeping the old backup must not stop the save: the file itself has the second name.
    EXPECT_NE(ReadBytes(Folder() + "dlg.ini").find("name\t\t\t\t\t\t= Second\r\n"), std::string::npos);
}

// What the reader trims or unquotes goes in quotes; a section the reading found incomplete stays as
// the file had it, so that it reads back incomplete instead of making a control.
TEST_F(DialogIniWriter, WritesValuesAndIncompleteSectionsSoThatTheyReadBackAsRead)
{
    const std::string incomplete = Crlf("type = CQN_UniButton\ntemplate = Btn\nposition = 1, 2, 3, 4\n");
    WriteBytes(Folder() + "dlg.ini", Crlf("[dialog]\nname = Mixer\n\n[Half]\n") + incomplete);
    TestDesigner designer;
    designer.Open(Folder() + "dlg.ini");
    // Blanks or tabs at either end, quotes around the whole, a lone quote, and quotes in the
    // middle, which need no protection. The first text goes into the dialog's name, the others
    // into controls Text1 to Text5.
    const char* texts[] = {"Mixer ", " padded", "\"quoted\"", "tab\t", "\"", "in \"the\" middle"};
    designer.Dialog().name = texts[0];
    for (size_t i = 1; i < std::size(texts); ++i)
        designer.Add(("Text" + std::to_string(i)).c_str(), "CQN_Static", "Lbl", {0, 0, 5, 5}, WS_CHILD, true, texts[i]);
    designer.Add("Half", "CQN_UniButton", "Btn", {1, 2, 3, 4}, 0, false);
    // The five text records take the indexes 0 to 4, so the [Half] record just added is at 6 - 1 =
    // 5.
    designer.Record(static_cast<int>(std::size(texts)) - 1).valid = false;
    ASSERT_TRUE(designer.SaveCharacteristics(nullptr, nullptr, nullptr));

    const std::string written = ReadBytes(Folder() + "dlg.ini");
    // The kept lines have a single space around the equals sign, while a section that the writer
    // makes itself is padded into columns; finding them like this shows that they were taken over.
    EXPECT_NE(std::string::npos, written.find("[Half]\r\n\r\n" + incomplete)) << written;
    // Only [Half] has create = false, so the word could come from nowhere but a normally written
    // [Half] section.
    EXPECT_EQ(std::string::npos, written.find("subclass")) << written;
    CQNIniFileReader reader;
    // A separate reader loads the file from disk, so the values are checked as the next load will
    // see them and not as the cache holds them.
    ASSERT_TRUE(reader.Load((Folder() + "dlg.ini").c_str()));
    char value[64];
    reader.GetProfileString("dialog", "name", "", value, sizeof(value));
    EXPECT_STREQ(value, texts[0]);
    for (size_t i = 1; i < std::size(texts); ++i)
    {
        reader.GetProfileString(("Text" + std::to_string(i)).c_str(), "text", "", value, sizeof(value));
        EXPECT_STREQ(value, texts[i]) << written;
    }
}

TEST_F(DialogIniWriter, ProbesEncodingsAndCopiesFiles)
{
    const struct
    {
        const char* name;
        const char* bytes;
        bool unicode;
    } cases[] = {{"le.txt", "\xFF\xFE[\0", true},
                 {"be.txt", "\xFE\xFF\0[", true},
                 {"ansi.txt", "[d", false},
                 {"short.txt", "[", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The Unicode samples contain NUL bytes, at which strlen would stop, so their length of 4
        // is given directly. "short.txt" has a single byte, too few for a mark.
        WriteBytes(Folder() + c.name, std::string(c.bytes, c.bytes + (c.unicode ? 4 : std::strlen(c.bytes))));
        QnOSAL::QnString encoding, probe;
        EXPECT_EQ(CQN_BeautyDialogDesigner::ConvertEncodingToCRTMode((Folder() + c.name).c_str(), encoding, probe),
                  c.unicode);
        EXPECT_STREQ(static_cast<const char*>(encoding), c.unicode ? "UNICODE" : "");
    }
    QnOSAL::QnString encoding, probe;
    // A file that is not there answers false as well, so the result alone does not tell it from an
    // ANSI file.
    EXPECT_FALSE(CQN_BeautyDialogDesigner::ConvertEncodingToCRTMode((Folder() + "missing").c_str(), encoding, probe));

    // The length 6 is given because of the NUL inside; without it the string would end after the
    // first character. The NUL and the CR LF both show whether the copy is made byte by byte.
    const std::string bytes("a\0b\r\nc", 6);
    WriteBytes(Folder() + "source.bin", bytes);
    // Longer than the source, so that an end of the old content left standing would be found.
    WriteBytes(Folder() + "target.bin", "longer old content");
    EXPECT_TRUE(
        CQN_BeautyDialogDesigner::CopyFiles((Folder() + "source.bin").c_str(), (Folder() + "target.bin").c_str()));
    EXPECT_EQ(ReadBytes(Folder() + "target.bin"), bytes);
    EXPECT_FALSE(CQN_BeautyDialogDesigner::CopyFiles((Folder() + "missing").c_str(), (Folder() + "copy.bin").c_str()));
    // The source is missing, so no empty target may be left behind either.
    EXPECT_FALSE(Exists(Folder() + "copy.bin"));
}
} // namespace
