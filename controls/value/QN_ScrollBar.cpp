/*
 * Runs a scroll bar either as the platform's plain control or as a hidden platform bar fronted by
 * two arrow buttons, a fader and two labels, which are siblings on the same parent. The hidden bar
 * keeps range, page and position; SetScrollInfo copies them to the fader, and a moved fader comes
 * back through OnFaderValueChanged, which messages the owner, stores the position and tells the
 * listeners. Init sets the flags and the recorded corner, so it has to precede the making of
 * children. Many steps can run host code that deletes the bar, so methods hold a LifeWatch and
 * touch no member once it says stop.
 */
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "QN_ScrollBar.h"

#include "QNControlCreation.h"
#include "QNGUILibrary.h"
#include "QN_Fader.h"
#include "QN_Static.h"
#include "QN_UniButton.h"
#include "detail/ScrollBarGeometry.h"

using namespace qngui::controls::detail;

namespace
{
// Create and add the extended style: the same two bits in the button's, fader's and label's records.
constexpr DWORD kCreateWithExStyle = 0x6;

// Gives the rectangle in the parent's client coordinates, which SetWindowPos expects for a child
// window; without a parent it stays in screen coordinates. The CWnd reference matters: for a
// scroll bar it reaches the plain CWnd::GetWindowRect and not the bar's own version, which works
// in the children's thickness.
CRect RectInParentOf(const CWnd& window)
{
    CRect r;
    window.GetWindowRect(&r);
    if (CWnd* parent = window.GetParent())
        parent->ScreenToClient(&r);
    return r;
}

// Covers both a child never made and a child object whose window was not created or is already
// destroyed.
bool HasWindow(const CWnd* window)
{
    return window && window->GetSafeHwnd();
}

void MoveTo(CWnd& window, CPoint at)
{
    // The zero size is ignored because of SWP_NOSIZE; stacking order and activation stay as they
    // are.
    window.SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A child object reused for a new record loses its old window first, so that the record can make
// or subclass one again.
void DropWindow(CWnd* child)
{
    if (HasWindow(child))
        child->DestroyWindow();
}

// Builds the record a child is created from: a copy of the block's template, or a default record
// without one. With createControls the block's style, rectangle and extended style replace the
// template's, and id becomes a free one on the parent. Otherwise the template's values and the
// block's own id stand.
template <class Record, class Block> Record ChildRecord(const Block& block, bool createControls, CWnd* parent, UINT& id)
{
    Record record;
    if (block.pTemplate)
        record = *block.pTemplate;
    id = block.id;
    if (createControls)
    {
        record.options |= kCreateWithExStyle;
        record.style = block.style;
        record.rect = block.rect;
        record.exStyle = block.exStyle;
        id = QNGUI_GetFreeRessourceID(parent->GetSafeHwnd());
    }
    return record;
}
} // namespace

IMPLEMENT_DYNAMIC(CQN_ScrollBar, CScrollBar)

BEGIN_MESSAGE_MAP(CQN_ScrollBar, CScrollBar)
    ON_WM_MOVE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CQN_ScrollBar::CQN_ScrollBar()
    : m_pButtonLess(nullptr), m_pButtonMore(nullptr), m_pFaderScroll(nullptr), m_pStaticLess(nullptr),
      m_pStaticMore(nullptr), m_nShowCommand(SW_SHOWNORMAL), m_ptRecorded(-1, -1), m_szLine(1, 1)
{
    CQN_ScrollBarListenerAccu::EndNotificationsWithWindow(m_hWnd);
    CQN_ControlBase::EndNotificationsWithWindow(m_hWnd);
}

CQN_ScrollBar::~CQN_ScrollBar()
{
    static_cast<void>(DeleteChildren()); // the bar goes all the same
}

// Reads the live window style, so a bar without a window counts as horizontal whatever its flags
// say. Init brings the style in line with the orientation flags.
bool CQN_ScrollBar::IsVertical() const
{
    return GetSafeHwnd() && (GetStyle() & SBS_VERT) != 0;
}

// Gives the children a fixed numbering for the two loops below. Another child needs a case here
// and a higher bound in both loops.
CWnd* CQN_ScrollBar::ChildAt(int index) const
{
    switch (index)
    {
    case 0:
        return m_pButtonLess;
    case 1:
        return m_pButtonMore;
    case 2:
        return m_pFaderScroll;
    case 3:
        return m_pStaticLess;
    case 4:
        return m_pStaticMore;
    default:
        return nullptr;
    }
}

// Walks the children without a life check, so fn must not run host code; its callers only read
// styles and rectangles. A child object without a window is passed too, and fn has to test for
// that.
template <class Fn> void CQN_ScrollBar::ForEachChild(Fn&& fn)
{
    for (int i = 0; i < 5; ++i)
        if (CWnd* child = ChildAt(i))
            fn(*child);
}

// The walk for steps that can run listeners, such as moving or showing. It returns false as soon
// as the bar is gone and leaves the remaining children alone; children without a window are
// skipped.
template <class Fn> CQNGoesOn CQN_ScrollBar::TellEachChild(Fn&& fn)
{
    const LifeWatch watch(*this);
    for (int i = 0; i < 5; ++i)
    {
        // Read again each time: nothing is kept of a child across another one's listeners.
        CWnd* child = ChildAt(i);
        if (!HasWindow(child))
            continue;
        fn(*child);
        if (!watch.GoesOn())
            return false;
    }
    return true;
}

// Deletes the five child objects and answers whether the caller may still use the bar. The labels
// need no unregistering, because the bar registers only with the buttons and the fader.
CQNGoesOn CQN_ScrollBar::DeleteChildren()
{
    // Listeners go before the objects, so that a child's last messages reach no half-deleted bar.
    if (m_pButtonLess)
        m_pButtonLess->unregisterListener(static_cast<CQN_UniButtonListener*>(this));
    if (m_pButtonMore)
        m_pButtonMore->unregisterListener(static_cast<CQN_UniButtonListener*>(this));
    if (m_pFaderScroll)
        m_pFaderScroll->unregisterListener(static_cast<CQN_FaderListener*>(this));
    // Each child leaves its place before it is deleted: a host that deletes the bar from the child's
    // listeners has the bar's destructor find only the children still to go.
    const LifeWatch watch(*this);
    // Between deletions only ObjectLives is asked, since the next step needs no more than the
    // member pointers. GoesOn, the answer callers act on, is asked once at the end.
    const auto deleteChild = [&watch](auto*& place) {
        delete std::exchange(place, nullptr);
        return watch.ObjectLives();
    };
    // The || chain stops at the first deletion that took the bar with it, so no pointer is read
    // from a deleted object.
    if (!deleteChild(m_pButtonLess) || !deleteChild(m_pButtonMore) || !deleteChild(m_pFaderScroll) ||
        !deleteChild(m_pStaticLess) || !deleteChild(m_pStaticMore))
        return false;
    return watch.GoesOn();
}

CRect CQN_ScrollBar::RectInParent() const
{
    return RectInParentOf(*this);
}

// ---------------------------------------------------------------------------------------------
// Creation

int CQN_ScrollBar::CreateDefaultScrollBar(CWnd* parent, UINT id, tagsQNSBInitProperties* record)
{
    if (!parent || !record)
        return 0;
    const DWORD options = record->options;
    if (!QNGUI_CreationSteps(this, parent, id, options, record->style, record->rect, 0, qngui::creation::ScrollBar,
                             "SCROLLBAR"))
        return 0;
    // Hiding the children Init deletes, and remaking the children kept, tell their property listeners,
    // which may be the host's: a bar its host took away meanwhile was not made.
    const LifeWatch watch(*this);
    // Init goes before the children: it stores the flags, deletes children of an earlier use and
    // records the corner that FollowBar measures from.
    if (options & QNSB_OPT_INIT)
    {
        Init(record->flags);
        if (!watch.GoesOn())
            return 0;
    }

    const bool createControls = (options & QNSB_OPT_CREATEQNCONTROLS) != 0;
    UINT childId = 0;
    // The order of these blocks matters. The fader fills the room the buttons leave, and each
    // label is placed by its arrow, so the buttons have to exist first.
    if (options & QNSB_OPT_BUTTONLESS)
    {
        tagsQNBInitProperties button =
            ChildRecord<tagsQNBInitProperties>(record->buttonLess, createControls, parent, childId);
        if (!CreateChild(ChildButtonLess, childId, &button, record->buttonLess.offset))
            return 0;
    }
    if (options & QNSB_OPT_BUTTONMORE)
    {
        tagsQNBInitProperties button =
            ChildRecord<tagsQNBInitProperties>(record->buttonMore, createControls, parent, childId);
        if (!CreateChild(ChildButtonMore, childId, &button, record->buttonMore.offset))
            return 0;
    }
    if (options & QNSB_OPT_FADERSCROLL)
    {
        tagsQNFInitProperties fader =
            ChildRecord<tagsQNFInitProperties>(record->faderScroll, createControls, parent, childId);
        if (createControls)
        {
            // A starting range with the thumb at 50 of 100; SetScrollInfo later replaces range,
            // default value and position.
            fader.maximum = 100;
            fader.defaultValue = 50;
            fader.value = 50;
            fader.flags |= QNF_NO_DEFAULT_VALUE_VIA_DBL_CLICK;
        }
        if (!CreateChild(ChildFader, childId, &fader, record->faderScroll.offset))
            return 0;
    }
    if (options & QNSB_OPT_STATICLESS)
    {
        tagsQNSInitProperties label =
            ChildRecord<tagsQNSInitProperties>(record->staticLess, createControls, parent, childId);
        if (!CreateChild(ChildStaticLess, childId, &label, record->staticLess.offset))
            return 0;
        // The same option bit covers the second label. The record is built anew, so nothing of the
        // first label carries over.
        label = ChildRecord<tagsQNSInitProperties>(record->staticMore, createControls, parent, childId);
        if (!CreateChild(ChildStaticMore, childId, &label, record->staticMore.offset))
            return 0;
    }
    // A child that got no window does not make this fail: CreateChild answers false only when the
    // bar itself is gone.
    return 1;
}

// Takes the flags and, for a bar that uses the child controls, resets it to a state without
// children. It can be called before there is a window; the style, the hiding and the recorded
// corner are then left out.
void CQN_ScrollBar::Init(DWORD flags)
{
    Flags = flags;
    if (GetSafeHwnd())
    {
        // Without an orientation flag the style stays as created. With both flags the second step
        // wins and the bar is vertical.
        if (flags & QNSB_FLAG_HORIZONTAL)
            ModifyStyle(SBS_VERT, 0);
        if (flags & QNSB_FLAG_VERTICAL)
            ModifyStyle(0, SBS_VERT);
    }
    if ((flags & QNSB_FLAG_USEQNCONTROLS) == 0)
        return;
    // Hidden as ShowWindow(SW_HIDE) hides, but the given command stays.
    if (GetSafeHwnd())
        CWnd::ShowWindow(SW_HIDE);
    // Either call can run host code that deletes the bar, so the corner below is recorded only if
    // both let it go on.
    if (!ShowChildren(SW_HIDE) || !DeleteChildren())
        return;
    // FollowBar shifts the children by the distance from this corner. If the constructor's (-1,
    // -1) were still there, a bar at (10, 20) would push its children by (11, 21) on the first
    // move.
    if (GetSafeHwnd())
        m_ptRecorded = RectInParent().TopLeft();
}

// Makes or remakes one child and places it. record must point to the properties type that belongs
// to kind, since it is cast without a check. False means only that the bar is gone; a child that
// could not be made, or is not wanted, still answers true.
CQNGoesOn CQN_ScrollBar::CreateChild(EChild kind, UINT id, void* record, const RECT& offset)
{
    CWnd* parent = GetSafeHwnd() ? GetParent() : nullptr;
    if (!UsesControls() || !parent)
        return true;
    const bool vertical = IsVertical();
    // Read before any listener can run; the placement below works from this rectangle.
    const CRect bar = RectInParent();
    const CPoint shift(offset.left, offset.top);
    // Dropping a child's old window, making its new one and placing it tell its property listeners.
    const LifeWatch watch(*this);
    switch (kind)
    {
    case ChildButtonLess:
    case ChildButtonMore: {
        // Read only while the watch says the bar is there.
        CQN_UniButton*& button = kind == ChildButtonLess ? m_pButtonLess : m_pButtonMore;
        // An existing object is reused and only its window replaced, so the bar registers with it
        // just once.
        if (!button)
        {
            button = new CQN_UniButton;
            button->registerListener(static_cast<CQN_UniButtonListener*>(this), 0);
        }
        DropWindow(button);
        if (!watch.GoesOn())
            return false;
        // Creation works on a copy, which leaves the caller's record as it was.
        tagsQNBInitProperties copy(*static_cast<tagsQNBInitProperties*>(record));
        button->CreateDefaultButton(parent, id, &copy);
        if (!watch.GoesOn())
            return false;
        // The button object stays without a window; the other methods pass over it through
        // HasWindow.
        if (!HasWindow(button))
            return true;
        const CSize size = RectInParentOf(*button).Size();
        // The less arrow sits at the bar's top-left corner; the place of the other one depends on
        // its size and the orientation. Only the left and top of offset count here: a bar at x =
        // 10 with offset.left = 2 puts the less arrow at 12.
        const CPoint at = kind == ChildButtonLess ? bar.TopLeft() : ScrollMoreArrowAt(bar, size, vertical);
        MoveTo(*button, at + shift);
        return watch.GoesOn();
    }
    case ChildFader: {
        // Measured after the buttons were placed, so their offsets are already in these
        // rectangles. A missing button is passed on as null.
        const CRect less = HasWindow(m_pButtonLess) ? RectInParentOf(*m_pButtonLess) : CRect();
        const CRect more = HasWindow(m_pButtonMore) ? RectInParentOf(*m_pButtonMore) : CRect();
        CRect area = ScrollFaderArea(bar, HasWindow(m_pButtonLess) ? &less : nullptr,
                                     HasWindow(m_pButtonMore) ? &more : nullptr, vertical);
        // No room is left along the bar, so no fader is made. The methods that use the fader check
        // HasWindow first and manage without it.
        if ((vertical ? area.Height() : area.Width()) <= 0)
            return true;
        if (!m_pFaderScroll)
        {
            m_pFaderScroll = new CQN_Fader;
            m_pFaderScroll->registerListener(static_cast<CQN_FaderListener*>(this), 0);
        }
        DropWindow(m_pFaderScroll);
        if (!watch.GoesOn())
            return false;
        // Each side takes its own offset, so the fader can be resized as well as moved: 16 to 84
        // with left 2 and right -2 becomes 18 to 82.
        area.left += offset.left;
        area.top += offset.top;
        area.right += offset.right;
        area.bottom += offset.bottom;
        tagsQNFInitProperties copy(*static_cast<tagsQNFInitProperties*>(record));
        // The computed area replaces any rectangle from the template or the block.
        copy.rect = area;
        if (Flags.Get() & QNSB_FLAG_NO_QNCONTROL_MESSAGES)
            copy.flags |= QNF_DISABLE_MESSAGES;
        m_pFaderScroll->CreateDefaultFader(parent, id, &copy);
        if (!watch.GoesOn())
            return false;
        // Without a template's INIT the fader would stay silent, and the bar would never hear it.
        if (HasWindow(m_pFaderScroll))
            m_pFaderScroll->SetInitParent(parent);
        return true;
    }
    case ChildStaticLess:
    case ChildStaticMore: {
        const bool less = kind == ChildStaticLess;
        // A reference to the member itself, so that a new label is stored in the bar. It may be
        // used only while the watch says the bar is there.
        CQN_Static*& label = less ? m_pStaticLess : m_pStaticMore;
        if (!label)
            label = new CQN_Static;
        DropWindow(label);
        if (!watch.GoesOn())
            return false;
        tagsQNSInitProperties copy(*static_cast<tagsQNSInitProperties*>(record));
        label->CreateDefaultStatic(parent, id, &copy);
        if (!watch.GoesOn())
            return false;
        // A label is placed relative to its arrow. Without that arrow it stays where its record
        // put it, and the offset is not applied.
        CQN_UniButton* arrow = less ? m_pButtonLess : m_pButtonMore;
        if (!HasWindow(label) || !HasWindow(arrow))
            return true;
        const CSize size = RectInParentOf(*label).Size();
        MoveTo(*label, ScrollLabelAt(RectInParentOf(*arrow), size, vertical, less) + shift);
        return watch.GoesOn();
    }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Scroll information

BOOL CQN_ScrollBar::SetScrollInfo(LPSCROLLINFO info, BOOL redraw)
{
    // The platform's bar asks its owner for its colours while it redraws, the fader's and the
    // children's property listeners may be the host's: a bar that went with any of them answers FALSE.
    const LifeWatch watch(*this);
    const BOOL result = CScrollBar::SetScrollInfo(info, redraw);
    if (!watch.GoesOn())
        return FALSE;
    if (!UsesControls() || !HasWindow(m_pFaderScroll))
        return result;
    // The caller's info may set only some of the fields, so the full state is read back from the
    // platform's bar before the fader is matched to it.
    SCROLLINFO all = {};
    if (!CScrollBar::GetScrollInfo(&all, SIF_ALL))
        return result;
    const SScrollFaderRange range = ScrollFaderRangeFor(all);
    // The range goes in before the position, because the position below is mapped for this same
    // range.
    m_pFaderScroll->SetRange(int(range.minimum), int(range.maximum), int(range.defaultValue));
    if (!watch.GoesOn())
        return FALSE;
    // The 0 keeps the fader from notifying, so a host that sets the scroll information gets no
    // scroll message back; SetScrollPos passes 1 for the opposite effect.
    m_pFaderScroll->SetThumbPos(ScrollMapPosition(all.nPos, IsVertical(), range), 0, 0);
    if (!watch.GoesOn())
        return FALSE;
    float percent = 0.f;
    // Where no percentage can be worked out, thumb and page size stay as they are.
    if (ScrollThumbPercentFor(all, percent))
    {
        if (!ChangeThumbSize(percent))
            return FALSE;
        // nPage is unsigned; the cap keeps the cast from turning negative. A page of 3000000000
        // becomes 2147483647.
        m_pFaderScroll->SetPageSize(int(std::min<UINT>(all.nPage, INT_MAX)));
    }
    return result;
}

// The platform's bar fills the structure, then nTrackPos is replaced by the fader's present value
// mapped back to a scroll position. That happens whatever mask asked for, and it lets an owner
// read the new position while the scroll message is still being handled.
BOOL CQN_ScrollBar::GetScrollInfo(LPSCROLLINFO info, UINT mask)
{
    if (!info)
        return FALSE;
    const BOOL result = CScrollBar::GetScrollInfo(info, mask);
    if (result && UsesControls() && HasWindow(m_pFaderScroll))
    {
        const SScrollFaderRange range = {m_pFaderScroll->getMinimum(), m_pFaderScroll->getMaximum(), 0};
        info->nTrackPos = int(ScrollMapPosition(m_pFaderScroll->GetThumbPos(), IsVertical(), range));
    }
    return result;
}

// With the child controls the position is set on the fader with notification on.
// OnFaderValueChanged then sends the scroll message and stores the position in the platform's bar,
// so the owner hears of this call as it would of a drag.
int CQN_ScrollBar::SetScrollPos(int pos, BOOL /*redraw*/)
{
    if (!UsesControls() || !HasWindow(m_pFaderScroll))
        return CScrollBar::SetScrollPos(pos, TRUE);
    // Read before the fader moves: the notification changes the stored position, and the bar may
    // no longer exist at the return.
    const int previous = CScrollBar::GetScrollPos();
    const SScrollFaderRange range = {m_pFaderScroll->getMinimum(), m_pFaderScroll->getMaximum(), 0};
    // The fader's notification comes back as OnFaderValueChanged, which may delete the bar.
    m_pFaderScroll->SetThumbPos(ScrollMapPosition(pos, IsVertical(), range), 1, 0);
    return previous;
}

void CQN_ScrollBar::SetThumbSize(float percent)
{
    static_cast<void>(ChangeThumbSize(percent)); // the host's own call
}

// Sets the thumb's size in percent and, with QNSB_FLAG_DYNAMICHIDE, hides the children at 100
// percent or more and shows them again below that. False means the bar is gone.
CQNGoesOn CQN_ScrollBar::ChangeThumbSize(float percent)
{
    if (!UsesControls() || !HasWindow(m_pFaderScroll))
        return true;
    // The fader's property listeners, which may be the host's, hear of the new thumb.
    const LifeWatch watch(*this);
    m_pFaderScroll->SetFaderThumbRect(percent);
    if (!watch.GoesOn())
        return false;
    if (Flags.Get() & QNSB_FLAG_DYNAMICHIDE)
    {
        // Takes the fader's own style bit, so a hidden parent does not make the fader count as
        // hidden.
        const bool faderVisible = (m_pFaderScroll->GetStyle() & WS_VISIBLE) != 0;
        if (percent >= 100.f && faderVisible && !ShowChildren(SW_HIDE))
            return false;
        // The host's last command is respected: after ShowWindow(SW_HIDE) a smaller thumb does not
        // bring the children back. ShowChildren is called directly, so hiding at 100 percent
        // leaves m_nShowCommand alone and a later 40 percent can show them again.
        if (percent < 100.f && !faderVisible && m_nShowCommand != SW_HIDE && !ShowChildren(SW_SHOW))
            return false;
    }
    m_pFaderScroll->Invalidate();
    return watch.GoesOn();
}

CSize CQN_ScrollBar::SetLineSize(CSize size)
{
    const CSize previous = m_szLine;
    // cy is the step of a vertical bar, cx that of a horizontal one.
    m_szLine = size;
    return previous;
}

// Starts from zeros, so listeners get an empty record rather than leftovers when the query fails.
// The class's own GetScrollInfo is used for the fader's value in nTrackPos.
SCROLLINFO CQN_ScrollBar::ListenerScrollInfo()
{
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    GetScrollInfo(&info, SIF_ALL);
    return info;
}

CQN_Sender CQN_ScrollBar::MakeSender()
{
    // The control id can be read only from a window; without one the sender carries 0.
    return CQN_Sender(this, GetSafeHwnd() ? GetDlgCtrlID() : 0);
}

// ---------------------------------------------------------------------------------------------
// Visibility and geometry

BOOL CQN_ScrollBar::ShowWindow(int command)
{
    // With the child controls the command goes to the children, and the bar's own window is kept
    // hidden whatever the command is.
    if (!UsesControls())
        return GetSafeHwnd() ? CWnd::ShowWindow(command) : FALSE;
    if (GetSafeHwnd())
    {
        // Hiding the bar's own window has the dialog erase under it and tells the bar's listeners.
        const LifeWatch watch(*this);
        CWnd::ShowWindow(SW_HIDE);
        if (!watch.GoesOn())
            return FALSE;
    }
    // The earlier command stands in for the platform's "was visible" answer: SW_HIDE is 0, and
    // SW_SHOWNORMAL, the initial value, is 1.
    const int previous = m_nShowCommand;
    m_nShowCommand = command;
    static_cast<void>(ShowChildren(command)); // the last step: nothing of the bar follows it
    return previous;
}

CQNGoesOn CQN_ScrollBar::ShowChildren(int command)
{
    return TellEachChild([command](CWnd& child) { child.ShowWindow(command); });
}

// With the child controls one child with WS_VISIBLE is enough. Unlike the platform's function,
// this does not look at whether the parents are visible.
BOOL CQN_ScrollBar::IsWindowVisible()
{
    if (!UsesControls())
        return GetSafeHwnd() ? CWnd::IsWindowVisible() : FALSE;
    BOOL visible = FALSE;
    ForEachChild([&](CWnd& child) {
        if (child.GetSafeHwnd() && (child.GetStyle() & WS_VISIBLE) != 0)
            visible = TRUE;
    });
    return visible;
}

// Gives the bar's screen rectangle, adjusted to its thickest child when the child controls are
// used. Children 16 and 20 wide on a vertical bar give a thickness of 20; without child windows it
// is 0.
void CQN_ScrollBar::GetWindowRect(LPRECT rect)
{
    if (!rect)
        return;
    CWnd::GetWindowRect(rect);
    if (!UsesControls())
        return;
    const bool vertical = IsVertical();
    int thickness = 0;
    ForEachChild([&](CWnd& child) {
        if (!child.GetSafeHwnd())
            return;
        CRect r;
        child.CWnd::GetWindowRect(&r);
        thickness = std::max(thickness, vertical ? r.Width() : r.Height());
    });
    *rect = ScrollBarRectOfThickness(CRect(*rect), thickness, vertical);
}

// Measures the bars that have windows, works out both places and the remaining area, then moves
// them. area is written only after every move went through, so it keeps the caller's values when a
// bar went meanwhile. True needs at least one bar with a window.
bool CQN_ScrollBar::PlaceScrollBars(CQN_ScrollBar* horizontal, CQN_ScrollBar* vertical, RECT* area)
{
    if (!area)
        return false;
    CRect h, v;
    const bool hasH = HasWindow(horizontal), hasV = HasWindow(vertical);
    if (hasH)
        horizontal->GetWindowRect(&h);
    if (hasV)
        vertical->GetWindowRect(&v);
    const SScrollBarsPlacement placed = ScrollPlaceBars(CRect(*area), hasH ? &h : nullptr, hasV ? &v : nullptr);
    // Each move tells the bars' and their children's listeners, which may be the host's: where either
    // bar went, nothing more is placed and the answer is false.
    std::optional<LifeWatch> watchH, watchV;
    if (hasH)
        watchH.emplace(*horizontal);
    if (hasV)
        watchV.emplace(*vertical);
    // Both watches are asked after each move, because a listener of one bar may delete the other.
    const auto gone = [&] { return (watchH && !watchH->GoesOn()) || (watchV && !watchV->GoesOn()); };
    if (hasH)
    {
        horizontal->MoveWindow(&placed.horizontal, TRUE);
        if (gone())
            return false;
    }
    if (hasV)
    {
        vertical->MoveWindow(&placed.vertical, TRUE);
        if (gone())
            return false;
    }
    *area = placed.area;
    return hasH || hasV;
}

BOOL CQN_ScrollBar::SetHostWindowRgn(CWnd* host, int type, const RECT* margins)
{
    if (!host || !margins || !host->GetSafeHwnd())
        return FALSE;
    CRect client;
    host->GetClientRect(&client);
    CRgn region;
    if (!region.CreateRectRgnIndirect(ScrollHostRegionRect(client, type, *margins)))
        return FALSE;
    // The system takes over the region only on success. After a failure the region object still
    // owns it and frees it on return.
    if (!host->SetWindowRgn(static_cast<HRGN>(region.GetSafeHandle()), TRUE))
        return FALSE;
    region.Detach(); // the window owns it now
    return TRUE;
}

void CQN_ScrollBar::OnMove(int x, int y)
{
    CScrollBar::OnMove(x, y);
    if (UsesControls() && GetParent())
        static_cast<void>(FollowBar()); // the handler's last step
}

// Shifts the children by the distance the bar moved since its corner was last recorded. False
// means the bar went while they were moved.
CQNGoesOn CQN_ScrollBar::FollowBar()
{
    // The window's corner rather than WM_MOVE's client corner: Init records that corner. WM_MOVE and
    // WM_SIZE both come here first, so the children follow whichever of them arrives first.
    const CPoint now = RectInParent().TopLeft();
    const CSize delta = now - m_ptRecorded;
    // Stored before the children move, so that a further move message arriving meanwhile measures
    // from the new corner and does not shift them twice.
    m_ptRecorded = now;
    // The second message of a combined move and resize ends here. Otherwise a corner going from
    // (10, 10) to (15, 10) moves each child 5 to the right.
    if (delta == CSize(0, 0))
        return true;
    return TellEachChild([delta](CWnd& child) { MoveTo(child, RectInParentOf(child).TopLeft() + delta); });
}

void CQN_ScrollBar::OnSize(UINT type, int cx, int cy)
{
    // The children's property listeners may be the host's.
    const LifeWatch watch(*this);
    // The children follow a move first, as the resizing below changes only the fader's length and
    // the place of the more arrow.
    if (UsesControls() && GetParent() && !FollowBar())
        return;
    // The layout needs all three rectangles, so it is skipped unless both arrows and the fader
    // have windows.
    if (UsesControls() && HasWindow(m_pButtonLess) && HasWindow(m_pButtonMore) && HasWindow(m_pFaderScroll))
    {
        const DWORD flags = Flags.Get();
        // Without an orientation flag the window's style decides.
        const bool horizontal =
            (flags & QNSB_FLAG_HORIZONTAL) != 0 || ((flags & QNSB_FLAG_VERTICAL) == 0 && !IsVertical());
        const CRect bar = RectInParent();
        const CRect less = RectInParentOf(*m_pButtonLess);
        const CRect more = RectInParentOf(*m_pButtonMore);
        const CRect fader = RectInParentOf(*m_pFaderScroll);
        if (horizontal)
        {
            // The fader gets what the arrows leave: 200 minus 16 and 16 is 168. A bar shorter than
            // its arrows gives 0 and not a negative width.
            const int width = std::max(0, bar.Width() - less.Width() - more.Width());
            m_pFaderScroll->SetWindowPos(nullptr, 0, 0, width, fader.Height(),
                                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            if (!watch.GoesOn())
                return;
            // Puts the more arrow flush with the bar's far end and keeps its position across the
            // bar: left 10, width 200 and an arrow of 16 give x = 194.
            MoveTo(*m_pButtonMore, CPoint(bar.left + bar.Width() - more.Width(), more.top));
        }
        else
        {
            const int height = std::max(0, bar.Height() - less.Height() - more.Height());
            m_pFaderScroll->SetWindowPos(nullptr, 0, 0, fader.Width(), height,
                                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            if (!watch.GoesOn())
                return;
            MoveTo(*m_pButtonMore, CPoint(more.left, bar.top + bar.Height() - more.Height()));
        }
        if (!watch.GoesOn())
            return;
        // The same percentage is set again because the fader's length has changed; a negative
        // value is not passed on.
        const float percent = m_pFaderScroll->GetFaderThumbRect();
        if (percent >= 0.f)
            m_pFaderScroll->SetFaderThumbRect(percent);
    }
    CScrollBar::OnSize(type, cx, cy);
}

void CQN_ScrollBar::OnDestroy()
{
    // The children are siblings on the parent: without this they would stay when only the bar's
    // window goes.
    if (!DeleteChildren())
        return;
    CScrollBar::OnDestroy();
}

// ---------------------------------------------------------------------------------------------
// The children's events

CWnd* CQN_ScrollBar::GetScrollTarget() const
{
    // The owner is the parent unless another one was set, so scroll messages can be directed to a
    // different window.
    return GetSafeHwnd() ? GetOwner() : nullptr;
}

// Sends the platform's scroll message for the bar's orientation. False means only that the bar
// went during the message; being silenced by its flag or having no target counts as going on.
CQNGoesOn CQN_ScrollBar::SendScroll(int code, int position)
{
    if (Flags.Get() & QNSB_FLAG_NO_MESSAGES)
        return true;
    CWnd* target = GetScrollTarget();
    if (!target)
        return true;
    const LifeWatch watch(*this);
    // The message has 16 bits for the position, so 70000 arrives as 4464; the full value is in
    // nTrackPos of GetScrollInfo. The bar's handle as the last argument marks the message as
    // coming from a scroll bar control.
    target->SendMessage(IsVertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(WORD(code), WORD(position)),
                        reinterpret_cast<LPARAM>(m_hWnd));
    return watch.GoesOn();
}

void CQN_ScrollBar::qnbLButtonDown(CQN_Sender* sender, UINT, CPoint*)
{
    OnArrowPressed(sender);
}

void CQN_ScrollBar::qnbLButtonDblClk(CQN_Sender* sender, UINT, CPoint*)
{
    // In a fast series of clicks the platform reports every second press as a double click;
    // without this those presses would not scroll.
    OnArrowPressed(sender);
}

void CQN_ScrollBar::qnfValueChanged(CQN_Sender*, long value, bool)
{
    OnFaderValueChanged(value);
}

bool CQN_ScrollBar::qnfPageRequest(CQN_Sender*, long step)
{
    return OnPageRequest(step);
}

// Handles a press on either arrow. Normally the fader is moved and its notification does the rest.
// With QNSB_FLAG_NOINTERNALUPDATE, or without a fader, only a line message is sent and the owner
// has to do the scrolling. The arrow listeners are told in both cases, as long as the bar is still
// there.
void CQN_ScrollBar::OnArrowPressed(CQN_Sender* sender)
{
    if (!sender)
        return;
    const bool less = sender->m_pSender == static_cast<void*>(m_pButtonLess);
    // A sender that is neither arrow is ignored.
    if (!less && sender->m_pSender != static_cast<void*>(m_pButtonMore))
        return;
    const bool vertical = IsVertical();
    CQN_Fader* fader = HasWindow(m_pFaderScroll) ? m_pFaderScroll : nullptr;
    const LifeWatch watch(*this);
    if (fader && (Flags.Get() & QNSB_FLAG_NOINTERNALUPDATE) == 0)
    {
        // Towards the maximum is up on vertical bars, right on horizontal ones.
        const long step = vertical ? m_szLine.cy : m_szLine.cx;
        // True for the less arrow of a vertical bar and the more arrow of a horizontal one: with a
        // step of 1, both ask for 51 from a value of 50.
        const bool towardsMaximum = vertical == less;
        fader->SetThumbPos(fader->getValue() + (towardsMaximum ? step : -step), 1, 0);
    }
    else
    {
        const long value = fader ? fader->getValue() : 0;
        // Without a fader no limit is known, so both directions count as open and the owner
        // decides.
        const bool belowMaximum = !fader || value < fader->getMaximum();
        const bool aboveMinimum = !fader || fader->getMinimum() < value;
        // -1 stands for "send nothing", since 0 is a real code, SB_LINEUP. On a vertical bar the
        // fader's maximum is the upper end, which is why line up depends on belowMaximum.
        int code = -1;
        if (vertical)
            code = less ? (belowMaximum ? SB_LINEUP : -1) : (aboveMinimum ? SB_LINEDOWN : -1);
        else
            code = less ? SB_LINELEFT : (belowMaximum ? SB_LINERIGHT : -1);
        if (code >= 0 && !SendScroll(code, 0))
            return;
    }
    if (!watch.GoesOn())
        return;
    // Read after the move or the message, so that listeners see the resulting state.
    SCROLLINFO info = ListenerScrollInfo();
    CQN_Sender bar = MakeSender();
    static_cast<void>(NotifyArrowPressed(&bar, &info, less));
}

// The path of a fader change that notifies, whether from the user, an arrow or SetScrollPos: the
// value is mapped to a scroll position, sent to the owner, stored in the platform's bar and then
// reported to the listeners.
void CQN_ScrollBar::OnFaderValueChanged(long value)
{
    if (!HasWindow(m_pFaderScroll))
        return;
    const SScrollFaderRange range = {m_pFaderScroll->getMinimum(), m_pFaderScroll->getMaximum(), 0};
    const int position = int(ScrollMapPosition(value, IsVertical(), range));
    if (!SendScroll(SB_THUMBPOSITION, position))
        return;
    // The platform's bar asks its owner for its colours while it redraws.
    const LifeWatch watch(*this);
    // The base class's method, because the bar's own SetScrollPos would set the fader again with
    // notification and lead straight back here.
    CScrollBar::SetScrollPos(position, TRUE);
    if (!watch.GoesOn())
        return;
    SCROLLINFO info = ListenerScrollInfo();
    CQN_Sender bar = MakeSender();
    static_cast<void>(NotifyPositionChanged(&bar, &info));
}

// Answers a fader's page request. True leaves the paging to the fader; false means the owner was
// sent a page message instead. That happens only with QNSB_FLAG_NOINTERNALUPDATE set, messages
// allowed and a target present.
bool CQN_ScrollBar::OnPageRequest(long step)
{
    const DWORD flags = Flags.Get();
    if (!GetScrollTarget() || (flags & QNSB_FLAG_NOINTERNALUPDATE) == 0 || (flags & QNSB_FLAG_NO_MESSAGES) != 0)
        return true;
    const bool vertical = IsVertical();
    CQN_Fader* fader = HasWindow(m_pFaderScroll) ? m_pFaderScroll : nullptr;
    const long value = fader ? fader->getValue() : 0;
    const bool atMaximum = fader && value >= fader->getMaximum();
    const bool atMinimum = fader && value <= fader->getMinimum();
    int code = -1;
    // On a vertical bar a positive step goes up: step 1 below the maximum gives SB_PAGEUP, and
    // step -1 above the minimum gives SB_PAGEDOWN. At the limit the code stays -1 and no message
    // is sent.
    if (vertical)
        code = step < 1 ? (atMinimum ? -1 : SB_PAGEDOWN) : (atMaximum ? -1 : SB_PAGEUP);
    else
        code = step < 0 ? SB_PAGELEFT : (atMaximum ? -1 : SB_PAGERIGHT);
    if (code < 0)
        return true;
    // The answer can be dropped because nothing of the bar is used after this.
    static_cast<void>(SendScroll(code, 0));
    return false;
}
