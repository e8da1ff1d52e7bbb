/*
 * Decides whether a dialog template gets a replacement font and builds the changed template, and
 * answers questions about font faces and stock objects. The decision combines the process-wide
 * font settings with the system locale, which an override can replace. The settings and switches
 * are plain statics without locking, and their setters take effect on the next call that reads
 * them.
 */
#include <windows.h>

#include <afx.h>
#include <afxpriv.h>

#include "BraskFont.h"
#include "QNDialogSupport.h"

namespace
{
// Zero means no override, so passing 0 to OverrideSystemLocale brings the system's own locale
// back.
LCID g_systemLocaleOverride = 0;

LCID SystemLocale()
{
    return g_systemLocaleOverride != 0 ? g_systemLocaleOverride : GetSystemDefaultLCID();
}
// The resource type of a dialog's initialisation data (combo and list box strings).
const char* const kDialogInitType = RT_DLGINIT;
} // namespace

bool CQNDialogSupport::m_bDisableQUENORFont = false;

LCID qnlibs::dialogsupport::OverrideSystemLocale(LCID locale)
{
    const LCID previous = g_systemLocaleOverride;
    g_systemLocaleOverride = locale;
    return previous;
}

CQNDialogSupport::~CQNDialogSupport() = default;

int CQNDialogSupport::GetFontsScaling()
{
    switch (PRIMARYLANGID(LANGIDFROMLCID(SystemLocale())))
    {
    case LANG_CHINESE:
    case LANG_JAPANESE:
    case LANG_KOREAN:
        return 2;
    default:
        return 1;
    }
}

int CQNDialogSupport::InitAsianDialogTemplateFontSettings(int mode)
{
    const int previous = m_stAsianDialogTemplateFont.m_nMode;
    m_stAsianDialogTemplateFont.m_nMode = mode;
    return previous;
}

void CQNDialogSupport::InitAsianDialogTemplateFontSettings(const char* face, int size)
{
    // A null face keeps the stored face, while the size is written either way.
    if (face != nullptr)
        m_stAsianDialogTemplateFont.m_strFace = face;
    m_stAsianDialogTemplateFont.m_wSize = static_cast<WORD>(size);
}

bool CQNDialogSupport::SetAsianDialogTemplateFont(const char*& templateName, HGLOBAL& dialogTemplate,
                                                  const DLGTEMPLATE*& templateData, void*& initData,
                                                  HGLOBAL& initDataHandle)
{
    if (templateName == nullptr || AfxGetResourceHandle() == nullptr)
        return false;
    const tagsQNDSAsianDialogTemplateFontSettings& settings = m_stAsianDialogTemplateFont;
    // In mode 0 the scaling value is tested as a bit: a mask of 2 matches scaling 2 and gives 2 &
    // 1 = 0 for scaling 1, which leaves the font alone.
    if (settings.m_nMode == -1 || (settings.m_nMode == 0 && (settings.m_nMask & GetFontsScaling()) == 0))
        return false;

    // The resource of that name, else the caller's template.
    CDialogTemplate copy;
    bool loaded = copy.Load(templateName) != FALSE;
    if (!loaded && templateData != nullptr)
    {
        const UINT size = CDialogTemplate::GetTemplateSize(templateData, SIZE_MAX);
        loaded = size != 0 && copy.SetTemplate(templateData, size);
    }
    if (!loaded || !copy.SetFont(settings.m_strFace, settings.m_wSize))
        return false;
    // Detach passes the handle to the caller; otherwise the local template object would free it on
    // return. Nothing was written to the arguments before this point, so a false answer leaves
    // them as they came.
    dialogTemplate = copy.Detach();

    initData = nullptr;
    initDataHandle = nullptr;
    // The initialisation data is found under the template's name, so this must run before the name
    // is cleared. A dialog without such data ends with both values null.
    HINSTANCE initModule = AfxFindResourceHandle(templateName, kDialogInitType);
    HRSRC initResource = initModule != nullptr ? FindResourceA(initModule, templateName, kDialogInitType) : nullptr;
    if (initResource != nullptr)
    {
        initDataHandle = LoadResource(initModule, initResource);
        initData = initDataHandle != nullptr ? LockResource(initDataHandle) : nullptr;
    }
    // Without a name the dialog is created from the template handle.
    templateName = nullptr;
    return true;
}

bool CQNDialogSupport::IsFontAvailable(const char* face)
{
    // A face outside the house family is answered true without checking that it is installed.
    if (!CBraskFont::IsQuenorFont(face))
        return true;
    return !m_bDisableQUENORFont && CBraskFont::IsQuenorFontAvailable();
}

bool CQNDialogSupport::DisableQUENORFont(bool disable)
{
    const bool previous = m_bDisableQUENORFont;
    m_bDisableQUENORFont = disable;
    return previous;
}

bool CQNDialogSupport::IsStockObject(HGDIOBJ object)
{
    // Index 9 names no stock object and yields null, which must not make null count as stock.
    if (object == nullptr)
        return false;
    for (int index = WHITE_BRUSH; index <= DC_PEN; ++index)
    {
        if (GetStockObject(index) == object)
            return true;
    }
    return false;
}
