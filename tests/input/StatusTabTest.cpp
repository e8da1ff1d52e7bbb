// The status bar's drawn panes and the tab control's button tabs: pixels of the panes, the plain bar
// when the mode is clear, selection by buttons with the parent's notification, swallowed native
// clicks, the buttons' layout and the page painted by listeners.
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "PanelTestSupport.h"
#include "QNBInitProperties.h"
#include "QN_DateTimeCtrl.h"
#include "QN_SpinButtonCtrl.h"
#include "QN_StatusBarCtrl.h"
#include "QN_TabCtrl.h"
#include "QnTestHeap.h"
#include "QnTestWindow.h"

#include <gtest/gtest.h>

using namespace paneltest;
using qntest::RegionIs;

namespace
{
constexpr DWORD kBarStyle = WS_CHILD | WS_VISIBLE | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;

void SetUpParts(CStatusBarCtrl& bar)
{
    int edges[] = {120, -1};
    bar.SetParts(2, edges);
}
} // namespace

// A pane drawn by the bar: four nested frames, then the text inside the margins; a pane without a
// text and a bar whose mode is clear draw nothing.
TEST(StatusBar, DrawItemPaintsFramesAndTextAsTheModeSays)
{
    HostDialog host;
    CQN_StatusBarCtrl bar;
    ASSERT_TRUE(bar.Create(kBarStyle, CRect(0, 100, 300, 124), &host, 2301));
    bar.SetPaneText(0, "Ready");
    bar.SetPaneTextColor(RGB(250, 250, 0));
    const COLORREF frames[4] = {RGB(10, 0, 0), RGB(0, 20, 0), RGB(0, 0, 30), RGB(40, 40, 40)};
    for (int i = 0; i < 4; ++i)
        bar.SetFrameColor(i, frames[i]);

    struct Case
    {
        DWORD mode;
        UINT pane;
        bool drawn;
    } cases[] = {{CQN_StatusBarCtrl::ModeDrawPanes, 0, true}, {CQN_StatusBarCtrl::ModeDrawPanes, 1, false}, {0, 0, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pane);
        bar.SetMode(c.mode);
        qntest::TestDib dib(100, 20, kFill);
        DRAWITEMSTRUCT item = {};
        item.CtlType = ODT_STATIC;
        item.itemID = c.pane;
        item.hwndItem = bar.m_hWnd;
        item.hDC = dib.dc();
        item.rcItem = RECT{0, 0, 100, 20};
        bar.DrawItem(&item);
        const qntest::Image32 image = dib.Read();
        if (!c.drawn)
        {
            EXPECT_TRUE(RegionIs(image, CRect(0, 0, 100, 20), kFill));
            continue;
        }
        EXPECT_TRUE(RegionIs(image, CRect(99, 0, 100, 20), edittest::Px(frames[0])));
        EXPECT_TRUE(RegionIs(image, CRect(0, 19, 100, 20), edittest::Px(frames[0])));
        EXPECT_TRUE(RegionIs(image, CRect(0, 0, 99, 1), edittest::Px(frames[1])));
        EXPECT_TRUE(RegionIs(image, CRect(0, 0, 1, 19), edittest::Px(frames[1])));
        EXPECT_TRUE(RegionIs(image, CRect(98, 1, 99, 19), edittest::Px(frames[2])));
        // The text lies inside the margins (4, 0, 5, 2) of the innermost frame.
        int textPixels = 0;
        CRect ink(100, 20, 0, 0);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 100; ++x)
                if (image.rgb(x, y) == qntest::Rgb(250, 250, 0))
                {
                    ++textPixels;
                    ink.UnionRect(ink, CRect(x, y, x + 1, y + 1));
                }
        EXPECT_GT(textPixels, 0);
        EXPECT_GE(ink.left, 1 + 4);
        EXPECT_LE(ink.bottom, 17 - 2);
        EXPECT_TRUE(RegionIs(image, CRect(80, 2, 92, 4), edittest::Px(frames[3])));
    }
}

// With the mode clear the bar is the platform's; with it the platform asks the bar for its panes,
// and the pane without a text is left as the platform shows it.
TEST(StatusBar, TheWindowIsThePlatformsBarUntilTheModeDrawsItsPanes)
{
    HostDialog host;
    CQN_StatusBarCtrl bar;
    CStatusBarCtrl plain;
    ASSERT_TRUE(bar.Create(kBarStyle, CRect(0, 100, 300, 124), &host, 2301));
    ASSERT_TRUE(plain.Create(kBarStyle, CRect(0, 150, 300, 174), &host, 2302));
    SetUpParts(bar);
    SetUpParts(plain);
    bar.SetPaneText(0, "Ready");
    plain.SetText("Ready", 0, 0);
    bar.UpdateWindow();
    plain.UpdateWindow();
    EXPECT_TRUE(qntest::ImagesMatch(qntest::CaptureWindow(bar.m_hWnd), qntest::CaptureWindow(plain.m_hWnd),
                                    "statusbar-plain"));

    bar.SetFrameColor(3, RGB(40, 40, 40));
    bar.SetMode(CQN_StatusBarCtrl::ModeDrawPanes);
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    plain.SetText("", 0, 0);
    plain.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const qntest::Image32 drawn = qntest::CaptureWindow(bar.m_hWnd), platform = qntest::CaptureWindow(plain.m_hWnd);
    CRect pane0, pane1;
    bar.GetRect(0, &pane0);
    bar.GetRect(1, &pane1);
    int inner = 0;
    for (int y = pane0.top; y < pane0.bottom; ++y)
        for (int x = pane0.left; x < pane0.right; ++x)
            inner += drawn.rgb(x, y) == qntest::Rgb(40, 40, 40) ? 1 : 0;
    EXPECT_GT(inner, pane0.Width() * pane0.Height() / 4) << "the first pane is the bar's";
    for (int y = pane1.top + 2; y < pane1.bottom - 2; ++y)
        for (int x = pane1.left + 2; x < pane1.right - 2; ++x)
            ASSERT_EQ(platform.rgb(x, y), drawn.rgb(x, y)) << "the second pane at " << x << ", " << y;
}

namespace
{
constexpr UINT kTabId = 2401;

// A host that records the tab control's notifications.
class TabHost : public HostDialog
{
  public:
    std::vector<NMHDR> notes;

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY && lParam)
        {
            const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->code == static_cast<UINT>(TCN_SELCHANGE))
                notes.push_back(*header);
        }
        return HostDialog::WindowProc(message, wParam, lParam);
    }
};

struct PagePainter : CQN_TabCtrlListener
{
    std::vector<CRect> pages;
    int depth = 0, deepest = 0;
    CWnd* repaint = nullptr;
    void qntcPaintPage(CQN_Sender*, CDC* dc, RECT* page) override
    {
        ++depth;
        deepest = std::max(deepest, depth);
        pages.emplace_back(*page);
        if (dc)
            dc->FillSolidRect(page, RGB(0, 120, 0));
        if (repaint)
            repaint->SendMessage(WM_PAINT, 0, 0); // a nested paint must not reach the listeners
        --depth;
    }
};

class TabTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.GetSafeHwnd());
        MakePicture(skin, 120, 20, [](int x, int) { return x < 60 ? RGB(90, 90, 200) : RGB(200, 90, 90); });
        ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(10, 10, 310, 160), &host, kTabId));
        for (const char* text : {"One", "Two", "Three"})
            tabs.InsertItem(tabs.GetItemCount(), text);
        for (int i = 0; i < 3; ++i)
        {
            auto* button = new CQN_UniButton();
            tagsQNBInitProperties record;
            record.options = QNB_OPT_INIT;
            record.standardDIB = &skin;
            record.pressedDIB = &skin;
            record.disabledDIB = &skin;
            record.placement = RECT{0, 0, 60, 20};
            ASSERT_TRUE(button->CStatic::Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(10 + 70 * i, 2, 70 + 70 * i, 22),
                                                &tabs, 2410 + i));
            ASSERT_EQ(1, button->CreateDefaultButton(&tabs, 2410 + i, &record));
            ASSERT_EQ(i, tabs.AddTabRecord("tab", button));
        }
    }
    void Click(CQN_UniButton& button)
    {
        CPoint at(5, 5);
        button.ClientToScreen(&at);
        ::SetCursorPos(at.x, at.y);
        button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        qntest::PumpMessages(0);
    }
    TabHost host;
    CQN_DIB skin;
    CQN_TabCtrl tabs;
};
} // namespace

// A press on the third tab's button selects tab 2 and tells the parent once; after the release only
// that button is checked. Clicks on the native tabs are swallowed.
TEST_F(TabTest, AButtonSelectsItsTabAndTellsTheParent)
{
    tabs.SetMode(CQN_TabCtrl::ModeButtonTabs);
    tabs.GetTabButton(0)->SetCheck(1, TRUE);
    Click(*tabs.GetTabButton(2));
    EXPECT_EQ(2, tabs.GetCurSel());
    ASSERT_EQ(1u, host.notes.size());
    EXPECT_EQ(tabs.m_hWnd, host.notes[0].hwndFrom);
    EXPECT_EQ(UINT_PTR(kTabId), host.notes[0].idFrom);
    EXPECT_EQ(0, tabs.GetTabButton(0)->GetCheck());
    EXPECT_EQ(0, tabs.GetTabButton(1)->GetCheck());
    EXPECT_EQ(1, tabs.GetTabButton(2)->GetCheck());
    EXPECT_EQ(2, tabs.FindTab(tabs.GetTabButton(2)));

    CRect first;
    tabs.GetItemRect(0, &first);
    tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(first.CenterPoint().x, first.CenterPoint().y));
    tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(first.CenterPoint().x, first.CenterPoint().y));
    EXPECT_EQ(2, tabs.GetCurSel()) << "the native tab's click was swallowed";

    // Without the mode the buttons select nothing.
    tabs.SetMode(0);
    EXPECT_EQ(-1, tabs.FindTab(tabs.GetTabButton(2)));
    Click(*tabs.GetTabButton(1));
    EXPECT_EQ(2, tabs.GetCurSel());
    EXPECT_EQ(1u, host.notes.size());
}

// The layout lines the visible buttons up; the listeners paint the page below the tabs, never nested.
TEST_F(TabTest, TheLayoutLinesUpVisibleButtonsAndListenersPaintThePage)
{
    PagePainter painter;
    painter.repaint = &tabs;
    tabs.registerListener(&painter, 0);
    tabs.SetMode(CQN_TabCtrl::ModeButtonTabs | CQN_TabCtrl::ModeLayout);
    tabs.GetTabButton(1)->ShowWindow(SW_HIDE);
    tabs.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    CRect first, third;
    tabs.GetTabButton(0)->GetWindowRect(&first);
    tabs.GetTabButton(2)->GetWindowRect(&third);
    CRect control;
    tabs.GetWindowRect(&control);
    EXPECT_EQ(control.left, first.left);
    EXPECT_EQ(first.right, third.left);
    EXPECT_EQ(first.top, third.top);

    ASSERT_FALSE(painter.pages.empty());
    EXPECT_EQ(1, painter.deepest);
    CRect client;
    tabs.GetClientRect(&client);
    EXPECT_EQ(CRect(0, first.Height(), client.right, client.bottom), painter.pages.back());
    tabs.unregisterListener(&painter);
}

// The platform frames the page unless a listener painted it. Read back from the window: without a
// listener the frame's bottom line stands out from the page above it; with one the page is the
// listener's colour to its edge.
TEST_F(TabTest, ThePlatformFramesThePageNoListenerPainted)
{
    tabs.SetMode(CQN_TabCtrl::ModeButtonTabs | CQN_TabCtrl::ModeLayout);
    const auto pageEdgeAndInside = [&] {
        tabs.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        CRect client;
        tabs.GetClientRect(&client);
        CClientDC dc(&tabs);
        const int x = client.Width() / 2, y = client.bottom - 1;
        return std::make_pair(dc.GetPixel(x, y), dc.GetPixel(x, y - 20));
    };
    const auto bare = pageEdgeAndInside();
    EXPECT_NE(bare.first, bare.second) << "no frame below the page";

    PagePainter painter;
    tabs.registerListener(&painter, 0);
    const auto painted = pageEdgeAndInside();
    tabs.unregisterListener(&painter);
    EXPECT_EQ(RGB(0, 120, 0), painted.first);
    EXPECT_EQ(RGB(0, 120, 0), painted.second);
}

// Rounds of bars, tab controls with button tabs, pickers and spins leave the layer's GDI counts, the
// handles and the windows where they started. The counts are compared exactly, so a leak of one
// object a round shows after any number of rounds; 250 keep the program fast (a picker round costs
// the platform's calendar classes a few milliseconds).
TEST(InputControlLeaks, ManyBarsTabsPickersAndSpinsLeaveNothingBehind)
{
    HostDialog host;
    ASSERT_TRUE(host.GetSafeHwnd());
    CQN_DIB skin;
    MakePicture(skin, 48, 8, [](int x, int) { return RGB(x * 5, 100, 200 - x * 4); });
    auto round = [&]() {
        CQN_StatusBarCtrl bar;
        if (!bar.Create(kBarStyle, CRect(0, 100, 300, 124), &host, 2301))
            return false;
        bar.SetMode(CQN_StatusBarCtrl::ModeDrawPanes);
        bar.SetPaneText(0, "Ready");
        bar.UpdateWindow();
        CQN_TabCtrl tabs;
        if (!tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 90), &host, kTabId))
            return false;
        tabs.SetMode(CQN_TabCtrl::ModeButtonTabs | CQN_TabCtrl::ModeLayout);
        auto* button = new CQN_UniButton();
        tabs.AddTabRecord("tab", button);
        if (!button->CStatic::Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(0, 0, 40, 20), &tabs, 2410))
            return false;
        tabs.UpdateWindow();
        CQN_SpinButtonCtrl spin;
        tagsQNSPInitProperties record;
        record.options = QNSP_OPT_CREATE | QNSP_OPT_INIT | QNSP_OPT_SETDIBS;
        record.style = WS_CHILD | WS_VISIBLE;
        record.rect = RECT{210, 0, 226, 30};
        record.flags = QNSP_FLAG_OWNERDRAWN;
        for (int part = 0; part < QNSP_PART_COUNT; ++part)
        {
            record.pictures[part] = &skin;
            record.placements[part] = RECT{8 * part, 0, 8 * part + 8, 8};
        }
        if (spin.CreateDefaultSpin(&host, 2101, &record) != 1)
            return false;
        spin.UpdateWindow();
        CQN_DateTimeCtrl picker;
        tagsQNDTCInfoCreate create;
        create.options = QNDTC_OPTION_CREATE | QNDTC_OPTION_INIT | QNDTC_OPTION_SETFONT | QNDTC_OPTION_BACKGROUND |
                         QNDTC_OPTION_NONCLIENTEDGE;
        create.parent = &host;
        create.style = WS_CHILD | WS_VISIBLE;
        create.rect = RECT{0, 130, 160, 154};
        create.flags = QNDTC_FLAG_CUSTOMDROPDOWN;
        create.font = GuiFont();
        create.background = &skin;
        create.backgroundOptions.source = RECT{0, 0, 48, 8};
        create.edges = RECT{2, 2, 2, 2};
        if (!picker.CreateDefaultDateTime(&create))
            return false;
        picker.UpdateWindow();
        return true;
    };
    ExpectRoundsLeaveNothing(round, 250, false);
}
