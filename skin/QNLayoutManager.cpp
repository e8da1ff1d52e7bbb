/*
 * Stores alignments between windows as entries in numbered sets and replays the current set on
 * request. Adding one checks its codes, builds the swapped mirror entry and stores whichever of
 * the two the set lacks. Applying works on a copy of the set: first the entries that are not
 * mirrors move their windows without painting, then the windows named by all entries are
 * invalidated. Entries hold handles, so each one is tested and turned into a window object at the
 * time of use.
 */
#include <windows.h>

#include <afxwin.h>

#include "QNLayoutManager.h"

#include "QNDialogSupport.h"
#include "QN_ControlBase.h"

namespace
{
// Works by exclusion: QNGUI_NONE and both percentage codes pass here and in IsVertical.
bool IsHorizontal(BYTE code)
{
    return code != QNGUI_TOP && code != QNGUI_BOTTOM;
}

bool IsVertical(BYTE code)
{
    return code != QNGUI_LEFT && code != QNGUI_RIGHT;
}

HWND HandleOf(CWnd* window)
{
    return window ? window->GetSafeHwnd() : nullptr;
}
} // namespace

// Starts with one empty set, so set 0 can be filled and applied without being created first.
CQNLayoutManager::CQNLayoutManager() : m_vecSets(1)
{
}

CQNLayoutManager::~CQNLayoutManager() = default;

const std::vector<CQNLayoutManager::SAlignmentEntry>& CQNLayoutManager::GetEntries(unsigned int set) const
{
    // Static, so the returned reference stays valid. A reference to a real set can dangle once
    // AddAlignment appends another set.
    static const std::vector<SAlignmentEntry> none;
    return set < m_vecSets.size() ? m_vecSets[set] : none;
}

bool CQNLayoutManager::SetDialog(CWnd* dialog)
{
    if (!dialog)
        return false;
    // A null dialog has returned before this, leaving the earlier dialog and current set in force.
    // Entries are kept when the dialog changes.
    m_pDialog = dialog;
    m_nCurrentSet = 0;
    return true;
}

CQNLayoutManager::SAlignmentEntry CQNLayoutManager::MirrorEntry(const SAlignmentEntry& entry)
{
    using E = SAlignmentEntry;
    // When the entry's code `from` holds `code`, the mirror's code `to` becomes `value` and its offset
    // `offset` the negated entry offset `source`. In this order: a later rule overwrites.
    struct SRule
    {
        BYTE E::*from;
        BYTE code;
        BYTE E::*to;
        BYTE value;
        LONG RECT::*offset;
        LONG RECT::*source;
    };
    // Example: controlH QNGUI_RIGHT with left offset 10 puts the control's left edge 10 past the
    // reference's right edge. The second rule gives the mirror referenceH QNGUI_LEFT and right
    // offset -10. If referenceH is QNGUI_RIGHT as well, the fifth rule overwrites both. Codes
    // without a rule, such as percentages, leave 0 in the mirror.
    static constexpr SRule kRules[] = {
        {&E::controlH, QNGUI_LEFT, &E::controlH, QNGUI_LEFT, &RECT::left, &RECT::left},
        {&E::controlH, QNGUI_RIGHT, &E::referenceH, QNGUI_LEFT, &RECT::right, &RECT::left},
        {&E::controlV, QNGUI_TOP, &E::controlV, QNGUI_TOP, &RECT::top, &RECT::top},
        {&E::controlV, QNGUI_BOTTOM, &E::referenceV, QNGUI_TOP, &RECT::bottom, &RECT::top},
        {&E::referenceH, QNGUI_RIGHT, &E::referenceH, QNGUI_RIGHT, &RECT::right, &RECT::right},
        {&E::referenceH, QNGUI_LEFT, &E::controlH, QNGUI_RIGHT, &RECT::left, &RECT::right},
        {&E::referenceV, QNGUI_BOTTOM, &E::referenceV, QNGUI_BOTTOM, &RECT::bottom, &RECT::bottom},
        {&E::referenceV, QNGUI_TOP, &E::controlV, QNGUI_BOTTOM, &RECT::top, &RECT::bottom},
    };
    SAlignmentEntry m;
    m.control = entry.reference;
    m.reference = entry.control;
    m.flags = entry.flags;
    m.mirror = true;
    for (const SRule& rule : kRules)
        if (entry.*rule.from == rule.code)
        {
            m.*rule.to = rule.value;
            m.offsets.*rule.offset = -(entry.offsets.*rule.source);
        }
    return m;
}

bool CQNLayoutManager::SameAlignment(const SAlignmentEntry& a, const SAlignmentEntry& b)
{
    return a.control == b.control && a.reference == b.reference && a.controlH == b.controlH &&
           a.controlV == b.controlV && a.referenceH == b.referenceH && a.referenceV == b.referenceV &&
           a.flags == b.flags && EqualRect(&a.offsets, &b.offsets);
}

bool CQNLayoutManager::AddAlignment(unsigned int set, CWnd* reference, CWnd* control, BYTE controlH, BYTE controlV,
                                    BYTE referenceH, BYTE referenceV, int flags, const RECT& offsets)
{
    if (!IsHorizontal(controlH) || !IsHorizontal(referenceH) || !IsVertical(controlV) || !IsVertical(referenceV))
        return false;
    if (set > m_vecSets.size())
        return false;
    // The codes were checked first, so a refused alignment creates no empty set. Appending may
    // move the sets, so the reference to the entries is taken only afterwards.
    if (set == m_vecSets.size())
        m_vecSets.emplace_back();
    std::vector<SAlignmentEntry>& entries = m_vecSets[set];

    SAlignmentEntry entry;
    entry.control = HandleOf(control);
    entry.reference = HandleOf(reference);
    entry.controlH = controlH;
    entry.controlV = controlV;
    entry.referenceH = referenceH;
    entry.referenceV = referenceV;
    entry.flags = flags;
    entry.offsets = offsets;
    const SAlignmentEntry mirror = MirrorEntry(entry);

    auto present = [&entries](const SAlignmentEntry& e) {
        for (const SAlignmentEntry& held : entries)
            if (SameAlignment(held, e))
                return true;
        return false;
    };
    if (!present(entry))
        entries.push_back(entry);
    if (m_bMirrorEntries && !present(mirror))
        entries.push_back(mirror);
    return !entries.empty();
}

void CQNLayoutManager::ApplyEntry(const SAlignmentEntry& entry) const
{
    if (!entry.control || !IsWindow(entry.control))
        return;
    CWnd* control = CWnd::FromHandle(entry.control);
    // These rectangles only carry four values each: codes holds edge codes, not coordinates.
    const CRect codes(entry.controlH, entry.controlV, entry.referenceH, entry.referenceV);
    const CRect offsets(entry.offsets);
    const long flags = entry.flags;
    if (entry.reference && IsWindow(entry.reference))
    {
        CQNDialogSupport::AlignControls(control, CWnd::FromHandle(entry.reference), codes, flags, offsets,
                                        SWP_NOREDRAW, nullptr);
        return;
    }
    // Off by default, as m_nOptions starts at 1 and the option is bit 2. When it is on, a control
    // without a parent stays where it is; the dialog is not tried instead.
    if (m_nOptions & OptionParentReference)
    {
        if (CWnd* parent = control->GetParent())
            CQNDialogSupport::AlignControls(control, parent, codes, flags, offsets, SWP_NOREDRAW, nullptr);
        return;
    }
    if (!m_pDialog || !m_pDialog->GetSafeHwnd())
        return;
    if (auto* dialog = dynamic_cast<CDialog*>(m_pDialog))
        CQNDialogSupport::AlignControls(control, dialog, codes, flags, offsets, SWP_NOREDRAW, nullptr);
}

void CQNLayoutManager::Redraw(HWND window)
{
    if (!window || !IsWindow(window))
        return;
    // FromHandlePermanent finds only objects attached to their window. FromHandle could make a
    // temporary plain CWnd, for which the cast fails.
    if (auto* control = dynamic_cast<CQN_ControlBase*>(CWnd::FromHandlePermanent(window)))
        control->InvalidateCtrl(0);
    else
        InvalidateRect(window, nullptr, FALSE);
}

bool CQNLayoutManager::Apply(int /*width*/, int /*height*/)
{
    if (m_nCurrentSet >= m_vecSets.size())
        return true;
    // Copied: a control that is moved may answer by changing the layout.
    const std::vector<SAlignmentEntry> entries = m_vecSets[m_nCurrentSet];
    // Order matters: a later entry may refer to a window that an earlier one has just moved.
    for (const SAlignmentEntry& entry : entries)
        if (!entry.mirror)
            ApplyEntry(entry);
    if (m_bRedrawAfterApply)
        for (const SAlignmentEntry& entry : entries)
            Redraw(entry.control);
    return true;
}
