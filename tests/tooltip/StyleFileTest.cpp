// The style file: layouts, colours, links, fonts, static pictures, offsets and a missing file.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>

#include "QN_DIB.h"
#include "QnPath.h"
#include "QnTestPaths.h"
#include "ToolTipTestSupport.h"

using namespace tiptest;

namespace
{
COLORREF PixelOf(const CQN_DIB& dib, int x, int y)
{
    // The bytes of a DIB pixel are blue, green and red, so RGB takes them in reverse. The offset
    // is multiplied before it is divided: at 24 bits x = 5 gives 120 / 8 = 15. It needs at least
    // three bytes a pixel.
    const BYTE* p = dib.GetLinePtr(y) + x * dib.GetBitsPerPixel() / 8;
    return RGB(p[2], p[1], p[0]);
}
} // namespace

TEST(ToolTipStyleFile, ColoursAreTakenOnlyWhenValid)
{
    const COLORREF kept = CQN_ToolTip::m_crDef[CQN_ToolTip::eBorder];
    // A component above 255 or below 0 refuses the whole colour, and so does a fourth number other
    // than 0. Blanks are skipped and missing components are 0, so "12" gives 12,0,0. An empty
    // value leaves the default.
    const struct
    {
        const char* value;
        COLORREF expected;
    } cases[] = {{"255,0,0", RGB(255, 0, 0)}, {"300,0,0", kept}, {"0,0,-1", kept},
                 {"1,2,3,0", RGB(1, 2, 3)},   {"1,2,3,4", kept}, {" 7, 8 ,9", RGB(7, 8, 9)},
                 {"12", RGB(12, 0, 0)},       {"", kept}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        const std::string file =
            WriteStyleFile("colour.ini", std::string("[s]\nTT_BORDERCOLOR=") + c.value + "\nTT_HR_BGCOLOR=300,1,1\n");
        TipFixture f(file, "s");
        EXPECT_EQ(f.tip.Tool(0).crBorder, c.expected);
        EXPECT_EQ(f.tip.Tool(0).header.crBackground, CQN_ToolTip::m_crDef[CQN_ToolTip::eBkgHead]) << "out of range";
        // The marker shows whether the call wrote to its output, as none of the valid cases gives
        // this colour.
        COLORREF out = 0x123456;
        // The answer tells only that the key has a value, not that the colour was valid: "300,0,0"
        // answers 1 and leaves the output alone.
        EXPECT_EQ(f.tip.ReadControlColorFromFile(file.c_str(), "s", "TT_BORDERCOLOR", &out, 0), *c.value ? 1 : 0)
            << "whether the key has a value";
        EXPECT_EQ(out, c.expected == kept ? COLORREF(0x123456) : c.expected);
        // Without an output the answer is 0 even for a key with a valid colour.
        EXPECT_EQ(f.tip.ReadControlColorFromFile(file.c_str(), "s", "TT_BORDERCOLOR", nullptr, 0), 0);
    }
}

TEST(ToolTipStyleFile, ExactColourValues)
{
    const std::string file = WriteStyleFile("exact.ini", "[s]\nTT_BORDERCOLOR=255,0,0\nTT_BR_FGCOLOR=1,2,3\n");
    TipFixture f(file, "s");
    EXPECT_EQ(f.tip.Tool(0).crBorder, RGB(255, 0, 0));
    EXPECT_EQ(f.tip.Tool(0).body.crText, RGB(1, 2, 3));
    // The style given at the start reaches both tool 0 and the template from which AddTool takes
    // its values.
    EXPECT_EQ(f.tip.m_template.crBorder, RGB(255, 0, 0)) << "later tools start with the style";
    f.tip.AddTool("later", nullptr);
    EXPECT_EQ(f.tip.Tool(1).crBorder, RGB(255, 0, 0));
}

TEST(ToolTipStyleFile, LayoutKeys)
{
    // Keys that begin with TT_ alone go to the tool itself, while TT_HR_, TT_BR_ and TT_FR_ go to
    // its header, body and footer.
    const std::string file = WriteStyleFile("layout.ini", "[one]\nTT_SPACING=5\n"
                                                          "[four]\nTT_SPACING=5,5,5,5\nTT_BORDERSIZE=4\n"
                                                          "TT_DWSTYLE=3\nTT_FORCEDWIDTH=120\nTT_ROUNDED=7,9\n"
                                                          "TT_HR_ALIGNMENT=2\nTT_HR_BORDERSIZE=1\n"
                                                          "TT_HR_NUMOFLINES=2\nTT_FR_SPACING=1,2,3,4\n"
                                                          "TT_BR_BORDERCOLOR=9,9,9\n");
    TipFixture f(file);
    ASSERT_TRUE(f.tip.SetTool("</TT_STYLE INI=\"one\">x", 0));
    // A single number sets only the left spacing and the other three sides become 0. It is not
    // spread over all sides.
    RECT one = {5, 0, 0, 0};
    EXPECT_TRUE(EqualRect(&f.tip.Tool(0).rcSpacing, &one));
    ASSERT_TRUE(f.tip.SetTool("</TT_STYLE INI=\"four\">x", 0));
    const CQN_ToolTip::ToolEntry& tool = f.tip.Tool(0);
    RECT four = {5, 5, 5, 5}, footer = {1, 2, 3, 4};
    EXPECT_TRUE(EqualRect(&tool.rcSpacing, &four));
    EXPECT_EQ(tool.nBorderSize, 4);
    EXPECT_EQ(tool.nStyle, 3u);
    EXPECT_EQ(tool.nForcedWidth, 120);
    EXPECT_EQ(tool.szRound.cx, 7);
    EXPECT_EQ(tool.szRound.cy, 9);
    // The number 2 from the file is the GDI value of TA_RIGHT.
    EXPECT_EQ(tool.header.nAlignment, UINT(TA_RIGHT));
    EXPECT_EQ(tool.header.nBorderSize, 1);
    EXPECT_EQ(tool.header.nNumOfLines, 2);
    EXPECT_TRUE(EqualRect(&tool.footer.rcSpacing, &footer));
    EXPECT_EQ(tool.body.crBorder, RGB(9, 9, 9));
}

TEST(ToolTipStyleFile, DefaultColourSectionTakesTheLowBytes)
{
    const std::string file = WriteStyleFile("defaults.ini", "[colors]\nBORDERColor=300,0,0\nBKGColor_Body=1,2,3\n"
                                                            "LNKColor_MOVER=4,5,6\n");
    TipFixture f(file);
    const COLORREF head = CQN_ToolTip::m_crDef[CQN_ToolTip::eBkgHead];
    CQN_ToolTip::ReadDefaultColorsFromIni(file.c_str(), "colors");
    // Here a component over 255 is not refused as in the layout keys but cut to its low byte: 300
    // - 256 = 44.
    EXPECT_EQ(CQN_ToolTip::m_crDef[CQN_ToolTip::eBorder], RGB(44, 0, 0));
    EXPECT_EQ(CQN_ToolTip::m_crDef[CQN_ToolTip::eBkgBody], RGB(1, 2, 3));
    EXPECT_EQ(CQN_ToolTip::m_crDef[CQN_ToolTip::eLnkMover], RGB(4, 5, 6));
    EXPECT_EQ(CQN_ToolTip::m_crDef[CQN_ToolTip::eBkgHead], head) << "missing keys keep their colour";
}

TEST(ToolTipStyleFile, TextLinksNeedTheirActionKeys)
{
    const std::string file = WriteStyleFile("textlinks.ini", "[noflag]\nLNK_ACTION=x\n"
                                                             "[noaction]\nLNK_ACTIONFLAG=3\n"
                                                             "[emptyaction]\nLNK_ACTIONFLAG=3\nLNK_ACTION=\n"
                                                             "[zero]\nLNK_ACTIONFLAG=0\n"
                                                             "[full]\nLNK_ACTIONFLAG=7\nLNK_ACTION=12\n"
                                                             "LNK_PLAIN=1,1,1\nLNK_PRESS=2,2,2\nLNK_MOVER=999,3,3\n");
    TipFixture f(file);
    // A link needs its flag, and with a flag other than 0 also an action that is not empty. Flag 0
    // does without an action.
    const struct
    {
        const char* section;
        bool made;
    } cases[] = {{"noflag", false}, {"noaction", false}, {"emptyaction", false}, {"zero", true}, {"full", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.section);
        // The text is emptied for each case, so that the links and the text checked below come
        // from this case alone.
        f.tip.SetTool("", 0);
        EXPECT_EQ(f.tip.AppendTextLnkFromINI(0, c.section, nullptr, "t"), c.made ? 1 : 0);
        EXPECT_EQ(f.tip.Tool(0).links.size(), c.made ? 1u : 0u);
        // In the text a single marker character stands for the link, here with a blank before it.
        // A refused link must leave neither.
        EXPECT_EQ(f.tip.Text(0), c.made ? std::string(" ") + QNTT_MARKER_TEXTLINK : std::string());
    }
    // This is the link of the last case, "full", which is still in tool 0. Another order of the
    // cases would break the checks below.
    const CQN_ToolTip::LinkRecord& link = f.tip.Tool(0).links[0];
    EXPECT_EQ(link.crPlain, RGB(1, 1, 1));
    EXPECT_EQ(link.crPress, RGB(2, 2, 2));
    EXPECT_EQ(link.crMover, CQN_ToolTip::m_crDef[CQN_ToolTip::eLnkMover]) << "an invalid colour keeps the default";
    EXPECT_EQ(f.tip.AppendTextLnkFromINI(0, nullptr), 0);
}

TEST(ToolTipStyleFile, GraphicLinkPictures)
{
    const std::string below = LinkPicturesBelowExecutable();
    // A picture beside the executable's folder, which no style file may reach.
    const QnOSAL::QnPath executable(QnOSAL::QnPath::eExecutableFolder, nullptr);
    const std::string folderName = static_cast<const char*>(executable.GetDirLastComponent());
    const std::string outside = std::string(executable) + "..\\tooltip-test-outside.bmp";
    // The copy has the pressed colours. If a style file could reach it, the plain picture would
    // show these and not the default plain ones, so a wrong load is seen in the colour.
    ASSERT_TRUE(CopyFileA((std::string(executable) + below + "\\plain.bmp").c_str(), outside.c_str(), FALSE));
    // The text ends in an open key, so each section below completes it with its own path.
    const std::string head = "LNK_PLACEMENT=0,0,40,16\nLNK_ACTIONFLAG=0\nLNK_DIBPlain=";
    // The paths try to leave the folder as an absolute path, with either kind of slash and after
    // first going down. "roundtrip" and "inside" also contain dots but end below the executable,
    // so they must load.
    const std::string file = WriteStyleFile(
        "graphlinks.ini", "[nopress]\n" + head + below + "\\plain.bmp\nLNK_DIBMover=" + below + "\\mover.bmp\n" +
                              "[absolute]\n" + head + outside + "\n" + "[climbing]\n" + head +
                              "..\\tooltip-test-outside.bmp\n" + "[climbingforward]\n" + head +
                              "../tooltip-test-outside.bmp\n" + "[deep]\n" + head + below +
                              "\\..\\..\\tooltip-test-outside.bmp\n" + "[roundtrip]\n" + head + "..\\" + folderName +
                              "\\" + below + "\\plain.bmp\n" + "[inside]\n" + head + below + "/sub/../plain.bmp\n" +
                              "[noplacement]\nLNK_ACTIONFLAG=0\n"
                              "[noflag]\nLNK_PLACEMENT=0,0,40,16\n"
                              "[stretch]\nLNK_PLACEMENT=0,0,40,16\nLNK_ACTIONFLAG=0\nLNK_STRETCH=5,6\nLNK_TEXT=cap\n");
    TipFixture f(file);
    // The files below the executable hold other colours than the default pictures: plain.bmp has
    // the pressed colours, mover.bmp the plain ones and press.bmp the mouse-over ones.
    const LinkPictureColors& filePlain = kPressColors;
    const LinkPictureColors& fileMover = kPlainColors;
    // A missing press or mouse-over picture takes the plain one of the file, as in "roundtrip". A
    // path that is refused gives all three default pictures but still makes the link. Without a
    // placement or a flag there is no link at all.
    const struct
    {
        const char* section;
        int answer;
        COLORREF plain, press, mover;
    } cases[] = {
        {"nopress", 1, filePlain.middle, filePlain.middle, fileMover.middle},
        {"absolute", 1, kPlainColors.middle, kPressColors.middle, kMoverColors.middle},
        {"climbing", 1, kPlainColors.middle, kPressColors.middle, kMoverColors.middle},
        {"climbingforward", 1, kPlainColors.middle, kPressColors.middle, kMoverColors.middle},
        {"deep", 1, kPlainColors.middle, kPressColors.middle, kMoverColors.middle},
        {"roundtrip", 1, filePlain.middle, filePlain.middle, filePlain.middle},
        {"inside", 1, filePlain.middle, filePlain.middle, filePlain.middle},
        {"noplacement", 0, 0, 0, 0},
        {"noflag", 0, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.section);
        f.tip.SetTool("", 0);
        EXPECT_EQ(f.tip.AppendGraphLnkFromINI(0, c.section), c.answer);
        const auto& links = f.tip.Tool(0).links;
        ASSERT_EQ(links.size(), size_t(c.answer));
        if (!c.answer)
            continue;
        EXPECT_TRUE(links[0].bGraphic);
        // The placement is 40 wide, so x = 20 is its middle column, where the expected middle
        // colours are.
        EXPECT_EQ(PixelOf(*links[0].pPlain, 20, 2), c.plain);
        EXPECT_EQ(PixelOf(*links[0].pPress, 20, 2), c.press);
        EXPECT_EQ(PixelOf(*links[0].pMover, 20, 2), c.mover);
        EXPECT_EQ(links[0].pszText, nullptr) << "no caption";
    }
    // The copy lies outside the folders of the test, so it is removed as soon as the cases are
    // done.
    DeleteFileA(outside.c_str());
    f.tip.SetTool("", 0);
    // The section names no picture, and the link is made all the same.
    EXPECT_EQ(f.tip.AppendGraphLnkFromINI(0, "stretch"), 1);
    const auto& link = f.tip.Tool(0).links[0];
    EXPECT_EQ(link.nLeftSlice, 5);
    EXPECT_EQ(link.nRightSlice, 6);
    EXPECT_STREQ(link.pszText.get(), "cap");
}

TEST(ToolTipStyleFile, LinksNamingOneFontShareItsRecord)
{
    // LNK_FONT names another section that holds the font's values. Links a and b name the same
    // one, while c differs only in the case of a letter.
    const std::string file =
        WriteStyleFile("fonts.ini", "[a]\nLNK_ACTIONFLAG=0\nLNK_FONT=big\n[b]\nLNK_ACTIONFLAG=0\nLNK_FONT=big\n"
                                    "[c]\nLNK_ACTIONFLAG=0\nLNK_FONT=Big\n"
                                    "[big]\nHEIGHT=-30\nWEIGHT=700\nITALIC=1\nFACENAME=" +
                                        std::string(40, 'F') + "\n[Big]\nHEIGHT=-12\n");
    TipFixture f(file);
    ASSERT_TRUE(f.tip.SetTool("<TL INI=\"a\">1</TL><TL INI=\"b\">2</TL><TL INI=\"c\">3</TL>", 0));
    const auto& links = f.tip.Tool(0).links;
    ASSERT_EQ(links.size(), 3u);
    ASSERT_EQ(f.tip.m_fonts.size(), 3u) << "the base font, big and Big";
    EXPECT_EQ(links[0].nFont, 1u);
    EXPECT_EQ(links[1].nFont, 1u);
    EXPECT_EQ(links[2].nFont, 2u) << "names compare with case";
    LOGFONTA font = {};
    ASSERT_TRUE(f.tip.m_fonts[1].pFont->GetLogFont(&font));
    EXPECT_EQ(font.lfHeight, -30);
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_EQ(font.lfItalic, 1);
    // The face name of a LOGFONT has room for 32 characters with the closing zero, so 31 of the 40
    // letters remain.
    EXPECT_EQ(std::string(font.lfFaceName), std::string(31, 'F')) << "the face is cut to its field";
    EXPECT_EQ(f.tip.m_fonts[1].strName, "big");
}

TEST(ToolTipStyleFile, StaticPictureDefaults)
{
    const std::string file =
        WriteStyleFile("statics.ini", "[plain]\nTT_STATIC_RECT=2,3,12,9\n"
                                      "[all]\nTT_STATIC_RECT=0,0,40,16\nTT_STATIC_RGN=4\nTT_STATIC_START=2,3\n"
                                      "TT_STATIC_ALIGNMENT=8\nTT_STATIC_HSTRETCH=1,2\nTT_STATIC_VSTRETCH=3,4\n"
                                      "[empty]\n");
    TipFixture f(file);
    EXPECT_TRUE(f.tip.AppendStaticDIBFromINI("plain", 0));
    EXPECT_TRUE(f.tip.AppendStaticDIBFromINI("all", 0));
    // The section has no rectangle, so nothing is added, yet the answer is true. It is false only
    // for tool 9, which does not exist.
    EXPECT_TRUE(f.tip.AppendStaticDIBFromINI("empty", 0)) << "true whenever the tool exists";
    EXPECT_FALSE(f.tip.AppendStaticDIBFromINI("plain", 9));
    const auto& statics = f.tip.Tool(0).statics;
    ASSERT_EQ(statics.size(), 2u) << "an empty part makes no picture";
    const CQN_ToolTip::StaticDIBRecord& p = statics[0];
    // The rectangle 2,3,12,9 gives 12 - 2 = 10 columns and 9 - 3 = 6 rows, with right and bottom
    // not included.
    EXPECT_EQ(p.pDIB->GetWidth(), 10);
    EXPECT_EQ(p.pDIB->GetHeight(), 6);
    EXPECT_EQ(PixelOf(*p.pDIB, 5, 0), kPlainColors.middle) << "cut from the plain default picture";
    // From here on the values are those used when the section has no key for them, with -1 for a
    // start or a stretch that is not given.
    EXPECT_EQ(p.nArea, 8u);
    EXPECT_EQ(p.ptStart.x, -1);
    EXPECT_EQ(p.ptStart.y, -1);
    EXPECT_EQ(p.nAlignment, 4u);
    EXPECT_EQ(p.ptHStretch.x, -1);
    EXPECT_EQ(p.ptHStretch.y, -1);
    EXPECT_EQ(p.ptVStretch.x, -1);
    EXPECT_EQ(p.ptVStretch.y, -1);
    EXPECT_FALSE(p.bFlag);
    const CQN_ToolTip::StaticDIBRecord& q = statics[1];
    EXPECT_EQ(q.nArea, 4u);
    EXPECT_EQ(q.ptStart.x, 2);
    EXPECT_EQ(q.nAlignment, 8u);
    EXPECT_EQ(q.ptHStretch.y, 2);
    EXPECT_EQ(q.ptVStretch.x, 3);
}

TEST(ToolTipStyleFile, StandardLayoutGoesToLaterToolsOnly)
{
    // One section holds both layout keys and a key of the default colours, because
    // SetStdLayoutFromINI reads both kinds from the section it is given.
    const std::string file = WriteStyleFile("std.ini", "[std]\nTT_BORDERCOLOR=0,0,200\nTT_BORDERSIZE=6\n"
                                                       "BKGColor_Foot=5,5,5\n[link]\nLNK_ACTIONFLAG=0\n");
    TipFixture f(file);
    ASSERT_TRUE(f.tip.SetTool("<TL INI=\"link\">first</TL>", 0));
    const COLORREF border = f.tip.Tool(0).crBorder;
    f.tip.SetStdLayoutFromINI("std");
    EXPECT_EQ(f.tip.Tool(0).crBorder, border) << "tool 0 keeps its layout";
    // A link made by a tag in the text leaves only its marker, without the blank that
    // AppendTextLnkFromINI puts before it.
    EXPECT_EQ(f.tip.Text(0), std::string(1, QNTT_MARKER_TEXTLINK)) << "and its content";
    EXPECT_EQ(f.tip.Tool(0).links.size(), 1u);
    EXPECT_EQ(f.tip.m_template.crBorder, RGB(0, 0, 200));
    EXPECT_EQ(f.tip.m_template.nBorderSize, 6);
    EXPECT_EQ(CQN_ToolTip::m_crDef[CQN_ToolTip::eBkgFoot], RGB(5, 5, 5)) << "the default colours too";
    f.tip.AddTool("later", nullptr);
    EXPECT_EQ(f.tip.Tool(1).crBorder, RGB(0, 0, 200));
    f.tip.SetStdLayoutFromINI(nullptr); // nothing
}

TEST(ToolTipStyleFile, SectionOffsetShiftsRectanglesReadWithTheSwitch)
{
    const std::string file = WriteStyleFile("offset.ini", "[s]\nSectionOffset=10,20\nr=1,2,3,4\nflat=1,2,3,0\n"
                                                          "[t]\nr=1,2,3,4\n");
    TipFixture f(file);
    // With the switch on, 10,20 is added to both corners: 1,2,3,4 becomes 11,22,13,24. The
    // rectangle with a bottom of 0 is not shifted, nor is one in a section without an offset. A
    // missing key answers 0 and gives 0,0,1,1.
    const struct
    {
        const char* section;
        const char* key;
        int offset;
        int answer;
        RECT out;
    } cases[] = {
        {"s", "r", 1, 1, {11, 22, 13, 24}}, {"s", "r", 0, 1, {1, 2, 3, 4}},    {"s", "flat", 1, 1, {1, 2, 3, 0}},
        {"t", "r", 1, 1, {1, 2, 3, 4}},     {"s", "none", 1, 0, {0, 0, 1, 1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.section) + "." + c.key);
        // The sevens show whether the output was written, as no expected rectangle contains them.
        CRect out(7, 7, 7, 7);
        EXPECT_EQ(f.tip.ReadControlValueFromIniFile(c.section, c.key, &out, 0, c.offset), c.answer);
        EXPECT_TRUE(EqualRect(&out, &c.out)) << out.left << "," << out.top << "," << out.right << "," << out.bottom;
    }
    CRect untouched(7, 7, 7, 7);
    // Unlike ReadControlValueFromIniFile, this form leaves the output as it was when the key is
    // missing.
    EXPECT_EQ(CQN_ToolTip::InternalReadControlValueFromFile(file.c_str(), "s", "none", &untouched), 0);
    EXPECT_EQ(untouched, CRect(7, 7, 7, 7));
}

TEST(ToolTipStyleFile, AMissingFileIsAFileWithoutKeys)
{
    const std::string missing = qntest::OutputPath("no-such-style.ini");
    // A file left by an earlier run would give keys where the test expects none.
    DeleteFileA(missing.c_str());
    TipFixture f(missing, "layout");
    const CQN_ToolTip::ToolEntry& tool = f.tip.Tool(0);
    EXPECT_EQ(tool.crBorder, f.tip.m_template.crBorder);
    EXPECT_EQ(tool.nBorderSize, 2);
    ASSERT_TRUE(f.tip.SetTool("a<TL INI=\"link\">b</TL></TT_STYLE INI=\"s\">c", 0));
    // Both the link and the style tag find no section. They vanish from the text without leaving a
    // marker, and the characters around them stay.
    EXPECT_EQ(f.tip.Text(0), "ac");
    EXPECT_TRUE(f.tip.Tool(0).links.empty());
    EXPECT_EQ(f.tip.AppendGraphLnkFromINI(0, "g"), 0);
    const COLORREF before = CQN_ToolTip::m_crDef[CQN_ToolTip::eBorder];
    f.tip.SetStdLayoutFromINI("colors");
    // Reading the standard layout from a missing file must not overwrite the default colours,
    // which are shared by all tips.
    EXPECT_EQ(CQN_ToolTip::m_crDef[CQN_ToolTip::eBorder], before);
    CRect out;
    EXPECT_EQ(f.tip.ReadControlValueFromIniFile("s", "r", &out, 0, 1), 0);
    EXPECT_EQ(out, CRect(0, 0, 1, 1));
}
