/*
 * Moves real windows for dialog code: it aligns controls, relocates a parent around its children,
 * and fills combo boxes and sets up skinned controls by child id. Alignment reads window
 * rectangles in screen coordinates, computes there, and converts to the parent's client
 * coordinates just before SetWindowPos. The combo box functions work through window messages,
 * while the edit, knob and fader are reached by a run-time cast to their interfaces. Knob and
 * fader setters may run host code that destroys the control, so a watch is checked after each of
 * those calls.
 */
#include <windows.h>

#include <afxwin.h>

#include <optional>
#include <vector>

#include "QNDialogSupport.h"
#include "QNLifeToken.h"
#include "detail/LiveWindow.h"

using qnlibs::setup::detail::IsLiveWindow;

namespace
{
// Looks only at the stored handle and does not ask Windows whether that window still exists.
bool HasWindow(const CWnd* window)
{
    return window != nullptr && window->m_hWnd != nullptr;
}

// A watch of a control found by its id, taken before its setters tell its property listeners, which
// may be the host's: it ends when a listener deleted the control or destroyed its window. A control
// without a life token is not watched.
template <class Control> std::optional<CQNLifeToken::Watch> WatchOf(Control* control)
{
    // The casts go sideways from the control's interface to the other bases of the same object,
    // and both must succeed for a watch to be made.
    const auto* token = dynamic_cast<const CQNLifeToken*>(control);
    const auto* window = dynamic_cast<const CWnd*>(control);
    if (token == nullptr || window == nullptr)
        return std::nullopt;
    return CQNLifeToken::Watch(*token, window->m_hWnd);
}

bool GoesOn(const std::optional<CQNLifeToken::Watch>& watch)
{
    // An empty optional counts as going on, so a control without a life token gets its whole
    // set-up.
    return !watch || watch->GoesOn();
}

// SetWindowPos takes child windows in their parent's client coordinates, popups on the screen.
void ScreenToPlacement(CWnd* window, CRect& rect)
{
    if ((window->GetStyle() & WS_CHILD) == 0)
        return;
    if (CWnd* parent = window->GetParent())
        parent->ScreenToClient(&rect);
}

void MoveEdge(LONG& edge, LONG& opposite, LONG value, bool stretch)
{
    // The distance is taken before the edge is overwritten. Moving the left edge of 10 to 50 to 30
    // gives 30 to 70, or 30 to 50 with stretch.
    const LONG moved = value - edge;
    edge = value;
    if (!stretch)
        opposite += moved;
}

void PlaceAligned(CWnd* control, CWnd* invalidateIn, const CRect& ref, const CRect& codes, long flags,
                  const CRect& offsets, long swpFlags, const CSize* centreOffset)
{
    CRect rect;
    control->GetWindowRect(&rect);
    // Kept in screen coordinates, because the area the control leaves must be repainted after rect
    // has been changed.
    CRect old = rect;
    CQNDialogSupport::AlignRects(rect, ref, codes, flags, offsets, centreOffset);
    ScreenToPlacement(control, rect);

    // Only stretch flags and percentage codes count as a change of size; otherwise SWP_NOSIZE
    // makes SetWindowPos ignore the width and height passed to it.
    const bool sized = (flags & (QNDS_ALIGN_STRETCH_HORZ | QNDS_ALIGN_STRETCH_VERT)) != 0 ||
                       codes.left == QNDS_EDGE_PERCENT_WIDTH || codes.right == QNDS_EDGE_PERCENT_WIDTH ||
                       codes.top == QNDS_EDGE_PERCENT_HEIGHT || codes.bottom == QNDS_EDGE_PERCENT_HEIGHT;
    UINT swp = static_cast<UINT>(swpFlags) | SWP_NOZORDER | SWP_NOACTIVATE;
    if (!sized)
        swp |= SWP_NOSIZE;
    control->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), swp);

    if ((flags & QNDS_ALIGN_REPAINT) != 0)
    {
        // The window to repaint can be null, since one caller passes the control's parent and a
        // control may have none.
        if (IsLiveWindow(invalidateIn))
        {
            invalidateIn->ScreenToClient(&old);
            invalidateIn->InvalidateRect(&old, TRUE);
        }
        control->Invalidate();
    }
}
} // namespace

void CQNDialogSupport::AlignControls(CWnd* control, CWnd* reference, const CRect& codes, long flags,
                                     const CRect& offsets, long swpFlags, const CSize* centreOffset)
{
    if (!HasWindow(control) || !HasWindow(reference))
        return;
    CRect ref;
    // The reference counts with its frame here, whereas the dialog form below aligns to the client
    // area alone.
    reference->GetWindowRect(&ref);
    PlaceAligned(control, control->GetParent(), ref, codes, flags, offsets, swpFlags, centreOffset);
}

void CQNDialogSupport::AlignControls(CWnd* control, CDialog* dialog, const CRect& codes, long flags,
                                     const CRect& offsets, long swpFlags, const CSize* centreOffset)
{
    if (!HasWindow(control) || !HasWindow(dialog))
        return;
    CRect ref;
    dialog->GetClientRect(&ref);
    // The client rectangle starts at 0, 0, so it must be moved to the screen before it can be
    // compared with the control's window rectangle.
    dialog->ClientToScreen(&ref);
    PlaceAligned(control, dialog, ref, codes, flags, offsets, swpFlags, centreOffset);
}

void CQNDialogSupport::AlignControls(CWnd* control, CWnd* reference, WORD referenceEdges, WORD controlEdges,
                                     int stretch, const CSize* offset, long swpFlags)
{
    if (!HasWindow(control) || !HasWindow(reference))
        return;
    CRect rect;
    CRect ref;
    control->GetWindowRect(&rect);
    reference->GetWindowRect(&ref);
    // The offset is added for the control's left and top edges and subtracted for its right and
    // bottom edges. With a reference of 100 to 200 and cx 5, left to left gives 105 and right to
    // right gives 195. AlignEdge, in contrast, subtracts its offset for every edge.
    const LONG cx = offset != nullptr ? offset->cx : 0;
    const LONG cy = offset != nullptr ? offset->cy : 0;
    const bool keepOpposite = stretch != 0;
    // A step runs when its bit is set in both masks, so control left with reference right puts the
    // control beside the reference, starting at its right edge plus cx.
    auto both = [&](WORD controlBit, WORD referenceBit) {
        return (controlEdges & controlBit) != 0 && (referenceEdges & referenceBit) != 0;
    };
    // Later steps win.
    if (both(QNDS_MASK_LEFT, QNDS_MASK_LEFT))
        MoveEdge(rect.left, rect.right, ref.left + cx, keepOpposite);
    if (both(QNDS_MASK_LEFT, QNDS_MASK_RIGHT))
        MoveEdge(rect.left, rect.right, ref.right + cx, keepOpposite);
    if (both(QNDS_MASK_RIGHT, QNDS_MASK_LEFT))
        MoveEdge(rect.right, rect.left, ref.left - cx, keepOpposite);
    if (both(QNDS_MASK_RIGHT, QNDS_MASK_RIGHT))
        MoveEdge(rect.right, rect.left, ref.right - cx, keepOpposite);
    if (both(QNDS_MASK_TOP, QNDS_MASK_TOP))
        MoveEdge(rect.top, rect.bottom, ref.top + cy, keepOpposite);
    if (both(QNDS_MASK_TOP, QNDS_MASK_BOTTOM))
        MoveEdge(rect.top, rect.bottom, ref.bottom + cy, keepOpposite);
    if (both(QNDS_MASK_BOTTOM, QNDS_MASK_TOP))
        MoveEdge(rect.bottom, rect.top, ref.top - cy, keepOpposite);
    if (both(QNDS_MASK_BOTTOM, QNDS_MASK_BOTTOM))
        MoveEdge(rect.bottom, rect.top, ref.bottom - cy, keepOpposite);

    // The conversion has to follow the edge steps, since ref is still in screen coordinates.
    ScreenToPlacement(control, rect);
    UINT swp = static_cast<UINT>(swpFlags) | SWP_NOZORDER | SWP_NOACTIVATE;
    if (stretch == 0)
        swp |= SWP_NOSIZE;
    control->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), swp);
    // The repaint bit is read from each mask separately and repaints the window that mask belongs
    // to.
    if ((controlEdges & QNDS_MASK_REPAINT) != 0)
        control->Invalidate();
    if ((referenceEdges & QNDS_MASK_REPAINT) != 0)
        reference->Invalidate();
}

bool CQNDialogSupport::SafeRelocateParentWindowPos(CWnd* window, const CRect& newRect)
{
    if (!IsLiveWindow(window))
        return false;
    CRect old;
    window->GetWindowRect(&old);
    // The answer can be ignored: false means a window that is no child or has no parent, for which
    // SetWindowPos expects screen coordinates anyway. newRect must use the same coordinates as
    // old.
    SafeScreenToParent(window, old);

    struct ChildPlace
    {
        HWND window;
        CRect rect;
    };
    // The places of the direct children are collected before anything moves, so moving a child
    // cannot disturb the walk through the window order.
    std::vector<ChildPlace> children;
    for (HWND child = GetTopWindow(window->m_hWnd); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    {
        ChildPlace place{child, CRect()};
        ::GetWindowRect(child, &place.rect);
        window->ScreenToClient(&place.rect);
        children.push_back(place);
    }
    // The client area moves with the window; moving the children the other way keeps them in place.
    const int dx = old.left - newRect.left;
    const int dy = old.top - newRect.top;
    for (const ChildPlace& place : children)
        ::SetWindowPos(place.window, nullptr, place.rect.left + dx, place.rect.top + dy, 0, 0,
                       SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOZORDER | SWP_NOSIZE);
    // The children were moved without redrawing, so the old client pixels no longer fit;
    // SWP_NOCOPYBITS discards them instead of copying them along.
    window->SetWindowPos(nullptr, newRect.left, newRect.top, newRect.Width(), newRect.Height(),
                         SWP_NOCOPYBITS | SWP_NOACTIVATE | SWP_NOZORDER);
    return true;
}

bool CQNDialogSupport::SafeDeflateWindowRect(CWnd* window, const CRect& margins, bool deflate)
{
    CRect rect;
    if (!SafeGetWindowPosRect(window, &rect))
        return false;
    // The sign turns one set of margins into shrinking or growing: 10 to 110 with margins of 5
    // becomes 15 to 105 when deflating and 5 to 115 otherwise.
    const int sign = deflate ? 1 : -1;
    rect.left += sign * margins.left;
    rect.top += sign * margins.top;
    rect.right -= sign * margins.right;
    rect.bottom -= sign * margins.bottom;
    SafeRelocateParentWindowPos(window, rect);
    return true;
}

UINT CQNDialogSupport::GetFreeRessourceID(HWND parent)
{
    if (parent == nullptr)
        return 0;
    const UINT last = 0xE000;
    UINT id = 101;
    // With children 101, 102 and 104 the answer is 103. The upper limit ends the search and is
    // returned without being tested itself.
    while (id < last && GetDlgItem(parent, static_cast<int>(id)) != nullptr)
        ++id;
    return id;
}

bool CQNDialogSupport::GetWorkArea(CRect& rect, CWnd* window)
{
    // Without a window, the rectangle passed in selects the monitor, so the caller must have
    // filled it.
    if (HasWindow(window))
        window->GetWindowRect(&rect);
    // A rectangle that touches no monitor falls back to the primary one.
    HMONITOR monitor = MonitorFromRect(&rect, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    if (monitor == nullptr || !GetMonitorInfoA(monitor, &info))
        return false;
    rect = info.rcWork;
    // False does not have to mean failure: on a secondary monitor rect holds the work area as
    // well.
    return (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
}

bool CQNDialogSupport::ClipSiblingsFromDC(HDC dc, HWND window)
{
    if (dc == nullptr || window == nullptr)
        return false;
    RECT own;
    ::GetWindowRect(window, &own);
    // Starting from the first window in the order covers siblings above and below this one alike.
    for (HWND sibling = GetWindow(window, GW_HWNDFIRST); sibling != nullptr; sibling = GetWindow(sibling, GW_HWNDNEXT))
    {
        if (sibling == window || !IsWindowVisible(sibling))
            continue;
        RECT other;
        ::GetWindowRect(sibling, &other);
        // Only siblings lying wholly inside the window are cut out; one that overlaps its edge
        // stays drawable. The excluded area is measured from the window's corner, not its client
        // area, so a sibling at 120 in a window at 100 starts at 20 in the DC.
        if (other.left >= own.left && other.top >= own.top && other.right <= own.right && other.bottom <= own.bottom)
            ExcludeClipRect(dc, other.left - own.left, other.top - own.top, other.right - own.left,
                            other.bottom - own.top);
    }
    return true;
}

int CQNDialogSupport::SafeGetCurSel(CWnd* combo)
{
    // -1 is also CB_ERR, the combo box's answer when nothing is selected, so the caller cannot
    // tell that from a missing window.
    return HasWindow(combo) ? static_cast<int>(combo->SendMessage(CB_GETCURSEL, 0, 0)) : -1;
}

int CQNDialogSupport::SafeSetCurSel(CWnd* combo, int index)
{
    // Index -1 clears the selection, and the combo box then answers -1 although the call worked.
    return HasWindow(combo) ? static_cast<int>(combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index), 0)) : -1;
}

int CQNDialogSupport::SafeAddString(CWnd* combo, const char* text)
{
    // The answer is the index the string received, which in a sorted combo box need not be the
    // last.
    return HasWindow(combo) ? static_cast<int>(combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)))
                            : -1;
}

int CQNDialogSupport::SafeAddString(CWnd* combo, UINT stringId)
{
    if (!HasWindow(combo))
        return -1;
    CString text;
    // A string id without a resource adds nothing, rather than an empty entry.
    if (!text.LoadString(stringId))
        return -1;
    return SafeAddString(combo, static_cast<const char*>(text));
}

int CQNDialogSupport::SafeGetCurSelID(CWnd* parent, UINT id)
{
    // A child that does not exist comes back as null from GetDlgItem and ends as -1 in the called
    // function; the other ID forms rely on this too.
    return HasWindow(parent) ? SafeGetCurSel(parent->GetDlgItem(static_cast<int>(id))) : -1;
}

int CQNDialogSupport::SafeSetCurSelID(CWnd* parent, UINT id, int index)
{
    return HasWindow(parent) ? SafeSetCurSel(parent->GetDlgItem(static_cast<int>(id)), index) : -1;
}

int CQNDialogSupport::SafeAddStringID(CWnd* parent, UINT id, UINT stringId)
{
    return HasWindow(parent) ? SafeAddString(parent->GetDlgItem(static_cast<int>(id)), stringId) : -1;
}

bool CQNDialogSupport::SafeInitializeFloatEdit(IQNDlgSupportEdit* edit, float min, float max, float steps,
                                               const char* format, const char* text, short cursor1, short cursor2,
                                               short cursor3)
{
    if (edit == nullptr)
        return false;
    edit->SetMin(min);
    edit->SetMax(max);
    edit->SetSteps(steps);
    // A null format or text leaves that setting as it is. A zero first cursor skips all three
    // cursors, even when the other two are set.
    if (format != nullptr)
        edit->SetFormatString(format);
    if (text != nullptr)
        edit->SetWindowTextA(text);
    if (cursor1 != 0)
        edit->SetCursorIDs(cursor1, cursor2, cursor3);
    return true;
}

bool CQNDialogSupport::SafeInitializeFloatEditID(CWnd* parent, UINT id, float min, float max, float steps,
                                                 const char* format, const char* text, short cursor1, short cursor2,
                                                 short cursor3)
{
    // A missing child and a child of another class both become null in the cast, and the call
    // below turns null into false.
    IQNDlgSupportEdit* edit =
        IsLiveWindow(parent) ? dynamic_cast<IQNDlgSupportEdit*>(parent->GetDlgItem(static_cast<int>(id))) : nullptr;
    return SafeInitializeFloatEdit(edit, min, max, steps, format, text, cursor1, cursor2, cursor3);
}

bool CQNDialogSupport::SafeInitializeKnobID(CWnd* parent, int id, int range, long position, long defaultPosition)
{
    auto* knob = IsLiveWindow(parent) ? dynamic_cast<IQNDlgSupportKnob*>(parent->GetDlgItem(id)) : nullptr;
    if (knob == nullptr)
        return false;
    // A knob its listeners took away was not initialised.
    const std::optional<CQNLifeToken::Watch> watch = WatchOf(knob);
    // The watch has to exist before this first setter, because its listeners may already destroy
    // the knob. The setters do not clamp, so a position outside the range is handed on as given.
    knob->setKnobRange(range);
    if (!GoesOn(watch))
        return false;
    knob->setKnobDefaultPosition(defaultPosition);
    if (!GoesOn(watch))
        return false;
    knob->setKnobPosition(position);
    // Checked once more so that true means the knob also outlived its last setter.
    return GoesOn(watch);
}

bool CQNDialogSupport::SafeInitializeFaderID(CWnd* parent, int id, int minimum, int maximum, int defaultValue,
                                             int value, int pageSize)
{
    auto* fader = IsLiveWindow(parent) ? dynamic_cast<IQNDlgSupportFader*>(parent->GetDlgItem(id)) : nullptr;
    if (fader == nullptr)
        return false;
    // A fader its listeners took away was not initialised.
    const std::optional<CQNLifeToken::Watch> watch = WatchOf(fader);
    // After each setter the fader pointer may be used again only if the watch still goes on; a
    // false answer can therefore follow a partly finished set-up.
    fader->setMinimum(minimum);
    if (!GoesOn(watch))
        return false;
    fader->setMaximum(maximum);
    if (!GoesOn(watch))
        return false;
    fader->setDefaultValue(defaultValue);
    if (!GoesOn(watch))
        return false;
    fader->setValue(value);
    if (!GoesOn(watch))
        return false;
    fader->SetPageSize(pageSize);
    return GoesOn(watch);
}

UINT CQNDialogSupport::GetTooltipIdForControl(CWnd* parent, UINT id)
{
    auto* control = IsLiveWindow(parent)
                        ? dynamic_cast<IQNDlgSupportSimpleControl*>(parent->GetDlgItem(static_cast<int>(id)))
                        : nullptr;
    if (control == nullptr)
        return id;
    const UINT notifyId = static_cast<UINT>(control->GetNotifyCtrlID());
    // The reported id is compared with the control's own id: a control with own id 1200 that
    // reports 1100 gives 1100, and one that reports 1200 gives the id passed in.
    return notifyId != control->getCtrlID() ? notifyId : id;
}
