// CQNGUIUtils: the library's utilities. Its static members hold the process-wide objects (the library
// flags word, the flag-name vocabulary, the picture list, the INI reader cache, the control-template
// cache and the timer object); its static operations are the typed INI value getters and the small
// value utilities every reader of skin files shares.
// Ownership: the process-wide instance, made at load, creates the shared objects and destroys them at
// unload. Any number of further instances (copies included) may exist: they carry no state, and their
// destruction leaves the shared objects alone. Readers handed out by the reader cache belong to the
// cache; callers never delete them, and lock the ones they keep across other cache calls. Template
// entries are shared through SmartPointer and dropped by garbage collection once only the cache holds
// them.
// Thread: the host's user-interface thread only; nothing here is locked.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <cstddef>
#include <string>
#include <vector>

#include "QNGUIExport.h"
#include "SmartPointer.h"

class CDC;
class CDialog;
class CQN_ControlBase;
class CQN_DIB;
class CQN_DIBList;
class CQNControlTemplateCacheEntry;
class CQNGUIProperties;
class CQNHighPerformanceAnalyzer;
class CQNIniFileReader;
class CQNStringAndIntTable;
class CQNTimerObject;
struct SQnIniFilenameToIniFileReader;
struct SQnIniFilenameToCTCEntry;

// Bits of the library flags word. Other bits are kept and mean nothing to the library.
#define QNGUI_LIBFLAG_JOYSTICK 0x1
#define QNGUI_LIBFLAG_GLASSFRAME 0x2
#define QNGUI_LIBFLAG_DIALOGCLIENTPOSITION 0x4
#define QNGUI_LIBFLAG_EDITNOTIFYENTER 0x8

typedef SmartPointer<CQNControlTemplateCacheEntry, Deleter<CQNControlTemplateCacheEntry>>
    CQNControlTemplateCacheEntryPtr;

class QNGUI_API CQNGUIUtils
{
  public:
    CQNGUIUtils();
    // Copies carry nothing and create nothing.
    CQNGUIUtils(const CQNGUIUtils& other);
    CQNGUIUtils& operator=(const CQNGUIUtils& other);
    virtual ~CQNGUIUtils();

    // Library set-up
    // Replaces the flags word and the default charset and reads section "library" of the library INI
    // file; false only when that file exists but cannot be read.
    static bool InitQNGUILibrary(const CQNGUIProperties& properties);
    static DWORD QNGUIFlags();
    // Replaces the flags word; answers the previous one.
    static DWORD QNGUIFlags(DWORD flags);
    // Sets or clears QNGUI_LIBFLAG_JOYSTICK; answers whether it was set.
    static bool EnableJoystick(bool enable);
    static bool IsJoystickAllowed();
    static CQNStringAndIntTable* GetStringAndIntTable();
    static CQN_DIBList* GetDIBList();
    static CQNTimerObject* GetTimerObject();
    // The library keeps no performance log: always null.
    static CQNHighPerformanceAnalyzer* GetHighPerformanceAnalyzer();
    // Enable or show the dialog items whose ids follow, up to an id 0; missing items are skipped.
    static void EnableWindow(CDialog* dialog, BOOL enable, int id, ...);
    static void ShowWindow(CDialog* dialog, int showCommand, int id, ...);
    // Creates the file empty (truncating an existing one); false when it cannot be opened.
    static bool CreateEmptyIniFile(const char* path);
    static void Debug_DisplayErrorMessage(const char* file, const char* text, const char* detail);
    // Shows the system text of a non-zero error code after the caller's text; 0 for code 0, else 1.
    static int Debug_DisplayLastErrorMessage(DWORD code, const char* text);
    // Debug aids: copy a DC's bitmap or an image to the lower left of the screen.
    static bool DrawGraphicToDesktop(HDC& dc);
    static bool DrawGraphicToDesktop(CQN_DIB& image);

    // Settings value getters: a value read from a reader is at most 511 characters; a missing key, an
    // empty value or a null reader gives the default.
    static int GetInt(CQNIniFileReader* reader, const char* section, const char* key, int def);
    static bool GetString(CQNIniFileReader* reader, const char* section, const char* key, CString* out,
                          const CString& def);
    static bool GetRect(CQNIniFileReader* reader, const char* section, const char* key, CRect* out, const CRect& def);
    static bool GetSize(CQNIniFileReader* reader, const char* section, const char* key, CSize* out, const CSize& def);
    static DWORD GetColorRef(CQNIniFileReader* reader, const char* section, const char* key, DWORD def);
    static DWORD GetFlags(CQNIniFileReader* reader, const char* section, const char* key, DWORD def);
    // The options key replaces def, the add key's names are ORed in, the remove key's cleared.
    static DWORD GetOptions(CQNIniFileReader* reader, const char* section, const char* optionsKey, const char* addKey,
                            const char* removeKey, DWORD def);

    // Text parsers. Rectangle and colour texts are read up to their 255th character.
    static bool GetRect(const char* text, CRect* out);
    static bool GetColorRef(const char* text, DWORD* out);
    static DWORD GetFlags(const char* text, DWORD def);
    // A face and "height weight italic underline nonantialiased charset"; the face is cut to what
    // lfFaceName holds.
    static bool GetLogFont(LOGFONTA& font, const char* face, const char* numbers);
    static int GetRects(const char* text, std::vector<CRect>* out);
    // Replaces the commas of text by blanks in place and reads at most count numbers into out.
    static bool GetSeparatedValues(char* text, const char* separator, unsigned* out, unsigned count);
    // Copies field n (from 1) of a separated list, NUL-terminated, into out, which holds at least
    // SeparatedValueSize characters; a longer field is cut.
    static bool GetNThSeparatedValue(const char* text, char* out, const char* separator, int n);
    // The same into an output of outSize characters.
    static bool GetNThSeparatedValue(const char* text, char* out, size_t outSize, const char* separator, int n);
    static bool GetNThSeparatedValueAsInt(const char* text, int* out, const char* separator, int n);
    static void GetLongestToken(CString& out, const char* text, const char* delimiters);

    // Private-profile getters; the default text is parsed like a value when the key is missing.
    static bool GetColorRef(char* defaultText, DWORD* out, const char* file, const char* section, const char* key);
    static bool GetLogFont(LOGFONTA& font, const char* defaultFace, const char* defaultNumbers, const char* file,
                           const char* section, const char* faceKey, const char* numbersKey);

    // Value utilities
    // Halves go away from zero.
    static long round(double x);
    static unsigned MakeInt32FromRect(RECT* r);
    static CRect MakeRectFromInt32(unsigned v);
    static unsigned long long MakeInt64FromRect(RECT* r);
    static CRect MakeRectFromInt64(unsigned long long v);
    // Replaces *out by a new[] array of one point per rectangle (the caller delete[]s it).
    static int TransformRects(CPoint** out, const std::vector<CRect>& rects, const CRect& reference, DWORD flags);
    // True for a non-empty placement that lies inside the image.
    static bool VerifyPlacement(const CQN_DIB* image, CRect* placement);
    static bool SafeSetPlacement(CRect& target, const CQN_DIB* image, const CRect* source);
    static void MarkClippedString(CDC* dc, CRect* rect, const char* text, UINT format, const CQN_ControlBase* control);
    static std::string MakeStringFromNumberWithLeadingChars(char fill, unsigned width, unsigned value);

    // INI reader cache
    // The cached, loaded reader of the path (compared without case); null when the file does not
    // exist or cannot be loaded. reload reads the file from disk again; the old reader then leaves
    // the cache. The third argument is not used.
    static CQNIniFileReader* GetCachedIniFileReader(const char* path, bool reload = false, bool unused = false);
    // Locks (counted) or unlocks a reader: a locked reader is never deleted by the cache. A reader
    // that left the cache while locked is deleted by its last unlock. Cached readers are locked
    // through here only, never with the reader's own Lock and Unlock.
    static bool LockCachedIniFileReader(const CQNIniFileReader* reader, bool lock);
    static int GetIniFileReaderCacheSize();
    static int GetIniFileReaderCacheEntries();
    static bool SetMaxIniFileReaderCacheSize(unsigned size);
    static void ClearIniFileReaderCache();
    static void CleanIniFileReaderCache();

    // Control-template cache
    static CQNControlTemplateCacheEntryPtr GetControlTemplateCacheEntry(const char* folder, const char* file,
                                                                        bool create);
    static bool GarbageCollectControlTemplateCacheEntries();

    // Attributes
    // The reader cache's limit after load, and the smallest limit it takes.
    // (Enumerators, so that hosts can use them without importing anything.)
    enum : unsigned
    {
        DefaultIniFileReaderCacheSize = 0x80000
    };
    // What the callers of the four-argument GetNThSeparatedValue give as their buffer.
    enum : size_t
    {
        SeparatedValueSize = 128
    };
    // Limit of the reader cache in bytes (see SetMaxIniFileReaderCacheSize).
    static unsigned m_MaxIniFileReaderCacheSize;

    // Implementation
  private:
    struct ProcessWide
    {
    };
    explicit CQNGUIUtils(ProcessWide);
    void CreateSharedObjects();
    static void DestroySharedObjects();
    static bool ReduceIniFileReaderCacheSize(unsigned target);
    static void CleanControlTemplateCache();
    static void DropReader(CQNIniFileReader* reader);
    static void DeleteAllIniFileReaders();

    static DWORD m_ulQNGUIFlags;
    static CQNStringAndIntTable* m_stringAndIntTable;
    static CQN_DIBList* m_pDIBList;
    static std::vector<SQnIniFilenameToIniFileReader>* _pIniFileReaderCache;
    // Readers that left the cache while locked; each deletes itself at its last unlock.
    static std::vector<CQNIniFileReader*>* _pRetiredIniFileReaders;
    static std::vector<SQnIniFilenameToCTCEntry>* _pControlTemplateCacheEntries;
    static CQNTimerObject* m_TheTimerObject;
    static CQNHighPerformanceAnalyzer* m_pHighPerformanceAnalyzer;

    // The process-wide instance: defined in one place so that library load can order it.
    static CQNGUIUtils m_TheInstance;
};
