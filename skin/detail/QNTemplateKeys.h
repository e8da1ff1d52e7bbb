// A class reader's keys as one table: the key, the option bit that lets it be read (0: always), its
// form and the record field it fills. CQNControlTemplateCacheEntry::ReadKeys walks a table in order;
// keys with a rule of their own (one key gating another, values that only count when not 0, template
// references) stay in the readers' code. The tables are also what the tests walk, key by key, with
// and without each gate.
// Thread: constant data.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <cstddef>
#include <type_traits>

#include "IQNAnimatedIcon.h"
#include "QNGUIExport.h"
#include "QNGUIGenericOptions.h"

namespace qngui::skin::detail
{
enum class EKeyForm
{
    Flags,          // a flag expression of vocabulary names, 32 bits
    Flags16,        // the same, kept in 16 bits
    Int,            // a decimal integer, 32 bits
    Int16,          // the same, kept in 16 bits
    Colour,         // red, green, blue, or the name of a colour alias of "general"
    ColourNumber16, // a number read as a colour (a single 0 to 255 gives itself), kept in 16 bits
    Rect,           // left, top, right, bottom
    Size,           // the first two numbers of a rectangle
    Font,           // a font alias of "general", or the key's font group with its ".alternative" group
    Generic,        // the key's group of generic drawing options
    IconAnimation,  // a rectangle of first, last, hold and interval, and the key's ".cycles"
};

struct SKeyRow
{
    const char* key;
    DWORD gate; // read only when one of these option bits is set; 0: always
    EKeyForm form;
    void* (*field)(void* record);
    size_t size; // of the field
};

// A reader's whole table.
struct SKeyTable
{
    const SKeyRow* rows;
    size_t count;
};

// The tables of the readers that have one, for the class table and the tests.
extern const SKeyTable kStaticKeyTable;
extern const SKeyTable kEditKeyTable;
extern const SKeyTable kFaderKeyTable;
extern const SKeyTable kPeakMeterKeyTable;
extern const SKeyTable kKnobKeyTable;
extern const SKeyTable kScrollBarKeyTable;
extern const SKeyTable kButtonKeyTable;
extern const SKeyTable kColorFrameKeyTable;
extern const SKeyTable kComboBoxKeyTable;
extern const SKeyTable kListBoxKeyTable;
extern const SKeyTable kRichEditKeyTable;
extern const SKeyTable kDateTimeKeyTable;
extern const SKeyTable kSpinButtonKeyTable;
extern const SKeyTable kColorTableKeyTable;
extern const SKeyTable kColorWheelKeyTable;

template <class Record, class T> std::type_identity<Record> RecordOf(T Record::*);
template <class Record, class T> std::type_identity<T> FieldOf(T Record::*);

template <EKeyForm Form, class T> constexpr bool FormFits()
{
    switch (Form)
    {
    case EKeyForm::Flags:
    case EKeyForm::Int:
    case EKeyForm::Colour:
        return std::is_integral_v<T> && sizeof(T) == 4;
    case EKeyForm::Flags16:
    case EKeyForm::Int16:
    case EKeyForm::ColourNumber16:
        return std::is_integral_v<T> && sizeof(T) == 2;
    case EKeyForm::Rect:
        return std::is_same_v<T, RECT> || std::is_same_v<T, CRect>;
    case EKeyForm::Size:
        return std::is_same_v<T, SIZE> || std::is_same_v<T, CSize>;
    case EKeyForm::Font:
        return std::is_same_v<T, LOGFONTA>;
    case EKeyForm::Generic:
        return std::is_same_v<T, tagsQNGUIGenericOptions>;
    case EKeyForm::IconAnimation:
        return std::is_same_v<T, QNGUI_INFO_ICONANIMATION>;
    }
    return false;
}

// One row; the field's type must suit the form. A record whose fields sit in a base names itself as
// Record, so that the field is reached through the record's own type.
template <EKeyForm Form, auto Member, class Record = typename decltype(RecordOf(Member))::type>
constexpr SKeyRow Key(const char* key, DWORD gate)
{
    using Field = typename decltype(FieldOf(Member))::type;
    static_assert(FormFits<Form, Field>(), "the field does not hold values of this form");
    return SKeyRow{key, gate, Form, [](void* record) -> void* { return &(static_cast<Record*>(record)->*Member); },
                   sizeof(Field)};
}

// One row whose field is an element of an array member.
template <EKeyForm Form, auto Member, size_t Index, class Record = typename decltype(RecordOf(Member))::type>
constexpr SKeyRow KeyAt(const char* key, DWORD gate)
{
    using Array = typename decltype(FieldOf(Member))::type;
    using Field = std::remove_extent_t<Array>;
    static_assert(Index < std::extent_v<Array>, "past the end of the array");
    static_assert(FormFits<Form, Field>(), "the field does not hold values of this form");
    return SKeyRow{key, gate, Form,
                   [](void* record) -> void* { return &(static_cast<Record*>(record)->*Member)[Index]; },
                   sizeof(Field)};
}

// Rows [from, to) of a table, for a reader that reads keys of its own between two parts of its table.
inline SKeyTable TablePart(const SKeyTable& table, size_t from, size_t to)
{
    return SKeyTable{table.rows + from, to - from};
}
} // namespace qngui::skin::detail
