/*
 * Draws a list header in two layers of one memory DC: WM_ERASEBKGND lays down the picture,
 * WM_PAINT puts separators and titles over it. Column positions come from the header window and
 * are shifted by the horizontal offset. Nothing here copies the result to the screen.
 */
#include <windows.h>

#include <afxcmn.h>

#include "QN_HeaderCtrl.h"

#include "QNDCLayer.h"
#include "QNGUILibrary.h"
#include "QNLocaleSupport.h"
#include "detail/QNPicturePart.h"

IMPLEMENT_DYNAMIC(CQN_HeaderCtrl, CHeaderCtrl)

BEGIN_MESSAGE_MAP(CQN_HeaderCtrl, CHeaderCtrl)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CQN_HeaderCtrl::CQN_HeaderCtrl() = default;
CQN_HeaderCtrl::~CQN_HeaderCtrl() = default;

bool CQN_HeaderCtrl::PaintsIntoLayer() const
{
    return m_bDrawingEnabled && m_pLayer && m_pLayer->IsInitialized();
}

void CQN_HeaderCtrl::OnPaint()
{
    if (!PaintsIntoLayer())
    {
        Default();
        return;
    }
    // Validates the window; nothing reaches the screen.
    CPaintDC validate(this);
    // The CPaintDC above has already sent a due WM_ERASEBKGND through BeginPaint, so the picture
    // lies in the layer before the titles are drawn.
    CDC* dc = CDC::FromHandle(m_pLayer->getMemHDC());
    if (!dc)
        return;

    // One title font for the whole paint.
    LOGFONTA description = {};
    description.lfHeight = 14;
    description.lfWeight = FW_BOLD;
    description.lfCharSet = g_DefaultCharSet;
    lstrcpynA(description.lfFaceName, "Arial", LF_FACESIZE);
    qngui::locale::CQNLocaleSupport::AdjustLogFont(nullptr, &description, 1, 0, 0);
    CFont font;
    font.CreateFontIndirect(&description);
    // Declared after the font and so destroyed before it: a GDI font must not be deleted while it
    // is selected.
    CSelectObject selectFont(*dc, &font);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc->SetTextColor(m_crColor);

    int total = 0;
    const int count = GetItemCount();
    for (int i = 0; i < count; ++i)
    {
        char text[256] = {};
        HDITEMA item = {};
        item.mask = HDI_TEXT | HDI_FORMAT | HDI_ORDER;
        item.pszText = text;
        item.cchTextMax = sizeof(text);
        GetItem(i, &item);
        text[sizeof(text) - 1] = '\0';
        CRect rect;
        GetItemRect(i, &rect);
        total += rect.Width();
        // Each column but the leftmost gets a line at its left edge, and the last item one at its
        // right edge too. Widths of 100, 50 and 80 in index order with an offset of -20 give lines
        // at 80, 130 and 210, and a total width of 230.
        if (item.iOrder != 0)
            dc->FillSolidRect(rect.left + m_nHorizontalOffset, rect.top + 3, 2, rect.bottom - rect.top - 3, m_crColor);
        if (i == count - 1)
            dc->FillSolidRect(rect.right + m_nHorizontalOffset, rect.top + 3, 2, rect.bottom - rect.top - 3, m_crColor);
        CRect title = rect;
        title.OffsetRect(m_nHorizontalOffset + m_ptTextOffset.x, m_ptTextOffset.y);
        dc->DrawText(text, -1, &title, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    m_nTotalWidth = total;
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);
}

BOOL CQN_HeaderCtrl::OnEraseBkgnd(CDC* /*pDC*/)
{
    if (!m_bDrawingEnabled)
        return FALSE;
    if (!m_pLayer || !m_pLayer->IsInitialized())
        return TRUE;
    CRect client;
    GetClientRect(&client);
    // The horizontal offset is not applied here: the picture stays in place while the titles move.
    qngui::controls::detail::DrawPicturePart(m_picture, CDC::FromHandle(m_pLayer->getMemHDC()), client, CPoint(0, 0));
    return TRUE;
}
