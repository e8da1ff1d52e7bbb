#include <windows.h>

#include "detail/UsedChildIds.h"

namespace qngui::skin::detail
{
namespace
{
// The innermost live object of this thread; each one links to the one made before it.
thread_local CUsedChildIds* t_innermost = nullptr;
} // namespace

CUsedChildIds::CUsedChildIds(HWND parent) : m_parent(parent), m_outer(t_innermost)
{
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        m_ids.insert(static_cast<UINT>(::GetDlgCtrlID(child)));
    t_innermost = this;
    m_hook = ::SetWindowsHookExA(WH_CBT, &CbtHook, nullptr, ::GetCurrentThreadId());
}

CUsedChildIds::~CUsedChildIds()
{
    if (m_hook)
        ::UnhookWindowsHookEx(m_hook);
    for (CUsedChildIds** link = &t_innermost; *link; link = &(*link)->m_outer)
        if (*link == this)
        {
            *link = m_outer;
            break;
        }
}

LRESULT CALLBACK CUsedChildIds::CbtHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && lParam)
    {
        const CREATESTRUCTA* create = reinterpret_cast<const CBT_CREATEWNDA*>(lParam)->lpcs;
        if (create && (create->style & WS_CHILD))
            for (CUsedChildIds* ids = t_innermost; ids; ids = ids->m_outer)
                if (ids->m_parent == create->hwndParent)
                    ids->Add(static_cast<UINT>(reinterpret_cast<UINT_PTR>(create->hMenu)));
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}
} // namespace qngui::skin::detail
