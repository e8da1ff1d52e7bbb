// File-system items and folder enumeration on files the test creates itself.
#include <windows.h>

#include <algorithm>
#include <gtest/gtest.h>
#include <shlobj.h>
#include <string>
#include <vector>

#include "QnFileFind.h"
#include "QnFileSystemItem.h"
#include "QnPath.h"
#include "QnTestPaths.h"

using QnOSAL::QnFileFind;
using QnOSAL::QnFileSystemItem;
using QnOSAL::QnPath;
using QnOSAL::QnString;

namespace
{
// Makes a folder name ready for appending a file name: "C:\x" becomes "C:\x\", and a name that
// ends in a backslash stays as it is. The folder must not be empty, because back() needs a last
// character.
std::string Slash(const std::string& folder)
{
    return folder.back() == '\\' ? folder : folder + "\\";
}

// Replaces a file that is already there. A failed ASSERT ends only this helper and not the test
// that called it, though the failure is still recorded. With bytes = 0 the file is made and left
// empty.
void WriteTestFile(const std::string& path, size_t bytes)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    const std::string data(bytes, 'x');
    DWORD written = 0;
    WriteFile(file, data.data(), static_cast<DWORD>(data.size()), &written, nullptr);
    CloseHandle(file);
}

// A fresh folder with a.txt (10 bytes), b.txt (20), c.dat (30) and the folder sub.
std::string MakeFixtureFolder(const char* name)
{
    // The tests compare whole paths with what the items report, so the fixture's folder is turned
    // into an absolute path first.
    char full[MAX_PATH] = "";
    GetFullPathNameA(qntest::FreshOutputFolder(name).c_str(), MAX_PATH, full, nullptr);
    const std::string folder = Slash(full);
    WriteTestFile(folder + "a.txt", 10);
    WriteTestFile(folder + "b.txt", 20);
    WriteTestFile(folder + "c.dat", 30);
    CreateDirectoryA((folder + "sub").c_str(), nullptr);
    return folder;
}

// Uses the search up: it starts at the entry the search stands on, which is the first one after
// construction, and leaves the search invalid. The paths are sorted because the order of
// enumeration is not part of what the tests check.
std::vector<std::string> FoundPaths(QnFileFind& find)
{
    std::vector<std::string> paths;
    for (; find.IsValid(); find.FindNext())
        paths.push_back(std::string(find.GetFileSystemItem().GetFullPath()));
    std::sort(paths.begin(), paths.end());
    return paths;
}
} // namespace

TEST(QnFileFind, FindsExactlyTheMatchingFiles)
{
    const std::string folder = MakeFixtureFolder("find");
    QnFileFind find(QnPath(folder.c_str()), "*.txt");
    ASSERT_TRUE(find.IsValid());
    EXPECT_TRUE(find.GetFileSystemItem().IsValid());
    EXPECT_EQ(FoundPaths(find), (std::vector<std::string>{folder + "a.txt", folder + "b.txt"}));
    // FoundPaths ran to the end, so another FindNext fails too, and the error tells a finished
    // search from one that went wrong.
    EXPECT_FALSE(find.IsValid());
    EXPECT_FALSE(find.FindNext());
    EXPECT_EQ(find.GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));

    // Every entry, folders as directory paths and the dot entries included.
    QnFileFind all(QnPath(folder.c_str()), "*");
    std::vector<std::string> paths;
    int dots = 0;
    for (; all.IsValid(); all.FindNext())
    {
        const QnFileSystemItem& item = all.GetFileSystemItem();
        // "." and ".." come up in every such folder listing. They are counted, which gives the 2
        // expected below, and kept out of the compared paths.
        if (item.IsDots())
        {
            ++dots;
            continue;
        }
        paths.push_back(std::string(item.GetFullPath()));
        // The item's attribute and the form of its path must agree: a folder's path ends in a
        // backslash, as "sub\" does in the expected list.
        EXPECT_EQ(item.IsDirectory(), item.GetFullPath().IsDirectory()) << paths.back();
    }
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(dots, 2);
    EXPECT_EQ(paths,
              (std::vector<std::string>{folder + "a.txt", folder + "b.txt", folder + "c.dat", folder + "sub\\"}));

    // A path that is no folder is searched for alone.
    QnFileFind single(QnPath((folder + "c.dat").c_str()), "ignored");
    // The pattern "ignored" matches no file in the folder, so finding c.dat shows that only the
    // path counted.
    EXPECT_EQ(FoundPaths(single), (std::vector<std::string>{folder + "c.dat"}));
}

TEST(QnFileFind, MissingFolderFindsNothing)
{
    QnFileFind find(QnPath("C:\\no\\such\\folder\\"), "*");
    EXPECT_FALSE(find.IsValid());
    EXPECT_FALSE(find.FindNext());
    EXPECT_NE(find.GetLastError(), 0u);
    // Even when nothing was found the current item can be asked for; it is just not valid.
    EXPECT_FALSE(find.GetFileSystemItem().IsValid());
}

TEST(QnFileSystemItem, ReadsTheFindData)
{
    const std::string folder = MakeFixtureFolder("item");
    const QnFileSystemItem file(QnPath((folder + "b.txt").c_str()));
    ASSERT_TRUE(file.IsValid());
    EXPECT_EQ(file.GetFileSize(), 20u);
    EXPECT_FALSE(file.IsDirectory());
    EXPECT_FALSE(file.IsDots());
    WIN32_FILE_ATTRIBUTE_DATA data;
    // The platform's own reading of the same file serves as the reference for the write and
    // creation times.
    ASSERT_TRUE(GetFileAttributesExA((folder + "b.txt").c_str(), GetFileExInfoStandard, &data));
    const FILETIME written = file.GetLastWriteTime();
    const FILETIME created = file.GetCreationTime();
    EXPECT_EQ(CompareFileTime(&data.ftLastWriteTime, &written), 0);
    EXPECT_EQ(CompareFileTime(&data.ftCreationTime, &created), 0);
    const FILETIME access = file.GetLastAccessTime();
    // Only checked for being set, since the access time may move between two readings.
    EXPECT_NE(access.dwLowDateTime | access.dwHighDateTime, 0u);
    EXPECT_STREQ(file.GetFullPath(), (folder + "b.txt").c_str());

    // A folder path with its trailing backslash reads the folder's own entry.
    const QnFileSystemItem sub(QnPath((folder + "sub\\").c_str()));
    ASSERT_TRUE(sub.IsValid());
    EXPECT_TRUE(sub.IsDirectory());
    EXPECT_EQ(sub.GetFileSize(), 0u);

    const QnFileSystemItem missing(QnPath((folder + "missing.txt").c_str()));
    EXPECT_FALSE(missing.IsValid());
    // An item without a file answers every question instead of failing: size 0 and each of the
    // flags below false.
    EXPECT_EQ(missing.GetFileSize(), 0u);
    EXPECT_FALSE(missing.IsReadOnly() || missing.IsHidden() || missing.IsSystem() || missing.IsDirectory() ||
                 missing.IsArchived() || missing.IsNormal() || missing.IsTemporary() || missing.IsSparse() ||
                 missing.IsReparsePoint() || missing.IsCompressed() || missing.IsOffline() || missing.IsEncrypted());
    // The platform keeps this attribute the other way round, as a "not content indexed" bit, so an
    // item with no attributes counts as indexed.
    EXPECT_TRUE(missing.IsIndexed());
    EXPECT_FALSE(QnFileSystemItem(QnPath()).IsValid());

    QnFileSystemItem copy(file);
    EXPECT_EQ(copy.GetFileSize(), 20u);
    // Assignment takes over the invalid state as well, and nothing of the 20-byte file remains in
    // the copy.
    copy = missing;
    EXPECT_FALSE(copy.IsValid());
}

TEST(QnFileSystemItem, SetsAttributesOnTheFile)
{
    const std::string folder = MakeFixtureFolder("attributes");
    const std::string path = folder + "a.txt";
    QnFileSystemItem item{QnPath(path.c_str())};
    ASSERT_FALSE(item.IsReadOnly());

    // The change has to show in three places: the attributes stored in the item, the file itself,
    // and an item read afresh from the path.
    EXPECT_TRUE(item.SetReadOnly(true));
    EXPECT_TRUE(item.IsReadOnly());
    EXPECT_TRUE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(QnFileSystemItem(QnPath(path.c_str())).IsReadOnly());
    // The bit must also be off again for the deletion further down, as DeleteFileA refuses a
    // read-only file.
    EXPECT_TRUE(item.SetReadOnly(false));
    EXPECT_FALSE(item.IsReadOnly());
    EXPECT_FALSE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_READONLY);
    // Clearing a bit that is not set leaves the file as it was.
    const DWORD before = GetFileAttributesA(path.c_str());
    EXPECT_TRUE(item.SetReadOnly(false));
    EXPECT_EQ(GetFileAttributesA(path.c_str()), before);

    EXPECT_TRUE(item.SetHidden(true));
    EXPECT_TRUE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(item.SetHidden(false));
    EXPECT_FALSE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(item.SetArchived(true));
    EXPECT_TRUE(item.IsArchived());
    EXPECT_TRUE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_ARCHIVE);

    // A file that is gone: the call fails and the stored attributes stay as they were.
    DeleteFileA(path.c_str());
    // Both calls ask for the opposite of the stored state, read-only off and archived on, so an
    // item that updated itself before the file was changed would be caught.
    EXPECT_FALSE(item.SetReadOnly(true));
    EXPECT_FALSE(item.IsReadOnly());
    EXPECT_FALSE(item.SetArchived(false));
    EXPECT_TRUE(item.IsArchived());
}

TEST(QnFileSystemItem, DisplayNameComesFromTheShell)
{
    const std::string folder = MakeFixtureFolder("display");
    const QnFileSystemItem item(QnPath((folder + "c.dat").c_str()));
    SHFILEINFOA info = {};
    // How the shell shows a name can depend on the user's settings, such as hidden extensions, so
    // the expected text is asked from the shell and not written out.
    ASSERT_NE(SHGetFileInfoA((folder + "c.dat").c_str(), 0, &info, sizeof(info), SHGFI_DISPLAYNAME), 0u);
    EXPECT_STREQ(item.GetDisplayName(), info.szDisplayName);
    EXPECT_STREQ(QnFileSystemItem(QnPath()).GetDisplayName(), "");
}

TEST(QnFileSystemItem, ShellLibrariesFailCleanlyWithoutALibraryObject)
{
    const std::string folder = MakeFixtureFolder("library");
    WriteTestFile(folder + "Test.library-ms", 0);
    QnFileSystemItem library(QnPath((folder + "Test.library-ms").c_str()));
    // A file path is no folder: refused before the library is touched.
    EXPECT_FALSE(library.AddFolderToLibrary(QnPath((folder + "a.txt").c_str())));
    // An empty description is no library on any system, and this platform has no library object.
    EXPECT_FALSE(library.AddFolderToLibrary(QnPath((folder + "sub\\").c_str())));
    EXPECT_FALSE(library.RemoveFolderFromLibrary(QnPath((folder + "sub\\").c_str())));

    // The user's libraries folder, with two library descriptions and a file that is none put there
    // for the test (and taken away after it).
    char appData[MAX_PATH] = "";
    ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, appData, CSIDL_APPDATA, FALSE));
    const std::string libraries = Slash(appData) + "Microsoft\\Windows\\Libraries\\";
    // Remembered so that the folder is removed at the end only if this test created it.
    const bool madeFolder = GetFileAttributesA(libraries.c_str()) == INVALID_FILE_ATTRIBUTES;
    ASSERT_TRUE(!madeFolder || SHCreateDirectoryExA(nullptr, libraries.c_str(), nullptr) == ERROR_SUCCESS);
    // The user may have libraries already. They are listed first, and the expected result is this
    // list plus the two made here.
    std::vector<std::string> before;
    for (const QnFileSystemItem& item : QnFileSystemItem::GetLibraries())
        before.push_back(static_cast<const char*>(item.GetFullPath().GetFileNameAndExt()));
    const char* const ours[] = {"QnTest Music.library-ms", "QnTest Work.library-ms"};
    for (const char* name : ours)
        WriteTestFile(libraries + name, 16);
    // Lies in the same folder without the .library-ms extension and must not be listed.
    WriteTestFile(libraries + "QnTest notes.txt", 4);

    std::vector<std::string> names;
    for (const QnFileSystemItem& item : QnFileSystemItem::GetLibraries())
    {
        names.push_back(static_cast<const char*>(item.GetFullPath().GetFileNameAndExt()));
        EXPECT_STREQ(item.GetFullPath().GetRootAndDir(), libraries.c_str());
    }
    std::vector<std::string> expected = before;
    expected.insert(expected.end(), std::begin(ours), std::end(ours));
    // Both lists are sorted, so the order in which the libraries are returned does not matter.
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    // EXPECT and not ASSERT: after a mismatch the test still goes on to delete its files from the
    // user's folder.
    EXPECT_EQ(names, expected);

    for (const char* name : ours)
        DeleteFileA((libraries + name).c_str());
    DeleteFileA((libraries + "QnTest notes.txt").c_str());
    if (madeFolder)
        RemoveDirectoryA(libraries.c_str());
}
