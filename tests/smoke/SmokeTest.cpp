// The library DLL loads, answers through its exports and paints into a real window.
#include <windows.h>

#include <gtest/gtest.h>

#include "QNGUIGraphicsUtils.h"
#include "QnTestCapture.h"
#include "QnTestImage.h"
#include "QnTestPaths.h"
#include "QnTestWindow.h"

using namespace qntest;

TEST(Smoke, DllExportsAnswer)
{
    // The test links the DLL through its import library, so the DLL is loaded before main.
    ASSERT_NE(GetModuleHandleA("qngui.dll"), nullptr);
    EXPECT_NE(QNGUI_GetProcAlphaBlend(), nullptr);
    EXPECT_NE(QNGUI_GetProcTransparentBlt(), nullptr);
    void* block = QNGUI_TrackedMalloc(16);
    EXPECT_NE(block, nullptr);
    QNGUI_TrackedFree(block);
}

namespace
{
// A red window with a blue square blended on top at half opacity through the library's look-up.
void PaintBlend(HDC dc, const RECT& rc)
{
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &rc, red);
    DeleteObject(red);
    TestDib src(10, 10, Rgb(0, 0, 255));
    BLENDFUNCTION bf = {AC_SRC_OVER, 0, 128, 0};
    if (auto alphaBlend = QNGUI_GetProcAlphaBlend())
        alphaBlend(dc, 5, 5, 10, 10, src.dc(), 0, 0, 10, 10, bf);
}

Image32 ExpectedBlend()
{
    Image32 expected(20, 20, Rgb(255, 0, 0));
    expected.Fill(RECT{5, 5, 15, 15}, Rgb(127, 0, 128));
    return expected;
}
} // namespace

TEST(Smoke, PaintsThroughLibraryIntoWindow)
{
    TestWindow window(20, 20, PaintBlend);
    Image32 shown = CaptureWindow(window.hwnd());
    EXPECT_TRUE(ImagesMatch(shown, ExpectedBlend(), "smoke_blend", {2}));
    // Paint and WM_PRINTCLIENT take the same path.
    EXPECT_TRUE(ImagesMatch(RenderClient(window.hwnd()), ExpectedBlend(), "smoke_blend_print", {2}));
}

TEST(Smoke, WrongExpectationFailsAndWritesDifference)
{
    TestWindow window(20, 20, PaintBlend);
    Image32 wrong = ExpectedBlend();
    wrong.at(7, 7) = Rgb(0, 255, 0);
    const std::string diffPath = OutputPath("smoke_wrong.diff.bmp");
    DeleteFileA(diffPath.c_str());
    ::testing::AssertionResult result = ImagesMatch(CaptureWindow(window.hwnd()), wrong, "smoke_wrong", {2});
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("(7, 7)"), std::string::npos) << result.message();
    Image32 diff;
    ASSERT_TRUE(LoadBmp(diffPath, diff));
    EXPECT_EQ(diff.rgb(7, 7), Rgb(255, 0, 0));
    EXPECT_NE(diff.rgb(0, 0), Rgb(255, 0, 0));
}
