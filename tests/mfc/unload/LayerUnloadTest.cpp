// The rich edit modules the layer loads stay for the process while the layer is loaded and go when
// it is freed; the layer then loads again in the same process. The program does not link the
// layer: it reaches the two functions by their exported names.
#include <windows.h>

#include <gtest/gtest.h>

namespace
{
typedef int(__stdcall* PFN_INIT)();

PFN_INIT Export(HMODULE hModule, const char* name)
{
    return reinterpret_cast<PFN_INIT>(reinterpret_cast<void (*)()>(GetProcAddress(hModule, name)));
}
} // namespace

TEST(LayerUnload, TheRichEditModulesGoWithTheLayer)
{
    ASSERT_EQ(nullptr, GetModuleHandleA("qnmfc.dll"));
    ASSERT_EQ(nullptr, GetModuleHandleA("riched32.dll"));
    ASSERT_EQ(nullptr, GetModuleHandleA("riched20.dll"));
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        HMODULE hLayer = LoadLibraryA("qnmfc.dll");
        ASSERT_NE(nullptr, hLayer);
        const PFN_INIT pfnInitRichEdit = Export(hLayer, "_Z15AfxInitRichEditv");
        const PFN_INIT pfnInitRichEdit2 = Export(hLayer, "_Z16AfxInitRichEdit2v");
        ASSERT_NE(nullptr, pfnInitRichEdit);
        ASSERT_NE(nullptr, pfnInitRichEdit2);
        EXPECT_TRUE(pfnInitRichEdit());
        EXPECT_TRUE(pfnInitRichEdit2());
        EXPECT_TRUE(pfnInitRichEdit()); // once: asking again loads nothing more
        EXPECT_NE(nullptr, GetModuleHandleA("riched32.dll"));
        EXPECT_NE(nullptr, GetModuleHandleA("riched20.dll"));

        ASSERT_TRUE(FreeLibrary(hLayer));
        EXPECT_EQ(nullptr, GetModuleHandleA("qnmfc.dll"));
        EXPECT_EQ(nullptr, GetModuleHandleA("riched32.dll"));
        EXPECT_EQ(nullptr, GetModuleHandleA("riched20.dll"));
    }
}
