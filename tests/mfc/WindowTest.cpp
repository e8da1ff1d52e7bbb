// Window objects: creation through the hook, subclassing, attaching, the handle maps and their
// temporary objects, and the end of a window's life.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "MfcWindowTestSupport.h"

namespace
{
// Shared by the CCreationOrderWnd objects and kept outside them, so that the log can still be read
// when an object is gone. Clear it before each creation whose order is compared.
std::vector<std::string> g_order;

// Logs the order in which creation reaches it.
class CCreationOrderWnd : public CWnd
{
  public:
    bool m_bPermanentInPreSubclass = false;
    bool m_bHadCreateParams = false;
    // Compared with lpCreateParams in OnCreate; the null default fits a creation that passes no
    // parameter.
    void* m_pExpectedParam = nullptr;

  protected:
    void PreSubclassWindow() override
    {
        g_order.push_back("presubclass");
        // The handle map must already lead to this object here, so an override of
        // PreSubclassWindow can rely on both m_hWnd and the map.
        m_bPermanentInPreSubclass = CWnd::FromHandlePermanent(m_hWnd) == this;
    }
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpCreateStruct)
    {
        g_order.push_back("nccreate");
        // The base result has to be passed on, since FALSE from WM_NCCREATE ends the creation.
        return CWnd::OnNcCreate(lpCreateStruct);
    }
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        g_order.push_back("create");
        m_bHadCreateParams = lpCreateStruct->lpCreateParams == m_pExpectedParam;
        return CWnd::OnCreate(lpCreateStruct);
    }
    afx_msg void OnDestroy()
    {
        g_order.push_back("destroy");
        CWnd::OnDestroy();
    }
    // The text logged depends on m_hWnd, which shows whether the object had already let go of the
    // handle when this last call came.
    void PostNcDestroy() override { g_order.push_back(m_hWnd == NULL ? "postncdestroy detached" : "postncdestroy"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCreationOrderWnd, CWnd)
    ON_WM_NCCREATE()
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

// Counts what reaches it through the layer's window procedure.
class CCountingWnd : public CWnd
{
  public:
    int m_nUser = 0;
    int m_nTimer = 0;

  protected:
    afx_msg LRESULT OnUser(WPARAM, LPARAM)
    {
        ++m_nUser;
        return 1;
    }
    afx_msg void OnTimer(UINT_PTR)
    {
        ++m_nTimer;
        // Stops the timer at its first tick. The test waits for a count of exactly 1, which a
        // second tick could overshoot.
        KillTimer(1);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingWnd, CWnd)
    ON_MESSAGE(WM_USER + 9, &CCountingWnd::OnUser)
    ON_WM_TIMER()
END_MESSAGE_MAP()
} // namespace

TEST(WindowCreation, TheHookAttachesTheObjectBeforeTheFirstMessage)
{
    g_order.clear();
    int param = 0;
    {
        // This object is left to its destructor. When the CWnd part is destroyed the derived part
        // is already gone, so the overrides that log "destroy" and "postncdestroy" are out of
        // reach and the log keeps its three entries.
        CCreationOrderWnd wnd;
        wnd.m_pExpectedParam = &param;
        ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "order", WS_POPUP, 0, 0, 50, 50, NULL, NULL, &param));
        EXPECT_TRUE(wnd.m_bPermanentInPreSubclass);
        EXPECT_TRUE(wnd.m_bHadCreateParams);
        EXPECT_EQ((std::vector<std::string>{"presubclass", "nccreate", "create"}), g_order);
        EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(wnd.m_hWnd));
    }
    // The destructor destroyed the window it still owned; the end ran as a plain CWnd.
    EXPECT_EQ((std::vector<std::string>{"presubclass", "nccreate", "create"}), g_order);

    g_order.clear();
    CCreationOrderWnd wnd;
    ASSERT_TRUE(mfctest::CreatePopup(wnd));
    // Kept apart because the object's own m_hWnd is null after DestroyWindow, and the map and the
    // platform are still asked about the old handle.
    HWND hWnd = wnd.m_hWnd;
    // Destroyed while the object is whole, so this time OnDestroy and PostNcDestroy do log, and in
    // that order.
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ((std::vector<std::string>{"presubclass", "nccreate", "create", "destroy", "postncdestroy detached"}),
              g_order);
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
    EXPECT_FALSE(IsWindow(hWnd));
}

// Windows made while a creation batch lives share one creation hook, and each still reaches its
// object before its first message, also one whose creation makes another window (a combo box and its
// list); the hook goes with the last batch.
TEST(WindowCreation, ABatchSharesOneCreationHookAndTakesItAway)
{
    AFX_THREAD_STATE* state = AfxGetThreadState();
    CWnd parent;
    ASSERT_TRUE(mfctest::CreatePopup(parent));
    {
        AFX_CREATE_BATCH batch;
        // The hook is in place as soon as the batch exists, before any window is made. The value
        // is kept to show that neither the nested batch nor the creations replace it.
        const HHOOK hook = state->m_hHookOldCbtFilter;
        ASSERT_NE(nullptr, hook);
        {
            AFX_CREATE_BATCH nested;
            EXPECT_EQ(hook, state->m_hHookOldCbtFilter);
        }
        // The end of the nested batch must not take away the hook that the outer one still needs.
        EXPECT_EQ(hook, state->m_hHookOldCbtFilter);
        struct Case
        {
            LPCTSTR windowClass;
            DWORD style;
        };
        // A null class name selects the default class. The combo box is the case where the
        // platform makes a further window during the creation, which must not be taken for the
        // object's own.
        const Case cases[] = {{nullptr, WS_CHILD}, {"ComboBox", WS_CHILD | CBS_DROPDOWNLIST}, {"Static", WS_CHILD}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.windowClass ? c.windowClass : "the default class");
            g_order.clear();
            CCreationOrderWnd wnd;
            ASSERT_TRUE(wnd.CreateEx(0, c.windowClass, "", c.style, 0, 0, 60, 90, parent.m_hWnd, NULL));
            // Exactly one set of entries: for the combo box, a second "presubclass" would mean
            // that its list had reached the object as well.
            EXPECT_EQ((std::vector<std::string>{"presubclass", "nccreate", "create"}), g_order);
            EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(wnd.m_hWnd));
            EXPECT_EQ(hook, state->m_hHookOldCbtFilter);
            // The batch itself is the one use left; a creation inside it must give back whatever
            // it took.
            EXPECT_EQ(1, state->m_nHookUses);
            // Adds "destroy" and "postncdestroy detached" to the log after it was compared; the
            // next round clears them.
            wnd.DestroyWindow();
        }
    }
    EXPECT_EQ(0, state->m_nHookUses);
    EXPECT_EQ(nullptr, state->m_hHookOldCbtFilter);
    parent.DestroyWindow();
}

// A batch that listens hears of every window made on the thread while it lives, through the layer
// or not; nested batches each hear; nothing after they end.
TEST(WindowCreation, ABatchHearsOfEveryWindowMadeWhileItLives)
{
    struct SHeard
    {
        std::vector<std::pair<HWND, UINT_PTR>> windows; // and the id each was made with
    };
    // Captures nothing, so it can serve as a plain callback, and its state comes in through
    // context. For a child window hMenu holds the control id, which is how 301 and 302 get into
    // the lists.
    const auto hear = [](void* context, HWND window, const CREATESTRUCT& create) {
        static_cast<SHeard*>(context)->windows.emplace_back(window, reinterpret_cast<UINT_PTR>(create.hMenu));
    };
    CWnd parent;
    ASSERT_TRUE(mfctest::CreatePopup(parent));
    SHeard outer, inner;
    HWND plain = nullptr, layered = nullptr, later = nullptr;
    CWnd object;
    {
        AFX_CREATE_BATCH outerBatch(hear, &outer);
        // Made directly through the platform, with no CWnd involved, to show that the batch
        // listens to the thread and not only to the layer.
        plain = ::CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 10, 10, parent.m_hWnd,
                                  reinterpret_cast<HMENU>(UINT_PTR(301)), nullptr, nullptr);
        {
            AFX_CREATE_BATCH innerBatch(hear, &inner);
            ASSERT_TRUE(object.CreateEx(0, "Static", "", WS_CHILD, 0, 0, 10, 10, parent.m_hWnd,
                                        reinterpret_cast<HMENU>(UINT_PTR(302))));
            layered = object.m_hWnd;
        }
    }
    // Made after both batches ended, so 303 must turn up in neither list.
    later = ::CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 10, 10, parent.m_hWnd,
                              reinterpret_cast<HMENU>(UINT_PTR(303)), nullptr, nullptr);
    using Heard = std::vector<std::pair<HWND, UINT_PTR>>;
    // The outer batch lived through both creations and hears 301, then 302. The inner one began
    // after the first and hears 302 alone.
    EXPECT_EQ((Heard{{plain, 301}, {layered, 302}}), outer.windows);
    EXPECT_EQ((Heard{{layered, 302}}), inner.windows);
    EXPECT_EQ(&object, CWnd::FromHandlePermanent(layered));
    EXPECT_NE(nullptr, later);
    EXPECT_EQ(nullptr, AfxGetThreadState()->m_pCreateBatch);
    // Destroying the parent takes its children along, so the windows behind plain, layered and
    // later go here too.
    parent.DestroyWindow();
}

TEST(WindowCreation, CreateMakesChildrenOfTheDefaultClass)
{
    CWnd parent;
    ASSERT_TRUE(mfctest::CreatePopup(parent));
    CWnd child;
    // The rectangle gives edges and not a size: 5 to 45 and 6 to 36 make a child 40 wide and 30
    // high. WS_CHILD is left out of the style on purpose of the check below, as Create adds it.
    ASSERT_TRUE(child.Create(NULL, "child", WS_VISIBLE, CRect(5, 6, 45, 36), &parent, 77));
    EXPECT_TRUE(child.GetStyle() & WS_CHILD);
    EXPECT_EQ(77, child.GetDlgCtrlID());
    EXPECT_EQ(&parent, child.GetParent());
    EXPECT_EQ(&child, parent.GetDlgItem(77));
    char szClass[64] = {};
    GetClassNameA(child.m_hWnd, szClass, sizeof(szClass));
    EXPECT_STREQ(AfxGetDefaultWndClass(), szClass);
    EXPECT_TRUE(GetClassLongPtrA(child.m_hWnd, GCL_STYLE) & CS_DBLCLKS);
    CRect rect;
    child.GetWindowRect(&rect);
    // GetWindowRect answers in screen coordinates; only in the parent's client coordinates can the
    // result equal the rectangle given to Create.
    parent.ScreenToClient(&rect);
    EXPECT_EQ(CRect(5, 6, 45, 36), rect);

    // Registered classes are made once and keep their name.
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_HREDRAW, NULL, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    // Compares the pointers, not the text: equal arguments must give back the very same name, and
    // another style a different one.
    EXPECT_EQ(lpszClass, AfxRegisterWndClass(CS_HREDRAW, NULL, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)));
    EXPECT_NE(lpszClass, AfxRegisterWndClass(CS_VREDRAW, NULL, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)));
    WNDCLASSA wc;
    ASSERT_TRUE(GetClassInfoA(AfxGetInstanceHandle(), lpszClass, &wc));
    EXPECT_EQ(UINT(CS_HREDRAW), wc.style);
}

TEST(WindowCreation, MessageOnlyWindowsGetPostedAndTimerMessages)
{
    CCountingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "CQN_MessageWindow", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL));
    // A message-only window is not among the top-level windows; it is found only when HWND_MESSAGE
    // is named as the parent.
    EXPECT_EQ(wnd.m_hWnd, FindWindowExA(HWND_MESSAGE, NULL, NULL, "CQN_MessageWindow"));
    EXPECT_FALSE(wnd.IsWindowVisible());
    wnd.PostMessage(WM_USER + 9);
    wnd.SetTimer(1, 10);
    EXPECT_TRUE(mfctest::PumpLayerUntil([&] { return wnd.m_nUser == 1 && wnd.m_nTimer == 1; }));
}

TEST(WindowCreation, AFailedCreationLeavesTheObjectWithoutWindow)
{
    CWnd wnd, owner;
    EXPECT_FALSE(wnd.CreateEx(0, "NoSuchWindowClass", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    // The failed call must give back its use of the creation hook, or the hook would stay on the
    // thread.
    EXPECT_EQ(0, AfxGetThreadState()->m_nHookUses);
    // A window without WS_CHILD takes the id as its menu: the platform makes the window, reaches the
    // object with it and destroys it again when the menu is not one.
    ASSERT_TRUE(mfctest::CreatePopup(owner));
    CWnd topLevel;
    EXPECT_FALSE(topLevel.CreateEx(0, "Static", "", WS_VISIBLE, 0, 0, 10, 10, owner.m_hWnd,
                                   reinterpret_cast<HMENU>(UINT_PTR(116))));
    // The object was attached for a moment before the platform gave up, so it must have been
    // detached again, and the hook use returned as well.
    EXPECT_EQ(nullptr, topLevel.m_hWnd);
    EXPECT_EQ(0, AfxGetThreadState()->m_nHookUses);
    owner.DestroyWindow();
    // A second creation on a live object is refused.
    ASSERT_TRUE(mfctest::CreatePopup(wnd));
    HWND hWnd = wnd.m_hWnd;
    // The refusal must leave the first window attached, so the handle is compared with the one
    // taken before.
    EXPECT_FALSE(mfctest::CreatePopup(wnd));
    EXPECT_EQ(hWnd, wnd.m_hWnd);
}

// ---------------------------------------------------------------------------------------------
// Subclassing, attaching and the handle maps

namespace
{
class CSubclassedEdit : public CWnd
{
  public:
    bool m_bAttachedInPreSubclass = false;
    std::string m_chars;

  protected:
    void PreSubclassWindow() override { m_bAttachedInPreSubclass = CWnd::FromHandlePermanent(m_hWnd) == this; }
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        m_chars += char(nChar);
        CWnd::OnChar(nChar, nRepCnt, nFlags); // the edit's own procedure still types it
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSubclassedEdit, CWnd)
    ON_WM_CHAR()
END_MESSAGE_MAP()

class CHostDialog : public CDialog
{
  public:
    // Starts at -1 so that a handler that never ran cannot be mistaken for one that made no
    // temporaries.
    int m_nTempsInHandler = -1;
    // Only good for a null check once the handler is done: the temporary it points to is deleted
    // with the message, so it must not be dereferenced later.
    CWnd* m_pForeignInHandler = nullptr;
    HWND m_hForeign = NULL;

  protected:
    afx_msg LRESULT OnAskForeign(WPARAM, LPARAM)
    {
        // Counted as a difference, since other temporaries may be alive already. Two lookups of
        // the same handle then add 1, not 2.
        const int before = AfxGetTempObjectCount();
        m_pForeignInHandler = CWnd::FromHandle(m_hForeign);
        EXPECT_EQ(m_pForeignInHandler, CWnd::FromHandle(m_hForeign)); // one temporary per handle
        m_nTempsInHandler = AfxGetTempObjectCount() - before;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHostDialog, CDialog)
    ON_MESSAGE(WM_USER + 1, &CHostDialog::OnAskForeign)
END_MESSAGE_MAP()

constexpr WORD kWindowEditId = 101;
constexpr WORD kIdOther = 102;

mfctest::DialogTemplate HostTemplate()
{
    mfctest::DialogTemplate tmpl("host", 160, 80);
    tmpl.Item(mfctest::kEdit, "", kWindowEditId, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 5, 5, 100, 14);
    tmpl.Item(mfctest::kStatic, "label", kIdOther, SS_LEFT, 5, 25, 100, 10);
    return tmpl;
}
} // namespace

TEST(Subclassing, ADialogItemBecomesTheHostsObject)
{
    const mfctest::DialogTemplate tmpl = HostTemplate();
    CHostDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(tmpl.Get()));
    HWND hEdit = ::GetDlgItem(dialog.m_hWnd, kWindowEditId);
    // The procedure before subclassing, kept to show at the end that UnsubclassWindow puts it
    // back.
    const auto pfnEditProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hEdit, GWLP_WNDPROC));

    CSubclassedEdit edit;
    ASSERT_TRUE(edit.SubclassDlgItem(kWindowEditId, &dialog));
    EXPECT_TRUE(edit.m_bAttachedInPreSubclass);
    EXPECT_EQ(&edit, CWnd::FromHandle(hEdit));
    EXPECT_EQ(&edit, dialog.GetDlgItem(kWindowEditId));
    CWnd* pParent = edit.GetParent();
    EXPECT_EQ(&dialog, pParent);
    EXPECT_EQ(&dialog, dynamic_cast<CHostDialog*>(pParent));
    // CHostDialog declares no run-time class of its own, so CDialog is the nearest class that
    // IsKindOf can confirm.
    EXPECT_TRUE(pParent->IsKindOf(RUNTIME_CLASS(CDialog)));
    EXPECT_FALSE(edit.IsKindOf(RUNTIME_CLASS(CDialog)));

    // Messages reach the object and still the edit's own procedure.
    edit.SendMessage(WM_CHAR, 'h', 1);
    edit.SendMessage(WM_CHAR, 'i', 1);
    EXPECT_EQ("hi", edit.m_chars);
    CString text;
    edit.GetWindowText(text);
    EXPECT_STREQ("hi", text);

    // A window has one object: a second one cannot take it.
    CWnd second;
    // The first two calls fail because the edit already has its object, the third because the
    // dialog has no item 999.
    EXPECT_FALSE(second.SubclassDlgItem(kWindowEditId, &dialog));
    EXPECT_FALSE(second.Attach(hEdit));
    EXPECT_FALSE(second.SubclassDlgItem(999, &dialog));

    // Gives the window back without destroying it; from here on the edit object has no window for
    // its destructor to end.
    EXPECT_EQ(hEdit, edit.UnsubclassWindow());
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hEdit));
    EXPECT_EQ(pfnEditProc, reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hEdit, GWLP_WNDPROC)));
    dialog.DestroyWindow();
}

TEST(HandleMaps, ForeignWindowsGetTemporariesThatTheLayerDeletes)
{
    const mfctest::DialogTemplate tmpl = HostTemplate();
    CHostDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(tmpl.Get()));
    mfctest::ForeignWindow foreign;
    // Creating the dialog may leave temporaries of its own, so the checks below count from here
    // and not from zero.
    const int baseline = AfxGetTempObjectCount();

    // Inside a handler: made on demand, gone when the handler's message is done.
    dialog.m_hForeign = foreign.hwnd();
    dialog.SendMessage(WM_USER + 1);
    ASSERT_NE(nullptr, dialog.m_pForeignInHandler);
    EXPECT_EQ(1, dialog.m_nTempsInHandler);
    // Only what the handler made is gone; temporaries from before the message are still counted.
    EXPECT_EQ(baseline, AfxGetTempObjectCount());

    // Outside any handler: kept until the layer's clean-up runs.
    CWnd* pForeign = CWnd::FromHandle(foreign.hwnd());
    ASSERT_NE(nullptr, pForeign);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(foreign.hwnd()));
    EXPECT_EQ(foreign.hwnd(), pForeign->m_hWnd);
    EXPECT_EQ(pForeign, CWnd::FromHandle(foreign.hwnd()));
    CWnd* pLabel = dialog.GetDlgItem(kIdOther);
    ASSERT_NE(nullptr, pLabel);
    EXPECT_STREQ("CWnd", pLabel->GetRuntimeClass()->m_lpszClassName);
    // One for the foreign window and one for the label. The second lookup of the foreign handle
    // found the first object and added nothing.
    EXPECT_EQ(baseline + 2, AfxGetTempObjectCount());
    // Deletes the objects behind pForeign and pLabel, so neither pointer may be used after this.
    // The count drops to 0 and not to the baseline, since older temporaries go as well.
    AfxDeleteTempObjects();
    EXPECT_EQ(0, AfxGetTempObjectCount());
    // The windows themselves are untouched.
    EXPECT_TRUE(IsWindow(foreign.hwnd()));
    EXPECT_TRUE(IsWindow(::GetDlgItem(dialog.m_hWnd, kIdOther)));
    EXPECT_EQ(nullptr, CWnd::FromHandle(NULL));
    dialog.DestroyWindow();
}

TEST(HandleMaps, AttachAndDetachWithoutSubclassing)
{
    mfctest::ForeignWindow foreign;
    {
        CCountingWnd wnd;
        ASSERT_TRUE(wnd.Attach(foreign.hwnd()));
        // Refused even though it is the same object and the same handle, as the object already has
        // a window.
        EXPECT_FALSE(wnd.Attach(foreign.hwnd()));
        EXPECT_EQ(&wnd, CWnd::FromHandle(foreign.hwnd()));
        // Attached, not subclassed: its messages do not run through the map.
        SendMessageA(foreign.hwnd(), WM_USER + 9, 0, 0);
        EXPECT_EQ(0, wnd.m_nUser);
        // Without Detach the destructor at the end of this block would destroy the foreign window,
        // as the next block shows.
        EXPECT_EQ(foreign.hwnd(), wnd.Detach());
        EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(foreign.hwnd()));
    }
    EXPECT_TRUE(IsWindow(foreign.hwnd())); // detached windows outlive their former object

    HWND hAttached = NULL;
    {
        mfctest::ForeignWindow owned;
        hAttached = owned.hwnd();
        // Declared after owned and therefore destroyed before it, so the object ends the window
        // while owned still holds the handle.
        CWnd wnd;
        ASSERT_TRUE(wnd.Attach(hAttached));
    } // the object destroys the window it owns
    EXPECT_FALSE(IsWindow(hAttached));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hAttached));
}

TEST(HandleMaps, SafeHandlesOfNullObjects)
{
    CWnd* pNone = nullptr;
    EXPECT_EQ(nullptr, pNone->GetSafeHwnd());
    CDC* pNoDC = nullptr;
    EXPECT_EQ(nullptr, pNoDC->GetSafeHdc());
    CGdiObject* pNoObject = nullptr;
    EXPECT_EQ(nullptr, pNoObject->GetSafeHandle());
    CMenu* pNoMenu = nullptr;
    EXPECT_EQ(nullptr, pNoMenu->GetSafeHmenu());
}
