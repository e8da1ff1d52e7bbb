// The tree-list controls alive in the process and the thread each was made on. A host may link a
// branch one control detached into another (a list box's kept item added to a second list box); an
// element belongs to one control at a time, so the control that links a branch it did not detach
// finds the one that did among the controls of its own thread (elements never cross threads) and
// tells it to let the branch go. Used by CQNTreeListCtrl only.
// Thread: controls are made and destroyed on several threads at once; the list is locked.
#pragma once
#include <vector>

class CQNTreeListCtrl;

namespace qnlibs::treelist::detail
{
class CTreeListRegistry
{
  public:
    static void Add(CQNTreeListCtrl* control);
    static void Remove(CQNTreeListCtrl* control);
    // The live controls made on the calling thread.
    static std::vector<CQNTreeListCtrl*> OfThisThread();
};
} // namespace qnlibs::treelist::detail
