// What the control-wrapper tests share: a modeless dialog of the layer with one item of each
// predefined control class, a parent that logs what reaches its own owner-draw and notification
// handlers, and helpers for reading controls back.
#pragma once

#include <windows.h>

#include <afxcmn.h>
#include <afxdtctl.h>
#include <afxwin.h>

#include <functional>
#include <string>
#include <vector>

#include "MfcWindowTestSupport.h"

namespace mfctest
{
// Ids of the dialog items and of the controls the tests create.
enum : WORD
{
    kItemStatic = 301,
    kItemEdit,
    kItemList,
    kItemCombo,
    kItemScroll,
    kItemListView,
    kItemHeader,
    kItemSpin,
    kItemDate,
    kItemRichEdit,
    kItemStatusBar,
    kItemTab,
    kCreated = 350
};

// A dialog of the layer that logs the owner-draw messages and notifications that reach its own
// handlers: those the default handling could not reflect to a control's object.
class CLoggingDialog : public CDialog
{
  public:
    std::vector<std::string> m_log;

    // The dialog with one item of each control class; the common controls' classes are
    // registered first, as a host's start-up does.
    BOOL CreateWithItems(CWnd* pParent = nullptr)
    {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
        InitCommonControlsEx(&icc);
        if (!AfxInitRichEdit2())
            return FALSE;
        DialogTemplate tmpl("controls", 320, 220, WS_POPUP | WS_CAPTION | WS_VISIBLE);
        tmpl.Item(kStatic, "item text", kItemStatic, SS_LEFT, 5, 5, 60, 10)
            .Item(kEdit, "edit text", kItemEdit, WS_BORDER | ES_AUTOHSCROLL, 5, 20, 80, 12)
            .Item(kListBox, "", kItemList, WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 5, 40, 80, 50)
            .Item(kComboBox, "", kItemCombo, CBS_DROPDOWNLIST | WS_VSCROLL, 5, 95, 80, 60)
            .Item(kScrollBar, "", kItemScroll, SBS_HORZ, 5, 115, 80, 10)
            .Item(WC_LISTVIEWA, "", kItemListView, LVS_REPORT | WS_BORDER, 100, 5, 100, 60)
            .Item(WC_HEADERA, "", kItemHeader, HDS_BUTTONS, 100, 70, 100, 12)
            .Item(UPDOWN_CLASSA, "", kItemSpin, UDS_SETBUDDYINT, 205, 5, 10, 14)
            .Item(DATETIMEPICK_CLASSA, "", kItemDate, 0, 100, 90, 100, 14)
            .Item("RichEdit20A", "rich", kItemRichEdit, ES_MULTILINE | WS_BORDER, 100, 110, 100, 30)
            .Item(STATUSCLASSNAMEA, "", kItemStatusBar, CCS_NOPARENTALIGN | CCS_NORESIZE, 5, 150, 200, 12)
            .Item(WC_TABCONTROLA, "", kItemTab, 0, 5, 170, 200, 30);
        m_template = tmpl;
        return CreateIndirect(m_template.Get(), pParent);
    }

  protected:
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
    {
        if (ReflectLastMsg(lpDrawItemStruct->hwndItem))
            return;
        if (lpDrawItemStruct->CtlType == ODT_MENU)
        {
            CDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
            return;
        }
        m_log.push_back("parent draw " + std::to_string(nIDCtl));
    }
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
    {
        if (lpMeasureItemStruct->CtlType == ODT_MENU)
        {
            CDialog::OnMeasureItem(nIDCtl, lpMeasureItemStruct);
            return;
        }
        CWnd* pChild = GetDescendantWindow(nIDCtl, TRUE);
        if (pChild != nullptr && pChild->SendChildNotifyLastMsg())
            return;
        m_log.push_back("parent measure " + std::to_string(nIDCtl));
    }
    DECLARE_MESSAGE_MAP()

  private:
    DialogTemplate m_template{"", 10, 10};
};

// One wrapper: its window class, its run-time class, and how a new object makes its window.
struct WrapperCase
{
    const char* name;
    const char* windowClass;
    CRuntimeClass* runtimeClass;
    std::function<CWnd*(CWnd* pParent, UINT nID)> create;
    std::function<CWnd*(CWnd* pParent, UINT nID)> createEx = {}; // the common controls' CreateEx
};

// Every control wrapper of the layer.
std::vector<WrapperCase> AllWrappers();

// A class name compared without regard to case, as the system compares them.
inline std::string ClassNameOf(HWND hWnd)
{
    char szName[64] = {};
    ::GetClassNameA(hWnd, szName, sizeof(szName));
    return szName;
}

inline bool SameClass(HWND hWnd, const char* name)
{
    return lstrcmpiA(ClassNameOf(hWnd).c_str(), name) == 0;
}

// A text longer than any fixed buffer of 256 characters.
inline std::string LongText(char first = 'a', size_t length = 300)
{
    std::string text;
    for (size_t i = 0; i < length; ++i)
        text += char(first + i % 26);
    return text;
}
} // namespace mfctest
