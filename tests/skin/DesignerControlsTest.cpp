// Control records into live controls: subclassing dialog items, host objects, classes without a
// create-default function, the ids created controls get, styles, the file's Z order, hiding unlisted
// children and deletion.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>

#include "DesignerTestSupport.h"
#include "QNBDDCharacteristics.h"
#include "QN_ListBox.h"
#include "QN_ListCtrl.h"
#include "QN_UniButton.h"

using skintest::DesignerFixture;

namespace
{
HWND Item(CWnd& dialog, int id, const char* windowClass = "BUTTON", DWORD style = WS_CHILD | WS_VISIBLE)
{
    return CreateWindowExA(0, windowClass, "item", style, 200, 200, 40, 20, dialog.m_hWnd,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

const char kButtonSection[] = "type=CQN_UniButton\ntemplate=Btn\n";

// Makes a plain child with the id after the one the designer is about to give a label, as a host's
// listener may while a load runs.
class IdTakingListener : public CQN_BeautyDialogDesignerListener
{
  public:
    explicit IdTakingListener(CWnd& dialog) : m_dialog(dialog) {}
    void qnbddBeforeCreateDefaultStatic(CQN_Sender*, tagsQNSInitProperties*, UINT* id, const std::string&) override
    {
        if (id)
            Item(m_dialog, static_cast<int>(*id + 1), "STATIC", WS_CHILD);
    }

  private:
    CWnd& m_dialog;
};
} // namespace

TEST_F(DesignerFixture, SubclassSectionsTakeOverRegisteredItemsWithTheirStyleExactly)
{
    HWND shown = Item(m_dialog, 120), hidden = Item(m_dialog, 121), unregistered = Item(m_dialog, 122);
    const LONG_PTR shownProcedure = GetWindowLongPtrA(shown, GWLP_WNDPROC);
    m_dialog.BDD_NameTable("Shown", 120, nullptr, nullptr);
    m_dialog.BDD_NameTable("Hidden", 121, nullptr, nullptr);
    ASSERT_TRUE(Load(std::string("[dialog]\ncontrolTemplateFile=skin.ini\n") + "[Shown]\n" + kButtonSection +
                     "create=subclass\n" + "[Hidden]\n" + kButtonSection +
                     "create=subclass\nstyle=WS_CHILD | BS_CHECKBOX\n" + "[Lost]\n" + kButtonSection +
                     "create=subclass\n"));
    const QN_CONTROL_CHARACTERISTICS s = Record("Shown"), h = Record("Hidden"), lost = Record("Lost");
    EXPECT_EQ(shown, s.window);
    EXPECT_NE(nullptr, dynamic_cast<CQN_UniButton*>(CWnd::FromHandlePermanent(shown)));
    EXPECT_TRUE(::IsWindowVisible(shown));
    EXPECT_EQ(DWORD(WS_CHILD | BS_CHECKBOX), DWORD(GetWindowLongPtrA(hidden, GWL_STYLE)));
    EXPECT_FALSE(::IsWindowVisible(hidden));
    // Without a name to find the item by, the object is made and no window is taken over.
    EXPECT_NE(nullptr, lost.object);
    EXPECT_EQ(nullptr, lost.window);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(unregistered));
    EXPECT_FALSE(m_dialog.InitializeControl(m_dialog.GetControlCharacteristicByControlName("Lost", nullptr)));

    // Unsubclassing gives the item back alive with its earlier procedure.
    ASSERT_TRUE(m_dialog.DeleteControl(m_dialog.GetControlCharacteristicByControlName("Shown", nullptr), true));
    EXPECT_TRUE(::IsWindow(shown));
    EXPECT_EQ(shownProcedure, GetWindowLongPtrA(shown, GWLP_WNDPROC));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(shown));
}

TEST_F(DesignerFixture, AHostObjectIsUsedAndNeverDeleted)
{
    auto host = std::make_unique<CQN_UniButton>();
    m_dialog.BDD_NameTable("OkButton", 150, host.get(), nullptr);
    ASSERT_TRUE(Load(std::string("[dialog]\ncontrolTemplateFile=skin.ini\n[OkButton]\n") + kButtonSection +
                     "create=create\nstyle=WS_CHILD | WS_VISIBLE\nposition=5,5,50,25\n"));
    const QN_CONTROL_CHARACTERISTICS ok = Record("OkButton");
    EXPECT_EQ(host.get(), ok.object);
    EXPECT_FALSE(ok.owned);
    EXPECT_EQ(150, ::GetDlgCtrlID(host->m_hWnd));
    ASSERT_TRUE(m_dialog.DeleteControl(0, true));
    EXPECT_TRUE(::IsWindow(host->m_hWnd)); // not deleted: the window lives on with its object
    m_dialog.EmptyStructures(true);
    EXPECT_EQ(0, m_dialog.GetControlCount());
    EXPECT_TRUE(::IsWindow(host->m_hWnd));
}

TEST_F(DesignerFixture, DeletingACreatedControlDestroysItsWindow)
{
    ASSERT_TRUE(Load(std::string("[dialog]\ncontrolTemplateFile=skin.ini\n[OkButton]\n") + kButtonSection +
                     "create=create\nstyle=WS_CHILD | WS_VISIBLE\nposition=5,5,50,25\n"));
    const HWND window = Record("OkButton").window;
    ASSERT_TRUE(::IsWindow(window));
    ASSERT_TRUE(m_dialog.DeleteControl(0, false));
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(nullptr, Record("OkButton").object);
}

TEST_F(DesignerFixture, ClassesWithoutCreationGetAnObjectAndNoWindow)
{
    ASSERT_TRUE(Load("[dialog]\ncontrolTemplateFile=skin.ini\n"
                     "[Grid]\ntype=CQN_ListCtrl\ntemplate=Grid\ncreate=create\nstyle=WS_CHILD\nposition=1,1,90,90\n"
                     "[Odd]\ntype=cqn_unibutton\ntemplate=Btn\ncreate=create\nstyle=WS_CHILD\nposition=1,1,9,9\n"
                     "[Nothing]\ntype=CQN_Nothing\ntemplate=Btn\ncreate=create\nstyle=WS_CHILD\nposition=1,1,9,9\n"
                     "[NoSkin]\ntype=CQN_ListCtrl\ntemplate=Missing\ncreate=create\nstyle=WS_CHILD\n"
                     "position=1,1,9,9\n"));
    const QN_CONTROL_CHARACTERISTICS grid = Record("Grid"), odd = Record("Odd"), nothing = Record("Nothing");
    EXPECT_NE(nullptr, dynamic_cast<CQN_ListCtrl*>(grid.object));
    EXPECT_TRUE(grid.owned);
    EXPECT_EQ(nullptr, grid.window);
    EXPECT_TRUE(m_dialog.InitializeControl(m_dialog.GetControlCharacteristicByControlName("Grid", nullptr)));
    EXPECT_FALSE(m_dialog.InitializeControl(m_dialog.GetControlCharacteristicByControlName("NoSkin", nullptr)));
    // A type that names a class only without regard to case: an object, no window.
    EXPECT_NE(nullptr, dynamic_cast<CQN_UniButton*>(odd.object));
    EXPECT_EQ(nullptr, odd.window);
    EXPECT_EQ(nullptr, nothing.object);
    EXPECT_FALSE(m_dialog.InstantiateControl(m_dialog.GetControlCharacteristicByControlName("Nothing", nullptr)));
}

TEST_F(DesignerFixture, StylesOrderAndUnlistedChildren)
{
    HWND foreign = Item(m_dialog, 300, "STATIC");
    HWND listed = Item(m_dialog, 301, "STATIC");
    m_dialog.BDD_NameTable("Listed", 301, nullptr, nullptr);
    ASSERT_TRUE(Load("[dialog]\ncontrolTemplateFile=skin.ini\n"
                     "dialogIniFlags=QNBDD_FLAG_USE_INI_Z_ORDER | QNBDD_FLAG_HIDE_NOT_LISTED_CONTROLS\n"
                     "[First]\ntype=CQN_UniButton\ntemplate=Btn\ncreate=create\nstyle=WS_CHILD | WS_VISIBLE\n"
                     "styleEx=WS_EX_STATICEDGE\nposition=1,1,40,20\n"
                     "[Items]\ntype=CQN_ListBox\ntemplate=List\ncreate=create\nstyle=WS_CHILD | WS_VISIBLE | LBS_NOTIFY\n"
                     "styleEx=WS_EX_TOOLWINDOW\nposition=1,30,90,90\n"));
    const QN_CONTROL_CHARACTERISTICS first = Record("First"), items = Record("Items");
    ASSERT_NE(nullptr, first.window);
    ASSERT_NE(nullptr, items.window);
    EXPECT_NE(nullptr, dynamic_cast<CQN_ListBox*>(items.object));
    // Each went to the bottom in file order, below the children that were there before.
    EXPECT_EQ(items.window, ::GetWindow(first.window, GW_HWNDNEXT));
    EXPECT_EQ(nullptr, ::GetWindow(items.window, GW_HWNDNEXT));
    EXPECT_EQ(DWORD(WS_EX_STATICEDGE), DWORD(GetWindowLongPtrA(first.window, GWL_EXSTYLE)));
    EXPECT_EQ(0u, DWORD(GetWindowLongPtrA(items.window, GWL_EXSTYLE)) & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(::IsWindowVisible(foreign));
    EXPECT_TRUE(::IsWindowVisible(listed));
    EXPECT_TRUE(::IsWindowVisible(first.window));
}

// The ids a load gives its controls are ids no other child has: the dialog's children from before the
// load and the windows made while it runs (here by a listener, before each label) are all skipped.
TEST_F(DesignerFixture, CreatedControlsGetIdsNoOtherChildHas)
{
    Item(m_dialog, 101, "STATIC");
    Item(m_dialog, 150, "STATIC");
    IdTakingListener listener(m_dialog);
    m_dialog.CQN_BeautyDialogDesigner::registerListener(&listener, 0);
    std::string file = "[dialog]\ncontrolTemplateFile=skin.ini\n";
    for (int i = 0; i < 6; ++i)
        file += "[Label" + std::to_string(i) + "]\ntype=CQN_Static\ntemplate=Lbl\ncreate=create\n"
                "style=WS_CHILD | WS_VISIBLE\nposition=1,1,40,20\n";
    const bool loaded = Load(file);
    m_dialog.CQN_BeautyDialogDesigner::unregisterListener(&listener);
    ASSERT_TRUE(loaded);
    std::multiset<int> ids;
    for (HWND child = ::GetWindow(m_dialog.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        ids.insert(::GetDlgCtrlID(child));
    for (int id : ids)
        EXPECT_EQ(1u, ids.count(id)) << "id " << id;
    for (int i = 0; i < 6; ++i)
        EXPECT_NE(nullptr, Record(("Label" + std::to_string(i)).c_str()).window);
    EXPECT_EQ(2u + 6u + 6u, ids.size());
}
