// Random insertions, deletions, detaches, re-insertions, sorts, selections and expansions against a
// plain reference tree: after every step the counts, parent links, child order and pool counts
// agree, and so do the selection queries with a walk over the state bits.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "TreeListTestSupport.h"

using namespace treelisttest;

namespace
{
// One element as the model sees it. The children stand in sibling order. Apart from the model's
// root, a null parent means that the element is detached.
struct Node
{
    QNTreeElement* element = nullptr;
    Node* parent = nullptr;
    std::vector<Node*> children;
    std::string text;
};

// Gives a negative number, zero or a positive number, ignoring case. The end of a text counts as
// 0, so a text sorts before its own extensions: "a" against "ab" is equal at index 0 and gives 0 -
// 98 at index 1. "A" against "a" gives 0, a tie.
int CompareNoCase(const std::string& a, const std::string& b)
{
    for (size_t i = 0;; ++i)
    {
        // The cast keeps characters above 127 from reaching tolower as negative numbers, for which
        // it is undefined.
        const int ca = i < a.size() ? std::tolower(static_cast<unsigned char>(a[i])) : 0;
        const int cb = i < b.size() ? std::tolower(static_cast<unsigned char>(b[i])) : 0;
        if (ca != cb || ca == 0)
            return ca - cb;
    }
}

// RandomCompare has no parameter through which the generator could be passed, so it travels in
// this global. It is set for the length of one sort and null otherwise.
std::mt19937* g_randomCompareSource = nullptr;

int CALLBACK RandomCompare(DWORD_PTR, DWORD_PTR, int, QNTreeElement*)
{
    // The remainder 0, 1 or 2 becomes -1, 0 or 1. The answers contradict each other from call to
    // call, so the engine's sort has to cope without a consistent order.
    return static_cast<int>((*g_randomCompareSource)() % 3) - 1;
}

// Applies each operation to the engine and to a tree of Nodes, then compares the two. The
// operations return void because the ASSERT macros of gtest leave the enclosing function with a
// plain return.
class Model
{
  public:
    Model(CQNTreeListBaseV1_19* tree, const QNTreeListManager* manager) : m_tree(tree), m_manager(manager) {}

    void Step(std::mt19937& random)
    {
        // The draw from 0 to 99 sets the shares: below 45 inserts, 45 to 59 deletes, 60 to 69
        // detaches and so on, so the tree tends to grow. With nothing linked the step inserts
        // whatever was drawn, since Detach takes a remainder by the number of linked nodes and
        // that must not be 0.
        const unsigned kind = random() % 100;
        if (kind < 45 || Linked().empty())
            Insert(random);
        else if (kind < 60)
            Delete(random);
        else if (kind < 70)
            Detach(random);
        else if (kind < 80)
            Reinsert(random);
        else if (kind < 88)
            Sort(random);
        else if (kind < 90)
            SortAtRandom(random);
        else if (kind < 96)
            Select(random);
        else if (kind < 99)
            Expand(random);
        else
            InsertMadeElsewhere(random);
    }

    void Verify()
    {
        // The engine's count leaves out the head of a detached branch but still includes the
        // elements below it, and m_count follows that.
        ASSERT_EQ(m_tree->GetCount(), m_count);
        VerifyChildren(&m_root);
        for (Node* detached : m_detached)
        {
            ASSERT_EQ(m_tree->GetParentItem(detached->element), nullptr);
            VerifyChildren(detached);
        }
        // Detached elements still occupy the pool, so this is the number of all nodes and not
        // m_count. It holds only while no other control draws from the same manager.
        ASSERT_EQ(m_manager->GetInUseCount(), static_cast<int>(m_nodes.size()));
        VerifySelection();
    }

  private:
    std::vector<Node*> Linked()
    {
        std::vector<Node*> nodes;
        Collect(&m_root, nodes);
        return nodes;
    }

    // Appends the nodes below `from` in tree order, each parent before its children. The starting
    // node itself is not included.
    void Collect(Node* from, std::vector<Node*>& nodes)
    {
        for (Node* child : from->children)
        {
            nodes.push_back(child);
            Collect(child, nodes);
        }
    }

    Node* PickParent(std::mt19937& random, Node* unlessBelow = nullptr)
    {
        std::vector<Node*> nodes = Linked();
        // The root takes part as a parent for the top level, so the list has at least one entry
        // and the remainder below is defined even for an empty tree.
        nodes.push_back(&m_root);
        if (unlessBelow)
        {
            std::vector<Node*> below;
            Collect(unlessBelow, below);
            nodes.erase(
                std::remove_if(nodes.begin(), nodes.end(),
                               [&](Node* n) { return std::find(below.begin(), below.end(), n) != below.end(); }),
                nodes.end());
        }
        return nodes[random() % nodes.size()];
    }

    // Where to link below parent: a position handle for the engine and the index for the model.
    std::pair<QNTreeElement*, size_t> PickPosition(std::mt19937& random, Node* parent)
    {
        // A quarter of the draws go first and a quarter last. The other half go behind a random
        // child, or pass null if there is none, so null is used only where a single position
        // exists.
        const unsigned way = random() % 4;
        if (way == 0)
            return {QNTE_FIRST, 0};
        if (way == 1 || parent->children.empty())
            return {way == 1 ? QNTE_LAST : nullptr, parent->children.size()};
        const size_t after = random() % parent->children.size();
        // The model's index is one past the chosen sibling: behind children[1] of three, the new
        // node becomes index 2 and the old third moves to 3.
        return {parent->children[after]->element, after + 1};
    }

    void Insert(std::mt19937& random)
    {
        Node* parent = PickParent(random);
        auto [after, index] = PickPosition(random, parent);
        auto node = std::make_unique<Node>();
        // Pairs that differ only in case compare as equal, so the sorts meet many ties and their
        // stability is put to the test.
        static const char* const kTexts[] = {"a", "A", "b", "B", "ab", "Ab", "c"};
        node->text = kTexts[random() % 7];
        node->parent = parent;
        // The node's address is stored as the item data, from which AdoptOrder finds the way back.
        // It stays valid when m_nodes grows, because the vector moves the owning pointers and not
        // the nodes.
        node->element = m_tree->InsertItem(node->text.c_str(), reinterpret_cast<DWORD_PTR>(node.get()),
                                           parent == &m_root ? nullptr : parent->element, after);
        ASSERT_NE(node->element, nullptr);
        parent->children.insert(parent->children.begin() + static_cast<ptrdiff_t>(index), node.get());
        m_nodes.push_back(std::move(node));
        ++m_count;
    }

    // Drops a node and its whole branch from the model. Children go first, as erasing the owner
    // frees the node together with its child list. The pointer in the parent's list is left to the
    // caller, which must remove it.
    void Forget(Node* node)
    {
        for (Node* child : node->children)
            Forget(child);
        --m_count;
        m_nodes.erase(std::find_if(m_nodes.begin(), m_nodes.end(), [&](auto& n) { return n.get() == node; }));
    }

    void Delete(std::mt19937& random)
    {
        std::vector<Node*> candidates = Linked();
        candidates.insert(candidates.end(), m_detached.begin(), m_detached.end());
        Node* node = candidates[random() % candidates.size()];
        const bool linked = node->parent != nullptr;
        // Deleting a linked element gives 1. A detached one gives 0, although its children are
        // deleted all the same.
        ASSERT_EQ(m_tree->DeleteItem(node->element), linked ? 1 : 0);
        for (Node* child : node->children)
            Forget(child);
        // These pointers now lead to freed nodes. They must be gone before Forget(node) below
        // walks the list again, and before a detached node is verified.
        node->children.clear();
        if (!linked)
            return; // a detached element loses its children and stays
        auto& siblings = node->parent->children;
        // Unlinked while the node still exists, since its parent is read from it and Forget then
        // frees it.
        siblings.erase(std::find(siblings.begin(), siblings.end(), node));
        Forget(node);
    }

    void Detach(std::mt19937& random)
    {
        std::vector<Node*> candidates = Linked();
        Node* node = candidates[random() % candidates.size()];
        ASSERT_EQ(m_tree->DetachItem(node->element), 1);
        auto& siblings = node->parent->children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), node));
        node->parent = nullptr;
        m_detached.push_back(node);
        // One less, however large the branch: detaching a folder with two children lowers the
        // count by 1, and the children stay counted.
        --m_count;
    }

    void Reinsert(std::mt19937& random)
    {
        if (m_detached.empty())
            return;
        const size_t which = random() % m_detached.size();
        Node* node = m_detached[which];
        // Now and then below its own branch, which must be refused.
        if (!node->children.empty() && random() % 4 == 0)
        {
            // The model is left as it was, so the next Verify also shows that the refused call
            // changed nothing.
            ASSERT_EQ(m_tree->InsertExistingItem(node->element, node->children[0]->element, nullptr), nullptr);
            return;
        }
        // The choice is among linked nodes, and the branch being inserted is not linked yet, so
        // the node cannot end up below itself.
        Node* parent = PickParent(random);
        auto [after, index] = PickPosition(random, parent);
        ASSERT_EQ(m_tree->InsertExistingItem(node->element, parent == &m_root ? nullptr : parent->element, after),
                  node->element);
        node->parent = parent;
        parent->children.insert(parent->children.begin() + static_cast<ptrdiff_t>(index), node);
        m_detached.erase(m_detached.begin() + static_cast<ptrdiff_t>(which));
        ++m_count;
    }

    void Sort(std::mt19937& random)
    {
        Node* parent = PickParent(random);
        const bool ascending = random() % 2 == 0;
        const bool recursive = random() % 2 == 0;
        ASSERT_EQ(m_tree->SortChildren(parent == &m_root ? nullptr : parent->element, ascending, recursive), 1);
        SortModel(parent, ascending, recursive);
    }

    void SortModel(Node* parent, bool ascending, bool recursive)
    {
        // Both directions use a strict comparison instead of reversing the result, so ties keep
        // their order either way: "b", "A", "a" becomes "A", "a", "b" ascending and "b", "A", "a"
        // descending.
        std::stable_sort(parent->children.begin(), parent->children.end(), [&](Node* a, Node* b) {
            const int order = CompareNoCase(a->text, b->text);
            return ascending ? order < 0 : order > 0;
        });
        if (recursive)
        {
            for (Node* child : parent->children)
                SortModel(child, ascending, true);
        }
    }

    // A compare function answering at random: nothing may be lost; the model takes the new order.
    void SortAtRandom(std::mt19937& random)
    {
        g_randomCompareSource = &random;
        ASSERT_EQ(m_tree->SortChildrenByColumnEx(nullptr, 0, 1, 1, &RandomCompare), 1);
        g_randomCompareSource = nullptr;
        AdoptOrder(&m_root);
    }

    // Reads the children's new order from the engine and makes it the model's, for this parent and
    // then for each branch below it.
    void AdoptOrder(Node* parent)
    {
        std::vector<Node*> order;
        for (QNTreeElement* at = m_tree->GetChildItem(parent == &m_root ? QNTE_ROOT : parent->element); at;
             at = m_tree->GetNextSiblingItem(at))
            order.push_back(reinterpret_cast<Node*>(m_tree->GetItemData(at)));
        std::vector<Node*> sortedOld = parent->children;
        std::vector<Node*> sortedNew = order;
        // Sorted by address, the two lists are equal only if the same children are present, each
        // as often as before. A child that was lost, doubled or moved to another parent shows up
        // here, before the new order is taken over.
        std::sort(sortedOld.begin(), sortedOld.end());
        std::sort(sortedNew.begin(), sortedNew.end());
        ASSERT_EQ(sortedOld, sortedNew);
        parent->children = order;
        for (Node* child : parent->children)
            AdoptOrder(child);
    }

    // Selected bits set and cleared in every way a host has, on linked and detached elements.
    void Select(std::mt19937& random)
    {
        std::vector<Node*> candidates = Linked();
        candidates.insert(candidates.end(), m_detached.begin(), m_detached.end());
        if (candidates.empty())
            return;
        Node* node = candidates[random() % candidates.size()];
        // The model keeps no selection of its own. VerifySelection derives what it expects from
        // the engine's state bits, so nothing has to be noted here.
        switch (random() % 5)
        {
        case 0:
            ASSERT_EQ(m_tree->SelectItem(node->element), 1);
            break;
        case 1:
        case 2:
            m_tree->ModifyItemState(node->element, QNTE_STATE_SELECTED, 0, 0);
            break;
        case 3:
            m_tree->ModifyItemState(node->element, 0, QNTE_STATE_SELECTED, 0);
            break;
        default:
            // The exclusive or flips the selected bit and writes the other state bits back as they
            // were.
            m_tree->SetItemStateWord(node->element, m_tree->GetItemState(node->element) ^ QNTE_STATE_SELECTED);
            break;
        }
    }

    // Expanding and collapsing: a collapse hands the selections of the branch to the element.
    void Expand(std::mt19937& random)
    {
        std::vector<Node*> candidates = Linked();
        if (candidates.empty())
            return;
        Node* node = candidates[random() % candidates.size()];
        static const UINT kCodes[] = {TVE_EXPAND, TVE_COLLAPSE, TVE_TOGGLE};
        // As with selections, the model notes nothing: VerifySelection reads the expanded bits
        // from the engine.
        m_tree->ExpandRecursive(node->element, kCodes[random() % 3], static_cast<int>(random() % 2));
    }

    // An element taken from the manager by the host, selected before the control ever saw it.
    void InsertMadeElsewhere(std::mt19937& random)
    {
        QNTreeListManager* manager = const_cast<QNTreeListManager*>(m_manager);
        // The selected bit is there before the element is linked, so the control has to take the
        // selection into account while inserting and not through its own selection calls.
        QNTreeElement* element = manager->CreateTreeElement(QNTE_STATE_SHOWN | QNTE_STATE_SELECTED);
        ASSERT_NE(element, nullptr);
        auto node = std::make_unique<Node>();
        node->element = element;
        node->text = "";
        Node* parent = PickParent(random);
        auto [after, index] = PickPosition(random, parent);
        ASSERT_EQ(m_tree->InsertExistingItem(element, parent == &m_root ? nullptr : parent->element, after), element);
        // CreateTreeElement was not given the node's address, so it is stored now. Without it
        // AdoptOrder could not map this element to its node.
        m_tree->SetItemData(element, reinterpret_cast<DWORD_PTR>(node.get()));
        node->parent = parent;
        parent->children.insert(parent->children.begin() + static_cast<ptrdiff_t>(index), node.get());
        m_nodes.push_back(std::move(node));
        ++m_count;
    }

    // The caret (first selected element in tree order, collapsed branches included), the first
    // selected element of the expanded branches and their count, from the state bits.
    void VerifySelection()
    {
        QNTreeElement* caret = nullptr;
        QNTreeElement* first = nullptr;
        UINT count = 0;
        // A stack in place of recursion. The lists are pushed in reverse, so that the first
        // sibling is popped first and the walk follows tree order.
        std::vector<std::pair<QNTreeElement*, bool>> pending; // element, reached through expanded ones
        for (QNTreeElement* at = m_tree->GetChildItem(QNTE_ROOT); at; at = m_tree->GetNextSiblingItem(at))
            pending.emplace_back(at, true);
        std::reverse(pending.begin(), pending.end());
        while (!pending.empty())
        {
            auto [element, open] = pending.back();
            pending.pop_back();
            const DWORD state = m_tree->GetItemState(element);
            if ((state & QNTE_STATE_SELECTED) != 0)
            {
                // The caret ignores collapsed branches, the two values below do not. With a
                // collapsed folder holding a selected x, followed by a selected top-level y, the
                // caret is x, the first selected element is y and the count is 1.
                if (!caret)
                    caret = element;
                if (open && !first)
                    first = element;
                count += open ? 1 : 0;
            }
            std::vector<QNTreeElement*> children;
            for (QNTreeElement* child = m_tree->GetChildItem(element); child; child = m_tree->GetNextSiblingItem(child))
                children.push_back(child);
            // A child counts as open only if its parent is open and expanded itself, so one
            // collapsed ancestor closes the whole branch below it.
            for (auto child = children.rbegin(); child != children.rend(); ++child)
                pending.emplace_back(*child, open && (state & QNTE_STATE_EXPANDED) != 0);
        }
        // Detached elements were not reached by the walk, so selected bits on them must not
        // influence these three answers.
        ASSERT_EQ(m_tree->GetNextItem(nullptr, TVGN_CARET), caret);
        ASSERT_EQ(m_tree->GetFirstSelectedItem(), first);
        ASSERT_EQ(m_tree->GetSelectedCount(), count);
    }

    void VerifyChildren(Node* parent)
    {
        // Follows the engine's sibling chain in step with the model's list. The root is named by
        // QNTE_ROOT here, while GetParentItem reports null for the top level.
        QNTreeElement* at = m_tree->GetChildItem(parent == &m_root ? QNTE_ROOT : parent->element);
        for (Node* child : parent->children)
        {
            // Checked first: if the engine's chain ends early, the function leaves here before the
            // null element is used.
            ASSERT_EQ(at, child->element);
            ASSERT_EQ(m_tree->GetParentItem(at), parent == &m_root ? nullptr : parent->element);
            ASSERT_STREQ(child->element->GetText(), child->text.c_str());
            VerifyChildren(child);
            at = m_tree->GetNextSiblingItem(at);
        }
        // The chain must end with the model's list, otherwise the engine has children that the
        // model does not know.
        ASSERT_EQ(at, nullptr);
        // For the root the question is put to the first top-level element instead. In an empty
        // tree that is null, and the expected answer is no.
        ASSERT_EQ(m_tree->ItemHasChildren(parent == &m_root ? m_tree->GetFirstItem() : parent->element) != 0,
                  parent == &m_root ? !m_root.children.empty() && !m_root.children[0]->children.empty()
                                    : !parent->children.empty());
    }

    CQNTreeListBaseV1_19* m_tree;
    const QNTreeListManager* m_manager;
    // Stands for the level above the top-level elements. Its element stays null, and it is not
    // part of m_nodes.
    Node m_root;
    // Owns the nodes, linked and detached alike. The other lists only point to them.
    std::vector<std::unique_ptr<Node>> m_nodes;
    // The heads of detached branches. The nodes below a head are reached through it and are not
    // listed.
    std::vector<Node*> m_detached;
    // Equals m_nodes.size() minus m_detached.size().
    int m_count = 0;
};
} // namespace

TEST(TreeListModel, RandomOperationsAgreeWithAReferenceTree)
{
    // Fixed seeds make a failure repeatable: the seed in the trace and the step number in the
    // message lead back to the same operations.
    for (unsigned seed : {1u, 2u, 3u})
    {
        SCOPED_TRACE(seed);
        TreeFixture fixture;
        fixture->SetItemNameBufferSize(977); // a manager of its own
        std::mt19937 random(seed);
        // The manager is asked for after the buffer size was set, so the model counts in the pool
        // that the control uses from then on.
        Model model(fixture.tree, fixture.Manager());
        for (int step = 0; step < 1500; ++step)
        {
            model.Step(random);
            // A failed ASSERT only leaves the function it stands in. This wrapper ends the test at
            // the first step that disagrees, before later steps build on a broken tree.
            ASSERT_NO_FATAL_FAILURE(model.Verify()) << "step " << step;
        }
    }
}
