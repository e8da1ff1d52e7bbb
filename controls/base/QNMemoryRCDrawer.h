// CQNMemoryRCDrawer<CQN_SimpleControl>: the window base of the controls that take part in a skinned
// dialog's composite drawing (button, label, fader, knob, level meter, colour wheel). The control
// draws into its own render context; a dialog that is a memory-drawing handler composes the controls'
// contexts into one composite, and each control's window copies its rectangle out of it (control
// blitting) or is not painted at all while the dialog draws and routes the mouse itself (virtual
// blitting).
//
// Registration: OnControlInitialized registers with the parent when the parent window's object is an
// IQNMemoryRCDrawingHandler that activates memory drawing; the drawing manager then is the only
// listener of the control's CQNMemoryRCDrawerListenerAccu. The drawing mode (1 normal, 2 virtual
// blitting) is decided at the first registration and kept for the control's life. In mode 2 the
// control answers Visibility and IsEnabled from its control data, not from its window (the dialog
// may hide the control windows).
//
// Messages handled besides the window base's: WM_WINDOWPOSCHANGING (the rectangle update, when the
// change only moves or only sizes), WM_WINDOWPOSCHANGED (a move or a resize invalidates the control
// while memory drawing is active, so that the composite holds it at its new place), WM_SHOWWINDOW
// (the whole-control invalidation while memory drawing is active). SetParent moves the registration
// to the new parent.
// Notifications to the drawing manager: activation question, rectangle update, invalidated,
// whole-control invalidation, unregister, paint to device context, mouse action.
//
// The derived control supplies DrawToMemoryRC and DoMouseAction; its paint handler asks
// IsMemoryRCDrawingActivated and, when it is true, copies from the composite (only when the parent has
// WS_CLIPCHILDREN) instead of drawing itself.
//
// The control has two listener accumulators (property changes and memory drawing); name the one
// meant when registering (control.CQNMemoryRCDrawerListenerAccu::RegisterListener(...)).
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "IQNMemoryRCDrawer.h"
#include "IQNMemoryRCDrawingHandler.h"
#include "QNControlRC.h"
#include "QNMemoryRCDrawerListenerAccu.h"
#include "QN_SimpleControl.h"

template <class TBase>
class CQNMemoryRCDrawer : public TBase, public IQNMemoryRCDrawer, public CQNMemoryRCDrawerListenerAccu
{
  public:
    enum : int
    {
        DrawingModeUndecided = 0,
        DrawingModeNormal = 1,
        DrawingModeVirtualBlitting = 2,
    };

    CQNMemoryRCDrawer() : m_bMemoryRCInvalid(true), m_nDrawingMode(DrawingModeUndecided) {}
    ~CQNMemoryRCDrawer() override { static_cast<void>(UnregisterForMemoryDrawing()); }

    // Attributes
    int GetDrawingMode() const { return m_nDrawingMode; }

    // Operations
    // Re-parents the window and moves the memory-drawing registration to the new parent when that is
    // a drawing handler; answers the previous parent (a temporary object when it has none of its own).
    CWnd* SetParent(CWnd* parent)
    {
        if (!this->m_hWnd)
            return nullptr;
        const HWND newParent = parent ? parent->GetSafeHwnd() : nullptr;
        const HWND previous = ::SetParent(this->m_hWnd, newParent);
        CWnd* previousWnd = CWnd::FromHandle(previous);
        if (previous == newParent)
            return previousWnd;
        // Keys, presses and tool-tip requests go to the parent the control has now.
        this->m_hWndParent = ::GetParent(this->m_hWnd);
        if (!UnregisterForMemoryDrawing())
            return previousWnd;
        bool registered = false;
        if (IQNMemoryRCDrawingHandler* handler = HandlerOf(newParent))
            static_cast<void>(RegisterForMemoryDrawing(handler, registered)); // the host's own call
        return previousWnd;
    }

    // Overrides
    // The shared finish of the memory-drawn controls: the base's, registration with the parent, the
    // render context's size, then the first drawing into it.
    void OnControlInitialized() override
    {
        TBase::OnControlInitialized();
        bool composed = false;
        if (!RegisterForMemoryDrawing(HandlerOf(this->m_hWndParent), composed))
            return;
        m_MemoryRC.Size = this->Size.Get();
        DrawOnceInitialized(composed);
    }

    EVisibility getVisibility() override
    {
        return IsVirtualBlittingModeInUse() ? this->GetNoneCWndRelatedVisibility() : TBase::getVisibility();
    }

    int getIsEnabled() override
    {
        return IsVirtualBlittingModeInUse() ? this->GetNoneCWndRelatedIsEnabled() : TBase::getIsEnabled();
    }

    // IQNMemoryRCDrawer
    // The activation question, asked of the listeners (the drawing manager asks its dialog); a control
    // whose listener destroyed it is not drawn in memory.
    bool IsMemoryRCDrawingActivated(memorydrawing::MemoryDrawingActivationDetails& details) override
    {
        bool activated = false;
        return AskActivation(details, activated) && activated;
    }

    // With true: announces the control's rectangle as invalidated (the manager has the control draw
    // itself and the dialog repaint); the flag reads true during that notification and false after.
    void InvalidateMemoryRC(bool invalid) override
    {
        m_bMemoryRCInvalid = invalid;
        if (!invalid)
            return;
        const typename TBase::LifeWatch watch(*this);
        static_cast<void>(NotifyInvalidated(this, ControlRect()));
        if (watch.ObjectLives())
            m_bMemoryRCInvalid = false;
    }

    bool IsMemoryRCInvalid() override { return m_bMemoryRCInvalid; }

    // point in the dialog's client coordinates. A disabled control is never hit; one holding the
    // mouse always is; otherwise the point must lie in the control's rectangle (right and bottom
    // edges excluded) and in its render context's visibility mask.
    bool IsHitByMouse(const CQNPoint<int>& point) override
    {
        const unsigned int state = this->State.Get();
        if ((state & QNSTATE_ENABLED) == 0)
            return false;
        if ((state & (QNSTATE_LBUTTONHELD | QNSTATE_RBUTTONHELD)) != 0)
            return true;
        const CQNPoint<int> at = this->Position.Get();
        const CQNSize<int> size = this->Size.Get();
        if (point.x < at.x || point.x >= at.x + size.cx || point.y < at.y || point.y >= at.y + size.cy)
            return false;
        return m_MemoryRC.IsVisibleAt(point.x - at.x, point.y - at.y);
    }

    IQNMemoryRC* GetMemoryRC() override { return &m_MemoryRC; }

    // Hands a mouse action at a client point to the drawing manager, which routes it to the drawer
    // under the point.
    void HandleMouseAction(memorydrawing::MouseActionArgs& args) override
    {
        const CQNPoint<int> at = this->Position.Get();
        args.ptComposite.x = at.x + args.ptControl.x;
        args.ptComposite.y = at.y + args.ptControl.y;
        static_cast<void>(NotifyMouseAction(this, args));
    }

    // Has the dialog copy the control's part of its composite into dc.
    void CopyFromCompositeMemoryRC(CDC* dc) override
    {
        static_cast<void>(NotifyPaintToDeviceContext(this, dc, ControlRect()));
    }

  protected:
    // Implementation
    // The activation question, asked of the listeners; `activated` tells their answer.
    CQNGoesOn AskActivation(memorydrawing::MemoryDrawingActivationDetails& details, bool& activated)
    {
        activated = false;
        const typename TBase::LifeWatch watch(*this);
        return NotifyRCDrawingActivation(this, details, activated) && watch.GoesOn();
    }

    // `registered` tells whether the handler took the control. The drawing mode is decided at the first
    // call. The handler's activation question may run the host's code.
    CQNGoesOn RegisterForMemoryDrawing(IQNMemoryRCDrawingHandler* handler, bool& registered)
    {
        registered = false;
        const typename TBase::LifeWatch watch(*this);
        memorydrawing::MemoryDrawingActivationDetails details;
        if (handler && handler->IsMemoryRCDrawingActivated(details))
        {
            if (!watch.GoesOn())
                return false;
            registered = handler->RegisterMemoryRCDrawer(static_cast<IQNMemoryRCDrawer*>(this));
        }
        if (!watch.GoesOn())
            return false;
        if (m_nDrawingMode == DrawingModeUndecided)
        {
            memorydrawing::MemoryDrawingActivationDetails answer;
            bool activated = false;
            if (!AskActivation(answer, activated))
                return false;
            m_nDrawingMode = answer.nMode == 1 ? DrawingModeVirtualBlitting : DrawingModeNormal;
        }
        return true;
    }

    CQNGoesOn UnregisterForMemoryDrawing()
    {
        // The control leaves its manager also when the window went meanwhile.
        const typename TBase::LifeWatch watch(*this);
        static_cast<void>(NotifyUnregister(this));
        if (watch.ObjectLives())
            CQNMemoryRCDrawerListenerAccu::Clear();
        return watch.GoesOn();
    }

    bool IsVirtualBlittingModeInUse() const { return m_nDrawingMode == DrawingModeVirtualBlitting; }

    // The first drawing of a control just initialised. A window that cannot be seen yet (one of a
    // dialog still being loaded) and that no composite takes draws at its first paint instead: the
    // context holds only what shows of the window, so a drawing now would be thrown away when it
    // comes to show.
    void DrawOnceInitialized(bool composed)
    {
        if (composed || !this->m_hWnd || this->CanBeSeen())
            DrawToMemoryRC(nullptr);
    }

    // The render context covers only the part of the window that can be seen (or, drawn for a
    // picture, what the picture holds), however large the window is; true when that part changed
    // and the drawer has to draw the context again.
    bool FitMemoryRCToWindow(CDC* target) { return m_MemoryRC.SetVisibleArea(this->m_hWnd, target); }

    // The drawing handler behind a window: its permanent object, when that is one.
    static IQNMemoryRCDrawingHandler* HandlerOf(HWND window)
    {
        return window ? dynamic_cast<IQNMemoryRCDrawingHandler*>(CWnd::FromHandlePermanent(window)) : nullptr;
    }

    // (x, y, x + cx, y + cy) of Position and Size.
    CQNRect<int> ControlRect()
    {
        const CQNPoint<int> at = this->Position.Get();
        const CQNSize<int> size = this->Size.Get();
        return CQNRect<int>(at.x, at.y, at.x + size.cx, at.y + size.cy);
    }

    // A change that only moves or only sizes reports the window's rectangle before the change; the
    // manager repaints old and new place from it at the next invalidation.
    afx_msg void OnWindowPosChanging(WINDOWPOS* pos)
    {
        this->Default();
        if (pos && (pos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != 0)
            static_cast<void>(NotifyRectChanged(this, ToQNRect(this->GetWindowRectInParent())));
    }

    // The window copies its rectangle out of the composite, which holds the control where it was
    // composed last: after a move or a resize the control draws itself again and the dialog composes
    // it at its new place (WM_MOVE and WM_SIZE have updated Position and Size by then).
    afx_msg void OnWindowPosChanged(WINDOWPOS* pos)
    {
        const typename TBase::LifeWatch watch(*this);
        this->Default();
        if (!watch.GoesOn() || !this->m_hWnd || !pos ||
            (pos->flags & (SWP_NOMOVE | SWP_NOSIZE)) == (SWP_NOMOVE | SWP_NOSIZE))
            return;
        memorydrawing::MemoryDrawingActivationDetails details;
        bool activated = false;
        if (AskActivation(details, activated) && activated)
            InvalidateMemoryRC(true);
    }

    afx_msg void OnShowWindow(BOOL show, UINT /*status*/)
    {
        if (!this->VisibilityChanged(show))
            return;
        memorydrawing::MemoryDrawingActivationDetails details;
        bool activated = false;
        if (AskActivation(details, activated) && activated)
            static_cast<void>(NotifyRepaint(this, show == 1));
    }

    DECLARE_MESSAGE_MAP()

    CQNControlRC m_MemoryRC;
    bool m_bMemoryRCInvalid;
    int m_nDrawingMode;

  private:
    static CQNRect<int> ToQNRect(const CRect& r) { return CQNRect<int>(r.left, r.top, r.right, r.bottom); }
};

BEGIN_TEMPLATE_MESSAGE_MAP(CQNMemoryRCDrawer, TBase, TBase)
ON_WM_WINDOWPOSCHANGING()
ON_WM_WINDOWPOSCHANGED()
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP
()
