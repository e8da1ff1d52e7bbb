// Chains of drop-down containers with real activation, and the nested dialog's commands.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <memory>

#include "DropDownTestSupport.h"
#include "QnTestWindow.h"

using namespace ddtest;

namespace
{
// An outer container whose header sits in the owner, and an inner one whose header is a window of the
// outer popup's nested dialog.
struct Chain
{
    // Builds from the outside in, because the inner header needs the outer container's nested
    // dialog as its parent window. Both popups stay closed here; OpenBoth or the test itself opens
    // them.
    Chain()
    {
        tagsQNDDCDefaultProperties props;
        props.parentWindow = &owner;
        props.clickHeader = &outerHeader;
        props.dialog = new Nested(log, 200, 120);
        props.dropOptions = QNDDC_OPT_OPEN_ON_MOUSEOVER | QNDDC_OPT_OPAQUE;
        outer.reset(CQN_DropDownContainer::CreateContainer(props));
        innerHeader =
            std::make_unique<Header>(*outer->GetNestedBeautyDialog(), CRect(100, 40, 180, 60), 302, log, "inner");
        // The same props are reused, so whatever is not overwritten carries over: the inner
        // container also gets the owner as parent window and the mouse-over option.
        props.clickHeader = innerHeader.get();
        props.dialog = new Nested(log, 100, 60);
        props.dropAlignment = QNDDC_ALIGN_RIGHT;
        EXPECT_TRUE(outer->CreateChildContainer(props));
        inner = outer->GetChildContainers().at(0);
        // Drops whatever the set-up logged, so a test's expected log starts from nothing.
        log.clear();
    }
    // The order matters: deleting the outer container also deletes its child, and both let go of
    // their headers while these still exist. Left to the compiler, members would go in reverse
    // order of declaration and the inner header would be destroyed first.
    ~Chain()
    {
        outer.reset();
        innerHeader.reset();
    }
    HWND OuterPopup() const { return outer->GetDropDownDialog()->m_hWnd; }
    HWND InnerPopup() const { return inner->GetDropDownDialog()->m_hWnd; }
    // Opens the levels one after the other, activating each popup before the next is shown, and
    // then clears the log so that only what follows is compared.
    void OpenBoth()
    {
        Activate(owner.m_hWnd);
        outer->ShowDropDownDialog(1);
        Activate(OuterPopup());
        inner->ShowDropDownDialog(1);
        Activate(InnerPopup());
        log.clear();
    }

    // Declared first and so destroyed last: the headers and nested dialogs write into it, even
    // while they are being torn down.
    Log log;
    Owner owner;
    Header outerHeader{owner, CRect(20, 20, 100, 44), 401, log, "outer"};
    std::unique_ptr<CQN_DropDownContainer> outer;
    std::unique_ptr<Header> innerHeader;
    // Not owned: the outer container deletes it, so the pointer is dead once outer is reset.
    CQN_DropDownContainer* inner = nullptr;
};
} // namespace

TEST(DropDownChain, ActivationWithinTheChainKeepsItOpenAndOutsideClosesItInnermostFirst)
{
    Chain c;
    EXPECT_EQ(c.inner->GetParentContainer(), c.outer.get());
    Activate(c.owner.m_hWnd);
    c.outer->ShowDropDownDialog(1);
    // Forgets the owner's own activation, so the entries checked below come from activating the
    // popup.
    c.owner.ncActivates.clear();
    Activate(c.OuterPopup());
    ASSERT_EQ(::GetActiveWindow(), c.OuterPopup());
    // The owner keeps its caption active while its popup is.
    ASSERT_FALSE(c.owner.ncActivates.empty());
    // TRUE asks for an active caption; -1 as LPARAM tells the default window procedure not to
    // repaint the frame.
    EXPECT_EQ(c.owner.ncActivates.back(), (std::pair<WPARAM, LPARAM>(TRUE, -1)));

    c.inner->ShowDropDownDialog(1);
    // Right alignment puts the popup's top left corner at the header's top right one. Both sides
    // are screen rectangles, so the position of the outer popup does not matter.
    EXPECT_EQ(WindowRect(c.InnerPopup()).TopLeft(),
              CPoint(WindowRect(c.innerHeader->m_hWnd).right, WindowRect(c.innerHeader->m_hWnd).top));
    Activate(c.InnerPopup());
    ASSERT_EQ(::GetActiveWindow(), c.InnerPopup());
    EXPECT_TRUE(::IsWindowVisible(c.OuterPopup())) << "activating the child popup keeps its parent open";
    EXPECT_TRUE(::IsWindowVisible(c.InnerPopup()));

    qntest::TestWindow outside(60, 40, {}, 700, 500);
    c.log.clear();
    Activate(outside.hwnd());
    EXPECT_FALSE(::IsWindowVisible(c.InnerPopup()));
    EXPECT_FALSE(::IsWindowVisible(c.OuterPopup()));
    EXPECT_EQ(c.log, (Log{"inner:setstate 0", "outer:setstate 0"})) << "innermost first, headers released";
}

TEST(DropDownChain, ActivatingTheParentPopupClosesItsChildrenAndTheChildsHeaderOpensItAgain)
{
    Chain c;
    c.OpenBoth();
    Activate(c.OuterPopup());
    EXPECT_TRUE(::IsWindowVisible(c.OuterPopup()));
    EXPECT_FALSE(::IsWindowVisible(c.InnerPopup()));
    // The outer header has no entry: only the levels below the activated popup are closed.
    EXPECT_EQ(c.log, (Log{"inner:setstate 0"}));
    c.log.clear();

    // A mouse-over of the inner header activates the outer popup and opens the inner one, unactivated.
    EXPECT_TRUE(c.innerHeader->NotifyClickHeaderMouseOver(302));
    EXPECT_TRUE(::IsWindowVisible(c.InnerPopup()));
    EXPECT_EQ(::GetActiveWindow(), c.OuterPopup());
    EXPECT_EQ(c.log, (Log{"inner:setstate 1"}));
    // A mouse-over from another header than the container's own opens nothing.
    c.inner->ShowDropDownDialog(0);
    // This sender names the outer header with its id 401, while the inner container belongs to
    // header 302. The callback is called directly, as the outer header would not notify the inner
    // container by itself.
    CQN_Sender stranger(&c.outerHeader, 401);
    c.inner->qnddcolOnClickHeaderMouseOver(&stranger, 0);
    EXPECT_FALSE(::IsWindowVisible(c.InnerPopup()));
}

TEST(DropDownChain, AMappedCommandReachesTheHostAndClosesTheChainUnlessTheHostRefuses)
{
    // One row is one run: whether a host listens, what it answers, the notification code, and then
    // whether the host hears the command and whether the chain closes. Without a listener nobody
    // can refuse, so the chain closes.
    struct Case
    {
        bool withListener;
        bool answer;
        WORD code;
        bool heard;
        bool closes;
    } cases[] = {
        {true, true, BN_CLICKED, true, true},
        {true, false, BN_CLICKED, true, false},
        {false, true, BN_CLICKED, false, true},
        {true, true, BN_DOUBLECLICKED, false, false}, // another notification code is ignored
    };
    for (const Case& k : cases)
    {
        // A fresh chain per row, because a closed one would spoil the next row.
        Chain c;
        HostListener host(c.log);
        host.answer = k.answer;
        if (k.withListener)
            c.inner->registerListener(&host, 0);
        c.inner->AddCommand(tagsQNDDCinfoCommand{7, BN_CLICKED}, 301);
        c.OpenBoth();
        CQN_BeautyDialog* nested = c.inner->GetNestedBeautyDialog();
        // Same layout as a real button notification: item id in the low word, code in the high
        // word, control handle in LPARAM.
        nested->SendMessage(WM_COMMAND, MAKEWPARAM(301, k.code), LPARAM(::GetDlgItem(nested->m_hWnd, 301)));
        qntest::PumpMessages(0);
        // Built in the order things happen. The first row gives "host:command 7", "inner:setstate
        // 0", "outer:setstate 0", "dialog:command 301 0"; the last one only "dialog:command 301
        // 5", since BN_DOUBLECLICKED is 5.
        Log expected;
        if (k.heard)
            expected.push_back("host:command 7");
        if (k.closes)
        {
            expected.push_back("inner:setstate 0");
            expected.push_back("outer:setstate 0");
        }
        expected.push_back("dialog:command 301 " + std::to_string(k.code)); // the dialog still handles it
        EXPECT_EQ(c.log, expected) << k.withListener << k.answer << k.code;
        EXPECT_EQ(::IsWindowVisible(c.InnerPopup()) != FALSE, !k.closes);
        EXPECT_EQ(::IsWindowVisible(c.OuterPopup()) != FALSE, !k.closes);
        if (k.closes)
        {
            EXPECT_EQ(::GetActiveWindow(), c.owner.m_hWnd) << "the root's parent window is activated";
        }
    }
}

TEST(DropDownChain, CommandMappingsAreReplacedAndRemoved)
{
    Chain c;
    HostListener host(c.log);
    c.inner->registerListener(&host, 0);
    EXPECT_FALSE(c.inner->RemoveCommand(301));
    EXPECT_TRUE(c.inner->AddCommand(tagsQNDDCinfoCommand{7, BN_CLICKED}, 301));
    // A second mapping for the same item replaces the first, so the click below arrives as 9 and
    // not as 7.
    EXPECT_TRUE(c.inner->AddCommand(tagsQNDDCinfoCommand{9, BN_CLICKED}, 301));
    host.answer = false;
    CQN_BeautyDialog* nested = c.inner->GetNestedBeautyDialog();
    // LPARAM is 0 here and the command still arrives: the mapping is found by item id and code,
    // without the control's handle.
    nested->SendMessage(WM_COMMAND, MAKEWPARAM(301, BN_CLICKED), 0);
    EXPECT_EQ(c.log.at(0), "host:command 9");
    EXPECT_TRUE(c.inner->RemoveCommand(301));
    EXPECT_FALSE(c.inner->RemoveCommand(301));
    c.inner->AddCommand(tagsQNDDCinfoCommand{7, BN_CLICKED}, 301);
    c.inner->ClearAllCommands();
    c.log.clear();
    nested->SendMessage(WM_COMMAND, MAKEWPARAM(301, BN_CLICKED), 0);
    // With the mappings cleared the host hears nothing, and the click goes to the dialog alone.
    EXPECT_EQ(c.log, (Log{"dialog:command 301 0"}));
}
