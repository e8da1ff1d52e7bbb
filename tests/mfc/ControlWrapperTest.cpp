// The control wrappers: each makes its control's real window class through CWnd's creation, owns
// the window, and its members answer what the control's own messages answer, also when a plain
// CWnd temporary of a dialog item is cast to the wrapper.
#include <windows.h>

#include <afxcmn.h>
#include <afxdtctl.h>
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
        // Makes sure the item really has no object of its own; otherwise the loops below would
        // test a created wrapper twice.
        EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(pWnd->m_hWnd));
        // The object is a plain CWnd, so the cast relies on the wrapper's members using nothing
        // beyond CWnd's own part, above all m_hWnd. The layer owns the temporary, so the caller
        // must not delete it.
        return static_cast<T*>(pWnd);
    }

    CLoggingDialog m_dialog;
};

} // namespace

TEST_F(Wrappers, EachWrapperMakesItsControlsWindowAndOwnsIt)
{
    for (const mfctest::WrapperCase& c : mfctest::AllWrappers())
    {
        SCOPED_TRACE(c.name);
        // Empty for the predefined controls such as CEdit, which are tested through create alone.
        if (c.createEx)
        {
            // The pointer ends with this block and takes its window along, so the id kCreated is
            // free again for the second object.
            std::unique_ptr<CWnd> pEx(c.createEx(&m_dialog, mfctest::kCreated));
            ASSERT_NE(nullptr, pEx);
            EXPECT_TRUE(mfctest::SameClass(pEx->m_hWnd, c.windowClass));
            EXPECT_TRUE(pEx->GetStyle() & WS_CHILD);
            EXPECT_TRUE(pEx->GetExStyle() & WS_EX_CLIENTEDGE);
            // The permanent map must lead from the handle back to this very object, not to a
            // temporary made for the same window.
            EXPECT_EQ(pEx.get(), CWnd::FromHandlePermanent(pEx->m_hWnd));
        }
        std::unique_ptr<CWnd> pWnd(c.create(&m_dialog, mfctest::kCreated));
        ASSERT_NE(nullptr, pWnd);
        // Kept apart from the object because the last check needs the handle after the object is
        // gone.
        HWND hWnd = pWnd->m_hWnd;
        EXPECT_TRUE(mfctest::SameClass(hWnd, c.windowClass)) << mfctest::ClassNameOf(hWnd);
        EXPECT_TRUE(pWnd->GetStyle() & WS_CHILD);
        EXPECT_EQ(m_dialog.m_hWnd, ::GetParent(hWnd));
        EXPECT_EQ(int(mfctest::kCreated), ::GetDlgCtrlID(hWnd));
        // FromHandle makes a temporary only for a window without an object, so here it must find
        // the wrapper itself.
        EXPECT_EQ(pWnd.get(), CWnd::FromHandle(hWnd));
        EXPECT_EQ(pWnd.get(), CWnd::FromHandlePermanent(hWnd));
        EXPECT_TRUE(pWnd->IsKindOf(c.runtimeClass));
        EXPECT_TRUE(pWnd->IsKindOf(RUNTIME_CLASS(CWnd)));
        // The name in the table also serves as the run-time class name, so an entry has to spell
        // it exactly as the class does.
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
    // The label is not a CEdit, so the checked cast gives null instead of a wrongly typed pointer;
    // a null pointer passed in gives null as well.
    EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CEdit, pAsWnd));
    EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CStatic, static_cast<CWnd*>(nullptr)));
    // A temporary is a plain CWnd, whatever its window is.
    EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CStatic, m_dialog.GetDlgItem(mfctest::kItemStatic)));
    EXPECT_EQ(&label, STATIC_DOWNCAST(CStatic, pAsWnd));
    EXPECT_EQ(0xffff, label.GetDlgCtrlID()); // the id a label gets when none is given
}

TEST_F(Wrappers, StaticIconsAnswerWhatTheControlAnswers)
{
    // Icons of the system are shared, so the test does not destroy them.
    HICON hIcon = ::LoadIconA(NULL, IDI_APPLICATION);
    HICON hOther = ::LoadIconA(NULL, IDI_INFORMATION);
    CStatic icon;
    ASSERT_TRUE(icon.Create(NULL, WS_VISIBLE | SS_ICON, CRect(0, 0, 32, 32), &m_dialog, mfctest::kCreated));
    CStatic* pCast = Item<CStatic>(mfctest::kItemStatic);
    // The dialog item was made as a text label. The whole type field is cleared before SS_ICON is
    // set, because the static types are values in a field and not independent bits.
    pCast->ModifyStyle(SS_TYPEMASK, SS_ICON);
    // Both the created object and the cast temporary go through the same steps, which shows that
    // the members work from the window handle alone.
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
    // 300 characters, so positions such as 280 lie beyond 255 and an answer cut to one byte would
    // show.
    const std::string longText = mfctest::LongText();
    struct Case
    {
        int start;
        int end;
        // Chooses the SetSel form that takes both positions in one DWORD, start in the low word
        // and end in the high word, so each must fit in 16 bits.
        bool dwordForm;
        const char* replacement;
        int expectStart;
        int expectEnd;
    };
    // For 2..5 the three letters \"cde\" give way to \"XY\" and 299 characters remain. An empty
    // range inserts: 7..7 with \"insert\" gives 306. The last case replaces the 20 characters at
    // the end with 4, which leaves 284.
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
            // Set anew for every case, since the replacement of the case before changed the text.
            pEdit->SetWindowText(longText.c_str());
            if (c.dwordForm)
                pEdit->SetSel(DWORD(MAKELONG(c.start, c.end)));
            else
                pEdit->SetSel(c.start, c.end);
            DWORD dwStart = 0;
            DWORD dwEnd = 0;
            // EM_GETSEL answers twice: in the two variables and packed in its return value. GetSel
            // without arguments must give the packed form.
            const DWORD dwAnswer = DWORD(
                pEdit->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd)));
            EXPECT_EQ(DWORD(c.expectStart), dwStart);
            EXPECT_EQ(DWORD(c.expectEnd), dwEnd);
            EXPECT_EQ(dwAnswer, pEdit->GetSel());
            // No position can be -2, so a GetSel that left its arguments alone would be noticed.
            int nStart = -2;
            int nEnd = -2;
            pEdit->GetSel(nStart, nEnd);
            EXPECT_EQ(c.expectStart, nStart);
            EXPECT_EQ(c.expectEnd, nEnd);

            pEdit->ReplaceSel(c.replacement);
            std::string expected = longText;
            // The expected text is worked out with std::string from the resolved positions, so the
            // -1 of the second case does not reach this line.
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
        // Empties what the undo buffer may hold, so a later EM_CANUNDO can be true only because of
        // ReplaceSel.
        pEdit->SendMessage(EM_EMPTYUNDOBUFFER);
        pEdit->SetSel(3, 3);
        pEdit->ReplaceSel("def", bCanUndo);
        // BOOL and not bool, so that the answer is compared with the very value passed as
        // bCanUndo.
        EXPECT_EQ(bCanUndo, BOOL(pEdit->SendMessage(EM_CANUNDO))) << bCanUndo;
    }
}

namespace
{
// Reads a CString of the control through a message that copies into a buffer of the given size.
std::string TextVia(HWND hWnd, UINT msgLength, UINT msgText, WPARAM index)
{
    // The length is asked for first because the text message has no argument for the size of the
    // buffer. LB_ERR and CB_ERR are both negative, so one test covers list and combo boxes.
    const LRESULT length = ::SendMessageA(hWnd, msgLength, index, 0);
    if (length < 0)
        return "<error>";
    // One character more than the length, for the terminator the control writes; it is cut off
    // again afterwards.
    std::string text(size_t(length) + 1, '\0');
    ::SendMessageA(hWnd, msgText, index, reinterpret_cast<LPARAM>(&text[0]));
    text.resize(size_t(length));
    return text;
}
} // namespace

TEST_F(Wrappers, ComboBoxMembersAnswerWhatTheControlAnswers)
{
    CComboBox combo;
    ASSERT_TRUE(
        combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(0, 0, 120, 100), &m_dialog, mfctest::kCreated));
    const std::string longText = mfctest::LongText('k');
    int nDatum = 5;
    for (CComboBox* pCombo : {&combo, Item<CComboBox>(mfctest::kItemCombo)})
    {
        HWND hWnd = pCombo->m_hWnd;
        pCombo->ResetContent();
        EXPECT_EQ(0, ::SendMessageA(hWnd, CB_GETCOUNT, 0, 0));
        // The box does not sort, so \"beta\" gets 0 and the long text 1. \"alpha\" inserted at 0
        // moves both on, which is why \"beta\" is looked for at 1 and the long text read at 2.
        EXPECT_EQ(0, pCombo->AddString("beta"));
        EXPECT_EQ(1, pCombo->AddString(longText.c_str()));
        EXPECT_EQ(0, pCombo->InsertString(0, "alpha"));
        EXPECT_EQ(3, pCombo->GetCount());
        EXPECT_EQ(::SendMessageA(hWnd, CB_GETCOUNT, 0, 0), pCombo->GetCount());
        // A start of -1 searches from the top of the list. The exact search wants the whole
        // string, not a beginning.
        EXPECT_EQ(1, pCombo->FindStringExact(-1, "beta"));
        EXPECT_EQ(CB_ERR, pCombo->FindStringExact(-1, "gamma"));

        EXPECT_EQ(CB_ERR, pCombo->GetCurSel());
        // CB_SETCURSEL answers the new selection, unlike the same request to a tab control, which
        // answers the previous one.
        EXPECT_EQ(2, pCombo->SetCurSel(2));
        EXPECT_EQ(2, ::SendMessageA(hWnd, CB_GETCURSEL, 0, 0));
        EXPECT_EQ(2, pCombo->GetCurSel());

        EXPECT_EQ(int(longText.size()), pCombo->GetLBTextLen(2));
        CString text;
        pCombo->GetLBText(2, text);
        EXPECT_EQ(longText, std::string(text));
        EXPECT_EQ(TextVia(hWnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, 2), std::string(text));
        // The caller of the pointer form provides the room, terminator included, while the length
        // it returns leaves the terminator out.
        std::string buffer(longText.size() + 1, '\0');
        EXPECT_EQ(int(longText.size()), pCombo->GetLBText(2, &buffer[0]));
        EXPECT_STREQ(longText.c_str(), buffer.c_str());
        // Index 7 is past the three items. The string still holds the long text from above, so an
        // empty result shows that the failure cleared it.
        pCombo->GetLBText(7, text);
        EXPECT_TRUE(text.IsEmpty());

        EXPECT_NE(CB_ERR, pCombo->SetItemData(0, 0x12345678));
        EXPECT_EQ(0x12345678u, pCombo->GetItemData(0));
        EXPECT_EQ(0x12345678, ::SendMessageA(hWnd, CB_GETITEMDATA, 0, 0));
        // Number and pointer share the same data slot of an item; only the address of nDatum
        // matters here.
        EXPECT_NE(CB_ERR, pCombo->SetItemDataPtr(1, &nDatum));
        EXPECT_EQ(&nDatum, pCombo->GetItemDataPtr(1));

        // For a combo box -1 means the selection field and 0 the items of the list, and the two
        // heights are kept separately.
        for (int nIndex : {-1, 0})
        {
            EXPECT_EQ(::SendMessageA(hWnd, CB_GETITEMHEIGHT, WPARAM(nIndex), 0), pCombo->GetItemHeight(nIndex));
        }
        const int nFieldHeight = pCombo->GetItemHeight(-1);
        // Eight pixels more than the height just read, so the comparison holds whatever font or
        // scaling the system uses.
        EXPECT_NE(CB_ERR, pCombo->SetItemHeight(-1, UINT(nFieldHeight + 8)));
        EXPECT_GT(pCombo->GetItemHeight(-1), nFieldHeight);
        EXPECT_EQ(::SendMessageA(hWnd, CB_GETITEMHEIGHT, WPARAM(-1), 0), pCombo->GetItemHeight(-1));

        CRect dropped;
        pCombo->GetDroppedControlRect(&dropped);
        // The rectangle is in screen coordinates and depends on where the window stands, so it is
        // compared with the control's own answer and not with fixed numbers.
        RECT expected = {};
        ::SendMessageA(hWnd, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&expected));
        EXPECT_EQ(CRect(expected), dropped);
        EXPECT_GT(dropped.Height(), 0);
    }
}

TEST_F(Wrappers, ListBoxMembersAnswerWhatTheControlAnswers)
{
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                            CRect(0, 0, 120, 60), &m_dialog, mfctest::kCreated));
    const std::string longText = mfctest::LongText('q');
    for (CListBox* pList : {&list, Item<CListBox>(mfctest::kItemList)})
    {
        HWND hWnd = pList->m_hWnd;
        // Starts from an empty list, so that the indexes below are known.
        pList->ResetContent();
        EXPECT_EQ(0, pList->GetCount());
        pList->SetRedraw(FALSE); // the rows go in at once
        for (int i = 0; i < 20; ++i)
            pList->AddString(("row " + std::to_string(i)).c_str());
        pList->SetRedraw(TRUE);
        // The list keeps the order of insertion: \"row 0\" stays at 0, the long text takes 1 and
        // \"row 1\" moves to 2, which makes 21 rows.
        EXPECT_EQ(1, pList->InsertString(1, longText.c_str()));
        EXPECT_EQ(21, pList->GetCount());

        EXPECT_EQ(int(longText.size()), pList->GetTextLen(1));
        CString text;
        pList->GetText(1, text);
        EXPECT_EQ(longText, std::string(text));
        EXPECT_EQ(TextVia(hWnd, LB_GETTEXTLEN, LB_GETTEXT, 1), std::string(text));
        std::string buffer(longText.size() + 1, '\0');
        EXPECT_EQ(int(longText.size()), pList->GetText(1, &buffer[0]));
        EXPECT_STREQ(longText.c_str(), buffer.c_str());
        // Row 99 does not exist; the text read before must be gone, not left standing.
        pList->GetText(99, text);
        EXPECT_TRUE(text.IsEmpty());
        EXPECT_EQ(LB_ERR, pList->GetTextLen(99));

        EXPECT_EQ(LB_ERR, pList->GetCurSel());
        // Row 15 lies below what the box can show at once, so selecting it also has to scroll.
        EXPECT_NE(LB_ERR, pList->SetCurSel(15));
        EXPECT_EQ(15, pList->GetCurSel());
        EXPECT_EQ(15, ::SendMessageA(hWnd, LB_GETCURSEL, 0, 0));
        EXPECT_EQ(::SendMessageA(hWnd, LB_GETTOPINDEX, 0, 0), pList->GetTopIndex());
        EXPECT_GT(pList->GetTopIndex(), 0); // scrolled to show the selection

        EXPECT_EQ(::SendMessageA(hWnd, LB_GETITEMHEIGHT, 0, 0), pList->GetItemHeight(0));
        // All rows of this list have one height, so it is set through index 0 and holds for the
        // row measured further down too.
        EXPECT_NE(LB_ERR, pList->SetItemHeight(0, 21));
        EXPECT_EQ(21, pList->GetItemHeight(0));

        pList->SetHorizontalExtent(640);
        EXPECT_EQ(640, pList->GetHorizontalExtent());
        EXPECT_EQ(640, ::SendMessageA(hWnd, LB_GETHORIZONTALEXTENT, 0, 0));

        EXPECT_NE(LB_ERR, pList->SetItemData(3, 0xC0FFEE));
        EXPECT_EQ(0xC0FFEEu, pList->GetItemData(3));
        EXPECT_EQ(0xC0FFEE, ::SendMessageA(hWnd, LB_GETITEMDATA, 3, 0));

        // The row after the first visible one is used because the rectangle depends on scrolling,
        // and the scroll position is only known by asking.
        const int nTop = pList->GetTopIndex();
        CRect rect;
        EXPECT_NE(LB_ERR, pList->GetItemRect(nTop + 1, &rect));
        RECT expected = {};
        ::SendMessageA(hWnd, LB_GETITEMRECT, WPARAM(nTop + 1), reinterpret_cast<LPARAM>(&expected));
        EXPECT_EQ(CRect(expected), rect);
        EXPECT_EQ(pList->GetItemHeight(nTop + 1), rect.Height());

        EXPECT_NE(LB_ERR, pList->SetTopIndex(4));
        EXPECT_EQ(4, pList->GetTopIndex());
        // DeleteString answers the number of rows left, 21 - 1 = 20. With the long text gone,
        // \"row 1\" moves back from 2 to 1.
        EXPECT_EQ(20, pList->DeleteString(1));
        EXPECT_EQ("row 1", std::string(TextVia(hWnd, LB_GETTEXTLEN, LB_GETTEXT, 1)));
        EXPECT_EQ(LB_ERR, pList->DeleteString(99));
    }
}

TEST_F(Wrappers, ScrollBarMembersAreTheBarsOwnScrolling)
{
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_VISIBLE | SBS_HORZ, CRect(0, 0, 150, 16), &m_dialog, mfctest::kCreated));
    for (CScrollBar* pBar : {&bar, Item<CScrollBar>(mfctest::kItemScroll)})
    {
        HWND hWnd = pBar->m_hWnd;
        // A negative lower end and one above 127 show that neither limit is cut or taken as
        // unsigned on the way.
        pBar->SetScrollRange(-10, 200);
        int nMin = 0;
        int nMax = 0;
        pBar->GetScrollRange(&nMin, &nMax);
        EXPECT_EQ(-10, nMin);
        EXPECT_EQ(200, nMax);
        int nSysMin = 0;
        int nSysMax = 0;
        ::GetScrollRange(hWnd, SB_CTL, &nSysMin, &nSysMax);
        // SB_CTL asks for the window's own range as a scroll bar control, not for a bar on a
        // window's edge.
        EXPECT_EQ(nMin, nSysMin);
        EXPECT_EQ(nMax, nSysMax);

        pBar->SetScrollPos(30);
        EXPECT_EQ(30, pBar->SetScrollPos(40)); // the previous position
        EXPECT_EQ(40, pBar->GetScrollPos());
        EXPECT_EQ(40, ::GetScrollPos(hWnd, SB_CTL));

        SCROLLINFO info = {};
        // cbSize is left at zero on purpose of the check: the call can succeed only if the wrapper
        // fills in the size that the system requires.
        info.fMask = SIF_PAGE | SIF_RANGE | SIF_POS;
        info.nMin = 0;
        info.nMax = 99;
        info.nPage = 10;
        info.nPos = 50;
        EXPECT_TRUE(pBar->SetScrollInfo(&info));
        SCROLLINFO back = {};
        ASSERT_TRUE(pBar->GetScrollInfo(&back));
        EXPECT_EQ(UINT(sizeof(SCROLLINFO)), back.cbSize);
        EXPECT_EQ(99, back.nMax);
        EXPECT_EQ(10u, back.nPage);
        EXPECT_EQ(50, back.nPos);
        // A page of 10 covers the positions 90 to 99 at the far end, so 90 is the last position
        // the box can take.
        EXPECT_EQ(90, pBar->GetScrollLimit()); // 99 - (10 - 1)
        // The structure starts zeroed, so a page size the mask did not name stays 0 although the
        // bar itself holds 10.
        SCROLLINFO posOnly = {};
        ASSERT_TRUE(pBar->GetScrollInfo(&posOnly, SIF_POS));
        EXPECT_EQ(UINT(SIF_POS), posOnly.fMask);
        EXPECT_EQ(50, posOnly.nPos);
        EXPECT_EQ(0u, posOnly.nPage); // only what the mask asked for

        EXPECT_TRUE(pBar->EnableScrollBar(ESB_DISABLE_BOTH));
        SCROLLBARINFO sbi = {};
        // The system refuses the structure without its size.
        sbi.cbSize = sizeof(sbi);
        ASSERT_TRUE(::GetScrollBarInfo(hWnd, OBJID_CLIENT, &sbi));
        // Element 0 of rgstate describes the bar as a whole, the others its arrows and the parts
        // between them.
        EXPECT_TRUE(sbi.rgstate[0] & STATE_SYSTEM_UNAVAILABLE);
        // Without an argument both arrows are enabled again, which undoes ESB_DISABLE_BOTH.
        pBar->EnableScrollBar();
        ASSERT_TRUE(::GetScrollBarInfo(hWnd, OBJID_CLIENT, &sbi));
        EXPECT_FALSE(sbi.rgstate[0] & STATE_SYSTEM_UNAVAILABLE);

        pBar->ShowScrollBar(FALSE);
        EXPECT_FALSE(::IsWindowVisible(hWnd));
        // The default argument shows the bar.
        pBar->ShowScrollBar();
        EXPECT_TRUE(::IsWindowVisible(hWnd));
    }
}

TEST_F(Wrappers, ListViewMembersAnswerWhatTheControlAnswers)
{
    CListCtrl created;
    ASSERT_TRUE(
        created.Create(WS_VISIBLE | WS_BORDER | LVS_REPORT, CRect(0, 0, 200, 120), &m_dialog, mfctest::kCreated));
    const std::string longText = mfctest::LongText('m');
    for (CListCtrl* pList : {&created, Item<CListCtrl>(mfctest::kItemListView)})
    {
        HWND hWnd = pList->m_hWnd;
        EXPECT_EQ(0, pList->InsertColumn(0, "Name", LVCFMT_LEFT, 80));
        LVCOLUMN column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        // The structure serves for reading and writing and so has a non-const pointer; when a
        // column or item is set, the control only reads the text.
        column.pszText = const_cast<LPSTR>("Value");
        column.cx = 60;
        EXPECT_EQ(1, pList->InsertColumn(1, &column));
        pList->SetRedraw(FALSE); // the rows go in at once
        for (int i = 0; i < 30; ++i)
            EXPECT_EQ(i, pList->InsertItem(i, ("item " + std::to_string(i)).c_str()));
        pList->SetRedraw(TRUE);
        LVITEM item = {};
        item.mask = LVIF_TEXT;
        item.iItem = 2;
        item.pszText = const_cast<LPSTR>(longText.c_str());
        // Inserted before the old row 2, which moves to 3 together with all rows behind it, so 30
        // rows become 31.
        EXPECT_EQ(2, pList->InsertItem(&item));
        // Subitem 1 is the second column; the item itself is column 0.
        EXPECT_TRUE(pList->SetItemText(2, 1, "sub two"));
        EXPECT_EQ(31, pList->GetItemCount());
        EXPECT_EQ(::SendMessageA(hWnd, LVM_GETITEMCOUNT, 0, 0), pList->GetItemCount());

        EXPECT_EQ(longText, std::string(pList->GetItemText(2, 0)));
        EXPECT_EQ("sub two", std::string(pList->GetItemText(2, 1)));
        // A short buffer gets as much as fits, terminated.
        std::string shortBuffer(16, 'x');
        // The size given is 8, so seven letters and the terminator are written and 7 is answered.
        // The buffer itself is longer, to leave room for checking what lies behind.
        EXPECT_EQ(7, pList->GetItemText(2, 0, &shortBuffer[0], 8));
        EXPECT_EQ(longText.substr(0, 7), shortBuffer.c_str());
        EXPECT_EQ('x', shortBuffer[8]); // nothing written past the size given
        // A row that does not exist gives an empty string.
        EXPECT_EQ("", std::string(pList->GetItemText(99, 0)));

        EXPECT_EQ(::SendMessageA(hWnd, LVM_GETCOUNTPERPAGE, 0, 0), pList->GetCountPerPage());
        EXPECT_GT(pList->GetCountPerPage(), 0);
        EXPECT_EQ(0, pList->GetTopIndex());
        CRect bounds;
        ASSERT_TRUE(pList->GetItemRect(1, &bounds, LVIR_BOUNDS));
        // LVM_GETITEMRECT takes the wanted part of the row from the left member and overwrites it
        // with the answer, so the code must be put there before the call.
        RECT expected = {LVIR_BOUNDS, 0, 0, 0};
        ::SendMessageA(hWnd, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&expected));
        EXPECT_EQ(CRect(expected), bounds);
        CRect label;
        ASSERT_TRUE(pList->GetItemRect(1, &label, LVIR_LABEL));
        EXPECT_LT(label.Width(), bounds.Width()); // the code asks for another part of the row
        CRect sub;
        ASSERT_TRUE(pList->GetSubItemRect(1, 1, LVIR_BOUNDS, sub));
        // For a subitem the message reads two members: the part from left and the subitem's index
        // from top.
        RECT subExpected = {LVIR_BOUNDS, 1, 0, 0};
        ::SendMessageA(hWnd, LVM_GETSUBITEMRECT, 1, reinterpret_cast<LPARAM>(&subExpected));
        EXPECT_EQ(CRect(subExpected), sub);
        // Equal to the width given to column 0 at its insertion, so this has to run before the
        // width is changed below.
        EXPECT_EQ(80, sub.left - bounds.left); // the second column starts after the first
        EXPECT_EQ(80, pList->GetColumnWidth(0));
        EXPECT_TRUE(pList->SetColumnWidth(0, 95));
        EXPECT_EQ(95, pList->GetColumnWidth(0));
        EXPECT_EQ(95, ::SendMessageA(hWnd, LVM_GETCOLUMNWIDTH, 0, 0));
        // Back to 80, which leaves the columns as the steps before found them.
        EXPECT_TRUE(pList->SetColumnWidth(0, 80));

        // The second argument gives the new bits and the third says which bits may change, so the
        // other states of the row are left alone.
        EXPECT_TRUE(pList->SetItemState(4, LVIS_SELECTED, LVIS_SELECTED));
        EXPECT_EQ(UINT(LVIS_SELECTED), pList->GetItemState(4, LVIS_SELECTED | LVIS_FOCUSED));
        EXPECT_EQ(UINT(::SendMessageA(hWnd, LVM_GETITEMSTATE, 4, LVIS_SELECTED)),
                  pList->GetItemState(4, LVIS_SELECTED));
        // Only state and stateMask are filled in; this message does not need the mask member.
        LVITEM state = {};
        state.state = LVIS_SELECTED;
        state.stateMask = LVIS_SELECTED;
        EXPECT_TRUE(pList->SetItemState(9, &state));
        // The search begins after the row given, so -1 includes row 0. From 4 it finds 9, and from
        // 9 nothing more, which is answered with -1.
        EXPECT_EQ(4, pList->GetNextItem(-1, LVNI_SELECTED));
        EXPECT_EQ(9, pList->GetNextItem(4, LVNI_SELECTED));
        EXPECT_EQ(-1, pList->GetNextItem(9, LVNI_SELECTED));

        // The distance is in pixels, so five row heights move the first visible row from 0 to 5.
        // It works only because 31 rows are more than the view holds.
        EXPECT_TRUE(pList->Scroll(CSize(0, bounds.Height() * 5)));
        EXPECT_EQ(5, pList->GetTopIndex());
        EXPECT_EQ(::SendMessageA(hWnd, LVM_GETTOPINDEX, 0, 0), pList->GetTopIndex());

        // The header belongs to the list view. The object returned only refers to its window and
        // must not be deleted by the caller.
        CHeaderCtrl* pHeader = pList->GetHeaderCtrl();
        ASSERT_NE(nullptr, pHeader);
        EXPECT_EQ(reinterpret_cast<HWND>(::SendMessageA(hWnd, LVM_GETHEADER, 0, 0)), pHeader->m_hWnd);
        EXPECT_EQ(2, pHeader->GetItemCount());

        EXPECT_TRUE(pList->DeleteItem(0));
        EXPECT_EQ(30, pList->GetItemCount());
        EXPECT_TRUE(pList->DeleteAllItems());
        EXPECT_EQ(0, pList->GetItemCount());
    }
}

TEST_F(Wrappers, HeaderMembersAnswerWhatTheControlAnswers)
{
    CHeaderCtrl created;
    ASSERT_TRUE(
        created.Create(WS_VISIBLE | HDS_BUTTONS | HDS_DRAGDROP, CRect(0, 0, 300, 20), &m_dialog, mfctest::kCreated));
    const std::string longText = mfctest::LongText('h');
    for (CHeaderCtrl* pHeader : {&created, Item<CHeaderCtrl>(mfctest::kItemHeader)})
    {
        HWND hWnd = pHeader->m_hWnd;
        const char* names[] = {"first", "second", "third"};
        for (int i = 0; i < 3; ++i)
        {
            HDITEM item = {};
            item.mask = HDI_TEXT | HDI_WIDTH | HDI_LPARAM;
            item.pszText = const_cast<LPSTR>(names[i]);
            // The widths become 50, 60 and 70 and the data values 100, 101 and 102, so that each
            // item can be told from the others.
            item.cxy = 50 + 10 * i;
            item.lParam = 100 + i;
            EXPECT_EQ(i, pHeader->InsertItem(i, &item));
        }
        EXPECT_EQ(3, pHeader->GetItemCount());
        EXPECT_EQ(::SendMessageA(hWnd, HDM_GETITEMCOUNT, 0, 0), pHeader->GetItemCount());

        HDITEM change = {};
        // HDI_LPARAM is left out, so item 1 must keep its data value 101 while text and width
        // change.
        change.mask = HDI_TEXT | HDI_WIDTH;
        change.pszText = const_cast<LPSTR>(longText.c_str());
        change.cxy = 77;
        EXPECT_TRUE(pHeader->SetItem(1, &change));
        std::string text(longText.size() + 1, '\0');
        HDITEM read = {};
        read.mask = HDI_TEXT | HDI_WIDTH | HDI_LPARAM;
        read.pszText = &text[0];
        // The capacity counts the terminator, so 301 is needed for the 300 characters to come back
        // whole.
        read.cchTextMax = int(text.size());
        ASSERT_TRUE(pHeader->GetItem(1, &read));
        EXPECT_STREQ(longText.c_str(), text.c_str());
        EXPECT_EQ(77, read.cxy);
        EXPECT_EQ(101, read.lParam);

        CRect rect;
        ASSERT_TRUE(pHeader->GetItemRect(1, &rect));
        RECT expected = {};
        ::SendMessageA(hWnd, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&expected));
        EXPECT_EQ(CRect(expected), rect);
        // Item 1 begins where item 0 ends, at 50, and is 77 wide after the change: 50 + 77 = 127.
        EXPECT_EQ(CRect(50, 0, 127, rect.bottom), rect);

        // The array lists item indexes from left to right. The items keep their indexes; only the
        // places where they are shown change.
        int order[3] = {2, 0, 1};
        EXPECT_TRUE(pHeader->SetOrderArray(3, order));
        int back[3] = {};
        EXPECT_TRUE(pHeader->GetOrderArray(back, 3));
        EXPECT_EQ((std::vector<int>{2, 0, 1}), std::vector<int>(back, back + 3));

        // Item 2 now comes first, so the point 10 pixels in hits it.
        HDHITTESTINFO hit = {};
        // Item 2 is 70 wide and now covers 0 to 70, so x = 10 lies well inside it, away from the
        // divider.
        hit.pt = CPoint(10, rect.Height() / 2);
        EXPECT_EQ(2, pHeader->HitTest(&hit));
        EXPECT_EQ(2, hit.iItem);
        EXPECT_TRUE(hit.flags & HHT_ONHEADER);

        EXPECT_TRUE(pHeader->DeleteItem(0));
        EXPECT_EQ(2, pHeader->GetItemCount());
        // Index 0 is deleted each time because the remaining items move down after every deletion.
        while (pHeader->GetItemCount() > 0)
            pHeader->DeleteItem(0);
    }
}

TEST_F(Wrappers, SpinMembersAnswerWhatTheControlAnswers)
{
    // One edit serves both spin controls in turn, so every round has to release it before the next
    // can find no buddy.
    CEdit buddy;
    ASSERT_TRUE(buddy.Create(WS_VISIBLE | WS_BORDER, CRect(0, 0, 60, 20), &m_dialog, mfctest::kCreated + 1));
    CSpinButtonCtrl created;
    ASSERT_TRUE(created.Create(WS_VISIBLE | UDS_SETBUDDYINT, CRect(60, 0, 76, 20), &m_dialog, mfctest::kCreated));
    for (CSpinButtonCtrl* pSpin : {&created, Item<CSpinButtonCtrl>(mfctest::kItemSpin)})
    {
        HWND hWnd = pSpin->m_hWnd;
        buddy.SetWindowText("");
        EXPECT_EQ(nullptr, pSpin->GetBuddy());
        // SetBuddy answers the buddy before, here none, and at the end of the round the edit
        // itself.
        EXPECT_EQ(nullptr, pSpin->SetBuddy(&buddy)); // no buddy before
        EXPECT_EQ(&buddy, pSpin->GetBuddy());        // the edit's own object
        EXPECT_EQ(buddy.m_hWnd, reinterpret_cast<HWND>(::SendMessageA(hWnd, UDM_GETBUDDY, 0, 0)));

        // 70000 does not fit in 16 bits, so the range and the position 65000 show that the 32-bit
        // messages are used.
        pSpin->SetRange32(-50, 70000);
        int nLower = 0;
        int nUpper = 0;
        pSpin->GetRange32(nLower, nUpper);
        EXPECT_EQ(-50, nLower);
        EXPECT_EQ(70000, nUpper);

        pSpin->SetPos32(10);
        EXPECT_EQ(10, pSpin->SetPos32(65000)); // the previous position
        // Starts as TRUE, so the check below passes only if the call really clears it.
        BOOL bError = TRUE;
        EXPECT_EQ(65000, pSpin->GetPos32(&bError));
        EXPECT_FALSE(bError);
        EXPECT_EQ(65000, ::SendMessageA(hWnd, UDM_GETPOS32, 0, 0));
        CString buddyText;
        buddy.GetWindowText(buddyText);
        // The control writes the position with a thousands separator because UDS_NOTHOUSANDS is
        // not set; the comma is that of the user's regional settings.
        EXPECT_EQ("65,000", std::string(buddyText)); // the buddy shows it
        // With UDS_SETBUDDYINT the position is read back from the buddy's text, so a text without
        // a number is reported through bError.
        buddy.SetWindowText("not a number");
        pSpin->GetPos32(&bError);
        EXPECT_TRUE(bError);

        // Ends the link, so that the next spin control starts with a free edit.
        EXPECT_EQ(&buddy, pSpin->SetBuddy(nullptr));
    }
}

TEST_F(Wrappers, TabMembersAnswerWhatTheControlAnswers)
{
    CTabCtrl created;
    ASSERT_TRUE(created.Create(WS_VISIBLE, CRect(0, 0, 300, 60), &m_dialog, mfctest::kCreated));
    for (CTabCtrl* pTab : {&created, Item<CTabCtrl>(mfctest::kItemTab)})
    {
        HWND hWnd = pTab->m_hWnd;
        EXPECT_EQ(0, pTab->InsertItem(0, "Mixer"));
        TCITEM item = {};
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = const_cast<LPSTR>("Routing");
        item.lParam = 42;
        EXPECT_EQ(1, pTab->InsertItem(1, &item));
        // Inserted in front, so the order is now \"Inputs\", \"Mixer\", \"Routing\" and the
        // indexes of the first two insertions have each grown by one.
        EXPECT_EQ(0, pTab->InsertItem(0, "Inputs"));
        EXPECT_EQ(3, pTab->GetItemCount());
        EXPECT_EQ(::SendMessageA(hWnd, TCM_GETITEMCOUNT, 0, 0), pTab->GetItemCount());

        EXPECT_EQ(1, pTab->GetCurSel());  // the first tab moved on with the insertion before it
        EXPECT_EQ(1, pTab->SetCurSel(2)); // the previous selection
        EXPECT_EQ(2, pTab->GetCurSel());
        EXPECT_EQ(2, ::SendMessageA(hWnd, TCM_GETCURSEL, 0, 0));
        // There are three tabs, so 9 is refused.
        EXPECT_EQ(-1, pTab->SetCurSel(9));

        CRect rect;
        ASSERT_TRUE(pTab->GetItemRect(1, &rect));
        RECT expected = {};
        ::SendMessageA(hWnd, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&expected));
        EXPECT_EQ(CRect(expected), rect);
        CRect first;
        ASSERT_TRUE(pTab->GetItemRect(0, &first));
        // Two pixels of overlap are allowed, as neighbouring tabs may share an edge; the exact
        // place is left to the control.
        EXPECT_GE(rect.left, first.right - 2); // the second tab comes after the first
        ::SendMessageA(hWnd, TCM_DELETEALLITEMS, 0, 0);
    }
}

TEST_F(Wrappers, StatusBarMembersAnswerWhatTheControlAnswers)
{
    CStatusBarCtrl created;
    ASSERT_TRUE(created.Create(WS_VISIBLE | CCS_NOPARENTALIGN | CCS_NORESIZE, CRect(0, 0, 300, 20), &m_dialog,
                               mfctest::kCreated));
    const std::string longText = mfctest::LongText('s');
    for (CStatusBarCtrl* pBar : {&created, Item<CStatusBarCtrl>(mfctest::kItemStatusBar)})
    {
        HWND hWnd = pBar->m_hWnd;
        // Despite the name these are the right edges of the parts, not their widths: the second
        // part runs from 60 to 150, and -1 takes the last one to the end of the bar.
        int widths[] = {60, 150, -1};
        EXPECT_TRUE(pBar->SetParts(3, widths));
        int parts[5] = {};
        // There is room for five, but only the three entries that exist are filled in and
        // compared.
        EXPECT_EQ(3, pBar->GetParts(5, parts));
        EXPECT_EQ((std::vector<int>{60, 150, -1}), std::vector<int>(parts, parts + 3));
        int two[2] = {};
        // The first argument limits how many edges are written, so the array of two is not overrun
        // although three are reported.
        EXPECT_EQ(3, pBar->GetParts(2, two)); // the count, however many were copied
        EXPECT_EQ(150, two[1]);

        EXPECT_TRUE(pBar->SetText(longText.c_str(), 1, 0));
        // The answer holds the length in the low word and the drawing type in the high word, so
        // each half is checked for itself.
        const LRESULT lengthAndType = ::SendMessageA(hWnd, SB_GETTEXTLENGTHA, 1, 0);
        EXPECT_EQ(int(longText.size()), LOWORD(lengthAndType));
        EXPECT_EQ(0, HIWORD(lengthAndType));
        std::string text(longText.size() + 1, '\0');
        ::SendMessageA(hWnd, SB_GETTEXTA, 1, reinterpret_cast<LPARAM>(&text[0]));
        EXPECT_STREQ(longText.c_str(), text.c_str());
        // SBT_POPOUT is the drawing type; the 0 used above draws the part with the usual sunken
        // border.
        EXPECT_TRUE(pBar->SetText("raised", 2, SBT_POPOUT));
        EXPECT_EQ(SBT_POPOUT, HIWORD(::SendMessageA(hWnd, SB_GETTEXTLENGTHA, 2, 0)));

        CRect rect;
        ASSERT_TRUE(pBar->GetRect(1, &rect));
        RECT expected = {};
        ::SendMessageA(hWnd, SB_GETRECT, 1, reinterpret_cast<LPARAM>(&expected));
        EXPECT_EQ(CRect(expected), rect);
        // The right edge set above, with two pixels allowed for borders.
        EXPECT_NEAR(150, rect.right, 2);
    }
}

TEST_F(Wrappers, DateTimePickersMakeTheirClassAndKeepTheTime)
{
    CDateTimeCtrl created;
    // DTS_SHOWNONE lets this picker hold no time at all, which the last check of the test asks
    // for.
    ASSERT_TRUE(created.Create(WS_VISIBLE | DTS_SHOWNONE, CRect(0, 0, 160, 22), &m_dialog, mfctest::kCreated));
    CDateTimeCtrl upDown;
    // DTS_UPDOWN gives the picker an up-down control in place of the drop-down calendar, and that
    // control is a child window which can be looked for.
    ASSERT_TRUE(upDown.CreateEx(0, WS_VISIBLE | DTS_UPDOWN | DTS_TIMEFORMAT, CRect(0, 30, 160, 52), &m_dialog,
                                mfctest::kCreated + 1));
    EXPECT_TRUE(mfctest::SameClass(upDown.m_hWnd, "SysDateTimePick32"));
    HWND hFirstChild = ::GetWindow(upDown.m_hWnd, GW_CHILD);
    ASSERT_NE(nullptr, hFirstChild);
    EXPECT_TRUE(mfctest::SameClass(hFirstChild, "msctls_updown32")) << mfctest::ClassNameOf(hFirstChild);

    // 29 February exists only in a leap year such as 2024. It was a Thursday, which counts as 4
    // with Sunday as 0.
    SYSTEMTIME when = {};
    when.wYear = 2024;
    when.wMonth = 2;
    when.wDay = 29;
    when.wDayOfWeek = 4;
    when.wHour = 13;
    when.wMinute = 45;
    when.wSecond = 30;
    for (CDateTimeCtrl* pPicker : {&created, &upDown, Item<CDateTimeCtrl>(mfctest::kItemDate)})
    {
        EXPECT_TRUE(pPicker->SetTime(&when));
        SYSTEMTIME back = {};
        // GDT_VALID says that a time is set. Date and time of day must both survive, although a
        // picker's format may show only one of them.
        EXPECT_EQ(DWORD(GDT_VALID), pPicker->GetTime(&back));
        EXPECT_EQ(2024, back.wYear);
        EXPECT_EQ(2, back.wMonth);
        EXPECT_EQ(29, back.wDay);
        EXPECT_EQ(13, back.wHour);
        EXPECT_EQ(45, back.wMinute);
        EXPECT_EQ(30, back.wSecond);
        SYSTEMTIME viaMessage = {};
        EXPECT_EQ(GDT_VALID,
                  ::SendMessageA(pPicker->m_hWnd, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&viaMessage)));
        EXPECT_EQ(back.wDay, viaMessage.wDay);
        // The calendar exists only while it is dropped down, so both sides may be null; the
        // wrapper has to agree with the message in either case.
        const HWND hCalendar = reinterpret_cast<HWND>(pPicker->SendMessage(DTM_GETMONTHCAL));
        CMonthCalCtrl* pCalendar = pPicker->GetMonthCalCtrl();
        EXPECT_EQ(hCalendar, pCalendar != nullptr ? pCalendar->m_hWnd : NULL);
    }
    // No time: the wrapper asks what the message asks.
    EXPECT_EQ(created.SendMessage(DTM_SETSYSTEMTIME, GDT_NONE, 0) != 0, created.SetTime() != FALSE);
}

TEST_F(Wrappers, RichEditLoadsItsModulesOnceAndAnswersWhatTheControlAnswers)
{
    struct Module
    {
        const char* name;
        BOOL(AFXAPI* pfnInit)();
    };
    // Each initialiser is paired with the library it is expected to load.
    for (const Module& m : {Module{"riched32.dll", &AfxInitRichEdit}, Module{"riched20.dll", &AfxInitRichEdit2}})
    {
        SCOPED_TRACE(m.name);
        EXPECT_TRUE(m.pfnInit());
        EXPECT_TRUE(m.pfnInit()); // again: still loaded
        // GetModuleHandleA loads nothing itself, so a handle here proves that the initialiser did
        // the loading.
        HMODULE hModule = ::GetModuleHandleA(m.name);
        ASSERT_NE(nullptr, hModule);
        char szPath[MAX_PATH] = {};
        ::GetModuleFileNameA(hModule, szPath, MAX_PATH);
        char szSystem[MAX_PATH] = {};
        ::GetSystemDirectoryA(szSystem, MAX_PATH);
        // Only the beginning of the path is compared, without regard to case, to show that the
        // library came from the system directory.
        EXPECT_EQ(0, _strnicmp(szPath, szSystem, strlen(szSystem))) << szPath;
    }

    CRichEditCtrl created;
    ASSERT_TRUE(
        created.Create(WS_VISIBLE | WS_BORDER | ES_MULTILINE, CRect(0, 0, 200, 60), &m_dialog, mfctest::kCreated));
    for (CRichEditCtrl* pRich : {&created, Item<CRichEditCtrl>(mfctest::kItemRichEdit)})
    {
        HWND hWnd = pRich->m_hWnd;
        // The first call puts a known value in place, because SetEventMask answers the previous
        // mask and the next line checks that answer.
        pRich->SetEventMask(ENM_CHANGE);
        EXPECT_EQ(DWORD(ENM_CHANGE), pRich->SetEventMask(ENM_UPDATE | ENM_REQUESTRESIZE));
        EXPECT_EQ(long(ENM_UPDATE | ENM_REQUESTRESIZE), pRich->GetEventMask());
        EXPECT_EQ(ENM_UPDATE | ENM_REQUESTRESIZE, ::SendMessageA(hWnd, EM_GETEVENTMASK, 0, 0));

        // FALSE means that the colour given is used and not the system's window colour. The first
        // call again only provides a known previous value for the second.
        pRich->SetBackgroundColor(FALSE, RGB(10, 20, 30));
        EXPECT_EQ(RGB(10, 20, 30), pRich->SetBackgroundColor(FALSE, RGB(40, 50, 60)));
        // Turns the events off again, so that the control sends no optional notifications while
        // the dialog is taken down.
        pRich->SetEventMask(0);
    }
}
