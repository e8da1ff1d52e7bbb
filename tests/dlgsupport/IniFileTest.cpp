// The private-profile reader of the older style sheets: primary and fallback files, rectangles,
// prefixed button and static keys, point lists, fonts, and the log of missing keys.
#include <windows.h>

#include <afx.h>

#include "IniFile.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "QnTestPaths.h"

namespace
{
// Gives each test a new reader on the same two fixture files. The primary file is asked first and
// the fallback file second, except where a test shows otherwise.
class IniFileTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_primary = qntest::FixturePath("legacy_primary.ini");
        m_fallback = qntest::FixturePath("legacy_fallback.ini");
        m_ini.Init(m_primary.c_str(), m_fallback.c_str());
    }

    // What the log file holds for the key; empty when it was not logged.
    std::string Logged(const std::string& log, const char* section, const char* key)
    {
        // The profile call copies its default, here the empty text, when the key or the file is
        // missing. An empty answer therefore means that nothing was logged.
        char value[64] = "";
        GetPrivateProfileStringA(section, key, "", value, sizeof(value), log.c_str());
        return value;
    }

    std::string m_primary;
    std::string m_fallback;
    CIniFile m_ini;
};

// Each row names the source of its text. The search goes from the primary file to the fallback
// file and then to the caller's default, and an empty value sends it on just as a missing key
// does.
TEST_F(IniFileTest, StringsComeFromThePrimaryThenTheFallbackFile)
{
    struct Case
    {
        const char* key;
        const char* expected;
    } cases[] = {
        {"Text", "hello world"},           // primary
        {"OnlyFallback", "fallback text"}, // fallback only
        {"Empty", "from fallback"},        // an empty value counts as missing
        {"Missing", "default"},            // neither
    };
    for (const Case& c : cases)
    {
        // The buffer starts with other text, so a call that wrote nothing would fail the
        // comparison.
        char out[64] = "garbage";
        m_ini.ReadControlString("Main", c.key, "default", out, sizeof(out));
        EXPECT_STREQ(c.expected, out) << c.key;
    }
}

TEST_F(IniFileTest, StringsAreCutToTheCallersBuffer)
{
    // The array is larger than the size of 6 that is passed. Five characters and the terminator
    // fill bytes 0 to 5, and byte 6 must still hold its 'x'.
    char out[8];
    memset(out, 'x', sizeof(out));
    m_ini.ReadControlString("Main", "Text", "", out, 6);
    EXPECT_STREQ("hello", out);
    EXPECT_EQ('x', out[6]);

    // A default longer than the buffer is cut the same way.
    m_ini.ReadControlString("Main", "Missing", "a long default", out, 4);
    EXPECT_STREQ("a l", out);
}

TEST_F(IniFileTest, IntegersComeFromEitherFileAndAllBitsSetReadsAsMissing)
{
    EXPECT_EQ(42u, m_ini.ReadControlInt("Main", "Number", 5));
    EXPECT_EQ(77u, m_ini.ReadControlInt("Main", "FallbackInt", 5));
    EXPECT_EQ(5u, m_ini.ReadControlInt("Main", "Missing", 5));
    // A number with all bits set is the same as the reader's mark for a key it did not find, so
    // the caller gets the default 5 although the key is there.
    EXPECT_EQ(5u, m_ini.ReadControlInt("Main", "AllBits", 5));
}

TEST_F(IniFileTest, SectionsAreLookedUpInThePrimaryFileOnly)
{
    // Section names match without regard to case but must match whole: "Mai" does not find "Main".
    // A null name answers 0.
    EXPECT_EQ(1, m_ini.SectionExists("main"));
    EXPECT_EQ(1, m_ini.SectionExists("DEFAULT"));
    EXPECT_EQ(0, m_ini.SectionExists("FallbackOnly"));
    EXPECT_EQ(0, m_ini.SectionExists("Mai"));
    EXPECT_EQ(0, m_ini.SectionExists(nullptr));
}

TEST_F(IniFileTest, RectanglesTakeUpToFourNumbers)
{
    // The answer tells whether the key was found, not whether four numbers were read. Numbers that
    // are not there become 0, while a missing key answers 0 and gives the rectangle 0, 0, 1, 1.
    struct Case
    {
        const char* key;
        int answer;
        CRect expected;
    } cases[] = {
        {"Rect", 1, CRect(5, 6, 7, 8)},
        {"Partial", 1, CRect(5, 6, 0, 0)},
        // After a number exactly one character is skipped; ", 30" then holds no number.
        {"Spaced", 1, CRect(10, 20, 0, 0)},
        // A value that was found counts as found without any number.
        {"NoDigits", 1, CRect(0, 0, 0, 0)},
        {"FallbackRect", 1, CRect(9, 8, 7, 6)},
        {"Missing", 0, CRect(0, 0, 1, 1)},
    };
    for (const Case& c : cases)
    {
        // Starting from -1 shows that the call writes all four edges, on failure as well.
        CRect out(-1, -1, -1, -1);
        EXPECT_EQ(c.answer, m_ini.ReadControlValue("Main", c.key, &out)) << c.key;
        EXPECT_EQ(c.expected, out) << c.key;
    }
}

TEST_F(IniFileTest, RectanglesUseTheFallbackFileOnlyWhenOneWasNamed)
{
    CIniFile withoutFallback;
    // An object that never had a fallback named gets an empty one here, so a key that only the
    // fallback file holds stays missing.
    withoutFallback.Init(m_primary.c_str(), "");
    CRect out;
    EXPECT_EQ(0, withoutFallback.ReadControlValue("Main", "FallbackRect", &out));
    EXPECT_EQ(CRect(0, 0, 1, 1), out);

    // An empty fallback later keeps the one named before.
    m_ini.Init(m_primary.c_str(), "");
    // SetUp had already named the fallback for this object. Init with an empty name replaces the
    // primary file only, so the key is still found.
    EXPECT_EQ(1, m_ini.ReadControlValue("Main", "FallbackRect", &out));
    EXPECT_EQ(CRect(9, 8, 7, 6), out);

    // Copies read the same files.
    CIniFile copy(m_ini);
    // Copying and assigning must both carry the two file names over, and the key from the fallback
    // file proves the second one.
    CIniFile assigned;
    assigned = m_ini;
    EXPECT_EQ(1, copy.ReadControlValue("Main", "FallbackRect", &out));
    EXPECT_EQ(1, assigned.ReadControlValue("Main", "FallbackRect", &out));
}

// The keys are tried in a fixed order: prefix and name, then "Btn" or "STAT" and name, both in the
// given section, then the default prefix and name in [Default]. For Rec and Stop that is RecStop,
// BtnStop and DefStop. An empty default prefix ends the search for buttons, whereas statics then
// look for "STAT" and the name in [Default].
TEST_F(IniFileTest, ButtonAndStaticRectanglesTryPrefixedKeysThenTheDefaultSection)
{
    struct Case
    {
        bool button;
        const char* prefix;
        const char* name;
        const char* defaultPrefix;
        int answer;
        CRect expected;
    } cases[] = {
        {true, "Play", "Stop", "Def", 1, CRect(1, 2, 3, 4)},      // PlayStop
        {true, "Play", "Close", "Def", 1, CRect(11, 12, 13, 14)}, // BtnClose
        {true, "Rec", "Stop", "Def", 1, CRect(30, 31, 32, 33)},   // [Default] DefStop
        {true, "Rec", "Stop", "", 0, CRect(0, 0, 1, 1)},          // no default prefix: no third try
        {true, "Rec", "Stop", nullptr, 0, CRect(0, 0, 1, 1)},
        {false, "Play", "Label", "Def", 1, CRect(21, 22, 23, 24)}, // STATLabel
        {false, "Play", "Info", "", 1, CRect(40, 41, 42, 43)},     // [Default] STATInfo
        {false, "Play", "Info", "Def", 0, CRect(0, 0, 1, 1)},      // [Default] DefInfo is missing
    };
    for (const Case& c : cases)
    {
        CRect out(-1, -1, -1, -1);
        const int answer = c.button ? m_ini.ReadButtonControlValue("Main", c.prefix, c.name, c.defaultPrefix, &out)
                                    : m_ini.ReadStaticControlValue("Main", c.prefix, c.name, c.defaultPrefix, &out);
        EXPECT_EQ(c.answer, answer) << c.prefix << c.name;
        EXPECT_EQ(c.expected, out) << c.prefix << c.name;
    }
}

TEST_F(IniFileTest, OverLongComposedKeysAreNotFoundAndNothingOverflows)
{
    // For "Stop" the first key is too long and BtnStop is not in the section, so nothing is found.
    // For "Close" the first key has 41 characters and is passed over, and the search goes on to
    // BtnClose, which is there. An over-long key therefore skips one step and does not end the
    // search.
    const std::string prefix(36, 'P');
    CRect out(-1, -1, -1, -1);
    // 36 + 4 characters do not fit the 39 a composed key may have; "Btn" + "Stop" still does.
    EXPECT_EQ(0, m_ini.ReadButtonControlValue("Main", prefix.c_str(), "Stop", "", &out));
    EXPECT_EQ(CRect(0, 0, 1, 1), out);
    EXPECT_EQ(1, m_ini.ReadButtonControlValue("Main", prefix.c_str(), "Close", "", &out));
    EXPECT_EQ(CRect(11, 12, 13, 14), out);
    // With an empty prefix the name alone has 60 characters and with "STAT" it has 64, so neither
    // key fits the 39.
    const std::string name(60, 'N');
    EXPECT_EQ(0, m_ini.ReadStaticControlValue("Main", "", name.c_str(), "", &out));
    EXPECT_EQ(CRect(0, 0, 1, 1), out);
}

TEST_F(IniFileTest, RegionsArePointListsCountedByCommas)
{
    // Two numbers make a point, so the count comes from the commas: three commas separate four
    // numbers and give two points. A list whose numbers do not pair up gives no points at all.
    struct Case
    {
        const char* key;
        std::vector<CPoint> expected;
    } cases[] = {
        {"Region", {CPoint(1, 2), CPoint(3, 4)}},
        {"RegionRadix", {CPoint(16, 16)}},
        // Five commas make three points; the skipped empty fields leave the last one at 0.
        {"RegionGaps", {CPoint(1, 2), CPoint(3, 4), CPoint(0, 0)}},
        {"RegionOdd", {}},
        {"Missing", {}},
    };
    for (const Case& c : cases)
    {
        // The pointer starts out non-null, so the null expected after an empty answer must have
        // been written by the call.
        CPoint* points = new CPoint[3];
        const int count = m_ini.GetRegionFromIni("Main", c.key, &points);
        // This has to stop the test on a wrong count, since the loop below indexes the expected
        // points by it.
        ASSERT_EQ(int(c.expected.size()), count) << c.key;
        if (count == 0)
        {
            EXPECT_EQ(nullptr, points) << c.key;
        }
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(c.expected[i], points[i]) << c.key << " point " << i;
        // The array handed out belongs to the caller. After a count of 0 the pointer is null,
        // which delete[] accepts.
        delete[] points;
    }
}

TEST_F(IniFileTest, ListAndMenuFontsTakeHeightAndFaceWithDefaults)
{
    LOGFONTA menu;
    // Filling the structure with a pattern shows that the fields checked below are really set, the
    // zero ones included.
    memset(&menu, 0x55, sizeof(menu));
    m_ini.CreateNormalMenuFont("Menu", &menu);
    EXPECT_EQ(-12, menu.lfHeight);
    EXPECT_STREQ("Verdana", menu.lfFaceName);
    EXPECT_EQ(FW_NORMAL, menu.lfWeight);
    EXPECT_EQ(ANTIALIASED_QUALITY, menu.lfQuality);
    EXPECT_EQ(0, menu.lfWidth);
    EXPECT_EQ(0, menu.lfItalic);
    EXPECT_EQ(DEFAULT_CHARSET, menu.lfCharSet);
    EXPECT_EQ(OUT_STRING_PRECIS, menu.lfOutPrecision);
    EXPECT_EQ(CLIP_STROKE_PRECIS, menu.lfClipPrecision);
    EXPECT_EQ(0x22, menu.lfPitchAndFamily);

    // The structure still holds Verdana and -12 from the call before, so the defaults must
    // overwrite them. Menus default to -11 and lists to -10.
    m_ini.CreateNormalMenuFont("NoFontKeys", &menu);
    EXPECT_EQ(-11, menu.lfHeight);
    EXPECT_STREQ("Arial", menu.lfFaceName);

    LOGFONTA list;
    m_ini.CreateNormalListFont("NoFontKeys", &list);
    EXPECT_EQ(-10, list.lfHeight);
    EXPECT_EQ(FW_BOLD, list.lfWeight);
    EXPECT_EQ(DRAFT_QUALITY, list.lfQuality);
    EXPECT_STREQ("Arial", list.lfFaceName);
}

TEST_F(IniFileTest, MissingKeysAreLoggedAsNotUsedOnlyWithLoggingOn)
{
    // The folder is a fresh one, so an entry of an earlier run cannot pass for one of this run.
    const std::string log = qntest::FreshOutputFolder("inilog") + "\\missing.ini";
    m_ini.SetLogFileName(log.c_str());
    char text[16];
    CRect rect;
    m_ini.ReadControlString("Main", "Silent", "", text, sizeof(text));
    // The log file is already named at this point. Naming it is not enough; logging has to be
    // switched on as well.
    EXPECT_EQ("", Logged(log, "Main", "Silent"));

    m_ini.SetLogging(true);
    EXPECT_TRUE(m_ini.GetLogging());
    m_ini.ReadControlString("Main", "NoText", "", text, sizeof(text));
    m_ini.ReadControlInt("Main", "NoInt", 0);
    // One call logs three keys, because each key it tries and does not find is entered under the
    // section where it was looked for.
    m_ini.ReadButtonControlValue("Main", "Play", "Pause", "Def", &rect);
    LOGFONTA font;
    m_ini.CreateNormalListFont("NoFontKeys", &font);
    // This key exists, so it must leave no entry even with logging on.
    m_ini.ReadControlString("Main", "Text", "", text, sizeof(text));

    EXPECT_EQ("not used", Logged(log, "Main", "NoText"));
    EXPECT_EQ("not used", Logged(log, "Main", "NoInt"));
    EXPECT_EQ("not used", Logged(log, "Main", "PlayPause"));
    EXPECT_EQ("not used", Logged(log, "Main", "BtnPause"));
    EXPECT_EQ("not used", Logged(log, "Default", "DefPause"));
    EXPECT_EQ("not used", Logged(log, "NoFontKeys", "Font_Height"));
    EXPECT_EQ("not used", Logged(log, "NoFontKeys", "Font_Name"));
    EXPECT_EQ("", Logged(log, "Main", "Text"));
}
} // namespace
