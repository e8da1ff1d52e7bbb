/*
 * Builds a skin picture at a control's size, limited to the part that can be seen. Build works out
 * the visible rectangle in picture pixels and has Make produce it; when that is not the whole, a
 * copy of the sheet is kept so that Cover can later build another part. A non-null m_source is
 * what marks a partial picture. The queries recognise the picture by address and identity
 * together.
 */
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
    // Moves from client to picture coordinates: with origin (-500, 0), a visible area of (0, 0,
    // 800, 600) becomes (500, 0, 1300, 600).
    if (window)
        shown.OffsetRect(-origin.x, -origin.y);
    const CSize drawn = layout.drawnAt;
    if (drawn.cx > 0 && drawn.cy > 0 && drawn != layout.whole && !shown.IsRectEmpty())
    {
        // The window stretches the picture: what shows, in the picture's pixels.
        const CRect on(0, 0, drawn.cx, drawn.cy);
        shown.IntersectRect(&shown, &on);
        shown = PictureArea(shown, on, layout.whole);
    }
    shown.IntersectRect(&shown, &whole);
    // A size of 0 asks for the placement as it is (no larger than the sheet), and a size below 0
    // fails: either way the generation's own answer, whatever shows.
    if (shown == whole || whole.right <= 0 || whole.bottom <= 0)
    {
        if (!Make(layout, *target, *source, whole))
            return false;
        m_source = SmartPointer<CQN_DIB>();
        m_part = whole;
    }
    else
    {
        // Only what shows; the rest is built when it shows.
        SmartPointer<CQN_DIB> copy(new CQN_DIB());
        const RECT all = {0, 0, source->GetWidth(), source->GetHeight()};
        // When nothing shows, one pixel is built so that the target still holds a picture.
        const CRect part = shown.IsRectEmpty() ? CRect(0, 0, 1, 1) : shown;
        if (!copy->Create(source, &all) || !Make(layout, *target, *copy.GetPtr(), part))
            return false;
        m_source = copy;
        m_part = part;
    }
    m_picture = target;
    m_identity = target->GetIdentity();
    m_layout = layout;
    return true;
}

bool CQN_GeneratedPicture::Make(const SLayout& l, CQN_DIB& target, CQN_DIBBase& sheet, const CRect& part)
{
    // A custom builder replaces the nine-grid for whole and partial pictures alike.
    if (l.buildPart)
        return l.buildPart(target, sheet, part);
    const CRect* modes = l.anyMode ? &l.modes : nullptr;
    if (part == CRect(0, 0, l.whole.cx, l.whole.cy) || l.whole.cx <= 0 || l.whole.cy <= 0)
        return target.GenerateDIB(&sheet, l.placement, l.borders, l.whole.cx, l.whole.cy, l.centre, modes, l.quality) != FALSE;
    return target.GenerateDIBPart(&sheet, l.placement, l.borders, l.whole.cx, l.whole.cy, l.centre, modes, l.quality,
                                  part) != FALSE;
}

bool CQN_GeneratedPicture::Built(const CQN_DIB* picture) const
{
    return picture && picture == m_picture && picture->GetIdentity() == m_identity;
}

bool CQN_GeneratedPicture::HoldsPart(const CQN_DIB* picture) const
{
    return Built(picture) && m_source;
}

CSize CQN_GeneratedPicture::Extent(const CQN_DIB* picture) const
{
    if (Built(picture))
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
    // A part already held needs no work: holding (0, 0, 100, 50), a need of (20, 10, 60, 40)
    // leaves the union unchanged. A need of (80, 0, 150, 50) does not, and then only that area is
    // built, not the union.
    if (wanted.IsRectEmpty() || both == m_part)
        return m_part;
    // Built aside first, so a failure leaves the picture and m_part as they were.
    CQN_DIB rebuilt;
    if (!Make(m_layout, rebuilt, *m_source.GetPtr(), wanted))
        return CRect();
    *picture = rebuilt;
    m_part = wanted;
    // Asked for whole (the control shows whole now): the picture is as GenerateDIB makes it, and
    // the control draws it as any whole picture from now on.
    if (wanted == CRect(0, 0, m_layout.whole.cx, m_layout.whole.cy))
        m_source = SmartPointer<CQN_DIB>();
    return m_part;
}

CRect CQN_GeneratedPicture::PictureArea(const CRect& area, const CRect& drawnOn, CSize picture)
{
    // Also keeps the divisions below from dividing by zero.
    if (drawnOn.IsRectEmpty())
        return CRect();
    // The product is taken in 64 bits so that large sizes don't overflow. For a picture 100 wide
    // drawn over 250, the span 31 to 101 gives 12.4 and 40.4, rounded to 12 and 41. Rounding is
    // outwards for values not before the origin; Build clips its area first.
    const auto scale = [](LONG value, LONG origin, LONG length, LONG extent, bool up) {
        const long long scaled = (static_cast<long long>(value) - origin) * extent;
        return static_cast<LONG>(up ? (scaled + length - 1) / length : scaled / length);
    };
    return CRect(scale(area.left, drawnOn.left, drawnOn.Width(), picture.cx, false),
                 scale(area.top, drawnOn.top, drawnOn.Height(), picture.cy, false),
                 scale(area.right, drawnOn.left, drawnOn.Width(), picture.cx, true),
                 scale(area.bottom, drawnOn.top, drawnOn.Height(), picture.cy, true));
}

void CQN_GeneratedPicture::Reset()
{
    m_picture = nullptr;
    m_identity = 0;
    m_source = SmartPointer<CQN_DIB>();
    m_part.SetRectEmpty();
}
