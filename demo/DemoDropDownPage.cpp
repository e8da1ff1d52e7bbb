// A drop-down container open below its header button: the popup (opaque, since the virtual display does
// not blend) holds a skinned dialog with buttons, labels and a fader, all from the built-in default
// style. The screenshot is taken from the screen, so the popup above the page is in it.
#include <windows.h>

#include <afxwin.h>

#include <memory>
#include <string>

#include "DemoPages.h"
#include "QN_BeautyDialog.h"
#include "QN_CreateCtrl.h"
#include "QN_DropDownContainer.h"
#include "QN_DropDownDialog.h"
#include "QN_Fader.h"
#include "QN_Static.h"
#include "QN_UniButton.h"
#include "QnDefaultStylePictures.h"

namespace
{
constexpr int kWidth = 360, kHeight = 250;

struct SPage
{
    CQN_BeautyDialog dialog;
    CQN_CreateCtrl factory;
    UINT nextId = 1000;
    // Last, so it goes first: it leaves its header before the dialog deletes the header button.
    std::unique_ptr<CQN_DropDownContainer> container;

    CQN_UniButton* Button(unsigned style, const CRect& rect, const char* text)
    {
        tagsQNBInitProperties record;
        record.style = WS_VISIBLE;
        record.rect = rect;
        record.SetText(text);
        return factory.CreateDefButton("", nullptr, ++nextId, style, 0, 0, QNB_OPT_CREATE, &record);
    }

    CQN_Static* Label(unsigned style, const CRect& rect, const char* text)
    {
        tagsQNSInitProperties record;
        record.style = WS_VISIBLE;
        record.rect = rect;
        lstrcpynA(record.text, text, sizeof(record.text));
        return factory.CreateDefStatic("", nullptr, ++nextId, style, 0, 0, QNS_OPT_CREATE, &record);
    }

    void Fader(unsigned style, const CRect& rect, long value)
    {
        tagsQNFInitProperties record;
        record.style = WS_VISIBLE | SS_NOTIFY;
        record.rect = rect;
        record.maximum = 100;
        record.value = value;
        factory.CreateDefFader("", nullptr, ++nextId, style, 0, 0, QNF_OPT_CREATE, &record);
    }

    // The popup's content: a small mixer-channel menu.
    CQN_BeautyDialog* MakeNested(CWnd* owner)
    {
        auto* nested = new CQN_BeautyDialog();
        alignas(4) static WORD popupTemplate[16] = {};
        auto* t = reinterpret_cast<DLGTEMPLATE*>(popupTemplate);
        t->style = WS_POPUP | WS_CLIPCHILDREN;
        if (!nested->CreateIndirect(t, owner))
        {
            delete nested;
            return nullptr;
        }
        nested->SetWindowPos(nullptr, 0, 0, 190, 150, SWP_NOZORDER | SWP_NOACTIVATE);
        factory.SetParentDialog(nested);
        factory.InitDefDialog(nested, QNBDLG_FLG_CUSTOMBKGND);
        Label(2, CRect(10, 8, 180, 24), "Channel 3");
        const char* items[] = {"Mute", "Solo", "Phase"};
        for (int i = 0; i < 3; ++i)
            if (CQN_UniButton* item = Button(6, CRect(10, 34 + i * 26, 100, 55 + i * 26), items[i]))
                if (i == 1)
                    item->SetCheck(1, TRUE);
        Fader(1, CRect(130, 34, 170, 140), 65);
        Button(2, CRect(10, 116, 100, 141), "Reset");
        return nested;
    }
};

HWND Create(HINSTANCE)
{
    char temp[MAX_PATH] = {};
    if (!::GetTempPathA(sizeof(temp), temp))
        return nullptr;
    const std::string folder = std::string(temp) + "qngui-demo-dropdown\\";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    if (!qnstyle::WriteDefaultStylePictures(folder))
        return nullptr;

    auto page = std::make_shared<SPage>();
    const HWND window =
        CreateDemoPaintWindow("Drop-down", kWidth + 20, kHeight + 20,
                              [page](CDC& dc, const CRect& all) { dc.FillSolidRect(&all, RGB(90, 96, 110)); });
    if (!window)
        return nullptr;
    CWnd* pageWindow = CWnd::FromHandle(window);
    pageWindow->ModifyStyle(0, WS_CLIPCHILDREN);
    alignas(4) static WORD emptyTemplate[16] = {};
    auto* t = reinterpret_cast<DLGTEMPLATE*>(emptyTemplate);
    t->style = WS_CHILD | WS_CLIPCHILDREN;
    if (!page->dialog.CreateIndirect(t, pageWindow))
        return window;
    page->dialog.SetWindowPos(nullptr, 10, 10, kWidth, kHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    page->dialog.ShowWindow(SW_SHOWNA);
    if (!page->factory.Init("DefaultStyle", &page->dialog, 0, "", folder.c_str(), "", "", "", "") ||
        !page->factory.InitDefDialog(&page->dialog, QNBDLG_FLG_CUSTOMBKGND))
        return window;
    CQN_UniButton* header = page->Button(2, CRect(10, 10, 110, 35), "Channel");
    page->Button(2, CRect(120, 10, 220, 35), "Bus");
    page->Label(1, CRect(10, 220, 340, 236), "The channel's drop-down, opened below its header");

    tagsQNDDCDefaultProperties props;
    props.clickHeader = static_cast<CQN_DropDownContainerOpener*>(header);
    props.parentWindow = pageWindow;
    props.dialog = page->MakeNested(pageWindow);
    props.dropOptions = QNDDC_OPT_OPEN_ON_MOUSEOVER | QNDDC_OPT_OPEN_ON_CLICK | QNDDC_OPT_OPAQUE;
    props.dropOffset = 2;
    page->container.reset(CQN_DropDownContainer::CreateContainer(props));
    if (header && page->container)
    {
        header->SendMessage(BM_SETSTATE, TRUE);
        page->container->ShowDropDownDialog(1);
    }
    return window;
}

DemoPageRegistration registration("drop-down", Create, true);
} // namespace
