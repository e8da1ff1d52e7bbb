// Message maps: handler arguments, map chains, commands and notifications, exceptions and handlers
// that destroy their own window.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "MfcWindowTestSupport.h"

namespace
{
// The range is inclusive and ends right below the control's id, so kIdRangeLast + 1 is 320, which
// is kIdControl. The test's command just past the range therefore also carries the control's id,
// with notification code 0.
constexpr UINT kIdCommand = 300;
constexpr UINT kIdRangeFirst = 310;
constexpr UINT kIdRangeLast = 319;
constexpr UINT kIdControl = 320;

// Windows picks the number at run time and gives the same one for the same string, so it cannot be
// a constant like the WM_USER messages.
UINT RegisteredTestMessage()
{
    static const UINT message = RegisterWindowMessageA("MfcTest.Registered");
    return message;
}
// ON_REGISTERED_MESSAGE stores the address of a UINT variable and not its value, so the id has to
// live in a variable that lasts as long as the map.
UINT g_registeredMessage = RegisteredTestMessage();

// Text beyond 255 characters is cut, still terminated. The arguments are unchecked varargs, so
// callers cast pointer-sized values such as a timer id to UINT to match %u.
std::string Format(const char* format, ...)
{
    char buffer[256];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    return buffer;
}

// Records what every handler received, as text.
class CArgumentWnd : public CWnd
{
  public:
    std::string m_last;
    // Kept apart from m_last because a resize also sends WM_SIZE, whose handler would overwrite
    // the text.
    std::string m_posChanging;
    // Null until SetUp assigns it, after the windows exist. Handlers compare by pointer, so a
    // match proves that the HWND in the message was mapped back to this very object and not to a
    // temporary wrapper.
    CWnd* m_pOther = nullptr;
    CBrush m_brush;

  protected:
    afx_msg void OnSize(UINT nType, int cx, int cy) { m_last = Format("size %u %d %d", nType, cx, cy); }
    afx_msg void OnMove(int x, int y) { m_last = Format("move %d %d", x, y); }
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point)
    {
        m_last = Format("ldown %u %ld %ld", nFlags, point.x, point.y);
    }
    afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point)
    {
        m_last = Format("rdbl %u %ld %ld", nFlags, point.x, point.y);
    }
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
    {
        m_last = Format("wheel %u %d %ld %ld", nFlags, zDelta, pt.x, pt.y);
        return TRUE;
    }
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        m_last = Format("keydown %u %u %u", nChar, nRepCnt, nFlags);
    }
    afx_msg void OnTimer(UINT_PTR nIDEvent) { m_last = Format("timer %u", UINT(nIDEvent)); }
    afx_msg void OnEnable(BOOL bEnable) { m_last = Format("enable %d", bEnable); }
    afx_msg UINT OnGetDlgCode()
    {
        m_last = "dlgcode";
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    }
    afx_msg void OnSetFocus(CWnd* pOldWnd) { m_last = pOldWnd == m_pOther ? "focus from other" : "focus from ?"; }
    afx_msg LRESULT OnNcHitTest(CPoint point)
    {
        m_last = Format("hittest %ld %ld", point.x, point.y);
        return HTCAPTION;
    }
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
    {
        m_last = Format("cursor %s %u %u", pWnd == m_pOther ? "other" : "?", nHitTest, message);
        return TRUE;
    }
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        m_last = Format("ctlcolor %s %s %u", pDC != nullptr ? "dc" : "?", pWnd == m_pOther ? "other" : "?", nCtlColor);
        return m_brush;
    }
    // The position travels in a 16-bit word. WORD(-2) is 65534, and only a sign-extended nPos
    // turns back into -2 through the int cast. A zero lParam means no scroll bar control, hence
    // "none".
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
    {
        m_last = Format("hscroll %u %d %s", nSBCode, int(nPos), pScrollBar == nullptr ? "none" : "bar");
    }
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos)
    {
        m_last = Format("context %s %ld %ld", pWnd == m_pOther ? "other" : "?", pos.x, pos.y);
    }
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos) { m_posChanging = Format("poschanging %d", lpwndpos->cx); }
    afx_msg LRESULT OnUser(WPARAM wParam, LPARAM lParam)
    {
        m_last = "user";
        return LRESULT(wParam + lParam);
    }
    afx_msg LRESULT OnRegistered(WPARAM, LPARAM lParam)
    {
        m_last = "registered";
        return lParam * 2;
    }
    afx_msg void OnCommandItem() { m_last = "command"; }
    afx_msg void OnCommandRange(UINT nID) { m_last = Format("range %u", nID); }
    afx_msg void OnControlChange() { m_last = "en_change"; }
    // A notification answers through pResult, not through a return value: the 7 stored here is
    // what the sender of WM_NOTIFY gets.
    afx_msg void OnNotifyClick(NMHDR* pNMHDR, LRESULT* pResult)
    {
        m_last = Format("notify %u", UINT(pNMHDR->idFrom));
        *pResult = 7;
    }

    DECLARE_MESSAGE_MAP()
};

// The ON_WM_ entries bind to handlers by fixed name and signature, so renaming one of those
// methods breaks the map. The other entries name their handler themselves. What has no entry here
// goes on to CWnd's map.
BEGIN_MESSAGE_MAP(CArgumentWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDBLCLK()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_TIMER()
    ON_WM_ENABLE()
    ON_WM_GETDLGCODE()
    ON_WM_SETFOCUS()
    ON_WM_NCHITTEST()
    ON_WM_SETCURSOR()
    ON_WM_CTLCOLOR()
    ON_WM_HSCROLL()
    ON_WM_CONTEXTMENU()
    ON_WM_WINDOWPOSCHANGING()
    ON_MESSAGE(WM_USER + 5, &CArgumentWnd::OnUser)
    ON_REGISTERED_MESSAGE(g_registeredMessage, &CArgumentWnd::OnRegistered)
    ON_COMMAND(kIdCommand, &CArgumentWnd::OnCommandItem)
    ON_COMMAND_RANGE(kIdRangeFirst, kIdRangeLast, &CArgumentWnd::OnCommandRange)
    ON_EN_CHANGE(kIdControl, &CArgumentWnd::OnControlChange)
    ON_NOTIFY(NM_CLICK, kIdControl, &CArgumentWnd::OnNotifyClick)
END_MESSAGE_MAP()

struct ArgumentCase
{
    // Label printed when an expectation fails. The cases are initialised by position, so the order
    // of these fields matters.
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    const char* expected; // what the handler recorded
    LRESULT result;       // what SendMessage answered
};

// Members are destroyed in reverse order, so the child control goes before m_wnd, its parent
// window.
class MessageMapArguments : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(mfctest::CreatePopup(m_wnd));
        ASSERT_TRUE(mfctest::CreatePopup(m_other));
        // Needs m_wnd's window as parent. A static control will do, because the test sends the
        // control's notifications itself.
        ASSERT_TRUE(m_child.Create("Static", "", WS_VISIBLE, CRect(0, 0, 10, 10), &m_wnd, kIdControl));
        m_wnd.m_pOther = &m_other;
        m_wnd.m_brush.CreateSolidBrush(RGB(1, 2, 3));
    }
    CArgumentWnd m_wnd;
    CWnd m_other;
    CWnd m_child;
};
} // namespace

TEST_F(MessageMapArguments, HandlersGetTheMessageUnpackedByTheirSignature)
{
    // A screen DC takes the place of a control's DC in the colour case; it must stay valid until
    // the loop has run.
    HDC hScreen = GetDC(NULL);
    const WPARAM otherHwnd = reinterpret_cast<WPARAM>(m_other.m_hWnd);
    // Parameters are packed as Windows packs them, and the expected text shows them unpacked.
    // MK_LBUTTON | MK_SHIFT is 1 | 4 = 5. MAKELPARAM(-3, 12) keeps -3 as 0xFFFD, which must be
    // read back signed. The key case has repeat count 3 in the low word and 0x1E = 30 in the high
    // word. WM_CTLCOLOREDIT arrives as control type 1, and command 310 + 4 as 314. A handled
    // command answers 1.
    const ArgumentCase cases[] = {
        {"size", WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(300, 40), "size 2 300 40", 0},
        {"move keeps the sign", WM_MOVE, 0, MAKELPARAM(-5, 7), "move -5 7", 0},
        {"mouse", WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(-3, 12), "ldown 5 -3 12", 0},
        {"double click", WM_RBUTTONDBLCLK, MK_RBUTTON, MAKELPARAM(8, 9), "rdbl 2 8 9", 0},
        {"wheel", WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WORD(-240)), MAKELPARAM(100, -20), "wheel 8 -240 100 -20",
         TRUE},
        {"key", WM_KEYDOWN, 'A', MAKELPARAM(3, 0x1E), "keydown 65 3 30", 0},
        {"timer", WM_TIMER, 77, 0, "timer 77", 0},
        {"enable", WM_ENABLE, FALSE, 0, "enable 0", 0},
        {"dialog code", WM_GETDLGCODE, 0, 0, "dlgcode", DLGC_WANTARROWS | DLGC_WANTCHARS},
        {"focus", WM_SETFOCUS, otherHwnd, 0, "focus from other", 0},
        {"hit test", WM_NCHITTEST, 0, MAKELPARAM(-1, 2), "hittest -1 2", HTCAPTION},
        {"cursor", WM_SETCURSOR, otherHwnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), "cursor other 1 512", TRUE},
        {"colour", WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(hScreen), LPARAM(otherHwnd), "ctlcolor dc other 1",
         reinterpret_cast<LRESULT>(m_wnd.m_brush.m_hObject)},
        {"scroll position is signed", WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, WORD(-2)), 0, "hscroll 5 -2 none", 0},
        {"context menu", WM_CONTEXTMENU, otherHwnd, MAKELPARAM(-1, -1), "context other -1 -1", 0},
        {"user", WM_USER + 5, 40, 2, "user", 42},
        {"registered", g_registeredMessage, 0, 21, "registered", 42},
        {"command", WM_COMMAND, MAKEWPARAM(kIdCommand, 0), 0, "command", 1},
        {"command range", WM_COMMAND, MAKEWPARAM(kIdRangeFirst + 4, 1), 0, "range 314", 1},
        {"control notification", WM_COMMAND, MAKEWPARAM(kIdControl, EN_CHANGE),
         reinterpret_cast<LPARAM>(m_child.m_hWnd), "en_change", 1},
    };
    for (const ArgumentCase& c : cases)
    {
        // Without this, a message that reached no handler could pass on the text left by the case
        // before it.
        m_wnd.m_last.clear();
        // The window belongs to this thread, so the handler has finished and m_last is filled when
        // the call returns.
        const LRESULT result = m_wnd.SendMessage(c.message, c.wParam, c.lParam);
        EXPECT_EQ(c.expected, m_wnd.m_last) << c.name;
        EXPECT_EQ(c.result, result) << c.name;
    }
    ReleaseDC(NULL, hScreen);

    // A real move of the window carries its WINDOWPOS.
    m_wnd.SetWindowPos(NULL, 0, 0, 123, 50, SWP_NOMOVE | SWP_NOZORDER);
    // WM_WINDOWPOSCHANGING is sent from inside SetWindowPos, so the new width is already recorded
    // here.
    EXPECT_EQ("poschanging 123", m_wnd.m_posChanging);

    // The message carries only the address of this structure. A local is enough because
    // SendMessage returns after the handler is done with it.
    NMHDR nmhdr = {m_child.m_hWnd, kIdControl, UINT(NM_CLICK)};
    EXPECT_EQ(7, m_wnd.SendMessage(WM_NOTIFY, kIdControl, reinterpret_cast<LPARAM>(&nmhdr)));
    EXPECT_EQ("notify 320", m_wnd.m_last);

    // Commands and notifications of other ids or codes reach nobody.
    m_wnd.m_last.clear();
    // 319 + 1 = 320 lies outside the range, and although it is the control's id, code 0 is not
    // EN_CHANGE. The answer 0 means that nobody handled it.
    EXPECT_EQ(0, m_wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kIdRangeLast + 1, 0), 0));
    EXPECT_EQ(
        0, m_wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kIdControl, EN_UPDATE), reinterpret_cast<LPARAM>(m_child.m_hWnd)));
    // Only the code changes; the id still matches the ON_NOTIFY entry, so the code alone must rule
    // it out.
    nmhdr.code = UINT(NM_DBLCLK);
    EXPECT_EQ(0, m_wnd.SendMessage(WM_NOTIFY, kIdControl, reinterpret_cast<LPARAM>(&nmhdr)));
    // One check covers all three messages, since m_last was cleared before the first and any
    // handler would have left its text.
    EXPECT_EQ("", m_wnd.m_last);
}

// ---------------------------------------------------------------------------------------------
// Map chains

namespace
{
// Root of the chain tests. Each handler in this family records its own text and returns its own
// number, so a result tells which map answered.
class CBaseMapWnd : public CWnd
{
  public:
    std::string m_last;

  protected:
    afx_msg LRESULT OnOne(WPARAM, LPARAM)
    {
        m_last = "base one";
        return 1;
    }
    afx_msg LRESULT OnTwo(WPARAM, LPARAM)
    {
        m_last = "base two";
        return 2;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseMapWnd, CWnd)
    ON_MESSAGE(WM_USER + 1, &CBaseMapWnd::OnOne)
    ON_MESSAGE(WM_USER + 2, &CBaseMapWnd::OnTwo)
END_MESSAGE_MAP()

class CMiddleMapWnd : public CBaseMapWnd
{
  protected:
    // Not an override of OnTwo: the two are unrelated functions entered for the same message, and
    // the map searched first decides.
    afx_msg LRESULT OnMiddleTwo(WPARAM, LPARAM)
    {
        m_last = "middle two";
        return 20;
    }
    afx_msg LRESULT OnMiddleThree(WPARAM, LPARAM)
    {
        m_last = "middle three";
        return 30;
    }
    DECLARE_MESSAGE_MAP()
};

// WM_USER + 2 is also in the base map, but the search starts at the most derived map and stops at
// the first match. WM_USER + 1 is missing here and so falls through to CBaseMapWnd.
BEGIN_MESSAGE_MAP(CMiddleMapWnd, CBaseMapWnd)
    ON_MESSAGE(WM_USER + 2, &CMiddleMapWnd::OnMiddleTwo)
    ON_MESSAGE(WM_USER + 3, &CMiddleMapWnd::OnMiddleThree)
END_MESSAGE_MAP()

// Names the base's base: the middle map is skipped.
class CSkippingWnd : public CMiddleMapWnd
{
  protected:
    afx_msg LRESULT OnFour(WPARAM, LPARAM)
    {
        m_last = "skip four";
        return 4;
    }
    DECLARE_MESSAGE_MAP()
};

// The second argument sets where the search continues, whatever the C++ base class is.
// CMiddleMapWnd's entries are thus never looked at: WM_USER + 2 gets "base two", and WM_USER + 3
// finds no handler.
BEGIN_MESSAGE_MAP(CSkippingWnd, CBaseMapWnd)
    ON_MESSAGE(WM_USER + 4, &CSkippingWnd::OnFour)
END_MESSAGE_MAP()

class CChainedWnd : public CMiddleMapWnd
{
  protected:
    afx_msg LRESULT OnOwnOne(WPARAM, LPARAM)
    {
        m_last = "chained one";
        return 100;
    }
    DECLARE_MESSAGE_MAP()
};

// Replaces a handler from two levels up. WM_USER + 2 and + 3 are found one link on, in the middle
// map.
BEGIN_MESSAGE_MAP(CChainedWnd, CMiddleMapWnd)
    ON_MESSAGE(WM_USER + 1, &CChainedWnd::OnOwnOne)
END_MESSAGE_MAP()

struct ChainCase
{
    UINT message;
    const char* expected;
    LRESULT result;
};

// Takes the base type because that is where m_last lives; the map used is still that of the
// object's own class. A failed ASSERT_TRUE leaves only this helper, which must return void for it.
void ExpectChain(CBaseMapWnd& wnd, const std::vector<ChainCase>& cases, const char* name)
{
    ASSERT_TRUE(mfctest::CreatePopup(wnd));
    for (const ChainCase& c : cases)
    {
        // Stays in place when no handler runs, which is what the skipped WM_USER + 3 case expects
        // along with result 0.
        wnd.m_last = "unhandled";
        EXPECT_EQ(c.result, wnd.SendMessage(c.message)) << name << " " << c.message - WM_USER;
        EXPECT_EQ(c.expected, wnd.m_last) << name << " " << c.message - WM_USER;
    }
}
} // namespace

TEST(MessageMapChain, DerivedMapsChainToTheirBaseAndCanSkipALevel)
{
    CMiddleMapWnd middle;
    ExpectChain(middle,
                {{WM_USER + 1, "base one", 1}, {WM_USER + 2, "middle two", 20}, {WM_USER + 3, "middle three", 30}},
                "middle");
    CChainedWnd chained;
    ExpectChain(chained,
                {{WM_USER + 1, "chained one", 100}, {WM_USER + 2, "middle two", 20}, {WM_USER + 3, "middle three", 30}},
                "chained");
    CSkippingWnd skipping;
    ExpectChain(skipping,
                {{WM_USER + 1, "base one", 1},
                 {WM_USER + 2, "base two", 2},
                 {WM_USER + 3, "unhandled", 0},
                 {WM_USER + 4, "skip four", 4}},
                "skipping");
}

// ---------------------------------------------------------------------------------------------
// Exceptions and handlers that end their own window

namespace
{
class CThrowingWnd : public CWnd
{
  public:
    // Must be set before the window is created, because WM_CREATE arrives while the creating call
    // is still running.
    bool m_bThrowOnCreate = false;
    int m_nAfter = 0;

  protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        if (m_bThrowOnCreate)
            throw new CNotSupportedException;
        return CWnd::OnCreate(lpCreateStruct);
    }
    // Thrown as a pointer to a heap object, so whoever catches it has to delete it.
    afx_msg LRESULT OnThrowLayer(WPARAM, LPARAM) { throw new CInvalidArgException; }
    // An int is not caught by a handler for CException*, so this one tests that foreign exceptions
    // are stopped too.
    afx_msg LRESULT OnThrowOther(WPARAM, LPARAM) { throw 42; }
    afx_msg LRESULT OnAfter(WPARAM, LPARAM)
    {
        ++m_nAfter;
        return 5;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingWnd, CWnd)
    ON_WM_CREATE()
    ON_MESSAGE(WM_USER + 1, &CThrowingWnd::OnThrowLayer)
    ON_MESSAGE(WM_USER + 2, &CThrowingWnd::OnThrowOther)
    ON_MESSAGE(WM_USER + 3, &CThrowingWnd::OnAfter)
END_MESSAGE_MAP()
} // namespace

TEST(MessageDispatch, ExceptionsStopAtTheWindowProcedure)
{
    CThrowingWnd wnd;
    ASSERT_TRUE(mfctest::CreatePopup(wnd));
    EXPECT_EQ(0, wnd.SendMessage(WM_USER + 1));
    EXPECT_EQ(0, wnd.SendMessage(WM_USER + 2));
    // The window must still dispatch normally after two handlers that never returned.
    EXPECT_EQ(5, wnd.SendMessage(WM_USER + 3));
    EXPECT_EQ(1, wnd.m_nAfter);
    // The depth must be wound back on the exception path as well, or each throw would leave it one
    // too high.
    EXPECT_EQ(0, AfxGetThreadState()->m_nDispatchDepth);

    // An exception in the create handler makes the creation fail.
    CThrowingWnd failing;
    failing.m_bThrowOnCreate = true;
    EXPECT_FALSE(mfctest::CreatePopup(failing));
    EXPECT_EQ(nullptr, failing.m_hWnd);
}

namespace
{
// Globals, because the objects they report on are already deleted when the test looks.
int g_deletedObjects = 0;
std::vector<std::string> g_lifeLog;

// Deletes itself in a handler while its window still exists.
class CSelfDeletingWnd : public CWnd
{
  public:
    ~CSelfDeletingWnd() override { ++g_deletedObjects; }

  protected:
    // Works only for an object made with new, and nothing may touch a member afterwards, neither
    // here nor in the dispatch code that called the handler.
    afx_msg void OnLButtonDown(UINT, CPoint) { delete this; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfDeletingWnd, CWnd)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

// Destroys its window in a handler and deletes itself once the window is gone.
class CSelfDestroyingWnd : public CWnd
{
  public:
    ~CSelfDestroyingWnd() override { ++g_deletedObjects; }

  protected:
    // WM_DESTROY and PostNcDestroy run inside this call, so the object is already deleted when it
    // returns. No member may be used after it.
    afx_msg void OnLButtonDown(UINT, CPoint) { DestroyWindow(); }
    afx_msg void OnDestroy()
    {
        g_lifeLog.push_back("destroy");
        CWnd::OnDestroy();
    }
    // Logs whether the handle was already cleared, then deletes the object. The log entry has to
    // come first since it reads m_hWnd.
    void PostNcDestroy() override
    {
        g_lifeLog.push_back(m_hWnd == NULL ? "post-ncdestroy detached" : "post-ncdestroy attached");
        delete this;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfDestroyingWnd, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

// Its map takes WM_NCDESTROY without passing it on; the layer still lets the window go.
class CNcDestroyEater : public CWnd
{
  public:
    bool m_bPostNcDestroy = false;

  protected:
    // Deliberately does not call CWnd::OnNcDestroy, so detaching the object and calling
    // PostNcDestroy cannot depend on the handler passing the message on.
    afx_msg void OnNcDestroy() {}
    void PostNcDestroy() override { m_bPostNcDestroy = true; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNcDestroyEater, CWnd)
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()
} // namespace

TEST(MessageDispatch, AHandlerThatDeletesItsWindowReturnsSafely)
{
    g_deletedObjects = 0;
    g_lifeLog.clear();
    // Compared again further down to show that dispatches which lost their window left no
    // temporary wrapper objects behind.
    const int tempsBefore = AfxGetTempObjectCount();

    auto* pDeleting = new CSelfDeletingWnd;
    ASSERT_TRUE(mfctest::CreatePopup(*pDeleting));
    // The handle is copied because the object is gone after the message. For the same reason the
    // message is sent with the plain API and not through the object.
    HWND hDeleting = pDeleting->m_hWnd;
    EXPECT_EQ(0, SendMessageA(hDeleting, WM_LBUTTONDOWN, 0, 0));
    EXPECT_EQ(1, g_deletedObjects);
    EXPECT_FALSE(IsWindow(hDeleting)); // the destructor destroyed the window it still owned
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hDeleting));

    auto* pDestroying = new CSelfDestroyingWnd;
    ASSERT_TRUE(mfctest::CreatePopup(*pDestroying));
    HWND hDestroying = pDestroying->m_hWnd;
    EXPECT_EQ(0, SendMessageA(hDestroying, WM_LBUTTONDOWN, 0, 0));
    EXPECT_EQ(2, g_deletedObjects);
    EXPECT_FALSE(IsWindow(hDestroying));
    // The handle must already be cleared when PostNcDestroy runs, so that deleting the object
    // there does not destroy the window a second time.
    EXPECT_EQ((std::vector<std::string>{"destroy", "post-ncdestroy detached"}), g_lifeLog);

    // The same through a posted message and the pump.
    auto* pPosted = new CSelfDestroyingWnd;
    ASSERT_TRUE(mfctest::CreatePopup(*pPosted));
    HWND hPosted = pPosted->m_hWnd;
    PostMessageA(hPosted, WM_LBUTTONDOWN, 0, 0);
    // Nothing happens until the queue is pumped; the window's disappearance is the sign that the
    // handler has run.
    EXPECT_TRUE(mfctest::PumpLayerUntil([&] { return !IsWindow(hPosted); }));
    EXPECT_EQ(3, g_deletedObjects);

    EXPECT_EQ(0, AfxGetThreadState()->m_nDispatchDepth);
    EXPECT_EQ(tempsBefore, AfxGetTempObjectCount());

    // Lives on the stack, as its PostNcDestroy only sets a flag; its members can therefore be read
    // after the window is gone.
    CNcDestroyEater eater;
    ASSERT_TRUE(mfctest::CreatePopup(eater));
    HWND hEater = eater.m_hWnd;
    EXPECT_TRUE(eater.DestroyWindow());
    EXPECT_TRUE(eater.m_bPostNcDestroy);
    EXPECT_EQ(nullptr, eater.m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hEater));
}
