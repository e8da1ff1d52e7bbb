// A nested dialog made from its template and loaded from a dialog INI file by the container.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <memory>

#include "DropDownTestSupport.h"
#include "QN_UniButton.h"
#include "SkinTestFiles.h"

using namespace ddtest;

namespace
{
// The tests look up item 301 in the dialog made from this template, so the resource must keep an
// item with that id.
constexpr int kTemplate = 4801;

// The section names Dlg and Btn are what the template= lines of the dialog file below refer to;
// rename them in both places.
const char kSkin[] = "[general]\n"
                     "[Dlg]\ncontrolClass=CQN_BeautyDialog\noptions=QNBDLG_OPT_INIT\n"
                     "flags=QNBDLG_FLG_CUSTOMBKGND\nbackgroundColor=10, 20, 30\n"
                     "[Btn]\ncontrolClass=CQN_UniButton\n";

// "Go" takes over an item that the dialog template already has, while "More" creates a new window.
// Only "Go" therefore needs an id in the name table.
const char kDialog[] = "[dialog]\ncontrolTemplateFile=skin.ini\ntemplate=Dlg\n"
                       "[Go]\ntype=CQN_UniButton\ntemplate=Btn\ncreate=subclass\n"
                       "[More]\ntype=CQN_UniButton\ntemplate=Btn\ncreate=create\nstyle=WS_CHILD | WS_VISIBLE\n"
                       "position=5, 30, 60, 50\ntext=More\n";

// Counts the entries that begin with the prefix; rfind with position 0 can match only at the
// start. "host:control 301" would also count an entry for item 3010.
int CountOf(const Log& log, const std::string& prefix)
{
    int n = 0;
    for (const std::string& entry : log)
        n += entry.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}
} // namespace

TEST(DropDownDialogFile, ANestedDialogLoadedFromItsFileIsReportedAndItsNamedItemTakenOver)
{
    const skintest::SkinFolder folder;
    // Both files go into one folder, since pop.ini names skin.ini without a path.
    folder.Write("skin.ini", kSkin);
    folder.Write("pop.ini", kDialog);
    Log log;
    Owner owner;
    HostListener host(log);

    // The name goes into the nested dialog's table before the load, so the "subclass" section finds
    // its item; the dialog itself is made by the load from its template.
    CQN_DropDownContainer container;
    ASSERT_TRUE(container.CreateEmptyContainer(&owner, 9, true));
    // Registered before the load, because the notifications checked below are sent during it.
    container.registerListener(&host, 0);
    ASSERT_TRUE(container.AttachDropDownDialog(new CQN_BeautyDialog()));
    ASSERT_TRUE(container.AddNameTableCtrlAndCommand("Go", 301, BN_CLICKED));
    ASSERT_TRUE(container.InitializeDropDownDialog(folder.Path().c_str(), "pop.ini", kTemplate));

    CQN_BeautyDialog* nested = container.GetNestedBeautyDialog();
    ASSERT_NE(nested, nullptr);
    ASSERT_TRUE(::IsWindow(nested->m_hWnd));
    EXPECT_EQ(::GetParent(nested->m_hWnd), container.GetDropDownDialog()->m_hWnd);
    // The skin's flags line does not contain this flag, so it is the container that has set it.
    EXPECT_NE(nested->GetBeautyDialogFlags() & QNBDLG_FLG_NOTIFY_WINDOW_PROC, 0u);
    const HWND go = ::GetDlgItem(nested->m_hWnd, 301);
    // FromHandlePermanent finds only objects really attached to the window and makes no temporary
    // wrapper, so a successful cast proves the subclassing.
    EXPECT_NE(dynamic_cast<CQN_UniButton*>(CWnd::FromHandlePermanent(go)), nullptr) << "the item was taken over";

    // The dialog section first, then one notification per child window.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "host:characteristics");
    EXPECT_EQ(CountOf(log, "host:characteristics"), 1);
    int children = 0;
    for (HWND child = ::GetWindow(nested->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        ++children;
    // One child is the template's item 301, the other is "More", created from the file.
    EXPECT_EQ(children, 2);
    // The blank at the end of the prefix keeps it to entries with an id after it; each direct
    // child must have given exactly one.
    EXPECT_EQ(CountOf(log, "host:control "), children);
    EXPECT_EQ(CountOf(log, "host:control 301"), 1);
    EXPECT_EQ(host.lastDialog, nested);
    EXPECT_EQ(host.lastSender, static_cast<void*>(&container));

    // The popup has the dialog's size and stays hidden until opened.
    CRect popup, dialog;
    // Only the sizes are compared.
    ASSERT_TRUE(container.GetDropDownRect(&popup));
    nested->GetWindowRect(&dialog);
    EXPECT_EQ(popup.Size(), dialog.Size());
    EXPECT_FALSE(container.GetDropDownDialog()->IsWindowVisible());

    // The mapped item's click reaches the host as its command.
    log.clear();
    nested->SendMessage(WM_COMMAND, MAKEWPARAM(301, BN_CLICKED), LPARAM(go));
    // A name table entry has no command number of its own: the item id 301 serves as the command,
    // unlike AddCommand, where the number is given separately.
    EXPECT_EQ(CountOf(log, "host:command 301"), 1);
}

TEST(DropDownDialogFile, WithoutTheNameTheItemStaysTheDialogsOwnAndAMissingFileLeavesTheTemplatesDialog)
{
    const skintest::SkinFolder folder;
    folder.Write("skin.ini", kSkin);
    folder.Write("pop.ini", kDialog);
    Log log;
    Owner owner;
    tagsQNDDCDefaultProperties props;
    props.parentWindow = &owner;
    props.iniFolder = folder.Path();
    props.iniFile = "pop.ini";
    props.dialogTemplateId = kTemplate;
    // This path makes the container, dialog and load in one call, so there is no moment to add the
    // name "Go" before the file is read.
    std::unique_ptr<CQN_DropDownContainer> container(CQN_DropDownContainer::CreateContainer(props));
    ASSERT_NE(container->GetNestedBeautyDialog(), nullptr);
    const HWND go = ::GetDlgItem(container->GetNestedBeautyDialog()->m_hWnd, 301);
    ASSERT_TRUE(::IsWindow(go));
    // The window exists, but no button object is attached to it: the cast of a null pointer gives
    // null.
    EXPECT_EQ(dynamic_cast<CQN_UniButton*>(CWnd::FromHandlePermanent(go)), nullptr);

    props.iniFile = "missing.ini";
    // The other props are unchanged, so only the file is missing. The call must still return a
    // container whose dialog has the template's item.
    std::unique_ptr<CQN_DropDownContainer> plain(CQN_DropDownContainer::CreateContainer(props));
    ASSERT_NE(plain->GetNestedBeautyDialog(), nullptr);
    EXPECT_TRUE(::IsWindow(::GetDlgItem(plain->GetNestedBeautyDialog()->m_hWnd, 301)));
}
