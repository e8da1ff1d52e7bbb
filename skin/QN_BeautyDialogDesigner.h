// CQN_BeautyDialogDesigner: the designer mixed into every skinned dialog. It is the accumulator of
// the dialog's CQN_BeautyDialogDesignerListeners, keeps the control records of the dialog's INI file
// (the dialog's composing walks them), the designer flags and the INI file's path that a reload
// reads again. Loading a dialog INI file, the name table and the layout manager build on this class.
//
// Ownership: records borrow their control objects unless `owned` is set.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <vector>

#include "QNBDDCharacteristics.h"
#include "QNGUIExport.h"
#include "QN_BeautyDialogDesignerListenerAccu.h"
#include "QnPath.h"

class QNGUI_API CQN_BeautyDialogDesigner : public CQN_BeautyDialogDesignerListenerAccu
{
  public:
    CQN_BeautyDialogDesigner();
    CQN_BeautyDialogDesigner(const CQN_BeautyDialogDesigner&) = delete;
    CQN_BeautyDialogDesigner& operator=(const CQN_BeautyDialogDesigner&) = delete;
    ~CQN_BeautyDialogDesigner() override;

    // Attributes
    DWORD GetBDDFlags() const { return m_dwBDDFlags; }
    int GetControlCount() const { return static_cast<int>(m_vecControls.size()); }
    // Copies one record; false for an index out of range or a null out.
    bool GetControlCharacteristics(int index, QN_CONTROL_CHARACTERISTICS* out) const;
    // The dialog INI file a reload reads again; empty before a load.
    const QnOSAL::QnPath& GetDialogIniPath() const { return m_DialogIniPath; }

    // Operations
    // Appends a copy; its index, or -1 for null.
    int AddControlToControlList(QN_CONTROL_CHARACTERISTICS* record);
    // Releases what the designer holds for its dialog window; the dialog calls it when its window
    // goes.
    virtual void DestroyBeautyDialogDesigner();
    // Re-reads the template files the dialog INI file names; nothing while none is held.
    virtual void ReloadControlTemplateCacheEntries();
    // Hands a new client size to the layout manager; false while there is none.
    virtual bool Size(UINT type, int width, int height);

  protected:
    // Implementation
    std::vector<QN_CONTROL_CHARACTERISTICS> m_vecControls;
    QnOSAL::QnPath m_DialogIniPath;
    DWORD m_dwBDDFlags;
    QN_DIALOG_CHARACTERISTICS m_stDialog;
};
