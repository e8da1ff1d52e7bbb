// CQN_CombiFader: a fader that drives one of several numeric edit fields (CQN_Edit) registered with
// it, each with a fader range of its own. The fader shows and sets the value of the active edit, the
// active edit shows and sets the fader's position; a host may take over the conversion between the
// two (a callback, or message QNWM_COMBIFADER_UPDATE to the parent). Giving an edit the focus makes
// it the active one, marked with the edit's active frame. Edits are found as children of the
// fader's parent by control id.
//
// Owns: its edit records. Listens to: its edits (registered as their listener, unregistered on
// WM_DESTROY and in the destructor, also from edits whose windows are gone by then).
// Messages: WM_LBUTTONDOWN (the active edit gets the focus), WM_LBUTTONUP (the focused active edit
// selects its text), WM_DESTROY; the fader's own besides.
// Notifications: QNWM_COMBIFADER_UPDATE to the parent with QNCF_XFLG_UPDATEMESSAGE, sent during each
// update, or the edit record's callback; the edits notify their parents as they do.
// Thread: the user-interface thread only.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <cstddef>
#include <vector>

#include "QNGUIExport.h"
#include "QN_EditListener.h"
#include "QN_Fader.h"
#include "detail/QNEditSubscriptions.h"

class CQN_Edit;

// Extended flags of the combined fader (the control base's ExtendedFlags; vocabulary rows QNCF_XFLG_*).
constexpr DWORD QNCF_XFLG_NOUPDATE = 0x10000;      // no value is carried either way
constexpr DWORD QNCF_XFLG_UPDATEMESSAGE = 0x20000; // the parent is asked with the message, not the callback

// Sent to the parent: wParam MAKEWPARAM(fader id, 100), lParam a tagSQNCFUpdateInfo*.
constexpr UINT QNWM_COMBIFADER_UPDATE = 0x9028;

// What an update asks the host; the host may fill in position and value and set handled.
struct tagSQNCFUpdateInfo
{
    int handled; // 0 on entry; non-zero: position and value below are the host's
    int faderId;
    short direction; // 0: the fader moved and the edit follows; 1: the edit changed and the fader follows
    short unused;
    int editId;
    int position; // the fader position
    float value;  // the edit's value, read from its text
};
static_assert(sizeof(tagSQNCFUpdateInfo) == 24, "hosts read the record by its layout");
static_assert(offsetof(tagSQNCFUpdateInfo, direction) == 8 && offsetof(tagSQNCFUpdateInfo, editId) == 12 &&
                  offsetof(tagSQNCFUpdateInfo, position) == 16 && offsetof(tagSQNCFUpdateInfo, value) == 20,
              "hosts read the record by its layout");

// Called by an update instead of the message: (parent, QNWM_COMBIFADER_UPDATE, wParam, record).
typedef void (*QNCFUpdateCallback)(CWnd* parent, UINT message, WPARAM wParam, LPARAM lParam);

// One registered edit.
struct tagSQNCFEdit
{
    int editId;
    int rangeMinimum; // the fader's range while this edit is active
    int rangeMaximum;
    int defaultValue;
    int savedPosition; // the fader's position when this edit last stopped being active
    int lastValue;     // the fader's last value then
    QNCFUpdateCallback callback;
};

class QNGUI_API CQN_CombiFader : public CQN_Fader, public CQN_EditListener
{
    DECLARE_DYNAMIC(CQN_CombiFader)

  public:
    CQN_CombiFader();
    ~CQN_CombiFader() override;

    // Operations
    // Answers 1, or 0 for id 0, without a parent, or when the parent has no CQN_Edit of that id.
    int RegisterEdit(int editId, int rangeMinimum, int rangeMaximum, int value, QNCFUpdateCallback callback);
    // Makes the edit the active one: the old one keeps the fader's position and last value, the new
    // one gets the active frame, the fader takes its range and its enabled state and follows its text.
    void SetActiveEdit(int editId);
    // The active edit's id, 0 for none.
    int GetActiveEdit();
    // Enables or disables the edit's window; the fader's input and window follow the active edit's.
    void EnableEdit(int editId, BOOL enable);
    // Unregisters from every edit and forgets them, from the last to the first.
    void UnregisterAll();
    void SetCursorIDs(short plain, short ctrl, short shift);

    // Attributes
    // The parent's CQN_Edit of that id; null for 0 or none.
    CQN_Edit* GetQNEdit(int editId);
    // The edit exists, is visible and enabled.
    BOOL IsEditEnabled(int editId);
    // The edit's text into the buffer; 0 without buffer, id or edit.
    int GetEditText(int editId, char* buffer, int size);
    tagSQNCFEdit* GetCFEdit(int index);
    // The first record of the edit (and its index); null when there is none.
    tagSQNCFEdit* GetCFEdit(int editId, int* index);
    int GetCFEditCount() const { return int(m_edits.size()); }

    // Overrides: the edits' events
    void qneSetText(CQN_Sender* sender) override;
    void qneSetFocus(CQN_Sender* sender) override;
    void qneEnable(CQN_Sender* sender, BOOL enabled) override;

    // Implementation
  protected:
    // Stores the value as the fader does; a moved fader writes its value into the active edit.
    void SetFaderValue(long value) override;
    // Carries the value one way: direction 1 edit to fader, 0 fader to edit; answers whether the
    // caller may go on.
    CQNGoesOn UpdateValue(int editId, int direction);
    // SetActiveEdit, answering whether the caller may go on: the fader's range and enabling, and the
    // value's carrying, reach listeners that may be the host's.
    CQNGoesOn ActivateEdit(int editId);
    // The fader's input and window take the edit's enabled state; answers as ActivateEdit.
    CQNGoesOn FollowEnabled(BOOL enabled);

    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

  private:
    static int SenderId(CQN_Sender* sender);

    std::vector<tagSQNCFEdit> m_edits;
    qngui::controls::detail::EditSubscriptions m_subscriptions; // every edit listened to
    int m_nActive = -1;
    bool m_bUpdating = false;
};
