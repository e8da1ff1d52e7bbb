// CQN_CombiFaderGroup: an invisible window control that keeps several combined faders
// (CQN_CombiFader) on one page in step: when an edit of one fader becomes active, every fader of the
// group switches to its edit at the same position, and the label (CQN_Static) at that position is
// lit. Faders and labels are found as children of the group's parent by control id.
//
// Owns: its fader and label records. Listens to: the edits each fader had when it joined (edits
// registered with a fader later are not followed); unregistered on WM_DESTROY and in the destructor.
// Messages: WM_DESTROY. Notifications: none.
// Thread: the user-interface thread only.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <vector>

#include "QNGUIExport.h"
#include "QN_EditListener.h"
#include "QN_SimpleControl.h"
#include "detail/QNEditSubscriptions.h"

class CQN_CombiFader;
class CQN_Static;

struct tagSQNCFGFader
{
    int faderId;
};

struct tagSQNCFGStatic
{
    int staticId;
};

class QNGUI_API CQN_CombiFaderGroup : public CQN_SimpleControl, public CQN_EditListener
{
    DECLARE_DYNAMIC(CQN_CombiFaderGroup)

  public:
    CQN_CombiFaderGroup();
    ~CQN_CombiFaderGroup() override;

    // Operations
    // Answers 1, or 0 for id 0, without a parent, or when the parent has no such child.
    int RegisterFader(int faderId);
    int RegisterStatic(int staticId);
    // Every fader switches to its edit at the position the given edit has in the given fader; the
    // label at that position is lit, the others not.
    void SetActiveEdit(int faderId, int editId);
    // That fader's active edit, 0 for none.
    int GetActiveEdit(int faderId);
    void SetCursorIDs(short plain, short ctrl, short shift);
    // Stops listening to the faders' edits and forgets faders and labels.
    void UnregisterAll();

    // Attributes
    CQN_CombiFader* GetQNCombiFader(int faderId);
    CQN_Static* GetQNStatic(int staticId);
    // The first registered fader that has a record of the edit (and its id).
    CQN_CombiFader* GetQNCombiFaderByEditID(int editId, int* faderId);
    tagSQNCFGFader* GetCFGFader(int faderId, int* index);
    tagSQNCFGStatic* GetCFGStatic(int staticId, int* index);

    // Overrides
    void qneSetFocus(CQN_Sender* sender) override;

    // Implementation
  protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

  private:
    CWnd* Child(int id);

    std::vector<tagSQNCFGFader> m_faders;
    std::vector<tagSQNCFGStatic> m_statics;
    qngui::controls::detail::EditSubscriptions m_subscriptions; // every edit listened to
};
