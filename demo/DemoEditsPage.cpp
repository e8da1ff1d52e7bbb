// Edit fields in their states, skinned from pictures made by the page: numeric fields that show a
// value by name, like-static fields at rest and under the mouse, an active frame, a level bar, and
// owner-drawn borders drawn from a skin picture.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "DemoPages.h"
#include "QNValueTable.h"
#include "QN_DIB.h"
#include "QNBInitProperties.h"
#include "QNFInitProperties.h"
#include "QNSBInitProperties.h"
#include "QN_Edit.h"
#include "QN_Fader.h"
#include "QN_ScrollBar.h"

namespace demo_edits_page
{
// Width and height are those of the client area; Open adds the caption and borders.
constexpr int kWidth = 470;
constexpr int kHeight = 250;
constexpr COLORREF kPage = RGB(54, 58, 66);
constexpr COLORREF kLabel = RGB(215, 220, 228);
// Used both for the centre of the frame picture and as the fields' background colour, so that text
// area and frame join without a seam.
constexpr COLORREF kField = RGB(28, 30, 36);
constexpr COLORREF kText = RGB(120, 230, 160);

// 24 x 24: a dark bevelled frame, 6 pixels wide, lit from the top left, around a dark centre.
void MakeFrameSkin(CQN_DIB& skin)
{
    skin.Create(24, 24, 24, 0);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
        {
            // Distance to the nearest side, from 0 at the rim to 11 in the middle; pixels at 6 or
            // more keep kField. A pixel is light when its nearest side is the left or top one: (2,
            // 9) has edge 2 and is light, while (21, 9) also has edge 2 but a smaller coordinate
            // of 9, so it is dark. The test x + y < 23 settles the shared corners: (20, 2) is
            // light, (21, 2) dark.
            const int edge = std::min(std::min(x, y), std::min(23 - x, 23 - y));
            COLORREF color = kField;
            if (edge == 0)
                color = RGB(16, 16, 20);
            else if (edge < 5)
                color = (x < y ? x : y) == edge && x + y < 23 ? RGB(110, 118, 132) : RGB(78, 84, 96);
            else if (edge == 5)
                color = RGB(10, 10, 12);
            Put(skin, x, y, color);
        }
}

// The page window owns its controls, and the pictures, value table and scroll bar records they are
// given by address. Members are destroyed in reverse order, so those shared objects are declared
// before the fields that use them; keep that order when adding a member.
class CEditsPage : public CWnd
{
  public:
    // Creates the window first, since the controls need it as parent, and the pictures and names
    // before the rows that use them. It returns false only when the window itself can't be
    // created.
    bool Open()
    {
        // No background brush is given, so OnEraseBkgnd supplies the background.
        const LPCTSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
        CRect frame(0, 0, kWidth, kHeight);
        ::AdjustWindowRectEx(&frame, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, FALSE, 0);
        // MFC also calls PostNcDestroy when creation fails, which deletes this object, so nothing
        // after a failure may touch a member. Without WS_VISIBLE the window is still hidden when
        // Open returns.
        if (!CreateEx(0, windowClass, "Edit fields", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 60, 60, frame.Width(),
                      frame.Height(), nullptr, nullptr))
            return false;
        MakeFrameSkin(m_skin);
        // The first two fields below hold exactly these values, -100 and 0; the third holds -6.5,
        // which has no entry.
        m_names.AddEntry(-100.0, "off");
        m_names.AddEntry(0.0, "unity");
        m_names.SetDisplayTemplate("<STR>");
        m_names.SetNumberFormat("%.1f");

        // Top of the current row. The steps below put the rows at 16, 60, 104, 148 and 198, so the
        // last field ends at 220, inside the height of 250.
        int y = 16;
        Label("Named values", y);
        Numeric(m_named[0], CRect(150, y, 240, y + 22), -100.0, "%.1f");
        Numeric(m_named[1], CRect(260, y, 350, y + 22), 0.0, "%.1f");
        Numeric(m_named[2], CRect(370, y, 450, y + 22), -6.5, "%.1f");
        for (CQN_Edit& edit : m_named)
        {
            edit.SetValueTable(&m_names);
            edit.SetMin(-100);
            // Numeric set the value before the table was attached, so it is set again to have the
            // text made with the table in place.
            edit.SetEditValue(edit.GetCurrentValue(), nullptr, false);
        }

        y += 44;
        Label("Like a label", y);
        for (int i = 0; i < 2; ++i)
        {
            CQN_Edit& edit = m_likeStatic[i];
            Numeric(edit, CRect(150 + 150 * i, y, 270 + 150 * i, y + 22), i == 0 ? 12.5 : 80.0, "%.2f Hz");
            // Numeric has already given this field its flags, and QNE_FLOAT_EDIT is not repeated
            // here, hence the combining flag. The level bar below does the same.
            edit.InitFlags(QNE_LIKE_STATIC | QNE_BORDER_OWNERDRAWN, QNE_XFLG_COMBINEFLAGS);
            edit.SetCustomColors(kField, kText, kPage, kLabel);
        }
        // The second one has the mouse over it.
        m_likeStatic[1].SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 5));

        y += 44;
        Label("Active frame", y);
        Numeric(m_active, CRect(150, y, 270, y + 22), 3.0, "%.2f dB");
        m_active.SetActiveBorder(6, 7, 2, RGB(255, 60, 40));
        m_active.SetActive(TRUE);

        y += 44;
        Label("Level bar", y);
        // Left, top, right, bottom: the bottom indent is twice the 6 that Numeric sets.
        CRect indent(6, 6, 6, 12);
        Numeric(m_level, CRect(150, y, 330, y + 22), 62.0, "%.0f %%");
        m_level.SetBorderIndent(indent);
        // Numeric leaves a range of 0 to 1000, in which 62 would be about 6 percent; with this
        // maximum it is 62 percent.
        m_level.SetMax(100);
        m_level.InitFlags(QNE_LEVELDISPLAY, QNE_XFLG_COMBINEFLAGS);
        m_level.SetLevelColors(RGB(90, 220, 120), RGB(20, 22, 26), 3, 4);

        y += 50;
        Label("Plain colours", y);
        // Made without Numeric, so it gets no frame picture and keeps the border Windows draws for
        // WS_BORDER.
        m_plain.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(150, y, 330, y + 22), this, 200);
        m_plain.InitFlags(QNE_STANDARD_EDIT, 0);
        m_plain.SetCustomColors(RGB(250, 240, 200), RGB(120, 40, 0), CLR_INVALID, CLR_INVALID);
        m_plain.SetWindowTextA("a plain text field");

        // A label ends 21 below its y, here at 103, just above the field that starts at 104.
        Label("Scroll bars", 82, 345);
        MultiLine(CRect(345, 104, 455, 236));
        return true;
    }

  protected:
    // The last call MFC makes for a window, so deleting here is allowed. The page must therefore
    // be created with new and not be deleted elsewhere.
    void PostNcDestroy() override { delete this; }

  private:
    void Label(const char* text, int y, int x = 16)
    {
        auto label = std::make_unique<CWnd>();
        label->CreateEx(0, "STATIC", text, WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(x, y + 3, x + 124, y + 21), this, 0);
        // The CWnd destructor destroys its window, so a label not kept here would vanish when this
        // method returns.
        m_labels.push_back(std::move(label));
    }

    // A multi-line field whose native scroll bars are cut off and replaced by skinned ones: arrows
    // and a gadget fader made in code.
    void MultiLine(const CRect& area)
    {
        // Side of the square arrows and breadth of the tracks and thumbs, so that the parts of a
        // bar line up.
        constexpr int n = 14;
        m_arrow.Create(n, n, 24, 0);
        // Index 0 is the horizontal bar and 1 the vertical one, here and in the thumbs, arrows,
        // faders and bars; the record at the end relies on it.
        m_track[0].Create(80, n, 24, 0);
        m_track[1].Create(n, 80, 24, 0);
        m_thumb[0].Create(30, n, 24, 0);
        m_thumb[1].Create(n, 30, 24, 0);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                Put(m_arrow, x, y, x == 0 || y == 0 || x == n - 1 || y == n - 1 ? RGB(16, 16, 20) : RGB(90, 96, 110));
        for (int i = 0; i < 2; ++i)
        {
            for (int y = 0; y < m_track[i].GetHeight(); ++y)
                for (int x = 0; x < m_track[i].GetWidth(); ++x)
                    Put(m_track[i], x, y, kField);
            for (int y = 0; y < m_thumb[i].GetHeight(); ++y)
                for (int x = 0; x < m_thumb[i].GetWidth(); ++x)
                    Put(m_thumb[i], x, y, RGB(90, 200, 130));
            m_arrows[i].options = QNB_OPT_INIT;
            m_arrows[i].standardDIB = &m_arrow;
            m_arrows[i].pressedDIB = &m_arrow;
            m_arrows[i].placement = {0, 0, n, n};
            m_faders[i].options = QNF_OPT_INIT | QNF_OPT_BKGDIB | QNF_OPT_THUMBDIB;
            m_faders[i].flags = QNF_GADGETFADER | (i == 0 ? QNF_HORIZONTAL : 0);
            m_faders[i].background = &m_track[i];
            m_faders[i].backgroundPlacement = CRect(0, 0, m_track[i].GetWidth(), m_track[i].GetHeight());
            m_faders[i].thumb = &m_thumb[i];
            m_faders[i].thumbPlacement = CRect(0, 0, m_thumb[i].GetWidth(), m_thumb[i].GetHeight());
            // The bar record points to the arrow and fader records, and those to the pictures.
            // They are members rather than locals so that the addresses stay valid after this
            // method returns.
            tagsQNSBInitProperties& bar = m_bars[i];
            bar.options = QNSB_OPT_INIT | QNSB_OPT_CREATEQNCONTROLS | QNSB_OPT_BUTTONLESS | QNSB_OPT_BUTTONMORE |
                          QNSB_OPT_FADERSCROLL;
            bar.flags = QNSB_FLAG_USEQNCONTROLS;
            const DWORD child = WS_CHILD | WS_VISIBLE;
            bar.buttonLess = {0, &m_arrows[i], child, 0, {0, 0, n, n}, {}};
            // Both end buttons share one arrow record, and with it one picture.
            bar.buttonMore = bar.buttonLess;
            bar.faderScroll = {0, &m_faders[i], child | SS_NOTIFY, 0, {}, {}};
        }
        tagsQNEInitProperties record;
        record.options = QNE_OPT_CREATE | QNE_OPT_INITFLAGS | QNE_OPT_CUSTOMCOLORS | QNE_OPT_QNSCROLLBARH |
                         QNE_OPT_QNSCROLLBARV | QNE_OPT_CREATEQNSCROLLBARS | QNE_OPT_HIDESCROLLBARS;
        // The native scroll bar styles stay on although skinned bars are shown; the options above
        // ask for the native ones to be hidden.
        record.style = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL;
        record.rect = area;
        record.extendedFlags = QNE_XFLG_USEQNSCROLLBARS;
        record.backgroundColor = kField;
        record.textColor = kText;
        record.dialogColor = CLR_INVALID;
        record.scrollBarH = &m_bars[0];
        record.scrollBarV = &m_bars[1];
        m_multi.CreateDefaultEdit(this, 300, &record);
        std::string text;
        for (int i = 1; i <= 16; ++i)
            text += "line " + std::to_string(i) + (i == 2 ? " runs on past the right edge" : "") + "\r\n";
        m_multi.SetWindowTextA(text.c_str());
        m_multi.SendMessage(EM_LINESCROLL, 0, 4);
    }

    // Gives a field the common setup, which callers then adjust. The window comes first because
    // the later calls act on it, and the value last, when range, format and picture are set.
    void Numeric(CQN_Edit& edit, const CRect& area, double value, const char* format)
    {
        edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ES_RIGHT, area, this, ++m_nextId);
        CRect indent(6, 6, 6, 6);
        edit.SetBorderIndent(indent);
        edit.InitFlags(QNE_FLOAT_EDIT | QNE_NOTIFY_ENTER | QNE_BORDER_OWNERDRAWN, 0);
        edit.SetMax(1000);
        edit.SetMin(0);
        edit.SetFormatString(format);
        edit.SetCustomColors(kField, kText, CLR_INVALID, CLR_INVALID);
        tagsQNGUIGenericOptions options;
        // The same 6 pixels as the frame MakeFrameSkin draws and as the indent above; change the
        // three together, or the bevel is cut in the wrong place.
        options.borders = {6, 6, 6, 6};
        options.center = 1;
        edit.SetDIB(1, &m_skin, nullptr, &options);
        edit.SetEditValue(value, nullptr, false);
    }

    afx_msg BOOL OnEraseBkgnd(CDC* pDC)
    {
        CRect client;
        GetClientRect(&client);
        pDC->FillSolidRect(&client, kPage);
        return TRUE;
    }

    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        // Windows asks this for the STATIC labels. The text colours cover just the letters' cells,
        // and the returned brush fills the rest of the control.
        if (nCtlColor == CTLCOLOR_STATIC)
        {
            pDC->SetTextColor(kLabel);
            pDC->SetBkColor(kPage);
            // The control paints with the brush after this returns, so it is a member and not a
            // local.
            return static_cast<HBRUSH>(m_pageBrush.GetSafeHandle());
        }
        return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
    }
    DECLARE_MESSAGE_MAP()

    CBrush m_pageBrush{kPage};
    CQN_DIB m_skin;
    CQNValueTable m_names;
    // Raised before use, so the seven fields made by Numeric get 101 to 107, clear of the 200 and
    // 300 given to the other two edits.
    UINT m_nextId = 100;
    CQN_Edit m_named[3];
    CQN_Edit m_likeStatic[2];
    CQN_Edit m_active;
    CQN_Edit m_level;
    CQN_Edit m_plain;
    CQN_DIB m_arrow, m_track[2], m_thumb[2];
    tagsQNBInitProperties m_arrows[2];
    tagsQNFInitProperties m_faders[2];
    tagsQNSBInitProperties m_bars[2];
    CQN_Edit m_multi;
    std::vector<std::unique_ptr<CWnd>> m_labels;
};

// MFC finds the two handlers through these entries; without them the methods would compile but not
// be called.
BEGIN_MESSAGE_MAP(CEditsPage, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

HWND Create(HINSTANCE)
{
    return OpenDemoPage<CEditsPage>();
}

const DemoPageRegistration registration("edits", &Create);
} // namespace demo_edits_page
