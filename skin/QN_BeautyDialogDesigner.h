// CQN_BeautyDialogDesigner: the designer mixed into every skinned dialog. BDD_Load turns a dialog INI
// file and the control-template files it names into a skinned dialog full of live controls: it reads
// section "dialog" and the control sections into records, applies the dialog's template, gives every
// record a control object of its type and creates or subclasses its window through the class's
// create-default function, and hands the "ALIGNMENT" sections to the layout manager it owns, which
// the dialog applies on every resize. It is the accumulator of the dialog's
// CQN_BeautyDialogDesignerListeners, which hear each step of a load and take part in it.
//
// The name table joins a control's name (its section name) to its control id, a control object and
// the window it lives in. Hosts fill it before loading: the dialog items that "subclass" sections
// take over, their own control objects to be used instead of new ones, and controls that live in
// another parent. Control objects in the name table and in the records are CWnd pointers (hosts
// register a control as its CWnd*); the check that an object is of its record's class is a
// dynamic_cast from CWnd. An object supplied by a listener for a control of type "unknown" is taken
// as a CWnd* too.
//
// Ownership: the designer deletes only the control objects it constructed (`owned` in the record);
// objects the host registered, or found through a dialog item, stay the host's, and objects of
// "unknown" controls stay the listeners'. It owns its layout manager and holds the template entries
// of its files through SmartPointer. Readers belong to the reader cache.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "QNBDDCharacteristics.h"
#include "QNGUIExport.h"
#include "QNLifeToken.h"
#include "QN_BeautyDialogDesignerListenerAccu.h"
#include "QnPath.h"
#include "SmartPointer.h"

class CQNControlTemplateCacheEntry;
class CQNIniFileReader;
class CQNLayoutManager;
struct tagsQNBDLGInitProperties;
namespace qngui::skin::detail
{
class CUsedChildIds;
}

// The designer's life token is the skinned dialog's: a load's listeners may delete the dialog.
class QNGUI_API CQN_BeautyDialogDesigner : public CQN_BeautyDialogDesignerListenerAccu, public CQNLifeToken
{
  public:
    using TemplateEntryPtr = CQN_BeautyDialogDesignerListenerAccu::TemplateEntryPtr;

    // One entry of the name table. Names are compared exactly, with case.
    struct SNameEntry
    {
        std::string name;
        int id = -1;
        CWnd* object = nullptr; // may be null
        CWnd* parent = nullptr; // the window the control lives in; null: the dialog
    };

    CQN_BeautyDialogDesigner();
    CQN_BeautyDialogDesigner(const CQN_BeautyDialogDesigner&) = delete;
    CQN_BeautyDialogDesigner& operator=(const CQN_BeautyDialogDesigner&) = delete;
    // Deletes every record's control without unsubclassing, then the layout manager.
    ~CQN_BeautyDialogDesigner() override;

    // Attributes
    bool BDD_IsInitialized() const { return m_bInitialized; }
    DWORD GetBDDFlags() const { return m_dwBDDFlags; }
    // Folder (with its separator) and file name of the dialog INI file given to BDD_Load.
    QnOSAL::QnString GetBDDWorkingDir() const;
    QnOSAL::QnString GetBDDIniFile() const;
    CQNLayoutManager* GetLayoutManager() const { return m_pLayoutManager; }
    CWnd* GetDialog() const { return m_pDialog; }
    // Copies the dialog record; false for null.
    bool GetDialogCharacteristics(QN_DIALOG_CHARACTERISTICS* out) const;
    int GetControlCount() const { return static_cast<int>(m_vecControls.size()); }
    // Copies one record; false for an index out of range or a null out.
    bool GetControlCharacteristics(int index, QN_CONTROL_CHARACTERISTICS* out) const;
    // Index of the first record with exactly that name (copied into out when not null); -1 when none.
    int GetControlCharacteristicByControlName(std::string name, QN_CONTROL_CHARACTERISTICS* out) const;
    // The dialog INI file a reload reads again; empty before a load.
    const QnOSAL::QnPath& GetDialogIniPath() const { return m_DialogIniPath; }
    // The entry of "controlTemplateFile" when it holds the template, else that of
    // "dialogControlTemplateFile" when it does; empty otherwise and for a null or empty name.
    TemplateEntryPtr GetActualControlTemplateCacheEntry(const char* templateName) const;
    bool IsValidTemplate(const char* templateName) const;
    // The library's glass-frame switch is on, this dialog does not opt out and is not a child window.
    bool IsVistaGlassFrameDesired() const;

    // Operations: loading
    // Loads the whole dialog from folder + file; the dialog must be a CQN_BeautyDialog with a window.
    bool BDD_Load(const char* folder, const char* file, CWnd* dialog);
    // Section "dialog", the template files and the control sections.
    virtual bool LoadCharacteristics(CQNIniFileReader* reader);
    // The general controls file's sections (when there is one), then the reader's. Answers whether the
    // caller may go on: a listener may take the dialog away.
    CQNGoesOn AddControls(CQNIniFileReader* reader);
    CQNGoesOn AddControlsFromIniFileReader(CQNIniFileReader* reader, bool fromGeneralFile);
    // Null when "generalControlsFile" is empty or the file cannot be read.
    CQNIniFileReader* GetGeneralControlsIniFileReader();
    // "ALIGNMENT" (exact case) followed by a number other than 0.
    static bool IsAlignmentSection(const char* name);
    // Applies the dialog's template, caption and size to the dialog window; answers whether the caller
    // may go on.
    CQNGoesOn InitializeDialog();
    // The alignments of the general controls file, then of the dialog file; false without a layout
    // manager.
    bool InitializeControlAlignment();
    virtual void InitializeControlAlignmentFromIniFileReader(CQNIniFileReader* reader);
    // Keeps the text of the dialog file's alignment sections for writing the file back.
    bool SaveAlignmentInfos();
    // Appends a copy; its index, or -1 for null.
    int AddControlToControlList(QN_CONTROL_CHARACTERISTICS* record);
    // Hides every child of the dialog whose control id has no name in the name table.
    void HideNoneQnGUIControls();
    // Deletes every record's control, then the records.
    void EmptyStructures(bool unsubclass);

    // Operations: glass frame
    void AdaptControlRectForVistaGlassFrame(CRect& rect, bool up);
    void AdaptDialogSizeForVistaGlassFrame(CRect& rect, int captionBarHeight, bool grow);
    static void AdaptDialogPropsForVistaGlassFrame(tagsQNBDLGInitProperties* record);
    void AdaptDialogTemplateForVistaGlassFrame();

    // Operations: template entries and life
    // Re-reads both template files; entries the template cache still holds are refilled in place.
    virtual void ReloadControlTemplateCacheEntries();
    void ReleaseControlTemplateCacheEntries();
    // Releases what the designer holds for its dialog window; the dialog calls it when its window goes.
    virtual void DestroyBeautyDialogDesigner();
    // Hands a new client size to the layout manager; false while there is none.
    virtual bool Size(UINT type, int width, int height);

    // Operations: name table
    // false for id -1 or a name already registered (which stays as it was).
    virtual bool BDD_NameTable(const char* name, int id, CWnd* object, CWnd* parent);
    // Removes the first entry with both name and id; false when none.
    virtual bool BDD_NameTableDelete(const char* name, int id);
    virtual int GetCtrlIDByCtrlName(const char* name);
    // Points into the table (valid until it changes); null when no entry has the id.
    virtual const char* GetCtrlNameByCtrlID(int id);
    // The registered object, else the permanent window object of the dialog item of the name's id.
    virtual CWnd* GetCtrlAddressByCtrlName(const char* name);
    // The name of the first record whose object it is; empty when none.
    virtual std::string GetCtrlNameByCtrlAddress(CWnd* object);
    virtual CWnd* GetCtrlParentByCtrlName(const char* name);
    // mustExist false: the name is free; true: it is registered with an id above 0.
    bool IsValidName(const char* name, bool mustExist);

    // Operations: controls
    CQNGoesOn InstantiateControls();
    // Gives one record its control object; false for an index out of range or a type without class.
    virtual bool InstantiateControl(int index);
    CQNGoesOn InitializeControls();
    // EmptyStructures for a load: answers whether the load may go on.
    CQNGoesOn DeleteControls(bool unsubclass);
    // Creates or subclasses one record's window from a copy of its template's record.
    virtual bool InitializeControl(int index);
    // Releases one record's object (deleting it when the designer owns it).
    virtual bool DeleteControl(int index, bool unsubclass);
    // The first id from 101 that no child of the parent uses; the name is not used. While the
    // controls of a load are made, ids found in use or handed out are not looked at again: a child
    // that goes during the load, or an id handed out and not used, stays unused until the next load.
    virtual UINT GetFreeRessourceID(CWnd* parent, const char* name);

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
    // Takes the dialog's region and client rectangles and every child's place into the records; a
    // child no record holds gets one when its id has a name. Answers the number of records (0 when
    // the dialog is not a skinned dialog).
    int GetControlWindows();
    // A record of type "unknown" for a child whose control id has a name in the name table; false
    // otherwise.
    bool FillDefaultResourceCharacteristics(CWnd* child, QN_CONTROL_CHARACTERISTICS* record);

  protected:
    // Implementation
    struct SControlClass;
    static const SControlClass s_controlClasses[];
    // The row of a type name; null when no class has it.
    static const SControlClass* FindControlClass(const std::string& type, bool exactCase);
    template <class Kind> bool InitializeTyped(int index, CWnd* parent, const TemplateEntryPtr& entry);
    CQN_Sender DesignerSender() { return CQN_Sender(this, 0); }
    TemplateEntryPtr HoldTemplateFile(const std::string& file) const;
    bool InitializeInvalidOrUnknownControl(int index, CWnd* parent);
    CWnd* AlignmentWindow(const char* name);
    // The name table's first entry of a name, or of an id; null when none. Both look-ups go through
    // indexes, made again whenever the table's size is not the one they were made for.
    const SNameEntry* FindNameEntry(const char* name);
    const SNameEntry* FindIdEntry(int id);
    void IndexNameTable();

    std::vector<SNameEntry> m_vecNameTable;
    std::unordered_map<std::string, size_t> m_nameIndex; // name to its entry in m_vecNameTable
    std::unordered_map<int, size_t> m_idIndex;           // id to its first entry
    size_t m_indexedNames = 0;                           // the table's size the indexes are made for
    std::vector<QN_CONTROL_CHARACTERISTICS> m_vecControls;
    TemplateEntryPtr m_pControlTemplates;
    TemplateEntryPtr m_pDialogControlTemplates;
    QnOSAL::QnPath m_DialogIniPath;
    CQNLayoutManager* m_pLayoutManager;
    CWnd* m_pDialog;
    bool m_bInitialized;
    DWORD m_dwBDDFlags;
    QN_DIALOG_CHARACTERISTICS m_stDialog;
    // While InitializeControls runs: every id from 101 below `usedBelow` was found in use or handed
    // out on `parent`, so that the next control's id is searched from there and not from 101 again;
    // `used` knows the ids of the parent's children without listing them for every control.
    struct SIdSearch
    {
        bool active = false;
        HWND parent = nullptr;
        UINT usedBelow = 0;
        std::shared_ptr<qngui::skin::detail::CUsedChildIds> used;
    } m_idSearch;
    std::vector<std::string> m_vecAlignmentLines; // the dialog file's alignment sections at load time

  protected:
    // Whether a load goes on after a call into the host: the designer lives, and the dialog still has
    // the window it had when the watch was taken (after a window-only destruction it tells nothing).
    class CLoadWatch
    {
      public:
        explicit CLoadWatch(const CQN_BeautyDialogDesigner& designer)
            : m_object(designer), m_designer(designer), m_bHadWindow(designer.m_pDialog && designer.m_pDialog->m_hWnd)
        {
        }
        [[nodiscard]] bool GoesOn() const
        {
            return m_object.GoesOn() && (!m_bHadWindow || (m_designer.m_pDialog && m_designer.m_pDialog->m_hWnd));
        }
        [[nodiscard]] bool ObjectLives() const { return m_object.ObjectLives(); }

      private:
        CQNLifeToken::Watch m_object;
        const CQN_BeautyDialogDesigner& m_designer; // read only while it lives
        bool m_bHadWindow;
    };
};
