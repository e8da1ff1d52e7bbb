// Delivery of notifications: to the target window, to the listeners, or both, by the extended style
// and the class of the code; masks, the busy bit and the re-entry permission; removal records.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "TreeListTestSupport.h"

using namespace treelisttest;
using qnlibs::treelist::diagnostics::SendNotification;
namespace diag = qnlibs::treelist::diagnostics;

namespace
{
class RecordingListener : public CQNTreeListCtrlListener
{
  public:
    std::vector<int> calls; // codes
    // Run from inside a callback, for tests in which the host acts on the control while it is
    // told.
    std::function<void(int)> during;
    // The value -1 means that no removal was reported, which keeps it apart from a report with the
    // count 0.
    int entryRemovedCount = -1;
    QNTreeElement* const* entryRemovedItems = nullptr;

    void Record(int code)
    {
        // Noted before `during` runs, so a nested callback is listed after the one that caused it.
        calls.push_back(code);
        if (during)
            during(code);
    }
    void qnqntlcSelChange(CQN_Sender*, long) override { Record(TLCN_SELCHANGE); }
    void qnqntlcDrawBG(CQN_Sender*, tagDRAWSTRUCT&) override { Record(TLCN_DRAWBG); }
    void qnqntlcKeyboard(CQN_Sender*, tagKeyData&) override { Record(TLCN_KEYBOARD); }
    void qnqntlcResize(CQN_Sender*) override { Record(TLCN_RESIZE); }
    void qnqntlcEditLabel(CQN_Sender*, TLCNINFO&) override { Record(TLCN_EDITLABEL); }
    // The only callback here with an answer. The 5 lets a test tell the listener's result from the
    // window's and from the default 0.
    long qnqntlcMeasureItem(CQN_Sender*, MEASUREITEMSTRUCT& measure) override
    {
        Record(TLCN_MEASUREITEM);
        measure.itemHeight = 33;
        return 5;
    }
    void qnqntlcEntryRemoved(CQN_Sender*, TLCNINFO& record) override
    {
        Record(TLCN_ENTRYREMOVED);
        // Copied during the callback, so the test later sees the state at the moment of telling,
        // even if the record has changed since.
        entryRemovedCount = record.count;
        entryRemovedItems = record.items;
    }
};

// Sends one code with an argument of the kind its callback expects. Callbacks that take a
// reference need the address of a real record, while the remaining codes used here get by with the
// plain number 1.
LRESULT Send(TreeFixture& fixture, int code)
{
    static tagDRAWSTRUCT draw = {};
    draw.size = sizeof(draw);
    static tagKeyData key{sizeof(tagKeyData), 1, VK_F2, 1, 0};
    static MEASUREITEMSTRUCT measure{};
    static TLCNINFO info = {};
    info.size = sizeof(info);
    switch (code)
    {
    case TLCN_DRAWBG:
        return SendNotification(fixture.wnd, code, reinterpret_cast<LPARAM>(&draw));
    case TLCN_KEYBOARD:
        return SendNotification(fixture.wnd, code, reinterpret_cast<LPARAM>(&key));
    case TLCN_MEASUREITEM:
        return SendNotification(fixture.wnd, code, reinterpret_cast<LPARAM>(&measure));
    case TLCN_EDITLABEL:
        return SendNotification(fixture.wnd, code, reinterpret_cast<LPARAM>(&info));
    default:
        return SendNotification(fixture.wnd, code, 1);
    }
}
} // namespace

TEST(TreeListNotifications, DeliveryByExtendedStyleTargetAndCodeClass)
{
    // One row of the table: the setup, then who hears the code and what the sender gets back. In
    // the rows, 0x1 silences the window and 0x2 lets the listener hear. Without a target window,
    // selection changes and resizing reach no listener, but measuring, background drawing and the
    // keyboard do. Where a listener hears, its answer counts and not the window's 7: extended 0x2
    // with a target gives 5 for measuring and 0 for a selection change.
    struct Case
    {
        DWORD extended;
        bool target;
        int code;
        bool message;  // the target window gets it
        bool listener; // the listener gets it
        LRESULT result;
    };
    // The window answers 7; the listener's measuring answer is 5, its other callbacks give 0.
    const Case cases[] = {
        {0x0, true, TLCN_SELCHANGE, true, false, 7},     {0x1, true, TLCN_SELCHANGE, false, false, 0},
        {0x2, true, TLCN_SELCHANGE, true, true, 0},      {0x3, true, TLCN_SELCHANGE, false, true, 0},
        {0x0, false, TLCN_SELCHANGE, false, false, 0},   {0x1, false, TLCN_SELCHANGE, false, false, 0},
        {0x2, false, TLCN_SELCHANGE, false, false, 0},   {0x3, false, TLCN_SELCHANGE, false, false, 0},
        {0x0, true, TLCN_MEASUREITEM, true, false, 7},   {0x1, true, TLCN_MEASUREITEM, false, false, 0},
        {0x2, true, TLCN_MEASUREITEM, true, true, 5},    {0x3, true, TLCN_MEASUREITEM, false, true, 5},
        {0x0, false, TLCN_MEASUREITEM, false, false, 0}, {0x1, false, TLCN_MEASUREITEM, false, false, 0},
        {0x2, false, TLCN_MEASUREITEM, false, true, 5},  {0x3, false, TLCN_MEASUREITEM, false, true, 5},
        {0x2, false, TLCN_DRAWBG, false, true, 0},       {0x2, false, TLCN_KEYBOARD, false, true, 0},
        {0x2, true, TLCN_KEYBOARD, true, true, 0},       {0x2, false, TLCN_RESIZE, false, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "extended " << c.extended << ", target " << c.target << ", code " << c.code);
        TreeFixture fixture(c.target);
        RecordingListener listener;
        // Registered with the mask 0, which leaves no callback out, so a silent listener is due to
        // the style, the target or the code.
        fixture.Listeners()->registerListener(&listener, 0);
        if (c.target)
            fixture.parent->answer = [](int, LPARAM) -> LRESULT { return 7; };
        else
            fixture->RegisterNotifyMessage(kNotifyMessage, nullptr);
        // Set last, after the target and the listener are in place. In the rows without a target a
        // message number is registered all the same, so the window is the one thing lacking.
        fixture->SetExtendedStyleFlags(c.extended);
        EXPECT_EQ(Send(fixture, c.code), c.result);
        // The parent is looked at only in rows with a target.
        EXPECT_EQ(c.target && !fixture.parent->received.empty(), c.message);
        if (c.message)
        {
            EXPECT_EQ(fixture.parent->received.back().code, c.code);
        }
        EXPECT_EQ(!listener.calls.empty(), c.listener);
        // The listener is declared after the fixture and so destroyed before it. It must be taken
        // out first, or the control would keep a pointer to a dead object while it is torn down.
        fixture.Listeners()->unregisterListener(&listener);
    }
}

namespace
{
// Every callback, recording the code it stands for and the argument it was handed.
class EveryCallback : public CQNTreeListCtrlListener
{
  public:
    struct Call
    {
        int code;
        LPARAM argument; // the address for records, the value for numbers, kNone without one
    };
    // Differs from what the test sends, which is either 3 or the address of a buffer.
    static constexpr LPARAM kNone = -1;
    std::vector<Call> calls;

    // Pointers are recorded by address alone and never read, so one zeroed buffer can stand for
    // records of different types.
    template <class T> void Got(int code, T* record) { calls.push_back({code, reinterpret_cast<LPARAM>(record)}); }
    void Got(int code, long value) { calls.push_back({code, value}); }
    void Got(int code) { calls.push_back({code, kNone}); }

    // The comma records the call and then yields the 0 that the callback returns. The other
    // callbacks with a result do the same.
    long qnqntlcQueryDrop(CQN_Sender*, TLCNINFO& r) override { return Got(TLCN_QUERYDROP, &r), 0; }
    void qnqntlcDoDrop(CQN_Sender*, TLCNINFO& r) override { Got(TLCN_DODROP, &r); }
    void qnqntlcLButtonDown(CQN_Sender*, TLCNINFO* r) override { Got(TLCN_LBUTTONDOWN, r); }
    void qnqntlcRButtonDown(CQN_Sender*, TLCNINFO* r) override { Got(TLCN_RBUTTONDOWN, r); }
    void qnqntlcLButtonUp(CQN_Sender*, TLCNINFO* r) override { Got(TLCN_LBUTTONUP, r); }
    void qnqntlcRButtonUp(CQN_Sender*, TLCNINFO* r) override { Got(TLCN_RBUTTONUP, r); }
    void qnqntlcLButtonDblClk(CQN_Sender*, TLCNINFO* r) override { Got(TLCN_LBUTTONDBLCLK, r); }
    void qnqntlcRButtonDblClk(CQN_Sender*, TLCNINFO* r) override { Got(TLCN_RBUTTONDBLCLK, r); }
    void qnqntlcCollapse(CQN_Sender*, TLCNINFO& r) override { Got(TLCN_COLLAPSE, &r); }
    void qnqntlcExpand(CQN_Sender*, TLCNINFO& r) override { Got(TLCN_EXPAND, &r); }
    void qnqntlcDBUpdate(CQN_Sender*) override { Got(TLCN_DBUPDATE); }
    void qnqntlcSelChange(CQN_Sender*, long v) override { Got(TLCN_SELCHANGE, v); }
    void qnqntlcViewModeChange(CQN_Sender*) override { Got(TLCN_VIEWMODECHANGE); }
    void qnqntlcSizeChange(CQN_Sender*, long v) override { Got(TLCN_SIZECHANGE, v); }
    void qnqntlcEntryRemoved(CQN_Sender*, TLCNINFO&) override { Got(TLCN_ENTRYREMOVED); }
    void qnqntlcRemove(CQN_Sender*, TLCNINFO* r) override { Got(TLCN_REMOVE, r); }
    void qnqntlcDrawBG(CQN_Sender*, tagDRAWSTRUCT& r) override { Got(TLCN_DRAWBG, &r); }
    void qnqntlcDrawGrounding(CQN_Sender*, tagDRAWSTRUCT& r) override { Got(TLCN_DRAWGROUNDING, &r); }
    void qnqntlcDrawFG(CQN_Sender*, tagDRAWSTRUCT& r) override { Got(TLCN_DRAWFG, &r); }
    void qnqntlcStateChanged(CQN_Sender*, QNTreeElement* e) override { Got(TLCN_STATECHANGED, e); }
    void qnqntlcOrderChanged(CQN_Sender*, TLCNINFO&) override { Got(TLCN_ORDERCHANGED); }
    long qnqntlcMouseMove(CQN_Sender*, POINT* p) override { return Got(TLCN_MOUSEMOVE, p), 0; }
    long qnqntlcCanExpand(CQN_Sender*, QNTreeElement* e) override { return Got(TLCN_CANEXPAND, e), 0; }
    void qnqntlcButtonClick(CQN_Sender*, int v) override { Got(TLCN_BUTTONCLICK, long(v)); }
    void qnqntlcKeyboard(CQN_Sender*, tagKeyData& r) override { Got(TLCN_KEYBOARD, &r); }
    void qnqntlcResize(CQN_Sender*) override { Got(TLCN_RESIZE); }
    long qnqntlcMeasureItem(CQN_Sender*, MEASUREITEMSTRUCT& r) override { return Got(TLCN_MEASUREITEM, &r), 0; }
    void qnqntlcOrderWillBeChanged(CQN_Sender*, TLCNINFO& r) override { Got(TLCN_ORDERWILLBECHANGED, &r); }
    void qnqntlcStateWillBeChanged(CQN_Sender*) override { Got(TLCN_STATEWILLBECHANGED); }
    void qnqntlcBtnPressed(CQN_Sender*, int v) override { Got(TLCN_BTNPRESSED, long(v)); }
    void qnqntlcSetFocus(CQN_Sender*, long v) override { Got(TLCN_SETFOCUS, v); }
    void qnqntlcEditLabel(CQN_Sender*, TLCNINFO& r) override { Got(TLCN_EDITLABEL, &r); }
    void qnqntlcHeadClicked(CQN_Sender*, NMHDR* r) override { Got(TLCN_HEADCLICKED, r); }
    void qnqntlcItemForToolTip(CQN_Sender*, QNTreeElement* e) override { Got(TLCN_ITEMFORTOOLTIP, e); }
    void qnqntlcPrePaint(CQN_Sender*) override { Got(TLCN_PREPAINT); }
    void qnqntlcPostPaint(CQN_Sender*) override { Got(TLCN_POSTPAINT); }
    void qnqntlcClipForeground(CQN_Sender*, CRgn& r) override { Got(TLCN_CLIPFOREGROUND, &r); }
    void qnqntlcEditLabelCancel(CQN_Sender*, TLCNINFO* r) override { Got(TLCN_EDITLABELCANCEL, r); }
};
} // namespace

// Each of the codes 0 to 44 reaches the one callback of its own, with the argument as sent; codes
// without a callback (and the unused numbers) reach none.
TEST(TreeListNotifications, EveryCodeReachesItsOwnCallbackWithItsArgument)
{
    // Whose argument the callback does not see: the deletion and reordering records come from the
    // control's own selection record, and some callbacks take none.
    const std::vector<int> noArgument = {TLCN_DBUPDATE,   TLCN_VIEWMODECHANGE,      TLCN_ENTRYREMOVED,
                                         TLCN_ORDERCHANGED, TLCN_RESIZE,             TLCN_STATEWILLBECHANGED,
                                         TLCN_PREPAINT,     TLCN_POSTPAINT};
    // The four bare numbers belong to no code, and the three named codes have no callback to go
    // to.
    const std::vector<int> noCallback = {14, 16, 24, 29, TLCN_DRAWINSERTMARK, TLCN_HITTEST, TLCN_DRAWITEM};
    // Their callbacks take a number and not a record, so they are sent 3 and must hand on exactly
    // that.
    const std::vector<int> numbers = {TLCN_SELCHANGE, TLCN_SIZECHANGE, TLCN_BUTTONCLICK, TLCN_BTNPRESSED,
                                      TLCN_SETFOCUS};
    auto among = [](const std::vector<int>& list, int code) {
        return std::find(list.begin(), list.end(), code) != list.end();
    };
    TreeFixture fixture;
    EveryCallback listener;
    fixture.Listeners()->registerListener(&listener, 0);
    // Window messages are off, so the codes pass through the listeners alone.
    fixture->SetExtendedStyleFlags(QNTVX_USE_LISTENER_CALLBACKS | QNTVX_DISABLE_WINDOWS_MESSAGES);
    alignas(16) char record[256] = {}; // large enough for every record a callback takes
    // Each code is sent on its own with an emptied record of calls. A code wired to the wrong
    // callback then shows as a wrong number, and one wired to two callbacks as a second call.
    for (int code = 0; code <= 44; ++code)
    {
        SCOPED_TRACE(testing::Message() << "code " << code);
        listener.calls.clear();
        const LPARAM argument = among(numbers, code) ? 3 : reinterpret_cast<LPARAM>(record);
        SendNotification(fixture.wnd, code, argument);
        if (among(noCallback, code))
        {
            EXPECT_TRUE(listener.calls.empty());
            continue;
        }
        // Exactly one call is required before its fields are read.
        ASSERT_EQ(listener.calls.size(), 1u);
        EXPECT_EQ(listener.calls[0].code, code);
        EXPECT_EQ(listener.calls[0].argument, among(noArgument, code) ? EveryCallback::kNone : argument);
    }
    fixture.Listeners()->unregisterListener(&listener);
}

TEST(TreeListNotifications, MasksSelectCallbacks)
{
    TreeFixture fixture;
    fixture->SetExtendedStyleFlags(QNTVX_USE_LISTENER_CALLBACKS | QNTVX_DISABLE_WINDOWS_MESSAGES);
    RecordingListener selectionOnly;
    RecordingListener everything;
    // A mask with one bit set. Of the four codes sent below, only the selection change may pass
    // it.
    fixture.Listeners()->registerListener(&selectionOnly, 0x1000);
    fixture.Listeners()->registerListener(&everything, 0);
    for (int code : {TLCN_SELCHANGE, TLCN_RESIZE, TLCN_EDITLABEL, TLCN_DRAWBG})
        Send(fixture, code);
    EXPECT_EQ(selectionOnly.calls, (std::vector<int>{TLCN_SELCHANGE}));
    // The mask 0 passes all four, in the order in which they were sent.
    EXPECT_EQ(everything.calls, (std::vector<int>{TLCN_SELCHANGE, TLCN_RESIZE, TLCN_EDITLABEL, TLCN_DRAWBG}));
    // A mask with the low 32 bits of an upper callback's bit does not reach it.
    RecordingListener lowBits;
    // Bits 0 to 30 are set and none above, so the label callback staying silent shows that its bit
    // lies higher and is not confused with a lower one.
    fixture.Listeners()->registerListener(&lowBits, 0x7FFFFFFF);
    Send(fixture, TLCN_EDITLABEL);
    EXPECT_TRUE(lowBits.calls.empty());
    fixture.Listeners()->unregisterListener(&selectionOnly);
    fixture.Listeners()->unregisterListener(&everything);
    fixture.Listeners()->unregisterListener(&lowBits);
}

TEST(TreeListNotifications, BusyBitDropsNestedCallbackUnlessReentryIsAllowed)
{
    for (bool reentry : {false, true})
    {
        SCOPED_TRACE(reentry ? "re-entry allowed" : "re-entry not allowed");
        TreeFixture fixture;
        fixture->SetExtendedStyleFlags(QNTVX_USE_LISTENER_CALLBACKS);
        fixture.Listeners()->SetReentryAllowed(reentry);
        // Inserted before the listener is registered, so the counts below hold selection changes
        // only.
        QNTreeElement* a = fixture->InsertTextItem("a", nullptr, nullptr);
        QNTreeElement* b = fixture->InsertTextItem("b", nullptr, nullptr);
        RecordingListener listener;
        int depth = 0;
        listener.during = [&](int code) {
            // The counter lets only the first callback select b. With re-entry allowed, the nested
            // callback finds depth at 1 and selects nothing, which ends the chain.
            if (code == TLCN_SELCHANGE && depth++ == 0)
                fixture->SelectItem(b); // selects another element from inside the callback
        };
        fixture.Listeners()->registerListener(&listener, 0);
        fixture->SelectItem(a);
        // Selecting a gives one call. The nested selection of b adds a second if re-entry is
        // allowed and is dropped otherwise.
        EXPECT_EQ(listener.calls.size(), reentry ? 2u : 1u);
        // Only the telling is dropped, not the change: b is selected in both cases.
        EXPECT_EQ(fixture->GetFirstSelectedItem(), b);
        // The bit is clear again afterwards.
        EXPECT_EQ(fixture.Listeners()->GetBusyBits(), 0u);
        fixture->SelectItem(a);
        // Depth is past 0 by now, so this selection adds one call and nests nothing: 3 or 2 in
        // all.
        EXPECT_EQ(listener.calls.size(), reentry ? 3u : 2u);
        fixture.Listeners()->unregisterListener(&listener);
    }
}

TEST(TreeListNotifications, RegisterWithoutWindowKeepsTheTarget)
{
    TreeFixture fixture;
    // Changes the message number alone. The null window is accepted and must not replace the
    // target.
    EXPECT_EQ(fixture->RegisterNotifyMessage(kNotifyMessage + 1, nullptr), 1);
    fixture->SetViewMode(1);
    // Drops what came under the other number, so the single message expected below stems from the
    // last SetViewMode.
    fixture.parent->received.clear();
    fixture->RegisterNotifyMessage(kNotifyMessage, nullptr);
    fixture->SetViewMode(3);
    // The message arrives at the parent although both calls above passed a null window.
    ASSERT_EQ(fixture.parent->received.size(), 1u);
    // No message number yet (-1): nothing is sent.
    TreeFixture unregistered;
    unregistered->RegisterNotifyMessage(-1, nullptr);
    unregistered->SetViewMode(1);
    EXPECT_TRUE(unregistered.parent->received.empty());
}

// A host that unregisters with message 0 and no window hears nothing more: neither its window (also
// once a message number comes back without a window) nor the listeners of the codes that need one.
TEST(TreeListNotifications, RegisterZeroWithoutWindowForgetsTheTarget)
{
    TreeFixture fixture;
    fixture->SetExtendedStyleFlags(QNTVX_USE_LISTENER_CALLBACKS);
    RecordingListener listener;
    fixture.Listeners()->registerListener(&listener, 0);
    QNTreeElement* item = fixture->InsertTextItem("a", nullptr, nullptr);
    // Message 0 together with a null window is the one combination here that forgets the target. A
    // null window with a number, as in the test above, keeps it.
    EXPECT_EQ(fixture->RegisterNotifyMessage(0, nullptr), 1);
    // A selection change needs a target window even for listeners, so the registered listener must
    // stay silent as well.
    fixture->SelectItem(item);
    // gtest evaluates the streamed text only on failure, so front() is not called on an empty
    // vector. The same goes for received[0] below.
    EXPECT_TRUE(listener.calls.empty()) << "a listener heard code " << listener.calls.front();
    // Only the number comes back. The window was forgotten and must not be told again on the
    // strength of the number.
    fixture->RegisterNotifyMessage(kNotifyMessage, nullptr);
    fixture.parent->received.clear();
    fixture->SetViewMode(3);
    EXPECT_TRUE(fixture.parent->received.empty()) << "the forgotten window got code " << fixture.parent->received[0].code;
    // A window given again is told again.
    fixture->RegisterNotifyMessage(kNotifyMessage, fixture.parent.get());
    fixture->SetViewMode(1);
    EXPECT_EQ(fixture.parent->received.size(), 1u);
    fixture.Listeners()->unregisterListener(&listener);
}

TEST(TreeListNotifications, DeletionEmptiesTheSelectionRecordBeforeTelling)
{
    TreeFixture fixture;
    fixture->SetStyleFlags(fixture->GetStyleFlags() & ~DWORD(QNTV_TVS_DISABLEDRAGDROP));
    fixture->SetExtendedStyleFlags(QNTVX_USE_LISTENER_CALLBACKS);
    QNTreeElement* folder = fixture->InsertTextItem("folder", nullptr, nullptr);
    QNTreeElement* leaf = fixture->InsertTextItem("leaf", folder, nullptr);
    fixture->Expand(folder, TVE_EXPAND);
    // The selected leaf lies inside the folder to be deleted, so there is a selection that the
    // deletion has to clear out of the record.
    fixture->SelectItem(leaf);
    RecordingListener listener;
    // Registered after the setup, so that it hears the deletion and not the insertions and the
    // selection before it.
    fixture.Listeners()->registerListener(&listener, 0);
    fixture.parent->received.clear();
    fixture->DeleteItem(folder);
    // One message for the whole branch, not one for each element.
    ASSERT_EQ(fixture.parent->received.size(), 1u);
    EXPECT_EQ(fixture.parent->received[0].code, TLCN_ENTRYREMOVED);
    // The parent kept only the address, and the record is read after DeleteItem has returned. That
    // shows its final state.
    const TLCNINFO* record = reinterpret_cast<const TLCNINFO*>(fixture.parent->received[0].argument);
    EXPECT_EQ(record->count, 0);
    EXPECT_EQ(record->items, nullptr);
    // This value was copied during the callback. Together with the check above it shows that the
    // record was already empty when the listeners were told, not just afterwards.
    EXPECT_EQ(listener.entryRemovedCount, 0);
    // An empty tree still tells.
    fixture.parent->received.clear();
    // The tree is empty already, since the folder took its leaf along. The call still succeeds and
    // sends its one message.
    EXPECT_EQ(fixture->DeleteAllItems(), 1);
    ASSERT_EQ(fixture.parent->received.size(), 1u);
    EXPECT_EQ(fixture.parent->received[0].code, TLCN_ENTRYREMOVED);
    fixture.Listeners()->unregisterListener(&listener);
}

TEST(TreeListNotifications, HostMayDestroyTheControlWhileItIsTold)
{
    auto fixture = std::make_unique<TreeFixture>();
    // Taken while the fixture's control exists, so the destruction must lower it by exactly one.
    const int live = qnlibs::treelist::diagnostics::LiveControlCount();
    fixture->tree->InsertTextItem("a", nullptr, nullptr);
    CWnd* control = fixture->wnd;
    fixture->parent->answer = [&](int code, LPARAM) -> LRESULT {
        // The pointer is cleared once the control is destroyed, so a further report does not
        // destroy it twice.
        if (code == TLCN_ENTRYREMOVED && control)
        {
            DestroyTreeListCtrl(control);
            control = nullptr;
        }
        return 0;
    };
    fixture->wnd = nullptr; // the handler releases it
    // The control is destroyed in the middle of this call, so the engine must not touch its own
    // data once the handler returns.
    fixture->tree->DeleteAllItems();
    // Null shows that the handler did run and the destruction took place during the report.
    EXPECT_EQ(control, nullptr);
    EXPECT_EQ(qnlibs::treelist::diagnostics::LiveControlCount(), live - 1);
}

// A host that destroys the control's window while it is told, in its message handler or in the first
// of two listeners: the second listener hears nothing of that report, and what the host asks of the
// control afterwards is told to nobody.
TEST(TreeListNotifications, AfterTheHostDestroyedTheWindowNobodyIsToldMore)
{
    enum class Destroyer
    {
        MessageHandler,
        FirstListener,
    };
    for (const Destroyer destroyer : {Destroyer::MessageHandler, Destroyer::FirstListener})
    {
        SCOPED_TRACE(destroyer == Destroyer::MessageHandler ? "the message handler" : "the first listener");
        TreeFixture fixture;
        fixture->SetExtendedStyleFlags(QNTVX_USE_LISTENER_CALLBACKS);
        QNTreeElement* a = fixture->InsertTextItem("a", nullptr, nullptr);
        QNTreeElement* b = fixture->InsertTextItem("b", nullptr, nullptr);
        // Destroys the window only, while the control object lives on and can still be called. The
        // handle is checked so that a second report finds nothing more to destroy.
        auto destroy = [&](int code) {
            if (code == TLCN_ENTRYREMOVED && fixture.wnd->GetSafeHwnd())
                fixture.wnd->DestroyWindow();
        };
        RecordingListener first;
        RecordingListener second;
        if (destroyer == Destroyer::FirstListener)
            first.during = destroy;
        else
            fixture.parent->answer = [&](int code, LPARAM) -> LRESULT {
                destroy(code);
                return 0;
            };
        // The order matters: `first` must be told before `second`, so that its destruction can cut
        // off the rest of the same report.
        fixture.Listeners()->registerListener(&first, 0);
        fixture.Listeners()->registerListener(&second, 0);
        // The deletion itself still completes and reports success, although the window vanished
        // during its report.
        EXPECT_EQ(fixture->DeleteItem(a), 1);
        // Makes sure that the window is really gone, as the checks below would mean little
        // otherwise.
        ASSERT_EQ(fixture.wnd->GetSafeHwnd(), nullptr);
        // Holds in both cases. With the message handler as destroyer it also shows that the window
        // is told before the listeners.
        EXPECT_EQ(std::count(second.calls.begin(), second.calls.end(), TLCN_ENTRYREMOVED), 0);
        // Counted after the destruction, so the comparison below concerns only what the second
        // deletion causes.
        const size_t messages = fixture.parent->received.size();
        const size_t firstHeard = first.calls.size();
        fixture->DeleteItem(b);
        EXPECT_EQ(fixture.parent->received.size(), messages);
        EXPECT_EQ(first.calls.size(), firstHeard);
        EXPECT_TRUE(second.calls.empty());
        // The handler refers to the local `destroy`, which ceases to exist before the fixture
        // does. Clearing it keeps the teardown from calling into it.
        fixture.parent->answer = nullptr;
        fixture.Listeners()->unregisterListener(&first);
        fixture.Listeners()->unregisterListener(&second);
    }
}

// Expanding and collapsing a whole tree reports each branch to whoever hears it: the registered
// message, or a listener while listener callbacks are on. Where nobody hears, no report is made
// (each would measure its element), and a collapse still brings the scroll position back in range.
TEST(TreeListNotifications, ExpansionReportsGoToWhoeverHearsAndAreNotMadeForNobody)
{
    struct Case
    {
        const char* name;
        bool message; // the fixture's message stays registered
        DWORD extended;
        bool listener;
        bool heard;
    };
    const Case cases[] = {
        {"the registered message", true, 0, false, true},
        {"a target window without a message", false, 0, false, false},
        {"window messages switched off", true, QNTVX_DISABLE_WINDOWS_MESSAGES, false, false},
        {"a listener", false, QNTVX_USE_LISTENER_CALLBACKS, true, true},
        {"listener callbacks and no listener", false, QNTVX_USE_LISTENER_CALLBACKS, false, false},
    };
    // 4 folders of 3 subfolders of 5 leaves: 16 branches.
    constexpr int kBranches = 16;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TreeFixture fixture;
        const RECT area{0, 0, 200, 100};
        // An area 100 high cannot show the expanded tree of 4 + 12 + 60 = 76 rows, but has room
        // for the 4 folders left after collapsing.
        fixture->SetLayoutRect(3, &area);
        for (int f = 0; f < 4; ++f)
        {
            QNTreeElement* folder = fixture->InsertTextItem("folder", nullptr, nullptr);
            for (int s = 0; s < 3; ++s)
            {
                QNTreeElement* sub = fixture->InsertTextItem("sub", folder, nullptr);
                for (int l = 0; l < 5; ++l)
                    fixture->InsertTextItem("leaf", sub, nullptr);
            }
        }
        // Takes away the message number but keeps the window, so there is a target that still
        // cannot be told.
        if (!c.message)
            fixture->RegisterNotifyMessage(0, fixture.parent.get());
        fixture->SetExtendedStyleFlags(c.extended);
        EveryCallback listener;
        if (c.listener)
            fixture.Listeners()->registerListener(&listener, 0);
        // Adds up both ways of hearing. In each case of the table at most one of them is open, so
        // a report is not counted twice.
        auto heard = [&](int code) {
            const auto isCode = [code](const auto& call) { return call.code == code; };
            return std::count_if(fixture.parent->received.begin(), fixture.parent->received.end(), isCode) +
                   std::count_if(listener.calls.begin(), listener.calls.end(), isCode);
        };
        // Cleared after the tree was built, so that only the reports of the expansion are counted.
        diag::ResetWorkCounters();
        fixture->ExpandRecursive(QNTE_ROOT, TVE_EXPAND, 1);
        // Folders and subfolders are reported, 4 + 12 = 16. The 60 leaves have nothing to expand
        // and are not.
        EXPECT_EQ(heard(TLCN_EXPAND), c.heard ? kBranches : 0);
        // Counts the reports made, not those delivered: 0 shows that the work was spared and did
        // not merely go unheard.
        EXPECT_EQ(diag::ReadWorkCounters().expansionReports, c.heard ? kBranches : 0);
        // From the bottom of the expanded tree, collapsing leaves the 4 folders: all in view.
        fixture->SetScrollOffset(POINT{0, 100000}, 0);
        // Requires a real offset first. If the tree were not scrolled, the final check for 0 would
        // pass without showing anything.
        ASSERT_GT(fixture->GetScrollOffset().y, 0);
        // Cleared again, so that the expansion's reports are not added to those of the collapse.
        diag::ResetWorkCounters();
        fixture->ExpandRecursive(QNTE_ROOT, TVE_COLLAPSE, 1);
        EXPECT_EQ(heard(TLCN_COLLAPSE), c.heard ? kBranches : 0);
        EXPECT_EQ(diag::ReadWorkCounters().expansionReports, c.heard ? kBranches : 0);
        // Checked in the unheard cases too: skipping the reports must not skip the correction of
        // the scroll position.
        EXPECT_EQ(fixture->GetScrollOffset().y, 0);
        if (c.listener)
            fixture.Listeners()->unregisterListener(&listener);
    }
}
