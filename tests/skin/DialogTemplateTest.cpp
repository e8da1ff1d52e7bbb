// Skinned dialog templates: the record and its copy, and the reader's keys, each under its option bit.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "QNBDLGInitProperties.h"
#include "QNControlTemplateCacheEntry.h"
#include "QN_DIB.h"
#include "SkinTestFiles.h"

using skintest::SkinFolder;

namespace
{
// Turns small ini texts into dialog records and compares their fields with what the text should
// give. Load writes the text to a file in the test's own skin folder, loads that file as a cache
// entry and answers template D's record by reference. The entry stays in m_entry, which the next
// Load replaces, so a test finishes with one record before it loads another. Most keys count only
// under their bit in the options line, and many tests therefore load the same key with and without
// its bit. The two plain tests need no skin folder: one covers the record's copying, the other the
// reader's argument checks.
class DialogTemplate : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        // The fixture lets go of its entry first; otherwise it would still be in use when the
        // unused entries are dropped on the next line.
        m_entry = CQNControlTemplateCacheEntryPtr();
        skintest::DropUnusedEntries();
    }
    // Loads "[general]" followed by the text and answers the record of template "D".
    const tagsQNBDLGInitProperties& Load(const std::string& general, const std::string& templates)
    {
        // The counter is static, so it runs on across tests: the first load writes skin1.ini, the
        // next skin2.ini. No two texts of one run share a file name.
        static int files = 0;
        const std::string file = "skin" + std::to_string(++files) + ".ini";
        // The two texts are joined as they are, so a non-empty general text must end with a
        // newline, or the "[D]" header would be glued to its last key.
        m_skin.Write(file, "[general]\n" + general + templates);
        m_entry = m_skin.Load(file);
        // Static because it is answered by reference and must outlive the call. It lets a failed
        // load go on with default values instead of a null record.
        static const tagsQNBDLGInitProperties missing;
        if (!m_entry)
        {
            // ADD_FAILURE and not an ASSERT macro, because those return without a value and so
            // need a void function.
            ADD_FAILURE() << "no entry";
            return missing;
        }
        const auto* record = m_entry->GetTemplateRecord<tagsQNBDLGInitProperties>("D");
        EXPECT_NE(record, nullptr);
        return record ? *record : missing;
    }
    // For tests that need no general keys. The keys land inside section D after its class, so
    // callers write bare key lines.
    const tagsQNBDLGInitProperties& Load(const std::string& keys)
    {
        return Load("", "[D]\ncontrolClass=CQN_BeautyDialog\n" + keys);
    }

    SkinFolder m_skin;
    CQNControlTemplateCacheEntryPtr m_entry;
};

// The call's parentheses shield the commas of the braced list, which EXPECT_EQ would otherwise
// take for argument separators.
std::vector<CRect> Rects(std::initializer_list<CRect> rects)
{
    return std::vector<CRect>(rects);
}
} // namespace

TEST(DialogRecord, CopiesOwnTheirRegionPointsAndSurviveSelfAssignment)
{
    tagsQNBDLGInitProperties record;
    // The defaults of a fresh record. The placement test below expects 127, 0x0A0A0A and borders
    // of 3 again when a gated key is missing.
    EXPECT_EQ(record.genericOptions.quality, 1);
    EXPECT_EQ(record.captionFontMapper.genericOptions.transparency, 0xFF00FFu);
    EXPECT_EQ(CRect(record.dialogBorders), CRect(3, 3, 3, 3));
    EXPECT_EQ(record.blendInDuration, 600);
    EXPECT_EQ(record.blendOutDuration, 200);
    EXPECT_EQ(record.targetAlpha, 127);
    EXPECT_EQ(record.blendColor, 0x0A0A0Au);
    EXPECT_TRUE(record.regionPoints.empty());

    record.regionPoints = Rects({CRect(0, 0, 10, 10), CRect(20, 20, 30, 30)});
    record.captionBarHeight = 17;
    tagsQNBDLGInitProperties copy(record);
    // Emptying the source after the copy would empty the copy too if the two shared their
    // rectangles.
    record.regionPoints.clear();
    EXPECT_EQ(copy.regionPoints, Rects({CRect(0, 0, 10, 10), CRect(20, 20, 30, 30)}));
    EXPECT_EQ(copy.captionBarHeight, 17);

    // Through the alias both sides of the assignment are one object. An assignment that emptied
    // its target before reading the source would lose both rectangles here.
    tagsQNBDLGInitProperties& alias = copy;
    copy = alias;
    EXPECT_EQ(copy.regionPoints, Rects({CRect(0, 0, 10, 10), CRect(20, 20, 30, 30)}));
    // The record's list was emptied above, so the assignment has to refill it. Equal contents at
    // different addresses show two separate buffers.
    record = copy;
    EXPECT_EQ(record.regionPoints, copy.regionPoints);
    EXPECT_NE(record.regionPoints.data(), copy.regionPoints.data());
}

TEST_F(DialogTemplate, FlagsAndColourOnlyWithTheInitOption)
{
    const std::string keys = "flags=QNBDLG_FLG_CLOSE_BUTTON | QNBDLG_FLG_NO_DLGFRAME\nbackgroundColor=colorBack\n";
    const std::string general = "colorBack=4,5,6\n";
    const tagsQNBDLGInitProperties& with =
        Load(general, "[D]\ncontrolClass=CQN_BeautyDialog\noptions=QNBDLG_OPT_INIT\n" + keys);
    EXPECT_EQ(with.dialogFlags, QNBDLG_FLG_CLOSE_BUTTON | QNBDLG_FLG_NO_DLGFRAME);
    EXPECT_EQ(with.backgroundColor, RGB(4, 5, 6)) << "a general colour alias";
    // The same keys again under another option bit, so the missing init bit alone makes the
    // difference. This load replaces m_entry, which is why the checks on the first record stand
    // above it.
    const tagsQNBDLGInitProperties& without =
        Load(general, "[D]\ncontrolClass=CQN_BeautyDialog\noptions=QNBDLG_OPT_CAPTIONBARHEIGHT\n" + keys);
    EXPECT_EQ(without.dialogFlags, QNBDLG_FLG_NONE);
    EXPECT_EQ(without.backgroundColor, 0u);
}

TEST_F(DialogTemplate, BackgroundOptionsInTheNewerOrTheOlderForm)
{
    const struct
    {
        const char* keys;
        // The expected numbers of the constants: tile X gives center 2, tile Y gives center 4, and
        // the spare constant gives left 8.
        unsigned short center, quality;
        int left;
        CRect borders;
    } cases[] = {
        // The older keys alone: they count, and imply quality 1.
        {"generic.Tile=QNDIB_IMG_TILEX\n", 2, 1, 0, CRect()},
        {"generic.Tile=QNDIB_IMG_TILEY\ngeneric.TileLeft=QNDIB_IMG_SPARE\ngeneric.Borders=1,2,3,4\n"
         "background.quality=5\n",
         4, 1, 8, CRect(1, 2, 3, 4)},
        // One key of the newer group: every older key is ignored.
        {"generic.Tile=QNDIB_IMG_TILEX\ngeneric.TileLeft=QNDIB_IMG_SPARE\nbackground.center=QNDIB_IMG_TILEY\n"
         "background.quality=5\n",
         4, 5, 0, CRect()},
        {"background.borders=9,9,9,9\n", 0, 1, 0, CRect(9, 9, 9, 9)},
    };
    // In the second row background.quality=5 does not switch to the newer form by itself: the
    // older keys still count and quality stays 1. In the third row background.center does switch,
    // so quality becomes 5 and the older TileLeft leaves left at 0 instead of 8.
    for (const auto& c : cases)
    {
        const tagsQNBDLGInitProperties& d = Load(std::string("options=QNBDLG_OPT_PREINITGENERIC\n") + c.keys);
        EXPECT_EQ(d.genericOptions.center, c.center) << c.keys;
        EXPECT_EQ(d.genericOptions.quality, c.quality) << c.keys;
        EXPECT_EQ(d.genericOptions.left, c.left) << c.keys;
        // The CRect wrapper supplies the comparison, since a plain RECT has no operator==.
        EXPECT_EQ(CRect(d.genericOptions.borders), c.borders) << c.keys;
    }
    // Without the option bit neither form is read.
    const tagsQNBDLGInitProperties& off = Load("generic.Tile=QNDIB_IMG_TILEX\nbackground.center=QNDIB_IMG_TILEY\n");
    EXPECT_EQ(off.genericOptions.center, 0);
}

TEST_F(DialogTemplate, RegionPointsFromAFileBesideTheTemplateOrFromTheValue)
{
    // The gaps are added up over the whole walk. Numbers 3 to 11 are only nine in a row, but with
    // number 1 they make ten, so the walk stops before 12. Point 2 also shows that brackets and
    // semicolons are accepted.
    m_skin.Write("region.ini", "[REGION1]\n"
                               "regionPoint0=0,0,10,10\n"
                               "regionPoint2=(20;20;30;30)\n"
                               "regionPoint12=40,40,50,50\n"
                               // Ten numbers missing in all end the walk: 1, 3 to 11 are ten.
                               "regionPoint13=60,60,70,70\n");
    const tagsQNBDLGInitProperties& fromFile = Load("options=QNBDLG_OPT_REGIONPOINTS\nregionPoints=region.ini\n");
    EXPECT_EQ(fromFile.regionPoints, Rects({CRect(0, 0, 10, 10), CRect(20, 20, 30, 30)}));

    // Without a file the value itself is cut into groups of four: eight numbers give two
    // rectangles.
    const tagsQNBDLGInitProperties& fromValue = Load("options=QNBDLG_OPT_REGIONPOINTS\nregionPoints=1,2,3,4;5,6,7,8\n");
    EXPECT_EQ(fromValue.regionPoints, Rects({CRect(1, 2, 3, 4), CRect(5, 6, 7, 8)}));

    const tagsQNBDLGInitProperties& noFile = Load("options=QNBDLG_OPT_REGIONPOINTS\nregionPoints=missing.ini\n");
    EXPECT_TRUE(noFile.regionPoints.empty());

    // 306 characters, more than the 260 of MAX_PATH. Only the count of rectangles is checked,
    // because a number of 300 digits fits no coordinate.
    const std::string longValue = std::string(300, '1') + ",2,3,4";
    const tagsQNBDLGInitProperties& tooLongForAPath =
        Load("options=QNBDLG_OPT_REGIONPOINTS\nregionPoints=" + longValue + "\n");
    EXPECT_EQ(tooLongForAPath.regionPoints.size(), 1u);

    // The file still exists from above, so only the missing option bit keeps the list empty.
    const tagsQNBDLGInitProperties& off = Load("regionPoints=region.ini\n");
    EXPECT_TRUE(off.regionPoints.empty());
}

TEST_F(DialogTemplate, CaptionGroupJoinsTheFolderAndTakesTheFirstBackground)
{
    // The widths 8 and 5 tell the two pictures apart in the checks below.
    m_skin.Picture("back.bmp", 8, 8, RGB(1, 1, 1));
    m_skin.Picture("second.bmp", 5, 5, RGB(2, 2, 2));
    const tagsQNBDLGInitProperties& d =
        Load("dibStandard=back.bmp\ndib1=second.bmp\n", "[D]\ncontrolClass=CQN_BeautyDialog\n"
                                                        "secondBackgroundDialogDib=dib1\n"
                                                        "options=QNBDLG_OPT_CAPTIONFONT | QNBDLG_OPT_CAPTIONBARHEIGHT\n"
                                                        "caption.path=font.bmp\n"
                                                        "caption.fontcolor=9,8,7\n"
                                                        "caption.ID=12\n"
                                                        "captionbar=26\n");
    // The test writes no font.bmp, so the path is joined whether or not the file exists.
    EXPECT_EQ(std::string(d.captionFontMapper.fontPath), m_skin.Path() + "font.bmp");
    EXPECT_EQ(d.captionFontMapper.textColor, RGB(9, 8, 7));
    EXPECT_EQ(d.captionFontMapper.controlId, 12);
    // Checked first, because two null pointers would pass the comparison below as equal.
    ASSERT_NE(d.backgroundDib[0], nullptr);
    EXPECT_EQ(d.captionFontMapper.backgroundImage, d.backgroundDib[0]);
    EXPECT_EQ(d.backgroundDib[1]->GetWidth(), 5);
    EXPECT_EQ(d.captionBarHeight, 26);
}

TEST_F(DialogTemplate, PlacementsCornersBordersAndDarkening)
{
    // The second background's bit is left out on purpose while its placement key is present. The
    // first two pieces form one options line, as no newline stands between them.
    const tagsQNBDLGInitProperties& d =
        Load("options=QNBDLG_OPT_BACKGROUNDDIB | QNBDLG_OPT_THIRDBACKGROUNDDIB | QNBDLG_OPT_REGIONCORNERS |"
             " QNBDLG_OPT_DIALOGBORDER | QNBDLG_OPT_DARKEN_SURFACE | QNBDLG_OPT_REGIONDIB\n"
             "backgroundplacement=0,0,10,20\n"
             "secondbackgroundplacement=1,1,2,2\n"
             "thirdbackgroundplacement=3,3,4,4\n"
             "regionCorners=12\n"
             "regionDIB.center=QNDIB_IMG_TILEX\n"
             "dialogBorders=5,6,7,8\n"
             "darkensurface.targetAlpha=200\n"
             "darkensurface.blendInDuration=100\n"
             "darkensurface.blendInDelay=10\n"
             "darkensurface.blendOutDuration=50\n"
             "darkensurface.blendOutDelay=5\n"
             "darkensurface.blendColor=1,2,3\n");
    EXPECT_EQ(CRect(d.backgroundPlacement[0]), CRect(0, 0, 10, 20));
    EXPECT_EQ(CRect(d.backgroundPlacement[1]), CRect()) << "its option bit is not set";
    EXPECT_EQ(CRect(d.backgroundPlacement[2]), CRect(3, 3, 4, 4));
    // One number sets only the first of the two values; the second stays 0.
    EXPECT_EQ(d.roundedCorners[0], 12u);
    EXPECT_EQ(d.roundedCorners[1], 0u);
    EXPECT_EQ(d.regionGenericOptions.center, 2);
    EXPECT_EQ(CRect(d.dialogBorders), CRect(5, 6, 7, 8));
    EXPECT_EQ(d.targetAlpha, 200);
    EXPECT_EQ(d.blendInDuration, 100);
    EXPECT_EQ(d.blendInDelay, 10);
    EXPECT_EQ(d.blendOutDuration, 50);
    EXPECT_EQ(d.blendOutDelay, 5);
    EXPECT_EQ(d.blendColor, RGB(1, 2, 3));

    // A gated key that is missing keeps its default.
    const tagsQNBDLGInitProperties& missing = Load("options=QNBDLG_OPT_DARKEN_SURFACE | QNBDLG_OPT_DIALOGBORDER\n");
    EXPECT_EQ(missing.targetAlpha, 127);
    EXPECT_EQ(missing.blendColor, 0x0A0A0Au);
    EXPECT_EQ(CRect(missing.dialogBorders), CRect(3, 3, 3, 3));
}

TEST(DialogReader, RefusesMissingArguments)
{
    auto reader = skintest::ReaderOf("[D]\ncontrolClass=CQN_BeautyDialog\n");
    CQNControlTemplateCacheEntry entry;
    tagsQNBDLGInitProperties record;
    EXPECT_FALSE(CQNControlTemplateCacheEntry::FillBeautyDialogProps(nullptr, "D", &record, &entry));
    EXPECT_FALSE(CQNControlTemplateCacheEntry::FillBeautyDialogProps(reader.get(), nullptr, &record, &entry));
    EXPECT_FALSE(CQNControlTemplateCacheEntry::FillBeautyDialogProps(reader.get(), "D", nullptr, &entry));
    EXPECT_FALSE(CQNControlTemplateCacheEntry::FillBeautyDialogProps(reader.get(), "D", &record, nullptr));
    // The same arguments with none missing succeed, so each refusal above comes from its null and
    // not from the text or the record.
    EXPECT_TRUE(CQNControlTemplateCacheEntry::FillBeautyDialogProps(reader.get(), "D", &record, &entry));
}
