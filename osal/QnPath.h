// QnOSAL::QnPath: a file-system path value split into root (drive, UNC server and share, or URL
// scheme with host), directory (from the first to the last separator), file name and extension
// (with its period). The full path is always rebuilt from those four, never stored as assigned.
// Offers building, combining, relative and common paths, canonicalisation, comparison,
// classification (local, UNC, URL), file-system name correction and the paths of special folders.
// The separator written is the backslash. A value is used by one thread at a time.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"
#include "QnString.h"

namespace QnOSAL
{
enum EDriveNumber
{
    eDriveNone = -1,
    eDriveA = 0,
    eDriveZ = 25,
    eDriveUNC = 100
};

enum EPathType
{
    ePathUnclassified = 0,
    ePathRelative = 1,
    ePathLocal = 2,
    ePathUNC = 3,
    ePathURL = 4
};

class QNGUI_API QnPath
{
  public:
    // Ids 0 to 41 name shell folders; 42 to 44 the temporary folder and the host executable.
    enum ESpecialFolders
    {
        eAppData = 0,
        eCommonAppData = 1,
        eCommonDocuments = 2,
        eCommonPrograms = 3,
        eCommonStartMenu = 4,
        eCommonStartup = 5,
        eCommonTemplates = 6,
        eCookies = 7,
        eDesktop = 8,
        eDesktopDirectory = 9,
        eDrives = 10,
        eFavorites = 11,
        eFonts = 12,
        eInternetCache = 13,
        eLocalAppData = 14,
        eMyMusic = 15,
        eMyPictures = 16,
        ePersonal = 17,
        eProfile = 18,
        eTemplates = 19,
        eProgramFiles = 20,
        eProgramFilesCommon = 21,
        eSystem = 22,
        eWindows = 23,
        eNetwork = 24,
        eNetHood = 25,
        eAdminTools = 26,
        eCDBurnArea = 27,
        eCommonAdminTools = 28,
        eCommonMusic = 29,
        eCommonOEMLinks = 30,
        eCommonPictures = 31,
        eCommonVideo = 32,
        eComputersNearMe = 33,
        eConnections = 34,
        eMyDocuments = 35,
        eMyVideo = 36,
        eProgramFilesX86 = 37,
        eProgramFilesCommonX86 = 38,
        eResources = 39,
        eResourcesLocalized = 40,
        eSystemX86 = 41,
        eTemp = 42,
        eExecutableFolder = 43, // with a trailing separator
        eExecutableFile = 44,
        eSpecialFolderCount = 45
    };

    static const char* const PathSeparator; // "\"
    static const char* const UPnPProtocol;  // "upnp://"

    QnPath();
    QnPath(const char* path);
    QnPath(const QnString& path);
    QnPath(const QnPath& other);
    explicit QnPath(EDriveNumber drive);
    // The special folder's path (empty when the system has none), then `subDir` appended.
    QnPath(ESpecialFolders folder, const char* subDir);
    virtual ~QnPath();

    virtual QnPath& operator=(const QnPath& other);
    virtual QnPath& operator=(const QnString& path);
    virtual QnPath& operator=(const char* path);

    // Attributes
    const QnString& GetRoot() const { return m_strRoot; }
    const QnString& GetDir() const { return m_strDir; }
    const QnString& GetFileName() const { return m_strFileName; }
    const QnString& GetExt() const { return m_strExt; }
    const QnString& ToString() const { return m_strPath; }
    operator const char*() const { return m_strPath; }
    QnString GetRootAndDir() const;
    QnString GetFileNameAndExt() const;
    QnString GetPathWithoutExtension() const;
    QnString GetPathWithoutRoot() const;
    bool SplitPath(QnString& root, QnString& dir, QnString& fileName, QnString& ext) const;
    static bool SplitPath(const QnString& path, QnString& root, QnString& dir, QnString& fileName, QnString& ext);

    bool HasRoot() const { return !m_strRoot.IsEmpty(); }
    bool HasDirectory() const { return !m_strDir.IsEmpty(); }
    bool HasFilename() const { return !m_strFileName.IsEmpty(); }
    bool HasExtension() const { return !m_strExt.IsEmpty(); }
    bool IsEmpty() const { return m_strPath.IsEmpty(); }
    bool IsRelative() const { return m_strRoot.IsEmpty(); }
    static bool IsRelative(const char* path);
    bool IsFile() const;
    bool IsDirectory() const;
    bool IsFullPath() const;
    bool IsRoot() const;
    bool IsUNC() const;
    bool IsURL() const;
    bool IsNetwork() const;
    bool IsUNCServer() const;
    bool IsUNCServerShare() const;
    EPathType GetPathType() const;
    EDriveNumber GetDriveNumber() const;
    QnString GetDirLastComponent() const;

    // Operations
    bool MakePath(const QnString& root, const QnString& dir, const QnString& fileName, const QnString& ext);
    bool MakePath(const char* root, const char* dir, const char* fileName, const char* ext);
    bool MakePath(EDriveNumber drive, const char* dir, const char* fileName, const char* ext);
    static bool MakePath(QnPath& path, const QnString& root, const QnString& dir, const QnString& fileName,
                         const QnString& ext);
    bool SetRoot(const QnString& root);
    bool SetRoot(EDriveNumber drive);
    bool SetDir(const QnString& dir);
    bool SetFileName(const QnString& fileName);
    bool SetExt(const QnString& ext);
    bool SetFileNameAndExt(const QnString& fileNameAndExt);
    bool SetRootAndDir(const QnString& folder);
    bool SetDirLastComponent(const QnString& name);
    // Appends a relative directory; refused for a path with a root, file name or extension.
    bool AppendDir(const QnPath& subDir);
    bool AppendDir(const QnString& subDir);
    bool AppendDir(const char* subDir);
    bool GotoParent();
    bool Canonicalize();
    bool MakePretty();
    // Joins an absolute path with a relative one (in either order) or two relative ones; two
    // absolute paths give an empty result and false.
    static bool CombinePath(const QnPath& first, const QnPath& second, QnPath& result);

    // Relations: case-insensitive comparison of canonical forms.
    bool operator==(const QnPath& other) const;
    bool operator==(const QnString& other) const;
    bool operator==(const char* other) const;
    bool operator!=(const QnPath& other) const;
    bool operator!=(const QnString& other) const;
    bool operator!=(const char* other) const;
    bool RelativePathTo(const QnPath& to, QnPath& result) const;
    bool RelativePathTo(const QnString& to, QnString& result) const;
    bool RelativePathTo(const char* to, QnString& result) const;
    QnString GetCommonPath(const QnPath& other) const;
    QnString GetCommonPath(const QnString& other) const;
    QnString GetCommonPath(const char* other) const;
    static QnPath GetCommonPath(const QnString& first, const QnString& second);
    bool IsSameRoot(const QnPath& other) const;
    bool IsSameRoot(const QnString& other) const;
    bool IsSameRoot(const char* other) const;
    bool IsDirectSubDir(const QnPath& parent) const;
    bool IsSubPath(const QnPath& other) const;
    bool IsSpecialFolder(ESpecialFolders folder) const;
    static bool IsSpecialFolder(const QnPath& path, ESpecialFolders folder);
    bool IsSpecialFolder() const;
    static bool IsSpecialFolder(const QnPath& path);

    // Text operations
    static QnString GetRootFromDriveNumber(EDriveNumber drive);
    static EDriveNumber GetDriveNumberFromRoot(const QnString& root);
    static void VerifyTrailingPathSeparator(QnString& text);
    static void VerifyTrailingBackSlash(QnString& text);
    static void VerifyLeadingPathSeparator(QnString& text);
    static void VerifyLeadingBackSlash(QnString& text);
    static void VerifyLeadingPeriod(QnString& text);
    static void VerifyRootColon(QnString& text);
    static void TrimTrailingSpaces(QnString& text);
    static void TrimTrailingDots(QnString& text);
    // Removes or replaces bytes that file names cannot hold; true when a byte was replaced.
    static bool CorrectPathForFileSystem(QnString& text);
    static bool CorrectPathForFileSystem(QnPath& path);
    static bool CorrectPathComponentForFileSystem(QnString& text);

    // Implementation
  private:
    void Parse(const QnString& text);
    void SplitLocal(const QnString& text);
    void SplitUNC(const QnString& text);
    void SplitURL(const QnString& text);
    void Rebuild();
    bool CanonicalizeDir(QnString dir);

    QnString m_strRoot;
    QnString m_strDir;
    QnString m_strFileName;
    QnString m_strExt;
    QnString m_strPath;
};
} // namespace QnOSAL
