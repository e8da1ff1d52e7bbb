// conceptual::Property: one observable value of an owner, held by the owner as a member. It stores no
// value: reading calls the owner's getter, writing the owner's setter (virtual operations of the owner,
// so derived classes decide where the value lives). Change notification is the setter's business.
//
// Binding: the owner constructs each property with the address of its self-pointer member and its
// getter (and, for read/write properties, its setter). The owner writes its own address into that
// member as the last step of its constructor; until then the property is inert: writes are ignored
// and reads answer T().
//
// Copying: a property follows the object it is a member of. A plain copy is not possible; an owner
// that is copyable builds its properties with the rebinding copy constructor
// Property(source, &m_pSelf), which keeps the source's listeners and accessors but binds to the new
// owner. Copy assignment is refused for the same reason.
//
// The property's own listeners (IPropertyListener) are told when it is destroyed, in registration
// order, while the list lock is held.
#pragma once
#include <windows.h>

#include <cstring>
#include <type_traits>

#include "IPropertyListener.h"
#include "ListenerAccu.h"

namespace conceptual
{
enum EPropertyAccess
{
    PropertyReadOnly = 1,
    PropertyReadWrite = 3,
};

template <class Owner, class T, int Access = PropertyReadWrite, class Accu = CListenerAccu<IPropertyListener>>
class Property : public Accu
{
    static_assert(Access == PropertyReadOnly || Access == PropertyReadWrite, "access code is 1 or 3");

  public:
    // An unbound, inert property.
    Property() = default;

    // A read-only property bound to getter, which is any member function of Owner (or of a base)
    // callable without arguments and returning something convertible to T.
    template <class Getter> Property(Owner* const* ownerSlot, Getter getter) : m_ppOwner(ownerSlot)
    {
        StoreGetter(getter);
    }

    // A property bound to getter and setter (any member function callable with a T).
    template <class Getter, class Setter>
    Property(Owner* const* ownerSlot, Getter getter, Setter setter) : m_ppOwner(ownerSlot)
    {
        StoreGetter(getter);
        if constexpr (Access == PropertyReadWrite)
            StoreSetter(setter);
    }

    // The rebinding copy: the source's listeners and accessors, bound to another owner's self-pointer.
    Property(const Property& source, Owner* const* ownerSlot)
        : Accu(source), m_ppOwner(ownerSlot), m_pfnGet(source.m_pfnGet), m_pfnSet(source.m_pfnSet)
    {
        std::memcpy(m_getter, source.m_getter, sizeof(m_getter));
        std::memcpy(m_setter, source.m_setter, sizeof(m_setter));
    }

    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;

    ~Property() override
    {
        // Nothing follows in a destructor: a listener that deleted the owner ends only the walk.
        if (!this->WalkListenersLocked([](IPropertyListener* listener) {
                listener->OnPropertyDestroyed();
                return true;
            }))
            return;
    }

    // Operations
    // Writes through the owner's setter; ignored by read-only and unbound properties. Answers the value.
    T operator=(T value)
    {
        Owner* owner = GetOwner();
        if (owner && m_pfnSet)
            m_pfnSet(owner, m_setter, value);
        return value;
    }

    // Reads through the owner's getter; T() while unbound.
    T Get() const
    {
        Owner* owner = GetOwner();
        if (!owner || !m_pfnGet)
            return T();
        return m_pfnGet(owner, m_getter);
    }

    // Attributes
    bool IsBound() const { return GetOwner() != nullptr; }

  private:
    // Member function pointers of any signature share one size (two words); each is kept as bytes
    // beside a thunk that knows its real type, so the property needs no allocation per binding.
    using AnyMemberFn = void (Owner::*)();
    using GetThunk = T (*)(Owner*, const void*);
    using SetThunk = void (*)(Owner*, const void*, const T&);

    template <class Fn> static Fn LoadMemberFn(const void* bytes)
    {
        Fn fn;
        std::memcpy(static_cast<void*>(&fn), bytes, sizeof(fn));
        return fn;
    }

    template <class Getter> void StoreGetter(Getter getter)
    {
        static_assert(std::is_member_function_pointer_v<Getter>, "the getter is a member function");
        static_assert(sizeof(Getter) == sizeof(AnyMemberFn));
        std::memcpy(m_getter, static_cast<const void*>(&getter), sizeof(getter));
        m_pfnGet = [](Owner* owner, const void* bytes) -> T { return (owner->*LoadMemberFn<Getter>(bytes))(); };
    }

    template <class Setter> void StoreSetter(Setter setter)
    {
        static_assert(std::is_member_function_pointer_v<Setter>, "the setter is a member function");
        static_assert(sizeof(Setter) == sizeof(AnyMemberFn));
        std::memcpy(m_setter, static_cast<const void*>(&setter), sizeof(setter));
        m_pfnSet = [](Owner* owner, const void* bytes, const T& value) {
            (owner->*LoadMemberFn<Setter>(bytes))(value);
        };
    }

    Owner* GetOwner() const { return m_ppOwner ? *m_ppOwner : nullptr; }

    Owner* const* m_ppOwner = nullptr; // the owner's self-pointer member
    GetThunk m_pfnGet = nullptr;
    SetThunk m_pfnSet = nullptr; // null for read-only properties
    alignas(AnyMemberFn) unsigned char m_getter[sizeof(AnyMemberFn)] = {};
    alignas(AnyMemberFn) unsigned char m_setter[sizeof(AnyMemberFn)] = {};
};
} // namespace conceptual
