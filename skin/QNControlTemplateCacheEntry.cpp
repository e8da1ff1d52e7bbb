// The template file's load, its aliases and the lookup of its templates.
#include <windows.h>

#include "QNControlTemplateCacheEntry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "QNGUIUtils.h"
#include "QNIniFileReader.h"
#include "QN_DIB.h"
#include "QN_DIBList.h"
#include "QnPath.h"
#include "detail/QNTemplateClassTable.h"

using qngui::skin::detail::FindTemplateClass;
using qngui::skin::detail::STemplateClass;

namespace
{
constexpr const char* kGeneral = "general";
// The state pictures in the order of the entry's paths and of GetDIB's state bits 1, 2, 4, 8.
constexpr const char* kStatePictures[4] = {"dibStandard", "dibPressed", "dibHilite", "dibDisabled"};
constexpr int kNumberedPictures = 100;
// Picture values of the alias list, values of the state pictures, other values.
constexpr unsigned kAliasValueSize = 256;
constexpr unsigned kPathValueSize = 512;
constexpr unsigned kValueSize = 512;
// Each entry of "general", key and value, is cut to this many characters.
constexpr size_t kGeneralEntryLimit = 255;
// A font alias or a face name.
constexpr unsigned kFaceValueSize = LF_FACESIZE;
// The alias a picture key names.
constexpr unsigned kPictureKeyValueSize = 255;

bool IsReadable(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

bool NameLess(const std::string& a, const std::string& b)
{
    return std::strcmp(a.c_str(), b.c_str()) < 0;
}
} // namespace

CQNControlTemplateCacheEntry::CQNControlTemplateCacheEntry() = default;

CQNControlTemplateCacheEntry::~CQNControlTemplateCacheEntry()
{
    AdoptReader(nullptr);
}

bool CQNControlTemplateCacheEntry::Init(const char* folder, const char* file)
{
    m_strFolder = folder ? folder : "";
    m_strFileName = file ? file : "";
    const std::string path = m_strFolder + m_strFileName;
    AdoptReader(CQNGUIUtils::GetCachedIniFileReader(path.c_str(), false));
    if (!m_pIniFileReader)
        return false;
    if (InitializeIntern(path.c_str()))
        return true;
    AdoptReader(nullptr);
    return false;
}

bool CQNControlTemplateCacheEntry::Init(const char* folder, CQNIniFileReader* reader)
{
    m_strFolder = folder ? folder : "";
    m_strFileName.clear();
    if (!reader)
        return false;
    AdoptReader(reader);
    InitializeIntern(m_strFolder.c_str());
    return true;
}

// Locks the new reader before the old content and lock go: reading the templates loads other files,
// whose readers could otherwise push this one out of the cache, and a reload may hand the same reader
// again.
void CQNControlTemplateCacheEntry::AdoptReader(CQNIniFileReader* reader)
{
    if (reader)
        CQNGUIUtils::LockCachedIniFileReader(reader, true);
    ReleaseContent();
    if (m_pIniFileReader)
        CQNGUIUtils::LockCachedIniFileReader(m_pIniFileReader, false);
    m_pIniFileReader = reader;
}

void CQNControlTemplateCacheEntry::ReleaseContent()
{
    for (STemplate& stored : m_templates)
        if (stored.entry.record)
            stored.templateClass->destroy(stored.entry.record);
    m_templates.clear();
    // At unload the picture list goes before the template cache, taking the pictures with it.
    if (CQN_DIBList* pictures = CQNGUIUtils::GetDIBList())
        for (auto& [name, alias] : m_bitmapAliases)
            if (alias.dib)
                pictures->ReleaseDIB(&alias.dib);
    m_bitmapAliases.clear();
    m_generalAliases.clear();
    m_fontAliases.clear();
    for (std::string& path : m_strStatePicturePaths)
        path.clear();
}

bool CQNControlTemplateCacheEntry::InitializeIntern(const char*)
{
    ReleaseContent();
    ReadBitmapAliases();
    ReadGeneralAliases();
    if (!TestStatePictures())
        return false;
    ReadTemplates();
    // A template whose base stands later in the file read without it; two more readings give it the
    // base, and a base that itself took a later base. The ok flags keep the first reading's answer.
    for (int pass = 0; pass < 2; ++pass)
        for (STemplate& stored : m_templates)
            if (!stored.entry.ok && stored.entry.record)
                stored.templateClass->read(m_pIniFileReader, stored.entry.sectionName.c_str(), stored.entry.record,
                                           this);
    return true;
}

void CQNControlTemplateCacheEntry::ReadBitmapAliases()
{
    if (!m_pIniFileReader || !CQNGUIUtils::GetDIBList())
        return;
    char value[kAliasValueSize];
    auto add = [&](const std::string& alias) {
        if (m_pIniFileReader->GetProfileString(kGeneral, alias.c_str(), "", value, sizeof(value)) > 0)
            m_bitmapAliases[alias] = SBitmapAlias{value, nullptr};
    };
    for (const char* alias : kStatePictures)
        add(alias);
    for (int number = 0; number < kNumberedPictures; ++number)
        add("dib" + std::to_string(number));
}

void CQNControlTemplateCacheEntry::ReadGeneralAliases()
{
    // The whole section, however long: aliases that silently went missing would be worse than memory.
    const unsigned size = m_pIniFileReader->GetProfileSection(kGeneral, nullptr, 0);
    if (!size)
        return;
    std::vector<char> block(size + 2, '\0');
    const unsigned length = m_pIniFileReader->GetProfileSection(kGeneral, block.data(), size + 2);
    for (size_t at = 0; at < length && block[at]; at += std::strlen(&block[at]) + 1)
    {
        const std::string_view line(&block[at]);
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        std::string_view value = line.substr(equals + 1);
        // Quoted as every other value of the reader reads: without the quotes.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (equals + 1 >= kGeneralEntryLimit)
            continue;
        value = value.substr(0, kGeneralEntryLimit - equals - 1);
        if (!value.empty())
            m_generalAliases[std::string(line.substr(0, equals))] = std::string(value);
    }
}

std::string CQNControlTemplateCacheEntry::PicturePath(const std::string& value) const
{
    return QnOSAL::QnPath(value.c_str()).IsFullPath() ? value : m_strFolder + value;
}

bool CQNControlTemplateCacheEntry::TestStatePictures()
{
    char value[kPathValueSize];
    for (int i = 0; i < 4; ++i)
    {
        if (m_pIniFileReader->GetProfileString(kGeneral, kStatePictures[i], "", value, sizeof(value)) == 0)
            continue;
        m_strStatePicturePaths[i] = PicturePath(value);
        if (!IsReadable(m_strStatePicturePaths[i]))
            return false;
    }
    return true;
}

void CQNControlTemplateCacheEntry::ReadTemplates()
{
    const unsigned size = m_pIniFileReader->GetSectionNames(nullptr, 0);
    if (!size)
        return;
    std::vector<char> names(size + 2, '\0');
    const unsigned length = m_pIniFileReader->GetSectionNames(names.data(), size + 2);
    char controlClass[kValueSize];
    // Walked by length: an empty section name would end a walk that stops at the first empty string.
    for (size_t at = 0; at < length; at += std::strlen(&names[at]) + 1)
    {
        const char* section = &names[at];
        if (!*section || _stricmp(section, kGeneral) == 0)
            continue;
        if (m_pIniFileReader->GetProfileString(section, "controlClass", "", controlClass, sizeof(controlClass)) > 0)
            AddTemplate(section, controlClass);
    }
}

void CQNControlTemplateCacheEntry::AddTemplate(const char* section, const char* controlClass)
{
    STemplate added;
    added.entry.sectionName = section;
    added.templateClass = FindTemplateClass(controlClass);
    if (added.templateClass)
    {
        added.entry.controlClass = added.templateClass->name;
        added.entry.record = added.templateClass->make();
        added.entry.ok = added.templateClass->read(m_pIniFileReader, section, added.entry.record, this);
    }
    else
        added.entry.controlClass = _stricmp(controlClass, "unknown") == 0 ? "unknown" : controlClass;
    // At its sorted place: the templates above it in the file are found while it is read, and a skin of
    // a thousand templates costs no sort per template.
    const auto place = std::upper_bound(
        m_templates.begin(), m_templates.end(), added.entry.sectionName,
        [](const std::string& name, const STemplate& stored) { return NameLess(name, stored.entry.sectionName); });
    m_templates.insert(place, std::move(added));
}

int CQNControlTemplateCacheEntry::GetTemplateForName(const char* name) const
{
    if (!name || m_templates.empty())
        return -1;
    const auto found =
        std::lower_bound(m_templates.begin(), m_templates.end(), name, [](const STemplate& stored, const char* wanted) {
            return std::strcmp(stored.entry.sectionName.c_str(), wanted) < 0;
        });
    if (found == m_templates.end() || found->entry.sectionName != name)
        return -1;
    return static_cast<int>(found - m_templates.begin());
}

QN_TEMPLATE_ENTRY CQNControlTemplateCacheEntry::GetTemplate(unsigned int index) const
{
    return index < m_templates.size() ? m_templates[index].entry : QN_TEMPLATE_ENTRY{};
}

const void* CQNControlTemplateCacheEntry::GetTemplateRecord(const char* name, const std::type_info& recordType) const
{
    const int index = GetTemplateForName(name);
    if (index < 0)
        return nullptr;
    const STemplate& stored = m_templates[static_cast<size_t>(index)];
    if (!stored.templateClass || *stored.templateClass->recordType != recordType)
        return nullptr;
    return stored.entry.record;
}

bool CQNControlTemplateCacheEntry::CopyBaseRecord(CQNIniFileReader* reader, const char* section, void* record,
                                                  const std::type_info& recordType)
{
    char base[kValueSize];
    if (!reader || !section || !record ||
        reader->GetProfileString(section, "baseTemplate", "", base, sizeof(base)) == 0)
        return true;
    // A base of another class would write one record type over another; a template that names itself
    // would copy its own first reading over what it read since. Both count as missing.
    const int index = std::strcmp(base, section) == 0 ? -1 : GetTemplateForName(base);
    const STemplate* found = index < 0 ? nullptr : &m_templates[static_cast<size_t>(index)];
    if (!found || !found->templateClass || *found->templateClass->recordType != recordType ||
        found->entry.record == record)
    {
        CQNGUIUtils::Debug_DisplayErrorMessage(m_strFileName.c_str(), "base template not found", base);
        return false;
    }
    found->templateClass->assign(record, found->entry.record);
    return true;
}

bool CQNControlTemplateCacheEntry::DeleteEntryByControlType(const std::string& controlClass, void* record)
{
    const STemplateClass* templateClass = FindTemplateClass(controlClass.c_str());
    if (!record || !templateClass)
        return false;
    templateClass->destroy(record);
    return true;
}

const char* CQNControlTemplateCacheEntry::GetGeneralAlias(const char* key) const
{
    if (!key)
        return nullptr;
    const auto found = m_generalAliases.find(key);
    return found == m_generalAliases.end() ? nullptr : found->second.c_str();
}

CQN_DIB* CQNControlTemplateCacheEntry::GetDIB(int state)
{
    switch (state)
    {
    case 1:
        return GetDIBByAlias(kStatePictures[0]);
    case 2:
        return GetDIBByAlias(kStatePictures[1]);
    case 4:
        return GetDIBByAlias(kStatePictures[2]);
    case 8:
        return GetDIBByAlias(kStatePictures[3]);
    default:
        return nullptr;
    }
}

CQN_DIB* CQNControlTemplateCacheEntry::GetDIBByAlias(const char* alias)
{
    if (!alias)
        return nullptr;
    const auto found = m_bitmapAliases.find(alias);
    if (found == m_bitmapAliases.end())
        return nullptr;
    SBitmapAlias& picture = found->second;
    if (picture.dib)
        return picture.dib;
    CQN_DIBList* pictures = CQNGUIUtils::GetDIBList();
    if (!pictures)
        return nullptr;
    // A picture that does not load is tried again by the next template that names it.
    picture.dib = pictures->GetDIB(PicturePath(picture.value).c_str(), false);
    return picture.dib;
}

CQN_DIB* CQNControlTemplateCacheEntry::GetDIBByAliasOrAlternativeKey(const char* section, const char* key,
                                                                     const char* alternativeAlias)
{
    char alias[kPictureKeyValueSize];
    if (m_pIniFileReader && m_pIniFileReader->GetProfileString(section, key, "", alias, sizeof(alias)) > 0)
        return GetDIBByAlias(alias);
    return GetDIBByAlias(alternativeAlias);
}

DWORD CQNControlTemplateCacheEntry::GetColorRef(CQNIniFileReader* reader, const char* section, const char* key,
                                                DWORD def)
{
    char value[kValueSize];
    if (!reader || reader->GetProfileString(section, key, "", value, sizeof(value)) == 0)
        return def;
    const char* alias = GetGeneralAlias(value);
    DWORD color = def;
    CQNGUIUtils::GetColorRef(alias ? alias : value, &color);
    return color;
}

bool CQNControlTemplateCacheEntry::GetFontAlias(LOGFONTA* font, CQNIniFileReader* reader, const char* alias)
{
    if (!font || !reader || !alias)
        return false;
    auto found = m_fontAliases.find(alias);
    if (found == m_fontAliases.end())
    {
        LOGFONTA built = {};
        FillLogfont(&built, reader, kGeneral, alias);
        found = m_fontAliases.emplace(alias, built).first;
    }
    *font = found->second;
    return true;
}

bool CQNControlTemplateCacheEntry::InitializeLogfont(LOGFONTA* font, CQNIniFileReader* reader, const char* section,
                                                     const char* key, const char* alternativeKey)
{
    char alias[kFaceValueSize];
    if (reader && section && key && reader->GetProfileString(section, key, "", alias, sizeof(alias)) > 0)
        return GetFontAlias(font, reader, alias);
    return FillLogfontAlternative(font, reader, section, key, alternativeKey);
}
