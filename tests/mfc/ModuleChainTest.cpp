#include <windows.h>

#include <afx.h>

#include <gtest/gtest.h>
#include <vector>

#include "TestResIds.h"

namespace
{
// Loads the test extension DLL for one test; unloading it takes it out of the chain again.
class ModuleChain : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_hModule = LoadLibraryA("qnmfc_testres.dll");
        ASSERT_NE(nullptr, m_hModule);
    }
    void TearDown() override { Unload(); }
    void Unload()
    {
        if (m_hModule != NULL)
            FreeLibrary(m_hModule);
        m_hModule = NULL;
    }
    HMODULE m_hModule = NULL;
};

LPCSTR StringBlock(UINT nID)
{
    return MAKEINTRESOURCEA((nID >> 4) + 1);
}
} // namespace

TEST_F(ModuleChain, FindsStringsOfTheExtensionModule)
{
    EXPECT_EQ(m_hModule, AfxFindResourceHandle(StringBlock(IDS_TESTRES_GREETING), RT_STRING));
    EXPECT_EQ(m_hModule, AfxFindStringResourceHandle(IDS_TESTRES_GREETING));

    char buffer[256];
    EXPECT_EQ(26, AfxLoadString(IDS_TESTRES_GREETING, buffer, sizeof(buffer)));
    EXPECT_STREQ("Hello from the test module", buffer);
    EXPECT_EQ(5, AfxLoadString(IDS_TESTRES_GREETING, buffer, 6)); // cut to the buffer, terminated
    EXPECT_STREQ("Hello", buffer);

    CString text;
    EXPECT_TRUE(text.LoadString(IDS_TESTRES_GREETING));
    EXPECT_STREQ("Hello from the test module", text);
    EXPECT_STREQ("Hello from the test module", CString(MAKEINTRESOURCEA(IDS_TESTRES_GREETING)));
    text.Format(IDS_TESTRES_FORMAT, "list", 3);
    EXPECT_STREQ("list has 3 items", text);
}

TEST_F(ModuleChain, LongAndDamagedStrings)
{
    // Longer than any buffer a loader might have guessed.
    CString text;
    ASSERT_TRUE(text.LoadString(IDS_TESTRES_LONG));
    EXPECT_EQ(1440, text.GetLength());
    EXPECT_STREQ("Line 039 of a long string resource. ", text.Right(36));
    std::vector<char> buffer(2000, 'x');
    EXPECT_EQ(1440, AfxLoadString(IDS_TESTRES_LONG, buffer.data(), static_cast<UINT>(buffer.size())));
    EXPECT_EQ(text, buffer.data());
    char one[1] = {'x'};
    EXPECT_EQ(0, AfxLoadString(IDS_TESTRES_LONG, one, 1));
    EXPECT_EQ('\0', one[0]);

    // An entry that would run past the end of its block is not read.
    EXPECT_TRUE(text.LoadString(IDS_TESTRES_DAMAGED_OK));
    EXPECT_STREQ("ABC", text);
    EXPECT_FALSE(text.LoadString(IDS_TESTRES_DAMAGED));
    EXPECT_EQ(nullptr, AfxFindStringResourceHandle(IDS_TESTRES_DAMAGED));
}

TEST_F(ModuleChain, TheApplicationComesFirst)
{
    // The test program carries its own string with this id; the application's module wins.
    char buffer[64];
    AfxLoadString(IDS_TESTRES_SECOND, buffer, sizeof(buffer));
    EXPECT_STREQ("From the application", buffer);
    EXPECT_EQ(AfxGetResourceHandle(), AfxFindStringResourceHandle(IDS_TESTRES_SECOND));
    EXPECT_EQ(GetModuleHandleA(NULL), AfxGetInstanceHandle());

    // Pointing the application's resources at the DLL changes what is found first.
    HINSTANCE hOld = AfxGetResourceHandle();
    AfxSetResourceHandle(m_hModule);
    CString text;
    EXPECT_TRUE(text.LoadString(IDS_TESTRES_SECOND));
    EXPECT_STREQ("Second block entry", text);
    AfxSetResourceHandle(hOld);
    EXPECT_EQ(GetModuleHandleA(NULL), AfxGetResourceHandle());
}

TEST_F(ModuleChain, MissingResourcesAndUnloading)
{
    char buffer[16] = "untouched";
    EXPECT_EQ(0, AfxLoadString(IDS_TESTRES_MISSING, buffer, sizeof(buffer)));
    EXPECT_STREQ("", buffer);
    EXPECT_EQ(nullptr, AfxFindStringResourceHandle(IDS_TESTRES_MISSING));
    EXPECT_EQ(AfxGetResourceHandle(), AfxFindResourceHandle(MAKEINTRESOURCEA(IDB_TESTRES_NOTHING), RT_BITMAP));
    CString text("old");
    EXPECT_FALSE(text.LoadString(IDS_TESTRES_MISSING));

    // The DLL's serializable class is known by name while the DLL is loaded, and forgotten after.
    CRuntimeClass* pClass = CRuntimeClass::FromName("CTestResObject");
    ASSERT_NE(nullptr, pClass);
    CObject* pObject = pClass->CreateObject();
    ASSERT_NE(nullptr, pObject);
    EXPECT_TRUE(pObject->IsKindOf(pClass));
    delete pObject;

    Unload();
    EXPECT_EQ(nullptr, CRuntimeClass::FromName("CTestResObject"));
    EXPECT_EQ(nullptr, AfxFindStringResourceHandle(IDS_TESTRES_GREETING));
    EXPECT_FALSE(text.LoadString(IDS_TESTRES_GREETING));
    EXPECT_EQ(0, AfxLoadString(IDS_TESTRES_GREETING, buffer, sizeof(buffer)));
}

TEST(ModuleChainLinks, LinksComeAndGoWithTheirModule)
{
    // A module with no classes of ours: ending an extension module forgets the classes it
    // registered, and the program's own (other tests look them up by name) must stay known.
    AFX_EXTENSION_MODULE module = {FALSE, NULL, NULL};
    HMODULE hSelf = GetModuleHandleA("kernel32.dll");
    EXPECT_FALSE(AfxInitExtensionModule(module, NULL));
    ASSERT_TRUE(AfxInitExtensionModule(module, hSelf));
    EXPECT_TRUE(module.bInitialized);
    EXPECT_EQ(hSelf, module.hResource);
    new CDynLinkLibrary(module, TRUE);
    AfxTermExtensionModule(module);
    EXPECT_FALSE(module.bInitialized);
}
