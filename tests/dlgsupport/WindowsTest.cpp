// The guarded window calls: each refuses a missing or destroyed window with its failure value and
// acts on a live one; skinned controls are reached through their own calls.
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "ControlStandIns.h"
#include "QNDialogSupport.h"
#include "QN_ComboBox.h"
#include "QN_Edit.h"
#include "QN_Fader.h"
#include "QN_UniButton.h"
#include "QnTestWindow.h"

namespace
{
using DS = CQNDialogSupport;

// These ids must match the controls in the CALLSDLG template, since the tests look the children up
// by them.
const UINT kCheck = 1001;
const UINT kEdit = 1002;
const UINT kLabel = 1003;
const UINT kCombo = 1004;

// A modeless dialog from the test resources; the dialog object outlives its window in some tests.
class CallsDialog : public CDialog, public CQN_UniButtonListener
{
  public:
    // Creation can fail, for instance when the template is not found, and a constructor cannot
    // report it; tests can check m_hWnd before they rely on the window.
    CallsDialog() { Create("CALLSDLG"); }
    ~CallsDialog() override
    {
        // Destroys the window while the derived object is still whole. The check is needed because
        // a test may already have destroyed it.
        if (m_hWnd != nullptr)
            DestroyWindow();
    }
    // Counts the notifications, so a test can tell that this dialog was the one registered.
    void qnbLButtonDown(CQN_Sender*, UINT, CPoint*) override { ++m_buttonDowns; }
    int m_buttonDowns = 0;
};

// A dialog that follows the library's edit fields.
class EditFollowingDialog : public CDialog, public CQN_EditListener
{
  public:
    // Uses the same template as CallsDialog; the two differ in the listener interface they
    // implement, and that decides where they get registered.
    EditFollowingDialog() { Create("CALLSDLG"); }
    ~EditFollowingDialog() override
    {
        if (m_hWnd != nullptr)
            DestroyWindow();
    }
    void qneChange(CQN_Sender*) override { ++m_changes; }
    int m_changes = 0;
};

// The windows a guarded call must refuse: no object, an object that never had a window, and an
// object whose window has been destroyed behind its back.
struct DeadWindows
{
    DeadWindows()
    {
        // A real window is created and destroyed, so the handle was once valid and no longer names
        // a window.
        HWND gone = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        DestroyWindow(gone);
        // The handle is written straight into the member, so MFC takes no part and the object
        // cannot notice that its window is gone.
        destroyed.m_hWnd = gone;
    }
    // The CWnd destructor would try to destroy a window whose handle is still set, so the dead one
    // is cleared first.
    ~DeadWindows() { destroyed.m_hWnd = nullptr; }
    // The pairs point into this object and must not be used after it is gone.
    std::vector<std::pair<const char*, CWnd*>> all()
    {
        return {{"null", nullptr}, {"never created", &neverCreated}, {"destroyed", &destroyed}};
    }
    CWnd neverCreated;
    CWnd destroyed;
};

// One row of the table: a call wrapped to take just the window, and the value it must return when
// it refuses.
struct GuardedCall
{
    const char* name;
    // The wrappers widen each result to long long, so calls with different return types fit in one
    // table.
    std::function<long long(CWnd*)> call;
    // Mostly false or 0; reading the text uses -1, because 0 is the proper length of an empty
    // text.
    long long failure;
};

TEST(GuardedCalls, RefuseMissingAndDestroyedWindowsWithTheirFailureValue)
{
    // Output arguments for the wrappers, which capture them by reference, so they have to live as
    // long as the table is used.
    CString text;
    CRect rect;
    POINT point = {};
    CRgn region;
    // A new guarded call is covered by adding a row here; the loop below runs each row against
    // each kind of dead window.
    const GuardedCall calls[] = {
        {"SafeEnableWindow", [](CWnd* w) { return (long long)DS::SafeEnableWindow(w, TRUE); }, false},
        {"SafeIsWindowEnabled", [](CWnd* w) { return (long long)DS::SafeIsWindowEnabled(w); }, false},
        {"SafeShowWindow", [](CWnd* w) { return (long long)DS::SafeShowWindow(w, SW_SHOW); }, false},
        {"SafeIsWindowVisible", [](CWnd* w) { return (long long)DS::SafeIsWindowVisible(w); }, false},
        {"SafeSetFocus", [](CWnd* w) { return (long long)DS::SafeSetFocus(w, true); }, false},
        {"SafeSetWindowText", [](CWnd* w) { return (long long)DS::SafeSetWindowText(w, "x"); }, false},
        {"SafeGetWindowText", [&](CWnd* w) { return (long long)DS::SafeGetWindowText(w, &text); }, -1},
        {"SafeScreenToParent", [&](CWnd* w) { return (long long)DS::SafeScreenToParent(w, rect); }, false},
        {"SafeGetWindowPosRect", [&](CWnd* w) { return (long long)DS::SafeGetWindowPosRect(w, &rect); }, false},
        {"SafeGetWindowRect", [&](CWnd* w) { return (long long)DS::SafeGetWindowRect(w, &rect); }, false},
        {"SafeSetWindowRgn", [&](CWnd* w) { return (long long)DS::SafeSetWindowRgn(w, &region, TRUE); }, false},
        {"SafeClientToScreen point", [&](CWnd* w) { return (long long)DS::SafeClientToScreen(w, &point); }, false},
        {"SafeClientToScreen rect", [&](CWnd* w) { return (long long)DS::SafeClientToScreen(w, &rect); }, false},
        {"SafeSetCheck", [](CWnd* w) { return (long long)DS::SafeSetCheck(w, BST_CHECKED); }, false},
        {"SafeGetCheck", [](CWnd* w) { return (long long)DS::SafeGetCheck(w); }, 0},
        // The ID forms refuse a dead parent.
        {"SafeEnableWindowID", [](CWnd* w) { return (long long)DS::SafeEnableWindowID(w, kCheck, TRUE); }, false},
        {"SafeIsWindowEnabledID", [](CWnd* w) { return (long long)DS::SafeIsWindowEnabledID(w, kCheck); }, false},
        {"SafeShowWindowID", [](CWnd* w) { return (long long)DS::SafeShowWindowID(w, kCheck, SW_SHOW); }, false},
        {"SafeIsWindowVisibleID", [](CWnd* w) { return (long long)DS::SafeIsWindowVisibleID(w, kCheck); }, false},
        {"SafeSetFocusID", [](CWnd* w) { return (long long)DS::SafeSetFocusID(w, kCheck, true); }, false},
        {"SafeGetDlgItemRect", [&](CWnd* w) { return (long long)DS::SafeGetDlgItemRect(w, kCheck, rect); }, false},
        {"SafeSetDlgItemPos",
         [&](CWnd* w) { return (long long)DS::SafeSetDlgItemPos(w, kCheck, nullptr, rect, SWP_NOZORDER); }, false},
        {"SafeSetWindowText ID", [](CWnd* w) { return (long long)DS::SafeSetWindowText(w, kCheck, "x"); }, false},
        {"SafeSetCheckID", [](CWnd* w) { return (long long)DS::SafeSetCheckID(w, kCheck, BST_CHECKED); }, false},
        {"SafeGetCheckID", [](CWnd* w) { return (long long)DS::SafeGetCheckID(w, kCheck); }, 0},
    };
    DeadWindows dead;
    for (const auto& [what, window] : dead.all())
    {
        // The message names both the call and the kind of window, as one line checks every
        // combination.
        for (const GuardedCall& c : calls)
            EXPECT_EQ(c.failure, c.call(window)) << c.name << " on a " << what << " window";
    }
    // The refused region stays the caller's.
    EXPECT_EQ(nullptr, region.GetSafeHandle());
}

TEST(GuardedCalls, IdFormsRefuseAMissingChild)
{
    CallsDialog dialog;
    // The parent must be alive, so that the refusals below can come only from the missing child.
    ASSERT_NE(nullptr, dialog.m_hWnd);
    // Four different values, so that any write by the two refused rectangle calls shows in the
    // comparison below.
    CRect rect(1, 2, 3, 4);
    EXPECT_FALSE(DS::SafeEnableWindowID(&dialog, 999, FALSE));
    EXPECT_FALSE(DS::SafeIsWindowEnabledID(&dialog, 999));
    EXPECT_FALSE(DS::SafeShowWindowID(&dialog, 999, SW_HIDE));
    EXPECT_FALSE(DS::SafeIsWindowVisibleID(&dialog, 999));
    EXPECT_FALSE(DS::SafeGetDlgItemRect(&dialog, 999, rect));
    EXPECT_FALSE(DS::SafeSetDlgItemPos(&dialog, 999, nullptr, rect, SWP_NOZORDER));
    EXPECT_EQ(CRect(1, 2, 3, 4), rect);
    // The focus form answers for the parent alone.
    EXPECT_TRUE(DS::SafeSetFocusID(&dialog, 999, true));
}

TEST(GuardedCalls, ActOnLiveWindows)
{
    CallsDialog dialog;
    ASSERT_NE(nullptr, dialog.m_hWnd);
    CWnd* check = dialog.GetDlgItem(kCheck);
    CWnd* edit = dialog.GetDlgItem(kEdit);
    CWnd* label = dialog.GetDlgItem(kLabel);

    EXPECT_TRUE(DS::SafeEnableWindow(check, FALSE));
    EXPECT_FALSE(IsWindowEnabled(check->m_hWnd));
    EXPECT_FALSE(DS::SafeIsWindowEnabled(check));
    EXPECT_TRUE(DS::SafeEnableWindowID(&dialog, kCheck, TRUE));
    EXPECT_TRUE(DS::SafeIsWindowEnabledID(&dialog, kCheck));
    // The list of ids runs up to the closing 0u, so 0 cannot serve as an id in it. 999 names no
    // child, and the label is not listed and stays enabled.
    DS::SafeEnableWindowIDs(&dialog, FALSE, kCheck, kEdit, 999, 0u);
    EXPECT_FALSE(IsWindowEnabled(check->m_hWnd));
    EXPECT_FALSE(IsWindowEnabled(edit->m_hWnd));
    EXPECT_TRUE(IsWindowEnabled(label->m_hWnd));

    EXPECT_TRUE(DS::SafeShowWindow(label, SW_HIDE));
    EXPECT_FALSE(DS::SafeIsWindowVisible(label));
    // ShowWindow itself returns whether the window was visible before, which would be zero for the
    // hidden label. TRUE here means that the call was carried out.
    EXPECT_TRUE(DS::SafeShowWindowID(&dialog, kLabel, SW_SHOW));
    EXPECT_TRUE(DS::SafeIsWindowVisibleID(&dialog, kLabel));
    DS::SafeShowWindowIDs(&dialog, SW_HIDE, kCheck, kLabel, 0u);
    EXPECT_FALSE(IsWindowVisible(check->m_hWnd));
    EXPECT_FALSE(IsWindowVisible(label->m_hWnd));
    // IsWindowVisible also looks at the parents, so this holds only while the dialog itself is
    // shown.
    EXPECT_TRUE(IsWindowVisible(edit->m_hWnd));

    EXPECT_TRUE(DS::SafeSetWindowText(&dialog, kLabel, "By id"));
    // A missing destination is refused with the same -1 as a missing window.
    EXPECT_EQ(-1, DS::SafeGetWindowText(label, nullptr));
    CString text;
    // The result is the length in characters: "By id" has 5.
    EXPECT_EQ(5, DS::SafeGetWindowText(label, &text));
    EXPECT_STREQ("By id", text);
    EXPECT_TRUE(DS::SafeSetWindowText(edit, "Direct"));
    EXPECT_EQ(6, DS::SafeGetWindowText(edit, &text));
    EXPECT_STREQ("Direct", text);

    EXPECT_TRUE(DS::SafeSetCheckID(&dialog, kCheck, BST_CHECKED));
    EXPECT_EQ(UINT(BST_CHECKED), DS::SafeGetCheckID(&dialog, kCheck));
    // The direct form clears what the id form has set, so both are shown to reach the same button.
    EXPECT_TRUE(DS::SafeSetCheck(check, BST_UNCHECKED));
    EXPECT_EQ(BST_UNCHECKED, DS::SafeGetCheck(check));
}

TEST(GuardedCalls, FocusMovesOnlyWhenAskedFor)
{
    CallsDialog dialog;
    CWnd* edit = dialog.GetDlgItem(kEdit);
    CWnd* check = dialog.GetDlgItem(kCheck);
    ::SetFocus(check->m_hWnd);
    // Without the request the focus stays on the check box and the answer is FALSE, although the
    // window is alive.
    EXPECT_FALSE(DS::SafeSetFocus(edit, false));
    EXPECT_EQ(check->m_hWnd, GetFocus());
    // The same request by id answers TRUE, because this form reports on the parent, yet the focus
    // does not move either.
    EXPECT_TRUE(DS::SafeSetFocusID(&dialog, kEdit, false));
    EXPECT_EQ(check->m_hWnd, GetFocus());
    EXPECT_TRUE(DS::SafeSetFocus(edit, true));
    EXPECT_EQ(edit->m_hWnd, GetFocus());
    EXPECT_TRUE(DS::SafeSetFocusID(&dialog, kCheck, true));
    EXPECT_EQ(check->m_hWnd, GetFocus());
}

TEST(GuardedCalls, RectanglesAreInTheCoordinatesTheyName)
{
    CallsDialog dialog;
    CWnd* label = dialog.GetDlgItem(kLabel);
    // The expected rectangle comes from the platform: the label's screen rectangle, mapped as two
    // corner points into the dialog's client area.
    CRect expected;
    ::GetWindowRect(label->m_hWnd, &expected);
    ::MapWindowPoints(nullptr, dialog.m_hWnd, reinterpret_cast<POINT*>(&expected), 2);

    CRect rect;
    EXPECT_TRUE(DS::SafeGetDlgItemRect(&dialog, kLabel, rect));
    EXPECT_EQ(expected, rect);
    // For a child this gives the same parent coordinates as the lookup by id.
    EXPECT_TRUE(DS::SafeGetWindowPosRect(label, &rect));
    EXPECT_EQ(expected, rect);

    // Given in the dialog's client coordinates and read back in the same, so setting and getting
    // are inverse to each other.
    CRect moved(7, 9, 57, 29);
    EXPECT_TRUE(DS::SafeSetDlgItemPos(&dialog, kLabel, nullptr, moved, SWP_NOZORDER));
    EXPECT_TRUE(DS::SafeGetDlgItemRect(&dialog, kLabel, rect));
    EXPECT_EQ(moved, rect);

    // A popup has no parent client area to map to: its rectangle stays on the screen.
    CRect screen;
    ::GetWindowRect(dialog.m_hWnd, &screen);
    rect = screen;
    // The refusal must leave the rectangle as it was, not half converted.
    EXPECT_FALSE(DS::SafeScreenToParent(&dialog, rect));
    EXPECT_EQ(screen, rect);
    // Unlike the conversion above, this call succeeds for a window without a parent and answers in
    // screen coordinates.
    EXPECT_TRUE(DS::SafeGetWindowPosRect(&dialog, &rect));
    EXPECT_EQ(screen, rect);
    EXPECT_TRUE(DS::SafeGetWindowRect(&dialog, &rect));
    EXPECT_EQ(screen, rect);

    // The label has no border: its client origin is its window's top-left corner.
    CRect labelOnScreen;
    ::GetWindowRect(label->m_hWnd, &labelOnScreen);
    POINT origin = {0, 0};
    EXPECT_TRUE(DS::SafeClientToScreen(label, &origin));
    EXPECT_EQ(labelOnScreen.TopLeft(), CPoint(origin));
    CRect client(0, 0, 5, 5);
    EXPECT_TRUE(DS::SafeClientToScreen(label, static_cast<RECT*>(&client)));
    // Both corners are shifted by the same amount, so the 5 by 5 size is kept.
    EXPECT_EQ(CRect(labelOnScreen.TopLeft(), CSize(5, 5)), client);

    CRect adjusted(0, 0, 100, 50);
    CRect platform = adjusted;
    // The platform's answer for the dialog's own styles, without a menu, is the measure for the
    // guarded call.
    AdjustWindowRectEx(&platform, dialog.GetStyle(), FALSE, dialog.GetExStyle());
    EXPECT_TRUE(DS::SafeAdjustWindowRect(&dialog, &adjusted));
    EXPECT_EQ(platform, adjusted);
    EXPECT_FALSE(DS::SafeAdjustWindowRect(&dialog, nullptr));
}

TEST(GuardedCalls, ChildStylesRegionsAndRepaints)
{
    CallsDialog dialog;
    // WS_TABSTOP is taken away, WS_GROUP and the static edge are added; the loop below reads the
    // styles back from each control.
    DS::SafeModifyStyleOfAllChildWindows(&dialog, WS_TABSTOP, WS_GROUP, 0, 0, WS_EX_STATICEDGE, SWP_FRAMECHANGED);
    for (UINT id : {kCheck, kEdit, kLabel, kCombo})
    {
        HWND child = ::GetDlgItem(dialog.m_hWnd, int(id));
        EXPECT_EQ(0, GetWindowLongA(child, GWL_STYLE) & WS_TABSTOP) << id;
        EXPECT_NE(0, GetWindowLongA(child, GWL_STYLE) & WS_GROUP) << id;
        EXPECT_NE(0, GetWindowLongA(child, GWL_EXSTYLE) & WS_EX_STATICEDGE) << id;
    }

    CRgn region;
    region.CreateRectRgn(0, 0, 30, 20);
    EXPECT_TRUE(DS::SafeSetWindowRgn(&dialog, &region, FALSE));
    // The window owns the region now; the CRgn no longer does.
    EXPECT_EQ(nullptr, region.GetSafeHandle());
    // GetWindowRgn copies into a region that must already exist, hence the empty one made first.
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    ASSERT_EQ(SIMPLEREGION, GetWindowRgn(dialog.m_hWnd, shape));
    RECT box;
    GetRgnBox(shape, &box);
    // A window region is measured from the window's top-left corner, so it reads back as it was
    // set, wherever the dialog stands.
    EXPECT_EQ(CRect(0, 0, 30, 20), CRect(box));
    // The copy belongs to the test, while the region set on the window belongs to the system.
    DeleteObject(shape);

    // Clears any repaint still pending from creation, so an update region found below comes from
    // the call under test.
    for (UINT id : {kCheck, kLabel})
        ValidateRect(::GetDlgItem(dialog.m_hWnd, int(id)), nullptr);
    DS::SafeInvalidateChildWindows(&dialog);
    // With no rectangle to fill, GetUpdateRect just tells whether anything is waiting to be
    // repainted.
    for (UINT id : {kCheck, kLabel})
        EXPECT_TRUE(GetUpdateRect(::GetDlgItem(dialog.m_hWnd, int(id)), nullptr, FALSE)) << id;
}

// The dialog listens to buttons only: it is registered on the button and not on the fader or the edit.
TEST(GuardedCalls, RegisterTheWindowOnTheSkinnedChildrenItListensTo)
{
    CallsDialog dialog;
    // The controls are declared after the dialog and so destroyed before it, while their parent
    // window still exists.
    CQN_UniButton button;
    CQN_Fader fader;
    CQN_Edit edit;
    CWnd plain;
    ASSERT_TRUE(standin::CreateChild(button, &dialog, 3001, CRect(0, 0, 10, 10)));
    ASSERT_TRUE(fader.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 20, 10, 30), &dialog, 3002));
    // A child that is no skinned control, so the registration also has to pass over ordinary
    // windows.
    ASSERT_TRUE(standin::CreateChild(plain, &dialog, 3003, CRect(0, 40, 10, 50)));
    ASSERT_TRUE(edit.Create(WS_CHILD, CRect(0, 60, 40, 80), &dialog, 3004));

    DS::SafeRegisterQNGUIListener(&dialog);
    // Naming the base class picks the listener list of that kind of control.
    EXPECT_FALSE(button.CQN_UniButtonListenerAccu::IsAccuListEmpty());
    EXPECT_TRUE(fader.CQN_FaderListenerAccu::IsAccuListEmpty());
    EXPECT_TRUE(edit.CQN_EditListenerAccu::IsAccuListEmpty());
    CPoint point(1, 1);
    // Sends a button-down through the listener list directly; the count going from 0 to 1 proves
    // that the dialog itself is on it.
    EXPECT_TRUE(button.NotifyLButtonDown(nullptr, 0, &point));
    EXPECT_EQ(1, dialog.m_buttonDowns);

    // A window that listens to nothing is registered nowhere.
    CQN_UniButton other;
    // A plain CDialog implements none of the listener interfaces.
    CDialog silent;
    silent.Create("CALLSDLG");
    ASSERT_TRUE(standin::CreateChild(other, &silent, 3001, CRect(0, 0, 10, 10)));
    DS::SafeRegisterQNGUIListener(&silent);
    EXPECT_TRUE(other.CQN_UniButtonListenerAccu::IsAccuListEmpty());
    // Takes the dialog and its child button down while both C++ objects still exist.
    silent.DestroyWindow();

    // A dialog that follows edits is registered on them and hears their changes.
    EditFollowingDialog following;
    CQN_Edit followed;
    // Created without WS_VISIBLE: a hidden child must be found and registered too.
    ASSERT_TRUE(followed.Create(WS_CHILD, CRect(0, 0, 40, 20), &following, 3001));
    DS::SafeRegisterQNGUIListener(&following);
    followed.SetEditValue(0.0, "changed", false);
    // At least one change is required; how many notifications a single new value causes is left
    // open.
    EXPECT_GE(following.m_changes, 1);
}

TEST(GuardedCalls, ASkinnedComboBoxShowsThroughItsOwnCall)
{
    CallsDialog dialog;
    CQN_UniButton dropButton;
    CQN_ComboBox combo;
    // The button is a child of the dialog, not of the combo box, so each can be shown or hidden
    // without the other.
    ASSERT_TRUE(standin::CreateChild(dropButton, &dialog, 3101, CRect(60, 0, 70, 10)));
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 60, 100), &dialog, 3102));
    combo.attachButtonWnd(&dropButton);

    // Without the style bit the combo box itself is shown and hidden.
    EXPECT_TRUE(DS::SafeShowWindow(&combo, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(combo.m_hWnd));
    // Hiding the combo box leaves its attached button alone as long as the style bit is not set.
    EXPECT_TRUE(IsWindowVisible(dropButton.m_hWnd));
    EXPECT_FALSE(DS::SafeIsWindowVisible(&combo));

    // With it, the drop-down button stands for the combo box, also when reached by id.
    combo.SetFlags(long(QNCB_STYLE_OTHER));
    // The call is given just the dialog and an id, so it has to find the CQN_ComboBox object
    // behind the window; hiding the bare window would leave the button visible.
    EXPECT_TRUE(DS::SafeShowWindowID(&dialog, 3102, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(dropButton.m_hWnd));
    EXPECT_FALSE(DS::SafeIsWindowVisibleID(&dialog, 3102));
    // The combo box has been hidden since the first step, and showing it must now bring back the
    // button alone.
    EXPECT_TRUE(DS::SafeShowWindow(&combo, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(dropButton.m_hWnd));
    EXPECT_FALSE(IsWindowVisible(combo.m_hWnd));
    // Reported as visible although its own window is hidden, because the question is answered by
    // the button.
    EXPECT_TRUE(DS::SafeIsWindowVisible(&combo));
}
} // namespace
