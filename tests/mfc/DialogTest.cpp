// Dialogs: modeless and modal, from templates in memory and from resources of an extension module,
// the modal loop and the pump's pre-translation, dialog templates and dialog data.
#include <windows.h>

#include <afxdlgs.h>
#include <afxpriv.h>
#include <afxwin.h>

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "MfcWindowTestSupport.h"
#include "TestDlgIds.h"

namespace
{
// Runs dialogs against a real owner window and checks what they return, show and record. The
// fixture loads the resource DLL and creates the frame that owns the dialogs, while templates
// built in memory supply layouts the tests can vary. Small dialog classes note what happens during
// creation, in the modal loop and in message pre-translation, and the tests read those notes once
// the call returns. The recording dialogs share one global log of key messages, which has to be
// cleared before each measured run. The remaining tests rewrite template data, exchange control
// values with members, and move the focus.
constexpr UINT_PTR kCloseTimer = 7;
constexpr WORD kIdFirst = 201;
constexpr WORD kIdSecond = 202;
constexpr WORD kIdThird = 203;
constexpr WORD kIdList = 204;
constexpr WORD kIdCheck = 205;

// Loads the dialog test DLL for one test; its templates are found through the module chain.
class DialogModule : public ::testing::Test
{
  protected:
    // A failed assertion returns from here at once, so without the DLL no frame is created and the
    // test body is skipped.
    void SetUp() override
    {
        m_hModule = LoadLibraryA("qnmfc_testdlg.dll");
        ASSERT_NE(nullptr, m_hModule);
        ASSERT_TRUE(mfctest::CreatePopup(m_frame, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    }
    void TearDown() override
    {
        // Destroying the owner also destroys windows it still owns, so this comes before the
        // module that supplied their templates is unloaded.
        m_frame.DestroyWindow();
        // TearDown also runs after a fatal failure in SetUp, when the handle may still be null.
        if (m_hModule != NULL)
            FreeLibrary(m_hModule);
    }
    HMODULE m_hModule = NULL;
    CWnd m_frame; // the host's frame window
};

// Ends itself from a timer with the result it was given and records what it saw on the way.
class CTimedDialog : public CDialog
{
  public:
    CTimedDialog() = default;
    explicit CTimedDialog(UINT nIDTemplate, CWnd* pParent = nullptr) : CDialog(nIDTemplate, pParent) {}

    int m_nResult = IDOK;
    // Takes precedence over m_bQuitInInit when both are set, because OnInitDialog tests it first.
    bool m_bEndInInit = false;
    bool m_bQuitInInit = false;
    int m_nInit = 0;
    CString m_title;
    // Stays -1 when the dialog has no list box with that id, which differs from 0 for an empty
    // one.
    int m_nListCount = -1;
    bool m_bOwnerDisabled = false;
    bool m_bVisibleAtTimer = false;
    // Gate for the closing timer: OnTimer ignores its ticks until OnKickIdle has set this.
    bool m_bWentIdle = false;

  protected:
    // The base call comes first because it applies the dialog-initialisation records; counting the
    // list box before it would miss their strings. The flags then choose how the run ends: at
    // once, by a quit message with code 3, or by a 30 ms timer.
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        ++m_nInit;
        // The same object may run again, and a flag left from the first run would let the timer
        // close the second before it went idle.
        m_bWentIdle = false;
        GetWindowText(m_title);
        if (HWND hList = ::GetDlgItem(m_hWnd, IDC_TESTDLG_LIST))
            m_nListCount = int(::SendMessageA(hList, LB_GETCOUNT, 0, 0));
        if (m_bEndInInit)
            EndDialog(m_nResult);
        else if (m_bQuitInInit)
            ::PostQuitMessage(3);
        else
            SetTimer(kCloseTimer, 30);
        return TRUE;
    }
    // The timer repeats, so a tick ignored for coming too early is simply followed by another
    // about 30 ms later.
    afx_msg void OnTimer(UINT_PTR nIDEvent)
    {
        // A slow start can let the timer come before the loop first went idle; it closes only after.
        if (nIDEvent != kCloseTimer || !m_bWentIdle)
            return;
        KillTimer(nIDEvent);
        // Both states are read before EndDialog, which hides the dialog and leads to the owner
        // being enabled again. m_hWndTop is the window disabled for a modal run and is null in a
        // modeless one.
        m_bOwnerDisabled = m_hWndTop != NULL && !::IsWindowEnabled(m_hWndTop);
        m_bVisibleAtTimer = IsWindowVisible() != FALSE;
        EndDialog(m_nResult);
    }
    // The modal loop sends WM_KICKIDLE when its queue runs empty, after it has shown the dialog.
    // Returning 0 says that no further idle work is wanted.
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM)
    {
        m_bWentIdle = true;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTimedDialog, CDialog)
    ON_WM_TIMER()
    ON_MESSAGE(WM_KICKIDLE, &CTimedDialog::OnKickIdle)
END_MESSAGE_MAP()

mfctest::DialogTemplate TitledTemplate(const char* title)
{
    // WS_VISIBLE is left out, so a dialog stays hidden until the modal loop or a test shows it.
    // The size of 150 x 70 dialog units is what the last test measures.
    mfctest::DialogTemplate tmpl(title, 150, 70, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
    // The dialog manager tabs through items in template order, so the focus tests depend on first,
    // second and third being added in this sequence.
    tmpl.Item(mfctest::kEdit, "first", kIdFirst, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 5, 5, 80, 12);
    tmpl.Item(mfctest::kEdit, "second", kIdSecond, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 5, 20, 80, 12);
    tmpl.Item(mfctest::kEdit, "third", kIdThird, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 5, 35, 80, 12);
    tmpl.Item(mfctest::kButton, "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 95, 5, 50, 14);
    return tmpl;
}

// Dialog initialisation records: the list box strings the dialog gets at OnInitDialog.
std::vector<BYTE> ListInit(WORD nIDC, const std::vector<std::string>& items)
{
    // Records are packed without padding: control id, message, byte count, then the data, and a
    // zero id ends the list. For "alpha" and "beta" that is 14 + 13 bytes of records plus 2 for
    // the end, 29 in total.
    std::vector<BYTE> data;
    auto put = [&data](const void* p, size_t cb) {
        const auto* bytes = static_cast<const BYTE*>(p);
        data.insert(data.end(), bytes, bytes + cb);
    };
    for (const std::string& item : items)
    {
        const WORD nMsg = 0x0401;
        // The count includes the terminating null, so "beta" is stored as 5 bytes.
        const DWORD cb = DWORD(item.size() + 1);
        put(&nIDC, sizeof(nIDC));
        put(&nMsg, sizeof(nMsg));
        put(&cb, sizeof(cb));
        put(item.c_str(), cb);
    }
    const WORD end = 0;
    put(&end, sizeof(end));
    return data;
}
} // namespace

TEST_F(DialogModule, AModalDialogThatATimerClosesRunsTwice)
{
    const mfctest::DialogTemplate tmpl = TitledTemplate("timed");
    CTimedDialog dialog;
    // One initialisation serves both DoModal calls below, so tmpl has to stay alive until the
    // second has returned.
    ASSERT_TRUE(dialog.InitModalIndirect(tmpl.Get(), &m_frame));
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(nullptr, dialog.m_hWnd);
    EXPECT_TRUE(dialog.m_bOwnerDisabled);
    EXPECT_TRUE(dialog.m_bVisibleAtTimer); // shown when the loop first went idle
    EXPECT_TRUE(m_frame.IsWindowEnabled());

    dialog.m_nResult = 1234;
    // Cleared so that the check after the second run cannot pass on the value left by the first.
    dialog.m_bOwnerDisabled = false;
    EXPECT_EQ(1234, dialog.DoModal());
    EXPECT_EQ(2, dialog.m_nInit);
    EXPECT_TRUE(dialog.m_bOwnerDisabled);
    EXPECT_TRUE(m_frame.IsWindowEnabled());
    EXPECT_STREQ("timed", dialog.m_title);
}

TEST_F(DialogModule, AModalDialogFromAResourceOfTheExtensionModule)
{
    CTimedDialog dialog(IDD_TESTDLG, &m_frame);
    dialog.m_nResult = 55;
    EXPECT_EQ(55, dialog.DoModal());
    EXPECT_STREQ("Resource dialog", dialog.m_title);
    EXPECT_EQ(3, dialog.m_nListCount); // from the module's dialog-initialisation resource

    // A quit message ends the modal loop and stays for the loop outside.
    CTimedDialog quitting(IDD_TESTDLG, &m_frame);
    quitting.m_bQuitInInit = true;
    // The loop returns -1 on WM_QUIT instead of a dialog result, yet still destroys the window and
    // enables the owner again.
    EXPECT_EQ(-1, quitting.DoModal());
    EXPECT_EQ(nullptr, quitting.m_hWnd);
    EXPECT_TRUE(m_frame.IsWindowEnabled());
    MSG quit;
    // Besides checking that the exit code 3 survived, this takes the message off the queue, where
    // it would end the next message loop that met it.
    ASSERT_TRUE(PeekMessageA(&quit, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(3u, quit.wParam);

    CTimedDialog missing(4242, &m_frame);
    EXPECT_EQ(-1, missing.DoModal());
    // Zero shows that the run failed while looking for the template, before a window existed to
    // initialise.
    EXPECT_EQ(0, missing.m_nInit);
    // Built without a template name, handle or pointer, so DoModal has nothing to create from.
    CTimedDialog none;
    EXPECT_EQ(-1, none.DoModal());
}

// Each source carries a different caption, so the title read in OnInitDialog tells which one was
// used. The rows drop the preferred source one at a time: with all three set the resource wins,
// without the name the handle does, and the pointer is used when it stands alone.
TEST_F(DialogModule, DoModalTakesTheTemplateNameThenTheHandleThenThePointer)
{
    const mfctest::DialogTemplate pointerTemplate = TitledTemplate("from the pointer");
    // The temporary template is gone after this statement, so the handle has to refer to a copy of
    // its own.
    CDialogTemplate handleTemplate(TitledTemplate("from the handle").Get());
    ASSERT_NE(nullptr, handleTemplate.m_hTemplate);

    struct Case
    {
        const char* name;
        bool bName;
        bool bHandle;
        bool bPointer;
        const char* expected;
    };
    const Case cases[] = {
        {"all three", true, true, true, "Resource dialog"},
        {"handle and pointer", false, true, true, "from the handle"},
        {"pointer", false, false, true, "from the pointer"},
    };
    for (const Case& c : cases)
    {
        CTimedDialog dialog;
        // The default constructor takes no parent, so the owner is set directly, as are the
        // template members below.
        dialog.m_pParentWnd = &m_frame;
        // Ending during initialisation avoids waiting for the timer; the title has been captured
        // by then.
        dialog.m_bEndInInit = true;
        dialog.m_nResult = 9;
        dialog.m_lpszTemplateName = c.bName ? MAKEINTRESOURCE(IDD_TESTDLG) : nullptr;
        dialog.m_hDialogTemplate = c.bHandle ? handleTemplate.m_hTemplate : NULL;
        dialog.m_lpDialogTemplate = c.bPointer ? pointerTemplate.Get() : nullptr;
        EXPECT_EQ(9, dialog.DoModal()) << c.name;
        EXPECT_STREQ(c.expected, dialog.m_title) << c.name;
        EXPECT_EQ(1, dialog.m_nInit) << c.name;
    }
}

TEST_F(DialogModule, ModelessDialogsFromMemoryAndFromTheModule)
{
    const mfctest::DialogTemplate tmpl = TitledTemplate("modeless");
    const std::vector<BYTE> init = ListInit(kIdList, {"alpha", "beta"});
    mfctest::DialogTemplate withList = TitledTemplate("modeless with list");
    // The id has to match the one written into the records, since that is how their strings find
    // this list box.
    withList.Item(mfctest::kListBox, "", kIdList, WS_BORDER, 95, 25, 50, 40);

    CTimedDialog fromMemory;
    fromMemory.m_bEndInInit = false;
    // OnInitDialog starts the closing timer here too, but without a modal loop to send WM_KICKIDLE
    // the dialog stays open. The cast is needed because the parameter is a non-const pointer; init
    // outlives the call.
    ASSERT_TRUE(fromMemory.CreateIndirect(withList.Get(), &m_frame, const_cast<BYTE*>(init.data())));
    // The template has WS_POPUP and not WS_CHILD, so Windows records the frame as owner rather
    // than parent.
    EXPECT_EQ(m_frame.m_hWnd, ::GetWindow(fromMemory.m_hWnd, GW_OWNER));
    EXPECT_EQ(2, fromMemory.SendDlgItemMessage(kIdList, LB_GETCOUNT));
    CString text;
    fromMemory.GetDlgItemText(kIdSecond, text);
    EXPECT_STREQ("second", text);
    // The permanent map returns the C++ object itself, which shows that the window was attached to
    // it and not to a temporary wrapper.
    EXPECT_EQ(&fromMemory, CWnd::FromHandlePermanent(fromMemory.m_hWnd));
    // A live modeless dialog cannot also run modal; its window stays.
    EXPECT_EQ(-1, fromMemory.DoModal());
    EXPECT_TRUE(IsWindow(fromMemory.m_hWnd));

    CDialog fromModule;
    ASSERT_TRUE(fromModule.Create(IDD_TESTDLG, &m_frame));
    fromModule.GetWindowText(text);
    EXPECT_STREQ("Resource dialog", text);
    EXPECT_EQ(3, fromModule.SendDlgItemMessage(IDC_TESTDLG_LIST, LB_GETCOUNT));
    fromModule.GetDlgItemText(IDC_TESTDLG_LABEL, text);
    EXPECT_STREQ("From the test module", text);

    CDialog byName;
    EXPECT_FALSE(byName.Create(MAKEINTRESOURCE(4242), &m_frame));
    EXPECT_EQ(nullptr, byName.m_hWnd);

    // A modeless dialog ends with its window; the object can make another.
    EXPECT_TRUE(fromModule.DestroyWindow());
    // DestroyWindow detached the handle, so the same object can be created again, this time from
    // memory instead of a resource.
    ASSERT_TRUE(fromModule.CreateIndirect(tmpl.Get(), &m_frame));
    fromModule.GetWindowText(text);
    EXPECT_STREQ("modeless", text);
    fromModule.DestroyWindow();
    fromMemory.DestroyWindow();
}

// ---------------------------------------------------------------------------------------------
// The pump

namespace
{
// Order in which the recording classes saw WM_KEYDOWN, shared by the edit and the dialog.
std::vector<std::string> g_walk;

// Logs the key and passes it to the base class, which leaves it unhandled so that the walk goes on
// to the dialog.
class CRecordingEdit : public CWnd
{
  public:
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            g_walk.push_back("edit");
        return CWnd::PreTranslateMessage(pMsg);
    }
};

// Logs keys before the base class hands them to the dialog manager. In a modal run it also plays
// the user: initialisation posts a Tab, and a private message posted behind it sends Escape once
// the Tab has been handled.
class CRecordingDialog : public CDialog
{
  public:
    CRecordingEdit m_edit;
    std::vector<std::string> m_keys; // what was posted, for the modal run
    HWND m_hFocusAtEnd = NULL;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            g_walk.push_back("dialog");
        return CDialog::PreTranslateMessage(pMsg);
    }

  protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // Subclassing ties the control to m_edit; without it the walk would not reach the
        // recording override.
        m_edit.SubclassDlgItem(kIdFirst, this);
        // DoModal sets this flag before creating the window, so initialisation can tell a modal
        // run from a modeless one, where the test posts the keys itself.
        if (m_nFlags & WF_CONTINUEMODAL)
        {
            // Modal: Tab moves on, then Escape cancels; both go through the loop's pump.
            ShowWindow(SW_SHOW);
            // The loop would show the dialog only once idle, after the posted keys, so it is shown
            // by hand before the focus is set.
            GotoDlgCtrl(&m_edit);
            // Posted messages are taken in order, so OnAfterTab runs when the Tab has already
            // moved the focus.
            m_edit.PostMessage(WM_KEYDOWN, VK_TAB, 0);
            PostMessage(WM_USER + 1);
        }
        // TRUE would make the system move the focus to its default control and undo GotoDlgCtrl.
        return FALSE; // the focus is set
    }
    afx_msg LRESULT OnAfterTab(WPARAM, LPARAM)
    {
        // The focus is now on the second edit, so Escape is posted there, as a real key press
        // would arrive.
        m_hFocusAtEnd = ::GetFocus();
        ::PostMessageA(m_hFocusAtEnd, WM_KEYDOWN, VK_ESCAPE, 0);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRecordingDialog, CDialog)
    ON_MESSAGE(WM_USER + 1, &CRecordingDialog::OnAfterTab)
END_MESSAGE_MAP()
} // namespace

TEST_F(DialogModule, ThePumpWalksPreTranslateMessageFromTheFocusWindowUpToTheDialog)
{
    const mfctest::DialogTemplate tmpl = TitledTemplate("pump");
    CRecordingDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(tmpl.Get(), &m_frame));
    dialog.ShowWindow(SW_SHOW);
    dialog.SetForegroundWindow();
    dialog.GotoDlgCtrl(&dialog.m_edit);
    ASSERT_EQ(dialog.m_edit.m_hWnd, ::GetFocus());

    g_walk.clear();
    // Posted, not sent: a sent message goes straight to the window procedure and skips
    // pre-translation.
    dialog.m_edit.PostMessage(WM_KEYDOWN, VK_TAB, 0);
    EXPECT_TRUE(mfctest::PumpLayerUntil([&] { return g_walk.size() >= 2; }));
    EXPECT_EQ((std::vector<std::string>{"edit", "dialog"}), g_walk);
    // The dialog's pre-translation ran the dialog manager: Tab moved the focus on.
    EXPECT_EQ(::GetDlgItem(dialog.m_hWnd, kIdSecond), ::GetFocus());
    dialog.DestroyWindow();

    // The modal loop pumps the same way; Escape reaches OnCancel through the dialog manager.
    g_walk.clear();
    CRecordingDialog modal;
    ASSERT_TRUE(modal.InitModalIndirect(tmpl.Get(), &m_frame));
    EXPECT_EQ(IDCANCEL, modal.DoModal());
    // Tab passes the subclassed first edit and then the dialog. Escape starts at the second edit,
    // which has no recording class, so it adds just one more "dialog".
    EXPECT_EQ((std::vector<std::string>{"edit", "dialog", "dialog"}), g_walk);
    EXPECT_NE(nullptr, modal.m_hFocusAtEnd);
}

// ---------------------------------------------------------------------------------------------
// Dialog templates

namespace
{
struct FontCheck
{
    CString face;
    LONG weight = 0;
    CString secondText;
    CString buttonText;
};

// Creates the dialog from the template and reads back its font and two of its items.
FontCheck CreateAndRead(HGLOBAL hTemplate, CWnd* pOwner, UINT nIDText, UINT nIDButton)
{
    // If creation fails this is returned untouched, with empty strings and weight 0, so the
    // caller's comparisons fail instead of reading a missing window.
    FontCheck check;
    CDialog dialog;
    if (!dialog.CreateIndirect(hTemplate, pOwner))
        return check;
    // Zeroed so that a dialog without a font reports an empty face and weight 0.
    LOGFONTA logFont = {};
    if (CFont* pFont = dialog.GetFont())
        pFont->GetLogFont(&logFont);
    check.face = logFont.lfFaceName;
    check.weight = logFont.lfWeight;
    dialog.GetDlgItemText(int(nIDText), check.secondText);
    dialog.GetDlgItemText(int(nIDButton), check.buttonText);
    dialog.DestroyWindow();
    return check;
}
} // namespace

TEST_F(DialogModule, DialogTemplatesTakeANewFontAndKeepTheirItems)
{
    struct Case
    {
        const char* name;
        bool extended;
        const char* font;
    };
    // Covers both template formats with and without a font. SetFont has to insert font data in one
    // case and replace a name of another length in the other, and the items behind it shift while
    // staying DWORD-aligned.
    for (const Case& c : {Case{"without font", false, nullptr}, Case{"with font", false, "MS Shell Dlg"},
                          Case{"extended without font", true, nullptr}, Case{"extended with font", true, "Tahoma"}})
    {
        mfctest::DialogTemplate tmpl("fonts", 150, 70, WS_POPUP | WS_CAPTION, c.extended, c.font);
        tmpl.Item(mfctest::kEdit, "first", kIdFirst, WS_BORDER, 5, 5, 80, 12);
        tmpl.Item(mfctest::kStatic, "second item", kIdSecond, SS_LEFT, 5, 20, 80, 12);
        tmpl.Item(mfctest::kButton, "Cancel", IDCANCEL, BS_PUSHBUTTON, 95, 5, 50, 14);

        CDialogTemplate dlgTemplate;
        ASSERT_TRUE(dlgTemplate.SetTemplate(tmpl.Get(), tmpl.Size())) << c.name;
        EXPECT_EQ(c.font == nullptr, dlgTemplate.m_bSystemFont) << c.name;
        EXPECT_EQ(c.font != nullptr, dlgTemplate.HasFont()) << c.name;
        ASSERT_TRUE(dlgTemplate.SetFont("Arial", 11)) << c.name;
        CString face;
        WORD size = 0;
        // The handle is cast straight to a pointer, which works for fixed global memory, where the
        // two are the same value.
        ASSERT_TRUE(CDialogTemplate::GetFont(static_cast<const DLGTEMPLATE*>(dlgTemplate.m_hTemplate), face, size));
        EXPECT_STREQ("Arial", face) << c.name;
        EXPECT_EQ(11, size) << c.name;
        // Walks the rewritten header and items again; the result matches the stored size only if
        // the items still follow the new font correctly.
        EXPECT_EQ(dlgTemplate.m_dwTemplateSize,
                  CDialogTemplate::GetTemplateSize(static_cast<const DLGTEMPLATE*>(dlgTemplate.m_hTemplate),
                                                   dlgTemplate.m_dwTemplateSize))
            << c.name;

        // Creating a real dialog checks that Windows accepts the result too, beyond the class
        // reading its own output.
        const FontCheck check = CreateAndRead(dlgTemplate.m_hTemplate, &m_frame, kIdSecond, IDCANCEL);
        EXPECT_STREQ("Arial", check.face) << c.name;
        EXPECT_STREQ("second item", check.secondText) << c.name;
        EXPECT_STREQ("Cancel", check.buttonText) << c.name;

        // Detach passes ownership to the caller, so the memory is freed here; GlobalFree returns
        // null on success.
        HGLOBAL hDetached = dlgTemplate.Detach();
        EXPECT_EQ(nullptr, dlgTemplate.m_hTemplate);
        ASSERT_NE(nullptr, hDetached);
        EXPECT_EQ(nullptr, ::GlobalFree(hDetached));
    }
}

TEST_F(DialogModule, DialogTemplatesLoadResourcesAndRefuseDamagedData)
{
    CDialogTemplate loaded;
    ASSERT_TRUE(loaded.Load(MAKEINTRESOURCE(IDD_TESTDLG)));
    CString face;
    WORD size = 0;
    ASSERT_TRUE(CDialogTemplate::GetFont(static_cast<const DLGTEMPLATE*>(loaded.m_hTemplate), face, size));
    EXPECT_STREQ("MS Shell Dlg", face);
    EXPECT_EQ(8, size);
    SIZE units = {};
    // Reads the size in template units, with no conversion to pixels.
    loaded.GetSizeInDialogUnits(&units);
    EXPECT_EQ(180, units.cx);
    EXPECT_EQ(90, units.cy);
    // The extended font keeps its weight.
    ASSERT_TRUE(loaded.SetFont("Tahoma", 9));
    const FontCheck check = CreateAndRead(loaded.m_hTemplate, &m_frame, IDC_TESTDLG_LABEL, IDOK);
    EXPECT_STREQ("Tahoma", check.face);
    // SetFont was given just a face and a size, so this weight can come only from the loaded
    // resource.
    EXPECT_EQ(700, check.weight);
    EXPECT_STREQ("From the test module", check.secondText);
    EXPECT_STREQ("OK", check.buttonText);

    CDialogTemplate missing;
    EXPECT_FALSE(missing.Load(MAKEINTRESOURCE(4242)));
    EXPECT_EQ(nullptr, missing.m_hTemplate);
    EXPECT_FALSE(missing.SetFont("Arial", 8)); // nothing to change

    // Cut short, or with an item that claims more data than the template holds.
    mfctest::DialogTemplate tmpl = TitledTemplate("damaged");
    CDialogTemplate damaged;
    // Three bytes less cuts into the last item, and the refused template leaves the handle null.
    EXPECT_FALSE(damaged.SetTemplate(tmpl.Get(), tmpl.Size() - 3));
    EXPECT_EQ(nullptr, damaged.m_hTemplate);
    // Rounded up to whole DWORDs, so 30 bytes would take 8 elements, and the buffer has the
    // alignment a template needs.
    std::vector<DWORD> bytes((tmpl.Size() + 3) / 4);
    std::memcpy(bytes.data(), tmpl.Get(), tmpl.Size());
    // Counted from the template's size rather than the buffer's, since up to three rounding bytes
    // may follow it.
    auto* pLastWord = reinterpret_cast<WORD*>(reinterpret_cast<BYTE*>(bytes.data()) + tmpl.Size() - sizeof(WORD));
    *pLastWord = 200; // the creation data of the last item
    // The last item now claims 200 bytes that lie past the given size, so the bounds check has to
    // reject it. GetTemplateSize reports the same failure as 0.
    EXPECT_FALSE(damaged.SetTemplate(reinterpret_cast<const DLGTEMPLATE*>(bytes.data()), tmpl.Size()));
    EXPECT_EQ(0u, CDialogTemplate::GetTemplateSize(reinterpret_cast<const DLGTEMPLATE*>(bytes.data()), tmpl.Size()));
}

// ---------------------------------------------------------------------------------------------
// Dialog operations and data

namespace
{
// One DoDataExchange serves both directions: creation fills the controls from the members, while
// UpdateData(TRUE) and OK read them back. m_third is attached on the first pass and left alone
// afterwards.
class CDataDialog : public CDialog
{
  public:
    CString m_text = "initial";
    int m_nCheck = BST_CHECKED;
    CWnd m_third;
    int m_nChanges = 0;

  protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, kIdFirst, m_text);
        DDX_Check(pDX, kIdCheck, m_nCheck);
        DDX_Control(pDX, kIdThird, m_third);
    }
    afx_msg void OnChangeFirst() { ++m_nChanges; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDataDialog, CDialog)
    ON_EN_CHANGE(kIdFirst, &CDataDialog::OnChangeFirst)
END_MESSAGE_MAP()
} // namespace

TEST_F(DialogModule, DialogDataMovesBetweenControlsAndMembers)
{
    mfctest::DialogTemplate tmpl = TitledTemplate("data");
    // The exchange names kIdCheck, which TitledTemplate does not provide, so the item has to be
    // added before the dialog is created.
    tmpl.Item(mfctest::kButton, "check", kIdCheck, BS_AUTOCHECKBOX | WS_TABSTOP, 95, 25, 50, 12);
    CDataDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(tmpl.Get(), &m_frame));
    CString text;
    dialog.GetDlgItemText(kIdFirst, text);
    EXPECT_STREQ("initial", text);
    EXPECT_EQ(UINT(BST_CHECKED), dialog.IsDlgButtonChecked(kIdCheck));
    // DDX_Control attached the member to the control, so the lookup yields that very object.
    EXPECT_EQ(&dialog.m_third, dialog.GetDlgItem(kIdThird));
    EXPECT_EQ(0, dialog.m_nChanges); // the layer's own text changes do not reach the handlers

    // A change made outside the exchange does notify the handler, once; m_text keeps its old value
    // until UpdateData(TRUE).
    dialog.SetDlgItemText(kIdFirst, "typed");
    EXPECT_EQ(1, dialog.m_nChanges);
    dialog.CheckDlgButton(kIdCheck, BST_UNCHECKED);
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_STREQ("typed", dialog.m_text);
    EXPECT_EQ(BST_UNCHECKED, dialog.m_nCheck);

    // OK takes the data and ends the dialog.
    dialog.SetDlgItemText(kIdFirst, "last");
    // The template has no OK button, but the command id alone is enough to reach OnOK.
    dialog.SendMessage(WM_COMMAND, IDOK);
    EXPECT_STREQ("last", dialog.m_text);
    EXPECT_FALSE(dialog.IsWindowVisible());
    // Ending a modeless dialog hides its window without destroying it, so that is done here.
    dialog.DestroyWindow();
}

TEST_F(DialogModule, FocusMovesThroughTheControlsAndDialogUnitsMapToPixels)
{
    const mfctest::DialogTemplate tmpl = TitledTemplate("navigation");
    CDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(tmpl.Get(), &m_frame));
    dialog.ShowWindow(SW_SHOW);
    dialog.SetForegroundWindow();
    dialog.GotoDlgCtrl(dialog.GetDlgItem(kIdFirst));
    EXPECT_EQ(::GetDlgItem(dialog.m_hWnd, kIdFirst), ::GetFocus());
    // Moves relative to the control that has the focus, so each step depends on the one before.
    dialog.NextDlgCtrl();
    EXPECT_EQ(::GetDlgItem(dialog.m_hWnd, kIdSecond), ::GetFocus());
    dialog.NextDlgCtrl();
    EXPECT_EQ(::GetDlgItem(dialog.m_hWnd, kIdThird), ::GetFocus());
    dialog.PrevDlgCtrl();
    EXPECT_EQ(::GetDlgItem(dialog.m_hWnd, kIdSecond), ::GetFocus());

    // The dialog was made 150 x 70 dialog units big.
    CRect units(0, 0, 150, 70);
    // The conversion uses this dialog's own font. With base units of 6 x 13 pixels, for example,
    // 150 x 70 becomes 150 * 6 / 4 = 225 by 70 * 13 / 8, rounded to 114.
    dialog.MapDialogRect(&units);
    CRect client;
    // A template's size describes the client area, with caption and border added outside it, so
    // the window rectangle would not match.
    dialog.GetClientRect(&client);
    EXPECT_EQ(units.Width(), client.Width());
    EXPECT_EQ(units.Height(), client.Height());
    dialog.DestroyWindow();
}
