// Library initialisation, the library-wide settings and the utilities object's instances.
#include <windows.h>

#include <afxwin.h>

#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "QNDLL.h"
#include "QNDialogSupport.h"
#include "QNGUILibrary.h"
#include "QNGUIUtils.h"
#include "QNIniFileReader.h"
#include "QNStringAndIntTable.h"
#include "QN_DIB.h"
#include "QN_DIBCache.h"
#include "QnTestPaths.h"
#include "SetupTestFiles.h"

using setuptest::ReadTextFile;
using setuptest::WriteTextFile;

namespace
{
// Puts the library back as load left it after each initialisation test.
class Library : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The path ends in a backslash because File() and the library both append a bare file name
        // to it without adding a separator.
        m_folder = qntest::FreshOutputFolder(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "\\";
    }
    // Empty names leave the library file out, so this resets the flags and the charset. It does
    // not undo changes to the dialog font settings or to g_bGlassFrameDialogs, so the font test
    // restores its own settings before it ends.
    void TearDown() override { QNGUI_InitQNGUILibrary("", "", 0, DEFAULT_CHARSET); }

    // The text is a std::string written in binary, so it may hold NUL bytes, as broken.ini does.
    std::string File(const std::string& name, const std::string& text)
    {
        WriteTextFile(m_folder + name, text);
        return m_folder + name;
    }

    std::string m_folder;
};
} // namespace

// Runs first in this executable: nothing has initialised the library yet.
TEST(LibraryLoad, DefaultFontDescriptionBeforeAndAfterInitialisation)
{
    LOGFONTA font;
    // The structure starts out filled with non-zero bytes, so the checks for 0 in lfWidth and
    // lfItalic pass only if the function writes those fields itself.
    std::memset(&font, 0x55, sizeof(font));
    QNGUI_GetDefaultFontDescription(&font);
    EXPECT_STREQ(font.lfFaceName, "Arial");
    EXPECT_EQ(font.lfHeight, 10);
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_EQ(font.lfQuality, ANTIALIASED_QUALITY);
    EXPECT_EQ(font.lfCharSet, 0);
    EXPECT_EQ(font.lfWidth, 0);
    EXPECT_EQ(font.lfItalic, 0);
    EXPECT_EQ(g_DefaultCharSet, DEFAULT_CHARSET);
    // A null pointer is accepted; the check is simply that the call returns.
    QNGUI_GetDefaultFontDescription(nullptr);

    ASSERT_TRUE(QNGUI_InitQNGUILibrary("", "", 0, SHIFTJIS_CHARSET));
    QNGUI_GetDefaultFontDescription(&font);
    EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET);
    EXPECT_STREQ(font.lfFaceName, "Arial");
    EXPECT_EQ(g_DefaultCharSet, SHIFTJIS_CHARSET);
    // Fonts read without a charset take the library's.
    LOGFONTA read;
    CQNGUIUtils::GetLogFont(read, "Tahoma", "8");
    EXPECT_EQ(read.lfCharSet, SHIFTJIS_CHARSET);
    // This test has no fixture to clean up after it. Without this call g_DefaultCharSet would stay
    // SHIFTJIS_CHARSET for the tests that follow.
    ASSERT_TRUE(QNGUI_InitQNGUILibrary("", "", 0, DEFAULT_CHARSET));
}

TEST(LibraryLoad, TheLibraryJoinsTheChainOfExtensionModules)
{
    // Only the library has a version resource: MFC's search finds it through the chain.
    const HMODULE library = GetModuleHandleA("qngui.dll");
    ASSERT_NE(library, nullptr);
    // AfxFindResourceHandle falls back to the default resource handle when no module has the
    // resource. A non-null result would prove nothing, so the handle is compared with the
    // library's own.
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(VS_VERSION_INFO), RT_VERSION), library);
}

TEST(LibraryLoad, SharedObjectsExistAfterLoad)
{
    EXPECT_NE(CQNGUIUtils::GetStringAndIntTable(), nullptr);
    EXPECT_NE(CQNGUIUtils::GetTimerObject(), nullptr);
    EXPECT_NE(CQNGUIUtils::GetDIBList(), nullptr);
    EXPECT_EQ(CQNGUIUtils::GetHighPerformanceAnalyzer(), nullptr);
    EXPECT_FALSE(CQN_DIBCache::IsCachingEnabled());
    // The count is -1 when there is no reader cache, as a later test shows, so 0 or more means
    // that the cache exists.
    EXPECT_GE(CQNGUIUtils::GetIniFileReaderCacheEntries(), 0);
    EXPECT_FALSE(g_bTooltipsEnabled);
    EXPECT_EQ(g_nTooltipDelay, 500u);
}

TEST_F(Library, EmptyFolderAndFileSetOnlyFlagsAndCharset)
{
    // 0x9 | 0x100 is 0x109. Bit 0 is the joystick bit, so the joystick is allowed here without any
    // library file.
    EXPECT_TRUE(QNGUI_InitQNGUILibrary("", "", 0x9 | 0x100, ANSI_CHARSET));
    EXPECT_EQ(CQNGUIUtils::QNGUIFlags(), 0x109u);
    EXPECT_TRUE(CQNGUIUtils::IsJoystickAllowed());
    // Null names act like empty ones. The flags are replaced, not merged: after 0x109, passing 0x4
    // leaves exactly 0x4, and the joystick bit is gone.
    EXPECT_TRUE(QNGUI_InitQNGUILibrary(nullptr, nullptr, 0x4, ANSI_CHARSET));
    EXPECT_EQ(CQNGUIUtils::QNGUIFlags(), 0x4u);
    EXPECT_FALSE(CQNGUIUtils::IsJoystickAllowed());
}

TEST_F(Library, FolderAndFileAreJoinedWithoutASeparator)
{
    // The folder "...\skins" and the file "lib.ini" name the file "...\skinslib.ini".
    File("skinslib.ini", "[library]\nuseJoystick=1\n");
    // A file stream creates no folders, so "skins" has to exist before the second file can be
    // written into it.
    CreateDirectoryA((m_folder + "skins").c_str(), nullptr);
    File("skins\\lib.ini", "[library]\nuseJoystick=0\n");
    // The two files disagree and the flags are 0, so the joystick can be allowed only through
    // "skinslib.ini"; reading the file inside the folder would give false.
    EXPECT_TRUE(QNGUI_InitQNGUILibrary((m_folder + "skins").c_str(), "lib.ini", 0, DEFAULT_CHARSET));
    EXPECT_TRUE(CQNGUIUtils::IsJoystickAllowed());
}

TEST_F(Library, TheLibraryFileAloneDecidesTheJoystickBit)
{
    struct Case
    {
        const char* text; // null: no file
        DWORD flags;
        bool joystick;
    };
    // Each row passes the opposite of the joystick state it expects, so the file, or its absence,
    // must have changed the bit. The value 1 sets it; 2, an empty value, a missing section and a
    // missing file clear it. Section and key names match regardless of case.
    const Case cases[] = {
        {nullptr, QNGUI_LIBFLAG_JOYSTICK, false},
        {"[library]\nuseJoystick=1\n", 0, true},
        {"[library]\nuseJoystick=2\n", QNGUI_LIBFLAG_JOYSTICK, false},
        {"[library]\nuseJoystick=\n", QNGUI_LIBFLAG_JOYSTICK, false},
        {"[LIBRARY]\nUSEJOYSTICK=1\n", 0, true},
        {"[other]\nuseJoystick=1\n", QNGUI_LIBFLAG_JOYSTICK, false},
    };
    int i = 0;
    for (const Case& c : cases)
    {
        // The counter gives each row its own file name. lib0.ini is not written, so the first row
        // also shows that a missing file counts as success.
        const std::string name = "lib" + std::to_string(i++) + ".ini";
        if (c.text)
            File(name, c.text);
        EXPECT_TRUE(QNGUI_InitQNGUILibrary(m_folder.c_str(), name.c_str(), c.flags | 0x8, DEFAULT_CHARSET)) << name;
        EXPECT_EQ(CQNGUIUtils::IsJoystickAllowed(), c.joystick) << name;
        // 0x8 stands for the flags that the file has no say in: once the joystick bit is masked
        // out, exactly 0x8 must remain.
        EXPECT_EQ(CQNGUIUtils::QNGUIFlags() & ~QNGUI_LIBFLAG_JOYSTICK, 0x8u) << name;
    }
}

TEST_F(Library, AnUnreadableLibraryFileFailsAfterFlagsAndCharset)
{
    // The length is given because a plain C string would end at the leading NUL. The 25 characters
    // are the NUL, 9 for the section, 13 for the key line and 2 line ends.
    File("broken.ini", std::string("\0[library]\nuseJoystick=1\n", 25));
    EXPECT_FALSE(QNGUI_InitQNGUILibrary(m_folder.c_str(), "broken.ini", QNGUI_LIBFLAG_JOYSTICK | 0x4, GREEK_CHARSET));
    // The joystick bit stays as passed, unlike with a missing file, which clears the bit and still
    // reports success.
    EXPECT_EQ(CQNGUIUtils::QNGUIFlags(), QNGUI_LIBFLAG_JOYSTICK | 0x4u);
    EXPECT_EQ(g_DefaultCharSet, GREEK_CHARSET);
    // The library file is read by a reader of its own, not through the cache.
    EXPECT_EQ(CQNGUIUtils::GetCachedIniFileReader((m_folder + "broken.ini").c_str()), nullptr);
}

TEST_F(Library, ForceFontAndAsianFontReachTheDialogTemplateFontSettings)
{
    // This is a reference to the live settings, so each check below sees the result of the latest
    // initialisation. The copy after it serves for comparison and for the restore at the end.
    const tagsQNDSAsianDialogTemplateFontSettings& font = CQNDialogSupport::m_stAsianDialogTemplateFont;
    const tagsQNDSAsianDialogTemplateFontSettings before = font;

    // Without "forcefont", "asianfont" is not read.
    File("nofont.ini", "[library]\nasianfont=MS Gothic\nasianfontsize=12\n");
    EXPECT_TRUE(QNGUI_InitQNGUILibrary(m_folder.c_str(), "nofont.ini", 0, DEFAULT_CHARSET));
    EXPECT_STREQ(font.m_strFace, before.m_strFace);
    EXPECT_EQ(font.m_nMode, before.m_nMode);

    // "forcefont" alone sets the mode, negative values included, and leaves the face as it was.
    File("force.ini", "[library]\nforcefont=-1\n");
    EXPECT_TRUE(QNGUI_InitQNGUILibrary(m_folder.c_str(), "force.ini", 0, DEFAULT_CHARSET));
    EXPECT_EQ(font.m_nMode, -1);
    EXPECT_STREQ(font.m_strFace, before.m_strFace);

    File("face.ini", "[library]\nforcefont=1\nasianfont=MS Gothic\n");
    EXPECT_TRUE(QNGUI_InitQNGUILibrary(m_folder.c_str(), "face.ini", 0, DEFAULT_CHARSET));
    EXPECT_EQ(font.m_nMode, 1);
    EXPECT_STREQ(font.m_strFace, "MS Gothic");
    EXPECT_EQ(font.m_wSize, 8);

    // The presence of "forcefont" opens the way for "asianfont", not its value: with 0 the face
    // and the size are still taken over.
    File("sized.ini", "[library]\nforcefont=0\nasianfont=SimSun\nasianfontsize=11\n");
    EXPECT_TRUE(QNGUI_InitQNGUILibrary(m_folder.c_str(), "sized.ini", 0, DEFAULT_CHARSET));
    EXPECT_EQ(font.m_nMode, 0);
    EXPECT_STREQ(font.m_strFace, "SimSun");
    EXPECT_EQ(font.m_wSize, 11);

    // Put the settings back as load left them.
    CQNDialogSupport::m_stAsianDialogTemplateFont = before;
}

TEST_F(Library, GlassFrameOnlyUpToTheReleaseThatIntroducedIt)
{
    OSVERSIONINFOA version = {};
    // GetVersionExA fails unless the size of the structure is filled in before the call.
    version.dwOSVersionInfoSize = sizeof(version);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    ASSERT_TRUE(GetVersionExA(&version));
#pragma GCC diagnostic pop
    // Version 6.0 is Windows Vista, so 5.1 and 6.0 give true here, while 6.1 gives false.
    const bool upToVista = version.dwMajorVersion < 6 || (version.dwMajorVersion == 6 && version.dwMinorVersion == 0);
    EXPECT_TRUE(QNGUI_InitQNGUILibrary("", "", QNGUI_LIBFLAG_GLASSFRAME, DEFAULT_CHARSET));
    EXPECT_EQ(g_bGlassFrameDialogs, upToVista);
    // Once on, a later initialisation without the flag does not switch it off.
    EXPECT_TRUE(QNGUI_InitQNGUILibrary("", "", 0, DEFAULT_CHARSET));
    EXPECT_EQ(g_bGlassFrameDialogs, upToVista);
}

TEST(LibraryTuning, FlagsJoystickAndToolTips)
{
    // With an argument QNGUIFlags sets the flags and returns the previous ones; without one it
    // just reads them.
    const DWORD saved = CQNGUIUtils::QNGUIFlags(0x12345670);
    EXPECT_EQ(CQNGUIUtils::QNGUIFlags(), 0x12345670u);
    // EnableJoystick returns the previous state and changes bit 0 alone: ...70 becomes ...71 and
    // then ...70 again, which the restoring call below confirms through its return value.
    EXPECT_FALSE(CQNGUIUtils::EnableJoystick(true));
    EXPECT_EQ(CQNGUIUtils::QNGUIFlags(), 0x12345671u);
    EXPECT_TRUE(CQNGUIUtils::EnableJoystick(false));
    EXPECT_EQ(CQNGUIUtils::QNGUIFlags(saved), 0x12345670u);

    // The previous on/off state is returned, but the previous delay is not. The restore below
    // therefore passes 500, the delay that SharedObjectsExistAfterLoad expects.
    const bool wasOn = QNGUI_EnableTooltips(true, 300);
    EXPECT_TRUE(g_bTooltipsEnabled);
    // The delay is stored even when the call switches tooltips off.
    EXPECT_TRUE(QNGUI_EnableTooltips(false, 800));
    EXPECT_FALSE(g_bTooltipsEnabled);
    EXPECT_EQ(g_nTooltipDelay, 800u);
    QNGUI_EnableTooltips(wasOn, 500);

    const bool caching = QNGUI_EnableControlDIBCaching(true);
    EXPECT_TRUE(CQN_DIBCache::IsCachingEnabled());
    EXPECT_TRUE(QNGUI_EnableControlDIBCaching(false));
    EXPECT_FALSE(CQN_DIBCache::IsCachingEnabled());
    EXPECT_FALSE(QNGUI_EnableControlDIBCaching(caching));
}

TEST(LibraryTuning, InstancesOfTheHostLeaveTheSharedObjectsAlone)
{
    CQNStringAndIntTable* const vocabulary = CQNGUIUtils::GetStringAndIntTable();
    CQNTimerObject* const timer = CQNGUIUtils::GetTimerObject();
    CQN_DIBList* const pictures = CQNGUIUtils::GetDIBList();
    {
        // The inner scope destroys all three instances before the last checks. A copied or
        // assigned instance must not take the shared objects with it when it goes.
        CQNGUIUtils mine;
        CQNGUIUtils copy(mine);
        CQNGUIUtils assigned;
        assigned = copy;
        // A second instance makes no second timer object and no second vocabulary.
        EXPECT_EQ(CQNGUIUtils::GetTimerObject(), timer);
        EXPECT_EQ(CQNGUIUtils::GetStringAndIntTable(), vocabulary);
    }
    EXPECT_EQ(CQNGUIUtils::GetStringAndIntTable(), vocabulary);
    EXPECT_EQ(CQNGUIUtils::GetTimerObject(), timer);
    EXPECT_EQ(CQNGUIUtils::GetDIBList(), pictures);
    // Equal pointers do not show that an object is still alive, so the vocabulary is also used
    // once after the instances are gone.
    EXPECT_EQ(CQNGUIUtils::GetStringAndIntTable()->Lookup("QNB_OPT_CREATE"), 2);
    EXPECT_GE(CQNGUIUtils::GetIniFileReaderCacheEntries(), 0);
}

TEST(LibraryTuning, ACleanedReaderCacheComesBackWithANewInstance)
{
    const std::string path = qntest::OutputPath("clean.ini");
    WriteTextFile(path, "[a]\nk=1\n");
    ASSERT_NE(CQNGUIUtils::GetCachedIniFileReader(path.c_str()), nullptr);
    // Cleaning removes the cache itself and not just its entries: lookups then return null, the
    // size and the count are -1, and a new limit is refused.
    CQNGUIUtils::CleanIniFileReaderCache();
    EXPECT_EQ(CQNGUIUtils::GetCachedIniFileReader(path.c_str()), nullptr);
    EXPECT_EQ(CQNGUIUtils::GetIniFileReaderCacheSize(), -1);
    EXPECT_EQ(CQNGUIUtils::GetIniFileReaderCacheEntries(), -1);
    EXPECT_FALSE(CQNGUIUtils::SetMaxIniFileReaderCacheSize(0x100000));
    {
        // Constructing an instance creates the cache again, empty and with the default limit.
        CQNGUIUtils again;
        EXPECT_EQ(CQNGUIUtils::GetIniFileReaderCacheEntries(), 0);
        EXPECT_EQ(CQNGUIUtils::m_MaxIniFileReaderCacheSize, CQNGUIUtils::DefaultIniFileReaderCacheSize);
    }
    // The instance is already destroyed here, so the new cache outlives the object that created
    // it.
    EXPECT_NE(CQNGUIUtils::GetCachedIniFileReader(path.c_str()), nullptr);
    CQNGUIUtils::ClearIniFileReaderCache();
}

TEST(LibraryTuning, EmptyIniFileAndErrorDisplay)
{
    const std::string path = qntest::OutputPath("empty.ini");
    // The file starts with content, so the check below shows that an existing file is emptied as
    // well.
    WriteTextFile(path, "[a]\nk=1\n");
    EXPECT_TRUE(CQNGUIUtils::CreateEmptyIniFile(path.c_str()));
    EXPECT_EQ(ReadTextFile(path), "");
    EXPECT_FALSE(CQNGUIUtils::CreateEmptyIniFile((qntest::OutputPath("no\\such\\folder") + "\\x.ini").c_str()));
    EXPECT_FALSE(CQNGUIUtils::CreateEmptyIniFile(nullptr));
    // Code 0 shows nothing (no box waits for a click here).
    EXPECT_EQ(CQNGUIUtils::Debug_DisplayLastErrorMessage(0, "nothing"), 0);
}

TEST(LibraryTuning, SystemLibrariesByName)
{
    CQNDLL user32("USER32.DLL");
    EXPECT_NE(user32.GetProcAddress("SetMenuInfo"), nullptr);
    EXPECT_EQ(user32.GetProcAddress("NoSuchFunction"), nullptr);
    // A library that cannot be loaded, or a null name, still gives a usable object; the failure
    // shows up as a null result from GetProcAddress.
    CQNDLL missing("no_such_library_here.dll");
    EXPECT_EQ(missing.GetProcAddress("SetMenuInfo"), nullptr);
    CQNDLL none(nullptr);
    EXPECT_EQ(none.GetProcAddress("SetMenuInfo"), nullptr);
}

TEST(LibraryTuning, WorkAreaOfTheNearestMonitor)
{
    RECT primary = {};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &primary, 0));
    // One monitor here: every rectangle is nearest to it.
    const RECT inside = {10, 10, 50, 50};
    // This rectangle lies wholly off the screen. With a second monitor to the left it could be
    // nearest to that one, and the comparison with the primary work area would fail.
    const RECT outside = {-5000, -5000, -4990, -4990};
    const RECT forInside = GetMonitorWorkAreaFromRect(inside);
    const RECT forOutside = GetMonitorWorkAreaFromRect(outside);
    EXPECT_TRUE(EqualRect(&primary, &forInside));
    EXPECT_TRUE(EqualRect(&primary, &forOutside));
}

TEST(LibraryTuning, DebugDrawingCopiesADCToTheLowerLeftOfTheScreen)
{
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    // The bitmap is made compatible with the screen because a new memory DC holds a monochrome
    // bitmap, and one made from it would lose the green.
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, 30, 20);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    const RECT all = {0, 0, 30, 20};
    const HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(memory, &all, green);
    DeleteObject(green);

    HDC dc = memory;
    EXPECT_TRUE(CQNGUIUtils::DrawGraphicToDesktop(dc));
    const int h = GetSystemMetrics(SM_CYSCREEN);
    // The picture at (0, H - 30), framed in dark red.
    EXPECT_EQ(GetPixel(screen, 5, h - 25), RGB(0, 255, 0));
    // x 45 lies 15 pixels right of the 30-pixel picture and H - 35 lies 5 above its top, so this
    // point samples the frame and not the picture.
    EXPECT_EQ(GetPixel(screen, 45, h - 35), RGB(150, 0, 0));

    // GDI does not delete a bitmap while it is selected into a DC, so the old one goes back in
    // first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

TEST(LibraryTuning, DebugDrawingPutsAnImageAboveTheBottomOfTheScreen)
{
    CQN_DIB image;
    ASSERT_TRUE(image.Create(20, 10, 24, 0));
    image.ColorFill(RGB(0, 0, 255));
    EXPECT_TRUE(CQNGUIUtils::DrawGraphicToDesktop(image));
    const int h = GetSystemMetrics(SM_CYSCREEN);
    // A null window gives a DC for the whole screen, which the destructor releases.
    CWindowDC screen(nullptr);
    // At x 10, y H - 10 - 20.
    EXPECT_EQ(screen.GetPixel(10, h - 30), RGB(0, 0, 255));
    // The image covers x 10 to 10 + 20 - 1 = 29 and y H - 30 to H - 30 + 10 - 1 = H - 21, so the
    // two checks read opposite corners.
    EXPECT_EQ(screen.GetPixel(29, h - 21), RGB(0, 0, 255));
}
