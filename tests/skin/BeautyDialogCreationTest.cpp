// The skinned dialog's life: modeless and modal runs from templates, the reload that runs a modal
// dialog again, the Asian-font template, records applied in their order, settings, clean-up and the
// control coordinates file.
#include <windows.h>

#include <afxwin.h>

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "QNDialogSupport.h"
#include "QN_ControlBase.h"
#include "QnModalAnswer.h"
#include "QnTestCapture.h"
#include "QnTestPaths.h"
#include "QnTestWindow.h"
#include "SkinTestSupport.h"

using skintest::TestDialog;

namespace
{
// A control object that tells when it goes.
class CountedControl : public CQN_ControlBase
{
  public:
    explicit CountedControl(int& deleted) : m_deleted(deleted) {}
    ~CountedControl() override { ++m_deleted; }

  private:
    int& m_deleted;
};

// Runs itself modally from a template in memory; the first run asks for a reload.
class ReloadingDialog : public TestDialog
{
  public:
    // The base is built first, then m_template, so the memory is ready when the body hands its
    // pointer to MFC. InitModalIndirect keeps the pointer and no copy, so the template has to live
    // as long as the dialog: the second run needs it again.
    ReloadingDialog() : m_template(WS_POPUP | WS_CAPTION) { InitModalIndirect(m_template.get()); }
    BOOL OnInitDialog() override
    {
        TestDialog::OnInitDialog();
        // Each run has a new window and so needs its own timer. The tick arrives once the modal
        // loop takes messages, so the reload and the end come from inside a run and not from
        // within OnInitDialog.
        SetTimer(1, 10, nullptr);
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER && wParam == 1)
        {
            // Stopped first: the interval is 10 ms, and another tick during the reload would act a
            // second time.
            KillTimer(1);
            // initDialogCalls counts the runs: 1 in the first, which asks for the reload, 2 in the
            // second, which ends with 42.
            if (initDialogCalls == 1)
                ReloadDialog(0);
            else
                EndDialog(42);
            return 0;
        }
        return TestDialog::WindowProc(message, wParam, lParam);
    }

  private:
    skintest::MemoryTemplate m_template;
};
} // namespace

TEST(SkinnedDialogCreation, RunsModelessFromATemplateInMemory)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Open(CRect(50, 60, 250, 160)));
    EXPECT_EQ(dialog.initDialogCalls, 1);
    EXPECT_TRUE(dialog.Init(QNBDLG_QOXDEFAULT_FLAGS, RGB(10, 20, 30), nullptr, nullptr));
    EXPECT_EQ(dialog.GetBeautyDialogFlags(), QNBDLG_QOXDEFAULT_FLAGS);
    EXPECT_EQ(dialog.GetBkgndBrsh(), RGB(10, 20, 30));
    dialog.DestroyWindow();
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST(SkinnedDialogCreation, AModalReloadRunsAgainAndDoModalAnswersTheLastRun)
{
    ReloadingDialog dialog;
    // 42 is passed to EndDialog only in the second run, so this answer shows that the caller stays
    // in one DoModal across the reload.
    EXPECT_EQ(dialog.DoModal(), 42);
    EXPECT_EQ(dialog.initDialogCalls, 2);
}

TEST(SkinnedDialogCreation, AModelessReloadComesBackUnderItsParent)
{
    TestDialog parent;
    ASSERT_TRUE(parent.Open(CRect(40, 40, 400, 300)));
    TestDialog child(4401, &parent, 0);
    ASSERT_TRUE(child.Create(4401, &parent));
    ASSERT_TRUE(child.ReloadDialog(0));
    ASSERT_NE(child.m_hWnd, nullptr);
    // Whether the window is a child or just owned depends on the template's style, and GetParent
    // answers null for an owned overlapped window, so either relation counts.
    EXPECT_EQ(::GetParent(child.m_hWnd) == parent.m_hWnd || ::GetWindow(child.m_hWnd, GW_OWNER) == parent.m_hWnd,
              true);
    EXPECT_EQ(child.initDialogCalls, 2);
    EXPECT_EQ(child.GetResourceTemplate(), 4401u);
}

TEST(SkinnedDialogCreation, TheAsianTemplateFontMakesTheDialogAndIsFreedAfterwards)
{
    // The switch is static, not per dialog: its old value is kept and put back at the end, so that
    // later dialogs do not run with the changed one.
    const int previous = CQNDialogSupport::InitAsianDialogTemplateFontSettings(1);
    CQNDialogSupport::InitAsianDialogTemplateFontSettings("Tahoma", 8);
    {
        TestDialog dialog(4401, nullptr, CQN_BeautyDialog::CreateAsianTemplateFont);
        ASSERT_TRUE(dialog.Create(4401, nullptr));
        // The dialog's font is the template font, not the resource's.
        LOGFONTA font = {};
        ::GetObjectA(reinterpret_cast<HFONT>(dialog.SendMessage(WM_GETFONT)), sizeof(font), &font);
        EXPECT_STREQ(font.lfFaceName, "Tahoma");
        // Freed at OnInitDialog; the id is still known.
        EXPECT_EQ(dialog.m_hDialogTemplate, nullptr);
        EXPECT_EQ(dialog.GetResourceTemplate(), 4401u);
        ASSERT_NE(dialog.GetDlgItem(102), nullptr);
    }
    {
        // The switch is still on here; without CreateAsianTemplateFont in its flags the dialog
        // keeps the font of its resource.
        TestDialog plain(4401, nullptr, 0);
        ASSERT_TRUE(plain.Create(4401, nullptr));
        LOGFONTA font = {};
        ::GetObjectA(reinterpret_cast<HFONT>(plain.SendMessage(WM_GETFONT)), sizeof(font), &font);
        EXPECT_STREQ(font.lfFaceName, "Courier New");
    }
    CQNDialogSupport::InitAsianDialogTemplateFontSettings(previous);
}

TEST(SkinnedDialogCreation, CleanUpTwiceIsHarmlessAndARegisteredControlGoesOnce)
{
    int deleted = 0;
    {
        TestDialog dialog;
        ASSERT_TRUE(dialog.Open(CRect(50, 60, 250, 160)));
        // Made with new and not deleted here: registering hands the control over to the dialog,
        // which deletes it when the window is destroyed.
        auto* control = new CountedControl(deleted);
        EXPECT_FALSE(dialog.RegisterQNControl(nullptr));
        EXPECT_TRUE(dialog.RegisterQNControl(control));
        // The same pointer again is answered with TRUE but must not lead to a second delete, so
        // the count stays 1.
        EXPECT_TRUE(dialog.RegisterQNControl(control));
        dialog.DestroyWindow();
        EXPECT_EQ(deleted, 1);
        // A second clean-up (the destructor's, or a reload's) finds nothing left to free.
        dialog.SendMessage(WM_DESTROY);
    }
    EXPECT_EQ(deleted, 1);
}

TEST(SkinnedDialogCreation, RecordsApplyInTheirOrder)
{
    struct Case
    {
        DWORD flags;
        // Used only when no flags are set; the CSize(0, 0) of the other case gives way to a size
        // worked out from the hidden borders.
        CSize expected;
    };
    for (const Case& c : {Case{0, CSize(300, 200)}, Case{QNBDLG_FLG_NO_NONCLIENT, CSize(0, 0)}})
    {
        TestDialog dialog;
        ASSERT_TRUE(dialog.Open(CRect(50, 60, 250, 160), WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME));
        tagsQNBDLGInitProperties record;
        record.options = QNBDLG_OPT_INIT | QNBDLG_OPT_MOVEWINDOW | QNBDLG_OPT_CAPTIONBARHEIGHT;
        record.dialogFlags = c.flags;
        // Only the size counts here: the window keeps its corner at (50, 60) although this says
        // (0, 0).
        record.position = RECT{0, 0, 300, 200};
        record.captionBarHeight = 5000; // beyond the client area: kept at its default
        ASSERT_EQ(dialog.CreateDefaultDialog(&record), 1);
        CRect window;
        dialog.GetWindowRect(&window);
        EXPECT_EQ(window.TopLeft(), CPoint(50, 60));
        const CRect hidden = dialog.GetHiddenNonClientWidths();
        // With the non-client area hidden the window is larger than the record says by the hidden
        // widths: with 3, 22, 3 and 3 hidden at left, top, right and bottom it would be 306 x 225.
        const CSize expected = c.flags ? CSize(300 + hidden.left + hidden.right, 200 + hidden.top + hidden.bottom)
                                       : c.expected;
        if (c.flags)
        {
            EXPECT_GT(hidden.top, 0) << "the caption is hidden";
        }
        EXPECT_EQ(window.Size(), expected);
        EXPECT_EQ(dialog.GetCaptionBarHeight(), 19);
    }
    TestDialog dialog;
    EXPECT_EQ(dialog.CreateDefaultDialog(nullptr), 0);
}

TEST(SkinnedDialogCreation, FlagsAndTheBrushAnswerAsTheirSettersSay)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Open(CRect(50, 60, 250, 160)));
    dialog.Init(QNBDLG_FLG_CUSTOMBKGND, 0xFFFFFFFF, nullptr, nullptr);
    // The second argument false adds the bits, true removes them. The answer tells which of the
    // given bits were set before: none for 0x20 here, both for 0x21 below.
    EXPECT_EQ(dialog.SetBeautyDialogFlag(0x20, false), 0u);
    EXPECT_EQ(dialog.GetBeautyDialogFlags(), 0x21u);
    EXPECT_EQ(dialog.SetBeautyDialogFlag(0x21, true), 0x21u);
    EXPECT_EQ(dialog.GetBeautyDialogFlags(), 0u);

    // The reflected colour message answers the brush only with CUSTOMBKGND, and none without colour.
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, "STATIC", "", WS_CHILD, CRect(0, 0, 10, 10), &dialog, 100));
    qntest::TestDib dib(4, 4);
    auto reflected = [&] {
        LRESULT result = 0;
        dialog.OnChildNotify(WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dib.dc()), reinterpret_cast<LPARAM>(dialog.m_hWnd),
                             &result);
        return result;
    };
    // The flag is set again, but the colour is still the 0xFFFFFFFF given to Init, which stands
    // for no colour, so there is no brush.
    dialog.SetBeautyDialogFlag(QNBDLG_FLG_CUSTOMBKGND, false);
    EXPECT_EQ(reflected(), 0);
    EXPECT_EQ(dialog.SetBkgndBrsh(RGB(1, 2, 3)), 0xFFFFFFFFu);
    EXPECT_NE(reflected(), 0);
    dialog.SetBeautyDialogFlag(QNBDLG_FLG_CUSTOMBKGND, true);
    EXPECT_EQ(reflected(), 0);
}

TEST(SkinnedDialogCreation, SaveControlInformationWritesControlCoordinates)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Open(CRect(50, 60, 250, 160)));
    CWnd a, b;
    ASSERT_TRUE(a.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, CRect(5, 6, 25, 16), &dialog, 301));
    ASSERT_TRUE(b.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, CRect(30, 40, 70, 60), &dialog, 302));
    std::string path = qntest::OutputPath("skin-coordinates.ini");
    ::DeleteFileA(path.c_str());
    // The file is deleted beforehand, so the values read below can only come from this call.
    dialog.SaveControlInformation(&path[0]);
    char value[64] = {};
    ::GetPrivateProfileStringA("Control coordinates", "UNKNOWN301", "", value, sizeof(value), path.c_str());
    // The key is UNKNOWN followed by the control's id, the value left, top, right, bottom in the
    // dialog's client coordinates.
    EXPECT_STREQ(value, "5, 6, 25, 16");
    ::GetPrivateProfileStringA("Control coordinates", "UNKNOWN302", "", value, sizeof(value), path.c_str());
    EXPECT_STREQ(value, "30, 40, 70, 60");
    EXPECT_EQ(dialog.m_vecMovementRecords.size(), 3u);
    EXPECT_TRUE(dialog.SetControlMovement(302, 0x1));
    EXPECT_FALSE(dialog.SetControlMovement(999, 0x1));
}

TEST(SkinnedDialogCreation, CheckInitializationReportsAndClosesOnlyWhenAsked)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Open(CRect(50, 60, 250, 160)));
    // A first argument of 1 means success and is handed back, even with the options 0x3.
    EXPECT_EQ(dialog.CheckInitialization(1, 0x3, "a", "b"), 1);
    EXPECT_EQ(dialog.CheckInitialization(0, 0, "a", "b"), 0);
    // Has to exist before the next call, which would otherwise wait in its message box for a user.
    qntest::ModalAnswer answer(IDOK);
    EXPECT_EQ(dialog.CheckInitialization(0, 0x1, "Skin ", "missing"), 0);
    EXPECT_TRUE(answer.Answered());
    EXPECT_NE(answer.Text().find("Skin missing"), std::string::npos) << answer.Text();
}
