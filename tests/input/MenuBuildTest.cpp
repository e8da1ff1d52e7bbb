// The owner-drawn menu without tracking: how items widen it, how it is built from records, handles,
// resources and legacy style sheets, how items go, its background brush, its listener, and that
// refilling it leaves nothing behind.
#include <windows.h>

#include <afxwin.h>

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "InputResIds.h"
#include "InputTestSupport.h"
#include "IniFile.h"
#include "QNGUIUtils.h"
#include "QNStringAndIntTable.h"
#include "QN_MenuItem.h"
#include "QnTestHeap.h"
#include "QnTestPaths.h"

using namespace inputtest;

namespace
{
// The width an item of that text asks for in a menu without margins and icons.
int ExpectedWidth(const CQN_Menu& menu, const std::string& text, bool bold = false)
{
    // The font comes from the menu itself, so the expected width follows the look at the moment of
    // the call. A test that changes font or text height has to do so before asking.
    LOGFONTA font;
    menu.GetFont(&font);
    // Only the weight is replaced; height and face stay those of the menu's normal font, which is
    // how a head line is expected to be measured.
    if (bold)
        font.lfWeight = FW_BOLD;
    // The measured string is longer than the item's own: "Go" is measured as five blanks, "Go",
    // two blanks and a bracket, and 3 pixels are added to the result.
    return TextWidth(font, "     " + text + "  >") + 3;
}

// Asks the menu for an item's size directly, as the system would do before showing it. The 77 and
// 66 are a width and height that no test expects, so a MeasureItem that left either field alone
// would show up in the comparisons.
MEASUREITEMSTRUCT Measure(CQN_Menu& menu, UINT position)
{
    MEASUREITEMSTRUCT mis = {ODT_MENU, 0, menu.GetMenuItemID(int(position)), 77, 66, ItemData(menu, position)};
    menu.MeasureItem(&mis);
    return mis;
}

// The menu resources' extension DLL, in the layer's module chain while it is loaded.
class ResourceModule
{
  public:
    // A failed load does not throw; the handle is then null. Tests therefore assert Loaded()
    // before they touch a resource, and the destructor skips FreeLibrary for a null handle.
    ResourceModule() : m_module(LoadLibraryA("qngui_inputres.dll")) {}
    ~ResourceModule()
    {
        if (m_module != nullptr)
            FreeLibrary(m_module);
    }
    // Each object stands for one LoadLibrary reference. A copy would release the same reference a
    // second time and could unload the DLL while menus still use it.
    ResourceModule(const ResourceModule&) = delete;
    ResourceModule& operator=(const ResourceModule&) = delete;
    bool Loaded() const { return m_module != nullptr; }

  private:
    HMODULE m_module;
};

// Reads through the menu's own CString overload and by position, so that separators and popups,
// which have no usable command id, can be read like other items.
std::string TextAt(CQN_Menu& menu, UINT position)
{
    CString text;
    menu.GetMenuStringA(position, text, MF_BYPOSITION);
    return std::string(text);
}
} // namespace

TEST(MenuConstants, MatchTheVocabularyAndTheRecordStartsWithTheBuiltInLook)
{
    const CQNStringAndIntTable* vocabulary = CQNGUIUtils::GetStringAndIntTable();
    // A fatal check, because the loop below dereferences the table for each row.
    ASSERT_NE(nullptr, vocabulary);
    const struct
    {
        // Each row pairs the spelled-out name with the compiled constant. Style sheets and code
        // have to agree on both, so renumbering a constant on one side alone fails in the row that
        // is printed.
        const char* name;
        DWORD value;
    } rows[] = {
        {"QNM_OPT_NONE", QNM_OPT_NONE},
        {"QNM_OPT_TEXTCOLOR", QNM_OPT_TEXTCOLOR},
        {"QNM_OPT_TEXTCOLORDISABLED", QNM_OPT_TEXTCOLORDISABLED},
        {"QNM_OPT_TEXTFONT", QNM_OPT_TEXTFONT},
        {"QNM_OPT_TEXTHEIGHT", QNM_OPT_TEXTHEIGHT},
        {"QNM_OPT_HEADLINEITEM", QNM_OPT_HEADLINEITEM},
        {"QNM_OPT_DEFAULTITEM", QNM_OPT_DEFAULTITEM},
        {"QNM_OPT_ITEMMARGINS", QNM_OPT_ITEMMARGINS},
        {"QNM_OPT_MENUFLAGS", QNM_OPT_MENUFLAGS},
        {"QNM_OPT_PICTUREALIGNMENT", QNM_OPT_PICTUREALIGNMENT},
        {"QNM_FLG_NONE", QNM_FLG_NONE},
        {"QNM_FLG_OWNERDRAW", QNM_FLG_OWNERDRAW},
        {"QNM_FLG_WINDOWSSTYLE", QNM_FLG_WINDOWSSTYLE},
        {"QNM_FLG_CUSTOMBKGND", QNM_FLG_CUSTOMBKGND},
        {"QNM_FLG_CUSTOM_PICTURES", QNM_FLG_CUSTOM_PICTURES},
        {"QNM_FLG_NOPREFIX", QNM_FLG_NOPREFIX},
        {"QNM_FLG_NOMNEMONICS", QNM_FLG_NOMNEMONICS},
        {"QNM_FLG_INVERT_PICTURE_ON_SELECTION", QNM_FLG_INVERT_PICTURE_ON_SELECTION},
        {"QNM_DEFAULT_FLAGS", QNM_DEFAULT_FLAGS},
        {"QNM_CUSTOM_PICTURE_ALIGN_VCENTER", QNM_CUSTOM_PICTURE_ALIGN_VCENTER},
        {"QNM_CUSTOM_PICTURE_ALIGN_VTOP", QNM_CUSTOM_PICTURE_ALIGN_VTOP},
        {"QNM_CUSTOM_PICTURE_ALIGN_VBOTTOM", QNM_CUSTOM_PICTURE_ALIGN_VBOTTOM},
        {"QNM_CUSTOM_PICTURE_ALIGN_HCENTER", QNM_CUSTOM_PICTURE_ALIGN_HCENTER},
        {"QNM_CUSTOM_PICTURE_ALIGN_HLEFT", QNM_CUSTOM_PICTURE_ALIGN_HLEFT},
        {"QNM_CUSTOM_PICTURE_ALIGN_HRIGHT", QNM_CUSTOM_PICTURE_ALIGN_HRIGHT},
    };
    for (const auto& row : rows)
        EXPECT_EQ(int(row.value), vocabulary->Lookup(row.name)) << row.name;

    // The expected values are written as plain numbers rather than constants, so a changed default
    // in the record's constructor fails here even when a constant changes along with it.
    const QNM_INFO_PROPS props;
    EXPECT_EQ(0u, props.dwOptions);
    EXPECT_EQ(17u, props.dwFlags);
    EXPECT_EQ(5, props.nItemWidth);
    EXPECT_EQ(10, props.nItemHeight);
    EXPECT_EQ(11, props.nSelTextHeight);
    EXPECT_EQ(RGB(128, 128, 128), props.crDisabledText);
    EXPECT_EQ(RGB(0, 48, 0), props.crMenu);
    EXPECT_EQ(17u, props.dwPictureAlignment);
}

TEST(MenuWidth, ANewMenuWidensToItsItemsMeasuredBetweenFiveBlanksAndAClosingBracket)
{
    CQN_Menu menu;
    // Width 5 and height 10 are the starting layout of an empty menu. Appending items raises these
    // values, and the later size checks depend on the menu having started this small.
    EXPECT_EQ(5, menu.GetMenuLayout().nItemWidth);
    EXPECT_EQ(10, menu.GetMenuLayout().nItemHeight);
    EXPECT_EQ(QNM_FLG_OWNERDRAW, menu.GetMenuFlags());
    LOGFONTA font;
    menu.GetFont(&font);
    // A negative lfHeight asks Windows for a character height without internal leading, so text
    // height 11 is stored as -11. The item height below is that 11 plus 2 pixels.
    EXPECT_EQ(-11, font.lfHeight);
    EXPECT_STREQ("Arial", font.lfFaceName);

    ASSERT_TRUE(menu.AppendMenuA(MF_STRING, 1, "Open the file", 0));
    const int openWidth = ExpectedWidth(menu, "Open the file");
    EXPECT_EQ(openWidth, menu.GetMenuLayout().nItemWidth);
    EXPECT_EQ(11 + 2, menu.GetMenuLayout().nItemHeight);
    ASSERT_TRUE(menu.AppendMenuA(MF_STRING, 2, "Go", 0)); // narrower: nothing changes
    EXPECT_EQ(openWidth, menu.GetMenuLayout().nItemWidth);
    ASSERT_TRUE(menu.AppendMenuItem(0, "")); // a separator
    // The head line is measured in bold although GetFont still returns the normal font, hence the
    // third argument of ExpectedWidth in the next check. Its text is the longest, so it sets the
    // width for the whole menu.
    ASSERT_TRUE(menu.AppendMenuA(MF_STRING, 3, "A head line that is longest", CQN_MenuItem::KindHeadLine));
    EXPECT_EQ(ExpectedWidth(menu, "A head line that is longest", true), menu.GetMenuLayout().nItemWidth);

    // Every item reports the menu's size; a separator is 10 pixels high whatever the layout says.
    const int width = menu.GetMenuLayout().nItemWidth;
    // Position 2 is the separator and is left out here because its height does not follow the
    // layout; it is checked on its own after the loop.
    for (UINT position : {0u, 1u, 3u})
    {
        const MEASUREITEMSTRUCT mis = Measure(menu, position);
        EXPECT_EQ(UINT(width), mis.itemWidth) << position;
        EXPECT_EQ(13u, mis.itemHeight) << position;
    }
    EXPECT_EQ(10u, Measure(menu, 2).itemHeight);
    EXPECT_EQ(UINT(MF_SEPARATOR | MF_OWNERDRAW), menu.GetMenuState(2, MF_BYPOSITION) & (MF_SEPARATOR | MF_OWNERDRAW));
}

TEST(MenuWidth, MarginsIconsAndTextHeightsEnterTheItemSize)
{
    // The extra width is left plus right margin and, with an icon, its size plus 5; the height
    // adds top and bottom margin to text height plus 2. For margins 2, 3, 4, 5 this gives 2 + 4 =
    // 6 extra pixels and 11 + 8 + 2 = 21 in height. In the last row it gives 2 + 8 + 5 = 15 and 20
    // + 2 + 2 = 24.
    const struct
    {
        RECT margins;
        int iconSize;
        int textHeight;
        int extraWidth;
        int height;
    } cases[] = {
        {{0, 0, 0, 0}, 0, 11, 0, 13},
        {{2, 3, 4, 5}, 0, 11, 6, 11 + 8 + 2},
        {{0, 0, 0, 0}, 16, 11, 16 + 5, 16}, // the icon is taller than the text
        {{1, 1, 1, 1}, 8, 20, 2 + 8 + 5, 20 + 2 + 2},
    };
    // A shared system icon, which must not be destroyed, so one handle can serve all rows without
    // cleanup.
    HICON icon = LoadIcon(nullptr, IDI_APPLICATION);
    for (const auto& c : cases)
    {
        // Each row needs a fresh menu: the layout width only grows while items are added, so the
        // result of a wide row would hide that of a narrower one after it.
        CQN_Menu menu;
        // Margins and text height are set before the item is appended, so that the append already
        // measures with them.
        menu.SetItemMargins(CRect(c.margins));
        menu.SetTextHeight(c.textHeight, c.textHeight);
        ASSERT_TRUE(menu.AppendMenuA(MF_STRING, 1, "Item", 0));
        // The icon is found by command id and so needs an existing item. This makes SetItemIcon
        // itself responsible for enlarging the layout, since nothing is appended afterwards.
        if (c.iconSize != 0)
            menu.SetItemIcon(1, icon, c.iconSize, MF_BYCOMMAND);
        EXPECT_EQ(ExpectedWidth(menu, "Item") + c.extraWidth, menu.GetMenuLayout().nItemWidth) << c.iconSize;
        EXPECT_EQ(c.height, menu.GetMenuLayout().nItemHeight) << c.iconSize;
    }
}

TEST(MenuWidth, OversizedMarginsAndTextHeightsGiveBoundedSizes)
{
    CQN_Menu menu;
    // Adding two of these margins as int would overflow, so the menu has to limit them before or
    // while it sums them up.
    menu.SetItemMargins(CRect(INT_MAX, INT_MAX, INT_MAX, INT_MAX));
    // The limit works in both directions and keeps the sign: INT_MAX becomes 1024 and INT_MIN
    // becomes -1024. INT_MIN has no positive counterpart in int, so simply negating it is not an
    // option.
    menu.SetTextHeight(INT_MAX, INT_MIN);
    EXPECT_EQ(1024, menu.GetMenuLayout().nTextHeight);
    EXPECT_EQ(-1024, menu.GetMenuLayout().nSelTextHeight);
    ASSERT_TRUE(menu.AppendMenuA(MF_STRING, 1, "Item", 0));
    // 0x7FFF, or 32767, is the upper bound for width and height alike, and MeasureItem has to hand
    // out the same bounded values.
    EXPECT_EQ(0x7FFF, menu.GetMenuLayout().nItemWidth);
    EXPECT_EQ(0x7FFF, menu.GetMenuLayout().nItemHeight);
    const MEASUREITEMSTRUCT mis = Measure(menu, 0);
    EXPECT_EQ(0x7FFFu, mis.itemWidth);
    EXPECT_EQ(0x7FFFu, mis.itemHeight);
}

TEST(MenuWidth, PicturesDecideTheSizeOfTheItemsThatHaveOne)
{
    // One picture is larger than a text item in height, the other smaller in both directions, so
    // each side of the size comparison gets its turn.
    CQN_DIB tall = SolidPicture(200, 40, RGB(1, 2, 3));
    CQN_DIB small = SolidPicture(4, 4, RGB(4, 5, 6));
    std::vector<CQN_DIB*> pool = {&tall, &small};
    CQN_Menu menu;
    // The pool has an effect only together with the custom picture flag, as the end of this test
    // shows by taking the flag away again.
    menu.Init(0, QNM_FLG_OWNERDRAW | QNM_FLG_CUSTOM_PICTURES, &pool);
    for (UINT id = 1; id <= 3; ++id)
        ASSERT_TRUE(menu.AppendMenuA(MF_STRING, id, "Pictured", 0));

    // Items take the pool's pictures in turn; each is a copy.
    const CQN_DIB* pictures[] = {menu.GetAssociatedDIB(0), menu.GetAssociatedDIB(1), menu.GetAssociatedDIB(2),
                                 menu.GetAssociatedDIB(-1)};
    EXPECT_EQ(200, pictures[0]->GetWidth());
    EXPECT_EQ(4, pictures[1]->GetWidth());
    // With two pictures, index 2 wraps round to picture 0 and index -1 to picture 1. A plain C++
    // remainder would not do for the latter, as -1 % 2 is -1.
    EXPECT_EQ(pictures[0], pictures[2]);
    EXPECT_EQ(pictures[1], pictures[3]);
    // A different address proves that the menu does not hand back the caller's object; the pool's
    // pictures are separate from the ones it draws.
    EXPECT_NE(static_cast<const CQN_DIB*>(&tall), pictures[0]);

    const int width = menu.GetMenuLayout().nItemWidth;
    MEASUREITEMSTRUCT big = Measure(menu, 0);
    // The picture counts for its own item only: this one is as wide as the larger of 200 and the
    // layout width, and 40 high. The layout is not changed by it.
    EXPECT_EQ(UINT(std::max(200, width)), big.itemWidth);
    EXPECT_EQ(40u, big.itemHeight);
    // A 4 by 4 picture is smaller than the text needs, so the layout's width and height stand.
    MEASUREITEMSTRUCT little = Measure(menu, 1);
    EXPECT_EQ(UINT(width), little.itemWidth);
    EXPECT_EQ(UINT(menu.GetMenuLayout().nItemHeight), little.itemHeight);

    // Without the flag there are no associated pictures.
    menu.SetMenuFlags(QNM_FLG_OWNERDRAW);
    EXPECT_EQ(nullptr, menu.GetAssociatedDIB(0));
}

TEST(MenuLook, CreateDefaultMenuAppliesTheSelectedPartsInItsOrder)
{
    CQN_Menu menu;
    // A null record is refused with FALSE rather than read.
    EXPECT_FALSE(menu.CreateDefaultMenu(nullptr));

    QNM_INFO_PROPS props;
    // The option bits decide which fields are taken over. The disabled text colour and the picture
    // alignment are filled in below without their bits, so they must keep the built-in grey 128
    // and the value 17.
    props.dwOptions = QNM_OPT_MENUFLAGS | QNM_OPT_TEXTCOLOR | QNM_OPT_DEFAULTITEM | QNM_OPT_TEXTFONT |
                      QNM_OPT_TEXTHEIGHT | QNM_OPT_HEADLINEITEM | QNM_OPT_ITEMMARGINS;
    props.dwFlags = QNM_FLG_OWNERDRAW | QNM_FLG_NOPREFIX; // no custom background
    props.crText = RGB(1, 1, 1);
    props.crSelText = RGB(2, 2, 2);
    props.crMenu = RGB(3, 3, 3);
    props.crSelMenu = RGB(4, 4, 4);
    props.crDefaultItem = RGB(5, 5, 5);
    props.crSelDefaultItem = RGB(6, 6, 6);
    props.crHeadLineBkg = RGB(7, 7, 7);
    props.crDisabledText = RGB(8, 8, 8); // not selected
    props.nTextHeight = 17;
    props.nSelTextHeight = 19;
    props.rcItemMargins = {1, 2, 3, 4};
    props.dwPictureAlignment = QNM_CUSTOM_PICTURE_ALIGN_HRIGHT; // not selected
    strcpy(props.lfFont.lfFaceName, "Courier New");
    // This differs from both text heights on purpose of the check below: the fonts must end up at
    // -17 and -19, which shows that the text heights had the last word over the record's font
    // height.
    props.lfFont.lfHeight = -30;
    EXPECT_TRUE(menu.CreateDefaultMenu(&props));

    const QNM_INFO_LAYOUT& layout = menu.GetMenuLayout();
    EXPECT_EQ(props.dwFlags, menu.GetMenuFlags());
    // The default item's colours came after the text colours, which had reset them.
    EXPECT_EQ(RGB(1, 1, 1), layout.crText);
    EXPECT_EQ(RGB(5, 5, 5), layout.crDefaultItem);
    EXPECT_EQ(RGB(6, 6, 6), layout.crSelDefaultItem);
    EXPECT_EQ(RGB(3, 3, 3), layout.crMenu);
    EXPECT_EQ(RGB(7, 7, 7), layout.crHeadLineBkg);
    EXPECT_EQ(RGB(128, 128, 128), layout.crDisabledText);
    EXPECT_EQ(17u, layout.dwPictureAlignment);
    EXPECT_EQ(2, layout.rcItemMargins.top);
    // The font came before the text heights, which set its height.
    EXPECT_STREQ("Courier New", layout.lfFont.lfFaceName);
    EXPECT_EQ(-17, layout.lfFont.lfHeight);
    EXPECT_EQ(-19, layout.lfSelFont.lfHeight);
    EXPECT_EQ(FW_BOLD, layout.lfHeadLineFont.lfWeight);
    // The menu flags came first: without a custom background the menu got no brush.
    MENUINFO info = {};
    // GetMenuInfo fails unless cbSize is set, and it fills in only the fields named in fMask.
    info.cbSize = sizeof(info);
    info.fMask = MIM_BACKGROUND;
    ASSERT_TRUE(GetMenuInfo(menu.m_hMenu, &info));
    EXPECT_EQ(nullptr, info.hbrBack);
}

TEST(MenuLook, TheTextColoursAlsoSetTheDefaultItemsUntilItsOwnAreSet)
{
    CQN_Menu menu;
    // SetTextColor writes four values, the two text colours and the two of the default item. Code
    // that wants separate colours for the default item must therefore set them afterwards; the
    // other order would lose them.
    menu.SetTextColor(RGB(10, 20, 30), RGB(40, 50, 60));
    EXPECT_EQ(RGB(10, 20, 30), menu.GetMenuLayout().crDefaultItem);
    EXPECT_EQ(RGB(40, 50, 60), menu.GetMenuLayout().crSelDefaultItem);
    LOGFONTA font = {};
    menu.SetDefaultItemProperties(font, RGB(1, 2, 3), RGB(4, 5, 6));
    // The dependency runs one way: setting the default item's colours leaves the text colours
    // alone.
    EXPECT_EQ(RGB(10, 20, 30), menu.GetMenuLayout().crText);
    EXPECT_EQ(RGB(1, 2, 3), menu.GetMenuLayout().crDefaultItem);
    EXPECT_EQ(RGB(4, 5, 6), menu.GetMenuLayout().crSelDefaultItem);
}

TEST(MenuLook, TheBackgroundBrushIsTheMenusAndItsSubmenusAndThePreviousOneGoes)
{
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    // An ordinary system popup, used as a template. The menu builds a submenu of its own from it,
    // and it is that copy whose brush is examined.
    ASSERT_TRUE(popup.AppendMenu(MF_STRING, 5, "inner"));
    CQN_Menu menu;
    ASSERT_TRUE(menu.AppendMenuA(&popup, "sub", 0, 0));
    HMENU sub = GetSubMenu(menu.m_hMenu, 0);
    ASSERT_NE(nullptr, sub);

    auto brushOf = [](HMENU handle) {
        // The structure starts zeroed, so a failed query reads as no brush instead of as a random
        // handle.
        MENUINFO info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIM_BACKGROUND;
        GetMenuInfo(handle, &info);
        return info.hbrBack;
    };
    auto colorOf = [](HBRUSH brush) {
        LOGBRUSH logBrush = {};
        GetObjectA(brush, sizeof(logBrush), &logBrush);
        return logBrush.lbColor;
    };
    // Taken before the first background colour, so the later comparison counts just the brushes
    // made by SetBackgroundColor.
    const AFX_GDI_COUNTS before = AfxGetGdiObjectCounts();
    menu.SetBackgroundColor(RGB(11, 22, 33));
    HBRUSH first = brushOf(menu.m_hMenu);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(RGB(11, 22, 33), colorOf(first));
    // Menu and submenu hold the same handle, not two brushes of one colour. It therefore has to be
    // deleted once, and only after both menus have been given the new one.
    EXPECT_EQ(first, brushOf(sub));

    menu.SetBackgroundColor(RGB(44, 55, 66));
    HBRUSH second = brushOf(menu.m_hMenu);
    EXPECT_EQ(RGB(44, 55, 66), colorOf(second));
    EXPECT_EQ(second, brushOf(sub));
    // GetObjectType answers 0 for a handle that is no longer a GDI object, so the first brush
    // really was deleted. The count after it agrees: two colours were set, yet there is one brush
    // more than at the start.
    EXPECT_EQ(0u, GetObjectType(first));
    EXPECT_EQ(before.nBrushes + 1, AfxGetGdiObjectCounts().nBrushes);

    // SetMenuColor sets the background only with the custom background flag.
    menu.SetMenuFlags(QNM_DEFAULT_FLAGS);
    menu.SetMenuColor(RGB(7, 8, 9), RGB(1, 1, 1));
    EXPECT_EQ(RGB(7, 8, 9), colorOf(brushOf(menu.m_hMenu)));
    menu.SetMenuFlags(QNM_FLG_OWNERDRAW);
    // Without the flag the call leaves the existing brush in place; it neither recolours nor
    // removes it. That is why the colour of the earlier call is still expected.
    menu.SetMenuColor(RGB(99, 98, 97), RGB(1, 1, 1));
    EXPECT_EQ(RGB(7, 8, 9), colorOf(brushOf(menu.m_hMenu)));
}

TEST(MenuBuild, AHandlesItemsAreCopiedWithMaskedStatesAndItsPopupsBecomeSubmenusWithTheParentsLook)
{
    CMenu inner;
    ASSERT_TRUE(inner.CreatePopupMenu());
    ASSERT_TRUE(inner.AppendMenu(MF_STRING | MF_CHECKED, 21, "Deep"));
    CMenu source;
    ASSERT_TRUE(source.CreatePopupMenu());
    ASSERT_TRUE(source.AppendMenu(MF_STRING | MF_CHECKED | MF_GRAYED, 11, "Checked and grey"));
    ASSERT_TRUE(source.AppendMenu(MF_STRING | MF_HILITE, 12, "Lit"));
    ASSERT_TRUE(source.AppendMenu(MF_SEPARATOR));
    // Detach passes the handle to the source menu, which destroys its submenus together with
    // itself. If the CMenu object kept the handle, it would be destroyed twice.
    ASSERT_TRUE(source.AppendMenu(MF_POPUP | MF_MENUBREAK, UINT_PTR(inner.Detach()), "Inner"));
    ASSERT_TRUE(source.AppendMenu(MF_STRING, 13, std::string(300, 'x').c_str()));

    CQN_Menu parent; // the look a copy inherits is the look at the time of copying
    // The look has to be set before the copy is made, because the submenu takes its look over
    // while it is being created.
    ApplyTestLook(parent);
    parent.AppendMenuFlat(source.m_hMenu);
    ASSERT_EQ(5u, parent.GetMenuItemCount());

    // The comparison is limited to these bits, since GetMenuState can also return others, such as
    // a popup's item count in the high byte.
    const UINT interesting = MF_CHECKED | MF_GRAYED | MF_HILITE | MF_SEPARATOR | MF_POPUP | MF_MENUBREAK | MF_OWNERDRAW;
    const struct
    {
        UINT id;
        UINT state; // MF_ bits of interest
        UINT mask;
        const char* text;
    } rows[] = {
        {11, MF_CHECKED | MF_GRAYED, interesting, "Checked and grey"},
        {12, 0, interesting, "Lit"}, // the highlight is not copied
        {0, MF_SEPARATOR, interesting & ~UINT(MF_GRAYED), ""}, // separators may read as grey
        {UINT(-1), MF_POPUP | MF_MENUBREAK, interesting, "Inner"},
        {13, 0, interesting, nullptr},
    };
    for (UINT position = 0; position < 5; ++position)
    {
        // GetMenuItemID answers 0 for a separator and -1 for an item that opens a submenu, which
        // explains those two ids in the table.
        EXPECT_EQ(rows[position].id, parent.GetMenuItemID(int(position))) << position;
        EXPECT_EQ(rows[position].state | MF_OWNERDRAW,
                  parent.GetMenuState(position, MF_BYPOSITION) & rows[position].mask)
            << position;
        if (rows[position].text != nullptr)
        {
            EXPECT_EQ(rows[position].text, TextAt(parent, position)) << position;
        }
    }
    // The source text has 300 characters, but a copied item keeps the first 256.
    EXPECT_EQ(std::string(256, 'x'), TextAt(parent, 4));

    // The submenu is a menu of its own, owned by the parent, with the parent's look and items.
    auto* sub = dynamic_cast<CQN_Menu*>(CMenu::FromHandlePermanent(GetSubMenu(parent.m_hMenu, 3)));
    // FromHandlePermanent returns just objects that are lastingly attached to a handle and never
    // makes a temporary wrapper. A non-null result of the cast thus shows that a real CQN_Menu
    // stands behind the submenu.
    ASSERT_NE(nullptr, sub);
    EXPECT_EQ(kText, sub->GetMenuLayout().crText);
    EXPECT_EQ(kMenu, sub->GetMenuLayout().crMenu);
    EXPECT_EQ(kHeadBkg, sub->GetMenuLayout().crHeadLineBkg);
    EXPECT_EQ(kDefault, sub->GetMenuLayout().crDefaultItem);
    EXPECT_EQ(21u, sub->GetMenuItemID(0));
    EXPECT_EQ(UINT(MF_CHECKED), sub->GetMenuState(0, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_EQ("Deep", TextAt(*sub, 0));
    // Look setters reach submenus that exist.
    parent.SetDisabledTextColor(RGB(3, 2, 1));
    EXPECT_EQ(RGB(3, 2, 1), sub->GetMenuLayout().crDisabledText);
    // The source can be copied a second time, so the first copy left its items and its popup in
    // place.
    CQN_Menu fromConstructor(source.m_hMenu);
    EXPECT_EQ(5u, fromConstructor.GetMenuItemCount());
}

TEST(MenuBuild, AMenuResourceIsFoundAlongTheModuleChain)
{
    // Declared first and followed by an inner block, so that the menus are gone before the DLL is
    // unloaded.
    const ResourceModule module;
    ASSERT_TRUE(module.Loaded());
    {
        CQN_Menu menu;
        menu.Init(IDR_INPUT_MENU, QNM_DEFAULT_FLAGS, nullptr);
        EXPECT_EQ(QNM_DEFAULT_FLAGS, menu.GetMenuFlags());
        // The first popup's items; the second popup is not copied.
        ASSERT_EQ(5u, menu.GetMenuItemCount());
        // 0 marks the separator and -1 the popup, as GetMenuItemID reports them.
        const UINT ids[] = {ID_FILE_OPEN, ID_FILE_SAVE, 0, UINT(-1), ID_FILE_QUIT};
        // Texts arrive as written in the resource, with the ampersand of the mnemonic and the tab
        // before the shortcut.
        const char* texts[] = {"&Open\tCtrl+O", "Save", "", "Recent", "Quit"};
        for (UINT position = 0; position < 5; ++position)
        {
            EXPECT_EQ(ids[position], menu.GetMenuItemID(int(position))) << position;
            EXPECT_EQ(texts[position], TextAt(menu, position)) << position;
        }
        EXPECT_EQ(UINT(MF_GRAYED), menu.GetMenuState(ID_FILE_SAVE, MF_BYCOMMAND) & MF_GRAYED);
        CMenu* recent = CMenu::FromHandlePermanent(GetSubMenu(menu.m_hMenu, 3));
        ASSERT_NE(nullptr, dynamic_cast<CQN_Menu*>(recent));
        EXPECT_EQ(UINT(MF_CHECKED), recent->GetMenuState(ID_RECENT_TWO, MF_BYCOMMAND) & MF_CHECKED);
        EXPECT_FALSE(CQN_Menu::QNM_IsMenuID(&menu, 3999));
        // This id exists only inside the "Recent" submenu, so the lookup has to descend into
        // submenus to find it.
        EXPECT_TRUE(CQN_Menu::QNM_IsMenuID(&menu, ID_RECENT_TWO));

        CQN_Menu named;
        named.InitStr("INPUTMENU", QNM_FLG_OWNERDRAW);
        ASSERT_EQ(1u, named.GetMenuItemCount());
        EXPECT_EQ(UINT(ID_VIEW_ZOOM), named.GetMenuItemID(0));
        CQN_Menu missing;
        // An unknown resource name is no fatal error: the menu stays usable and simply has no
        // items.
        missing.InitStr("NOSUCHMENU", QNM_FLG_OWNERDRAW);
        EXPECT_EQ(0u, missing.GetMenuItemCount());
    }
}

TEST(MenuBuild, LegacyStyleSheetSectionsGiveTheirValuesOrTheDefaults)
{
    const ResourceModule module;
    ASSERT_TRUE(module.Loaded());
    CIniFile file;
    const std::string path = qntest::FixturePath("menu_style.ini");
    file.Init(path.c_str(), nullptr);
    {
        CQN_Menu full;
        // One call covers both halves: the look is read from the named section, and the items come
        // from the resource with the given id.
        full.CreateNormalMenu("Full", IDR_INPUT_MENU, file);
        const QNM_INFO_LAYOUT& layout = full.GetMenuLayout();
        EXPECT_EQ(QNM_DEFAULT_FLAGS, full.GetMenuFlags());
        EXPECT_EQ(5u, full.GetMenuItemCount());
        EXPECT_STREQ("Courier New", layout.lfFont.lfFaceName);
        EXPECT_EQ(14, layout.nTextHeight);
        EXPECT_EQ(16, layout.nSelTextHeight);
        EXPECT_EQ(-14, layout.lfFont.lfHeight);
        EXPECT_EQ(-16, layout.lfSelFont.lfHeight);
        // The head line font has its own height of 15, different from the normal 14 and the
        // selected 16.
        EXPECT_EQ(-15, layout.lfHeadLineFont.lfHeight);
        EXPECT_EQ(RGB(10, 20, 30), layout.crMenu);
        EXPECT_EQ(RGB(40, 50, 60), layout.crSelMenu);
        EXPECT_EQ(RGB(200, 210, 220), layout.crText);
        EXPECT_EQ(RGB(1, 2, 3), layout.crSelText);
        // The submenu took the section's look too.
        auto* recent = dynamic_cast<CQN_Menu*>(CMenu::FromHandlePermanent(GetSubMenu(full.m_hMenu, 3)));
        ASSERT_NE(nullptr, recent);
        EXPECT_EQ(RGB(200, 210, 220), recent->GetMenuLayout().crText);

        CQN_Menu empty;
        // With UINT(-1) as resource id no items are loaded, so just the look from the section is
        // left to check.
        empty.CreateNormalMenu("Empty", UINT(-1), file);
        EXPECT_EQ(0u, empty.GetMenuItemCount());
        EXPECT_EQ(11, empty.GetMenuLayout().nTextHeight);
        // These fallbacks belong to the style sheet reader and are not those of the default
        // record: the selected text height is 12 here but 11 there, and the menu colour differs as
        // well.
        EXPECT_EQ(12, empty.GetMenuLayout().nSelTextHeight);
        EXPECT_STREQ("Arial", empty.GetMenuLayout().lfFont.lfFaceName);
        EXPECT_EQ(RGB(25, 38, 55), empty.GetMenuLayout().crMenu);
        EXPECT_EQ(RGB(25, 38, 55), empty.GetMenuLayout().crSelMenu);
        EXPECT_EQ(RGB(133, 149, 255), empty.GetMenuLayout().crText);
        EXPECT_EQ(RGB(182, 222, 255), empty.GetMenuLayout().crSelText);

        CQN_Menu huge;
        // Values from the file pass through the same limits as those given to SetTextHeight, again
        // with the sign kept.
        huge.CreateNormalMenu("Huge", UINT(-1), file);
        EXPECT_EQ(1024, huge.GetMenuLayout().nTextHeight);
        EXPECT_EQ(-1024, huge.GetMenuLayout().nSelTextHeight);
    }
}

TEST(MenuItems, SeparatorRunsLeadingAndTrailingOnesGoAlsoInSubmenus)
{
    // Turns a pattern into items: each letter becomes an item whose id is its character code, and
    // a dash becomes an item with empty text, which makes it a separator.
    auto fill = [](CQN_Menu& menu, const char* pattern) {
        for (const char* at = pattern; *at != '\0'; ++at)
            menu.AppendMenuItem(UINT(*at), *at == '-' ? "" : std::string(1, *at).c_str());
    };
    // The reverse of fill: id 0 is written as a dash, -1 as P for a popup, and other ids as the
    // letter they were made from. A whole menu can so be compared as one string.
    auto pattern = [](CQN_Menu& menu) {
        std::string out;
        for (UINT position = 0; position < menu.GetMenuItemCount(); ++position)
        {
            const UINT id = menu.GetMenuItemID(int(position));
            out += id == 0 ? '-' : id == UINT(-1) ? 'P' : char(id);
        }
        return out;
    };
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    // Builds the pattern "--C--", so the submenu has separators to lose at both ends.
    for (const char* text : {"", "", "C", "", ""})
        popup.AppendMenu(*text ? MF_STRING : MF_SEPARATOR, *text ? UINT('C') : 0, text);

    CQN_Menu menu;
    fill(menu, "-A--B-");
    menu.AppendMenuA(&popup, "popup", 0, 0);
    fill(menu, "-");
    // The menu now reads "-A--B-P-". The first and last dash go and the pair shrinks to one, but
    // the dash between B and the popup stays because it still divides two items.
    menu.ValidateSeparator();
    EXPECT_EQ("A-B-P", pattern(menu));
    // Position 4 is right only after the cleanup, when the popup is the fifth item of "A-B-P".
    auto* sub = dynamic_cast<CQN_Menu*>(CMenu::FromHandlePermanent(GetSubMenu(menu.m_hMenu, 4)));
    ASSERT_NE(nullptr, sub);
    EXPECT_EQ("C", pattern(*sub));

    // With nothing but separators there is nothing to divide, so the result is an empty menu, not
    // a single remaining line.
    CQN_Menu separators;
    fill(separators, "---");
    separators.ValidateSeparator();
    EXPECT_EQ("", pattern(separators));
}

TEST(MenuItems, LookupsTextsAndRemovalFindTheItemObjects)
{
    CQN_Menu menu;
    ASSERT_TRUE(menu.AppendMenuA(MF_STRING, 7, "Seven", 0));
    ASSERT_TRUE(menu.AppendMenuA(MF_STRING, 8, "Eight", CQN_MenuItem::KindUnderlinedHeadLine));
    // Inserted items record their flags; a disabled one (flag 2) is no head line.
    ASSERT_TRUE(menu.InsertMenuA(0, MF_BYPOSITION | MF_DISABLED, 6, "Six"));
    CQN_MenuItem* six = menu.GetQNMenuItem(0, TRUE);
    ASSERT_NE(nullptr, six);
    EXPECT_EQ(6u, six->m_nID);
    // The flags are stored whole, 0x400 | 0x2 = 0x402, and a head line test has to cope with such
    // a value in the kind field.
    EXPECT_EQ(UINT(MF_BYPOSITION | MF_DISABLED), six->m_nKind);
    EXPECT_FALSE(menu.IsHeadLineItem(six));
    EXPECT_TRUE(menu.IsHeadLineItem(menu.GetQNMenuItem(8, FALSE)));
    // Lookup by id and by position must lead to the same object. Seven is at position 1 because
    // Six was inserted in front of it.
    EXPECT_EQ(menu.GetQNMenuItem(7, FALSE), menu.GetQNMenuItem(1, TRUE));

    char buffer[4];
    // The size counts the terminator: a buffer of 4 takes three characters and a zero, and the
    // returned length is 3.
    EXPECT_EQ(3, menu.GetMenuStringA(7, buffer, sizeof(buffer), MF_BYCOMMAND));
    EXPECT_STREQ("Sev", buffer);
    // An unknown id must also empty the buffer, which still holds "Sev" from the call before;
    // otherwise a caller ignoring the 0 would show the wrong text.
    EXPECT_EQ(0, menu.GetMenuStringA(99, buffer, sizeof(buffer), MF_BYCOMMAND));
    EXPECT_STREQ("", buffer);

    // ModifyMenuA changes the object's text only (and answers 0), with a text and an id.
    EXPECT_FALSE(menu.ModifyMenuA(7, MF_BYCOMMAND, 7, "Seventy-seven and more"));
    EXPECT_EQ("Seventy-seven and more", TextAt(menu, 1));
    // Changing a text measures it again, so the layout grows as it does for an appended item.
    EXPECT_EQ(ExpectedWidth(menu, "Seventy-seven and more"), menu.GetMenuLayout().nItemWidth);
    // Id 0 turns the call into one without effect on the text, even though the item is found.
    menu.ModifyMenuA(7, MF_BYCOMMAND, 0, "ignored");
    EXPECT_EQ("Seventy-seven and more", TextAt(menu, 1));

    // Removal has to take the item object along with the system's entry; the lookup by id 6 must
    // then find nothing, and the positions of the others move up by one.
    EXPECT_TRUE(menu.RemoveMenu(0, MF_BYPOSITION));
    EXPECT_EQ(2u, menu.GetMenuItemCount());
    EXPECT_EQ(nullptr, menu.GetQNMenuItem(6, FALSE));
    EXPECT_EQ("Seventy-seven and more", TextAt(menu, 0));
    EXPECT_EQ("Seventy-seven and more", std::string(CQN_Menu::QNM_GetMenuItemStringByID(&menu, 7)));

    // A menu without owner drawing keeps plain strings; the system answers their texts.
    CQN_Menu plain(nullptr, QNM_FLG_NONE);
    ASSERT_TRUE(plain.AppendMenuA(MF_STRING, 1, "Plain", 0));
    // No item object exists here, so the two text overloads differ: the CString one still gets the
    // text, while the buffer one answers 0.
    EXPECT_EQ(nullptr, plain.GetQNMenuItem(1, FALSE));
    EXPECT_EQ("Plain", TextAt(plain, 0));
    EXPECT_EQ(0, plain.GetMenuStringA(1, buffer, sizeof(buffer), MF_BYCOMMAND));
}

TEST(MenuItems, SubmenusAreFoundByTheirItemsIdsDepthFirst)
{
    CMenu inner;
    ASSERT_TRUE(inner.CreatePopupMenu());
    ASSERT_TRUE(inner.AppendMenu(MF_STRING, 31, "thirty-one"));
    CMenu outer;
    ASSERT_TRUE(outer.CreatePopupMenu());
    ASSERT_TRUE(outer.AppendMenu(MF_STRING, 21, "twenty-one"));
    ASSERT_TRUE(outer.AppendMenu(MF_POPUP, UINT_PTR(inner.Detach()), "inner"));
    CQN_Menu menu;
    ASSERT_TRUE(menu.AppendMenuA(MF_STRING, 11, "eleven", 0));
    // The popup is copied with its nested popup, so the lookups below have to return the copies,
    // not outer or inner.
    ASSERT_TRUE(menu.AppendMenuA(&outer, "outer", 0, 0));

    CMenu* outerCopy = CMenu::FromHandlePermanent(GetSubMenu(menu.m_hMenu, 1));
    ASSERT_NE(nullptr, outerCopy);
    CMenu* innerCopy = CMenu::FromHandlePermanent(GetSubMenu(outerCopy->m_hMenu, 1));
    ASSERT_NE(nullptr, innerCopy);
    EXPECT_EQ(&menu, CQN_Menu::FindPopupMenuFromID(&menu, 11));
    // The result is the menu that directly holds the item, at whatever depth, not the top-level
    // popup leading to it.
    EXPECT_EQ(innerCopy, CQN_Menu::FindPopupMenuFromID(&menu, 31));
    // A popup can also be found by its own handle, reduced to UINT, in place of an id. The result
    // is then the popup itself and not the menu containing it.
    EXPECT_EQ(outerCopy, CQN_Menu::FindPopupMenuFromID(&menu, UINT(UINT_PTR(outerCopy->m_hMenu))));
    EXPECT_EQ(nullptr, CQN_Menu::FindPopupMenuFromID(&menu, 99));
    EXPECT_EQ(nullptr, CQN_Menu::FindPopupMenuFromID(nullptr, 11));

    EXPECT_TRUE(CQN_Menu::QNM_IsMenuID(&menu, 31));
    EXPECT_EQ("thirty-one", std::string(CQN_Menu::QNM_GetMenuItemStringByID(&menu, 31)));
    EXPECT_EQ("", std::string(CQN_Menu::QNM_GetMenuItemStringByID(&menu, 99)));
    // Id 11 belongs to a plain item and 99 to none; both give null, so a caller cannot tell the
    // two cases apart by this result.
    EXPECT_EQ(nullptr, CQN_Menu::QNM_GetSubMenu(&menu, 11)); // no popup there
    EXPECT_EQ(nullptr, CQN_Menu::QNM_GetSubMenu(&menu, 99));
}

namespace
{
// Keeps the plain values of each notification, so they can be compared after drawing without
// holding on to the sender or item objects.
struct DrawnRecorder : CQN_MenuListener
{
    std::vector<std::pair<void*, int>> senders;
    std::vector<UINT> items;
    void qnmItemDrawn(CQN_Sender* sender, CDC* dc, DRAWITEMSTRUCT* dis, CQN_MenuItem* item) override
    {
        senders.emplace_back(sender->m_pSender, sender->m_nCtrlID);
        // If one of the three pointers is null, 0 is recorded in place of the id, and the vector
        // comparison fails for an ordinary item.
        items.push_back(item != nullptr && dc != nullptr && dis != nullptr ? item->m_nID : 0);
    }
};
} // namespace

TEST(MenuListener, HearsEveryDrawnItemWithTheMenuAndTheLowBitsOfItsHandle)
{
    CQN_Menu menu;
    ASSERT_TRUE(menu.AppendMenuA(MF_STRING, 4, "four", 0));
    ASSERT_TRUE(menu.AppendMenuItem(0, ""));
    DrawnRecorder all, drawnOnly, other;
    // Three masks are compared: 0 gets the draw notifications as well, the item-drawn mask asks
    // for them by name, and 0x2 is another bit, so that listener must stay silent.
    menu.registerListener(&all, 0);
    menu.registerListener(&drawnOnly, CQN_MenuListenerAccu::MaskItemDrawn);
    menu.registerListener(&other, 0x2);
    DrawItem(menu, 0, 60, 13);
    DrawItem(menu, 1, 60, 10);
    // The sender's control id is an int, so on 64-bit Windows only the lower half of the handle
    // fits. The menu pointer beside it identifies the sender in full.
    const int id = int(UINT_PTR(menu.m_hMenu) & 0xFFFFFFFF);
    const std::vector<std::pair<void*, int>> expected = {{&menu, id}, {&menu, id}};
    EXPECT_EQ(expected, all.senders);
    EXPECT_EQ((std::vector<UINT>{4, 0}), all.items);
    EXPECT_EQ(expected, drawnOnly.senders);
    EXPECT_TRUE(other.senders.empty());
    // The recorders are declared after the menu and so are destroyed before it. Unregistering them
    // first keeps the menu from holding pointers to objects that no longer exist.
    menu.unregisterListener(&all);
    menu.unregisterListener(&drawnOnly);
    menu.unregisterListener(&other);
}

TEST(MenuLifetime, RemoveMenuAfterARefillTakesTheItemAtThatPosition)
{
    CQN_Menu menu;
    for (UINT id = 1; id <= 3; ++id)
        menu.AppendMenuA(MF_STRING, id, ("first " + std::to_string(id)).c_str(), 0);
    menu.ClearMenu();
    EXPECT_EQ(0u, menu.GetMenuItemCount());
    // Clearing drops the items but not the measured width. The refill uses shorter texts, so a
    // width that was reset would come out smaller than this value.
    const int grown = menu.GetMenuLayout().nItemWidth;
    for (UINT id = 1; id <= 3; ++id)
        menu.AppendMenuA(MF_STRING, id, ("r " + std::to_string(id)).c_str(), 0);
    EXPECT_EQ(grown, menu.GetMenuLayout().nItemWidth); // the width keeps its grown value
    // Position 1 is the second item of the refill. Had any item object of the first filling
    // survived, position and object could drift apart and the wrong text would remain.
    ASSERT_TRUE(menu.RemoveMenu(1, MF_BYPOSITION));
    ASSERT_EQ(2u, menu.GetMenuItemCount());
    EXPECT_EQ("r 1", TextAt(menu, 0));
    EXPECT_EQ("r 3", TextAt(menu, 1));
    // Only two items are left, so position 5 is out of range and must be refused without touching
    // anything.
    EXPECT_FALSE(menu.RemoveMenu(5, MF_BYPOSITION));
    EXPECT_TRUE(qntest::ValidateProcessHeaps());
}

TEST(MenuLifetime, AThousandRefillsAndMenusLeaveHeapGdiObjectsAndMenuHandlesAsTheyWere)
{
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, 900, "in a submenu");
    // Fills a menu with 50 items and the submenu, which therefore sits at position 50. The popup
    // is captured by reference and used as a template again in each round, which works because
    // appending copies it.
    auto fill = [&popup](CQN_Menu& menu) {
        for (UINT id = 1; id <= 50; ++id)
            menu.AppendMenuA(MF_STRING, id, "An item of a drop-down list", id % 7 == 0 ? 2 : 0);
        menu.AppendMenuA(&popup, "submenu", 0, 0);
        menu.SetMenuColor(RGB(7, 1, 2), RGB(3, 4, 5));
    };

    {
        CQN_Menu warm; // first-use allocations of the layer and the platform
        fill(warm);
        warm.ClearMenu();
    }
    // Measured after the warm-up menu is gone, so memory that is allocated once and kept does not
    // count as growth.
    const size_t heapBefore = qntest::BusyCrtHeapBytes();
    const AFX_GDI_COUNTS gdiBefore = AfxGetGdiObjectCounts();
    std::vector<HMENU> handles;
    {
        CQN_Menu menu;
        handles.push_back(menu.m_hMenu);
        // One menu is refilled here, so ClearMenu alone must release items and submenu. The later
        // loop never calls it and leaves the same work to the destructor.
        for (int round = 0; round < 1000; ++round)
        {
            fill(menu);
            // Three rounds of each loop are sampled. With the menu above this makes 1 + 3 + 6 = 10
            // handles.
            if (round < 3)
                handles.push_back(GetSubMenu(menu.m_hMenu, 50));
            menu.ClearMenu();
        }
    }
    for (int round = 0; round < 1000; ++round)
    {
        CQN_Menu menu;
        fill(menu);
        if (round < 3)
        {
            handles.push_back(menu.m_hMenu);
            handles.push_back(GetSubMenu(menu.m_hMenu, 50));
        }
    }
    AfxDeleteTempObjects();
    const AFX_GDI_COUNTS gdiAfter = AfxGetGdiObjectCounts();
    EXPECT_EQ(gdiBefore.nPens, gdiAfter.nPens);
    EXPECT_EQ(gdiBefore.nBrushes, gdiAfter.nBrushes);
    EXPECT_EQ(gdiBefore.nFonts, gdiAfter.nFonts);
    EXPECT_EQ(gdiBefore.nBitmaps, gdiAfter.nBitmaps);
    EXPECT_EQ(gdiBefore.nDCs, gdiAfter.nDCs);
    EXPECT_EQ(gdiBefore.nMenus, gdiAfter.nMenus);
    // Asks the system about each handle, independently of the counters above; submenus must be
    // gone as well as the menus that held them.
    for (HMENU handle : handles)
        EXPECT_FALSE(IsMenu(handle));
    // The allowance covers small leftovers such as the handle vector, which is still alive here.
    // It is far below a real leak: 2000 fillings of 51 items make 102,000 items, so even one lost
    // byte for each would exceed 4096.
    EXPECT_LE(qntest::BusyCrtHeapBytes(), heapBefore + 4096);
    EXPECT_TRUE(qntest::ValidateProcessHeaps());
}
