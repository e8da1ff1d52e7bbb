// A knob made from its init-property record.
#include <windows.h>

#include <afxwin.h>

#include "QN_Knob.h"

#include "QNControlCreation.h"
#include "QN_KnobGUIExtended.h"

// Each step that can reach listeners is followed by a check of watch before a member is touched
// again. A 0 does not mean that no window exists: only the first two returns come before or at its
// making, the later ones leave it there without OnControlInitialized having run.
int CQN_Knob::CreateDefaultKnob(CWnd* parent, UINT id, tagsQNKInitProperties* record)
{
    if (!parent || !record)
        return 0;
    const DWORD options = record->options;
    if (!QNGUI_CreationSteps(this, parent, id, options, record->style, record->rect, 0, qngui::creation::Knob,
                             "STATIC"))
        return 0;
    // The set-up tells the knob's property listeners, which may be the host's: a knob its host took
    // away meanwhile was not made.
    const LifeWatch watch(*this);
    // InitIntern makes the drawer, so it has to run before any step that sets pictures, colours or
    // the pivot.
    if (options & QNK_OPT_INIT)
    {
        if (!InitIntern(static_cast<int>(id), record->range, record->defaultPosition, record->position,
                        static_cast<long>(record->flags), parent))
            return 0;
        // With a colour other than magenta the needle drawer would fill the knob and leave its
        // picture out.
        m_pDrawer->BackgroundColor = RGBAColor<short>(255, 0, 255, 255);
        if (record->background)
        {
            CRect placement(record->placement);
            // Sizing to the picture tells the size's listeners.
            SetDIB(QNK_DIB_BACKGROUND, record->background, &placement);
            if (!watch.GoesOn())
                return 0;
        }
    }
    // Taken from the record's flags, so both picture steps below are passed over for other designs
    // even when their option bits are set.
    const bool extended = (record->flags & QNK_EXTENDEDDESIGN) != 0;
    if ((options & QNK_OPT_POSITIONINDICATORDIB) && extended)
    {
        // An indicator sheet of the record's own; templates name the background sheet for both.
        CQN_DIB* sheet = record->positionIndicator ? record->positionIndicator : record->background;
        CRect placement(record->indicatorPlacement);
        SetDIB(QNK_DIB_INDICATOR, sheet, &placement);
    }
    if ((options & QNK_OPT_KNOBDIB) && extended)
    {
        CRect placement(record->knobPlacement);
        SetDIB(QNK_DIB_KNOB, record->background, &placement);
    }
    const RECT& rect = record->rect;
    // Width and height are halved, not the corners, because the pivot counts from the knob's own
    // top left: a rectangle 10, 10, 74, 74 gives 32, 32. With the bit set and a negative cx the
    // pivot stays as it is.
    if (options & QNK_OPT_PIVOTPOINT)
    {
        if (record->pivot.cx >= 0)
            SetPivotPoint(CSize(record->pivot.cx, record->pivot.cy));
    }
    else if (m_pDrawer)
        m_pDrawer->PivotPoint = CQNPoint<int>((rect.right - rect.left) / 2, (rect.bottom - rect.top) / 2);
    if (!m_pDrawer)
        return 0;
    // The cast gives null for the needle and film-strip drawers, which skip this step.
    if (auto* design = dynamic_cast<CQN_KnobGUIExtended*>(m_pDrawer.get()))
        design->SetIndicatorStartAngle(HasFlag(QNK_360DEGREES) ? 0.f : 32.f);
    if (options & QNK_OPT_KNOBCOLOR)
        SetKnobColor(record->penColor, record->defaultColor);
    if (options & QNK_OPT_NEEDLEREDUCTION)
        SetNeedleReduction(record->needleReduction);
    if (options & QNK_OPT_CINEMA)
    {
        const CQNSize<unsigned long> count(static_cast<unsigned long>(record->imageCount.cx),
                                           static_cast<unsigned long>(record->imageCount.cy));
        if (count.cx == 0 || count.cy == 0)
            return 0;
        SetImagecountForCinemaKnob(count);
        // The placement rectangle is one frame of the strip: 0, 0, 64, 64 makes the knob 64 by 64.
        const RECT& frame = record->placement;
        Size = CQNSize<int>(frame.right - frame.left, frame.bottom - frame.top);
        if (!watch.GoesOn())
            return 0;
    }
    if (options & QNK_OPT_DIBDISABLED)
    {
        CRect placement(record->placement);
        SetDIB(QNK_DIB_DISABLED, record->disabled, &placement);
    }
    // Comes last because DrawKnob paints nothing before initialisation, so a knob with only some
    // of its pictures is not shown.
    OnControlInitialized();
    return 1;
}
