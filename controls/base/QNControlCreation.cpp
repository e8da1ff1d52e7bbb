#include <windows.h>

#include <afxwin.h>

#include "QNControlCreation.h"

#include <climits>
#include <optional>

#include "QNLifeToken.h"
#include "QN_ControlBase.h"

namespace
{
bool Subclass(CWnd* control, CWnd* parent, UINT id, const SQNCreationSteps& steps)
{
    if ((steps.flags & SQNCreationSteps::FlagSubclassUnchecked) == 0 &&
        !::GetDlgItem(parent->GetSafeHwnd(), static_cast<int>(id)))
        return false;
    return control->SubclassDlgItem(id, parent) != FALSE;
}

bool Create(CWnd* control, CWnd* parent, UINT id, DWORD style, const RECT& rect, DWORD exStyle,
            const SQNCreationSteps& steps, LPCTSTR windowClass)
{
    if ((steps.flags & SQNCreationSteps::FlagExStyleAtCreation) != 0)
        return control->CreateEx(exStyle, windowClass, "", style, rect, parent, id) != FALSE;
    return control->Create(windowClass, "", style, rect, parent, id) != FALSE;
}

// Whether the window lies at rect in its parent's client area and a move there would leave it so. A
// place or size beyond 16 bits is still moved: the platform takes it at creation but cuts it on a
// move, and controls rely on the cut size (a colour wheel 2^31 pixels wide takes minutes to make).
bool IsAt(CWnd* control, const RECT& rect)
{
    const auto within = [](LONG v) { return v >= SHRT_MIN && v <= SHRT_MAX; };
    if (!within(rect.left) || !within(rect.top) || !within(rect.right) || !within(rect.bottom) ||
        !within(rect.right - rect.left) || !within(rect.bottom - rect.top))
        return false;
    CRect placed;
    const HWND window = control->GetSafeHwnd();
    if (!window || !::GetWindowRect(window, &placed))
        return false;
    ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&placed), 2);
    return placed == rect;
}

// A watch of the control as it is now; none for a control without a life token, which tells nobody.
std::optional<CQNLifeToken::Watch> WatchOf(CWnd* control)
{
    std::optional<CQNLifeToken::Watch> watch;
    if (const auto* token = dynamic_cast<const CQNLifeToken*>(control))
        watch.emplace(*token, control->m_hWnd);
    return watch;
}

// A move tells the control's property listeners, which may be the host's: answers whether the
// control and its window are still there. A control without a life token tells nobody of a move.
CQNGoesOn Move(CWnd* control, const RECT& rect, const SQNCreationSteps& steps)
{
    const std::optional<CQNLifeToken::Watch> watch = WatchOf(control);
    const auto goesOn = [&watch] { return !watch || watch->GoesOn(); };
    CQN_ControlBase* base = dynamic_cast<CQN_ControlBase*>(control);
    if (steps.moveBy == SQNCreationSteps::MoveByProperties && base)
    {
        base->Position = CQNPoint<int>(rect.left, rect.top);
        if (!goesOn())
            return false;
        base->Size = CQNSize<int>(rect.right - rect.left, rect.bottom - rect.top);
        return goesOn();
    }
    if (control->GetSafeHwnd())
        control->SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                              SWP_NOACTIVATE | SWP_NOZORDER);
    return goesOn();
}
} // namespace

int QNGUI_ApplyCreationSteps(CWnd* control, CWnd* parent, UINT id, DWORD options, DWORD style, const RECT& rect,
                             DWORD exStyle, const SQNCreationSteps& steps, LPCTSTR windowClass)
{
    return QNGUI_CreationSteps(control, parent, id, options, style, rect, exStyle, steps, windowClass) ? 1 : 0;
}

CQNGoesOn QNGUI_CreationSteps(CWnd* control, CWnd* parent, UINT id, DWORD options, DWORD style, const RECT& rect,
                              DWORD exStyle, const SQNCreationSteps& steps, LPCTSTR windowClass)
{
    if (!control || !parent)
        return false;
    const bool keep = (steps.flags & SQNCreationSteps::FlagKeepWindow) != 0 && control->GetSafeHwnd();
    bool created = false;
    if (!keep)
    {
        if (steps.subclass != 0 && (options & steps.subclass) != 0)
        {
            if (!Subclass(control, parent, id, steps))
                return false;
        }
        else if (steps.create != 0 && (options & steps.create) != 0)
        {
            if (!Create(control, parent, id, style, rect, exStyle, steps, windowClass))
                return false;
            created = true;
        }
    }
    if (steps.styleEx != 0 && (options & steps.styleEx) != 0 && control->GetSafeHwnd())
    {
        // The style's change reaches the control's handlers, which may tell the host.
        const std::optional<CQNLifeToken::Watch> watch = WatchOf(control);
        control->ModifyStyleEx(0, exStyle, 0);
        if (watch && !watch->GoesOn())
            return false;
    }
    // A window just made at rect is there: moving it again would only cost the platform's round trips.
    if (steps.moveWindow != 0 && (options & steps.moveWindow) != 0 && !(created && IsAt(control, rect)))
        return Move(control, rect, steps);
    return true;
}
