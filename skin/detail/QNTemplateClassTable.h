// The control classes a template can name, in one table: for each, the canonical class name, how its
// init-property record is made, copied and freed, and the reader that fills it from a template
// section. CQNControlTemplateCacheEntry dispatches on it when it loads a file, when it frees its
// records, when a "baseTemplate" is copied and when a caller asks for a record of a given type; a
// class name that has no row ("unknown" or any other text) makes a template without a record.
//
// The row's record type is what decides whether one template's record may be copied into another's:
// a base template, a template reference or a control's template whose class has another record type
// is handled as a template that does not exist (see CQNControlTemplateCacheEntry::CopyBaseTemplate
// and GetTemplateRecord). Every class has a record type of its own, so "another record type" and
// "another class" are the same question, and a row that is added inherits the answer.
//
// Adding a class (one row, in QNTemplateClassTable.cpp):
//   1. Give the record a default constructor that yields the record before reading, and a copy
//      assignment that deep-copies what the record owns and is safe on itself.
//   2. Declare the reader as a public static member of CQNControlTemplateCacheEntry with the shape
//      bool FillXxxProps(CQNIniFileReader*, const char* section, Record*, CQNControlTemplateCacheEntry*)
//      and follow the entry's reading protocol; step 3 (the base template) is one call of
//      CopyBaseTemplate, never a copy of its own.
//   3. Add TemplateClass<Record, &CQNControlTemplateCacheEntry::FillXxxProps>("CQN_Xxx") to the table,
//      with a third argument, a function that adjusts the fresh record, when the class starts from
//      other values than the record's default constructor gives (the table's order is the order the
//      names are compared in, without regard to case).
// Thread: the host's user-interface thread only; the table is constant data.
#pragma once
#include <windows.h>

#include <cstddef>
#include <typeinfo>

#include "QNGUIExport.h"

class CQNControlTemplateCacheEntry;
class CQNIniFileReader;

namespace qngui::skin::detail
{
struct SKeyTable;

struct STemplateClass
{
    const char* name;                                 // as the entry stores it, whatever case the file writes
    const std::type_info* recordType;                 // two templates share records only when these are equal
    void* (*make)();                                  // the record before reading
    void (*assign)(void* target, const void* source); // records of this row only; safe on itself
    void (*destroy)(void* record);
    bool (*read)(CQNIniFileReader* reader, const char* section, void* record, CQNControlTemplateCacheEntry* entry);
    const SKeyTable* keys; // the reader's key table; null when it has none
};

// The row of a class name compared without regard to case; null for "unknown" and custom classes.
// Exported for the tests, which walk the rows' key tables.
QNGUI_API const STemplateClass* FindTemplateClass(const char* name);

// For rows whose record starts from its default constructor.
template <class Record> void KeepDefaults(Record&) {}

// One row; the functions are made from the record's own constructor, assignment and destructor, so a
// row cannot mix up record types.
template <class Record, bool (*Fill)(CQNIniFileReader*, const char*, Record*, CQNControlTemplateCacheEntry*),
          void (*Start)(Record&) = &KeepDefaults<Record>>
constexpr STemplateClass TemplateClass(const char* name, const SKeyTable* keys = nullptr)
{
    return STemplateClass{
        name,
        &typeid(Record),
        []() -> void* {
            Record* record = new Record();
            Start(*record);
            return record;
        },
        [](void* target, const void* source) { *static_cast<Record*>(target) = *static_cast<const Record*>(source); },
        [](void* record) { delete static_cast<Record*>(record); },
        [](CQNIniFileReader* reader, const char* section, void* record, CQNControlTemplateCacheEntry* entry) {
            return Fill(reader, section, static_cast<Record*>(record), entry);
        },
        keys,
    };
}
} // namespace qngui::skin::detail
