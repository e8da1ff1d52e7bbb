// Alignment sections into the layout manager, the glass-frame adaptation (with the library switch
// set by the test and the composition stand-in), and a reload that re-reads changed files.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <string>

#include "DesignerTestSupport.h"
#include "QNBDDCharacteristics.h"
#include "QNBDLGInitProperties.h"
#include "QNControlTemplateCacheEntry.h"
#include "QNGUILibrary.h"
#include "QNLayoutManager.h"
#include "QN_UniButton.h"
#include "detail/QNDesktopComposition.h"

using skintest::DesignerFixture;

namespace
{
// A button 80 wide and 25 high. The corner test below relies on that size, because its alignment
// entry moves the button without sizing it.
const char kOkButton[] = "[OkButton]\ntype=CQN_UniButton\ntemplate=Btn\ncreate=create\nstyle=WS_CHILD | WS_VISIBLE\n"
                         "position=10,10,90,35\n";

// The library's glass-frame switch, on for one test.
struct GlassFrame
{
    // Initialised before the constructor body runs, so it holds the switch as it was before the
    // test turned it on.
    bool previous = g_bGlassFrameDialogs;
    GlassFrame() { g_bGlassFrameDialogs = true; }
    ~GlassFrame() { g_bGlassFrameDialogs = previous; }
};

// Puts test functions in place of the desktop composition calls for as long as the object lives.
// The lambdas capture nothing, so the values they hand out have to be static. Those values outlast
// the object, and a test that changes answers must set it back.
struct CompositionStandIn
{
    static inline RECT bounds = {};
    static inline bool answers = true;
    qngui::skin::detail::SDesktopComposition composition = {
        [] { return true; },
        [](HWND, RECT* out) {
            *out = bounds;
            return answers;
        }};
    // The library is given the address of a member, so the destructor has to withdraw it before
    // the object goes.
    CompositionStandIn() { qngui::skin::detail::SetDesktopCompositionForTesting(&composition); }
    ~CompositionStandIn() { qngui::skin::detail::SetDesktopCompositionForTesting(nullptr); }
};
} // namespace

TEST_F(DesignerFixture, AnAlignmentSectionKeepsAButtonAtTheCornerOverResizes)
{
    // After the four sides come the flags and then the left, top, right and bottom offsets. The
    // corner entry has flags 0 and keeps the button's size, 10 pixels from the right and bottom
    // edges. The half entry reads its offsets as percentages and sizes the panel too: 50,0,100,50
    // in a 300 by 200 client gives 150,0,300,100.
    ASSERT_TRUE(Load(std::string("[dialog]\ncontrolTemplateFile=skin.ini\n") + kOkButton +
                     "[Panel]\ntype=CQN_Static\ntemplate=Lbl\ncreate=create\nstyle=WS_CHILD\nposition=0,0,5,5\n"
                     "[ALIGNMENT1]\n"
                     "corner = OkButton, , QNGUI_NONE, QNGUI_NONE, QNGUI_RIGHT, QNGUI_BOTTOM, 0, 0, 0, 10, 10\n"
                     "half = Panel,,QNGUI_PERCENT_WIDTH,QNGUI_PERCENT_HEIGHT,QNGUI_PERCENT_WIDTH,"
                     "QNGUI_PERCENT_HEIGHT,QNGUI_SIZEX|QNGUI_SIZEY,50,0,100,50\n"
                     "[ALIGNMENT3]\nlater = Panel,,QNGUI_LEFT,QNGUI_NONE,QNGUI_NONE,QNGUI_NONE,0,-7,0,0,0\n"));
    const HWND ok = Record("OkButton").window, panel = Record("Panel").window;
    // ALIGNMENT2 is absent, so the sets end at the gap and ALIGNMENT3 is not read. If it were, its
    // -7 offset could disturb the panel's expected place.
    ASSERT_EQ(1, m_dialog.GetLayoutManager()->GetSetCount());
    for (const SIZE size : {SIZE{300, 200}, SIZE{420, 260}, SIZE{200, 120}})
    {
        // The sizes grow and then shrink, which shows that a place depends on the current client
        // size and not on the previous one.
        ResizeClient(size.cx, size.cy);
        // For a 300 by 200 client this is 210,165,290,190: still 80 by 25, ending 10 pixels short
        // of each far edge.
        EXPECT_EQ(CRect(size.cx - 90, size.cy - 35, size.cx - 10, size.cy - 10), Place(ok)) << size.cx;
        EXPECT_EQ(CRect(size.cx / 2, 0, size.cx, size.cy / 2), Place(panel)) << size.cx;
    }
}

TEST_F(DesignerFixture, AlignmentEntriesOverTheLimitsOrOutsideTheirSetsAreSkipped)
{
    const std::string longName(128, 'x');
    // Each entry but the last breaks one rule: few stops before the flags, axis names a vertical
    // side where a horizontal one belongs, flags has a side name in the flags field, field has a
    // 128-character name, and value runs to 329 characters through its padding and a 60-digit
    // number. A bad entry is skipped without failing the load or the entries after it.
    ASSERT_TRUE(Load(std::string("[dialog]\ncontrolTemplateFile=skin.ini\n") + kOkButton +
                     "[ALIGNMENT1]\n"
                     "few = OkButton,,QNGUI_NONE,QNGUI_NONE,QNGUI_RIGHT,QNGUI_BOTTOM\n"
                     "axis = OkButton,,QNGUI_TOP,QNGUI_NONE,QNGUI_RIGHT,QNGUI_BOTTOM,0\n"
                     "flags = OkButton,,QNGUI_NONE,QNGUI_NONE,QNGUI_RIGHT,QNGUI_BOTTOM,QNGUI_LEFT\n"
                     "field = " + longName + ",,QNGUI_NONE,QNGUI_NONE,QNGUI_RIGHT,QNGUI_BOTTOM,0\n"
                     "value = OkButton,,QNGUI_NONE,QNGUI_NONE,QNGUI_RIGHT,QNGUI_BOTTOM,0,0,0,10,10" +
                     std::string(200, ' ') + "," + std::string(60, '1') + "\n"
                     "good = OkButton,,QNGUI_NONE,QNGUI_NONE,QNGUI_RIGHT,QNGUI_BOTTOM,0\n"));
    // Sets are counted from 0 here, so index 0 is ALIGNMENT1.
    const auto& entries = m_dialog.GetLayoutManager()->GetEntries(0);
    ASSERT_EQ(2u, entries.size()); // the good entry and its mirror
    EXPECT_EQ(Record("OkButton").window, entries[0].control);
    // The second field of the entry is empty, which leaves the reference window null.
    EXPECT_EQ(nullptr, entries[0].reference);
    // The good entry ends after its flags, so the offsets it leaves out stay empty.
    EXPECT_TRUE(IsRectEmpty(&entries[0].offsets));
}

TEST_F(DesignerFixture, TheGlassFrameMovesControlsUpAndReadsTheVistaGeneralFile)
{
    // Has to be on before the load, since positions are adapted while the file is read.
    GlassFrame glass;
    // The dialog file below asks for general.ini, which is not written. Finding Shared therefore
    // proves that this file is read in its place.
    m_folder.Write("generalControls_vistaDialog.ini",
                   "[Shared]\ntype=CQN_Static\ntemplate=Lbl\ncreate=create\nstyle=WS_CHILD\nposition=0,40,10,50\n");
    ASSERT_TRUE(Load("[dialog]\ntemplate=Dlg\ncontrolTemplateFile=skin.ini\ngeneralControlsFile=general.ini\n"
                     "[Moved]\ntype=CQN_Static\ntemplate=Lbl\ncreate=create\nstyle=WS_CHILD\nposition=0,30,100,50\n"));
    // Top and bottom both move up by 19, the caption bar height of the Dlg template: 30 becomes 11
    // and 50 becomes 31. The height stays 20.
    EXPECT_EQ(CRect(0, 11, 100, 31), CRect(Record("Moved").position));
    const QN_CONTROL_CHARACTERISTICS shared = Record("Shared");
    EXPECT_TRUE(shared.fromGeneral);
    EXPECT_EQ(CRect(0, 21, 10, 31), CRect(shared.position));
    QN_CONTROL_CHARACTERISTICS first;
    ASSERT_TRUE(m_dialog.GetControlCharacteristics(0, &first));
    EXPECT_EQ("Shared", first.name); // the general file's sections come first

    // A child dialog, or one that opts out, keeps its positions.
    ASSERT_TRUE(Load("[dialog]\ntemplate=Dlg\ncontrolTemplateFile=skin.ini\n"
                     "dialogIniFlags=QNBDD_FLAG_IGNORE_VISTA_GLASS_FRAME\n"
                     "[Moved]\ntype=CQN_Static\ntemplate=Lbl\ncreate=create\nstyle=WS_CHILD\nposition=0,30,100,50\n",
                     "optout.ini"));
    // The switch is still on here, so the unchanged rectangle is due to the flag in the file.
    EXPECT_EQ(CRect(0, 30, 100, 50), CRect(Record("Moved").position));
}

TEST(DesignerGlass, TheDialogTemplateLosesItsRegionAndFrameOptions)
{
    tagsQNBDLGInitProperties record;
    // With every bit set, the result shows exactly which ones are taken away: 0x200, 0x100 and
    // 0x8.
    record.options = 0xFFFFFFFF;
    record.dialogFlags = QNBDLG_FLG_NO_NONCLIENT | QNBDLG_FLG_GENERICDRAWING | QNBDLG_FLG_NO_DLGFRAME | 0x2;
    CQN_BeautyDialogDesigner::AdaptDialogPropsForVistaGlassFrame(&record);
    EXPECT_EQ(~DWORD(0x308), record.options);
    // The three named flags go and the custom background flag is added, while the unrelated bit
    // 0x2 has to survive.
    EXPECT_EQ(DWORD(QNBDLG_FLG_CUSTOMBKGND | 0x2), record.dialogFlags);
    // A null record is accepted and nothing is done.
    CQN_BeautyDialogDesigner::AdaptDialogPropsForVistaGlassFrame(nullptr);
}

TEST_F(DesignerFixture, TheDialogSizeDifferenceComesFromTheCompositionWhenItAnswers)
{
    ASSERT_TRUE(Load("[dialog]\ntemplate=Dlg\ncontrolTemplateFile=skin.ini\n"));
    // A caption and a sizing border make the window taller than its client area. Without
    // SWP_FRAMECHANGED the frame would not be recalculated before the two are measured.
    m_dialog.ModifyStyle(0, WS_CAPTION | WS_THICKFRAME, SWP_FRAMECHANGED);
    CRect window, client;
    m_dialog.GetWindowRect(&window);
    m_dialog.GetClientRect(&client);
    // The height of the real frame less the 19 pixels passed as the caption height. A frame of 39
    // would give 20.
    const int plain = window.Height() - client.Height() - 19;
    CRect rect(0, 0, 100, 100);
    m_dialog.AdaptDialogSizeForVistaGlassFrame(rect, 19, true);
    EXPECT_EQ(100 + plain, rect.bottom);

    CompositionStandIn standIn;
    // The bounds reach 7 pixels above the window and 40 below it, so they are 47 higher than the
    // window rectangle. The extra width plays no part in the expected bottom edge.
    CompositionStandIn::bounds = RECT{window.left - 7, window.top - 7, window.right + 7, window.bottom + 40};
    rect = CRect(0, 0, 100, 100);
    m_dialog.AdaptDialogSizeForVistaGlassFrame(rect, 19, true);
    // With composition bounds, three dialog frame heights are taken off the difference. At a frame
    // height of 3, the bottom would be 100 + plain + 47 - 9.
    EXPECT_EQ(100 + plain + 47 - 3 * GetSystemMetrics(SM_CYDLGFRAME), rect.bottom);
    rect = CRect(0, 0, 100, 500);
    // Passing false takes the same difference away instead of adding it.
    m_dialog.AdaptDialogSizeForVistaGlassFrame(rect, 19, false);
    EXPECT_EQ(500 - (plain + 47 - 3 * GetSystemMetrics(SM_CYDLGFRAME)), rect.bottom);
    CompositionStandIn::answers = false; // the bounds cannot be had: the window rectangle
    rect = CRect(0, 0, 100, 100);
    m_dialog.AdaptDialogSizeForVistaGlassFrame(rect, 19, true);
    EXPECT_EQ(100 + plain, rect.bottom);
    CompositionStandIn::answers = true;
}

namespace
{
// Loads its dialog INI file whenever its window is made, as hosts do.
class LoadingDialog : public skintest::TestDialog
{
  public:
    LoadingDialog() : TestDialog(4401, nullptr, 0) {}
    BOOL OnInitDialog() override
    {
        // The base call comes first, then the name, then the load: a subclass section finds its
        // dialog item through the name table, so Go must be registered before the file is read.
        // When the window is made again, a name still in the table is simply refused.
        const BOOL result = TestDialog::OnInitDialog();
        BDD_NameTable("Go", 102, nullptr, nullptr);
        loaded = BDD_Load(folder.c_str(), "dlg.ini", this);
        return result;
    }
    std::string folder;
    bool loaded = false;
};
} // namespace

TEST(DesignerReload, ReadsChangedTemplatesAndSubclassesItsItemsAgain)
{
    // Declared before the dialog, so the folder is destroyed after it.
    skintest::SkinFolder folder;
    folder.Write("skin.ini", skintest::DesignerSkin());
    folder.Write("dlg.ini", "[dialog]\ntemplate=Dlg\ncontrolTemplateFile=skin.ini\n"
                            "[Go]\ntype=CQN_UniButton\ntemplate=Btn\ncreate=subclass\n");
    LoadingDialog dialog;
    // Must be set before Create, which runs OnInitDialog and with it the load.
    dialog.folder = folder.Path();
    ASSERT_TRUE(dialog.Create(4401));
    ASSERT_TRUE(dialog.loaded);
    EXPECT_EQ(RGB(10, 20, 30), dialog.GetBkgndBrsh());
    EXPECT_NE(nullptr, dynamic_cast<CQN_UniButton*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog.m_hWnd, 102))));

    std::string skin = skintest::DesignerSkin();
    // Both colour texts are 10 characters long. If the skin no longer held the first, find would
    // return npos and replace would throw.
    skin.replace(skin.find("10, 20, 30"), 10, "70, 80, 90");
    folder.Write("skin.ini", skin);
    // Cleared so that the check after the reload proves OnInitDialog ran and loaded again.
    dialog.loaded = false;
    ASSERT_TRUE(dialog.ReloadDialog(0));
    ASSERT_TRUE(dialog.loaded);
    EXPECT_EQ(RGB(70, 80, 90), dialog.GetBkgndBrsh());
    // Looked up afresh, because a handle from before the reload may no longer be the item's.
    const HWND go = ::GetDlgItem(dialog.m_hWnd, 102);
    EXPECT_NE(nullptr, dynamic_cast<CQN_UniButton*>(CWnd::FromHandlePermanent(go)));
    EXPECT_EQ(go, [&] {
        QN_CONTROL_CHARACTERISTICS record;
        dialog.GetControlCharacteristicByControlName("Go", &record);
        return record.window;
    }());
    // The window goes before the cache is cleared, so that the dialog's template entries are no
    // longer in use by then.
    dialog.DestroyWindow();
    skintest::DropUnusedEntries();
}

TEST_F(DesignerFixture, TheCloseButtonTakesItsTemplateAndTheButtonOffset)
{
    m_folder.Write("skin.ini", skintest::DesignerSkin("[Closing]\ncontrolClass=CQN_BeautyDialog\n"
                                                      "options=QNBDLG_OPT_INIT\nflags=QNBDLG_FLG_CLOSE_BUTTON\n"
                                                      "backgroundColor=1, 2, 3\ncloseButtonTemplate=CloseLook\n"
                                                      "[CloseLook]\ncontrolClass=CQN_UniButton\noptions=QNB_OPT_INIT\n"
                                                      "flags=QNB_MULTILINE\n"));
    // Tells the fixture that skin.ini is already in place, so the load uses the Closing template
    // written above.
    m_skinWritten = true;
    ASSERT_TRUE(Load("[dialog]\ntemplate=Closing\ncontrolTemplateFile=skin.ini\n"));
    CQN_UniButton* close = nullptr;
    long id = 0;
    ASSERT_TRUE(m_dialog.GetButton(QNBDLG_FLG_CLOSE_BUTTON, &close, &id));
    ASSERT_NE(nullptr, close);
    // The multiline flag is set in CloseLook alone, so finding it shows that the button took that
    // template.
    EXPECT_TRUE(close->GetButtonFlags(0) & QNB_MULTILINE);
    ResizeClient(240, 160);
    const CRect placed = Place(close->m_hWnd);
    // The template gives no button offset, so the default applies: 3 pixels from the right edge
    // and 4 from the top, here a right edge of 237.
    EXPECT_EQ(240 - 3, placed.right);
    EXPECT_EQ(4, placed.top);
}
