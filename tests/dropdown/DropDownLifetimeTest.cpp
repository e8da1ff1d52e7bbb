// Who deletes what: popups and their nested dialogs, child containers, headers outliving containers;
// and a thousand open/close cycles of a popup.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <memory>

#include "DropDownTestSupport.h"
#include "QnTestLeaks.h"
#include "QnTestWindow.h"

using namespace ddtest;

namespace
{
// A container that logs its deletion.
class Tracked : public CQN_DropDownContainer
{
  public:
    // Keeps a reference to the log, which must therefore outlive the container.
    Tracked(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    // Runs before the base class destructor, which deletes the remaining children. A parent's
    // entry therefore comes before those of its children.
    ~Tracked() override { m_log.push_back(m_name + ":deleted"); }

  private:
    Log& m_log;
    std::string m_name;
};
} // namespace

TEST(DropDownLifetime, ADeletedContainerLeavesItsHeaderAndItsParent)
{
    Log log;
    Owner owner;
    Header header(owner, CRect(10, 10, 50, 30), 77, log, "header");
    {
        // Lives only in this block and is destroyed while still attached, so its destructor has to
        // unregister it from the header.
        CQN_DropDownContainer container;
        ASSERT_TRUE(container.CreateEmptyContainer(&owner, 5, true));
        EXPECT_TRUE(container.AttachClickHeader(&header));
        EXPECT_EQ(container.GetClickHeader(), &header);
    }
    // The header lives on and notifies again: nobody may be called.
    EXPECT_TRUE(header.NotifyClickHeaderMouseOver(77));
    EXPECT_TRUE(header.NotifyClickHeaderClicked(77));
    // An empty list proves that the container really left it, and was not merely skipped during
    // the notification.
    EXPECT_TRUE(header.IsAccuListEmpty());

    // Detaching unregisters, too.
    CQN_DropDownContainer kept;
    kept.AttachClickHeader(&header);
    EXPECT_EQ(kept.DetachClickHeader(), &header);
    EXPECT_EQ(kept.GetClickHeader(), nullptr);
    EXPECT_TRUE(header.IsAccuListEmpty());
    EXPECT_FALSE(kept.AttachClickHeader(nullptr));

    // A child deleted first leaves its parent's list; the parent then deletes nothing twice.
    auto* parent = new Tracked(log, "parent");
    // Children are allocated with new because the parent deletes those still in its list when it
    // dies.
    auto* first = new Tracked(log, "first");
    auto* second = new Tracked(log, "second");
    EXPECT_TRUE(parent->AddChildContainer(first));
    EXPECT_TRUE(parent->AddChildContainer(second));
    EXPECT_EQ(second->GetParentContainer(), parent);
    log.clear();
    // The child takes itself out of the parent's list; otherwise the parent would delete it a
    // second time below.
    delete first;
    EXPECT_EQ(parent->GetChildContainers(), (std::vector<CQN_DropDownContainer*>{second}));
    delete parent;
    // "first" was deleted by the test, "parent" logs in its own destructor, and "second" follows
    // when the base class deletes the children left.
    EXPECT_EQ(log, (Log{"first:deleted", "parent:deleted", "second:deleted"}));
}

TEST(DropDownLifetime, AHostMayDeleteTheContainerFromItsCommand)
{
    // The host closes and deletes its drop-down when the mapped item is clicked.
    struct Deleting : CQN_DropDownContainerListener
    {
        CQN_DropDownContainer* container = nullptr;
        bool qnddclOnCommand(CQN_Sender*, int) override
        {
            // This runs inside the container's own call to its listener. After the return neither
            // the container nor its nested dialog exists, so the code that made the call may not
            // touch either of them, although true normally means closing the chain.
            delete container;
            container = nullptr;
            return true;
        }
    } host;
    Log log;
    Owner owner;
    // Allocated with new, since the host deletes it.
    host.container = new CQN_DropDownContainer;
    host.container->CreateEmptyContainer(&owner, 1, true);
    host.container->AttachDropDownDialog(new Nested(log));
    host.container->AddCommand(tagsQNDDCinfoCommand{5, BN_CLICKED}, 301);
    host.container->registerListener(&host, 0);
    // The handle is fetched beforehand, because the container can no longer be asked after the
    // click.
    const HWND nested = host.container->GetNestedBeautyDialog()->m_hWnd;
    ::SendMessage(nested, WM_COMMAND, MAKEWPARAM(301, BN_CLICKED), 0);
    EXPECT_EQ(host.container, nullptr);
    EXPECT_FALSE(::IsWindow(nested));
    // An entry "dialog:command 301 0" here would mean that the message was still handled by the
    // deleted dialog.
    EXPECT_EQ(log, (Log{"dialog:deleted"})) << "the dialog does not handle a command that deleted it";
}

TEST(DropDownLifetime, RemovingAndEmptyingTheChildListDeleteNothing)
{
    Log log;
    CQN_DropDownContainer parent;
    // The children are local objects, so a parent that deleted them would destroy them twice.
    // Declared after the parent, they are also destroyed before it.
    Tracked child(log, "child");
    Tracked other(log, "other");
    EXPECT_FALSE(parent.AddChildContainer(nullptr));
    EXPECT_FALSE(parent.RemoveChildContainer(nullptr));
    EXPECT_FALSE(parent.RemoveChildContainer(&child)) << "not a child";
    parent.AddChildContainer(&child);
    EXPECT_TRUE(parent.RemoveChildContainer(&child));
    EXPECT_FALSE(parent.RemoveChildContainer(&child)) << "removed twice";
    EXPECT_EQ(child.GetParentContainer(), nullptr);
    parent.AddChildContainer(&child);
    parent.AddChildContainer(&other);
    // Despite its name this only empties the list; the empty log below shows that neither child
    // was destroyed.
    EXPECT_TRUE(parent.DeleteAllChildContainer());
    EXPECT_TRUE(parent.GetChildContainers().empty());
    EXPECT_TRUE(log.empty());
}

TEST(DropDownLifetime, ThePopupDeletesItsNestedDialogAlsoOneTheHostAttached)
{
    Log log;
    Owner owner;
    {
        CQN_DropDownContainer container;
        // With false as the last argument no popup is made yet, so both getters return null until
        // a dialog is attached.
        container.CreateEmptyContainer(&owner, 1, false);
        EXPECT_EQ(container.GetDropDownDialog(), nullptr);
        EXPECT_EQ(container.GetNestedBeautyDialog(), nullptr);
        EXPECT_FALSE(container.AttachDropDownDialog(nullptr));
        auto* nested = new Nested(log, 130, 70);
        // Attaching creates the missing popup, takes over the nested dialog and gives the popup
        // its size, here 130 by 70.
        ASSERT_TRUE(container.AttachDropDownDialog(nested));
        EXPECT_EQ(container.GetNestedBeautyDialog(), nested);
        EXPECT_NE(nested->GetBeautyDialogFlags() & QNBDLG_FLG_NOTIFY_WINDOW_PROC, 0u);
        EXPECT_EQ(::GetParent(nested->m_hWnd), container.GetDropDownDialog()->m_hWnd);
        CRect popup;
        ASSERT_TRUE(container.GetDropDownRect(&popup));
        EXPECT_EQ(popup.Size(), CSize(130, 70));
        EXPECT_FALSE(container.GetDropDownDialog()->IsWindowVisible());
        // A second dialog replaces (and deletes) the first.
        ASSERT_TRUE(container.AttachDropDownDialog(new Nested(log, 90, 40)));
        EXPECT_EQ(log, (Log{"dialog:deleted"}));
        EXPECT_TRUE(container.GetDropDownRect(&popup));
        EXPECT_EQ(popup.Size(), CSize(90, 40));
        // Leaves only the second dialog's deletion to be logged when the container goes out of
        // scope.
        log.clear();
    }
    EXPECT_EQ(log, (Log{"dialog:deleted"}));
    // Without a parent window the creation is refused.
    EXPECT_FALSE(CQN_DropDownContainer().CreateEmptyContainer(nullptr, 1, true));
}

TEST(DropDownLifetime, TheDialogsChildrenAreReportedAndNamesNeedADialogAndAnId)
{
    Log log;
    Owner owner;
    HostListener host(log);
    CQN_DropDownContainer container;
    container.CreateEmptyContainer(&owner, 3, true);
    EXPECT_FALSE(container.AddNameTableCtrlAndCommand("go", 301, BN_CLICKED)) << "no nested dialog";
    container.registerListener(&host, 0);
    auto* nested = new Nested(log);
    container.AttachDropDownDialog(nested);
    // Drops what attaching may have logged, so the single entry below comes from the explicit
    // call.
    log.clear();
    EXPECT_TRUE(container.IterateDropDownDlgControls(nested));
    EXPECT_EQ(log, (Log{"host:control 301"}));
    EXPECT_EQ(host.lastDialog, nested);
    EXPECT_EQ(host.lastSender, static_cast<void*>(&container));
    // A null dialog is not an error: there is nothing to report and the result is still true.
    EXPECT_TRUE(container.IterateDropDownDlgControls(nullptr));

    EXPECT_FALSE(container.AddNameTableCtrlAndCommand(nullptr, 301, BN_CLICKED));
    EXPECT_FALSE(container.AddNameTableCtrlAndCommand("", 301, BN_CLICKED));
    EXPECT_FALSE(container.AddNameTableCtrlAndCommand("go", 0, BN_CLICKED));
    // The code -1 stores the name but maps no command, which is why RemoveCommand finds nothing.
    // Repeating the call with BN_CLICKED adds the mapping, and the next removal succeeds.
    EXPECT_TRUE(container.AddNameTableCtrlAndCommand("go", 301, -1)) << "a name without a command";
    EXPECT_FALSE(container.RemoveCommand(301));
    EXPECT_TRUE(container.AddNameTableCtrlAndCommand("go", 301, BN_CLICKED));
    EXPECT_TRUE(container.RemoveCommand(301));
}

TEST(DropDownLeak, AThousandOpenCloseCyclesLeaveTheCountersWhereTheyWere)
{
    Log log;
    Owner owner;
    Header header(owner, CRect(10, 10, 50, 30), 77, log, "header");
    tagsQNDDCDefaultProperties props;
    props.parentWindow = &owner;
    props.clickHeader = &header;
    props.dialog = new Nested(log);
    std::unique_ptr<CQN_DropDownContainer> container(CQN_DropDownContainer::CreateContainer(props));
    // One reference serves all the cycles, so closing may only hide the popup and must not destroy
    // it.
    CQN_DropDownDialog& popup = *container->GetDropDownDialog();
    // Opens the popup through its header, moves the fade on and closes it again. The deactivation
    // message is sent directly, because a mouse-over opens the popup without activating it.
    auto cycle = [&] {
        EXPECT_TRUE(header.NotifyClickHeaderMouseOver(77));
        FadeStep(popup, 40);
        popup.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    };
    // One cycle before the first count, so that things allocated once, on first use, are not taken
    // for a leak.
    cycle();
    // Both counts must be taken in the same state, with the popup hidden.
    ASSERT_FALSE(popup.IsWindowVisible());
    const qntest::ResourceCounts before = qntest::CountResources();
    for (int i = 0; i < 1000; ++i)
        cycle();
    EXPECT_TRUE(qntest::SameResources(before, qntest::CountResources()));
}
