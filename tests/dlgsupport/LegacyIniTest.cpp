// The legacy settings base of the controls: key lookup in a section and a fallback section, through
// the platform or an attached reader, the typed conversions, the house-font alternative and the
// bounds of its stored texts.
#include <windows.h>

#include <afx.h>

#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "HouseFont.h"
#include "QNIniFileReader.h"
#include "QNLegacyIniFileSupport.h"
#include "QnTestPaths.h"

namespace
{
// Each test gets a settings object with nothing stored in it, and therefore passes the file name
// itself unless it is about the stored one.
class LegacyIniTest : public ::testing::Test
{
  protected:
    void SetUp() override { m_file = qntest::FixturePath("legacy_support.ini"); }
    const char* file() const { return m_file.c_str(); }

    std::string m_file;
    CQNLegacyIniFileSupport m_ini;
};

// The answer is 1 when the key was found in either section and 0 when the default was used. The
// value is written in both cases.
TEST_F(LegacyIniTest, KeysComeFromTheSectionThenTheFallbackSection)
{
    int value = -1;
    EXPECT_EQ(1, m_ini.LoadIniInt(&value, 5, "Count", "Main", file(), "Common"));
    EXPECT_EQ(17, value);
    EXPECT_EQ(1, m_ini.LoadIniInt(&value, 5, "OnlyCommon", "Main", file(), "Common"));
    EXPECT_EQ(3, value);
    // An empty fallback name leaves out the second lookup, so the key that was just found in
    // Common is now missing and the default 5 comes back.
    EXPECT_EQ(0, m_ini.LoadIniInt(&value, 5, "OnlyCommon", "Main", file(), ""));
    EXPECT_EQ(5, value);
    EXPECT_EQ(0, m_ini.LoadIniInt(&value, -8, "Missing", "Main", file(), "Common"));
    EXPECT_EQ(-8, value);

    // An empty value in the section counts as missing.
    char name[CQNLegacyIniFileSupport::kTextSize];
    EXPECT_EQ(1, m_ini.LoadIniFileName(name, "", "def", "EmptyInMain", "Main", file(), "Common"));
    EXPECT_STREQ("from common", name);
}

TEST_F(LegacyIniTest, EmptyFileAndSectionArgumentsMeanTheStoredOnes)
{
    int value = -1;
    // Nothing has been stored yet, so the empty arguments stand for empty texts and only the
    // default is left.
    EXPECT_EQ(0, m_ini.LoadIniInt(&value, 5, "Count", "", "", ""));
    EXPECT_EQ(5, value);

    char storedFile[MAX_PATH];
    strcpy(storedFile, file());
    char storedSection[] = "Stored";
    m_ini.SetIniFileSection(storedFile, storedSection);
    // File and section both come from the stored texts here and lead to [Stored]. In the next call
    // the given section wins while the file is still the stored one, which leads back to the 17 of
    // [Main].
    EXPECT_EQ(1, m_ini.LoadIniInt(&value, 5, "Count", "", "", ""));
    EXPECT_EQ(99, value);
    EXPECT_EQ(1, m_ini.LoadIniInt(&value, 5, "Count", "Main", "", ""));
    EXPECT_EQ(17, value);

    // Copies keep the stored texts.
    CQNLegacyIniFileSupport copy(m_ini);
    EXPECT_EQ(1, copy.LoadIniInt(&value, 5, "Count", "", "", ""));
    EXPECT_EQ(99, value);
}

TEST_F(LegacyIniTest, RectanglesColoursAndFileNamesConvertFoundAndDefaultTexts)
{
    CRect rect(-1, -1, -1, -1);
    EXPECT_EQ(1, m_ini.LoadIniRect(&rect, "", "Rect", "Main", file(), ""));
    EXPECT_EQ(CRect(10, 20, 30, 40), rect);
    // The key is there but holds too few numbers. The numbers it has are still written and the
    // rest become 0, yet the answer is 0, so a caller cannot take 0 to mean that the output is
    // unchanged.
    EXPECT_EQ(0, m_ini.LoadIniRect(&rect, "", "Short", "Main", file(), ""));
    EXPECT_EQ(CRect(10, 20, 0, 0), rect);
    // The default is a text that goes through the same conversion as a value from the file.
    EXPECT_EQ(0, m_ini.LoadIniRect(&rect, "5,6,7,8", "Missing", "Main", file(), ""));
    EXPECT_EQ(CRect(5, 6, 7, 8), rect);
    EXPECT_EQ(1, m_ini.LoadIniRect(&rect, "", "CommonRect", "Main", file(), "Common"));
    EXPECT_EQ(CRect(1, 2, 3, 4), rect);

    DWORD colour = 0;
    EXPECT_EQ(1, m_ini.LoadIniRGB(&colour, "", "Colour", "Main", file(), ""));
    EXPECT_EQ(RGB(255, 128, 44), colour);
    // A colour text with too few parts is filled up with 0, so "1,2" gives red 1, green 2 and blue
    // 0.
    EXPECT_EQ(0, m_ini.LoadIniRGB(&colour, "1,2", "Missing", "Main", file(), ""));
    EXPECT_EQ(RGB(1, 2, 0), colour);

    char name[CQNLegacyIniFileSupport::kTextSize];
    // The folder is put in front of whatever text results, the default included, and no separator
    // is added: the folder has to bring its own backslash.
    EXPECT_EQ(1, m_ini.LoadIniFileName(name, "C:\\skins\\", "none.bmp", "Bitmap", "Main", file(), ""));
    EXPECT_STREQ("C:\\skins\\skin\\knob.bmp", name);
    EXPECT_EQ(0, m_ini.LoadIniFileName(name, "C:\\skins\\", "none.bmp", "Missing", "Main", file(), ""));
    EXPECT_STREQ("C:\\skins\\none.bmp", name);
}

TEST_F(LegacyIniTest, NullArgumentsFindNothingAndNullOutputsStayUntouched)
{
    CRect rect(-1, -1, -1, -1);
    // A null argument is not treated like a missing key. The default text is ignored and the
    // output is cleared, whereas a missing key would give 5, 6, 7, 8.
    EXPECT_EQ(0, m_ini.LoadIniRect(&rect, "5,6,7,8", nullptr, "Main", file(), ""));
    EXPECT_EQ(CRect(0, 0, 0, 0), rect);
    int value = -1;
    // Count exists in [Main], yet the null fallback section alone makes the call fail, and the
    // value becomes 0 instead of the default 5. An empty text is the way to name no fallback.
    EXPECT_EQ(0, m_ini.LoadIniInt(&value, 5, "Count", "Main", file(), nullptr));
    EXPECT_EQ(0, value);
    char name[CQNLegacyIniFileSupport::kTextSize];
    // With a null section neither the value nor the default is used, so the folder stands alone.
    EXPECT_EQ(0, m_ini.LoadIniFileName(name, "folder\\", "def", "Bitmap", nullptr, file(), ""));
    EXPECT_STREQ("folder\\", name);
    LOGFONTA font;
    EXPECT_EQ(0, m_ini.LoadIniFont(&font, "Arial", "10", nullptr, "FontParams", "Main", file(), ""));
    EXPECT_STREQ("", font.lfFaceName);
    EXPECT_EQ(NONANTIALIASED_QUALITY, font.lfQuality);

    // The keys asked for exist, so the 0 comes from the null output.
    EXPECT_EQ(0, m_ini.LoadIniRect(nullptr, "", "Rect", "Main", file(), ""));
    EXPECT_EQ(0, m_ini.LoadIniRGB(nullptr, "", "Colour", "Main", file(), ""));
    EXPECT_EQ(0, m_ini.LoadIniInt(nullptr, 0, "Count", "Main", file(), ""));
    EXPECT_EQ(0, m_ini.LoadIniFileName(nullptr, "", "", "Bitmap", "Main", file(), ""));
    EXPECT_EQ(0, m_ini.LoadIniFont(nullptr, "", "", "FontFace", "FontParams", "Main", file(), ""));
}

TEST_F(LegacyIniTest, FontsTakeFaceAndParameters)
{
    LOGFONTA font;
    // The pattern makes sure that fields such as lfWidth, expected to be 0, are set by the call.
    memset(&font, 0x55, sizeof(font));
    EXPECT_EQ(1, m_ini.LoadIniFont(&font, "", "", "FontFace", "FontParams", "Main", file(), ""));
    EXPECT_STREQ("Arial", font.lfFaceName); // leading tab stripped
    EXPECT_EQ(12, font.lfHeight);
    EXPECT_EQ(700, font.lfWeight);
    EXPECT_EQ(1, font.lfItalic);
    EXPECT_EQ(0, font.lfUnderline);
    EXPECT_EQ(NONANTIALIASED_QUALITY, font.lfQuality);
    EXPECT_EQ(OUT_TT_ONLY_PRECIS, font.lfOutPrecision);
    EXPECT_EQ(DEFAULT_CHARSET, font.lfCharSet);
    EXPECT_EQ(0, font.lfWidth);

    EXPECT_EQ(1, m_ini.LoadIniFont(&font, "", "", "FontFace", "PlainParams", "Main", file(), ""));
    EXPECT_EQ(5, font.lfQuality);
    EXPECT_EQ(DEFAULT_CHARSET, font.lfCharSet);

    // Only one of the two keys found: the font is built but does not count as found.
    EXPECT_EQ(0, m_ini.LoadIniFont(&font, "Verdana", "-9 400 0 0 0 2", "Missing", "FontParams", "Main", file(), ""));
    EXPECT_STREQ("Verdana", font.lfFaceName);
    EXPECT_EQ(12, font.lfHeight);
    EXPECT_EQ(0, m_ini.LoadIniFont(&font, "Verdana", "-9 400 0 0 0 2", "FontFace", "Missing", "Main", file(), ""));
    EXPECT_EQ(-9, font.lfHeight);
    EXPECT_EQ(2, font.lfCharSet);
    EXPECT_EQ(0, font.lfQuality);
}

// The first calls need a machine without the house font, so that the face named in the file counts
// as unavailable.
TEST_F(LegacyIniTest, AnUnavailableHouseFaceFallsBackToTheAlternativeKeys)
{
    LOGFONTA font;
    // The alternative keys belong to the same lookup, and finding the font there still answers 1.
    EXPECT_EQ(1, m_ini.LoadIniFont(&font, "", "", "QFace", "QParams", "Main", file(), ""));
    EXPECT_STREQ("Tahoma", font.lfFaceName);
    EXPECT_EQ(9, font.lfHeight);
    EXPECT_EQ(700, font.lfWeight);
    EXPECT_EQ(1, font.lfUnderline);
    EXPECT_EQ(5, font.lfQuality);

    // Without alternative keys the first font is still handed out.
    EXPECT_EQ(0, m_ini.LoadIniFont(&font, "", "", "NoAltFace", "NoAltParams", "Main", file(), ""));
    EXPECT_STREQ("Quenor Corpid", font.lfFaceName);
    EXPECT_EQ(11, font.lfHeight);

    // From here on the face exists for this process, so the same keys as in the first call now
    // give the first font with height 14 and the alternative is not used.
    PrivateHouseFont installed;
    ASSERT_TRUE(installed.added());
    EXPECT_EQ(1, m_ini.LoadIniFont(&font, "", "", "QFace", "QParams", "Main", file(), ""));
    EXPECT_STREQ("Quenor Corpid", font.lfFaceName);
    EXPECT_EQ(14, font.lfHeight);
}

TEST_F(LegacyIniTest, AnAttachedReaderAnswersInPlaceOfTheFile)
{
    // The reader lives in the test body while m_ini belongs to the fixture and outlives it. The
    // reader is therefore detached at the end, before it goes out of scope.
    CQNIniFileReader reader;
    const char text[] = "[Main]\r\nCount=123\r\n[Common]\r\nOnlyCommon=456\r\n";
    // The length leaves out the terminator, so the reader gets the characters of the text alone.
    ASSERT_TRUE(reader.LoadFromText(text, strlen(text)));
    // The call answers the reader attached before: null here, and this reader when it is detached
    // below.
    EXPECT_EQ(nullptr, m_ini.SetIniFileReader(&reader));

    int value = -1;
    EXPECT_EQ(1, m_ini.LoadIniInt(&value, 5, "Count", "Main", file(), "Common"));
    EXPECT_EQ(123, value);
    // No file of this name is needed, since the lookup goes to the attached reader.
    EXPECT_EQ(1, m_ini.LoadIniInt(&value, 5, "OnlyCommon", "Main", "any.ini", "Common"));
    EXPECT_EQ(456, value);
    // A file name must still be known.
    EXPECT_EQ(0, m_ini.LoadIniInt(&value, 5, "Count", "Main", "", "Common"));
    EXPECT_EQ(5, value);
    CRect rect;
    // The default is converted as usual when the lookup cannot start, here from numbers separated
    // by spaces.
    EXPECT_EQ(0, m_ini.LoadIniRect(&rect, "1 2 3 4", "Count", "Main", "", ""));
    EXPECT_EQ(CRect(1, 2, 3, 4), rect);

    EXPECT_EQ(&reader, m_ini.SetIniFileReader(nullptr));
}

TEST_F(LegacyIniTest, LongTextsAreCutAtTheirFieldsAndBuffers)
{
    const std::string longText(400, 'n');
    m_ini.SetCtrlName(longText.c_str());
    // The buffer has 40 bytes more than the calls may use. The '#' at index kTextSize is the first
    // byte past the limit and shows that nothing was written there.
    char out[CQNLegacyIniFileSupport::kTextSize + 40];
    memset(out, '#', sizeof(out));
    m_ini.GetCtrlName(out);
    EXPECT_EQ(std::string(259, 'n'), std::string(out));
    EXPECT_EQ('#', out[CQNLegacyIniFileSupport::kTextSize]);

    // A value of 300 characters is read as 259; the folder and the value together stop at 260 bytes.
    memset(out, '#', sizeof(out));
    EXPECT_EQ(1, m_ini.LoadIniFileName(out, "", "", "Long", "Main", file(), ""));
    EXPECT_EQ(259u, strlen(out));
    memset(out, '#', sizeof(out));
    // The folder alone is 400 characters long and takes up all 259 places, so nothing of the value
    // is appended. The key was found, and the answer is still 1.
    EXPECT_EQ(1, m_ini.LoadIniFileName(out, longText.c_str(), "", "Long", "Main", file(), ""));
    EXPECT_EQ(std::string(259, 'n'), std::string(out));
    EXPECT_EQ('#', out[CQNLegacyIniFileSupport::kTextSize]);

    // A stored file name and section that are too long are cut, not overrun.
    std::string longName(300, 's');
    m_ini.SetIniFileSection(longName.data(), longName.data());
    int value = -1;
    // The shortened file name leads to no file, so the lookup ends in the default.
    EXPECT_EQ(0, m_ini.LoadIniInt(&value, 7, "Count", "", "", ""));
    EXPECT_EQ(7, value);
}
} // namespace
