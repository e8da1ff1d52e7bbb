// The owner-drawn menu's items drawn into pictures: fills and text colours per state, texts as
// DrawText draws the expected strings, the check mark, head lines, separators, the submenu marker
// and triangle, icons and pictures.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "QN_MenuItem.h"

using namespace inputtest;
using qntest::Image32;

namespace
{
// These are the sizes most tests pass both to DrawItem and to Expected. The two calls must agree,
// or the pictures compared differ in size.
constexpr int kWidth = 120;
constexpr int kHeight = 20;

// The picture an item of kWidth x kHeight at (4, 4) should give: black around, the item filled,
// then whatever `draw` adds in the font and colour (background mode opaque, as the menu leaves it).
Image32 Expected(COLORREF fill, const LOGFONTA& font, COLORREF color, const std::function<void(HDC, RECT)>& draw,
                 int width = kWidth, int height = kHeight)
{
    // The four extra pixels on each side leave a border that the menu must not touch: the default
    // item gives a picture of 128 x 28 with the item covering (4, 4) to (124, 24).
    qntest::TestDib dib(width + 8, height + 8);
    const RECT item = {4, 4, 4 + width, 4 + height};
    HBRUSH brush = CreateSolidBrush(fill);
    FillRect(dib.dc(), &item, brush);
    // FillRect takes the brush as an argument and it is never selected into the DC, so it can be
    // deleted at once.
    DeleteObject(brush);
    Font made(font);
    HGDIOBJ old = SelectObject(dib.dc(), made.get());
    // Text drawn in opaque mode also paints the cells behind its glyphs. With the fill as
    // background colour these cells vanish into the item, as they must for a pixel-exact match.
    SetBkColor(dib.dc(), fill);
    SetTextColor(dib.dc(), color);
    draw(dib.dc(), item);
    // GDI objects must not be deleted while selected, so the old font goes back before `made`
    // leaves its scope.
    SelectObject(dib.dc(), old);
    return dib.Read();
}

// Takes the rectangle by value, so callers can draw several texts into the same one. The format
// has to match the menu's own drawing flag for flag: DT_VCENTER moves text only together with
// DT_SINGLELINE, so adding that flag here could shift the expected text.
void Text(HDC dc, RECT rect, const char* text, UINT format)
{
    DrawTextA(dc, text, -1, &rect, format);
}

// GoogleTest builds a new fixture for each test, so a menu starts empty and the first item
// appended is at position 0. Tests read the fonts they expect from the menu's own layout instead
// of repeating them.
class MenuDraw : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ApplyTestLook(m_menu);
        m_menu.SetTextHeight(11, 14); // the selected font differs
        // Kept as a pointer into the menu's layout, not a copy, so it may be used only as long as
        // m_menu lives.
        m_layout = &m_menu.GetMenuLayout();
    }

    CQN_Menu m_menu;
    const QNM_INFO_LAYOUT* m_layout = nullptr;
};
} // namespace

TEST_F(MenuDraw, StandardItemsFillAndDrawTheirTextPerStateAndAction)
{
    ASSERT_TRUE(m_menu.AppendMenuA(MF_STRING, 1, "Open", 0));
    ASSERT_TRUE(m_menu.AppendMenuA(MF_STRING, 2, "Default", 0));
    // The argument is the command 2, which is the item at position 1 in the table below.
    m_menu.SetDefaultItem(2);
    const LOGFONTA& normal = m_layout->lfFont;
    const LOGFONTA& selectedFont = m_layout->lfSelFont;
    const LOGFONTA& defaultFont = m_layout->lfDefaultItemFont;
    // The table fixes which state wins. The fill follows the selection alone, but a disabled item
    // keeps the disabled colour and the normal font even when selected, and the default item keeps
    // its own font and only changes colour. An ODA_SELECT redraw must give the whole item again,
    // not just the changed part. The menu puts five blanks before each text.
    const struct
    {
        const char* name;
        UINT position;
        UINT state;
        UINT action;
        COLORREF fill;
        COLORREF text;
        const LOGFONTA* font;
        const char* drawn;
    } cases[] = {
        {"plain", 0, 0, ODA_DRAWENTIRE, kMenu, kText, &normal, "     Open"},
        {"selected", 0, ODS_SELECTED, ODA_DRAWENTIRE, kSelMenu, kSelText, &selectedFont, "     Open"},
        {"selection gained", 0, ODS_SELECTED, ODA_SELECT, kSelMenu, kSelText, &selectedFont, "     Open"},
        {"selection lost", 0, 0, ODA_SELECT, kMenu, kText, &normal, "     Open"},
        {"disabled", 0, ODS_DISABLED | ODS_GRAYED, ODA_DRAWENTIRE, kMenu, kDisabled, &normal, "     Open"},
        {"disabled selected", 0, ODS_DISABLED | ODS_SELECTED, ODA_SELECT, kSelMenu, kDisabled, &normal, "     Open"},
        {"default", 1, 0, ODA_DRAWENTIRE, kMenu, kDefault, &defaultFont, "     Default"},
        {"default selected", 1, ODS_SELECTED, ODA_SELECT, kSelMenu, kSelDefault, &defaultFont, "     Default"},
    };
    for (const auto& c : cases)
    {
        const DrawnItem drawn = DrawItem(m_menu, c.position, kWidth, kHeight, c.state, c.action);
        const Image32 expected =
            Expected(c.fill, *c.font, c.text, [&](HDC dc, RECT item) { Text(dc, item, c.drawn, DT_VCENTER); });
        EXPECT_TRUE(qntest::ImagesMatch(drawn.image, expected, std::string("menu_item_") + c.name)) << c.name;
    }
}

TEST_F(MenuDraw, TextsKeepTheirShortcutsRightAlignedAndLoseMnemonicsOrPrefixesAsFlagged)
{
    // The first tab splits off the right-hand text and a later tab becomes a blank, so "A\tB\tC"
    // gives "A" on the left and "B C" on the right, followed by two blanks. With mnemonics off a
    // single "&" is dropped but "&&" stays, because DrawText still turns it into one visible "&".
    // With QNM_FLG_NOPREFIX the string is unchanged and the format flag makes DrawText show "&"
    // literally.
    const struct
    {
        const char* name;
        const char* text;
        DWORD flags;
        RECT margins;
        const char* left;
        const char* right; // null: none
        UINT format;
    } cases[] = {
        {"shortcut", "Open\tCtrl+O", 0, {0, 0, 0, 0}, "     Open", "Ctrl+O  ", DT_VCENTER},
        {"two tabs", "A\tB\tC", 0, {0, 0, 0, 0}, "     A", "B C  ", DT_VCENTER},
        {"mnemonics", "&&Save &As", QNM_FLG_NOMNEMONICS, {0, 0, 0, 0}, "     &&Save As", nullptr, DT_VCENTER},
        {"prefix", "&File", 0, {0, 0, 0, 0}, "     &File", nullptr, DT_VCENTER},
        {"no prefix", "&File", QNM_FLG_NOPREFIX, {0, 0, 0, 0}, "     &File", nullptr, DT_VCENTER | DT_NOPREFIX},
        {"margins", "Go\tF5", 0, {6, 3, 9, 1}, "     Go", "F5  ", DT_VCENTER},
    };
    for (const auto& c : cases)
    {
        // The flags go in through the constructor, so each case has a menu of its own with its
        // single item at position 0.
        CQN_Menu menu(nullptr, QNM_FLG_OWNERDRAW | c.flags);
        ApplyTestLook(menu);
        menu.SetItemMargins(CRect(c.margins));
        ASSERT_TRUE(menu.AppendMenuA(MF_STRING, 1, c.text, 0));
        const DrawnItem drawn = DrawItem(menu, 0, kWidth, kHeight);
        const Image32 expected = Expected(kMenu, menu.GetMenuLayout().lfFont, kText, [&](HDC dc, RECT item) {
            // Margins shrink the text's rectangle but not the fill: 6, 3, 9, 1 turn the item (4,
            // 4, 124, 24) into (10, 7, 115, 23).
            const RECT rect = {item.left + c.margins.left, item.top + c.margins.top, item.right - c.margins.right,
                               item.bottom - c.margins.bottom};
            // The right-hand text goes first. Both texts paint opaque cells, so if they ever
            // overlapped, the left one would have to end up on top.
            if (c.right != nullptr)
                Text(dc, rect, c.right, c.format | DT_RIGHT);
            Text(dc, rect, c.left, c.format);
        });
        EXPECT_TRUE(qntest::ImagesMatch(drawn.image, expected, std::string("menu_text_") + c.name)) << c.name;
    }
}

TEST_F(MenuDraw, TheCheckMarkIsSevenBarsInTheColourOfTheItemsState)
{
    // Empty texts leave no glyphs in the item, so the pixels around the mark can be compared with
    // the plain fill.
    ASSERT_TRUE(m_menu.AppendMenuA(MF_STRING, 1, "", 0));
    ASSERT_TRUE(m_menu.AppendMenuA(MF_STRING, 2, "", CQN_MenuItem::KindHeadLine));
    ASSERT_TRUE(m_menu.AppendMenuA(MF_STRING, 3, "", CQN_MenuItem::KindUnderlinedHeadLine));
    const struct
    {
        const char* name;
        UINT position;
        UINT state;
        COLORREF fill;
        COLORREF mark;
    } cases[] = {
        {"plain", 0, ODS_CHECKED, kMenu, kText},
        {"selected", 0, ODS_CHECKED | ODS_SELECTED, kSelMenu, kSelText},
        {"disabled", 0, ODS_CHECKED | ODS_DISABLED, kMenu, kDisabled},
        {"disabled selected", 0, ODS_CHECKED | ODS_DISABLED | ODS_SELECTED, kSelMenu, kDisabled},
        {"head line", 1, ODS_CHECKED | ODS_DISABLED, kHeadBkg, kHeadText},
        {"underlined head line", 2, ODS_CHECKED, kHeadBkg, kText},
    };
    // Offsets of the bars from the first one, in pixels. Since y grows downwards, positive values
    // lie lower: the mark goes down for two bars and then up for four.
    const int rise[7] = {0, 1, 2, 1, 0, -1, -2};
    const int middle = 4 + kHeight / 2;
    for (const auto& c : cases)
    {
        const Image32 image = DrawItem(m_menu, c.position, kWidth, kHeight, c.state).image;
        for (int k = 0; k < 7; ++k)
        {
            const int x = 4 + 4 + k;
            // Each bar is one pixel wide and three high. With the middle at 14, bar 0 covers rows
            // 13 to 15 at x = 8, bar 2, the lowest, rows 15 to 17, and bar 6 rows 11 to 13 at x =
            // 14.
            const int top = middle - 1 + rise[k];
            EXPECT_TRUE(qntest::RegionIs(image, {x, top, x + 1, top + 3}, Px(c.mark))) << c.name << " bar " << k;
            // The pixels just above and below must show the fill, which proves the bar is no
            // taller than three.
            EXPECT_EQ(Px(c.fill), image.rgb(x, top - 1)) << c.name << " bar " << k;
            EXPECT_EQ(Px(c.fill), image.rgb(x, top + 3)) << c.name << " bar " << k;
        }
        EXPECT_TRUE(qntest::RegionIs(image, {4, 4, 8, 24}, Px(c.fill))) << c.name;
        // The last two rows are left out because the underlined head line has its line in row 22.
        // The strip to the left of the mark can run the full height, as that line starts only at x
        // = 9.
        EXPECT_TRUE(qntest::RegionIs(image, {15, 4, 4 + kWidth, 4 + kHeight - 2}, Px(c.fill))) << c.name;
    }
}

TEST_F(MenuDraw, HeadLinesFillTheirBackgroundAndTheUnderlinedKindDrawsItsLine)
{
    ASSERT_TRUE(m_menu.AppendMenuA(MF_STRING, 1, "Title", CQN_MenuItem::KindHeadLine));
    ASSERT_TRUE(m_menu.AppendMenuA(MF_STRING, 2, "Title", CQN_MenuItem::KindUnderlinedHeadLine));
    for (UINT position : {0u, 1u})
    {
        // Selected or not, a head line looks the same.
        for (UINT state : {0u, UINT(ODS_SELECTED)})
        {
            const Image32 image = DrawItem(m_menu, position, kWidth, kHeight, state).image;
            const Image32 expected = Expected(kHeadBkg, m_layout->lfHeadLineFont, kHeadText, [&](HDC dc, RECT item) {
                // The text comes before the line, so its opaque cells cannot cover the line where
                // the two meet.
                Text(dc, item, "     Title", DT_VCENTER);
                if (position == 1)
                {
                    // One pixel high, since the right and bottom edges are exclusive: for the item
                    // (4, 4, 124, 24) it covers x = 9 to 118 in row 22.
                    const RECT line = {item.left + 5, item.bottom - 2, item.right - 5, item.bottom - 1};
                    HBRUSH brush = CreateSolidBrush(kHeadLine);
                    FillRect(dc, &line, brush);
                    DeleteObject(brush);
                }
            });
            EXPECT_TRUE(qntest::ImagesMatch(image, expected, "menu_headline_" + std::to_string(position)))
                << position << " " << state;
        }
    }
    // Reads the line's first pixel, (9, 22), straight from the menu's picture, without relying on
    // the expected drawing.
    EXPECT_EQ(Px(kHeadLine), DrawItem(m_menu, 1, kWidth, kHeight).image.rgb(4 + 5, 4 + kHeight - 2));
}

TEST_F(MenuDraw, SeparatorsAreOneLineOrAGreyAndAWhiteLine)
{
    // An item with the id 0 and no text becomes the separator.
    ASSERT_TRUE(m_menu.AppendMenuItem(0, ""));
    // The separator is drawn 10 high, so it covers rows 4 to 13 and its line is in row 9.
    const int middle = 4 + 10 / 2;
    const int right = 4 + kWidth;
    {
        const Image32 image = DrawItem(m_menu, 0, kWidth, 10).image;
        EXPECT_TRUE(qntest::RegionIs(image, {4 + 5, middle, right - 5, middle + 1}, Px(kText)));
        EXPECT_TRUE(qntest::RegionIs(image, {4, 4, right, middle}, Px(kMenu)));
        EXPECT_TRUE(qntest::RegionIs(image, {4, middle + 1, right, 14}, Px(kMenu)));
        EXPECT_TRUE(qntest::RegionIs(image, {4, middle, 4 + 5, middle + 1}, Px(kMenu)));
        EXPECT_TRUE(qntest::RegionIs(image, {right - 5, middle, right, middle + 1}, Px(kMenu)));
    }
    // The item already appended is drawn again, so the new style has to take effect at drawing
    // time. The line becomes two, grey in row 9 and white in row 10, and starts 4 pixels from each
    // side instead of 5.
    m_menu.SetMenuFlags(QNM_FLG_OWNERDRAW | QNM_FLG_WINDOWSSTYLE);
    {
        const Image32 image = DrawItem(m_menu, 0, kWidth, 10).image;
        EXPECT_TRUE(qntest::RegionIs(image, {4 + 4, middle, right - 4, middle + 1}, qntest::Rgb(128, 128, 128)));
        EXPECT_TRUE(qntest::RegionIs(image, {4 + 4, middle + 1, right - 4, middle + 2}, qntest::Rgb(255, 255, 255)));
        EXPECT_TRUE(qntest::RegionIs(image, {4, 4, right, middle}, Px(kMenu)));
        EXPECT_TRUE(qntest::RegionIs(image, {4, middle + 2, right, 14}, Px(kMenu)));
        // The last pixel before the grey line, x = 7, and the first one after the white line, x =
        // 120, pin down both ends.
        EXPECT_EQ(Px(kMenu), image.rgb(4 + 3, middle));
        EXPECT_EQ(Px(kMenu), image.rgb(right - 4, middle + 1));
    }
}

TEST_F(MenuDraw, SubmenuEntriesShowTheMarkerOrWithTheArrowTheTriangle)
{
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    ASSERT_TRUE(popup.AppendMenu(MF_STRING, 9, "nine"));
    ASSERT_TRUE(m_menu.AppendMenuA(&popup, "Sub", 0, 0));
    // A height divisible by four keeps the triangle's numbers whole: q is a quarter of it.
    const int height = 24;

    // Drawn before EnableSubmenuArrow, while the entry still shows the ">>" marker as text.
    const Image32 marked = DrawItem(m_menu, 0, kWidth, height).image;
    EXPECT_TRUE(qntest::ImagesMatch(marked,
                                    Expected(
                                        kMenu, m_layout->lfFont, kText,
                                        [](HDC dc, RECT item) {
                                            Text(dc, item, ">>  ", DT_VCENTER | DT_RIGHT);
                                            Text(dc, item, "     Sub", DT_VCENTER);
                                        },
                                        kWidth, height),
                                    "menu_submenu_marker"));

    // The triangle for h = 24, q = 6 at the item's right edge.
    m_menu.EnableSubmenuArrow(1);
    auto withTriangle = [&](COLORREF fill, COLORREF text, const LOGFONTA& font) {
        return Expected(
            fill, font, text,
            [](HDC dc, RECT item) {
                Text(dc, item, "     Sub", DT_VCENTER);
                const int h = 24, q = 6;
                // With the item's right edge at 124 and its rows from 4 to 28, the corners are
                // (107, 21), (107, 7) and (117, 14), a triangle pointing right.
                const POINT points[3] = {{item.right + q - h + 1, item.bottom - q - 1},
                                         {item.right + q - h + 1, item.top + q - 3},
                                         {item.right - q - 1, item.bottom - h / 2 - 2}};
                // Polygon draws its outline with the pen and its inside with the brush, so both
                // need the same colour to give one solid shape.
                HPEN pen = CreatePen(PS_SOLID, 1, kText);
                HBRUSH brush = CreateSolidBrush(kText);
                HGDIOBJ oldPen = SelectObject(dc, pen);
                HGDIOBJ oldBrush = SelectObject(dc, brush);
                Polygon(dc, points, 3);
                // Pen and brush have to leave the DC before they can be deleted.
                SelectObject(dc, oldPen);
                SelectObject(dc, oldBrush);
                DeleteObject(pen);
                DeleteObject(brush);
            },
            kWidth, height);
    };
    EXPECT_TRUE(qntest::ImagesMatch(DrawItem(m_menu, 0, kWidth, height).image,
                                    withTriangle(kMenu, kText, m_layout->lfFont), "menu_submenu_triangle"));
    // ODA_SELECT without ODS_SELECTED is an item losing its selection, which has to bring the
    // triangle back.
    EXPECT_TRUE(qntest::ImagesMatch(DrawItem(m_menu, 0, kWidth, height, 0, ODA_SELECT).image,
                                    withTriangle(kMenu, kText, m_layout->lfFont), "menu_submenu_triangle_unselected"));
    // Gaining the selection draws no triangle.
    const Image32 selected = DrawItem(m_menu, 0, kWidth, height, ODS_SELECTED, ODA_SELECT).image;
    // The ">>" marker must be missing too: once the arrow is enabled, only the label remains here.
    EXPECT_TRUE(qntest::ImagesMatch(selected,
                                    Expected(
                                        kSelMenu, m_layout->lfSelFont, kSelText,
                                        [](HDC dc, RECT item) { Text(dc, item, "     Sub", DT_VCENTER); }, kWidth,
                                        height),
                                    "menu_submenu_selected"));
}

TEST_F(MenuDraw, AnIconGoesBeforeTheTextVerticallyCentred)
{
    const COLORREF iconColor = RGB(255, 0, 128);
    HICON icon = SolidIcon(12, iconColor);
    ASSERT_NE(nullptr, icon);
    ASSERT_TRUE(m_menu.AppendMenuA(MF_STRING, 1, "Iconic", 0));
    m_menu.SetItemIcon(0, icon, 12, MF_BYPOSITION);

    const Image32 image = DrawItem(m_menu, 0, kWidth, kHeight).image;
    // Centred in 20 rows, an icon of 12 starts at 4 + 4 = 8 and covers rows 8 to 19.
    const int top = 4 + (kHeight - 12) / 2;
    EXPECT_TRUE(qntest::RegionIs(image, {4 + 5, top, 4 + 5 + 12, top + 12}, Px(iconColor)));
    const Image32 expected = Expected(kMenu, m_layout->lfFont, kText, [&](HDC dc, RECT item) {
        // Five pixels of space and the icon's 12 move the text's rectangle to x = 21, right after
        // the icon's last column, 20. The text's opaque cells therefore never reach the icon. The
        // change stays in this copy of the rectangle.
        item.left += 12 + 5;
        Text(dc, item, "     Iconic", DT_VCENTER);
        DrawIconEx(dc, 4 + 5, top, icon, 12, 12, 0, nullptr, DI_NORMAL);
    });
    EXPECT_TRUE(qntest::ImagesMatch(image, expected, "menu_icon"));
    // The expected picture draws the icon as well, so it can go only after both pictures exist.
    DestroyIcon(icon);
}

TEST(MenuPictures, PicturesGoWhereTheirAlignmentSaysAndInvertOrGreyAsFlagged)
{
    const COLORREF pictureColor = RGB(240, 20, 100);
    CQN_DIB picture = SolidPicture(6, 4, pictureColor);
    // The pool holds plain pointers, so the picture and the pool are declared before the menus and
    // outlive them.
    std::vector<CQN_DIB*> pool = {&picture};
    // Item (4, 4, 64, 24) with margins 2, 1, 3, 2: the drawing rectangle is (6, 5, 61, 22).
    const struct
    {
        const char* name;
        DWORD alignment;
        DWORD flags;
        UINT state;
        // The picture's top left corner. An aligned picture is inset by the margin once more on
        // that side: left is 6 + 2 = 8, right is 61 - 6 - 3 = 52, top is 5 + 1 = 6, bottom is 22 -
        // 4 - 2 = 16. Centred, it is (55 - 6) / 2 = 24 from the left or (17 - 4) / 2 = 6 from the
        // top. Without alignment it sits in the rectangle's corner.
        POINT at;
        // Inverting combines the picture with the selection's fill by exclusive or. It needs both
        // the flag and the selected state.
        uint32_t color;
    } cases[] = {
        {"left, centred", QNM_CUSTOM_PICTURE_ALIGN_HLEFT | QNM_CUSTOM_PICTURE_ALIGN_VCENTER, 0, 0, {8, 11},
         Px(pictureColor)},
        {"right, top", QNM_CUSTOM_PICTURE_ALIGN_HRIGHT | QNM_CUSTOM_PICTURE_ALIGN_VTOP, 0, 0, {52, 6},
         Px(pictureColor)},
        {"centre, bottom", QNM_CUSTOM_PICTURE_ALIGN_HCENTER | QNM_CUSTOM_PICTURE_ALIGN_VBOTTOM, 0, 0, {30, 16},
         Px(pictureColor)},
        {"none", 0, 0, 0, {6, 5}, Px(pictureColor)},
        {"selected", 0, 0, ODS_SELECTED, {6, 5}, Px(pictureColor)},
        {"inverted", 0, QNM_FLG_INVERT_PICTURE_ON_SELECTION, ODS_SELECTED, {6, 5}, Px(pictureColor) ^ Px(kSelMenu)},
        {"not selected, not inverted", 0, QNM_FLG_INVERT_PICTURE_ON_SELECTION, 0, {6, 5}, Px(pictureColor)},
    };
    for (const auto& c : cases)
    {
        CQN_Menu menu;
        menu.Init(0, QNM_FLG_OWNERDRAW | QNM_FLG_CUSTOM_PICTURES | c.flags, &pool);
        ApplyTestLook(menu);
        menu.SetItemMargins(CRect(2, 1, 3, 2));
        menu.SetCustomPictureAlignment(c.alignment);
        ASSERT_TRUE(menu.AppendMenuA(MF_STRING, 1, "", 0));
        const Image32 image = DrawItem(menu, 0, 60, 20, c.state).image;
        EXPECT_TRUE(qntest::RegionIs(image, {c.at.x, c.at.y, c.at.x + 6, c.at.y + 4}, c.color)) << c.name;
        const uint32_t fill = (c.state & ODS_SELECTED) ? Px(kSelMenu) : Px(kMenu);
        // Pixels to the left, to the right and below show that the picture is neither shifted nor
        // larger than 6 x 4. The left margin keeps x - 1 inside the item even for the unaligned
        // cases.
        EXPECT_EQ(fill, image.rgb(c.at.x - 1, c.at.y)) << c.name;
        EXPECT_EQ(fill, image.rgb(c.at.x + 6, c.at.y + 3)) << c.name;
        EXPECT_EQ(fill, image.rgb(c.at.x, c.at.y + 4)) << c.name;
    }

    // A disabled item's picture is grey.
    CQN_Menu menu;
    menu.Init(0, QNM_FLG_OWNERDRAW | QNM_FLG_CUSTOM_PICTURES, &pool);
    menu.SetCustomPictureAlignment(0);
    ASSERT_TRUE(menu.AppendMenuA(MF_STRING, 1, "", 0));
    // No margins are set here, so (5, 5) is one pixel inside the item's corner and within the
    // picture.
    const uint32_t grey = DrawItem(menu, 0, 60, 20, ODS_DISABLED).image.rgb(5, 5);
    EXPECT_NE(Px(pictureColor), grey);
    // Three equal colour bytes make a grey in whatever order they are stored, so the test does not
    // depend on the exact shade.
    EXPECT_EQ(grey & 0xFF, (grey >> 8) & 0xFF);
    EXPECT_EQ(grey & 0xFF, (grey >> 16) & 0xFF);
}

TEST_F(MenuDraw, AnItemWithoutItemObjectIsLeftAlone)
{
    // The qualified call bypasses CQN_Menu's own append, which leaves the item data null.
    ASSERT_TRUE(m_menu.CMenu::AppendMenu(MF_OWNERDRAW, 5, nullptr)); // the layer's own append: no object
    const Image32 image = DrawItem(m_menu, 0, kWidth, kHeight).image;
    // Not even the background may be filled: the whole 128 x 28 picture keeps the black it started
    // with.
    EXPECT_TRUE(qntest::RegionIs(image, {0, 0, kWidth + 8, kHeight + 8}, 0));
}
