// Creation and the class-wide state: the window, the style file's path, the base font, the list of
// tips, the default link pictures and the window class.
#include <windows.h>

#include <afxwin.h>

#include <cstring>
#include <gtest/gtest.h>
#include <memory>

#include "QNGUILibrary.h"
#include "QN_DIB.h"
#include "QnPath.h"
#include "QnTestHeap.h"
#include "ToolTipTestSupport.h"

using namespace tiptest;

namespace
{
// The folder comes with its trailing backslash; callers append names to it directly.
std::string ExecutableFolder()
{
    return std::string(QnOSAL::QnPath(QnOSAL::QnPath::eExecutableFolder, nullptr));
}

std::string ClassOf(HWND window)
{
    // Zeroed, so that a failed call gives an empty name.
    char name[256] = {};
    GetClassNameA(window, name, sizeof(name));
    return name;
}
} // namespace

TEST(ToolTipCreate, MakesATopmostToolPopupOwnedOnlyByTheLibrary)
{
    TipFixture f;
    const HWND hwnd = f.tip.GetSafeHwnd();
    ASSERT_NE(hwnd, nullptr);
    // The mask also holds bits that must be missing: the new window is no child, has no caption
    // and is still hidden.
    EXPECT_EQ(DWORD(GetWindowLongPtrA(hwnd, GWL_STYLE)) & (WS_POPUP | WS_CHILD | WS_VISIBLE | WS_CAPTION),
              DWORD(WS_POPUP));
    EXPECT_EQ(DWORD(GetWindowLongPtrA(hwnd, GWL_EXSTYLE)) & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW),
              DWORD(WS_EX_TOPMOST | WS_EX_TOOLWINDOW));
    // Windows destroys an owned window together with its owner. This tip has no such tie; its
    // parent is known only through MFC's owner and m_hParent.
    EXPECT_EQ(GetWindow(hwnd, GW_OWNER), nullptr) << "no platform owner";
    EXPECT_EQ(f.tip.GetOwner(), &f.owner) << "the parent is the MFC owner";
    EXPECT_EQ(f.tip.m_hParent, f.owner.GetSafeHwnd());
    EXPECT_TRUE(f.tip.m_dwShowFlags & QNTT_FLAG_CREATED);
    EXPECT_STREQ(f.tip.GetCompleteIniPath(), f.tip.styleFile.c_str());
    // Tool 0 exists, without text.
    ASSERT_EQ(f.tip.m_nToolCount, 1u);
    EXPECT_EQ(f.tip.m_tools[0].id, 0u);
    EXPECT_EQ(f.tip.m_tools[0].pszText, nullptr);
}

TEST(ToolTipCreate, BuildsTheBaseFontOnceWithTheLibrarysCharset)
{
    TipFixture f;
    LOGFONTA font = {};
    ASSERT_TRUE(CQN_ToolTip::m_fntFont.GetLogFont(&font));
    CClientDC dc(&f.tip);
    // At 96 dots per inch MulDiv(11, 96, 72) rounds 14.67 to 15, so the height is 4 - 15 = -11, a
    // character height of 11 pixels.
    EXPECT_EQ(font.lfHeight, 4 - MulDiv(11, dc.GetDeviceCaps(LOGPIXELSY), 72));
    EXPECT_EQ(font.lfCharSet, g_DefaultCharSet);
    EXPECT_STREQ(font.lfFaceName, "Quenor Corpid");
    TEXTMETRICA metrics = {};
    {
        // The block ends the selection before the base font is used any further, as the font is
        // shared by the whole class.
        CSelectObject selection(dc, &CQN_ToolTip::m_fntFont);
        dc.GetTextMetrics(&metrics);
    }
    // One line of the base font plus six border heights: a 14 pixel line without external leading
    // and 1 pixel borders give 20.
    EXPECT_EQ(CQN_ToolTip::m_nBubbleHeight,
              metrics.tmHeight + metrics.tmExternalLeading + 6 * GetSystemMetrics(SM_CYBORDER));
    ASSERT_EQ(f.tip.m_fonts.size(), 1u);
    EXPECT_TRUE(f.tip.m_fonts[0].strName.IsEmpty());
    // A second tip makes its own record from the same base font.
    const HFONT base = HFONT(CQN_ToolTip::m_fntFont.GetSafeHandle());
    TipFixture second;
    EXPECT_EQ(HFONT(CQN_ToolTip::m_fntFont.GetSafeHandle()), base);
    // The base font is shared, but each tip's record holds a GDI font of its own, so one tip can
    // go without taking the other's font.
    EXPECT_NE(second.tip.m_fonts[0].pFont->GetSafeHandle(), f.tip.m_fonts[0].pFont->GetSafeHandle());
}

// Without the hooks the style file and the default link pictures lie below the executable's folder.
TEST(ToolTipCreate, DefaultPathsLieBelowTheExecutablesFolder)
{
    OwnerWindow owner;
    TestTip tip;
    ASSERT_TRUE(tip.Create(&owner));
    const std::string folder = ExecutableFolder();
    const std::string surface = folder + "Bitmaps\\Default\\surface.ini";
    EXPECT_STREQ(CQN_ToolTip::m_iniPath, surface.c_str());
    // The recorded offer separates its parts with a bar. Comparing one character more than the
    // path shows that the path ends there.
    EXPECT_EQ(tip.surfaceOffered.substr(0, surface.size() + 1), surface + "|");
    EXPECT_NE(tip.surfaceOffered.find("|Bitmaps\\Default\\surface.ini"), std::string::npos) << tip.surfaceOffered;
    EXPECT_GE(tip.surfaceSize, MAX_PATH);

    // A PNG picture that can be read is preferred; the others fall back to BMP.
    const std::string bitmaps = folder + "bitmaps";
    // The result does not matter, since the folder may exist already. The removal below succeeds
    // only on an empty folder, so one with other files in it stays.
    CreateDirectoryA(bitmaps.c_str(), nullptr);
    const std::string png = bitmaps + "\\LnkH.png";
    // An empty file will do, because the choice of extension depends on whether the file can be
    // read, not on its content. It is opened without sharing, so the handle must be closed before
    // the tip looks.
    HANDLE file = CreateFileA(png.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CloseHandle(file);
    // The default pictures belong to the class and are requested only while they are missing. With
    // a picture left over from another tip the requests counted below would not come.
    ASSERT_EQ(CQN_ToolTip::m_pDIBPlain, nullptr) << "another tip still holds the default pictures";
    tip.VerifyDefaultLnkBitmaps();
    // Cleans up before the checks, so that a failed assertion does not leave the file behind for
    // later tests.
    DeleteFileA(png.c_str());
    RemoveDirectoryA(bitmaps.c_str());

    ASSERT_EQ(tip.pictureRequests.size(), 3u);
    // In the order of the requests. Only LnkH has a PNG on disk, so the other two are asked for as
    // BMP.
    const struct
    {
        const char* name;
        const char* extension;
        CQN_ToolTip::TTooltipBitmap kind;
    } expected[] = {{"LnkU", ".bmp", CQN_ToolTip::eBitmapPlain},
                    {"LnkH", ".png", CQN_ToolTip::eBitmapMover},
                    {"LnkD", ".bmp", CQN_ToolTip::eBitmapPress}};
    for (size_t i = 0; i < 3; ++i)
    {
        const auto& request = tip.pictureRequests[i];
        EXPECT_EQ(request.path, bitmaps + "\\" + expected[i].name + expected[i].extension);
        EXPECT_EQ(request.fileName, expected[i].name);
        EXPECT_EQ(request.extension, expected[i].extension);
        EXPECT_EQ(request.kind, expected[i].kind);
        EXPECT_EQ(request.root + request.dir, bitmaps + "\\");
        EXPECT_GE(request.size, 256);
    }
    // Pictures that cannot be loaded stay, without image data, and are not asked for again.
    ASSERT_NE(CQN_ToolTip::m_pDIBPlain, nullptr);
    EXPECT_TRUE(CQN_ToolTip::m_pDIBPlain->IsEmpty());
    tip.VerifyDefaultLnkBitmaps();
    EXPECT_EQ(tip.pictureRequests.size(), 3u);
}

TEST(ToolTipCreate, AFailedWindowAnswersZeroWithoutParent)
{
    OwnerWindow owner;
    TestTip tip;
    // No class of this name is registered, so creating the window fails.
    CQN_ToolTip::m_strClassName = "QNNoSuchWindowClass";
    EXPECT_FALSE(tip.Create(&owner));
    EXPECT_EQ(tip.GetSafeHwnd(), nullptr);
    EXPECT_EQ(tip.m_hParent, nullptr);
    EXPECT_FALSE(tip.m_dwShowFlags & QNTT_FLAG_CREATED);
    // The name is used up by the failed attempt too, and the next tip gets the normal class.
    EXPECT_TRUE(CQN_ToolTip::m_strClassName.IsEmpty()) << "the class name is used once";
}

TEST(ToolTipCreate, ANamedClassIsUsedOnce)
{
    OwnerWindow owner;
    TestTip tip;
    tip.styleFile = WriteStyleFile("empty.ini", "");
    CQN_ToolTip::m_strClassName = AfxRegisterWndClass(CS_DBLCLKS);
    // Copied first, because Create empties the class-wide name.
    const std::string wanted = static_cast<const char*>(CQN_ToolTip::m_strClassName);
    ASSERT_TRUE(tip.Create(&owner));
    EXPECT_EQ(ClassOf(tip.GetSafeHwnd()), wanted);
    EXPECT_TRUE(CQN_ToolTip::m_strClassName.IsEmpty());
}

// The class brush of a colour is made once: tips created again register no further class.
TEST(ToolTipCreate, TipsOfOneColourShareTheirWindowClass)
{
    std::string first;
    {
        TipFixture f;
        first = ClassOf(f.tip.GetSafeHwnd());
    }
    // Counted after the first tip has gone, so the brush its window class keeps is already
    // included. A second brush for the same colour would raise the number.
    const AFX_GDI_COUNTS before = AfxGetGdiObjectCounts();
    {
        TipFixture f;
        EXPECT_EQ(ClassOf(f.tip.GetSafeHwnd()), first);
        const HBRUSH brush = HBRUSH(GetClassLongPtrA(f.tip.GetSafeHwnd(), GCLP_HBRBACKGROUND));
        LOGBRUSH description = {};
        // GetObject answers the full size only for a real brush handle; a system colour index in
        // this place would fail here.
        ASSERT_EQ(GetObjectA(brush, sizeof(description), &description), int(sizeof(description)));
        EXPECT_EQ(description.lbColor, CQN_ToolTip::m_crDef[CQN_ToolTip::eBkgBody]);
    }
    EXPECT_EQ(AfxGetGdiObjectCounts().nBrushes, before.nBrushes);

    // The default colours are shared by all tips, so the old value is kept and put back at the end
    // for the tests that follow.
    const COLORREF saved = CQN_ToolTip::m_crDef[CQN_ToolTip::eBkgBody];
    CQN_ToolTip::SetDefaultColor(CQN_ToolTip::eBkgBody, RGB(1, 2, 3));
    {
        TipFixture f;
        EXPECT_NE(ClassOf(f.tip.GetSafeHwnd()), first);
    }
    CQN_ToolTip::SetDefaultColor(CQN_ToolTip::eBkgBody, saved);
}

TEST(ToolTipClass, InstancesAreListedInConstructionOrder)
{
    // The counts are compared with their starting values rather than with zero, so tips that live
    // elsewhere do not disturb the test.
    const long before = CQN_ToolTip::m_lInstanceCounter;
    const INT_PTR listed = CQN_ToolTip::m_TooltipList.GetCount();
    auto a = std::make_unique<TestTip>();
    auto b = std::make_unique<TestTip>();
    auto c = std::make_unique<TestTip>();
    EXPECT_EQ(CQN_ToolTip::m_lInstanceCounter, before + 3);
    ASSERT_EQ(CQN_ToolTip::m_TooltipList.GetCount(), listed + 3);
    POSITION at = CQN_ToolTip::m_TooltipList.GetTailPosition();
    // GetPrev returns the entry at the position and then moves towards the head, so walking from
    // the tail meets the newest tip first.
    EXPECT_EQ(CQN_ToolTip::m_TooltipList.GetPrev(at), c.get());
    EXPECT_EQ(CQN_ToolTip::m_TooltipList.GetPrev(at), b.get());
    EXPECT_EQ(CQN_ToolTip::m_TooltipList.GetPrev(at), a.get());
    b.reset();
    EXPECT_EQ(CQN_ToolTip::m_TooltipList.Find(b.get()), nullptr);
    // Taking out the middle entry must leave its neighbours next to each other, in their old
    // order.
    at = CQN_ToolTip::m_TooltipList.GetTailPosition();
    EXPECT_EQ(CQN_ToolTip::m_TooltipList.GetPrev(at), c.get());
    EXPECT_EQ(CQN_ToolTip::m_TooltipList.GetPrev(at), a.get());
    a.reset();
    c.reset();
    EXPECT_EQ(CQN_ToolTip::m_lInstanceCounter, before);
    EXPECT_EQ(CQN_ToolTip::m_TooltipList.GetCount(), listed);
}

TEST(ToolTipClass, StopAllToolTipsHidesEveryShownTip)
{
    TipFixture first, second;
    // Tool 0 comes from the creation without text, so both tips are given some before they are
    // shown.
    first.tip.SetTool("one", 0);
    second.tip.SetTool("two", 0);
    CPoint a(300, 400), b(600, 400);
    ASSERT_TRUE(first.tip.ActionToolTip(0, &a, 0));
    ASSERT_TRUE(second.tip.ActionToolTip(0, &b, 0));
    EXPECT_TRUE(first.tip.IsWindowVisible());
    EXPECT_TRUE(second.tip.IsWindowVisible());
    // A static call: it reaches both tips without being handed either of them.
    CQN_ToolTip::StopAllToolTips();
    EXPECT_FALSE(first.tip.IsWindowVisible());
    EXPECT_FALSE(second.tip.IsWindowVisible());
    EXPECT_FALSE(first.tip.m_dwShowFlags & QNTT_FLAG_SHOWN);
    EXPECT_TRUE(first.tip.m_bStopped);
    EXPECT_TRUE(second.tip.m_bStopped);
}

TEST(ToolTipClass, TheLastInstanceTakesTheDefaultPicturesAlong)
{
    RECT part = {0, 0, 10, 10};
    {
        TipFixture f;
        // The first graphic link needs the default pictures and has them loaded.
        ASSERT_EQ(f.tip.AppendGraphLnk(0, &part, 0, nullptr), 1);
        ASSERT_NE(CQN_ToolTip::m_pDIBPlain, nullptr);
        EXPECT_FALSE(CQN_ToolTip::m_pDIBPlain->IsEmpty());
        {
            // A second tip that comes and goes shows that the pictures are tied to the last
            // instance, not to the end of any single tip.
            TipFixture other;
        }
        EXPECT_NE(CQN_ToolTip::m_pDIBPlain, nullptr) << "a tip still lives";
    }
    EXPECT_EQ(CQN_ToolTip::m_pDIBPlain, nullptr);
    EXPECT_EQ(CQN_ToolTip::m_pDIBPress, nullptr);
    EXPECT_EQ(CQN_ToolTip::m_pDIBMover, nullptr);
    // The null pointers matter here: they tell the next tip that the pictures have to be loaded
    // anew.
    TipFixture again;
    EXPECT_EQ(again.tip.AppendGraphLnk(0, &part, 0, nullptr), 1);
    EXPECT_EQ(again.tip.pictureRequests.size(), 3u) << "loaded again";
}

TEST(ToolTipClass, SetDefaultLnkBitmapsFreesWhatItReplaces)
{
    // Keeps one instance alive for the whole test, since the end of the last one would release the
    // pictures by itself.
    TipFixture f;
    auto big = [] {
        auto* dib = new CQN_DIB();
        dib->Create(256, 256, 24, 0);
        return dib;
    };
    // Puts the first set in place before the heap is measured. The class takes the pictures over,
    // so the test does not delete them.
    CQN_ToolTip::SetDefaultLnkBitmaps(big(), big(), big());
    const size_t before = qntest::BusyCrtHeapBytes();
    CQN_ToolTip::SetDefaultLnkBitmaps(big(), big(), big());
    const size_t after = qntest::BusyCrtHeapBytes();
    // The second call adds three pictures and drops three of the same size, so the heap should
    // hardly grow. The limit of 65536 bytes, one for each pixel of a single picture, leaves room
    // for small unrelated allocations.
    EXPECT_LT(after, before + 256 * 256) << "the replaced pictures are freed";
    // A null picture keeps the one there.
    CQN_DIB* plain = CQN_ToolTip::m_pDIBPlain;
    CQN_ToolTip::SetDefaultLnkBitmaps(nullptr, nullptr, nullptr);
    EXPECT_EQ(CQN_ToolTip::m_pDIBPlain, plain);
}
