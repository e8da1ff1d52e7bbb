// The in-place label editor over a window of the MFC layer, with messages pumped through the
// layer's pre-translation: its edit field, how each way of ending decides the outcome, and that it
// tells its listeners and deletes itself exactly once, also when its ending is re-entered while its
// window goes.
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "InputTestSupport.h"
#include "QN_LabelDlg.h"

using namespace inputtest;

namespace
{
int g_deletions = 0;

class CCountedLabelDlg : public CQN_LabelDlg
{
  public:
    ~CCountedLabelDlg() override { ++g_deletions; }
    // The endings a dialog's owner may call.
    void Ok() { OnOK(); }
    void Cancel() { OnCancel(); }
};

struct SClosed : CQN_LabelDlgListener
{
    int calls = 0;
    int result = -1;
    std::string text;
    void* user = nullptr;
    int id = -1;
    void qnldlgEditClosed(CQN_Sender* sender) override
    {
        ++calls;
        auto* editor = static_cast<CQN_LabelDlg*>(sender->m_pSender);
        result = editor->GetResult();
        text = std::string(editor->GetText());
        user = editor->GetUserData();
        id = sender->m_nCtrlID;
    }
};

// The editor's parent; runs a hook when a child tells it that it goes.
class CParent : public CWnd
{
  public:
    std::function<void(HWND)> m_onChildDestroy;

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PARENTNOTIFY && LOWORD(wParam) == WM_DESTROY && m_onChildDestroy)
            m_onChildDestroy(reinterpret_cast<HWND>(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class LabelDlg : public ::testing::Test
{
  public: // the endings of the table below act on the fixture
    void SetUp() override { Open(); }
    // A parent with a second edit field, and an editor over it.
    void Open()
    {
        g_deletions = 0;
        m_closed = SClosed();
        ASSERT_TRUE(CreateOwner(m_parent, 300, 120));
        m_other = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 10, 80, 100, 20, m_parent.m_hWnd, nullptr,
                                  nullptr, nullptr);
        m_editor = new CCountedLabelDlg;
        ASSERT_TRUE(
            m_editor->Create(&m_user, "Start text", CRect(10, 10, 170, 34), &m_parent, WS_CHILD | WS_VISIBLE, 0));
        m_editor->registerListener(&m_closed, 0);
        m_edit = ::GetDlgItem(m_editor->m_hWnd, CQN_LabelDlg::EditId);
        ASSERT_NE(nullptr, m_edit);
    }
    void TearDown() override
    {
        if (m_closed.calls == 0 && g_deletions == 0)
            m_editor->DestroyWindow(); // ends it, so that it deletes itself
    }

    void Type(const char* text)
    {
        for (const char* at = text; *at != '\0'; ++at)
            ::PostMessageA(m_edit, WM_CHAR, WPARAM(BYTE(*at)), 1);
    }
    void Key(UINT key) { ::PostMessageA(m_edit, WM_KEYDOWN, key, 1); }
    bool PumpUntilClosed() { return PumpLayerUntil([this] { return m_closed.calls > 0; }); }
    // Dispatches what the queue holds now.
    static void PumpPending()
    {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE) && msg.message != WM_QUIT)
            AfxPumpMessage();
    }

    CParent m_parent;
    HWND m_other = nullptr;
    int m_user = 7;
    CCountedLabelDlg* m_editor = nullptr;
    HWND m_edit = nullptr;
    SClosed m_closed;
};
} // namespace

TEST_F(LabelDlg, TheEditFieldFillsTheWindowWithTheWholeTextSelectedAndHasTheFocus)
{
    // The edit control draws the border it was given itself and drops WS_BORDER from its style.
    const DWORD styles = WS_CHILD | WS_VISIBLE | ES_WANTRETURN | ES_AUTOHSCROLL | ES_MULTILINE;
    EXPECT_EQ(styles, DWORD(GetWindowLongA(m_edit, GWL_STYLE)) & styles);
    ::UpdateWindow(m_edit);
    const qntest::Image32 shown = qntest::CaptureWindow(m_edit);
    ASSERT_EQ(160, shown.width);
    EXPECT_EQ(qntest::Rgb(255, 255, 255), shown.rgb(shown.width - 4, shown.height / 2));
    EXPECT_NE(qntest::Rgb(255, 255, 255), shown.rgb(shown.width - 1, shown.height / 2));
    EXPECT_EQ(reinterpret_cast<LRESULT>(GetStockObject(DEFAULT_GUI_FONT)), ::SendMessageA(m_edit, WM_GETFONT, 0, 0));
    DWORD start = 1, end = 0;
    ::SendMessageA(m_edit, EM_GETSEL, WPARAM(&start), LPARAM(&end));
    EXPECT_EQ(0u, start);
    EXPECT_EQ(DWORD(strlen("Start text")), end);
    EXPECT_EQ(m_edit, ::GetFocus());
    EXPECT_EQ("Start text", std::string(m_editor->GetText()));
    EXPECT_EQ(&m_user, m_editor->GetUserData());

    auto editRect = [this] {
        RECT rect;
        ::GetWindowRect(m_edit, &rect);
        ::MapWindowPoints(nullptr, m_editor->m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        return CRect(rect);
    };
    EXPECT_EQ(CRect(0, 0, 160, 24), editRect());
    m_editor->MoveWindow(5, 5, 220, 40);
    EXPECT_EQ(CRect(0, 0, 220, 40), editRect());
}

TEST_F(LabelDlg, EachEndingKeepsOrCancelsAndDeliversTheEditedText)
{
    const struct
    {
        const char* name;
        std::function<void(LabelDlg&)> end;
        int result;
        const char* text;
    } cases[] = {
        {"return", [](LabelDlg& t) { t.Type("ab"), t.Key(VK_RETURN); }, 1, "ab"},
        {"escape", [](LabelDlg& t) { t.Type("xy"), t.Key(VK_ESCAPE); }, 3, "xy"},
        {"focus moved", [](LabelDlg& t) { t.Type("q"), PumpPending(), ::SetFocus(t.m_other); }, 1, "q"},
        {"second return", [](LabelDlg& t) { t.Key(VK_RETURN), t.Key(VK_RETURN); }, 1, "Start text"},
        {"ok", [](LabelDlg& t) { t.m_editor->Ok(); }, 1, "Start text"},
        {"cancel", [](LabelDlg& t) { t.m_editor->Cancel(); }, 3, "Start text"},
    };
    for (const auto& c : cases)
    {
        if (m_parent.m_hWnd == nullptr)
            Open();
        c.end(*this);
        EXPECT_TRUE(PumpUntilClosed()) << c.name;
        PumpPending(); // whatever the ending left in the queue
        EXPECT_EQ(1, m_closed.calls) << c.name;
        EXPECT_EQ(1, g_deletions) << c.name;
        EXPECT_EQ(c.result, m_closed.result) << c.name;
        EXPECT_EQ(c.text, m_closed.text) << c.name;
        EXPECT_EQ(&m_user, m_closed.user) << c.name;
        EXPECT_EQ(0, m_closed.id) << c.name;
        m_parent.DestroyWindow();
    }
}

TEST_F(LabelDlg, EndingsFromInsideItsClosingAreIgnored)
{
    BOOL keyEaten = FALSE;
    m_parent.m_onChildDestroy = [&](HWND child) {
        if (child != m_editor->m_hWnd)
            return;
        // What Windows may do while the window goes: the edit's loss of focus, a key, a cancel.
        m_editor->SendMessage(WM_COMMAND, MAKEWPARAM(CQN_LabelDlg::EditId, EN_KILLFOCUS), LPARAM(m_edit));
        MSG key = {m_edit, WM_KEYDOWN, VK_ESCAPE, 1, 0, {0, 0}};
        keyEaten = m_editor->PreTranslateMessage(&key);
        m_editor->Cancel();
    };
    Type("new");
    Key(VK_RETURN);
    EXPECT_TRUE(PumpUntilClosed());
    m_parent.m_onChildDestroy = nullptr;
    EXPECT_TRUE(keyEaten);
    EXPECT_EQ(1, m_closed.calls);
    EXPECT_EQ(1, g_deletions);
    EXPECT_EQ(1, m_closed.result);
    EXPECT_EQ("new", m_closed.text);
}

TEST(LabelDlgCreate, TheParentDecidesAboutControlParentAndAFailedCreationLeavesTheObjectToItsCaller)
{
    for (bool parentHasIt : {false, true})
    {
        CWnd parent;
        ASSERT_TRUE(parent.CreateEx(parentHasIt ? WS_EX_CONTROLPARENT : 0, AfxRegisterWndClass(0), "parent",
                                    WS_POPUP | WS_VISIBLE, 0, 0, 100, 50, NULL, NULL));
        auto* editor = new CQN_LabelDlg;
        ASSERT_TRUE(editor->Create(nullptr, "", CRect(0, 0, 50, 20), &parent, WS_CHILD | WS_VISIBLE,
                                   parentHasIt ? 0 : WS_EX_CONTROLPARENT));
        EXPECT_EQ(parentHasIt, (editor->GetExStyle() & WS_EX_CONTROLPARENT) != 0);
        parent.DestroyWindow(); // takes the editor along, which deletes itself
    }

    g_deletions = 0;
    auto* orphan = new CCountedLabelDlg;
    CWnd gone;
    EXPECT_FALSE(orphan->Create(nullptr, "x", CRect(0, 0, 50, 20), &gone, WS_CHILD, 0)); // no parent window
    EXPECT_EQ(0, g_deletions);
    delete orphan;
    EXPECT_EQ(1, g_deletions);
}
