// What the tree-list tests share: a parent window that records the notification messages it gets,
// a control made by the factory, and a listener that records its callbacks.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QNTreeListBase.h"
#include "QNTreeListCtrlListenerAccu.h"
#include "QNTreeListDiagnostics.h"
#include "Source/QNTreeListManager.h"

namespace treelisttest
{
// The message the tests register for notifications.
constexpr int kNotifyMessage = WM_APP + 7;

struct Received
{
    int code;
    LPARAM argument;
};

// A popup window that records every notification message and answers with answer().
class CRecordingParent : public CWnd
{
  public:
    CRecordingParent();
    ~CRecordingParent() override;

    std::vector<Received> received;
    std::function<LRESULT(int code, LPARAM argument)> answer;

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// A control from the factory under a recording parent, released with DestroyTreeListCtrl.
class TreeFixture
{
  public:
    explicit TreeFixture(bool withParent = true);
    ~TreeFixture();
    TreeFixture(const TreeFixture&) = delete;
    TreeFixture& operator=(const TreeFixture&) = delete;

    CQNTreeListBaseV1_19* operator->() const { return tree; }
    CQNTreeListCtrlListenerAccu* Listeners() const { return dynamic_cast<CQNTreeListCtrlListenerAccu*>(wnd); }
    const QNTreeListManager* Manager() const { return qnlibs::treelist::diagnostics::ControlManager(wnd); }

    std::unique_ptr<CRecordingParent> parent;
    CWnd* wnd = nullptr;
    CQNTreeListBaseV1_19* tree = nullptr;
};

// The texts of an element's children, in order ("" for the root's with null).
std::vector<std::string> ChildTexts(CQNTreeListBaseV1_19* tree, QNTreeElement* parent);
} // namespace treelisttest
