/*
 * Checks the run-time class information of CObject classes and how the layer's exceptions are
 * raised, caught and deleted. A line of descent from CAnimal through CDog to CPuppy gains dynamic
 * creation and then serialization on the way, while CPlant stands outside it as the negative case.
 * The tests ask these classes about kinship, creation and lookup by name. The exception tests
 * catch by pointer and finish each handler with Delete, which has to suit shared and allocated
 * exceptions alike.
 */
#include <windows.h>

#include <afx.h>

#include <gtest/gtest.h>

#include "MfcTestHelpers.h"

namespace
{
class CAnimal : public CObject
{
    DECLARE_DYNAMIC(CAnimal)
};

class CDog : public CAnimal
{
    DECLARE_DYNCREATE(CDog)

  public:
    // A non-zero default lets the creation test see that CreateObject really ran the constructor.
    int m_nBarks = 3;
};

class CPuppy : public CDog
{
    DECLARE_SERIAL(CPuppy)
};

// A class that takes no part in the run-time class protocol answers its base's class.
class CUntyped : public CDog
{
};

class CPlant : public CObject
{
    DECLARE_DYNAMIC(CPlant)
};

// The base named here forms the chain that IsKindOf walks, so it must agree with the C++ base. The
// 2 given for CPuppy is its schema number, checked below through m_wSchema.
IMPLEMENT_DYNAMIC(CAnimal, CObject)
IMPLEMENT_DYNCREATE(CDog, CAnimal)
IMPLEMENT_SERIAL(CPuppy, CDog, 2)
IMPLEMENT_DYNAMIC(CPlant, CObject)
} // namespace

TEST(RuntimeClass, IsKindOfFollowsTheBaseChain)
{
    CPuppy puppy;
    CDog dog;
    CUntyped untyped;
    // Going through base pointers makes each answer depend on the object's actual class, not on
    // the declared type.
    const CObject* objects[] = {&puppy, &dog, &untyped};
    EXPECT_TRUE(objects[0]->IsKindOf(RUNTIME_CLASS(CPuppy)));
    EXPECT_TRUE(objects[0]->IsKindOf(RUNTIME_CLASS(CDog)));
    EXPECT_TRUE(objects[0]->IsKindOf(RUNTIME_CLASS(CAnimal)));
    EXPECT_TRUE(objects[0]->IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(objects[0]->IsKindOf(RUNTIME_CLASS(CPlant)));
    CPlant plant;
    EXPECT_EQ(RUNTIME_CLASS(CPlant), static_cast<CObject&>(plant).GetRuntimeClass());
    EXPECT_FALSE(objects[1]->IsKindOf(RUNTIME_CLASS(CPuppy)));
    EXPECT_TRUE(objects[1]->IsKindOf(RUNTIME_CLASS(CAnimal)));
    // CUntyped declares nothing, so it inherits CDog's GetRuntimeClass.
    EXPECT_EQ(RUNTIME_CLASS(CDog), objects[2]->GetRuntimeClass());
    EXPECT_FALSE(objects[0]->IsKindOf(NULL));

    EXPECT_STREQ("CPuppy", puppy.GetRuntimeClass()->m_lpszClassName);
    EXPECT_EQ(static_cast<int>(sizeof(CPuppy)), RUNTIME_CLASS(CPuppy)->m_nObjectSize);
    EXPECT_EQ(2u, RUNTIME_CLASS(CPuppy)->m_wSchema);
    EXPECT_TRUE(puppy.IsSerializable());
    EXPECT_FALSE(dog.IsSerializable());
    EXPECT_TRUE(RUNTIME_CLASS(CException)->IsDerivedFrom(RUNTIME_CLASS(CObject)));
    EXPECT_TRUE(RUNTIME_CLASS(CMemoryException)->IsDerivedFrom(RUNTIME_CLASS(CException)));
}

TEST(RuntimeClass, DynamicCreationAndLookupByName)
{
    CObject* pObject = RUNTIME_CLASS(CDog)->CreateObject();
    ASSERT_NE(nullptr, pObject);
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CDog)));
    EXPECT_EQ(3, static_cast<CDog*>(pObject)->m_nBarks);
    delete pObject;
    // DECLARE_DYNAMIC gives type information but no way to construct, so the answer is null and
    // nothing needs deleting.
    EXPECT_EQ(nullptr, RUNTIME_CLASS(CAnimal)->CreateObject()); // not dynamically creatable

    // Serializable classes register themselves by name at load; the others do not.
    EXPECT_EQ(RUNTIME_CLASS(CPuppy), CRuntimeClass::FromName("CPuppy"));
    // Has to come before the AfxClassInit calls below, which make CDog known by name.
    EXPECT_EQ(nullptr, CRuntimeClass::FromName("CDog"));
    EXPECT_EQ(nullptr, CRuntimeClass::FromName("NoSuchClass"));
    EXPECT_EQ(nullptr, CRuntimeClass::FromName(NULL));
    AfxClassInit(RUNTIME_CLASS(CDog));
    AfxClassInit(RUNTIME_CLASS(CDog)); // registering twice keeps one entry
    EXPECT_EQ(RUNTIME_CLASS(CDog), CRuntimeClass::FromName("CDog"));
    CObject* pPuppy = CRuntimeClass::CreateObject("CPuppy");
    ASSERT_NE(nullptr, pPuppy);
    EXPECT_TRUE(pPuppy->IsKindOf(RUNTIME_CLASS(CPuppy)));
    delete pPuppy;
}

TEST(Exceptions, CaughtAsCExceptionPointers)
{
    struct Case
    {
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*raise)();
        CRuntimeClass* pExpected;
    };
    const Case cases[] = {
        {[] { AfxThrowMemoryException(); }, RUNTIME_CLASS(CMemoryException)},
        {[] { AfxThrowInvalidArgException(); }, RUNTIME_CLASS(CInvalidArgException)},
        {[] { AfxThrowNotSupportedException(); }, RUNTIME_CLASS(CNotSupportedException)},
        {[] { AfxThrowResourceException(); }, RUNTIME_CLASS(CResourceException)},
        {[] { AfxThrowFileException(CFileException::diskFull, 112, "x.bin"); }, RUNTIME_CLASS(CFileException)},
    };
    for (const Case& c : cases)
    {
        // Twice: the shared exceptions must survive their handler's Delete.
        for (int nRound = 0; nRound < 2; ++nRound)
        {
            try
            {
                c.raise();
                // Reached only if raise returns; without it, a call that throws nothing would pass
                // unnoticed.
                ADD_FAILURE() << "nothing raised";
            }
            catch (CException* e)
            {
                EXPECT_TRUE(e->IsKindOf(c.pExpected)) << c.pExpected->m_lpszClassName;
                char message[64];
                message[0] = 'x';
                e->GetErrorMessage(message, sizeof(message));
                // Only termination within the 64 bytes is checked, whatever the text is.
                EXPECT_LT(strlen(message), sizeof(message));
                e->Delete();
            }
        }
    }
}

TEST(Exceptions, FileExceptionCarriesItsCauseAndCutsItsMessage)
{
    try
    {
        AfxThrowFileException(CFileException::sharingViolation, ERROR_SHARING_VIOLATION, "some\\file.dat");
    }
    catch (CFileException* e)
    {
        EXPECT_EQ(CFileException::sharingViolation, e->m_cause);
        EXPECT_EQ(ERROR_SHARING_VIOLATION, e->m_lOsError);
        EXPECT_STREQ("some\\file.dat", e->m_strFileName);
        char small[8];
        EXPECT_TRUE(e->GetErrorMessage(small, sizeof(small)));
        // Seven characters plus the terminator fill the 8 bytes, so the message was cut to fit and
        // the call still reports success.
        EXPECT_EQ(7u, strlen(small));
        e->Delete();
    }
    EXPECT_EQ(CFileException::fileNotFound, CFileException::OsErrorToException(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(CFileException::accessDenied, CFileException::OsErrorToException(ERROR_ACCESS_DENIED));
    // A system error without a mapping of its own falls back to the generic cause.
    EXPECT_EQ(CFileException::genericException, CFileException::OsErrorToException(123456));
}
