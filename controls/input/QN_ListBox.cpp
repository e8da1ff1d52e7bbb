#include <windows.h>

#include <afxwin.h>

#include <commctrl.h>

#include <algorithm>
#include <cstring>

#include "QN_ListBox.h"

#include "QNControlCreation.h"
#include "QNGUILibrary.h"
#include "QNLocaleSupport.h"
#include "QNSBInitProperties.h"
#include "QN_ScrollBar.h"

IMPLEMENT_DYNAMIC(CQN_ListBox, CListBox)

BEGIN_MESSAGE_MAP(CQN_ListBox, CListBox)
    ON_WM_ERASEBKGND()
    ON_WM_NCCALCSIZE()
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_DESTROY()
    ON_WM_CTLCOLOR_REFLECT()
    ON_CONTROL_REFLECT_EX(LBN_SELCHANGE, OnReflectSelChange)
    ON_MESSAGE(LB_ADDSTRING, &CQN_ListBox::OnAddString)
    ON_MESSAGE(LB_INSERTSTRING, &CQN_ListBox::OnAddString)
    ON_MESSAGE(LB_DIR, &CQN_ListBox::OnAddFiles)
    ON_MESSAGE(LB_ADDFILE, &CQN_ListBox::OnAddFiles)
    ON_MESSAGE(LB_DELETESTRING, &CQN_ListBox::OnRemoveStrings)
    ON_MESSAGE(LB_RESETCONTENT, &CQN_ListBox::OnRemoveStrings)
    ON_MESSAGE(LB_SETSEL, &CQN_ListBox::OnRedrawingChange)
    ON_MESSAGE(LB_SETCURSEL, &CQN_ListBox::OnRedrawingChange)
    ON_MESSAGE(LB_SELECTSTRING, &CQN_ListBox::OnRedrawingChange)
    ON_MESSAGE(LB_SELITEMRANGE, &CQN_ListBox::OnRedrawingChange)
    ON_MESSAGE(LB_SELITEMRANGEEX, &CQN_ListBox::OnRedrawingChange)
    ON_MESSAGE(LB_SETCARETINDEX, &CQN_ListBox::OnRedrawingChange)
    ON_MESSAGE(LB_SETTOPINDEX, &CQN_ListBox::OnRedrawingChange)
    ON_MESSAGE(LB_SETITEMHEIGHT, &CQN_ListBox::OnRedrawingChange)
    ON_MESSAGE(LB_SETHORIZONTALEXTENT, &CQN_ListBox::OnRedrawingChange)
    ON_MESSAGE(LB_SETCOLUMNWIDTH, &CQN_ListBox::OnRedrawingChange)
    ON_MESSAGE(WM_SETFONT, &CQN_ListBox::OnSetFont)
END_MESSAGE_MAP()

CQN_ListBox::CQN_ListBox()
    : m_crSelectedText(::GetSysColor(COLOR_HIGHLIGHTTEXT)), m_crSelectedBackground(::GetSysColor(COLOR_HIGHLIGHT))
{
}

CQN_ListBox::~CQN_ListBox() = default;

int CQN_ListBox::CreateDefaultListBox(CWnd* parent, int id, tagsQNLInitProperties* record)
{
    if (!parent || !record)
        return 0;
    const DWORD options = record->options;
    if (!QNGUI_CreationSteps(this, parent, UINT(id), options, record->style, record->rect, 0, qngui::creation::ListBox,
                             "LISTBOX"))
        return 0;
    if ((options & QNL_OPT_INIT) != 0)
    {
        m_dwFlags = record->flags;
        // The frame depends on the flags: calculated again, whether or not the window moves.
        if (m_hWnd)
            SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if ((options & QNL_OPT_SETCOLOR) != 0)
    {
        m_crText = record->textColor;
        m_crBackground = record->backgroundColor;
        m_crSelectedText = record->selectedTextColor;
        m_crSelectedBackground = record->selectedBackgroundColor;
        m_brBackground.DeleteObject();
    }
    if ((options & QNL_OPT_SETFONT) != 0)
    {
        LOGFONTA font = record->font;
        CreateListFont(&font);
    }
    if ((options & QNL_OPT_SETITEMHEIGHT) != 0 && m_hWnd)
        SetItemHeight(0, UINT(record->itemHeight & 0xFFFF));
    if ((options & QNL_OPT_HIDE_SCROLLBARS) != 0)
        InitFlatScrollBars();
    if ((options & QNL_OPT_QNSCROLLBARS) != 0)
    {
        for (const bool vertical : {true, false})
        {
            bool made = false;
            if (!MakeScrollBar(vertical, vertical ? record->scrollBarV : record->scrollBarH, made) || !made)
                return 0;
        }
        if (!BringScrollBarsInStep())
            return 0;
    }
    return 1;
}

CRect CQN_ListBox::RectInParent() const
{
    CRect rect;
    GetWindowRect(&rect);
    if (CWnd* parent = GetParent())
        parent->ScreenToClient(&rect);
    return rect;
}

CRect CQN_ListBox::BarRect(bool vertical, const CRect& list)
{
    if (vertical)
        return CRect(list.right, list.top, list.right + list.Width() + 10, list.bottom);
    return CRect(list.left, list.bottom, list.right, list.bottom + 15);
}

CQNGoesOn CQN_ListBox::PlaceScrollBars()
{
    const Watch watch(*this);
    const CRect list = RectInParent();
    for (const bool vertical : {true, false})
    {
        // Read afresh for each: the first bar's move may have taken the other's window.
        CQN_ScrollBar* bar = vertical ? m_pScrollBarV.get() : m_pScrollBarH.get();
        if (!bar || !bar->GetSafeHwnd())
            continue;
        bar->MoveWindow(BarRect(vertical, list), TRUE);
        if (!watch.GoesOn())
            return false;
    }
    return true;
}

bool CQN_ListBox::CreateScrollBar(bool vertical, const tagsQNSBInitProperties* source)
{
    bool made = false;
    // A list box the host took away meanwhile made nothing.
    return MakeScrollBar(vertical, source, made) && made;
}

CQNGoesOn CQN_ListBox::MakeScrollBar(bool vertical, const tagsQNSBInitProperties* source, bool& made)
{
    made = false;
    // A bar the flags do not ask for needs no record: a list with only a vertical bar has no
    // horizontal template.
    if ((m_dwFlags & (vertical ? QNL_FLG_QN_VSCROLLBAR : QNL_FLG_QN_HSCROLLBAR)) == 0)
    {
        made = true;
        return true;
    }
    CWnd* parent = m_hWnd ? GetParent() : nullptr;
    if (!parent || !source)
        return true;
    tagsQNSBInitProperties copy = *source;
    copy.rect = BarRect(vertical, RectInParent());
    if (!vertical)
        copy.style = WS_CHILD | WS_VISIBLE | SBS_TOPALIGN;
    copy.options = (copy.options & ~QNSB_OPT_SUBCLASS) | QNSB_OPT_CREATE;
    std::unique_ptr<CQN_ScrollBar>& bar = vertical ? m_pScrollBarV : m_pScrollBarH;
    const Watch watch(*this);
    // A second call replaces the bar rather than leaving the first one's windows behind.
    bar = std::make_unique<CQN_ScrollBar>();
    if (!watch.GoesOn())
        return false;
    const bool created = bar->CreateDefaultScrollBar(parent, UINT(QNGUI_GetFreeRessourceID(parent->m_hWnd)), &copy) == 1;
    if (!watch.GoesOn())
        return false;
    if (!created)
    {
        bar.reset();
        return watch.GoesOn();
    }
    bar->SetOwner(this);
    made = true;
    return true;
}

CQN_ScrollBar* CQN_ListBox::GetQNScrollBar(bool vertical) const
{
    return vertical ? m_pScrollBarV.get() : m_pScrollBarH.get();
}

bool CQN_ListBox::CreateListFont(LOGFONTA* font)
{
    if (!font)
        return false;
    qngui::locale::CQNLocaleSupport::AdjustLogFont(nullptr, font, 1, 0, 0);
    CFont made;
    if (!made.CreateFontIndirect(font))
        return false;
    m_font.DeleteObject();
    m_font.Attach(made.Detach());
    m_bMaxTextWidthValid = false;
    return true;
}

bool CQN_ListBox::InitFlatScrollBars()
{
    if (!m_hWnd)
        return false;
    ::InitializeFlatSB(m_hWnd);
    if ((m_dwFlags & QNL_FLG_QN_VSCROLLBAR) != 0)
        ::FlatSB_EnableScrollBar(m_hWnd, SB_VERT, ESB_DISABLE_BOTH);
    if ((m_dwFlags & QNL_FLG_QN_HSCROLLBAR) != 0)
        ::FlatSB_EnableScrollBar(m_hWnd, SB_HORZ, ESB_DISABLE_BOTH);
    return true;
}

void CQN_ListBox::UpdateScrollBars()
{
    static_cast<void>(BringScrollBarsInStep()); // the host's own call
}

CQNGoesOn CQN_ListBox::BringScrollBarsInStep()
{
    if (!m_hWnd)
        return true;
    const Watch watch(*this);
    if ((m_dwFlags & QNL_FLG_QN_VSCROLLBAR) != 0 && m_pScrollBarV && m_pScrollBarV->GetSafeHwnd())
    {
        SCROLLINFO info = CalcVerticalBarInfo();
        m_pScrollBarV->SetScrollInfo(&info, TRUE);
        if (!watch.GoesOn())
            return false;
    }
    if ((m_dwFlags & QNL_FLG_QN_HSCROLLBAR) != 0)
    {
        // A new extent may show or hide the platform's bar, and redraws: the host may hear it.
        SetHorizontalExtent(GetMaxTextWidth());
        if (!watch.GoesOn())
            return false;
        if (m_pScrollBarH && m_pScrollBarH->GetSafeHwnd())
        {
            SCROLLINFO info = CalcHorizontalBarInfo();
            m_pScrollBarH->SetScrollInfo(&info, TRUE);
            return watch.GoesOn();
        }
    }
    return true;
}

namespace
{
// The bars' information: range, page and position, shown disabled when nothing scrolls.
SCROLLINFO BarInfo(int maximum, int page, int position)
{
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMax = maximum;
    info.nPage = UINT(std::max(page, 0));
    info.nPos = position;
    return info;
}
} // namespace

SCROLLINFO CQN_ListBox::CalcVerticalBarInfo() const
{
    if (!m_hWnd)
        return BarInfo(0, 0, 0);
    CRect client;
    GetClientRect(&client);
    const int count = GetCount();
    const int top = GetTopIndex();
    // A page in items; a list box can answer a height of 0 (or an error) for its top item.
    const int itemHeight = std::max(GetItemHeight(top), 1);
    return BarInfo(count - 1, count > 0 ? std::max(client.Height(), 0) / itemHeight : 1, top);
}

SCROLLINFO CQN_ListBox::CalcHorizontalBarInfo() const
{
    if (!m_hWnd)
        return BarInfo(0, 0, 0);
    CRect client;
    GetClientRect(&client);
    const int position =
        m_pScrollBarH && m_pScrollBarH->GetSafeHwnd() ? m_pScrollBarH->CScrollBar::GetScrollPos() : 0;
    return BarInfo(GetHorizontalExtent(), client.Width(), position);
}

int CQN_ListBox::GetMaxTextWidth()
{
    if (!m_hWnd)
        return 0;
    if (m_bMaxTextWidthValid)
        return m_nMaxTextWidth;
    int widest = 0;
    CString text;
    const int count = GetCount();
    for (int i = 0; i < count; ++i)
    {
        GetText(i, text);
        widest = std::max(widest, MeasureText(text));
    }
    m_nMaxTextWidth = widest;
    m_bMaxTextWidthValid = true;
    return widest;
}

int CQN_ListBox::MeasureText(const char* text) const
{
    if (!text || !*text)
        return 0;
    HDC dc = ::GetDC(m_hWnd);
    if (!dc)
        return 0;
    SIZE extent = {0, 0};
    {
        CSelectObject font(dc, GetListFont());
        ::GetTextExtentPoint32A(dc, text, int(std::strlen(text)), &extent);
    }
    ::ReleaseDC(m_hWnd, dc);
    return extent.cx;
}

DWORD CQN_ListBox::GetListFlags() const
{
    return m_dwFlags;
}

COLORREF CQN_ListBox::GetTextColor() const
{
    return m_crText;
}

COLORREF CQN_ListBox::GetBackgroundColor() const
{
    return m_crBackground;
}

COLORREF CQN_ListBox::GetSelectedTextColor() const
{
    return m_crSelectedText;
}

COLORREF CQN_ListBox::GetSelectedBackgroundColor() const
{
    return m_crSelectedBackground;
}

HFONT CQN_ListBox::GetListFont() const
{
    if (m_font.GetSafeHandle())
        return HFONT(m_font.GetSafeHandle());
    return m_hWnd ? HFONT(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0)) : nullptr;
}

const CBrush& CQN_ListBox::BackgroundBrush()
{
    if (!m_brBackground.GetSafeHandle())
        m_brBackground.CreateSolidBrush(m_crBackground);
    return m_brBackground;
}

void CQN_ListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (!lpDrawItemStruct || int(lpDrawItemStruct->itemID) < 0)
        return;
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (!dc)
        return;
    CString text;
    GetText(int(lpDrawItemStruct->itemID), text);
    const bool selected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    const COLORREF textColor = selected ? m_crSelectedText : m_crText;
    const COLORREF background = selected ? m_crSelectedBackground : m_crBackground;
    CRect item(lpDrawItemStruct->rcItem);
    CSelectObject font(lpDrawItemStruct->hDC, GetListFont());
    const COLORREF oldText = dc->SetTextColor(textColor);
    const COLORREF oldBackground = dc->SetBkColor(background);
    dc->FillSolidRect(&item, background);
    dc->DrawText(text, &item, DT_SINGLELINE | DT_VCENTER);
    dc->SetBkColor(oldBackground);
    dc->SetTextColor(oldText);
}

void CQN_ListBox::PreSubclassWindow()
{
    CListBox::PreSubclassWindow();
    ModifyStyle(0, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
}

BOOL CQN_ListBox::OnEraseBkgnd(CDC* pDC)
{
    if (pDC)
    {
        CRect client;
        GetClientRect(&client);
        pDC->FillSolidRect(&client, m_crBackground);
    }
    static_cast<void>(BringScrollBarsInStep()); // the handler's last step
    return TRUE;
}

void CQN_ListBox::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // Skinned bars stand beside the list: no frame and no native bar take room.
    if ((m_dwFlags & (QNL_FLG_QN_VSCROLLBAR | QNL_FLG_QN_HSCROLLBAR)) != 0)
        return;
    CListBox::OnNcCalcSize(bCalcValidRects, lpncsp);
}

void CQN_ListBox::OnSize(UINT nType, int cx, int cy)
{
    if (!PlaceScrollBars() || !BringScrollBarsInStep())
        return;
    CListBox::OnSize(nType, cx, cy);
}

// The bars are the parent's children: a move that keeps the size takes them along as well.
void CQN_ListBox::OnMove(int x, int y)
{
    CListBox::OnMove(x, y);
    static_cast<void>(PlaceScrollBars()); // the handler's last step
}

// The bars are the parent's children: without this they would stay, and follow nothing, when only the
// list's window goes. Their children's listeners may be the host's.
void CQN_ListBox::OnDestroy()
{
    const Watch watch(*this);
    for (const bool vertical : {true, false})
    {
        CQN_ScrollBar* bar = vertical ? m_pScrollBarV.get() : m_pScrollBarH.get();
        if (!bar || !bar->GetSafeHwnd())
            continue;
        bar->DestroyWindow();
        if (!watch.GoesOn())
            return;
    }
    CListBox::OnDestroy();
}

HBRUSH CQN_ListBox::CtlColor(CDC* pDC, UINT /*nCtlColor*/)
{
    if (pDC)
    {
        pDC->SetTextColor(m_crText);
        pDC->SetBkColor(m_crBackground);
    }
    return HBRUSH(BackgroundBrush().GetSafeHandle());
}

BOOL CQN_ListBox::OnReflectSelChange()
{
    // A list box the host took away meanwhile reports nothing more: the parent does not get it.
    if (!BringScrollBarsInStep())
        return TRUE;
    return (m_dwFlags & QNL_FLG_REFLECT_TO_PARENT) != 0;
}

LRESULT CQN_ListBox::OnAddString(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    const Watch watch(*this);
    const LRESULT index = Default();
    // The list box the host took away meanwhile holds no item.
    if (!watch.GoesOn())
        return LB_ERR;
    if (index >= 0 && m_bMaxTextWidthValid)
    {
        // Read back as stored, the way the full measurement reads it.
        CString text;
        GetText(int(index), text);
        m_nMaxTextWidth = std::max(m_nMaxTextWidth, MeasureText(text));
    }
    return index;
}

// The items come from the platform's default processing, which adds them without LB_ADDSTRING, where
// it likes (in name order, also in an unsorted list): what it added is measured once it returns. It
// answers the index of the one item LB_ADDFILE adds, and of the last one LB_DIR adds; where it added
// several, every item is measured again when next asked.
LRESULT CQN_ListBox::OnAddFiles(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    const Watch watch(*this);
    const int before = GetCount();
    const LRESULT index = Default();
    // The list box the host took away meanwhile holds no item.
    if (!watch.GoesOn())
        return LB_ERR;
    const int added = GetCount() - before;
    if (added <= 0 || !m_bMaxTextWidthValid)
        return index;
    if (added > 1 || index < 0)
    {
        m_bMaxTextWidthValid = false;
        return index;
    }
    // Read back as stored, the way the full measurement reads it.
    CString text;
    GetText(int(index), text);
    m_nMaxTextWidth = std::max(m_nMaxTextWidth, MeasureText(text));
    return index;
}

LRESULT CQN_ListBox::OnRemoveStrings(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    m_bMaxTextWidthValid = false;
    return OnRedrawingChange(0, 0);
}

// The platform's list draws the items a change touches at once: the parent hears WM_CTLCOLORLISTBOX and
// WM_DRAWITEM inside the call, and the frame a change of the bars brings reaches the skinned bars'
// listeners. A list box the host took away there did not make the change.
LRESULT CQN_ListBox::OnRedrawingChange(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    const Watch watch(*this);
    const LRESULT result = Default();
    return watch.GoesOn() ? result : LB_ERR;
}

LRESULT CQN_ListBox::OnSetFont(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    m_bMaxTextWidthValid = false;
    return Default();
}
