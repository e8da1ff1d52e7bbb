// CMap: a hash map from KEY (passed in as ARG_KEY) to VALUE (passed in as ARG_VALUE), with a fixed
// number of buckets (17 unless InitHashTable chose another before the first entry). Keys hash
// through HashKey and compare through CompareElements. Walk it with GetStartPosition/GetNextAssoc;
// the order is the bucket order, not the order of insertion.
#pragma once

#include <afx/CException.h>
#include <afx/CollectionHelpers.h>

#include <new>
#include <utility>

// Keeps entries in singly linked chains that hang from an array of bucket heads. Searching,
// inserting and removing each hash the key, reduce the hash modulo the table size and work on that
// one chain. The full hash stays in the entry, so iteration can find an entry's bucket without
// hashing its key again. The array is made by the first insertion unless InitHashTable made it
// before, and a null array stands for an empty map. Entries are not moved once created, so a
// reference or pointer to one holds until that entry is removed.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE> class CMap : public CObject
{
  public:
    typedef KEY BASE_KEY;
    typedef ARG_KEY BASE_ARG_KEY;
    typedef VALUE BASE_VALUE;
    typedef ARG_VALUE BASE_ARG_VALUE;

    class CPair
    {
      public:
        const KEY key;
        VALUE value;

      protected:
        // value() value-initializes, so a number or pointer starts as 0 instead of holding
        // garbage; operator[] relies on this for a new key.
        explicit CPair(ARG_KEY keyval) : key(keyval), value() {}
    };

  protected:
    class CAssoc : public CPair
    {
      public:
        explicit CAssoc(ARG_KEY keyval) : CPair(keyval) {}
        CAssoc* pNext = NULL;
        UINT nHashValue = 0;
    };

  public:
    // Construction: the block size is accepted for compatibility.
    explicit CMap(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
    ~CMap() override { RemoveAll(); }

    // Attributes
    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }
    UINT GetHashTableSize() const { return m_nHashTableSize; }

    // Lookup
    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        // On a miss rValue keeps what the caller had in it, so the return value must be checked
        // first.
        const CAssoc* pAssoc = Find(key);
        if (pAssoc == NULL)
            return FALSE;
        rValue = pAssoc->value;
        return TRUE;
    }
    const CPair* PLookup(ARG_KEY key) const { return Find(key); }
    CPair* PLookup(ARG_KEY key) { return Find(key); }

    // Operations
    VALUE& operator[](ARG_KEY key)
    {
        // A missing key is inserted below, so even a plain read through this operator can grow the
        // map; Lookup and PLookup do not insert.
        CAssoc* pAssoc = Find(key);
        if (pAssoc != NULL)
            return pAssoc->value;
        // The count is 0 whenever the array is null, so InitHashTable does not turn this call
        // down.
        if (m_pHashTable == NULL)
            InitHashTable(m_nHashTableSize);
        const UINT nHash = HashKey<ARG_KEY>(key);
        try
        {
            pAssoc = new CAssoc(key);
        }
        catch (const std::bad_alloc&)
        {
            AfxThrowMemoryException();
        }
        pAssoc->nHashValue = nHash;
        CAssoc*& rBucket = m_pHashTable[nHash % m_nHashTableSize];
        pAssoc->pNext = rBucket;
        rBucket = pAssoc;
        ++m_nCount;
        return pAssoc->value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key)
    {
        if (m_pHashTable == NULL)
            return FALSE;
        const UINT nHash = HashKey<ARG_KEY>(key);
        // ppLink points at the link that leads to the entry, be it the bucket head or a pNext, so
        // the first entry of a chain needs no special case.
        for (CAssoc** ppLink = &m_pHashTable[nHash % m_nHashTableSize]; *ppLink != NULL; ppLink = &(*ppLink)->pNext)
        {
            CAssoc* pAssoc = *ppLink;
            if (pAssoc->nHashValue == nHash && CompareElements(&pAssoc->key, &key))
            {
                *ppLink = pAssoc->pNext;
                delete pAssoc;
                --m_nCount;
                return TRUE;
            }
        }
        return FALSE;
    }
    void RemoveAll()
    {
        if (m_pHashTable != NULL)
        {
            for (UINT nBucket = 0; nBucket < m_nHashTableSize; ++nBucket)
            {
                for (CAssoc* pAssoc = m_pHashTable[nBucket]; pAssoc != NULL;)
                {
                    // The link must be read before the delete, since it lives in the entry being
                    // freed.
                    CAssoc* pNext = pAssoc->pNext;
                    delete pAssoc;
                    pAssoc = pNext;
                }
            }
            delete[] m_pHashTable;
            m_pHashTable = NULL;
        }
        m_nCount = 0;
    }
    // Takes effect while the map is empty; a prime size spreads the keys best.
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE)
    {
        // Entries already chained by the old size would be looked for in the wrong buckets, and a
        // size of 0 would make the modulo divide by zero.
        if (m_nCount != 0 || hashSize == 0)
            return;
        delete[] m_pHashTable;
        m_pHashTable = NULL;
        m_nHashTableSize = hashSize;
        if (bAllocNow)
        {
            try
            {
                m_pHashTable = new CAssoc*[hashSize]();
            }
            catch (const std::bad_alloc&)
            {
                AfxThrowMemoryException();
            }
        }
    }

    // Iteration
    POSITION GetStartPosition() const { return ToPosition(FirstFrom(0)); }
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
    {
        if (rNextPosition == NULL)
            AfxThrowInvalidArgException();
        const CAssoc* pAssoc = reinterpret_cast<const CAssoc*>(rNextPosition);
        rKey = pAssoc->key;
        rValue = pAssoc->value;
        // The position moves on before the caller gets control, so the entry just returned may be
        // removed, but the one the position now names must stay.
        rNextPosition = ToPosition(Next(pAssoc));
    }
    const CPair* PGetFirstAssoc() const { return FirstFrom(0); }
    CPair* PGetFirstAssoc() { return FirstFrom(0); }
    const CPair* PGetNextAssoc(const CPair* pAssocRet) const
    {
        return pAssocRet == NULL ? NULL : Next(static_cast<const CAssoc*>(pAssocRet));
    }
    CPair* PGetNextAssoc(const CPair* pAssocRet)
    {
        return pAssocRet == NULL ? NULL : Next(static_cast<const CAssoc*>(pAssocRet));
    }

    // Implementation
  protected:
    CAssoc* Find(ARG_KEY key) const
    {
        if (m_pHashTable == NULL)
            return NULL;
        const UINT nHash = HashKey<ARG_KEY>(key);
        for (CAssoc* pAssoc = m_pHashTable[nHash % m_nHashTableSize]; pAssoc != NULL; pAssoc = pAssoc->pNext)
        {
            // Comparing the stored hashes first skips CompareElements for most keys that merely
            // share the bucket.
            if (pAssoc->nHashValue == nHash && CompareElements(&pAssoc->key, &key))
                return pAssoc;
        }
        return NULL;
    }
    CAssoc* FirstFrom(UINT nBucket) const
    {
        if (m_pHashTable == NULL)
            return NULL;
        for (; nBucket < m_nHashTableSize; ++nBucket)
        {
            if (m_pHashTable[nBucket] != NULL)
                return m_pHashTable[nBucket];
        }
        return NULL;
    }
    CAssoc* Next(const CAssoc* pAssoc) const
    {
        if (pAssoc->pNext != NULL)
            return pAssoc->pNext;
        // At the end of a chain the search goes on with the following bucket: hash 35 with 17
        // buckets lies in bucket 1, so it resumes at 2. After the last bucket, 16, FirstFrom(17)
        // gives null and the walk ends.
        return FirstFrom(pAssoc->nHashValue % m_nHashTableSize + 1);
    }
    static POSITION ToPosition(const CAssoc* pAssoc) { return reinterpret_cast<POSITION>(const_cast<CAssoc*>(pAssoc)); }

    CAssoc** m_pHashTable = NULL;
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
};
