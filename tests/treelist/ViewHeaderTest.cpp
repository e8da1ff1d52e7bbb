// The tree-list view's header state: the four strings taken from the header and put back, their
// INI keys through a reader and through a private-profile file, and the column-list utility.
#include <windows.h>

#include <afxwin.h>

#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "QNHeadCtrlEx.h"
#include "QNIniFileReader.h"
#include "QN_DIB.h"
#include "QN_QNTLCView.h"
#include "QnTestPaths.h"
#include "TreeListTestSupport.h"

using namespace treelisttest;

namespace
{
// The same position in all four lists describes the same column, and the lists run from the left
// of the header to the right. The field order matters because kThree and the expected values are
// initialised by position.
struct Strings
{
    std::string data, widths, names, props;
};

// One header item as the control itself reports it. Initialised by position in Columns() and in
// the case tables, so the field order must stay.
struct Column
{
    std::string title;
    int width;
    long data;
    // The same order as in a property group: "{0;120;120}" is not movable, minimum 120, maximum
    // 120.
    int movable, minimum, maximum;
};

// A view in column mode over the fixture's complete section.
struct HeaderView
{
    explicit HeaderView(const std::string& folderName)
        : folder(qntest::FreshOutputFolder(folderName)), ini(folder + "\\view.ini")
    {
        // The tests write to the INI file, so they work on a copy in a fresh folder and leave the
        // fixture as it is.
        std::ifstream in(qntest::FixturePath("view.ini"), std::ios::binary);
        std::ofstream out(ini, std::ios::binary);
        out << in.rdbuf();
        // Closed here because the view reads the file a few lines below. Left open, the stream
        // could still hold unwritten text until the end of the constructor.
        out.close();
        for (CQN_DIB* frame : {&frame1, &frame2})
            frame->Create(300, 300, 24, 0);
        // A constructor cannot return a result, so it is kept here, and each test that builds a
        // HeaderView asserts it before going on.
        created = view.Create(&parent, ini.c_str(), "Complete", &frame1, &frame2) == eQNTLCViewOK;
        view.SetViewMode(eQNTLCViewColumns);
    }
    // Gives null when the view has no header or one of another class. The const_cast is there so
    // that the const Columns() can use it.
    CHeadCtrlEx* Header() const { return dynamic_cast<CHeadCtrlEx*>(const_cast<CQN_QNTLCView&>(view).GetHeaderCtrl()); }
    Strings Get()
    {
        Strings s;
        view.GetHeaderControlStrings(&s.data, &s.widths, &s.names, &s.props);
        return s;
    }
    // Asks the control directly instead of the view's strings, so the two can be checked against
    // each other. The index is the item index, which differs from the order on screen once a
    // column has been moved.
    std::vector<Column> Columns() const
    {
        std::vector<Column> columns;
        CHeadCtrlEx* header = Header();
        // A null header ends the loop before its first use and leaves the list empty.
        for (int i = 0; header && i < header->GetItemCount(); ++i)
        {
            // Fresh and zeroed for each item, so a title can never carry over from the one before.
            // It holds 63 characters and the terminator.
            char title[64] = {};
            HDITEMA item = {};
            item.mask = HDI_TEXT | HDI_WIDTH | HDI_LPARAM;
            item.pszText = title;
            item.cchTextMax = sizeof(title);
            header->GetItem(i, &item);
            columns.push_back({title, item.cxy, static_cast<long>(item.lParam), header->IsColumnMovable(i),
                               header->GetColumnMinWidth(i), header->GetColumnMaxWidth(i)});
        }
        return columns;
    }

    // The order of the members matters: ini is built from folder, and since destruction runs
    // backwards, the view goes before the bitmaps and the parent whose addresses it was given.
    std::string folder, ini;
    CRecordingParent parent;
    CQN_DIB frame1, frame2;
    CQN_QNTLCView view;
    bool created = false;
};

void ExpectStrings(const Strings& actual, const Strings& expected, const char* what)
{
    // EXPECT instead of ASSERT, so that one failure still shows the differences in the other three
    // strings.
    EXPECT_EQ(actual.data, expected.data) << what;
    EXPECT_EQ(actual.widths, expected.widths) << what;
    EXPECT_EQ(actual.names, expected.names) << what;
    EXPECT_EQ(actual.props, expected.props) << what;
}

// The same values stand in the "Header" section of the fixture, which the INI test compares with
// them, so both must change together. The third data value is 5 and not 2, so that a column's data
// cannot be mistaken for its index.
const Strings kThree = {"0,1,5", "120,80,200", "\"Name\",\"Size\",\"Date\"",
                        "{0;120;120},{0;0;9999999},{1;0;9999999}"};
} // namespace

TEST(TreeListViewHeader, StringsBecomeColumnsAndBack)
{
    HeaderView v("header-strings");
    ASSERT_TRUE(v.created);
    v.view.SetHeaderControlStrings(kThree.data.c_str(), kThree.widths.c_str(), kThree.names.c_str(),
                                   kThree.props.c_str());
    const std::vector<Column> columns = v.Columns();
    // Must stop the test on failure, as the lines below index the vector.
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0].title, "Name");
    EXPECT_EQ(columns[1].title, "Size");
    EXPECT_EQ(columns[2].title, "Date");
    EXPECT_EQ(columns[2].width, 200);
    EXPECT_EQ(columns[2].data, 5);
    EXPECT_EQ(columns[2].movable, 1);
    ExpectStrings(v.Get(), kThree, "round trip");

    // Defaults and limits: no properties give the first column its width as both limits, later
    // ones 0 and 9999999, movable from the third on; {0;150;200} with width 120 gives 120..200.
    struct Case
    {
        const char* props;
        // Only movable, minimum and maximum of these two are compared. Title, width and data are
        // fillers.
        Column first;
        Column third;
    };
    // In the second case the third column's {0;10;100} meets a width of 200: the maximum rises to
    // 200, the minimum stays 10, and the 0 overrides the default that would make it movable.
    for (const Case& c : {Case{"", {"", 120, 0, 0, 120, 120}, {"", 200, 5, 1, 0, 9999999}},
                          Case{"{0;150;200},{1;2},{0;10;100}", {"", 120, 0, 0, 120, 200}, {"", 200, 5, 0, 10, 200}}})
    {
        v.view.SetHeaderControlStrings(kThree.data.c_str(), kThree.widths.c_str(), kThree.names.c_str(), c.props);
        const std::vector<Column> now = v.Columns();
        ASSERT_EQ(now.size(), 3u);
        EXPECT_EQ(now[0].movable, c.first.movable) << c.props;
        EXPECT_EQ(now[0].minimum, c.first.minimum) << c.props;
        EXPECT_EQ(now[0].maximum, c.first.maximum) << c.props;
        EXPECT_EQ(now[1].movable, 0) << c.props; // "{1;2}" is not three numbers: the defaults
        EXPECT_EQ(now[1].maximum, 9999999) << c.props;
        EXPECT_EQ(now[2].movable, c.third.movable) << c.props;
        EXPECT_EQ(now[2].minimum, c.third.minimum) << c.props;
        EXPECT_EQ(now[2].maximum, c.third.maximum) << c.props;
    }

    // A short list: two columns set up, the third header item deleted.
    v.view.SetHeaderControlStrings("0,1,2", "100,50", "\"A\",\"B\",\"C\"", "");
    // There are three data values and three names but only two widths, so the shortest list sets
    // the number of columns.
    const std::vector<Column> two = v.Columns();
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].title, "A");
    EXPECT_EQ(two[1].title, "B");
    EXPECT_EQ(two[1].width, 50);
    EXPECT_EQ(two[1].data, 1);
    // Empty strings leave no column.
    v.view.SetHeaderControlStrings("", "", "", "");
    EXPECT_EQ(v.view.GetNumOfHeaderCtrlItems(), 0);
    // The list of names has its outer quotes even without a column, so it reads as one empty pair
    // and not as empty text.
    EXPECT_EQ(v.Get().names, "\"\"");
}

TEST(TreeListViewHeader, MovedColumnIsListedFirstAndStaysFirst)
{
    HeaderView v("header-moved");
    ASSERT_TRUE(v.created);
    v.view.SetHeaderControlStrings(kThree.data.c_str(), kThree.widths.c_str(), kThree.names.c_str(),
                                   kThree.props.c_str());
    // Each entry is the item index shown at that place from the left, so 2, 0, 1 puts "Date"
    // first, then "Name" and "Size".
    int order[3] = {2, 0, 1};
    ASSERT_TRUE(v.Header()->SetOrderArray(3, order));
    // All four lists are rearranged alike: 5, 200, "Date" and {1;0;9999999} move to the front
    // together.
    const Strings moved = {"5,0,1", "200,120,80", "\"Date\",\"Name\",\"Size\"",
                           "{1;0;9999999},{0;120;120},{0;0;9999999}"};
    ExpectStrings(v.Get(), moved, "saved");
    // A mode change saves and applies them again: "Date" keeps its place on the left.
    v.view.SetViewMode(eQNTLCViewColumnsVariable);
    ExpectStrings(v.Get(), moved, "after the mode change");
    v.view.SetViewMode(eQNTLCViewList);
    v.view.SetViewMode(eQNTLCViewColumns);
    ExpectStrings(v.Get(), moved, "after a mode without header");
    // Destroying the view keeps the header's last state in the strings.
    v.view.Destroy();
    Strings after;
    v.view.GetHeaderControlStrings(&after.data, &after.widths, &after.names, &after.props);
    ExpectStrings(after, moved, "after Destroy");
}

TEST(TreeListViewHeader, RoundTripsThroughReaderAndFile)
{
    HeaderView v("header-ini");
    ASSERT_TRUE(v.created);
    // Through a private-profile file, with and without prefix.
    for (const char* prefix : {static_cast<const char*>(nullptr), "Left"})
    {
        ASSERT_TRUE(v.view.GetHeaderCtrlFromIni(v.ini.c_str(), "Header", nullptr)) << prefix;
        ExpectStrings(v.Get(), kThree, "read from the file");
        ASSERT_TRUE(v.view.WriteHeaderCtrlToIni(v.ini.c_str(), "Saved", prefix));
        // Replaces the three columns by a single one, so that the next read has to bring them
        // back. Without this step a read that did nothing would pass.
        v.view.SetHeaderControlStrings("0", "10", "\"X\"", "");
        ASSERT_TRUE(v.view.GetHeaderCtrlFromIni(v.ini.c_str(), "Saved", prefix));
        ExpectStrings(v.Get(), kThree, prefix ? "file with prefix" : "file");
    }
    char raw[128] = {};
    // Reads the file without the view, to pin the key's name: prefix, underscore, then the plain
    // key.
    GetPrivateProfileStringA("Saved", "Left_ColWidths", "", raw, sizeof(raw), v.ini.c_str());
    EXPECT_STREQ(raw, "120,80,200");
    // The default text comes back only if the key is missing, so this shows that titles are not
    // also saved as string ids.
    GetPrivateProfileStringA("Saved", "Left_ColStringRes", "none", raw, sizeof(raw), v.ini.c_str());
    EXPECT_STREQ(raw, "none");

    // Through a reader: the reader strips the outer quotes of "ColNames", the view puts them back.
    for (const char* prefix : {static_cast<const char*>(nullptr), "Right"})
    {
        CQNIniFileReader reader;
        ASSERT_TRUE(reader.Load(v.ini.c_str()));
        ASSERT_TRUE(v.view.GetHeaderCtrlFromIni(&reader, "Header", nullptr));
        ExpectStrings(v.Get(), kThree, "read through a reader");
        // Written to the reader object and read back from the same object, so this pass says
        // nothing about the file on disk.
        ASSERT_TRUE(v.view.WriteHeaderCtrlToIni(&reader, "Reader", prefix));
        v.view.SetHeaderControlStrings("0", "10", "\"X\"", "");
        ASSERT_TRUE(v.view.GetHeaderCtrlFromIni(&reader, "Reader", prefix));
        ExpectStrings(v.Get(), kThree, prefix ? "reader with prefix" : "reader");
    }
    CQNIniFileReader unloaded;
    EXPECT_FALSE(v.view.GetHeaderCtrlFromIni(&unloaded, "Header", nullptr));
    // The cast picks the overload, as a bare nullptr would fit both the path and the reader
    // version.
    EXPECT_FALSE(v.view.GetHeaderCtrlFromIni(static_cast<CQNIniFileReader*>(nullptr), "Header", nullptr));
    EXPECT_FALSE(v.view.GetHeaderCtrlFromIni(v.ini.c_str(), "", nullptr));
    EXPECT_FALSE(v.view.WriteHeaderCtrlToIni(static_cast<const char*>(nullptr), "Saved", nullptr));
}

TEST(TreeListViewHeader, NamesFromQuotesAndStringIds)
{
    HeaderView v("header-names");
    ASSERT_TRUE(v.created);
    // Without a header the strings stay as read (a header would take only as many titles as there
    // are data entries).
    v.view.SetViewMode(eQNTLCViewList);
    // An id of 0 gives a title of one blank, and 99999 gives an empty title that still keeps its
    // place in the list. With neither "ColNames" nor "ColStringRes" the read fails although data
    // and widths are present.
    struct Case
    {
        const char* text;
        bool result;
        const char* names;
    };
    // The reader strips one pair of surrounding quotes; the view restores both ends.
    for (const Case& c : {Case{"ColNames=\"A\",\"B\"", true, "\"A\",\"B\""},
                          Case{"ColNames=A\",\"B", true, "\"A\",\"B\""},
                          Case{"ColStringRes=0,0", true, "\" \",\" \""},
                          Case{"ColStringRes=0,99999,0", true, "\" \",\"\",\" \""},
                          Case{"Other=1", false, ""}})
    {
        CQNIniFileReader reader;
        const std::string text = std::string("[S]\r\nColData=0,1\r\nColWidths=10,20\r\n") + c.text + "\r\n";
        ASSERT_TRUE(reader.LoadFromText(text.c_str(), text.size()));
        EXPECT_EQ(v.view.GetHeaderCtrlFromIni(&reader, "S", nullptr), c.result) << c.text;
        std::string data, widths, names;
        if (c.result)
        {
            v.view.GetHeaderControlStrings(&data, &widths, &names);
            EXPECT_EQ(names, c.names) << c.text;
        }
    }
}

TEST(TreeListViewHeader, LongPrefixIsRefused)
{
    HeaderView v("header-prefix");
    ASSERT_TRUE(v.created);
    v.view.SetHeaderControlStrings("0", "10", "\"X\"", "");
    // "ColStringRes" is the longest key: a prefix of 50 makes it 63 characters, 51 makes 64.
    const std::string fits(50, 'p'), tooLong(51, 'p');
    // The underscore counts too: 50 + 1 + 12 characters of "ColStringRes" make 63.
    EXPECT_TRUE(v.view.WriteHeaderCtrlToIni(v.ini.c_str(), "P", fits.c_str()));
    EXPECT_FALSE(v.view.WriteHeaderCtrlToIni(v.ini.c_str(), "P", tooLong.c_str()));
    char raw[32] = {};
    // "ColData" with this prefix would have only 59 characters, yet it must be missing as well:
    // the write is refused as a whole, not key by key.
    GetPrivateProfileStringA("P", (tooLong + "_ColData").c_str(), "none", raw, sizeof(raw), v.ini.c_str());
    EXPECT_STREQ(raw, "none");
    EXPECT_FALSE(v.view.GetHeaderCtrlFromIni(v.ini.c_str(), "P", tooLong.c_str()));
    CQNIniFileReader reader;
    // Loaded after the successful write above, so that the reader knows section "P" for the last
    // check of this test.
    ASSERT_TRUE(reader.Load(v.ini.c_str()));
    EXPECT_FALSE(v.view.GetHeaderCtrlFromIni(&reader, "P", tooLong.c_str()));
    EXPECT_FALSE(v.view.WriteHeaderCtrlToIni(&reader, "P", tooLong.c_str()));
    // Refused reads change nothing.
    std::string data, widths, names;
    v.view.GetHeaderControlStrings(&data, &widths, &names);
    EXPECT_EQ(names, "\"X\"");
    EXPECT_TRUE(v.view.GetHeaderCtrlFromIni(&reader, "P", fits.c_str()));
}

TEST(TreeListViewHeader, ItemOperationsAndPendingState)
{
    HeaderView v("header-items");
    ASSERT_TRUE(v.created);
    v.view.SetHeaderControlStrings("0,1", "100,50", "\"A\",\"B\"", "");
    HDITEMA item = {};
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_LPARAM;
    item.pszText = const_cast<char*>("C");
    item.cxy = 70;
    item.lParam = 7;
    // With two items present, index 2 appends.
    EXPECT_EQ(v.view.InsertHeaderCtrlItem(2, &item), 2);
    Strings s = v.Get();
    EXPECT_EQ(s.data, "0,1,7");
    EXPECT_EQ(s.names, "\"A\",\"B\",\"C\"");
    RECT rect = {};
    EXPECT_TRUE(v.view.GetHeaderItemRect(2, &rect));
    // The left edge is the sum of the widths before it, 100 + 50.
    EXPECT_EQ(rect.left, 150);
    EXPECT_TRUE(v.view.DeleteHeaderCtrlItem(0));
    EXPECT_EQ(v.view.GetNumOfHeaderCtrlItems(), 2);
    EXPECT_EQ(v.view.SetHeaderCtrlItem(0, &item), 0);
    // Without a header the operations answer their neutral values and the state waits.
    v.view.SetViewMode(eQNTLCViewList);
    EXPECT_EQ(v.view.InsertHeaderCtrlItem(0, &item), -1);
    EXPECT_EQ(v.view.DeleteHeaderCtrlItem(0), 0);
    EXPECT_EQ(v.view.GetNumOfHeaderCtrlItems(), 0);
    HDITEMA read = {};
    EXPECT_EQ(v.view.GetHeaderCtrlItem(0, &read), 0);
    // Writing needs a header even though the view still holds the strings.
    EXPECT_FALSE(v.view.WriteHeaderCtrlToIni(v.ini.c_str(), "None", nullptr));
    // Entering a column mode again applies the strings saved when the header went.
    v.view.SetViewMode(eQNTLCViewColumns);
    // Three items less the deleted one.
    EXPECT_EQ(v.view.GetNumOfHeaderCtrlItems(), 2);
}

TEST(TreeListViewHeader, BreakStringIntoLongArray)
{
    struct Case
    {
        const char* text;
        int count;
        bool result;
        std::vector<long> values;
    };
    // A value counts once a comma closes it. For what is left over, a single remaining slot
    // becomes 0, so "1,2,3" into three gives 1, 2, 0, while several remaining slots become -1, so
    // "7" into three gives only -1. Text left after the last slot makes the result false, as with
    // "1,2,3" into two. Entries that are empty or not numeric give 0.
    for (const Case& c : {Case{"1,2,3,", 5, true, {1, 2, 3, -1, -1}}, Case{"1,2,3", 2, false, {1, 2}},
                          Case{"1,2,", 2, true, {1, 2}}, Case{"1,2,3", 3, true, {1, 2, 0}},
                          Case{"7", 3, true, {-1, -1, -1}}, Case{"", 1, true, {0}},
                          Case{"x,,9,", 4, true, {0, 0, 9, 0}}})
    {
        // 55 occurs in no expected result, so a slot the function leaves untouched shows up.
        std::vector<long> out(static_cast<size_t>(c.count), 55);
        EXPECT_EQ(CQN_QNTLCView::BreakStringIntoLongArray(out.data(), c.count, c.text), c.result) << c.text;
        EXPECT_EQ(out, c.values) << c.text << " " << c.count;
    }
    long one = 0;
    EXPECT_FALSE(CQN_QNTLCView::BreakStringIntoLongArray(nullptr, 1, "1,"));
    EXPECT_FALSE(CQN_QNTLCView::BreakStringIntoLongArray(&one, 1, nullptr));
    EXPECT_FALSE(CQN_QNTLCView::BreakStringIntoLongArray(&one, 0, "1,"));
}
