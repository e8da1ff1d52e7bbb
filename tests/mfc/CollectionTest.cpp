/*
 * Checks the MFC arrays, lists and maps in two ways. The model tests apply the same random
 * operations to a collection and to a standard library container, compare sizes after each step
 * and contents at the end. Their generators have fixed seeds, so a failing step number can be
 * reproduced by running again. The other tests use small fixed cases for bounds, self-reference,
 * growth, missing keys and typed pointers. The Contents overloads copy a collection into a vector
 * of strings so that it can be compared with a model in one expectation.
 */
#include <windows.h>

#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>

#include <gtest/gtest.h>
#include <list>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "MfcTestHelpers.h"

namespace
{
std::vector<std::string> Contents(const CArray<CString, const CString&>& array)
{
    std::vector<std::string> v;
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        v.push_back(array[i].GetString());
    return v;
}

std::vector<std::string> Contents(const CStringList& list)
{
    std::vector<std::string> v;
    // GetNext returns the current element and moves pos on, setting it to NULL after the last, so
    // the loop has no step of its own. An empty list starts at NULL and gives an empty vector.
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
        v.push_back(list.GetNext(pos).GetString());
    return v;
}
} // namespace

// Random operations on CArray and a std::vector model must leave both alike.
TEST(CArrayModel, RandomOperationsMatchTheModel)
{
    std::mt19937 random(1234);
    CArray<CString, const CString&> array;
    std::vector<std::string> model;
    for (int nStep = 0; nStep < 3000; ++nStep)
    {
        // The step number is a different value each time, so a misplaced or stale element shows up
        // in the final comparison.
        const std::string value = std::to_string(nStep);
        const int nSize = static_cast<int>(model.size());
        switch (random() % 7)
        {
        case 0:
        case 1:
            array.Add(CString(value.c_str()));
            model.push_back(value);
            break;
        case 2: {
            // The index may lie up to two past the end. With 5 elements and nAt 7, InsertAt fills
            // slots 5 and 6 with empty strings before placing the value. A vector cannot insert
            // beyond its end, so the model is resized to 7 first.
            const int nAt = static_cast<int>(random() % (nSize + 3));
            const int nCount = 1 + static_cast<int>(random() % 3);
            array.InsertAt(nAt, CString(value.c_str()), nCount);
            if (nAt > nSize)
                model.resize(static_cast<size_t>(nAt));
            model.insert(model.begin() + nAt, static_cast<size_t>(nCount), value);
            break;
        }
        case 3:
            if (nSize > 0)
            {
                const int nAt = static_cast<int>(random() % nSize);
                // Keeps nAt + nCount within the size, as both containers need. With 5 elements and
                // nAt 3, the count is 1 or 2.
                const int nCount = 1 + static_cast<int>(random() % (nSize - nAt));
                array.RemoveAt(nAt, nCount);
                model.erase(model.begin() + nAt, model.begin() + nAt + nCount);
            }
            break;
        case 4:
            if (nSize > 0)
            {
                const int nAt = static_cast<int>(random() % nSize);
                array.SetAt(nAt, CString(value.c_str()));
                model[static_cast<size_t>(nAt)] = value;
            }
            break;
        case 5: {
            // Covers both overwriting and growing. With 5 elements and nAt 7, the size becomes 8
            // and slots 5 and 6 are empty strings.
            const int nAt = static_cast<int>(random() % (nSize + 4));
            array.SetAtGrow(nAt, CString(value.c_str()));
            if (nAt >= nSize)
                model.resize(static_cast<size_t>(nAt) + 1);
            model[static_cast<size_t>(nAt)] = value;
            break;
        }
        case 6:
            // Shrinks only once there are more than 40 elements, for example from 41 to 20, so the
            // array has room to build up between cuts.
            if (nSize > 40)
            {
                array.SetSize(nSize / 2);
                model.resize(static_cast<size_t>(nSize / 2));
            }
            break;
        }
        // ASSERT rather than EXPECT, because later steps derive their indexes from the model's
        // size and mean nothing once the two differ.
        ASSERT_EQ(model.size(), static_cast<size_t>(array.GetSize())) << nStep;
    }
    EXPECT_EQ(model, Contents(array));
}

TEST(CArrayEdges, OutOfRangeAndSelfReference)
{
    CArray<CString, const CString&> array;
    array.Add(CString("first"));
    // Adding an element of the array itself while the array grows.
    for (int i = 0; i < 100; ++i)
        array.Add(array[0]);
    // One original plus 100 copies. Add receives a reference into the array's own storage, so the
    // value must be copied before growth releases the old block; the last element proves that it
    // was.
    EXPECT_EQ(101, array.GetSize());
    EXPECT_STREQ("first", array[100]);

    EXPECT_EQ(RUNTIME_CLASS(CInvalidArgException), CaughtExceptionClass([&] { array.GetAt(101); }));
    // Index 100 is valid, but two elements from there would end at 102, past the size of 101.
    EXPECT_EQ(RUNTIME_CLASS(CInvalidArgException), CaughtExceptionClass([&] { array.RemoveAt(100, 2); }));
    EXPECT_EQ(RUNTIME_CLASS(CInvalidArgException), CaughtExceptionClass([&] { array.SetSize(-1); }));
    EXPECT_EQ(RUNTIME_CLASS(CInvalidArgException), CaughtExceptionClass([&] { array.InsertAt(-1, CString()); }));

    CDWordArray numbers;
    numbers.SetSize(5);
    for (INT_PTR i = 0; i < numbers.GetSize(); ++i)
        EXPECT_EQ(0u, numbers[i]); // new plain elements are zero
    CDWordArray more;
    more.Add(7);
    more.Add(8);
    // Inserts the whole of the other array before index 1, giving 0, 7, 8, 0, 0, 0, 0.
    numbers.InsertAt(1, &more);
    EXPECT_EQ(7u, numbers[1]);
    EXPECT_EQ(8u, numbers[2]);
    // Append returns the index of the first element it added. That is the old size, 7, and 7 - 4
    // is 3.
    EXPECT_EQ(3, numbers.Append(more) - 4);
    EXPECT_EQ(9, numbers.GetSize());
    EXPECT_EQ(8, numbers.GetUpperBound());
}

// Random operations on CStringList and a std::list model must leave both alike.
TEST(CListModel, RandomOperationsMatchTheModel)
{
    std::mt19937 random(99);
    CStringList list;
    std::list<std::string> model;
    for (int nStep = 0; nStep < 2000; ++nStep)
    {
        // Only 50 distinct values, so duplicates build up and Find has to choose among them.
        const std::string value = std::to_string(nStep % 50);
        const size_t nSize = model.size();
        // Avoids a remainder by zero on an empty list. FindIndex(0) then gives NULL, with which
        // InsertBefore adds at the head and InsertAfter at the tail, so both inserts also work on
        // an empty list.
        const size_t nAt = nSize == 0 ? 0 : random() % nSize;
        POSITION pos = list.FindIndex(static_cast<INT_PTR>(nAt));
        auto it = std::next(model.begin(), static_cast<long>(nSize == 0 ? 0 : nAt));
        switch (random() % 6)
        {
        case 0:
            list.AddHead(CString(value.c_str()));
            model.push_front(value);
            break;
        case 1:
            list.AddTail(CString(value.c_str()));
            model.push_back(value);
            break;
        case 2:
            list.InsertBefore(pos, CString(value.c_str()));
            model.insert(it, value);
            break;
        case 3:
            list.InsertAfter(pos, CString(value.c_str()));
            // std::next must not be applied to the end iterator, so an empty model inserts at
            // end() instead.
            model.insert(nSize == 0 ? model.end() : std::next(it), value);
            break;
        case 4:
            if (pos != NULL)
            {
                list.RemoveAt(pos);
                model.erase(it);
            }
            break;
        case 5: {
            // Find the first occurrence after the head and drop it from both.
            POSITION found = list.Find(CString(value.c_str()));
            // Both searches start with the head element itself. As values repeat, they must settle
            // on the same occurrence, or the lists would differ in order after the removal.
            auto modelFound = std::find(model.begin(), model.end(), value);
            ASSERT_EQ(found == NULL, modelFound == model.end());
            if (found != NULL)
            {
                list.RemoveAt(found);
                model.erase(modelFound);
            }
            break;
        }
        }
        ASSERT_EQ(model.size(), static_cast<size_t>(list.GetCount())) << nStep;
    }
    EXPECT_EQ(std::vector<std::string>(model.begin(), model.end()), Contents(list));

    // Walking backwards sees the same elements in reverse.
    std::vector<std::string> backwards;
    for (POSITION pos = list.GetTailPosition(); pos != NULL;)
        backwards.push_back(list.GetPrev(pos).GetString());
    EXPECT_EQ(std::vector<std::string>(model.rbegin(), model.rend()), backwards);
}

TEST(CListEdges, EmptyListsAndSelfAppend)
{
    CList<int, int> list;
    EXPECT_EQ(RUNTIME_CLASS(CInvalidArgException), CaughtExceptionClass([&] { list.GetHead(); }));
    EXPECT_EQ(RUNTIME_CLASS(CInvalidArgException), CaughtExceptionClass([&] { list.RemoveTail(); }));
    EXPECT_EQ(RUNTIME_CLASS(CInvalidArgException), CaughtExceptionClass([&] { list.GetAt(NULL); }));
    list.AddTail(1);
    list.AddTail(2);
    // The append must stop after the elements present at the start. A walk that ran to the end of
    // the list would keep meeting the nodes it had just added. The two calls take the count from 2
    // to 4 to 8, and AddHead keeps the order of the added elements.
    list.AddTail(&list); // a list appended to itself doubles once
    list.AddHead(&list);
    std::vector<int> v;
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
        v.push_back(list.GetNext(pos));
    EXPECT_EQ((std::vector<int>{1, 2, 1, 2, 1, 2, 1, 2}), v);
    EXPECT_EQ(1, list.RemoveHead());
    EXPECT_EQ(2, list.RemoveTail());
    EXPECT_EQ(6, list.GetCount());
    // Six elements have indexes 0 to 5, so index 6 finds nothing and returns NULL.
    EXPECT_EQ(NULL, list.FindIndex(6));
}

// Random operations on CMap and a std::map model must leave both alike.
TEST(CMapModel, RandomOperationsMatchTheModel)
{
    std::mt19937 random(7);
    CMapStringToString map;
    // Must come before the first insertion. Half the operations store and a quarter remove, so
    // roughly 200 of the 300 keys are present at a time; with 31 buckets, lookup and removal have
    // to work along shared chains.
    map.InitHashTable(31);
    std::map<std::string, std::string> model;
    for (int nStep = 0; nStep < 4000; ++nStep)
    {
        const std::string key = "k" + std::to_string(random() % 300);
        const std::string value = std::to_string(nStep);
        switch (random() % 4)
        {
        case 0:
            map.SetAt(key.c_str(), value.c_str());
            model[key] = value;
            break;
        case 1:
            // The subscript operator adds a missing key and returns a reference to its value, a
            // second way of storing beside SetAt.
            map[key.c_str()] = value.c_str();
            model[key] = value;
            break;
        case 2:
            // Removes the key from both sides in one statement; erase returns 1 or 0, which must
            // agree with RemoveKey's result.
            EXPECT_EQ(model.erase(key) == 1, map.RemoveKey(key.c_str()) != FALSE);
            break;
        case 3: {
            CString found;
            const BOOL bFound = map.Lookup(key.c_str(), found);
            auto it = model.find(key);
            ASSERT_EQ(it != model.end(), bFound != FALSE);
            if (bFound)
            {
                EXPECT_EQ(it->second, std::string(found.GetString()));
            }
            break;
        }
        }
        ASSERT_EQ(model.size(), static_cast<size_t>(map.GetCount())) << nStep;
    }
    // A hash map has no useful order, so the walk is gathered into a sorted map before comparing.
    // The emplace fails on a key already present, which exposes an entry visited twice.
    std::map<std::string, std::string> walked;
    for (POSITION pos = map.GetStartPosition(); pos != NULL;)
    {
        CString key;
        CString value;
        map.GetNextAssoc(pos, key, value);
        EXPECT_TRUE(walked.emplace(key.GetString(), value.GetString()).second) << "visited twice: " << key;
    }
    EXPECT_EQ(model, walked);
    // The table keeps the size it was given, however many entries it holds.
    EXPECT_EQ(31u, map.GetHashTableSize());
}

TEST(CMapKinds, IntegerPointerAndTypedMaps)
{
    CMap<int, int, CString, const CString&> byNumber;
    // The subscript creates an empty string for the new key and Format fills it in place. Keys run
    // from -50 to 49, so negative keys are hashed too and 50 is the first one missing.
    for (int i = -50; i < 50; ++i)
        byNumber[i].Format("%d", i);
    CString text;
    EXPECT_TRUE(byNumber.Lookup(-7, text));
    EXPECT_STREQ("-7", text);
    EXPECT_FALSE(byNumber.Lookup(50, text));
    const CMap<int, int, CString, const CString&>::CPair* pPair = byNumber.PLookup(12);
    ASSERT_NE(nullptr, pPair);
    EXPECT_STREQ("12", pPair->value);
    int nPairs = 0;
    for (const auto* p = byNumber.PGetFirstAssoc(); p != NULL; p = byNumber.PGetNextAssoc(p))
        ++nPairs;
    EXPECT_EQ(100, nPairs);

    struct Item
    {
        int n;
    };
    // Local objects: the typed pointer maps below store only their addresses and never delete
    // them.
    Item items[3] = {{1}, {2}, {3}};
    CTypedPtrMap<CMapStringToPtr, CString, Item*> byName;
    byName.SetAt("one", &items[0]);
    byName["two"] = &items[1];
    Item* pItem = NULL;
    EXPECT_TRUE(byName.Lookup("two", pItem));
    EXPECT_EQ(2, pItem->n);
    EXPECT_FALSE(byName.Lookup("TWO", pItem)); // keys are case-sensitive

    CTypedPtrMap<CMapPtrToPtr, Item*, Item*> next;
    next.SetAt(&items[0], &items[1]);
    next.SetAt(&items[1], &items[2]);
    POSITION pos = next.GetStartPosition();
    int nVisited = 0;
    while (pos != NULL)
    {
        Item* pKey = NULL;
        Item* pValue = NULL;
        next.GetNextAssoc(pos, pKey, pValue);
        // The map links item 1 to item 2 and item 2 to item 3, so this holds for each pair in
        // whatever order they come.
        EXPECT_EQ(pKey->n + 1, pValue->n);
        ++nVisited;
    }
    EXPECT_EQ(2, nVisited);
    EXPECT_TRUE(next.RemoveKey(&items[0]));
    EXPECT_FALSE(next.RemoveKey(&items[0]));
}

TEST(TypedPointerCollections, ArraysAndListsHandOutTypedPointers)
{
    // Derives from CObject because CObArray stores CObject pointers; the typed wrapper casts them
    // back to CThing.
    class CThing : public CObject
    {
      public:
        explicit CThing(int n) : m_n(n) {}
        int m_n;
    };
    CThing a(1);
    CThing b(2);
    CTypedPtrArray<CObArray, CThing*> things;
    things.Add(&a);
    things.Add(&b);
    // Assigns through the typed reference, so both slots now point to b.
    things[0] = &b;
    EXPECT_EQ(2, things[0]->m_n);
    EXPECT_EQ(2, things.GetAt(1)->m_n);

    CTypedPtrArray<CPtrArray, CThing*> raw;
    // Growing an empty array to index 3 makes four slots, and the skipped ones, 0 to 2, hold NULL.
    raw.SetAtGrow(3, &a);
    EXPECT_EQ(4, raw.GetSize());
    EXPECT_EQ(nullptr, raw[0]);
    EXPECT_EQ(&a, raw[3]);

    CTypedPtrList<CPtrList, CThing*> list;
    list.AddTail(&a);
    list.AddTail(&b);
    int nSum = 0;
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
        nSum += list.GetNext(pos)->m_n;
    EXPECT_EQ(3, nSum);
    EXPECT_EQ(&b, list.RemoveTail());
    EXPECT_EQ(&a, list.GetHead());

    CStringArray names;
    names.Add("x");
    names.Add(CString("y"));
    EXPECT_STREQ("y", names[1]);
    CStringList words;
    words.AddTail("w");
    EXPECT_STREQ("w", words.GetHead());
}
