#include <windows.h>
#include <afxwin.h>
#include "QN_GeneratedPicture.h"

#include "QNControlRC.h"

bool CQN_GeneratedPicture::Build(CQN_DIB* target, CQN_DIBBase* source, const SLayout& layout, HWND window, CPoint origin)
{
    if (!target || !source)
        return false;
    const CRect whole(0, 0, layout.whole.cx, layout.whole.cy);
    CRect shown = window ? CQNControlRC::VisibleClientArea(window)
                         : CRect(0, 0, ::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
    if (window)
        shown.OffsetRect(-origin.x, -origin.y);
    shown.IntersectRect(&shown, &whole);
    const CRect* modes = layout.anyMode ? &layout.modes : nullptr;
    // A size of 0 asks for the placement as it is (no larger than the sheet), and a size below 0
    // fails: either way the generation's own answer, whatever shows.
    if (shown == whole || whole.right <= 0 || whole.bottom <= 0)
    {
        if (!target->GenerateDIB(source, layout.placement, layout.borders, whole.right, whole.bottom, layout.centre,
                                 modes, layout.quality))
            return false;
        m_source = SmartPointer<CQN_DIB>();
        m_part = whole;
    }
    else
    {
        // Only what shows; the rest is built when it shows.
        SmartPointer<CQN_DIB> copy(new CQN_DIB());
        const RECT all = {0, 0, source->GetWidth(), source->GetHeight()};
        const CRect part = shown.IsRectEmpty() ? CRect(0, 0, 1, 1) : shown;
        if (!copy->Create(source, &all) ||
            !target->GenerateDIBPart(copy.GetPtr(), layout.placement, layout.borders, whole.right, whole.bottom,
                                     layout.centre, modes, layout.quality, part))
            return false;
        m_source = copy;
        m_part = part;
    }
    m_picture = target;
    m_layout = layout;
    return true;
}

bool CQN_GeneratedPicture::HoldsPart(const CQN_DIB* picture) const
{
    return picture && picture == m_picture && m_source;
}

CSize CQN_GeneratedPicture::Extent(const CQN_DIB* picture) const
{
    if (picture && picture == m_picture)
        return m_layout.whole;
    return picture ? CSize(picture->GetWidth(), picture->GetHeight()) : CSize(0, 0);
}

CRect CQN_GeneratedPicture::Cover(CQN_DIB* picture, const CRect& need)
{
    if (!HoldsPart(picture))
        return CRect();
    CRect wanted;
    wanted.IntersectRect(&need, CRect(0, 0, m_layout.whole.cx, m_layout.whole.cy));
    CRect both;
    both.UnionRect(&wanted, &m_part);
    if (wanted.IsRectEmpty() || both == m_part)
        return m_part;
    CQN_DIB rebuilt;
    if (!rebuilt.GenerateDIBPart(m_source.GetPtr(), m_layout.placement, m_layout.borders, m_layout.whole.cx,
                                 m_layout.whole.cy, m_layout.centre, m_layout.anyMode ? &m_layout.modes : nullptr,
                                 m_layout.quality, wanted))
        return CRect();
    *picture = rebuilt;
    m_part = wanted;
    // Asked for whole (the control shows whole now): the picture is as GenerateDIB makes it, and
    // the control draws it as any whole picture from now on.
    if (wanted == CRect(0, 0, m_layout.whole.cx, m_layout.whole.cy))
        m_source = SmartPointer<CQN_DIB>();
    return m_part;
}

void CQN_GeneratedPicture::Reset()
{
    m_picture = nullptr;
    m_source = SmartPointer<CQN_DIB>();
    m_part.SetRectEmpty();
}
