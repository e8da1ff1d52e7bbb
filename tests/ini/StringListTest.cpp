// The packed string lists: buffer layouts, the hash, lookups, orders, bulk building and object
// ownership, and a randomised run against a plain model.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "QnStringList.h"
#include "QnStringMap.h"
#include "QnStringObjMap.h"

namespace
{
// The miss answer of HasString and HasEntry. Index 0 is a valid hit, so a result has to be
// compared with this value and not tested for zero.
const unsigned long kNone = 0xFFFFFFFFUL;
// Passed as a length, it makes the list take a text up to its terminating null. It stands for one
// whole text, not for several.
const size_t kWholeList = static_cast<size_t>(-1);

// Reaches the list's own hash, which decides the hash order.
struct HashProbe : CQnStringList
{
    explicit HashProbe(bool ci) : CQnStringList(ci) {}
    // The length leaves out the terminator, so the closing null does not enter the hash.
    unsigned int Hash(const char* text) const { return CalcHash(text, std::strlen(text)); }
};

// An empty list converts to a null pointer, which may not be passed to the std::string
// constructor. The explicit length keeps the nulls between the entries, where a plain C string
// would stop at the first.
std::string Bytes(const char* p, size_t n)
{
    return p ? std::string(p, n) : std::string();
}

// Walks the indexes, so the result follows the current indexing order and not necessarily the
// order in the buffer.
std::vector<std::string> Texts(const CQnStringList& list)
{
    std::vector<std::string> out;
    for (unsigned long i = 0; i < list.GetCount(); ++i)
        out.push_back(list.GetAt(i));
    return out;
}

// Counts live objects so that ownership faults show as a wrong count (or a crash on a double delete).
struct Tracked
{
    // Shared by every object of the program run, so a test that counts has to set it to zero
    // first.
    static int live;
    int value;
    // An implicit copy would not pass through here, yet its destructor would count down. The tests
    // therefore hand these objects around by pointer.
    explicit Tracked(int v) : value(v) { ++live; }
    ~Tracked() { --live; }
};
int Tracked::live = 0;
} // namespace

// Each step multiplies first and then mixes in the byte. For "abc": 0 ^ 0x61 gives 0x61, times the
// prime and ^ 0x62 gives 0xEBD7C7C7, times the prime and ^ 0x63 gives 0xF355C740. All arithmetic
// wraps at 32 bits.
TEST(StringList, HashIsMultiplyThenXorFromZero)
{
    HashProbe cs(false), ci(true);
    EXPECT_EQ(cs.Hash("abc"), 0xF355C740u);
    EXPECT_EQ(cs.Hash("a"), 0x61u);
    EXPECT_EQ(ci.Hash("ABC"), 0xF355C740u);
    // A byte of 0x80 or more is mixed in sign-extended.
    EXPECT_EQ(cs.Hash("\x80"), 0xFFFFFF80u);
    EXPECT_EQ(CQnStringList::g_fnv_prime, 0x811C9DC5u);
    // Two different texts with the same hash. The collision test and the key pool of the random
    // run depend on this pair, so a change to the hash would need a new one.
    EXPECT_EQ(cs.Hash("bgrn"), cs.Hash("wkha"));
}

// A lookup that trusted the hash alone could answer one text for the other. Both the normal mode
// and maximum speed, which keeps the list in hash order, are tried.
TEST(StringList, CollidingTextsAreBothFound)
{
    for (bool speed : {false, true})
    {
        CQnStringList list(true);
        list.MaximumSpeed(speed);
        ASSERT_TRUE(list.Add("bgrn", kWholeList));
        ASSERT_TRUE(list.Add("wkha", kWholeList));
        unsigned long b = list.HasString("bgrn"), w = list.HasString("WKHA");
        ASSERT_NE(b, kNone);
        ASSERT_NE(w, kNone);
        EXPECT_NE(b, w);
        EXPECT_STREQ(list.GetAt(b), "bgrn");
        EXPECT_STREQ(list.GetAt(w), "wkha");
        EXPECT_TRUE(list.Delete("bgrn", kWholeList));
        EXPECT_EQ(list.HasString("bgrn"), kNone);
        // Looked up again because w was taken before the delete, and removing an entry may shift
        // the indexes behind it.
        EXPECT_STREQ(list.GetAt(list.HasString("wkha")), "wkha");
    }
}

// Each text is followed by its null and the list by one more: "a" and "bc" take 2 + 3 + 1 = 6
// bytes. Removing the last entry leaves no lone closing null behind but a length of 0 and a null
// pointer.
TEST(StringList, BufferLayoutOfAList)
{
    CQnStringList list;
    // An empty text would put a null where the end of the list is expected, so it is refused, just
    // like a null pointer or a length of 0.
    EXPECT_FALSE(list.Add("", kWholeList));
    EXPECT_FALSE(list.Add(nullptr, kWholeList));
    EXPECT_FALSE(list.Add("x", 0));
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(static_cast<const char*>(list), nullptr);

    ASSERT_TRUE(list.Add("a", kWholeList));
    ASSERT_TRUE(list.Add("bc", kWholeList));
    EXPECT_EQ(list.GetLen(), 6u);
    EXPECT_EQ(Bytes(list, 6), std::string("a\0bc\0\0", 6));
    EXPECT_TRUE(list.Delete("a", kWholeList));
    EXPECT_EQ(list.GetLen(), 4u);
    EXPECT_EQ(Bytes(list, 4), std::string("bc\0\0", 4));
    EXPECT_TRUE(list.Delete("bc", kWholeList));
    EXPECT_EQ(list.GetLen(), 0u);
    EXPECT_EQ(static_cast<const char*>(list), nullptr);
    EXPECT_FALSE(list.Delete("bc", kWholeList));
}

// A map stores key, null, value, null for each pair. "k" with "v" takes 4 bytes, "x" without a
// value takes 3, and the closing null makes 8. Since an empty value also produces two nulls in a
// row, the end of a map cannot be found by searching for a double null; the pairs have to be
// walked.
TEST(StringList, BufferLayoutOfAMap)
{
    CQnStringMap map;
    ASSERT_TRUE(map.Add("k", kWholeList, "v", kWholeList));
    ASSERT_TRUE(map.Add("x", kWholeList));
    EXPECT_EQ(map.GetLen(), 8u);
    EXPECT_EQ(Bytes(map, 8), std::string("k\0v\0x\0\0\0", 8));
    EXPECT_STREQ(map.GetValue("x", kWholeList), "");
    EXPECT_EQ(map.GetValueLength("x", kWholeList), 0u);
    // An unknown key is told apart from an empty value by the length: all bits set against 0. The
    // empty key is a special case that answers 0 although nothing is stored under it.
    EXPECT_EQ(map.GetValueLength("y", kWholeList), static_cast<size_t>(-1));
    EXPECT_EQ(map.GetValueLength("", kWholeList), 0u);
    EXPECT_EQ(map.GetValue("y", kWholeList), nullptr);
}

TEST(StringList, OrdersOfACaseSensitiveList)
{
    CQnStringList list;
    for (const char* t : {"b", "a", "c"})
        list.Add(t, kWholeList);
    EXPECT_EQ(list.GetIndexingOrder(), CQnStringList::eOrderNative);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"b", "a", "c"}));
    // The order affects only how indexes map to entries. The buffer keeps the order of adding,
    // which is why the native order can be brought back at the end of the test.
    list.SetIndexingOrder(CQnStringList::eOrderBooster);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "b", "c"}));
    list.MaximumSpeed(true);
    // The call returns the order that held before it. With maximum speed on, the request for
    // another order has no effect and hash order stays.
    EXPECT_EQ(list.SetIndexingOrder(CQnStringList::eOrderNative), CQnStringList::eOrderHash);
    EXPECT_EQ(list.GetIndexingOrder(), CQnStringList::eOrderHash);
    // One-letter texts hash to their own byte value.
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "b", "c"}));
    // Switching the speed off does not restore the earlier order; hash order holds until another
    // one is set.
    list.MaximumSpeed(false);
    EXPECT_EQ(list.GetIndexingOrder(), CQnStringList::eOrderHash);
    list.SetIndexingOrder(CQnStringList::eOrderNative);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"b", "a", "c"}));
}

TEST(StringList, CaseInsensitiveLookupKeepsTheAddedCase)
{
    // A case-insensitive list starts in booster order, a case-sensitive one in native order.
    // RunModel starts its model by the same rule.
    CQnStringList list(true);
    EXPECT_EQ(list.GetIndexingOrder(), CQnStringList::eOrderBooster);
    list.Add("abc", kWholeList);
    unsigned long at = list.HasString("ABC");
    ASSERT_NE(at, kNone);
    EXPECT_STREQ(list.GetAt(at), "abc");
    EXPECT_EQ(list.GetLengthAt(at), 3u);
    // An index past the end is answered, not asserted on: all bits set as the length, null as the
    // text.
    EXPECT_EQ(list.GetLengthAt(7), static_cast<size_t>(-1));
    EXPECT_EQ(list.GetAt(7), nullptr);

    CQnStringList cs;
    cs.Add("abc", kWholeList);
    EXPECT_EQ(cs.HasString("ABC"), kNone);
}

TEST(StringList, DuplicatesAreStoredTwiceAndRemovedOneByOne)
{
    CQnStringList list;
    list.Add("x", kWholeList);
    list.Add("x", kWholeList);
    EXPECT_EQ(list.GetCount(), 2u);
    // Of equal texts the lookup answers the one that comes first in the buffer.
    EXPECT_EQ(list.HasString("x"), 0u);
    EXPECT_TRUE(list.Delete("x", kWholeList));
    EXPECT_EQ(list.GetCount(), 1u);
    EXPECT_TRUE(list.Delete("x", kWholeList));
    EXPECT_FALSE(list.Delete("x", kWholeList));
}

TEST(StringList, ExplicitLengthsStopAtAnEmbeddedNul)
{
    CQnStringList list;
    // A given length is an upper limit, and a null inside it ends the text earlier. Of the 5 bytes
    // only "ab" is kept, so the list takes 2 + 1 + 1 = 4 bytes.
    ASSERT_TRUE(list.Add("ab\0cd", 5));
    EXPECT_EQ(list.GetLengthAt(0), 2u);
    EXPECT_EQ(list.GetLen(), 4u);
    EXPECT_EQ(list.HasString("ab"), 0u);
    ASSERT_TRUE(list.Add("abcdef", 3));
    EXPECT_STREQ(list.GetAt(1), "abc");

    CQnStringMap map(true);
    ASSERT_TRUE(map.Add("k\0z", 3, "v\0w", 3));
    EXPECT_STREQ(map.GetValue("K", kWholeList), "v");
    EXPECT_EQ(map.GetValueLength("k", kWholeList), 1u);
    // The next entry must still be found after the cut value.
    ASSERT_TRUE(map.Add("n", kWholeList, "1", kWholeList));
    EXPECT_STREQ(map.GetValue("n", kWholeList), "1");
    // The literal is split before the 1 because a null escape directly followed by that digit
    // would be read as a single octal escape.
    EXPECT_EQ(Bytes(map, map.GetLen()), std::string("k\0v\0n\0"
                                                    "1\0\0",
                                                    9));
}

// The position is given as a text, not as an index. "b" goes before "c", while an unknown position
// text and a null one both append, so "z" and "y" end up last in the order they were inserted.
TEST(StringList, InsertPlacesBeforeThePositionTextOrAppends)
{
    CQnStringList list;
    list.Add("a", kWholeList);
    list.Add("c", kWholeList);
    EXPECT_TRUE(list.Insert("b", kWholeList, "c", kWholeList));
    EXPECT_TRUE(list.Insert("z", kWholeList, "missing", kWholeList));
    EXPECT_TRUE(list.Insert("y", kWholeList, nullptr, kWholeList));
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "b", "c", "z", "y"}));
    EXPECT_EQ(Bytes(list, list.GetLen()), std::string("a\0b\0c\0z\0y\0\0", 11));
    // The entry moved from index 1 to 2, so the lookup has to follow the insert.
    EXPECT_EQ(list.HasString("c"), 2u);
}

// Insert takes no value, so the new pair has to get an empty one. The long value added just before
// must not show up in it.
TEST(StringList, MapInsertHoldsAnEmptyValueAfterAValuedAdd)
{
    CQnStringMap map;
    map.Add("first", kWholeList, "a long value", kWholeList);
    ASSERT_TRUE(map.Insert("mid", kWholeList, "first", kWholeList));
    EXPECT_STREQ(map.GetValue("mid", kWholeList), "");
    EXPECT_EQ(map.GetValueLength("mid", kWholeList), 0u);
    EXPECT_STREQ(map.GetValue("first", kWholeList), "a long value");
    // Entries behind it must still be laid out right when values change.
    EXPECT_TRUE(map.SetValue("mid", kWholeList, "m", kWholeList));
    EXPECT_TRUE(map.SetValue("first", kWholeList, "", kWholeList));
    // The length adds up from mid with its null (4), m (2), first (6), the null of its empty value
    // (1) and the closing null (1), 14 in all.
    EXPECT_EQ(Bytes(map, map.GetLen()), std::string("mid\0m\0first\0\0\0", 14));
}

// Values change their length in the middle of the buffer. That of key10 grows from 5 to 31 bytes
// and that of key20 shrinks from 5 to 1, so the pairs behind key20 move by 26 - 4 = 22 bytes.
// Reading every key afterwards shows whether the lookup data followed.
TEST(StringList, SetValueKeepsEveryOtherPairReadable)
{
    CQnStringMap map(true);
    map.MaximumSpeed(true);
    for (int i = 0; i < 50; ++i)
    {
        std::string k = "key" + std::to_string(i);
        map.Add(k.c_str(), kWholeList, k.c_str(), kWholeList);
    }
    EXPECT_TRUE(map.SetValue("KEY10", kWholeList, "a much longer value than before", kWholeList));
    EXPECT_TRUE(map.SetValue("key20", kWholeList, "s", kWholeList));
    // SetValue changes existing pairs only; an unknown key is refused and not added.
    EXPECT_FALSE(map.SetValue("key99", kWholeList, "s", kWholeList));
    for (int i = 0; i < 50; ++i)
    {
        std::string k = "key" + std::to_string(i);
        std::string want = i == 10 ? "a much longer value than before" : i == 20 ? "s" : k;
        EXPECT_EQ(map.GetValue(k.c_str(), kWholeList), want) << k;
    }
    const char* value = nullptr;
    const char* key = map.GetAt(map.HasString("key20"), value);
    EXPECT_STREQ(key, "key20");
    EXPECT_STREQ(value, "s");
    EXPECT_EQ(map.GetAt(999, value), nullptr);
    // With maximum speed on, indexes count in hash order, so the position comes from HasString and
    // cannot be worked out from the number in the key.
    EXPECT_TRUE(map.SetValueAt(map.HasString("key30"), "thirty", kWholeList));
    EXPECT_TRUE(map.ReplaceValue(map.HasString("key31"), "31!", kWholeList));
    EXPECT_STREQ(map.GetValue("key30", kWholeList), "thirty");
    EXPECT_STREQ(map.GetValue("key31", kWholeList), "31!");
    EXPECT_FALSE(map.SetValueAt(999, "x", kWholeList));
}

// A text the list handed out lies in its own buffer, which moves and grows under the call that takes
// the text in again.
TEST(StringList, TextsHandedOutByTheListGoInAgain)
{
    CQnStringList list(false);
    list.Add("first", kWholeList);
    list.Add("second", kWholeList);
    list.Add("third", kWholeList);
    // In native order index 2 is "third" and index 0 is "first", so "third" goes to the front.
    // Index 1 is then "first", and that is the text the next line appends.
    EXPECT_TRUE(list.Insert(list.GetAt(2), kWholeList, list.GetAt(0), kWholeList));
    EXPECT_TRUE(list.Add(list.GetAt(1), kWholeList));
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"third", "first", "second", "third", "first"}));

    CQnStringMap map(true);
    map.Add("a", kWholeList, "x", kWholeList);
    map.Add("b", kWholeList, "longer value", kWholeList);
    // The source lies behind the value that changes. Growing "x" to 12 bytes pushes the source
    // back by 11, so it cannot simply be read from its old address after the move.
    EXPECT_TRUE(map.SetValue("a", kWholeList, map.GetValue("b", kWholeList), kWholeList));
    EXPECT_STREQ(map.GetValue("a", kWholeList), "longer value");
    EXPECT_TRUE(map.Add(map.GetValue("a", kWholeList), kWholeList, map.GetValue("b", kWholeList), kWholeList));
    EXPECT_STREQ(map.GetValue("LONGER VALUE", kWholeList), "longer value");
    // In booster order the last key is "longer value", so each turn adds it once more with an
    // empty value: 12 + 1 + 1 = 14 bytes, 2800 over the loop. The text being added lies in the
    // growing buffer each time.
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(map.Add(map.GetAt(map.GetCount() - 1), kWholeList));
    for (unsigned long i = 0; i < map.GetCount(); ++i)
    {
        // A key read from memory that had already moved would show up here as some other text.
        std::string key = map.GetAt(i);
        EXPECT_TRUE(key == "a" || key == "b" || key == "longer value") << key;
    }
}

TEST(StringList, BulkBufferOfPairsSplitAtASeparator)
{
    CQnStringMap map;
    // The caller fills the raw buffer and ReleaseBuffer then takes the bytes over as the new
    // content, replacing earlier entries. With a separator given, each text is split into key and
    // value at it.
    char* bulk = map.GetBuffer(16);
    ASSERT_NE(bulk, nullptr);
    std::memcpy(bulk, "a=1\0b=2\0\0", 9);
    ASSERT_TRUE(map.ReleaseBuffer('='));
    EXPECT_EQ(map.GetCount(), 2u);
    EXPECT_STREQ(map.GetValue("a", kWholeList), "1");
    EXPECT_STREQ(map.GetValue("b", kWholeList), "2");

    bulk = map.GetBuffer(32);
    // The last text has no separator, and that one text is enough for the whole buffer to be
    // refused.
    std::memcpy(bulk, "a=1\0b=2\0c\0\0", 11);
    EXPECT_FALSE(map.ReleaseBuffer('='));
    // An empty key is refused rather than read as the end of the list.
    bulk = map.GetBuffer(32);
    std::memcpy(bulk, "a=1\0=2\0c=3\0\0", 12);
    EXPECT_FALSE(map.ReleaseBuffer('='));
    // Without a GetBuffer call before it there is nothing to release, so the answer is false.
    EXPECT_FALSE(CQnStringMap().ReleaseBuffer());
}

TEST(StringList, BulkWalksStayInsideTheBuffer)
{
    // A caller that fills the whole buffer without any terminator.
    for (size_t n : {1u, 3u, 4u, 7u, 64u})
    {
        CQnStringList list;
        char* bulk = list.GetBuffer(n);
        ASSERT_NE(bulk, nullptr);
        std::memset(bulk, 'q', n);
        ASSERT_TRUE(list.ReleaseBuffer());
        ASSERT_EQ(list.GetCount(), 1u);
        EXPECT_EQ(list.GetLengthAt(0), n);
        // The n bytes given become one text; its own null and the closing null of the list are
        // added, hence n + 2.
        EXPECT_EQ(list.GetLen(), n + 2);

        CQnStringMap map;
        bulk = map.GetBuffer(n);
        std::memset(bulk, 'k', n);
        // Without a separator or terminator the whole run counts as a key, and the missing value
        // is read as empty.
        ASSERT_TRUE(map.ReleaseBuffer());
        ASSERT_EQ(map.GetCount(), 1u);
        EXPECT_STREQ(map.GetValue(std::string(n, 'k').c_str(), kWholeList), "");
    }
    CQnStringList list;
    list.Add("kept", kWholeList);
    // Asking for fewer bytes than the content takes does not cut it. The buffer still shows the
    // old text, and releasing it untouched leaves the list as it was.
    char* bulk = list.GetBuffer(2);
    EXPECT_EQ(std::string(bulk, 4), std::string("kept", 4));
    EXPECT_TRUE(list.ReleaseBuffer());
    EXPECT_EQ(list.GetCount(), 1u);
    EXPECT_STREQ(list.GetAt(0), "kept");
    list.GetBuffer(8);
    EXPECT_TRUE(list.ReleaseBuffer());
    EXPECT_STREQ(list.GetAt(0), "kept");
    // A leading null is the end of the list, so this is a valid release of an empty content and
    // not a failure.
    std::memset(list.GetBuffer(8), 0, 8);
    EXPECT_TRUE(list.ReleaseBuffer());
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST(StringList, JoinsAndCopies)
{
    CQnStringList empty, other;
    other.Add("x", kWholeList);
    other.Add("y", kWholeList);
    // The operator changes its left operand, so the result of the expression is not needed. The
    // joined buffer has a single closing null: 2 + 2 + 1 = 5 bytes.
    empty + other;
    EXPECT_EQ(Texts(empty), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(Bytes(empty, empty.GetLen()), std::string("x\0y\0\0", 5));
    empty + CQnStringList();
    EXPECT_EQ(empty.GetCount(), 2u);

    CQnStringList moved;
    moved.Add("w", kWholeList);
    // Unlike the join, this moves the entries and leaves the source empty.
    moved << other;
    EXPECT_EQ(Texts(moved), (std::vector<std::string>{"w", "x", "y"}));
    EXPECT_EQ(other.GetCount(), 0u);
    EXPECT_EQ(moved.HasString("y"), 2u);

    CQnStringMap a(true), b(true);
    a.Add("k", kWholeList, "1", kWholeList);
    b = a;
    // The change comes after the assignment and must not reach b, which shows that the two maps do
    // not share a buffer.
    a.SetValue("k", kWholeList, "2", kWholeList);
    EXPECT_STREQ(b.GetValue("K", kWholeList), "1");
    CQnStringMap c(b);
    EXPECT_STREQ(c.GetValue("k", kWholeList), "1");
    // Source and target are the same map, so the source grows while it is being read. Only the
    // entry present at the start may be doubled, giving two and not an endless run.
    c + c;
    EXPECT_EQ(c.GetCount(), 2u);
    EXPECT_EQ(Bytes(c, c.GetLen()), std::string("k\0"
                                                "1\0k\0"
                                                "1\0\0",
                                                9));

    CQnStringList big;
    // The length of 10485763 bytes is odd, so code that works through a text in larger steps has a
    // remainder to deal with. One list gets the length, the other has to measure it.
    std::string text(10 * 1024 * 1024 + 3, 'T');
    ASSERT_TRUE(big.Add(text.c_str(), text.size()));
    CQnStringList ci(true);
    ASSERT_TRUE(ci.Add(text.c_str(), kWholeList));
    EXPECT_EQ(big.GetLengthAt(0), text.size());
    EXPECT_EQ(ci.GetLengthAt(0), text.size());
    // One byte more than the text, so that the terminator is compared too.
    EXPECT_EQ(std::memcmp(big.GetAt(0), text.c_str(), text.size() + 1), 0);
    big.FreeExtra();
    EXPECT_EQ(big.HasString(text.c_str()), 0u);
}

TEST(StringList, HasEntryLooksUpAnotherListsEntry)
{
    CQnStringList a(true), b(true);
    a.Add("one", kWholeList);
    a.Add("two", kWholeList);
    b.Add("TWO", kWholeList);
    // The index belongs to b and the answer to a: entry 0 of b is "TWO", which a finds as "two"
    // because it ignores case. An index that b does not have gives the miss value.
    EXPECT_EQ(a.HasEntry(b, 0), a.HasString("two"));
    EXPECT_EQ(a.HasEntry(b, 1), kNone);
    EXPECT_EQ(CQnStringList(true).HasEntry(b, 0), kNone);
}

TEST(StringList, ObjectMapOwnership)
{
    Tracked::live = 0;
    {
        // The first argument makes the keys case-insensitive, the second makes the map delete the
        // objects it holds.
        CQnStringObjMap<Tracked> map(true, true);
        EXPECT_FALSE(map.Add("k", kWholeList));
        EXPECT_FALSE(map.AddObject("k", kWholeList, nullptr));
        // The index operator adds a missing key and answers a reference to its slot, which holds
        // the marker 0xFFFFFFFF until an object is written. Writing through the reference is
        // enough for the map to own the object.
        Tracked*& slot = map["fresh"];
        EXPECT_EQ(reinterpret_cast<uintptr_t>(slot), 0xFFFFFFFFu);
        slot = new Tracked(1);
        EXPECT_EQ(map.GetObject("FRESH", kWholeList)->value, 1);
        ASSERT_TRUE(map.AddObject("b", kWholeList, new Tracked(2)));
        ASSERT_TRUE(map.AddObject("c", kWholeList, new Tracked(3)));
        // Leaves the marker in its slot. It is not an object, so it does not count as live, and
        // deleting this entry later must not try to free it.
        map["placeholder"];
        EXPECT_EQ(Tracked::live, 3);
        EXPECT_EQ(Bytes(map, map.GetLen()).substr(0, 6), std::string("fresh\0", 6));

        // A copy shares the objects without owning them.
        {
            CQnStringObjMap<Tracked> copy(map);
            EXPECT_FALSE(copy.OwnsObjects());
            EXPECT_EQ(copy.GetObject("b", kWholeList)->value, 2);
            CQnStringObjMap<Tracked> assigned(true, true);
            assigned.AddObject("own", kWholeList, new Tracked(9));
            // The target owned the object with value 9, which makes four live. Assigning has to
            // delete that one, bringing the count back to three, and end the ownership before the
            // shared pointers go in.
            assigned = map;
            EXPECT_EQ(Tracked::live, 3);
            EXPECT_FALSE(assigned.OwnsObjects());
        }
        EXPECT_EQ(Tracked::live, 3);
        EXPECT_EQ(map.GetObject("c", kWholeList)->value, 3);

        EXPECT_TRUE(map.Delete("b", kWholeList));
        EXPECT_EQ(Tracked::live, 2);
        EXPECT_TRUE(map.DeleteAt(map.HasString("c")));
        EXPECT_EQ(Tracked::live, 1);
        EXPECT_TRUE(map.Delete("placeholder", kWholeList));

        // A miss answers a null slot; writing into it must not answer the next miss.
        Tracked*& miss = map.GetObjectAt(77);
        EXPECT_EQ(miss, nullptr);
        // Lies on the stack and counts as live itself. If the map took it for one of its own
        // objects, it would delete memory that was never allocated.
        Tracked poison(0);
        miss = &poison;
        EXPECT_EQ(map.GetObjectAt(78), nullptr);
        // The empty key is not stored. It gets a throwaway slot, and what is written there is gone
        // at the next access.
        map[""] = &poison;
        EXPECT_EQ(map[""], nullptr);
        EXPECT_EQ(map.GetObject("zzz", kWholeList), nullptr);

        map.RemoveAll();
        EXPECT_EQ(Tracked::live, 1); // the poison on the stack
        // Left in the map for its destructor. The locals go in reverse order, first the poison and
        // then the map with this object, so the count reaches zero only if the destructor deletes
        // it.
        map.AddObject("last", kWholeList, new Tracked(5));
    }
    EXPECT_EQ(Tracked::live, 0);

    // Joining into an owning map would make it a second owner; moving hands ownership over.
    CQnStringObjMap<Tracked> owner(false, true), other(false, true), viewer(false, false);
    other.AddObject("o", kWholeList, new Tracked(1));
    owner + other;
    EXPECT_EQ(owner.GetCount(), 0u);
    viewer + other;
    EXPECT_EQ(viewer.GetObject("o", kWholeList)->value, 1);
    owner << other;
    EXPECT_EQ(other.GetCount(), 0u);
    EXPECT_EQ(owner.GetObject("o", kWholeList)->value, 1);
    EXPECT_EQ(Tracked::live, 1);
    // The viewer still lists the deleted object, so nothing may be read through it from here on.
    owner.RemoveAll();
    EXPECT_EQ(Tracked::live, 0);
}

// --- The randomised model ---------------------------------------------------------------------

namespace
{
// Folds ASCII letters only. The bytes 0xC4 and 0xE4 from the key pool therefore stay different
// keys even when case is ignored.
unsigned char FoldModel(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? c + 32 : c;
}

// What a list should hold, kept as plain pairs in buffer order. Orders, lookups and bytes are
// worked out from these pairs anew on each call, so the model has no index that could go stale.
// RunModel applies each operation to both sides and CheckAgainst compares them.
struct Model
{
    bool ci = false;
    bool isMap = false;
    bool speed = false;
    CQnStringList::EOrder order = CQnStringList::eOrderNative;
    std::vector<std::pair<std::string, std::string>> entries; // buffer order

    // Folds first, then widens the byte with its sign, whatever the signedness of plain char. The
    // multiplication binds tighter than the xor, so it comes first, as in the list.
    unsigned int Hash(const std::string& s) const
    {
        unsigned int h = 0;
        for (unsigned char c : s)
            h = h * 0x811C9DC5u ^ static_cast<unsigned int>(static_cast<signed char>(ci ? FoldModel(c) : c));
        return h;
    }
    // Bytes compare as unsigned, in strcmp as well as in the loop. Past its end a text counts as
    // 0, so a prefix sorts first: "Key" against "KEYa" is equal for three letters and then gives 0
    // - 97. The loop ends at the first difference or when both texts are over.
    int Compare(const std::string& a, const std::string& b) const
    {
        if (!ci)
            return std::strcmp(a.c_str(), b.c_str());
        for (size_t i = 0;; ++i)
        {
            unsigned char x = i < a.size() ? FoldModel(a[i]) : 0, y = i < b.size() ? FoldModel(b[i]) : 0;
            if (x != y || !x)
                return x - y;
        }
    }
    bool Same(const std::string& a, const std::string& b) const { return a.size() == b.size() && Compare(a, b) == 0; }
    long Find(const std::string& key) const
    {
        for (size_t i = 0; i < entries.size(); ++i)
            if (Same(entries[i].first, key))
                return static_cast<long>(i);
        return -1;
    }
    // Entries in the given order: native is the buffer; ties go newest (later in the buffer) first.
    std::vector<size_t> Order(CQnStringList::EOrder o) const
    {
        std::vector<size_t> idx(entries.size());
        for (size_t i = 0; i < idx.size(); ++i)
            idx[i] = i;
        if (o == CQnStringList::eOrderNative)
            return idx;
        // Falling back to the position gives two entries never the same rank, so std::sort has one
        // possible result although it is not stable. For a, b, a in the buffer both sorted orders
        // give 2, 0, 1. In hash order, colliding texts are ranked by position too, not by their
        // letters.
        std::sort(idx.begin(), idx.end(), [&](size_t a, size_t b) {
            if (o == CQnStringList::eOrderBooster)
            {
                int c = Compare(entries[a].first, entries[b].first);
                if (c)
                    return c < 0;
            }
            else
            {
                unsigned int ha = Hash(entries[a].first), hb = Hash(entries[b].first);
                if (ha != hb)
                    return ha < hb;
            }
            return a > b;
        });
        return idx;
    }
    std::string Serialised() const
    {
        // An empty list has no buffer at all, so not even the closing null is expected.
        if (entries.empty())
            return std::string();
        std::string out;
        for (auto& e : entries)
        {
            out += e.first;
            out.push_back('\0');
            if (isMap)
            {
                out += e.second;
                out.push_back('\0');
            }
        }
        out.push_back('\0');
        return out;
    }
};

// Compares count, bytes and current order first, then each entry and lookup in the orders that can
// be set. It changes the order of the list on the way and puts it back at the end. A failed ASSERT
// leaves only this function, so the caller has to ask for fatal failures.
void CheckAgainst(const Model& m, CQnStringList& list, const std::string& step)
{
    SCOPED_TRACE(step);
    ASSERT_EQ(list.GetCount(), m.entries.size());
    std::string bytes = m.Serialised();
    ASSERT_EQ(list.GetLen(), bytes.size());
    ASSERT_EQ(Bytes(list, list.GetLen()), bytes);
    ASSERT_EQ(list.GetIndexingOrder(), m.order);
    std::vector<CQnStringList::EOrder> orders;
    // With maximum speed on, other orders are ignored, so checking them would compare hash order
    // with the wrong expectation.
    if (m.speed)
        orders = {CQnStringList::eOrderHash};
    else
        orders = {CQnStringList::eOrderNative, CQnStringList::eOrderBooster, CQnStringList::eOrderHash};
    for (auto o : orders)
    {
        list.SetIndexingOrder(o);
        std::vector<size_t> want = m.Order(o);
        for (size_t i = 0; i < want.size(); ++i)
        {
            ASSERT_STREQ(list.GetAt(static_cast<unsigned long>(i)), m.entries[want[i]].first.c_str())
                << "order " << o << " index " << i;
            if (m.isMap)
            {
                const char* value = nullptr;
                // Valid because isMap is set only when the list handed in really is a map.
                static_cast<CQnStringMap&>(list).GetAt(static_cast<unsigned long>(i), value);
                ASSERT_STREQ(value, m.entries[want[i]].second.c_str());
            }
        }
        // A lookup answers the first equal entry in the buffer, at its index in this order.
        for (size_t e = 0; e < m.entries.size(); ++e)
        {
            // Equal entries rank newest first while the lookup answers the oldest, so the expected
            // index is the last of the equal run. With "a" stored twice, the sorted orders are 1,
            // 0 and the answer is index 1.
            long first = m.Find(m.entries[e].first);
            size_t at = std::find(want.begin(), want.end(), static_cast<size_t>(first)) - want.begin();
            ASSERT_EQ(list.HasString(m.entries[e].first.c_str()), at) << m.entries[e].first;
        }
    }
    list.SetIndexingOrder(m.order);
}

std::string RandomKey(std::mt19937& rng, bool ci)
{
    static const char* const pool[] = {
        "a", "b", "c", "bgrn", "wkha", "Key", "key", "KEY", "x1", "x2", "\xE4", "\xC4", "long key with blanks", "z"};
    // Two thirds of the keys come straight from these 14 texts, so duplicates, hits and the
    // colliding pair turn up often within one run.
    std::string k = pool[rng() % (sizeof(pool) / sizeof(pool[0]))];
    if (rng() % 3 == 0)
        k += static_cast<char>('a' + rng() % 26);
    // The extra number is drawn only when case is ignored, so the two modes take different paths
    // from the same seed. The changed spelling must still find the entry added in the other case.
    if (ci && rng() % 2)
        std::transform(k.begin(), k.end(), k.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
    return k;
}

void RunModel(bool ci, bool isMap, unsigned int seed)
{
    std::mt19937 rng(seed);
    Model m;
    m.ci = ci;
    m.isMap = isMap;
    m.order = ci ? CQnStringList::eOrderBooster : CQnStringList::eOrderNative;
    CQnStringMap mapStore(ci);
    CQnStringList listStore(ci);
    // The cast gives both branches the same type, so the reference binds to the store itself and
    // not to a copy. Insert and ReleaseBuffer are called through this base reference and still
    // have to treat a map as pairs.
    CQnStringList& list = isMap ? static_cast<CQnStringList&>(mapStore) : listStore;
    CQnStringMap* map = isMap ? &mapStore : nullptr;

    for (int step = 0; step < 400; ++step)
    {
        std::string what;
        // The bands below give the share of each operation, such as 30 in 100 for adding. For a
        // plain list the band of setting values, 63 to 74, falls through to the bulk release.
        int op = static_cast<int>(rng() % 100);
        std::string key = RandomKey(rng, ci);
        // Zero to five copies of one digit, so empty values and values of changing length both
        // occur.
        std::string value = std::string(rng() % 6, static_cast<char>('0' + rng() % 10));
        if (op < 30)
        {
            what = "add " + key;
            if (map)
                ASSERT_TRUE(map->Add(key.c_str(), key.size(), value.c_str(), kWholeList));
            else
                ASSERT_TRUE(list.Add(key.c_str(), kWholeList));
            m.entries.push_back({key, map ? value : std::string()});
        }
        else if (op < 42)
        {
            std::string pos = RandomKey(rng, ci);
            what = "insert " + key + " before " + pos;
            ASSERT_TRUE(list.Insert(key.c_str(), kWholeList, pos.c_str(), kWholeList));
            long at = m.Find(pos);
            // Insert goes before the first match in the buffer, or at the end if there is none.
            // The new pair gets an empty value even in a map.
            auto it = at < 0 ? m.entries.end() : m.entries.begin() + at;
            m.entries.insert(it, {key, std::string()});
        }
        else if (op < 55)
        {
            what = "delete " + key;
            long at = m.Find(key);
            ASSERT_EQ(list.Delete(key.c_str(), kWholeList), at >= 0);
            if (at >= 0)
                m.entries.erase(m.entries.begin() + at);
        }
        else if (op < 63)
        {
            // The range includes the index just past the end, so the refusal of a bad index is
            // tested too; with an empty list, index 0 is already bad.
            unsigned long index = m.entries.empty() ? 0 : rng() % (m.entries.size() + 1);
            what = "delete at " + std::to_string(index);
            bool valid = index < m.entries.size();
            // DeleteAt counts in the current order while the model stores buffer positions. With
            // b, a in the buffer and booster order, index 0 means "a", which is position 1.
            size_t victim = valid ? m.Order(m.order)[index] : 0;
            ASSERT_EQ(list.DeleteAt(index), valid);
            if (valid)
                m.entries.erase(m.entries.begin() + static_cast<long>(victim));
        }
        else if (op < 75 && map)
        {
            what = "set " + key + "=" + value;
            long at = m.Find(key);
            // A missing key always goes by name, where the refusal can be checked. An existing one
            // goes by name or by index.
            if (rng() % 2 || at < 0)
                ASSERT_EQ(map->SetValue(key.c_str(), kWholeList, value.c_str(), kWholeList), at >= 0);
            else
            {
                // By index of the current order.
                std::vector<size_t> ord = m.Order(m.order);
                // The reverse of the step for deleting by index: from the buffer position to the
                // index in the current order.
                unsigned long index = static_cast<unsigned long>(
                    std::find(ord.begin(), ord.end(), static_cast<size_t>(at)) - ord.begin());
                ASSERT_TRUE(map->SetValueAt(index, value.c_str(), kWholeList));
            }
            if (at >= 0)
                m.entries[at].second = value;
        }
        else if (op < 80)
        {
            // Bulk release of a fresh content.
            what = "bulk";
            std::vector<std::pair<std::string, std::string>> fresh;
            std::string raw;
            int n = static_cast<int>(rng() % 8);
            for (int i = 0; i < n; ++i)
            {
                std::string k = RandomKey(rng, ci);
                std::string v = map ? std::string(rng() % 4, 'v') : std::string();
                fresh.push_back({k, v});
                raw += k;
                raw.push_back('\0');
                if (map)
                {
                    raw += v;
                    raw.push_back('\0');
                }
            }
            raw.push_back('\0');
            // Up to four bytes more than the data are asked for. They lie behind the closing null
            // and must not be read as entries.
            char* bulk = list.GetBuffer(raw.size() + rng() % 5);
            ASSERT_NE(bulk, nullptr);
            std::memcpy(bulk, raw.data(), raw.size());
            ASSERT_TRUE(list.ReleaseBuffer());
            m.entries = fresh;
        }
        else if (op < 86)
        {
            m.speed = !m.speed;
            what = m.speed ? "maximum speed" : "normal speed";
            list.MaximumSpeed(m.speed);
            // Switching in either direction ends in hash order, also when the speed goes off.
            m.order = CQnStringList::eOrderHash;
        }
        else if (op < 92)
        {
            // Relies on the three orders being numbered 0 to 2.
            auto o = static_cast<CQnStringList::EOrder>(rng() % 3);
            what = "order " + std::to_string(o);
            // The answer is the order before the call, so it is compared before the model changes.
            ASSERT_EQ(list.SetIndexingOrder(o), m.order);
            if (!m.speed)
                m.order = o;
        }
        else if (op < 95)
        {
            what = "free extra";
            // The model stays as it is: content, order and lookups must come through unchanged
            // even if the buffer is moved.
            list.FreeExtra();
        }
        else if (op < 97)
        {
            what = "remove all";
            // Drops the entries but not the order or the speed, so only the pairs of the model are
            // cleared.
            list.RemoveAll();
            m.entries.clear();
        }
        else
        {
            what = "copy";
            if (map)
            {
                // Goes out through the copy constructor and back through the assignment. The model
                // is untouched, so content and current order must survive both.
                CQnStringMap copy(*map);
                *map = copy;
            }
            else
            {
                CQnStringList copy(list);
                list = copy;
            }
        }
        CheckAgainst(m, list, "step " + std::to_string(step) + ": " + what);
        // Without this the loop would go on with list and model apart, and the first failing step
        // would drown in later failures.
        if (::testing::Test::HasFatalFailure())
            return;
    }
}
} // namespace

TEST(StringList, RandomisedAgainstAModel)
{
    // Six seeds in four combinations make 24 runs of 400 steps each.
    for (unsigned int seed = 1; seed <= 6; ++seed)
    {
        for (bool ci : {false, true})
        {
            for (bool isMap : {false, true})
            {
                SCOPED_TRACE("seed " + std::to_string(seed) + (ci ? " ci" : " cs") + (isMap ? " map" : " list"));
                RunModel(ci, isMap, seed);
                // Stops at the first failing run. Its seed and mode are in the trace, which is
                // enough to run it alone.
                if (HasFatalFailure())
                    return;
            }
        }
    }
}
