// The packed string lists driven by a script and checked against a plain model after every step:
// content in buffer order, count and used length, lookups, the three orders, bulk buffers, copies
// and joins, and texts that point into the list's own buffer.
//
// Script: the first byte picks the list (text list, case-sensitive or not; key/value map, either
// case; owning object map), then one operation per line: an operation letter and its arguments,
// two arguments separated by "|". A lower-case letter passes texts NUL-terminated, an upper-case one
// with their explicit length.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QnStringList.h"
#include "QnStringMap.h"
#include "QnStringObjMap.h"

namespace
{
// The index HasString answers when nothing matches. Look requires it exactly when the model's own
// search fails too.
const unsigned long kNone = 0xFFFFFFFFUL;

// Aborting ends the process on the spot, so the fuzzer keeps the input that led here.
[[noreturn]] void Fail(const char* what, int line)
{
    std::fprintf(stderr, "string lists: %s (check at line %d)\n", what, line);
    std::abort();
}
// The do/while wrapper makes the check one statement, so it can stand unbraced before an else, as
// in Look. The condition is evaluated exactly once and in every build, which matters because some
// checks wrap calls that change the list, such as SetValue and Add in OwnTexts.
#define CHECK(condition)                                                                                               \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!(condition))                                                                                              \
            Fail(#condition, __LINE__);                                                                                \
    } while (0)

// The payload of the object map. Checks compare an object's address, not its serial.
struct Object
{
    int serial;
};

// The first input byte modulo 5 is cast to this type, so the values must stay 0 to 4. Reordering
// them would make saved inputs drive a different list.
enum Kind
{
    kTextsCase,
    kTextsNoCase,
    kPairsNoCase,
    kPairsCase,
    kObjects
};

// A model entry: key, value (pairs) or pointer bytes (objects).
struct Entry
{
    std::string key;
    // Stays empty for text lists. For objects it holds sizeof(void*) raw bytes, which may include
    // zeros, so it must not be treated as a C string.
    std::string second;

    // Bytes must match exactly even for lists that ignore case: lookups fold letters, but the
    // stored spelling has to survive.
    bool operator==(const Entry& other) const { return key == other.key && second == other.second; }
};

// Folds ASCII letters only, whatever the locale: 'Q' (0x51) becomes 'q' (0x71), and bytes from
// 0x80 up stay as they are.
unsigned char Fold(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c;
}

// The reference the lists are measured against: a plain vector searched from the front. It
// computes what a list should answer, while Runner edits the entries itself after each call the
// list accepts.
class Model
{
  public:
    explicit Model(Kind kind) : m_kind(kind) {}

    // Object maps count as ignoring case in every run; only texts and pairs come in both variants.
    bool NoCase() const { return m_kind == kTextsNoCase || m_kind == kPairsNoCase || m_kind == kObjects; }
    bool Pairs() const { return m_kind == kPairsNoCase || m_kind == kPairsCase; }
    bool Objects() const { return m_kind == kObjects; }

    bool Equal(const std::string& a, const std::string& b) const
    {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
        {
            unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
            if (NoCase() ? Fold(x) != Fold(y) : x != y)
                return false;
        }
        return true;
    }

    // Orders by unsigned bytes, so 0x80 sorts after 0x7F, and a text that is a prefix of another
    // comes first: "ab" against "abc" gives -1.
    int Compare(const std::string& a, const std::string& b) const
    {
        size_t n = std::min(a.size(), b.size());
        for (size_t i = 0; i < n; ++i)
        {
            unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
            if (NoCase())
            {
                x = Fold(x);
                y = Fold(y);
            }
            if (x != y)
                return x < y ? -1 : 1;
        }
        return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
    }

    // Has to agree with the hash the lists sort by, since Verify expects these values never to
    // fall along the hash order. The multiplication wraps at 32 bits.
    unsigned int Hash(const std::string& text) const
    {
        unsigned int hash = 0;
        // Each byte is sign-extended before the XOR: 0xE9 is -23 as a signed char and enters as
        // 0xFFFFFFE9. Dropping the inner cast would change the hash of any text with bytes above
        // 0x7F.
        for (unsigned char c : text)
            hash = (hash * 0x811C9DC5u) ^ static_cast<unsigned int>(static_cast<signed char>(NoCase() ? Fold(c) : c));
        return hash;
    }

    // Returns the first match in buffer order. Duplicates are allowed, so this also fixes which of
    // them a deletion or a value change by key must hit.
    size_t Find(const std::string& key) const
    {
        for (size_t i = 0; i < entries.size(); ++i)
        {
            if (Equal(entries[i].key, key))
                return i;
        }
        return std::string::npos;
    }

    // Size of one packed entry: the key and its NUL, then the value and its NUL for pairs, or the
    // bare pointer for objects. Key "ab" with value "x" takes 3 + 2 = 5 bytes.
    size_t EntryBytes(const Entry& e) const
    {
        return e.key.size() + 1 + (Pairs() ? e.second.size() + 1 : Objects() ? sizeof(void*) : 0);
    }

    // An empty list uses nothing at all; otherwise one closing NUL follows the entries. The texts
    // "a" and "bc" use 2 + 3 + 1 = 6 bytes.
    size_t Used() const
    {
        if (entries.empty())
            return 0;
        size_t used = 1;
        for (const Entry& e : entries)
            used += EntryBytes(e);
        return used;
    }

    // The model entry whose key lies at a buffer offset.
    size_t AtOffset(size_t offset) const
    {
        // Only the start of an entry counts as a hit. With "a" and "bc" the offsets 0 and 2 give
        // entries 0 and 1, while offset 1 gives npos.
        size_t at = 0;
        for (size_t i = 0; i < entries.size(); ++i)
        {
            if (at == offset)
                return i;
            at += EntryBytes(entries[i]);
        }
        return std::string::npos;
    }

    // Kept in the order of the list's buffer, not of its current index order.
    std::vector<Entry> entries;
    Kind m_kind;
};

// The texts of a script argument: up to the first NUL, as the lists take them.
std::string UpToNul(const std::string& text)
{
    // Applied to texts passed with an explicit length as well: five bytes "ab", NUL, "cd" are
    // expected to be stored as "ab".
    return std::string(text.c_str(), std::strlen(text.c_str()));
}

typedef CQnStringObjMap<Object> ObjectMap;

// Owns one list and its model, applies each operation to both and compares them afterwards. What a
// call should answer is worked out from the model, never from the list's own lookups.
class Runner
{
  public:
    explicit Runner(Kind kind) : m_model(kind), m_list(Make()) {}

    ~Runner()
    {
        // An object map owns its objects; the others hold none.
        m_list.reset();
    }

    void Step(char op, const std::string& a, const std::string& b)
    {
        bool explicitLength = op >= 'A' && op <= 'Z';
        // The largest size_t tells the lists that a text ends at its NUL.
        size_t na = explicitLength ? a.size() : static_cast<size_t>(-1);
        size_t nb = explicitLength ? b.size() : static_cast<size_t>(-1);
        std::string ua = UpToNul(a), ub = UpToNul(b);
        // Setting bit 0x20 maps 'A' (0x41) to 'a' (0x61), so both cases of a letter share a
        // branch. No byte other than a letter can become one this way.
        switch (op | 0x20)
        {
        case 'a':
            AddText(a.c_str(), na, ua);
            break;
        case 'p':
            AddPair(a.c_str(), na, ua, b.c_str(), nb, ub);
            break;
        case 'i':
            InsertText(a.c_str(), na, ua, b.c_str(), nb, ub);
            break;
        case 'd':
            DeleteText(a.c_str(), na, ua);
            break;
        case 'x':
            // An argument that is no number reads as 0 and an oversized one as the largest value,
            // so indices past the end get here and must be refused.
            DeleteAt(std::strtoul(a.c_str(), nullptr, 10));
            break;
        case 'h':
            Look(a.c_str(), na, ua);
            break;
        case 's':
            SetValue(a.c_str(), na, ua, b.c_str(), nb, ub);
            break;
        case 'v':
            SetValueAt(std::strtoul(a.c_str(), nullptr, 10), b.c_str(), nb, ub);
            break;
        case 'r':
            ReplaceValue(std::strtoul(a.c_str(), nullptr, 10), b.c_str(), nb);
            break;
        case 'm':
            // An empty argument or a leading "0" turns it off. The model does not change, so
            // Verify demands that the content stays the same either way.
            m_list->MaximumSpeed(!a.empty() && a[0] != '0');
            break;
        case 'o':
            // 3 is no order, yet a value the enumeration can hold.
            m_list->SetIndexingOrder(static_cast<CQnStringList::EOrder>(std::strtoul(a.c_str(), nullptr, 10) % 4));
            break;
        case 'b':
            Bulk(a, explicitLength);
            break;
        case 'c':
            Copies(a);
            break;
        case 'j':
            Join(a, explicitLength);
            break;
        case 'f':
            m_list->FreeExtra();
            break;
        case 'e':
            m_list->RemoveAll();
            m_model.entries.clear();
            break;
        case 'k':
            OwnTexts(std::strtoul(a.c_str(), nullptr, 10), std::strtoul(b.c_str(), nullptr, 10), explicitLength);
            break;
        case 'l':
            Slot(a.c_str(), ua);
            break;
        default:
            // An unknown letter has touched nothing, so the comparison is skipped.
            return;
        }
        Verify();
    }

  private:
    // Join calls this too, so that the second list has the same kind and case rule as the first.
    std::unique_ptr<CQnStringList> Make() const
    {
        if (m_model.Objects())
            return std::make_unique<ObjectMap>(true, true);
        if (m_model.Pairs())
            return std::make_unique<CQnStringMap>(m_model.NoCase());
        return std::make_unique<CQnStringList>(m_model.NoCase());
    }

    // The casts here and in Objects() are unchecked. Callers must test the model's kind first, as
    // the list is really of the derived type only then.
    CQnStringMap& Map() { return static_cast<CQnStringMap&>(*m_list); }
    ObjectMap& Objects() { return static_cast<ObjectMap&>(*m_list); }

    // Tells whether a list should take a text as a key. The text is already cut at its first NUL,
    // so one that begins with a NUL is unusable even with an explicit length above 0.
    static bool Usable(const std::string& text, size_t n) { return !text.empty() && n != 0; }

    // Copies the pointer itself, not the object, in the machine's byte order, which is how Read
    // lifts it out of the buffer.
    static std::string PointerBytes(Object* object)
    {
        return std::string(reinterpret_cast<const char*>(&object), sizeof(object));
    }

    Object* NewObject() { return new Object{++m_serial}; }

    // Fetched anew at each use, since any change to the list may move its buffer. Verify expects
    // null exactly when the list is empty.
    const char* Buffer() const { return static_cast<const char*>(*m_list); }

    void AddText(const char* text, size_t n, const std::string& usable)
    {
        bool ok = m_list->Add(text, n);
        // An object map has to refuse a text that comes without an object.
        bool expected = !m_model.Objects() && Usable(usable, n);
        CHECK(ok == expected);
        if (ok)
            m_model.entries.push_back({usable, ""});
    }

    void AddPair(const char* key, size_t nk, const std::string& usableKey, const char* value, size_t nv,
                 const std::string& usableValue)
    {
        if (m_model.Objects())
        {
            Object* object = NewObject();
            bool ok = Objects().AddObject(key, nk, object);
            CHECK(ok == Usable(usableKey, nk));
            // An accepted object belongs to the map from here on. A refused one is still ours and
            // would leak without the delete.
            if (ok)
                m_model.entries.push_back({usableKey, PointerBytes(object)});
            else
                delete object;
            return;
        }
        if (!m_model.Pairs())
            return AddText(key, nk, usableKey);
        bool ok = Map().Add(key, nk, value, nv);
        CHECK(ok == Usable(usableKey, nk));
        if (ok)
            m_model.entries.push_back({usableKey, nv == 0 ? std::string() : usableValue});
    }

    void InsertText(const char* text, size_t n, const std::string& usable, const char* pos, size_t np,
                    const std::string& usablePos)
    {
        bool ok = m_list->Insert(text, n, pos, np);
        bool expected = !m_model.Objects() && Usable(usable, n);
        CHECK(ok == expected);
        if (!ok)
            return;
        // The new entry goes before the first match of the position text, or to the end if there
        // is none. Inserting "x" before "a" into a, b, a gives x, a, b, a.
        size_t before = Usable(usablePos, np) ? m_model.Find(usablePos) : std::string::npos;
        Entry entry = {usable, ""};
        if (before == std::string::npos)
            m_model.entries.push_back(entry);
        else
            m_model.entries.insert(m_model.entries.begin() + static_cast<long>(before), entry);
    }

    void DeleteText(const char* text, size_t n, const std::string& usable)
    {
        bool ok = m_list->Delete(text, n);
        size_t found = Usable(usable, n) ? m_model.Find(usable) : std::string::npos;
        CHECK(ok == (found != std::string::npos));
        if (ok)
            m_model.entries.erase(m_model.entries.begin() + static_cast<long>(found));
    }

    // The model entry at an index of the list's current order, through where its text lies.
    size_t EntryAtIndex(unsigned long index)
    {
        const char* text = m_list->GetAt(index);
        if (index >= m_model.entries.size())
        {
            CHECK(!text);
            return std::string::npos;
        }
        CHECK(text);
        // The distance from the buffer's start identifies the entry even among equal texts. If "b"
        // and "a" are stored in that order and the list is sorted, index 0 points at offset 2,
        // which is entry 1.
        size_t entry = m_model.AtOffset(static_cast<size_t>(text - Buffer()));
        CHECK(entry != std::string::npos);
        return entry;
    }

    void DeleteAt(unsigned long index)
    {
        // Must be resolved before the deletion, which shifts the buffer and the indices.
        size_t entry = EntryAtIndex(index);
        bool ok = m_list->DeleteAt(index);
        CHECK(ok == (entry != std::string::npos));
        if (ok)
            m_model.entries.erase(m_model.entries.begin() + static_cast<long>(entry));
    }

    void Look(const char* text, size_t n, const std::string& usable)
    {
        unsigned long index = m_list->HasString(text, n);
        size_t found = Usable(usable, n) && !m_model.entries.empty() ? m_model.Find(usable) : std::string::npos;
        CHECK((index == kNone) == (found == std::string::npos));
        if (index != kNone)
        {
            // Among duplicates the index may name any of them, so only the text and its length are
            // compared, not the position. The value and object lookups below are stricter: they
            // must come from the first match.
            const char* at = m_list->GetAt(index);
            CHECK(at && m_model.Equal(at, usable));
            CHECK(m_list->GetLengthAt(index) == usable.size());
        }
        if (m_model.Pairs())
        {
            const char* value = Map().GetValue(text, n);
            size_t length = Map().GetValueLength(text, n);
            if (found == std::string::npos)
            {
                CHECK(!value);
            }
            else
            {
                CHECK(value && m_model.entries[found].second == value);
                CHECK(length == m_model.entries[found].second.size());
            }
        }
        if (m_model.Objects())
        {
            Object* object = Objects().GetObject(text, n);
            if (found == std::string::npos)
                CHECK(!object);
            else
                CHECK(PointerBytes(object) == m_model.entries[found].second);
        }
    }

    void SetValue(const char* key, size_t nk, const std::string& usableKey, const char* value, size_t nv,
                  const std::string& usableValue)
    {
        if (!m_model.Pairs())
            return;
        bool ok = Map().SetValue(key, nk, value, nv);
        // A missing key makes the call fail; it is not added.
        size_t found = Usable(usableKey, nk) && !m_model.entries.empty() ? m_model.Find(usableKey) : std::string::npos;
        CHECK(ok == (found != std::string::npos));
        if (ok)
            m_model.entries[found].second = nv == 0 ? std::string() : usableValue;
    }

    void SetValueAt(unsigned long index, const char* value, size_t nv, const std::string& usableValue)
    {
        if (!m_model.Pairs())
            return;
        size_t entry = EntryAtIndex(index);
        bool ok = Map().SetValueAt(index, value, nv);
        CHECK(ok == (entry != std::string::npos));
        if (ok)
            m_model.entries[entry].second = nv == 0 ? std::string() : usableValue;
    }

    void ReplaceValue(unsigned long pos, const char* value, size_t nv)
    {
        // The model cannot tell which entry a hash position names. It therefore reads the list
        // back, requires the same keys in the same places and at most one different value, and
        // then adopts the result. No difference is right too, when the new value equals the old
        // one.
        if (!m_model.Pairs())
            return;
        bool ok = Map().ReplaceValue(pos, value, nv);
        CHECK(ok == (pos < m_model.entries.size()));
        if (!ok)
            return;
        // Exactly the value of one entry may have changed: the entry at that place of the hash order.
        std::vector<Entry> now = Read(*m_list);
        CHECK(now.size() == m_model.entries.size());
        size_t changed = 0;
        for (size_t i = 0; i < now.size(); ++i)
        {
            CHECK(now[i].key == m_model.entries[i].key);
            if (now[i].second != m_model.entries[i].second)
                ++changed;
        }
        CHECK(changed <= 1);
        m_model.entries = now;
    }

    // A bulk buffer of entries separated by "," (pairs: "key=value"), taken over by ReleaseBuffer.
    void Bulk(const std::string& spec, bool withSeparator)
    {
        if (m_model.Objects())
        {
            CHECK(!m_list->ReleaseBuffer());
            return;
        }
        std::string bytes;
        std::vector<Entry> expected;
        // Goes false when a separator line has no key or no "=". The whole buffer must then be
        // refused and the old entries kept.
        bool complete = true;
        size_t start = 0;
        while (start <= spec.size())
        {
            size_t comma = spec.find(',', start);
            if (comma == std::string::npos)
                comma = spec.size();
            std::string item = UpToNul(spec.substr(start, comma - start));
            start = comma + 1;
            // An empty text marks the end of a packed buffer, so nothing after it would be read:
            // "a,,b" yields only "a".
            if (item.empty())
                break;
            size_t eq = item.find('=');
            // The upper-case form leaves "key=value" in one piece for ReleaseBuffer to split at
            // the first "=": "a=b=c" becomes key "a" and value "b=c". The lower-case form below
            // writes key and value as two finished texts.
            if (m_model.Pairs() && withSeparator)
            {
                if (eq == std::string::npos || eq == 0)
                    complete = false;
                if (complete)
                    expected.push_back({item.substr(0, eq), item.substr(eq + 1)});
                bytes += item;
                bytes.push_back('\0');
            }
            else if (m_model.Pairs())
            {
                // Without "=" the whole item is the key and the value is empty: "k" is written as
                // "k" and two NULs.
                std::string key = item.substr(0, eq), value = eq == std::string::npos ? "" : item.substr(eq + 1);
                if (key.empty())
                    break;
                expected.push_back({key, value});
                bytes += key;
                bytes.push_back('\0');
                bytes += value;
                bytes.push_back('\0');
            }
            else
            {
                expected.push_back({item, ""});
                bytes += item;
                bytes.push_back('\0');
            }
        }
        // Closes the buffer with the extra NUL that the packed form ends with. For an empty
        // argument this is the only byte, and the list should end up empty.
        bytes.push_back('\0');
        char* bulk = m_list->GetBuffer(bytes.size());
        CHECK(bulk);
        std::memcpy(bulk, bytes.data(), bytes.size());
        bool ok = m_model.Pairs() && withSeparator ? Map().ReleaseBuffer('=') : m_list->ReleaseBuffer();
        CHECK(ok == complete);
        if (ok)
            m_model.entries = expected;
        else
            m_list->FreeExtra(); // drops the bulk buffer that stays after a refused line
    }

    // A copy holds the same entries; an assignment replaces a list's own.
    void Copies(const std::string& spec)
    {
        std::vector<Entry> mine = Read(*m_list);
        if (m_model.Objects())
        {
            // The copies must carry the same pointers, not cloned objects. Both go away at the end
            // of this block while the list under test keeps using the objects.
            ObjectMap copy(Objects());
            CHECK(Read(copy) == mine);
            ObjectMap other(true, false);
            other = Objects();
            CHECK(Read(other) == mine);
            return;
        }
        if (m_model.Pairs())
        {
            CQnStringMap copy(Map());
            CHECK(Read(copy) == mine);
            CQnStringMap other(m_model.NoCase());
            // Gives the target content of its own, if the argument is not empty, so that the
            // assignment has something to replace.
            other.Add(spec.c_str(), static_cast<size_t>(-1), "x", 1);
            other = Map();
            CHECK(Read(other) == mine);
            // A lookup in the assigned list shows that its search works on the new content, not
            // just that the bytes arrived.
            if (!mine.empty())
                CHECK(other.HasString(mine[0].key.c_str()) != kNone);
            return;
        }
        CQnStringList copy(*m_list);
        CHECK(Read(copy) == mine);
        CQnStringList other(m_model.NoCase());
        other.Add(spec.c_str(), static_cast<size_t>(-1));
        other = *m_list;
        CHECK(Read(other) == mine);
        if (!mine.empty())
            CHECK(other.HasString(mine[0].key.c_str()) != kNone);
    }

    void Join(const std::string& spec, bool move)
    {
        if (m_model.Objects())
            return;
        std::unique_ptr<CQnStringList> other = Make();
        std::vector<Entry> added;
        size_t start = 0;
        while (start < spec.size())
        {
            size_t comma = spec.find(',', start);
            if (comma == std::string::npos)
                comma = spec.size();
            std::string item = UpToNul(spec.substr(start, comma - start));
            start = comma + 1;
            // Empty items are skipped here, unlike in Bulk: "a,,b" adds both "a" and "b".
            if (item.empty())
                continue;
            if (m_model.Pairs())
                static_cast<CQnStringMap&>(*other).Add(item.c_str(), static_cast<size_t>(-1), "v", 1);
            else
                other->Add(item.c_str(), static_cast<size_t>(-1));
            added.push_back({item, m_model.Pairs() ? "v" : ""});
        }
        // Both operators append to the left list. The shift form also has to leave the source
        // empty.
        if (move)
        {
            *m_list << *other;
            CHECK(other->GetCount() == 0);
        }
        else
        {
            *m_list + *other;
        }
        m_model.entries.insert(m_model.entries.end(), added.begin(), added.end());
    }

    // Texts handed back by the list itself go in again: the list must not read them from memory it
    // has given up while it grows or moves its buffer.
    void OwnTexts(unsigned long first, unsigned long second, bool insert)
    {
        // Also keeps the modulo below from dividing by zero.
        if (m_model.entries.empty() || m_model.Objects())
            return;
        first %= m_model.entries.size();
        second %= m_model.entries.size();
        // Full copies are taken first, because the calls below may move the buffer that textA and
        // textB point into.
        Entry ea = m_model.entries[EntryAtIndex(first)], eb = m_model.entries[EntryAtIndex(second)];
        const char* textA = m_list->GetAt(first);
        const char* textB = m_list->GetAt(second);
        if (m_model.Pairs())
        {
            // A value starts right behind its key's NUL, so this points into the middle of the
            // list's own buffer.
            const char* value = textB + eb.key.size() + 1;
            CHECK(Map().SetValue(textA, static_cast<size_t>(-1), value, static_cast<size_t>(-1)));
            // SetValue works by key and changes the first match, which need not be the entry the
            // index named if keys repeat.
            m_model.entries[m_model.Find(ea.key)].second = eb.second;
            // Values do not take part in any order: the indices still name the same entries.
            CHECK(Map().Add(m_list->GetAt(first), static_cast<size_t>(-1), m_list->GetAt(second),
                            static_cast<size_t>(-1)));
            m_model.entries.push_back({ea.key, eb.key});
            return;
        }
        if (insert)
        {
            CHECK(m_list->Insert(textA, static_cast<size_t>(-1), textB, static_cast<size_t>(-1)));
            m_model.entries.insert(m_model.entries.begin() + static_cast<long>(m_model.Find(eb.key)), ea);
        }
        else
        {
            CHECK(m_list->Add(textA, static_cast<size_t>(-1)));
            m_model.entries.push_back(ea);
        }
    }

    void Slot(const char* key, const std::string& usable)
    {
        if (!m_model.Objects())
            return;
        // Looking up an unknown key adds it, so this line may already have changed the list.
        Object*& slot = Objects()[key];
        if (usable.empty())
        {
            CHECK(slot == nullptr);
            return;
        }
        size_t found = m_model.Find(usable);
        if (found == std::string::npos)
        {
            // A new slot starts with this marker, in which only the low 32 bits are set, even
            // where pointers have 64. It is no object's address, so a real object has to replace
            // it before the map uses or frees it.
            CHECK(slot == reinterpret_cast<Object*>(static_cast<uintptr_t>(0xFFFFFFFFu)));
            Object* object = NewObject();
            slot = object;
            m_model.entries.push_back({usable, PointerBytes(object)});
        }
        else
        {
            CHECK(PointerBytes(slot) == m_model.entries[found].second);
        }
    }

    // Walks the raw buffer without using any index order. The list must be of the model's kind,
    // since that decides how many bytes follow each key. For an empty list the null pointer is
    // never read.
    std::vector<Entry> Read(const CQnStringList& list) const
    {
        std::vector<Entry> out;
        const char* p = static_cast<const char*>(list);
        for (unsigned int i = 0; i < list.GetCount(); ++i)
        {
            Entry e;
            e.key = p;
            p += e.key.size() + 1;
            if (m_model.Pairs())
            {
                e.second = p;
                p += e.second.size() + 1;
            }
            else if (m_model.Objects())
            {
                e.second.assign(p, sizeof(void*));
                p += sizeof(void*);
            }
            out.push_back(e);
        }
        if (list.GetCount())
            CHECK(*p == '\0');
        return out;
    }

    // Runs after every known operation. The count is compared first, because the loops below rely
    // on both sides having the same size.
    void Verify()
    {
        const std::vector<Entry>& m = m_model.entries;
        CHECK(m_list->GetCount() == m.size());
        CHECK(m_list->GetLen() == m_model.Used());
        CHECK((Buffer() == nullptr) == m.empty());
        CHECK(Read(*m_list) == m);
        // The current order is a permutation of the entries, sorted as the order says.
        CQnStringList::EOrder order = m_list->GetIndexingOrder();
        std::vector<bool> seen(m.size(), false);
        size_t previous = 0;
        for (unsigned long i = 0; i < m.size(); ++i)
        {
            size_t e = EntryAtIndex(i);
            // No entry may turn up twice; with as many indices as entries, this means that each
            // one turns up once.
            CHECK(!seen[e]);
            seen[e] = true;
            if (order == CQnStringList::eOrderNative)
                CHECK(e == i);
            // Neighbours may be equal here and in the hash check, so the order among duplicates or
            // colliding hashes is left open.
            if (i && order == CQnStringList::eOrderBooster)
                CHECK(m_model.Compare(m[previous].key, m[e].key) <= 0);
            if (i && order == CQnStringList::eOrderHash)
                CHECK(m_model.Hash(m[previous].key) <= m_model.Hash(m[e].key));
            previous = e;
        }
        // The first index past the end must give null and the largest size_t, also when the list
        // is empty.
        CHECK(!m_list->GetAt(static_cast<unsigned long>(m.size())));
        CHECK(m_list->GetLengthAt(static_cast<unsigned long>(m.size())) == static_cast<size_t>(-1));
    }

    // Must stay declared before m_list: members are initialised in this order, and Make reads the
    // kind from the model.
    Model m_model;
    std::unique_ptr<CQnStringList> m_list;
    int m_serial = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The size cap bounds the running time, as Verify searches the entries from the front for
    // every index after each operation.
    if (size < 1 || size > 64 * 1024)
        return 0;
    Runner runner(static_cast<Kind>(data[0] % 5));
    // Built with a length, so NUL bytes inside the script survive and reach the operations.
    std::string script(reinterpret_cast<const char*>(data) + 1, size - 1);
    size_t start = 0;
    while (start < script.size())
    {
        size_t end = script.find('\n', start);
        if (end == std::string::npos)
            end = script.size();
        std::string line = script.substr(start, end - start);
        start = end + 1;
        if (line.empty())
            continue;
        std::string args = line.substr(1);
        // Only the first bar separates: "pk|a|b" passes "k" and "a|b". Without a bar the second
        // argument is empty.
        size_t bar = args.find('|');
        std::string a = bar == std::string::npos ? args : args.substr(0, bar);
        std::string b = bar == std::string::npos ? std::string() : args.substr(bar + 1);
        runner.Step(line[0], a, b);
    }
    return 0;
}
