// The drawn system buttons: made at their rectangles, kept in the corner on resize, and turned into
// system commands when clicked (maximise and restore swapping places).
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <vector>

#include "QN_Sender.h"
#include "QN_UniButton.h"
#include "QnTestWindow.h"
#include "SkinTestSupport.h"

namespace
{
// Records the system commands it gets and carries out only maximise and restore.
class CommandDialog : public skintest::TestDialog
{
  public:
    std::vector<WPARAM> commands;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SYSCOMMAND)
        {
            // Windows uses the low four bits of wParam internally, so they are masked off before a
            // command is stored or compared. Anything but SC_RESTORE ends here: a click on close
            // or minimise is recorded, and the dialog stays open for the next click.
            commands.push_back(wParam & 0xFFF0);
            if ((wParam & 0xFFF0) != SC_RESTORE)
                return 0;
        }
        return skintest::TestDialog::WindowProc(message, wParam, lParam);
    }
};

CRect ChildRect(CWnd& dialog, CWnd* child)
{
    CRect r;
    child->GetWindowRect(&r);
    dialog.ScreenToClient(&r);
    return r;
}

// (5, 5) is relative to the button and falls within its 10 by 10 pixels, so press and release
// count as one click. Pumping afterwards lets messages posted by the click run before the caller
// checks the outcome.
void Click(CQN_UniButton* button)
{
    button->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    button->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    qntest::PumpMessages(0);
}
} // namespace

TEST(SkinnedDialogButtons, TheButtonsStartAtTheirRectanglesAndFollowTheCorner)
{
    CommandDialog dialog;
    ASSERT_TRUE(dialog.Open(CRect(100, 100, 300, 200)));
    CRect client;
    dialog.GetClientRect(&client);
    dialog.Init(QNBDLG_FLG_ALL_MENU_BUTTONS, 0xFFFFFFFF, nullptr, nullptr);
    CQN_UniButton *close = nullptr, *maximize = nullptr, *restore = nullptr, *minimize = nullptr;
    long id = 0;
    ASSERT_TRUE(dialog.GetButton(32, &close, &id));
    ASSERT_TRUE(dialog.GetButton(64, &maximize, nullptr));
    ASSERT_TRUE(dialog.GetButton(128, &restore, nullptr));
    ASSERT_TRUE(dialog.GetButton(256, &minimize, nullptr));
    ASSERT_TRUE(close && maximize && restore && minimize);
    EXPECT_EQ(id, close->GetDlgCtrlID());
    const int r = client.right;
    // The buttons are 10 wide and adjoin each other. In a client area 200 wide, close spans 170 to
    // 180, maximise 160 to 170 and minimise 150 to 160.
    EXPECT_EQ(ChildRect(dialog, close), CRect(r - 30, 5, r - 20, 15));
    EXPECT_EQ(ChildRect(dialog, maximize), CRect(r - 40, 5, r - 30, 15));
    EXPECT_EQ(ChildRect(dialog, minimize), CRect(r - 50, 5, r - 40, 15));
    // No button belongs to 16. The failing call must leave the pointer as it was, because close is
    // used again below.
    EXPECT_FALSE(dialog.GetButton(16, &close, nullptr));

    // On resize the close button keeps its distance from the corner, the others line up to its left.
    CSize offset(4, 2);
    dialog.SetSystemButtonAlignment(&offset);
    dialog.SetWindowPos(nullptr, 0, 0, 260, 120, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    dialog.GetClientRect(&client);
    // The offset is the gap to the right and top edges. With a client area 260 wide, close spans
    // 246 to 256 from y = 2, and maximise follows at 236 to 246.
    EXPECT_EQ(ChildRect(dialog, close), CRect(client.right - 14, 2, client.right - 4, 12));
    EXPECT_EQ(ChildRect(dialog, maximize), CRect(client.right - 24, 2, client.right - 14, 12));
    EXPECT_EQ(ChildRect(dialog, minimize), CRect(client.right - 34, 2, client.right - 24, 12));
}

TEST(SkinnedDialogButtons, MaximiseWithoutRestoreMakesNeither)
{
    CommandDialog dialog;
    ASSERT_TRUE(dialog.Open(CRect(100, 100, 300, 200)));
    dialog.Init(QNBDLG_FLG_MAXIMIZE_BUTTON, 0xFFFFFFFF, nullptr, nullptr);
    // The pointer starts as a non-null dummy, so finding nullptr afterwards proves that GetButton
    // wrote it. The call still returns true: 64 is answered even though no button was made.
    CQN_UniButton* button = reinterpret_cast<CQN_UniButton*>(1);
    EXPECT_TRUE(dialog.GetButton(64, &button, nullptr));
    EXPECT_EQ(button, nullptr);
    EXPECT_FALSE(dialog.GetButton(128, &button, nullptr));
}

TEST(SkinnedDialogButtons, ClicksBecomeSystemCommands)
{
    CommandDialog dialog;
    ASSERT_TRUE(dialog.Open(CRect(100, 100, 300, 200), WS_POPUP | WS_VISIBLE | WS_THICKFRAME | WS_MAXIMIZEBOX));
    dialog.Init(QNBDLG_FLG_ALL_MENU_BUTTONS, 0xFFFFFFFF, nullptr, nullptr);
    CQN_UniButton *close = nullptr, *maximize = nullptr, *restore = nullptr, *minimize = nullptr;
    dialog.GetButton(32, &close, nullptr);
    dialog.GetButton(64, &maximize, nullptr);
    dialog.GetButton(128, &restore, nullptr);
    dialog.GetButton(256, &minimize, nullptr);
    ASSERT_TRUE(close && maximize && restore && minimize);

    Click(close);
    EXPECT_EQ(dialog.commands, (std::vector<WPARAM>{SC_CLOSE}));
    Click(minimize);
    EXPECT_EQ(dialog.commands.back(), static_cast<WPARAM>(SC_MINIMIZE));

    // Restore is hidden until the dialog is maximised, so this click has to come before the one on
    // restore.
    Click(maximize);
    EXPECT_TRUE(dialog.IsZoomed());
    EXPECT_FALSE(maximize->IsWindowVisible());
    EXPECT_TRUE(restore->IsWindowVisible());
    Click(restore);
    EXPECT_EQ(dialog.commands.back(), static_cast<WPARAM>(SC_RESTORE));
    EXPECT_FALSE(dialog.IsZoomed());
    EXPECT_TRUE(maximize->IsWindowVisible());
    EXPECT_FALSE(restore->IsWindowVisible());
}
