// The combo box's rules that need no window: its record and constants, the face and custom-combo
// geometry, the selection indices that skip separators, the menu-break marker, the BMP loader and
// the listener accumulator's questions.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "QNBInitProperties.h"
#include "QNGUIUtils.h"
#include "QNStringAndIntTable.h"
#include "QN_ComboBox.h"
#include "QnTestPaths.h"
#include "detail/ComboGeometry.h"

using namespace qngui::input::detail;

namespace
{
// Each row pairs a constant with its own name as text, so a constant whose value drifts from the
// vocabulary fails here. The second half checks what a fresh record holds and how copies of it
// behave.
TEST(ComboRecord, DefaultsCopiesAndConstantsMatchTheVocabulary)
{
    const CQNStringAndIntTable* vocabulary = CQNGUIUtils::GetStringAndIntTable();
    // The fatal check ends the test here, because the loop below goes through this pointer.
    ASSERT_NE(nullptr, vocabulary);
    const struct
    {
        const char* name;
        DWORD value;
    } rows[] = {
        {"QNCB_OPT_NONE", QNCB_OPT_NONE},
        {"QNCB_OPT_SUBCLASS", QNCB_OPT_SUBCLASS},
        {"QNCB_OPT_CREATE", QNCB_OPT_CREATE},
        {"QNCB_OPT_MOVEWINDOW", QNCB_OPT_MOVEWINDOW},
        {"QNCB_OPT_INIT", QNCB_OPT_INIT},
        {"QNCB_OPT_MENUCOLOR", QNCB_OPT_MENUCOLOR},
        {"QNCB_OPT_TEXTCOLOR", QNCB_OPT_TEXTCOLOR},
        {"QNCB_OPT_DISTEXTCOLOR", QNCB_OPT_DISTEXTCOLOR},
        {"QNCB_OPT_CHANGEFONT", QNCB_OPT_CHANGEFONT},
        {"QNCB_OPT_SETDISABLED", QNCB_OPT_SETDISABLED},
        {"QNCB_OPT_MOUSEOVERSTATE", QNCB_OPT_MOUSEOVERSTATE},
        {"QNCB_OPT_BORDERSTYLE", QNCB_OPT_BORDERSTYLE},
        {"QNCB_OPT_MENUALIGN", QNCB_OPT_MENUALIGN},
        {"QNCB_OPT_CUSTOMCOMBO", QNCB_OPT_CUSTOMCOMBO},
        {"QNCB_OPT_BUTTONTEXTCOLOR", QNCB_OPT_BUTTONTEXTCOLOR},
        {"QNCB_OPT_LEFTPIXELS", QNCB_OPT_LEFTPIXELS},
        {"QNCB_OPT_BUTTONTEXTOFFSET", QNCB_OPT_BUTTONTEXTOFFSET},
        {"QNCB_OPT_MENUBREAK", QNCB_OPT_MENUBREAK},
        {"QNCB_OPT_MENUPROPS", QNCB_OPT_MENUPROPS},
        {"QNCB_OPT_MENUPOPUPFLAGS", QNCB_OPT_MENUPOPUPFLAGS},
        {"QNCB_OPT_CUSTOM_MENU_PICTURES", QNCB_OPT_CUSTOM_MENU_PICTURES},
        {"QNCB_OPT_CUSTOMEDIT_MARGIN", QNCB_OPT_CUSTOMEDIT_MARGIN},
        {"QNCB_STYLE_NONE", QNCB_STYLE_NONE},
        {"QNCB_STYLE_ENABLE_DISABLE", QNCB_STYLE_ENABLE_DISABLE},
        {"QNCB_STYLE_BITMAP", QNCB_STYLE_BITMAP},
        {"QNCB_STYLE_OTHER", QNCB_STYLE_OTHER},
        {"QNCB_DISABLE_MESSAGES", QNCB_DISABLE_MESSAGES},
        {"QNCB_LEAVE_SELECTION", QNCB_LEAVE_SELECTION},
        {"QNCB_FIXED_TEXT", QNCB_FIXED_TEXT},
        {"QNCB_DEFAULT_BUTTONFLAGS", QNCB_DEFAULT_BUTTONFLAGS},
        {"QNCB_DEFAULT_BUTTONXFLAGS", QNCB_DEFAULT_BUTTONXFLAGS},
        {"QNCB_CUSTOM_MENU_PICTURES", QNCB_CUSTOM_MENU_PICTURES},
        {"QNCB_INTERPRET_MENUBREAK", QNCB_INTERPRET_MENUBREAK},
        {"QNCB_INTERPRET_SEPARATOR", QNCB_INTERPRET_SEPARATOR},
        {"QNCB_NO_UNIBUTTON_KEYNAVI", QNCB_NO_UNIBUTTON_KEYNAVI},
        {"QNCB_IGNORE_SEPARATORS_ON_SEL", QNCB_IGNORE_SEPARATORS_ON_SEL},
        {"QNCB_STYLE_CUSTOMCOMBO", QNCB_STYLE_CUSTOMCOMBO},
        {"QNCB_CMP_NORESIZE", QNCB_CMP_NORESIZE},
        {"QNCB_CMP_PICTURE_SIZE", QNCB_CMP_PICTURE_SIZE},
        {"QNCB_MENUALIGN_BUTTONTOPLEFT", QNCB_MENUALIGN_BUTTONTOPLEFT},
        {"QNCB_MENUALIGN_BUTTONBOTTOMRIGHT", QNCB_MENUALIGN_BUTTONBOTTOMRIGHT},
        {"QNCB_MENUALIGN_BOTTOMLEFT", QNCB_MENUALIGN_BOTTOMLEFT},
    };
    // A mismatch does not stop the loop, so one run reports every constant that disagrees, and the
    // streamed name tells which row it was.
    for (const auto& row : rows)
        EXPECT_EQ(int(row.value), vocabulary->Lookup(row.name)) << row.name;

    // Nothing is set by hand before the checks, so each value comes from the record's own
    // construction.
    tagsQNCBInitProperties record;
    EXPECT_EQ(0u, record.options);
    EXPECT_EQ(0u, record.comboFlags);
    EXPECT_EQ(0u, record.leftPixels);
    EXPECT_EQ(QNCB_CMP_PICTURE_SIZE, record.customPictureSizeMode);
    EXPECT_EQ(0u, record.menuProps.dwOptions);
    EXPECT_EQ(0x11u, record.menuProps.dwFlags);
    EXPECT_EQ(1, record.customBackgroundOptions.quality); // the generic options' own defaults
    EXPECT_TRUE(record.menuBreak.empty());
    EXPECT_EQ(nullptr, record.customButton);
    EXPECT_EQ(nullptr, record.customEdit);

    // A copy holds its own break string and shares the borrowed templates.
    tagsQNBInitProperties button;
    // The record holds a plain pointer to a local object. The record is declared before the button
    // and destroyed after it, so its destructor must not touch the button.
    record.customButton = &button;
    record.menuBreak = "|";
    record.comboFlags = QNCB_STYLE_OTHER;
    tagsQNCBInitProperties copy(record);
    // Changing the source after the copy shows whether the string was really copied. The same is
    // done for assignment below, where the copy is cleared and the assigned record must still hold
    // its break string.
    record.menuBreak = "changed";
    EXPECT_EQ("|", copy.menuBreak);
    EXPECT_EQ(&button, copy.customButton);
    EXPECT_EQ(QNCB_STYLE_OTHER, copy.comboFlags);
    tagsQNCBInitProperties assigned;
    assigned = copy;
    copy.menuBreak.clear();
    EXPECT_EQ("|", assigned.menuBreak);
}

// The button part goes to the right end, the left part stays at 0 and the middle fills the gap.
// With a 17 pixel button and a width of 100, the button starts at 100 - 17 = 83 and the middle is
// 83 - 6 = 77 wide. At width 10 the subtraction gives -7, and both the button's start and the
// middle's width are held at 0.
TEST(ComboGeometry, TheFaceIsTheLeftPartTheTiledColumnAndTheButtonPart)
{
    const RECT combo = {0, 0, 30, 20};
    const RECT button = {30, 0, 47, 20};
    const struct
    {
        int width, leftPixels;
        int middleX, middleWidth, buttonX;
    } cases[] = {
        {100, 6, 6, 77, 83},                   // the usual face
        {40, 6, 6, 17, 23},  {23, 6, 6, 0, 6}, // no room for the middle
        {10, 6, 6, 0, 0},                      // not even for the button part
        {100, 0, 0, 83, 83},
    };
    for (const auto& c : cases)
    {
        const SFaceLayout layout = ComboFaceLayout(combo, button, c.leftPixels, c.width);
        SCOPED_TRACE(c.width);
        EXPECT_EQ(0, layout.left.x);
        EXPECT_EQ(c.leftPixels, layout.left.width);
        EXPECT_EQ(c.leftPixels, layout.left.source.right);
        EXPECT_EQ(c.leftPixels, layout.middle.source.left);
        // The middle is drawn from a single source column, the one just after the left part: for 6
        // left pixels, source 6 to 7.
        EXPECT_EQ(c.leftPixels + 1, layout.middle.source.right);
        EXPECT_EQ(c.middleX, layout.middle.x);
        EXPECT_EQ(c.middleWidth, layout.middle.width);
        EXPECT_EQ(c.buttonX, layout.button.x);
        // The button part keeps its full 17 pixels even on a face 10 wide, so it may reach past
        // the face.
        EXPECT_EQ(17, layout.button.width);
        EXPECT_EQ(20, layout.height);
    }
    // The right and bottom edges are exclusive, so a rectangle ending exactly at 47 fits and one
    // ending at 48 does not. An empty rectangle is refused even where its corner lies inside.
    EXPECT_TRUE(PlacementInside({0, 0, 47, 20}, 47, 20));
    EXPECT_FALSE(PlacementInside({0, 0, 48, 20}, 47, 20));
    EXPECT_FALSE(PlacementInside({-1, 0, 10, 20}, 47, 20));
    EXPECT_FALSE(PlacementInside({5, 5, 5, 10}, 47, 20));
}

// The columns of a face's parts that a part of the face holds: parts cut one to one give the columns
// of their source that land there, the tiled column keeps its source and only narrows.
TEST(ComboGeometry, APartOfTheFaceTakesTheColumnsOfEachPartThatLandInIt)
{
    // The source starts at 100, so a mix-up of source and face coordinates shows. With a width of
    // 32767 the button begins at 32767 - 17 = 32750 and the middle covers 6 to 32750.
    const SFaceLayout layout = ComboFaceLayout({100, 0, 130, 20}, {130, 0, 147, 20}, 6, 32767);
    const struct
    {
        const char* part;
        const SFacePart* facePart;
        // The range takes in `from` and leaves out `to`. For the button from 32760 on, 10 of its
        // columns are already passed, so the source starts at 130 + 10 = 140 and 7 columns remain.
        int from, to;
        int x, width, sourceLeft, sourceRight; // width 0: nothing lands
    } cases[] = {
        {"left, whole", &layout.left, 0, 300, 0, 6, 100, 106},
        {"left, its end", &layout.left, 4, 300, 4, 2, 104, 106},
        {"left, outside", &layout.left, 6, 300, 6, 0, 0, 0},
        {"column, from the start", &layout.middle, 0, 300, 6, 294, 106, 107},
        {"column, far along", &layout.middle, 20000, 20300, 20000, 300, 106, 107},
        {"column, to its end", &layout.middle, 32700, 33000, 32700, 50, 106, 107},
        {"button, its start", &layout.button, 32700, 32760, 32750, 10, 130, 140},
        {"button, its end", &layout.button, 32760, 33000, 32760, 7, 140, 147},
        {"button, outside", &layout.button, 0, 300, 0, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.part);
        const SFacePart piece = FacePartInColumns(*c.facePart, c.from, c.to);
        EXPECT_EQ(c.width, piece.width);
        // For an empty piece only the width counts; its position and source are left open, so the
        // table's other numbers in those rows are not compared.
        if (c.width == 0)
            continue;
        // The position is still measured from the start of the whole face, not from `from`; a
        // caller drawing into a smaller surface has to subtract its own origin.
        EXPECT_EQ(c.x, piece.x);
        EXPECT_EQ(c.sourceLeft, piece.source.left);
        EXPECT_EQ(c.sourceRight, piece.source.right);
        EXPECT_EQ(c.facePart->source.top, piece.source.top);
        EXPECT_EQ(c.facePart->source.bottom, piece.source.bottom);
    }
}

TEST(ComboGeometry, InnerRectangleAnchorsAndMenuBreaks)
{
    const RECT client = {0, 0, 120, 24};
    // With four zero margins the pair {2, 3} insets the sides, and 17 more is taken off the right:
    // 120 - 2 - 17 = 101, and 24 - 3 = 21 for the bottom.
    RECT inner = ComboInnerRect(client, {0, 0, 0, 0}, {2, 3}, 17);
    // The outer parentheses are needed: the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ((RECT{2, 3, 101, 21}.left), inner.left);
    EXPECT_EQ(3, inner.top);
    EXPECT_EQ(120 - 2 - 17, inner.right);
    EXPECT_EQ(21, inner.bottom);
    // Given margins replace the {2, 3} pair and are not added to it: the left is 4, not 6, and the
    // right is 120 - 5 - 17 = 98.
    inner = ComboInnerRect(client, {4, 1, 5, 2}, {2, 3}, 17);
    EXPECT_EQ(4, inner.left);
    EXPECT_EQ(1, inner.top);
    EXPECT_EQ(120 - 5 - 17, inner.right);
    EXPECT_EQ(22, inner.bottom);

    const RECT button = {10, 20, 110, 42};
    const struct
    {
        DWORD alignment;
        POINT at;
    } anchors[] = {{0, {93, 20}}, {1, {110, 42}}, {2, {10, 42}}, {7, {93, 20}}};
    for (const auto& a : anchors)
    {
        const POINT at = DropDownAnchor(button, 17, a.alignment);
        EXPECT_EQ(a.at.x, at.x) << a.alignment;
        EXPECT_EQ(a.at.y, at.y) << a.alignment;
    }

    const struct
    {
        const char* text;
        const char* marker;
        bool cut;
        const char* left;
    } breaks[] = {
        {"Column|", "|", true, "Column"}, {"Mid|dle", "|", false, "Mid|dle"},
        {"a|b|", "|", false, "a|b|"}, // the first occurrence must end the text
        {"Tail", "", false, "Tail"},      {"<br>", "<br>", true, ""},
    };
    for (const auto& b : breaks)
    {
        // The marker is cut off in place, so each case works on its own copy. In "Column|" the
        // first marker is at 6 and ends at 7, the text's length, so it goes; where nothing is cut
        // the text must stay unchanged.
        std::string text = b.text;
        EXPECT_EQ(b.cut, CutMenuBreak(text, b.marker)) << b.text;
        EXPECT_EQ(b.left, text) << b.text;
    }
}

TEST(ComboGeometry, SelectionIndicesSkipSeparators)
{
    // A, separator, separator, B, C, separator
    const std::vector<bool> separators = {false, true, true, false, false, true};
    // The lookup does not check its index, so the functions under test may ask only about entries
    // from 0 to 5; a question about -1 would read outside the vector.
    const IsSeparatorAt isSeparator = [&](int i) { return separators[size_t(i)]; };
    const int count = int(separators.size());
    EXPECT_EQ(0, RealIndexFromSelection(0, count, isSeparator));
    // Selections count only the real entries, which sit at 0, 3 and 4, so selection 1 is index 3.
    EXPECT_EQ(3, RealIndexFromSelection(1, count, isSeparator));
    EXPECT_EQ(4, RealIndexFromSelection(2, count, isSeparator));
    // A selection past the last real entry gives the count, one past the end, and not -1, which
    // stands for no selection.
    EXPECT_EQ(count, RealIndexFromSelection(3, count, isSeparator));
    EXPECT_EQ(-1, RealIndexFromSelection(-1, count, isSeparator));
    EXPECT_EQ(0, SelectionFromRealIndex(0, isSeparator));
    // The way back counts the entries before the index that are not separators: before 3 there is
    // only A, so the result is 1.
    EXPECT_EQ(1, SelectionFromRealIndex(3, isSeparator));
    EXPECT_EQ(2, SelectionFromRealIndex(4, isSeparator));
    EXPECT_EQ(-1, SelectionFromRealIndex(-1, isSeparator));
}

// BMP files written in code.
std::vector<BYTE> BmpFile(int width, int height, int bits, DWORD headerSize, DWORD colorsUsed,
                          const std::vector<RGBQUAD>& table, const std::vector<BYTE>& pixels)
{
    // The header is zero-filled at its full size, so the fields of a V5 header beyond the basic 40
    // bytes stay 0. The size must be at least 40, or the copy below overruns the buffer.
    std::vector<BYTE> header(headerSize, 0);
    BITMAPINFOHEADER info = {sizeof(BITMAPINFOHEADER), width, height, 1, WORD(bits), BI_RGB, 0, 0, 0, colorsUsed, 0};
    info.biSize = headerSize;
    std::memcpy(header.data(), &info, sizeof(info));
    // The bits start after the 14 byte file header, the info header and 4 bytes per table entry:
    // 14 + 40 = 54 without a table, 14 + 40 + 64 = 118 with 16 entries.
    const DWORD offset = DWORD(14 + headerSize + table.size() * 4);
    const DWORD size = DWORD(offset + pixels.size());
    std::vector<BYTE> file(size, 0);
    // Multi-byte fields are stored low byte first. Writing them byte by byte keeps structure
    // padding out of the 14 byte header.
    const BYTE head[14] = {'B', 'M', BYTE(size),   BYTE(size >> 8),   BYTE(size >> 16),   BYTE(size >> 24),  0, 0,
                           0,   0,   BYTE(offset), BYTE(offset >> 8), BYTE(offset >> 16), BYTE(offset >> 24)};
    std::memcpy(file.data(), head, sizeof(head));
    std::memcpy(file.data() + 14, header.data(), header.size());
    for (size_t i = 0; i < table.size(); ++i)
    {
        BYTE* entry = file.data() + 14 + headerSize + 4 * i;
        entry[0] = table[i].rgbBlue;
        entry[1] = table[i].rgbGreen;
        entry[2] = table[i].rgbRed;
    }
    // The pixels are copied as given, so the caller supplies rows already padded to 4 bytes,
    // bottom row first.
    std::memcpy(file.data() + offset, pixels.data(), pixels.size());
    return file;
}

// 4 x 2 pixels: the bottom row blue, the top row red, 24 bits.
std::vector<BYTE> Pixels24()
{
    std::vector<BYTE> pixels;
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 4; ++x)
            pixels.insert(pixels.end(),
                          row == 0 ? std::initializer_list<BYTE>{255, 0, 0} : std::initializer_list<BYTE>{0, 0, 255});
    return pixels;
}

// The same picture in 8 bits: index 1 blue, index 2 red, rows of 4 bytes.
std::vector<BYTE> Pixels8()
{
    return {1, 1, 1, 1, 2, 2, 2, 2};
}

std::string WriteFile(const std::string& name, const std::vector<BYTE>& bytes)
{
    const std::string path = qntest::OutputPath(name);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before a caller opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

// The top-left and bottom-left pixels of a loaded bitmap as 0xRRGGBB.
std::pair<uint32_t, uint32_t> Corners(CBitmap& bitmap)
{
    BITMAPINFO bi = {};
    // The negative height asks for the top row first, which puts the top-left pixel at 0 and the
    // bottom-left one at 4. Asking for 32 bits gives the same form whatever depth the bitmap has.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 4, -2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    uint32_t pixels[8] = {};
    HDC dc = GetDC(nullptr);
    GetDIBits(dc, HBITMAP(bitmap.GetSafeHandle()), 0, 2, pixels, &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    // The mask drops the unused fourth byte, leaving only red, green and blue.
    return {pixels[0] & 0xFFFFFF, pixels[4] & 0xFFFFFF};
}

TEST(ComboBmp, LoadsInfoAndV5FilesOf24And8BitsWithTheirColours)
{
    const std::vector<RGBQUAD> table16 = {
        {0, 0, 0, 0}, {255, 0, 0, 0}, {0, 0, 255, 0}, {0, 255, 0, 0}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}};
    std::vector<RGBQUAD> table256(256);
    table256[1] = {255, 0, 0, 0};
    table256[2] = {0, 0, 255, 0};
    // At 8 bits a colour count of 0 means a full table of 256, while 16 means the bits follow
    // sooner. A loader that assumed 256 there would look for them at 1078 in a file of 126 bytes.
    const struct
    {
        const char* name;
        std::vector<BYTE> file;
        bool palette;
    } cases[] = {
        {"bmp24.bmp", BmpFile(4, 2, 24, sizeof(BITMAPINFOHEADER), 0, {}, Pixels24()), false},
        {"bmp24v5.bmp", BmpFile(4, 2, 24, sizeof(BITMAPV5HEADER), 0, {}, Pixels24()), false},
        {"bmp8all.bmp", BmpFile(4, 2, 8, sizeof(BITMAPINFOHEADER), 0, table256, Pixels8()), true},
        {"bmp8used16.bmp", BmpFile(4, 2, 8, sizeof(BITMAPINFOHEADER), 16, table16, Pixels8()), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBitmap bitmap;
        CPalette palette;
        // The path's temporary string lives until the call returns. The check is fatal because the
        // lines below need a loaded bitmap.
        ASSERT_EQ(1, CQN_ComboBox::LoadBMPImage(WriteFile(c.name, c.file).c_str(), &bitmap, &palette));
        BITMAP info = {};
        bitmap.GetBitmap(&info);
        EXPECT_EQ(4, info.bmWidth);
        EXPECT_EQ(2, info.bmHeight);
        const auto corners = Corners(bitmap);
        EXPECT_EQ(0xFF0000u, corners.first);  // top row red
        EXPECT_EQ(0x0000FFu, corners.second); // bottom row blue
        EXPECT_EQ(c.palette, palette.GetSafeHandle() != nullptr);
    }
}

TEST(ComboBmp, BadFilesAnswerZeroAndMakeNothing)
{
    const std::vector<BYTE> good = BmpFile(4, 2, 24, sizeof(BITMAPINFOHEADER), 0, {}, Pixels24());
    std::vector<BYTE> signature = good;
    signature[0] = 'X';
    // The cut at 30 bytes falls inside the info header, which runs from 14 to 54.
    const std::vector<BYTE> shortHeader(good.begin(), good.begin() + 30);
    const std::vector<BYTE> truncated(good.begin(), good.end() - 5);
    // The file has no table at all, and four times this count no longer fits in 32 bits, so the
    // table's size has to be checked without wrapping.
    std::vector<BYTE> hugeColours = BmpFile(4, 2, 8, sizeof(BITMAPINFOHEADER), 0x7FFFFFFF, {}, Pixels8());
    std::vector<BYTE> offsetPast = good;
    // Bytes 10 to 13 hold the offset of the bits, which becomes 0xFFFFFF in a file of 78 bytes.
    offsetPast[10] = 0xFF;
    offsetPast[11] = 0xFF;
    offsetPast[12] = 0xFF;
    std::vector<BYTE> hugeSize = good;
    hugeSize[18] = 0xFF; // a width of 8 million pixels, whose bits the file does not hold
    hugeSize[19] = 0xFF;
    hugeSize[20] = 0x7F;
    const struct
    {
        const char* name;
        std::vector<BYTE> file;
    } cases[] = {
        {"bad_signature.bmp", signature}, {"bad_short.bmp", shortHeader}, {"bad_truncated.bmp", truncated},
        {"bad_colours.bmp", hugeColours}, {"bad_hugesize.bmp", hugeSize},
    };
    for (const auto& c : cases)
    {
        CBitmap bitmap;
        CPalette palette;
        EXPECT_EQ(0, CQN_ComboBox::LoadBMPImage(WriteFile(c.name, c.file).c_str(), &bitmap, &palette)) << c.name;
        EXPECT_EQ(nullptr, bitmap.GetSafeHandle()) << c.name;
        EXPECT_EQ(nullptr, palette.GetSafeHandle()) << c.name;
    }
    // An offset past the end is not trusted: the bits follow the header.
    CBitmap bitmap;
    // A null palette is accepted. The red corner proves that the bits were read from the right
    // place, not merely that a bitmap was made.
    EXPECT_EQ(1, CQN_ComboBox::LoadBMPImage(WriteFile("offset_past.bmp", offsetPast).c_str(), &bitmap, nullptr));
    EXPECT_EQ(0xFF0000u, Corners(bitmap).first);
    EXPECT_EQ(0, CQN_ComboBox::LoadBMPImage(qntest::OutputPath("missing.bmp").c_str(), &bitmap, nullptr));
    EXPECT_EQ(0, CQN_ComboBox::LoadBMPImage(nullptr, &bitmap, nullptr));
}

// A listener whose answer the test sets. It counts each question before answering, so a count of 0
// means the question never reached it, and it writes the text only when it answers true.
struct Answering : CQN_ComboBoxListener
{
    bool answer = false;
    int asked = 0;
    std::string replacement;
    bool qncbCreateDropDownButton(CQN_Sender*, CWnd*, tagsQNBInitProperties*) override
    {
        ++asked;
        return answer;
    }
    bool qncbGetItemText(CQN_Sender*, UINT, std::string& text) override
    {
        ++asked;
        if (answer)
            text = replacement;
        return answer;
    }
};

TEST(ComboListeners, QuestionsStopAtTheFirstListenerThatAnswersTrue)
{
    CQN_ComboBoxListenerAccu accu;
    Answering first, second, third;
    second.answer = true;
    second.replacement = "second";
    third.answer = true;
    third.replacement = "third";
    CQN_Sender sender(nullptr, 0);
    std::string text = "own";
    // Starting from true makes the first check meaningful: the call has to write false itself. The
    // return value is separate from the answer and is true even with no listener.
    bool answered = true;
    EXPECT_TRUE(accu.NotifyGetItemText(&sender, 0, text, answered));
    EXPECT_FALSE(answered); // nobody listens
    // A mask of 0 leaves nothing out: the second listener, registered this way, gets both kinds of
    // question below.
    accu.registerListener(&first, 0);
    accu.registerListener(&second, 0);
    accu.registerListener(&third, CQN_ComboBoxListenerAccu::MaskGetItemText);
    // The first listener declines, the second answers, and the third is not asked although its
    // mask includes this question.
    EXPECT_TRUE(accu.NotifyGetItemText(&sender, 0, text, answered));
    EXPECT_TRUE(answered);
    EXPECT_EQ("second", text);
    EXPECT_EQ(0, third.asked);
    EXPECT_TRUE(accu.NotifyCreateDropDownButton(&sender, nullptr, nullptr, answered));
    EXPECT_TRUE(answered);
    EXPECT_EQ(0, third.asked);
    accu.unregisterListener(&second);
    third.asked = 0;
    // The new mask replaces the old one. The third listener would answer true, so a false result
    // shows that it was not asked.
    accu.setMessageMask(&third, CQN_ComboBoxListenerAccu::MaskDropDown);
    EXPECT_TRUE(accu.NotifyCreateDropDownButton(&sender, nullptr, nullptr, answered));
    EXPECT_FALSE(answered); // third's mask leaves it out
    EXPECT_EQ(0, third.asked);
    // The accumulator is declared before the listeners and outlives them, so the remaining two are
    // taken out before they are destroyed.
    accu.unregisterListener(&first);
    accu.unregisterListener(&third);
}
} // namespace
