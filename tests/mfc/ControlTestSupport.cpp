/*
 * Builds the table of control wrappers that the tests loop over, and holds the message map that
 * leads to CLoggingDialog's owner-draw handlers. Each entry pairs the expected window class and
 * run-time class with a function that makes a new object and its window on a given parent. The
 * templates serve wrappers whose Create takes style, rectangle, parent and id; CStatic takes a
 * text too and has its own lambda. Whoever calls such a function owns the object it returns.
 */
#include "ControlTestSupport.h"

#include <memory>

namespace mfctest
{
BEGIN_MESSAGE_MAP(CLoggingDialog, CDialog)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

namespace
{
template <class T> std::function<CWnd*(CWnd*, UINT)> MakeWith(DWORD dwStyle)
{
    // The style is captured by value because the function is called long after MakeWith has
    // returned.
    return [dwStyle](CWnd* pParent, UINT nID) -> CWnd* {
        auto pWnd = std::make_unique<T>();
        if (!pWnd->Create(dwStyle, CRect(10, 10, 150, 90), pParent, nID))
            return nullptr;
        // Ownership is given up only once the window exists; on the failing path the unique_ptr
        // deletes the object.
        return pWnd.release();
    };
}

template <class T> std::function<CWnd*(CWnd*, UINT)> MakeExWith(DWORD dwStyle)
{
    return [dwStyle](CWnd* pParent, UINT nID) -> CWnd* {
        auto pWnd = std::make_unique<T>();
        // The extended style is there to be found again: a test can see whether CreateEx passed it
        // on.
        if (!pWnd->CreateEx(WS_EX_CLIENTEDGE, dwStyle, CRect(10, 10, 150, 90), pParent, nID))
            return nullptr;
        return pWnd.release();
    };
}

template <class T> WrapperCase Common(const char* name, const char* windowClass, DWORD dwStyle)
{
    return {name, windowClass, RUNTIME_CLASS(T), MakeWith<T>(dwStyle), MakeExWith<T>(dwStyle)};
}

} // namespace

// The first five entries leave createEx empty, so a caller has to test it before calling.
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
        {"CComboBox", "ComboBox", RUNTIME_CLASS(CComboBox), MakeWith<CComboBox>(WS_VISIBLE | CBS_DROPDOWNLIST)},
        {"CListBox", "ListBox", RUNTIME_CLASS(CListBox), MakeWith<CListBox>(WS_VISIBLE | LBS_NOTIFY)},
        {"CScrollBar", "ScrollBar", RUNTIME_CLASS(CScrollBar), MakeWith<CScrollBar>(WS_VISIBLE | SBS_HORZ)},
        Common<CListCtrl>("CListCtrl", "SysListView32", WS_VISIBLE | LVS_REPORT),
        Common<CHeaderCtrl>("CHeaderCtrl", "SysHeader32", WS_VISIBLE | HDS_BUTTONS),
        Common<CSpinButtonCtrl>("CSpinButtonCtrl", "msctls_updown32", WS_VISIBLE | UDS_SETBUDDYINT),
        Common<CDateTimeCtrl>("CDateTimeCtrl", "SysDateTimePick32", WS_VISIBLE),
        Common<CRichEditCtrl>("CRichEditCtrl", "RichEdit20A", WS_VISIBLE | ES_MULTILINE),
        Common<CStatusBarCtrl>("CStatusBarCtrl", "msctls_statusbar32", WS_VISIBLE | CCS_NOPARENTALIGN | CCS_NORESIZE),
        Common<CTabCtrl>("CTabCtrl", "SysTabControl32", WS_VISIBLE),
    };
}
} // namespace mfctest
