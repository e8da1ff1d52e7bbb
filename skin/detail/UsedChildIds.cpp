/*
 * Collects the control ids of a window's direct children once, at construction, then adds the ids
 * of children made under it later, as the creation hook reports them.
 */
#include <windows.h>

#include "detail/UsedChildIds.h"

#include <new>

namespace qngui::skin::detail
{
namespace
{
std::unordered_set<UINT> ChildIds(HWND parent)
{
    std::unordered_set<UINT> ids;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        ids.insert(static_cast<UINT>(::GetDlgCtrlID(child)));
    return ids;
}
} // namespace

CUsedChildIds::CUsedChildIds(HWND parent) : m_parent(parent), m_ids(ChildIds(parent)), m_hearing(&OnCreated, this) {}

void CUsedChildIds::OnCreated(void* self, HWND /*window*/, const CREATESTRUCT& create)
{
    auto* ids = static_cast<CUsedChildIds*>(self);
    if ((create.style & WS_CHILD) == 0 || create.hwndParent != ids->m_parent)
        return;
    // Nothing may leave the layer's hook.
    try
    {
        // A window with WS_CHILD has no menu of its own: hMenu carries its control id instead.
        ids->Add(static_cast<UINT>(reinterpret_cast<UINT_PTR>(create.hMenu)));
    }
    catch (const std::bad_alloc&)
    {
    }
}
} // namespace qngui::skin::detail
