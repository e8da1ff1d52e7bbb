// The list box's listeners: masks, the questions that end the walk, header clicks that every
// listener sees, nested notifications, listeners of other interfaces, and the sender records.
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ListboxTestSupport.h"

using namespace treelisttest;

namespace
{
using Accu = CQN_QNTLCBaseListboxListenerAccu;

// One row of the notifier table. The name has to match, letter for letter, the string the
// recording listener logs for that callback, since the tests compare the two and also pick rows by
// name.
struct Notifier
{
    const char* name;
    long bit;
    // The two results are kept apart: the notifier's own return value is checked inside each
    // lambda, and what comes back here is the handled flag, or a plain false for notifiers that
    // have none.
    std::function<bool(Accu&, const CQN_Sender*)> raise; // answers the notifier's result
};

// A question's answer; the notifier itself must let its caller go on.
template <class Fn> bool Handled(Fn ask)
{
    // Starts out false, so a true result can come only from the call that receives it by
    // reference.
    bool handled = false;
    EXPECT_TRUE(ask(handled));
    return handled;
}

// Builds the table in mask order. The order matters: the first test replays the rows and expects
// the recorder's log to list the same names in the same sequence.
std::vector<Notifier> AllNotifiers()
{
    // These arguments are static because the lambdas run after this function has returned. Being
    // static, they can also be used in the lambdas without a capture, where an automatic local
    // would dangle.
    static CDC* const dc = nullptr;
    static CRect rect;
    static CPoint point;
    static POINT raw;
    static tagKeyData key{};
    static TLCNINFO info{};
    static NMHDR header{};
    static MEASUREITEMSTRUCT measure{};
    static CREATESTRUCT create{};
    return {
        {"Create", Accu::MaskCreate,
         [](Accu& a, const CQN_Sender* s) {
             EXPECT_TRUE(a.NotifyCreate(s, &create));
             return false;
         }},
        {"MeasureItem", Accu::MaskMeasureItem,
         [](Accu& a, const CQN_Sender* s) {
             // The inner lambda may capture by reference because Handled calls it at once, while
             // the accumulator and the sender are still in scope.
             return Handled([&](bool& handled) { return a.NotifyMeasureItem(s, &measure, handled); });
         }},
        {"DrawItem", Accu::MaskDrawItem,
         [](Accu& a, const CQN_Sender* s) {
             return Handled([&](bool& handled) { return a.NotifyDrawItem(s, dc, rect, 0, nullptr, handled); });
         }},
        {"DrawColumn", Accu::MaskDrawColumn,
         [](Accu& a, const CQN_Sender* s) {
             return Handled([&](bool& handled) { return a.NotifyDrawColumn(s, dc, &rect, 7, 0, nullptr, handled); });
         }},
        {"SelChange", Accu::MaskSelChange,
         [](Accu& a, const CQN_Sender* s) {
             EXPECT_TRUE(a.NotifySelChange(s, 1));
             return false;
         }},
        {"ItemSelected", Accu::MaskItemSelected,
         [](Accu& a, const CQN_Sender* s) {
             EXPECT_TRUE(a.NotifyItemSelected(s, nullptr, 1, 0));
             return false;
         }},
        {"ItemSelectionChanged", Accu::MaskItemSelectionChanged,
         [](Accu& a, const CQN_Sender* s) {
             EXPECT_TRUE(a.NotifyItemSelectionChanged(s, nullptr, 1, 0));
             return false;
         }},
        {"LButtonDown", Accu::MaskLButtonDown,
         [](Accu& a, const CQN_Sender* s) {
             EXPECT_TRUE(a.NotifyLButtonDown(s, &point, nullptr));
             return false;
         }},
        {"LButtonUp", Accu::MaskLButtonUp,
         [](Accu& a, const CQN_Sender* s) {
             EXPECT_TRUE(a.NotifyLButtonUp(s, &point, nullptr));
             return false;
         }},
        {"LButtonDblClk", Accu::MaskLButtonDblClk,
         [](Accu& a, const CQN_Sender* s) {
             EXPECT_TRUE(a.NotifyLButtonDblClk(s, nullptr, &point));
             return false;
         }},
        {"RButtonUp", Accu::MaskRButtonUp,
         [](Accu& a, const CQN_Sender* s) {
             return Handled([&](bool& handled) { return a.NotifyRButtonUp(s, &raw, handled); });
         }},
        {"RButtonDown", Accu::MaskRButtonDown,
         [](Accu& a, const CQN_Sender* s) {
             EXPECT_TRUE(a.NotifyRButtonDown(s, &point, nullptr));
             return false;
         }},
        {"Reserved", Accu::MaskReserved,
         [](Accu& a, const CQN_Sender* s) {
             EXPECT_TRUE(a.NotifyReserved(s, nullptr));
             return false;
         }},
        {"Keyboard", Accu::MaskKeyboard,
         [](Accu& a, const CQN_Sender* s) {
             EXPECT_TRUE(a.NotifyKeyboard(s, &key));
             return false;
         }},
        {"ItemToolTip", Accu::MaskItemToolTip,
         [](Accu& a, const CQN_Sender* s) {
             EXPECT_TRUE(a.NotifyItemToolTip(s, nullptr));
             return false;
         }},
        {"EditLabelFinished", Accu::MaskEditLabelFinished,
         [](Accu& a, const CQN_Sender* s) {
             EXPECT_TRUE(a.NotifyEditLabelFinished(s, nullptr, "x"));
             return false;
         }},
        {"ItemChecked", Accu::MaskItemChecked,
         [](Accu& a, const CQN_Sender* s) {
             EXPECT_TRUE(a.NotifyItemChecked(s, nullptr, 1, 0));
             return false;
         }},
        {"MouseMove", Accu::MaskMouseMove,
         [](Accu& a, const CQN_Sender* s) {
             return Handled([&](bool& handled) { return a.NotifyMouseMove(s, &raw, handled); });
         }},
        {"DoDrop", Accu::MaskDoDrop,
         [](Accu& a, const CQN_Sender* s) {
             // The notifier has no handled parameter, so this row gives false even when a listener
             // answers true. The question test relies on that for its DoDrop case.
             EXPECT_TRUE(a.NotifyDoDrop(s, nullptr));
             return false;
         }},
        {"RemoveEntry", Accu::MaskRemoveEntry,
         [](Accu& a, const CQN_Sender* s) {
             EXPECT_TRUE(a.NotifyRemoveEntry(s, &info));
             return false;
         }},
        {"EntryRemoved", Accu::MaskEntryRemoved,
         [](Accu& a, const CQN_Sender* s) {
             EXPECT_TRUE(a.NotifyEntryRemoved(s, &info));
             return false;
         }},
        {"HeadClicked", Accu::MaskHeadClicked,
         [](Accu& a, const CQN_Sender* s) {
             return Handled([&](bool& handled) { return a.NotifyHeadClicked(s, &header, handled); });
         }},
        {"StartSorting", Accu::MaskStartSorting,
         [](Accu& a, const CQN_Sender* s) {
             EXPECT_TRUE(a.NotifyStartSorting(s));
             return false;
         }},
        {"EndSorting", Accu::MaskEndSorting,
         [](Accu& a, const CQN_Sender* s) {
             EXPECT_TRUE(a.NotifyEndSorting(s));
             return false;
         }},
    };
}

// A listener of another interface registered on the list box by mistake.
class CForeignListener : public CQN_Listener
{
};
} // namespace

// Checks the bits themselves first, then raises every notifier once against two listeners with
// different masks.
TEST(TreeListListboxListener, MasksSelectCallbacksAndEveryBitIsItsOwn)
{
    const std::vector<Notifier> notifiers = AllNotifiers();
    // Stops here if a row is missing or doubled, since the bit total and the order check below
    // both assume the full table.
    ASSERT_EQ(notifiers.size(), 24u);
    long all = 0;
    for (const Notifier& n : notifiers)
    {
        // Two rows sharing a bit would leave a common bit here, and the message then names the
        // second of them.
        EXPECT_EQ(all & n.bit, 0) << n.name;
        all |= n.bit;
    }
    // 0xFFFFFF is bits 0 to 23, one for each of the 24 rows. The overlap check cannot notice a
    // gap, but a bit that no row uses makes this sum differ.
    EXPECT_EQ(all, 0xFFFFFF);
    Accu accu;
    CRecordingListboxListener everything, drawing;
    // A mask of 0 subscribes to everything, which is why this listener must see all 24 names while
    // the other one sees just DrawItem.
    accu.registerListener(&everything, 0);
    accu.registerListener(&drawing, Accu::MaskDrawItem);
    // An id other than 0 or 1, so a sender record that was dropped or rebuilt on the way would
    // show in the recorded calls.
    const CQN_Sender sender(&accu, 9);
    for (const Notifier& n : notifiers)
        n.raise(accu, &sender);
    std::vector<std::string> names;
    for (const Notifier& n : notifiers)
        names.emplace_back(n.name);
    EXPECT_EQ(everything.Names(), names);
    EXPECT_EQ(drawing.Names(), std::vector<std::string>{"DrawItem"});
    for (const auto& call : everything.calls)
        EXPECT_EQ(call.senderId, 9);
    // Each notifier sets its busy bit for the duration of its walk. All of them must be cleared
    // again, or that notification would stay blocked.
    EXPECT_EQ(accu.GetBusyBits(), 0u);
}

// Runs each case twice with two listeners in a fixed order: first with the first listener
// answering true, then with nobody answering.
TEST(TreeListListboxListener, QuestionsStopAtTheFirstTrueAnswerAndHeaderClicksReachEveryone)
{
    struct Case
    {
        const char* name;
        bool secondCalled; // when the first answers true
        // What raise gives back, so it is false for DoDrop even though the first listener answered
        // true.
        bool result;
    };
    const Case cases[] = {
        {"MeasureItem", false, true}, {"DrawItem", false, true},  {"DrawColumn", false, true},
        {"RButtonUp", false, true},   {"MouseMove", false, true}, {"HeadClicked", true, true},
        {"DoDrop", true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Accu accu;
        CRecordingListboxListener first, second;
        // The recorder answers true for the callbacks named in this list and false for the others.
        first.answers = {c.name};
        accu.registerListener(&first, 0);
        accu.registerListener(&second, 0);
        const CQN_Sender sender(&accu, 1);
        bool result = false;
        // The notifier is looked up by name. A misspelt case would raise nothing, and the count
        // check on the first listener would then fail.
        for (const Notifier& n : AllNotifiers())
            if (std::string(n.name) == c.name)
                result = n.raise(accu, &sender);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(first.Count(c.name), 1);
        EXPECT_EQ(second.Count(c.name), c.secondCalled ? 1 : 0);
        if (std::string(c.name) == "HeadClicked")
        {
            EXPECT_TRUE(second.lastHandled) << "the second learns that the first handled it";
        }
        // Nobody answering: everyone is asked, and the answer is false.
        first.answers.clear();
        // The earlier calls are dropped as well, so the count of 1 below belongs to this second
        // round alone.
        first.calls.clear();
        second.calls.clear();
        for (const Notifier& n : AllNotifiers())
        {
            if (std::string(n.name) == c.name)
            {
                EXPECT_FALSE(n.raise(accu, &sender));
            }
        }
        EXPECT_EQ(second.Count(c.name), 1);
        EXPECT_EQ(accu.GetBusyBits(), 0u);
    }
}

// The hook runs inside the callback, so its calls reach the accumulator while the SelChange walk
// is still going on.
TEST(TreeListListboxListener, ANotificationDoesNotReenterItselfButOthersNest)
{
    Accu accu;
    CRecordingListboxListener listener;
    accu.registerListener(&listener, 0);
    const CQN_Sender sender(&accu, 1);
    listener.hook = [&](const std::string& name) {
        if (name == "SelChange")
        {
            // The dropped call still returns true, so its caller goes on as usual. Without the
            // drop this hook would call itself without end.
            EXPECT_TRUE(accu.NotifySelChange(&sender, 1));                // dropped
            EXPECT_TRUE(accu.NotifyItemSelected(&sender, nullptr, 1, 0)); // nests
        }
    };
    EXPECT_TRUE(accu.NotifySelChange(&sender, 1));
    // One SelChange and one ItemSelected: the inner SelChange left no entry, and the outer call
    // was recorded before the hook ran.
    EXPECT_EQ(listener.Names(), (std::vector<std::string>{"SelChange", "ItemSelected"}));
    EXPECT_EQ(accu.GetBusyBits(), 0u);
    listener.hook = nullptr;
    EXPECT_TRUE(accu.NotifySelChange(&sender, 1));
    // Two in total, one for each of the outer calls.
    EXPECT_EQ(listener.Count("SelChange"), 2) << "the bit is free again";
}

TEST(TreeListListboxListener, AListenerOfAnotherInterfaceReceivesNothing)
{
    Accu accu;
    CForeignListener foreign;
    CRecordingListboxListener listener;
    // Registered first, so every walk has to pass over the foreign listener before it reaches the
    // real one.
    accu.registerListener(&foreign, 0);
    accu.registerListener(&listener, 0);
    const CQN_Sender sender(&accu, 1);
    for (const Notifier& n : AllNotifiers())
        n.raise(accu, &sender);
    EXPECT_EQ(listener.calls.size(), 24u);
    // Without any listener of the interface nothing answers true.
    Accu lonely;
    lonely.registerListener(&foreign, 0);
    // The notifier itself still returns true, which Handled checks. Just the answer stays false.
    EXPECT_FALSE(
        Handled([&](bool& handled) { return lonely.NotifyDrawItem(&sender, nullptr, CRect(), 0, nullptr, handled); }));
}

namespace
{
// Re-exports the hooks so that the test can call them directly, without a tree list sending the
// messages.
class CSortingListbox : public CQN_QNTLCBaseListbox
{
  public:
    using CQN_QNTLCBaseListbox::OnEndSorting;
    using CQN_QNTLCBaseListbox::OnQNTLC_Msg;
    using CQN_QNTLCBaseListbox::OnStartSorting;
};
} // namespace

TEST(TreeListListboxListener, TheListboxSendsItselfAndItsIdButSortingCarriesIdZero)
{
    CDrainWindow parent;
    CRecordingListboxListener listener;
    CSortingListbox listbox;
    // Has to come before the window is created, because the Create callback is raised during
    // WM_CREATE and a later listener would miss it.
    listbox.registerListener(&listener, 0);
    ASSERT_EQ(listbox.CreateWinStyle(&parent, kListboxId, CRect(0, 0, 200, 200), 0, 0, 0), eQNTLCViewOK);
    ASSERT_EQ(listener.Count("Create"), 1) << "raised from WM_CREATE";
    EXPECT_EQ(listener.calls[0].senderId, static_cast<int>(kListboxId));
    void* object = nullptr;
    CQN_QNTLCViewItem* item = new CCountingItem("item");
    listbox.AddItem(item);
    listbox.EditLabelFinished(item, "renamed");
    ASSERT_EQ(listener.Names().back(), "EditLabelFinished");
    EXPECT_EQ(listener.calls.back().senderId, static_cast<int>(kListboxId));
    EXPECT_EQ(listener.calls.back().item, item);
    // The object of the sender is the list box itself.
    struct CObjectListener : CQN_QNTLCBaseListboxListener
    {
        // Points at a local of the test, so the callback can hand the sender's object out.
        void** target;
        void qnqntlclbItemToolTip(const CQN_Sender* s, CQN_QNTLCViewItem*) override { *target = s->m_pSender; }
    } objectListener;
    objectListener.target = &object;
    listbox.registerListener(&objectListener, 0);
    listbox.OnQNTLC_Msg(TLCN_ITEMFORTOOLTIP, 0);
    // Both sides are untyped pointers, so this compares bare addresses.
    EXPECT_EQ(object, static_cast<void*>(&listbox));
    // Taken off before the sorting calls, and while the local listener still exists.
    listbox.unregisterListener(&objectListener);
    listbox.OnStartSorting();
    listbox.OnEndSorting();
    // Guards the index below: size() is unsigned, so size() - 2 on a shorter list would wrap round
    // to a huge number.
    ASSERT_GE(listener.calls.size(), 2u);
    EXPECT_EQ(listener.calls[listener.calls.size() - 2].name, "StartSorting");
    EXPECT_EQ(listener.calls[listener.calls.size() - 2].senderId, 0);
    EXPECT_EQ(listener.calls.back().name, "EndSorting");
    EXPECT_EQ(listener.calls.back().senderId, 0);
    // Unregistered while both objects are alive, so the list box's teardown no longer calls into
    // the recorder.
    listbox.unregisterListener(&listener);
}
