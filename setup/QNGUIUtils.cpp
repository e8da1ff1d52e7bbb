/*
 * Holds the library's process-wide state: the flags word and pointers to the shared tables, caches
 * and timer. Constructing an instance creates whichever shared objects are still missing, and only
 * the end of m_TheInstance destroys them. InitQNGUILibrary stores the host's settings first and
 * then lets the library INI file refine them. The getters hand out the raw pointers, so their
 * answers are good only between creation and teardown.
 */
#include <windows.h>

#include <afxwin.h>

#include "QNGUIUtils.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "QNDialogSupport.h"
#include "QNGUILibrary.h"
#include "QNGUIProperties.h"
#include "QNIniFileReader.h"
#include "QNStringAndIntTable.h"
#include "QNTextException.h"
#include "QNTimerObject.h"
#include "QN_DIBList.h"
#include "QnOSVersionInfoWindows.h"
#include "detail/QNGUIUtilsCacheEntries.h"

// InitQNGUILibrary and the setter replace the whole word; the joystick bit is also switched on its
// own.
DWORD CQNGUIUtils::m_ulQNGUIFlags = 0;
// These pointers are null before any constructor runs, whatever the order of static objects, so
// CreateSharedObjects can rely on testing them.
CQNStringAndIntTable* CQNGUIUtils::m_stringAndIntTable = nullptr;
CQN_DIBList* CQNGUIUtils::m_pDIBList = nullptr;
std::vector<SQnIniFilenameToIniFileReader>* CQNGUIUtils::_pIniFileReaderCache = nullptr;
std::vector<CQNIniFileReader*>* CQNGUIUtils::_pRetiredIniFileReaders = nullptr;
std::vector<SQnIniFilenameToCTCEntry>* CQNGUIUtils::_pControlTemplateCacheEntries = nullptr;
CQNTimerObject* CQNGUIUtils::m_TheTimerObject = nullptr;
CQNHighPerformanceAnalyzer* CQNGUIUtils::m_pHighPerformanceAnalyzer = nullptr;

namespace
{
constexpr const char* kLibrarySection = "library";
// The library INI keys are read like the platform's private-profile calls read them.
constexpr unsigned kLibraryValueSize = MAX_PATH;
constexpr int kDefaultAsianFontSize = 8;
// Windows Vista in the OS layer's release numbering: the glass frame is used up to this release.
constexpr auto kGlassFrameLastRelease = static_cast<QnOSAL::QnOSVersionInfoWindows::EWindowsVersion>(9);

} // namespace

CQNGUIUtils::CQNGUIUtils()
{
    CreateSharedObjects();
}

CQNGUIUtils::CQNGUIUtils(ProcessWide)
{
    CreateSharedObjects();
}

// Copying and assigning carry nothing over and create no shared objects.
CQNGUIUtils::CQNGUIUtils(const CQNGUIUtils&) {}

CQNGUIUtils& CQNGUIUtils::operator=(const CQNGUIUtils&)
{
    return *this;
}

CQNGUIUtils::~CQNGUIUtils()
{
    // Hosts may make and drop instances of their own; only the library's own, at unload, takes the
    // shared objects down with it.
    if (this == &m_TheInstance)
        DestroySharedObjects();
}

// Runs for each new instance, so it has to bear repetition: objects that exist are kept, and only
// null pointers are filled.
void CQNGUIUtils::CreateSharedObjects()
{
    if (!_pControlTemplateCacheEntries)
        _pControlTemplateCacheEntries = new std::vector<SQnIniFilenameToCTCEntry>;
    if (!_pRetiredIniFileReaders)
        _pRetiredIniFileReaders = new std::vector<CQNIniFileReader*>;
    if (!_pIniFileReaderCache)
        _pIniFileReaderCache = new std::vector<SQnIniFilenameToIniFileReader>;
    // A cache already at the default size or above is cut to four fifths of it; a smaller one just
    // gets the default as its limit. The division comes first, so a default of 52 would give 40,
    // not 41.
    if (GetIniFileReaderCacheSize() >= static_cast<int>(DefaultIniFileReaderCacheSize))
        ReduceIniFileReaderCacheSize(DefaultIniFileReaderCacheSize / 5 * 4);
    else
        m_MaxIniFileReaderCacheSize = DefaultIniFileReaderCacheSize;
    if (!m_stringAndIntTable)
        m_stringAndIntTable = new CQNStringAndIntTable;
    if (!m_pDIBList)
        m_pDIBList = new CQN_DIBList;
    // If the constructor throws, new gives the memory back and the assignment never happens, so
    // the pointer keeps its value.
    try
    {
        m_TheTimerObject = new CQNTimerObject;
    }
    catch (const CQNTextException&)
    {
        // Only one timer object may live; the one stored already stays.
    }
}

// The deleted objects' pointers are set to null, so a getter called later answers null instead of
// a dangling address.
void CQNGUIUtils::DestroySharedObjects()
{
    delete m_pDIBList;
    m_pDIBList = nullptr;
    delete m_stringAndIntTable;
    m_stringAndIntTable = nullptr;
    // Template entries unlock their readers, so they go while the reader cache still exists.
    CleanControlTemplateCache();
    DeleteAllIniFileReaders();
    m_pHighPerformanceAnalyzer = nullptr;
    delete m_TheTimerObject;
    m_TheTimerObject = nullptr;
}

bool CQNGUIUtils::InitQNGUILibrary(const CQNGUIProperties& properties)
{
    // The glass frame needs both the host's flag and a running release no later than the last
    // glass release.
    const QnOSAL::QnOSVersionInfoWindows lastGlassRelease(kGlassFrameLastRelease);
    const QnOSAL::QnOSVersionInfoWindows running;
    const bool glassFrameRelease = lastGlassRelease >= running;

    // The settings are stored before the file is touched, so they hold even when loading fails and
    // the answer is false.
    m_ulQNGUIFlags = properties.m_dwFlags;
    g_DefaultCharSet = properties.m_byCharSet;
    g_DefaultLogFont.lfCharSet = properties.m_byCharSet;
    if ((properties.m_dwFlags & QNGUI_LIBFLAG_GLASSFRAME) && glassFrameRelease)
        g_bGlassFrameDialogs = true;

    const QnOSAL::QnString path = properties.GetPath();
    // Without a file the joystick bit stays as the host passed it; with one, the file decides.
    if (path.GetLength() == 0)
        return true;
    // A reader of its own: the library file is read once and must not take a place in the cache.
    CQNIniFileReader reader(nullptr);
    if (!reader.Load(path))
        return false;
    char value[kLibraryValueSize] = {};
    // Any non-empty value opens this block: "0" has length 1 and hands on 0, and text that is no
    // number also becomes 0. The keys asianfont and asianfontsize are looked at only when
    // forcefont is present, and the size only when a face is named.
    if (reader.GetProfileString(kLibrarySection, "forcefont", "", value, kLibraryValueSize) > 0)
    {
        CQNDialogSupport::InitAsianDialogTemplateFontSettings(static_cast<int>(std::atol(value)));
        char face[kLibraryValueSize] = {};
        if (reader.GetProfileString(kLibrarySection, "asianfont", "", face, kLibraryValueSize) > 0)
            CQNDialogSupport::InitAsianDialogTemplateFontSettings(
                face, reader.GetProfileInt(kLibrarySection, "asianfontsize", kDefaultAsianFontSize));
    }
    // Only the value 1 switches the joystick on. A missing key reads as 0 and clears the bit even
    // if the host's flags had set it.
    if (reader.GetProfileInt(kLibrarySection, "useJoystick", 0) == 1)
        m_ulQNGUIFlags |= QNGUI_LIBFLAG_JOYSTICK;
    else
        m_ulQNGUIFlags &= ~static_cast<DWORD>(QNGUI_LIBFLAG_JOYSTICK);
    return true;
}

DWORD CQNGUIUtils::QNGUIFlags()
{
    return m_ulQNGUIFlags;
}

// Replaces the whole word, not single bits; passing the answer back in restores the earlier flags.
DWORD CQNGUIUtils::QNGUIFlags(DWORD flags)
{
    const DWORD previous = m_ulQNGUIFlags;
    m_ulQNGUIFlags = flags;
    return previous;
}

bool CQNGUIUtils::EnableJoystick(bool enable)
{
    const bool previous = IsJoystickAllowed();
    if (enable)
        m_ulQNGUIFlags |= QNGUI_LIBFLAG_JOYSTICK;
    else
        m_ulQNGUIFlags &= ~static_cast<DWORD>(QNGUI_LIBFLAG_JOYSTICK);
    return previous;
}

bool CQNGUIUtils::IsJoystickAllowed()
{
    return (m_ulQNGUIFlags & QNGUI_LIBFLAG_JOYSTICK) != 0;
}

CQNStringAndIntTable* CQNGUIUtils::GetStringAndIntTable()
{
    return m_stringAndIntTable;
}

CQN_DIBList* CQNGUIUtils::GetDIBList()
{
    return m_pDIBList;
}

CQNTimerObject* CQNGUIUtils::GetTimerObject()
{
    return m_TheTimerObject;
}

CQNHighPerformanceAnalyzer* CQNGUIUtils::GetHighPerformanceAnalyzer()
{
    return m_pHighPerformanceAnalyzer;
}

// Mode "w" empties a file that already exists, so its contents are lost.
bool CQNGUIUtils::CreateEmptyIniFile(const char* path)
{
    if (!path)
        return false;
    FILE* file = std::fopen(path, "w");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

void CQNGUIUtils::Debug_DisplayErrorMessage(const char*, const char*, const char*) {}

// Answers 1 after the message box was shown, which blocks until it is dismissed, and 0 without a
// box when code is 0.
int CQNGUIUtils::Debug_DisplayLastErrorMessage(DWORD code, const char* text)
{
    if (code == 0)
        return 0;
    char* systemText = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address through the cast
    // pointer, hence LocalFree below. IGNORE_INSERTS is needed because system texts may hold
    // placeholders and no arguments are given. For an unknown code systemText stays null and only
    // the caller's text appears.
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr,
                   code, LANG_USER_DEFAULT, reinterpret_cast<char*>(&systemText), 0, nullptr);
    std::string message = text ? text : "";
    message += "\n";
    message += systemText ? systemText : "";
    if (systemText)
        LocalFree(systemText);
    MessageBoxA(nullptr, message.c_str(), "Error", MB_ICONINFORMATION);
    return 1;
}

// Paints the bitmap selected into dc straight onto the lower left of the primary screen. No window
// keeps the picture, so the next repaint there wipes it out. It answers false if dc has no bitmap
// selected.
bool CQNGUIUtils::DrawGraphicToDesktop(HDC& dc)
{
    BITMAP bitmap = {};
    const HGDIOBJ selected = GetCurrentObject(dc, OBJ_BITMAP);
    if (!selected || !GetObjectA(selected, sizeof(bitmap), &bitmap))
        return false;
    CWindowDC screen(nullptr);
    if (!screen.GetSafeHdc())
        return false;
    const int w = bitmap.bmWidth;
    const int h = bitmap.bmHeight;
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // For a bitmap 100 by 50 on a screen 1080 high, the frame runs from 0,1010 to 120,1080. The
    // picture starts at y 1020, which leaves 10 red pixels above it.
    const CRect frame(0, screenHeight - h - 20, w + 20, screenHeight);
    CBrush darkRed(RGB(150, 0, 0));
    screen.FillRect(&frame, &darkRed);
    ::BitBlt(screen.GetSafeHdc(), 0, screenHeight - h - 10, w + 10, h + 10, dc, 0, 0, SRCCOPY);
    return true;
}
