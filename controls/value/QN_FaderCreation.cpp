// A fader made from its init-property record.
#include <windows.h>

#include <afxwin.h>

#include "QN_Fader.h"

#include "QNControlCreation.h"

// Creates the window first, then applies the record step by step, an optional step running only
// when its bit is set in the options. Returns 0 for a null parent or record, a refused creation or
// range, or a fader taken away during Init, and 1 otherwise.
int CQN_Fader::CreateDefaultFader(CWnd* parent, unsigned id, tagsQNFInitProperties* record)
{
    if (!parent || !record)
        return 0;
    const DWORD options = record->options;
    if (!QNGUI_CreationSteps(this, parent, id, options, record->style, record->rect, record->exStyle,
                             qngui::creation::Fader, "STATIC"))
        return 0;
    // Init and the range tell the fader's property listeners, which may be the host's: a fader its
    // host took away meanwhile was not made.
    const LifeWatch watch(*this);
    // The drawer composes a picture from the options it holds when SetBitmap is called, so the
    // presets come before the picture steps below.
    if (options & QNF_OPT_PREGENERIC)
        PreInitGenericOptions(record->genericBorder, record->genericType);
    if (options & QNF_OPT_PREGENERICSTRUCT)
        PreInitGenericOptions(&record->backgroundOptions, 0);
    if (options & QNF_OPT_PREGENERICSTRUCT_THUMB)
        PreInitGenericOptions(&record->thumbOptions, 1);
    if (options & QNF_OPT_PREGENERICSTRUCT_INDICATOR)
        PreInitGenericOptions(&record->indicatorOptions, 2);
    if (options & QNF_OPT_INIT)
    {
        Init(static_cast<int>(id), record->maximum, record->defaultValue, record->value, parent, record->flags,
             record->extendedFlags, 0);
        if (!watch.GoesOn())
            return 0;
    }
    // A refused range ends creation here, before any picture is set.
    if ((options & QNF_OPT_SETRANGE) &&
        !ChangeRange(static_cast<int>(record->rangeMinimum), static_cast<int>(record->rangeMaximum),
                     static_cast<int>(record->defaultValue)))
        return 0;
    if (options & QNF_OPT_BKGDIB)
        SetDIB(0, record->background, &record->backgroundPlacement);
    struct SPictureStep
    {
        DWORD option;
        int index;
        CQN_DIB* picture;
        CRect* placement;
    };
    // The indexes are the drawer's picture slots: 1 the default marker, 2 the normal thumb, 3 the
    // thumb at the default value, 5 the thumb while user input is disabled. Slot 4, the flash
    // picture, has no step here.
    const SPictureStep pictures[] = {
        {QNF_OPT_BKGDEF, 1, record->defaultMarker, &record->defaultMarkerPlacement},
        {QNF_OPT_THUMBDIB, 2, record->thumb, &record->thumbPlacement},
        {QNF_OPT_THUMBDEF, 3, record->defaultThumb, &record->defaultThumbPlacement},
        {QNF_OPT_THUMBDIS, 5, record->disabledThumb, &record->disabledThumbPlacement},
    };
    for (const SPictureStep& step : pictures)
        if ((options & step.option) && m_pDrawer)
            m_pDrawer->SetBitmap(step.index, step.picture, step.placement, this);
    // The drawer shortens a gadget thumb to the track its margins leave, so the thumb picture,
    // which sets the thumb size, goes in first.
    if (options & QNF_OPT_THUMBMARGINS)
        SetThumbMargins(&record->thumbMargins);
    if (options & QNF_OPT_THUMBAREAS)
        SetThumbAreas(record->thumbAreas);
    if (options & QNF_OPT_MINTHUMBSIZE)
        SetMinThumbSize(record->minThumbSize);
    if ((options & QNF_OPT_POSITIONINDICATORDIB) && m_pDrawer)
        m_pDrawer->SetBitmap(6, record->positionIndicator, &record->positionIndicatorPlacement, this);
    OnControlInitialized();
    return 1;
}
