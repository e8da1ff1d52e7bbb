// CQN_ScrollBar: a scroll bar that can hand its look and its input to library controls. With
// QNSB_FLAG_USEQNCONTROLS it puts an arrow button at each end (CQN_UniButton, "less" at the top or
// left, "more" at the bottom or right), a fader between them as track and thumb (CQN_Fader) and
// optionally a label beyond each arrow (CQN_Static). The children are siblings of the bar on its
// parent and are owned by the bar. The native scroll bar window stays in place, hidden, and keeps
// range, page and position; the fader mirrors them. Without that flag the bar is the native one.
//
// Vertical bars (SBS_VERT) turn the fader round so that its maximum sits at the top: position =
// fader maximum + fader minimum - fader value.
//
// Messages to the owner: WM_HSCROLL or WM_VSCROLL (sent; lParam the bar's window) go to the window
// set with SetOwner, else to the parent: SB_THUMBPOSITION with the position after every change of
// the fader's value (drags, keys, the wheel, paging, arrows, SetScrollPos), and with
// QNSB_FLAG_NOINTERNALUPDATE the line and page codes of the arrows and page clicks instead of moving
// the fader. None with QNSB_FLAG_NO_MESSAGES. SetScrollPos on a bar with a fader notifies like a
// drag: an owner that answers SB_THUMBPOSITION by scrolling to that position changes nothing.
// The fader sends its own scroll messages to the parent besides, unless the flags hold
// QNSB_FLAG_NO_QNCONTROL_MESSAGES.
// Listeners (CQN_ScrollBarListener): qnsbPositionChanged after each of the fader's changes,
// qnsbArrowPressed after each arrow press.
// Messages handled: WM_MOVE and WM_SIZE (the children follow the bar), WM_DESTROY (the children go
// with the bar's window).
//
// ShowWindow, IsWindowVisible, GetWindowRect, SetScrollInfo, GetScrollInfo and SetScrollPos hide the
// window's members of those names (they are not virtual): call them on a CQN_ScrollBar.
// An owner's answer to a scroll message may delete the bar; the bar touches nothing of itself then.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <memory>

#include "QNGUIExport.h"
#include "QNLifeToken.h"
#include "QNSBInitProperties.h"
#include "QN_ControlBase.h"
#include "QN_FaderListener.h"
#include "QN_ScrollBarListenerAccu.h"
#include "QN_UniButtonListener.h"
#include "SmartPointer.h"

class CQN_Fader;
class CQN_Static;
class CQN_UniButton;

// Behaviour flags (the Flags property; vocabulary rows QNSB_FLAG_*).
constexpr DWORD QNSB_FLAG_NONE = 0x0;
constexpr DWORD QNSB_FLAG_USEQNCONTROLS = 0x1;          // the child controls; the native window is hidden
constexpr DWORD QNSB_FLAG_DYNAMICHIDE = 0x2;            // children hidden while the page covers the range
constexpr DWORD QNSB_FLAG_NOINTERNALUPDATE = 0x4;       // arrows and pages send line and page codes instead
constexpr DWORD QNSB_FLAG_HORIZONTAL = 0x8;             // Init clears SBS_VERT; horizontal layout on resize
constexpr DWORD QNSB_FLAG_VERTICAL = 0x10;              // Init sets SBS_VERT; vertical layout on resize
constexpr DWORD QNSB_FLAG_NO_MESSAGES = 0x20;           // no scroll messages to the owner
constexpr DWORD QNSB_FLAG_NO_QNCONTROL_MESSAGES = 0x40; // the fader is made with QNF_DISABLE_MESSAGES

class QNGUI_API CQN_ScrollBar : public CScrollBar,
                                public CQN_UniButtonListener,
                                public CQN_FaderListener,
                                public CQN_ControlBase,
                                public CQN_ScrollBarListenerAccu,
                                public CQNLifeToken
{
    DECLARE_DYNAMIC(CQN_ScrollBar)

  public:
    CQN_ScrollBar();
    // Deletes the children (their windows with them).
    ~CQN_ScrollBar() override;

    // Attributes
    // The children, null while absent. The bar owns them; valid until Init or the end of the bar or
    // of its window.
    CQN_UniButton* GetArrow(bool less) const { return less ? m_pButtonLess : m_pButtonMore; }
    CQN_Fader* GetFader() const { return m_pFaderScroll; }
    CQN_Static* GetLabel(bool less) const { return less ? m_pStaticLess : m_pStaticMore; }
    bool IsVertical() const;
    bool UsesControls() { return (Flags.Get() & QNSB_FLAG_USEQNCONTROLS) != 0; }

    // CQN_ScrollBarListenerAccu's registration, so that bar.registerListener(listener, mask) needs no
    // qualification.
    void registerListener(CQN_Listener* listener, long mask)
    {
        CQN_ScrollBarListenerAccu::registerListener(listener, mask);
    }
    void unregisterListener(CQN_Listener* listener) { CQN_ScrollBarListenerAccu::unregisterListener(listener); }

    // Operations
    // Applies the record's steps in this order, each when its bit is set: SUBCLASS, CREATE, MOVEWINDOW,
    // INIT, then the children: less arrow, more arrow, fader, both labels. 0 for a null parent or
    // record or a failed subclassing or creation; failures of the children are not reported.
    int CreateDefaultScrollBar(CWnd* parent, UINT id, tagsQNSBInitProperties* record);
    // The flags become the Flags property (the orientation flags set the style). With
    // QNSB_FLAG_USEQNCONTROLS the native window is hidden, the children are deleted (the next
    // CreateDefaultScrollBar makes them again) and the bar's place is recorded.
    void Init(DWORD flags);
    // The native call, then range, page and position mirrored onto the fader without notification;
    // FALSE when the fader's property listeners took the bar or its window away meanwhile.
    BOOL SetScrollInfo(LPSCROLLINFO info, BOOL redraw = TRUE);
    // The native information; with a fader nTrackPos is the fader's position.
    BOOL GetScrollInfo(LPSCROLLINFO info, UINT mask = SIF_ALL);
    // Answers the previous native position. With a fader it moves the fader with notification, which
    // comes back as SB_THUMBPOSITION to the owner and sets the native position. Otherwise only the
    // native position is set.
    int SetScrollPos(int pos, BOOL redraw = TRUE);
    // The fader's thumb length in percent of its track (gadget faders). With QNSB_FLAG_DYNAMICHIDE the
    // children hide at 100 or more and show again below.
    void SetThumbSize(float percent);
    // The arrows' step: cx on horizontal bars, cy on vertical ones. Answers the previous one.
    CSize SetLineSize(CSize size);
    // With child controls: the command goes to every child, the native window stays hidden, and the
    // previously given command is answered. Otherwise the window's own.
    BOOL ShowWindow(int command);
    // With child controls whether a child is visible.
    BOOL IsWindowVisible();
    // The window rectangle (screen); with child controls as thick as the thickest child.
    void GetWindowRect(LPRECT rect);
    // Lays the bars (either may be null) along the bottom and the right of area, in their parent's
    // client coordinates, and shrinks area by them. False for a null area or when no bar was moved.
    static bool PlaceScrollBars(CQN_ScrollBar* horizontal, CQN_ScrollBar* vertical, RECT* area);
    // The host's window region: its client rectangle widened by the margins, without the bottom
    // margin for types 0 and 3 and without the right margin for types 1 and 3, so that native scroll
    // bars in the frame fall outside it. FALSE for a null host or margins or a host without a window.
    static BOOL SetHostWindowRgn(CWnd* host, int type, const RECT* margins);

    // Overrides (the listeners of the children)
    void qnbLButtonDown(CQN_Sender* sender, UINT flags, CPoint* point) override;
    void qnbLButtonDblClk(CQN_Sender* sender, UINT flags, CPoint* point) override;
    void qnfValueChanged(CQN_Sender* sender, long value, bool horizontal) override;
    bool qnfPageRequest(CQN_Sender* sender, long step) override;
    bool qnfPaintWithoutAlpha(CQN_Sender*, CDC*, CRect&) override { return false; }
    bool qnfMouseWheel(CQN_Sender*, unsigned short, CPoint*) override { return false; }

  protected:
    // Implementation
    afx_msg void OnMove(int x, int y);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    // The child kinds in their creation order.
    enum EChild
    {
        ChildButtonLess = 1,
        ChildButtonMore = 2,
        ChildFader = 3,
        ChildStaticLess = 4,
        ChildStaticMore = 5,
    };
    // Makes (or remakes) one child from its record; offset moves it (see tagsQNSBChildBlock). The
    // child's property listeners may be the host's: answers whether the caller may go on.
    CQNGoesOn CreateChild(EChild kind, UINT id, void* record, const RECT& offset);
    void OnArrowPressed(CQN_Sender* sender);
    void OnFaderValueChanged(long value);
    bool OnPageRequest(long step);
    // The window the scroll messages go to: the owner set with SetOwner, else the parent; null for none.
    CWnd* GetScrollTarget() const;
    using LifeWatch = CQNLifeToken::Watch;
    // WM_HSCROLL or WM_VSCROLL to the target, unless QNSB_FLAG_NO_MESSAGES; answers whether the
    // caller may go on.
    CQNGoesOn SendScroll(int code, int position);
    // The native information with nTrackPos the fader's position.
    SCROLLINFO ListenerScrollInfo();
    CQN_Sender MakeSender();
    // Deletes every child. A child's window tells its property listeners as it goes, and those may be
    // the host's: answers as FollowBar. The children a host's deletion of the bar leaves are deleted
    // by it; those left after a host destroyed only the bar's window are deleted all the same.
    CQNGoesOn DeleteChildren();
    // Moves the children by the bar's move since the recorded place. The children's property listeners
    // may be the host's: answers whether the caller may go on.
    CQNGoesOn FollowBar();
    // Shows or hides every child; answers as FollowBar.
    CQNGoesOn ShowChildren(int command);
    // SetThumbSize, answering as FollowBar.
    CQNGoesOn ChangeThumbSize(float percent);
    // The bar's window rectangle in its parent's client coordinates.
    CRect RectInParent() const;
    // The child of position 0 to 4 (less arrow, more arrow, fader, less label, more label); null when absent.
    CWnd* ChildAt(int index) const;
    // Each existing child, less arrow first.
    template <class Fn> void ForEachChild(Fn&& fn);
    // Each child with a window, less arrow first, for a call whose listeners may be the host's: stops
    // and answers false once the bar or its window went.
    template <class Fn> CQNGoesOn TellEachChild(Fn&& fn);

  private:
    CQN_UniButton* m_pButtonLess;
    CQN_UniButton* m_pButtonMore;
    CQN_Fader* m_pFaderScroll;
    CQN_Static* m_pStaticLess;
    CQN_Static* m_pStaticMore;
    int m_nShowCommand;
    CPoint m_ptRecorded;
    CSize m_szLine;
};
