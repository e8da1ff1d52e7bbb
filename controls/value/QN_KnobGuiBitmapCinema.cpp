/*
 * Shows a knob by drawing one frame of a picture strip. SetDIB supplies the strip and the frame
 * size, and the image counts describe the grid. PaintStrip puts these together with the knob's
 * position and range, lets KnobFilmFrame choose the source and target rectangles, and draws that
 * piece. The drawer keeps all this in its own record, which is null after a failed allocation and
 * is tested before use.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_KnobGuiBitmapCinema.h"

#include <new>

#include "IQNMemoryRC.h"
#include "QNGUIGenericOptions.h"
#include "QNGUIUtils.h"
#include "QN_DIB.h"
#include "QN_Knob.h"
#include "detail/KnobDrawingData.h"
#include "detail/KnobGeometry.h"
#include "detail/QNControlHooks.h"

using Cinema = CQN_KnobGuiBitmapCinema;

namespace
{
SQN_KnobCinemaData* MakeCinemaData()
{
    if (qngui::controls::detail::IsControlDataAllocationFailing())
        return nullptr;
    return new (std::nothrow) SQN_KnobCinemaData();
}
} // namespace

CQN_KnobGuiBitmapCinema::CQN_KnobGuiBitmapCinema()
    : ImageCountX(&m_pCinemaOwner, &Cinema::getImageCountX, &Cinema::setImageCountX),
      ImageCountY(&m_pCinemaOwner, &Cinema::getImageCountY, &Cinema::setImageCountY), m_pCinemaOwner(nullptr),
      m_spCinema(MakeCinemaData())
{
    // Filled in after the record is made; the properties hold this pointer's address, so both are
    // connected from here on.
    m_pCinemaOwner = this;
}

CQN_KnobGuiBitmapCinema::~CQN_KnobGuiBitmapCinema()
{
    m_pCinemaOwner = nullptr;
}

unsigned long CQN_KnobGuiBitmapCinema::getImageCountX()
{
    return m_spCinema ? m_spCinema->countX : 0;
}

void CQN_KnobGuiBitmapCinema::setImageCountX(unsigned long count)
{
    // The valid bit stays as it is, so in a buffered context a new count shows only after the next
    // invalidation.
    if (m_spCinema)
        m_spCinema->countX = count;
}

unsigned long CQN_KnobGuiBitmapCinema::getImageCountY()
{
    return m_spCinema ? m_spCinema->countY : 0;
}

void CQN_KnobGuiBitmapCinema::setImageCountY(unsigned long count)
{
    if (m_spCinema)
        m_spCinema->countY = count;
}

void CQN_KnobGuiBitmapCinema::InvalidateVisualRepresentation(CQN_ControlBase* control)
{
    if (m_spCinema && control)
        m_spCinema->state &= ~QNK_DRAWING_VALID;
}

bool CQN_KnobGuiBitmapCinema::getIsVisualRepresentationValid()
{
    return m_spCinema && (m_spCinema->state & QNK_DRAWING_VALID) != 0;
}

void CQN_KnobGuiBitmapCinema::DrawStandard(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    PaintStrip(rc, control, false);
}

void CQN_KnobGuiBitmapCinema::DrawDisabled(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    PaintStrip(rc, control, true);
}

void CQN_KnobGuiBitmapCinema::DrawHilite(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    PaintStrip(rc, control, false);
}

void CQN_KnobGuiBitmapCinema::DrawPressed(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    PaintStrip(rc, control, false);
}

void CQN_KnobGuiBitmapCinema::PaintStrip(IQNMemoryRC* rc, CQN_ControlBase* control, bool disabled)
{
    SQN_KnobCinemaData* c = m_spCinema.GetPtr();
    if (!c || !rc || !control)
        return;
    CDC* dc = rc->GetDC();
    // Only a buffered context still has the pixels of the last paint, so only there may a valid
    // drawing be skipped.
    if (!dc || !dc->GetSafeHdc() || ((c->state & QNK_DRAWING_VALID) != 0 && rc->IsBuffered()))
        return;
    const DIBPtr strip = disabled && c->disabledStrip ? c->disabledStrip : c->strip;
    // Leaves before the valid bit is set, so painting is tried again on each call until there is a
    // strip.
    if (!strip || strip->IsEmpty())
        return;
    const CQNSize<int> size = control->Size.Get();
    qngui::controls::detail::SKnobFilm film;
    // For a control that is not a knob, position and range keep the initial values of SKnobFilm.
    if (CQN_Knob* knob = KnobOf(control))
    {
        film.position = knob->KnobPosition.Get();
        film.range = knob->KnobRange.Get();
    }
    film.countX = c->countX;
    film.countY = c->countY;
    // Only the size of the stored placement counts, not where it lay: (10, 10, 74, 74) gives
    // frames of 64 by 64.
    film.frame = SIZE{c->frame.right - c->frame.left, c->frame.bottom - c->frame.top};
    film.control = SIZE{size.cx, size.cy};
    film.strip = SIZE{strip->GetWidth(), strip->GetHeight()};
    const auto piece = qngui::controls::detail::KnobFilmFrame(film);
    const CRect target(piece.target);
    // Where the frame leaves the strip, the knob shows black, the same after every position.
    if (target != CRect(0, 0, size.cx, size.cy))
        dc->FillSolidRect(0, 0, size.cx, size.cy, RGB(0, 0, 0));
    // An empty target means that no part of the frame can be shown, and the knob stays entirely
    // black.
    if (!target.IsRectEmpty())
    {
        tagsQNGUIGenericOptions options;
        options.source = piece.source;
        strip->DrawGenericStruct(rc, target, options);
    }
    c->state |= QNK_DRAWING_VALID;
}

int CQN_KnobGuiBitmapCinema::SetDIB(int index, CQN_DIB* source, CRect* placement, CQN_ControlBase* control)
{
    SQN_KnobCinemaData* c = m_spCinema.GetPtr();
    if (!c || !source || !placement || !control || source->GetWidth() < placement->Width() ||
        source->GetHeight() < placement->Height())
        return 0;
    CRect frame;
    // The placement is checked into a local rectangle, so a refusal leaves the stored frame size
    // as it was.
    if (!CQNGUIUtils::SafeSetPlacement(frame, source, placement))
        return 0;
    // Both strips share this one frame size and the last call wins: a disabled strip set with
    // another placement also changes how the enabled strip is cut.
    c->frame = CQNRect<int>(frame.left, frame.top, frame.right, frame.bottom);
    if (index == QNK_DIB_BACKGROUND || index == QNK_DIB_DISABLED)
    {
        // The drawer keeps its own copy, so the caller remains the owner of source and may delete
        // it afterwards.
        DIBPtr copy(new CQN_DIB(*source));
        (index == QNK_DIB_BACKGROUND ? c->strip : c->disabledStrip) = copy;
    }
    c->state &= ~QNK_DRAWING_VALID;
    return 1;
}

CQN_DIB* CQN_KnobGuiBitmapCinema::GetDIB(int index)
{
    if (!m_spCinema)
        return nullptr;
    // The pointer is borrowed from the record's SmartPointer; the caller must not delete it.
    if (index == QNK_DIB_BACKGROUND)
        return m_spCinema->strip.GetPtr();
    if (index == QNK_DIB_DISABLED)
        return m_spCinema->disabledStrip.GetPtr();
    return nullptr;
}
