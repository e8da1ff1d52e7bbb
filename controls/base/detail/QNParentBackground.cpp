/*
 * Paint copies a kept picture of the parent's background into the control and has Take renew it
 * first when the area, the place or the taken mark no longer fits. Take stores the new area and
 * place before it calls the parent, and sets the mark only once the parent has painted and the
 * control is still there.
 */
#include <windows.h>

#include <afxwin.h>

#include "detail/QNParentBackground.h"

namespace qngui::controls::detail
{
using qnlibs::graphics::detail::CMemoryDC;

CQNGoesOn CQNParentBackground::Paint(CWnd& control, CDC& dc, const CRect& area)
{
    if (area.IsRectEmpty())
        return true;
    const HWND window = control.GetSafeHwnd();
    const HWND parent = window ? ::GetParent(window) : nullptr;
    POINT place = {0, 0};
    if (parent)
        ::MapWindowPoints(window, parent, &place, 1);
    const bool kept = m_bTaken && area == m_rcArea && CPoint(place) == m_ptPlace;
    if (!kept && !Take(control.m_hWnd, parent, dc.GetSafeHdc(), area, place))
        return false;
    const CMemoryDC memory(dc.GetSafeHdc());
    CSelectObject selected(memory.get(), m_spPicture ? m_spPicture->get() : nullptr);
    if (selected.IsSelected())
        dc.BitBlt(area.left, area.top, area.Width(), area.Height(), CDC::FromHandle(memory.get()), 0, 0, SRCCOPY);
    return true;
}

CQNGoesOn CQNParentBackground::Take(const HWND& window, HWND parent, HDC reference, const CRect& area, CPoint place)
{
    // Shared by all instances on the thread. A Take nested in a parent's handler leaves its
    // picture black and its mark unset, so its next Paint tries again.
    static thread_local bool running = false;
    if (!m_spPicture || !m_spPicture->get() || area.Size() != m_rcArea.Size())
    {
        BITMAPINFO info = {};
        info.bmiHeader = qnlibs::graphics::detail::MakeHeader32(area.Width(), area.Height());
        void* bits = nullptr;
        m_spPicture = SmartPointer<CPicture>(
            new CPicture(::CreateDIBSection(reference, &info, DIB_RGB_COLORS, &bits, nullptr, 0)));
    }
    m_rcArea = area;
    m_ptPlace = place;
    m_bTaken = false;
    // Held here too: the control, and this with it, may go while its parent paints.
    const SmartPointer<CPicture> picture = m_spPicture;
    const CMemoryDC memory(reference);
    CSelectObject selected(memory.get(), picture->get());
    if (!selected.IsSelected())
        return true;
    CDC::FromHandle(memory.get())->FillSolidRect(0, 0, area.Width(), area.Height(), RGB(0, 0, 0));
    if (running)
        return true;
    // With place (10, 20) and an area corner of (5, 0) the origin becomes (-15, -20), so the
    // parent's point (15, 20) falls on pixel (0, 0).
    if (parent)
    {
        // The parent's client point under the area's corner lands on the picture's first pixel.
        ::SetViewportOrgEx(memory.get(), -(place.x + area.left), -(place.y + area.top), nullptr);
        // The erase handler may take the control or only its window: then the parent prints nothing
        // for it.
        const CQNLifeToken::Watch watch(m_life, window);
        const WPARAM hdc = reinterpret_cast<WPARAM>(memory.get());
        running = true;
        ::SendMessageA(parent, WM_ERASEBKGND, hdc, 0);
        if (watch.GoesOn())
            ::SendMessageA(parent, WM_PRINTCLIENT, hdc, PRF_CLIENT);
        running = false;
        if (!watch.GoesOn())
            return false;
    }
    // Also reached without a parent: the black picture then counts as taken.
    m_bTaken = true;
    return true;
}
} // namespace qngui::controls::detail
