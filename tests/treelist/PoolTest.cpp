// The element pools: pools of 1024 by text length, shared between controls, handed back when the
// last element goes, and an out-of-memory path that leaves the tree as it was.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <string>

#include "TreeListTestSupport.h"

using namespace treelisttest;

namespace
{
// A text length no other test uses, so that each test starts with an empty manager.
int FreshLength()
{
    // The first call gives 901 and later calls count up, so no two calls in one run return the
    // same length. Managers are shared by text length, so a number used twice would bring along
    // the pools and free elements of an earlier test.
    static int next = 900;
    return ++next;
}
} // namespace

TEST(TreeListPools, StrideKeepsEveryElementAligned)
{
    struct Case
    {
        int length;
        size_t stride;
    };
    // Record and text; the trailer follows.
    for (const Case& c : {Case{1, 136}, Case{8, 144}, Case{260, 400}, Case{32, 168}})
    {
        // From length 1 to length 260 the text grows by 259 bytes but the expected stride by 264
        // (136 to 400), because sizes are rounded up to a multiple of 8. Elements lie one stride
        // apart in a pool, so an uneven stride would misalign the elements after the first.
        SmartPointer<QNTreeListManager> manager = QNTreeListManager::GetTreeListManager(c.length);
        EXPECT_EQ(manager->GetStride(), c.stride + qnlibs::treelist::kElementTrailerBytes) << c.length;
        EXPECT_EQ(manager->GetStride() % 8, 0u);
    }
    // Length 0 (and below) means length 1.
    EXPECT_EQ(QNTreeListManager::GetTreeListManager(0).GetPtr(), QNTreeListManager::GetTreeListManager(1).GetPtr());
    EXPECT_EQ(QNTreeListManager::GetTreeListManager(-5)->GetTextLength(), 1);
}

TEST(TreeListPools, SecondPoolOpensAtTheElementAfterAFullOneAndBothGoTogether)
{
    TreeFixture fixture;
    const int length = FreshLength();
    // The length has to be set before the first insert, since an element is taken from the manager
    // the control uses at that moment.
    fixture->SetItemNameBufferSize(length);
    const QNTreeListManager* manager = fixture.Manager();
    ASSERT_EQ(manager->GetTextLength(), length);
    // Choosing a manager makes no pool yet; the first insert does.
    EXPECT_EQ(manager->GetPoolCount(), 0);
    // The byte count is a static of the class, not of this manager, so the test compares
    // differences and never an absolute value.
    const size_t bytesBefore = QNTreeListManager::GetPoolBytes();
    for (int i = 0; i < 1024; ++i)
        ASSERT_NE(fixture->InsertDataItem(i + 1, nullptr, nullptr), nullptr);
    EXPECT_EQ(manager->GetPoolCount(), 1);
    EXPECT_EQ(manager->GetFreeCount(), 0);
    // Element 1025 finds no free place, so a second pool opens and 1024 - 1 = 1023 places stay
    // free.
    QNTreeElement* extra = fixture->InsertDataItem(5000, nullptr, nullptr);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(manager->GetPoolCount(), 2);
    EXPECT_EQ(manager->GetFreeCount(), 1023);
    EXPECT_EQ(QNTreeListManager::GetPoolBytes(), bytesBefore + 2 * 1024 * manager->GetStride());
    // The element freed last is the next one handed out.
    QNTreeElement* second = fixture->GetNextSiblingItem(fixture->GetFirstItem());
    // After this delete 1024 places are free, yet the insert below must return exactly this
    // address. The pointer is only compared from here on, because its element is gone.
    fixture->DeleteItem(second);
    EXPECT_EQ(fixture->InsertDataItem(7, nullptr, nullptr), second);
    fixture->DeleteAllItems();
    EXPECT_EQ(manager->GetPoolCount(), 0);
    EXPECT_EQ(manager->GetFreeCount(), 0);
    EXPECT_EQ(QNTreeListManager::GetPoolBytes(), bytesBefore);
    // The next element makes a fresh pool.
    fixture->InsertDataItem(1, nullptr, nullptr);
    EXPECT_EQ(manager->GetPoolCount(), 1);
}

TEST(TreeListPools, ControlsOfOneLengthShareAManager)
{
    const int length = FreshLength();
    TreeFixture first;
    TreeFixture second;
    first->SetItemNameBufferSize(length);
    second->SetItemNameBufferSize(length);
    ASSERT_EQ(first.Manager(), second.Manager());
    const QNTreeListManager* manager = first.Manager();
    QNTreeElement* a = first->InsertTextItem("a", nullptr, nullptr);
    QNTreeElement* b = second->InsertTextItem("b", nullptr, nullptr);
    // A new pool hands out its elements in rising address order, so the second control's element
    // lies one stride behind the first control's. This needs a fresh length: a manager with a used
    // free list could hand out places in another order.
    EXPECT_EQ(reinterpret_cast<char*>(b) - reinterpret_cast<char*>(a), static_cast<ptrdiff_t>(manager->GetStride()));
    EXPECT_EQ(manager->GetPoolCount(), 1);
    EXPECT_EQ(manager->GetInUseCount(), 2);
    first->DeleteAllItems();
    EXPECT_EQ(manager->GetPoolCount(), 1); // the second control still has an element
    second->DeleteAllItems();
    EXPECT_EQ(manager->GetPoolCount(), 0);
}

TEST(TreeListPools, ElementsGoBackToTheManagerTheyCameFrom)
{
    const int oldLength = FreshLength();
    const int newLength = FreshLength();
    TreeFixture fixture;
    fixture->SetItemNameBufferSize(oldLength);
    const QNTreeListManager* oldManager = fixture.Manager();
    // This element belongs to the old manager for good; the size change below only decides where
    // later elements come from.
    QNTreeElement* early = fixture->InsertTextItem("a long text for the old length", nullptr, nullptr);
    fixture->SetItemNameBufferSize(newLength);
    const QNTreeListManager* newManager = fixture.Manager();
    ASSERT_NE(oldManager, newManager);
    QNTreeElement* late = fixture->InsertTextItem("late", nullptr, nullptr);
    EXPECT_EQ(oldManager->GetInUseCount(), 1);
    EXPECT_EQ(newManager->GetInUseCount(), 1);
    // Both are still the control's own for the checked getter.
    fixture->SetItemData(early, 11);
    EXPECT_EQ(fixture->GetItemDataChecked(early), 11u);
    EXPECT_EQ(fixture->GetItemDataChecked(late), 0u);
    // The delete has to find the manager through the element and not through the control's current
    // setting. Otherwise the old manager would keep its pool and the new one would lose a count it
    // still needs.
    fixture->DeleteItem(early);
    EXPECT_EQ(oldManager->GetPoolCount(), 0);
    EXPECT_EQ(newManager->GetInUseCount(), 1);
}

TEST(TreeListPools, TextsAreCutToTheBufferLength)
{
    const std::string longText(300, 'x');
    struct Case
    {
        int length;
        size_t kept;
    };
    // One character of the buffer goes to the closing null, so length 5 keeps 4 and "abcdefgh"
    // becomes "abcd". Length 0 counts as 1 and keeps nothing. With 260 the 300 characters are cut
    // to 259, while the shorter second text stays whole.
    for (const Case& c : {Case{1, 0}, Case{5, 4}, Case{260, 259}, Case{0, 0}})
    {
        TreeFixture fixture;
        fixture->SetItemNameBufferSize(c.length);
        QNTreeElement* element = fixture->InsertTextItem(longText.c_str(), nullptr, nullptr);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(std::string(fixture->GetItemText(element)), longText.substr(0, c.kept)) << c.length;
        fixture->SetItemText(element, "abcdefgh");
        EXPECT_EQ(std::string(fixture->GetItemText(element)), std::string("abcdefgh").substr(0, c.kept));
    }
}

TEST(TreeListPools, FailedPoolLeavesTheTreeAsItWas)
{
    TreeFixture fixture;
    fixture->SetItemNameBufferSize(FreshLength());
    QNTreeElement* only = fixture->InsertTextItem("only", nullptr, nullptr);
    // One parent and 1023 children fill the pool exactly.
    for (int i = 1; i < 1024; ++i)
        fixture->InsertDataItem(i, only, nullptr);
    const QNTreeListManager* manager = fixture.Manager();
    ASSERT_EQ(manager->GetFreeCount(), 0);
    // The switch only acts when a new pool is needed, hence the check for zero free elements
    // above. It is static as well, so if no allocation used it up here, it would hit whichever
    // manager next opens a pool.
    QNTreeListManager::FailNextPoolAllocation();
    EXPECT_EQ(fixture->InsertTextItem("no room", nullptr, nullptr), nullptr);
    EXPECT_EQ(fixture->GetLastError(0), E_OUTOFMEMORY);
    EXPECT_EQ(fixture->GetCount(), 1024);
    EXPECT_EQ(manager->GetPoolCount(), 1);
    // The failed row must not have been linked in behind the only top-level one.
    EXPECT_EQ(fixture->GetNextSiblingItem(only), nullptr);
    // The switch holds for one allocation only.
    EXPECT_NE(fixture->InsertTextItem("room again", nullptr, nullptr), nullptr);
}

TEST(TreeListPools, CheckedGetterDecidesByMembershipAlone)
{
    TreeFixture fixture;
    QNTreeElement* element = fixture->InsertDataItem(42, nullptr, nullptr);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(fixture->GetItemDataChecked(element), 42u);
    // Readable memory filled with zeros, so only the test for pool membership can turn this
    // address down.
    char local[256] = {};
    QNTreeElement* notElements[] = {
        nullptr,
        QNTE_LAST,
        reinterpret_cast<QNTreeElement*>(0xFFFF0002u),
        reinterpret_cast<QNTreeElement*>(reinterpret_cast<char*>(element) + 8), // inside an element
        reinterpret_cast<QNTreeElement*>(local),                                // no pool at all
        reinterpret_cast<QNTreeElement*>(0x10),                                 // unreadable
    };
    for (QNTreeElement* address : notElements)
    {
        // All bits set is the failure answer. The error code is checked with it, because the value
        // alone could also be an item's data.
        EXPECT_EQ(fixture->GetItemDataChecked(address), ~DWORD_PTR(0)) << address;
        EXPECT_EQ(fixture->GetLastError(0), E_POINTER);
    }
    // A free element of the pool is no element either.
    QNTreeElement* neighbour = fixture->InsertDataItem(1, nullptr, nullptr);
    // The first element keeps the pool alive, so this address still lies in a pool and on an
    // element boundary; only its being free rules it out.
    fixture->DeleteItem(neighbour);
    EXPECT_EQ(fixture->GetItemDataChecked(neighbour), ~DWORD_PTR(0));
    // Nor is an element of another control's manager that this control never used.
    TreeFixture other;
    other->SetItemNameBufferSize(FreshLength());
    QNTreeElement* foreign = other->InsertDataItem(5, nullptr, nullptr);
    EXPECT_EQ(fixture->GetItemDataChecked(foreign), ~DWORD_PTR(0));
}
