// CQNControlTemplateCacheEntry: one control-template file, parsed completely. Section "general"
// gives the skin's pictures, colours and fonts by alias; every other section with a "controlClass"
// is a template: an init-property record of its class, filled by the class's reader at load and
// kept, sorted by section name, for the controls, dialogs and factories that copy it.
//
// Ownership: shared through SmartPointer (CQNControlTemplateCacheEntryPtr, handed out by
// CQNGUIUtils::GetControlTemplateCacheEntry). The entry owns the records of its templates and holds
// one reference in the process's picture list for every picture alias it has loaded; callers copy
// records and never keep pointers into them beyond the entry's life. The INI reader belongs to the
// reader cache; the entry keeps it locked there from the load to its destruction. Not copyable: two
// copies would free every record and picture twice.
//
// Reading protocol of the per-class readers (static FillXxxProps members, one row each in
// detail/QNTemplateClassTable.h, where the steps of adding a class are listed):
//   1. answer false and change nothing without reader, section, record, entry or vocabulary;
//   2. resolve the class's picture keys (GetDIBByAliasOrAlternativeKey);
//   3. copy the "baseTemplate" with CopyBaseTemplate; its answer is the reader's answer;
//   4. the option bits: CQNGUIUtils::GetOptions with "options", "optionsToAdd", "optionsToRemove";
//   5. "flags" (CQNGUIUtils::GetFlags), unless the class reads it under an option bit;
//   6. the class's other keys, those of an option bit only when the bit is set after step 4; a
//      missing one of those is reported to the debug display and leaves the value;
//   7. answer the result of step 3.
// Colours go through GetColorRef (general colour aliases), fonts through InitializeLogfont (general
// font aliases). The shared value readers (fonts, text formats, generic options, caption font
// mapper, icon animation, menu properties) are static and need no loaded entry. Keys of a reader
// that follow the common forms stand in a table (detail/QNTemplateKeys.h) that ReadKeys walks.
//
// Thread: the host's user-interface thread only; nothing here is locked.
#pragma once
#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "QNGUIExport.h"

class CQN_DIB;
class CQNIniFileReader;
class CQNTextFormat;
class CQN_QNTLCBaseListbox;
class IQNMultipleTextFormat;
struct QNGUI_INFO_ICONANIMATION;
struct QNM_INFO_LAYOUT;
struct QNM_INFO_PROPS;
struct tagsQNBDLGInitProperties;
struct tagsQNBInitProperties;
struct tagsQNCBInitProperties;
struct tagsQNCOLFInitProperties;
struct tagsQNCWInitProperties;
struct tagsQNDTCInfoCreate;
struct tagsQNFTCInfoCreate;
struct tagsQNLInitProperties;
struct tagsQNREInitProperties;
struct tagsQNSPInitProperties;
struct tagsQNTLCViewInitProperties;
struct tagsQNEInitProperties;
struct tagsQNFInitProperties;
struct tagsQNKInitProperties;
struct tagsQNPMInitProperties;
struct tagsQNSBInitProperties;
struct tagsQNSInitProperties;
struct tagsQNBDLGLOGFONTMAPPER;
struct tagsQNGUIGenericOptions;

namespace qngui::skin::detail
{
struct SKeyRow;
struct SKeyTable;
struct STemplateClass;
} // namespace qngui::skin::detail

// One template as GetTemplate hands it out; the record stays the entry's.
struct QN_TEMPLATE_ENTRY
{
    void* record = nullptr;   // the class's init-property record; null for "unknown" and custom classes
    std::string sectionName;  // the template's name, as the file writes it
    std::string controlClass; // the canonical class name, "unknown" or the custom text as written
    bool ok = true;           // false when a "baseTemplate" was named and not found at load
};

class QNGUI_API CQNControlTemplateCacheEntry
{
  public:
    // An empty entry: no reader, no templates, no aliases.
    CQNControlTemplateCacheEntry();
    CQNControlTemplateCacheEntry(const CQNControlTemplateCacheEntry&) = delete;
    CQNControlTemplateCacheEntry& operator=(const CQNControlTemplateCacheEntry&) = delete;
    // Frees the records, gives the pictures back and unlocks the reader.
    virtual ~CQNControlTemplateCacheEntry();

    // Operations
    // Reads the file named by folder followed directly by file (the folder carries its own trailing
    // separator) through the reader cache. False when there is no such file or a state picture that
    // "general" names cannot be read; the entry then holds nothing.
    bool Init(const char* folder, const char* file);
    // Reads the given reader (a designer's reload); the file name becomes empty. False only for a
    // null reader. What was read before goes first.
    bool Init(const char* folder, CQNIniFileReader* reader);

    // Attributes
    const std::string& GetFolder() const { return m_strFolder; }
    const std::string& GetFileName() const { return m_strFileName; }
    // The locked reader of the template file; null before a successful Init.
    CQNIniFileReader* GetIniFileReader() const { return m_pIniFileReader; }
    // Index of the template with exactly this name (byte-wise, case-sensitive); -1 when none.
    int GetTemplateForName(const char* name) const;
    // The template at the index; past the end, an entry with a null record, empty names and ok true.
    QN_TEMPLATE_ENTRY GetTemplate(unsigned int index) const;
    int GetNumberOfTemplates() const { return static_cast<int>(m_templates.size()); }
    // The record of the named template when its class keeps records of this type; null when there is
    // no such template or it is of another class. Controls, dialogs and references take their
    // templates through here, so a record is never read as another class's.
    template <class Record> const Record* GetTemplateRecord(const char* name) const
    {
        return static_cast<const Record*>(GetTemplateRecord(name, typeid(Record)));
    }
    const void* GetTemplateRecord(const char* name, const std::type_info& recordType) const;
    // The value of a key of section "general" (case-sensitive); null when there is none.
    const char* GetGeneralAlias(const char* key) const;

    // Pictures: state 1 "dibStandard", 2 "dibPressed", 4 "dibHilite", 8 "dibDisabled"; null otherwise.
    CQN_DIB* GetDIB(int state);
    // The picture of an alias of "general", loaded through the picture list on first use and shared
    // by every template that names it; null for an unknown alias or a picture that does not load.
    CQN_DIB* GetDIBByAlias(const char* alias);
    // The key's colour; a value that is a key of "general" stands for that key's value. A missing key
    // gives def.
    DWORD GetColorRef(CQNIniFileReader* reader, const char* section, const char* key, DWORD def);
    // The font of an alias group of "general" ("%s.name", "%s.height" ... with the alias), built once
    // per entry; an alias without a group gives an all-zero font. False only for null arguments.
    bool GetFontAlias(LOGFONTA* font, CQNIniFileReader* reader, const char* alias);

    // Shared value readers. Each reads a group of keys "<prefix>.<suffix>" of the section, leaves
    // every value whose key is missing, and answers false for a null argument.
    // "%s.name" (up to 31 characters), height, weight, width, escapement, orientation, charset (0: the
    // library's default charset), precision, clip, quality, family, underline, strikeout, italic.
    // False, with nothing changed, without "%s.name".
    static bool FillLogfont(LOGFONTA* font, CQNIniFileReader* reader, const char* section, const char* prefix);
    // The prefix's group; when the house font it names is not available, the alternative's group.
    // False when the first group is missing, or its face is refused and the alternative is missing
    // (the refused face is then stored).
    static bool FillLogfontAlternative(LOGFONTA* font, CQNIniFileReader* reader, const char* section,
                                       const char* prefix, const char* alternative);
    // "%s.font" and "%s.font.alternative" groups, "%s.color", "%s.offset" (margins), "%s.format".
    static bool FillTextFormat(CQNTextFormat* format, CQNIniFileReader* reader, const char* section,
                               const char* prefix);
    // For n from 1 to 7, a non-zero "%s%02d.%s.index" (prefix, n, state) names the key under which
    // the format of group "%s%02d.%s" goes into the state's slot: "default" 0, "pressed" 1,
    // "highlighted" 2, "disabled" 3 (another name: 0). The groups fill one working format in turn.
    static bool FillMultipleTextFormat(IQNMultipleTextFormat* formats, CQNIniFileReader* reader, const char* section,
                                       const char* prefix, const char* state);
    // The four states in the order default, highlighted, pressed, disabled; the entry is not used.
    static bool FillMultipleTextFormat(IQNMultipleTextFormat* formats, CQNIniFileReader* reader, const char* section,
                                       const char* prefix, CQNControlTemplateCacheEntry* entry);
    // type, flags, source, inner, borders, center, left, top, right, bottom, quality, ROP,
    // transparency, centerColor. True when a key other than quality was present; false too without
    // the vocabulary.
    static bool FillGenericOptions(tagsQNGUIGenericOptions* options, CQNIniFileReader* reader, const char* section,
                                   const char* prefix);
    // flags, path (joined to the folder; refused beyond MAX_PATH - 1 characters), fontcolor,
    // inactivecolor, background, ID, height, position, area and the generic group "%s.generic". True
    // when any was present; false too without the vocabulary.
    static bool FillFontMapper(tagsQNBDLGLOGFONTMAPPER* mapper, const char* folder, CQNIniFileReader* reader,
                               const char* section, const char* prefix);
    // The key's rectangle is first, last, hold and interval; "%s.cycles" the cycles.
    static bool FillIconAnimationInfo(QNGUI_INFO_ICONANIMATION* info, CQNIniFileReader* reader, const char* section,
                                      const char* key);

    // The menu group of a template: with a prefix "%s.options", "%s.flags" ..., without one the plain
    // names; "TextColorDisabled" and "pictureAlignment" are read without the prefix and only under
    // their option bits. Colours take no general aliases here. The entry is not used.
    static bool FillMenuProps(CQNIniFileReader* reader, const char* section, const char* prefix, QNM_INFO_PROPS* props,
                              CQNControlTemplateCacheEntry* entry);
    // The layout part of a menu group read from a file of its own (not through the reader cache);
    // an unreadable file leaves the layout as it is.
    static void QNM_GetDefaultLayout(QNM_INFO_LAYOUT* layout, const char* path, const char* section,
                                     const char* prefix);
    // Makes that layout, over the built-in one, the look every menu made from now on starts with.
    static void QNM_SetDefaultLayout(const char* path, const char* section, const char* prefix);

    // Per-class readers (see the protocol above).
    // Owns its multi-format text object ("multiFormat" groups), created on first need.
    static bool FillUniButtonProps(CQNIniFileReader* reader, const char* section, tagsQNBInitProperties* record,
                                   CQNControlTemplateCacheEntry* entry);
    static bool FillStaticProps(CQNIniFileReader* reader, const char* section, tagsQNSInitProperties* record,
                                CQNControlTemplateCacheEntry* entry);
    // Scroll-bar references point into this entry's records (see ReadReference).
    static bool FillEditProps(CQNIniFileReader* reader, const char* section, tagsQNEInitProperties* record,
                              CQNControlTemplateCacheEntry* entry);
    static bool FillFaderProps(CQNIniFileReader* reader, const char* section, tagsQNFInitProperties* record,
                               CQNControlTemplateCacheEntry* entry);
    static bool FillPeakMeterProps(CQNIniFileReader* reader, const char* section, tagsQNPMInitProperties* record,
                                   CQNControlTemplateCacheEntry* entry);
    static bool FillKnobProps(CQNIniFileReader* reader, const char* section, tagsQNKInitProperties* record,
                              CQNControlTemplateCacheEntry* entry);
    // The children's records are references into this entry's records (see ReadReference).
    static bool FillScrollBarProps(CQNIniFileReader* reader, const char* section, tagsQNSBInitProperties* record,
                                   CQNControlTemplateCacheEntry* entry);
    static bool FillColorFrameProps(CQNIniFileReader* reader, const char* section, tagsQNCOLFInitProperties* record,
                                    CQNControlTemplateCacheEntry* entry);
    // The custom combo's button and edit records are references into this entry's records (see
    // ReadReference); "menuTemplate" copies a menu template's whole record.
    static bool FillComboBoxProps(CQNIniFileReader* reader, const char* section, tagsQNCBInitProperties* record,
                                  CQNControlTemplateCacheEntry* entry);
    // Scroll-bar references point into this entry's records; a bar of the other orientation is not
    // taken.
    static bool FillListBoxProps(CQNIniFileReader* reader, const char* section, tagsQNLInitProperties* record,
                                 CQNControlTemplateCacheEntry* entry);
    // Scroll-bar references point into this entry's records.
    static bool FillRichEditProps(CQNIniFileReader* reader, const char* section, tagsQNREInitProperties* record,
                                  CQNControlTemplateCacheEntry* entry);
    // The drop-down button's and the spin's records are references into this entry's records.
    static bool FillDateTimeCtrlProps(CQNIniFileReader* reader, const char* section, tagsQNDTCInfoCreate* record,
                                      CQNControlTemplateCacheEntry* entry);
    // The option bits come from "options" alone.
    static bool FillSpinButtonProps(CQNIniFileReader* reader, const char* section, tagsQNSPInitProperties* record,
                                    CQNControlTemplateCacheEntry* entry);
    // Always true: a base that is not found is only left out.
    static bool FillFarbTafelCtrlProps(CQNIniFileReader* reader, const char* section, tagsQNFTCInfoCreate* record,
                                       CQNControlTemplateCacheEntry* entry);
    static bool FillColorWheelProps(CQNIniFileReader* reader, const char* section, tagsQNCWInitProperties* record,
                                    CQNControlTemplateCacheEntry* entry);
    // Tree-list view templates are read straight from their section each time a view is made, never
    // kept as records. With the entry: the pictures, the dynamic scroll bars (references into this
    // entry's records) and then the section's keys; "baseTemplate" is not read. False without entry,
    // reader, record or name.
    static bool FillQNTLCViewProps(CQNControlTemplateCacheEntry* entry, std::string templateName,
                                   tagsQNTLCViewInitProperties* record);
    // Gives the list box's view the template's look (CreateDefaultQNTLCView on a record filled as
    // above). Always true, also when it did nothing (no list box, entry, reader, vocabulary or name):
    // callers that need to know ask the list box.
    static bool InitializeThisControl(CQN_QNTLCBaseListbox* listbox, CQNControlTemplateCacheEntry* entry,
                                      std::string templateName);
    // The section's keys alone, each group raising its bit of the record's options word; fonts only
    // with an entry. False only without reader, section or vocabulary.
    static bool FillQNTLCViewProps(CQNIniFileReader* reader, const char* section, tagsQNTLCViewInitProperties& record,
                                   CQNControlTemplateCacheEntry* entry);
    static bool FillBeautyDialogProps(CQNIniFileReader* reader, const char* section, tagsQNBDLGInitProperties* record,
                                      CQNControlTemplateCacheEntry* entry);

    // Implementation
  protected:
    bool InitializeIntern(const char* path);

  private:
    struct SBitmapAlias
    {
        std::string value;      // the picture file as "general" writes it
        CQN_DIB* dib = nullptr; // one reference of the picture list, once loaded
    };
    struct STemplate
    {
        QN_TEMPLATE_ENTRY entry;
        const qngui::skin::detail::STemplateClass* templateClass = nullptr; // null: no record
    };

    // Step 3 of the protocol for a record of type Record: copies the record of the section's
    // "baseTemplate" over *record. True when no base is named or it was copied; false, with the debug
    // display called and nothing copied, when the base does not exist, is the template itself, or
    // keeps another type of record.
    template <class Record>
    static bool CopyBaseTemplate(CQNIniFileReader* reader, const char* section, Record* record,
                                 CQNControlTemplateCacheEntry* entry)
    {
        return entry && entry->CopyBaseRecord(reader, section, record, typeid(Record));
    }
    bool CopyBaseRecord(CQNIniFileReader* reader, const char* section, void* record, const std::type_info& recordType);
    // Step 1 of the protocol.
    static bool CanRead(CQNIniFileReader* reader, const char* section, const void* record,
                        const CQNControlTemplateCacheEntry* entry);
    // Step 6 for the keys of a table, in its order: a key whose gate is closed is not read; a gated
    // key that is missing is reported when the class reports them.
    void ReadKeys(const qngui::skin::detail::SKeyTable& keys, void* record, DWORD options, CQNIniFileReader* reader,
                  const char* section, bool reportMissing);
    // A template reference: the key names another template of this file, of the class the key
    // expects. Found: *target points at that template's record, which this entry owns for its whole
    // life (a control copies what it needs when it is made). Named but not found, or of another
    // class: the answer is false, and *target becomes null when clear is set. A missing key leaves
    // *target and answers true.
    template <class Record>
    bool ReadReference(CQNIniFileReader* reader, const char* section, const char* key, const char* controlClass,
                       Record*& target, bool clear)
    {
        bool named = false;
        void* found = ReferencedRecord(reader, section, key, controlClass, &named);
        if (!named)
            return true;
        if (found || clear)
            target = static_cast<Record*>(found);
        return found != nullptr;
    }
    // The "scrollBarH.template" and "scrollBarV.template" references of an edit field or a rich edit,
    // each read only when asked for; a name that is not found clears the bar.
    bool ReadScrollBarReferences(CQNIniFileReader* reader, const char* section, bool horizontal, bool vertical,
                                 tagsQNSBInitProperties*& barH, tagsQNSBInitProperties*& barV)
    {
        const bool h =
            !horizontal || ReadReference(reader, section, "scrollBarH.template", "CQN_ScrollBar", barH, true);
        const bool v = !vertical || ReadReference(reader, section, "scrollBarV.template", "CQN_ScrollBar", barV, true);
        return h && v;
    }
    void StoreValue(const qngui::skin::detail::SKeyRow& row, void* field, const char* text) const;
    void* ReferencedRecord(CQNIniFileReader* reader, const char* section, const char* key, const char* controlClass,
                           bool* named);
    // "iconPlacement" and, only with it, the icon picture of pictureKey (and, for a button, the
    // disabled icon's alpha); "iconCount", where 0 becomes 1.
    void ReadIconPicture(CQNIniFileReader* reader, const char* section, const char* pictureKey, CQN_DIB** picture,
                         RECT* placement, int* count, int* disabledAlpha = nullptr);
    // The picture of the alias the key names (up to 254 characters), else of the alternative alias.
    CQN_DIB* GetDIBByAliasOrAlternativeKey(const char* section, const char* key, const char* alternativeAlias);
    // A "font" key: its value names a font alias of "general"; without it, the key's own font group
    // (and the alternative key's group when the house font is refused).
    bool InitializeLogfont(LOGFONTA* font, CQNIniFileReader* reader, const char* section, const char* key,
                           const char* alternativeKey);
    // Appends the "regionPoint0", "regionPoint1" ... values of section "REGION1", a blank between two,
    // until ten numbers in all were missing.
    static bool ReadRegionPointsFromIniFile(CQNIniFileReader* reader, std::string& points);
    bool DeleteEntryByControlType(const std::string& controlClass, void* record);

    void AdoptReader(CQNIniFileReader* reader);
    void ReleaseContent();
    void ReadBitmapAliases();
    void ReadGeneralAliases();
    bool TestStatePictures();
    void ReadTemplates();
    void AddTemplate(const char* section, const char* controlClass);
    std::string PicturePath(const std::string& value) const;

    CQNIniFileReader* m_pIniFileReader = nullptr;
    std::vector<STemplate> m_templates; // ascending by section name, byte-wise
    std::string m_strStatePicturePaths[4];
    std::string m_strFolder;
    std::string m_strFileName;
    std::map<std::string, std::string, std::less<>> m_generalAliases;
    std::map<std::string, SBitmapAlias, std::less<>> m_bitmapAliases;
    std::map<std::string, LOGFONTA, std::less<>> m_fontAliases;
};
