/*
 * Checks CString's formatting, indexing, raw buffer access, tokenizing, extraction, editing,
 * comparison and growth. Each test builds its own strings, so the tests share no state and can run
 * in any order. Within a test the steps often build on each other: one string is changed step by
 * step, and each expectation depends on the text the previous call left. Rejected arguments are
 * checked by passing a lambda to CaughtExceptionClass and comparing the result with the runtime
 * class of CInvalidArgException.
 */
#include <windows.h>

#include <afx.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "MfcTestHelpers.h"

namespace
{
// Formats with a format string that is not a literal, as text read from data would be.
void FormatFromData(CString& s, bool bAppend, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // A va_list can be walked only once, so exactly one of the two calls may consume it.
    if (bAppend)
        s.AppendFormatV(format, args);
    else
        s.FormatV(format, args);
    va_end(args);
}
} // namespace

TEST(CStringFormat, LongResultsAreMeasuredExactly)
{
    // Lengths around the sizes a fixed buffer would have, and far beyond them.
    for (int nLength : {0, 1, 255, 256, 257, 1023, 1024, 1025, 4096, 65537, 1 << 20})
    {
        const std::string text(static_cast<size_t>(nLength), 'x');
        CString s;
        s.Format("[%s]%d", text.c_str(), 7);
        // The brackets and the digit 7 add three characters, so length 0 gives "[]7".
        ASSERT_EQ(nLength + 3, s.GetLength()) << nLength;
        EXPECT_EQ("[" + text + "]7", std::string(s.GetString())) << nLength;
    }
}

TEST(CStringFormat, NumbersAndWidths)
{
    CString s;
    // 3.14159 is rounded to two places and padded on the left to five characters, "ab" is padded
    // on the right to four, and 10 becomes hexadecimal a with zeros up to three.
    s.Format("%d|%5.2f|%-4s|%03x|%lld|%c|%%", -12, 3.14159, "ab", 10, 1234567890123LL, 'Z');
    EXPECT_STREQ("-12| 3.14|ab  |00a|1234567890123|Z|%", s);
    // The text already in the string ends in a percent sign. It must stay plain data and not join
    // the appended format, so the end reads "%+5".
    s.AppendFormat("+%u", 5u);
    EXPECT_STREQ("-12| 3.14|ab  |00a|1234567890123|Z|%+5", s);
}

TEST(CStringFormat, ArgumentsMayPointIntoTheStringItself)
{
    CString s("abc");
    // Both arguments point into the buffer this call replaces, so the old text has to stay
    // readable until the result is complete.
    s.Format("%s-%s", s.GetString(), s.GetString());
    EXPECT_STREQ("abc-abc", s);
    s.AppendFormat("/%s", s.GetString());
    EXPECT_STREQ("abc-abc/abc-abc", s);
}

TEST(CStringFormat, WriteBackConversionIsRefused)
{
    int nWritten = -1;
    CString s("keep");
    // Covers the conversion after text, with a width, with a size modifier after a normal
    // conversion, and directly after an escaped percent sign.
    for (const char* format : {"abc%n", "%5n", "%d%hn", "x%%%n"})
    {
        // The formatting pass at the end of each round empties the string, so the text is restored
        // for the next format.
        s = "keep";
        FormatFromData(s, true, format, &nWritten);
        EXPECT_STREQ("keep", s) << format;
        // A refused append leaves the old text alone, while a refused format leaves the string
        // empty.
        FormatFromData(s, false, format, &nWritten);
        EXPECT_TRUE(s.IsEmpty()) << format;
    }
    // Still the starting value, so none of the refused formats stored a count through the pointer.
    EXPECT_EQ(-1, nWritten);
    // A literal "%%n" writes nothing back and is formatted normally.
    s.Format("100%%n");
    EXPECT_STREQ("100%n", s);
}

TEST(CStringAccess, IndexOutsideTheStringRaisesInvalidArg)
{
    CString s("abc");
    EXPECT_EQ('c', s.GetAt(2));
    EXPECT_EQ('\0', s.GetAt(3)); // the terminator may be read
    EXPECT_EQ(RUNTIME_CLASS(CInvalidArgException), CaughtExceptionClass([&] { s.GetAt(4); }));
    EXPECT_EQ(RUNTIME_CLASS(CInvalidArgException), CaughtExceptionClass([&] { s.GetAt(-1); }));
    EXPECT_EQ(RUNTIME_CLASS(CInvalidArgException), CaughtExceptionClass([&] { (void)s[100]; }));
    // Writing is stricter than reading: index 3 may be read as the terminator but not overwritten.
    EXPECT_EQ(RUNTIME_CLASS(CInvalidArgException), CaughtExceptionClass([&] { s.SetAt(3, 'x'); }));
    s.SetAt(1, 'X');
    EXPECT_STREQ("aXc", s);
}

TEST(CStringBuffer, ReleaseBufferNeverReadsOrWritesPastTheBuffer)
{
    CString s;
    char* p = s.GetBuffer(10);
    ASSERT_GE(s.GetAllocLength(), 10);
    const int nAlloc = s.GetAllocLength();
    // Fills the real capacity, which may exceed the 10 characters asked for.
    memset(p, 'q', static_cast<size_t>(nAlloc)); // no terminator anywhere in the buffer
    s.ReleaseBuffer();
    EXPECT_EQ(nAlloc, s.GetLength());
    EXPECT_EQ('\0', s.GetString()[nAlloc]);

    s.GetBuffer(4);
    s.ReleaseBuffer(100000); // larger than the buffer: cut to it
    EXPECT_EQ(s.GetAllocLength(), s.GetLength());

    p = s.GetBuffer(20);
    strcpy(p, "hello");
    s.ReleaseBuffer();
    EXPECT_STREQ("hello", s);
    // Getting the buffer again keeps "hello" in it, so releasing with length 2 leaves "he".
    s.GetBuffer(20);
    s.ReleaseBuffer(2);
    EXPECT_STREQ("he", s);

    p = s.GetBufferSetLength(3);
    // The length grew from 2 to 3, so index 2 is a new character that has to be filled in.
    p[2] = '!';
    s.ReleaseBuffer(3);
    EXPECT_STREQ("he!", s);
}

TEST(CStringBuffer, CopiesShareUntilOneChanges)
{
    CString a("shared text");
    CString b(a);
    EXPECT_EQ(a.GetString(), b.GetString());
    b.MakeUpper();
    EXPECT_STREQ("shared text", a);
    EXPECT_STREQ("SHARED TEXT", b);

    CString c(a);
    // Even a minimum length of 0 has to give c a buffer of its own, because the caller may write
    // through the pointer.
    char* p = c.GetBuffer(0);
    p[0] = 'S';
    c.ReleaseBuffer();
    EXPECT_STREQ("shared text", a);
    EXPECT_STREQ("Shared text", c);

    // A locked buffer stays private to its string.
    CString locked("lock");
    char* pLocked = locked.LockBuffer();
    CString copy(locked);
    EXPECT_NE(pLocked, copy.GetString());
    pLocked[0] = 'L';
    EXPECT_STREQ("lock", copy);
    locked.UnlockBuffer();
    EXPECT_STREQ("Lock", locked);
}

TEST(CStringTokenize, WalksTokensAndEnds)
{
    struct Case
    {
        const char* text;
        const char* delimiters;
        std::vector<std::string> tokens;
    };
    const Case cases[] = {
        {"a,b,,c", ",", {"a", "b", "c"}},
        {",,lead and trail,,", ",", {"lead and trail"}},
        {"one two\tthree", " \t", {"one", "two", "three"}},
        {"", ",", {}},
        {",,,", ",", {}},
        {"whole", "", {"whole"}}, // no delimiters: the rest is one token, then the walk ends
        {"whole", NULL, {"whole"}},
    };
    for (const Case& c : cases)
    {
        CString s(c.text);
        std::vector<std::string> tokens;
        // Tokenize keeps its place in nPos, which moves forward with each token and becomes -1
        // when none is left.
        int nPos = 0;
        // The limit ends the loop if nPos never becomes -1; the longest case needs only four
        // calls.
        for (int nGuard = 0; nGuard < 20; ++nGuard)
        {
            CString token = s.Tokenize(c.delimiters, nPos);
            // Tested before storing, because the call that sets -1 brings no token with it.
            if (nPos == -1)
                break;
            tokens.push_back(token.GetString());
        }
        EXPECT_EQ(c.tokens, tokens) << c.text;
        EXPECT_EQ(-1, nPos) << c.text;
    }
    CString s("x");
    int nBad = -2;
    EXPECT_EQ(RUNTIME_CLASS(CInvalidArgException), CaughtExceptionClass([&] { s.Tokenize(",", nBad); }));
}

TEST(CStringExtract, PositionsAreClampedToTheString)
{
    const CString s("abcdef");
    struct Case
    {
        CString result;
        const char* expected;
    };
    // A negative start moves to 0 without shortening the count, so Mid(-3, 2) gives "ab". Counts
    // past the end are cut, and negative counts give an empty string.
    const Case cases[] = {
        {s.Mid(2), "cdef"},
        {s.Mid(2, 2), "cd"},
        {s.Mid(-3, 2), "ab"},
        {s.Mid(4, 100), "ef"},
        {s.Mid(10), ""},
        {s.Mid(1, -1), ""},
        {s.Left(3), "abc"},
        {s.Left(-1), ""},
        {s.Left(99), "abcdef"},
        {s.Right(2), "ef"},
        {s.Right(99), "abcdef"},
        {s.Right(-5), ""},
        {s.SpanIncluding("cba"), "abc"},
        {s.SpanExcluding("dx"), "abc"},
        {s.SpanIncluding("z"), ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.expected, c.result);
}

TEST(CStringEdit, ChangesAndSearches)
{
    CString s("  a-b-c  ");
    // Trims a temporary copy, so s keeps its spaces until the plain Trim below changes it in
    // place.
    EXPECT_STREQ("a-b-c  ", CString(s).TrimLeft());
    EXPECT_STREQ("  a-b-c", CString(s).TrimRight());
    EXPECT_STREQ("a-b-c", s.Trim());
    EXPECT_STREQ("b-c", CString("xxb-cyy").Trim("xy"));
    EXPECT_STREQ("b", CString("--b--").Trim('-'));
    EXPECT_EQ(2, s.Replace('-', '+'));
    EXPECT_STREQ("a+b+c", s);
    EXPECT_EQ(2, s.Replace("+", "<->"));
    EXPECT_STREQ("a<->b<->c", s);
    // An empty search text matches nothing, so the string is unchanged.
    EXPECT_EQ(0, s.Replace("", "x"));
    EXPECT_EQ(2, s.Replace("<->", ""));
    EXPECT_STREQ("abc", s);
    // Insert and Delete return the new length, whereas Replace and Remove return how many matches
    // they handled.
    EXPECT_EQ(5, s.Insert(1, "XY"));
    EXPECT_STREQ("aXYbc", s);
    EXPECT_EQ(6, s.Insert(99, 'z'));
    EXPECT_STREQ("aXYbcz", s);
    EXPECT_EQ(4, s.Delete(1, 2));
    EXPECT_STREQ("abcz", s);
    // Only two characters follow index 2, so the count of 100 is cut to 2.
    EXPECT_EQ(2, s.Delete(2, 100));
    EXPECT_STREQ("ab", s);
    EXPECT_EQ(2, s.Delete(5));
    CString r("banana");
    EXPECT_EQ(3, r.Remove('a'));
    EXPECT_STREQ("bnn", r);

    const CString h("hello world");
    EXPECT_EQ(4, h.Find('o'));
    // The search starts at index 5, past the first match at 4, but the result still counts from
    // the start of the string.
    EXPECT_EQ(7, h.Find('o', 5));
    EXPECT_EQ(-1, h.Find('o', 50));
    EXPECT_EQ(6, h.Find("world"));
    EXPECT_EQ(-1, h.Find("worlds"));
    EXPECT_EQ(7, h.ReverseFind('o'));
    EXPECT_EQ(-1, h.ReverseFind('z'));
    EXPECT_EQ(2, h.FindOneOf("lw"));
    EXPECT_EQ(-1, h.FindOneOf("xyz"));

    CString m("MiXeD");
    EXPECT_STREQ("MIXED", m.MakeUpper());
    EXPECT_STREQ("mixed", m.MakeLower());
    EXPECT_STREQ("dexim", m.MakeReverse());
}

TEST(CStringCompare, OperatorsAndCase)
{
    const CString a("apple");
    const CString b("Banana");
    EXPECT_TRUE(a == "apple");
    EXPECT_TRUE("apple" == a);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(b < a); // 'B' sorts before 'a' byte-wise
    EXPECT_LT(a.CompareNoCase(b), 0);
    EXPECT_EQ(0, CString("ABC").CompareNoCase("abc"));
    EXPECT_GT(a.Compare("app"), 0);
    EXPECT_TRUE(a >= "apple" && a <= "apple");
    CString c = a + "-" + b + '!';
    EXPECT_STREQ("apple-Banana!", c);
    c += 'x';
    c += CString("yz");
    EXPECT_STREQ("apple-Banana!xyz", c);
    EXPECT_STREQ("!!!", CString('!', 3));
    EXPECT_STREQ("wide text", CString(L"wide text"));
    EXPECT_STREQ("wi", CString(L"wide text", 2));
    EXPECT_STREQ("par", CString("partial", 3));
    CString e;
    EXPECT_TRUE(e.IsEmpty());
    EXPECT_STREQ("", e);
    e = "x";
    e.Empty();
    EXPECT_EQ(0, e.GetLength());
}

TEST(CStringGrowth, ManyAppendsKeepEveryByte)
{
    CString s;
    std::string model;
    for (int i = 0; i < 5000; ++i)
    {
        s.AppendFormat("%d,", i);
        model += std::to_string(i) + ",";
        if (i % 7 == 0)
        {
            // The source lies in the buffer that may have to grow during the append. At i = 0 the
            // string "0," becomes "0,0,".
            s.Append(s.GetString() + s.GetLength() - 2, 2); // a part of itself
            model += model.substr(model.size() - 2);
        }
    }
    EXPECT_EQ(model, std::string(s.GetString()));
    EXPECT_EQ(static_cast<int>(model.size()), s.GetLength());
    s.FreeExtra();
    // No spare capacity remains, and the text is compared again afterwards in case it was moved.
    EXPECT_EQ(s.GetLength(), s.GetAllocLength());
    EXPECT_EQ(model, std::string(s.GetString()));
}
