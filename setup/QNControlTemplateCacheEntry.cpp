#include <windows.h>

#include "QNControlTemplateCacheEntry.h"

#include "QNGUIUtils.h"

CQNControlTemplateCacheEntry::CQNControlTemplateCacheEntry() = default;

CQNControlTemplateCacheEntry::~CQNControlTemplateCacheEntry()
{
    if (m_pIniFileReader)
        CQNGUIUtils::LockCachedIniFileReader(m_pIniFileReader, false);
}

bool CQNControlTemplateCacheEntry::Init(const char* folder, const char* file)
{
    if (m_pIniFileReader)
    {
        CQNGUIUtils::LockCachedIniFileReader(m_pIniFileReader, false);
        m_pIniFileReader = nullptr;
    }
    m_strFolder = folder ? folder : "";
    m_strFileName = file ? file : "";
    const std::string path = m_strFolder + m_strFileName;
    CQNIniFileReader* reader = CQNGUIUtils::GetCachedIniFileReader(path.c_str(), false);
    if (!reader)
        return false;
    // Locked before anything else touches the cache: reading the templates loads other files, whose
    // readers could otherwise push this one out.
    CQNGUIUtils::LockCachedIniFileReader(reader, true);
    m_pIniFileReader = reader;
    return ReadTemplates();
}

// The templates themselves (the aliases of section "general" and one record per template section)
// are read by the template parser, which builds on the controls; until it exists an entry holds the
// file's reader only, and reading succeeds with no templates.
bool CQNControlTemplateCacheEntry::ReadTemplates()
{
    return true;
}
