// The INI reader cache and the control-template cache of CQNGUIUtils.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "QNControlTemplateCacheEntry.h"
#include "QNGUIUtils.h"
#include "QNIniFileReader.h"
#include "QnTestPaths.h"
#include "SetupTestFiles.h"

using setuptest::ReadTextFile;
using setuptest::WriteTextFile;

namespace
{
// The tests fill and measure the reader cache against this value. It is unsigned, so the cache's
// size is cast to unsigned wherever the two are compared.
constexpr unsigned kDefaultLimit = CQNGUIUtils::DefaultIniFileReaderCacheSize;

// A missing section or key reads as an empty text because the default passed is empty, so a
// comparison fails instead of crashing. The reader itself is used unchecked and must not be null.
std::string Value(CQNIniFileReader* reader, const char* section, const char* key)
{
    char value[64] = {};
    reader->GetProfileString(section, key, "", value, sizeof(value));
    return value;
}

std::string Upper(std::string text)
{
    // The lambda takes unsigned char because toupper is undefined for negative values other than
    // EOF, which a plain char above 127 can be. The text is a copy, so the caller's path keeps its
    // letter case.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// A settings file whose reader counts for about a fifth of the cache's default limit.
std::string BigIniText()
{
    std::string text = "[big]\n";
    // The running number keeps the keys distinct. The line for 7 has 66 characters with its line
    // end, and the 1500 lines with the section line make a text of 102396 characters.
    for (int i = 0; i < 1500; ++i)
        text += "key" + std::to_string(i) + "=" + std::string(60, 'v') + "\n";
    return text;
}

// Every test starts with empty caches and the default limit.
class Caches : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The template entries go first because each keeps its reader locked, and clearing the
        // reader cache only detaches a locked reader. In the other order those readers would live
        // on until their entries were dropped.
        CQNGUIUtils::GarbageCollectControlTemplateCacheEntries();
        CQNGUIUtils::ClearIniFileReaderCache();
        // Assigned directly, because SetMaxIniFileReaderCacheSize can refuse a size, or shrink the
        // cache and leave the limit as it was.
        CQNGUIUtils::m_MaxIniFileReaderCacheSize = kDefaultLimit;
        m_folder = qntest::FreshOutputFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    // The caches are static and outlive the test, so they are emptied here as well. A test's own
    // entry pointers are gone by now, so the collection finds only entries that the cache alone
    // holds.
    void TearDown() override
    {
        CQNGUIUtils::GarbageCollectControlTemplateCacheEntries();
        CQNGUIUtils::ClearIniFileReaderCache();
        CQNGUIUtils::m_MaxIniFileReaderCacheSize = kDefaultLimit;
    }

    // Answers the full path, so the call can be nested in a cache request. The temporary string
    // then lives until that request returns.
    std::string File(const std::string& name, const std::string& text)
    {
        const std::string path = m_folder + "\\" + name;
        WriteTextFile(path, text);
        return path;
    }

    // Loads big files until the cache holds at least bytes; answers their paths, oldest first.
    std::vector<std::string> FillTo(unsigned bytes, const std::string& prefix = "big")
    {
        std::vector<std::string> paths;
        // The size is checked before each file, so the last one may carry the cache beyond the
        // bytes asked for. If the cache already holds enough, no file is made and the answer is
        // empty.
        while (static_cast<unsigned>(CQNGUIUtils::GetIniFileReaderCacheSize()) < bytes)
        {
            // The number is the count of paths so far, so the first file is big0.ini. A second
            // fill in the same test needs another prefix, or its names would hit readers that are
            // still cached and add nothing.
            paths.push_back(File(prefix + std::to_string(paths.size()) + ".ini", BigIniText()));
            if (!CQNGUIUtils::GetCachedIniFileReader(paths.back().c_str()))
            {
                // A file that does not load never makes the cache grow, so without the break the
                // loop would not end.
                ADD_FAILURE() << paths.back();
                break;
            }
        }
        return paths;
    }

    // A reader is deleted when it leaves the cache; a modified one then writes its file. Marking a
    // reader modified makes its deletion visible on disk.
    static void Mark(CQNIniFileReader* reader) { reader->WriteProfileString("mark", "deleted", "yes"); }
    static bool MarkedOnDisk(const std::string& path)
    {
        // This is the key and value that Mark sets. As long as the marked reader lives, the change
        // is in memory only and the file does not contain it.
        return ReadTextFile(path).find("deleted=yes") != std::string::npos;
    }

    // Has no backslash at its end. File adds one, and the template tests append it themselves
    // because the template cache takes folder and file name separately.
    std::string m_folder;
};
} // namespace

TEST_F(Caches, OnePathInAnyLetterCaseSharesOneReader)
{
    const std::string path = File("shared.ini", "[a]\nk=1\n");
    CQNIniFileReader* first = CQNGUIUtils::GetCachedIniFileReader(path.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Value(first, "a", "k"), "1");
    // The same pointer shows that the second request was a hit and not a second reading of the
    // file. The count of one entry below confirms it.
    EXPECT_EQ(CQNGUIUtils::GetCachedIniFileReader(Upper(path).c_str()), first);
    EXPECT_EQ(CQNGUIUtils::GetIniFileReaderCacheEntries(), 1);
    EXPECT_GT(CQNGUIUtils::GetIniFileReaderCacheSize(), 0);
}

TEST_F(Caches, MissingFilesAreNotCached)
{
    EXPECT_EQ(CQNGUIUtils::GetCachedIniFileReader((m_folder + "\\missing.ini").c_str()), nullptr);
    EXPECT_EQ(CQNGUIUtils::GetCachedIniFileReader(nullptr), nullptr);
    EXPECT_EQ(CQNGUIUtils::GetIniFileReaderCacheEntries(), 0);
    // A file that exists but cannot be read is not cached either.
    const std::string broken = File("broken.ini", std::string("\0[a]\nk=1\n", 9));
    // The explicit length of 9 keeps the zero byte at the start of the text. Built from the
    // literal alone, the string would end there and the file would be empty.
    EXPECT_EQ(CQNGUIUtils::GetCachedIniFileReader(broken.c_str()), nullptr);
    EXPECT_EQ(CQNGUIUtils::GetIniFileReaderCacheEntries(), 0);
    EXPECT_FALSE(CQNGUIUtils::LockCachedIniFileReader(nullptr, true));
}

TEST_F(Caches, ReloadReadsTheFileFromDiskAgain)
{
    const std::string path = File("reload.ini", "[a]\nk=1\n");
    CQNIniFileReader* old = CQNGUIUtils::GetCachedIniFileReader(path.c_str());
    ASSERT_NE(old, nullptr);
    // The file changes behind the cached reader's back. A plain request does not notice this; only
    // the reload flag makes the cache read the disk again.
    WriteTextFile(path, "[a]\nk=2\n");
    // A hit answers the reader as it was read.
    EXPECT_EQ(Value(CQNGUIUtils::GetCachedIniFileReader(path.c_str()), "a", "k"), "1");
    // The reload puts a new reader in the place of the unlocked old one, so the pointer in old
    // must not be used after this call.
    CQNIniFileReader* fresh = CQNGUIUtils::GetCachedIniFileReader(path.c_str(), true);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(Value(fresh, "a", "k"), "2");
    EXPECT_EQ(CQNGUIUtils::GetIniFileReaderCacheEntries(), 1);
    // A plain request now answers the new reader, so the reload replaced the entry and did not
    // just hand out a private copy.
    EXPECT_EQ(CQNGUIUtils::GetCachedIniFileReader(path.c_str()), fresh);

    // A reload of a path that is not cached is a plain miss.
    const std::string other = File("other.ini", "[b]\nk=3\n");
    CQNIniFileReader* loaded = CQNGUIUtils::GetCachedIniFileReader(other.c_str(), true);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Value(loaded, "b", "k"), "3");
    EXPECT_EQ(CQNGUIUtils::GetIniFileReaderCacheEntries(), 2);
}

TEST_F(Caches, ALockedReaderOutlivesReloadAndClearUntilItsLastUnlock)
{
    const std::string path = File("locked.ini", "[a]\nk=1\n");
    CQNIniFileReader* held = CQNGUIUtils::GetCachedIniFileReader(path.c_str());
    ASSERT_NE(held, nullptr);
    // Two holders lock it.
    EXPECT_TRUE(CQNGUIUtils::LockCachedIniFileReader(held, true));
    // Locks are counted: after two locks, the first unlock below must leave the reader alive and
    // only the second may delete it.
    EXPECT_TRUE(CQNGUIUtils::LockCachedIniFileReader(held, true));

    WriteTextFile(path, "[a]\nk=2\n");
    // The locked reader cannot be deleted, so it leaves the cache and lives on detached, while the
    // path gets a new reader. Both now stand for the same file.
    CQNIniFileReader* fresh = CQNGUIUtils::GetCachedIniFileReader(path.c_str(), true);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(Value(fresh, "a", "k"), "2");
    // The holders' reader still answers.
    EXPECT_EQ(Value(held, "a", "k"), "1");
    // Marked only after the new reader has read the file. From here on the mark can reach the disk
    // only through the deletion of the held reader.
    Mark(held);
    EXPECT_TRUE(CQNGUIUtils::LockCachedIniFileReader(held, false));
    EXPECT_FALSE(MarkedOnDisk(path));
    EXPECT_TRUE(CQNGUIUtils::LockCachedIniFileReader(held, false));
    EXPECT_TRUE(MarkedOnDisk(path)) << "the last unlock deletes the reader, which writes its change";
    // The reader is gone, so this answer has to come from comparing the pointer with the known
    // readers, never from reading through it.
    EXPECT_FALSE(CQNGUIUtils::LockCachedIniFileReader(held, false));

    // Clearing the cache detaches a locked reader the same way.
    const std::string second = File("cleared.ini", "[a]\nk=5\n");
    CQNIniFileReader* kept = CQNGUIUtils::GetCachedIniFileReader(second.c_str());
    ASSERT_NE(kept, nullptr);
    CQNGUIUtils::LockCachedIniFileReader(kept, true);
    CQNGUIUtils::ClearIniFileReaderCache();
    // A detached reader no longer counts as an entry, although its holder can still read from it.
    EXPECT_EQ(CQNGUIUtils::GetIniFileReaderCacheEntries(), 0);
    EXPECT_EQ(Value(kept, "a", "k"), "5");
    Mark(kept);
    EXPECT_FALSE(MarkedOnDisk(second));
    CQNGUIUtils::LockCachedIniFileReader(kept, false);
    EXPECT_TRUE(MarkedOnDisk(second));
}

TEST_F(Caches, LoadingAboveTheLimitEvictsTheLeastRecentlyUsedUnlockedReaders)
{
    // One byte above the limit makes sure that the next load finds the cache too full and has to
    // evict.
    const std::vector<std::string> paths = FillTo(kDefaultLimit + 1, "lru");
    // Four are needed: one to lock, one to use again, one to be evicted first and at least one
    // more behind it.
    ASSERT_GE(paths.size(), 4u);
    const int before = CQNGUIUtils::GetIniFileReaderCacheEntries();
    // The oldest is locked, the second oldest used again: the third is the least recently used.
    CQNIniFileReader* locked = CQNGUIUtils::GetCachedIniFileReader(paths[0].c_str());
    CQNGUIUtils::LockCachedIniFileReader(locked, true);
    CQNIniFileReader* used = CQNGUIUtils::GetCachedIniFileReader(paths[1].c_str());
    std::vector<CQNIniFileReader*> readers;
    // Every request here is meant as a hit that refreshes its reader, so after the loop the order
    // of use is the order of the paths. The first two are marked after the loop.
    for (const std::string& path : paths)
    {
        readers.push_back(CQNGUIUtils::GetCachedIniFileReader(path.c_str()));
        if (path != paths[0] && path != paths[1])
            Mark(readers.back());
    }
    // Refreshed again after the loop, so that paths[1] is more recent than the others.
    Mark(locked);
    Mark(used);
    // This moves paths[1] behind all the others. The order from oldest to newest is now 0, 2, 3
    // and so on, then 1. With 0 locked, 2 is the first that may go.
    CQNGUIUtils::GetCachedIniFileReader(paths[1].c_str());

    const std::string next = File("next.ini", "[a]\nk=1\n");
    CQNIniFileReader* added = CQNGUIUtils::GetCachedIniFileReader(next.c_str());
    ASSERT_NE(added, nullptr);
    // Without an eviction the count would be exactly before + 1, so anything less means that at
    // least one reader left.
    EXPECT_LT(CQNGUIUtils::GetIniFileReaderCacheEntries(), before + 1);
    // The new reader's own size is taken off, since the 80 % mark applies to the readers that were
    // left when it was added.
    EXPECT_LE(static_cast<unsigned>(CQNGUIUtils::GetIniFileReaderCacheSize()) - added->GetMemorySize(false),
              kDefaultLimit / 5 * 4);
    EXPECT_FALSE(MarkedOnDisk(paths[0])) << "a locked reader is never evicted";
    EXPECT_FALSE(MarkedOnDisk(paths[1])) << "the reader used last stays";
    EXPECT_TRUE(MarkedOnDisk(paths[2])) << "the least recently used unlocked reader goes first";
    // Unlocked again so that TearDown's clearing can delete the reader. A locked one would only be
    // detached and never freed.
    CQNGUIUtils::LockCachedIniFileReader(locked, false);
}

TEST_F(Caches, SetMaxRefusesSmallLimitsAndShrinksAFullerCache)
{
    // 0x40000 is 262144 bytes and is refused with the limit unchanged; 0x100000 is 1048576 bytes
    // and is accepted.
    EXPECT_FALSE(CQNGUIUtils::SetMaxIniFileReaderCacheSize(0x40000));
    EXPECT_EQ(CQNGUIUtils::m_MaxIniFileReaderCacheSize, kDefaultLimit);
    EXPECT_TRUE(CQNGUIUtils::SetMaxIniFileReaderCacheSize(0x100000));
    EXPECT_EQ(CQNGUIUtils::m_MaxIniFileReaderCacheSize, 0x100000u);

    // With the cache holding more than the size asked for, the limit stays and the cache shrinks to
    // 80 % of that size.
    FillTo(kDefaultLimit);
    // The shrinking is tested only if the cache really holds that much, so the test stops here
    // otherwise.
    ASSERT_GE(static_cast<unsigned>(CQNGUIUtils::GetIniFileReaderCacheSize()), kDefaultLimit);
    const int entries = CQNGUIUtils::GetIniFileReaderCacheEntries();
    // The answer is true because the cache was shrunk, although the limit is not set. A caller
    // cannot take true to mean that the new limit is in force.
    EXPECT_TRUE(CQNGUIUtils::SetMaxIniFileReaderCacheSize(kDefaultLimit));
    EXPECT_EQ(CQNGUIUtils::m_MaxIniFileReaderCacheSize, 0x100000u);
    EXPECT_LE(static_cast<unsigned>(CQNGUIUtils::GetIniFileReaderCacheSize()), kDefaultLimit / 5 * 4);
    EXPECT_LT(CQNGUIUtils::GetIniFileReaderCacheEntries(), entries);
}

TEST_F(Caches, ASingleReaderIsNotReduced)
{
    // Five big texts, each followed by a short section line, make 5 * (102396 + 5) = 512005
    // characters in one file, so that a single reader fills the cache.
    std::string huge;
    for (int i = 0; i < 5; ++i)
        huge += BigIniText() + "[s" + std::to_string(i) + "]\n";
    CQNIniFileReader* reader = CQNGUIUtils::GetCachedIniFileReader(File("huge.ini", huge).c_str());
    ASSERT_NE(reader, nullptr);
    ASSERT_GE(static_cast<unsigned>(CQNGUIUtils::GetIniFileReaderCacheSize()), kDefaultLimit);
    // The only reader is kept even though it is larger than the size asked for. Nothing can be
    // given up, so the answer is false.
    EXPECT_FALSE(CQNGUIUtils::SetMaxIniFileReaderCacheSize(kDefaultLimit));
    EXPECT_EQ(CQNGUIUtils::GetIniFileReaderCacheEntries(), 1);
}

TEST_F(Caches, ATemplateFileIsReadOnceAndSharedByFolderAndFileInAnyCase)
{
    const std::string folder = m_folder + "\\";
    File("skin.ini", "[general]\n[button]\ncontrolClass=QNButton\n");
    CQNControlTemplateCacheEntryPtr first = CQNGUIUtils::GetControlTemplateCacheEntry(folder.c_str(), "skin.ini", true);
    ASSERT_TRUE(first);
    EXPECT_EQ(first.GetRefCount(), 2) << "held by the cache and by the caller";
    EXPECT_EQ(first->GetFolder(), folder);
    EXPECT_EQ(first->GetFileName(), "skin.ini");
    // The entry uses the reader of the reader cache itself, so this request is a hit and adds no
    // entry to the count taken next.
    EXPECT_EQ(first->GetIniFileReader(), CQNGUIUtils::GetCachedIniFileReader((folder + "skin.ini").c_str()));
    const int readers = CQNGUIUtils::GetIniFileReaderCacheEntries();

    CQNControlTemplateCacheEntryPtr again =
        CQNGUIUtils::GetControlTemplateCacheEntry(Upper(folder).c_str(), "SKIN.INI", true);
    EXPECT_EQ(again.GetPtr(), first.GetPtr());
    // The cache, first and again each hold one reference to the same entry.
    EXPECT_EQ(first.GetRefCount(), 3);
    EXPECT_EQ(CQNGUIUtils::GetIniFileReaderCacheEntries(), readers);

    // Not cached and not to be made: nothing is read.
    File("other.ini", "[general]\n");
    // The last argument decides whether a missing entry is made. With false the request is a
    // lookup only, and the unchanged reader count shows that the file was not opened.
    EXPECT_FALSE(CQNGUIUtils::GetControlTemplateCacheEntry(folder.c_str(), "other.ini", false));
    EXPECT_EQ(CQNGUIUtils::GetIniFileReaderCacheEntries(), readers);
    // A missing file makes no entry.
    EXPECT_FALSE(CQNGUIUtils::GetControlTemplateCacheEntry(folder.c_str(), "missing.ini", true));
    // Asked again without making it, to show that the failed attempt above left no empty entry
    // behind.
    EXPECT_FALSE(CQNGUIUtils::GetControlTemplateCacheEntry(folder.c_str(), "missing.ini", false));
    EXPECT_FALSE(CQNGUIUtils::GetControlTemplateCacheEntry(nullptr, "skin.ini", true));
}

TEST_F(Caches, GarbageCollectionDropsEntriesOnlyTheCacheHolds)
{
    const std::string folder = m_folder + "\\";
    File("held.ini", "[general]\n");
    File("dropped.ini", "[general]\n");
    CQNControlTemplateCacheEntryPtr held = CQNGUIUtils::GetControlTemplateCacheEntry(folder.c_str(), "held.ini", true);
    // The returned pointer is a temporary that dies at the end of the statement, so from here on
    // only the cache holds this entry.
    CQNGUIUtils::GetControlTemplateCacheEntry(folder.c_str(), "dropped.ini", true);
    ASSERT_TRUE(held);
    // Shows that the entry stays cached without other holders until a collection runs. This
    // pointer, too, is released before the next statement.
    EXPECT_TRUE(CQNGUIUtils::GetControlTemplateCacheEntry(folder.c_str(), "dropped.ini", false));

    EXPECT_TRUE(CQNGUIUtils::GarbageCollectControlTemplateCacheEntries());
    EXPECT_FALSE(CQNGUIUtils::GetControlTemplateCacheEntry(folder.c_str(), "dropped.ini", false));
    CQNControlTemplateCacheEntryPtr still =
        CQNGUIUtils::GetControlTemplateCacheEntry(folder.c_str(), "held.ini", false);
    EXPECT_EQ(still.GetPtr(), held.GetPtr());

    // Once every other holder lets go, the next collection drops it and a request reads it anew.
    still = CQNControlTemplateCacheEntryPtr();
    // Both pointers must be released. Either one alone would keep the entry through the
    // collection.
    held = CQNControlTemplateCacheEntryPtr();
    EXPECT_TRUE(CQNGUIUtils::GarbageCollectControlTemplateCacheEntries());
    EXPECT_FALSE(CQNGUIUtils::GetControlTemplateCacheEntry(folder.c_str(), "held.ini", false));
    CQNControlTemplateCacheEntryPtr anew = CQNGUIUtils::GetControlTemplateCacheEntry(folder.c_str(), "held.ini", true);
    ASSERT_TRUE(anew);
    // Only the cache and anew hold the entry, so it shares nothing with the one dropped before.
    EXPECT_EQ(anew.GetRefCount(), 2);
}

TEST_F(Caches, ATemplateEntryKeepsItsReaderLockedForItsWholeLife)
{
    const std::string folder = m_folder + "\\";
    const std::string path = File("template.ini", BigIniText());
    CQNControlTemplateCacheEntryPtr entry =
        CQNGUIUtils::GetControlTemplateCacheEntry(folder.c_str(), "template.ini", true);
    ASSERT_TRUE(entry);
    // The mark makes the deletion of the template's reader visible in its file, as in the tests
    // above.
    Mark(entry->GetIniFileReader());

    // The template file's reader is the oldest, yet loading beyond the limit passes it by.
    const std::vector<std::string> first = FillTo(kDefaultLimit + 1, "first");
    CQNGUIUtils::GetCachedIniFileReader(File("overflow1.ini", "[a]\n").c_str());
    EXPECT_FALSE(MarkedOnDisk(path));
    // With nothing evicted there would be first.size() + 2 readers: the fill, the template's and
    // the overflow file's. Fewer proves that an eviction ran and spared the template's reader, so
    // the check before it means something.
    ASSERT_LT(CQNGUIUtils::GetIniFileReaderCacheEntries(), static_cast<int>(first.size()) + 2);

    // Dropped by garbage collection, the entry unlocks it: as the oldest it is the next to go.
    entry = CQNControlTemplateCacheEntryPtr();
    // Releasing the pointer is not enough, since the cache still holds the entry. Only the
    // collection destroys it and with it the lock on the reader.
    CQNGUIUtils::GarbageCollectControlTemplateCacheEntries();
    EXPECT_FALSE(MarkedOnDisk(path));
    // The new prefix gives new files. They bring the cache above the limit again without
    // refreshing the readers of the first fill.
    FillTo(kDefaultLimit + 1, "second");
    CQNGUIUtils::GetCachedIniFileReader(File("overflow2.ini", "[a]\n").c_str());
    EXPECT_TRUE(MarkedOnDisk(path));
}
