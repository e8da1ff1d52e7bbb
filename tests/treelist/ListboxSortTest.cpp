// The tree-list list box's sorting: header clicks turning the order round with the header's mark,
// stability, temporary orders, expansions, the selected item, the sorting notifications and the
// insertion points; and its header menu: renumbered commands, check marks, columns it appends and
// deletes, and a right click over the header.
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QNHeadCtrlBase.h"
#include "QN_QNTLCBaseListbox.h"
#include "QN_QNTLCBaseListboxListener.h"
#include "QN_QNTLCViewItem.h"
#include "QnModalAnswer.h"
#include "QnTestCapture.h"
#include "TreeListTestSupport.h"

using namespace treelisttest;

namespace
{
constexpr UINT kListboxId = 4711;
constexpr UINT kFirstMenuId = 1026;
// Column ids (lParam) the tests' header menus and headers use.
constexpr UINT kSizeId = 3001;
constexpr UINT kDateId = 3002;
constexpr UINT kTypeId = 3003;
constexpr UINT kOwnerDrawnId = 3004;

// An item that paints its row in its own colour, so the order on screen can be read back.
class CColourItem : public CQN_QNTLCViewItem
{
  public:
    CColourItem(const char* name, COLORREF paint) : CQN_QNTLCViewItem(name), colour(paint) {}
    int ColumnBGColor(COLORREF& color, int) override
    {
        color = colour | 0xFF000000; // opaque: the top byte is the fill's alpha
        return 1;
    }
    COLORREF colour;
};

class CSortListbox : public CQN_QNTLCBaseListbox
{
  public:
    using CQN_QNTLCBaseListbox::GetInsertionItem;
    using CQN_QNTLCBaseListbox::InternSort;
    using CQN_QNTLCBaseListbox::OnRButtonUp;

    CMenu* CreateHeaderCtrlMenu() override
    {
        ++menusAsked;
        return makeMenu ? makeMenu() : nullptr;
    }
    int CompareItems(CQN_QNTLCViewItem* a, CQN_QNTLCViewItem* b, int criteria, int reverse) override
    {
        if (compare)
            return compare(a, b);
        return CQN_QNTLCBaseListbox::CompareItems(a, b, criteria, reverse);
    }
    CMenu* HeaderMenu() const { return m_pHeaderMenu; }
    POINT HeaderMenuPoint() const { return m_ptHeaderMenu; }

    std::function<CMenu*()> makeMenu;
    std::function<int(CQN_QNTLCViewItem*, CQN_QNTLCViewItem*)> compare;
    int menusAsked = 0;
};

class CSortListener : public CQN_QNTLCBaseListboxListener
{
  public:
    void qnqntlclbStartSorting(const CQN_Sender* sender) override
    {
        heard.push_back("start " + std::to_string(sender->m_nCtrlID));
    }
    void qnqntlclbEndSorting(const CQN_Sender* sender) override
    {
        heard.push_back("end " + std::to_string(sender->m_nCtrlID));
    }
    bool qnqntlclbRButtonUp(const CQN_Sender*, POINT*) override
    {
        heard.push_back("rbuttonup");
        return takeRightClick;
    }
    std::vector<std::string> heard;
    bool takeRightClick = false;
};

// A list box made with CreateWinStyle under a popup parent, in the column view with a header.
class SortFixture
{
  public:
    explicit SortFixture(int mode = eQNTLCViewColumns)
    {
        EXPECT_EQ(0, listbox.CreateWinStyle(parent.get(), kListboxId, CRect(0, 0, 300, 400), 0, 0, 0));
        listbox.SetViewMode(mode);
        listbox.SetActivated(1);
        listbox.registerListener(&listener, 0);
    }
    ~SortFixture()
    {
        listbox.unregisterListener(&listener);
        listbox.DeleteAllItems();
    }
    SortFixture(const SortFixture&) = delete;
    SortFixture& operator=(const SortFixture&) = delete;

    CQN_QNTLCView* View() const { return listbox.GetView(); }
    HWND Window() const { return listbox.GetSafeHwnd(); }

    // A named item below a named parent (null: the top level), in a colour of its own.
    CQN_QNTLCViewItem* Add(const std::string& name, const char* parentName = nullptr)
    {
        const int n = static_cast<int>(items.size()) + 1;
        auto* item = new CColourItem(name.c_str(), RGB(20 * n % 256, 255 - 15 * n % 256, 40 + 10 * n % 200));
        if (parentName)
            listbox.InsertItem(item, items.at(parentName), static_cast<CQN_QNTLCViewItem*>(nullptr));
        else
            listbox.AddItem(item);
        items[name] = item;
        return item;
    }
    CQN_QNTLCViewItem* operator[](const std::string& name) const { return items.at(name); }

    // The names of a parent's children (null: the top level) in their order.
    std::vector<std::string> Children(const char* parentName = nullptr)
    {
        std::vector<std::string> names;
        CQN_QNTLCViewItem* parentItem = parentName ? items.at(parentName) : nullptr;
        for (CQN_QNTLCViewItem* at = View()->GetFirstItem(parentItem); at && names.size() < 100;
             at = View()->GetNextSiblingItem(at))
            names.emplace_back(static_cast<const char*>(at->GetItemName()));
        return names;
    }
    // The items as the rows show them: top-level rows in order of their rectangles, each row's
    // pixels in its item's colour.
    std::vector<std::string> RowsOnScreen()
    {
        struct Row
        {
            LONG top;
            std::string name;
        };
        std::vector<Row> rows;
        const qntest::Image32 image = qntest::RenderClient(Window(), 0x123456);
        for (CQN_QNTLCViewItem* at = View()->GetFirstItem(nullptr); at; at = View()->GetNextSiblingItem(at))
        {
            RECT rect = {};
            if (!listbox.GetItemRect(at, &rect))
                continue;
            const int x = rect.right - 4;
            const int y = (rect.top + rect.bottom) / 2;
            const auto* coloured = static_cast<CColourItem*>(at);
            if (x < 0 || y < 0 || x >= image.width || y >= image.height ||
                image.rgb(x, y) != qntest::FromColorRef(coloured->colour))
                continue;
            rows.push_back(Row{rect.top, static_cast<const char*>(at->GetItemName())});
        }
        std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.top < b.top; });
        std::vector<std::string> names;
        for (const Row& row : rows)
            names.push_back(row.name);
        return names;
    }
    // Clicks a header column as the user does: press and release on the header window.
    void ClickColumn(int column)
    {
        CHeadCtrlBase* header = listbox.GetHeaderCtrl();
        ASSERT_NE(nullptr, header);
        RECT rect = {};
        ASSERT_TRUE(header->GetItemRect(column, &rect));
        const LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        header->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        header->SendMessage(WM_LBUTTONUP, 0, at);
    }
    // The sort mark drawn in a header column: 2 for the upward triangle, 1 for the downward one, 0
    // for none.
    int SortMark(int column)
    {
        CHeadCtrlBase* header = listbox.GetHeaderCtrl();
        RECT rect = {};
        if (!header || !header->GetItemRect(column, &rect))
            return -1;
        qntest::TestDib dib(rect.right + 4, rect.bottom + 4, 0);
        header->DrawHeader(CDC::FromHandle(dib.dc()), POINT{0, 0});
        const qntest::Image32 image = dib.Read();
        const uint32_t shadow = qntest::FromColorRef(GetSysColor(COLOR_BTNSHADOW));
        int topRow = -1, bottomRow = -1;
        for (int y = rect.top + 3; y < rect.bottom - 3; ++y)
        {
            for (int x = rect.left + 3; x < rect.right - 3; ++x)
            {
                if (image.rgb(x, y) == shadow)
                {
                    topRow = topRow < 0 ? y : topRow;
                    bottomRow = y;
                }
            }
        }
        if (topRow < 0 || bottomRow == topRow)
            return 0;
        int topWidth = 0, bottomWidth = 0;
        for (int x = rect.left + 3; x < rect.right - 3; ++x)
        {
            topWidth += image.rgb(x, topRow) == shadow;
            bottomWidth += image.rgb(x, bottomRow) == shadow;
        }
        return bottomWidth > topWidth ? 2 : topWidth > bottomWidth ? 1 : -1;
    }
    // The header columns' ids (lParam) in index order.
    std::vector<LPARAM> ColumnIds()
    {
        std::vector<LPARAM> ids;
        for (int i = 0; i < View()->GetNumOfHeaderCtrlItems(); ++i)
        {
            HDITEMA item = {};
            item.mask = HDI_LPARAM;
            View()->GetHeaderCtrlItem(i, &item);
            ids.push_back(item.lParam);
        }
        return ids;
    }

    std::unique_ptr<CRecordingParent> parent = std::make_unique<CRecordingParent>();
    CSortListbox listbox;
    CSortListener listener;
    std::map<std::string, CQN_QNTLCViewItem*> items;
};

using NameList = std::vector<std::string>;
} // namespace

TEST(ListboxSort, ThreeClicksOnAColumnSortAscendingDescendingAscendingWithTheirMarks)
{
    SortFixture f;
    for (const char* name : {"delta", "Alpha", "charlie", "Echo", "bravo"})
        f.Add(name);
    CHeadCtrlBase* header = f.listbox.GetHeaderCtrl();
    ASSERT_NE(nullptr, header);
    header->SetSkinBitmap(nullptr, nullptr, 0, 0, 1);
    header->SetTextShadow(0);
    ASSERT_EQ(0, f.SortMark(1));

    struct Click
    {
        NameList order;
        int reverse;
        int mark;
    };
    const NameList ascending = {"Alpha", "bravo", "charlie", "delta", "Echo"};
    const NameList descending = {"Echo", "delta", "charlie", "bravo", "Alpha"};
    const Click clicks[] = {{ascending, 0, 2}, {descending, 1, 1}, {ascending, 0, 2}};
    for (const Click& click : clicks)
    {
        f.ClickColumn(1);
        EXPECT_EQ(click.order, f.Children());
        EXPECT_EQ(click.order, f.RowsOnScreen());
        EXPECT_EQ(1, f.listbox.GetSortCriteria());
        EXPECT_EQ(click.reverse, f.listbox.IsSortedReverse());
        EXPECT_EQ(click.mark, f.SortMark(1));
        EXPECT_EQ(0, f.SortMark(0));
    }
}

TEST(ListboxSort, AListenerAnsweringTheHeaderClickKeepsTheOrder)
{
    SortFixture f;
    for (const char* name : {"b", "a"})
        f.Add(name);
    struct CTaker : CQN_QNTLCBaseListboxListener
    {
        bool qnqntlclbHeadClicked(const CQN_Sender*, NMHDR*, bool) override { return true; }
    } taker;
    f.listbox.registerListener(&taker, 0);
    f.ClickColumn(1);
    EXPECT_EQ((NameList{"b", "a"}), f.Children());
    f.listbox.unregisterListener(&taker);
    f.ClickColumn(1);
    EXPECT_EQ((NameList{"a", "b"}), f.Children());
}

TEST(ListboxSort, EqualItemsKeepTheirOrderInBothDirections)
{
    SortFixture f;
    // NameList compare without case: "a" and "A" are equal, told apart by the number after them.
    std::vector<std::pair<std::string, std::string>> named = {{"b", "b1"}, {"a", "a1"}, {"B", "b2"},
                                                              {"a", "a2"}, {"A", "a3"}, {"b", "b3"}};
    std::map<CQN_QNTLCViewItem*, std::string> tag;
    for (const auto& [name, label] : named)
    {
        auto* item = new CQN_QNTLCViewItem(name.c_str());
        f.listbox.AddItem(item);
        tag[item] = label;
    }
    auto order = [&] {
        NameList labels;
        for (CQN_QNTLCViewItem* at = f.View()->GetFirstItem(nullptr); at; at = f.View()->GetNextSiblingItem(at))
            labels.push_back(tag[at]);
        return labels;
    };
    f.listbox.SortAllItems(1, 0);
    EXPECT_EQ((NameList{"a1", "a2", "a3", "b1", "b2", "b3"}), order());
    f.listbox.SortAllItems(1, 1);
    EXPECT_EQ((NameList{"b1", "b2", "b3", "a1", "a2", "a3"}), order());
}

TEST(ListboxSort, AComparisonThatContradictsItselfLosesNoItem)
{
    SortFixture f;
    for (int i = 0; i < 40; ++i)
        f.Add("item " + std::to_string(i));
    unsigned seed = 12345;
    f.listbox.compare = [&seed](CQN_QNTLCViewItem*, CQN_QNTLCViewItem*) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % 3) - 1;
    };
    f.listbox.SortAllItems(1, 0);
    f.listbox.SortAllItems(1, 1);
    NameList names = f.Children();
    std::sort(names.begin(), names.end());
    NameList expected;
    for (int i = 0; i < 40; ++i)
        expected.push_back("item " + std::to_string(i));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, names);
    EXPECT_EQ(40, f.listbox.GetCount());
}

TEST(ListboxSort, EveryExpandedFolderAtAnyDepthIsSortedAndCollapsedOnesWait)
{
    SortFixture f;
    f.Add("z folder");
    f.Add("y first", "z folder"); // the first child of its parent is a folder itself
    f.Add("k", "y first");
    f.Add("j", "y first");
    f.Add("x", "z folder");
    f.Add("w deep", "y first");
    f.Add("3", "w deep");
    f.Add("1", "w deep");
    f.Add("m closed");
    f.Add("q", "m closed");
    f.Add("p", "m closed");
    for (const char* open : {"z folder", "y first", "w deep"})
        f.listbox.ExpandItem(f[open], 1, 0);
    f.listbox.SortAllItems(1, 0);
    EXPECT_EQ((NameList{"m closed", "z folder"}), f.Children());
    EXPECT_EQ((NameList{"x", "y first"}), f.Children("z folder"));
    EXPECT_EQ((NameList{"j", "k", "w deep"}), f.Children("y first"));
    EXPECT_EQ((NameList{"1", "3"}), f.Children("w deep"));
    EXPECT_EQ((NameList{"q", "p"}), f.Children("m closed"));

    // Opening the folder sorts its children in the stored order.
    f.listener.heard.clear();
    f.listbox.ExpandItem(f["m closed"], 1, 0);
    EXPECT_EQ((NameList{"p", "q"}), f.Children("m closed"));
    EXPECT_EQ((NameList{"start 0", "end 0"}), f.listener.heard);
}

TEST(ListboxSort, ATemporarySortGivesWayToTheStoredOrderAtTheNextExpansion)
{
    SortFixture f;
    for (const char* name : {"c", "a", "folder", "b"})
        f.Add(name);
    f.Add("2", "folder");
    f.Add("1", "folder");
    f.listbox.SortAllItems(1, 0);
    ASSERT_EQ((NameList{"a", "b", "c", "folder"}), f.Children());

    f.listbox.SortAllItemsEx(1, 1, 1);
    EXPECT_EQ((NameList{"folder", "c", "b", "a"}), f.Children());
    EXPECT_EQ(1, f.listbox.GetSortCriteria());
    EXPECT_EQ(0, f.listbox.IsSortedReverse());

    f.listbox.ExpandItem(f["folder"], 1, 0);
    EXPECT_EQ((NameList{"a", "b", "c", "folder"}), f.Children());
    EXPECT_EQ((NameList{"1", "2"}), f.Children("folder"));

    // The temporary order is used up: the stored order again sorts nothing.
    f.listener.heard.clear();
    f.listbox.SortAllItems(1, 0);
    EXPECT_TRUE(f.listener.heard.empty());
}

TEST(ListboxSort, StartAndEndOfSortingAreRaisedWithIdZeroAlsoForOneItemOrWithoutView)
{
    SortFixture f;
    f.Add("only");
    f.listbox.SortAllItems(1, 1);
    EXPECT_EQ((NameList{"start 0", "end 0"}), f.listener.heard);
    EXPECT_EQ((NameList{"only"}), f.Children());

    CSortListbox bare;
    CSortListener listener;
    bare.registerListener(&listener, 0);
    bare.SortAllItems(3, 0);
    EXPECT_EQ((NameList{"start 0", "end 0"}), listener.heard);
    bare.unregisterListener(&listener);
}

TEST(ListboxSort, TheSelectedItemStaysSelectedAndCurrent)
{
    SortFixture f;
    f.View()->EnableMultiselection(TRUE);
    for (const char* name : {"d", "folder", "b"})
        f.Add(name);
    f.Add("y", "folder");
    f.Add("x", "folder");
    f.listbox.ExpandItem(f["folder"], 1, 0);
    f.listbox.SelectItem(f["y"], 1, 0);
    f.listbox.SelectItem(f["b"], 1, 1);
    f.listbox.SelectItem(f["y"], 1, 1);
    f.listbox.SortAllItems(1, 0);
    ASSERT_EQ((NameList{"b", "d", "folder"}), f.Children());
    EXPECT_EQ(f["y"], f.listbox.GetCurSelItem());
    EXPECT_EQ(1, f.listbox.GetSel(f["y"]));
    EXPECT_EQ(1, f.listbox.GetSel(f["b"]));
    EXPECT_EQ(0, f.listbox.GetSel(f["x"]));
    EXPECT_EQ(2, f.listbox.GetSelCount());
}

TEST(ListboxSort, OpenOrCloseAllFoldersSortsOnceAtTheEnd)
{
    SortFixture f;
    for (const char* name : {"g", "f"})
        f.Add(name);
    f.Add("e", "g");
    f.Add("h", "g");
    f.Add("c", "g");
    f.Add("b", "c");
    f.Add("a", "c");
    f.listbox.SortAllItems(1, 0);
    f.listener.heard.clear();
    f.listbox.OpenOrCloseAllFolders(1, nullptr);
    EXPECT_EQ(1, f.listbox.IsExpanded(f["g"]));
    EXPECT_EQ(1, f.listbox.IsExpanded(f["c"]));
    EXPECT_EQ((NameList{"f", "g"}), f.Children());
    EXPECT_EQ((NameList{"c", "e", "h"}), f.Children("g"));
    EXPECT_EQ((NameList{"a", "b"}), f.Children("c"));
    EXPECT_EQ((NameList{"start 0", "end 0"}), f.listener.heard);
    f.listbox.OpenOrCloseAllFolders(0, nullptr);
    EXPECT_EQ(0, f.listbox.IsExpanded(f["g"]));
}

TEST(ListboxSort, InsertionPointsFollowTheCurrentOrder)
{
    SortFixture f;
    for (const char* name : {"ABC", "def", "Ghi", "kl"})
        f.Add(name);
    EXPECT_EQ(f["ABC"], f.listbox.GetInsertionItem("abc"));
    EXPECT_EQ(f["def"], f.listbox.GetInsertionItem("b"));
    EXPECT_EQ(f["Ghi"], f.listbox.GetInsertionItem("GH"));
    EXPECT_EQ(nullptr, f.listbox.GetInsertionItem("zz"));
    EXPECT_EQ(nullptr, f.listbox.GetInsertionItem(static_cast<const char*>(nullptr)));

    // An item's place among its siblings, A to Z and then Z to A; a comparison may answer any
    // negative or positive number, not only -1 and 1.
    CQN_QNTLCViewItem newcomer("e");
    struct Case
    {
        int reverse;
        bool wideAnswers;
        const char* expected;
    };
    for (const Case c : {Case{0, false, "Ghi"}, Case{0, true, "Ghi"}, Case{1, false, "def"}, Case{1, true, "def"}})
    {
        f.listbox.compare = [&](CQN_QNTLCViewItem* a, CQN_QNTLCViewItem* b) {
            const int sign = _stricmp(a->GetItemName(), b->GetItemName());
            return c.wideAnswers ? sign * 7 : (sign > 0) - (sign < 0);
        };
        f.listbox.SortAllItems(1, c.reverse);
        EXPECT_EQ(f[c.expected], f.listbox.GetInsertionItem(&newcomer, nullptr)) << c.reverse << c.wideAnswers;
    }
    // The end of the list, and a folder's children.
    f.listbox.compare = nullptr;
    f.listbox.SortAllItems(1, 0);
    CQN_QNTLCViewItem last("zz");
    EXPECT_EQ(nullptr, f.listbox.GetInsertionItem(&last, nullptr));
    f.Add("m", "kl");
    f.Add("p", "kl");
    CQN_QNTLCViewItem inner("n");
    EXPECT_EQ(f["p"], f.listbox.GetInsertionItem(&inner, f["kl"]));
    EXPECT_EQ(nullptr, f.listbox.GetInsertionItem(static_cast<CQN_QNTLCViewItem*>(nullptr), nullptr));
}

// --- Header menu -------------------------------------------------------------------------------

namespace
{
const char* const kOwnerDrawnData = "owner data";

// The host's menu: Size, a separator, Date (checked by the host), a submenu with Type, an
// owner-drawn item and a greyed Name, the id of the fixed column 1.
CMenu* MakeHostMenu()
{
    auto* menu = new CMenu;
    menu->CreatePopupMenu();
    menu->AppendMenu(MF_STRING, kSizeId, "Size");
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING | MF_CHECKED, kDateId, "Date");
    CMenu sub;
    sub.CreatePopupMenu();
    sub.AppendMenu(MF_STRING, kTypeId, "Type");
    menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), "More");
    menu->AppendMenu(MF_OWNERDRAW, kOwnerDrawnId, kOwnerDrawnData);
    menu->AppendMenu(MF_STRING | MF_GRAYED, 1, "Name");
    return menu;
}

struct MenuItemSeen
{
    UINT id;
    UINT type;
    UINT state;
    ULONG_PTR data;
    std::string text;
};

std::vector<MenuItemSeen> ReadMenu(HMENU menu)
{
    std::vector<MenuItemSeen> seen;
    for (int position = 0; position < GetMenuItemCount(menu); ++position)
    {
        MENUITEMINFOA info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_ID | MIIM_STATE | MIIM_SUBMENU;
        GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info);
        char text[64] = {};
        if ((info.fType & MFT_OWNERDRAW) == 0)
            GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof(text), MF_BYPOSITION);
        seen.push_back(MenuItemSeen{info.hSubMenu ? 0xFFFFFFFFu : info.wID, info.fType, info.fState, info.dwItemData,
                                    text});
    }
    return seen;
}

class MenuFixture : public SortFixture
{
  public:
    MenuFixture()
    {
        listbox.SetHeaderControlStrings("0,1,3001", "20,120,80", "\"\",\"Name\",\"Size\"");
        listbox.makeMenu = MakeHostMenu;
    }
    // A screen point inside header column 1.
    POINT HeaderPoint()
    {
        RECT rect = {};
        listbox.GetHeaderCtrl()->GetItemRect(1, &rect);
        POINT point = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        listbox.GetHeaderCtrl()->ClientToScreen(&point);
        return point;
    }
    // Shows the menu at a header point and reads it while it is tracked.
    std::vector<MenuItemSeen> ShowMenu()
    {
        std::vector<MenuItemSeen> seen;
        qntest::ModalAnswer answer(qntest::ModalAnswer::kEndMenu);
        answer.OnShown([&](HWND) { seen = ReadMenu(AfxGetThreadState()->m_hTrackingMenu); });
        POINT point = HeaderPoint();
        listbox.InvokeHeaderCtrlMenu(&point);
        EXPECT_TRUE(answer.Answered());
        return seen;
    }
    void Command(UINT id) { ::SendMessageA(listbox.m_hWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0); }
};
} // namespace

TEST(ListboxSortMenu, CommandsAreRenumberedVisibleColumnsCheckedAndSeparatorsKept)
{
    MenuFixture f;
    const std::vector<MenuItemSeen> seen = f.ShowMenu();
    ASSERT_EQ(6u, seen.size());
    // Size: a command 1026, checked because its column is on show.
    EXPECT_EQ(kFirstMenuId, seen[0].id);
    EXPECT_EQ("Size", seen[0].text);
    EXPECT_NE(0u, seen[0].state & MFS_CHECKED);
    // The separator stays one.
    EXPECT_NE(0u, seen[1].type & MFT_SEPARATOR);
    // Date: renumbered to its position, and unchecked: its column is not on show.
    EXPECT_EQ(kFirstMenuId + 2, seen[2].id);
    EXPECT_EQ("Date", seen[2].text);
    EXPECT_EQ(0u, seen[2].state & MFS_CHECKED);
    // The submenu stays a submenu.
    EXPECT_EQ(0xFFFFFFFFu, seen[3].id);
    // The owner-drawn item keeps its type and its data.
    EXPECT_EQ(kFirstMenuId + 4, seen[4].id);
    EXPECT_NE(0u, seen[4].type & MFT_OWNERDRAW);
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(kOwnerDrawnData), seen[4].data);
    // Column 1 is a fixed column: the item is not checked even though its id is on show; the
    // host's greying stays.
    EXPECT_EQ(kFirstMenuId + 5, seen[5].id);
    EXPECT_EQ(0u, seen[5].state & MFS_CHECKED);
    EXPECT_NE(0u, seen[5].state & MFS_GRAYED);

    // The point handed to the host is relative to the header.
    RECT column = {};
    f.listbox.GetHeaderCtrl()->GetItemRect(1, &column);
    EXPECT_EQ((column.left + column.right) / 2, f.listbox.HeaderMenuPoint().x);
    EXPECT_EQ((column.top + column.bottom) / 2, f.listbox.HeaderMenuPoint().y);
}

TEST(ListboxSortMenu, ACommandAppendsA100PixelColumnOrDeletesOneButNeverTheFixedOnes)
{
    MenuFixture f;
    f.ShowMenu();
    ASSERT_EQ((std::vector<LPARAM>{0, 1, kSizeId}), f.ColumnIds());

    // Date has no column: one of 100 pixels is appended with the item's text and id.
    f.Command(kFirstMenuId + 2);
    ASSERT_EQ((std::vector<LPARAM>{0, 1, kSizeId, kDateId}), f.ColumnIds());
    char title[32] = {};
    HDITEMA item = {};
    item.mask = HDI_WIDTH | HDI_TEXT;
    item.pszText = title;
    item.cchTextMax = sizeof(title);
    f.View()->GetHeaderCtrlItem(3, &item);
    EXPECT_EQ(100, item.cxy);
    EXPECT_STREQ("Date", title);

    // Size has one: it is deleted.
    f.Command(kFirstMenuId);
    EXPECT_EQ((std::vector<LPARAM>{0, 1, kDateId}), f.ColumnIds());

    // Name's id is that of column 1, which stays; ids outside the menu, the separator's, the
    // owner-drawn item's (no text to title a column) and commands beyond the range change nothing.
    for (UINT id : {kFirstMenuId + 5, kFirstMenuId + 6, kFirstMenuId + 49, kFirstMenuId + 50, kFirstMenuId - 1,
                    kFirstMenuId + 4})
    {
        f.Command(id);
        EXPECT_EQ((std::vector<LPARAM>{0, 1, kDateId}), f.ColumnIds()) << id;
    }

    // The next menu checks the column now on show.
    const std::vector<MenuItemSeen> seen = f.ShowMenu();
    ASSERT_EQ(6u, seen.size());
    EXPECT_EQ(0u, seen[0].state & MFS_CHECKED);
    EXPECT_NE(0u, seen[2].state & MFS_CHECKED);
}

TEST(ListboxSortMenu, ARightClickOverTheHeaderShowsTheHostsMenuOrNothingAndAnswersOne)
{
    MenuFixture f;
    const POINT header = f.HeaderPoint();
    // No menu from the host: nothing is shown, the click is still taken.
    f.listbox.makeMenu = nullptr;
    EXPECT_EQ(1, f.listbox.OnRButtonUp(CPoint(header)));
    EXPECT_EQ(1, f.listbox.menusAsked);
    EXPECT_EQ(nullptr, f.listbox.HeaderMenu());

    // The host's menu is shown.
    f.listbox.makeMenu = MakeHostMenu;
    {
        qntest::ModalAnswer answer(qntest::ModalAnswer::kEndMenu);
        EXPECT_EQ(1, f.listbox.OnRButtonUp(CPoint(header)));
        EXPECT_TRUE(answer.Answered());
    }
    EXPECT_NE(nullptr, f.listbox.HeaderMenu());

    // A real right click on the header reaches the list box through the control's notification.
    {
        qntest::ModalAnswer answer(qntest::ModalAnswer::kEndMenu);
        POINT client = header;
        f.listbox.GetHeaderCtrl()->ScreenToClient(&client);
        f.listbox.GetHeaderCtrl()->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(client.x, client.y));
        f.listbox.GetHeaderCtrl()->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(client.x, client.y));
        EXPECT_TRUE(answer.Answered());
    }
    EXPECT_EQ(3, f.listbox.menusAsked);

    // Over the rows no menu is asked for; a listener answering true takes the click first.
    RECT rows = {};
    GetWindowRect(f.Window(), &rows);
    EXPECT_EQ(0, f.listbox.OnRButtonUp(CPoint(rows.left + 100, rows.bottom - 20)));
    f.listener.takeRightClick = true;
    EXPECT_EQ(1, f.listbox.OnRButtonUp(CPoint(header)));
    EXPECT_EQ(3, f.listbox.menusAsked);
}

TEST(ListboxSortMenu, ClickedColumnsAndVisibleColumns)
{
    MenuFixture f;
    RECT column = {};
    f.listbox.GetHeaderCtrl()->GetItemRect(2, &column);
    RECT header = {}, window = {};
    f.listbox.GetHeaderCtrl()->GetWindowRect(&header);
    GetWindowRect(f.Window(), &window);
    // A point in the control's coordinates, beneath column 2 (any height).
    const CPoint point(column.left + 5 + header.left - window.left, 300);
    long id = 0;
    CRect rect;
    ASSERT_TRUE(f.listbox.GetClickedColumn(point, id, rect));
    EXPECT_EQ(static_cast<long>(kSizeId), id);
    EXPECT_EQ(column.left + header.left - window.left, rect.left);
    EXPECT_EQ(column.right - column.left, rect.Width());
    EXPECT_FALSE(f.listbox.GetClickedColumn(CPoint(5000, 1), id, rect));

    EXPECT_TRUE(f.listbox.ColumnVisible(kSizeId));
    EXPECT_FALSE(f.listbox.ColumnVisible(kDateId));
    f.listbox.SetViewMode(eQNTLCViewList);
    EXPECT_FALSE(f.listbox.ColumnVisible(kSizeId));
    CSortListbox bare;
    EXPECT_FALSE(bare.ColumnVisible(kSizeId));
    EXPECT_FALSE(bare.GetClickedColumn(point, id, rect));
}
