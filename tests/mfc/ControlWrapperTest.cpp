// The control wrappers: each makes its control's real window class through CWnd's creation, owns
// the window, and its members answer what the control's own messages answer, also when a plain
// CWnd temporary of a dialog item is cast to the wrapper.
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "ControlTestSupport.h"

using mfctest::CLoggingDialog;

namespace
{
class Wrappers : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(m_dialog.CreateWithItems()); }
    void TearDown() override { m_dialog.DestroyWindow(); }

    // A dialog item as the plain temporary the layer gives for a window without an object.
    template <class T> T* Item(int nID)
    {
        CWnd* pWnd = m_dialog.GetDlgItem(nID);
        EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(pWnd->m_hWnd));
        return static_cast<T*>(pWnd);
    }

    CLoggingDialog m_dialog;
};

// One wrapper: its window class, its run-time class, and how a new object makes its window.
struct WrapperCase
{
    const char* name;
    const char* windowClass;
    CRuntimeClass* runtimeClass;
    std::function<CWnd*(CWnd* pParent, UINT nID)> create;
};

template <class T> std::function<CWnd*(CWnd*, UINT)> MakeWith(DWORD dwStyle)
{
    return [dwStyle](CWnd* pParent, UINT nID) -> CWnd* {
        auto pWnd = std::make_unique<T>();
        if (!pWnd->Create(dwStyle, CRect(10, 10, 150, 90), pParent, nID))
            return nullptr;
        return pWnd.release();
    };
}

std::vector<WrapperCase> AllWrappers()
{
    return {
        {"CStatic", "Static", RUNTIME_CLASS(CStatic),
         [](CWnd* pParent, UINT nID) -> CWnd* {
             auto pWnd = std::make_unique<CStatic>();
             if (!pWnd->Create("label", WS_VISIBLE | SS_LEFT, CRect(10, 10, 150, 30), pParent, nID))
                 return nullptr;
             return pWnd.release();
         }},
        {"CEdit", "Edit", RUNTIME_CLASS(CEdit), MakeWith<CEdit>(WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL)},
    };
}
} // namespace

TEST_F(Wrappers, EachWrapperMakesItsControlsWindowAndOwnsIt)
{
    for (const WrapperCase& c : AllWrappers())
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CWnd> pWnd(c.create(&m_dialog, mfctest::kCreated));
        ASSERT_NE(nullptr, pWnd);
        HWND hWnd = pWnd->m_hWnd;
        EXPECT_TRUE(mfctest::SameClass(hWnd, c.windowClass)) << mfctest::ClassNameOf(hWnd);
        EXPECT_TRUE(pWnd->GetStyle() & WS_CHILD);
        EXPECT_EQ(m_dialog.m_hWnd, ::GetParent(hWnd));
        EXPECT_EQ(int(mfctest::kCreated), ::GetDlgCtrlID(hWnd));
        EXPECT_EQ(pWnd.get(), CWnd::FromHandle(hWnd));
        EXPECT_EQ(pWnd.get(), CWnd::FromHandlePermanent(hWnd));
        EXPECT_TRUE(pWnd->IsKindOf(c.runtimeClass));
        EXPECT_TRUE(pWnd->IsKindOf(RUNTIME_CLASS(CWnd)));
        EXPECT_STREQ(c.name, pWnd->GetRuntimeClass()->m_lpszClassName);
        pWnd.reset();
        EXPECT_FALSE(::IsWindow(hWnd)); // the object took its window with it
    }
}

TEST_F(Wrappers, DowncastsCheckTheRunTimeClass)
{
    CStatic label;
    ASSERT_TRUE(label.Create("x", WS_VISIBLE, CRect(0, 0, 10, 10), &m_dialog));
    CWnd* pAsWnd = &label;
    EXPECT_EQ(&label, DYNAMIC_DOWNCAST(CStatic, pAsWnd));
    EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CEdit, pAsWnd));
    EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CStatic, static_cast<CWnd*>(nullptr)));
    // A temporary is a plain CWnd, whatever its window is.
    EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CStatic, m_dialog.GetDlgItem(mfctest::kItemStatic)));
    EXPECT_EQ(&label, STATIC_DOWNCAST(CStatic, pAsWnd));
    EXPECT_EQ(0xffff, label.GetDlgCtrlID()); // the id a label gets when none is given
}

TEST_F(Wrappers, StaticIconsAnswerWhatTheControlAnswers)
{
    HICON hIcon = ::LoadIconA(NULL, IDI_APPLICATION);
    HICON hOther = ::LoadIconA(NULL, IDI_INFORMATION);
    CStatic icon;
    ASSERT_TRUE(icon.Create(NULL, WS_VISIBLE | SS_ICON, CRect(0, 0, 32, 32), &m_dialog, mfctest::kCreated));
    CStatic* pCast = Item<CStatic>(mfctest::kItemStatic);
    pCast->ModifyStyle(SS_TYPEMASK, SS_ICON);
    for (CStatic* pStatic : {&icon, pCast})
    {
        pStatic->SetIcon(hIcon);
        EXPECT_EQ(hIcon, reinterpret_cast<HICON>(pStatic->SendMessage(STM_GETICON)));
        EXPECT_EQ(hIcon, pStatic->GetIcon());
        EXPECT_EQ(hIcon, pStatic->SetIcon(hOther)); // the previous icon
        EXPECT_EQ(hOther, pStatic->GetIcon());
    }
}

TEST_F(Wrappers, EditSelectionAndReplacementAnswerWhatTheControlAnswers)
{
    CEdit edit;
    ASSERT_TRUE(
        edit.Create(WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(0, 0, 120, 20), &m_dialog, mfctest::kCreated));
    const std::string longText = mfctest::LongText();
    struct Case
    {
        int start;
        int end;
        bool dwordForm;
        const char* replacement;
        int expectStart;
        int expectEnd;
    };
    const Case cases[] = {
        {2, 5, false, "XY", 2, 5},
        {0, -1, false, "", 0, int(longText.size())}, // -1: to the end
        {7, 7, true, "insert", 7, 7},
        {280, 300, true, "tail", 280, 300},
    };
    for (CEdit* pEdit : {&edit, Item<CEdit>(mfctest::kItemEdit)})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::to_string(c.start) + ".." + std::to_string(c.end));
            pEdit->SetWindowText(longText.c_str());
            if (c.dwordForm)
                pEdit->SetSel(DWORD(MAKELONG(c.start, c.end)));
            else
                pEdit->SetSel(c.start, c.end);
            DWORD dwStart = 0;
            DWORD dwEnd = 0;
            const DWORD dwAnswer = DWORD(
                pEdit->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd)));
            EXPECT_EQ(DWORD(c.expectStart), dwStart);
            EXPECT_EQ(DWORD(c.expectEnd), dwEnd);
            EXPECT_EQ(dwAnswer, pEdit->GetSel());
            int nStart = -2;
            int nEnd = -2;
            pEdit->GetSel(nStart, nEnd);
            EXPECT_EQ(c.expectStart, nStart);
            EXPECT_EQ(c.expectEnd, nEnd);

            pEdit->ReplaceSel(c.replacement);
            std::string expected = longText;
            expected.replace(size_t(c.expectStart), size_t(c.expectEnd - c.expectStart), c.replacement);
            CString text;
            pEdit->GetWindowText(text);
            EXPECT_EQ(expected, std::string(text));
        }
    }
}

TEST_F(Wrappers, ReplaceSelCanBeUndoneOnlyWhenAsked)
{
    CEdit* pEdit = Item<CEdit>(mfctest::kItemEdit);
    for (BOOL bCanUndo : {FALSE, TRUE})
    {
        pEdit->SetWindowText("abc");
        pEdit->SendMessage(EM_EMPTYUNDOBUFFER);
        pEdit->SetSel(3, 3);
        pEdit->ReplaceSel("def", bCanUndo);
        EXPECT_EQ(bCanUndo, BOOL(pEdit->SendMessage(EM_CANUNDO))) << bCanUndo;
    }
}
