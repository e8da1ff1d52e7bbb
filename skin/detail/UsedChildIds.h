// The control ids in use among one window's children while a dialog load makes its controls: listed
// once, then kept up to date by the window layer's creation hook, which tells it of every child
// window made on the thread (by the designer, by a control for its companion windows, by a host's
// listener). A search for a free id then looks up a set instead of listing every child of the dialog
// for each control.
// Thread: the thread that made it; it hears of that thread's windows only, until it is destroyed.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <unordered_set>

namespace qngui::skin::detail
{
class CUsedChildIds
{
  public:
    explicit CUsedChildIds(HWND parent);
    CUsedChildIds(const CUsedChildIds&) = delete;
    CUsedChildIds& operator=(const CUsedChildIds&) = delete;

    HWND Parent() const { return m_parent; }
    // Whether a child had or has the id since this object was made (ids of children destroyed
    // since then count as used).
    bool IsUsed(UINT id) const { return m_ids.count(id) != 0; }
    // A child id that is taken without a window being made on this thread (handed out, say).
    void Add(UINT id) { m_ids.insert(id); }

  private:
    static void OnCreated(void* self, HWND window, const CREATESTRUCT& create);

    HWND m_parent;
    std::unordered_set<UINT> m_ids;
    AFX_CREATE_BATCH m_hearing; // made last: it tells of windows once the ids are listed
};
} // namespace qngui::skin::detail
