// The flag-name vocabulary: lookups, flag expressions, and styles written as names and read back.
#include <windows.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "QNStringAndIntTable.h"

namespace
{
struct NamedValue
{
    const char* name;
    int value;
};

// The name is stringised before expansion while the cast expands it, so text and value come from
// one spelling: NV(SRCCOPY) gives "SRCCOPY" with 0x00CC0020.
#define NV(name)                                                                                                       \
    NamedValue                                                                                                         \
    {                                                                                                                  \
#name, static_cast < int>(name)                                                                                \
    }

// A hidden window of a system class, for the class part of a formatted style.
class ClassWindow
{
  public:
    // Without WS_VISIBLE the window stays hidden. The handle is null if creation fails, so tests
    // check hwnd() before relying on it.
    explicit ClassWindow(const char* cls)
        : m_hwnd(CreateWindowExA(0, cls, "", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr, nullptr, nullptr))
    {
    }
    ~ClassWindow() { DestroyWindow(m_hwnd); }
    // A copy would hold the same handle, and both destructors would destroy the window.
    ClassWindow(const ClassWindow&) = delete;
    ClassWindow& operator=(const ClassWindow&) = delete;
    HWND hwnd() const { return m_hwnd; }

  private:
    HWND m_hwnd;
};

// Starts from an empty string because FormatStyle appends to what it is given. A failed call is
// recorded as a test failure, and the text so far is still returned.
std::string Format(const CQNStringAndIntTable& table, DWORD style, HWND window)
{
    std::string out;
    EXPECT_TRUE(table.FormatStyle(style, &out, window));
    return out;
}

// Starts from 0 because ParseFlags ORs into the value it is given. Its return value is ignored:
// refused text leaves 0, which the caller's comparison then judges.
DWORD Parse(const CQNStringAndIntTable& table, const std::string& text)
{
    DWORD value = 0;
    table.ParseFlags(text.c_str(), &value);
    return value;
}
} // namespace

TEST(Vocabulary, LookupAnswersValuesAndMinusOneForUnknownNames)
{
    CQNStringAndIntTable table;
    // Values with the top bit set need the cast because braces forbid narrowing to int. The rows
    // after the NV entries show that a match must be exact: another case, a shorter or longer name
    // and a leading blank all give -1. ParseFlags, unlike Lookup, drops blanks first.
    const NamedValue cases[] = {
        {"QNB_OPT_CREATE", 2},
        {"QNB_HANDLE_KEYS", static_cast<int>(0xC0000000u)},
        {"QNB_OPT_MOUSEOVERDIBS", static_cast<int>(0x80000000u)},
        {"QNCB_DEFAULT_BUTTONFLAGS", static_cast<int>(0xE8100008u)},
        {"QNE_NOTIFY_ENTER", 0x20},
        {"QNE_SEND_KILLFOCUS_ON_CHANGE", 0x80},
        {"QNPF_DISABLE_MESSAGES", 0x800},
        {"QNBDLG_FLG_USE_VIRTUAL_CONTROL_BLITTING", 0x100000},
        {"QNBDD_FLAG_USE_DIALOG_CLIENT_POSITION", 2},
        {"QNFTC_OPTION_NONE", 0},
        {"QNTFM_SCANBACKGROUND", 1},
        {"QNTV_DESIGN_DRAVOLK", static_cast<int>(0x80000000u)},
        {"QNTVX_NO_SMOOTH_SCROLLING", 0x200},
        {"QNK_360DEGREES", 2},
        {"QNGUI_CENTER", 0x600},
        {"0", 0},
        NV(SRCCOPY),
        NV(CLEARTYPE_NATURAL_QUALITY),
        NV(FF_SWISS),
        NV(DT_WORD_ELLIPSIS),
        NV(TPM_RETURNCMD),
        NV(WS_EX_LEFTSCROLLBAR),
        NV(WS_EX_STATICEDGE),
        NV(WS_EX_PALETTEWINDOW),
        NV(WS_POPUP),
        NV(WS_TABSTOP),
        NV(BS_FLAT),
        NV(SS_ELLIPSISMASK),
        NV(ES_LOWERCASE),
        NV(CBS_AUTOHSCROLL),
        NV(LBS_MULTICOLUMN),
        NV(SBS_SIZEBOX),
        // A value of -1 cannot be told from a missing name.
        {"QNB_DIB_INVALID", -1},
        {"qnb_opt_create", -1},
        {"QNB_OPT_", -1},
        {"QNB_OPT_CREATEX", -1},
        {" QNB_OPT_CREATE", -1},
        {"", -1},
        {"ZZZ", -1},
        {"\x01", -1},
        {"\xff", -1},
    };
    for (const NamedValue& c : cases)
        EXPECT_EQ(table.Lookup(c.name), c.value) << c.name;
    // Null is answered like an unknown name.
    EXPECT_EQ(table.Lookup(nullptr), -1);
}

TEST(Vocabulary, ParseFlagsOrsKnownNamesIntoResult)
{
    CQNStringAndIntTable table;
    struct Case
    {
        const char* text;
        // The value that the result holds before the call; names are ORed into it, so 1 with
        // QNB_OPT_CREATE (2) gives 3.
        DWORD start;
        DWORD expected;
    };
    // QNB_OPT_CREATE is 2 and QNB_OPT_INIT is 0x400, so both together give 0x402, and a lone 0x2
    // or 0x400 shows which name was dropped.
    const Case cases[] = {
        {"QNB_OPT_CREATE | QNB_OPT_INIT", 0, 0x402},
        {"QNB_OPT_CREATE|QNB_OPT_INIT", 0, 0x402},
        // Blanks are dropped inside names too.
        {"QNB_OPT_CREATE | QNB_OPT _INIT", 0, 0x402},
        {"  Q N B_OPT_INIT  ", 0, 0x400},
        // Unknown and empty names add nothing; the scan goes on past them.
        {"QNB_OPT_CREATE|NOT_A_NAME", 0, 0x2},
        {"NOT_A_NAME|QNB_OPT_INIT", 0, 0x400},
        {"||QNB_OPT_INIT||QNB_OPT_CREATE|", 0, 0x402},
        {"|", 0, 0},
        // A tab is not a blank here.
        {"QNB_OPT_CREATE|QNB_OPT\t_INIT", 0, 0x2},
        // -1 is the answer for a missing name, so the name with that value adds nothing.
        {"QNB_DIB_INVALID|QNB_OPT_CREATE", 0, 0x2},
        // The result is not cleared first.
        {"QNB_OPT_CREATE", 1, 3},
        {"WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX", 0, WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX},
        {"QNB_HANDLE_KEYS|QNB_OPT_NONE", 0, 0xC0000000u},
    };
    for (const Case& c : cases)
    {
        DWORD result = c.start;
        // Unknown names and a lone "|" also return true, so the return value does not tell whether
        // any name was found.
        EXPECT_TRUE(table.ParseFlags(c.text, &result)) << c.text;
        EXPECT_EQ(result, c.expected) << c.text;
    }
}

TEST(Vocabulary, ParseFlagsRefusesEmptyTextAndNullResult)
{
    CQNStringAndIntTable table;
    // A non-zero start value would reveal a refused call that cleared or changed the result.
    DWORD result = 7;
    EXPECT_FALSE(table.ParseFlags("", &result));
    EXPECT_FALSE(table.ParseFlags(nullptr, &result));
    EXPECT_EQ(result, 7u);
    EXPECT_FALSE(table.ParseFlags("QNB_OPT_CREATE", nullptr));
}

TEST(Vocabulary, ParseFlagsScansAtMost512Characters)
{
    CQNStringAndIntTable table;
    // The second name straddles the 512th character and is dropped; the first one counts.
    std::string text = std::string(495, ' ') + "QNB_OPT_INIT|QNB_OPT_CREATE";
    // The 495 blanks count towards the limit although they are dropped. The first name takes
    // characters 496 to 507, the bar is 508, and the second name runs from 509 to 522, so just
    // four of its characters lie inside.
    ASSERT_GT(text.size(), 512u);
    EXPECT_EQ(Parse(table, text), 0x400u);
    // A name that ends the text inside the limit counts.
    text = std::string(480, ' ') + "QNB_OPT_INIT|QNB_OPT_CREATE";
    // The length is 480 + 12 + 1 + 14 = 507, so both names end before the limit.
    ASSERT_LT(text.size(), 512u);
    EXPECT_EQ(Parse(table, text), 0x402u);
}

TEST(Vocabulary, FormatStyleWritesWindowThenClassNames)
{
    CQNStringAndIntTable table;
    ClassWindow button("Button");
    ClassWindow scrollBar("ScrollBar");
    ClassWindow edit("Edit");
    ClassWindow plain("#32770");
    ASSERT_NE(button.hwnd(), nullptr);
    ASSERT_NE(scrollBar.hwnd(), nullptr);

    // BS_AUTOCHECKBOX is 3. Button types are compared as a whole number and not bit by bit,
    // otherwise BS_DEFPUSHBUTTON (1) and BS_CHECKBOX (2) would appear as well.
    EXPECT_EQ(Format(table, WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, button.hwnd()),
              "WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX");
    // A push button has type 0, which has no name; its further styles still appear.
    EXPECT_EQ(Format(table, WS_CHILD | BS_MULTILINE, button.hwnd()), "WS_CHILD | BS_MULTILINE");
    // BS_CENTER is 0x300, the sum of BS_LEFT (0x100) and BS_RIGHT (0x200). Styles outside the type
    // are tested by their bits, so all three names match.
    EXPECT_EQ(Format(table, BS_CENTER, button.hwnd()), "BS_LEFT | BS_RIGHT | BS_CENTER");
    // SBS_HORZ has no bits, so every scroll bar writes it.
    EXPECT_EQ(Format(table, SBS_VERT, scrollBar.hwnd()), "SBS_HORZ | SBS_VERT");
    // SBS_TOPALIGN, SBS_LEFTALIGN and SBS_SIZEBOXTOPLEFTALIGN share the value 2, so one bit writes
    // three names.
    EXPECT_EQ(Format(table, SBS_VERT | SBS_LEFTALIGN, scrollBar.hwnd()),
              "SBS_HORZ | SBS_VERT | SBS_TOPALIGN | SBS_LEFTALIGN | SBS_SIZEBOXTOPLEFTALIGN");
    // A name the table holds twice is written twice.
    EXPECT_EQ(Format(table, ES_LOWERCASE, edit.hwnd()), "ES_LOWERCASE | ES_LOWERCASE");
    // Classes without styles of their own, and no window at all, give only the window styles.
    EXPECT_EQ(Format(table, WS_CHILD | 0x3, plain.hwnd()), "WS_CHILD");
    // Without a window the class is unknown, so the low bits of BS_AUTOCHECKBOX vanish from the
    // text without an error.
    EXPECT_EQ(Format(table, WS_POPUP | WS_BORDER | BS_AUTOCHECKBOX, nullptr), "WS_POPUP | WS_BORDER");

    // The names are appended to what the text holds.
    std::string out = "X";
    EXPECT_TRUE(table.FormatStyle(0, &out, nullptr));
    EXPECT_EQ(out, "X");
    // The first window style follows the existing text directly, with no separator between them.
    EXPECT_TRUE(table.FormatStyle(WS_GROUP, &out, nullptr));
    EXPECT_EQ(out, "XWS_GROUP");
    out = "X";
    // A class style, in contrast, gets " | " in front of it whenever the text already holds
    // something.
    EXPECT_TRUE(table.FormatStyle(BS_FLAT, &out, button.hwnd()));
    EXPECT_EQ(out, "X | BS_FLAT");
    EXPECT_FALSE(table.FormatStyle(WS_CHILD, nullptr, button.hwnd()));
}

// For each window class, each named style, alone, with window styles and together with all the
// class's other styles, comes back unchanged when formatted and parsed.
TEST(Vocabulary, EveryStyleOfEveryClassSurvivesFormatAndParse)
{
    CQNStringAndIntTable table;
    struct ClassStyles
    {
        const char* cls;
        std::vector<DWORD> types;  // matched by equality on the low bits
        std::vector<DWORD> others; // matched by set bits
    };
    // The button type 0 is absent from the types because it has no name to write. Edit, ListBox
    // and ScrollBar have no type field here, so their styles are all checked as bits.
    const ClassStyles classes[] = {
        {"Button",
         {BS_DEFPUSHBUTTON, BS_CHECKBOX, BS_AUTOCHECKBOX, BS_RADIOBUTTON, BS_3STATE, BS_AUTO3STATE, BS_GROUPBOX,
          BS_USERBUTTON, BS_AUTORADIOBUTTON, BS_OWNERDRAW},
         {BS_LEFTTEXT, BS_ICON, BS_BITMAP, BS_LEFT, BS_RIGHT, BS_CENTER, BS_TOP, BS_BOTTOM, BS_VCENTER, BS_PUSHLIKE,
          BS_MULTILINE, BS_NOTIFY, BS_FLAT}},
        {"Static",
         {SS_CENTER, SS_RIGHT, SS_ICON, SS_BLACKRECT, SS_GRAYRECT, SS_WHITERECT, SS_BLACKFRAME, SS_GRAYFRAME,
          SS_WHITEFRAME, SS_USERITEM, SS_SIMPLE, SS_LEFTNOWORDWRAP, SS_OWNERDRAW, SS_BITMAP, SS_ENHMETAFILE,
          SS_ETCHEDHORZ, SS_ETCHEDVERT, SS_ETCHEDFRAME, SS_TYPEMASK},
         {SS_NOPREFIX, SS_NOTIFY, SS_CENTERIMAGE, SS_RIGHTJUST, SS_REALSIZEIMAGE, SS_SUNKEN, SS_ENDELLIPSIS,
          SS_PATHELLIPSIS, SS_WORDELLIPSIS, SS_ELLIPSISMASK}},
        {"ComboBox",
         {CBS_SIMPLE, CBS_DROPDOWN, CBS_DROPDOWNLIST},
         {CBS_OWNERDRAWFIXED, CBS_OWNERDRAWVARIABLE, CBS_AUTOHSCROLL, CBS_OEMCONVERT, CBS_SORT, CBS_HASSTRINGS,
          CBS_NOINTEGRALHEIGHT, CBS_DISABLENOSCROLL, CBS_UPPERCASE, CBS_LOWERCASE}},
        {"Edit",
         {},
         {ES_CENTER, ES_RIGHT, ES_MULTILINE, ES_UPPERCASE, ES_LOWERCASE, ES_PASSWORD, ES_AUTOVSCROLL, ES_AUTOHSCROLL,
          ES_NOHIDESEL, ES_OEMCONVERT, ES_READONLY, ES_WANTRETURN, ES_NUMBER}},
        {"ListBox",
         {},
         {LBS_NOTIFY, LBS_SORT, LBS_NOREDRAW, LBS_MULTIPLESEL, LBS_OWNERDRAWFIXED, LBS_OWNERDRAWVARIABLE,
          LBS_HASSTRINGS, LBS_USETABSTOPS, LBS_NOINTEGRALHEIGHT, LBS_MULTICOLUMN, LBS_WANTKEYBOARDINPUT,
          LBS_EXTENDEDSEL, LBS_DISABLENOSCROLL, LBS_NODATA}},
        {"ScrollBar",
         {},
         {SBS_HORZ, SBS_VERT, SBS_TOPALIGN, SBS_LEFTALIGN, SBS_BOTTOMALIGN, SBS_RIGHTALIGN, SBS_SIZEBOXTOPLEFTALIGN,
          SBS_SIZEBOXBOTTOMRIGHTALIGN, SBS_SIZEBOX}},
    };
    const DWORD windowStyles[] = {
        WS_POPUP,  WS_CHILD,    WS_MINIMIZE, WS_VISIBLE, WS_DISABLED, WS_CLIPSIBLINGS, WS_CLIPCHILDREN, WS_MAXIMIZE,
        WS_BORDER, WS_DLGFRAME, WS_VSCROLL,  WS_HSCROLL, WS_SYSMENU,  WS_THICKFRAME,   WS_GROUP,        WS_TABSTOP};
    // The sixteen styles are one bit each and together give 0xFFFF0000, the upper half of the
    // style. The lower half belongs to the window class.
    DWORD allWindowStyles = 0;
    for (DWORD ws : windowStyles)
        allWindowStyles |= ws;

    // Repeated and overlapping names do no harm, since parsing ORs them: BS_CENTER comes back as
    // 0x300 from three names. A bit without a name would be lost and fail the comparison. The text
    // must also stay within the 512 characters that ParseFlags scans, which matters when styles
    // are added to the tables.
    auto roundTrip = [&](DWORD style, HWND window, const char* cls) {
        const std::string text = Format(table, style, window);
        EXPECT_EQ(Parse(table, text), style) << cls << " 0x" << std::hex << style << " \"" << text << "\"";
    };
    for (const ClassStyles& c : classes)
    {
        ClassWindow window(c.cls);
        // A null window would format the window styles alone, and the class checks below would
        // fail one after another, so the test stops here.
        ASSERT_NE(window.hwnd(), nullptr) << c.cls;
        DWORD allOthers = 0;
        for (DWORD other : c.others)
            allOthers |= other;
        for (DWORD ws : windowStyles)
            roundTrip(ws, window.hwnd(), c.cls);
        for (DWORD other : c.others)
        {
            roundTrip(other, window.hwnd(), c.cls);
            // With window styles in front, the class names follow existing text, which also
            // exercises the separator between the two groups.
            roundTrip(other | WS_CHILD | WS_VISIBLE, window.hwnd(), c.cls);
        }
        for (DWORD type : c.types)
        {
            roundTrip(type, window.hwnd(), c.cls);
            // With every other bit set, the type is still recognised only if its low bits are
            // masked out before the comparison.
            roundTrip(type | allOthers | allWindowStyles, window.hwnd(), c.cls);
        }
        // The same full set without a type, which also covers the classes whose type list is
        // empty.
        roundTrip(allOthers | allWindowStyles, window.hwnd(), c.cls);
    }
}

TEST(Vocabulary, FormatExStyleWritesSeventeenNamesInOrder)
{
    CQNStringAndIntTable table;
    std::string out;
    // 0x300 is WS_EX_CLIENTEDGE (0x200) with WS_EX_WINDOWEDGE (0x100), which is also
    // WS_EX_OVERLAPPEDWINDOW. WS_EX_PALETTEWINDOW (0x188) shares one bit but is not written: a
    // combined name needs all of its bits.
    EXPECT_TRUE(table.FormatExStyle(0x300, &out));
    EXPECT_EQ(out, "WS_EX_CLIENTEDGE | WS_EX_OVERLAPPEDWINDOW | WS_EX_WINDOWEDGE");
    out.clear();
    // WS_EX_APPWINDOW is not among the names written, so its bit is dropped and the call still
    // returns true. Success therefore does not mean that the text holds the whole style.
    EXPECT_TRUE(table.FormatExStyle(WS_EX_APPWINDOW, &out));
    EXPECT_EQ(out, "");
    out = "keep";
    EXPECT_TRUE(table.FormatExStyle(0, &out));
    EXPECT_EQ(out, "keep");
    EXPECT_FALSE(table.FormatExStyle(WS_EX_TOPMOST, nullptr));

    const DWORD written[] = {WS_EX_ACCEPTFILES,      WS_EX_CLIENTEDGE,    WS_EX_CONTEXTHELP, WS_EX_CONTROLPARENT,
                             WS_EX_DLGMODALFRAME,    WS_EX_LEFTSCROLLBAR, WS_EX_MDICHILD,    WS_EX_NOPARENTNOTIFY,
                             WS_EX_OVERLAPPEDWINDOW, WS_EX_PALETTEWINDOW, WS_EX_RIGHT,       WS_EX_RTLREADING,
                             WS_EX_STATICEDGE,       WS_EX_TOOLWINDOW,    WS_EX_TOPMOST,     WS_EX_TRANSPARENT,
                             WS_EX_WINDOWEDGE};
    DWORD all = 0;
    for (DWORD ex : written)
    {
        all |= ex;
        std::string text;
        ASSERT_TRUE(table.FormatExStyle(ex, &text));
        // The combined styles write several names here, and ORing those gives the same value back.
        EXPECT_EQ(Parse(table, text), ex) << text;
    }
    std::string text;
    // All seventeen at once check that the separators hold up in a long text and that no bit gets
    // lost beside the others.
    ASSERT_TRUE(table.FormatExStyle(all, &text));
    EXPECT_EQ(Parse(table, text), all) << text;
}
