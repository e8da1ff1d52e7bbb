// What the list box tests share: a popup parent that records the list box's WM_COMMAND and key
// messages (its message drain), a listener that records its callbacks and answers as told, and a
// list box made with CreateWinStyle under that parent with a builder for trees of counting items.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "QN_QNTLCBaseListbox.h"
#include "QN_QNTLCBaseListboxListener.h"
#include "QnTestCapture.h"
#include "ViewTestSupport.h"

namespace treelisttest
{
constexpr UINT kListboxId = 77;

// The list box's parent: records WM_COMMAND, WM_KEYDOWN and WM_KEYUP in arrival order.
class CDrainWindow : public CWnd
{
  public:
    struct Message
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    CDrainWindow()
    {
        // The null parent and WS_POPUP make this a top-level window, so a test needs no main
        // window of its own.
        CreateEx(0, AfxRegisterWndClass(0), "list box parent", WS_POPUP | WS_VISIBLE, 20, 20, 320, 420, nullptr,
                 nullptr);
    }
    // Destroyed here, while the object is still a CDrainWindow, so the messages of the destruction
    // still pass through the override below. Windows destroys a child window that is left along
    // with it.
    ~CDrainWindow() override { DestroyWindow(); }
    CDrainWindow(const CDrainWindow&) = delete;
    CDrainWindow& operator=(const CDrainWindow&) = delete;

    std::vector<Message> messages;

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Recorded before the default handling, so a message which that handling sends to this
        // window is listed after the one that caused it.
        if (message == WM_COMMAND || message == WM_KEYDOWN || message == WM_KEYUP)
            messages.push_back({message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Dispatches what is posted to this thread's windows.
inline void PumpPosted()
{
    MSG msg;
    // The null window takes messages for whatever window of the thread, and PeekMessage returns at
    // once when the queue is empty, which ends the loop. What a handler posts during the dispatch
    // is fetched in a later round of the same loop.
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

// Records the callbacks by name ("DrawItem", ...) with the sender's id; answers true to the
// questions named in `answers`. A hook runs first when set, for callbacks that act on the list box.
class CRecordingListboxListener : public CQN_QNTLCBaseListboxListener
{
  public:
    // One callback as it arrived. The sender's id is -1 when the sender was null. The item is kept
    // only as an address to compare and is null for callbacks recorded without one.
    struct Call
    {
        std::string name;
        int senderId;
        const void* item;
    };
    std::vector<Call> calls;
    std::vector<std::string> answers;
    // Called with the callback's name from inside the callback, after the call has been recorded.
    std::function<void(const std::string&)> hook;
    // What the draw callbacks received last.
    UINT lastColumn = 0;
    // Set by DrawColumn alone, like the column, while the rectangle below is set by DrawItem as
    // well. The value -1 stays until the first DrawColumn.
    int lastState = -1;
    CRect lastRect;
    bool lastHandled = false;

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const Call& call : calls)
            names.push_back(call.name);
        return names;
    }
    int Count(const std::string& name) const
    {
        int count = 0;
        for (const Call& call : calls)
            count += call.name == name ? 1 : 0;
        return count;
    }

    void qnqntlclbCreate(const CQN_Sender* s, CREATESTRUCT*) override { Record("Create", s); }
    bool qnqntlclbMeasureItem(const CQN_Sender* s, MEASUREITEMSTRUCT*) override { return Record("MeasureItem", s); }
    bool qnqntlclbDrawItem(const CQN_Sender* s, CDC*, const CRect& rect, UINT, CQN_QNTLCViewItem* item) override
    {
        // Stored before Record runs, so that a hook already sees the rectangle of the call it is
        // run for.
        lastRect = rect;
        return Record("DrawItem", s, item);
    }
    bool qnqntlclbDrawColumn(const CQN_Sender* s, CDC* dc, CRect* rect, UINT column, int state,
                             CQN_QNTLCViewItem* item) override
    {
        lastColumn = column;
        lastState = state;
        lastRect = *rect;
        const bool answer = Record("DrawColumn", s, item);
        // Only a column that the listener claims by answering true is painted, so the colour in a
        // rendered image shows that the answer and the drawing went together. The device context
        // may be null here, the rectangle may not.
        if (answer && dc)
            dc->FillSolidRect(rect, fill);
        return answer;
    }
    void qnqntlclbSelChange(const CQN_Sender* s, UINT) override { Record("SelChange", s); }
    void qnqntlclbItemSelected(const CQN_Sender* s, CQN_QNTLCViewItem* item, UINT, int) override
    {
        Record("ItemSelected", s, item);
    }
    void qnqntlclbItemSelectionChanged(const CQN_Sender* s, CQN_QNTLCViewItem* item, UINT, int) override
    {
        Record("ItemSelectionChanged", s, item);
    }
    void qnqntlclbLButtonDown(const CQN_Sender* s, CPoint*, CQN_QNTLCViewItem* item) override
    {
        Record("LButtonDown", s, item);
    }
    void qnqntlclbLButtonUp(const CQN_Sender* s, CPoint*, CQN_QNTLCViewItem* item) override
    {
        Record("LButtonUp", s, item);
    }
    void qnqntlclbLButtonDblClk(const CQN_Sender* s, CQN_QNTLCViewItem* item, const CPoint*) override
    {
        Record("LButtonDblClk", s, item);
    }
    bool qnqntlclbRButtonUp(const CQN_Sender* s, POINT*) override { return Record("RButtonUp", s); }
    void qnqntlclbRButtonDown(const CQN_Sender* s, const CPoint*, CQN_QNTLCViewItem* item) override
    {
        Record("RButtonDown", s, item);
    }
    void qnqntlclbReserved(const CQN_Sender* s, void*) override { Record("Reserved", s); }
    void qnqntlclbKeyboard(const CQN_Sender* s, tagKeyData*) override { Record("Keyboard", s); }
    void qnqntlclbItemToolTip(const CQN_Sender* s, CQN_QNTLCViewItem* item) override { Record("ItemToolTip", s, item); }
    void qnqntlclbEditLabelFinished(const CQN_Sender* s, CQN_QNTLCViewItem* item, const char*) override
    {
        Record("EditLabelFinished", s, item);
    }
    void qnqntlclbItemChecked(const CQN_Sender* s, CQN_QNTLCViewItem* item, UINT, int) override
    {
        Record("ItemChecked", s, item);
    }
    bool qnqntlclbMouseMove(const CQN_Sender* s, POINT*) override { return Record("MouseMove", s); }
    bool qnqntlclbDoDrop(const CQN_Sender* s, CQN_QNTLCDropContainer*) override { return Record("DoDrop", s); }
    void qnqntlclbRemoveEntry(const CQN_Sender* s, TLCNINFO* info) override
    {
        Record("RemoveEntry", s);
        // The flag is added to the bits already in the record. This happens after Record, so a
        // hook can still switch keepOnRemove for the very entry it is told about.
        if (keepOnRemove && info)
            info->value |= TLCNINFO_FLAG_KEEP;
    }
    void qnqntlclbEntryRemoved(const CQN_Sender* s, TLCNINFO*) override { Record("EntryRemoved", s); }
    bool qnqntlclbHeadClicked(const CQN_Sender* s, NMHDR*, bool handled) override
    {
        lastHandled = handled;
        return Record("HeadClicked", s);
    }
    void qnqntlclbStartSorting(const CQN_Sender* s) override { Record("StartSorting", s); }
    void qnqntlclbEndSorting(const CQN_Sender* s) override { Record("EndSorting", s); }

    // The colour DrawColumn paints with when it answers true.
    COLORREF fill = RGB(0, 200, 90);
    bool keepOnRemove = false;

  private:
    // The common path of the callbacks: note the call, run the hook, look up the answer. Callbacks
    // that return nothing drop the result.
    bool Record(const std::string& name, const CQN_Sender* sender, const void* item = nullptr)
    {
        // Noted before the hook runs. If the hook makes the list box call back again, the outer
        // call stands first and the nested one after it.
        calls.push_back({name, sender ? sender->m_nCtrlID : -1, item});
        if (hook)
            hook(name);
        // Looked up after the hook, so a hook may still change the answer to the current question.
        // A name that is not listed gives false.
        for (const std::string& answer : answers)
            if (answer == name)
                return true;
        return false;
    }
};

// A list box made with CreateWinStyle under a recording parent; items are counting items.
template <class Listbox = CQN_QNTLCBaseListbox> class ListboxFixtureT
{
  public:
    explicit ListboxFixtureT(int mode = eQNTLCViewList, RECT rect = RECT{0, 0, 300, 400})
    {
        // The record of deleted items is reached through the class and outlives a fixture, so what
        // earlier fixtures left there is dropped first.
        CCountingItem::Deleted().clear();
        // Kept instead of checked here, so that a test can look at the outcome of the creation
        // itself.
        result = listbox.CreateWinStyle(&drain, kListboxId, CRect(rect), 0, 0, 0);
        listbox.SetViewMode(mode);
    }
    ListboxFixtureT(const ListboxFixtureT&) = delete;
    ListboxFixtureT& operator=(const ListboxFixtureT&) = delete;

    CQN_QNTLCView& View() { return *listbox.GetView(); }
    CQNTreeListBaseV1_19* Control() { return listbox.GetView()->GetTreeListCtrl(); }
    HWND Window() { return listbox.GetSafeHwnd(); }
    qntest::Image32 Render() { return qntest::RenderClient(Window(), 0x123456); }

    // Adds a named item below a parent item (null: the top level) through the list box.
    template <class Item = CCountingItem> Item* Add(const char* name, const char* parentName = nullptr)
    {
        // The fixture keeps a plain pointer to the item and never deletes it.
        auto* item = new Item(name);
        // at() throws for an unknown name, so a parent must have been added under its name before
        // its children.
        CQN_QNTLCViewItem* parentItem = parentName ? items.at(parentName) : nullptr;
        // The cast gives the null argument the type of an item pointer, which settles the choice
        // among overloads.
        listbox.InsertItem(item, parentItem, static_cast<CQN_QNTLCViewItem*>(nullptr));
        // A second item of the same name takes the place of the first in this map. Deleting an
        // item does not remove its entry, so look names up only while their items live.
        items[name] = item;
        return item;
    }
    CQN_QNTLCViewItem* operator[](const std::string& name) const { return items.at(name); }

    // Declared before the list box, hence built before it and destroyed after it: the parent
    // window exists as long as its child.
    CDrainWindow drain;
    Listbox listbox;
    int result = -1;
    std::map<std::string, CQN_QNTLCViewItem*> items;
};
using ListboxFixture = ListboxFixtureT<>;
} // namespace treelisttest
