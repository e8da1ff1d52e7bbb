// Delivery of notifications: to the target window, to the listeners, or both, by the extended style
// and the class of the code; masks, the busy bit and the re-entry permission; removal records.
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "TreeListTestSupport.h"

using namespace treelisttest;
using qnlibs::treelist::diagnostics::SendNotification;

namespace
{
class RecordingListener : public CQNTreeListCtrlListener
{
  public:
    std::vector<int> calls; // codes
    std::function<void(int)> during;
    int entryRemovedCount = -1;
    QNTreeElement* const* entryRemovedItems = nullptr;

    void Record(int code)
    {
        calls.push_back(code);
        if (during)
            during(code);
    }
    void qnqntlcSelChange(CQN_Sender*, long) override { Record(TLCN_SELCHANGE); }
    void qnqntlcDrawBG(CQN_Sender*, tagDRAWSTRUCT&) override { Record(TLCN_DRAWBG); }
    void qnqntlcKeyboard(CQN_Sender*, tagKeyData&) override { Record(TLCN_KEYBOARD); }
    void qnqntlcResize(CQN_Sender*) override { Record(TLCN_RESIZE); }
    void qnqntlcEditLabel(CQN_Sender*, TLCNINFO&) override { Record(TLCN_EDITLABEL); }
    long qnqntlcMeasureItem(CQN_Sender*, MEASUREITEMSTRUCT& measure) override
    {
        Record(TLCN_MEASUREITEM);
        measure.itemHeight = 33;
        return 5;
    }
    void qnqntlcEntryRemoved(CQN_Sender*, TLCNINFO& record) override
    {
        Record(TLCN_ENTRYREMOVED);
        entryRemovedCount = record.count;
        entryRemovedItems = record.items;
    }
};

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
        fixture.Listeners()->registerListener(&listener, 0);
        if (c.target)
            fixture.parent->answer = [](int, LPARAM) -> LRESULT { return 7; };
        else
            fixture->RegisterNotifyMessage(kNotifyMessage, nullptr);
        fixture->SetExtendedStyleFlags(c.extended);
        EXPECT_EQ(Send(fixture, c.code), c.result);
        EXPECT_EQ(c.target && !fixture.parent->received.empty(), c.message);
        if (c.message)
        {
            EXPECT_EQ(fixture.parent->received.back().code, c.code);
        }
        EXPECT_EQ(!listener.calls.empty(), c.listener);
        fixture.Listeners()->unregisterListener(&listener);
    }
}

TEST(TreeListNotifications, MasksSelectCallbacks)
{
    TreeFixture fixture;
    fixture->SetExtendedStyleFlags(QNTVX_USE_LISTENER_CALLBACKS | QNTVX_DISABLE_WINDOWS_MESSAGES);
    RecordingListener selectionOnly;
    RecordingListener everything;
    fixture.Listeners()->registerListener(&selectionOnly, 0x1000);
    fixture.Listeners()->registerListener(&everything, 0);
    for (int code : {TLCN_SELCHANGE, TLCN_RESIZE, TLCN_EDITLABEL, TLCN_DRAWBG})
        Send(fixture, code);
    EXPECT_EQ(selectionOnly.calls, (std::vector<int>{TLCN_SELCHANGE}));
    EXPECT_EQ(everything.calls, (std::vector<int>{TLCN_SELCHANGE, TLCN_RESIZE, TLCN_EDITLABEL, TLCN_DRAWBG}));
    // A mask with the low 32 bits of an upper callback's bit does not reach it.
    RecordingListener lowBits;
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
        QNTreeElement* a = fixture->InsertTextItem("a", nullptr, nullptr);
        QNTreeElement* b = fixture->InsertTextItem("b", nullptr, nullptr);
        RecordingListener listener;
        int depth = 0;
        listener.during = [&](int code) {
            if (code == TLCN_SELCHANGE && depth++ == 0)
                fixture->SelectItem(b); // selects another element from inside the callback
        };
        fixture.Listeners()->registerListener(&listener, 0);
        fixture->SelectItem(a);
        EXPECT_EQ(listener.calls.size(), reentry ? 2u : 1u);
        EXPECT_EQ(fixture->GetFirstSelectedItem(), b);
        // The bit is clear again afterwards.
        EXPECT_EQ(fixture.Listeners()->GetBusyBits(), 0u);
        fixture->SelectItem(a);
        EXPECT_EQ(listener.calls.size(), reentry ? 3u : 2u);
        fixture.Listeners()->unregisterListener(&listener);
    }
}

TEST(TreeListNotifications, RegisterWithoutWindowKeepsTheTarget)
{
    TreeFixture fixture;
    EXPECT_EQ(fixture->RegisterNotifyMessage(kNotifyMessage + 1, nullptr), 1);
    fixture->SetViewMode(1);
    fixture.parent->received.clear();
    fixture->RegisterNotifyMessage(kNotifyMessage, nullptr);
    fixture->SetViewMode(3);
    ASSERT_EQ(fixture.parent->received.size(), 1u);
    // No message number yet (-1): nothing is sent.
    TreeFixture unregistered;
    unregistered->RegisterNotifyMessage(-1, nullptr);
    unregistered->SetViewMode(1);
    EXPECT_TRUE(unregistered.parent->received.empty());
}

TEST(TreeListNotifications, DeletionEmptiesTheSelectionRecordBeforeTelling)
{
    TreeFixture fixture;
    fixture->SetStyleFlags(fixture->GetStyleFlags() & ~DWORD(QNTV_TVS_DISABLEDRAGDROP));
    fixture->SetExtendedStyleFlags(QNTVX_USE_LISTENER_CALLBACKS);
    QNTreeElement* folder = fixture->InsertTextItem("folder", nullptr, nullptr);
    QNTreeElement* leaf = fixture->InsertTextItem("leaf", folder, nullptr);
    fixture->Expand(folder, TVE_EXPAND);
    fixture->SelectItem(leaf);
    RecordingListener listener;
    fixture.Listeners()->registerListener(&listener, 0);
    fixture.parent->received.clear();
    fixture->DeleteItem(folder);
    ASSERT_EQ(fixture.parent->received.size(), 1u);
    EXPECT_EQ(fixture.parent->received[0].code, TLCN_ENTRYREMOVED);
    const TLCNINFO* record = reinterpret_cast<const TLCNINFO*>(fixture.parent->received[0].argument);
    EXPECT_EQ(record->count, 0);
    EXPECT_EQ(record->items, nullptr);
    EXPECT_EQ(listener.entryRemovedCount, 0);
    // An empty tree still tells.
    fixture.parent->received.clear();
    EXPECT_EQ(fixture->DeleteAllItems(), 1);
    ASSERT_EQ(fixture.parent->received.size(), 1u);
    EXPECT_EQ(fixture.parent->received[0].code, TLCN_ENTRYREMOVED);
    fixture.Listeners()->unregisterListener(&listener);
}

TEST(TreeListNotifications, HostMayDestroyTheControlWhileItIsTold)
{
    auto fixture = std::make_unique<TreeFixture>();
    const int live = qnlibs::treelist::diagnostics::LiveControlCount();
    fixture->tree->InsertTextItem("a", nullptr, nullptr);
    CWnd* control = fixture->wnd;
    fixture->parent->answer = [&](int code, LPARAM) -> LRESULT {
        if (code == TLCN_ENTRYREMOVED && control)
        {
            DestroyTreeListCtrl(control);
            control = nullptr;
        }
        return 0;
    };
    fixture->wnd = nullptr; // the handler releases it
    fixture->tree->DeleteAllItems();
    EXPECT_EQ(control, nullptr);
    EXPECT_EQ(qnlibs::treelist::diagnostics::LiveControlCount(), live - 1);
}
