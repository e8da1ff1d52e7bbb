// The edit field's skinned scroll bars: made from the record in the frame strips of the native bars
// and laid along the window's bottom and right, mirroring the native scroll information after text
// is set, typed and scrolled, cutting the native bars off with the window region, and deleted with
// InitFlags and with the edit.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "EditTestSupport.h"
#include "QNSBInitProperties.h"
#include "QN_ScrollBar.h"
#include "detail/QNEditGeometry.h"
#include "detail/ScrollBarGeometry.h"

namespace
{
using namespace edittest;

// The two scroll styles give the edit native bars, whose ranges and positions the skinned bars
// copy; the automatic scrolling lets typed text move them.
constexpr DWORD kMultiLine = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL |
                             WS_VSCROLL | WS_HSCROLL;

// Gives the window's outer rectangle in client coordinates of its parent, so that bars, edit and
// text area can be compared in one system. The window must have a parent.
CRect InParent(const CWnd& window)
{
    CRect rect;
    window.GetWindowRect(&rect);
    window.GetParent()->ScreenToClient(&rect);
    return rect;
}

// The record asks for both bars; `extraOptions` adds to that. The rectangle holds edges, not
// sizes: the edit is 180 pixels wide and 110 high.
tagsQNEInitProperties Record(DWORD extraOptions)
{
    tagsQNEInitProperties record;
    record.options = QNE_OPT_CREATE | QNE_OPT_INITFLAGS | QNE_OPT_QNSCROLLBARH | QNE_OPT_QNSCROLLBARV |
                     QNE_OPT_CREATEQNSCROLLBARS | extraOptions;
    record.style = kMultiLine;
    record.rect = {20, 20, 200, 130};
    record.extendedFlags = QNE_XFLG_USEQNSCROLLBARS;
    return record;
}

// The native bar's range, page and position as the skinned bar holds them.
void ExpectMirrored(CQN_Edit& edit, int bar)
{
    SCROLLINFO native = {sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(::GetScrollInfo(edit.m_hWnd, bar == 0 ? SB_HORZ : SB_VERT, &native));
    SCROLLINFO skinned = {sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    // The call names CScrollBar so that the answer comes from the scroll bar control itself and
    // not from a version in the derived class.
    ASSERT_TRUE(edit.GetQNScrollBar(bar, false)->CScrollBar::GetScrollInfo(&skinned, SIF_ALL));
    EXPECT_EQ(skinned.nMin, native.nMin) << "bar " << bar;
    EXPECT_EQ(skinned.nMax, native.nMax) << "bar " << bar;
    EXPECT_EQ(skinned.nPage, native.nPage) << "bar " << bar;
    EXPECT_EQ(skinned.nPos, native.nPos) << "bar " << bar;
}
} // namespace

TEST(EditScrollBars, TheStripsOfTheFrameFollowFromWindowFrameClientAndInsets)
{
    using qngui::input::detail::ScrollBarStrip;
    const CRect window(20, 20, 200, 130);
    const CRect frame(1, 1, 18, 18);
    // The client size follows from the other two: 180 - 1 - 18 = 161 and 110 - 1 - 18 = 91. The
    // horizontal strip then starts at 20 + 1 + 91 = 112 and the vertical one at 20 + 1 + 161 =
    // 182, each running to the window's outer edge.
    const CSize client(161, 91);
    EXPECT_EQ(ScrollBarStrip(window, frame, client, RECT{0, 0, 0, 0}, false), CRect(20, 112, 200, 130));
    EXPECT_EQ(ScrollBarStrip(window, frame, client, RECT{0, 0, 0, 0}, true), CRect(182, 20, 200, 130));
    // Insets shrink the strip on each side: left 20 + 1, top 112 + 2, right 200 - 3, bottom 130 -
    // 4.
    EXPECT_EQ(ScrollBarStrip(window, frame, client, RECT{1, 2, 3, 4}, false), CRect(21, 114, 197, 126));
    EXPECT_EQ(ScrollBarStrip(window, frame, client, RECT{1, 2, 3, 4}, true), CRect(183, 22, 197, 126));
}

TEST(EditScrollBars, BarsStandInTheFrameAndMirrorTheNativeInformation)
{
    HostDialog host;
    tagsQNEInitProperties record = Record(0);
    CQN_Edit edit;
    ASSERT_EQ(edit.CreateDefaultEdit(&host, kEditId, &record), 1);
    CQN_ScrollBar* h = edit.GetQNScrollBar(0, false);
    CQN_ScrollBar* v = edit.GetQNScrollBar(1, false);
    ASSERT_TRUE(h && h->GetSafeHwnd());
    ASSERT_TRUE(v && v->GetSafeHwnd());
    EXPECT_TRUE(v->IsVertical());
    EXPECT_FALSE(h->IsVertical());
    EXPECT_NE(h->GetDlgCtrlID(), v->GetDlgCtrlID());
    EXPECT_EQ(h->GetOwner(), &edit) << "their scroll messages go to the edit";

    // Laid along the bottom and the right of the window, the text area ending where they start.
    const CRect window = InParent(edit);
    const CRect hr = InParent(*h), vr = InParent(*v);
    EXPECT_EQ(hr.left, window.left);
    EXPECT_EQ(hr.bottom, window.bottom);
    // Each bar stops where the other begins, so the square in the bottom right corner belongs to
    // neither.
    EXPECT_EQ(hr.right, vr.left);
    EXPECT_EQ(vr.top, window.top);
    EXPECT_EQ(vr.right, window.right);
    EXPECT_EQ(vr.bottom, hr.top);
    CRect client;
    edit.GetClientRect(&client);
    // The client rectangle starts at its own (0, 0) and has to pass through screen coordinates
    // before it can be compared with the bars.
    edit.ClientToScreen(&client);
    host.ScreenToClient(&client);
    EXPECT_EQ(client.right, vr.left);
    EXPECT_EQ(client.bottom, hr.top);

    // Setting, typing and scrolling: the bars hold what the native bars hold.
    std::string lines;
    // Forty lines are far more than the field can show, so the vertical bar gets a real range to
    // copy.
    for (int i = 0; i < 40; ++i)
        lines += "line " + std::to_string(i) + "\r\n";
    edit.SetWindowText(lines.c_str());
    PumpLayer();
    ExpectMirrored(edit, 1);
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ::GetScrollInfo(edit.m_hWnd, SB_VERT, &info);
    // `nPage` is unsigned; the cast keeps the comparison between signed numbers.
    EXPECT_GT(info.nMax, int(info.nPage)) << "the text overflows";

    edit.SendMessage(EM_SCROLL, SB_PAGEDOWN);
    PumpLayer();
    ::GetScrollInfo(edit.m_hWnd, SB_VERT, &info);
    // A position above 0 makes the next comparison meaningful, as two bars resting at 0 would
    // agree without any copying.
    EXPECT_GT(info.nPos, 0);
    ExpectMirrored(edit, 1);

    edit.SetFocus();
    edit.SetSel(0, 0);
    Type(edit.m_hWnd, "a long first line that runs past the right edge of the field, and on, and on");
    ExpectMirrored(edit, 0);
    ExpectMirrored(edit, 1);
    ::GetScrollInfo(edit.m_hWnd, SB_HORZ, &info);
    EXPECT_GT(info.nPos, 0) << "the field scrolled sideways while typing";

    // InitFlags deletes the bars.
    const HWND hWindow = h->m_hWnd, vWindow = v->m_hWnd;
    // The flags passed still ask for both bars, yet the existing ones are deleted and none are
    // made in their place. `h` and `v` must not be used from here on, which is why the window
    // handles were saved first.
    edit.InitFlags(0, QNE_XFLG_USEQNSCROLLBARS);
    EXPECT_EQ(edit.GetQNScrollBar(0, false), nullptr);
    EXPECT_EQ(edit.GetQNScrollBar(1, false), nullptr);
    EXPECT_FALSE(::IsWindow(hWindow));
    EXPECT_FALSE(::IsWindow(vWindow));
}

TEST(EditScrollBars, TheRegionCutsTheNativeBarsOffAndTheBarsGoWithTheEdit)
{
    HostDialog host;
    tagsQNEInitProperties record = Record(QNE_OPT_HIDESCROLLBARS);
    // Held by pointer so that the edit can be destroyed while its dialog lives on; the bars then
    // vanish because of the edit, not because of their parent window.
    auto edit = std::make_unique<CQN_Edit>();
    ASSERT_EQ(edit->CreateDefaultEdit(&host, kEditId, &record), 1);
    CRgn region;
    // GetWindowRgn copies into a region that already exists, so an empty one is made first. It
    // returns ERROR when the window has no region.
    region.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(edit->m_hWnd, static_cast<HRGN>(region.GetSafeHandle())), ERROR);
    CRect box;
    region.GetRgnBox(&box);
    CRect client;
    edit->GetClientRect(&client);
    const CRect frame = edit->GetFrameOffset();
    EXPECT_EQ(box, qngui::controls::detail::ScrollHostRegionRect(client, 3, frame));
    // Window regions are measured from the window's top left corner, so the text area ends at the
    // left frame width plus the client width.
    EXPECT_EQ(box.right, frame.left + client.Width()) << "nothing right of the text area";

    const HWND h = edit->GetQNScrollBar(0, false)->m_hWnd;
    const HWND v = edit->GetQNScrollBar(1, false)->m_hWnd;
    edit.reset();
    EXPECT_FALSE(::IsWindow(h));
    EXPECT_FALSE(::IsWindow(v));
}

TEST(EditScrollBars, BarsNeedTheFlagsAndAParentAndMayBeMadeWithoutARecord)
{
    HostDialog host;
    CQN_Edit edit;
    ASSERT_TRUE(edit.Create(kMultiLine, CRect(20, 20, 200, 130), &host, kEditId));
    // Only 0 and 1 name a bar; another index gives null even with the second argument true.
    EXPECT_EQ(edit.GetQNScrollBar(2, true), nullptr);
    edit.InitializeQNScrollBar(0, 501, 0, 0, nullptr);
    EXPECT_EQ(edit.GetQNScrollBar(0, false), nullptr) << "without the extended flags nothing is made";

    // Only the vertical bar is allowed now, and the same kind of call that made nothing before
    // succeeds.
    edit.InitFlags(0, QNE_XFLG_USEQNSCROLLBARV);
    edit.InitializeQNScrollBar(1, 502, 0, 0, nullptr);
    CQN_ScrollBar* v = edit.GetQNScrollBar(1, false);
    ASSERT_TRUE(v && v->GetSafeHwnd());
    EXPECT_TRUE(v->IsVertical());
    EXPECT_EQ(v->GetDlgCtrlID(), 502);
    EXPECT_NE(v->getFlags() & QNSB_FLAG_NOINTERNALUPDATE, 0u);
    const CRect window = InParent(edit), vr = InParent(*v);
    EXPECT_EQ(vr.right, window.right);
    EXPECT_EQ(vr.top, window.top);
    EXPECT_EQ(vr.bottom, window.bottom) << "alone, it runs the whole height";
    edit.SetWindowText("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n14\r\n15");
    // Nothing is pumped in between: the bar has to be up to date when SetWindowText returns.
    ExpectMirrored(edit, 1);
    edit.DisposeQNScrollBars(1);
    EXPECT_EQ(edit.GetQNScrollBar(1, false), nullptr);
}
