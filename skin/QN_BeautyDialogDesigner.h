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

    // Writing the dialog INI file back (QN_BeautyDialogDesignerWrite.cpp)
    // Writes section "dialog", the records of the dialog's own file and every other line of that file
    // back to it, the old file kept under a backup name with the local date and time. The file is
    // replaced whole or not at all: false leaves it as it was. The first argument is not used; the
    // outputs, when given, receive the written file's and the backup's paths in MAX_PATH characters
    // (an empty string for a longer path, and for the backup when there is none).
    virtual bool SaveCharacteristics(const char* reserved, char* savedPath, char* backupPath);
    // Called with a copy of each record of type "unknown" before it is written; what an override
    // changes in the copy is written. This one changes nothing and answers false.
    virtual bool SaveUnknownControlCharacteristics(QN_CONTROL_CHARACTERISTICS& record);
    // Reads the first two bytes of a file into probe; true, with encoding "UNICODE", when they are a
    // UTF-16 byte-order mark.
    static bool ConvertEncodingToCRTMode(const QnOSAL::QnPath& file, QnOSAL::QnString& encoding,
                                         QnOSAL::QnString& probe);
    // Copies a file byte for byte over the destination; false when the source is missing or the copy
    // fails.
    static bool CopyFiles(const QnOSAL::QnPath& source, const QnOSAL::QnPath& destination);

  protected:
    // Implementation
    std::vector<QN_CONTROL_CHARACTERISTICS> m_vecControls;
    QnOSAL::QnPath m_DialogIniPath;
    DWORD m_dwBDDFlags;
    QN_DIALOG_CHARACTERISTICS m_stDialog;
};
