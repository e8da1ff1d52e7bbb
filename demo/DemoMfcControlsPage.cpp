// The layer's control wrappers in one window, each made through its wrapper: an owner-drawn combo
// box, a report list view with an image list, tabs, a spin button with its buddy, a date picker,
// a rich edit field, a scroll bar, an icon and a status bar with an owner-drawn pane.
#include <windows.h>

#include <afxcmn.h>
#include <afxdtctl.h>
#include <afxwin.h>

#include <iterator>
#include <memory>

#include "DemoPages.h"

namespace demo_mfc_controls_page
{
// Puts one window of MFC control wrappers on screen for the demo host. Create allocates a
// CControlsWindow, and its Open registers a class, creates the frame, sizes it and calls
// MakeControls to create and fill the children before anything is shown. The wrappers are members
// of the window object, so they live until PostNcDestroy deletes it. The two owner-drawn controls
// paint in DrawItem, which runs when the parent reflects their draw messages.
enum : UINT
{
    kIdCombo = 100,
    kIdList,
    kIdTabs,
    kIdBuddy,
    kIdSpin,
    kIdDate,
    kIdRich,
    kIdScroll,
    kIdIcon,
    kIdStatus
};

// Both arrays share one index, which is also the combo row, the list row and the image number, so
// they must keep the same length and order.
const COLORREF kChannelColours[] = {RGB(204, 40, 40), RGB(60, 160, 70), RGB(40, 70, 180), RGB(240, 170, 30)};
const char* const kChannelNames[] = {"Kick", "Snare", "Bass", "Keys"};

// A combo box that asks for owner drawing before its window exists and shows colour chips.
class CChannelCombo : public CComboBox
{
  protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        // A combo box measures its rows while it is being created, so the owner-draw style must be
        // there beforehand. CBS_HASSTRINGS makes the control store the text given to AddString.
        cs.style |= CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
        return CComboBox::PreCreateWindow(cs);
    }
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override { lpMeasureItemStruct->itemHeight = 18; }
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
        const CRect row(lpDrawItemStruct->rcItem);
        const bool bSelected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
        pDC->FillSolidRect(&row, GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        // With nothing selected, itemID is UINT(-1), which is beyond the array and stops here. The
        // fill above has already run, so an empty field still gets its background.
        if (lpDrawItemStruct->itemID >= std::size(kChannelColours))
            return;
        // The chip covers left + 3 to left + 27, and the text starts at left + 32. In a row 18
        // high the chip is 12 high.
        pDC->FillSolidRect(row.left + 3, row.top + 3, 24, row.Height() - 6, kChannelColours[lpDrawItemStruct->itemID]);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        CRect text(row.left + 32, row.top, row.right, row.bottom);
        pDC->DrawText(kChannelNames[lpDrawItemStruct->itemID], -1, &text, DT_SINGLELINE | DT_VCENTER);
    }
};

// A status bar whose last pane shows a level drawn by the owner.
class CLevelStatusBar : public CStatusBarCtrl
{
  protected:
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
        CRect pane(lpDrawItemStruct->rcItem);
        pane.DeflateRect(2, 2);
        const int nLevel = int(lpDrawItemStruct->itemData); // percent
        pDC->FillSolidRect(&pane, RGB(40, 40, 40));
        // Multiplying before dividing keeps the integer result from dropping to 0: a pane 150 wide
        // at level 70 gets a bar of 150 * 70 / 100 = 105 pixels.
        pDC->FillSolidRect(pane.left, pane.top, pane.Width() * nLevel / 100, pane.Height(), RGB(60, 200, 90));
    }
};

class CControlsWindow : public CWnd
{
  public:
    // Answers the window, or null; a window that could not be made has deleted its object.
    HWND Open()
    {
        const LPCTSTR lpszClass =
            AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(NULL, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE));
        if (!CreateEx(0, lpszClass, "Control wrappers of the MFC-compatible layer",
                      WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, 0, 520, 330, NULL, NULL))
            return NULL;
        // CalcWindowRect grows the wanted client area by the caption and borders, which can make
        // left and top negative. That is why only the width and height are used and the position
        // is left alone.
        CRect client(0, 0, 500, 290);
        CalcWindowRect(&client);
        SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(), SWP_NOMOVE | SWP_NOZORDER);
        HWND hWnd = m_hWnd;
        if (!MakeControls())
        {
            // Destroying the window also deletes this object through PostNcDestroy, so no member
            // may be touched afterwards.
            DestroyWindow();
            return NULL;
        }
        // Controls created in code start with the system font. This has to follow MakeControls,
        // since it reaches only children that already exist.
        SendMessageToDescendants(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        CenterWindow();
        ShowWindow(SW_SHOW);
        UpdateWindow();
        return hWnd;
    }

  protected:
    void PostNcDestroy() override { delete this; }

  private:
    BOOL MakeControls()
    {
        // CWnd::Create adds WS_CHILD, so the styles here leave it out. The height of 140 includes
        // the dropped-down list, not just the closed field.
        if (!m_combo.Create(WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(10, 10, 170, 150), this, kIdCombo))
            return FALSE;
        for (const char* name : kChannelNames)
            m_combo.AddString(name);
        m_combo.SetCurSel(2);

        // Four coloured squares for the list's rows.
        m_images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 4, 0);
        CClientDC screen(this);
        for (COLORREF colour : kChannelColours)
        {
            CBitmap bitmap;
            bitmap.CreateCompatibleBitmap(&screen, 16, 16);
            CDC memory;
            memory.CreateCompatibleDC(&screen);
            {
                // The inner block ends the selection before m_images.Add, which needs a bitmap
                // that is not selected into a device context.
                CSelectObject select(memory, &bitmap);
                memory.FillSolidRect(0, 0, 16, 16, RGB(255, 255, 255));
                memory.FillSolidRect(2, 2, 12, 12, colour);
            }
            m_images.Add(&bitmap, nullptr);
        }
        if (!m_list.Create(WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(10, 40, 250, 170), this,
                           kIdList))
            return FALSE;
        m_list.SendMessage(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(m_images.m_hImageList));
        m_list.InsertColumn(0, "Channel", LVCFMT_LEFT, 110);
        m_list.InsertColumn(1, "Gain", LVCFMT_RIGHT, 100);
        const char* const gains[] = {"-3.0 dB", "0.0 dB", "+1.5 dB", "-12.0 dB"};
        for (int i = 0; i < int(std::size(kChannelNames)); ++i)
        {
            LVITEM item = {};
            item.mask = LVIF_TEXT | LVIF_IMAGE;
            item.iItem = i;
            item.iImage = i;
            item.pszText = const_cast<LPSTR>(kChannelNames[i]);
            // The row must exist before SetItemText can fill column 1, because InsertItem sets
            // only column 0.
            m_list.InsertItem(&item);
            m_list.SetItemText(i, 1, gains[i]);
        }
        m_list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);

        if (!m_tabs.Create(WS_VISIBLE, CRect(260, 10, 490, 40), this, kIdTabs))
            return FALSE;
        for (const char* name : {"Mixer", "Routing", "Effects"})
            m_tabs.InsertItem(m_tabs.GetItemCount(), name);
        m_tabs.SetCurSel(1);

        if (!m_buddy.Create(WS_VISIBLE | WS_BORDER | ES_NUMBER, CRect(260, 50, 330, 72), this, kIdBuddy) ||
            !m_spin.Create(WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, CRect(330, 50, 346, 72), this, kIdSpin))
            return FALSE;
        // The buddy comes before the position so that UDS_SETBUDDYINT writes 96 into the edit
        // field, and the range comes first because positions are held within it.
        m_spin.SetBuddy(&m_buddy);
        m_spin.SetRange32(0, 127);
        m_spin.SetPos32(96);

        if (!m_date.Create(WS_VISIBLE, CRect(260, 80, 450, 102), this, kIdDate))
            return FALSE;
        SYSTEMTIME session = {};
        session.wYear = 2024;
        session.wMonth = 5;
        session.wDay = 17;
        session.wDayOfWeek = 5;
        m_date.SetTime(&session);

        if (!m_rich.Create(WS_VISIBLE | WS_BORDER | ES_MULTILINE, CRect(260, 110, 490, 170), this, kIdRich))
            return FALSE;
        m_rich.SetBackgroundColor(FALSE, RGB(255, 250, 230));
        m_rich.SetWindowText("Notes for the take:\r\nraise the keys a little.");

        if (!m_scroll.Create(WS_VISIBLE | SBS_HORZ, CRect(10, 180, 250, 196), this, kIdScroll))
            return FALSE;
        m_scroll.SetScrollRange(0, 100);
        m_scroll.SetScrollPos(35);

        if (!m_icon.Create(nullptr, WS_VISIBLE | SS_ICON, CRect(260, 180, 292, 212), this, kIdIcon))
            return FALSE;
        m_icon.SetIcon(::LoadIconA(NULL, IDI_INFORMATION));

        // CCS_BOTTOM makes the bar place and size itself along the parent's lower edge, so an
        // empty rectangle is enough.
        if (!m_status.Create(WS_VISIBLE | CCS_BOTTOM, CRect(0, 0, 0, 0), this, kIdStatus))
            return FALSE;
        // These are right edges, not widths: the second pane runs from 200 to 360, and -1 extends
        // the last one to the end of the bar.
        int widths[] = {200, 360, -1};
        m_status.SetParts(3, widths);
        m_status.SetText("Ready", 0, 0);
        m_status.SetText("48 kHz / 24 bit", 1, 0);
        // With SBT_OWNERDRAW the pointer is never read as text; its value comes back as itemData
        // in CLevelStatusBar::DrawItem.
        m_status.SetText(reinterpret_cast<LPCTSTR>(INT_PTR(70)), 2, SBT_OWNERDRAW);
        return TRUE;
    }

    CChannelCombo m_combo;
    CImageList m_images;
    CListCtrl m_list;
    CTabCtrl m_tabs;
    CEdit m_buddy;
    CSpinButtonCtrl m_spin;
    CDateTimeCtrl m_date;
    CRichEditCtrl m_rich;
    CScrollBar m_scroll;
    CStatic m_icon;
    CLevelStatusBar m_status;
};

HWND Create(HINSTANCE)
{
    // No delete is needed on failure, because the object has then already deleted itself.
    return (new CControlsWindow)->Open();
}

DemoPageRegistration registration("mfc-controls", Create);
} // namespace demo_mfc_controls_page
