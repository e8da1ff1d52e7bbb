// The level meter's creation (from a record, from a settings file, by Init) and the operations that
// hand appearance to its drawer: pictures, generic options, colours, gaps and alpha.
#include <windows.h>

#include <afxwin.h>

#include "QN_PeakMeterCtrl.h"

#include <cmath>

#include "IniFile.h"
#include "QNControlCreation.h"
#include "QN_DIB.h"
#include "detail/QNControlHooks.h"

namespace
{
// The colour is read as a COLORREF, with red in the lowest byte, and the top byte is dropped in
// favour of alpha 255. 0x00102030 gives red 0x30, green 0x20 and blue 0x10.
RGBAColor<short> Opaque(DWORD color)
{
    return RGBAColor<short>(GetRValue(color), GetGValue(color), GetBValue(color), 255);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Creation

int CQN_PeakMeterCtrl::CreateDefaultPeakmeter(CWnd* parent, UINT id, tagsQNPMInitProperties* record)
{
    if (!parent || !record)
        return 0;
    const tagsQNPMInitProperties& r = *record;
    // The creation steps come first; if they fail, none of the option blocks below is applied.
    // Each later block depends on its own bit in the record's options, so fields without their bit
    // are ignored.
    if (!QNGUI_CreationSteps(this, parent, id, r.options, r.style, r.rect, 0, qngui::creation::PeakMeter, "STATIC"))
        return 0;
    if (r.options & QNPM_OPT_PREGENERIC)
    {
        CRect border(r.genericBorder);
        PreInitGenericOptions(r.genericType, &border);
    }
    // Runs after the type and border block, so when both bits are set the complete structure
    // replaces what that block has just put into the drawer.
    if (r.options & QNPM_OPT_PREGENERICSTRUCT)
    {
        // The record is held as const here and the callee takes a plain pointer, hence the local
        // copy.
        tagsQNGUIGenericOptions options = r.genericOptions;
        PreInitGenericOptions(&options);
    }
    if (r.options & QNPM_OPT_INIT)
    {
        // Init tells the meter's property listeners, which may be the host's: a meter its host took
        // away meanwhile was not made.
        const LifeWatch watch(*this);
        // The last argument is 0, so Init does not report the control as initialized. That waits
        // until the remaining options of the record have been applied.
        Init(int(id), r.range, r.background, r.bar, r.flags, CRect(r.placement), CRect(), 0);
        if (!watch.GoesOn())
            return 0;
    }
    if (r.options & QNPM_OPT_MAXCOLOR)
        SetPeakMaxColor(r.maxColor, r.maxThickness);
    if ((r.options & QNPM_OPT_MAXCOLORS) && m_pDrawer)
        m_pDrawer->SetPeakMaxColors(r.maxColors, int(r.maxColorCount));
    if (r.options & QNPM_OPT_MAXGAPS)
        SetPeakMaxGaps(CRect(r.maxGaps));
    if (r.options & QNPM_OPT_SETBARS)
        SetBars(r.barCount, r.barThickness, r.barDistance, r.barOffset, r.barSeparationColor);
    if (r.options & QNPM_OPT_HIGHLOWPOS)
        SetHighLowPos(r.headBuffer, r.highPos, r.lowPos, r.highLevel, r.lowLevel);
    if (r.options & QNPM_OPT_RECOILPARAMETERS)
        SetTimedRecoilParameters(r.recoilDelayLevel, r.recoilAccelerationLevel, r.recoilDelayPeak,
                                 r.recoilAccelerationPeak);
    if (r.options & QNPM_OPT_PROGRESSINDICATION)
    {
        CRect placement(r.progressPlacement);
        SetProgressIndicationParameters(r.progress, &placement);
    }
    // Reached whether or not the record asks for Init, and after the last option, so code run by
    // this call finds the meter with its colours, bars and recoil parameters in place.
    OnControlInitialized();
    return 1;
}

// Two entries of the section describe the meter: the key itself holds the rectangle, and the key
// with "_PMTYPE" holds the type. For key "Level" these are "Level" and "Level_PMTYPE".
int CQN_PeakMeterCtrl::CreateNormalPeakmeter(const char* section, const char* key, UINT id, DWORD flags, long range,
                                             CIniFile& file, CQN_DIB* picture, CQN_DIB* barPicture, CWnd* parent)
{
    if (!section || !key || !parent)
        return 0;
    RECT type = {0, 0, 0, 0};
    const CString typeKey = CString(key) + "_PMTYPE";
    file.ReadControlValue(section, typeKey, &type);
    // The type travels in the left member of a RECT. 1 and 3 add the horizontal flag; other values
    // leave the caller's flags as they are, so a horizontal flag passed in stays set.
    if (type.left == 1 || type.left == 3)
        flags |= QNP_HORIZONTAL;
    RECT rect = {0, 0, 0, 0};
    file.ReadControlValue(section, key, &rect);
    // The style of the controls of the older settings files: visible, notifying, 0x20.
    if (!Create("", WS_VISIBLE | SS_NOTIFY | 0x20, rect, parent, id))
        return 0;
    // Sizing to the picture and placing tell the meter's property listeners, which may be the host's:
    // a meter its host took away meanwhile was not made.
    const LifeWatch watch(*this);
    // With finish set to 1, OnControlInitialized is called from within Init, which means before
    // the window is placed below.
    Init(int(id), float(range), picture, barPicture, flags, CRect(rect), CRect(), 1);
    if (!watch.GoesOn())
        return 0;
    AdjustWndPos(&rect, 0);
    return watch.GoesOn() ? 1 : 0;
}

void CQN_PeakMeterCtrl::Init(int /*id*/, float range, CQN_DIB* picture, CQN_DIB* barPicture, DWORD flags,
                             CRect placement, CRect /*second*/, int finish)
{
    // Stored before the pictures are set, because SetDIB reads Flags to decide whether the meter
    // takes the picture's size.
    Flags = flags;
    // A picture without a drawer ends the set-up here: range, timer and the final notification are
    // left out. Without pictures a missing drawer is accepted, and the drawer steps below are
    // skipped.
    if ((picture || barPicture) && !m_pDrawer)
        return;
    // Sizing to the picture and the frame's change tell the size's listeners.
    const LifeWatch watch(*this);
    if (picture)
    {
        // Goes through the meter's own SetDIB and not straight to the drawer, because the resizing
        // to the background happens there.
        SetDIB(0, picture, &placement);
        if (!watch.GoesOn())
            return;
    }
    if (barPicture)
        m_pDrawer->SetDIB(1, barPicture, &placement, this);
    // The sign is dropped, so -60 and 60 both give a range of 60.
    m_fRange = std::fabs(range);
    if ((flags & QNP_VOLTMETER) == 0 && m_pDrawer)
    {
        const bool horizontal = (flags & QNP_HORIZONTAL) != 0;
        // Length runs along the bars and cross is the room across them. A client area of 200 by 20
        // gives length 200 and cross 20 when horizontal, length 20 and cross 200 when vertical. It
        // is measured after the background step, which may have assigned Size.
        m_pDrawer->Length = horizontal ? m_rcClient.Width() : m_rcClient.Height();
        const int cross = horizontal ? m_rcClient.Height() : m_rcClient.Width();
        m_pDrawer->SetBarThickness(0, float(cross), m_nBars, this);
    }
    if ((flags & QNP_TIMED_RECOIL) && m_hWnd)
    {
        m_nRecoilTimer = UINT(SetTimer(TimerIdRecoil, RecoilInterval, nullptr));
        // One clock reading serves both recoils, so level and peak start from the same moment.
        m_levelRecoil.start = m_peakRecoil.start = qngui::controls::detail::ControlClockNow();
    }
    if ((flags & QNP_NO_PROGRESS_FRAME) && m_hWnd)
    {
        // SWP_FRAMECHANGED makes Windows work out the non-client area again. The zeros for
        // position and size are not applied, because of SWP_NOMOVE and SWP_NOSIZE.
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        if (!watch.GoesOn())
            return;
    }
    if (finish)
        OnControlInitialized();
}

// ---------------------------------------------------------------------------------------------
// Pictures and generic options

int CQN_PeakMeterCtrl::SetDIB(int index, CQN_DIB* picture, CRect* placement)
{
    if (!m_pDrawer)
        return 0;
    // The result is kept in a local because assigning Size below can run listeners; after that
    // assignment nothing of the meter is read any more.
    const int result = m_pDrawer->SetDIB(index, picture, placement, this);
    // Only the background decides the size; bar and progress pictures leave it alone, and so does
    // an empty background.
    if (index == CQN_PeakMeterCtrlGUIBase::PictureBackground && (Flags.Get() & QNP_BITMAP_SIZE))
    {
        const CQN_PeakMeterCtrlGUIBase::DIBPtr background = m_pDrawer->BackgroundDIB.Get();
        if (background && !background->IsEmpty())
        {
            // The whole picture's size also when the meter is larger than what shows and holds a part.
            const CSize extent = m_pDrawer->GetPictureExtent(CQN_PeakMeterCtrlGUIBase::PictureBackground);
            Size = CQNSize<int>(extent.cx, extent.cy);
        }
    }
    return result;
}

// The caller gets a plain pointer, which does not keep the picture alive if the drawer later takes
// another one. An unknown index gives null, as does a meter without a drawer.
CQN_DIB* CQN_PeakMeterCtrl::GetDIB(int index, CRect* /*unused*/)
{
    if (!m_pDrawer)
        return nullptr;
    switch (index)
    {
    case CQN_PeakMeterCtrlGUIBase::PictureBackground:
        return m_pDrawer->BackgroundDIB.Get().GetPtr();
    case CQN_PeakMeterCtrlGUIBase::PictureBar:
        return m_pDrawer->BarDIB.Get().GetPtr();
    case CQN_PeakMeterCtrlGUIBase::PictureProgress:
        return m_pDrawer->ProgressDIB.Get().GetPtr();
    default:
        return nullptr;
    }
}

void CQN_PeakMeterCtrl::SetProgressIndicationParameters(CQN_DIB* picture, CRect* placement)
{
    // Picture and placement are both required; a null for either leaves the present progress
    // picture in place instead of clearing it.
    if (picture && placement && m_pDrawer)
        m_pDrawer->SetDIB(CQN_PeakMeterCtrlGUIBase::PictureProgress, picture, placement, this);
}

void CQN_PeakMeterCtrl::PreInitGenericOptions(tagsQNGUIGenericOptions* options)
{
    // The drawer receives its own copy, so callers may pass a local structure, as the creation and
    // the overload below do.
    if (options && m_pDrawer)
        m_pDrawer->GenericOptions =
            CQN_PeakMeterCtrlGUIBase::GenericOptionsPtr(new tagsQNGUIGenericOptions(*options));
}

// Changes type and borders of the options the drawer already has and keeps the rest; without
// present options it does nothing. Type 0 and a null border each mean "keep", and only the low 16
// bits of the type are stored.
void CQN_PeakMeterCtrl::PreInitGenericOptions(UINT type, CRect* border)
{
    if (!m_pDrawer)
        return;
    const CQN_PeakMeterCtrlGUIBase::GenericOptionsPtr current = m_pDrawer->GenericOptions.Get();
    if (!current)
        return;
    // A copy: the record may be shared with the template it came from.
    tagsQNGUIGenericOptions options = *current;
    if (type != 0)
        options.type = static_cast<unsigned short>(type);
    if (border)
        options.borders = *border;
    PreInitGenericOptions(&options);
}

// ---------------------------------------------------------------------------------------------
// Colours, gaps, alpha

DWORD CQN_PeakMeterCtrl::SetSeparationColor(DWORD color)
{
    // 0xFFFFFFFF has two roles: as a result it says there is no drawer, as an argument it asks for
    // the present colour without changing it.
    if (!m_pDrawer)
        return 0xFFFFFFFFu;
    const COLORREF previous = m_pDrawer->SeparationColor.Get();
    if (color != 0xFFFFFFFFu)
        m_pDrawer->SeparationColor = Opaque(color);
    return previous;
}

DWORD CQN_PeakMeterCtrl::SetBarColor(int bar, DWORD color)
{
    if (!IsValidBar(bar) || !m_pDrawer)
        return 0xFFFFFFFFu;
    return COLORREF(m_pDrawer->SetBarColor(bar, Opaque(color)));
}

void CQN_PeakMeterCtrl::SetPeakMaxColor(DWORD color, short width)
{
    if (m_pDrawer)
        m_pDrawer->SetPeakMaxColor(Opaque(color), width);
}

void CQN_PeakMeterCtrl::SetPeakMaxColors(tagsQNPMMaxColor* entries, int count)
{
    if (m_pDrawer)
        m_pDrawer->SetPeakMaxColors(entries, count);
}

CRect CQN_PeakMeterCtrl::SetPeakMaxGaps(CRect gaps)
{
    if (!m_pDrawer)
        return CRect(0, 0, 0, 0);
    // Read before the assignment, so the caller can restore the old gaps later.
    const CRect previous = m_pDrawer->PeakMaxGaps.Get();
    m_pDrawer->PeakMaxGaps = CQNRect<int>(gaps.left, gaps.top, gaps.right, gaps.bottom);
    return previous;
}

DWORD CQN_PeakMeterCtrl::GetMaximumColorFromPixPos(int position)
{
    const tagsQNPMMaxColor* entry = m_pDrawer ? m_pDrawer->GetMaximumColorFromPixPos(position) : nullptr;
    // 0 stands for "no entry at this position" and is also the value of black, so the result alone
    // does not tell the two apart.
    return entry ? entry->color : 0;
}

unsigned char CQN_PeakMeterCtrl::SetAlpha(unsigned char alpha)
{
    // Without a drawer the answer is 255, fully opaque, and the new value is not kept.
    if (!m_pDrawer)
        return 255;
    const unsigned char previous = m_pDrawer->getAlpha();
    m_pDrawer->setAlpha(alpha);
    return previous;
}
