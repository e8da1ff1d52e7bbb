// CQnStringList: a list of texts packed into one growable buffer (each text followed by its NUL, the
// whole list closed by one more NUL) and found through a hash index.
// Owns its buffer and every index; texts are copied in. Entries stay in the buffer in the order they
// were added (Insert places one in front of another), which is the native order; the booster order
// sorts them by text and the hash order by hash value. Maximum-speed mode keeps no order arrays at all
// and counts indices in hash order. Lookups go through an open-addressing table over the hashes, so
// appending and finding cost O(1); an order array is built on first use and then kept up to date.
// Thread: one thread at a time; nothing inside is locked.
#pragma once
#include <windows.h>

#include <cstddef>

#include "QNGUIExport.h"

// One entry of the index: where the entry lies in the buffer and how long its parts are.
// Entries lie below 4 GiB in the buffer, so 32 bits hold every offset and length.
struct TQnStringHashItem
{
    unsigned int hash;         // hash of the key in its hashing form (lower-cased in a case-insensitive list)
    unsigned int offset;       // offset of the key in the buffer
    unsigned int keyLength;    // bytes of the key without its NUL
    unsigned int secondLength; // 0 in a list, the value length in a map, the pointer size in an object map
};

class QNGUI_API CQnStringList
{
  public:
    enum EOrder
    {
        eOrderNative = 0,  // buffer order
        eOrderBooster = 1, // sorted by text
        eOrderHash = 2     // sorted by hash value
    };

    // The multiplier of the text hash.
    static const unsigned int g_fnv_prime;

    explicit CQnStringList(bool caseInsensitive = false);
    CQnStringList(const CQnStringList& other);

    // Overrides
  protected:
    // Bytes the entry of an item occupies in the buffer, its NUL(s) included.
    virtual size_t GetItemLengthHash(unsigned long item) const;

  public:
    virtual void ResetContent();

  protected:
    // Start and length of the part that follows an entry's key (null and 0 in a plain list).
    virtual const char* GetSecondObj(const char* entry, size_t keyLength, size_t& secondLength) const;

  public:
    virtual ~CQnStringList();
    virtual bool DeleteAt(unsigned long index);
    // Texts are passed as a pointer and a length; (size_t)-1 means up to the NUL, and an explicit
    // length stops at an embedded NUL all the same.
    virtual bool Add(const char* text, size_t length);
    virtual bool Insert(const char* text, size_t length, const char* pos, size_t posLength);
    virtual bool Delete(const char* text, size_t length);
    virtual bool ReleaseBuffer();
    virtual void RemoveAll();

    // Attributes
  public:
    unsigned long HasString(const char* text, size_t length = (size_t)-1) const;
    unsigned long HasEntry(const CQnStringList& other, unsigned long index) const;
    const char* GetAt(unsigned long index) const;
    const char* operator[](unsigned long index) const { return GetAt(index); }
    size_t GetLengthAt(unsigned long index) const;
    unsigned int GetCount() const { return m_nCount; }
    size_t GetLen() const { return m_nUsed; }
    // The double-terminated buffer, null while the list is empty.
    operator const char*() const { return m_nCount ? m_pBuffer : nullptr; }

    // Operations
  public:
    EOrder SetIndexingOrder(EOrder order);
    EOrder GetIndexingOrder() const { return m_eOrder; }
    void MaximumSpeed(bool on);
    // Hands out a zeroed buffer of at least n bytes (holding the current content when there is one)
    // into which the caller writes a double-terminated list; ReleaseBuffer takes it over.
    char* GetBuffer(size_t n);
    void FreeExtra();

    CQnStringList& operator=(const CQnStringList& other);
    // Appends the other list's entries to this one and returns this list.
    CQnStringList& operator+(const CQnStringList& other);
    // Appends, then empties the other list.
    CQnStringList& operator<<(CQnStringList& other);

    // Implementation
  protected:
    enum ELayout
    {
        eLayoutTexts,  // text NUL
        eLayoutPairs,  // key NUL value NUL
        eLayoutObjects // key NUL pointer bytes
    };

    // A text prepared for hashing and comparing: the caller's pointer, its usable length and its hash.
    struct CKey
    {
        const char* text;
        size_t length;
        unsigned int hash;
    };

    // One order over the items: perm lists the items in order, rank tells an item's place.
    struct COrder
    {
        unsigned int* perm;
        unsigned int* rank;
        unsigned int capacity;
        bool valid;
    };

    static constexpr unsigned long npos = 0xFFFFFFFFUL;

    CQnStringList(bool caseInsensitive, ELayout layout);

    // False for an unusable text (null, empty, or a length of 0).
    bool PrepareKey(const char* text, size_t length, CKey& key) const;
    unsigned int CalcHash(const char* text, size_t length) const;
    // The first item (in buffer order) whose key equals the text, or npos.
    unsigned long FindItem(const CKey& key) const;
    bool KeyEquals(const TQnStringHashItem& item, const CKey& key) const;

    // Appends an entry of the list's layout: key, NUL, then the second part as the layout has it.
    bool AppendEntry(const CKey& key, const char* second, size_t secondLength);
    // Puts an entry of the list's layout in front of an existing item.
    bool InsertEntry(const CKey& key, const char* second, size_t secondLength, unsigned long before);
    // Removes one item and its bytes.
    void RemoveItem(unsigned long item);
    // Replaces the second part of a pair with a text of another length.
    bool ReplaceSecond(unsigned long item, const char* value, size_t length);
    // A new second part for one item of a pair list, for RewriteSeconds.
    struct CSecond
    {
        unsigned long item;
        const char* value;
        size_t length;
    };
    // Replaces the second parts of many pairs in one pass over the buffer; items ascending.
    bool RewriteSeconds(const CSecond* seconds, size_t count);

    // Index of the current order to item, and back.
    unsigned long IndexToItem(unsigned long index) const;
    unsigned long ItemToIndex(unsigned long item) const;
    unsigned long HashPositionToItem(unsigned long pos) const;

    const char* ItemKey(unsigned long item) const { return m_pBuffer + m_pItems[item].offset; }
    const char* ItemSecond(unsigned long item) const
    {
        return m_pBuffer + m_pItems[item].offset + m_pItems[item].keyLength + 1;
    }

    bool ResizeMainBuffer(size_t needed);
    bool ReserveItems(unsigned int count);
    bool RebuildTable();
    void TableInsert(unsigned int item);
    // Indexes a buffer of entries from scratch; false when memory runs out (the list is then empty).
    bool CreateHashFromList();
    // Walks the entries of a buffer without reading past its end; answers the number of entries and the
    // used length (closing NUL counted).
    bool MeasureEntries(const char* buffer, size_t size, unsigned int& count, size_t& used) const;
    bool JoinFrom(const CQnStringList& other);
    bool CopyFrom(const CQnStringList& other);
    // Frees content and indices without touching owned objects.
    void FreeContent();

    const COrder* GetOrder(EOrder order) const;
    bool BuildOrder(COrder& order, bool byText) const;
    void AppendToOrder(COrder& order, bool byText, unsigned int item) const;
    bool ItemLess(unsigned int a, unsigned int b, bool byText) const;
    int CompareKeys(const char* a, const char* b) const;
    void InvalidateOrders();
    static void FreeOrder(COrder& order);

    char* m_pBuffer;
    size_t m_nCapacity;
    size_t m_nUsed;
    unsigned int m_nCount;
    TQnStringHashItem* m_pItems;
    unsigned int m_nItemCapacity;
    unsigned int* m_pTable; // item + 1 per slot, 0 for a free slot
    unsigned int m_nTableMask;
    unsigned int m_nTableBits;
    mutable COrder m_booster;
    mutable COrder m_hashOrder;
    bool m_bCaseInsensitive;
    char* m_pBulk;
    size_t m_nBulkSize;
    bool m_bMaximumSpeed;
    EOrder m_eOrder;
    ELayout m_eLayout;
    // Object maps only: the map deletes the objects its entries point to.
    bool m_bOwnsObjects;
};
