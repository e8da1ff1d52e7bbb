/*
 * Builds the windows the tree-list tests work on and takes them down again. The fixture makes the
 * parent first, creates the control under it and registers the parent for notifications. Each
 * notification is then recorded before the test's answer function runs, and without one the reply
 * is 0.
 */
#include <windows.h>

#include <afxwin.h>

#include "TreeListTestSupport.h"

namespace treelisttest
{
CRecordingParent::CRecordingParent()
{
    CreateEx(0, AfxRegisterWndClass(0), "tree-list parent", WS_POPUP | WS_VISIBLE, 20, 20, 300, 300, nullptr, nullptr);
}

CRecordingParent::~CRecordingParent()
{
    DestroyWindow();
}

LRESULT CRecordingParent::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == static_cast<UINT>(kNotifyMessage))
    {
        received.push_back({static_cast<int>(wParam), lParam});
        return answer ? answer(static_cast<int>(wParam), lParam) : 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

TreeFixture::TreeFixture(bool withParent)
{
    if (withParent)
        parent = std::make_unique<CRecordingParent>();
    wnd = CreateTreeListCtrl(parent.get(), RECT{0, 0, 200, 200}, nullptr, nullptr, 1001, QNTLC_IDB_GLYPHS,
                             QNTLC_IDC_PASTE, QNTLC_IDC_NODROP);
    tree = dynamic_cast<CQNTreeListBaseV1_19*>(wnd);
    if (tree && parent)
        tree->RegisterNotifyMessage(kNotifyMessage, parent.get());
}

TreeFixture::~TreeFixture()
{
    // Runs before the parent member is released, so the control goes while its parent window still
    // exists.
    DestroyTreeListCtrl(wnd);
}

std::vector<std::string> ChildTexts(CQNTreeListBaseV1_19* tree, QNTreeElement* parent)
{
    std::vector<std::string> texts;
    for (QNTreeElement* child = tree->GetChildItem(parent ? parent : QNTE_ROOT); child;
         child = tree->GetNextSiblingItem(child))
        texts.emplace_back(child->GetText());
    return texts;
}
} // namespace treelisttest
