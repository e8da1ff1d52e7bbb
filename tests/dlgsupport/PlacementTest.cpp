// Moving real windows: alignment of child and popup windows, relocating a parent while its children
// stay on the screen, placement queries, and the guarded combo box and control set-up calls.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ControlStandIns.h"
#include "QNDialogSupport.h"
#include "QNGUILibrary.h"
#include "QNPropertyChangedListener.h"
#include "QNValueTable.h"
#include "QN_Edit.h"
#include "QN_Fader.h"
#include "QN_Knob.h"
#include "QN_SimpleControl.h"
#include "QnTestCapture.h"

namespace
{
using DS = CQNDialogSupport;

// The library's edit field, recording the cursor ids it is given (it has no getter for them).
class CursorRecordingEdit : public CQN_Edit
{
  public:
    std::vector<std::string> m_cursors;
    // Records the three ids as one text and passes them on, so the edit still behaves as it would
    // without the recording.
    void SetCursorIDs(short first, short second, short third) override
    {
        m_cursors.push_back(std::to_string(first) + " " + std::to_string(second) + " " + std::to_string(third));
        CQN_Edit::SetCursorIDs(first, second, third);
    }
};

CString EditText(const CWnd& edit)
{
    CString text;
    edit.CWnd::GetWindowText(text);
    return text;
}

CRect ScreenRect(const CWnd& window)
{
    CRect rect;
    ::GetWindowRect(window.m_hWnd, &rect);
    return rect;
}

// A popup parent with child windows at known client positions.
class Host
{
  public:
    // The popup has no border, so its client area equals its window: client point 0, 0 is screen
    // point 100, 100, and the area is 300 x 200.
    Host() { m_parent.CreateEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, CRect(100, 100, 400, 300), nullptr, 0); }
    CWnd& parent() { return m_parent; }
    // A child at the rectangle (client coordinates); the object lives as long as the host.
    CWnd& Child(const CRect& rect, UINT id = 0, CWnd* in = nullptr)
    {
        // The windows are held by pointer, so the references handed out stay valid when the vector
        // grows.
        m_children.emplace_back(new CWnd);
        standin::CreateChild(*m_children.back(), in != nullptr ? in : &m_parent, id, rect);
        return *m_children.back();
    }
    // The coordinates are those of the child's own parent, not of the host, so the function also
    // serves a child inside another child.
    CRect ClientRect(const CWnd& child)
    {
        CRect rect = ScreenRect(child);
        ::MapWindowPoints(nullptr, ::GetParent(child.m_hWnd), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

  private:
    // Declared before the children, the parent is destroyed after them, so the child objects end
    // while their parent window still exists.
    CWnd m_parent;
    std::vector<std::unique_ptr<CWnd>> m_children;
};

TEST(AlignControls, MovesAChildByTheAlignmentRules)
{
    Host host;
    CWnd& reference = host.Child(CRect(50, 40, 250, 140));
    CWnd& control = host.Child(CRect(10, 20, 40, 60));
    // Offsets are taken off the position. The reference spans 50 to 250, so an offset of -5 puts
    // the left edge at 55, and 10 off the bottom at 140 gives 130. As percentages of the width of
    // 200, 25 and 75 give 100 and 200. Centring puts the 30 x 40 control around 150, 90, which is
    // 135 to 165 across and 70 to 110 down.
    struct Case
    {
        const char* what;
        CRect codes;
        long flags;
        CRect offsets;
        CRect expected; // client coordinates
    } cases[] = {
        {"left to the reference's left, moved along", CRect(1, 0, 0, 0), 0, CRect(-5, 0, 0, 0), CRect(55, 20, 85, 60)},
        {"bottom to the reference's bottom", CRect(0, 0, 0, 8), 0, CRect(0, 0, 0, 10), CRect(10, 90, 40, 130)},
        {"percentages of the reference's width, stretched", CRect(16, 0, 16, 0), 0x80, CRect(25, 0, 75, 0),
         CRect(100, 20, 200, 60)},
        {"centred on the reference", CRect(0, 0, 0, 0), 0x600, CRect(0, 0, 0, 0), CRect(135, 70, 165, 110)},
    };
    for (const Case& c : cases)
    {
        // Each row starts from the same rectangle, because the row before has moved the control
        // and may have changed its size.
        control.SetWindowPos(nullptr, 10, 20, 30, 40, SWP_NOZORDER);
        DS::AlignControls(&control, &reference, c.codes, c.flags, c.offsets, 0, nullptr);
        EXPECT_EQ(c.expected, host.ClientRect(control)) << c.what;
    }
}

TEST(AlignControls, MovesAPopupOnTheScreenAndAlignsToADialogsClientArea)
{
    Host host;
    CWnd popup;
    popup.CreateEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, CRect(10, 10, 30, 30), nullptr, 0);
    // The popup's left edge goes to the host's right edge at 400 and its top to the bottom edge at
    // 300, while its 20 x 20 size stays. Both windows are compared on the screen.
    DS::AlignControls(&popup, &host.parent(), CRect(2, 8, 0, 0), 0, CRect(0, 0, 0, 0), 0, nullptr);
    EXPECT_EQ(CRect(400, 300, 420, 320), ScreenRect(popup));

    CDialog dialog;
    ASSERT_TRUE(dialog.Create("CALLSDLG"));
    CRect client;
    // The expected edges come from the client area turned into screen coordinates; the dialog's
    // window rectangle would add the frame.
    dialog.GetClientRect(&client);
    dialog.ClientToScreen(&client);
    CWnd* label = dialog.GetDlgItem(1003);
    DS::AlignControls(label, &dialog, CRect(0, 0, 2, 8), 0, CRect(0, 0, 3, 4), 0, nullptr);
    CRect rect = ScreenRect(*label);
    EXPECT_EQ(client.right - 3, rect.right);
    EXPECT_EQ(client.bottom - 4, rect.bottom);
    dialog.DestroyWindow();

    // Nothing happens without both windows.
    CWnd none;
    // The popup must still be where the first alignment put it, whether it was the control of the
    // call or the reference.
    DS::AlignControls(&popup, &none, CRect(1, 1, 1, 1), 0, CRect(0, 0, 0, 0), 0, nullptr);
    DS::AlignControls(nullptr, &popup, CRect(1, 1, 1, 1), 0, CRect(0, 0, 0, 0), 0, nullptr);
    EXPECT_EQ(CRect(400, 300, 420, 320), ScreenRect(popup));
}

TEST(AlignControls, EdgeMasksMoveOrStretchTheControlsEdges)
{
    Host host;
    CWnd& reference = host.Child(CRect(100, 50, 200, 150));
    CWnd& control = host.Child(CRect(10, 20, 40, 60));
    // The offset points inward from the edge of the control that is aligned: added at the left,
    // taken off at the right and the bottom. The left edge goes to 100 + 5 = 105, the right edge
    // to 200 - 5 = 195, and the bottom edge to 50 - 7 = 43.
    const CSize offset(5, 7);
    // Without stretching the control keeps its 30 x 40 size. When two opposite edges of the
    // reference are named, the right or the bottom one decides: the control's edges both go to 200
    // in the first stretched row and leave a width of 0.
    struct Case
    {
        WORD referenceEdges;
        WORD controlEdges;
        int stretch;
        const CSize* offset;
        CRect expected;
    } cases[] = {
        {QNDS_MASK_LEFT, QNDS_MASK_LEFT, 0, &offset, CRect(105, 20, 135, 60)},
        {QNDS_MASK_RIGHT, QNDS_MASK_LEFT, 0, nullptr, CRect(200, 20, 230, 60)},
        {QNDS_MASK_RIGHT, QNDS_MASK_RIGHT, 0, &offset, CRect(165, 20, 195, 60)},
        {QNDS_MASK_TOP, QNDS_MASK_BOTTOM, 0, &offset, CRect(10, 3, 40, 43)},
        {QNDS_MASK_BOTTOM, QNDS_MASK_TOP, 0, nullptr, CRect(10, 150, 40, 190)},
        // Stretching moves only the named edges; both edges of the control follow the reference's.
        {QNDS_MASK_LEFT | QNDS_MASK_RIGHT, QNDS_MASK_LEFT | QNDS_MASK_RIGHT, 1, nullptr, CRect(200, 20, 200, 60)},
        {QNDS_MASK_LEFT, QNDS_MASK_RIGHT, 1, nullptr, CRect(10, 20, 100, 60)},
        {QNDS_MASK_TOP | QNDS_MASK_BOTTOM, QNDS_MASK_BOTTOM, 1, nullptr, CRect(10, 20, 40, 150)},
    };
    for (const Case& c : cases)
    {
        control.SetWindowPos(nullptr, 10, 20, 30, 40, SWP_NOZORDER);
        DS::AlignControls(&control, &reference, c.referenceEdges, c.controlEdges, c.stretch, c.offset, 0);
        EXPECT_EQ(c.expected, host.ClientRect(control))
            << "reference " << c.referenceEdges << " control " << c.controlEdges << " stretch " << c.stretch;
        // The exported function hosts call does the same.
        control.SetWindowPos(nullptr, 10, 20, 30, 40, SWP_NOZORDER);
        // The copy at 0, 0 is not used for rows without an offset; those pass null on, as the
        // direct call does.
        CSize offsetCopy = c.offset ? *c.offset : CSize(0, 0);
        QNGUI_AlignControls(&control, &reference, c.referenceEdges, c.controlEdges, c.stretch,
                            c.offset ? &offsetCopy : nullptr);
        EXPECT_EQ(c.expected, host.ClientRect(control)) << "exported: reference " << c.referenceEdges;
    }
}

TEST(SafeDeflateWindowRect, MovesTheWindowWhileItsChildrenStayOnTheScreen)
{
    Host host;
    CWnd& panel = host.Child(CRect(10, 10, 110, 110));
    CWnd& inner = host.Child(CRect(20, 30, 50, 40), 0, &panel);
    // The position on the screen is noted before anything moves, since it is what must stay the
    // same in both calls.
    const CRect innerOnScreen = ScreenRect(inner);

    // Deflating by 2 moves the panel's origin from 10 to 12, so the inner window has to go from 20
    // to 18 within the panel to keep its place on the screen.
    EXPECT_TRUE(DS::SafeDeflateWindowRect(&panel, CRect(2, 2, 2, 2), true));
    EXPECT_EQ(CRect(12, 12, 108, 108), host.ClientRect(panel));
    EXPECT_EQ(CRect(18, 28, 48, 38), host.ClientRect(inner));
    EXPECT_EQ(innerOnScreen, ScreenRect(inner));

    // With false the same margins are added instead, which undoes the first call and brings the
    // panel back to 10, 10, 110, 110.
    EXPECT_TRUE(DS::SafeDeflateWindowRect(&panel, CRect(2, 2, 2, 2), false));
    EXPECT_EQ(CRect(10, 10, 110, 110), host.ClientRect(panel));
    EXPECT_EQ(innerOnScreen, ScreenRect(inner));

    CWnd none;
    EXPECT_FALSE(DS::SafeDeflateWindowRect(&none, CRect(2, 2, 2, 2), true));
    EXPECT_FALSE(DS::SafeRelocateParentWindowPos(nullptr, CRect(0, 0, 1, 1)));
}

TEST(GetFreeRessourceID, FindsTheFirstUnusedIdFrom101)
{
    Host host;
    EXPECT_EQ(101u, DS::GetFreeRessourceID(host.parent().m_hWnd));
    // Ids 101, 102 and 104 are taken, so the search must stop at the gap and answer 103, not one
    // more than the highest id. An answer of 0 stands for no window to search.
    host.Child(CRect(0, 0, 5, 5), 101);
    host.Child(CRect(0, 0, 5, 5), 102);
    host.Child(CRect(0, 0, 5, 5), 104);
    EXPECT_EQ(103u, DS::GetFreeRessourceID(host.parent().m_hWnd));
    EXPECT_EQ(0u, DS::GetFreeRessourceID(nullptr));
}

TEST(GetWorkArea, AnswersThePrimaryMonitorsWorkArea)
{
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    Host host;
    CRect rect;
    // The host stands near the screen origin, which belongs to the primary monitor, so its work
    // area is the one the system call reports.
    EXPECT_TRUE(DS::GetWorkArea(rect, &host.parent()));
    EXPECT_EQ(CRect(work), rect);
    // Off every monitor, the primary one is taken.
    rect = CRect(-50000, -50000, -49990, -49990);
    // Without a window the rectangle passed in is what picks the monitor, and the same variable
    // then receives the result.
    EXPECT_TRUE(DS::GetWorkArea(rect, nullptr));
    EXPECT_EQ(CRect(work), rect);
}

TEST(ClipSiblingsFromDC, ExcludesVisibleSiblingsLyingWhollyInside)
{
    Host host;
    // The window sits at the parent's origin, so sibling coordinates and bitmap coordinates are
    // the same.
    CWnd& window = host.Child(CRect(0, 0, 100, 100));
    host.Child(CRect(20, 20, 40, 40));                // inside: excluded
    host.Child(CRect(90, 90, 120, 120));              // partly outside: painted over
    CWnd& hidden = host.Child(CRect(60, 10, 80, 30)); // inside but hidden: painted over
    hidden.ShowWindow(SW_HIDE);

    // The bitmap starts out black and is filled with white after the clipping, so whatever is
    // still black was excluded from the DC.
    qntest::TestDib dib(100, 100, 0);
    EXPECT_TRUE(DS::ClipSiblingsFromDC(dib.dc(), window.m_hWnd));
    const RECT all = {0, 0, 100, 100};
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    FillRect(dib.dc(), &all, white);
    const qntest::Image32 image = dib.Read();
    EXPECT_TRUE(qntest::RegionIs(image, {20, 20, 40, 40}, 0));
    EXPECT_TRUE(qntest::RegionIs(image, {0, 0, 20, 100}, 0xFFFFFF));
    EXPECT_TRUE(qntest::RegionIs(image, {60, 10, 80, 30}, 0xFFFFFF));
    // This corner is covered by the sibling that reaches beyond the window. It is painted white,
    // so a partial overlap is not cut out.
    EXPECT_TRUE(qntest::RegionIs(image, {90, 90, 100, 100}, 0xFFFFFF));

    EXPECT_FALSE(DS::ClipSiblingsFromDC(nullptr, window.m_hWnd));
    EXPECT_FALSE(DS::ClipSiblingsFromDC(dib.dc(), nullptr));
}

TEST(ComboBoxCalls, FillAndSelectThroughTheGuards)
{
    CDialog dialog;
    ASSERT_TRUE(dialog.Create("CALLSDLG"));
    CWnd* combo = dialog.GetDlgItem(1004);
    // The answers are list indexes counted from 0, so the first text gets 0 and the one from the
    // string table 1.
    EXPECT_EQ(0, DS::SafeAddString(combo, "first"));
    EXPECT_EQ(1, DS::SafeAddStringID(&dialog, 1004, 2001));
    EXPECT_EQ(-1, DS::SafeAddString(combo, 9999u)); // no such string
    EXPECT_EQ(1, DS::SafeSetCurSelID(&dialog, 1004, 1));
    EXPECT_EQ(1, DS::SafeGetCurSel(combo));
    char text[64] = "";
    // The text shown for index 1 proves that string 2001 was loaded and added, and that the id
    // 9999 before it put nothing in its place.
    GetWindowTextA(combo->m_hWnd, text, sizeof(text));
    EXPECT_STREQ("From the string table", text);
    EXPECT_EQ(0, DS::SafeSetCurSel(combo, 0));
    EXPECT_EQ(0, DS::SafeGetCurSelID(&dialog, 1004));

    CWnd none;
    EXPECT_EQ(-1, DS::SafeGetCurSel(nullptr));
    EXPECT_EQ(-1, DS::SafeSetCurSel(&none, 0));
    EXPECT_EQ(-1, DS::SafeAddString(&none, "x"));
    // The unsigned literal picks the overload that takes a string id. The control is checked there
    // as well, and string 2001 does exist.
    EXPECT_EQ(-1, DS::SafeAddString(nullptr, 2001u));
    EXPECT_EQ(-1, DS::SafeGetCurSelID(nullptr, 1004));
    EXPECT_EQ(-1, DS::SafeSetCurSelID(&none, 1004, 0));
    // The dialog is valid but has no child 999, so the missing control alone gives -1.
    EXPECT_EQ(-1, DS::SafeAddStringID(&dialog, 999, 2001));
    dialog.DestroyWindow();
}

TEST(ControlSetUp, FadersKnobsAndEditsAreSetUpInOrderThroughTheirSetters)
{
    // Collects the property ids in the order of their announcement, which makes the order of the
    // setters visible.
    struct Announced : CQNPropertyChangedListener
    {
        void OnPropertyChanged(CQN_Sender*, int propertyId) override { ids.push_back(propertyId); }
        std::vector<int> ids;
    };
    Host host;
    Announced announced;
    Announced knobIds;
    CQN_Fader fader;
    CQN_Knob knob;
    CursorRecordingEdit edit;
    ASSERT_TRUE(fader.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &host.parent(), 201));
    // The listener is attached after Create, so the list does not pick up what creating the window
    // may announce.
    fader.CQNPropertyChangedListenerAccu::registerListener(&announced, 0);
    ASSERT_TRUE(knob.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &host.parent(), 202));
    knob.CQNPropertyChangedListenerAccu::registerListener(&knobIds, 0);
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), &host.parent(), 203));
    host.Child(CRect(0, 0, 10, 10), 204);

    // The values after the id are minimum, maximum, default, value and page size. Four
    // announcements are expected for the five settings, so the page size brings none.
    EXPECT_TRUE(DS::SafeInitializeFaderID(&host.parent(), 201, -10, 90, 5, 40, 7));
    // Minimum, maximum, default, value: in that order, unclamped; then the page step.
    EXPECT_EQ((std::vector<int>{22, 23, 21, 20}), announced.ids);
    EXPECT_EQ(fader.getMinimum(), -10);
    EXPECT_EQ(fader.getMaximum(), 90);
    EXPECT_EQ(fader.getDefaultValue(), 5);
    EXPECT_EQ(fader.getValue(), 40);
    EXPECT_EQ(fader.GetPageSize(), 7);
    // The arguments are range, position and default, but the default is set before the position.
    // The position 300 lies beyond the range of 270 and must be kept as it is.
    EXPECT_TRUE(DS::SafeInitializeKnobID(&host.parent(), 202, 270, 300, 135));
    // Range, default, position: in that order, unclamped.
    EXPECT_EQ((std::vector<int>{23, 21, 20}), knobIds.ids);
    EXPECT_EQ(270, knob.GetKnobRange());
    EXPECT_EQ(135, knob.GetKnobDefaultPos());
    EXPECT_EQ(300, knob.GetKnobPos());
    EXPECT_TRUE(DS::SafeInitializeFloatEditID(&host.parent(), 203, 0.5f, 2.5f, 0.25f, "%.1f", "1.00", 11, 12, 13));
    EXPECT_EQ(0.5f, edit.GetMinFloat());
    EXPECT_EQ(2.5f, edit.GetMaxFloat());
    EXPECT_EQ(0.25f, edit.GetStepsFloat());
    EXPECT_STREQ("%.1f", edit.GetFormatString());
    EXPECT_STREQ("1.00", EditText(edit));
    EXPECT_EQ((std::vector<std::string>{"11 12 13"}), edit.m_cursors);
    // The text goes through the edit's value table.
    CQNValueTable names;
    names.AddEntry(2.0, "two");
    edit.SetValueTable(&names);
    // The text "2" is read as the value 2.0, for which the table has a name, so the edit shows
    // "two".
    EXPECT_TRUE(DS::SafeInitializeFloatEdit(&edit, 1, 2, 3, nullptr, "2", 0, 0, 0));
    EXPECT_STREQ("two", EditText(edit));
    // The table is declared after the edit and destroyed before it, so the edit has to let go of
    // it here.
    edit.SetValueTable(nullptr);
    // Without format, text and first cursor only the limits and the step are set.
    edit.m_cursors.clear();
    // A first cursor id of 0 leaves out the whole cursor call, even though the other two ids are
    // given. The format and the text keep what the earlier calls set.
    EXPECT_TRUE(DS::SafeInitializeFloatEdit(&edit, 1, 2, 3, nullptr, nullptr, 0, 12, 13));
    EXPECT_EQ(1.0f, edit.GetMinFloat());
    EXPECT_EQ(2.0f, edit.GetMaxFloat());
    EXPECT_EQ(3.0f, edit.GetStepsFloat());
    EXPECT_STREQ("%.1f", edit.GetFormatString());
    EXPECT_STREQ("two", EditText(edit));
    EXPECT_TRUE(edit.m_cursors.empty());

    // A child of another kind, a missing child or parent: false and nothing set.
    announced.ids.clear();
    knobIds.ids.clear();
    // Child 202 is a knob and 204 a plain window. Having a window is not enough: the control must
    // be of the kind that is being set up.
    EXPECT_FALSE(DS::SafeInitializeFaderID(&host.parent(), 202, 0, 1, 0, 0, 1));
    EXPECT_FALSE(DS::SafeInitializeFaderID(&host.parent(), 204, 0, 1, 0, 0, 1));
    EXPECT_FALSE(DS::SafeInitializeKnobID(&host.parent(), 201, 1, 0, 0));
    EXPECT_FALSE(DS::SafeInitializeKnobID(nullptr, 202, 1, 0, 0));
    EXPECT_FALSE(DS::SafeInitializeFloatEditID(&host.parent(), 204, 0, 1, 1, "%f", "x", 1, 2, 3));
    EXPECT_FALSE(DS::SafeInitializeFloatEditID(nullptr, 203, 0, 1, 1, "%f", "x", 1, 2, 3));
    EXPECT_FALSE(DS::SafeInitializeFloatEdit(nullptr, 0, 1, 1, "%f", "x", 1, 2, 3));
    EXPECT_TRUE(announced.ids.empty());
    EXPECT_TRUE(knobIds.ids.empty());
    // The minimum is still the 1 of the last successful call, so a refused call has left the edit
    // alone.
    EXPECT_EQ(1.0f, edit.GetMinFloat());
    EXPECT_TRUE(edit.m_cursors.empty());
}

// A property listener of the host's that takes the control away at one of its announcements: the
// set-up stops there and answers false, whether the host deleted the control or destroyed its window.
TEST(ControlSetUp, AControlItsListenerTakesAwayIsSetUpNoFurtherAndAnswersFalse)
{
    struct Taker : CQNPropertyChangedListener
    {
        void OnPropertyChanged(CQN_Sender*, int propertyId) override
        {
            // The id is recorded before the control goes, and the comparison is for equality, so a
            // later announcement would still be counted but could not take the control away a
            // second time.
            ids.push_back(propertyId);
            if (static_cast<int>(ids.size()) != at)
                return;
            if (deletes)
                delete control;
            else
                control->DestroyWindow();
        }
        CWnd* control = nullptr;
        int at = 0;
        bool deletes = false;
        std::vector<int> ids;
    };
    enum Kind { Fader, Knob };
    struct Case
    {
        Kind kind;
        // A fader announces minimum, maximum, default and value, a knob range, default and
        // position, as the test above shows. The loop below takes the control away once at each of
        // them, by both means, which makes 2 * (4 + 3) = 14 runs.
        int announcements; // the set-up's property announcements without a kill
    };
    for (const Case& c : {Case{Fader, 4}, Case{Knob, 3}})
        for (const bool deletes : {false, true})
            for (int at = 1; at <= c.announcements; ++at)
            {
                SCOPED_TRACE(testing::Message() << (c.kind == Fader ? "fader" : "knob") << " taken away at "
                                                << at << (deletes ? " by deletion" : " by its window"));
                Host host;
                Taker taker;
                taker.at = at;
                taker.deletes = deletes;
                // Starts as true, so the check for false depends on what the call answers.
                bool answer = true;
                if (c.kind == Fader)
                {
                    // The control is made with new because the listener may delete it in the
                    // middle of the call.
                    auto* fader = new CQN_Fader;
                    ASSERT_TRUE(fader->Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &host.parent(), 201));
                    fader->CQNPropertyChangedListenerAccu::registerListener(&taker, 0);
                    taker.control = fader;
                    answer = DS::SafeInitializeFaderID(&host.parent(), 201, -10, 90, 5, 40, 7);
                    // Destroying the window leaves the C++ object alive, so the test deletes it in
                    // that case. After a deletion by the listener a second delete would be wrong.
                    if (!deletes)
                        delete fader;
                }
                else
                {
                    // The knob goes through the same steps with its three announcements, and who
                    // deletes it is decided in the same way.
                    auto* knob = new CQN_Knob;
                    ASSERT_TRUE(knob->Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &host.parent(), 202));
                    knob->CQNPropertyChangedListenerAccu::registerListener(&taker, 0);
                    taker.control = knob;
                    answer = DS::SafeInitializeKnobID(&host.parent(), 202, 270, 300, 135);
                    if (!deletes)
                        delete knob;
                }
                EXPECT_FALSE(answer);
                // The count must stop at the announcement where the control went; one more would
                // mean that a setter still ran afterwards.
                EXPECT_EQ(at, static_cast<int>(taker.ids.size())) << "announced after the control went";
            }
}

TEST(GetTooltipIdForControl, AnswersASimpleControlsNotifyIdWhenItDiffers)
{
    Host host;
    CQN_SimpleControl simple;
    ASSERT_TRUE(simple.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &host.parent(), 301));
    host.Child(CRect(0, 0, 10, 10), 302);
    // The control's own id is set by hand here, and it is the value that the notify id is compared
    // with.
    simple.CtrlID = 301;
    simple.SetNotifyCtrlID(555);
    // The notify id 555 differs from the control's id 301 and is answered in its place. Once both
    // are 301 the question just gets its own id back.
    EXPECT_EQ(555u, DS::GetTooltipIdForControl(&host.parent(), 301));
    simple.SetNotifyCtrlID(301);
    EXPECT_EQ(301u, DS::GetTooltipIdForControl(&host.parent(), 301));
    EXPECT_EQ(302u, DS::GetTooltipIdForControl(&host.parent(), 302)); // a plain window
    EXPECT_EQ(303u, DS::GetTooltipIdForControl(&host.parent(), 303)); // no window
    // Without a parent there is nothing to look up, and the id asked for comes back unchanged, as
    // it does for a plain or missing child.
    EXPECT_EQ(301u, DS::GetTooltipIdForControl(nullptr, 301));
}
} // namespace
