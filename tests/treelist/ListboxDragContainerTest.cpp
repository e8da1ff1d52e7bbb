// The drop container on its own: its reference count decides its life, and removals keep the
// host's current index on the item it pointed at.
#include <windows.h>

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "QN_QNTLCDropContainer.h"
#include "QN_QNTLCViewItem.h"

namespace
{
// A container that reports its deletion.
class CWatchedContainer : public CQN_QNTLCDropContainer
{
  public:
    explicit CWatchedContainer(bool* deleted) : CQN_QNTLCDropContainer(7, POINT{3, 4}), m_pDeleted(deleted) {}
    ~CWatchedContainer() override { *m_pDeleted = true; }

  private:
    bool* m_pDeleted;
};

std::string Names(const CQN_QNTLCDropContainer& container)
{
    std::string names;
    for (int i = 0; i < container.GetCount(); ++i)
        names += static_cast<const char*>(container.GetItem(i)->GetItemName());
    return names;
}
} // namespace

TEST(ListboxDropContainer, TheLastReleaseDeletesIt)
{
    bool deleted = false;
    auto* container = new CWatchedContainer(&deleted);
    EXPECT_EQ(-1, container->GetCurrentIndex());
    EXPECT_EQ(7, container->GetSourceId());
    EXPECT_EQ(3, container->GetPoint().x);
    EXPECT_EQ(0, container->GetRefCount());
    EXPECT_EQ(1, container->AddRef());
    EXPECT_EQ(2, container->AddRef());
    EXPECT_EQ(1, container->Release());
    EXPECT_FALSE(deleted);
    EXPECT_EQ(0, container->Release());
    EXPECT_TRUE(deleted);
}

TEST(ListboxDropContainer, RemovalsKeepTheCurrentIndexOnItsItem)
{
    struct Case
    {
        const char* items;   // one letter per item
        int current;         // the index set before
        const char* remove;  // removed one by one with RemoveItem
        const char* left;
        int currentAfter;
    };
    const Case cases[] = {
        {"abcde", 3, "a", "bcde", 2},   // an earlier item: the index follows its item d
        {"abcde", 3, "e", "abcd", 3},   // a later item: unchanged
        {"abcde", 3, "d", "abce", 3},   // its own item: the index now names the next one
        {"abcde", 3, "ab", "cde", 1},
        {"abcbe", 4, "b", "ace", 2},    // every entry of an item goes
        {"abcde", -1, "abc", "de", -1}, // no index set: it stays -1
        {"abc", 2, "z", "abc", 2},      // an item not in the container changes nothing
        {"", -1, "a", "", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.items) + " remove " + c.remove);
        std::vector<std::unique_ptr<CQN_QNTLCViewItem>> items;
        auto byName = [&items](char name) -> CQN_QNTLCViewItem* {
            for (auto& item : items)
                if (item->GetItemName() == CString(name))
                    return item.get();
            items.push_back(std::make_unique<CQN_QNTLCViewItem>(std::string(1, name).c_str()));
            return items.back().get();
        };
        CQN_QNTLCDropContainer container(1, POINT{0, 0});
        for (const char* at = c.items; *at; ++at)
            container.AddItem(byName(*at));
        container.SetCurrentIndex(c.current);
        for (const char* at = c.remove; *at; ++at)
            container.RemoveItem(byName(*at));
        EXPECT_EQ(c.left, Names(container));
        EXPECT_EQ(c.currentAfter, container.GetCurrentIndex());
    }
}

TEST(ListboxDropContainer, RemoveItemsTakesEveryDoomedItemInOnePass)
{
    std::vector<std::unique_ptr<CQN_QNTLCViewItem>> items;
    CQN_QNTLCDropContainer container(1, POINT{0, 0});
    for (const char* name : {"a", "B", "c", "D", "e", "F"})
    {
        items.push_back(std::make_unique<CQN_QNTLCViewItem>(name));
        container.AddItem(items.back().get());
    }
    container.SetCurrentIndex(4); // e
    int asked = 0;
    const int removed = container.RemoveItems([&asked](CQN_QNTLCViewItem* item) {
        ++asked;
        return isupper(static_cast<unsigned char>(static_cast<const char*>(item->GetItemName())[0])) != 0;
    });
    EXPECT_EQ(3, removed);
    EXPECT_EQ(6, asked); // each item asked once
    EXPECT_EQ("ace", Names(container));
    EXPECT_EQ(2, container.GetCurrentIndex());
    EXPECT_EQ("e", std::string(container.GetItem(container.GetCurrentIndex())->GetItemName()));
    EXPECT_EQ(nullptr, container.GetItem(3));
    EXPECT_EQ(nullptr, container.GetItem(-1));
}
