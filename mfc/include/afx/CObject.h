// CObject: the root of the layer's class tree. It carries the run-time class protocol (IsKindOf,
// GetRuntimeClass) and the virtual slots Serialize, AssertValid and Dump. Objects are not copyable
// through CObject; derived classes that want copies write their own.
//
// DECLARE_DYNAMIC / IMPLEMENT_DYNAMIC give a class its CRuntimeClass, the _DYNCREATE forms add
// CreateObject, the _SERIAL forms add a schema and register the class by name (AfxClassInit).
#pragma once

#include <afx/CRuntimeClass.h>
#include <afx/Diagnostics.h>

// Gives each class that uses the macros one static CRuntimeClass record, which serves as its
// identity at run time. The virtual GetRuntimeClass leads from an object to the record of its
// class, while the static GetThisClass leads there from the class name. Each record also holds a
// function that answers the base class's record, which links the records into a chain up the tree.
// The downcast helpers test an object against such a record through IsKindOf, and the macros
// around them turn the result into the wanted pointer type. A DECLARE macro in the class body
// needs the matching IMPLEMENT macro in one source file.
class CArchive;
class CDumpContext;

class AFX_CORE_API CObject
{
  public:
    // Attributes
    static CRuntimeClass classCObject;
    static CRuntimeClass* PASCAL GetThisClass();
    // A derived class without a DECLARE macro inherits this override from its nearest base that
    // has one, and its objects then report themselves as that base.
    virtual CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    BOOL IsSerializable() const;

    // Overrides
    virtual ~CObject() = default;
    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const;
    virtual void Dump(CDumpContext& dc) const;

    // Implementation
  protected:
    // Protected, so a CObject exists only as the base part of a derived object.
    CObject() = default;

  private:
    // Deleting these also deletes the implicit copy operations of derived classes, so an
    // accidental copy by value fails to compile.
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

// The class needs its own DECLARE macro: otherwise name lookup finds the inherited GetThisClass
// and this quietly yields the record of a base.
#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

// The expansion ends in public:, so members that follow it in the class body are public until
// another access specifier appears.
#define DECLARE_DYNAMIC(class_name)                                                                                    \
  public:                                                                                                              \
    static CRuntimeClass class##class_name;                                                                            \
    static CRuntimeClass* PASCAL GetThisClass();                                                                       \
    CRuntimeClass* GetRuntimeClass() const override;                                                                   \
                                                                                                                       \
  private:                                                                                                             \
    static CRuntimeClass* PASCAL _GetBaseClass();                                                                      \
                                                                                                                       \
  public:

#define DECLARE_DYNCREATE(class_name)                                                                                  \
    DECLARE_DYNAMIC(class_name)                                                                                        \
    static CObject* PASCAL CreateObject();

// The declaration is the same as for DYNCREATE; the schema and the registration come in with
// IMPLEMENT_SERIAL alone.
#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

// The initializer fills the record by position: name text, object size, schema, creator function,
// base class function and a null last field. Its order must match the members of CRuntimeClass.
// The base is given as a function, so this record does not need the address of the base's record
// when it is initialized.
#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                                           \
    CRuntimeClass* PASCAL class_name::_GetBaseClass()                                                                  \
    {                                                                                                                  \
        return RUNTIME_CLASS(base_class_name);                                                                         \
    }                                                                                                                  \
    CRuntimeClass class_name::class##class_name = {#class_name, sizeof(class class_name),   wSchema,                   \
                                                   pfnNew,      &class_name::_GetBaseClass, NULL};                     \
    CRuntimeClass* PASCAL class_name::GetThisClass()                                                                   \
    {                                                                                                                  \
        return &class_name::class##class_name;                                                                         \
    }                                                                                                                  \
    CRuntimeClass* class_name::GetRuntimeClass() const                                                                 \
    {                                                                                                                  \
        return &class_name::class##class_name;                                                                         \
    }

// The creator is null here, so a class implemented this way cannot be created from its record.
#define IMPLEMENT_DYNAMIC(class_name, base_class_name) IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, NULL)

// CreateObject uses plain new without arguments, so the class must have a default constructor and
// must not be abstract.
#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                                               \
    CObject* PASCAL class_name::CreateObject()                                                                         \
    {                                                                                                                  \
        return new class_name;                                                                                         \
    }                                                                                                                  \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, &class_name::CreateObject)

// The static object at the end hands the record to AFX_CLASSINIT while the program or module
// initializes its static objects, so the macro belongs in a source file and not in a header.
#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                                                         \
    CObject* PASCAL class_name::CreateObject()                                                                         \
    {                                                                                                                  \
        return new class_name;                                                                                         \
    }                                                                                                                  \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, &class_name::CreateObject)                            \
    static const AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name));

// The object as the named class when it is of that class or a class derived from it (IsKindOf),
// else null; a null object gives null.
inline CObject* AFXAPI AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject)
{
    // The null test has to come first, because IsKindOf reads the object's class through a virtual
    // call.
    return pObject != NULL && pObject->IsKindOf(pClass) ? pObject : NULL;
}
// The object taken for the named class; only debug builds check that it is one.
inline CObject* AFXAPI AfxStaticDownCast([[maybe_unused]] CRuntimeClass* pClass, CObject* pObject)
{
#ifdef _DEBUG
    // Null passes without a complaint, and a mismatch is only reported: the pointer is returned
    // unchanged either way.
    if (pObject != NULL && !pObject->IsKindOf(pClass))
        AfxAssertFailedLine(__FILE__, __LINE__);
#endif
    return pObject;
}

// The static_cast is sound because the helper has already returned null for an object of another
// class, and null stays null through the cast.
#define DYNAMIC_DOWNCAST(class_name, object)                                                                           \
    (static_cast<class_name*>(AfxDynamicDownCast(RUNTIME_CLASS(class_name), (object))))
#define STATIC_DOWNCAST(class_name, object)                                                                            \
    (static_cast<class_name*>(AfxStaticDownCast(RUNTIME_CLASS(class_name), (object))))
