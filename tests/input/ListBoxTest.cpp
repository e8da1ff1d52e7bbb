// The skinned list box: creation from its record, its frame, the page and range it gives its
// vertical bar, the skinned bars beside it scrolling it, the widest text it keeps for its
// horizontal extent, its selection notice, its item colours on screen and the flat native bars.
#include <windows.h>

#include <afxwin.h>

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EditTestSupport.h"
#include "QNGUILibrary.h"
#include "QNStringAndIntTable.h"
#include "QN_Fader.h"
#include "QN_ListBox.h"
#include "QN_RichEditCtrlEx.h"
#include "QN_UniButton.h"
#include "QnTestCapture.h"
#include "ScrollBarTestSupport.h"

#include <gtest/gtest.h>

using edittest::HostDialog;
using edittest::PumpLayer;

namespace
{
// The base id of the lists under test. Tests that put further children into the same host use
// offsets from it (+1, +2, +5, +6), because taking over an existing window finds it by parent and
// id.
constexpr UINT kListId = 2001;
// LBS_NOTIFY is what makes Windows send LBN_SELCHANGE at all. LBS_NOINTEGRALHEIGHT stops the list
// from shrinking to whole rows, so the exact sizes and pixel regions checked below hold for any
// item height.
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;

// QNL_OPT_CREATE is always added, so a test that wants only to subclass must overwrite the options
// afterwards. The default rectangle gives a list of 120 by 100 pixels, which is five rows of 20. A
// caller that passes an option such as QNL_OPT_SETCOLOR fills in the matching fields itself; the
// others keep the zeros of a fresh record.
tagsQNLInitProperties ListRecord(DWORD options, DWORD flags = 0, RECT rect = {10, 10, 130, 110})
{
    tagsQNLInitProperties record;
    record.options = QNL_OPT_CREATE | options;
    record.style = kListStyle;
    record.rect = rect;
    record.flags = flags;
    return record;
}

// The width of the text in the font, as a screen DC measures it.
int ListTextWidth(HFONT font, const char* text)
{
    HDC dc = ::GetDC(nullptr);
    // A fresh DC holds the system font, so without this selection the width would be that of
    // another font. The old font goes back in before the DC is released.
    HGDIOBJ old = ::SelectObject(dc, font);
    SIZE extent = {};
    ::GetTextExtentPoint32A(dc, text, int(std::strlen(text)), &extent);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    return extent.cx;
}

// A window that answers the list box messages the page computation reads as a list box of three
// items whose items have no height.
LRESULT CALLBACK FlatListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // With these answers the vertical range must come out as 0 to 2, and the page must be worked
    // out from an item height of zero. Other list box messages fall through to DefWindowProc.
    switch (message)
    {
    case LB_GETCOUNT:
        return 3;
    case LB_GETITEMHEIGHT:
    case LB_GETTOPINDEX:
        return 0;
    default:
        return ::DefWindowProcA(window, message, wParam, lParam);
    }
}
} // namespace

// Each row pairs a constant's spelling with its compiled value, and the table must give the same
// number for that spelling. When a constant is added, renamed or renumbered, the table and this
// list have to change together.
TEST(ListBox, TheNamesAreTheVocabularys)
{
    struct Row
    {
        const char* name;
        DWORD value;
    };
    const Row rows[] = {
        {"QNL_OPT_NONE", QNL_OPT_NONE},
        {"QNL_OPT_SUBCLASS", QNL_OPT_SUBCLASS},
        {"QNL_OPT_CREATE", QNL_OPT_CREATE},
        {"QNL_OPT_MOVEWINDOW", QNL_OPT_MOVEWINDOW},
        {"QNL_OPT_INIT", QNL_OPT_INIT},
        {"QNL_OPT_SETCOLOR", QNL_OPT_SETCOLOR},
        {"QNL_OPT_SETFONT", QNL_OPT_SETFONT},
        {"QNL_OPT_QNSCROLLBARS", QNL_OPT_QNSCROLLBARS},
        {"QNL_OPT_HIDE_SCROLLBARS", QNL_OPT_HIDE_SCROLLBARS},
        {"QNL_OPT_SETITEMHEIGHT", QNL_OPT_SETITEMHEIGHT},
        {"QNL_FLG_NONE", QNL_FLG_NONE},
        {"QNL_FLG_QN_VSCROLLBAR", QNL_FLG_QN_VSCROLLBAR},
        {"QNL_FLG_QN_HSCROLLBAR", QNL_FLG_QN_HSCROLLBAR},
        {"QNL_FLG_REFLECT_TO_PARENT", QNL_FLG_REFLECT_TO_PARENT},
        {"QNRE_OPT_NONE", QNRE_OPT_NONE},
        {"QNRE_OPT_SUBCLASS", QNRE_OPT_SUBCLASS},
        {"QNRE_OPT_CREATE", QNRE_OPT_CREATE},
        {"QNRE_OPT_MOVEWINDOW", QNRE_OPT_MOVEWINDOW},
        {"QNRE_OPT_INIT", QNRE_OPT_INIT},
        {"QNRE_OPT_CREATEQNSCROLLBARS", QNRE_OPT_CREATEQNSCROLLBARS},
        {"QNRE_OPT_QNSCROLLBARH", QNRE_OPT_QNSCROLLBARH},
        {"QNRE_OPT_QNSCROLLBARV", QNRE_OPT_QNSCROLLBARV},
        {"QNRE_OPT_BACKGROUNDCOLOR", QNRE_OPT_BACKGROUNDCOLOR},
        {"QNRE_FLAG_NONE", QNRE_FLAG_NONE},
        {"QNRE_FLAG_USEQNSCROLLBARS", QNRE_FLAG_USEQNSCROLLBARS},
    };
    CQNStringAndIntTable vocabulary;
    for (const Row& row : rows)
        EXPECT_EQ(vocabulary.Lookup(row.name), int(row.value)) << row.name;
    // Fresh records are all zero: they apply nothing.
    const tagsQNLInitProperties list;
    const tagsQNREInitProperties richEdit;
    // The comparison covers the whole object byte by byte, so a single field with a default other
    // than zero makes it fail, whichever field it is.
    const std::vector<BYTE> zeroList(sizeof(list), 0), zeroRichEdit(sizeof(richEdit), 0);
    EXPECT_EQ(std::memcmp(&list, zeroList.data(), sizeof(list)), 0);
    EXPECT_EQ(std::memcmp(&richEdit, zeroRichEdit.data(), sizeof(richEdit)), 0);
}

TEST(ListBox, ARecordIsAppliedAndFailuresAnswerZero)
{
    // The host is declared before the lists, so C++ destroys it after them and they never outlive
    // their parent.
    HostDialog host;
    {
        CQN_ListBox list;
        tagsQNLInitProperties record = ListRecord(0);
        EXPECT_EQ(list.CreateDefaultListBox(nullptr, kListId, &record), 0);
        EXPECT_EQ(list.CreateDefaultListBox(&host, kListId, nullptr), 0);
        // The assignment drops the QNL_OPT_CREATE that ListRecord had set. Only taking over a
        // child with this id is left, and the host has none yet.
        record.options = QNL_OPT_SUBCLASS;
        EXPECT_EQ(list.CreateDefaultListBox(&host, kListId, &record), 0) << "no item to subclass";
        // None of the three refused calls may leave a window attached to the object.
        EXPECT_EQ(list.GetSafeHwnd(), nullptr);
    }

    CQN_ListBox list;
    // Each SET option here goes with fields filled in below: the four colours, the font and the
    // item height. All the values differ from one another, so two swapped fields would show.
    tagsQNLInitProperties record = ListRecord(QNL_OPT_INIT | QNL_OPT_SETCOLOR | QNL_OPT_SETFONT | QNL_OPT_SETITEMHEIGHT,
                                              QNL_FLG_REFLECT_TO_PARENT);
    record.textColor = RGB(1, 2, 3);
    record.backgroundColor = RGB(4, 5, 6);
    record.selectedTextColor = RGB(7, 8, 9);
    record.selectedBackgroundColor = RGB(10, 11, 12);
    // A negative height asks for a character height of 13 pixels; a positive one would mean the
    // cell height, which includes the internal leading.
    record.font.lfHeight = -13;
    lstrcpynA(record.font.lfFaceName, "Arial", LF_FACESIZE);
    record.itemHeight = 0x70015; // only the low 16 bits count
    ASSERT_EQ(list.CreateDefaultListBox(&host, kListId, &record), 1);
    EXPECT_EQ(list.GetListFlags(), QNL_FLG_REFLECT_TO_PARENT);
    EXPECT_EQ(list.GetTextColor(), RGB(1, 2, 3));
    EXPECT_EQ(list.GetBackgroundColor(), RGB(4, 5, 6));
    EXPECT_EQ(list.GetSelectedTextColor(), RGB(7, 8, 9));
    EXPECT_EQ(list.GetSelectedBackgroundColor(), RGB(10, 11, 12));
    // 0x70015 cut to its low 16 bits is 0x15, a height of 21 pixels.
    EXPECT_EQ(list.GetItemHeight(0), 0x15);
    LOGFONTA made = {};
    ASSERT_TRUE(::GetObjectA(list.GetListFont(), sizeof(made), &made));
    EXPECT_EQ(made.lfHeight, -13);
    EXPECT_STREQ(made.lfFaceName, "Arial");
    // The record's style names neither of these two bits, so the class must have added them. Owner
    // drawing lets it paint items in its own colours, and LBS_HASSTRINGS keeps the texts in the
    // list although it is owner-drawn.
    EXPECT_NE(list.GetStyle() & LBS_OWNERDRAWFIXED, 0u);
    EXPECT_NE(list.GetStyle() & LBS_HASSTRINGS, 0u);

    // An existing item is taken over and moved.
    CListBox item;
    ASSERT_TRUE(item.Create(kListStyle, CRect(0, 0, 50, 50), &host, kListId + 1));
    const HWND itemWindow = item.m_hWnd;
    // Detach gives up the handle without destroying the window. Otherwise two MFC objects would
    // claim one window, and the destructor of the first would destroy it.
    item.Detach();
    CQN_ListBox subclassed;
    tagsQNLInitProperties subclassRecord;
    subclassRecord.options = QNL_OPT_SUBCLASS | QNL_OPT_MOVEWINDOW;
    subclassRecord.rect = {20, 30, 140, 90};
    ASSERT_EQ(subclassed.CreateDefaultListBox(&host, kListId + 1, &subclassRecord), 1);
    // The same handle shows that the window was taken over and not replaced by a new one.
    EXPECT_EQ(subclassed.m_hWnd, itemWindow);
    CRect placed;
    subclassed.GetWindowRect(&placed);
    // GetWindowRect answers in screen coordinates, while the record's rectangle is in the parent's
    // client coordinates.
    host.ScreenToClient(&placed);
    EXPECT_EQ(placed, CRect(20, 30, 140, 90));
}

TEST(ListBox, TheVerticalBarGetsRangePageAndTopIndex)
{
    HostDialog host;
    CQN_ListBox list;
    tagsQNLInitProperties record =
        ListRecord(QNL_OPT_INIT | QNL_OPT_SETITEMHEIGHT, QNL_FLG_QN_VSCROLLBAR, {10, 10, 130, 110});
    // A native bar and a border are asked for on purpose, so that the size check below shows they
    // were taken away and not merely never there.
    record.style |= WS_VSCROLL | WS_BORDER;
    record.itemHeight = 20;
    ASSERT_EQ(list.CreateDefaultListBox(&host, kListId, &record), 1);

    // No frame and no native bar take room: the skinned bar stands beside the list.
    CRect window, client;
    list.GetWindowRect(&window);
    list.GetClientRect(&client);
    EXPECT_EQ(client.Size(), window.Size());

    SCROLLINFO info = list.CalcVerticalBarInfo();
    EXPECT_EQ(info.nMin, 0);
    // The maximum is the index of the last item, count minus one, so no items give -1. The page
    // still stays at 1 and does not become 0.
    EXPECT_EQ(info.nMax, -1) << "an empty list";
    EXPECT_EQ(info.nPage, 1u);
    // SIF_DISABLENOSCROLL makes a bar that has nothing to scroll go grey instead of disappearing.
    EXPECT_EQ(info.fMask, UINT(SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL));

    for (int i = 0; i < 30; ++i)
        list.AddString(("item " + std::to_string(i)).c_str());
    // With 30 items and five rows in view the highest possible top index is 25, so 7 is taken as
    // it stands and is not cut back.
    list.SetTopIndex(7);
    info = list.CalcVerticalBarInfo();
    EXPECT_EQ(info.nMax, 29);
    EXPECT_EQ(info.nPage, 5u) << "100 pixels of 20-pixel items";
    EXPECT_EQ(info.nPos, 7);

    // A list whose items answer no height pages by single pixels instead of dividing by zero.
    WNDCLASSA flatClass = {};
    flatClass.lpfnWndProc = FlatListProc;
    flatClass.hInstance = ::GetModuleHandleA(nullptr);
    flatClass.lpszClassName = "QnTestFlatList";
    ::RegisterClassA(&flatClass);
    ::CreateWindowExA(0, "QnTestFlatList", "", WS_CHILD | WS_VISIBLE, 0, 120, 100, 40, host.m_hWnd,
                      HMENU(UINT_PTR(kListId + 2)), flatClass.hInstance, nullptr);
    CQN_ListBox flat;
    tagsQNLInitProperties flatRecord;
    flatRecord.options = QNL_OPT_SUBCLASS;
    // The child just created carries this id, which is how the list finds it. The class behind it
    // is not LISTBOX, so its answers come from FlatListProc.
    ASSERT_EQ(flat.CreateDefaultListBox(&host, kListId + 2, &flatRecord), 1);
    info = flat.CalcVerticalBarInfo();
    EXPECT_EQ(info.nMax, 2);
    // The window is 40 pixels high and has no border. Counting a zero item height as one pixel
    // gives 40 / 1 = 40.
    EXPECT_EQ(info.nPage, 40u);
    flat.DestroyWindow();
}

// Either skinned bar takes the frame away: the whole window is the list, with no native bar in it.
TEST(ListBox, EitherSkinnedBarFlagLeavesNoFrameAndNoNativeBar)
{
    // Each flag is tried alone, because naming just one skinned bar must already remove both
    // native bars and the frame.
    for (DWORD flag : {QNL_FLG_QN_VSCROLLBAR, QNL_FLG_QN_HSCROLLBAR})
    {
        SCOPED_TRACE(flag == QNL_FLG_QN_VSCROLLBAR ? "vertical" : "horizontal");
        HostDialog host;
        CQN_ListBox list;
        tagsQNLInitProperties record = ListRecord(QNL_OPT_INIT | QNL_OPT_SETCOLOR | QNL_OPT_SETITEMHEIGHT, flag);
        // LBS_DISABLENOSCROLL shows a native vertical bar even when there is nothing to scroll, so
        // one left in place could not go unnoticed.
        record.style |= WS_VSCROLL | WS_HSCROLL | WS_BORDER | LBS_DISABLENOSCROLL;
        record.backgroundColor = RGB(220, 240, 200);
        record.itemHeight = 20;
        ASSERT_EQ(list.CreateDefaultListBox(&host, kListId, &record), 1);
        for (int i = 0; i < 30; ++i)
            list.AddString("item");
        // Both directions now have something to scroll: 1000 pixels of extent against a width of
        // 120, and 30 rows of 20 pixels against a height of 100.
        list.SetHorizontalExtent(1000);
        // RDW_FRAME includes the non-client area, where a border or native bar would be painted.
        // RDW_UPDATENOW finishes the painting before the capture below.
        list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);

        CRect window, client;
        list.GetWindowRect(&window);
        list.GetClientRect(&client);
        EXPECT_EQ(client.Size(), window.Size());
        // The window's own pixels, frame included: right of the item texts, where the native bars
        // would cross (the vertical one down the right edge, the horizontal one along the bottom),
        // only the list's background.
        HDC dc = ::GetWindowDC(list.m_hWnd);
        // A window DC has its origin at the window's top left corner, frame included, so the
        // capture starts at (0, 0) and not at the client origin.
        const qntest::Image32 shot = qntest::CaptureDC(dc, CRect(CPoint(0, 0), window.Size()));
        ::ReleaseDC(list.m_hWnd, dc);
        const uint32_t background = qntest::FromColorRef(record.backgroundColor);
        // The region runs from x = 60 to the right edge over the full height. Nothing is selected,
        // so a single other colour in it means a frame, a bar or a stray fill.
        EXPECT_TRUE(qntest::RegionIs(shot, {60, 0, window.Width(), window.Height()}, background));
    }
}

TEST(ListBox, SkinnedBarsStandBesideTheListFollowItAndScrollIt)
{
    HostDialog host;
    valuetest::BarSkin skin;
    tagsQNSBInitProperties vertical = skin.Record(true, CRect(), QNSB_FLAG_USEQNCONTROLS);
    tagsQNSBInitProperties horizontal = skin.Record(false, CRect(), QNSB_FLAG_USEQNCONTROLS);
    // The list box makes its bars itself, whatever the templates say.
    vertical.options = (vertical.options & ~QNSB_OPT_CREATE) | QNSB_OPT_SUBCLASS;
    CQN_ListBox list;
    tagsQNLInitProperties record =
        ListRecord(QNL_OPT_INIT | QNL_OPT_SETITEMHEIGHT | QNL_OPT_SETCOLOR | QNL_OPT_QNSCROLLBARS,
                   QNL_FLG_QN_VSCROLLBAR | QNL_FLG_QN_HSCROLLBAR, {10, 10, 130, 110});
    record.itemHeight = 20;
    record.backgroundColor = RGB(220, 240, 200);
    record.selectedBackgroundColor = RGB(120, 0, 60);
    record.scrollBarV = &vertical;
    record.scrollBarH = &horizontal;
    // This must be asked before the list is created, because the new bars take ids in the same
    // parent and the answer would then be another one.
    const UINT freeId = QNGUI_GetFreeRessourceID(host.m_hWnd);
    ASSERT_EQ(list.CreateDefaultListBox(&host, kListId, &record), 1);
    CQN_ScrollBar* v = list.GetQNScrollBar(true);
    CQN_ScrollBar* h = list.GetQNScrollBar(false);
    ASSERT_TRUE(v && v->GetSafeHwnd() && v->UsesControls());
    ASSERT_TRUE(h && h->GetSafeHwnd() && h->UsesControls());
    EXPECT_EQ(UINT(v->GetDlgCtrlID()), freeId) << "the parent's first free id";
    EXPECT_NE(h->GetDlgCtrlID(), v->GetDlgCtrlID());
    // The bars' window parent is the host, since they stand beside the list and not inside it.
    // Ownership is what sends their notices to the list instead.
    EXPECT_EQ(v->GetOwner(), &list) << "their scroll messages go to the list";

    auto inHost = [&](CWnd* window) {
        CRect r;
        window->GetWindowRect(&r);
        host.ScreenToClient(&r);
        return r;
    };
    auto expectBeside = [&](const CRect& listRect) {
        // The arrows at the ends of the strip right of the list and of the strip below it.
        EXPECT_EQ(inHost(v->GetArrow(true)).TopLeft(), CPoint(listRect.right, listRect.top));
        EXPECT_EQ(inHost(v->GetArrow(false)).bottom, listRect.bottom);
        EXPECT_EQ(inHost(h->GetArrow(true)).TopLeft(), CPoint(listRect.left, listRect.bottom));
        EXPECT_EQ(inHost(h->GetArrow(false)).right, listRect.right);
    };
    // The list holds no items yet, so the bars must be in place right from creation.
    expectBeside(CRect(10, 10, 130, 110));

    for (int i = 0; i < 30; ++i)
        list.AddString(("item " + std::to_string(i)).c_str());
    list.AddString("the widest item text of all of them");
    // There are 31 items and five rows in view, so the top index could go up to 26. Item 7 takes y
    // 0 to 20 and item 8, selected next, y 20 to 40.
    list.SetTopIndex(7);
    list.SetCurSel(8);
    list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // The items are drawn although the erase brings the bars in step.
    const qntest::Image32 shot = qntest::CaptureWindow(list.m_hWnd);
    // Each region lies two pixels inside its row and to the right of the short texts. The widest
    // item, number 30, is out of view and cannot reach into it.
    EXPECT_TRUE(qntest::RegionIs(shot, {100, 22, 118, 38}, qntest::FromColorRef(record.selectedBackgroundColor)));
    EXPECT_TRUE(qntest::RegionIs(shot, {100, 2, 118, 18}, qntest::FromColorRef(record.backgroundColor)));
    // The qualified call goes past any override in CQN_ScrollBar and reads the values that the
    // scroll bar control itself holds.
    auto barInfo = [](CQN_ScrollBar* bar) {
        SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        bar->CScrollBar::GetScrollInfo(&info, SIF_ALL);
        return info;
    };
    SCROLLINFO info = barInfo(v);
    EXPECT_EQ(info.nMax, 30);
    EXPECT_EQ(info.nPage, 5u) << "100 pixels of 20-pixel items";
    EXPECT_EQ(info.nPos, 7);
    info = barInfo(h);
    EXPECT_EQ(info.nMax, ListTextWidth(list.GetListFont(), "the widest item text of all of them"));
    // The horizontal page is counted in pixels and equals the list's width, 130 - 10.
    EXPECT_EQ(info.nPage, 120u);

    // The bar's arrow and thumb move the list to the bar's position.
    v->GetArrow(false)->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    v->GetArrow(false)->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    // One press on the lower arrow moves one item, from 7 to 8. The list and its bar are both
    // checked, since either could move without the other.
    EXPECT_EQ(list.GetTopIndex(), 8);
    EXPECT_EQ(v->CScrollBar::GetScrollPos(), 8);
    CQN_Fader& fader = *v->GetFader();
    // The geometry is brought up to date before the thumb's place is read. A press worked out from
    // an older position could miss the thumb and hit the track.
    fader.GetDrawer()->UpdateGeometry(&fader);
    const CPoint thumb = CRect(fader.GetDrawer()->ThumbRect.Get()).CenterPoint();
    valuetest::Press(fader, thumb);
    // The bar is only about 100 pixels long, so y = 600 drags far past its end. The position must
    // stop at the last full page: 30 - 5 + 1 = 26.
    valuetest::Move(fader, CPoint(thumb.x, 600));
    valuetest::Release(fader, CPoint(thumb.x, 600));
    EXPECT_EQ(list.GetTopIndex(), 26) << "the last page";
    EXPECT_EQ(v->CScrollBar::GetScrollPos(), list.GetTopIndex());

    // The bars follow the list.
    list.MoveWindow(20, 30, 100, 60);
    // Messages left over from the move are handled first, so that the bars are measured in their
    // final place.
    PumpLayer();
    expectBeside(CRect(20, 30, 120, 90));
    // The new height of 60 pixels holds three rows of 20.
    EXPECT_EQ(barInfo(v).nPage, 3u);

    // A named bar without its template fails the creation; a bar that is not named needs none.
    CQN_ListBox missing;
    // The flags still name both bars and the horizontal template is still set, so the missing
    // vertical template is the sole reason for the refusal.
    record.scrollBarV = nullptr;
    EXPECT_EQ(missing.CreateDefaultListBox(&host, kListId + 5, &record), 0);
    EXPECT_EQ(missing.GetQNScrollBar(true), nullptr);
    CQN_ListBox verticalOnly;
    record.scrollBarV = &vertical;
    record.scrollBarH = nullptr;
    // QNL_OPT_QNSCROLLBARS is still among the options; the flags alone decide which bars are made
    // and which templates are needed.
    record.flags = QNL_FLG_QN_VSCROLLBAR;
    ASSERT_EQ(verticalOnly.CreateDefaultListBox(&host, kListId + 6, &record), 1);
    EXPECT_NE(verticalOnly.GetQNScrollBar(true), nullptr);
    EXPECT_EQ(verticalOnly.GetQNScrollBar(false), nullptr);
}

TEST(ListBox, TheHorizontalExtentIsTheWidestTextInTheListFont)
{
    HostDialog host;
    CQN_ListBox list;
    tagsQNLInitProperties record = ListRecord(QNL_OPT_INIT | QNL_OPT_SETFONT, QNL_FLG_QN_HSCROLLBAR);
    record.style |= WS_HSCROLL;
    record.font.lfHeight = -20;
    lstrcpynA(record.font.lfFaceName, "Arial", LF_FACESIZE);
    ASSERT_EQ(list.CreateDefaultListBox(&host, kListId, &record), 1);
    const HFONT font = list.GetListFont();

    const char* texts[] = {"short", "a much longer item text", "mid length"};
    for (const char* text : texts)
        list.AddString(text);
    const int widest = ListTextWidth(font, "a much longer item text");
    // A guard for the test itself: if the texts came out equally wide, the checks below could not
    // tell the widest item from another.
    ASSERT_GT(widest, ListTextWidth(font, "mid length"));
    list.UpdateScrollBars();
    EXPECT_EQ(list.GetMaxTextWidth(), widest);
    EXPECT_EQ(list.GetHorizontalExtent(), widest);
    // The horizontal maximum is the width itself, unlike the vertical one, which is the item count
    // minus one.
    EXPECT_EQ(list.CalcHorizontalBarInfo().nMax, widest);

    // Items added later widen it; removing the widest measures again; so does a new font.
    list.InsertString(0, "the widest item text of them all by far");
    EXPECT_EQ(list.GetMaxTextWidth(), ListTextWidth(font, "the widest item text of them all by far"));
    list.DeleteString(0);
    // Getting the earlier width back means the remaining items were measured, since a stored
    // maximum alone can only grow.
    EXPECT_EQ(list.GetMaxTextWidth(), widest);
    LOGFONTA smaller = record.font;
    smaller.lfHeight = -10;
    ASSERT_TRUE(list.CreateListFont(&smaller));
    // The font is fetched anew because the handle kept in the local variable is the one from
    // before the change. The texts are the same, so the smaller width comes from the size alone.
    EXPECT_EQ(list.GetMaxTextWidth(), ListTextWidth(list.GetListFont(), "a much longer item text"));
    EXPECT_LT(list.GetMaxTextWidth(), widest);
    list.ResetContent();
    EXPECT_EQ(list.GetMaxTextWidth(), 0);
    // An erase keeps the extent in step.
    list.AddString("again");
    // RDW_ERASE with RDW_UPDATENOW makes the list erase its background before the call returns.
    // UpdateScrollBars is not called here, so the extent checked next must come from the erase.
    list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(list.GetHorizontalExtent(), ListTextWidth(list.GetListFont(), "again"));
}

// The platform's default processing adds the files of LB_DIR and LB_ADDFILE without LB_ADDSTRING: they
// widen the widest text all the same, in an unsorted list and in a sorted one, one file or several.
TEST(ListBox, FilesTheListAddsItselfWidenTheWidestText)
{
    // A folder of two files, one named far wider than the item the list holds before.
    char temp[MAX_PATH] = {};
    ASSERT_NE(::GetTempPathA(MAX_PATH, temp), 0u);
    // The process id keeps two test runs at the same time from sharing a folder. GetTempPath ends
    // its answer with a backslash, so none is added here.
    const std::string folder = std::string(temp) + "qnlistboxfiles" + std::to_string(::GetCurrentProcessId());
    ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS);
    const std::string wide = "a file name far wider than the item before.txt";
    for (const std::string& name : {std::string("b.txt"), wide})
    {
        const HANDLE file = ::CreateFileA((folder + "\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        ::CloseHandle(file);
    }
    // The cases below store raw pointers into this string and into the wide name as message
    // arguments. Both strings must stay alive and unchanged until the loop is done.
    const std::string pattern = folder + "\\*.txt";
    struct Case
    {
        const char* what;
        DWORD sort;
        UINT message;
        LPARAM argument;
    };
    const Case cases[] = {
        {"LB_DIR", 0, LB_DIR, reinterpret_cast<LPARAM>(pattern.c_str())},
        {"LB_DIR sorted", LBS_SORT, LB_DIR, reinterpret_cast<LPARAM>(pattern.c_str())},
        {"LB_ADDFILE", 0, LB_ADDFILE, reinterpret_cast<LPARAM>(wide.c_str())},
        {"LB_ADDFILE sorted", LBS_SORT, LB_ADDFILE, reinterpret_cast<LPARAM>(wide.c_str())},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        HostDialog host;
        CQN_ListBox list;
        tagsQNLInitProperties record = ListRecord(QNL_OPT_INIT | QNL_OPT_SETFONT, QNL_FLG_QN_HSCROLLBAR);
        // Sorting decides where a new entry lands, so the width may not depend on the added item
        // being the last one.
        record.style |= WS_HSCROLL | c.sort;
        record.font.lfHeight = -20;
        lstrcpynA(record.font.lfFaceName, "Arial", LF_FACESIZE);
        ASSERT_EQ(list.CreateDefaultListBox(&host, kListId, &record), 1);
        const HFONT font = list.GetListFont();
        // The item before is measured: the width is kept from here on.
        list.AddString("short item");
        ASSERT_EQ(list.GetMaxTextWidth(), ListTextWidth(font, "short item"));

        const int before = list.GetCount();
        // DDL_READWRITE is the attribute filter for LB_DIR; LB_ADDFILE does not use this argument.
        ASSERT_NE(list.SendMessage(c.message, DDL_READWRITE, c.argument), LB_ERR);
        ASSERT_GT(list.GetCount(), before);
        // The expected width is taken from the texts the list really holds, so the test does not
        // depend on how the platform writes a file name into it.
        int widest = 0;
        CString text;
        for (int i = 0; i < list.GetCount(); ++i)
        {
            list.GetText(i, text);
            widest = std::max(widest, ListTextWidth(font, text));
        }
        // Makes sure that a file really is wider than the first item; otherwise a width that was
        // never updated would pass too.
        ASSERT_GT(widest, ListTextWidth(font, "short item"));
        EXPECT_EQ(list.GetMaxTextWidth(), widest);
        list.UpdateScrollBars();
        EXPECT_EQ(list.GetHorizontalExtent(), widest);
    }
    // The files go first, because RemoveDirectory removes only an empty folder.
    for (const std::string& name : {std::string("b.txt"), wide})
        ::DeleteFileA((folder + "\\" + name).c_str());
    ::RemoveDirectoryA(folder.c_str());
}

TEST(ListBox, TheReflectFlagKeepsTheSelectionNoticeFromTheParent)
{
    struct Case
    {
        DWORD flags;
        int parentNotices;
    };
    // Without the flag the parent hears of the selection once; with it, not at all.
    for (const Case& c : {Case{0, 1}, Case{QNL_FLG_REFLECT_TO_PARENT, 0}})
    {
        SCOPED_TRACE(c.flags);
        HostDialog host;
        CQN_ListBox list;
        tagsQNLInitProperties record = ListRecord(QNL_OPT_INIT | QNL_OPT_SETITEMHEIGHT, c.flags);
        record.itemHeight = 20;
        ASSERT_EQ(list.CreateDefaultListBox(&host, kListId, &record), 1);
        for (const char* text : {"one", "two", "three"})
            list.AddString(text);
        PumpLayer();
        // Whatever creating and filling the list sent to the host is handled and then forgotten,
        // so the count below belongs to the click alone.
        host.Clear();
        // A click on the second item selects it as a user would.
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 30));
        // Setting the selection by code would not do here, since Windows sends no LBN_SELCHANGE
        // for LB_SETCURSEL.
        list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 30));
        PumpLayer();
        // The click at y = 30 falls into the second row, 20 to 40, which is index 1. The selection
        // must change in both cases; only the notice differs.
        EXPECT_EQ(list.GetCurSel(), 1);
        EXPECT_EQ(host.Count(kListId, LBN_SELCHANGE), c.parentNotices);
    }
}

TEST(ListBox, ItemsAreDrawnInTheirColours)
{
    HostDialog host;
    CQN_ListBox list;
    tagsQNLInitProperties record = ListRecord(QNL_OPT_SETCOLOR | QNL_OPT_SETITEMHEIGHT);
    record.textColor = RGB(0, 0, 160);
    record.backgroundColor = RGB(220, 240, 200);
    record.selectedTextColor = RGB(255, 255, 0);
    record.selectedBackgroundColor = RGB(120, 0, 60);
    record.itemHeight = 20;
    ASSERT_EQ(list.CreateDefaultListBox(&host, kListId, &record), 1);
    // All items have the same text, so any difference between the rows comes from the selection
    // and not from the letters.
    for (const char* text : {"WWWW", "WWWW", "WWWW"})
        list.AddString(text);
    list.SetCurSel(1);
    list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const qntest::Image32 shot = qntest::CaptureWindow(list.m_hWnd);

    using qntest::FromColorRef;
    // Right of the texts: the fills; below the items: the background.
    EXPECT_TRUE(qntest::RegionIs(shot, {80, 2, 115, 18}, FromColorRef(record.backgroundColor)));
    // Item 1 is selected and fills y 20 to 40; the region stays two pixels inside it, clear of the
    // row's edges.
    EXPECT_TRUE(qntest::RegionIs(shot, {80, 22, 115, 38}, FromColorRef(record.selectedBackgroundColor)));
    EXPECT_TRUE(qntest::RegionIs(shot, {80, 42, 115, 58}, FromColorRef(record.backgroundColor)));
    // Three rows of 20 pixels end at y = 60, so this area belongs to no item and shows the list's
    // own erase.
    EXPECT_TRUE(qntest::RegionIs(shot, {0, 62, 115, 98}, FromColorRef(record.backgroundColor)));
    // The texts in their colours.
    auto holds = [&](RECT r, COLORREF color) {
        // One pixel of exactly this colour is enough, because smoothed glyph edges blend with the
        // background. The right and bottom edges are not included.
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (shot.rgb(x, y) == FromColorRef(color))
                    return true;
        return false;
    };
    EXPECT_TRUE(holds({0, 0, 80, 20}, record.textColor));
    // The negative checks matter as much as the positive ones: they catch a text colour carried
    // over from one row to the next.
    EXPECT_FALSE(holds({0, 0, 80, 20}, record.selectedTextColor));
    EXPECT_TRUE(holds({0, 20, 80, 40}, record.selectedTextColor));
    EXPECT_FALSE(holds({0, 20, 80, 40}, record.textColor));
}

TEST(ListBox, FlatNativeBarsAreDisabledWhereSkinnedOnesReplaceThem)
{
    HostDialog host;
    CQN_ListBox list;
    // Only the horizontal bar is named as replaced, while the style below asks for both native
    // bars.
    tagsQNLInitProperties record = ListRecord(QNL_OPT_INIT | QNL_OPT_HIDE_SCROLLBARS, QNL_FLG_QN_HSCROLLBAR);
    // The list is empty, and LBS_DISABLENOSCROLL keeps the native vertical bar present even so.
    record.style |= WS_HSCROLL | WS_VSCROLL | LBS_DISABLENOSCROLL;
    ASSERT_EQ(list.CreateDefaultListBox(&host, kListId, &record), 1);
    SCROLLBARINFO horizontal = {}, vertical = {};
    // GetScrollBarInfo fails unless the size field is set beforehand.
    horizontal.cbSize = vertical.cbSize = sizeof(SCROLLBARINFO);
    ASSERT_TRUE(::GetScrollBarInfo(list.m_hWnd, OBJID_HSCROLL, &horizontal));
    ASSERT_TRUE(::GetScrollBarInfo(list.m_hWnd, OBJID_VSCROLL, &vertical));
    // Entry 0 of the state array describes the bar as a whole; the later entries stand for its
    // arrows, track parts and thumb.
    EXPECT_NE(horizontal.rgstate[0] & STATE_SYSTEM_UNAVAILABLE, 0u) << "replaced: disabled";
    // The vertical bar is not replaced; its state is the list's own.
    EXPECT_FALSE(CQN_ListBox().InitFlatScrollBars()) << "no window";
}
