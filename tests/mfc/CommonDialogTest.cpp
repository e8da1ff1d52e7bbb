// The colour dialog run modally and answered by the test's helper: its answers, its owner, the
// caller's own hook.
#include <windows.h>

#include <afxdlgs.h>
#include <afxwin.h>

#include <gtest/gtest.h>
#include <string>

#include "MfcWindowTestSupport.h"
#include "QnModalAnswer.h"

namespace
{
// The window and its teardown surround each test, so a dialog that left the owner disabled in one
// test cannot influence the next one.
class ColourDialog : public ::testing::Test
{
  protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests may use
    // m_owner.m_hWnd without checking it.
    void SetUp() override { ASSERT_TRUE(mfctest::CreatePopup(m_owner, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE)); }
    void TearDown() override { m_owner.DestroyWindow(); }
    CWnd m_owner;
};

// Puts the caller's title on the dialog, as a host hook does.
UINT_PTR CALLBACK TitleHook(HWND hWnd, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
    {
        // For the hook of a colour dialog, lParam of WM_INITDIALOG points at the CHOOSECOLOR the
        // dialog was started with, so lCustData travels with it and needs no global.
        const auto* pcc = reinterpret_cast<const CHOOSECOLOR*>(lParam);
        ::SetWindowTextA(hWnd, reinterpret_cast<LPCSTR>(pcc->lCustData));
    }
    // Zero hands the message on to the dialog's own procedure; a nonzero answer would keep it from
    // the default handling.
    return 0;
}

// Counts the WM_INITDIALOG the layer's hook hands on to the object.
class CCountingColorDialog : public CColorDialog
{
  public:
    using CColorDialog::CColorDialog;
    int m_nInit = 0;
    bool m_bAttached = false;

  protected:
    BOOL OnInitDialog() override
    {
        ++m_nInit;
        // Recorded here because the link between object and window exists only while the dialog is
        // up; after DoModal m_hWnd is null again.
        m_bAttached = CWnd::FromHandlePermanent(m_hWnd) == this;
        return CColorDialog::OnInitDialog();
    }
};
} // namespace

TEST_F(ColourDialog, TheConstructorSetsTheHookTheInitialColourAndTheSharedCustomColours)
{
    CColorDialog plain;
    EXPECT_EQ(DWORD(CC_ENABLEHOOK), plain.m_cc.Flags); // no initial colour: no CC_RGBINIT
    EXPECT_EQ(&AfxCommDlgProc, plain.m_cc.lpfnHook);
    EXPECT_EQ(sizeof(CHOOSECOLOR), plain.m_cc.lStructSize);
    CColorDialog coloured(RGB(10, 20, 30), CC_FULLOPEN | CC_ANYCOLOR, &m_owner);
    // The caller's two flags are joined with the constructor's own, and CC_RGBINIT appears because
    // a colour other than the default was passed.
    EXPECT_EQ(DWORD(CC_ENABLEHOOK | CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR), coloured.m_cc.Flags);
    EXPECT_EQ(RGB(10, 20, 30), coloured.m_cc.rgbResult);
    ASSERT_NE(nullptr, plain.m_cc.lpCustColors);
    // Both objects point at one array, so custom colours mixed in one dialog are offered again by
    // the next.
    EXPECT_EQ(plain.m_cc.lpCustColors, coloured.m_cc.lpCustColors);
    EXPECT_TRUE(CColorDialog(0).IsKindOf(RUNTIME_CLASS(CCommonDialog)));
}

TEST_F(ColourDialog, OkAnswersTheColourAndCancelAnswersCancel)
{
    struct Case
    {
        int button;
        INT_PTR expected;
    };
    for (const Case& c : {Case{IDOK, IDOK}, Case{IDCANCEL, IDCANCEL}})
    {
        SCOPED_TRACE(c.button);
        const COLORREF initial = RGB(255, 0, 0);
        CCountingColorDialog dialog(initial, CC_FULLOPEN | CC_ANYCOLOR, &m_owner);
        qntest::ModalAnswer answer(c.button);
        bool bOwnerDisabled = false;
        HWND hDialog = NULL;
        // DoModal does not return until the dialog closes, so whatever holds only while it is open
        // is checked in this callback or copied to locals. The helper has to exist before DoModal
        // is called.
        answer.OnShown([&](HWND hWnd) {
            hDialog = hWnd;
            bOwnerDisabled = !::IsWindowEnabled(m_owner.m_hWnd);
            EXPECT_EQ(&dialog, CWnd::FromHandlePermanent(hWnd));
            EXPECT_EQ(m_owner.m_hWnd, ::GetWindow(hWnd, GW_OWNER));
        });
        EXPECT_EQ(c.expected, dialog.DoModal());
        EXPECT_TRUE(answer.Answered());
        EXPECT_TRUE(bOwnerDisabled);
        EXPECT_TRUE(m_owner.IsWindowEnabled());
        EXPECT_EQ(1, dialog.m_nInit);
        EXPECT_TRUE(dialog.m_bAttached);
        EXPECT_EQ(nullptr, dialog.m_hWnd);
        EXPECT_FALSE(::IsWindow(hDialog));
        // A cancelled dialog promises no colour, so only the OK case reads it back.
        if (c.expected == IDOK)
        {
            EXPECT_EQ(initial, dialog.GetColor());
        }
    }
}

TEST_F(ColourDialog, ACallersHookGetsItsDataAndSetsTheTitle)
{
    static const char kTitle[] = "Pick the marker colour";
    CColorDialog dialog(RGB(0, 0, 255), CC_FULLOPEN | CC_ANYCOLOR, &m_owner);
    // This replaces the AfxCommDlgProc the constructor set. CC_ENABLEHOOK is still in Flags, which
    // is what makes the dialog call the new function.
    dialog.m_cc.lpfnHook = TitleHook;
    dialog.m_cc.lCustData = reinterpret_cast<LPARAM>(kTitle);
    qntest::ModalAnswer answer(IDOK);
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(kTitle, answer.Caption());
    EXPECT_EQ(RGB(0, 0, 255), dialog.GetColor());
}

TEST_F(ColourDialog, WithoutAnOwnerItStillRuns)
{
    // Flags and owner keep their defaults here. The initial colour comes back unchanged because OK
    // is pressed without choosing another.
    CColorDialog dialog(RGB(0, 128, 0));
    qntest::ModalAnswer answer(IDOK);
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(RGB(0, 128, 0), dialog.GetColor());
}
