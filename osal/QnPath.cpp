/*
 * Splits a Windows path, UNC path or URL held as ANSI text into root, directory, file name and
 * extension, and answers questions about the parts or changes them. Parse picks a splitter by the
 * kind of text, the splitter fills the four parts, and Rebuild joins them into m_strPath. Most
 * setters go through MakePath, which tidies the given parts, joins them and parses the result
 * again. Comparisons and relations work on canonicalised copies and leave their operands
 * unchanged. Apart from the special folder lookups everything is decided from the text alone, so a
 * folder is recognised by its final separator and not by looking at the disk.
 */
#include <windows.h>

#include "QnPath.h"

#include <cstdlib>
#include <cstring>
#include <knownfolders.h>
#include <mbctype.h>
#include <mbstring.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <string>
#include <vector>

#include "QnAString.h"
#include "QnGetProcAs.h"
#include "detail/QnSystemModule.h"

namespace QnOSAL
{
const char* const QnPath::PathSeparator = "\\";
const char* const QnPath::UPnPProtocol = "upnp://";

namespace
{
bool IsSeparator(char ch)
{
    return ch == '\\' || ch == '/';
}

// Copies the bytes from begin up to but not including end. An empty or reversed range gives an
// empty text, so the splitters can pass equal pointers for a part that is absent.
QnString Span(const char* begin, const char* end)
{
    QnString result;
    const int length = static_cast<int>(end - begin);
    if (length > 0)
    {
        std::memcpy(result.GetBuffer(length), begin, static_cast<size_t>(length));
        result.ReleaseBuffer(length);
    }
    return result;
}

// Gives NUL for an empty text, so callers can compare the result with a separator without testing
// the length first.
char LastByte(const QnString& text)
{
    return text.IsEmpty() ? '\0' : text.GetAt(text.GetLength() - 1);
}

// The first and the last separator of a text, stepping over double-byte characters.
const char* FirstSeparator(const char* text)
{
    // The trail byte of a double-byte character can have the value of a backslash, so the scan
    // moves by characters; a step of one byte could split a name in its middle.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; p = _mbsinc(p))
    {
        if (IsSeparator(static_cast<char>(*p)))
            return reinterpret_cast<const char*>(p);
    }
    return nullptr;
}

const char* LastSeparator(const char* text)
{
    const char* last = nullptr;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; p = _mbsinc(p))
    {
        if (IsSeparator(static_cast<char>(*p)))
            last = reinterpret_cast<const char*>(p);
    }
    return last;
}

// The shell's path functions work in MAX_PATH buffers; longer texts get a defined failure instead.
bool FitsShellBuffer(const QnString& text)
{
    // Strictly less leaves room for the terminating NUL: MAX_PATH is 260, so 259 bytes still fit.
    return text.GetLength() < MAX_PATH;
}

// Writes result only on success, so a caller's text stays as it was when the input is too long or
// the shell refuses it.
bool CanonicalizeText(const QnString& text, QnString& result)
{
    if (!FitsShellBuffer(text))
        return false;
    char buffer[MAX_PATH] = "";
    if (!PathCanonicalizeA(buffer, text))
        return false;
    result = buffer;
    return true;
}

// A text of separators only stands for the root folder and must survive trimming.
bool IsOnlySeparators(const QnString& text)
{
    if (text.IsEmpty())
        return false;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        if (!IsSeparator(text.GetAt(i)))
            return false;
    }
    return true;
}

// "\\server" alone. Some shell versions answer false for it in PathIsUNCServerA.
bool IsServerOnly(const QnString& text)
{
    // The search starts behind the two leading backslashes, so any separator found there means a
    // share or a final backslash follows the name, and the answer is false.
    return text.GetLength() > 2 && text.Find("\\\\") == 0 &&
           FirstSeparator(static_cast<const char*>(text) + 2) == nullptr;
}

struct SpecialFolder
{
    int csidl;
    const KNOWNFOLDERID* knownFolder;
};

// The row number is the ESpecialFolders value, so the rows must keep the order of that
// enumeration. Two values may share a folder, which is why some rows repeat.
const SpecialFolder kSpecialFolders[] = {
    {0x1A, &FOLDERID_RoamingAppData},
    {0x23, &FOLDERID_ProgramData},
    {0x2E, &FOLDERID_PublicDocuments},
    {0x17, &FOLDERID_CommonPrograms},
    {0x16, &FOLDERID_CommonStartMenu},
    {0x18, &FOLDERID_CommonStartup},
    {0x2D, &FOLDERID_CommonTemplates},
    {0x21, &FOLDERID_Cookies},
    {0x00, &FOLDERID_Desktop},
    {0x10, &FOLDERID_Desktop},
    {0x11, &FOLDERID_ComputerFolder},
    {0x06, &FOLDERID_Favorites},
    {0x14, &FOLDERID_Fonts},
    {0x20, &FOLDERID_InternetCache},
    {0x1C, &FOLDERID_LocalAppData},
    {0x0D, &FOLDERID_Music},
    {0x27, &FOLDERID_Pictures},
    {0x05, &FOLDERID_Documents},
    {0x28, &FOLDERID_Profile},
    {0x15, &FOLDERID_Templates},
    {0x26, &FOLDERID_ProgramFiles},
    {0x2B, &FOLDERID_ProgramFilesCommon},
    {0x25, &FOLDERID_System},
    {0x24, &FOLDERID_Windows},
    {0x12, &FOLDERID_NetworkFolder},
    {0x13, &FOLDERID_NetHood},
    {0x30, &FOLDERID_AdminTools},
    {0x3B, &FOLDERID_CDBurning},
    {0x2F, &FOLDERID_CommonAdminTools},
    {0x35, &FOLDERID_PublicMusic},
    {0x3A, &FOLDERID_CommonOEMLinks},
    {0x36, &FOLDERID_PublicPictures},
    {0x37, &FOLDERID_PublicVideos},
    {0x3D, &FOLDERID_NetworkFolder},
    {0x31, &FOLDERID_ConnectionsFolder},
    {0x05, &FOLDERID_Documents},
    {0x0E, &FOLDERID_Videos},
    {0x2A, &FOLDERID_ProgramFilesX86},
    {0x2C, &FOLDERID_ProgramFilesCommonX86},
    {0x38, &FOLDERID_ResourceDir},
    {0x39, &FOLDERID_LocalizedResourcesDir},
    {0x29, &FOLDERID_SystemX86},
};
// Catches a row added or dropped without its enumerator, but not two rows that changed places.
static_assert(sizeof(kSpecialFolders) / sizeof(kSpecialFolders[0]) == QnPath::eTemp);

typedef HRESULT(WINAPI* PFNSHGETKNOWNFOLDERPATH)(REFKNOWNFOLDERID, DWORD, HANDLE, PWSTR*);
constexpr DWORD kKnownFolderDefaultPath = 0x400;

// Asks by csidl first and falls back to the known folder identifier. The result is empty when both
// fail, which callers take as "no such folder".
QnString ShellFolderText(const SpecialFolder& folder)
{
    char buffer[MAX_PATH] = "";
    // FALSE asks the shell not to create a folder that does not exist. A success with an empty
    // buffer is treated as a failure and goes on to the fallback.
    if (SHGetSpecialFolderPathA(nullptr, buffer, folder.csidl, FALSE) && buffer[0])
        return buffer;
    // Looked up at run time because shell32.dll exports this function only from Windows Vista on;
    // a direct import would keep the module from loading on older systems.
    auto getKnownFolderPath =
        GetProcAs<PFNSHGETKNOWNFOLDERPATH>(detail::QnSystemModule("shell32.dll"), "SHGetKnownFolderPath");
    if (!getKnownFolderPath)
        return QnString();
    PWSTR wide = nullptr;
    QnString result;
    if (getKnownFolderPath(*folder.knownFolder, kKnownFolderDefaultPath, nullptr, &wide) == S_OK && wide)
        result = static_cast<const char*>(QnAString(wide, CP_ACP));
    // The caller owns the returned buffer. CoTaskMemFree accepts null, so the failure path needs
    // no test of its own.
    CoTaskMemFree(wide);
    return result;
}

// The host executable's file, however long its path.
QnString ExecutableText()
{
    std::vector<char> buffer(MAX_PATH);
    for (;;)
    {
        const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return QnString();
        // A truncated name fills the buffer and returns its full size, so only a smaller length
        // proves that the name is complete.
        if (length < buffer.size())
            return QnString(buffer.data());
        // Bounds the growth: the size doubles from 260 through 520 and 1040 up to 66560, the first
        // value not below 65536, and after that attempt the function gives up with an empty text.
        if (buffer.size() >= 0x10000)
            return QnString();
        buffer.resize(buffer.size() * 2);
    }
}

QnString TempText()
{
    std::vector<char> buffer(MAX_PATH + 1);
    DWORD length = GetTempPathA(static_cast<DWORD>(buffer.size()), buffer.data());
    // When the buffer is too small the call returns the size it needs instead of the length
    // written. The second result is checked again below because the setting may have changed
    // between the two calls.
    if (length >= buffer.size())
    {
        buffer.resize(length + 1);
        length = GetTempPathA(static_cast<DWORD>(buffer.size()), buffer.data());
    }
    if (length == 0 || length >= buffer.size())
        return QnString();
    return QnString(buffer.data());
}
} // namespace

// Construction and assignment

QnPath::QnPath() {}

QnPath::QnPath(const char* path)
{
    Parse(QnString(path));
}

QnPath::QnPath(const QnString& path)
{
    Parse(path);
}

QnPath::QnPath(const QnPath& other)
    : m_strRoot(other.m_strRoot), m_strDir(other.m_strDir), m_strFileName(other.m_strFileName),
      m_strExt(other.m_strExt), m_strPath(other.m_strPath)
{
}

// Starting from an empty path, SetRoot supplies the root folder too, so the drive with value 2
// gives "C:\". A value that is no drive letter leaves the path empty.
QnPath::QnPath(EDriveNumber drive)
{
    SetRoot(drive);
}

QnPath::QnPath(ESpecialFolders folder, const char* subDir)
{
    QnString text;
    if (folder == eTemp)
        text = TempText();
    else if (folder == eExecutableFolder || folder == eExecutableFile)
        text = ExecutableText();
    else
    {
        // A value outside the table falls back to the desktop folder instead of indexing past the
        // rows.
        const int index = folder >= 0 && folder < eTemp ? folder : eDesktop;
        text = ShellFolderText(kSpecialFolders[index]);
    }
    if (folder == eExecutableFolder && !text.IsEmpty())
    {
        // Clearing the name and extension leaves the folder with its final separator:
        // "C:\app\run.exe" becomes "C:\app\".
        QnPath executable(text);
        executable.SetFileNameAndExt(QnString());
        text = executable.m_strPath;
    }
    // Without a final separator Parse would take the last folder for a file name: "C:\Windows"
    // would split into the directory "\" and the name "Windows".
    if (folder != eExecutableFile)
        VerifyTrailingPathSeparator(text);
    Parse(text);
    // When the folder could not be found the path stays empty; appending would turn subDir into a
    // relative path that looks valid.
    if (!text.IsEmpty() && subDir)
        AppendDir(subDir);
}

QnPath::~QnPath() {}

QnPath& QnPath::operator=(const QnPath& other)
{
    m_strRoot = other.m_strRoot;
    m_strDir = other.m_strDir;
    m_strFileName = other.m_strFileName;
    m_strExt = other.m_strExt;
    m_strPath = other.m_strPath;
    return *this;
}

QnPath& QnPath::operator=(const QnString& path)
{
    Parse(path);
    return *this;
}

QnPath& QnPath::operator=(const char* path)
{
    Parse(QnString(path));
    return *this;
}

// Reading

QnString QnPath::GetRootAndDir() const
{
    return m_strRoot + m_strDir;
}

QnString QnPath::GetFileNameAndExt() const
{
    return m_strFileName + m_strExt;
}

QnString QnPath::GetPathWithoutExtension() const
{
    return m_strRoot + m_strDir + m_strFileName;
}

QnString QnPath::GetPathWithoutRoot() const
{
    return m_strDir + m_strFileName + m_strExt;
}

bool QnPath::SplitPath(QnString& root, QnString& dir, QnString& fileName, QnString& ext) const
{
    root = m_strRoot;
    dir = m_strDir;
    fileName = m_strFileName;
    ext = m_strExt;
    return true;
}

bool QnPath::SplitPath(const QnString& path, QnString& root, QnString& dir, QnString& fileName, QnString& ext)
{
    return QnPath(path).SplitPath(root, dir, fileName, ext);
}

bool QnPath::IsRelative(const char* path)
{
    return QnPath(path).IsRelative();
}

// Judged by the text only: "C:\Windows" counts as a file and "C:\Windows\" does not.
bool QnPath::IsFile() const
{
    return HasFilename() || HasExtension();
}

bool QnPath::IsDirectory() const
{
    return !IsEmpty() && HasDirectory() && !HasFilename() && !HasExtension();
}

// An extension without a name disqualifies the path: "C:\.txt" splits into an empty name and the
// extension ".txt", so it is not full, while the folder "C:\dir\" is.
bool QnPath::IsFullPath() const
{
    return HasRoot() && HasDirectory() && !(!HasFilename() && HasExtension());
}

bool QnPath::IsRoot() const
{
    if (!IsEmpty() && PathIsRootA(m_strPath))
        return true;
    return HasRoot() && !HasDirectory() && !HasFilename() && !HasExtension();
}

bool QnPath::IsUNC() const
{
    return PathIsUNCA(m_strPath) != FALSE;
}

bool QnPath::IsURL() const
{
    return PathIsURLA(m_strPath) != FALSE;
}

bool QnPath::IsNetwork() const
{
    return IsURL() || IsUNC();
}

bool QnPath::IsUNCServer() const
{
    QnString text = m_strPath;
    // The final separator is part of the stored path but not of the form tested here, so it is
    // removed from a copy.
    if (m_strDir == "\\")
        text.TrimRight("\\");
    return PathIsUNCServerA(text) || IsServerOnly(text);
}

bool QnPath::IsUNCServerShare() const
{
    QnString text = m_strPath;
    if (m_strDir == "\\")
        text.TrimRight("\\");
    return PathIsUNCServerShareA(text) != FALSE;
}

EPathType QnPath::GetPathType() const
{
    // The order matters: UNC paths are sorted out first, so GetDriveNumber below can no longer
    // answer eDriveUNC, and eDriveNone there means a root that is not a drive letter.
    if (IsUNC())
        return ePathUNC;
    if (IsURL())
        return ePathURL;
    if (IsRelative())
        return ePathRelative;
    if (GetDriveNumber() == eDriveNone)
        return ePathUnclassified;
    return ePathLocal;
}

EDriveNumber QnPath::GetDriveNumber() const
{
    if (IsUNC())
        return eDriveUNC;
    return GetDriveNumberFromRoot(m_strRoot);
}

// Takes the text behind the last inner backslash: "\a\b\" is trimmed to "\a\b" and gives "b". The
// root folder trims to nothing and gives an empty text.
QnString QnPath::GetDirLastComponent() const
{
    QnString dir = m_strDir;
    dir.TrimRight("\\");
    const int slash = dir.ReverseFind('\\');
    if (slash < 0)
        return QnString();
    return dir.Mid(slash + 1);
}

// Changing

bool QnPath::MakePath(const QnString& root, const QnString& dir, const QnString& fileName, const QnString& ext)
{
    QnString newDir = dir;
    // Has to be noted before trimming, because TrimTrailingSpaces reduces "\" to an empty text,
    // which would otherwise mean "no directory".
    const bool rootFolder = IsOnlySeparators(newDir);
    TrimTrailingSpaces(newDir);
    VerifyTrailingPathSeparator(newDir);
    if (newDir.IsEmpty() && rootFolder)
        newDir = "\\";
    QnString newRoot = root;
    // A root needs a directory that starts with a separator, otherwise root and name would run
    // together. Root "C", no directory, name "a" and extension "txt" become "C:", "\", "a" and
    // ".txt", which is "C:\a.txt".
    if (!newRoot.IsEmpty())
    {
        if (newDir.IsEmpty())
            newDir = "\\";
        VerifyLeadingPathSeparator(newDir);
        VerifyRootColon(newRoot);
        // The directory already begins with a separator, so "\\server\share\" gives up its own and
        // the join does not double it.
        if (PathIsUNCA(newRoot) && LastByte(newRoot) == '\\')
            newRoot.Delete(newRoot.GetLength() - 1, 1);
    }
    QnString newExt = ext;
    VerifyLeadingPeriod(newExt);
    QnString newName = fileName;
    // Trailing white space goes only from the end of the whole path, so the space in "a .txt" is
    // kept.
    if (!newExt.IsEmpty())
        newExt.TrimRight();
    else
        newName.TrimRight();
    // The text must be joined before the call: setters pass this object's own members as
    // arguments, and Parse empties those first. The parts stored afterwards come from the new
    // split, so the name "b\c" moves "b\" into the directory.
    Parse(newRoot + newDir + newName + newExt);
    return true;
}

bool QnPath::MakePath(const char* root, const char* dir, const char* fileName, const char* ext)
{
    return MakePath(QnString(root), QnString(dir), QnString(fileName), QnString(ext));
}

bool QnPath::MakePath(EDriveNumber drive, const char* dir, const char* fileName, const char* ext)
{
    return MakePath(GetRootFromDriveNumber(drive), QnString(dir), QnString(fileName), QnString(ext));
}

bool QnPath::MakePath(QnPath& path, const QnString& root, const QnString& dir, const QnString& fileName,
                      const QnString& ext)
{
    return path.MakePath(root, dir, fileName, ext);
}

bool QnPath::SetRoot(const QnString& root)
{
    return MakePath(root, m_strDir, m_strFileName, m_strExt);
}

bool QnPath::SetRoot(EDriveNumber drive)
{
    return MakePath(GetRootFromDriveNumber(drive), m_strDir, m_strFileName, m_strExt);
}

bool QnPath::SetDir(const QnString& dir)
{
    return MakePath(m_strRoot, dir, m_strFileName, m_strExt);
}

// Stores the name without parsing it again, so a period or separator inside it stays in
// m_strFileName. An empty name drops the extension as well, since an extension alone would still
// count as a file.
bool QnPath::SetFileName(const QnString& fileName)
{
    m_strFileName = fileName;
    if (fileName.IsEmpty())
        m_strExt.Empty();
    Rebuild();
    return true;
}

bool QnPath::SetExt(const QnString& ext)
{
    return MakePath(m_strRoot, m_strDir, m_strFileName, ext);
}

// Splits at the last period and leaves it with the extension: "a.tar.gz" gives "a.tar" and ".gz".
// Without a period the old extension is removed.
bool QnPath::SetFileNameAndExt(const QnString& fileNameAndExt)
{
    const int period = fileNameAndExt.ReverseFind('.');
    if (period < 0)
        return MakePath(m_strRoot, m_strDir, fileNameAndExt, QnString());
    return MakePath(m_strRoot, m_strDir, fileNameAndExt.Left(period), fileNameAndExt.Mid(period));
}

bool QnPath::SetRootAndDir(const QnString& folder)
{
    QnString text = folder;
    // Keeps the last folder from merging with the file name that is appended next.
    VerifyTrailingPathSeparator(text);
    Parse(text + m_strFileName + m_strExt);
    return true;
}

// Steps up and down again: "\a\b\" with the name "c" becomes "\a\b\..\c\", which canonicalises to
// "\a\c\". Without a directory the name simply becomes the directory.
bool QnPath::SetDirLastComponent(const QnString& name)
{
    QnString component = name;
    VerifyTrailingPathSeparator(component);
    if (m_strDir.IsEmpty())
        return SetDir(component);
    VerifyLeadingPathSeparator(component);
    if (!SetDir(m_strDir + ".." + component))
        return false;
    return Canonicalize();
}

bool QnPath::AppendDir(const QnPath& subDir)
{
    // Only a pure directory can be appended. A text whose last component lacks a final separator
    // parses as a file name and is refused here.
    if (subDir.HasRoot() || subDir.HasFilename() || subDir.HasExtension())
        return false;
    QnString sub = subDir.m_strDir;
    VerifyLeadingPathSeparator(sub);
    // The period makes the join a "." component, which canonicalisation removes.
    QnString joined;
    // Works on a separate text, so a join that is too long leaves this path unchanged. With "\a\"
    // and "\b\" the shell gets "\a\.\b\" and returns "\a\b\".
    if (!CanonicalizeText(m_strDir + "." + sub, joined))
        return false;
    return MakePath(m_strRoot, joined, m_strFileName, m_strExt);
}

bool QnPath::AppendDir(const QnString& subDir)
{
    QnPath sub;
    // SetDir adds the final separator, so a plain "b" becomes a directory; constructing the path
    // from "b" would make it a file name, which the overload below rejects. A drive in the text
    // still ends up as a root and is refused.
    sub.SetDir(subDir);
    return AppendDir(sub);
}

bool QnPath::AppendDir(const char* subDir)
{
    return AppendDir(QnString(subDir));
}

// Moves the directory up one level and keeps root, file name and extension. Returns false without
// a change when there is no directory or it is already the root folder.
bool QnPath::GotoParent()
{
    if (m_strDir.IsEmpty() || m_strDir == "\\")
        return false;
    QnString dir = m_strDir;
    VerifyTrailingPathSeparator(dir);
    // "..\\" rather than "..": some shell versions leave a stray byte behind a result that
    // collapses to the root folder when the text ends in "..".
    return CanonicalizeDir(dir + "..\\");
}

// False can also mean that there was nothing to reduce, so callers such as operator== ignore the
// result and go on with the path as it is.
bool QnPath::Canonicalize()
{
    if (m_strDir.IsEmpty() || m_strDir == "\\")
        return false;
    return CanonicalizeDir(m_strDir);
}

bool QnPath::MakePretty()
{
    m_strRoot.MakeLower();
    m_strDir.MakeLower();
    m_strFileName.MakeLower();
    m_strExt.MakeLower();
    // Canonicalize returns without a Rebuild for an empty or root directory, so the joined text
    // has to be lowered here to stay equal to its parts. The letters are lowered even when the
    // result is false.
    m_strPath.MakeLower();
    return Canonicalize();
}

// The path that is not relative serves as the base whichever argument it is; the name and
// extension come from the relative one. Two relative paths are joined in argument order, dropping
// the first one's file name, and two absolute ones give an empty result and false.
bool QnPath::CombinePath(const QnPath& first, const QnPath& second, QnPath& result)
{
    const bool firstRelative = first.IsRelative();
    const bool secondRelative = second.IsRelative();
    if (!firstRelative && !secondRelative)
    {
        result = QnPath();
        return false;
    }
    if (firstRelative && secondRelative)
        return result.MakePath(first.m_strRoot, first.m_strDir + second.m_strDir, second.m_strFileName,
                               second.m_strExt);
    const QnPath& base = firstRelative ? second : first;
    const QnPath& relative = firstRelative ? first : second;
    QnString dir = base.m_strDir + relative.m_strDir;
    // One pass can leave a pair behind, for example three backslashes become two, so the
    // replacement repeats until it finds none.
    while (dir.Replace("\\\\", "\\") > 0)
    {
    }
    return result.MakePath(base.m_strRoot, dir, relative.m_strFileName, relative.m_strExt);
}

// Relations

bool QnPath::operator==(const QnPath& other) const
{
    // Copies are canonicalised because the operands are const. "C:\a\..\b\x.txt" equals
    // "c:\B\X.TXT", but "C:\dir" and "C:\dir\" differ, since the final separator is part of the
    // compared text.
    QnPath left(*this);
    QnPath right(other);
    left.Canonicalize();
    right.Canonicalize();
    return left.m_strPath.CompareNoCase(right.m_strPath) == 0;
}

bool QnPath::operator==(const QnString& other) const
{
    return *this == QnPath(other);
}

bool QnPath::operator==(const char* other) const
{
    return *this == QnPath(other);
}

bool QnPath::operator!=(const QnPath& other) const
{
    return !(*this == other);
}

bool QnPath::operator!=(const QnString& other) const
{
    return !(*this == QnPath(other));
}

bool QnPath::operator!=(const char* other) const
{
    return !(*this == QnPath(other));
}

bool QnPath::RelativePathTo(const QnPath& to, QnPath& result) const
{
    QnString text;
    const bool ok = RelativePathTo(to.m_strPath, text);
    result = text;
    return ok;
}

bool QnPath::RelativePathTo(const QnString& to, QnString& result) const
{
    result.Empty();
    const QnPath target(to);
    if (!FitsShellBuffer(m_strPath) || !FitsShellBuffer(target.m_strPath))
        return false;
    char buffer[MAX_PATH] = "";
    // Tells the shell whether the last component is a folder to start from or a file inside one.
    // The answer comes from the split text, so a folder without a final separator is treated as a
    // file.
    const DWORD fromAttributes = IsFile() ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_DIRECTORY;
    const DWORD toAttributes = target.IsFile() ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_DIRECTORY;
    if (!PathRelativePathToA(buffer, m_strPath, fromAttributes, target.m_strPath, toAttributes))
        return false;
    result = buffer;
    return true;
}

bool QnPath::RelativePathTo(const char* to, QnString& result) const
{
    return RelativePathTo(QnString(to), result);
}

QnString QnPath::GetCommonPath(const QnPath& other) const
{
    QnPath left(*this);
    QnPath right(other);
    left.Canonicalize();
    right.Canonicalize();
    if (!FitsShellBuffer(left.m_strPath) || !FitsShellBuffer(right.m_strPath))
        return QnString();
    // The prefix of two equal paths is the whole path with its NUL: a MAX_PATH buffer holds it.
    char buffer[MAX_PATH] = "";
    PathCommonPrefixA(left.m_strPath, right.m_strPath, buffer);
    QnString common = buffer;
    const QnString nameAndExt = GetFileNameAndExt();
    // A common part that ends in this path's own file name is left as a file; otherwise it is a
    // folder and gets its separator. "C:\a\x.txt" and "C:\a\y.txt" share "C:\a", which is returned
    // as "C:\a\".
    const bool endsWithFile = !nameAndExt.IsEmpty() && common.GetLength() >= nameAndExt.GetLength() &&
                              common.Right(nameAndExt.GetLength()).CompareNoCase(nameAndExt) == 0;
    if (!common.IsEmpty() && !endsWithFile)
        VerifyTrailingPathSeparator(common);
    return common;
}

QnString QnPath::GetCommonPath(const QnString& other) const
{
    return GetCommonPath(QnPath(other));
}

QnString QnPath::GetCommonPath(const char* other) const
{
    return GetCommonPath(QnPath(other));
}

QnPath QnPath::GetCommonPath(const QnString& first, const QnString& second)
{
    return QnPath(QnPath(first).GetCommonPath(QnPath(second)));
}

bool QnPath::IsSameRoot(const QnPath& other) const
{
    QnPath left(*this);
    QnPath right(other);
    if (!left.HasDirectory())
        left.AppendDir("\\");
    if (!right.HasDirectory())
        right.AppendDir("\\");
    return PathIsSameRootA(left.m_strPath, right.m_strPath) != FALSE;
}

bool QnPath::IsSameRoot(const QnString& other) const
{
    return IsSameRoot(QnPath(other));
}

bool QnPath::IsSameRoot(const char* other) const
{
    return IsSameRoot(QnPath(other));
}

// Compares the parent of this path with the given one: "C:\a\b\" lies directly in "C:\a\",
// "C:\a\b\c\" does not. GotoParent keeps the file name, so a file inside the folder does not
// match.
bool QnPath::IsDirectSubDir(const QnPath& parent) const
{
    QnPath up(*this);
    return up.GotoParent() && up == parent;
}

bool QnPath::IsSubPath(const QnPath& other) const
{
    // Equal paths have to be excluded first, because their common path is the path itself and
    // would pass the test below.
    if (*this == other)
        return false;
    // The common prefix consists of whole components, so "C:\ab\" is not below "C:\a\". The other
    // path needs its final separator to match as a folder.
    return QnPath(GetCommonPath(other)) == other;
}

bool QnPath::IsSpecialFolder(ESpecialFolders folder) const
{
    const QnPath special(folder, nullptr);
    // A failed lookup gives an empty path, which would otherwise equal an empty path of this
    // object.
    return !special.IsEmpty() && *this == special;
}

bool QnPath::IsSpecialFolder(const QnPath& path, ESpecialFolders folder)
{
    return path.IsSpecialFolder(folder);
}

bool QnPath::IsSpecialFolder() const
{
    // Runs through the table rows and the temporary folder. Each round looks the folder up anew,
    // so a path that matches none costs the full set of shell calls.
    for (int folder = 0; folder <= eTemp; ++folder)
    {
        if (IsSpecialFolder(static_cast<ESpecialFolders>(folder)))
            return true;
    }
    return false;
}

bool QnPath::IsSpecialFolder(const QnPath& path)
{
    return path.IsSpecialFolder();
}

// Text operations

QnString QnPath::GetRootFromDriveNumber(EDriveNumber drive)
{
    QnString root;
    if (drive >= eDriveA && drive <= eDriveZ)
        root.Format("%c:", 'A' + static_cast<int>(drive));
    return root;
}

// Takes "C" or "C:" in either case and maps the letter to its distance from A, so C gives 2.
// Longer roots, as UNC paths and URLs have, give eDriveNone.
EDriveNumber QnPath::GetDriveNumberFromRoot(const QnString& root)
{
    const int length = root.GetLength();
    if (length < 1 || length > 2 || root.Find("\\\\") >= 0)
        return eDriveNone;
    const char letter = root.GetAt(0);
    if (letter >= 'A' && letter <= 'Z')
        return static_cast<EDriveNumber>(letter - 'A');
    if (letter >= 'a' && letter <= 'z')
        return static_cast<EDriveNumber>(letter - 'a');
    return eDriveNone;
}

// An empty text stays empty, because a separator alone would turn "no directory" into the root
// folder. A final slash is accepted as it is.
void QnPath::VerifyTrailingPathSeparator(QnString& text)
{
    if (!text.IsEmpty() && !IsSeparator(LastByte(text)))
        text += PathSeparator;
}

void QnPath::VerifyTrailingBackSlash(QnString& text)
{
    VerifyTrailingPathSeparator(text);
}

void QnPath::VerifyLeadingPathSeparator(QnString& text)
{
    if (!text.IsEmpty() && !IsSeparator(text.GetAt(0)))
        text.Insert(0, PathSeparator);
}

void QnPath::VerifyLeadingBackSlash(QnString& text)
{
    VerifyLeadingPathSeparator(text);
}

void QnPath::VerifyLeadingPeriod(QnString& text)
{
    if (!text.IsEmpty() && text.GetAt(0) != '.')
        text.Insert(0, ".");
}

void QnPath::VerifyRootColon(QnString& text)
{
    if (text.IsEmpty() || PathIsUNCA(text) || PathIsURLA(text))
        return;
    text.TrimRight("\\/");
    // "C" gets its colon and "C:\" has already been trimmed to "C:". A text of separators only is
    // empty by now: Find gives -1, which equals the length 0 minus 1, so no stray colon is added.
    if (text.Find(":") != text.GetLength() - 1)
        text += ":";
}

// Removes the final backslashes as well, to reach white space in front of them: "\a \" becomes
// "\a". MakePath puts the separator back afterwards.
void QnPath::TrimTrailingSpaces(QnString& text)
{
    if (LastByte(text) == '\\')
        text.TrimRight("\\");
    text.TrimRight();
}

void QnPath::TrimTrailingDots(QnString& text)
{
    if (text.IsEmpty())
        return;
    // The dots of the last folder stand before its separator, so that is taken off and put back:
    // "a..\" becomes "a\".
    const bool finalBackslash = LastByte(text) == '\\';
    if (finalBackslash)
        text.Delete(text.GetLength() - 1, 1);
    text.TrimRight(".");
    if (finalBackslash)
        text += "\\";
}

bool QnPath::CorrectPathForFileSystem(QnString& text)
{
    if (text.IsEmpty())
        return false;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(static_cast<const char*>(text));
    std::string corrected;
    corrected.reserve(static_cast<size_t>(text.GetLength()));
    // A leading drive keeps its colon, which the table below would turn into a semicolon: "C:a:b"
    // becomes "C:a;b".
    if (!_ismbblead(p[0]) && p[0] && p[1] == ':')
    {
        corrected.append(reinterpret_cast<const char*>(p), 2);
        p += 2;
    }
    bool replaced = false;
    while (*p)
    {
        // Double-byte characters are copied whole, since a trail byte can have the value of a
        // replaced character such as '|'. A lead byte at the very end has no partner and is
        // handled as a single byte.
        if (_ismbblead(*p) && p[1])
        {
            corrected.append(reinterpret_cast<const char*>(p), 2);
            p += 2;
            continue;
        }
        const unsigned char ch = *p++;
        // Control characters and question marks are dropped, not substituted, and do not count
        // towards the returned flag: "a?b" becomes "ab" with the result false.
        if (ch < 0x20 || ch == 0x7F || ch == '?')
            continue;
        char out = static_cast<char>(ch);
        switch (ch)
        {
        case '"':
            out = '\'';
            break;
        case '*':
        case '/':
            out = '-';
            break;
        case ':':
            out = ';';
            break;
        case '<':
            out = '(';
            break;
        case '>':
            out = ')';
            break;
        case '|':
            out = '!';
            break;
        default:
            break;
        }
        replaced = replaced || out != static_cast<char>(ch);
        corrected += out;
    }
    // Assigned only now because p walks through the text's own buffer until the loop ends.
    text = corrected.c_str();
    TrimTrailingDots(text);
    return replaced;
}

bool QnPath::CorrectPathForFileSystem(QnPath& path)
{
    if (path.IsNetwork())
        return false;
    QnString text = path.m_strPath;
    const bool replaced = CorrectPathForFileSystem(text);
    path = text;
    return replaced;
}

bool QnPath::CorrectPathComponentForFileSystem(QnString& text)
{
    const QnString before = text;
    text.TrimRight();
    // Must come before the general correction, which would keep the colon of "a:b" as a drive and
    // leaves backslashes in place. "a:b\c" becomes "a b-c", a single component.
    text.Replace(":", " ");
    text.Replace("\\", "-");
    text.Replace("/", "-");
    const bool changed = text != before;
    CorrectPathForFileSystem(text);
    return changed;
}

// Implementation

void QnPath::Parse(const QnString& text)
{
    // The splitters set only the parts they find, so old ones must go first. The given text must
    // therefore not be one of these four members.
    m_strRoot.Empty();
    m_strDir.Empty();
    m_strFileName.Empty();
    m_strExt.Empty();
    if (!text.IsEmpty())
    {
        if (PathIsUNCA(text))
            SplitUNC(text);
        else if (PathIsURLA(text))
            SplitURL(text);
        else
            SplitLocal(text);
    }
    Rebuild();
}

void QnPath::SplitLocal(const QnString& text)
{
    // Splits as the runtime's _splitpath does, without its limits on the component lengths.
    const unsigned char* begin = reinterpret_cast<const unsigned char*>(static_cast<const char*>(text));
    const unsigned char* p = begin;
    if (p[0] && !_ismbblead(p[0]) && p[1] == ':')
        p += 2;
    const unsigned char* dirEnd = p;
    const unsigned char* period = nullptr;
    const unsigned char* end = p;
    for (; *end; end = _mbsinc(end))
    {
        if (IsSeparator(static_cast<char>(*end)))
            dirEnd = end + 1;
        else if (*end == '.')
            period = end;
    }
    // A period in front of the last separator belongs to a folder: in "C:\a.b\c" the period is at
    // offset 4 and the directory ends at 7, so the name is "c" and the extension is empty.
    if (!period || period < dirEnd)
        period = end;
    auto chars = [](const unsigned char* at) { return reinterpret_cast<const char*>(at); };
    m_strRoot = Span(chars(begin), chars(p));
    m_strDir = Span(chars(p), chars(dirEnd));
    m_strFileName = Span(chars(dirEnd), chars(period));
    m_strExt = Span(chars(period), chars(end));
    // A drive is given the root folder, so "C:" becomes "C:\" and "C:name" becomes "C:\name".
    if (!m_strRoot.IsEmpty() && m_strDir.IsEmpty())
        m_strDir = "\\";
}

void QnPath::SplitUNC(const QnString& text)
{
    // A server alone is all root. It gets no directory, unlike a share, whose directory is set to
    // "\" below.
    if (PathIsUNCServerA(text) || IsServerOnly(text))
    {
        m_strRoot = text;
        return;
    }
    if (PathIsUNCServerShareA(text))
    {
        m_strRoot = text;
        m_strRoot.TrimRight("\\");
        m_strDir = "\\";
        return;
    }
    const char* begin = text;
    const char* rest = begin;
    if (const char* end = PathSkipRootA(text))
    {
        // PathSkipRootA points behind the separator that ends the root, so one step back gives
        // that separator to the directory: "\\server\share\a\b.txt" splits into "\\server\share"
        // and "\a\b.txt".
        rest = end > begin && end[-1] == '\\' ? end - 1 : end;
        m_strRoot = Span(begin, rest);
    }
    if (!*rest)
        return;
    // SplitLocal overwrites all four parts, so it runs on a temporary object to preserve the root
    // found above.
    QnPath local;
    local.SplitLocal(QnString(rest));
    m_strDir = local.m_strDir;
    m_strFileName = local.m_strFileName;
    m_strExt = local.m_strExt;
}

void QnPath::SplitURL(const QnString& text)
{
    const char* begin = text;
    const char* scheme = std::strstr(begin, "://");
    const char* part = scheme ? scheme + 3 : begin + (text.GetLength() >= 2 ? 2 : text.GetLength());
    const char* first = FirstSeparator(part);
    if (!first)
    {
        m_strRoot = text;
        return;
    }
    // Cannot be null, because the search starts on a separator.
    const char* last = LastSeparator(first);
    m_strRoot = Span(begin, first);
    m_strDir = Span(first, last + 1);
    const char* component = last + 1;
    const char* period =
        reinterpret_cast<const char*>(_mbsrchr(reinterpret_cast<const unsigned char*>(component), '.'));
    // A name that begins with its only period stays whole as the file name, whereas SplitLocal
    // would make it an extension.
    if (!period || period == component)
    {
        m_strFileName = component;
        return;
    }
    m_strFileName = Span(component, period);
    m_strExt = period;
}

// Keeps m_strPath equal to its joined parts; code that changes a part directly has to call this
// afterwards.
void QnPath::Rebuild()
{
    m_strPath = m_strRoot + m_strDir + m_strFileName + m_strExt;
}

// Takes the text by value, so callers can pass m_strDir itself. The root is not part of the text,
// so ".." cannot climb into it, and on failure the path stays unchanged.
bool QnPath::CanonicalizeDir(QnString dir)
{
    QnString canonical;
    if (!CanonicalizeText(dir, canonical))
        return false;
    VerifyTrailingPathSeparator(canonical);
    m_strDir = canonical;
    Rebuild();
    return true;
}
} // namespace QnOSAL
