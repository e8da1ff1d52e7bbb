// The library DLL as a host loads and frees it at run time: the process-wide objects exist with their
// first values right after LoadLibrary, and FreeLibrary gives back what the library made (modified
// settings files are written, windows, window classes, GDI objects and loaded modules go), so that
// the library loads again in the same process. A process may also end with the library loaded.
//
// The test does not link the library: it reaches the library's exports by their (mangled) names and
// uses the library's headers for their types only.
#include <windows.h>

#include <afxtempl.h>
#include <afxwin.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <gdiplus.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AnimationHelper.h"
#include "GdiPlusStandIn.h"
#include "QNControlTemplateCacheEntry.h"
#include "QNDialogSupport.h"
#include "QNGUIGenericOptions.h"
#include "QNGUIUtils.h"
#include "QNIniFileReader.h"
#include "QN_DIBCache.h"
#include "QN_Edit.h"
#include "QN_Menu.h"
#include "QN_ToolTip.h"
#include "QnGetProcAs.h"
#include "QnJpegLib.h"
#include "QnPath.h"
#include "QnTestCapture.h"
#include "QnTestChild.h"
#include "QnTestHeap.h"
#include "QnTestPaths.h"
#include "QnTestWindow.h"
#include "RichEditCtrlEx.h"
#include "Source/QNTreeListManager.h"
#include "detail/MarkupKeywords.h"

using namespace qntest;

namespace
{
const char kLibrary[] = "qngui.dll";
const char kChildFileVariable[] = "QN_LOAD_TEST_CHILD_FILE";

typedef CList<CQN_ToolTip*, CQN_ToolTip*> ToolTipList;
typedef std::map<int, SmartPointer<QNTreeListManager>> TreeListManagers;

// What the test reaches in the loaded library, by export name.
struct Exports
{
    QNM_INFO_LAYOUT* menuLayout = nullptr;
    CString* toolTipClassName = nullptr;
    CFont* toolTipFont = nullptr;
    QnOSAL::QnPath* toolTipIniPath = nullptr;
    ToolTipList* toolTipList = nullptr;
    unsigned* doDropMessage = nullptr;
    unsigned* queryDropMessage = nullptr;
    CQN_DIBCache& (*getProcessCache)() = nullptr;
    bool (*isCachingEnabled)() = nullptr;
    tagsQNDSAsianDialogTemplateFontSettings* asianFont = nullptr;
    COLORREF* editColor = nullptr;
    unsigned* readerCacheLimit = nullptr;
    CQNTimerObject* (*getTimerObject)() = nullptr;
    CQN_DIBList* (*getDIBList)() = nullptr;
    CQNStringAndIntTable* (*getStringAndIntTable)() = nullptr;
    CQNIniFileReader* (*getCachedIniFileReader)(const char*, bool, bool) = nullptr;
    CQNControlTemplateCacheEntryPtr (*getControlTemplateCacheEntry)(const char*, const char*, bool) = nullptr;
    CString* treeListScratchText = nullptr;
    TreeListManagers* treeListManagers = nullptr;
    _AFX_RICHEDITEX_STATE* richEditState = nullptr;
    InterlockedSmartPointer<qnlibs::animation::AnimationHelper> (*getAnimationHelper)() = nullptr;
    CRuntimeClass* dibBaseClass = nullptr;
    bool (*drawGenericOptions)(HDC, const CRect*, HDC, const tagsQNGUIGenericOptions*, BYTE) = nullptr;
    void (*initAlphaBlending)() = nullptr;
    bool (*ensureGDIPlus)() = nullptr;
    // A member function reached as a function of its object.
    CQN_DIB* (*getDIB)(CQN_DIBList*, const char*, bool) = nullptr;
    const std::string* markupKeywords = nullptr;

    // The names not found, blank-separated.
    std::string Resolve(HMODULE module)
    {
        std::string missing;
        Get(module, menuLayout, "_ZN8CQN_Menu17m_stDefaultLayoutE", missing);
        Get(module, toolTipClassName, "_ZN11CQN_ToolTip14m_strClassNameE", missing);
        Get(module, toolTipFont, "_ZN11CQN_ToolTip9m_fntFontE", missing);
        Get(module, toolTipIniPath, "_ZN11CQN_ToolTip9m_iniPathE", missing);
        Get(module, toolTipList, "_ZN11CQN_ToolTip13m_TooltipListE", missing);
        Get(module, doDropMessage, "_ZN13CQN_UniButton14regDoDropMsgIDE", missing);
        Get(module, queryDropMessage, "_ZN13CQN_UniButton17regQueryDropMsgIDE", missing);
        Get(module, getProcessCache, "_ZN12CQN_DIBCache15GetProcessCacheEv", missing);
        Get(module, isCachingEnabled, "_ZN12CQN_DIBCache16IsCachingEnabledEv", missing);
        Get(module, asianFont, "_ZN16CQNDialogSupport27m_stAsianDialogTemplateFontE", missing);
        Get(module, editColor, "_ZN8CQN_Edit24m_crDefaultStaticBkColorE", missing);
        Get(module, readerCacheLimit, "_ZN11CQNGUIUtils27m_MaxIniFileReaderCacheSizeE", missing);
        Get(module, getTimerObject, "_ZN11CQNGUIUtils14GetTimerObjectEv", missing);
        Get(module, getDIBList, "_ZN11CQNGUIUtils10GetDIBListEv", missing);
        Get(module, getStringAndIntTable, "_ZN11CQNGUIUtils20GetStringAndIntTableEv", missing);
        Get(module, getCachedIniFileReader, "_ZN11CQNGUIUtils22GetCachedIniFileReaderEPKcbb", missing);
        Get(module, getControlTemplateCacheEntry, "_ZN11CQNGUIUtils28GetControlTemplateCacheEntryEPKcS1_b", missing);
        Get(module, treeListScratchText, "_ZN15CQNTreeListCtrl16m_strScratchTextE", missing);
        Get(module, treeListManagers, "_ZN17QNTreeListManager13m_mapManagersE", missing);
        Get(module, richEditState, "g_afxRichEditStateEx", missing);
        Get(module, getAnimationHelper, "_ZN6qnlibs9animation15AnimationHelper11GetInstanceEv", missing);
        Get(module, dibBaseClass, "_ZN11CQN_DIBBase16classCQN_DIBBaseE", missing);
        Get(module, drawGenericOptions, "_Z24QNGUI_DrawGenericOptionsP5HDC__PK5CRectS0_PK23tagsQNGUIGenericOptionsh",
            missing);
        Get(module, initAlphaBlending, "_Z23QNGUI_InitAlphaBlendingv", missing);
        Get(module, ensureGDIPlus, "_Z19QNGUI_EnsureGDIPlusv", missing);
        Get(module, getDIB, "_ZN11CQN_DIBList6GetDIBEPKcb", missing);
        Get(module, markupKeywords, "_ZN6qnlibs6markup16g_MarkupKeywordsB5cxx11E", missing);
        return missing;
    }

  private:
    template <typename T> static void Get(HMODULE module, T*& data, const char* name, std::string& missing)
    {
        data = reinterpret_cast<T*>(GetProcAddress(module, name));
        if (!data)
            missing += std::string(" ") + name;
    }
    template <typename R, typename... A>
    static void Get(HMODULE module, R (*&function)(A...), const char* name, std::string& missing)
    {
        function = QnOSAL::GetProcAs<R (*)(A...)>(module, name);
        if (!function)
            missing += std::string(" ") + name;
    }
};

// The library (or another DLL) loaded for the object's lifetime (or until Free).
class LoadedLibrary
{
  public:
    explicit LoadedLibrary(const char* name = kLibrary) : m_module(LoadLibraryA(name)) {}
    ~LoadedLibrary() { Free(); }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    HMODULE module() const { return m_module; }
    void Free()
    {
        if (m_module)
            FreeLibrary(m_module);
        m_module = nullptr;
    }
    // Forgets the module without freeing it (another thread freed it).
    void Release() { m_module = nullptr; }

  private:
    HMODULE m_module;
};

// Message-only windows of every process hang below one parent. Walking them with FindWindowEx stops
// early when the window it stands on is destroyed meanwhile (tests run in parallel), so they are
// listed at once below that parent.
HWND MessageWindowParent()
{
    const HWND probe = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    const HWND parent = GetAncestor(probe, GA_PARENT);
    DestroyWindow(probe);
    return parent;
}

// Every window of this process: the top-level ones and the message-only ones.
std::set<HWND> ProcessWindows()
{
    std::set<HWND> windows;
    const WNDENUMPROC addOurs = [](HWND hwnd, LPARAM param) -> BOOL {
        DWORD process = 0;
        GetWindowThreadProcessId(hwnd, &process);
        if (process == GetCurrentProcessId())
            reinterpret_cast<std::set<HWND>*>(param)->insert(hwnd);
        return TRUE;
    };
    EnumWindows(addOurs, reinterpret_cast<LPARAM>(&windows));
    const HWND messageParent = MessageWindowParent();
    EXPECT_NE(messageParent, nullptr);
    if (messageParent)
        EnumChildWindows(messageParent, addOurs, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

bool SameGdiCounts(const AFX_GDI_COUNTS& a, const AFX_GDI_COUNTS& b)
{
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

std::string FileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A small JPEG file, written with the JPEG codec DLL, which is freed again before the library loads.
bool WriteJpeg(const std::string& path)
{
    HMODULE codec = LoadLibraryA("ijl20x64.dll");
    if (!codec)
        return false;
    auto init = QnOSAL::GetProcAs<QNJPEG_PFNINIT>(codec, QNJPEG_ORDINAL_INIT);
    auto release = QnOSAL::GetProcAs<QNJPEG_PFNFREE>(codec, QNJPEG_ORDINAL_FREE);
    auto write = QnOSAL::GetProcAs<QNJPEG_PFNWRITE>(codec, QNJPEG_ORDINAL_WRITE);
    bool written = false;
    QNJPEG_PROPERTIES props = {};
    if (init && release && write && init(&props) == QNJPEG_OK)
    {
        unsigned char pixels[8 * 8 * 3];
        std::memset(pixels, 0x60, sizeof(pixels));
        props.fileName = path.c_str();
        props.pixels = pixels;
        props.pixelWidth = 8;
        props.pixelHeight = -8;
        props.pixelChannels = 3;
        props.pixelOrder = QNJPEG_COLOR_BGR;
        props.imageWidth = 8;
        props.imageHeight = 8;
        props.imageChannels = 3;
        props.colourSpace = QNJPEG_COLOR_YCBCR;
        props.quality = 90;
        written = write(&props, QNJPEG_WRITE_IMAGE) == QNJPEG_OK;
        release(&props);
    }
    FreeLibrary(codec);
    return written;
}

// Everything that makes the library hold platform objects: a cached reader with a change and a live
// template entry on the same file, the animation driver with its timer window, a JPEG and a PNG
// picture kept in the picture list (the JPEG codec DLL and GDI+), colour-keyed drawing (a pooled
// scratch surface and Msimg32), the tool tips' font and the Rich Edit module.
void UseEverything(Exports& e, const std::string& folder, const std::string& templateFile, const std::string& value)
{
    // The template file names the picture as its standard state picture: it must be there to load.
    const std::string jpeg = folder + "picture.jpg";
    ASSERT_TRUE(WriteJpeg(jpeg));
    ASSERT_EQ(GetModuleHandleA("ijl20x64.dll"), nullptr);
    EXPECT_TRUE(e.getControlTemplateCacheEntry(folder.c_str(), templateFile.c_str(), true));
    CQNIniFileReader* reader = e.getCachedIniFileReader((folder + templateFile).c_str(), false, false);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->WriteProfileString("written", "at", value.c_str()), 1);

    EXPECT_TRUE(e.getAnimationHelper());

    EXPECT_NE(e.getDIB(e.getDIBList(), jpeg.c_str(), true), nullptr);
    EXPECT_NE(e.getDIB(e.getDIBList(), FixturePath("tiny.png").c_str(), true), nullptr);
    EXPECT_TRUE(e.ensureGDIPlus());

    // Magenta is the key: the left half keeps the target's blue, the right half turns green.
    e.initAlphaBlending();
    TestDib source(4, 4, Rgb(255, 0, 255)), target(4, 4, Rgb(0, 0, 255));
    source.bits()[2] = source.bits()[3] = Rgb(0, 255, 0);
    tagsQNGUIGenericOptions options;
    options.source = {0, 0, 4, 1};
    options.flags = QNDIB_IMG_FLAG_TRANSPARENT;
    const CRect whole(0, 0, 4, 1);
    EXPECT_TRUE(e.drawGenericOptions(target.dc(), &whole, source.dc(), &options, 0));
    const Image32 drawn = target.Read();
    EXPECT_EQ(drawn.rgb(0, 0), Rgb(0, 0, 255));
    EXPECT_EQ(drawn.rgb(3, 0), Rgb(0, 255, 0));

    EXPECT_TRUE(e.toolTipFont->CreatePointFont(90, "Arial"));
    e.richEditState->m_hInstRichEdit20 = LoadLibraryA("riched20.dll");
    EXPECT_NE(e.richEditState->m_hInstRichEdit20, nullptr);
}
} // namespace

TEST(Load, ProcessObjectsHoldTheirFirstValuesAfterLoad)
{
    LoadedLibrary library;
    ASSERT_NE(library.module(), nullptr);
    Exports e;
    ASSERT_EQ(e.Resolve(library.module()), "");

    // The menus' default layout: its numbers, and four fonts of zero bytes.
    EXPECT_EQ(e.menuLayout->nItemWidth, 5);
    EXPECT_EQ(e.menuLayout->nItemHeight, 10);
    EXPECT_EQ(e.menuLayout->crDisabledText, 0x808080u);
    EXPECT_EQ(e.menuLayout->dwPictureAlignment, 17u);
    const LOGFONTA zero = {};
    for (const LOGFONTA* font : {&e.menuLayout->lfFont, &e.menuLayout->lfSelFont, &e.menuLayout->lfHeadLineFont,
                                 &e.menuLayout->lfDefaultItemFont})
        EXPECT_EQ(std::memcmp(font, &zero, sizeof(zero)), 0);

    EXPECT_TRUE(e.toolTipClassName->IsEmpty());
    EXPECT_EQ(e.toolTipFont->GetSafeHandle(), nullptr);
    EXPECT_STREQ(*e.toolTipIniPath, "Bitmaps\\Default\\surface.ini");
    EXPECT_TRUE(e.toolTipList->IsEmpty());

    EXPECT_NE(*e.doDropMessage, 0u);
    EXPECT_NE(*e.doDropMessage, *e.queryDropMessage);
    EXPECT_EQ(*e.doDropMessage, RegisterWindowMessageA("MyListBox.DoDrop"));
    EXPECT_EQ(*e.queryDropMessage, RegisterWindowMessageA("MyListBox.QueryDrop"));

    EXPECT_NE(&e.getProcessCache(), nullptr);
    EXPECT_FALSE(e.isCachingEnabled());

    EXPECT_STREQ(e.asianFont->m_strFace, "Tahoma");
    EXPECT_EQ(e.asianFont->m_wSize, 8);
    EXPECT_EQ(e.asianFont->m_nMask, 2);
    EXPECT_EQ(e.asianFont->m_nMode, 0);

    EXPECT_EQ(*e.editColor, GetSysColor(COLOR_BTNFACE));

    EXPECT_EQ(*e.readerCacheLimit, 0x80000u);
    EXPECT_NE(e.getTimerObject(), nullptr);
    EXPECT_NE(e.getDIBList(), nullptr);
    EXPECT_NE(e.getStringAndIntTable(), nullptr);

    EXPECT_TRUE(e.treeListScratchText->IsEmpty());
    EXPECT_TRUE(e.treeListManagers->empty());
    EXPECT_EQ(e.richEditState->m_hInstRichEdit20, nullptr);

    EXPECT_EQ(CRuntimeClass::FromName("CQN_DIBBase"), e.dibBaseClass);

    const char* const keywords[] = {"textblock",
                                    "linebreak",
                                    "hyperlink",
                                    "horizontalalignment",
                                    "verticalalignment",
                                    "fontweight",
                                    "fontfamily",
                                    "fontsize",
                                    "foreground",
                                    "background",
                                    "textalignment",
                                    "NavigateURL",
                                    "Content",
                                    "mouseover",
                                    "mousedown",
                                    "left",
                                    "center",
                                    "right",
                                    "top",
                                    "bottom",
                                    "justify",
                                    "bold",
                                    "italic",
                                    "red",
                                    "darkred",
                                    "green",
                                    "darkgreen",
                                    "blue",
                                    "lightblue",
                                    "darkblue"};
    static_assert(std::size(keywords) == qnlibs::markup::kMarkupKeywordCount);
    for (size_t i = 0; i < std::size(keywords); ++i)
        EXPECT_EQ(e.markupKeywords[i], keywords[i]) << "keyword " << i;

    library.Free();
    // The extension module's termination takes the class out of MFC's registry.
    EXPECT_EQ(CRuntimeClass::FromName("CQN_DIBBase"), nullptr);
}

// The host's switch of alpha blending lives in the library's process-wide state, which a fresh load
// starts again: on, off and on again, then off for good; and image memory of size 0 is no block.
TEST(Load, AlphaBlendingSwitchAndImageMemory)
{
    LoadedLibrary library;
    ASSERT_NE(library.module(), nullptr);
    const HMODULE module = library.module();
    auto enable = QnOSAL::GetProcAs<void (*)(int)>(module, "_Z25QNGUI_EnableAlphaBlendingi");
    auto alphaBlend = QnOSAL::GetProcAs<void* (*)()>(module, "_Z23QNGUI_GetProcAlphaBlendv");
    auto transparentBlt = QnOSAL::GetProcAs<void* (*)()>(module, "_Z27QNGUI_GetProcTransparentBltv");
    auto allocate = QnOSAL::GetProcAs<void* (*)(size_t)>(module, "_Z19QNGUI_TrackedMallocy");
    auto release = QnOSAL::GetProcAs<void (*)(void*)>(module, "_Z17QNGUI_TrackedFreePv");
    ASSERT_TRUE(enable && alphaBlend && transparentBlt && allocate && release);

    void* const platformBlend = alphaBlend(); // loads the platform's module on first use
    const HMODULE msimg32 = GetModuleHandleA("msimg32.dll");
    ASSERT_NE(msimg32, nullptr);
    EXPECT_EQ(platformBlend, reinterpret_cast<void*>(GetProcAddress(msimg32, "AlphaBlend")));
    ASSERT_NE(transparentBlt(), nullptr);
    enable(0);
    EXPECT_EQ(alphaBlend(), nullptr);
    EXPECT_EQ(transparentBlt(), nullptr);
    enable(1);
    EXPECT_NE(alphaBlend(), nullptr);
    enable(-1);
    EXPECT_EQ(alphaBlend(), nullptr);
    enable(1);
    EXPECT_EQ(alphaBlend(), nullptr) << "a negative value switches blending off for good";
    EXPECT_EQ(transparentBlt(), nullptr);

    EXPECT_EQ(allocate(0), nullptr);
    void* block = allocate(64);
    EXPECT_NE(block, nullptr);
    release(block);
    release(nullptr);
}

// The listener list over CQN_Listener is the library's: a host that derives an accumulator of its
// own links its operations from the DLL.
TEST(Load, TheListenerListOfTheLibrarysListenerIsExported)
{
    LoadedLibrary library;
    ASSERT_NE(library.module(), nullptr);
    const char* const names[] = {
        "_ZN13CListenerAccuI12CQN_ListenerEC2ERKS1_",                // copy constructor
        "_ZN13CListenerAccuI12CQN_ListenerED2Ev",                    // destructor
        "_ZN13CListenerAccuI12CQN_ListenerE16RegisterListenerEPS0_", // RegisterListener
        "_ZN13CListenerAccuI12CQN_ListenerE18UnregisterListenerEPS0_",
        "_ZN13CListenerAccuI12CQN_ListenerE5ClearEv",
        "_ZN13CListenerAccuI12CQN_ListenerEaSERKS1_", // operator=
        "_ZNK13CListenerAccuI12CQN_ListenerE15IsAccuListEmptyEv",
        "_ZTV13CListenerAccuI12CQN_ListenerE", // its virtual table
    };
    for (const char* name : names)
        EXPECT_NE(GetProcAddress(library.module(), name), nullptr) << name;
}

namespace
{
// The exported name of a class's run-time type information ("A::B" -> "_ZTIN1A1BE").
std::string TypeInfoExport(const std::string& qualified)
{
    std::string nested;
    int parts = 0;
    for (size_t start = 0; start <= qualified.size(); ++parts)
    {
        const size_t end = std::min(qualified.find("::", start), qualified.size());
        nested += std::to_string(end - start) + qualified.substr(start, end - start);
        start = end + 2;
    }
    return parts > 1 ? "_ZTIN" + nested + "E" : "_ZTI" + nested;
}
} // namespace

// The public surface a host programs against: every class it derives from or calls has its type
// information and virtual table in the DLL, and every free function is exported under its signature.
TEST(Load, ThePublicClassesAndFunctionsAreExported)
{
    LoadedLibrary library;
    ASSERT_NE(library.module(), nullptr);
    const char* const classes[] = {
        // observers, values and the operating-system layer
        "CQN_ListenerAccu", "CQNValueBuffer", "QnOSAL::QnPath", "QnOSAL::QnVersion", "QnOSAL::QnOSVersionInfo",
        "QnOSAL::QnOSVersionInfoWindows", "QnOSAL::QnFileSystemItem", "CQnStringList",
        // set-up and settings
        "CQNGUIUtils", "CQNDialogSupport", "CIniFile", "CQNLegacyIniFileSupport",
        // pictures and drawing
        "CQN_DIBBase", "CQN_DIB", "CQN_DIBCache", "CQNDCLayer", "CQNMemoryRCDrawingHandler", "CQN_DarkenWndProvider",
        // controls
        "CQN_ControlBase", "CQN_SimpleControl", "CQN_UniButton", "CQN_Static", "CQN_ToolTip", "CQN_Fader", "CQN_Knob",
        "CQN_PeakMeterCtrl", "CQN_PointField", "CIQN_PointFieldInterface", "CQN_Edit", "CQN_ComboBox",
        "CQN_CombiFader", "CQN_CombiFaderGroup", "CQN_ColorFrame", "CQN_Menu",
        // tree list
        "CQN_QNTLCView", "CQN_QNTLCViewItem", "CQN_QNTLCBaseListbox", "CQN_QNTLCDropContainer",
        // skin assembly
        "CQN_BeautyDialog", "CQN_BeautyDialogDesigner", "CQNControlTemplateCacheEntry", "CQN_CreateCtrlBase",
        "CQN_CreateCtrl", "CQN_DropDownContainer", "CQNThreadableDialogBase"};
    for (const char* name : classes)
    {
        const std::string typeInfo = TypeInfoExport(name);
        std::string vtable = typeInfo;
        vtable[3] = 'V';
        EXPECT_NE(GetProcAddress(library.module(), typeInfo.c_str()), nullptr) << name << ": " << typeInfo;
        EXPECT_NE(GetProcAddress(library.module(), vtable.c_str()), nullptr) << name << ": " << vtable;
    }
    const char* const functions[] = {
        "_Z22QNGUI_InitQNGUILibraryPKcS0_mh",          // (folder, file, flags, charset)
        "_Z20QNGUI_EnableTooltipsbj",                  // (enable, delay)
        "_Z29QNGUI_EnableControlDIBCachingb",          // (enable)
        "_Z31QNGUI_GetDefaultFontDescriptionP11tagLOGFONTA",
        "_Z24QNGUI_GetFreeRessourceIDP6HWND__",
        "_Z19QNGUI_AlignControlsP4CWndS0_ttiP5CSize",
        "_Z27QNGUI_DoWeHaveRotatingKnobsi",
        "_Z23QNGUI_InitAlphaBlendingv",
        "_Z25QNGUI_EnableAlphaBlendingi",
        "_Z23QNGUI_GetProcAlphaBlendv",
        "_Z27QNGUI_GetProcTransparentBltv",
    };
    for (const char* name : functions)
        EXPECT_NE(GetProcAddress(library.module(), name), nullptr) << name;
}

TEST(Load, FreeingTheLibraryGivesBackWhatItMade)
{
    const std::string folder = FreshOutputFolder("unload") + "\\";
    // The thread's first window may bring windows of the platform's own along; they are not ours.
    DestroyWindow(CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));

    for (int round = 1; round <= 2; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string templateFile = "templates" + std::to_string(round) + ".ini";
        WriteFile(folder + templateFile, "[general]\r\ndibStandard=picture.jpg\r\n");
        const std::set<HWND> windowsBefore = ProcessWindows();
        const AFX_GDI_COUNTS gdiBefore = AfxGetGdiObjectCounts();

        LoadedLibrary library;
        ASSERT_NE(library.module(), nullptr);
        const HMODULE module = library.module();
        Exports e;
        ASSERT_EQ(e.Resolve(module), "");
        // Every round starts from the first values, whatever the round before changed.
        EXPECT_EQ(e.toolTipFont->GetSafeHandle(), nullptr);
        EXPECT_EQ(e.richEditState->m_hInstRichEdit20, nullptr);

        ASSERT_TRUE(loadtest::WatchGdiPlus(module));
        UseEverything(e, folder, templateFile, "unload");
        // What unload must give back is there to give back.
        EXPECT_GT(ProcessWindows().size(), windowsBefore.size());
        EXPECT_FALSE(SameGdiCounts(AfxGetGdiObjectCounts(), gdiBefore));
        EXPECT_NE(GetModuleHandleA("ijl20x64.dll"), nullptr);

        library.Free();
        ASSERT_EQ(GetModuleHandleA(kLibrary), nullptr);
        // A timer of the freed library must not fire into its code.
        PumpMessages(100);

        EXPECT_NE(FileText(folder + templateFile).find("[written]\r\nat=unload"), std::string::npos);
        EXPECT_EQ(ProcessWindows(), windowsBefore);
        EXPECT_TRUE(SameGdiCounts(AfxGetGdiObjectCounts(), gdiBefore));
        EXPECT_EQ(GetModuleHandleA("ijl20x64.dll"), nullptr);
        EXPECT_EQ(GetModuleHandleA("riched20.dll"), nullptr);
        EXPECT_EQ(CRuntimeClass::FromName("CQN_DIBBase"), nullptr);
        // GDI+ went with the library, without waiting for a thread under the loader lock.
        const loadtest::SGdiPlusSeen& gdiplus = loadtest::GdiPlusSeen();
        EXPECT_EQ(gdiplus.starts, 1);
        EXPECT_EQ(gdiplus.shutdowns, 1);
        EXPECT_EQ(gdiplus.backgroundThreads, 0);
        EXPECT_EQ(gdiplus.waitsInVain, 0);
        EXPECT_EQ(gdiplus.hooks, 1);
        EXPECT_EQ(gdiplus.unhooks, 1);
        EXPECT_EQ(gdiplus.unhooksOnAnotherThread, 0);
    }
}

// A host may free the library from another thread while its user-interface thread goes on drawing
// pictures with GDI+. The free waits for no thread (the drawing one needs the loader lock now and
// then), and the drawing thread's GDI+ keeps working.
TEST(Load, FreeingTheLibraryFromAnotherThreadWhileAPngIsDrawn)
{
    ULONG_PTR ownGdiPlus = 0;
    const Gdiplus::GdiplusStartupInput input;
    ASSERT_EQ(Gdiplus::GdiplusStartup(&ownGdiPlus, &input, nullptr), Gdiplus::Ok);
    LoadedLibrary library;
    ASSERT_NE(library.module(), nullptr);
    Exports e;
    ASSERT_EQ(e.Resolve(library.module()), "");
    ASSERT_TRUE(loadtest::WatchGdiPlus(library.module()));
    const std::string png = FixturePath("tiny.png");
    EXPECT_NE(e.getDIB(e.getDIBList(), png.c_str(), true), nullptr) << "the library started GDI+ on this thread";

    // Draws the 4 x 4 picture of one colour and answers the colour found.
    std::wstring widePng(png.begin(), png.end());
    auto draw = [&]() -> uint32_t {
        TestDib target(4, 4);
        Gdiplus::GpBitmap* bitmap = nullptr;
        Gdiplus::GpGraphics* graphics = nullptr;
        uint32_t found = 0;
        if (Gdiplus::DllExports::GdipCreateBitmapFromFile(widePng.c_str(), &bitmap) == Gdiplus::Ok &&
            Gdiplus::DllExports::GdipCreateFromHDC(target.dc(), &graphics) == Gdiplus::Ok &&
            Gdiplus::DllExports::GdipDrawImageI(graphics, bitmap, 0, 0) == Gdiplus::Ok)
        {
            Gdiplus::DllExports::GdipFlush(graphics, Gdiplus::FlushIntentionSync);
            found = target.Read().rgb(3, 3);
        }
        if (graphics)
            Gdiplus::DllExports::GdipDeleteGraphics(graphics);
        if (bitmap)
            Gdiplus::DllExports::GdipDisposeImage(bitmap);
        return found;
    };
    ASSERT_EQ(draw(), Rgb(192, 96, 48));

    HMODULE module = library.module();
    const HANDLE freeing = CreateThread(
        nullptr, 0,
        [](void* lib) -> DWORD {
            FreeLibrary(static_cast<HMODULE>(lib));
            return 0;
        },
        module, 0, nullptr);
    ASSERT_NE(freeing, nullptr);
    int drawn = 0, wrong = 0;
    const DWORD start = GetTickCount();
    while (WaitForSingleObject(freeing, 0) == WAIT_TIMEOUT && GetTickCount() - start < 30000)
    {
        ++drawn;
        if (draw() != Rgb(192, 96, 48))
            ++wrong;
    }
    const bool freed = WaitForSingleObject(freeing, 0) == WAIT_OBJECT_0;
    CloseHandle(freeing);
    ASSERT_TRUE(freed) << "the free did not end";
    library.Release();
    EXPECT_EQ(GetModuleHandleA(kLibrary), nullptr);
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(wrong, 0) << "of " << drawn << " drawings while the library went";
    EXPECT_EQ(draw(), Rgb(192, 96, 48)) << "after the library went";

    const loadtest::SGdiPlusSeen& gdiplus = loadtest::GdiPlusSeen();
    EXPECT_EQ(gdiplus.backgroundThreads, 0);
    EXPECT_EQ(gdiplus.waitsInVain, 0) << "the free waited for GDI+'s background thread";
    EXPECT_EQ(gdiplus.unhooksOnAnotherThread, 0) << "the hook was undone from the freeing thread";
    Gdiplus::GdiplusShutdown(ownGdiPlus);
}

// Each load and free of the library gives back the heap blocks it took: after two warm-up cycles
// (which fill what the C runtime and the platform keep for good), the C runtime's heap does not grow
// in both halves of the cycles that follow (a leak of some hundred bytes a cycle shows in both), and
// the process holds as many kernel handles as before.
TEST(Load, LoadCyclesLeaveTheHeapAsItWas)
{
    const std::string folder = FreshOutputFolder("cycles") + "\\";
    const int kCycles = 16;
    const size_t kHalfSlack = 32 * (kCycles / 2);
    auto cycle = [&](int i) {
        const std::string templateFile = "templates" + std::to_string(i % 2) + ".ini";
        WriteFile(folder + templateFile, "[general]\r\ndibStandard=picture.jpg\r\n");
        LoadedLibrary library;
        ASSERT_NE(library.module(), nullptr);
        Exports e;
        ASSERT_EQ(e.Resolve(library.module()), "");
        UseEverything(e, folder, templateFile, "cycle");
        library.Free();
        ASSERT_EQ(GetModuleHandleA(kLibrary), nullptr);
    };
    // The platform's own DLLs stay loaded, as they do in a host that shows windows: Wine leaves
    // registry keys open behind a platform DLL that it unloads.
    std::vector<std::unique_ptr<LoadedLibrary>> platform;
    for (const char* name : {"gdiplus.dll", "ole32.dll", "oleaut32.dll", "shell32.dll", "shlwapi.dll", "winmm.dll",
                             "msimg32.dll", "comctl32.dll", "riched20.dll"})
        platform.push_back(std::make_unique<LoadedLibrary>(name));
    for (int i = 0; i < 2; ++i)
        cycle(i);
    const size_t before = BusyCrtHeapBytes();
    const DWORD handlesBefore = ProcessHandleCount();
    for (int i = 0; i < kCycles / 2; ++i)
        cycle(i);
    const size_t half = BusyCrtHeapBytes();
    for (int i = 0; i < kCycles / 2; ++i)
        cycle(i);
    const size_t after = BusyCrtHeapBytes();
    EXPECT_EQ(ProcessHandleCount(), handlesBefore) << "kernel handles";
    EXPECT_FALSE(half > before + kHalfSlack && after > half + kHalfSlack)
        << "the C runtime's heap grew in both halves: " << before << ", " << half << ", " << after << " bytes";
}

TEST(Load, ProcessMayEndWithTheLibraryLoaded)
{
    // The same executable again, running only the test below, which returns with the library loaded.
    const std::string file = FreshOutputFolder("exit") + "\\templates.ini";
    WriteFile(file, "[general]\r\n");
    EXPECT_EQ(RunThisProgramAgain("LoadChild.EndsWithLibraryLoaded", kChildFileVariable, file), 0)
        << "-1: the ending process hung";
    // The library's utilities object still saves its modified readers when the process ends.
    EXPECT_NE(FileText(file).find("[written]\r\nat=exit"), std::string::npos);
}

// Runs only as the child process of the test above.
TEST(LoadChild, EndsWithLibraryLoaded)
{
    const std::string path = ChildPart(kChildFileVariable);
    if (path.empty())
        GTEST_SKIP() << "runs in the child process of Load.ProcessMayEndWithTheLibraryLoaded";
    const HMODULE module = LoadLibraryA(kLibrary);
    ASSERT_NE(module, nullptr);
    Exports e;
    ASSERT_EQ(e.Resolve(module), "");
    const size_t slash = path.find_last_of('\\');
    UseEverything(e, path.substr(0, slash + 1), path.substr(slash + 1), "exit");
}
