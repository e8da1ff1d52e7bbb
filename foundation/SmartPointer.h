// SmartPointer: shared ownership of one object through a separately allocated 32-bit count. Every
// copy adds one, every release subtracts one, and the release that reaches 0 deletes the object
// through the deletion policy D and frees the count. A non-null object always has a count: the pointer
// takes ownership only at construction from a raw pointer, so never build two SmartPointers from one
// raw pointer.
//
// Counts change on the user-interface thread without locking. InterlockedSmartPointer counts with
// interlocked operations for the few objects shared across threads.
#pragma once
#include <windows.h>

#include <new>

// Deletes the object with delete: plain records are freed, objects with a destructor run it first
// (through the virtual destructor where the class has one).
template <class T> class Deleter
{
  public:
    void operator()(T* object) const
    {
        static_assert(sizeof(T) > 0, "deleting an incomplete type");
        delete object;
    }
};

// Counting policies of SmartPointer.
struct SmartPointerPlainCount
{
    static void Increment(volatile LONG* count) { *count = *count + 1; }
    static LONG Decrement(volatile LONG* count)
    {
        *count = *count - 1;
        return *count;
    }
};

struct SmartPointerInterlockedCount
{
    static void Increment(volatile LONG* count) { InterlockedIncrement(count); }
    static LONG Decrement(volatile LONG* count) { return InterlockedDecrement(count); }
};

template <class T, class D = Deleter<T>, class Count = SmartPointerPlainCount> class SmartPointer
{
  public:
    SmartPointer() = default;

    // Takes ownership of object (which may be null). Should the count not be allocated, the object is
    // deleted before the memory exception leaves.
    explicit SmartPointer(T* object) : m_pObject(object)
    {
        if (!object)
            return;
        try
        {
            m_pCount = new LONG(1);
        }
        catch (...)
        {
            m_pObject = nullptr;
            D()(object);
            throw;
        }
    }

    SmartPointer(const SmartPointer& other) : m_pObject(other.m_pObject), m_pCount(other.m_pCount)
    {
        if (m_pCount)
            Count::Increment(m_pCount);
    }

    ~SmartPointer() { Release(m_pObject, m_pCount); }

    // Takes the new reference before releasing the old one; releasing may delete the old object,
    // and with it whatever held `other`.
    SmartPointer& operator=(const SmartPointer& other)
    {
        if (other.m_pCount == m_pCount)
            return *this; // itself, or another holder of the same object
        if (other.m_pCount)
            Count::Increment(other.m_pCount);
        T* oldObject = m_pObject;
        volatile LONG* oldCount = m_pCount;
        m_pObject = other.m_pObject;
        m_pCount = other.m_pCount;
        Release(oldObject, oldCount);
        return *this;
    }

    // Attributes
    T* operator->() const { return m_pObject; }
    T& operator*() const { return *m_pObject; }
    T* GetPtr() const { return m_pObject; }
    bool IsNull() const { return m_pObject == nullptr; }
    explicit operator bool() const { return m_pObject != nullptr; }
    // The number of SmartPointers sharing the object; 0 when null.
    LONG GetRefCount() const { return m_pCount ? *m_pCount : 0; }

    friend bool operator==(const SmartPointer& a, const SmartPointer& b) { return a.m_pObject == b.m_pObject; }
    friend bool operator!=(const SmartPointer& a, const SmartPointer& b) { return a.m_pObject != b.m_pObject; }

  private:
    static void Release(T* object, volatile LONG* count)
    {
        if (count && Count::Decrement(count) == 0)
        {
            D()(object);
            delete count;
        }
    }

    T* m_pObject = nullptr;
    volatile LONG* m_pCount = nullptr; // null exactly when m_pObject is
};

template <class T, class D = Deleter<T>>
using InterlockedSmartPointer = SmartPointer<T, D, SmartPointerInterlockedCount>;
