// CQN_LabelDlg: the small editor the tree list opens over an element's label. One multi-line edit
// field (control id 101) fills the window, shows the text given at creation all selected and has
// the focus. Return or a loss of focus keeps the edit, Escape cancels it; either way the window goes,
// the listeners hear qnldlgEditClosed (once) and the object deletes itself right after them. A
// listener reads GetResult (1 kept, 3 cancelled), GetText and GetUserData in its callback.
//
// Ownership: made with new; owns itself once Create succeeded (a caller deletes it when Create
// fails). Created as an ordinary window of a registered class, not from a dialog template, and
// without the dialog manager's default processing.
// Messages: WM_CREATE, WM_SIZE (the edit follows the client size), WM_DESTROY, EN_KILLFOCUS of the
// edit; Return and Escape in PreTranslateMessage (the host's pump must pre-translate).
// Notifications: CQN_LabelDlgListener::qnldlgEditClosed with the editor as sender and id 0.
// Thread: the user-interface thread only.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "QNGUIExport.h"
#include "QN_LabelDlgListenerAccu.h"

class QNGUI_API CQN_LabelDlg : public CDialog, public CQN_LabelDlgListenerAccu
{
  public:
    // Result bits
    enum : int
    {
        ResultDestroyed = 0x1,
        ResultCancelled = 0x2,
    };
    // The edit field's control id
    enum : UINT
    {
        EditId = 101,
    };

    CQN_LabelDlg();
    ~CQN_LabelDlg() override;

    // Operations
    using CDialog::Create;
    // The parent's WS_EX_CONTROLPARENT replaces the one in exStyle; a child window gets the id -1.
    BOOL Create(void* userValue, const char* text, const RECT& rect, CWnd* parent, DWORD style, DWORD exStyle);
    // From the dialog template with the low 16 bits of the id.
    BOOL Create(UINT templateId, CWnd* parent) override;
    // Ends the editor as Return does (cancelled: as Escape does) unless it is ending already: the
    // window goes, the listeners hear qnldlgEditClosed and the object deletes itself, so the caller
    // touches it no more.
    void EndEdit(bool cancelled);

    // Attributes
    void* GetUserData() const { return m_pUserValue; }
    // What the edit shows while it exists, else the text it showed when the editor ended.
    CString GetText();
    int GetResult() const { return m_nResult; }

    // Overrides
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Implementation
  protected:
    void PostNcDestroy() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnEditKillFocus();
    DECLARE_MESSAGE_MAP()

  private:
    // Every way of ending comes here; only the first acts, even when the platform moves the focus
    // or delivers keys while the window goes.
    void End(bool cancelled);

    void* m_pUserValue;
    CString m_strText;
    int m_nResult;
    CEdit m_edit;
    bool m_bClosing;
    bool m_bWindowMade; // the creation got through WM_CREATE: the object owns itself
};
