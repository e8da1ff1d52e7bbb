/*
 * Stores texts packed one after another in a single buffer that a further NUL closes, optionally
 * with a second part behind the key: a value text or a pointer. An item record per entry holds
 * hash, lengths and offset, in buffer order. Lookups turn the text into a key with its hash and
 * then scan the items or, above eight entries, probe a hash table of item numbers. Public indexes
 * are a separate numbering: IndexToItem and ItemToIndex translate them through sorted permutations
 * built on first use. A change to the buffer must therefore also update the items, the table and
 * both permutations.
 */
#include <windows.h>

#include "QnStringList.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

// Multiplier of CalcHash. It is odd, so multiplying modulo 2^32 loses no bits of the running hash.
// Another value would change the order in which a list in hash order is counted.
const unsigned int CQnStringList::g_fnv_prime = 0x811C9DC5u;

namespace
{
// Entry offsets are 32-bit, so the used part of a buffer stays below 4 GiB.
const size_t kMaxUsed = 0xFFFFFFFFu;
// Up to this many entries a lookup scans the items instead of keeping a table.
const unsigned int kScanLimit = 8;
// Zero bytes kept behind a bulk buffer, so that a list the caller forgot to close still ends in it.
const size_t kBulkGuard = 4;

// Case folding is plain ASCII for hashing and comparing alike: a host that sets a locale must not
// make two spellings hash apart while they compare equal.
inline unsigned char Fold(unsigned char c)
{
    // 'Q' (0x51) becomes 0x71. Bytes of 0x80 and above stay as they are, so accented letters of a
    // code page differ by case even in a case-insensitive list.
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// 13 gives 16, and 16 stays 16. Near the top of size_t the sum wraps to a small number, which
// GetBuffer detects by a result below its argument.
inline size_t RoundUp4(size_t n)
{
    return (n + 3) & ~static_cast<size_t>(3);
}

// Growth of the main buffer: generous while small, cautious when large.
size_t GrowCapacity(size_t needed)
{
    // Small buffers double, from at least 64 bytes: an INI file has thousands of small maps.
    if (needed < 0x1000)
        return needed < 32 ? 64 : needed * 2;
    // The factor falls by steps: 0x1000 needed bytes reserve 0x8000, 0x10000 reserve 0x40000,
    // 0x100000 reserve 0x200000, and from 0xA00000 on half of the need is added.
    if (needed < 0x10000)
        return needed * 8;
    if (needed < 0x100000)
        return needed * 4;
    if (needed < 0xA00000)
        return needed * 2;
    return needed + needed / 2;
}

// Compares exactly n bytes and does not stop at a NUL, so the caller must have made sure that both
// texts have n bytes; KeyEquals does so by comparing the lengths first.
bool FoldEqual(const char* a, const char* b, size_t n)
{
    for (size_t i = 0; i < n; ++i)
    {
        if (Fold(static_cast<unsigned char>(a[i])) != Fold(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Orders by folded bytes up to the first difference or the common end: "ab" against "AB" gives 0,
// and "ab" against "abc" is negative because the NUL meets 'c'. Letters count as lower case, so
// '_' (0x5F) sorts before 'A'.
int FoldCompare(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        unsigned char ca = Fold(static_cast<unsigned char>(*a));
        unsigned char cb = Fold(static_cast<unsigned char>(*b));
        if (ca != cb || !ca)
            return static_cast<int>(ca) - static_cast<int>(cb);
    }
}

int ByteCompare(const char* a, const char* b)
{
    return std::strcmp(a, b);
}

// On failure the old block stays valid and in place, so callers can back out. The count must not
// be zero, since realloc may then free the block and return null. P has to be a type that may be
// moved bytewise.
template <class P> bool Realloc(P*& block, size_t count)
{
    void* grown = std::realloc(block, count * sizeof(P));
    if (!grown)
        return false;
    block = static_cast<P*>(grown);
    return true;
}
} // namespace

CQnStringList::CQnStringList(bool caseInsensitive) : CQnStringList(caseInsensitive, eLayoutTexts) {}

// Nothing is allocated until the first entry comes. A case-insensitive list starts out counted in
// text order, a case-sensitive one in buffer order. The layout is fixed here, as it decides how
// the bytes of the buffer are read.
CQnStringList::CQnStringList(bool caseInsensitive, ELayout layout)
    : m_pBuffer(nullptr), m_nCapacity(0), m_nUsed(0), m_nCount(0), m_pItems(nullptr), m_nItemCapacity(0),
      m_pTable(nullptr), m_nTableMask(0), m_nTableBits(0), m_booster(), m_hashOrder(),
      m_bCaseInsensitive(caseInsensitive), m_pBulk(nullptr), m_nBulkSize(0), m_bMaximumSpeed(false),
      m_eOrder(caseInsensitive ? eOrderBooster : eOrderNative), m_eLayout(layout), m_bOwnsObjects(false)
{
}

// The delegated constructor sets up an empty list first, which CopyFrom relies on. The sorted
// orders are not copied; the copy builds its own when an index is first used.
CQnStringList::CQnStringList(const CQnStringList& other) : CQnStringList(other.m_bCaseInsensitive, other.m_eLayout)
{
    m_bMaximumSpeed = other.m_bMaximumSpeed;
    m_eOrder = other.m_eOrder;
    // A copy of an object map shares the objects but never owns them: only one map may delete them.
    CopyFrom(other);
}

CQnStringList::~CQnStringList()
{
    // FreeContent leaves the bulk buffer alone, so that one is freed separately.
    FreeContent();
    std::free(m_pBulk);
}

// --- Overrides ------------------------------------------------------------------------------------

size_t CQnStringList::GetItemLengthHash(unsigned long item) const
{
    // The bytes that the entry takes in the buffer, terminators included: a key of 3 and a value
    // of 2 bytes give 7. The result must agree with EntrySize, because RemoveItem closes a gap of
    // exactly this size.
    const TQnStringHashItem& it = m_pItems[item];
    switch (m_eLayout)
    {
    case eLayoutPairs:
        return static_cast<size_t>(it.keyLength) + it.secondLength + 2;
    case eLayoutObjects:
        return static_cast<size_t>(it.keyLength) + it.secondLength + 1;
    default:
        return static_cast<size_t>(it.keyLength) + 1;
    }
}

void CQnStringList::ResetContent()
{
    FreeContent();
}

// Finds the second part right behind the key's NUL. Pointer bytes have a fixed length, as they may
// contain zeros, and the address has no particular alignment, so a pointer there must be copied
// out bytewise. Texts have no second part and give null with length 0.
const char* CQnStringList::GetSecondObj(const char* entry, size_t keyLength, size_t& secondLength) const
{
    switch (m_eLayout)
    {
    case eLayoutPairs:
        secondLength = std::strlen(entry + keyLength + 1);
        return entry + keyLength + 1;
    case eLayoutObjects:
        secondLength = sizeof(void*);
        return entry + keyLength + 1;
    default:
        secondLength = 0;
        return nullptr;
    }
}

// The index counts in the current order, and the indexes behind it drop by one. In a sorted order
// the removal also invalidates the permutation, so a loop of deletions by index sorts again for
// the next call.
bool CQnStringList::DeleteAt(unsigned long index)
{
    unsigned long item = IndexToItem(index);
    if (item == npos)
        return false;
    RemoveItem(item);
    return true;
}

// Equal texts are not looked for, so a text can be stored several times. Null and empty texts are
// refused by PrepareKey.
bool CQnStringList::Add(const char* text, size_t length)
{
    CKey key;
    if (!PrepareKey(text, length, key))
        return false;
    return AppendEntry(key, nullptr, 0);
}

bool CQnStringList::Insert(const char* text, size_t length, const char* pos, size_t posLength)
{
    CKey key;
    if (!PrepareKey(text, length, key))
        return false;
    CKey at;
    // An unusable or unknown position text means appending at the end. Otherwise the new entry
    // goes in front of the first equal one in the buffer; in a sorted order its index still
    // follows from its text or hash, not from this place.
    unsigned long before = PrepareKey(pos, posLength, at) ? FindItem(at) : npos;
    if (before == npos)
        return AppendEntry(key, nullptr, 0);
    return InsertEntry(key, nullptr, 0, before);
}

bool CQnStringList::Delete(const char* text, size_t length)
{
    CKey key;
    if (!m_nCount || !PrepareKey(text, length, key))
        return false;
    // Of several equal entries this finds the first in the buffer, so one call removes just that
    // one.
    unsigned long item = FindItem(key);
    if (item == npos)
        return false;
    RemoveItem(item);
    return true;
}

bool CQnStringList::ReleaseBuffer()
{
    // Without a preceding GetBuffer there is nothing to take over, and the current content stays.
    if (!m_pBulk)
        return false;
    // The old content goes even if the bulk buffer turns out to be empty: the bulk replaces the
    // list and is not added to it.
    ResetContent();
    char* bulk = m_pBulk;
    size_t size = m_nBulkSize + kBulkGuard;
    m_pBulk = nullptr;
    m_nBulkSize = 0;
    unsigned int count = 0;
    size_t used = 0;
    // The measured size includes the guard bytes. If the caller asked for 4 bytes and wrote "abcd"
    // without a NUL, a list of texts has size 8, finds the key's end at 4 and gets one entry with
    // 6 used bytes.
    if (!bulk[0] || !MeasureEntries(bulk, size, count, used) || !count)
    {
        std::free(bulk);
        return true;
    }
    // The bulk block itself becomes the main buffer, without a copy; ownership passes from
    // m_pBulk, which was cleared above, to m_pBuffer.
    std::free(m_pBuffer);
    m_pBuffer = bulk;
    m_nCapacity = size;
    m_nUsed = used;
    m_nCount = count;
    return CreateHashFromList();
}

void CQnStringList::RemoveAll()
{
    ResetContent();
}

// --- Attributes -----------------------------------------------------------------------------------

unsigned long CQnStringList::HasString(const char* text, size_t length) const
{
    CKey key;
    if (!m_nCount || !PrepareKey(text, length, key))
        return npos;
    // FindItem answers with an item number, a place in the buffer. Callers work with indexes of
    // the current order, so the number has to be translated before it leaves the class.
    unsigned long item = FindItem(key);
    return item == npos ? npos : ItemToIndex(item);
}

unsigned long CQnStringList::HasEntry(const CQnStringList& other, unsigned long index) const
{
    if (!m_nCount)
        return npos;
    // The index counts in the other list's order, while the result counts in this one's. The key
    // borrows the text in the other buffer, which does not change during the search.
    unsigned long theirs = other.IndexToItem(index);
    if (theirs == npos)
        return npos;
    CKey key;
    key.text = other.ItemKey(theirs);
    key.length = other.m_pItems[theirs].keyLength;
    // Hashed again in this list's own mode, so that lists of different case modes still meet.
    key.hash = CalcHash(key.text, key.length);
    unsigned long item = FindItem(key);
    return item == npos ? npos : ItemToIndex(item);
}

// The pointer leads into the main buffer. It holds until the list changes, as growth may move the
// block and insertions or removals shift the bytes.
const char* CQnStringList::GetAt(unsigned long index) const
{
    unsigned long item = IndexToItem(index);
    return item == npos ? nullptr : ItemKey(item);
}

// An index out of range gives the largest size_t, which no stored length reaches, and not 0.
size_t CQnStringList::GetLengthAt(unsigned long index) const
{
    unsigned long item = IndexToItem(index);
    return item == npos ? static_cast<size_t>(-1) : m_pItems[item].keyLength;
}

// --- Operations -----------------------------------------------------------------------------------

CQnStringList::EOrder CQnStringList::SetIndexingOrder(EOrder order)
{
    // Returns the order in force before the call even when the request is ignored, so a caller can
    // restore it later. Indexes obtained under one order mean other entries under another.
    EOrder previous = m_eOrder;
    if (!m_bMaximumSpeed && order >= eOrderNative && order <= eOrderHash)
        m_eOrder = order;
    return previous;
}

void CQnStringList::MaximumSpeed(bool on)
{
    if (on == m_bMaximumSpeed)
        return;
    m_bMaximumSpeed = on;
    if (on)
        FreeOrder(m_booster);
    // Either way the list is now counted in hash order; leaving maximum speed only allows another
    // order again, which is then built when first used.
    m_eOrder = eOrderHash;
}

// Opens a block for writing the whole list at once. The list itself stays unchanged until
// ReleaseBuffer, and a block from an earlier call is dropped. GetBuffer(10) gives 12 writable
// bytes plus the guard.
char* CQnStringList::GetBuffer(size_t n)
{
    std::free(m_pBulk);
    m_pBulk = nullptr;
    m_nBulkSize = 0;
    size_t size = RoundUp4(n);
    if (size < n || size > kMaxUsed)
        return nullptr;
    char* bulk = static_cast<char*>(std::malloc(size + kBulkGuard));
    if (!bulk)
        return nullptr;
    size_t copied = 0;
    if (m_nCount)
    {
        // The current content is handed out for editing, cut off if the requested size is smaller.
        copied = std::min(m_nUsed, size);
        std::memcpy(bulk, m_pBuffer, copied);
    }
    // What the caller does not write stays zero and so ends the list there.
    std::memset(bulk + copied, 0, size + kBulkGuard - copied);
    m_pBulk = bulk;
    m_nBulkSize = size;
    return bulk;
}

// Also drops an open bulk buffer, so a pointer from GetBuffer is dead afterwards. The main buffer
// shrinks to the used bytes rounded up, for instance from 64 to 16 with 13 in use; if realloc
// fails, the larger block simply stays.
void CQnStringList::FreeExtra()
{
    std::free(m_pBulk);
    m_pBulk = nullptr;
    m_nBulkSize = 0;
    if (!m_nCount)
    {
        ResetContent();
        return;
    }
    size_t fit = RoundUp4(m_nUsed);
    if (fit < m_nCapacity)
    {
        if (void* shrunk = std::realloc(m_pBuffer, fit))
        {
            m_pBuffer = static_cast<char*>(shrunk);
            m_nCapacity = fit;
        }
    }
    if (m_nItemCapacity > m_nCount && Realloc(m_pItems, m_nCount))
        m_nItemCapacity = m_nCount;
}

CQnStringList& CQnStringList::operator=(const CQnStringList& other)
{
    // Self-assignment must stop here, since the content is freed before it is copied. Lists of
    // different layouts cannot be assigned, as their bytes would be misread.
    if (this == &other || m_eLayout != other.m_eLayout)
        return *this;
    ResetContent();
    std::free(m_pBulk);
    m_pBulk = nullptr;
    m_nBulkSize = 0;
    // Case mode and counting order remain those of the target; CopyFrom hashes the keys again if
    // the case modes differ.
    CopyFrom(other);
    return *this;
}

// Unlike the usual operator, this changes the list on the left and returns it. Entries of the
// other list go behind its own, duplicates included.
CQnStringList& CQnStringList::operator+(const CQnStringList& other)
{
    // Object pointers may be joined into a map that does not own them; an owning map would become a
    // second owner of the other map's objects.
    if (m_eLayout == eLayoutObjects && m_bOwnsObjects)
        return *this;
    JoinFrom(other);
    return *this;
}

CQnStringList& CQnStringList::operator<<(CQnStringList& other)
{
    if (this == &other)
        return *this;
    // Moving objects hands their ownership over, so both maps must agree on owning them.
    if (m_eLayout == eLayoutObjects && m_bOwnsObjects != other.m_bOwnsObjects)
        return *this;
    // The source may be emptied only after its entries have arrived here; a failed join leaves it
    // untouched.
    if (!JoinFrom(other))
        return *this;
    // FreeContent releases just the list's own memory. The objects behind the pointers now belong
    // to this list and must survive the emptying of the other one.
    if (other.m_eLayout == eLayoutObjects)
        other.FreeContent();
    else
        other.RemoveAll();
    return *this;
}

// --- Implementation -------------------------------------------------------------------------------

bool CQnStringList::PrepareKey(const char* text, size_t length, CKey& key) const
{
    // An empty key cannot be stored, because a NUL at the start of an entry is what marks the end
    // of the list.
    if (!text || !*text || !length)
        return false;
    key.text = text;
    // A length of -1 means the whole text. Another length is an upper limit, and an earlier NUL
    // still ends the key: "name=1" with 4 gives "name". The text is borrowed, not copied.
    key.length = length == static_cast<size_t>(-1) ? std::strlen(text) : strnlen(text, length);
    key.hash = CalcHash(text, key.length);
    return true;
}

unsigned int CQnStringList::CalcHash(const char* text, size_t length) const
{
    // Multiply, then mix in the byte sign-extended: a byte of 0x80 or more sets the upper bits.
    unsigned int hash = 0;
    // A one-letter text hashes to the letter itself, as 0 times the multiplier is 0: "a" gives
    // 0x61, and in a case-insensitive list so does "A". A byte 0xE9 is mixed in as 0xFFFFFFE9.
    // Folding affects the hash alone; the stored text keeps its spelling.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    if (m_bCaseInsensitive)
    {
        for (size_t i = 0; i < length; ++i)
            hash = (hash * g_fnv_prime) ^ static_cast<unsigned int>(static_cast<signed char>(Fold(p[i])));
    }
    else
    {
        for (size_t i = 0; i < length; ++i)
            hash = (hash * g_fnv_prime) ^ static_cast<unsigned int>(static_cast<signed char>(p[i]));
    }
    return hash;
}

// Hash and length are compared first, so texts are read only for likely matches. Both hashes must
// come from the same case mode, which is why CopyFrom and JoinFrom hash again when the modes
// differ.
bool CQnStringList::KeyEquals(const TQnStringHashItem& item, const CKey& key) const
{
    if (item.hash != key.hash || item.keyLength != key.length)
        return false;
    const char* stored = m_pBuffer + item.offset;
    return m_bCaseInsensitive ? FoldEqual(stored, key.text, key.length)
                              : std::memcmp(stored, key.text, key.length) == 0;
}

namespace
{
// Spreads the hash over the table (Fibonacci hashing); the low bits of the text hash alone depend on
// the low bits of the characters only.
inline unsigned int TableSlot(unsigned int hash, unsigned int bits)
{
    // Takes the top bits of the product: hash 1 with 5 bits gives slot 19 of 32. With 0 bits the
    // shift would be by 32 and undefined, so this may run only while a table exists.
    return (hash * 0x9E3779B1u) >> (32 - bits);
}
} // namespace

unsigned long CQnStringList::FindItem(const CKey& key) const
{
    if (!m_nCount)
        return npos;
    if (!m_pTable)
    {
        // A small list is scanned: most maps of an INI file hold a few keys, and a table for each of
        // them would cost more than it saves.
        for (unsigned int i = 0; i < m_nCount; ++i)
        {
            if (KeyEquals(m_pItems[i], key))
                return i;
        }
        return npos;
    }
    // Linear probing. The loop ends because a table has at least twice as many slots as entries
    // and so contains empty ones.
    unsigned int slot = TableSlot(key.hash, m_nTableBits);
    for (;;)
    {
        // A slot holds the item number plus one, which leaves 0 free to mean empty.
        unsigned int entry = m_pTable[slot];
        if (!entry)
            return npos;
        if (KeyEquals(m_pItems[entry - 1], key))
            return entry - 1;
        slot = (slot + 1) & m_nTableMask;
    }
}

// Needs a free slot and a correct hash in the item. Equal keys start at the same slot, so a later
// one lands behind the earlier ones in the probe chain.
void CQnStringList::TableInsert(unsigned int item)
{
    unsigned int slot = TableSlot(m_pItems[item].hash, m_nTableBits);
    while (m_pTable[slot])
        slot = (slot + 1) & m_nTableMask;
    m_pTable[slot] = item + 1;
}

bool CQnStringList::RebuildTable()
{
    // A list that has shrunk to the limit goes back to scanning. A null m_pTable is what FindItem
    // takes as the sign for it.
    if (m_nCount <= kScanLimit)
    {
        std::free(m_pTable);
        m_pTable = nullptr;
        m_nTableMask = 0;
        m_nTableBits = 0;
        return true;
    }
    // At most half full, so that probe chains stay short.
    unsigned int bits = 3;
    // 9 entries need 20 slots and get 32; 15 still fit into 32, while 16 need 34 and get 64.
    while ((static_cast<size_t>(1) << bits) < static_cast<size_t>(m_nCount) * 2 + 2)
        ++bits;
    // A table never shrinks here, so that a rebuild after a removal cannot fail.
    if (m_pTable && bits < m_nTableBits)
        bits = m_nTableBits;
    size_t slots = static_cast<size_t>(1) << bits;
    if (!m_pTable || bits != m_nTableBits)
    {
        // The new table is allocated before the old one is freed. After a failure the old table
        // still describes the items it was built from, which AppendEntry uses to take its change
        // back.
        unsigned int* table = static_cast<unsigned int*>(std::calloc(slots, sizeof(unsigned int)));
        if (!table)
            return false;
        std::free(m_pTable);
        m_pTable = table;
        m_nTableBits = bits;
        m_nTableMask = static_cast<unsigned int>(slots - 1);
    }
    else
        std::memset(m_pTable, 0, slots * sizeof(unsigned int));
    // Items go in in buffer order, so that of equal keys the first in the buffer is found first.
    for (unsigned int i = 0; i < m_nCount; ++i)
        TableInsert(i);
    return true;
}

// Makes room for the given total, not for an addition, and keeps the content: 13 bytes become 16
// and reserve 64. Pointers into the buffer may dangle afterwards; offsets stay good.
bool CQnStringList::ResizeMainBuffer(size_t needed)
{
    needed = RoundUp4(needed);
    if (m_pBuffer && m_nCapacity >= needed)
        return true;
    size_t capacity = GrowCapacity(needed);
    char* grown = static_cast<char*>(std::realloc(m_pBuffer, capacity));
    if (!grown)
    {
        // If the generous size is not to be had, the bare need may still be; the old block is
        // intact up to here.
        capacity = needed;
        grown = static_cast<char*>(std::realloc(m_pBuffer, capacity));
        if (!grown)
            return false;
    }
    m_pBuffer = grown;
    m_nCapacity = capacity;
    return true;
}

bool CQnStringList::ReserveItems(unsigned int count)
{
    if (m_pItems && m_nItemCapacity >= count)
        return true;
    // One entry reserves 10 items, 11 reserve 22. The block may move, so references to items must
    // be taken after this call.
    size_t capacity = std::max<size_t>(static_cast<size_t>(count) * 2, 10);
    capacity = std::min<size_t>(capacity, 0xFFFFFFFFu);
    if (!Realloc(m_pItems, capacity))
        return false;
    m_nItemCapacity = static_cast<unsigned int>(capacity);
    return true;
}

namespace
{
// The layout comes as a number, so the 1 and 2 tested here must stay the values for pairs and
// objects. The closing NUL of the list is not included; callers add it.
size_t EntrySize(size_t keyLength, size_t secondLength, int layout)
{
    // Texts: key NUL; pairs: key NUL value NUL; objects: key NUL pointer bytes.
    return keyLength + 1 + (layout == 1 ? secondLength + 1 : layout == 2 ? secondLength : 0);
}

// A caller may pass a text that the list itself handed out (GetAt, GetValue): growing or moving the
// buffer would pull it away before it is copied, so such a text is copied out first.
const char* Detached(const char* text, size_t length, const char* buffer, size_t capacity, std::string& copy)
{
    // Compared as integers, because the text usually belongs to another block and ordering
    // unrelated pointers is not defined.
    const uintptr_t p = reinterpret_cast<uintptr_t>(text), start = reinterpret_cast<uintptr_t>(buffer);
    if (!text || !buffer || p < start || p - start >= capacity)
        return text;
    // The copy lives in the caller's string, which must outlast the use of the returned pointer.
    copy.assign(text, length);
    return copy.data();
}
} // namespace

bool CQnStringList::AppendEntry(const CKey& given, const char* second, size_t secondLength)
{
    if (m_nCount == 0xFFFFFFFEu)
        return false;
    std::string keyCopy, secondCopy;
    CKey key = given;
    // Has to come before the buffer is resized, while the text passed in can still be read.
    key.text = Detached(key.text, key.length, m_pBuffer, m_nCapacity, keyCopy);
    second = Detached(second, secondLength, m_pBuffer, m_nCapacity, secondCopy);
    size_t entry = EntrySize(key.length, secondLength, m_eLayout);
    // Adding "ab" to an empty list of texts writes "ab", NUL, NUL: 4 used bytes. Adding "c" then
    // starts at 3, over the second NUL, and ends with 6 used bytes.
    size_t start = m_nUsed ? m_nUsed - 1 : 0; // over the closing NUL
    if (entry > kMaxUsed || start + entry + 1 > kMaxUsed)
        return false;
    size_t used = start + entry + 1;
    if (!ResizeMainBuffer(used) || !ReserveItems(m_nCount + 1))
        return false;
    // The table grows before anything changes, so that a failure leaves the list as it was.
    bool grow = m_nCount + 1 > kScanLimit &&
                (!m_pTable || (static_cast<size_t>(m_nCount) + 1) * 2 + 2 > static_cast<size_t>(m_nTableMask) + 1);
    char* p = m_pBuffer + start;
    std::memcpy(p, key.text, key.length);
    p[key.length] = '\0';
    if (m_eLayout == eLayoutPairs)
    {
        if (secondLength)
            std::memcpy(p + key.length + 1, second, secondLength);
        p[key.length + 1 + secondLength] = '\0';
    }
    else if (m_eLayout == eLayoutObjects)
        std::memcpy(p + key.length + 1, second, secondLength);
    m_pBuffer[used - 1] = '\0';

    TQnStringHashItem& item = m_pItems[m_nCount];
    item.hash = key.hash;
    item.keyLength = static_cast<unsigned int>(key.length);
    item.secondLength = m_eLayout == eLayoutTexts ? 0 : static_cast<unsigned int>(secondLength);
    item.offset = static_cast<unsigned int>(start);
    // Counted before the table is touched, since RebuildTable enters exactly m_nCount items.
    ++m_nCount;
    if (grow)
    {
        // Taking back means lowering the count and restoring the closing NUL, which the new key
        // has overwritten. m_nUsed still has its old value, as it is set only after the table is
        // ready.
        if (!RebuildTable())
        {
            --m_nCount;
            if (m_nUsed)
                m_pBuffer[m_nUsed - 1] = '\0';
            return false;
        }
    }
    else if (m_pTable)
        TableInsert(m_nCount - 1);
    m_nUsed = used;
    // An entry at the end leaves the other item numbers alone, so an order that is valid can be
    // extended instead of sorted anew.
    AppendToOrder(m_booster, true, m_nCount - 1);
    AppendToOrder(m_hashOrder, false, m_nCount - 1);
    return true;
}

// Expects an existing item number in "before"; that item and those behind it move up by one.
bool CQnStringList::InsertEntry(const CKey& given, const char* second, size_t secondLength, unsigned long before)
{
    if (m_nCount == 0xFFFFFFFEu)
        return false;
    std::string keyCopy, secondCopy;
    CKey key = given;
    key.text = Detached(key.text, key.length, m_pBuffer, m_nCapacity, keyCopy);
    second = Detached(second, secondLength, m_pBuffer, m_nCapacity, secondCopy);
    size_t entry = EntrySize(key.length, secondLength, m_eLayout);
    if (entry > kMaxUsed || m_nUsed + entry > kMaxUsed)
        return false;
    size_t used = m_nUsed + entry;
    if (!ResizeMainBuffer(used) || !ReserveItems(m_nCount + 1))
        return false;
    size_t at = m_pItems[before].offset;
    // The tail moves together with its closing NUL, so none is written here. In a list of "ab" and
    // "c" with 6 used bytes, putting "x" before "c" moves 3 bytes from 3 to 5 and ends with 8.
    std::memmove(m_pBuffer + at + entry, m_pBuffer + at, m_nUsed - at);
    char* p = m_pBuffer + at;
    std::memcpy(p, key.text, key.length);
    p[key.length] = '\0';
    if (m_eLayout == eLayoutPairs)
    {
        if (secondLength)
            std::memcpy(p + key.length + 1, second, secondLength);
        p[key.length + 1 + secondLength] = '\0';
    }
    else if (m_eLayout == eLayoutObjects)
        std::memcpy(p + key.length + 1, second, secondLength);

    // Items lie in buffer order: every item from the position on moves up by one and by the entry.
    std::memmove(m_pItems + before + 1, m_pItems + before, (m_nCount - before) * sizeof(TQnStringHashItem));
    // Runs up to and including m_nCount, because the new item is not counted yet.
    for (unsigned int i = static_cast<unsigned int>(before) + 1; i <= m_nCount; ++i)
        m_pItems[i].offset += static_cast<unsigned int>(entry);
    TQnStringHashItem& item = m_pItems[before];
    item.hash = key.hash;
    item.keyLength = static_cast<unsigned int>(key.length);
    item.secondLength = m_eLayout == eLayoutTexts ? 0 : static_cast<unsigned int>(secondLength);
    item.offset = static_cast<unsigned int>(at);
    ++m_nCount;
    m_nUsed = used;
    // Item numbers have shifted, so permutations and table entries point to wrong items until they
    // are rebuilt.
    InvalidateOrders();
    if (!RebuildTable())
    {
        // Without a table nothing can be found; give the content up rather than answer wrongly.
        FreeContent();
        return false;
    }
    return true;
}

void CQnStringList::RemoveItem(unsigned long item)
{
    // The size must be read before the item record is overwritten below. Only bytes are removed
    // here; an object that a stored pointer leads to is not deleted.
    size_t size = GetItemLengthHash(item);
    size_t at = m_pItems[item].offset;
    std::memmove(m_pBuffer + at, m_pBuffer + at + size, m_nUsed - (at + size));
    --m_nCount;
    // With the last entry gone the closing NUL no longer counts either, so that the next append
    // starts at offset 0.
    m_nUsed = m_nCount ? m_nUsed - size : 0;
    std::memmove(m_pItems + item, m_pItems + item + 1, (m_nCount - item) * sizeof(TQnStringHashItem));
    for (unsigned int i = static_cast<unsigned int>(item); i < m_nCount; ++i)
        m_pItems[i].offset -= static_cast<unsigned int>(size);
    InvalidateOrders();
    // Same number of slots or fewer: the rebuild reuses the table and cannot fail.
    RebuildTable();
}

// Exchanges the value in place. Keys, hashes and item numbers stay the same, so the table and the
// orders remain valid; only the offsets behind the item have to follow the change in length.
bool CQnStringList::ReplaceSecond(unsigned long item, const char* value, size_t length)
{
    std::string valueCopy;
    value = Detached(value, length, m_pBuffer, m_nCapacity, valueCopy);
    TQnStringHashItem& it = m_pItems[item];
    size_t old = it.secondLength;
    size_t at = static_cast<size_t>(it.offset) + it.keyLength + 1;
    // Room is made before the tail moves, so a refusal leaves the entry as it was.
    if (length > old)
    {
        if (length - old > kMaxUsed || m_nUsed + (length - old) > kMaxUsed)
            return false;
        if (!ResizeMainBuffer(m_nUsed + (length - old)))
            return false;
    }
    // The old value's NUL moves along and ends the new value.
    std::memmove(m_pBuffer + at + length, m_pBuffer + at + old, m_nUsed - (at + old));
    if (length)
        std::memcpy(m_pBuffer + at, value, length);
    m_nUsed = m_nUsed - old + length;
    m_pItems[item].secondLength = static_cast<unsigned int>(length);
    if (length != old)
    {
        for (unsigned int i = static_cast<unsigned int>(item) + 1; i < m_nCount; ++i)
            m_pItems[i].offset = static_cast<unsigned int>(m_pItems[i].offset - old + length);
    }
    return true;
}

// Exchanges many values in one pass over the buffer, where a call of ReplaceSecond for each would
// move the tail again and again. The parts must be sorted by item number. No parts at all counts
// as success.
bool CQnStringList::RewriteSeconds(const CSecond* seconds, size_t count)
{
    if (m_eLayout != eLayoutPairs || !count)
        return count == 0;
    // The first pass checks everything and adds up the new size before anything changes. With 10
    // used bytes, replacing "22" by "333" gives 11, and the new block gets 12.
    size_t used = m_nUsed;
    for (size_t i = 0; i < count; ++i)
    {
        if (seconds[i].item >= m_nCount)
            return false;
        if (i + 1 < count)
        {
            if (seconds[i + 1].item < seconds[i].item)
                return false;
            if (seconds[i + 1].item == seconds[i].item)
                continue; // a later part for the same item replaces this one
        }
        used = used - m_pItems[seconds[i].item].secondLength + seconds[i].length;
        if (used > kMaxUsed)
            return false;
    }
    size_t capacity = RoundUp4(used);
    char* buffer = static_cast<char*>(std::malloc(capacity));
    if (!buffer)
        return false;
    // "from" walks the old buffer and "to" the new one, so item offsets can be overwritten on the
    // way without losing the place in the source.
    size_t from = 0, to = 0, next = 0;
    for (unsigned int i = 0; i < m_nCount; ++i)
    {
        TQnStringHashItem& item = m_pItems[i];
        size_t keyPart = static_cast<size_t>(item.keyLength) + 1;
        // Kept aside because secondLength is about to change, while the step in the old buffer
        // still needs the old length.
        size_t oldSecond = item.secondLength;
        std::memcpy(buffer + to, m_pBuffer + from, keyPart);
        item.offset = static_cast<unsigned int>(to);
        to += keyPart;
        from += keyPart;
        if (next < count && seconds[next].item == i)
        {
            // Of several new parts for one item the last counts.
            while (next + 1 < count && seconds[next + 1].item == i)
                ++next;
            std::memcpy(buffer + to, seconds[next].value, seconds[next].length);
            to += seconds[next].length;
            item.secondLength = static_cast<unsigned int>(seconds[next].length);
            ++next;
        }
        else
        {
            std::memcpy(buffer + to, m_pBuffer + from, item.secondLength);
            to += item.secondLength;
        }
        from += oldSecond + 1;
        buffer[to++] = '\0';
    }
    buffer[to++] = '\0';
    // Freed only now, so the new values may themselves point into the old buffer.
    std::free(m_pBuffer);
    m_pBuffer = buffer;
    m_nCapacity = capacity;
    m_nUsed = to;
    return true;
}

// Counts the complete entries at the front and reports their bytes with the closing NUL. An entry
// that is cut off ends the walk, and those before it are kept.
bool CQnStringList::MeasureEntries(const char* buffer, size_t size, unsigned int& count, size_t& used) const
{
    // Each entry must end, with room for the closing NUL, inside the buffer; a walk never reads past it.
    size_t pos = 0;
    count = 0;
    while (pos < size && buffer[pos])
    {
        const char* keyEnd = static_cast<const char*>(std::memchr(buffer + pos, 0, size - pos));
        if (!keyEnd)
            break;
        size_t end = static_cast<size_t>(keyEnd - buffer) + 1;
        if (m_eLayout == eLayoutPairs)
        {
            // A key that ends at the very end of the buffer has no value behind it and is not
            // counted.
            if (end >= size)
                break;
            const char* valueEnd = static_cast<const char*>(std::memchr(buffer + end, 0, size - end));
            if (!valueEnd)
                break;
            end = static_cast<size_t>(valueEnd - buffer) + 1;
        }
        else if (m_eLayout == eLayoutObjects)
            end += sizeof(void*);
        // An entry reaching the end of the buffer leaves no place for the closing NUL and is
        // dropped.
        if (end >= size || end > kMaxUsed || count == 0xFFFFFFFEu)
            break;
        pos = end;
        ++count;
    }
    if (pos >= size)
        return false;
    used = pos + 1;
    return true;
}

// Derives the item records from the bytes alone. Expects a buffer and a count that MeasureEntries
// has confirmed, since strlen here has no limit of its own.
bool CQnStringList::CreateHashFromList()
{
    unsigned int count = m_nCount;
    // The count stays 0 until the records are filled, so it does not promise items that do not
    // exist yet.
    m_nCount = 0;
    std::free(m_pItems);
    m_pItems = nullptr;
    m_nItemCapacity = 0;
    InvalidateOrders();
    if (!ReserveItems(count))
    {
        FreeContent();
        return false;
    }
    size_t pos = 0;
    for (unsigned int i = 0; i < count; ++i)
    {
        TQnStringHashItem& item = m_pItems[i];
        const char* key = m_pBuffer + pos;
        size_t keyLength = std::strlen(key), secondLength = 0;
        GetSecondObj(key, keyLength, secondLength);
        item.keyLength = static_cast<unsigned int>(keyLength);
        item.secondLength = static_cast<unsigned int>(secondLength);
        item.hash = CalcHash(key, keyLength);
        item.offset = static_cast<unsigned int>(pos);
        pos += EntrySize(item.keyLength, item.secondLength, m_eLayout);
    }
    m_nCount = count;
    // Cuts off what the measuring left out: behind the last complete entry there may still be
    // bytes of an incomplete one.
    m_pBuffer[pos] = '\0';
    if (!RebuildTable())
    {
        FreeContent();
        return false;
    }
    return true;
}

// Expects an empty target without a bulk buffer, as both callers provide. An open bulk buffer of
// the source is copied too, so the copy can be closed with its own ReleaseBuffer.
bool CQnStringList::CopyFrom(const CQnStringList& other)
{
    if (!other.m_nCount && !other.m_pBulk)
        return true;
    if (other.m_pBulk)
    {
        m_pBulk = static_cast<char*>(std::malloc(other.m_nBulkSize + kBulkGuard));
        if (!m_pBulk)
            return false;
        std::memcpy(m_pBulk, other.m_pBulk, other.m_nBulkSize + kBulkGuard);
        m_nBulkSize = other.m_nBulkSize;
    }
    if (!other.m_nCount)
        return true;
    if (!ResizeMainBuffer(other.m_nUsed) || !ReserveItems(other.m_nCount))
    {
        FreeContent();
        return false;
    }
    std::memcpy(m_pBuffer, other.m_pBuffer, other.m_nUsed);
    // Records can be copied as they are, because they hold offsets into the buffer and no
    // pointers.
    std::memcpy(m_pItems, other.m_pItems, other.m_nCount * sizeof(TQnStringHashItem));
    m_nCount = other.m_nCount;
    m_nUsed = other.m_nUsed;
    if (m_bCaseInsensitive != other.m_bCaseInsensitive)
    {
        for (unsigned int i = 0; i < m_nCount; ++i)
            m_pItems[i].hash = CalcHash(ItemKey(i), m_pItems[i].keyLength);
    }
    if (!RebuildTable())
    {
        FreeContent();
        return false;
    }
    if (m_eLayout == eLayoutObjects)
        m_bOwnsObjects = false;
    return true;
}

bool CQnStringList::JoinFrom(const CQnStringList& other)
{
    if (!other.m_nCount)
        return true;
    if (other.m_eLayout != m_eLayout)
        return false;
    // The other list's first key goes over this list's closing NUL, and its closing NUL then ends
    // the joined list.
    size_t start = m_nUsed ? m_nUsed - 1 : 0;
    // Read in advance, because a list joined to itself changes its own count and size below. "ab"
    // with 4 used bytes joined to itself starts at 3 and ends with 7.
    unsigned int theirs = other.m_nCount;
    size_t theirUsed = other.m_nUsed;
    if (theirUsed > kMaxUsed || start + theirUsed > kMaxUsed || m_nCount + static_cast<size_t>(theirs) >= 0xFFFFFFFEu)
        return false;
    if (!ResizeMainBuffer(start + theirUsed) || !ReserveItems(m_nCount + theirs))
        return false;
    // memmove: a list joined to itself reads what it writes.
    std::memmove(m_pBuffer + start, other.m_pBuffer, theirUsed);
    for (unsigned int i = 0; i < theirs; ++i)
    {
        TQnStringHashItem item = other.m_pItems[i];
        item.offset = static_cast<unsigned int>(item.offset + start);
        if (m_bCaseInsensitive != other.m_bCaseInsensitive)
            item.hash = CalcHash(m_pBuffer + item.offset, item.keyLength);
        m_pItems[m_nCount + i] = item;
    }
    m_nCount += theirs;
    m_nUsed = start + theirUsed;
    // Existing item numbers stay, but the new ones are in no order yet; sorting once later is
    // cheaper than placing them one by one.
    InvalidateOrders();
    if (!RebuildTable())
    {
        FreeContent();
        return false;
    }
    return true;
}

// Returns the list to the state without entries that the constructor sets up. Modes, ownership
// flag and bulk buffer stay, which lets ReleaseBuffer clear the old content while its block is
// waiting.
void CQnStringList::FreeContent()
{
    std::free(m_pBuffer);
    m_pBuffer = nullptr;
    m_nCapacity = 0;
    m_nUsed = 0;
    m_nCount = 0;
    std::free(m_pItems);
    m_pItems = nullptr;
    m_nItemCapacity = 0;
    std::free(m_pTable);
    m_pTable = nullptr;
    m_nTableMask = 0;
    m_nTableBits = 0;
    FreeOrder(m_booster);
    FreeOrder(m_hashOrder);
}

// --- Orders ---------------------------------------------------------------------------------------

int CQnStringList::CompareKeys(const char* a, const char* b) const
{
    return m_bCaseInsensitive ? FoldCompare(a, b) : ByteCompare(a, b);
}

bool CQnStringList::ItemLess(unsigned int a, unsigned int b, bool byText) const
{
    // Of equal texts or hashes the later entry comes first, as a newly added one goes in front.
    if (byText)
    {
        // With equal texts at items 2 and 5, item 5 comes first. The tie-break also makes the
        // result independent of the sorting algorithm, which std::sort does not promise for equal
        // elements.
        int c = CompareKeys(ItemKey(a), ItemKey(b));
        if (c)
            return c < 0;
    }
    else if (m_pItems[a].hash != m_pItems[b].hash)
        return m_pItems[a].hash < m_pItems[b].hash;
    return a > b;
}

void CQnStringList::FreeOrder(COrder& order)
{
    std::free(order.perm);
    std::free(order.rank);
    order = COrder();
}

void CQnStringList::InvalidateOrders()
{
    // The arrays keep their memory for the next BuildOrder; just the content is declared stale.
    m_booster.valid = false;
    m_hashOrder.valid = false;
}

bool CQnStringList::BuildOrder(COrder& order, bool byText) const
{
    if (order.capacity < m_nCount || !order.perm)
    {
        unsigned int capacity = std::max(m_nCount, 10u);
        // Both arrays share one capacity, so if either cannot grow, the pair is given up together.
        if (!Realloc(order.perm, capacity) || !Realloc(order.rank, capacity))
        {
            FreeOrder(order);
            return false;
        }
        order.capacity = capacity;
    }
    for (unsigned int i = 0; i < m_nCount; ++i)
        order.perm[i] = i;
    std::sort(order.perm, order.perm + m_nCount,
              [this, byText](unsigned int a, unsigned int b) { return ItemLess(a, b, byText); });
    // rank is the inverse of perm. For items "c", "a", "b" in text order perm is 1, 2, 0 and rank
    // is 2, 0, 1.
    for (unsigned int i = 0; i < m_nCount; ++i)
        order.rank[order.perm[i]] = i;
    order.valid = true;
    return true;
}

void CQnStringList::AppendToOrder(COrder& order, bool byText, unsigned int item) const
{
    // An order that is not in use costs nothing here and is built when first asked for.
    if (!order.valid)
        return;
    // item is the newest entry, m_nCount - 1; the others are in order.
    if (order.capacity < m_nCount)
    {
        unsigned int capacity = m_nCount * 2;
        if (!Realloc(order.perm, capacity) || !Realloc(order.rank, capacity))
        {
            // The entry itself is already stored. Losing the order is harmless to the list, as
            // GetOrder can build it again.
            FreeOrder(order);
            return;
        }
        order.capacity = capacity;
    }
    // Excludes the slot for the new item, which holds nothing meaningful yet.
    unsigned int* end = order.perm + (m_nCount - 1);
    unsigned int* at = std::lower_bound(
        order.perm, end, item, [this, byText](unsigned int a, unsigned int b) { return ItemLess(a, b, byText); });
    std::memmove(at + 1, at, static_cast<size_t>(end - at) * sizeof(unsigned int));
    *at = item;
    // Ranks before the insertion point do not change. With perm 1, 2, 0 for "c", "a", "b", a new
    // item 3 "aa" gives 1, 3, 2, 0, and ranks are rewritten from position 1 on.
    for (unsigned int i = static_cast<unsigned int>(at - order.perm); i < m_nCount; ++i)
        order.rank[order.perm[i]] = i;
}

// Returns null for buffer order, which needs no permutation, and when memory runs out. Although
// const, it may build and store an order, so even two threads that merely read one list need a
// lock.
const CQnStringList::COrder* CQnStringList::GetOrder(EOrder which) const
{
    if (which == eOrderNative)
        return nullptr;
    COrder& order = which == eOrderBooster ? m_booster : m_hashOrder;
    if (!order.valid && !BuildOrder(order, which == eOrderBooster))
        return nullptr;
    return &order;
}

unsigned long CQnStringList::IndexToItem(unsigned long index) const
{
    if (index >= m_nCount)
        return npos;
    if (m_eOrder == eOrderNative)
        return index;
    // perm leads from index to item. If the order cannot be built, the answer is npos, the same as
    // for an index out of range.
    const COrder* order = GetOrder(m_eOrder);
    return order ? order->perm[index] : npos;
}

unsigned long CQnStringList::ItemToIndex(unsigned long item) const
{
    if (item >= m_nCount)
        return npos;
    if (m_eOrder == eOrderNative)
        return item;
    // The opposite way uses rank, which spares a search through perm.
    const COrder* order = GetOrder(m_eOrder);
    return order ? order->rank[item] : npos;
}

// Counts in hash order whatever order the list is set to, so a caller can walk by hash without
// switching m_eOrder.
unsigned long CQnStringList::HashPositionToItem(unsigned long pos) const
{
    if (pos >= m_nCount)
        return npos;
    const COrder* order = GetOrder(eOrderHash);
    return order ? order->perm[pos] : npos;
}
