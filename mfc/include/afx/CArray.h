// CArray: a growable array of TYPE passed in as ARG_TYPE. Elements are constructed, moved and
// destroyed as C++ objects (never copied bytewise), so any copyable type can be stored. Elements
// added by SetSize are value-initialised (zero for plain types). An index outside the array raises
// CInvalidArgException.
#pragma once

#include <afx/CException.h>
#include <afx/CollectionHelpers.h>

#include <new>
#include <utility>

// Keeps one raw memory block whose first m_nSize slots hold live objects, while the slots from
// there up to m_nMaxSize are unconstructed storage. Growth goes through SetSize or Append to
// Reserve, which picks a capacity, and on to Reallocate, which moves the elements into a new
// block. Inserting and removing combine SetSize with element moves. Pointers and references into
// the array go stale when a call reallocates.
template <class TYPE, class ARG_TYPE = const TYPE&> class CArray : public CObject
{
  public:
    typedef TYPE BASE_TYPE;
    typedef ARG_TYPE BASE_ARG_TYPE;

    // Construction
    CArray() = default;
    ~CArray() override { RemoveAll(); }

    // Attributes
    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    INT_PTR GetUpperBound() const { return m_nSize - 1; }
    // An nGrowBy of 0 or more replaces the stored growth step; the default of -1 leaves it alone.
    // Shrinking destroys elements from the end but keeps the block, which FreeExtra or RemoveAll
    // gives back.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1)
    {
        if (nNewSize < 0)
            AfxThrowInvalidArgException();
        if (nGrowBy >= 0)
            m_nGrowBy = nGrowBy;
        if (nNewSize > m_nSize)
        {
            Reserve(nNewSize);
            for (INT_PTR i = m_nSize; i < nNewSize; ++i)
            {
                new (m_pData + i) TYPE();
                // Counted one by one, so that if a constructor throws, only finished elements
                // belong to the array and are destroyed later.
                m_nSize = i + 1;
            }
        }
        else
        {
            while (m_nSize > nNewSize)
                m_pData[--m_nSize].~TYPE();
        }
    }

    // Operations
    void FreeExtra()
    {
        if (m_nSize != m_nMaxSize)
            Reallocate(m_nSize);
    }
    void RemoveAll()
    {
        SetSize(0);
        ::operator delete(m_pData);
        m_pData = NULL;
        m_nMaxSize = 0;
    }

    // Element access
    const TYPE& GetAt(INT_PTR nIndex) const
    {
        CheckIndex(nIndex);
        return m_pData[nIndex];
    }
    TYPE& GetAt(INT_PTR nIndex)
    {
        CheckIndex(nIndex);
        return m_pData[nIndex];
    }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement)
    {
        CheckIndex(nIndex);
        m_pData[nIndex] = newElement;
    }
    const TYPE& ElementAt(INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& ElementAt(INT_PTR nIndex) { return GetAt(nIndex); }
    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return GetAt(nIndex); }

    // Growing: newElement may refer to an element of this very array.
    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
    {
        if (nIndex < 0)
            AfxThrowInvalidArgException();
        if (nIndex >= m_nSize)
        {
            // Copied before SetSize, because growing may free the block newElement refers to.
            // Slots between the old end and nIndex stay value-initialised.
            TYPE value(newElement);
            SetSize(nIndex + 1);
            m_pData[nIndex] = std::move(value);
        }
        else
            m_pData[nIndex] = newElement;
    }
    INT_PTR Add(ARG_TYPE newElement)
    {
        const INT_PTR nIndex = m_nSize;
        SetAtGrow(nIndex, newElement);
        return nIndex;
    }
    INT_PTR Append(const CArray& src)
    {
        const INT_PTR nOldSize = m_nSize;
        // Read before the loop raises m_nSize, so appending an array to itself adds its old
        // elements just once; src.m_pData is read after Reserve and then already points to the new
        // block.
        const INT_PTR nCount = src.m_nSize;
        Reserve(nOldSize + nCount);
        for (INT_PTR i = 0; i < nCount; ++i)
        {
            new (m_pData + nOldSize + i) TYPE(src.m_pData[i]);
            m_nSize = nOldSize + i + 1;
        }
        return nOldSize;
    }
    void Copy(const CArray& src)
    {
        if (this == &src)
            return;
        SetSize(src.m_nSize);
        for (INT_PTR i = 0; i < m_nSize; ++i)
            m_pData[i] = src.m_pData[i];
    }

    // Inserting and removing shift the elements behind.
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1)
    {
        if (nIndex < 0 || nCount <= 0)
            AfxThrowInvalidArgException();
        TYPE value(newElement);
        if (nIndex >= m_nSize)
        {
            SetSize(nIndex + nCount);
        }
        else
        {
            const INT_PTR nOldSize = m_nSize;
            SetSize(nOldSize + nCount);
            // Runs from the back so that no element is overwritten before it has moved. Inserting
            // 2 at index 1 of 3 elements moves slot 2 to 4, then 1 to 3, leaving slots 1 and 2 to
            // fill.
            for (INT_PTR i = nOldSize - 1; i >= nIndex; --i)
                m_pData[i + nCount] = std::move(m_pData[i]);
        }
        for (INT_PTR i = nIndex; i < nIndex + nCount; ++i)
            m_pData[i] = value;
    }
    void InsertAt(INT_PTR nStartIndex, CArray* pNewArray)
    {
        if (pNewArray == NULL || nStartIndex < 0)
            AfxThrowInvalidArgException();
        const INT_PTR nCount = pNewArray->GetSize();
        if (nCount == 0)
            return;
        // Works from a copy because pNewArray may be this very array, whose elements shift. The
        // gap is first filled with copies of element 0, then each slot gets its own value.
        CArray copy;
        copy.Copy(*pNewArray);
        InsertAt(nStartIndex, copy.GetAt(0), nCount);
        for (INT_PTR i = 0; i < nCount; ++i)
            SetAt(nStartIndex + i, copy.GetAt(i));
    }
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1)
    {
        // Comparing nCount with m_nSize - nIndex avoids an overflow in nIndex + nCount. An nIndex
        // equal to m_nSize passes only with nCount 0.
        if (nIndex < 0 || nCount < 0 || nIndex > m_nSize || nCount > m_nSize - nIndex)
            AfxThrowInvalidArgException();
        for (INT_PTR i = nIndex; i + nCount < m_nSize; ++i)
            m_pData[i] = std::move(m_pData[i + nCount]);
        SetSize(m_nSize - nCount);
    }

    // Implementation
  protected:
    void CheckIndex(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nSize)
            AfxThrowInvalidArgException();
    }
    void Reserve(INT_PTR nCount)
    {
        if (nCount <= m_nMaxSize)
            return;
        INT_PTR nGrowBy = m_nGrowBy;
        if (nGrowBy <= 0)
        {
            // Without a set step the growth is an eighth of the size, held between 4 and 1024: a
            // full array of 100 elements that needs 101 gets room for 112.
            nGrowBy = m_nSize / 8;
            nGrowBy = nGrowBy < 4 ? 4 : (nGrowBy > 1024 ? 1024 : nGrowBy);
        }
        const INT_PTR nLimit = static_cast<INT_PTR>(0x7FFFFFFF / sizeof(TYPE));
        if (nCount > nLimit)
            AfxThrowMemoryException();
        INT_PTR nNewMax = m_nMaxSize + nGrowBy;
        if (nNewMax < nCount)
            nNewMax = nCount;
        if (nNewMax > nLimit)
            nNewMax = nLimit;
        Reallocate(nNewMax);
    }
    // nNewMax must not be below m_nSize, as every live element is moved across. With 0 the block
    // becomes null.
    void Reallocate(INT_PTR nNewMax)
    {
        TYPE* pNew = NULL;
        if (nNewMax > 0)
        {
            try
            {
                pNew = static_cast<TYPE*>(::operator new(static_cast<size_t>(nNewMax) * sizeof(TYPE)));
            }
            catch (const std::bad_alloc&)
            {
                AfxThrowMemoryException();
            }
        }
        for (INT_PTR i = 0; i < m_nSize; ++i)
        {
            new (pNew + i) TYPE(std::move(m_pData[i]));
            m_pData[i].~TYPE();
        }
        ::operator delete(m_pData);
        m_pData = pNew;
        m_nMaxSize = nNewMax;
    }

    TYPE* m_pData = NULL;
    INT_PTR m_nSize = 0;
    INT_PTR m_nMaxSize = 0;
    INT_PTR m_nGrowBy = -1;
};
