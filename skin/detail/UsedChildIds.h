// The control ids in use among one window's children while a dialog load makes its controls: listed
// once, then kept up to date through a CBT hook of the thread that hears of every child window made
// there (by the designer, by a control for its companion windows, by a host's listener). A search
// for a free id then looks up a set instead of listing every child of the dialog for each control.
// Thread: the thread that made it; it hooks that thread only, until it is destroyed.
#pragma once
#include <windows.h>

#include <unordered_set>

namespace qngui::skin::detail
{
class CUsedChildIds
{
  public:
    explicit CUsedChildIds(HWND parent);
    ~CUsedChildIds();
    CUsedChildIds(const CUsedChildIds&) = delete;
    CUsedChildIds& operator=(const CUsedChildIds&) = delete;

    HWND Parent() const { return m_parent; }
    // Whether a child had or has the id since this object was made (ids of children destroyed
    // since then count as used).
    bool IsUsed(UINT id) const { return m_ids.count(id) != 0; }
    // A child id that is taken without a window being made on this thread (handed out, say).
    void Add(UINT id) { m_ids.insert(id); }

  private:
    static LRESULT CALLBACK CbtHook(int code, WPARAM wParam, LPARAM lParam);

    HWND m_parent;
    std::unordered_set<UINT> m_ids;
    HHOOK m_hook = nullptr;
    CUsedChildIds* m_outer; // the one this thread made before (a load inside a load)
};
} // namespace qngui::skin::detail
