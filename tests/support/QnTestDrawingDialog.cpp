/*
 * Creates a dialog from a template in memory and keeps an off-screen composite of its background
 * and controls. An invalidation only marks the composite dirty and asks for a repaint; the next
 * child paint or ReadComposite rebuilds it before copying from it. The window must exist before
 * the drawing handler is initialised, which the constructor's order ensures.
 */
#include <windows.h>

#include <afxwin.h>

#include "QnTestDrawingDialog.h"

namespace qntest
{
BEGIN_MESSAGE_MAP(DrawingDialog, CDialog)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

DrawingDialog::DrawingDialog(DWORD dialogFlags, int width, int height, DWORD style, int x, int y) : flags(dialogFlags)
{
    // The zeros behind the DLGTEMPLATE stand for no menu, the default class and an empty title,
    // and its item count of 0 means no controls follow.
    alignas(4) static WORD emptyTemplate[16] = {};
    DLGTEMPLATE* t = reinterpret_cast<DLGTEMPLATE*>(emptyTemplate);
    // The window is created hidden and shown only once its size, composite and handler are set up.
    t->style = style & ~WS_VISIBLE;
    CreateIndirect(t, nullptr);
    SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    m_composite.Size = CQNSize<int>(width, height);
    InitializeDrawingHandler(MRCDHandlerInitStruct{0});
    if (style & WS_VISIBLE)
        ShowWindow(SW_SHOWNA);
}

DrawingDialog::~DrawingDialog()
{
    // Done here, while the members that the window's messages use still exist.
    DestroyWindow();
}

bool DrawingDialog::IsMemoryRCDrawingActivated(memorydrawing::MemoryDrawingActivationDetails& details) const
{
    details.nMode = (flags & UseVirtualControlBlitting) ? 1 : 0;
    details.bDetail = false;
    return (flags & (UseControlBlitting | UseVirtualControlBlitting)) != 0;
}

void DrawingDialog::OnMemoryRCDrawingHandlerInvalidateRect(const CRect& rect)
{
    invalidated.push_back(rect);
    m_bDirty = true;
    if (!m_hWnd)
        return;
    // With WS_CLIPCHILDREN the dialog's own painting leaves out the child areas, so the children
    // are invalidated too and fetch fresh pixels.
    if (GetStyle() & WS_CLIPCHILDREN)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    else
        InvalidateRect(&rect, TRUE);
}

void DrawingDialog::RebuildComposite()
{
    CDC* dc = m_composite.GetDC();
    if (!dc)
        return;
    const CQNSize<int> size = m_composite.Size.Get();
    dc->FillSolidRect(0, 0, size.cx, size.cy, background);
    UpdateMemoryRC(&m_composite, CRect(0, 0, size.cx, size.cy), IQNMemoryRC::BltCopy);
    // Cleared last, so that the early return without a DC leaves the composite dirty for another
    // try.
    m_bDirty = false;
}

void DrawingDialog::OnMemoryRCDrawingHandlerOnPaintChildControl(CDC* dc, const CQNRect<int>& rect)
{
    if (!dc || !m_hWnd || (GetStyle() & WS_CLIPCHILDREN) == 0)
        return;
    if (m_bDirty)
        RebuildComposite();
    CDC* source = m_composite.GetDC();
    if (!source)
        return;
    ++childPaints;
    // A control whose rectangle starts at (10, 20) gets the composite's pixel (10, 20) at its own
    // (0, 0).
    dc->BitBlt(0, 0, rect.right - rect.left, rect.bottom - rect.top, source, rect.left, rect.top, SRCCOPY);
}

void DrawingDialog::ReadComposite(HDC into)
{
    if (m_bDirty)
        RebuildComposite();
    const CQNSize<int> size = m_composite.Size.Get();
    const CRect all(0, 0, size.cx, size.cy);
    m_composite.Blt(CDC::FromHandle(into), &all, IQNMemoryRC::BltCopy);
}

BOOL DrawingDialog::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, background);
    return TRUE;
}
} // namespace qntest
