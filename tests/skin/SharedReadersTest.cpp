// The readers of values that many classes' templates share: fonts, text formats, multi-format texts,
// generic drawing options, the caption font mapper and icon animations.
#include <windows.h>

#include <afxwin.h>

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "IQNAnimatedIcon.h"
#include "QNBDLGInitProperties.h"
#include "QNControlTemplateCacheEntry.h"
#include "QNDialogSupport.h"
#include "QNGUIGenericOptions.h"
#include "QNGUILibrary.h"
#include "QNMultipleTextFormat.h"
#include "QNTextFormat.h"
#include "SkinTestFiles.h"

using skintest::ReaderOf;
using Entry = CQNControlTemplateCacheEntry;

namespace
{
// Installs the house face of the dialog-support tests for this process while it lives.
class HouseFont
{
  public:
    // QN_TEST_SOURCE names the directory the font path starts from; without it the current
    // directory is used. AddFontResourceExA answers the number of fonts added, so 0 means that
    // nothing was loaded, and a test has to ask added() before it relies on the face. FR_PRIVATE
    // keeps the face out of other processes.
    HouseFont()
    {
        const char* source = std::getenv("QN_TEST_SOURCE");
        m_path = std::string(source ? source : ".") + "\\..\\dlgsupport\\fixtures\\QuenorCorpidTest.ttf";
        m_added = AddFontResourceExA(m_path.c_str(), FR_PRIVATE, nullptr) > 0;
    }
    // Removal needs the same path and flags as the addition. The refusal switch is static and
    // outlives a test, so it is reset whether or not the font was loaded; otherwise a test that
    // ended with the refusal on would change the results of later ones.
    ~HouseFont()
    {
        if (m_added)
            RemoveFontResourceExA(m_path.c_str(), FR_PRIVATE, nullptr);
        CQNDialogSupport::DisableQUENORFont(false);
    }
    // A copy would remove the same font a second time when it is destroyed.
    HouseFont(const HouseFont&) = delete;
    HouseFont& operator=(const HouseFont&) = delete;
    bool added() const { return m_added; }

  private:
    std::string m_path;
    bool m_added = false;
};

// Face, height, weight, charset and quality get recognisable values and the other fields are zero,
// so a field the reader left alone can be told from one it wrote.
LOGFONTA Marked()
{
    LOGFONTA font;
    std::memset(&font, 0, sizeof(font));
    std::strcpy(font.lfFaceName, "Before");
    font.lfHeight = 11;
    font.lfWeight = 400;
    font.lfCharSet = 77;
    font.lfQuality = 3;
    return font;
}
} // namespace

// The name key decides whether the group counts: height 20 and weight 700 without it are ignored,
// and the font stays as Marked made it. Once a face is named, a missing key leaves its field
// alone, so f.name=Arial changes the face but keeps height 11. The F.NAME row shows that keys
// match without regard to case.
TEST(FillLogfont, ReadsTheGroupOnlyWhenItNamesAFace)
{
    // Charset 0 is replaced by the library's charset. 511 does not fit a BYTE and keeps its low
    // eight bits, 255, while 0x1FF, the same number in hexadecimal, is not read as 511 and ends as
    // the library's charset. The long name is cut to 31 characters, which with the terminator fill
    // the 32 of lfFaceName. Quality and family accept symbolic names, also joined by |.
    const struct
    {
        const char* keys; // below section [T], prefix "f"
        bool answer;
        const char* face;
        LONG height, weight;
        BYTE charset, quality, family, italic;
    } cases[] = {
        {"f.height=20\nf.weight=700\n", false, "Before", 11, 400, 77, 3, 0, 0},
        {"f.name=Arial\n", true, "Arial", 11, 400, 77, 3, 0, 0},
        {"f.name=Arial\nf.height=-13\nf.weight=700\nf.charset=0\nf.italic=1\n", true, "Arial", -13, 700,
         g_DefaultCharSet, 3, 0, 1},
        {"f.name=Arial\nf.charset=0x1FF\n", true, "Arial", 11, 400, g_DefaultCharSet, 3, 0, 0},
        {"f.name=Arial\nf.charset=511\n", true, "Arial", 11, 400, 255, 3, 0, 0},
        {"f.name=Arial\nf.quality=CLEARTYPE_QUALITY\nf.family=FF_SWISS | VARIABLE_PITCH\n", true, "Arial", 11, 400, 77,
         CLEARTYPE_QUALITY, FF_SWISS | VARIABLE_PITCH, 0},
        {"f.name=A face name much longer than thirty-one characters\n", true, "A face name much longer than th", 11,
         400, 77, 3, 0, 0},
        {"F.NAME=Arial\n", true, "Arial", 11, 400, 77, 3, 0, 0},
    };
    for (const auto& c : cases)
    {
        // Each row reads its own text into a newly marked font, so nothing carries over from one
        // row to the next.
        auto reader = ReaderOf(std::string("[T]\n") + c.keys);
        LOGFONTA font = Marked();
        EXPECT_EQ(Entry::FillLogfont(&font, reader.get(), "T", "f"), c.answer) << c.keys;
        EXPECT_STREQ(font.lfFaceName, c.face) << c.keys;
        EXPECT_EQ(font.lfHeight, c.height) << c.keys;
        EXPECT_EQ(font.lfWeight, c.weight) << c.keys;
        EXPECT_EQ(font.lfCharSet, c.charset) << c.keys;
        EXPECT_EQ(font.lfQuality, c.quality) << c.keys;
        EXPECT_EQ(font.lfPitchAndFamily, c.family) << c.keys;
        EXPECT_EQ(font.lfItalic, c.italic) << c.keys;
    }
    // A missing charset on a zeroed font gives the library's charset as well.
    auto reader = ReaderOf("[T]\nf.name=Arial\n");
    // The 0 comes from the zeroed font here and not from a key. With the same single key in the
    // table above, the 77 of Marked was kept, so only a charset of 0 is replaced.
    LOGFONTA zero = {};
    ASSERT_TRUE(Entry::FillLogfont(&zero, reader.get(), "T", "f"));
    EXPECT_EQ(zero.lfCharSet, g_DefaultCharSet);
    // Each of the four pointers is null in turn, and the reader has to answer false instead of
    // following it.
    EXPECT_FALSE(Entry::FillLogfont(nullptr, reader.get(), "T", "f"));
    EXPECT_FALSE(Entry::FillLogfont(&zero, nullptr, "T", "f"));
    EXPECT_FALSE(Entry::FillLogfont(&zero, reader.get(), nullptr, "f"));
    EXPECT_FALSE(Entry::FillLogfont(&zero, reader.get(), "T", nullptr));
}

// The first group is used unless its face is refused; then the alternative is read. In the second
// row the height is 11, from Marked, and not 12, from the first group, so the alternative works on
// the font as the caller passed it. With no alternative to turn to, the answer is false, but the
// font still holds the first group's face and height.
TEST(FillLogfontAlternative, FallsBackWhenTheHouseFaceIsRefused)
{
    HouseFont house;
    // The rows that expect the house face need it loaded, so a failed load ends the test here
    // instead of showing up as wrong rows.
    ASSERT_TRUE(house.added());
    const std::string both = "[T]\nf.name=Quenor Corpid\nf.height=12\nalt.name=Arial\nalt.weight=700\n";
    const std::string firstOnly = "[T]\nf.name=Quenor Corpid\nf.height=12\n";
    const struct
    {
        const std::string* file;
        bool refuse;
        bool answer;
        const char* face;
        LONG height, weight;
    } cases[] = {
        {&both, false, true, "Quenor Corpid", 12, 400},
        {&both, true, true, "Arial", 11, 700},
        {&firstOnly, true, false, "Quenor Corpid", 12, 400},
        {&firstOnly, false, true, "Quenor Corpid", 12, 400},
    };
    for (const auto& c : cases)
    {
        // The switch has to be set before the read, since the reader consults it while it fills
        // the font. Setting it in each row also frees the rows from depending on their order.
        CQNDialogSupport::DisableQUENORFont(c.refuse);
        auto reader = ReaderOf(*c.file);
        LOGFONTA font = Marked();
        EXPECT_EQ(Entry::FillLogfontAlternative(&font, reader.get(), "T", "f", "alt"), c.answer) << *c.file << c.refuse;
        EXPECT_STREQ(font.lfFaceName, c.face) << *c.file << c.refuse;
        EXPECT_EQ(font.lfHeight, c.height) << *c.file << c.refuse;
        EXPECT_EQ(font.lfWeight, c.weight) << *c.file << c.refuse;
    }
    // Without the first group nothing changes, whatever the alternative holds.
    auto reader = ReaderOf("[T]\nalt.name=Arial\n");
    LOGFONTA font = Marked();
    EXPECT_FALSE(Entry::FillLogfontAlternative(&font, reader.get(), "T", "f", "alt"));
    EXPECT_STREQ(font.lfFaceName, "Before");
}

TEST(FillTextFormat, FontColourMarginsAndFlags)
{
    auto reader = ReaderOf("[T]\n"
                           "t.font.name=Arial\n"
                           "t.font.height=-20\n"
                           "t.color=1,2,3\n"
                           "t.offset=4,5,6,7\n"
                           "t.format=DT_LEFT | DT_SINGLELINE\n"
                           "[Colour]\n"
                           "t.color=9,9,9\n");
    CQNTextFormat format;
    // Flags and colour are taken before the fill, as the values a new format starts with; the
    // formats fresh and untouched are compared with them further down.
    const UINT initialFlags = format.GetDrawTextFormat();
    const COLORREF initialColour = format.GetTextColor();
    ASSERT_TRUE(Entry::FillTextFormat(&format, reader.get(), "T", "t"));
    EXPECT_STREQ(format.GetLogFont().lfFaceName, "Arial");
    EXPECT_EQ(format.GetLogFont().lfHeight, -20);
    // The text gives no charset, yet the font gets the library's one, as with FillLogfont on a
    // zeroed font.
    EXPECT_EQ(format.GetLogFont().lfCharSet, g_DefaultCharSet);
    EXPECT_EQ(format.GetTextColor(), RGB(1, 2, 3));
    // The offset key fills the margins, in the order left, top, right, bottom.
    EXPECT_EQ(format.GetMargins(), CRect(4, 5, 6, 7));
    EXPECT_EQ(format.GetDrawTextFormat(), static_cast<UINT>(DT_LEFT | DT_SINGLELINE));

    // Missing keys leave what the format holds.
    CQNTextFormat fresh;
    ASSERT_TRUE(Entry::FillTextFormat(&fresh, reader.get(), "Colour", "t"));
    EXPECT_EQ(fresh.GetTextColor(), RGB(9, 9, 9));
    EXPECT_EQ(fresh.GetDrawTextFormat(), initialFlags);
    EXPECT_EQ(fresh.GetMargins(), CRect());
    EXPECT_EQ(fresh.GetLogFont().lfFaceName[0], '\0') << "no font group, no font";
    CQNTextFormat untouched;
    // Unlike FillLogfont, this reader answers true even for a section that does not exist, so true
    // does not mean that anything was read.
    ASSERT_TRUE(Entry::FillTextFormat(&untouched, reader.get(), "Missing", "t"));
    EXPECT_EQ(untouched.GetTextColor(), initialColour);
    EXPECT_FALSE(Entry::FillTextFormat(nullptr, reader.get(), "T", "t"));
}

// A key such as m01.default.color consists of the prefix, a two-digit number, a state and a value
// name. The index value picks the key in formats and the state picks the slot, so several groups
// can fill one key: index 3 gets its standard slot from m01.default, the disabled one from
// m07.disabled and the hilite one from m01.highlighted.
TEST(FillMultipleTextFormat, EachStateGroupFillsItsSlot)
{
    auto reader = ReaderOf("[T]\n"
                           "m01.default.index=3\n"
                           "m01.default.color=10,0,0\n"
                           "m01.default.format=DT_RIGHT\n"
                           "m02.default.index=0\n"
                           "m02.default.color=99,99,99\n"
                           // The working format is shared: number 3 starts from number 1's values.
                           "m03.default.index=4\n"
                           "m03.default.color=20,0,0\n"
                           "m02.pressed.index=5\n"
                           "m02.pressed.color=30,0,0\n"
                           "m07.disabled.index=3\n"
                           "m07.disabled.color=40,0,0\n"
                           "m08.default.index=6\n"
                           "m01.highlighted.index=3\n"
                           "m01.highlighted.color=50,0,0\n");
    CQNMultipleTextFormat formats;
    // The cast picks the overload. A null Entry pointer is accepted, and the default, pressed,
    // disabled and highlighted groups are all read. The overload that takes a state name refuses
    // null, as the last check of this test shows.
    ASSERT_TRUE(Entry::FillMultipleTextFormat(&formats, reader.get(), "T", "m", static_cast<Entry*>(nullptr)));
    // An empty slot leaves the cast null and yields 0xFFFFFFFF. RGB keeps the top byte 0, so no
    // colour from the text can be mistaken for that value.
    auto colour = [&](int key, int slot) -> COLORREF {
        auto* format = dynamic_cast<CQNTextFormat*>(formats.GetTextFormat(key, slot));
        return format ? format->GetTextColor() : 0xFFFFFFFF;
    };
    // Here 0 marks an empty slot, which works because the flag expected below, DT_RIGHT, is not 0.
    auto flags = [&](int key, int slot) -> UINT {
        auto* format = dynamic_cast<CQNTextFormat*>(formats.GetTextFormat(key, slot));
        return format ? format->GetDrawTextFormat() : 0;
    };
    EXPECT_EQ(colour(3, IQNTextFormat::eTextFormatStandard), RGB(10, 0, 0));
    EXPECT_EQ(colour(4, IQNTextFormat::eTextFormatStandard), RGB(20, 0, 0));
    // m03.default has no format key; DT_RIGHT is still in the working format from m01.default.
    EXPECT_EQ(flags(4, IQNTextFormat::eTextFormatStandard), static_cast<UINT>(DT_RIGHT));
    EXPECT_EQ(colour(5, IQNTextFormat::eTextFormatPressed), RGB(30, 0, 0));
    EXPECT_EQ(colour(5, IQNTextFormat::eTextFormatStandard), 0xFFFFFFFFu) << "only the pressed slot";
    EXPECT_EQ(colour(3, IQNTextFormat::eTextFormatDisabled), RGB(40, 0, 0));
    EXPECT_EQ(colour(3, IQNTextFormat::eTextFormatHilite), RGB(50, 0, 0));
    EXPECT_EQ(colour(3, IQNTextFormat::eTextFormatPressed), 0xFFFFFFFFu);
    // The three keys are 3, 4 and 5. The further slots of key 3 belong to a key that is already
    // counted.
    EXPECT_EQ(formats.GetCount(), 3u) << "index 0 and numbers beyond 7 make no key";

    EXPECT_FALSE(Entry::FillMultipleTextFormat(nullptr, reader.get(), "T", "m", "default"));
    EXPECT_FALSE(Entry::FillMultipleTextFormat(&formats, reader.get(), "T", "m", static_cast<const char*>(nullptr)));
}

// The answer tells whether the group counts as present, which is not the same as whether a value
// was stored: quality alone is written to the options but still gives false. A caller that drops
// the options on false loses that quality.
TEST(FillGenericOptions, TheGroupAndWhatCountsAsPresent)
{
    auto reader = ReaderOf("[T]\n"
                           "g.type=QNDIB_IMG_TILEX\n"
                           "g.flags=QNDIB_IMG_FLAG_TRANSPARENT\n"
                           "g.source=1,2,30,40\n"
                           "g.inner=5,6,7,8\n"
                           "g.borders=2 3 4 5\n"
                           "g.center=QNDIB_IMG_TILEX | QNDIB_IMG_TILEY\n"
                           "g.left=QNDIB_IMG_SPARE\n"
                           "g.top=QNDIB_IMG_STRETCH\n"
                           "g.right=QNDIB_IMG_NOSTRETCH\n"
                           "g.bottom=QNDIB_IMG_TILEY\n"
                           "g.quality=3\n"
                           "g.ROP=SRCCOPY\n"
                           "g.transparency=0,255,0\n"
                           "g.centerColor=1,1,1\n"
                           "[QualityOnly]\n"
                           "g.quality=7\n"
                           "[Cleared]\n"
                           "g.center=NotAName\n"
                           "g.ROP=NotAName\n");
    tagsQNGUIGenericOptions options;
    ASSERT_TRUE(Entry::FillGenericOptions(&options, reader.get(), "T", "g"));
    EXPECT_EQ(options.type, 2);
    EXPECT_EQ(options.flags, QNDIB_IMG_FLAG_TRANSPARENT);
    EXPECT_EQ(CRect(options.source), CRect(1, 2, 30, 40));
    EXPECT_EQ(CRect(options.inner), CRect(5, 6, 7, 8));
    // The borders are written with spaces and the other rectangles with commas; both separators
    // are accepted.
    EXPECT_EQ(CRect(options.borders), CRect(2, 3, 4, 5));
    // QNDIB_IMG_TILEX is 2 and QNDIB_IMG_TILEY is 4, so joining them gives 6.
    EXPECT_EQ(options.center, 6);
    EXPECT_EQ(options.left, 8);
    EXPECT_EQ(options.top, 1);
    EXPECT_EQ(options.right, 0);
    EXPECT_EQ(options.bottom, 4);
    EXPECT_EQ(options.quality, 3);
    EXPECT_EQ(options.ROP, static_cast<DWORD>(SRCCOPY));
    EXPECT_EQ(options.transparency, RGB(0, 255, 0));
    EXPECT_EQ(options.centerColor, RGB(1, 1, 1));

    tagsQNGUIGenericOptions quality;
    EXPECT_FALSE(Entry::FillGenericOptions(&quality, reader.get(), "QualityOnly", "g"));
    EXPECT_EQ(quality.quality, 7) << "stored all the same";
    tagsQNGUIGenericOptions cleared;
    // A start value other than 0 makes the overwrite visible: the unknown name evaluates to 0,
    // which replaces the 4. The answer is still true, because the keys are there even though their
    // names mean nothing.
    cleared.center = 4;
    EXPECT_TRUE(Entry::FillGenericOptions(&cleared, reader.get(), "Cleared", "g"));
    EXPECT_EQ(cleared.center, 0) << "an expression replaces the mode";
    EXPECT_EQ(cleared.ROP, 0u);
    tagsQNGUIGenericOptions none;
    EXPECT_FALSE(Entry::FillGenericOptions(&none, reader.get(), "Missing", "g"));
    // No key was read here, so 1 is what quality holds without one.
    EXPECT_EQ(none.quality, 1);
    EXPECT_FALSE(Entry::FillGenericOptions(nullptr, reader.get(), "T", "g"));
}

// The generic options sit under the longer prefix c.generic, and one of them alone is enough for
// the whole group to count as present. The font path is the directory argument with the value put
// straight behind it, so the directory has to bring its own closing backslash.
TEST(FillFontMapper, CaptionGroup)
{
    // 300 characters are more than MAX_PATH, 260, even before the directory is put in front.
    const std::string longName(300, 'n');
    auto reader = ReaderOf("[T]\n"
                           "c.flags=QNBDLG_CFM_USEDIALOGTEXT | QNBDLG_CFM_SETBACKGROUND\n"
                           "c.path=fonts\\caption\n"
                           "c.fontcolor=1,2,3\n"
                           "c.inactivecolor=4,5,6\n"
                           "c.background=7,8,9\n"
                           "c.ID=1001\n"
                           "c.height=14\n"
                           "c.position=3,4,99,99\n"
                           "c.area=0,0,200,20\n"
                           "c.generic.center=QNDIB_IMG_TILEX\n"
                           "[GenericOnly]\n"
                           "c.generic.borders=1,1,1,1\n"
                           "[LongPath]\n"
                           "c.path=" +
                           longName + "\n");
    tagsQNBDLGLOGFONTMAPPER mapper;
    ASSERT_TRUE(Entry::FillFontMapper(&mapper, "C:\\skin\\", reader.get(), "T", "c"));
    EXPECT_EQ(mapper.flags, QNBDLG_CFM_USEDIALOGTEXT | QNBDLG_CFM_SETBACKGROUND);
    EXPECT_STREQ(mapper.fontPath, "C:\\skin\\fonts\\caption");
    EXPECT_EQ(mapper.textColor, RGB(1, 2, 3));
    EXPECT_EQ(mapper.inactiveColor, RGB(4, 5, 6));
    EXPECT_EQ(mapper.backgroundColor, RGB(7, 8, 9));
    EXPECT_EQ(mapper.controlId, 1001);
    EXPECT_EQ(mapper.height, 14);
    // The key lists four numbers but the position is a point: the first two are taken and 99,99 is
    // dropped.
    EXPECT_EQ(mapper.position.x, 3);
    EXPECT_EQ(mapper.position.y, 4);
    EXPECT_EQ(CRect(mapper.area), CRect(0, 0, 200, 20));
    EXPECT_EQ(mapper.genericOptions.center, 2);

    tagsQNBDLGLOGFONTMAPPER generic;
    EXPECT_TRUE(Entry::FillFontMapper(&generic, "", reader.get(), "GenericOnly", "c"));
    EXPECT_EQ(CRect(generic.genericOptions.borders), CRect(1, 1, 1, 1));
    tagsQNBDLGLOGFONTMAPPER none;
    EXPECT_FALSE(Entry::FillFontMapper(&none, "", reader.get(), "Missing", "c"));

    // A path that would not fit is refused whole: a shortened one names another file.
    tagsQNBDLGLOGFONTMAPPER kept;
    // A known text in the field shows that the refused path leaves it as it was, neither cut short
    // nor emptied.
    std::strcpy(kept.fontPath, "before");
    // The answer stays true although the path was not taken, so a caller cannot learn from it that
    // the path was too long.
    EXPECT_TRUE(Entry::FillFontMapper(&kept, "C:\\skin\\", reader.get(), "LongPath", "c"));
    EXPECT_STREQ(kept.fontPath, "before");
    EXPECT_FALSE(Entry::FillFontMapper(&kept, nullptr, reader.get(), "T", "c"));
}

// The four numbers go to first, last, hold and interval in that order. The cycles have a key of
// their own, made from the same name with .cycles behind it.
TEST(FillIconAnimationInfo, RangeHoldIntervalAndCycles)
{
    auto reader = ReaderOf("[T]\n"
                           "anim=2,9,1,40\n"
                           "anim.cycles=3\n"
                           "[CyclesOnly]\n"
                           "anim.cycles=5\n");
    QNGUI_INFO_ICONANIMATION info;
    ASSERT_TRUE(Entry::FillIconAnimationInfo(&info, reader.get(), "T", "anim"));
    EXPECT_EQ(info.nFirst, 2u);
    EXPECT_EQ(info.nLast, 9u);
    EXPECT_EQ(info.nHold, 1);
    EXPECT_EQ(info.nInterval, 40);
    EXPECT_EQ(info.nCycles, 3);

    QNGUI_INFO_ICONANIMATION cycles;
    // The cycles key alone is enough for true. The range then starts at 0 and the interval is 30,
    // so a text that only limits the cycles still ends with a usable interval.
    ASSERT_TRUE(Entry::FillIconAnimationInfo(&cycles, reader.get(), "CyclesOnly", "anim"));
    EXPECT_EQ(cycles.nFirst, 0u);
    EXPECT_EQ(cycles.nInterval, 30);
    EXPECT_EQ(cycles.nCycles, 5);
    EXPECT_FALSE(Entry::FillIconAnimationInfo(nullptr, reader.get(), "T", "anim"));
    // info was filled above, so it is the missing key name alone that makes this call fail.
    EXPECT_FALSE(Entry::FillIconAnimationInfo(&info, reader.get(), "T", nullptr));
}
