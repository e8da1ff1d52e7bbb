// The string value: block pools, sharing and copy-on-write, searching and editing with arguments out
// of range, formatting of any length, resources by id and the code-page holders.
#include <windows.h>

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

#include "OsalTestResources.h"
#include "QnAString.h"
#include "QnString.h"
#include "QnWString.h"

using QnOSAL::QnAString;
using QnOSAL::QnString;
using QnOSAL::QnStringData;
using QnOSAL::QnWString;

namespace
{
// The string points at its characters, and the bookkeeping block lies directly in front of them,
// so one QnStringData back is the header. The tests read counts and capacities this way and break
// if that layout changes. The pointer must be fetched anew after a change, since the string may
// then use another block.
const QnStringData* Header(const QnString& s)
{
    return reinterpret_cast<const QnStringData*>(static_cast<const char*>(s)) - 1;
}

// Copies by the stored length, so text behind an embedded NUL is kept and a wrong length shows up.
// EXPECT_STREQ would stop at the first NUL.
std::string Str(const QnString& s)
{
    return std::string(static_cast<const char*>(s), static_cast<size_t>(s.GetLength()));
}
} // namespace

TEST(QnString, EmptyStringsShareTheStaticEmptyBlock)
{
    QnString a;
    QnString b(static_cast<const char*>(nullptr));
    QnString c("");
    EXPECT_EQ(static_cast<const char*>(a), static_cast<const char*>(b));
    EXPECT_EQ(static_cast<const char*>(a), static_cast<const char*>(c));
    // A count of -1 marks the static block, which is not counted and has no room for text. Null
    // and "" must both lead to it.
    EXPECT_EQ(Header(a)->nRefs, -1);
    EXPECT_EQ(Header(a)->nAllocLength, 0);
    EXPECT_EQ(a.GetLength(), 0);
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_TRUE(a == "");
    EXPECT_STREQ(a, "");
    // Copying the empty block does not count it.
    QnString d(a);
    EXPECT_EQ(Header(d)->nRefs, -1);
}

TEST(QnString, CopiesShareUntilOneChanges)
{
    QnString first("Hello World");
    QnString copy(first);
    // Equal addresses prove that the characters are shared and not merely alike; the count of 2
    // confirms it.
    EXPECT_EQ(static_cast<const char*>(first), static_cast<const char*>(copy));
    EXPECT_EQ(Header(first)->nRefs, 2);

    copy.MakeLower();
    EXPECT_STREQ(first, "Hello World");
    EXPECT_STREQ(copy, "hello world");
    EXPECT_EQ(Header(first)->nRefs, 1);
    EXPECT_EQ(Header(copy)->nRefs, 1);

    QnString assigned;
    assigned = first;
    EXPECT_EQ(Header(first)->nRefs, 2);
    // The edits run on a block that starts out shared, so the first one has to detach it. Step by
    // step the text is ">Hello World", ">ello World", ">ell0 W0rld", ">ell0 W0rl" and, reversed,
    // "lr0W 0lle>".
    assigned.Insert(0, ">");
    assigned.Delete(1, 1);
    assigned.Replace("o", "0");
    assigned.TrimRight("d");
    assigned.MakeReverse();
    EXPECT_STREQ(first, "Hello World");
    EXPECT_STREQ(assigned, "lr0W 0lle>");
    EXPECT_EQ(Header(first)->nRefs, 1);

    // GetBuffer hands out a private buffer even while the block is shared.
    QnString shared(first);
    // A minimum length of 0 asks for no extra room but still gives a writable copy with the text
    // in it. ReleaseBuffer without an argument then takes the length from the terminating NUL.
    char* buffer = shared.GetBuffer(0);
    buffer[0] = 'J';
    shared.ReleaseBuffer();
    EXPECT_STREQ(first, "Hello World");
    EXPECT_STREQ(shared, "Jello World");
}

TEST(QnString, CapacityFollowsTheBlockSizes)
{
    struct Case
    {
        // Lengths up to 512 are rounded up to 64, 128, 256 or 512, and longer texts get exactly
        // what they need. The capacity leaves out the terminator, so 64 characters still fit a
        // block of 64, and index length may be read as NUL.
        int length;
        int capacity;
    } cases[] = {{1, 64},    {64, 64},   {65, 128},  {128, 128}, {129, 256},
                 {256, 256}, {257, 512}, {512, 512}, {513, 513}, {5000, 5000}};
    for (const Case& c : cases)
    {
        QnString s(std::string(static_cast<size_t>(c.length), 'x').c_str());
        EXPECT_EQ(s.GetLength(), c.length);
        EXPECT_EQ(Header(s)->nAllocLength, c.capacity) << "length " << c.length;
        EXPECT_EQ(Header(s)->nRefs, 1);
        EXPECT_EQ(s[c.length], '\0');
    }
}

TEST(QnString, PoolBlocksAreReusedAfterRelease)
{
    const char* first;
    {
        QnString s("pooled");
        // Only the address is kept for comparison; it must not be read once the string is gone.
        // Both texts fit the 64 size and no other string is made in between, so the released block
        // has to be the next one handed out.
        first = s;
    }
    QnString again("pooled too");
    EXPECT_EQ(static_cast<const char*>(again), first);
}

TEST(QnString, AppendGrowsInPlaceOnlyWhenUnsharedAndLargeEnough)
{
    QnString s("abc");
    const char* block = s;
    // Six characters fit the 64 of the block and nobody shares it, so the address stays. The copy
    // below does share it, so its append has to move to a block of its own.
    s += "def";
    EXPECT_EQ(static_cast<const char*>(s), block);
    EXPECT_STREQ(s, "abcdef");

    QnString copy(s);
    copy += QnString("!");
    EXPECT_STREQ(s, "abcdef");
    EXPECT_STREQ(copy, "abcdef!");

    // Source and target are the same buffer here, so the old length must be settled before the
    // text grows.
    s += s;
    EXPECT_STREQ(s, "abcdefabcdef");
    QnString big(std::string(60, 'y').c_str());
    // 60 + 10 = 70 characters no longer fit 64, so the text moves to the next size, 128.
    big += "0123456789";
    EXPECT_EQ(big.GetLength(), 70);
    EXPECT_EQ(Header(big)->nAllocLength, 128);

    EXPECT_STREQ(QnString("ab") + QnString("cd"), "abcd");
    EXPECT_EQ(Header(QnString() + QnString())->nRefs, -1);

    // Assigning a text that lies inside the string's own buffer.
    QnString self("0123456789");
    // The six characters must be read before the block is overwritten or given back, or the source
    // would be lost during the copy.
    self = static_cast<const char*>(self) + 4;
    EXPECT_STREQ(self, "456789");
}

TEST(QnString, AccessOutsideTheTextAnswersZero)
{
    QnString s("abc");
    EXPECT_EQ(s.GetAt(0), 'a');
    EXPECT_EQ(s.GetAt(2), 'c');
    // Index 3 is the terminator and would be zero anyway; -1 and 1000000 show that the index is
    // checked before memory is touched.
    EXPECT_EQ(s.GetAt(3), '\0');
    EXPECT_EQ(s.GetAt(-1), '\0');
    EXPECT_EQ(s.GetAt(1000000), '\0');
    EXPECT_EQ(s.GetCharCount(), 3);
    EXPECT_EQ(s.GetCharAt(1), 'b');
    EXPECT_EQ(s.GetCharAt(3), 0);
    EXPECT_EQ(s.GetCharAt(-1), 0);
    EXPECT_EQ(QnString().GetCharAt(0), 0);
    EXPECT_EQ(QnString().GetCharCount(), 0);
}

TEST(QnString, MidLeftRightClampTheirArguments)
{
    const QnString s("abcde");
    struct Case
    {
        // A negative start becomes 0 without shortening the count, so (-2, 2) gives "ab". The
        // count is then limited to what is left. With (4, INT_MAX) the sum of both would overflow
        // an int, so the limit has to be found without adding them.
        int first;
        int count;
        const char* expected;
    } mids[] = {{3, 100, "de"},  {7, 1, ""},   {5, 1, ""},        {-2, 2, "ab"},         {1, -3, ""},
                {0, 5, "abcde"}, {2, 2, "cd"}, {4, INT_MAX, "e"}, {INT_MAX, INT_MAX, ""}};
    for (const Case& c : mids)
        EXPECT_STREQ(s.Mid(c.first, c.count), c.expected) << c.first << "," << c.count;
    EXPECT_STREQ(s.Mid(2), "cde");
    EXPECT_STREQ(s.Mid(-1), "abcde");
    EXPECT_STREQ(s.Left(-1), "");
    EXPECT_STREQ(s.Left(2), "ab");
    EXPECT_STREQ(s.Right(2), "de");
    EXPECT_STREQ(s.Right(-5), "");
    // Asking for the whole text shares the block.
    EXPECT_EQ(static_cast<const char*>(s.Right(10)), static_cast<const char*>(s));
    EXPECT_EQ(static_cast<const char*>(s.Left(5)), static_cast<const char*>(s));
    EXPECT_EQ(static_cast<const char*>(s.Mid(0, 5)), static_cast<const char*>(s));
}

TEST(QnString, SearchesAnswerMinusOneWhenNothingIsFound)
{
    const QnString s("a.b.c/d");
    EXPECT_EQ(s.Find("."), 1);
    EXPECT_EQ(s.Find(".", 2), 3);
    // A negative start searches from the beginning, and a start past the end finds nothing.
    EXPECT_EQ(s.Find(".", -5), 1);
    EXPECT_EQ(s.Find(".", 4), -1);
    EXPECT_EQ(s.Find("b", 100), -1);
    EXPECT_EQ(s.Find("zz"), -1);
    // The position in the text decides, not the order of the set: "c" at 4 comes before "/" at 5.
    EXPECT_EQ(s.FindOneOf("/c"), 4);
    EXPECT_EQ(s.FindOneOf("xyz"), -1);
    EXPECT_EQ(s.FindOneOf(nullptr), -1);
    EXPECT_EQ(s.ReverseFind('.'), 3);
    EXPECT_EQ(s.ReverseFind('x'), -1);
    EXPECT_EQ(s.ReverseFindOneOf("./"), 5);
    // A hit at index 0 must stay distinct from the -1 for no hit.
    EXPECT_EQ(s.ReverseFindOneOf("a"), 0);
    EXPECT_EQ(s.ReverseFindOneOf("q"), -1);
    EXPECT_EQ(QnString().Find("a"), -1);
}

TEST(QnString, InsertAndDeleteClampTheIndex)
{
    struct InsertCase
    {
        // An index outside the text is moved to the nearer end. The result is the new length, also
        // when null or empty text leaves it at 3.
        int index;
        const char* text;
        const char* expected;
        int length;
    } inserts[] = {{0, "X", "Xabc", 4},  {-4, "X", "Xabc", 4}, {3, "XY", "abcXY", 5},
                   {99, "X", "abcX", 4}, {1, "", "abc", 3},    {1, nullptr, "abc", 3}};
    for (const InsertCase& c : inserts)
    {
        QnString s("abc");
        EXPECT_EQ(s.Insert(c.index, c.text), c.length);
        EXPECT_STREQ(s, c.expected);
    }
    QnString grown(std::string(64, 'a').c_str());
    // The 64 characters fill their block, so this insertion has to move the text to a larger one
    // while opening the gap at index 10.
    grown.Insert(10, "b");
    EXPECT_EQ(grown.GetLength(), 65);
    EXPECT_EQ(grown.GetAt(10), 'b');

    struct DeleteCase
    {
        // A negative index becomes 0 and keeps its count, so (-3, 2) removes "ab". Counts past the
        // end are cut, and a count of zero or less removes nothing.
        int index;
        int count;
        const char* expected;
    } deletes[] = {{0, 1, "bcde"},  {-3, 2, "cde"},   {3, 100, "abc"}, {5, 1, "abcde"},
                   {2, 0, "abcde"}, {2, -1, "abcde"}, {1, 3, "ae"}};
    for (const DeleteCase& c : deletes)
    {
        QnString s("abcde");
        s.Delete(c.index, c.count);
        EXPECT_STREQ(s, c.expected) << c.index << "," << c.count;
        EXPECT_EQ(s.GetLength(), static_cast<int>(strlen(c.expected)));
    }
}

TEST(QnString, ReplaceCountsAndGrowsOnce)
{
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "a.";
    QnString s(text.c_str());
    QnString untouched(s);
    // Each of the 100 dots grows by two characters, so 200 becomes 400, which needs the block of
    // 512. The copy taken before shares the old block and must keep the old text.
    EXPECT_EQ(s.Replace(".", "---"), 100);
    EXPECT_EQ(s.GetLength(), 400);
    EXPECT_EQ(Header(s)->nAllocLength, 512);
    std::string expected;
    for (int i = 0; i < 100; ++i)
        expected += "a---";
    EXPECT_EQ(Str(s), expected);
    EXPECT_EQ(Str(untouched), text);

    QnString shrink("xxAAxxAAxx");
    const char* block = shrink;
    // Each hit gets shorter and the block is unshared, so the work can be done in place and the
    // address stays.
    EXPECT_EQ(shrink.Replace("AA", "-"), 2);
    EXPECT_STREQ(shrink, "xx-xx-xx");
    EXPECT_EQ(static_cast<const char*>(shrink), block);

    QnString none("abc");
    // An empty search text would match everywhere, so it counts as no match. A null replacement,
    // by contrast, is valid and deletes the hits.
    EXPECT_EQ(none.Replace("", "x"), 0);
    EXPECT_EQ(none.Replace(nullptr, "x"), 0);
    EXPECT_EQ(none.Replace("q", "x"), 0);
    EXPECT_EQ(none.Replace("b", nullptr), 1);
    EXPECT_STREQ(none, "ac");

    // The texts may be the string itself.
    QnString self("abab");
    // The pattern lies in the very buffer that is being changed. It matches the whole text, so
    // there is one hit.
    EXPECT_EQ(self.Replace(self, "z"), 1);
    EXPECT_STREQ(self, "z");

    // Embedded NULs end search segments; the text behind them is still replaced.
    QnString embedded;
    char* buffer = embedded.GetBufferSetLength(7);
    memcpy(buffer, "ab\0abab", 7);
    // Three hits grow by one character each, so 7 becomes 10. The comparison below names the
    // length because a plain one would end at the NUL.
    EXPECT_EQ(embedded.Replace("b", "XY"), 3);
    EXPECT_EQ(embedded.GetLength(), 10);
    EXPECT_EQ(std::string(embedded, 10), std::string("aXY\0aXYaXY", 10));
}

TEST(QnString, TokenizeSplitsAtTheSeparator)
{
    struct Case
    {
        // One separator at the start and one at the end produce no piece, but two in a row inside
        // the text produce an empty one: ".1.2" gives two pieces and "1..2" gives three.
        const char* text;
        std::vector<std::string> pieces;
    } cases[] = {{"10.0.1", {"10", "0", "1"}},
                 {".1.2", {"1", "2"}},
                 {"1..2", {"1", "", "2"}},
                 {"1.2.", {"1", "2"}},
                 {"", {}},
                 {".", {}},
                 {"abc", {"abc"}}};
    for (const Case& c : cases)
    {
        // The old element proves that the list is emptied first, even for texts that give no
        // pieces.
        std::vector<QnString> pieces{QnString("stale")};
        EXPECT_TRUE(QnString(c.text).Tokenize(".", pieces));
        std::vector<std::string> got;
        for (const QnString& p : pieces)
            got.push_back(Str(p));
        EXPECT_EQ(got, c.pieces) << c.text;
    }
    std::vector<QnString> pieces;
    // The separator counts as a whole, not as a set of characters; otherwise an empty piece would
    // stand between "a" and "b". The ASSERT on the size guards the access to pieces[1].
    QnString("a::b::c").Tokenize("::", pieces);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_STREQ(pieces[1], "b");
}

TEST(QnString, TrimAndConvert)
{
    QnString s("value \t\r\n ");
    s.TrimRight();
    EXPECT_STREQ(s, "value");
    QnString t("path\\//\\");
    // Here the argument is a set of characters, so any mix of both slashes is removed from the
    // end.
    t.TrimRight("\\/");
    EXPECT_STREQ(t, "path");
    QnString all("   ");
    all.TrimRight();
    EXPECT_TRUE(all.IsEmpty());
    EXPECT_EQ(QnString("ff").ToULong(16), 255u);
    // Reading stops at the first character that is no digit of the base, and text without any
    // digit gives 0.
    EXPECT_EQ(QnString("12abc").ToULong(10), 12u);
    EXPECT_EQ(QnString("abc").ToULong(10), 0u);
    EXPECT_LT(QnString("ABC").Compare("abc"), 0);
    EXPECT_EQ(QnString("ABC").CompareNoCase("abc"), 0);
    EXPECT_TRUE(QnString("a") < QnString("b"));
    EXPECT_TRUE(QnString("a") != QnString("b"));
    EXPECT_TRUE(QnString("a") == QnString("a"));
    QnString wide;
    wide = L"wide text";
    EXPECT_STREQ(wide, "wide text");
    // The cast selects the wide overload. Null must clear the text assigned just before.
    wide = static_cast<const wchar_t*>(nullptr);
    EXPECT_TRUE(wide.IsEmpty());
}

TEST(QnString, BufferLengthNeverExceedsTheCapacity)
{
    QnString s;
    // Ten characters are asked for, but the block holds 64 and a terminator, so the 65 bytes
    // written below just fill it and overwrite the NUL.
    char* buffer = s.GetBuffer(10);
    EXPECT_EQ(Header(s)->nAllocLength, 64);
    // Filled to the brim without a NUL: the length stops at the capacity.
    memset(buffer, 'z', 65);
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 64);
    // An explicit length is cut to the capacity as well, and the NUL is put back at index 64.
    s.ReleaseBuffer(1000);
    EXPECT_EQ(s.GetLength(), 64);
    EXPECT_EQ(s[64], '\0');
    s.ReleaseBuffer(3);
    EXPECT_STREQ(s, "zzz");

    QnString set;
    // The length is set and the end terminated at once, so exactly five bytes are copied and no
    // ReleaseBuffer is needed.
    char* raw = set.GetBufferSetLength(5);
    memcpy(raw, "hello", 5);
    EXPECT_STREQ(set, "hello");
    EXPECT_EQ(set.GetLength(), 5);

    // GetBuffer keeps the text, also when it has to grow.
    QnString keep("keep");
    keep.GetBuffer(600);
    keep.ReleaseBuffer();
    EXPECT_STREQ(keep, "keep");
    EXPECT_EQ(Header(keep)->nAllocLength, 600);

    QnString empty;
    // Releasing a buffer that was never asked for must leave the string on the shared static
    // block.
    empty.ReleaseBuffer();
    EXPECT_EQ(Header(empty)->nRefs, -1);
}

// The compiler's format check does not know every form the runtime's printf accepts, and these tests
// hand printf a null text and "%n" on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
#pragma GCC diagnostic ignored "-Wformat-extra-args"

TEST(QnString, FormatMeasuresExactly)
{
    QnString s;
    EXPECT_STREQ(s.Format("%u.%u.%u.%u", 1u, 2u, 3u, 4u), "1.2.3.4");
    EXPECT_STREQ(s.Format("[%s]", static_cast<const char*>(nullptr)), "[(null)]");
    EXPECT_STREQ(s.Format("%c%c", 'o', 'k'), "ok");
    EXPECT_STREQ(s.Format("%I64u", 12345678901234ULL), "12345678901234");
    // In the Windows runtime's narrow printf, %S and %ls both take wide text, while %hs takes
    // narrow text.
    EXPECT_STREQ(s.Format("%S|%ls|%hs", L"wide", L"long", "narrow"), "wide|long|narrow");
    EXPECT_STREQ(s.Format("%-6s|%6.2f|%%", "ab", 3.14159), "ab    |  3.14|%");

    // Long items of every kind are measured, never estimated.
    const std::string longText(100000, 'q');
    s.Format("<%s>", longText.c_str());
    EXPECT_EQ(s.GetLength(), 100002);
    EXPECT_EQ(Str(s), "<" + longText + ">");
    // The width comes from the argument 5000, so it cannot be read off the format text. The digit
    // stands right-aligned in the last place, 4999.
    s.Format("%*d", 5000, 7);
    EXPECT_EQ(s.GetLength(), 5000);
    EXPECT_EQ(s.GetAt(4999), '7');
    s.Format("%.400d", 1);
    EXPECT_EQ(s.GetLength(), 400);
    // 1e300 has 301 digits before the point; with the point and six decimals that makes 308.
    s.Format("%f", 1e300);
    EXPECT_EQ(s.GetLength(), 308);
    s.Format("%.600e", 1.0);
    const std::string exponent = Str(s);
    EXPECT_EQ(exponent.substr(0, 2), "1.");
    // "1." and 600 zeros take 602 characters, so the "e" stands at index 602. The number of
    // exponent digits is left open, so the total is only compared with strlen.
    EXPECT_EQ(exponent.find_first_not_of('0', 2), 602u);
    EXPECT_EQ(exponent.substr(602, 2), "e+");
    EXPECT_EQ(static_cast<size_t>(s.GetLength()), strlen(s));
    // The # flag keeps trailing zeros: 300 significant digits and the point make 301.
    s.Format("%#.300g", 1.5);
    EXPECT_EQ(s.GetLength(), 301);

    // Arguments may be the string itself.
    QnString self("abc");
    // Both arguments point into the string's own buffer, so the result has to be complete before
    // that buffer is replaced or released.
    self.Format("%s-%s", static_cast<const char*>(self), static_cast<const char*>(self));
    EXPECT_STREQ(self, "abc-abc");
}

TEST(QnString, FormatRefusesWriteBack)
{
    QnString s("before");
    // The value -1 would be overwritten by any write-back, so finding it unchanged proves that %n
    // stored nothing. The string ends up empty, without even the harmless "abc".
    int written = -1;
    s.Format("abc%n", &written);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(written, -1);
    s = "before";
    long writtenLong = -1;
    // The width and the length modifier between "%" and "n" must not hide the conversion. The
    // string was refilled first so that its emptiness means something.
    s.Format("%d%5ln", 1, &writtenLong);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(writtenLong, -1);
    // A doubled per cent sign is text, not a conversion.
    EXPECT_STREQ(s.Format("100%%n"), "100%n");
    // The first two signs are one literal, and the third opens a real conversion. Looking only at
    // the sign before would misread it.
    EXPECT_STREQ(s.Format("%%%d", 5), "%5");
}

#pragma GCC diagnostic pop

TEST(QnString, LoadsResourcesById)
{
    // MAKEINTRESOURCEA packs the id into a pointer value too small to be a real address, and the
    // constructor then loads the resource. The next string does the same by hand: 0x65 is 101, the
    // value of IDS_TEST_SHORT.
    QnString byId(MAKEINTRESOURCEA(IDS_TEST_SHORT));
    EXPECT_STREQ(byId, "Resource one-oh-one");
    QnString byValue(reinterpret_cast<const char*>(static_cast<ULONG_PTR>(0x0065)));
    EXPECT_STREQ(byValue, "Resource one-oh-one");

    QnString longText;
    EXPECT_TRUE(longText.LoadString(IDS_TEST_LONG));
    // Groups of 15 characters numbered 000 to 039 make 40 * 15 = 600, and checking both ends shows
    // that a long resource is not cut.
    EXPECT_EQ(longText.GetLength(), 600);
    EXPECT_EQ(longText.Left(15), QnString("000:abcdefghij;"));
    EXPECT_EQ(longText.Right(15), QnString("039:abcdefghij;"));

    QnString missing("old text");
    EXPECT_FALSE(missing.LoadString(IDS_TEST_MISSING));
    EXPECT_TRUE(missing.IsEmpty());
    // A real text pointer is never taken for an id.
    static const char text[] = "e";
    EXPECT_STREQ(QnString(text), "e");
}

TEST(QnString, CountsStayExactAcrossThreads)
{
    const QnString shared("shared between threads");
    std::vector<std::thread> threads;
    // The string is captured by reference, so starting a thread adds no count of its own. Each
    // round takes and drops shared references and pool blocks in all four threads at once; a lost
    // update would leave the final count off 1.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&shared] {
            for (int i = 0; i < 20000; ++i)
            {
                QnString copy(shared);
                QnString other;
                other = copy;
                QnString pooled("pool block");
            }
        });
    // All threads must have ended before the count is read and before the shared string goes out
    // of scope.
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(Header(shared)->nRefs, 1);
}

TEST(QnCodePageHolders, ConvertInTheirCodePage)
{
    // In this code page each byte above 0x7F becomes one "?", so five bytes give five characters.
    // The way back likewise gives one "?" for each character it cannot express.
    QnWString seven("ab\xE9\x80z", 65002);
    EXPECT_STREQ(static_cast<const wchar_t*>(seven), L"ab??z");
    EXPECT_EQ(seven.GetLength(), 5);
    QnAString sevenBack(L"x\u00e9\u4e2dy", 65002);
    EXPECT_STREQ(static_cast<const char*>(sevenBack), "x??y");

    QnWString latin("caf\xE9", 1252);
    EXPECT_STREQ(static_cast<const wchar_t*>(latin), L"caf\u00e9");
    QnAString latinBack(L"caf\u00e9", 1252);
    EXPECT_STREQ(static_cast<const char*>(latinBack), "caf\xE9");

    // Only the code page is given here. The text starts empty, and each Assign replaces the one
    // before; null empties it again.
    QnWString assigned(1252);
    EXPECT_STREQ(static_cast<const wchar_t*>(assigned), L"");
    EXPECT_EQ(assigned.GetLength(), 0);
    assigned.Assign("first");
    assigned.Assign("second");
    EXPECT_STREQ(static_cast<const wchar_t*>(assigned), L"second");
    assigned.Assign(nullptr);
    EXPECT_EQ(assigned.GetLength(), 0);

    // A code page the system does not know gives no text.
    QnWString unknown("abc", 12345);
    EXPECT_EQ(unknown.GetLength(), 0);
    EXPECT_STREQ(static_cast<const wchar_t*>(unknown), L"");
    QnAString unknownBack(L"abc", 12345);
    EXPECT_STREQ(static_cast<const char*>(unknownBack), "");
    QnAString none(nullptr, CP_ACP);
    EXPECT_EQ(none.GetLength(), 0);
}
