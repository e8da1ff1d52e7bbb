// CQnStringObjMap<T>: a packed list of keys, each followed by the bytes of a pointer to a T, found by
// key through the hash index of CQnStringList.
// Owns the objects when constructed so (they are destroyed with delete on Delete, DeleteAt,
// ResetContent, RemoveAll and destruction); a copy of a map never owns the objects it shares. Keys
// added through operator[] hold a placeholder until the caller stores an object; the placeholder is
// never dereferenced or deleted. Slots returned by reference live until the next change of the map.
// Thread: one thread at a time; nothing inside is locked.
#pragma once
#include <windows.h>

#include <cstdint>
#include <cstring>

#include "QnStringList.h"

template <class T> class CQnStringObjMap : public CQnStringList
{
  public:
    explicit CQnStringObjMap(bool caseInsensitive = false, bool ownsObjects = false)
        : CQnStringList(caseInsensitive, eLayoutObjects), m_pNullObject(nullptr)
    {
        m_bOwnsObjects = ownsObjects;
    }
    CQnStringObjMap(const CQnStringObjMap& other) : CQnStringList(other), m_pNullObject(nullptr) {}
    CQnStringObjMap& operator=(const CQnStringObjMap& other)
    {
        CQnStringList::operator=(other);
        return *this;
    }
    ~CQnStringObjMap() override { DeleteObjects(); }

    // Overrides
  public:
    void ResetContent() override
    {
        DeleteObjects();
        CQnStringList::ResetContent();
    }
    bool DeleteAt(unsigned long index) override
    {
        unsigned long item = IndexToItem(index);
        if (item == npos)
            return false;
        DeleteObject(item);
        RemoveItem(item);
        return true;
    }
    // Keys come only with objects.
    bool Add(const char*, size_t) override { return false; }
    bool Insert(const char*, size_t, const char*, size_t) override { return false; }
    bool ReleaseBuffer() override { return false; }
    bool Delete(const char* key, size_t length) override
    {
        CKey k;
        if (!m_nCount || !PrepareKey(key, length, k))
            return false;
        unsigned long item = FindItem(k);
        if (item == npos)
            return false;
        DeleteObject(item);
        RemoveItem(item);
        return true;
    }

    // Attributes
  public:
    bool OwnsObjects() const { return m_bOwnsObjects; }
    // The stored pointer (possibly the placeholder); null when the key is unusable or absent.
    T* GetObject(const char* key, size_t length) const
    {
        CKey k;
        if (!m_nCount || !PrepareKey(key, length, k))
            return nullptr;
        unsigned long item = FindItem(k);
        return item == npos ? nullptr : Stored(item);
    }
    // The object slot at an index; a miss answers a slot holding null.
    T*& GetObjectAt(unsigned long index)
    {
        unsigned long item = IndexToItem(index);
        return item == npos ? NullSlot() : Slot(item);
    }

    // Operations
  public:
    // No duplicate check; refuses a null object.
    bool AddObject(const char* key, size_t length, T* object)
    {
        CKey k;
        if (!object || !PrepareKey(key, length, k))
            return false;
        return AppendEntry(k, reinterpret_cast<const char*>(&object), sizeof(T*));
    }
    // The object slot of the key; an absent key is added with the placeholder first. When that fails,
    // a slot holding null.
    T*& operator[](const char* key)
    {
        CKey k;
        if (!PrepareKey(key, static_cast<size_t>(-1), k))
            return NullSlot();
        unsigned long item = FindItem(k);
        if (item == npos)
        {
            T* placeholder = Placeholder();
            if (!AppendEntry(k, reinterpret_cast<const char*>(&placeholder), sizeof(T*)))
                return NullSlot();
            item = m_nCount - 1;
        }
        return Slot(item);
    }

    // Implementation
  protected:
    // Removes the entry of an item (in buffer order), destroying its object when the map owns it.
    void RemoveObjectItem(unsigned long item)
    {
        DeleteObject(item);
        RemoveItem(item);
    }

  private:
    static T* Placeholder() { return reinterpret_cast<T*>(static_cast<uintptr_t>(0xFFFFFFFFu)); }
    // Every miss hands out the same slot, cleared first, so that a caller's write into it cannot
    // answer a later miss.
    T*& NullSlot()
    {
        m_pNullObject = nullptr;
        return m_pNullObject;
    }
    T*& Slot(unsigned long item) { return *reinterpret_cast<T**>(const_cast<char*>(ItemSecond(item))); }
    T* Stored(unsigned long item) const
    {
        T* object;
        std::memcpy(&object, ItemSecond(item), sizeof(T*));
        return object;
    }
    void DeleteObject(unsigned long item)
    {
        if (!m_bOwnsObjects)
            return;
        T* object = Stored(item);
        if (object && object != Placeholder())
            delete object;
    }
    void DeleteObjects()
    {
        if (!m_bOwnsObjects)
            return;
        for (unsigned int i = 0; i < m_nCount; ++i)
            DeleteObject(i);
    }

    T* m_pNullObject;
};
