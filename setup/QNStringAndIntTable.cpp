#include <windows.h>

#include "QNStringAndIntTable.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "detail/QNVocabularyRows.h"

namespace
{
using qngui::vocabulary::detail::VocabularyRow;
namespace rows = qngui::vocabulary::detail;

constexpr std::size_t kLookupRowCount = std::size(rows::kOwnRows) + std::size(rows::kWindowStyleRows) +
                                        std::size(rows::kButtonStyleRows) + std::size(rows::kStaticStyleRows) +
                                        std::size(rows::kEditStyleRows) + std::size(rows::kComboBoxStyleRows) +
                                        std::size(rows::kListBoxStyleRows) + std::size(rows::kScrollBarStyleRows);

using LookupTable = std::array<VocabularyRow, kLookupRowCount>;

// Byte order of the names, as strcmp compares them (std::string_view compares bytes unsigned).
constexpr bool NameLess(const VocabularyRow& a, const VocabularyRow& b)
{
    return a.name < b.name;
}

// The lookup table holds every own row and every row of the style tables, sorted by name so that a
// lookup is a bisection. Built by the compiler: nothing runs at load.
constexpr LookupTable BuildLookupTable()
{
    LookupTable table{};
    std::size_t at = 0;
    auto append = [&](std::span<const VocabularyRow> from) {
        for (const VocabularyRow& row : from)
            table[at++] = row;
    };
    append(rows::kOwnRows);
    append(rows::kWindowStyleRows);
    append(rows::kButtonStyleRows);
    append(rows::kStaticStyleRows);
    append(rows::kEditStyleRows);
    append(rows::kComboBoxStyleRows);
    append(rows::kListBoxStyleRows);
    append(rows::kScrollBarStyleRows);
    std::sort(table.begin(), table.end(), NameLess);
    return table;
}

constexpr LookupTable kLookupTable = BuildLookupTable();

constexpr std::size_t CountDistinctNames()
{
    std::size_t distinct = 0;
    for (std::size_t i = 0; i < kLookupTable.size(); ++i)
        if (i == 0 || kLookupTable[i].name != kLookupTable[i - 1].name)
            ++distinct;
    return distinct;
}

// A name held twice must mean one number, or a lookup would depend on where the sort put it.
constexpr bool RepeatedNamesAgree()
{
    for (std::size_t i = 1; i < kLookupTable.size(); ++i)
        if (kLookupTable[i].name == kLookupTable[i - 1].name && kLookupTable[i].value != kLookupTable[i - 1].value)
            return false;
    return true;
}

static_assert(kLookupTable.size() == 868, "the vocabulary has 868 rows");
static_assert(CountDistinctNames() == 860, "the vocabulary has 860 distinct names");
static_assert(RepeatedNamesAgree(), "a repeated name carries one value");

// The rows of the style tables that lead with the control's type: a type is an enumeration in the
// low bits, so it is matched by equality rather than by set bits.
constexpr std::size_t kButtonTypeCount = 10;
constexpr DWORD kButtonTypeMask = 0xF;
constexpr std::size_t kStaticTypeCount = 19;
constexpr DWORD kStaticTypeMask = 0x1F;
constexpr std::size_t kComboBoxTypeCount = 3;
constexpr DWORD kComboBoxTypeMask = 0x3;
static_assert(rows::kStaticStyleRows[kStaticTypeCount - 1].name == "SS_TYPEMASK");

// The extended styles the designer writes, in this order; the ones without bits and
// WS_EX_APPWINDOW are left out.
#define QN_EX_ROW(name)                                                                                                \
    VocabularyRow                                                                                                      \
    {                                                                                                                  \
#name, rows::V(name)                                                                                           \
    }
constexpr VocabularyRow kExStyleRows[] = {
    QN_EX_ROW(WS_EX_ACCEPTFILES),   QN_EX_ROW(WS_EX_CLIENTEDGE),     QN_EX_ROW(WS_EX_CONTEXTHELP),
    QN_EX_ROW(WS_EX_CONTROLPARENT), QN_EX_ROW(WS_EX_DLGMODALFRAME),  QN_EX_ROW(WS_EX_LEFTSCROLLBAR),
    QN_EX_ROW(WS_EX_MDICHILD),      QN_EX_ROW(WS_EX_NOPARENTNOTIFY), QN_EX_ROW(WS_EX_OVERLAPPEDWINDOW),
    QN_EX_ROW(WS_EX_PALETTEWINDOW), QN_EX_ROW(WS_EX_RIGHT),          QN_EX_ROW(WS_EX_RTLREADING),
    QN_EX_ROW(WS_EX_STATICEDGE),    QN_EX_ROW(WS_EX_TOOLWINDOW),     QN_EX_ROW(WS_EX_TOPMOST),
    QN_EX_ROW(WS_EX_TRANSPARENT),   QN_EX_ROW(WS_EX_WINDOWEDGE),
};
#undef QN_EX_ROW

// A flag expression is scanned over at most this many characters; the name still open there is
// dropped. Values from settings files are cut to 511 characters before they get here.
constexpr std::size_t kFlagTextLimit = 512;
// Class names longer than this cannot be one of the classes with styles of their own.
constexpr int kClassNameLength = 512;

constexpr const char* kSeparator = " | ";

bool HasAllBits(DWORD style, std::int32_t value)
{
    const DWORD bits = static_cast<DWORD>(value);
    return (style & bits) == bits;
}

// Appends the name of every row whose bits are all set in style, each with the separator.
void AppendMatching(std::string& out, std::span<const VocabularyRow> table, DWORD style)
{
    for (const VocabularyRow& row : table)
        if (HasAllBits(style, row.value))
        {
            out.append(row.name);
            out.append(kSeparator);
        }
}

// Appends the name of the first type row equal to the style's type bits.
void AppendType(std::string& out, std::span<const VocabularyRow> types, DWORD style, DWORD mask)
{
    for (const VocabularyRow& row : types)
        if (static_cast<DWORD>(row.value) == (style & mask))
        {
            out.append(row.name);
            out.append(kSeparator);
            return;
        }
}

void DropTrailingSeparator(std::string& text, std::size_t appendedFrom)
{
    if (text.size() > appendedFrom)
        text.resize(text.size() - std::char_traits<char>::length(kSeparator));
}

// The names of the styles that belong to the window's class, joined; empty for other classes.
std::string FormatClassStyle(DWORD style, HWND window)
{
    char className[kClassNameLength + 1] = {};
    if (GetClassNameA(window, className, kClassNameLength + 1) <= 0)
        return {};
    const std::string_view cls(className);
    std::string part;
    auto typed = [&](std::span<const VocabularyRow> table, std::size_t typeCount, DWORD mask) {
        AppendType(part, table.first(typeCount), style, mask);
        AppendMatching(part, table.subspan(typeCount), style);
    };
    if (cls == "Button")
        typed(rows::kButtonStyleRows, kButtonTypeCount, kButtonTypeMask);
    else if (cls == "Static")
        typed(rows::kStaticStyleRows, kStaticTypeCount, kStaticTypeMask);
    else if (cls == "ComboBox")
        typed(rows::kComboBoxStyleRows, kComboBoxTypeCount, kComboBoxTypeMask);
    else if (cls == "Edit")
        AppendMatching(part, rows::kEditStyleRows, style);
    else if (cls == "ListBox")
        AppendMatching(part, rows::kListBoxStyleRows, style);
    else if (cls == "ScrollBar")
        AppendMatching(part, rows::kScrollBarStyleRows, style);
    DropTrailingSeparator(part, 0);
    return part;
}
} // namespace

CQNStringAndIntTable::CQNStringAndIntTable() = default;

CQNStringAndIntTable::~CQNStringAndIntTable() = default;

int CQNStringAndIntTable::Lookup(const char* name) const
{
    if (!name)
        return -1;
    const std::string_view key(name);
    const auto found = std::lower_bound(kLookupTable.begin(), kLookupTable.end(), key,
                                        [](const VocabularyRow& row, std::string_view k) { return row.name < k; });
    if (found == kLookupTable.end() || found->name != key)
        return -1;
    return found->value;
}

bool CQNStringAndIntTable::ParseFlags(const char* text, DWORD* result) const
{
    if (!text || !*text || !result)
        return false;
    std::string name;
    auto orName = [&] {
        if (!name.empty())
        {
            const int value = Lookup(name.c_str());
            if (value != -1)
                *result |= static_cast<DWORD>(value);
        }
        name.clear();
    };
    std::size_t at = 0;
    for (; at < kFlagTextLimit && text[at] != '\0'; ++at)
    {
        const char c = text[at];
        if (c == ' ')
            continue;
        if (c == '|')
            orName();
        else
            name.push_back(c);
    }
    if (text[at] == '\0')
        orName();
    return true;
}

bool CQNStringAndIntTable::FormatStyle(DWORD style, std::string* out, HWND window) const
{
    if (!out)
        return false;
    const std::size_t start = out->size();
    AppendMatching(*out, rows::kWindowStyleRows, style);
    DropTrailingSeparator(*out, start);
    const std::string classPart = window ? FormatClassStyle(style, window) : std::string();
    if (out->empty())
        *out = classPart;
    else if (!classPart.empty())
    {
        out->append(kSeparator);
        out->append(classPart);
    }
    return true;
}

bool CQNStringAndIntTable::FormatExStyle(DWORD exStyle, std::string* out) const
{
    if (!out)
        return false;
    const std::size_t start = out->size();
    AppendMatching(*out, kExStyleRows, exStyle);
    DropTrailingSeparator(*out, start);
    return true;
}
