/*
 * Keeps the records of a skinned dialog and its controls, looks up control templates and passes
 * size changes to the layout manager. Records are handed out as copies, so callers cannot alter
 * the stored ones through them. Template entries are shared with a library-wide cache: they are
 * held here while the dialog needs them, refilled on a reload and let go when its window is
 * destroyed. Teardown can happen in two stages, window first and object later, so the layout
 * manager pointer may be null in between.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_BeautyDialogDesigner.h"

#include "QNControlTemplateCacheEntry.h"
#include "QNGUILibrary.h"
#include "QNGUIUtils.h"
#include "QNIniFileReader.h"
#include "QNLayoutManager.h"
#include "QN_BeautyDialog.h"

CQN_BeautyDialogDesigner::CQN_BeautyDialogDesigner()
    : m_pLayoutManager(new CQNLayoutManager), m_pDialog(nullptr), m_bInitialized(false),
      m_dwBDDFlags((CQNGUIUtils::QNGUIFlags() & QNGUI_LIBFLAG_DIALOGCLIENTPOSITION)
                       ? QNBDD_FLAG_USE_DIALOG_CLIENT_POSITION
                       : QNBDD_FLAG_NONE)
{
}

CQN_BeautyDialogDesigner::~CQN_BeautyDialogDesigner()
{
    // Controls go before the layout manager. The qualified call spells out that no override of a
    // derived class runs during destruction.
    for (int i = 0; i < GetControlCount(); ++i)
        CQN_BeautyDialogDesigner::DeleteControl(i, false);
    delete m_pLayoutManager;
}

QnOSAL::QnString CQN_BeautyDialogDesigner::GetBDDWorkingDir() const
{
    return m_DialogIniPath.GetRootAndDir();
}

QnOSAL::QnString CQN_BeautyDialogDesigner::GetBDDIniFile() const
{
    return m_DialogIniPath.GetFileNameAndExt();
}

bool CQN_BeautyDialogDesigner::GetDialogCharacteristics(QN_DIALOG_CHARACTERISTICS* out) const
{
    if (!out)
        return false;
    *out = m_stDialog;
    return true;
}

bool CQN_BeautyDialogDesigner::GetControlCharacteristics(int index, QN_CONTROL_CHARACTERISTICS* out) const
{
    if (!out || index < 0 || index >= GetControlCount())
        return false;
    *out = m_vecControls[static_cast<size_t>(index)];
    return true;
}

int CQN_BeautyDialogDesigner::GetControlCharacteristicByControlName(std::string name,
                                                                   QN_CONTROL_CHARACTERISTICS* out) const
{
    for (size_t i = 0; i < m_vecControls.size(); ++i)
        if (m_vecControls[i].name == name)
        {
            if (out)
                *out = m_vecControls[i];
            return static_cast<int>(i);
        }
    return -1;
}

int CQN_BeautyDialogDesigner::AddControlToControlList(QN_CONTROL_CHARACTERISTICS* record)
{
    if (!record)
        return -1;
    // Appending may move the whole vector, so pointers and references to records do not survive
    // this call; keep the index instead.
    m_vecControls.push_back(*record);
    return GetControlCount() - 1;
}

CQN_BeautyDialogDesigner::TemplateEntryPtr
CQN_BeautyDialogDesigner::GetActualControlTemplateCacheEntry(const char* templateName) const
{
    if (!templateName || !*templateName)
        return {};
    // The control template file takes precedence, so a name present in both files resolves to its
    // entry.
    if (m_pControlTemplates && m_pControlTemplates->GetTemplateForName(templateName) >= 0)
        return m_pControlTemplates;
    if (m_pDialogControlTemplates && m_pDialogControlTemplates->GetTemplateForName(templateName) >= 0)
        return m_pDialogControlTemplates;
    return {};
}

bool CQN_BeautyDialogDesigner::IsValidTemplate(const char* templateName) const
{
    return m_pControlTemplates && GetActualControlTemplateCacheEntry(templateName);
}

void CQN_BeautyDialogDesigner::ReloadControlTemplateCacheEntries()
{
    const std::string files[2] = {m_stDialog.controlTemplateFile, m_stDialog.dialogControlTemplateFile};
    TemplateEntryPtr* held[2] = {&m_pControlTemplates, &m_pDialogControlTemplates};
    for (int i = 0; i < 2; ++i)
    {
        if (files[i].empty())
            continue;
        QnOSAL::QnPath path(QnOSAL::QnString(GetBDDWorkingDir()) + files[i].c_str());
        path.Canonicalize();
        const QnOSAL::QnString folder = path.GetRootAndDir();
        const QnOSAL::QnString file = path.GetFileNameAndExt();
        CQNIniFileReader* reader = CQNGUIUtils::GetCachedIniFileReader(path, true);
        TemplateEntryPtr cached = CQNGUIUtils::GetControlTemplateCacheEntry(folder, file, false);
        // Refilling the cached entry in place lets others holding it see the new contents too. If
        // the cache has none or the file has no reader, a second request is made; if that fails as
        // well, the entry held so far stays.
        if (cached && reader)
        {
            cached->Init(folder, reader);
            *held[i] = cached;
        }
        else if (TemplateEntryPtr fresh = CQNGUIUtils::GetControlTemplateCacheEntry(folder, file, true))
            *held[i] = fresh;
    }
}

void CQN_BeautyDialogDesigner::ReleaseControlTemplateCacheEntries()
{
    // Both references are dropped before the collection, so that they do not keep the entries in
    // use.
    m_pControlTemplates = TemplateEntryPtr();
    m_pDialogControlTemplates = TemplateEntryPtr();
    CQNGUIUtils::GarbageCollectControlTemplateCacheEntries();
}

void CQN_BeautyDialogDesigner::DestroyBeautyDialogDesigner()
{
    delete m_pLayoutManager;
    // Cleared so that the destructor does not delete it twice and Size answers false from here on.
    m_pLayoutManager = nullptr;
    ReleaseControlTemplateCacheEntries();
}

bool CQN_BeautyDialogDesigner::Size(UINT /*type*/, int width, int height)
{
    return m_pLayoutManager && m_pLayoutManager->Apply(width, height);
}
