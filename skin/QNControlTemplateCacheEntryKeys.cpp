// The steps every class reader shares: the argument check, the walk over a key table, template
// references and icon pictures.
#include <windows.h>

#include <afxwin.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "QNControlTemplateCacheEntry.h"
#include "QNGUIUtils.h"
#include "QNIniFileReader.h"
#include "detail/QNTemplateClassTable.h"
#include "detail/QNTemplateKeys.h"
#include "detail/QNTemplateValues.h"

using qngui::skin::detail::EKeyForm;
using qngui::skin::detail::ReportMissingKey;
using qngui::skin::detail::SKeyRow;
using qngui::skin::detail::SKeyTable;
using qngui::skin::detail::TemplateValue;

namespace
{
// Fields are reached through untyped pointers; a copy of the bytes keeps to the field's own type.
template <class T> T Load(const void* field)
{
    T value;
    std::memcpy(&value, field, sizeof(T));
    return value;
}
template <class T> void Store(void* field, T value)
{
    std::memcpy(field, &value, sizeof(T));
}

} // namespace

// The shared precondition of a class reader: each pointer must be set and the string and integer
// table must exist before a key is read.
bool CQNControlTemplateCacheEntry::CanRead(CQNIniFileReader* reader, const char* section, const void* record,
                                           const CQNControlTemplateCacheEntry* entry)
{
    return reader && section && record && entry && CQNGUIUtils::GetStringAndIntTable();
}

// Walks the rows in table order and writes each value into the field the row finds in the record.
// The options come in by value, so a row that changes an option word inside the record does not
// open or close gates during the same walk.
void CQNControlTemplateCacheEntry::ReadKeys(const SKeyTable& keys, void* record, DWORD options,
                                            CQNIniFileReader* reader, const char* section, bool reportMissing)
{
    TemplateValue value;
    for (const SKeyRow* row = keys.rows; row != keys.rows + keys.count; ++row)
    {
        // One shared bit opens a gate: a gate of 6 passes with options 2. A row with gate 0 is
        // always read.
        if (row->gate && !(options & row->gate))
            continue;
        void* field = row->field(record);
        bool present = true;
        switch (row->form)
        {
        case EKeyForm::Font: {
            // The font starts from the record's present values, and the copy is stored back
            // whether or not the key was found.
            LOGFONTA font = Load<LOGFONTA>(field);
            present =
                InitializeLogfont(&font, reader, section, row->key, (std::string(row->key) + ".alternative").c_str());
            Store(field, font);
            break;
        }
        case EKeyForm::Generic:
            present = FillGenericOptions(static_cast<tagsQNGUIGenericOptions*>(field), reader, section, row->key);
            break;
        case EKeyForm::IconAnimation:
            // The fill runs even without the main key, because the cycles stand under a key of
            // their own. Presence is therefore read separately.
            present = value.Read(reader, section, row->key);
            FillIconAnimationInfo(static_cast<QNGUI_INFO_ICONANIMATION*>(field), reader, section, row->key);
            break;
        default:
            present = value.Read(reader, section, row->key);
            // A missing key leaves the field alone, so defaults set in the record beforehand
            // survive.
            if (present)
                StoreValue(*row, field, value.Text());
            break;
        }
        // Only gated rows are reported: their option bit announced the key, while an ungated key
        // may be left out quietly.
        if (!present && row->gate && reportMissing)
            ReportMissingKey(section, row->key);
    }
}

// The row's form decides how many bytes are written, so it must match the width of the field
// behind the pointer.
void CQNControlTemplateCacheEntry::StoreValue(const SKeyRow& row, void* field, const char* text) const
{
    switch (row.form)
    {
    case EKeyForm::Flags:
        Store(field, static_cast<uint32_t>(CQNGUIUtils::GetFlags(text, 0)));
        break;
    case EKeyForm::Flags16:
        Store(field, static_cast<uint16_t>(CQNGUIUtils::GetFlags(text, 0)));
        break;
    case EKeyForm::Int:
        Store(field, static_cast<int32_t>(std::atol(text)));
        break;
    case EKeyForm::Int16:
        // The number is cut to 16 bits, so 40000 is stored as -25536; text that does not start
        // with a number gives 0.
        Store(field, static_cast<int16_t>(std::atol(text)));
        break;
    case EKeyForm::Colour:
    case EKeyForm::ColourNumber16: {
        // A general alias goes before the literal text, which is parsed only when no alias has
        // that name.
        const char* alias = GetGeneralAlias(text);
        DWORD colour = 0;
        CQNGUIUtils::GetColorRef(alias ? alias : text, &colour);
        if (row.form == EKeyForm::Colour)
            Store(field, static_cast<uint32_t>(colour));
        else
            Store(field, static_cast<uint16_t>(colour));
        break;
    }
    case EKeyForm::Rect: {
        CRect rect;
        CQNGUIUtils::GetRect(text, &rect);
        Store(field, static_cast<RECT>(rect));
        break;
    }
    case EKeyForm::Size: {
        CRect rect;
        CQNGUIUtils::GetRect(text, &rect);
        // A size is written like a rectangle: left becomes the width and top the height.
        Store(field, SIZE{rect.left, rect.top});
        break;
    }
    default:
        break;
    }
}

// The flag tells two null results apart: false means the key is missing, true means it names
// something unusable here. The result points at the stored template's own record, not at a copy.
void* CQNControlTemplateCacheEntry::ReferencedRecord(CQNIniFileReader* reader, const char* section, const char* key,
                                                     const char* controlClass, bool* named)
{
    TemplateValue name;
    *named = name.Read(reader, section, key);
    if (!*named)
        return nullptr;
    const int index = GetTemplateForName(name.Text());
    // This test must come before the cast, which would turn -1 into a huge index.
    if (index < 0)
        return nullptr;
    const STemplate& stored = m_templates[static_cast<size_t>(index)];
    // Another class's record has another type: it is no record for this key.
    if (!stored.templateClass || std::strcmp(stored.templateClass->name, controlClass) != 0)
        return nullptr;
    return stored.entry.record;
}

// The placement key decides whether the picture and the alpha are touched. The count is read
// either way, with its present value as default, or 1 if that is 0.
void CQNControlTemplateCacheEntry::ReadIconPicture(CQNIniFileReader* reader, const char* section,
                                                   const char* pictureKey, CQN_DIB** picture, RECT* placement,
                                                   int* count, int* disabledAlpha)
{
    TemplateValue value;
    if (value.Read(reader, section, "iconPlacement"))
    {
        *placement = value.Rect();
        *picture = GetDIBByAliasOrAlternativeKey(section, pictureKey, "dibStandard");
        if (disabledAlpha)
            *disabledAlpha = CQNGUIUtils::GetInt(reader, section, "iconAlphaInDisabledState", *disabledAlpha);
    }
    else
        ReportMissingKey(section, "iconPlacement");
    *count = CQNGUIUtils::GetInt(reader, section, "iconCount", *count ? *count : 1);
}
