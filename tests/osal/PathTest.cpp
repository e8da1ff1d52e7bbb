// The path value: splitting and rebuilding local, UNC and URL paths, building and changing them,
// relations between paths, the text helpers and the special folders.
#include <windows.h>

#include <gtest/gtest.h>
#include <shlobj.h>
#include <string>

#include "QnPath.h"

using QnOSAL::QnPath;
using QnOSAL::QnString;

namespace
{
// One row of the split table: the input, its four expected parts, and the text the path must give
// back. The four parts joined always make up full, which differs from text only where the split
// adds a separator, as "C:" comes back as "C:\".
struct SplitCase
{
    const char* text;
    const char* root;
    const char* dir;
    const char* name;
    const char* ext;
    const char* full;
};

// These are non-fatal checks, so one wrong part does not hide the others, and the streamed input
// text names the failing row when the helper runs in a loop. The last check relies on the path's
// conversion to a character pointer and so covers the rebuilt whole.
void ExpectSplit(const QnPath& path, const SplitCase& c)
{
    EXPECT_STREQ(path.GetRoot(), c.root) << c.text;
    EXPECT_STREQ(path.GetDir(), c.dir) << c.text;
    EXPECT_STREQ(path.GetFileName(), c.name) << c.text;
    EXPECT_STREQ(path.GetExt(), c.ext) << c.text;
    EXPECT_STREQ(path, c.full) << c.text;
}

// Brings folder texts from the platform into the form the path class gives folders, which ends in
// a separator. Some calls return the closing backslash and others do not, so it is added only when
// missing. Empty text stays empty, and testing that first keeps back() from being called on an
// empty string.
std::string WithSeparator(std::string text)
{
    if (!text.empty() && text.back() != '\\')
        text += '\\';
    return text;
}
} // namespace

TEST(QnPath, SplitsAndRebuildsLocalUncAndUrlPaths)
{
    // The rows fix the less obvious rules. A bare drive or share gains the directory "\", but a
    // bare server or URL host gains none. Only the last dot starts the extension, so "x.y.z" gives
    // "x.y" and ".z", while a dot inside a directory, as in "/x.y/page", is ignored. In the URL
    // row ending in ".cfg" the leading dot belongs to the name.
    const SplitCase cases[] = {
        {"C:\\dir\\file.txt", "C:", "\\dir\\", "file", ".txt", "C:\\dir\\file.txt"},
        {"C:", "C:", "\\", "", "", "C:\\"},
        {"c:\\", "c:", "\\", "", "", "c:\\"},
        {"file.txt", "", "", "file", ".txt", "file.txt"},
        {"..\\up\\x", "", "..\\up\\", "x", "", "..\\up\\x"},
        {"\\rooted\\x.y.z", "", "\\rooted\\", "x.y", ".z", "\\rooted\\x.y.z"},
        {"\\\\server\\share", "\\\\server\\share", "\\", "", "", "\\\\server\\share\\"},
        {"\\\\server\\share\\", "\\\\server\\share", "\\", "", "", "\\\\server\\share\\"},
        {"\\\\server", "\\\\server", "", "", "", "\\\\server"},
        {"\\\\server\\share\\a\\b.c", "\\\\server\\share", "\\a\\", "b", ".c", "\\\\server\\share\\a\\b.c"},
        {"ftp://srv/a/b/c.html", "ftp://srv", "/a/b/", "c", ".html", "ftp://srv/a/b/c.html"},
        {"ftp://srv", "ftp://srv", "", "", "", "ftp://srv"},
        {"ftp://srv/a/.cfg", "ftp://srv", "/a/", ".cfg", "", "ftp://srv/a/.cfg"},
        {"http://host/x.y/page", "http://host", "/x.y/", "page", "", "http://host/x.y/page"},
        {"", "", "", "", "", ""},
    };
    for (const SplitCase& c : cases)
    {
        // Each row goes through the constructor, through assignment from a string and through the
        // static splitter, so the three entry points cannot drift apart unnoticed. Of the static
        // call's results only the directory is compared here.
        ExpectSplit(QnPath(c.text), c);
        QnPath assigned;
        assigned = QnString(c.text);
        ExpectSplit(assigned, c);
        QnString root, dir, name, ext;
        EXPECT_TRUE(QnPath::SplitPath(QnString(c.text), root, dir, name, ext));
        EXPECT_STREQ(dir, c.dir);
    }
}

TEST(QnPath, SplitsPathsLongerThanTheShellBuffers)
{
    // The name of 300 characters and the directory of 400 are each longer than MAX_PATH (260) on
    // their own, and the whole text has 2 + 603 + 300 + 4 = 909. A fixed buffer for any of these
    // parts would cut the text, which the exact comparisons below would show.
    const std::string longName(300, 'n');
    const std::string longDir = "\\" + std::string(400, 'd') + "\\" + std::string(200, 'e') + "\\";
    const std::string text = "C:" + longDir + longName + ".ext";
    QnPath path(text.c_str());
    EXPECT_STREQ(path.GetRoot(), "C:");
    EXPECT_EQ(std::string(path.GetDir()), longDir);
    EXPECT_EQ(std::string(path.GetFileName()), longName);
    EXPECT_STREQ(path.GetExt(), ".ext");
    EXPECT_EQ(std::string(path), text);
    EXPECT_EQ(std::string(path.GetDirLastComponent()), std::string(200, 'e'));

    // Shell operations limited to MAX_PATH fail cleanly on such a path.
    QnPath canon(path);
    // The failed call must also leave the path as it was, so the full text is compared again
    // before the next operation is tried on the same object.
    EXPECT_FALSE(canon.Canonicalize());
    EXPECT_EQ(std::string(canon), text);
    EXPECT_FALSE(canon.GotoParent());
    EXPECT_FALSE(canon.AppendDir("sub"));
    // The output starts with old content so that the check for emptiness proves the failing call
    // clears it. A caller that ignores the result then cannot go on with a leftover path.
    QnString relative("stale");
    EXPECT_FALSE(path.RelativePathTo("C:\\other\\x.txt", relative));
    EXPECT_TRUE(relative.IsEmpty());
    EXPECT_TRUE(path.GetCommonPath(QnPath(text.c_str())).IsEmpty());
}

TEST(QnPath, ClassifiesPaths)
{
    // Drive numbers count from zero at A, so 2 is C. IsNetwork has no column because it is
    // expected to be exactly unc or url. The row "1:\x" shows that being unclassified is not the
    // same as being relative: its root is no drive letter, yet it does not count as relative.
    struct Case
    {
        const char* text;
        QnOSAL::EPathType type;
        QnOSAL::EDriveNumber drive;
        bool unc, url, relative;
    } cases[] = {
        {"C:\\dir\\file.txt", QnOSAL::ePathLocal, QnOSAL::EDriveNumber(2), false, false, false},
        {"z:\\", QnOSAL::ePathLocal, QnOSAL::eDriveZ, false, false, false},
        {"file.txt", QnOSAL::ePathRelative, QnOSAL::eDriveNone, false, false, true},
        {"\\\\server\\share\\a", QnOSAL::ePathUNC, QnOSAL::eDriveUNC, true, false, false},
        {"\\\\server\\share", QnOSAL::ePathUNC, QnOSAL::eDriveUNC, true, false, false},
        {"http://host/a/b.htm", QnOSAL::ePathURL, QnOSAL::eDriveNone, false, true, false},
        {"1:\\x", QnOSAL::ePathUnclassified, QnOSAL::eDriveNone, false, false, false},
    };
    for (const Case& c : cases)
    {
        QnPath path(c.text);
        EXPECT_EQ(path.GetPathType(), c.type) << c.text;
        EXPECT_EQ(path.GetDriveNumber(), c.drive) << c.text;
        EXPECT_EQ(path.IsUNC(), c.unc) << c.text;
        EXPECT_EQ(path.IsURL(), c.url) << c.text;
        EXPECT_EQ(path.IsNetwork(), c.unc || c.url) << c.text;
        EXPECT_EQ(path.IsRelative(), c.relative) << c.text;
        // The static form takes the bare text and must agree with the member that works on an
        // already split path.
        EXPECT_EQ(QnPath::IsRelative(c.text), c.relative) << c.text;
    }
    EXPECT_TRUE(QnPath("z:\\").IsRoot());
    EXPECT_TRUE(QnPath("\\\\server").IsRoot());
    EXPECT_TRUE(QnPath("ftp://srv").IsRoot());
    EXPECT_FALSE(QnPath("C:\\dir\\").IsRoot());
    EXPECT_FALSE(QnPath("file.txt").IsRoot());
    EXPECT_TRUE(QnPath("\\\\server").IsUNCServer());
    EXPECT_FALSE(QnPath("\\\\server\\share").IsUNCServer());
    EXPECT_TRUE(QnPath("\\\\server\\share").IsUNCServerShare());
    EXPECT_FALSE(QnPath("\\\\server\\share\\dir").IsUNCServerShare());

    // The closing separator decides between directory and file: "C:\a\" is a directory and
    // "C:\a\b" a file. These answers are expected whether or not such folders exist on the machine
    // that runs the test.
    EXPECT_TRUE(QnPath("C:\\a\\").IsDirectory());
    EXPECT_FALSE(QnPath("C:\\a\\").IsFile());
    EXPECT_TRUE(QnPath("C:\\a\\b").IsFile());
    EXPECT_TRUE(QnPath("C:\\a\\b").IsFullPath());
    EXPECT_FALSE(QnPath("a\\b").IsFullPath());
    // A root and a directory are not enough for a full path: here the last component is nothing
    // but a dot and what follows it, and the answer is no.
    EXPECT_FALSE(QnPath("C:\\a\\.txt").IsFullPath());
    // An empty path has no file name either, but that must not make it a directory.
    EXPECT_FALSE(QnPath().IsDirectory());
    EXPECT_TRUE(QnPath().IsEmpty());
    EXPECT_STREQ(QnPath("C:\\a\\b\\").GetDirLastComponent(), "b");
    EXPECT_STREQ(QnPath("C:\\").GetDirLastComponent(), "");
    EXPECT_STREQ(QnPath("x.txt").GetDirLastComponent(), "");
}

TEST(QnPath, BuildsAndChangesComponents)
{
    QnPath path;
    // The caller may leave out the punctuation: "C", "dir", "n" and "txt" gain the colon, the
    // separators and the dot.
    EXPECT_TRUE(path.MakePath("C", "dir", "n", "txt"));
    EXPECT_STREQ(path, "C:\\dir\\n.txt");
    // Blanks at the end of the directory and of the name are dropped, and an empty extension adds
    // no dot, so the result ends in "name" and not in "name.".
    EXPECT_TRUE(path.MakePath(QnOSAL::EDriveNumber(3), "a\\b ", "name ", ""));
    EXPECT_STREQ(path, "D:\\a\\b\\name");
    // The static form writes into its first argument, replacing what the calls before left there.
    // Punctuation already present, such as the separator after the share and the dot in ".z", is
    // not doubled.
    EXPECT_TRUE(QnPath::MakePath(path, "\\\\srv\\share\\", "x", "y", ".z"));
    EXPECT_STREQ(path, "\\\\srv\\share\\x\\y.z");
    EXPECT_STREQ(QnPath(QnOSAL::EDriveNumber(2)), "C:\\");

    QnPath file("C:\\dir\\file.txt");
    file.SetExt("bak");
    EXPECT_STREQ(file, "C:\\dir\\file.bak");
    file.SetFileNameAndExt("x.tar.gz");
    EXPECT_STREQ(file.GetFileName(), "x.tar");
    EXPECT_STREQ(file.GetExt(), ".gz");
    // A name without a dot also removes the old extension; if ".gz" stayed, the path would read
    // "noext.gz".
    file.SetFileNameAndExt("noext");
    EXPECT_STREQ(file, "C:\\dir\\noext");
    // The root is given with a closing separator, which must not be added to the one that starts
    // the directory, or the path would hold "E:\\dir".
    file.SetRoot("E:\\");
    EXPECT_STREQ(file, "E:\\dir\\noext");
    file.SetRoot(QnOSAL::eDriveA);
    EXPECT_STREQ(file, "A:\\dir\\noext");
    file.SetDir("other\\deeper");
    EXPECT_STREQ(file, "A:\\other\\deeper\\noext");
    file.SetFileName("f");
    EXPECT_STREQ(file, "A:\\other\\deeper\\f");
    file.SetExt(".e");
    // Clearing the name drops the extension ".e" set just before as well, so what remains is a
    // pure directory and not a file called ".e".
    file.SetFileName("");
    EXPECT_STREQ(file, "A:\\other\\deeper\\");
    EXPECT_TRUE(file.IsDirectory());
    file.SetFileNameAndExt("back.txt");
    // The text has no closing separator, yet "in" is taken as the last directory and not as a file
    // name. The name "back.txt" survives the change of root and directory.
    file.SetRootAndDir("\\\\srv\\share\\in");
    EXPECT_STREQ(file, "\\\\srv\\share\\in\\back.txt");

    // Changing one component keeps the root folder of a path without drive.
    QnPath rooted("\\x.txt");
    rooted.SetExt("bak");
    EXPECT_STREQ(rooted, "\\x.bak");
}

TEST(QnPath, MovesThroughDirectories)
{
    QnPath path("C:\\a\\b\\f.txt");
    // Only the last directory is removed and the file name stays, so "C:\a\b\f.txt" becomes
    // "C:\a\f.txt". Once the directory is "\", a further step answers false and changes nothing. A
    // path without a directory has no parent to go to either.
    EXPECT_TRUE(path.GotoParent());
    EXPECT_STREQ(path, "C:\\a\\f.txt");
    EXPECT_TRUE(path.GotoParent());
    EXPECT_STREQ(path.GetDir(), "\\");
    EXPECT_FALSE(path.GotoParent());
    EXPECT_STREQ(path, "C:\\f.txt");
    EXPECT_FALSE(QnPath("f.txt").GotoParent());

    QnPath messy("C:\\a\\.\\b\\..\\c\\x");
    // The "." is dropped and "b\.." cancels itself out, which leaves "C:\a\c\x" with its case
    // untouched. MakePretty below resolves the dots too, but also lowers every letter, including
    // the drive's.
    EXPECT_TRUE(messy.Canonicalize());
    EXPECT_STREQ(messy, "C:\\a\\c\\x");
    QnPath pretty("C:\\A\\.\\B\\File.TXT");
    EXPECT_TRUE(pretty.MakePretty());
    EXPECT_STREQ(pretty, "c:\\a\\b\\file.txt");

    QnPath last("C:\\a\\b\\f.txt");
    EXPECT_TRUE(last.SetDirLastComponent("z"));
    EXPECT_STREQ(last, "C:\\a\\z\\f.txt");
    QnPath noDir("f.txt");
    // With no last directory to replace, the call adds one instead of failing.
    EXPECT_TRUE(noDir.SetDirLastComponent("d"));
    EXPECT_STREQ(noDir, "d\\f.txt");

    QnPath base("C:\\base\\f.txt");
    EXPECT_TRUE(base.AppendDir("sub\\deeper"));
    EXPECT_STREQ(base, "C:\\base\\sub\\deeper\\f.txt");
    // The added directory goes behind the present one and in front of the file name, and ".." is
    // resolved on the way: "sub\deeper" plus "..\other" ends as "sub\other".
    EXPECT_TRUE(base.AppendDir(QnPath("..\\other\\")));
    EXPECT_STREQ(base, "C:\\base\\sub\\other\\f.txt");
    // A directory with its own root or with a file name cannot be appended. The comparison after
    // the two refusals proves that neither left a half-changed path.
    EXPECT_FALSE(base.AppendDir(QnPath("D:\\x\\")));
    EXPECT_FALSE(base.AppendDir(QnPath("x\\file.txt")));
    EXPECT_STREQ(base, "C:\\base\\sub\\other\\f.txt");
}

TEST(QnPath, ComparesCanonicalFormsWithoutCase)
{
    // Equality ignores case and resolves "." and ".." first, so "C:\a\.\b\..\file.txt" equals
    // "C:\a\file.txt". The right side may be a path, a string or plain text.
    EXPECT_TRUE(QnPath("C:\\Dir\\File.txt") == QnPath("c:\\dir\\file.TXT"));
    EXPECT_TRUE(QnPath("C:\\a\\.\\b\\..\\file.txt") == "C:\\a\\file.txt");
    EXPECT_TRUE(QnPath("C:\\a\\b\\..\\") == QnString("C:\\a\\"));
    EXPECT_TRUE(QnPath("C:\\a\\x.txt") != "C:\\b\\x.txt");
    EXPECT_FALSE(QnPath("C:\\a\\x.txt") != QnPath("C:\\A\\X.TXT"));
}

TEST(QnPath, CombinesRelativeAndAbsolutePaths)
{
    QnPath result;
    // The two paths may come in either order: the one with the root becomes the base.
    EXPECT_TRUE(QnPath::CombinePath(QnPath("sub\\x.txt"), QnPath("C:\\base\\"), result));
    EXPECT_STREQ(result, "C:\\base\\sub\\x.txt");
    EXPECT_TRUE(QnPath::CombinePath(QnPath("C:\\base\\"), QnPath("sub\\x.txt"), result));
    EXPECT_STREQ(result, "C:\\base\\sub\\x.txt");
    // A leading separator does not turn the second path into a rooted one that replaces the base;
    // it is still appended below "C:\base\".
    EXPECT_TRUE(QnPath::CombinePath(QnPath("C:\\base\\"), QnPath("\\sub\\x.txt"), result));
    EXPECT_STREQ(result, "C:\\base\\sub\\x.txt");
    EXPECT_TRUE(QnPath::CombinePath(QnPath("a\\"), QnPath("b\\y.z"), result));
    EXPECT_STREQ(result, "a\\b\\y.z");
    // Two paths with roots cannot be combined. The result still holds "a\b\y.z" from the call
    // before, so its emptiness shows that failure clears it.
    EXPECT_FALSE(QnPath::CombinePath(QnPath("C:\\a\\"), QnPath("D:\\b\\x"), result));
    EXPECT_TRUE(result.IsEmpty());
}

TEST(QnPath, RelativeAndCommonPaths)
{
    QnString relative;
    // The start is the directory that holds x.txt, not the file itself, so one ".." leads from
    // "C:\a\b\" to "C:\a\". Counting the file as a level would give two.
    EXPECT_TRUE(QnPath("C:\\a\\b\\x.txt").RelativePathTo("C:\\a\\c\\y.txt", relative));
    EXPECT_STREQ(relative, "..\\c\\y.txt");
    QnPath relativePath;
    EXPECT_TRUE(QnPath("C:\\a\\").RelativePathTo(QnPath("C:\\b\\"), relativePath));
    EXPECT_STREQ(relativePath, "..\\b\\");
    EXPECT_FALSE(QnPath("C:\\a\\").RelativePathTo("D:\\b\\", relative));
    EXPECT_TRUE(relative.IsEmpty());

    EXPECT_STREQ(QnPath("C:\\a\\b\\").GetCommonPath("C:\\a\\c\\"), "C:\\a\\");
    EXPECT_STREQ(QnPath("C:\\a\\b\\x.txt").GetCommonPath("C:\\a\\b\\y.txt"), "C:\\a\\b\\");
    // Two equal paths: the whole path is common, however close it comes to MAX_PATH.
    EXPECT_STREQ(QnPath("C:\\a\\b\\x.txt").GetCommonPath("C:\\a\\b\\x.txt"), "C:\\a\\b\\x.txt");
    // The text has 3 + 255 + 1 = 259 characters, the longest that fits into MAX_PATH together with
    // its terminating NUL. An off-by-one in a limit check would make the result empty or short.
    const std::string nearLimit = "C:\\" + std::string(MAX_PATH - 5, 'p') + "\\";
    EXPECT_EQ(std::string(QnPath(nearLimit.c_str()).GetCommonPath(QnString(nearLimit.c_str()))), nearLimit);
    EXPECT_STREQ(QnPath("C:\\a\\").GetCommonPath("D:\\a\\"), "");
    EXPECT_STREQ(QnPath::GetCommonPath(QnString("C:\\x\\y\\"), QnString("C:\\x\\z\\")), "C:\\x\\");

    EXPECT_TRUE(QnPath("C:\\a\\b\\c\\").IsSubPath(QnPath("C:\\a\\")));
    // A path is not below itself, and "C:\ab\" is not below "C:\a\" although the texts begin
    // alike: the comparison must stop at component borders. IsDirectSubDir further asks for
    // exactly one level, so "C:\a\b\c\" fails there.
    EXPECT_FALSE(QnPath("C:\\a\\").IsSubPath(QnPath("C:\\a\\")));
    EXPECT_FALSE(QnPath("C:\\ab\\").IsSubPath(QnPath("C:\\a\\")));
    EXPECT_TRUE(QnPath("C:\\a\\b\\").IsDirectSubDir(QnPath("C:\\a\\")));
    EXPECT_FALSE(QnPath("C:\\a\\b\\c\\").IsDirectSubDir(QnPath("C:\\a\\")));
    EXPECT_FALSE(QnPath("C:\\").IsDirectSubDir(QnPath("C:\\")));
    EXPECT_TRUE(QnPath("C:\\a\\x").IsSameRoot("c:\\b\\"));
    EXPECT_FALSE(QnPath("C:\\a\\x").IsSameRoot(QnPath("D:\\a\\x")));
}

TEST(QnPath, TextHelpers)
{
    // Numbers 0 to 25 stand for A to Z. 26 is the first one past the end and, like the UNC value,
    // gives empty text instead of a made-up letter.
    EXPECT_STREQ(QnPath::GetRootFromDriveNumber(QnOSAL::eDriveA), "A:");
    EXPECT_STREQ(QnPath::GetRootFromDriveNumber(QnOSAL::eDriveZ), "Z:");
    EXPECT_STREQ(QnPath::GetRootFromDriveNumber(QnOSAL::EDriveNumber(26)), "");
    EXPECT_STREQ(QnPath::GetRootFromDriveNumber(QnOSAL::eDriveUNC), "");
    struct DriveCase
    {
        // A root counts when it has one or two characters and begins with a letter of either case.
        // The second character is not checked, so "Z?" gives 25, while the three characters of
        // "C:\" give -1.
        const char* root;
        int drive;
    } drives[] = {{"C:", 2}, {"c", 2}, {"Z?", 25}, {"", -1}, {"C:\\", -1}, {"\\\\", -1}, {"1:", -1}};
    for (const DriveCase& c : drives)
        EXPECT_EQ(QnPath::GetDriveNumberFromRoot(c.root), c.drive) << c.root;

    struct TextCase
    {
        // The helpers share one signature and change their argument in place, so a function
        // pointer lets a single loop run them all.
        void (*op)(QnString&);
        const char* in;
        const char* out;
    } cases[] = {
        {QnPath::VerifyTrailingPathSeparator, "a", "a\\"},
        {QnPath::VerifyTrailingPathSeparator, "a/", "a/"},
        {QnPath::VerifyTrailingBackSlash, "", ""},
        {QnPath::VerifyLeadingPathSeparator, "a", "\\a"},
        {QnPath::VerifyLeadingBackSlash, "/a", "/a"},
        {QnPath::VerifyLeadingPeriod, "txt", ".txt"},
        {QnPath::VerifyLeadingPeriod, ".txt", ".txt"},
        {QnPath::VerifyRootColon, "C", "C:"},
        {QnPath::VerifyRootColon, "C:\\/", "C:"},
        {QnPath::VerifyRootColon, "C:", "C:"},
        {QnPath::VerifyRootColon, "\\\\srv\\share\\", "\\\\srv\\share\\"},
        {QnPath::VerifyRootColon, "http://host", "http://host"},
        {QnPath::TrimTrailingSpaces, "dir \\\\", "dir"},
        {QnPath::TrimTrailingSpaces, "dir\\ ", "dir\\"},
        {QnPath::TrimTrailingDots, "name...", "name"},
        {QnPath::TrimTrailingDots, "name..\\", "name\\"},
        {QnPath::TrimTrailingDots, "...", ""},
        {QnPath::TrimTrailingDots, "", ""},
    };
    for (const TextCase& c : cases)
    {
        QnString text(c.in);
        c.op(text);
        EXPECT_STREQ(text, c.out) << c.in;
    }
    EXPECT_STREQ(QnPath::PathSeparator, "\\");
    EXPECT_STREQ(QnPath::UPnPProtocol, "upnp://");
}

TEST(QnPath, CorrectsTextsForTheFileSystem)
{
    struct Case
    {
        const char* in;
        const char* out;
        // This is the expected return value, which does not tell whether the text changed:
        // dropping control characters or trailing dots alters the text but still answers false.
        bool replaced;
    } cases[] = {
        {"a?b*c:d", "ab-c;d", true},
        {"C:x", "C:x", false},
        {"C:\\dir\\a\x01\x1f\x7f.txt", "C:\\dir\\a.txt", false},
        {"\"q\"<a>|b/c", "'q'(a)!b-c", true},
        {"name...", "name", false},
        {"", "", false},
    };
    for (const Case& c : cases)
    {
        QnString text(c.in);
        EXPECT_EQ(QnPath::CorrectPathForFileSystem(text), c.replaced) << c.in;
        EXPECT_STREQ(text, c.out) << c.in;
    }
    // In a single component a separator is not allowed either, so both slashes become "-". The
    // colon turns into a blank here, whereas in a whole path it turns into ";" unless it follows
    // the drive letter. The blanks at the end are cut off.
    QnString component("a:b\\c/d  ");
    EXPECT_TRUE(QnPath::CorrectPathComponentForFileSystem(component));
    EXPECT_STREQ(component, "a b-c-d");
    QnString clean("abc");
    EXPECT_FALSE(QnPath::CorrectPathComponentForFileSystem(clean));

    QnPath local("C:\\dir\\a|b.txt");
    EXPECT_TRUE(QnPath::CorrectPathForFileSystem(local));
    EXPECT_STREQ(local, "C:\\dir\\a!b.txt");
    // Correcting a path object must also renew its parts, so the name is checked besides the
    // whole. A UNC path is left as it is and answers false, even with the same character in it.
    EXPECT_STREQ(local.GetFileName(), "a!b");
    QnPath network("\\\\srv\\share\\a|b.txt");
    EXPECT_FALSE(QnPath::CorrectPathForFileSystem(network));
    EXPECT_STREQ(network, "\\\\srv\\share\\a|b.txt");
}

TEST(QnPath, SpecialFoldersAgreeWithThePlatform)
{
    // The position in this table is the numeric ESpecialFolders value and the entry is the shell's
    // id for that folder, so the order must follow the enum. 0x05 stands at positions 17 and 35:
    // two enum values lead to the same folder.
    const int csidls[] = {0x1A, 0x23, 0x2E, 0x17, 0x16, 0x18, 0x2D, 0x21, 0x00, 0x10, 0x11, 0x06, 0x14, 0x20,
                          0x1C, 0x0D, 0x27, 0x05, 0x28, 0x15, 0x26, 0x2B, 0x25, 0x24, 0x12, 0x13, 0x30, 0x3B,
                          0x2F, 0x35, 0x3A, 0x36, 0x37, 0x3D, 0x31, 0x05, 0x0E, 0x2A, 0x2C, 0x38, 0x39, 0x29};
    for (int id = 0; id < 42; ++id)
    {
        char buffer[MAX_PATH] = "";
        // FALSE asks the shell not to create a missing folder, so the test leaves the machine
        // unchanged. The buffer is tested as well because an empty path gives nothing to compare.
        if (!SHGetSpecialFolderPathA(nullptr, buffer, csidls[id], FALSE) || !buffer[0])
            continue; // the library then asks the known-folder function; checked below where it matters
        QnPath folder(static_cast<QnPath::ESpecialFolders>(id), nullptr);
        EXPECT_EQ(std::string(folder), WithSeparator(buffer)) << "id " << id;
        EXPECT_TRUE(folder.IsSpecialFolder(static_cast<QnPath::ESpecialFolders>(id))) << "id " << id;
    }

    char system[MAX_PATH];
    GetSystemDirectoryA(system, MAX_PATH);
    EXPECT_EQ(std::string(QnPath(QnPath::eSystem, nullptr)), WithSeparator(system));
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, MAX_PATH);
    EXPECT_EQ(std::string(QnPath(QnPath::eWindows, nullptr)), WithSeparator(windows));
    char temp[MAX_PATH];
    // This call takes the size before the buffer, the reverse of the two above.
    GetTempPathA(MAX_PATH, temp);
    EXPECT_EQ(std::string(QnPath(QnPath::eTemp, nullptr)), WithSeparator(temp));

    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    const QnPath file(QnPath::eExecutableFile, nullptr);
    EXPECT_EQ(std::string(file), std::string(exe));
    // This ties the test to the name of its own program: building it under another name makes the
    // check fail.
    EXPECT_STREQ(file.GetFileNameAndExt(), "test_osal.exe");
    const QnPath folder(QnPath::eExecutableFolder, nullptr);
    // The range ends one past the last backslash, so the expected folder keeps its closing
    // separator.
    EXPECT_EQ(std::string(folder), std::string(exe, strrchr(exe, '\\') + 1));
    EXPECT_EQ(std::string(folder.GetDir()).back(), '\\');

    // Ids beyond either end of the enum fall back to the desktop folder instead of reading outside
    // a table or giving an empty path.
    EXPECT_STREQ(QnPath(static_cast<QnPath::ESpecialFolders>(77), nullptr), QnPath(QnPath::eDesktop, nullptr));
    EXPECT_STREQ(QnPath(static_cast<QnPath::ESpecialFolders>(-1), nullptr), QnPath(QnPath::eDesktop, nullptr));
    EXPECT_STREQ(QnPath(QnPath::ePersonal, nullptr), QnPath(QnPath::eMyDocuments, nullptr));
    // The second constructor argument is a subfolder put below the special one, and the result is
    // closed with a separator like any other folder.
    EXPECT_EQ(std::string(QnPath(QnPath::eAppData, "Vendor\\Product")),
              std::string(QnPath(QnPath::eAppData, nullptr)) + "Vendor\\Product\\");

    // The separator is needed so that the last component counts as a directory and not as a file
    // name. Without an id, the question is whether the path is one of the special folders at all.
    EXPECT_TRUE(QnPath(WithSeparator(system).c_str()).IsSpecialFolder());
    EXPECT_TRUE(QnPath::IsSpecialFolder(QnPath(temp), QnPath::eTemp));
    EXPECT_FALSE(QnPath("C:\\surely\\not\\special\\").IsSpecialFolder());
}
