// Reading dialog INI files into records, the name table, and the load's order and failures.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "DesignerTestSupport.h"
#include "QNBDDCharacteristics.h"
#include "QNGUIUtils.h"
#include "QnTestLeaks.h"

using skintest::DesignerFixture;

namespace
{
// A designer of no dialog, reading one text.
struct Reading
{
    // Has no window, so a test can look at the records a text produces without any control being
    // made.
    CQN_BeautyDialogDesigner designer;
    std::unique_ptr<CQNIniFileReader> reader;
    explicit Reading(const std::string& text) : reader(skintest::ReaderOf(text))
    {
        // An EXPECT and not an ASSERT, because a constructor cannot use the fatal form, which
        // returns from the function.
        EXPECT_TRUE(designer.AddControlsFromIniFileReader(reader.get(), false));
    }
    QN_CONTROL_CHARACTERISTICS Record(const char* name) const
    {
        // The answer of the lookup is not checked: for an unknown name the caller gets the record
        // as it was constructed, and its own expectations then fail.
        QN_CONTROL_CHARACTERISTICS record;
        designer.GetControlCharacteristicByControlName(name, &record);
        return record;
    }
};
} // namespace

TEST(DesignerReading, SectionNamesDecideWhatIsAControl)
{
    // The dialog section is recognised in any letter case, while an alignment section needs the
    // exact capitals and a number from 1 up. ALIGNMENT0, ALIGNMENTX and alignment1 are therefore
    // ordinary controls. A section name may have 127 characters; the one with 128 is dropped.
    const Reading r("[Dialog]\nname=a\n[DIALOG]\nname=b\n[ALIGNMENT0]\ntype=T\n[ALIGNMENTX]\ntype=T\n"
                    "[alignment1]\ntype=T\n[ALIGNMENT1]\na=b\n[ALIGNMENT12]\na=b\n[Ok]\ntype=T\n[" +
                    std::string(128, 'n') + "]\ntype=T\n[" + std::string(127, 'm') + "]\ntype=T\n");
    std::vector<std::string> names;
    for (int i = 0; i < r.designer.GetControlCount(); ++i)
    {
        QN_CONTROL_CHARACTERISTICS record;
        r.designer.GetControlCharacteristics(i, &record);
        names.push_back(record.name);
    }
    // The records keep the order of the sections in the file.
    EXPECT_EQ(names, (std::vector<std::string>{"ALIGNMENT0", "ALIGNMENTX", "alignment1", "Ok", std::string(127, 'm')}));
    EXPECT_TRUE(CQN_BeautyDialogDesigner::IsAlignmentSection("ALIGNMENT7"));
    // The word without a number is not an alignment section, and a null name is answered with
    // false.
    EXPECT_FALSE(CQN_BeautyDialogDesigner::IsAlignmentSection("ALIGNMENT"));
    EXPECT_FALSE(CQN_BeautyDialogDesigner::IsAlignmentSection(nullptr));
}

TEST(DesignerReading, KeysMakeValidAndInvalidRecords)
{
    // The valid and create fields are separate answers. A create section needs a type, a template,
    // a style and a position; without the style or the position it still has create set but is
    // invalid. A subclass section needs neither of those two. The value of create is matched by
    // case, so Create counts as no way of making the control. An empty style counts as missing,
    // yet an unknown style name counts as given and yields 0.
    struct Case
    {
        const char* keys;
        bool valid, create;
        DWORD style;
    } cases[] = {
        {"type=CQN_UniButton\ntemplate=B\ncreate=create\nstyle=WS_CHILD | WS_VISIBLE\nposition=1,2,3,4", true, true,
         0x50000000},
        {"type=CQN_UniButton\ntemplate=B\ncreate=Create\nstyle=WS_CHILD\nposition=1,2,3,4", false, false, WS_CHILD},
        {"type=CQN_UniButton\ntemplate=B\ncreate=subclass", true, false, 0},
        {"type=CQN_UniButton\ntemplate=B\ncreate=create\nstyle=WS_CHILD", false, true, WS_CHILD},
        {"type=CQN_UniButton\ntemplate=B\ncreate=create\nposition=1,2,3,4", false, true, 0},
        {"type=CQN_UniButton\ntemplate=B\ncreate=create\nstyle=\nposition=1,2,3,4", false, true, 0},
        {"type=CQN_UniButton\ntemplate=B\ncreate=create\nstyle=NO_SUCH_NAME\nposition=1,2,3,4", true, true, 0},
        {"template=B\ncreate=subclass", false, false, 0},
        {"type=CQN_UniButton\ncreate=subclass", false, false, 0},
        {"type=CQN_UniButton\ntemplate=B", false, false, 0},
    };
    for (const Case& c : cases)
    {
        // The text and the extended style are added to each case, to show that they are read even
        // when the record turns out invalid.
        const Reading r(std::string("[C]\n") + c.keys + "\ntext=Hi\nstyleEx=WS_EX_STATICEDGE\n");
        const QN_CONTROL_CHARACTERISTICS record = r.Record("C");
        EXPECT_EQ(c.valid, record.valid) << c.keys;
        EXPECT_EQ(c.create, record.create) << c.keys;
        // In the first case WS_CHILD, 0x40000000, and WS_VISIBLE, 0x10000000, combine to
        // 0x50000000.
        EXPECT_EQ(c.style, record.style) << c.keys;
        EXPECT_EQ(DWORD(WS_EX_STATICEDGE), record.extendedStyle) << c.keys;
        EXPECT_EQ("Hi", record.text);
    }
}

TEST(DesignerNames, TheTableMatchesNamesExactlyAndKeepsTheFirstEntry)
{
    CQN_BeautyDialogDesigner d;
    CWnd object;
    EXPECT_TRUE(d.BDD_NameTable("OkButton", 1, nullptr, nullptr));
    // The second entry is refused even though its id differs, and the lookup below still finds id
    // 1.
    EXPECT_FALSE(d.BDD_NameTable("OkButton", 2, nullptr, nullptr));
    // An id of -1 cannot be stored, because the lookup by name uses it to say that a name is not
    // there.
    EXPECT_FALSE(d.BDD_NameTable("Minus", -1, nullptr, nullptr));
    EXPECT_TRUE(d.BDD_NameTable("Zero", 0, nullptr, nullptr));
    EXPECT_TRUE(d.BDD_NameTable("Held", 5, &object, &object));
    EXPECT_EQ(1, d.GetCtrlIDByCtrlName("OkButton"));
    // Names are compared with regard to case, so this spelling is unknown.
    EXPECT_EQ(-1, d.GetCtrlIDByCtrlName("okbutton"));
    EXPECT_EQ(-1, d.GetCtrlIDByCtrlName("Minus"));
    EXPECT_EQ(0, d.GetCtrlIDByCtrlName("Zero"));
    // With false the question is whether a name is still free; with true, whether it is registered
    // with a usable id. Zero fails both: it is in the table, so it is not free, but its id is 0.
    EXPECT_TRUE(d.IsValidName("Free", false));
    EXPECT_FALSE(d.IsValidName("Zero", false));
    EXPECT_FALSE(d.IsValidName("Zero", true));
    EXPECT_TRUE(d.IsValidName("OkButton", true));
    // The entry holds no object and the designer has no dialog in which to look for an item, so
    // there is no address to give.
    EXPECT_EQ(nullptr, d.GetCtrlAddressByCtrlName("Zero"));
    EXPECT_EQ(&object, d.GetCtrlAddressByCtrlName("Held"));
    EXPECT_EQ(&object, d.GetCtrlParentByCtrlName("Held"));
    EXPECT_EQ(nullptr, d.GetCtrlParentByCtrlName("OkButton"));
    // The id that stands for a missing name does not lead to a name either.
    EXPECT_EQ(nullptr, d.GetCtrlNameByCtrlID(-1));
    EXPECT_STREQ("OkButton", d.GetCtrlNameByCtrlID(1));
    // Name and id must both match before an entry is removed. A wrong id leaves the entry in
    // place, as the successful call after it shows.
    EXPECT_FALSE(d.BDD_NameTableDelete("OkButton", 2));
    EXPECT_TRUE(d.BDD_NameTableDelete("OkButton", 1));
    EXPECT_EQ(-1, d.GetCtrlIDByCtrlName("OkButton"));
    // Held was registered with this object, yet the lookup by address gives an empty name. The
    // same call does find a control that was loaded from a file, as the next test shows.
    EXPECT_EQ("", d.GetCtrlNameByCtrlAddress(&object));
}

TEST_F(DesignerFixture, ACreateSectionBecomesAnOwnedRegisteredControlWithTheFirstFreeId)
{
    // Two create sections in a dialog without children, so that ids, places, texts and the order
    // of events can be foretold exactly.
    ASSERT_TRUE(Load("[dialog]\nname=Main\ntemplate=Dlg\ncontrolTemplateFile=skin.ini\n"
                     "[OkButton]\ntype=CQN_UniButton\ntemplate=Btn\ncreate=create\nstyle=WS_CHILD | WS_VISIBLE\n"
                     "position=10,12,90,37\ntext=OK\n"
                     "[Caption]\ntype=CQN_Static\ntemplate=Lbl\ncreate=create\nstyle=WS_CHILD | WS_VISIBLE\n"
                     "position=10,50,90,70\ntext=Title\n"));
    const QN_CONTROL_CHARACTERISTICS ok = Record("OkButton");
    ASSERT_NE(nullptr, ok.window);
    EXPECT_TRUE(ok.owned);
    // Ids are handed out from 101 in file order, so the second section gets 102.
    EXPECT_EQ(101, ::GetDlgCtrlID(ok.window));
    EXPECT_EQ(102, ::GetDlgCtrlID(Record("Caption").window));
    EXPECT_EQ(101, m_dialog.GetCtrlIDByCtrlName("OkButton"));
    EXPECT_EQ(CRect(10, 12, 90, 37), CRect(ok.position));
    // The record and the real window are checked apart, since a correct record does not prove that
    // the window was placed by it.
    EXPECT_EQ(CRect(10, 12, 90, 37), Place(ok.window));
    char text[16] = {};
    ::GetWindowTextA(ok.window, text, sizeof(text));
    EXPECT_STREQ("OK", text);
    // Found again through the dialog item of its id, and named by its object.
    EXPECT_EQ(ok.object, m_dialog.GetCtrlAddressByCtrlName("OkButton"));
    EXPECT_EQ("OkButton", m_dialog.GetCtrlNameByCtrlAddress(ok.object));
    // The colour and the caption height come from the Dlg template, which shows that the dialog
    // itself was skinned as well as its controls.
    EXPECT_EQ(RGB(10, 20, 30), m_dialog.GetBkgndBrsh());
    EXPECT_EQ(19, m_dialog.GetCaptionBarHeight());
    // The dialog and its templates are dealt with before any control. Each section is first asked
    // for and then added, and the button is reported only after both have been added, so the list
    // of records is complete before that event. The finished event closes the load.
    EXPECT_EQ((std::vector<std::string>{"dialog", "templates", "initialized", "may CQN_UniButton", "added OkButton",
                                        "may CQN_Static", "added Caption", "button OkButton", "finished"}),
              m_listener.events);

    // A second load leaves one control per section.
    m_listener.events.clear();
    // Calls the designer directly with the files already on disk, so the load runs a second time
    // over the controls of the first.
    ASSERT_TRUE(m_dialog.BDD_Load(m_folder.Path().c_str(), "dlg.ini", &m_dialog));
    EXPECT_EQ(2, m_dialog.GetControlCount());
    int children = 0;
    for (HWND c = ::GetWindow(m_dialog.m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
        ++children;
    // Counts real child windows as well as records, because a window left over from the first load
    // would not show in the control count.
    EXPECT_EQ(2, children);
    EXPECT_FALSE(::IsWindow(ok.window)); // the first load's button went with its object
}

TEST_F(DesignerFixture, ARefusedTypeIsDroppedAndUnknownControlsReachTheListeners)
{
    // The listener answers while the load runs, so both settings have to be made before it.
    m_listener.refusedType = "CQN_Static";
    m_listener.supplyUnknown = true;
    ASSERT_TRUE(Load("[dialog]\ncontrolTemplateFile=skin.ini\n"
                     "[Caption]\ntype=CQN_Static\ntemplate=Lbl\ncreate=create\nstyle=WS_CHILD\nposition=1,1,9,9\n"
                     "[Scope]\ntype=unknown\ntemplate=Lbl\ncreate=create\nstyle=WS_CHILD\nposition=5,6,25,36\n"));
    // A refused section leaves no record at all, not just one without a window. Passing null asks
    // for the index alone.
    EXPECT_EQ(-1, m_dialog.GetControlCharacteristicByControlName("Caption", nullptr));
    const QN_CONTROL_CHARACTERISTICS scope = Record("Scope");
    EXPECT_EQ(m_listener.supplied, scope.object);
    EXPECT_EQ(m_listener.supplied->m_hWnd, scope.window);
    // The name leads to the id 777 and not to 101, which the first control created by a load would
    // get in this empty dialog.
    EXPECT_EQ(777, m_dialog.GetCtrlIDByCtrlName("Scope"));
    // The position of the section is applied to the supplied window too.
    EXPECT_EQ(CRect(5, 6, 25, 36), Place(scope.window));
    // Caption stops after its question, with no added event. Scope passes the same question and is
    // then handed to the listeners twice, first to be instantiated and then to be initialised with
    // its template name.
    const std::vector<std::string> expected = {"dialog",
                                               "templates",
                                               "initialized",
                                               "may CQN_Static",
                                               "may unknown",
                                               "added Scope",
                                               "instantiate Scope create",
                                               "initialize Scope Lbl",
                                               "finished"};
    EXPECT_EQ(expected, m_listener.events);
    // The listeners own the control: deleting the record tells them and leaves the object alone.
    EXPECT_TRUE(m_dialog.DeleteControl(0, false));
    EXPECT_EQ("deleted Scope", m_listener.events.back());
    EXPECT_TRUE(::IsWindow(m_listener.supplied->m_hWnd));
}

TEST_F(DesignerFixture, TheDialogSectionSizesTheDialogAndReplacesTheFlags)
{
    // The library flags are shared by the whole process, so they are saved here and put back
    // before the rest of the test.
    const DWORD libraryFlags = CQNGUIUtils::QNGUIFlags();
    CQNGUIUtils::QNGUIFlags(libraryFlags | QNGUI_LIBFLAG_DIALOGCLIENTPOSITION);
    {
        // A dialog takes its starting flags from the library when it is constructed, so it has to
        // be made while the flag is set. The fixture's own dialog already exists and is not
        // affected.
        skintest::TestDialog fresh;
        EXPECT_EQ(QNBDD_FLAG_USE_DIALOG_CLIENT_POSITION, fresh.GetBDDFlags());
    }
    CQNGUIUtils::QNGUIFlags(libraryFlags);

    CRect before;
    m_dialog.GetWindowRect(&before);
    ASSERT_TRUE(Load("[dialog]\ncontrolTemplateFile=skin.ini\ntext=Caption\nposition=10, 10, 310, 210\n"
                     "dialogIniFlags=QNBDD_FLAG_USE_INI_Z_ORDER\n"));
    CRect after;
    m_dialog.GetWindowRect(&after);
    // Only the size is taken from the position: 310 - 10 by 210 - 10 gives 300 by 200, and the top
    // left corner stays where it was.
    EXPECT_EQ(CRect(before.left, before.top, before.left + 300, before.top + 200), after);
    // The value from the file replaces the flags as a whole.
    EXPECT_EQ(QNBDD_FLAG_USE_INI_Z_ORDER, m_dialog.GetBDDFlags());
    QN_DIALOG_CHARACTERISTICS dialog;
    ASSERT_TRUE(m_dialog.GetDialogCharacteristics(&dialog));
    // The record keeps the text as written in the file, next to the number the dialog works with.
    EXPECT_EQ("QNBDD_FLAG_USE_INI_Z_ORDER", dialog.dialogIniFlags);
    EXPECT_EQ((std::vector<std::string>{"dialog", "templates", "initialized", "finished"}), m_listener.events);
    // Without a dialog template the caption is not set.
    CString caption;
    m_dialog.GetWindowText(caption);
    EXPECT_EQ(CString(""), caption);

    // An empty position leaves the size alone; an empty flags value counts as missing.
    ASSERT_TRUE(Load("[dialog]\ncontrolTemplateFile=skin.ini\nposition=0, 0, 0, 0\ndialogIniFlags=\n", "second.ini"));
    m_dialog.GetWindowRect(&before);
    EXPECT_EQ(after, before);
    // The flags of the first load are still in force, because an empty value does not reset them
    // to 0.
    EXPECT_EQ(QNBDD_FLAG_USE_INI_Z_ORDER, m_dialog.GetBDDFlags());
}

TEST_F(DesignerFixture, FailuresAnswerFalseAndChangeLittle)
{
    // Written by hand because the first calls go to BDD_Load directly, without the fixture's Load.
    m_folder.Write("skin.ini", skintest::DesignerSkin());
    m_skinWritten = true;
    EXPECT_FALSE(m_dialog.BDD_Load(m_folder.Path().c_str(), "", &m_dialog));
    EXPECT_FALSE(m_dialog.BDD_Load(m_folder.Path().c_str(), nullptr, &m_dialog));
    CWnd plain;
    EXPECT_FALSE(m_dialog.BDD_Load(m_folder.Path().c_str(), "dlg.ini", &plain));
    EXPECT_FALSE(m_dialog.BDD_Load(m_folder.Path().c_str(), "missing.ini", &m_dialog));
    // A file that cannot be found leaves the designer uninitialised, though its name is kept, as
    // the next check shows.
    EXPECT_FALSE(m_dialog.BDD_IsInitialized());
    EXPECT_EQ(std::string("missing.ini"), std::string(m_dialog.GetBDDIniFile()));

    // Here the dialog file itself can be read and only the skin it names is missing. The load
    // still answers false, but the designer counts as initialised.
    EXPECT_FALSE(Load("[dialog]\ncontrolTemplateFile=nowhere.ini\n"
                      "[OkButton]\ntype=CQN_UniButton\ntemplate=Btn\ncreate=create\nstyle=WS_CHILD\n"
                      "position=1,1,9,9\n"));
    EXPECT_TRUE(m_dialog.BDD_IsInitialized());
    // No record and no child window may remain from a load that failed on its templates.
    EXPECT_EQ(0, m_dialog.GetControlCount());
    EXPECT_EQ(nullptr, ::GetWindow(m_dialog.m_hWnd, GW_CHILD));

    EXPECT_TRUE(m_dialog.LoadCharacteristics(nullptr) == false);
    EXPECT_FALSE(m_dialog.GetDialogCharacteristics(nullptr));
    // The list is empty at this point, so each index used here is out of range, below or above.
    // The calls must answer false, or -1 for an index, without touching a record.
    EXPECT_FALSE(m_dialog.GetControlCharacteristics(5, nullptr));
    EXPECT_EQ(-1, m_dialog.AddControlToControlList(nullptr));
    EXPECT_FALSE(m_dialog.InstantiateControl(-1));
    EXPECT_FALSE(m_dialog.InitializeControl(3));
    EXPECT_FALSE(m_dialog.DeleteControl(3, true));
}

TEST(DesignerLeak, AThousandLoadsOfASmallDialogLeaveNothingBehind)
{
    // Declared before the dialog, so the files stay available for as long as the dialog exists.
    skintest::SkinFolder folder;
    folder.Write("skin.ini", skintest::DesignerSkin());
    folder.Write("dlg.ini", "[dialog]\ntemplate=Dlg\ncontrolTemplateFile=skin.ini\nposition=0,0,200,100\n"
                            "[Ok]\ntype=CQN_UniButton\ntemplate=Btn\ncreate=create\nstyle=WS_CHILD | WS_VISIBLE\n"
                            "position=10,10,60,30\ntext=OK\n"
                            "[Label]\ntype=CQN_Static\ntemplate=Lbl\ncreate=create\nstyle=WS_CHILD | WS_VISIBLE\n"
                            "position=10,40,60,60\ntext=Hello\n"
                            "[ALIGNMENT1]\na=Ok,,QNGUI_NONE,QNGUI_NONE,QNGUI_RIGHT,QNGUI_BOTTOM,0,0,0,10,10\n");
    // One dialog window (making windows is what costs here), loaded, resized and emptied again and
    // again, its template entries released and collected each time.
    skintest::TestDialog dialog;
    ASSERT_TRUE(dialog.Open(CRect(60, 60, 300, 200), WS_POPUP | WS_CLIPCHILDREN));
    // A failed ASSERT leaves only the lambda, which has to return void for that. The loops around
    // it go on, so a broken load would be reported in each cycle.
    auto cycle = [&](int i) {
        ASSERT_TRUE(dialog.BDD_Load(folder.Path().c_str(), "dlg.ini", &dialog));
        ASSERT_EQ(2, dialog.GetControlCount());
        // The file sets the width to 200, so a width of 220 to 226 is a real resize each time and
        // puts the alignment set to work.
        dialog.SetWindowPos(nullptr, 0, 0, 220 + i % 7, 120, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The controls go first and the template entries after them, so that no control is still
        // using an entry when it is released.
        dialog.EmptyStructures(true);
        dialog.ReleaseControlTemplateCacheEntries();
    };
    // A few cycles before counting let one-time allocations happen, such as caches filled on first
    // use, which would otherwise look like a leak.
    for (int i = 0; i < 5; ++i)
        cycle(i);
    const qntest::ResourceCounts before = qntest::CountResources();
    for (int i = 0; i < 1000; ++i)
        cycle(i);
    // A single object lost in each cycle would add up to 1000 here, far beyond chance variation.
    EXPECT_TRUE(qntest::SameResources(before, qntest::CountResources()));
    // As in the reload test, the window must be gone before the unused template entries are
    // dropped.
    dialog.DestroyWindow();
    skintest::DropUnusedEntries();
}
