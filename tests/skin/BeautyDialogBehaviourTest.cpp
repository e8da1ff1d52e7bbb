// The skinned dialog's window behaviour with real messages: hit testing, hiding the frame, the
// imitated caption, maximising without frame, min/max sizes, movement records, keys, listeners taking
// messages, a skinned parent's hit testing, tool tips, darkening, property changes and the wheel.
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>
#include <commctrl.h>

#include <gtest/gtest.h>
#include <vector>

#include "QNPropertyChangedListener.h"
#include "QnTestWindow.h"
#include "SkinTestSupport.h"

using skintest::TestDialog;

namespace
{
// WM_NCHITTEST carries screen coordinates in its lParam, so callers build x and y from
// GetWindowRect and not from client positions.
LRESULT HitTest(CWnd& dialog, int x, int y)
{
    return dialog.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(x, y));
}

struct Listener : CQN_BeautyDialogDesignerListener
{
    bool takeClose = false;
    std::vector<short> wheels;
    int toolTips = 0;
    UINT toolTipId = 0;
    bool qnbddWindowProc(CQN_Sender*, LRESULT* result, UINT message, WPARAM, LPARAM) override
    {
        // With takeClose set, true ends the handling and 7 becomes the result of SendMessage, a
        // value the test can tell from the usual 0 of WM_CLOSE. Otherwise false leaves the message
        // to the dialog.
        if (takeClose && message == WM_CLOSE)
        {
            *result = 7;
            return true;
        }
        return false;
    }
    void qnbddMouseWheel(CQN_Sender*, short delta, CPoint*) override { wheels.push_back(delta); }
    bool qnbddToolTipNotify(CQN_Sender*, UINT id, NMHDR*, LRESULT* result) override
    {
        ++toolTips;
        toolTipId = id;
        *result = 0;
        return true;
    }
};

struct PropertyIds : CQNPropertyChangedListener
{
    std::vector<int> ids;
    void OnPropertyChanged(CQN_Sender*, int id) override { ids.push_back(id); }
};

// A child that records the reflected wheel messages it gets.
class WheelChild : public CWnd
{
  public:
    std::vector<std::pair<WPARAM, LPARAM>> received;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == QNBDLG_WM_MOUSEWHEEL_REFLECT)
        {
            received.emplace_back(wParam, lParam);
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};
} // namespace

TEST(SkinnedDialogBehaviour, AFramelessResizableDialogIsDraggedAndSizedByHitTesting)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Open(CRect(100, 100, 400, 300), WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME));
    dialog.Init(QNBDLG_FLG_NO_DLGFRAME, 0xFFFFFFFF, nullptr, nullptr);
    CRect window;
    dialog.GetWindowRect(&window);
    // Each point probes one zone, measured from the window's edges: 2 pixels in from the top left
    // is the sizing corner, 10 down is caption and 25 down is client area. The right edge is
    // exclusive, so right - 1 is the outermost pixel column still inside.
    EXPECT_EQ(HitTest(dialog, window.left + 2, window.top + 2), HTTOPLEFT);
    EXPECT_EQ(HitTest(dialog, window.CenterPoint().x, window.top + 10), HTCAPTION);
    EXPECT_EQ(HitTest(dialog, window.CenterPoint().x, window.top + 25), HTCLIENT);
    EXPECT_EQ(HitTest(dialog, window.right - 1, window.CenterPoint().y), HTRIGHT);
    // Maximised it is no longer resizable: the corner is caption.
    dialog.ShowWindow(SW_SHOWMAXIMIZED);
    dialog.GetWindowRect(&window);
    EXPECT_EQ(HitTest(dialog, window.left + 2, window.top + 2), HTCAPTION);
}

TEST(SkinnedDialogBehaviour, HidingTheFrameKeepsTheClientSizeAndRecordsTheStyles)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Open(CRect(100, 100, 400, 300),
                            WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, nullptr, WS_EX_CLIENTEDGE));
    // Measured while the frame is still there. After Init the whole window must have this size,
    // because the client area then fills it; keeping the old window size would enlarge the client
    // area.
    CRect client;
    dialog.GetClientRect(&client);
    dialog.Init(QNBDLG_FLG_NO_DLGFRAME, 0xFFFFFFFF, nullptr, nullptr);
    // The masks cover bits that Open was given, such as WS_THICKFRAME in the style and
    // WS_EX_CLIENTEDGE in the extended style. They are gone from the live window, yet
    // GetOriginalWindowStyle still reports them: false asks for the style, true for the extended
    // style.
    EXPECT_EQ(dialog.GetStyle() & 0xCC0080u, 0u);
    EXPECT_EQ(dialog.GetExStyle() & 0x301u, 0u);
    EXPECT_NE(dialog.GetOriginalWindowStyle(false) & WS_THICKFRAME, 0u);
    EXPECT_NE(dialog.GetOriginalWindowStyle(true) & WS_EX_CLIENTEDGE, 0u);
    CRect window;
    dialog.GetWindowRect(&window);
    EXPECT_EQ(window.Size(), client.Size());
    EXPECT_TRUE(dialog.IsResizable()) << "from the recorded style";
    EXPECT_EQ(dialog.IsNcVisible(), 0);
}

TEST(SkinnedDialogBehaviour, TheImitatedCaptionGrowsTheWindowAndShrinksItBack)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Open(CRect(100, 100, 400, 300), WS_POPUP | WS_VISIBLE));
    dialog.Init(QNBDLG_FLG_IMITATE_CAPTION, 0xFFFFFFFF, nullptr, nullptr);
    CRect before;
    dialog.GetWindowRect(&before);
    dialog.ModifyStyle(0, WS_CAPTION);
    CRect grown;
    dialog.GetWindowRect(&grown);
    // The window grows outwards from where it stood: with before at (100, 100) to (400, 300),
    // grown has its top at 81, its left at 97 and its bottom at 303.
    EXPECT_EQ(grown.top, before.top - 19);
    EXPECT_EQ(grown.left, before.left - 3);
    EXPECT_EQ(grown.bottom, before.bottom + 3);
    // As the caption bits are not kept, the next call writes a style equal to the current one, and
    // the dialog must still take it as the caption's removal. It calls SetWindowLongA directly
    // because CWnd::ModifyStyle returns early when the style would not change, and nothing would
    // reach the dialog.
    EXPECT_EQ(dialog.GetStyle() & WS_CAPTION, 0u) << "the style keeps no caption bits";
    // The host takes the caption away again.
    ::SetWindowLongA(dialog.m_hWnd, GWL_STYLE, static_cast<LONG>(dialog.GetStyle() & ~WS_CAPTION));
    CRect back;
    dialog.GetWindowRect(&back);
    EXPECT_EQ(back, before);
}

TEST(SkinnedDialogBehaviour, MaximisedFramelessDialogsStayInTheWorkAreaAndMinMaxGrows)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Open(CRect(100, 100, 400, 300), WS_POPUP | WS_VISIBLE | WS_THICKFRAME | WS_MAXIMIZEBOX));
    dialog.Init(QNBDLG_FLG_NO_DLGFRAME, 0xFFFFFFFF, nullptr, nullptr);
    dialog.ShowWindow(SW_SHOWMAXIMIZED);
    CRect window;
    dialog.GetWindowRect(&window);
    RECT work = {};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // SPI_GETWORKAREA gives the primary monitor's area without the taskbar. A maximised popup
    // without a caption would normally cover the whole monitor, so equality shows that the dialog
    // limits itself.
    EXPECT_EQ(window, CRect(work));
    dialog.ShowWindow(SW_RESTORE);

    dialog.SetBeautyDialogFlag(QNBDLG_FLG_NO_NONCLIENT, false);
    // The rectangle holds four widths: left 4, top 5, right 6, bottom 7. The dialog moves the
    // maximised position out by the left width, 0 - 4 = -4, and adds top and bottom to the height,
    // 400 + 5 + 7 = 412.
    dialog.SetDialogBorderDimensions(CRect(4, 5, 6, 7));
    MINMAXINFO info = {};
    info.ptMaxSize = POINT{500, 400};
    info.ptMaxPosition = POINT{0, 0};
    dialog.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMaxPosition.x, -4);
    EXPECT_EQ(info.ptMaxSize.y, 412);
}

TEST(SkinnedDialogBehaviour, MovementRecordsMoveAndSizeChildrenWithoutAccumulating)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Open(CRect(100, 100, 400, 300)));
    CRect client;
    dialog.GetClientRect(&client);
    CWnd mover, widener;
    ASSERT_TRUE(mover.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 30, 20), &dialog, 501));
    ASSERT_TRUE(widener.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, CRect(10, 40, 30, 50), &dialog, 502));
    dialog.SaveControlInformation(nullptr);
    // The two values choose which edges follow the dialog's right edge. When it widens by 40, 0x1
    // shifts the whole child from 10..30 to 50..70, while 0x4 moves only the child's right edge,
    // giving 10..70.
    ASSERT_TRUE(dialog.SetControlMovement(501, 0x1));
    ASSERT_TRUE(dialog.SetControlMovement(502, 0x4));
    auto childRect = [&](CWnd& child) {
        CRect r;
        child.GetWindowRect(&r);
        dialog.ScreenToClient(&r);
        return r;
    };
    // The second round must land on the same numbers as the first; an offset left over from the
    // first resize and added again would show up there.
    for (int round = 0; round < 2; ++round)
    {
        dialog.SetWindowPos(nullptr, 0, 0, 340, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_EQ(childRect(mover), CRect(50, 10, 70, 20));
        EXPECT_EQ(childRect(widener), CRect(10, 40, 70, 50));
        dialog.SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_EQ(childRect(mover), CRect(10, 10, 30, 20));
        EXPECT_EQ(childRect(widener), CRect(10, 40, 30, 50));
    }
}

TEST(SkinnedDialogBehaviour, EnterAndEscapeCloseAsTheFlagsSay)
{
    struct Case
    {
        DWORD flags;
        UINT command;
        bool closes;
    };
    // IDOK and IDCANCEL are the commands Windows produces for Enter and Escape in a dialog, so no
    // key input is needed. The third case shows that the Enter flag leaves Escape alone.
    const Case cases[] = {
        {0, IDOK, true},
        {QNBDLG_FLG_DO_NOT_CLOSE_ON_ENTER, IDOK, false},
        {QNBDLG_FLG_DO_NOT_CLOSE_ON_ENTER, IDCANCEL, true},
        {QNBDLG_FLG_DO_NOT_CLOSE_ON_ESCAPE, IDCANCEL, false},
    };
    for (const Case& c : cases)
    {
        TestDialog dialog;
        ASSERT_TRUE(dialog.Open(CRect(100, 100, 300, 200)));
        dialog.Init(c.flags, 0xFFFFFFFF, nullptr, nullptr);
        dialog.SendMessage(WM_COMMAND, c.command, 0);
        // A modeless dialog ended by OnOK or OnCancel is hidden.
        EXPECT_EQ(!dialog.IsWindowVisible(), c.closes) << c.flags << " " << c.command;
    }
}

TEST(SkinnedDialogBehaviour, SpaceGoesToTheHostBeforeTheDialog)
{
    struct SpaceDialog : TestDialog
    {
        int spaceFor = -1;
        int PreTranslateSpacePressed(int id) override
        {
            spaceFor = id;
            return 1;
        }
    } dialog;
    ASSERT_TRUE(dialog.Open(CRect(100, 100, 300, 200)));
    CWnd edit;
    ASSERT_TRUE(edit.CreateEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, CRect(5, 5, 80, 25), &dialog, 601));
    edit.SetFocus();
    // The edit has the focus and is also the message's window, so 601 is the expected id. The same
    // message serves both calls, which leaves the flag set by Init as the only difference between
    // them.
    MSG msg = {edit.m_hWnd, WM_KEYDOWN, VK_SPACE, 0, 0, {0, 0}};
    dialog.PreTranslateMessage(&msg);
    EXPECT_EQ(dialog.spaceFor, -1) << "without HANDLE_KEYS";
    dialog.Init(QNBDLG_FLG_HANDLE_KEYS, 0xFFFFFFFF, nullptr, nullptr);
    EXPECT_TRUE(dialog.PreTranslateMessage(&msg));
    EXPECT_EQ(dialog.spaceFor, 601);
}

TEST(SkinnedDialogBehaviour, AListenerTakingWmCloseKeepsTheDialogOpen)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Open(CRect(100, 100, 300, 200)));
    Listener listener;
    listener.takeClose = true;
    // The call names its base class because the dialog inherits registerListener from more than
    // one listener list, and the plain name would be ambiguous.
    dialog.CQN_BeautyDialogDesignerListenerAccu::registerListener(&listener, 0);
    dialog.Init(QNBDLG_FLG_NOTIFY_WINDOW_PROC, 0xFFFFFFFF, nullptr, nullptr);
    EXPECT_EQ(dialog.SendMessage(WM_CLOSE), 7);
    EXPECT_TRUE(dialog.IsWindowVisible());
    listener.takeClose = false;
    dialog.SendMessage(WM_CLOSE);
    qntest::PumpMessages(0);
    EXPECT_FALSE(dialog.IsWindowVisible());
    // The listener is declared after the dialog and so is destroyed first; unregistering it here
    // keeps the dialog from calling a dead object during its own destruction.
    dialog.CQN_BeautyDialogDesignerListenerAccu::unregisterListener(&listener);
}

TEST(SkinnedDialogBehaviour, NonClientHitTestingGoesToASkinnedParent)
{
    TestDialog parent;
    ASSERT_TRUE(parent.Open(CRect(100, 100, 400, 300)));
    // With this flag the parent answers HTCAPTION at the probed point, while the child by itself
    // answers HTCLIENT. The result therefore tells whose hit test was used.
    parent.Init(QNBDLG_FLG_DRAGNDROP_EVERYWHERE, 0xFFFFFFFF, nullptr, nullptr);
    TestDialog child;
    ASSERT_TRUE(child.Open(CRect(10, 10, 110, 60), WS_CHILD | WS_VISIBLE, &parent));
    CRect window;
    child.GetWindowRect(&window);
    EXPECT_EQ(HitTest(child, window.left + 5, window.top + 5), HTCLIENT);
    child.Init(QNBDLG_FLG_PARENT_NOTIFY_HITTEST, 0xFFFFFFFF, nullptr, nullptr);
    EXPECT_EQ(HitTest(child, window.left + 5, window.top + 5), HTCAPTION);
}

TEST(SkinnedDialogBehaviour, ToolHitTestingNamesTheChildAndTheNotificationReachesListeners)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Open(CRect(100, 100, 300, 200)));
    CWnd label, button;
    ASSERT_TRUE(label.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, CRect(5, 5, 50, 25), &dialog, 701));
    ASSERT_TRUE(button.CreateEx(0, "BUTTON", "", WS_CHILD | WS_VISIBLE, CRect(60, 5, 100, 25), &dialog, 702));
    TOOLINFOA info = {};
    info.cbSize = sizeof(info);
    // OnToolHitTest takes client coordinates and returns the id of the child under the point, here
    // 701 for (10, 10) inside (5, 5) to (50, 25), or -1 where there is none. It also fills the
    // structure: under TTF_IDISHWND, uId is the child's window handle and not its control id.
    EXPECT_EQ(dialog.OnToolHitTest(CPoint(10, 10), &info), 701);
    EXPECT_EQ(info.uId, reinterpret_cast<UINT_PTR>(label.m_hWnd));
    EXPECT_EQ(info.hwnd, dialog.m_hWnd);
    EXPECT_NE(info.uFlags & TTF_IDISHWND, 0u);
    EXPECT_EQ(info.uFlags & 0x80000002u, 0x80000002u) << "a static is not a button";
    TOOLINFOA buttonInfo = {};
    buttonInfo.cbSize = sizeof(buttonInfo);
    EXPECT_EQ(dialog.OnToolHitTest(CPoint(70, 10), &buttonInfo), 702);
    EXPECT_EQ(buttonInfo.uFlags & 0x80000002u, 0u);
    EXPECT_EQ(dialog.OnToolHitTest(CPoint(150, 80), &info), -1);

    Listener listener;
    dialog.CQN_BeautyDialogDesignerListenerAccu::registerListener(&listener, 0);
    CWnd tip;
    ASSERT_TRUE(tip.CreateEx(0, "STATIC", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    TOOLTIPTEXTA text = {};
    text.hdr.hwndFrom = tip.m_hWnd;
    text.hdr.code = TTN_NEEDTEXTA;
    text.hdr.idFrom = 0;
    text.uFlags = TTF_IDISHWND;
    dialog.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&text));
    EXPECT_EQ(listener.toolTips, 1);
    text.uFlags = 0;
    dialog.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&text));
    EXPECT_EQ(listener.toolTips, 1) << "only tools that are windows";
    dialog.CQN_BeautyDialogDesignerListenerAccu::unregisterListener(&listener);
}

TEST(SkinnedDialogBehaviour, DisablingDarkensTheDialogWhenDarkeningIsOn)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Open(CRect(100, 100, 300, 200)));
    dialog.Init(QNBDLG_FLG_CREATE_DECORATIONWINDOW, 0xFFFFFFFF, nullptr, nullptr);
    ASSERT_TRUE(dialog.IsDarkeningWndInitialized());
    dialog.EnableWindow(FALSE);
    EXPECT_TRUE(dialog.IsWndDark());
    dialog.EnableWindow(TRUE);
    EXPECT_FALSE(dialog.IsWndDark());
    dialog.EnableDarkening(false);
    dialog.EnableWindow(FALSE);
    EXPECT_FALSE(dialog.IsWndDark());
    dialog.EnableWindow(TRUE);
}

TEST(SkinnedDialogBehaviour, MovingAndSizingAnnounceTheirProperties)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Open(CRect(100, 100, 300, 200)));
    PropertyIds ids;
    dialog.CQNPropertyChangedListenerAccu::registerListener(&ids, 0);
    // SWP_NOSIZE here and SWP_NOMOVE in the next call make Windows ignore the pair of zeros, so
    // each call changes one thing. The list must hold exactly two entries in this order; a move
    // that also announced the size would add a third.
    dialog.SetWindowPos(nullptr, 120, 130, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    dialog.SetWindowPos(nullptr, 0, 0, 250, 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(ids.ids, (std::vector<int>{QNPROPERTY_POSITION, QNPROPERTY_SIZE}));
    EXPECT_EQ(dialog.Position.Get(), (CQNPoint<int>(120, 130)));
    EXPECT_EQ(dialog.Size.Get(), (CQNSize<int>(250, 150)));
    dialog.CQNPropertyChangedListenerAccu::unregisterListener(&ids);
}

TEST(SkinnedDialogBehaviour, TheWheelGoesToTheChildUnderTheCursorButNeverToARichEdit)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Open(CRect(100, 100, 400, 300)));
    dialog.Init(QNBDLG_QOXDEFAULT_FLAGS, 0xFFFFFFFF, nullptr, nullptr);
    Listener listener;
    dialog.CQN_BeautyDialogDesignerListenerAccu::registerListener(&listener, 0);
    WheelChild child;
    // SS_NOTIFY matters: a static without it answers hit tests with HTTRANSPARENT, and the search
    // for the window under the cursor would pass it over.
    ASSERT_TRUE(
        child.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(10, 10, 110, 60), &dialog, 801));
    const qntest::CursorKeeper keepCursor;
    // (50, 30) lies inside the child's (10, 10) to (110, 60). Both the real cursor and the message
    // get this position, so they name the same child.
    CPoint over(50, 30);
    dialog.ClientToScreen(&over);
    ::SetCursorPos(over.x, over.y);
    dialog.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, static_cast<WORD>(-120)), MAKELPARAM(over.x, over.y));
    ASSERT_EQ(child.received.size(), 1u);
    // The reflected message is packed differently from WM_MOUSEWHEEL: the whole wParam is the
    // sign-extended delta, and lParam holds the keys instead of the position. The cast to LONG_PTR
    // brings back the sign of the unsigned wParam.
    EXPECT_EQ(static_cast<LONG_PTR>(child.received[0].first), -120);
    EXPECT_EQ(child.received[0].second, static_cast<LPARAM>(MK_SHIFT));
    EXPECT_EQ(listener.wheels, (std::vector<short>{-120}));

    // Over a rich edit with Ctrl held: nothing is sent, and the process lives on.
    AfxInitRichEdit2();
    CWnd rich;
    // The class RichEdit20A is registered by loading the rich edit library, so this would fail
    // without the AfxInitRichEdit2 call before it.
    ASSERT_TRUE(rich.CreateEx(0, "RichEdit20A", "", WS_CHILD | WS_VISIBLE, CRect(120, 10, 220, 60), &dialog, 802));
    CPoint overRich(150, 30);
    dialog.ClientToScreen(&overRich);
    ::SetCursorPos(overRich.x, overRich.y);
    EXPECT_TRUE(dialog.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-120)),
                                   MAKELPARAM(overRich.x, overRich.y)));
    EXPECT_EQ(child.received.size(), 1u);
    dialog.CQN_BeautyDialogDesignerListenerAccu::unregisterListener(&listener);
}
