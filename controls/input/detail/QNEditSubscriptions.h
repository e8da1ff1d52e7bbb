// The numeric edits a combined fader or its group listens to, each kept with a watch of its life.
// The listener leaves exactly the edits it joined, also when their windows or the records that named
// them are gone by then (a dialog destroys its children in its own order), and it never touches an
// edit that was deleted first. An edit is known by its address and its life: a new edit often takes
// the place a deleted one freed, and it is another edit.
#pragma once
#include <windows.h>

#include <algorithm>
#include <vector>

#include "QNLifeToken.h"
#include "QN_Edit.h"

namespace qngui::controls::detail
{
class EditSubscriptions
{
  public:
    // Registers the listener with the edit (mask 0) once.
    void Add(CQN_Edit* edit, CQN_EditListener* listener)
    {
        if (!edit || !listener)
            return;
        edit->CQN_EditListenerAccu::registerListener(listener, 0);
        std::erase_if(m_entries, [](const Entry& entry) { return !entry.watch.ObjectLives(); });
        const bool known = std::any_of(m_entries.begin(), m_entries.end(),
                                       [edit](const Entry& entry) { return entry.edit == edit; });
        if (!known)
            m_entries.push_back({edit, CQNLifeToken::Watch(*edit)});
    }

    // Unregisters the listener from every edit that still exists, the last joined first.
    void RemoveAll(CQN_EditListener* listener)
    {
        for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry)
        {
            // Also an edit without a window: the listener is registered with the object.
            if (entry->watch.ObjectLives())
                entry->edit->CQN_EditListenerAccu::unregisterListener(listener);
        }
        m_entries.clear();
    }

  private:
    struct Entry
    {
        CQN_Edit* edit;
        CQNLifeToken::Watch watch;
    };
    std::vector<Entry> m_entries;
};
} // namespace qngui::controls::detail
