// Popups of the sample skin open over a dialog loaded from its sample dialog files: a combo box
// with its drop-down menu open (opened by a click on its arrow button), and an owner-drawn menu in
// the look of the skin's menu template, open as a context menu. Both popups run a modal loop of
// their own, so each page takes its screenshot from the screen while the popup is open.
#include <windows.h>

#include <afxwin.h>

#include <memory>

#include "DemoPages.h"
#include "DemoSample.h"
#include "QNControlTemplateCacheEntry.h"
#include "QNGUIUtils.h"
#include "QN_ComboBox.h"
#include "QN_Menu.h"
#include "QN_MenuItem.h"
#include "QN_UniButton.h"
#include "QnSampleSkin.h"

namespace demo_sample_popups_page
{
struct SPage
{
    CDemoSampleDialogs dialogs;
    CQN_Menu menu;
    CQN_Menu more;
};

HWND OpenPage(const char* title, std::shared_ptr<SPage> page, CQN_BeautyDialog*& dialog)
{
    dialog = nullptr;
    CWnd* pageWindow = OpenDemoSamplePage(title, 450, 320, page);
    if (!pageWindow)
        return nullptr;
    const HWND window = pageWindow->m_hWnd;
    dialog = page->dialogs.Load(pageWindow, CPoint(15, 15), "sample_families.ini");
    return window;
}

HWND CreateComboPage(HINSTANCE)
{
    auto page = std::make_shared<SPage>();
    CQN_BeautyDialog* dialog = nullptr;
    const HWND window = OpenPage("Sample skin: combo box open", page, dialog);
    auto* combo = CDemoSampleDialogs::Find<CQN_ComboBox>(dialog, "Choice");
    if (!combo)
        return window;
    for (const char* item : {"Sine", "Square", "Triangle", "Saw", "Noise"})
        combo->AddString(item);
    combo->SetCurSel(1);
    // A click on the arrow button opens the drop-down.
    DemoCaptureWithPopup(window, [combo] {
        if (CQN_UniButton* button = combo->getButtonWnd())
        {
            button->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
            button->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
        }
    });
    return window;
}

HWND CreateMenuPage(HINSTANCE)
{
    auto page = std::make_shared<SPage>();
    CQN_BeautyDialog* dialog = nullptr;
    const HWND window = OpenPage("Sample skin: menu open", page, dialog);
    if (!dialog)
        return window;
    const CQNControlTemplateCacheEntryPtr entry =
        CQNGUIUtils::GetControlTemplateCacheEntry(DemoSampleFolder().c_str(), qnsample::kTemplateFile, true);
    const QNM_INFO_PROPS* look = entry ? entry->GetTemplateRecord<QNM_INFO_PROPS>("Menu") : nullptr;
    if (!look)
        return window;
    CQN_Menu& menu = page->menu;
    menu.CreateDefaultMenu(look);
    page->more.CreatePopupMenu();
    page->more.AppendMenu(MF_STRING, 20, "Export stems");
    menu.AppendMenuA(MF_STRING, 1, "Channel 3", CQN_MenuItem::KindHeadLine);
    menu.AppendMenuA(MF_STRING, 2, "Rename", 0);
    menu.AppendMenuA(MF_STRING | MF_CHECKED, 3, "Mute", 0);
    menu.AppendMenuA(MF_STRING, 4, "Solo\tCtrl+S", 0);
    menu.AppendMenuA(MF_STRING | MF_GRAYED, 5, "Freeze", 0);
    menu.AppendMenuItem(0, "");
    menu.AppendMenuA(&page->more, "More", 0, 0);
    CRect place;
    dialog->GetWindowRect(&place);
    const CPoint at(place.left + 60, place.top + 60);
    const HWND owner = window;
    DemoCaptureWithPopup(window, [page, at, owner] {
        page->menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, CWnd::FromHandle(owner));
    });
    return window;
}

DemoPageRegistration comboRegistration("sample-combo-open", CreateComboPage, true);
DemoPageRegistration menuRegistration("sample-menu-open", CreateMenuPage, true);
} // namespace demo_sample_popups_page
