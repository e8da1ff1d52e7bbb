// The tree-list view's items at 10,000, 100,000 and 1,000,000 (100 to 10,000 in the tiny run) beside
// the engine's own elements in a control of the same size: adding every item (folders of 10
// subfolders of leaves) and deleting them all, so the table shows what binding items costs on top
// of the elements and how it grows with the size.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchRunner.h"
#include "QN_QNTLCView.h"
#include "QN_QNTLCViewItem.h"

using namespace qnbench;

namespace
{
const RECT kViewRect = {0, 0, 400, 300};

// The items of a tree of about n rows and the view they go into, made when first needed.
class CViewTree
{
  public:
    explicit CViewTree(int n) : m_size(n) {}
    ~CViewTree()
    {
        m_view.DeleteAllItems();
        m_view.Destroy();
        m_host.DestroyWindow();
    }
    CViewTree(const CViewTree&) = delete;
    CViewTree& operator=(const CViewTree&) = delete;

    CQN_QNTLCView& View()
    {
        if (!m_host.m_hWnd)
        {
            m_host.CreateEx(0, AfxRegisterWndClass(0), "view bench", WS_POPUP, 0, 0, 420, 320, nullptr, nullptr);
            m_view.CreateWinStyle(&m_host, kViewRect, 0, 0, 0, nullptr, nullptr);
            m_view.SetViewMode(eQNTLCViewList);
        }
        return m_view;
    }

    // Items added under their parents, each after its earlier siblings.
    void Fill()
    {
        CQN_QNTLCView& view = View();
        view.DeleteAllItems();
        const int folders = std::max(1, m_size / 1000);
        const int leaves = std::max(1, m_size / (folders * 10) - 1);
        for (int f = 0; f < folders; ++f)
        {
            auto* folder = new CQN_QNTLCViewItem("folder");
            view.AddItem(folder);
            for (int s = 0; s < 10; ++s)
            {
                auto* sub = new CQN_QNTLCViewItem("subfolder");
                view.InsertItem(sub, folder, static_cast<CQN_QNTLCViewItem*>(nullptr));
                for (int l = 0; l < leaves; ++l)
                    view.InsertItem(new CQN_QNTLCViewItem("leaf"), sub, static_cast<CQN_QNTLCViewItem*>(nullptr));
            }
        }
    }

    // The same tree of bare elements.
    void FillElements()
    {
        CQNTreeListBaseV1_19* control = View().GetTreeListCtrl();
        View().DeleteAllItems();
        const int folders = std::max(1, m_size / 1000);
        const int leaves = std::max(1, m_size / (folders * 10) - 1);
        for (int f = 0; f < folders; ++f)
        {
            QNTreeElement* folder = control->InsertTextItem("folder", QNTE_ROOT, QNTE_LAST);
            for (int s = 0; s < 10; ++s)
            {
                QNTreeElement* sub = control->InsertTextItem("subfolder", folder, QNTE_LAST);
                for (int l = 0; l < leaves; ++l)
                    control->InsertTextItem("leaf", sub, QNTE_LAST);
            }
        }
    }

    int Expected() const
    {
        const int folders = std::max(1, m_size / 1000);
        const int leaves = std::max(1, m_size / (folders * 10) - 1);
        return folders * (1 + 10 * (1 + leaves));
    }

  private:
    int m_size;
    CWnd m_host;
    CQN_QNTLCView m_view;
};

std::string CountCheck(CViewTree& tree, int expected)
{
    const int count = tree.View().GetCount();
    if (count != expected)
        return "the control holds " + std::to_string(count) + " elements instead of " + std::to_string(expected);
    return "";
}

void AddTreeListViewRows(CBenchRunner& runner)
{
    const std::vector<int> sizes =
        runner.Tiny() ? std::vector<int>{100, 1000, 10000} : std::vector<int>{10000, 100000, 1000000};
    char title[128];
    for (int n : sizes)
    {
        auto tree = std::make_shared<CViewTree>(n);
        std::snprintf(title, sizeof(title), "Tree-list view: add %d items under their parents", n);
        runner.Row(title, Latency("ms/tree", 1e3))
            .Series("view add", n)
            .Library("CQN_QNTLCView", [tree] { tree->Fill(); })
            .Prepare([tree] { tree->View().DeleteAllItems(); })
            .Alternative("CQNTreeListBaseV1_19 elements", [tree] { tree->FillElements(); })
            .Prepare([tree] { tree->View().DeleteAllItems(); })
            .Check([tree](std::string&) { return CountCheck(*tree, tree->Expected()); });
    }
    for (int n : sizes)
    {
        auto tree = std::make_shared<CViewTree>(n);
        std::snprintf(title, sizeof(title), "Tree-list view: delete %d items", n);
        runner.Row(title, Latency("ms/tree", 1e3))
            .Series("view delete", n)
            .Library("CQN_QNTLCView", [tree] { tree->View().DeleteAllItems(); })
            .Prepare([tree] { tree->Fill(); })
            .Alternative("CQNTreeListBaseV1_19 elements", [tree] { tree->View().GetTreeListCtrl()->DeleteAllItems(); })
            .Prepare([tree] { tree->FillElements(); })
            .Check([tree](std::string&) { return CountCheck(*tree, 0); });
    }
}
} // namespace

QN_BENCH_GROUP(72, "treelist-view", AddTreeListViewRows);
