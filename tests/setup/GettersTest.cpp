// Typed settings getters and the value utilities of CQNGUIUtils.
#include <windows.h>

#include <afxwin.h>

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "QNGUILibrary.h"
#include "QNGUIUtils.h"
#include "QNIniFileReader.h"
#include "QN_DIB.h"
#include "QnTestPaths.h"
#include "SetupTestFiles.h"

// Rectangles and sizes in failure messages.
void PrintTo(const CRect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads must stay in the
// global namespace, where MFC declares the types. Inside the unnamed namespace below they would
// not be found.
void PrintTo(const CSize& s, std::ostream* os)
{
    *os << "(" << s.cx << ", " << s.cy << ")";
}
void PrintTo(const CPoint& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}

namespace
{
// Builds a reader from a text in memory, so the tests need no file. The caller owns it, and a raw
// pointer taken from it is valid only as long as the returned object lives.
std::unique_ptr<CQNIniFileReader> ReaderOf(const std::string& text)
{
    auto reader = std::make_unique<CQNIniFileReader>(nullptr);
    EXPECT_TRUE(reader->LoadFromText(text.c_str(), text.size()));
    return reader;
}

// One text and the rectangle it must give. The texts are literals, so the bare pointers stay
// valid.
struct RectCase
{
    const char* text;
    CRect expected;
};
} // namespace

TEST(Getters, RectTextTakesFourNumbersSeparatedByCommasOrBlanks)
{
    // Commas and blanks may be mixed, signs are read, and a fifth number is ignored: the fourth
    // case gives -5, 6, 7, 8 and drops the 9. Numbers missing at the end read 0.
    const RectCase cases[] = {
        {"10, 20, 30, 40", {10, 20, 30, 40}},
        {"10 20 30 40", {10, 20, 30, 40}},
        {"10,20,30,40", {10, 20, 30, 40}},
        {"  -5,+6 , 7 8 9", {-5, 6, 7, 8}},
        {"10,20", {10, 20, 0, 0}},
        // The first number that is not there stops the parse: it and all after it read 0.
        {"1 x 3 4", {1, 0, 0, 0}},
        {"letters", {0, 0, 0, 0}},
        {"", {0, 0, 0, 0}},
    };
    for (const RectCase& c : cases)
    {
        // Starts with nines, so that a zero in the result was written by the parser and is not
        // left over.
        CRect rect(9, 9, 9, 9);
        // The answer is true even for an empty text or one of letters. Only a null text or a null
        // rectangle gives false, so callers cannot use the answer to tell whether the text was
        // well formed.
        EXPECT_TRUE(CQNGUIUtils::GetRect(c.text, &rect)) << c.text;
        EXPECT_EQ(rect, c.expected) << c.text;
    }
    CRect rect;
    EXPECT_FALSE(CQNGUIUtils::GetRect(nullptr, &rect));
    EXPECT_FALSE(CQNGUIUtils::GetRect("1 2 3 4", nullptr));
}

TEST(Getters, RectAndColorTextsAreReadUpToTheir255thCharacter)
{
    // The fourth number starts at character 255: only its first digit is within reach.
    std::string text = "1 2 3" + std::string(249, ' ') + "4567";
    CRect rect;
    // "1 2 3" and 249 blanks take 254 characters, so the 4 is the 255th and the digits 567 lie
    // beyond it. The bottom edge therefore reads 4 and not 4567.
    ASSERT_TRUE(CQNGUIUtils::GetRect(text.c_str(), &rect));
    EXPECT_EQ(rect, CRect(1, 2, 3, 4));
    // A value of the reader's full 511 characters.
    text = "7,8,9,10" + std::string(503, ' ');
    ASSERT_EQ(text.size(), 511u);
    ASSERT_TRUE(CQNGUIUtils::GetRect(text.c_str(), &rect));
    EXPECT_EQ(rect, CRect(7, 8, 9, 10));
    DWORD color = 0;
    text = "1" + std::string(300, ',');
    // The text has 301 characters, more than the 255 that are read. It must be cut without harm,
    // and the two components that are not there read 0.
    ASSERT_TRUE(CQNGUIUtils::GetColorRef(text.c_str(), &color));
    EXPECT_EQ(color, RGB(1, 0, 0));
}

TEST(Getters, ColorTextKeepsTheLowByteOfEachComponent)
{
    struct Case
    {
        const char* text;
        DWORD expected;
    };
    // 256 is 0x100, whose low byte is 0, and -1 ends in 0xFF, which gives 255. Nothing is clamped,
    // so 256 becomes black and not full red. Missing components and letters read 0.
    const Case cases[] = {
        {"255,128,0", RGB(255, 128, 0)}, {"0 0 255", RGB(0, 0, 255)}, {"256,0,0", 0},
        {"-1,0,0", RGB(255, 0, 0)},      {"1,2", RGB(1, 2, 0)},       {"x", 0},
    };
    for (const Case& c : cases)
    {
        // No case expects this value, so a call that left the color unwritten would fail the
        // comparison.
        DWORD color = 0xDEADBEEF;
        EXPECT_TRUE(CQNGUIUtils::GetColorRef(c.text, &color)) << c.text;
        EXPECT_EQ(color, c.expected) << c.text;
    }
    DWORD color = 0;
    // The cast gives the null pointer the type of a text, so that the overload that parses a text
    // is the one called.
    EXPECT_FALSE(CQNGUIUtils::GetColorRef(static_cast<const char*>(nullptr), &color));
}

TEST(Getters, LogFontReadsFaceAndSixNumbers)
{
    LOGFONTA font;
    // Filled with a pattern so that the zero width and escapement checked below prove that the
    // function clears the record itself.
    memset(&font, 0x55, sizeof(font));
    // The numbers are height, weight, italic, underline, the one that decides the quality, and
    // character set. The height -11.7 is cut to -11, a fifth number of 0 gives DEFAULT_QUALITY,
    // and a character set of 0 becomes g_DefaultCharSet.
    ASSERT_TRUE(CQNGUIUtils::GetLogFont(font, "  Tahoma", "-11.7 700 1 0 0 0"));
    EXPECT_STREQ(font.lfFaceName, "Tahoma");
    EXPECT_EQ(font.lfHeight, -11);
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_EQ(font.lfItalic, 1);
    EXPECT_EQ(font.lfUnderline, 0);
    EXPECT_EQ(font.lfQuality, DEFAULT_QUALITY);
    EXPECT_EQ(font.lfOutPrecision, OUT_TT_ONLY_PRECIS);
    EXPECT_EQ(font.lfCharSet, g_DefaultCharSet);
    EXPECT_EQ(font.lfWidth, 0);
    EXPECT_EQ(font.lfEscapement, 0);

    // Missing numbers keep their defaults, among them "not antialiased".
    ASSERT_TRUE(CQNGUIUtils::GetLogFont(font, "\tArial ", "8,400"));
    // Blanks and tabs are skipped only in front of the face name; the one behind it stays.
    EXPECT_STREQ(font.lfFaceName, "Arial ");
    EXPECT_EQ(font.lfHeight, 8);
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_EQ(font.lfItalic, 0);
    EXPECT_EQ(font.lfQuality, NONANTIALIASED_QUALITY);

    ASSERT_TRUE(CQNGUIUtils::GetLogFont(font, "Verdana", "12 400 5 7 0 128"));
    // Italic and underline are stored as 1 for any number other than 0, here 5 and 7.
    EXPECT_EQ(font.lfItalic, 1);
    EXPECT_EQ(font.lfUnderline, 1);
    EXPECT_EQ(font.lfCharSet, 128);

    // Null texts are allowed and give an empty face and a height of 0; the call still succeeds.
    ASSERT_TRUE(CQNGUIUtils::GetLogFont(font, nullptr, nullptr));
    EXPECT_STREQ(font.lfFaceName, "");
    EXPECT_EQ(font.lfHeight, 0);
}

TEST(Getters, LogFontCutsALongFaceToWhatTheFontHolds)
{
    LOGFONTA font;
    // 511 characters are the most that the reader delivers for one value, so this is the longest
    // face a settings file can supply through it.
    const std::string face(511, 'F');
    ASSERT_TRUE(CQNGUIUtils::GetLogFont(font, face.c_str(), "10"));
    // The last place is needed for the terminating zero: LF_FACESIZE is 32, so 31 characters of
    // the name remain.
    EXPECT_EQ(std::string(font.lfFaceName), std::string(LF_FACESIZE - 1, 'F'));
    // The numbers that follow the face in the record are untouched.
    EXPECT_EQ(font.lfHeight, 10);
}

TEST(Getters, RectsComeInGroupsOfFour)
{
    struct Case
    {
        const char* text;
        std::vector<CRect> expected;
    };
    // Parentheses and semicolons only separate, and a group that is not complete is dropped: of
    // six numbers the first four make a rectangle and 5 and 6 are lost. A word counts as a number
    // of value 0, so "a b c d" still gives one rectangle.
    const Case cases[] = {
        {"(0,0,10,10);(10,0,20,10)", {{0, 0, 10, 10}, {10, 0, 20, 10}}},
        {"(0,0,10,10);(10,0,20,10);", {{0, 0, 10, 10}, {10, 0, 20, 10}}},
        {"1 2 3 4 5 6", {{1, 2, 3, 4}}},
        {"1 2 3 4", {{1, 2, 3, 4}}},
        // Blanks after the last number are no number of their own.
        {"1 2 3   ", {}},
        {"\t 1\n 2 3 4 ", {{1, 2, 3, 4}}},
        {"a b c d", {{0, 0, 0, 0}}},
        {"", {}},
    };
    for (const Case& c : cases)
    {
        // Holds one rectangle before the call. The comparison with the expected list shows that
        // the result replaces the old content and is not appended to it.
        std::vector<CRect> rects = {{9, 9, 9, 9}};
        EXPECT_EQ(CQNGUIUtils::GetRects(c.text, &rects), static_cast<int>(c.expected.size())) << c.text;
        EXPECT_EQ(rects, c.expected) << c.text;
    }
    std::vector<CRect> rects;
    EXPECT_EQ(CQNGUIUtils::GetRects(nullptr, &rects), 0);
    EXPECT_EQ(CQNGUIUtils::GetRects("1 2 3 4", nullptr), 0);
}

TEST(Getters, SeparatedValuesFillAtMostCountPlaces)
{
    // An array and not a literal, because the function changes the text it is given.
    char text[] = "1,2, 3";
    unsigned out[4] = {7, 7, 7, 7};
    // Commas separate the numbers even though the separator passed is a semicolon.
    EXPECT_TRUE(CQNGUIUtils::GetSeparatedValues(text, ";", out, 4));
    EXPECT_EQ(out[0], 1u);
    EXPECT_EQ(out[1], 2u);
    EXPECT_EQ(out[2], 3u);
    EXPECT_EQ(out[3], 7u);        // the text ended
    EXPECT_STREQ(text, "1 2  3"); // commas become blanks in the caller's text

    char trailing[] = "4 5 x";
    unsigned filled[4] = {7, 7, 7, 7};
    EXPECT_TRUE(CQNGUIUtils::GetSeparatedValues(trailing, ",", filled, 4));
    EXPECT_EQ(filled[0], 4u);
    EXPECT_EQ(filled[1], 5u);
    // A word that is no number gives 0 for its own place and for the places after it. This differs
    // from a text that simply ends, which leaves the remaining places as they were.
    EXPECT_EQ(filled[2], 0u);
    EXPECT_EQ(filled[3], 0u);

    char more[] = "1 2 3 4 5";
    // The array has one place more than the count passed, so writing beyond the count would show
    // up in the last one.
    unsigned two[3] = {7, 7, 7};
    EXPECT_TRUE(CQNGUIUtils::GetSeparatedValues(more, ",", two, 2));
    EXPECT_EQ(two[2], 7u);

    // A count of 0 writes nothing at all.
    char one[] = "9";
    unsigned none = 7;
    EXPECT_TRUE(CQNGUIUtils::GetSeparatedValues(one, ",", &none, 0));
    EXPECT_EQ(none, 7u);

    EXPECT_FALSE(CQNGUIUtils::GetSeparatedValues(nullptr, ",", out, 4));
    EXPECT_FALSE(CQNGUIUtils::GetSeparatedValues(one, nullptr, out, 4));
    EXPECT_FALSE(CQNGUIUtils::GetSeparatedValues(one, ",", nullptr, 4));
}

TEST(Getters, NThSeparatedValueCopiesOneField)
{
    struct Case
    {
        const char* text;
        const char* separator;
        int n;
        const char* expected; // null: no such field
    };
    // Fields are counted from 1. A text without the separator has no fields at all, not even the
    // first. Empty fields exist and are found, also after a separator at the end: "a;b;" has an
    // empty third field. The separator may be several characters long, but not empty.
    const Case cases[] = {
        {"a;b;c", ";", 1, "a"},     {"a;b;c", ";", 2, "b"},   {"a;b;c", ";", 3, "c"},
        {"a;b;c", ";", 4, nullptr}, {"abc", ";", 1, nullptr}, {"a;b;c", ";", 0, nullptr},
        {"a;;c", ";", 2, ""},       {"a;b;", ";", 3, ""},     {"one--two--three", "--", 3, "three"},
        {"a;b", "", 1, nullptr},
    };
    for (const Case& c : cases)
    {
        // The form without a size expects room for SeparatedValueSize characters, so a buffer
        // passed to it must not be smaller.
        char out[CQNGUIUtils::SeparatedValueSize];
        memset(out, 'X', sizeof(out));
        const bool found = CQNGUIUtils::GetNThSeparatedValue(c.text, out, c.separator, c.n);
        EXPECT_EQ(found, c.expected != nullptr) << c.text << " #" << c.n;
        // The buffer is filled with X and has no terminator, so it is compared only when a field
        // was really copied.
        if (c.expected && found)
        {
            EXPECT_STREQ(out, c.expected) << c.text << " #" << c.n;
        }
    }
    char out[8];
    EXPECT_FALSE(CQNGUIUtils::GetNThSeparatedValue(nullptr, out, ";", 1));
    EXPECT_FALSE(CQNGUIUtils::GetNThSeparatedValue("a;b", nullptr, ";", 1));
    EXPECT_FALSE(CQNGUIUtils::GetNThSeparatedValue("a;b", out, nullptr, 1));
}

TEST(Getters, NThSeparatedValueStaysWithinItsOutput)
{
    const std::string longField(300, 'L');
    const std::string text = "a;" + longField + ";c";
    // The four-argument form writes into the 128 characters its callers give it.
    char guarded[CQNGUIUtils::SeparatedValueSize + 16];
    // The 16 bytes behind the promised size are guards, and a single G overwritten would betray a
    // write past the end.
    memset(guarded, 'G', sizeof(guarded));
    ASSERT_TRUE(CQNGUIUtils::GetNThSeparatedValue(text.c_str(), guarded, ";", 2));
    // The field has 300 characters, of which 127 are kept and one place goes to the terminator. A
    // cut field still counts as found.
    EXPECT_EQ(std::string(guarded), std::string(CQNGUIUtils::SeparatedValueSize - 1, 'L'));
    for (size_t i = CQNGUIUtils::SeparatedValueSize; i < sizeof(guarded); ++i)
        EXPECT_EQ(guarded[i], 'G') << i;

    char small[5];
    // This form is told the size: five places hold "abcd" and the terminating zero.
    ASSERT_TRUE(CQNGUIUtils::GetNThSeparatedValue("abcdefgh;x", small, sizeof(small), ";", 1));
    EXPECT_STREQ(small, "abcd");

    // A field longer than the integer form's 512-character buffer.
    const std::string number = "x;" + std::string(600, '1') + ";y";
    int value = 0;
    // Only the success is checked, because a number of 600 digits fits no int and its value is
    // therefore not part of the test.
    EXPECT_TRUE(CQNGUIUtils::GetNThSeparatedValueAsInt(number.c_str(), &value, ";", 2));
    int parsed = 0;
    EXPECT_TRUE(CQNGUIUtils::GetNThSeparatedValueAsInt("7;-42;9", &parsed, ";", 2));
    EXPECT_EQ(parsed, -42);
    EXPECT_FALSE(CQNGUIUtils::GetNThSeparatedValueAsInt("7;-42;9", &parsed, ";", 4));
    EXPECT_FALSE(CQNGUIUtils::GetNThSeparatedValueAsInt("7;-42;9", nullptr, ";", 1));
}

TEST(Getters, LongestTokenIsTheFirstOfTheLongest)
{
    // Starts with a text, so that the empty results further down show that the output is replaced
    // even when there is no token.
    CString out = "old";
    // "cde" and "fgh" both have three characters and the first one wins, so a later token must be
    // strictly longer to replace it.
    CQNGUIUtils::GetLongestToken(out, "ab\ncde\nfgh\n", "\n");
    EXPECT_STREQ(out, "cde");
    // Separators next to each other or at the ends make no tokens; only "a" and "bb" compete here.
    CQNGUIUtils::GetLongestToken(out, ",,a,,bb,,", ",");
    EXPECT_STREQ(out, "bb");
    CQNGUIUtils::GetLongestToken(out, "single", "\n");
    EXPECT_STREQ(out, "single");
    CQNGUIUtils::GetLongestToken(out, "\n\n", "\n");
    EXPECT_STREQ(out, "");
    CQNGUIUtils::GetLongestToken(out, nullptr, "\n");
    EXPECT_STREQ(out, "");
}

TEST(Getters, ReaderGettersAnswerValuesAndDefaults)
{
    const std::string longText(600, 'v');
    const auto reader = ReaderOf("[s]\n"
                                 "int=  -42xyz\n"
                                 "empty=\n"
                                 "rect=10, 20, 30, 40\n"
                                 "letters=abc\n"
                                 "size=5 6 7 8\n"
                                 "color=255,128,0\n"
                                 "quoted=\"hello\"\n"
                                 "long=" +
                                 longText + "\n");
    // Borrowed from the unique pointer, which has to stay alive for the whole test.
    CQNIniFileReader* r = reader.get();

    // Blanks in front of the number are skipped and the reading stops at the first character that
    // is no digit, so "-42xyz" gives -42.
    EXPECT_EQ(CQNGUIUtils::GetInt(r, "s", "int", 5), -42);
    EXPECT_EQ(CQNGUIUtils::GetInt(r, "s", "missing", 5), 5);
    // A key with an empty value is treated like a missing key, and the default is answered.
    EXPECT_EQ(CQNGUIUtils::GetInt(r, "s", "empty", 5), 5);
    EXPECT_EQ(CQNGUIUtils::GetInt(r, "nosection", "int", 5), 5);
    EXPECT_EQ(CQNGUIUtils::GetInt(nullptr, "s", "int", 5), 5);

    CString text;
    EXPECT_TRUE(CQNGUIUtils::GetString(r, "s", "quoted", &text, "def"));
    EXPECT_STREQ(text, "hello");
    // For an empty value the answer is false, but the output still receives the default, so it can
    // be used without checking the answer.
    EXPECT_FALSE(CQNGUIUtils::GetString(r, "s", "empty", &text, "def"));
    EXPECT_STREQ(text, "def");
    // Values are cut to 511 characters by the reader.
    EXPECT_TRUE(CQNGUIUtils::GetString(r, "s", "long", &text, "def"));
    EXPECT_EQ(text.GetLength(), 511);
    EXPECT_FALSE(CQNGUIUtils::GetString(r, "s", "int", nullptr, "def"));
    EXPECT_FALSE(CQNGUIUtils::GetString(nullptr, "s", "int", &text, "def"));
    // The default is written even when there is no reader at all.
    EXPECT_STREQ(text, "def");

    const CRect def(1, 1, 1, 1);
    CRect rect;
    EXPECT_TRUE(CQNGUIUtils::GetRect(r, "s", "rect", &rect, def));
    EXPECT_EQ(rect, CRect(10, 20, 30, 40));
    // A value that does not parse still succeeds, with zeros.
    EXPECT_TRUE(CQNGUIUtils::GetRect(r, "s", "letters", &rect, def));
    EXPECT_EQ(rect, CRect(0, 0, 0, 0));
    // The default is used only when the value is missing, not when it is unreadable. That is why
    // the letters above gave zeros and this call gives def.
    EXPECT_FALSE(CQNGUIUtils::GetRect(r, "s", "missing", &rect, def));
    EXPECT_EQ(rect, def);
    EXPECT_TRUE(CQNGUIUtils::GetRect(r, "s", "long", &rect, def));
    EXPECT_FALSE(CQNGUIUtils::GetRect(r, "s", "rect", nullptr, def));

    CSize size;
    // Only the first two of the four numbers are used, as width and height.
    EXPECT_TRUE(CQNGUIUtils::GetSize(r, "s", "size", &size, CSize(3, 3)));
    EXPECT_EQ(size, CSize(5, 6));
    EXPECT_FALSE(CQNGUIUtils::GetSize(r, "s", "missing", &size, CSize(3, 4)));
    EXPECT_EQ(size, CSize(3, 4));

    EXPECT_EQ(CQNGUIUtils::GetColorRef(r, "s", "color", 0x123456), RGB(255, 128, 0));
    EXPECT_EQ(CQNGUIUtils::GetColorRef(r, "s", "missing", 0x123456), 0x123456u);
    // The value is there but contains no number, so the color is 0 and not the default passed in.
    EXPECT_EQ(CQNGUIUtils::GetColorRef(r, "s", "long", 0x123456), 0u);
}

TEST(Getters, FlagWordsAreNamesOfTheVocabulary)
{
    const auto reader = ReaderOf("[t]\n"
                                 "flags=QNB_OPT_CREATE | QNB_OPT_INIT\n"
                                 "unknown=NOT_A_NAME|ALSO_NOT\n"
                                 "options=QNB_OPT_CREATE|QNB_OPT_INIT\n"
                                 "add=QNB_OPT_SETFONT\n"
                                 "remove=QNB_OPT_CREATE\n");
    CQNIniFileReader* r = reader.get();
    // The value is 0x400 for QNB_OPT_INIT combined with 0x2 for QNB_OPT_CREATE. Blanks around the
    // bar do not matter.
    EXPECT_EQ(CQNGUIUtils::GetFlags(r, "t", "flags", 7), 0x402u);
    // Unknown names give 0, not the default.
    EXPECT_EQ(CQNGUIUtils::GetFlags(r, "t", "unknown", 7), 0u);
    EXPECT_EQ(CQNGUIUtils::GetFlags(r, "t", "missing", 7), 7u);
    EXPECT_EQ(CQNGUIUtils::GetFlags(nullptr, "t", "flags", 7), 7u);

    EXPECT_EQ(CQNGUIUtils::GetFlags("QNB_OPT_CREATE|QNB_OPT_INIT", 7), 0x402u);
    // In this form the second argument is no fallback: an empty and a null text both give 0, while
    // the reader's form above answers 7 for a missing key.
    EXPECT_EQ(CQNGUIUtils::GetFlags("", 7), 0u);
    EXPECT_EQ(CQNGUIUtils::GetFlags(nullptr, 7), 0u);

    // With these bits the first call below gives 0x402 from the options, 0x442 after adding 0x40
    // and 0x440 after removing 0x2.
    const DWORD init = 0x400;
    const DWORD setFont = 0x40;
    const DWORD w = 0x1000;
    // The options replace the default; added names are ORed in, removed ones cleared.
    EXPECT_EQ(CQNGUIUtils::GetOptions(r, "t", "options", "add", "remove", w), init | setFont);
    // Without options the default 0x1000 stays as the base and the added names still apply, which
    // gives 0x1040.
    EXPECT_EQ(CQNGUIUtils::GetOptions(r, "t", "missing", "add", "missing", w), w | setFont);
    EXPECT_EQ(CQNGUIUtils::GetOptions(r, "t", "missing", "missing", "missing", w), w);
    // Without a reader nothing is added or removed; the default comes back as it is.
    EXPECT_EQ(CQNGUIUtils::GetOptions(nullptr, "t", "options", "add", "remove", w), w);
}

TEST(Getters, PrivateProfileGettersParseTheDefaultWhenTheKeyIsMissing)
{
    const std::string file = qntest::OutputPath("profile_getters.ini");
    setuptest::WriteTextFile(file, "[look]\r\ncolor=1,2,3\r\nface=  Courier New\r\nnumbers=14 700 0 1 0 0\r\n"
                                   "longface=" +
                                       std::string(300, 'X') + "\r\n");
    DWORD color = 0;
    char def[] = "9,9,9";
    EXPECT_TRUE(CQNGUIUtils::GetColorRef(def, &color, file.c_str(), "look", "color"));
    EXPECT_EQ(color, RGB(1, 2, 3));
    // The default is a text and goes through the same parsing as a value from the file.
    EXPECT_TRUE(CQNGUIUtils::GetColorRef(def, &color, file.c_str(), "look", "missing"));
    EXPECT_EQ(color, RGB(9, 9, 9));

    LOGFONTA font;
    EXPECT_TRUE(CQNGUIUtils::GetLogFont(font, "Arial", "8", file.c_str(), "look", "face", "numbers"));
    EXPECT_STREQ(font.lfFaceName, "Courier New");
    EXPECT_EQ(font.lfHeight, 14);
    EXPECT_EQ(font.lfUnderline, 1);
    // Face and numbers fall back separately, each to the text passed for it. Here both keys are
    // missing, while the long face below is combined with the default size.
    EXPECT_TRUE(CQNGUIUtils::GetLogFont(font, "Arial", "8", file.c_str(), "look", "nokey", "nokey"));
    EXPECT_STREQ(font.lfFaceName, "Arial");
    EXPECT_EQ(font.lfHeight, 8);
    EXPECT_TRUE(CQNGUIUtils::GetLogFont(font, "Arial", "8", file.c_str(), "look", "longface", "nokey"));
    EXPECT_EQ(strlen(font.lfFaceName), static_cast<size_t>(LF_FACESIZE - 1));
}

TEST(Getters, RoundGoesHalfAwayFromZero)
{
    // The halves are what matters: 2.5 gives 3, where rounding to even would give 2, and -2.5
    // gives -3, where adding a half and rounding down would give -2.
    const std::pair<double, long> cases[] = {{0.5, 1},   {-0.5, -1}, {-0.4, 0}, {2.5, 3},
                                             {-2.5, -3}, {1.49, 1},  {0.0, 0},  {-7.6, -8}};
    for (const auto& [x, expected] : cases)
        EXPECT_EQ(CQNGUIUtils::round(x), expected) << x;
}

TEST(Getters, RectanglesPackIntoIntegers)
{
    RECT small = {1, 2, 3, 4};
    // Each edge takes one byte, with left in the highest and bottom in the lowest: 1, 2, 3, 4
    // become 0x01020304.
    EXPECT_EQ(CQNGUIUtils::MakeInt32FromRect(&small), 0x01020304u);
    EXPECT_EQ(CQNGUIUtils::MakeRectFromInt32(CQNGUIUtils::MakeInt32FromRect(&small)), CRect(1, 2, 3, 4));
    // 255 is the largest edge a byte can hold. With left in the top byte it also sets the sign bit
    // of a 32-bit value, and it must still come back as 255 and not as -1.
    RECT edges = {255, 0, 128, 255};
    EXPECT_EQ(CQNGUIUtils::MakeRectFromInt32(CQNGUIUtils::MakeInt32FromRect(&edges)), CRect(255, 0, 128, 255));
    // Unmasked: a value above 255 spills into the field above it.
    RECT spill = {0, 0, 0, 256};
    // The 256 sets bit 8, the lowest bit of the field for right, so unpacking this value would
    // give a right edge of 1 and a bottom of 0. Callers must keep the edges between 0 and 255.
    EXPECT_EQ(CQNGUIUtils::MakeInt32FromRect(&spill), 0x100u);
    EXPECT_EQ(CQNGUIUtils::MakeInt32FromRect(nullptr), 0u);

    RECT wide = {1000, 65535, 3, 40000};
    // Here each edge takes 16 bits: 1000 is 0x03E8, 65535 is 0xFFFF, 3 is 0x0003 and 40000 is
    // 0x9C40.
    EXPECT_EQ(CQNGUIUtils::MakeInt64FromRect(&wide), 0x03E8FFFF00039C40ull);
    // 65535 and 40000 have the top bit of their field set and must come back positive, so the
    // fields are read as unsigned.
    EXPECT_EQ(CQNGUIUtils::MakeRectFromInt64(CQNGUIUtils::MakeInt64FromRect(&wide)), CRect(1000, 65535, 3, 40000));
    EXPECT_EQ(CQNGUIUtils::MakeInt64FromRect(nullptr), 0u);
}

TEST(Getters, TransformRectsAnchorsPointsToTheReference)
{
    // Left and top are offsets from the reference's left and top edges. If one is negative, only
    // its sign counts and the point is placed by right or bottom instead, measured back from the
    // opposite edge. The second entry gives 300 - 10 = 290 and 400 - 20 = 380, and the third mixes
    // both: 100 + 0 and 400 - 4 = 396.
    const std::vector<CRect> rects = {{5, 6, 0, 0}, {-1, -1, 10, 20}, {0, -3, 0, 4}};
    const CRect reference(100, 200, 300, 400);
    // Room for one point only, while three come back, so the function has to replace the array.
    // The pointer passed must be null or come from new[], and the caller frees the result with
    // delete[].
    CPoint* points = new CPoint[1];
    ASSERT_EQ(CQNGUIUtils::TransformRects(&points, rects, reference, 0), 3);
    EXPECT_EQ(points[0], CPoint(105, 206));
    EXPECT_EQ(points[1], CPoint(290, 380));
    EXPECT_EQ(points[2], CPoint(100, 396));
    delete[] points;

    CPoint* untouched = nullptr;
    EXPECT_EQ(CQNGUIUtils::TransformRects(&untouched, {}, reference, 0), 0);
    // With no rectangles nothing is allocated, so there is nothing to free.
    EXPECT_EQ(untouched, nullptr);
    EXPECT_EQ(CQNGUIUtils::TransformRects(nullptr, rects, reference, 0), 0);
}

TEST(Getters, PlacementsMustLieInsideTheirPicture)
{
    CQN_DIB sheet;
    ASSERT_TRUE(sheet.Create(20, 10, 24, 0));
    struct Case
    {
        CRect placement;
        bool accepted;
    };
    // Right and bottom are exclusive, so they may equal the picture's 20 and 10. A placement with
    // no width or height, with swapped edges or with any edge outside the picture is refused.
    const Case cases[] = {
        {{0, 0, 20, 10}, true}, {{5, 2, 6, 3}, true},    {{10, 0, 5, 8}, false},
        {{0, 8, 20, 2}, false}, {{3, 3, 3, 9}, false},   {{-1, 0, 5, 5}, false},
        {{0, -1, 5, 5}, false}, {{0, 0, 21, 10}, false}, {{0, 0, 20, 11}, false},
    };
    for (const Case& c : cases)
    {
        // A copy, because the case is const and the function takes a pointer to a rectangle it
        // could change.
        CRect placement = c.placement;
        EXPECT_EQ(CQNGUIUtils::VerifyPlacement(&sheet, &placement), c.accepted)
            << ::testing::PrintToString(c.placement);
        CRect target(1, 1, 2, 2);
        EXPECT_EQ(CQNGUIUtils::SafeSetPlacement(target, &sheet, &c.placement), c.accepted);
        // On a refusal the target keeps the rectangle it had, so a bad value from a settings file
        // cannot replace a good one.
        EXPECT_EQ(target, c.accepted ? c.placement : CRect(1, 1, 2, 2));
    }
    // Without a source the target itself is checked.
    CRect own(0, 0, 4, 4);
    EXPECT_TRUE(CQNGUIUtils::SafeSetPlacement(own, &sheet, nullptr));
    CRect outside(0, 0, 40, 4);
    EXPECT_FALSE(CQNGUIUtils::SafeSetPlacement(outside, &sheet, nullptr));
    // The refusal does not clip the rectangle to the picture; it is left as it was.
    EXPECT_EQ(outside, CRect(0, 0, 40, 4));
    CRect placement(0, 0, 1, 1);
    EXPECT_FALSE(CQNGUIUtils::SafeSetPlacement(placement, nullptr, &placement));
    EXPECT_FALSE(CQNGUIUtils::VerifyPlacement(&sheet, nullptr));
    // A picture without pixels has no room for any placement.
    CQN_DIB empty;
    // The one-pixel placement would fit the sheet above, so the refusal comes from the empty
    // picture alone.
    EXPECT_FALSE(CQNGUIUtils::VerifyPlacement(&empty, &placement));
}

TEST(Getters, NumbersWithLeadingCharacters)
{
    EXPECT_EQ(CQNGUIUtils::MakeStringFromNumberWithLeadingChars('0', 4, 7), "0007");
    // A number with more digits than the width is not cut to its first or last digits: 123 in two
    // places gives only fill characters. The next but one line shows that an exact fit is printed
    // whole.
    EXPECT_EQ(CQNGUIUtils::MakeStringFromNumberWithLeadingChars('0', 2, 123), "00");
    EXPECT_EQ(CQNGUIUtils::MakeStringFromNumberWithLeadingChars(' ', 5, 42), "   42");
    EXPECT_EQ(CQNGUIUtils::MakeStringFromNumberWithLeadingChars('0', 3, 123), "123");
    // A zero character as fill ends the text at once, so not even the 7 appears.
    EXPECT_EQ(CQNGUIUtils::MakeStringFromNumberWithLeadingChars('\0', 4, 7), "");
    // Printed as a signed number.
    EXPECT_EQ(CQNGUIUtils::MakeStringFromNumberWithLeadingChars('*', 12, 0xFFFFFFFFu), "**********-1");
}
