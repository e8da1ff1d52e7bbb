// The rich edit field: creation from its record and its failures, its background colour on screen,
// the library's own reference on the Rich Edit 2.0 module, what Init changes, and the skinned bar
// beside the text area that follows the text.
#include <windows.h>

#include <afxcmn.h>

#include <string>

#include "EditTestSupport.h"
#include "QNGUILibrary.h"
#include "QN_RichEditCtrlEx.h"
#include "QN_UniButton.h"
#include "QnTestCapture.h"
#include "ScrollBarTestSupport.h"

#include <gtest/gtest.h>

using edittest::HostDialog;
using edittest::PumpLayer;

namespace
{
constexpr UINT kRichEditId = 3001;
// WS_VSCROLL gives the field a native scroll range. The skinned bar test reads that range with
// GetScrollInfo and compares the bar with it.
constexpr DWORD kRichEditStyle = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;

// QNRE_OPT_CREATE is added to whatever options the caller passes, so a test of taking over an
// existing item has to replace the options or start from an empty record. The rectangle is 160
// pixels wide and 80 high, and the resize test measures the text against that 80.
tagsQNREInitProperties RichEditRecord(DWORD options, DWORD flags = 0)
{
    tagsQNREInitProperties record;
    record.options = QNRE_OPT_CREATE | options;
    record.style = kRichEditStyle;
    record.rect = {10, 10, 170, 90};
    record.flags = flags;
    return record;
}

std::string Lower(std::string text)
{
    // The cast matters: tolower is undefined for negative values, which a plain char holds for
    // letters beyond ASCII.
    for (char& c : text)
        c = char(::tolower(static_cast<unsigned char>(c)));
    return text;
}
} // namespace

TEST(RichEdit, ARecordMakesAFieldInItsColourAndFailuresAnswerZero)
{
    HostDialog host;
    {
        CQN_RichEditCtrlEx field;
        tagsQNREInitProperties record = RichEditRecord(0);
        EXPECT_EQ(field.CreateDefaultRichEdit(nullptr, kRichEditId, &record), 0);
        EXPECT_EQ(field.CreateDefaultRichEdit(&host, kRichEditId, nullptr), 0);
        // The assignment replaces the options instead of adding to them, so the create option is
        // gone. The two calls before failed and left no window with this id on the host, hence
        // nothing to take over.
        record.options = QNRE_OPT_SUBCLASS;
        EXPECT_EQ(field.CreateDefaultRichEdit(&host, kRichEditId, &record), 0) << "no item to subclass";
        EXPECT_EQ(field.GetSafeHwnd(), nullptr);
    }

    CQN_RichEditCtrlEx field;
    tagsQNREInitProperties record = RichEditRecord(QNRE_OPT_BACKGROUNDCOLOR);
    // Leaves out WS_VSCROLL, so no scroll bar can cover part of the area whose colour is sampled.
    record.style = WS_CHILD | WS_VISIBLE | ES_MULTILINE;
    record.backgroundColor = RGB(0, 255, 0);
    ASSERT_EQ(field.CreateDefaultRichEdit(&host, kRichEditId, &record), 1);
    char className[32] = {};
    ::GetClassNameA(field.m_hWnd, className, sizeof(className));
    EXPECT_STREQ(className, "RichEdit20A");
    EXPECT_FALSE(field.getIsInitialized()) << "the field is not marked initialised";
    // RDW_UPDATENOW erases and paints before the call returns, so the capture on the next line
    // does not depend on the message loop.
    field.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const qntest::Image32 shot = qntest::CaptureWindow(field.m_hWnd);
    EXPECT_TRUE(qntest::RegionIs(shot, {20, 20, 150, 70}, qntest::Rgb(0, 255, 0)));

    // An existing item is taken over and moved.
    CRichEditCtrl item;
    ASSERT_TRUE(item.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &host, kRichEditId + 1));
    const HWND itemWindow = item.m_hWnd;
    // The window must leave its first C++ object before another one takes it over: MFC maps a
    // handle to one permanent object, and the destructor of `item` would otherwise destroy the
    // window. It lives on as a child of the host under its id.
    item.Detach();
    CQN_RichEditCtrlEx subclassed;
    tagsQNREInitProperties subclassRecord;
    subclassRecord.options = QNRE_OPT_SUBCLASS | QNRE_OPT_MOVEWINDOW;
    // Differs from the item's first rectangle (0, 0, 50, 50) in place and size, so the check below
    // can only pass if the window was really moved.
    subclassRecord.rect = {20, 100, 180, 150};
    ASSERT_EQ(subclassed.CreateDefaultRichEdit(&host, kRichEditId + 1, &subclassRecord), 1);
    EXPECT_EQ(subclassed.m_hWnd, itemWindow);
    CRect placed;
    subclassed.GetWindowRect(&placed);
    host.ScreenToClient(&placed);
    EXPECT_EQ(placed, CRect(20, 100, 180, 150));
}

TEST(RichEdit, TheModuleIsTheSystemFoldersAndLoadedOnce)
{
    HostDialog host;
    CQN_RichEditCtrlEx first, second;
    tagsQNREInitProperties record = RichEditRecord(0);
    ASSERT_EQ(first.CreateDefaultRichEdit(&host, kRichEditId, &record), 1);
    const HINSTANCE module = g_afxRichEditStateEx.m_hInstRichEdit20;
    ASSERT_NE(module, nullptr);
    ASSERT_EQ(second.CreateDefaultRichEdit(&host, kRichEditId + 1, &record), 1);
    EXPECT_EQ(g_afxRichEditStateEx.m_hInstRichEdit20, module);

    char path[MAX_PATH] = {}, folder[MAX_PATH] = {};
    ASSERT_GT(::GetModuleFileNameA(module, path, MAX_PATH), 0u);
    ASSERT_GT(::GetSystemDirectoryA(folder, MAX_PATH), 0u);
    // Windows paths ignore case and the two calls may spell the folder differently, so both sides
    // are lowered before the comparison.
    EXPECT_EQ(Lower(path), Lower(std::string(folder) + "\\riched20.dll"));
}

TEST(RichEdit, InitWithSkinnedBarsAsksForUpdatesAndKeepsTheSizeTheTextNeeds)
{
    struct Case
    {
        DWORD flags;
        bool asks;
    };
    for (const Case& c : {Case{QNRE_FLAG_NONE, false}, Case{QNRE_FLAG_USEQNSCROLLBARS, true}})
    {
        SCOPED_TRACE(c.flags);
        HostDialog host;
        CQN_RichEditCtrlEx field;
        tagsQNREInitProperties record = RichEditRecord(QNRE_OPT_INIT, c.flags);
        ASSERT_EQ(field.CreateDefaultRichEdit(&host, kRichEditId, &record), 1);
        EXPECT_EQ(field.GetRichEditFlags(), c.flags);
        // Read before the test sets the same two bits itself further down; after that the mask
        // would no longer show what Init did.
        const long mask = field.GetEventMask();
        EXPECT_EQ((mask & ENM_UPDATE) != 0, c.asks);
        EXPECT_EQ((mask & ENM_REQUESTRESIZE) != 0, c.asks);

        // The field keeps the size its text needs, and the parent hears of it as of a plain rich edit.
        field.SetEventMask(field.GetEventMask() | ENM_UPDATE | ENM_REQUESTRESIZE);
        host.Clear();
        // Eight lines need more than the record's 80 pixels. Both cases have the two event bits
        // set by now, so a difference in the requested height comes from the flag and not from the
        // mask.
        field.SetWindowText("one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix\r\nseven\r\neight");
        field.RequestResize();
        PumpLayer();
        EXPECT_GE(host.Count(kRichEditId, EN_UPDATE), 1);
        EXPECT_EQ(field.GetRequestedContent().Height() > 80, c.asks);
    }
}

TEST(RichEdit, ASkinnedVerticalBarStandsRightOfTheTextAndFollowsIt)
{
    for (const DWORD hideFitting : {DWORD(0), QNRE_FLAG_HIDE_FITTING_SCROLLBARS})
    {
        SCOPED_TRACE(hideFitting);
        HostDialog host;
        valuetest::BarSkin skin;
        tagsQNSBInitProperties bar = skin.Record(true, CRect(), QNSB_FLAG_USEQNCONTROLS);
        // The bar's own record no longer asks for creation, yet a bar with a window is expected
        // once the field is made.
        bar.options &= ~QNSB_OPT_CREATE;
        tagsQNREInitProperties record =
            RichEditRecord(QNRE_OPT_INIT | QNRE_OPT_QNSCROLLBARV | QNRE_OPT_CREATEQNSCROLLBARS,
                           QNRE_FLAG_USEQNSCROLLBARS | hideFitting);
        // In a dialog, Return goes to the default button unless a multiline edit has this style;
        // the typing below needs it to start new lines.
        record.style |= ES_WANTRETURN;
        record.scrollBarV = &bar;
        record.scrollBarVStyle = WS_VISIBLE;
        // Asked before the field exists, because the bar takes an id during creation and the
        // answer afterwards would be a different one.
        const UINT freeId = QNGUI_GetFreeRessourceID(host.m_hWnd);
        CQN_RichEditCtrlEx field;
        ASSERT_EQ(field.CreateDefaultRichEdit(&host, kRichEditId, &record), 1);
        EXPECT_EQ(field.GetQNScrollBar(0), nullptr);
        CQN_ScrollBar* v = field.GetQNScrollBar(1);
        ASSERT_TRUE(v && v->GetSafeHwnd() && v->UsesControls());
        EXPECT_EQ(UINT(v->GetDlgCtrlID()), freeId) << "the parent's first free id";
        EXPECT_EQ(v->GetOwner(), &field);
        EXPECT_NE(v->getFlags() & QNSB_FLAG_NOINTERNALUPDATE, 0u) << "the field scrolls itself";

        // The bar runs down the right of the window; the text area ends where it starts, and the
        // window region ends there too.
        CRect window, client;
        field.GetWindowRect(&window);
        host.ScreenToClient(&window);
        field.GetClientRect(&client);
        field.ClientToScreen(&client);
        host.ScreenToClient(&client);
        // `less` is the arrow at the top of the bar and `more` the one at the bottom; together
        // they show that the bar spans the full window height.
        CRect less, more;
        v->GetArrow(true)->GetWindowRect(&less);
        v->GetArrow(false)->GetWindowRect(&more);
        host.ScreenToClient(&less);
        host.ScreenToClient(&more);
        EXPECT_EQ(less.TopLeft(), CPoint(client.right, window.top));
        EXPECT_EQ(less.right, window.right);
        EXPECT_EQ(more.bottom, window.bottom);
        CRgn region;
        // GetWindowRgn copies into a region that must already exist, so an empty one is made
        // first. The copy is in window coordinates, which is why window.left is subtracted from
        // client.right below.
        region.CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(::GetWindowRgn(field.m_hWnd, static_cast<HRGN>(region.GetSafeHandle())), ERROR);
        CRect box;
        region.GetRgnBox(&box);
        EXPECT_EQ(box.right, client.right - window.left) << "nothing of the window right of the text";
        EXPECT_EQ(v->IsWindowVisible() != FALSE, hideFitting == 0) << "empty: it fits";

        // Typing past the bottom: the bar takes the native range and position.
        field.SetFocus();
        // Twelve lines overflow the 80 pixel field, and the caret at the end pulls the view down,
        // so the native position leaves zero and the arrow has something to scroll back.
        for (int i = 0; i < 12; ++i)
        {
            edittest::Type(field.m_hWnd, ("line " + std::to_string(i)).c_str());
            edittest::PressKey(field.m_hWnd, VK_RETURN);
        }
        SCROLLINFO native = {sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        ASSERT_TRUE(::GetScrollInfo(field.m_hWnd, SB_VERT, &native));
        SCROLLINFO skinned = {sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        // The qualified name calls the MFC base class directly, so the values compared are those
        // the bar's window holds.
        ASSERT_TRUE(v->CScrollBar::GetScrollInfo(&skinned, SIF_ALL));
        EXPECT_GT(native.nMax, int(native.nPage)) << "the text overflows";
        EXPECT_GT(native.nPos, 0);
        EXPECT_EQ(skinned.nMax, native.nMax);
        EXPECT_EQ(skinned.nPage, native.nPage);
        EXPECT_EQ(skinned.nPos, native.nPos);
        EXPECT_TRUE(v->IsWindowVisible()) << "the text does not fit";

        // The bar's arrow scrolls the field, and the bar follows.
        const int before = native.nPos;
        // A press and a release inside the upper arrow make one click. SendMessage returns only
        // after each has been handled.
        v->GetArrow(true)->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
        v->GetArrow(true)->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
        PumpLayer();
        ::GetScrollInfo(field.m_hWnd, SB_VERT, &native);
        EXPECT_LT(native.nPos, before);
        // Compared with the position read again after the click, not with the one from before it.
        EXPECT_EQ(v->CScrollBar::GetScrollPos(), native.nPos);
    }
}

TEST(RichEdit, ABarWithoutATemplateIsANativeOneInTheStrip)
{
    HostDialog host;
    // scrollBarV stays unset and only an id is given, so the bar comes without arrow and fader
    // controls but still leaves the scrolling to the field.
    tagsQNREInitProperties record =
        RichEditRecord(QNRE_OPT_INIT | QNRE_OPT_QNSCROLLBARV, QNRE_FLAG_USEQNSCROLLBARS);
    record.scrollBarVId = 3050;
    CQN_RichEditCtrlEx field;
    ASSERT_EQ(field.CreateDefaultRichEdit(&host, kRichEditId, &record), 1);
    CQN_ScrollBar* v = field.GetQNScrollBar(1);
    ASSERT_TRUE(v && v->GetSafeHwnd());
    EXPECT_FALSE(v->UsesControls());
    EXPECT_TRUE(v->IsVertical());
    EXPECT_EQ(v->GetDlgCtrlID(), 3050);
    EXPECT_NE(v->getFlags() & QNSB_FLAG_NOINTERNALUPDATE, 0u);

    // Without the flag no bar is made.
    CQN_RichEditCtrlEx plain;
    // The options still ask for a vertical bar; only the flag is cleared, which shows that the
    // option alone is not enough. The direct call to CreateScrollBar below is refused for the same
    // reason.
    record.flags = QNRE_FLAG_NONE;
    ASSERT_EQ(plain.CreateDefaultRichEdit(&host, kRichEditId + 1, &record), 1);
    EXPECT_EQ(plain.GetQNScrollBar(1), nullptr);
    plain.CreateScrollBar(1, 3051, 0, 0, nullptr);
    EXPECT_EQ(plain.GetQNScrollBar(1), nullptr);
    // This field does have the flag, so here it is the index that is refused: 2 lies past the 0
    // and 1 that name its bars.
    field.CreateScrollBar(2, 3052, 0, 0, nullptr);
    EXPECT_EQ(field.GetQNScrollBar(2), nullptr);
}
